/*
 * Draws the title's and the result report's images from a bitmap font, compiles the title script,
 * builds tone sound banks, and writes it all under "gen/" in the folder it is given.
 * WriteTitleSources drives the work: it parses the font once, and the glyph list then feeds each
 * Word that WordPanel paints. Painted images are gathered as package entries, packed by
 * BuildPackage and saved through WriteGenerated. Helpers return false with a reason in `error`,
 * and the first failure ends the run, leaving the files already written in place.
 */
#include "content/TitleContent.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/File/QX_CPackage.h"
#include "content/BitmapFontContent.h"
#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/PackageWriter.h"
#include "formats2d/JonWriter.h"
#include "scene/ScriptCompiler.h"
#include "scene/ScriptWriter.h"
#include "xactwriter/XactWriter.h"

namespace content_tools {

namespace {

namespace fs = std::filesystem;

// Returns false so that a caller can report and leave in one statement, `return Fail(error, ...)`.
// A null `error` is accepted and the reason is then dropped.
bool Fail(std::string* error, const std::string& why)
{
    if (error)
        *error = "title content: " + why;
    return false;
}

// `path` is relative to `folder` and may name subfolders that do not exist yet.
bool WriteGenerated(const std::string& folder, const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string* error)
{
    std::error_code ec;
    // The error_code overload keeps a filesystem failure from throwing out of functions that
    // report by bool. `ec` is not examined, so the outcome rests on the write that follows.
    fs::create_directories((fs::path(folder) / path).parent_path(), ec);
    return WriteWholeFile((fs::path(folder) / path).string(), bytes, error);
}

// A word in the bitmap font: `pixel` texels a font pixel, one font pixel between letters.
struct Word {
    // Borrowed, not owned: the glyph list has to outlive the Word.
    const std::vector<BitmapGlyph>* glyphs;
    std::string text;
    // Ink divides by this, so it must be above zero; the tables below use 1 to 8.
    int32_t pixel;

