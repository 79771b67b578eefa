/*
 * Looks up a sprite's image, sizes it for the camera, works out its texture rectangle, and builds
 * and projects its four corners; DrawWorldBillboard chains these steps for a whole sprite, and
 * other draws can call them singly. The corners run left, right along the v = 0 edge and then
 * left, right along the opposite edge, and the UV and off-screen helpers rely on that order.
 * Projected corners are shares of the screen until ScaleSpriteCorners multiplies them up, which
 * must happen before the off-screen test. Two global flags, for sprite depth and for the capture
 * layer, keep their state between calls.
 */
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/MainGame/Sprite/BillboardExtent.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Plain integers read by the draws of one pass on the main thread.
int32_t g_spriteDepthOff = 0;
// Non-zero once the capture layer has been marked prepared; both the reset call and
// CreateCaptureTexture take it back to 0.
int32_t g_captureLayerPrepared = 0;

// The share of its pixel size a sprite covers at the reference camera's origin.
constexpr float kSpritePixelShare = 0.55f;

} // namespace

// On false, out may be untouched or already filled in, since the last check comes after the
// writes, so callers must not use it.
bool GetSpriteImage(int32_t handle, int32_t index, SpriteImage* out)
{
    if (handle == 0 || handle == -1)
        return false;
    const QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    const QX_CTexture* texture = list != nullptr ? list->GetTexture(index) : nullptr;
    if (texture == nullptr)
        return false;
    const int32_t w = texture->GetImageWidth(), h = texture->GetImageHeight();
    // An image of no width or height has no quad (and would divide by zero in the scales).
    if (w <= 0 || h <= 0)
        return false;
    out->list = handle;
    out->index = index;
    out->w = static_cast<uint32_t>(w);
    out->h = static_cast<uint32_t>(h);
    // A texture was found above, so list cannot be null here.
    out->tw = static_cast<float>(list->GetWidth());
    out->th = static_cast<float>(list->GetHeight());
    // A list without a texture of its own (one image per texture) measures by its image.
    if (out->tw <= 0.0f || out->th <= 0.0f) {
        out->tw = static_cast<float>(texture->GetWidth());
        out->th = static_cast<float>(texture->GetHeight());
    }
    return out->tw > 0.0f && out->th > 0.0f;
}

// The rectangle starts at (0, 0) and v runs downward as negative numbers: a 100 x 50 image in a
// 200 x 200 texture gives uR = 0.5 and vB = -0.25. ku and kv stretch the far edges, and values
// beyond 1 make the image repeat under a tiling shader.
void CalcSpriteUVRect(const SpriteImage& image, float uv[8], float ku, float kv)
{
    const float uR = static_cast<float>(image.w) / image.tw * ku;
    const float vB = -static_cast<float>(image.h) / image.th * kv;
    const float out[8] = {0.0f, 0.0f, uR, 0.0f, 0.0f, vB, uR, vB};
    std::copy(out, out + 8, uv);
}

// Mirrors the image left to right by exchanging texture columns. The corners stay in place, so the
// left and right sides that IsSpriteOffScreen assumes still hold.
void SwapSpriteUVColumns(float uv[8])
{
    std::swap(uv[0], uv[2]);
    std::swap(uv[1], uv[3]);
    std::swap(uv[4], uv[6]);
    std::swap(uv[5], uv[7]);
}

// Keeps v a thousandth inside the texture at both ends: 0 becomes -0.001 and -1 becomes -0.999.
// The first two corners are limited from above and the last two from below, so uv must be in the
// usual corner order; u is left alone.
void ClampSpriteUV(float uv[8])
{
    uv[1] = std::min(uv[1], -0.001f);
    uv[3] = std::min(uv[3], -0.001f);
    uv[5] = std::max(uv[5], -0.999f);
    uv[7] = std::max(uv[7], -0.999f);
}

float SpriteRadians(float degrees) { return degrees * (2.0f * std::numbers::pi_v<float>) / 360.0f; }

namespace {

void CopyAnchor(const float in[4], SpriteAnchor* anchor)
{
    anchor->x = in[0];
    anchor->y = in[1];
    anchor->depth = in[2];
    anchor->w = in[3];
}

} // namespace

