#pragma once
// Writes tool font glyph tables (".abc", read by QX_CFont_Tool) and builds them, with the
// glyph image they index, from a plat::font face.
#include <cstdint>
#include <string>
#include <vector>

namespace plat::font {
class Face;
}

namespace font_tools {

struct ToolGlyph {
    float left = 0, top = 0, right = 0, bottom = 0;   // texture coordinates, 0..1
    int16_t xOffset = 0;
    int16_t width = 0;
    int16_t advance = 0;
    int32_t pixelLeft = 0, pixelRight = 0, pixelTop = 0, pixelBottom = 0;   // texels (pixel tables only)
};

// Table types.
constexpr uint32_t kTypeRange = 4;            // one contiguous code range
constexpr uint32_t kTypeMap = 5;              // a code map
constexpr uint32_t kTypeMapPixels = 0x41535720u;   // a code map with pixel records

struct ToolFontDesc {
    uint32_t type = kTypeMapPixels;
    float lineHeight = 0;        // whole pixels for the range type
    uint16_t firstCode = 0;      // range type only
    uint16_t lastCode = 0;
    std::vector<int16_t> codeMap;     // map types: lastCode + 1 entries, glyph index per code (0 = none)
    std::vector<ToolGlyph> glyphs;    // range type: one per code from firstCode
};

// The file bytes of a table. Empty when the description is inconsistent (a map whose size
// is not lastCode + 1, a range type whose glyph count is not lastCode - firstCode + 1).
std::vector<uint8_t> WriteToolFont(const ToolFontDesc& desc);

// A table with pixel records and its glyph image (32-bit B, G, R, A rows, white glyphs whose
// alpha is the coverage). Every glyph occupies a cell of the line height that starts at the
// pen position, so a layout can place cells edge to edge. All cells share one baseline: the
// face's ascender below the cell's top, and the face's descent (the rest of its line
// height) below it; a glyph reaching beyond either makes every cell taller, so no glyph is
// ever cut. Glyph 0 is the blank record the table uses for codes it does not hold; U+25A1
// and the space are always included.
struct BuiltToolFont {
    ToolFontDesc desc;
    std::vector<uint8_t> table;
    int32_t atlasWidth = 0;
    int32_t atlasHeight = 0;
    std::vector<uint8_t> bgra;
    int32_t baseline = 0;   // rows from a cell's top to its baseline
};

// `characters`: the UTF-16 units to include (surrogates are skipped: the table holds 16-bit
// codes). False when the glyphs do not fit into the atlas or the face cannot rasterise.
bool BuildToolFont(plat::font::Face& face, const std::u16string& characters, int32_t pixelSize, int32_t atlasWidth,
                   int32_t atlasHeight, BuiltToolFont* out, std::string* why = nullptr);

} // namespace font_tools
