// The operations through which rules, computer players, the HUD, items and stage objects
// reach a character: thin reads and writes of its state record, its logic and its
// parameters, a few combined with the game type.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// The fixed divisor of GetGaugeFill. A gauge of 5000 is a fill of 0.5 whatever the character's
// capacity is, while GetGaugeRate divides by that capacity.
constexpr float kGaugeFill = 10000.0f;

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

bool TypeIs(int32_t type) { return GetGameType() == type; }
// Two game types share the race's status meanings, so the queries and setters built on this answer
// for both. Those that ask for kGameTypeRun alone leave the other out.
bool RaceLike() { return TypeIs(kGameTypeRun) || TypeIs(kGameTypeKivtan); }

// The ratio a / b held to 0..1; 0 for a divisor of 0 or below.
float Rate(float a, float b) { return b > 0.0f ? Clamp01(a / b) : 0.0f; }

// Copies the bits without converting the number, so a float stored by BitsOf comes back exactly.
// memcpy also avoids reading an int through a float pointer, which the language does not allow.
float FloatOf(int32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

int32_t BitsOf(float f)
{
    int32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// word counts 4-byte units, so word 3 starts at byte 12. No range is tested, so callers must pass
// an index inside the scratch area.
int32_t ScratchWord(const CharacterWork& work, int32_t word)
{
    int32_t value;
    std::memcpy(&value, work.actionScratch + word * 4, sizeof value);
    return value;
}

void SetScratchWord(CharacterWork& work, int32_t word, int32_t value)
{
    std::memcpy(work.actionScratch + word * 4, &value, sizeof value);
}

// The same four actions as in IsDodgeAimAction. The two lists have to change together, or the aim
// readers here and the outside callers will disagree.
bool InDodgeThrow(uint16_t action) { return action == kActionItemCharge || action == kActionItemChargeAir || action == kActionDodgeAimedThrow || action == kActionDodgeThrowAir; }

// The start and end marks of a special-shot action.
void ShotMarks(const DodgeSpecialShotParams& shot, bool first, int32_t& start, int32_t& end)
{
    // With a delay of 10 and an aim of 40 frames, the first shot runs from 10 to 50. The second
    // has no delay and runs from 0 to its own aim length.
    start = first ? shot.firstShotStartDelayFrame : 0;
    end = first ? shot.firstShotStartDelayFrame + shot.firstShotAimFrame : shot.secondShotAimFrame;
}

}  // namespace

// ---- Position, motion and facing -----------------------------------------------------------

CharacterVec3* gameCharacter::GetPosition() const { CharacterWork* w = GetWork(); return w ? &w->position : nullptr; }
// These getters point into the live record, so writing through the pointer changes the character
// at once. They give null while there is no record, and callers must test for that.
CharacterVec3* gameCharacter::GetPrevPosition() const { CharacterWork* w = GetWork(); return w ? &w->previousPosition : nullptr; }
CharacterVec3* gameCharacter::GetVelocity() const { CharacterWork* w = GetWork(); return w ? &w->velocity : nullptr; }
CharacterVec3* gameCharacter::GetRotation() const { CharacterWork* w = GetWork(); return w ? &w->rotation : nullptr; }
CharacterVec3* gameCharacter::GetPushVector() const { CharacterWork* w = GetWork(); return w ? &w->pushVector : nullptr; }
CharacterVec3* gameCharacter::GetTargetPosition() const { CharacterWork* w = GetWork(); return w ? &w->targetPosition : nullptr; }
float gameCharacter::GetSpeed() const { const CharacterWork* w = GetWork(); return w ? w->speed : 0.0f; }

void gameCharacter::SetPosition(const CharacterVec3& position)
{
    // previousPosition is not moved along, so it still shows the place from before this call.
    if (CharacterWork* work = GetWork())
        work->position = position;
}

void gameCharacter::SetContactPoint(const CharacterVec3& point)
{
    if (CharacterWork* work = GetWork())
        work->contactPoint = point;
}

CharacterVec3 gameCharacter::GetContactPoint() const
{
    const CharacterWork* work = GetWork();
    return work ? work->contactPoint : CharacterVec3{0.0f, 0.0f, 0.0f};
}

// Clears the push and the speed but leaves the velocity, while StopMovement clears velocity and
// speed and leaves the push. Neither touches the top speed.
void gameCharacter::Stop()
{
    if (CharacterWork* work = GetWork()) {
        work->pushVector = CharacterVec3{0.0f, 0.0f, 0.0f};
        work->speed = 0.0f;
    }
}

// The bit is what the side tests read and the angle is the yaw. The caller picks the angle freely,
// so the two agree only if it passes a fitting one.
void gameCharacter::FaceRight(float angle)
{
    if (CharacterWork* work = GetWork()) {
        work->status |= kStatusFacesRight;
        work->rotation.y = angle;
    }
}

void gameCharacter::FaceLeft(float angle)
{
    if (CharacterWork* work = GetWork()) {
        work->status &= ~kStatusFacesRight;
        work->rotation.y = angle;
    }
}

void gameCharacter::FlipFacing()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // The old side is read before the toggle, because it decides the direction of the half turn.
    // Right at 0 becomes left at 180, and a second flip returns to 0, so repeated flips do not
    // pile up degrees.
    const bool wasRight = (work->status & kStatusFacesRight) != 0;
    work->status ^= kStatusFacesRight;
    work->rotation.y += wasRight ? 180.0f : -180.0f;
}

void gameCharacter::TurnToward(const float point[3], int32_t mode)
{
    CharacterWork* work = GetWork();
    if (work != nullptr && point != nullptr)
        work->rotation.y = logic->FacePoint(point, mode != 0);
}

bool gameCharacter::GetScreenPosition(float out[3], float dx, float dy) const
{
    const CharacterWork* work = GetWork();
    const game_MainCameraManager* camera = Hub()->GetMainCameraManager();
    if (work == nullptr || camera == nullptr || out == nullptr)
        return false;
    // The push vector is counted into the position, and dx and dy shift the point further in world
    // units before the projection. out is left alone when the record or the camera is absent.
    const float world[3] = {work->position.x + work->pushVector.x + dx, work->position.y + work->pushVector.y + dy,
                            work->position.z + work->pushVector.z};
    return camera->WorldToScreen(world, out);
}

int32_t gameCharacter::GetCourtEdgeSide() const
{
    const CharacterWork* work = GetWork();
    if (work == nullptr || !TypeIs(kGameTypeRedorore))
        return 0;
    // The edge zones are 0.5 wide. With a half width of 5, x = 4.6 gives 2, x = -4.6 gives 1, and
    // exactly 4.5 still gives 0.
    const float half = GetCourtHalfWidth();
    if (work->position.x > half - 0.5f)
        return 2;
    if (work->position.x < -half + 0.5f)
        return 1;
    return 0;
}

