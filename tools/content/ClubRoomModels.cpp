#include "content/ClubRoomModels.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "content/ClubRoomContent.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats3d/MuaWriter.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;
using Point = std::array<float, 2>;

// The room's camera: orthographic, 7.88 units high on 1080 pixels, looking from (0, 100, -320)
// at (0, 2, 0), so a unit of height in the plane z = 0 shows 0.956 of a unit of width.
constexpr float kPixelsPerUnit = 1920.0f / (7.88f * 16.0f / 9.0f);
constexpr float kTilt = 0.9561666f;   // 320 / |(0, -98, 320)|
constexpr float kCentreY = 2.0f;
// Where the body puts its parts (the tile of row r, column c at 0.708 (c - r),
// 4.998 - 0.354 (r + c)), and the tile's half size: the tiles meet edge to edge.
constexpr float kWallOriginY = 2.52f;
constexpr float kGridOriginY = 2.53f;
constexpr float kTileOriginY = 4.998f;
constexpr float kTileHalfWidth = 0.708f;
constexpr float kTileHalfHeight = 0.354f;
// The 2D grid the furniture stands on: cell (a, b)'s anchor is (b - a) * 48 right of x 960 and
// trunc(24 (a + b) 0.956) below y 270; the floor is cells 1-16 each way.
constexpr float kOriginX = 960.0f;
constexpr float kOriginY = 270.0f;
constexpr float kWallHeight = 250.0f;
constexpr float kSideDepth = 24.0f;
// The catalogue's categories of floor kinds, wall kinds and backgrounds.
constexpr int32_t kFloorKinds = 3;
constexpr int32_t kWallKinds = 4;
constexpr int32_t kBackgrounds = 5;
constexpr int32_t kNoBackground = 11;

Point Anchor(int a, int b)
{
    return {kOriginX + float((b - a) * 48), kOriginY + std::trunc(float(24 * (a + b)) * 0.956f)};
}

// A screen pixel as a point of a model whose object stands at (0, originY).
Point Local(const Point& pixel, float originY)
{
    return {(pixel[0] - 960.0f) / kPixelsPerUnit, kCentreY + (540.0f - pixel[1]) / (kPixelsPerUnit * kTilt) - originY};
}

formats3d_tools::MuaVertex Vertex(const Point& p, float z, float u, float v)
{
    formats3d_tools::MuaVertex out;
    out.position[0] = p[0], out.position[1] = p[1], out.position[2] = z;
    out.normal[2] = -1.0f;   // towards the camera
    out.uv0[0] = u, out.uv0[1] = v;
    out.blendWeight[0] = 1.0f;
    return out;
}

// A flat four-cornered face (top left, top right, bottom left, bottom right with their
// texture corners), wound to face the camera.
void AddFace(formats3d_tools::MuaMesh& mesh, formats3d_tools::MuaSubMesh& sub, const std::array<Point, 4>& corners,
             const std::array<Point, 4>& uv, float z)
{
    const uint16_t base = uint16_t(mesh.vertices.size());
    for (size_t i = 0; i < 4; ++i)
        mesh.vertices.push_back(Vertex(corners[i], z, uv[i][0], uv[i][1]));
    for (const uint16_t i : {0, 1, 2, 1, 3, 2})
        sub.indices.push_back(uint16_t(base + i));
}

// A diamond's corners go in as top, right, left and bottom.
constexpr std::array<Point, 4> kWholeTexture = {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};

struct Face {
    std::array<Point, 4> corners;   // pixels
    std::array<Point, 4> uv = kWholeTexture;
};

// One model: one node group ("root"), one mesh of the faces (pixels, seen from an object at
// (0, originY)), one material showing `texture`.
std::vector<uint8_t> FlatModel(const std::string& name, const std::string& texture, const std::vector<Face>& faces,
                               float originY, float z)
{
    formats3d_tools::MuaModel model;
    formats3d_tools::MuaSkeleton group;
    group.word19 = -1;
    formats3d_tools::MuaNode root;
    root.name = "root";
    group.nodes.push_back(root);
    model.skeletons.push_back(group);
    formats3d_tools::MuaMesh mesh;
    mesh.name = name;
    mesh.values13[3] = 16.0f;   // the bounding sphere about the origin: the whole screen
    formats3d_tools::MuaSubMesh sub;
    for (const Face& f : faces) {
        std::array<Point, 4> local;
        for (size_t i = 0; i < 4; ++i)
            local[i] = Local(f.corners[i], originY);
        AddFace(mesh, sub, local, f.uv, z);
    }
    mesh.subMeshes.push_back(sub);
    model.meshes.push_back(mesh);
    formats3d_tools::MuaMaterial material;
    formats3d_tools::MuaStage diffuse;
    diffuse.kind = 1;
    diffuse.texture = texture;
    material.stages.push_back(diffuse);
    model.materials.push_back(material);
    return formats3d_tools::WriteMua(model);
}

