#pragma once
// Out-game character files of the test content set, and the writers they are made with:
// indexed cell images (a figure of palette indices 1..3 on index 0, which the palette
// upload makes transparent), their facing overlays ("l", "r"), palettes, and action
// documents. A character's cells are "<code><cell>.hip" in its own archive; the shared
// archive ("char_e0") holds the item, food and effect images with one palette per use.
// Character cells are named without an extension (the character drawers look them up by
// code + cell); the shared images keep ".hip" (the item, dish and effect lookups add it).
//
// Source: content/test/src/char/outgame_characters.json (see its "About").
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content_tools {

struct CellSource {
    std::string name;                    // after the character's code ("_walk0")
    int32_t width = 0, height = 0;
    int32_t band = 0;                    // which rows carry the index-3 band: tells cells apart
    std::vector<std::string> overlays;   // facing overlays: "l", "r"
    int32_t top = 0;                     // clear rows above the figure ("Top")
};

// The palette index of texel (x, y) of a cell: 0 in the clear rows above the figure; in the
// figure 2 on the two-texel outline, 3 on the band (four rows from row 4 + 6 x band,
// wrapping inside the figure), 1 elsewhere.
uint8_t CellTexel(const CellSource& cell, int32_t x, int32_t y);
// An overlay is the cell's size, index 0 except a mark of index 3 (a quarter of the width,
// an eighth of the figure's height, at least 2 x 2) in the figure's upper corner on its
// side ("l" left).
uint8_t OverlayTexel(const CellSource& cell, char side, int32_t x, int32_t y);

// The images themselves: 8-bit indexed HIP files without a palette of their own, each
// placed on a canvas of its own size (the sprite drawers draw the placed image's size).
bool WriteCellImage(const CellSource& cell, std::vector<uint8_t>& out, std::string* error);
bool WriteOverlayImage(const CellSource& cell, char side, std::vector<uint8_t>& out, std::string* error);
// A palette file: index 0 black (drawn transparent), then the colours from index 1.
std::vector<uint8_t> WriteCharacterPalette(const std::vector<uint32_t>& colours);

// The archive of a character's cells: "<code><cell>" and "<code><cell><side>", each name
// followed by `extension`.
bool BuildCellArchive(const std::string& code, const std::vector<CellSource>& cells, const std::string& extension,
                      std::vector<uint8_t>& out, std::string* error);
// An archive of palettes named "<prefix>_<nn>.pal" in order (the order is the index).
bool BuildPaletteArchive(const std::string& prefix, const std::vector<std::vector<uint32_t>>& palettes,
                         std::vector<uint8_t>& out, std::string* error);

// One action of an action document: its cells shown in turn, looping when asked (the
// document sets "AnimLoop" in the action's init list), each cell with the item position.
struct ActionSource {
    std::string name;
    bool loop = false;
    std::vector<std::pair<std::string, int32_t>> cells;   // cell suffix, frames
    float itemPos[3] = {-0.1f, 0.3f, 0.0f};
};
// An action document ("AnimList") in the character action format.
std::string WriteActionDocument(const std::vector<ActionSource>& actions);
// The actions of member `key` of a JSON document, in the sources' form: objects of "Name",
// "Loop", "Cells" ([cell suffix, frames] pairs) and "ItemPos". False with the reason when
// the text is not such a document.
bool ReadActionSources(const std::string& text, const char* key, std::vector<ActionSource>* out, std::string* error);
// The cells of member `key`, in the sources' form: objects of "Name", "Width", "Height",
// "Band" and "Overlays". False with the reason when one is not such a cell.
bool ReadCellSources(const std::string& text, const char* key, std::vector<CellSource>* out, std::string* error);

// The colours of shared palette n: a hue of its own, its darker outline, a light band.
std::vector<uint32_t> SharedPaletteColours(int32_t n);

// Reads the description and writes under `folder`: gen/title/ (the title characters' action
// documents, "<code>_img.pac" and "<code>_pal.pac") and gen/char/ ("char_e0_img.pac",
// "char_e0_pal.pac"). False with the reason.
bool WriteOutGameCharacterSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

// The description, for tests that draw what the content holds.
struct OutGameCharacter {
    std::string code;
    std::vector<std::vector<uint32_t>> palettes;
    std::vector<ActionSource> titleActions;   // its own title actions
};
struct OutGameSource {
    std::vector<CellSource> cells;
    std::vector<OutGameCharacter> characters;
    std::vector<ActionSource> titleActions;   // "default_anim_title.json"
    std::vector<ActionSource> outGameActions; // added to them in "char_outgame_anim.json"
    std::vector<CellSource> sharedImages;     // names without ".hip"
    int32_t sharedPalettes = 0;
};
bool ReadOutGameSource(const std::string& text, OutGameSource* out, std::string* error);

} // namespace content_tools
