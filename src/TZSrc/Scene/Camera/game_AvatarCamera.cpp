/*
 * Runs the avatar camera from its input to the two engine cameras. Step feeds the spread history,
 * sets the follow point, lets the mode's Update place the view, then works out the shake and has
 * RendererStep write the result; the order matters because the later stages read what the earlier
 * ones left in the shared AvatarCameraData record. Path playback works on the same record: paths
 * are added first, PlayPath picks one, and StepPath frames both cameras from it. The rest answers
 * queries about the track and converts points between world, view and screen.
 */
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/detail/AvatarCameraMath.h"

using namespace avatar_camera;

namespace {

constexpr float kDegreesToRadians = 2.0f * std::numbers::pi_v<float> / 360.0f;
constexpr float kRadiansToDegrees = 360.0f / (2.0f * std::numbers::pi_v<float>);
// GetPathProgress divides by the key count less 2, so three keys are the least that leave a
// divisor above 0.
constexpr int32_t kMinPlayableKeys = 3;

QX_CCamera* RendererCamera(int32_t handle) { return CameraManager::GetInstance()->GetCamera(handle); }

// The path key fields the spline resamples, in the key's order (all but the speed).
constexpr float CameraPathKey::* kSplineFields[] = {
    &CameraPathKey::targetX,  &CameraPathKey::targetY,  &CameraPathKey::targetZ,   &CameraPathKey::distance,
    &CameraPathKey::headingX, &CameraPathKey::headingY, &CameraPathKey::headingZ,  &CameraPathKey::yawOffset,
    &CameraPathKey::unused,   &CameraPathKey::pitch,    &CameraPathKey::fieldOfView,
};

// Row vector (v, w) times a row-major 4 x 4 matrix.
void TransformRow(const float v[4], const float m[16], float out[4])
{
    for (int c = 0; c < 4; ++c)
        out[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c] + v[3] * m[12 + c];
}

// Second derivatives of the natural cubic spline through y, knots h apart: the inner
// values solve h M(i-1) + 4h M(i) + h M(i+1) = 6 ((y(i+1) - y(i)) / h - (y(i) - y(i-1)) / h)
// by Gauss-Jordan elimination on the whole system; the ends are 0.
std::vector<float> SplineMoments(const std::vector<float>& y, float h)
{
    const size_t n = y.size();
    std::vector<float> moments(n, 0.0f);
    if (n < 3)
        return moments;
    const size_t m = n - 2;
    const size_t width = m + 1;  // the coefficients and the right-hand side
    std::vector<float> a(m * width, 0.0f);
    for (size_t r = 0; r < m; ++r) {
        const size_t i = r + 1;
        if (r > 0)
            a[r * width + r - 1] = h;
        a[r * width + r] = 4.0f * h;
        if (r + 1 < m)
            a[r * width + r + 1] = h;
        a[r * width + m] = 6.0f * ((y[i + 1] - y[i]) / h - (y[i] - y[i - 1]) / h);
    }
    for (size_t p = 0; p < m; ++p) {
        // No rows are swapped: for h above 0 the diagonal 4h outweighs its two neighbours of h, so
        // the pivot can't become 0.
        const float pivot = a[p * width + p];
        for (size_t c = p; c < width; ++c)
            a[p * width + c] /= pivot;
        for (size_t r = 0; r < m; ++r) {
            const float factor = a[r * width + p];
            if (r == p || factor == 0.0f)
                continue;
            for (size_t c = p; c < width; ++c)
                a[r * width + c] -= factor * a[p * width + c];
        }
    }
    for (size_t r = 0; r < m; ++r)
        moments[r + 1] = a[r * width + m];
    return moments;
}

} // namespace

void AvatarCameraData::ResetRecord()
{
    eye = {0.0f, 0.0f, 1.0f};
    lookAt = {};
    up = {0.0f, 1.0f, 0.0f};
    target = {};
    shakeEye = {};
    shakeLookAt = {};
    aspect = kAspect;
    secondFieldOfView = 120.0f;
    secondEye = {0.0f, 0.0f, 1.0f};
    secondLookAt = {};
    secondUp = {0.0f, 1.0f, 0.0f};
    defaultLow = {};
    defaultHigh = {};
    history.fill(CameraVec3{});
    previousEye = {};
}

