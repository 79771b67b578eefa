/*
 * Works out which teams can be picked and lets each player walk a cursor through three stacked
 * sections: built-in teams, user teams and the random pick. Setup gives every player the same two
 * id lists and places the buttons. UpdateInput then moves within a grid through TeamButtonCursor
 * or changes section at a grid's edge, and GetSelectedTeam and GetCursorButton turn section and
 * grid position into a team id or a button index. Those two numberings differ, because usable
 * teams fill the buttons without gaps; FindButton converts from id to button.
 */
#include "TZSrc/Scene/TeamSelect/game_TeamButtonGroup.h"

#include <algorithm>
#include <random>
#include <string>

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/MainGame/DirectMatch.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "platform/Random.h"

namespace Scene::TeamSelect::UI {

namespace {

constexpr int32_t kKeyUp = 7, kKeyDown = 8, kKeyLeft = 9, kKeyRight = 10;
constexpr int32_t kNoMember = 127;
// The two columns stand at x 557.333 and 637.333, with the random button between them at 600.
constexpr float kLeftX = 557.333f, kColumnStep = 80.0f, kRowStep = 73.333f, kRandomX = 600.0f;
constexpr float kAreaHeight = 513.333f, kAreaTop = 89.333f;
// Seven rows of 73.333 come to 513.331, which just fills kAreaHeight.
constexpr int32_t kMaxRows = 7;
// The key queries of the grids go with no window's name.
constexpr const char* kFocus = "";

bool Repeat(int32_t pad, int32_t key) { return IsKeyRepeat(pad, key, kFocus); }
bool Fresh(int32_t pad, int32_t key) { return IsKeyTrigger(pad, key, kFocus); }

// The second remainder brings negative values into range: for -1 of 3 the steps give -1, then 2,
// then 2. An empty count answers 0 and avoids dividing by zero.
int32_t Wrapped(int32_t value, int32_t count) { return count <= 0 ? 0 : ((value % count) + count) % count; }

// The last row of a two-column grid of `count` buttons.
int32_t LastRow(int32_t count) { return count > 0 ? (count - 1) / 2 : 0; }

} // namespace

// All five slots must hold a selectable character; a single slot of 127 rules the team out before
// the table is asked about it.
bool IsTeamUsable(const int32_t members[5])
{
    const CharaDataTable* table = GetCharaDataTable();
    for (int32_t i = 0; i < 5; ++i)
        if (members[i] == kNoMember || !table->IsCharaSelectable(members[i]))
            return false;
    return true;
}

// ---- TeamButtonCursor ----------------------------------------------------------------------

int32_t TeamButtonCursor::RowCount() const
{
    const int32_t n = int32_t(ids.size());
    // A partly filled last row counts as a row: 5 ids in 2 columns give 2 + 1 = 3.
    return columns <= 0 ? 0 : n / columns + (n % columns ? 1 : 0);
}

void TeamButtonCursor::SetColumn(int32_t c)
{
    const int32_t n = int32_t(ids.size());
    if (columns <= 0)
        return;
    const int32_t rem = n % columns;
    const bool onIncompleteRow = rem > 0 && row >= n / columns;
    // Stepping right off a short last row goes to the end of the row above. With 5 ids in 2
    // columns, asking for column 1 on row 2 lands on row 1, column 1. A list that has just the
    // short row has nowhere to go up to and wraps or clamps within its own width.
    if (onIncompleteRow && row > 0 && c >= rem) {
        --row;
        column = columns - 1;
        return;
    }
    const int32_t width = onIncompleteRow ? rem : columns;
    column = wrap ? Wrapped(c, width) : std::clamp(c, 0, std::max(width - 1, 0));
}

void TeamButtonCursor::SetRow(int32_t r)
{
    const int32_t rows = RowCount();
    if (rows <= 0)
        return;
    const int32_t target = wrap ? Wrapped(r, rows) : std::clamp(r, 0, rows - 1);
    // A row with fewer buttons than the column: the cursor goes to its last one (also when
    // the row is reached by wrapping, so the index never passes the list).
    const int32_t n = int32_t(ids.size());
    // With 5 ids in 2 columns, moving down from row 1, column 1 to row 2 gives a width of min(2, 5
    // - 4) = 1, so the column drops to 0.
    const int32_t width = std::min(columns, n - target * columns);
    column = std::min(column, width - 1);
    row = target;
}

// Handles the horizontal axis first and the vertical one after it, so one call can move diagonally
// and report two changes. Left wins over right and up over down when both are held.
void TeamButtonCursor::HandleInput(int32_t pad, const char* focus)
{
    const auto repeat = [&](int32_t key) { return IsKeyRepeat(pad, key, focus); };
    const auto fresh = [&](int32_t key) { return IsKeyTrigger(pad, key, focus); };
    const int32_t n = int32_t(ids.size());
    const int32_t rem = columns > 0 ? n % columns : 0;
    // The width of the row the cursor is on, so that the right edge of a short last row is its
    // last button and not an empty cell.
    const int32_t width = rem > 0 && row >= n / std::max(columns, 1) ? rem : columns;
    const auto moved = [&](int32_t before) {
        if (changed && Index() != before)
            changed(before, Index());
    };
    int32_t before = Index();
    // A held key stops at the row's edge; going past it, which may wrap, takes a fresh press.
    if (repeat(kKeyLeft) && (column > 0 || fresh(kKeyLeft))) {
        SetColumn(column - 1);
        moved(before);
    } else if (repeat(kKeyRight) && (column < width - 1 || fresh(kKeyRight))) {
        SetColumn(column + 1);
        moved(before);
    }
    // Read again, so the vertical move is compared with where the horizontal one ended and not
    // with the starting position.
    before = Index();
    if (repeat(kKeyUp)) {
        SetRow(row - 1);
        moved(before);
    } else if (repeat(kKeyDown)) {
        SetRow(row + 1);
        moved(before);
    }
}

// ---- game_TeamButtonGroup ------------------------------------------------------------------

struct game_TeamButtonGroup::Block {
    // Plain pointers copied from the caller; the group does not delete them, so the buttons must
    // outlive its use of them. An entry may be null.
    game_TeamButton* buttons[kButtonCount] = {};
    // Says which section a player's cursor is in. Both grids below keep a position all the time,
    // but only the one named here counts.
    int32_t section[GameState::kPlayerCount] = {};
    TeamButtonCursor builtin[GameState::kPlayerCount];
    TeamButtonCursor user[GameState::kPlayerCount];
    int32_t builtinCount = 0;
    int32_t userCount = 0;
};

game_TeamButtonGroup::game_TeamButtonGroup() : m_block(std::make_unique<Block>()) {}
// Defined here because destroying the Block needs its full type.
game_TeamButtonGroup::~game_TeamButtonGroup() = default;

void game_TeamButtonGroup::Setup(game_TeamButton* const buttons[kButtonCount])
{
    Block& b = *m_block;
    std::copy(buttons, buttons + kButtonCount, b.buttons);
    const TeamNameTable* table = TeamNameTable::GetInstance();

    std::vector<int32_t> builtin, user;
    for (int32_t i = 0; i < table->GetBuiltinCount(); ++i)
        if (const TeamNameRecord* team = table->GetBuiltinTeam(i); team && IsTeamUsable(team->members))
            builtin.push_back(i);
    // In a room match the room decides whether the players' own teams may play.
    const NetSession* session = GetNetSession();
    // A room match without a session counts as not allowed, which leaves the user list empty.
    const bool userAllowed = !NetworkFlow::IsRoomMatch() ||
                             (session && (session->GetMemberFlags(0) & kMemberUserTeamsAllowed) != 0);
    if (userAllowed)
        for (int32_t i = 0; i < table->GetUserCount(); ++i)
            if (const TeamNameRecord* team = table->GetUserTeam(i); team && IsTeamUsable(team->members))
                user.push_back(TeamNameTable::kBuiltinCount + i);
    // From here on a team is known by its place in these lists. If built-in team 1 is unusable,
    // the list starts 0, 2 and team 2 sits on button 1. User ids are offset by kBuiltinCount, so
    // one id range covers both kinds.
    b.builtinCount = int32_t(builtin.size());
    b.userCount = int32_t(user.size());

    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        for (TeamButtonCursor* cursor : {&b.builtin[p], &b.user[p]}) {
            cursor->wrap = 1;
            cursor->columns = 2;
            // Called by HandleInput for moves inside a grid; section changes do not pass through
            // it, so UpdateInput plays the sound for those itself.
            cursor->changed = [](int32_t before, int32_t after) {
                if (before != after)
                    PlaySeCursor();
            };
        }
        b.builtin[p].ids = builtin;
        b.user[p].ids = user;
        SetCursor(p, 0);
    }

