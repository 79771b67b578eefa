/*
 * Turns a text source of glyph pictures into sheet images and text stamps. ParseBitmapFont fills a
 * glyph list, and the sheet functions index that list by cell, map a sheet point back to a glyph
 * pixel, and measure either ink coverage or distance to ink there. All sheet geometry is in
 * 512-unit coordinates, so other sheet sizes only change the sampling step. BitmapTextStamp
 * bypasses the cells and lays glyphs side by side. The cell index and the stamps hold pointers
 * into the caller's glyph vector, which must stay alive and unchanged while they are used.
 */
#include "content/BitmapFontContent.h"

#include <algorithm>
#include <cmath>

#include "TZSrc/Scene/Consumer/cons_BitmapFontCells.h"
#include "content/ContentFolderWriter.h"

namespace content_tools {

namespace {

// Nine rows of 4 units starting at 6 end at 42 of the cell's 50, which leaves room below for the
// glow.
constexpr int32_t kMaxRows = 9;
// In sheet units, not glyph pixels: just under the width of one pixel (4).
constexpr float kGlowReach = 3.5f;

bool Fail(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return false;
}

// The glyph whose cell holds the point of the sheet, and the point's place in its pixels.
const BitmapGlyph* GlyphAt(const std::vector<const BitmapGlyph*>& byCell, float x, float y, float* px, float* py)
{
    // floor rather than a plain cast: a cast would round -0.5 to 0 and put points left of the
    // sheet into column 0.
    const int32_t column = int32_t(std::floor(x / kBitmapFontCell));
    const int32_t row = int32_t(std::floor(y / kBitmapFontCell));
    if (column < 0 || row < 0 || column >= kBitmapFontCellsPerRow)
        return nullptr;
    const int32_t cell = row * kBitmapFontCellsPerRow + column;
    if (cell >= kBitmapFontCells || !byCell[size_t(cell)])
        return nullptr;
    const BitmapGlyph* g = byCell[size_t(cell)];
    // A glyph 5 pixels wide in column 2 starts at 100 + 25 - 10 = 115, so x = 121 gives px = 1.5.
    // The result may lie outside the picture, since the rest of the cell also maps to this glyph;
    // InkAt sorts that out.
    const float left = float(column * kBitmapFontCell + kBitmapFontCell / 2) - float(g->width * kBitmapPixel) / 2.0f;
    const float top = float(row * kBitmapFontCell + kBitmapGlyphTop);
    *px = (x - left) / kBitmapPixel;
    *py = (y - top) / kBitmapPixel;
    return g;
}

bool InkAt(const BitmapGlyph& g, int32_t px, int32_t py)
{
    // The bounds are tested before the index is formed, so callers may pass any pixel position.
    return px >= 0 && py >= 0 && px < g.width && py < g.height && g.ink[size_t(py * g.width + px)] != 0;
}

std::vector<const BitmapGlyph*> ByCell(const std::vector<BitmapGlyph>& glyphs)
{
    // Cells without a glyph stay null. If two glyphs name the same cell, the later one wins.
    std::vector<const BitmapGlyph*> byCell(kBitmapFontCells, nullptr);
    for (const BitmapGlyph& g : glyphs)
        if (g.cell >= 0 && g.cell < kBitmapFontCells)
            byCell[size_t(g.cell)] = &g;
    return byCell;
}

float Coverage(const std::vector<const BitmapGlyph*>& byCell, float x, float y, float size)
{
    // Sixteen samples at the centres of a 4 x 4 grid, so coverage moves in steps of 1/16. A square
    // half over a glyph's edge gets 8/16 = 0.5.
    constexpr int kSamples = 4;
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            float px = 0, py = 0;
            const float ax = x + size * (float(sx) + 0.5f) / kSamples;
            const float ay = y + size * (float(sy) + 0.5f) / kSamples;
            const BitmapGlyph* g = GlyphAt(byCell, ax, ay, &px, &py);
            if (g && InkAt(*g, int32_t(std::floor(px)), int32_t(std::floor(py))))
                ++hits;
        }
    return float(hits) / float(kSamples * kSamples);
}

float Glow(const std::vector<const BitmapGlyph*>& byCell, float x, float y)
{
    // The halo stays inside its cell: the glyphs keep well away from the cell's edges.
    float px = 0, py = 0;
    const BitmapGlyph* g = GlyphAt(byCell, x, y, &px, &py);
    if (!g)
        return 0.0f;
    // Starting at the reach caps the distance, so t below never goes negative and a point far from
    // ink gets exactly 0.
    float nearest = kGlowReach;
    for (int32_t row = 0; row < g->height; ++row)
        for (int32_t column = 0; column < g->width; ++column) {
            if (!InkAt(*g, column, row))
                continue;
            // Distance from the point to the pixel's square along one axis, 0 when it lies within
            // the square's span, scaled from pixels to sheet units.
            const float dx = std::max({float(column) - px, 0.0f, px - float(column + 1)}) * kBitmapPixel;
            const float dy = std::max({float(row) - py, 0.0f, py - float(row + 1)}) * kBitmapPixel;
            nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
        }
    const float t = 1.0f - nearest / kGlowReach;
    // Squaring makes the halo fall off quickly: 1.75 units from ink, t is 0.5 and the glow 0.25.
    return t * t;
}

} // namespace

