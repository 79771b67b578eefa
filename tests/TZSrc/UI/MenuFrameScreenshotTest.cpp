// The menu frame on the OpenGL device with the test content set's images (the static image
// archive's, registered by name as the start-up registers them): the background with its band and left
// mask, the header with three title images, the footer with three guides and the guide
// character. Expected pixels come from the same images, placed where the frame's numbers
// say; the texts (the made-up glyph set's solid cells) are checked to show in their places.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BuiltTestContent.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Scene/Consumer/ResidentImagesSupport.h"
#include "TZSrc/Scene/Consumer/TestGlyphSet.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_GuideCharacter.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "content/ConsumerContent.h"
#include "support/ExpectedFrame.h"
#include "support/GameScreenSuite.h"

namespace {

namespace gpu = plat::gpu;
using namespace Scene::Common::UI;
using test_support::Texel;

constexpr int32_t kBackgroundLayer = 100, kHeaderLayer = 110, kFooterLayer = 120;
constexpr float kScale = 0.666667f;

// A decoded image of the content set.
struct Picture {
    int32_t width = 0, height = 0;
    bool highResolution = false;
    std::vector<uint32_t> argb;
    Texel Texels(uint32_t tint = 0xFFFFFFFFu) const
    {
        return [this, tint](int32_t x, int32_t y) {
            const uint32_t c = argb[size_t(y) * size_t(width) + size_t(x)];
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8)
                out |= (((c >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255u) << shift;
            return out;
        };
    }
    // Texture width and height in layout units.
    float W() const { return float(width) * (highResolution ? kScale : 1.0f); }
    float H() const { return float(height) * (highResolution ? kScale : 1.0f); }
};

// A voice manager that plays nothing (this test has no sound engine).
struct SilentVoices final : game_GuideCharacter::IVoiceManager {
    bool LoadVoiceBank(const QX_CPackage* package) override { return package != nullptr; }
    bool PlayVoice(const char*, int32_t* frames) override
    {
        *frames = 0;
        return false;
    }
    void StopVoice() override {}
};

class MenuFrameScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        LoadTexts("GB_Decide\nGo\nGB_Back\nBack\nGB_Page\nPage\nGC_Test_Welcome\nWelcome! Pick a mode.\n");
        // Every image of the static archive, also decoded for the expectations.
        RegisterStaticArchiveImages([](const StaticImage& image) {
            Picture& p = s_pictures[image.name];
            p.width = image.width;
            p.height = image.height;
            p.highResolution = image.fullHd;
            p.argb = image.argb;
        });
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    static void TearDownTestSuite()
    {
        s_pictures.clear();
        GameTextSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        m_language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
    }
    void TearDown() override
    {
        FileBufferTable::GetInstance().Free(game_GuideCharacter::kDataBuffer);
        FileBufferTable::GetInstance().Free(game_GuideCharacter::kVoiceBuffer);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, m_language);
        ScreenshotSuite::TearDown();
    }

    static const Picture& Image(const char* name)
    {
        static const Picture none;
        const auto found = s_pictures.find(name);
        EXPECT_NE(found, s_pictures.end()) << name;
        return found == s_pictures.end() ? none : found->second;
    }

    static inline std::map<std::string, Picture> s_pictures;
    int32_t m_language = 0;
};

// The band: the stripes image repeated over a 1666.6675 x 1466.6674 area turned -30 degrees
// about the screen's centre, scrolled `u` texels. Pixels near a stripe's edge are skipped.
void ExpectBand(test_support::ExpectedFrame& e, const Picture& band, float u)
{
    const float c = std::cos(-0.5235988f), s = std::sin(-0.5235988f);
    const Texel texel = band.Texels();
    for (uint32_t py = 0; py < e.image.height; ++py)
        for (uint32_t px = 0; px < e.image.width; ++px) {
            const float dx = (float(px) + 0.5f) / 1.5f - 640.0003f, dy = (float(py) + 0.5f) / 1.5f - 360.00018f;
            // Back through the rotation into the band's own units (one texel each).
            const float bx = dx * c + dy * s + 833.33374f, by = -dx * s + dy * c + 733.33368f;
            const float tx = bx - u, ty = by;
            auto at = [&](float x, float y) {
                const int32_t i = int32_t(std::floor(x)), j = int32_t(std::floor(y));
                return texel(((i % band.width) + band.width) % band.width, ((j % band.height) + band.height) % band.height);
            };
            const uint32_t t = at(tx, ty);
            if (t != at(tx - 1.0f, ty) || t != at(tx + 1.0f, ty) || t != at(tx, ty - 1.0f) || t != at(tx, ty + 1.0f)) {
                e.skip[size_t(py) * e.image.width + px] = 1;
                continue;
            }
            e.image.SetPixel(px, py, test_support::BlendOver(t, e.image.Pixel(px, py), 1.0f));
        }
}