// ---- Action and state ----------------------------------------------------------------------

uint16_t gameCharacter::GetActionNo() const { const CharacterWork* w = GetWork(); return w ? w->action : 0; }
uint32_t gameCharacter::GetActionValue() const { return GetActionNo(); }
uint16_t gameCharacter::GetPreviousAction() const { const CharacterWork* w = GetWork(); return w ? w->previousAction : 0; }
// Without a record the timer reads 0xffff and not 0, so a missing character is not taken for one
// at the start of an action.
uint16_t gameCharacter::GetActionTimer() const { const CharacterWork* w = GetWork(); return w ? w->actionTimer : 0xffff; }
// In this group the record test also guards the logic object, which is read or written only when a
// record exists.
int32_t gameCharacter::IsEnabled() const { return GetWork() ? logic->enabled : 0; }
void gameCharacter::SetEnabled(int32_t on) { if (GetWork()) logic->enabled = on; }
int32_t gameCharacter::IsVisible() const { return GetWork() ? logic->visible : 0; }
void gameCharacter::SetVisible(int32_t on) { if (GetWork()) logic->visible = on; }
int32_t gameCharacter::IsBlinkShown() const { return GetWork() ? logic->blinkShown : 0; }
// The names here differ from the storage: the pending word is the logic's altDraw, and the rule
// word set below is its walkPhase.
int32_t gameCharacter::GetPendingWord() const { return GetWork() ? logic->altDraw : 0; }
void gameCharacter::SetPendingWord(int32_t value) { if (GetWork()) logic->altDraw = value; }
void gameCharacter::SetRuleWord(int32_t value) { if (GetWork()) logic->walkPhase = value; }

bool gameCharacter::IsLaunchMarkerSet() const
{
    if (GetWork() == nullptr)
        return false;
    // A marker of about -100 means that none is set. Testing a band of 1 on either side avoids an
    // exact float comparison: -100 gives false and 0 gives true.
    return !(logic->launchMarker > -101.0f && logic->launchMarker < -99.0f);
}

const MainGameKeyManager* gameCharacter::GetKeyView() const
{
    return GetWork() != nullptr ? Hub()->GetKeyManager() : nullptr;
}

bool gameCharacter::IsAirHop() const { return IsStatus(kStatusAirHop); }
// True when the character faces right, so the unflipped state is the left one.
bool gameCharacter::IsFlipped() const { return IsStatus(kStatusFacesRight); }
bool gameCharacter::IsRunSpecialState() const { return RaceLike() && IsStatus(kStatusRunSpecial); }
bool gameCharacter::IsDodgeSpecialState() const { return TypeIs(kGameTypeRedorore) && IsStatus(kStatusHolding); }
bool gameCharacter::IsHoldingInBasket() const { return TypeIs(kGameTypeBasket) && IsStatus(kStatusHolding); }
bool gameCharacter::IsHoldingInDodge() const { return TypeIs(kGameTypeRedorore) && IsStatus(kStatusHolding); }
bool gameCharacter::IsHoldingInRun() const { return TypeIs(kGameTypeRun) && IsStatus(kStatusHolding); }
bool gameCharacter::IsGaugeFullInRun() const { return TypeIs(kGameTypeRun) && IsStatus(kStatusGaugeFull); }
bool gameCharacter::IsEaterSpecial() const { return TypeIs(kGameTypeDidaz) && IsStatus(kStatusRunSpecial); }
bool gameCharacter::IsBasketFlag8000000() const { return TypeIs(kGameTypeBasket) && IsStatus(kStatusZoneMark); }
// The status bits have a different meaning in each game type. Here the out-of-play bit marks the
// outer zone and the fast-run bit the inner one, so the type test must stay in front of them.
bool gameCharacter::IsBasketZoneOuter() const { return TypeIs(kGameTypeBasket) && IsStatus(kStatusOutOfPlay); }
bool gameCharacter::IsBasketZoneInner() const { return TypeIs(kGameTypeBasket) && IsStatus(kStatusFastRun); }

int32_t gameCharacter::GetBasketZone() const
{
    if (!TypeIs(kGameTypeBasket))
        return 0;
    // The outer zone is tested first and wins if both bits are set.
    return IsStatus(kStatusOutOfPlay) ? 2 : (IsStatus(kStatusFastRun) ? 1 : 0);
}

bool gameCharacter::IsRunOutOfPlay() const { return RaceLike() && IsStatus(kStatusOutOfPlay); }
bool gameCharacter::IsDodgeHoldingFullGauge() const
{
    return TypeIs(kGameTypeRedorore) && IsStatus(kStatusHolding) && IsStatus(kStatusGaugeFull);
}
bool gameCharacter::IsRun() const { return TypeIs(kGameTypeRun); }

// Three actions count in any case. flag adds the dash and landing group, and flag2 adds a whole
// range of ids, so with both false the answer is the narrowest one.
bool gameCharacter::IsAttackAction(uint16_t action, bool flag, bool flag2)
{
    if (action == kActionAttackDash || action == kActionHardLanding || action == kActionAirDash)
        return true;
    if (flag && (action == kActionDash || action == kActionLanding136 || action == kActionDashVariant))
        return true;
    // Relies on the numbering: an id placed between these two in ActionIds.h becomes an attack
    // here without further changes.
    return flag2 && action >= kActionAttackDash212 && action <= kActionSplash;
}

bool gameCharacter::IsBasketShotAction(uint16_t action) const
{
    return TypeIs(kGameTypeBasket) && (action == kActionBasketShotCancel || action == kActionBasketShotCancelF || action == kActionBasketRunShot || action == kActionBasketRunShotF);
}

bool gameCharacter::IsBasketBlockAction() const
{
    const uint16_t action = GetActionNo();
    // Unlike its neighbours, this query does not test the game type. The action range alone
    // decides.
    return GetWork() != nullptr && action >= kActionBasketSpecialShot && action <= kActionBasketLongShot;
}

bool gameCharacter::IsDodgeAimAction(uint16_t action)
{
    return action == kActionItemCharge || action == kActionItemChargeAir || action == kActionDodgeAimedThrow || action == kActionDodgeThrowAir;
}

bool gameCharacter::IsThrowAction(uint16_t action) const
{
    // kActionNone as the argument stands for the character's current action; any other value is
    // judged as given, whatever the character is doing.
    const uint16_t a = action == kActionNone ? GetActionNo() : action;
    return a >= kActionItemCharge && a <= kActionMagicHandAir;
}

