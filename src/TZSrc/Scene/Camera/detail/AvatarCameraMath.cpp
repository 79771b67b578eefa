/*
 * Works out the shared steps of the avatar camera modes: orbit offsets, zoom blends, manual
 * control and the look-at framing. The functions keep no state of their own: they change the
 * caller's values and effect through references, and read the match sequence and the saved options
 * afresh on each call. LookAtFollow is the one that runs over several frames, and its progress
 * lives in the effect passed in.
 */
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Camera/CameraController.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace avatar_camera {

CameraVec3 Orbit(float distance, float pitch, float yaw)
{
    float out[3];
    Scene::Common::Camera::OrbitOffset(distance, pitch, yaw, out);
    return {out[0], out[1], out[2]};
}

ZoomValues BlendZoom(const ZoomValues& current, const ZoomValues& previous, int32_t counter, int32_t window)
{
    if (counter > window)
        return current;
    // With a window of 10 and a counter of 5, w is 0.25, so a distance going from 12 to 8 stands
    // at 9; w reaches 0 when the counter equals the window.
    const float f = static_cast<float>(counter) / static_cast<float>(window);
    const float w = (1.0f - f) * (1.0f - f);
    return {current.distance + (previous.distance - current.distance) * w,
            current.lookAhead + (previous.lookAhead - current.lookAhead) * w,
            current.pitch + (previous.pitch - current.pitch) * w};
}

bool InSubPhase(SequenceSubPhase subPhase)
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return sequence != nullptr && sequence->CheckPhase(subPhase, -1);
}

bool InSubPhases123() { return InSubPhase(kSubIntroCue) || InSubPhase(kSubEntry) || InSubPhase(kSubIntroduction); }

int32_t SequenceCounter() { return game_MainGameCommon::GetInstance()->GetSequenceCounter(); }

void ApplyManualControl(const AvatarCameraInput& input, float& yaw, float& pitch, float& distance)
{
    const SystemData& save = *GetSystemData();
    const bool invertX = GetRecordWord(save, SaveOption::kCameraInvertHorizontal) != 0;
    const bool invertY = GetRecordWord(save, SaveOption::kCameraInvertVertical) != 0;
    if (input.left != 0)
        yaw += invertX ? -2.0f : 2.0f;
    else if (input.right != 0)
        yaw += invertX ? 2.0f : -2.0f;
    // One turn is enough for a yaw already in 0..360, as a step is 2 degrees: 359 + 2 becomes 1.
    if (yaw < 0.0f)
        yaw += 360.0f;
    if (yaw > 360.0f)
        yaw -= 360.0f;
    if (input.zoomModifier == 0) {
        if (input.up != 0)
            pitch += invertY ? -1.0f : 1.0f;
        else if (input.down != 0)
            pitch += invertY ? 1.0f : -1.0f;
    } else {
        if (input.up != 0)
            distance -= 0.2f;
        else if (input.down != 0)
            distance += 0.2f;
        if (distance <= 2.0f)
            distance = 2.0f;
        if (distance >= 20.0f)
            distance = 20.0f;
    }
    pitch = ClampPitch(pitch);
}

void LookAtFollow(CameraLookAtEffect& effect, const CameraVec3& last, CameraVec3& t, ZoomValues& values,
                  const ZoomValues& close, int32_t endKind)
{
    const ZoomValues start = values;
    // The start calls store -10000 in all three parts as a mark for no start point yet; the first
    // follow puts the last target there, and the ease out returns to it.
    if (effect.from.x <= -1000.0f && effect.from.y <= -1000.0f && effect.from.z <= -1000.0f)
        effect.from = last;
    const int32_t c = effect.counter, duration = effect.duration;
    const auto blend = [](const ZoomValues& a, const ZoomValues& b, float f) {
        return ZoomValues{a.distance * (1.0f - f) + b.distance * f, a.lookAhead * (1.0f - f) + b.lookAhead * f,
                          a.pitch * (1.0f - f) + b.pitch * f};
    };
    if (c < 9) {
        const float f = static_cast<float>(c) * 0.125f;
        t = Blend(effect.from, effect.to, f);
        values = blend(start, close, f);
    } else if (c < duration - 8) {
        t = effect.to;
        values = close;
    } else {
        // For a duration of 60 the way back covers counters 52 to 60: 52 gives 0, 56 gives 0.5 and
        // 60 gives 1, after which the effect is closed.
        const int32_t easeStart = duration - 8;
        const float f = c >= easeStart && c <= duration ? static_cast<float>(c - easeStart) / 8.0f : -1.0f;
        t = Blend(effect.to, effect.from, f);
        values = blend(close, start, f);
    }
    if (c < duration) {
        effect.counter += 1;
    } else {
        effect.kind = endKind;
        effect.duration = 0;
        effect.counter = 0;
    }
}

} // namespace avatar_camera
