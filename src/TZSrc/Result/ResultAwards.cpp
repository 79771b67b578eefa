/*
 * Turns the events' counters into awards, bonus points and the final ranking.
 * ResultAwards::Compute works in stages: statistics, all-round, repeated fourth place, then best
 * event winner. Each stage adds its points to the game state's counters, and a merge runs before a
 * later stage reads scores, so the order of stages affects who wins. ResultRanking::Compute ranks
 * the sides by the same score totals and has to run after the awards if their points are to count.
 */
#include "TZSrc/Result/ResultAwards.h"

#include <vector>

#include "TZSrc/GameState/GameState.h"

namespace {

constexpr int32_t kMembers = GameState::kMemberSlots;
constexpr int32_t kKindScore = 0;
constexpr int32_t kKindPoints = 1;
constexpr int32_t kPlacingFourth = 3;
constexpr int32_t kPlacingFirst = 0;

// GetSlotInfo indexes this table by slot number, so the rows must stay in the order of the slot
// constants.
constexpr ResultAwards::SlotInfo kSlotInfo[ResultAwards::kSlots] = {
    {20, "Report_PersonText_05.hip", 9006},  {20, "Report_PersonText_03.hip", 9009},
    {20, "Report_PersonText_04.hip", 9012},  {90, "Report_PersonText_10.hip", 9015},
    {60, "Report_PersonText_07.hip", 9018},  {60, "Report_PersonText_08.hip", 9021},
    {60, "Report_PersonText_09.hip", 9024},  {60, "Report_PersonText_06.hip", 9027},
    {5, "Report_PersonText_02.hip", 9030},   {100, "Report_PersonText_01.hip", 9033},
};

// The order the statistics' awards are given in: (kind, slot, minimum).
struct Statistic {
    int32_t kind, slot, minimum;
};
// None of these rows reads kinds 0 or 1, the two that AddPoints raises, so the points of one award
// do not feed the statistic of the next.
constexpr Statistic kStatistics[] = {
    {7, ResultAwards::kSlotBasket, 7}, {8, ResultAwards::kSlotDodge, 6},  {9, ResultAwards::kSlotEating, 1},
    {6, ResultAwards::kSlotRace, 200}, {2, ResultAwards::kSlotSkills, 3}, {3, ResultAwards::kSlotItems, 100},
    {5, ResultAwards::kSlotStamina, 0},
};

GameState& State() { return *GetGameState(); }

int32_t MemberCharacter(int32_t side, int32_t member)
{
    const GameCharaEntry* entry = State().GetTeamMember(side, member);
    return entry != nullptr ? entry->chara : -1;
}

void AddPoints(int32_t side, int32_t member, int32_t points)
{
    State().resultCounters[kKindScore][side][member] += points;
    // Both kinds rise together: kind 0 makes up the side scores, kind 1 decides the best event
    // winner.
    State().resultCounters[kKindPoints][side][member] += points;
}

int32_t SideScore(int32_t side)
{
    int32_t score = 0;
    for (int32_t member = 0; member < kMembers; ++member)
        score += State().GetResultTotal(kKindScore, side, member);
    return score;
}

struct Candidate {
    int32_t score, side, member;
};

// The characters of the side's result entries with that placing (both of an entry, an
// empty field left out); at most two per event.
std::vector<int32_t> CharactersPlacedAt(int32_t side, int32_t placing)
{
    std::vector<int32_t> ids;
    for (int32_t event = 0; event < GameState::kEventCount; ++event) {
        const int32_t* entry = State().GetResultEntry(event, side);
        if (entry == nullptr || entry[0] != placing)
            continue;
        ids.push_back(entry[1]);
        if (entry[2] != ResultAwards::kNoCharacter)
            ids.push_back(entry[2]);
    }
    return ids;
}

} // namespace

const ResultAwards::SlotInfo& ResultAwards::GetSlotInfo(int32_t slot)
{
    return kSlotInfo[slot >= 0 && slot < kSlots ? slot : 0];
}

void ResultAwards::MergeEventCounters() { State().MergeResultCounters(); }

void ResultAwards::GiveAward(Table awards, int32_t kind, int32_t slot, int32_t minimum, int32_t points)
{
    if (slot < 0 || slot >= kSlots)
        return;
    // Starting at the minimum makes it the lowest winning total. With a minimum of 3, totals 1, 2,
    // 3 give the award to the 3, while 1 and 2 alone match nothing in the second pass and the slot
    // stays empty.
    int32_t best = minimum;
    for (int32_t side = 0; side < kSides; ++side)
        for (int32_t member = 0; member < kMembers; ++member)
            if (State().GetResultTotal(kind, side, member) > best)
                best = State().GetResultTotal(kind, side, member);
    for (int32_t side = 0; side < kSides; ++side)
        for (int32_t member = 0; member < kMembers; ++member)
            if (State().GetResultTotal(kind, side, member) == best) {
                awards[slot][side] = member;
                AddPoints(side, member, points);
                // Ends the member loop only: a side gets the award once, for its first matching
                // member, but every side that ties for the best gets it with full points.
                break;
            }
}

