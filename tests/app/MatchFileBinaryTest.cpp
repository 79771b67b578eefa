// FERROLUNE_MATCH in the real game binary: a bad match file ends the run before anything
// starts with exit code 2 and the key named; a sound one starts the match at the
// hand-over and plays. On the OpenGL device the race's first stage (its floor) shows behind
// the runners.
#include "app/GameBinaryFixture.h"
#include "app/MatchFileRun.h"
#include "app/MatchPadScripts.h"
#include "app/MatchTraces.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game_binary::ExpectSameMatchFrames;
using game_binary::FourPadRaceScript;
using game_binary::SubPhaseRuns;
using game_binary::SubPhaseText;
using game_binary::TraceLines;
using game_binary::GameBinary;
namespace fs = std::filesystem;

class MatchFileBinary : public game_binary::MatchFileRunner {
protected:
    // Past the hand-over, the opening and the countdown into play.
    static constexpr int kMatchFrames = 3000;

public:
    // What the screenshot helper below uses of the fixture.
    const fs::path& Dir() const { return dir_; }
    auto& Env() { return env_; }
    void Answer() { AnswerWithOk(); }
    int RunFor(int frames, int seconds = 900) { return WaitOrKill(Start(frames, /*headless=*/false), seconds); }
    std::string Err() { return Stderr(); }
    using GameBinary::ReadBytes;
};

TEST_F(MatchFileBinary, AMalformedFileEndsTheRunBeforeItStartsNamingTheKey)
{
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {R"({"players": [{"character": "amber", "pad": 7}]})", "players[0].pad: 7 is outside 0..3"},
        {R"({"type": "Hurdles", "players": [{"character": "amber"}]})", "type: \"Hurdles\" is no game type"},
        {R"({"players": [{"character": "amber"})", "(file)"},
        {R"({"rules": [2147483647], "players": [{"character": "amber"}]})",
         "rules[0]: 2147483647 is not a value of rule 0 of Run (0, 1, 2, 3, 4)"},
    };
    for (const auto& c : cases) {
        const Run run = RunMatch(WriteMatch("bad.json", c.text), nullptr);
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_NE(run.err.find(c.key), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("startup: hand-over"), std::string::npos) << "nothing starts\n" << run.err;
        EXPECT_EQ(run.trace, "");
    }
}

TEST_F(MatchFileBinary, ACharacterWithoutARecordEndsTheRunAtTheHandOver)
{
    const Run run = RunMatch(WriteMatch("zinc.json", R"({"players": [{"character": "amber", "pad": 0},
        {"character": "zinc", "pad": 1}]})"),
                             nullptr);
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find("FERROLUNE_MATCH: players[1].character: \"zinc\" has no character record"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.trace, "") << "no match started";
}

// Scene 1 came straight after the hand-over: the match of the example file with its four
// players in play (main phase 2, sub-phase 5) on some frame of its trace.
void ExpectInPlay(const std::string& trace)
{
    std::istringstream lines(trace);
    std::string line;
    int frames = 0;
    bool played = false;
    while (std::getline(lines, line)) {
        ++frames;
        const std::string head = std::to_string(frames) + " match phase ";
        ASSERT_EQ(line.compare(0, head.size(), head), 0) << line;
        played = played || line.compare(head.size(), 4, "2 5 ") == 0;
    }
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(played) << line;
}

// Pad 0 presses its skip button every 30 match frames (until match frame `until`): the
// opening's lines are skipped on the same match frames in every run (a line left to end by
// itself may end a few frames apart, as the commentary's voices load).
std::string SkipPressScript(int until = 12000)
{
    std::string script;
    for (int frame = 1; frame < until; frame += 30)
        script += "m" + std::to_string(frame) + " 0 a\nm" + std::to_string(frame + 2) + " 0\n";
    return script;
}

// The ball games from their example files: a short basketball match and a one-round
// dodgeball match reach play under their own rules, and the same file, seed and presses give
// the same match frames twice.
TEST_F(MatchFileBinary, TheBallGamesStartFromTheirFilesAndPlayTheSameTwice)
{
    for (const char* name : {"basket-short.json", "redorore-one-round.json"}) {
        SCOPED_TRACE(name);
        const Run first = RunMatch(ExampleMatch(name), "7", kMatchFrames, SkipPressScript());
        ASSERT_EQ(first.code, 0) << first.err;
        EXPECT_EQ(first.err.find("not built yet; the match ends"), std::string::npos) << first.err;
        ExpectInPlay(first.trace);
        const Run second = RunMatch(ExampleMatch(name), "7", kMatchFrames, SkipPressScript());
        ASSERT_EQ(second.code, 0) << second.err;
        ExpectSameMatchFrames(first.trace, second.trace);
    }
}

// One item's state, holder byte and height on each match frame of a trace (-1 and 0 while
// it is not in play), the item named by its id and kind: " | i 32769 kind 12 state S holder H
// ... y Y".
struct BallFrame {
    int state = -1, holder = -1;
    float y = 0.0f;
};
std::vector<BallFrame> ItemFrames(const std::string& trace, const std::string& idAndKind)
{
    std::vector<BallFrame> frames;
    std::istringstream lines(trace);
    const std::string key = " | i " + idAndKind + " ";
    for (std::string line; std::getline(lines, line);) {
        BallFrame f;
        const size_t at = line.find(key);
        if (at != std::string::npos) {
            const std::string item = line.substr(at + key.size());
            std::sscanf(item.c_str(), "state %d holder %d", &f.state, &f.holder);
            const size_t y = item.find(" y ");
            if (y != std::string::npos)
                f.y = std::strtof(item.c_str() + y + 3, nullptr);
        }
        frames.push_back(f);
    }
    return frames;
}

// A player's place and action on each match frame of a trace: "| pN x X z Z action A".
struct PlayerFrame {
    float x = 0.0f, z = 0.0f;
    int action = -1;
};
std::vector<PlayerFrame> PlayerFrames(const std::string& trace, int player)
{
    std::vector<PlayerFrame> frames;
    std::istringstream lines(trace);
    const std::string key = "| p" + std::to_string(player) + " ";
    for (std::string line; std::getline(lines, line);) {
        PlayerFrame f;
        const size_t at = line.find(key);
        if (at != std::string::npos)
            std::sscanf(line.c_str() + at + key.size(), "x %f z %f action %d", &f.x, &f.z, &f.action);
        frames.push_back(f);
    }
    return frames;
}

// The first frame at or after `from` whose entry satisfies the test, or -1.
template <typename T, typename Test>
int FirstFrame(const std::vector<T>& frames, int from, Test test)
{
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < frames.size(); ++i)
        if (test(frames[i]))
            return static_cast<int>(i);
    return -1;
}

// A pause opens only in play (sequence sub-phase 5) and on a newly pressed pause key. In the
// short basketball match with nobody skipping the introduction play starts at match frame
// 435 (at 339 when A skips the opening's lines, as the known answers' presses do): Start
// pressed on match frame 400 falls in the countdown and is refused, Start on frame 500 opens
// the menu, which holds the match from that frame on. (A script line without "m" counts the
// start-up's frames: "400 0 start" is pressed long before the match.)
TEST_F(MatchFileBinary, APauseOpensInPlayAndNotBeforeIt)
{
    const std::string lines = "m400 0 start\nm403 0\nm500 0 start\nm503 0\n";
    const Run run = RunMatch(ExampleMatch("basket-short.json"), "7", kMatchFrames, lines);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> frames = TraceLines(run.trace);
    ASSERT_GT(frames.size(), 510u);
    EXPECT_EQ(frames[399].find(" match phase 2 5 "), std::string::npos) << "frame 400 is before play: " << frames[399];
    EXPECT_NE(frames[498].find(" match phase 2 5 "), std::string::npos) << "frame 499 is in play: " << frames[498];
    for (size_t i = 0; i < 499; ++i)
        ASSERT_NE(frames[i].find(" ran 1 "), std::string::npos) << "the match runs until frame 500: " << frames[i];
    for (size_t i = 499; i < frames.size(); ++i)
        ASSERT_NE(frames[i].find(" ran 0 "), std::string::npos) << "the pause holds the match: " << frames[i];
    size_t opened = 0;
    for (size_t at = run.err.find("match: pause menu open"); at != std::string::npos;
         at = run.err.find("match: pause menu open", at + 1))
        ++opened;
    EXPECT_EQ(opened, 1u) << run.err;
}