// The tile of row 0, column 0 in its own model space; every tile has the same shape, the
// body moves each onto its place. Its centre sits on the centre of its 2 x 2 cells.
std::vector<uint8_t> TileModel(const std::string& name)
{
    // The centre of the middle tile (row 3, column 4: cells 7-8 by 9-10) on the 2D grid,
    // seen from that tile's object, fits the whole floor best.
    const Point top = Anchor(7, 9), bottom = Anchor(9, 11);
    const Point centre = Local({(top[0] + bottom[0]) / 2.0f, (top[1] + bottom[1]) / 2.0f},
                               kTileOriginY - kTileHalfHeight * 7.0f);
    const float x = centre[0] - kTileHalfWidth * float(4 - 3);   // that tile's object stands at 0.708 (c - r)
    const float y = centre[1];
    formats3d_tools::MuaModel model;
    formats3d_tools::MuaSkeleton group;
    group.word19 = -1;
    formats3d_tools::MuaNode root;
    root.name = "root";
    group.nodes.push_back(root);
    model.skeletons.push_back(group);
    formats3d_tools::MuaMesh mesh;
    mesh.name = name;
    mesh.values13[3] = 2.0f;
    formats3d_tools::MuaSubMesh sub;
    AddFace(mesh, sub,
            {Point{x, y + kTileHalfHeight}, Point{x + kTileHalfWidth, y}, Point{x - kTileHalfWidth, y},
             Point{x, y - kTileHalfHeight}},
            kWholeTexture, 0.0f);
    mesh.subMeshes.push_back(sub);
    model.meshes.push_back(mesh);
    formats3d_tools::MuaMaterial material;
    formats3d_tools::MuaStage diffuse;
    diffuse.kind = 1;
    diffuse.texture = "FURNITURE_G_001.dds";   // the first floor kind; the room's own is set on the object
    material.stages.push_back(diffuse);
    model.materials.push_back(material);
    return formats3d_tools::WriteMua(model);
}

std::vector<uint8_t> Dds(uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels)
{
    return formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(w, h, pixels, false));
}

uint32_t Shade(uint32_t argb, float k)
{
    auto c = [&](int shift) { return uint32_t(std::fmin(255.0f, float((argb >> shift) & 0xFFu) * k)) << shift; };
    return (argb & 0xFF000000u) | c(16) | c(8) | c(0);
}

// A floor kind: planks of its colour, a darker rim so that the tiles show.
std::vector<uint8_t> FloorImage(int32_t id)
{
    constexpr uint32_t kSize = 64;
    const uint32_t base = 0xFF000000u | (((uint32_t(id) * 67u) & 0x3Fu) + 0xA0u) << 16 |
                          (((uint32_t(id) * 41u) & 0x3Fu) + 0x80u) << 8 | (((uint32_t(id) * 23u) & 0x3Fu) + 0x50u);
    std::vector<uint32_t> pixels(kSize * kSize);
    for (uint32_t y = 0; y < kSize; ++y)
        for (uint32_t x = 0; x < kSize; ++x) {
            const bool rim = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
            const bool seam = y % 16 == 0 || (x + (y / 16) * 24) % 48 == 0;
            pixels[y * kSize + x] = rim ? Shade(base, 0.55f) : seam ? Shade(base, 0.8f) : base;
        }
    return Dds(kSize, kSize, pixels);
}

// A wall kind: eight panels of its colour across the wall with a skirting board.
std::vector<uint8_t> WallImage(int32_t id)
{
    constexpr uint32_t kSize = 128;
    const uint32_t base = 0xFF000000u | (((uint32_t(id) * 37u) & 0x3Fu) + 0x90u) << 16 |
                          (((uint32_t(id) * 59u) & 0x3Fu) + 0x98u) << 8 | (((uint32_t(id) * 13u) & 0x3Fu) + 0xA8u);
    std::vector<uint32_t> pixels(kSize * kSize);
    for (uint32_t y = 0; y < kSize; ++y)
        for (uint32_t x = 0; x < kSize; ++x) {
            const bool skirting = y >= kSize - 10;
            const bool seam = x % 16 == 0;
            pixels[y * kSize + x] = skirting ? Shade(base, 0.45f) : seam ? Shade(base, 0.85f) : base;
        }
    return Dds(kSize, kSize, pixels);
}

