#pragma once
// The shop's share of the test content set: its image archives drawn from
// content/test/src/ui/shop_images.json ("gen/shop/shop_simg_fhd_ads.pac", the full-HD images of
// "data/ETC/shop_simg.pac", and "gen/shop/shop_lang_fhd_ads.pac", those of every
// "data/ETC/shop_simg_lang/shop_simg_<language>.pac").
#include <string>

namespace content_tools {

bool WriteShopSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
