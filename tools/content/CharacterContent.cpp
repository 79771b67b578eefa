/*
 * Turns the JSON description of the out-game characters into archives of indexed images, palette
 * archives and action documents. WriteOutGameCharacterSources drives the work: ReadOutGameSource
 * parses and checks the text, AddTemplateCharacters may extend the result, and the Build and Write
 * functions turn it into files under the output folder. Pictures are computed texel by texel from
 * a CellSource, so no image data is read. Palettes travel apart from the images, and the two meet
 * only through the index values 1 to 3. Failures come back as false with a reason, and the readers
 * catch the JSON library's exceptions.
 */
#include "content/CharacterContent.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"
#include "formats2d/HipWriter.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Largest width or height Usable accepts, in texels: a cell 512 wide passes and one 513 wide is
// refused.
constexpr int32_t kMaxEdge = 512;

// Returns false so that a caller can store the reason and leave in one statement. A null `error`
// is allowed and drops the reason.
bool Fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

// The callback yields a palette index widened to 32 bits, not a colour; the colours are written
// separately by WriteCharacterPalette.
template <typename Texel>
bool IndexedHip(int32_t width, int32_t height, Texel texel, std::vector<uint8_t>& out, std::string* error)
{
    return HipBytesOfFormat(1, width, height, texel, out, error, true);
}

// Parses a hexadecimal string with alpha in the top byte: "FF3C78C8" gives 0xFF3C78C8. A JSON
// number or text without a leading hex digit throws, which ReadOutGameSource turns into its error.
uint32_t Colour(const json& v) { return uint32_t(std::stoul(v.get<std::string>(), nullptr, 16)); }

// Name, Width and Height are required and throw when missing; the other members keep their
// defaults. Ranges are not checked here, so the callers pass the result to Usable.
CellSource ReadCell(const json& c)
{
    CellSource cell;
    cell.name = c.at("Name").get<std::string>();
    cell.width = c.at("Width").get<int32_t>();
    cell.height = c.at("Height").get<int32_t>();
    cell.band = c.value("Band", 0);
    cell.top = c.value("Top", 0);
    if (c.contains("Overlays"))
        cell.overlays = c.at("Overlays").get<std::vector<std::string>>();
    return cell;
}

// A cell entry must hold at least a suffix and a frame count, and ItemPos at least three numbers,
// or at() throws. Without ItemPos the position declared in ActionSource stays.
ActionSource ReadAction(const json& a)
{
    ActionSource action;
    action.name = a.at("Name").get<std::string>();
    action.loop = a.value("Loop", false);
    for (const json& c : a.at("Cells"))
        action.cells.emplace_back(c.at(0).get<std::string>(), c.at(1).get<int32_t>());
    if (a.contains("ItemPos"))
        for (size_t i = 0; i < 3; ++i)
            action.itemPos[i] = a.at("ItemPos").at(i).get<float>();
    return action;
}

std::vector<ActionSource> ReadActions(const json& list)
{
    std::vector<ActionSource> out;
    for (const json& a : list)
        out.push_back(ReadAction(a));
    return out;
}

// Asks for at least 8 figure rows below the clear ones: height 96 with Top 90 leaves 6 and is
// refused. The overlay test lets BuildCellArchive take side[0] without meeting an empty string.
bool Usable(const CellSource& c)
{
    if (c.name.empty() || c.width < 8 || c.height - c.top < 8 || c.width > kMaxEdge || c.height > kMaxEdge ||
        c.band < 0 || c.top < 0)
        return false;
    for (const std::string& side : c.overlays)
        if (side != "l" && side != "r")
            return false;
    return true;
}

// `name` may carry folders ("gen/title/..."), so the parent is made first. The error_code overload
// does not throw for a file system error; the outcome reported is that of the write.
bool WriteFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes, std::string* error)
{
    const fs::path path = fs::path(folder) / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WriteWholeFile(path.string(), bytes, error);
}

} // namespace

