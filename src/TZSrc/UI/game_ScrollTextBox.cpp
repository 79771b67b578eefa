#include "TZSrc/UI/game_ScrollTextBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

namespace {

// Font metrics are 1920-space pixels; the box works in UI units.
constexpr float kFontScale = 0.6666667f;
constexpr float kTrackStretch[4] = {0.0f, 24.0f, 32.0f, 16.0f};
constexpr float kThumbStretch[4] = {0.0f, 18.0f, 32.0f, 28.0f};
constexpr float kHintHalf = 16.000008f;

// A bar image of the scene's tables; -1 (nothing drawn) when neither knows it.
int32_t BarImage(const char* name)
{
    int32_t handle = -1;
    return FindUIImage(name, &handle) ? handle : -1;
}

void CopyId(char (&out)[32], const char* id)
{
    std::memset(out, 0, sizeof out);
    if (id)
        std::memcpy(out, id, strnlen(id, sizeof out - 1));
}

// Where the glyphs' baseline sits for the language of the save record.
float BaselineOffset()
{
    switch (CSaveDataManager::GetInstance()->GetLanguage()) {
    case 1: case 5: case 6: case 7: case 8: return -8.0f;   // the western languages
    case 3: return 5.0f;                                    // Korean
    case 4: return -5.0f;                                   // simplified Chinese
    default: return 0.0f;                                   // Japanese, traditional Chinese
    }
}

} // namespace

void game_ScrollTextBox::Initialize()
{
    *this = game_ScrollTextBox();
}

void game_ScrollTextBox::Setup(const ScrollTextBoxParam& p, bool centred)
{
    m_x = p.x;
    m_y = p.y;
    m_width = p.width;
    m_height = p.height;
    m_barStyle = p.barStyle;
    m_keySet = p.keySet;
    CopyId(m_textId, p.textId);
    m_fontChoice = p.fontChoice;
    m_textColour = p.textColour;
    m_drawOption = p.drawOption;
    m_maskValue = uint8_t(p.maskValue & 0xFF);
    // Whole pixels; a width no integer holds wraps nowhere.
    m_wrapWidth = std::isfinite(p.wrapWidth) && std::fabs(p.wrapWidth) < 2.0e9f ? int32_t(p.wrapWidth) : 0;
    m_barOffsetX = p.barOffsetX;
    m_centred = centred ? 1 : 0;
    m_scrollX = p.x;
    m_scrollY = p.y;
    Measure(true, p.scrollStep);
}

void game_ScrollTextBox::SetText(const char* textId)
{
    CopyId(m_textId, textId);
    Measure(false, 0.0f);
    m_scrollY = m_y;
}

void game_ScrollTextBox::SetPosition(float x, float y)
{
    m_x = m_scrollX = x;
    m_y = m_scrollY = y;
}

void game_ScrollTextBox::Measure(bool setup, float step)
{
    TextDrawParam request;
    request.textId = m_textId;
    request.styleFlags = StyleCode();
    request.wrapWidth = m_wrapWidth;
    request.fontKind = m_fontChoice;
    cons_LocalizeText::MeasureText(&request);
    float size[2] = {};
    cons_LocalizeText::GetLineSize(size, &request);
    m_lineCount = request.lineCount;

    const MainFontDrawParameter& font = GetMainFontDrawParameter();
    m_lineHeight = (font.LineHeight() + font.LineGap()) * kFontScale;
    if (setup) {
        // A font without line height gives no lines to snap to: the box keeps its height.
        if (m_lineHeight > 0.0f)
            m_height = m_lineHeight * std::floor(m_height / m_lineHeight);
        m_scrollStep = step > 0.0f ? step : m_lineHeight;
    }
    m_textHeight = size[1] + font.LineGap() * kFontScale;
    m_scrollable = m_textHeight > m_height ? 1 : 0;
}

void game_ScrollTextBox::UpdateScrollInput()
{
    if (m_keySet != kKeysMenu && m_keySet != kKeysRightStick)
        return;
    const int32_t up = m_keySet == kKeysMenu ? kKeyUp : kKeyUp + kStickKeyOffset;
    const int32_t down = up + 1;
    if (ElementListRepeat(m_pad, up)) {
        const float room = m_y - m_scrollY;
        if (room > 0.0f) {
            m_scrollY += std::min(room, m_scrollStep);
            ElementListCursorSound();
        }
    } else if (ElementListRepeat(m_pad, down)) {
        const float room = m_scrollY + m_textHeight - (m_height + m_y);
        if (room > 0.0f) {
            m_scrollY -= std::min(room, m_scrollStep);
            ElementListCursorSound();
        }
    }
}

void game_ScrollTextBox::Draw(float depth, int32_t layer, float dx, float dy)
{
    const uint32_t masked = kMaskedMode | m_maskValue;
    cons_LocalizeText::DrawTextEx(dx + m_scrollX, dy + m_scrollY + BaselineOffset(), depth, layer, m_textId,
                                  m_fontChoice, kTextSize, m_textColour, 0, m_drawOption, 0, int32_t(masked),
                                  StyleCode(), m_wrapWidth, nullptr, 0, nullptr);
    DrawListMask(m_x + dx, m_y + dy, m_width, m_height, m_maskValue, m_boxColour, layer);
    // A box of no height has no track to show a bar in.
    if (!m_scrollable || m_height <= 0.0f)
        return;

    const float barX = m_barOffsetX + m_x + dx + m_width - kScrollBarWidth, barY = m_y + dy;
    const bool second = m_barStyle == 1;
    const float track[4] = {barX, barY, kScrollBarDrawWidth, m_height};
    DrawSprite2D(BarImage(second ? "Common_Scroll_02.hip" : "Common_Scroll.hip"), track, kTrackStretch, depth, layer,
                 m_boxColour, 0, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    // The text is longer than a box of some height: the divisions below have room.
    const float thumb = m_height * m_height / m_textHeight;
    const float thumbY = barY - ((m_scrollY - m_y) / (m_textHeight - m_height)) * (m_height - thumb);
    const float thumbRect[4] = {barX, thumbY, kScrollBarDrawWidth, thumb};
    DrawSprite2D(BarImage(second ? "Common_ScrollBar_02.hip" : "Commonm_ScrollBar.hip"), thumbRect, kThumbStretch,
                 depth, layer, m_boxColour, 0, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);

    // The hint's glyph is placed by its top-left corner here: half a 32-unit glyph back.
    if (m_keySet == kKeysRightStick)
        DrawStickHint(barX + kStickHintX - kHintHalf, thumbY + thumb * 0.5f - kHintHalf, 1.0f, m_boxColour, depth,
                      layer);
}

} // namespace Scene::Common::UI
