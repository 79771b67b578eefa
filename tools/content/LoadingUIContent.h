#pragma once
// The loading UI's and the movie widget's images of the test content set, drawn from
// content/test/src/ui/ui_loading_images.json into the UI archives ("fullimg.pac",
// "fhd_ads.pac") that WriteUITestSources writes.
#include <map>
#include <string>
#include <vector>

#include "content/PackageWriter.h"

namespace content_tools {

// Appends every image of the description to the archive it names (which must be one of
// `archives`). False with the reason for a malformed description, an unknown archive or
// character, or an image that cannot be written.
bool DrawLoadingUIImages(const std::string& sourceFolder, std::map<std::string, std::vector<PackageEntry>>& archives,
                         std::string* error);

} // namespace content_tools
