// Launches and flight states: the launch, the planned pass path, the per-state steps, the
// state-timer expiry and a thrown item hitting a character. docs/items.md, "In play".
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>

#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace itemplay;

namespace {

// The target marker a thrower's attack shots fall onto.
constexpr int32_t kThrowInStart = 61;
// Compared for equality after the PrevThrowIn timer has been decremented, so a launch needs a
// timer of at least 165 to reach it.
constexpr int32_t kSpecialBallDisplayAt = 164;
constexpr int32_t kExplosionHitFrames = 5;
// The basketball special's follow-up shot: a sure goal, fast.
constexpr float kFollowUpChance = 100.0f;
constexpr float kFollowUpSpeed = 18.0f;
constexpr int32_t kLiveThrowIn = 2200;
constexpr int32_t kLivePriority = 30;

// Relies on the order of the state numbers: a state inserted between these two counts as an attack
// and makes Launch set attackFlag.
bool IsAttack(int32_t state) { return state >= kItemStateLazor && state <= kItemStateRapidBall; }

// The special palette entry of a dodgeball kind thrown in a shot state.
int32_t ShotPaletteEntry(int32_t kind)
{
    // The -1 for other kinds tells Launch to leave the item's palette as it is.
    switch (kind) {
    case item_dodgeball: return 34;
    case item_omoball: return 36;
    case item_karuball: return 37;
    case item_superball: return 38;
    case item_dekaball: return 39;
    case item_chanceball: return 40;
    default: return -1;
    }
}

// The motion a basketball launch shows by its state.
int32_t LaunchMotion(int32_t state)
{
    // The order of the state numbers matters for the range test below. States that match none of
    // the tests show motion 2.
    if (state == kItemStateGoal || state == kItemStatePrevThrowIn)
        return 0;
    if (state >= kItemStateFirstBasketSpecial && state <= kItemStateBasketSpAccelParabolic)
        return 9;
    if (state == kItemStateBasketSpNutsThrow || state == kItemStateBasketSpNutsBound)
        return 7;
    if (state == kItemStateBasketSpNutsSpin)
        return 8;
    if (state == kItemStateBasketSpWarpThrow || state == kItemStateBasketSpWarpGoal)
        return 4;
    return 2;
}

// The owner's effect "<code><suffix>" at a point for the owner player.
void PlayOwnerEffect(int32_t player, const char* suffix, const float at[3])
{
    // The name lives in this stack buffer, so the pointer in the call is good only until this
    // function returns. A longer name is cut to 63 characters.
    char name[64];
    std::snprintf(name, sizeof name, "%s%s", CharaCode(player), suffix);
    EffectCall call;
    call.name = name;
    call.position = at;
    call.player = player;
    Play(call);
}

// Where the thrower's target marker stands (the event item of the character's player).
// The player's target marker's place; with `item` only when the marker keeps that item.
bool MarkerPosition(int32_t player, float out[3], int32_t item = -1)
{
    // On the early false return `out` is left unwritten, so callers must test the result before
    // they read it. A negative `item` skips the link test.
    game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager();
    game_EventBase* marker = events != nullptr ? events->FindEventItem(kEventItemTargetMarker, player) : nullptr;
    if (marker == nullptr || (item >= 0 && marker->GetLinkedItem() != item))
        return false;
    return marker->UpdatePosition(out);
}

} // namespace

// ---- Launch -------------------------------------------------------------------------------------

void gameItemSlot::Launch(int32_t state, const float position[3], const float velocity[3], int32_t timer,
                          int32_t power)
{
    Launch(state, position, velocity, timer, power, 0, 0);
}

