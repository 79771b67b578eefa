// The timed buffs and debuffs of a character: adding (or refreshing) a kind with its
// feedback, removing one with its clean-up, clearing the lists, and what rests on them:
// damage, the recovery with invincibility, the item effects and the afterimages.
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Survival/SurvivalHudServices.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

// Kinds run from 1 because an entry whose kind is 0 counts as free in both lists.
constexpr int32_t kMaxBuffKind = 30;
constexpr int32_t kMaxDebuffKind = 26;
// The largest int16_t value. Frames never returns it, so it reaches an entry's remaining count
// only through the endless argument of AddBuff.
constexpr int16_t kEndless = 0x7fff;
constexpr int32_t kLivePriority = 30;
constexpr int32_t kSlotGuardPre = 0;
// Despite the single constant, the audience effects fill handles 2 to 11; RemoveBuff clears that
// whole range.
constexpr int32_t kSlotAudience = 2;
constexpr int32_t kSlotRainbow = 13;
constexpr int32_t kSlotStun = 14;
constexpr int32_t kSlotStaminaBoost = 27;
// The overhead text kind of damage taken.
constexpr int32_t kOverheadDamageTaken = 6;
constexpr int32_t kSpecialGaugeFull = 2000000;

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }
// The sound manager can be null, so users of this helper test the result before calling on it.
game_SoundManager* Sound() { return Hub()->GetSoundManager(); }

void PlaySe(int32_t number)
{
    if (game_SoundManager* sound = Sound())
        sound->PlaySe(number, 0);
}

bool InList(int32_t kind, std::initializer_list<int32_t> kinds)
{
    for (int32_t k : kinds) {
        if (k == kind)
            return true;
    }
    return false;
}

// Kinds listed here are also recorded in iconQueue when newly added. Buffs go in under their plain
// kind, while debuffs are shifted by kDebuffHistoryBase because both share the one queue.
bool PushesBuffHistory(int32_t kind) { return InList(kind, {1, 2, 3, 8, 9, 12, 13, 14, 15, 16, 17, 18, 26, 29}); }
bool PushesDebuffHistory(int32_t kind)
{
    return InList(kind, {2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 25, 26});
}

// Durations are frame counts kept in 16 bits; a longer one is held just short of endless.
int16_t Frames(int32_t duration)
{
    // For example, -5 gives 0, 300 stays 300 and 40000 gives 32766. Since no refresh can exceed
    // 32766, an entry already holding kEndless keeps it when the same kind is added again.
    return static_cast<int16_t>(duration < 0 ? 0 : (duration >= kEndless ? kEndless - 1 : duration));
}

// An effect on the character at an offset, owned by the player; mirrored while it faces left.
EffectObjectBase* PlayOn(const CharacterLogic& logic, const char* name, float dx, float dy, float dz, int32_t layer,
                         bool attach = true)
{
    // Work() is dereferenced without a test here, so callers must have checked it first, as the
    // add and remove methods do.
    const CharacterWork& work = *logic.Work();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects == nullptr)
        return nullptr;
    // The array is handed over by address, so it has to stay in scope until PlayEffect returns.
    // The offsets are added as given; facing changes only the mirror flag, not dx.
    const float at[3] = {work.position.x + dx, work.position.y + dy, work.position.z + dz};
    EffectPlayRequest request;
    request.name = name;
    request.position = at;
    request.mirror = (work.status & kStatusFacesRight) ? 0 : 1;
    request.layer = layer;
    request.player = static_cast<int32_t>(logic.playerIndex);
    request.attach = attach ? 1 : 0;
    return effects->PlayEffect(request);
}

void StopSlot(CharacterWork& work, int32_t slot)
{
    // A reference to the handle itself, so the assignment at the end empties the slot in the work
    // data and not just a local copy. The slot is emptied even when there is no effect manager to
    // stop the effect.
    EffectObjectBase*& effect = work.effectHandles[slot];
    if (effect == nullptr)
        return;
    if (game_EffectManager* effects = Hub()->GetEffectManager())
        effects->StopEffect(effect);
    effect = nullptr;
}

// The step has no return value, so the result of ApplyDamage, whether this hit emptied the guts,
// is dropped on this route.
void InstalledApplyDamage(gameCharacter& character, int32_t amount) { character.ApplyDamage(amount); }
void InstalledAfterimage(gameCharacter& character) { character.GetLogic()->LeaveAfterimage(); }

}  // namespace

