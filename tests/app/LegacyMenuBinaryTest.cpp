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

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using game_binary::GameBinary;

// One press: the buttons of each pad for `hold` frames, then `gap` frames of nothing.
struct Press {
    std::vector<std::pair<int, const char*>> pads;
    int gap = 12;
    const char* mark = nullptr;   // names the last frame of the gap
    int hold = 2;
};

using Walk = game_binary::MarkedScript;

// Pad 1 is plugged in from the first frame; pad 0 answers the start-up's questions every 20
// frames (right, then A) while their block ends before `answersUntil`; the presses follow
// from `start` on.
Walk MakeWalk(int answersUntil, int start, const std::vector<Press>& presses)
{
    Walk w;
    char line[96];
    w.text = "1 1\n" + game_binary::StartUpAnswers(answersUntil, &w.lastAnswer);
    w.start = start;
    int frame = start;
    for (const Press& p : presses) {
        for (const auto& [pad, buttons] : p.pads) {
            std::snprintf(line, sizeof line, "%d %d %s\n%d %d\n", frame, pad, buttons, frame + p.hold, pad);
            w.text += line;
        }
        frame += p.hold + p.gap;
        if (p.mark)
            w.marks.emplace_back(p.mark, frame - 1);
    }
    w.end = frame;
    return w;
}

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

class LegacyMenuBinary : public GameBinary {
protected:
    // Runs the scene with its walk. The start-up's questions must all be answered before the
    // menu comes up, and no answer may reach the menu: a first run learns the frame the
    // menu comes up on, the next stops answering just before it (tried again when the
    // start-up took longer).
    std::string RunScene(const char* scene, bool offscreen, const std::vector<Press>& presses,
                         const std::vector<std::string>& shots, int extraFrames, Walk* used,
                         const char* upLine = kMenuUp)
    {
        std::string err;
        int upAt = 0;
        int probe = 500;   // frames of a run that only learns when the menu comes up
        for (int attempt = 0; attempt < 5; ++attempt) {
            const Walk walk = upAt == 0 ? MakeWalk(probe, probe, {}) : MakeWalk(upAt - 2, upAt + 30, presses);
            std::ofstream(dir_ / "walk.txt") << walk.text;
            fs::remove(dir_ / "stderr.txt");
            fs::remove_all(dir_ / "xdg");
            env_ = {{"FERROLUNE_SCENE", scene},
                    {"FERROLUNE_INPUT_SCRIPT", (dir_ / "walk.txt").string()},
                    {"FERROLUNE_INPUT_DEBUG", "1"},
                    {"FERROLUNE_TRACE_MATCH", (dir_ / "match-trace.txt").string()}};
            if (offscreen && upAt != 0) {
                std::string list;
                for (const std::string& name : shots)
                    list += (list.empty() ? "" : ",") + std::to_string(walk.Mark(name)) + ":" +
                            (test_support::ArtifactFolder() / (name + ".png")).string();
                env_.push_back({"FERROLUNE_SCREENSHOT", list});
            }
            // The probe only learns a frame: it runs headless, which reaches the same frames
            // (reads end on the frame after their issue), without drawing hundreds of them.
            const bool drawn = offscreen && upAt != 0;
            if (drawn) {
                env_.push_back({"SDL_VIDEODRIVER", "offscreen"});
                env_.push_back({"SDL_AUDIODRIVER", "dummy"});
            }
            const int frames = upAt == 0 ? probe : walk.end + extraFrames;
            EXPECT_EQ(WaitOrKill(Start(frames, !drawn), 600), 0) << Stderr();
            err = Stderr();
            const size_t up = err.find(upLine);
            if (up == std::string::npos) {
                // Not up yet (a slow start-up): a longer probe.
                probe = upAt == 0 ? probe * 2 : probe;
                upAt = 0;
                continue;
            }
            // The frame of the last script line before the menu came up.
            const size_t line = err.rfind("input script: frame ", up);
            const int before = line == std::string::npos ? 0 : std::atoi(err.c_str() + line + 20);
            if (upAt == 0) {
                upAt = before + 5;
                continue;
            }
            const size_t last = err.find("input script: frame " + std::to_string(walk.lastAnswer) + ":");
            const size_t first = err.find("input script: frame " + std::to_string(walk.start) + ":");
            *used = walk;
            std::ofstream(test_support::ArtifactFolder() / (std::string("scene") + scene + "-stderr.txt")) << err;
            if (last != std::string::npos && first != std::string::npos && last < up && up < first)
                return err;
            upAt = before + 5;
        }
        ADD_FAILURE() << "the scene never came up between the last answer and the walk\n" << err;
        return err;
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
