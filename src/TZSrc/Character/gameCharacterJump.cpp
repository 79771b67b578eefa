// The character's vertical life outside the special moves (and the run's shared steps):
// the gravity step, the monster form's jump decision, the jump and its landing check, the
// air dash, landing into a given action, and the landings the stage contact calls.
#include <cstdint>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// The three steps stand in proportion: kGravity is the base, the airborne step is a fiftieth of it
// and the run hop one and a half times it. They are negative because y grows upwards.
constexpr float kGravityAirborne = -0.0032733332f;
constexpr float kGravityRunHop = -0.2455f;
constexpr float kGravity = -0.16366667f;
// Two surface bits; a hit that carries either one counts as climbable in UpdateMonsterJump.
constexpr uint32_t kClimbMask = 0x18u;
// Contains both 0x1 and 0x100, the two bits Land also probes for on their own.
constexpr uint32_t kFloorMask = 0x3e1u;

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

void PlaySe(int32_t number)
{
    if (game_SoundManager* sound = Hub()->GetSoundManager())
        sound->PlaySe(number, 0);
}

// The offsets are added in world space and are not flipped with the facing, so a caller that wants
// "behind" must choose the sign of dx itself. Work() is dereferenced without a test: callers check
// it first.
void PlayAt(const CharacterLogic& logic, const char* name, float dx, float dy, float dz, int32_t layer, int32_t player)
{
    const CharacterWork& work = *logic.Work();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects == nullptr)
        return;
    const float at[3] = {work.position.x + dx, work.position.y + dy, work.position.z + dz};
    EffectPlayRequest request;
    request.name = name;
    request.position = at;
    request.mirror = (work.status & kStatusFacesRight) ? 0 : 1;
    request.layer = layer;
    request.player = player;
    effects->PlayEffect(request);
}

constexpr int32_t kEffectAirDashFront = 1;

// A stage line test; true with the hit's flags when it met a surface.
bool LineTest(const float from[3], const float to[3], uint32_t& flags)
{
    gameCollisionManager* collision = Hub()->GetCollisionManager();
    // The call needs room for the hit point, but callers here only want the flags.
    float point[3];
    // Cleared first, so a miss or an absent collision manager reads as "no surface bits".
    flags = 0;
    return collision != nullptr && collision->HitCheckStageSegment(from, to, point, &flags, 0xffffffffu);
}

// The run's shared steps: the brake and slide after its first frames, the guard stance and
// the steering (with the race's lane changes). The ball games' and the items' parts of the
// run belong to their own pieces.
void RunAction(gameCharacter& c)
{
    CharacterLogic& logic = *c.GetLogic();
    CharacterWork* work = logic.Work();
    if (work == nullptr || GetGameType() == kGameTypeBasket)
        return;
    if (work->actionTimer > 1) {
        logic.Data()->SetBrakeRate(0.001f);
        logic.SlideDecay(0);
    }
    // Being out of play overrides the run, and the return keeps the guard stance and steering from
    // acting on the action just set.
    if (logic.Data()->HasDebuff(kDebuffOutOfPlay)) {
        c.SetAction(kActionCatchUpFlight);
        return;
    }
    logic.UpdateGuardStance();
    logic.FaceByInput();
}

// The behaviour table holds plain functions taking the character, so these forward to its logic.
// The two falls share one method and differ only in the action they land into.
void MonsterJump(gameCharacter& c) { c.GetLogic()->UpdateMonsterJump(); }
void Jump(gameCharacter& c) { c.GetLogic()->UpdateJump(); }
void AirDash(gameCharacter& c) { c.GetLogic()->UpdateAirDash(); }
void FallToGetUp(gameCharacter& c) { c.GetLogic()->ChangeActionOnLanding(80); }
void FallToLanding(gameCharacter& c) { c.GetLogic()->ChangeActionOnLanding(21); }

}  // namespace

// The index is the action number. Entries not named here keep what the caller had, and the table
// must reach at least index 142. Actions 84 and 86 share Jump because UpdateJump tells actions
// apart by reading work->action.
void InstallMovementBehaviours(gameCharacter::ActionBehaviour* table)
{
    table[2] = RunAction;
    table[79] = FallToGetUp;
    table[82] = MonsterJump;
    table[84] = Jump;
    table[86] = Jump;
    table[93] = AirDash;
    table[132] = FallToLanding;
    table[134] = FallToLanding;
    table[142] = FallToLanding;
}

