// The team button group: which teams it lists, where it puts their buttons, how the four
// cursors move between the grids on the headless pads, and the random pick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/TeamNameTable.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButtonGroup.h"
#include "TeamSelectTestSupport.h"
#include "support/TestFolders.h"

namespace {

using namespace Scene::TeamSelect::UI;
namespace pi = plat::input;
using Group = game_TeamButtonGroup;

// The built-in teams of the table (TeamNameTable.cpp).
constexpr int32_t kBuiltinMembers[4][5] = {
    {0, 20, 60, 10, 13}, {1, 17, 55, 58, 73}, {2, 16, 72, 12, 6}, {89, 82, 43, 7, 8}};
using teamselect_test::kPlayable;

// A session with its first member slot's flags, for the room-match filter.
class SessionControl final : public INetworkControl {
public:
    NetSession* GetSession() override { return &session; }
    int32_t SetData_JoinSlot(uint64_t, bool, const uint8_t[16]) override { return -1; }
    int32_t SetData_LeaveSlot(int32_t) override { return 0; }
    uint8_t GetOnlineVersion() override { return 1; }
    uint32_t GetRequestFlags() override { return 0; }
    void SetErrorWord(int32_t) override {}
    NetSession session;
};

class TeamButtonGroupTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        roster = std::make_unique<teamselect_test::PlayableRoster>();
        for (auto& button : buttons) {
            button = std::make_unique<game_TeamButton>();
            button->Reset(false);
        }
        NetworkFlow::ResetForTests();
    }
    void TearDown() override
    {
        SetNetworkControl(nullptr);
        NetworkFlow::ResetForTests();
        roster.reset();
        KeyControlerTest::TearDown();
    }

    static void Unselectable(int32_t id)
    {
        GetCharaDataTable()->records[id].selectable = 0;
        GetCharaDataTable()->Init();
    }
    static void UserTeam(int32_t n, std::initializer_list<int32_t> members)
    {
        SaveUserTeams& teams = GetSystemData()->userTeams;
        int32_t i = 0;
        for (int32_t m : members)
            teams.members[n][i++] = m;
        teams.deleted[n] = 0;
    }
    void Build()
    {
        TeamNameTable::GetInstance()->Build();
        game_TeamButton* raw[Group::kButtonCount];
        for (int32_t i = 0; i < Group::kButtonCount; ++i)
            raw[i] = buttons[i].get();
        group.Setup(raw);
    }
    // One frame with the buttons held on pad `pad`, then player 0 (or `player`) reads it.
    void Press(uint16_t held, int32_t player = 0, int32_t pad = 0)
    {
        Pad(pad, held);
        Frame();
        group.UpdateInput(player, pad);
        Pad(pad, 0);
        Frame();
        group.UpdateInput(player, pad);
    }
    void ExpectAt(int32_t button, float x, float y, const char* what)
    {
        float bx = 0, by = 0;
        buttons[button]->GetPosition(&bx, &by);
        EXPECT_TRUE(buttons[button]->IsVisible()) << what;
        EXPECT_NEAR(bx, x, 0.01f) << what;
        EXPECT_NEAR(by, y, 0.01f) << what;
    }

    std::unique_ptr<teamselect_test::PlayableRoster> roster;
    std::unique_ptr<game_TeamButton> buttons[Group::kButtonCount];
    Group group;
};

// Rows of 73.333 centred in the area: y0 = (513.333 - rows x 73.333) / 2 + 89.333.
float FirstRow(int32_t rows) { return (513.333f - float(rows) * 73.333f) / 2.0f + 89.333f; }

