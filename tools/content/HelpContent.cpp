/*
 * Builds the help screen's image archives from their JSON description and then its music bank from
 * a generated tone, stopping at the first step that fails.
 */
#include "content/HelpContent.h"

#include <filesystem>
#include <vector>

#include "content/ContentFolderWriter.h"
#include "content/UIContent.h"
#include "xactwriter/XactWriter.h"

namespace fs = std::filesystem;

namespace content_tools {

bool WriteHelpSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    if (!WriteDescribedArchives(folder, "gen/help", sourceFolder + "/ui/help_images.json",
                                {{"help_simg", {}}, {"help_lang", {}}}, error))
        return false;
    // The screen's music: one two-second tone, the cue the screen plays first.
    xact_tools::BankSet set;
    const std::vector<xact_tools::PcmWave> waves = {xact_tools::MakeToneWave(22050, 2u * 22050u)};
    std::error_code ec;
    fs::create_directories(fs::path(folder) / "gen/sound", ec);
    // WriteSimpleBankSet has to come first, since it fills the two banks of `set` that the writes
    // after it store; when it fails, neither file is written.
    return xact_tools::WriteSimpleBankSet("bgm005", {"bgm005"}, waves, &set, error) &&
           WriteWholeFile((fs::path(folder) / "gen/sound/bgm005.xsb").string(), set.soundBank, error) &&
           WriteWholeFile((fs::path(folder) / "gen/sound/bgm005.xwb").string(), set.waveBank, error);
}

} // namespace content_tools
