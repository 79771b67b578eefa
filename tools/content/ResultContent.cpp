#include "content/ResultContent.h"

#include <filesystem>
#include <map>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "content/ContentFolderWriter.h"
#include "content/UIContent.h"
#include "formats2d/JonWriter.h"
#include "xactwriter/XactWriter.h"

namespace fs = std::filesystem;

namespace content_tools {

namespace {

constexpr const char* kReportImages = "gen/result/report_simg_fhd_ads.pac";

// The entries of a package already written (none when it is missing).
bool ReadEntries(const std::string& path, std::vector<PackageEntry>& out, std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, nullptr))
        return true;
    QX_CPackage package;
    std::string why;
    if (!package.Open(bytes.data(), bytes.size(), path.c_str(), &why)) {
        if (error)
            *error = why;
        return false;
    }
    for (uint32_t i = 0; i < package.GetFileNum(); ++i)
        out.push_back({package.GetFileName(i), std::vector<uint8_t>(package.GetFileData(i),
                                                                    package.GetFileData(i) + package.GetFileSize(i))});
    return true;
}

// One layout of one part: the image's `w` x `h` texels drawn `dw` x `dh` centred on the
// object.
bool Layout(const std::string& image, float w, float h, float dw, float dh, PackageEntry& out, std::string* error)
{
    formats2d_tools::JonLayout layout;
    layout.names = {image};
    formats2d_tools::JonPart part;
    part.source[2] = w;
    part.source[3] = h;
    part.destination[0] = -dw / 2.0f;
    part.destination[1] = -dh / 2.0f;
    part.destination[2] = dw;
    part.destination[3] = dh;
    layout.parts.push_back(part);
    return formats2d_tools::WriteJon(layout, out.data, error);
}

} // namespace

bool WriteResultSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    std::map<std::string, std::vector<PackageEntry>> archives = {{"report_simg", {}}, {"result_lang", {}}};
    if (!ReadEntries((fs::path(folder) / kReportImages).string(), archives["report_simg"], error) ||
        !WriteDescribedArchives(folder, "gen/result", sourceFolder + "/ui/result_images.json", archives, error))
        return false;
    // Layout 0 the commentator's face (its image changes with the line), 1 the bar behind
    // the line; both drawn at 2/3 of their full-HD size.
    std::vector<PackageEntry> layouts = {{"report_face.jon", {}}, {"report_bar.jon", {}}};
    std::vector<uint8_t> package;
    if (!Layout("Live0_Woman.png", 180, 180, 120, 120, layouts[0], error) ||
        !Layout("Report_LiveBar.png", 1720, 200, 1146.67f, 133.33f, layouts[1], error) ||
        !BuildPackage(layouts, PackageOptions(), package, error) ||
        !WriteWholeFile((fs::path(folder) / "gen/result/report_coldata.pac").string(), package, error))
        return false;
    // The music: the interim's, the final show's and the winner jingle, each one
    // two-second tone, the cue the screen plays.
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "gen/sound", ec);
    for (const char* bank : {"bgm007", "bgm010", "0017_GM037"}) {
        xact_tools::BankSet set;
        const std::vector<xact_tools::PcmWave> waves = {xact_tools::MakeToneWave(22050, 2u * 22050u)};
        const std::string stem = (fs::path(folder) / "gen/sound" / bank).string();
        if (!xact_tools::WriteSimpleBankSet(bank, {bank}, waves, &set, error) ||
            !WriteWholeFile(stem + ".xsb", set.soundBank, error) || !WriteWholeFile(stem + ".xwb", set.waveBank, error))
            return false;
    }
    return true;
}

} // namespace content_tools
