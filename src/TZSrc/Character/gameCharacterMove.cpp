// The speed model and the shared movement operations: this frame's top speed and
// acceleration from the base values, the buffs, the debuffs and the action; velocity from
// speed and heading; the race lanes; steering by input and in the air; the slide; the
// bearing and crossing operations. Positions and velocities are kept to 1/10000, gravity
// steps and pushes to 1/100000.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

// Lane centres by index 0..3: z falls as the index rises, so moving "up" a lane means a smaller
// index and a larger z.
constexpr float kLaneZ[4] = {1.88f, 0.63f, -0.63f, -1.88f};
constexpr int32_t kLaneChangeFrames = 32;
// With the default values the lane-change buff is added for 32 frames but the sideways blend is
// complete at 24, so over the rest the character already sits on its lane while a further unforced
// change is still refused.
constexpr int32_t kLaneBlendFrames = 24;
constexpr int32_t kLaneBuffSettle = 7;
constexpr int32_t kCourseLaneBlend = 5;
constexpr int32_t kCourseLaneChange = 6;
constexpr int32_t kHeavyBallKind = 27;
constexpr int32_t kStageObjectPush = 29;
constexpr int32_t kStageObjectPull = 38;
// The scratch constants count 4-byte words; these are the byte offsets that ScratchFloat and
// SetScratchFloat expect.
constexpr size_t kCarryPushX = kScratchCarryPushX * 4, kCarryPushZ = kScratchCarryPushZ * 4;

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

bool InPlay()
{
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    // Without a sequence manager this counts as not in play, so the lane step, the slide decay and
    // the contact slowdown all stay off.
    return sequence != nullptr && sequence->CheckPhase(kSubPlay, -1);
}

bool RaceLike(int32_t type) { return type == kGameTypeRun || type == kGameTypeKivtan; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The acceleration under the speed option, as ScaleRunSpeed scales speeds (without the
// basketball factor).
float OptionScale()
{
    switch (GetGameState()->speedOption) {
    case GameState::kSpeedSlow: return 0.9f;
    case GameState::kSpeedFast: return 1.1f;
    default: return 1.0f;
    }
}

// The Power factor of the basketball dashes.
float PowerFactor(const gameCharacterData& data)
{
    const int16_t mul = static_cast<int16_t>(data.GetParams()->basketAttackSpeedPowerMul);
    // Power 80 is neutral and gives exactly 1.0. With a multiplier of 5, power 100 gives 1 + 20 /
    // 1000 * 5 = 1.1, and power 60 gives 0.9.
    return 1.0f + (static_cast<float>(data.GetEffectivePower(0)) - 80.0f) / 1000.0f * static_cast<float>(mul);
}

float SkillMagnification(int32_t number)
{
    const game_SkillManager* skills = Hub()->GetSkillManager();
    // 1.0 leaves a product unchanged, so callers can multiply without testing for the manager
    // themselves.
    return skills != nullptr ? skills->GetSkillMagnification(number) : 1.0f;
}

void StepSpeed(gameCharacter& character) { character.GetLogic()->UpdateSpeed(); }
void StepLane(gameCharacter& character) { character.GetLogic()->LaneStep(); }
float StepGravity(gameCharacter& character) { return character.GetLogic()->GetGravityStep(); }

// Anything above 3 counts as lane 3, which keeps the index inside kLaneZ.
int32_t LaneOf(const CharacterWork& work) { return work.entryOrdinal > 3 ? 3 : work.entryOrdinal; }

// The item the character holds, as the item manager finds it (null without one).
const gameItem* HeldItem(const CharacterWork& work)
{
    game_ItemManager* items = Hub()->GetItemManager();
    return items != nullptr ? items->FindItemById(work.heldItemHandle) : nullptr;
}

bool HasLaunchedItem(int32_t player)
{
    const game_ItemManager* items = Hub()->GetItemManager();
    return items != nullptr && items->HasLaunchedItem(player);
}

float ScratchFloat(const CharacterWork& work, size_t offset)
{
    float value;
    // The scratch area is raw bytes shared by the actions, so floats are copied in and out rather
    // than read through a cast pointer, which would break the aliasing and alignment rules.
    std::memcpy(&value, work.actionScratch + offset, sizeof value);
    return value;
}

void SetScratchFloat(CharacterWork& work, size_t offset, float value)
{
    std::memcpy(work.actionScratch + offset, &value, sizeof value);
}

// The dodgeball tornado's pull: the first other character (in player order) in its
// special-shot state whose special shot is the tornado decides; once its tornado has
// started it draws this character towards the shooter's target marker 0.
void AddTornadoPull(const gameCharacter& self, const CharacterWork& work, float push[3])
{
    const gameCharacterManager* characters = Hub()->GetCharacterManager();
    if (characters == nullptr)
        return;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        gameCharacter* other = characters->GetCharacter(player);
        // A missing character and the character itself both yield a null shooter and are skipped,
        // so a shooter is not drawn by its own tornado.
        const CharacterWork* shooter = other != nullptr && other != &self ? other->GetWork() : nullptr;
        if (shooter == nullptr || !(shooter->status & kStatusModeMark) || other->GetRole() != kSpShotTornado)
            continue;
        const DodgeSpecialShotParams* shot = other->GetSpecialShotRecord();
        // The pull begins once the action timer reaches the sum of both delays: with 30 and 20 it
        // starts at 50. Before that the function returns instead of trying later players.
        const int32_t start = static_cast<int32_t>(shot->firstShotStartDelayFrame) + shot->tornadoDelayFrame;
        const auto centreOf = GetCharacterSteps().targetMarkerCentre;
        if (shooter->action != kActionSpShotTornado || shooter->actionTimer < start || centreOf == nullptr)
            return;
        float centre[3] = {0.0f, 0.0f, 0.0f};
        centreOf(*other, player, 0, centre);
        const float dx = centre[0] - work.position.x, dz = centre[2] - work.position.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d <= 0.0f)
            return;  // at the centre already: no direction to pull in
        const float cap = static_cast<float>(shot->tornadoMoveMax) / 255.0f / 10.0f;
        const float gain = static_cast<float>(shot->tornadoMoveRate) / 255.0f / 10.0f;
        // The pull grows with distance up to the cap. A rate of 51 gives a gain of 0.02 and a
        // maximum of 102 a cap of 0.04; at distance 3 the raw 0.06 is cut to 0.04, and at distance
        // 0.5 the raw 0.01 is raised to the 0.02 floor.
        const float strength = Clamp(d * gain, 0.02f, cap);
        push[0] += Round5(dx / d * strength);
        push[2] += Round5(dz / d * strength);
        return;
    }
}

