#include "content/Lobby3DContent.h"

#include <array>
#include <cmath>
#include <filesystem>

#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats3d/Evt0Writer.h"
#include "formats3d/MarkerModels.h"
#include "formats3d/MmotWriter.h"
#include "formats3d/MuaWriter.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;
using formats3d_tools::KeyAt;
using Box = std::array<float, 3>;
using Rect = std::array<float, 4>;

constexpr int32_t kExpressionGroup = 0x10000000;
constexpr int32_t kDiffuseStage = 1;

bool WriteLobbyFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes,
                    std::string* error)
{
    const fs::path path = fs::path(folder) / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WriteWholeFile(path.string(), bytes, error);
}

bool Pack(const std::vector<PackageEntry>& entries, std::vector<uint8_t>* out, std::string* error)
{
    return BuildPackage(entries, PackageOptions(), *out, error);
}

// An object pack of the three inner packs.
bool ObjectPack(const std::vector<PackageEntry>& models, const std::vector<PackageEntry>& scripts,
                const std::vector<PackageEntry>& motions, Lobby3DPack* out, std::string* error)
{
    std::vector<PackageEntry> inner(3);
    inner[0].name = "mdl.pac";
    inner[1].name = "scr.pac";
    inner[2].name = "mot.pac";
    return Pack(models, &inner[0].data, error) && Pack(scripts, &inner[1].data, error) &&
           Pack(motions, &inner[2].data, error) && Pack(inner, &out->pack, error);
}

std::vector<uint8_t> Dds(uint32_t size, const std::vector<uint32_t>& pixels)
{
    return formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(size, size, pixels, false));
}

// One node group whose only node is "root", and one material showing `texture`.
formats3d_tools::MuaModel OneGroupModel(const std::string& texture, int32_t groupWord)
{
    formats3d_tools::MuaModel model;
    formats3d_tools::MuaSkeleton group;
    group.word18 = groupWord;
    group.word19 = -1;   // no material event: the part is free for the avatar's face
    formats3d_tools::MuaNode root;
    root.name = "root";
    group.nodes.push_back(root);
    model.skeletons.push_back(group);
    formats3d_tools::MuaMaterial material;
    formats3d_tools::MuaStage diffuse;
    diffuse.kind = kDiffuseStage;
    diffuse.texture = texture;
    material.stages.push_back(diffuse);
    model.materials.push_back(material);
    return model;
}

formats3d_tools::MuaMesh BoxesMesh(const std::string& name, float radius,
                                   const std::vector<std::array<Box, 2>>& boxes, const std::vector<Rect>& uvs)
{
    formats3d_tools::MuaMesh mesh;
    mesh.name = name;
    mesh.values13[3] = radius;   // the bounding sphere about the origin
    formats3d_tools::MuaSubMesh sub;
    for (size_t i = 0; i < boxes.size(); ++i)
        formats3d_tools::AppendBox(mesh, sub, boxes[i][0], boxes[i][1], uvs[i]);
    mesh.subMeshes.push_back(sub);
    return mesh;
}

// A floor: a slab just below y = 0 (the grid lies on it), its top showing a checked image.
std::vector<uint8_t> FloorModel(const std::string& name, float half)
{
    formats3d_tools::MuaModel model = OneGroupModel(name + ".dds", 0);
    model.meshes.push_back(BoxesMesh(name, half * 1.5f, {{Box{-half, -6, -half}, Box{half, -2, half}}}, {{0, 0, 1, 1}}));
    return formats3d_tools::WriteMua(model);
}

std::vector<uint32_t> Checks(uint32_t size, uint32_t cells, uint32_t a, uint32_t b)
{
    std::vector<uint32_t> pixels(size * size);
    const uint32_t cell = size / cells;
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x)
            pixels[y * size + x] = ((x / cell + y / cell) % 2 == 0) ? a : b;
    return pixels;
}

