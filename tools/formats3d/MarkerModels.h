#pragma once
// The match's marker models: a long tube (shadow and ring volumes, collision cylinders), a
// short white tube (textured rings), flat-topped boxes (floor panels) and a box whose
// texture scrolls along x. Each is one node, one mesh and one material whose first stage
// texture is "white.dds" (the draws replace it). Files: "<name>.mua".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats3d/MuaWriter.h"

namespace formats3d_tools {

enum class MarkerShape { kTube, kBox };

struct MarkerModelSource {
    std::string name;
    MarkerShape shape = MarkerShape::kBox;
    float height = 1.0f;        // y from `bottom` up
    int32_t scrollFrames = 0;   // > 0: the texture's u runs 0..1 over that many frames
    float bottom = 0.0f;
};

std::vector<uint8_t> WriteMarkerModel(const MarkerModelSource& source);

// Appends an axis-aligned box from corner `lo` to corner `hi` to the mesh: six faces, each
// showing the texture rectangle `uv` (u0, v0, u1, v1), every vertex weighted to node 0.
void AppendBox(MuaMesh& mesh, MuaSubMesh& sub, const std::array<float, 3>& lo, const std::array<float, 3>& hi,
               const std::array<float, 4>& uv = {0, 0, 1, 1});
// The six the match binds from "MainGameRes": "tube", "white_tube", "white_box00",
// "white_box01", "white_box02", "white_box02_xscr".
std::vector<MarkerModelSource> MatchMarkerModels();

} // namespace formats3d_tools
