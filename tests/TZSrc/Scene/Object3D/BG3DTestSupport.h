#pragma once
// The made-up background of the test content set (content/test/src/bg/bgtest.json), built
// by the content tools as the game's content set builds it.
#include <gtest/gtest.h>

#include "Object3DTestSupport.h"
#include "content/TestContent.h"

#include <memory>
#include <string>

namespace object3d_test {

struct FixtureBackground {
    content_tools::BackgroundPack pack;
    std::unique_ptr<OpenPackage> models, images;

    FixtureBackground()
    {
        std::string error;
        EXPECT_TRUE(content_tools::BuildBackgroundPack(std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src/bg/bgtest.json",
                                                       &pack, &error))
            << error;
        models = std::make_unique<OpenPackage>(pack.modelPack);
        images = std::make_unique<OpenPackage>(pack.imagePack);
    }
};

// What the description sets.
constexpr uint32_t kFixtureColour = 0xFF40C080u;
constexpr int32_t kFixtureLoop = 40;
constexpr float kFixtureHalfSize = 32.0f;

} // namespace object3d_test
