#pragma once
// Match files of the four made-up characters in the test content set, written from their
// action documents and the out-game palettes: per character its cell archive (every cell
// its documents name, as "<code><cell>.hip", its small variant "<code><cell>s.hip" and the
// facing overlays of its first cell), its palette archive, its voice banks and voice cue
// table (cues "<code><voice>"), its particle bank and its 3D pack (a prop model, a motion
// and the prop's image). Which file-buffer slot each file fills is in docs/characters.md.
#include <cstdint>
#include <string>
#include <vector>

namespace content_tools {

// The made-up characters that have match files.
const std::vector<std::string>& MatchCharacterCodes();
// The voice codes each character's voice banks hold.
const std::vector<std::string>& MatchVoiceCodes();
// The cell names (after the code) the character's own document and the shared document
// show, in first-use order. False with the reason when a document does not parse.
bool CollectMatchCells(const std::string& ownDocument, const std::string& sharedDocument,
                       std::vector<std::string>* cells, std::string* error);

// Reads the documents under `sourceFolder` ("char/") and writes under `folder`: gen/char/
// ("char_<code>_img.pac", "char_<code>_pal.pac"), gen/sound/Voice/ ("vbtl_<code>_0.pac",
// "vbtldb_<code>_0.pac"), gen/particle/ ("particle_dat_<code>.pac", "particle_img_<code>.pac")
// and gen/eff3d/ ("eff3d_<CODE>.pac", "eff3d_<CODE>_img.pac"). False with the reason.
bool WriteMatchCharacterSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

// A 3D effect pack and its image pack, "gen/eff3d/eff3d_<stem>.pac" and
// "gen/eff3d/eff3d_<stem>_img.pac": a prop model "<prefix>_prop" ("mdl.pac"), its motion
// "<prefix>_spin_000" ("mot.pac") and the prop's image "body.dds" in one colour. With
// `markers` the pack also holds the match's marker models (formats3d MarkerModels), an
// empty event pack "scr.pac" and the models' white image "white.dds".
bool WriteEffect3DPack(const std::string& folder, const std::string& stem, const std::string& prefix, uint32_t colour,
                       std::string* error, bool markers = false);

} // namespace content_tools
