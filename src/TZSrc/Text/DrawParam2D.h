#pragma once
// The game layer's small drawing front ends over the render commands: the default-filled
// rectangle request, the sprite-batch request, and the sprite submitters that pick a game
// shader from the kind of composition asked for.
#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"

#include <cstdint>

// The rectangle request of DrawRect with its defaults: layer -1 (so a request whose layer
// was never set is refused), stencil and z 0, colours opaque white, blend mode 1, flags 0.
struct DrawParam2D : RC_Rect {
    DrawParam2D();
};

// Shader pointer null, depth 0, colour opaque white, everything else 0.
void InitSpriteBatchRequest(SpriteBatchRequest* request);

// What the caller fills for a submitter.
struct SpriteDrawRecord {
    const int32_t* texture = nullptr;
    uint32_t index = 0;
    const int32_t* texture2 = nullptr;   // null: no second image
    uint32_t index2 = 0;
    float depth = 0.0f;
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t addColour = 0;
    uint32_t blend = 1;
    uint32_t flags = 0;
    uint32_t layer = 0;
    float corners[8] = {};
    float uv[8] = {};
    float shaderVector[4] = {};
    // Optional, null for none: the corners' second texture coordinates (8 floats, the
    // shaders' second coordinate set), the extra position and the extra scale (4 floats
    // each, the request's default otherwise).
    const float* uv1 = nullptr;
    const float* exPosition = nullptr;
    const float* exScale = nullptr;
    const float* exAngle = nullptr;      // the extra angle (4 floats), the request's default otherwise
};

// One further image of a composition (an overlay, or a mask).
struct ImageLayerRecord {
    const int32_t* texture = nullptr;
    uint32_t index = 0;
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t blendKind = 0;   // 2 add, 5 multiply, 4 subtract, 15 overlay, else alpha
    float uv[8] = {};
};

// Shader numbers the submitters choose.
int32_t CompositeShaderFor(int32_t overlays, uint32_t kind1, uint32_t kind2, uint32_t recordFlags);
inline int32_t GradationMaskShader(bool bilinear, bool wrap) { return 52 + (bilinear ? 1 : 0) + (wrap ? 2 : 0); }
inline int32_t GradationFlashShader(bool bilinear) { return bilinear ? 57 : 56; }

// Base image plus up to three overlays (more are ignored); overlay k's texture points go
// to each corner's coordinate set k + 1.
int SubmitCompositeSprite(const SpriteDrawRecord& record, const ImageLayerRecord* overlays, int32_t overlayCount);
// Shader 46: the image, the second image (palette) and one more image; alpha 0-255.
int SubmitSpriteWithAlpha(const SpriteDrawRecord& record, const int32_t* texture3, uint32_t index3, int32_t alpha);
// Shader 44, or 45 for a multiply mask.
int SubmitSprite2D(const SpriteDrawRecord& record, const ImageLayerRecord& mask);
// Shader 20: a distortion image over the image; the float pair and the angle (tenths of a
// degree) go to the extra position as (a, b, cos / 1000, sin / 1000).
int SubmitDistortionSprite(const SpriteDrawRecord& record, const int32_t* distortion, uint32_t distortionIndex,
                           float a, float b, int32_t angle);
// Shader 64: the image rippled about a centre in its texture points; the record's extra
// position holds the centre, its extra angle (reach, frequency, phase).
int SubmitFluctuationSprite(const SpriteDrawRecord& record);
int SubmitGradationFlash(const SpriteDrawRecord& record, const int32_t* gradation, uint32_t gradationIndex,
                         bool bilinear);
int SubmitGradationMask(const SpriteDrawRecord& record, const int32_t* gradation, uint32_t gradationIndex,
                        bool bilinear, bool wrap);
