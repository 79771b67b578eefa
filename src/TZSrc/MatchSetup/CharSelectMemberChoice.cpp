/*
 * Scores a team's members from status and fatigue, turns the scores into ranks, and uses the ranks
 * for two results: the marks shown to people and the computer's pick. The panel fills the input
 * fields first. ComputeRecommendations must run before ChooseCpuMember at the kCrazy grade, which
 * draws from the marks. The other grades work from the inputs directly. Whenever a grade finds no
 * candidate, ChooseCpuMember falls back to ChooseBestMember.
 */
#include "TZSrc/MatchSetup/CharSelectMemberChoice.h"

#include <algorithm>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/MatchSetup/CharSelectServices.h"

namespace {

// The random stream of the set-up screens' choices (seeded with the match).
constexpr int32_t kChoiceStream = 1;
constexpr int32_t kWorstRank = 10;

// Points a member loses per fatigue level, by the band of its value: the strong lose more.
constexpr int32_t kLossPerLevel[kWorstRank + 1] = {4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2};

} // namespace

int32_t GetStatusRank(int32_t value)
{
    // The two outer tests keep the result within 0..10 for negative or very large values too,
    // which matters because it indexes kLossPerLevel. In between, 95 gives 10 - 9 = 1.
    if (value >= 100)
        return 0;
    if (value < 10)
        return kWorstRank;
    return kWorstRank - value / 10;
}

int32_t GetFatigueCorrection(int32_t value, int32_t fatigue, bool scaled, int32_t base)
{
    // For value 85 the rank is 2 and the loss 4, so fatigue 3 gives -12. Scaled with base 80 that
    // becomes 120 * -12 * 5 / 1000 = -7, the division dropping the fraction.
    const int32_t entry = -kLossPerLevel[GetStatusRank(value)] * std::clamp(fatigue, 0, 4);
    return scaled ? (200 - base) * entry * 5 / 1000 : entry;
}

int32_t CharSelectMemberChoice::FirstCriterion(int32_t gameType, int32_t pick)
{
    switch (gameType) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    case 4: return pick == kSecondPick ? 3 : 1;
    default: return -1;
    }
}

int32_t CharSelectMemberChoice::TieBreakCriterion(int32_t gameType, int32_t pick)
{
    switch (gameType) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    case 4: return pick == kSecondPick ? 2 : 0;
    default: return -1;
    }
}

int32_t CharSelectMemberChoice::GetMemberScore(const int32_t memberStats[kStats], int32_t stat, int32_t level,
                                               bool leader)
{
    const int32_t bonus = leader ? kLeaderBonus : 0;
    const int32_t base = memberStats[3] + bonus;
    const int32_t value = stat == 3 ? base : memberStats[std::clamp(stat, 0, kStats - 1)] + bonus;
    return value + GetFatigueCorrection(value, level, true, base);
}

int32_t CharSelectMemberChoice::Score(int32_t member, int32_t stat) const
{
    // Slot 0 is the leader. A negative stat gives everyone 0 and so the worst rank, which leaves
    // them all tied.
    return stat < 0 ? 0 : GetMemberScore(stats[member], stat, fatigue[member], member == 0);
}

bool CharSelectMemberChoice::InDecisions(int32_t member) const
{
    if (decisions == nullptr)
        return false;
    // Unfilled picks hold -1, so a member whose id is still -1 counts as already taken.
    return std::find(std::begin(decisions->picks), std::end(decisions->picks), memberIds[member]) !=
           std::end(decisions->picks);
}

bool CharSelectMemberChoice::Excluded(int32_t member, int32_t pick, bool storyExclusion) const
{
    // An unset preset is -1 and equals no member index, so it excludes nobody.
    if (!selectable[member] || member == presets[1 - pick])
        return true;
    return storyExclusion && story && InDecisions(member);
}