int32_t ResultAwards::FindRepeatedPlacingMember(int32_t side)
{
    const std::vector<int32_t> seen = CharactersPlacedAt(side, kPlacingFourth);
    int32_t answer = kNoCharacter;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Counts how often this character came fourth; two times are enough. If several qualify
        // the smallest id wins, so 12, 5, 12, 5 answers 5.
        int32_t times = 0;
        for (int32_t id : seen)
            times += id == seen[i] ? 1 : 0;
        if (times >= 2 && (answer == kNoCharacter || seen[i] < answer))
            answer = seen[i];
    }
    return answer;
}

void ResultAwards::Compute(Table awards)
{
    for (int32_t slot = 0; slot < kSlots; ++slot)
        for (int32_t side = 0; side < kSides; ++side)
            awards[slot][side] = kNone;
    for (const Statistic& s : kStatistics)
        GiveAward(awards, s.kind, s.slot, s.minimum, GetSlotInfo(s.slot).points);

    for (int32_t side = 0; side < kSides; ++side) {
        const int32_t member = awards[kSlotSkills][side];
        // The check against kNone is needed because three empty slots would also compare equal.
        if (member != kNone && member == awards[kSlotItems][side] && member == awards[kSlotStamina][side]) {
            awards[kSlotAllRound][side] = member;
            AddPoints(side, member, GetSlotInfo(kSlotAllRound).points);
        }
    }
    // The side scores compared next come from the totals, so the points given so far are merged
    // first.
    MergeEventCounters();

    // The repeated fourth place: the candidate side with the lowest score.
    bool found = false;
    Candidate last{};
    for (int32_t side = 0; side < kSides; ++side) {
        const int32_t character = FindRepeatedPlacingMember(side);
        if (character == kNoCharacter)
            continue;
        for (int32_t member = 0; member < kMembers; ++member) {
            if (MemberCharacter(side, member) != character)
                continue;
            const Candidate c{SideScore(side), side, member};
            // The strict comparison leaves the earlier side in place when scores are equal. A side
            // where no member has the character never becomes a candidate.
            if (!found || c.score < last.score)
                last = c;
            found = true;
            break;
        }
    }
    if (found) {
        awards[kSlotRepeatedLast][last.side] = last.member;
        AddPoints(last.side, last.member, GetSlotInfo(kSlotRepeatedLast).points);
    }
    MergeEventCounters();

    // The best event winner: the highest kind-1 total among members who won an event; of
    // equal totals, the one whose side scores highest (then the earlier side and member).
    std::vector<Candidate> candidates;
    int32_t best = 0;
    for (int32_t side = 0; side < kSides; ++side) {
        const std::vector<int32_t> winners = CharactersPlacedAt(side, kPlacingFirst);
        for (int32_t member = 0; member < kMembers; ++member) {
            const int32_t character = MemberCharacter(side, member);
            bool won = false;
            for (int32_t id : winners)
                won = won || id == character;
            if (!won)
                continue;
            const int32_t v = State().GetResultTotal(kKindPoints, side, member);
            // A higher total discards the candidates gathered so far. Among event winners with 40,
            // 60 and 60, the 40 is dropped and both 60s remain for the comparison of side scores.
            if (v > best) {
                best = v;
                candidates.clear();
            }
            if (v == best)
                candidates.push_back({SideScore(side), side, member});
        }
    }
    if (!candidates.empty()) {
        Candidate winner = candidates.front();
        for (const Candidate& c : candidates)
            if (c.score > winner.score)
                winner = c;
        awards[kSlotBestWinner][winner.side] = winner.member;
        AddPoints(winner.side, winner.member, GetSlotInfo(kSlotBestWinner).points);
    }
    MergeEventCounters();
}

void ResultRanking::Clear() { *this = ResultRanking(); }

void ResultRanking::Compute()
{
    Clear();
    bool ranked[ResultAwards::kSides] = {};
    for (int32_t side = 0; side < ResultAwards::kSides; ++side)
        sides[side].score = SideScore(side);
    int32_t rank = 0;
    while (rank < ResultAwards::kSides) {
        int32_t high = 0;
        bool any = false;
        for (int32_t side = 0; side < ResultAwards::kSides; ++side)
            if (!ranked[side] && (!any || sides[side].score > high)) {
                high = sides[side].score;
                any = true;
            }
        int32_t group = 0;
        for (int32_t side = 0; side < ResultAwards::kSides; ++side)
            if (!ranked[side] && sides[side].score == high) {
                ranked[side] = true;
                sides[side].rank = rank;
                sides[side].tieOrder = group++;
            }
        count[rank] = group;
        // A tie uses up the ranks after it. Scores 50, 80, 80, 20 give ranks 2, 0, 0, 3 with tie
        // orders 0 and 1 for the two leaders; count[0] is 2 and count[1] keeps its cleared value.
        rank += group;
    }
}
