#pragma once
// A screen of the real binary started with FERROLUNE_SCENE and walked by scripted pads: the
// start-up's questions are answered on pad 0 until just before the screen comes up, and the
// presses follow; on SDL's off-screen driver named frames of the walk are pictured.
#include "app/GameBinaryFixture.h"
#include "app/ScriptedBinaryRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace game_binary {

// One press: the buttons of each pad for `hold` frames, then `gap` frames of nothing.
struct WalkPress {
    std::vector<std::pair<int, const char*>> pads;
    int gap = 12;
    const char* mark = nullptr;   // names the last frame of the gap
    int hold = 2;
};

using SceneWalk = MarkedScript;

// Pad 1 is plugged in from the first frame; pad 0 answers the start-up's questions every 20
// frames (right, then A) while their block ends before `answersUntil`; the presses follow
// from `start` on.
inline SceneWalk MakeSceneWalk(int answersUntil, int start, const std::vector<WalkPress>& presses)
{
    SceneWalk w;
    char line[96];
    w.text = "1 1\n" + game_binary::StartUpAnswers(answersUntil, &w.lastAnswer);
    w.start = start;
    int frame = start;
    for (const WalkPress& p : presses) {
        for (const auto& [pad, buttons] : p.pads) {
            std::snprintf(line, sizeof line, "%d %d %s\n%d %d\n", frame, pad, buttons, frame + p.hold, pad);
            w.text += line;
        }
        frame += p.hold + p.gap;
        if (p.mark)
            w.marks.emplace_back(p.mark, frame - 1);
    }
    w.end = frame;
    return w;
}

class SceneWalkBinary : public GameBinary {
protected:
    // Each shot at a quarter of its size against its reviewed reference; the picture named
    // `datedShot` has its top rows (the debug top menu's build date and time) blanked first.
    static void ExpectPictures(const std::vector<std::string>& shots, const std::string& err,
                               const std::string& datedShot = {})
    {
        const std::filesystem::path references = std::filesystem::path(test_support::SourceDir()) / "tests/app/reference";
        for (const std::string& name : shots) {
            plat::gpu::Image image;
            ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / (name + ".png")).string(), image))
                << name << "\n" << err;
            ASSERT_EQ(image.width, 1920u);
            plat::gpu::Image quarter = test_support::QuarterImage(image);
            if (name == datedShot)
                for (uint32_t y = 0; y < 40; ++y)
                    for (uint32_t x = 0; x < quarter.width; ++x)
                        quarter.SetPixel(x, y, 0xFF000000u);
            EXPECT_TRUE(test_support::MatchesReference(quarter, references / (name + ".png"), 6)) << name;
        }
    }

    // Runs the scene with its walk. The start-up's questions must all be answered before the
    // menu comes up, and no answer may reach the menu: a first run learns the frame the
    // menu comes up on, the next stops answering just before it (tried again when the
    // start-up took longer).
    // `upLine` is the stderr line that says the screen is up.
    std::string RunScene(const char* scene, bool offscreen, const std::vector<WalkPress>& presses,
                         const std::vector<std::string>& shots, int extraFrames, SceneWalk* used, const char* upLine)
    {
        std::string err;
        int upAt = 0;
        int probe = 500;   // frames of a run that only learns when the menu comes up
        for (int attempt = 0; attempt < 5; ++attempt) {
            const SceneWalk walk = upAt == 0 ? MakeSceneWalk(probe, probe, {}) : MakeSceneWalk(upAt - 2, upAt + 30, presses);
            std::ofstream(dir_ / "walk.txt") << walk.text;
            fs::remove(dir_ / "stderr.txt");
            fs::remove_all(dir_ / "xdg");
            env_ = {{"FERROLUNE_SCENE", scene},
                    {"FERROLUNE_INPUT_SCRIPT", (dir_ / "walk.txt").string()},
                    {"FERROLUNE_INPUT_DEBUG", "1"},
                    {"FERROLUNE_TRACE_MATCH", (dir_ / "match-trace.txt").string()}};
            if (offscreen && upAt != 0) {
                std::string list;
                for (const std::string& name : shots)
                    list += (list.empty() ? "" : ",") + std::to_string(walk.Mark(name)) + ":" +
                            (test_support::ArtifactFolder() / (name + ".png")).string();
                env_.push_back({"FERROLUNE_SCREENSHOT", list});
            }
            // The probe only learns a frame: it runs headless, which reaches the same frames
            // (reads end on the frame after their issue), without drawing hundreds of them.
            const bool drawn = offscreen && upAt != 0;
            if (drawn) {
                env_.push_back({"SDL_VIDEODRIVER", "offscreen"});
                env_.push_back({"SDL_AUDIODRIVER", "dummy"});
            }
            const int frames = upAt == 0 ? probe : walk.end + extraFrames;
            EXPECT_EQ(WaitOrKill(Start(frames, !drawn), 600), 0) << Stderr();
            err = Stderr();
            const size_t up = err.find(upLine);
            if (up == std::string::npos) {
                // Not up yet (a slow start-up): a longer probe.
                probe = upAt == 0 ? probe * 2 : probe;
                upAt = 0;
                continue;
            }
            // The frame of the last script line before the menu came up.
            const size_t line = err.rfind("input script: frame ", up);
            const int before = line == std::string::npos ? 0 : std::atoi(err.c_str() + line + 20);
            if (upAt == 0) {
                upAt = before + 5;
                continue;
            }
            const size_t last = err.find("input script: frame " + std::to_string(walk.lastAnswer) + ":");
            const size_t first = err.find("input script: frame " + std::to_string(walk.start) + ":");
            *used = walk;
            std::ofstream(test_support::ArtifactFolder() / (std::string("scene") + scene + "-stderr.txt")) << err;
            if (last != std::string::npos && first != std::string::npos && last < up && up < first)
                return err;
            upAt = before + 5;
        }
        ADD_FAILURE() << "the scene never came up between the last answer and the walk\n" << err;
        return err;
    }
};


} // namespace game_binary
