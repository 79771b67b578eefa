#include "TZSrc/Scene/MainGame/Item/ItemBallServices.h"

#include "TZSrc/Item/ItemServices.h"
#include "TZSrc/Scene/MainGame/BallGameServices.h"
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MatchServices.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// The goal animation a planned shot plays when it reaches the goal: none (straight in).
constexpr int32_t kStraightIn = 53;
constexpr int32_t kDropFrames = 30;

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

class ItemBallServices final : public BallGameServices {
public:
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
        ball->SetSavedState(kStraightIn);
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

void InstallItemBallServices() { SetBallGameServices(&g_services); }

void RemoveItemBallServices() { SetBallGameServices(nullptr); }
