// The final result (scene 23) in the real game binary, headless on the test content set,
// started directly: a zeroed series gives every side the stamina award (member 0, 20 points)
// and a four-way tie; a skip key hands the show over to the report, the advance key leaves
// it, the reward's popup and the result menu answered by the pad lead on to the local match menu (8). The same start on
// SDL's off-screen driver pictures the stage during the award and the report.
#include "app/ResultSceneBinary.h"
#include "support/ImageCheck.h"

namespace {

namespace fs = std::filesystem;


constexpr const char* kStart = "result: files loaded";

class FinalResultBinary : public game_binary::ResultSceneBinary {
protected:
    int RunResult(int frames, const std::string& extra = {}, std::vector<std::pair<std::string, std::string>> env = {},
                  bool headless = true)
    {
        return RunScene("23", frames, extra, std::move(env), headless);
    }
    std::vector<std::string> Trace() const { return Notes("result: "); }
};

TEST_F(FinalResultBinary, ASkippedShowHandsOverToTheReportAndLeavesForTheLocalMatchMenu)
{
    ASSERT_EQ(RunResult(700), 0) << Stderr();
    const int start = FrameBefore(kStart);
    ASSERT_GT(start, 0) << Stderr();
    // The skip after the intro's first line; the report's 50 + 105 frames, then advance;
    // the reward's popup (open and ready 100 frames on) taken with the same key; on the
    // result menu two down to match select.
    const int report = start + 40 + 170;
    const std::string keys = Press(start + 40, "y") + Press(report, "a") + Press(report + 100, "a") +
                             Press(report + 160, "down") + Press(report + 170, "down") + Press(report + 180, "a");
    const int frames = report + 260;
    ASSERT_EQ(RunResult(frames, keys), 0) << Stderr();
    ASSERT_EQ(FrameBefore(kStart), start) << "the start-up took another number of frames";
    const std::vector<std::string> expected = {kStart,
                                               "result: standings 20 20 20 20 (ranks 0 0 0 0)",
                                               "result: line 9000",
                                               "result: show skipped",
                                               "result: report left",
                                               "result: rewards and menu",
                                               "result: menu open",
                                               "result: menu choice 2",
                                               "result: scene 8 requested"};
    EXPECT_EQ(Trace(), expected) << Stderr();
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    // Twice the same.
    const std::vector<std::string> first = Trace();
    ASSERT_EQ(RunResult(frames, keys), 0);
    EXPECT_EQ(Trace(), first);
}

// On SDL's off-screen driver, with the four characters of a match file on the stage: the
// first award's reveal (the winners lit under their spotlights with confetti, the award
// rows on the monitor) and, after a skip, the report with its four panels and its guide;
// at a quarter of their size against tests/app/reference/final-award.png and
// final-report.png. A headless run with the advance key every 6 frames finds the frame of
// the award's last line before the reveal; the picture run presses up to the reveal only.
TEST_F(FinalResultBinary, PicturesOfTheFirstAwardAndTheReport)
{
    const fs::path match = dir_ / "final.json";
    std::ofstream(match) << R"({"type": "Run", "series": 2, "event": 3, "players": [{"character": "amber", "pad": 0},
        {"character": "basil"}, {"character": "cobalt"}, {"character": "dune"}], "computers": true, "computerGrade": 2})";
    const auto advanceUntil = [](int end) {
        std::string keys;
        for (int frame = 303; frame < end; frame += 6)
            keys += Press(frame, "a");
        return keys;
    };
    ASSERT_EQ(RunResult(700, advanceUntil(700), {{"FERROLUNE_MATCH", match.string()}}), 0) << Stderr();
    const int start = FrameBefore(kStart);
    const int line = FrameBefore("result: line 9037");
    ASSERT_GT(start, 0) << Stderr();
    ASSERT_GT(line, 303) << Stderr();
    // Two presses after the line (shown whole, ended) start the reveal and its wait.
    const int reveal = line + 13;
    const int awardFrame = reveal + 45, skip = reveal + 70, reportFrame = skip + 165;
    const fs::path award = test_support::ArtifactFolder() / "final-award.png";
    const fs::path report = test_support::ArtifactFolder() / "final-report.png";
    const std::string shots = std::to_string(awardFrame) + ":" + award.string() + "," + std::to_string(reportFrame) +
                              ":" + report.string();
    ASSERT_EQ(RunResult(reportFrame + 5, advanceUntil(reveal) + Press(skip, "y"),
                        {{"FERROLUNE_MATCH", match.string()},
                         {"SDL_VIDEODRIVER", "offscreen"},
                         {"SDL_AUDIODRIVER", "dummy"},
                         {"FERROLUNE_SCREENSHOT", shots}},
                        /*headless=*/false),
              0)
        << Stderr();
    ASSERT_EQ(FrameBefore(kStart), start) << "the start-up took another number of frames";
    ASSERT_LT(FrameBefore("result: show skipped"), 0 + skip + 1);
    EXPECT_EQ(Stderr().find("result: line 9038"), std::string::npos) << "the reveal's wait ran until the skip";
    for (const auto& [shot, name] : {std::pair{award, "final-award.png"}, std::pair{report, "final-report.png"}}) {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image),
                                                   fs::path(FERROLUNE_SOURCE_DIR) / "tests/app/reference" / name, 6))
            << name;
    }
}

} // namespace
