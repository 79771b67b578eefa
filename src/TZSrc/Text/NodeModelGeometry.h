#pragma once
// Geometry builders of the game layer: each takes element ranges from the renderer's
// per-frame vertex and index buffers, fills them and pushes one node-model command; and the
// drawing of text effects, whose characters are quads placed by their keyframe tracks.
// Each answers 1 when the command was pushed, 0 when an allocation or the push failed (or
// there was nothing to draw with).
#include <cstdint>

// What a builder hands to DrawNodeModel besides the geometry.
struct NodeModelDrawParams {
    const int32_t* shader = nullptr;   // null: -1 (the command's default)
    float depth = 0.0f;
    uint32_t blend = 1;
    uint32_t drawFlags = 0;
    uint32_t space = 2;                // 2: screen coordinates
    const int32_t* texture = nullptr;  // binding 0 (type 1); null: no binding
    uint16_t index = 0;
    uint32_t layer = 0;
    const float* world = nullptr;      // null: identity
    uint32_t addColour = 0;
};

// One quad of four corners (x, y, z each; top-left, top-right, bottom-left, bottom-right)
// with their texture coordinates and one colour: 4 vertices of the dynamic basic-3D buffer
// and the indices 0, 1, 2, 3 drawn as a strip.
int DrawQuadModel(const float corners[12], const float uv[8], uint32_t colour, const NodeModelDrawParams& params);

// One segment of a curved strip: `columns` columns, each a top and a bottom point (x, y) in
// the segment's own plane. A point is moved by the offset, turned by yaw, pitch and roll
// (radians) and moved by the translation; its texture coordinates are its own x / 1280 and
// y / 720.
struct StripSegment {
    float translation[3] = {0, 0, 0};
    float rotation[3] = {0, 0, 0};   // yaw, pitch, roll
    float offset[3] = {0, 0, 0};
    int32_t columns = 0;
    const float* points = nullptr;   // columns x {top x, top y, bottom x, bottom y}
};
// Vertices from the sprite buffer, one strip of indices zig-zagging across every segment
// with two repeated indices between segments; drawn with the draw flags 0x62000000 added.
int DrawStripModel(const StripSegment* segments, int32_t count, uint32_t colour, const NodeModelDrawParams& params);

// A ribbon of n + 1 vertex pairs between two edge lines: pair i lies at i / n along edge A
// (from a[0] to a[1]) and along edge B, with texture coordinates interpolated the same way;
// 2n + 2 sprite vertices and the indices 0 ... 2n + 1 drawn as a strip. n of 0 or less
// draws nothing.
int DrawRibbon(int32_t n, const float a[2][3], const float b[2][3], const float uvA[2][2], const float uvB[2][2],
               uint32_t colour, const NodeModelDrawParams& params);

// Draws the text effect in slot `id` as evaluated by its last Update: one node-model
// command per list and category with visible objects, cut from the texture of the effect's
// font, at (x, y, z) moved by the effect's alignment, with the given draw flags.
int DrawTextEffect(int32_t id, float x, float y, float z, uint32_t layer, float depth, uint32_t blend,
                   uint32_t drawFlags = 0);
