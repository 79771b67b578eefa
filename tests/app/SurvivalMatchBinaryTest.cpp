// A survival match from a match file in the real game binary, on the made-up survival data
// of the test content (a 20-second starting time, a course without a goal whose danger level
// rises every 4 seconds from 1 to 5): a seeded run driven by an input script plays until its
// time runs out, the danger level rises with the run time, the runner runs along the course,
// and the match ends by the run's time and reaches its result. Two runs write the same trace.
// The course's first section is a random event (the test content's group 0 is certain at
// distance 0): its boss and reward items are placed, and the HUD shows the event's texts over
// it.
#include "app/GameBinaryFixture.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game_binary::GameBinary;
namespace fs = std::filesystem;

constexpr int32_t kStartTime = 20 * 60;      // "initial_time" 20 seconds
constexpr int32_t kDangerStepFrames = 4 * 60;  // "danger_interval" 4 seconds
constexpr int32_t kDangerCap = 5;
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
    float x = 0.0f;       // the runner's distance along the course
    float top = 0.0f;     // and its top speed
    std::string section;  // the survival fields from " event "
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
        unsigned exp = 0;
        int32_t enemies = 0, near = 0, target = 0;
        if (run == std::string::npos ||
            std::sscanf(line.c_str() + run,
                        " | run level %d exp %u time %d elapsed %d danger %d area %d enemies %d near %d target %d",
                        &r.level, &exp, &r.time, &r.elapsed, &r.danger, &r.area, &enemies, &near, &target) != 9)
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
        if (const size_t event = line.find(" event ", run); event != std::string::npos)
            r.section = line.substr(event);
        out.push_back(r);
    }
    return out;
}

class SurvivalRun : public GameBinary {
protected:
    // Runs the match once with the seed and the script; the trace's text.
    std::string RunOnce(const std::string& name)
    {
        const fs::path trace = dir_ / (name + "-trace.txt");
        {
            // The start-up's questions answered OK (as AnswerWithOk does; plain lines end when
            // the match begins); in the match pad 0 holds nothing and the run is left to its
            // clock.
            std::ofstream script(dir_ / "run.txt");
            for (int frame = 20; frame < kBootFrames; frame += 20)
                script << frame << " 0 right\n" << frame + 5 << " 0\n" << frame + 10 << " 0 a\n" << frame + 15 << " 0\n";
            script << "m1 0 none\n";
        }
        env_ = {{"FERROLUNE_MATCH",
                 (fs::path(test_support::SourceDir()) / "content/test/matches/kivtan-one-runner.json").string()},
                {"FERROLUNE_SEED", "7"},
                {"FERROLUNE_TRACE_MATCH", trace.string()},
                {"FERROLUNE_INPUT_SCRIPT", (dir_ / "run.txt").string()}};
        EXPECT_EQ(WaitOrKill(Start(kFrames), 600), 0) << Stderr();
        return game_binary::ReadText(trace);
    }

    static constexpr int kFrames = 2400;
};

// The first section drawn: the runner at the start, the event's boss ahead, the event notice
// and under it the event's rule text with the hazard line's distance.
TEST_F(SurvivalRun, AnEventSectionShowsItsBossAndItsTexts)
{
    constexpr int kShot = 400;
    const fs::path trace = dir_ / "trace.txt", shot = test_support::ArtifactFolder() / "survival-event-section.png";
    AnswerWithOk();
    env_.insert(env_.end(), {{"FERROLUNE_MATCH", (fs::path(test_support::SourceDir()) /
                                                  "content/test/matches/kivtan-one-runner.json").string()},
                             {"FERROLUNE_SEED", "7"},
                             {"FERROLUNE_TRACE_MATCH", trace.string()},
                             {"SDL_VIDEODRIVER", "offscreen"},
                             {"SDL_AUDIODRIVER", "dummy"},
                             {"FERROLUNE_SCREENSHOT", "m" + std::to_string(kShot) + ":" + shot.string()}});
    ASSERT_EQ(WaitOrKill(Start(kShot + 450, /*headless=*/false), 1500), 0) << Stderr();
    const std::vector<RunLine> lines = ReadRunLines(game_binary::ReadText(trace));
    ASSERT_GE(lines.size(), size_t(kShot)) << "the start-up took too long for the picture";
    EXPECT_EQ(lines[kShot - 1].sub, kSubPlay);
    EXPECT_EQ(lines[kShot - 1].section.rfind(" event 2 ", 0), 0u) << lines[kShot - 1].section;
    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
    EXPECT_TRUE(test_support::MatchesReference(
        test_support::QuarterImage(image),
        fs::path(test_support::SourceDir()) / "tests/app/reference/survival-event-section.png", 6));
}

