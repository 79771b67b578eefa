// The match's camera: it owns the avatar camera manager and, every frame, hands the current
// avatar camera the look-at point of the match (players, ball, result), then keeps the
// renderer's view matrices. docs/match.md, "The main camera".
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/AvatarCameraData.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/MainCameraRecord.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "platform/Math.h"

namespace {

// PositionOf treats an index outside the player range as this group, so focusPlayer and focusFrom
// can hold either a player or the group.
constexpr int32_t kGroup = 4;  // focus index of the group (the winners)
constexpr float kFrame = 1.0f / 60.0f;

QX_CCamera* RendererCamera(int32_t handle) { return CameraManager::GetInstance()->GetCamera(handle); }

// Sequence and the character look-ups call through this pointer untested, so the hub must exist
// before the camera manager is initialised or updated.
game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

MainGameSequenceManager* Sequence() { return Hub()->GetSequenceManager(); }

// Answers -1 while there is no sequence manager, so callers can compare the result without testing
// for one.
int32_t SubPhase()
{
    const MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr ? sequence->GetSubPhase() : -1;
}

// A matrix that can't be inverted gives sixteen zeros, so the caller never keeps an inverse left
// from an earlier frame.
void Invert(const float in[16], float out[16])
{
    plat::math::Matrix m, inverse;
    std::copy(in, in + 16, &m.m[0][0]);
    if (!plat::math::Inverse(m, inverse)) {
        std::fill(out, out + 16, 0.0f);
        return;
    }
    std::copy(&inverse.m[0][0], &inverse.m[0][0] + 16, out);
}

}  // namespace

// The record lives as long as the manager, not from Init to Release, and the methods use it
// untested. Stage set-ups and key lists registered before Init, or kept across a Release, are
// therefore still there for the next Init.
game_MainCameraManager::game_MainCameraManager() : record(new MainCameraRecord) {}

game_MainCameraManager::~game_MainCameraManager() { delete record; }

// Null before the first Init and after Release.
game_AvatarCameraManager* game_MainCameraManager::GetAvatarCameras() const { return record->avatarCameras.get(); }

// The manager is borrowed, not owned. A pointer set here wins over the hub's; with null, Init and
// the position look-ups fall back to the hub's character manager.
void game_MainCameraManager::SetCharacterManager(gameCharacterManager* manager) { record->characters = manager; }

// Can run again without a Release: existing avatar cameras keep their current mode, and the intro
// mode is set just when they are created.
int game_MainCameraManager::Init()
{
    if (!record->avatarCameras) {
        record->avatarCameras = std::make_unique<game_AvatarCameraManager>();
        record->avatarCameras->SetMode(kCameraIntro);
    }
    if (record->characters == nullptr)
        record->characters = Hub()->GetCharacterManager();
    if (QX_CCamera* camera = RendererCamera(0)) {
        camera->viewWidth = 1920.0f;
        camera->viewHeight = 1080.0f;
    }
    return 1;
}

// Drops the avatar cameras alone. From then on Update does nothing and the methods that need an
// avatar camera return early, until Init creates the cameras again.
int game_MainCameraManager::Release()
{
    record->avatarCameras.reset();
    return 1;
}

// ---- Modes, set-ups and effects ------------------------------------------------------------------

void game_MainCameraManager::SetAvatarMode(int32_t mode)
{
    // Switches the mode and nothing else. The stage set-up, the history reset and the key lists
    // are applied by SetCameraMode.
    if (record->avatarCameras)
        record->avatarCameras->SetMode(mode);
}

void game_MainCameraManager::SetCameraMode(int32_t mode)
{
    if (!record->avatarCameras)
        return;
    // The mode goes first because GetCamera is asked afterwards: the set-up and paths below must
    // reach the camera of the new mode, not the one being left.
    record->avatarCameras->SetMode(mode);
    game_AvatarCamera* camera = record->avatarCameras->GetCamera();
    if (camera == nullptr)
        return;
    // The new camera takes the stage's camera settings (bounds, track, field of view): the
    // background registers them under the stage record it loaded, so that is the index
    // looked up. Keyed by anything else the race's own camera, made after the stage loaded,
    // would keep zero bounds and stand still at the origin until the next stage load.
    const int32_t stage = GetGameState()->match.stageRecord;
    if (HasEventSetup(stage))
        ApplyEventSetup(stage);
    // The stored lists stay in the record and are handed over again at each mode switch, so a list
    // registered once also reaches cameras chosen later.
    camera->ResetHistory();
    for (const std::vector<CameraPathKey>& keys : record->keyLists)
        camera->AddPath(keys);
}

