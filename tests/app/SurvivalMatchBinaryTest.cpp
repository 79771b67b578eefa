// A survival match from a match file in the real game binary, on the made-up survival data
// of the test content (a 240-second starting time, a course without a goal whose danger level
// rises every 4 seconds from 1 to 5, three areas in a loop): a seeded run driven by an input
// script plays until its time runs out. The runner runs its sections to their ends and the next
// is built: the first is a random event (the test content's group 0 is certain at distance 0)
// with its boss and reward items, ordinary sections with robots, stones and hurdles follow and
// a later event brings another boss. The course's pick-ups raise the time and the run level; a
// section's end adds its bonus; enemies the runner's shots defeat throw pick-ups that land on
// the lanes and are collected. The match ends by the run's time and reaches its result. Two
// runs write the same trace. The run stands still while a survival popup shows: the script
// presses decide (A) and skip (Y) every 20 frames, so each level-up takes its first choice
// (but one: the run's only skip) and a treasure's reveal is skipped and closed.
#include "app/GameBinaryFixture.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "TZSrc/Survival/SurvivalDangerState.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using game_binary::GameBinary;
namespace fs = std::filesystem;

constexpr int32_t kStartTime = 240 * 60;     // "initial_time" 240 seconds
constexpr int32_t kDangerStepFrames = 4 * 60;  // "danger_interval" 4 seconds
constexpr int32_t kDangerCap = 5;
constexpr int32_t kSectionEndBonus = 120;      // "on_goal_addition_frame"
constexpr int32_t kClockFrames[] = {300, 600, 900};  // "clock_s", "clock_m", "clock_l"
constexpr float kSectionLength = 250.0f, kEventSectionLength = 500.0f;
constexpr float kSectionRunOut = 10.0f;        // the runner passes the end line by this much
constexpr int32_t kSubPlay = 5;
constexpr int32_t kSubResultHandOver = 10;

// One trace line's sequence words and survival fields.
struct RunLine {
    int32_t frame = 0;
    int32_t sub = 0;
    bool finished = false;
    int32_t level = 0;
    int32_t time = 0;
    int32_t elapsed = 0;
    int32_t danger = 0;
    int32_t area = 0;
    int32_t enemies = 0;
    unsigned exp = 0;
    int32_t event = 0;
    float x = 0.0f;       // the runner's distance along the course
    float top = 0.0f;     // and its top speed
    std::string section;  // the survival fields from " event "
    int32_t popup = 0;    // the survival popup showing after the frame (0 none)
};

std::vector<RunLine> ReadRunLines(const std::string& text)
{
    std::vector<RunLine> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        RunLine r;
        int32_t main = 0;
        if (std::sscanf(line.c_str(), "%d match phase %d %d", &r.frame, &main, &r.sub) != 3)
            continue;
        const size_t run = line.find(" | run level ");
        int32_t near = 0, target = 0;
        if (run == std::string::npos ||
            std::sscanf(line.c_str() + run,
                        " | run level %d exp %u time %d elapsed %d danger %d area %d enemies %d near %d target %d",
                        &r.level, &r.exp, &r.time, &r.elapsed, &r.danger, &r.area, &r.enemies, &near, &target) != 9)
            continue;
        const size_t runner = line.find(" | p0 x ");
        float z = 0.0f;
        int32_t action = 0;
        unsigned status = 0;
        int32_t score = 0, rank = 0;
        float y = 0.0f, speed = 0.0f;
        if (runner == std::string::npos ||
            std::sscanf(line.c_str() + runner, " | p0 x %f z %f action %d status %x score %d rank %d y %f speed %f top %f",
                        &r.x, &z, &action, &status, &score, &rank, &y, &speed, &r.top) != 9)
            continue;
        r.finished = line.find(" finished 1 ") != std::string::npos;
        if (const size_t event = line.find(" event ", run); event != std::string::npos) {
            r.section = line.substr(event);
            r.event = std::atoi(r.section.c_str() + 7);
        }
        if (const size_t popup = line.find(" | popup ", run); popup != std::string::npos)
            r.popup = std::atoi(line.c_str() + popup + 9);
        out.push_back(r);
    }
    return out;
}

// A match frame of the script and what pad 0 presses then (for one frame).
struct Press {
    int32_t frame;
    const char* word;
};

class SurvivalRun : public GameBinary {
protected:
    // The start-up's questions answered OK (as AnswerWithOk does; plain lines end when the match
    // begins); in the match pad 0 presses A every 20 frames and Y 10 frames later, each for one
    // frame, except within the quiet windows [first, end), where only the extra presses are made.
    static void WriteRunScript(const fs::path& path, std::initializer_list<std::pair<int32_t, int32_t>> quiet = {},
                               std::initializer_list<Press> extra = {})
    {
        std::ofstream script(path);
        for (int frame = 20; frame < kBootFrames; frame += 20)
            script << frame << " 0 right\n" << frame + 5 << " 0\n" << frame + 10 << " 0 a\n" << frame + 15 << " 0\n";
        script << "m1 0 none\n";
        std::map<int32_t, std::string> presses;
        const auto calm = [&](int32_t f) {
            return std::none_of(quiet.begin(), quiet.end(), [f](const auto& w) { return f >= w.first && f < w.second; });
        };
        for (int32_t f = 20; f < 40000; f += 20) {
            if (calm(f))
                presses[f] = "a";
            if (calm(f + 10))
                presses[f + 10] = "y";
        }
        for (const Press& p : extra)
            presses[p.frame] = p.word;
        for (const auto& [frame, word] : presses)
            script << "m" << frame << " 0 " << word << "\nm" << frame + 1 << " 0\n";
    }

