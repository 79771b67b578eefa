#pragma once
// What the HUD's screenshot tests share: a solid colour per image name, so that each piece
// of a picture is known by its colour, and the painting of expected rectangles.
#include <cstdint>
#include <string>

#include "support/ScreenshotSuite.h"

namespace hud_pictures {

// A solid colour for each image name (opaque, away from black and white).
inline uint32_t ColourOf(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (const char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return 0xFF000000u | (0x40u + (h & 0x7Fu)) << 16 | (0x40u + ((h >> 8) & 0x7Fu)) << 8 | (0x40u + ((h >> 16) & 0x7Fu));
}

// Paints the rectangle (screen units of 1280 x 720, inset by 3 units) into `e`.
inline void Expect(plat::gpu::Image& e, float x0, float y0, float x1, float y1, uint32_t argb)
{
    const int32_t w = int32_t(test_support::ScreenshotSuite::kWidth), h = int32_t(test_support::ScreenshotSuite::kHeight);
    for (int32_t y = int32_t((y0 + 3.0f) * 1.5f); y < int32_t((y1 - 3.0f) * 1.5f); ++y)
        for (int32_t x = int32_t((x0 + 3.0f) * 1.5f); x < int32_t((x1 - 3.0f) * 1.5f); ++x)
            if (x >= 0 && y >= 0 && x < w && y < h)
                e.SetPixel(uint32_t(x), uint32_t(y), argb);
}

} // namespace hud_pictures