bool gameCharacter::IsFreeAction(uint16_t action) const
{
    const uint16_t a = action == kActionNone ? GetActionNo() : action;
    return !(a >= kActionMagicHand && a <= kActionPieShot);
}

bool gameCharacter::IsBasketHoldMove() const
{
    const CharacterWork* work = GetWork();
    if (work == nullptr || !TypeIs(kGameTypeBasket) || !(work->status & kStatusHolding))
        return false;
    const uint16_t a = work->action;
    // The action must lie in one of two id ranges. The tests after this one take single cases out
    // again, so their order does not change the result.
    if (!((a >= kActionBasketShotSet && a <= kActionBasketRunShotF) || (a >= kActionBasketShotFollow && a <= kActionBasketShotFollowCancel)))
        return false;
    if (a == kActionBasketShotCancel || a == kActionBasketShotCancelF || a == kActionBasketRunShot || a == kActionBasketRunShotF)
        return false;
    // The shot-set actions count only from timer 2 on, so the first two values, 0 and 1, are
    // refused.
    return !(a >= kActionBasketShotSet && a <= kActionBasketShotSet2F && work->actionTimer < 2);
}

bool gameCharacter::IsBasketAerial() const
{
    const uint16_t a = GetActionNo();
    // Single ids and two ranges are mixed here, so renumbering the basketball actions would change
    // the answer without any compile error.
    return GetWork() != nullptr && TypeIs(kGameTypeBasket) &&
           (a == kActionBasketQuickShot || a == kActionBasketQuickRunShot || (a >= kActionBasketDashCharge && a <= kActionBasketSpringJump) || (a >= kActionBasketSpecialShot && a <= kActionBasketSpecialCatch));
}

bool gameCharacter::IsStunAction() const
{
    const uint16_t a = GetActionNo();
    // Covers two separate id ranges and tests no game type, so it can be asked in any of them.
    return GetWork() != nullptr && ((a >= kActionSkill && a <= kActionSplash) || (a >= kActionBasketSkill840 && a <= kActionBasketSkillLand));
}

bool gameCharacter::IsDodgeCatchStun() const
{
    // The resting action alone is not enough: the hit-tint debuff must also be present.
    return GetWork() != nullptr && TypeIs(kGameTypeRedorore) && GetActionNo() == kActionRest && HasDebuff(kDebuffHitTint);
}

namespace {
// The basketball charge (a float in its action scratch word).
float ChargeWord(const CharacterWork& work)
{
    float value;
    // The scratch area is addressed in bytes, hence the factor 4. The copy keeps the float's bits
    // as they were stored.
    std::memcpy(&value, work.actionScratch + 4 * kScratchShotCharge, sizeof value);
    return value;
}
}  // namespace

bool gameCharacter::IsCharged500() const
{
    const CharacterWork* work = GetWork();
    // The threshold applies to the raw charge. 500 here is the same point at which GetBasketCharge
    // gives 0.5, provided the action is in its range.
    return work != nullptr && TypeIs(kGameTypeBasket) && ChargeWord(*work) >= 500.0f;
}

bool gameCharacter::IsCharged1000() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr && TypeIs(kGameTypeBasket) && ChargeWord(*work) >= 1000.0f;
}

float gameCharacter::GetBasketCharge() const
{
    const CharacterWork* work = GetWork();
    // The scratch words are shared between actions, so the charge is read only within this id
    // range. Outside it the result is 0.
    if (work == nullptr || !TypeIs(kGameTypeBasket) || work->action < kActionBasketShotSet || work->action > kActionBasketDunkLand)
        return 0.0f;
    // A charge of 250 gives 0.25, and 1000 or more gives 1.
    return Clamp01(ChargeWord(*work) / 1000.0f);
}

bool gameCharacter::IsShootCharging() const
{
    // Needs a charge above 0 as well as the action, while IsShootChargeHeld below is satisfied by
    // the action alone.
    return IsBasketShotAction(GetActionNo()) && GetBasketCharge() > 0.0f;
}

bool gameCharacter::IsShootChargeHeld() const { return IsBasketShotAction(GetActionNo()); }

int32_t gameCharacter::GetGoalPoints() const
{
    const CharacterWork* work = GetWork();
    // The cast reads the score as a signed 16-bit number, so a stored 0xffff is -1 and a score can
    // be negative.
    return work != nullptr && TypeIs(kGameTypeBasket) ? static_cast<int16_t>(work->score) : 0;
}

bool gameCharacter::IsAlive() const
{
    const CharacterWork* work = GetWork();
    // Guts alone do not decide this. A character in either of the two launch actions, or one that
    // bears the mode mark, is not alive either.
    return work != nullptr && work->guts > 0 && work->action != kActionWorldDamage && work->action != kActionWorldDamageFall &&
           !(work->status & kStatusModeMark);
}

void gameCharacter::SetModeMark(bool on)
{
    // The mark belongs to the race-like types, and in the others the call does nothing. IsAlive
    // reads this bit, so setting it also takes the character out of the living.
    if (!RaceLike())
        return;
    if (on)
        SetStatus(kStatusModeMark);
    else
        ClearStatus(kStatusModeMark);
}

bool gameCharacter::IsDefeated() const
{
    const CharacterWork* work = GetWork();
    if (work == nullptr)
        return false;
    // This is not the reverse of IsAlive: a character with no guts left but without this mark is
    // not alive and yet not defeated by this test.
    if (work->guts <= 0 && (work->status & kStatusZoneMark))
        return true;
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    // A missing sequence manager counts as a clock of 1, so the time-up rule below cannot apply
    // without a real clock.
    const int32_t clock = sequence != nullptr ? sequence->GetMatchClock() : 1;
    // When time is up, a gauge-full character counts as defeated unless the monster buff is
    // active.
    if (clock <= 0 && (work->status & kStatusGaugeFull) && !HasBuff(kBuffMonster))
        return true;
    const uint16_t a = work->action;
    return (a >= kActionRevive && a <= kActionDreamTechnique) || (a >= kActionAltRevive && a <= kActionAltDreamTechnique);
}

void gameCharacter::ResetActionForType()
{
    // The run and basketball games keep their current action; the other types return to the stand.
    if (GetWork() == nullptr || TypeIs(kGameTypeRun) || TypeIs(kGameTypeBasket))
        return;
    SetAction(kActionStand);
}

void gameCharacter::StartVictoryAction()
{
    if (GetWork() == nullptr)
        return;
    // The special shot is ended before the new action is set, while the character is still in the
    // action it belongs to.
    logic->CancelSpecialShot();
    SetAction(kActionSpShotLeapBack);
}

// ---- Guts, stamina and gauges --------------------------------------------------------------