// Fills in just the two steps that are implemented here and leaves the other members of the table
// as they were.
void InstallBuffSteps(CharacterSteps& steps)
{
    steps.applyDamage = InstalledApplyDamage;
    steps.leaveAfterimage = InstalledAfterimage;
}

void CharacterLogic::PushConditionHistory(int32_t word)
{
    // The shift starts at the old end so that no word is overwritten before it is copied: {5, 3,
    // 1} with 9 pushed becomes {9, 5, 3}, and the oldest word falls out.
    iconQueue[2] = iconQueue[1];
    iconQueue[1] = iconQueue[0];
    iconQueue[0] = word;
}

// ---- Buffs -------------------------------------------------------------------------------

void CharacterLogic::AddBuff(int32_t kind, int32_t duration, int32_t value, int32_t extra, int32_t endless)
{
    CharacterWork* work = Work();
    if (work == nullptr || kind < 1 || kind > kMaxBuffKind)
        return;
    const int16_t frames = Frames(duration);
    // A kind is held once. Adding it again only prolongs it: value, extra and the endless argument
    // are not applied, and neither feedback nor history is repeated. With 120 frames remaining of
    // 300, a new 200 gives remaining 200, duration 300 and elapsed 0.
    if (CharacterBuffEntry* present = data->FindBuff(kind)) {
        if (frames > present->remaining)
            present->remaining = frames;
        if (frames > present->duration)
            present->duration = frames;
        present->fresh = present->unseen = 1;
        present->elapsed = 0;
        return;
    }
    CharacterBuffEntry* slot = nullptr;
    // The free entry is looked for before any effect or sound starts, so a kind that finds the
    // list full gives no feedback either.
    for (CharacterBuffEntry& entry : work->buffList) {
        if (entry.kind == 0) {
            slot = &entry;
            break;
        }
    }
    if (slot == nullptr)
        return;  // a full list ignores the new kind

    const int32_t type = GetGameType();
    // One branch at most gives the feedback. The shown kinds are tested first, so a kind that
    // counts as shown never reaches its own branch further down.
    if (gameCharacterData::IsShownBuffKind(kind)) {
        PlayOn(*this, "buff_a", 0.0f, 0.0f, -0.15f, 7);
        PlayOn(*this, "buff_b", 0.0f, 0.0f, 0.0f, 7);
        PlaySe(25);
    } else if (kind == kBuffStaminaPickup || kind == kBuffCarrot) {
        PlayOn(*this, "recovery_st2", 0.0f, 0.0f, -0.05f, 7);
        PlayOn(*this, "recovery_st_b", 0.0f, 0.0f, 0.2f, 7);
        PlaySe(40);
    } else if (kind == kBuffMonster) {
        if (type == kGameTypeKivtan) {
            if (game_SoundManager* sound = Sound()) {
                sound->FadeSoundSlot(5, 0, 0);
                sound->PlaySubBgm(0, 100);
                sound->FadeSubBgm(100, 0);
            }
        }
    } else if (kind == kBuffAudience) {
        PlaySe(25);
        // This can call AddBuff again for kBuffInvincible while slot is still held, and the inner
        // call picks the same first free entry. That is why the entry is checked once more below.
        if (type == kGameTypeBasket && (work->status & kStatusHolding))
            RecoverWithInvincibility();
        if (game_SoundManager* sound = Sound())
            sound->PlaySubBgm(0, 100);
    } else if (kind == kBuffGuard) {
        PlaySe(25);
        ShowGuardDashEffects(true);
    } else if (!InList(kind, {3, 4, 5, 6, 7, 11, 19, 20, 21, 22, 23, 24, 25, 28, 30})) {
        PlaySe(25);
    }
    // The recovery above may have taken the slot (buff 21): look again.
    if (slot->kind != 0) {
        // The search starts over from the front. If entry 4 was free and the nested buff took it,
        // the next free one, say entry 5, is used instead.
        slot = nullptr;
        for (CharacterBuffEntry& entry : work->buffList) {
            if (entry.kind == 0) {
                slot = &entry;
                break;
            }
        }
        if (slot == nullptr)
            return;
    }
    *slot = CharacterBuffEntry{};
    // The entry is written only after the feedback, so the new kind is not yet in the list while
    // the calls above run.
    slot->kind = static_cast<uint8_t>(kind);
    // An endless buff differs only in its remaining count; duration still holds the frames that
    // were asked for.
    slot->remaining = endless != 0 ? kEndless : frames;
    slot->duration = frames;
    slot->value = static_cast<int16_t>(value);
    slot->extra = static_cast<uint8_t>(extra);
    slot->unseen = 1;
    // Only a new entry gets here, because a refresh has already returned, so prolonging a buff
    // does not push its kind again.
    if (PushesBuffHistory(kind))
        PushConditionHistory(kind);
}

