// The legacy layer's texts, panels, numbers and titles on the OpenGL device, drawn from the
// test content set (its resident images, and the Japanese glyph sets the content tool draws
// from the Noto face, which hold ASCII too) and compared with reviewed reference images kept
// beside this file (reference/*.png, the part of the frame that holds the drawing). With
// FERROLUNE_WRITE_REFERENCES=1 the drawn parts are written there instead, to be looked at
// before they are committed.
#include <iterator>
#include <memory>

#include "ConsumerTextScreenSuite.h"
#include "TZSrc/Scene/Consumer/cons_BitmapFont.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "platform/Font.h"
#include "support/TestFolders.h"

namespace {

namespace gpu = plat::gpu;
using consdraw::Area;
using consdraw::Crop;
using consdraw::MatchesReference;

constexpr uint32_t kBackground = consdraw::kScreenBackground;
constexpr int32_t kPanelLayer = 140, kTextLayer = 141;

class ConsumerTextScreenshot : public consdraw::ConsumerTextScreenSuite {
protected:
    static cons_LocalizeText& Texts() { return cons_LocalizeText::GetInstance(); }

    // A request of the text layer at (x, y) on the text layer.
    static TextDrawParam Request(const char* textId, bool literal, float x, float y, uint32_t style)
    {
        TextDrawParam r;
        r.textId = textId;
        r.isLiteral = literal ? 1 : 0;
        r.posX = x;
        r.posY = y;
        r.renderLayer = kTextLayer;
        r.styleFlags = style;
        return r;
    }
};

TEST_F(ConsumerTextScreenshot, TextsOverAMessagePanel)
{
    // The message panel (kind 6) with a wrapped Japanese text in shadow, an English line with
    // an inline icon and an outline, and an italic one.
    DrawFramePanel(6, 100, 100, 520, 220, 0.5f, kPanelLayer, 0xFFFFFFFFu, 0, 0);
    TextDrawParam ja = Request("TS_Save_Pop_6", false, 120, 150, kTextStyleShadow | kTextStyleWrap);
    ja.wrapWidth = 480;
    cons_LocalizeText::DrawText(&ja);
    EXPECT_EQ(ja.textStatus, 0) << "every character has its glyph";
    EXPECT_GE(ja.lineCount, 2) << "the text wraps";
    TextDrawParam en = Request("Press ^mCMDA; to go on, 42 left.", true, 120, 255, kTextStyleOutline);
    en.outlineWidth = 2.0f;
    en.outlineColour = 0xFF802020u;
    cons_LocalizeText::DrawText(&en);
    TextDrawParam italic = Request("^i1;Slanted, ^i0;and upright.", true, 120, 300, kTextStyleShadow);
    italic.colour = 0xFFFFE080u;
    cons_LocalizeText::DrawText(&italic);
    // The frame and what lies inside it.
    EXPECT_TRUE(MatchesReference(DrawFrame(), {105, 90, 870, 456}, "texts-over-a-message-panel"));
}

TEST_F(ConsumerTextScreenshot, LettersBelowTheLineAreDrawnWhole)
{
    // Glyphs are drawn texel for texel from set 0, which the content tool rasterises from
    // the Japanese Noto face at 36 pixels. Each letter alone, in white: its ink must span its
    // bitmap's rows, and a letter that hangs below the line ends that far below one that
    // stands on it.
    std::unique_ptr<plat::font::Face> face = plat::font::OpenDefaultFace(plat::font::Script::Japanese);
    ASSERT_FALSE(face->IsFixed()) << "no CJK font at " << plat::font::DefaultFontPath();
    constexpr int32_t kGlyphPixels = 36;
    const char* const letters[] = {"x", "g", "p", "y", "j", ","};
    for (size_t i = 0; i < std::size(letters); ++i) {
        TextDrawParam r = Request(letters[i], true, 100.0f + 80.0f * float(i), 200, 0);
        cons_LocalizeText::DrawText(&r);
    }
    const gpu::Image frame = DrawFrame();
    struct Rows {
        int32_t first = -1, last = -1;
    };
    auto inkRows = [&](size_t i) {
        Rows rows;
        const uint32_t x0 = uint32_t((100.0f + 80.0f * float(i)) * 1.5f) - 30;
        for (uint32_t y = 0; y < frame.height; ++y)
            for (uint32_t x = x0; x < x0 + 120; ++x)
                if (((frame.Pixel(x, y) >> 8) & 0xFF) > 0x80) {   // green well above the background's
                    if (rows.first < 0)
                        rows.first = int32_t(y);
                    rows.last = int32_t(y);
                    break;
                }
        return rows;
    };
    const Rows x = inkRows(0);
    plat::font::GlyphBitmap xb;
    ASSERT_TRUE(face->Rasterize(U'x', kGlyphPixels, &xb));
    ASSERT_GE(x.first, 0) << "x is drawn";
    for (size_t i = 1; i < std::size(letters); ++i) {
        plat::font::GlyphBitmap b;
        ASSERT_TRUE(face->Rasterize(char32_t(letters[i][0]), kGlyphPixels, &b));
        const Rows rows = inkRows(i);
        ASSERT_GE(rows.first, 0) << letters[i];
        // Half-covered edge texels may fall under the ink threshold: one row either way.
        EXPECT_NEAR(rows.last - rows.first + 1, b.height, 2) << letters[i] << " is drawn whole";
        EXPECT_NEAR(rows.last - x.last, (b.height - b.top) - (xb.height - xb.top), 1)
            << letters[i] << " hangs its descent below the line";
    }
}

TEST_F(ConsumerTextScreenshot, PanelKindsThreeToSix)
{
    // Kinds 3 to 6 in a row at frame 30 of their animation; kinds 2 and 7 draw nothing. The
    // backgrounds of 3 and 4 reach 58 units beyond the rectangle's sides and 8 beyond its top
    // and bottom, that of 6 reaches 74 and 88; the frames of 3 and 5 are 8 wider and 46 less
    // high on each side than the rectangle, that of 6 is 24 wider and 34 higher.
    const struct {
        int32_t kind;
        float x;
    } panels[] = {{3, 58}, {4, 334}, {5, 560}, {6, 802}, {2, 1100}, {7, 1100}};
    for (const auto& p : panels)
        DrawFramePanel(p.kind, p.x, 200, 140, 230, 0.5f, kPanelLayer, 0xFFFFFFFFu, 30, 0);
    const gpu::Image frame = DrawFrame();
    EXPECT_TRUE(MatchesReference(frame, {0, 165, 1528, 615}, "panel-kinds-3-to-6"));
    const Area right{1530, 0, 390, 1080};
    EXPECT_TRUE(test_support::ImagesMatch(Crop(frame, right), test_support::SolidImage(right.w, right.h, kBackground), 0))
        << "kinds 2 and 7 draw nothing";
}

TEST_F(ConsumerTextScreenshot, NumbersTheWaitIndicatorAndATitle)
{
    // "^d;" with a negative and the largest number, the wait indicator halfway, a glowing
    // bitmap title.
    TextDrawParam a = Request("Score ^d; points", true, 100, 100, kTextStyleShadow);
    a.number = -1205;
    cons_LocalizeText::DrawText(&a);
    TextDrawParam b = Request("^d;", true, 100, 150, 0);
    b.number = 2147483647;
    b.colour = 0xFF80FF80u;
    cons_LocalizeText::DrawText(&b);
    DrawWaitIndicator(260, 240, 0.5f, 0xFFFFFFFFu, kPanelLayer, 90);
    EXPECT_GT(DrawBitmapText(0, 0, nullptr, 0, 0, "Ferrolune 2", 0, 100, 300, 0.5f, 0xFFFFFFFFu, 1, kTextLayer, 0, 1,
                             1.0f, 1.0f, 0, 1, 0),
              0.0f);
    EXPECT_TRUE(MatchesReference(DrawFrame(), {120, 120, 720, 450}, "numbers-wait-indicator-title"));
}

} // namespace
