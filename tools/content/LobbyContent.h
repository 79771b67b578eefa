#pragma once
// The older lobby's share of the test content set (scene 14): the images of
// content/test/src/ui/lobby_images.json drawn into "gen/lobby/<archive>_fhd_ads.pac", and
// drawn here: the emote sheet, the player-icon rows and the avatars' palettes and poses
// ("gen/lobby/paldata.pac", "gen/lobby/palimg.pac") for a few of the 46 made-up avatar
// codes ("av00" .. "av45"; the others have no images, which the lobby skips).
#include <string>

namespace content_tools {

// The codes the game tables name, in character order.
std::string LobbyAvatarCode(int index);
// The codes that have palettes and pose images.
constexpr int kLobbyAvatarsDrawn[] = {0, 1, 2, 12};

bool WriteLobbySources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
