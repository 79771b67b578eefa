// Small operations on one character that rules, items, the HUD and the character's own
// actions call: status commands, coins and scores, effect slots, the dodgeball court
// markers and the idle actions; and the round-start reset, the result voice, the shadow
// height and the basketball jump plan.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/detail/SpecialShotKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace sp_kit;

namespace {

// Offset of the effectHandles range that FinishSlotEffect and StopSlotEffect address by index:
// index 0 is slot 35, index 4 is slot 39. Lower slots have fixed uses here: 0 and 1 for the guard
// dash, 12 for skill effects, 22 and 23 for the mirrored guard effects.
constexpr int32_t kSlotEffectBase = 35;
// Left on a character that took its reserve ball at a restart.

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }
// The result is tested for null at each use, so without an effect manager no effect is played or
// changed.
game_EffectManager* Effects() { return Hub()->GetEffectManager(); }

// A frame count from a distance over a speed: 0 for a zero (or non-number) divisor, and
// never past the integers' range.
int32_t FramesFor(float distance, float speed)
{
    if (speed == 0.0f || !std::isfinite(speed))
        return 0;
    // Dividing in double keeps a tiny speed from overflowing float; the check after it catches an
    // infinite or NaN distance.
    const double frames = static_cast<double>(distance) / static_cast<double>(speed);
    if (!std::isfinite(frames))
        return 0;
    // Converting an out-of-range floating value to an integer is undefined in C++, so both ends
    // are clamped before the cast.
    if (frames >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (frames <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    // The cast drops the fraction: a distance of 10 at speed 3 gives 3 frames, and a distance
    // shorter than one step gives 0, so callers must test before dividing by the result.
    return static_cast<int32_t>(frames);
}

}  // namespace

// ---- Status commands -------------------------------------------------------------------

bool gameCharacter::IsStatus(uint32_t mask) const
{
    // One matching bit is enough: a mask of several flags asks whether at least one is set, not
    // whether they all are. A character without work data answers false.
    const CharacterWork* work = GetWork();
    return work != nullptr && (work->status & mask) != 0;
}

void gameCharacter::SetStatus(uint32_t mask)
{
    if (CharacterWork* work = GetWork())
        work->status |= mask;
}

void gameCharacter::ClearStatus(uint32_t mask)
{
    if (CharacterWork* work = GetWork())
        work->status &= ~mask;
}

// The contact bits are tested in a fixed order, so if several are set the earliest wins: dirt,
// slime, water, then grass. With dirt and water both set the result is 1. 0 means no contact or no
// work data.
int32_t CharacterLogic::GetContactKind() const
{
    const CharacterWork* work = Work();
    if (work == nullptr)
        return 0;
    if (work->status & kStatusContactDirt)
        return 1;
    if (work->status & kStatusContactSlime)
        return 2;
    if (work->status & kStatusContactWater)
        return 3;
    if (work->status & kStatusContactGrass)
        return 4;
    return 0;
}

void gameCharacter::ClearSkillPause()
{
    if (CharacterWork* work = GetWork())
        work->skillPause = 0;
}

void gameCharacter::AddEaterGauge(int32_t n)
{
    CharacterWork* work = GetWork();
    if (work == nullptr || GetGameType() != kGameTypeDidaz)
        return;
    // The sum is formed in 64 bits so that a large n cannot overflow before the cap. Only the
    // upper end is bounded: 9900 plus 300 stores 10000, while a negative n simply lowers the
    // gauge.
    const int64_t gauge = static_cast<int64_t>(work->gauge) + n;
    work->gauge = static_cast<int32_t>(gauge > 10000 ? 10000 : gauge);
}

void gameCharacter::AddBasketScore(int32_t points)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // The score from before the addition is kept because the first-score rule below needs to know
    // whether this is the first one.
    const int32_t before = work->score;
    work->score += points;
    MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    if (sequence == nullptr)
        return;
    const int32_t decisive = sequence->GetDecisiveMode();
    // Each of three conditions ends the wait for more points: a decisive mode, a first score where
    // that ends play, or reaching the target. The bonus counts only towards the target: score 8,
    // bonus 2 and 2 new points meet a target of 12.
    const bool notify = decisive != 0 || (before == 0 && sequence->EndsOnFirstScore()) ||
                        work->score + work->scoreBonus >= sequence->GetBasketTargetScore();
    if (!notify)
        return;
    const int32_t player = static_cast<int32_t>(GetPlayerIndex());
    sequence->NotifyScoreReached(player);
    sequence->NotifyScoreReachedEnd(player);
}

