// The gallery on OpenGL with the test content's image set, lists, pictures and movie: the
// grid with the header and the cursor's trail, a picture at its second pattern with the
// pattern counter, and a movie frame over the whole screen. Pictures and the movie are
// checked against their own texels and the clip's pattern colours; the grid and the counter
// (texts of the test glyph set) against reviewed references.
#include <algorithm>
#include <memory>
#include <tuple>

#include "../../UI/BuiltTestContent.h"
#include "GalleryTestSupport.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Image/QX_CTexture_HIP.h"
#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "QXLib/Online/ClassGeneratorHolder.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_TextRenderService.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Gallery/GalleryViewers.h"
#include "TZSrc/Scene/Gallery/GalleryVisualTask.h"
#include "TZSrc/Scene/Gallery/SCENE_CGallery.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "content/ConsumerContent.h"
#include "content/GeneratedImages.h"
#include "movie/MovieClipWriter.h"
#include "platform/Utf.h"
#include "platform/Movie.h"
#include "platform/MovieTestSupport.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace gpu = plat::gpu;
using Gallery::VisualTask;

// Reads picture packages from the built content and makes real textures and movies.
class ContentServices : public gallery_test::FakeServices {
public:
    bool StartRead(const char* path, int32_t slot, int32_t* request) override
    {
        if (!files.count(path))
            files[path] = menutest::Content().Read(path);
        if (files[path].empty())
            files.erase(path);
        return FakeServices::StartRead(path, slot, request);
    }
    int32_t CreatePatternList() override { return GetEngineGalleryServices().CreatePatternList(); }
    bool SetPatternImage(int32_t list, const uint8_t* data, uint32_t size, std::string* why) override
    {
        return GetEngineGalleryServices().SetPatternImage(list, data, size, why);
    }
    void ClearPatternImage(int32_t list) override { GetEngineGalleryServices().ClearPatternImage(list); }
    QX_CMovieTexture* CreateMovieTexture(int32_t* handle) override
    {
        return GetEngineGalleryServices().CreateMovieTexture(handle);
    }
    QX_CMovieTexture* GetMovieTexture(int32_t handle) override
    {
        return GetEngineGalleryServices().GetMovieTexture(handle);
    }
};

class GalleryScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        LoadTexts("GV_NameTag_Category1\nPictures\nGV_NameTag_Category2\nMovies\nMM_Item_episode\nEpisodes\n"
                  "GV_NameTag_AWCG\nArtwork\nGV_PleaseWait\nPlease wait\n");
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    void SetUp() override
    {
        GameTextSuite::SetUp();
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        // What the gallery makes is the scene's, as after its load: its end releases that
        // alone, never the suite's texts and images.
        MarkSceneResourceLevel();
        // The movie lists beside the suite's static lists and images; put back afterwards.
        m_previous = ClassGeneratorHolder::GetInstance().GetGenerator();
        m_generator.movies = &m_movies;
        texture_test::GeneratorFactory install(&m_generator);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        plat::movie::SetDefaultBackend(plat::movie::Backend::Ffmpeg);
        plat::movie::SetDefaultTimeSource(&m_time);
        SetContentFolder(menutest::Content().Asset());
        SetScrambleKey(menutest::Content().key);
        SetGalleryServices(&m_services);
        m_mode = GetGameState()->matchMode;
        GetGameState()->matchMode = kGalleryModeGallery;
        m_set = menutest::Content().Read("data/gr/gr_gallery_cmn.pac");
        std::string error;
        ASSERT_TRUE(GetImageSet("gr_gallery").BuildFromArchives(m_set.data(), uint32_t(m_set.size()), nullptr, 0, &error))
            << error;
        GalleryItemList& lists = GalleryItemList::GetInstance();
        lists.Allocate();
        for (int32_t list = 0; list < 2; ++list) {
            m_lists[list] = menutest::Content().Read(SCENE_CGallery::ListPackagePath(kGalleryModeGallery, list));
            QX_CPackage package;
            ASSERT_TRUE(package.Open(m_lists[list].data(), m_lists[list].size(), "list", &error)) << error;
            ASSERT_TRUE(lists.ReadPackage(list, package, kGalleryModeGallery, &error)) << error;
        }
        m_scene = std::make_unique<SCENE_CGallery>();
        m_scene->CreateTasks();
        ASSERT_NE(m_scene->GetTask(0), nullptr);
    }
    void TearDown() override
    {
        if (m_scene)
            for (int32_t tab = 0; tab < 2; ++tab)
                if (VisualTask* task = m_scene->GetTask(tab))
                    task->Release();
        m_scene.reset();
        GetImageSet("gr_gallery").ResetLoadState();
        SetGalleryServices(nullptr);
        GetGameState()->matchMode = m_mode;
        GetGalleryTaskState(0) = Gallery::GalleryTaskState();
        GetGalleryTaskState(1) = Gallery::GalleryTaskState();
        GetGallerySavedTab() = 0;
        FileBufferTable::GetInstance().FreeNonResident();
        SetContentFolder("asset");
        SetScrambleKey(QX_ScrambleKey());
        plat::movie::SetDefaultBackend(plat::movie::Backend::Default);
        plat::movie::SetDefaultTimeSource(nullptr);
        texture_test::GeneratorFactory back(m_previous);
        ClassGeneratorHolder::GetInstance().SetGenerator(back);
        GameTextSuite::TearDown();
    }

    void Frames(int32_t n, std::initializer_list<int32_t> keys = {})
    {
        for (int32_t i = 0; i < n; ++i) {
            m_services.Press(i == 0 ? keys : std::initializer_list<int32_t>{});
            m_scene->UpdateTasks();
            m_scene->UpdateTabKeys();
            m_scene->UpdateTabAnimation();
        }
        m_services.Clear();
    }
    gpu::Image Draw(int32_t tab)
    {
        m_scene->DrawTabHeader();
        m_scene->GetTask(tab)->Draw();
        const gpu::Image frame = DrawFrame();
        gpu::WritePng((test_support::ArtifactFolder() / "frame.png").string(), frame);
        return frame;
    }
    // The ARGB texels of pattern `pattern` of a picture package of the content.
    std::vector<uint32_t> PatternTexels(const char* item, int32_t pattern, int32_t* w, int32_t* h)
    {
        const std::vector<uint8_t> bytes = menutest::Content().Read(std::string("data/gallery/") + item + ".pac");
        QX_CPackage outer, inner;
        std::vector<uint32_t> argb;
        if (!outer.Open(bytes.data(), bytes.size(), item, nullptr))
            return argb;
        const QX_CPackage::SearchResult found = outer.SearchFile("fhd_ads.pac");
        if (!found.found || !inner.Open(outer.GetFileData(found.index), outer.GetFileSize(found.index), "fhd", nullptr))
            return argb;
        QX_CTexture_HIP hip;
        hip.m_dataSize = inner.GetFileSize(uint32_t(pattern));
        if (hip.Bind(inner.GetFileData(uint32_t(pattern))) != 1)
            return argb;
        *w = hip.GetWidth();
        *h = hip.GetHeight();
        argb.resize(size_t(*w) * size_t(*h));
        hip.Decode(argb.data(), *w, *h, *w * 4, 0);
        return argb;
    }

    ContentServices m_services;
    std::unique_ptr<SCENE_CGallery> m_scene;
    std::vector<uint8_t> m_set, m_lists[2], m_shopSet, m_text;
    int32_t m_mode = 0;
    GAME_CClassGenerator* m_previous = nullptr;
    plat::movie::ManualTime m_time;
    QXDX_CMovieTextureFactory m_movies;
    texture_test::ImageGenerator<QXDX_CStaticTextureListFactory> m_generator;
};

const std::filesystem::path kReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Scene/Gallery/reference";

TEST_F(GalleryScreenshot, TheGridWithTheCursorGlidingAndItsTrail)
{
    Frames(14);
    Frames(3, {VisualTask::kKeyRight});
    const gpu::Image frame = Draw(0);
    // The selected thumbnail (item 5, cell 5) at full brightness: its middle, away from the
    // cursor's frame, is the thumbnail's own texel; the others are dimmed to 0.85.
    const Gallery::Thumbnail& selected = *m_scene->GetTask(0)->thumbnails->At(5);
    EXPECT_TRUE(selected.selected);
    EXPECT_FLOAT_EQ(selected.brightness, 1.0f);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), kReferences / "gallery-grid.png", 6));
}

