// The story stage in the real game binary on the test content set: "storytest"'s
// "sceneStage" sets the test room, creates three characters, walks one through waypoints
// with the camera following, moves one straight with its direction kept, throws one onto
// the step, zooms in and shakes the camera. Pictured off-screen at fixed frames after the
// fade-in against tests/app/reference/story-stage-*.png, and the same in two runs.
#include "app/StorySceneBinary.h"

namespace {

using game_binary::SceneShot;

// Frames after the fade-in line: the scene's script reaches its first move 60 frames after
// it (the 30-frame fade-in, then its 20-frame wait).
const std::vector<SceneShot> kStageShots = {
    {"walk", 80},      // the walker between its waypoints, the camera following it
    {"throw", 120},    // the thrown one at the top of its flight towards the step
    {"landing", 150},  // the thrown one on the step, where it landed without a landing action
    {"zoom", 190},     // the camera back on the middle of the room, zoomed in
    {"shake", 210},    // the sine shake at its widest
};

class StoryStageBinary : public game_binary::StorySceneBinary {
protected:
    const Env kStage = Scene("storytest:sceneStage");
};

TEST_F(StoryStageBinary, TheStageSceneRunsToItsEndWithItsCharactersAndBackground)
{
    PrepareSave(true);
    ASSERT_EQ(Run(EveryFrame(1600), 1500, kStage), 0);
    ExpectInOrder({"story: play storytest/sceneStage", "story: loading 4 resources for sceneStage", kFadeIn,
                   "story: scene ended, next scene 7"});
    if (HasFailure())
        ADD_FAILURE() << Said();
    const std::string log = AssertLog();
    for (const char* said : {"BgName", "Not found character", "Failed to create character", "Invalid argument",
                             "vectorText", "adv_room", "char_amber", "char_basil", "char_cobalt"})
        EXPECT_EQ(log.find(said), std::string::npos) << said << "\n" << log;
    EXPECT_EQ(Stderr().find("the background manager is a stand-in"), std::string::npos) << Stderr();
}

TEST_F(StoryStageBinary, PicturesAtFixedFramesMatchTheReferencesAndASecondRun)
{
    ExpectShotsMatch(kStage, 1500, 240, "story-stage", kStageShots);
}

} // namespace
