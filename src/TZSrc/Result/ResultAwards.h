#pragma once
// The awards of a match series and the final ranking of its four sides, computed from the
// result counters and result entries the matches left in the game state.
//
// Awards: ten slots, each won by at most one member per side (several sides may win the
// same slot). A winner's points go to its member's kind-0 and kind-1 counters of the
// current event, which the computation then folds into the series' totals; the ranking
// is taken afterwards, so the award points count in it. Ranking: each side's score is the
// sum of its five kind-0 totals; sides with equal scores share a rank and the next rank
// skips (500, 500, 300, 100 rank 0, 0, 2, 3).
#include <cstdint>

class ResultAwards {
public:
    static constexpr int32_t kSlots = 10;
    static constexpr int32_t kSides = 4;
    static constexpr int32_t kNone = -1;
    // The character id of an empty result-entry field.
    static constexpr int32_t kNoCharacter = 128;

    enum Slot : int32_t {
        kSlotStamina = 0,      // highest kind-5 total
        kSlotSkills = 1,       // highest kind-2 total
        kSlotItems = 2,        // highest kind-3 total
        kSlotAllRound = 3,     // the same member won slots 0, 1 and 2 of its side
        kSlotBasket = 4,       // highest kind-7 total
        kSlotDodge = 5,        // highest kind-8 total
        kSlotEating = 6,       // highest kind-9 total
        kSlotRace = 7,         // highest kind-6 total
        kSlotRepeatedLast = 8, // a member placed fourth in two events or more
        kSlotBestWinner = 9,   // among event winners, the highest kind-1 total
    };

    struct SlotInfo {
        int32_t points;
        const char* titleImage;
        int32_t firstCue;
    };
    // The slot's points, title image and first commentary cue (slot outside 0..9: slot 0).
    static const SlotInfo& GetSlotInfo(int32_t slot);

    // The winning member (0..4) of each slot and side, or kNone.
    using Table = int32_t[kSlots][kSides];

    // Fills the table and updates the game state's counters (points given, blocks merged).
    static void Compute(Table awards);
    // The best of `kind`'s twenty totals, at least `minimum` (a total equal to the minimum
    // still wins): on each side the first member holding it wins the slot and the points.
    static void GiveAward(Table awards, int32_t kind, int32_t slot, int32_t minimum, int32_t points);
    // The smallest character id that the side's fourth places name at least twice (both
    // characters of an entry count, an empty field does not); kNoCharacter when none.
    static int32_t FindRepeatedPlacingMember(int32_t side);
    // The current event's counters folded into the totals (GameState::MergeResultCounters).
    static void MergeEventCounters();
};

struct ResultRanking {
    struct Side {
        int32_t score = 0;
        int32_t rank = 0;
        int32_t tieOrder = 0;
    };
    Side sides[ResultAwards::kSides];
    // count[r]: the sides sharing rank r (0 where a tie skipped the rank).
    int32_t count[ResultAwards::kSides] = {};

    void Clear();
    // From the game state's kind-0 totals.
    void Compute();
};