// Player 0 plays the short basketball match itself: it runs right, then up to the thrown-in
// ball and stops when it lets go, catches the ball, carries it right toward the goals at the
// far end (the end the first side attacks) into shooting range, stops and shoots it with X
// at the goal; the ball leaves its hand as player 0's shot, climbs over the rim's height and
// drops through the goal (the camera follows the holder, so the flight stays in view and the
// ball is not put back at the view's edge). Headless: the trace tells it (the picture of the
// flight is the same run with FERROLUNE_SCREENSHOT=m780:FILE on the off-screen driver).
TEST_F(MatchFileBinary, PlayerZeroCatchesTheBasketballAndShootsIt)
{
    const std::string lines = "m1 0\nm450 0 right\nm496 0 up\nm537 0\nm545 0 right\nm700 0\nm730 0 x\nm748 0\n";
    const Run run = RunMatch(ExampleMatch("basket-short.json"), "7", kMatchFrames, lines);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<BallFrame> frames = ItemFrames(run.trace, "32769 kind 12");
    ASSERT_GT(frames.size(), 700u) << "the match ran past the shot";
    const int caught = FirstFrame(frames, 0, [](const BallFrame& f) { return f.holder == 0; });
    ASSERT_GE(caught, 0) << "player 0 caught the ball";
    const int shot = FirstFrame(frames, caught, [](const BallFrame& f) { return f.holder == 4 && f.state == 26; });
    ASSERT_GT(shot, caught) << "player 0 shot it";
    float highest = 0.0f;
    for (int i = shot; i < shot + 60 && i < static_cast<int>(frames.size()); ++i)
        highest = std::max(highest, frames[static_cast<size_t>(i)].y);
    EXPECT_GT(highest, 3.4f) << "the shot climbs over the highest rim";
    // It reaches the goal in view and drops through it: the goal sequence runs.
    const int goal = FirstFrame(frames, shot, [](const BallFrame& f) { return f.state == 29; });
    ASSERT_GT(goal, shot) << "the ball drops through the goal";
    EXPECT_LT(goal - shot, 90);
    // With the ball and no direction held, the catcher stands where it let go.
    const std::vector<PlayerFrame> p0 = PlayerFrames(run.trace, 0);
    const PlayerFrame& stood = p0[static_cast<size_t>(shot - 25)];
    const PlayerFrame& later = p0[static_cast<size_t>(shot - 2)];
    EXPECT_EQ(stood.x, later.x);
    EXPECT_EQ(stood.z, later.z);
}

// The basketball moves as the pad says: a released direction stops the runner where it is,
// and A with the ball brakes (action 110) and goes back to the stand.
TEST_F(MatchFileBinary, ABasketballRunnerStopsWhenLetGoAndBrakesWithA)
{
    const std::string lines = "m1 0\nm450 0 right\nm496 0 up\nm537 0\nm580 0 a\nm584 0\n";
    const Run run = RunMatch(ExampleMatch("basket-short.json"), "7", kMatchFrames, lines);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<PlayerFrame> p0 = PlayerFrames(run.trace, 0);
    ASSERT_GT(p0.size(), 700u);
    // Right moves it along x; after the release of up it comes to rest within a few frames.
    EXPECT_GT(p0[495].x, p0[449].x + 1.0f);
    EXPECT_EQ(p0[560].x, p0[575].x);
    EXPECT_EQ(p0[560].z, p0[575].z);
    const int brake = FirstFrame(p0, 575, [](const PlayerFrame& f) { return f.action == 110; });
    ASSERT_GE(brake, 0) << "A with the ball brakes";
    const int after = FirstFrame(p0, brake, [](const PlayerFrame& f) { return f.action != 110; });
    ASSERT_GT(after, brake) << "the brake ends";
    EXPECT_LT(after - brake, 30);
    EXPECT_EQ(p0[static_cast<size_t>(after)].action, 0);
}

// Player 0 plays the one-round dodgeball match: it walks down and left to where the first
// ball lands, picks it up, and throws it with X; the ball leaves its hand in the throw, locked
// on to player 2 a step away, and hits it. With seed 7 the first ball is the special ball
// 32770 (kind 29).
TEST_F(MatchFileBinary, PlayerZeroWalksToTheDodgeballPicksItUpAndThrowsIt)
{
    const std::string lines = "m1 0\nm450 0 down\nm478 0 left\nm487 0\nm600 0 x\nm602 0\n";
    const Run run = RunMatch(ExampleMatch("redorore-one-round.json"), "7", kMatchFrames, lines);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<PlayerFrame> p0 = PlayerFrames(run.trace, 0);
    ASSERT_GT(p0.size(), 800u);
    EXPECT_LT(p0[486].z, p0[449].z - 3.0f) << "down walks towards -z";
    EXPECT_LT(p0[490].x, p0[477].x - 1.0f) << "left walks towards -x";
    const std::vector<BallFrame> ball = ItemFrames(run.trace, "32770 kind 29");
    const int taken = FirstFrame(ball, 0, [](const BallFrame& f) { return f.holder == 0; });
    ASSERT_GE(taken, 0) << "player 0 picked the ball up";
    const int charge = FirstFrame(p0, taken, [](const PlayerFrame& f) { return f.action == 46; });
    // X on match frame 600 (index 599) starts the throw; the frame after, player 0 has
    // turned to the player it locks on to.
    EXPECT_GE(charge + 1, 600);
    EXPECT_LE(charge + 1, 601);
    const int left = FirstFrame(ball, taken, [](const BallFrame& f) { return f.holder != 0; });
    ASSERT_GT(left, charge) << "the ball stays in the hand until it is thrown";
    EXPECT_EQ(p0[static_cast<size_t>(left)].action, 184) << "it leaves the hand as the throw";
    // Locked on to the nearest player (2, a step away), the throw meets it at once.
    const std::vector<PlayerFrame> p2 = PlayerFrames(run.trace, 2);
    const int hit = FirstFrame(p2, left - 1, [](const PlayerFrame& f) { return f.action == 63 || f.action == 64; });
    ASSERT_GE(hit, left - 1) << "player 2 was hit";
    EXPECT_LT(hit, left + 5);
}

// The longest Basket match the rules offer (five minutes to 700 points), four computers, played
// whole with a seed whose weather drops rolling obstacles again and again (some sixty rolls):
// what the court makes goes again, so the live stage objects of the last minute of play are
// no more than those of the first (rolls kept for good grew from 6 at frame 1,500 to 64 at
// frame 15,000).
TEST_F(MatchFileBinary, ALongBasketMatchKeepsItsLiveStageObjectsBounded)
{
    const std::string match = WriteMatch(
        "long.json", R"({"type": "Basket", "rules": [4, 6], "players": [{"character": "amber", "computer": 2}], )"
                     R"("computers": true, "computerGrade": 2})");
    const fs::path objects = dir_ / "stage-objects.txt";
    const std::string trace = (dir_ / "match-trace.txt").string();
    env_ = {{"FERROLUNE_MATCH", match}, {"FERROLUNE_TRACE_MATCH", trace}, {"FERROLUNE_SEED", "5"},
            {"FERROLUNE_TRACE_STAGE_OBJECTS", objects.string()}};
    AnswerWithOk();
    ASSERT_EQ(WaitOrKill(Start(22000), 900), 0) << Stderr();
    // The frames of play (main phase 2, sub-phase 5), in order.
    std::vector<int> play;
    for (const std::string& line : TraceLines(game_binary::ReadText(trace))) {
        int frame = 0, main = 0, sub = 0;
        if (std::sscanf(line.c_str(), "%d match phase %d %d", &frame, &main, &sub) == 3 && main == 2 && sub == 5)
            play.push_back(frame);
    }
    constexpr int kMinute = 3600;
    ASSERT_GT(play.size(), size_t(4 * kMinute)) << "the match went on for minutes";
    std::vector<int> live, made;   // by match frame
    for (const std::string& line : TraceLines(game_binary::ReadText(objects))) {
        int frame = 0, stage = 0, count = 0, back = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d stage %d made %d back %d", &frame, &stage, &count, &back), 4) << line;
        ASSERT_EQ(frame, int(live.size()) + 1) << "a line for every match frame";
        live.push_back(stage);
        made.push_back(count);
    }
    ASSERT_GE(live.size(), size_t(play.back()));
    auto peak = [&](size_t from, size_t to) {
        int most = 0;
        for (size_t i = from; i < to; ++i)
            most = std::max(most, live[size_t(play[i]) - 1]);
        return most;
    };
    const int first = peak(0, kMinute), last = peak(play.size() - kMinute, play.size());
    EXPECT_GT(first, 0) << "the court's objects are counted";
    EXPECT_LE(last, first) << "live stage objects of the last minute of play against the first";
    const int madeInPlay = made[size_t(play.back()) - 1] - made[size_t(play.front()) - 1];
    EXPECT_GT(madeInPlay, 4 * first) << "the match made and removed many objects in play";
}

