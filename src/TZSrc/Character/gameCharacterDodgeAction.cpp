// The dodgeball throwing actions and their variants: the charged throw (46) and the jump
// throw (47) with their aim record, the aimed throw of 184 and 185, the lobbed variants
// (186, 187), the throw feint (188) and the gauge charge (189, 190). Each runs once per
// update while its action is current (DispatchAction); in the other game types the shared
// behaviour of the action runs instead.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/detail/BallGameKit.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"

using namespace chara_kit;
using namespace ball_kit;

namespace {

// Taken off on each update the button is held, with the result stopped at 0: a stamina of 100000
// lasts 80 updates.
constexpr int32_t kStaminaPerHeldFrame = 1250;
// An earlier release is only remembered; the throw itself waits for this frame.
constexpr int32_t kEarliestThrow = 25;
// Aim counter from which ThrowAimed makes the special throw.
constexpr int32_t kSpecialAim = 60;
// Aim counter from which a throw is a charged one; 30 to 59 is charged, below 30 is plain.
constexpr int32_t kChargedAim = 30;

// The table as it stood before the dodgeball entries replaced their slots, filled by
// InstallDodgeActionBehaviours and indexed by action number. kActionNameCount must stay within its
// 276 slots.
gameCharacter::ActionBehaviour g_shared[276] = {};

bool IsDodge() { return GetGameType() == kGameTypeRedorore; }

// The shared behaviour of the action, outside the dodgeball game.
bool Shared(gameCharacter& c)
{
    if (IsDodge())
        return false;
    // An action without a shared behaviour has a null entry. The answer is true even then, so the
    // dodgeball code of the caller stays out of the other game types.
    if (gameCharacter::ActionBehaviour shared = g_shared[c.GetActionNo()])
        shared(c);
    return true;
}

// The held direction's side: 1 towards +x (4, 6, 9), -1 towards -x (2, 5, 7), 0 none.
int32_t PressedSide(const CharacterLogic& lg)
{
    if (lg.IsInputHeld(4) || lg.IsInputHeld(6) || lg.IsInputHeld(9))
        return 1;
    if (lg.IsInputHeld(2) || lg.IsInputHeld(5) || lg.IsInputHeld(7))
        return -1;
    return 0;
}

// The charged and jump throws: the button held spends stamina and charges the aim, and the
// throw leaves on release, on empty stamina (not before frame 25) or at the charge time.
void ChargeAndAim(gameCharacter& c, bool jump)
{
    CharacterWork& w = *c.GetWork();
    CharacterLogic& lg = *c.GetLogic();
    const CharacterParams& params = *lg.data->GetParams();
    const int32_t timer = w.actionTimer;
    const int32_t released = ScratchInt(w, kScratchAimRelease);
    bool release = false;
    // Once the release is latched, pressing the button again does not resume the charge: the
    // counter stays where it was when the button came up.
    if (released == 0 && lg.IsInputHeld(10) != 0) {
        const int32_t stamina = std::max(w.stamina - kStaminaPerHeldFrame, 0);
        lg.SetStamina(stamina);
        lg.data->SetStaminaCooldown(params.dodgeUseStaminaCoolFrame, 0);
        const gameItem* held = FindItem(w.heldItemHandle);
        // A superball starts 59 ahead, so on frame 1 its counter is already 60 and the throw
        // counts as special. With another ball the counter is the action timer.
        const int32_t counter = timer + (held != nullptr && held->GetKind() == item_superball ? 59 : 0);
        SetScratchInt(w, kScratchAimCounter, counter);
        lg.UpdateAimTarget();
        // Tested for equality, not for at least, because the counter goes on rising while the
        // button is held and the effect and sound belong to one frame.
        if (counter == kSpecialAim) {
            EffectAt e;
            e.name = "skillactive";
            e.dz = -0.15f;
            e.layer = 5;
            e.player = static_cast<int32_t>(lg.playerIndex);
            Play(w, e);
            Se(32);
        }
        release = w.stamina <= 0;
    } else {
        release = true;
    }
    if (release) {
        // Latched in the scratch data so that an early release is not lost. Let go at frame 10,
        // the code returns here until frame 25 and throws then, with the counter still at its last
        // held value.
        SetScratchInt(w, kScratchAimRelease, 1);
        if (timer < kEarliestThrow)
            return;
    } else if (timer < lg.GetChargeTime(jump ? 1 : 0)) {
        return;
    }
    // Facing is settled before the action changes, since ThrowAimed throws straight along the
    // facing side when it gets no aim direction.
    lg.FaceAimTarget();
    c.SetAction(jump ? kActionDodgeThrowAir : kActionDodgeAimedThrow);
}

// The record is reset on frame 1 alone. A reset on a later frame would wipe the release latch and
// the counter that ChargeAndAim builds up from frame to frame.
void ChargedThrow(gameCharacter& c)
{
    if (Shared(c))
        return;
    CharacterWork* w = c.GetWork();
    if (w == nullptr)
        return;
    if (w->actionTimer == 1)
        c.GetLogic()->ResetAim();
    ChargeAndAim(c, false);
}

// The thrower hangs in the air while charging. Fall speed and gravity are overwritten on each
// update, so the hold ends only when the action changes.
void JumpThrow(gameCharacter& c)
{
    if (Shared(c))
        return;
    CharacterWork* w = c.GetWork();
    if (w == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    w->status |= kStatusThrowBlock;
    // Upper limit of the hang, whatever the button or the charge time says. A little gravity is
    // given back first, because the lines below have kept it at zero.
    if (w->actionTimer > 120) {
        w->gravityScale = 0.1f;
        c.SetAction(kActionDodgeThrowAir);
        return;
    }
    w->velocity.y = 0.005f;
    w->verticalSpeed = 0.0f;
    w->gravityScale = 0.0f;
    // The slowdown multiplies the current values, so it may run once only; repeated on each frame
    // it would soon stop the character altogether.
    if (w->actionTimer == 1) {
        w->speed *= 0.25f;
        w->topSpeed *= 0.25f;
        w->velocity.x *= 0.5f;
        lg.ResetAim();
    }
    ChargeAndAim(c, true);
}

// The ball leaves on frame 5 in both actions. The ground throw passes 0 and then watches for a
// reserve ball; the other one passes 1, which selects the jump shot's parameters.
void AimedThrow(gameCharacter& c)
{
    if (Shared(c))
        return;
    CharacterWork* w = c.GetWork();
    if (w == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    if (w->action == kActionDodgeAimedThrow) {
        // Cleared so that the mark of an earlier throw cannot end this one before its own ball has
        // left.
        if (w->actionTimer == 1)
            lg.dodgeThrown = 0;
        if (w->actionTimer == 5) {
            lg.ThrowAimed(0);
            lg.dodgeThrown = 1;
        } else if (w->actionTimer > 5 && lg.dodgeThrown != 0 && (w->status & kStatusHolding)) {
            // The reserve ball came into the hand with the throw: the thrower stands holding
            // it (183) at once, ready for the next throw.
            c.SetAction(kActionDodgeHoldIdle);
        }
        return;
    }
    if (w->actionTimer == 5)
        lg.ThrowAimed(1);
}

// The sound comes at the start but the item leaves on frame 15. In the air version the character
// is held up through frame 5 and then sinks at a tenth of the gravity.
void LobThrow(gameCharacter& c)
{
    if (Shared(c))
        return;
    CharacterWork* w = c.GetWork();
    if (w == nullptr)
        return;
    if (w->actionTimer <= 1)
        Se(28);
    if (w->action == kActionDodgeLobAir) {
        if (w->actionTimer > 5) {
            w->gravityScale = 0.1f;
        } else {
            w->velocity.y = 0.01f;
            w->verticalSpeed = 0.0f;
        }
    }
    if (w->actionTimer == 15)
        LobActionItem(c);
}

// The button may be pressed at any time during the feint. Scratch slot 3 keeps the press, so one
// made on frame 4 takes effect on frame 16, when the charge begins.
void ThrowFeint(gameCharacter& c)
{
    if (Shared(c))
        return;
    CharacterWork* w = c.GetWork();
    if (w == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    if (w->actionTimer <= 1) {
        SetScratchInt(*w, 3, 0);
        lg.AddBuff(kBuffAfterimage, 32, 0, 0, 0);
        w->rotation.y = FacesRight(*w) ? 0.0f : 180.0f;
    }
    if (lg.IsInputHeld(10) != 0)
        SetScratchInt(*w, 3, 1);
    if (ScratchInt(*w, 3) != 0 && w->actionTimer > 15)
        c.SetAction(kActionItemCharge);
}

// The gauge grows on each update by a base amount plus a share for the character's konjo: with a
// factor of 10, a konjo of 50 and a base of 1000 that is 1500.
void GaugeCharge(gameCharacter& c)
{
    if (Shared(c))
        return;
    CharacterWork* w = c.GetWork();
    if (w == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    const CharacterParams& params = *lg.data->GetParams();
    // Read before the gauge is raised, so the sound, voice and ready mark come only on the update
    // that crosses 2000000 and not on those that follow.
    const bool wasFull = w->specialGauge >= 2000000;
    const int32_t rate = params.dodgeSpShotChargeMul * lg.data->GetEffectiveKonjo(0) + params.dodgeSpShotChargeDef;
    lg.data->AddSpecialGauge(rate);
    if (!wasFull && w->specialGauge >= 2000000) {
        Se(8);
        Voice(lg, "031");
        GetBallGameServices().ShowReadyMark(static_cast<int32_t>(lg.playerIndex));
    }
    // Repeats the effect and sound on frames 1, 25, 49 and so on.
    if (w->actionTimer % 24 == 1) {
        EffectAt e;
        e.name = "sp_charge";
        e.dz = -0.05f;
        e.layer = 5;
        e.player = static_cast<int32_t>(lg.playerIndex);
        Play(*w, e);
        Se(51);
    }
    if (Hub()->IsPaused())
        c.SetAction(kActionStand);
}

}  // namespace

// ---- The aim record --------------------------------------------------------------------------

void CharacterLogic::ResetAim()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    SetScratchInt(*work, kScratchAimRelease, 0);
    SetScratchInt(*work, kScratchAimCounter, 0);
    // A target of -1 makes the UpdateAimTarget call below look for a new one at once, without
    // waiting for the service to ask for it.
    SetScratchInt(*work, kScratchAimTarget, -1);
    dodgeFrames = 0;
    UpdateAimTarget();
}

void CharacterLogic::UpdateAimTarget()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    BallGameServices& services = GetBallGameServices();
    const int32_t current = ScratchInt(*work, kScratchAimTarget);
    // The present target is kept unless the service wants a new choice or there is none yet; the
    // check below also gives up a target that can no longer be aimed at.
    bool look = services.WantsAimTarget(static_cast<int32_t>(playerIndex)) || current < 0;
    if (!look) {
        const gameCharacterManager* manager = Hub()->GetCharacterManager();
        const gameCharacter* target = manager != nullptr ? manager->GetCharacter(current) : nullptr;
        const CharacterWork* tw = target != nullptr ? target->GetWork() : nullptr;
        // A target is dropped when its character is gone, has no guts left, is in one of the world
        // damage actions or carries the mode mark.
        look = tw == nullptr || tw->guts <= 0 || InRange(tw->action, kActionWorldDamage, kActionWorldDamageFall) || (tw->status & kStatusModeMark);
    }
    if (!look)
        return;
    const int32_t chosen = services.ChooseAimTarget(static_cast<int32_t>(playerIndex), current, PressedSide(*this));
    // Choosing the same target again changes nothing, so dodgeFrames runs on and the facing is not
    // touched.
    if (chosen == current)
        return;
    SetScratchInt(*work, kScratchAimTarget, chosen);
    dodgeFrames = 0;
    FaceAimTarget();
}

void CharacterLogic::FaceAimTarget()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const float from[3] = {work->position.x, work->position.y + 1.16f, work->position.z};
    float direction[3];
    // Without an aim direction the character keeps its present facing. A target straight ahead in
    // depth, with x exactly 0, counts as right.
    if (!GetBallGameServices().GetAimDirection(static_cast<int32_t>(playerIndex), ScratchInt(*work, kScratchAimTarget),
                                               from, direction))
        return;
    if (direction[0] >= 0.0f) {
        work->status |= kStatusFacesRight;
        work->rotation.y = 0.0f;
    } else {
        work->status &= ~kStatusFacesRight;
        work->rotation.y = 180.0f;
    }
}

int32_t CharacterLogic::GetChargeTime(int32_t jump) const
{
    if (data == nullptr || data->GetParams() == nullptr)
        return 0;
    if (jump != 0) {
        // The jump throw charges against the special shot's timing: its start delay and
        // aim frames.
        const DodgeSpecialShotParams& record = data->GetParams()->dodgeSpecialShot;
        const int32_t time = record.firstShotStartDelayFrame + record.firstShotAimFrame;
        return time > 0 ? time : 120;
    }
    // Ground throw: 65 frames up to a stamina of 60, then three frames more for every two points,
    // up to 215 at 160. A stamina of 100 gives 40 * 3 / 2 + 65 = 125.
    const int32_t stamina = std::clamp(data->GetEffectiveStamina(0) - 60, 0, 100);
    return stamina * 3 / 2 + 65;
}

void CharacterLogic::ThrowAimed(int32_t jump)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const CharacterParams& params = *data->GetParams();
    const int32_t counter = ScratchInt(*work, kScratchAimCounter);
    const int32_t target = ScratchInt(*work, kScratchAimTarget);
    const float from[3] = {work->position.x, work->position.y + 1.0f, work->position.z};
    // Starts as a level throw to the facing side, which stands if the service has no direction for
    // the target.
    float direction[3] = {FacesRight(*work) ? 1.0f : -1.0f, 0.0f, 0.0f};
    const float aimFrom[3] = {work->position.x, work->position.y + 1.16f, work->position.z};
    float aimed[3];
    if (GetBallGameServices().GetAimDirection(static_cast<int32_t>(playerIndex), target, aimFrom, aimed))
        Copy3(aimed, direction);
    // Pattern 1 leaves the speed as it is and each further pattern adds one multiplier: pattern 3
    // with 0.1 gives 1.2.
    const float power = (static_cast<float>(params.dodgeNormalSpShotPattern) - 1.0f) * params.dodgeShotSpeedLevelMul + 1.0f;
    float factor = power;
    int32_t shotKind = 0;
    int32_t frames = 0;
    const bool special = counter >= kSpecialAim;
    if (special) {
        const int32_t slot = jump != 0 ? 1 : 0;
        const DodgeNormalShotParams& record = params.dodgeNormalShot[slot];
        shotKind = jump != 0 ? params.dodgeAirNormalSpShot : params.dodgeNormalSpShot;
        frames = record.balls[0].lifeTime;
        // The speed percent: by pattern for the speed-changing kinds, else the ball's own.
        int32_t percent = record.balls[0].ballSpeed;
        if ((record.changeType == 1 || record.changeType == 2) && record.changeParamCount > 0)
            percent = record.changeParams[owner->GetShotPattern(slot)];
        factor = power * static_cast<float>(percent) / 100.0f;
        // The height is removed before the direction is normalised, so a flattened shot still
        // flies at full speed.
        if (record.flags & 2)
            direction[1] = 0.0f;
    } else if (counter >= kChargedAim) {
        shotKind = jump != 0 ? 3 : 1;
        frames = 120;
    }
    const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    // A zero direction is left alone, which avoids dividing by zero.
    if (length > 0.0f) {
        for (float& d : direction)
            d /= length;
    }
    // The limits apply to the shot's factor alone, not to the speed from the parameters and the
    // character's power.
    const float speed = (params.dodgeBaseShotSpeed + params.dodgePowerBaseShotSpeedMul *
                                                         static_cast<float>(data->GetEffectivePower(0))) *
                        std::clamp(factor, 0.1f, 10.0f);
    const float velocity[3] = {direction[0] * speed, direction[1] * speed, direction[2] * speed};
    Se(special ? 29 : 27);
    GetBallGameServices().LaunchDodgeBall(work->heldItemHandle, shotKind, from, velocity, frames, target);
    lastThrowTarget = target;
    const gameItem* held = FindItem(work->heldItemHandle);
    if (held != nullptr && IsSpecialBallKind(held->GetKind())) {
        if (special)
            Voice(*this, "332");
        else
            Hub()->PlayVoiceRandom(static_cast<int32_t>(playerIndex), "301", "302", "303");
    } else {
        Voice(*this, "038");
    }
    Live(*this, special ? 5320 : 5310);
    // Must follow the launch and the voice choice, which both still read the held handle.
    // AimedThrow then sees through the holding bit whether a reserve ball came up.
    ReleaseAndTakeReserve();
    AddResult(3, playerIndex, 1);
}

// Call it once, after the shared behaviours are in the table. A second call would copy the
// dodgeball functions into g_shared, and Shared would then call back into them without end in the
// other game types.
void InstallDodgeActionBehaviours(gameCharacter::ActionBehaviour* table)
{
    for (int32_t a = 0; a < kActionNameCount; ++a)
        g_shared[a] = table[a];
    table[46] = ChargedThrow;
    table[47] = JumpThrow;
    table[184] = AimedThrow;
    table[185] = AimedThrow;
    table[186] = LobThrow;
    table[187] = LobThrow;
    table[188] = ThrowFeint;
    table[189] = GaugeCharge;
    table[190] = GaugeCharge;
}
