// The interim result (scene 24) in the real game binary, headless on the test content set,
// started directly: a zeroed series is a four-way tie, whose lines play to the end and hand
// over to the eyecatch (21); a skip key jumps to the closing line. The same start on SDL's
// off-screen driver pictures the screen after a skip against a reviewed reference.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"

namespace {

namespace fs = std::filesystem;

using game_binary::PadAnswers;

constexpr const char* kStart = "interim: archives loaded";

class InterimResultBinary : public game_binary::ScriptedGameBinary {
protected:
    // The answers, then a quiet script line every frame so that the frame each note came on
    // is known; `extra` lines go on top.
    static std::string Script(int until, const std::string& extra = {})
    {
        return PadAnswers(300) + game_binary::Cycle(301, until, 1, {{0, "0"}}) + extra;
    }
    int RunInterim(int frames, const std::string& extra = {}, std::vector<std::pair<std::string, std::string>> env = {},
                   bool headless = true)
    {
        env.emplace_back("FERROLUNE_SCENE", "24");
        env.emplace_back("FERROLUNE_SEED", "7");
        return Run(Script(frames, extra), frames, env, headless);
    }
    // The notes the flow writes, in order.
    std::vector<std::string> Trace() const
    {
        std::vector<std::string> out;
        std::istringstream in(Stderr());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("interim: ", 0) == 0)
                out.push_back(line);
        return out;
    }
};

TEST_F(InterimResultBinary, AZeroedSeriesIsAFourWayTieThatLeadsToTheEyecatch)
{
    ASSERT_EQ(RunInterim(1400), 0) << Stderr();
    const std::vector<std::string> expected = {
        kStart, "interim: standings 0 0 0 0 (ranks 0 0 0 0)", "interim: line 8000", "interim: line 8001",
        "interim: line 8002", "interim: line 8011", "interim: line 8009", "interim: line 8010",
        "interim: scene 21 requested"};
    EXPECT_EQ(Trace(), expected) << Stderr();
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    // Twice the same.
    const std::vector<std::string> first = Trace();
    ASSERT_EQ(RunInterim(1400), 0);
    EXPECT_EQ(Trace(), first);
}

TEST_F(InterimResultBinary, TheSkipKeyJumpsToTheClosingLine)
{
    ASSERT_EQ(RunInterim(1400), 0);
    const int start = FrameBefore(kStart);
    ASSERT_GT(start, 0) << Stderr();
    const std::string skip = std::to_string(start + 60) + " 0 y\n" + std::to_string(start + 63) + " 0\n";
    ASSERT_EQ(RunInterim(start + 400, skip), 0);
    ASSERT_EQ(FrameBefore(kStart), start) << "the start-up took another number of frames";
    const std::vector<std::string> expected = {kStart,
                                               "interim: standings 0 0 0 0 (ranks 0 0 0 0)",
                                               "interim: line 8000",
                                               "interim: skip",
                                               "interim: line 8010",
                                               "interim: scene 21 requested"};
    EXPECT_EQ(Trace(), expected) << Stderr();
    EXPECT_LT(FrameBefore("interim: scene 21 requested"), start + 400);
}

// After the skip: the four tied panels, the commentator's face and the closing line being
// typed, the skip guide gone; at a quarter of its size against
// tests/app/reference/interim-skipped.png.
TEST_F(InterimResultBinary, PictureAfterASkip)
{
    const fs::path shot = test_support::ArtifactFolder() / "interim-skipped.png";
    const fs::path reference = fs::path(FERROLUNE_SOURCE_DIR) / "tests/app/reference/interim-skipped.png";
    ASSERT_EQ(RunInterim(1400), 0);
    const int start = FrameBefore(kStart);
    ASSERT_GT(start, 0) << Stderr();
    const std::string skip = std::to_string(start + 40) + " 0 y\n" + std::to_string(start + 43) + " 0\n";
    ASSERT_EQ(RunInterim(start + 70, skip,
                         {{"SDL_VIDEODRIVER", "offscreen"},
                          {"SDL_AUDIODRIVER", "dummy"},
                          {"FERROLUNE_SCREENSHOT", std::to_string(start + 65) + ":" + shot.string()}},
                         /*headless=*/false),
              0)
        << Stderr();
    ASSERT_EQ(FrameBefore(kStart), start) << "the start-up took another number of frames";
    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
    ASSERT_EQ(image.width, 1920u);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), reference, 6));
}

} // namespace