// Pays the score collected by AddBasketScore out as coins. The score is zeroed as it is paid, so a
// second call finds 0 and pays nothing.
void gameCharacter::CommitPendingPoints()
{
    CharacterWork* work = GetWork();
    if (work == nullptr || work->score == 0 || logic == nullptr)
        return;
    const int32_t pending = work->score;
    work->score = 0;
    logic->AddCoins(pending);
}

void CharacterLogic::AddCoins(int32_t n)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    // The sum is cut to 16 bits and read as signed, so a negative total is stored as 0: 5 coins
    // with n = -8 gives -3, then 0. A total from 32768 to 65535 also reads as negative and becomes
    // 0.
    const int16_t coins = static_cast<int16_t>(static_cast<uint16_t>(work->coins + n));
    work->coins = static_cast<uint16_t>(coins <= 0 ? 0 : coins);
}

void gameCharacter::AddCoins(int32_t n)
{
    if (logic != nullptr)
        logic->AddCoins(n);
}

void gameCharacter::AddStatusBonus(const int32_t values[5])
{
    CharacterWork* work = GetWork();
    if (work == nullptr || values == nullptr)
        return;
    gameCharacterData* data = GetData();
    // The maximum must be read before the bonuses go in, since guts moves by the difference. If
    // the maximum goes from 100 to 120, guts of 60 becomes 80, and the amount missing stays 40.
    const int32_t before = data->GetMaxGuts();
    for (int i = 0; i < 5; ++i)
        data->GetParams()->statusBonus[i] += values[i];
    work->guts += data->GetMaxGuts() - before;
}

void gameCharacter::SetThrowRequest(int32_t code)
{
    // Only code 15 has an effect here. The kStatusAirHop bit picks between the two magic-hand
    // actions.
    if (code == 15 && GetWork() != nullptr)
        SetAction(IsStatus(kStatusAirHop) ? kActionMagicHand : kActionMagicHandAir);
}

// Sets kStatusGaugeFull as soon as input 12 is on. In the run game a bit that is already set ends
// the work early; other games test the input on every call.
void gameCharacter::UpdateStartHold()
{
    if (GetWork() == nullptr || (GetGameType() == kGameTypeRun && IsStatus(kStatusGaugeFull)))
        return;
    if (logic->TestInput(12))
        SetStatus(kStatusGaugeFull);
}

// In the run game this takes two steps over several calls: input 12 going on sets kStatusHolding,
// and its going off swaps that for kStatusGaugeFull, after which calls do nothing. In other games
// it only sets kStatusHolding, and clearing it is left to other code.
void gameCharacter::UpdateStartRelease()
{
    if (GetWork() == nullptr)
        return;
    const bool run = GetGameType() == kGameTypeRun;
    if (run && IsStatus(kStatusGaugeFull))
        return;
    if (run && IsStatus(kStatusHolding)) {
        if (!logic->TestInput(12)) {
            ClearStatus(kStatusHolding);
            SetStatus(kStatusGaugeFull);
        }
        return;
    }
    if (logic->TestInput(12))
        SetStatus(kStatusHolding);
}

void gameCharacter::UpdateTableZone(const float corner[3], const float size[3])
{
    CharacterWork* work = GetWork();
    if (work == nullptr || GetGameType() != kGameTypeDidaz)
        return;
    const CharacterVec3& p = work->position;
    // The low edges are excluded and the high edges included, so zones that share an edge never
    // both claim a point. With corner x 1 and size 2, x = 1 is outside and x = 3 inside. Height is
    // ignored.
    const bool inside = p.x > corner[0] && p.x <= corner[0] + size[0] && p.z > corner[2] && p.z <= corner[2] + size[2];
    // Each call either sets or clears the mark, so when several zones are tested in turn the last
    // call decides.
    if ((work->status & kStatusAirHop) && inside)
        work->status |= kStatusZoneMark;
    else
        work->status &= ~kStatusZoneMark;
}