    // Runs the match once with the seed and the script; the trace's text. The seed's draws
    // (the random events, the bullets' angles and targets, the drops) give a second event
    // with its laser boss within the run.
    // Each run from a fresh save with its own stderr: a run's end raises the survival rank,
    // which the next run would then not show rising.
    void FreshSave()
    {
        fs::remove_all(dir_ / "xdg");
        fs::remove(dir_ / "stderr.txt");
        fs::remove(dir_ / "assert.txt");  // a run that reports nothing writes none
    }
    std::string RunOnce(const std::string& name, const char* seed = "1")
    {
        FreshSave();
        const fs::path trace = dir_ / (name + "-trace.txt");
        WriteRunScript(dir_ / "run.txt");
        env_ = {{"FERROLUNE_MATCH",
                 (fs::path(test_support::SourceDir()) / "content/test/matches/kivtan-one-runner.json").string()},
                {"FERROLUNE_SEED", seed},
                {"FERROLUNE_TRACE_MATCH", trace.string()},
                {"FERROLUNE_INPUT_SCRIPT", (dir_ / "run.txt").string()}};
        EXPECT_EQ(WaitOrKill(Start(kFrames), 600), 0) << Stderr();
        // Nothing went wrong on the way: no action walk of the runner ran past its bound (the
        // ready pose's action has no entry in the test content) and nothing else was reported.
        EXPECT_EQ(AssertLog(), "") << "seed " << seed;
        return FirstMatch(game_binary::ReadText(trace));
    }
    // The trace up to the end of the first match: the presses go on in the survival hub the
    // run returns to, which may lead to a further run (its trace counts from 1 again), whose
    // start depends on how fast the hub's archives load.
    static std::string FirstMatch(const std::string& trace)
    {
        long previous = 0;
        for (size_t at = 0; at < trace.size();) {
            const size_t end = trace.find('\n', at);
            const long frame = std::strtol(trace.c_str() + at, nullptr, 10);
            if (frame < previous)
                return trace.substr(0, at);
            previous = frame;
            at = end == std::string::npos ? trace.size() : end + 1;
        }
        return trace;
    }

    // The start-up, about 16,000 frames of play (the popups' frames among them) and the result.
    static constexpr int kFrames = 21000;
};

// The first section drawn: the runner at the start, the event's boss ahead, the event notice
// and under it the event's rule text with the hazard line's distance. Then, in the ordinary
// section that follows, the runner with robots, stones and hurdles ahead on the lanes (the
// test content gives each kind its own colour: hurdles orange, stones brown, robots teal).
// The run's HUD above and below (distance, time, hit points; weapons, level, experience); near
// the run's end the time is low: the seconds and the clock red, the clock beating, both bands
// pulsing red.
TEST_F(SurvivalRun, PicturesOfAnEventSectionWithItsBossAndTextsAndOfAnOrdinarySection)
{
    constexpr int kEventShot = 400, kOrdinaryShot = 8900, kLowShot = 16300;
    const fs::path trace = dir_ / "trace.txt", artifacts = test_support::ArtifactFolder();
    const fs::path eventShot = artifacts / "survival-event-section.png",
                   ordinaryShot = artifacts / "survival-ordinary-section.png",
                   lowShot = artifacts / "survival-time-low.png";
    WriteRunScript(dir_ / "run.txt");
    env_.insert(env_.end(),
                {{"FERROLUNE_INPUT_SCRIPT", (dir_ / "run.txt").string()},
                 {"FERROLUNE_MATCH",
                  (fs::path(test_support::SourceDir()) / "content/test/matches/kivtan-one-runner.json").string()},
                 {"FERROLUNE_SEED", "7"},
                 {"FERROLUNE_TRACE_MATCH", trace.string()},
                 {"SDL_VIDEODRIVER", "offscreen"},
                 {"SDL_AUDIODRIVER", "dummy"},
                 {"FERROLUNE_SCREENSHOT", "m" + std::to_string(kEventShot) + ":" + eventShot.string() + ",m" +
                                              std::to_string(kOrdinaryShot) + ":" + ordinaryShot.string() + ",m" +
                                              std::to_string(kLowShot) + ":" + lowShot.string()}});
    ASSERT_EQ(WaitOrKill(Start(kLowShot + 450, /*headless=*/false), 1500), 0) << Stderr();
    EXPECT_EQ(Stderr().find("in-game UI is not built"), std::string::npos) << Stderr();
    const std::vector<RunLine> lines = ReadRunLines(game_binary::ReadText(trace));
    ASSERT_GE(lines.size(), size_t(kLowShot)) << "the start-up took too long for the pictures";
    EXPECT_EQ(lines[kEventShot - 1].sub, kSubPlay);
    EXPECT_EQ(lines[kEventShot - 1].section.rfind(" event 2 ", 0), 0u) << lines[kEventShot - 1].section;
    const RunLine& ordinary = lines[kOrdinaryShot - 1];
    EXPECT_EQ(ordinary.sub, kSubPlay);
    EXPECT_EQ(ordinary.section.rfind(" event 0 previous 2 ", 0), 0u) << ordinary.section;
    EXPECT_GT(lines[kOrdinaryShot - 1].time, 900) << "the time not low yet";
    EXPECT_LE(lines[kLowShot - 1].time, 900) << "the time low";
    EXPECT_EQ(lines[kLowShot - 1].sub, kSubPlay);
    for (const auto& [shot, reference] : {std::pair{eventShot, "survival-event-section.png"},
                                          std::pair{ordinaryShot, "survival-ordinary-section.png"},
                                          std::pair{lowShot, "survival-time-low.png"}}) {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        EXPECT_TRUE(test_support::MatchesReference(
            test_support::QuarterImage(image), fs::path(test_support::SourceDir()) / "tests/app/reference" / reference,
            6));
    }
}

