#include "content/UIContent.h"

#include "content/ConsumerContent.h"
#include "platform/Utf.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/BitmapFontContent.h"
#include "content/ConsumerContent.h"
#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/LoadingUIContent.h"
#include "content/PackageWriter.h"
#include "content/UIPatternImages.h"
#include "formats2d/DdsWriter.h"
#include "movie/MovieClipWriter.h"
#include "platform/Utf.h"
#include "xactwriter/XactWriter.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;

uint32_t Hue(uint32_t n)
{
    // Hues 53 degrees apart around the wheel, at full saturation.
    const uint32_t h = (n * 53u) % 360u, x = (h % 60u) * 255u / 60u;
    const uint32_t rgb[6] = {0xFF0000u | x << 8, (255u - x) << 16 | 0xFF00u, 0xFF00u | x,
                             (255u - x) << 8 | 0xFFu, x << 16 | 0xFFu, 0xFF0000u | (255u - x)};
    return rgb[h / 60u];
}

// The colour with its red, green and blue times eighths / 8.
uint32_t Shade(uint32_t argb, uint32_t eighths)
{
    const uint32_t r = ((argb >> 16) & 0xFFu) * eighths / 8u, g = ((argb >> 8) & 0xFFu) * eighths / 8u,
                   b = (argb & 0xFFu) * eighths / 8u;
    return (argb & 0xFF000000u) | r << 16 | g << 8 | b;
}

uint32_t ParseColour(const nlohmann::json& value) { return uint32_t(std::stoul(value.get<std::string>(), nullptr, 16)); }

} // namespace

uint32_t SliceImageTexel(const SliceColours& c, int32_t x, int32_t y)
{
    const bool insideX = x >= c.x && x < c.x + c.width, insideY = y >= c.y && y < c.y + c.height;
    const uint32_t base = insideX && insideY ? c.centre : (insideX || insideY) ? c.edge : c.corner;
    // Right of the stretch region three quarters, below it half as bright: every corner and
    // edge reads differently, so a mirrored or flipped slice shows as well.
    uint32_t eighths = x >= c.x + c.width ? 6 : 8;
    if (y >= c.y + c.height)
        eighths /= 2;
    return Shade(base, eighths);
}

uint32_t GlyphCellTexel(int32_t cell, int32_t x, int32_t y, int32_t cellSize, int32_t bits)
{
    // The bars fill the lower third: bar k is light when bit k of the number is set.
    if (y >= cellSize * 2 / 3) {
        const int32_t bar = x * bits / cellSize;
        return ((cell >> bar) & 1) ? 0xFFFFFFFFu : 0xFF101010u;
    }
    return 0xFF000000u | Hue(uint32_t(cell));
}