// Returns the signed change for one step, already multiplied by gravityScale. With a scale of 1 a
// hop in the run game gives -0.2455 and a plain fall about -0.1637; a scale of 0 switches gravity
// off, which is how the launcher and the bounce hold a character up.
float CharacterLogic::GetGravityStep() const
{
    const CharacterWork* work = Work();
    if (work == nullptr)
        return 0.0f;
    float g = kGravity;
    // Airborne is tested first, so a character with both flags gets the small step, not the hop's.
    if (work->status & kStatusAirborne)
        g = kGravityAirborne;
    else if ((work->status & kStatusAirHop) && GetGameType() == kGameTypeRun)
        g = kGravityRunHop;
    return Round5(work->gravityScale * g);
}

// Decides the jump in one call: it leaves through SetAction, to the run if the monster buff has
// gone and otherwise to the high jump. The probes only settle kStatusFastRun, which UpdateJump
// reads at launch to raise the jump.
void CharacterLogic::UpdateMonsterJump()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    // Comes before the facing flag is read below, since the probes are cast to that side.
    FaceByInput();
    work->speedFactor = 1.0f;
    if (!data->HasBuff(kBuffMonster)) {
        owner->SetAction(kActionRun);
        return;
    }
    // Cleared before probing, so a flag left from earlier cannot boost this jump; only the last
    // test below sets it again.
    work->status &= ~kStatusFastRun;
    const float side = (work->status & kStatusFacesRight) ? 1.0f : -1.0f;
    const CharacterVec3& p = work->position;
    // Facing right from x 10, y 0, this line runs from x 10.5 to 13.3 at height 0.75; facing left,
    // from 9.5 to 6.7.
    const float from[3] = {p.x + 0.5f * side, p.y + 0.75f, p.z};
    const float to[3] = {from[0] + 2.8f * side, from[1], from[2]};
    uint32_t flags = 0;
    // Nothing ahead, or a surface without a climb bit: an ordinary high jump with no boost.
    if (!LineTest(from, to, flags) || !(flags & kClimbMask)) {
        owner->SetAction(kActionMonsterJumpHigh);
        return;
    }
    // A wall ahead: a free line above it means the form can climb it.
    uint32_t last = flags;
    const float highFrom[3] = {from[0], from[1] + 1.5f, from[2]};
    const float highTo[3] = {from[0] + 8.0f * side, from[1] + 1.5f, from[2]};
    uint32_t highFlags = 0;
    // A hit on the high line decides by its own flags. Only a miss leads to the low line, further
    // ahead and 1.5 below the first. From x 10, y 0 facing right, the high line spans 10.5 to 18.5
    // at height 2.25 and the low one 14.5 to 22.5 at -0.75.
    if (LineTest(highFrom, highTo, highFlags)) {
        last = highFlags;
    } else {
        const float lowFrom[3] = {from[0] + 4.0f * side, from[1] - 1.5f, from[2]};
        const float lowTo[3] = {highTo[0] + 4.0f * side, from[1] - 1.5f, from[2]};
        uint32_t lowFlags = 0;
        if (!LineTest(lowFrom, lowTo, lowFlags)) {
            owner->SetAction(kActionMonsterJumpHigh);
            return;
        }
        last = lowFlags;
    }
    // Here last holds the high line's flags, or the low line's if the high one met nothing.
    if (last & kClimbMask)
        work->status |= kStatusFastRun;
    owner->SetAction(kActionMonsterJumpHigh);
}

// Works in three stages: launch effects on the first tick, then the ground check, then the turn
// from rising to falling. The ground check returns early, so the last stage runs only in the air.
void CharacterLogic::UpdateJump()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const uint16_t action = work->action;
    if (action == kActionMonsterJumpHigh && work->actionTimer <= 1) {
        PlayAt(*this, "jumpsmoke", 0.0f, 0.0f, 0.0f, 0, -1);
        // UpdateMonsterJump's verdict takes effect here: a launch velocity of 0.2 becomes 0.3.
        if (work->status & kStatusFastRun)
            work->velocity.y *= 1.5f;
        if (game_SoundManager* sound = Hub()->GetSoundManager())
            sound->PlayVoice(static_cast<int32_t>(playerIndex), "013", -1);
        PlaySe(12);
    }
    if (work->status & kStatusGrounded) {
        // The ground flag may still stem from the take-off, so the first two ticks ignore it; the
        // monster's air dash is exempt and can land at once.
        if (work->actionTimer <= 2 && action != kActionMonsterAirDash)
            return;
        // Still moving up means the character is leaving the ground: drop the flag and let the
        // jump go on. Otherwise this is a landing.
        if (work->velocity.y > 0.0f)
            work->status &= ~kStatusGrounded;
        else
            BeginLanding();
        return;
    }
    // The top of the high jump: the fall is stopped at zero before the next action takes over.
    if (action == kActionMonsterJumpHigh && work->velocity.y < 0.0f) {
        work->velocity.y = 0.0f;
        owner->SetAction(kActionMonsterJumpRise);
    }
}