void CharacterLogic::RemoveBuff(int32_t kind)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    // A kind that is not active returns at once, so the clean-up below runs only for a buff that
    // is really there.
    CharacterBuffEntry* entry = data->FindBuff(kind);
    if (entry == nullptr)
        return;
    const int32_t type = GetGameType();
    game_EffectManager* effects = Hub()->GetEffectManager();
    game_SoundManager* sound = Sound();
    switch (kind) {
    case kBuffStaminaDrink:
        if (type == kGameTypeBasket && work->effectHandles[kSlotStaminaBoost] != nullptr)
            EndEffectSlot(kSlotStaminaBoost, "stboost_e");
        break;
    case kBuffMonster:
    case kBuffMonsterBasket:
        StopSlot(*work, kSlotRainbow);
        if (type == kGameTypeKivtan) {
            work->form = 0;
            enabled = 1;
            // In the special course state the run fades two sound slots and gives no
            // invincibility; otherwise the character gets 20 frames of kBuffInvincible2 as the
            // monster form ends.
            const game_KivtanInherentManager* run = Hub()->GetKivtanManager();
            if (run != nullptr && run->IsCourseSpecialState()) {
                if (sound != nullptr) {
                    sound->FadeSoundSlot(5, 0, 180);
                    sound->FadeSoundSlot(6, 0, 180);
                }
            } else {
                // Cleared first so the short invincibility finds a free entry.
                *entry = CharacterBuffEntry{};
                AddBuff(kBuffInvincible2, 20, 0, 0, 0);
                // The new invincibility may now sit in the very entry just cleared. Dropping the
                // pointer keeps the final step from wiping it; that step then looks the removed
                // kind up again by number.
                entry = nullptr;
            }
        }
        break;
    case kBuffAudience:
        if (work->effectHandles[kSlotAudience] != nullptr) {
            // Slot 2 is switched to its end animation and not stopped, while slots 3 to 11 are
            // stopped outright.
            if (effects != nullptr)
                effects->ChangeEffectAnim(work->effectHandles[kSlotAudience], "spaudienceend", 0);
            for (int32_t slot = 3; slot <= 11; ++slot)
                StopSlot(*work, slot);
            // StopSlot has already emptied 3 to 11, so this matters for slot 2, whose handle is
            // let go while its end animation plays.
            for (int32_t slot = 2; slot <= 11; ++slot)
                work->effectHandles[slot] = nullptr;
        }
        work->status &= ~kStatusGuardDash;
        work->spotlight = 0;
        if (sound != nullptr) {
            const gameBGManager* stage = Hub()->GetBGManager();
            // At night only the sub BGM is faded; otherwise sound slot 5 is faded as well, over
            // the same 180.
            if (stage != nullptr && stage->IsNight()) {
                sound->FadeSubBgm(0, 120);
            } else {
                sound->FadeSoundSlot(5, 100, 180);
                sound->FadeSubBgm(0, 180);
            }
        }
        break;
    case kBuffGuard:
        // While kStatusGuardDash is set, the effects and guardDashWord outlive the buff, so
        // running out of guard time does not cut off a dash in progress.
        if (!(work->status & kStatusGuardDash) && work->effectHandles[kSlotGuardPre] != nullptr) {
            EndGuardDashEffects();
            work->guardDashWord = 0;
        }
        break;
    // Both invincibility kinds set their flag back to 1 on the way out, so removal cannot leave it
    // at 0.
    case kBuffInvincible: enabled = 1; break;
    case kBuffInvincible2: blinkShown = 1; break;
    default: break;
    }
    // Colour and flash state are reset by kind, apart from the switch, because one kind can need
    // both a clean-up there and a reset here.
    if (gameCharacterData::IsShownBuffKind(kind)) {
        work->addColour = 0;
        flashState = 0;
    } else if (kind == kBuffSlipstream) {
        work->addColour = 0;
    } else if (kind == kBuffMonster || kind == kBuffMonsterBasket || kind == kBuffRainbowTint) {
        work->addColour = 0;
        work->tintColour = 0xffffffffu;
        flashState = 0;
    }
    if (entry != nullptr)
        *entry = CharacterBuffEntry{};
    else if (CharacterBuffEntry* again = data->FindBuff(kind))
        *again = CharacterBuffEntry{};
}