// ---- Effect slots ----------------------------------------------------------------------

void gameCharacter::PlaySkillEffect(const char* name, const float point[3], int32_t layer)
{
    CharacterWork* work = GetWork();
    game_EffectManager* effects = Effects();
    if (work == nullptr || effects == nullptr)
        return;
    EffectPlayRequest request;
    request.name = name;
    request.position = point;
    request.mirror = (work->status & kStatusFacesRight) ? 1 : 0;
    request.layer = layer;
    request.player = static_cast<int32_t>(GetPlayerIndex());
    // Slot 12 holds just the newest skill effect; the handle that was there is overwritten.
    work->effectHandles[12] = effects->PlayEffect(request);
}

// The null check on the point belongs here, because PlaySkillEffect passes its point on without
// testing it.
void gameCharacter::PlaySkillImpact(const float point[3])
{
    if (GetWork() == nullptr || point == nullptr)
        return;
    char name[32];
    MakeBasketSkillName(name);
    PlaySkillEffect(name, point, 0);
}

CharacterVec3 gameCharacter::GetHandOffset() const
{
    // The x part is not mirrored for the facing side; a caller that needs that must apply it.
    return CharacterVec3{0.4f, 0.9f, 0.0f};
}

// With an animation name the effect is switched to that animation and left to the manager; with
// null it is stopped. Either way the slot lets go of it, so a second call does nothing.
void CharacterLogic::EndEffectSlot(int32_t slot, const char* animation)
{
    CharacterWork* work = Work();
    if (work == nullptr || slot < 0 || slot >= CharacterWork::kEffectSlots)
        return;
    // A reference to the slot itself, so that the null written at the end empties the slot and not
    // a local copy. That happens even when there is no effect manager.
    EffectObjectBase*& effect = work->effectHandles[slot];
    if (effect == nullptr)
        return;
    if (game_EffectManager* effects = Effects()) {
        if (animation != nullptr)
            effects->ChangeEffectAnim(effect, animation, 0);
        else
            effects->StopEffect(effect);
    }
    effect = nullptr;
}

void CharacterLogic::FinishSlotEffect(int32_t i, const char* animation)
{
    // The test for a negative i matters: -13 would give slot 22, a valid slot that belongs to a
    // guard effect.
    if (i >= 0 && kSlotEffectBase + i < CharacterWork::kEffectSlots)
        EndEffectSlot(kSlotEffectBase + i, animation);
}

void CharacterLogic::StopSlotEffect(int32_t i)
{
    // The null animation selects the stopping branch of EndEffectSlot.
    if (i >= 0 && kSlotEffectBase + i < CharacterWork::kEffectSlots)
        EndEffectSlot(kSlotEffectBase + i, nullptr);
}

// The mirror value comes from the current kStatusFacesRight bit, so call this after the facing has
// changed. Empty slots are skipped.
void CharacterLogic::MirrorGuardEffects()
{
    CharacterWork* work = Work();
    game_EffectManager* effects = Effects();
    if (work == nullptr || effects == nullptr)
        return;
    const int32_t mirror = (work->status & kStatusFacesRight) ? 1 : 0;
    for (int32_t slot : {22, 23}) {
        if (work->effectHandles[slot] != nullptr)
            effects->SetEffectMirror(work->effectHandles[slot], mirror);
    }
}

void CharacterLogic::EndGuardDashEffects()
{
    EndEffectSlot(0, "guarddash_end");
    EndEffectSlot(1, "guarddash_back3");
}

