/*
 * Builds the skip prompt's row and draws it over a plate fitted to its width. The caller owns the
 * row that the first function returns and passes it to the draw function, which measures it, so
 * the layout must be done by then. The pulse keeps no state: the same frame number gives the same
 * alpha.
 */
#include "TZSrc/Result/ResultSkipGuide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/game_GuideButton.h"

namespace ui = Scene::Common::UI;

namespace {

// The row's right edge and middle (screen units), spacing, alignment and glyph.
constexpr float kGuideX = 1220.0f, kGuideY = 38.0f;
constexpr int32_t kGuideAlign = 10;
constexpr int32_t kSkipGlyph = 12;
// The footer plate (screen units): it ends at 1260 and reaches the row's width + 72 left.
constexpr const char* kFooterImage = "Common_Footer.hip";
constexpr uint32_t kFooterColour = 0xB4625D7Du;
constexpr float kFooterRight = 1260.0f, kFooterExtra = 72.0f, kFooterY = 16.0f, kFooterHeight = 42.67f;
constexpr float kFooterDepth = 0.5f;

} // namespace

std::unique_ptr<ui::game_GuideButtonManager> MakeResultSkipGuide()
{
    auto guides = std::make_unique<ui::game_GuideButtonManager>();
    guides->Clear();
    guides->SetPosition({kGuideX, kGuideY});
    guides->SetSpacing(1.0f, 0.5f);
    guides->SetAlign(kGuideAlign);
    guides->AddGuide("GB_Skip", kSkipGlyph, 0);
    guides->Layout();
    return guides;
}

void DrawResultSkipGuide(ui::game_GuideButtonManager& guides, float alpha, int32_t layer)
{
    const float width = guides.GetRowSize().x;
    int32_t footer = -1;
    // A plate texture that is not found drops only the plate; the row is still drawn.
    if (GAME_CETCManager::GetInstance().FindTexture(kFooterImage, &footer, nullptr, nullptr, nullptr)) {
        // A row 100 wide gives a plate 172 wide starting at x 1088, so the right end stays at 1260
        // for every width.
        const float box[4] = {kFooterRight - (width + kFooterExtra), kFooterY, width + kFooterExtra, kFooterHeight};
        const float insets[4] = {28.0f, 0.0f, 8.0f, 64.0f};
        DrawSprite2D(footer, box, insets, kFooterDepth, layer, kFooterColour, 1, 0, nullptr, 0, 0, 0, 1.0f, 1.0f);
    }
    guides.Draw(alpha, kFooterDepth, layer);
}

float ResultSkipGuideAlpha(int32_t t)
{
    // Frame 0 gives 0.7 and frame 90 the low of 0.2; frame 30 would reach 1.2 and is held at 1.
    return std::min(1.0f, 0.7f + 0.5f * std::sin(std::numbers::pi_v<float> * static_cast<float>(t) / 60.0f));
}
