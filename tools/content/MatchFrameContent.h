#pragma once
// The match frame's files in the test content set, from content/test/src/match/
// match_frame.json: a music package per music name the matches play (one made-up tone
// each), the shared and per-mode 3D effect packs, the character common packs and the icon
// pack (each an inner image package), and both commentator voice packs.
#include <string>

namespace content_tools {

// Reads `sourceFolder`/match/match_frame.json and writes under `folder`: gen/sound/BGM/
// ("<name>.xsb", "<name>.xwb"), gen/eff3d/ ("eff3d_<stem>.pac", "eff3d_<stem>_img.pac"),
// gen/common/ ("cmn_ch_a_<code>.pac", "cmn_ch_b_<code>.pac", the costume runner's
// "cmn_ch_a_<code>_run.pac", "cmn_icon_a.pac") and
// gen/sound/ns/ ("<pack>.pac"). False with the reason.
bool WriteMatchFrameSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
