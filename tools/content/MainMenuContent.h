#pragma once
// The main menu's share of the test content set: its image archives drawn from
// content/test/src/ui/mainmenu_images.json ("gen/mainmenu/vantomainmenu_simg_fhd_ads.pac",
// "gen/mainmenu/vantomainmenu_lang_fhd_ads.pac"), the entry thumbnails as DDS images
// ("gen/mainmenu/ddsimg.pac") and the seven one-second entry movies
// ("gen/movie/mainmenu_<entry>.wmv").
#include <string>

namespace content_tools {

bool WriteMainMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The local match menu's image archives, drawn from content/test/src/ui/
// localmatchmenu_images.json ("gen/localmatchmenu/localmatchmenu_simg_fhd_ads.pac" and
// "gen/localmatchmenu/localmatchmenu_lang_fhd_ads.pac").
bool WriteLocalMatchMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The online match menu's image archive, drawn from content/test/src/ui/
// onlinematch_images.json ("gen/onlinematch/onlinematch_simg_fhd_ads.pac").
bool WriteOnlineMatchSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The story menu's image archives (gen/advmenu/<archive>_fhd_ads.pac, from
// ui/advmenu_images.json) and the chapter movies of the story data (gen/movie).
bool WriteAdvMenuSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
