#pragma once
// The stages' files in the test content set, from content/test/src/stage/stages.json: per
// stage a background model package and its images (a floor model with a looping motion;
// stages may share a model), a collision mesh (floor, walls, a step with its step walls, a
// speed strip and, on the basketball court, its lines), and the object packs the stage
// manager reads (2D props with their images, palette and action lists, 3D props whose
// model "obj_<name>" loops its motion "obj_<name>_000", the 3D props' images, the stage
// objects' own collision meshes). A 2D prop's action lists are the source
// "stage/obj_<name>_anim.json" when there is one, else DefaultSpritePropAnim. The layouts and back-object definitions are hand-written JSON in the
// same folder.
#include <cstdint>
#include <string>
#include <vector>

namespace content_tools {

// The collision mesh of a made-up stage: a floor of `halfSize` (attribute 0), four walls
// (attribute 1) on its edge, with `raceObstacles` the race's step 0.5 high at x 8..12 with step walls
// (attribute 3), the floor-kind strips (5..9) and a block, and with `courtLines` the court
// lines (10..13). The ball courts and the eating race's table leave the race's obstacles
// out: a step or a strip there would stop or speed their players.
std::vector<uint8_t> WriteStageCollision(float halfSize, bool courtLines, bool raceObstacles = true);

// The same with the walls round a court of its own (the floor reaches a unit past them):
// the basketball court is longer than it is deep and does not sit on the origin, and its
// walls stand high enough to send back a ball that bounced off a backboard.
// A court line (attribute 10..13): a strip 0.2 wide across the court at x = `at` (axis 'x')
// or along it at z = `at` (axis 'z').
struct CourtLine {
    uint8_t attribute;
    char axis;
    float at;
};
struct StageBounds {
    float minX, maxX, minZ, maxZ;
    float wallHeight;
    // With the court lines on: these lines, or when there are none the centre lines and
    // the two side lines halfway between the centre and the ends.
    std::vector<CourtLine> lines;
};
std::vector<uint8_t> WriteStageCollision(const StageBounds& bounds, bool courtLines, bool raceObstacles);

// Reads `sourceFolder`/stage/stages.json and writes under `folder`/gen/stage/: "bg_<stage>.pac",
// "bg_<stage>_img.pac", "bg_<stage>_col.fod", the 2D packs "object2D/<pack>.pac", the 3D
// packs "object3D/<pack>.pac", "object3D/AllImg.pac" and "stage_object.pac". False with the
// reason.
bool WriteStageSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

// The 2D props' images: two indexed images "<name>_a.hip" and "<name>_b.hip" of
// kSpritePropWidth x kSpritePropHeight over one palette "<name>.pal" (entry 0 transparent,
// 1 the prop's colour, 2 white); image a carries a white band on its top rows, image b on
// its bottom rows.
constexpr int32_t kSpritePropWidth = 16;
constexpr int32_t kSpritePropHeight = 24;
constexpr int32_t kSpritePropBand = 4;
// The prop's colour (opaque ARGB), one of eight by the name.
uint32_t SpritePropColour(const std::string& name);
// The palette index of image `frame` (0 a, 1 b) at (x, y).
uint8_t SpritePropTexel(int32_t frame, int32_t x, int32_t y);
// The action lists of a prop without its own "obj_<name>_anim.json" source: "normal" shows
// a and b for 16 frames each, looping; "hit" shows b for 21 frames, then "normal".
std::string DefaultSpritePropAnim(const std::string& name);
// The prop's package: "obj_<name>_img.pac", "obj_<name>_pal.pac" and "obj_<name>_anim.json"
// holding `anim`; its colour `colour` (opaque ARGB), or SpritePropColour's when 0.
bool WriteSpriteProp(const std::string& name, const std::string& anim, std::vector<uint8_t>& out, std::string* error,
                     uint32_t colour = 0);

} // namespace content_tools
