/*
 * Draws the rows of the shop's goods list through a replaceable canvas. A row's Draw reads the
 * current animation key and places the plate, name, veil and focus frame around one anchor point,
 * so they scale together. SetSelect picks the sequence that Draw plays. The engine canvas looks
 * images up by name at each draw and passes them to the sprite layer.
 */
#include "TZSrc/ClubRoom/game_ShopItemElement.h"

#include <cstdint>

#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCManager.h"

using Scene::Common::UI::UIAnimKey;
using Scene::Common::UI::UIAnimSequenceSet;

namespace {

constexpr float kDesign = 0.666667f;
constexpr float kAnchorX = 197.333f;
constexpr float kAnchorY = 33.333f;
constexpr float kPlateWidth = 556.0f;
constexpr float kPlateHeight = 100.0f;
constexpr float kFrameWidth = 570.0f;
constexpr float kFrameHeight = 112.0f;
constexpr float kNameLeft = 250.0f;
constexpr float kNameRaise = 4.0f;
constexpr uint32_t kRowFlags = 0x10205u;
constexpr float kPlateSlices[4] = {16, 9, 32, 43};
constexpr float kVeilSlices[4] = {14, 14, 4, 4};
constexpr float kFrameSlices[4] = {27, 27, 10, 10};
// Groups 0..4; group 5 (a language outside the nine) sits as the first four.
constexpr float kNameOffsets[5] = {0.0f, 0.0f, 0.0f, 0.0f, 2.0f};
constexpr float kLineHeight = 30.0f;

// The outputs are written only on success; a failed lookup or a handle of -1 leaves them alone,
// and the caller draws nothing.
bool FindRowImage(const char* name, int32_t* handle, int32_t* frame)
{
    int32_t found = -1, image = 0;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &found, &image, nullptr, nullptr) || found == -1)
        return false;
    *handle = found;
    *frame = image;
    return true;
}

class EngineShopRowCanvas final : public IShopRowCanvas {
public:
    void NineSlice(const char* image, float x, float y, float w, float h, const float slices[4], uint32_t colour,
                   uint32_t flags, float depth, int32_t layer) override
    {
        int32_t handle = -1, frame = 0;
        if (!FindRowImage(image, &handle, &frame))
            return;
        const float rect[4] = {x, y, w, h};
        DrawSprite2D(handle, rect, slices, depth, layer, colour, 1, 1, nullptr, frame, int32_t(flags), 0, 1.0f, 1.0f);
    }

    void Name(const char* textId, float x, float y, float sx, float sy, uint32_t colour, float size, int32_t width,
              float depth, int32_t layer) override
    {
        (void)size;
        if (textId == nullptr || *textId == '\0')
            return;
        const float scale[2] = {sx, sy};
        // Fitted into the width (the text layer's fitting bits 4 and 32), left aligned.
        cons_LocalizeText::DrawTextEx(x, y, depth, layer, textId, 0, kLineHeight, colour, 0, 0, 0, int32_t(kRowFlags),
                                      0x24u, width, nullptr, 0, scale);
    }
};

IShopRowCanvas* g_rowCanvas = nullptr;

} // namespace

// Draw asks for the canvas each time, so a newly installed one applies from the next row drawn.
IShopRowCanvas& GetShopRowCanvas()
{
    static EngineShopRowCanvas engine;
    return g_rowCanvas != nullptr ? *g_rowCanvas : engine;
}

void SetShopRowCanvas(IShopRowCanvas* canvas) { g_rowCanvas = canvas; }

UIAnimSequenceSet* MakeShopRowAnimations()
{
    return Scene::Common::UI::BuildPressSequences(1.028f, 1.1428f, 0.976f, 0.976f, 0.85f, 0.85f, 1.028f, 1.1428f,
                                                  0.992f, 0.946f);
}

game_ShopItemElement::game_ShopItemElement(const UIAnimSequenceSet* set, const char* nameId, int8_t group)
    : name(nameId), languageGroup(group), anim(set)
{
    height = kHeight;
    alpha = 255;
    maskValue = kMaskValue;
    selectable = 1;
    scale = 1.0f;
    anim.Select(0);
}

void game_ShopItemElement::SetSelect(bool isSelected)
{
    selected = isSelected ? 1 : 0;
    changed = 1;
    anim.Select(isSelected ? 3 : 0);
}

// Group 5 and values out of range give 0 without reading the table.
float game_ShopItemElement::NameOffset(int32_t group) { return group >= 0 && group < 5 ? kNameOffsets[group] : 0.0f; }

void game_ShopItemElement::Draw(float x, float y, float depth, int32_t layer)
{
    // The animation advances once per Draw call, not by elapsed time, and only while the row is
    // selected.
    if (selected != 0)
        anim.Advance();
    const UIAnimKey* key = anim.CurrentKey();
    const int32_t f = anim.Frame();
    // Without a key the row is drawn at its natural size.
    const float sx = key != nullptr ? key->XAt(f) : 1.0f;
    const float sy = key != nullptr ? key->YAt(f) : 1.0f;
    const float ax = x + kAnchorX;
    const float ay = y + kAnchorY;
    IShopRowCanvas& canvas = GetShopRowCanvas();
    // At scale 1 the plate is 556 x 0.666667, about 370.7 wide, and 66.7 high.
    const float plateW = sx * kPlateWidth * kDesign;
    const float plateH = sy * kPlateHeight * kDesign;
    // A sold-out row keeps the plain plate even under the cursor.
    canvas.NineSlice(selected != 0 && soldOut == 0 ? "Common_SkillButton_02.hip" : "Common_SkillButton_01.hip", ax, ay,
                     plateW, plateH, kPlateSlices, 0xFFFFFFFFu, kRowFlags, depth, layer);
    // The offsets are multiplied by the scale too, so the name follows the plate as it grows. At
    // scale 1 and name offset 0 it starts 166.7 left of the anchor, which is 30.7 right of x, and
    // 2.7 above the anchor.
    canvas.Name(name, ax - sx * kNameLeft * kDesign, ay + sy * (NameOffset(languageGroup) - kNameRaise) * kDesign, sx,
                sy, kNameColour, kNameSize, kNameWidth, depth, layer);
    if (soldOut != 0)
        canvas.NineSlice("Shop_FurnitureDetailMask_1.hip", ax, ay, plateW, plateH, kVeilSlices, 0xFFFFFFFFu, kRowFlags,
                         depth, layer);
    // The frame's own scale multiplies the plate's, and sold-out rows get the frame as well.
    if (selected != 0 && key != nullptr) {
        const float fx = key->AAt(f), fy = key->BAt(f);
        // The alpha fraction becomes the top byte over white: 0.5 gives 127.5, cut to 127, so the
        // colour is 0x7FFFFFFF.
        const uint32_t a = uint32_t(uint8_t(int32_t(key->AlphaAt(f) * 255.0f)));
        canvas.NineSlice("Common_SelectFrame_Mini.hip", ax, ay, fx * sx * kFrameWidth * kDesign,
                         fy * sy * kFrameHeight * kDesign, kFrameSlices, (a << 24) | 0xFFFFFFu, 0u, depth, layer);
    }
}
