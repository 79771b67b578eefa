// The match's pieces meeting in the real binary, headless, seeded, from the example match
// files with scripted pads: an item used reaching the character that used it, a skill's hit
// reaching the player it strikes, a lane change lighting the race's lane arrows, a dodgeball
// special shot striking and knocking out, a dodgeball that vanished or that the ball clock
// took made good. Each run is read from the match trace and repeats.
#include "app/MatchFileRun.h"
#include "app/MatchTraces.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game_binary::ExpectSameMatchFrames;
using game_binary::TraceLines;

// One runner's words of a trace line (" | pN x .. buffs .."); false when the line has none.
struct Runner {
    float x = 0.0f, z = 0.0f, speed = 0.0f;
    int action = 0, score = 0, guts = 0, stamina = 0;
    unsigned status = 0, buffs = 0, debuffs = 0;
};
bool ReadRunner(const std::string& line, int player, Runner* out)
{
    const std::string key = "| p" + std::to_string(player) + " ";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return false;
    float y = 0.0f, top = 0.0f;
    int rank = 0;
    return std::sscanf(line.c_str() + at + key.size(),
                       "x %f z %f action %d status %x score %d rank %d y %f speed %f top %f guts %d stamina %d buffs %x "
                       "debuffs %x",
                       &out->x, &out->z, &out->action, &out->status, &out->score, &rank, &y, &out->speed, &top, &out->guts,
                       &out->stamina, &out->buffs, &out->debuffs) == 13;
}

// The first match frame (1 first) on which an item of that kind is held by that player, 0
// when never.
int FirstFrameHolding(const std::vector<std::string>& lines, int kind, int player)
{
    const std::string item = " kind " + std::to_string(kind) + " state ";
    for (size_t n = 0; n < lines.size(); ++n) {
        for (size_t at = lines[n].find(" | i "); at != std::string::npos; at = lines[n].find(" | i ", at + 1)) {
            int id = 0, k = 0, state = 0, holder = 0;
            if (std::sscanf(lines[n].c_str() + at, " | i %d kind %d state %d holder %d", &id, &k, &state, &holder) == 4 &&
                k == kind && holder == player)
                return int(n) + 1;
        }
    }
    return 0;
}

// The dodgeballs lost during play, each made good: a ball vanishes (it lay free at the last
// frame of its loose-ball or out-of-court timer) or the ball clock takes it (its first frame
// in the drop, state 28, out of a holder's hands). The thrower makes losses good one at a
// time, in order, each with a new ball (in its waiting state 33) 46 frames into an event
// of 180: a loss with none waiting ahead is made good within 60 frames of the loss, or of
// the end of the event still under way. Losses behind others are matched, not timed (a
// special shot's volley makes many at once). The losses timed are counted by kind.
struct LostBalls {
    int vanished = 0, taken = 0;
};
LostBalls ExpectLostBallsMadeGood(const std::vector<std::string>& lines)
{
    struct Ball {
        int state = 0, holder = 0;
        bool lastFrame = false;
    };
    const auto balls = [](const std::string& line) {
        std::map<int, Ball> out;
        for (size_t at = line.find(" | i "); at != std::string::npos; at = line.find(" | i ", at + 1)) {
            int id = 0, kind = 0, state = 0, holder = 0, timer = 0, frames = 0, loose = 0, court = 0;
            if (std::sscanf(line.c_str() + at, " | i %d kind %d state %d holder %d timer %d frames %d loose %d out %d", &id,
                            &kind, &state, &holder, &timer, &frames, &loose, &court) == 8 &&
                (kind == 11 || (kind >= 27 && kind <= 31)))
                out[id] = Ball{state, holder, holder == 8 && (loose <= 1 || court <= 1)};
        }
        return out;
    };
    struct Loss {
        bool vanished = false;
        int frame = 0, due = 0;  // due 0: behind another, not timed
    };
    constexpr int kEventAfterItsBall = 180 - 46, kBallWithin = 60;
    LostBalls timed;
    std::vector<Loss> waiting;
    int lastBall = -kEventAfterItsBall;
    for (size_t n = 1; n < lines.size(); ++n) {
        if (lines[n].find(" match phase 2 5 ") == std::string::npos)
            continue;
        const int frame = int(n) + 1;
        const std::map<int, Ball> was = balls(lines[n - 1]), is = balls(lines[n]);
        for (const auto& [id, ball] : is) {
            if (was.count(id) != 0 || ball.state != 33 || waiting.empty())
                continue;
            if (waiting.front().due > 0)
                ++(waiting.front().vanished ? timed.vanished : timed.taken);
            waiting.erase(waiting.begin());
            lastBall = frame;
        }
        for (const auto& [id, ball] : was) {
            const auto now = is.find(id);
            const bool vanished = ball.lastFrame && now == is.end();
            const bool taken = ball.holder < 4 && now != is.end() && now->second.state == 28;
            if (vanished || taken)
                waiting.push_back(
                    Loss{vanished, frame, waiting.empty() ? std::max(frame, lastBall + kEventAfterItsBall) + kBallWithin : 0});
        }
        if (!waiting.empty() && waiting.front().due > 0 && frame > waiting.front().due) {
            ADD_FAILURE() << "the ball " << (waiting.front().vanished ? "that vanished" : "the ball clock took")
                          << " on frame " << waiting.front().frame << " is not made good by frame " << waiting.front().due;
            waiting.erase(waiting.begin());
        }
    }
    return timed;
}

