#pragma once
// Shared set-up of the text tests: tool fonts written by the font writer, and a fake of the
// legacy layer's localized fonts, draw parameters and icon drawer.
#include "QXLib/Text/LegacyTextServices.h"
#include "QXLib/Text/QX_CFont_Tool.h"
#include "font/ToolFontWriter.h"
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace texttest {

// A tool font over a table and atlas built from a face (the fixed face unless given).
struct BuiltFont {
    font_tools::BuiltToolFont built;
    QX_CFont_Tool font;

    explicit BuiltFont(const std::u16string& chars, int32_t size = 24, plat::font::Face* face = nullptr,
                       int32_t atlas = 256)
    {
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
    FakeDrawParameter main, user;
    std::vector<IconCall> icons;
    // Draws each icon as this rectangle colour when set (screenshot tests).
    std::function<void(int32_t, float, float, float)> draw;

    FakeLegacy() { SetLegacyTextServices(this); }
    ~FakeLegacy() override { SetLegacyTextServices(nullptr); }

    int32_t GetLocalizedFontCount() override { return int32_t(fonts.size()); }
    QX_CFont_Tool* GetLocalizedFont(int32_t i) override
    {
        return i >= 0 && size_t(i) < fonts.size() ? fonts[size_t(i)] : nullptr;
    }
    IFontDrawParameter* GetMainFontDrawParameter() override { return &main; }
    IFontDrawParameter* GetUserIDFontDrawParameter() override { return &user; }
    int32_t GetIconIndexByName(const char* name) override { return std::string(name) == "OK_S" ? 7 : 0; }
    void DrawIconGlyph(int32_t icon, float x, float y, const float* transform, uint32_t, float) override
    {
        icons.push_back({icon, x, y, transform ? transform[0] : 1.0f});
        if (draw)
            draw(icon, x, y, transform ? transform[0] : 1.0f);
    }
};

} // namespace texttest
