/*
 * Draws the test images and movies for four menus and writes them under the content folder. Each
 * menu's writer hands a JSON description and empty archive lists to WriteDescribedArchives, so the
 * archive images come from the description alone. The main menu also packs thumbnails drawn here,
 * and both it and the story menu finish with tone clips. The steps run in order and stop at the
 * first failure, with the reason in the caller's error string; nothing here removes files already
 * written.
 */
#include "content/MainMenuContent.h"

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "content/UIContent.h"
#include "formats2d/DdsWriter.h"
#include "movie/MovieClipWriter.h"

namespace fs = std::filesystem;

namespace content_tools {

namespace {

// A thumbnail: the entry's colour in diagonal bands over a darker ground, with a light
// frame, so that a screenshot tells the entries apart.
std::vector<uint8_t> DrawThumbnail(uint32_t colour)
{
    constexpr uint32_t kWidth = 256, kHeight = 128;
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    // Halves all three colour channels in one shift. The mask clears the bit each channel would
    // pass down into its neighbour's top bit: 0xFFE0504A gives 0xFF702825.
    const uint32_t dark = 0xFF000000u | ((colour >> 1) & 0x7F7F7Fu);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const bool frame = x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4;
            // Bands follow x + y, so they run diagonally: sums 0 to 23 take the colour, 24 to 47
            // the dark shade, and so on. The frame is tested first and covers them at the edges.
            const bool band = ((x + y) / 24) % 2 == 0;
            pixels[size_t(y) * kWidth + x] = frame ? 0xFFF0F0F0u : band ? colour : dark;
        }
    return formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(kWidth, kHeight, pixels, false));
}

} // namespace

bool WriteMainMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    if (!WriteDescribedArchives(folder, "gen/mainmenu", sourceFolder + "/ui/mainmenu_images.json",
                                {{"vantomainmenu_simg", {}}, {"vantomainmenu_lang", {}}}, error))
        return false;
    // Profile and Other have a thumbnail but no movie in the list further down.
    const std::pair<const char*, uint32_t> thumbnails[] = {
        {"Thumbnail_Story.dds", 0xFFE0504Au},    {"Thumbnail_LocalMatch.dds", 0xFFF08A24u},
        {"Thumbnail_OnlineMatch.dds", 0xFF3FA7D6u}, {"Thumbnail_Survival.dds", 0xFF5CB85Cu},
        {"Thumbnail_ClubRoom.dds", 0xFF8A6BD1u}, {"Thumbnail_Ferrolune.dds", 0xFFE76FA8u},
        {"Thumbnail_Shop.dds", 0xFFD4A62Au},     {"Thumbnail_Profile.dds", 0xFF6C8CD5u},
        {"Thumbnail_Other.dds", 0xFF9A9A9Au},
    };
    std::vector<PackageEntry> dds;
    for (const auto& [name, colour] : thumbnails)
        dds.push_back({name, DrawThumbnail(colour)});
    std::vector<uint8_t> package;
    // The package is built in memory first, so a failed build leaves ddsimg.pac untouched.
    if (!BuildPackage(dds, PackageOptions(), package, error) ||
        !WriteWholeFile((fs::path(folder) / "gen/mainmenu/ddsimg.pac").string(), package, error))
        return false;
    // The entries' movies: the pattern clip, one second each, a tone of its own.
    const std::vector<ToneClip> movies = {
        {"mainmenu_story", 262.0},    {"mainmenu_localmatch", 294.0}, {"mainmenu_onlinematch", 330.0},
        {"mainmenu_survival", 349.0}, {"mainmenu_clubroom", 392.0},   {"mainmenu_ferrolune", 440.0},
        {"mainmenu_shop", 494.0},
    };
    // Ten frames at ten frames per second make the one second; change both together to keep the
    // length.
    return WriteToneClips(folder, movies, {.width = 160, .height = 96, .frames = 10, .framesPerSecond = 10}, error);
}

bool WriteLocalMatchMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    return WriteDescribedArchives(folder, "gen/localmatchmenu", sourceFolder + "/ui/localmatchmenu_images.json",
                                  {{"localmatchmenu_simg", {}}, {"localmatchmenu_lang", {}}}, error);
}

bool WriteOnlineMatchSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    return WriteDescribedArchives(folder, "gen/onlinematch", sourceFolder + "/ui/onlinematch_images.json",
                                  {{"onlinematch_simg", {}}, {"onlinematch_lang", {}}}, error);
}

bool WriteAdvMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    if (!WriteDescribedArchives(folder, "gen/advmenu", sourceFolder + "/ui/advmenu_images.json",
                                {{"advmenu_simg", {}}, {"advmenu_lang", {}}}, error))
        return false;
    // The chapter movies the story data names: the pattern clip, a second each, a tone of
    // its own.
    std::vector<ToneClip> movies;
    double tone = 220.0;
    for (const char* name : {"story_movie_a1", "story_movie_a2", "story_movie_a3", "story_movie_a4", "story_movie_a5",
                             "story_movie_a6", "story_movie_a7", "story_movie_b1", "story_movie_b2", "story_movie_c1",
                             "story_movie_c2", "story_movie_d1", "story_movie_d2", "story_movie_prologue"}) {
        movies.push_back({name, tone});
        // Raised after the push, so the first name keeps 220 Hz; twelve steps double it, which
        // puts story_movie_d2, the thirteenth, at 440 Hz. Inserting a name shifts the tone of
        // those after it.
        tone *= 1.0594630943592953;   // a semitone apart
    }
    return WriteToneClips(folder, movies, {.width = 160, .height = 96, .frames = 10, .framesPerSecond = 10}, error);
}

} // namespace content_tools
