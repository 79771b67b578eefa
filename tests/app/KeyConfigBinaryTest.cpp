// The key configuration of the match's pause menu in the real binary, headless, on the
// four-pad race: pad 0's player jumps, pauses, opens the key configuration, binds jumping to
// another button (or, from the keyboard, another key), closes it with OK and resumes; the
// trace shows the runner jumping on the new button and no longer on the old one, the save
// holds the binding, and a second run on the same save jumps on the new button from the
// start.
#include "app/MatchFileRun.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Options/KeyBindingData.h"
#include "platform/gpu/Gpu.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using game_binary::MatchFileRunner;

constexpr int kJumpAction = 18;          // "131", the race's jump
constexpr int kJumpingSlot = 1;
constexpr int kPadL2 = 17;
constexpr int kKeyY = 24;
constexpr int kJumpingKeyBit = 15;       // the keyboard battle controller's bit of the jumping key

// The presses of one device: a line holding `button` and, three frames later, one without it;
// `hold` is what the device holds meanwhile ("right" for a pad that runs, "" for menus).
struct Presser {
    std::string device;   // "0" (pad 0) or "key"
    std::string text;
    void Press(int frame, const std::string& button, const std::string& hold = "")
    {
        const std::string held = hold.empty() ? "" : " " + hold;
        text += "m" + std::to_string(frame) + " " + device + held + " " + button + "\n";
        text += "m" + std::to_string(frame + 3) + " " + device + held + "\n";
    }
    void Hold(int frame, const std::string& buttons)
    {
        text += "m" + std::to_string(frame) + " " + device + (buttons.empty() ? "" : " " + buttons) + "\n";
    }
};

class KeyConfigBinary : public MatchFileRunner {
protected:
    // The match frames (trace lines) on which pad 0's runner went into its jump.
    static std::vector<int> JumpStarts(const std::string& trace)
    {
        std::vector<int> starts;
        int previous = -1;
        size_t begin = 0;
        for (int frame = 1; begin < trace.size(); ++frame) {
            size_t end = trace.find('\n', begin);
            if (end == std::string::npos)
                end = trace.size();
            const std::string line = trace.substr(begin, end - begin);
            begin = end + 1;
            const size_t at = line.find("| p0 ");
            const size_t action = at == std::string::npos ? at : line.find(" action ", at);
            if (action == std::string::npos)
                continue;
            const int now = std::atoi(line.c_str() + action + 8);
            if (now == kJumpAction && previous != kJumpAction)
                starts.push_back(frame);
            previous = now;
        }
        return starts;
    }
    // Every jump from `from` on began within four frames of a press of the `jumping` button
    // and none after a press of the `old` one (pressed in turn), and at least one did.
    static void ExpectJumpsOnlyOn(const std::string& trace, int from, const std::vector<int>& jumping,
                                  const std::vector<int>& old)
    {
        int jumps = 0;
        for (const int start : JumpStarts(trace)) {
            if (start < from)
                continue;
            ++jumps;
            bool onNew = false, onOld = false;
            for (const int f : jumping)
                onNew = onNew || (start >= f && start <= f + 4);
            for (const int f : old)
                onOld = onOld || (start >= f && start <= f + 4);
            EXPECT_TRUE(onNew && !onOld) << "a jump at match frame " << start << " not on the new button";
        }
        EXPECT_GT(jumps, 0) << "the runner jumped on the new button";
    }
    // Frames from `from` to `to`, every 25, pressing the new and the old button in turn.
    static void PressInTurn(Presser& p, int from, int to, const std::string& fresh, const std::string& old,
                            const std::string& hold, std::vector<int>& freshFrames, std::vector<int>& oldFrames)
    {
        bool turn = true;
        for (int f = from; f < to; f += 25, turn = !turn) {
            p.Press(f, turn ? fresh : old, hold);
            (turn ? freshFrames : oldFrames).push_back(f);
        }
    }
    // The record of the save file (zeroed when there is no whole one).
    const SystemData& SavedRecord() const
    {
        static SystemData record;
        std::memset(static_cast<void*>(&record), 0, sizeof record);
        const std::string bytes = game_binary::ReadText(SaveFolder() / "save.dat");
        if (bytes.size() == size_t(SystemData::kSize))
            std::memcpy(static_cast<void*>(&record), bytes.data(), SystemData::kSize);
        return record;
    }
    static bool PausedAt(const std::string& trace, int frame)
    {
        size_t begin = 0;
        for (int f = 1; f < frame && begin != std::string::npos; ++f)
            begin = trace.find('\n', begin) + 1;
        const size_t end = trace.find('\n', begin);
        return trace.substr(begin, end - begin).find(" ran 0 ") != std::string::npos;
    }
};