    // Each list is rounded up to full rows on its own, and the last 1 is the random button's row.
    const int32_t rows = b.builtinCount / 2 + b.builtinCount % 2 + b.userCount / 2 + b.userCount % 2 + 1;
    // Centres the rows in the area: 4 rows take 293.332, leaving 110 above them, so the first row
    // is at about 199.33. From 7 rows on the grid starts at the area's top and further rows run on
    // below it.
    float y = (kAreaHeight - float(std::min(rows, kMaxRows)) * kRowStep) / 2.0f + kAreaTop;
    const auto place = [&](int32_t button, int32_t i, int32_t count, int32_t firstMember, int32_t kind) {
        game_TeamButton* target = b.buttons[button];
        if (!target)
            return;
        // Buttons past the end of the list are hidden, so a shorter list leaves none visible from
        // an earlier Setup.
        if (i >= count) {
            target->SetVisible(false);
            return;
        }
        target->SetVisible(true);
        target->SetPosition(kLeftX + kColumnStep * float(i % 2), y);
        target->SetFaceCharacter(firstMember);
        target->SetKind(kind);
        // y is shared by both loops and the random button. It advances after a right-hand button
        // or the list's last one, so an odd list still closes its row and the next section starts
        // on a new one.
        if (i % 2 == 1 || i == count - 1)
            y += kRowStep;
    };
    for (int32_t i = 0; i < TeamNameTable::kBuiltinCount; ++i) {
        const TeamNameRecord* team = i < b.builtinCount ? table->GetTeam(builtin[size_t(i)]) : nullptr;
        place(i, i, b.builtinCount, team ? team->members[0] : 0, game_TeamButton::kKindBuiltin);
    }
    for (int32_t i = 0; i < TeamNameTable::kUserTeamCount; ++i) {
        const TeamNameRecord* team = i < b.userCount ? table->GetTeam(user[size_t(i)]) : nullptr;
        place(TeamNameTable::kBuiltinCount + i, i, b.userCount, team ? team->members[0] : 0,
              game_TeamButton::kKindUser);
    }
    if (game_TeamButton* random = b.buttons[kRandomButton]) {
        random->SetVisible(true);
        random->SetPosition(kRandomX, y);
        random->SetKind(game_TeamButton::kKindRandom);
    }
}

