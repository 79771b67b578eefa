#include "TZSrc/Scene/MainGame/Item/ItemBallServices.h"

#include <cmath>
#include <iterator>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/BallGameServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Save/CSaveDataManager.h"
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

// The height above the feet a dodgeball throw is aimed from and at.
constexpr float kAimHeight = 1.16f;

// A player a throw can lock on to: on the court with guts left, not down (actions 71, 72)
// and not marked out of play.
bool IsAimable(int32_t player, int32_t thrower)
{
    const gameCharacter* c = player != thrower ? itemplay::Character(player) : nullptr;
    if (c == nullptr || c->GetStamina() <= 0 || c->IsStatus(kStatusModeMark))
        return false;
    const uint16_t action = c->GetActionNo();
    return action != kActionWorldDamage && action != kActionWorldDamageFall;
}

float SquaredDistance(const gameCharacter* a, const gameCharacter* b)
{
    const float dx = a->GetPosition()->x - b->GetPosition()->x;
    const float dz = a->GetPosition()->z - b->GetPosition()->z;
    return dx * dx + dz * dz;
}

void MarkPlayer(int32_t player)
{
    if (InGameHudServices* hud = GetInGameHudServices())
        hud->SetPlayerMark(player, true);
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
    // The ball games' HUD marks: the goal line, and the per-player mark for a basketball
    // skill's start and a full dodgeball gauge.
    void ShowGoalLine(int32_t player, int32_t height) override
    {
        if (InGameHudServices* hud = GetInGameHudServices())
            hud->ShowGoalLine(player, height);
    }
    void ShowSkillMark(int32_t player) override { MarkPlayer(player); }
    void ShowReadyMark(int32_t player) override { MarkPlayer(player); }
    // The ring's centre: the goal's position (the shot's scatter moves it onto the rim).
    void GetRimPoint(int32_t, float out[3]) override
    {
        out[0] = out[1] = out[2] = 0.0f;
        if (const game_StageObjectBasketGoal* goal = AttackedGoal())
            itemplay::Copy(out, goal->GetPositionConst());
    }
    // The lock-on: without a side pressed a throw keeps its target while it can be aimed at,
    // else takes the nearest player it can. A new press of a side moves it on to the next
    // player that way across the court (in x, the nearest first), wrapping round to the far
    // end, so pressing one way again and again reaches every player. A held side moves it
    // only once.
    int32_t ChooseAimTarget(int32_t player, int32_t current, int32_t side) override
    {
        if (player < 0 || player >= GameState::kPlayerCount)
            return -1;
        const int32_t lastSide = current < 0 ? 0 : lastSide_[player];
        lastSide_[player] = side;
        const bool keep = current >= 0 && current < 4 && IsAimable(current, player);
        if (side == 0 || side == lastSide)
            return keep ? current : Nearest(player);
        const gameCharacter* from = keep ? itemplay::Character(current) : itemplay::Character(player);
        if (from == nullptr)
            return -1;
        const float x0 = from->GetPosition()->x;
        const int32_t self = keep ? current : player;
        // The next along the side; past the last one, the far end of the other side.
        int32_t next = -1, wrap = -1;
        float nextGap = 0.0f, wrapGap = 0.0f;
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
            if (p == self || !IsAimable(p, player))
                continue;
            const float gap = (itemplay::Character(p)->GetPosition()->x - x0) * static_cast<float>(side);
            if (gap > 0.0f || (gap == 0.0f && p > self)) {
                if (next < 0 || gap < nextGap)
                    next = p, nextGap = gap;
            } else if (wrap < 0 || gap < wrapGap) {
                wrap = p, wrapGap = gap;
            }
        }
        if (next >= 0)
            return next;
        if (wrap >= 0)
            return wrap;
        return keep ? current : -1;
    }
    // From the point towards the aimed player's body (the throw's height above its feet).
    bool GetAimDirection(int32_t, int32_t target, const float from[3], float out[3]) override
    {
        const gameCharacter* c = target >= 0 && target < GameState::kPlayerCount ? itemplay::Character(target) : nullptr;
        if (c == nullptr)
            return false;
        const CharacterVec3* at = c->GetPosition();
        const float d[3] = {at->x - from[0], at->y + kAimHeight - from[1], at->z - from[2]};
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (!(length > 0.0f))
            return false;
        for (int32_t i = 0; i < std::ssize(d); ++i)
            out[i] = d[i] / length;
        return true;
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
    // The current avatar camera looks at the point for the frames (through the hub).
    void LookAtPoint(const float point[3], int32_t frames) override
    {
        game_MainGameCommon::GetInstance()->SetCameraTargetPoint(point, static_cast<float>(frames));
    }
    // The player's option: a special shot's cut-in holds the match.
    bool IsSkillPauseOn() const override { return GetRecordWord(*GetSystemData(), SaveOption::kSkillPause) != 0; }
    void DropBasketBall(const float position[3], int32_t, int32_t, const float velocity[3], float speed) override
    {
        gameItemSlot* ball = BasketBall();
        if (ball == nullptr)
            return;
        const float k = speed > 0.0f ? speed : 1.0f;
        const float v[3] = {velocity[0] * k, velocity[1] * k, velocity[2] * k};
        ball->Launch(kItemStateDrop, position, v, kDropFrames, 0, 0, 0);
    }
    void Reset()
    {
        for (int32_t& side : lastSide_)
            side = 0;
    }

private:
    static int32_t Nearest(int32_t player)
    {
        const gameCharacter* self = itemplay::Character(player);
        int32_t nearest = -1;
        float best = 0.0f;
        for (int32_t p = 0; self != nullptr && p < GameState::kPlayerCount; ++p) {
            if (!IsAimable(p, player))
                continue;
            const float d = SquaredDistance(self, itemplay::Character(p));
            if (nearest < 0 || d < best)
                nearest = p, best = d;
        }
        return nearest;
    }
    // The side each player pressed at the chooser's last call.
    int32_t lastSide_[4] = {};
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

void InstallItemBallServices()
{
    g_services.Reset();
    SetBallGameServices(&g_services);
}

void RemoveItemBallServices() { SetBallGameServices(nullptr); }