void game_MainCameraManager::RegisterEventSetup(const BGCameraSettings& settings, int32_t index)
{
    // An index out of range is dropped silently. A valid one stores a copy, replacing the stage's
    // earlier settings, and changes no running camera until ApplyEventSetup runs, directly or
    // through SetCameraMode.
    if (index < 0 || index >= kEventSetups)
        return;
    record->eventSetups[index] = std::make_unique<BGCameraSettings>(settings);
}

bool game_MainCameraManager::HasEventSetup(int32_t index) const
{
    return index >= 0 && index < kEventSetups && record->eventSetups[index] != nullptr;
}

void game_MainCameraManager::ApplyEventSetup(int32_t index)
{
    game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr;
    // HasEventSetup covers both the range and the empty slot, so the dereference below can't meet
    // a null entry.
    if (camera == nullptr || !HasEventSetup(index))
        return;
    const BGCameraSettings& setup = *record->eventSetups[index];
    // The stage's bounds, field of view and parallel rate; its fixed positions become the
    // camera's track points (their range as the zone).
    const CameraVec3 low{setup.min[0], setup.min[1], setup.min[2]};
    const CameraVec3 high{setup.max[0], setup.max[1], setup.max[2]};
    camera->SetDefaultBounds(&low, &high);
    // A field of view of zero or less means the stage gives none, and the camera keeps its own.
    if (setup.fov > 0)
        camera->SetFov(static_cast<float>(setup.fov));
    camera->SetOrthoBlend(setup.parallelRate);
    // The old track has to go first, since the loop appends: without this, applying a set-up twice
    // would double its points, or mix two stages' tracks.
    camera->ClearTrack();
    for (const BGCameraPosition& position : setup.positions) {
        const CameraTrackPoint key{position.x, position.y, position.z, position.fixRange};
        camera->AddTrackPoint(&key);
    }
}

// Copies the keys, so the caller's array may go away after the call. The list reaches a camera at
// the next SetCameraMode, as one path of its own.
void game_MainCameraManager::AddKeyLists(const CameraPathKey* keys, int32_t count)
{
    if (keys == nullptr || count <= 0)
        return;
    record->keyLists.emplace_back(keys, keys + count);
}

// Empties the stored lists only; paths already added to a camera are not taken back here.
void game_MainCameraManager::ClearKeyLists() { record->keyLists.clear(); }

// Passes 2 as the first argument and no speed, where ShakeEx passes 3 with a speed and StopEffects
// passes zeros. Without an avatar camera the request is lost, not kept for later.
void game_MainCameraManager::Shake(int32_t frames, float strength)
{
    if (game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr)
        camera->StartShake(2, frames, strength, 0.0f);
}

void game_MainCameraManager::ShakeEx(int32_t frames, float strength, float speed)
{
    if (game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr)
        camera->StartShake(3, frames, strength, speed);
}

void game_MainCameraManager::StopEffects()
{
    if (game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr)
        camera->StartShake(0, 0, 0.0f, 0.0f);
}

void game_MainCameraManager::SetCameraTargetPoint(const float point[3], float value)
{
    game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr;
    if (camera == nullptr)
        return;
    // The point must not be null here, unlike in SetCameraTarget. The value loses its fraction, so
    // 30.9 counts as 30.
    const CameraVec3 p{point[0], point[1], point[2]};
    camera->StartLookAtPoint(&p, static_cast<int32_t>(value));
}

void game_MainCameraManager::SetCameraTarget(const float* point, float value)
{
    game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr;
    if (camera == nullptr)
        return;
    // Fills the effect's fields directly instead of going through StartLookAtPoint, which lets a
    // null point stand for the origin. The fields must be set together, as whatever an earlier
    // effect left in them would otherwise carry over.
    CameraLookAtEffect& e = *camera->GetLookAtEffect();
    e.duration = static_cast<int32_t>(value);
    e.counter = 1;
    e.kind = CameraLookAtEffect::kPointOrOrigin;
    e.from = {-10000.0f, -10000.0f, -10000.0f};
    e.to = point != nullptr ? CameraVec3{point[0], point[1], point[2]} : CameraVec3{};
}