// The sections of a play, each from its first frame to its last.
struct Section {
    std::vector<RunLine>::const_iterator first, last;
};

std::vector<Section> SplitSections(const std::vector<RunLine>& play)
{
    std::vector<Section> out;
    for (auto it = play.begin(); it != play.end(); ++it) {
        if (out.empty() || it->section.substr(0, it->section.find(" pickups")) !=
                               out.back().first->section.substr(0, out.back().first->section.find(" pickups")))
            out.push_back({it, it});
        out.back().last = it;
    }
    return out;
}

void ExpectNoDropBelowTheGround(const std::string& trace);

bool Places(const RunLine& r, int32_t type)
{
    return r.section.find(" " + std::to_string(type) + ":") < r.section.find(" pickups");
}

TEST_F(SurvivalRun, ARunPlaysItsSectionsUntilItsTimeRunsOutWithTheDangerRisingThenReachesItsResult)
{
    const std::string first = RunOnce("first");
    const std::string err = Stderr();
    EXPECT_EQ(err.find("the survival run of game type 5 is not built yet"), std::string::npos) << err;
    EXPECT_EQ(err.find("cannot be read"), std::string::npos) << err;
    const std::vector<RunLine> lines = ReadRunLines(first);
    ASSERT_FALSE(lines.empty()) << first.substr(0, 2000);

    // Play: the time counts down from the starting time, one a frame, holds while the runner
    // passes a section's end line, and rises only by a section end's bonus or a clock picked
    // up; the danger level is the course's for the frames played.
    std::vector<RunLine> play;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(play), [](const RunLine& r) { return r.sub == kSubPlay; });
    ASSERT_FALSE(play.empty()) << first.substr(0, 2000);
    EXPECT_EQ(play.front().time, kStartTime);
    EXPECT_EQ(play.front().elapsed, 0);
    std::vector<int32_t> dangers, gains;
    for (size_t i = 0; i < play.size(); ++i) {
        const RunLine& r = play[i];
        EXPECT_EQ(r.danger, std::min(1 + r.elapsed / kDangerStepFrames, kDangerCap)) << "frame " << r.frame;
        if (dangers.empty() || dangers.back() != r.danger)
            dangers.push_back(r.danger);
        if (i == 0)
            continue;
        // A popup holds the run: a frame between two with a popup showing stands still, one
        // between two without runs; where a popup opens or closes the frame may do either
        // (the rule reads the popup before the HUD closes it, and after a level-up opens it).
        const bool held = play[i - 1].popup != 0 || r.popup != 0;
        if (play[i - 1].popup != 0 && r.popup != 0)
            EXPECT_EQ(r.elapsed, play[i - 1].elapsed) << "frame " << r.frame;
        else if (!held)
            EXPECT_EQ(r.elapsed, play[i - 1].elapsed + 1) << "frame " << r.frame;
        else
            EXPECT_LE(r.elapsed - play[i - 1].elapsed, 1) << "frame " << r.frame;
        // The time stands while a popup shows (a clock chosen adds its frames on the close,
        // maybe in a frame the rule still counted down).
        const int32_t change = r.time - play[i - 1].time;
        const bool whole = std::find(std::begin(kClockFrames), std::end(kClockFrames), change) != std::end(kClockFrames);
        if (change > 0)
            gains.push_back(held && whole ? change : change + 1);
        else
            EXPECT_GE(change, -1) << "frame " << r.frame;
    }
    EXPECT_EQ(dangers, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    for (int32_t gain : gains)
        EXPECT_TRUE(gain == kSectionEndBonus || std::find(std::begin(kClockFrames), std::end(kClockFrames), gain) !=
                                                     std::end(kClockFrames))
            << gain;
    EXPECT_GE(std::count(gains.begin(), gains.end(), kSectionEndBonus), 3) << "a bonus at every section's end";
    EXPECT_TRUE(std::any_of(gains.begin(), gains.end(), [](int32_t g) { return g != kSectionEndBonus; }))
        << "no clock picked up";

    // The sections: the runner runs each past its end line, the next is built and the runner
    // starts it again from the start line. The first is event 2 with its dodgeball boss (62)
    // and its four rewards (47 to 50); ordinary sections (no event) of robots, stones and
    // hurdles follow, the area moving on through the course's three; then event 1 with its
    // laser boss (61). Robots left behind leave the registry.
    const std::vector<Section> sections = SplitSections(play);
    ASSERT_GE(sections.size(), size_t(4)) << "the run ended inside its first sections";
    const RunLine& opening = *sections[0].first;
    for (int32_t type : {kPlaceCarrot, kPlaceClock, kPlaceEquipment, kPlaceTreasure, kPlaceBossDodge})
        EXPECT_TRUE(Places(opening, type)) << type << " in" << opening.section;
    EXPECT_EQ(opening.section.rfind(" event 2 previous 0 chances 0/0/0 placed ", 0), 0u) << opening.section;
    std::vector<int32_t> areas, events;
    int32_t ordinary = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section& s = sections[i];
        areas.push_back(s.first->area);
        events.push_back(s.first->event);
        const float length = s.first->event != 0 ? kEventSectionLength : kSectionLength;
        if (i + 1 < sections.size()) {
            EXPECT_GE(s.last->x, length + kSectionRunOut) << "section " << i << " left before its end";
            EXPECT_LT(sections[i + 1].first->x, kSectionRunOut) << "section " << i + 1 << " starts at its start line";
            EXPECT_NE(sections[i + 1].first->section.find(" previous " + std::to_string(s.first->event) + " "),
                      std::string::npos)
                << "the next section's previous event: " << sections[i + 1].first->section;
        }
        if (s.first->event == 0) {
            ++ordinary;
            for (int32_t type : {kPlaceStone, kPlaceHurdle})
                EXPECT_TRUE(Places(*s.first, type)) << type << " in section " << i << s.first->section;
            bool robots = false;
            for (int32_t type = kPlaceRobotFirst; type < kPlaceBossLaser; ++type)
                robots = robots || Places(*s.first, type);
            EXPECT_TRUE(robots) << "section " << i << s.first->section;
            EXPECT_LT(s.last->enemies, s.first->enemies) << "section " << i;
        }
    }
    EXPECT_GE(ordinary, 2);
    EXPECT_EQ(std::vector<int32_t>(areas.begin(), areas.begin() + 4), (std::vector<int32_t>{1, 2, 3, 1}));
    const auto laser = std::find(events.begin() + 1, events.end(), 1);
    ASSERT_NE(laser, events.end()) << "no second event";
    EXPECT_TRUE(Places(*sections[size_t(laser - events.begin())].first, kPlaceBossLaser));

    // The course's experience pick-ups raise the run level.
    const auto highest = std::max_element(play.begin(), play.end(),
                                          [](const RunLine& a, const RunLine& b) { return a.level < b.level; });
    EXPECT_GE(highest->level, 3) << "frame " << highest->frame;
    EXPECT_EQ(play.front().level, 1);
    for (size_t i = 1; i < play.size(); ++i)
        EXPECT_GE(play[i].level, play[i - 1].level) << "frame " << play[i].frame;
    // The runner runs: a slow runner's top speed is a fraction of its base, never 0.
    const auto fastest = std::max_element(play.begin(), play.end(),
                                          [](const RunLine& a, const RunLine& b) { return a.top < b.top; });
    EXPECT_GT(fastest->top, 0.05f) << "frame " << fastest->frame;
    EXPECT_EQ(play.back().time, 0);

    // The match ends by the run's time: play stops on the frame after the time ran out, the
    // sequence hands the result over and the match finishes.
    const auto after = std::find_if(lines.begin(), lines.end(),
                                    [&](const RunLine& r) { return r.frame > play.back().frame; });
    ASSERT_NE(after, lines.end());
    EXPECT_EQ(after->frame, play.back().frame + 1);
    EXPECT_NE(after->sub, kSubPlay);
    EXPECT_TRUE(std::any_of(after, lines.end(), [](const RunLine& r) { return r.sub == kSubResultHandOver; }));
    EXPECT_TRUE(lines.back().finished) << "the match did not finish in " << kFrames << " frames";

    // The drops of the run (the defeated robots' and the bosses') land on the ground.
    ExpectNoDropBelowTheGround(first);

    // The same seed and script write the same trace.
    const std::string second = RunOnce("second");
    EXPECT_EQ(first, second);
}

