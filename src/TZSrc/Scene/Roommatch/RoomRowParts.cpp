/*
 * Places, draws and animates the parts that list rows share. The PlaceRow functions fix a part
 * relative to the row's corner once, so that drawing needs only the row's own position, scale and
 * alpha. Coordinates are used as given, with no conversion from design units. In ChoiceArrows,
 * Select and Push start a mode at frame 0, Tick advances it, and Offsets turns the current frame
 * into distances for the caller to add to its arrow positions.
 */
#include "TZSrc/Scene/Roommatch/RoomRowParts.h"

#include <algorithm>

#include "TZSrc/UI/UIWidgetParts.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "platform/Math.h"

namespace Scene::Roommatch::UI {

namespace {

using namespace Common::UI;

// Scales the bob's 6 and the push's 12 to peaks of 4 and 8.
constexpr float k23 = 2.0f / 3.0f;
constexpr float kTextSize = 30.0f;

// The idle bob's outward offset at frame f of its 50.
float IdleOffset(int32_t f)
{
    // The arrow climbs to 4 by frame 20, holds to 25, returns by 40 and then rests. Frame 10 gives
    // 2, and frame 30 gives (1 - 5/15) * 4, about 2.67.
    if (f <= 0 || f >= 40)
        return 0.0f;
    if (f < 20)
        return float(f) / 20.0f * 6.0f * k23;
    if (f <= 25)
        return 4.0f;
    return (1.0f - float(f - 25) / 15.0f) * 6.0f * k23;
}

// The push's outward offset at frame f of its 12.
float PushOffset(int32_t f)
{
    // Frame 3 gives 4, frames 6-9 hold 8, frame 10 gives about 5.33 and frame 12 gives 0. Past 12
    // the result would turn negative; Tick keeps the frame within the length.
    if (f < 6)
        return float(std::max(f, 0)) / 6.0f * 12.0f * k23;
    if (f <= 9)
        return 8.0f;
    return (1.0f - float(f - 9) / 3.0f) * 12.0f * k23;
}

} // namespace

int32_t SelectByLanguage(int32_t japanese, int32_t european, int32_t traditional, int32_t simplified, int32_t korean)
{
    // Text-language indices: 0 Japanese, 1 English, 2 and 3 traditional and simplified
    // Chinese, 4 Korean, 5-8 French, Italian, German and Spanish.
    switch (CurrentTextLanguageIndex()) {
    case 0:
        return japanese;
    case 2:
        return traditional;
    case 3:
        return simplified;
    case 4:
        return korean;
    default:
        return european;
    }
}

void PlaceRowSlice(game_SliceSprite& part, const char* image, float x, float y, float width, float height,
                   const float (&insets)[4])
{
    part.Initialize(true);
    SetImageOrBlank(part, image);
    part.SetStretchRegion(insets[0], insets[1], insets[2], insets[3]);
    part.SetAnchor(0.0f, 0.0f);
    part.SetPivot(0.5f, 0.5f);
    part.SetPosition(x, y);
    part.SetSize(width, height);
}

void PlaceRowText(game_LocalizedText& text, float x, float y, uint32_t colour)
{
    text.Initialize(true);
    text.SetAnchor(0.0f, 0.0f);
    text.SetPivot(0.5f, 0.5f);
    text.SetPosition(x, y);
    text.SetLineHeight(kTextSize);
    text.SetAlignment(1, 1);
    text.SetTextColour(colour);
}

void PlaceRowSprite(game_Sprite& sprite, const char* image, float x, float y)
{
    sprite.Initialize(true);
    SetImageOrBlank(sprite, image);
    // The size comes from the image, so the image must be set before this.
    sprite.FitToImage(false);
    sprite.SetAnchor(0.0f, 0.0f);
    sprite.SetPivot(0.5f, 0.5f);
    sprite.SetPosition(x, y);
}

void PlaceRowFrame(game_SliceSprite& frame)
{
    frame.Initialize(true);
    SetImageOrBlank(frame, "Common_SelectFrame.hip");
    frame.SetStretchRegion(42.0f, 46.0f, 44.0f, 36.0f);
    frame.SetAnchor(0.0f, 0.0f);
    // Unlike the other parts, the frame hangs by its corner, because the focus animation supplies
    // a corner position and a size at each draw.
    frame.SetPivot(0.0f, 0.0f);
}

void DrawRowPart(game_UIObject& part, float x, float y, float depth, int32_t layer, float scale, uint8_t alpha)
{
    part.SetDepth(depth, layer, true);
    const plat::math::Vec2 position{x, y};
    const plat::math::Vec2 scaling{scale, scale};
    part.DrawTreeAt(&position, &scaling, 0.0f, float(alpha) / 255.0f);
}

void DrawRowFocusFrame(game_SliceSprite& frame, const SelectFocusAnim& focus, const float (&rect)[4],
                       uint32_t drawWord, float x, float y, float depth, int32_t layer, float scale, uint8_t alpha)
{
    if (frame.GetImageHandle() < 0)
        return;
    float position[2], size[2];
    focus.Draw(rect[0], rect[1], rect[2], rect[3], position, size);
    const float press = focus.GetPressScale();
    frame.SetSize(size[0], size[1]);
    frame.SetDrawModeWord(drawWord);
    frame.SetDepth(depth, layer + 1, true);
    // The frame's offset is in row units and so follows the row's scale, while the press scale
    // changes only the frame's size. With x 100, offset 3, scale 2 and press 0.5, the frame is
    // drawn at 106 with scale 1.
    const plat::math::Vec2 at{x + position[0] * scale, y + position[1] * scale};
    const plat::math::Vec2 scaling{scale * press, scale * press};
    frame.DrawTreeAt(&at, &scaling, 0.0f, float(alpha) / 255.0f);
}

void ChoiceArrows::Select(bool selected)
{
    mode = selected ? kIdle : kNone;
    length = selected ? kIdleLength : 0;
    frame = 0;
}

void ChoiceArrows::Push(int32_t stepDirection)
{
    // Any value other than 1 counts as left.
    direction = stepDirection == 1 ? 1 : 0;
    mode = kPush;
    length = kPushLength;
    frame = 0;
}

void ChoiceArrows::Tick()
{
    if (mode == kNone)
        return;
    // The frame equal to the length is still shown before the wrap, so a push turns into the bob
    // on its 13th tick. Both curves are 0 at their last frame, so the change does not make the
    // arrows jump.
    if (frame >= length) {
        mode = kIdle;
        length = kIdleLength;
        frame = 0;
    } else {
        ++frame;
    }
}

void ChoiceArrows::Offsets(float* left, float* right) const
{
    float l = 0.0f, r = 0.0f;
    if (mode == kIdle)
        l = r = IdleOffset(frame);
    else if (mode == kPush)
        (direction ? r : l) = PushOffset(frame);
    *left = l;
    *right = r;
}

} // namespace Scene::Roommatch::UI