void CharacterLogic::EndGuardDash()
{
    CharacterWork* work = Work();
    // The audience buff keeps the whole guard dash alive: neither the status, the counters nor the
    // effects are touched.
    if (work == nullptr || data->HasBuff(kBuffAudience))
        return;
    work->status &= ~kStatusGuardDash;
    work->guardDashWord = 0;
    // While the guard buff is active its effects keep playing, although the dash state itself
    // still ends.
    if (!data->HasBuff(kBuffGuard))
        EndGuardDashEffects();
    work->guardPressCount = 0;
}

// The held item is released first, even if there is no reserve. A reserve handle of 0 or less
// means none; after the hand-over it is set to -1, so the same item cannot be taken twice.
void CharacterLogic::ReleaseAndTakeReserve()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const CharacterSteps& steps = GetCharacterSteps();
    if (steps.releaseHold != nullptr)
        steps.releaseHold(*owner);
    if (work->secondItemHandle <= 0)
        return;
    if (GetGameType() == kGameTypeRedorore)
        work->status &= ~kStatusGaugeFull;
    if (steps.takeItem != nullptr)
        steps.takeItem(*owner, work->secondItemHandle, 1);
    work->secondItemHandle = -1;
}

// ---- Court markers ---------------------------------------------------------------------

namespace {

// Creates one event item at the character's current position under its player index. If a manager
// is absent or no item is returned, the marker is silently left out.
void CreateMarker(gameCharacter& character, int32_t kind, const char* image)
{
    CharacterWork* work = character.GetWork();
    game_EventManager* events = Hub()->GetEventManager();
    if (work == nullptr || events == nullptr)
        return;
    const float at[3] = {work->position.x, work->position.y, work->position.z};
    game_EventBase* item = events->CreateEventItemAnySlot(kind, static_cast<int32_t>(character.GetPlayerIndex()), at);
    if (item == nullptr)
        return;
    item->SetPhase(2);
    if (image != nullptr)
        item->AttachObject(0, image, 1.0f);
}

}  // namespace

void gameCharacter::CreateShotGuide(int32_t i)
{
    if (i >= 0 && i < kGuides)
        CreateMarker(*this, kGuideItem + i, "SPShoot_Arrow01.hip");
}

void gameCharacter::CreateTargetMarker(int32_t m)
{
    // Each target uses two consecutive item kinds, so m = 1 takes kTargetItem + 2 and + 3. The
    // range check keeps a bad m from running into the kinds of another marker.
    if (m < 0 || m >= kTargetMarkers)
        return;
    CreateMarker(*this, kTargetItem + 2 * m, nullptr);
    CreateMarker(*this, kTargetItem + 2 * m + 1, nullptr);
}

void gameCharacter::CreateLineMarker(int32_t k)
{
    if (k < 0 || k >= kLines)
        return;
    for (int32_t j = 0; j < kLinePieces; ++j)
        CreateMarker(*this, kLineItem + kLinePieces * k + j, nullptr);
}

void gameCharacter::CreateSpecialShotMarkers(bool shared)
{
    for (int32_t m = 0; m < kTargetMarkers; ++m)
        CreateTargetMarker(m);
    for (int32_t piece = 0; piece < kFloorPieces; ++piece)
        CreateMarker(*this, kFloorItem + piece, nullptr);
    // Targets and floor pieces are created in both cases; guides and lines only for a shared call.
    if (!shared)
        return;
    // The loop below runs to kGuides but also creates lines, so unequal counts would skip lines or
    // ask for ones that do not exist.
    static_assert(kGuides == kLines, "each guide has its line");
    for (int32_t i = 0; i < kGuides; ++i) {
        CreateShotGuide(i);
        CreateLineMarker(i);
    }
}

// ---- The idle actions ------------------------------------------------------------------