namespace {

// Where a stretchable image is drawn: inside its transparent margins ("Margins": left, top,
// right, bottom texels, as the widgets' plates and frames leave round what they show), and
// with "Ring" only that many texels in from the margins (a focus outline).
struct SliceShape {
    int32_t left = 0, top = 0, right = 0, bottom = 0, ring = 0;
};

SliceShape ReadSliceShape(const nlohmann::json& image)
{
    SliceShape shape;
    if (image.contains("Margins")) {
        const nlohmann::json& m = image.at("Margins");
        shape.left = m.at(0).get<int32_t>();
        shape.top = m.at(1).get<int32_t>();
        shape.right = m.at(2).get<int32_t>();
        shape.bottom = m.at(3).get<int32_t>();
    }
    shape.ring = image.value("Ring", 0);
    return shape;
}

bool InsideSliceShape(const SliceShape& s, int32_t w, int32_t h, int32_t x, int32_t y)
{
    if (x < s.left || y < s.top || x >= w - s.right || y >= h - s.bottom)
        return false;
    if (s.ring <= 0)
        return true;
    return x < s.left + s.ring || y < s.top + s.ring || x >= w - s.right - s.ring || y >= h - s.bottom - s.ring;
}

// The images of one description file into their archives.
bool AddDescribedImages(const std::string& path, std::map<std::string, std::vector<PackageEntry>>& archives,
                        std::string* error)
{
    const std::string file = fs::path(path).filename().string();
    std::vector<uint8_t> text;
    if (!ReadWholeFile(path, text, error))
        return false;
    // The bitmap font of the same source tree (src/fonts beside src/ui), read for the first
    // pattern with letters.
    std::vector<BitmapGlyph> font;
    const auto readFont = [&]() {
        return !font.empty() ||
               ReadBitmapFont((fs::path(path).parent_path().parent_path() / "fonts/bitmap_font.txt").string(), font,
                              error);
    };
    try {
        const nlohmann::json source = nlohmann::json::parse(text.begin(), text.end());
        for (const nlohmann::json& image : source.at("Images")) {
            const std::string name = image.at("Name").get<std::string>();
            const auto archive = archives.find(image.at("Archive").get<std::string>());
            const int32_t w = image.at("Width").get<int32_t>(), h = image.at("Height").get<int32_t>();
            if (archive == archives.end() || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
                if (error)
                    *error = file + ": unusable entry " + name;
                return false;
            }
            std::vector<uint8_t> bytes;
            bool made;
            if (image.contains("Pattern")) {
                const nlohmann::json& pattern = image.at("Pattern");
                if (pattern.contains("Letters") && !readFont())
                    return false;
                std::string why;
                made = DrawPatternImage(pattern, w, h, bytes, &why, &font);
                if (!made && error)
                    *error = file + ": " + name + ": " + why;
            } else if (image.contains("Colour")) {
                const uint32_t colour = ParseColour(image.at("Colour"));
                made = HipBytes(w, h, [colour](int32_t, int32_t) { return colour; }, bytes, error);
            } else if (image.contains("Slice")) {
                const nlohmann::json& slice = image.at("Slice");
                const nlohmann::json& colours = image.at("Colours");
                const SliceColours c{slice.at(0).get<int32_t>(),   slice.at(1).get<int32_t>(),
                                     slice.at(2).get<int32_t>(),   slice.at(3).get<int32_t>(),
                                     ParseColour(colours.at(0)), ParseColour(colours.at(1)),
                                     ParseColour(colours.at(2))};
                const SliceShape shape = ReadSliceShape(image);
                made = HipBytes(w, h, [=](int32_t x, int32_t y) {
                    return InsideSliceShape(shape, w, h, x, y) ? SliceImageTexel(c, x, y) : 0u;
                }, bytes, error);
            } else {
                const int32_t size = image.at("CellSize").get<int32_t>(), cells = image.at("Cells").get<int32_t>();
                if (size <= 0 || w < size) {
                    if (error)
                        *error = file + ": cells of " + name + " do not fit";
                    return false;
                }
                const int32_t perRow = w / size;
                made = HipBytes(w, h, [=](int32_t x, int32_t y) {
                    const int32_t cell = (y / size) * perRow + x / size;
                    return x / size < perRow && cell < cells ? GlyphCellTexel(cell, x % size, y % size, size, 5) : 0u;
                }, bytes, error);
            }
            if (!made)
                return false;
            archive->second.push_back({name, std::move(bytes)});
        }
    } catch (const std::exception& e) {
        if (error)
            *error = file + ": " + e.what();
        return false;
    }
    return true;
}

// The guide character's voice bank from content/test/src/sound/voiceguidemessage.json: a
// tone per cue, as many frames long as the description says (at 22,050 samples a second).
bool WriteGuideVoiceBank(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::vector<uint8_t> text;
    if (!ReadWholeFile(sourceFolder + "/sound/voiceguidemessage.json", text, error))
        return false;
    std::vector<std::string> cues;
    std::vector<xact_tools::PcmWave> waves;
    try {
        const nlohmann::json source = nlohmann::json::parse(text.begin(), text.end());
        for (const nlohmann::json& tone : source.at("Tones")) {
            const int32_t frames = tone.at("Frames").get<int32_t>();
            if (frames <= 0 || frames > 60 * 60)
                throw std::invalid_argument("a tone of " + std::to_string(frames) + " frames");
            cues.push_back(tone.at("Cue").get<std::string>());
            waves.push_back(xact_tools::MakeToneWave(22050, uint32_t(frames) * 22050u / 60u));
        }
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("voiceguidemessage.json: ") + e.what();
        return false;
    }
    xact_tools::BankSet set;
    if (!xact_tools::WriteSimpleBankSet("voiceguidemessage", cues, waves, &set, error))
        return false;
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "gen/sound", ec);
    return WriteWholeFile((fs::path(folder) / "gen/sound/voiceguidemessage.xsb").string(), set.soundBank, error) &&
           WriteWholeFile((fs::path(folder) / "gen/sound/voiceguidemessage.xwb").string(), set.waveBank, error);
}

