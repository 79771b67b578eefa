#pragma once
// Small helpers the reactions, contacts, held items, race actions and skills share: the
// match services reached through the hub (each call does nothing without its manager),
// effects at the character, and the reaction words kept in the action scratch. Included
// only by those .cpp files.
#include <cstdint>
#include <cstring>

#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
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

// What an action behaviour works on: the character, its logic and state record, and the
// game type. "start" is action timer 0 or 1 (the first dispatch of an action).
struct ActionCtx {
    gameCharacter& c;
    CharacterLogic& lg;
    CharacterWork& w;
    int32_t type;
    bool start() const { return w.actionTimer <= 1; }
    int32_t player() const { return static_cast<int32_t>(lg.playerIndex); }
};

// Runs `body` with the character's context when it has a state record.
template <typename Body>
void WithAction(gameCharacter& c, Body body)
{
    CharacterWork* work = c.GetWork();
    if (work == nullptr)
        return;
    ActionCtx ctx{c, *c.GetLogic(), *work, GetGameType()};
    body(ctx);
}

// Facing by the held direction: right on conditions 4, 6, 9, left on 2, 5, 7.
inline void FaceByHeldSide(const CharacterLogic& logic, CharacterWork& work)
{
    if (logic.IsInputHeld(4) || logic.IsInputHeld(6) || logic.IsInputHeld(9))
        work.status |= kStatusFacesRight;
    else if (logic.IsInputHeld(2) || logic.IsInputHeld(5) || logic.IsInputHeld(7))
        work.status &= ~kStatusFacesRight;
}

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
inline int32_t ScratchInt(const CharacterWork& work, int32_t word)
{
    int32_t value;
    std::memcpy(&value, work.actionScratch + 4 * word, sizeof value);
    return value;
}
inline void SetScratchInt(CharacterWork& work, int32_t word, int32_t value)
{
    std::memcpy(work.actionScratch + 4 * word, &value, sizeof value);
}
inline uint8_t* HitByFlags(CharacterWork& work) { return work.actionScratch + 8; }

// The knock-down's spin: every fifth action frame the spin angle turns by 72 degrees, down
// (negative) while facing right and up otherwise, the other way round when reversed; one
// turn of 360 brings it back into 0..360.
inline void SpinStep(CharacterWork& work, bool reversed)
{
    if (work.actionTimer % 5 != 0)
        return;
    float step = (work.status & kStatusFacesRight) ? -72.0f : 72.0f;
    if (reversed)
        step = -step;
    work.spinAngle += step;
    if (work.spinAngle < 0.0f)
        work.spinAngle += 360.0f;
    else if (work.spinAngle >= 360.0f)
        work.spinAngle -= 360.0f;
}

// Hands bits of the status word: empty hands, something in hand.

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
