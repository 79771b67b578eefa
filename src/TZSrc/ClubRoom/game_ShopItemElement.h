#pragma once
// One row of the shop's goods list: a button plate, the goods' name, a grey veil when the
// goods are sold out and, on the row under the cursor, a pulsing focus frame. The rows share
// one key-frame set (MakeShopRowAnimations): sequence 0 at rest, 3 the looping selected
// row, 4 the decided row; the key gives the plate's scale (first pair), the frame's scale
// (second pair) and the frame's alpha. Sizes are design units x 0.666667.
#include <cstdint>

#include "TZSrc/UI/UIAnimSequence.h"
#include "TZSrc/UI/game_ElementList.h"

class game_ShopItemElement : public Scene::Common::UI::game_ElementBase {
public:
    static constexpr float kHeight = 66.667f;
    static constexpr uint8_t kMaskValue = 5;
    static constexpr uint32_t kNameColour = 0xFF794016u;
    static constexpr float kNameSize = 36.0f;
    static constexpr int32_t kNameWidth = 333;

    // `name` is not owned (the goods' name text id).
    game_ShopItemElement(const Scene::Common::UI::UIAnimSequenceSet* set, const char* name, int8_t languageGroup);
    ~game_ShopItemElement() override = default;

    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    // Slot 6: changed := 1 for 0, else 0.
    void SetEnabled(bool enabled) override { changed = enabled ? 0 : 1; }
    // Slot 7: the sold-out veil.
    void SetValue(int32_t soldOutValue) override { soldOut = soldOutValue; }
    // Slot 10: the decided press.
    void OnCancel() override { anim.Select(4); }

    // The name's vertical offset of the language group: 2 for Korean, 0 for the others
    // (an unknown language's group included).
    static float NameOffset(int32_t languageGroup);

    int32_t selected = 0;
    int32_t changed = 1;
    int32_t soldOut = 0;
    const char* name = nullptr;
    int8_t languageGroup = 0;
    Scene::Common::UI::UIAnimSequence anim;
};

// The rows' shared key-frame set; the caller owns it.
Scene::Common::UI::UIAnimSequenceSet* MakeShopRowAnimations();

// What the rows draw with: the scene's images by name (a missing one is skipped) and the
// localized line of a text id. Tests install a recorder; null restores the engine's.
class IShopRowCanvas {
public:
    virtual ~IShopRowCanvas() = default;
    // A nine-slice of the image centred on (x, y), w x h; `slices` the insets of the
    // engine's nine-slice {corner width, corner height, strip width, strip height}.
    virtual void NineSlice(const char* image, float x, float y, float w, float h, const float slices[4],
                           uint32_t colour, uint32_t flags, float depth, int32_t layer) = 0;
    // The text id at (x, y) scaled by (sx, sy), limited to `width`.
    virtual void Name(const char* textId, float x, float y, float sx, float sy, uint32_t colour, float size,
                      int32_t width, float depth, int32_t layer) = 0;
};
IShopRowCanvas& GetShopRowCanvas();
void SetShopRowCanvas(IShopRowCanvas* canvas);