uint8_t CellTexel(const CellSource& cell, int32_t x, int32_t y)
{
    if (y < cell.top)
        return 0;
    y -= cell.top;
    const int32_t height = cell.height - cell.top;
    if (x < 2 || y < 2 || x >= cell.width - 2 || y >= height - 2)
        return 2;
    const int32_t inner = height - 4;
    // A figure of four rows or fewer is all outline and has returned above, so the modulo below is
    // not reached with inner at 0. With 16 rows inner is 12, and band 1 starts at row 10.
    const int32_t first = inner > 0 ? (4 + 6 * cell.band) % inner : 0;
    const int32_t row = y - 2;
    // C++ keeps the dividend's sign in %, so inner is added before the second modulo. With inner
    // 12 and first 10, row 0 gives -10, then 2, and belongs to the band: rows 10, 11, 0 and 1
    // carry it.
    const int32_t offset = ((row - first) % inner + inner) % inner;
    return offset < 4 ? 3 : 1;
}

// A cell 64 wide and 96 high with Top 16 gets a mark 16 x 10: for 'r' columns 48 to 63, rows 16 to
// 25. Any side but 'l' counts as right, so WriteOverlayImage checks the letter first.
uint8_t OverlayTexel(const CellSource& cell, char side, int32_t x, int32_t y)
{
    const int32_t w = std::max(2, cell.width / 4), h = std::max(2, (cell.height - cell.top) / 8);
    const int32_t left = side == 'l' ? 0 : cell.width - w;
    return x >= left && x < left + w && y >= cell.top && y < cell.top + h ? 3 : 0;
}

// Checks the cell again because a CellSource can also be filled without going through the readers.
bool WriteCellImage(const CellSource& cell, std::vector<uint8_t>& out, std::string* error)
{
    if (!Usable(cell))
        return Fail(error, "unusable cell " + cell.name);
    return IndexedHip(cell.width, cell.height, [&](int32_t x, int32_t y) { return uint32_t(CellTexel(cell, x, y)); },
                      out, error);
}

bool WriteOverlayImage(const CellSource& cell, char side, std::vector<uint8_t>& out, std::string* error)
{
    if (!Usable(cell) || (side != 'l' && side != 'r'))
        return Fail(error, "unusable overlay of " + cell.name);
    return IndexedHip(cell.width, cell.height,
                      [&](int32_t x, int32_t y) { return uint32_t(OverlayTexel(cell, side, x, y)); }, out, error);
}

// Colour i of the list lands on index i + 1, so a list of three supplies the body, the outline and
// the band that CellTexel writes as 1, 2 and 3.
std::vector<uint8_t> WriteCharacterPalette(const std::vector<uint32_t>& colours)
{
    std::vector<uint32_t> all = {0xFF000000u};
    all.insert(all.end(), colours.begin(), colours.end());
    return formats2d_tools::WritePalette(all);
}

// An entry is appended empty and then filled in place, its overlays following it. Code "ab" with
// cell "_walk0" and overlay "l" gives "ab_walk0" and "ab_walk0l" before the extension.
bool BuildCellArchive(const std::string& code, const std::vector<CellSource>& cells, const std::string& extension,
                      std::vector<uint8_t>& out, std::string* error)
{
    std::vector<PackageEntry> entries;
    for (const CellSource& cell : cells) {
        entries.push_back({code + cell.name + extension, {}});
        if (!WriteCellImage(cell, entries.back().data, error))
            return false;
        for (const std::string& side : cell.overlays) {
            entries.push_back({code + cell.name + side + extension, {}});
            if (!WriteOverlayImage(cell, side[0], entries.back().data, error))
                return false;
        }
    }
    return BuildPackage(entries, PackageOptions(), out, error);
}

