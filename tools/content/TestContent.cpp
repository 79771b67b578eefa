#include "content/TestContent.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/File/QX_ScrambleKey.h"
#include "TZSrc/Text/SystemFontCells.h"
#include "content/CharacterContent.h"
#include "content/MatchCharacterContent.h"
#include "content/MatchFrameContent.h"
#include "content/StageContent.h"
#include "content/StoryPropContent.h"
#include "content/StoryStageContent.h"
#include "content/GalleryContent.h"
#include "content/ClubRoomContent.h"
#include "content/LobbyContent.h"
#include "content/Lobby3DContent.h"
#include "content/MainMenuContent.h"
#include "content/HelpContent.h"
#include "content/CharaMenuContent.h"
#include "content/OptionContent.h"
#include "content/RoomMatchContent.h"
#include "content/ShopContent.h"
#include "content/ResultContent.h"
#include "content/PreRaceContent.h"
#include "content/TitleContent.h"
#include "content/BitmapFontContent.h"
#include "content/ConsumerContent.h"
#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"
#include "content/SceneShowcase.h"
#include "content/UIContent.h"
#include "scene/EventProgramWriter.h"
#include "font/ToolFontWriter.h"
#include "formats2d/DdsWriter.h"
#include "formats2d/HipWriter.h"
#include "formats2d/JonWriter.h"
#include "formats3d/BackgroundWriter.h"
#include "particle/ParticleWriter.h"
#include "scene/ScriptCompiler.h"
#include "story/StoryScriptCompiler.h"
#include "xactwriter/XactWriter.h"
#include "platform/Utf.h"

namespace fs = std::filesystem;

