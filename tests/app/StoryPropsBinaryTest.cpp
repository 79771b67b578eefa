// The story props in the real game binary on the test content set: "storytest"'s
// "sceneProps" sets a stage of lanterns alone, then the props' stage (the crate, two
// lanterns, a lamp and a post), moves a lantern straight and plays its animation, throws the
// crate, has a character carry and drop it, turns a lantern, hides a shadow, plays an emote
// at a point and a repeating one over the walking character, deletes it by its handle and
// clears every effect. Pictured off-screen at fixed frames after the fade-in against
// tests/app/reference/story-props-*.png, and the same in two runs.
#include "app/StorySceneBinary.h"

namespace {

using game_binary::SceneShot;

// Frames after the fade-in line; the scene's script starts about 30 frames after it.
const std::vector<SceneShot> kPropsShots = {
    {"lanterns", 40},   // the first stage: two lanterns alone, each with its shadow
    {"stage", 65},      // the props' stage: the crate, the lanterns, the lamp and the post on the step
    {"straight", 105},  // a lantern on its straight move, playing its "hit" animation
    {"throw", 135},     // the crate in its flight
    {"carry", 225},     // the character carrying the crate
    {"drop", 245},      // the crate dropped on the floor, a lantern turned, the lamp without shadow
    {"effect", 285},    // an emote at a point
    {"emote", 330},     // the repeating emote over the walking character
    {"deleted", 370},   // the repeating one deleted by its handle, another emote at a point
    {"cleared", 395},   // every effect gone
};

class StoryPropsBinary : public game_binary::StorySceneBinary {
protected:
    const Env kProps = Scene("storytest:sceneProps");
};

TEST_F(StoryPropsBinary, ThePropsSceneRunsToItsEndWithItsPropsAndEffects)
{
    PrepareSave(true);
    ASSERT_EQ(Run(EveryFrame(1800), 1700, kProps), 0);
    ExpectInOrder({"story: play storytest/sceneProps", kFadeIn, "story: scene ended, next scene 7"});
    if (HasFailure())
        ADD_FAILURE() << Said();
    const std::string log = AssertLog();
    for (const char* said : {"Not found stageobject", "Not found character", "adv_crate", "adv_shadow", "adv_lantern",
                             "room_props", "room_lanterns", "3D model pack", "cannot call", "StageObject3D"})
        EXPECT_EQ(log.find(said), std::string::npos) << said << "\n" << log;
    for (const char* standIn : {"the stage objects are a stand-in", "the story effects are a stand-in",
                                "the stage placement loader is a stand-in"})
        EXPECT_EQ(Stderr().find(standIn), std::string::npos) << Stderr();
}

TEST_F(StoryPropsBinary, PicturesAtFixedFramesMatchTheReferencesAndASecondRun)
{
    ExpectShotsMatch(kProps, 1700, 440, "story-props", kPropsShots);
}

} // namespace