// A null `p` keeps the current position and a null `v` means no velocity. A nonzero `f` marks the
// item as in flight; either a nonzero `f` or a nonzero `k` leaves the holder number alone.
// Otherwise a held item's number is raised by kItemHolderThrownBase, which keeps the player
// recoverable from it. An item not in use is ignored.
void gameItemSlot::Launch(int32_t s, const float p[3], const float v[3], int32_t t, int32_t w, int32_t f, int32_t k)
{
    if (!IsInUse())
        return;
    Impl& m = *impl_;
    Data& d = *m.data;
    SwitchToAirImage();
    if (IsBall()) {
        // PrevThrowIn gets no shadow yet; UpdateState attaches it when the wait turns into the
        // real throw-in.
        if (!IsThrown() && s != kItemStatePrevThrowIn)
            m.AttachShadow();
        // This has to read `grounded` before SetLaunchVelocity clears it further down.
        if (d.grounded != 0 && IsThrown()) {
            m.SetMotion(0, 0);
        } else {
            const bool flag = BasketFlag();
            m.SetMotion(LaunchMotion(s), s == kItemStateBasketSpNutsBound ? (flag ? 1 : 0) : (flag ? 0 : 1));
        }
    }
    // The state goes in before SetLaunchVelocity, which reads it to decide whether the weight
    // scale applies. The flags, gravity and power written below must come after that call, since
    // it resets them.
    d.state = static_cast<uint8_t>(s);
    const float zero[3] = {};
    m.SetLaunchVelocity(v != nullptr ? v : zero, t, w);
    d.targetPlayer = 255;
    if (p != nullptr)
        Copy(d.position, p);
    d.inFlight = static_cast<uint8_t>(f != 0 ? 1 : 0);
    m.shotStep = 0;
    // The countdown is unsigned, so a negative timer is stored as 0 instead of wrapping to a huge
    // wait.
    if (s == kItemStateDrop)
        d.settleCountdown = static_cast<uint32_t>(t > 0 ? t : 0);
    if (IsAttack(s))
        d.attackFlag = 1;
    if (IsRedorore()) {
        if (s == kItemStateBound) {
            d.gravityScale = 0.2f;
        } else if (s == kItemStateDropViolation) {
            d.gravityScale = 1.0f;
            d.verticalAcceleration = 0.0f;
        }
    } else {
        // Outside the IsRedorore case the power passed in `w` is dropped and the level is fixed at
        // 1.
        d.powerLevel = 1;
    }
    // Only a held item becomes thrown by its holder: a free one has no thrower.
    if (k == 0 && d.inFlight == 0 && d.holder < kItemHolderThrownBase && !((s == kItemStateGoal || s == kItemStateBoundAfterGoal) && IsThrown()))
        d.holder = static_cast<uint8_t>(d.holder + kItemHolderThrownBase);
    // PlanPath stores its coefficients before it calls Launch, so the two parabolic states must be
    // exempt here or the new curve would be flattened at once.
    if (s != kItemStateParablolic && s != kItemStateBasketSpAccelParabolic)
        d.pathCoefficients[0] = d.pathCoefficients[1] = 0.0f;
    const int32_t entry = IsShotStateNumber(s) ? ShotPaletteEntry(d.kind) : -1;
    if (entry >= 0 && m.textures != nullptr) {
        int32_t index = 0;
        d.palette[0] = static_cast<uint32_t>(m.textures->GetHandleByIndex(entry, &index));
        d.palette[1] = static_cast<uint32_t>(index);
    }
}

// Starts a state from a clean slate: counters, flags, gravity and vertical acceleration go to
// zero, and callers that need other values set them afterwards. The timer is narrowed to 16 bits
// and the power to 8.
void gameItem::Impl::SetLaunchVelocity(const float v[3], int32_t timer, int32_t power)
{
    Data& d = *data;
    // The scale depends on the state already stored in the item and relies on the state order up
    // to kItemStateLastSpecial. It multiplies all three velocity components.
    const float weight = IsDodgeBallKind(d.kind) && d.state <= kItemStateLastSpecial ? GetWeightSpeedScale() : 1.0f;
    for (int32_t i = 0; i < std::ssize(d.velocity); ++i)
        d.velocity[i] = v[i] * weight;
    d.stateTimer = static_cast<int16_t>(timer);
    d.inFlight = d.attackFlag = d.grounded = 0;
    d.stateFrames = 0;
    d.wallPass = 0;
    d.frameClock = 0.0f;
    d.frameNumber = 0;
    d.spinAngle = 0;
    StartAttackEffect();
    d.verticalAcceleration = 0.0f;
    d.gravityScale = 0.0f;
    d.powerLevel = static_cast<int8_t>(power);
}