namespace content_tools {

namespace {

bool Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes, std::string* error)
{
    const fs::path path = fs::path(folder) / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WriteWholeFile(path.string(), bytes, error);
}

std::vector<uint8_t> Text(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// One sound bank and its wave bank: a short tone per cue.
bool WriteBanks(const std::string& folder, const std::string& name, const std::vector<std::string>& cues,
                std::string* error)
{
    std::vector<xact_tools::PcmWave> waves;
    for (size_t i = 0; i < cues.size(); ++i)
        waves.push_back(xact_tools::MakeToneWave(22050, 2205 + uint32_t(i) * 441));
    xact_tools::BankSet set;
    if (!xact_tools::WriteSimpleBankSet(name, cues, waves, &set, error))
        return false;
    return Write(folder, "gen/sound/" + name + ".xsb", set.soundBank, error) &&
           Write(folder, "gen/sound/" + name + ".xwb", set.waveBank, error);
}

// A made-up image: a diagonal gradient in one hue.
bool WriteImage(const std::string& folder, const std::string& name, int32_t size, uint32_t hue, std::string* error)
{
    formats2d_tools::HipImage image;
    image.pixelFormat = 16;
    image.width = size;
    image.height = size;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const uint32_t level = uint32_t((x + y) * 255 / (2 * size - 2));
            image.values.push_back(0xFF000000u | (hue & 0x00FFFFFFu) | level);
        }
    std::vector<uint8_t> bytes;
    if (!formats2d_tools::WriteHip(image, formats2d_tools::HipEncoding::RunLength, bytes, error))
        return false;
    return Write(folder, "gen/images/" + name, bytes, error);
}


// White blocks, one per cell of a grid, on a transparent ground: each block leaves a
// one-texel margin so neighbouring glyphs stay apart.
uint32_t GridTexel(int32_t x, int32_t y, int32_t cellWidth, int32_t cellHeight)
{
    const int32_t cx = x % cellWidth, cy = y % cellHeight;
    const bool inside = cx > 0 && cx < cellWidth - 1 && cy > 0 && cy < cellHeight - 1;
    return inside ? 0xFFFFFFFFu : 0x00FFFFFFu;
}

// The system font's image: every glyph of the bitmap font's source (content/test/src/fonts/
// bitmap_font.txt) white on a transparent ground in its cell of the system font, 3 texels a
// pixel, centred across the cell with its baseline 25 texels down.
uint32_t SystemFontTexel(const std::vector<const BitmapGlyph*>& byCell, int32_t x, int32_t y)
{
    constexpr int32_t kPixel = 3, kTop = 4;
    const int32_t column = x / kSystemFontCellWidth, row = y / kSystemFontCellHeight;
    if (column >= kSystemFontColumns)
        return 0x00FFFFFFu;
    const int32_t cell = row * kSystemFontColumns + column;
    const BitmapGlyph* g = cell < int32_t(byCell.size()) ? byCell[size_t(cell)] : nullptr;
    if (g == nullptr)
        return 0x00FFFFFFu;
    const int32_t left = (kSystemFontCellWidth - g->width * kPixel) / 2;
    const int32_t px = (x % kSystemFontCellWidth - left), py = (y % kSystemFontCellHeight - kTop);
    if (px < 0 || py < 0 || px >= g->width * kPixel || py >= g->height * kPixel)
        return 0x00FFFFFFu;
    return g->ink[size_t((py / kPixel) * g->width + px / kPixel)] != 0 ? 0xFFFFFFFFu : 0x00FFFFFFu;
}

// The font package's sources: the tool font's glyph table (printable ASCII in 8 x 16 cells
// of a 128 x 128 image, "Font00.hip") and a package of the font images, the second one the
// fixed-cell system font's image (30 x 36 cells, 12 to a row, 512 x 512) with the bitmap
// font's letters, digits and symbols in the system font's cells.
bool WriteFonts(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::vector<BitmapGlyph> glyphs;
    if (!ReadBitmapFont(sourceFolder + "/fonts/bitmap_font.txt", glyphs, error))
        return false;
    std::vector<const BitmapGlyph*> byCell(size_t(kSystemFontBlankCell) + 1, nullptr);
    for (const BitmapGlyph& g : glyphs) {
        const int32_t cell = SystemFontCell(uint32_t(uint8_t(g.character)));
        if (cell != kSystemFontBlankCell)
            byCell[size_t(cell)] = &g;
    }
    constexpr int32_t kCellW = 8, kCellH = 16, kColumns = 16, kAtlas = 128;
    font_tools::ToolFontDesc desc;
    desc.type = font_tools::kTypeRange;
    desc.lineHeight = kCellH;
    desc.firstCode = 32;
    desc.lastCode = 126;
    for (int32_t code = desc.firstCode; code <= desc.lastCode; ++code) {
        const int32_t cell = code - desc.firstCode;
        const float left = float((cell % kColumns) * kCellW), top = float((cell / kColumns) * kCellH);
        font_tools::ToolGlyph g;
        g.left = left / kAtlas;
        g.top = top / kAtlas;
        g.right = (left + kCellW) / kAtlas;
        g.bottom = (top + kCellH) / kAtlas;
        g.width = kCellW;
        g.advance = kCellW;
        desc.glyphs.push_back(g);
    }
    const std::vector<uint8_t> table = font_tools::WriteToolFont(desc);
    if (table.empty()) {
        if (error)
            *error = "the test font's glyph table could not be written";
        return false;
    }
    std::vector<uint8_t> toolImage, systemImage;
    if (!HipBytes(kAtlas, kAtlas, [](int32_t x, int32_t y) { return GridTexel(x, y, kCellW, kCellH); }, toolImage,
                  error) ||
        !HipBytes(kSystemFontTexture, kSystemFontTexture,
                  [&byCell](int32_t x, int32_t y) { return SystemFontTexel(byCell, x, y); }, systemImage, error))
        return false;
    std::vector<uint8_t> images;
    if (!BuildPackage({{"Font00.hip", toolImage}, {"Font01.hip", systemImage}}, PackageOptions(), images, error))
        return false;
    return Write(folder, "gen/fonts/Font.abc", table, error) && Write(folder, "gen/fonts/images.pac", images, error);
}

} // namespace

bool BuildTestParticleBank(std::vector<uint8_t>& data, std::vector<uint8_t>& image, std::string* error)
{
    particle_tools::BankDesc bank;
    for (const char* name : {"spark", "puff"}) {
        particle_tools::RecordDesc r;
        r.name = name;
        r.countMax = r.countMin = 4;
        r.lifeMax = r.lifeMin = 30;
        r.anime.startColour = r.anime.middleColour = 0xFFFFFFFFu;
        r.anime.endColour = 0x00FFFFFFu;
        r.anime.startSizeMax[0] = r.anime.startSizeMax[1] = 8.0f;
        r.anime.startSizeMin[0] = r.anime.startSizeMin[1] = 8.0f;
        r.anime.rect[2] = 64.0f;
        r.anime.rect[3] = 32.0f;
        r.emit.particleScale = 1.0f;
        r.move.drag = 1.0f;
        bank.records.push_back(r);
    }
    std::vector<uint8_t> texture;
    return particle_tools::BuildDataPackage(bank, data, error) &&
           HipBytes(64, 32, [](int32_t x, int32_t y) { return GridTexel(x, y, 32, 32); }, texture, error) &&
           particle_tools::BuildImagePackage(texture, image, error);
}

