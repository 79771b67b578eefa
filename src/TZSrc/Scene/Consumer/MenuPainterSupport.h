#pragma once
// What the older menus' two painters share (the classic painter and the list painter):
// image look-ups by name, animation ramps, the draw transform as a matrix and one call for
// a text request. For the painters (MenuPainter.cpp, MenuListLayout.cpp) and the menus that
// place their own images by these sizes (the command list, the story menus).
#include <cstdint>

#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "platform/Math.h"

namespace menu_paint {

// Blend modes of the renderer's requests: alpha blended, additive.
constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kBlendAdd = 2;

// Linear from `from` at frame 0 to `to` at frame `length`, held before and after.
float Ramp(int32_t frame, int32_t length, float from, float to);

// The texture of the named image in the set (null: the resident set); what the set answers
// for a name it does not hold (its placeholder) otherwise.
int32_t ImageOf(const cons_Base* set, const char* name);
// The height and width in pixels of a texture (0 for none).
float ImageHeight(int32_t texture);
float ImageWidth(int32_t texture);

// An item's colour after its colour style: 1 half brightness, 2 black, 3 to 5 one channel.
uint32_t ApplyColourStyle(uint32_t colour, int32_t style);

plat::math::Matrix MatrixOf(const TextTransform& t);
void SetMatrix(TextTransform& t, const plat::math::Matrix& m);

// A text request at (x, y), depth 0.5 on `layer`: a text id, or the text itself when
// `literal`. `clip` is the clip width (0: none).
void DrawMenuText(const char* text, bool literal, float x, float y, int32_t align, uint32_t colour, uint32_t style,
                  int32_t layer, const TextTransform* transform, int32_t clip = 0);

} // namespace menu_paint
