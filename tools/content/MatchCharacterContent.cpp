/*
 * Generates the files a match character needs, from its action document and its palettes: cell
 * images, a palette archive, voices, a particle bank and a 3D effect pack.
 * WriteMatchCharacterSources drives it: it loads the shared sources, writes the template
 * documents, then for each code collects the cell names the actions show and runs the writers one
 * after another. The writers build their packages in memory and save them through WriteFile. They
 * are chained with &&, so the first failure ends the run and its reason reaches the caller, while
 * files written before it stay.
 */
#include "content/MatchCharacterContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"
#include "formats2d/DdsWriter.h"
#include "formats3d/MmotWriter.h"
#include "formats3d/MarkerModels.h"
#include "formats3d/MuaWriter.h"
#include "formats3d/Samples.h"
#include "particle/ParticleWriter.h"
#include "xactwriter/XactWriter.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool WriteFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes,
               std::string* error)
{
    const fs::path path = fs::path(folder) / name;
    std::error_code ec;
    // The result in ec is not checked here; if the folder could not be made, the write that
    // follows fails and reports it.
    fs::create_directories(path.parent_path(), ec);
    return WriteWholeFile(path.string(), bytes, error);
}

bool ReadText(const std::string& path, std::string* text, std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    text->assign(bytes.begin(), bytes.end());
    return true;
}

// Appends the image of each CellBegin command to cells, skipping names already there, so the list
// keeps the order of first appearance. That order matters: WriteCells picks the band and the
// overlays by index. Entries of an unexpected shape are passed over without an error.
void CollectFrom(const json& document, std::vector<std::string>* cells)
{
    // The contains test must come before the lookup: operator[] on a const json object requires
    // the key to exist. The same holds for the list and Image lookups below.
    if (!document.is_object() || !document.contains("AnimList") || !document["AnimList"].is_array())
        return;
    for (const json& entry : document["AnimList"]) {
        for (const char* list : {"InitActionList", "ActionList", "FinalizeActionList"}) {
            if (!entry.is_object() || !entry.contains(list) || !entry[list].is_array())
                continue;
            for (const json& command : entry[list]) {
                if (!command.is_object() || command.value("Action", "") != "CellBegin" || !command.contains("Image") ||
                    !command["Image"].is_string())
                    continue;
                const std::string image = command["Image"].get<std::string>();
                if (std::find(cells->begin(), cells->end(), image) == cells->end())
                    cells->push_back(image);
            }
        }
    }
}