// Plans a pass from `start` through `control` to `target`. With `replan` zero it launches the item
// in `state`; otherwise it bends the flight in progress, keeping its state and timers. The result
// points into the item's own data and changes with the next plan.
const float* gameItemSlot::PlanPath(const float start[3], const float control[3], const float target[3],
                                    int32_t frames, float shotPower, float savedSpeed, int32_t replan,
                                    int32_t keepPath, int32_t state)
{
    Data& d = *impl_->data;
    d.shotPower = shotPower;
    // A replan that keeps its path also keeps the old start point, from which FollowPath measures
    // distance.
    if (!(replan != 0 && keepPath != 0)) {
        float a = 0.0f, b = 0.0f;
        // Points that give no parabola (two at one distance) leave a flat path.
        game_MainGameCommon::ParabolaThrough(start, control, target, &a, &b);
        // A positive `a` opens the curve upwards, so such a replan is refused and the earlier
        // landing returned. Path, speed and pass count stay as they were, but the new shot power
        // is already stored.
        if (replan != 0 && a > 0.0f)
            return d.predictedLanding;
        d.pathCoefficients[0] = a;
        d.pathCoefficients[1] = b;
        Copy(d.pathStart, start);
        Copy(d.pathControl, control);
        Copy(d.pathTarget, target);
    }
    // The pass count is the number of accepted replans since the last fresh plan, and the saved
    // speed belongs to that fresh plan.
    if (replan != 0) {
        ++d.passCount;
    } else {
        d.passCount = 0;
        d.savedSpeed = savedSpeed;
    }
    // A path of fewer than one frame takes one: the step divides by it.
    const float n = static_cast<float>(frames < 1 ? 1 : frames);
    // With start x 0, target x 15 and 30 frames the step is 0.5 a frame. The vertical part is zero
    // because FollowPath takes the height from the curve.
    const float step[3] = {(target[0] - start[0]) / n, 0.0f, (target[2] - start[2]) / n};
    // A replan does not use the new step: it slows the present horizontal speed to 80 percent, so
    // 0.5 becomes 0.4.
    if (replan != 0) {
        impl_->SetMotion(4, BasketFlag() ? 0 : 1);
        d.velocity[0] *= 0.8f;
        d.velocity[2] *= 0.8f;
    } else {
        // For states other than Parablolic the last argument is 1, which stops Launch from turning
        // the holder into a thrower.
        Launch(state, start, step, 0, 0, 0, state != kItemStateParablolic ? 1 : 0);
    }
    // The path lands on its target after its frames.
    for (int32_t i = 0; i < std::ssize(d.predictedLanding); ++i)
        d.predictedLanding[i] = d.pathStart[i] + d.velocity[i] * n;
    return d.predictedLanding;
}

// Advances the item one frame along the planned curve. The horizontal velocity drives the motion,
// while the height is computed afresh from the distance to the path start, so no error builds up
// in it.
void gameItem::Impl::FollowPath()
{
    Data& d = *data;
    d.position[0] += d.velocity[0];
    d.position[2] += d.velocity[2];
    const float dx = d.position[0] - d.pathStart[0], dz = d.position[2] - d.pathStart[2];
    const float s = std::sqrt(dx * dx + dz * dz);
    // With coefficients -0.05 and 0.5 and a start height of 1, a distance of 5 gives -1.25 + 2.5 +
    // 1 = 2.25.
    const float y = d.pathCoefficients[0] * s * s + d.pathCoefficients[1] * s + d.pathStart[1];
    // The vertical velocity is a result here, not an input. It must be taken before the old height
    // is overwritten, or it would be zero.
    d.velocity[1] = y - d.position[1];
    d.position[1] = y;
    if (IsBallKind(d.kind) && IsBasket()) {
        d.goalPathPoint[0] = d.position[0];
        d.goalPathPoint[1] = 0.0f;
        d.goalPathPoint[2] = d.position[2];
        if (MainGameSequenceManager* sequence = Sequence())
            sequence->OnBallPathPoint(d.position);
    }
}

// The timer of 2 lets the ball sink for two steps; UpdateState then stops it on the second one and
// applies a hit stop.
void gameItemSlot::LaunchGoal(const float position[3])
{
    const float down[3] = {0.0f, -0.2f, 0.0f};
    Launch(kItemStateGoal, position, down, 2, 0, 0, 0);
}

// The direction is copied at once and must not be null. With `free` set the item is simply
// released, and the position, timer and direction have no effect.
void gameItemSlot::DropFromHand(const float position[3], int32_t free, int32_t timer, const float direction[3],
                                float angle)
{
    float v[3];
    Copy(v, direction);
    if (IsBasket()) {
        // The angle is in degrees, and x is mirrored as well as turned: at 0 the result is (-x,
        // z), at 90 it is (-z, -x). Both lines read `direction`, so writing v[0] does not disturb
        // v[2].
        const float a = angle * std::numbers::pi_v<float> / 180.0f;
        v[0] = -(std::sin(a) * direction[2] + std::cos(a) * direction[0]);
        v[2] = std::cos(a) * direction[2] - std::sin(a) * direction[0];
    }
    if (free != 0)
        SetFree();
    else
        Launch(kItemStateDrop, position, v, timer, 0, 0, 0);
}

