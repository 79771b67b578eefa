/*
 * Covers a race from the follow to the result: a smoothed follow that zooms with the runners'
 * spread, two finish shots built on the stage's paths, and a bounded result framing. In the
 * follow, either RaceFollow or the look-at effect moves the target, then Place writes the cameras
 * and saves the target for the next frame's smoothing. The finish cameras use start flags, so
 * their path work begins on the first Update after Init. The second of them also reports to the
 * race body and the sequence manager when it reaches the goal framing.
 */
#include "TZSrc/Scene/Camera/game_AvatarCameraRun.h"

#include <cmath>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace avatar_camera;

namespace {

constexpr int32_t kLevelHold = 60;   // frames a level holds before the next may be chosen
constexpr int32_t kLevelBlend = 30;  // frames the values blend from the previous level's

// Race zoom levels 1..4; level 0 (not chosen yet) reads as level 1.
ZoomValues RaceLevelValues(int32_t level)
{
    // The pitch is 17 on every level, so a change of level alters only the distance and the
    // look-ahead.
    switch (level) {
    case 2:
        return {10.0f, 5.0f, 17.0f};
    case 3:
        return {14.0f, 7.0f, 17.0f};
    case 4:
        return {20.0f, 10.0f, 17.0f};
    default:
        return {8.0f, 3.0f, 17.0f};
    }
}

// The level for a delayed spread s on a track zone; `near`, `mid` and `far` are the
// spreads up to which levels 1, 2 and 3 hold.
int32_t ChooseRaceLevel(int32_t zone, float s, float near, float mid, float far)
{
    // The zone sets a lowest level and the spread can only raise it. With limits 4, 8 and 15, zone
    // 2 turns a spread of 3 into level 2, while a spread of 12 falls through to level 3.
    if (zone == 2 && s <= mid)
        return 2;
    if (zone == 3 && s <= far)
        return 3;
    if (zone == 4)
        return 4;
    if (s <= near)
        return 1;
    if (s <= mid)
        return 2;
    if (s <= far)
        return 3;
    return 4;
}

// The race's level choice waits 60 frames after the last change.
void StepRaceLevel(CameraZoomLevel& zoom, int32_t choice)
{
    // A choice made during the hold is dropped, not queued; the level is chosen anew each frame.
    if (zoom.counter >= kLevelHold)
        zoom.Change(choice);
}

} // namespace

// ---- the race follow (kind 2) ----------------------------------------------------------

void game_AvatarCameraRun::Init()
{
    m_main = {10.0f, 0.0f, 5.0f, 18.0f};
    m_second = {10.0f, 0.0f, 5.0f, 18.0f};
    m_zoom = CameraZoomLevel{};
    // Far enough back that the first follow normally sees a dx above 100 and takes the target
    // without smoothing.
    m_last = {-1000.0f, 0.0f, 0.0f};
}

void game_AvatarCameraRun::OnHistoryReset()
{
    Init();
    m_zoom.Set(1, 1);
}

void game_AvatarCameraRun::RaceFollow(const AvatarCameraInput& input, CameraVec3& t)
{
    m_zoom.BeginFrame(1);
    // The zone is read from the target before it is smoothed, so the zoom reacts to the real
    // position and not to the lagging one.
    StepRaceLevel(m_zoom, ChooseRaceLevel(GetTrackZone(&t), input.delayedSpread.x, 4.0f, 8.0f, 15.0f));
    const ZoomValues values =
        BlendZoom(RaceLevelValues(m_zoom.level), RaceLevelValues(m_zoom.previous), m_zoom.counter, kLevelBlend);
    m_main.distance = values.distance;
    m_main.lookAhead = values.lookAhead;
    m_main.pitch = values.pitch;

    const float dx = t.x - m_last.x;
    if (dx < 0.0f)
        t.x = t.x * 0.01f + m_last.x * 0.99f;  // the camera hardly moves back
    // Large jumps and the first frames of a sequence skip the smoothing, so the camera lands on
    // the target at once.
    if (std::fabs(dx) < 100.0f && SequenceCounter() > 10) {
        static constexpr float kLag[] = {0.1f, 0.1f, 0.07f, 0.05f, 0.01f};
        // The share of the last position that is kept; it shrinks as the zoom widens. At level 1,
        // a last x of 10 and a target of 12 give 11.8.
        const float k = kLag[m_zoom.level >= 0 && m_zoom.level <= 4 ? m_zoom.level : 0];
        t.x = t.x * (1.0f - k) + m_last.x * k;
        // dx still holds the unsmoothed difference, so this replaces both steps above: the same 10
        // and 12 now give 10.3, and a backward move of 1 shifts the camera by 0.1.
        if (InSubPhases123())
            t.x = m_last.x + dx * (dx < 1.0f ? 0.1f : 0.15f);
    }
    m_main.pitch = ClampPitch(m_main.pitch);

    CameraVec3 low, high;
    GetTrackBounds(&t, &low, &high);
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    // Without a sequence manager this counts as the first round, and the track's own lower bound
    // stays.
    const bool pastFirstRound = sequence != nullptr && (sequence->GetRoundNo() > 0 || sequence->GetLapCount() == 1);
    const int32_t stage = GetGameState()->stageNo;
    if (pastFirstRound && (stage == 2 || stage == 8))
        low.x = 10.0f;
    ClampInto(t, low, high);
}

