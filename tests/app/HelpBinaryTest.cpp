// The help screen in the real game binary, headless on the test content set: a player who
// was here before opens it from the main menu's help entry (the third tab's last button),
// switches tab and page, and leaves; the run ends back on the main menu (scene 7). The same
// road on SDL's off-screen driver pictures the page of a three-page button against a
// reviewed reference.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;

using game_binary::PadAnswers;

// A press of `pad` at `frame`, released three frames later.
std::string Press(int frame, const std::string& button)
{
    return std::to_string(frame) + " 0 " + button + "\n" + std::to_string(frame + 3) + " 0\n";
}

class HelpBinary : public game_binary::ScriptedGameBinary {
protected:
    // The answers up to soon after the hand-over, then the help entry: the shoulder back onto
    // the third tab (wrapping), up onto its last button (wrapping), decide.
    static std::string ToHelp(int handOver, int input)
    {
        return PadAnswers(handOver + 20) + Press(input + 30, "lb") + Press(input + 50, "up") + Press(input + 70, "a");
    }
    // The frames of the hand-over, the menu's input and the help screen's opening: a first
    // run with the answers, then the road to the help screen with a quiet line every frame
    // after the entry, so that the frame the screen opens on is known to the frame. False
    // when the second run's hand-over came on another frame.
    bool FindRoad(int& handOver, int& input, int& help)
    {
        PrepareSave(true);
        EXPECT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
        handOver = FrameBefore(kHandOver);
        input = FrameBefore("mainmenu: input");
        EXPECT_GT(handOver, 0) << Stderr();
        EXPECT_GT(input, handOver) << Stderr();
        PrepareSave(true);
        const std::string script = ToHelp(handOver, input) + game_binary::Cycle(input + 80, input + 400, 1, {{0, "0"}});
        EXPECT_EQ(Run(script, input + 400, {{"FERROLUNE_SCENE", "7"}}), 0);
        help = FrameBefore("help: help screen");
        if (FrameBefore(kHandOver) != handOver)
            return false;
        EXPECT_GT(help, input) << Stderr();
        return help > input;
    }
};

TEST_F(HelpBinary, TheHelpEntryOpensThePagesAndTheScreenReturnsToTheMenu)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, input = 0, help = 0;
        if (!FindRoad(handOver, input, help))
            continue;
        // After the 30-frame fade-in: the next tab, back to the first, the Controls button's
        // next page, the last page, round to the first, then back to the menu.
        const int start = help + 40;
        const std::string script = ToHelp(handOver, input) + Press(start, "rb") + Press(start + 20, "lb") +
                                   Press(start + 40, "right") + Press(start + 60, "right") +
                                   Press(start + 80, "right") + Press(start + 100, "b");
        PrepareSave(true);
        ASSERT_EQ(Run(script, start + 400, {{"FERROLUNE_SCENE", "7"}}), 0);
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ExpectInOrder({"mainmenu: input", "mainmenu: scene 31 requested", "mainmenu: leaving for scene 31",
                       "help: archives loaded", "help: help screen, 3 tabs", "help: tab 1", "help: tab 0",
                       "help: page 1 of 3", "help: page 2 of 3", "help: page 0 of 3", "help: back to the main menu",
                       "help: leaving for scene 7", "mainmenu: archives loaded", "mainmenu: main menu"});
        const std::string err = Stderr();
        EXPECT_EQ(err.find("has no screen yet"), std::string::npos) << err;
        EXPECT_EQ(err.find("is not built yet"), std::string::npos) << err;
        // The last scene of the run is the main menu: nothing was asked of it after.
        EXPECT_EQ(err.find("mainmenu: leaving for scene", err.find("help: leaving for scene 7")), std::string::npos)
            << err;
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the hand-over came on another frame in every second run";
}

// The page of the three-page button after one turn, pictured off-screen at a quarter of its
// size against tests/app/reference/help-page.png.
TEST_F(HelpBinary, PictureOfAPageWithArrowsAndDots)
{
    const fs::path shot = test_support::ArtifactFolder() / "help-page.png";
    const fs::path reference = fs::path(test_support::SourceDir()) / "tests/app/reference/help-page.png";
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, input = 0, help = 0;
        if (!FindRoad(handOver, input, help))
            continue;
        const int turn = help + 40;
        PrepareSave(true);
        ASSERT_EQ(Run(ToHelp(handOver, input) + Press(turn, "right"), turn + 40,
                      {{"SDL_VIDEODRIVER", "offscreen"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"FERROLUNE_SEED", "5"},
                       {"FERROLUNE_SCENE", "7"},
                       {"FERROLUNE_SCREENSHOT", std::to_string(turn + 30) + ":" + shot.string()}},
                      /*headless=*/false),
                  0)
            << Stderr();
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ExpectInOrder({"help: help screen, 3 tabs", "help: page 1 of 3"});
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), reference, 6));
        return;
    }
    FAIL() << "the hand-over came on another frame in every second run";
}

} // namespace
