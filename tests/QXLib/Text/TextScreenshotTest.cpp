// Text drawn on the OpenGL device: a queued tool-font line of Latin and Japanese with an
// inline icon, and a system-font line from the glyph cache, read back from the 1920 x 1080 target and compared with a frame the test
// composites itself from the same glyph bitmaps.
#include "TextTestSupport.h"

#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_TextRenderService.h"
#include "support/MemoryImage.h"
#include "support/ScreenshotSuite.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

namespace gpu = plat::gpu;
using test_support::MemoryImage;

using texttest::CellFont;

uint32_t Over(uint32_t srcRgb, float alpha, uint32_t dst)
{
    auto ch = [&](int shift) {
        const float s = float((srcRgb >> shift) & 0xFF), d = float((dst >> shift) & 0xFF);
        return uint32_t(std::lround(std::clamp(s * alpha + d * (1.0f - alpha), 0.0f, 255.0f))) << shift;
    };
    const float da = float(dst >> 24) / 255.0f;
    const uint32_t a = uint32_t(std::lround(std::clamp(alpha * alpha + da * (1.0f - alpha), 0.0f, 1.0f) * 255.0f));
    return a << 24 | ch(16) | ch(8) | ch(0);
}

class TextScreenshotTest : public test_support::ScreenshotSuite {
protected:
    // The renderer with the text service and a system font.
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (!Started())
            return;
        QX_TextRenderService::Install();
        const uint32_t settings[19] = {64, 4, 24};
        Renderer()->SetTextSettings(settings);
        Renderer()->CreateFontResource("face", "font.ttc", 36);
    }
    static void TearDownTestSuite()
    {
        FontManager::GetInstance()->ClearText();
        QX_TextRenderService::Install(false);
        ScreenshotSuite::TearDownTestSuite();
    }
};

