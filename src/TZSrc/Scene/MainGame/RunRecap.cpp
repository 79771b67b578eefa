#include "TZSrc/Scene/MainGame/RunRecap.h"

#include <cmath>
#include <numbers>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

constexpr int32_t kStream = 1;
constexpr uint8_t kNoSlot = 255;
constexpr int32_t kNoRival = 10000;
constexpr float kLaneRadius[4] = {38.0f, 39.0f, 40.0f, 41.0f};
constexpr float kLaneZ[4] = {1.6f, 0.4f, -0.8f, -2.0f};
constexpr uint32_t kActionValueCheering = 97;
constexpr uint32_t kActionValueStill = 2;
constexpr int32_t kLinger = 30;
// The leader's x where the straight slows down, and where it is over.
constexpr float kSlowX = 82.0f;
constexpr float kHoldX = 75.0f;
constexpr float kLineX = 84.5f;

gameCharacter* Runner(const gameCharacterManager* characters, int32_t slot)
{
    return characters != nullptr ? characters->GetCharacter(slot) : nullptr;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

uint8_t FindRunnerByRank(const gameCharacterManager* characters, int32_t rank)
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = Runner(characters, i);
        if (c != nullptr && c->GetScoreRank() == rank)
            return static_cast<uint8_t>(i);
    }
    return kNoSlot;
}

int32_t CountRunLeaders(const gameCharacterManager* characters)
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    if (sequence != nullptr && sequence->GetMenuState() == 1)
        return 1;
    int32_t count = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = Runner(characters, i);
        count += c != nullptr && c->GetScoreRank() == 0 ? 1 : 0;
    }
    return count;
}

RunRecap::RunRecap()
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        runners[i].slot = i;
}

void RunRecap::Reset()
{
    active = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        runners[i] = RunRecapRunner{};
        runners[i].slot = i;
    }
    snapshots.clear();
    RunRecapSnapshot first;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        first.entries[i].rank = static_cast<uint8_t>(i);
    snapshots.push_back(first);
    counter = 0;
}

void RunRecap::AddSnapshot(const gameCharacterManager* characters)
{
    RunRecapSnapshot snapshot;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (const gameCharacter* c = Runner(characters, i)) {
            snapshot.entries[i].score = static_cast<int16_t>(c->GetScore());
            snapshot.entries[i].rank = static_cast<uint8_t>(c->GetScoreRank());
        }
    }
    snapshots.push_back(snapshot);
}

float RunRecap::History(const gameCharacterManager* characters, int32_t slot, float x) const
{
    const int32_t n = static_cast<int32_t>(snapshots.size());
    if (n < 2 || slot < 0 || slot >= GameState::kPlayerCount)
        return 0.0f;
    const float b = static_cast<float>(n - 1) * x;
    int32_t e = static_cast<int32_t>(b);
    e = e < 0 ? 0 : (e > n - 2 ? n - 2 : e);
    const float f = b - static_cast<float>(e);
    const uint8_t leader = FindRunnerByRank(characters, 0);
    const float last = leader == kNoSlot ? 0.0f : static_cast<float>(snapshots.back().entries[leader].score);
    // A leader without points leaves nothing to share: every runner stands at 0.
    if (last == 0.0f)
        return 0.0f;
    return (static_cast<float>(snapshots[e].entries[slot].score) / last) * (1.0f - f) +
           (static_cast<float>(snapshots[e + 1].entries[slot].score) / last) * f;
}

int32_t RunRecap::Margin(const gameCharacterManager* characters) const
{
    if (CountRunLeaders(characters) != 1)
        return 0;
    const uint8_t leader = FindRunnerByRank(characters, 0);
    const uint8_t second = FindRunnerByRank(characters, 1);
    if (leader == kNoSlot || second == kNoSlot)
        return kNoRival;
    return Runner(characters, leader)->GetScore() - Runner(characters, second)->GetScore();
}

// The main camera's avatar camera on the last segment of its path (the result camera's
// sweep has arrived); false without a camera.
bool RunRecap::CameraReady() const
{
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    const game_AvatarCameraManager* cameras = camera != nullptr ? camera->GetAvatarCameras() : nullptr;
    const game_AvatarCamera* avatar = cameras != nullptr ? cameras->GetCamera() : nullptr;
    return avatar != nullptr && avatar->IsPathAtEnd();
}