int32_t gameCharacter::GetMaxGuts() const
{
    const gameCharacterData* data = GetData();
    if (GetWork() == nullptr)
        return 0;
    const int32_t konjo = data->GetEffectiveKonjo(0);
    // A konjo of 80 gives 80 in the survival game and 80 * 1000 + 30000 = 110000 in the others.
    // Values from the two scales must not be mixed.
    return TypeIs(kGameTypeKivtan) ? konjo : konjo * 1000 + 30000;
}

// Despite the name this returns guts; the stamina pool is read by GetRunStamina. The value is
// capped only in the answer, and the stored guts may stay above the maximum.
int32_t gameCharacter::GetStamina() const
{
    const CharacterWork* work = GetWork();
    if (work == nullptr)
        return 0;
    const int32_t max = GetMaxGuts();
    return work->guts > max ? max : work->guts;
}

namespace {
// The guts maximum the rates divide by: outside the survival run the one stored at set-up.
float RateMaximum(const gameCharacter& character)
{
    if (TypeIs(kGameTypeKivtan))
        return static_cast<float>(character.GetMaxGuts());
    // Uses the stored maximum and not GetMaxGuts, so outside the survival game a later change in
    // konjo does not move the rate.
    return static_cast<float>(character.GetData()->GetParams()->maxGuts);
}
}  // namespace

float gameCharacter::GetStaminaRate() const
{
    const CharacterWork* work = GetWork();
    // Rate keeps the answer within 0 and 1, even when the guts are negative or above the maximum.
    return work != nullptr ? Rate(static_cast<float>(work->guts), RateMaximum(*this)) : 0.0f;
}

int32_t gameCharacter::GetGutsPerMille() const
{
    // The fraction is cut off and not rounded, so a rate of 0.4567 gives 456.
    return static_cast<int32_t>(GetStaminaRate() * 1000.0f);
}

int32_t gameCharacter::GetRunStamina() const { const CharacterWork* w = GetWork(); return w ? w->stamina : 0; }

int32_t gameCharacter::GetMaxStamina() const
{
    // The same scale as the guts maximum: an effective stamina of 80 gives a pool of 110000.
    return GetWork() != nullptr ? GetData()->GetEffectiveStamina(0) * 1000 + 30000 : 0;
}

void gameCharacter::AddLevelStats(int32_t speed, int32_t stamina, int32_t power, int32_t guts, int32_t intel)
{
    CharacterDataBlock* block = GetData() != nullptr ? GetData()->GetBlock() : nullptr;
    CharacterWork* work = GetWork();
    if (block == nullptr || work == nullptr)
        return;
    // The old maximum must be taken before the bonuses change, as the guts are raised by the
    // difference. If it goes from 100 to 110, guts of 60 become 70, so the missing 40 stays the
    // same.
    const int32_t before = GetMaxGuts();
    // The order must match the indices of survivalBonus, since the loop pairs them by position. A
    // negative gain lowers the bonus in the same way.
    const int32_t gains[5] = {speed, stamina, power, guts, intel};
    for (int32_t i = 0; i < 5; ++i)
        block->survivalBonus[i] += gains[i];
    work->guts += GetMaxGuts() - before;
}

float gameCharacter::GetStaminaRateOfPool() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr ? Rate(static_cast<float>(work->stamina), static_cast<float>(GetMaxStamina())) : 0.0f;
}

int32_t gameCharacter::GetStaminaRegen() const
{
    // A stamina of 80 gives 80 * 4 + 140 = 460.
    return GetWork() != nullptr ? GetData()->GetEffectiveStamina(0) * 4 + 140 : 0;
}

float gameCharacter::GetGaugeRate() const
{
    const CharacterWork* work = GetWork();
    // Measured against the character's own gauge capacity; a capacity of 0 gives 0 through Rate.
    return work != nullptr ? Rate(static_cast<float>(work->gauge), static_cast<float>(GetData()->GetGaugeCapacity())) : 0.0f;
}

float gameCharacter::GetGaugeFill() const
{
    const CharacterWork* work = GetWork();
    return work != nullptr ? Clamp01(static_cast<float>(work->gauge) / kGaugeFill) : 0.0f;
}

float gameCharacter::GetSpecialGaugeRate() const
{
    const CharacterWork* work = GetWork();
    if (work == nullptr || !TypeIs(kGameTypeRedorore))
        return 0.0f;
    return Rate(static_cast<float>(work->specialGauge), static_cast<float>(gameCharacterData::kSpecialGaugeMax));
}

// ---- Buffs and debuffs ---------------------------------------------------------------------

bool gameCharacter::HasBuff(int32_t kind) const { return FindBuff(kind) != nullptr; }
bool gameCharacter::HasDebuff(int32_t kind) const { return FindDebuff(kind) != nullptr; }

CharacterBuffEntry* gameCharacter::FindBuff(int32_t kind) const
{
    // Kinds of 0 and below are never looked up and count as not found. HasBuff and the getters
    // below rest on this, so they need no test of their own.
    return GetWork() != nullptr && kind > 0 ? GetData()->FindBuff(kind) : nullptr;
}

CharacterDebuffEntry* gameCharacter::FindDebuff(int32_t kind) const
{
    return GetWork() != nullptr && kind > 0 ? GetData()->FindDebuff(kind) : nullptr;
}

// -1 means that the entry does not exist, which keeps it apart from an entry whose count is really
// 0.
int32_t gameCharacter::GetBuffRefreshCount(int32_t kind) const { const auto* e = FindBuff(kind); return e ? e->fresh : -1; }
int32_t gameCharacter::GetBuffFramesLeft(int32_t kind) const { const auto* e = FindBuff(kind); return e ? e->remaining : -1; }
int32_t gameCharacter::GetDebuffRefreshCount(int32_t kind) const { const auto* e = FindDebuff(kind); return e ? e->fresh : -1; }
int32_t gameCharacter::GetDebuffFramesLeft(int32_t kind) const { const auto* e = FindDebuff(kind); return e ? e->remaining : -1; }
// A tag is the entry's unseen field being nonzero. A missing entry is never tagged.
bool gameCharacter::IsBuffTagged(int32_t kind) const { const auto* e = FindBuff(kind); return e != nullptr && e->unseen != 0; }
bool gameCharacter::IsDebuffTagged(int32_t kind) const { const auto* e = FindDebuff(kind); return e != nullptr && e->unseen != 0; }

// ---- Parameters and derived figures ----------------------------------------------------------

namespace {
// Gives null when there is no record, so one test of the result covers both. Code that has passed
// that test may use GetWork() without asking again.
const CharacterParams* Params(const gameCharacter& character)
{
    return character.GetWork() != nullptr ? character.GetData()->GetParams() : nullptr;
}
}  // namespace

