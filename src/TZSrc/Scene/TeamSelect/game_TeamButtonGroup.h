#pragma once
// The grid of team buttons on the screens where teams are chosen: the usable built-in teams
// of TeamNameTable in two columns, then the usable user-made teams in two columns, then the
// random button on a row of its own. Each of the four players has a cursor on this grid.
// A team is usable when its five members are all selectable characters (none is 127). In a
// room match the user-made teams are listed only when the session's first member slot
// allows them.
//
// Team ids: a built-in team's id is its index in the table; a user-made team's is the
// number of built-in teams plus its index among the user teams; 99 is the random pick.
// Buttons 0..3 show the built-in teams, 4..8 the user teams, 13 the random pick.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TZSrc/GameState/GameState.h"

namespace Scene::TeamSelect::UI {

class game_TeamButton;

// A cursor over one grid of team ids in rows of `columns`.
struct TeamButtonCursor {
    int32_t wrap = 1;
    int32_t columns = 2;
    std::vector<int32_t> ids;
    int32_t column = 0;
    int32_t row = 0;
    // After a move that changed the column or the row: (old index, new index).
    std::function<void(int32_t, int32_t)> changed;

    int32_t Index() const { return row * columns + column; }
    int32_t RowCount() const;
    // On the incomplete last row a column past its buttons goes to the last column of the
    // row above; otherwise the column wraps (or is clamped) inside the row.
    void SetColumn(int32_t c);
    // Onto an incomplete row the column is first clamped to its last button; the row wraps
    // (or is clamped) over the rows.
    void SetRow(int32_t r);
    // Left and right with key repeat (past an end only on a fresh press), then up or down.
    void HandleInput(int32_t pad, const char* focus);
};

class game_TeamButtonGroup {
public:
    static constexpr int32_t kButtonCount = 14;
    static constexpr int32_t kRandomButton = 13;
    static constexpr int32_t kRandomTeam = 99;
    enum Section : int32_t { kSectionBuiltin = 0, kSectionUser = 1, kSectionRandom = 2 };

    game_TeamButtonGroup();
    virtual ~game_TeamButtonGroup();
    game_TeamButtonGroup(const game_TeamButtonGroup&) = delete;
    game_TeamButtonGroup& operator=(const game_TeamButtonGroup&) = delete;

    // Builds both lists from the table (built first from the save record by the caller),
    // lays the buttons out, fills them and puts every cursor on the first built-in team.
    virtual void Setup(game_TeamButton* const buttons[kButtonCount]);

    // The team id under the player's cursor: 99 on the random button and on a grid without
    // teams.
    int32_t GetSelectedTeam(int32_t player) const;
    // The button under the player's cursor (13 the random button).
    int32_t GetCursorButton(int32_t player) const;
    // The button that shows the team, -1 for a team that is not listed.
    int32_t FindButton(int32_t team) const;
    // Button below the table's built-in count: the built-in grid; otherwise the user grid.
    void SetCursor(int32_t player, int32_t button);
    // One frame of the player's pad.
    void UpdateInput(int32_t player, int32_t pad);
    // A usable team at random (built-in ones only while available); 0 when none is. Drawn
    // from a generator seeded by the system's random source, or by FERROLUNE_SEED when set.
    int32_t PickRandomTeam() const;

    int32_t GetSection(int32_t player) const;
    int32_t GetBuiltinCount() const;
    int32_t GetUserCount() const;
    const TeamButtonCursor& GetBuiltinCursor(int32_t player) const;
    const TeamButtonCursor& GetUserCursor(int32_t player) const;

private:
    struct Block;
    std::unique_ptr<Block> m_block;
};

// Whether the team's five members are all selectable characters.
bool IsTeamUsable(const int32_t members[5]);

} // namespace Scene::TeamSelect::UI