namespace {

bool WriteParticles(const std::string& folder, std::string* error)
{
    std::vector<uint8_t> data, image;
    if (!BuildTestParticleBank(data, image, error))
        return false;
    return Write(folder, "gen/particle/particle_dat_e0.pac", data, error) &&
           Write(folder, "gen/particle/particle_img_e0.pac", image, error);
}

std::string Rows(int count, int length, int base)
{
    std::string rows = "[";
    for (int r = 0; r < count; ++r) {
        rows += r ? ",[" : "[";
        for (int i = 0; i < length; ++i)
            rows += (i ? "," : "") + std::to_string(base + i);
        rows += "]";
    }
    return rows + "]";
}

std::string LobbyAvatarCodes()
{
    std::string codes = "[";
    for (int i = 0; i < 46; ++i)
        codes += (i ? ", \"" : "\"") + LobbyAvatarCode(i) + "\"";
    return codes + "]";
}

std::string StoryCharacterCodes()
{
    std::string codes = "[";
    for (int i = 0; i < 32; ++i)
        codes += (i ? ", \"" : "\"") + StoryCharacterCode(i) + "\"";
    return codes + "]";
}

// The made-up characters (RosterContent.cpp), all selectable.
std::string GameTables()
{
    return std::string("{\n  \"characters\": ") + CharacterTableJson() + ",\n  \"selectable\": " +
           SelectableJson() + ",\n" +
           "  \"language_id_tables\": " + NameOrderTablesJson() + ",\n"
           "  \"language_find_tables\": " + NameOrderTablesJson() + ",\n"
           "  \"best_score_initials\": \"FLR\",\n"
           "  \"status_values\": " + Rows(11, 11, 1) + ",\n"
           // The older lobby's 46 made-up avatar codes.
           "  \"lobby_avatar_codes\": " + LobbyAvatarCodes() + ",\n"
           // The story's 32 made-up character codes.
           "  \"story_character_codes\": " + StoryCharacterCodes() + "\n}\n";
}

// A package of one sprite layout: one part drawn from image 0 of the names given.
bool WriteLayouts(const std::string& folder, const std::string& name, const std::vector<std::string>& images,
                  std::string* error)
{
    formats2d_tools::JonLayout layout;
    layout.names = images;
    formats2d_tools::JonPart part;
    part.source[2] = part.source[3] = 32.0f;
    part.destination[2] = part.destination[3] = 32.0f;
    layout.parts.push_back(part);
    std::vector<uint8_t> jon, package;
    if (!formats2d_tools::WriteJon(layout, jon, error))
        return false;
    std::vector<PackageEntry> entries = {{name + "_layout.jon", jon}};
    // The match's digit fonts take their textures from image 0 of these layouts.
    if (name == "maingame")
        for (const char* font : {"num_damage", "num_round"}) {
            formats2d_tools::JonLayout digits = layout;
            digits.names = {std::string(font) + ".png"};
            entries.push_back({std::string(font) + ".jonbin", {}});
            if (!formats2d_tools::WriteJon(digits, entries.back().data, error))
                return false;
        }
    // Scene A's layouts go on with the drawing showcase (layout 1 on).
    if (name == "fltest_a")
        for (const formats2d_tools::JonLayout& showcase : ShowcaseLayouts()) {
            entries.push_back({"showcase_" + std::to_string(entries.size()) + ".jon", {}});
            if (!formats2d_tools::WriteJon(showcase, entries.back().data, error))
                return false;
        }
    if (!BuildPackage(entries, PackageOptions(), package, error))
        return false;
    return Write(folder, "gen/scene/" + name + "/coldata.pac", package, error);
}

// The image archives of the made-up scenes: "fhd_ads.pac" holds the image their layouts
// name ("fltest.hip"); scene A's also holds a "ddsimg.pac" with one DDS image, scene B's
// has none (the optional entry left out).
bool WriteSceneImages(const std::string& folder, std::string* error)
{
    std::vector<uint8_t> hip;
    if (!HipBytes(
            32, 32, [](int32_t x, int32_t y) { return 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 8); }, hip,
            error))
        return false;
    std::vector<PackageEntry> images = {{"fltest.hip", hip}};
    for (const ShowcaseImage& image : ShowcaseImages()) {
        images.push_back({image.name, {}});
        const uint32_t argb = image.argb;
        if (!HipBytes(image.size, image.size, [argb](int32_t, int32_t) { return argb; }, images.back().data, error))
            return false;
    }
    std::vector<uint8_t> fhd;
    if (!BuildPackage(images, PackageOptions(), fhd, error) ||
        !Write(folder, "gen/scene/fltest_images/fhd_ads.pac", fhd, error))
        return false;
    const std::vector<uint32_t> pixels(16 * 16, 0xFF30C060u);
    const std::vector<uint8_t> dds = formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(16, 16, pixels, false));
    std::vector<uint8_t> ddsPackage;
    return BuildPackage({{"fltest_dds.dds", dds}}, PackageOptions(), ddsPackage, error) &&
           Write(folder, "gen/scene/fltest_images/ddsimg.pac", ddsPackage, error);
}

