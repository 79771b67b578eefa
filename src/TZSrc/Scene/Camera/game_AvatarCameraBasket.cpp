/*
 * Turns the target in the shared camera record into an eye, a look-at point and a lens for
 * basketball. Update either lets a running look-at effect move the target or calls Follow, which
 * picks the zoom level and then damps, limits and eases the target. Manual control, the smoothed
 * extras and the orbit offset come after that and leave the target itself alone. m_last carries
 * the finished target into the next frame, where the damping and easing start from it.
 */
#include "TZSrc/Scene/Camera/game_AvatarCameraBasket.h"

#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"

using namespace avatar_camera;

namespace {

constexpr int32_t kLevelHold = 44;  // a level holds while the counter is 44 or less
// Shorter than the hold, so a blend has ended before the level can change again.
constexpr int32_t kLevelBlend = 30;

// Basketball zoom levels; level 0 or an unlisted one reads as level 2.
ZoomValues BasketLevelValues(int32_t level)
{
    switch (level) {
    case 1:
        return {8.0f, 3.0f, 17.0f};
    case 3:
        return {14.0f, 7.0f, 19.0f};
    case 4:
        return {0.0f, 5.0f, 17.0f};
    default:
        return {10.0f, 5.0f, 17.0f};
    }
}

enum Smoothed : int32_t { kSmoothX = 0, kSmoothY, kSmoothZ, kSmoothLookHeight, kSmoothFov, kSmoothCount };

} // namespace

void game_AvatarCameraBasket::Init()
{
    m_main = {10.0f, 0.0f, -5.0f, 13.0f};
    // Level 4 has distance 0, so with it as the previous level the first blend moves outwards to
    // level 2's distance of 10.
    m_zoom.Set(2, 4);
    m_last = {};
    m_second = {10.0f, 0.0f, 5.0f, 18.0f};
}

void game_AvatarCameraBasket::SelectZoom(const AvatarCameraInput& input)
{
    m_zoom.BeginFrame(2);
    // The count restarts only when the level differs. Past 44 it keeps running, so a change of
    // attacking then switches the level on that same frame, while a fresh level stays for 45
    // frames.
    if (m_zoom.counter > kLevelHold)
        m_zoom.Change(input.attacking != 0 ? 3 : 2);
    const ZoomValues values =
        BlendZoom(BasketLevelValues(m_zoom.level), BasketLevelValues(m_zoom.previous), m_zoom.counter, kLevelBlend);
    m_main.distance = values.distance;
    m_main.lookAhead = values.lookAhead;
    m_main.pitch = values.pitch;
}

void game_AvatarCameraBasket::Follow(const AvatarCameraInput& input, CameraVec3& t)
{
    SelectZoom(input);
    // dx is made positive along the attack, which runs towards -x for side 0. On side 1 with a
    // last x of 5, a point at 4 becomes 4.99.
    float dx = t.x - m_last.x;
    if (input.attackSide == 0)
        dx = -dx;
    if (dx < 0.0f)
        t.x = t.x * 0.01f + m_last.x * 0.99f;  // hardly against the attack

    CameraVec3 low, high;
    GetTrackBounds(&t, &low, &high);
    // In a hold the target stays put while the point is within 3 of the eye in x. Beyond that it
    // is moved 3 towards the eye: with the eye at 0, a point at 5 gives 2. The replaced bounds lie
    // exactly 3 away, so the x limits below leave that step alone.
    if (input.hold != 0 && input.attacking == 0) {
        low.x = t.x - 3.0f;
        high.x = t.x + 3.0f;
        const float eyeX = Data().eye.x;
        if (t.x >= eyeX - 3.0f && t.x <= eyeX + 3.0f) {
            t = m_last;
            return;
        }
        t.x += t.x < eyeX - 3.0f ? 3.0f : -3.0f;
    }
    if (input.attackSide == 1) {
        if (t.x > high.x)
            t.x = high.x;
    } else if (input.attackSide == 0) {
        if (t.x < low.x)
            t.x = low.x;
    }
    t.y = ClampTo(t.y, low.y, 5.0f);
    t.z = ClampTo(t.z, low.z, high.z);

    // Level 3 can outlast the attack until its hold runs out. The x easing then continues, but the
    // goal framing inside stops.
    if (m_zoom.level == 3) {
        t.x = t.x * 0.1f + m_last.x * 0.9f;
        if (input.attacking != 0) {
            t.z += 1.5f;
            t.y = (t.y - 0.5f) * 0.2f + m_last.y * 0.8f;
            MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
            const game_StageObject* goal = sequence != nullptr ? sequence->GetTopBasketGoal() : nullptr;
            if (goal != nullptr) {
                // The shift points from the goal back along the attack, and is 1 shorter near the
                // goal. Only 5 percent is applied each frame, so the view drifts to the goal.
                const float s = input.nearGoal == 0 ? (input.attackSide == 0 ? 7.8f : -5.8f)
                                                    : (input.attackSide == 0 ? 6.8f : -4.8f);
                t.x = (goal->GetPositionConst()[0] + goal->GetOffset()[0] + s) * 0.05f + t.x * 0.95f;
                t.z = t.z * 0.95f;
            }
        }
    }
}