float RunRecap::StretchHistory(const gameCharacterManager* characters, int32_t slot, float time, int32_t laps) const
{
    const float p = (time / straightFrames) * 0.2f + 0.8f;
    float k = 1.0f;
    if (CameraReady() && slot != FindRunnerByRank(characters, 0) && Margin(characters) > laps * 150)
        k = 0.1f;
    return History(characters, slot, p * p) * k;
}

float RunRecap::StyleCurve(const gameCharacterManager* characters, int32_t style, float time, int32_t laps) const
{
    const float p = (time / straightFrames) * 0.2f + 0.8f;
    float k = 1.0f;
    if (style != 0 && CameraReady() && Margin(characters) > laps * 150)
        k = 0.1f;
    return p * p * k - 0.2f * static_cast<float>(style);
}

void RunRecap::Update(gameCharacterManager* characters, int32_t laps)
{
    if (active == 0)
        return;
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    const int32_t sub = sequence != nullptr ? sequence->GetSubPhase() : -1;
    if (sub == kPhaseCorner)
        StepCorner(characters);
    else if (sub == kSubResultPose || sub == kSubExtraComment)
        StepStraight(characters, laps, sub);
    ++counter;
}

void RunRecap::StepCorner(gameCharacterManager* characters)
{
    if (phase != kPhaseCorner) {
        phase = kPhaseCorner;
        counter = 0;
        t = 0.0f;
        dt = 1.0f;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            if (Runner(characters, i) != nullptr)
                runners[i].styleFlag = GetRandRange(0, 99, kStream) < 50 ? 1 : 0;
    }
    const float x = (0.8f * t / cornerFrames) * (0.8f * t / cornerFrames);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = Runner(characters, i);
        if (c == nullptr)
            continue;
        RunRecapRunner& r = runners[i];
        if (r.styleFlag == 0) {
            r.value = History(characters, i, x);
        } else {
            if (static_cast<int32_t>(t) % 10 == 0)
                r.drift = GetRandRange(0, 99, kStream) > 50 ? -0.01f : 0.01f;
            r.weight = Clamp(r.weight + r.drift, 0.0f, 1.0f);
            switch (c->GetRunStyle()) {
            case 0: r.value = x; break;
            case 1: r.value = (1.0f - r.weight) * x + r.weight * (x - 0.2f); break;
            case 2: r.value = (1.0f - r.weight) * (x - 0.4f) + r.weight * (x - 0.6f); break;
            case 3: r.value = x - 0.6f; break;
            default: break;
            }
        }
        c->RefreshFall();
        const float theta = ((t / cornerFrames) * 90.0f + r.value * 10.0f - 25.0f) * std::numbers::pi_v<float> / 180.0f;
        const float radius = r.lane >= 0 && r.lane < 4 ? kLaneRadius[r.lane] : 0.0f;
        c->SetPosition(CharacterVec3{std::cos(theta) * -radius - 2.0f, 0.0f, std::sin(theta) * -radius + 41.0f});
    }
    if (counter == 0) {
        bool chosen[GameState::kPlayerCount] = {};
        int32_t present = 0;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            present += Runner(characters, i) != nullptr ? 1 : 0;
        for (int32_t k = 0; k < present; ++k) {
            int32_t best = -1;
            float bestValue = -100.0f;
            for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
                // A later slot wins a tie: the inner lane goes to it.
                if (Runner(characters, i) != nullptr && !chosen[i] && runners[i].value >= bestValue) {
                    best = i;
                    bestValue = runners[i].value;
                }
            }
            if (best < 0)
                break;
            chosen[best] = true;
            runners[best].lane = k;
        }
    }
    t += dt;
}