TEST_F(TeamButtonGroupTest, ThreeBuiltinTeamsLeaveTheRandomButtonAlone)
{
    Unselectable(kBuiltinMembers[3][2]);
    Build();
    ASSERT_EQ(group.GetBuiltinCount(), 3);
    EXPECT_EQ(group.GetUserCount(), 0);
    const float y = FirstRow(3);
    ExpectAt(0, 557.333f, y, "team 0");
    ExpectAt(1, 637.333f, y, "team 1");
    ExpectAt(2, 557.333f, y + 73.333f, "team 2 alone on its row");
    ExpectAt(Group::kRandomButton, 600.0f, y + 2 * 73.333f, "the random button on a row of its own");
    EXPECT_FALSE(buttons[3]->IsVisible());
    for (int32_t i = 4; i <= 8; ++i)
        EXPECT_FALSE(buttons[i]->IsVisible()) << i;
    EXPECT_EQ(buttons[0]->GetFaceCharacter(), 0);
    EXPECT_EQ(buttons[2]->GetFaceCharacter(), 2);
    EXPECT_EQ(buttons[Group::kRandomButton]->GetKind(), game_TeamButton::kKindRandom);

    // Every cursor starts on the first team.
    for (int32_t p = 0; p < 4; ++p) {
        EXPECT_EQ(group.GetCursorButton(p), 0) << p;
        EXPECT_EQ(group.GetSelectedTeam(p), 0) << p;
    }
    Press(pi::kPadDpadDown);
    EXPECT_EQ(group.GetCursorButton(0), 2);
    Press(pi::kPadDpadDown);
    EXPECT_EQ(group.GetSection(0), Group::kSectionRandom) << "down on the last row reaches the random button";
    EXPECT_EQ(group.GetSelectedTeam(0), Group::kRandomTeam);
    Press(pi::kPadDpadRight);
    EXPECT_EQ(group.GetSection(0), Group::kSectionRandom) << "the last row is not full: right only sounds";
    Press(pi::kPadDpadLeft);
    EXPECT_EQ(group.GetCursorButton(0), 2);
    // Player 1's cursor did not move.
    EXPECT_EQ(group.GetCursorButton(1), 0);

    // From the top row, up takes a fresh press to the random button; fresh down returns.
    Press(pi::kPadDpadUp);
    Press(pi::kPadDpadUp);
    EXPECT_EQ(group.GetSection(0), Group::kSectionRandom);
    Press(pi::kPadDpadDown);
    EXPECT_EQ(group.GetCursorButton(0), 0);
}

TEST_F(TeamButtonGroupTest, FiveUserTeamsFollowTheBuiltinOnes)
{
    for (int32_t n = 0; n < 5; ++n)
        UserTeam(n, {kPlayable[n + 3], 0, 1, 2, 5});
    Build();
    ASSERT_EQ(group.GetBuiltinCount(), 4);
    ASSERT_EQ(group.GetUserCount(), 5);
    const float y = FirstRow(6);
    ExpectAt(4, 557.333f, y + 2 * 73.333f, "user team 0");
    ExpectAt(5, 637.333f, y + 2 * 73.333f, "user team 1");
    ExpectAt(8, 557.333f, y + 4 * 73.333f, "user team 4 alone");
    ExpectAt(Group::kRandomButton, 600.0f, y + 5 * 73.333f, "random");
    EXPECT_EQ(buttons[6]->GetKind(), game_TeamButton::kKindUser);
    EXPECT_EQ(buttons[6]->GetFaceCharacter(), kPlayable[5]);
    EXPECT_EQ(group.FindButton(TeamNameTable::kBuiltinCount + 2), 6);

    // Down from the built-in grid's last row lands on the user grid at the same column.
    group.SetCursor(0, 3);
    Press(pi::kPadDpadDown);
    EXPECT_EQ(group.GetCursorButton(0), 5);
    EXPECT_EQ(group.GetSelectedTeam(0), TeamNameTable::kBuiltinCount + 1);
    // Down to the right column of the full row 1, then down again: the only button of
    // row 2.
    Press(pi::kPadDpadDown);
    EXPECT_EQ(group.GetCursorButton(0), 7);
    Press(pi::kPadDpadDown);
    EXPECT_EQ(group.GetCursorButton(0), 8);
    Press(pi::kPadDpadDown);
    EXPECT_EQ(group.GetSection(0), Group::kSectionRandom);
    // Up from the random button: the user grid's last row, left column.
    Press(pi::kPadDpadUp);
    EXPECT_EQ(group.GetCursorButton(0), 8);

    // Up from the user grid's top row, right column: the built-in grid's last row, right
    // column (the built-in count is even).
    group.SetCursor(0, 5);
    Press(pi::kPadDpadUp);
    EXPECT_EQ(group.GetCursorButton(0), 3);
    // Past the last column only on a fresh press: a held right stops there.
    group.SetCursor(0, 2);
    Pad(0, pi::kPadDpadRight);
    for (int32_t f = 0; f < 20; ++f) {
        Frame();
        group.UpdateInput(0, 0);
    }
    EXPECT_EQ(group.GetCursorButton(0), 3);
    Pad(0, 0);
    Frame();
    Press(pi::kPadDpadRight);
    EXPECT_EQ(group.GetCursorButton(0), 2) << "a fresh press wraps";
}

