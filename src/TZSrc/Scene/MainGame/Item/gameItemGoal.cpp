// The basketball's goal sequence: the goal animations (zigzag in, off the backboard, spin
// and circle on the rim, a bounce off the rim, pushed back out) and the per-frame answer
// that lets the ball in. docs/items.md, "The goal sequence".
#include <cmath>
#include <iterator>

#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace itemplay;

namespace {

// OrbitGoal puts the ball back at this horizontal distance from goalCentre after each move, and
// ThunderStep uses it as the farthest the ball may be from pathTarget when the shaking ends, so a
// change here moves both animations.
constexpr float kRimRadius = 0.26f;
constexpr float kRimHeight = 0.15f;
// A savedState with this value means no goal animation was chosen, and StepGoalSequence then
// answers true at once.
constexpr int32_t kStateNone = 53;

// The horizontal unit vector from `from` to `to`; `fallback` when they stand on one spot.
void FlatDirection(const float from[3], const float to[3], const float fallback[3], float out[3])
{
    // The height difference is dropped, so two points straight above each other count as one spot
    // and give the fallback.
    out[0] = to[0] - from[0];
    out[1] = 0.0f;
    out[2] = to[2] - from[2];
    Normalise(out, fallback);
}

// The radial direction turned a quarter: +90 degrees, or -90 with side byte 2.
void Tangent(const float radial[3], int32_t side, float out[3])
{
    // From radial (1, 0, 0), side 2 gives (0, 0, -1) and the other sides give (0, 0, 1). The out
    // array must not be the radial array, because out[0] is written before radial[0] is read.
    if (side == 2) {
        out[0] = radial[2], out[2] = -radial[0];
    } else {
        out[0] = -radial[2], out[2] = radial[0];
    }
    out[1] = 0.0f;
}

} // namespace

bool gameItemSlot::StepGoalSequence(bool entering, const float goal[3])
{
    if (!IsInUse())
        return false;
    Impl& m = *impl_;
    Data& d = *m.data;
    game_MainGameCommon::GetInstance()->DeleteShootOrbit();
    // Without a goal the centre from an earlier call stays in use, both for the aiming below and
    // for the two orbit steps.
    if (goal != nullptr)
        Copy(m.goalCentre, goal);
    // The flight to the rim is over, so the saved animation takes its place. The ball is snapped
    // to pathTarget and the timer and frame count restart, because the switch below already judges
    // the new state in this same call.
    if (d.state == kItemStateParablolic) {
        const int32_t saved = d.savedState;
        if (saved == kStateNone)
            return true;
        Copy(d.position, d.pathTarget);
        if (saved == 38)
            m.SetMotion(3, BasketFlag() ? 0 : 1);
        d.state = static_cast<uint8_t>(saved);
        d.stateTimer = static_cast<int16_t>(GetStateDuration(saved));
        d.stateFrames = 0;
    }
    // Read after the swap above, so a state that was just entered with a duration above zero
    // counts as running.
    const bool running = d.stateTimer > 0;
    const float plusX[3] = {1.0f, 0.0f, 0.0f};
    switch (d.state) {
    // These two go by the frame count and ignore the timer: frames 0 to 5 answer false, frame 6
    // and later true.
    case kItemStateGoalBackBoard:
    case kItemStateGoalBound:
        return d.stateFrames > 5;
    case kItemStateGoalRotateSpin: {
        if (running)
            return false;
        // A spin that is not entering ends here with its state unchanged. An entering one gets a
        // second state and answers false until that state's own timer runs out.
        if (!entering)
            return true;
        d.state = kItemStateGoalRotateSpinGoalIn;
        d.stateTimer = static_cast<int16_t>(GetStateDuration(kItemStateGoalRotateSpinGoalIn));
        d.stateFrames = 0;
        // Half the present velocity is added to the way to the centre, so the ball curves in. At
        // 0.26 on the +x side with velocity 0.04 along z, the aim is (-0.26, 0, 0.02) and the new
        // velocity about (-0.05, -0.02, 0.004).
        float aim[3] = {m.goalCentre[0] - d.position[0] + d.velocity[0] * 0.5f, 0.0f,
                        m.goalCentre[2] - d.position[2] + d.velocity[2] * 0.5f};
        Normalise(aim, plusX);
        d.velocity[0] = aim[0] * 0.05f;
        d.velocity[1] = -0.02f;
        d.velocity[2] = aim[2] * 0.05f;
        return false;
    }
    case kItemStateGoalRotateMove: {
        if (running)
            return false;
        const int32_t next = entering ? 40 : 42;
        d.state = static_cast<uint8_t>(next);
        d.stateTimer = static_cast<int16_t>(GetStateDuration(next));
        d.stateFrames = 0;
        float dir[3];
        // The height takes part in this direction. A ball held by OrbitGoal sits kRimHeight above
        // the centre, so part of the unit length goes to y, and since y is then zeroed the ball
        // leaves a little slower than 0.011.
        for (int32_t i = 0; i < std::ssize(dir); ++i)
            dir[i] = entering ? m.goalCentre[i] - d.position[i] : d.position[i] - m.goalCentre[i];
        Normalise(dir, plusX);
        float u[3] = {d.velocity[0], 0.0f, d.velocity[2]};
        Normalise(u, dir);
        // The way in or out weighs three times the present heading, which keeps some of the
        // circling motion in the new path.
        float w[3] = {3.0f * dir[0] + u[0], 3.0f * dir[1] + u[1], 3.0f * dir[2] + u[2]};
        Normalise(w, dir);
        d.velocity[0] = w[0] * 0.011f;
        d.velocity[1] = 0.0f;
        d.velocity[2] = w[2] * 0.011f;
        return false;
    }
    case kItemStateGoalThunderMove:
    case kItemStateGoalRotateMoveGoalIn:
    case kItemStateGoalRotateSpinGoalIn:
    case kItemStateFrontShockWave:
        return !running;
    default:
        // The states of the special basket range answer true on the first call, and the remaining
        // ones false. The test relies on those states being consecutive numbers.
        return d.state >= kItemStateFirstBasketSpecial && d.state <= kItemStateLastBasketSpecial;
    }
}