// A quaternion about one axis.
std::array<float, 4> Turn(int axis, float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    std::array<float, 4> q{0, 0, 0, std::cos(half)};
    q[size_t(axis)] = std::sin(half);
    return q;
}

// A motion of one track on node 0: `frames` frames, a bob of `lift` units up and back, and a
// turn about `axis` from `from` to `to` degrees over the first half and back.
std::vector<uint8_t> FigureMotion(uint32_t frames, float lift, int axis, float from, float to)
{
    formats3d_tools::MmotMotion motion;
    motion.firstName = "figure";
    formats3d_tools::MmotTrack track;
    track.frameCount = frames;
    const uint32_t mid = frames / 2, last = frames - 1;
    track.channels[0] = {KeyAt(0, 0, 0, 0, 0), KeyAt(mid, 0, lift, 0, 0), KeyAt(last, 0, 0, 0, 0)};
    const std::array<float, 4> a = Turn(axis, from), b = Turn(axis, to);
    track.channels[2] = {KeyAt(0, a[0], a[1], a[2], a[3]), KeyAt(mid, b[0], b[1], b[2], b[3]),
                         KeyAt(last, a[0], a[1], a[2], a[3])};
    track.channels[3] = {KeyAt(0, 1, 1, 1, 0)};
    motion.tracks.push_back(track);
    return formats3d_tools::WriteMmot(motion);
}

struct AvatarLook {
    uint32_t body, head;
};

const AvatarLook kLooks[4] = {{0xFF3060C0u, 0xFFF0C8A0u}, {0xFF30A050u, 0xFFD8B080u},
                              {0xFFC03070u, 0xFFF0D0B8u}, {0xFFE0A020u, 0xFFC89870u}};

// The avatar's image: the body colour on the left half, the head's on the top right and the
// nose's (darker) on the bottom right; `mark` tints the head a little for textures 1 to 3.
std::vector<uint32_t> AvatarImage(const AvatarLook& look, uint32_t mark)
{
    std::vector<uint32_t> pixels(16 * 16);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            pixels[y * 16 + x] = x < 8 ? look.body : y < 8 ? (look.head ^ (mark * 0x00101010u)) : 0xFF402020u;
    return pixels;
}

} // namespace

const std::vector<std::string>& Lobby3DAvatarNames()
{
    static const std::vector<std::string> names = {"0000_ash", "0001_bay", "0002_cyd", "0003_dew"};
    return names;
}

bool BuildLobby3DStage(Lobby3DPack* out, std::string* error)
{
    std::vector<PackageEntry> floors, images;
    floors.push_back({"entrance.mua", FloorModel("entrance", 600.0f)});
    floors.push_back({"lobby.mua", FloorModel("lobby", 2400.0f)});
    images.push_back({"entrance.dds", Dds(64, Checks(64, 8, 0xFFB0B0B8u, 0xFF808088u))});
    images.push_back({"lobby.dds", Dds(64, Checks(64, 16, 0xFFB08850u, 0xFF906838u))});
    return ObjectPack(floors, {}, {}, out, error) && Pack(images, &out->images, error);
}

