/*
 * Runs the paging arrows' animation and holds the drawing helpers for tutorial pages. Initialize,
 * Restart and StartTurn reset the frame count and key indices together; Update then advances them
 * one frame at a time and stores the offsets that DrawArrows adds to the arrow positions. The
 * helpers take positions in layout units, where 1920 x 1080 fills the screen, and scale them by k
 * themselves, so callers must not scale first.
 */
#include "TZSrc/UI/Tutorial/game_TutorialPage.h"

#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_Sprite.h"

namespace Scene::Common::UI {

namespace {

// Layout units to the 1280 x 720 screen.
constexpr float k = 0.666667f;

// Frames must rise strictly within a track, because Follow divides by the distance between
// neighbouring keys.
struct Key {
    uint32_t frame;
    float value;
};

// Horizontal arrow offsets: idle bob (left, right) and the kick of a turn (back, forward).
constexpr Key kIdleLeft[] = {{0, 0.0f}, {20, -6.0f}, {25, -6.0f}, {40, 0.0f}, {50, 0.0f}};
constexpr Key kIdleRight[] = {{0, 0.0f}, {20, 6.0f}, {25, 6.0f}, {40, 0.0f}, {50, 0.0f}};
constexpr Key kBackLeft[] = {{0, 0.0f}, {6, -12.0f}, {9, -12.0f}, {12, 0.0f}};
constexpr Key kForwardRight[] = {{0, 0.0f}, {6, 12.0f}, {9, 12.0f}, {12, 0.0f}};

// The offset on the track at `frame`, moving the key index on once its segment is passed.
// A frame past the track's end holds its last value.
template <size_t N>
float Follow(const Key (&track)[N], uint32_t frame, uint32_t* index)
{
    if (*index + 1 >= N)
        return track[N - 1].value;
    const Key& a = track[*index];
    const Key& b = track[*index + 1];
    // The frame and the index are reset together, so frame is never below a.frame and the unsigned
    // subtraction cannot wrap. On kIdleLeft, frame 10 is halfway from key 0 to key 20: t is 0.5
    // and the offset -3.
    const float t = float(frame - a.frame) / float(b.frame - a.frame);
    const float value = a.value * (1.0f - t) + b.value * t;
    // One step per call is enough, as Update raises the frame by one. Frame 20 still returns -6
    // from the old segment with t at 1, and frame 21 starts on the next.
    if (frame >= b.frame)
        ++*index;
    return value;
}

} // namespace

uint32_t TutorialColour(uint32_t rgb, float alpha)
{
    // Clamping keeps the result within one byte; an alpha of 0.5 gives 127, or 0x7F.
    const float clamped = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    return (uint32_t(clamped * 255.0f) << 24) | (rgb & 0x00FFFFFFu);
}

void DrawTutorialImage(const char* name, const float source[4], const float destination[4], uint32_t colour,
                       int32_t layer)
{
    int32_t handle = -1;
    if (!FindUIImage(name, &handle))
        return;
    const float screen[4] = {destination[0] * k, destination[1] * k, destination[2] * k, destination[3] * k};
    DrawImagePartStretched(handle, source, screen, 0.0f, layer, colour);
}

void DrawTutorialImageCentred(const char* name, const float source[4], float x, float y, float w, float h,
                              uint32_t colour, int32_t layer)
{
    const float destination[4] = {x - w * 0.5f, y - h * 0.5f, w, h};
    DrawTutorialImage(name, source, destination, colour, layer);
}

void DrawTutorialText(float x, float y, const char* id, uint32_t rgb, int32_t align, float lineHeight,
                      int32_t maxWidth, float alpha, int32_t layer)
{
    TextDrawParam request;
    request.Init();
    request.posX = x * k;
    request.posY = y * k;
    // At the depth of the page's band and box (0): the request's default depth would put the
    // texts behind them on the same layer, where nothing of them shows.
    request.depth = 0.0f;
    request.renderLayer = layer;
    request.textId = id;
    request.colour = TutorialColour(rgb, alpha);
    // The width is passed on unscaled, unlike the position; 0 or less leaves the style as Init set
    // it.
    if (maxWidth > 0) {
        request.styleFlags = kTextStyleWrap;
        request.wrapWidth = maxWidth;
    }
    cons_LocalizeText::DrawTextInLine(&request, lineHeight, 1, align);
}

void game_TutorialBasePage::Initialize()
{
    RestartAnimation();
    leftArrowOffset = 0.0f;
    rightArrowOffset = 0.0f;
    // The marks are cleared here, so they have to be set after this call.
    isFirst = 0;
    isLast = 0;
}

void game_TutorialBasePage::Restart()
{
    RestartAnimation();
    leftArrowOffset = 0.0f;
    rightArrowOffset = 0.0f;
}

void game_TutorialBasePage::RestartAnimation()
{
    // The offsets are left to the callers: Initialize and Restart zero them, and Update has
    // already done so when a run ends.
    animFrame = 0;
    leftKeyIndex = 0;
    rightKeyIndex = 0;
    animEndFrame = idleLength;
    animMode = kIdle;
}

void game_TutorialBasePage::StartTurn(bool forward)
{
    animFrame = 0;
    leftKeyIndex = 0;
    rightKeyIndex = 0;
    leftArrowOffset = 0.0f;
    rightArrowOffset = 0.0f;
    animEndFrame = forward ? forwardLength : backLength;
    animMode = forward ? kTurningForward : kTurningBack;
}

void game_TutorialBasePage::Update()
{
    ++animFrame;
    // The end frame itself counts as ended: with an idle length of 50, frames 1 to 49 follow the
    // track, and frame 50 returns both arrows to rest and starts a new idle run. A turn falls back
    // to idle the same way.
    const bool ended = animFrame >= animEndFrame;
    switch (animMode) {
    case kTurningBack:
        leftArrowOffset = ended ? 0.0f : Follow(kBackLeft, animFrame, &leftKeyIndex);
        rightArrowOffset = 0.0f;
        break;
    case kTurningForward:
        rightArrowOffset = ended ? 0.0f : Follow(kForwardRight, animFrame, &rightKeyIndex);
        leftArrowOffset = 0.0f;
        break;
    default:
        leftArrowOffset = ended ? 0.0f : Follow(kIdleLeft, animFrame, &leftKeyIndex);
        rightArrowOffset = ended ? 0.0f : Follow(kIdleRight, animFrame, &rightKeyIndex);
        break;
    }
    if (ended)
        RestartAnimation();
}

void game_TutorialBasePage::DrawArrows(float leftX, float rightX, float y, float alpha, int32_t layer) const
{
    static constexpr float kSource[4] = {0.0f, 0.0f, 64.0f, 128.0f};
    const uint32_t colour = TutorialColour(colourRGB, alpha);
    // A positive y moves the arrows up: 40 with the default centre and height gives 540 - 40 - 64
    // = 436.
    const float top = centreY - y - arrowHeight * 0.5f;
    if (!isFirst) {
        const float dest[4] = {centreX + leftX + leftArrowOffset - arrowWidth * 0.5f, top, arrowWidth, arrowHeight};
        DrawTutorialImage("Common_Arrow_00.hip", kSource, dest, colour, layer);
    }
    if (!isLast) {
        // Mirrored: drawn leftwards from its right edge.
        const float dest[4] = {centreX + rightX + rightArrowOffset + arrowWidth * 0.5f, top, -arrowWidth,
                               arrowHeight};
        DrawTutorialImage("Common_Arrow_00.hip", kSource, dest, colour, layer);
    }
}

} // namespace Scene::Common::UI
