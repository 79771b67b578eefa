#pragma once
// Small helpers the reactions, contacts, held items, race actions and skills share: the
// match services reached through the hub (each call does nothing without its manager),
// effects at the character, and the reaction words kept in the action scratch. Included
// only by those .cpp files.
#include <cstdint>
#include <cstring>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/ItemServices.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Scene/MainGame/MatchServices.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"

namespace chara_kit {

inline game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

inline void Se(int32_t number)
{
    if (game_SoundManager* sound = Hub()->GetSoundManager())
        sound->PlaySe(number, 0);
}

inline void Voice(const CharacterLogic& logic, const char* code)
{
    if (game_SoundManager* sound = Hub()->GetSoundManager())
        sound->PlayVoice(static_cast<int32_t>(logic.playerIndex), code, -1);
}

inline void Live(const CharacterLogic& logic, int32_t cue)
{
    RequestLiveComment(cue, static_cast<int32_t>(logic.playerIndex), 30, 1);
}

inline void Shake(int32_t frames, float strength)
{
    Hub()->ShakeCamera(frames, strength, strength);
}

inline void Jolt(int32_t frames, float strength)
{
    Hub()->StartCameraEffect2(frames, strength);
}

inline bool FacesRight(const CharacterWork& work) { return (work.status & kStatusFacesRight) != 0; }

// An effect at the character's position plus an offset.
struct EffectAt {
    const char* name = nullptr;
    float dx = 0.0f, dy = 0.0f, dz = 0.0f;
    int32_t mirror = 0;
    int32_t layer = 0;
    int32_t player = -1;
    uint32_t colour = 0xffffffffu;
    float scale = 1.0f;
    // Placed at this point instead of the position (plus the offset), when set.
    const float* at = nullptr;
};

inline EffectObjectBase* Play(const CharacterWork& work, const EffectAt& e)
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects == nullptr)
        return nullptr;
    const float base[3] = {e.at ? e.at[0] : work.position.x, e.at ? e.at[1] : work.position.y,
                           e.at ? e.at[2] : work.position.z};
    const float point[3] = {base[0] + e.dx, base[1] + e.dy, base[2] + e.dz};
    EffectPlayRequest request;
    request.name = e.name;
    request.position = point;
    request.mirror = e.mirror;
    request.layer = e.layer;
    request.player = e.player;
    request.colour0 = e.colour;
    request.scale = e.scale;
    return effects->PlayEffect(request);
}

// The reaction words of the action scratch: word 0 the knock-back speed, word 1 the
// knock-back direction (the stage contact's height in the contact reactions), bytes 8..15
// the hit-by flags, one per attacker player.
inline float ScratchFloat(const CharacterWork& work, int32_t word)
{
    float value;
    std::memcpy(&value, work.actionScratch + 4 * word, sizeof value);
    return value;
}
inline void SetScratchFloat(CharacterWork& work, int32_t word, float value)
{
    std::memcpy(work.actionScratch + 4 * word, &value, sizeof value);
}
inline void SetScratchInt(CharacterWork& work, int32_t word, int32_t value)
{
    std::memcpy(work.actionScratch + 4 * word, &value, sizeof value);
}
inline uint8_t* HitByFlags(CharacterWork& work) { return work.actionScratch + 8; }

// Hands bits of the status word: empty hands, something in hand.
constexpr uint32_t kStatusHandsEmpty = 1u << 14;
constexpr uint32_t kStatusItemTouched = 1u << 15;
constexpr uint32_t kStatusInHand = 1u << 16;

// Attacker indices of 4 or more are no player.
constexpr uint32_t kNoPlayer = 4;

inline bool InRange(uint32_t value, uint32_t low, uint32_t high) { return value >= low && value <= high; }

inline void AddResult(int32_t kind, uint32_t player, int32_t amount)
{
    if (player >= static_cast<uint32_t>(GameState::kPlayerCount))
        return;
    GameState* state = GetGameState();
    const GameCharaEntry* entry = state->GetPlayerChara(static_cast<int32_t>(player));
    state->AddResultCount(kind, static_cast<int32_t>(player), entry != nullptr ? entry->chara : 0, amount);
}

inline gameItem* FindItem(int32_t id)
{
    game_ItemManager* items = Hub()->GetItemManager();
    return items != nullptr && id >= 0 ? items->FindItemById(id) : nullptr;
}

inline PlayerHitHistory::Record* History(const CharacterLogic& logic)
{
    PlayerHitHistory* history = GetPlayerHitHistory();
    return history != nullptr ? history->GetRecord(static_cast<int32_t>(logic.playerIndex)) : nullptr;
}

}  // namespace chara_kit