void gameItem::Impl::ThunderStep()
{
    Data& d = *data;
    const int32_t f = d.stateFrames;
    const float plusX[3] = {1.0f, 0.0f, 0.0f};
    float along[3];
    FlatDirection(d.pathStart, d.pathTarget, plusX, along);
    // The sign flips every four frames: frame 2 jerks the ball back towards pathStart, frame 6 on
    // towards pathTarget, and frames 4 and 8 stop it.
    const float sign = (f / 4) % 2 == 0 ? -1.0f : 1.0f;
    if (f <= 1) {
        // The speed has to be saved before the velocity is cleared, since the final throw scales
        // its direction by it.
        d.savedSpeed = Length(d.velocity);
        d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
    } else if (f <= 8) {
        if (f % 4 == 0) {
            d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
        } else if (f % 4 == 2) {
            d.velocity[0] = along[0] * 0.234f * sign;
            d.velocity[1] = -0.02f;
            d.velocity[2] = along[2] * 0.234f * sign;
            game_MainGameCommon::GetInstance()->ShakeCamera(4, 0.0f, 0.05f);
        }
    } else {
        // The zero timer makes StepGoalSequence answer true for the thunder state on its next
        // call.
        d.stateTimer = 0;
        const float dx = d.position[0] - d.pathTarget[0], dz = d.position[2] - d.pathTarget[2];
        // A ball shaken too far out returns to the rim along its own direction and to the target's
        // height. One within the radius keeps its position.
        if (std::sqrt(dx * dx + dz * dz) > kRimRadius) {
            float out[3];
            FlatDirection(d.pathTarget, d.position, plusX, out);
            d.position[0] = d.pathTarget[0] + out[0] * kRimRadius;
            d.position[1] = d.pathTarget[1];
            d.position[2] = d.pathTarget[2] + out[2] * kRimRadius;
        }
        d.velocity[0] = along[0] * 0.234f * sign;
        d.velocity[1] = -0.2f;
        d.velocity[2] = along[2] * 0.234f * sign;
        const float down[3] = {0.0f, -1.0f, 0.0f};
        // The fixed numbers above give just the angle, and the saved speed gives the length. With
        // the path along x, sign -1 and a saved speed of 0.1, the velocity becomes about (-0.076,
        // -0.065, 0).
        Normalise(d.velocity, down);
        for (float& v : d.velocity)
            v *= d.savedSpeed;
    }
    KeepInCourt();
}

