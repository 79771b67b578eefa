/*
 * Turns the follow target held in the camera data into eye, look-at and field of view, branching
 * first on the game type and then on the camera kind. Update picks the zoom values, eases the
 * target from its last position, clamps it to the play area and only then places the two cameras.
 * The order matters, because the clamped target is saved as the start of the next frame's easing.
 * The zoom state and the last target carry over between frames; Init resets both and also runs on
 * a history reset.
 */
#include "TZSrc/Scene/Camera/game_AvatarCameraIntro.h"

#include <cmath>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace avatar_camera;

namespace {

// Levels without a row of their own take the default values, so any level number is usable.
ZoomValues IntroLevelValues(int32_t gameType, int32_t level)
{
    if (gameType == kGameTypeRun)
        return level == 2 ? ZoomValues{10.0f, 5.0f, 17.0f} : ZoomValues{8.0f, 3.0f, 16.0f};
    if (gameType == kGameTypeRedorore) {
        switch (level) {
        case 2:
        case 3:
            return {8.0f, 0.0f, 25.0f};
        case 4:
            return {14.0f, 0.0f, 25.0f};
        default:
            return {6.0f, 5.0f, 25.0f};
        }
    }
    return {6.0f, 5.0f, 25.0f};
}

// The run's follow share per level: the first while dx is below the level's step, the
// second above it.
float RunIntroRate(int32_t level, float dx)
{
    // A negative dx also takes the smaller share. At level 1 a dx of 0.5 moves the camera by 0.05
    // and a dx of 2 by 0.3.
    switch (level) {
    case 2:
        return dx < 1.25f ? 0.07f : 0.125f;
    case 3:
        return dx < 1.5f ? 0.05f : 0.08f;
    case 4:
        return 0.03f;
    default:
        return dx < 1.0f ? 0.1f : 0.15f;
    }
}

} // namespace

void game_AvatarCameraIntro::Init()
{
    m_main = {10.0f, 0.0f, 5.0f, 18.0f};
    m_zoom.Set(1, 1);
    m_last = {};
    m_second = {10.0f, 0.0f, 5.0f, 18.0f};
    lookHeightExtra = 0.0f;
    targetOffset = {};
    switch (GetGameType()) {
    case kGameTypeRedorore:
        m_main = {7.0f, 0.0f, -3.0f, 17.0f};
        m_zoom.Set(2, 2);
        break;
    case kGameTypeRun:
    case kGameTypeDidaz:
        // So far back that the first dx normally exceeds 100: the run then takes its first target
        // unsmoothed, and the eating race sees a forward move, which it does not hold back.
        m_last = {-1000.0f, 0.0f, 0.0f};
        break;
    case kGameTypeBasket:
        m_zoom.Set(2, 4);
        break;
    default:
        break;
    }
}

void game_AvatarCameraIntro::SelectZoom(const AvatarCameraInput& input, int32_t gameType, const CameraVec3& t)
{
    m_zoom.BeginFrame(1);
    // The spread is ignored until the level has been held for 60 frames, which keeps the zoom from
    // flickering around a threshold.
    if (gameType == kGameTypeRun && m_zoom.counter >= 60) {
        const float s = input.delayedSpread.x;
        // A spread of 3 gives level 2 in zone 2 but level 1 elsewhere; a spread above 8 keeps the
        // current level.
        if ((GetTrackZone(&t) == 2 && s <= 8.0f) || (s > 4.0f && s <= 8.0f))
            m_zoom.Change(2);
        else if (s <= 4.0f)
            m_zoom.Change(1);
    } else if (gameType == kGameTypeRedorore && m_zoom.counter >= 30) {
        m_zoom.Change(2);
    }
    const int32_t window = gameType == kGameTypeRedorore ? 10 : 30;
    const ZoomValues values = BlendZoom(IntroLevelValues(gameType, m_zoom.level),
                                        IntroLevelValues(gameType, m_zoom.previous), m_zoom.counter, window);
    m_main.distance = values.distance;
    m_main.lookAhead = values.lookAhead;
    m_main.pitch = values.pitch;
}