// The pixel size is reduced before it is turned into world units: a 200 pixel wide image at
// sizeFactor 1 counts as 110. The anchor is written only on success.
bool CalcSpriteWorldHalfSize(float w, float h, const float position[3], const game_MainCameraManager* camera,
                             float sizeFactor, float half[2], SpriteAnchor* anchor)
{
    const float k = kSpritePixelShare * sizeFactor;
    float anchorOut[4] = {};
    if (!CalcBillboardHalfExtent(w * k, h * k, position, camera, half, anchorOut))
        return false;
    CopyAnchor(anchorOut, anchor);
    return true;
}

bool CalcSpriteWorldHalfSizeForCamera(float w, float h, const float position[3], const game_AvatarCamera* camera,
                                      float sizeFactor, float half[2], SpriteAnchor* anchor)
{
    // The camera is dereferenced here for its unprojection, so null has to be caught first.
    if (camera == nullptr)
        return false;
    const float k = kSpritePixelShare * sizeFactor;
    float anchorOut[4] = {};
    if (!CalcBillboardHalfExtentWith(w * k, h * k, position, camera->GetUnprojection(), half, anchorOut))
        return false;
    CopyAnchor(anchorOut, anchor);
    return true;
}

// Works in place, and a second call would tilt the point again. With a tilt of 30 degrees, y = 1
// and z = 0 become z = 0.5 and then y = 0.866 - 0.5 * 0.5 = 0.616, where a plain rotation would
// leave y at 0.866.
void TiltSpritePosition(float position[3])
{
    const float theta = SpriteRadians(GetSpriteTiltDegrees());
    const float s = std::sin(theta), c = std::cos(theta);
    const float y = position[1];
    // The y formula reads the already tilted z: every world draw of the side view lines up
    // only when all of them use this same order.
    position[2] = s * y + c * position[2];
    position[1] = c * y - s * position[2];
}

void ApplySideViewTilt(float position[3])
{
    if (game_MainGameCommon::GetInstance()->IsRunSideView())
        TiltSpritePosition(position);
}