CameraPathKey BlendPathKeys(const CameraPathKey& a, const CameraPathKey& b, float f)
{
    // Starts from a copy of a because the speed isn't in the field list: it stays a's and isn't
    // blended.
    CameraPathKey out = a;
    for (float CameraPathKey::* field : kSplineFields)
        out.*field = a.*field * (1.0f - f) + b.*field * f;
    return out;
}

game_AvatarCamera::game_AvatarCamera() : m_data(std::make_unique<AvatarCameraData>())
{
    m_data->fieldOfView = 45.0f;
    m_data->secondFieldOfView = 120.0f;
}

game_AvatarCamera::~game_AvatarCamera() = default;

// GetLookAt gives the follow point `target`, not the `lookAt` that is rendered, and GetFocus gives
// the second camera's look-at point. These pointers lead into the live record: a write through
// them changes the camera's state, and they must not outlive this object.
CameraVec3* game_AvatarCamera::GetLookAt() { return &m_data->target; }
CameraVec3* game_AvatarCamera::GetFocus() { return &m_data->secondLookAt; }
CameraVec3* game_AvatarCamera::GetSecondEye() { return &m_data->secondEye; }
CameraVec3* game_AvatarCamera::GetSecondUp() { return &m_data->secondUp; }
CameraVec3* game_AvatarCamera::GetUp() { return &m_data->up; }
CameraVec3* game_AvatarCamera::GetPreviousEye() { return &m_data->previousEye; }
CameraLookAtEffect* game_AvatarCamera::GetLookAtEffect() { return &m_data->lookAtEffect; }
float game_AvatarCamera::GetFov() const { return m_data->fieldOfView; }
void game_AvatarCamera::SetAspect(float aspect) { m_data->aspect = aspect; }
void game_AvatarCamera::SetFov(float degrees) { m_data->fieldOfView = degrees; }

void game_AvatarCamera::SetDefaultBounds(const CameraVec3* low, const CameraVec3* high)
{
    // Used by GetTrackBounds while the track has fewer than two points. A stage change zeroes them
    // through ResetRecord, so they must be set again afterwards.
    m_data->defaultLow = *low;
    m_data->defaultHigh = *high;
}

void game_AvatarCamera::SetOrthoBlend(float w) const
{
    if (QX_CCamera* camera = RendererCamera(kMainCamera))
        camera->orthoBlend = w;
}

void game_AvatarCamera::SetOrthoHeight(int32_t h) const
{
    if (QX_CCamera* camera = RendererCamera(kMainCamera)) {
        camera->viewHeight = static_cast<float>(h);
        camera->viewWidth = m_data->aspect * static_cast<float>(h);
    }
}

void game_AvatarCamera::ClearTrack() { m_data->track.clear(); }

void game_AvatarCamera::AddTrackPoint(const CameraTrackPoint* point) { m_data->track.push_back(*point); }

int32_t game_AvatarCamera::GetTrackZone(const CameraVec3* p) const
{
    const std::vector<CameraTrackPoint>& track = m_data->track;
    if (track.size() < 2)
        return 0;
    // The last listed point at or left of p wins, and a p left of them all gets the first point's
    // zone. With points at x 0, 10 and 20 in zones 1, 2 and 3, x 12 gives 2 and x -5 gives 1.
    int32_t zone = track.front().zone;
    for (const CameraTrackPoint& point : track)
        if (!(point.x > p->x))
            zone = point.zone;
    return zone;
}

void game_AvatarCamera::GetTrackBounds(const CameraVec3* p, CameraVec3* low, CameraVec3* high) const
{
    const std::vector<CameraTrackPoint>& track = m_data->track;
    if (track.size() < 2) {
        *low = m_data->defaultLow;
        *high = m_data->defaultHigh;
        return;
    }
    const CameraTrackPoint* prev = &track.front();
    const CameraTrackPoint* next = nullptr;
    // Stops at the first point right of p, so the points must have been added in rising x. For
    // points at x 0, y 0 and x 10, y 4, an x of 5 gives bounds from x 0 to x 10, both at y 2.
    for (const CameraTrackPoint& point : track) {
        if (point.x > p->x) {
            next = &point;
            break;
        }
        prev = &point;
    }
    if (next == nullptr)
        next = prev;  // every point at or left of p: the last one both ways
    else if (next == &track.front())
        prev = next;
    float t = 0.0f;
    if (next->x != prev->x)
        t = std::clamp((p->x - prev->x) / (next->x - prev->x), 0.0f, 1.0f);
    const float y = prev->y * (1.0f - t) + next->y * t;
    *low = {prev->x, y, prev->z};
    *high = {next->x, y, next->z};
}