void CharacterLogic::UpdateDodgeIdle()
{
    // The checks run in sequence without leaving after a SetAction, so one call can request
    // several actions. Their order is their priority: the result checks stand last to have the
    // final word.
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const CharacterSteps& steps = GetCharacterSteps();
    if (steps.standStep != nullptr)
        steps.standStep(*owner);
    if (data->HasDebuff(kDebuffOutOfPlay))
        owner->SetAction(kActionCatchUpFlight);
    if (GetGameType() != kGameTypeRedorore)
        return;
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    if (sequence != nullptr && sequence->CheckPhase(kSubQuit, -1))
        owner->SetAction(kActionStand);
    else if (steps.guardStance != nullptr)
        steps.guardStance(*owner);
    // The action is read again here, after the steps above may have changed it.
    if (work->action == kActionDodgeHoldIdle && !(work->status & kStatusHolding))
        owner->SetAction(kActionIdle);
    // kStatusFastRun is tested before kStatusOutOfPlay, so a character with both bits goes to the
    // result voice.
    if (work->status & kStatusFastRun) {
        work->stanceWord = 0;
        owner->SetAction(kActionResultVoice);
    } else if (work->status & kStatusOutOfPlay) {
        work->stanceWord = 0;
        owner->SetAction(kActionResultOut);
    }
}

// ---- Set-up, reset, shadow and result ----------------------------------------------------

void gameCharacter::RefreshGaugeCapacity()
{
    // This is a copy of the capacity at the time of the call, so it must be called again when the
    // capacity changes.
    if (CharacterWork* work = GetWork())
        work->gaugeWarmup = GetData()->GetGaugeCapacity();
}

// Puts the character back at the start in a fixed order: position and motion, action and speed,
// buffs, status bits, then the rules of each game type. Later steps rely on earlier ones, most of
// all on the buffs already being cleared.
void gameCharacter::ResetToStart()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    gameCharacterData* data = GetData();
    const int32_t type = GetGameType();
    const CharacterVec3 zero{0.0f, 0.0f, 0.0f};
    // Must come before the next line, which overwrites the position that is saved here.
    work->targetPosition = work->position;
    work->position = work->previousPosition = CharacterVec3{0.0f, 0.02f, 0.0f};
    work->pushVector = work->reservedVector = work->drift = zero;
    work->verticalSpeed = 0.0f;
    logic->SyncWithSequence();
    if (type == kGameTypeRun) {
        int32_t before = 0, present = 0;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            if (!GetGameState()->IsMatchPlayerPresent(i))
                continue;
            before += i < static_cast<int32_t>(GetPlayerIndex()) ? 1 : 0;
            ++present;
        }
        // By default the lane is the number of present players with a lower index, plus 1 if fewer
        // than four are present. With players 0, 2 and 3 present, player 2 gets 1 + 1 = 2.
        int32_t lane = before + (present < 4 ? 1 : 0);
        // 255 means no earlier placing. Otherwise the order is reversed: of four players, placing
        // 0 gets lane 3 and placing 3 gets lane 0.
        if (work->previousPlacing != 255)
            lane = present - work->previousPlacing - 1;
        work->entryOrdinal = static_cast<uint8_t>(lane);
    }
    ResetMotionState();
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    if (work->action == kActionRun) {
        SetAction(data->HasBuff(kBuffMonster) ? kActionMonsterJump : kActionRun);
        // The top speed is set first because the starting speed is taken from it: during play a
        // topSpeed of 0.1 gives 0.075, outside play the full 0.1.
        data->SetTopSpeed(0.1f);
        const bool play = sequence != nullptr && sequence->CheckPhase(kSubPlay, -1);
        work->speed = play ? work->topSpeed * 0.75f : work->topSpeed;
        work->rotation.y = 0.0f;
        work->drift = zero;
    }
    // The run and kivtan games drop only the pausable buffs, so others can last through the
    // restart and are tested again below.
    if (type == kGameTypeRun || type == kGameTypeKivtan)
        data->ClearPausableBuffs();
    else
        data->ClearBuffs();
    data->ClearDebuffs();
    work->addColour = 0;
    work->tintColour = 0xffffffffu;
    logic->flashState = 0;
    work->status &= ~(kStatusAirborne | kStatusInvincible | kStatusAirAttack | kStatusWalking | kStatusContactDirt |
                      kStatusContactWater | kStatusContactGrass | kStatusGuardDash);
    // The mask above has just removed kStatusAirAttack; a monster buff that outlived the clearing
    // gets it back.
    if (data->HasBuff(kBuffMonster))
        work->status |= kStatusAirAttack;
    if (type == kGameTypeRun) {
        work->status &= ~(kStatusRunSpecial | kStatusOutOfPlay);
        // Without a sequence manager the start counts as the first. Later rounds and restarts add
        // the dash-start buff, which has to follow the buff clearing or it could be removed again.
        const bool firstStart = sequence == nullptr || (sequence->GetRoundNo() == 0 && sequence->GetRestartByte() == 0);
        if (!firstStart)
            data->AddBuffEntry(kBuffDashStart, 60, 0, 0, 0);
    } else if (type == kGameTypeKivtan) {
        work->status &= ~kStatusRunSpecial;
    }
    work->status |= kStatusAirHop;
    if (type == kGameTypeRedorore) {
        // The held item is dropped by clearing its bits and handle, without calling releaseHold.
        // Hands are marked empty before the reserve is taken, and a reserve is looked at only if
        // something was being held.
        if (work->status & kStatusHolding) {
            work->status &= ~(kStatusCarryBits | kStatusHolding);
            work->heldItemHandle = -1;
            if (work->secondItemHandle > 0) {
                work->status |= kStatusHandsEmpty;
                if (GetCharacterSteps().takeItem != nullptr)
                    GetCharacterSteps().takeItem(*this, work->secondItemHandle, 1);
                work->secondItemHandle = -1;
            }
        }
        work->status |= kStatusZoneMark;
        SetAction(kActionStand);
    }
}

