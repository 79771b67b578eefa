/*
 * Puts thin wrappers over the match's managers, which are fetched from the hub on each call, so no
 * manager pointer is kept between frames. Queries give a neutral answer when the sequence,
 * character, goal or effect manager is absent, and effect calls then do nothing. Effects start in
 * Play, which returns a handle that the other effect functions take. The one piece of state is the
 * installed random source, shared by all callers of Rand1.
 */
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"

namespace {

ItemRandomSource g_random = nullptr;

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

} // namespace

void SetItemRandomSource(ItemRandomSource source) { g_random = source; }

namespace itemplay {

int32_t MatchType() { return ::GetGameType(); }
bool IsRedorore() { return MatchType() == kGameTypeRedorore; }
bool IsBasket() { return MatchType() == kGameTypeBasket; }

MainGameSequenceManager* Sequence() { return Hub()->GetSequenceManager(); }

// An installed source replaces stream 1 completely, and installing null brings GetRand(1) back.
int32_t Rand1() { return g_random != nullptr ? g_random() : GetRand(1); }

bool BasketFlag()
{
    const MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr && sequence->GetBasketFlag();
}

bool InPlay()
{
    const MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr && sequence->CheckPhase(kSubPlay, -1);
}

bool WorldStopped() { return Hub()->IsFocusActive(); }

void Se(int32_t number) { PlaySe(number, 0); }

const char* CharaCode(int32_t player)
{
    const gameCharacter* character = CharacterOf(player);
    // A missing character and a missing record both end in "", so callers can compare the code
    // without a null test.
    const CharaRecord* record = character != nullptr ? GetCharaDataTable()->GetRecord(character->GetCharaIndex()) : nullptr;
    return record != nullptr ? record->code : "";
}

game_StageObject* TopGoal()
{
    MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr ? sequence->GetTopBasketGoal() : nullptr;
}

int32_t TopGoalKind()
{
    // The cast gives null both for no goal and for an object of another class, so kind 0 covers
    // either case.
    const auto* goal = dynamic_cast<const game_StageObjectBasketGoal*>(TopGoal());
    return goal != nullptr ? goal->GetGoalKind() : 0;
}

bool TopGoalPosition(float out[3])
{
    game_StageObject* goal = TopGoal();
    if (goal == nullptr)
        return false;
    Copy(out, goal->GetPositionConst());
    return true;
}

EffectObjectBase* Play(const EffectCall& call)
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    // Name and position are required. Null tells the caller that nothing was started, and the
    // functions below accept that null as a handle.
    if (effects == nullptr || call.name == nullptr || call.position == nullptr)
        return nullptr;
    EffectPlayRequest request;
    request.name = call.name;
    request.position = call.position;
    request.mirror = call.mirror;
    request.layer = call.layer;
    request.player = call.player;
    request.attach = call.attach ? 1 : 0;
    Copy(request.offset, call.offset);
    request.scale = call.scale;
    EffectObjectBase* handle = effects->PlayEffect(request);
    // The layer flag is addressed by the effect's serial, so it can only be set once the effect
    // exists.
    if (handle != nullptr && call.layerFlag)
        effects->SetLayerFlagOf(EffectSerialOf(handle), 1);
    return handle;
}

void StopHandle(EffectObjectBase*& handle)
{
    if (handle == nullptr)
        return;
    // The handle is forgotten even without an effect manager. It is taken by reference, so the
    // caller's own pointer becomes null and a second stop does nothing.
    if (game_EffectManager* effects = Hub()->GetEffectManager())
        effects->StopEffect(handle);
    handle = nullptr;
}

void ChangeAnim(EffectObjectBase* handle, const char* name)
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects != nullptr && handle != nullptr)
        effects->ChangeEffectAnim(handle, name, 0);
}

void SetColour(EffectObjectBase* handle, uint32_t colour)
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects != nullptr && handle != nullptr)
        effects->SetColourOf(EffectSerialOf(handle), colour);
}

uint32_t GetColour(EffectObjectBase* handle)
{
    const game_EffectManager* effects = Hub()->GetEffectManager();
    // The fallback 0xffffffff looks the same as an effect that really has this colour.
    return effects != nullptr && handle != nullptr ? effects->GetEffectColour(handle) : 0xffffffffu;
}

} // namespace itemplay