void game_AvatarCameraRun::Update(AvatarCameraInput* input)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    if (d.lookAtEffect.counter < 1) {
        RaceFollow(*input, t);
    } else {
        // The zoom is not stepped in this branch, so the level and its counter stand still until
        // the normal follow resumes.
        ZoomValues values = RaceLevelValues(m_zoom.level);
        LookAtFollow(d.lookAtEffect, m_last, t, values, RaceLevelValues(1), CameraLookAtEffect::kFixedPoint);
        m_main.distance = values.distance, m_main.lookAhead = values.lookAhead, m_main.pitch = values.pitch;
    }
    Place();
}

void game_AvatarCameraRun::Place()
{
    AvatarCameraData& d = Data();
    const CameraVec3& t = d.target;
    const CameraVec3 offset = Orbit(m_main.distance, m_main.pitch, m_main.yaw);
    d.lookAt = {t.x, t.y + 1.0f, t.z + m_main.lookAhead};
    d.eye = Add(t, offset);
    d.up = {0.0f, 1.0f, 0.0f};
    d.aspect = kAspect;
    d.secondEye = Orbit(m_second.distance, m_second.pitch, m_second.yaw);
    d.secondLookAt = {0.0f, 1.0f, m_main.lookAhead};
    d.secondUp = {0.0f, 1.0f, 0.0f};
    // Saved after smoothing and clamping, so the next dx is measured from where the camera really
    // stood.
    m_last = t;
}

// ---- the first finish camera (kind 3) --------------------------------------------------

void game_AvatarCameraRun_InGoal1::Update(AvatarCameraInput* input)
{
    AvatarCameraData& d = Data();
    // Copied before the path step, so the result below starts from this value whatever the step
    // does to the look-at. A weight of 0 leaves it in place, and 0.25 moves it a quarter of the
    // way to the focus.
    const CameraVec3 lookAt = d.lookAt;
    // Init also runs in the constructor, before the manager activates the camera, so it only sets
    // the flag and the path starts here.
    if (m_start) {
        m_start = false;
        PlayPath(10, 0);
    }
    StepPath();
    // The field of view narrows twice as fast as the look-at moves: 30 at weight 0, 25 at 0.25,
    // and 20 from 0.5 on.
    const float w = ClampTo(2.0f * input->weight, 0.0f, 1.0f);
    d.fieldOfView = 20.0f * w + 30.0f * (1.0f - w);
    d.lookAt = {lookAt.x + (input->focus.x - lookAt.x) * input->weight,
                lookAt.y + (input->focus.y - lookAt.y) * input->weight,
                lookAt.z + (input->focus.z - lookAt.z) * input->weight};
}

// ---- the second finish camera (kind 4) -------------------------------------------------

void game_AvatarCameraRun_InGoal2::Init()
{
    m_main = {6.5f, 0.0f, 0.0f, 20.0f};
    m_second = {10.0f, 0.0f, 0.0f, 20.0f};
    m_zoom = CameraZoomLevel{};
    m_start = true;
    m_hasGoalKey = false;
    m_blendStart = CameraPathKey{};
    m_goalKey = CameraPathKey{};
    m_blend = 0.0f;
    m_pathStart = true;
}

void game_AvatarCameraRun_InGoal2::OnHistoryReset()
{
    Init();
    m_zoom.Set(1, 1);
}

