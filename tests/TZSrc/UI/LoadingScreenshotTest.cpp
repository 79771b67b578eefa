// The loading UI and the movie widget on the OpenGL device, read back from the 1920 x 1080
// target and compared with images the test computes itself: the letters two-toned (top
// and bottom halves) and the movie's quadrants tell that both come out upright.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/game_LoadingUIManager.h"
#include "TZSrc/UI/game_MovieBackground.h"
#include "content/ContentFolderWriter.h"
#include "platform/Movie.h"
#include "platform/MovieTestSupport.h"
#include "support/ScreenshotSuite.h"

namespace {

using namespace Scene::Common::UI;
namespace gpu = plat::gpu;

constexpr uint32_t kW = test_support::ScreenshotSuite::kWidth, kH = test_support::ScreenshotSuite::kHeight;
constexpr uint32_t kBackground = 0xFF203040u;
constexpr int32_t kLayer = 140;

// UI units (1280 x 720) to target pixels.
int32_t P(float units) { return int32_t(std::lround(units * 1.5f)); }

// The expected frame, with the pixels where filtering or rasterisation may go either way
// taken from the actual frame before comparing.
struct Expected {
    gpu::Image image;
    std::vector<uint8_t> skip;
    explicit Expected(uint32_t colour) : image(test_support::SolidImage(kW, kH, colour)), skip(size_t(kW) * kH, 0) {}

    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t argb)
    {
        for (int32_t y = std::max(y0, 0); y < std::min(y1, int32_t(kH)); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, int32_t(kW)); ++x)
                image.SetPixel(uint32_t(x), uint32_t(y), argb);
    }
    void Skip(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        for (int32_t y = std::max(y0, 0); y < std::min(y1, int32_t(kH)); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, int32_t(kW)); ++x)
                skip[size_t(y) * kW + size_t(x)] = 1;
    }
    // The band of `margin` pixels either side of a rectangle's edges.
    void SkipEdges(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t margin)
    {
        Skip(x0 - margin, y0 - margin, x1 + margin, y0 + margin);
        Skip(x0 - margin, y1 - margin, x1 + margin, y1 + margin);
        Skip(x0 - margin, y0 - margin, x0 + margin, y1 + margin);
        Skip(x1 - margin, y0 - margin, x1 + margin, y1 + margin);
    }
    gpu::Image Against(const gpu::Image& actual) const
    {
        gpu::Image out = image;
        if (actual.width != kW || actual.height != kH)
            return out;
        for (uint32_t y = 0; y < kH; ++y)
            for (uint32_t x = 0; x < kW; ++x)
                if (skip[size_t(y) * kW + x])
                    out.SetPixel(x, y, actual.Pixel(x, y));
        return out;
    }
};

// Letter images 60 x 64 texels, full-HD: the margins the letter table gives are clear, the
// rest is one colour above the middle row and another below it.
constexpr int32_t kLetterMargins[11][2] = {{6, 6},   {17, 17}, {18, 18}, {13, 13}, {19, 19}, {18, 18},
                                           {19, 18}, {24, 26}, {20, 19}, {19, 18}, {24, 24}};
uint32_t LetterTop(int32_t image) { return 0xFF000000u | uint32_t(0x30 + image * 16) << 16 | 0x2000u | 0x90u; }
uint32_t LetterBottom(int32_t image) { return 0xFF200030u | uint32_t(0x60 + image * 12) << 8; }
// Which letter image each character of "@Now Loading..." shows (-1: the space).
constexpr int32_t kImageOfCharacter[15] = {0, 1, 2, 3, -1, 4, 2, 5, 6, 7, 8, 9, 10, 10, 10};