void RunRecap::StepStraight(gameCharacterManager* characters, int32_t laps, int32_t subPhase)
{
    if (phase != kPhaseStraight) {
        phase = kPhaseStraight;
        counter = 0;
        t = 0.0f;
        dt = 1.0f;
        cueCounter = 0;
    }
    MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    if (subPhase == kSubResultPose && CameraReady()) {
        const int32_t slot = (cueCounter / 9) % GameState::kPlayerCount;
        const gameCharacter* c = Runner(characters, slot);
        if (c != nullptr && c->GetActionValue() != kActionValueCheering && c->GetActionValue() != kActionValueStill &&
            sequence != nullptr)
            sequence->RequestPlayerAction(slot, kActionGoalWin);
        ++cueCounter;
    }
    const uint8_t leader = FindRunnerByRank(characters, 0);
    const uint8_t second = FindRunnerByRank(characters, 1);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = Runner(characters, i);
        if (c == nullptr)
            continue;
        RunRecapRunner& r = runners[i];
        if (r.styleFlag == 0) {
            r.value = StretchHistory(characters, i, t, laps);
        } else {
            switch (c->GetRunStyle()) {
            case 0: r.value = StyleCurve(characters, 0, t, laps); break;
            case 1: r.value = 0.5f * StyleCurve(characters, 1, t, laps) + 0.5f * StyleCurve(characters, 0, t, laps); break;
            case 2: r.value = 0.5f * StyleCurve(characters, 3, t, laps) + 0.5f * StyleCurve(characters, 2, t, laps); break;
            case 3: r.value = StyleCurve(characters, 3, t, laps); break;
            default: break;
            }
            int32_t target = i;
            if (i == second && leader != kNoSlot &&
                Runner(characters, leader)->GetScore() - c->GetScore() < laps * 50)
                target = leader;
            const float f = t / straightFrames;
            r.value = (1.0f - f) * r.value + f * StretchHistory(characters, target, t, laps);
        }
        c->RefreshFall();
        const float z = r.lane >= 0 && r.lane < 4 ? kLaneZ[r.lane] : 0.0f;
        c->SetPosition(CharacterVec3{(t / straightFrames) * 70.0f + r.value * 10.0f, 0.0f, z});
    }
    const gameCharacter* lead = leader != kNoSlot ? Runner(characters, leader) : nullptr;
    const float leadX = lead != nullptr && lead->GetPosition() != nullptr ? lead->GetPosition()->x : 0.0f;
    dt = leadX > kSlowX ? Clamp(dt - 1.0f / 6.0f, 0.2f, 1.0f) : 1.0f;
    if (subPhase == kSubExtraComment)
        dt = 1.0f;
    if (leadX >= kLineX)
        counter = static_cast<uint64_t>(straightFrames);
    else if (leadX > kHoldX)
        --counter;
    t += dt;
    if (subPhase == kSubResultPose) {
        int32_t place[GameState::kPlayerCount] = {};
        bool placed[GameState::kPlayerCount] = {};
        int32_t at[GameState::kPlayerCount] = {-1, -1, -1, -1};
        for (int32_t k = 0; k < GameState::kPlayerCount; ++k) {
            int32_t best = -1;
            float bestValue = 0.0f;
            for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
                if (Runner(characters, i) == nullptr || placed[i])
                    continue;
                if (best < 0 || runners[i].value >= bestValue) {
                    best = i;
                    bestValue = runners[i].value;
                }
            }
            if (best < 0)
                break;
            placed[best] = true;
            place[best] = k;
            at[k] = best;
        }
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            RunRecapRunner& r = runners[i];
            const int32_t now = placed[i] ? place[i] : 0;
            if (r.previousPlace != 255 && r.previousPlace > now && now + 1 < GameState::kPlayerCount && at[now + 1] >= 0)
                r.passed[at[now + 1]] = 1;
            r.previousPlace = static_cast<uint8_t>(now);
        }
    }
    if (subPhase == kSubExtraComment && sequence != nullptr && sequence->CheckPhase(kSubExtraComment, 0) && lead != nullptr) {
        const int32_t margin = Margin(characters);
        if (margin > laps * 150) {
            RequestLiveComment(1700, leader, kLinger, kStream);
        } else if (margin < laps * 50) {
            RequestLiveComment(1740, -1, kLinger, kStream);
        } else {
            int32_t passes = 0;
            for (const int32_t p : runners[leader].passed)
                passes += p;
            RequestLiveComment(passes == 0 ? 1710 : (passes == 3 ? 1730 : 1720), leader, kLinger, kStream);
        }
    }
}
