/*
 * Builds the story props in memory as packs nested in packs, and can write them to disk.
 * CrateFiles and ShadowFiles each yield a model pack and an image pack, with ModelPack and
 * PackEntries doing the nesting. BuildStoryPropPacks joins those pairs and adds the lantern, while
 * BuildStoryPropSharedImages runs the same two functions again and keeps just the image packs. The
 * functions share no mutable state, so they can be called in either order.
 */
#include "content/StoryPropContent.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "content/ContentFolderWriter.h"
#include "content/StageContent.h"
#include "formats2d/DdsWriter.h"
#include "formats3d/BackgroundWriter.h"
#include "formats3d/MarkerModels.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;

constexpr int32_t kCrateBands = 3;
// Three bands of 8 rows make the crate's texture 24 rows high. The panels in CrateFiles pick a
// band by number, so reordering kCrateColours repaints the faces.
constexpr uint32_t kCrateBandRows = 8;
// The crate's top, sides and front, in wood tones with the front darkest.
constexpr uint32_t kCrateColours[kCrateBands] = {0xE0B070u, 0xA8743Cu, 0x7A4E24u};
constexpr uint32_t kLanternColour = 0xFFF0A030u;

bool PackEntries(const std::vector<PackageEntry>& entries, std::vector<uint8_t>& out, std::string* error)
{
    return BuildPackage(entries, PackageOptions(), out, error);
}

// The rows of the crate texture's band, away from its edges.
formats3d_tools::BackgroundPanel CratePanel(std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c,
                                           std::array<float, 3> d, int32_t band)
{
    formats3d_tools::BackgroundPanel panel;
    panel.corners = {a, b, c, d};
    // Band 1 gives 1.25 / 3 to 1.75 / 3, rows 10 to 14 of the 24, a quarter band inside its own
    // edges at 8 and 16.
    panel.v0 = (float(band) + 0.25f) / float(kCrateBands);
    panel.v1 = (float(band) + 0.75f) / float(kCrateBands);
    return panel;
}

// A model pack: "mdl.pac", "mot.pac" and "scr.pac" of the given files.
bool ModelPack(const std::vector<PackageEntry>& models, const std::vector<PackageEntry>& motions,
               const std::vector<PackageEntry>& events, std::vector<uint8_t>& out, std::string* error)
{
    std::vector<PackageEntry> parts(3);
    parts[0].name = "mdl.pac";
    parts[1].name = "mot.pac";
    parts[2].name = "scr.pac";
    // The inner packs must be filled before the outer one reads them; && keeps that order and
    // stops at the first failure.
    return PackEntries(models, parts[0].data, error) && PackEntries(motions, parts[1].data, error) &&
           PackEntries(events, parts[2].data, error) && PackEntries(parts, out, error);
}

// The crate: a floor the size of its bottom and five panels round it.
bool CrateFiles(std::vector<uint8_t>& model, std::vector<uint8_t>& images, std::string* error)
{
    // The base lies at y = 0, not the centre: x and z run from -0.3 to 0.3, y from 0 to 0.6.
    const float h = kStoryCrateHalfSize, top = 2.0f * h;
    formats3d_tools::BackgroundSource source;
    source.name = "adv_crate";
    source.halfSize = h;
    source.loopFrames = 40;
    // Both ends are the middle of band 0 (row 4 of 24), so the floor takes the top's colour.
    source.floorV0 = source.floorV1 = 0.5f / float(kCrateBands);
    // In order: top, front at z = -h, the two sides, then the back, which shares band 1 with the
    // sides.
    source.panels = {CratePanel({-h, top, -h}, {h, top, -h}, {h, top, h}, {-h, top, h}, 0),
                     CratePanel({-h, 0, -h}, {h, 0, -h}, {h, top, -h}, {-h, top, -h}, 2),
                     CratePanel({-h, 0, -h}, {-h, 0, h}, {-h, top, h}, {-h, top, -h}, 1),
                     CratePanel({h, 0, -h}, {h, 0, h}, {h, top, h}, {h, top, -h}, 1),
                     CratePanel({-h, 0, h}, {h, 0, h}, {h, top, h}, {-h, top, h}, 1)};
    const formats3d_tools::BackgroundFiles files = formats3d_tools::WriteBackground(source);
    std::vector<uint32_t> pixels(8 * kCrateBandRows * kCrateBands);
    // Row 17 / 8 is band 2, giving 0xFF7A4E24; the table colours have a zero top byte, so the OR
    // makes them opaque.
    for (uint32_t row = 0; row < kCrateBandRows * kCrateBands; ++row)
        for (uint32_t x = 0; x < 8; ++x)
            pixels[row * 8 + x] = 0xFF000000u | kCrateColours[row / kCrateBandRows];
    std::vector<PackageEntry> models(1), motions(1), events(1), textures(1);
    models[0] = {files.modelFile, files.model};
    motions[0] = {files.motionFile, files.motion};
    events[0] = {files.eventFile, files.event};
    textures[0].name = files.textureFile;
    textures[0].data = formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(8, kCrateBandRows * kCrateBands, pixels, false));
    return ModelPack(models, motions, events, model, error) && PackEntries(textures, images, error);
}

