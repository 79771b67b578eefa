#pragma once
// The road from the local match menu (FERROLUNE_SCENE=8, opened straight after the start-up)
// or the team select itself (10) in the real binary: first runs find the frames the screens
// came on, later runs press on from there; the computer teams' set-up presses and the trace
// of requested scenes and member picks.
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ScriptedBinaryRun.h"

namespace game_binary {

class TeamSelectRoad : public ScriptedGameBinary {
protected:
    static constexpr const char* kHandOver = "startup: hand-over to the scene controller and the title scene";
    static constexpr const char* kMenuOpened = "localmatch: menu on page 0";
    static constexpr const char* kBuilt = "teamselect: screen built";
    // The save's flag-word bit of the local match menu's tutorial: seen, so that the menu takes
    // the first decide.
    static constexpr int32_t kLocalMatchTutorialSeen = 16;
    // The start-up's answers up to `quiet`, then a line every frame up to `until`: the
    // presses where given (held for that one frame), nothing pressed otherwise.
    static std::string Script(int quiet, int until, const std::map<int, std::string>& presses)
    {
        std::string script = PadAnswers(quiet);
        for (int frame = quiet; frame < until; ++frame) {
            const auto it = presses.find(frame);
            script += std::to_string(frame) + " 0" + (it == presses.end() ? "" : " " + it->second) + "\n";
        }
        return script;
    }
    // The frames a road's runs share: the hand-over, the local match menu's opening (-1 when
    // the road starts at the team select) and the team select's build.
    struct Frames {
        int handOver = -1, menu = -1, built = -1;
        // -1: an all-events series; else a One series of the game that many places down the
        // game page (run, basket, dodgeball, eating race).
        int gameDowns = -1;
        // The local match menu's decide, which leads to the team select.
        std::map<int, std::string> Entry() const
        {
            if (menu < 0)
                return {};
            if (gameDowns < 0)
                return {{menu + 60, "a"}};
            std::map<int, std::string> keys = {{menu + 60, "down"}, {menu + 70, "a"}, {menu + 150, "a"}};
            for (int i = 0; i < gameDowns; ++i)
                keys[menu + 110 + 10 * i] = "down";
            return keys;
        }
    };
    // The hand-over and the local match menu on the frames `f` has them (the menu only on a
    // road from it); else lastMismatch says what moved.
    bool SameStart(const Frames& f)
    {
        return (FrameBefore(kHandOver) == f.handOver || Differs("the hand-over", f.handOver, kHandOver)) &&
               (f.menu < 0 || FrameBefore(kMenuOpened) == f.menu || Differs("the menu", f.menu, kMenuOpened));
    }
    bool Differs(const char* what, int expected, const char* note)
    {
        lastMismatch = std::string(what) + " came on frame " + std::to_string(FrameBefore(note)) + ", not " +
                       std::to_string(expected);
        const std::string err = Stderr();
        if (const size_t out = err.find("later ones are not waited for"); out != std::string::npos) {
            const size_t from = err.rfind('\n', out) == std::string::npos ? 0 : err.rfind('\n', out) + 1;
            lastMismatch += "; " + err.substr(from, err.find('\n', out) - from);
        }
        return false;
    }
    // First runs find the frames, starting at `scene` (8 or 10); false when a run did not
    // show them or a later run moved the hand-over.
    bool FindFrames(int scene, Frames& f)
    {
        const std::vector<std::pair<std::string, std::string>> env = {{"FERROLUNE_SCENE", std::to_string(scene)}};
        PrepareSave(false, kLocalMatchTutorialSeen);
        EXPECT_EQ(Run(PadAnswers(3000), 1500, env), 0);
        f.handOver = FrameBefore(kHandOver);
        if (f.handOver <= 0)
            return Differs("the hand-over", 0, kHandOver);
        if (scene == 8) {
            PrepareSave(false, kLocalMatchTutorialSeen);
            EXPECT_EQ(Run(Script(f.handOver + 20, f.handOver + 200, {}), f.handOver + 200, env), 0);
            f.menu = FrameBefore(kMenuOpened);
            if (!SameStart(Frames{f.handOver, -1, -1}))
                return false;
            if (f.menu <= f.handOver)
                return Differs("the menu", f.handOver + 1, kMenuOpened);
        }
        const int from = f.menu < 0 ? f.handOver : f.menu;
        PrepareSave(false, kLocalMatchTutorialSeen);
        EXPECT_EQ(Run(Script(f.handOver + 20, from + 300, f.Entry()), from + 300, env), 0);
        f.built = FrameBefore(kBuilt);
        return SameStart(f) && (f.built > from || Differs("the team select's build", from + 1, kBuilt));
    }
    // The run with the road's entry and the presses at frames after the build; false when
    // the screens came on other frames.
    // `more` goes on top of the script (match lines, which a match's start keeps).
    bool RunFrom(int scene, const Frames& f, const std::map<int, std::string>& presses, int until,
                 std::vector<std::pair<std::string, std::string>> env = {}, bool headless = true,
                 const std::string& more = {})
    {
        env.emplace_back("FERROLUNE_SCENE", std::to_string(scene));
        std::map<int, std::string> all = f.Entry();
        all.insert(presses.begin(), presses.end());
        // The finding runs press on past the screen (into the eyecatch, which a direct start
        // gives no event): only this run's reports count.
        fs::remove(dir_ / "assert.txt");
        PrepareSave(false, kLocalMatchTutorialSeen);
        EXPECT_EQ(Run(Script(f.handOver + 20, until, all) + more, until + 10, env, headless), 0) << Stderr();
        return SameStart(f) && (FrameBefore(kBuilt) == f.built || Differs("the team select's build", f.built, kBuilt));
    }
    // Why the last finding or following run gave up, for a test that runs out of attempts:
    // which screen came on another frame, and whether the run stopped waiting for its loads.
    std::string lastMismatch;
    // Ten frames apart from `first`: pad 0 joins and takes its team, then sets up the three
    // computer teams, each a team and a grade (the menu opens on Normal; Crazy is on top).
    static std::map<int, std::string> Presses(int first, const std::vector<std::string>& keys)
    {
        std::map<int, std::string> presses;
        for (size_t i = 0; i < keys.size(); ++i)
            presses[first + 10 * int(i)] = keys[i];
        return presses;
    }
    // The lines of stderr that name a requested scene or a member pick, in order.
    std::string ScenesAndPicks() const
    {
        std::istringstream in(Stderr());
        std::string line, out;
        while (std::getline(in, line))
            if (line.find("requested") != std::string::npos || line.find("picked character") != std::string::npos)
                out += line + "\n";
        return out;
    }
    // From the team select's build: pad 0's team and the three computer teams as Weak, Strong
    // and Crazy, then A every 20 frames, which skips the eyecatch's movie, turns the event's
    // tutorial pages and closes them and decides pad 0's member (the computers pick by their
    // grades on the seeded stream). `last` gets the frame the teams are decided on.
    static std::map<int, std::string> TeamsThenOnToTheMatch(const Frames& f, int& last)
    {
        const int first = f.built + 60;
        last = first + 10 * int(kWeakStrongCrazy.size() - 1);
        std::map<int, std::string> presses = Presses(first, kWeakStrongCrazy);
        for (int frame = last + 120; frame < last + 1300; frame += 20)
            presses[frame] = "a";
        return presses;
    }
    // The assert log without the notes the match's made-up characters give as they play
    // (actions that never wait): what the screens reported.
    std::string ScreensAssertLog() const
    {
        std::istringstream in(AssertLog());
        std::string out;
        for (std::string line; std::getline(in, line);)
            if (line.find("never waits; the walk stops there") == std::string::npos)
                out += line + "\n";
        return out;
    }
    static inline const std::vector<std::string> kWeakStrongCrazy = {"a", "a", "a", "down", "a", "a",
                                                                     "up", "a", "a", "up", "up", "a"};
};

} // namespace game_binary
