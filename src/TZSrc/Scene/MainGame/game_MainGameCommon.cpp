/*
 * Keeps the single hub object that in-game code asks for the running match's managers, and a few
 * free functions that read through it. SetManagers stores all fifteen pointers in one call and
 * Clear sends nulls down the same path, so between matches the queries here fall back to false, 0
 * or null. The hub only borrows the managers: it never deletes one, so whoever owns them must
 * clear the pointers before they dangle.
 */
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/game_AIManager.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

game_MainGameCommon* game_MainGameCommon::GetInstance()
{
    static game_MainGameCommon instance;
    return &instance;
}

// Overwrites whatever the single setters stored before, null arguments included. Several
// parameters are plain pointers in a fixed order that differs from the order of the fields, so
// match arguments by parameter.
gameManager* game_MainGameCommon::SetManagers(MainGameSequenceManager* sequence, gameCharacterManager* characters,
                                              gameCollisionManager* collision, game_MainCameraManager* camera,
                                              game_ItemManager* items, game_EffectManager* effects,
                                              game_SoundManager* sound, game_AIManager* ai, gameManager* spare,
                                              game_LiveManagerRemake* live, game_SkillManager* skills,
                                              MainGameKeyManager* keys, game_EventManager* events,
                                              gameBGManager* background, gameManager* perMode)
{
    sequenceManager = sequence;
    characterManager = characters;
    collisionManager = collision;
    itemManager = items;
    effectManager = effects;
    soundManager = sound;
    cameraManager = camera;
    aiManager = ai;
    spareManager = spare;
    liveManager = live;
    skillManager = skills;
    keyManager = keys;
    eventManager = events;
    bgManager = background;
    perModeManager = perMode;
    // The cast picks the mode: a manager of the other type, or null, gives null, so at most the
    // matching typed pointer is set from an ordinary per-mode manager.
    didazManager = dynamic_cast<game_DidazInherentManager*>(perMode);
    kivtanManager = dynamic_cast<game_KivtanInherentManager*>(perMode);
    return perMode;
}

// The sprite renderer, scene body, game type and pause or hit states are not among the fifteen and
// keep their values.
void game_MainGameCommon::Clear()
{
    SetManagers(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr);
    // Deferred effects belong to the match that queued them.
    for (QueuedEffect& queued : queuedEffects)
        queued.used = false;
}

bool game_MainGameCommon::IsSequenceRunning() const
{
    return sequenceManager != nullptr && sequenceManager->GetRunningCounter() > 0;
}

int32_t game_MainGameCommon::GetSequenceCounter() const
{
    return sequenceManager != nullptr ? sequenceManager->GetSequenceCounter() : 0;
}

int32_t GetGameType()
{
    const int32_t type = game_MainGameCommon::GetInstance()->GetMatchGameType();
    // A stored 0 or 6 gives 1, while 4 passes unchanged.
    return type >= kGameTypeRun && type <= kGameTypeKivtan ? type : kGameTypeRun;
}

float GetSpriteTiltDegrees() { return -11.0f; }

float ScaleBySpeedOption(float value) { return game_MainGameCommon::ScaleByMatchOption(value); }

float GetCourtHalfWidth() { return 9.0f; }

// Null also when the current mode has no Didaz manager, so callers must check the result.
game_DidazFoodObject* FindFoodObject(int32_t foodId)
{
    game_DidazInherentManager* manager = game_MainGameCommon::GetInstance()->GetDidazManager();
    return manager != nullptr ? manager->FindFoodObject(foodId) : nullptr;
}
float GetCourtHalfDepth() { return 3.0f; }
