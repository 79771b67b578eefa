#include "content/MatchFrameContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/MatchCharacterContent.h"
#include "content/PackageWriter.h"
#include "content/RosterContent.h"
#include "content/UIPatternImages.h"
#include "xactwriter/XactWriter.h"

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

// One tone per cue; cue i lasts samples[i] (or, past the list, its last value).
bool WriteToneBanks(const std::string& folder, const std::string& name, const std::vector<std::string>& cues,
                    const std::vector<uint32_t>& samples, std::string* error)
{
    std::vector<xact_tools::PcmWave> waves;
    for (size_t i = 0; i < cues.size(); ++i)
        waves.push_back(xact_tools::MakeToneWave(22050, samples[std::min(i, samples.size() - 1)]));
    xact_tools::BankSet set;
    return xact_tools::WriteSimpleBankSet(name, cues, waves, &set, error) &&
           WriteAt(folder, name + ".xsb", set.soundBank, error) && WriteAt(folder, name + ".xwb", set.waveBank, error);
}

// A package holding one inner image package `inner` with one image: a face of the
// character's colour band, 32 x 32, and the further images given.
bool WriteImagePack(const std::string& folder, const std::string& file, const std::string& inner,
                    const std::string& image, uint32_t colour, std::string* error,
                    const std::vector<PackageEntry>& further = {}, const std::vector<std::string>& aliases = {})
{
    std::vector<uint8_t> hip, images, outer;
    if (!HipBytes(32, 32, [colour](int32_t x, int32_t y) { return (x / 8 + y / 8) % 2 ? colour : 0xFFFFFFFFu; }, hip,
                  error))
        return false;
    std::vector<PackageEntry> imageEntries(1);
    imageEntries[0].name = image;
    imageEntries[0].data = hip;
    imageEntries.insert(imageEntries.end(), further.begin(), further.end());
    if (!BuildPackage(imageEntries, PackageOptions{}, images, error))
        return false;
    std::vector<PackageEntry> outerEntries(1);
    outerEntries[0].name = inner;
    outerEntries[0].data = images;
    for (const std::string& alias : aliases)
        outerEntries.push_back({alias, images});
    return BuildPackage(outerEntries, PackageOptions{}, outer, error) && WriteAt(folder, file, outer, error);
}

uint32_t ColourOf(const std::string& text) { return static_cast<uint32_t>(std::stoul(text, nullptr, 16)); }

// The HUD's pictures of a character: its picture "cmn_ch_a_<code>.hip" (a face, 192 x 192),
// its icon "cmn_icon_a_<code>.hip" (a face, 96 x 96) and its name "char_name_<code>.hip" (a
// label, 240 x 48), drawn at two thirds of that size, in the character's colour, each unless the "HudPictures" entry of the
// code leaves it out ("Picture", "Icon", "Name": false).
bool AddHudPicture(std::vector<PackageEntry>& entries, const json& pictures, const std::string& code, const char* key,
                   const std::string& name, int32_t w, int32_t h, const json& pattern, std::string* error)
{
    if (pictures.contains(code) && !pictures.at(code).value(key, true))
        return true;
    PackageEntry entry;
    entry.name = name;
    std::string why;
    if (!DrawPatternImage(pattern, w, h, entry.data, &why)) {
        if (error)
            *error = name + ": " + why;
        return false;
    }
    entries.push_back(std::move(entry));
    return true;
}

std::string Hex(uint32_t colour)
{
    char text[12];
    std::snprintf(text, sizeof text, "%08X", colour);
    return text;
}

// The voice cues a commentary line table plays: each entry's whole voice and its pieces
// ("Live_%03d.wav", "_l", "_c", "_r" by its UID) when its order puts them in a chain, and
// every word entry's voice; each name once, in table order.
std::vector<std::string> CommentatorCues(const json& table)
{
    std::vector<std::string> cues;
    const auto add = [&cues](int32_t uid, const char* piece) {
        char name[40];
        std::snprintf(name, sizeof name, "Live_%03d%s.wav", uid, piece);
        if (std::find(cues.begin(), cues.end(), name) == cues.end())
            cues.emplace_back(name);
    };
    for (const json& entry : table) {
        const int32_t uid = entry.at("UID").get<int32_t>();
        if (entry.at("Ord_nm").get<int32_t>() != 0)
            add(uid, "");
        if (entry.at("Ord_l").get<int32_t>() != 0)
            add(uid, "_l");
        if (entry.at("Ord_c").get<int32_t>() != 0)
            add(uid, "_c");
        if (entry.at("Ord_r").get<int32_t>() != 0)
            add(uid, "_r");
    }
    return cues;
}

} // namespace

