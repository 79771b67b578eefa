// The tutorial overlay on the OpenGL device with the test content set's tutorial archives
// (images registered from each archive's "fhd_ads.pac" as the controller registers them) and
// the Run topic's movie: a picture page and a movie page at full opacity. The layout's
// 1920 x 1080 units are the target's pixels, so the expected colours are placed straight
// from the pages' numbers; places where texts, edges or filtering may go either way are
// left out of the comparison.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../BuiltTestContent.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/Tutorial/game_TutorialPages.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_MovieBackground.h"
#include "movie/MovieClipWriter.h"
#include "platform/Movie.h"
#include "platform/MovieTestSupport.h"

namespace {

using namespace Scene::Common::UI;
namespace gpu = plat::gpu;

constexpr uint32_t kW = test_support::ScreenshotSuite::kWidth, kH = test_support::ScreenshotSuite::kHeight;
constexpr uint32_t kBackground = 0xFF203040u;
constexpr int32_t kLayer = 131;

// The expected frame: only the filled places are compared, the rest is taken from the
// actual frame.
struct Expected {
    gpu::Image image = test_support::SolidImage(kW, kH, 0);
    std::vector<uint8_t> checked = std::vector<uint8_t>(size_t(kW) * kH, 0);

    template <class Colour>
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour colour)
    {
        for (int32_t y = std::max(y0, 0); y < std::min(y1, int32_t(kH)); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, int32_t(kW)); ++x) {
                image.SetPixel(uint32_t(x), uint32_t(y), colour(x, y));
                checked[size_t(y) * kW + size_t(x)] = 1;
            }
    }
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t argb)
    {
        Fill(x0, y0, x1, y1, [argb](int32_t, int32_t) { return argb; });
    }
    gpu::Image Against(const gpu::Image& actual) const
    {
        gpu::Image out = image;
        if (actual.width != kW || actual.height != kH)
            return out;
        for (uint32_t y = 0; y < kH; ++y)
            for (uint32_t x = 0; x < kW; ++x)
                if (!checked[size_t(y) * kW + x])
                    out.SetPixel(x, y, actual.Pixel(x, y));
        return out;
    }
};

// `over` with alpha a/255 over the opaque `under`; the target's alpha is blended alike.
uint32_t Blend(uint32_t over, uint32_t under)
{
    const uint32_t a = over >> 24;
    uint32_t out = uint32_t(std::lround((float(a) * float(a) + 255.0f * float(255 - a)) / 255.0f)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
        out |= uint32_t(std::lround((float(o) * float(a) + float(u) * float(255 - a)) / 255.0f)) << shift;
    }
    return out;
}

class TutorialScreenshot : public test_support::GameScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        GAME_CETCManager::GetInstance().Clear();
        plat::movie::SetDefaultBackend(plat::movie::Backend::Ffmpeg);
        plat::movie::SetDefaultTimeSource(&m_time);
        m_generator.movies = &m_movies;
        texture_test::GeneratorFactory install(&m_generator);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        SetTextureListFactory(kTextureListStatic, &m_lists);
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        SetContentFolder(menutest::Content().Asset());
        SetScrambleKey(menutest::Content().key);
        // Handle 0 counts as no image to the drawing calls: the first list goes to an image
        // nobody draws, as the start-up's lists take it in the game.
        AddImage(1, 1, [](int32_t, int32_t) { return 0u; });
        RegisterArchive("data/ETC/tutorial_simg.pac");
        RegisterArchive("data/ETC/tutorial_simg_scene/tutorial_simg_run.pac");
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        SetTextureListFactory(kTextureListStatic, nullptr);
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        plat::movie::SetDefaultBackend(plat::movie::Backend::Default);
        plat::movie::SetDefaultTimeSource(nullptr);
        SetContentFolder("asset");
        SetScrambleKey(QX_ScrambleKey());
        ScreenshotSuite::TearDown();
    }

    // Every image of the archive's "fhd_ads.pac", registered under its name as the
    // controller registers them.
    void RegisterArchive(const char* path)
    {
        m_archives.push_back(menutest::Content().Read(path));
        const std::vector<uint8_t>& bytes = m_archives.back();
        QX_CPackage archive, images;
        ASSERT_TRUE(archive.Open(bytes.data(), bytes.size(), path, nullptr)) << path;
        ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(archive, "fhd_ads.pac", &images, nullptr),
                  Scene::Common::ResourceManagement::EntryOpen::kOpened)
            << path;
        for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
            const char* name = images.GetFileName(i);
            const int32_t handle = Scene::Common::ResourceManagement::CreateStaticImageList(
                name, images.GetFileData(i), images.GetFileSize(i), false, 1);
            ASSERT_GE(handle, 0) << name;
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        }
    }
    // Keeps the frame for a look (the artifact folder) and compares it.
    ::testing::AssertionResult Check(const gpu::Image& actual, const Expected& expected, const char* file,
                                     uint32_t tolerance)
    {
        gpu::WritePng((test_support::ArtifactFolder() / file).string(), actual);
        return test_support::ImagesMatch(actual, expected.Against(actual), tolerance);
    }

    // What every page shows: the veil round the sub-window and the sub-window's middle.
    static void ExpectFrame(Expected& e)
    {
        const uint32_t veil = Blend(0xC0000000u, kBackground);
        e.Fill(0, 0, 100, 420, veil);   // above and below the arrows' height
        e.Fill(0, 580, 100, 1080, veil);
        e.Fill(1820, 0, 1920, 420, veil);
        e.Fill(0, 1010, 1920, 1080, veil);
        e.Fill(130, 20, 420, 80, 0xFFF4ECD8u);   // the sub-window's middle
    }

    std::vector<std::vector<uint8_t>> m_archives;   // the images bind to these bytes
    plat::movie::ManualTime m_time;
    QXDX_CMovieTextureFactory m_movies;
    QXDX_CStaticTextureListFactory m_lists;
    texture_test::ImageGenerator<QXDX_CStaticTextureListFactory> m_generator;
};

