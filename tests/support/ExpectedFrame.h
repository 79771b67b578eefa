#pragma once
// An expected screenshot built up in code from the numbers a test gives the code under
// test: rectangles of one colour, textures stretched over layout rectangles (1280 x 720
// units, 1.5 target pixels each), and the pixels where filtering or rasterisation may go
// either way, which the comparison takes from the actual frame instead of raising the
// tolerance for the whole image.
#include "support/ImageCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace test_support {

using Texel = std::function<uint32_t(int32_t x, int32_t y)>;

// Opaque blocks of `size` texels whose colours change down the rows and across the columns,
// so a picture read upside down, mirrored or from one edge row cannot pass for itself.
inline Texel BlockTexels(int32_t size)
{
    return [size](int32_t x, int32_t y) {
        const uint32_t bx = uint32_t(x / size), by = uint32_t(y / size);
        return 0xFF000000u | ((bx * 37u + by * 11u + 20u) & 0xFFu) << 16 | ((by * 53u + 7u) & 0xFFu) << 8 |
               ((bx * 29u + by * 71u) & 0xFFu);
    };
}

// Layout units to target pixels.
inline int32_t LayoutPixel(float units) { return int32_t(std::lround(units * 1.5f)); }

// src over dst with src's alpha times `alpha` as the blend factor a, rounded per channel,
// as the alpha blend writes the target: colour s a + d (1 - a), alpha a a + d (1 - a).
inline uint32_t BlendOver(uint32_t src, uint32_t dst, float alpha)
{
    const float a = float(src >> 24) / 255.0f * alpha;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float s = shift == 24 ? a * 255.0f : float((src >> shift) & 0xFF), d = float((dst >> shift) & 0xFF);
        out |= uint32_t(std::lround(std::clamp(s * a + d * (1.0f - a), 0.0f, 255.0f))) << shift;
    }
    return out;
}

struct ExpectedFrame {
    plat::gpu::Image image;
    std::vector<uint8_t> skip;

    ExpectedFrame(uint32_t width, uint32_t height, uint32_t background)
        : image(SolidImage(width, height, background)), skip(size_t(width) * height, 0)
    {
    }

    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t argb)
    {
        for (int32_t y = std::max(y0, 0); y < std::min(y1, int32_t(image.height)); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, int32_t(image.width)); ++x)
                image.SetPixel(uint32_t(x), uint32_t(y), argb);
    }
    void Skip(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        for (int32_t y = std::max(y0, 0); y < std::min(y1, int32_t(image.height)); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, int32_t(image.width)); ++x)
                skip[size_t(y) * image.width + size_t(x)] = 1;
    }
    // Skips the band of `margin` pixels either side of the rectangle's edges.
    void SkipEdges(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t margin)
    {
        Skip(x0 - margin, y0 - margin, x1 + margin, y0 + margin);
        Skip(x0 - margin, y1 - margin, x1 + margin, y1 + margin);
        Skip(x0 - margin, y0 - margin, x0 + margin, y1 + margin);
        Skip(x1 - margin, y0 - margin, x1 + margin, y1 + margin);
    }
    // The texels between columns s0..s1 and rows t0..t1 of a tw x th texture (texel edges,
    // either way round) stretched over the layout rectangle (x0, y0)-(x1, y1). A pixel gets
    // the colour its sample point lies in when the 2 x 2 texels around that point are of one
    // colour (then point and linear sampling agree); other pixels and the rim are skipped.
    // `shift` moves the rectangle right and down by that many layout units.
    // `wrap` repeats the texture (beyond its edges the rows and columns start again) instead
    // of clamping; the texel is blended over what is there with its alpha times `alpha`.
    void Texture(float x0, float y0, float x1, float y1, const Texel& texel, int32_t tw, int32_t th, float s0, float t0,
                 float s1, float t1, float shift = 0.0f, bool wrap = false, float alpha = 1.0f)
    {
        x0 += shift, y0 += shift, x1 += shift, y1 += shift;
        const auto at = [&](int32_t i, int32_t j) {
            if (wrap)
                return texel(((i % tw) + tw) % tw, ((j % th) + th) % th);
            return texel(std::clamp(i, 0, tw - 1), std::clamp(j, 0, th - 1));
        };
        const int32_t px0 = LayoutPixel(x0), py0 = LayoutPixel(y0), px1 = LayoutPixel(x1), py1 = LayoutPixel(y1);
        for (int32_t py = py0; py < py1; ++py)
            for (int32_t px = px0; px < px1; ++px) {
                if (px < 0 || py < 0 || px >= int32_t(image.width) || py >= int32_t(image.height))
                    continue;
                const float fx = ((float(px) + 0.5f) / 1.5f - x0) / (x1 - x0);
                const float fy = ((float(py) + 0.5f) / 1.5f - y0) / (y1 - y0);
                const float s = s0 + fx * (s1 - s0), t = t0 + fy * (t1 - t0);
                const int32_t i = int32_t(std::floor(s - 0.5f)), j = int32_t(std::floor(t - 0.5f));
                const uint32_t c = at(i, j);
                if (c == at(i + 1, j) && c == at(i, j + 1) && c == at(i + 1, j + 1))
                    image.SetPixel(uint32_t(px), uint32_t(py),
                                   alpha == 1.0f && (c >> 24) == 0xFF
                                       ? c
                                       : BlendOver(c, image.Pixel(uint32_t(px), uint32_t(py)), alpha));
                else
                    skip[size_t(py) * image.width + size_t(px)] = 1;
            }
        SkipEdges(px0, py0, px1, py1, 2);
    }
    // A nine-slice: column edges x, row edges y (layout units) and their texel edges u, v.
    void Grid(const float x[4], const float y[4], const float u[4], const float v[4], const Texel& texel, int32_t tw,
              int32_t th, float shift = 0.0f)
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (x[c + 1] > x[c] && y[r + 1] > y[r])
                    Texture(x[c], y[r], x[c + 1], y[r + 1], texel, tw, th, u[c], v[r], u[c + 1], v[r + 1], shift);
    }
    // The expected image with the skipped pixels taken from `actual`.
    plat::gpu::Image Against(const plat::gpu::Image& actual) const
    {
        plat::gpu::Image out = image;
        if (actual.width != image.width || actual.height != image.height)
            return out;
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x)
                if (skip[size_t(y) * image.width + x])
                    out.SetPixel(x, y, actual.Pixel(x, y));
        return out;
    }
};

} // namespace test_support
