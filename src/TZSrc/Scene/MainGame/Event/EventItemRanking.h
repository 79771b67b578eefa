#pragma once
// The dodgeball's ranking board between rounds (event item 14): it slides in from the
// right, lists the players in their previous order with rolling ranks and scores, settles
// each player's new rank and score one after the other, flips the arrow plates to show who
// rose or fell, re-sorts the rows into the new order and slides out. People (not computer
// players) can skip ahead with an action button.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"

class game_EventItemDodgeRankingDisp final : public game_EventItemBase {
public:
    static constexpr uint8_t kNoCharacter = 127;
    // Whether a player rose, fell or kept the rank.
    static constexpr uint8_t kArrowSame = 0, kArrowRose = 1, kArrowFell = 255;
    // A row is still, rolls its rank and score, or shows them settled and flashing.
    enum RowState : uint8_t { kRowStill = 0, kRowRolling = 1, kRowFlashing = 2 };

    // A player's result (indexed by player).
    struct ResultRow {
        uint8_t character = kNoCharacter;
        int8_t oldRank = 0;
        uint8_t position = 0;
        int8_t newRank = 0;
        uint8_t newPosition = 0;
        uint8_t arrow = 0;   // kArrowRose, kArrowFell or kArrowSame
        uint16_t oldScore = 0;
        uint16_t newScore = 0;
    };
    // What a screen row shows (indexed by screen position from the top).
    struct DisplayRow {
        uint8_t player = 0;
        uint8_t character = 0;
        uint8_t arrow = 0;
        uint8_t state = 0;   // a RowState
        uint16_t counter = 0;
        uint16_t shownScore = 0;
        uint8_t shownRank = 0;
        uint8_t flash = 0;
        uint8_t backShown = 0;
        uint8_t revealed = 0;
        float plateAngle = 0.0f;
        float playerWipe = 0.0f;
        float nameWipe = 0.0f;
        uint8_t taken = 0;   // a player was placed here by ArrangeRows
    };

    void Create() override;
    void Draw() override;
    void PhaseStep1() override;
    void PhaseStep2() override;
    void PhaseStep3() override;
    void PhaseStep4() override {}

    // Players outside 0..3 are ignored. The arrow says whether the player rose or fell.
    void SetRow(int32_t player, int32_t character, int32_t oldRank, int32_t newRank, int32_t oldScore,
                int32_t newScore);
    // Each player on the row of its old rank, the next free row below when that is taken.
    void ArrangeRows();
    void SetRound(int32_t number, int32_t count) { round = number, roundCount = count; }
    // The first player whose display position is `pos`; 0 when none.
    int32_t FindRowAtPosition(int32_t pos) const;
    // The display row of player i's position shows its new rank and score.
    void SettleRow(int32_t i);

    float boardX = 1720.0f, boardY = 341.0f;
    int32_t round = 0, roundCount = 0;
    ResultRow results[4];
    DisplayRow rows[4];
    int32_t skipRevealAllowed = 0;
    int32_t skipEndAllowed = 0;
    int32_t ownIconAlpha = 255;

private:
    void DrawRow(int32_t position) const;
    void DrawScoreDigits(const DisplayRow& row, float x, float y, float dy) const;
};