int32_t game_TeamButtonGroup::GetSelectedTeam(int32_t player) const
{
    if (player < 0 || player >= GameState::kPlayerCount)
        return kRandomTeam;
    const Block& b = *m_block;
    const TeamButtonCursor* cursor = b.section[player] == kSectionBuiltin ? &b.builtin[player]
                                     : b.section[player] == kSectionUser  ? &b.user[player]
                                                                          : nullptr;
    // A grid without teams answers the random pick rather than an id it does not hold.
    if (!cursor || cursor->Index() < 0 || cursor->Index() >= int32_t(cursor->ids.size()))
        return kRandomTeam;
    return cursor->ids[size_t(cursor->Index())];
}

int32_t game_TeamButtonGroup::GetCursorButton(int32_t player) const
{
    if (player < 0 || player >= GameState::kPlayerCount)
        return kRandomButton;
    const Block& b = *m_block;
    switch (b.section[player]) {
    case kSectionBuiltin: return b.builtin[player].Index();
    case kSectionUser: return b.user[player].Index() + TeamNameTable::kBuiltinCount;
    default: return kRandomButton;
    }
}

int32_t game_TeamButtonGroup::FindButton(int32_t team) const
{
    const Block& b = *m_block;
    // Player 0's lists stand for everyone's, since Setup gives all players the same ids.
    const std::vector<int32_t>& list = team < TeamNameTable::kBuiltinCount ? b.builtin[0].ids : b.user[0].ids;
    const auto it = std::find(list.begin(), list.end(), team);
    if (it == list.end())
        return -1;
    const int32_t position = int32_t(it - list.begin());
    return team < TeamNameTable::kBuiltinCount ? position : TeamNameTable::kBuiltinCount + position;
}

