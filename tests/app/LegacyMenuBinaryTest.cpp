// The older main menu (scene 6) in the real game binary, started with FERROLUNE_SCENE on the
// test content set: two scripted pads are assigned to areas, both pick characters and the
// race follows with the choices written, two computers beside the pads' runners, to its
// result and on to the main menu; on SDL's off-screen driver the pad assignment and the
// character choice are pictured and compared with reviewed references. The staff roll
// (scene 12) has its own runs in StaffRollBinaryTest.cpp. Entry 4 opens the key configuration:
// pad 0 rebinds an action and leaves, and the saved file holds the new row; the name plate of
// scene 26 opens it too. A match paused and resumed runs the older pause menu frozen.
#include "app/GameBinaryFixture.h"
#include "app/MatchFileRun.h"
#include "app/MatchPadScripts.h"
#include "app/MatchTraces.h"
#include "app/ScriptedBinaryRun.h"
#include "app/SceneWalkBinary.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using game_binary::GameBinary;

using Press = game_binary::WalkPress;
using Walk = game_binary::SceneWalk;

// Entry 0; pad 0 up into area 0 and pad 1 right into area 1; decide sends the waiting pads
// 2 and 3 to their own areas as computers; decide opens the character choice; pad 0 takes
// the second character and pad 1 the third, both confirm; decide starts the match.
std::vector<Press> AssignAndPick()
{
    return {
        {{{0, "a"}}, 12},
        {{{0, "up"}, {1, "right"}}, 16},
        {{{0, "a"}}, 16, "assign"},
        {{{0, "a"}}, 12},
        {{{0, "down"}, {1, "down"}}, 12},
        {{{1, "down"}}, 12},
        {{{0, "a"}, {1, "a"}}, 12, "chars"},
        {{{0, "a"}}, 12},
    };
}

constexpr const char* kMenuUp = "main menu: 2 controllers";

class LegacyMenuBinary : public game_binary::SceneWalkBinary {
protected:
    std::string RunScene(const char* scene, bool offscreen, const std::vector<Press>& presses,
                         const std::vector<std::string>& shots, int extraFrames, Walk* used,
                         const char* upLine = kMenuUp)
    {
        return SceneWalkBinary::RunScene(scene, offscreen, presses, shots, extraFrames, used, upLine);
    }
};

TEST_F(LegacyMenuBinary, TwoPadsAreAssignedPickTheirCharactersAndTheMatchFollows)
{
    Walk walk;
    const std::string err = RunScene("6", false, AssignAndPick(), {}, 9000, &walk);
    ExpectInOrder(err, {kMenuUp, "main menu: entry 0 chosen", "main menu: the pad assignment",
                        "main menu: the character choice", "main menu: the match",
                        "main menu: player 0: character 1, pad 0", "main menu: player 1: character 2, pad 1",
                        "main menu: player 2: character 0, computer", "main menu: player 3: character 0, computer",
                        "main menu: the match follows"});
    const size_t handOver = err.find("main menu: the match follows");
    EXPECT_EQ(err.substr(0, handOver).find("is not built yet"), std::string::npos) << err;
    // Scene 1 took the hand-over and ran the race to its result: the two pads' runners and
    // the two computers' ran every section (the runners run by themselves, and climb the
    // steps), the recap and the result followed and the match ended.
    const std::string trace = game_binary::ReadText(dir_ / "match-trace.txt");
    ASSERT_NE(trace.find(" match phase "), std::string::npos) << trace.substr(0, 400);
    const std::string seen = game_binary::SubPhaseText(trace);
    EXPECT_NE(seen.find("5 6 "), std::string::npos) << "the race's last stretch: " << seen;
    EXPECT_EQ(seen.substr(seen.size() >= 6 ? seen.size() - 6 : 0), "10 11 ") << "the result: " << seen;
    EXPECT_NE(trace.find(" cpu "), std::string::npos) << "the computer players ran";
    EXPECT_NE(err.find("mainmenu: main menu", handOver), std::string::npos) << "the main menu follows the match";
}

