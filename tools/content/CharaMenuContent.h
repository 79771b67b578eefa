#pragma once
// The character menu's share of the test content set: its image archive drawn from
// content/test/src/ui/charamenu_images.json ("gen/charamenu/ferrolune_simg_fhd_ads.pac",
// the full-HD images of "data/ETC/ferrolune_simg.pac": the buttons' plates, patterns,
// marks and frame, the list header, the team showcase's window, backdrop, cards and arrow).
#include <string>

namespace content_tools {

bool WriteCharaMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