// The stage objects' pushes: the first active object of kind 29 that affects the player
// pushes along its direction, every such object of kind 38 pulls towards itself.
void AddStageObjectPushes(int32_t player, uint16_t action, const CharacterWork& work, float push[3])
{
    // During these basketball dashes and shots the stage objects have no hold on the character at
    // all, neither push nor pull.
    if ((action >= kActionBasketDashCharge && action <= kActionBasketDunk) || (action >= kActionBasketSpecialShot && action <= kActionBasketLongShot))
        return;
    const game_StageObjectManager* objects = GetStageObjectManager();
    if (objects == nullptr)
        return;
    bool pushed = false;
    const int32_t count = objects->GetObjectCount();
    for (int32_t i = 0; i < count; ++i) {
        const game_StageObject* object = objects->GetObject(i);
        if (object == nullptr || !object->IsActive() || !object->AffectsPlayer(player))
            continue;
        const int32_t kind = object->GetKind();
        // The flag limits kind 29 to one push per call, in object order, while the pulls below add
        // up over all matching objects.
        if (kind == kStageObjectPush && !pushed) {
            float direction[3];
            object->GetDirection(direction);
            const float speed = object->GetSpeed();
            push[0] += Round5(direction[0] * speed);
            push[2] += Round5(direction[2] * speed);
            pushed = true;
        } else if (kind == kStageObjectPull) {
            const float* at = object->GetPositionConst();
            const float dx = at[0] - work.position.x, dz = at[2] - work.position.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d <= 0.0f)
                continue;  // on the object: nowhere to pull
            // The pull has the same size at any distance, as dx / d and dz / d form a unit vector.
            // With a strength of 0.5 and an offset of (3, 4) the push is (0.03, 0.04).
            const float strength = object->GetStrength() / 10.0f;
            push[0] += Round5(dx / d * strength);
            push[2] += Round5(dz / d * strength);
        }
    }
}

}  // namespace

void InstallMovementSteps(CharacterSteps& steps)
{
    // The step table holds plain functions, so these small wrappers forward to the logic object of
    // whichever character is passed in.
    steps.speedModel = StepSpeed;
    steps.laneStep = StepLane;
    steps.gravityStep = StepGravity;
}

// Also used for the air speed limits and increments in AirControl, so that air movement keeps the
// same proportion to running under each speed option. In basketball an option-scaled 0.1 becomes
// 0.07.
float ScaleRunSpeed(float speed)
{
    float scaled = ScaleBySpeedOption(speed);
    if (GetGameType() == kGameTypeBasket)
        scaled *= 0.7f;
    return scaled;
}

