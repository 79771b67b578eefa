#include "content/StageContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "content/StoryPropContent.h"
#include "formats2d/DdsWriter.h"
#include "formats3d/BackgroundWriter.h"
#include "formats3d/CollisionMeshWriter.h"
#include "formats3d/MarkerModels.h"
#include "content/GeneratedImages.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool WriteAt(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes, std::string* error)
{
    const fs::path path = fs::path(folder) / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WriteWholeFile(path.string(), bytes, error);
}

// Stage names make entry names past 31 characters ("Run_04_DormitoryandAvenue_000.mot").
bool Pack(const std::vector<PackageEntry>& entries, std::vector<uint8_t>& out, std::string* error)
{
    PackageOptions options;
    options.nameLength = 64;
    return BuildPackage(entries, options, out, error);
}

struct ModelPack {
    std::vector<uint8_t> model, images;
};

// A model to make: its description ("halfSize", "loopFrames", "colour", "level", "texture"
// and "upright" (a render picture's name, a standing square: BackgroundSource), and
// "Motions", the further motions it plays by name: [{"Name", "Frames"}]) and its name.
// Every model's texture is white: the colour is its material's (the one its event sets),
// which the draws multiply by the object's own colour.
struct ModelSpec {
    const json* description;
    std::string name;
};

// Floor models, each with its looping motion, event and texture, in one model package (and
// one image package); with `markers` also the event items' marker models and their white
// image (the out-game stages: their pack is the screen's only "MainGameRes", from which the
// characters' shadows and the result monitor's display are drawn).
bool MakeModels(const std::vector<ModelSpec>& models, ModelPack* out, std::string* error, bool markers = false)
{
    std::vector<PackageEntry> modelFiles, motionFiles, eventFiles, textureFiles;
    for (const auto& [description, name] : models) {
        formats3d_tools::BackgroundSource source;
        source.name = name;
        source.halfSize = description->value("halfSize", 32.0f);
        source.loopFrames = description->value("loopFrames", 40);
        const std::vector<int32_t> colour = description->value("colour", std::vector<int32_t>{255, 255, 255});
        for (size_t i = 0; i < 3 && i < colour.size(); ++i)
            source.colour[i] = static_cast<uint8_t>(colour[i]);
        source.level = description->value("level", 127);
        source.texture = description->value("texture", std::string());
        source.upright = description->value("upright", false);
        // "Bands": the texture's colours, one band of rows each (white when none); the floor
        // shows band 0 and each of "Panels" ({"Corners": four [x, y, z], "Band": n}) its own.
        std::vector<uint32_t> bands;
        if (const auto list = description->find("Bands"); list != description->end()) {
            for (const json& band : *list)
                bands.push_back(0xFF000000u | (band.at(0).get<uint32_t>() << 16) | (band.at(1).get<uint32_t>() << 8) |
                                band.at(2).get<uint32_t>());
        }
        const float bandCount = static_cast<float>(bands.empty() ? 1 : bands.size());
        // Inside a band's rows, away from its edges: the sampler never blends two bands.
        const auto bandRows = [&](int32_t band, float* v0, float* v1) {
            *v0 = (static_cast<float>(band) + 0.25f) / bandCount;
            *v1 = (static_cast<float>(band) + 0.75f) / bandCount;
        };
        if (!bands.empty())
            bandRows(0, &source.floorV0, &source.floorV1);
        if (const auto panels = description->find("Panels"); panels != description->end()) {
            for (const json& panel : *panels) {
                formats3d_tools::BackgroundPanel made;
                for (size_t k = 0; k < 4; ++k)
                    for (size_t i = 0; i < 3; ++i)
                        made.corners[k][i] = panel.at("Corners").at(k).at(i).get<float>();
                bandRows(panel.value("Band", 0), &made.v0, &made.v1);
                source.panels.push_back(made);
            }
        }
        const formats3d_tools::BackgroundFiles files = formats3d_tools::WriteBackground(source);
        modelFiles.push_back({files.modelFile, files.model});
        motionFiles.push_back({files.motionFile, files.motion});
        if (const auto motions = description->find("Motions"); motions != description->end()) {
            for (const json& motion : *motions) {
                const std::string motionName = motion.at("Name").get<std::string>();
                motionFiles.push_back({motionName + "_000.mot",
                                       formats3d_tools::WriteStillMotion(motionName, motion.at("Frames").get<int32_t>())});
            }
        }
        eventFiles.push_back({files.eventFile, files.event});
        const uint32_t rowsPerBand = 8;
        const uint32_t height = bands.empty() ? 8 : rowsPerBand * static_cast<uint32_t>(bands.size());
        std::vector<uint32_t> pixels(8 * height, 0xFFFFFFFFu);
        for (uint32_t row = 0; row < height && !bands.empty(); ++row)
            std::fill(pixels.begin() + row * 8, pixels.begin() + row * 8 + 8, bands[row / rowsPerBand]);
        textureFiles.push_back(
            {files.textureFile, formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(8, height, pixels, false))});
    }
    if (markers) {
        for (const formats3d_tools::MarkerModelSource& model : formats3d_tools::MatchMarkerModels())
            modelFiles.push_back({model.name + ".mua", formats3d_tools::WriteMarkerModel(model)});
        const std::vector<uint32_t> white(4 * 4, 0xFFFFFFFFu);
        textureFiles.push_back({"white.dds", formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(4, 4, white, false))});
    }
    std::vector<PackageEntry> parts(3);
    parts[0].name = "mdl.pac";
    parts[1].name = "mot.pac";
    parts[2].name = "scr.pac";
    return Pack(modelFiles, parts[0].data, error) && Pack(motionFiles, parts[1].data, error) &&
           Pack(eventFiles, parts[2].data, error) && Pack(parts, out->model, error) &&
           Pack(textureFiles, out->images, error);
}