// The ball games' example files on the pads that skip and press: the short basketball match
// plays its time out with the ball in play, the one-round dodgeball match its round time, and
// each goes on to its result and ends; their items are in the trace, and the same seed and
// presses give the same match twice.
TEST_F(MatchFileBinary, TheBallGamesPlayToTheirResultsTheSameTwice)
{
    const struct {
        const char* file;
        const char* firstBall;
    } cases[] = {{"basket-short.json", " | i 32769 kind 12 "}, {"redorore-one-round.json", " | i 32770 kind 29 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Run run = RunMatch(ExampleMatch(c.file), "7", kBootFrames, SkipPressScript());
        ASSERT_EQ(run.code, 0) << run.err;
        const std::vector<int> runs = SubPhaseRuns(run.trace);
        const std::string seen = SubPhaseText(run.trace);
        ASSERT_NE(seen.find("5 "), std::string::npos) << seen;
        EXPECT_NE(seen.find("10 11 "), std::string::npos) << seen;
        EXPECT_EQ(runs.back(), 11) << "the match ended at its result";
        EXPECT_NE(run.trace.find(c.firstBall), std::string::npos) << "the first ball in the trace";
        const Run again = RunMatch(ExampleMatch(c.file), "7", kBootFrames, SkipPressScript());
        ASSERT_EQ(again.code, 0) << again.err;
        ExpectSameMatchFrames(run.trace, again.trace);
        EXPECT_EQ(run.trace.size(), again.trace.size()) << "both ran the match to its end";
    }
}

TEST_F(MatchFileBinary, AFourPadRaceRunsEverySectionItsRecapAndItsResultAndLeaves)
{
    const Run run = RunMatch(ExampleMatch("run-four-pads.json"), "7", kBootFrames, FourPadRaceScript());
    ASSERT_EQ(run.code, 0) << run.err;
    // Entry, introduction, countdown, play, the last stretch, the result hand-over and the end.
    const std::string seen = SubPhaseText(run.trace);
    EXPECT_EQ(seen.substr(seen.find("2 ")), "2 3 4 5 6 10 11 ") << seen;
    // The HUD's objects by name: made with the countdown, the banner gone at play, the result
    // board made at the result and everything removed at the end.
    for (const char* event : {" | hud +VANTO_MainGameEntryMain +VANTO_MainGameLive +VANTO_MainGameEntryCountDown",
                              " | hud -VANTO_MainGameEntryCountDown", " | hud +gameResultRun",
                              " | hud -VANTO_MainGameEntryMain -VANTO_MainGameLive -gameResultRun"})
        EXPECT_NE(run.trace.find(event), std::string::npos) << event;
    // Play runs on through the stage changes (main phase 5 in sub-phase 5): four between the
    // five sections, one into the last stretch.
    int stageChanges = 0;
    std::string lastPlay;
    {
        std::istringstream lines(run.trace);
        int before = -1;
        for (std::string line; std::getline(lines, line);) {
            int frame = 0, main = 0, sub = 0;
            if (std::sscanf(line.c_str(), "%d match phase %d %d", &frame, &main, &sub) != 3)
                continue;
            stageChanges += sub == 5 && main == 5 && before != 5 ? 1 : 0;
            before = main;
            if (sub == 5 && main == 2)
                lastPlay = line;
        }
    }
    EXPECT_EQ(stageChanges, 5) << seen;
    // Every runner crossed the line of every section: at least the fourth place's 40 points
    // five times.
    for (int p = 0; p < 4; ++p) {
        const size_t at = lastPlay.find("| p" + std::to_string(p) + " ");
        ASSERT_NE(at, std::string::npos) << lastPlay;
        const size_t score = lastPlay.find(" score ", at);
        ASSERT_NE(score, std::string::npos) << lastPlay;
        EXPECT_GE(std::atoi(lastPlay.c_str() + score + 7), 5 * 40) << "runner " << p << ": " << lastPlay;
    }
    EXPECT_NE(run.err.find("mainmenu: archives loaded"), std::string::npos) << run.err;
}

// The match frame of the first trace line in that sub-phase (main phase 2), or -1.
int FirstFrameOf(const std::string& trace, int subPhase)
{
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        int frame = 0, main = 0, sub = 0;
        if (std::sscanf(line.c_str(), "%d match phase %d %d", &frame, &main, &sub) == 3 && main == 2 && sub == subPhase)
            return frame;
    }
    return -1;
}

// Any player's new face-button press during the result show leaves for the result (the
// scripted pads above press on through it). Pads that stop pressing when the race is over
// see the whole recap: the corner, the straight and the finish's commentary, then the
// result after its wait.
TEST_F(MatchFileBinary, ARaceWhosePadsStopPressingShowsTheStraightAndTheFinish)
{
    const std::string file = ExampleMatch("run-four-pads.json");
    const Run pressing = RunMatch(file, "7", kBootFrames, FourPadRaceScript());
    ASSERT_EQ(pressing.code, 0) << pressing.err;
    const int over = FirstFrameOf(pressing.trace, 6);
    ASSERT_GT(over, 0) << "the race reached its recap";
    // The same presses up to the race's end: the same race, and no press after it.
    const Run watching = RunMatch(file, "7", kBootFrames, FourPadRaceScript(false, over));
    ASSERT_EQ(watching.code, 0) << watching.err;
    EXPECT_EQ(FirstFrameOf(watching.trace, 6), over);
    const std::string seen = SubPhaseText(watching.trace);
    EXPECT_EQ(seen.substr(seen.find("5 6 ")), "5 6 7 9 10 11 ") << seen;
}

// A race of a series (kind 1) ends with its reward and the result menu, which the main
// player's pad answers: its first item, one more play, leads to the eyecatch scene (and on
// through the member selection into the next match, whose phases the trace goes on with).
TEST_F(MatchFileBinary, ASeriesRaceShowsItsRewardAndResultMenuAndLeavesByTheChoice)
{
    const Run run = RunMatch(WriteMatch("series.json", R"({"type": "Run", "series": 1, "players": [
        {"character": "amber", "pad": 0}, {"character": "basil", "pad": 1},
        {"character": "cobalt", "pad": 2}, {"character": "dune", "pad": 3}]})"),
                             "7", kBootFrames, FourPadRaceScript(/*padZeroPresses=*/true));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string seen = SubPhaseText(run.wholeTrace);
    const size_t ended = seen.find(" 10 11 ");
    ASSERT_NE(ended, std::string::npos) << "the match ended: " << seen;
    EXPECT_EQ(seen.compare(ended + 7, 2, "2 "), 0) << "the next match started over: " << seen;
    EXPECT_NE(run.err.find("eyecatch: archives loaded"), std::string::npos) << run.err;
    // The reward is the match formula's for a one-type race (its row: 600, 450, 200, 100
    // money and 300, 200, 150, 100 fans by place, every grade switch on) at the best rank the
    // trace's last runner fields show.
    int best = 3;
    std::istringstream lines(run.wholeTrace);
    std::string last;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" | p0 ") != std::string::npos)
            last = line;
    for (int player = 0; player < 4; ++player) {
        const size_t at = last.find(" | p" + std::to_string(player) + " ");
        ASSERT_NE(at, std::string::npos) << last;
        const size_t rank = last.find(" rank ", at);
        ASSERT_NE(rank, std::string::npos) << last;
        best = std::min(best, std::atoi(last.c_str() + rank + 6));
    }
    ASSERT_GE(best, 0);
    constexpr int kMoney[4] = {600, 450, 200, 100}, kFans[4] = {300, 200, 150, 100};
    const std::string paid = "reward: place " + std::to_string(best) + " online 0 money " + std::to_string(kMoney[best]) +
                             " fans " + std::to_string(kFans[best]);
    EXPECT_NE(run.err.find(paid), std::string::npos) << paid << "\n" << run.err;
}

