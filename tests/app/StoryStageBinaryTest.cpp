// The story stage in the real game binary on the test content set: "storytest"'s
// "sceneStage" sets the test room, creates three characters, walks one through waypoints
// with the camera following, moves one straight with its direction kept, throws one onto
// the step, zooms in and shakes the camera. Pictured off-screen at fixed frames after the
// fade-in against tests/app/reference/story-stage-*.png, and the same in two runs.
#include "app/ScriptedBinaryRun.h"

#include <filesystem>
#include <sstream>

#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using game_binary::PadAnswers;

constexpr const char* kStageFadeIn = "story: fade-in";
// Frames after the fade-in line: the scene's script reaches its first move 60 frames after
// it (the 30-frame fade-in, then its 20-frame wait).
struct StageShot {
    const char* name;
    int after;
};
constexpr StageShot kStageShots[] = {
    {"walk", 80},      // the walker between its waypoints, the camera following it
    {"throw", 120},    // the thrown one at the top of its flight towards the step
    {"landing", 150},  // the thrown one on the step, where it landed without a landing action
    {"zoom", 190},     // the camera back on the middle of the room, zoomed in
    {"shake", 210},    // the sine shake at its widest
};

class StoryStageBinary : public game_binary::ScriptedGameBinary {
protected:
    const std::vector<std::pair<std::string, std::string>> kStage = {{"FERROLUNE_SCENE", "25"},
                                                                    {"FERROLUNE_STORY", "storytest:sceneStage"},
                                                                    {"FERROLUNE_SEED", "7"}};
    // Every frame a line of its own, so the frame of each note is known.
    static std::string EveryFrame(int until)
    {
        return PadAnswers(400) + game_binary::Cycle(400, until, 1, {{0, "0"}});
    }
    // What the run said but the input script's lines.
    std::string Said() const
    {
        std::string out, line;
        std::istringstream in(Stderr());
        while (std::getline(in, line))
            if (line.rfind("input script:", 0) != 0)
                out += line + "\n";
        return out;
    }
};

TEST_F(StoryStageBinary, TheStageSceneRunsToItsEndWithItsCharactersAndBackground)
{
    PrepareSave(true);
    ASSERT_EQ(Run(EveryFrame(1600), 1500, kStage), 0);
    ExpectInOrder({"story: play storytest/sceneStage", "story: loading 4 resources for sceneStage", kStageFadeIn,
                   "story: scene ended, next scene 7"});
    if (HasFailure())
        ADD_FAILURE() << Said();
    const std::string log = AssertLog();
    for (const char* said : {"BgName", "Not found character", "Failed to create character", "Invalid argument",
                             "vectorText", "adv_room", "char_amber", "char_basil", "char_cobalt"})
        EXPECT_EQ(log.find(said), std::string::npos) << said << "\n" << log;
    EXPECT_EQ(Stderr().find("the background manager is a stand-in"), std::string::npos) << Stderr();
}

TEST_F(StoryStageBinary, PicturesAtFixedFramesMatchTheReferencesAndASecondRun)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        PrepareSave(true);
        ASSERT_EQ(Run(EveryFrame(1600), 1500, kStage), 0);
        const int fadeIn = FrameBefore(kStageFadeIn);
        ASSERT_GT(fadeIn, 0) << Stderr();
        const auto file = [](const StageShot& s, const std::string& suffix) {
            return test_support::ArtifactFolder() / ("story-stage-" + std::string(s.name) + suffix + ".png");
        };
        // A drawn run with the pictures named with `suffix`; false when its fade-in came on
        // another frame than the counted run's.
        const auto drawn = [&](const std::string& suffix) {
            std::string shots;
            for (const StageShot& s : kStageShots)
                shots += (shots.empty() ? "" : ",") + std::to_string(fadeIn + s.after) + ":" + file(s, suffix).string();
            std::vector<std::pair<std::string, std::string>> env = kStage;
            env.push_back({"SDL_VIDEODRIVER", "offscreen"});
            env.push_back({"SDL_AUDIODRIVER", "dummy"});
            env.push_back({"FERROLUNE_SCREENSHOT", shots});
            PrepareSave(true);
            EXPECT_EQ(Run(EveryFrame(fadeIn + 400), fadeIn + 240, env, /*headless=*/false), 0) << Stderr();
            return FrameBefore(kStageFadeIn) == fadeIn;
        };
        if (!drawn("") || !drawn("-again"))
            continue;
        for (const StageShot& s : kStageShots) {
            plat::gpu::Image a, b;
            ASSERT_TRUE(plat::gpu::ReadPng(file(s, "").string(), a)) << s.name << "\n" << Stderr();
            ASSERT_TRUE(plat::gpu::ReadPng(file(s, "-again").string(), b)) << s.name;
            EXPECT_TRUE(a.width == b.width && a.height == b.height && a.bgra == b.bgra)
                << s.name << ": the second run drew another picture";
            const fs::path reference = fs::path(test_support::SourceDir()) / "tests/app/reference" /
                                       ("story-stage-" + std::string(s.name) + ".png");
            EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(a), reference, 6)) << s.name;
        }
        return;
    }
    FAIL() << "the fade-in came on another frame in every drawn run";
}

} // namespace
