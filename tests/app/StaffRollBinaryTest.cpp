// The staff roll (scene 12) in the real game binary, started with FERROLUNE_SCENE on the test
// content set: the roll plays its music and runs its script to the end request, the start
// key latches the speed-up (twenty script steps a frame), and the roll ends on the title
// screen without the maker's logo. On SDL's off-screen driver a picture of the rolling
// lines is compared with a reviewed reference.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::PadAnswers;

using game_binary::kHandOver;
constexpr const char* kRolling = "staff roll: rolling, music ABCD.pac";
// The test roll's main object asks for the end 740 script steps after it starts.
constexpr int kRollSteps = 740;

// The number after `note` on stderr ("staff roll: ended after 741 frames"), -1 when none.
int NumberAfter(const std::string& err, const std::string& note)
{
    const size_t at = err.find(note);
    return at == std::string::npos ? -1 : std::atoi(err.c_str() + at + note.size());
}

class StaffRollBinary : public game_binary::ScriptedGameBinary {};

TEST_F(StaffRollBinary, TheRollPlaysItsMusicRunsToItsEndAndLeavesForTheTitleScreen)
{
    // The start-up's questions are answered until well before the roll ends; A and right are
    // neither the skip key nor held by a playing player, so the roll keeps its pace.
    ASSERT_EQ(Run(PadAnswers(400), 2200, {{"FERROLUNE_SCENE", "12"}}), 0) << Stderr();
    ExpectInOrder({kHandOver, kRolling, "staff roll: ended after", "staff roll: next scene 5", "title: title screen"});
    const std::string err = Stderr();
    const int frames = NumberAfter(err, "staff roll: ended after ");
    EXPECT_GE(frames, kRollSteps) << "one script step a frame";
    EXPECT_LE(frames, kRollSteps + 2);
    const std::string after = err.substr(err.find("staff roll: next scene 5"));
    EXPECT_EQ(after.find("title: the logo"), std::string::npos) << "the title screen comes without the logo\n"
                                                               << after;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// A picture mid-roll, then the start key: from then on the roll runs twenty script steps a
// frame and ends that much sooner.
TEST_F(StaffRollBinary, APictureOfTheRollingLinesThenTheStartKeySpeedsItUp)
{
    const fs::path shot = test_support::ArtifactFolder() / "staff-roll.png";
    const std::vector<std::pair<std::string, std::string>> offscreen = {
        {"FERROLUNE_SCENE", "12"}, {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A first run on the same driver learns the frame the roll starts on.
        ASSERT_EQ(Run(PadAnswers(400), 700, offscreen, /*headless=*/false), 0) << Stderr();
        const int rolling = NumberAfter(Stderr(), std::string(kRolling) + " (frame ");
        ASSERT_GT(rolling, 0) << Stderr();
        // The lines placed so far have climbed into view 320 frames in; the start key
        // follows 20 frames later.
        const int picture = rolling + 320, press = rolling + 340;
        const std::string script = PadAnswers(rolling - 20) + std::to_string(press) + " 0 start\n" +
                                   std::to_string(press + 3) + " 0\n";
        auto env = offscreen;
        env.emplace_back("FERROLUNE_SCREENSHOT", std::to_string(picture) + ":" + shot.string());
        ASSERT_EQ(Run(script, press + 200, env, /*headless=*/false), 0) << Stderr();
        if (NumberAfter(Stderr(), std::string(kRolling) + " (frame ") != rolling)
            continue;   // the start-up took another number of frames: the picture is elsewhere
        ExpectInOrder({kRolling, "staff roll: ended after", "staff roll: next scene 5"});
        const int frames = NumberAfter(Stderr(), "staff roll: ended after ");
        // About 340 frames at one step, then the remaining 400 steps at twenty a frame.
        EXPECT_GT(frames, 340);
        EXPECT_LT(frames, 340 + (kRollSteps - 340) / 20 + 10) << "the start key sped the roll up";
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        ASSERT_EQ(image.width, 1920u);
        const fs::path reference = fs::path(test_support::SourceDir()) / "tests/app/reference/staff-roll.png";
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), reference, 6));
        return;
    }
    FAIL() << "the roll started on another frame in every second run";
}

} // namespace