// Enemies the runner's shots defeat throw pick-ups that land on a lane, on the ground ("L");
// the runner runs into one and collects it: it leaves the pool as the experience, the level or
// the time rises. (Seed 7 has the runner meet a landed pick-up within the run.)
TEST_F(SurvivalRun, DefeatedEnemiesThrowPickUpsThatLandOnALaneAndAreCollected)
{
    const std::vector<RunLine> lines = ReadRunLines(RunOnce("drops", "7"));
    std::vector<RunLine> play;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(play), [](const RunLine& r) { return r.sub == kSubPlay; });
    ASSERT_FALSE(play.empty());
    const auto pickups = [](const RunLine& r) {
        const size_t at = r.section.find(" pickups");
        std::istringstream list(r.section.substr(at + 8, r.section.find(" foes", at) - at - 8));
        return std::vector<std::string>{std::istream_iterator<std::string>(list), std::istream_iterator<std::string>()};
    };
    bool landed = false, collected = false;
    for (size_t i = 1; i < play.size(); ++i) {
        const std::vector<std::string> now = pickups(play[i]), before = pickups(play[i - 1]);
        for (const std::string& item : now) {
            float x = 0.0f, y = 0.0f, z = 0.0f;
            int32_t code = 0;
            if (item.back() != 'L' || std::sscanf(item.c_str(), "%d@%f,%f,%f", &code, &x, &y, &z) != 4)
                continue;
            landed = true;
            EXPECT_FLOAT_EQ(y, 0.0f) << item << " at frame " << play[i].frame;
            EXPECT_TRUE(std::fabs(std::fabs(z) - 0.63f) < 0.01f || std::fabs(std::fabs(z) - 1.88f) < 0.01f)
                << item << " off the lanes at frame " << play[i].frame;
        }
        if (now.size() < before.size() && play[i].area == play[i - 1].area &&
            (play[i].exp != play[i - 1].exp || play[i].level != play[i - 1].level || play[i].time > play[i - 1].time))
            collected = true;
    }
    EXPECT_TRUE(landed) << "no pick-up landed";
    EXPECT_TRUE(collected) << "no pick-up collected";
}

