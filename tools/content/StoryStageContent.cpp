#include "content/StoryStageContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats3d/BackgroundWriter.h"
#include "formats3d/CollisionMeshWriter.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;
using G = StoryRoomGeometry;
using Point = std::array<float, 3>;

constexpr uint32_t kBandRows = 8;
constexpr int32_t kBands = 3;

bool WriteAt(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes, std::string* error)
{
    const fs::path path = fs::path(folder) / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WriteWholeFile(path.string(), bytes, error);
}

bool PackOne(const std::string& name, const std::vector<uint8_t>& data, std::vector<uint8_t>& out, std::string* error)
{
    return BuildPackage({{name, data}}, PackageOptions(), out, error);
}

// The rows of band `band` of the texture, away from its edges so the sampler never blends two.
void BandRows(int32_t band, float* v0, float* v1)
{
    *v0 = (float(band) + 0.25f) / float(kBands);
    *v1 = (float(band) + 0.75f) / float(kBands);
}

// A quad of the collision mesh (mesh space), its corners in the order that makes its
// normal face out.
void Quad(formats3d_tools::CollisionMeshSource& mesh, Point a, Point b, Point c, Point d, uint8_t kind)
{
    const int32_t base = int32_t(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
    mesh.triangles.push_back({base, base + 1, base + 2});
    mesh.triangles.push_back({base, base + 2, base + 3});
    mesh.attributes.push_back(kind);
    mesh.attributes.push_back(kind);
}

// A floor facing up over world x [x0, x1], z [z0, z1] at height y.
void Floor(formats3d_tools::CollisionMeshSource& mesh, float x0, float x1, float z0, float z1, float y)
{
    const float m0 = -z1, m1 = -z0;
    Quad(mesh, {x0, y, m0}, {x0, y, m1}, {x1, y, m1}, {x1, y, m0}, G::kFloorKind);
}

// A wall facing world -z (the camera) at world z over x [x0, x1], y [y0, y1].
void FrontWall(formats3d_tools::CollisionMeshSource& mesh, float z, float x0, float x1, float y0, float y1)
{
    const float m = -z;
    Quad(mesh, {x0, y0, m}, {x1, y0, m}, {x1, y1, m}, {x0, y1, m}, G::kWallKind);
}

// A wall at x over world z [z0, z1], y [y0, y1], facing -x (`towardsMinus`) or +x.
void SideWall(formats3d_tools::CollisionMeshSource& mesh, float x, float z0, float z1, float y0, float y1,
              bool towardsMinus)
{
    const float m0 = -z1, m1 = -z0;
    if (towardsMinus)
        Quad(mesh, {x, y0, m0}, {x, y0, m1}, {x, y1, m1}, {x, y1, m0}, G::kWallKind);
    else
        Quad(mesh, {x, y0, m0}, {x, y1, m0}, {x, y1, m1}, {x, y0, m1}, G::kWallKind);
}

formats3d_tools::BackgroundPanel Panel(Point a, Point b, Point c, Point d, int32_t band)
{
    formats3d_tools::BackgroundPanel panel;
    panel.corners = {a, b, c, d};
    BandRows(band, &panel.v0, &panel.v1);
    return panel;
}

// One pose of its own beside the common actions ("200C": the carrying cell, then back to
// standing): a character's file adds to them. Like every action played standing it says
// so as it starts ("Ground"), or the next ground test would land the character again.
std::string OwnActions()
{
    using nlohmann::json;
    const json carry = {{"Action", "CellBegin"}, {"Image", "_carry"}, {"Frame", 40}, {"ItemPos", {0.3, 0.9, 0.0}}};
    const json back = {{"Action", "ActionChange"}, {"NextAction", "100C"}};
    const json ground = {{"Action", "EnableAttribute"}, {"Attribute", "Ground"}};
    const json list = json::array(
        {{{"ActionName", "200C"}, {"InitActionList", {ground}}, {"ActionList", {carry, back}}}});
    return json{{"AnimList", list}}.dump(1) + "\n";
}

} // namespace