std::vector<uint8_t> Plain(uint32_t argb)
{
    return Dds(8, 8, std::vector<uint32_t>(64, argb));
}

// Grid lines on a clear image: `cells` along u and `rows` along v, two texels wide.
std::vector<uint8_t> GridImage(uint32_t cells, uint32_t rows, uint32_t argb)
{
    constexpr uint32_t kSize = 256;
    std::vector<uint32_t> pixels(kSize * kSize, 0u);
    for (uint32_t y = 0; y < kSize; ++y)
        for (uint32_t x = 0; x < kSize; ++x) {
            const uint32_t cu = (x * cells) % kSize, cv = (y * rows) % kSize;
            const bool line = cu < cells * 2 || cv < rows * 2 || x >= kSize - 2 || y >= kSize - 2;
            if (line)
                pixels[y * kSize + x] = argb;
        }
    return Dds(kSize, kSize, pixels);
}

// The background: a gradient of its colour from the top, lighter dots over it.
std::vector<uint8_t> BackgroundImage(int32_t id)
{
    constexpr uint32_t kWidth = 640, kHeight = 360;   // the whole screen at the draw's scale of 2
    const uint32_t base = 0xFF000000u | (((uint32_t(id) * 29u) & 0x1Fu) + 0x18u) << 16 |
                          (((uint32_t(id) * 17u) & 0x1Fu) + 0x20u) << 8 | (((uint32_t(id) * 43u) & 0x1Fu) + 0x40u);
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const bool dot = (x % 40 == 20) && (y % 40 == 20);
            pixels[size_t(y) * kWidth + x] = dot ? 0xFFB0B8D0u : Shade(base, 0.6f + 0.8f * float(y) / float(kHeight));
        }
    return Dds(kWidth, kHeight, pixels);
}

bool Pack(const std::vector<PackageEntry>& entries, std::vector<uint8_t>* out, std::string* error)
{
    return BuildPackage(entries, PackageOptions(), *out, error);
}

// An object pack ("mdl.pac", "scr.pac", "mot.pac") of the models alone.
bool ObjectPack(const std::vector<PackageEntry>& models, std::vector<uint8_t>* out, std::string* error)
{
    std::vector<PackageEntry> inner(3);
    inner[0].name = "mdl.pac";
    inner[1].name = "scr.pac";
    inner[2].name = "mot.pac";
    const std::vector<PackageEntry> none;
    return Pack(models, &inner[0].data, error) && Pack(none, &inner[1].data, error) &&
           Pack(none, &inner[2].data, error) && Pack(inner, out, error);
}

bool WritePair(const fs::path& out, const std::string& stem, const std::vector<PackageEntry>& models,
               const std::vector<PackageEntry>& images, std::string* error)
{
    std::vector<uint8_t> pack, imagePack;
    return ObjectPack(models, &pack, error) && Pack(images, &imagePack, error) &&
           WriteWholeFile((out / (stem + ".pac")).string(), pack, error) &&
           WriteWholeFile((out / (stem + "_img.pac")).string(), imagePack, error);
}

std::vector<int32_t> Ids(const std::vector<CatalogueSourceItem>& items, int32_t category)
{
    std::vector<int32_t> ids;
    for (const CatalogueSourceItem& s : items)
        if (s.category == category)
            ids.push_back(int32_t(s.item.id));
    return ids;
}

std::string Numbered(const char* pattern, int32_t id)
{
    char name[40];
    std::snprintf(name, sizeof name, pattern, int(id));
    return name;
}

} // namespace

