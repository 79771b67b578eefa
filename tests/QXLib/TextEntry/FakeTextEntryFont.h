#pragma once
// A fixed-width font for text-entry tests: ASCII characters are 10 pixels wide, every
// other character 20; the line height is set by the test. Drawn texts are recorded.
#include "QXLib/TextEntry/TextEntryFont.h"

#include <string>
#include <vector>

namespace text_entry_test {

class FakeTextEntryFont : public ITextEntryFont {
public:
    struct Draw {
        int32_t font;
        float x;
        float y;
        uint32_t colour;
        uint32_t layer;
        std::u16string text;
    };

    int32_t GetAdvanceWidth(int32_t, std::u16string_view text) override
    {
        int32_t w = 0;
        for (char16_t u : text) {
            if (u >= 0xDC00 && u <= 0xDFFF)
                continue;
            w += u < 0x80 ? 10 : 20;
        }
        return w;
    }
    int32_t GetLineHeight(int32_t) override { return lineHeight; }
    void DrawText(int32_t font, float x, float y, uint32_t colour, uint32_t layer, std::u16string_view text) override
    {
        draws.push_back({font, x, y, colour, layer, std::u16string(text)});
    }

    int32_t lineHeight = 30;
    std::vector<Draw> draws;
};

// Installs the font for the lifetime of the object.
struct ScopedTextEntryFont {
    FakeTextEntryFont font;
    ScopedTextEntryFont() { SetTextEntryFont(&font); }
    ~ScopedTextEntryFont() { SetTextEntryFont(nullptr); }
};

} // namespace text_entry_test