TEST_F(GalleryScreenshot, APictureAtItsSecondPatternWithThePatternCounter)
{
    Frames(14);
    Frames(1, {VisualTask::kKeyDecide});   // ep_01: three patterns
    Frames(30);
    Gallery::ImageViewer& viewer = *m_scene->GetTask(0)->imageViewer;
    ASSERT_EQ(viewer.GetState(), Gallery::ImageViewer::kShowing);
    Frames(1, {VisualTask::kKeyDecide});
    Frames(40);
    ASSERT_EQ(viewer.pattern, 1);
    ASSERT_FLOAT_EQ(viewer.alpha, 1.0f);
    const gpu::Image frame = Draw(0);
    // Zoom base 4000: 480 texels over 1280 units, four target pixels a texel, centred at
    // (640, 384 + pan y): texel (tx, ty) fills x 4tx.., y 36 + 4 ty + 1.5 pan y ...
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> texels = PatternTexels("ep_01", 1, &w, &h);
    ASSERT_EQ(w, 480);
    const float top = (384.0f + viewer.panY - 135.0f * viewer.zoom) * 1.5f;
    gpu::Image expected = frame;
    int32_t checked = 0;
    for (int32_t ty = 8; ty < h - 8; ty += 7)
        for (int32_t tx = 8; tx < w - 8; tx += 7) {
            const uint32_t texel = texels[size_t(ty) * size_t(w) + size_t(tx)];
            // Only texels whose neighbours share their colour: filtering leaves them alone.
            if (texels[size_t(ty) * size_t(w) + size_t(tx + 1)] != texel ||
                texels[size_t(ty + 1) * size_t(w) + size_t(tx)] != texel ||
                texels[size_t(ty) * size_t(w) + size_t(tx - 1)] != texel ||
                texels[size_t(ty - 1) * size_t(w) + size_t(tx)] != texel)
                continue;
            const uint32_t x = uint32_t(4 * tx + 2), y = uint32_t(top + float(4 * ty + 2));
            if (y >= 1080 || (x >= 1500 && y < 160) || y >= 1010)
                continue;   // the counter's corner and the guide bar's band are left out
            expected.SetPixel(x, y, texel);
            ++checked;
        }
    EXPECT_GT(checked, 1000);
    EXPECT_TRUE(test_support::ImagesMatch(frame, expected, 3));
    // The counter "2/3" at (1100, 64) in the test glyphs (white blocks).
    EXPECT_TRUE(test_support::MatchesReference(test_support::CropImage(frame, 1600, 80, 160, 80),
                                               kReferences / "gallery-counter.png", 4));
}

TEST_F(GalleryScreenshot, AMovieFrameOverTheWholeScreen)
{
    Frames(2);
    Frames(1, {SCENE_CGallery::kKeyTabRight});
    Frames(14);
    VisualTask& task = *m_scene->GetTask(1);
    ASSERT_EQ(task.ItemUnderCursor(), 4) << "mv_opening";
    Frames(1, {VisualTask::kKeyDecide});
    Frames(34);
    ASSERT_EQ(task.GetState(), VisualTask::kMoviePlay) << (m_services.failures.empty() ? "" : m_services.failures[0]);
    // The first frames stay hidden behind the veil.
    EXPECT_EQ(task.movieViewer->delay, Gallery::MovieViewer::kStartDelay - 1);
    Frames(Gallery::MovieViewer::kStartDelay - 1);
    ASSERT_EQ(task.movieViewer->delay, 0);
    m_time.Advance(50000);   // frame 0 only
    QX_CMovieTexture* movie = GetEngineGalleryServices().GetMovieTexture(task.movieViewer->texture);
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(movietest::PollUntil([&] { return movie->HasNewFrame() == 1; }));
    const gpu::Image frame = Draw(1);
    // The clip (320 x 176) over 1280 x 768 units: six target pixels a clip pixel across,
    // 1152 / 176 down; each quadrant's middle shows frame 0's colour of that quadrant.
    movie_tools::ClipShape shape;
    shape.width = 320;
    shape.height = 176;
    for (int q = 0; q < 4; ++q) {
        int cx = 0, cy = 0;
        movie_tools::QuadrantCentre(shape, q, &cx, &cy);
        const uint32_t x = uint32_t(cx * 6), y = uint32_t(float(cy) * 1152.0f / 176.0f);
        ASSERT_LT(y, 1080u);
        EXPECT_TRUE(movietest::ColorNear(frame.Pixel(x, y), movie_tools::PatternColor(0, q)))
            << "quadrant " << q << std::hex << ": " << frame.Pixel(x, y) << " for " << movie_tools::PatternColor(0, q);
    }
    Frames(1, {VisualTask::kKeyExtra});
    Frames(2);
    EXPECT_EQ(task.GetState(), VisualTask::kBrowse);
}

