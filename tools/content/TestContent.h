#pragma once
// The runnable test content set: content/test/manifest.txt names hand-written sources
// (content/test/src) and generated ones (under "gen/"), which this library writes from
// small descriptions: sound banks through the XACT writer, images through the HIP writer,
// and the game tables. Both scripts/run (through ferrolune-testcontent) and the end-to-end
// tests build the folder with it.
#include <string>

namespace content_tools {

// Writes every generated source the manifest names under "gen/" into `folder`.
bool WriteGeneratedTestSources(const std::string& folder, std::string* error);

// Builds the content folder `outFolder` from the manifest, its folder's sources and the
// generated sources (written into `outFolder` + ".sources"), scrambled with the key file.
bool BuildTestContent(const std::string& manifestPath, const std::string& keyPath, const std::string& outFolder,
                      std::string* error);

} // namespace content_tools