void game_AvatarCamera::AddPath(const std::vector<CameraPathKey>& keys) { m_data->paths.push_back(keys); }

void game_AvatarCamera::ClearPaths() { m_data->paths.clear(); }

void game_AvatarCamera::SetPathPosition(int32_t key, int32_t path)
{
    const int32_t count = static_cast<int32_t>(m_data->paths.size());
    // The number is fitted to the paths present now, so they must be added first: with none, a
    // request for path 3 becomes 0. The key is stored as given; StepPath and GetPathKeyAtPosition
    // clamp it.
    m_data->pathNumber = std::clamp(path, 0, std::max(count - 1, 0));
    m_data->pathKey = key;
    m_data->pathFraction = 0.0f;
}

void game_AvatarCamera::PlayPath(int32_t key, int32_t path)
{
    SetPathPosition(key, path);
    m_data->pathPlaying = 1;
}

namespace {

// The current path when it has at least `keys` keys, else null.
const std::vector<CameraPathKey>* CurrentPath(const AvatarCameraData& data, size_t keys)
{
    if (data.pathNumber < 0 || static_cast<size_t>(data.pathNumber) >= data.paths.size())
        return nullptr;
    const std::vector<CameraPathKey>& path = data.paths[static_cast<size_t>(data.pathNumber)];
    return path.size() >= keys ? &path : nullptr;
}

} // namespace

bool game_AvatarCamera::IsPathAtEnd() const
{
    const std::vector<CameraPathKey>* path = CurrentPath(*m_data, kMinPlayableKeys);
    return path == nullptr || m_data->pathKey >= static_cast<int32_t>(path->size()) - 2;
}

float game_AvatarCamera::GetPathProgress() const
{
    const std::vector<CameraPathKey>* path = CurrentPath(*m_data, kMinPlayableKeys);
    if (path == nullptr)
        return 1.0f;
    return (static_cast<float>(m_data->pathKey) + m_data->pathFraction) / static_cast<float>(path->size() - 2);
}

bool game_AvatarCamera::GetPathKeyAtPosition(CameraPathKey* out) const
{
    const std::vector<CameraPathKey>* path = CurrentPath(*m_data, 1);
    if (path == nullptr)
        return false;
    // A key index past the path (a scripted start key beyond a short path) reads the path's
    // last pair, never outside it.
    const int32_t last = static_cast<int32_t>(path->size()) - 1;
    const int32_t i = std::clamp(m_data->pathKey, 0, std::max(last - 1, 0));
    const int32_t j = std::min(i + 1, last);
    *out = BlendPathKeys((*path)[size_t(i)], (*path)[size_t(j)], m_data->pathFraction);
    return true;
}

void game_AvatarCamera::PlaceFromPathKey(const CameraPathKey& key)
{
    AvatarCameraData& d = *m_data;
    // Without a yaw offset, a heading of (0, 0, 1) gives yaw 0 and puts the eye on the target's -z
    // side, and (1, 0, 0) gives 90 and the -x side: the eye sits behind the heading. headingY has
    // no part in it.
    const float yaw = std::atan2(key.headingX, key.headingZ) * kRadiansToDegrees + key.yawOffset;
    const CameraVec3 offset = Orbit(key.distance, key.pitch, yaw);
    d.target = {key.targetX, key.targetY, key.targetZ};
    d.eye = Add(d.target, offset);
    d.lookAt = {d.target.x, d.target.y + 1.0f, d.target.z};
    d.up = {0.0f, 1.0f, 0.0f};
    d.aspect = kAspect;
}

