#pragma once
// The story scenes in the real game binary: a scene started directly (scene 25 with
// FERROLUNE_STORY), an input script with a line for every frame, so the frame of each note is
// known, and its pictures at fixed frames after the scene's fade-in, drawn off-screen twice and
// compared with each other and with tests/app/reference/<prefix>-<name>.png.
#include "app/ScriptedBinaryRun.h"
#include "app/StoryBinaryRun.h"

#include <sstream>
#include <string>
#include <vector>

namespace game_binary {

// A picture `after` frames after the fade-in line.
struct SceneShot {
    const char* name;
    int after;
};

class StorySceneBinary : public ScriptedGameBinary {
protected:
    static constexpr const char* kFadeIn = story_binary::kFadeIn;
    using Env = story_binary::Env;

    // FERROLUNE_STORY "package:scene" in scene 25.
    static Env Scene(const char* story)
    {
        return {{"FERROLUNE_SCENE", "25"}, {"FERROLUNE_STORY", story}, {"FERROLUNE_SEED", "7"}};
    }
    // Every frame a line of its own, so the frame of each note is known.
    static std::string EveryFrame(int until) { return PadAnswers(400) + Cycle(400, until, 1, {{0, "0"}}); }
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
    // A counted run of `frames` finds the fade-in's frame; two drawn runs that reach it on
    // the same frame (up to three tries) picture the shots, running `drawnFrames` past it.
    void ExpectShotsMatch(const Env& scene, int frames, int drawnFrames, const char* prefix,
                          const std::vector<SceneShot>& shots)
    {
        story_binary::Shots named, again;
        for (const SceneShot& s : shots) {
            named.push_back({std::string(prefix) + "-" + s.name, s.after});
            again.push_back({named.back().first + "-again", s.after});
        }
        const auto file = [](const std::string& name) { return (test_support::ArtifactFolder() / (name + ".png")).string(); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            PrepareSave(true);
            ASSERT_EQ(Run(EveryFrame(frames + 100), frames, scene), 0);
            const int fadeIn = FrameBefore(kFadeIn);
            ASSERT_GT(fadeIn, 0) << Stderr();
            // A drawn run; false when its fade-in came on another frame than the counted run's.
            const auto drawn = [&](const story_binary::Shots& list) {
                PrepareSave(true);
                EXPECT_EQ(Run(EveryFrame(fadeIn + drawnFrames + 60), fadeIn + drawnFrames,
                              story_binary::DrawnEnv(scene, list, fadeIn), /*headless=*/false),
                          0)
                    << Stderr();
                return FrameBefore(kFadeIn) == fadeIn;
            };
            if (!drawn(named) || !drawn(again))
                continue;
            for (std::size_t i = 0; i < named.size(); ++i) {
                plat::gpu::Image a, b;
                ASSERT_TRUE(plat::gpu::ReadPng(file(named[i].first), a)) << named[i].first << "\n" << Stderr();
                ASSERT_TRUE(plat::gpu::ReadPng(file(again[i].first), b)) << again[i].first;
                EXPECT_TRUE(a.width == b.width && a.height == b.height && a.bgra == b.bgra)
                    << named[i].first << ": the second run drew another picture";
            }
            story_binary::ExpectShotsMatchReferences(named, Stderr());
            return;
        }
        FAIL() << "the fade-in came on another frame in every drawn run";
    }
};

} // namespace game_binary
