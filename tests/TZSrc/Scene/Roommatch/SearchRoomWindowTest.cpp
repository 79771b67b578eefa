// The search-room window with scripted keys and a fake menu: its initial conditions on every
// showing, the codes it commits (and only the keyword's bytes cleared), the focus moving
// between the rows and NG and OK, and what OK, cancel, reset and the search-at-once key post.
#include <gtest/gtest.h>

#include "RoomWindowTestSupport.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Roommatch/SearchRoomWindow.h"

namespace searchroomwindow_test {

using namespace roomwindow_test;
using namespace Scene::SearchRoom::UI;
using Search = NetworkFlow::State::SearchParameterBlock;

// The tests commit into the NetworkFlow singleton, which outlives each of them, so the fixture
// copies what they may change in SetUp and writes it back in TearDown.
class SearchRoomWindowTest : public RoomWindowTest {
protected:
    void SetUp() override
    {
        RoomWindowTest::SetUp();
        saved = NetworkFlow::GetInstance().SearchParameters;
        savedPhase = NetworkFlow::GetInstance().m_BattlePhase;
        // Binding to a reference to exactly eight elements makes the compiler check that savedRank
        // has room for the whole array.
        const int32_t(&rank)[8] = NetworkFlow::GetInstance().m_RankOptions;
        std::copy(std::begin(rank), std::end(rank), savedRank);
    }
    void TearDown() override
    {
        // The window gives up its UI before the base fixture is torn down; a test that already
        // released it comes through here a second time.
        window.ReleaseWindowUI();
        NetworkFlow::State& flow = NetworkFlow::GetInstance();
        flow.SearchParameters = saved;
        flow.m_BattlePhase = savedPhase;
        std::copy(std::begin(savedRank), std::end(savedRank), flow.m_RankOptions);
        RoomWindowTest::TearDown();
    }
    // One full showing: the header text is given first, then the window is shown. Tests that show
    // the window twice call this each time, so both showings take the same path.
    void ShowWindow()
    {
        window.Prepare("Online_Search_Header");
        Show(window);
    }
    // The value text of each row from top to bottom, so the index into the result is the row
    // number.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < window.GetWindowUI()->GetRowCount(); ++i)
            out.push_back(window.GetWindowUI()->GetRow(i)->GetValueTextId());
        return out;
    }

    // Declared before the window, which is constructed with a reference to it: members are built
    // in this order and destroyed in reverse, so the menu outlives the window.
    FakeMenu menu;
    gameSearchRoomWindowController window{menu};
    Search saved;
    int32_t savedPhase = 0;
    int32_t savedRank[8] = {};
};

// What the rows show for the values 0, 1, 0, 0. The second row is the one that does not start at
// its first value: "near" is value 1 and "all" is value 0.
const std::vector<std::string> kInitial = {"Online_Anything", "Online_SearchCondition_World_near",
                                           "Online_SearchCondition_Custom_Any", "Online_SearchCondition_Custom_Any"};

TEST_F(SearchRoomWindowTest, EveryShowingStartsFromTheInitialConditions)
{
    ShowWindow();
    EXPECT_EQ(Shown(), kInitial);
    EXPECT_STREQ(window.GetTextProperty().textId, "Online_Search_Header");
    ASSERT_NE(window.GetFrameWindow(), nullptr);
    EXPECT_STREQ(window.GetFrameWindow()->GetName(), "SearchRoomPopup");
    EXPECT_STREQ(window.GetSearchWindowUI()->DescriptionId(), "Online_SearchCondition_Anything_Text");
    // Right takes row 0 from value 0 to 1, Down moves to row 1, and Left takes that row from 1 to
    // 0. Two rows now differ from kInitial, so the second showing has something to reset.
    Press(window, kRoomKeyRight);
    Press(window, kRoomKeyDown);
    Press(window, kRoomKeyLeft);
    EXPECT_EQ(Shown()[0], "Online_Anyone");
    EXPECT_EQ(Shown()[1], "Online_SearchCondition_World_all");
    Press(window, kRoomKeyCancel);
    Steps(window, 20);
    EXPECT_FALSE(window.IsShowing());
    window.ReleaseWindowUI();
    EXPECT_TRUE(window.GetFrameWindow() == nullptr);

    ShowWindow();
    EXPECT_EQ(Shown(), kInitial);
}

