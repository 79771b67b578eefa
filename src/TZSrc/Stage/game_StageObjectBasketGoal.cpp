/*
 * Slides the basket goals along z, decides whether a ball entering one scores or bounces off the
 * rim, and stops players at the back board. A touch by a player holding a ball arms the dunk mode;
 * a later ball entry reads that mode, then the ball's state and path, and ends in a score, a rim
 * bounce or nothing. Goals of one object group stand still together: a score can freeze them all,
 * and a rim bounce can release them all. The back board is a separate object that acts on the
 * touching character alone.
 */
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"

#include <cmath>

#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {

constexpr int32_t kGoalGroup = 1;
constexpr int32_t kMarkerEvent = 0;
constexpr int32_t kChanceBallKind = 13;
constexpr int32_t kStream = 1;
// The hit-history kinds of a goal: two recorded for the scorer, one cleared for everyone.
constexpr int32_t kHistoryGoal = 7;
constexpr int32_t kHistoryScore = 6;
constexpr int32_t kHistoryClearedAtGoal = 8;

ObjectGroupTable* Groups()
{
    gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    return background != nullptr ? background->GetObjectGroupTable() : nullptr;
}

// Null for a player number out of range, such as -1, so callers can pass a ball's owner unchecked
// but must test the result.
gameCharacter* CharacterOf(int32_t player)
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    return characters != nullptr && player >= 0 && player < GameState::kPlayerCount ? characters->GetCharacter(player) : nullptr;
}

// The ball in its hit state rising (26 or 46 with an upward motion): it never scores.
bool IsRisingHit(gameItem* ball)
{
    const float* v = ball->GetMoveVector();
    const int32_t state = ball->GetState();
    // A ball with no move vector, or with level motion (v[1] of 0), counts as rising too.
    return (v == nullptr || v[1] >= 0.0f) && (state == 26 || state == 46);
}

}  // namespace

// ---- The goal -------------------------------------------------------------------------------

void game_StageObjectBasketGoal::Init()
{
    // ReInit runs this again, so a goal that has scored can score once more. The speed is cleared
    // as well, so SetMoveSpeed has to follow it; m_enabled is left as it was.
    m_scored = m_frozen = m_hoop = 0;
    m_towardsPlus = 0;
    m_speed = 0.0f;
    m_pause = 0;
    m_value16 = 0;
    m_zone = 1;
    StageObjectData* d = GetData();
    if (d == nullptr)
        return;
    d->Position[2] = kCentreZ;
    d->Offset[1] = 0.2f;
    CreateModel("obj_basketgoal");
    SetMirror(1);
    SetPauseWithMatch(1);
}

void game_StageObjectBasketGoal::Update()
{
    if (m_enabled == 0 || m_frozen != 0)
        return;
    if (m_pause > 0) {
        --m_pause;
        return;
    }
    float* p = GetPosition();
    // The window is half a step to each side, so a goal moving 0.1 a frame is caught within 0.05
    // of the centre. The step below still runs in this frame and leaves it 0.1 away; after the
    // pause it is therefore outside the window and does not stop again on the same pass.
    if (m_speed > 0.001f && std::fabs(p[2] - kCentreZ) < m_speed * 0.5f) {
        m_pause = kPauseFrames;
        p[2] = kCentreZ;
    }
    if (m_towardsPlus != 0) {
        p[2] += m_speed;
        // Clamping before the turn keeps the goal inside the range even when a step overshoots the
        // end.
        if (p[2] >= kMaxZ) {
            p[2] = kMaxZ;
            m_towardsPlus = 0;
        }
    } else {
        p[2] -= m_speed;
        if (p[2] <= kMinZ) {
            p[2] = kMinZ;
            m_towardsPlus = 1;
        }
    }
    // Both borders belong to the middle zone: z of -0.5 or 2.5 gives 1, and 2.6 gives 2. While the
    // goal is disabled, frozen or paused the last zone stands.
    m_zone = p[2] < -0.5f ? 0 : (p[2] > 2.5f ? 2 : 1);
}

int32_t game_StageObjectBasketGoal::OnTouch(int32_t player)
{
    const gameCharacter* c = CharacterOf(player);
    // The touch only arms the hoop. The points come when a ball enters, and the mode lasts until
    // Score, RimOut or Init resets it.
    if (m_enabled != 0 && c != nullptr && c->IsStatus(kStatusHolding))
        m_hoop = kHoopDunk;
    return 0;
}

void game_StageObjectBasketGoal::SetEnabled(int32_t enabled, int32_t small)
{
    m_enabled = enabled;
    game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager();
    if (enabled != 0) {
        Show();
        if (events != nullptr) {
            if (game_EventBase* marker = events->CreateEventItemOf(this, kMarkerEvent, GetPosition(), false)) {
                marker->SetAreaParam0(-GetPosition()[1]);
                marker->SetDrawScale(1.0f, small != 0 ? 0.48f : 0.6f);
            }
        }
    } else {
        Hide();
        if (events != nullptr)
            events->DeleteEventItemsOf(this);
    }
}