TEST_F(TutorialScreenshot, APicturePageAtFullOpacity)
{
    game_TutorialRun run;
    run.Setup();
    run.active = 1;
    run.alpha = 1.0f;
    run.Draw(kLayer);
    const gpu::Image actual = DrawFrame();

    Expected e;
    ExpectFrame(e);
    // The picture (1024 x 512 layout units at (448, 94)) inside its frame's 2-texel edges
    // (35 and 20 units, softened by filtering): the checker of 64-texel cells, their
    // borders left out.
    e.Fill(560, 132, 1360, 574, [](int32_t x, int32_t y) -> uint32_t {
        const int32_t tx = x - 448, ty = y - 94;
        return ((tx / 64 + ty / 64) & 1) ? 0xFF3C78B4u : 0xFF9CC8E8u;
    });
    for (int32_t x = 448; x < 1472; x += 64)
        e.Fill(x - 3, 132, x + 3, 574, [&](int32_t px, int32_t py) { return actual.Pixel(uint32_t(px), uint32_t(py)); });
    for (int32_t y = 94; y < 606; y += 64)
        e.Fill(560, y - 3, 1360, y + 3, [&](int32_t px, int32_t py) { return actual.Pixel(uint32_t(px), uint32_t(py)); });
    // The explanation box right of where the text can reach.
    e.Fill(1480, 880, 1540, 905, 0xFFFFF8ECu);
    // No left arrow on the first page: the veil left of the window at the arrows' height.
    e.Fill(40, 440, 100, 560, Blend(0xC0000000u, kBackground));
    EXPECT_TRUE(Check(actual, e, "picture-page.png", 4));
}

TEST_F(TutorialScreenshot, AMoviePageAtFullOpacity)
{
    game_TutorialRun run;
    run.Setup();
    run.active = 1;
    run.alpha = 1.0f;
    run.pages.GoTo(1);
    run.pages.FinishTurn();
    auto* page = dynamic_cast<game_TutorialMoviePage*>(run.pages.GetPage(1));
    ASSERT_NE(page, nullptr);
    for (int32_t i = 0; i <= game_MovieBackground::kWaitLength; ++i)
        run.pages.Update();
    ASSERT_EQ(page->movie->IsReady(), 1) << "data/movie/Tutorial_CY_RunMovie_2.wmv did not open";
    m_time.Advance(50000);   // frame 0 only
    ASSERT_TRUE(movietest::PollUntil([&] { return page->movie->HasFrame() == 1; }));
    run.Draw(kLayer);
    const gpu::Image actual = DrawFrame();

    Expected e;
    ExpectFrame(e);
    // The movie over 910 x 512 units from (505, 94), quadrant q of frame 0 in its quarter q;
    // each quarter's middle is compared.
    const int32_t left = 505, top = 94, w = 910, h = 512;
    for (int q = 0; q < 4; ++q) {
        const int32_t x0 = left + (q % 2) * w / 2, y0 = top + (q / 2) * h / 2;
        e.Fill(x0 + 60, y0 + 50, x0 + w / 2 - 60, y0 + h / 2 - 50, 0xFF000000u | movie_tools::PatternColor(0, q));
    }
    e.Fill(1480, 880, 1540, 905, 0xFFFFF8ECu);
    EXPECT_TRUE(Check(actual, e, "movie-page.png", uint32_t(movietest::kTolerance)));
}

} // namespace