TEST_F(SearchRoomWindowTest, CommittingTheInitialConditionsWritesTheirCodesAndClearsOnlyTheKeyword)
{
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    flow.SearchParameters.codes[0] = 1;
    // Non-zero bytes make the clearing visible, and the marks in the phase and the rank options
    // below would show a clear that ran past the keyword's end.
    std::fill(std::begin(flow.SearchParameters.keyword), std::end(flow.SearchParameters.keyword), uint8_t('k'));
    flow.m_BattlePhase = 3;
    flow.m_RankOptions[0] = 0x55;
    flow.m_RankOptions[1] = 0x66;
    ShowWindow();
    window.CommitSearchOptions();
    const Search& s = flow.SearchParameters;
    EXPECT_EQ(s.codes[Search::kKind], 0);
    EXPECT_EQ(s.codes[Search::kPurpose], 8);
    EXPECT_EQ(s.codes[Search::kWorld], 7);
    EXPECT_EQ(s.codes[Search::kCustomTeam], 14);
    EXPECT_EQ(s.codes[Search::kPrivatePlaces], 19);
    for (uint8_t b : s.keyword)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(flow.m_BattlePhase, 3) << "the word after the keyword";
    EXPECT_EQ(flow.m_RankOptions[0], 0x55);
    EXPECT_EQ(flow.m_RankOptions[1], 0x66);
}

// Commits straight into a local block, one row at a time. The codes do not follow the value order:
// for the purpose row, value 2 commits 12 and value 5 commits 10.
TEST_F(SearchRoomWindowTest, EachValueOfEachRowCommitsItsCode)
{
    const struct {
        int32_t row, index;
        std::vector<int32_t> codes;   // for values 0, 1, ...
    } rows[] = {
        {0, Search::kPurpose, {8, 9, 12, 11, 13, 10}},
        {1, Search::kWorld, {6, 7}},
        {2, Search::kCustomTeam, {14, 15, 16}},
        {3, Search::kPrivatePlaces, {19, 20}},
    };
    for (const auto& r : rows) {
        for (int32_t v = 0; v < int32_t(r.codes.size()); ++v) {
            // The other rows keep their initial values while one row is varied.
            int32_t values[4] = {0, 1, 0, 0};
            values[r.row] = v;
            Search s;
            CommitSearchOptions(s, values);
            EXPECT_EQ(s.codes[r.index], r.codes[size_t(v)]) << "row " << r.row << " value " << v;
        }
    }
    Search s;
    // Each entry lies outside its row: the purposes end at 5, the worlds at 1, the custom teams at
    // 2 and the private places at 1. The -1 covers the lower bound. The expected 8 and 7 are the
    // codes of initial values 0 and 1.
    const int32_t outside[4] = {9, -1, 3, 2};
    CommitSearchOptions(s, outside);
    EXPECT_EQ(s.codes[Search::kPurpose], 8) << "a value outside the row commits its initial one";
    EXPECT_EQ(s.codes[Search::kWorld], 7);
}

