#pragma once
// How a member-selection panel rates its player's five team members for the coming event:
// the recommendation marks shown to people and the computer's pick by its grade. A member
// is rated by one status value of its character (the leader's raised by 10), lowered by its
// fatigue, and members are compared by status rank (a lower rank is better). The eating
// race rates two picks: the server first, then the eater.
#include <cstdint>

struct CharSelectChoice;

// A status value's rank: 100 and over 0, 90-99 1, ... 10-19 9, below 10 10.
int32_t GetStatusRank(int32_t value);
// The fatigue correction of a value (a negative number, 0 for a rested member): the entry of
// the value's band (as the rank) and the fatigue level 0..4; scaled, (200 - base) x entry
// x 5 / 1000 in integer arithmetic.
int32_t GetFatigueCorrection(int32_t value, int32_t fatigue, bool scaled, int32_t base);

class CharSelectMemberChoice {
public:
    static constexpr int32_t kMembers = 5;
    static constexpr int32_t kStats = 5;
    static constexpr int32_t kLeaderBonus = 10;
    enum Grade : uint8_t { kWeak = 0, kNormal = 1, kStrong = 2, kCrazy = 3 };
    enum Pick : int32_t { kFirstPick = 0, kSecondPick = 1 };

    // The status value (0..4) that rates a pick first, and the one that breaks its ties;
    // -1 for a game type outside 1..4 (every member then scores 0).
    static int32_t FirstCriterion(int32_t gameType, int32_t pick);
    static int32_t TieBreakCriterion(int32_t gameType, int32_t pick);

    // A member's score by one status value: the value (plus 10 for the leader) with the
    // fatigue correction scaled by the member's own stat 3 (plus the bonus).
    static int32_t GetMemberScore(const int32_t stats[kStats], int32_t stat, int32_t fatigue, bool leader);

    // Marks the members recommended for a pick: the best rank by the pick's first criterion,
    // and among two or more the best by its tie-break criterion. A story preset of the pick
    // is the only member considered; the other pick's preset is never one. Nothing found:
    // the marks stay.
    void RecommendMembers(int32_t pick);
    // Both picks' marks from scratch (the eater's only in the eating race).
    void ComputeRecommendations();
    // The computer's target for the current pick (the eater once a server is decided); -1
    // when no member can be chosen at all (the panel then takes no part).
    int32_t ChooseCpuMember();
    // A member of the best rank by the pick's first criterion, chosen at random; -1 when none.
    int32_t ChooseBestMember(int32_t pick);

    // Inputs, set by the panel.
    int32_t gameType = 0;
    bool story = false;
    uint8_t grade = kWeak;
    int32_t memberIds[kMembers] = {-1, -1, -1, -1, -1};
    int32_t stats[kMembers][kStats] = {};
    int32_t fatigue[kMembers] = {};
    int32_t selectable[kMembers] = {};
    int32_t server = -1;   // the decided server, -1 none
    int32_t presets[2] = {-1, -1};
    const CharSelectChoice* decisions = nullptr;

    // Results.
    int32_t marks[2][kMembers] = {};
    int32_t refined[2] = {};
    int32_t cpuTargets[2] = {-1, -1};

private:
    int32_t Score(int32_t member, int32_t stat) const;
    bool Excluded(int32_t member, int32_t pick, bool storyExclusion) const;
    bool InDecisions(int32_t member) const;
    // The candidates of a pick by grade into `out`; the count.
    int32_t Candidates(int32_t pick, bool storyExclusion, int32_t out[kMembers]);
    int32_t BestCandidates(int32_t pick, bool storyExclusion, int32_t out[kMembers]) const;
};
