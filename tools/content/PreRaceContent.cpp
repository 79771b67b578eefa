#include "content/PreRaceContent.h"

#include <string>
#include <utility>

#include "content/UIContent.h"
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
    for (const auto& [base, tone] : bases)
        for (const char* suffix : suffixes) {
            movie_tools::ClipShape shape;
            shape.width = 160;
            shape.height = 96;
            shape.frames = 60;
            shape.framesPerSecond = 10;
            shape.toneHz = tone;
            if (!WriteMovieClip(folder, std::string(base) + suffix, shape, error))
                return false;
        }
    return true;
}

} // namespace content_tools