class MatchSeamBinary : public game_binary::MatchFileRunner {
protected:
    // The one-blow dodgeball round (seed 4), pad 0 pressing A every 30 match frames as the
    // known answers' runs do.
    Run OneBlowRound()
    {
        std::string presses;
        for (int frame = 1; frame < 4000; frame += 30)
            presses += "m" + std::to_string(frame) + " 0 a\nm" + std::to_string(frame + 2) + " 0\n";
        return RunMatch(ExampleMatch("redorore-one-punch-computers.json"), "4", kBootFrames, presses);
    }
};

// Four runners on pads (seed 5), the example race at its speed rule's normal (rule value 1
// = 1): pad 0 moves into the inner lane at the start of the last section, takes the item
// box's speed shoes there (the final section's lottery) and uses them with Y. From the use
// on the runner carries buff 2 and covers more ground than the same race without the use.
TEST_F(MatchSeamBinary, ARunnerThatUsesItsSpeedShoesRunsFaster)
{
    constexpr int kLaneFrame = 3422, kUseFrame = 3640, kAfter = 3700, kFrames = kBootFrames;
    const std::string match = WriteMatch("run-four-pads-normal-speed.json", R"({
  "type": "Run", "rules": [0, 1], "series": 0, "commentator": 0,
  "players": [{"character": "amber", "pad": 0}, {"character": "basil", "pad": 1},
              {"character": "cobalt", "pad": 2}, {"character": "dune", "pad": 3}]
})");
    const std::string race = "m1 0 right\nm1 1 right\nm1 2 right\nm1 3 right\nm" + std::to_string(kLaneFrame) +
                             " 0 right down\nm" + std::to_string(kLaneFrame + 6) + " 0 right\n";
    const std::string use = "m" + std::to_string(kUseFrame) + " 0 right y\nm" + std::to_string(kUseFrame + 4) +
                            " 0 right\n";
    const Run used = RunMatch(match, "5", kFrames, race + use);
    ASSERT_EQ(used.code, 0) << used.err;
    const std::vector<std::string> lines = TraceLines(used.trace);
    ASSERT_GT(lines.size(), size_t(kAfter));
    const int taken = FirstFrameHolding(lines, 6, 0);
    ASSERT_GT(taken, 0) << "player 0 took the speed shoes";
    ASSERT_LT(taken, kUseFrame);
    Runner before, after;
    ASSERT_TRUE(ReadRunner(lines[size_t(kUseFrame - 2)], 0, &before));
    ASSERT_TRUE(ReadRunner(lines[size_t(kAfter - 1)], 0, &after));
    EXPECT_EQ(before.buffs & (1u << 2), 0u);
    EXPECT_NE(after.buffs & (1u << 2), 0u) << "buff 2 after the use: " << lines[size_t(kAfter - 1)];

    const Run kept = RunMatch(match, "5", kFrames, race);
    ASSERT_EQ(kept.code, 0) << kept.err;
    const std::vector<std::string> keptLines = TraceLines(kept.trace);
    ASSERT_GT(keptLines.size(), size_t(kAfter));
    Runner keptAfter;
    ASSERT_TRUE(ReadRunner(keptLines[size_t(kAfter - 1)], 0, &keptAfter));
    EXPECT_EQ(keptAfter.buffs & (1u << 2), 0u);
    EXPECT_GT(after.x, keptAfter.x + 0.5f) << "the shoes carried the runner further";

    const Run again = RunMatch(match, "5", kFrames, race + use);
    ASSERT_EQ(again.code, 0) << again.err;
    ExpectSameMatchFrames(used.trace, again.trace);
}

