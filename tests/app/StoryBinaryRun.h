#pragma once
// The shared steps of the story scenes' end-to-end runs: the frame of the scene's fade-in
// read off stderr (a first headless run learns it, so that the drawn run pictures fixed
// frames after it), the drawn run's environment with its list of screenshots, and the check
// of each screenshot, at a quarter of its size, against its reviewed reference in
// tests/app/reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/Gpu.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace story_binary {

inline constexpr const char* kFadeIn = "story: fade-in";

using Env = std::vector<std::pair<std::string, std::string>>;
// Screenshots by name, each at a frame counted from the fade-in note's.
using Shots = std::vector<std::pair<std::string, int>>;

// The frame of the fade-in note: the "+1 0" line that answers the wait for it is taken one
// frame after it. -1 when no such line was taken.
inline int FadeInFrame(const std::string& err)
{
    const std::string head = "input script: frame ";
    for (size_t at = err.find(head); at != std::string::npos; at = err.find(head, at + 1)) {
        const size_t colon = err.find(": +1 0", at);
        const size_t end = err.find('\n', at);
        if (colon != std::string::npos && colon < end)
            return std::atoi(err.c_str() + at + head.size()) - 1;
    }
    return -1;
}

// The story's environment for a run drawn on SDL's off-screen driver that writes the shots
// into the test's artifact folder.
inline Env DrawnEnv(const Env& story, const Shots& shots, int fadeIn)
{
    std::string list;
    for (const auto& [name, offset] : shots)
        list += (list.empty() ? "" : ",") + std::to_string(fadeIn + offset) + ":" +
                (test_support::ArtifactFolder() / (name + ".png")).string();
    Env env = story;
    env.push_back({"FERROLUNE_SCREENSHOT", list});
    env.push_back({"SDL_VIDEODRIVER", "offscreen"});
    env.push_back({"SDL_AUDIODRIVER", "dummy"});
    return env;
}

// Each shot written and like its reference; `err` (the run's stderr) says why one is missing.
inline void ExpectShotsMatchReferences(const Shots& shots, const std::string& err)
{
    const std::filesystem::path references = std::filesystem::path(test_support::SourceDir()) / "tests/app/reference";
    for (const auto& [name, offset] : shots) {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / (name + ".png")).string(), image))
            << name << "\n" << err;
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / (name + ".png"), 6))
            << name;
    }
}

} // namespace story_binary