std::string Upper(std::string text)
{
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast to unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

PackageEntry Entry(const std::string& name, std::vector<uint8_t> data) { return PackageEntry{name, std::move(data)}; }

bool Package(const std::vector<PackageEntry>& entries, std::vector<uint8_t>* out, std::string* error)
{
    return BuildPackage(entries, PackageOptions{}, *out, error);
}

// The voice cue table as the sound front end reads it: a header (rows, stride, data
// offset), the columns "priority" (int32 at 32) and "filename" (text at 0), then the rows.
std::vector<uint8_t> VoiceCueTable(const std::vector<std::string>& cues)
{
    // A column descriptor takes 72 bytes: the name from 0, a type at 64 and the field's offset
    // within a row at 68. With two of them the rows start at 12 + 144 = 156, and twenty cues make
    // a table of 956 bytes.
    constexpr uint32_t kColumn = 72, kStride = 40, kHeader = 12;
    const uint32_t dataOffset = kHeader + 2 * kColumn;
    // The zero fill does real work: it ends the column names and the cue names, and it leaves
    // every priority at 0, as the loop below writes only the names.
    std::vector<uint8_t> out(dataOffset + cues.size() * kStride, 0);
    PutLE32(out, 0, static_cast<uint32_t>(cues.size()));
    PutLE32(out, 4, kStride);
    PutLE32(out, 8, dataOffset);
    std::memcpy(&out[kHeader], "priority", 8);
    PutLE32(out, kHeader + 64, 0);
    PutLE32(out, kHeader + 68, 32);
    std::memcpy(&out[kHeader + kColumn], "filename", 8);
    PutLE32(out, kHeader + kColumn + 64, 2);
    PutLE32(out, kHeader + kColumn + 68, 0);
    // Copies at most 31 bytes, so the text keeps a closing zero before the priority at 32; a
    // longer cue name is cut. Row 1 starts at 156 + 40 = 196.
    for (size_t r = 0; r < cues.size(); ++r)
        std::memcpy(&out[dataOffset + r * kStride], cues[r].data(), std::min<size_t>(cues[r].size(), 31));
    return out;
}

// Packs each cell at 24 by 32 and again at half size with the suffix "s". The file names are the
// code, the cell name and the suffix joined, so a cell name must not end up equal to another one
// plus "l", "r" or "s". An empty list gives an archive without entries.
bool WriteCells(const std::string& folder, const std::string& code, const std::vector<std::string>& names,
                std::string* error)
{
    std::vector<PackageEntry> entries;
    for (size_t i = 0; i < names.size(); ++i) {
        CellSource cell;
        cell.name = names[i];
        cell.width = 24;
        cell.height = 32;
        // Neighbouring cells in the list get different bands; the pattern repeats every four
        // cells.
        cell.band = static_cast<int32_t>(i % 4);
        // Only the first collected cell has the two overlay images, so whichever image the
        // character's own document names first gets them.
        if (i == 0)
            cell.overlays = {"l", "r"};
        std::vector<uint8_t> bytes;
        if (!WriteCellImage(cell, bytes, error))
            return false;
        // Entry takes its data by value, so bytes is copied here and the buffer can be used again
        // for the overlays and the small image.
        entries.push_back(Entry(code + cell.name + ".hip", bytes));
        for (const std::string& side : cell.overlays) {
            if (!WriteOverlayImage(cell, side[0], bytes, error))
                return false;
            entries.push_back(Entry(code + cell.name + side + ".hip", bytes));
        }
        CellSource small = cell;
        small.width = 12;
        small.height = 16;
        if (!WriteCellImage(small, bytes, error))
            return false;
        entries.push_back(Entry(code + cell.name + "s.hip", bytes));
    }
    std::vector<uint8_t> archive;
    return Package(entries, &archive, error) && WriteFile(folder, "gen/char/char_" + code + "_img.pac", archive, error);
}

// Builds the sound bank and its cue table from one list, so the names in both agree. Cues and
// waves are paired by index and must grow together.
bool WriteVoices(const std::string& folder, const std::string& code, std::string* error)
{
    std::vector<std::string> cues;
    std::vector<xact_tools::PcmWave> waves;
    for (const std::string& voice : MatchVoiceCodes()) {
        cues.push_back(code + voice);
        // The cue is already pushed, so the count starts at 1: the second argument runs from 1617
        // for the first voice to 4410 for the twentieth, and no two voices get the same wave.
        waves.push_back(xact_tools::MakeToneWave(22050, 1470 + static_cast<uint32_t>(cues.size()) * 147));
    }
    xact_tools::BankSet set;
    std::vector<uint8_t> banks, table;
    // The && chain also sets the order: set is filled before its two banks are read for the
    // package, and both packages exist before either file is written.
    return xact_tools::WriteSimpleBankSet("vbtl_" + code, cues, waves, &set, error) &&
           Package({Entry("vbtl_" + code + ".xsb", set.soundBank), Entry("vbtl_" + code + ".xwb", set.waveBank)},
                   &banks, error) &&
           Package({Entry("vbtldb_" + code + ".bin", VoiceCueTable(cues))}, &table, error) &&
           WriteFile(folder, "gen/sound/Voice/vbtl_" + code + "_0.pac", banks, error) &&
           WriteFile(folder, "gen/sound/Voice/vbtldb_" + code + "_0.pac", table, error);
}

// Writes one spark record and its texture, both tinted with the character's colour. Each minimum
// equals its maximum, which leaves no spread in count, lifetime or start size.
bool WriteParticleBank(const std::string& folder, const std::string& code, uint32_t colour, std::string* error)
{
    particle_tools::BankDesc bank;
    particle_tools::RecordDesc r;
    r.name = code + "_spark";
    r.countMax = r.countMin = 3;
    r.lifeMax = r.lifeMin = 20;
    r.anime.startColour = r.anime.middleColour = colour;
    // Keeps the colour but clears the top byte, the alpha, so a spark ends fully transparent:
    // 0xFFE0504A becomes 0x00E0504A.
    r.anime.endColour = colour & 0x00ffffffu;
    r.anime.startSizeMax[0] = r.anime.startSizeMax[1] = 6.0f;
    r.anime.startSizeMin[0] = r.anime.startSizeMin[1] = 6.0f;
    r.anime.rect[2] = r.anime.rect[3] = 16.0f;
    r.emit.particleScale = 1.0f;
    r.move.drag = 1.0f;
    bank.records.push_back(r);
    std::vector<uint8_t> data, texture, image;
    return particle_tools::BuildDataPackage(bank, data, error) &&
           HipBytes(16, 16, [colour](int32_t x, int32_t y) { return ((x ^ y) & 4) ? colour : 0xffffffffu; }, texture,
                    error) &&
           particle_tools::BuildImagePackage(texture, image, error) &&
           WriteFile(folder, "gen/particle/particle_dat_" + code + ".pac", data, error) &&
           WriteFile(folder, "gen/particle/particle_img_" + code + ".pac", image, error);
}

}  // namespace