// A floor model named `name` with its looping motion and event, and its white texture.
bool MakeModel(const json& description, const std::string& name, ModelPack* out, std::string* error)
{
    return MakeModels({{&description, name}}, out, error);
}

void Quad(formats3d_tools::CollisionMeshSource& mesh, std::array<float, 3> a, std::array<float, 3> b,
          std::array<float, 3> c, std::array<float, 3> d, uint8_t attribute)
{
    const int32_t base = static_cast<int32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
    mesh.triangles.push_back({base, base + 1, base + 2});
    mesh.triangles.push_back({base, base + 2, base + 3});
    mesh.attributes.push_back(attribute);
    mesh.attributes.push_back(attribute);
}

// The race's test obstacles: a step, the floor-kind strips and a block.
void AddRaceObstacles(formats3d_tools::CollisionMeshSource& mesh)
{
    // The step: its top a floor, its two long sides step walls.
    Quad(mesh, {8, 0.5f, -4}, {8, 0.5f, 4}, {12, 0.5f, 4}, {12, 0.5f, -4}, 0);
    Quad(mesh, {8, 0, -4}, {8, 0, 4}, {8, 0.5f, 4}, {8, 0.5f, -4}, 3);
    Quad(mesh, {12, 0, -4}, {12, 0.5f, -4}, {12, 0.5f, 4}, {12, 0, 4}, 3);
    // Strips just above the floor, one per floor kind the collision tells apart: the speed
    // strip (6), soft ground (5) and the kinds 7, 8 and 9.
    const std::array<std::pair<uint8_t, float>, 5> strips = {{{6, -1}, {5, 2}, {7, 5}, {8, -4}, {9, -7}}};
    for (const auto& [attribute, z] : strips)
        Quad(mesh, {-12, 0.01f, z}, {-12, 0.01f, z + 2}, {-4, 0.01f, z + 2}, {-4, 0.01f, z}, attribute);
    // A low block with high step walls (4) on its two long sides, and a short plain wall (2).
    Quad(mesh, {16, 0.3f, 8}, {16, 0.3f, 12}, {18, 0.3f, 12}, {18, 0.3f, 8}, 0);
    Quad(mesh, {16, 0, 8}, {16, 0, 12}, {16, 0.3f, 12}, {16, 0.3f, 8}, 4);
    Quad(mesh, {18, 0, 8}, {18, 0.3f, 8}, {18, 0.3f, 12}, {18, 0, 12}, 4);
    Quad(mesh, {-16, 0, 8}, {-16, 0, 12}, {-16, 1, 12}, {-16, 1, 8}, 2);
}

}  // namespace