// Heading in degrees, 0 up to but not including 360, in steps of 0.001: +x is 0 and +z is 90. For
// (0, -1) the angle is -90000 thousandths, which wraps to 270000 and returns 270. A zero vector
// returns 0.
float HeadingFromVector(float dx, float dz)
{
    // Flooring works towards minus infinity, so a tiny positive component becomes 0 but a tiny
    // negative one becomes -1: (0.0004, -0.0004) is treated as (0, -1) and gives 270.
    const double x = std::floor(static_cast<double>(dx) * 1000.0);
    const double z = std::floor(static_cast<double>(dz) * 1000.0);
    int64_t thousandths = static_cast<int64_t>(std::floor(std::atan2(z, x) / std::numbers::pi * 180000.0));
    thousandths %= 360000;
    if (thousandths < 0)
        thousandths += 360000;
    return static_cast<float>(thousandths) / 1000.0f;
}

// Works in the x/z plane and leaves y alone. With p (0, 0), q (4, 0), a (1, -1) and b (1, 1),
// denom is 8, t is 0.25 and u is 0.5, so p becomes (1, 0) and the result is true.
bool SegmentCrossing(float p[3], const float q[3], const float a[3], const float b[3])
{
    const double rx = q[0] - p[0], rz = q[2] - p[2];
    const double sx = b[0] - a[0], sz = b[2] - a[2];
    const double denom = rx * sz - rz * sx;
    // Zero means parallel segments, overlapping ones included, or a segment without length. This
    // is the one case in which p keeps its value.
    if (denom == 0.0)
        return false;
    const double t = ((a[0] - p[0]) * sz - (a[2] - p[2]) * sx) / denom;
    const double u = ((a[0] - p[0]) * rz - (a[2] - p[2]) * rx) / denom;
    // p is overwritten with the crossing of the two endless lines before the range test, so it has
    // moved even when the result is false. A caller that needs the old point must keep a copy.
    p[0] = static_cast<float>(p[0] + t * rx);
    p[2] = static_cast<float>(p[2] + t * rz);
    return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

// ---- The speed model ---------------------------------------------------------------------

namespace {

// The monster form's targets (buffs 10, 11): true when it applied.
void RainbowTargets(const CharacterWork& work, const gameCharacterData& data, float& t, float& a)
{
    t = 0.155f;
    a = 1.0f;
    if (data.HasBuff(kBuffSpeedFloor))
        t = data.GetParams()->axelFloarSpeedMult * 0.155f;
    // The later tests win: the run speed model or a cannon action replaces both targets with the
    // base values, and the fast-run status then replaces the speed alone.
    if (data.HasBuff(kBuffRunSpeedModel) || (work.action >= kActionCannonShot && work.action <= kActionCannonFall)) {
        t = work.topSpeed;
        a = work.acceleration;
    }
    if (work.status & kStatusFastRun)
        t = 0.18f;
}

}  // namespace

// Works out a target speed t and an approach rate a, eases the current speed towards t, and turns
// speed and heading into velocity before adding outside pushes. The base values in topSpeed and
// acceleration are read but not changed here, so the multipliers do not pile up from call to call.
void CharacterLogic::UpdateSpeed()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const CharacterParams& params = *data->GetParams();
    const int32_t type = GetGameType();
    const uint16_t action = work->action;
    // Kept from the start so that the grounded bit can be put back at the end as it was on entry.
    const uint32_t startStatus = work->status;
    float t = work->topSpeed;
    float a = work->acceleration;
    const int32_t player = static_cast<int32_t>(playerIndex);

    // The dodgeball's heavy ball slows its holder (outside the special-shot state).
    if (type == kGameTypeRedorore && (work->status & kStatusHolding) && !(work->status & kStatusModeMark)) {
        const gameItem* held = HeldItem(*work);
        if (held != nullptr && held->GetKind() == kHeavyBallKind) {
            a = 1.0f;
            t *= 0.5f;
        }
    }

    // Stays false for the actions and forms that set their own targets; these skip the whole block
    // of buff and debuff multipliers below.
    bool chain = false;
    if (data->HasBuff(kBuffDashStart) && (action == kActionRun || action == kActionMonsterJump)) {
        // A rate of 1 closes the whole gap to the target in one step, unless the slow speed option
        // lowers it afterwards.
        a = 1.0f;
    } else if (action == kActionAttackDash || action == kActionSplash || action == kActionAirDash) {
        if (data->HasBuff(kBuffSpeedFloor)) {
            t = 0.2f;
            a = 1.0f;
        }
        if (type == kGameTypeBasket)
            t *= PowerFactor(*data);
    } else if (action == kActionCatchUpFlight) {
        a = 1.0f;
    } else if (action == kActionJumpStart) {
        // The character brakes gently while it prepares the jump: at the plain rate of 0.05 a
        // speed of 0.2 drops to 0.19 and then to 0.1805.
        t = 0.0f;
        a = 0.05f;
    } else if (data->HasBuff(kBuffMonster)) {
        RainbowTargets(*work, *data, t, a);
    } else {
        chain = true;
        if (type == kGameTypeBasket) {
            if (action == kActionBasketDribble)
                t *= params.basketDribbleSpeed;
            if (action == kActionRun || action == kActionBasketSteal || action == kActionBasketPassStart || action == kActionBasketDribble || action == kActionBasketSpringJump || action == kActionBasketSpecialCatch)
                a = 1.0f;
            // From the dash charge to the dunk landing the basketball monster form does not set
            // the targets, so those actions keep the ordinary multipliers.
            if (data->HasBuff(kBuffMonsterBasket) && !(action >= kActionBasketDashCharge && action <= kActionBasketDunkLand)) {
                RainbowTargets(*work, *data, t, a);
                chain = false;
            } else if (action == kActionBasketPassStart) {
                t *= PowerFactor(*data);
            }
        }
    }
    if (chain) {
        // The speed floor takes precedence over the dash boost: with both active the boost gives
        // neither speed nor stamina.
        if (data->HasBuff(kBuffSpeedFloor)) {
            if (type != kGameTypeBasket)
                t *= params.axelFloarSpeedMult;
            else if (action == kActionRun || action == kActionRun104 || action == kActionBasketDribble)
                t *= params.basketAxelFloarSpeedMult;
            a *= params.axelFloarPowerMult;
        } else if (data->HasBuff(kBuffDashBoost)) {
            float m = 1.1f;
            if (action == kActionWaterRun) {
                a *= 2.0f;
                m = 1.05f;
            } else {
                a = 1.0f;
            }
            // The boost also pays out stamina, a quarter of the owner's regeneration value on each
            // call, so calling this twice in a frame would pay it twice.
            SetStamina(work->stamina + owner->GetStaminaRegen() / 4);
            t *= m;
        }
        if (data->HasBuff(kBuffGuardSuccess)) {
            t *= params.guardSuccesDashSpeedMult;
            a *= params.guardSuccesDashPowerMult;
        }
        // A guard dash ignores the contact slowdown unless the dart debuff is present. Its own
        // multipliers below apply either way.
        const bool armour = (work->status & kStatusGuardDash) && !data->HasDebuff(kDebuffDart);
        if ((work->status & kStatusContactBits) && InPlay() && !armour) {
            t *= params.dartSpeedMult;
            a *= params.dartPowerMult;
        }
        if (work->status & kStatusGuardDash) {
            t *= params.armorDashSpeedMult;
            a *= params.armorDashPowerMult;
        }
        if (data->HasDebuff(kDebuffMud)) {
            t *= params.slowDebuffSpeedMult;
            a *= params.slowDebuffPowerMult;
        }
        if (const CharacterDebuffEntry* slow = data->FindDebuff(kDebuffRunSkillSlow)) {
            const int32_t skill = slow->extra;
            const game_SkillManager* skills = Hub()->GetSkillManager();
            // Skills 0 and 5 slow in three stages by frames elapsed: 0 to 20, 21 to 35, and 36
            // onwards, with separate factors for speed and rate. The other skills use one factor
            // for both throughout.
            if (skill != 0 && skill != 5) {
                const float m = SkillMagnification(skill);
                t *= m;
                a *= m;
            } else if (skills != nullptr) {
                if (slow->elapsed < 21) {
                    t *= skills->GetRunMagnification1st(skill);
                    a *= skills->GetRunMagnificationRate1st(skill);
                } else if (slow->elapsed <= 35) {
                    t *= skills->GetRunMagnification2nd(skill);
                    a *= skills->GetRunMagnificationRate2nd(skill);
                } else {
                    t *= skills->GetRunMagnification(skill);
                    a *= skills->GetRunMagnificationRate(skill);
                }
            }
        }
        // This debuff weakens the rate alone: the character still reaches the same speed, but
        // later.
        if (const CharacterDebuffEntry* weak = data->FindDebuff(kDebuffSkillAccel))
            a *= SkillMagnification(weak->extra);
        if (data->HasBuff(kBuffSpeedShoes)) {
            t *= 1.3f;
            a *= 1.25f;
        }
        if (const CharacterBuffEntry* skill = data->FindBuff(kBuffSkill)) {
            const float m = SkillMagnification(skill->extra);
            t *= m;
            a *= m;
        }
        if (data->HasBuff(kBuffSlipstream)) {
            t *= params.slipStreamSpeedMult;
            a *= params.slipStreamSpeedMult;
        }
        // While the eating flag is 0 the skill holds the character still; a target of 0 with a
        // rate of 1 stops it without a glide.
        if (action == kActionEatSkill && work->eatingFlag == 0) {
            t = 0.0f;
            a = 1.0f;
        }
    }

    t = ScaleRunSpeed(t);
    a *= OptionScale();
    // Drops everything computed so far, the speed option included, and returns to the base values.
    // The factors that follow still apply on top.
    if (data->HasBuff(kBuffRunSpeedModel)) {
        t = work->topSpeed;
        a = work->acceleration;
    }
    if (type == kGameTypeRedorore) {
        t *= 1.25f;
        a *= 1.25f;
    }
    if (data->HasBuff(kBuffEatSpeedUp)) {
        t *= 1.5f;
        a *= 1.5f;
    }
    if (data->HasDebuff(kDebuffSlowHalf)) {
        t *= 0.5f;
        a *= 0.5f;
    }
    // The minimum comes after all factors, so stacked slowdowns cannot bring a runner to a halt:
    // 0.1 halved to 0.05 is raised to 0.06.
    if ((action == kActionRun || (type == kGameTypeKivtan && action == kActionAltRun)) && t < 0.06f)
        t = 0.06f;
    // The factors can lift the rate above 1, for instance 1.1 * 1.25 = 1.375, and the easing below
    // would then overshoot the target.
    if (a > 1.0f)
        a = 1.0f;
    // Each step closes the fraction a of the remaining gap: from 0.10 towards 0.20 at 0.25 the
    // speed goes to 0.125 and then to 0.14375.
    work->speed = work->speed == t ? t : work->speed + (t - work->speed) * a;

    // The slide is subtracted on the way to velocity and leaves work->speed alone, so the easing
    // is not disturbed. A slide larger than the speed makes e negative and the character moves
    // backwards.
    float e = work->speed - work->slideSpeed;
    if (type == kGameTypeRun && data->HasBuff(kBuffRunPace))
        e *= 0.99f;
    // The same angle convention as HeadingFromVector: a speed of 0.2 at 30 degrees gives vx 0.1732
    // and vz 0.1.
    const double h = static_cast<double>(work->rotation.y) * std::numbers::pi / 180.0;
    float vx = Round4(static_cast<float>(std::cos(h)) * e);
    float vz = Round4(static_cast<float>(std::sin(h)) * e);

    // The pushes: the tornado's pull, the stage objects and the weather's wind.
    float push[3] = {0.0f, 0.0f, 0.0f};
    if (type == kGameTypeRedorore)
        AddTornadoPull(*owner, *work, push);
    AddStageObjectPushes(player, action, *work, push);
    const gameBGManager* stage = Hub()->GetBGManager();
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    const bool windy = stage != nullptr && (stage->GetWeatherKind() == 1 || stage->GetWeatherKind() == 4);
    // Without a sequence manager the wind blows; with one it has to be allowed.
    if (windy && (sequence == nullptr || sequence->IsWindAllowed())) {
        float wind[3] = {0.0f, 0.0f, 0.0f};
        stage->GetWind(wind);
        // In basketball the wind's x is mirrored while the sequence's basket flag is off; z stays
        // as it is.
        if (type == kGameTypeBasket && sequence != nullptr && !sequence->GetBasketFlag())
            wind[0] = -wind[0];
        push[0] += Round5(wind[0]);
        push[2] += Round5(wind[2]);
    }
    // Assigned rather than added, so pushes last for this step and do not build up in the
    // velocity. The vertical part is left to the gravity and jump code.
    work->velocity.x = vx + push[0];
    work->velocity.z = vz + push[2];
    // A basketball launch that its thrower carries moves with the thrower's pushes.
    if (type == kGameTypeBasket && HasLaunchedItem(player)) {
        // A running total: each call adds this step's push to what the scratch area already holds.
        SetScratchFloat(*work, kCarryPushX, ScratchFloat(*work, kCarryPushX) + push[0]);
        SetScratchFloat(*work, kCarryPushZ, ScratchFloat(*work, kCarryPushZ) + push[2]);
    }

    surfaceSoundKind = GetContactKind();
    // The contact bits are used up here: they slowed this step and must be set again by a new
    // contact to slow the next. The grounded bit is restored to its entry value, whatever the
    // calls in between did to it.
    work->status &= ~(kStatusGrounded | kStatusContactBits);
    work->status |= startStatus & kStatusGrounded;
}

