#pragma once
// The UI widgets' images of the test content set, drawn from the description in
// content/test/src/ui/ui_images.json: "gen/ui/fullimg.pac" (plain images) and
// "gen/ui/fhd_ads.pac" (full-HD images), which the static image archive holds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/PackageWriter.h"

namespace movie_tools {
struct ClipShape;
}

namespace content_tools {

// The texel of cell `cell` of a glyph sheet at (x, y) inside that cell: a hue of its own
// above, and below it the cell's number as `bits` light (1) and dark (0) bars, lowest bit
// on the left, so that a screenshot tells the cells apart.
uint32_t GlyphCellTexel(int32_t cell, int32_t x, int32_t y, int32_t cellSize, int32_t bits);

// A stretchable image: the stretch region (pixels) and the colours of its corners, its
// edges and the region itself.
struct SliceColours {
    int32_t x, y, width, height;
    uint32_t corner, edge, centre;
};
// The texel at (x, y): the region's colour as given left of and above the stretch region,
// three quarters as bright right of it and half as bright below it (both: three eighths).
uint32_t SliceImageTexel(const SliceColours& colours, int32_t x, int32_t y);

// The images of a description file drawn into the given archives, each written as
// "<folder>/<subfolder>/<archive>_fhd_ads.pac", with `nameLength` bytes for each name.
bool WriteDescribedArchives(const std::string& folder, const std::string& subfolder, const std::string& description,
                            std::map<std::string, std::vector<PackageEntry>> archives, std::string* error,
                            uint32_t nameLength = 32);
// The pattern clip "<folder>/gen/movie/<name>.wmv".
bool WriteMovieClip(const std::string& folder, const std::string& name, const movie_tools::ClipShape& shape,
                    std::string* error);
// A pattern clip of `shape` for each name, at the name's own tone, so that a test or a
// listener tells the clips apart by ear as well as by name.
struct ToneClip {
    std::string name;
    double toneHz;
};
bool WriteToneClips(const std::string& folder, const std::vector<ToneClip>& clips, movie_tools::ClipShape shape,
                    std::string* error);

bool WriteUITestSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The tutorial overlay's archives (gen/tutorial/<archive>_fhd_ads.pac, from
// ui/tutorial_images.json) and the Run topic's movies (gen/movie); WriteUITestSources
// writes them too.
bool WriteTutorialSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The UI test scene's image archives (gen/uitest/<archive>_fhd_ads.pac, from
// ui/uitest_images.json) and its movie page's four clips (gen/movie); WriteUITestSources
// writes them too.
bool WriteUITestSceneSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The match interface's image archive (gen/maingame/maingame_simg_fhd_ads.pac, from
// ui/maingame_images.json): the dodgeball's target scope and mark and the countdown digits;
// WriteUITestSources writes it too.
bool WriteMatchInterfaceSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The older main menu's and the staff roll's image archives
// (gen/legacymenu/<archive>_fhd_ads.pac, from ui/legacymenu_images.json) and the staff
// roll's text packages (gen/staffroll/<language>/staffrollN_text.pac, from
// staffroll/staffroll_text.json); WriteUITestSources writes them too.
bool WriteLegacyMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The survival run's text packages (src/survival/survival_text.json).
bool WriteSurvivalTextSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
