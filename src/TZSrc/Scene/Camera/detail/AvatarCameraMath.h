#pragma once
// Small vector steps the avatar camera modes share. Each is written out in the order the
// modes compute it, so the floats come out the same on every machine.
#include <cstdint>

#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/MainGame/SequencePhases.h"

namespace avatar_camera {

constexpr float kAspect = 16.0f / 9.0f;

inline CameraVec3 Add(const CameraVec3& a, const CameraVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline CameraVec3 Sub(const CameraVec3& a, const CameraVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// a (1 - f) + b f, per component.
inline CameraVec3 Blend(const CameraVec3& a, const CameraVec3& b, float f)
{
    return {a.x * (1.0f - f) + b.x * f, a.y * (1.0f - f) + b.y * f, a.z * (1.0f - f) + b.z * f};
}

// (0, 0, -distance) turned about x by the pitch, then about y by the yaw (degrees).
CameraVec3 Orbit(float distance, float pitch, float yaw);

// Below low gives low, above high gives high (tested in that order).
inline float ClampTo(float v, float low, float high) { return v < low ? low : (v > high ? high : v); }
inline void ClampInto(CameraVec3& t, const CameraVec3& low, const CameraVec3& high)
{
    t.x = ClampTo(t.x, low.x, high.x);
    t.y = ClampTo(t.y, low.y, high.y);
    t.z = ClampTo(t.z, low.z, high.z);
}
// Pitch below 10 becomes 10, 80 or more becomes 80.
inline float ClampPitch(float pitch) { return pitch < 10.0f ? 10.0f : (pitch >= 80.0f ? 80.0f : pitch); }

// A zoom level's distance, look-ahead and pitch.
struct ZoomValues {
    float distance, lookAhead, pitch;
};
// current + (previous - current) x w, w = (1 - counter / window)^2 while the counter is
// within the window; the current values after it.
ZoomValues BlendZoom(const ZoomValues& current, const ZoomValues& previous, int32_t counter, int32_t window);

// The match sequence as the cameras read it: in that sub-phase; its running frame
// counter; its round and lap words (0 and 0 without a sequence).
bool InSubPhase(SequenceSubPhase subPhase);
bool InSubPhases123();
int32_t SequenceCounter();

// The manual control of the input record: yaw by 2 degrees, pitch by 1 or distance by
// 0.2 a frame, the saved camera-inversion options honoured; distance kept to 2..20 and
// pitch to 10..80.
void ApplyManualControl(const AvatarCameraInput& input, float& yaw, float& pitch, float& distance);

// The eye and the look-at point of the look-at effect: the follow of the race cameras
// while an effect runs. `values` is the current level's (d0, l0, p0), `close` the framing
// at the point. Moves the target, changes the three values and advances the effect; at
// its end, `endKind` is written to the effect (with counter and duration 0).
void LookAtFollow(CameraLookAtEffect& effect, const CameraVec3& last, CameraVec3& t, ZoomValues& values,
                  const ZoomValues& close, int32_t endKind);

} // namespace avatar_camera