// The shadow: the match's "tube" marker model and its white texture.
bool ShadowFiles(std::vector<uint8_t>& model, std::vector<uint8_t>& images, std::string* error)
{
    std::vector<PackageEntry> models;
    // The model comes from the match's own list, so changing "tube" there changes this shadow too.
    for (const formats3d_tools::MarkerModelSource& marker : formats3d_tools::MatchMarkerModels())
        if (marker.name == "tube")
            models.push_back({marker.name + ".mua", formats3d_tools::WriteMarkerModel(marker)});
    const std::vector<uint32_t> white(4 * 4, 0xFFFFFFFFu);
    std::vector<PackageEntry> textures(1);
    textures[0].name = "white.dds";
    textures[0].data = formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(4, 4, white, false));
    // With no motions or events, "mot.pac" and "scr.pac" are still built from this empty list, so
    // the shadow's pack keeps the crate's three parts.
    const std::vector<PackageEntry> none;
    return ModelPack(models, none, none, model, error) && PackEntries(textures, images, error);
}

// The lantern's animations: "normal" shows its two images in turn, "hit" the second one
// for 40 frames before "normal" again.
std::string LanternAnimations()
{
    using nlohmann::json;
    // "Loop" holds text, not a JSON boolean.
    const json normal = {{"Name", "normal"},
                         {"Loop", "TRUE"},
                         {"AnimData", {{{"Image", "lantern_a"}, {"Frame", 20}}, {{"Image", "lantern_b"}, {"Frame", 20}}}}};
    const json hit = {{"Name", "hit"},
                      {"Loop", "FALSE"},
                      {"Next", "normal"},
                      {"AnimData", {{{"Image", "lantern_b"}, {"Frame", 40}}}}};
    // normal and hit are objects, not strings, so nlohmann reads the inner braces as an array in
    // this order.
    return json{{"ObjList", {normal, hit}}}.dump(1) + "\n";
}

} // namespace

bool BuildStoryPropSharedImages(std::vector<PackageEntry>* images, std::string* error)
{
    // model is scratch: both calls write to it and it is dropped on return.
    std::vector<uint8_t> model, crate, shadow;
    if (!CrateFiles(model, crate, error) || !ShadowFiles(model, shadow, error))
        return false;
    // Appending waits until both builds succeed, so a failure leaves the caller's list as it was.
    images->push_back({"adv_crate_img.pac", crate});
    images->push_back({"adv_shadow_img.pac", shadow});
    return true;
}

bool BuildStoryPropPacks(std::vector<PackageEntry>* packs, std::string* error)
{
    std::vector<uint8_t> crateModel, crateImages, shadowModel, shadowImages;
    if (!CrateFiles(crateModel, crateImages, error) || !ShadowFiles(shadowModel, shadowImages, error))
        return false;
    std::vector<PackageEntry> crateParts(2), shadowParts(2);
    // A model file ends up three packs deep: "adv_crate.pac", "adv_crate_dat.pac", "mdl.pac". The
    // image packs keep the names BuildStoryPropSharedImages gives them.
    crateParts[0] = {"adv_crate_dat.pac", crateModel};
    crateParts[1] = {"adv_crate_img.pac", crateImages};
    shadowParts[0] = {"adv_shadow_dat.pac", shadowModel};
    shadowParts[1] = {"adv_shadow_img.pac", shadowImages};
    PackageEntry crate, shadow, lantern;
    crate.name = "adv_crate.pac";
    shadow.name = "adv_shadow.pac";
    lantern.name = "adv_lantern.pac";
    // The lantern skips PackEntries, as WriteSpriteProp fills its data directly.
    if (!PackEntries(crateParts, crate.data, error) || !PackEntries(shadowParts, shadow.data, error) ||
        !WriteSpriteProp("lantern", LanternAnimations(), lantern.data, error, kLanternColour))
        return false;
    packs->push_back(std::move(crate));
    packs->push_back(std::move(shadow));
    packs->push_back(std::move(lantern));
    return true;
}

bool WriteStoryPropSources(const std::string& folder, std::string* error)
{
    // Building comes before any disk access, so a failed build writes nothing; a failed write
    // leaves the earlier files in place.
    std::vector<PackageEntry> packs;
    if (!BuildStoryPropPacks(&packs, error))
        return false;
    const fs::path out = fs::path(folder) / "gen/adv/stageobject";
    std::error_code ec;
    // The error_code overload reports a filesystem failure without throwing, and an existing
    // folder is no error; the result rests on the file writes below.
    fs::create_directories(out, ec);
    for (const PackageEntry& pack : packs)
        if (!WriteWholeFile((out / pack.name).string(), pack.data, error))
            return false;
    return true;
}

} // namespace content_tools
