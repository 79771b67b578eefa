#pragma once
// The 2D drawing calls the screens share: images of the texture table at a position and
// scale, parts of images, rectangles, mask rectangles and icon glyphs. Each call builds one
// renderer request and returns; nothing is kept between frames. A handle that is not in the
// texture table, or a final colour with alpha 0, draws nothing.
#include <cstdint>

// An optional transform of a draw: a row-vector 4x4 matrix, a depth offset, colour
// multipliers (A, R, G, B) and two words (the first asks for blend code 50 where a call
// says so, the second centres an icon glyph's quad).
struct TextTransform {
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float depthOffset = 0.0f;
    float multiplier[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t words[2] = {};
};

// High-resolution texture lists are drawn at this share of their pixel size.
constexpr double kHighResolutionScale = double(0.666667f);

int DrawImageScaled(int32_t texture, float x, float y, float depth, uint32_t colour, int32_t mode,
                    int32_t renderLayer, int32_t centre, float scaleX, float scaleY, const TextTransform* transform,
                    int32_t altBlend, int32_t frame, int32_t renderParam);
int DrawImageScaledFlags(int32_t texture, float x, float y, float depth, uint32_t colour, int32_t mode,
                         int32_t renderLayer, int32_t centre, uint32_t renderFlags, float scaleX, float scaleY,
                         const TextTransform* transform, int32_t altBlend, int32_t frame, int32_t renderParam);
int DrawImageRect(int32_t texture, int32_t frame, float x, float y, float depth, float uMin, float vMin, float uMax,
                  float vMax, uint32_t colour, int32_t mode, int32_t renderLayer, int32_t centre, float scaleX,
                  float scaleY, int32_t altBlend, int32_t renderParam);
int DrawRectangle(float x, float y, float w, float h, float depth, uint32_t colour, int32_t mode, int32_t filled,
                  int32_t reserved, int32_t renderLayer, const TextTransform* transform);
int DrawMaskRect(float x, float y, float w, float h);
int DrawMaskRectFullScreen();

class cons_Base;
// Draws icon `icon` of the set's "icon.hip" and returns its advance width; with draw 0 it
// only measures. An icon outside the sheet draws nothing.
int32_t DrawIconGlyph(const cons_Base* set, int32_t icon, float x, float y, float depth, int32_t renderLayer,
                      uint32_t colour, int32_t draw, const TextTransform* transform, int32_t mode,
                      int32_t renderParam, uint32_t extraFlags);
