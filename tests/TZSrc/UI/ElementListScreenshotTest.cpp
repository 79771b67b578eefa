// A cursor list on the OpenGL device: items straddling the view's top and bottom edges are
// clipped by the view's stencil mask, the scroll bar's track and thumb show their caps and
// stretch band, and the right-stick hint shows its pad glyph beside the thumb. Everything
// outside the view but the hint stays as the clear left it. Expected pixels are computed
// here from the list's geometry and the test content set's own images.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../Scene/Consumer/ResidentImagesSupport.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "TZSrc/UI/game_ElementList.h"
#include "content/ContentFolderWriter.h"
#include "content/UIContent.h"
#include "support/ScreenshotSuite.h"
#include "support/SourcePaths.h"
#include "support/TestFolders.h"
#include "TZSrc/System/TextureListGenerator.h"

namespace {

namespace gpu = plat::gpu;
using namespace Scene::Common::UI;

constexpr uint32_t kBackground = 0xFF202428u;
constexpr int32_t kLayer = 140;
constexpr uint32_t kItemColours[2] = {0xFFC04040u, 0xFF40A060u};

// Layout units (1280 x 720) to target pixels.
int32_t P(float units) { return int32_t(std::lround(units * 1.5f)); }

// The resident set's images (the icon sheet) become textures of the OpenGL device.
using DeviceImageGenerator = texture_test::ImageGenerator<QXDX_CStaticTextureListFactory>;

int32_t g_white = -1;

// A solid block of its own colour, clipped to the list's view by the mask value.
class Block final : public game_ElementBase {
public:
    Block(float h, uint32_t colour) : m_colour(colour)
    {
        height = h;
        selectable = 1;
    }
    void Initialize() override {}
    void Update() override {}
    void Draw(float x, float y, float depth, int32_t layer) override
    {
        DrawImageScaled(g_white, x, y, depth, m_colour, 1, layer, 0, 300.0f / 16.0f, height / 16.0f, nullptr, 0, 0,
                        int32_t(0x10200u | maskValue));
    }
    void Release() override {}
    void SetSelect(bool) override {}

private:
    uint32_t m_colour;
};

struct Decoded {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> argb;
};

// Paints the rectangle [x0, x1) x [y0, y1) of target pixels, shrunk by `margin` on every
// side (where filtering or rasterisation may go either way the expected frame keeps the
// drawn pixels).
void Paint(gpu::Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t margin, uint32_t argb)
{
    for (int32_t y = std::max(y0 + margin, 0); y < std::min(y1 - margin, int32_t(image.height)); ++y)
        for (int32_t x = std::max(x0 + margin, 0); x < std::min(x1 - margin, int32_t(image.width)); ++x)
            image.SetPixel(uint32_t(x), uint32_t(y), argb);
}

class ElementListScreenshot : public test_support::ScreenshotSuite {
protected:
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (Started()) {
            EXPECT_EQ(RegisterGameShaders(1280.0f, 720.0f), 1) << "the game shaders did not register";
        }
    }
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        if (!Started())
            return;
        GAME_CETCManager::GetInstance().Clear();
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        std::string error;
        ASSERT_TRUE(resident_.Build(&error)) << error;
        guide_ = GetSystemData()->options211804[0];
        frame_ = GetGameState()->frameCounters[0];
        GetSystemData()->options211804[0] = 1;   // pad glyphs only: the hint shows "RStick_S"
        GetGameState()->frameCounters[0] += 1;
        ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        GetSystemData()->options211804[0] = guide_;
        GetGameState()->frameCounters[0] = frame_;
        GetResidentImageSet().ResetLoadState();
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        GAME_CETCManager::GetInstance().Clear();
        ScreenshotSuite::TearDown();
    }

    // A full-HD image of the test content set's static archive, registered under its name.
    static Decoded AddContentImage(const std::string& package, const char* name)
    {
        Decoded out;
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(content_tools::ReadWholeFile(package, bytes, &error)) << error;
        QX_CPackage archive;
        if (!archive.Open(bytes.data(), bytes.size(), package.c_str(), &error))
            return out;
        const QX_CPackage::SearchResult found = archive.SearchFile(name);
        EXPECT_TRUE(found.found) << name;
        if (!found.found)
            return out;
        QX_CTexture_HIP hip;
        hip.m_dataSize = archive.GetFileSize(found.index);
        EXPECT_EQ(hip.Bind(archive.GetFileData(found.index)), 1) << name;
        out.width = hip.GetWidth();
        out.height = hip.GetHeight();
        out.argb.resize(size_t(out.width) * size_t(out.height));
        EXPECT_EQ(hip.Decode(out.argb.data(), out.width, out.height, out.width * 4, 0), 1) << name;
        const Decoded& d = out;
        const int32_t handle = AddImage(d.width, d.height, [&d](int32_t x, int32_t y) {
            return d.argb[size_t(y) * size_t(d.width) + size_t(x)];
        });
        TextureListManager::GetInstance()->GetTextureList(handle)->SetHighResolution(1);
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        return out;
    }

    DeviceImageGenerator generator_;
    consdraw::ResidentImages resident_;
    int32_t guide_ = 0;
    uint32_t frame_ = 0;
};

