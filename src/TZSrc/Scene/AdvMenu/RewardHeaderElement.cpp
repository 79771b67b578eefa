/*
 * Draws one list line as a band sprite with a localized title over it. SetTitle and SetTint store
 * what Draw later uses, while the text language is read once, in the constructor, so an element
 * built before a language change keeps its old title offset. Band and title share one transform,
 * alpha, depth and layer.
 */
#include "TZSrc/Scene/AdvMenu/RewardHeaderElement.h"

#include <cstring>

#include "platform/Math.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::AdvMenu {

namespace {

namespace m = plat::math;

// Design pixels (1920 x 1080) to UI units.
constexpr float kDesign = 0.666667f;

} // namespace

RewardHeaderElement::RewardHeaderElement() : m_textLanguage(Common::UI::CurrentTextLanguageIndex())
{
    height = kHeight;
    maskValue = 5;
    selectable = 1;
    alpha = 0xFF;
    scale = 1.0f;
}

void RewardHeaderElement::SetTitle(const char* textId)
{
    // Clearing the whole buffer first keeps the text terminated, since strncpy adds no terminator
    // when it copies its full 31 characters.
    std::memset(m_title, 0, sizeof m_title);
    if (textId)
        std::strncpy(m_title, textId, sizeof m_title - 1);
}

int32_t RewardHeaderElement::TitleOffsetFor(int32_t textLanguage)
{
    switch (textLanguage) {
    case 0:
    case 2:
        return 3;
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
        return 1;
    case 3:
        return 2;
    case 4:
        return 4;
    default:
        return 0;
    }
}

void RewardHeaderElement::Draw(float x, float y, float depth, int32_t layer)
{
    TextTransform transform;
    const m::Matrix matrix = m::Scaling(scale, scale, 1.0f) * m::Translation(x, y, 0.0f);
    std::memcpy(transform.matrix, matrix.data(), sizeof transform.matrix);
    const int32_t flags = int32_t(uint32_t(maskValue) | m_drawFlags);
    // Alpha goes into the top byte above a 24-bit RGB value: 0x80 gives 0x80000000, which is then
    // combined with the tint or with white.
    const uint32_t a = uint32_t(alpha) << 24;

    int32_t band = -1;
    // Without the band image the title is still drawn.
    if (Common::UI::FindUIImage("Common_HeaderBg_00.hip", &band)) {
        const float rect[4] = {25.0f * kDesign, -5.0f * kDesign, 1020.0f * kDesign, 82.0f * kDesign};
        const float insets[4] = {8.0f, 0.0f, 12.0f, 64.0f};
        DrawSprite2D(band, rect, insets, depth, layer, a | m_tint, 1, 0, &transform, 0, flags, 0, 1.0f, 1.0f);
    }

    TextDrawParam request;
    request.textId = m_title;
    request.posX = 45.0f * kDesign;
    // For language 4 this is 33 + 4 = 37 design pixels, about 24.7 units.
    request.posY = float(33 + TitleOffsetFor(m_textLanguage)) * kDesign;
    request.depth = depth;
    request.renderLayer = layer;
    request.colour = a | 0x00FFFFFFu;
    request.size = 36.0f;
    request.renderParam = flags;
    request.transform = &transform;
    cons_LocalizeText::DrawTextInLine(&request, 30.0f, 1, 0);
}

} // namespace Scene::AdvMenu
