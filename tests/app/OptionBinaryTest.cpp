// The options screen in the real game binary, headless on the test content set, as a new
// player would try it: from the main menu's options entry (the third tab's second button)
// the Display page is set to borderless at 1600 x 900 and confirmed, the Sound page's music
// lowered and saved, the keyboard menu key "sUp" bound to I, and cancel goes back to the main
// menu. The last frame's settings, save.dat and configs.ini hold the changes, and a second
// run on the same save starts with them in force. A second road on SDL's off-screen driver
// pictures the Display page greyed under the category list, the display confirmation, the
// Sound page's sliders with the microphone hint and the System page with its save button
// focused, against reviewed references.
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;
constexpr int kMusicAfter = 40;
// The keyboard table's index of I (the letters from 0).
constexpr int kKeyI = 8;

using game_binary::PadAnswers;

std::string Press(int frame, const std::string& button)
{
    return std::to_string(frame) + " 0 " + button + "\n" + std::to_string(frame + 3) + " 0\n";
}

std::string Key(int frame, const std::string& key)
{
    return std::to_string(frame) + " key " + key + "\n" + std::to_string(frame + 3) + " key\n";
}

class OptionBinary : public game_binary::ScriptedGameBinary {
protected:
    static std::string ToOptions(int handOver, int input)
    {
        return PadAnswers(handOver + 20) + Press(input + 30, "lb") + Press(input + 50, "down") + Press(input + 70, "a");
    }
    // The frames of the hand-over, the menu's input and the options screen's build (as
    // HelpBinary finds its road). False when the second run's hand-over came on another frame.
    bool FindRoad(int& handOver, int& input, int& built)
    {
        PrepareSave(true);
        EXPECT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
        handOver = FrameBefore(kHandOver);
        input = FrameBefore("mainmenu: input");
        EXPECT_GT(input, handOver) << Stderr();
        PrepareSave(true);
        const std::string script =
            ToOptions(handOver, input) + game_binary::Cycle(input + 80, input + 600, 1, {{0, "0"}});
        EXPECT_EQ(Run(script, input + 600, {{"FERROLUNE_SCENE", "7"}}), 0);
        built = FrameBefore("option: screen built");
        if (FrameBefore(kHandOver) != handOver)
            return false;
        EXPECT_GT(built, input) << Stderr();
        return built > input;
    }
    // The options road from the frame the screen was built; `end` gets its last frame.
    static std::string Road(int built, int* end)
    {
        std::string s;
        int f = built + 60;   // past the fade-in
        const auto step = [&](const std::string& button, int gap = 30) {
            s += Press(f, button);
            f += gap;
        };
        // Display: borderless, 1600 x 900, Start, then Yes in the confirmation.
        step("down");
        step("a", 40);
        step("right");
        step("down");
        step("right");
        step("start", 40);
        step("right");
        step("a", 150);   // the save runs meanwhile
        // Sound: the music from 50 down to 40, saved with Start.
        step("down");
        step("a", 40);
        step("down");
        for (int i = 0; i < 50 - kMusicAfter; ++i)
            step("left", 10);
        step("start", 150);
        // Menu keys: the first row (sUp) takes I, then OK.
        step("down");
        step("down");
        step("down");
        step("a", 60);
        step("down");
        step("a");
        s += Key(f, "i");
        f += 30;
        step("up");
        step("a", 150);
        // Back to the main menu.
        step("b", 120);
        *end = f;
        return s;
    }
    int InForceMusic() const
    {
        const std::string err = Stderr();
        const size_t at = err.find("startup: in force: volumes master ");
        if (at == std::string::npos)
            return -1;
        const size_t music = err.find(" music ", at);
        return std::atoi(err.c_str() + music + 7);
    }
};