// The image a scene's generated layout draws: the static group's resident image, the UI
// test scene's marker, else the made-up scenes' image.
std::string LayoutImageOf(const std::string& scene)
{
    if (scene == "static")
        return "simg00.png";
    return scene == "UITest" ? "uitest_marker.png" : "fltest.png";
}

bool ReadSceneSourceParts(const fs::path& source, std::string* out, std::string* error)
{
    std::vector<fs::path> parts{source};
    std::error_code ec;
    const std::string prefix = source.stem().string() + ".";
    std::vector<fs::path> more;
    for (const fs::directory_entry& file : fs::directory_iterator(source.parent_path(), ec)) {
        const std::string name = file.path().filename().string();
        if (file.path().extension() == ".fls" && name.rfind(prefix, 0) == 0 && name != source.filename().string())
            more.push_back(file.path());
    }
    std::sort(more.begin(), more.end());
    parts.insert(parts.end(), more.begin(), more.end());
    out->clear();
    for (const fs::path& part : parts) {
        std::vector<uint8_t> text;
        if (!ReadWholeFile(part.string(), text, error))
            return false;
        out->append(text.begin(), text.end());
        out->push_back('\n');
    }
    return true;
}

// The scene scripts of src/scene: each "<name>.fls" becomes gen/scene/<name>/Script.bin
// with a coldata.pac beside it; "fltest_broken" is scene A's script cut short, for the
// tests of a broken archive. A part "<name>.<part>.fls" is compiled after its scene's own
// source, in name order.
bool WriteSceneSources(const std::string& sourceFolder, const std::string& folder, std::string* error)
{
    const fs::path scenes = fs::path(sourceFolder) / "src" / "scene";
    std::error_code ec;
    if (!fs::is_directory(scenes, ec))
        return true;
    std::vector<fs::path> sources;
    for (const fs::directory_entry& file : fs::directory_iterator(scenes, ec))
        if (file.path().extension() == ".fls" && file.path().stem().extension().empty())
            sources.push_back(file.path());
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        std::string text;
        if (!ReadSceneSourceParts(source, &text, error))
            return false;
        scene_tools::Script script;
        if (!scene_tools::CompileScript(text, source.string(), script, error))
            return false;
        const std::string name = source.stem().string();
        const std::vector<uint8_t> bytes = scene_tools::WriteScript(script);
        if (!Write(folder, "gen/scene/" + name + "/Script.bin", bytes, error) ||
            !WriteLayouts(folder, name, {LayoutImageOf(name)}, error))
            return false;
        if (name == "fltest_a") {
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2));
            if (!Write(folder, "gen/scene/fltest_broken/Script.bin", cut, error))
                return false;
        }
    }
    return true;
}