TEST_F(TextScreenshotTest, LatinAndJapaneseWithAnInlineIcon)
{
    plat::font::Face& face = plat::font::DefaultFace();
    const uint32_t background = 0xFF203040u, iconColour = 0xFFE04020u, marker = 0xFF3060A0u;
    const std::u16string text = u"Score ^mOK_S; \u5F97\u70B9\u30B2\u30FC\u30E0";
    CellFont cf(face, u"Scoreg \u5F97\u70B9\u30B2\u30FC\u30E0", 30);

    // The font's image as a static texture list, the font in the font manager's table.
    auto* atlas = new MemoryImage(CellFont::kAtlas, CellFont::kAtlas, 32);
    for (int32_t y = 0; y < CellFont::kAtlas; ++y)
        for (int32_t x = 0; x < CellFont::kAtlas; ++x)
            atlas->SetArgb(x, y, uint32_t(cf.Alpha(x, y)) << 24 | 0xFFFFFFu);
    const int32_t atlasList = AddImage(atlas);
    struct Factory : QX_CResourceFactory {
        const CellFont* cf;
        int32_t list;
        QX_CResourceItem* Create() override
        {
            auto* f = new QX_CFont_Tool;
            f->SetFontData(cf->table.data(), cf->table.size());
            f->SetTexture(list, float(CellFont::kAtlas), float(CellFont::kAtlas));
            return f;
        }
    } factory;
    factory.cf = &cf;
    factory.list = atlasList;
    int32_t fontHandle = -1;
    ASSERT_EQ(FontManager::GetInstance()->AddFont(&factory, &fontHandle), 1);

    // The icon drawer draws each icon as a filled rectangle.
    texttest::FakeLegacy legacy;
    // Positions are in the 1280 x 720 screen space, which the 1920 x 1080 target shows 1.5
    // times larger: the icon rectangle is (6, 3) pixels from the icon's place, 42 x 30 pixels.
    legacy.draw = [&](int32_t, float x, float y, float) {
        DrawRectAt(x + 4, y + 2, 28, 20, 0, iconColour, 0, 12, 1, 0);
    };

    ClearScreen(0, 0, background, 0);
    const int32_t qx = 200, qy = 300;
    FontDrawRequest p;
    p.Init();
    p.fontHandle = fontHandle;
    p.textFlags = QX_QTEXT_UTF16 | QX_QTEXT_ESCAPES;
    // Tool fonts are measured at two thirds of their texels, so at scale 1 one glyph texel
    // covers one target pixel.
    p.scale = 1.0f;
    p.layer = 10;
    FontManager::GetInstance()->AddText2D(float(qx), float(qy), text.c_str(), p);
    FontDrawRequest sys;
    sys.Init();
    sys.fontHandle = FontManager::kNoFont;
    sys.textFlags = QX_QTEXT_UTF16 | QX_QTEXT_SYSTEM_FONT;
    sys.color = 0xFFFFCC00u;
    sys.layer = 10;
    const int32_t sx = 200, sy = 600;
    const std::u16string sysText = u"Ferrolune \u30B7\u30B9\u30C6\u30E0";
    FontManager::GetInstance()->AddText2D(float(sx), float(sy), sysText.c_str(), sys);

    // A sprite command runs the inline-icon step of the frame.
    const int32_t solidList = AddImage(2, 2, [&](int32_t, int32_t) { return marker; });
    // Target pixels 150 to 210.
    const float corners[8] = {100, 100, 140, 100, 100, 140, 140, 140}, uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    DrawScreenSprite(&solidList, 0, nullptr, 0, nullptr, 0, 0xFFFFFFFFu, 0, 0, QX_SPRITE_Z_ZERO, 5, corners, uv,
                     nullptr, nullptr, nullptr, 0, nullptr, 0);
    const gpu::Image frame = DrawFrame();
    ASSERT_EQ(legacy.icons.size(), 1u);

    // The expected frame.
    gpu::Image ref = test_support::SolidImage(kWidth, kHeight, background);
    for (uint32_t y = 150; y < 210; ++y)
        for (uint32_t x = 150; x < 210; ++x)
            ref.SetPixel(x, y, marker);
    // Queued line: cells texel for texel from pixel (1.5 qx, 1.5 qy); the icon escape advances
    // 36 layout units (54 pixels) and the icon is drawn there on a later layer.
    const int32_t qpx = qx * 3 / 2, qpy = qy * 3 / 2;
    int32_t pen = qpx, iconX = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'^') {
            iconX = pen;
            pen += 54;
            i = text.find(u';', i);
            continue;
        }
        const CellFont::Cell c = cf.cells.at(text[i]);
        for (int32_t y = 0; y < cf.lineHeight; ++y)
            for (int32_t x = 0; x < c.w; ++x)
                ref.SetPixel(uint32_t(pen + x), uint32_t(qpy + y),
                             Over(0xFFFFFF, float(cf.Alpha(c.x + x, c.y + y)) / 255.0f,
                                  ref.Pixel(uint32_t(pen + x), uint32_t(qpy + y))));
        pen += c.w;
    }
    ASSERT_NEAR(legacy.icons[0].x * 1.5f, float(iconX), 1e-3f);
    for (int32_t y = qpy + 3; y < qpy + 33; ++y)
        for (int32_t x = iconX + 6; x < iconX + 48; ++x)
            ref.SetPixel(uint32_t(x), uint32_t(y), iconColour);
    // System-font line: the face's own bitmaps at the font's size, in target pixels from
    // (1.5 sx, 1.5 sy).
    const int32_t px = QX_TextRenderService::GetInstance()->GetSystemFonts().at(0).pixelSize;
    const int32_t asc = face.Ascender(px);
    pen = sx * 3 / 2;
    for (char16_t ch : sysText) {
        plat::font::GlyphBitmap b;
        ASSERT_TRUE(face.Rasterize(ch, px, &b));
        for (int32_t y = 0; y < b.height; ++y)
            for (int32_t x = 0; x < b.width; ++x) {
                const uint32_t X = uint32_t(pen + b.left + x), Y = uint32_t(sy * 3 / 2 + asc - b.top + y);
                ref.SetPixel(X, Y, Over(0xFFCC00, float(b.coverage[size_t(y) * size_t(b.width) + size_t(x)]) / 255.0f,
                                        ref.Pixel(X, Y)));
            }
        pen += b.advance;
    }
    EXPECT_TRUE(test_support::ImagesMatch(frame, ref, 3));
}

} // namespace
