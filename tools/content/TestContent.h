#pragma once
// The runnable test content set: content/test/manifest.txt names hand-written sources
// (content/test/src) and generated ones (under "gen/"), which this library writes from
// small descriptions: sound banks through the XACT writer, images through the HIP writer,
// and the game tables. Both scripts/run (through ferrolune-testcontent) and the end-to-end
// tests build the folder with it.
#include <cstdint>
#include <string>
#include <vector>

namespace content_tools {

// A 3D background's files as the game loads them: the model pack ("mdl.pac", "mot.pac",
// "scr.pac"), its image pack (the floor's texture) and the stage collision mesh.
struct BackgroundPack {
    std::string name;
    std::vector<uint8_t> modelPack, imagePack, collision;
};

// Builds a background pack from its description (content/test/src/bg/<name>.json, see
// formats3d/BackgroundWriter.h); the texture is a plain white DDS image, so the colour the
// background shows is the one its material event sets. False with the reason.
bool BuildBackgroundPack(const std::string& descriptionPath, BackgroundPack* out, std::string* error);

// The text of a scene script source ("<folder>/<name>.fls") followed by its parts
// ("<name>.<part>.fls" beside it) in name order, as the content build compiles it.
bool ReadSceneSource(const std::string& sourcePath, std::string* out, std::string* error);

// The shared particle bank "e0" as its two packages: the records ("spark" and "puff", four
// particles each standing where they start, 8 x 8 particle units, white fading out over 30
// frames) and their 64 x 32 image (two white 32 x 32 cells with transparent one-texel rims).
bool BuildTestParticleBank(std::vector<uint8_t>& data, std::vector<uint8_t>& image, std::string* error);

// Writes every generated source the manifest names under "gen/" into `folder`.
bool WriteGeneratedTestSources(const std::string& folder, std::string* error);

// Builds the content folder `outFolder` from the manifest, its folder's sources and the
// generated sources (written into `outFolder` + ".sources"), scrambled with the key file.
bool BuildTestContent(const std::string& manifestPath, const std::string& keyPath, const std::string& outFolder,
                      std::string* error);

} // namespace content_tools