bool game_MainCameraManager::IsAvatarCameraFlag() const
{
    const game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr;
    return camera != nullptr && camera->IsLookAtActive();
}

bool game_MainCameraManager::GetAvatarCameraPosition(float out[3]) const
{
    const game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr;
    // On false the output is left untouched, so a caller must test the result or fill the array
    // beforehand.
    if (camera == nullptr)
        return false;
    const CameraVec3& eye = camera->Data().eye;
    out[0] = eye.x, out[1] = eye.y, out[2] = eye.z;
    return true;
}

// ---- Projections ---------------------------------------------------------------------------------

bool game_MainCameraManager::WorldToScreen(const float world[3], float screen[3]) const
{
    const game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr;
    if (camera == nullptr)
        return false;
    const CameraVec3 p{world[0], world[1], world[2]};
    // The projection goes into a local first, so a failed one leaves the caller's screen values as
    // they were.
    CameraVec3 out;
    if (!camera->WorldToScreen(&p, &out, false))
        return false;
    screen[0] = out.x, screen[1] = out.y, screen[2] = out.z;
    return true;
}

// Turns a direction by the upper 3x3 of renderer camera 0's viewInverse, taking the input as a row
// vector. Elements 12 to 14 are left out, so the camera's place has no effect. The two arrays must
// not overlap, because each output is written while the inputs are still being read. Without a
// camera the input is copied unchanged.
void game_MainCameraManager::TransformToView(const float in[3], float out[3]) const
{
    const QX_CCamera* camera = RendererCamera(0);
    if (camera == nullptr) {
        out[0] = in[0], out[1] = in[1], out[2] = in[2];
        return;
    }
    const float* m = camera->viewInverse;
    for (int32_t col = 0; col < 3; ++col)
        out[col] = in[0] * m[col] + in[1] * m[4 + col] + in[2] * m[8 + col];
}

bool game_MainCameraManager::ProjectEx(const float in[3], float out[4], int32_t flag) const
{
    if (!record->avatarCameras)
        return false;
    const QX_CCamera* camera = RendererCamera(flag != 0 ? 1 : 0);
    if (camera == nullptr)
        return false;
    // The point is a row vector with w 1, multiplied by the row-major view-projection matrix,
    // which therefore indexes as row * 4 + col.
    const float v[4] = {in[0], in[1], in[2], 1.0f};
    float c[4] = {};
    for (int32_t col = 0; col < std::ssize(c); ++col) {
        for (int32_t row = 0; row < std::ssize(v); ++row)
            c[col] += v[row] * camera->viewProjection[row * 4 + col];
    }
    // A point on the eye plane has no screen place: nothing is written.
    if (c[3] == 0.0f)
        return false;
    // Maps clip space to 0..1 with y growing downward. For clip x 2, y 2 and w 4 this gives 0.75
    // across and 0.25 down. Points outside the view are not clamped, and a negative w still
    // returns true, so out[3] is what tells the caller the sign.
    out[0] = c[0] / c[3] * 0.5f + 0.5f;
    out[1] = 0.5f - c[1] / c[3] * 0.5f;
    out[2] = c[2] / c[3];
    out[3] = c[3];
    return true;
}

void game_MainCameraManager::GetScreenEdgeX(const float point[3], float out[3], int32_t leftSide) const
{
    // The point itself is the answer when there is no camera; otherwise just x is replaced.
    out[0] = point[0], out[1] = point[1], out[2] = point[2];
    const game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr;
    if (camera == nullptr)
        return;
    const CameraVec3& eye = camera->Data().eye;
    const float fov = camera->GetFov() * std::numbers::pi_v<float> / 180.0f;
    // Half the width seen at the point's depth on a 16:9 screen, with depth measured along z
    // alone. With a 45 degree field of view and a distance of 10 it is tan(22.5°) * 10 * 16 / 9,
    // about 7.36; the basketball adjustment below turns that into about 8.76.
    float h = std::tan(fov / 2.0f) * std::fabs(point[2] - eye.z) * 16.0f / 9.0f;
    if (GetGameType() == kGameTypeBasket)
        h = h * 0.85f + 2.5f;
    out[0] = leftSide != 0 ? eye.x - h : eye.x + h;
}

