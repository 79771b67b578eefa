#include "TZSrc/Scene/MainGame/Item/ItemBallServices.h"

#include "TZSrc/Item/ItemServices.h"
#include "TZSrc/Scene/MainGame/BallGameServices.h"
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MatchServices.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"

namespace {

constexpr int32_t kStraightIn = 53;
constexpr int32_t kDropFrames = 30;
// The goal states a shot's outcome leaves on the attacked goal: a miss bounces off the rim,
// a scoring shot goes through the ring test, a jump at it arms a dunk.
constexpr int32_t kGoalStateMiss = 1;
constexpr int32_t kGoalStateScore = 2;
constexpr int32_t kGoalStateJump = 4;

gameItemSlot* ItemOf(int32_t id)
{
    game_ItemManager* items = game_MainGameCommon::GetInstance()->GetItemManager();
    return items != nullptr ? dynamic_cast<gameItemSlot*>(items->FindItemById(id)) : nullptr;
}

gameItemSlot* BasketBall()
{
    MainGameSequenceManager* sequence = itemplay::Sequence();
    return sequence != nullptr ? dynamic_cast<gameItemSlot*>(sequence->GetBasketBall()) : nullptr;
}

game_StageObjectBasketGoal* AttackedGoal()
{
    MainGameSequenceManager* sequence = itemplay::Sequence();
    return sequence != nullptr ? dynamic_cast<game_StageObjectBasketGoal*>(sequence->GetTopBasketGoal()) : nullptr;
}

class ItemBallServices final : public BallGameServices {
public:
    // The goal every player attacks is the highest goal switched on.
    game_StageObject* GetAttackedGoal(int32_t) override { return AttackedGoal(); }
    void SetGoalState(int32_t, int32_t state) override
    {
        game_StageObjectBasketGoal* goal = AttackedGoal();
        if (goal != nullptr && (state == kGoalStateMiss || state == kGoalStateScore || state == kGoalStateJump))
            goal->SetHoopState(state);
    }
    int32_t GetShotResultKind(int32_t chance, bool scored, bool dunk) override
    {
        return BasketShotResultKind(chance, scored, dunk);
    }
    // The ring's centre: the goal's position (the shot's scatter moves it onto the rim).
    void GetRimPoint(int32_t, float out[3]) override
    {
        out[0] = out[1] = out[2] = 0.0f;
        if (const game_StageObjectBasketGoal* goal = AttackedGoal())
            itemplay::Copy(out, goal->GetPositionConst());
    }
    // A plain throw carries power level 1, a charged or special one 2.
    void LaunchDodgeBall(int32_t item, int32_t shotKind, const float from[3], const float velocity[3], int32_t frames,
                         int32_t target) override
    {
        gameItemSlot* ball = ItemOf(item);
        if (ball == nullptr)
            return;
        ball->Launch(shotKind, from, velocity, frames, shotKind != 0 ? 2 : 1, 0, 0);
        ball->SetTarget(target);
    }
    void SpawnItem(int32_t item, int32_t launchKind, const float point[3], const float velocity[3], int32_t frames,
                   int32_t level, int32_t flag0, int32_t flag1) override
    {
        ::SpawnItem(item, launchKind, point, velocity, frames, level, flag0, flag1);
    }
    void LaunchBasketBall(const BasketBallLaunch& launch) override
    {
        gameItemSlot* ball = BasketBall();
        if (ball == nullptr)
            return;
        const int32_t kind = launch.resultKind;
        ball->SetResultKind(kind);
        ball->SetSavedState(kind >= kFirstGoalAnimation && kind <= kLastGoalAnimation ? kind : kStraightIn);
        ball->PlanPath(launch.start, launch.apex, launch.target, launch.frames, static_cast<float>(launch.chance),
                       launch.speed, 0, 0, launch.mode != 0 ? launch.mode : 26);
        ball->StartAfterimages();
    }
    void DropBasketBall(const float position[3], int32_t, int32_t, const float velocity[3], float speed) override
    {
        gameItemSlot* ball = BasketBall();
        if (ball == nullptr)
            return;
        const float k = speed > 0.0f ? speed : 1.0f;
        const float v[3] = {velocity[0] * k, velocity[1] * k, velocity[2] * k};
        ball->Launch(27, position, v, kDropFrames, 0, 0, 0);
    }
};

ItemBallServices g_services;

} // namespace

int32_t BasketShotResultKind(int32_t chance, bool scored, bool dunk)
{
    if (dunk)
        return scored ? kStraightIn : 38;
    if (scored) {
        if (chance >= 70)
            return kStraightIn;
        if (chance >= 50)
            return 36;
        return chance >= 30 ? 35 : 37;
    }
    if (chance >= 50)
        return 39;
    return chance >= 25 ? 38 : 36;
}

void InstallItemBallServices() { SetBallGameServices(&g_services); }

void RemoveItemBallServices() { SetBallGameServices(nullptr); }
