#pragma once
// The room match scene's share of the test content set: the room lobby's image archives
// drawn from content/test/src/ui/roommatch_images.json ("gen/roommatch/roommatch_simg_fhd_ads.pac",
// the full-HD images of "data/ETC/roommatch_simg.pac", and "gen/roommatch/roommatch_lang_fhd_ads.pac",
// those of every "data/ETC/roommatch_simg_lang/roommatch_simg_<language>.pac").
#include <string>

namespace content_tools {

bool WriteRoomMatchSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