std::vector<uint8_t> WriteStageCollision(float h, bool courtLines, bool raceObstacles)
{
    return WriteStageCollision(StageBounds{-h, h, -h, h, 4.0f, {}}, courtLines, raceObstacles);
}

std::vector<uint8_t> WriteStageCollision(const StageBounds& b, bool courtLines, bool raceObstacles)
{
    formats3d_tools::CollisionMeshSource mesh;
    const float wall = b.wallHeight;
    // Corners run clockwise seen from above so that floors face up, and clockwise seen from
    // inside so that the walls around the floor face in: a wall is met from its front only,
    // and facing out they let a ball-game player who held a direction walk on past the
    // court's edge and off the stage. The floor reaches a unit past the walls: the queries hold
    // their points inside the mesh's bounds, and a wall on the bounds' edge would only ever
    // be touched, never crossed.
    const float x0 = b.minX, x1 = b.maxX, z0 = b.minZ, z1 = b.maxZ;
    Quad(mesh, {x0 - 1.0f, 0, z0 - 1.0f}, {x0 - 1.0f, 0, z1 + 1.0f}, {x1 + 1.0f, 0, z1 + 1.0f},
         {x1 + 1.0f, 0, z0 - 1.0f}, 0);
    Quad(mesh, {x0, 0, z0}, {x1, 0, z0}, {x1, wall, z0}, {x0, wall, z0}, 1);
    Quad(mesh, {x0, 0, z1}, {x0, wall, z1}, {x1, wall, z1}, {x1, 0, z1}, 1);
    Quad(mesh, {x0, 0, z0}, {x0, wall, z0}, {x0, wall, z1}, {x0, 0, z1}, 1);
    Quad(mesh, {x1, 0, z0}, {x1, 0, z1}, {x1, wall, z1}, {x1, wall, z0}, 1);
    if (raceObstacles)
        AddRaceObstacles(mesh);
    if (courtLines) {
        std::vector<CourtLine> lines = b.lines;
        if (lines.empty()) {
            // The two centre lines (two-sided) and the two side lines halfway between the
            // centre and the ends.
            const float cx = (x0 + x1) / 2.0f, cz = (z0 + z1) / 2.0f, side = (x1 - x0) / 4.0f;
            lines = {{10, 'x', cx}, {11, 'z', cz}, {12, 'x', cx - side}, {13, 'x', cx + side}};
        }
        for (const CourtLine& line : lines) {
            const float a = line.at - 0.1f, c = line.at + 0.1f;
            if (line.axis == 'z')
                Quad(mesh, {x0, 0.01f, a}, {x0, 0.01f, c}, {x1, 0.01f, c}, {x1, 0.01f, a}, line.attribute);
            else
                Quad(mesh, {a, 0.01f, z0}, {a, 0.01f, z1}, {c, 0.01f, z1}, {c, 0.01f, z0}, line.attribute);
        }
    }
    return formats3d_tools::WriteCollisionMesh(mesh);
}

uint32_t SpritePropColour(const std::string& name)
{
    static const uint32_t kColours[] = {0xFFD04040u, 0xFF4060D0u, 0xFF40A050u, 0xFFD0A030u,
                                        0xFF9050C0u, 0xFF30A0B0u, 0xFFC06090u, 0xFF808080u};
    uint32_t sum = 0;
    for (const char c : name)
        sum += static_cast<uint8_t>(c);
    return kColours[sum % 8];
}

uint8_t SpritePropTexel(int32_t frame, int32_t x, int32_t y)
{
    (void)x;
    const bool band = frame == 0 ? y < kSpritePropBand : y >= kSpritePropHeight - kSpritePropBand;
    return band ? 2 : 1;
}

