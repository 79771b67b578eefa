#pragma once
// An ASCII glyph set for the benchmarks' texts: 30 x 45 texel cells on one texture, the
// localized-text layer's first glyph set in English, so that texts lay out and draw as in
// the game without a font file.
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "font/ToolFontWriter.h"

#include <cstdint>
#include <vector>

namespace bench_glyphs {

// False when the glyph set could not be made. `table` keeps the font data the set reads.
inline bool InstallGlyphs(int32_t texture, std::vector<uint8_t>& table)
{
    font_tools::ToolFontDesc d;
    d.type = font_tools::kTypeMapPixels;
    d.lineHeight = 45;
    d.lastCode = 0x7E;
    d.codeMap.assign(size_t(d.lastCode) + 1, 0);
    d.glyphs.push_back({});
    for (uint32_t c = 0x21; c <= 0x7E; ++c) {
        font_tools::ToolGlyph g;
        g.width = 30;
        g.advance = 33;
        g.pixelLeft = int32_t(c % 16) * 32;
        g.pixelRight = g.pixelLeft + 30;
        g.pixelTop = int32_t(c / 16) * 48;
        g.pixelBottom = g.pixelTop + 45;
        d.codeMap[c] = int16_t(d.glyphs.size());
        d.glyphs.push_back(g);
    }
    table = font_tools::WriteToolFont(d);
    cons_LocalizeText& texts = cons_LocalizeText::GetInstance();
    texts.SetLanguageForTests(1);
    GetMainFontDrawParameter().SetLanguage(1);
    GlyphSet& set = texts.GetGlyphSet(0);
    if (table.empty() || !set.font->SetFontData(table.data(), table.size()))
        return false;
    set.font->SetTexture(texture, 512, 512);
    set.textureHandle = texture;
    set.textureWidth = set.textureHeight = 512;
    set.digitAdvance = 20;
    return true;
}

} // namespace bench_glyphs
