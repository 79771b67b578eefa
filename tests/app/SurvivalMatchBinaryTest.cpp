// A survival match from a match file in the real game binary. The survival run's own manager,
// data, HUD and result screens are not built yet, so the match ends at its start and says so
// on stderr; the game goes on to the survival screen (not built yet, named once) and ends
// its frames normally.
#include "app/GameBinaryFixture.h"
#include "support/SourcePaths.h"

#include <sstream>
#include <string>

namespace {

using game_binary::GameBinary;
namespace fs = std::filesystem;

TEST_F(GameBinary, ASurvivalMatchEndsAtItsStartNamingWhatIsMissing)
{
    constexpr int kFrames = 2500, kShotFrame = 2400;
    const fs::path shot = dir_ / "survival.png";
    const std::string trace = (dir_ / "match-trace.txt").string();
    env_ = {{"FERROLUNE_MATCH",
             (fs::path(test_support::SourceDir()) / "content/test/matches/kivtan-one-runner.json").string()},
            {"FERROLUNE_SEED", "7"},
            {"FERROLUNE_TRACE_MATCH", trace},
            {"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"FERROLUNE_SCREENSHOT", std::to_string(kShotFrame) + ":" + shot.string()}};
    AnswerWithOk();
    ASSERT_EQ(WaitOrKill(Start(kFrames, /*headless=*/false), 600), 0) << Stderr();
    const std::string err = Stderr();
    EXPECT_NE(err.find("match: the survival run of game type 5 is not built yet; the match ends"), std::string::npos)
        << err;
    EXPECT_EQ(err.find("match: the rule of game type 5"), std::string::npos) << err;
    // One match frame: the sequence's first, which finds no rule and finishes.
    const std::string lines = game_binary::ReadText(trace);
    std::istringstream in(lines);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("1 match phase ", 0), 0u) << lines;
    EXPECT_NE(first.find(" finished 1 "), std::string::npos) << first;
    std::string more;
    EXPECT_FALSE(std::getline(in, more)) << "the match ran on: " << more;
    // The frame after the match was written whole.
    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << err;
    EXPECT_EQ(image.width, 1920u);
    EXPECT_EQ(image.height, 1080u);
}

}  // namespace