// ---- Lanes -------------------------------------------------------------------------------

void CharacterLogic::LaneChange(bool up, bool down, bool force)
{
    CharacterWork* work = Work();
    const int32_t type = GetGameType();
    if (work == nullptr || !RaceLike(type) || data->HasDebuff(kDebuffRunAction))
        return;
    if (const CharacterBuffEntry* changing = data->FindBuff(kBuffRunPace)) {
        // A change under way blocks a new one unless it is forced, and even then until 7 frames
        // have elapsed: at 6 the request is dropped, at 7 it is accepted.
        if (!force || changing->elapsed < kLaneBuffSettle)
            return;
    }
    if (!up && !down)
        return;
    const int32_t lane = LaneOf(*work);
    // Up wins when both are held. The outer lanes clamp, and the equality test below then returns,
    // so pressing against the edge neither restarts the buff nor notifies the stage objects.
    const int32_t next = up ? (lane > 0 ? lane - 1 : 0) : (lane < 3 ? lane + 1 : 3);
    if (next == lane)
        return;
    work->entryOrdinal = static_cast<uint8_t>(next);
    const int32_t player = static_cast<int32_t>(playerIndex);
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    game_StageObjectManager* objects = GetStageObjectManager();
    // The stage objects are not told about lane changes of a player who has already finished,
    // although the character still changes lane.
    if (objects != nullptr && !(sequence != nullptr && sequence->IsPlayerFinished(player)))
        objects->SetRunnerLane(player, next);
    int32_t frames = kLaneChangeFrames;
    if (type == kGameTypeKivtan) {
        if (const game_KivtanInherentManager* run = Hub()->GetKivtanManager())
            frames = run->GetWordAt(kCourseLaneChange);
    }
    // LaneStep measures its blend by this entry's elapsed count, so the old entry is removed and a
    // new one added for the new lane.
    RemoveBuff(kBuffRunPace);
    AddBuff(kBuffRunPace, frames, 0, 0, 0);
}