bool ParseBitmapFont(const std::string& source, std::vector<BitmapGlyph>& glyphs, std::string* error)
{
    // On failure the list keeps the glyphs read before the bad line, so use it only after true.
    glyphs.clear();
    std::vector<bool> seen(kBitmapFontCells, false);
    size_t at = 0;
    for (int32_t lineNumber = 1; at < source.size(); ++lineNumber) {
        size_t end = source.find('\n', at);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // The quotes are checked by position, so the quote character itself can be drawn, as '''
        // followed by its rows.
        if (line.size() < 5 || line[0] != '\'' || line[2] != '\'' || line[3] != ' ')
            return Fail(error, where + "expected 'c' and the glyph's rows");
        BitmapGlyph g;
        g.character = line[1];
        // The int8_t cast gives bytes above 127 the same negative value whether or not char is
        // signed on the platform.
        g.cell = BitmapFontCell(int32_t(int8_t(g.character)));
        if (g.cell < 0)
            return Fail(error, where + "the font has no cell for '" + std::string(1, g.character) + "'");
        if (seen[size_t(g.cell)])
            return Fail(error, where + "'" + std::string(1, g.character) + "' is drawn twice");
        seen[size_t(g.cell)] = true;
        size_t rowStart = 4;
        // With <=, a trailing '/' still yields one last empty row, which is then rejected instead
        // of being ignored.
        while (rowStart <= line.size()) {
            size_t rowEnd = line.find('/', rowStart);
            if (rowEnd == std::string::npos)
                rowEnd = line.size();
            const std::string row = line.substr(rowStart, rowEnd - rowStart);
            // The first row sets the width that the others must match: "##/#." is 2 wide and 2
            // high.
            if (g.height == 0)
                g.width = int32_t(row.size());
            if (row.empty() || int32_t(row.size()) != g.width || row.find_first_not_of(".#") != std::string::npos)
                return Fail(error, where + "rows must be equally long runs of '.' and '#'");
            for (char c : row)
                g.ink.push_back(c == '#' ? 1 : 0);
            ++g.height;
            rowStart = rowEnd + 1;
        }
        if (g.height > kMaxRows)
            return Fail(error, where + "more than " + std::to_string(kMaxRows) + " rows");
        glyphs.push_back(std::move(g));
    }
    // Duplicates were refused above, so this pass leaves exactly one glyph for each cell.
    for (int32_t cell = 0; cell < kBitmapFontCells; ++cell)
        if (!seen[size_t(cell)])
            return Fail(error, "no glyph for cell " + std::to_string(cell));
    return true;
}

float BitmapInkCoverage(const std::vector<BitmapGlyph>& glyphs, float x, float y, float size)
{
    return Coverage(ByCell(glyphs), x, y, size);
}

float BitmapGlow(const std::vector<BitmapGlyph>& glyphs, float x, float y) { return Glow(ByCell(glyphs), x, y); }

std::vector<uint32_t> BitmapFontSheet(const std::vector<BitmapGlyph>& glyphs, uint32_t size, bool glow)
{
    const std::vector<const BitmapGlyph*> byCell = ByCell(glyphs);
    const float unit = 512.0f / float(size);   // sheet units per texel
    // Every texel stays white and only the alpha byte varies, so coverage 0.5 becomes 0x80FFFFFF.
    std::vector<uint32_t> argb(size_t(size) * size, 0x00FFFFFFu);
    for (uint32_t ty = 0; ty < size; ++ty)
        for (uint32_t tx = 0; tx < size; ++tx) {
            const float x = float(tx) * unit, y = float(ty) * unit;
            // Coverage takes the texel's corner and averages over its area; the glow is sampled
            // once, at its centre.
            const float a = glow ? Glow(byCell, x + unit / 2, y + unit / 2) : Coverage(byCell, x, y, unit);
            argb[size_t(ty) * size + tx] = (uint32_t(std::lround(a * 255.0f)) << 24) | 0x00FFFFFFu;
        }
    return argb;
}

bool ReadBitmapFont(const std::string& path, std::vector<BitmapGlyph>& glyphs, std::string* error)
{
    std::vector<uint8_t> source;
    if (!ReadWholeFile(path, source, error))
        return false;
    std::string why;
    if (ParseBitmapFont(std::string(source.begin(), source.end()), glyphs, &why))
        return true;
    return Fail(error, path + ": " + why);
}

// Keeps pointers into glyphs, so that vector must outlive the stamp. A pixel size below 1 becomes
// 1, as Ink divides by it.
BitmapTextStamp::BitmapTextStamp(const std::vector<BitmapGlyph>& glyphs, const std::string& text, int32_t x,
                                 int32_t y, int32_t pixel)
    : x_(x), y_(y), pixel_(std::max(pixel, 1))
{
    constexpr int32_t kGap = 1, kBlank = 4;
    for (const char c : text) {
        const BitmapGlyph* found = nullptr;
        for (const BitmapGlyph& g : glyphs)
            if (g.character == c)
                found = &g;
        if (found == nullptr) {
            width_ += kBlank;
            continue;
        }
        placed_.push_back({found, width_});
        // The gap also follows the last glyph. With 5-pixel glyphs, "A B" places A at 0 and B at 5
        // + 1 + 4 = 10, and the width is 16.
        width_ += found->width + kGap;
    }
}

bool BitmapTextStamp::Ink(int32_t x, int32_t y) const
{
    // Must come before the division, which rounds toward zero and would count texels just left of
    // or above the text as pixel 0.
    if (x < x_ || y < y_ || x >= x_ + Width() || y >= y_ + Height())
        return false;
    const int32_t px = (x - x_) / pixel_, py = (y - y_) / pixel_;
    for (const Placed& p : placed_)
        if (px >= p.left && px < p.left + p.glyph->width)
            return InkAt(*p.glyph, px - p.left, py);
    return false;
}

} // namespace content_tools