void gameItem::Impl::GoalBoundStep()
{
    Data& d = *data;
    const int32_t f = d.stateFrames;
    // The ball freezes on the first frames and is pushed off on frame 4, before StepGoalSequence
    // begins to answer true on frame 6.
    if (f <= 1) {
        d.savedSpeed = Length(d.velocity);
        d.velocity[0] = d.velocity[1] = d.velocity[2] = 0.0f;
        game_MainGameCommon::GetInstance()->ShakeCamera(4, 0.0f, 0.02f);
    } else if (f == 4) {
        // The zero fallback means a ball standing right on pathStart gets no sideways push.
        const float none[3] = {0.0f, 0.0f, 0.0f};
        float back[3];
        FlatDirection(d.position, d.pathStart, none, back);
        d.velocity[0] = back[0] * 0.005f;
        d.velocity[2] = back[2] * 0.005f;
        // With this goal kind the x speed has a fixed size and only its sign is kept. Zero counts
        // as positive, so the ball always leaves along x.
        if (TopGoalKind() == 2)
            d.velocity[0] = d.velocity[0] < 0.0f ? -0.004f : 0.004f;
        // A harder shot bounces higher within limits: a saved speed of 0.1 gives 0.04, below 0.075
        // the result stays at 0.03, and above 0.125 at 0.05.
        d.velocity[1] = Clamp(d.savedSpeed * 0.4f, 0.03f, 0.05f);
        d.gravityScale = 0.03f;
    }
    KeepInCourt();
}

void gameItem::Impl::OrbitGoal()
{
    Data& d = *data;
    // The ball moves in a straight line along the tangent, is put back on the circle further down
    // and gets a new tangent there, so repeated calls carry it round the rim.
    d.position[0] += d.velocity[0];
    d.position[2] += d.velocity[2];
    const float speed = Length(d.velocity);
    // A slow ball does not stop just anywhere. Except with goal kind 2 it must be on the -x side
    // of the centre when BasketFlag is set, and on the other side when it is not.
    if (speed < 0.005f && (TopGoalKind() == 2 || (d.position[0] - goalCentre[0] >= 0.0f) != BasketFlag())) {
        d.stateTimer = 0;
        return;
    }
    const int32_t type = speed > 0.1f ? 4 : (speed > 0.03f ? 2 : 3);
    // SetMotion stops and restarts the effect, so it is called on a change of type and not on each
    // frame.
    if (type != d.motionType)
        SetMotion(type, BasketFlag() ? 0 : 1);
    // At the goal's very centre the ball goes out along +x.
    const float plusX[3] = {1.0f, 0.0f, 0.0f};
    float radial[3];
    FlatDirection(goalCentre, d.position, plusX, radial);
    d.position[0] = goalCentre[0] + radial[0] * kRimRadius;
    d.position[1] = goalCentre[1] + kRimHeight;
    d.position[2] = goalCentre[2] + radial[2] * kRimRadius;
    float turn[3];
    Tangent(radial, d.side, turn);
    // Below 0.005 the speed is no longer reduced, so the ball can still creep round to the side
    // where it may stop. From 0.02 it takes 15 frames to fall below 0.015 and 27 more to fall
    // below 0.005.
    float factor = 1.0f;
    if (speed >= 0.015f)
        factor = 0.98f;
    else if (speed >= 0.005f)
        factor = 0.96f;
    d.velocity[0] = turn[0] * speed * factor;
    d.velocity[1] = 0.0f;
    d.velocity[2] = turn[2] * speed * factor;
}

void gameItem::Impl::OrbitGoalIn()
{
    Data& d = *data;
    for (int32_t i = 0; i < std::ssize(d.position); ++i)
        d.position[i] += d.velocity[i];
    const float speed = Length(d.velocity);
    if (speed < 0.01f) {
        d.stateTimer = 0;
        return;
    }
    const float plusX[3] = {1.0f, 0.0f, 0.0f};
    float radial[3];
    FlatDirection(goalCentre, d.position, plusX, radial);
    // A quarter of the horizontal distance is lost on each call, 0.26 to 0.195 to about 0.146,
    // while the turn below keeps the ball circling, which draws a spiral. The height changes by
    // velocity[1] alone, which this step leaves as it is.
    d.position[0] = goalCentre[0] + (d.position[0] - goalCentre[0]) * 0.75f;
    d.position[2] = goalCentre[2] + (d.position[2] - goalCentre[2]) * 0.75f;
    float turn[3];
    Tangent(radial, d.side, turn);
    d.velocity[0] = turn[0] * speed * 0.98f;
    d.velocity[2] = turn[2] * speed * 0.98f;
}
