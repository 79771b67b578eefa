/*
 * Both getters read one shared, zero-initialised table object through a bounds check, and a loader
 * can rewrite the amounts in place through the reference handed out.
 */
#include "TZSrc/UI/Reward/CompetitionReward.h"

namespace {

int32_t Lookup(const int32_t (&table)[2][4], int32_t rank, int32_t online)
{
    if (rank < 0 || rank > 3 || online < 0 || online > 1)
        return 0;
    // Rank 2 played online reads table[1][2].
    return table[online][rank];
}

}  // namespace

CompetitionRewardTables& GetCompetitionRewardTables()
{
    static CompetitionRewardTables tables{};
    return tables;
}

int32_t GetCompetitionRewardA(int32_t rank, int32_t online) { return Lookup(GetCompetitionRewardTables().a, rank, online); }
int32_t GetCompetitionRewardB(int32_t rank, int32_t online) { return Lookup(GetCompetitionRewardTables().b, rank, online); }