// ---- Debuffs -----------------------------------------------------------------------------

void CharacterLogic::AddDebuff(int32_t kind, int32_t duration, int32_t value, int32_t extra)
{
    CharacterWork* work = Work();
    if (work == nullptr || kind < 1 || kind > kMaxDebuffKind)
        return;
    const int16_t frames = Frames(duration);
    // As with buffs, the longer time wins: 90 frames left and a new 60 stay 90. Value and extra
    // keep what the first call gave, and no feedback is repeated.
    if (CharacterDebuffEntry* present = data->FindDebuff(kind)) {
        if (frames > present->remaining)
            present->remaining = frames;
        present->fresh = present->unseen = 1;
        return;
    }
    CharacterDebuffEntry* slot = nullptr;
    for (CharacterDebuffEntry& entry : work->debuffList) {
        if (entry.kind == 0) {
            slot = &entry;
            break;
        }
    }
    if (slot == nullptr)
        return;  // a full list ignores the new kind

    if (gameCharacterData::IsShownDebuffKind(kind)) {
        PlayOn(*this, "debuff_a", 0.0f, 0.0f, -0.15f, 7);
        PlayOn(*this, "debuff_b", 0.0f, 0.0f, 0.2f, 7);
        PlaySe(26);
    } else if (kind == kDebuffPenguin || kind == kDebuffBalloon) {
        // The smoke is played unattached, unlike the other effects started in this method.
        PlayOn(*this, "change_smoke", 0.0f, 0.0f, -0.15f, 5, false);
        PlaySe(23);
    } else if (kind == kDebuffStun) {
        // The handle is kept so that RemoveDebuff can stop the effect. Testing it first avoids
        // starting a second one over a handle that would then be lost.
        if (work->effectHandles[kSlotStun] == nullptr)
            work->effectHandles[kSlotStun] = PlayOn(*this, "stun", 0.0f, 0.35f, 0.0f, 5);
    } else if (kind == kDebuffTripped) {
        PlaySe(151);
    }
    const int32_t type = GetGameType();
    // The action change comes before the entry is written and may itself alter the debuff list, so
    // the chosen entry is tested again before it is filled.
    if (kind == kDebuffKnockToRun)
        owner->SetAction(kActionRun);
    // The sound manager is not used inside; its presence only decides whether a live comment is
    // requested. The Kivtan game type requests none here.
    if (game_SoundManager* sound = Sound(); sound != nullptr && type != kGameTypeKivtan) {
        const int32_t player = static_cast<int32_t>(playerIndex);
        if (kind == kDebuffOutOfPlay && type == kGameTypeRun)
            RequestLiveComment(5190, player, kLivePriority, 1);
        else if (kind == kDebuffOutOfPlay && type == kGameTypeRedorore)
            RequestLiveComment(5420, player, kLivePriority, 1);
        else if (kind == kDebuffMud || kind == kDebuffRunSkillSlow)
            RequestLiveComment(5010, player, kLivePriority, 1);
    }
    if (slot->kind != 0)
        return;  // the action change filled the list
    *slot = CharacterDebuffEntry{};
    slot->kind = static_cast<uint8_t>(kind);
    slot->remaining = frames;
    slot->value = static_cast<int16_t>(value);
    slot->extra = static_cast<uint8_t>(extra);
    slot->unseen = 1;
    // The offset keeps the two families apart in the shared queue: debuff 9 is pushed as 9 +
    // kDebuffHistoryBase, buff 9 as plain 9.
    if (PushesDebuffHistory(kind))
        PushConditionHistory(kind + kDebuffHistoryBase);
}

