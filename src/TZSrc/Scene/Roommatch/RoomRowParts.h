#pragma once
// What the room screens' list rows share: placing their parts (slices, texts and sprites
// centred on a point of the row), drawing a part at the row's place with the row's scale
// and alpha, the focus frame around a selected row, and the two arrows of a choice row that
// bob while the row is selected and push out on the side of a step.
#include <cstdint>

#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Roommatch::UI {

// The value for the language the texts are shown in: Japanese, English and the European
// languages, traditional Chinese, simplified Chinese, Korean (small layout offsets).
int32_t SelectByLanguage(int32_t japanese, int32_t european, int32_t traditional, int32_t simplified,
                         int32_t korean);

// Anchored at the row's corner, centred on (x, y).
void PlaceRowSlice(Common::UI::game_SliceSprite& part, const char* image, float x, float y, float width, float height,
                   const float (&insets)[4]);
// Centred both ways, text size 30.
void PlaceRowText(Common::UI::game_LocalizedText& text, float x, float y, uint32_t colour);
// Sized to its image.
void PlaceRowSprite(Common::UI::game_Sprite& sprite, const char* image, float x, float y);
// The frame image with its nine-slice insets, placed by its corner.
void PlaceRowFrame(Common::UI::game_SliceSprite& frame);
// The part at the row's place (x, y), with the depth and layer, scaled and faded.
void DrawRowPart(Common::UI::game_UIObject& part, float x, float y, float depth, int32_t layer, float scale,
                 uint8_t alpha);
// The focus frame around the rectangle (row units) as the focus animation shapes it, one
// layer above the row; nothing without its image.
void DrawRowFocusFrame(Common::UI::game_SliceSprite& frame, const SelectFocusAnim& focus, const float (&rect)[4],
                       uint32_t drawWord, float x, float y, float depth, int32_t layer, float scale, uint8_t alpha);

// The arrows' animation: none, the idle bob (50 frames, repeating) or the push after a step
// (12 frames, then the bob again).
struct ChoiceArrows {
    enum Mode : int32_t { kNone = 0, kIdle = 1, kPush = 2 };
    static constexpr int32_t kIdleLength = 50;
    static constexpr int32_t kPushLength = 12;

    // Selecting starts the bob; deselecting stops it.
    void Select(bool selected);
    // 1 right, 0 left.
    void Push(int32_t direction);
    // One frame of a selected row.
    void Tick();
    // The outward offsets (left, right) this frame: both while bobbing, only the step's
    // side while pushing.
    void Offsets(float* left, float* right) const;

    int32_t frame = 0, length = 0, mode = kNone, direction = 0;
};

} // namespace Scene::Roommatch::UI