// How many pixels of the box (layout units) differ from `colour` by more than 8 per channel
// in the actual frame, and how many are close to it.
int32_t CountNear(const gpu::Image& frame, float x0, float y0, float x1, float y1, uint32_t colour)
{
    int32_t n = 0;
    for (int32_t y = test_support::LayoutPixel(y0); y < test_support::LayoutPixel(y1); ++y)
        for (int32_t x = test_support::LayoutPixel(x0); x < test_support::LayoutPixel(x1); ++x) {
            if (x < 0 || y < 0 || x >= int32_t(frame.width) || y >= int32_t(frame.height))
                continue;
            const uint32_t p = frame.Pixel(uint32_t(x), uint32_t(y));
            bool near = true;
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(int32_t((p >> shift) & 0xFF) - int32_t((colour >> shift) & 0xFF)) <= 8;
            n += near;
        }
    return n;
}

TEST_F(MenuFrameScreenshot, BackgroundHeaderFooterAndTheGuideCharacter)
{
    // The screen's set-up, as a menu screen makes it once its archives are in.
    game_MenuBackground background;
    background.Load(255);
    for (int32_t i = 0; i < 255; ++i)
        background.Update();
    ASSERT_FLOAT_EQ(background.GetBandOffsetU(), 32.0f);

    const std::vector<uint8_t> list = menutest::Content().Read("data/ui/ui_headerimage_database_eng.json");
    game_MenuHeader header;
    header.Setup("Header_Test_A.hip", list.data(), list.size(), "ui_headerimage_database_eng.json");
    ASSERT_TRUE(header.PushImage("Header_Test_B.hip"));
    ASSERT_TRUE(header.PushImage("Header_Test_C.hip"));

    const std::vector<uint8_t> data = menutest::Content().Read("data/ui/ui_guidecharacter.pac");
    ASSERT_EQ(FileBufferTable::GetInstance().Alloc(game_GuideCharacter::kDataBuffer, int32_t(data.size())), 1);
    std::copy(data.begin(), data.end(), FileBufferTable::GetInstance().GetBuffer(game_GuideCharacter::kDataBuffer));
    game_MenuFooter footer;
    footer.Initialize(0, nullptr, new SilentVoices);
    footer.AddGuide("GB_Decide", 0);   // "OK"
    footer.AddGuide("GB_Back", 2);     // "NG"
    footer.AddGuideWithTag("GB_Page", "^mL1;^mR1;", false);
    footer.LayoutGuides();
    footer.GetGuideCharacter().Speak("GC_Test_Welcome", 0);
    for (int32_t i = 0; i < 30; ++i) {
        background.Update();
        header.Update();
        footer.Update();
    }
    ASSERT_EQ(footer.GetGuideCharacter().GetCounter(), footer.GetGuideCharacter().GetLimit());

    background.Draw(kBackgroundLayer);
    header.Draw(0.5f, kHeaderLayer);
    footer.Draw(1.0f, 0.5f, kFooterLayer);
    const gpu::Image actual = DrawFrame();
    gpu::WritePng((test_support::ArtifactFolder() / "menu_frame.png").string(), actual);

    test_support::ExpectedFrame e(kWidth, kHeight, 0xFF000000u);
    // Background: the base at twice its size about the centre, the band, the left mask's
    // column 1 over the left 482.67 units.
    const Picture& base = Image("MenuBg.hip");
    e.Texture(0.0003f, 0.00018f, 1280.0003f, 720.00018f, base.Texels(), base.width, base.height, 0, 0,
              float(base.width), float(base.height));
    ExpectBand(e, Image("MenuBg_Scroll.hip"), background.GetBandOffsetU());
    const Picture& mask = Image("Common_MenuBg_LeftMask.hip");
    e.Texture(0, 0, 482.6669f, 720.00037f, mask.Texels(), mask.width, mask.height, 1, 0, 2, 32);

    // Header: texels 600..724 of the bar over the top 85.33 units; the images in a row from
    // (86, 40), each without its 12-texel paddings, chevrons between them.
    const Picture& bar = Image("MenuBg_Header.hip");
    e.Texture(0, 0, 1280.0006f, 85.333374f, bar.Texels(), bar.width, bar.height, 600, 0, 724, 128);
    float x = 86.000038f;
    for (const char* name : {"Header_Test_A.hip", "MenuBg_Header_Icon.hip", "Header_Test_B.hip",
                             "MenuBg_Header_Icon.hip", "Header_Test_C.hip"}) {
        const Picture& p = Image(name);
        const bool title = std::string(name).rfind("Header_Test", 0) == 0;
        const float cut = title ? 12.0f : 0.0f;
        const float w = p.W() - 2.0f * cut * kScale, h = p.H();
        e.Texture(x, 40.000019f - h / 2.0f, x + w, 40.000019f + h / 2.0f, p.Texels(), p.width, p.height, cut, 0,
                  float(p.width) - cut, float(p.height));
        x += w;
    }

    // Footer: the bar (full-HD nine-slice, columns 28..35 stretched, in the brown of style 0)
    // ending at 1256.67, centred on 690; the guides' texts and glyphs are checked below.
    const Picture& foot = Image("Common_Footer.hip");
    const float barW = footer.GetBarWidth(), barH = foot.H();
    const float left = 1260.0006f - 3.333335f - barW, top = 690.0003f - barH / 2.0f;
    {
        const float k = 1.4999993f;
        const float gx[4] = {0, 28, barW * k - 28, barW * k}, gy[4] = {0, 0, barH * k, barH * k};
        float xs[4], ys[4];
        for (int i = 0; i < 4; ++i) {
            xs[i] = left + gx[i] * kScale;
            ys[i] = top + gy[i] * kScale;
        }
        const float u[4] = {0, 28, 36, 64}, v[4] = {0, 0, 64, 64};
        e.Grid(xs, ys, u, v, foot.Texels(game_MenuFooter::kBrownBar), foot.width, foot.height);
    }
    const UIPoint row = footer.GetGuideButtons().GetRowSize();
    const float rowRight = 1260.0006f - 22.00001f;
    // The glyphs' cells reach a little beyond the row's measured box.
    e.Skip(test_support::LayoutPixel(rowRight - row.x - 8.0f), test_support::LayoutPixel(690.0003f - row.y / 2.0f - 8.0f),
           test_support::LayoutPixel(rowRight + 8.0f), test_support::LayoutPixel(690.0003f + row.y / 2.0f + 8.0f));

    // The guide character: the idle face's first cell at three times its size, the balloon
    // (full-HD nine-slice, columns 128..167 stretched, every row stretched) beside it.
    const float gy = 574.00024f;
    const Picture& face = Image("GuideFace_Normal_00.hip");
    e.Texture(14.67f, gy + 7.33f, 14.67f + 3.0f * face.W(), gy + 7.33f + 3.0f * face.H(), face.Texels(), face.width,
              face.height, 0, 0, float(face.width), float(face.height));
    const Picture& balloon = Image("Common_GuideDialogue.hip");
    const float bx = 98.67f, by = gy + 2.67f;
    {
        const float k = 1.4999993f, bw = 750.67f, bh = 170.67f;
        const float gx[4] = {0, 128, bw * k - 88, bw * k}, gyy[4] = {0, 0, bh * k, bh * k};
        float xs[4], ys[4];
        for (int i = 0; i < 4; ++i) {
            xs[i] = bx + gx[i] * kScale;
            ys[i] = by + gyy[i] * kScale;
        }
        const float u[4] = {0, 128, 168, 256}, v[4] = {0, 0, 256, 256};
        e.Grid(xs, ys, u, v, balloon.Texels(), balloon.width, balloon.height);
    }
    // The hint's text (English: 62 units in, 34 down, 95 %) in its brown blocks.
    e.Skip(test_support::LayoutPixel(bx + 62.0f) - 3, test_support::LayoutPixel(by + 20.0f),
           test_support::LayoutPixel(bx + 62.0f + 653.0f), test_support::LayoutPixel(by + 80.0f));

    EXPECT_TRUE(test_support::ImagesMatch(actual, e.Against(actual), 3));

    // The texts show where they belong: white labels in the footer's row, the brown hint in
    // the balloon.
    EXPECT_GT(CountNear(actual, rowRight - row.x, 690.0003f - row.y / 2.0f, rowRight, 690.0003f + row.y / 2.0f,
                        0xFFFFFFFFu),
              300);
    EXPECT_GT(CountNear(actual, bx + 60.0f, by + 20.0f, bx + 715.0f, by + 80.0f, game_GuideCharacter::kTextColour), 300);
    EXPECT_GT(row.x, 100.0f);
}

} // namespace
