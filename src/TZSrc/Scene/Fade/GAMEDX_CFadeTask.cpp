/*
 * Advances and draws the fades, each kind overriding the parts of the base task's stepping, set-up
 * and drawing that it needs. Step and Setup change counters, timers and piece motion; Draw turns
 * that state into rectangle, sprite and screen-copy requests on numbered layers. Several kinds
 * share screen captures 1 and 2, so the order of copies and sprites decides which picture is
 * shown. Images are looked up by name through the scene-object interface, and the factory at the
 * end maps a kind number to its class.
 */
#include "TZSrc/Scene/Fade/GAMEDX_CFadeTask.h"

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Fade/FadeDraw.h"
#include "TZSrc/Text/DrawParam2D.h"
#include "TZSrc/Scene/Fade/FadeSceneObjects.h"
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace {

namespace pm = plat::math;

// The full-screen rectangle the colour fades and flashes cover the screen with: from
// (-1, -1), reaching (right, bottom), no depth test or write, alpha blended.
void CoverRect(uint32_t layer, float right, float bottom, float depth, uint32_t colour)
{
    RC_Rect r{};
    r.layer = layer;
    r.stencil = 0;
    r.xy[0] = -1.0f;
    r.xy[1] = -1.0f;
    r.size[0] = right;
    r.size[1] = bottom;
    r.z = depth;
    r.colour = colour;
    for (uint32_t& c : r.cornerColours)
        c = 0xFFFFFFFFu;
    r.blend = 1;
    r.flags = QX_RECT_FILLED | QX_RECT_NO_DEPTH_WRITE | QX_RECT_NO_DEPTH_TEST;   // 13
    DrawRect(r);
}

// Alpha byte of a level, truncated; nothing to draw at or below 0, 1 at most.
uint32_t AlphaOf(float a) { return uint32_t(std::min(a, 1.0f) * 255.0f); }

// Insert flag of the layer commands: at the tail of the layer.
constexpr uint32_t kInsertTail = 0x2000000u;

constexpr float kScreenCorners[8] = {0, 0, 1280, 0, 0, 768, 1280, 768};
// Texture points of screen sprites: v runs from 0 on the top row down to -1 on the bottom row
// (the screen programs sample (u, -v)).
// A picture fills the full-screen quad.
constexpr float kPictureUV[8] = {0, 0, 1, 0, 0, -1, 1, -1};
// A screen capture holds the 1280 x 720 screen; the quad reaches 768 units down, so its
// bottom edge lies 768 / 720 of the capture down, and every row comes back where it was
// captured (the rows past the capture are off the screen).
constexpr float kCaptureBottom = -768.0f / 720.0f;
constexpr float kCaptureUV[8] = {0, 0, 1, 0, 0, kCaptureBottom, 1, kCaptureBottom};

void WhiteFlash(float a)
{
    // Leaving here also keeps negative levels from AlphaOf, where converting them to unsigned
    // would be undefined. A level of 0.5 gives alpha 127.
    if (a <= 0.0f)
        return;
    CoverRect(136, 1281.0f, 769.0f, 1.0f, AlphaOf(a) << 24 | 0xFFFFFFu);
}

int32_t FindImage(const char* name)
{
    // An image that is not found gives handle 0, which the callers pass on without a check.
    int32_t handle = 0;
    if (!GetFadeSceneObjects().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        return 0;
    return handle;
}

} // namespace

// ---- kinds 0, 1 ------------------------------------------------------------------------------

int32_t GAMEDX_CFadeTaskBasic::Draw()
{
    uint32_t alpha = 255;
    // A full counter or a fade of no length stays at 255, which also avoids dividing by zero.
    // Otherwise counter 5 of 20 gives 63.75, cut to 63.
    if (counter != duration && duration > 0)
        alpha = uint32_t(std::clamp(float(counter) * 255.0f / float(duration), 0.0f, 255.0f));
    CoverRect(150, 1281.0f, 769.0f, 1.0f, alpha << 24 | (colour & 0xFFFFFFu));
    return 1;
}

// ---- kind 2 ----------------------------------------------------------------------------------

int32_t GAMEDX_CFadeTaskBG::Draw()
{
    const float t = std::clamp(Ratio(), 0.0f, 1.0f);
    // The colour's alpha byte is a ceiling for the cover: 0xFF at half way gives 127. Its RGB is
    // dropped, so the cover is black whatever the colour holds.
    const uint32_t alpha = uint32_t(float(colour >> 24) * t);
    const uint32_t dark = alpha << 24;
    CoverRect(28, 1282.0f, 722.0f, 0.0f, dark);
    CopyScreenToTexture(55, 0.0f, 1, 0);
    CoverRect(57, 1282.0f, 722.0f, 0.0f, dark);
    int32_t capture = -1;
    GetCameraHandle(&capture, 1);
    DrawScreenSprite(&capture, 0, nullptr, 0, nullptr, -1.0f, 0xFFFFFFFFu, 0, 0, 0, 57, kScreenCorners, kCaptureUV,
                     nullptr, nullptr, nullptr, 0, nullptr, 0);
    return 1;
}

// ---- kind 3 ----------------------------------------------------------------------------------

int32_t GAMEDX_CFadeTaskBGCrossFade::Step()
{
    // Set again on every step, so the captures are drawn until the forward count below reaches its
    // end. The other direction leaves counting to the base class.
    cross = 1;
    if (direction != 0)
        return GAME_CFadeTask::Step();
    ++counter;
    if (counter >= duration) {
        counter = duration;
        // From here on Draw shows the picture alone. A further step lands here again, because the
        // counter is held at duration.
        cross = 0;
        finished = 1;
    }
    return 1;
}

int32_t GAMEDX_CFadeTaskBGCrossFade::Draw()
{
    // The picture is drawn in every state, so it is what remains as the captures above it fade.
    DrawScreenSprite(&texture, 0, nullptr, 0, nullptr, 1.0f, 0xFFFFFFFFu, 0, 0, QX_SPRITE_NO_DEPTH, 14,
                     kScreenCorners, kPictureUV, nullptr, nullptr, nullptr, 0, nullptr, 0);
    if (!cross)
        return 1;
    // The captures start opaque and thin out as the fade advances: a ratio of 0.25 gives 191.
    const uint32_t alpha = uint32_t(std::clamp((1.0f - Ratio()) * 255.0f, 0.0f, 255.0f));
    const uint32_t colour = alpha << 24 | 0xFFFFFFu;
    int32_t capture1 = -1, capture2 = -1;
    GetCameraHandle(&capture1, 1);
    GetCameraHandle(&capture2, 2);
    const int32_t shader = kShaderFadeEffectCrossFade;
    auto crossSprite = [&](uint32_t layer) {
        DrawScreenSprite(&capture1, 0, &capture2, 0, &shader, 1.0f, colour, 0, 0, QX_SPRITE_NO_DEPTH | QX_SPRITE_PALETTE,
                         layer, kScreenCorners, kCaptureUV, nullptr, nullptr, nullptr, 0, nullptr, 0);
    };
    // Both passes reuse captures 1 and 2. The first sprite, on layer 28, has to be drawn before
    // the copies on layers 53 and 55 replace what it reads, so the layer numbers must keep this
    // order.
    CopyScreenToTexture(14, 0.0f, 1, kInsertTail);
    CopyScreenToTexture(15, 0.0f, 2, kInsertTail);
    crossSprite(28);
    CopyScreenToTexture(53, 0.0f, 1, kInsertTail);
    CopyScreenToTexture(55, 0.0f, 2, kInsertTail);
    crossSprite(57);
    return 1;
}

// ---- kind 4 ----------------------------------------------------------------------------------

int32_t GAMEDX_CFadeTaskBreak::Setup(int32_t, int32_t)
{
    // Build supplies the geometry; the loop then sets the motion. Mode and parameter play no part
    // in this kind.
    shatter.Build(128);
    for (int32_t p = 0; p < shatter.pieceCount; ++p) {
        ShatterPiece& s = shatter.Piece(p);
        const float cx = s.centroid[0], cy = s.centroid[1];
        const int32_t first = s.firstIndex, count = s.vertexCount;
        // Clears motion left from an earlier run. The centroid and the index range describe the
        // built geometry, so they are saved before and put back after.
        s = ShatterPiece{};
        s.centroid[0] = cx;
        s.centroid[1] = cy;
        s.firstIndex = first;
        s.vertexCount = count;
        s.rotationSpeed[2] = float(GetRandRange(-100, 100, 1)) / 100.0f * 0.05f;
        // The remainder picks one of 32 even steps: 0 gives -0.1 and 31 about 0.094.
        s.acceleration[1] = float(GetRandomNum(0) % 32) * 0.2f / 32.0f - 0.1f;
        for (float& f : s.velocityFactor)
            f = 1.0f;
        // The delay grows with the distance from the bottom right corner, 45 for every 640 units:
        // a piece at (640, 768) gets 45, one at the top left corner 104.
        const float dx = cx - 1280.0f, dy = cy - 768.0f;
        s.delay = int32_t(std::sqrt(dx * dx + dy * dy) / 640.0f * 45.0f);
    }
    counter = 0;
    return 1;
}

int32_t GAMEDX_CFadeTaskBreak::Step()
{
    // The reverse direction has no animation: the fade ends at once and the pieces stay where they
    // are.
    if (direction != 0) {
        active = 0;
        finished = 1;
        counter = 0;
        return 1;
    }
    ++counter;
    if (counter >= duration) {
        counter = duration;
        finished = 1;
    }
    shatter.Move();
    return 1;
}

// ---- kind 5 ----------------------------------------------------------------------------------

int32_t GAMEDX_CFadeTaskBGChange::Reset()
{
    // The base state goes first, then the timers and the capture flag. Mode, parameter and level
    // are not touched here.
    GAME_CFadeTask::Reset();
    timerA = 0;
    timerB = 0;
    captured = 0;
    return 1;
}

int32_t GAMEDX_CFadeTaskBGChange::Setup(int32_t newMode, int32_t newParameter)
{
    if (newMode == 1) {
        shatter.Build(96);
        for (int32_t p = 0; p < shatter.pieceCount; ++p) {
            ShatterPiece& s = shatter.Piece(p);
            const float cx = s.centroid[0], cy = s.centroid[1];
            const int32_t first = s.firstIndex, count = s.vertexCount;
            // As in the breaking screen, everything but the built geometry is cleared.
            s = ShatterPiece{};
            s.centroid[0] = cx;
            s.centroid[1] = cy;
            s.firstIndex = first;
            s.vertexCount = count;
            const float dx = cx - 640.0f, dy = cy - 384.0f;
            const float len = std::sqrt(dx * dx + dy * dy);
            // A piece at the very centre has no direction to fly in.
            const float k = len > 0.0f ? 30.0f * (1280.0f - len) * 0.00078125f / len : 0.0f;
            // 0.00078125 is 1 / 1280, so the speed is 30 x (1 - len / 1280), directed away from
            // the centre. A piece at (960, 384) has len 320, speed 22.5 to the right, spin 0.2 and
            // delay 7.
            s.velocity[0] = dx * k;
            s.velocity[1] = dy * k;
            s.velocity[2] = -0.05f;
            s.rotationSpeed[2] = s.velocity[0] < 0.0f ? -0.2f : (s.velocity[0] > 0.0f ? 0.2f : 0.0f);
            s.acceleration[1] = 2.0f;
            s.velocityFactor[0] = 0.95f;
            s.velocityFactor[1] = 0.98f;
            s.velocityFactor[2] = 0.0f;
            s.delay = int32_t(len / 640.0f * 15.0f);
        }
        // One timer runs at a time, so each mode clears the other's. Clearing captured makes the
        // next Draw take a fresh copy of the screen before the effect goes on.
        timerB = 0;
        timerA = 60;
        captured = 0;
    } else if (newMode == 2) {
        timerB = 60;
        timerA = 0;
        captured = 0;
    }
    mode = newMode;
    parameter = newParameter;
    return 1;
}

int32_t GAMEDX_CFadeTaskBGChange::Step()
{
    ++counter;
    if (timerA > 0)
        --timerA;
    if (timerB > 0)
        --timerB;
    // The end waits for the duration, both timers and a full level, so the counter can run past
    // duration. The level tested is the one the previous step left. With a duration of 20 and
    // timer A at 60, the fade cannot end before step 60.
    if (counter >= duration && timerA < 1 && timerB < 1 && level >= 1.0f) {
        finished = 1;
        active = 0;
        counter = 0;
        return 1;
    }
    // Mode 0 dips and recovers: with a duration of 40 the level falls for counters 1 to 19, held
    // at 0 by the clamp below, and rises from 20 on. Modes 1 to 3 just bring it back to 1.
    if (mode == 0)
        level += counter >= duration / 2 ? 0.1f : -0.1f;
    else if (mode >= 1 && mode <= 3)
        level += 0.1f;
    // The pieces wait until Draw has captured the screen, so a Step that comes before the first
    // Draw uses up a timer frame without moving them.
    if (captured && timerA > 0)
        shatter.Move();
    level = std::clamp(level, 0.0f, 1.0f);
    return 1;
}

int32_t GAMEDX_CFadeTaskBGChange::Draw()
{
    if (mode == 3) {
        const int32_t third = duration / 3, twoThirds = 2 * duration / 3;
        const float d = duration > 0 ? float(duration) : 1.0f;
        float a;
        if (counter < third)
            a = float(counter) / d / 3.0f;
        else if (counter < twoThirds)
            a = 1.0f;
        else
            a = 1.0f - float(counter - twoThirds) / d / 3.0f;
        WhiteFlash(a);
    }
    if (timerA < 1 && timerB < 1)
        return 1;
    // The first draw with a timer running copies the screen to capture 1 and does nothing else.
    // That copy stays frozen for the rest of the effect.
    if (!captured) {
        CopyScreenToTexture(15, 0.0f, 1, kInsertTail);
        captured = 1;
        return 1;
    }
    // What follows belongs to timer B alone.
    if (timerA >= 1 || timerB <= 0)
        return 1;
    // Runs from 0 towards 1 as timer B falls from 60; the last drawn frame, at timer 1, has 59 /
    // 60.
    const float t = float(60 - timerB) / 60.0f;
    const int32_t astral0 = FindImage("fade_astral00.hip");
    const int32_t astral1 = FindImage("fade_astral01.hip");
    // Capture 2 is renewed every frame, unlike capture 1. It is requested ahead of the two sprites
    // on the same layer, so it holds the screen without them.
    CopyScreenToTexture(15, 0.0f, 2, kInsertTail);
    int32_t capture1 = -1, capture2 = -1;
    GetCameraHandle(&capture1, 1);
    GetCameraHandle(&capture2, 2);
    // The texture points place the distortion image; the capture is read at the screen position.
    SpriteDrawRecord picture;
    picture.texture = &capture1;
    picture.blend = 0;
    picture.flags = QX_SPRITE_TAIL | QX_SPRITE_NO_DEPTH;
    picture.layer = 15;
    std::copy(kScreenCorners, kScreenCorners + 8, picture.corners);
    std::copy(kPictureUV, kPictureUV + 8, picture.uv);
    // The frozen picture is distorted more and more: the strength grows with t up to nearly 128 on
    // both axes.
    SubmitDistortionSprite(picture, &astral0, 0, t * 128.0f, t * 128.0f, 0);
    // The second half uncovers the live screen from the middle. At timer 15, t is 0.75, grey g is
    // 127 and k is 1.5, so the quad spans x -320 to 1600 and y -192 to 960. It already fills 1280
    // x 768 at timer 20, where k is 1, and goes on brightening after that.
    if (t > 0.5f) {
        const uint32_t g = uint32_t((t - 0.5f) * 255.0f * 2.0f);
        const float k = (t - 0.5f) * 3.0f * 2.0f;
        const float l = 640.0f - 640.0f * k, r = 640.0f + 640.0f * k;
        const float top = 384.0f - 384.0f * k, bottom = 384.0f + 384.0f * k;
        SpriteDrawRecord s;
        s.texture = &capture2;
        s.colour = 0xFF000000u | g << 16 | g << 8 | g;
        s.blend = 0;
        s.flags = QX_SPRITE_TAIL | QX_SPRITE_NO_DEPTH;
        s.layer = 15;
        const float corners[8] = {l, top, r, top, l, bottom, r, bottom};
        for (int i = 0; i < 8; ++i) {
            s.corners[i] = corners[i];
            // The capture's own point under each corner, so that it stays in place as it grows.
            s.uv[i] = (i % 2 == 0) ? corners[i] / 1280.0f : -corners[i] / 720.0f;
        }
        // The second image masks the growing capture over the same quad.
        ImageLayerRecord mask;
        mask.texture = &astral1;
        std::copy(kPictureUV, kPictureUV + 8, mask.uv);
        SubmitSprite2D(s, mask);
    }
    return 1;
}

// ---- kinds 6, 7, 8 ---------------------------------------------------------------------------

int32_t GAMEDX_CFadeTaskFlash::Step()
{
    // Duration and direction are ignored. With a last frame of 179 the counter is 1 to 179 on the
    // running steps, and the 180th step clears it and ends the flash.
    ++counter;
    if (counter > m_last) {
        counter = 0;
        active = 0;
        finished = 1;
    }
    return 1;
}

int32_t GAMEDX_CFadeTaskFlash::Draw()
{
    // The flash rises over 5 frames, holds, and falls over 25. With start 130, counter 131 gives
    // 0.2, 135 to 155 give 1.0 and 179 gives 0.04. Outside 131 to 179 nothing is drawn, which
    // covers the cleared counter too.
    const int32_t s = m_start;
    if (counter < s + 1 || counter > s + 49)
        return 1;
    float a;
    if (counter < s + 5)
        a = float(counter - s) / 5.0f;
    else if (counter < s + 25)
        a = 1.0f;
    else
        a = 1.0f - float(counter - (s + 25)) / 25.0f;
    WhiteFlash(a);
    return 1;
}

// ---- kind 9 ----------------------------------------------------------------------------------

int32_t GAMEDX_CFadeTaskGizaGiza::Draw()
{
    // The quad opens to both sides of the left screen edge, so the screen sees its right half. At
    // ratio 0 it has no width; at 0.25 it reaches x = 1100, and it passes 1280 at about 0.29.
    const float s = Ratio() * 4400.0f;
    const float corners[8] = {-s, 0, s, 0, -s, 768, s, 768};
    // The picture turned a quarter: its rows run across the screen, its columns up it.
    const float uv[8] = {1, 0, 1, -1, 0, 0, 0, -1};
    DrawScreenSprite(&texture, 0, nullptr, 0, nullptr, 0.0f, 0xFFFFFFFFu, 0, 1, 0, 150, corners, uv, nullptr, nullptr,
                     nullptr, 0, nullptr, 0);
    return 1;
}

// ---- kind 11 ---------------------------------------------------------------------------------

namespace {

// One line's path in three points: p0 to p1 while direction is 0, p1 to p2 otherwise.
struct LineSource {
    int32_t image;   // Common_LoadLine_0N.hip
    float p0[2], p1[2], p2[2];
};

// Ten lines share six images. Half of them travel down to the right and half up to the left, all
// close to the diagonal that Draw turns the images to.
constexpr LineSource kLines[GAMEDX_CFadeTaskLoading::kPieceCount] = {
    {4, {-1280.0f, -2382.0f}, {877.0f, -224.0f}, {3036.0f, 1888.0f}},
    {1, {-3385.1f, -2183.6f}, {-1252.0f, -42.0f}, {908.0f, 2108.0f}},
    {3, {-1807.1f, -2768.6f}, {326.0f, -627.0f}, {2486.0f, 1523.0f}},
    {3, {2233.0f, 2250.0f}, {232.0f, 314.0f}, {-2109.0f, -2081.0f}},
    {4, {1159.0f, 2100.0f}, {-600.0f, 345.0f}, {-3183.0f, -2231.0f}},
    {0, {1655.0f, 2208.0f}, {-256.0f, 314.0f}, {-2687.0f, -2123.0f}},
    {1, {2436.0f, 1081.0f}, {677.0f, -674.0f}, {-1906.0f, -3250.0f}},
    {2, {-2273.1f, -1997.6f}, {-140.0f, 144.0f}, {2020.0f, 2294.0f}},
    {5, {1040.0f, 2477.0f}, {-717.9f, 720.3f}, {-3302.0f, -1854.0f}},
    {0, {-1607.1f, -2056.6f}, {526.0f, 85.0f}, {2686.0f, 2235.0f}},
};

} // namespace

GAMEDX_CFadeTaskLoading::GAMEDX_CFadeTaskLoading()
{
    // LinePiece has no default values of its own, so the pieces are zeroed until the first Draw
    // fills them.
    for (LinePiece& p : pieces)
        p = LinePiece{};
}

int32_t GAMEDX_CFadeTaskLoading::DrawCounter() const
{
    // Rounds down to a multiple of step: counter 7 with step 3 gives 6. At the end the counter is
    // used as it is, since 20 would otherwise become 18 and the lines would stop short. step is a
    // divisor and must not be 0.
    uint32_t c = uint32_t(counter);
    if (counter < duration)
        c = (c / step) * step;
    return int32_t(c);
}

int32_t GAMEDX_CFadeTaskLoading::Draw()
{
    // The images are looked up at the first draw and not in the constructor, and the handles are
    // kept while loaded is set, even those of images that were not found.
    if (!loaded) {
        int32_t images[6];
        for (int i = 0; i < 6; ++i) {
            char name[32] = "Common_LoadLine_00.hip";
            // Index 17 is the second digit of the number, giving 00 to 05.
            name[17] = char('0' + i);
            images[i] = FindImage(name);
        }
        for (int32_t i = 0; i < kPieceCount; ++i) {
            const LineSource& src = kLines[i];
            pieces[i].texture = images[src.image];
            for (int k = 0; k < 2; ++k) {
                pieces[i].p0[k] = src.p0[k];
                pieces[i].p1[k] = src.p1[k];
                pieces[i].p2[k] = src.p2[k];
            }
        }
        loaded = 1;
    }
    const float d = duration > 0 ? float(duration) : 1.0f;
    float t = duration > 0 ? float(DrawCounter()) / d : 1.0f;
    // Turning t round makes both directions meet: a full counter puts the lines at p1, as the end
    // of the way in or the start of the way out, provided the curve keeps its end values.
    // Reversing there causes no jump.
    if (direction != 0)
        t = 1.0f - t;
    const float e = SigmoidLerp(0.0f, 1.0f, t, gain);
    // The shift is half of the 341.3335 x 2666.668 destination, so the image turns by 45 degrees
    // about its own middle. It has to come before the rotation.
    const pm::Matrix lead = pm::Multiply(pm::Translation(-170.66675f, -1333.334f, 0.0f), pm::RotationZ(-0.7853982f));
    const pm::Matrix centre = pm::Translation(640.0003f, 360.0002f, 0.0f);
    const float destination[4] = {0.0f, 0.0f, 341.3335f, 2666.668f};
    // Along the length, the 80 texel rows from 984 take up the stretching, so the ends of the line
    // keep their shape.
    const float stretch[4] = {0.0f, 984.0f, 512.0f, 80.0f};
    for (const LinePiece& p : pieces) {
        const float* a = direction == 0 ? p.p0 : p.p1;
        const float* b = direction == 0 ? p.p1 : p.p2;
        // The path points are in 1920 x 1080 units and the screen in 1280 x 720, hence two thirds:
        // (877, -224) becomes about (584.7, -149.3), which the centre shift moves to (1224.7,
        // 210.7).
        const float x = (a[0] * (1.0f - e) + b[0] * e) * 0.666667f;
        const float y = (a[1] * (1.0f - e) + b[1] * e) * 0.666667f;
        const pm::Matrix m = pm::Multiply(pm::Multiply(lead, pm::Translation(x, y, 0.0f)), centre);
        DrawSprite2D(p.texture, destination, stretch, 0.0f, 150, 0xFFFFFFFFu, 1, 0, m.data(), 1.0f, 1.0f);
    }
    return 1;
}

// ---- factory ---------------------------------------------------------------------------------

GAME_CFadeTask* GAMEDX_CFadeTaskFactory::Create()
{
    // The colour reaches kinds 0 and 1 alone. The others start from their member defaults: the
    // darkening of kind 2 has alpha 0 and the pictures of kinds 3 and 9 are handle 0 until someone
    // sets them.
    switch (m_kind) {
    case FADE_KIND_BLACK:
    case FADE_KIND_WHITE: return new GAMEDX_CFadeTaskBasic(m_colour);
    case FADE_KIND_BG: return new GAMEDX_CFadeTaskBG;
    case FADE_KIND_CROSS_FADE: return new GAMEDX_CFadeTaskBGCrossFade;
    case FADE_KIND_BREAK: return new GAMEDX_CFadeTaskBreak;
    case FADE_KIND_BG_CHANGE: return new GAMEDX_CFadeTaskBGChange;
    case FADE_KIND_ULTIMATE_FINISH: return new GAMEDX_CFadeTaskUltimateFinish;
    case FADE_KIND_RESONANCE_FINISH: return new GAMEDX_CFadeTaskResonanceFinish;
    case FADE_KIND_ASTRAL_FINISH: return new GAMEDX_CFadeTaskAstralFinish;
    case FADE_KIND_GIZAGIZA: return new GAMEDX_CFadeTaskGizaGiza;
    case FADE_KIND_SPIRAL: return new GAMEDX_CFadeTaskSpiral;
    case FADE_KIND_LOADING: return new GAMEDX_CFadeTaskLoading;
    default: return nullptr;
    }
}