// The files of src/<folder> whose names end in `extension`, in name order (none when the
// folder is absent).
std::vector<fs::path> SourcesIn(const std::string& sourceFolder, const char* folder, const char* extension)
{
    const fs::path where = fs::path(sourceFolder) / "src" / folder;
    std::vector<fs::path> sources;
    std::error_code ec;
    if (!fs::is_directory(where, ec))
        return sources;
    for (const fs::directory_entry& file : fs::directory_iterator(where, ec))
        if (file.path().extension() == extension)
            sources.push_back(file.path());
    std::sort(sources.begin(), sources.end());
    return sources;
}

// The event programs of src/event: each "<name>.evs" source becomes gen/event/<name>.evp,
// the container the event scripts load (docs/scenes.md).
bool WriteEventSources(const std::string& sourceFolder, const std::string& folder, std::string* error)
{
    for (const fs::path& source : SourcesIn(sourceFolder, "event", ".evs")) {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(source.string(), bytes, error))
            return false;
        std::vector<scene_tools::EventCommand> commands;
        if (!scene_tools::ParseEventSource(std::string(bytes.begin(), bytes.end()), source.string(), commands, error) ||
            !Write(folder, "gen/event/" + source.stem().string() + ".evp", scene_tools::WriteEventProgram(commands),
                   error))
            return false;
    }
    return true;
}

// The story scripts of src/story: each "<name>.fss" source becomes the script package
// gen/adv/script/<name>.pac (one entry, "<name>"), as ferrolune-story writes it.
// The story scenes' text packages: src/story/text/<language>/<package>.txt (id, speaker code,
// speaker name, text; tab-separated, "-" for none, "<LF>" a line feed) becomes
// gen/adv/text/<language>/text_<package>.pac with the font of the glyphs it uses ("font.hip",
// "font.abc") and "string.atf": each id's text, "NAME_" + id its speaker's name and "CHID_" +
// id its speaker's code.
bool WriteStoryTexts(const std::string& sourceFolder, const std::string& folder, std::string* error)
{
    for (const std::string& language : ConsumerLanguageCodes()) {
        for (const fs::path& source : SourcesIn(sourceFolder, ("story/text/" + language).c_str(), ".txt")) {
            std::vector<uint8_t> bytes;
            if (!ReadWholeFile(source.string(), bytes, error))
                return false;
            std::vector<formats2d_tools::AtfRow> rows;
            std::istringstream lines(std::string(bytes.begin(), bytes.end()));
            std::string line;
            for (int32_t number = 1; std::getline(lines, line); ++number) {
                if (line.empty() || line[0] == '#')
                    continue;
                std::vector<std::string> fields;
                std::istringstream cut(line);
                for (std::string field; std::getline(cut, field, '\t');)
                    fields.push_back(field);
                if (fields.size() != 4 || fields[0].empty()) {
                    if (error != nullptr)
                        *error = source.string() + ":" + std::to_string(number) + ": not id, code, name and text";
                    return false;
                }
                std::string text = fields[3];
                for (std::size_t at; (at = text.find("<LF>")) != std::string::npos;)
                    text.replace(at, 4, "\n");
                rows.push_back({fields[0], plat::utf::ToUtf16(text)});
                if (fields[2] != "-")
                    rows.push_back({"NAME_" + fields[0], plat::utf::ToUtf16(fields[2])});
                if (fields[1] != "-")
                    rows.push_back({"CHID_" + fields[0], plat::utf::ToUtf16(fields[1])});
            }
            std::vector<uint8_t> package;
            if (!BuildTextPackage(rows, language, 36, package, error, "string.atf") ||
                !Write(folder, "gen/adv/text/" + language + "/text_" + source.stem().string() + ".pac", package, error))
                return false;
        }
    }
    return true;
}