void CharacterLogic::LaneStep()
{
    CharacterWork* work = Work();
    const int32_t type = GetGameType();
    if (work == nullptr || !RaceLike(type) || !InPlay())
        return;
    const float laneZ = kLaneZ[LaneOf(*work)];
    CharacterBuffEntry* changing = data->FindBuff(kBuffRunPace);
    if (changing == nullptr) {
        // Outside a lane change z is pinned to the lane centre, which discards any sideways drift
        // from wind or stage objects.
        work->position.z = laneZ;
        return;
    }
    if (work->action >= kActionClimbStart && work->action <= kActionClimbEndFast) {
        // Moves one frame back from elapsed to remaining, leaving their sum the same, so the lane
        // change waits while the character climbs and resumes afterwards.
        ++changing->remaining;
        --changing->elapsed;
        return;
    }
    int32_t frames = kLaneBlendFrames;
    if (type == kGameTypeKivtan) {
        if (const game_KivtanInherentManager* run = Hub()->GetKivtanManager())
            frames = run->GetWordAt(kCourseLaneBlend);
    }
    // A blend of no frames (a course may say 0) completes at once.
    const float t = frames < 1 ? 1.0f : Clamp(static_cast<float>(changing->elapsed) / static_cast<float>(frames), 0.0f, 1.0f);
    // The blend starts from the current z and not from the old lane, so it closes in faster than a
    // straight line. Going from 0.63 to 1.88 with 6 of 24 frames elapsed, t is 0.25 and z becomes
    // 0.9425. At t = 1 it lands exactly on the lane.
    work->position.z = laneZ * t + work->position.z * (1.0f - t);
    // The first step of a change costs a tenth of the forward velocity. work->speed is not
    // touched, so UpdateSpeed does not carry the loss on.
    if (changing->elapsed == 0)
        work->velocity.x *= 0.9f;
}