// Reads the renderer's camera 0, whereas GetAvatarCameraPosition reads the avatar camera's own
// data; 0 without a camera.
float game_MainCameraManager::GetCameraPosX() const
{
    const QX_CCamera* camera = RendererCamera(0);
    return camera != nullptr ? camera->eye[0] : 0.0f;
}

// ---- The frame -----------------------------------------------------------------------------------

int game_MainCameraManager::Update()
{
    if (!record->avatarCameras)
        return 1;
    float point[3] = {}, spread[3] = {}, second[3] = {};
    float brightness = 1.0f;
    // The focus is worked out before the avatar cameras update, so it starts from the follow point
    // they held at the end of the last frame. All outputs are preset here because ComputeFocus
    // writes just those its mode uses.
    ComputeFocus(point, spread, second, &brightness);
    AvatarCameraInput input;
    input.spread = {spread[0], spread[1], spread[2]};
    input.focus = {second[0], second[1], second[2]};
    input.weight = brightness;
    // The basketball camera frames the end the side in play attacks: the rule's side flag.
    if (GetGameType() == kGameTypeBasket) {
        const MainGameSequenceManager* sequence = Sequence();
        input.attackSide = sequence != nullptr && sequence->GetBasketFlag() ? 1 : 0;
    }
    std::copy(point, point + 3, record->handedPoint);
    const CameraVec3 target{point[0], point[1], point[2]};
    record->avatarCameras->Update(&target, &input);
    // ComputeFocus raises this flag when it sees a new mode. Clearing it after the update makes
    // the first-frame set-up of a mode run once.
    record->modeChanged = 0;
    for (int32_t which = 0; which < 2; ++which) {
        if (const QX_CCamera* camera = RendererCamera(which)) {
            // Camera 0 fills entries 0 (view) and 1 (inverse), camera 1 fills 2 and 3. A camera
            // that doesn't exist leaves its pair as it was.
            std::copy(camera->view, camera->view + 16, matrices[which * 2]);
            Invert(matrices[which * 2], matrices[which * 2 + 1]);
        }
    }
    return 1;
}

void game_MainCameraManager::UpdateBlends(int32_t fromIndex, float offset)
{
    MainCameraRecord& r = *record;
    // A new focus restarts the blend with the old focus as its starting end. Passing the record's
    // own focusPlayer and offsetTarget, as some modes do, restarts nothing and merely advances
    // both blends.
    if (fromIndex != r.focusPlayer) {
        r.focusBlend = 0.0f;
        r.focusFrom = r.focusPlayer;
        r.focusPlayer = fromIndex;
    }
    const MainGameSequenceManager* sequence = Sequence();
    const bool focusRuns = sequence != nullptr && sequence->IsFocusActive();
    // While the sequence's focus runs the move takes 4 frames (0.25 each), otherwise about 60. The
    // step is added in the same call as a restart, so the first frame already shows some movement.
    r.focusBlend = std::clamp(r.focusBlend + (focusRuns ? 0.25f : kFrame), 0.0f, 1.0f);
    // Exact float comparison is enough because callers pass constants or the stored target itself.
    // A target computed anew each frame would keep resetting the blend to its start.
    if (offset != r.offsetTarget) {
        r.offsetBlend = 0.0f;
        r.offsetFrom = r.offsetTarget;
        r.offsetTarget = offset;
    }
    // offsetSeconds must be positive, as it divides. At 0.6 each frame adds about 0.028, so the
    // shift completes in about 36 frames.
    r.offsetBlend = std::clamp(r.offsetBlend + kFrame / r.offsetSeconds, 0.0f, 1.0f);
}