TEST_F(SearchRoomWindowTest, DecideOnARowDoesNothingAndOkSearches)
{
    ShowWindow();
    Press(window, kRoomKeyDecide);
    EXPECT_TRUE(menu.requests.empty());
    EXPECT_TRUE(window.IsActive());
    // Three presses reach row 3 and the fourth leaves the list for the buttons.
    for (int32_t i = 0; i < 4; ++i)
        Press(window, kRoomKeyDown);
    EXPECT_TRUE(window.GetWindowUI()->ButtonsFocused());
    EXPECT_STREQ(window.GetSearchWindowUI()->DescriptionId(), "Online_Roommatch_Menu_search_text");
    Settle(window);
    EXPECT_TRUE(IsButtonFocused(window.GetWindowUI()->NgButton())) << "NG first";
    Press(window, kRoomKeyRight);
    Settle(window);
    EXPECT_TRUE(IsButtonFocused(window.GetWindowUI()->OkButton()));
    EXPECT_FALSE(IsButtonFocused(window.GetWindowUI()->NgButton()));
    // Spoils the stored code after the window is up, so the 8 expected below can only come from
    // the commit made by OK.
    NetworkFlow::GetInstance().SearchParameters.codes[Search::kPurpose] = 0;
    Press(window, kRoomKeyDecide);
    EXPECT_EQ(menu.requests, std::vector<int32_t>{kRoomRequestCommit});
    EXPECT_EQ(window.GetResult(), 1);
    EXPECT_EQ(NetworkFlow::GetInstance().SearchParameters.codes[Search::kPurpose], 8);
    // The request and the result are there right after the press, but the menu's notice is looked
    // for only once the window has had frames to close.
    Steps(window, 30);
    EXPECT_FALSE(window.IsShowing());
    EXPECT_EQ(menu.notices, std::vector<std::string>{"search started"});
}

TEST_F(SearchRoomWindowTest, NgAndCancelLeaveTheSearchStep)
{
    for (const bool viaNg : {true, false}) {
        SCOPED_TRACE(viaNg ? "NG" : "cancel");
        // The fake menu collects its records across showings, so each round has to start with
        // empty lists for the exact comparisons to hold.
        menu.requests.clear();
        menu.notices.clear();
        ShowWindow();
        if (viaNg) {
            Press(window, kRoomKeyUp);   // from the first row to the buttons
            Settle(window);
            ASSERT_TRUE(IsButtonFocused(window.GetWindowUI()->NgButton()));
            Press(window, kRoomKeyDecide);
        } else {
            Press(window, kRoomKeyCancel);
        }
        EXPECT_EQ(menu.requests, std::vector<int32_t>{kRoomRequestLeave});
        EXPECT_EQ(window.GetResult(), 0);
        Steps(window, 30);
        EXPECT_EQ(menu.notices, std::vector<std::string>{"search closed"});
        // Lets go of this round's UI so that the next round builds its own.
        window.ReleaseWindowUI();
    }
}

// A cancel from the list presses NG alone: the window stays up while that press plays and
// closes after it, as the room rule popup does.
TEST_F(SearchRoomWindowTest, ACancelFromTheListClosesOnceTheNgPressHasPlayed)
{
    ShowWindow();
    // The key is scripted and a single frame stepped, instead of using the Press helper, so that
    // the button can be caught while its press is still playing.
    keys.Press(kRoomKeyCancel);
    Step(window);
    ASSERT_TRUE(IsButtonBusy(window.GetWindowUI()->NgButton()));
    ASSERT_FALSE(IsButtonBusy(window.GetWindowUI()->OkButton()));
    int32_t pressFrames = 0;
    // The UI is fetched again on every pass because it may be gone once the window closes, and the
    // cap of 100 frames turns a press that never ends into a failure instead of a hang.
    while (window.GetWindowUI() && IsButtonBusy(window.GetWindowUI()->NgButton()) && pressFrames < 100) {
        EXPECT_TRUE(menu.notices.empty()) << "closed during the press, frame " << pressFrames;
        Step(window);
        ++pressFrames;
    }
    // Proves that the loop watched the press over several frames; without it, a press that ended
    // at once would pass unnoticed.
    EXPECT_GT(pressFrames, 1);
    Steps(window, 30);
    EXPECT_EQ(menu.notices, std::vector<std::string>{"search closed"});
    EXPECT_FALSE(window.IsShowing());
}

