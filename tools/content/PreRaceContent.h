#pragma once
// The screens before each event in the test content set: the eyecatch's image archive drawn
// from content/test/src/ui/eyecatch_images.json ("gen/eyecatch/eyecatch_simg_fhd_ads.pac")
// and its twenty movies, one per game type and language suffix ("gen/movie/
// Eyecatching_<base>_<suffix>.wmv": the pattern clip, six seconds each, a tone per game).
#include <string>

namespace content_tools {

bool WriteEyecatchSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The survival hub's image archive and its language archives (src/ui/survival_images.json).
bool WriteSurvivalHubSources(const std::string& folder, const std::string& sourceFolder, std::string* error);
// The member selection's image and language archives' packages (gen/preparationrace/
// preparationrace_simg_fhd_ads.pac and preparationrace_lang_fhd_ads.pac, from
// src/ui/preparationrace_images.json), its music bank "bgm008" and the members' decision
// voices "partvoice_prerace" (a cue "<code>720" per character).
bool WriteMemberSelectionSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