// The same file, seed and match lines give the same match byte for byte, however long the
// start-up took: the presses meant for the start-up's questions stop at the match's first
// frame (with them running on into the match, a skip press met the opening's commentary at a
// different match frame in each run).
TEST_F(MatchFileBinary, TwoRunsWithASeedWriteTheSameTrace)
{
    const std::string file = ExampleMatch("run-four-pads.json");
    const Run first = RunMatch(file, "7", kBootFrames, FourPadRaceScript());
    ASSERT_EQ(first.code, 0) << first.err;
    const Run second = RunMatch(file, "7", kBootFrames, FourPadRaceScript());
    ASSERT_EQ(second.code, 0) << second.err;
    ExpectSameMatchFrames(first.trace, second.trace);
    EXPECT_EQ(first.trace.size(), second.trace.size()) << "both ran the race to its end";
}

// The race on SDL's off-screen driver, pictured at match frames: the introduction of the four
// runners in their spotlight panels (frame 150), the countdown with the monitor beside the
// start showing the follow view's picture of the leader (frame 350), in play (frame 900),
// and paused by pad 0 (start at frame 1000) with the pause list up (frame 1060). The pictures
// are compared at a quarter of their size with the reviewed references in tests/app/reference.
TEST_F(MatchFileBinary, IntroductionMonitorMidRaceAndPauseListPicturesMatchTheirReferences)
{
    constexpr int kFrames = 1500, kIntroFrame = 150, kMonitorFrame = 350, kMidFrame = 900, kPauseFrame = 1000,
                  kListFrame = 1060;
    const std::string trace = (dir_ / "match-trace.txt").string();
    const fs::path intro = test_support::ArtifactFolder() / "race-intro.png";
    const fs::path monitor = test_support::ArtifactFolder() / "race-monitor.png";
    const fs::path mid = test_support::ArtifactFolder() / "race-mid.png";
    const fs::path list = test_support::ArtifactFolder() / "race-pause.png";
    std::string shots;
    for (const auto& [frame, file] : {std::pair{kIntroFrame, intro}, std::pair{kMonitorFrame, monitor},
                                      std::pair{kMidFrame, mid}, std::pair{kListFrame, list}})
        shots += (shots.empty() ? "m" : ",m") + std::to_string(frame) + ":" + file.string();
    env_ = {{"FERROLUNE_MATCH", ExampleMatch("run-four-pads.json")},
            {"FERROLUNE_SEED", "7"},
            {"FERROLUNE_TRACE_MATCH", trace},
            {"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"FERROLUNE_SCREENSHOT", shots}};
    AnswerWithOk();
    std::ofstream(dir_ / "answers.txt", std::ios::app)
        << FourPadRaceScript() << "m" << kPauseFrame << " 0 right start\nm" << kPauseFrame + 3 << " 0 right\n";
    ASSERT_EQ(WaitOrKill(Start(kFrames, /*headless=*/false), 900), 0) << Stderr();
    const std::vector<std::string> lines = TraceLines(game_binary::ReadText(trace));
    ASSERT_GE(lines.size(), size_t(kListFrame)) << "the start-up took too long for the pictures";
    EXPECT_NE(lines[kMidFrame - 1].find(" match phase 2 5 "), std::string::npos) << lines[kMidFrame - 1];
    EXPECT_NE(lines[kMidFrame - 1].find(" ran 1 "), std::string::npos) << lines[kMidFrame - 1];
    EXPECT_NE(lines[kListFrame - 1].find(" ran 0 "), std::string::npos) << "paused: " << lines[kListFrame - 1];
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    for (const auto& [shot, name] : {std::pair{intro, "race-intro.png"}, std::pair{monitor, "race-monitor.png"},
                                     std::pair{mid, "race-mid.png"}, std::pair{list, "race-pause.png"}}) {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << name << "\n" << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / name, 6)) << name;
    }
}

// A picture of a match in play: the stage's floor (its colour within 8) fills the bottom of
// the screen below the HUD's plates, and a character shows.
void ExpectFloorAndFigure(const plat::gpu::Image& image, uint32_t floorColour)
{
    uint32_t floor = 0, total = 0;
    for (uint32_t y = 980; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.Pixel(x, y);
            bool near = true;
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(int32_t((p >> shift) & 0xFF) - int32_t((floorColour >> shift) & 0xFF)) <= 8;
            floor += near ? 1u : 0u;
            ++total;
        }
    EXPECT_GT(floor, total / 2) << "the floor fills the bottom of the screen; " << floor << " of " << total;
    // The followed character stands on the floor in its palette's colours: saturated pixels
    // of no colour the stage itself shows (its floor, the black sky). The HUD's board (on the
    // left or the right, above y 540) and the players' plates (y 700 to 960) are in the
    // players' colours too, so the pixels under them are left out.
    uint32_t figure = 0;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
            if (((x < 540 || x >= 1380) && y < 540) || (y >= 700 && y < 960))
                continue;
            const uint32_t p = image.Pixel(x, y);
            int32_t lo = 255, hi = 0, fromFloor = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int32_t c = int32_t((p >> shift) & 0xFF);
                lo = std::min(lo, c), hi = std::max(hi, c);
                fromFloor = std::max(fromFloor, std::abs(c - int32_t((floorColour >> shift) & 0xFF)));
            }
            figure += hi - lo > 60 && fromFloor > 24 ? 1u : 0u;
        }
    EXPECT_GT(figure, 200u) << "a character shows in the match";
}

// A match file in play on SDL's off-screen driver, its screenshot of frame 1500 (or of the
// given match frame, counted from the match's start whatever the start-up took): the
// stage's floor, the test content's colour of it (content/test/src/stage/stages.json), fills
// the bottom of the screen below the HUD's plates (the players and props stand higher up),
// and a character shows.
// With a reference, the picture at a quarter of its size also matches that reviewed image
// in tests/app/reference; with an opening reference, so does a picture of match frame 120
// (the opening's camera sweeping the court).
void ExpectFloorInPlay(MatchFileBinary& test, const std::string& match, uint32_t floorColour, const char* shotName,
                       const char* reference = nullptr, const char* openingReference = nullptr, int matchFrame = 0)
{
    constexpr int kFrames = 1600, kShotFrame = 1500, kOpeningFrame = 120;
    const fs::path shot = test.Dir() / shotName;
    const fs::path opening = test.Dir() / (std::string("opening-") + shotName);
    std::string pictures =
        (matchFrame > 0 ? "m" + std::to_string(matchFrame) : std::to_string(kShotFrame)) + ":" + shot.string();
    if (openingReference != nullptr)
        pictures += ",m" + std::to_string(kOpeningFrame) + ":" + opening.string();
    const std::string trace = (test.Dir() / "match-trace.txt").string();
    test.Env() = {{"FERROLUNE_MATCH", match},
                  {"FERROLUNE_SEED", "7"},
                  {"FERROLUNE_TRACE_MATCH", trace},
                  {"SDL_VIDEODRIVER", "offscreen"},
                  {"SDL_AUDIODRIVER", "dummy"},
                  {"FERROLUNE_SCREENSHOT", pictures}};
    test.Answer();
    ASSERT_EQ(test.RunFor(kFrames), 0) << test.Err();
    // The match frames are the last lines of the run: the screenshot's frame is the trace's
    // line kShotFrame - (kFrames - lines) (or the match frame's own), which is to be in play.
    const std::vector<std::string> lines = TraceLines(game_binary::ReadText(trace));
    const int shotLine = matchFrame > 0 ? (matchFrame <= static_cast<int>(lines.size()) ? matchFrame : 0)
                                        : kShotFrame - (kFrames - static_cast<int>(lines.size()));
    ASSERT_GE(shotLine, 1) << "the match started after the screenshot";
    const std::string& at = lines[static_cast<size_t>(shotLine - 1)];
    ASSERT_NE(at.find(" match phase 2 5 "), std::string::npos) << "in play at the screenshot: " << at;

    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << test.Err();
    ASSERT_EQ(image.height, 1080u);
    ExpectFloorAndFigure(image, floorColour);
    if (reference != nullptr) {
        const fs::path file = fs::path(test_support::SourceDir()) / "tests/app/reference" / reference;
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), file, 6)) << reference;
    }
    if (openingReference != nullptr) {
        plat::gpu::Image first;
        ASSERT_TRUE(plat::gpu::ReadPng(opening.string(), first)) << test.Err();
        const fs::path file = fs::path(test_support::SourceDir()) / "tests/app/reference" / openingReference;
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(first), file, 6)) << openingReference;
    }
}