void CharSelectMemberChoice::RecommendMembers(int32_t pick)
{
    int32_t* pickMarks = marks[pick];
    for (;;) {
        // Runs at most twice: first over the team by the first criterion, then over the members
        // marked by that pass, using the tie-break criterion.
        const int32_t stat = refined[pick] ? TieBreakCriterion(gameType, pick) : FirstCriterion(gameType, pick);
        int32_t found[kMembers] = {};
        int32_t count = 0;
        for (int32_t rank = 0; rank <= kWorstRank && count == 0; ++rank)
            for (int32_t j = 0; j < kMembers; ++j) {
                if (refined[pick] && !pickMarks[j])
                    continue;
                // The condition reads as (story and own preset set) ? skip all but that preset :
                // skip the other pick's preset in a story. Outside a story nobody is skipped here.
                if (story && presets[pick] >= 0 ? j != presets[pick] : story && j == presets[1 - pick])
                    continue;
                if (!selectable[j] || GetStatusRank(Score(j, stat)) != rank)
                    continue;
                found[j] = 1;
                ++count;
            }
        if (count == 0)
            return;
        std::copy(found, found + kMembers, pickMarks);
        if (count < 2 || refined[pick])
            return;
        // In game type 1, stat 0 scores of 95 and 92 share rank 1, so both are marked and a second
        // pass compares them by stat 1.
        refined[pick] = 1;
    }
}

void CharSelectMemberChoice::ComputeRecommendations()
{
    // The flag has to be cleared first. Left at 1, RecommendMembers would start with the tie-break
    // and look just at the old marks.
    refined[kFirstPick] = 0;
    RecommendMembers(kFirstPick);
    if (gameType == 4) {
        refined[kSecondPick] = 0;
        RecommendMembers(kSecondPick);
    }
}

int32_t CharSelectMemberChoice::BestCandidates(int32_t pick, bool storyExclusion, int32_t out[kMembers]) const
{
    const int32_t stat = FirstCriterion(gameType, pick);
    for (int32_t rank = 0; rank <= kWorstRank; ++rank) {
        int32_t count = 0;
        for (int32_t j = 0; j < kMembers; ++j)
            if (!Excluded(j, pick, storyExclusion) && GetStatusRank(Score(j, stat)) == rank)
                out[count++] = j;
        if (count > 0)
            return count;
    }
    return 0;
}

int32_t CharSelectMemberChoice::ChooseBestMember(int32_t pick)
{
    // A preset is returned as it stands, without testing whether the member is selectable.
    if (presets[pick] >= 0)
        return presets[pick];
    int32_t candidates[kMembers];
    int32_t count = BestCandidates(pick, true, candidates);
    // Every member already taken by another player: the story's rule gives way rather than
    // leave the computer without a member.
    if (count == 0)
        count = BestCandidates(pick, false, candidates);
    return count == 0 ? -1 : candidates[GetRandRange(0, count - 1, kChoiceStream)];
}

int32_t CharSelectMemberChoice::Candidates(int32_t pick, bool storyExclusion, int32_t out[kMembers])
{
    int32_t count = 0;
    // Each call restarts the count and overwrites out, so a failed attempt leaves nothing behind
    // for the next one.
    auto add = [&](auto&& accept) {
        count = 0;
        for (int32_t j = 0; j < kMembers; ++j)
            if (!Excluded(j, pick, storyExclusion) && accept(j))
                out[count++] = j;
        return count;
    };
    switch (grade) {
    case kNormal:
        // Takes the least tired members: with levels 2, 1, 3, 1, 4 and nobody excluded, the two at
        // level 1 are the candidates.
        for (int32_t level = 0; level <= 4; ++level)
            if (add([&](int32_t j) { return fatigue[j] == level; }) > 0)
                return count;
        // Levels outside 0..4: any member.
        return add([](int32_t) { return true; });
    // Zero sends ChooseCpuMember on to ChooseBestMember.
    case kStrong: return 0;
    case kCrazy: return add([&](int32_t j) { return marks[pick][j] != 0; });
    default: return add([](int32_t) { return true; });
    }
}

int32_t CharSelectMemberChoice::ChooseCpuMember()
{
    const int32_t pick = server >= 0 ? kSecondPick : kFirstPick;
    int32_t& target = cpuTargets[pick];
    if (presets[pick] >= 0)
        return target = presets[pick];
    int32_t candidates[kMembers];
    int32_t count = Candidates(pick, true, candidates);
    // The story exclusion is lifted here just for the other grades. kStrong and kCrazy go to
    // ChooseBestMember, which tries with the exclusion first and lifts it itself.
    if (count == 0 && grade != kStrong && grade != kCrazy)
        count = Candidates(pick, false, candidates);
    if (count == 0)
        return target = ChooseBestMember(pick);
    return target = candidates[GetRandRange(0, count - 1, kChoiceStream)];
}
