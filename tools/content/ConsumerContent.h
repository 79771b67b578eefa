#pragma once
// The consumer layer's part of the test content set: the resident image set "gr_johchu"
// (its common archive in the full-image layout and one language archive per language, the
// bitmap font drawn from fonts/bitmap_font.txt of the manifest's folder),
// the id lists written from the UTF-8 sources under localize/ of the manifest's folder,
// and the two glyph sets of every language, built from the Noto face over those texts.
#include <cstdint>
#include <string>
#include <vector>

#include "formats2d/AtfWriter.h"

namespace content_tools {

// Texel (x, y) of the resident set's icon sheet (1024 x 2048, "icon.hip"): 63-texel cells,
// 14 across, each with a one-texel transparent margin, a hue of its own and bars spelling
// its number, so a screenshot can be checked against the sheet itself.
uint32_t IconSheetTexel(int32_t x, int32_t y);

// The nine language codes, in the game's language order.
const std::vector<std::string>& ConsumerLanguageCodes();

// An id list as the game reads it (UTF-16LE with a byte-order mark, CR LF line ends) from
// its UTF-8 source (LF or CR LF line ends).
std::vector<uint8_t> IdListFromUtf8(const std::string& source);

// The resident image set's two archives as the game reads them: the common archive, and
// the archive of language `language` (0..8); the bitmap font is drawn from
// `sourceFolder`/fonts/bitmap_font.txt.
bool BuildResidentArchives(const std::string& sourceFolder, int32_t language, std::vector<uint8_t>& common,
                           std::vector<uint8_t>& languageArchive, std::string* error);

// The fourteen made-up story characters' codes of the story main menu ("STMN_" + code) and
// their name plates ("lname_" + code + "_0.hip").
const std::vector<std::string>& StoryMenuCharacterCodes();

// The story selection screen's image set "gr_storyselect": its common archive (frames,
// cursor, pictures) and the archive of language `language` (0..8: the window and name
// plates), each an archive whose entry 0 is the inner archive of its images.
bool BuildStorySelectArchives(int32_t language, std::vector<uint8_t>& common, std::vector<uint8_t>& languageArchive,
                              std::string* error);

// Writes under `folder`: gen/gr/gr_storyselect_cmn.pac and gen/gr/gr_storyselect_<code>.pac,
// gen/gr/gr_johchu_cmn.pac, gen/gr/gr_johchu_<code>.pac and
// gen/localize/<code>_idlist.txt, <code>_glyph_0/1.hip and .abc for every language, from
// `sourceFolder`/localize/<code>.txt.
bool WriteConsumerTestSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

// The three-file text package a scene's text tables are built from (LoadFontPackage): the
// glyph image ("font.hip", the glyphs the rows use at `pixelSize`, drawn from the default
// face of the language code's script), the tool font's table ("font.abc") and the ATF text
// table of the rows ("text.atf", or `tableName`, sorted by label). `moreGlyphs` are drawn
// too (characters the game puts into the texts' placeholders).
bool BuildTextPackage(const std::vector<formats2d_tools::AtfRow>& rows, const std::string& languageCode,
                      int32_t pixelSize, std::vector<uint8_t>& package, std::string* error,
                      const char* tableName = "text.atf", const std::u16string& moreGlyphs = {});

// The made-up code of story character `index` (0..31): "st00" to "st31". The game tables
// list them and the id lists hold "STCH_Char" + each.
std::string StoryCharacterCode(int index);

} // namespace content_tools