// The frame budget of a scripted eating race: the start-up's archives load on their own
// thread while unpaced frames run on, and on a loaded machine that can take most of the
// start-up's budget; the race's 4,100 frames and its result come on top.
constexpr int kEatingRaceFrames = 40000;

// Four eating-race players on pads, counted from the match's first frame: each runner starts
// play on its seat's panel and goes down the field and back up again, 40 frames each way,
// pressing B every 6 frames on the way (the take and hand-over key: taking a dish it
// touches, handing both over on its panel). The start-up's answers (right, then A, every 20 frames) run on from `answersFrom`
// to the eating race's frame budget, for a start-up that a loaded machine keeps waiting past
// the usual one.
std::string FourPadEatingScript(int answersFrom)
{
    std::string script;
    for (int frame = answersFrom; frame < kEatingRaceFrames; frame += 20)
        script += std::to_string(frame) + " 0 right\n" + std::to_string(frame + 5) + " 0\n" +
                  std::to_string(frame + 10) + " 0 a\n" + std::to_string(frame + 15) + " 0\n";
    for (int pad = 0; pad < 4; ++pad) {
        const std::string p = " " + std::to_string(pad);
        script += "m1" + p + "\n";
        int frame = 400;
        while (frame < 9000)
            for (const char* way : {" down", " up"}) {
                script += "m" + std::to_string(frame) + p + way + "\n";
                for (int press = frame + 6; press < frame + 40; press += 6)
                    script += "m" + std::to_string(press) + p + way + " b\nm" + std::to_string(press + 3) + p + way + "\n";
                script += "m" + std::to_string(frame + 40) + p + "\n";
                frame += 45;
            }
    }
    return script;
}

// What the eating race's play lines show: per player whether its runner took a dish (action
// 214) and handed dishes over (216), and the plates each player had eaten on the last line of
// play with the score and rank of its runner there.
struct EatingPlay {
    bool took[4] = {}, handed[4] = {};
    // How often each runner began a hand-over.
    int handOvers[4] = {};
    bool inHandOver[4] = {};
    int plates[4] = {-1, -1, -1, -1}, score[4] = {-1, -1, -1, -1}, rank[4] = {-1, -1, -1, -1};
};

EatingPlay ReadEatingPlay(const std::string& trace)
{
    EatingPlay play;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" match phase 2 5 ") == std::string::npos)
            continue;
        for (int p = 0; p < 4; ++p) {
            const size_t at = line.find("| p" + std::to_string(p) + " ");
            if (at == std::string::npos)
                continue;
            std::istringstream fields(line.substr(at + 2));
            std::string name, x, z, action, status, score, rank;
            float fx = 0, fz = 0;
            int a = -1, sc = -1, rk = -1;
            fields >> name >> x >> fx >> z >> fz >> action >> a >> status >> status >> score >> sc >> rank >> rk;
            play.took[p] = play.took[p] || a == 214;
            play.handOvers[p] += a == 216 && !play.inHandOver[p] ? 1 : 0;
            play.inHandOver[p] = a == 216;
            play.handed[p] = play.handed[p] || a == 216;
            play.score[p] = sc;
            play.rank[p] = rk;
        }
        const size_t plates = line.find(" plates ");
        if (plates != std::string::npos) {
            std::istringstream fields(line.substr(plates + 8));
            for (int p = 0; p < 4; ++p) {
                std::string triple;
                fields >> triple;
                play.plates[p] = std::atoi(triple.c_str());
            }
        }
    }
    return play;
}

// The trace up to the end of its first match: pads that press on after it walk through the
// main menu and the local match road into another match, which the trace goes on with.
std::string FirstMatchOf(const std::string& trace)
{
    const size_t end = trace.find(" match phase 2 11");
    if (end == std::string::npos)
        return trace;
    const size_t line = trace.find('\n', end);
    const size_t next = line == std::string::npos ? std::string::npos : trace.find(" match phase ", line);
    return next == std::string::npos ? trace : trace.substr(0, trace.rfind('\n', next) + 1);
}

// The pads' shuttles are blind: a runner carrying a dish walks its up leg slower than its
// down leg, so whether each runner comes back over its panel with a dish depends on where the
// dishes fall; with seed 3 all four do.
TEST_F(MatchFileBinary, AFourPadEatingRaceRunsToItsResultAndLeaves)
{
    Run run = RunMatch(ExampleMatch("didaz-four-pads.json"), "3", kEatingRaceFrames, FourPadEatingScript(kBootFrames));
    ASSERT_EQ(run.code, 0) << run.err;
    run.trace = FirstMatchOf(run.trace);
    EXPECT_EQ(run.err.find("not built yet; the match ends"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("DidazEventData.json cannot be read"), std::string::npos) << run.err;
    const std::string seen = SubPhaseText(run.trace);
    ASSERT_NE(seen.find("2 "), std::string::npos) << seen;
    EXPECT_EQ(seen.substr(seen.find("2 ")), "2 3 4 5 10 11 ") << seen;
    EXPECT_NE(run.err.find("mainmenu: archives loaded"), std::string::npos) << run.err;
    // The runners carry dishes to their eaters, who eat them; the runners' scores are the
    // plates eaten and the most plates rank first.
    const EatingPlay play = ReadEatingPlay(run.trace);
    int eaten = 0, best = 0;
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        EXPECT_TRUE(play.took[p]) << "took a dish";
        EXPECT_TRUE(play.handed[p]) << "handed dishes over";
        EXPECT_EQ(play.score[p], play.plates[p]);
        eaten += play.plates[p];
        best = std::max(best, play.plates[p]);
    }
    EXPECT_GT(eaten, 0) << "plates eaten";
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(play.rank[p] == 0, play.plates[p] == best) << "player " << p;
}

TEST_F(MatchFileBinary, TwoSeededEatingRacesWriteTheSameTrace)
{
    const std::string file = ExampleMatch("didaz-four-pads.json");
    const Run first = RunMatch(file, "5", kEatingRaceFrames, FourPadEatingScript(kBootFrames));
    ASSERT_EQ(first.code, 0) << first.err;
    const Run second = RunMatch(file, "5", kEatingRaceFrames, FourPadEatingScript(kBootFrames));
    ASSERT_EQ(second.code, 0) << second.err;
    const EatingPlay play = ReadEatingPlay(first.trace);
    EXPECT_GT(play.plates[0] + play.plates[1] + play.plates[2] + play.plates[3], 0) << "dishes eaten";
    ExpectSameMatchFrames(first.trace, second.trace, 3600);
}