void game_AvatarCameraRun_InGoal2::Update(AvatarCameraInput* input)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    if (m_start) {
        m_start = false;
        SetPathPosition(0, 1);
        // Without a path to read there is no line to frame: the camera keeps following.
        m_hasGoalKey = GetPathKeyAtPosition(&m_goalKey);
    }
    // The level is kept as the race camera keeps it, though every level frames alike.
    m_zoom.BeginFrame(1);
    StepRaceLevel(m_zoom, ChooseRaceLevel(GetTrackZone(&t), input->delayedSpread.x, 6.0f, 10.0f, 15.0f));
    m_main.distance = 6.5f, m_main.lookAhead = 0.0f, m_main.pitch = ClampPitch(20.0f);

    const CameraVec3 offset = Orbit(m_main.distance, m_main.pitch, m_main.yaw);
    // Only x still follows the runner. The height rises from -1 at weight 0 to -0.5 at weight 1,
    // and z is held on the centre line.
    t = {t.x, 0.5f * input->weight - 1.0f, 0.0f};
    d.lookAt = {t.x, t.y + 1.0f, m_main.lookAhead};
    d.eye = Add(t, offset);
    d.up = {0.0f, 1.0f, 0.0f};
    d.aspect = kAspect;

    // With a goal key at x 100 this begins beyond 95. The test is repeated each frame, so the
    // blend pauses if the target drops back.
    if (m_hasGoalKey && t.x > m_goalKey.targetX - 5.0f) {
        if (m_blend < 1.0f) {
            // The starting frame is taken once, at blend 0, so that all steps run from the same
            // framing.
            if (m_blend == 0.0f) {
                m_blendStart = CameraPathKey{t.x, t.y, t.z, m_main.distance, 1.0f, 0.0f, 0.0f, -90.0f,
                                             m_main.lookAhead, m_main.pitch, d.fieldOfView, 0.0f};
            }
            // Blended before the step is added, so the six frames use 0, 1/6 and so on up to 5/6;
            // the path then takes over.
            const CameraPathKey key = BlendPathKeys(m_blendStart, m_goalKey, m_blend);
            m_blend += 1.0f / 6.0f;
            // Reached in one frame only, since the next one takes the other branch; the goal is
            // therefore announced once. Each receiver may be absent.
            if (m_blend >= 1.0f) {
                game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
                if (MainGame_CBase* body = hub->GetMainGameBody())
                    body->SetGoalFlag(1);
                if (MainGameSequenceManager* sequence = hub->GetSequenceManager()) {
                    sequence->SetGoalCameraState(1);
                    sequence->SetGoalFactor(0.3f);
                }
            }
            // Comes after the ordinary placement above, so the blended key decides the view for
            // this frame.
            PlaceFromPathKey(key);
        } else {
            // Without the flag the path would start again from its key on every frame.
            if (m_pathStart) {
                m_pathStart = false;
                PlayPath(1, 1);
            }
            if (GetPathProgress() > 0.8f)
                if (MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager())
                    sequence->SetGoalCameraState(0);
        }
        StepPath();
    }
    d.secondEye = Orbit(m_second.distance, m_second.pitch, m_second.yaw);
    d.secondLookAt = {0.0f, 1.0f, m_second.lookAhead};
    d.secondUp = {0.0f, 1.0f, 0.0f};
}

// ---- the race result (kind 5) ----------------------------------------------------------

void game_AvatarCameraRun_Result::Init()
{
    m_main = {6.5f, 0.0f, 0.0f, 20.0f};
    m_second = {10.0f, 0.0f, 0.0f, 20.0f};
}

void game_AvatarCameraRun_Result::Update(AvatarCameraInput*)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    m_main.pitch = ClampPitch(m_main.pitch);
    // Nothing but Init sets the distance back, so once the field of view has been 40 or less the
    // camera stays at 10, even if it widens again.
    if (d.fieldOfView <= 40.0f)
        m_main.distance = 10.0f;
    const CameraVec3 offset = Orbit(m_main.distance, m_main.pitch, m_main.yaw);
    // The race keeps these limits; game types not listed below take theirs from the track bounds.
    float lowX = -15.0f, highX = 15.0f;
    switch (GetGameType()) {
    case kGameTypeRun:
        break;
    case kGameTypeRedorore:
    case kGameTypeDidaz:
        lowX = -10.0f, highX = 10.0f;
        break;
    default: {
        CameraVec3 low, high;
        GetTrackBounds(&t, &low, &high);
        lowX = low.x, highX = high.x;
        break;
    }
    }
    // The height is limited here as well, but z stays as given.
    t.x = ClampTo(t.x, lowX, highX);
    t.y = ClampTo(t.y, -1.0f, 1.0f);
    d.lookAt = {t.x, t.y + 1.0f, t.z + m_main.lookAhead};
    d.eye = Add(t, offset);
    d.up = {0.0f, 1.0f, 0.0f};
    d.aspect = kAspect;
    d.secondEye = Orbit(m_second.distance, m_second.pitch, m_second.yaw);
    d.secondLookAt = {0.0f, 1.0f, m_second.lookAhead};
    d.secondUp = {0.0f, 1.0f, 0.0f};
}
