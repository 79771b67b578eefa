#pragma once
// What the HUD display commands read of the running match, in one place: the players'
// characters, the match sequence, the game type's court flag, and the small image and cell
// helpers of the display commands (MainGameHudGauges.cpp, MainGameHudProgress.cpp,
// MainGameHudDidaz.cpp). Internal to the HUD folder.
#include <cstdint>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace hud_access {

using ::CharacterOf;

// The eating race's second character of a player (null without one).
inline gameCharacter* SecondCharacterOf(int32_t player)
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    return characters != nullptr && player >= 0 && player < 4 ? characters->GetSecondCharacter(player) : nullptr;
}

inline MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

inline bool InSubPhase(SequenceSubPhase subPhase)
{
    const MainGameSequenceManager* s = Sequence();
    return s != nullptr && s->CheckPhase(subPhase, -1);
}

// The Basket court side flag; set in every other game type.
inline bool CourtFlag()
{
    if (GetGameType() != kGameTypeBasket)
        return true;
    const MainGameSequenceManager* s = Sequence();
    return s != nullptr && s->GetBasketFlag();
}

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// The image of layer 0, set only when the scene objects hold that texture.
inline bool SetImageIfRegistered(GAME_CETCObjParam& o, const char* name)
{
    int32_t handle = 0, image = 0, companion = 0, value = 0;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, &image, &companion, &value))
        return false;
    o.SetImage(0, name);
    return true;
}

} // namespace hud_access