// The music select popup's tracks from content/test/src/sound/bgm_select_tracks.json: a
// bank set per track with one cue of the track's name, a tone as many frames long as given.
bool WriteMusicSelectTracks(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::vector<uint8_t> text;
    if (!ReadWholeFile(sourceFolder + "/sound/bgm_select_tracks.json", text, error))
        return false;
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "gen/sound", ec);
    try {
        const nlohmann::json source = nlohmann::json::parse(text.begin(), text.end());
        for (const nlohmann::json& track : source.at("Tracks")) {
            const std::string name = track.at("Track").get<std::string>();
            const int32_t frames = track.at("Frames").get<int32_t>();
            if (frames <= 0 || frames > 60 * 60)
                throw std::invalid_argument(name + ": a tone of " + std::to_string(frames) + " frames");
            xact_tools::BankSet set;
            const std::vector<xact_tools::PcmWave> waves = {
                xact_tools::MakeToneWave(22050, uint32_t(frames) * 22050u / 60u)};
            if (!xact_tools::WriteSimpleBankSet(name, {name}, waves, &set, error) ||
                !WriteWholeFile((fs::path(folder) / "gen/sound" / (name + ".xsb")).string(), set.soundBank, error) ||
                !WriteWholeFile((fs::path(folder) / "gen/sound" / (name + ".xwb")).string(), set.waveBank, error))
                return false;
        }
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("bgm_select_tracks.json: ") + e.what();
        return false;
    }
    return true;
}

} // namespace

bool WriteUITestSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::map<std::string, std::vector<PackageEntry>> archives = {{"fullimg.pac", {}}, {"fhd_ads.pac", {}}};
    // The widgets' images, the menu frame's, the toggle buttons', the rewards', the popup
    // windows' and the key configuration's, each described in a file of its own.
    for (const char* description : {"ui_images.json", "menu_frame_images.json", "toggle_images.json",
                                    "reward_images.json", "popup_images.json", "policy_news_images.json",
                                    "keyconfig_images.json"})
        if (!AddDescribedImages(sourceFolder + "/ui/" + description, archives, error))
            return false;
    if (!DrawLoadingUIImages(sourceFolder, archives, error))
        return false;
    if (!WriteGuideVoiceBank(folder, sourceFolder, error) || !WriteMusicSelectTracks(folder, sourceFolder, error))
        return false;
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "gen/ui", ec);
    for (const auto& [name, entries] : archives) {
        std::vector<uint8_t> package;
        if (!BuildPackage(entries, PackageOptions(), package, error) ||
            !WriteWholeFile((fs::path(folder) / "gen/ui" / name).string(), package, error))
            return false;
    }
    return WriteTutorialSources(folder, sourceFolder, error) && WriteUITestSceneSources(folder, sourceFolder, error) &&
           WriteMatchInterfaceSources(folder, sourceFolder, error) && WriteLegacyMenuSources(folder, sourceFolder, error) &&
           WriteSurvivalTextSources(folder, sourceFolder, error);
}

// The images of a description file drawn into its archives, each written as
// "<folder>/<subfolder>/<archive>_fhd_ads.pac".
bool WriteDescribedArchives(const std::string& folder, const std::string& subfolder, const std::string& description,
                            std::map<std::string, std::vector<PackageEntry>> archives, std::string* error,
                            uint32_t nameLength)
{
    PackageOptions options;
    options.nameLength = nameLength;
    if (!AddDescribedImages(description, archives, error))
        return false;
    std::error_code ec;
    fs::create_directories(fs::path(folder) / subfolder, ec);
    for (const auto& [name, entries] : archives) {
        std::vector<uint8_t> package;
        if (!BuildPackage(entries, options, package, error) ||
            !WriteWholeFile((fs::path(folder) / subfolder / (name + "_fhd_ads.pac")).string(), package, error))
            return false;
    }
    return true;
}

// The pattern clip "<folder>/gen/movie/<name>.wmv".
bool WriteMovieClip(const std::string& folder, const std::string& name, const movie_tools::ClipShape& shape,
                    std::string* error)
{
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "gen/movie", ec);
    std::string why;
    if (movie_tools::WriteClip((fs::path(folder) / "gen/movie" / (name + ".wmv")).string(), shape, &why))
        return true;
    if (error)
        *error = name + ": " + why;
    return false;
}