bool WriteClubRoomModels(const fs::path& out, const std::vector<CatalogueSourceItem>& items, std::string* error)
{
    const Point top = Anchor(1, 1), left = Anchor(17, 1), right = Anchor(1, 17), bottom = Anchor(17, 17);
    const Point up{0.0f, -kWallHeight}, down{0.0f, kSideDepth};
    auto add = [](const Point& p, const Point& d) { return Point{p[0] + d[0], p[1] + d[1]}; };

    // The floor: the 64 tiles and the front edge.
    std::vector<PackageEntry> floorModels, floorImages;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const std::string name = "room_floor-" + std::to_string(r) + std::to_string(c);
            floorModels.push_back({name + ".mua", TileModel(name)});
        }
    floorModels.push_back({"room_floor_side.mua",
                           FlatModel("room_floor_side", "floor01_side.dds",
                                     {Face{{left, bottom, add(left, down), add(bottom, down)}},
                                      Face{{bottom, right, add(bottom, down), add(right, down)}}},
                                     kWallOriginY, 0.0f)});
    floorImages.push_back({"floor01_side.dds", Plain(0xFF5A4030u)});
    for (const int32_t id : Ids(items, kFloorKinds))
        floorImages.push_back({Numbered("FURNITURE_G_%03d.dds", id), FloorImage(id)});

    // The walls rise from the floor's two back edges; the corner where they meet.
    std::vector<PackageEntry> wallModels, wallImages;
    wallModels.push_back({"room_wall.mua", FlatModel("room_wall", "FURNITURE_W_002.dds",
                                                     {Face{{add(left, up), add(top, up), left, top}},
                                                      Face{{add(top, up), add(right, up), top, right}}},
                                                     kWallOriginY, 0.5f)});
    wallModels.push_back({"room_corner.mua",
                          FlatModel("room_corner", "room_corner.dds",
                                    {Face{{add(add(top, up), {-3, 0}), add(add(top, up), {3, 0}), add(top, {-3, 0}),
                                           add(top, {3, 0})}}},
                                    kWallOriginY, 0.25f)});
    for (const int32_t id : Ids(items, kWallKinds))
        wallImages.push_back({Numbered("FURNITURE_W_%03d.dds", id), WallImage(id)});
    if (wallImages.empty() || wallImages.front().name != "FURNITURE_W_001.dds") {
        if (error)
            *error = "the catalogue's first wall kind is not 1: the wall images must begin with FURNITURE_W_001.dds";
        return false;
    }
    wallImages.push_back({"room_corner.dds", Plain(0xFF404858u)});

    // The grids: the floor's 16 x 16 cells (S) and 8 x 8 tiles (L), the walls' eight slots
    // a side (S) and their pairs (L).
    std::vector<PackageEntry> gridModels, gridImages;
    const Face floorFace{{top, right, left, bottom}};
    gridModels.push_back({"room_grid_floor_S.mua",
                          FlatModel("room_grid_floor_S", "grid_floor_s.dds", {floorFace}, kGridOriginY, -0.5f)});
    gridModels.push_back({"room_grid_floor_L.mua",
                          FlatModel("room_grid_floor_L", "grid_floor_l.dds", {floorFace}, kGridOriginY, -0.5f)});
    const std::vector<Face> walls = {Face{{add(left, up), add(top, up), left, top}},
                                     Face{{add(top, up), add(right, up), top, right}}};
    gridModels.push_back({"room_grid_wall_S.mua", FlatModel("room_grid_wall_S", "grid_wall_s.dds", walls, kWallOriginY, 0.0f)});
    gridModels.push_back({"room_grid_wall_L.mua", FlatModel("room_grid_wall_L", "grid_wall_l.dds", walls, kWallOriginY, 0.0f)});
    gridImages.push_back({"grid_floor_s.dds", GridImage(16, 16, 0xC0FFFFFFu)});
    gridImages.push_back({"grid_floor_l.dds", GridImage(8, 8, 0xE0FFF080u)});
    gridImages.push_back({"grid_wall_s.dds", GridImage(8, 1, 0xC0FFFFFFu)});
    gridImages.push_back({"grid_wall_l.dds", GridImage(4, 1, 0xE0FFF080u)});

    // The own room's background model: a dark backdrop behind the whole room.
    std::vector<PackageEntry> backdrop;
    backdrop.push_back({"mybg.mua", FlatModel("mybg", "mybg.dds",
                                              {Face{{Point{0, 0}, Point{1920, 0}, Point{0, 1080}, Point{1920, 1080}}}},
                                              kWallOriginY, 2.0f)});

    // The backgrounds drawn behind the room (11 is none).
    std::vector<PackageEntry> backgrounds;
    for (const int32_t id : Ids(items, kBackgrounds))
        if (id != kNoBackground)
            backgrounds.push_back({Numbered("FURNITURE_B_%03d.dds", id), BackgroundImage(id)});
    std::vector<PackageEntry> backdropImages;
    backdropImages.push_back({"mybg.dds", Plain(0xFF181C28u)});
    const std::vector<PackageEntry> none;
    std::vector<uint8_t> backgroundPack, empty;
    return WritePair(out, "model_floor", floorModels, floorImages, error) &&
           WritePair(out, "model_wall", wallModels, wallImages, error) &&
           WritePair(out, "model_grid", gridModels, gridImages, error) &&
           WritePair(out, "lobbybg_mybg", backdrop, backdropImages, error) && Pack(backgrounds, &backgroundPack, error) &&
           WriteWholeFile((out / "clubroom_b_dds.pac").string(), backgroundPack, error) && Pack(none, &empty, error) &&
           WriteWholeFile((out / "empty.pac").string(), empty, error);
}

} // namespace content_tools