bool BuildLobby3DMotions(Lobby3DPack* out, std::string* error)
{
    // The female idle and walk have their own motions and the male idle and nod; every
    // other state plays the common one. Each variant of a state has a length of its own, so
    // the one playing can be told by its length. Sleep holds 11 frames (only its frame 10
    // shows), the test motion 10 (it loops over all of them).
    struct Source {
        const char* name;
        uint32_t frames;
        float lift;
        int axis;
        float from, to;
    };
    static const Source kMotions[] = {{"motion_male_idle", 40, 3, 1, 0, 0},
                                      {"motion_female_idle", 44, 2, 2, -4, 4},
                                      {"motion_female_walk", 30, 10, 2, -6, 6},
                                      {"motion_common_walk", 32, 8, 0, 0, 8},
                                      {"motion_common_run", 20, 16, 0, 15, 20},
                                      {"motion_common_sleep_pre", 30, 0, 0, 0, 45},
                                      {"motion_common_sleep", 11, 0, 0, 90, 90},
                                      {"motion_male_kubidake_pre", 20, 0, 2, 0, 20},
                                      {"motion_common_kubidake_pre", 22, 0, 2, 0, -20},
                                      {"motion_common_kubidake", 24, 0, 0, 0, 15},
                                      {"motion_common_test", 10, 20, 1, 0, 180}};
    std::vector<PackageEntry> motions;
    // Entry names hold 31 characters: the longer motions go without their extension (the
    // motions are filed by the name before the first dot either way).
    for (const Source& m : kMotions) {
        std::string file = std::string(m.name) + "_000";
        if (file.size() + 4 <= 31)
            file += ".mot";
        motions.push_back({file, FigureMotion(m.frames, m.lift, m.axis, m.from, m.to)});
    }
    return ObjectPack({}, {}, motions, out, error) && Pack({}, &out->images, error);
}

bool BuildLobby3DAvatar(int32_t k, Lobby3DPack* out, std::string* error)
{
    const std::string& name = Lobby3DAvatarNames().at(size_t(k));
    formats3d_tools::MuaModel model = OneGroupModel(name + "_tx_00.dds", kExpressionGroup);
    model.extras = {"face"};
    // Body, head and, on the side the figure faces at rotation 0 (-z), a nose.
    model.meshes.push_back(BoxesMesh(name, 200.0f,
                                     {{Box{-30, 0, -20}, Box{30, 120, 20}},
                                      {Box{-25, 120, -25}, Box{25, 170, 25}},
                                      {Box{-6, 138, -37}, Box{6, 150, -25}}},
                                     {{0.05f, 0.05f, 0.45f, 0.95f}, {0.55f, 0.05f, 0.95f, 0.45f},
                                      {0.55f, 0.55f, 0.95f, 0.95f}}));
    // The face script: it only has to be there to be found.
    formats3d_tools::Evt0File face;
    std::vector<PackageEntry> images;
    for (uint32_t i = 0; i < 4; ++i)
        images.push_back({name + "_tx_0" + std::to_string(i) + ".dds", Dds(16, AvatarImage(kLooks[k], i))});
    std::vector<PackageEntry> models, scripts, motions;
    models.push_back({name + ".mua", formats3d_tools::WriteMua(model)});
    scripts.push_back({"face", formats3d_tools::WriteEvt0(face)});
    motions.push_back({name + "_000.mot", FigureMotion(40, 0, 1, 0, 0)});
    return ObjectPack(models, scripts, motions, out, error) && Pack(images, &out->images, error);
}

bool WriteLobby3DSources(const std::string& folder, const std::string&, std::string* error)
{
    Lobby3DPack stage, motions;
    if (!BuildLobby3DStage(&stage, error) || !WriteLobbyFile(folder, "gen/lobby3d/stage/stage.pac", stage.pack, error) ||
        !WriteLobbyFile(folder, "gen/lobby3d/stage/stage_img.pac", stage.images, error) ||
        !BuildLobby3DMotions(&motions, error) ||
        !WriteLobbyFile(folder, "gen/lobby3d/avatar/motion.pac", motions.pack, error) ||
        !WriteLobbyFile(folder, "gen/lobby3d/avatar/motion_img.pac", motions.images, error))
        return false;
    for (int32_t k = 0; k < int32_t(Lobby3DAvatarNames().size()); ++k) {
        Lobby3DPack avatar;
        const std::string& name = Lobby3DAvatarNames()[size_t(k)];
        if (!BuildLobby3DAvatar(k, &avatar, error) ||
            !WriteLobbyFile(folder, "gen/lobby3d/avatar/" + name + ".pac", avatar.pack, error) ||
            !WriteLobbyFile(folder, "gen/lobby3d/avatar/" + name + "_img.pac", avatar.images, error))
            return false;
    }
    return true;
}

} // namespace content_tools
