#pragma once
// The amounts a finished competition earns, by the best rank reached (0..3) and whether the
// match was played online (0 or 1): A the money, B the fans. They are two tables of the game
// tables file ("competition_reward_a", "competition_reward_b"; docs/tables.md); until a file
// with them is loaded every amount is 0. A rank or online flag outside the tables answers 0.
#include <cstdint>

int32_t GetCompetitionRewardA(int32_t rank, int32_t online);
int32_t GetCompetitionRewardB(int32_t rank, int32_t online);

// The two tables, [online][rank]; LoadGameTables replaces them.
struct CompetitionRewardTables {
    int32_t a[2][4];
    int32_t b[2][4];
};
CompetitionRewardTables& GetCompetitionRewardTables();
