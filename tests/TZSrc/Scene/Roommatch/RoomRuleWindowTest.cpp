// The room rule popup on scripted keys: what a room of all games, of one game and of a bad
// game type shows, the focus moving and wrapping between the top rows, the rule rows and the
// button row, the host's changes and apply (the flow's room words and the rules-changed
// word), Start applying from anywhere, and a guest who may only look.
#include <gtest/gtest.h>

#include <algorithm>

#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Roommatch/RoomRuleWindow.h"
#include "RoomPopupFixture.h"

namespace {

using namespace Scene::RoomRule::UI;
using Scene::Common::UI::CmnPopupController;
using Ui = RoomRuleWindowUI;

// Drives the rule popup one button at a time and checks its UI state, its changed and closed flags
// and the room words it leaves in NetworkFlow. A test fills the room record first, builds a popup
// on its address, opens it through OpenOn and then presses keys. Focus is read from two values
// together: kFocusLower covers both the rule rows and the button row, and rowsActive tells which
// of the two has it. NetworkFlow is a singleton, so its RoomParameters are saved before each test
// and put back afterwards.
class RoomRuleWindowTest : public roomtest::RoomPopupFixture {
protected:
    void SetUp() override
    {
        RoomPopupFixture::SetUp();
        savedRoom = NetworkFlow::GetInstance().RoomParameters;
    }
    void TearDown() override
    {
        NetworkFlow::GetInstance().RoomParameters = savedRoom;
        RoomPopupFixture::TearDown();
    }
    // The popup opened on the room and its open animation run out.
    void OpenOn(gameRoomMatchRoomRuleWindow& popup)
    {
        // The call with the header's text id goes before the plain Open, and only then are frames
        // stepped.
        popup.Open("Online_Room_Rules_Header");
        popup.Open();
        // Ten frames at most, so a popup that never becomes active fails the check below instead
        // of hanging the test.
        for (int32_t i = 0; i < 10 && popup.GetState() != CmnPopupController::kStateActive; ++i)
            Step(popup);
        ASSERT_EQ(popup.GetState(), CmnPopupController::kStateActive);
        ASSERT_EQ(popup.GetUI()->opened, 1);
    }
    // The base class has to be named here: this Step hides the inherited one, and an unqualified
    // call would not find it. The member pointer tells the base how to reach this popup's UI.
    void Step(gameRoomMatchRoomRuleWindow& popup) { RoomPopupFixture::Step(popup, &gameRoomMatchRoomRuleWindow::GetUI); }
    void Press(gameRoomMatchRoomRuleWindow& popup, int32_t button)
    {
        RoomPopupFixture::Press(popup, &gameRoomMatchRoomRuleWindow::GetUI, button);
    }
    // Reads what the UI's rows hold, not the room record, in row order. Comparing the result with
    // a whole vector also checks the number of rows: groups 0 and 3 have five, groups 1 and 2 have
    // six.
    static std::vector<int32_t> Values(Ui& ui, int32_t group)
    {
        std::vector<int32_t> values;
        for (RoomRuleElement* row : ui.Rows(group))
            values.push_back(row->GetCurrentValue());
        return values;
    }

