// The built-in fixed font: a box per character. Narrow characters (below U+1100, and the
// half-width forms) advance half the size, every other character the whole size.
#include "platform/Font.h"

namespace plat::font {
namespace {

bool IsNarrow(char32_t cp) { return cp < 0x1100 || (cp >= 0xFF61 && cp <= 0xFFDC); }

class FixedFace final : public Face {
public:
    bool IsFixed() const override { return true; }
    bool HasGlyph(char32_t cp) const override { return cp >= 0x20 && cp != 0x7F; }

    bool Rasterize(char32_t cp, int32_t size, GlyphBitmap* out) override
    {
        if (!out || size <= 0)
            return false;
        *out = GlyphBitmap{};
        out->advance = Advance(cp, size);
        if (cp == 0x20 || cp == 0x3000 || cp == 0x09)
            return true;   // blank
        // A hollow box one pixel inside the cell, from the ascender to the baseline.
        out->width = out->advance > 2 ? out->advance - 2 : 1;
        out->height = size > 2 ? size - 2 : 1;
        out->left = 1;
        out->top = Ascender(size) - 1;
        out->coverage.assign(size_t(out->width) * out->height, 0);
        for (int32_t y = 0; y < out->height; ++y)
            for (int32_t x = 0; x < out->width; ++x)
                if (x == 0 || y == 0 || x == out->width - 1 || y == out->height - 1)
                    out->coverage[size_t(y) * out->width + x] = 0xFF;
        return true;
    }

    int32_t Advance(char32_t cp, int32_t size) override
    {
        if (size <= 0)
            return 0;
        return IsNarrow(cp) ? (size + 1) / 2 : size;
    }
    int32_t Ascender(int32_t size) override { return size > 0 ? size - size / 8 : 0; }
    int32_t LineHeight(int32_t size) override { return size > 0 ? size + size / 4 : 0; }
};

} // namespace

std::unique_ptr<Face> OpenFixedFace() { return std::make_unique<FixedFace>(); }

} // namespace plat::font