// Takes the run speed back from speedFactor, where it was kept during the jump.
void CharacterLogic::BeginLanding()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    work->speed = work->speedFactor;
    owner->SetAction(kActionMonsterLanding);
    // Written after SetAction, so these values stand whatever the action change does to them.
    work->gravityScale = 1.0f;
    work->verticalSpeed = -0.1f;
    work->status &= ~kStatusAirborne;
}

// Adds effects, facing and the afterimage at set ticks of the dash; it sets no action or velocity
// itself.
void CharacterLogic::UpdateAirDash()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const bool right = (work->status & kStatusFacesRight) != 0;
    const int32_t player = static_cast<int32_t>(playerIndex);
    if (work->actionTimer == 1) {
        if (game_EffectManager* effects = Hub()->GetEffectManager()) {
            const float at[3] = {work->position.x, work->position.y, work->position.z};
            EffectPlayRequest front;
            front.position = at;
            front.mirror = right ? 0 : 1;
            front.player = player;
            effects->PlayNumberedEffect(kEffectAirDashFront, front);
        }
        // One unit behind the character: -1 when facing right, +1 when facing left.
        PlayAt(*this, "atkdash", right ? -1.0f : 1.0f, 0.0f, -0.15f, 7, player);
        if (game_SoundManager* sound = Hub()->GetSoundManager())
            sound->PlayVoice(player, "004", -1);
        ShowJustTiming(0, 1);
        PlaySe(10);
    }
    if (work->actionTimer <= 1) {
        work->rotation.y = right ? 0.0f : 180.0f;
        AddBuff(kBuffAfterimage, 20, 17, 255, 0);
    }
    if (work->actionTimer == 16)
        PlayAt(*this, "runsmoke", 0.0f, 0.0f, 0.0f, 7, player);
}

// Lands a fall into the given action. The first tick drops the ground flag, so one left from
// before the fall cannot end it at once; a flag seen later is a real contact.
void CharacterLogic::ChangeActionOnLanding(uint16_t action)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    if (work->actionTimer <= 1) {
        work->status &= ~kStatusGrounded;
        return;
    }
    if (work->status & kStatusGrounded) {
        PlaySe(14);
        owner->SetAction(action);
    }
}

// ---- Landings ----------------------------------------------------------------------------

namespace {

// The shared start of the landings: feet on the ground, the landing action kept.
void TouchDown(CharacterWork& work)
{
    work.position.y -= work.groundOffset;
    // Must be recorded before a landing case calls SetAction, or the action that led here would be
    // lost.
    work.landingAction = work.action;
    work.status &= ~kStatusGrounded;
}

// Buff 23 (into a launcher): hidden, every motion stopped.
void EnterLauncher(gameCharacter& owner, CharacterLogic& logic, CharacterWork& work)
{
    owner.SetAction(kActionCannon);
    // DrawCharacter skips a character when either of these is zero.
    logic.enabled = logic.blinkShown = 0;
    work.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
    work.speed = work.verticalSpeed = work.gravityScale = 0.0f;
}

// The speed-floor bounce: up by half again the height above the shadow, gravity off.
void Bounce(gameCharacter& owner, CharacterWork& work)
{
    owner.SetAction(kActionSpring);
    work.gravityScale = 0.0f;
    work.speedFactor = work.speed;
    // Two units above the shadow gives an upward velocity of 3; level with the shadow gives 0.
    work.velocity.y = (work.position.y - work.shadowY) * 1.5f;
}

// The ordinary landing into `next`: the speed held to the landing limit and kept; after a
// hop a small rise with gravity back on.
void OrdinaryLanding(gameCharacter& owner, CharacterWork& work, uint16_t next, bool hopped)
{
    owner.SetAction(next);
    const float limit = ScaleRunSpeed(0.132f);
    if (work.speed > limit)
        work.speed = limit;
    // Stored after the cap, so the speed restored later from speedFactor is the limited one.
    work.speedFactor = work.speed;
    if (hopped) {
        work.velocity.y = 0.02f;
        work.gravityScale = 1.0f;
    }
}

// Trades the airborne flag for the hop flag and holds the height: with a gravityScale of 0
// GetGravityStep adds no pull.
void StopFalling(CharacterWork& work)
{
    work.status &= ~kStatusAirborne;
    work.status |= kStatusAirHop;
    work.verticalSpeed = 0.0f;
    work.gravityScale = 0.0f;
}

}  // namespace

