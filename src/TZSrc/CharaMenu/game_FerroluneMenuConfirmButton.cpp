/*
 * Draws the confirm button in layers and advances its highlight animation once per Update. Update
 * feeds the selected flag to the highlight, and Draw uses the resulting scale for the whole
 * button, so the plate, label and glyph move together. The disabled flag affects drawing only.
 */
#include "TZSrc/CharaMenu/game_FerroluneMenuConfirmButton.h"

#include "TZSrc/Save/CSaveDataManager.h"

namespace Scene::CharaMenu {

namespace {

const ButtonHighlightNumbers& Numbers() { return GetButtonHighlightNumbers(HighlightMember::kConfirmButton); }

constexpr float kPlateSlices[4] = {24, 0, 16, 128};
constexpr float kMaskSlices[4] = {22, 22, 20, 20};
constexpr float kPatternScale = 0.9375f;

// "GB_OK"'s lift and the glyph's shift for the language setting (design px).
float LabelLift(int32_t language)
{
    // The result is added to the label's y of 59, so Japanese and simplified Chinese draw at 61
    // and Korean at 63.
    return language == kJapanese || language == kSimplifiedChinese ? 2.0f : language == kKorean ? 4.0f : 0.0f;
}
// Spanish moves the glyph from x 50 to 30.
float GlyphShift(int32_t language) { return language == kSpanish ? -20.0f : 0.0f; }

} // namespace

void game_FerroluneMenuConfirmButton::Update() { highlight.Update(Numbers(), selected != 0); }

void game_FerroluneMenuConfirmButton::Draw(float x, float y, float depth, int32_t layer) const
{
    const WidgetPlacement at = WidgetPlacement::At(x, y, 160.0f, 52.0f, highlight.scaleX, highlight.scaleY);
    const auto style = [&](float offset) { return MakeStyle(depth + offset, layer); };
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();

    at.Slice("Common_ConfirmButton.hip", -3.0f, 0.0f, 310.0f, 128.0f, kPlateSlices, style(0.05f));
    at.Image("Common_ConfirmButtonPattern.hip", 186.0f, 0.0f, kPatternScale, 1.0f, style(0.04f));
    if (selected) {
        at.Slice("Common_ConfirmButton2.hip", -3.0f, 0.0f, 310.0f, 128.0f, kPlateSlices, style(0.03f));
        at.Image("Common_ConfirmButtonPattern2.hip", 186.0f, 0.0f, kPatternScale, 1.0f, style(0.02f));
    }
    at.Text("GB_OK", 152.0f, 59.0f + LabelLift(language), TextAlign::kCentre, style(0.03f));
    at.Glyph("Start", 50.0f + GlyphShift(language), 39.0f, style(0.02f));
    // The mask's offset of 0.01 puts it in front of the label and glyph at 0.03 and 0.02, but
    // behind the highlight frame at 0.0.
    if (disabled)
        at.Slice("Common_SubWindowMask.hip", 0.0f, 19.0f, 304.0f, 86.0f, kMaskSlices, style(0.01f));
    if (selected)
        DrawHighlightFrame(at, Numbers(), highlight, -8.0f, 12.0f, style(0.0f));
}

} // namespace Scene::CharaMenu