void gameCharacter::SetShadowHeight(float ground)
{
    CharacterWork* work = GetWork();
    game_EventManager* events = Hub()->GetEventManager();
    if (work == nullptr)
        return;
    work->shadowY = ground;  // the landings' bounce measures the height above it
    if (events == nullptr)
        return;
    const int32_t owner = static_cast<int32_t>(GetPlayerIndex());
    const int32_t type = GetGameType();
    const int32_t kind = type == kGameTypeKivtan ? kEventItemKivtanShadow : kEventItemCharacterShadow;
    // The value is the ground relative to the character, less the item's base height: ground 0,
    // character at 1.5 and base height 0.25 give -1.75.
    if (game_EventBase* shadow = events->FindEventItem(kind, owner))
        shadow->SetAreaParam1((ground - work->position.y) - shadow->GetBaseHeight());
    // The plain shadow uses a small fixed lift instead of the base height: ground 0 and character
    // at 1.5 give -1.45, or -1.495 in the redorore game.
    if (game_EventBase* plain = events->FindEventItem(kEventItemShadow, owner))
        plain->SetAreaParam1(ground - work->position.y + (type == kGameTypeRedorore ? 0.005f : 0.05f));
}

void CharacterLogic::PlayFootstepSound(int32_t groundKind)
{
    game_SoundManager* sound = Hub()->GetSoundManager();
    if (sound == nullptr)
        return;
    const int32_t stage = GetGameState()->stageNo;
    switch (groundKind) {
    // Stages 3 and 9 have their own sound for kind 1; elsewhere it shares sound 15 with kind 4.
    // Kinds 0 and 2 are silent.
    case 1: sound->PlaySe(stage == 3 || stage == 9 ? 16 : 15, 0); break;
    case 3: sound->PlaySe(17, 0); break;
    case 4: sound->PlaySe(15, 0); break;
    default: break;
    }
}