// The race's speed rule reaches the runners: the same race (seed 5, every pad holding right)
// at each of its three values (0 slow, 1 normal, 2 fast: speeds times 0.9, 1 and 1.1) takes
// pad 0's runner the shortest, a middle and the longest way in its first 300 frames of play.
// Before, every race ran at the normal speed whatever its rule.
TEST_F(MatchSeamBinary, TheRacesSpeedRuleSetsTheRunnersPace)
{
    const auto distance = [this](int rule) {
        const std::string match = WriteMatch("run-speed-" + std::to_string(rule) + ".json",
                                             R"({"type": "Run", "rules": [0, )" + std::to_string(rule) + R"(],
  "players": [{"character": "amber", "pad": 0}, {"character": "basil", "pad": 1},
              {"character": "cobalt", "pad": 2}, {"character": "dune", "pad": 3}]})");
        const Run run = RunMatch(match, "5", kBootFrames, "m1 0 right\nm1 1 right\nm1 2 right\nm1 3 right\n");
        EXPECT_EQ(run.code, 0) << run.err;
        float start = 0.0f;
        int inPlay = 0;
        for (const std::string& line : TraceLines(run.trace)) {
            Runner runner;
            if (line.find(" match phase 2 5 ") == std::string::npos || !ReadRunner(line, 0, &runner))
                continue;
            if (++inPlay == 1)
                start = runner.x;
            if (inPlay == 300)
                return runner.x - start;
        }
        ADD_FAILURE() << "speed rule " << rule << ": no 300 frames of play";
        return 0.0f;
    };
    const float slow = distance(0), normal = distance(1), fast = distance(2);
    EXPECT_GT(slow, 5.0f);
    EXPECT_GT(normal, slow * 1.05f) << slow << " " << normal << " " << fast;
    EXPECT_GT(fast, normal * 1.05f) << slow << " " << normal << " " << fast;
}

// The example race (seed 5): pad 0's move into lane 1 at the start of the last section lights
// the arrows of that lane (the layout's lane 2) for their pulse, and nothing lit them before.
TEST_F(MatchSeamBinary, ALaneChangeLightsTheArrowsOfTheNewLane)
{
    constexpr int kLaneFrame = 3422, kFrames = kBootFrames;
    const std::string race = "m1 0 right\nm1 1 right\nm1 2 right\nm1 3 right\nm" + std::to_string(kLaneFrame) +
                             " 0 right down\nm" + std::to_string(kLaneFrame + 6) + " 0 right\n";
    const Run run = RunMatch(ExampleMatch("run-four-pads.json"), "5", kFrames, race);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = TraceLines(run.trace);
    ASSERT_GT(lines.size(), size_t(kLaneFrame + 60));
    int lit = 0;
    for (size_t n = size_t(kLaneFrame - 1); n < size_t(kLaneFrame + 60) && lit == 0; ++n)
        if (lines[n].find(" | lanes lit 2") != std::string::npos)
            lit = int(n) + 1;
    ASSERT_GT(lit, 0) << "the arrows of lane 2 lit after the change: " << lines[size_t(kLaneFrame + 5)];
    EXPECT_EQ(lines[size_t(lit - 2)].find(" | lanes lit 2"), std::string::npos) << "lit by the change itself";
    int dim = 0;
    for (size_t n = size_t(lit); n < lines.size() && dim == 0; ++n)
        if (lines[n].find(" | lanes lit") == std::string::npos)
            dim = int(n) + 1;
    EXPECT_GT(dim, lit) << "the pulse ends and the arrows go dim";
    EXPECT_LE(dim - lit, 31) << "one pulse of 30 frames";

    const Run again = RunMatch(ExampleMatch("run-four-pads.json"), "5", kFrames, race);
    ASSERT_EQ(again.code, 0) << again.err;
    ExpectSameMatchFrames(run.trace, again.trace);
}