TEST_F(SurvivalRun, ARunPlaysUntilItsTimeRunsOutWithTheDangerRisingThenReachesItsResult)
{
    const std::string first = RunOnce("first");
    const std::string err = Stderr();
    EXPECT_EQ(err.find("the survival run of game type 5 is not built yet"), std::string::npos) << err;
    EXPECT_EQ(err.find("cannot be read"), std::string::npos) << err;
    const std::vector<RunLine> lines = ReadRunLines(first);
    ASSERT_FALSE(lines.empty()) << first.substr(0, 2000);

    // Play: the time counts down from the starting time, one a frame, to 0; the danger level
    // is the course's for the frames played.
    std::vector<RunLine> play;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(play), [](const RunLine& r) { return r.sub == kSubPlay; });
    ASSERT_FALSE(play.empty()) << first.substr(0, 2000);
    EXPECT_EQ(play.front().time + play.front().elapsed, kStartTime);
    std::vector<int32_t> dangers;
    for (const RunLine& r : play) {
        EXPECT_EQ(r.time, kStartTime - r.elapsed) << "frame " << r.frame;
        EXPECT_EQ(r.danger, std::min(1 + r.elapsed / kDangerStepFrames, kDangerCap)) << "frame " << r.frame;
        if (dangers.empty() || dangers.back() != r.danger)
            dangers.push_back(r.danger);
        EXPECT_EQ(r.area, 1) << "this run ends inside its first section";
    }
    EXPECT_EQ(dangers, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // The runner runs: a slow runner's top speed is a fraction of its base, never 0, and it
    // runs on along the course (the survival ground is flat: a runner held at a step or the
    // floor's edge covers far less than half of what its top speed gives).
    const auto fastest = std::max_element(play.begin(), play.end(),
                                          [](const RunLine& a, const RunLine& b) { return a.top < b.top; });
    EXPECT_GT(fastest->top, 0.05f) << "frame " << fastest->frame;
    const auto farthest = std::max_element(play.begin(), play.end(),
                                           [](const RunLine& a, const RunLine& b) { return a.x < b.x; });
    EXPECT_GT(farthest->x, play.front().x + 0.5f * fastest->top * static_cast<float>(play.size()))
        << "frame " << farthest->frame;
    // The one section of the run is event 2: its dodgeball boss (62) and its four rewards
    // (47 to 50) are placed with what its danger setting adds.
    for (const char* placed : {" 47:1", " 48:1", " 49:1", " 50:1", " 62:1"})
        EXPECT_NE(play.front().section.find(placed), std::string::npos) << placed << " in" << play.front().section;
    EXPECT_EQ(play.front().section.rfind(" event 2 previous 0 chances 0/0/0 placed ", 0), 0u) << play.front().section;
    EXPECT_EQ(play.back().time, 0);
    EXPECT_EQ(play.back().elapsed, kStartTime);

    // The match ends by the run's time: play stops on the frame after the time ran out, the
    // sequence hands the result over and the match finishes.
    const auto after = std::find_if(lines.begin(), lines.end(),
                                    [&](const RunLine& r) { return r.frame > play.back().frame; });
    ASSERT_NE(after, lines.end());
    EXPECT_EQ(after->frame, play.back().frame + 1);
    EXPECT_NE(after->sub, kSubPlay);
    EXPECT_TRUE(std::any_of(after, lines.end(), [](const RunLine& r) { return r.sub == kSubResultHandOver; }));
    EXPECT_TRUE(lines.back().finished) << "the match did not finish in " << kFrames << " frames";

    // The same seed and script write the same trace.
    const std::string second = RunOnce("second");
    EXPECT_EQ(first, second);
}

}  // namespace