std::vector<uint8_t> WriteStoryRoomCollision()
{
    formats3d_tools::CollisionMeshSource mesh;
    const float h = G::kHalfSize;
    // The floor in four pieces round the step, so that the step's top is the only floor there.
    Floor(mesh, -h, G::kStepX0, -h, h, 0.0f);
    Floor(mesh, G::kStepX1, h, -h, h, 0.0f);
    Floor(mesh, G::kStepX0, G::kStepX1, -h, G::kStepZ0, 0.0f);
    Floor(mesh, G::kStepX0, G::kStepX1, G::kStepZ1, h, 0.0f);
    Floor(mesh, G::kStepX0, G::kStepX1, G::kStepZ0, G::kStepZ1, G::kStepHeight);
    FrontWall(mesh, G::kStepZ0, G::kStepX0, G::kStepX1, 0.0f, G::kStepHeight);
    SideWall(mesh, G::kStepX0, G::kStepZ0, G::kStepZ1, 0.0f, G::kStepHeight, true);
    SideWall(mesh, G::kStepX1, G::kStepZ0, G::kStepZ1, 0.0f, G::kStepHeight, false);
    FrontWall(mesh, G::kWallZ, -h, h, 0.0f, G::kWallHeight);
    return formats3d_tools::WriteCollisionMesh(mesh);
}

bool BuildStoryRoom(const std::string& name, const std::array<uint32_t, 3>& colours, StoryRoomPack* out,
                    std::string* error)
{
    formats3d_tools::BackgroundSource source;
    source.name = name;
    source.halfSize = G::kHalfSize;
    source.loopFrames = 40;
    BandRows(0, &source.floorV0, &source.floorV1);
    const float y = G::kStepHeight, x0 = G::kStepX0, x1 = G::kStepX1, z0 = G::kStepZ0, z1 = G::kStepZ1;
    source.panels = {Panel({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, 1),
                     Panel({x0, 0, z0}, {x1, 0, z0}, {x1, y, z0}, {x0, y, z0}, 1),
                     Panel({x0, 0, z0}, {x0, 0, z1}, {x0, y, z1}, {x0, y, z0}, 1),
                     Panel({x1, 0, z0}, {x1, 0, z1}, {x1, y, z1}, {x1, y, z0}, 1),
                     Panel({-G::kHalfSize, 0, G::kWallZ}, {G::kHalfSize, 0, G::kWallZ},
                           {G::kHalfSize, G::kWallHeight, G::kWallZ}, {-G::kHalfSize, G::kWallHeight, G::kWallZ}, 2)};
    const formats3d_tools::BackgroundFiles files = formats3d_tools::WriteBackground(source);
    std::vector<uint8_t> models, motions, events;
    if (!PackOne(files.modelFile, files.model, models, error) || !PackOne(files.motionFile, files.motion, motions, error) ||
        !PackOne(files.eventFile, files.event, events, error))
        return false;
    if (!BuildPackage({{"mdl.pac", models}, {"mot.pac", motions}, {"scr.pac", events}}, PackageOptions(),
                      out->modelPack, error))
        return false;
    std::vector<uint32_t> pixels(8 * kBandRows * kBands);
    for (uint32_t row = 0; row < kBandRows * kBands; ++row)
        std::fill(pixels.begin() + row * 8, pixels.begin() + row * 8 + 8, 0xFF000000u | colours[row / kBandRows]);
    if (!PackOne(files.textureFile,
                 formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(8, kBandRows * kBands, pixels, false)),
                 out->imagePack, error))
        return false;
    out->collision = WriteStoryRoomCollision();
    return true;
}

const std::vector<std::string>& StoryCharacterCodes()
{
    static const std::vector<std::string> codes = {"amber", "basil", "cobalt"};
    return codes;
}

bool WriteStoryStageSources(const std::string& folder, const std::string&, std::string* error)
{
    StoryRoomPack room;
    if (!BuildStoryRoom("adv_room", {0xC8B48Cu, 0x8C6440u, 0x7896C8u}, &room, error) ||
        !WriteAt(folder, "gen/adv/bgmodel/adv_room.pac", room.modelPack, error) ||
        !WriteAt(folder, "gen/adv/bgmodel/adv_room_img.pac", room.imagePack, error) ||
        !WriteAt(folder, "gen/adv/bgmodel/adv_room_col.bin", room.collision, error))
        return false;
    // The cells the common story actions name, each with its own band.
    const std::vector<CellSource> cells = {{"_stand", 24, 40, 4, {}}, {"_walk0", 24, 40, 0, {}},
                                           {"_walk1", 24, 40, 2, {}}, {"_hop", 28, 32, 1, {}},
                                           {"_carry", 24, 40, 3, {}}};
    for (const std::string& code : StoryCharacterCodes()) {
        std::vector<uint8_t> images;
        const std::string actions = OwnActions();
        if (!BuildCellArchive(code, cells, "", images, error) ||
            !WriteAt(folder, "gen/adv/character/char_" + code + "_img_adv.pac", images, error) ||
            !WriteAt(folder, "gen/adv/character/char_" + code + "_anim_adv.json",
                     std::vector<uint8_t>(actions.begin(), actions.end()), error))
            return false;
    }
    return true;
}

} // namespace content_tools