// A dodgeball round at the damage rule's heaviest setting (rule value 4 = 3, twenty times the
// damage), pad 0 (amber) against three computers, pad 0 pressing A every 30 frames (seed 4).
// Dune's special shot (its bolts, actions 201 and 202) strikes: its effect lowers cobalt's
// guts (what the rule reads as stamina) and takes amber's last ones, so she is out of the
// round on that frame with the fourth place's 40 points. Each strike is named on stderr and
// shows in the trace on a frame the shooter is in its special shot.
TEST_F(MatchSeamBinary, ASpecialShotLowersStaminaAndKnocksAPlayerOut)
{
    const Run run = OneBlowRound();
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = TraceLines(run.trace);
    struct Strike {
        int shooter, target, before, after;
    };
    std::vector<Strike> strikes;
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);) {
        Strike s{};
        if (std::sscanf(line.c_str(), "match: shot effect of player %d struck player %d: guts %d -> %d", &s.shooter,
                        &s.target, &s.before, &s.after) == 4)
            strikes.push_back(s);
    }
    int lowered = 0, knockedOut = 0;
    for (const Strike& s : strikes) {
        SCOPED_TRACE("player " + std::to_string(s.shooter) + " struck player " + std::to_string(s.target));
        // The frame whose trace line shows the target's guts fall as the note says.
        int at = 0;
        for (size_t n = 1; n < lines.size() && at == 0; ++n) {
            Runner was, is;
            if (ReadRunner(lines[n - 1], s.target, &was) && ReadRunner(lines[n], s.target, &is) &&
                was.guts == s.before && is.guts == s.after)
                at = int(n);
        }
        ASSERT_GT(at, 0) << "the fall shows in the trace";
        Runner shooter, target, before;
        ASSERT_TRUE(ReadRunner(lines[size_t(at)], s.shooter, &shooter));
        EXPECT_GE(shooter.action, 192) << lines[size_t(at)];
        EXPECT_LE(shooter.action, 213) << "the shooter is in its special shot: " << lines[size_t(at)];
        if (s.after > 0) {
            ++lowered;
            continue;
        }
        ++knockedOut;
        ASSERT_TRUE(ReadRunner(lines[size_t(at)], s.target, &target));
        ASSERT_TRUE(ReadRunner(lines[size_t(at - 1)], s.target, &before));
        EXPECT_EQ(target.score - before.score, 40) << "out of the round in fourth place: " << lines[size_t(at)];
    }
    EXPECT_GT(lowered, 0) << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    EXPECT_GT(knockedOut, 0);

    const Run again = OneBlowRound();
    ASSERT_EQ(again.code, 0) << again.err;
    ExpectSameMatchFrames(run.trace, again.trace);
}

// The same round: a dodgeball left loose for its 600 frames, or lying out of the court for
// 30, vanishes during play, and the thrower makes it good with a new ball a moment later (the
// extra-ball event: the thrower steps up 10 frames on, the ball comes at 45, in its waiting
// state 33). Balls that vanish together (a special shot's volley) are made good one by one,
// 180 frames apart, so only a vanish with none still waiting is timed.
// Before, each vanished ball was gone for good, and a round could be left with none.
TEST_F(MatchSeamBinary, AVanishedDodgeballIsMadeGoodByTheThrower)
{
    const Run run = OneBlowRound();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_GE(ExpectLostBallsMadeGood(TraceLines(run.trace)).vanished, 2)
        << "balls left loose and out of the court vanished";

    const Run again = OneBlowRound();
    ASSERT_EQ(again.code, 0) << again.err;
    ExpectSameMatchFrames(run.trace, again.trace);
}

// The same round with pad 0 idle: amber keeps a ball she was handed until the ball clock
// takes it (600 frames); it drops from her hands and goes when it lands, and the thrower
// makes it good as a vanished ball. Before, the sequence heard of the violation and did
// nothing, and the round went on a ball short.
TEST_F(MatchSeamBinary, ABallTheBallClockTakesIsMadeGoodByTheThrower)
{
    const auto idleRound = [this] {
        return RunMatch(ExampleMatch("redorore-one-punch-computers.json"), "4", kBootFrames, "");
    };
    const Run run = idleRound();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_GE(ExpectLostBallsMadeGood(TraceLines(run.trace)).taken, 1) << "the ball clock took a ball";

    const Run again = idleRound();
    ASSERT_EQ(again.code, 0) << again.err;
    ExpectSameMatchFrames(run.trace, again.trace);
}

// The test content's match events run in the match: "MatchStart" starts when the match does,
// starts its second event and ends a second in; two runs say the same. Without the program
// the match plays on and the missing file is named once.
TEST_F(MatchSeamBinary, TheMatchRunsItsContentsMatchEvents)
{
    const std::vector<std::string> expected = {"event: match event MatchStart started (instance 0)",
                                               "event: match event MatchStart ended"};
    const auto notes = [](const std::string& err) {
        std::vector<std::string> out;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("event: match", 0) == 0 || line.find("maingame_event") != std::string::npos)
                out.push_back(line);
        return out;
    };
    const Run first = RunMatch(ExampleMatch("basket-short.json"), "5", 1200);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(notes(first.err), expected) << first.err;
    const Run second = RunMatch(ExampleMatch("basket-short.json"), "5", 1200);
    EXPECT_EQ(notes(second.err), notes(first.err));

    std::filesystem::remove(game_binary::StoredFile(dir_ / "content", "data/event/maingame_event.evp"));
    const Run without = RunMatch(ExampleMatch("basket-short.json"), "5", 1200);
    ASSERT_EQ(without.code, 0) << without.err;
    EXPECT_EQ(notes(without.err),
              std::vector<std::string>{"event: data/event/maingame_event.evp is missing: no match events"})
        << without.err;
    EXPECT_NE(without.trace.find("\n"), std::string::npos) << "the match played";
}

} // namespace
