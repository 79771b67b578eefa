// The window the current option page sits in: frame, reset hint, voice-sample hint, the
// page's save button with its focus frame, and the grey-out while the category list has the
// input. Pages 4-7 show a short panel instead. (x, y) is the window's centre.
#include "TZSrc/Profile/Options/OptionPageController.h"

#include "TZSrc/Profile/Options/KeyConfigCanvas.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"

namespace Scene::Options {

namespace {

using layout::k23;
using layout::kBrown;
constexpr float kGlyphScale = 0.87f;
constexpr float kGlyphHalf = 16.0f;

// Vertical nudge for the supplement text by language number, in units before the k23 scaling:
// language 2 gives 0 and a final offset of 40 * k23, language 0 gives -1 and so 39 * k23.
float SupplementShift(int32_t language)
{
    switch (language) {
    case 0:
    case 4:
        return -1.0f;
    case 2:
    case 3:
        return 0.0f;
    default:
        return -2.0f;
    }
}

// Takes the alpha from colour and the rest from rgb: Tint(0x123456, 0x80FFFFFF) gives 0x80123456.
uint32_t Tint(uint32_t rgb, uint32_t colour) { return (colour & 0xFF000000u) | (rgb & 0x00FFFFFFu); }

// A button glyph drawn about its centre at (x, y).
void Glyph(IKeyConfigCanvas& canvas, const char* name, float x, float y, const KeyConfigDraw& draw)
{
    // Icon takes a corner, so half the scaled size, 16 * 0.87 = 13.92, is subtracted on both axes.
    canvas.Icon(GetIconIndexByName(MakeName32(name)), x - kGlyphHalf * kGlyphScale, y - kGlyphHalf * kGlyphScale,
                kGlyphScale, draw);
}

} // namespace

// Placed relative to the reset text: both pieces move left by its width, so the hint stays beside
// the North glyph however long the translation is.
void OptionPageController::DrawMicHint(float x, float y, float resetWidth, float depth, int32_t layer)
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    const KeyConfigDraw draw{depth + 0.002f, layer, 0xFFFFFFFFu, 0};
    canvas.Image("Option_MicIcon_00.hip", x + 270.667f - resetWidth, y + 154.667f, 42.667f, 42.667f, 1.0f, false, draw);
    Glyph(canvas, "R2_S", x + 255.0f - resetWidth, y + 176.0f, draw);
}