void game_StageObjectBasketGoal::SetMoveSpeed(float v)
{
    // The sign carries the direction and the size the step: -0.1 moves towards plus z by 0.1 a
    // frame, 0.1 towards minus z.
    m_speed = std::fabs(v);
    m_towardsPlus = v < 0.0f ? 1 : 0;
}

// Motion and sound only: the hoop mode and the score stay untouched, so the same ball can still
// enter afterwards.
void game_StageObjectBasketGoal::OnRingHit(gameItem* ball)
{
    if (ball == nullptr || m_enabled == 0 || m_scored != 0 || IsRisingHit(ball))
        return;
    SetMotion("goalRing", 1);
    PlaySe(kSoundRing, 0);
}

bool game_StageObjectBasketGoal::PassesRing(gameItem* ball) const
{
    const StageObjectData* d = GetData();
    float at[3], previous[3], size[3];
    const float* move = ball->GetMoveVector();
    if (d == nullptr || move == nullptr || !ball->GetPosition(at))
        return false;
    ball->GetPreviousPosition(previous);
    ball->GetSize(size);
    const float drop = previous[1] - at[1];
    for (const int32_t axis : {0, 2}) {
        const float v = move[axis];
        // A ball without motion along the axis comes straight down inside the ring's box.
        if (v == 0.0f)
            continue;
        const float w = d->ShapeSize[axis];
        const float edge = d->Position[axis] - w * (v >= 0.0f ? 1.0f : 0.0f);
        // (at - edge) / v is the time since the ball crossed the ring's edge, and times the drop
        // it is how far the ball has fallen since. That must exceed half the ball's height. Moving
        // at 0.5, 0.3 past the edge and dropping 0.4 a step, it has fallen 0.24, which lets a ball
        // 0.4 high pass (0.2) but not one 0.5 high (0.25).
        if (!(size[1] * 0.5f < drop * (at[axis] - edge) / v))
            return false;
    }
    return true;
}

void game_StageObjectBasketGoal::OnBallEnter(gameItem* ball, int32_t side)
{
    if (ball == nullptr || m_enabled == 0 || m_scored != 0)
        return;
    // Tested before the ball's state and point value, so an armed dunk scores even with a ball the
    // checks below would turn away. The factor goes back to 1, dropping any earlier one.
    if (m_hoop == kHoopDunk) {
        ball->SetScoreFactor(1.0f);
        Score(ball);
        return;
    }
    if (IsRisingHit(ball) || (ball->GetState() == kItemStateNormalShot && ball->IsOutOfPlay()))
        return;
    // A ball that is not thrown, or is worth no points, skips the hoop modes and bounces off at
    // the end.
    if (ball->IsThrown() && ball->GetPointValue() > 0) {
        switch (m_hoop) {
        case kHoopRimOut:
            RimOut(ball, side);
            return;
        case kHoopRingTest:
            Score(ball);
            return;
        case kHoopClosed:
            return;
        default:
            break;
        }
        float at[3];
        const StageObjectData* d = GetData();
        // Only a shot within 80% of the shape size from the centre, in x and z, gets the ring
        // test: with a size of 0.5 that is 0.4. Anything further out bounces off the rim.
        if (ball->GetState() == kShotState && d != nullptr && ball->GetPosition(at) &&
            std::fabs(at[0] - d->Position[0]) <= 0.8f * d->ShapeSize[0] &&
            std::fabs(at[2] - d->Position[2]) <= 0.8f * d->ShapeSize[2]) {
            if (PassesRing(ball))
                Score(ball);
            else
                RimOut(ball, side);
            return;
        }
    }
    RimOut(ball, side);
}

void game_StageObjectBasketGoal::RimOut(gameItem* ball, int32_t side)
{
    ball->BounceOffRim(GetPosition(), side);
    m_hoop = kHoopNormal;
    // The state is read after the bounce, which gets the ball first. While it is still a shot the
    // goals stay as they are; otherwise the whole group is released, this goal included.
    if (ball->GetState() != kShotState) {
        if (ObjectGroupTable* groups = Groups())
            for (int32_t i = 0; i < groups->GetCount(kGoalGroup); ++i)
                if (auto* goal = dynamic_cast<game_StageObjectBasketGoal*>(groups->Get(kGoalGroup, i)))
                    goal->Unfreeze();
    }
    SetMotion("goalRing", 0);
    PlaySe(kSoundRing, 0);
    RequestLiveComment(kCueRimOut, -1, 30, kStream);
}