// One enemy of a trace line's registered enemies.
struct Foe {
    int32_t code = 0, hp = 0;
    float x = 0.0f, z = 0.0f;
};

std::vector<Foe> ReadFoes(const std::string& line)
{
    std::vector<Foe> out;
    const size_t foes = line.find(" foes ");
    if (foes == std::string::npos)
        return out;
    std::istringstream list(line.substr(foes + 6, line.find(" bullets", foes) - foes - 6));
    std::string entry;
    Foe f;
    while (list >> entry)
        if (std::sscanf(entry.c_str(), "%d:%d@%f,%f", &f.code, &f.hp, &f.x, &f.z) == 4)
            out.push_back(f);
    return out;
}

// One pick-up of a trace line: its item code, place and whether it lies on the ground.
struct Drop {
    int32_t code = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool landed = false;
};

std::vector<Drop> ReadDrops(const std::string& line)
{
    std::vector<Drop> out;
    const size_t pickups = line.find(" pickups");
    if (pickups == std::string::npos)
        return out;
    std::istringstream list(line.substr(pickups + 8, line.find(" foes", pickups) - pickups - 8));
    std::string entry;
    while (list >> entry) {
        Drop d;
        if (std::sscanf(entry.c_str(), "%d@%f,%f,%f", &d.code, &d.x, &d.y, &d.z) == 4) {
            d.landed = entry.back() == 'L';
            out.push_back(d);
        }
    }
    return out;
}

// No pick-up of any line lies below the ground: a drop over the ground lands on it.
void ExpectNoDropBelowTheGround(const std::string& trace)
{
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        for (const Drop& d : ReadDrops(line)) {
            EXPECT_GE(d.y, 0.0f) << "a drop fell through the ground: " << line.substr(0, line.find(" match"));
            if (d.y < 0.0f)
                return;
        }
    }
}

bool IsRobot(int32_t code) { return code >= kPlaceRobotFirst && code < kPlaceBossLaser; }