    // Linear search by exact character, so case matters. Null means the font lacks the character;
    // Width and Ink then both treat it as a blank three font pixels wide, and they must agree on
    // that or the word would be drawn off centre.
    const BitmapGlyph* Glyph(char c) const
    {
        for (const BitmapGlyph& g : *glyphs)
            if (g.character == c)
                return &g;
        return nullptr;
    }
    int32_t Width() const
    {
        int32_t w = 0;
        for (char c : text) {
            const BitmapGlyph* g = Glyph(c);
            w += (g ? g->width : 3) + 1;
        }
        // Each letter added a gap after itself, so the last one is taken off; the max keeps an
        // empty word at 0 instead of -1. Two 5-wide letters at `pixel` 4 give (6 + 6 - 1) * 4 = 44
        // texels.
        return std::max(w - 1, 0) * pixel;
    }
    // Fixed at seven font pixels whatever the glyphs' own heights, so even an empty word needs an
    // image at least 7 * `pixel` texels high.
    int32_t Height() const { return 7 * pixel; }
    // Whether (x, y), relative to the word's top left, is ink.
    bool Ink(int32_t x, int32_t y) const
    {
        // Negatives must go before the division below, which rounds toward zero: x = -1 at `pixel`
        // 4 would otherwise land in column 0. No right-hand limit is needed, since a column past
        // the last letter falls out of the loop.
        if (x < 0 || y < 0 || y >= Height())
            return false;
        const int32_t px = x / pixel, py = y / pixel;
        int32_t at = 0;
        for (char c : text) {
            const BitmapGlyph* g = Glyph(c);
            const int32_t w = g ? g->width : 3;
            if (px < at + w) {
                // Negative when the column is the gap before this letter. With 5-wide letters the
                // second starts at column 6, so column 5 fails the first letter's test and arrives
                // here as -1, which is no ink.
                const int32_t gx = px - at;
                return g && gx >= 0 && py < g->height && g->ink[size_t(py) * size_t(g->width) + size_t(gx)] != 0;
            }
            at += w + 1;
        }
        return false;
    }
};

// A panel of `w` x `h` with a rim, a ground colour and the word centred on it.
bool WordPanel(const Word& word, int32_t w, int32_t h, uint32_t ground, uint32_t rim, uint32_t ink,
               std::vector<uint8_t>& bytes, std::string* error)
{
    // Half of the space left over on each axis; a negative value means that the word is larger
    // than the image, which is refused rather than cropped.
    const int32_t left = (w - word.Width()) / 2, top = (h - word.Height()) / 2;
    if (left < 0 || top < 0)
        return Fail(error, "\"" + word.text + "\" does not fit its image");
    return HipBytes(w, h, [&](int32_t x, int32_t y) -> uint32_t {
        // The rim is tested before the word, so it covers any ink in the outer three texels. A rim
        // colour of zero still does this; it does not let the word show through.
        if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3)
            return rim;
        return word.Ink(x - left, y - top) ? ink : ground;
    }, bytes, error);
}

// One layout per image, the whole image as one part centred on the object.
bool Layouts(const std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>>& images, const std::vector<float>& stretch,
             std::vector<uint8_t>& package, std::string* error)
{
    std::vector<PackageEntry> entries;
    for (size_t i = 0; i < images.size(); ++i) {
        const auto& [name, size] = images[i];
        formats2d_tools::JonLayout layout;
        layout.names = {name};
        formats2d_tools::JonPart part;
        // The source rectangle keeps the image's real size, while the destination below carries
        // the stretch.
        part.source[2] = float(size.first);
        part.source[3] = float(size.second);
        // `stretch` runs parallel to `images` and is indexed unchecked, so it needs an entry for
        // each image. A 16 x 16 image with stretch 80 becomes 1280 x 1280, placed at (-640, -640)
        // so that the object's origin is its middle.
        const float w = float(size.first) * stretch[i], h = float(size.second) * stretch[i];
        part.destination[0] = -w / 2.0f;
        part.destination[1] = -h / 2.0f;
        part.destination[2] = w;
        part.destination[3] = h;
        layout.parts.push_back(part);
        // Layouts are named by position, so reordering the caller's image table changes which
        // image "title_3.jon" shows.
        entries.push_back({"title_" + std::to_string(i) + ".jon", {}});
        if (!formats2d_tools::WriteJon(layout, entries.back().data, error))
            return false;
    }
    return BuildPackage(entries, PackageOptions(), package, error);
}

// Writes an .xsb and .xwb pair for each bank in title_sounds.json. Banks are written as they are
// read, so a bad later bank leaves the earlier pairs on disk.
bool WriteSoundPacks(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::vector<uint8_t> text;
    if (!ReadWholeFile(sourceFolder + "/sound/title_sounds.json", text, error))
        return false;
    try {
        const nlohmann::json source = nlohmann::json::parse(text.begin(), text.end());
        for (const nlohmann::json& bank : source.at("Banks")) {
            const std::string name = bank.at("Name").get<std::string>();
            std::vector<std::string> cues;
            std::vector<xact_tools::PcmWave> waves;
            for (const nlohmann::json& tone : bank.at("Tones")) {
                const int32_t frames = tone.at("Frames").get<int32_t>();
                // Lengths are in frames at 60 a second, so this caps a tone at one minute. The cap
                // also keeps the product below within 32 bits: 3600 * 22050 is 79,380,000.
                if (frames <= 0 || frames > 60 * 60)
                    return Fail(error, "title_sounds.json: a tone of " + std::to_string(frames) + " frames");
                cues.push_back(tone.at("Cue").get<std::string>());
                // Multiplying before dividing matters because 22050 / 60 is not whole: 30 frames
                // give 11025 samples, where dividing first would give 11010. Cue and wave are
                // pushed together to keep the two lists in step.
                waves.push_back(xact_tools::MakeToneWave(22050, uint32_t(frames) * 22050u / 60u));
            }
            xact_tools::BankSet set;
            if (!xact_tools::WriteSimpleBankSet(name, cues, waves, &set, error) ||
                !WriteGenerated(folder, "gen/sound/" + name + ".xsb", set.soundBank, error) ||
                !WriteGenerated(folder, "gen/sound/" + name + ".xwb", set.waveBank, error))
                return false;
        }
    } catch (const std::exception& e) {
        // Malformed JSON, a missing key and a value of the wrong type all arrive here as
        // exceptions and leave as an ordinary failure.
        return Fail(error, std::string("title_sounds.json: ") + e.what());
    }
    return true;
}

// The final result's report images ("data/ETC/report_simg.pac"), the ones the result
// monitor shows: its background and scan lines, row backgrounds, rank images, sparkles and
// star, the points label and digits (large and small), the player and computer icons.
bool WriteReportImages(const std::string& folder, const std::vector<BitmapGlyph>& glyphs, std::string* error)
{
    // An empty `word` gives a plain panel of ground and rim, and `ink` then has no effect.
    struct Image {
        std::string name, word;
        int32_t width, height, pixel;
        uint32_t ground, rim, ink;
    };
    std::vector<Image> images = {
        {"Report_Bg.hip", "REPORT", 478, 222, 6, 0xFF182838u, 0xFF70A0C0u, 0xFF406080u},
        {"Report_Scanline.hip", "", 64, 32, 1, 0x20FFFFFFu, 0x00000000u, 0u},
        {"Report_PersonBg.hip", "", 478, 30, 1, 0xC0304860u, 0xFF90B0D0u, 0u},
        {"Report_TeamBg.hip", "", 478, 60, 1, 0xC0403060u, 0xFFB090D0u, 0u},
        {"Report_TeamPoints.hip", "PTS", 144, 72, 3, 0x00000000u, 0x00000000u, 0xFFFFE060u},
        {"Report_TeamPoints_S_Pt.hip", "PT", 120, 60, 2, 0x00000000u, 0x00000000u, 0xFFFFE060u},
        {"ScoutEffect_Star.hip", "*", 32, 32, 3, 0x00000000u, 0x00000000u, 0xFFFFFF80u},
    };
    const char* const ranks[4][2] = {{"Report_1st.hip", "1ST"}, {"Report_2nd.hip", "2ND"}, {"Report_3rd.hip", "3RD"},
                                     {"Report_4th.hip", "4TH"}};
    for (int32_t i = 0; i < 4; ++i) {
        // File names and words count from 1, the loop from 0: the first pass adds the "1ST" image,
        // "P1" and "C1".
        const std::string n = std::to_string(i + 1);
        images.push_back({ranks[i][0], ranks[i][1], 60, 30, 2, 0xFF604020u, 0xFFE0C080u, 0xFFFFFFFFu});
        images.push_back({"Report_PlayerIcon_0" + n + ".hip", "P" + n, 60, 30, 2, 0xFF205020u, 0xFF80E080u, 0xFFFFFFFFu});
        images.push_back({"Report_CpuIcon_0" + n + ".hip", "C" + n, 60, 30, 2, 0xFF503020u, 0xFFE0A080u, 0xFFFFFFFFu});
    }
    for (int32_t i = 1; i <= 3; ++i)
        images.push_back({"Report_Kira_0" + std::to_string(i) + ".hip", std::string(size_t(i), '*'), 239, 60, 4,
                          0x00000000u, 0x00000000u, 0xFFFFFFC0u});
    // The monitor lays its digits out closer than their images are wide (a step of 0.57 for
    // the points' 1.195-wide digits, 0.19 for the rows' 0.5-wide ones, on its box model of
    // twice that size) and puts the labels right beside them: so each digit's glyph keeps to a
    // fifth of its image's width, and each label's word is narrow enough to leave the units
    // digit clear.
    for (int32_t d = 0; d < 10; ++d) {
        const std::string n = "0" + std::to_string(d);
        images.push_back({"Report_TeamPoints_" + n + ".hip", std::to_string(d), 72, 72, 3, 0x00000000u, 0x00000000u,
                          0xFFFFE060u});
        images.push_back({"Report_TeamPoints_S" + n + ".hip", std::to_string(d), 60, 60, 2, 0x00000000u,
                          0x00000000u, 0xFFFFFFFFu});
    }
    std::vector<PackageEntry> entries;
    for (const Image& image : images) {
        std::vector<uint8_t> bytes;
        const Word word{&glyphs, image.word, image.pixel};
        if (!WordPanel(word, image.width, image.height, image.ground, image.rim, image.ink, bytes, error))
            return Fail(error, image.name + ": " + (error ? *error : std::string()));
        entries.push_back({image.name, bytes});
    }
    std::vector<uint8_t> package;
    return BuildPackage(entries, PackageOptions(), package, error) &&
           WriteGenerated(folder, "gen/result/report_simg_fhd_ads.pac", package, error);
}

} // namespace