void game_AvatarCameraBasket::Update(AvatarCameraInput* input)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    // These stay zero during a look-at effect, so the smoothed offsets fade by a tenth per frame
    // instead of dropping at once.
    float extras[kSmoothCount] = {};
    if (d.lookAtEffect.counter > 0) {
        ZoomValues values = BasketLevelValues(m_zoom.level);
        LookAtFollow(d.lookAtEffect, m_last, t, values, BasketLevelValues(1), CameraLookAtEffect::kNone);
        m_main.distance = values.distance, m_main.lookAhead = values.lookAhead, m_main.pitch = values.pitch;
    } else {
        Follow(*input, t);
        static constexpr float kNearGoal[kSmoothCount] = {-0.5f, 4.8f, 1.5f, -10.3f, -3.0f};
        static constexpr float kAttacking[kSmoothCount] = {-0.5f, 2.8f, 2.3f, -7.8f, 8.0f};
        static constexpr float kOpen[kSmoothCount] = {0.0f, 3.3f, 1.0f, -6.6f, 9.0f};
        const float* chosen = input->nearGoal != 0 ? kNearGoal : (input->attacking != 0 ? kAttacking : kOpen);
        for (int i = 0; i < kSmoothCount; ++i)
            extras[i] = chosen[i];
    }
    // Must follow the zoom choice, which rewrites distance and pitch every frame; yaw is not
    // rewritten there and carries over.
    ApplyManualControl(*input, m_main.yaw, m_main.pitch, m_main.distance);

    const CameraVec3 offset = Orbit(m_main.distance, m_main.pitch, m_main.yaw);
    for (int i = 0; i < kSmoothCount; ++i)
        m_smoothed[i] = m_smoothed[i] * 0.9f + extras[i] * 0.1f;
    // The court camera stands 1.8 in front of its follow point: placed from a copy, so the
    // kept target, where the next frame's follow starts, stays on the court.
    CameraVec3 placed = t;
    if (d.lookAtEffect.counter <= 0)
        placed.z -= 1.8f;
    const CameraVec3 p =
        Add(Add(placed, targetOffset), {m_smoothed[kSmoothX], m_smoothed[kSmoothY], m_smoothed[kSmoothZ]});
    // During the countdown the look-at point and the eye's x close 5 percent of the gap per frame;
    // the eye's y and z are set directly.
    const float k = InSubPhase(kSubCountdown) ? 0.05f : 1.0f;
    const CameraVec3 goal{p.x, p.y + 1.0f + m_smoothed[kSmoothLookHeight] + lookHeightExtra, p.z + m_main.lookAhead};
    d.lookAt = Blend(d.lookAt, goal, k);
    d.up = {0.0f, 1.0f, 0.0f};
    d.eye = {d.eye.x * (1.0f - k) + (p.x + offset.x) * k, p.y + offset.y, p.z + offset.z};
    d.aspect = kAspect;
    // With no fovExtra this settles at 54 in open play, 53 when attacking and 42 near the goal.
    d.fieldOfView = d.fieldOfView * 0.95f + (45.0f + m_smoothed[kSmoothFov] + fovExtra) * 0.05f;

    d.secondEye = Orbit(m_second.distance, m_second.pitch, m_second.yaw);
    d.secondLookAt = {0.0f, 1.0f, m_main.lookAhead};
    d.secondUp = {0.0f, 1.0f, 0.0f};
    m_last = t;
}