class LoadingScreenshot : public test_support::ScreenshotSuite {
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
        GAME_CETCManager::GetInstance().Clear();
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 77);
        if (Started())
            ClearScreen(0, 0, kBackground, 0x1000000);
    }
    void TearDown() override
    {
        QX_CRandom::GetInstance()->Init(streams_);
        GAME_CETCManager::GetInstance().Clear();
        ScreenshotSuite::TearDown();
    }

    static int32_t Register(const char* name, int32_t w, int32_t h, bool highResolution,
                            const std::function<uint32_t(int32_t, int32_t)>& argb)
    {
        const int32_t handle = AddImage(w, h, argb);
        if (QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle))
            list->SetHighResolution(highResolution ? 1 : 0);
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        return handle;
    }
    static void RegisterLetters()
    {
        for (int32_t i = 0; i <= 10; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Common_Load_%02d.hip", int(i));
            const int32_t left = kLetterMargins[i][0], right = kLetterMargins[i][1];
            Register(name, 60, 64, true, [=](int32_t x, int32_t y) -> uint32_t {
                if (x < left || x >= 60 - right)
                    return 0;
                return y < 32 ? LetterTop(i) : LetterBottom(i);
            });
        }
    }

    int32_t streams_ = 0;
};

TEST_F(LoadingScreenshot, LettersAndDriftingShapesOverTheNearWhiteBackground)
{
    RegisterLetters();
    Register("cmn_white.hip", 64, 64, false, [](int32_t, int32_t) { return 0xFFFFFFFFu; });
    const uint32_t shapes[3] = {0xFFE04040u, 0xFF40C040u, 0xFF4040E0u};
    for (int32_t i = 0; i < 3; ++i) {
        const char* names[3] = {"Loading_Effect_00.hip", "Loading_LoadEffect_01.hip", "Loading_LoadEffect_02.hip"};
        Register(names[i], 30, 30, true, [=](int32_t, int32_t) { return shapes[i]; });
    }
    game_LoadingUIManager ui;
    ui.Build();
    ui.SetMode(1);
    ui.Show();
    for (int i = 0; i < 30; ++i)   // the background has faded in
        ui.Update();
    ASSERT_EQ(ui.GetBackground().GetState(), game_LoadingBg::kStateShown);
    ui.Draw();
    const gpu::Image actual = DrawFrame();

    Expected expected(0xFFF6F7F5u);
    // The background's edges lie on the target's: rasterisation may leave the outermost
    // row and column to the clear colour.
    expected.SkipEdges(0, 0, int32_t(kW), int32_t(kH), 1);
    // The effects turn and drift: their whole reach is skipped.
    game_LoadingBg& bg = ui.GetBackground();
    for (int32_t i = 0; i < bg.GetEffectCount(); ++i) {
        const game_LoadingEffectNode& e = *bg.GetEffect(i);
        const float cx = 640.0f + e.GetPropertyValue(kPropPositionX), cy = 360.0f + e.GetPropertyValue(kPropPositionY);
        const float r = std::hypot(e.GetWidth(), e.GetHeight()) / 2.0f * e.GetPropertyValue(kPropScaleX) + 2.0f;
        expected.Skip(P(cx - r), P(cy - r), P(cx + r), P(cy + r));
    }
    // The letters resting in their row: their top half one colour, the bottom the other.
    game_LoadingAnimationUI& letters = ui.GetNowLoading();
    const float nodeLeft = 1280.0006f - 52.0f - letters.GetWidth(), nodeTop = 720.00037f - 56.0f - letters.GetHeight();
    int checked = 0;
    for (int32_t i = 0; i < letters.GetLetterCount(); ++i) {
        game_Sprite& s = *letters.GetLetter(i);
        const game_UIObject::Rect r = s.GetRect();
        const float x = nodeLeft + letters.GetWidth() / 2.0f + r.x, y = nodeTop + letters.GetHeight() / 2.0f + r.y;
        if (!s.IsActive())
            continue;
        if (s.GetCurrentClip()) {   // jumping or dimming: its whole way is skipped
            expected.Skip(P(x) - 2, P(y - 11.0f) - 2, P(x + r.width) + 2, P(y + r.height) + 2);
            continue;
        }
        const int32_t image = kImageOfCharacter[i];
        const int32_t x0 = P(x), x1 = P(x + r.width), y0 = P(y), ym = P(y + r.height / 2.0f), y1 = P(y + r.height);
        expected.Fill(x0, y0, x1, ym, LetterTop(image));
        expected.Fill(x0, ym, x1, y1, LetterBottom(image));
        expected.SkipEdges(x0, y0, x1, y1, 2);
        expected.Skip(x0, ym - 2, x1, ym + 2);
        ++checked;
    }
    EXPECT_GE(checked, 8);
    EXPECT_TRUE(test_support::ImagesMatch(actual, expected.Against(actual), 3));
}