// `folder` receives the output and `sourceFolder` supplies the font, script and sound description.
// The UI test's title package must already be in `folder` when this runs, or its images are left
// out of the title package without an error.
bool WriteTitleSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::vector<uint8_t> fontText;
    if (!ReadWholeFile(sourceFolder + "/fonts/bitmap_font.txt", fontText, error))
        return false;
    std::vector<BitmapGlyph> glyphs;
    std::string why;
    if (!ParseBitmapFont(std::string(fontText.begin(), fontText.end()), glyphs, &why))
        return Fail(error, "bitmap_font.txt: " + why);

    // The title images: the UI test's title image stays, the title's own join it.
    std::vector<PackageEntry> titleImages;
    std::vector<uint8_t> uitest;
    // The null error argument leaves the caller's message alone, because a missing package is
    // allowed here.
    if (ReadWholeFile((fs::path(folder) / "gen/uitest/title_simg_fhd_ads.pac").string(), uitest, nullptr)) {
        QX_CPackage package;
        if (package.Open(uitest.data(), uitest.size(), "title_simg_fhd_ads.pac", &why))
            for (uint32_t i = 0; i < package.GetFileNum(); ++i)
                titleImages.push_back({package.GetFileName(i), std::vector<uint8_t>(package.GetFileData(i),
                                                                                  package.GetFileData(i) +
                                                                                      package.GetFileSize(i))});
    }
    struct Image {
        std::string name;
        std::string word;
        int32_t width, height, pixel;
        uint32_t ground, rim, ink;
        // Multiplies the size on screen only, through Layouts; the image keeps its texels. At 80
        // the three-texel rim would show 240 units wide, but that image's rim and ground share one
        // colour.
        float stretch;
    };
    // 0 the logo background (a dark square stretched over the screen), 1 the maker's mark,
    // 2 the second logo, 3 the title logo, 4 the prompt.
    const Image images[] = {
        {"title_logo_back.hip", "", 16, 16, 1, 0xFF101018u, 0xFF101018u, 0u, 80.0f},
        {"title_maker_mark.hip", "MAKER MARK", 360, 120, 4, 0xFF203040u, 0xFFE0E0E0u, 0xFFFFFFFFu, 1.0f},
        {"title_second_logo.hip", "SECOND LOGO", 380, 120, 4, 0xFF402030u, 0xFFE0C0A0u, 0xFFFFE0C0u, 1.0f},
        {"title_logo.hip", "FERROLUNE", 520, 140, 8, 0xFF2050A0u, 0xFFF0D060u, 0xFFFFFFFFu, 1.0f},
        {"title_prompt.hip", "PRESS DECIDE", 300, 48, 3, 0x80000000u, 0x00000000u, 0xFFFFFFFFu, 1.0f},
    };
    std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> layoutImages;
    std::vector<float> stretch;
    for (const Image& image : images) {
        std::vector<uint8_t> bytes;
        const Word word{&glyphs, image.word, image.pixel};
        if (!WordPanel(word, image.width, image.height, image.ground, image.rim, image.ink, bytes, error))
            return false;
        titleImages.push_back({image.name, bytes});
        // Pushed alongside `stretch` in table order, which Layouts relies on. The images carried
        // over from the UI test get no layout.
        layoutImages.push_back({image.name, {image.width, image.height}});
        stretch.push_back(image.stretch);
    }
    std::vector<uint8_t> fhd;
    if (!BuildPackage(titleImages, PackageOptions(), fhd, error) ||
        !WriteGenerated(folder, "gen/title_scene/title_simg_fhd_ads.pac", fhd, error))
        return false;

    // The caution notices, the same for every language: a first and a second notice.
    std::vector<PackageEntry> cautions;
    const struct {
        const char* name;
        const char* word;
        uint32_t ground;
    } notices[] = {{"title_caution00.hip", "PLACEHOLDER", 0xFF202830u}, {"title_caution01b.hip", "PLACEHOLDER 2", 0xFF302028u}};
    for (const auto& notice : notices) {
        std::vector<uint8_t> bytes;
        // At 8 texels a font pixel, 640 texels hold 80 columns. If letters are 5 wide and the
        // space 3, "PLACEHOLDER 2" takes 75 columns, or 600 texels; one more letter makes 648 and
        // WordPanel refuses it.
        const Word word{&glyphs, notice.word, 8};
        if (!WordPanel(word, 640, 240, notice.ground, 0xFFC0C0C0u, 0xFFFFFFFFu, bytes, error))
            return false;
        cautions.push_back({notice.name, bytes});
    }
    std::vector<uint8_t> cautionPackage;
    if (!BuildPackage(cautions, PackageOptions(), cautionPackage, error) ||
        !WriteGenerated(folder, "gen/title_scene/caution_fhd_ads.pac", cautionPackage, error))
        return false;

    // The scene objects and their layouts.
    std::vector<uint8_t> script;
    const std::string source = sourceFolder + "/title/title.fls";
    if (!ReadWholeFile(source, script, error))
        return false;
    scene_tools::Script compiled;
    if (!scene_tools::CompileScript(std::string(script.begin(), script.end()), source, compiled, error))
        return false;
    std::vector<uint8_t> layouts;
    // The && chain runs left to right and stops at the first failure, so `layouts` is filled
    // before it is written.
    return WriteGenerated(folder, "gen/title_scene/Script.bin", scene_tools::WriteScript(compiled), error) &&
           Layouts(layoutImages, stretch, layouts, error) &&
           WriteGenerated(folder, "gen/title_scene/coldata.pac", layouts, error) &&
           WriteSoundPacks(folder, sourceFolder, error) && WriteReportImages(folder, glyphs, error);
}

} // namespace content_tools
