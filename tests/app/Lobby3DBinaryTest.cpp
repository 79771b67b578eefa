// The 3D lobby (scene 15) in the real game binary on the test content set, started with
// FERROLUNE_SCENE and a fixed FERROLUNE_SEED and walked by an input script once it is up:
// W and D walk avatar 0 (avatar 1 comes after it), Escape and Enter open the free camera,
// which rises, pitches down and turns. Two runs on SDL's off-screen driver take the same
// pictures of the walk and the free view, compared (at a quarter of their size) with
// reviewed references.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <string>

namespace {

namespace fs = std::filesystem;
using game_binary::PadAnswers;

constexpr const char* kUp = "lobby3d: 2 stage objects";

// What follows the lobby's coming up (frames after the frame that said so).
const char* const kWalk = "wait lobby3d: 2 stage objects\n"
                          "+40 key w d\n"
                          "+100 key\n"
                          "+110 key escape\n"
                          "+112 key\n"
                          "+120 key enter\n"
                          "+122 key\n"
                          "+130 key r space\n"
                          "+138 key up\n"
                          "+168 key left\n"
                          "+188 key\n";
// The pictures, in frames after the wait was met: the walk done, the free view turned.
constexpr int kWalkShot = 105, kFreeShot = 200, kEnd = 210;

class Lobby3DBinary : public game_binary::ScriptedGameBinary {
protected:
    const std::vector<std::pair<std::string, std::string>> env_lobby = {{"FERROLUNE_SCENE", "15"},
                                                                       {"FERROLUNE_SEED", "7"}};

    // The frame the script's wait was met on, from a headless run (-1 when it never was).
    int WaitFrame() const
    {
        const std::string err = Stderr();
        const std::string head = "input script: frame ";
        const size_t at = err.find(std::string(": wait ") + kUp);
        const size_t line = at == std::string::npos ? std::string::npos : err.rfind(head, at);
        return line == std::string::npos ? -1 : std::atoi(err.c_str() + line + head.size());
    }
};

TEST_F(Lobby3DBinary, SeededRunsWalkAndFlyTheFreeCameraToTheSamePictures)
{
    // A probe finds when the lobby comes up; the walk's runs answer the start-up's questions
    // until shortly before it, so that no answer reaches the lobby.
    ASSERT_EQ(Run(PadAnswers(800), 900, env_lobby), 0) << Stderr();
    const int up = FrameBefore(kUp);
    ASSERT_GT(up, 0) << "the lobby never came up\n" << Stderr();
    const std::string script = PadAnswers(up - 12) + kWalk;

    ASSERT_EQ(Run(script, up + kEnd + 40, env_lobby), 0) << Stderr();
    const int met = WaitFrame();
    ASSERT_GT(met, 0) << Stderr();
    ExpectInOrder({"lobby3d: 2 stage objects, avatar 0 at the origin", "+40 key w d", "+110 key escape",
                   "+130 key r space", "+188 key"});
    EXPECT_EQ(Stderr().find("left out"), std::string::npos) << Stderr();

    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    plat::gpu::Image first[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::string tag = std::to_string(run);
        const fs::path walk = test_support::ArtifactFolder() / ("lobby3d-walk-" + tag + ".png");
        const fs::path free = test_support::ArtifactFolder() / ("lobby3d-free-" + tag + ".png");
        const std::string shots = std::to_string(met + kWalkShot) + ":" + walk.string() + "," +
                                  std::to_string(met + kFreeShot) + ":" + free.string();
        std::vector<std::pair<std::string, std::string>> env = env_lobby;
        env.push_back({"SDL_VIDEODRIVER", "offscreen"});
        env.push_back({"SDL_AUDIODRIVER", "dummy"});
        env.push_back({"FERROLUNE_SCREENSHOT", shots});
        ASSERT_EQ(Run(script, met + kEnd, env, false), 0) << Stderr();
        ASSERT_EQ(WaitFrame(), met) << "the drawn run met the wait on another frame\n" << Stderr();
        plat::gpu::Image images[2];
        ASSERT_TRUE(plat::gpu::ReadPng(walk.string(), images[0])) << Stderr();
        ASSERT_TRUE(plat::gpu::ReadPng(free.string(), images[1])) << Stderr();
        if (run == 0) {
            EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(images[0]),
                                                       references / "lobby3d-walk.png", 6));
            EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(images[1]),
                                                       references / "lobby3d-free.png", 6));
            first[0] = images[0];
            first[1] = images[1];
        } else {
            EXPECT_TRUE(test_support::ImagesMatch(images[0], first[0], 0)) << "the walk";
            EXPECT_TRUE(test_support::ImagesMatch(images[1], first[1], 0)) << "the free view";
        }
    }
}

} // namespace
