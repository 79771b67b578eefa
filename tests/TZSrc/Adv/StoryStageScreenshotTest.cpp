// The story stage on OpenGL (llvmpipe) in process: the test room of the content tools as the
// current background and three characters of the test content set (their cell images,
// palettes and actions, as the character loader leaves them in its slots) made by the story
// character manager, seen through the story camera and drawn as the scene player draws the
// stage. Three characters standing on the room with one of them mid-throw and the camera
// zoomed in, and a frame of a sine shake, against reviewed references
// (tests/TZSrc/Adv/reference).
#include "StoryStageScreenshotSuite.h"

using namespace adv_stage_test;
using Scene::Adv::AdvCharacter;

namespace {

class StoryStageScreenshot : public StoryStageScreenshotSuite {};

TEST_F(StoryStageScreenshot, ThreeCharactersOnTheRoomOneMidThrowWithTheCameraZoomedIn)
{
    ASSERT_NE(Create(0, "hero", -2.5f, -1.0f), nullptr);
    AdvCharacter* friendly = Create(1, "friend", 0.0f, 1.0f);
    ASSERT_NE(friendly, nullptr);
    friendly->SetFacing(1);   // turned to the right, the others as made (facing left)
    AdvCharacter* guest = Create(2, "guest", 1.5f, -1.5f);
    ASSERT_NE(guest, nullptr);
    Frames(2);
    const float onStep[3] = {4.2f, content_tools::StoryRoomGeometry::kStepHeight, -0.8f};
    guest->StartThrow(onStep, 30);
    const float middle[3] = {0.5f, 0.0f, 0.0f};
    Camera().MoveTo(0, middle);
    Camera().ZoomTo(10, 30.0f);
    Frames(14);
    EXPECT_GT(guest->GetPosition()[1], 0.5f) << "in the air";
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(Frame()), kScreenshotReferences / "stage-throw-zoom.png", 6));
}

TEST_F(StoryStageScreenshot, AFrameOfASineShake)
{
    ASSERT_NE(Create(0, "hero", -1.0f, 0.0f), nullptr);
    ASSERT_NE(Create(1, "friend", 1.0f, 0.0f), nullptr);
    Frames(2);
    const plat::gpu::Image still = test_support::QuarterImage(Frame());
    const float amplitude[3] = {0.4f, 0.3f, 0.0f};
    Camera().StartSineShake(40, amplitude, 30.0f);
    Frames(2);
    const plat::gpu::Image shaken = test_support::QuarterImage(Frame());
    EXPECT_NE(Camera().GetShakeOffset()[0], 0.0f);
    EXPECT_FALSE(test_support::ImagesMatch(shaken, still, 6)) << "the whole view moved with the look-at point";
    EXPECT_TRUE(test_support::MatchesReference(shaken, kScreenshotReferences / "stage-shake.png", 6));
}

} // namespace
