#include "content/MatchFrameContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>

#include "content/ContentFolderWriter.h"
#include "content/GeneratedImages.h"
#include "content/MatchCharacterContent.h"
#include "content/PackageWriter.h"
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
// character's colour band, 32 x 32.
bool WriteImagePack(const std::string& folder, const std::string& file, const std::string& inner,
                    const std::string& image, uint32_t colour, std::string* error)
{
    std::vector<uint8_t> hip, images, outer;
    if (!HipBytes(32, 32, [colour](int32_t x, int32_t y) { return (x / 8 + y / 8) % 2 ? colour : 0xFFFFFFFFu; }, hip,
                  error))
        return false;
    std::vector<PackageEntry> imageEntries(1);
    imageEntries[0].name = image;
    imageEntries[0].data = hip;
    if (!BuildPackage(imageEntries, PackageOptions{}, images, error))
        return false;
    std::vector<PackageEntry> outerEntries(1);
    outerEntries[0].name = inner;
    outerEntries[0].data = images;
    return BuildPackage(outerEntries, PackageOptions{}, outer, error) && WriteAt(folder, file, outer, error);
}

// A 64 x 64 white figure on a clear ground (the draws tint it): a ring whose gap turns with
// the frame (1..8; 0: no gap), a disc, an arrow pointing +x, or a soft dark shadow.
enum class Figure { kRing, kDisc, kArrow, kShadow };
uint32_t FigureTexel(Figure figure, int32_t frame, int32_t x, int32_t y)
{
    const float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    switch (figure) {
    case Figure::kRing: {
        if (r < 22.0f || r > 30.0f)
            return 0;
        const float turn = std::atan2(dy, dx) / 6.2831853f + 0.5f;   // 0..1
        const float gap = frame > 0 ? float(frame - 1) / 8.0f : -1.0f;
        const float d = std::fabs(turn - gap);
        return frame > 0 && std::min(d, 1.0f - d) < 0.04f ? 0u : 0xFFFFFFFFu;
    }
    case Figure::kDisc: return r <= 30.0f ? 0xFFFFFFFFu : 0u;
    case Figure::kArrow: return (x >= 8 && x < 40 && y >= 26 && y < 38) || (x >= 40 && std::abs(y - 32) < 56 - x) ? 0xFFFFFFFFu : 0u;
    case Figure::kShadow: return r <= 30.0f ? (uint32_t(255.0f * (1.0f - r / 31.0f)) << 24) : 0u;
    }
    return 0;
}

// The match interface's shared image archive: an outer package holding "fhd_ads.pac" with
// the player rings of each game type (eight ring frames, the base, and the ball-keep ring
// and base frames) and the named extra images.
bool WriteInterfaceImages(const std::string& folder, const json& source, std::string* error)
{
    std::vector<PackageEntry> entries;
    auto add = [&](const std::string& name, Figure figure, int32_t frame) {
        std::vector<uint8_t> hip;
        if (!HipBytes(64, 64, [&](int32_t x, int32_t y) { return FigureTexel(figure, frame, x, y); }, hip, error))
            return false;
        entries.push_back(PackageEntry{name + ".hip", hip});
        return true;
    };
    for (const json& entry : source.at("RingTypes")) {
        const std::string type = entry.get<std::string>();
        if (!add("PlayerRing" + type + "_Base", Figure::kDisc, 0))
            return false;
        for (int32_t n = 1; n <= 8; ++n) {
            const std::string frame = "0" + std::to_string(n);
            if (!add("PlayerRing" + type + "_" + frame, Figure::kRing, n) ||
                !add("BallKeepRing" + type + "_S" + frame, Figure::kRing, 9 - n) ||
                !add("BallKeepRing" + type + "_Base" + frame, Figure::kDisc, 0))
                return false;
        }
    }
    for (const json& entry : source.at("Arrows"))
        if (!add(entry.get<std::string>(), Figure::kArrow, 0))
            return false;
    for (const json& entry : source.at("Shadows"))
        if (!add(entry.get<std::string>(), Figure::kShadow, 0))
            return false;
    std::vector<uint8_t> inner, outer;
    if (!BuildPackage(entries, PackageOptions{}, inner, error))
        return false;
    return BuildPackage({PackageEntry{"fhd_ads.pac", inner}}, PackageOptions{}, outer, error) &&
           WriteAt(folder, "gen/" + source.at("File").get<std::string>(), outer, error);
}

uint32_t ColourOf(const std::string& text) { return static_cast<uint32_t>(std::stoul(text, nullptr, 16)); }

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
        if (source.contains("InterfaceImages") && !WriteInterfaceImages(folder, source.at("InterfaceImages"), error))
            return false;
        uint32_t colour = 0xFF3060C0u;
        for (const json& entry : source.at("CommonPacks")) {
            const std::string code = entry.get<std::string>();
            colour = colour * 2654435761u | 0xFF000000u;
            if (!WriteImagePack(folder, "gen/common/cmn_ch_a_" + code + ".pac", "cmn_ch_a.pac", code + "_face.hip",
                                colour, error) ||
                !WriteImagePack(folder, "gen/common/cmn_ch_b_" + code + ".pac", "cmn_ch_a.pac", code + "_face_b.hip",
                                colour, error))
                return false;
        }
        if (!WriteImagePack(folder, "gen/common/cmn_icon_a.pac", "cmn_icon_a.pac", "icon_a.hip", 0xFF20A0A0u, error))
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
