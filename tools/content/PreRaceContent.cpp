/*
 * Writes the content shown around a race: eyecatch images and clips, the survival hub's images,
 * and the member selection's images, voices and music. Each function draws its image archives from
 * a JSON description through WriteDescribedArchives, and two of them then add generated tone clips
 * or sound banks. The first step that fails ends the function with false, and files already
 * written stay in place.
 */
#include "content/PreRaceContent.h"

#include <string>
#include <vector>
#include <utility>

#include "content/RosterContent.h"
#include "content/UIContent.h"
#include "content/ContentFolderWriter.h"
#include "xactwriter/XactWriter.h"
#include "movie/MovieClipWriter.h"

namespace content_tools {

bool WriteEyecatchSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    if (!WriteDescribedArchives(folder, "gen/eyecatch", sourceFolder + "/ui/eyecatch_images.json",
                                {{"eyecatch_simg", {}}}, error))
        return false;
    const std::pair<const char*, double> bases[] = {{"Eyecatching_Daishougai", 330.0},
                                                    {"Eyecatching_Dodgeball", 392.0},
                                                    {"Eyecatching_Basketball", 440.0},
                                                    {"Eyecatching_Didaz", 494.0}};
    const char* suffixes[] = {"_JPN", "_ENG", "_CHI", "_KOR", "_CHI_SIM"};
    std::vector<ToneClip> clips;
    // Four bases times five language suffixes make 20 clips. A base keeps its tone in every
    // language, so "Eyecatching_Didaz_KOR" has 494.0 like the other Didaz clips.
    for (const auto& [base, tone] : bases)
        for (const char* suffix : suffixes)
            clips.push_back({std::string(base) + suffix, tone});
    // 60 frames at 10 per second make each clip 6 seconds long.
    return WriteToneClips(folder, clips, {.width = 160, .height = 96, .frames = 60, .framesPerSecond = 10}, error);
}

bool WriteSurvivalHubSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    return WriteDescribedArchives(folder, "gen/survivalhub", sourceFolder + "/ui/survival_images.json",
                                  {{"survival_simg", {}}, {"survival_simg_lang", {}}}, error);
}

bool WriteMemberSelectionSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    if (!WriteDescribedArchives(folder, "gen/preparationrace", sourceFolder + "/ui/preparationrace_images.json",
                                {{"preparationrace_simg", {}}, {"preparationrace_lang", {}}}, error))
        return false;
    // The members' decision voices: "<code>720" per character, a rising tone each.
    std::vector<std::string> cues;
    // Runs parallel to `cues`: the wave at an index belongs to the cue at that index, so both must
    // grow together.
    std::vector<xact_tools::PcmWave> waves;
    for (const TestCharacter& c : TestCharacters()) {
        cues.push_back(c.code + "720");
        // The second argument is the length in samples. The size is read after the push, so the
        // first voice has 2205 + 220 = 2425 samples, about 0.11 s, and each later one 220 more.
        waves.push_back(xact_tools::MakeToneWave(22050, 2205 + uint32_t(cues.size()) * 220));
    }
    xact_tools::BankSet voices, music;
    // The order matters: a bank set has to be filled before its two halves are written, and &&
    // stops the chain at the first failure.
    return xact_tools::WriteSimpleBankSet("partvoice_prerace", cues, waves, &voices, error) &&
           WriteWholeFile(folder + "/gen/sound/partvoice_prerace.xsb", voices.soundBank, error) &&
           WriteWholeFile(folder + "/gen/sound/partvoice_prerace.xwb", voices.waveBank, error) &&
           xact_tools::WriteSimpleBankSet("bgm008", {"bgm008"}, {xact_tools::MakeToneWave(22050, 8820)}, &music,
                                          error) &&
           WriteWholeFile(folder + "/gen/sound/bgm008.xsb", music.soundBank, error) &&
           WriteWholeFile(folder + "/gen/sound/bgm008.xwb", music.waveBank, error);
}

} // namespace content_tools
