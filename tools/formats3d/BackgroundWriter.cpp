/*
 * Builds the files of a small 3D background in memory from one description. The parts refer to
 * each other by name and index: the model lists the event file and its node group picks it, and
 * the event names the motion and the material's texture, so a name changed in one place must
 * change in the others. The JSON reader fills such a description beforehand.
 */
#include "formats3d/BackgroundWriter.h"

#include "formats3d/CollisionMeshWriter.h"
#include "formats3d/Evt0Writer.h"
#include "formats3d/MmotWriter.h"
#include "formats3d/MuaWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace formats3d_tools {

namespace {

// The EVT0 commands the background's event uses.
enum : int32_t {
    kEnd = -1, kEndSetup = 1, kFrame = 3, kEndFrame = 4, kSetValue = 6, kBeginSetup = 26, kFinishSetup = 27,
    kColour = 28, kLevel = 36, kFlags = 33
};
// The node group's kind word: the model's expression group (its top four bits 1).
constexpr int32_t kExpressionGroup = 0x10000000;
// Material flag bit 10: drawn from both sides.
constexpr int32_t kBothSides = 0x400;

MuaVertex Corner(float x, float y, float z, float u, float v)
{
    MuaVertex p;
    p.position[0] = x;
    p.position[1] = y;
    p.position[2] = z;
    p.normal[1] = 1.0f;
    p.uv0[0] = u;
    p.uv0[1] = v;
    p.blendWeight[0] = 1.0f;   // bone 0 carries the whole floor
    return p;
}

} // namespace

BackgroundFiles WriteBackground(const BackgroundSource& s)
{
    BackgroundFiles files;
    files.modelFile = s.name + ".mua";
    files.motionFile = s.name + "_000.mot";
    files.eventFile = s.name + ".evt";
    files.textureFile = s.name + ".dds";
    // The material and the event must name the same texture, so both take it from here.
    // files.textureFile stays "<name>.dds" even when the description names another.
    const std::string texture = s.texture.empty() ? files.textureFile : s.texture;
    const float h = s.halfSize, y = s.height;

    MuaModel model;
    MuaSkeleton group;
    group.word19 = 0;   // its event: extra entry 0
    group.word18 = kExpressionGroup;
    MuaNode root;
    root.name = "root";
    group.nodes.push_back(root);
    model.skeletons.push_back(group);
    MuaMesh floor;
    floor.name = "floor";
    floor.word = 0;
    floor.values13[3] = h * 1.5f;   // bounding sphere about the origin
    const float v0 = s.floorV0, v1 = s.floorV1;
    if (s.upright)   // the top edge at v = 0, so a picture stands the right way up
        floor.vertices = {Corner(-h, y + 2 * h, 0, 0, v0), Corner(h, y + 2 * h, 0, 1, v0), Corner(-h, y, 0, 0, v1),
                          Corner(h, y, 0, 1, v1)};
    else
        floor.vertices = {Corner(-h, y, -h, 0, v0), Corner(h, y, -h, 1, v0), Corner(-h, y, h, 0, v1),
                          Corner(h, y, h, 1, v1)};
    MuaSubMesh quad;
    // The floor's corners are listed row by row, so the two triangles share the diagonal 1-2. For
    // the flat floor (v2 - v0) x (v1 - v0) points to +y.
    quad.indices = {0, 2, 1, 1, 2, 3};
    for (const BackgroundPanel& panel : s.panels) {
        const uint16_t base = static_cast<uint16_t>(floor.vertices.size());
        const auto& c = panel.corners;
        floor.vertices.push_back(Corner(c[0][0], c[0][1], c[0][2], 0, panel.v0));
        floor.vertices.push_back(Corner(c[1][0], c[1][1], c[1][2], 1, panel.v0));
        floor.vertices.push_back(Corner(c[2][0], c[2][1], c[2][2], 1, panel.v1));
        floor.vertices.push_back(Corner(c[3][0], c[3][1], c[3][2], 0, panel.v1));
        // Panel corners run around the quad, unlike the floor's row order, so the triangles share
        // the diagonal 0-2. The first panel has base 4 and adds 4, 5, 6, 4, 6, 7.
        for (uint16_t k : {0, 1, 2, 0, 2, 3})
            quad.indices.push_back(static_cast<uint16_t>(base + k));
        for (const auto& corner : c)
            for (int i = 0; i < 3; ++i)
                floor.values13[3] = std::max(floor.values13[3], std::abs(corner[i]) * 1.5f);
    }
    // push_back copies, so the quad and the floor must be complete, panels included, before they
    // are added.
    floor.subMeshes.push_back(quad);
    model.meshes.push_back(floor);
    MuaMaterial material;
    material.word = kBothSides;
    MuaStage diffuse;
    diffuse.kind = 1;
    diffuse.texture = texture;
    material.stages.push_back(diffuse);
    model.materials.push_back(material);
    // group.word19 is an index into this list, so the event file must stay entry 0.
    model.extras = {files.eventFile};
    files.model = WriteMua(model);

    files.motion = WriteStillMotion(s.name, s.loopFrames);

    // A record must be longer than its name to leave room for a terminator, or WriteEvt0 returns
    // an empty image. The loop below grows it in steps of 16: a 32-character name takes 48 bytes.
    Evt0File event;
    event.names[0] = {texture};
    event.names[1] = {files.motionFile};
    // Long background names (the stages' model names) need name records past 32 bytes.
    while (event.recordSize <= files.motionFile.size() || event.recordSize <= texture.size())
        event.recordSize += 16;
    event.commands = {
        Cmd(kBeginSetup),
        Cmd(kColour, s.colour[0], s.colour[1], s.colour[2]),
        Cmd(kFlags, s.flags[0], s.flags[1], s.flags[2], s.flags[3]),
        Cmd(kLevel, s.level),
        Cmd(kFinishSetup),
        Cmd(kEndSetup),
        Cmd(kFrame, 0),
        Cmd(kSetValue, 0),   // the group plays motion 0 from here on
        Cmd(kEndFrame),
        Cmd(kEnd),
    };
    files.event = WriteEvt0(event);

    // The same square for the collision mesh (mesh space: z reversed), wound to face up.
    CollisionMeshSource mesh;
    mesh.vertices = {{-h, y, -h}, {-h, y, h}, {h, y, h}, {h, y, -h}};
    mesh.triangles = {{0, 1, 2}, {0, 2, 3}};
    mesh.attributes = {s.attribute, s.attribute};
    files.collision = WriteCollisionMesh(mesh);
    return files;
}

