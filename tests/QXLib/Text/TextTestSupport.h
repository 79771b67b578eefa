/*
 * Builds glyph tables and atlases in memory from a platform face and stands in for the legacy text
 * layer. BuiltFont loads its written table into a QX_CFont_Tool at once, while CellFont leaves the
 * table and the atlas bytes for the test to load and compare. FakeLegacy registers itself as the
 * shared legacy service when constructed and clears the registration when destroyed, so a test
 * keeps one alive for as long as text code may ask for it. The fonts listed in it are borrowed
 * pointers that the test must keep alive.
 */
#pragma once
// Shared set-up of the text tests: tool fonts written by the font writer, and a fake of the
// legacy layer's localized fonts, draw parameters and icon drawer.
#include "QXLib/Text/LegacyTextServices.h"
#include "QXLib/Text/QX_CFont_Tool.h"
#include "font/ToolFontWriter.h"
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace texttest {

// A tool font over a table and atlas built from a face (the fixed face unless given).
struct BuiltFont {
    // Declared ahead of font, so the table bytes that font is pointed at are destroyed after it.
    font_tools::BuiltToolFont built;
    QX_CFont_Tool font;

    // atlas is both the width and the height. A failed build is recorded with EXPECT, since the
    // fatal ASSERT macros cannot be used in a constructor.
    explicit BuiltFont(const std::u16string& chars, int32_t size = 24, plat::font::Face* face = nullptr,
                       int32_t atlas = 256)
    {
        // Owns the default face until the constructor ends; a face passed in stays the caller's.
        std::unique_ptr<plat::font::Face> fixed;
        if (!face) {
            fixed = plat::font::OpenFixedFace();
            face = fixed.get();
        }
        std::string why;
        EXPECT_TRUE(font_tools::BuildToolFont(*face, chars, size, atlas, atlas, &built, &why)) << why;
        EXPECT_EQ(font.SetFontData(built.table.data(), built.table.size()), 1);
        font.SetTexture(0, float(atlas), float(atlas));
    }
};

// Character width = glyph width, spacing before non-first characters, fixed heights.
class FakeDrawParameter : public IFontDrawParameter {
public:
    float spacing = 0.0f;
    float spaceWidth = 15.0f;
    float charHeight = 30.0f;
    float lineGap = 6.0f;
    float GetCharWidth(uint32_t, int32_t glyphWidth, int32_t) override { return float(glyphWidth); }
    float GetSpacing(uint32_t) override { return spacing; }
    float GetSpaceWidth() override { return spaceWidth; }
    float GetCharHeight() override { return charHeight; }
    float GetLineGap() override { return lineGap; }
    // n lines have n - 1 gaps between them: with the default values 3 lines give 3 * 30 + 2 * 6 =
    // 102. Zero or fewer lines have no height.
    float GetTextHeight(int32_t n) override { return n <= 0 ? 0.0f : float(n) * charHeight + float(n - 1) * lineGap; }
};

struct IconCall {
    int32_t icon;
    float x, y;
    float scale;
};

class FakeLegacy : public ILegacyTextServices {
public:
    std::vector<QX_CFont_Tool*> fonts;
    // Two separate objects, so a test can give user IDs other metrics than the main text.
    FakeDrawParameter main, user;
    std::vector<IconCall> icons;
    // Draws each icon as this rectangle colour when set (screenshot tests).
    std::function<void(int32_t, float, float, float)> draw;

    FakeLegacy() { SetLegacyTextServices(this); }
    ~FakeLegacy() override { SetLegacyTextServices(nullptr); }

    int32_t GetLocalizedFontCount() override { return int32_t(fonts.size()); }
    QX_CFont_Tool* GetLocalizedFont(int32_t i) override
    {
        // The sign is tested before the cast, because a negative index would turn into a huge
        // size_t.
        return i >= 0 && size_t(i) < fonts.size() ? fonts[size_t(i)] : nullptr;
    }
    IFontDrawParameter* GetMainFontDrawParameter() override { return &main; }
    IFontDrawParameter* GetUserIDFontDrawParameter() override { return &user; }
    int32_t GetIconIndexByName(const char* name) override { return std::string(name) == "OK_S" ? 7 : 0; }
    void DrawIconGlyph(int32_t icon, float x, float y, const float* transform, uint32_t, float) override
    {
        // Only the first element of the transform is kept, as the scale; a null transform counts
        // as scale 1.
        icons.push_back({icon, x, y, transform ? transform[0] : 1.0f});
        if (draw)
            draw(icon, x, y, transform ? transform[0] : 1.0f);
    }
};

// For sizes of zero and up: 7 becomes 9, and 9 stays 9.
inline int32_t RoundUp3(int32_t v) { return (v + 2) / 3 * 3; }

// A tool font whose glyph cells are multiples of 3 texels wide and high: queued text at
// scale 1.5 then draws every cell texel for texel (the layout works at 2/3).
struct CellFont {
    static constexpr int32_t kAtlas = 512;
    struct Cell {
        int32_t x, y, w;
    };
    std::vector<uint8_t> table;
    std::vector<uint8_t> bgra = std::vector<uint8_t>(size_t(kAtlas) * kAtlas * 4, 0);
    std::map<char16_t, Cell> cells;
    int32_t lineHeight = 0;

    CellFont(plat::font::Face& face, const std::u16string& chars, int32_t px)
    {
        // Every texel is white with alpha 0; the glyph loop below writes alpha alone, so edges
        // never pick up a dark colour.
        for (size_t i = 0; i < bgra.size(); i += 4)
            bgra[i] = bgra[i + 1] = bgra[i + 2] = 0xFF;
        lineHeight = RoundUp3(face.LineHeight(px));
        const int32_t asc = face.Ascender(px);
        font_tools::ToolFontDesc d;
        d.type = font_tools::kTypeMapPixels;
        d.lineHeight = float(lineHeight);
        // A zero in codeMap means no glyph, so real glyphs have to start at index 1.
        d.glyphs.push_back({});   // glyph 0: none
        char16_t last = 0;
        for (char16_t c : chars)
            last = std::max(last, c);
        d.lastCode = last;
        d.codeMap.assign(size_t(last) + 1, 0);
        int32_t cx = 0, cy = 0;
        for (char16_t c : chars) {
            plat::font::GlyphBitmap b;
            EXPECT_TRUE(face.Rasterize(c, px, &b));
            // At least one 3-texel cell even for a character without advance: 0 gives 3, 13 gives
            // 15.
            const int32_t w = RoundUp3(std::max(b.advance, 3));
            if (cx + w > kAtlas) {
                cx = 0;
                cy += lineHeight;
            }
            for (int32_t y = 0; y < b.height; ++y)
                for (int32_t x = 0; x < b.width; ++x) {
                    // The ascender row is the common baseline: with asc 28 and b.top 20 the bitmap
                    // starts 8 rows below the cell's top.
                    const int32_t ax = cx + b.left + x, ay = cy + asc - b.top + y;
                    // Ink that overhangs the cell is dropped, so it cannot show up in a
                    // neighbour's cell.
                    if (ax >= cx && ax < cx + w && ay >= cy && ay < cy + lineHeight)
                        bgra[(size_t(ay) * kAtlas + size_t(ax)) * 4 + 3] = b.coverage[size_t(y) * size_t(b.width) + size_t(x)];
                }
            font_tools::ToolGlyph g;
            g.pixelLeft = cx;
            g.pixelRight = cx + w;
            g.pixelTop = cy;
            g.pixelBottom = cy + lineHeight;
            g.left = float(cx) / kAtlas;
            g.right = float(cx + w) / kAtlas;
            g.top = float(cy) / kAtlas;
            g.bottom = float(cy + lineHeight) / kAtlas;
            g.width = int16_t(w);
            g.advance = int16_t(w);
            // Taken before the push, so it is the index the new record gets. For a repeated
            // character both maps end up at its last cell.
            d.codeMap[c] = int16_t(d.glyphs.size());
            d.glyphs.push_back(g);
            cells[c] = {cx, cy, w};
            cx += w;
        }
        table = font_tools::WriteToolFont(d);
        EXPECT_FALSE(table.empty());
    }
    // x and y are atlas texels, not cell offsets, and must lie within kAtlas.
    uint8_t Alpha(int32_t x, int32_t y) const { return bgra[(size_t(y) * kAtlas + size_t(x)) * 4 + 3]; }
};

} // namespace texttest