void CharacterLogic::RemoveDebuff(int32_t kind)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    CharacterDebuffEntry* entry = data->FindDebuff(kind);
    if (entry == nullptr)
        return;
    // Changing back uses the same smoke and sound as the change in AddDebuff.
    if (kind == kDebuffPenguin || kind == kDebuffBalloon) {
        PlayOn(*this, "change_smoke", 0.0f, 0.0f, -0.15f, 5, false);
        PlaySe(23);
        enabled = 1;
    } else if (kind == kDebuffStun) {
        StopSlot(*work, kSlotStun);
    }
    // A second, separate chain, so stun can have its effect stopped above and still set enabled
    // here. Shown kinds are tested first and take only the first branch.
    if (gameCharacterData::IsShownDebuffKind(kind)) {
        work->tintColour = 0xffffffffu;
        flashState = 0;
    } else if (kind == kDebuffHitTint) {
        work->addColour = 0;
    } else if (kind == kDebuffStun) {
        enabled = 1;
    } else if (kind == kDebuffItemTint) {
        work->tintColour = 0xffffffffu;
    }
    *entry = CharacterDebuffEntry{};
}

void gameCharacter::ClearBuffs()
{
    gameCharacterData* data = GetData();
    if (data == nullptr || GetWork() == nullptr)
        return;
    // Only what was active at the start goes, each with its own clean-up.
    for (int32_t n = data->CountBuffs(); n > 0; --n) {
        // Index 0 is asked for afresh on each pass because RemoveBuff changes the list; a pointer
        // or index kept from the pass before could be stale.
        const CharacterBuffEntry* first = data->GetActiveBuff(0);
        if (first == nullptr)
            break;
        logic->RemoveBuff(first->kind);
    }
}

void gameCharacter::ClearDebuffs()
{
    gameCharacterData* data = GetData();
    if (data == nullptr || GetWork() == nullptr)
        return;
    // RemoveDebuff frees one entry and adds none, so three active debuffs take three passes.
    for (int32_t n = data->CountDebuffs(); n > 0; --n) {
        const CharacterDebuffEntry* first = data->GetActiveDebuff(0);
        if (first == nullptr)
            break;
        logic->RemoveDebuff(first->kind);
    }
}

void gameCharacter::AddBuff(int32_t kind, int32_t duration, int32_t value, int32_t extra, int32_t endless)
{
    // The public calls on gameCharacter only forward to the logic object, which does the checks on
    // kind and work data.
    logic->AddBuff(kind, duration, value, extra, endless);
}

void gameCharacter::AddDebuff(int32_t kind, int32_t duration, int32_t value, int32_t extra)
{
    logic->AddDebuff(kind, duration, value, extra);
}

void gameCharacter::RemoveBuff(int32_t kind) { logic->RemoveBuff(kind); }
void gameCharacter::RemoveDebuff(int32_t kind) { logic->RemoveDebuff(kind); }
bool gameCharacter::ApplyDamage(int32_t amount) { return logic->ApplyDamage(amount); }

// ---- Pools -------------------------------------------------------------------------------

void CharacterLogic::RecoverWithInvincibility(int32_t callWord, int32_t callFlag)
{
    (void)callWord, (void)callFlag;
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const CharacterParams& params = *data->GetParams();
    SetStamina(work->stamina + static_cast<int32_t>(params.basketAttackStealStamina));
    // A frame count of 0 switches the invincibility off. Without the test, AddBuff would still
    // take up an entry, with no time remaining.
    if (params.basketMutekiFrame != 0)
        AddBuff(kBuffInvincible, params.basketMutekiFrame, 0, 0, 0);
    work->spotlight = 0;
}

