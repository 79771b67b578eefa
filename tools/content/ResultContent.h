#pragma once
// The result screens' part of the test content set (ResultContent.cpp).
#include <string>

namespace content_tools {

// The report archive's images joined to those of the result monitor already written
// (gen/result/report_simg_fhd_ads.pac), the language archive (gen/result/result_lang_fhd_ads.pac),
// the report scene's layouts (gen/result/report_coldata.pac: the commentator's face and
// bar) and the interim music ("bgm007"), from ui/result_images.json.
bool WriteResultSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