std::string DefaultSpritePropAnim(const std::string& name)
{
    json lists = {
        {"ObjList",
         {{{"Name", "normal"},
           {"Loop", "TRUE"},
           {"AnimData", {{{"Image", name + "_a"}, {"Frame", 15}}, {{"Image", name + "_b"}, {"Frame", 15}}}}},
          {{"Name", "hit"},
           {"Loop", "FALSE"},
           {"AnimData", {{{"Image", name + "_b"}, {"Frame", 20}}}},
           {"NextAction", "normal"}}}}};
    // The ball games' throwers ("NPC_...") come on with their "first_in" action.
    if (name.rfind("NPC_", 0) == 0)
        lists["ObjList"].push_back({{"Name", "first_in"},
                                    {"Loop", "FALSE"},
                                    {"AnimData", {{{"Image", name + "_b"}, {"Frame", 30}}}},
                                    {"NextAction", "normal"}});
    return lists.dump(1);
}

bool WriteSpriteProp(const std::string& name, const std::string& anim, std::vector<uint8_t>& out, std::string* error,
                     uint32_t colour)
{
    std::vector<PackageEntry> images(2);
    for (int32_t frame = 0; frame < 2; ++frame) {
        images[static_cast<size_t>(frame)].name = name + (frame == 0 ? "_a.hip" : "_b.hip");
        if (!HipBytesOfFormat(
                1, kSpritePropWidth, kSpritePropHeight,
                [frame](int32_t x, int32_t y) { return uint32_t(SpritePropTexel(frame, x, y)); },
                images[static_cast<size_t>(frame)].data, error, true))
            return false;
    }
    std::vector<PackageEntry> palettes(1);
    palettes[0].name = name + ".pal";
    palettes[0].data = formats2d_tools::WritePalette({0x00000000u, colour != 0 ? colour : SpritePropColour(name), 0xFFFFFFFFu});
    std::vector<PackageEntry> parts(3);
    parts[0].name = "obj_" + name + "_img.pac";
    parts[1].name = "obj_" + name + "_pal.pac";
    parts[2].name = "obj_" + name + "_anim.json";
    parts[2].data.assign(anim.begin(), anim.end());
    return Pack(images, parts[0].data, error) && Pack(palettes, parts[1].data, error) && Pack(parts, out, error);
}