// What comes back is the basketSkill parameter, and GetRole below likewise returns dodgeSpShot. Go
// by the field and not by the method's name.
int32_t gameCharacter::GetCharaIndex() const { const auto* p = Params(*this); return p ? p->basketSkill : 0; }
int32_t gameCharacter::GetRunSkillNo() const { const auto* p = Params(*this); return p ? p->runSkill : 0; }
int32_t gameCharacter::GetServerSkill() const { const auto* p = Params(*this); return p ? p->serverSkill : 0; }
int32_t gameCharacter::GetEaterSkill() const { const auto* p = Params(*this); return p ? p->eaterSkill : 0; }
int32_t gameCharacter::GetRole() const { const auto* p = Params(*this); return p ? p->dodgeSpShot : 0; }
int32_t gameCharacter::GetCharacterType() const { const auto* p = Params(*this); return p ? p->characterType : 0; }
int32_t gameCharacter::GetTeamColour() const { const auto* p = Params(*this); return p ? p->teamColour : 0; }
int32_t gameCharacter::GetDashCost() const
{
    const auto* p = Params(*this);
    return p ? static_cast<int32_t>(p->attackDashNeedStamina) : 0;
}
int32_t gameCharacter::GetGuardDashCost() const
{
    const auto* p = Params(*this);
    return p ? static_cast<int32_t>(p->defenceDashNeedStamina) : 0;
}
int32_t gameCharacter::GetGuardDashDrain() const
{
    // The drain falls by 3 for each point of stamina: 80 gives 770 - 240 = 530.
    return GetWork() != nullptr ? 770 - 3 * GetData()->GetEffectiveStamina(0) : 0;
}
int32_t gameCharacter::GetBasketDashCost() const
{
    const auto* p = Params(*this);
    if (p == nullptr)
        return 0;
    // Whole steps of 10 above 80 make the dash cheaper. Stamina 100 is 2 steps and 95 is 1.
    // Division cuts towards zero, so 75 is still 0 steps, while 70 is -1 and raises the cost.
    const int32_t steps = (GetData()->GetEffectiveStamina(0) - 80) / 10;
    return static_cast<int32_t>(p->basketAttackUseStamina) - static_cast<int32_t>(p->basketAttackRankStamina) * steps;
}
// The fallback is 1 and not 0, because this is a factor and a missing record should leave the
// product unchanged.
float gameCharacter::GetChanceBallMag() const { const auto* p = Params(*this); return p ? p->basketChanceBallMag : 1.0f; }
int32_t gameCharacter::GetBlockRiseFrames() const { const auto* p = Params(*this); return p ? p->basketShootBlockYUpFrame : 0; }
int32_t gameCharacter::GetShootGoalScore(int32_t i) const
{
    // Only indices 0 to 2 are read; any other gives a score of 0.
    const auto* p = Params(*this);
    return p != nullptr && i >= 0 && i < 3 ? p->basketShootGoalScoreArr[i] : 0;
}
int32_t gameCharacter::GetTimingShootFrames() const { const auto* p = Params(*this); return p ? p->basketTimingShootYUpFrame : 0; }
float gameCharacter::GetBaseShotSpeed() const
{
    const auto* p = Params(*this);
    // Grows in a straight line with GetPower, which for a partner reads the partner's own figures.
    return p ? p->dodgeBaseShotSpeed + p->dodgePowerBaseShotSpeedMul * static_cast<float>(GetPower()) : 0.0f;
}
float gameCharacter::GetShotSpeedLevelMul() const { const auto* p = Params(*this); return p ? p->dodgeShotSpeedLevelMul : 0.0f; }

int32_t gameCharacter::GetShotPowerRating() const
{
    if (GetWork() == nullptr)
        return 0;
    const int32_t stamina = GetData()->GetEffectiveStamina(0);
    // Below 60 the rating stays at its floor of 65. Above that it gains 3 for every 2 points: 100
    // gives 65 + 60 = 125, and from 160 on it stays at 215.
    if (stamina < 60)
        return 65;
    const int32_t over = stamina - 60 < 100 ? stamina - 60 : 100;
    return 65 + over * 3 / 2;
}

// A power of 70 is the zero point and 80 gives 100. Lower values turn negative, as nothing is
// clamped here.
int32_t gameCharacter::GetPowerRating() const { return GetWork() ? GetPower() * 10 - 700 : 0; }
int32_t gameCharacter::GetKonjoRating() const { return GetWork() ? GetData()->GetEffectiveKonjo(IsPartner() ? 1 : 0) - 70 : 0; }
int32_t gameCharacter::GetKashikosaRating() const
{
    // As with power, 70 is the zero point: 80 gives 50. Partners are read through index 1.
    return GetWork() ? GetData()->GetEffectiveKashikosa(IsPartner() ? 1 : 0) * 5 - 350 : 0;
}
int32_t gameCharacter::GetFireInterval(int32_t freq) const { return ScaleByKashikosa(freq); }

int32_t gameCharacter::CalcSurvivalDamage(int32_t attack, int32_t power, int32_t defence)
{
    if (GetGameType() != kGameTypeKivtan)
        return 0;
    // A defence of 0 counts as 1, so the division below never meets a zero.
    const float guard = static_cast<float>(defence == 0 ? 1 : defence) / 600.0f;
    // Attack 100 with power 400 against defence 600 gives 1 * 100 / 1 = 100. The small addition
    // keeps a result that rounding left just under a whole number from being cut down by one.
    const float damage = static_cast<float>(power) / 400.0f * static_cast<float>(attack) / guard + 0.0001f;
    // Converting a float outside the int range is undefined in C++, so such a result gives 0. A
    // NaN fails both comparisons and ends there too.
    return damage < 2147483647.0f && damage > -2147483648.0f ? static_cast<int32_t>(damage) : 0;
}

int32_t gameCharacter::GetPower() const { return GetWork() ? GetData()->GetEffectivePower(IsPartner() ? 1 : 0) : 0; }

void gameCharacter::GetStatuses(int32_t* speed, int32_t* stamina, int32_t* power, int32_t* konjo, int32_t* kashikosa) const
{
    const gameCharacterData* data = GetWork() != nullptr ? GetData() : nullptr;
    // The order must match CharacterStatusKind, because the index is cast to it. A caller can pass
    // null for a figure it does not want, and without a record the others are set to 0.
    int32_t* outs[5] = {speed, stamina, power, konjo, kashikosa};
    for (int32_t i = 0; i < 5; ++i) {
        if (outs[i] != nullptr)
            *outs[i] = data != nullptr ? data->GetEffectiveStatus(static_cast<CharacterStatusKind>(i), 0) : 0;
    }
}