void game_TeamButtonGroup::SetCursor(int32_t player, int32_t button)
{
    if (player < 0 || player >= GameState::kPlayerCount || button < 0 || button >= kButtonCount)
        return;
    Block& b = *m_block;
    TeamButtonCursor& builtin = b.builtin[player];
    TeamButtonCursor& user = b.user[player];
    // Checked first, because the random button would otherwise be taken for a user team by the
    // last branch. Both grids keep their positions here, while choosing a grid button sends the
    // other grid back to its first cell.
    if (button == kRandomButton) {
        b.section[player] = kSectionRandom;
    } else if (button < TeamNameTable::kBuiltinCount) {
        b.section[player] = kSectionBuiltin;
        builtin.column = button % 2, builtin.row = button / 2;
        user.column = 0, user.row = 0;
    } else {
        const int32_t position = button - TeamNameTable::kBuiltinCount;
        b.section[player] = kSectionUser;
        user.column = position % 2, user.row = position / 2;
        builtin.column = 0, builtin.row = 0;
    }
}

// Edge moves between sections are tested before HandleInput gets the pad, so a grid does not wrap
// vertically here. Held Down runs through the built-in and user teams and stops at the random
// pick; held Up runs the other way and stops at the top built-in row. Crossing between those two
// ends takes a fresh press.
void game_TeamButtonGroup::UpdateInput(int32_t player, int32_t pad)
{
    if (player < 0 || player >= GameState::kPlayerCount)
        return;
    // While the flow's message window holds the input, the grid still reads its pad.
    const bool release = NetworkFlow::GetInstance().flow == NetworkFlow::kFlowMessageWindowFocus && IsUIExclusiveOverrideSet();
    // The name is kept in a string of its own so it can be put back after the override is cleared.
    // Every case has to reach the end of the function; a return from inside the switch would leave
    // the override cleared.
    const std::string held = release ? GetTopUIExclusiveName() : std::string();
    if (release)
        ClearUIExclusiveOverride();

    Block& b = *m_block;
    TeamButtonCursor& builtin = b.builtin[player];
    TeamButtonCursor& user = b.user[player];
    int32_t& section = b.section[player];
    switch (section) {
    case kSectionBuiltin:
        if (Repeat(pad, kKeyDown) && builtin.row == LastRow(b.builtinCount)) {
            if (b.userCount > 0) {
                section = kSectionUser;
                user.row = 0;
                // Keeps the column where the user grid has one: with a single user team, min(1, 1
                // - 1) puts the cursor in column 0.
                user.column = std::min(builtin.column, std::min(b.userCount, 2) - 1);
            } else {
                section = kSectionRandom;
            }
            PlaySeCursor();
        } else if (Repeat(pad, kKeyUp) && builtin.row == 0) {
            if (Fresh(pad, kKeyUp)) {
                section = kSectionRandom;
                PlaySeCursor();
            }
        } else {
            builtin.HandleInput(pad, kFocus);
        }
        break;
    case kSectionUser:
        if (Repeat(pad, kKeyUp) && user.row == 0) {
            if (b.builtinCount > 0) {
                section = kSectionBuiltin;
                builtin.row = LastRow(b.builtinCount);
                // Column 1 exists in the last built-in row only for an even count. With 5 teams
                // that row holds one button, so the cursor comes in at column 0.
                builtin.column = user.column == 1 && b.builtinCount % 2 == 0 ? 1 : 0;
            } else {
                section = kSectionRandom;
            }
            PlaySeCursor();
        } else if (Repeat(pad, kKeyDown) && user.row == LastRow(b.userCount)) {
            section = kSectionRandom;
            PlaySeCursor();
        } else {
            user.HandleInput(pad, kFocus);
        }
        break;
    case kSectionRandom: {
        const bool toUser = b.userCount > 0;
        // The grid directly above the random button: the user teams if there are any, otherwise
        // the built-in ones.
        const int32_t count = toUser ? b.userCount : b.builtinCount;
        TeamButtonCursor& last = toUser ? user : builtin;
        if (Repeat(pad, kKeyLeft) || Repeat(pad, kKeyUp)) {
            section = toUser ? kSectionUser : kSectionBuiltin;
            last.row = LastRow(count);
            last.column = 0;
            PlaySeCursor();
        } else if (Repeat(pad, kKeyRight)) {
            // With an odd count the last row has no right-hand button, so the cursor stays on the
            // random pick.
            if (count > 0 && count % 2 == 0) {
                section = toUser ? kSectionUser : kSectionBuiltin;
                last.row = LastRow(count);
                last.column = 1;
            }
            PlaySeCursor();
        } else if (Fresh(pad, kKeyDown)) {
            section = kSectionBuiltin;
            builtin.row = 0;
            builtin.column = 0;
            PlaySeCursor();
        }
        break;
    }
    default: break;
    }
    if (release)
        SetUIExclusiveOverride(held.c_str());
}

