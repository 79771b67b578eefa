#pragma once
// The drawing services the fades call beyond the renderer's 2D API, written over it:
// the texture handle of a screen capture, the distortion sprite (game shader 20), the
// plain 2D sprite with a second texture, and the nine-piece image draw.
#include <cstdint>

// Shader numbers of the two game effects the fades draw with.
constexpr int32_t kShaderFadeEffectCrossFade = 19;   // TZDX_CFadeEffectCrossFade
constexpr int32_t kShaderDistortionTexture = 20;     // TZDX_CDistortionTexture

// The texture-list handle of screen capture n (the target CopyScreenToTexture writes),
// usable as a texture of draw requests. 1 with *handle set; 0 (handle -1) when the
// renderer has no such capture.
int32_t GetCameraHandle(int32_t* handle, int32_t n);

// A screen quad of the base texture offset per pixel by the distortion image scaled by
// the strength pair and turned by the angle (radians), drawn with shader 20. Corners and
// texture points in the order top-left, top-right, bottom-left, bottom-right.
int32_t DrawDistortionSprite(int32_t distortionTexture, uint32_t distortionIndex, int32_t baseTexture,
                             uint32_t baseIndex, uint32_t colour, uint32_t flags, uint32_t layer,
                             const float corners[8], const float uv[8], float strengthX, float strengthY,
                             float angle);

// One 2D sprite: a texture with an optional second one (handle -1: none), colour, flags,
// layer, four corners and texture coordinates (same order as above).
struct Sprite2DRecord {
    int32_t texture = -1;
    uint32_t index = 0;
    int32_t texture2 = -1;
    uint32_t index2 = 0;
    float depth = 0.0f;
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t blend = 0;
    uint32_t flags = 0;
    uint32_t layer = 0;
    float corners[8] = {};
    float uv[8] = {};
};
int32_t SubmitSprite2D(const Sprite2DRecord& sprite);

// Draws the image as nine pieces over the destination rectangle (x, y, width, height):
// the parts of the image left of, right of, above and below the stretch region (x, y,
// width, height in texels) keep their texel size times the scale at the edges and
// corners, the stretch region fills the rest. With the centre flag the rectangle is
// centred on (x, y). A list marked high-resolution has the destination size multiplied by
// 1.4999993. The optional matrix (row vectors) transforms every corner. Nothing is drawn
// for a handle that names no list or an empty one; 1 when something was pushed.
int32_t DrawSprite2D(int32_t texture, const float destination[4], const float stretch[4], float depth,
                     uint32_t layer, uint32_t colour, uint32_t blend, int32_t centre, const float* matrix,
                     float scaleX, float scaleY);