TEST_F(LegacyMenuBinary, OffScreenPicturesOfThePadAssignmentAndTheCharacterChoice)
{
    Walk walk;
    const std::vector<std::string> shots = {"assign", "chars"};
    const std::string err = RunScene("6", true, AssignAndPick(), shots, 10, &walk);
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    for (const std::string& name : shots) {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / (name + ".png")).string(), image))
            << name << "\n" << err;
        ASSERT_EQ(image.width, 1920u);
        const plat::gpu::Image quarter = test_support::QuarterImage(image);
        EXPECT_TRUE(test_support::MatchesReference(quarter, references / ("legacy-menu-" + name + ".png"), 6)) << name;
    }
}

// Entry 4 (four downs); in the key configuration pad 0 goes down to "KYCF_AttackA" (row 6,
// slot 0, bound to X), presses Y (bound to slot 1) and goes back up to "KYCF_Exit".
std::vector<Press> RebindAttackA()
{
    std::vector<Press> presses(4, Press{{{0, "down"}}, 12});
    presses.push_back({{{0, "a"}}, 40});
    for (int i = 0; i < 6; ++i)
        presses.push_back({{{0, "down"}}, 12});
    presses.push_back({{{0, "y"}}, 12});
    for (int i = 0; i < 6; ++i)
        presses.push_back({{{0, "up"}}, 12});
    presses.push_back({{{0, "a"}}, 12});
    return presses;
}

TEST_F(LegacyMenuBinary, EntryFourRebindsAnActionAndTheSavedFileHoldsIt)
{
    Walk walk;
    const std::string err = RunScene("6", false, RebindAttackA(), {}, 200, &walk);
    ExpectInOrder(err, {kMenuUp, "main menu: entry 4 chosen", "menus: KeyConfigMenu on",
                        "keyconfig: pad 0 slot 1 = 14", "keyconfig: pad 0 slot 0 = 11", "menus: KeyConfigMenu off"});
    size_t on = 0, off = 0;
    for (size_t at = err.find("menus: KeyConfigMenu on\n"); at != std::string::npos;
         at = err.find("menus: KeyConfigMenu on\n", at + 1))
        ++on;
    for (size_t at = err.find("menus: KeyConfigMenu off\n"); at != std::string::npos;
         at = err.find("menus: KeyConfigMenu off\n", at + 1))
        ++off;
    EXPECT_EQ(on, 4u) << err;
    EXPECT_EQ(off, 4u) << err;
    EXPECT_EQ(err.find("KeyConfigMenu is not built yet"), std::string::npos) << err;
    // The menu saved once the configuration closed: pad 0's row, slots 0 and 1.
    const std::string bytes = game_binary::ReadText(SaveFolder() / "save.dat");
    ASSERT_EQ(bytes.size(), size_t(SystemData::kSize)) << err;
    const size_t row = offsetof(SystemData, padKeyRows);
    EXPECT_EQ(uint8_t(bytes[row]), 11u) << "\"KYCF_AttackA\" is Y";
    EXPECT_EQ(uint8_t(bytes[row + 1]), 14u) << "slot 1 took X";
}

// Scene 26: the main pad's Y on the name plate (its key 11) opens the key configuration;
// decide on "KYCF_Exit" closes it again.
TEST_F(LegacyMenuBinary, TheNamePlateOpensTheKeyConfiguration)
{
    Walk walk;
    const std::string err = RunScene("26", false, {{{{0, "y"}}, 40}, {{{0, "a"}}, 20}}, {}, 60, &walk,
                                     "readyforrace: archives loaded");
    ExpectInOrder(err, {"readyforrace: archives loaded", "menus: KeyConfigMenu on", "menus: KeyConfigMenu off"});
}

class PausedMatchBinary : public game_binary::MatchFileRunner {};

// Pad 0 pauses at match frame 1000 and resumes with cancel at 1060: the older pause menu
// runs while the game is paused ("on" then "off") and the race goes on to its result.
TEST_F(PausedMatchBinary, APauseAndAResumeRunThePauseMenuAndTheRaceGoesOn)
{
    const Run run = RunMatch(ExampleMatch("run-four-pads.json"), "7", kBootFrames,
                             game_binary::FourPadRaceScript() +
                                 "m1000 0 right start\nm1003 0 right\nm1060 0 right b\nm1063 0 right\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ExpectInOrder(run.err, {"menus: Pause Menu on", "menus: Pause Menu off"});
    const std::string seen = game_binary::SubPhaseText(run.trace);
    EXPECT_EQ(seen.substr(seen.size() >= 6 ? seen.size() - 6 : 0), "10 11 ") << "the result: " << seen;
}

} // namespace