// ---- Per-state steps ----------------------------------------------------------------------------

void gameItem::Impl::UpdateState()
{
    // Runs one frame of the current state. The steps mostly set gravity, velocity and timers, and
    // many of them end in ApplyGravity, which also counts the state timer and triggers the change
    // to the next state.
    Data& d = *data;
    gameItemSlot& h = *owner;
    // An item neither thrown nor in flight skips the state steps. Its settle countdown still runs
    // here; a thrown drop counts the same field in ApplyGravity, so it falls once per step on
    // either route.
    if (!h.IsThrown() && d.inFlight == 0) {
        if (d.state != kItemStateThowIn && !IsRedorore())
            d.gravityScale = 1.0f;
        if (d.settleCountdown > 0 && --d.settleCountdown == 0)
            d.holder = kItemHolderFree;
        return;
    }
    // Counted before the switch, so the first step after a launch sees 1 and the checks for frame
    // 1 run then.
    ++d.stateFrames;
    const int32_t f = d.stateFrames;
    const int32_t player = h.GetOwnerPlayer();
    switch (d.state) {
    case kItemStateSshotThrough:
    case kItemStateSshotWarp:
    case kItemStateSshotObuobu:
    case kItemStateSshotCorner:
    case kItemStateSshotDivision:
    case kItemStateSshotSnake:
    case kItemStateSshotNuts:
    case kItemStateSshotFall:
    case kItemStateSshotHoming:
    case kItemStateSshotCompression:
    case kItemStateSshotAcceleration:
    case kItemStateSshotDouble:
    case kItemStateSshotExplosion:
    case kItemStateSshotFork:
    case kItemStateSshotExpansion:
        UpdateShot();
        break;
    case kItemStateMeteor:
    case kItemStateThunder: {
        // Gravity comes first because the strike below overwrites the position outright.
        ApplyGravity();
        if (f == 15)
            h.DeleteOwnedItems();
        float marker[3];
        bool found = false;
        if (d.state == kItemStateMeteor) {
            found = MarkerPosition(player, marker);
        } else {
            // The thunder strikes the first other player whose marker keeps this ball.
            for (int32_t p = 0; p < GameState::kPlayerCount && !found; ++p)
                found = p != player && MarkerPosition(p, marker, static_cast<int32_t>(d.id));
        }
        // Over frames 15 to 20 the ball slides onto the marker from one unit to the side and a
        // height of 10. At frame 17, t is 0.4, which puts it 0.6 to the side at height 6.2.
        // Without a marker the position is left alone.
        if (f >= 15 && f <= 20 && found) {
            const float t = static_cast<float>(f - 15) / 5.0f;
            d.position[0] = marker[0] - (1.0f - t);
            d.position[1] = 10.0f * (1.0f - t) + 0.5f * t;
            d.position[2] = marker[2];
            d.sizeFactor = d.kind == item_dekaball ? 2.0f : 3.0f;
        }
        if (f > 20)
            Remove();
        break;
    }
    case kItemStateRef:
        d.gravityScale = d.verticalAcceleration = 0.0f;
        if (f % 6 == 0) {
            float at[3];
            h.GetHoldPosition(at);
            PlayOwnerEffect(player, "_ptc", at);
        }
        break;
    case kItemStateRotate:
        ApplyGravity();
        if (f % 3 == 0) {
            float at[3];
            h.GetHoldPosition(at);
            PlayOwnerEffect(player, "_ptc1", at);
        }
        break;
    case kItemStateUpSPShoot:
        ApplyGravity();
        if (f == 15)
            h.DeleteOwnedItems();
        if (f > 20)
            Remove();
        break;
    case kItemStateRapidBall:
        ApplyGravity();
        // Leaving the case here keeps the trail effect from being played for an item just removed.
        if (f > 15) {
            Remove();
            break;
        }
        if (f % 3 == 0) {
            float at[3];
            h.GetHoldPosition(at);
            PlayOwnerEffect(player, "_rapidshot", at);
        }
        break;
    // The height comes from the curve in FollowPath, so this state must not set a gravity of its
    // own.
    case kItemStateParablolic:
        break;
    case kItemStateGoal:
    case kItemStateBoundAfterGoal:
        // When the timer runs out the ball stands still under almost no gravity for the hit stop.
        // From the next step on, the timer is zero and the ball falls gently at 0.1.
        if (d.stateTimer > 0) {
            if (--d.stateTimer == 0) {
                d.gravityScale = 0.001f;
                d.verticalAcceleration = 0.0f;
                d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
                h.SetHitStop(10);
            }
        } else {
            d.gravityScale = 0.1f;
        }
        break;
    case kItemStatePrevThrowIn:
        // The item hovers until the timer drops to 60. That remainder is not reset, so
        // ApplyGravity counts 60 more steps in ThowIn before the ball becomes free.
        if (--d.stateTimer < kThrowInStart) {
            d.state = kItemStateThowIn;
            d.stateFrames = 0;
            AttachShadow();
            d.afterimageTimer = 1200;
            d.afterimageLife = 17;
            active = 1;
            if (!h.IsDodgeBall())
                SetMotion(2, BasketFlag() ? 0 : 1);
            MainGameSequenceManager* sequence = Sequence();
            if (sequence != nullptr && sequence->IsThrowInDisplayed())
                sequence->RequestThrowInDisplays();
            if (d.kind == item_basketball || d.kind == item_chanceball_basket || d.kind == item_crashball) {
                // Basketball gives 2200, the chance ball 2201 and the crash ball 2202.
                const int32_t cue = kLiveThrowIn + (d.kind == item_basketball ? 0 : (d.kind == item_crashball ? 2 : 1));
                RequestLiveComment(cue, -1, kLivePriority, 0);
            }
        } else {
            d.gravityScale = d.verticalAcceleration = 0.0f;
            // The timer falls by one per step, so this equality holds once per throw-in.
            if (d.stateTimer == kSpecialBallDisplayAt &&
                (d.kind == item_chanceball_basket || d.kind == item_crashball)) {
                if (MainGameSequenceManager* sequence = Sequence())
                    sequence->RequestSpecialBallDisplay();
            }
        }
        break;
    case kItemStateGoalThunderMove:
        ThunderStep();
        break;
    case kItemStateGoalBackBoard:
        // The impact speed is saved before the ball is stopped, because the rebound on the next
        // frame is built from it. This reuses the field in which PlanPath keeps its speed.
        if (f <= 1) {
            d.savedSpeed = Length(d.velocity);
            d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
            game_MainGameCommon::GetInstance()->ShakeCamera(4, 0.0f, 0.02f);
        } else if (f == 2) {
            // The rebound stays slow however hard the ball struck: an impact speed of 0.2 is cut
            // to 0.06, and one of 0.01 is raised to 0.03.
            const float x = Clamp(d.savedSpeed, 0.03f, 0.06f);
            d.velocity[0] = BasketFlag() ? x : -x;
            d.velocity[1] = 0.06f;
            d.velocity[2] = 0.0f;
            d.gravityScale = 0.0f;
        }
        KeepInCourt();
        break;
    case kItemStateGoalRotateSpin:
    case kItemStateGoalRotateMove:
        --d.stateTimer;
        if (f <= 1) {
            d.gravityScale = d.verticalAcceleration = 0.0f;
            if (motionEffect != 0)
                d.motionType = 0;
        }
        KeepInCourt();
        break;
    case kItemStateGoalBound:
        GoalBoundStep();
        break;
    case kItemStateGoalRotateMoveGoalIn:
    case kItemStateGoalRotateSpinGoalIn:
    case kItemStateFrontShockWave:
        --d.stateTimer;
        if (f <= 1) {
            d.gravityScale = 0.02f;
            d.verticalAcceleration = 0.0f;
        }
        KeepInCourt();
        break;
    case kItemStateSkillThrow: {
        if (f % 6 == 0)
            PlayOwnerEffect(d.lastHolder, "_p3", d.position);
        // The remainder of a negative number is negative in C++, so 360 is added before the second
        // one: 0 - 12 becomes 348.
        int32_t spin = d.spinAngle + (d.velocity[0] >= 0.0f ? 12 : -12);
        spin = ((spin % 360) + 360) % 360;
        d.spinAngle = static_cast<int16_t>(spin);
        ApplyGravity();
        break;
    }
    case kItemStateBasketSpAccelDrive: {
        const float side = BasketFlag() ? 1.0f : -1.0f;
        if (f <= 1)
            d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
        // The filled effect slot keeps the drive effect from being started anew on each grounded
        // frame.
        if (d.grounded != 0 && d.effects[3] == nullptr) {
            EffectCall drive;
            drive.name = "bsk_acceldrive";
            drive.position = d.position;
            drive.attach = true;
            drive.offset[0] = -1.5f * side;
            drive.mirror = BasketFlag() ? 0 : 1;
            drive.layer = kLayerMotion;
            d.effects[3] = Play(drive);
        }
        // The drive sets its own timer of 30 on frame 2 and counts it from frame 3, so it expires
        // on frame 32. The timer given at launch plays no part.
        if (f == 2) {
            d.velocity[0] = 0.25f * side;
            d.stateTimer = 30;
        } else if (f > 2) {
            OnStateTimerExpired();
        }
        if (d.grounded == 0)
            StopHandle(d.effects[3]);
        break;
    }
    case kItemStateBasketSpAccelParabolic:
        // Ends the drive effect that AccelDrive may have left in this slot.
        if (f <= 1)
            StopHandle(d.effects[3]);
        break;
    case kItemStateBasketSpNutsSpin:
        if (f == 1) {
            const float at[3] = {d.position[0], d.position[1] + 1.2f, d.position[2]};
            EffectCall spin;
            spin.name = "bsk_nutsspin";
            spin.position = at;
            spin.mirror = BasketFlag() ? 1 : 0;
            if (EffectObjectBase* e = Play(spin)) {
                if (game_EffectManager* effects = game_MainGameCommon::GetInstance()->GetEffectManager())
                    effects->SetRotationOf(EffectSerialOf(e), BasketFlag() ? 90.0f : -90.0f);
            }
        }
        ApplyGravity();
        break;
    case kItemStateNormalShot:
    case kItemStateChargeShot:
    case kItemStateChargeShot2:
    case kItemStateChargeShotAir:
    case kItemStateLazor:
    case kItemStateDrop:
    case kItemStateDropViolation:
    case kItemStateBound:
    case kItemStateBound2:
    case kItemStateThowIn:
    case kItemStateBasketSpAccelThrow:
    case kItemStateBasketSpNutsThrow:
    case kItemStateBasketSpNutsBound:
    case kItemStateBasketSpWarpThrow:
    case kItemStateBasketSpWarpHide:
    case kItemStateBasketSpWarpGoal:
    case kItemStateNone:
    default: // a state byte outside the table flies as a plain one
        ApplyGravity();
        break;
    }
    // A step above may have removed the item, and an empty one must not be resized or have its
    // flags changed.
    if (d.kind == item_none)
        return;
    // Reapplied on each step in these two match types, so another size set outside a shot state
    // lasts until the next step at most.
    if (!IsShotStateNumber(d.state)) {
        const int32_t type = MatchType();
        if (type == kGameTypeRun || type == kGameTypeDidaz) {
            if (d.kind == item_banana)
                d.sizeFactor = 1.3f;
            else if (d.kind == item_didaz_trap_c)
                d.sizeFactor = 1.2f;
        }
    }
    // A waiting throw-in keeps its flag, since clearing it could send the next step into the early
    // return and stop its timer. For other states this ends the flight.
    if ((d.grounded != 0 || h.IsHeld()) && d.state != kItemStatePrevThrowIn)
        d.inFlight = 0;
}