void game_MainCameraManager::PositionOf(int32_t index, float out[3], bool* found)
{
    *found = false;
    gameCharacterManager* characters = record->characters != nullptr ? record->characters : Hub()->GetCharacterManager();
    if (index >= 0 && index < GameState::kPlayerCount) {
        const gameCharacter* c = characters != nullptr ? characters->GetCharacter(index) : nullptr;
        const CharacterVec3* p = c != nullptr ? c->GetPosition() : nullptr;
        if (p != nullptr) {
            out[0] = p->x, out[1] = p->y, out[2] = p->z;
            *found = true;
        } else {
            // A player without a character or position gets this fixed point with found false, so
            // callers that can avoid it must look at the flag.
            out[0] = 500.0f, out[1] = 0.0f, out[2] = 0.0f;
        }
        return;
    }
    MainGameSequenceManager* sequence = Sequence();
    // While a menu is open the group stands for the menu's player. The recursion ends in the
    // branch above as long as that is a player index.
    if (sequence != nullptr && sequence->GetMenuState() != 0) {
        PositionOf(sequence->GetMenuPlayer(), out, found);
        return;
    }
    // The winners' average. With no winner marked the average is of nobody: the current
    // look-at stays.
    int32_t winners[4] = {};
    if (sequence != nullptr)
        sequence->GetWinners(winners);
    float sum[3] = {};
    int32_t n = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (winners[i] == 0)
            continue;
        const gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr;
        const CharacterVec3* p = c != nullptr ? c->GetPosition() : nullptr;
        // Winners without a position are left out of both the sum and the divisor, so they don't
        // pull the average toward the origin.
        if (p == nullptr)
            continue;
        sum[0] += p->x, sum[1] += p->y, sum[2] += p->z;
        ++n;
    }
    if (n > 0) {
        out[0] = sum[0] / static_cast<float>(n), out[1] = sum[1] / static_cast<float>(n);
        out[2] = sum[2] / static_cast<float>(n);
        *found = true;
        return;
    }
    const game_AvatarCamera* camera = record->avatarCameras ? record->avatarCameras->GetCamera() : nullptr;
    const CameraVec3 look = camera != nullptr ? camera->Data().lookAt : CameraVec3{};
    out[0] = look.x, out[1] = look.y, out[2] = look.z;
    *found = camera != nullptr;
}

void game_MainCameraManager::FocusPoint(float out[3])
{
    float t[3], f[3];
    bool found = false;
    PositionOf(record->focusPlayer, t, &found);
    PositionOf(record->focusFrom, f, &found);
    if (!found)
        std::copy(t, t + 3, f);
    const float b = record->focusBlend;
    // With the start at x 2, the target at x 10 and a blend of 0.25 the result is 4.
    for (int32_t i = 0; i < std::ssize(f); ++i)
        out[i] = (1.0f - b) * f[i] + b * t[i];
}

// The basketball play's x: the ball holder's; else the thrown-in ball's; else, in play, the
// camera's own; else the players' and the ball's middle. With a ball it is kept from 3 behind
// to 6 ahead of the ball toward the attacked end (the rule's side flag), so the ball stays in
// view: the match puts a loose ball back inside the view's edge.
float game_MainCameraManager::BasketPlayX(float current, float sumX, int32_t count)
{
    MainGameSequenceManager* sequence = Sequence();
    gameCharacterManager* characters = record->characters != nullptr ? record->characters : Hub()->GetCharacterManager();
    gameItem* ball = sequence != nullptr ? sequence->GetBasketBall() : nullptr;
    float at[3] = {};
    const bool hasBall = ball != nullptr && ball->GetPosition(at);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr;
        // The first holder in player order decides, ahead of the ball's state and the sub-phase.
        if (c != nullptr && c->IsStatus(kStatusHolding)) {
            at[0] = c->GetPosition()->x;
            return hasBall ? KeepNearBall(at[0], at[0], sequence) : at[0];
        }
    }
    // The ball counts as one more member of the average. Four players with an x sum of 12 and a
    // ball at 8 give 20 / 5 = 4; with the side flag set, KeepNearBall then raises that to 5, its
    // limit 3 behind the ball.
    const int32_t n = count + (hasBall ? 1 : 0);
    float x = current;
    if (hasBall && ball->GetState() == kItemStatePrevThrowIn)
        x = at[0];
    else if (SubPhase() != kSubPlay && n > 0)
        x = (sumX + (hasBall ? at[0] : 0.0f)) / static_cast<float>(n);
    return hasBall ? KeepNearBall(x, at[0], sequence) : x;
}