// Rolls the quad about its centre and only then shifts it by hh when standing. With hw = 1, hh = 2
// and no roll, the y values are -4, -4, 0, 0, so the v = vB edge lies on the anchor point; with a
// roll the centre keeps its place and the corners turn around it.
void BuildSpriteCorners(float hw, float hh, float rollDegrees, bool standing, float corners[4][3])
{
    const float base[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    const float r = SpriteRadians(rollDegrees);
    const float c = std::cos(r), s = std::sin(r);
    for (int32_t i = 0; i < 4; ++i) {
        corners[i][0] = c * base[i][0] - s * base[i][1];
        corners[i][1] = s * base[i][0] + c * base[i][1] - (standing ? hh : 0.0f);
        corners[i][2] = 0.0f;
    }
}

// Adds the position after TransformToView, so the camera's transform acts on the corner offsets
// alone and not on the sprite's place in the world. One corner that cannot be projected fails the
// whole quad, with screen partly written.
bool ProjectSpriteCorners(const game_MainCameraManager* camera, const float offsets[4][3], const float position[3],
                          float screen[4][3])
{
    if (camera == nullptr)
        return false;
    for (int32_t i = 0; i < 4; ++i) {
        float world[3];
        camera->TransformToView(offsets[i], world);
        world[0] += position[0], world[1] += position[1], world[2] += position[2];
        if (!camera->WorldToScreen(world, screen[i]))
            return false;
    }
    return true;
}

// The third component, the depth, is not scaled. Calling this twice on the same corners would
// scale them twice.
void ScaleSpriteCorners(float corners[4][3])
{
    for (int32_t i = 0; i < 4; ++i) {
        corners[i][0] *= kSpriteScreenWidth;
        corners[i][1] *= kSpriteScreenHeight;
    }
}

// Needs scaled corners. Corners 0 and 2 are the left side and 1 and 3 the right side, and both
// corners of a side must be past the edge; a quad that just touches the edge is kept.
bool IsSpriteOffScreen(const float corners[4][3])
{
    // No vertical test: a quad wholly below the screen is still submitted.
    return (corners[0][0] > kSpriteScreenWidth && corners[2][0] > kSpriteScreenWidth) ||
           (corners[1][0] < 0.0f && corners[3][0] < 0.0f);
}

// Returns 1 only when the quad was pushed; a missing image, a failed projection or a quad off the
// side gives 0.
int32_t DrawWorldBillboard(const WorldBillboard& b)
{
    if (b.image == nullptr || b.position == nullptr)
        return 0;
    SpriteImage image;
    if (!GetSpriteImage(*b.image, b.imageIndex, &image))
        return 0;
    int32_t shader = kSpriteShaderPlain;
    float ku = 1.0f, kv = 1.0f;
    if (b.scale != nullptr) {
        const float sx = b.scale[0], sy = b.scale[1];
        // Unequal scales (a value that is not a number included) repeat the image.
        if (!(sx == sy))
            shader = kSpriteShaderTiled;
        image.w = static_cast<uint32_t>(std::trunc(static_cast<float>(image.w) * sx));
        image.h = static_cast<uint32_t>(std::trunc(static_cast<float>(image.h) * sy));
        // Only the ratio of the scales counts: 3 by 1.5 gives ku = 2 and kv = 1, and the axis with
        // the smaller scale keeps 1.
        if (sy > sx)
            kv = sy / sx;
        else if (sx > sy)
            ku = sx / sy;
    }
    // Tilts a copy, so the caller's position is unchanged and can be drawn again next frame.
    float position[3] = {b.position[0], b.position[1], b.position[2]};
    ApplySideViewTilt(position);
    float half[2];
    SpriteAnchor anchor;
    if (!CalcSpriteWorldHalfSize(static_cast<float>(image.w), static_cast<float>(image.h), position, b.camera,
                                 b.sizeFactor, half, &anchor))
        return 0;
    const float depth = anchor.depth + b.depthBias;
    float uv[8];
    CalcSpriteUVRect(image, uv, ku, kv);
    if (b.flip)
        SwapSpriteUVColumns(uv);
    ClampSpriteUV(uv);
    float offsets[4][3], corners[4][3];
    BuildSpriteCorners(half[0], half[1], b.rotation != nullptr ? b.rotation[2] : 0.0f, true, offsets);
    if (!ProjectSpriteCorners(b.camera, offsets, position, corners))
        return 0;
    // Replaces the projected depth of each corner with the anchor's biased depth, so the whole
    // quad lies at one depth.
    for (auto& c : corners)
        c[2] = depth;
    ScaleSpriteCorners(corners);
    if (IsSpriteOffScreen(corners))
        return 0;
    const uint32_t paletteIndex = b.paletteIndex != nullptr ? static_cast<uint32_t>(*b.paletteIndex) : 0u;
    // World billboards are never hidden by depth.
    const uint32_t flags = b.palette != nullptr ? kSpriteFlagPalette : 0u;
    DrawSprite3D(&image.list, static_cast<uint32_t>(image.index), b.palette, paletteIndex, &shader, depth, b.colour,
                 b.colour2, 1, flags,
                 static_cast<uint32_t>(b.layer), &corners[0][0], uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
    return 1;
}

// A plain on/off flag, not a count: one clear undoes any number of sets, and a set lasts until
// that clear.
void SetSpriteDepthOff() { g_spriteDepthOff = 1; }
void ClearSpriteDepthOff() { g_spriteDepthOff = 0; }
bool IsSpriteDepthOff() { return g_spriteDepthOff != 0; }
void ResetCaptureLayerPrepared() { g_captureLayerPrepared = 0; }
bool IsCaptureLayerPrepared() { return g_captureLayerPrepared != 0; }
void SetCaptureLayerPrepared() { g_captureLayerPrepared = 1; }

// Returns 0 when the renderer has no such slot, 1 when the existing texture is kept, and otherwise
// the result of the creation. A positive handle in the slot is not enough to keep it: the list
// must still be found in the manager.
int32_t CreateCaptureTexture()
{
    // Cleared before any early return, so the layer counts as unprepared even when the old texture
    // is reused or the slot is missing.
    g_captureLayerPrepared = 0;
    QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
    const int32_t* slot = renderer->GetPostEffectSlot(kCaptureTextureSlot);
    if (slot == nullptr)
        return 0;
    // Every match set-up asks again: a texture made by an earlier match is kept rather than
    // another list added to the table each match.
    if (*slot > 0 && TextureListManager::GetInstance()->GetTextureList(*slot) != nullptr)
        return 1;
    return renderer->CreatePostEffectTexture(kCaptureTextureSlot, kCaptureTextureSize, kCaptureTextureSize, 32, 1);
}