void gameItem::Impl::ApplyGravity()
{
    // Chooses the gravity for this frame and, while the state timer runs, counts it down. With the
    // timer at zero, full gravity applies, except that dodgeball kinds in the listed falling
    // states keep the value they have.
    Data& d = *data;
    const bool dodge = IsDodgeBallKind(d.kind);
    if (d.state == kItemStateDrop && d.settleCountdown > 0 && --d.settleCountdown == 0)
        d.holder = kItemHolderFree;
    if (d.stateTimer <= 0) {
        if (!(dodge && (d.state == kItemStateDropViolation || d.state == kItemStateBound || d.state == kItemStateBound2 || d.state == kItemStateThowIn)))
            d.gravityScale = 1.0f;
        return;
    }
    MainGameSequenceManager* sequence = Sequence();
    // The kind tests come before the state tests and win over them: a slime bullet in the Drop
    // state gets 1.0, not the drop gravity of the match.
    if (GetItemKindClass(d.kind) == 4) {
        d.gravityScale = MatchType() == kGameTypeRun ? 0.25f : 1.0f;
    } else if (d.kind == item_slime_bullet) {
        d.gravityScale = 1.0f;
    } else if (d.kind == item_snow_man) {
        d.gravityScale = 0.5f;
    } else if (d.state == kItemStateDrop) {
        d.gravityScale = sequence != nullptr ? sequence->GetDropGravity() : 1.0f;
    } else if (d.state == kItemStateThowIn) {
        d.gravityScale = dodge ? 0.2f : (sequence != nullptr ? sequence->GetThrowInGravity() : 1.0f);
    } else if (d.state == kItemStateSkillThrow) {
        d.gravityScale = 0.18f;
    } else if (d.state == kItemStateBasketSpAccelThrow) {
        d.gravityScale = 1.0f;
    } else {
        // A timed shot flies straight, without gravity, until its timer ends. A dodgeball kind is
        // also put back to normal scale, and on its first frame it is clamped to the court.
        if (dodge) {
            owner->SetUniformScale(1.0f);
            if (d.stateFrames == 1)
                ClampToCourt(0.1f, 0.3f);
        }
        d.gravityScale = d.verticalAcceleration = 0.0f;
    }
    // This has to come last: on expiry it may set a gravity of 1.0, which the line above would
    // otherwise reset to zero.
    OnStateTimerExpired();
}