TEST_F(MatchFileBinary, AnEatingRaceOfFourComputersRunsToItsResultTheSameTwice)
{
    const std::string file = WriteMatch("didaz-computers.json", R"({"type": "Didaz", "rules": [0],
        "players": [{"character": "amber", "computer": 1}, {"character": "basil", "computer": 2},
                    {"character": "cobalt", "computer": 0}, {"character": "dune", "computer": 3}]})");
    const Run run = RunMatch(file, "9");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string seen = SubPhaseText(run.trace);
    ASSERT_NE(seen.find("2 "), std::string::npos) << seen;
    EXPECT_EQ(seen.substr(seen.find("2 ")), "2 3 4 5 10 11 ") << seen;
    int players = 0;
    std::istringstream lines(run.trace);
    for (std::string line; std::getline(lines, line);)
        if (line.find(" 2 5 ") != std::string::npos) {
            for (int p = 0; p < 4; ++p)
                players += line.find("| p" + std::to_string(p) + " ") != std::string::npos ? 1 : 0;
            break;
        }
    EXPECT_EQ(players, 4) << "four computer players in play";
    // The computers press the button the eating race's take and hand-over answer to: each
    // takes a dish and hands dishes over, again and again through the race (a computer that
    // kept choosing to serve with empty hands, or stood in a boost on a speed strip, served
    // once or twice and then never again), and the plates eaten become the runners' scores.
    const EatingPlay play = ReadEatingPlay(run.trace);
    int eaten = 0;
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        EXPECT_TRUE(play.took[p]) << "took a dish";
        EXPECT_GE(play.handOvers[p], 3) << "hand-overs";
        EXPECT_EQ(play.score[p], play.plates[p]);
        eaten += play.plates[p];
    }
    EXPECT_GT(eaten, 0) << "plates eaten";
    const Run again = RunMatch(file, "9");
    ASSERT_EQ(again.code, 0) << again.err;
    ExpectSameMatchFrames(run.trace, again.trace);
    EXPECT_EQ(run.trace.size(), again.trace.size()) << "both ran the race to its end";
}

// Four computer runners (grades 3, 2, 1 and 0) in their race's first section on SDL's
// off-screen driver, pictured at match frames 420 (on the step and over it) and 560 (past it
// and on towards the goal): each picture shows the first stage's floor (120, 200, 110) and
// the runners; a runner that leaves the ground (the step's top at 0.5 the highest) by a jump
// is back within a second, none stays in the air.
TEST_F(MatchFileBinary, AComputerRaceInPlayShowsTheFloorOfItsFirstStage)
{
    constexpr int kFrames = 1400;
    const int shots[] = {420, 560};
    const std::string match = WriteMatch("run-computers.json", R"({"type": "Run", "rules": [0], "players": [
        {"character": "amber", "computer": 3}, {"character": "basil", "computer": 2},
        {"character": "cobalt", "computer": 1}, {"character": "dune", "computer": 0}]})");
    const std::string trace = (dir_ / "match-trace.txt").string();
    std::string pictures;
    for (int frame : shots)
        pictures += (pictures.empty() ? "m" : ",m") + std::to_string(frame) + ":" +
                    (dir_ / ("race-" + std::to_string(frame) + ".png")).string();
    env_ = {{"FERROLUNE_MATCH", match},         {"FERROLUNE_SEED", "7"},         {"FERROLUNE_TRACE_MATCH", trace},
            {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SCREENSHOT", pictures}};
    AnswerWithOk();
    ASSERT_EQ(RunFor(kFrames), 0) << Stderr();
    const std::vector<std::string> lines = TraceLines(game_binary::ReadText(trace));
    ASSERT_GE(lines.size(), size_t(shots[1])) << "the start-up took too long for the pictures";
    for (int frame : shots) {
        SCOPED_TRACE("match frame " + std::to_string(frame));
        ASSERT_NE(lines[size_t(frame - 1)].find(" match phase 2 5 "), std::string::npos) << lines[size_t(frame - 1)];
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng((dir_ / ("race-" + std::to_string(frame) + ".png")).string(), image)) << Stderr();
        ASSERT_EQ(image.height, 1080u);
        ExpectFloorAndFigure(image, 0x78C86Eu);
    }
    int inAir[4] = {};
    for (int frame = 1; frame <= shots[1]; ++frame) {
        const std::string& line = lines[size_t(frame - 1)];
        for (int p = 0; p < 4; ++p) {
            const size_t at = line.find(" y ", line.find("| p" + std::to_string(p) + " "));
            ASSERT_NE(at, std::string::npos) << line;
            inAir[p] = std::strtof(line.c_str() + at + 3, nullptr) > 0.6f ? inAir[p] + 1 : 0;
            ASSERT_LT(inAir[p], 60) << "runner " << p << " still in the air at match frame " << frame;
        }
    }
}

// The two courts in play: the basketball court's floor (200, 150, 80) and the dodgeball
// court's (110, 130, 210), each picture matching its reviewed reference (the players at
// their start and the court's props: the dodgeball court's crowd rows and flag; on the
// basketball court the opening's picture shows the players lined up at the low end, where
// the first ball comes in, beside its thrower, the goals far off at the end they attack).
TEST_F(MatchFileBinary, TheCourtsInPlayShowTheirFloors)
{
    {
        SCOPED_TRACE("basket");
        ExpectFloorInPlay(*this, ExampleMatch("basket-short.json"), 0xC89650u, "basket.png", "basket-court.png",
                          "basket-court-opening.png");
    }
    {
        SCOPED_TRACE("redorore");
        ExpectFloorInPlay(*this, ExampleMatch("redorore-one-round.json"), 0x6E82D2u, "redorore.png",
                          "redorore-court.png");
    }
}

// The eating race in play at match frame 600: the camera frames the table's middle, the
// floor (230, 200, 150) under the dishes on the four panels and the players (pad 0's
// start-up answers run on into the match: its player walks right and pushes the others
// along), matching the reviewed reference.
TEST_F(MatchFileBinary, TheEatingRaceInPlayShowsTheTableWithItsDishes)
{
    ExpectFloorInPlay(*this, ExampleMatch("didaz-four-pads.json"), 0xE6C896u, "didaz.png", "didaz-table.png", nullptr,
                      600);
}

// Four computer runners (grades 3, 2, 1 and 0) race from the example file to the result, and
// the same file and seed give the same match twice, their words and AI bytes in the trace.
TEST_F(MatchFileBinary, AComputerRaceRunsToItsResultTheSameTwice)
{
    const std::string file = WriteMatch("run-computers.json", R"({"type": "Run", "rules": [0], "players": [
        {"character": "amber", "computer": 3}, {"character": "basil", "computer": 2},
        {"character": "cobalt", "computer": 1}, {"character": "dune", "computer": 0}]})");
    const Run first = RunMatch(file, "7", kBootFrames, SkipPressScript());
    ASSERT_EQ(first.code, 0) << first.err;
    const std::vector<int> runs = SubPhaseRuns(first.trace);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back(), 11) << "the race reached its result and ended";
    EXPECT_NE(first.trace.find(" cpu "), std::string::npos) << "the computer players' words are traced";
    const Run second = RunMatch(file, "7", kBootFrames, SkipPressScript());
    ASSERT_EQ(second.code, 0) << second.err;
    ExpectSameMatchFrames(first.trace, second.trace);
    EXPECT_EQ(first.trace.size(), second.trace.size()) << "both ran the race to its end";

    // The same runners at other grades race differently.
    const std::string other = WriteMatch("run-computers-other.json", R"({"type": "Run", "rules": [0], "players": [
        {"character": "amber", "computer": 0}, {"character": "basil", "computer": 1},
        {"character": "cobalt", "computer": 2}, {"character": "dune", "computer": 3}]})");
    const Run third = RunMatch(other, "7", kBootFrames, SkipPressScript());
    ASSERT_EQ(third.code, 0) << third.err;
    EXPECT_NE(first.trace, third.trace);
}

