/*
 * Carries a decide on the save button through its press animation to a decided flag that the owner
 * can poll. Update starts the press, waits for the focus animation to leave its pressed state, and
 * only then raises the flag. Being active and looking selected are separate here: after a press
 * the button looks unselected but still takes input.
 */
#include "TZSrc/Profile/Options/game_SaveButtonElement.h"

#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Profile/Options/KeyConfigInput.h"
#include "TZSrc/Profile/Options/OptionServices.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace Scene::Options {

namespace {

using layout::k23;
using layout::kBrown;
constexpr float kFontScale36 = 1.2f;

float SaveLabelShift(int32_t language) { return language == 0 ? -1.0f : language == 3 ? 0.0f : -2.0f; }

} // namespace

game_SaveButtonElement::game_SaveButtonElement(const char* label) : game_SettingElement(OptionItemKind::kSaveButton, label)
{
}

void game_SaveButtonElement::Initialize()
{
    game_SettingElement::Initialize();
    m_decided = 0;
    m_pressed = 0;
    m_frameShown = 1;
}

// Losing the cursor drops a running or finished press, so a button that is selected again starts
// undecided and with its frame shown.
void game_SaveButtonElement::SetSelect(bool selected)
{
    m_selected = m_active = selected ? 1 : 0;
    m_focus.SetFocused(selected);
    if (!selected) {
        m_decided = 0;
        m_pressed = 0;
        m_frameShown = 1;
    }
}

void game_SaveButtonElement::Update()
{
    // Tests m_active, not m_selected, because a finished press clears m_selected while the cursor
    // is still here.
    if (!m_active)
        return;
    m_focus.Update();
    // Returning here ignores a second decide while the press is still running.
    if (m_focus.GetState() == SelectFocusAnim::kPressed)
        return;
    // Reached with m_pressed set only once the animation has ended, so pressed and decided are
    // never both raised by one press.
    if (m_pressed) {
        m_decided = 1;
        m_pressed = 0;
        m_frameShown = 0;
        m_selected = 0;
    }
    if (GetKeyConfigInput().trigger(GetOptionServices().mainPad(), kCodeDecide)) {
        PlaySeConfirm();
        m_focus.Press();
        m_pressed = 1;
    }
}

void game_SaveButtonElement::Draw(float x, float y, float depth, int32_t layer)
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    x += 4.67f;
    y += 5.33f;
    const uint32_t flags = 0x10200u + maskValue;
    const uint32_t a = uint32_t(alpha) << 24;
    // Half of the lost size is added to the position, so the image shrinks about its centre.
    const float s = m_selected ? m_focus.GetPressScale() : 1.0f;
    const float w = 742.67f, h = 85.33f;
    canvas.Image(m_selected ? "Common_PopButton_01.hip" : "Common_PopButton_00.hip", x - 16.67f + (1.0f - s) * w / 2.0f,
                 y - 8.0f + (1.0f - s) * h / 2.0f, w * s, h * s, 1.0f, false,
                 KeyConfigDraw{depth + 0.004f, layer, a | 0xFFFFFFu, flags});
    if (m_selected && m_frameShown) {
        float position[2], size[2], frameAlpha = 1.0f;
        m_focus.ComputeFrame(x + 9.33f, y, 693.33f, 69.33f, position, size, &frameAlpha);
        const uint32_t fa = uint32_t(float(alpha) * frameAlpha) << 24;
        canvas.Image("Common_SelectFrame.hip", position[0], position[1], size[0], size[1], 1.0f, false,
                     KeyConfigDraw{depth, layer, fa | 0xFFFFFFu, flags});
    }
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // The brown's own alpha byte is replaced by the row's, so the label fades with the button.
    const uint32_t colour = m_selected ? (a | 0xFFFFFFu) : ((kBrown & 0x00FFFFFFu) | a);
    canvas.Text(m_label, x + 360.0f, y + (50.0f + SaveLabelShift(language)) * k23, KeyConfigAlign::kCentre,
                kFontScale36 * m_focus.GetPressScale(), KeyConfigDraw{depth + 0.002f, layer, colour, flags});
}

} // namespace Scene::Options