// Channels 0, 2 and 3 hold a zero vector, (0, 0, 0, 1) and (1, 1, 1), the same at both ends. For
// 40 frames the keys sit at 0 and 39 and frameCount is 40; for 0 or 1 both keys would fall on
// frame 0, so each channel is cut to one.
std::vector<uint8_t> WriteStillMotion(const std::string& name, int32_t frames)
{
    MmotMotion motion;
    motion.firstName = name + "_000";
    MmotTrack track;
    const uint32_t last = frames > 1 ? uint32_t(frames - 1) : 0u;
    track.frameCount = uint32_t(frames > 0 ? frames : 0);
    track.channels[0] = {KeyAt(0, 0, 0, 0, 0), KeyAt(last, 0, 0, 0, 0)};
    track.channels[2] = {KeyAt(0, 0, 0, 0, 1), KeyAt(last, 0, 0, 0, 1)};
    track.channels[3] = {KeyAt(0, 1, 1, 1, 0), KeyAt(last, 1, 1, 1, 0)};
    if (last == 0)
        for (auto& c : track.channels)
            if (c.size() > 1)
                c.resize(1);
    motion.tracks.push_back(track);
    return WriteMmot(motion);
}

// Parses into a local copy and assigns it last, so a failure leaves *out untouched. Parse errors,
// wrong types, short arrays and the range checks all reach one handler as exceptions; error may be
// null. The floor's texture rows and the panels are not read and keep their defaults.
bool ReadBackgroundSource(const std::string& json, BackgroundSource* out, std::string* error)
{
    try {
        const nlohmann::json j = nlohmann::json::parse(json);
        BackgroundSource s;
        s.name = j.at("name").get<std::string>();
        // At 20 characters the motion file name has 28, which still fits a 32-byte event record.
        if (s.name.empty() || s.name.size() > 20)
            throw std::runtime_error("\"name\" must have 1 to 20 characters");
        s.halfSize = j.value("halfSize", s.halfSize);
        s.height = j.value("height", s.height);
        s.loopFrames = j.value("loopFrames", s.loopFrames);
        if (j.contains("colour"))
            for (size_t i = 0; i < 3; ++i)
                s.colour[i] = j.at("colour").at(i).get<uint8_t>();
        if (j.contains("flags"))
            for (size_t i = 0; i < 4; ++i)
                s.flags[i] = j.at("flags").at(i).get<bool>();
        s.level = j.value("level", s.level);
        s.attribute = j.value("attribute", s.attribute);
        s.texture = j.value("texture", s.texture);
        s.upright = j.value("upright", s.upright);
        if (!(s.halfSize > 0.0f) || s.loopFrames < 0)
            throw std::runtime_error("\"halfSize\" must be positive and \"loopFrames\" not negative");
        *out = s;
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

} // namespace formats3d_tools