// What a trace shows of the computer players of a ball game: the frames on which player p
// sent a word other than 0 and 5, and the frames on which a ball (basketball, chance or
// crash ball, dodgeball or special ball) was held by a player (holder 0..3) or in flight as
// one's throw or shot (4..7).
struct ComputerPlay {
    int words[4] = {};
    int held = 0, thrown = 0;
    bool playerZeroPlayed = false;
};
ComputerPlay ReadComputerPlay(const std::string& trace)
{
    ComputerPlay play;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        for (int p = 0; p < 4; ++p) {
            const size_t at = line.find("| p" + std::to_string(p) + " ");
            const size_t cpu = at == std::string::npos ? at : line.find(" cpu ", at);
            const size_t next = at == std::string::npos ? at : line.find(" | ", at + 1);
            if (cpu == std::string::npos || (next != std::string::npos && cpu > next))
                continue;
            const unsigned word = static_cast<unsigned>(std::strtoul(line.c_str() + cpu + 5, nullptr, 16));
            play.words[p] += word != 0 && word != 5 ? 1 : 0;
        }
        bool held = false, thrown = false;
        for (size_t item = line.find(" | i "); item != std::string::npos; item = line.find(" | i ", item + 1)) {
            int id = 0, kind = 0, state = 0, holder = -1;
            if (std::sscanf(line.c_str() + item, " | i %d kind %d state %d holder %d", &id, &kind, &state, &holder) != 4)
                continue;
            const bool ball = kind == 11 || kind == 12 || kind == 13 || kind == 23 || (kind >= 27 && kind <= 31);
            held = held || (ball && holder >= 0 && holder <= 3);
            thrown = thrown || (ball && holder >= 4 && holder <= 7);
        }
        play.held += held ? 1 : 0;
        play.thrown += thrown ? 1 : 0;
    }
    return play;
}

// What a basketball trace shows of play after its goals: the frames in play on which the
// players' scores rose (the goals), and after the first goal the frames on which a player
// held the ball, how far the players moved in all and the longest a player stood in its
// goal cheer (action 106) at a stretch.
struct BasketGoals {
    std::vector<int> goalFrames;
    int heldAfterFirst = 0;
    float movedAfterFirst = 0.0f;
    int longestCheer = 0;
};
BasketGoals ReadBasketGoals(const std::string& trace)
{
    BasketGoals goals;
    int lastTotal = 0;
    float last[4][2] = {};
    int cheer[4] = {};
    bool seen = false;
    for (const std::string& line : TraceLines(trace)) {
        if (line.find(" match phase 2 5 ") == std::string::npos)
            continue;
        int total = 0, action[4] = {};
        float at[4][2] = {};
        for (int p = 0; p < 4; ++p) {
            const size_t pos = line.find("| p" + std::to_string(p) + " x ");
            int score = 0;
            if (pos == std::string::npos ||
                std::sscanf(line.c_str() + pos, "| p%*d x %f z %f action %d status %*x score %d", &at[p][0], &at[p][1],
                            &action[p], &score) != 4)
                continue;
            total += score;
        }
        const int frame = std::atoi(line.c_str());
        if (seen && total > lastTotal)
            goals.goalFrames.push_back(frame);
        if (!goals.goalFrames.empty()) {
            for (int p = 0; p < 4; ++p) {
                goals.movedAfterFirst += std::fabs(at[p][0] - last[p][0]) + std::fabs(at[p][1] - last[p][1]);
                cheer[p] = action[p] == 106 ? cheer[p] + 1 : 0;
                goals.longestCheer = std::max(goals.longestCheer, cheer[p]);
            }
            for (size_t item = line.find(" | i "); item != std::string::npos; item = line.find(" | i ", item + 1)) {
                int kind = 0, holder = -1;
                if (std::sscanf(line.c_str() + item, " | i %*d kind %d state %*d holder %d", &kind, &holder) == 2 &&
                    (kind == 12 || kind == 13 || kind == 23) && holder >= 0 && holder <= 3) {
                    ++goals.heldAfterFirst;
                    break;
                }
            }
        }
        lastTotal = total;
        std::copy(&at[0][0], &at[0][0] + 8, &last[0][0]);
        seen = true;
    }
    return goals;
}

// Play goes on after a goal: the scorer's cheer ends, the players move on, the new ball is
// taken, and (when asked) another goal is scored. A late goal draw may switch every goal
// off for the rest of the match (the test files' matches are a minute long, all of it late
// by the rule's measure), so only a match whose draws the test knows can ask for it.
void ExpectPlayGoesOnAfterAGoal(const std::string& trace, bool secondGoal)
{
    const BasketGoals goals = ReadBasketGoals(trace);
    ASSERT_FALSE(goals.goalFrames.empty()) << "a goal was scored";
    EXPECT_LT(goals.longestCheer, 120) << "a goal cheer ends";
    EXPECT_GT(goals.heldAfterFirst, 60) << "the ball was taken again";
    EXPECT_GT(goals.movedAfterFirst, 100.0f) << "the players moved on";
    if (secondGoal) {
        EXPECT_GE(goals.goalFrames.size(), 2u) << "a second goal after the one at frame " << goals.goalFrames[0];
    }
}

// Four computer players (grades 3, 2, 1 and 0) play each ball game to its result, and the
// same file and seed give the same match twice: the basketball is caught and shot, the
// dodgeballs are picked up and thrown, every player's words are in the trace. The
// basketball's seed is one whose goal draws keep goals up after the first goal (seed 3, since
// the barrier and five-way shot skills put their hazards on the court and the match history
// counts hits; seed 8, chosen before, now leaves a single goal).
TEST_F(MatchFileBinary, FourComputersPlayEachBallGameToItsResultTheSameTwice)
{
    for (const char* type : {"Basket", "Redorore"}) {
        SCOPED_TRACE(type);
        const char* seed = std::string(type) == "Basket" ? "3" : "7";
        const std::string file = WriteMatch(std::string(type) + "-computers.json",
                                            std::string(R"({"type": ")") + type + R"(", "rules": [0, 0], "players": [
            {"character": "amber", "computer": 3}, {"character": "basil", "computer": 2},
            {"character": "cobalt", "computer": 1}, {"character": "dune", "computer": 0}]})");
        const Run first = RunMatch(file, seed, kBootFrames, SkipPressScript());
        ASSERT_EQ(first.code, 0) << first.err;
        const std::vector<int> runs = SubPhaseRuns(first.trace);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.back(), 11) << "the match reached its result and ended";
        const ComputerPlay play = ReadComputerPlay(first.trace);
        for (int p = 0; p < 4; ++p)
            EXPECT_GT(play.words[p], 0) << "player " << p << " was played";
        EXPECT_GT(play.held, 0) << "a computer took the ball";
        EXPECT_GT(play.thrown, 0) << "a computer threw or shot it";
        if (std::string(type) == "Basket")
            ExpectPlayGoesOnAfterAGoal(first.trace, true);
        const Run second = RunMatch(file, seed, kBootFrames, SkipPressScript());
        ASSERT_EQ(second.code, 0) << second.err;
        ExpectSameMatchFrames(first.trace, second.trace);
        EXPECT_EQ(first.trace.size(), second.trace.size()) << "both ran the match to its end";
    }
}

// The frames of play on which a basketball holder (status bit 23) is in the attack dash
// (action 10): its shot key went to the dash instead of the shot.
std::vector<int> HolderDashFrames(const std::string& trace)
{
    std::vector<int> frames;
    for (const std::string& line : TraceLines(trace)) {
        if (line.find(" match phase 2 5 ") == std::string::npos)
            continue;
        for (int p = 0; p < 4; ++p) {
            const size_t pos = line.find("| p" + std::to_string(p) + " x ");
            int action = -1;
            unsigned status = 0;
            if (pos != std::string::npos &&
                std::sscanf(line.c_str() + pos, "| p%*d x %*f z %*f action %d status %x", &action, &status) == 2 &&
                action == 10 && (status & 0x800000u) != 0) {
                frames.push_back(std::atoi(line.c_str()));
                break;
            }
        }
    }
    return frames;
}