bool WriteMatchFrameSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::vector<uint8_t> text;
    if (!ReadWholeFile(sourceFolder + "/match/match_frame.json", text, error))
        return false;
    try {
        const json source = json::parse(text.begin(), text.end());
        for (const json& music : source.at("Music")) {
            const std::string name = music.at("Name").get<std::string>();
            const int32_t frames = music.at("Frames").get<int32_t>();
            if (frames <= 0 || frames > 60 * 60)
                throw std::invalid_argument(name + ": a tone of " + std::to_string(frames) + " frames");
            if (!WriteToneBanks(folder + "/gen/sound/BGM", name, {name}, {uint32_t(frames) * 22050u / 60u}, error))
                return false;
        }
        for (const json& pack : source.at("Effect3D")) {
            const std::string stem = pack.at("Stem").get<std::string>();
            if (!WriteEffect3DPack(folder, stem, stem, ColourOf(pack.at("Colour").get<std::string>()), error,
                                   pack.value("Markers", false)))
                return false;
        }
        uint32_t colour = 0xFF3060C0u;
        const json pictures = source.value("HudPictures", json::object());
        std::vector<PackageEntry> icons;
        static const char* const kMouths[4] = {"smile", "grin", "open", "closed"};
        size_t index = 0;
        // The listed characters, then the template characters (RosterContent.cpp).
        std::vector<std::string> codes = source.at("CommonPacks").get<std::vector<std::string>>();
        for (const std::string& code : TemplateCharacterCodes())
            if (std::find(codes.begin(), codes.end(), code) == codes.end())
                codes.push_back(code);
        for (const std::string& code : codes) {
            colour = colour * 2654435761u | 0xFF000000u;
            const json face = {{"Kind", "Face"}, {"Fill", Hex(colour)}, {"Mouth", kMouths[index++ % 4]}};
            const json label = {{"Kind", "Label"}, {"Fill", Hex(colour)}, {"Margin", 4},
                                {"MarginColour", "FF202020"}, {"Bars", static_cast<int32_t>(index)}};
            std::vector<PackageEntry> own;
            if (!AddHudPicture(own, pictures, code, "Picture", "cmn_ch_a_" + code + ".hip", 192, 192, face, error) ||
                !AddHudPicture(own, pictures, code, "Name", "char_name_" + code + ".hip", 240, 48, label, error) ||
                !AddHudPicture(icons, pictures, code, "Icon", "cmn_icon_a_" + code + ".hip", 96, 96, face, error))
                return false;
            if (!WriteImagePack(folder, "gen/common/cmn_ch_a_" + code + ".pac", "cmn_ch_a.pac", code + "_face.hip",
                                colour, error, own) ||
                !WriteImagePack(folder, "gen/common/cmn_ch_b_" + code + ".pac", "cmn_ch_a.pac", code + "_face_b.hip",
                                colour, error))
                return false;
            // The costume runner loads a common pack of its own in the Run: its face with an
            // open mouth, so that the HUD shows which pack the race took.
            if (code == RunCostumeCode()) {
                const json costume = {{"Kind", "Face"}, {"Fill", Hex(colour)}, {"Mouth", "open"}};
                std::vector<PackageEntry> run;
                if (!AddHudPicture(run, pictures, code, "Picture", "cmn_ch_a_" + code + "_run.hip", 192, 192, costume,
                                   error) ||
                    !WriteImagePack(folder, "gen/common/cmn_ch_a_" + code + "_run.pac", "cmn_ch_a.pac",
                                    code + "_face_run.hip", colour, error, run))
                    return false;
            }
        }
        // The icons again as "fhd_ads.pac", the inner package the story scenes register.
        if (!WriteImagePack(folder, "gen/common/cmn_icon_a.pac", "cmn_icon_a.pac", "icon_a.hip", 0xFF20A0A0u, error,
                            icons, {"fhd_ads.pac"}))
            return false;
        std::vector<std::string> lineCues;
        if (source.contains("CommentatorLines")) {
            const std::string lines = source.at("CommentatorLines").get<std::string>();
            std::vector<uint8_t> table;
            if (!ReadWholeFile(sourceFolder + "/" + lines, table, error))
                return false;
            lineCues = CommentatorCues(json::parse(table.begin(), table.end()));
        }
        for (const json& pack : source.at("Commentators")) {
            const std::string name = pack.at("Pack").get<std::string>();
            std::vector<std::string> cues = pack.at("Cues").get<std::vector<std::string>>();
            // The listed cues last 12 frames and one frame more each; the line table's voices,
            // many short parts, last 6 to 9 frames so that the packs stay small.
            std::vector<uint32_t> samples;
            for (size_t i = 0; i < cues.size(); ++i)
                samples.push_back(4410 + static_cast<uint32_t>(i) * 735);
            for (size_t i = 0; i < lineCues.size(); ++i)
                samples.push_back(2205 + static_cast<uint32_t>(i % 4) * 735);
            cues.insert(cues.end(), lineCues.begin(), lineCues.end());
            if (!WriteToneBanks(folder + "/gen/sound/ns", name, cues, samples, error))
                return false;
        }
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("match_frame.json: ") + e.what();
        return false;
    }
    return true;
}

} // namespace content_tools