void CharacterLogic::PlayResultVoice()
{
    CharacterWork* work = Work();
    game_SoundManager* sound = Hub()->GetSoundManager();
    const gameCharacterManager* manager = Hub()->GetCharacterManager();
    if (work == nullptr || sound == nullptr || manager == nullptr)
        return;
    const int32_t type = GetGameType();
    const int32_t player = static_cast<int32_t>(playerIndex);
    // In this game type only the partner goes on, so the main character's own call does not make a
    // second voice play.
    if (type == kGameTypeDidaz && isPartner == 0)
        return;
    // In the eating race the partner speaks for its slot's main character.
    const gameCharacter* self = type == kGameTypeDidaz ? manager->GetCharacter(player) : owner;
    if (self == nullptr || self->GetWork() == nullptr)
        return;
    const gameCharacter* winner = nullptr;
    // With fewer than two entrants there is nobody to compare with, so the character is its own
    // winner. Otherwise the first player in index order with ordinal 0 is taken, which gives a tie
    // one winner.
    if (manager->CountFirstEntrants() < 2) {
        winner = self;
    } else {
        for (int32_t i = 0; i < GameState::kPlayerCount && winner == nullptr; ++i) {
            const gameCharacter* c = manager->GetCharacter(i);
            if (c != nullptr && c->GetWork() != nullptr && c->GetWork()->secondOrdinal == 0)
                winner = c;
        }
    }
    int32_t base = 0;
    switch (type) {
    case kGameTypeRun: base = 0; break;
    case kGameTypeBasket: base = 10; break;
    case kGameTypeRedorore: base = 20; break;
    case kGameTypeDidaz: base = 30; break;
    default: return;
    }
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    // The event number is the game's base plus 0 for the winner, 1 for a non-zero ordinal or 2 for
    // menu state 1, which is tested first. A basket player with ordinal 2 gets 10 + 1 = 11. A tied
    // character that is not the chosen winner keeps -1 and stays silent.
    int32_t e = -1;
    if (sequence != nullptr && sequence->GetMenuState() == 1)
        e = base + 2;
    else if (self->GetWork()->secondOrdinal != 0)
        e = base + 1;
    else if (self == winner)
        e = base;
    switch (e) {
    case 0: Hub()->PlayVoiceRandom(player, "134", "135", "022"); break;
    case 1:
    case 11:
    case 21: Hub()->PlayVoiceRandom(player, "023", "024", "025"); break;
    case 2:
        if (GetGameState()->resultVoiceFlag != 0)
            Hub()->PlayVoiceRandom(player, "137", "027", nullptr);
        else
            sound->PlayVoice(player, "027", -1);
        break;
    case 10: Hub()->PlayVoiceRandom(player, "219", "220", "022"); break;
    case 12: Hub()->PlayVoiceRandom(player, "222", "027", nullptr); break;
    case 20: Hub()->PlayVoiceRandom(player, "328", "329", "022"); break;
    case 22: Hub()->PlayVoiceRandom(player, "331", "027", nullptr); break;
    case 30: Hub()->PlaySecondVoiceRandom(player, "437", "438", nullptr); break;
    case 31: Hub()->PlaySecondVoiceRandom(player, "023", "024", "025"); break;
    case 32: Hub()->PlaySecondVoiceRandom(player, "443", nullptr, nullptr); break;
    default: break;
    }
}

// Returns the heading in the x-z plane in degrees, 0 along +x and 90 along +z. The point must not
// be null; the callers here check it beforehand.
float CharacterLogic::FacePoint(const float point[3], bool turn)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return 0.0f;
    const float dx = point[0] - work->position.x;
    const float dz = point[2] - work->position.z;
    float angle = std::atan2(dz, dx) * 180.0f / std::numbers::pi_v<float>;
    // atan2 gives -180 to 180, so the negative half is shifted up: a point straight along -z gives
    // -90 and becomes 270.
    if (angle < 0.0f)
        angle += 360.0f;
    if (turn) {
        // A point straight ahead in z, with dx of 0, counts as right.
        if (dx >= 0.0f)
            work->status |= kStatusFacesRight;
        else
            work->status &= ~kStatusFacesRight;
    }
    return angle;
}

void CharacterLogic::JumpToward(const float point[3], float heightOffset)
{
    CharacterWork* work = Work();
    if (work == nullptr || point == nullptr)
        return;
    work->rotation.y = FacePoint(point, true);
    const float dx = point[0] - work->position.x;
    // The offset lowers the goal, so the jump aims to bring a spot that high above the character's
    // position to the point.
    const float dy = point[1] - heightOffset - work->position.y;
    const float dz = point[2] - work->position.z;
    // The rise is the vertical share of topSpeed along the straight line: offsets 3, 4 and 0 give
    // length 5, and a topSpeed of 0.2 gives 0.16.
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A point on the character gives no direction: no rise.
    work->velocity.y = length > 0.0f ? work->topSpeed * dy / length : 0.0f;
}