TEST_F(SearchRoomWindowTest, RowsStepAndWrapAndResetWithoutASearch)
{
    ShowWindow();
    // Left on value 0 wraps to the last purpose, value 5, and the Right after it wraps back to 0.
    Press(window, kRoomKeyLeft);
    EXPECT_EQ(Shown()[0], "Online_WithFriend");
    Press(window, kRoomKeyRight);
    EXPECT_EQ(Shown()[0], "Online_Anything") << "right on the last purpose wraps";
    Press(window, kRoomKeyDown);
    Press(window, kRoomKeyDown);
    EXPECT_EQ(window.GetWindowUI()->GetCursor(), 2);
    Press(window, kRoomKeyLeft);
    EXPECT_EQ(Shown()[2], "Online_SearchCondition_Custom_off");
    // Reset restores all rows, not just the one under the cursor: here the changed row is the
    // third. It posts no request and leaves the window active.
    Press(window, kRoomKeyReset);
    EXPECT_EQ(Shown(), kInitial);
    EXPECT_TRUE(menu.requests.empty());
    EXPECT_TRUE(window.IsActive());
}

TEST_F(SearchRoomWindowTest, TheFocusMovesBetweenTheLastRowAndTheButtons)
{
    ShowWindow();
    RoomWindowUI& ui = *window.GetWindowUI();
    Press(window, kRoomKeyUp);
    EXPECT_TRUE(ui.ButtonsFocused()) << "up on the first row wraps to the buttons";
    // The cursor goes to the last row although the focus came from the first. That is why the next
    // Up returns to row 3; the row is not drawn as selected while the buttons have the focus.
    EXPECT_EQ(ui.GetCursor(), 3);
    EXPECT_FALSE(ui.GetRow(3)->IsSelected());
    Settle(window);
    Press(window, kRoomKeyUp);
    EXPECT_FALSE(ui.ButtonsFocused());
    EXPECT_EQ(ui.GetCursor(), 3);
    EXPECT_TRUE(ui.GetRow(3)->IsSelected());
    Settle(window);
    EXPECT_FALSE(IsButtonFocused(ui.NgButton()));
    // From row 3 the first Down enters the buttons and the second leaves them for row 0, so the
    // whole loop is covered in both directions.
    Press(window, kRoomKeyDown);
    Settle(window);
    Press(window, kRoomKeyDown);
    EXPECT_FALSE(ui.ButtonsFocused()) << "down on the buttons wraps to the first row";
    EXPECT_EQ(ui.GetCursor(), 0);
    EXPECT_TRUE(ui.GetRow(0)->IsSelected());
    Press(window, kRoomKeyDown);
    EXPECT_EQ(ui.GetCursor(), 1) << "the list moves again after the wrap";
}

TEST_F(SearchRoomWindowTest, TheSearchAtOnceKeySearchesFromAnyRowAndNothingIsTakenWithoutInput)
{
    ShowWindow();
    // With input refused, neither the search key nor a row key may have an effect. The same keys
    // are pressed again once input is allowed, which shows that the refusal was what stopped them.
    menu.inputAllowed = false;
    Press(window, kRoomKeyAtOnce);
    Press(window, kRoomKeyRight);
    EXPECT_TRUE(menu.requests.empty());
    EXPECT_EQ(Shown(), kInitial);
    menu.inputAllowed = true;
    // Moves the purpose from value 0 to 1, so the commit must write 9 and not the initial 8; the
    // search takes what the rows show at that moment.
    Press(window, kRoomKeyRight);
    Press(window, kRoomKeyAtOnce);
    EXPECT_EQ(menu.requests, std::vector<int32_t>{kRoomRequestCommit});
    EXPECT_EQ(NetworkFlow::GetInstance().SearchParameters.codes[Search::kPurpose], 9) << "anyone";
    // The key takes the focus from the list to the buttons, as if OK had been reached and pressed
    // there.
    EXPECT_TRUE(window.GetWindowUI()->ButtonsFocused());
    Steps(window, 30);
    EXPECT_EQ(menu.notices, std::vector<std::string>{"search started"});
}

} // namespace searchroomwindow_test