void game_AvatarCamera::StepPath()
{
    AvatarCameraData& d = *m_data;
    const std::vector<CameraPathKey>* path = CurrentPath(d, kMinPlayableKeys);
    if (path == nullptr || d.pathPlaying == 0)
        return;
    const int32_t count = static_cast<int32_t>(path->size());
    d.pathKey = std::clamp(d.pathKey, 0, count - 2);
    const CameraPathKey& first = (*path)[size_t(d.pathKey)];
    // Blended before the fraction moves on, so the first step after PlayPath shows the start key
    // itself.
    const CameraPathKey key = BlendPathKeys(first, (*path)[size_t(d.pathKey + 1)], d.pathFraction);
    d.pathFraction += first.speed;
    // The remainder carries over: 0.9 with a speed of 0.3 becomes 0.2 on the next key. A step
    // passes one key at most.
    if (d.pathFraction > 1.0f) {
        d.pathFraction -= 1.0f;
        d.pathKey += 1;
        // Keeps pathKey + 1 inside the path: with 5 keys the index stops at 3, and keys 3 and 4
        // are the last pair read.
        if (d.pathKey >= count - 2) {
            d.pathKey = count - 2;
            d.pathFraction = 0.0f;
        }
    }
    PlaceFromPathKey(key);
    d.fieldOfView = key.fieldOfView;
    const CameraPathKey& start = path->front();
    d.secondEye = Orbit(start.distance, start.pitch, 0.0f);
    d.secondLookAt = {0.0f, 1.0f, 0.0f};
    d.secondUp = {0.0f, 1.0f, 0.0f};
}

void game_AvatarCamera::StartShake(int32_t kind, int32_t frames, float a, float b)
{
    AvatarCameraData& d = *m_data;
    d.shakeKind = kind;
    d.shakeDuration = frames;
    switch (kind) {
    case 1:
        d.shakeX = a, d.shakeY = 0.0f, d.shakeCounter = 0;
        break;
    case 2:
        d.shakeX = 0.0f, d.shakeY = a, d.shakeCounter = 0;
        break;
    case 3:
        d.shakeX = a, d.shakeY = b, d.shakeCounter = 0;
        break;
    default:
        break;
    }
}

void game_AvatarCamera::StartLookAtPoint(const CameraVec3* point, int32_t frames)
{
    CameraLookAtEffect& e = m_data->lookAtEffect;
    e.duration = frames;
    // A counter above 0 is what makes the effect active, and the far-off start point below is a
    // mark that LookAtFollow replaces with the last target. The point must not be null here, while
    // StartLookAtPointer takes null as the origin.
    e.counter = 1;
    e.kind = CameraLookAtEffect::kFixedPoint;
    e.from = {-10000.0f, -10000.0f, -10000.0f};
    e.to = *point;
}

void game_AvatarCamera::StartLookAtPointer(const CameraVec3* point, int32_t frames)
{
    CameraLookAtEffect& e = m_data->lookAtEffect;
    e.duration = frames;
    e.counter = 1;
    e.kind = CameraLookAtEffect::kPointOrOrigin;
    e.from = {-10000.0f, -10000.0f, -10000.0f};
    e.to = point != nullptr ? *point : CameraVec3{};
}

void game_AvatarCamera::StopLookAt()
{
    CameraLookAtEffect& e = m_data->lookAtEffect;
    e.counter = 0;
    e.kind = CameraLookAtEffect::kNone;
    e.duration = 0;
}

bool game_AvatarCamera::IsLookAtActive() const { return m_data->lookAtEffect.counter > 0; }

void game_AvatarCamera::ResetHistory()
{
    m_data->historyIndex = 0;
    m_data->history.fill(CameraVec3{});
    OnHistoryReset();
}

void game_AvatarCamera::Activate()
{
    // Init goes first so that the eye carried over from previousEye replaces the one Init leaves.
    // The fresh effect drops a look-at still running from before.
    Init();
    m_data->eye = m_data->previousEye;
    m_data->lookAtEffect = CameraLookAtEffect{};
}

void game_AvatarCamera::Step(const CameraVec3* point, AvatarCameraInput* input)
{
    AvatarCameraData& d = *m_data;
    CameraLookAtEffect& effect = d.lookAtEffect;
    // The followed point is read through its pointer on each step, so it must stay alive for as
    // long as the effect runs.
    if (effect.counter > 0 && effect.kind == CameraLookAtEffect::kFollowPoint && effect.followed != nullptr)
        effect.to = Add(*effect.followed, effect.followOffset);

    // The new spread is stored kHistoryDelay slots ahead of the one read, so it comes out that
    // many steps later; this holds while the delay is smaller than the ring. After a reset zeros
    // come out first.
    d.history[size_t((d.historyIndex + kHistoryDelay) % kHistorySize)] = input->spread;
    input->delayedSpread = d.history[size_t(d.historyIndex)];
    d.historyIndex = (d.historyIndex + 1) % kHistorySize;

    d.target = *point;
    Update(input);
    ShakeStep();
    RendererStep();
}