TEST_F(OptionBinary, TheOptionsRoadHoldsAfterARestart)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, input = 0, built = 0;
        if (!FindRoad(handOver, input, built))
            continue;
        int end = 0;
        PrepareSave(true);
        const std::string script = ToOptions(handOver, input) + Road(built, &end);
        ASSERT_EQ(Run(script, end + 20, {{"FERROLUNE_SCENE", "7"}}), 0) << Stderr();
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ExpectInOrder({"option: screen built", "option: page 1 saved", "option: page 2 saved",
                       "option: key bindings saved", "option: leaving for scene 7", "option: scene 7 requested",
                       "mainmenu: main menu"});
        const std::string err = Stderr();
        EXPECT_EQ(err.find("option: display reverted"), std::string::npos) << err;
        EXPECT_NE(err.find("startup: in force: window borderless 1600 x 900"), std::string::npos) << err;
        EXPECT_EQ(InForceMusic(), kMusicAfter) << err;
        const std::vector<int> menu = KeysInForce("menu");
        ASSERT_FALSE(menu.empty()) << err;
        EXPECT_EQ(menu[0], kKeyI) << "sUp";
        EXPECT_EQ(SavedWord(SaveOption::kDisplayMode), 1);
        EXPECT_EQ(SavedWord(SaveOption::kResolution), 1);
        EXPECT_EQ(SavedWord(SaveOption::kMusicVolume), kMusicAfter);
        const std::string ini = game_binary::ReadText(SaveFolder() / "configs.ini");
        const size_t section = ini.find("[KeyboardMenuKeys]");
        ASSERT_NE(section, std::string::npos) << ini;
        EXPECT_NE(ini.find("sUp=i\n", section), std::string::npos) << ini;

        // A second run on the same save starts with the same settings in force.
        keepSave = true;
        ASSERT_EQ(Run(PadAnswers(handOver + 20), handOver + 120, {{"FERROLUNE_SCENE", "7"}}), 0);
        const std::string second = Stderr();
        EXPECT_NE(second.find("startup: in force: window borderless 1600 x 900"), std::string::npos) << second;
        EXPECT_EQ(InForceMusic(), kMusicAfter) << second;
        const std::vector<int> again = KeysInForce("menu");
        ASSERT_FALSE(again.empty());
        EXPECT_EQ(again[0], kKeyI);
        return;
    }
    FAIL() << "the hand-over frame moved in every attempt";
}

// The pictures' road: the cursor on Display (picture 0), the page entered and changed, Start
// (the confirmation, picture 1), No; the Sound page's Character slider (picture 2); the
// System page's save button (picture 3).
TEST_F(OptionBinary, PicturesOfThePagesMatchTheirReferences)
{
    const char* const names[] = {"option-display-greyed", "option-display-confirm", "option-sound",
                                 "option-system-save"};
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, input = 0, built = 0;
        if (!FindRoad(handOver, input, built))
            continue;
        std::string s;
        int f = built + 60;
        int pictures[4] = {};
        const auto step = [&](const std::string& button, int gap = 30) {
            s += Press(f, button);
            f += gap;
        };
        step("down", 40);
        pictures[0] = f - 5;
        step("a", 40);
        step("right");
        step("start", 40);
        pictures[1] = f - 5;
        step("a", 60);   // No: the mode goes back
        step("b", 40);   // leave the page
        step("down");
        step("a", 40);
        step("down");
        step("down");
        step("down", 40);
        pictures[2] = f - 5;
        step("b", 40);
        step("up");
        step("up", 40);
        step("a", 40);
        step("up", 40);
        pictures[3] = f - 5;
        std::string shots;
        for (int i = 0; i < 4; ++i)
            shots += (i ? "," : "") + std::to_string(pictures[i]) + ":" +
                     (test_support::ArtifactFolder() / (std::string(names[i]) + ".png")).string();
        PrepareSave(true);
        ASSERT_EQ(Run(ToOptions(handOver, input) + s, f + 10,
                      {{"SDL_VIDEODRIVER", "offscreen"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"FERROLUNE_SEED", "5"},
                       {"FERROLUNE_SCENE", "7"},
                       {"FERROLUNE_SCREENSHOT", shots}},
                      /*headless=*/false),
                  0)
            << Stderr();
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ExpectInOrder({"option: screen built", "option: display reverted"});
        for (const char* name : names) {
            plat::gpu::Image image;
            const fs::path shot = test_support::ArtifactFolder() / (std::string(name) + ".png");
            ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << name << Stderr();
            ASSERT_EQ(image.width, 1920u);
            EXPECT_TRUE(test_support::MatchesReference(
                test_support::QuarterImage(image),
                fs::path(test_support::SourceDir()) / "tests/app/reference" / (std::string(name) + ".png"), 6))
                << name;
        }
        return;
    }
    FAIL() << "the hand-over frame moved in every attempt";
}

} // namespace