void CharacterLogic::FaceByInput()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const float heading = GetInputHeading(1);
    const uint32_t held = IsInputHeld(1);
    const bool up = (held & 0x1u) != 0;
    const bool down = (held & 0x4u) != 0;
    const int32_t type = GetGameType();
    // A negative heading means that no direction is held, and the character keeps facing as
    // before.
    if (heading >= 0.0f)
        work->rotation.y = heading;
    if (RaceLike(type) && (up || down))
        LaneChange(up, down, false);
    // In this race the character always faces along +x, so the heading set above is dropped and up
    // and down serve to change lanes.
    if (type == kGameTypeRun)
        work->rotation.y = 0.0f;
}

// ---- Air and slide -----------------------------------------------------------------------

void CharacterLogic::SlideDecay(int32_t keep)
{
    CharacterWork* work = Work();
    if (work == nullptr || !InPlay())
        return;
    // The slide shrinks by five times the brake rate per call: with a rate of 0.01, 0.2 becomes
    // 0.15.
    work->slideSpeed -= 5.0f * work->brakeRate;
    if (GetGameType() == kGameTypeRun && work->slideSpeed >= 0.05f)
        work->slideSpeed = 0.05f;
    if (work->slideSpeed <= 0.0f) {
        work->slideSpeed = 0.0f;
        return;
    }
    // A slide at least as large as the top speed leaves nothing to run with, so the character
    // stops and stands. A nonzero keep prevents this; AirControl passes 1 so that an air action is
    // not replaced by standing.
    if (work->slideSpeed >= work->topSpeed && keep == 0) {
        owner->SetAction(kActionStand);
        work->speed = 0.0f;
    }
}