void CharacterLogic::SetGuts(int32_t value)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t max = owner->GetMaxGuts();
    const int32_t before = work->guts;
    // The value is held between 0 and the maximum: with a maximum of 1000, -30 becomes 0 and 1200
    // becomes 1000.
    work->guts = value < 0 ? 0 : (value > max ? max : value);
    // Only the step from above 0 down to 0 sets the event bit; setting 0 again while already at 0
    // does not.
    if (before > 0 && work->guts == 0) {
        if (PlayerHitHistory* history = GetPlayerHitHistory())
            history->SetEventBit(static_cast<int32_t>(playerIndex), 0);
    }
    // The test on max also protects the divisions below from a zero divisor.
    if (GetGameType() == kGameTypeKivtan && max > 0) {
        const bool wasLow = static_cast<float>(before) / static_cast<float>(max) < 0.1f;
        const bool isLow = static_cast<float>(work->guts) / static_cast<float>(max) < 0.1f;
        // The HUD is told only when the state changes. With a maximum of 1000, going from 150 to
        // 100 leaves this warning off, since a tenth is not below a tenth, but starts the danger
        // state further down; going on to 99 turns the warning on.
        if (wasLow != isLow) {
            if (InGameHudServices* hud = GetInGameHudServices())
                hud->SetLowGutsWarning(isLow);
        }
        // The survival HUD's danger state starts at a tenth itself (the warning above just
        // below it).
        const bool wasDanger = static_cast<float>(before) / static_cast<float>(max) <= 0.1f;
        const bool isDanger = static_cast<float>(work->guts) / static_cast<float>(max) <= 0.1f;
        // This display follows player 0 alone, as does the damage flash in ApplyDamage.
        if (playerIndex == 0 && wasDanger != isDanger)
            if (game_KivtanETCController* ui = GetKivtanUi())
                isDanger ? ui->OnHpLow() : ui->OnHpRecovered();
    }
}

bool CharacterLogic::ApplyDamage(int32_t amount)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return false;
    // With damage off SetGuts still runs, but the zero amount skips the numbers and notifications
    // below.
    if (Hub()->IsDamageOff())
        amount = 0;
    const int32_t before = work->guts;
    // The 64-bit step keeps the subtraction from overflowing when amount is a large negative
    // number. Guts 50 less 80 gives -30, held at 0; a result above INT32_MAX is cut there, and
    // SetGuts then limits it to the maximum.
    const int64_t next = static_cast<int64_t>(before) - amount;
    SetGuts(next < 0 ? 0 : static_cast<int32_t>(next > INT32_MAX ? INT32_MAX : next));
    // The feedback carries the amount asked for, not the guts really lost: 80 damage against 50
    // guts is reported as 80.
    if (amount != 0) {
        const int32_t type = GetGameType();
        const int32_t player = static_cast<int32_t>(playerIndex);
        const float at[3] = {work->position.x, work->position.y, work->position.z};
        game_EventManager* events = Hub()->GetEventManager();
        if (type == kGameTypeRedorore && events != nullptr) {
            if (game_EventBase* number = events->CreateEventItem(kEventItemDamageNumber, player, at, 0, 0)) {
                number->SetScale(1.7f);
                number->SetValue(amount);
            }
        } else if (type == kGameTypeKivtan) {
            if (events != nullptr) {
                if (game_EventBase* text = events->CreateEventItem(kEventItemOverheadText, player, at, 0, 0))
                    text->PushText(kOverheadDamageTaken, amount);
            }
            if (InGameHudServices* hud = GetInGameHudServices())
                hud->NotifyRunDamage(player, amount);
            if (game_KivtanInherentManager* run = Hub()->GetKivtanManager())
                run->NotifyDamage(player, amount);
            if (game_KivtanETCController* ui = player == 0 ? GetKivtanUi() : nullptr)
                ui->FlashHpDamage();
        }
    }
    // True only for the call that takes guts from at least 1 to below 1, so further hits on an
    // emptied character return false.
    return before >= 1 && work->guts < 1;
}

void CharacterLogic::AnnounceDefeatMark()
{
    const int32_t player = static_cast<int32_t>(playerIndex);
    if (game_SoundManager* sound = Sound()) {
        sound->PlaySe(8, 0);
        sound->PlayVoice(player, "031", -1);
    }
    // Set whether or not there was a sound manager to play the sound and the voice.
    if (InGameHudServices* hud = GetInGameHudServices())
        hud->SetDefeatMark(player, true);
}