void OptionPageController::DrawWindow(float x, float y, float depth, int32_t layer)
{
    IKeyConfigCanvas& canvas = GetKeyConfigCanvas();
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // The offsets give the stacking: the frame lies furthest back at 0.009, and the mask at 0
    // covers the rest. A new piece needs an offset between those of its neighbours.
    const auto at = [&](float offset) { return KeyConfigDraw{depth + offset, layer, 0xFFFFFFFFu, 0}; };
    canvas.Image("Common_SubWindow.hip", x - 392.0f, y - 228.0f, 784.0f, 522.667f, 1.0f, false, at(0.009f));
    if (m_page >= kEditablePageCount) {
        canvas.Image("Option_SupplementBg.hip", x - 360.0f, y - 20.0f, 720.0f, 93.333f, 1.0f, false, at(0.008f));
        canvas.Text("Option_ExclusiveWindowOpen", x, y + (SupplementShift(language) + 40.0f) * k23,
                    KeyConfigAlign::kCentre, 1.0f, at(0.007f));
        return;
    }
    canvas.Image("Common_SubWindowInside.hip", x - 365.333f, y - 200.0f, 730.667f, 360.0f, 1.0f, false, at(0.008f));

    // The bottom line, right-aligned: R2 glyph, microphone, North glyph, reset text.
    const char* resetText = "Option_System_Deform_pop";
    // The text is drawn left-aligned, so its width is subtracted to make it end at x + 349.333 in
    // every language.
    const float resetWidth = canvas.MeasureText(resetText);
    // Language 3 sits slightly lower, at 265 * k23 instead of 262 * k23.
    const float resetY = y + (262.0f - (language == 3 ? -3.0f : 0.0f)) * k23;
    canvas.Text(resetText, x + 349.333f - resetWidth, resetY, KeyConfigAlign::kLeft, 1.0f,
                KeyConfigDraw{depth + 0.006f, layer, kBrown, 0});
    Glyph(canvas, "North_S", x + 329.667f - resetWidth, y + 176.0f, at(0.006f));
    const game_SettingElement* current = GetCurrentElement();
    // Shown while a voice slider's row has the focus; moving to the save button hides it.
    if (!m_saveFocused && current && current->IsVoiceSlider())
        DrawMicHint(x, y, resetWidth, depth, layer);

    // The page's save button, pressed about its centre.
    const bool focused = m_saveFocused != 0;
    // Half the lost size is added to the corner, so the button shrinks about its centre: at s =
    // 0.9 the width falls from 370.667 to 333.6 and the left edge moves in by 18.533.
    const float s = focused ? m_saveAnim.GetPressScale() : 1.0f;
    const float bw = 370.667f, bh = 85.333f;
    canvas.Image(focused ? "Common_ConfirmButton2.hip" : "Common_ConfirmButton.hip", x - 185.333f + (1.0f - s) * bw / 2,
                 y + 188.0f + (1.0f - s) * bh / 2, bw * s, bh * s, 1.0f, false, at(0.005f));
    // Both the offset and the size contain s, so the pattern follows the button as it shrinks; at
    // s = 1 the offsets are 158 * k23 and 282 * k23.
    canvas.Image(focused ? "Common_ConfirmButtonPattern2.hip" : "Common_ConfirmButtonPattern.hip",
                 x + (100.0f * s + 58.0f) * k23, y + (344.0f - 62.0f * s) * k23, 80.0f * s, 85.333f * s, 1.0f, false,
                 at(0.004f));
    // m_saveFocused stays set until ResetState, so the two saved states are excluded by hand to
    // take the frame away once the press is over.
    if (focused && m_state != kStateSavedLanguage && m_state != kStateSaved) {
        float position[2], size[2], alpha = 1.0f;
        m_saveAnim.ComputeFrame(x - 186.667f, y + 196.0f, 374.667f, 69.333f, position, size, &alpha);
        // The animation's alpha goes into the top byte, truncated: 0.5 gives 127 and the colour
        // 0x7FFFFFFF.
        canvas.Image("Common_SelectFrame.hip", position[0], position[1], size[0], size[1], 1.0f, false,
                     KeyConfigDraw{depth + 0.003f, layer, (uint32_t(alpha * 255.0f) << 24) | 0xFFFFFFu, 0});
    }
    const float textY = y + 188.0f + bh / 2.0f;
    const float textWidth = canvas.MeasureText("Option_Save");
    // Centred, then moved 16 to the right to leave room for the Start glyph, whose centre lies 24
    // left of the text.
    const float textX = x - textWidth / 2.0f + 16.0f;
    Glyph(canvas, "Start", textX - 24.0f, textY, at(0.002f));
    canvas.Text("Option_Save", textX, textY, KeyConfigAlign::kLeft, s,
                KeyConfigDraw{depth + 0.002f, layer, focused ? 0xFFFFFFFFu : Tint(kBrown, 0xFFFFFFFFu), 0});
    if (!m_pageActive)
        canvas.Image("Common_SubWindowMask.hip", x - 371.333f, y - 205.333f, 742.667f, 478.0f, 1.0f, false,
                     at(0.0f));
}

// The rows are drawn at the place BuildPage gave their list; DrawAt gets no x or y, so moving the
// window does not move them.
void OptionPageController::Draw(float x, float y, float depth, int32_t layer)
{
    DrawWindow(x, y, depth, layer);
    if (m_page < kEditablePageCount)
        m_lists[m_page].DrawAt(depth, layer);
}

} // namespace Scene::Options