TEST_F(TeamButtonGroupTest, UnusableTeamsAreNotListed)
{
    // A user team with an empty slot, one with a character that is not selectable, one
    // deleted, one usable.
    UserTeam(0, {0, 1, 2, 5, 127});
    UserTeam(1, {0, 1, 2, 5, 3});
    UserTeam(2, {0, 1, 2, 5, 6});
    UserTeam(3, {6, 1, 2, 5, 7});
    GetSystemData()->userTeams.deleted[2] = 1;
    Unselectable(kBuiltinMembers[1][4]);
    Build();
    EXPECT_EQ(group.GetBuiltinCount(), 3);
    ASSERT_EQ(group.GetUserCount(), 1);
    EXPECT_EQ(group.FindButton(0), 0);
    EXPECT_EQ(group.FindButton(2), 1) << "team 2 is the second listed";
    EXPECT_EQ(group.FindButton(1), -1) << "an unlisted team has no button";
    EXPECT_EQ(group.FindButton(TeamNameTable::kBuiltinCount + 3), 4);
    EXPECT_EQ(group.FindButton(TeamNameTable::kBuiltinCount + 0), -1);
    EXPECT_EQ(buttons[4]->GetFaceCharacter(), 6);

    // A caller that keeps the cursor on a missing button: nothing moves.
    group.SetCursor(0, 2);
    group.SetCursor(0, group.FindButton(1));
    EXPECT_EQ(group.GetCursorButton(0), 2);
}

TEST_F(TeamButtonGroupTest, NothingUsableAnswersTheRandomPickAndTeamZero)
{
    for (int32_t t = 0; t < 4; ++t)
        Unselectable(kBuiltinMembers[t][0]);
    Build();
    EXPECT_EQ(group.GetBuiltinCount(), 0);
    EXPECT_EQ(group.GetUserCount(), 0);
    EXPECT_EQ(group.PickRandomTeam(), 0);
    EXPECT_EQ(group.GetSelectedTeam(0), Group::kRandomTeam) << "an empty grid holds no team";
    ExpectAt(Group::kRandomButton, 600.0f, FirstRow(1), "random");
    Press(pi::kPadDpadDown);
    EXPECT_EQ(group.GetSection(0), Group::kSectionRandom);
    EXPECT_EQ(group.GetSelectedTeam(0), Group::kRandomTeam);
}

TEST_F(TeamButtonGroupTest, RoomMatchesListUserTeamsOnlyWhenTheRoomAllowsThem)
{
    UserTeam(0, {0, 1, 2, 5, 6});
    SessionControl control;
    SetNetworkControl(&control);
    struct Case {
        int32_t flow;
        uint32_t flags;
        int32_t expected;
    };
    const Case cases[] = {
        {NetworkFlow::kFlowNone, 0, 1},
        {NetworkFlow::kFlowRoomMatch, 0, 0},
        {NetworkFlow::kFlowRoomMatch, kMemberUserTeamsAllowed, 1},
        {NetworkFlow::kFlowMenu, 0, 1},
    };
    for (const Case& c : cases) {
        NetworkFlow::GetInstance().flow = c.flow;
        control.session.memberBlock.slots[0].host.flags = c.flags;
        Build();
        EXPECT_EQ(group.GetUserCount(), c.expected) << "flow " << c.flow << " flags " << c.flags;
    }
}

TEST_F(TeamButtonGroupTest, RandomPicksSkipTakenBuiltinTeamsAndFollowTheSeed)
{
    UserTeam(0, {0, 1, 2, 5, 6});
    Build();
    buttons[1]->SetChosen(2, true);
    {
        test_support::ScopedEnv seed("FERROLUNE_SEED", "1234");
        const int32_t first = group.PickRandomTeam();
        EXPECT_EQ(group.PickRandomTeam(), first) << "the same seed, the same pick";
    }
    std::set<int32_t> picked;
    for (int32_t s = 0; s < 64; ++s) {
        test_support::ScopedEnv seed("FERROLUNE_SEED", std::to_string(s).c_str());
        picked.insert(group.PickRandomTeam());
    }
    EXPECT_EQ(picked, (std::set<int32_t>{0, 2, 3, TeamNameTable::kBuiltinCount})) << "team 1 is taken";
    // The shared-team word keeps a chosen team available.
    GetSystemData()->option211904 = 1;
    picked.clear();
    for (int32_t s = 0; s < 64; ++s) {
        test_support::ScopedEnv seed("FERROLUNE_SEED", std::to_string(s).c_str());
        picked.insert(group.PickRandomTeam());
    }
    EXPECT_EQ(picked.count(1), 1u);
}

} // namespace