bool game_AvatarCameraIntro::DesignatedPosition(CameraVec3* out)
{
    // On failure `out` is left untouched, so Update can pass the live target and keep following it
    // when there is no designated character.
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const MainGameSequenceManager* sequence = hub->GetSequenceManager();
    const gameCharacterManager* characters = hub->GetCharacterManager();
    if (sequence == nullptr || characters == nullptr)
        return false;
    const gameCharacter* character = characters->GetCharacter(sequence->GetDesignatedPlayer());
    const CharacterVec3* position = character != nullptr ? character->GetPosition() : nullptr;
    if (position == nullptr)
        return false;
    *out = {position->x, position->y, position->z};
    return true;
}

void game_AvatarCameraIntro::Update(AvatarCameraInput* input)
{
    AvatarCameraData& d = Data();
    CameraVec3& t = d.target;
    const int32_t g = GetGameType();
    // Basketball and the eating race skip this and keep the orbit that Init gave them.
    if (g != kGameTypeBasket && g != kGameTypeDidaz)
        SelectZoom(*input, g, t);

    const float dx = t.x - m_last.x;
    if (g == kGameTypeRun) {
        // A jump of 100 or more is taken at once instead of being eased. At level 1, a last x of
        // 10 and a target of 12 give 10.3.
        if (std::fabs(dx) < 100.0f)
            t.x = m_last.x + dx * RunIntroRate(m_zoom.level, dx);
    } else if (g == kGameTypeDidaz) {
        // Moving back covers only a hundredth of the way: from 10 towards 9 the camera reaches
        // 9.99. Forward moves are taken in full.
        if (dx < 0.0f)
            t.x = t.x * 0.01f + m_last.x * 0.99f;
        if (m_kind == 13 && DesignatedPosition(&t))
            t.z += 0.25f;
    }

    switch (g) {
    case kGameTypeRun: {
        CameraVec3 low, high;
        GetTrackBounds(&t, &low, &high);
        ClampInto(t, low, high);
        break;
    }
    case kGameTypeRedorore:
        if (m_zoom.level == 1)
            ClampInto(t, {-100.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f});
        else
            ClampInto(t, {-10.0f, 0.0f, -5.0f}, {10.0f, 0.0f, 5.0f});
        break;
    case kGameTypeBasket:
        // Other kinds of a basketball intro keep the point as given.
        if (m_kind == 10 || m_kind == 11)
            ClampInto(t, {t.x, -10.0f, -5.0f}, {10.0f, 10.0f, 5.0f});
        break;
    case kGameTypeDidaz:
        if (m_kind == 13) {
            // The position is read afresh, which drops the 0.25 added above, so the shift is not
            // applied twice.
            if (DesignatedPosition(&t)) {
                ClampInto(t, {-10.0f, 0.0f, -5.0f}, {10.0f, 0.0f, 5.0f});
                // Added after the clamp, so z may end up to 0.25 beyond the box.
                t.z += 0.25f;
            }
        } else {
            CameraVec3 low, high;
            GetTrackBounds(&t, &low, &high);
            ClampInto(t, low, high);
        }
        break;
    default:
        break;
    }

    // The basketball intro stands back from the follow point: the camera is placed from a
    // copy, so the kept target (where the next frame's follow starts) is not moved back again
    // every frame.
    CameraVec3 placed = t;
    if (g == kGameTypeRedorore)
        SetOrthoBlend(0.92f);
    else if (g == kGameTypeBasket)
        placed.z -= 4.8f;

    const CameraVec3 offset = Orbit(m_main.distance, m_main.pitch, m_main.yaw);
    // The offset goes into the placement only; the saved target stays free of it, so changing it
    // does not disturb the follow.
    const CameraVec3 p = Add(placed, targetOffset);
    d.lookAt = {p.x, p.y + 1.0f + lookHeightExtra, p.z + m_main.lookAhead};
    d.eye = Add(p, offset);
    d.up = {0.0f, 1.0f, 0.0f};
    d.aspect = kAspect;
    // Other combinations of game type and kind leave the field of view as it was.
    if (g == kGameTypeRedorore || g == kGameTypeBasket) {
        if (m_kind == 7 || m_kind == 10 || m_kind == 11)
            d.fieldOfView = 20.0f;
        else if (m_kind == 8)
            d.fieldOfView = 25.0f;
    }
    // The second camera orbits the origin instead of the target, but shares the main look-ahead.
    d.secondEye = Orbit(m_second.distance, m_second.pitch, m_second.yaw);
    d.secondLookAt = {0.0f, 1.0f, m_main.lookAhead};
    d.secondUp = {0.0f, 1.0f, 0.0f};
    m_last = t;
}