// Mode 10 (the item shop's list mode) on a list and images made here: the frame of every
// item, the frame and character icon of its kind and its text from the gallery's text
// table in that table's own font.
TEST_F(GalleryScreenshot, ShopItemsShowTheirFramesIconsAndTableTexts)
{
    GetGameState()->matchMode = kGalleryModeShopList;
    std::vector<content_tools::PackageEntry> images;
    std::string error;
    for (const auto& [name, w, h, argb] : {std::tuple{"itm_frame.hip", 1100, 150, 0xFF405060u},
                                           std::tuple{"itm_frame_rvoi.hip", 24, 160, 0xFFE04080u},
                                           std::tuple{"itm_ch_ic_01.hip", 24, 24, 0xFF40E080u},
                                           std::tuple{"itm_ch_ic_02.hip", 24, 24, 0xFFE0E040u}}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(content_tools::HipBytes(w, h, [argb = argb](int32_t, int32_t) { return argb; }, bytes, &error));
        images.push_back({name, std::move(bytes)});
    }
    std::vector<uint8_t> inner;
    ASSERT_TRUE(content_tools::BuildPackage(images, content_tools::PackageOptions(), inner, &error)) << error;
    m_shopSet.clear();
    ASSERT_TRUE(content_tools::BuildPackage({{"fullimg.pac", inner}}, content_tools::PackageOptions(), m_shopSet, &error));
    ASSERT_TRUE(GetImageSet("gr_itemshop").BuildFromArchives(m_shopSet.data(), uint32_t(m_shopSet.size()), nullptr, 0,
                                                             &error))
        << error;
    const std::vector<formats2d_tools::AtfRow> rows = {{"Item_vo_01_Unlock", plat::utf::ToUtf16("Voice one")},
                                                       {"Item_vo_02_Unlock", plat::utf::ToUtf16("Voice two")}};
    ASSERT_TRUE(content_tools::BuildTextPackage(rows, "eng", 32, m_text, &error)) << error;
    QX_CPackage text;
    ASSERT_TRUE(text.Open(m_text.data(), m_text.size(), "gallery_text.pac", &error)) << error;
    // Room for the package's font and table, as the renderer's start-up makes it; taken
    // away again at the end when the suite had none. A table that earlier tests of the
    // process left full (scene fonts are only given back with their scene's level) is made
    // anew as well: this test's font must find a free slot whatever ran before it.
    const auto full = [](const ResourceTable& table) { return table.GetCount() >= table.GetCapacity(); };
    const bool fonts = full(FontManager::GetInstance()->GetFontTable());
    const bool tables = full(*TextTableManager::GetInstance());
    if (fonts)
        FontManager::GetInstance()->Init(16, 4);
    if (tables)
        TextTableManager::GetInstance()->Init(4);
    // The table's font draws through the font manager's queue, which the text service
    // renders.
    QX_TextRenderService::Install();
    struct PutBack {
        bool fonts, tables;
        ~PutBack()
        {
            QX_TextRenderService::Install(false);
            FontManager::GetInstance()->ClearText();
            if (fonts)
                FontManager::GetInstance()->Init(0, 0);
            if (tables)
                TextTableManager::GetInstance()->Init(0);
        }
    } putBack{fonts, tables};
    int32_t table = -1;
    ASSERT_EQ(LoadFontPackage(&text, 0, &table), 1);
    GalleryItemList::GetInstance().textTable = table;
    // A shop row is a frame across the screen: one item a row here.
    ASSERT_TRUE(gallery_test::ReadList(
        0, {"title", "dummy", "dummy", "dummy", "vo_01", "dummy", "dummy", "dummy", "vo_02", "dummy"},
        kGalleryModeShopList));
    auto task = VisualTask::Create(0);
    ASSERT_NE(task, nullptr);
    task->RestoreState(Gallery::GalleryTaskState());   // off the header onto the first item
    ASSERT_EQ(task->ItemUnderCursor(), 4);
    task->Activate();
    for (int32_t i = 0; i < 12; ++i)
        task->Update(0);
    task->Draw();
    const gpu::Image frame = DrawFrame();
    gpu::WritePng((test_support::ArtifactFolder() / "frame.png").string(), frame);
    task->Release();
    GetImageSet("gr_itemshop").ResetLoadState();
    GalleryItemList::GetInstance().textTable = -1;
    // The frames' plain middle, dimmed (0.85) but for the selected first item.
    EXPECT_TRUE(movietest::ColorNear(frame.Pixel(uint32_t(45 * 1.5 + 60), uint32_t(253 * 1.5 + 200)), 0x405060u, 3));
    EXPECT_TRUE(movietest::ColorNear(frame.Pixel(uint32_t(45 * 1.5 + 60), uint32_t(425 * 1.5 + 200)),
                                     uint32_t(0x40 * 0.85) << 16 | uint32_t(0x50 * 0.85) << 8 | uint32_t(0x60 * 0.85), 3));
    // Both rows with their icons and texts.
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(test_support::CropImage(frame, 0, 360, 1920, 560)),
                                               kReferences / "gallery-shop-items.png", 6));
}

} // namespace
