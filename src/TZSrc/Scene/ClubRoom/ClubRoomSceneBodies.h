#pragma once
// The command bodies the two room scenes' bodies share (the club room's and the room
// match's): the object's layer word, the room models chosen by the lobby room set's layer
// prefix, and the offset pair from the set's scroll.
#include <cstdint>

class GAME_CETCObjParam;

namespace ClubRoomSceneBodies {

constexpr int32_t kRoomLayer = 30;

// The object's layer word := 30.
void SetRoomLayer(GAME_CETCObjParam& object);
// The object's model := the layer prefix ("l0".."l10") + suffix ("_wall_00", "_floor_00",
// "" for the prefix itself), cut to 31 characters. False when no such model is loaded.
bool SetRoomModel(GAME_CETCObjParam& object, const char* suffix);
inline bool SetWallModel(GAME_CETCObjParam& object) { return SetRoomModel(object, "_wall_00"); }
inline bool SetFloorModel(GAME_CETCObjParam& object) { return SetRoomModel(object, "_floor_00"); }
inline bool SetPrefixModel(GAME_CETCObjParam& object) { return SetRoomModel(object, ""); }
// The object's offset pair := the lobby room set's scroll (x, y).
void SetScrollOffset(GAME_CETCObjParam& object);

} // namespace ClubRoomSceneBodies
