#pragma once
// The older menus' drawing tests on the recording device: the resident set the content
// tool draws, the made-up glyph set of TestGlyphSet.h (English line metrics), the
// exclusive names and both guide lines put back afterwards.
#include "ConsumerDrawSupport.h"
#include "MenuTestSupport.h"
#include "ResidentImagesSupport.h"
#include "TestGlyphSet.h"

#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace menu_test {

class MenuDrawTest : public consdraw::ResidentDrawTest {
protected:
    void SetUp() override
    {
        ResidentDrawTest::SetUp();
        std::string error;
        ASSERT_TRUE(images_.Build(&error)) << error;
        cons_LocalizeText::GetInstance().ResetForTests();
        savedLine_ = GetMainFontDrawParameter().LineHeight();
        savedGap_ = GetMainFontDrawParameter().LineGap();
        cons_LocalizeText::GetInstance().SetLanguageForTests(1);
        GetMainFontDrawParameter().SetLanguage(1);
        glyphs_ = consdraw::AddImage(512, 1024, false);
        ASSERT_TRUE(consdraw::InstallTestGlyphSet(glyphs_, &table_));
        ResetUIExclusiveNames();
        GuideLine::GetA().Reset();
        GuideLine::GetB().Reset();
    }
    void TearDown() override
    {
        GuideLine::GetA().Reset();
        GuideLine::GetB().Reset();
        ResetUIExclusiveNames();
        cons_LocalizeText::GetInstance().ResetForTests();
        GetMainFontDrawParameter().SetLineMetrics(savedLine_, savedGap_);
        ResidentDrawTest::TearDown();
    }
    static int32_t Image(const char* name) { return consdraw::ResidentImages::Handle(name); }
    // The text requests drawn (sprite lists of the glyph set).
    std::vector<Drawn> Texts(const std::vector<Drawn>& drawn) const { return DrawsOf(drawn, glyphs_); }
    // The characters of a text request, read back from its glyphs' cells in the made-up set
    // (ASCII only; a space draws no glyph, so it is not there).
    static std::string TextOf(const Drawn& text)
    {
        std::string out;
        for (size_t q = 0; q + 4 <= text.list.size(); q += 4) {
            float u = text.list[q].u, v = text.list[q].v;
            for (size_t k = 1; k < 4; ++k) {
                u = std::min(u, text.list[q + k].u);
                v = std::min(v, text.list[q + k].v);
            }
            const int32_t cell = int32_t(std::lround(v * 1024.0f / 48.0f)) * 16 + int32_t(std::lround(u * 512.0f / 32.0f));
            out.push_back(cell >= 1 && cell <= 0x5E ? char(0x20 + cell) : '?');
        }
        return out;
    }
    // The alpha of a text request's first glyph.
    static uint32_t TextAlpha(const Drawn& text) { return text.list.empty() ? 0u : text.list[0].colour >> 24; }

    consdraw::ResidentImages images_;
    int32_t glyphs_ = -1;
    std::vector<uint8_t> table_;
    float savedLine_ = 0, savedGap_ = 0;
};

} // namespace menu_test