void game_StageObjectBasketGoal::Score(gameItem* ball)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const int32_t hoop = m_hoop;
    const int32_t shooter = ball->GetOwnerPlayer();
    if (PlayerHitHistory* history = GetPlayerHitHistory()) {
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            history->Clear(kHistoryClearedAtGoal, p);
        history->Register(kHistoryGoal, shooter);
        history->Register(kHistoryScore, shooter);
    }
    // From here on ring hits and further balls are ignored, so one goal cannot count twice before
    // Init clears the flag.
    m_scored = 1;
    SetMotion("goal", 1);
    // A goal that is already frozen skips the round over its group, unless the debug parameter
    // forces it.
    if (m_frozen == 0 || GetDebugParam(kDebugAlwaysFreeze) != 0) {
        if (ObjectGroupTable* groups = Groups())
            for (int32_t i = 0; i < groups->GetCount(kGoalGroup); ++i)
                if (auto* goal = dynamic_cast<game_StageObjectBasketGoal*>(groups->Get(kGoalGroup, i)))
                    goal->Freeze();
    }
    gameCharacter* c = CharacterOf(shooter);
    const float bonus = c != nullptr ? c->GetScoreBonus() : 1.0f;
    const float factor = ball->GetScoreFactor() * (ball->GetKind() == kChanceBallKind ? bonus : 1.0f);
    // The fraction is cut off: 3 points at a factor of 1.5 give 4. The character's bonus counts
    // for the chance ball alone, and without a character it is 1 and no points are added.
    const int32_t points = static_cast<int32_t>(static_cast<float>(ball->GetPointValue()) * factor);
    if (c != nullptr)
        c->AddScoreDirect(points);
    MainGameSequenceManager* sequence = hub->GetSequenceManager();
    if (sequence != nullptr)
        sequence->SetBasketGoalEntry(shooter);
    // The thrown test comes first, so a thrown ball gets its own shake even when the dunk mode was
    // armed.
    if (ball->IsThrown())
        hub->ShakeCamera(30, 0.1f, 0.6f);
    else if (hoop == kHoopDunk)
        hub->ShakeCamera(28, 0.1f, 0.6f);
    else
        hub->ShakeCamera(24, 0.0f, 0.05f);
    const StageObjectData* d = GetData();
    float from[3] = {GetPosition()[0], GetPosition()[1], GetPosition()[2]};
    float at[3];
    // The drop starts at the lower of goal and ball, plus half the goal's offset. With the goal at
    // 3.0, the ball at 2.8 and an offset of 0.2, it starts at 2.9.
    if (ball->GetPosition(at) && at[1] < from[1])
        from[1] = at[1];
    for (int32_t i = 0; i < 3 && d != nullptr; ++i)
        from[i] += d->Offset[i] * 0.5f;
    ball->DropThroughGoal(from);
    if (sequence != nullptr)
        sequence->AddBasketCounter();
    m_hoop = kHoopNormal;
    if (GetGoalKind() == kKindHigh)
        RequestLiveComment(kCueHighGoal, shooter, 10, kStream);
}

// ---- The back board ---------------------------------------------------------------------

void game_StageObjectBasketGoalBack::Init()
{
    CreateModel("obj_basketgoalback");
    StageObjectData* d = GetData();
    if (d == nullptr)
        return;
    // The offset follows the sign of the x scale, so a board mirrored by a negative scale is
    // shifted to the opposite side.
    d->Offset[0] = d->Scale[0] >= 0.0f ? -kOffsetX : kOffsetX;
    d->Offset[1] = 0.2f;
}

int32_t game_StageObjectBasketGoalBack::OnTouch(int32_t player)
{
    gameCharacter* c = CharacterOf(player);
    if (c == nullptr)
        return 0;
    CharacterVec3* p = c->GetPosition();
    CharacterVec3* v = c->GetVelocity();
    const CharacterVec3* previous = c->GetPrevPosition();
    const float* b = GetPosition();
    // Equal signs mean the character is heading for the board: at x 9 with velocity 0.2 and the
    // board at 10 it is put back and stopped, while with -0.2 it may leave. Each axis is judged
    // alone, so motion along the board goes on, and height is never touched.
    if ((b[0] - p->x > 0.0f) == (v->x > 0.0f)) {
        p->x = previous->x;
        v->x = 0.0f;
    }
    if ((b[2] - p->z > 0.0f) == (v->z > 0.0f)) {
        p->z = previous->z;
        v->z = 0.0f;
    }
    return 0;
}

// ---- Kinds ----------------------------------------------------------------------------------

namespace {
// One table serves both calls below, so exactly the kinds that were registered are removed again.
constexpr game_StageObjectManager::KindEntry kKinds[] = {
    {kStageBasketGoal, &game_StageObjectManager::MakeKind<game_StageObjectBasketGoal>},
    {kStageBasketGoalBack, &game_StageObjectManager::MakeKind<game_StageObjectBasketGoalBack>},
};
}  // namespace

// Has to run before a stage creates its goals, because the factory makes nothing for a type id
// without a maker.
void RegisterBasketStageObjectKinds() { game_StageObjectManager::RegisterKinds(kKinds, true); }

void UnregisterBasketStageObjectKinds() { game_StageObjectManager::RegisterKinds(kKinds, false); }
