#pragma once
// What an event item's owner key names, by its owner kind: 1 the character of a player
// index 0..3, 2 the item of an item id. Null when the match has no such character or item.
#include <cstdint>

class gameCharacter;
class gameItem;
class game_EventItemBase;

gameCharacter* GetEventOwnerCharacter(const game_EventItemBase& item);
gameItem* GetEventOwnerItem(const game_EventItemBase& item);
