/*
 * Turns a table amount into a payout: the base times the players' bonus multiplier, times a
 * further factor online, rounded up to ten. ComputeMatchReward takes the row and the multiplier
 * from the game state, and RequestMatchReward runs it for money and fans and queues both on the
 * sequence. The story formula shares the grade bonuses, the cap and the rounding but starts from a
 * higher multiplier. The order of the casts is part of the result, so regrouping a product can
 * change what is paid.
 */
#include "TZSrc/UI/Reward/RewardFormulas.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"

namespace Scene::Common::UI {

namespace {

constexpr MatchRewardRow kModeThreeFans = {{120, 80, 50, 20}};
constexpr MatchRewardRow kModeThreeMoney = {{240, 170, 80, 40}};

// The row order is fixed by RowOf: 0 for style 2, 1 to 4 for style 1 and 5 to 8 for style 3, the
// last two by game type.
constexpr MatchRewardTable kFans = {{
    {{1950, 1350, 850, 450}},   // style 2: the series of all four
    {{300, 200, 150, 100}},     // style 1: Run
    {{500, 300, 200, 100}},     // style 1: Redorore
    {{350, 250, 150, 100}},     // style 1: Basket
    {{450, 300, 200, 100}},     // style 1: Didaz
    kModeThreeFans, kModeThreeFans, kModeThreeFans, kModeThreeFans,
}};
constexpr MatchRewardTable kMoney = {{
    {{3800, 2700, 1600, 800}},
    {{600, 450, 200, 100}},
    {{1000, 700, 300, 150}},
    {{700, 500, 250, 150}},
    {{850, 600, 300, 150}},
    kModeThreeMoney, kModeThreeMoney, kModeThreeMoney, kModeThreeMoney,
}};

constexpr float kGradeBonus[4] = {-0.05f, 0.0f, 0.05f, 0.1f};
constexpr float kBonusStep = 0.1f;
constexpr float kMultiplierCap = 1.3f;
constexpr double kOnlineFactor = 1.149999976158142;   // 1.15 in single precision
constexpr double kStoryBase = 1.100000023841858;      // 1.1 in single precision

// The row of a match style and game type; -1 when there is none.
int32_t RowOf(int32_t mode, int32_t type)
{
    // Answered before the type check, because this style has one row whatever the game type.
    if (mode == 2)
        return 0;
    if (type < 1 || type > 4)
        return -1;
    if (mode == 1)
        return 1 + (type - 1);
    // Game type 3 gives row 7 here and row 3 in style 1.
    if (mode == 3)
        return 5 + (type - 1);
    return -1;
}

// Toward zero, held at the ends of the 64-bit range (a huge product must not wrap).
int64_t TruncateToInt64(double value)
{
    // Only NaN differs from itself; converting it to an integer would be undefined.
    if (value != value)
        return 0;
    // This is 2^63, one above the largest int64_t, which a double cannot hold exactly; hence >=
    // and not >.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

int64_t RoundUpToTen(int64_t amount)
{
    // Adding 9 would overflow here, so the largest multiple of ten in range is answered. Otherwise
    // 1234 becomes 1240 and 1240 stays.
    if (amount > std::numeric_limits<int64_t>::max() - 9)
        return std::numeric_limits<int64_t>::max() / 10 * 10;
    return (amount + 9) / 10 * 10;
}

// 1.0 plus each player's bonus, summed in single precision, held at 1.3.
float MatchMultiplier()
{
    GameState* state = GetGameState();
    float m = 1.0f;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        const GameCharaEntry* entry = state->GetPlayerChara(player);
        if (entry == nullptr)
            continue;
        // The bonus flag wins over the grade, which counts only while the switch word is 0. Four
        // flagged players would reach 1.4 and are held at 1.3; four of grade 0 come to about 0.8,
        // as there is no lower limit.
        if (entry->settings[GameCharaEntry::kRewardBonusWord] != 0)
            m = m + kBonusStep;
        else if (entry->settings[GameCharaEntry::kRewardGradeSwitchWord] == 0)
            m = m + GetRewardGradeBonus(entry->settings[GameCharaEntry::kRewardGradeWord] & 0xFF);
    }
    return m < kMultiplierCap ? m : kMultiplierCap;
}

} // namespace

const MatchRewardTable& GetMatchFansTable() { return kFans; }
const MatchRewardTable& GetMatchMoneyTable() { return kMoney; }

float GetRewardGradeBonus(int32_t grade) { return grade >= 0 && grade < 4 ? kGradeBonus[grade] : 0.0f; }

int64_t ComputeMatchReward(const MatchRewardTable& table, int32_t place, bool online)
{
    const int32_t row = RowOf(GetGameState()->match.seriesKind, game_MainGameCommon::GetInstance()->GetMatchGameType());
    if (row < 0 || place < 0 || place > 3)
        return 0;
    const int32_t base = static_cast<int32_t>(static_cast<uint32_t>(table.rows[row].byPlace[place]));
    const float m = MatchMultiplier();
    int64_t amount = TruncateToInt64(static_cast<double>(static_cast<float>(base)) * static_cast<double>(m));
    // A base of 200 at multiplier 1.0 becomes 229.999995, is cut to 229 and then rounded up to
    // 230.
    if (online)
        amount = TruncateToInt64(static_cast<double>(static_cast<float>(amount)) * kOnlineFactor);
    return RoundUpToTen(amount);
}

int64_t ComputeMatchFans(int32_t place, bool online) { return ComputeMatchReward(kFans, place, online); }
int64_t ComputeMatchMoney(int32_t place, bool online) { return ComputeMatchReward(kMoney, place, online); }

MatchRewardAmounts RequestMatchReward(RewardAcquireSequence& sequence, int32_t place, bool online)
{
    const MatchRewardAmounts amounts{ComputeMatchMoney(place, online), ComputeMatchFans(place, online)};
    std::fprintf(stderr, "reward: place %d online %d money %" PRId64 " fans %" PRId64 "\n", place, online ? 1 : 0,
                 amounts.money, amounts.fans);
    sequence.RequestCompetitionClearReward(amounts.money, amounts.fans);
    return amounts;
}

int64_t ComputeStoryReward(uint32_t count, uint8_t grade, int64_t base)
{
    if (grade > 3)
        return 0;
    // The product is formed in 128 bits so that it cannot wrap before it is held to the 64-bit
    // range.
    __int128 wide = static_cast<__int128>(count) * base / 4;
    if (wide > std::numeric_limits<int64_t>::max())
        wide = std::numeric_limits<int64_t>::max();
    if (wide < std::numeric_limits<int64_t>::min())
        wide = std::numeric_limits<int64_t>::min();
    const int64_t p = static_cast<int64_t>(wide);
    // For count 0 this wraps to a huge number, but p is 0 then and so is the amount.
    const float steps = static_cast<float>(count - 1u);
    // Count 3, grade 2 and base 1000 give p = 750 and two steps, so m is about 1.2 and the amount
    // 900.
    float m = static_cast<float>(static_cast<double>(kGradeBonus[grade]) * static_cast<double>(steps) + kStoryBase);
    if (!(m < kMultiplierCap))
        m = kMultiplierCap;
    const int64_t amount = TruncateToInt64(static_cast<double>(static_cast<float>(p)) * static_cast<double>(m));
    return RoundUpToTen(amount);
}

} // namespace Scene::Common::UI
