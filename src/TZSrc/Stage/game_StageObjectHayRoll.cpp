/*
 * Moves a hay roll through three phases, falling, rolling and sinking, and runs the hole it sinks
 * into. The falling flag picks the first phase until OnLand clears it, and the object's timer
 * separates rolling from sinking. Each change of position is followed by FollowMesh, so the
 * collision mesh stays with the model.
 */
#include "TZSrc/Stage/game_StageObjectHayRoll.h"

#include <cmath>

#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/WeatherManager.h"
#include "TZSrc/Stage/detail/BasketObjectKit.h"
#include "TZSrc/Stage/detail/RunObjectKit.h"

void game_StageObjectObstacle::Init()
{
    CreateModel("obj_hayroll");
    SetMeshName("hayroll_col.fod");
    const bool hadMesh = GetOwnMesh() != nullptr;
    LoadOwnMesh();
    // Only the call that loads the mesh notes its reference point; resetting it later would lose
    // movement the mesh has not yet followed.
    if (!hadMesh && GetOwnMesh() != nullptr) {
        const float* p = GetPositionConst();
        m_meshAt[0] = p[0], m_meshAt[1] = p[1], m_meshAt[2] = p[2];
        m_meshPlaced = true;
    }
    SetPauseWithMatch(1);
    m_speed = basket_kit::SideFlag() ? -kRollSpeed : kRollSpeed;
}

void game_StageObjectObstacle::FollowMesh()
{
    if (!m_meshPlaced)
        return;
    const float* p = GetPositionConst();
    // The mesh keeps its own z the other way round.
    const float move[3] = {p[0] - m_meshAt[0], p[1] - m_meshAt[1], -(p[2] - m_meshAt[2])};
    MoveOwnMesh(move);
    m_meshAt[0] = p[0], m_meshAt[1] = p[1], m_meshAt[2] = p[2];
}

void game_StageObjectObstacle::OnLand(const float point[3])
{
    float* p = GetPosition();
    p[0] = point[0], p[1] = point[1], p[2] = point[2];
    FollowMesh();
    m_falling = 0;
}

void game_StageObjectObstacle::Update()
{
    float* p = GetPosition();
    if (m_falling != 0) {
        p[1] -= kFallStep;
        FollowMesh();
        if (p[1] < kLostDepth)
            Kill();
        return;
    }
    if (GetData()->TimerEnabled == 0) {
        p[0] += m_speed;
        FollowMesh();
        const bool side = basket_kit::SideFlag();
        // Only while the roll still heads the way the flag names: a flag changed under it
        // leaves it rolling without an end.
        if ((m_speed > 0.0f) != !side) {
            if (p[0] < WeatherManager::kDropXOther - kOffCourtMargin || p[0] > WeatherManager::kDropXSide + kOffCourtMargin)
                Kill();
            return;
        }
        // The view edge is measured at a fixed depth, not at the roll's own z.
        const float edgeAt[3] = {p[0], p[1], kEdgeDepthZ};
        bool going;
        if (m_speed < 0.0f)
            going = p[0] >= kEndLow && p[0] >= basket_kit::ViewEdgeX(edgeAt, true) + kEdgeMargin;
        else
            going = p[0] <= kEndHigh && p[0] <= basket_kit::ViewEdgeX(edgeAt, false) - kEdgeMargin;
        if (going)
            return;
        KillAfter(kSinkTimer);
        // The speed field now holds the sink step: from y 0 it is 0.65 / 38, about 0.017 a frame,
        // ending at -0.65.
        m_speed = (p[1] + kSinkDepth) / static_cast<float>(kSinkFrames);
        if (StageObjectSet* set = basket_kit::Objects()) {
            const float at[3] = {p[0], 0.0f, p[2]};
            static const float kZero[3] = {0.0f, 0.0f, 0.0f};
            static const float kOne[3] = {1.0f, 1.0f, 1.0f};
            set->SpawnStageObject(kKindHole, at, kZero, kOne);
        } else {
            stage_kit::AddObjectAt(*this, kKindHole, p, -1.0f, false);
        }
        return;
    }
    // Sinking: the timer's first frames keep the roll at the brim.
    if (GetTimer() < kSinkFrames) {
        p[1] -= std::fabs(m_speed);
        FollowMesh();
    }
}

void game_StageObjectObstacleHole::Init()
{
    CreateModel("obj_hayrollhole");
    SetMotion("holescale", 0);
    // Sets the hole just above y 0 and keeps its x and z.
    GetPosition()[1] = kHeight;
}

void game_StageObjectObstacleHole::Update()
{
    if (GetData()->FrameCount >= GetData()->MotionLength)
        Kill();
}