bool WriteToneClips(const std::string& folder, const std::vector<ToneClip>& clips, movie_tools::ClipShape shape,
                    std::string* error)
{
    for (const ToneClip& clip : clips) {
        shape.toneHz = clip.toneHz;
        if (!WriteMovieClip(folder, clip.name, shape, error))
            return false;
    }
    return true;
}

bool WriteTutorialSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    // Each tutorial archive's image archive ("fhd_ads.pac"): the shared one and one per topic.
    if (!WriteDescribedArchives(folder, "gen/tutorial", sourceFolder + "/ui/tutorial_images.json",
                                {{"tutorial_simg", {}},
                                 {"run", {}},
                                 {"didaz", {}},
                                 {"dodge", {}},
                                 {"basket", {}},
                                 {"mainmenu", {}},
                                 {"ferrolune", {}},
                                 {"localmatch", {}},
                                 {"onlinematch", {}},
                                 {"story", {}}, {"shop", {}}, {"survival", {}}, {"profile", {}}}, error))
        return false;
    // The movie pages of the run, dodgeball and basketball topics: the pattern clip, a second
    // apart in length, a tone each.
    const std::tuple<const char*, int, double> movies[] = {
        {"Tutorial_CY_RunMovie_2", 20, 440.0},    {"Tutorial_CY_RunMovie_3", 30, 660.0},
        {"Tutorial_CY_DodgeMovie_2", 20, 494.0},  {"Tutorial_CY_DodgeMovie_3", 30, 740.0},
        {"Tutorial_CY_BasketMovie_2", 20, 523.0}, {"Tutorial_CY_BasketMovie_3", 30, 784.0},
    };
    for (const auto& [name, frames, tone] : movies) {
        movie_tools::ClipShape shape;
        shape.width = 224;
        shape.height = 128;
        shape.frames = frames;
        shape.toneHz = tone;
        if (!WriteMovieClip(folder, name, shape, error))
            return false;
    }
    return true;
}

bool WriteNewsPictures(const std::string& folder, std::string* error);

bool WriteUITestSceneSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    if (!WriteDescribedArchives(folder, "gen/uitest", sourceFolder + "/ui/uitest_images.json",
                                {{"uitest_simg", {}}, {"title_simg", {}}}, error))
        return false;
    if (!WriteDescribedArchives(folder, "gen/dummymainmenu", sourceFolder + "/ui/dummymainmenu_images.json",
                                {{"dummymainmenu_simg", {}}}, error))
        return false;
    // The movie page's four matches: the pattern clip, small and a second or so long, each
    // with a tone of its own.
    if (!WriteToneClips(folder,
                        {{"match_run_1280", 330.0}, {"match_basket_1280", 392.0}, {"match_dodge_1280", 440.0},
                         {"match_didaz_1280", 494.0}},
                        {.width = 160, .height = 96, .frames = 12}, error))
        return false;
    return WriteNewsPictures(folder, error);
}

bool WriteNewsPictures(const std::string& folder, std::string* error)
{
    // The news notice's picture: three diagonal bands with a disc over them, a placeholder
    // drawn here, 288 x 96 texels.
    constexpr uint32_t kWidth = 288, kHeight = 96;
    constexpr uint32_t kBands[3] = {0xFF2E6FB0u, 0xFF3FA66Bu, 0xFFE0A030u};
    std::vector<uint32_t> pixels(kWidth * kHeight);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const int32_t dx = int32_t(x) - 200, dy = int32_t(y) - 48;
            const bool disc = dx * dx + dy * dy < 38 * 38;
            const bool ring = disc && dx * dx + dy * dy >= 32 * 32;
            pixels[y * kWidth + x] = ring ? 0xFFFFFFFFu : disc ? 0xFFD04060u : kBands[((x + y) / 40) % 3];
        }
    const std::vector<uint8_t> dds =
        formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(kWidth, kHeight, pixels, false));
    std::vector<uint8_t> package;
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "gen/news", ec);
    return BuildPackage({{"news_picture_00.dds", dds}}, PackageOptions(), package, error) &&
           WriteWholeFile((fs::path(folder) / "gen/news/ddsimg.pac").string(), package, error);
}