// The story scenes' voices: src/story/voice/<package>_<scene>.json ("Tones": a cue named by a
// text id and its length in frames) becomes the sound and wave bank of
// gen/adv/sound/voice/<package>/voice_<scene>.xsb and .xwb.
bool WriteStoryVoices(const std::string& sourceFolder, const std::string& folder, std::string* error)
{
    for (const fs::path& source : SourcesIn(sourceFolder, "story/voice", ".json")) {
        const std::string stem = source.stem().string();
        const std::size_t cut = stem.find('_');
        if (cut == std::string::npos) {
            if (error != nullptr)
                *error = source.filename().string() + ": not named <package>_<scene>";
            return false;
        }
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(source.string(), bytes, error))
            return false;
        std::vector<std::string> cues;
        std::vector<xact_tools::PcmWave> waves;
        try {
            const nlohmann::json voices = nlohmann::json::parse(bytes.begin(), bytes.end());
            for (const nlohmann::json& tone : voices.at("Tones")) {
                const int32_t frames = tone.at("Frames").get<int32_t>();
                if (frames <= 0 || frames > 60 * 60)
                    throw std::invalid_argument("a tone of " + std::to_string(frames) + " frames");
                cues.push_back(tone.at("Cue").get<std::string>());
                waves.push_back(xact_tools::MakeToneWave(22050, uint32_t(frames) * 22050u / 60u));
            }
        } catch (const std::exception& e) {
            if (error != nullptr)
                *error = source.filename().string() + ": " + e.what();
            return false;
        }
        const std::string name = "voice_" + stem.substr(cut + 1);
        xact_tools::BankSet set;
        const std::string base = "gen/adv/sound/voice/" + stem.substr(0, cut) + "/" + name;
        if (!xact_tools::WriteSimpleBankSet(name, cues, waves, &set, error) ||
            !Write(folder, base + ".xsb", set.soundBank, error) || !Write(folder, base + ".xwb", set.waveBank, error))
            return false;
    }
    return true;
}

bool WriteStorySources(const std::string& sourceFolder, const std::string& folder, std::string* error)
{
    for (const fs::path& source : SourcesIn(sourceFolder, "story", ".fss")) {
        std::vector<uint8_t> text;
        if (!ReadWholeFile(source.string(), text, error))
            return false;
        std::vector<uint8_t> package;
        std::string fault;
        if (!story_tool::CompileStoryPackage({{source.filename().string(), std::string(text.begin(), text.end())}},
                                             package, fault)) {
            if (error != nullptr)
                *error = fault;
            return false;
        }
        if (!Write(folder, "gen/adv/script/" + source.stem().string() + ".pac", package, error))
            return false;
    }
    if (!WriteStoryTexts(sourceFolder, folder, error) || !WriteStoryVoices(sourceFolder, folder, error))
        return false;
    // The story scenes' common images (the chapter title's plates, the message window's and
    // the backlog's images).
    if (!WriteDescribedArchives(folder, "gen/adv", (fs::path(sourceFolder) / "src/ui/adv_common_images.json").string(),
                                {{"common_ui", {}}}, error))
        return false;
    // The staff roll's images (its background, bottom mask, line icon and the test roll's
    // line images).
    if (!WriteDescribedArchives(folder, "gen/adv", (fs::path(sourceFolder) / "src/ui/adv_staffroll_images.json").string(),
                                {{"staffroll_ui", {}}}, error))
        return false;
    // The test scenes' pictures and their music: a tone of ten seconds under the music's name.
    if (!WriteDescribedArchives(folder, "gen/adv", (fs::path(sourceFolder) / "src/ui/adv_story_images.json").string(),
                                {{"storytest_cg", {}}, {"storytest_cg2", {}}, {"storytest_sprite", {}},
                                 {"storytest_glow", {}}},
                                error))
        return false;
    // The third picture in the second form: an image package of 8-bit indices and a package
    // of their palettes (a full-screen ramp of 16 bands, green to white), one file each; its
    // name on the left in the lightest entry (below where the chapter title's plate rests, which
    // the scene shows over it), "BR" at the bottom right in the darkest.
    std::vector<BitmapGlyph> glyphs;
    if (!ReadBitmapFont(sourceFolder + "/src/fonts/bitmap_font.txt", glyphs, error))
        return false;
    const BitmapTextStamp name(glyphs, "CG3", 60, 240, 20), corner(glyphs, "BR", 1620, 880, 20);
    std::vector<uint8_t> indexed;
    if (!HipBytesOfFormat(1, 1920, 1080,
                          [&](int32_t x, int32_t y) {
                              return name.Ink(x, y) ? 16u : corner.Ink(x, y) ? 1u : uint32_t(1 + x / 120);
                          },
                          indexed, error))
        return false;
    std::vector<uint32_t> ramp(256, 0xFF000000u);
    // Entries from 1: the renderer draws entry 0 of a palette transparent.
    for (uint32_t i = 0; i < 16; ++i)
        ramp[i + 1] = 0xFF000000u | (i * 16) << 16 | 0xA000u | (i * 16);
    std::vector<PackageEntry> imageEntries(1), paletteEntries(1), pairEntries(2);
    imageEntries[0].name = "storytest_cg3.hip";
    imageEntries[0].data = std::move(indexed);
    paletteEntries[0].name = "storytest_cg3.hpl";
    paletteEntries[0].data = formats2d_tools::WritePalette(ramp);
    pairEntries[0].name = "img.pac";
    pairEntries[1].name = "pal.pac";
    std::vector<uint8_t> pair;
    if (!BuildPackage(imageEntries, PackageOptions{}, pairEntries[0].data, error) ||
        !BuildPackage(paletteEntries, PackageOptions{}, pairEntries[1].data, error) ||
        !BuildPackage(pairEntries, PackageOptions{}, pair, error) ||
        !Write(folder, "gen/adv/storytest_cg3.pac", pair, error))
        return false;
    xact_tools::BankSet music;
    return xact_tools::WriteSimpleBankSet("storytest_bgm", {"storytest_bgm"}, {xact_tools::MakeToneWave(22050, 22050 * 10)},
                                          &music, error) &&
           Write(folder, "gen/sound/BGM/storytest_bgm.xsb", music.soundBank, error) &&
           Write(folder, "gen/sound/BGM/storytest_bgm.xwb", music.waveBank, error);
}

