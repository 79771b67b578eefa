// The shared screenshot fixture itself: a frame drawn through the renderer comes back from
// the target as drawn, a mismatch leaves its three images where the failure says, and what
// a test adds is gone for the next one.
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/ResourceTable.h"
#include "support/ScreenshotSuite.h"
#include "support/TestFolders.h"

#include <filesystem>

namespace {

using test_support::ImagesMatch;
using test_support::SolidImage;
namespace gpu = plat::gpu;

class ScreenshotSuiteTest : public test_support::ScreenshotSuite {};

TEST_F(ScreenshotSuiteTest, AnImageDrawnAsASpriteComesBackTexelForTexel)
{
    // 2D positions are in the 1280 x 720 screen space, which the target shows 1.5 times
    // larger: the 32 x 32 image over 32 x 32 pixels at (300, 150). Its v runs from 0 at the
    // top row to -1 at the bottom row, as on every screen sprite.
    auto colour = [](int32_t x, int32_t y) { return 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8 | 0x40u; };
    const int32_t list = AddImage(32, 32, colour);
    ClearScreen(0, 0, 0xFF102030u, 0);
    const float l = 200, t = 100, size = 32.0f * 2.0f / 3.0f;
    const float corners[8] = {l, t, l + size, t, l, t + size, l + size, t + size}, uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    DrawScreenSprite(&list, 0, nullptr, 0, nullptr, 0, 0xFFFFFFFFu, 0, 0, QX_SPRITE_Z_ZERO, 10, corners, uv, nullptr,
                     nullptr, nullptr, 0, nullptr, 0);
    gpu::Image expected = SolidImage(kWidth, kHeight, 0xFF102030u);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            expected.SetPixel(300 + x, 150 + y, colour(int32_t(x), int32_t(y)));
    EXPECT_TRUE(ImagesMatch(DrawFrame(), expected, 2));
}

TEST_F(ScreenshotSuiteTest, TheTextureListsATestAddedAreGoneForTheNext)
{
    const int32_t before = TextureListManager::GetInstance()->GetCount();
    AddImage(4, 4, [](int32_t, int32_t) { return 0xFFFFFFFFu; });
    EXPECT_EQ(TextureListManager::GetInstance()->GetCount(), before + 1);
    TearDown();
    EXPECT_EQ(TextureListManager::GetInstance()->GetCount(), before);
    SetUp();
}

TEST(ImagesMatchTest, AMismatchLeavesActualExpectedAndDifferenceWhereTheFailureSays)
{
    test_support::TempDir artifacts;
    test_support::ScopedEnv env("FERROLUNE_TEST_ARTIFACTS", artifacts.Str().c_str());
    gpu::Image expected = SolidImage(8, 4, 0xFF808080u), actual = expected;
    actual.SetPixel(5, 2, 0xFF808083u);   // one channel off by 3
    EXPECT_TRUE(ImagesMatch(actual, expected, 3));
    EXPECT_TRUE(std::filesystem::is_empty(artifacts.Path())) << "a match writes nothing";

    const ::testing::AssertionResult first = ImagesMatch(actual, expected, 2);
    ASSERT_FALSE(first);
    const std::filesystem::path dir = artifacts.Path() / "ImagesMatchTest.AMismatchLeavesActualExpectedAndDifferenceWhereTheFailureSays";
    const std::string message = first.message();
    EXPECT_NE(message.find("1 pixels differ"), std::string::npos) << message;
    EXPECT_NE(message.find("(5, 2)"), std::string::npos) << message;
    EXPECT_NE(message.find(dir.string()), std::string::npos) << message;

    gpu::Image back;
    ASSERT_TRUE(gpu::ReadPng((dir / "actual.png").string(), back));
    EXPECT_TRUE(ImagesMatch(back, actual, 0));
    ASSERT_TRUE(gpu::ReadPng((dir / "expected.png").string(), back));
    EXPECT_TRUE(ImagesMatch(back, expected, 0));
    ASSERT_TRUE(gpu::ReadPng((dir / "difference.png").string(), back));
    EXPECT_EQ(back.Pixel(5, 2), 0xFFFF0000u) << "the differing pixel is red";
    EXPECT_EQ(back.Pixel(0, 0), 0xFF404040u) << "the others are the expected image dimmed";

    // A second mismatch in the same test keeps the first one's images.
    EXPECT_FALSE(ImagesMatch(SolidImage(2, 2, 0), expected, 2));
    EXPECT_TRUE(std::filesystem::exists(dir / "actual-2.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "actual.png"));
}

TEST(MatchesReferenceTest, WritesWhenAskedComparesOtherwiseAndAMissingOneFails)
{
    test_support::TempDir dir;
    test_support::ScopedEnv artifacts("FERROLUNE_TEST_ARTIFACTS", dir.Str().c_str());
    const std::filesystem::path file = dir.Path() / "reference" / "part.png";
    gpu::Image drawn = SolidImage(6, 4, 0xFF102030u);
    drawn.SetPixel(5, 3, 0xFFFFFFFFu);
    {
        test_support::ScopedEnv write("FERROLUNE_WRITE_REFERENCES", "1");
        EXPECT_TRUE(test_support::MatchesReference(drawn, file));
    }
    test_support::ScopedEnv compare("FERROLUNE_WRITE_REFERENCES", nullptr);
    EXPECT_TRUE(test_support::MatchesReference(drawn, file));
    gpu::Image changed = drawn;
    changed.SetPixel(0, 0, 0xFF102036u);
    EXPECT_FALSE(test_support::MatchesReference(changed, file));
    EXPECT_TRUE(test_support::MatchesReference(changed, file, 6)) << "within the tolerance";
    EXPECT_FALSE(test_support::MatchesReference(drawn, dir.Path() / "missing.png"));
    EXPECT_TRUE(std::filesystem::exists(test_support::ArtifactFolder() / "missing.png"))
        << "the drawn image is left where the failure says";
    const gpu::Image part = test_support::CropImage(drawn, 4, 2, 4, 4);
    EXPECT_EQ(part.Pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(part.Pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(part.Pixel(3, 3), 0u) << "past the edge";
}

} // namespace
