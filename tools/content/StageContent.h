#pragma once
// The stages' files in the test content set, from content/test/src/stage/stages.json: per
// stage a background model package and its images (a floor model with a looping motion;
// stages may share a model), a collision mesh (floor, walls, a step with its step walls, a
// speed strip and, on the basketball court, its lines), and the object packs the stage
// manager reads (2D and 3D made-up props, the 3D props' images, the stage objects' own
// collision meshes). The layouts and back-object definitions are hand-written JSON in the
// same folder.
#include <cstdint>
#include <string>
#include <vector>

namespace content_tools {

// The collision mesh of a made-up stage: a floor of `halfSize` (attribute 0), four walls
// (attribute 1), a step 0.5 high at x 8..12 with step walls (attribute 3), a speed strip
// (attribute 5) and, with `courtLines`, two court lines (attribute 6).
std::vector<uint8_t> WriteStageCollision(float halfSize, bool courtLines);

// Reads `sourceFolder`/stage/stages.json and writes under `folder`/gen/stage/: "bg_<stage>.pac",
// "bg_<stage>_img.pac", "bg_<stage>_col.fod", the 2D packs "object2D/<pack>.pac", the 3D
// packs "object3D/<pack>.pac", "object3D/AllImg.pac" and "stage_object.pac". False with the
// reason.
bool WriteStageSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