// The bullets of the run as the trace lists them: player 0's water shots leave from the
// runner, fly ahead of it and burst on what they hit, taking hit points from robots and
// obstacles until a robot's last point goes (a defeated robot leaves the registered enemies at
// the shot's burst); the robot's experience drops fly up from where it fell, land on the ground
// and are collected when the runner reaches them. The event's dodgeball boss throws its balls
// back (the enemies' side), and the balls end in their burst.
TEST_F(SurvivalRun, ThePlayersWeaponDefeatsRobotsWhoseDropsLandAndTheEventsBossThrowsItsBalls)
{
    // Seed 3 brings robots into the runner's lane within its shots' reach.
    const std::string trace = RunOnce("bullets", "3");
    std::istringstream in(trace);
    std::string line;
    int32_t shots = 0, shotBursts = 0, balls = 0, ballBursts = 0, bossLines = 0, robotHits = 0, obstacleHits = 0;
    int32_t collected = 0;
    std::vector<Foe> before, wounded;  // the robots a shot took points from, as they were after it
    std::vector<Drop> dropsBefore;
    struct Defeat {
        int32_t frame;
        Foe robot;
        bool woundedFirst;
    };
    std::vector<Defeat> defeats;
    std::vector<std::pair<Defeat, Drop>> fallen;  // each defeat's first drop, as it first lies landed
    float xBefore = 0.0f;
    unsigned gainBefore = 0;
    while (std::getline(in, line)) {
        const size_t runner = line.find(" | p0 x ");
        const size_t bullets = line.find(" bullets");
        const size_t run = line.find(" | run level ");
        if (runner == std::string::npos || bullets == std::string::npos || run == std::string::npos)
            continue;
        float x = 0.0f;
        int32_t frame = 0, level = 0;
        unsigned exp = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d", &frame), 1);
        ASSERT_EQ(std::sscanf(line.c_str() + runner, " | p0 x %f", &x), 1);
        ASSERT_EQ(std::sscanf(line.c_str() + run, " | run level %d exp %u", &level, &exp), 2);
        // The run level and experience together only grow while the runner picks drops up.
        const unsigned gain = unsigned(level) * 100000u + exp;
        const std::vector<Foe> foes = ReadFoes(line);
        const std::vector<Drop> drops = ReadDrops(line);
        std::vector<std::pair<float, float>> shotsBursting;  // x, z
        std::istringstream list(line.substr(bullets + 8, line.find(" |", bullets) - bullets - 8));
        std::string entry;
        while (list >> entry) {
            int32_t slot = 0, kind = 0, side = 0, life = 0, serial = 0;
            char state[40] = {};
            float bx = 0, by = 0, bz = 0;
            ASSERT_EQ(std::sscanf(entry.c_str(), "%d:%d/%39[^/]/%d@%f,%f,%f/%d/%d", &slot, &kind, state, &side, &bx, &by,
                                  &bz, &life, &serial),
                      9)
                << entry;
            EXPECT_NE(serial, 0) << entry;
            if (kind == 1) {
                EXPECT_EQ(side, 0) << entry;
                if (std::string(state) == "WaterShot_Straight") {
                    ++shots;
                    EXPECT_GE(bx, x) << entry << " behind the runner at " << x;
                    EXPECT_LT(bx, x + 15.0f) << entry;
                } else {
                    EXPECT_EQ(std::string(state), "BurstState") << entry;
                    ++shotBursts;
                    shotsBursting.emplace_back(bx, bz);
                }
            } else if (kind == 17) {
                EXPECT_EQ(side, 1) << entry;
                balls += std::string(state) == "Ball_BossRoboReflection" ? 1 : 0;
                ballBursts += std::string(state) == "Ball_BossRoboBurst" ? 1 : 0;
            }
        }
        const auto same = [](const Foe& a, const Foe& b) {
            return a.code == b.code && a.z == b.z && std::fabs(a.x - b.x) < 1.0f;
        };
        for (const Foe& f : foes) {
            bossLines += f.code == kPlaceBossDodge ? 1 : 0;
            // The same enemy (kind and lane, near its place a frame before) with fewer points.
            for (const Foe& b : before) {
                if (same(b, f) && f.hp < b.hp) {
                    robotHits += IsRobot(f.code) ? 1 : 0;
                    obstacleHits += f.code == kPlaceStone || f.code == kPlaceHurdle ? 1 : 0;
                    if (IsRobot(f.code))
                        wounded.push_back(f);
                }
            }
        }
        // A robot ahead of the runner gone from the registry where a shot bursts in its lane:
        // the shot took its last points.
        for (const Foe& b : before) {
            if (!IsRobot(b.code) || b.x < x ||
                std::any_of(foes.begin(), foes.end(), [&](const Foe& f) { return same(b, f); }))
                continue;
            if (std::any_of(shotsBursting.begin(), shotsBursting.end(), [&](const std::pair<float, float>& s) {
                    return s.second == b.z && std::fabs(s.first - b.x) < 1.5f;
                }))
                defeats.push_back({frame, b, std::any_of(wounded.begin(), wounded.end(), [&](const Foe& w) {
                                       return same(w, b) && w.hp == b.hp;
                                   })});
        }
        // A defeat's drops: experience items that land on the ground ahead of where the robot
        // fell (it is thrown on before it lands), within the frames its fall and their flight take.
        for (const Drop& d : drops) {
            if (!d.landed || d.code > 3)
                continue;
            for (const Defeat& k : defeats) {
                const bool taken = std::any_of(fallen.begin(), fallen.end(),
                                               [&](const auto& f) { return f.first.frame == k.frame; });
                if (!taken && frame - k.frame < 240 && d.z == k.robot.z && d.x >= k.robot.x - 1.0f &&
                    d.x < k.robot.x + 30.0f)
                    fallen.emplace_back(k, d);
            }
            EXPECT_EQ(d.y, 0.0f) << "a landed drop lies on the ground, frame " << frame;
        }
        // A landed drop gone when the runner reaches it is collected: the run's experience rises.
        for (const Drop& d : dropsBefore) {
            if (!d.landed || d.code > 3 || std::fabs(d.x - xBefore) > 2.0f)
                continue;
            const bool still = std::any_of(drops.begin(), drops.end(), [&](const Drop& n) {
                return n.code == d.code && n.x == d.x && n.z == d.z;
            });
            if (!still) {
                ++collected;
                EXPECT_GT(gain, gainBefore) << "frame " << frame << ": a collected experience drop adds experience";
            }
        }
        before = foes;
        dropsBefore = drops;
        xBefore = x;
        gainBefore = gain;
    }
    EXPECT_GT(bossLines, 0) << "the event's boss is on the course";
    EXPECT_GT(shots, 0) << "the runner's first weapon fired";
    EXPECT_GT(shotBursts, 0) << "a shot burst on what it hit";
    EXPECT_GT(robotHits, 0) << "a shot took a robot's hit points";
    EXPECT_GT(obstacleHits, 0) << "a shot took an obstacle's hit points";
    ASSERT_FALSE(defeats.empty()) << "no robot lost its last point to a shot";
    EXPECT_TRUE(std::any_of(defeats.begin(), defeats.end(), [](const Defeat& d) { return d.woundedFirst; }))
        << "a robot wounded by one shot is defeated by a later one";
    EXPECT_FALSE(fallen.empty()) << "a defeated robot's drops land";
    EXPECT_GT(collected, 0) << "the runner collects a defeated robot's drop";
    EXPECT_GT(balls, 0) << "the dodgeball boss threw";
    EXPECT_GT(ballBursts, 0) << "a ball's life ended in its burst";
    ExpectNoDropBelowTheGround(trace);
}

// The popups of a run's trace: each showing of a kind with its first and last frames and
// its " popup ..." field.
struct Showing {
    int32_t kind = 0, first = 0, last = 0;
    std::string field;
};

std::vector<Showing> ReadShowings(const std::string& trace)
{
    std::vector<Showing> out;
    std::istringstream in(trace);
    std::string line;
    int32_t previous = 0;
    while (std::getline(in, line)) {
        const size_t at = line.find(" | run level ");
        const size_t popup = at == std::string::npos ? at : line.find(" | popup ", at);
        if (popup == std::string::npos)
            continue;
        const int32_t frame = std::atoi(line.c_str());
        const int32_t kind = std::atoi(line.c_str() + popup + 9);
        if (kind != 0 && kind != previous)
            out.push_back({kind, frame, frame, line.substr(popup + 3, line.find(" |", popup + 3) - popup - 3)});
        if (kind != 0)
            out.back().last = frame;
        previous = kind;
    }
    return out;
}

// The rewards the trace notes as given ("*reward:K/L/V" among a frame's HUD events).
std::vector<std::string> ReadGiven(const std::string& trace)
{
    std::vector<std::string> out;
    for (size_t at = trace.find("*reward:"); at != std::string::npos; at = trace.find("*reward:", at + 1))
        out.push_back(trace.substr(at + 8, trace.find_first_of(" \n", at) - at - 8));
    return out;
}

