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

} // namespace
