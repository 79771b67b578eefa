#include "content/TestContent.h"

#include <filesystem>
#include <vector>

#include "QXLib/File/QX_ScrambleKey.h"
#include "content/ContentFolderWriter.h"
#include "formats2d/HipWriter.h"
#include "xactwriter/XactWriter.h"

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

// Four made-up characters, all selectable.
std::string GameTables()
{
    return std::string("{\n  \"characters\": [\n") +
           "    {\"record\": 0, \"code\": \"amber\", \"upper_code\": \"AMBER\", \"name\": \"Amber\", \"colour\": \"FFE0A030\"},\n"
           "    {\"record\": 1, \"code\": \"basil\", \"upper_code\": \"BASIL\", \"name\": \"Basil\", \"colour\": \"FF40B040\"},\n"
           "    {\"record\": 2, \"code\": \"cobalt\", \"upper_code\": \"COBALT\", \"name\": \"Cobalt\", \"colour\": \"FF3050E0\"},\n"
           "    {\"record\": 3, \"code\": \"dune\", \"upper_code\": \"DUNE\", \"name\": \"Dune\", \"colour\": \"FFC08050\"}\n"
           "  ],\n  \"selectable\": [0, 1, 2, 3],\n"
           "  \"language_id_tables\": " + Rows(9, 25, 0) + ",\n"
           "  \"language_find_tables\": " + Rows(9, 25, 0) + ",\n"
           "  \"best_score_initials\": \"FLR\",\n"
           "  \"status_values\": " + Rows(11, 11, 1) + "\n}\n";
}

} // namespace

bool WriteGeneratedTestSources(const std::string& folder, std::string* error)
{
    xact_tools::GlobalSettingsImage settings;
    if (!xact_tools::WriteGlobalSettings(xact_tools::StandardGlobalSettings(), &settings, error) ||
        !Write(folder, "gen/sound/shared_setting.xgs", settings.bytes, error))
        return false;
    if (!WriteBanks(folder, "se00", {"se000", "se001", "401_credit"}, error) ||
        !WriteBanks(folder, "bgm002", {"bgm002"}, error) || !WriteBanks(folder, "bgm003", {"bgm003"}, error) ||
        !WriteBanks(folder, "ns000", {"ns000"}, error))
        return false;
    if (!WriteImage(folder, "simg00.hip", 64, 0x00204080u, error) ||
        !WriteImage(folder, "simg01.hip", 32, 0x00802040u, error))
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
    if (!WriteGeneratedTestSources(generated, error))
        return false;
    std::string manifestFolder = fs::path(manifestPath).parent_path().string();
    if (manifestFolder.empty())
        manifestFolder = ".";
    std::string reason;
    if (!BuildContentFolder(std::string(manifest.begin(), manifest.end()), std::vector<std::string>{manifestFolder, generated},
                            outFolder, key, &reason)) {
        if (error)
            *error = manifestPath + ": " + reason;
        return false;
    }
    return true;
}

} // namespace content_tools