int32_t gameCharacter::ScaleByKashikosa(int32_t a) const
{
    if (GetWork() == nullptr)
        return 0;
    // A wisdom below 1 counts as 1: the divisor never reaches zero.
    int32_t wisdom = GetData()->GetEffectiveKashikosa(0);
    wisdom = wisdom < 1 ? 1 : wisdom;
    // The cube root softens the effect: at 470 the value stays the same, and eight times that,
    // 3760, only halves it, so 120 becomes 60. Lower wisdom makes it longer.
    return static_cast<int32_t>(static_cast<float>(a) / std::cbrt(static_cast<float>(wisdom) / 470.0f));
}

const DodgeNormalShotParams* gameCharacter::GetShotRecord(int32_t i) const
{
    const auto* p = Params(*this);
    // The pointer leads into the character's own parameters and is null for any index but 0 and 1.
    return p != nullptr && i >= 0 && i < 2 ? &p->dodgeNormalShot[i] : nullptr;
}

const DodgeSpecialShotParams* gameCharacter::GetSpecialShotRecord() const
{
    const auto* p = Params(*this);
    return p ? &p->dodgeSpecialShot : nullptr;
}

int32_t gameCharacter::GetShotPattern(int32_t i) const
{
    const CharacterParams* p = Params(*this);
    if (p == nullptr || i < 0 || i > 1)
        return 0;
    // Index 0 uses the ground pattern and 1 the one for the air.
    const int32_t pattern = i == 0 ? p->dodgeNormalSpShotPattern : p->dodgeAirNormalSpShotPattern;
    // A record without patterns has the one pattern 0.
    const int32_t count = p->dodgeNormalShot[i].changeParamCount;
    const int32_t last = count < 1 ? 0 : count - 1;
    // Caps the pattern at the last one the record has: with 3 patterns, a setting of 5 gives 2.
    // There is no lower limit.
    return pattern < last ? pattern : last;
}

float gameCharacter::GetAimMagnitude() const
{
    const CharacterParams* p = Params(*this);
    if (p == nullptr)
        return 0.0f;
    // Any one of the inputs 2 to 9 is enough, and holding several does not add up: the answer is
    // the full move speed or 0.
    for (uint32_t n = 2; n <= 9; ++n) {
        if (logic->IsInputHeld(n) != 0)
            return p->dodgeSpecialShot.moveSpeed;
    }
    return 0.0f;
}

namespace {
// The special-shot marks of the character's record and its action timer; false without work.
bool ShotTiming(const gameCharacter& character, bool first, int32_t& start, int32_t& end, int32_t& timer)
{
    const CharacterParams* p = Params(character);
    if (p == nullptr)
        return false;
    ShotMarks(p->dodgeSpecialShot, first, start, end);
    // Params has already shown that the record exists, so the pointer is used without another
    // test.
    timer = character.GetWork()->actionTimer;
    return true;
}
}  // namespace

bool gameCharacter::IsAtFrame(bool first, int32_t n) const
{
    int32_t start, end, timer;
    // Counts back from the end mark: with an end of 50 and n = 5 it is true at timer 45 only.
    return ShotTiming(*this, first, start, end, timer) && timer == end - n;
}

bool gameCharacter::IsAtFrameOffset(bool first, int32_t n) const
{
    int32_t start, end, timer;
    // Counts forward from the start mark: with a start of 10 and n = 3 it is true at timer 13
    // only.
    return ShotTiming(*this, first, start, end, timer) && timer == start + n;
}

bool gameCharacter::IsInFrameWindow(bool first, int32_t a, int32_t n) const
{
    int32_t start, end, timer;
    // Both ends are included. With marks 10 and 50, a = 2 and n = 5 the window runs from 12 to 45.
    // If the margins cross, no timer fits and the answer is false.
    return ShotTiming(*this, first, start, end, timer) && timer >= start + a && timer <= end - n;
}

int32_t gameCharacter::GetAimCounter() const
{
    const CharacterWork* w = GetWork();
    // The scratch word holds the counter only during the dodgeball throw actions, so the type and
    // the action are tested before it is read.
    if (w == nullptr || !TypeIs(kGameTypeRedorore) || !InDodgeThrow(w->action))
        return 0;
    return ScratchWord(*w, kScratchAimCounter);
}

int32_t gameCharacter::GetAimTarget() const
{
    const CharacterWork* w = GetWork();
    // -1 stands for no target, as 0 could be a real one. Unlike the counter above, the target also
    // requires the character to be holding.
    if (w == nullptr || !TypeIs(kGameTypeRedorore) || !(w->status & kStatusHolding) || !InDodgeThrow(w->action))
        return -1;
    return ScratchWord(*w, kScratchAimTarget);
}

uint16_t gameCharacter::GetSkillAction() const
{
    if (TypeIs(kGameTypeRun))
        return GetRunSkillNo() == 4 ? 57 : 56;
    return TypeIs(kGameTypeDidaz) ? 218 : 56;
}

void gameCharacter::MakeBasketSkillName(char out[32]) const
{
    if (out == nullptr)
        return;
    const char* code = logic->charaEntry != nullptr ? logic->charaEntry->code : "";
    // The whole buffer is zeroed first and the loop stops at 31 characters, so the name always
    // ends in a zero byte and a long code is cut short.
    std::memset(out, 0, 32);
    size_t n = 0;
    for (const char* part : {"BskSkl_", code}) {
        for (const char* c = part; *c != '\0' && n < 31; ++c)
            out[n++] = *c;
    }
}

bool gameCharacter::GetTechnique(int32_t technique, int32_t* level, int32_t* value) const
{
    int32_t l = 0, v = 0;
    // The results go to locals first, so the caller's variables keep their values when the lookup
    // fails.
    if (GetWork() == nullptr || !GetData()->GetSurvivalEffect(technique, &l, &v))
        return false;
    if (level != nullptr)
        *level = l;
    if (value != nullptr)
        *value = v;
    return true;
}

// ---- Items, coins and results ------------------------------------------------------------------