// Seed 1: the runner opens a level-3 treasure box in the first section (the water shot rises
// five levels in it, its prize counts up) and levels up four times later on. The script's
// first press on a level-up is the decide key: the first choice is taken, but for the one
// level-up whose first press is the skip key (the run's only skip). The treasure's reveal is
// skipped and its decide closes it. The run stands still meanwhile, and two runs write the
// same trace.
TEST_F(SurvivalRun, LevelUpsTakeTheirFirstChoiceAndATreasureIsSkippedAndClosed)
{
    const std::string first = RunOnce("popups", "1");
    const std::vector<Showing> shown = ReadShowings(first);
    const std::vector<std::string> given = ReadGiven(first);
    ASSERT_GE(shown.size(), 3u) << Stderr();
    const auto treasure = std::find_if(shown.begin(), shown.end(), [](const Showing& s) { return s.kind == 2; });
    ASSERT_NE(treasure, shown.end()) << "no treasure opened";
    EXPECT_EQ(treasure->field, "popup 2 prize 740 rewards 1/2/0 1/3/0 1/4/0 1/5/0 1/6/0");
    EXPECT_LT(treasure->last - treasure->first, 30) << "the reveal skipped and the popup closed";
    std::vector<std::string> taken;
    int32_t levelUps = 0;
    for (const Showing& s : shown) {
        if (s.kind != 1)
            continue;
        ++levelUps;
        EXPECT_LE(s.last - s.first, 20) << s.field;
        std::istringstream words(s.field);
        std::string popup, kind, offered, choice;
        words >> popup >> kind >> offered >> choice;
        EXPECT_EQ(offered, "offered") << s.field;
        taken.push_back(choice);
    }
    EXPECT_GE(levelUps, 3);
    // Each level-up's first choice, but the skipped one.
    ASSERT_EQ(given.size() + 1, taken.size()) << first.size();
    size_t skipped = 0;
    while (skipped < given.size() && given[skipped] == taken[skipped])
        ++skipped;
    taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(skipped));
    EXPECT_EQ(given, taken);
    // The weapons the rewards gave: the runner's fire goes on with them after the popups.
    const std::vector<RunLine> lines = ReadRunLines(first);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().finished) << "the match did not finish in " << kFrames << " frames";
    EXPECT_EQ(first, RunOnce("popups-again", "1"));
}

// Pictures of the same run (the script quiet while they are taken): the treasure window
// counting its prize up, then revealed with its five rewards and the close guide; the first
// level-up with the cursor on its first choice and then on Skip (the cursor comes back and
// the first choice is taken); the footer after it with the new weapon beside the water shot.
TEST_F(SurvivalRun, PicturesOfTheTreasureAndTheLevelUpPopups)
{
    const fs::path artifacts = test_support::ArtifactFolder();
    const std::vector<std::pair<int32_t, std::string>> shots = {{7430, "survival-treasure-counting.png"},
                                                                {7530, "survival-treasure-revealed.png"},
                                                                {10470, "survival-level-up.png"},
                                                                {10490, "survival-level-up-skip.png"},
                                                                {10600, "survival-level-up-after.png"}};
    WriteRunScript(dir_ / "run.txt", {{7356, 7600}, {10456, 10560}},
                   {{7500, "y"}, {7560, "a"}, {10480, "up"}, {10500, "down"}, {10520, "a"}});
    std::string list;
    for (const auto& [frame, name] : shots)
        list += (list.empty() ? "m" : ",m") + std::to_string(frame) + ":" + (artifacts / name).string();
    const fs::path trace = dir_ / "trace.txt";
    env_ = {{"FERROLUNE_INPUT_SCRIPT", (dir_ / "run.txt").string()},
            {"FERROLUNE_MATCH",
             (fs::path(test_support::SourceDir()) / "content/test/matches/kivtan-one-runner.json").string()},
            {"FERROLUNE_SEED", "1"},
            {"FERROLUNE_TRACE_MATCH", trace.string()},
            {"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"FERROLUNE_SCREENSHOT", list}};
    ASSERT_EQ(WaitOrKill(Start(shots.back().first + 450, /*headless=*/false), 1500), 0) << Stderr();
    const std::vector<Showing> shown = ReadShowings(game_binary::ReadText(trace));
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, 2);
    EXPECT_EQ(shown[0].first, 7356) << "the treasure opens as the pictures expect";
    EXPECT_EQ(shown[1].kind, 1);
    EXPECT_EQ(shown[1].first, 10456) << "the level-up opens as the pictures expect";
    for (const auto& [frame, name] : shots) {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng((artifacts / name).string(), image)) << Stderr();
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image),
                                                   fs::path(test_support::SourceDir()) / "tests/app/reference" / name, 6))
            << name;
    }
}