bool WriteMatchInterfaceSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    // The HUD displays' images (plates, icons, boards, number sheets) join the same archive;
    // the dodgeball's and the survival run's own images go to their game types' archives, the
    // HUD's words ("font_...") to the language archive every language's package holds (the
    // test content's words are the same in every language). The other game types' archives
    // and the game types' language archives are empty.
    std::map<std::string, std::vector<PackageEntry>> archives{
        {"maingame_simg", {}},        {"maingame_run_simg", {}},   {"maingame_dodge_simg", {}},
        {"maingame_basket_simg", {}}, {"maingame_didaz_simg", {}}, {"maingame_kivtan_simg", {}},
        {"maingame_common_lang", {}}, {"maingame_type_lang", {}}};
    if (!AddDescribedImages(sourceFolder + "/ui/maingame_hud_images.json", archives, error) ||
        !AddDescribedImages(sourceFolder + "/ui/maingame_companion_images.json", archives, error) ||
        !AddDescribedImages(sourceFolder + "/ui/maingame_banner_images.json", archives, error))
        return false;
    // The round result's piece names run past 31 characters.
    return WriteDescribedArchives(folder, "gen/maingame", sourceFolder + "/ui/maingame_images.json",
                                  std::move(archives), error, 64);
}

namespace {

// Text packages from a source of {"Languages": {language: {table: {id: text}}}}: one package
// per language and table, written where `outPath` (language, table) says inside the folder.
// "Numbered": runs of ids made from a prefix and a three-digit number 1..Count, per table;
// each language's text has "%d" replaced by the number.
void AddNumberedRows(const nlohmann::json& source, const std::string& language, const std::string& table,
                     std::vector<formats2d_tools::AtfRow>& rows)
{
    const auto numbered = source.find("Numbered");
    if (numbered == source.end() || !numbered->contains(table))
        return;
    for (const auto& run : numbered->at(table)) {
        const std::string pattern = run.at("Texts").at(language).get<std::string>();
        for (int32_t n = 1; n <= run.at("Count").get<int32_t>(); ++n) {
            char id[64];
            std::snprintf(id, sizeof id, "%s%03d", run.at("Prefix").get<std::string>().c_str(), int(n));
            std::string text = pattern;
            for (size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at + 1))
                text.replace(at, 2, std::to_string(n));
            rows.push_back({id, plat::utf::ToUtf16(text)});
        }
    }
}

bool WriteTextPackages(const std::string& folder, const std::string& path,
                       const std::function<std::string(const std::string&, const std::string&)>& outPath,
                       std::string* error)
{
    std::vector<uint8_t> text;
    if (!ReadWholeFile(path, text, error))
        return false;
    try {
        const nlohmann::json source = nlohmann::json::parse(text.begin(), text.end());
        // "Glyphs": characters every package's font draws beside its texts' own.
        const std::u16string glyphs = plat::utf::ToUtf16(source.value("Glyphs", std::string()));
        for (const auto& [language, tables] : source.at("Languages").items())
            for (const auto& [table, lines] : tables.items()) {
                std::vector<formats2d_tools::AtfRow> rows;
                for (const auto& [id, line] : lines.items())
                    rows.push_back({id, plat::utf::ToUtf16(line.get<std::string>())});
                AddNumberedRows(source, language, table, rows);
                std::vector<uint8_t> package;
                if (!BuildTextPackage(rows, language, 32, package, error, "text.atf", glyphs))
                    return false;
                const fs::path out = fs::path(folder) / outPath(language, table);
                std::error_code ec;
                fs::create_directories(out.parent_path(), ec);
                if (!WriteWholeFile(out.string(), package, error))
                    return false;
            }
    } catch (const std::exception& e) {
        if (error)
            *error = path + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace

bool WriteLegacyMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    if (!WriteDescribedArchives(folder, "gen/legacymenu", sourceFolder + "/ui/legacymenu_images.json",
                                {{"mainmenu_simg", {}}, {"staffroll_simg", {}}}, error))
        return false;
    // The staff roll's text packages: per language and table, the rows of the source file.
    return WriteTextPackages(
        folder, sourceFolder + "/staffroll/staffroll_text.json",
        [](const std::string& language, const std::string& table) {
            return "gen/staffroll/" + language + "/" + table + "_text.pac";
        },
        error);
}

bool WriteSurvivalTextSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    // The survival run's text package of each language, "<table>_<language>.pac".
    return WriteTextPackages(
        folder, sourceFolder + "/survival/survival_text.json",
        [](const std::string& language, const std::string& table) {
            return "gen/survival/" + table + "_" + language + ".pac";
        },
        error);
}

} // namespace content_tools
