#include "TZSrc/UI/game_TimerUI.h"

#include <cstdio>

#include "TZSrc/UI/UIWidgetParts.h"

namespace Scene::Common::UI {

namespace {

// How far the digits sit below the plate's middle, in authored pixels less 3, by
// text-language index (jpn, eng, chi, sim, kor, fre, ita, ger, spa).
constexpr float kTextDrop[9] = {2, 1, 2, 0, 4, 1, 1, 1, 1};

} // namespace

game_TimerUI::game_TimerUI() { game_TimerUI::Initialize(true); }

void game_TimerUI::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    AttachNamed(*this, m_bg, "text_bg");
    AttachNamed(*this, m_text, "text");
    m_text.SetLineHeight(kTextLineHeight);
    m_text.SetColour(kTextColour);
    // The node colour only fades a text: the glyphs take the text colour.
    m_text.SetTextColour(kTextColour);
    std::snprintf(m_minutes, sizeof m_minutes, "00");
    std::snprintf(m_seconds, sizeof m_seconds, "00");
}

void game_TimerUI::MeasureText()
{
    m_text.SetFormatText(0, m_minutes);
    m_text.SetFormatText(1, m_seconds);
    const UIPoint size = m_text.Measure();
    m_text.SetSize(size.x, size.y);
    m_text.SaveState(false);
}

void game_TimerUI::Setup(int32_t language, const char* textId, const char* bgImage, const float stretch[4],
                         float minWidth)
{
    SetImageOrBlank(m_bg, bgImage);
    const float none[4] = {};
    const float* s = stretch ? stretch : none;
    m_bg.SetStretchRegion(s[0], s[1], s[2], s[3]);
    UIPoint plate{};
    m_bg.GetImageSize(&plate);
    std::snprintf(m_minutes, sizeof m_minutes, "00");
    std::snprintf(m_seconds, sizeof m_seconds, "00");
    MeasureText();
    m_text.SetTextID(textId, true);
    const float content = plate.x + m_text.GetWidth();
    const float width = (minWidth > 0.0f && content <= minWidth) ? minWidth : content;
    m_bg.SetSize(width, plate.y);
    SetSize(width, plate.y);
    const float t = language >= 0 && language < 9 ? kTextDrop[language] : 0.0f;
    m_text.SetPosition(0.0f, (t - 3.0f) * kUIScale);
    SaveState(true);
}

void game_TimerUI::SetTime(int32_t minutes, int32_t seconds)
{
    std::snprintf(m_minutes, sizeof m_minutes, "%02d", int(minutes));
    std::snprintf(m_seconds, sizeof m_seconds, "%02d", int(seconds));
    MeasureText();
}

} // namespace Scene::Common::UI
