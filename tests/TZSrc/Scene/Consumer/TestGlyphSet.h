#pragma once
// A made-up main glyph set for the text layer's tests: every ASCII mark and letter is 30
// texels wide with an advance of 33 (20 and 22 on screen), digits 24 wide (16), kana and
// kanji 54 (36), all 45 texels tall (30), each in its own 32 x 48 cell of a 512 x 1024
// image.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "font/ToolFontWriter.h"

namespace consdraw {

// Installs the set as glyph set 0 over the texture list `texture`; `table` keeps the glyph
// table the set reads (it must outlive the set's use). False when the table was refused.
inline bool InstallTestGlyphSet(int32_t texture, std::vector<uint8_t>* table)
{
    font_tools::ToolFontDesc d;
    d.type = font_tools::kTypeMapPixels;
    d.lineHeight = 45;
    d.lastCode = 0x6F22;
    d.codeMap.assign(size_t(d.lastCode) + 1, 0);
    d.glyphs.push_back({});   // glyph 0: none
    const auto add = [&](uint32_t code, int16_t width, int16_t advance) {
        const int32_t i = int32_t(d.glyphs.size());
        font_tools::ToolGlyph g;
        g.width = width;
        g.advance = advance;
        g.pixelLeft = (i % 16) * 32;
        g.pixelRight = g.pixelLeft + 30;
        g.pixelTop = (i / 16) * 48;
        g.pixelBottom = g.pixelTop + 45;
        d.codeMap[code] = int16_t(i);
        d.glyphs.push_back(g);
    };
    for (uint32_t c = 0x21; c <= 0x7E; ++c)
        add(c, c >= '0' && c <= '9' ? 24 : 30, 33);
    add(0x2026, 30, 33);
    for (uint32_t c = 0x3041; c <= 0x3093; ++c)
        add(c, 54, 60);
    for (uint32_t c : {0x3001u, 0x3002u, 0x5B57u, 0x6F22u})
        add(c, 54, 60);
    *table = font_tools::WriteToolFont(d);
    if (table->empty())
        return false;

    GlyphSet& set = cons_LocalizeText::GetInstance().GetGlyphSet(0);
    if (set.font->SetFontData(table->data(), table->size()) != 1)
        return false;
    set.font->SetTexture(texture, 512, 1024);
    set.textureHandle = texture;
    set.textureWidth = 512;
    set.textureHeight = 1024;
    set.digitAdvance = 16;   // what the build takes: the widest digit at 2/3
    return true;
}

} // namespace consdraw
