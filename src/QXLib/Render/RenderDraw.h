#pragma once
// The 2D (and simple 3D) drawing API: free functions that append one render command to the
// RenderCommandBuffer. Each returns 1 when the command was pushed and 0 when it was refused
// or the buffer is full (callers may ignore the answer). Several functions assemble their
// record in a shared scratch record: they are not re-entrant and belong to the main thread.
//
// Argument conventions: a texture is a pointer to a texture-list handle plus an image index
// (an optional second texture given as null stores handle 0 and index 0); a shader is a
// pointer to a shader number (null: -1, the command's default); layers are below 295;
// insert flags 0x1000000 front, 0x2000000 tail, 0 sorted by depth; colours are ARGB.
#include "QXLib/Render/RenderCommand.h"

#include <cstdint>

// Matrices: 4 x 4 floats, row-vector convention, row-major.
void MatrixIdentity(float m[16]);
// The identity with -1 on the diagonal entry of that axis.
void MatrixMirrorX(float m[16]);
void MatrixMirrorY(float m[16]);
void MatrixMirrorZ(float m[16]);

// 4096.
int DrawLine(const float start[3], const float end[3], uint32_t colour, uint32_t blend, uint32_t layer);

// 4099. Refused with more than 10 material overrides or when the record (196 + 84 per part
// entry) would exceed 0x20000 bytes. Omitted extra records become (0, 0, 0, 0) for the
// extra position, (1, 1, 1, 1) for the extra scale and (0, 0, 0, 0) for the extra angle.
struct DrawModelRequest {
    const int32_t* model = nullptr;      // record word 0
    const int32_t* instance = nullptr;   // record word 4
    float position[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    float rotation[3] = {0, 0, 0};       // radians
    const int32_t* shader = nullptr;     // null: -1
    uint32_t frame = 0;                  // record offset 56
    uint32_t blend = 0;                  // 60
    uint32_t drawFlags = 0;              // 68
    uint32_t word116 = 0;                // 116
    uint32_t layer = 0;                  // 12
    uint32_t layer2 = 0;                 // 8
    const float* exPosition = nullptr;
    const float* exScale = nullptr;
    const float* exAngle = nullptr;
    uint32_t overrideCount = 0;          // at most 10
    const uint32_t* overrides = nullptr;
    uint32_t partCount = 0;
    const RC_ModelPart* parts = nullptr;
    uint32_t word64 = 0;                 // 64
    uint32_t stencil = 0;                // 172
    uint32_t secondMaterial = 0;         // 192
    // Four stage textures replacing the model's own (-1 keeps it); null: none replaced.
    const int32_t* textureOverrides = nullptr;   // 176
};
int DrawModel(const DrawModelRequest& request);

// 4100. Refused when 168 + 16 per binding exceeds 0x1FFFF.
struct DrawNodeModelRequest {
    const int32_t* vertexAlloc = nullptr;
    const int32_t* indexAlloc = nullptr;
    const int32_t* shader = nullptr;
    float depth = 0.0f;
    uint32_t blend = 0;
    uint32_t drawFlags = 0;
    uint32_t space = 0;                  // 2: screen space
    uint32_t bindingCount = 0;
    const int32_t* bindingTextures = nullptr;
    const uint16_t* bindingIndices = nullptr;
    const uint16_t* bindingTypes = nullptr;
    uint32_t layer = 0;
    uint32_t primitive = 1;
    const float* exPosition = nullptr;   // default (0, 0, 0, 0)
    const float* exAngle = nullptr;      // default (0, 0, 0, 0)
    const float* exScale = nullptr;      // default (1, 1, 1, 1)
    const float* world = nullptr;        // default identity
    uint32_t extraColour = 0xFFFFFFFFu;
    uint32_t addColour = 0;
    const uint32_t* bindingColours = nullptr;   // default -1 each
};
int DrawNodeModel(const DrawNodeModelRequest& request);
int DrawNodeModel(const int32_t* vertexAlloc, const int32_t* indexAlloc, const int32_t* shader, float depth,
                  uint32_t blend, uint32_t drawFlags, uint32_t space, uint32_t bindingCount,
                  const int32_t* bindingTextures, const uint16_t* bindingIndices, const uint16_t* bindingTypes,
                  uint32_t layer, uint32_t primitive, const float* exPosition = nullptr,
                  const float* exAngle = nullptr, const float* exScale = nullptr, const float* world = nullptr,
                  uint32_t extraColour = 0xFFFFFFFFu, uint32_t addColour = 0,
                  const uint32_t* bindingColours = nullptr);

// 4103.
int DrawLine2D(const float start[2], const float end[2], float z, uint32_t colour, uint32_t blend, uint32_t layer,
               uint32_t insertFlags);

// 4104 from a filled-in rectangle record; refused when its layer word is -1.
int DrawRect(const RC_Rect& request);
// 4104: stencil 0, no explicit corners, corner colours -1; flags 1 when filled, plus 0x10C
// (no depth test, no depth write, depth always) for an overlay.
int DrawRectAt(float x, float y, float width, float height, float z, uint32_t colour, uint32_t blend,
               uint32_t layer, int filled, int overlay);

// 4105. The scale pair is multiplied by 0.666667 for high-resolution texture lists.
int DrawImageRectSprite(const int32_t* texture, uint32_t index, const int32_t* texture2, uint32_t index2,
                        const int32_t* shader, float x, float y, const float uv0[2], const float uv1[2],
                        const float scale[2], const float anchor[2], float depth, float value, uint32_t colour,
                        uint32_t addColour, uint32_t blend, uint32_t flags, uint32_t layer);

// 4108 / 4109. Refused without entries or when 88 + 24 per entry exceeds 0x20000. The
// scales are multiplied by 0.666667 for high-resolution texture lists.
struct SpriteListRequest {
    const int32_t* texture = nullptr;
    uint32_t index = 0;
    const int32_t* texture2 = nullptr;
    uint32_t index2 = 0;
    const int32_t* shader = nullptr;
    float depth = 0.0f;
    uint32_t word = 0;
    uint32_t addColour = 0;
    uint32_t blend = 0;
    uint32_t flags = 0;
    uint32_t vertexCount = 0;            // four per sprite; the top two bits are ignored
    const RC_SpriteListVertex* vertices = nullptr;
    uint32_t layer = 0;
    uint32_t stencil = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};
int DrawSpriteList(const SpriteListRequest& request);
int DrawSpriteList3D(const SpriteListRequest& request);

// 4110. Omitted extra records default to (0,0,0,0), (0,0,0,0) and (1,1,1,1); without the
// per-corner-colour flag every corner takes colour 0.
int DrawScreenSprite(const int32_t* texture, uint32_t index, const int32_t* texture2, uint32_t index2,
                     const int32_t* shader, float depth, uint32_t colour0, uint32_t addColour, uint32_t blend,
                     uint32_t flags, uint32_t layer, const float corners[8], const float uv[8],
                     const float* exPosition, const float* exAngle, const float* exScale, int perCornerColours,
                     const uint32_t* colours123, uint32_t stencil);
// 4111: the same with three floats per corner.
int DrawSprite3D(const int32_t* texture, uint32_t index, const int32_t* texture2, uint32_t index2,
                 const int32_t* shader, float depth, uint32_t colour0, uint32_t addColour, uint32_t blend,
                 uint32_t flags, uint32_t layer, const float corners[12], const float uv[8], const float* exPosition,
                 const float* exAngle, const float* exScale, int perCornerColours, const uint32_t* colours123,
                 uint32_t stencil);

// 4113. Refused when 324 + 32 per binding exceeds 0x1FFFF.
struct SpriteBatchRequest {
    const int32_t* shader = nullptr;
    float depth = 0.0f;
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t addColour = 0;
    uint32_t blend = 0;
    uint32_t flags = 0;
    uint32_t layer = 0;
    float corners[8] = {};
    float uv[8] = {};
    float exPosition[4] = {};
    float exAngle[4] = {};
    float exScale[4] = {1, 1, 1, 1};
    float further[24] = {};
    uint32_t bindingCount = 0;
    const int32_t* bindingTextures = nullptr;
    const uint32_t* bindingIndices = nullptr;
    const uint32_t* bindingTypes = nullptr;
    const uint32_t* bindingColours = nullptr;
    const float* bindingUV0 = nullptr;   // (u, v) offset pairs
    const float* bindingUV1 = nullptr;   // (u, v) scale pairs
    const float* world = nullptr;        // null: identity
    uint32_t stencil = 0;
    float shaderVector[4] = {};
};
int DrawSpriteBatch(const SpriteBatchRequest& request);

// Layer commands.
int CopyScreenToTexture(uint32_t layer, float depth, uint32_t slot, uint32_t insertFlags);   // 4115
int ClearScreen(uint32_t layer, float depth, uint32_t colour, uint32_t insertFlags);          // 4118
int ClearDepth(uint32_t layer, float depth, uint32_t insertFlags);                            // 4119
int SetRenderTargetTexture(uint32_t layer, float depth, uint32_t slot, uint32_t insertFlags); // 4121
int ResetRenderTarget(uint32_t layer, float depth, uint32_t insertFlags);                     // 4122
// An occlusion count of a query slot (below QX_QUERY_SLOTS) around the draws between them,
// and a block that takes effect only when the slot's last count was above zero (or zero).
// A block around screen sprites of one blend mode at one depth sorts as they do: that depth,
// QX_INSERT_BY_DEPTH and their blend as `sortBlend`; nodes of the layer pushed before or
// after then never land inside it.
int BeginOcclusionQuery(uint32_t layer, float depth, uint32_t slot, uint32_t insertFlags);   // 4123
int EndOcclusionQuery(uint32_t layer, float depth, uint32_t insertFlags);                    // 4124
int BeginDrawsIf(uint32_t layer, float depth, uint32_t slot, bool anySamples, uint32_t insertFlags,
                 uint32_t sortBlend = 0);                                                    // 4125, 4126
int EndDrawsIf(uint32_t layer, float depth, uint32_t insertFlags, uint32_t sortBlend = 0);   // 4127
// 4121 at the front of the layer and 4122 at its tail, so the whole layer is drawn into the
// post-effect texture; both pushes are tried, 1 only when both succeeded.
int RenderLayerToTexture(uint32_t layer, float depth, uint32_t slot);
