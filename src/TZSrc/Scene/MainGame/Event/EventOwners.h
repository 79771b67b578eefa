#pragma once
// What an event item's owner key names, by its owner kind: 1 the character of a player
// index 0..3, 2 the item of an item id, 3 the stage object at that address (items a stage
// object makes with CreateEventItemOf, removed with the object), 5 the 2D character of the
// result or title screen at that address. Null when the match has no such character or
// item, or the item's owner kind is not the one asked for.
#include <cstdint>

class gameCharacter;
class gameItem;
class game_StageObject;
class game_EventItemBase;
namespace Scene::Common::Object::Character {
class Character2DBase;
}

// The owner kinds of the items that follow a player's character (by player index) and an
// item (by item id).
constexpr int32_t kEventOwnerCharacter = 1;
constexpr int32_t kEventOwnerItem = 2;
// The owner kind of the items a stage object owns by its address: drawn while the object
// is neither dead nor hidden.
constexpr int32_t kEventOwnerStageObject = 3;
// The owner kind of the shadows under the result and title screens' 2D characters: on the
// title screen (scene 5) a shadow shows only while its character is shown.
constexpr int32_t kEventOwnerSceneCharacter = 5;

gameCharacter* GetEventOwnerCharacter(const game_EventItemBase& item);
gameItem* GetEventOwnerItem(const game_EventItemBase& item);
game_StageObject* GetEventOwnerStageObject(const game_EventItemBase& item);
const Scene::Common::Object::Character::Character2DBase* GetEventOwnerSceneCharacter(const game_EventItemBase& item);