// Draws from the built-in teams still available plus all listed user teams, and answers team 0 if
// there are none.
int32_t game_TeamButtonGroup::PickRandomTeam() const
{
    const Block& b = *m_block;
    std::vector<int32_t> teams;
    for (int32_t id : b.builtin[0].ids) {
        const int32_t button = FindButton(id);
        if (button >= 0 && b.buttons[button] && b.buttons[button]->IsAvailable())
            teams.push_back(id);
    }
    teams.insert(teams.end(), b.user[0].ids.begin(), b.user[0].ids.end());
    if (teams.empty())
        return 0;
    uint32_t seed = 0;
    // A seed from the switch makes the pick repeatable for the same list of teams; otherwise the
    // system supplies one.
    if (ReadSeedSwitch(&seed) != 1)
        seed = plat::SystemRandom32();
    std::mt19937 generator(seed);
    // Fisher-Yates with uniform draws; the first id after the shuffle is the pick.
    for (size_t i = teams.size() - 1; i > 0; --i) {
        std::uniform_int_distribution<size_t> draw(0, i);
        std::swap(teams[i], teams[draw(generator)]);
    }
    return teams.front();
}

int32_t game_TeamButtonGroup::GetSection(int32_t player) const
{
    return player >= 0 && player < GameState::kPlayerCount ? m_block->section[player] : kSectionRandom;
}
int32_t game_TeamButtonGroup::GetBuiltinCount() const { return m_block->builtinCount; }
int32_t game_TeamButtonGroup::GetUserCount() const { return m_block->userCount; }
const TeamButtonCursor& game_TeamButtonGroup::GetBuiltinCursor(int32_t player) const
{
    // An out-of-range player gets the nearest valid player's cursor, because a reference has to
    // refer to something.
    return m_block->builtin[std::clamp(player, 0, GameState::kPlayerCount - 1)];
}
const TeamButtonCursor& game_TeamButtonGroup::GetUserCursor(int32_t player) const
{
    return m_block->user[std::clamp(player, 0, GameState::kPlayerCount - 1)];
}

} // namespace Scene::TeamSelect::UI