bool WriteStageSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::vector<uint8_t> text;
    if (!ReadWholeFile(sourceFolder + "/stage/stages.json", text, error))
        return false;
    const std::string out = folder + "/gen/stage/";
    try {
        const json source = json::parse(text.begin(), text.end());
        for (const json& stage : source.at("Stages")) {
            const std::string name = stage.at("Name").get<std::string>();
            const float half = stage.value("halfSize", 32.0f);
            // The walls stand on the floor's edge, or round the stage's "Court" when it
            // names one: {"Min": [x, z], "Max": [x, z], "WallHeight": h}.
            StageBounds bounds{-half, half, -half, half, 4.0f, {}};
            if (const auto court = stage.find("Court"); court != stage.end()) {
                bounds.minX = court->at("Min").at(0).get<float>();
                bounds.minZ = court->at("Min").at(1).get<float>();
                bounds.maxX = court->at("Max").at(0).get<float>();
                bounds.maxZ = court->at("Max").at(1).get<float>();
                bounds.wallHeight = court->value("WallHeight", bounds.wallHeight);
                // "Lines": [[attribute, "x" or "z", position], ...].
                for (const json& line : court->value("Lines", json::array())) {
                    const std::string axis = line.at(1).get<std::string>();
                    if (axis != "x" && axis != "z")
                        throw std::runtime_error("stage \"" + name + "\": a court line's axis is \"" + axis +
                                                 "\" (\"x\" or \"z\")");
                    bounds.lines.push_back({line.at(0).get<uint8_t>(), axis[0], line.at(2).get<float>()});
                }
            }
            if (!WriteAt(out, "bg_" + name + "_col.fod",
                         WriteStageCollision(bounds, stage.value("courtLines", false), stage.value("raceObstacles", true)),
                         error))
                return false;
            // A stage that borrows another's model has no model package of its own.
            if (stage.contains("Model")) {
                // The stage's own model, then the stage objects' models that stage brings
                // ("ObjectModels": each named by its "Name").
                std::vector<ModelSpec> models = {{&stage, stage.at("Model").get<std::string>()}};
                if (const auto extra = stage.find("ObjectModels"); extra != stage.end()) {
                    for (const json& model : *extra)
                        models.push_back({&model, model.at("Name").get<std::string>()});
                }
                ModelPack pack;
                if (!MakeModels(models, &pack, error, stage.value("Markers", false)) ||
                    !WriteAt(out, "bg_" + name + ".pac", pack.model, error) ||
                    !WriteAt(out, "bg_" + name + "_img.pac", pack.images, error))
                    return false;
            }
        }
        // 2D props: each an entry "<name>.pac" holding its images, palette and action lists.
        // A prop is its name, or {"Name": name, "Colour": [r, g, b]} for a colour of its own
        // (the stage objects a tester must tell apart on the picture: coins, boxes).
        for (const auto& [pack, props] : source.at("Packs2D").items()) {
            std::vector<PackageEntry> entries;
            for (const json& prop : props) {
                const std::string name = prop.is_string() ? prop.get<std::string>() : prop.at("Name").get<std::string>();
                uint32_t colour = 0;
                if (prop.is_object() && prop.contains("Colour")) {
                    const json& rgb = prop.at("Colour");
                    colour = 0xFF000000u | (rgb.at(0).get<uint32_t>() << 16) | (rgb.at(1).get<uint32_t>() << 8) |
                             rgb.at(2).get<uint32_t>();
                }
                std::string anim = DefaultSpritePropAnim(name);
                const fs::path own = fs::path(sourceFolder) / "stage" / ("obj_" + name + "_anim.json");
                if (fs::exists(own)) {
                    std::vector<uint8_t> ownText;
                    if (!ReadWholeFile(own.string(), ownText, error))
                        return false;
                    anim.assign(ownText.begin(), ownText.end());
                }
                PackageEntry entry;
                entry.name = name + ".pac";
                if (!WriteSpriteProp(name, anim, entry.data, error, colour))
                    return false;
                entries.push_back(entry);
            }
            std::vector<uint8_t> bytes;
            if (!Pack(entries, bytes, error) || !WriteAt(out, "object2D/" + pack + ".pac", bytes, error))
                return false;
        }
        // 3D props: "<name>.pac" holds "<name>_dat.pac" (a model pack) and "<name>_img.pac",
        // which names the prop's image package in "AllImg.pac".
        std::vector<PackageEntry> allImages;
        for (const auto& [pack, props] : source.at("Packs3D").items()) {
            std::vector<PackageEntry> entries;
            for (const json& prop : props) {
                const std::string name = prop.at("Name").get<std::string>();
                ModelPack model;
                // Back objects make their model by the name "obj_" + the prop's.
                if (!MakeModel(prop, "obj_" + name, &model, error))
                    return false;
                std::vector<PackageEntry> parts(2);
                parts[0].name = name + "_dat.pac";
                parts[0].data = model.model;
                parts[1].name = name + "_img.pac";
                std::vector<uint8_t> inner;
                if (!Pack(parts, inner, error))
                    return false;
                PackageEntry entry;
                entry.name = name + ".pac";
                entry.data = inner;
                entries.push_back(entry);
                PackageEntry image;
                image.name = name + "_img.pac";
                image.data = model.images;
                allImages.push_back(image);
            }
            std::vector<uint8_t> bytes;
            if (!Pack(entries, bytes, error) || !WriteAt(out, "object3D/" + pack + ".pac", bytes, error))
                return false;
        }
        // The story's 3D props share the pack.
        if (!BuildStoryPropSharedImages(&allImages, error))
            return false;
        std::vector<uint8_t> images, meshes;
        if (!Pack(allImages, images, error) || !WriteAt(out, "object3D/AllImg.pac", images, error))
            return false;
        // The stage objects' own meshes: a 2 x 2 floor each.
        std::vector<PackageEntry> meshEntries;
        for (const json& mesh : source.at("ObjectMeshes")) {
            formats3d_tools::CollisionMeshSource floor;
            Quad(floor, {-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, 0);
            PackageEntry entry;
            entry.name = mesh.get<std::string>();
            entry.data = formats3d_tools::WriteCollisionMesh(floor);
            meshEntries.push_back(entry);
        }
        if (!Pack(meshEntries, meshes, error) || !WriteAt(out, "stage_object.pac", meshes, error))
            return false;
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("stages.json: ") + e.what();
        return false;
    }
    return true;
}

} // namespace content_tools
