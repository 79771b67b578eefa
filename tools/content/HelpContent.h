#pragma once
// The help screen's share of the test content set: its image archives drawn from
// content/test/src/ui/help_images.json ("gen/help/help_simg_fhd_ads.pac" with the frame's
// plates and the pages' pictures, "gen/help/help_lang_fhd_ads.pac" with the header's title
// image for every language) and its music bank ("gen/sound/bgm005.xsb", ".xwb": one tone
// as cue 0).
#include <string>

namespace content_tools {

bool WriteHelpSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
