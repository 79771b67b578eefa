#pragma once
// The story stage's made-up content: the test room background (a floor, a raised step and
// a back wall as one model with its banded texture, and its collision mesh: floor kinds on
// the floor and the step's top, wall kinds on the step's sides and the wall) and the story
// characters' image packs and own action files. The common story actions are the
// hand-written content/test/src/adv/character/default_anim_adv.json.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content_tools {

// The room, in world units (z towards the back wall; the collision mesh stores z negated).
struct StoryRoomGeometry {
    static constexpr float kHalfSize = 8.0f;
    static constexpr float kStepX0 = 3.0f, kStepX1 = 6.0f, kStepZ0 = -2.0f, kStepZ1 = 2.0f, kStepHeight = 0.5f;
    static constexpr float kWallZ = 6.0f, kWallHeight = 6.0f;
    static constexpr uint8_t kFloorKind = 0;   // hit bit 0
    static constexpr uint8_t kWallKind = 1;    // hit bit 1
};

struct StoryRoomPack {
    std::vector<uint8_t> modelPack, imagePack, collision;
};

// The room model named `name` (its model "<name>", texture "<name>.dds"), its floor, step
// and wall in the three colours (opaque RGB). False with the reason.
bool BuildStoryRoom(const std::string& name, const std::array<uint32_t, 3>& colours, StoryRoomPack* out,
                    std::string* error);
std::vector<uint8_t> WriteStoryRoomCollision();

// The story cast: character codes of the character table.
const std::vector<std::string>& StoryCharacterCodes();

// Writes under `folder`: gen/adv/bgmodel/ ("adv_room.pac", "adv_room_img.pac",
// "adv_room_col.bin") and gen/adv/character/ ("char_<code>_img_adv.pac",
// "char_<code>_anim_adv.json") for each of the cast. False with the reason.
bool WriteStoryStageSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
