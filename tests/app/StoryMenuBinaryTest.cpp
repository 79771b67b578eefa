// The story menu in the real game binary, headless on the test content set: a player who has
// seen the story tutorial but not the prologue decides the main menu's story entry; the story
// menu starts the prologue by itself, the prologue's lines are advanced to its end, the menu
// comes back on its scenario page with the prologue marked seen, and back leaves for the main
// menu.
#include "app/ScriptedBinaryRun.h"
#include "app/StoryBinaryRun.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;
// The story tutorial's seen flag in the save record.
constexpr int32_t kStoryTutorialSeen = 512;
// The story menu's first frame of its own, once its loads are in.
constexpr const char* kMenuFadeIn = "story menu: fade-in";
// The scenario page's picture and the chapter page's decide, frames after the menu's fade-in.
constexpr int kScenarioShot = 189;
constexpr int kDecide = 111;

using game_binary::Cycle;
using game_binary::PadAnswers;

class StoryMenuBinary : public game_binary::ScriptedGameBinary {
protected:
    // The start-up's answers up to soon after the hand-over, the story entry decided once the
    // menu takes input, then A every 30 frames (the prologue's lines) up to `until`.
    static std::string ToStory(int handOver, int input, int until)
    {
        return PadAnswers(handOver + 20) + std::to_string(input + 30) + " 0 a\n" + std::to_string(input + 33) +
               " 0\n" + Cycle(input + 120, until, 30, {{0, "0 a"}, {4, "0"}});
    }
};

TEST_F(StoryMenuBinary, TheStoryEntryPlaysThePrologueOnTheFirstVisitAndBackReturnsToTheMainMenu)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The frames of the hand-over and of the main menu's input.
        PrepareSave(true, kStoryTutorialSeen);
        ASSERT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
        const int handOver = FrameBefore(kHandOver);
        const int input = FrameBefore("mainmenu: input");
        ASSERT_GT(handOver, 0) << Stderr();
        ASSERT_GT(input, handOver) << Stderr();
        // The frame the prologue hands back to the menu, its lines advanced all along.
        PrepareSave(true, kStoryTutorialSeen);
        ASSERT_EQ(Run(ToStory(handOver, input, input + 3000), input + 3000, {{"FERROLUNE_SCENE", "7"}}), 0);
        const int back = FrameBefore("story: scene ended, next scene 29");
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ASSERT_GT(back, input) << Stderr();
        // The same road with the presses stopped at the prologue's end; back once the menu is
        // up again.
        const int leave = back + 150;
        PrepareSave(true, kStoryTutorialSeen);
        ASSERT_EQ(Run(ToStory(handOver, input, back) + std::to_string(leave) + " 0 b\n" + std::to_string(leave + 3) +
                          " 0\n",
                      leave + 300, {{"FERROLUNE_SCENE", "7"}}),
                  0);
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ExpectInOrder({"mainmenu: input", "mainmenu: scene 29 requested", "story menu: prologue starts (first visit)",
                       "story menu: leaving for scene 25", "story: play Prologue/scenePrologue", "story: fade-in",
                       "story: scene ended, next scene 29", "story menu: chapter 4-0 returned (not cleared)",
                       "story menu: back to the main menu", "story menu: leaving for scene 7",
                       "mainmenu: archives loaded", "mainmenu: main menu"});
        const std::string err = Stderr();
        EXPECT_EQ(err.find("has no screen yet"), std::string::npos) << err;
        EXPECT_EQ(err.find("is not built yet"), std::string::npos) << err;
        EXPECT_EQ(err.find("story menu: chapter 0"), std::string::npos) << "no chapter was started: " << err;
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the hand-over came on another frame in every run";
}

TEST_F(StoryMenuBinary, OffScreenPicturesOfTheScenarioPageAfterThePrologueAndAChapterPageWithAClear)
{
    // Each picture is counted from the menu's own fade-in, whatever frames the loads before
    // it took; the chapter's movie on the scenario page plays on the frames too.
    const auto withShot = [](const std::string& name, int afterFadeIn) {
        return story_binary::Env{
            {"FERROLUNE_SCENE", "7"},
            {"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"FERROLUNE_MOVIE_CLOCK", "frames"},
            {"FERROLUNE_SCREENSHOT",
             "w" + std::to_string(afterFadeIn) + ":" + (test_support::ArtifactFolder() / (name + ".png")).string()}};
    };
    const std::string menuFadeIn = std::string("wait ") + kMenuFadeIn + "\n";
    // A drawn run ends with its picture.
    const auto toShot = [this](const std::string& script, int frames, const story_binary::Env& env) {
        stopAtNote = "ferrolune: screenshot of frame";
        const int code = Run(script, frames, env, false);
        stopAtNote.clear();
        return code;
    };
    bool scenarios = false, chapters = false;
    for (int attempt = 0; attempt < 3 && !(scenarios && chapters); ++attempt) {
        PrepareSave(true, kStoryTutorialSeen);
        ASSERT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
        const int handOver = FrameBefore(kHandOver);
        const int input = FrameBefore("mainmenu: input");
        ASSERT_GT(input, handOver) << Stderr();
        if (!scenarios) {
            // The scenario page, back from the prologue, its lines advanced all along up to the
            // prologue's end (the wait line drops the presses after it).
            PrepareSave(true, kStoryTutorialSeen);
            ASSERT_EQ(toShot(ToStory(handOver, input, input + 3000) + "wait story: scene ended, next scene 29\n+1 0\n" +
                                 menuFadeIn,
                             input + 3000, withShot("story-menu-scenarios", kScenarioShot)),
                      0)
                << Stderr();
            std::ofstream(test_support::ArtifactFolder() / "story-menu-scenarios-stderr.txt") << Stderr();
            // The start-up's presses meant the same thing only if the hand-over came on the
            // same frame.
            scenarios = FrameBefore(kHandOver) == handOver;
            if (scenarios) {
                ExpectInOrder({"story: scene ended, next scene 29", "story menu: chapter 4-0 returned (not cleared)",
                               kMenuFadeIn});
                story_binary::ExpectShotsMatchReferences({{"story-menu-scenarios", 0}}, Stderr());
            }
        }
        if (!chapters) {
            // The prologue seen and the first chapter cleared (story and match): the menu
            // opens on its scenario page; A opens scenario A's chapter page.
            const auto cleared = [](SystemData& r) {
                r.stageMarks[28] |= 1;
                r.stageMarks[0] = 3;
            };
            const std::string toMenu = PadAnswers(handOver + 20) + std::to_string(input + 30) + " 0 a\n" +
                                       std::to_string(input + 33) + " 0\n" + menuFadeIn + "+" +
                                       std::to_string(kDecide) + " 0 a\n+" + std::to_string(kDecide + 3) + " 0\n";
            PrepareSave(true, kStoryTutorialSeen, cleared);
            ASSERT_EQ(toShot(toMenu, input + 3000, withShot("story-menu-chapters", kDecide + 60)), 0) << Stderr();
            std::ofstream(test_support::ArtifactFolder() / "story-menu-chapters-stderr.txt") << Stderr();
            chapters = FrameBefore(kHandOver) == handOver;
            if (chapters) {
                EXPECT_EQ(Stderr().find("prologue starts"), std::string::npos) << Stderr();
                story_binary::ExpectShotsMatchReferences({{"story-menu-chapters", 0}}, Stderr());
            }
        }
    }
    EXPECT_TRUE(scenarios && chapters) << "the hand-over came on another frame in every run";
}

} // namespace
