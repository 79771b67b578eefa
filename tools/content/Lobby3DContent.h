#pragma once
// The 3D lobby's packs in the test content set (scene 15), written by the 3D format writers:
// the stage pack with its two floor models "entrance" (a tiled square of 1200 units) and
// "lobby" (a larger hall floor of 4800 units) and their images; the avatars' motion pack with
// the state motions ("motion_male_idle_000", "motion_female_walk_000", "motion_common_run_000"
// and the others; several female or male variants are left out, so the common one plays); and
// four avatar packs "0000_ash" to "0003_dew", each a small figure (body, head and nose on the
// -z side, one node group whose first node is "root"), its own standing motion "<name>_000",
// a model script "face" and the textures "<name>_tx_00.dds" to "_03.dds".
#include <cstdint>
#include <string>
#include <vector>

namespace content_tools {

// The four avatar model names, in the order of their packs.
const std::vector<std::string>& Lobby3DAvatarNames();

struct Lobby3DPack {
    std::vector<uint8_t> pack;     // "mdl.pac", "scr.pac", "mot.pac"
    std::vector<uint8_t> images;   // the DDS images
};

// False with the reason when a package cannot be built.
bool BuildLobby3DStage(Lobby3DPack* out, std::string* error);
bool BuildLobby3DMotions(Lobby3DPack* out, std::string* error);
bool BuildLobby3DAvatar(int32_t model, Lobby3DPack* out, std::string* error);

// Writes them under `folder`: gen/lobby3d/stage/ ("stage.pac", "stage_img.pac") and
// gen/lobby3d/avatar/ ("motion.pac", "motion_img.pac", "<name>.pac", "<name>_img.pac").
bool WriteLobby3DSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
