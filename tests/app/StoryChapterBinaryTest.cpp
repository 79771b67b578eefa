// The made-up story's scenes in the real game binary on SDL's off-screen driver, on the test
// content set: the first chapter's part before the match (its title plate, Amber and Basil
// on the test room with its props, the narrator's line in the message window) and scenario
// A's staff roll, the scene that follows its seventh chapter's win. Nothing is pressed once
// the scene fades in; pictured at fixed frames after the fade-in and compared, at a quarter
// of their size, with reviewed references (tests/app/reference/story-chapter-*.png).
#include "app/ScriptedBinaryRun.h"
#include "app/StoryBinaryRun.h"

#include <fstream>
#include <string>

namespace {

using game_binary::PadAnswers;
using story_binary::FadeInFrame;
using story_binary::kFadeIn;

class StoryChapterBinary : public game_binary::ScriptedGameBinary {
protected:
    static story_binary::Env Scene(const char* story) { return {{"FERROLUNE_SCENE", "25"}, {"FERROLUNE_STORY", story}}; }
    // The start-up's answers, then nothing from the fade-in on.
    static std::string UpToTheFadeIn(int until) { return PadAnswers(until) + "wait " + kFadeIn + "\n+1 0\n"; }

    // A headless run learns the fade-in's frame; a drawn run that reaches it on the same frame
    // (up to three tries) pictures the shots and runs `frames` past it. Its stderr is kept in
    // the artifacts.
    void PictureScene(const story_binary::Env& story, const story_binary::Shots& shots, int frames)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            PrepareSave(true);
            ASSERT_EQ(Run(UpToTheFadeIn(1400), 400, story), 0);
            const int fadeIn = FadeInFrame(Stderr());
            ASSERT_GT(fadeIn, 0) << Stderr();
            PrepareSave(true);
            ASSERT_EQ(Run(UpToTheFadeIn(fadeIn - 20), fadeIn + frames, story_binary::DrawnEnv(story, shots, fadeIn), false),
                      0);
            std::ofstream(test_support::ArtifactFolder() / (shots.front().first + "-stderr.txt")) << Stderr() << AssertLog();
            if (FadeInFrame(Stderr()) != fadeIn)
                continue;
            story_binary::ExpectShotsMatchReferences(shots, Stderr());
            return;
        }
        FAIL() << "the fade-in came on another frame in every drawn run";
    }
};

TEST_F(StoryChapterBinary, TheFirstChaptersSceneShowsItsTitleCastPropsAndMessageWindow)
{
    // The narrator's line typed out and waiting, the title plate still in.
    PictureScene(Scene("storya:A1_PartA"), {{"story-chapter-a1", 140}}, 170);
    ExpectInOrder({"story: play storya/A1_PartA", "story: loading", kFadeIn});
    const std::string err = Stderr();
    for (const char* fault : {"not loaded", "is missing", "stand-in"})
        EXPECT_EQ(err.find(fault), std::string::npos) << fault << "\n" << err;
    EXPECT_EQ(AssertLog(), "");
}

TEST_F(StoryChapterBinary, ScenarioAsStaffRollScrollsItsBlock)
{
    PictureScene(Scene("storya:Staffroll_A"), {{"story-chapter-staffroll-a", 240}}, 270);
    ExpectInOrder({"story: play storya/Staffroll_A", "story: staff roll Staffroll_ScenarioA for 360 frames", kFadeIn});
    EXPECT_EQ(Stderr().find("story: scene ended"), std::string::npos) << "the roll still scrolls\n" << Stderr();
    EXPECT_EQ(AssertLog(), "");
}

} // namespace