float game_MainCameraManager::KeepNearBall(float x, float ballX, const MainGameSequenceManager* sequence)
{
    // For a ball at x 10 the result is kept within 7 to 16 when the flag is set and within 4 to 13
    // otherwise.
    const bool towardPlus = sequence != nullptr && sequence->GetBasketFlag();
    return std::clamp(x, ballX - (towardPlus ? 3.0f : 6.0f), ballX + (towardPlus ? 6.0f : 3.0f));
}

// Picks the look-at point by game type and mode, then shifts it sideways at the end. It needs the
// avatar cameras to exist, which Update tests first. It also advances the blends and pulses in the
// record, so it must run once per frame.
void game_MainCameraManager::ComputeFocus(float point[3], float spread[3], float second[3], float* brightness)
{
    MainCameraRecord& r = *record;
    game_AvatarCamera* camera = r.avatarCameras->GetCamera();
    const int32_t mode = r.avatarCameras->GetMode();
    if (mode != r.lastMode) {
        r.modeChanged = 1;
        r.lastMode = mode;
    }
    // What a mode does not set stays the avatar camera's own follow point (its target, not
    // the look-at placed ahead and above it: started from that, a mode that sets nothing,
    // the eating race's, walked a look-ahead and a unit up every frame to its bounds' corner).
    const CameraVec3 current = camera != nullptr ? *camera->GetLookAt() : CameraVec3{};
    point[0] = current.x, point[1] = current.y, point[2] = current.z;
    *brightness = 1.0f;
    // These modes, and the Kivtan type below, return before the final shift, so an offset left in
    // the record by another mode can't move them.
    if (mode == kCameraTitle || mode == kCameraResult) {
        point[0] = 26.0f, point[1] = 0.0f, point[2] = 0.0f;
        return;
    }
    gameCharacterManager* characters = r.characters != nullptr ? r.characters : Hub()->GetCharacterManager();
    const int32_t type = GetGameType();
    bool found = false;
    if (type == kGameTypeKivtan) {
        PositionOf(0, point, &found);
        point[0] += 6.0f;
        return;
    }
    // The group: the participating characters; their sum, leader (largest x) and last.
    float sum[3] = {};
    int32_t count = 0, leader = -1, last = -1;
    float leaderX = 0.0f, lastX = 0.0f;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr;
        const CharacterVec3* p = c != nullptr ? c->GetPosition() : nullptr;
        // Runners in the special state count neither for the average nor as leader or last, so
        // they can't drag the view or widen the spread.
        if (p == nullptr || (type == kGameTypeRun && c->IsRunSpecialState()))
            continue;
        sum[0] += p->x, sum[1] += p->y, sum[2] += p->z;
        // The index test takes the first character whatever its x, since all may be below the
        // starting 0. On a tie the lower index stays leader, and the same holds for last.
        if (leader < 0 || p->x > leaderX)
            leader = i, leaderX = p->x;
        if (last < 0 || p->x < lastX)
            last = i, lastX = p->x;
        ++count;
    }
    // Frames the winners, shared by the close-up modes. A full focus blend puts the point on the
    // group at once, with no travel from an earlier focus. The sideways shift then follows the
    // result stage: none at first or with several winners, eased in during stage 1 for a single
    // winner, and held at its end value afterwards.
    auto closeUp = [&](float height, float oneWinnerHeight, float target) {
        r.focusPlayer = kGroup;
        r.focusBlend = 1.0f;
        FocusPoint(point);
        const MainGameSequenceManager* sequence = Sequence();
        const int32_t winners = sequence != nullptr ? sequence->GetWinnerCount() : 0;
        point[1] -= winners == 1 ? oneWinnerHeight : height;
        const int32_t stage = sequence != nullptr ? sequence->GetResultStage() : 0;
        if (stage <= 0 || winners != 1) {
            r.offsetTarget = r.offsetFrom = 0.0f, r.offsetBlend = 1.0f;
        } else if (stage == 1) {
            UpdateBlends(kGroup, target);
            r.offsetSeconds = 0.6f;
        } else {
            r.offsetTarget = r.offsetFrom = target, r.offsetBlend = 1.0f;
        }
    };
    float extraShift = 0.0f;
    switch (type) {
    case kGameTypeRun:
        if (count > 0 && mode == kCameraNormal) {
            for (int32_t i = 0; i < std::ssize(sum); ++i)
                point[i] = sum[i] / static_cast<float>(count);
        } else if (mode == kCameraIntro) {
            const int32_t sub = SubPhase();
            if (sub == kSubWaitRule) {
                point[0] = -1.5f, point[1] = -0.5f, point[2] = 0.0f;
                r.offsetTarget = r.offsetFrom = -2.5f, r.offsetBlend = 1.0f;
            } else if (sub >= kSubIntroCue && sub <= kSubIntroduction) {
                // The range test rests on the order of the sub-phase enumerators; inserting one
                // between these two brings it under this framing.
                point[0] = -5.0f, point[1] = -0.5f, point[2] = 0.0f;
            }
            UpdateBlends(r.focusPlayer, r.offsetTarget);
        } else if ((mode == kCameraRace || mode == kCameraRaceFinishPose) && leader >= 0) {
            // The opening frame of the finish pose starts the shift at -3.5 and eases it to 2.5 in
            // 1.5 seconds, overwriting whatever the race had reached.
            if (mode == kCameraRaceFinishPose && r.modeChanged != 0) {
                r.offsetBlend = 0.0f, r.offsetFrom = -3.5f, r.offsetTarget = 2.5f, r.offsetSeconds = 1.5f;
                r.pulse = 0.4f, r.pulseRising = 1;
            }
            const int32_t sub = SubPhase();
            float target = r.offsetTarget;
            if (mode == kCameraRace && sub != kSubIntroduction && sub != kSubCountdown) {
                target = 2.5f;
                r.offsetSeconds = 6.0f;
            }
            // Second leg of the pose: once 2.5 is reached the shift eases to -1.5. Afterwards the
            // stored target is -1.5, so this test fails and the shift rests there.
            if (mode == kCameraRaceFinishPose && r.offsetBlend >= 1.0f && r.offsetTarget == 2.5f) {
                target = -1.5f;
                r.offsetSeconds = 2.0f;
            }
            UpdateBlends(leader, target);
            FocusPoint(point);
            if (mode == kCameraRace && sub != kSubIntroduction && sub != kSubCountdown && last >= 0) {
                bool lastFound = false;
                float lastPos[3];
                PositionOf(last, lastPos, &lastFound);
                spread[0] = point[0] - lastPos[0], spread[1] = point[1] - lastPos[1], spread[2] = point[2] - lastPos[2];
                // The wider the field behind the focus, the further the point shifts back: nothing
                // up to 5 units, 0.3 * 4 = 1.2 at 9 units, and no more than 3 from 15 units on.
                extraShift = 0.3f * std::clamp(spread[0] - 5.0f, 0.0f, 10.0f);
            }
            if (mode == kCameraRaceFinishPose) {
                // The pulse climbs from 0.4 to 1 in about 18 frames while the brightness stays at
                // its preset 1. Just the fall that follows is passed on, reaching 0 after about 96
                // frames.
                if (r.pulseRising != 0) {
                    r.pulse = std::min(r.pulse + 1.0f / 30.0f, 1.0f);
                    r.pulseRising = r.pulse < 1.0f ? 1 : 0;
                } else {
                    r.pulse = std::max(r.pulse - 1.0f / 96.0f, 0.0f);
                    *brightness = r.pulse;
                }
            }
        } else if (mode == kCameraRaceFinish) {
            if (r.modeChanged != 0)
                r.pulse = 0.6f, r.pulseRising = 1;
            // Same scheme with other rates: about 48 frames up from 0.6, then about 17 down,
            // stopping at 0.2 instead of 0.
            if (r.pulseRising != 0) {
                r.pulse = std::min(r.pulse + 1.0f / 120.0f, 1.0f);
                r.pulseRising = r.pulse < 1.0f ? 1 : 0;
            } else {
                r.pulse = std::max(r.pulse - 1.0f / 21.0f, 0.2f);
                *brightness = r.pulse;
            }
            point[0] = sum[0];
            // The first runner whose result entry is 0 (the recap's first place), a half
            // unit up.
            for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
                const gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr;
                if (c == nullptr || c->GetRank() != 0)
                    continue;
                const CharacterVec3* p = c->GetPosition();
                second[0] = p->x, second[1] = p->y + 0.5f, second[2] = p->z;
                break;
            }
        } else if (mode == kCameraCloseUp) {
            closeUp(0.45f, 0.3f, -3.41f);
        }
        break;
    case kGameTypeRedorore: {
        const MainGameSequenceManager* sequence = Sequence();
        if (mode == kCameraCloseUp) {
            const int32_t winners = sequence != nullptr ? sequence->GetWinnerCount() : 0;
            // Four winners get a fixed centre point instead of their average, and the shift is
            // cleared by hand because closeUp is not called.
            if (winners == 4) {
                point[0] = 0.0f, point[1] = 0.45f, point[2] = 0.0f;
                r.offsetTarget = r.offsetFrom = 0.0f, r.offsetBlend = 1.0f;
            } else {
                closeUp(0.45f, 0.31f, -3.79f);
            }
            break;
        }
        // An active focus takes the x of the requested index alone; y and z stay at the camera's
        // follow point. Otherwise x is the average of the players with stamina left, and with none
        // left it stays where it was.
        if (sequence != nullptr && sequence->IsFocusActive()) {
            bool f = false;
            float p[3];
            PositionOf(sequence->GetRequestValue(), p, &f);
            point[0] = p[0];
        } else if (count > 0) {
            float x = 0.0f;
            int32_t n = 0;
            for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
                const gameCharacter* c = characters != nullptr ? characters->GetCharacter(i) : nullptr;
                if (c != nullptr && c->GetStamina() > 0) {
                    x += c->GetPosition()->x;
                    ++n;
                }
            }
            if (n > 0)
                point[0] = x / static_cast<float>(n);
        }
        // The spread covers all characters with a position, also those without stamina who are
        // left out of the average above.
        spread[0] = mode == kCameraDodge ? 0.0f : leaderX - lastX;
        break;
    }
    case kGameTypeBasket:
        if (mode == kCameraCloseUp) {
            closeUp(0.45f, 0.33f, -3.7f);
        } else if (mode == kCameraBasketEntry || mode == kCameraBasketIntro) {
            const MainGameSequenceManager* sequence = Sequence();
            const int32_t sub = SubPhase();
            const float frames = sequence != nullptr ? static_cast<float>(sequence->GetSubPhaseFrames()) : 0.0f;
            // Slides from 0 to 0.895 during the first 120 frames of the entry, so frame 60 gives
            // 0.4475. The introduction holds the same end value, which avoids a jump between the
            // two.
            point[0] = sub == kSubEntry ? std::clamp(frames / 120.0f, 0.0f, 1.0f) * 0.895f : (sub == kSubIntroduction ? 0.895f : 0.0f);
        } else {
            point[0] = BasketPlayX(point[0], sum[0], count);
            if (count > 0)
                spread[0] = leaderX - lastX;
        }
        break;
    case kGameTypeDidaz:
        if (mode == kCameraCloseUp) {
            closeUp(0.45f, 0.26f, -4.07f);
            const MainGameSequenceManager* sequence = Sequence();
            const int32_t winners = sequence != nullptr ? sequence->GetWinnerCount() : 0;
            // Replaces the averaged point for larger groups. closeUp still has to run first: with
            // more than one winner it clears the shift, so these points are used exactly as
            // written.
            if (winners == 3)
                point[0] = -2.25f, point[1] = -0.60171354f, point[2] = -1.5f;
            else if (winners == 4)
                point[0] = -2.43125f, point[1] = -0.60171354f, point[2] = -1.5f;
        } else if (mode == kCameraDidaz) {
            UpdateBlends(r.focusPlayer, r.offsetTarget);
        }
        break;
    default:
        break;
    }
    // The offset lives in the record across modes, so a mode that sets none still gets the last
    // one here. Halfway from -3.5 to 2.5 it is -0.5.
    const float applied = r.offsetFrom * (1.0f - r.offsetBlend) + r.offsetTarget * r.offsetBlend;
    const float fov = camera != nullptr ? camera->GetFov() : 45.0f;
    // The shift is subtracted, so a negative offset moves the point toward plus x. It scales with
    // the field of view to look alike at different zooms: 2.5 stays 2.5 at 45 degrees and becomes
    // about 1.67 at 30.
    point[0] -= (applied + extraShift) * (fov / 45.0f);
}
