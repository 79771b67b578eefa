// The item lottery: the kind a player receives from an item box, by game type and placing,
// with the catch-up draws that give trailing players a stronger item. Every draw comes from
// random stream 1, in this order. docs/items.md, "The lottery".
#include <algorithm>
#include <cstdlib>
#include <array>
#include <utility>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace itemplay;

namespace {

enum LotteryKind : int32_t {
    kFreezeBall = 2, kMudBall = 3, kBanana = 4, kStaminaDrink = 5, kSpeedShoes = 6, kBalloon = 7, kKaiju = 9,
    kPointUp = 10, kMagicHand = 15, kPupGlove = 17, kCarrot = 18, kSpGaugeDrink = 19, kAutoCatchGlove = 20,
    kCoinGet = 22,
};
// The buffs that hold back a catch-up item while any character carries them.

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

int32_t ScoreOf(int32_t player)
{
    const gameCharacter* c = Character(player);
    return c != nullptr ? c->GetScore() : 0;
}

// The players ranked by score (highest first, ties to the lower index; an empty slot
// counts 0): the player's position in that list, and the best score in it.
int32_t RankOf(int32_t player, int32_t* best)
{
    std::array<std::pair<int32_t, int32_t>, 4> order;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        order[p] = {Character(p) != nullptr ? -ScoreOf(p) : 0, p};
    std::sort(order.begin(), order.end());
    *best = -order[0].first;
    for (int32_t j = 0; j < std::ssize(order); ++j) {
        if (order[j].second == player)
            return j;
    }
    return 0;
}

// Inclusive windows of the point-up roll by gap band (rows) and position 1..3 (columns).
struct Window {
    int32_t lo, hi;
};
constexpr Window kPointUpWindows[4][3] = {
    {{39, 41}, {44, 49}, {2, 10}},
    {{50, 55}, {0, 11}, {20, 37}},
    {{8, 19}, {70, 87}, {40, 63}},
    {{82, 99}, {30, 53}, {70, 99}},
};

} // namespace

int32_t game_ItemManager::DrawItemKind(int32_t placing, int32_t player)
{
    switch (MatchType()) {
    case kGameTypeRedorore: {
        static constexpr int32_t kKinds[4] = {kCarrot, kPupGlove, kSpGaugeDrink, kAutoCatchGlove};
        return kKinds[Rand1() % 4];
    }
    case kGameTypeBasket: {
        if (RollCatchUpKaiju(player))
            return kKaiju;
        static constexpr int32_t kKinds[4] = {kSpeedShoes, kPupGlove, kSpGaugeDrink, kMagicHand};
        return kKinds[Rand1() % 4];
    }
    default:
        return DrawRaceItemKind(placing, player);
    }
}

int32_t game_ItemManager::DrawRaceItemKind(int32_t placing, int32_t player)
{
    if (RollCatchUpPointUp(player))
        return kPointUp;
    game_MainGameCommon* hub = Hub();
    if (hub->IsFinalLap() && !hub->AnyPlayerHoldsItemKind(kKaiju) && !hub->AnyPlayerHasBuff(kBuffMonster)) {
        const int32_t r = Rand1() % 100;
        if ((placing == 1 && r >= 31 && r <= 35) || (placing == 2 && r >= 45 && r <= 54) ||
            (placing == 3 && r >= 40 && r <= 59))
            return kKaiju;
    }
    switch (placing) {
    case 0: {
        if (MatchType() == kGameTypeRun && hub->IsFinalLap()) {
            const int32_t r = Rand1() % 20;
            return r == 0 ? kSpeedShoes : (r == 1 ? kBanana : kCoinGet);
        }
        static constexpr int32_t kKinds[3] = {kBanana, kMudBall, kBalloon};
        return kKinds[Rand1() % 3];
    }
    case 1:
    case 2: {
        static constexpr int32_t kKinds[6] = {kFreezeBall, kBanana, kStaminaDrink, kSpeedShoes, kBalloon, kMudBall};
        return kKinds[Rand1() % 6];
    }
    case 3: {
        static constexpr int32_t kKinds[4] = {kFreezeBall, kFreezeBall, kStaminaDrink, kStaminaDrink};
        return kKinds[Rand1() % 4];
    }
    default:
        // A placing outside 0..3 (none the rules give) receives the plainest item.
        return kBanana;
    }
}

bool game_ItemManager::RollCatchUpKaiju(int32_t player)
{
    game_MainGameCommon* hub = Hub();
    if (MatchType() != kGameTypeBasket || hub->AnyPlayerHoldsItemKind(kKaiju) ||
        hub->AnyPlayerHasBuff(kBuffMonsterBasket) || Character(player) == nullptr)
        return false;
    int32_t best = 0;
    const int32_t j = RankOf(player, &best);
    const int32_t leader = best > 0 ? best : 0;
    const MainGameSequenceManager* sequence = Sequence();
    const int32_t target = sequence != nullptr ? sequence->GetBasketTargetScore() : 0;
    if (leader < ScoreOf(player) + target * 40 / 100)
        return false;
    const int32_t r = Rand1() % 100;
    return (j == 1 && r <= 19) || (j == 2 && r >= 25 && r <= 44) || (j == 3 && r >= 50 && r <= 69);
}

bool game_ItemManager::RollCatchUpPointUp(int32_t player)
{
    game_MainGameCommon* hub = Hub();
    if (MatchType() != kGameTypeRun || !hub->IsFinalLap() || hub->AnyPlayerHoldsItemKind(kPointUp) ||
        hub->AnyPlayerHasBuff(kBuffAudience))
        return false;
    int32_t best = 0;
    const int32_t j = RankOf(player, &best);
    const int32_t own = Character(player) != nullptr ? ScoreOf(player) : 0;
    const int32_t gap = std::abs(best) - std::abs(own);
    if (gap <= 50)
        return false;
    const int32_t band = gap <= 100 ? 0 : (gap <= 150 ? 1 : (gap <= 200 ? 2 : 3));
    const int32_t r = Rand1() % 100;
    if (j < 1 || j > 3)
        return false;
    const Window w = kPointUpWindows[band][j - 1];
    return r >= w.lo && r <= w.hi;
}
