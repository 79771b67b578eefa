#pragma once
// A made-up story font and text table for the message window's tests: every glyph of the
// font is 30 high and 24 wide (16 after the layout's 2/3), with its own texel rectangle.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "AdvSrc/AdvLib/CAdvText.h"
#include "font/ToolFontWriter.h"
#include "formats2d/AtfWriter.h"

namespace advtest {

// A font of the table type over the characters (the space and ASCII always included).
inline std::vector<uint8_t> MakeStoryFont(uint32_t type, const std::u16string& extra = u"")
{
    font_tools::ToolFontDesc desc;
    desc.type = type;
    desc.lineHeight = 36.0f;
    std::u16string chars;
    for (char16_t c = 32; c < 127; ++c)
        chars += c;
    chars += extra;
    const auto glyph = [](int32_t n) {
        font_tools::ToolGlyph g;
        g.xOffset = 1;
        g.width = 30;
        g.advance = 24;
        g.pixelLeft = n * 32;
        g.pixelRight = n * 32 + 24;
        g.pixelTop = 0;
        g.pixelBottom = 30;
        return g;
    };
    if (type == font_tools::kTypeRange) {
        desc.firstCode = 32;
        desc.lastCode = 126;
        for (char16_t c = 32; c <= 126; ++c)
            desc.glyphs.push_back(glyph(c - 32));
        return font_tools::WriteToolFont(desc);
    }
    char16_t last = 0;
    for (char16_t c : chars)
        last = std::max(last, c);
    desc.lastCode = last;
    desc.codeMap.assign(std::size_t(last) + 1, 0);
    desc.glyphs.push_back(font_tools::ToolGlyph{});   // glyph 0: the blank record
    for (char16_t c : chars) {
        desc.codeMap[c] = int16_t(desc.glyphs.size());
        desc.glyphs.push_back(glyph(int32_t(desc.glyphs.size())));
    }
    return font_tools::WriteToolFont(desc);
}

// The rows of a text table: (id, text).
inline std::vector<uint8_t> MakeStoryTexts(const std::vector<std::pair<std::string, std::u16string>>& rows)
{
    std::vector<formats2d_tools::AtfRow> atf;
    for (const auto& [id, text] : rows)
        atf.push_back({id, text});
    return formats2d_tools::WriteAtf(atf);
}

// The files a window is bound to; they live as long as the fixture.
struct StoryTextFiles {
    std::vector<uint8_t> font = MakeStoryFont(font_tools::kTypeMapPixels, u"\u3042\u3044\u3000");
    std::vector<uint8_t> texts;

    void Bind(advlib::CAdvText& window, const std::vector<std::pair<std::string, std::u16string>>& rows)
    {
        texts = MakeStoryTexts(rows);
        window.BindStoryFont(font.data(), font.size(), texts.data(), texts.size(), 5, 1024.0f, 64.0f, "test.pac");
    }
};

}  // namespace advtest