int32_t gameCharacter::GetHoldItemID() const { const CharacterWork* w = GetWork(); return w ? w->heldItemHandle : -1; }
int32_t gameCharacter::GetSecondItemID() const { const CharacterWork* w = GetWork(); return w ? w->secondItemHandle : -1; }
int32_t gameCharacter::GetCarryObjectID(int32_t second) const
{
    // Any nonzero argument means the second dish, so the index cannot leave the two entries.
    const CharacterWork* w = GetWork();
    return w ? w->carriedDishIds[second != 0 ? 1 : 0] : -1;
}
int32_t gameCharacter::GetActiveHand() const
{
    const CharacterWork* w = GetWork();
    // Answers with the opposite of the hand used last: 1 gives 0 and anything else gives 1, which
    // is also the answer without a record.
    return w != nullptr && w->lastDishHand == 1 ? 0 : 1;
}
// The score here is the coin count; the basketball score is read by GetGoalPoints.
int32_t gameCharacter::GetScore() const { const CharacterWork* w = GetWork(); return w ? w->coins : 0; }
float gameCharacter::GetScoreBonus() const { return 1.0f; }
uint16_t gameCharacter::GetShotCounter() const
{
    const CharacterWork* w = GetWork();
    return w != nullptr ? w->shotCounter : 0;
}
void gameCharacter::ClearShotCounter()
{
    if (CharacterWork* w = GetWork())
        w->shotCounter = 0;
}
int32_t gameCharacter::GetCoinsWithBanked() const
{
    const CharacterWork* w = GetWork();
    if (w == nullptr)
        return 0;
    // The banked coins sit in the action scratch and are counted only in basketball, since in
    // other types that word can hold something else.
    return w->coins + (TypeIs(kGameTypeBasket) ? ScratchWord(*w, kScratchBankedCoins) : 0);
}

void gameCharacter::BankCoins()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    AddCoins(ScratchWord(*work, kScratchBankedCoins));
    // The word is emptied only after its coins have been added. Emptying it first would lose them,
    // and leaving it full would pay them again on the next call.
    SetScratchWord(*work, kScratchBankedCoins, 0);
    MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    // The sequence is told only if it is waiting for the bank, after the coins have been moved.
    if (sequence != nullptr && sequence->IsBasketBankPending())
        sequence->SettleBasketBank();
}

int32_t gameCharacter::GetRank() const
{
    const CharacterWork* w = GetWork();
    if (w == nullptr)
        return 0;
    // The survival game ranks by entry order, with everything above 3 reported as 3. The other
    // types use the stored score rank.
    return GetGameType() == kGameTypeKivtan ? (w->entryOrdinal > 3 ? 3 : w->entryOrdinal) : w->scoreRank;
}
int32_t gameCharacter::GetLane() const { const CharacterWork* w = GetWork(); return w ? w->entryOrdinal : 0; }
int32_t gameCharacter::GetResultFlag() const { const CharacterWork* w = GetWork(); return w ? w->secondOrdinal : 0; }
int32_t gameCharacter::GetResultKind() const { const CharacterWork* w = GetWork(); return w ? w->thirdOrdinal : 0; }
// These marks are kept in a single byte, so a value outside 0 to 255 wraps: 256 is read back as 0.
void gameCharacter::SetResultFlag(int32_t v) { if (CharacterWork* w = GetWork()) w->secondOrdinal = static_cast<uint8_t>(v); }
void gameCharacter::SetResultKind(int32_t v) { if (CharacterWork* w = GetWork()) w->thirdOrdinal = static_cast<uint8_t>(v); }
void gameCharacter::SetRank(int32_t v) { if (CharacterWork* w = GetWork()) w->scoreRank = static_cast<uint8_t>(v); }
int32_t gameCharacter::GetScoreRank() const { return GetRank(); }
int32_t gameCharacter::GetStartGate() const { const CharacterWork* w = GetWork(); return w ? w->startGate : 0; }
void gameCharacter::SetStartGate(int32_t v) { if (CharacterWork* w = GetWork()) w->startGate = static_cast<uint8_t>(v); }
int32_t gameCharacter::IsRaceActive() const { const CharacterWork* w = GetWork(); return w ? w->raceActive : 0; }
// Any nonzero value is stored as 1, unlike SetHudVisible below, which keeps the value as given.
void gameCharacter::SetRaceActive(int32_t v) { if (CharacterWork* w = GetWork()) w->raceActive = v != 0 ? 1 : 0; }
int32_t gameCharacter::IsHudVisible() const { const CharacterWork* w = GetWork(); return w ? w->hudVisible : 0; }
void gameCharacter::SetHudVisible(int32_t v) { if (CharacterWork* w = GetWork()) w->hudVisible = v; }
void gameCharacter::SetRunStatus(int32_t flag)
{
    // Has the same effect as SetModeMark, with an integer for the flag.
    if (!RaceLike())
        return;
    if (flag != 0)
        SetStatus(kStatusModeMark);
    else
        ClearStatus(kStatusModeMark);
}
void gameCharacter::StopMovement()
{
    if (CharacterWork* w = GetWork()) {
        w->velocity = CharacterVec3{};
        w->speed = 0.0f;
    }
}
// Clears the facing-right bit whatever the angle is. TurnBack is the counterpart that restores the
// bit and a yaw of 0.
void gameCharacter::TurnTo(float degrees)
{
    if (CharacterWork* w = GetWork()) {
        ClearStatus(kStatusFacesRight);
        w->rotation.y = degrees;
    }
}
void gameCharacter::TurnBack()
{
    if (CharacterWork* w = GetWork()) {
        w->rotation.y = 0.0f;
        SetStatus(kStatusFacesRight);
    }
}
void gameCharacter::RefreshFall() { StopVerticalMotion(); }
int32_t gameCharacter::GetRunStyle() const { return 0; }
int32_t gameCharacter::GetTeamNo() const { const CharacterWork* w = GetWork(); return w ? w->touchedFoodId : 0; }
int32_t gameCharacter::GetBallClock() const { const CharacterWork* w = GetWork(); return w ? w->ballClock : 0; }

void gameCharacter::ResetBuffMarks()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // Puts the draw colours back to neutral: nothing is added and the tint has all its channels at
    // full.
    work->addColour = 0;
    work->tintColour = 0xffffffffu;
    logic->flashState = 0;
}

// ---- Computer-player memory ----------------------------------------------------------------

namespace {
// Takes the limit from the array's own type, so the check follows if aiFurther changes its length.
// The three constants below do not, and must never exceed the lengths of their arrays in
// CharacterWork.
template <typename T, size_t N> bool InRange(const T (&)[N], int32_t i) { return i >= 0 && static_cast<size_t>(i) < N; }
constexpr int32_t kAiWords = 8;
constexpr int32_t kAiBytes = 5;
constexpr int32_t kAiInts = 3;
}  // namespace