class MovieScreenshot : public LoadingScreenshot {
protected:
    void SetUp() override
    {
        LoadingScreenshot::SetUp();
        plat::movie::SetDefaultBackend(plat::movie::Backend::Ffmpeg);
        plat::movie::SetDefaultTimeSource(&time_);
        generator_.movies = &movies_;
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        QX_ScrambleKey::Bytes bytes{};
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 13 + 5);
        const QX_ScrambleKey key(bytes);
        std::string error;
        shape_.width = 128;
        shape_.height = 96;
        ASSERT_TRUE(content_tools::WriteStoredFile(folder_.File("content"), "data/movie/quarters.wmv",
                                                   movietest::ClipBytes(folder_, shape_), key, &error))
            << error;
        SetContentFolder(folder_.File("content"));
        SetScrambleKey(key);
    }
    void TearDown() override
    {
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        plat::movie::SetDefaultBackend(plat::movie::Backend::Default);
        plat::movie::SetDefaultTimeSource(nullptr);
        SetContentFolder("asset");
        SetScrambleKey(QX_ScrambleKey());
        LoadingScreenshot::TearDown();
    }

    test_support::TempDir folder_;
    plat::movie::ManualTime time_;
    movie_tools::ClipShape shape_;
    QXDX_CMovieTextureFactory movies_;
    texture_test::ListGenerator generator_;
};

TEST_F(MovieScreenshot, ADecodedFrameFillsTheFramedRectangleUpright)
{
    Register("cmn_white.hip", 64, 64, false, [](int32_t, int32_t) { return 0xFFFFFFFFu; });
    // The outline: a 10-texel dark edge round a clear middle.
    Register("MovieOutlineFrame.hip", 32, 32, false, [](int32_t x, int32_t y) -> uint32_t {
        const int32_t inset = std::min(std::min(x, y), std::min(31 - x, 31 - y));
        return inset < 10 ? 0xFF303030u : 0u;
    });
    game_MovieBackground movie;
    movie.Initialize(640, 480, 1, 0, 1);
    movie.ChangeMovie("quarters");
    for (int i = 0; i < game_MovieBackground::kWaitLength; ++i)
        movie.Update();
    ASSERT_EQ(movie.IsReady(), 1);
    time_.Advance(50000);   // frame 0 only
    ASSERT_TRUE(movietest::PollUntil([&] { return movie.HasFrame() == 1; }));
    movie.Draw(200, 100, 0.0f, kLayer, false);
    const gpu::Image actual = DrawFrame();

    Expected expected(kBackground);
    const float left = 200, top = 100, right = 840, bottom = 580;
    const float b = 3.333335f;
    // The backing shows only where neither the outline nor the picture covers it.
    expected.Fill(P(left - b), P(top - b), P(right + b), P(bottom + b), 0xFF303030u);
    // The picture: quadrant q of frame 0 in the rectangle's quarter q.
    const float midX = (left + right) / 2.0f, midY = (top + bottom) / 2.0f;
    const float quarters[4][4] = {
        {left, top, midX, midY}, {midX, top, right, midY}, {left, midY, midX, bottom}, {midX, midY, right, bottom}};
    for (int q = 0; q < 4; ++q) {
        const float* r = quarters[q];
        expected.Fill(P(r[0]), P(r[1]), P(r[2]), P(r[3]), 0xFF000000u | movie_tools::PatternColor(0, q));
        expected.SkipEdges(P(r[0]), P(r[1]), P(r[2]), P(r[3]), 8);
    }
    // Where the outline's edge lies over the picture and the backing, either may show.
    expected.Skip(P(left - b) - 2, P(top - b) - 2, P(right + b) + 2, P(top - b + 10) + 2);
    expected.Skip(P(left - b) - 2, P(bottom + b - 10) - 2, P(right + b) + 2, P(bottom + b) + 2);
    expected.Skip(P(left - b) - 2, P(top - b) - 2, P(left - b + 10) + 2, P(bottom + b) + 2);
    expected.Skip(P(right + b - 10) - 2, P(top - b) - 2, P(right + b) + 2, P(bottom + b) + 2);
    EXPECT_TRUE(test_support::ImagesMatch(actual, expected.Against(actual), movietest::kTolerance));
}

} // namespace