void gameCharacter::ApplyItemEffect(int32_t effect)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    gameCharacterData* data = GetData();
    const CharacterParams& params = *data->GetParams();
    const int32_t type = GetGameType();
    // Only the low byte selects the effect; 0x0103 is handled like 3.
    switch (effect & 0xff) {
    case item_stamina_drink:
        // The recovery, with its invincibility, is given only below full stamina; the drink's own
        // buff is added in either case.
        if (work->stamina < GetMaxStamina())
            logic->RecoverWithInvincibility();
        logic->AddBuff(kBuffStaminaDrink, 300, 0, 0, 0);
        break;
    case item_speed_shoes: logic->AddBuff(kBuffSpeedShoes, 300, 0, 0, 0); break;
    case item_kaiju:
        if (type == kGameTypeBasket) {
            logic->AddBuff(kBuffMonsterBasket, 600, 0, 0, 0);
        } else {
            // The monster's time comes from the character's parameters here, while the basket form
            // uses a fixed 600 frames.
            logic->AddBuff(kBuffMonster, params.runKAIJUBuffFrame, 0, 0, 0);
            SetAction((work->status & kStatusAirborne) ? kActionMonsterJumpHigh : kActionMonsterJump);
        }
        break;
    case item_point_up: logic->AddBuff(kBuffAudience, 600, 0, 0, 0); break;
    case item_pup_glove: logic->AddBuff(kBuffPowerGlove, 600, 0, 0, 0); break;
    case item_carrot:
        if (game_SoundManager* sound = Sound())
            sound->PlayVoice(static_cast<int32_t>(GetPlayerIndex()), "053", -1);
        logic->AddBuff(kBuffCarrot, 60, 0, 0, 0);
        break;
    case item_spgauge_drink:
        if (type == kGameTypeRedorore) {
            // A gauge that is already full is left alone and nothing is announced.
            if (work->specialGauge != kSpecialGaugeFull) {
                data->SetSpecialGauge(kSpecialGaugeFull);
                logic->AnnounceDefeatMark();
            }
        } else if (type == kGameTypeBasket) {
            const int32_t capacity = data->GetGaugeCapacity();
            // The gauge is only ever raised here; a value at or above capacity stays as it is.
            if (work->gauge < capacity)
                work->gauge = capacity;
            else
                logic->AnnounceDefeatMark();
        }
        break;
    case item_autocatch_glove: logic->AddBuff(kBuffAutoCatchGlove, 600, 0, 0, 0); break;
    case item_coin_get:
        ++work->itemCounter;
        if (game_SoundManager* sound = Sound())
            sound->PlaySe(35, 0);
        if (InGameHudServices* hud = GetInGameHudServices())
            hud->SetPlayerFlag(static_cast<int32_t>(GetPlayerIndex()));
        break;
    default: break;
    }
}

// ---- Afterimages -------------------------------------------------------------------------

void CharacterLogic::LeaveAfterimage()
{
    CharacterWork* work = Work();
    // The buff doubles as the settings for the image: its value gives the lifetime and its extra
    // the starting alpha.
    const CharacterBuffEntry* buff = work != nullptr ? data->FindBuff(kBuffAfterimage) : nullptr;
    if (buff == nullptr)
        return;
    CharacterFadeSlot* fade = nullptr;
    for (CharacterFadeSlot& slot : work->fadeSlots) {
        // A length of 0 marks a free slot. When all are in use, no image is left this time.
        if (slot.length == 0) {
            fade = &slot;
            break;
        }
    }
    if (fade == nullptr)
        return;
    // The life has to fit in 8 bits, so 300 becomes 255. The lower limit is 1 because a length of
    // 0 would leave the slot looking free: a value of 0 becomes 1.
    const uint8_t life = static_cast<uint8_t>(buff->value <= 0 ? 1 : (buff->value > 255 ? 255 : buff->value));
    *fade = CharacterFadeSlot{};
    fade->life = fade->length = life;
    fade->alpha = fade->startAlpha = buff->extra;
    fade->image = work->cellIndex;
    // The small z offset keeps the image from lying at exactly the same depth as the character.
    fade->position = CharacterVec3{work->position.x, work->position.y, work->position.z + 0.001f};
    if (textureList != nullptr) {
        char name[40];
        // The precision stops the read at the size of work->text, so the text needs no terminator
        // when it fills the field. With text "run" the name is "runr.hip" facing right and
        // "runl.hip" facing left.
        std::snprintf(name, sizeof name, "%.*s%s", static_cast<int>(sizeof work->text), work->text,
                      (work->status & kStatusFacesRight) ? "r.hip" : "l.hip");
        int32_t frame = 0;
        fade->texture = textureList->GetTextureHandle(name, &frame);
        // The frame counts only when a texture was found. Without one the slot stays taken for its
        // lifetime, with texture and frame at 0.
        fade->frame = fade->texture != 0 ? frame : 0;
    }
}