// The 3D backgrounds of src/bg: each "<name>.json" becomes gen/bg/<name>/ with the model
// pack's three sub-packs, the image pack and the collision mesh.
bool WriteBackgroundSources(const std::string& sourceFolder, const std::string& folder, std::string* error)
{
    for (const fs::path& source : SourcesIn(sourceFolder, "bg", ".json")) {
        BackgroundPack pack;
        if (!BuildBackgroundPack(source.string(), &pack, error))
            return false;
        const std::string base = "gen/bg/" + source.stem().string() + "/";
        if (!Write(folder, base + "model.pac", pack.modelPack, error) ||
            !Write(folder, base + "img.pac", pack.imagePack, error) ||
            !Write(folder, base + "col.bin", pack.collision, error))
            return false;
    }
    return true;
}

} // namespace

bool ReadSceneSource(const std::string& sourcePath, std::string* out, std::string* error)
{
    return ReadSceneSourceParts(fs::path(sourcePath), out, error);
}

bool BuildBackgroundPack(const std::string& descriptionPath, BackgroundPack* out, std::string* error)
{
    std::vector<uint8_t> text;
    if (!ReadWholeFile(descriptionPath, text, error))
        return false;
    formats3d_tools::BackgroundSource source;
    std::string why;
    if (!formats3d_tools::ReadBackgroundSource(std::string(text.begin(), text.end()), &source, &why)) {
        if (error)
            *error = descriptionPath + ": " + why;
        return false;
    }
    const formats3d_tools::BackgroundFiles files = formats3d_tools::WriteBackground(source);
    // Each package is built from a named list of its own (one entry at a time).
    auto pack = [&](const std::string& name, const std::vector<uint8_t>& data, std::vector<uint8_t>& into) {
        std::vector<PackageEntry> entries(1);
        entries[0].name = name;
        entries[0].data = data;
        return BuildPackage(entries, PackageOptions(), into, error);
    };
    std::vector<uint8_t> models, motions, events;
    if (!pack(files.modelFile, files.model, models) || !pack(files.motionFile, files.motion, motions) ||
        !pack(files.eventFile, files.event, events))
        return false;
    out->name = source.name;
    std::vector<PackageEntry> parts(3);
    parts[0].name = "mdl.pac";
    parts[0].data = models;
    parts[1].name = "mot.pac";
    parts[1].data = motions;
    parts[2].name = "scr.pac";
    parts[2].data = events;
    if (!BuildPackage(parts, PackageOptions(), out->modelPack, error))
        return false;
    const std::vector<uint32_t> white(8 * 8, 0xFFFFFFFFu);
    if (!pack(files.textureFile, formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(8, 8, white, false)),
              out->imagePack))
        return false;
    out->collision = files.collision;
    return true;
}