// The race's play starts about match frame 486, and pad 0's runner reaches the first goal
// about 170 frames later; the pause holds the race in between.
constexpr int kOldJump = 500, kPause = 541, kResumed = 975, kPlayStart = 490;

// The buttons of one device that jump and walk the menus: the pause, down, decide, the new
// jumping button, OK (Start) and cancel.
struct MenuButtons {
    const char* oldJump;
    const char* pause;
    const char* down;
    const char* decide;
    const char* fresh;
    const char* ok;
    const char* cancel;
};
constexpr MenuButtons kPadButtons = {"a", "start", "down", "a", "lt", "start", "b"};
constexpr MenuButtons kKeyboardButtons = {"k", "backspace", "s", "l", "y", "backspace", "k"};

// Pad 0 runs (holding right but for the pause) and `menu` (pad 0 itself or the keyboard)
// jumps, pauses, goes down to the key configuration and opens it; from OK down to the
// jumping row (the fifth under the four directions), decide, the new button, OK; then cancel
// on the menu resumes.
void PauseAndRebind(Presser& pad, Presser& menu, const MenuButtons& b)
{
    pad.Hold(1, "right");
    menu.Press(kOldJump, b.oldJump, &menu == &pad ? "right" : "");
    pad.Hold(kPause - 1, "");
    menu.Press(kPause, b.pause);
    menu.Press(600, b.down);
    menu.Press(640, b.decide);
    for (int f = 700; f < 760; f += 10)
        menu.Press(f, b.down);
    menu.Press(780, b.decide);
    menu.Press(810, b.fresh);
    menu.Press(840, b.ok);
    menu.Press(940, b.cancel);
    pad.Hold(960, "right");
}

TEST_F(KeyConfigBinary, PadZeroRebindsJumpingFromThePauseMenuAndKeepsItInTheNextRun)
{
    const std::string file = ExampleMatch("run-four-pads.json");
    Presser pad{"0", ""};
    PauseAndRebind(pad, pad, kPadButtons);
    std::vector<int> fresh, old;
    PressInTurn(pad, kResumed, 1700, "lt", "a", "right", fresh, old);
    const Run first = RunMatch(file, "7", kBootFrames, pad.text);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::vector<int> starts = JumpStarts(first.trace);
    ASSERT_FALSE(starts.empty());
    EXPECT_GE(starts.front(), kOldJump);
    EXPECT_LE(starts.front(), kOldJump + 4) << "the old button jumped before the pause";
    EXPECT_TRUE(PausedAt(first.trace, 700)) << "the race is paused while the popup is open";
    ExpectJumpsOnlyOn(first.trace, kPause, fresh, old);
    const SystemData& saved = SavedRecord();
    const int32_t padIndex = key_binding::ActionSlotOf(kJumpingSlot).padIndex;
    EXPECT_EQ(saved.padKeyRows[0][padIndex], kPadL2) << "the save holds the new button";

    // The same save: L2 jumps from the start, A does not.
    Presser again{"0", ""};
    again.Hold(1, "right");
    std::vector<int> fresh2, old2;
    PressInTurn(again, kPlayStart, 640, "lt", "a", "right", fresh2, old2);
    const Run second = RunMatch(file, "7", kBootFrames, again.text);
    ASSERT_EQ(second.code, 0) << second.err;
    ExpectJumpsOnlyOn(second.trace, 1, fresh2, old2);
    EXPECT_EQ(SavedRecord().padKeyRows[0][padIndex], kPadL2);
}

