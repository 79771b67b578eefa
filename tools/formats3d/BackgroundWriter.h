#pragma once
// A 3D background from a small description: a square floor model (MUA) with one node group
// whose material event is the background's EVT0 file, a looping MMOT motion that event
// chooses for the group, the event writing the draw parameters (colour, flag bits, level),
// and the floor's stage collision mesh. The test content set and the tests build their
// background packs from descriptions in content/ with it.
//
// Description (JSON): {"name": "bgtest", "halfSize": 32, "height": 0, "loopFrames": 40,
// "colour": [r, g, b], "flags": [4 booleans], "level": 127, "attribute": 0, "texture": "",
// "upright": false}; every member
// but "name" is optional. Files: "<name>.mua" (texture "<name>.dds", event "<name>.evt"),
// "<name>_000.mot", "<name>.evt".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace formats3d_tools {

// A further flat panel of the background model (a wall, a bright sign): its four corners in
// order around it, and the rows v0..v1 of the texture it shows.
struct BackgroundPanel {
    std::array<std::array<float, 3>, 4> corners{};
    float v0 = 0.0f, v1 = 1.0f;
};

struct BackgroundSource {
    std::string name = "bg";
    float halfSize = 32.0f;   // the floor spans [-halfSize, halfSize] in x and z
    float height = 0.0f;
    int32_t loopFrames = 40;
    std::array<uint8_t, 3> colour{255, 255, 255};
    std::array<bool, 4> flags{false, false, false, false};
    int32_t level = 127;
    uint8_t attribute = 0;    // the collision surface
    // The texture its material and event name; empty: "<name>.dds". A render texture's name
    // ("capture", "mirror_studio") makes a prop that shows that picture.
    std::string texture;
    // Stands up in the x-y plane (facing -z, y from `height` to `height` + 2 halfSize)
    // instead of lying flat: a screen or a wall rather than a floor.
    bool upright = false;
    // The texture rows the floor shows (the whole texture by default), and further panels
    // in the floor's mesh; the collision mesh stays the floor alone.
    float floorV0 = 0.0f, floorV1 = 1.0f;
    std::vector<BackgroundPanel> panels;
};

struct BackgroundFiles {
    std::string modelFile, motionFile, eventFile, textureFile;
    std::vector<uint8_t> model, motion, event, collision;
};

BackgroundFiles WriteBackground(const BackgroundSource& source);

// A still motion of `frames` frames (one track, the identity pose at its first and last
// frame) named `name` + "_000": the background's loop, and further motions a model is asked
// to play by name.
std::vector<uint8_t> WriteStillMotion(const std::string& name, int32_t frames);

// False, with the reason, when the text is no such description.
bool ReadBackgroundSource(const std::string& json, BackgroundSource* out, std::string* error);

} // namespace formats3d_tools
