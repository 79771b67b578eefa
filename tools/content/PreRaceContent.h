#pragma once
// The screens before each event in the test content set: the eyecatch's image archive drawn
// from content/test/src/ui/eyecatch_images.json ("gen/eyecatch/eyecatch_simg_fhd_ads.pac")
// and its twenty movies, one per game type and language suffix ("gen/movie/
// Eyecatching_<base>_<suffix>.wmv": the pattern clip, six seconds each, a tone per game).
#include <string>

namespace content_tools {

bool WriteEyecatchSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