// The run's end with the test content's input scripts (content/test/scripts): kivtan-run.txt
// plays the run, opens and continues the pause popup, lets the time run out and decides the
// result popup; kivtan-retire.txt retires from the pause popup. Each run is seeded; a second
// run of the same script writes the same trace. Pictures on SDL's off-screen driver at a
// quarter of their size against the reviewed references: the pause popup with the stats, on
// the technique page, with the retire warning and with its Yes/No question; the result of a
// game over with its rank-up overlay and the result of a retired run.
class SurvivalRunEnd : public SurvivalRun {
protected:
    static constexpr int kEndFrames = 24000;
    struct Ended {
        std::string err, trace;
    };
    // A run of the script from a fresh save; its stderr and the trace of its first match.
    Ended Play(const char* script, const std::string& name, const std::string& shots = "")
    {
        FreshSave();
        const fs::path trace = dir_ / (name + "-trace.txt");
        env_ = {{"FERROLUNE_MATCH",
                 (fs::path(test_support::SourceDir()) / "content/test/matches/kivtan-one-runner.json").string()},
                {"FERROLUNE_SEED", "7"},
                {"FERROLUNE_TRACE_MATCH", trace.string()},
                {"FERROLUNE_INPUT_SCRIPT",
                 (fs::path(test_support::SourceDir()) / "content/test/scripts" / script).string()}};
        if (!shots.empty())
            env_.insert(env_.end(), {{"SDL_VIDEODRIVER", "offscreen"},
                                     {"SDL_AUDIODRIVER", "dummy"},
                                     {"FERROLUNE_SCREENSHOT", shots}});
        EXPECT_EQ(WaitOrKill(Start(kEndFrames, shots.empty()), 1500), 0) << Stderr();
        return {Stderr(), FirstMatch(game_binary::ReadText(trace))};
    }
    // Two traces the same, or their first differing line named (a whole trace is too long
    // to print).
    static void ExpectSameTrace(const std::string& a, const std::string& b)
    {
        std::istringstream left(a), right(b);
        std::string l, r;
        for (int32_t line = 1;; ++line) {
            const bool moreLeft = static_cast<bool>(std::getline(left, l));
            const bool moreRight = static_cast<bool>(std::getline(right, r));
            if (!moreLeft && !moreRight)
                return;
            ASSERT_EQ(l, r) << "trace line " << line;
        }
    }
    // The first match frame whose trace line shows the popup of that kind (and result state).
    static int32_t FirstShowing(const std::string& trace, const std::string& what)
    {
        for (const RunLine& r : ReadRunLines(trace))
            if (r.section.find(" | popup " + what) != std::string::npos)
                return r.frame;
        return -1;
    }
    static std::string Shots(const std::vector<std::pair<int32_t, std::string>>& shots)
    {
        std::string list;
        for (const auto& [frame, name] : shots)
            list += (list.empty() ? "m" : ",m") + std::to_string(frame) + ":" +
                    (test_support::ArtifactFolder() / name).string();
        return list;
    }
    static void Compare(const std::vector<std::pair<int32_t, std::string>>& shots, const std::string& err)
    {
        for (const auto& [frame, name] : shots) {
            plat::gpu::Image image;
            ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / name).string(), image)) << err;
            EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image),
                                                       fs::path(test_support::SourceDir()) / "tests/app/reference" /
                                                           name,
                                                       6))
                << name;
        }
    }
};

TEST_F(SurvivalRunEnd, ARunPausesEndsOnItsResultPopupAndLeavesForTheHub)
{
    const Ended first = Play("kivtan-run.txt", "first");
    const size_t result = first.err.find("survival run: result game over, distance ");
    ASSERT_NE(result, std::string::npos) << first.err;
    const size_t finished = first.err.find("survival run: result finished", result);
    ASSERT_NE(finished, std::string::npos) << first.err;
    EXPECT_NE(first.err.find("survival: hub loaded", finished), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("popups are not built"), std::string::npos) << first.err;
    const int32_t paused = FirstShowing(first.trace, "3 ");
    ASSERT_GE(paused, 3005) << "the pause opens on its press";
    EXPECT_LT(paused, 3030);
    const int32_t shown = FirstShowing(first.trace, "4 state 0");
    const int32_t rankUp = FirstShowing(first.trace, "4 state 5");
    ASSERT_GT(shown, paused);
    ASSERT_GT(rankUp, shown) << "the first run's rank rises from none";
    // The same run again, with its pictures.
    const std::vector<std::pair<int32_t, std::string>> shots = {{paused + 12, "survival-pause-stats.png"},
                                                                {shown + 30, "survival-result-game-over.png"},
                                                                {rankUp + 30, "survival-result-rank-up.png"}};
    const Ended second = Play("kivtan-run.txt", "second", Shots(shots));
    ExpectSameTrace(second.trace, first.trace);
    Compare(shots, second.err);
}

TEST_F(SurvivalRunEnd, RetiringFromThePausePopupEndsTheRunAsRetired)
{
    const std::vector<std::pair<int32_t, std::string>> shots = {{460, "survival-pause-techniques.png"},
                                                                {525, "survival-pause-retire.png"},
                                                                {590, "survival-pause-confirm.png"}};
    const Ended first = Play("kivtan-retire.txt", "retire");
    const size_t result = first.err.find("survival run: result retired, distance ");
    ASSERT_NE(result, std::string::npos) << first.err;
    const size_t finished = first.err.find("survival run: result finished", result);
    ASSERT_NE(finished, std::string::npos) << first.err;
    EXPECT_NE(first.err.find("survival: hub loaded", finished), std::string::npos) << first.err;
    const int32_t shown = FirstShowing(first.trace, "4 state 1");
    ASSERT_GT(shown, 660);
    std::vector<std::pair<int32_t, std::string>> all = shots;
    all.push_back({shown + 30, "survival-result-retired.png"});
    const Ended second = Play("kivtan-retire.txt", "retire-pictures", Shots(all));
    ExpectSameTrace(second.trace, first.trace);
    Compare(all, second.err);
}

}  // namespace