void gameItem::Impl::OnStateTimerExpired()
{
    Data& d = *data;
    gameItemSlot& h = *owner;
    // Called on each timed step, not just at the end: it takes one off the timer and goes on when
    // the result is below 1. A timer of 1 therefore expires in this very call.
    if (--d.stateTimer >= 1)
        return;
    const bool flag = BasketFlag();
    switch (d.state) {
    case kItemStateDrop:
    case kItemStateDropViolation:
    case kItemStateThowIn:
        d.holder = kItemHolderFree;
        break;
    case kItemStateBasketSpAccelDrive: {
        // The drive ends: its thrower shoots the follow-up into the goal; without one the
        // ball is loose.
        gameCharacter* thrower = Character(h.GetOwnerPlayer() >= 0 ? h.GetOwnerPlayer() : d.lastHolder);
        if (thrower == nullptr) {
            d.holder = kItemHolderFree;
            break;
        }
        float start[3];
        Copy(start, d.position);
        thrower->ThrowFollowUp(start, kFollowUpChance, 1, 46, kFollowUpSpeed);
        break;
    }
    case kItemStateBasketSpNutsSpin: {
        // The ball leaves the spin straight for the top goal at a speed of 0.2. With no goal
        // found, the direction is still zero when it reaches Normalise.
        float goal[3], dir[3] = {0.0f, 0.0f, 0.0f};
        if (TopGoalPosition(goal)) {
            for (int32_t i = 0; i < std::ssize(dir); ++i)
                dir[i] = goal[i] - d.position[i];
        }
        const float up[3] = {0.0f, 1.0f, 0.0f};
        Normalise(dir, up);
        for (int32_t i = 0; i < std::ssize(dir); ++i)
            d.velocity[i] = 0.2f * dir[i];
        // The state is changed directly, not through Launch, so the frame counter must be reset by
        // hand. The spent timer makes ApplyGravity use full gravity from the next step.
        d.state = kItemStateBasketSpNutsBound;
        d.stateFrames = 0;
        SetMotion(7, flag ? 0 : 1);
        break;
    }
    case kItemStateBasketSpWarpThrow: {
        SetMotion(0, 0);
        // The ball disappears in a puff of smoke and waits, motionless, for the 60 timer steps
        // that lead to the WarpHide case.
        active = 0;
        h.ClearAfterimages();
        const float at[3] = {d.position[0], d.position[1] - 0.5f, d.position[2]};
        EffectCall smoke;
        smoke.name = "change_smoke";
        smoke.position = at;
        smoke.mirror = 1;
        Play(smoke);
        d.state = kItemStateBasketSpWarpHide;
        d.stateFrames = 0;
        d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
        d.stateTimer = 60;
        break;
    }
    case kItemStateBasketSpWarpHide: {
        // Starting from the ball's own position means that it reappears where it vanished when
        // there is no goal. Otherwise it comes out 1.2 above the goal and, with no velocity and no
        // timer left, drops from there.
        float goal[3] = {d.position[0], d.position[1], d.position[2]};
        if (TopGoalPosition(goal))
            goal[1] += 1.2f;
        Copy(d.position, goal);
        active = 1;
        h.StartAfterimages();
        const float at[3] = {d.position[0], d.position[1] - 0.5f, d.position[2]};
        EffectCall smoke;
        smoke.name = "change_smoke";
        smoke.position = at;
        Play(smoke);
        d.state = kItemStateBasketSpWarpGoal;
        d.stateFrames = 0;
        d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
        SetMotion(4, flag ? 0 : 1);
        break;
    }
    default:
        // A shot that runs out of time loses half its horizontal speed and falls as a bouncing
        // ball. Kinds that are not dodgeballs vanish instead.
        if (IsDodgeBallKind(d.kind)) {
            d.gravityScale = 1.0f;
            d.velocity[0] *= 0.5f;
            d.velocity[2] *= 0.5f;
            d.state = kItemStateBound;
        } else {
            d.holder = kItemHolderVanishing;
            d.stateTimer = 0;
        }
        break;
    }
}

