#pragma once
// What the race's stage objects (coins, markers, obstacles, the item box, floors, lanes)
// ask of the running match, in one place. Everything is reached through the hub; a
// missing manager answers as absent (no character, no marker, no platform).
#include <cstdint>

class EffectObjectBase;
class gameCharacter;
class game_BackObject;
class game_StageObject;
class game_StageObjectManager;

namespace stage_kit {

// The character of player 0..3, or null (other indices, no character manager).
gameCharacter* PlayerCharacter(int32_t player);
// The stage's objects: the background's manager, else the installed one; null without both.
game_StageObjectManager* StageObjects();
// One back object made from the stage's 3D definition of that name at the point (rotation
// 0, scale 1, flag word 0); its id, or -1 when the stage has no such definition.
int32_t SpawnMarker(const char* definition, const float point[3]);
// The back object of that id, or null.
game_BackObject* FindBackObject(int32_t id);
// An effect at the point: the flip given, layer 0, no player, scale 1.
EffectObjectBase* PlayEffectAt(const char* name, const float point[3], int32_t flip);
// Whether the stage's platforms carry the objects on them (background records 2 and 8),
// and the height of the platform under a point (0 over none).
bool OnPlatformStage();
float PlatformHeight(const float point[3]);
// Creates a kind at the point with the creator's resources, optionally a sphere and
// broken, and adds it (Init and a list rebuild). Null when there is no manager, no such
// kind, or every slot is taken.
game_StageObject* AddObjectAt(const game_StageObject& creator, int32_t typeId, const float point[3], float radius,
                              bool broken);

}  // namespace stage_kit