void CharacterLogic::AimAt(const float point[3])
{
    CharacterWork* work = Work();
    // Passing false leaves the facing bit alone, so the character can aim one way while facing the
    // other.
    if (work != nullptr && point != nullptr && GetGameType() == kGameTypeBasket)
        work->aimHeading = FacePoint(point, false);
}

void CharacterLogic::AimAtGoal(int32_t second)
{
    CharacterWork* work = Work();
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    if (work == nullptr || sequence == nullptr || GetGameType() != kGameTypeBasket)
        return;
    float goal[3];
    // Any non-zero argument selects goal 1. Only aimTarget is stored; aimHeading changes through
    // AimAt.
    sequence->GetGoalPoint(second != 0 ? 1 : 0, goal);
    work->aimTarget = CharacterVec3{goal[0], goal[1], goal[2]};
}

void gameCharacter::AimAt(const float point[3]) { logic->AimAt(point); }
void gameCharacter::AimAtGoal(int32_t second) { logic->AimAtGoal(second); }

// Plans a jump arc through a start, an apex and a target, and matches horizontal and vertical
// speed so that both take about the same time. velocity.y must already hold the intended vertical
// speed, because the time is worked out from it.
void CharacterLogic::PlanBasketJump(const float targetIn[3])
{
    CharacterWork* work = Work();
    if (work == nullptr || targetIn == nullptr)
        return;
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    float target[3] = {targetIn[0], targetIn[1], targetIn[2]};
    target[0] += sequence != nullptr && sequence->GetBasketFlag() ? -0.7f : 0.7f;
    work->rotation.y = FacePoint(target, true);
    const CharacterVec3 p = work->position;
    // The apex lies 0.5 above the higher end, so up and down are each about 0.5 or more and the
    // division below never has a zero divisor.
    const float apexY = (target[1] > p.y ? target[1] : p.y) + 0.5f;
    const float up = std::fabs(apexY - p.y);
    const float down = std::fabs(apexY - target[1]);
    // r is the share of the path that lies after the apex. From height 0 to 2 the apex is 2.5, up
    // 2.5 and down 0.5, so r is 0.167 and is raised to 0.2: the apex sits 80 percent of the way
    // along. The limits keep it away from both ends.
    float r = down / (down + up);
    r = r < 0.2f ? 0.2f : (r > 0.8f ? 0.8f : r);
    const float apex[3] = {target[0] - r * (target[0] - p.x), apexY, target[2] - r * (target[2] - p.z)};
    const float distance = std::hypot(target[0] - p.x, target[2] - p.z);
    const int32_t fh = FramesFor(distance, work->topSpeed);
    const int32_t fv = FramesFor(up + down, work->velocity.y);
    // The slower of the two motions sets the time and the other is slowed to fit. Distance 4 at
    // 0.125 takes 32 frames; a height path of 3 at 0.1875 takes 16, so velocity.y drops to 3 / 32.
    // At 0.0625 it takes 48, so the top speed becomes 4 / 48.
    if (fh >= fv) {
        if (fh != 0)
            work->velocity.y = (up + down) / static_cast<float>(fh);
    } else if (fv != 0) {
        data->SetTopSpeed(distance / static_cast<float>(fv));
    }
    const float start[3] = {p.x, p.y, p.z};
    work->jumpStart = p;
    if (gameCollisionManager* collision = Hub()->GetCollisionManager()) {
        float a = 0.0f, b = 0.0f;
        // The coefficients are replaced only when the fit succeeds; otherwise the previous ones
        // stay, although jumpStart is already new.
        if (collision->FitJumpParabola(start, apex, target, &a, &b)) {
            work->jumpCoefficients[0] = a;
            work->jumpCoefficients[1] = b;
        }
    }
}
