#pragma once
// The drawing showcase of the made-up test scenes: the sprite layouts that follow the
// scene's first layout in its "coldata.pac" and the solid images they draw, which its
// "fhd_ads.pac" holds. The scene script's showcase entries (content/test/src/scene) use
// them by layout index and image name; the screenshot tests build the same set in memory.
#include <cstdint>
#include <string>
#include <vector>

#include "formats2d/JonWriter.h"

namespace content_tools {

struct ShowcaseImage {
    std::string name;   // as the layouts and scripts name it, ".hip"
    int32_t size;       // square
    uint32_t argb;      // every texel
};

// "fl_red.hip", "fl_blue.hip", "fl_green.hip".
std::vector<ShowcaseImage> ShowcaseImages();
// Layout 1: a red part (0, 0, 64, 64) and a blue part (64, 0, 64, 64) whose own alpha
// factor is 0.5 (blend kind 1). Layout 2: one green part (0, 0, 80, 80).
std::vector<formats2d_tools::JonLayout> ShowcaseLayouts();

} // namespace content_tools