// Nests three sub-packs (models, events, motions) in one pack and puts the textures in a second
// file beside it. The stem names the files and the prefix the entries inside: "AMBER" and "amber"
// give eff3d_AMBER.pac holding amber_prop.mua. With markers set, the marker models and a white
// texture join the same two packages.
bool WriteEffect3DPack(const std::string& folder, const std::string& stem, const std::string& prefix, uint32_t colour,
                       std::string* error, bool markers)
{
    std::vector<uint8_t> models, motions, events, pack, images;
    const std::vector<uint32_t> pixels(4 * 4, colour);
    std::vector<PackageEntry> modelEntries = {
        Entry(prefix + "_prop.mua", formats3d_tools::WriteMua(formats3d_tools::SampleModel()))};
    std::vector<PackageEntry> imageEntries = {
        Entry("body.dds", formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(4, 4, pixels, false)))};
    if (markers) {
        for (const formats3d_tools::MarkerModelSource& model : formats3d_tools::MatchMarkerModels())
            modelEntries.push_back(Entry(model.name + ".mua", formats3d_tools::WriteMarkerModel(model)));
        const std::vector<uint32_t> white(4 * 4, 0xFFFFFFFFu);
        imageEntries.push_back(
            Entry("white.dds", formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(4, 4, white, false))));
    }
    return Package(modelEntries, &models, error) &&
           Package({Entry(prefix + "_spin_000.mot", formats3d_tools::WriteMmot(formats3d_tools::SampleMotion()))},
                   &motions, error) &&
           // Every pack carries its events' sub-pack, empty here: the loader reports a pack
           // without one as damaged.
           Package({}, &events, error) &&
           Package({Entry("mdl.pac", models), Entry("scr.pac", events), Entry("mot.pac", motions)}, &pack, error) &&
           Package(imageEntries, &images, error) &&
           WriteFile(folder, "gen/eff3d/eff3d_" + stem + ".pac", pack, error) &&
           WriteFile(folder, "gen/eff3d/eff3d_" + stem + "_img.pac", images, error);
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& MatchCharacterCodes()
{
    static const std::vector<std::string> codes = {"amber", "basil", "cobalt", "dune"};
    return codes;
}

const std::vector<std::string>& MatchVoiceCodes()
{
    // The codes the match characters play: results, the full gauge, the catch-up, the
    // eating race.
    static const std::vector<std::string> voices = {"013", "022", "023", "024", "025", "027", "031", "128",
                                                    "134", "135", "219", "220", "222", "328", "329", "331",
                                                    "414", "437", "438", "443"};
    return voices;
}

// Reads the character's own document before the shared one, so its own images take the first
// places, and an image named in both appears once. The list is added to, not cleared, and may be
// partly filled on failure. A document that parses but has no AnimList adds nothing and is no
// error.
bool CollectMatchCells(const std::string& ownDocument, const std::string& sharedDocument,
                       std::vector<std::string>* cells, std::string* error)
{
    for (const std::string* text : {&ownDocument, &sharedDocument}) {
        // With exceptions turned off, a syntax error comes back as a discarded value instead of a
        // throw.
        const json document = json::parse(*text, nullptr, false);
        if (document.is_discarded()) {
            if (error != nullptr)
                *error = "an action document does not parse";
            return false;
        }
        CollectFrom(document, cells);
    }
    return true;
}

bool WriteMatchCharacterSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::string shared, outGame;
    if (!ReadText(sourceFolder + "/char/default_anim.json", &shared, error) ||
        !ReadText(sourceFolder + "/char/outgame_characters.json", &outGame, error))
        return false;
    OutGameSource source;
    if (!ReadOutGameSource(outGame, &source, error))
        return false;
    // Has to come before the loop, which looks up the template codes in source.characters too.
    AddTemplateCharacters(&source);
    // The loop reads these documents back from the generated folder, so they must be on disk by
    // then.
    if (!WriteTemplateDocuments(folder, sourceFolder, error))
        return false;
    // The four made-up characters' documents are sources; the template characters' were
    // written into the generated folder (RosterContent.cpp).
    std::vector<std::pair<std::string, std::string>> documents;
    for (const std::string& code : MatchCharacterCodes())
        documents.emplace_back(code, sourceFolder + "/char/char_" + code + "_anim.json");
    for (const std::string& code : TemplateCharacterCodes())
        documents.emplace_back(code, folder + "/gen/char/char_" + code + "_anim.json");
    for (const auto& [code, path] : documents) {
        std::string own;
        std::vector<std::string> cells;
        if (!ReadText(path, &own, error) ||
            !CollectMatchCells(own, shared, &cells, error))
            return false;
        // Not the binding itself: clang 14 (the fuzz preset's) cannot capture a structured binding.
        const std::string& wanted = code;
        const auto character = std::find_if(source.characters.begin(), source.characters.end(),
                                            [&](const OutGameCharacter& c) { return c.code == wanted; });
        // The palette check also protects palettes[0] below; a character without one stops the
        // whole run rather than being skipped.
        if (character == source.characters.end() || character->palettes.empty()) {
            if (error != nullptr)
                *error = code + ": no palettes in outgame_characters.json";
            return false;
        }
        // The first colour of the first palette tints both the sparks and the 3D effect, so the
        // effects can be told apart by character.
        const uint32_t colour = character->palettes[0][0];
        std::vector<uint8_t> palettes;
        if (!WriteCells(folder, code, cells, error) || !BuildPaletteArchive(code, character->palettes, palettes, error) ||
            !WriteFile(folder, "gen/char/char_" + code + "_pal.pac", palettes, error) ||
            !WriteVoices(folder, code, error) || !WriteParticleBank(folder, code, colour, error) ||
            !WriteEffect3DPack(folder, Upper(code), code, colour, error))
            return false;
    }
    return true;
}

} // namespace content_tools