// Numbers are padded to two digits and grow from 100 on: "e0_07.pal", "e0_12.pal", "e0_100.pal".
bool BuildPaletteArchive(const std::string& prefix, const std::vector<std::vector<uint32_t>>& palettes,
                         std::vector<uint8_t>& out, std::string* error)
{
    std::vector<PackageEntry> entries;
    for (size_t i = 0; i < palettes.size(); ++i) {
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        entries.push_back({prefix + "_" + number + ".pal", WriteCharacterPalette(palettes[i])});
    }
    return BuildPackage(entries, PackageOptions(), out, error);
}

// Writes one CellBegin per cell and repeats the action's item position in each. The JSON library
// keeps object members sorted by key, so equal actions give equal text.
std::string WriteActionDocument(const std::vector<ActionSource>& actions)
{
    json list = json::array();
    for (const ActionSource& a : actions) {
        json commands = json::array();
        for (const auto& [cell, frames] : a.cells)
            commands.push_back({{"Action", "CellBegin"},
                                {"Image", cell},
                                {"Frame", frames},
                                {"ItemPos", {a.itemPos[0], a.itemPos[1], a.itemPos[2]}}});
        json entry = {{"ActionName", a.name}, {"ActionList", commands}};
        // The player clears "AnimLoop" as an action starts; a looping action sets it again.
        if (a.loop)
            entry["InitActionList"] = json::array({{{"Action", "EnableAttribute"}, {"Attribute", "AnimLoop"}}});
        list.push_back(entry);
    }
    return json{{"AnimList", list}}.dump(1) + "\n";
}

// `*out` is assigned after the whole list has been read, so a failure leaves the caller's old
// actions in place.
bool ReadActionSources(const std::string& text, const char* key, std::vector<ActionSource>* out, std::string* error)
{
    try {
        *out = ReadActions(json::parse(text).at(key));
    } catch (const std::exception& e) {
        return Fail(error, std::string(key) + ": " + e.what());
    }
    return true;
}

// Unlike ReadActionSources this clears `*out` first and fills it as it goes, so after a failure it
// may hold the cells read so far.
bool ReadCellSources(const std::string& text, const char* key, std::vector<CellSource>* out, std::string* error)
{
    try {
        out->clear();
        const json doc = json::parse(text);
        for (const json& c : doc.at(key)) {
            out->push_back(ReadCell(c));
            if (!Usable(out->back()))
                return Fail(error, std::string(key) + ": unusable cell " + out->back().name);
        }
    } catch (const std::exception& e) {
        return Fail(error, std::string(key) + ": " + e.what());
    }
    return true;
}

// For n = 1 the hue is 47, x is 47 * 255 / 60 = 199 and the colour 0xFFFFC700. As 47 and 360 share
// no factor, hues repeat only after 360 palettes, above the 256 that ReadOutGameSource admits.
std::vector<uint32_t> SharedPaletteColours(int32_t n)
{
    // Hues 47 degrees apart at full saturation; the outline at half, the band near white.
    const uint32_t h = uint32_t(n * 47) % 360u, x = (h % 60u) * 255u / 60u;
    const uint32_t rgb[6] = {0xFF0000u | x << 8, (255u - x) << 16 | 0xFF00u, 0xFF00u | x,
                             (255u - x) << 8 | 0xFFu, x << 16 | 0xFFu, 0xFF0000u | (255u - x)};
    const uint32_t c = rgb[h / 60u];
    // The shift moves each channel's lowest bit into the top of the channel below; the mask
    // removes it. 0xFFC700 becomes 0x7F6300.
    const uint32_t dark = ((c >> 1) & 0x7F7F7Fu);
    return {0xFF000000u | c, 0xFF000000u | dark, 0xFFF0F0F0u};
}