bool WriteGeneratedTestSources(const std::string& folder, std::string* error)
{
    xact_tools::GlobalSettingsImage settings;
    if (!xact_tools::WriteGlobalSettings(xact_tools::StandardGlobalSettings(), &settings, error) ||
        !Write(folder, "gen/sound/shared_setting.xgs", settings.bytes, error))
        return false;
    // The effects bank: the credit chime, then every menu sound the legacy layer's shortcuts
    // name, then the reward list's stamp and the quick-match notice's countdown tick
    // (appended, so the earlier cues keep their numbers), then the sound options' samples,
    // then the tone the story test scene plays looping (the story's sound effects play from
    // this slot), then the survival run's robot shot and its bullets' launches, bursts,
    // explosions, hums and hits, then the survival hub's cursor, window, opening and closing sounds
    // (the survival popups' cursor and opening among them), then the popups' decide and refusal,
    // then the hub's departure, typing and taxi sounds, then the power-up and the points sounds.
    if (!WriteBanks(folder, "se00",
                    {"se000", "se001", "401_credit", "se002", "se004", "se007", "se008", "se015", "se023", "se024",
                     "se531", "se3010", "se485", "se4060", "se4061", "se4070", "se4080", "se1030", "brg010_eng",
                     "brg010_jpn", "ns072", "stage_se_31", "storytest_loop", "se422", "se428", "se429", "se430",
                     "se431", "se432", "se433", "se434", "se435", "se401", "se402", "se481", "se482", "se400",
                     "se416", "se399", "se403", "se484", "se406", "se407"},
                    error) ||
        !WriteBanks(folder, "bgm002", {"bgm002"}, error) || !WriteBanks(folder, "bgm003", {"bgm003"}, error) ||
        !WriteBanks(folder, "ns000", {"ns000"}, error) || !WriteBanks(folder, "eyecatch", {"eyecatch"}, error) ||
        !WriteBanks(folder, "bgm037", {"bgm037"}, error) || !WriteBanks(folder, "bgm041", {"bgm041"}, error))
        return false;
    if (!WriteImage(folder, "simg00.hip", 64, 0x00204080u, error) ||
        !WriteImage(folder, "simg01.hip", 32, 0x00802040u, error))
        return false;
    if (!WriteParticles(folder, error) || !WriteSceneImages(folder, error))
        return false;
    return Write(folder, "gen/game_tables.json", Text(GameTables()), error);
}

bool BuildTestContent(const std::string& manifestPath, const std::string& keyPath, const std::string& outFolder,
                      std::string* error)
{
    QX_ScrambleKey key;
    if (!QX_ScrambleKey::LoadFile(keyPath, key, error))
        return false;
    std::vector<uint8_t> manifest;
    if (!ReadWholeFile(manifestPath, manifest, error))
        return false;
    const std::string generated = outFolder + ".sources";
    std::string manifestFolder = fs::path(manifestPath).parent_path().string();
    if (manifestFolder.empty())
        manifestFolder = ".";
    if (!WriteGeneratedTestSources(generated, error) ||
        !WriteFonts(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteSceneSources(manifestFolder, generated, error) ||
        !WriteEventSources(manifestFolder, generated, error) ||
        !WriteStorySources(manifestFolder, generated, error) ||
        !WriteBackgroundSources(manifestFolder, generated, error) ||
        !WriteConsumerTestSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteUITestSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteTitleSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteResultSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteMainMenuSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteHelpSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteCharaMenuSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteOptionSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteShopSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteRoomMatchSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteProfileSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteEyecatchSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteSurvivalHubSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteMemberSelectionSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteGallerySources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteLocalMatchMenuSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteOnlineMatchSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteAdvMenuSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteOutGameCharacterSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteRosterSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteMatchCharacterSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteMatchFrameSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteStageSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteLobbySources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteClubRoomSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteStoryStageSources(generated, (fs::path(manifestFolder) / "src").string(), error) ||
        !WriteStoryPropSources(generated, error) ||
        !WriteLobby3DSources(generated, (fs::path(manifestFolder) / "src").string(), error))
        return false;
    std::string reason;
    // The template characters' match files and the club-room characters' files follow the
    // manifest's own lines.
    const std::string lines =
        std::string(manifest.begin(), manifest.end()) + TemplateCharacterManifest() + ClubRoomCharacterManifest();
    if (!BuildContentFolder(lines, std::vector<std::string>{manifestFolder, generated},
                            outFolder, key, &reason)) {
        if (error)
            *error = manifestPath + ": " + reason;
        return false;
    }
    return true;
}

} // namespace content_tools