// The popup on SDL's off-screen driver: opened from the pause menu by pad 0, pad 1 joined
// (decide on its pad), pad 0's panel waiting for a new jumping button, the two other slots
// inviting their pads; pad 1's panel, on OK, scrolls the long description of saving. The
// picture (match frame 860) is compared at a quarter of its size with the reviewed reference.
TEST_F(KeyConfigBinary, TheFourPlayerPopupWithTwoJoinedPanelsMatchesItsReference)
{
    constexpr int kPicture = 860;
    const fs::path picture = test_support::ArtifactFolder() / "keyconfig-popup.png";
    const std::string trace = (dir_ / "match-trace.txt").string();
    Presser pad{"0", ""}, second{"1", ""};
    pad.Hold(1, "right");
    pad.Hold(kPause - 1, "");
    pad.Press(kPause, "start");
    pad.Press(600, "down");
    pad.Press(640, "a");
    second.Press(700, "a");
    for (int f = 720; f < 780; f += 10)
        pad.Press(f, "down");
    pad.Press(800, "a");
    env_ = {{"FERROLUNE_MATCH", ExampleMatch("run-four-pads.json")},
            {"FERROLUNE_SEED", "7"},
            {"FERROLUNE_TRACE_MATCH", trace},
            {"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"FERROLUNE_SCREENSHOT", "m" + std::to_string(kPicture) + ":" + picture.string()}};
    AnswerWithOk();
    std::ofstream(dir_ / "answers.txt", std::ios::app) << pad.text << second.text;
    ASSERT_EQ(WaitOrKill(Start(kBootFrames, /*headless=*/false), 900), 0) << Stderr();
    EXPECT_TRUE(PausedAt(game_binary::ReadText(trace), kPicture)) << "the race is paused under the popup";
    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(picture.string(), image)) << Stderr();
    ASSERT_EQ(image.width, 1920u);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image),
                                               fs::path(test_support::SourceDir()) / "tests/app/reference" /
                                                   "keyconfig-popup.png",
                                               6));
}

// The same from the keyboard (pad 0's player): Backspace pauses, the menu keys (S down, L
// decide, K cancel) walk the menu, Y is the new jumping key. configs.ini names it, and the
// second run's keyboard controller has it in force.
TEST_F(KeyConfigBinary, TheKeyboardRebindsJumpingAndConfigsIniAndTheNextRunHaveIt)
{
    const std::string file = ExampleMatch("run-four-pads.json");
    Presser pad{"0", ""}, keys{"key", ""};
    PauseAndRebind(pad, keys, kKeyboardButtons);
    std::vector<int> fresh, old;
    PressInTurn(keys, kResumed, 1700, "y", "k", "", fresh, old);
    const Run first = RunMatch(file, "7", kBootFrames, pad.text + keys.text);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::vector<int> starts = JumpStarts(first.trace);
    ASSERT_FALSE(starts.empty());
    EXPECT_LE(starts.front(), kOldJump + 4) << "K jumped before the pause";
    EXPECT_TRUE(PausedAt(first.trace, 700));
    ExpectJumpsOnlyOn(first.trace, kPause, fresh, old);
    const std::string ini = game_binary::ReadText(SaveFolder() / "configs.ini");
    const size_t section = ini.find("[KeyboardActionKeys]");
    ASSERT_NE(section, std::string::npos) << ini;
    EXPECT_NE(ini.find("sJumping=y\n", section), std::string::npos) << ini;
    EXPECT_LT(ini.find("sJumping=y\n", section), ini.find("[KeyboardMenuKeys]", section)) << ini;
    EXPECT_EQ(SavedRecord().actionKeySet[key_binding::ActionSlotOf(kJumpingSlot).keyboardIndex], kKeyY);

    Presser pad2{"0", ""}, keys2{"key", ""};
    pad2.Hold(1, "right");
    std::vector<int> fresh2, old2;
    PressInTurn(keys2, kPlayStart, 640, "y", "k", "", fresh2, old2);
    const Run second = RunMatch(file, "7", kBootFrames, pad2.text + keys2.text);
    ASSERT_EQ(second.code, 0) << second.err;
    const std::vector<int> inForce = KeysInForce("action");
    ASSERT_GT(inForce.size(), size_t(kJumpingKeyBit)) << second.err;
    EXPECT_EQ(inForce[kJumpingKeyBit], kKeyY);
    ExpectJumpsOnlyOn(second.trace, 1, fresh2, old2);
}

} // namespace