// ---- Hitting a character ------------------------------------------------------------------------

void gameItemSlot::OnHitCharacter(int32_t player)
{
    if (!IsInUse())
        return;
    Data& d = *impl_->data;
    // Found before Bounce and the state changes below. An item without an owner is credited to its
    // last holder.
    const int32_t thrower = GetOwnerPlayer() >= 0 ? GetOwnerPlayer() : d.lastHolder;
    Bounce(180, nullptr);
    // A struck item leaves its planned curve, and the state tests below then see it as a normal
    // shot.
    if (d.state == kItemStateParablolic)
        d.state = kItemStateNormalShot;
    switch (d.kind) {
    case item_freeze_ball:
    case item_mud_ball:
    case item_banana:
    case item_balloon:
    case item_pie:
    case item_didaz_trap_a:
    case item_didaz_trap_b:
    case item_didaz_trap_c:
        Remove();
        return;
    default:
        break;
    }
    if (!IsRedorore())
        return;
    if (d.state == kItemStateSshotWarp)
        d.tintColour = 0xFFFFFFFFu;
    // The explosion must be handled before the last block of this method, which replaces the shot
    // state with Bound.
    if (d.state == kItemStateSshotExplosion) {
        ItemShotRecord record;
        const bool known = impl_->ReadShotRecord(&record);
        float size = 1.2f;
        // The parameter is a percentage of the normal 1.2: a value of 150 gives a size of 1.8 and
        // an effect scale of 1.5.
        if (known && record.changeType == ItemShotRecord::kChangeAttackSize)
            size = static_cast<float>(record.changeParam) / 100.0f * 1.2f;
        const gameCharacter* hit = Character(player);
        const CharacterVec3* at = hit != nullptr ? hit->GetPosition() : nullptr;
        // The blast sits at the ball horizontally but at the height of the character hit, or at
        // the ball's height when that is not available.
        const float point[3] = {d.position[0], at != nullptr ? at->y : d.position[1], d.position[2]};
        EffectCall blast;
        blast.name = "explosion";
        blast.position = point;
        blast.player = thrower;
        blast.scale = size / 1.2f;
        EffectObjectBase* effect = Play(blast);
        game_EffectManager* effects = game_MainGameCommon::GetInstance()->GetEffectManager();
        // Without a shot record the blast is drawn but gets no hit sphere, since its power comes
        // from the record.
        if (effect != nullptr && effects != nullptr && known) {
            const float sphere[3] = {size, size, size};
            // With a hit scale of 1, a first parameter of 2 and a second of 3, this is (1.5 + 0.5)
            // * 2 * 1000 = 4000.
            const float power = GetHitPowerScale(0) * (static_cast<float>(record.exParams[1]) * 0.5f + 0.5f) *
                                static_cast<float>(record.exParams[0]) * 1000.0f;
            // A reaction hit sphere carrying the ball's kind for 5 frames; its power and
            // duration go to the effect's parameter word and byte.
            const int32_t serial = EffectSerialOf(effect);
            effects->SetHitReactionAOf(serial, 2, sphere, kExplosionHitFrames, 0, d.kind, nullptr);
            effects->SetEffectParamsOf(serial, static_cast<int32_t>(power), record.exParams[1], 0);
            // The player already hit by the ball is marked as struck on the blast's hit record.
            // The range check keeps the shift within the player bits.
            if (EffectHandle* hitRecord = effects->FindHitEffectOf(effect); hitRecord != nullptr && player >= 0 && player < GameState::kPlayerCount)
                hitRecord->SetFlags(1u << (EffectHandle::kStruckMarkBit + player));
        }
    }
    // States beyond kItemStateLastSpecial stay as they are, so a ball already bouncing is not
    // restarted. This too depends on the order of the state numbers.
    if (d.state <= kItemStateLastSpecial) {
        d.state = kItemStateBound;
        d.wallPass = 0;
        d.gravityScale = 0.2f;
        d.verticalAcceleration = 0.0f;
        d.wallGuard = 10;
    }
}