// Either ends the air action by choosing a landing, or steers for one more step. A landing returns
// early, so on that step there is no steering and no ball handling.
void CharacterLogic::AirControl()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t type = GetGameType();
    const uint16_t action = work->action;
    const int32_t player = static_cast<int32_t>(playerIndex);
    const bool landingChecked = !(type == kGameTypeRun && (action == kActionLanding136 || action == kActionHardLanding));
    // Just after a launch the thrower may still touch the ground: it lands once it falls,
    // after its first frames, or when nothing it launched is on its way.
    const bool down = work->velocity.y < 0.0f || work->actionTimer > 2 || !HasLaunchedItem(player);
    if (landingChecked && (work->status & kStatusGrounded) && down && !(type == kGameTypeBasket && action == kActionHardLanding)) {
        // A shot or dunk that touches down is closed before the action changes: the ball's draw
        // parameters are cleared if there is a ball, and the sequence is told of the shot's end in
        // either case.
        if (action >= kActionBasketShotSet && action <= kActionBasketDunkLand) {
            if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager()) {
                if (gameItem* ball = sequence->GetBasketBall())
                    ball->ClearDrawParams();
                sequence->NotifyShotEnd(player);
            }
        }
        if (type == kGameTypeRun && data->HasBuff(kBuffMonster)) {
            BeginLanding();
            return;
        }
        float stored;
        // The first four bytes of the scratch area must hold a speed while an air action runs. It
        // becomes the top speed again on landing and sets the speed limit while steering.
        std::memcpy(&stored, work->actionScratch, sizeof stored);
        work->topSpeed = stored;
        uint16_t landing = 21;
        // The first match decides: a character that falls while holding gets 114 even when it came
        // from a climb. The speed-floor check further down can still override the choice.
        if (action == kActionJumpFallHolding || (action >= kActionBasketShotSet && action <= kActionBasketRunShotF))
            landing = 114;
        else if (work->previousAction == kActionClimbOver || work->previousAction == kActionClimbOverFast)
            landing = 2;
        else if (action == kActionBasketSkillFall)
            landing = 169;
        const CharacterBuffEntry* floor = data->FindBuff(kBuffSpeedFloor);
        // A speed floor picked up at most one frame ago turns the landing into a hop: the airborne
        // bit is exchanged for the hop bit and the landing chosen above is replaced.
        if (floor != nullptr && floor->elapsed <= 1) {
            work->status &= ~kStatusAirborne;
            work->status |= kStatusAirHop;
            work->pushVector.y = 0.0f;
            work->gravityScale = 1.0f;
            landing = 5;
        }
        owner->SetAction(landing);
        work->gravityScale = 2.0f;
        return;
    }
    // With the brake at zero the slide keeps its size in the air; the call is still needed for its
    // limits, the 0.05 cap in the run and the lower bound of 0.
    work->brakeRate = 0.0f;
    SlideDecay(1);
    // These shots cannot be steered: speed and heading stay as they are, and clearing the grounded
    // bit keeps the character in the air.
    if (action >= kActionBasketJumpShot && action <= kActionBasketRunShotF) {
        work->status &= ~kStatusGrounded;
        return;
    }
    float stored;
    std::memcpy(&stored, work->actionScratch, sizeof stored);
    // The take-off speed sets the limit in the air, but between fixed bounds: a character that
    // jumped from standing can still gain some speed, and a very fast one is held to the scaled
    // 0.3.
    const float cap = Clamp(stored, ScaleRunSpeed(0.05f), ScaleRunSpeed(0.3f));
    float s = work->speed;
    float angle = 0.0f;
    const bool facesRight = (work->status & kStatusFacesRight) != 0;
    const uint32_t held = IsInputHeld(1);
    if (type == kGameTypeRun) {
        // The runner gains speed in the air by itself during play; the held direction plays no
        // part in it here.
        if (InPlay())
            s += ScaleRunSpeed(0.01f);
    } else {
        // Straight down and up steer by 45 degrees, the diagonals by 20.
        if (held & 0x4u) {
            // An exact match means that down is the sole direction held. Angles are written as if
            // facing right and mirrored further down for the left.
            angle = held == 4 ? -45.0f : -20.0f;
            s += ScaleRunSpeed(0.01f);
        } else if (held & 0x1u) {
            angle = held == 1 ? 45.0f : 20.0f;
            // Holding forward gains 0.001 and holding back loses 0.001, while holding nothing
            // loses 0.003, all before speed scaling.
            s += ScaleRunSpeed(0.01f);
        } else if ((held == 2 && facesRight) || (held == 8 && !facesRight)) {
            s += ScaleRunSpeed(0.001f);
        } else if (held == 2 || held == 8) {
            s -= ScaleRunSpeed(0.001f);
        } else {
            s -= ScaleRunSpeed(0.003f);
        }
    }
    // During these dashes and landings a basketball player cannot turn: the heading is computed
    // but not stored, though the speed still changes.
    const bool basketSteers = type == kGameTypeBasket && !(action == kActionDash || action == kActionAttackDash || action == kActionLanding136 ||
                                                             action == kActionHardLanding || (action >= kActionAttackDash212 && action <= kActionSplash) ||
                                                             action == kActionDashVariant || action == kActionAirDash);
    if (type == kGameTypeDidaz || type == kGameTypeRedorore || basketSteers)
        angle = FaceHeldSide(angle, nullptr);
    if (type == kGameTypeRun)
        LaneChange((held & 0x1u) != 0, (held & 0x4u) != 0, false);
    // Mirrors the angle for a character facing left: 45 becomes 135 and -20 becomes 200. The
    // status is read afresh, not taken from facesRight, because FaceHeldSide runs in between.
    if (!(work->status & kStatusFacesRight))
        angle = 180.0f - angle;
    if (type == kGameTypeBasket || type == kGameTypeDidaz || type == kGameTypeRedorore) {
        const float input = GetInputHeading(1);
        // In these game types a held direction replaces the fixed 45 and 20 degree angles with the
        // input's own heading; a negative value means none is held.
        if (input >= 0.0f)
            angle = input;
    }
    if (!(type == kGameTypeBasket && !basketSteers))
        work->rotation.y = angle;
    work->speed = Clamp(s, 0.0f, cap);
    work->status &= ~kStatusGrounded;
    if (type != kGameTypeBasket || action == kActionBasketTakeBallAir)
        return;
    // The ball handling of the basketball's air actions.
    const CharacterSteps& steps = GetCharacterSteps();
    // The table entries may be unset, so each is tested before its call. The 1 passed to these
    // steps matches the one given to SlideDecay above.
    if (steps.basketDribble != nullptr)
        steps.basketDribble(*owner, 1);
    if (steps.basketShootInput != nullptr)
        steps.basketShootInput(*owner, 1);
    TryBasketSkillTrigger(1);
    if (steps.basketDash != nullptr)
        steps.basketDash(*owner, 1);
}

// Tests a vertical line centred on the character's position, twice halfHeight long: at y 1.0 with
// 0.25 it runs from 1.25 down to 0.75. Without a character or a collision manager there is no
// ground.
bool CharacterLogic::ProbeGround(uint32_t mask, float halfHeight) const
{
    const CharacterWork* work = Work();
    gameCollisionManager* collision = Hub()->GetCollisionManager();
    if (work == nullptr || collision == nullptr)
        return false;
    const float from[3] = {work->position.x, work->position.y + halfHeight, work->position.z};
    const float to[3] = {work->position.x, work->position.y - halfHeight, work->position.z};
    float point[3];
    uint32_t flags = 0;
    // A hit counts when its surface flags share at least one bit with the mask. The hit point is
    // not passed on, so callers learn that there is ground but not its height.
    return collision->HitCheckStageSegment(from, to, point, &flags, mask) && (flags & mask) != 0;
}
