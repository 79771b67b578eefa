// The story menu in the real game binary, headless on the test content set: a player who has
// seen the story tutorial but not the prologue decides the main menu's story entry; the story
// menu starts the prologue by itself, the prologue's lines are advanced to its end, the menu
// comes back on its scenario page with the prologue marked seen, and back leaves for the main
// menu.
#include "app/ScriptedBinaryRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHandOver = "startup: hand-over to the scene controller and the title scene";
// The story tutorial's seen flag in the save record.
constexpr int32_t kStoryTutorialSeen = 512;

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

} // namespace
