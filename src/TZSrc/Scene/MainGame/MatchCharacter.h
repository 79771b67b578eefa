#pragma once
// The character of a player in the running match: the one lookup the match's parts share.
// Null without a match (no character manager) and for a player the match does not have (the
// manager checks the index and whether the player takes part).
#include <cstdint>

#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

inline gameCharacter* CharacterOf(int32_t player)
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    return characters != nullptr ? characters->GetCharacter(player) : nullptr;
}
