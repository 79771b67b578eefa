// The story staff roll in the real game binary on SDL's off-screen driver, on the test
// content set: the play scene (25) started with the story switch plays "storytest"'s
// "sceneStaffroll", which shows the roll, scrolls the test block (every kind of line), waits
// while its last lines stand and brings the last line up to its place. Pictured at fixed
// frames after the scene's fade-in and compared, at a quarter of their size, with reviewed
// references; a second run presses the skip button mid-roll and the scene ends after the
// skip fade, the last line never shown.
#include "app/ScriptedBinaryRun.h"
#include "app/StoryBinaryRun.h"

#include <fstream>
#include <string>

namespace {

using game_binary::PadAnswers;
using story_binary::FadeInFrame;
using story_binary::kFadeIn;

class StoryStaffrollBinary : public game_binary::ScriptedGameBinary {
protected:
    const story_binary::Env story_ = {{"FERROLUNE_SCENE", "25"}, {"FERROLUNE_STORY", "storytest:sceneStaffroll"}};

    // A first headless run learns the frame of the fade-in.
    int LearnFadeIn()
    {
        PrepareSave(true);
        const std::string script = PadAnswers(1400) + "wait " + kFadeIn + "\n+1 0\n";
        if (Run(script, 400, story_) != 0)
            return -1;
        return FadeInFrame(Stderr());
    }

    // The scene's script starts this many frames after the fade-in note.
    static constexpr int kStart = 40;
};

TEST_F(StoryStaffrollBinary, TheRollScrollsEveryKindOfLineAndTheLastLineComesToRest)
{
    const int fadeIn = LearnFadeIn();
    ASSERT_GT(fadeIn, 0) << Stderr();
    ExpectInOrder({"story: play storytest/sceneStaffroll", kFadeIn});

    const story_binary::Shots shots = {
        {"story-staffroll-entering", kStart + 60},
        {"story-staffroll-mid", kStart + 215},
        {"story-staffroll-last", kStart + 540},
    };
    const std::string script = PadAnswers(fadeIn - 20) + "wait " + kFadeIn + "\n+1 0\n";
    ASSERT_EQ(Run(script, fadeIn + kStart + 640, story_binary::DrawnEnv(story_, shots, fadeIn), false), 0);
    const std::string err = Stderr();
    std::ofstream(test_support::ArtifactFolder() / "story-staffroll-stderr.txt") << err << AssertLog();
    ASSERT_EQ(FadeInFrame(err), fadeIn) << "the drawn run reaches the same frames\n" << err;
    ExpectInOrder({"story: play storytest/sceneStaffroll", "story: staff roll Staffroll_Test for 360 frames",
                   "story: staff roll last line", "story: scene ended"});
    EXPECT_EQ(err.find("staff roll screen is a stand-in"), std::string::npos) << err;
    EXPECT_EQ(AssertLog().find("staffroll"), std::string::npos) << "the file and its images are read\n" << AssertLog();
    story_binary::ExpectShotsMatchReferences(shots, err);
}

TEST_F(StoryStaffrollBinary, TheSkipButtonMidRollEndsTheSceneAfterTheSkipFade)
{
    const int fadeIn = LearnFadeIn();
    ASSERT_GT(fadeIn, 0) << Stderr();
    // Offsets count from the fade-in note's frame.
    const std::string script = PadAnswers(fadeIn - 20) + "wait " + kFadeIn + "\n+1 0\n+" + std::to_string(kStart + 150) +
                               " 0 a\n+" + std::to_string(kStart + 153) + " 0\n";
    // Unskipped, the scene's waits end it 560 frames after its start: this run stops long
    // before that.
    ASSERT_EQ(Run(script, fadeIn + kStart + 320, story_), 0);
    const std::string err = Stderr();
    std::ofstream(test_support::ArtifactFolder() / "story-staffroll-skip-stderr.txt") << err << AssertLog();
    ExpectInOrder({"story: staff roll Staffroll_Test for 360 frames", kFadeIn, "story: scene ended"});
    EXPECT_EQ(err.find("story: staff roll last line"), std::string::npos) << "skipped before the roll ends\n" << err;
}

} // namespace
