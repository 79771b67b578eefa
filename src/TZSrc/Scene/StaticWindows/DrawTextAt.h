#pragma once
// The text routine of the static group's window painters, also used by the lobby screens,
// the club-room lobby objects, the preset-phrase window, the gallery and the story engine.
#include <cstdint>

// A text at (x, y) with a shadow, scaled by (scaleX, scaleY) about (x, y): isLiteral 1
// shows `text` unchanged, 0 looks it up as a text id. align 0 left, 1 centred on x, 2
// right-aligned at x. Answers the laid-out width.
int32_t DrawTextAt(float x, float y, float depth, int32_t layer, const char* text, uint32_t colour, int32_t align,
                   int32_t altBlend, int32_t isLiteral, float scaleX, float scaleY, int32_t renderParam);
// DrawTextAt of a text id.
int32_t DrawTextIdAt(float x, float y, float depth, int32_t layer, const char* text, uint32_t colour, int32_t align,
                     int32_t altBlend, float scaleX, float scaleY, int32_t renderParam);
