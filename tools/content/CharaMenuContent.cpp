#include "content/CharaMenuContent.h"

#include "content/UIContent.h"
#include "movie/MovieClipWriter.h"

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
    return WriteToneClips(folder, movies, {.width = 160, .height = 96, .frames = 10, .framesPerSecond = 10}, error);
}

} // namespace content_tools
