#include "content/CharaMenuContent.h"

#include <string>
#include <utility>
#include <vector>

#include "content/ContentFolderWriter.h"
#include "content/UIContent.h"
#include "movie/MovieClipWriter.h"
#include "xactwriter/XactWriter.h"

namespace content_tools {

namespace {

// "Common_ConfirmButtonPattern2.hip" is 32 characters: more than a 32-byte name field holds.
constexpr uint32_t kNameLength = 64;

} // namespace

bool WriteCharaMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    if (!WriteDescribedArchives(folder, "gen/charamenu", sourceFolder + "/ui/charamenu_images.json",
                                {{"ferrolune_simg", {}}, {"ferrolune_lang", {}}}, error, kNameLength))
        return false;
    // The skill movies of one made-up character ("cobalt"), one second each with a tone of
    // their own; the other characters have none, so their movie views stay empty.
    const std::vector<ToneClip> movies = {
        {"RunSkill_COBALT", 262.0},    {"SpShootG_COBALT", 294.0},   {"SpShootA_COBALT", 330.0},
        {"ULTShoot_COBALT", 349.0},    {"BasketSkill_COBALT", 392.0}, {"ServerSkill_COBALT", 440.0},
        {"EaterSkill_COBALT", 494.0},
    };
    if (!WriteToneClips(folder, movies, {.width = 160, .height = 96, .frames = 10, .framesPerSecond = 10}, error))
        return false;
    // The voices of a few characters, one pack each ("partvoice_<code>"): the cue "<code>722",
    // a tone of a length of its own, and the club room's lines "<code>club_01".."_03" (the
    // emote voice file's suffixes), short tones; the others have no pack, so the scout list
    // gives them no voice.
    const std::vector<std::pair<std::string, uint32_t>> voices = {
        {"amber", 2646}, {"basil", 3087}, {"cobalt", 3528}, {"fern", 3969}};
    for (const auto& [code, samples] : voices) {
        xact_tools::BankSet set;
        const std::string name = "partvoice_" + code;
        std::vector<std::string> cues = {code + "722"};
        std::vector<xact_tools::PcmWave> waves = {xact_tools::MakeToneWave(22050, samples)};
        for (int32_t line = 1; line <= 3; ++line) {
            cues.push_back(code + "club_0" + std::to_string(line));
            waves.push_back(xact_tools::MakeToneWave(22050, 1764 + 441 * uint32_t(line)));
        }
        if (!xact_tools::WriteSimpleBankSet(name, cues, waves, &set, error) ||
            !WriteWholeFile(folder + "/gen/sound/" + name + ".xsb", set.soundBank, error) ||
            !WriteWholeFile(folder + "/gen/sound/" + name + ".xwb", set.waveBank, error))
            return false;
    }
    return true;
}

} // namespace content_tools
