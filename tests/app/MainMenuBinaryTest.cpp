// The main menu in the real game binary, headless on the test content set with a fresh save
// folder, tried as a new player would: the start-up's notices, the title and its agreements,
// the first visit (online, registered with the default name, the tutorial closed), the
// entries decided (the local match among them, which has no screen yet, so the menu stays),
// and the auto-save's record. A second run goes back to the title through the return popup.
// Off-screen and seeded, the registration's message window over the menu, the main menu,
// its tutorial and its return popup are pictured against reviewed references.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;

using game_binary::Cycle;
using game_binary::NewPlayerScript;
using game_binary::PadAnswers;

class MainMenuBinary : public game_binary::ScriptedGameBinary {};

TEST_F(MainMenuBinary, ANewPlayerGetsThroughTheFirstVisitToTheEntries)
{
    ASSERT_EQ(Run(NewPlayerScript(20000) + game_binary::RegistrationNameSteps("Tester", 2000), 3000), 0);
    ExpectInOrder({kHandOver, "title: agreed", "title: finished", "mainmenu: archives loaded", "mainmenu: main menu",
                   "mainmenu: first run: registration", "online: flow 3", "online: flow 4", "online: flow 1",
                   "profile: name entry: keyboard", "profile: name entry: taken", "mainmenu: tutorial",
                   "mainmenu: input"});
    const std::string err = Stderr();
    // The local match: asked for once its scene exists, until then the menu stays.
    const size_t local = err.find("scene 8 (SCENE_CLocalMatchMenu) has no screen yet; the menu stays");
    EXPECT_TRUE(local != std::string::npos || err.find("mainmenu: scene 8 requested") != std::string::npos) << err;
    // The first visit went online ("local"): the profile store registered the player with
    // the name typed on the keyboard; nothing crashed.
    EXPECT_NE(err.find("frame loop ended after 3000 frames"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    // The auto-save after the first visit: the agreed version, the registration and the
    // typed name, the tutorial seen, the menu reached.
    EXPECT_GT(SavedWord(211888), 0);
    EXPECT_NE(SavedWord(191152), 0);
    EXPECT_NE(SavedWord(211800) & 2048, 0);
    EXPECT_EQ(SavedWord(CSaveDataManager::kMainMenuReachedWord), 1);
    EXPECT_EQ(SavedName(), u"Tester");
    // The registration's message window drawn over the menu, off-screen and seeded, 40
    // frames after it opened (grown, not yet decided), against its reviewed reference: the
    // main menu's own scene objects hold the window the name entry makes by name.
    const int message = FrameBefore("profile: name entry: message");
    ASSERT_GT(message, 0) << err;
    const fs::path shot = test_support::ArtifactFolder() / "mainmenu-name-message.png";
    fs::remove(shot);
    ASSERT_EQ(Run(NewPlayerScript(20000) + "wait profile: name entry: message\n", message + 120,
                  {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
                   {"FERROLUNE_SCREENSHOT", "w40:" + shot.string()}},
                  /*headless=*/false),
              0)
        << Stderr();
    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
    ASSERT_EQ(image.width, 1920u);
    // The story entry's movie plays in the display on the decode thread's time: the display
    // above and below the window is left out, with two columns either side, which the
    // display's filtered edge blends with the movie's frame.
    plat::gpu::Image quarter = test_support::QuarterImage(image);
    for (uint32_t y = 0; y < quarter.height; ++y)
        for (uint32_t x = 130; x < 374 && x < quarter.width; ++x)
            if (y < 80 || y >= 176)
                quarter.SetPixel(x, y, 0xFF000000u);
    EXPECT_TRUE(test_support::MatchesReference(quarter,
                                               fs::path(test_support::SourceDir()) /
                                                   "tests/app/reference/mainmenu-name-message.png",
                                               6));
}

// Cancel on the menu, "yes" on its question: the title opens again at its title screen,
// without the maker's logo. A player who was here before; the scene switch opens the menu
// straight after the start-up.
TEST_F(MainMenuBinary, CancelAndYesGoBackToTheTitleScreen)
{
    // A first run finds the frames of the hand-over and of the menu's input; the second stops
    // the start-up's answers soon after the hand-over and answers the question (B, left onto
    // yes, A). A run whose hand-over came on another frame is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        PrepareSave(true);
        ASSERT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
        const int handOver = FrameBefore(kHandOver);
        const int input = FrameBefore("mainmenu: input");
        ASSERT_GT(handOver, 0) << Stderr();
        ASSERT_GT(input, handOver) << Stderr();
        const int ask = input + 30;
        const std::string script = PadAnswers(handOver + 20) + std::to_string(ask) + " 0 b\n" +
                                   std::to_string(ask + 3) + " 0\n" + std::to_string(ask + 40) + " 0 left\n" +
                                   std::to_string(ask + 43) + " 0\n" + std::to_string(ask + 60) + " 0 a\n" +
                                   std::to_string(ask + 63) + " 0\n";
        PrepareSave(true);
        ASSERT_EQ(Run(script, ask + 700, {{"FERROLUNE_SCENE", "7"}}), 0);
        if (FrameBefore(kHandOver) != handOver)
            continue;
        ExpectInOrder({"mainmenu: input", "mainmenu: popup MM_YNPOPUP_ReturnTitle", "mainmenu: back to the title",
                       "mainmenu: scene 5 requested", "mainmenu: leaving for scene 5", "title: archives loaded",
                       "title: title screen"});
        const std::string err = Stderr();
        EXPECT_EQ(err.find("title: the logo ended"), std::string::npos) << "no logo: " << err;
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        return;
    }
    FAIL() << "the hand-over came on another frame in every second run";
}

// The movie of the story entry plays behind the tutorial's veil on the decode thread's
// time, not on frames: the display's area outside the tutorial's window is left out.
void MaskMovieAroundTheTutorial(plat::gpu::Image& quarter)
{
    for (uint32_t y = 0; y < quarter.height; ++y)
        for (uint32_t x = 132; x < quarter.width; ++x)
            if (x >= 450 || y >= 248 || y < 2)
                quarter.SetPixel(x, y, 0xFF000000u);
}

// Pictures on SDL's off-screen driver, seeded, each at a quarter of its size against the
// reviewed references in tests/app/reference: the menu's tutorial for a player who has not
// seen it, the menu on its third tab (an entry without a movie) and its return question.
// The scene switch opens the menu straight after the start-up; the answers stop soon after
// the hand-over. The frames come from a first run, which a second run of the same hand-over
// repeats.
TEST_F(MainMenuBinary, PicturesOfTheTutorialTheMenuAndItsReturnQuestion)
{
    const std::vector<std::pair<std::string, std::string>> offscreen = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"}, {"FERROLUNE_SCENE", "7"}};
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    const fs::path tutorial = test_support::ArtifactFolder() / "mainmenu-tutorial.png";
    const fs::path menu = test_support::ArtifactFolder() / "mainmenu-menu.png";
    const fs::path question = test_support::ArtifactFolder() / "mainmenu-return.png";
    bool pictured[2] = {false, false};
    for (int attempt = 0; attempt < 4 && !(pictured[0] && pictured[1]); ++attempt) {
        for (int seen = 0; seen < 2; ++seen) {
            if (pictured[seen])
                continue;
            PrepareSave(seen == 1);
            ASSERT_EQ(Run(PadAnswers(3000), 1500, {{"FERROLUNE_SCENE", "7"}}), 0);
            const int handOver = FrameBefore(kHandOver);
            const int shown = FrameBefore(seen ? "mainmenu: input" : "mainmenu: tutorial");
            ASSERT_GT(handOver, 0) << Stderr();
            ASSERT_GT(shown, handOver) << Stderr();
            const int quiet = handOver + 20;
            std::string script = PadAnswers(quiet);
            auto env = offscreen;
            if (seen) {
                // Two shoulder presses onto the third tab, then B.
                for (const auto& [offset, rest] : std::vector<std::pair<int, std::string>>{
                         {30, "0 rb"}, {33, "0"}, {50, "0 rb"}, {53, "0"}, {120, "0 b"}, {123, "0"}})
                    script += std::to_string(shown + offset) + " " + rest + "\n";
                env.emplace_back("FERROLUNE_SCREENSHOT", std::to_string(shown + 100) + ":" + menu.string() + "," +
                                                             std::to_string(shown + 170) + ":" + question.string());
            } else {
                env.emplace_back("FERROLUNE_SCREENSHOT", std::to_string(shown + 60) + ":" + tutorial.string());
            }
            // The first run's presses may have closed the tutorial and saved that: afresh.
            PrepareSave(seen == 1);
            ASSERT_EQ(Run(script, shown + 200, env, /*headless=*/false), 0) << Stderr();
            if (FrameBefore(kHandOver) != handOver ||
                FrameBefore(seen ? "mainmenu: input" : "mainmenu: tutorial") != shown)
                continue;
            if (seen)
                ExpectInOrder({"mainmenu: input", "mainmenu: popup MM_YNPOPUP_ReturnTitle"});
            const std::vector<std::pair<fs::path, std::string>> shots =
                seen ? std::vector<std::pair<fs::path, std::string>>{{menu, "mainmenu-menu.png"},
                                                                     {question, "mainmenu-return.png"}}
                     : std::vector<std::pair<fs::path, std::string>>{{tutorial, "mainmenu-tutorial.png"}};
            for (const auto& [shot, name] : shots) {
                plat::gpu::Image image;
                ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << name << "\n" << Stderr();
                ASSERT_EQ(image.width, 1920u);
                plat::gpu::Image quarter = test_support::QuarterImage(image);
                if (!seen)
                    MaskMovieAroundTheTutorial(quarter);
                EXPECT_TRUE(test_support::MatchesReference(quarter, references / name, 6)) << name;
            }
            pictured[seen] = true;
        }
    }
    EXPECT_TRUE(pictured[0] && pictured[1]) << "the menu came on another frame in every second run";
}

} // namespace
