#pragma once
// The story stage's made-up props: a crate (a 3D model, its pack holding its model data and
// an image pack named as an entry of "object3D/AllImg.pac"), the shadow model "tube" the
// "Shadow" setting loads (the same way), and a lantern (a 2D sprite pack with its images,
// palette and "ObjList" animations "normal" and "hit"). The settings and placements that
// use them are hand-written JSON in content/test/src/adv/stageobject/.
#include <string>
#include <vector>

#include "content/PackageWriter.h"

namespace content_tools {

// The crate's size: a cube of this half-size standing on its position.
constexpr float kStoryCrateHalfSize = 0.3f;

// The props' own packs: "adv_crate.pac", "adv_shadow.pac" and "adv_lantern.pac", each its
// file name and bytes. False with the reason.
bool BuildStoryPropPacks(std::vector<PackageEntry>* packs, std::string* error);
// The image packs of the 3D props ("adv_crate_img.pac", "adv_shadow_img.pac"): the
// stage content writes them into "object3D/AllImg.pac" beside the match's.
bool BuildStoryPropSharedImages(std::vector<PackageEntry>* images, std::string* error);

// Writes the props' packs under `folder`/gen/adv/stageobject/. False with the reason.
bool WriteStoryPropSources(const std::string& folder, std::string* error);

} // namespace content_tools
