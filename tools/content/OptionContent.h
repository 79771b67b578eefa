#pragma once
// The options screen's share of the test content set: its image archives drawn from
// content/test/src/ui/option_images.json ("gen/option/option_simg_fhd_ads.pac", the full-HD
// images of "data/ETC/option_simg.pac", and "gen/option/option_lang_fhd_ads.pac", those of
// every "data/ETC/option_simg_lang/option_simg_<language>.pac").
#include <string>

namespace content_tools {

bool WriteOptionSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The profile's share, from content/test/src/ui/profile_images.json: the title plates'
// images ("gen/profile/shogo_simg_fhd_ads.pac", the full-HD images of
// "data/ETC/shogo_simg.pac"), the title list rows' and the screen's ("gen/profile/profile_simg_fhd_ads.pac",
// those of "data/ETC/profile_simg.pac") and the screen's language images
// ("gen/profile/profile_lang_fhd_ads.pac", those of every
// "data/ETC/profile_simg_lang/profile_simg_<language>.pac").
bool WriteProfileSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
