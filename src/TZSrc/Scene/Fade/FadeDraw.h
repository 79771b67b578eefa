#pragma once
// The drawing services the fades call beyond the renderer's 2D API, written over it: the
// texture handle of a screen capture and the nine-piece image draw. The distortion sprite
// and the masked 2D sprite are the game's sprite submitters (TZSrc/Text/DrawParam2D.h).
#include <cstdint>

// Shader numbers of the two game effects the fades draw with.
constexpr int32_t kShaderFadeEffectCrossFade = 19;   // TZDX_CFadeEffectCrossFade
constexpr int32_t kShaderDistortionTexture = 20;     // TZDX_CDistortionTexture

// The texture-list handle of screen capture n (the target CopyScreenToTexture writes),
// usable as a texture of draw requests. 1 with *handle set; 0 (handle -1) when the
// renderer has no such capture.
int32_t GetCameraHandle(int32_t* handle, int32_t n);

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
