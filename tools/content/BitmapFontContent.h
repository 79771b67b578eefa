#pragma once
// The bitmap font's images, drawn from a glyph source of our own (content/test/src/fonts/
// bitmap_font.txt): every glyph is a small pixel picture centred in its 50-texel cell of the
// 10-cells-a-row sheet, each pixel 4 texels. The plain sheet holds the glyphs white on a
// transparent ground; the glow sheet holds a soft halo reaching 3 texels around them.
#include <cstdint>
#include <string>
#include <vector>

namespace content_tools {

struct BitmapGlyph {
    char character = 0;
    int32_t cell = -1;
    int32_t width = 0;           // pixels
    int32_t height = 0;          // rows, at most 9
    std::vector<uint8_t> ink;    // width x height, row by row, 1 = ink
};

// Reads the source: every one of the 93 characters with a cell exactly once. False with
// "line N: ..." for a malformed line, a character without a cell, a repeated or missing
// character.
bool ParseBitmapFont(const std::string& source, std::vector<BitmapGlyph>& glyphs, std::string* error);
// The source file read and parsed; false with the reason, the file named, when it cannot be
// read or does not parse.
bool ReadBitmapFont(const std::string& path, std::vector<BitmapGlyph>& glyphs, std::string* error);

// Texels per pixel of a glyph, in the 512-texel sheet's units.
constexpr int32_t kBitmapPixel = 4;
// The top of a glyph's first row inside its cell.
constexpr int32_t kBitmapGlyphTop = 6;

// How much of the square (x, y)..(x + size, y + size) of the 512-unit sheet is ink, 0..1.
float BitmapInkCoverage(const std::vector<BitmapGlyph>& glyphs, float x, float y, float size);
// The glow at (x, y) of the 512-unit sheet: 1 on ink, fading to 0 at 3.5 units from it.
float BitmapGlow(const std::vector<BitmapGlyph>& glyphs, float x, float y);

// A sheet of `size` texels (512 units drawn at size / 512 texels each): ARGB, row by row.
std::vector<uint32_t> BitmapFontSheet(const std::vector<BitmapGlyph>& glyphs, uint32_t size, bool glow);

// A line of text in the bitmap font stamped onto a picture: read left to right from its
// top-left corner, each glyph pixel a square of `pixel` texels, one pixel between glyphs; a
// character without a glyph (the space) leaves four pixels free. The test pictures carry
// such labels, so that a picture drawn turned or mirrored shows it.
class BitmapTextStamp {
public:
    BitmapTextStamp(const std::vector<BitmapGlyph>& glyphs, const std::string& text, int32_t x, int32_t y,
                    int32_t pixel);
    // Whether the texel is ink of the text.
    bool Ink(int32_t x, int32_t y) const;
    int32_t Width() const { return width_ * pixel_; }
    int32_t Height() const { return kRows * pixel_; }

private:
    static constexpr int32_t kRows = 9;
    struct Placed {
        const BitmapGlyph* glyph;
        int32_t left;   // in pixels from the text's left
    };
    std::vector<Placed> placed_;
    int32_t x_, y_, pixel_;
    int32_t width_ = 0;   // in pixels
};

} // namespace content_tools