// Tries the landing cases in order of priority, and the first that matches wins. Each sets
// settled, which keeps the ordinary landing from replacing its action.
void CharacterLogic::Land()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t type = GetGameType();
    if (type == kGameTypeBasket) {
        LandInBasket();
        return;
    }
    const bool race = type == kGameTypeRun || type == kGameTypeKivtan;
    // This state belongs to LandFromFall, which accepts exactly the case turned away here.
    if (race && (work->status & kStatusRunSpecial) && work->action == kActionRun)
        return;
    // Read before the cases run, because two of them set kStatusAirHop themselves and would
    // otherwise count as hops below.
    const bool hopped = (work->status & kStatusAirHop) != 0;
    TouchDown(*work);
    // The floor matters only while its elapsed count is at most 5 and the probe finds no ground
    // close below.
    const CharacterBuffEntry* floor = data->FindBuff(kBuffSpeedFloor);
    bool settled = false;
    if (data->HasBuff(kBuffRunSpeedModel)) {
        EnterLauncher(*owner, *this, *work);
        settled = true;
    } else if (work->action == kActionJumpStart) {
        StopFalling(*work);
        settled = true;
    } else if (floor != nullptr && floor->elapsed <= 5 && !ProbeGround(kFloorMask, 0.25f)) {
        // Off the edge of a speed floor: the monster form jumps on, anyone else bounces.
        if (data->HasBuff(kBuffMonster))
            owner->SetAction(kActionMonsterJumpHigh);
        else
            Bounce(*owner, *work);
        EndGuardDash();
        settled = true;
    } else if (work->action == kActionWaterRun) {
        // Back to the run once ordinary ground is found; until then the water run simply
        // continues, and it counts as settled either way.
        if (ProbeGround(0x1u, 1.5f)) {
            owner->SetAction(kActionRun);
            work->status &= ~kStatusAirborne;
            work->status |= kStatusAirHop;
            work->hopWord = 0;
            work->gravityScale = 1.0f;
        }
        settled = true;
    } else if ((work->status & kStatusGuardDash) && ProbeGround(0x100u, 1.5f)) {
        owner->SetAction(kActionWaterRun);
        work->verticalSpeed = work->gravityScale = 0.0f;
        work->velocity.y = 0.0f;
        // A guard pressed at most 5 counts ago earns the boost and the timing display; a later one
        // gets only the other sound.
        if ((work->status & kStatusGuardDash) && work->guardPressCount <= 5) {
            AddBuff(kBuffDashBoost, 60, 0, 0, 0);
            ShowJustTiming(1, 1);
            PlaySe(34);
        } else {
            PlaySe(32);
        }
        settled = true;
    }
    // The monster form takes action 86 even after a hop; others take 19 after a hop and 86 without
    // one.
    if (!settled)
        OrdinaryLanding(*owner, *work, data->HasBuff(kBuffMonster) ? 86 : (hopped ? 19 : 86), hopped);
    // Applies after whichever case ran. Where the case set gravityScale to 0, the result is
    // verticalOffset alone.
    if (hopped)
        work->verticalSpeed = GetGravityStep() + work->verticalOffset;
}

// The basket game's shorter list, reached from Land: launcher, speed floor or ordinary landing.
// The floor bounces here without a ground probe and without a monster case.
void CharacterLogic::LandInBasket()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const bool hopped = (work->status & kStatusAirHop) != 0;
    TouchDown(*work);
    const CharacterBuffEntry* floor = data->FindBuff(kBuffSpeedFloor);
    if (data->HasBuff(kBuffRunSpeedModel)) {
        EnterLauncher(*owner, *this, *work);
    } else if (floor != nullptr && floor->elapsed <= 5) {
        Bounce(*owner, *work);
        EndGuardDash();
    } else {
        // After a hop, a character holding the ball lands into 112 instead of 19; without a hop
        // holding makes no difference.
        const uint16_t next = hopped ? ((work->status & kStatusHolding) ? 112 : 19) : 86;
        OrdinaryLanding(*owner, *work, next, hopped);
    }
    if (hopped)
        work->verticalSpeed = GetGravityStep() + work->verticalOffset;
}

// The counterpart of Land for the special run in the two race types; the action stays kActionRun.
void CharacterLogic::LandFromFall()
{
    CharacterWork* work = Work();
    const int32_t type = GetGameType();
    if (work == nullptr || !(type == kGameTypeRun || type == kGameTypeKivtan))
        return;
    if (!(work->status & kStatusRunSpecial) || work->action != kActionRun)
        return;
    TouchDown(*work);
    // Set before GetGravityStep is called below, which then picks the small airborne step, about
    // -0.0033 at a scale of 1.
    work->status |= kStatusAirborne;
    work->velocity.y = -0.002f;
    work->gravityScale = 1.0f;
    work->verticalSpeed = GetGravityStep() + work->verticalOffset;
}