void game_AvatarCamera::ShakeStep()
{
    AvatarCameraData& d = *m_data;
    // A shake that ends below leaves its last offsets for that frame's rendering; they are cleared
    // here one step later.
    if (d.shakeKind == 0) {
        d.shakeEye = {};
        d.shakeLookAt = {};
        return;
    }
    if (d.shakeDuration <= 0) {
        // A shake without frames has nothing to play: it ends at once instead of running
        // for ever on a division by zero.
        d.shakeKind = d.shakeCounter = d.shakeDuration = 0;
        d.shakeX = d.shakeY = 0.0f;
        return;
    }
    if (d.shakeCounter % 2 == 0) {
        const float progress = static_cast<float>(d.shakeCounter) / static_cast<float>(d.shakeDuration);
        const float factor = std::clamp(progress * static_cast<float>(d.shakeDuration), 0.0f, 1.0f);
        // The angle turns 90 degrees per change, and each offset is held for two frames. With
        // positive amplitudes counter 2 gives the full +x, 4 the full -y, 6 the full -x and 8 the
        // full +y, so kind 3 swings along both axes in turn.
        const float angle = static_cast<float>((d.shakeCounter / 2) * 90 % 360) * kDegreesToRadians;
        const float sx = d.shakeX * std::sin(angle) * factor;
        const float sy = d.shakeY * std::cos(angle) * factor;
        if (d.shakeKind == 1 || d.shakeKind == 3)
            d.shakeEye.x = d.shakeLookAt.x = sx;
        if (d.shakeKind == 2 || d.shakeKind == 3)
            d.shakeEye.y = d.shakeLookAt.y = sy;
    }
    d.shakeCounter += 1;
    if (d.shakeCounter >= d.shakeDuration) {
        d.shakeKind = d.shakeCounter = d.shakeDuration = 0;
        d.shakeX = d.shakeY = 0.0f;
    }
}

void game_AvatarCamera::RendererStep()
{
    AvatarCameraData& d = *m_data;
    const int32_t stage = GetGameState()->stageNo;
    // A stageWord of -1 means no stage has been seen yet, so the first step records the stage
    // without resetting. On a change the reset also drops the eye and look-at point that Update
    // has just placed.
    if (stage != d.stageWord && d.stageWord != -1) {
        d.ResetRecord();
        // The mode's own follow starts over too: its last target lies on the stage just left
        // (the race camera, which hardly moves back, crept for hundreds of frames from the
        // end of the last section to the runners at the start of the next).
        OnHistoryReset();
    }
    d.stageWord = stage;

    if (QX_CCamera* camera = RendererCamera(kMainCamera)) {
        // Both points get the same offset, so the shake shifts the view without turning it, and
        // the record's own eye and look-at point stay unshaken.
        const CameraVec3 position = Add(d.eye, d.shakeEye);
        const CameraVec3 look = Add(d.lookAt, d.shakeLookAt);
        const CameraVec3 v = Sub(position, look);
        // The up vector is v turned a quarter in the y-z plane, its x left at 0: for v = (0, 6,
        // -8) it is (0, 0.8, 0.6), at a right angle to v.
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // An eye on its look-at point has no direction: the last up vector stays.
        if (length > 0.0f)
            d.up = {0.0f, -(v.z / length), v.y / length};
        camera->eye[0] = position.x, camera->eye[1] = position.y, camera->eye[2] = position.z;
        camera->target[0] = look.x, camera->target[1] = look.y, camera->target[2] = look.z;
        camera->up[0] = d.up.x, camera->up[1] = d.up.y, camera->up[2] = d.up.z;
        camera->aspect = d.aspect;
        camera->nearZ = 1.0f;
        camera->fovY = d.fieldOfView * (2.0f * std::numbers::pi_v<float>) / 360.0f;
        camera->Update();
    }
    if (QX_CCamera* camera = RendererCamera(kSecondCamera)) {
        camera->eye[0] = d.secondEye.x, camera->eye[1] = d.secondEye.y, camera->eye[2] = d.secondEye.z;
        camera->target[0] = d.secondLookAt.x, camera->target[1] = d.secondLookAt.y;
        camera->target[2] = d.secondLookAt.z;
        camera->up[0] = d.secondUp.x, camera->up[1] = d.secondUp.y, camera->up[2] = d.secondUp.z;
        camera->aspect = d.aspect;
        camera->nearZ = 1.0f;
        camera->fovY = d.secondFieldOfView * (2.0f * std::numbers::pi_v<float>) / 360.0f;
        camera->Update();
    }
}

