#pragma once
// The formulas that turn a match result or a story clear into money and fans. They are
// written in single precision with the products formed in double precision, exactly so,
// because every player's machine must pay the same amounts (the build keeps
// -ffp-contract=off for that reason).
//
// A match reward reads the game state: the match style the set-up screens write (1 one game
// type, 2 the series of all four, 3 a custom series; `match.seriesKind`), the match's game
// type (1 to 4 for styles 1 and 3) and the four players' character entries (bonus flag,
// grade switch and grade). A style, game type or place outside those ranges pays 0: there is
// no table row for it (a match started from a file without a series is such a match).
#include <cstdint>

namespace Scene::Common::UI {

class RewardAcquireSequence;

// Four amounts for result places 1 to 4; only the low 32 bits are read, as a signed value.
struct MatchRewardRow {
    int64_t byPlace[4];
};
struct MatchRewardTable {
    static constexpr int32_t kRows = 9;
    MatchRewardRow rows[kRows];
};
const MatchRewardTable& GetMatchFansTable();
const MatchRewardTable& GetMatchMoneyTable();

// The grade bonus of grades 0 to 3 (-0.05, 0, +0.05, +0.10); 0 for any other grade.
float GetRewardGradeBonus(int32_t grade);

// place 0 is first.
int64_t ComputeMatchReward(const MatchRewardTable& table, int32_t place, bool online);
int64_t ComputeMatchFans(int32_t place, bool online);
int64_t ComputeMatchMoney(int32_t place, bool online);

// What a match result pays the player at `place`: the two formulas' amounts, queued on
// `sequence` as the competition-clear reward and named on stderr ("reward: place P online O
// money M fans F") so that a run shows what it paid.
struct MatchRewardAmounts {
    int64_t money = 0;
    int64_t fans = 0;
};
MatchRewardAmounts RequestMatchReward(RewardAcquireSequence& sequence, int32_t place, bool online);
// count x base / 4 times the story multiplier, rounded up to a multiple of 10. A grade
// outside 0..3 pays 0; results beyond the 64-bit range stop at its ends.
int64_t ComputeStoryReward(uint32_t count, uint8_t grade, int64_t base);

} // namespace Scene::Common::UI