int32_t gameCharacter::GetAiWord(int32_t i) const
{
    const CharacterWork* w = GetWork();
    // Words are read back unsigned, so a stored -1 returns as 65535.
    return w != nullptr && i >= 0 && i < kAiWords ? static_cast<uint16_t>(w->aiWords[i]) : 0;
}
void gameCharacter::SetAiWord(int32_t i, int32_t v)
{
    CharacterWork* w = GetWork();
    if (w != nullptr && i >= 0 && i < kAiWords)
        w->aiWords[i] = static_cast<uint16_t>(v);
}
int32_t gameCharacter::GetAiByte(int32_t i) const
{
    const CharacterWork* w = GetWork();
    return w != nullptr && i >= 0 && i < kAiBytes ? w->aiBytes[i] : 0;
}
void gameCharacter::SetAiByte(int32_t i, int32_t v)
{
    CharacterWork* w = GetWork();
    // Only the low byte is kept: 300 is stored as 44.
    if (w != nullptr && i >= 0 && i < kAiBytes)
        w->aiBytes[i] = static_cast<uint8_t>(v);
}
int32_t gameCharacter::GetAiInt(int32_t i) const
{
    const CharacterWork* w = GetWork();
    return w != nullptr && i >= 0 && i < kAiInts ? w->aiInts[i] : 0;
}
void gameCharacter::SetAiInt(int32_t i, int32_t v)
{
    CharacterWork* w = GetWork();
    if (w != nullptr && i >= 0 && i < kAiInts)
        w->aiInts[i] = v;
}
int32_t gameCharacter::GetAiIntEx(int32_t i) const
{
    const CharacterWork* w = GetWork();
    return w != nullptr && InRange(w->aiFurther, i) ? w->aiFurther[i] : 0;
}
void gameCharacter::SetAiIntEx(int32_t i, int32_t v)
{
    CharacterWork* w = GetWork();
    if (w != nullptr && InRange(w->aiFurther, i))
        w->aiFurther[i] = v;
}
bool gameCharacter::GetAiFlag(int32_t i) const
{
    const CharacterWork* w = GetWork();
    // Only bits 1 to 7 can be reached from here. Bit 0 is what IsComputerPlayer reads, and leaving
    // it out keeps these flags from changing who controls the character.
    return w != nullptr && i >= 1 && i <= 7 && (w->controlFlags >> i & 1u) != 0;
}
void gameCharacter::SetAiFlag(int32_t i, bool on)
{
    CharacterWork* w = GetWork();
    if (w == nullptr || i < 1 || i > 7)
        return;
    const uint16_t bit = static_cast<uint16_t>(1u << i);
    w->controlFlags = static_cast<uint16_t>(on ? (w->controlFlags | bit) : (w->controlFlags & ~bit));
}
float gameCharacter::GetAiFloat() const { const CharacterWork* w = GetWork(); return w ? w->aiFloat : 0.0f; }
void gameCharacter::SetAiFloat(float v) { if (CharacterWork* w = GetWork()) w->aiFloat = v; }
CharacterVec3 gameCharacter::GetAiPoint() const
{
    const CharacterWork* w = GetWork();
    return w ? w->aiPoint : CharacterVec3{0.0f, 0.0f, 0.0f};
}
void gameCharacter::SetAiPoint(const CharacterVec3& p) { if (CharacterWork* w = GetWork()) w->aiPoint = p; }
bool gameCharacter::IsComputerPlayer() const
{
    const CharacterWork* w = GetWork();
    const uint32_t player = GetPlayerIndex();
    // The range test on the player comes before the array access and has to stay there. A negative
    // grade means that the player is not run by the computer, and a partner never counts as one.
    return w != nullptr && (w->controlFlags & 1u) != 0 && !IsPartner() && player < GameState::kPlayerCount &&
           GetGameState()->matchPlayers[player].computerGrade >= 0;
}
int32_t gameCharacter::GetAILevel() const
{
    const uint32_t player = GetPlayerIndex();
    if (GetWork() == nullptr || player >= GameState::kPlayerCount)
        return 0;
    const int32_t grade = GetGameState()->matchPlayers[player].computerGrade;
    // Grades are held to 0..3. A negative grade also becomes 0, so this value alone cannot tell a
    // human player from the weakest computer one.
    return grade < 0 ? 0 : (grade > 3 ? 3 : grade);
}

// ---- Other queries and commands ------------------------------------------------------------

void gameCharacter::SetOutOfPlay() { SetStatus(kStatusOutOfPlay); }

float gameCharacter::GetGlowAngle() const
{
    // The angle counts only above -1; at or below that there is no glow and the answer is 0.
    return GetWork() != nullptr && logic->glowAngle > -1.0f ? logic->glowAngle : 0.0f;
}

float gameCharacter::GetGlowAlpha() const
{
    if (GetWork() == nullptr || !(logic->glowAngle > -1.0f))
        return 0.0f;
    // The doubled sine is cut at 1, which gives the pulse a flat top. Angle 0 gives b = 0 and an
    // alpha of 0.4. From a sine of 0.5 on the alpha stays at 0.95, and a sine of 0.25 gives 0.675.
    const float b = Clamp01(2.0f * std::sin(logic->glowAngle));
    return 0.4f * (1.0f - b) + 0.95f * b;
}

void gameCharacter::SetLaunchRecord(const float values[4])
{
    if (GetWork() == nullptr || values == nullptr)
        return;
    // Only the second value has a float field of its own, and it is the marker that
    // IsLaunchMarkerSet reads. The others go into integer words as raw bits, so reading them as
    // whole numbers gives nonsense.
    logic->reservedWord = BitsOf(values[0]);
    logic->launchMarker = values[1];
    logic->reservedWords[0] = BitsOf(values[2]);
    logic->reservedWords[1] = BitsOf(values[3]);
}

void gameCharacter::GetLaunchRecord(float out[4]) const
{
    if (GetWork() == nullptr || out == nullptr)
        return;
    // The order must mirror SetLaunchRecord, so that the four values come back in the places they
    // were given. On failure out is left unwritten.
    out[0] = FloatOf(logic->reservedWord);
    out[1] = logic->launchMarker;
    out[2] = FloatOf(logic->reservedWords[0]);
    out[3] = FloatOf(logic->reservedWords[1]);
}

int32_t gameCharacter::GetStageContactMode() const { const CharacterWork* w = GetWork(); return w ? w->stageContactMode : 0; }
bool gameCharacter::IsSkillMarkSet() const { const CharacterWork* w = GetWork(); return w != nullptr && w->skillMark != 0; }

bool gameCharacter::SetEventBit(int32_t n)
{
    PlayerHitHistory* history = GetPlayerHitHistory();
    // The record and the history are both tested before the call, and the result is the history's
    // own answer, so false can also mean that the history refused the bit.
    return GetWork() != nullptr && history != nullptr && history->SetEventBit(static_cast<int32_t>(GetPlayerIndex()), n);
}