bool game_AvatarCamera::WorldToScreenW(const CameraVec3* p, float out[4], bool second) const
{
    const QX_CCamera* camera = RendererCamera(second ? kSecondCamera : kMainCamera);
    if (camera == nullptr)
        return false;
    const float v[4] = {p->x, p->y, p->z, 1.0f};
    float clip[4];
    TransformRow(v, camera->viewProjection, clip);
    // A w of 0 can't be divided by and leaves out untouched. Any other w passes, negative ones
    // too, so the caller has out[3] to judge by.
    if (clip[3] == 0.0f)
        return false;
    out[0] = clip[0] / clip[3] * 0.5f + 0.5f;
    out[1] = 0.5f - clip[1] / clip[3] * 0.5f;
    out[2] = clip[2] / clip[3];
    out[3] = clip[3];
    return true;
}

bool game_AvatarCamera::WorldToScreen(const CameraVec3* p, CameraVec3* out, bool second) const
{
    float screen[4];
    if (!WorldToScreenW(p, screen, second))
        return false;
    *out = {screen[0], screen[1], screen[2]};
    return true;
}

bool game_AvatarCamera::ViewToWorld(const CameraVec3* v, CameraVec3* out, bool second) const
{
    const QX_CCamera* camera = RendererCamera(second ? kSecondCamera : kMainCamera);
    if (camera == nullptr)
        return false;
    float m[16];
    std::copy(camera->viewInverse, camera->viewInverse + 16, m);
    // Without its translation the inverse view only turns v, so the result is relative to the eye
    // and not a world position: (0, 0, 1) gives the view's z axis in world directions.
    m[12] = m[13] = m[14] = 0.0f;
    const float in[4] = {v->x, v->y, v->z, 1.0f};
    float r[4];
    TransformRow(in, m, r);
    if (r[3] == 0.0f)
        return false;
    *out = {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
    return true;
}

void game_AvatarCamera::BuildSplinePath(const std::vector<CameraPathKey>& in, std::vector<CameraPathKey>& out,
                                        int32_t subdivisions)
{
    const size_t n = in.size();
    const float h = n > 0 ? in.front().speed : 0.0f;
    // No segment to fit or no spacing to fit it with: the keys pass unchanged.
    if (n < 2 || !(h > 0.0f) || subdivisions < 1) {
        out = in;
        return;
    }
    // Four keys with 10 subdivisions give 40 samples. The last key lies on sample 30, and samples
    // 31 to 39 run on past it along the last segment's curve.
    const size_t count = n * size_t(subdivisions);
    // Overwrites out before the keys are read, so in and out must be different vectors.
    out.assign(count, CameraPathKey{});
    std::vector<float> y(n);
    for (float CameraPathKey::* field : kSplineFields) {
        for (size_t i = 0; i < n; ++i)
            y[i] = in[i].*field;
        const std::vector<float> moments = SplineMoments(y, h);
        for (size_t j = 0; j < count; ++j) {
            const float x = static_cast<float>(j) * h / static_cast<float>(subdivisions);
            size_t lo = 0, hi = n - 1;
            while (lo < hi) {
                const size_t mid = (lo + hi) / 2;
                if (static_cast<float>(mid) * h < x)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            const size_t i = lo > 0 ? lo - 1 : 0;  // past the last knot: the last segment goes on
            const float s = x - static_cast<float>(i) * h;
            const float mi = moments[i], mj = moments[i + 1];
            // The slope at the left knot. For y = 0, 1, 0 and h = 1 the moments are 0, -3, 0, so
            // on the first segment d is 1.5 and s = 0.5 gives 0.75 - 0.0625 = 0.6875.
            const float d = (y[i + 1] - y[i]) / h - (2.0f * mi + mj) * h / 6.0f;
            out[j].*field = y[i] + d * s + (mi / 2.0f) * s * s + ((mj - mi) / (6.0f * h)) * s * s * s;
        }
    }
    // Every output key gets the same speed: a spacing of 0.05 with 10 subdivisions gives 0.3 of a
    // segment per StepPath call.
    const float speed = h * static_cast<float>(subdivisions) * 0.6f;
    for (CameraPathKey& key : out)
        key.speed = speed;
}
