// Drawing a match changes nothing it simulates: the same seeded survival match file with the
// same presses gives the same trace headless and drawn on the off-screen OpenGL driver. The
// drawn run draws the frames of the first section where the runner's shots fly and a robot is
// defeated, so draw-side code that took numbers from the match's random streams would move the
// counters from there on and build the next section differently.
#include "app/GameBinaryFixture.h"
#include "support/SourcePaths.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game_binary::GameBinary;
namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The section fields of a survival trace line (its random event and the previous one).
std::string SectionOf(const std::string& line)
{
    const size_t at = line.find(" event ", line.find(" | run level "));
    return at == std::string::npos ? std::string() : line.substr(at, line.find(" chances ", at) - at);
}

class DrawnMatchTrace : public GameBinary {
protected:
    std::string RunOnce(const std::string& name, bool headless)
    {
        const fs::path trace = dir_ / (name + "-trace.txt");
        env_ = {{"FERROLUNE_MATCH",
                 (fs::path(test_support::SourceDir()) / "content/test/matches/kivtan-one-runner.json").string()},
                {"FERROLUNE_SEED", "7"},
                {"FERROLUNE_TRACE_MATCH", trace.string()},
                {"SDL_VIDEODRIVER", "offscreen"},
                {"SDL_AUDIODRIVER", "dummy"}};
        if (!headless) {
            env_.insert(env_.end(), {{"FERROLUNE_SCREENSHOT", "m" + std::to_string(kPicture) + ":" +
                                                                  (dir_ / (name + ".png")).string()},
                                     {"FERROLUNE_DRAW_ONLY_PICTURES", std::to_string(kDrawnFrames)}});
        }
        AnswerWithOk();
        EXPECT_EQ(WaitOrKill(Start(kFrames, headless), 900), 0) << Stderr();
        return game_binary::ReadText(trace);
    }

    // Frames 250..700 of the match are drawn; the run goes on undrawn into the second section.
    static constexpr int kPicture = 700, kDrawnFrames = 450;
    static constexpr int kFrames = 7800;
};

TEST_F(DrawnMatchTrace, ASurvivalRunDrawnAndHeadlessWritesTheSameTrace)
{
    const std::vector<std::string> headless = Lines(RunOnce("headless", true));
    const std::vector<std::string> drawn = Lines(RunOnce("drawn", false));
    // The start-up's frames depend on the loading; the match frames both runs reached are
    // compared, and they reach a section built after the drawn frames.
    const size_t frames = std::min(headless.size(), drawn.size());
    ASSERT_GE(frames, size_t(kPicture)) << "the start-up took too long";
    const std::string first = SectionOf(headless.front());
    bool nextSection = false;
    for (size_t i = 0; i < frames; ++i)
        nextSection = nextSection || (!SectionOf(headless[i]).empty() && SectionOf(headless[i]) != first);
    EXPECT_TRUE(nextSection) << "the runs did not reach their second section";
    for (size_t i = 0; i < frames; ++i)
        ASSERT_EQ(drawn[i], headless[i]) << "the traces part at match frame " << i + 1;
}

} // namespace