// Four computers all of one grade, for every grade and every game type that has computer
// players, play to the result (one run each: the runs of mixed grades above show that a seed
// repeats). The grades differ in everything they choose, so one of them alone can hold a
// match up where the mixed four do not (a stalled ball, a race nobody finishes). In
// basketball no holder dashes: a holder who took the ball in the air lands in the run, whose
// shot key reaches the shot (grades 2 and 3 of seed 7 dashed at every press, never shooting).
TEST_F(MatchFileBinary, FourComputersOfEachGradePlayEveryGameTypeToItsResult)
{
    for (const char* type : {"Run", "Redorore", "Basket", "Didaz"}) {
        for (int grade = 0; grade < 4; ++grade) {
            SCOPED_TRACE(std::string(type) + " grade " + std::to_string(grade));
            const std::string g = std::to_string(grade);
            const std::string rules = std::string(type) == "Run" || std::string(type) == "Didaz" ? "[0]" : "[0, 0]";
            const std::string file = WriteMatch("one-grade.json", std::string(R"({"type": ")") + type +
                                                                      R"(", "rules": )" + rules + R"(, "players": [
                {"character": "amber", "computer": )" + g + R"(}, {"character": "basil", "computer": )" + g + R"(},
                {"character": "cobalt", "computer": )" + g + R"(}, {"character": "dune", "computer": )" + g + "}]}");
            const Run run = RunMatch(file, "7", kBootFrames, SkipPressScript());
            ASSERT_EQ(run.code, 0) << run.err;
            const std::vector<int> runs = SubPhaseRuns(run.trace);
            ASSERT_FALSE(runs.empty());
            EXPECT_EQ(runs.back(), 11) << "the match reached its result and ended";
            if (std::string(type) == "Basket") {
                const std::vector<int> dashes = HolderDashFrames(run.trace);
                EXPECT_TRUE(dashes.empty()) << "a holder dashes at match frame " << dashes.front();
            }
        }
    }
}

// Four computer players of a game type (grades 3, 2, 1 and 0) on the OpenGL device: the
// introduction, the countdown, play and the result at the given match frames write the same
// pictures in two runs with one seed (the computers' words are drawn on the match's own random
// stream). Pad 0 skips only the opening's lines, so the result stands for its whole time (some
// 800 frames): its picture is taken well inside it, and the trace says the match was there.
void ExpectFourComputersShowTheSamePicturesTwice(MatchFileBinary& test, const std::string& type, const char* rules,
                                                 const int (&at)[4])
{
    const int kFrames = at[3] + 1500;  // the start-up, then match frames past the last picture
    const char* kPictures[] = {"intro", "countdown", "play", "result"};
    SCOPED_TRACE(type);
    const fs::path file = test.Dir() / (type + "-computers.json");
    std::ofstream(file) << R"({"type": ")" << type << R"(", "rules": )" << rules << R"(, "players": [
        {"character": "amber", "computer": 3}, {"character": "basil", "computer": 2},
        {"character": "cobalt", "computer": 1}, {"character": "dune", "computer": 0}]})";
    std::vector<uint8_t> first[4];
    for (int run = 0; run < 2; ++run) {
        std::string shots;
        for (int i = 0; i < 4; ++i)
            shots += (i == 0 ? "m" : ",m") + std::to_string(at[i]) + ":" +
                     (test.Dir() / (type + "-" + kPictures[i] + ".png")).string();
        test.Env() = {{"FERROLUNE_MATCH", file.string()},
                      {"FERROLUNE_SEED", "7"},
                      {"FERROLUNE_TRACE_MATCH", (test.Dir() / "match-trace.txt").string()},
                      {"SDL_VIDEODRIVER", "offscreen"},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"FERROLUNE_SCREENSHOT", shots}};
        test.Answer();
        std::ofstream(test.Dir() / "answers.txt", std::ios::app) << SkipPressScript(700);
        ASSERT_EQ(test.RunFor(kFrames, 900), 0) << test.Err();
        const std::vector<std::string> lines = TraceLines(game_binary::ReadText(test.Dir() / "match-trace.txt"));
        const struct {
            int frame;
            const char* phase;
        } expected[] = {{at[2], " match phase 2 5 "}, {at[3], " match phase 2 10 "}};
        for (const auto& e : expected) {
            ASSERT_GE(static_cast<int>(lines.size()), e.frame) << "the match ended before frame " << e.frame;
            EXPECT_NE(lines[e.frame - 1].find(e.phase), std::string::npos)
                << "frame " << e.frame << " is not in" << e.phase << "(move the picture): " << lines[e.frame - 1];
        }
        for (int i = 0; i < 4; ++i) {
            const fs::path picture = test.Dir() / (type + "-" + kPictures[i] + ".png");
            const std::vector<uint8_t> bytes = MatchFileBinary::ReadBytes(picture);
            ASSERT_FALSE(bytes.empty()) << picture << test.Err();
            if (run == 0)
                first[i] = bytes;
            else
                EXPECT_TRUE(bytes == first[i]) << kPictures[i] << " differs between the runs";
            fs::remove(picture);
        }
        fs::remove(test.Dir() / "stderr.txt");
    }
}

// The results stand from about match frame 5834 (the basketball, seed 7) and 4384 (the
// dodgeball) for some 870 frames.
TEST_F(MatchFileBinary, FourComputerBallGamesShowTheSamePicturesTwice)
{
    ExpectFourComputersShowTheSamePicturesTwice(*this, "Basket", "[0, 0]", {120, 250, 380, 6272});
    ExpectFourComputersShowTheSamePicturesTwice(*this, "Redorore", "[0, 0]", {120, 250, 380, 4822});
}

// The races of four computers the same way: the introduction of the runners and of the
// eaters (the eating race's is shorter), the countdown, play and the result (the race's from
// about match frame 5050, the eating race's from 4004, each for some 800 frames).
TEST_F(MatchFileBinary, FourComputerRacesShowTheSamePicturesTwice)
{
    ExpectFourComputersShowTheSamePicturesTwice(*this, "Run", "[0]", {120, 250, 380, 5450});
    ExpectFourComputersShowTheSamePicturesTwice(*this, "Didaz", "[0]", {60, 250, 380, 4442});
}

// The keyboard against three computers of grade 2 (the example files scripts/run takes):
// pad 0's player is a person, the others are played, and the match goes on to its result.
TEST_F(MatchFileBinary, TheKeyboardPlaysEachBallGameAgainstThreeComputers)
{
    for (const char* name : {"basket-keyboard-computers.json", "redorore-keyboard-computers.json"}) {
        SCOPED_TRACE(name);
        const bool basket = std::string(name).rfind("basket", 0) == 0;
        // The basketball's keyboard lets go after the opening and stands idle through play
        // (a match that froze after its first goal so), then skips the result's lines.
        std::string pads = SkipPressScript();
        if (basket) {
            pads = SkipPressScript(150);
            for (int frame = 5000; frame < 12000; frame += 30)
                pads += "m" + std::to_string(frame) + " 0 a\nm" + std::to_string(frame + 2) + " 0\n";
        }
        const Run run = RunMatch(ExampleMatch(name), "7", kBootFrames, pads);
        ASSERT_EQ(run.code, 0) << run.err;
        const std::vector<int> runs = SubPhaseRuns(run.trace);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.back(), 11) << "the match reached its result and ended";
        const ComputerPlay play = ReadComputerPlay(run.trace);
        EXPECT_EQ(play.words[0], 0) << "pad 0 plays player 0 itself";
        for (int p = 1; p < 4; ++p)
            EXPECT_GT(play.words[p], 0) << "player " << p << " was played";
        if (basket)
            ExpectPlayGoesOnAfterAGoal(run.trace, false);
    }
}

// A malformed AI file ends the match start through the fatal reporter, naming the package
// and the file.
TEST_F(MatchFileBinary, AMalformedAIFileEndsTheMatchStartNamingIt)
{
    const std::string text = R"([{"Level": 3}])";
    ReplaceStoredPackage("data/AI/Run.pac", {{"Param.json", std::vector<uint8_t>(text.begin(), text.end())}});
    const Run run = RunMatch(ExampleMatch("run-keyboard-computers.json"), "7");
    EXPECT_NE(run.code, 0);
    const std::string log = game_binary::ReadText(dir_ / "assert.txt");
    EXPECT_NE(log.find("Param.json"), std::string::npos) << log << run.err;
    EXPECT_NE(log.find("AI/Run.pac"), std::string::npos) << log;
}

} // namespace
