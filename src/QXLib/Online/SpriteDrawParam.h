#pragma once
// The parameters of a sprite draw: a 4 x 4 transform, an RGBA colour and two words.
#include <cstdint>

struct SpriteDrawParam {
    float matrix[4][4];
    float color[4]; // R, G, B, A
    int32_t words[2];

    // Identity transform, colour (1, 1, 1, 1), words 0.
    void Init();
};