// Fills a local source and moves it out at the end, so a failure leaves `*out` untouched.
// OutGameActions and a character's own TitleActions may be missing; the other members are
// required.
bool ReadOutGameSource(const std::string& text, OutGameSource* out, std::string* error)
{
    try {
        const json doc = json::parse(text);
        OutGameSource s;
        for (const json& c : doc.at("Cells"))
            s.cells.push_back(ReadCell(c));
        for (const json& c : doc.at("Characters")) {
            OutGameCharacter chara;
            chara.code = c.at("Code").get<std::string>();
            for (const json& p : c.at("Palettes")) {
                chara.palettes.emplace_back();
                for (const json& colour : p)
                    chara.palettes.back().push_back(Colour(colour));
            }
            if (c.contains("TitleActions"))
                chara.titleActions = ReadActions(c.at("TitleActions"));
            s.characters.push_back(std::move(chara));
        }
        s.titleActions = ReadActions(doc.at("TitleActions"));
        if (doc.contains("OutGameActions"))
            s.outGameActions = ReadActions(doc.at("OutGameActions"));
        const json& shared = doc.at("Shared");
        s.sharedPalettes = shared.at("Palettes").get<int32_t>();
        for (const json& c : shared.at("Images"))
            s.sharedImages.push_back(ReadCell(c));
        for (const auto* list : {&s.cells, &s.sharedImages})
            for (const CellSource& c : *list)
                if (!Usable(c))
                    return Fail(error, "unusable image " + c.name);
        if (s.sharedPalettes <= 0 || s.sharedPalettes > 256)
            return Fail(error, "the shared palette count must be 1..256");
        *out = std::move(s);
    } catch (const std::exception& e) {
        return Fail(error, e.what());
    }
    return true;
}

bool WriteOutGameCharacterSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    const std::string path = sourceFolder + "/char/outgame_characters.json";
    std::vector<uint8_t> text;
    if (!ReadWholeFile(path, text, error))
        return false;
    OutGameSource source;
    if (!ReadOutGameSource(std::string(text.begin(), text.end()), &source, error)) {
        // ReadOutGameSource has stored its reason by now, so the path can be put in front of it.
        if (error)
            *error = path + ": " + *error;
        return false;
    }
    // Must come before the writing below, which covers whatever `source` holds after this call.
    AddTemplateCharacters(&source);
    auto document = [](const std::vector<ActionSource>& actions) {
        const std::string doc = WriteActionDocument(actions);
        return std::vector<uint8_t>(doc.begin(), doc.end());
    };
    if (!WriteFile(folder, "gen/title/default_anim_title.json", document(source.titleActions), error))
        return false;
    // The menus' figures play the title's actions and their own.
    std::vector<ActionSource> outGame = source.titleActions;
    outGame.insert(outGame.end(), source.outGameActions.begin(), source.outGameActions.end());
    if (!WriteFile(folder, "gen/char/char_outgame_anim.json", document(outGame), error))
        return false;
    // The characters share one list of cells; their archives differ in the code that starts the
    // names and in the palettes.
    for (const OutGameCharacter& c : source.characters) {
        std::vector<uint8_t> cells, palettes;
        if (!BuildCellArchive(c.code, source.cells, "", cells, error) ||
            !BuildPaletteArchive(c.code, c.palettes, palettes, error) ||
            !WriteFile(folder, "gen/title/" + c.code + "_img.pac", cells, error) ||
            !WriteFile(folder, "gen/title/" + c.code + "_pal.pac", palettes, error))
            return false;
        // A character without title actions of its own gets no document, rather than an empty one.
        if (!c.titleActions.empty() &&
            !WriteFile(folder, "gen/title/char_" + c.code + "_anim_title.json", document(c.titleActions), error))
            return false;
    }
    // The shared images are named as the tables name them; their cells carry no code.
    std::vector<uint8_t> images, palettes;
    std::vector<std::vector<uint32_t>> shared;
    for (int32_t i = 0; i < source.sharedPalettes; ++i)
        shared.push_back(SharedPaletteColours(i));
    return BuildCellArchive("", source.sharedImages, ".hip", images, error) &&
           BuildPaletteArchive("e0", shared, palettes, error) &&
           WriteFile(folder, "gen/char/char_e0_img.pac", images, error) &&
           WriteFile(folder, "gen/char/char_e0_pal.pac", palettes, error);
}

} // namespace content_tools