    // A fixture member, so the address handed to the popups stays valid for the whole test.
    RoomRuleRecord room;
    NetworkFlow::State::RoomParameterBlock savedRoom;
};

// The popup's keys.
enum RuleKey : int32_t {
    kRuleDown = CmnPopupController::kButtonDown,
    kRuleUp = CmnPopupController::kButtonUp,
    kRuleRight = CmnPopupController::kButtonRight,
    kRuleLeft = CmnPopupController::kButtonLeft,
    kRuleDecide = CmnPopupController::kButtonDecide,
    kRuleCancel = CmnPopupController::kButtonCancel,
    kRuleNorth = gameRoomMatchRoomRuleWindow::kButtonNorth,
    kRuleStart = gameRoomMatchRoomRuleWindow::kButtonStart,
};

TEST_F(RoomRuleWindowTest, AllGamesOrABadGameTypeShowOnlyTheFormatRowAndDownGoesToTheButtons)
{
    // 0 is a room of all games. The other three lie outside 1 to 4, the types the tests below use
    // for one game, and have to show the same thing.
    for (const int32_t gameType : {0, -1, 5, 15}) {
        SCOPED_TRACE(gameType);
        room = RoomRuleRecord{gameType, {}, true};
        gameRoomMatchRoomRuleWindow popup(&room);
        OpenOn(popup);
        Ui& ui = *popup.GetUI();
        EXPECT_EQ(ui.battleFormat, 0);
        EXPECT_FALSE(ui.ShowsGameRow());
        EXPECT_FALSE(ui.ShowsDefaultGuide());
        EXPECT_STREQ(ui.FormatValueTextId(), "LM_EventSelect_All");
        // With no game row and no rule rows there are just two stops, the format row and the
        // buttons, so one press goes from one to the other.
        Press(popup, kRuleDown);
        EXPECT_EQ(ui.focus, Ui::kFocusLower);
        EXPECT_EQ(ui.rowsActive, 0);
        EXPECT_EQ(ui.highlight, Ui::kReturnButton);
        Press(popup, kRuleDown);
        EXPECT_EQ(ui.focus, Ui::kFocusFormat) << "down from the buttons wraps to the top";
        Press(popup, kRuleUp);
        EXPECT_EQ(ui.focus, Ui::kFocusLower) << "up from the top wraps to the buttons";
        EXPECT_EQ(ui.highlight, Ui::kReturnButton);
        popup.Close();
    }
}

// A game type from 1 to 4 selects the group one below it: type 2 gives game 1, whose rows take the
// record's values, while the other groups keep their defaults.
TEST_F(RoomRuleWindowTest, OneGameShowsItsRowsFromTheRoomsValuesAndTheOtherGamesFromTheirDefaults)
{
    // A Basket room (group 1): five minutes, 500 points, the red practice court, and a
    // gimmick value outside its list.
    room = RoomRuleRecord{2, {4, 4, 0, 1, 9, 3}, true};
    gameRoomMatchRoomRuleWindow popup(&room);
    OpenOn(popup);
    Ui& ui = *popup.GetUI();
    EXPECT_EQ(ui.battleFormat, 1);
    EXPECT_EQ(ui.game, 1);
    EXPECT_TRUE(ui.ShowsGameRow());
    EXPECT_TRUE(ui.ShowsDefaultGuide());
    EXPECT_STREQ(ui.GameValueTextId(), "LM_CustomRule_Basket");
    EXPECT_EQ(Values(ui, 1), (std::vector<int32_t>{4, 4, 0, 1, 1, 3})) << "the gimmick's 9 shows its default";
    EXPECT_EQ(Values(ui, 0), (std::vector<int32_t>{0, 0, 1, 1, 0}));
    EXPECT_EQ(Values(ui, 2), (std::vector<int32_t>{1, 2, 1, 0, 1, 0}));
    EXPECT_EQ(Values(ui, 3), (std::vector<int32_t>{2, 0, 1, 1, 0}));

    // The host switches a room of all games to one game: the game row and its rows appear.
    room = RoomRuleRecord{0, {4, 4, 4, 4, 4, 4}, true};
    gameRoomMatchRoomRuleWindow all(&room);
    OpenOn(all);
    Ui& allUi = *all.GetUI();
    Press(all, kRuleRight);
    EXPECT_EQ(allUi.battleFormat, 1);
    // The same press went to the buttons while the format was all games; now that the game row is
    // shown, it stops there.
    Press(all, kRuleDown);
    EXPECT_EQ(allUi.focus, Ui::kFocusGame);
    // The games are numbered 0 to 3, so one step left from 0 gives 3.
    Press(all, kRuleLeft);
    EXPECT_EQ(allUi.game, 3) << "left from Run wraps to Didaz";
    EXPECT_EQ(Values(allUi, 3), (std::vector<int32_t>{2, 0, 1, 1, 0})) << "defaults, not the room's words";
    popup.Close();
    all.Close();
}

// Game type 1 shows group 0 with its five rows. The way down is format, game, rows 0 to 4,
// buttons, and then the format row again.
TEST_F(RoomRuleWindowTest, TheFocusWalksTheRowsAndWrapsBetweenTheTopAndTheButtons)
{
    room = RoomRuleRecord{1, {}, true};
    gameRoomMatchRoomRuleWindow popup(&room);
    OpenOn(popup);
    Ui& ui = *popup.GetUI();
    // The first press reaches the game row, the second the first rule row.
    Press(popup, kRuleDown);
    Press(popup, kRuleDown);
    EXPECT_EQ(ui.focus, Ui::kFocusLower);
    EXPECT_EQ(ui.rowsActive, 1);
    EXPECT_EQ(ui.List(0).GetCursorIndex(), 0u);
    ASSERT_NE(ui.CursorRow(), nullptr);
    EXPECT_TRUE(ui.CursorRow()->IsSelected());
    // Down within the rows moves the list's own cursor, one row a press.
    for (uint32_t row = 1; row < 5; ++row) {
        Press(popup, kRuleDown);
        EXPECT_EQ(ui.List(0).GetCursorIndex(), row);
        EXPECT_EQ(ui.rowsActive, 1);
    }
    // The list keeps its cursor row when the focus leaves it: CursorRow still returns a row, but
    // one that is deselected and inactive.
    Press(popup, kRuleDown);
    EXPECT_EQ(ui.rowsActive, 0) << "past the last row: the button row";
    EXPECT_EQ(ui.highlight, Ui::kReturnButton);
    EXPECT_FALSE(ui.CursorRow()->IsSelected());
    EXPECT_TRUE(ui.CursorRow()->IsInactive());
    Press(popup, kRuleUp);
    EXPECT_EQ(ui.rowsActive, 1) << "up from the buttons: the last row";
    EXPECT_EQ(ui.List(0).GetCursorIndex(), 4u);
    EXPECT_EQ(ui.highlight, Ui::kNoButton);
    // From row 4, four presses reach row 0 and stay inside the list. Only the next one leaves it
    // for the game row.
    for (int32_t i = 0; i < 4; ++i)
        Press(popup, kRuleUp);
    EXPECT_EQ(ui.List(0).GetCursorIndex(), 0u);
    Press(popup, kRuleUp);
    EXPECT_EQ(ui.focus, Ui::kFocusGame);
    Press(popup, kRuleUp);
    EXPECT_EQ(ui.focus, Ui::kFocusFormat);
    // Going up from the format row lands on the buttons, not on the last rule row, so rowsActive
    // is 0 although the focus is kFocusLower.
    Press(popup, kRuleUp);
    EXPECT_EQ(ui.focus, Ui::kFocusLower);
    EXPECT_EQ(ui.rowsActive, 0);
    EXPECT_FALSE(ui.CursorRow()->IsSelected()) << "one game: the rows stay deselected";
    Press(popup, kRuleDown);
    EXPECT_EQ(ui.focus, Ui::kFocusFormat);
    popup.Close();
}

// The room kind written is 1 for all games and otherwise the game type plus one, so type 3 gives
// 4. The spare word becomes 1 as soon as one rule differs from its default, and 0 if none does.
TEST_F(RoomRuleWindowTest, TheHostsApplyWritesTheRoomWordsAndWhetherAnyRuleDiffersFromItsDefault)
{
    struct Case {
        const char* what;
        int32_t gameType;
        bool changeOne;
        // Expected results: the room kind and the rules-changed word after the apply.
        int32_t kind, changed;
    };
    const Case cases[] = {
        {"all games", 0, false, 1, 0},
        {"Redorore at its defaults", 3, false, 4, 0},
        {"Redorore with one rule changed", 3, true, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that words written by the case before cannot satisfy this
        // one's checks.
        NetworkFlow::GetInstance().RoomParameters = NetworkFlow::State::RoomParameterBlock{};
        // 7 is neither of the two results, so the check below shows that the apply writes this
        // word even when the answer is 0.
        NetworkFlow::GetInstance().RoomParameters.spareWord = 7;
        // These six values are the defaults of group 2, so a type 3 room starts with no rule
        // changed.
        room = RoomRuleRecord{c.gameType, {1, 2, 1, 0, 1, 0}, true};
        gameRoomMatchRoomRuleWindow popup(&room);
        OpenOn(popup);
        Ui& ui = *popup.GetUI();
        if (c.changeOne) {
            // Format to game, game to row 0, row 0 to row 1, the row that holds 2.
            Press(popup, kRuleDown);
            Press(popup, kRuleDown);
            Press(popup, kRuleDown);
            Press(popup, kRuleRight);   // the round row 2 -> 0
        }
        // To the change button and decide.
        while (ui.focus != Ui::kFocusLower || ui.rowsActive)
            Press(popup, kRuleDown);
        // The button row is entered on the return button, and the change button is one step to its
        // right.
        Press(popup, kRuleRight);
        EXPECT_EQ(ui.highlight, Ui::kChangeButton);
        Press(popup, kRuleDecide);
        // Both flags are set as soon as the press has been handled, while the popup becomes idle
        // only after the further frames stepped below.
        EXPECT_EQ(popup.GetChanged(), 1);
        EXPECT_EQ(popup.GetClosed(), 1);
        const NetworkFlow::State::RoomParameterBlock& words = NetworkFlow::GetInstance().RoomParameters;
        EXPECT_EQ(words.roomKind, c.kind);
        EXPECT_EQ(words.spareWord, c.changed);
        if (c.gameType == 3) {
            // Row 1 of the popup is word 1 of the room: 0 after the step to the right, otherwise
            // the 2 it started with.
            EXPECT_EQ(words.rules[1], c.changeOne ? 0 : 2);
        }
        // The popup closes once the press has played.
        for (int32_t i = 0; i < 60 && popup.GetState() != CmnPopupController::kStateIdle; ++i)
            Step(popup);
        EXPECT_EQ(popup.GetState(), CmnPopupController::kStateIdle);
        popup.Close();
    }
}

TEST_F(RoomRuleWindowTest, StartAppliesFromTheTopRowAndNorthPutsTheGameBackToItsDefaults)
{
    room = RoomRuleRecord{4, {9, 10, 2, 3, 1, 0}, true};
    gameRoomMatchRoomRuleWindow popup(&room);
    OpenOn(popup);
    Ui& ui = *popup.GetUI();
    // Group 3 has five rows, so the record's sixth word has no row to show it.
    EXPECT_EQ(Values(ui, 3), (std::vector<int32_t>{9, 10, 2, 3, 1}));
    // The reset works while the focus is on the format row and leaves it there.
    Press(popup, kRuleNorth);
    EXPECT_EQ(Values(ui, 3), (std::vector<int32_t>{2, 0, 1, 1, 0}));
    EXPECT_EQ(ui.focus, Ui::kFocusFormat);
    Press(popup, kRuleStart);
    EXPECT_EQ(popup.GetChanged(), 1);
    EXPECT_EQ(popup.GetClosed(), 1);
    EXPECT_EQ(popup.GetState(), CmnPopupController::kStateDecided);
    EXPECT_EQ(NetworkFlow::GetInstance().RoomParameters.roomKind, 5);
    // The comparison uses the rows as North left them, 2, 0, 1, 1, 0, and not the values the room
    // came with.
    EXPECT_EQ(NetworkFlow::GetInstance().RoomParameters.spareWord, 0);
    popup.Close();
}

// The record's last field is the host flag; false makes every row read-only while the focus can
// still move.
TEST_F(RoomRuleWindowTest, AGuestOnlyLooksAndLeavesThroughTheReturnButtonOrCancel)
{
    room = RoomRuleRecord{2, {0, 0, 0, 0, 0, 0}, false};
    // An apply for game type 2 would write 3, so a 6 that is still there shows that nothing was
    // applied.
    NetworkFlow::GetInstance().RoomParameters.roomKind = 6;
    gameRoomMatchRoomRuleWindow popup(&room);
    OpenOn(popup);
    Ui& ui = *popup.GetUI();
    EXPECT_FALSE(ui.ShowsTopArrows());
    EXPECT_STREQ(ui.GuideTextId(), "Online_Room_Rules_GuideText");
    const std::vector<int32_t> before = Values(ui, 1);
    for (const int32_t key : {kRuleRight, kRuleLeft, kRuleNorth, kRuleStart})
        Press(popup, key);
    EXPECT_EQ(ui.battleFormat, 1);
    EXPECT_EQ(ui.game, 1);
    EXPECT_EQ(popup.GetState(), CmnPopupController::kStateActive) << "Start does not apply";
    // Down still works for a guest: two presses reach the first rule row, where the changing keys
    // are tried again.
    Press(popup, kRuleDown);
    Press(popup, kRuleDown);
    for (const int32_t key : {kRuleRight, kRuleLeft, kRuleNorth})
        Press(popup, key);
    EXPECT_EQ(Values(ui, 1), before);
    EXPECT_FALSE(ui.CursorRow()->DrawsArrows());
    // On a rule row decide does nothing; the button row has only the return button.
    Press(popup, kRuleDecide);
    EXPECT_EQ(popup.GetState(), CmnPopupController::kStateActive);
    while (ui.rowsActive)
        Press(popup, kRuleDown);
    Press(popup, kRuleRight);
    EXPECT_EQ(ui.highlight, Ui::kReturnButton);
    // Called directly, without a key, to show that the apply itself checks for the host and does
    // not rely on the button being hidden.
    popup.ApplyRules();
    EXPECT_EQ(NetworkFlow::GetInstance().RoomParameters.roomKind, 6) << "a guest's popup never applies";
    Press(popup, kRuleDecide);
    EXPECT_EQ(popup.GetChanged(), 0);
    EXPECT_EQ(popup.GetClosed(), 1);
    popup.Close();

    gameRoomMatchRoomRuleWindow cancelled(&room);
    OpenOn(cancelled);
    // Pressed with the focus on the format row: cancel moves it to the lower part and closes the
    // popup without setting the changed flag.
    Press(cancelled, kRuleCancel);
    EXPECT_EQ(cancelled.GetClosed(), 1);
    EXPECT_EQ(cancelled.GetChanged(), 0);
    EXPECT_EQ(cancelled.GetUI()->focus, Ui::kFocusLower);
    EXPECT_EQ(NetworkFlow::GetInstance().RoomParameters.roomKind, 6);
    cancelled.Close();
}

// A game type of -1 is one of the values the first test opens a popup on, so a record read without
// a session shows just the format row.
TEST_F(RoomRuleWindowTest, WithoutASessionTheRoomHasNoGameTypeAndNoHost)
{
    const RoomRuleRecord record = ReadRoomRuleRecord();
    EXPECT_EQ(record.gameType, -1);
    EXPECT_FALSE(record.host);
    for (const int32_t value : record.ruleValues)
        EXPECT_EQ(value, 0);
}

} // namespace