TEST_F(ElementListScreenshot, ItemsAreClippedToTheViewBesideTheBarAndTheStickHint)
{
    test_support::TempDir folder;
    std::string error;
    ASSERT_TRUE(content_tools::WriteUITestSources(folder.Str(), test_support::SourceDir() + "/content/test/src",
                                                  &error))
        << error;
    const std::string fhd = folder.Str() + "/gen/ui/fhd_ads.pac";
    const Decoded track = AddContentImage(fhd, "Common_Scroll.hip");
    const Decoded thumb = AddContentImage(fhd, "Commonm_ScrollBar.hip");
    ASSERT_EQ(track.width, 32);
    ASSERT_EQ(thumb.height, 64);
    g_white = AddImage(16, 16, [](int32_t, int32_t) { return 0xFFFFFFFFu; });

    // A view of 400 x 250 at (200, 120); ten blocks of 60 with gaps of 10; the cursor on the
    // seventh scrolls it so that the fourth block straddles the top edge and the eighth the
    // bottom one (a bottom margin of -25 leaves room below the cursor's block).
    ScrollViewParam p;
    p.originX = 200.0f;
    p.originY = 120.0f;
    p.viewWidth = 400.0f;
    p.viewHeight = 250.0f;
    p.mode = kModeCursor;
    p.barAllowed = 1;
    p.rightStick = 1;
    p.maskValue = 9;
    p.spacing = 10.0f;
    p.bottomMargin = -25.0f;
    p.clamp = 1;
    game_ElementList list;
    list.Create();
    list.Setup(p);
    for (int i = 0; i < 10; ++i)
        list.AddElement(new Block(60.0f, kItemColours[i % 2]));
    list.SetCursor(6, false);
    ASSERT_FLOAT_EQ(list.GetScrollY(), -135.0f);
    list.DrawAt(0.5f, kLayer);
    const gpu::Image actual = DrawFrame();
    list.Clear();
    list.Destroy();

    // The expected frame starts as the drawn one; every region whose colour is known is
    // painted over it, a margin of 2 pixels short of its edges.
    gpu::Image expected = actual;
    const float viewLeft = 200.0f, viewTop = 120.0f, viewRight = 600.0f, viewBottom = 370.0f;
    const float barX = viewLeft + 400.0f - kScrollBarWidth;
    const float content = 10 * 60.0f + 9 * 10.0f;
    const float thumbLength = 250.0f * 250.0f / content;
    const float thumbTop = viewTop - (250.0f - thumbLength) * ((-135.0f - viewTop) / (content - 250.0f));
    // The stick hint's glyph: icon 194's 42-unit quad from (-3, -5), at 0.87, from the point
    // beside the thumb's middle; its cell is checked on its own below.
    const float hintX = barX + kStickHintX + kStickHintInset, hintY = thumbTop + thumbLength * 0.5f;
    const float k = 0.87f;
    const float glyphLeft = hintX - 3.0f * k, glyphTop = hintY - 5.0f * k, glyphSize = 42.0f * k;

    // Outside the view and the glyph nothing changed.
    for (uint32_t y = 0; y < expected.height; ++y)
        for (uint32_t x = 0; x < expected.width; ++x) {
            const int32_t px = int32_t(x), py = int32_t(y);
            const bool inView = px >= P(viewLeft) - 2 && px < P(viewRight) + 2 && py >= P(viewTop) - 2 &&
                                py < P(viewBottom) + 2;
            const bool inGlyph = px >= P(glyphLeft) - 2 && px < P(glyphLeft + glyphSize) + 2 &&
                                 py >= P(glyphTop) - 2 && py < P(glyphTop + glyphSize) + 2;
            if (!inView && !inGlyph)
                expected.SetPixel(x, y, kBackground);
        }
    // Inside it: the blocks cut at the view's edges, the background in the gaps below them
    // and right of them.
    Paint(expected, P(500.0f), P(viewTop), P(barX), P(viewBottom), 2, kBackground);
    for (int i = 0; i < 10; ++i) {
        const float top = -135.0f + 70.0f * float(i), bottom = top + 60.0f;
        const float t = std::max(top, viewTop), b = std::min(bottom, viewBottom);
        if (t < b)
            Paint(expected, P(viewLeft), P(t), P(500.0f), P(b), 2, kItemColours[i % 2]);
        const float gapTop = std::max(bottom, viewTop), gapBottom = std::min(bottom + 10.0f, viewBottom);
        if (gapTop < gapBottom)
            Paint(expected, P(viewLeft), P(gapTop), P(500.0f), P(gapBottom), 2, kBackground);
    }
    // The bar, 21.33 wide at the view's right edge: caps of 24 texels (16 units) at both ends
    // of the track and of the thumb, the stretch band between.
    const auto bar = [&expected, barX](const Decoded& image, float top, float length) {
        const auto at = [&image](int32_t y) { return image.argb[size_t(y) * size_t(image.width) + 16u]; };
        const int32_t left = P(barX), right = P(barX + kScrollBarDrawWidth);
        Paint(expected, left, P(top), right, P(top + 16.0f), 2, at(0));
        Paint(expected, left, P(top + length - 16.0f), right, P(top + length), 2, at(63));
        // The 16 stretching rows are filtered: next to the caps their first and last rows
        // blend with the caps' over half a stretched texel.
        const int32_t blend = int32_t(std::ceil((length - 32.0f) * 1.5f / 16.0f * 0.5f)) + 2;
        const int32_t bandTop = P(top + 16.0f) + blend, bandBottom = P(top + length - 16.0f) - blend;
        Paint(expected, left, bandTop - 2, right, bandBottom + 2, 2, at(30));
    };
    // The area in `expected` keeps the drawn pixels again (the track is known only round the
    // thumb, which covers it).
    const auto keep = [&expected, &actual](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t y = std::max(y0, 0); y < std::min(y1, int32_t(actual.height)); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, int32_t(actual.width)); ++x)
                expected.SetPixel(uint32_t(x), uint32_t(y), actual.Pixel(uint32_t(x), uint32_t(y)));
    };
    bar(track, viewTop, 250.0f);
    keep(P(barX) - 2, P(thumbTop) - 2, P(barX + kScrollBarDrawWidth) + 2, P(thumbTop + thumbLength) + 2);
    bar(thumb, thumbTop, thumbLength);
    // The glyph lies over the bar: its area is checked on its own below.
    keep(P(glyphLeft) - 2, P(glyphTop) - 2, P(glyphLeft + glyphSize) + 2, P(glyphTop + glyphSize) + 2);
    EXPECT_TRUE(test_support::ImagesMatch(actual, expected, 3));

    // The glyph's upper part shows the hue of icon 194's cell (its number's bars are below).
    const uint32_t hue = content_tools::GlyphCellTexel(194, 20, 10, 61, 9);
    const gpu::Image cellArea = [&] {
        gpu::Image want = actual;
        for (int32_t y = P(glyphTop + glyphSize * 0.2f); y < P(glyphTop + glyphSize * 0.45f); ++y)
            for (int32_t x = P(glyphLeft + glyphSize * 0.25f); x < P(glyphLeft + glyphSize * 0.75f); ++x)
                want.SetPixel(uint32_t(x), uint32_t(y), hue);
        return want;
    }();
    EXPECT_TRUE(test_support::ImagesMatch(actual, cellArea, 3)) << "the stick hint's glyph";
}

} // namespace
