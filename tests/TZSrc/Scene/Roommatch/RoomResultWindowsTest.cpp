// The windows that show found rooms, over fake search results: the result list (two rooms a
// row, the columns, the wrap, the chosen index, names, purposes and members of other players'
// lobby data within bounds, a room the lobby service no longer holds) and the enter-room
// window of one room (its values, its host, what OK, NG and cancel post, a gone room opening
// nothing).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "RoomWindowTestSupport.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Roommatch/EnterRoomWindow.h"
#include "TZSrc/Scene/Roommatch/SearchResultWindow.h"

namespace foundrooms_test {

using namespace roomwindow_test;
using Scene::EnterRoom::UI::gameEnterRoomWindowController;
using Scene::SearchRoom::UI::Online_SearchResultElement;
using Scene::SearchRoom::UI::SearchResultWindow;

// The found rooms; a null entry is a room the lobby service no longer holds.
std::vector<std::unique_ptr<GAMESTEAM_SearchResultNode>> g_rooms;
// Counts null entries too, so a room that is gone still takes up an index and a place in its row.
int32_t RoomCount() { return int32_t(g_rooms.size()); }
// Null means either an index outside the results or a room that is gone, so the windows meet both
// cases through the same answer. The node still belongs to g_rooms.
GAME_SearchResultNode* RoomAt(int32_t i)
{
    return i >= 0 && i < RoomCount() ? g_rooms[size_t(i)].get() : nullptr;
}
// The windows read their rooms through this pair of functions while SetUp has it installed, so a
// test changes the search results simply by editing g_rooms.
const RoomSearchResults kFakeResults{&RoomCount, &RoomAt};

// Appends a room and returns a borrowed pointer for setting further fields. Each node has its own
// allocation, so the pointer survives later additions and ends only when its entry leaves g_rooms.
GAMESTEAM_SearchResultNode* AddRoom(std::u16string name, int32_t members = 1, uint32_t flags = 0)
{
    auto room = std::make_unique<GAMESTEAM_SearchResultNode>();
    room->valid = 1;
    room->lobbyName = std::move(name);
    room->memberCount = uint8_t(members);
    room->sessionFlags = flags;
    g_rooms.push_back(std::move(room));
    return g_rooms.back().get();
}

// Puts the fake results, the key reader and a copy of the character table around each test, since
// all three reach state outside the fixture. Both windows are members, so a test can use either
// over the same rooms.
class FoundRoomsTest : public RoomWindowTest {
protected:
    void SetUp() override
    {
        RoomWindowTest::SetUp();
        g_rooms.clear();
        SetRoomSearchResults(&kFakeResults);
        SetRoomWindowMainKeys(&MainKeys);
        // One test writes into the global character table; this full copy lets TearDown put it
        // back for the tests that follow.
        savedTable = std::make_unique<CharaDataTable>(*GetCharaDataTable());
    }
    void TearDown() override
    {
        // Both windows let go of their contents first, while the rooms, the results table and the
        // keys they were built over still exist.
        results.Release();
        enter.ReleaseWindowUI();
        *GetCharaDataTable() = *savedTable;
        SetRoomWindowMainKeys(nullptr);
        SetRoomSearchResults(nullptr);
        g_rooms.clear();
        RoomWindowTest::TearDown();
    }
    // Answers false when no scripted keys are installed, so a call outside a running test does not
    // follow a null pointer.
    static bool MainKeys(int32_t key) { return g_keys && g_keys->triggers.count(key) != 0; }
    // Names run "Room A", "Room B" and so on, and the member counts cycle 1, 2, 3, 4: the fifth
    // room (i = 4) has 1 member again.
    void Rooms(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            AddRoom(u"Room " + std::u16string(1, char16_t(u'A' + i)), i % 4 + 1);
    }
    // A frame of the result list as the menu drives it, with a key pressed.
    void ResultFrame(int32_t key = 0)
    {
        // Keys are cleared before and after the frame, so a press lasts exactly one frame and two
        // calls with the same key count as two presses.
        keys.Clear();
        if (key)
            keys.Press(key);
        // The list moves the row before the left and right keys are handled, so the column is
        // judged against the row the cursor has just reached.
        results.UpdateList();
        results.HandleLeftRight(menu);
        results.UpdateTree();
        keys.Clear();
    }

    FakeMenu menu;
    SearchResultWindow results;
    // Built from menu, so it must stay declared after it: members are constructed in order and
    // destroyed in reverse.
    gameEnterRoomWindowController enter{menu};
    std::unique_ptr<CharaDataTable> savedTable;
};

TEST_F(FoundRoomsTest, OneRoomMakesOneRowWhoseRightSideStaysEmpty)
{
    Rooms(1);
    EXPECT_TRUE(results.Setup());
    EXPECT_TRUE(results.IsShown());
    EXPECT_EQ(results.GetRowCount(), 1);
    EXPECT_FALSE(results.GetRow(0)->HasRightRoom());
    ResultFrame(kRoomKeyRight);
    EXPECT_EQ(results.GetSelectedIndex(), 0);
    ResultFrame(kRoomKeyLeft);
    EXPECT_EQ(results.GetRow(0)->GetColumn(), 0) << "a row of one room never leaves the left column";
}

// Rooms 0 and 1 share the first row and room 2 is alone in the second. The cursor goes 0, 1, 2 and
// then 0, not 1: passing through the half-filled row loses the right column.
TEST_F(FoundRoomsTest, ThreeRoomsGoBackToTheLeftColumnAfterTheLastRow)
{
    Rooms(3);
    ASSERT_TRUE(results.Setup());
    ASSERT_EQ(results.GetRowCount(), 2);
    EXPECT_TRUE(results.GetRow(0)->HasRightRoom());
    EXPECT_FALSE(results.GetRow(1)->HasRightRoom());
    ResultFrame(kRoomKeyRight);
    EXPECT_EQ(results.GetSelectedIndex(), 1);
    ResultFrame(kRoomKeyDown);
    ResultFrame();
    EXPECT_EQ(results.GetSelectedIndex(), 2) << "the last row holds one room";
    ResultFrame(kRoomKeyUp);
    ResultFrame();
    EXPECT_EQ(results.GetSelectedIndex(), 0) << "back in the left column";
}

TEST_F(FoundRoomsTest, TenRoomsWrapFromTheFifthRowAndTheRightColumnOfRowTwoIsFive)
{
    Rooms(10);
    ASSERT_TRUE(results.Setup());
    ASSERT_EQ(results.GetRowCount(), 5);
    for (int32_t i = 0; i < 4; ++i)
        ResultFrame(kRoomKeyDown);
    EXPECT_EQ(results.GetCurrentRow()->GetRowNumber(), 4);
    ResultFrame(kRoomKeyDown);
    EXPECT_EQ(results.GetCurrentRow()->GetRowNumber(), 0) << "down on the fifth row wraps";
    ResultFrame(kRoomKeyDown);
    ResultFrame(kRoomKeyDown);
    // The cursor is on row 2, so its right column is index 2 * 2 + 1 = 5.
    ResultFrame(kRoomKeyRight);
    EXPECT_EQ(results.GetSelectedIndex(), 5);
    menu.inputAllowed = false;
    ResultFrame(kRoomKeyLeft);
    EXPECT_EQ(results.GetSelectedIndex(), 5) << "no columns without input";
    // Seven rooms are destroyed while the window still holds its old rows. The new Setup must drop
    // those rows and the old index 5, which no longer exists among three rooms.
    g_rooms.resize(3);
    ASSERT_TRUE(results.Setup()) << "a search again without emptying the window first";
    EXPECT_EQ(results.GetRowCount(), 2);
    EXPECT_EQ(results.GetSelectedIndex(), 0);
}

TEST_F(FoundRoomsTest, LobbyDataShowWithinTheirBounds)
{
    // Exactly 20 units, the longest name shown whole; the next room's 25 units are cut to 20 and
    // its 9 members are shown as 4 of 4.
    AddRoom(std::u16string(20, u'n'), 3, 0x3000);
    AddRoom(std::u16string(25, u'l'), 9, 0x5000);
    g_rooms.push_back(nullptr);   // gone from the lobby service
    AddRoom(u"x", 2, 0x1000);
    ASSERT_TRUE(results.Setup());
    const Online_SearchResultElement& first = *results.GetRow(0);
    EXPECT_EQ(std::u16string(first.GetName(0)), std::u16string(20, u'n'));
    EXPECT_EQ(std::u16string(first.GetName(1)), std::u16string(20, u'l')) << "the first 20 units";
    EXPECT_STREQ(Scene::SearchRoom::UI::SearchResultPurposeText(first.GetPurpose(0)), "Online_Gachi");
    EXPECT_STREQ(Scene::SearchRoom::UI::SearchResultPurposeText(first.GetPurpose(1)), "Online_Anything");
    EXPECT_STREQ(first.GetMembersText(0), "3/4");
    EXPECT_STREQ(first.GetMembersText(1), "4/4");
    // The gone room has index 2, the left side of the second row. It shows empty values but keeps
    // its place, so room 3 stays on the right.
    const Online_SearchResultElement& second = *results.GetRow(1);
    EXPECT_EQ(second.GetName(0)[0], u'\0');
    EXPECT_STREQ(second.GetMembersText(0), "");
    EXPECT_EQ(second.GetPurpose(0), 0);
    EXPECT_STREQ(Scene::SearchRoom::UI::SearchResultPurposeText(second.GetPurpose(1)), "Online_WithFriend");
}

// Setup answers false for an empty search yet still shows the window, so its result tells whether
// there are rooms, not whether the window is up. No list exists then, and a frame with a key must
// cope with that.
TEST_F(FoundRoomsTest, NoRoomsShowTheNotFoundTextAndAnswerZero)
{
    EXPECT_FALSE(results.Setup());
    EXPECT_TRUE(results.IsShown());
    EXPECT_EQ(results.GetList(), nullptr);
    EXPECT_FALSE(results.UpdateList());
    ResultFrame(kRoomKeyRight);
    EXPECT_EQ(results.GetSelectedIndex(), 0);
    results.Release();
    EXPECT_FALSE(results.IsShown());
}

TEST_F(FoundRoomsTest, TheEnterRoomWindowShowsTheRoomsValuesAndHost)
{
    // The 0x3000 part gives the purpose, as in the result list. Bit 25 is the only other flag set,
    // and of the last two rows just one reads as on.
    GAMESTEAM_SearchResultNode* room = AddRoom(std::u16string(25, u'r'), 3, 0x3000 | (1u << 25));
    room->hostPlayerName = u"Host";
    room->ownerFanCount = 1234;
    room->areaFilter = 1;
    ASSERT_TRUE(enter.Prepare("Online_Search_Header", 0, false));
    Show(enter);
    const auto& ui = *enter.GetEnterWindowUI();
    EXPECT_STREQ(enter.GetFrameWindow()->GetName(), "EnterRoomPopup");
    EXPECT_EQ(std::u16string(ui.GetRoomName()), std::u16string(20, u'r'));
    EXPECT_TRUE(ui.ShowsRoomName());
    EXPECT_STREQ(ui.GetMemberCountText(), "3/4");
    EXPECT_EQ(std::u16string(ui.GetHostName()), u"Host");
    // Collected as std::string so that the comparison looks at the characters; comparing the raw
    // pointers would compare addresses.
    const std::vector<std::string> shown = {ui.GetRow(0)->GetValueTextId(), ui.GetRow(1)->GetValueTextId(),
                                            ui.GetRow(2)->GetValueTextId(), ui.GetRow(3)->GetValueTextId()};
    const std::vector<std::string> expected = {"Online_Gachi", "Online_SearchCondition_World_near",
                                               "Online_SearchCondition_Custom_on",
                                               "Online_SearchCondition_Custom_off"};
    EXPECT_EQ(shown, expected);
    EXPECT_STREQ(ui.DescriptionId(), "Online_Gachi_Text");
}

TEST_F(FoundRoomsTest, AFavouriteCharacterOutsideTheTableShowsCharacterZero)
{
    CharaDataTable& table = *GetCharaDataTable();
    // Only records 0 and 5 are filled here, with the codes "c0" and "c5" that reappear in the icon
    // names. Init runs after the records are written.
    for (const int32_t n : {0, 5}) {
        std::snprintf(table.records[n].code, sizeof table.records[n].code, "c%d", n);
        table.records[n].filled = 1;
    }
    table.Init();
    const struct {
        int32_t favourite;
        const char* icon;
    } cases[] = {{5, "cmn_icon_a_c5.hip"}, {200, "cmn_icon_a_c0.hip"}, {7, "cmn_icon_a_c0.hip"}};
    for (const auto& c : cases) {
        g_rooms.clear();
        AddRoom(u"r")->ownerFavouriteChara = uint8_t(c.favourite);
        ASSERT_TRUE(enter.Prepare("Online_Search_Header", 0, false));
        EXPECT_STREQ(enter.GetEnterWindowUI()->GetCharacterIcon(), c.icon) << c.favourite;
    }
    // Hidden user texts: the name is replaced, the character is 0 and the host is named by
    // the platform.
    g_rooms[0]->ownerFavouriteChara = 5;
    // The last argument hides user texts. Favourite 5 has a filled record, so icon c0 can only
    // come from the hiding, not from the fallback for an unknown character.
    ASSERT_TRUE(enter.Prepare("Online_Search_Header", 0, true));
    EXPECT_FALSE(enter.GetEnterWindowUI()->ShowsRoomName());
    EXPECT_STREQ(enter.GetEnterWindowUI()->GetCharacterIcon(), "cmn_icon_a_c0.hip");
    EXPECT_TRUE(enter.GetEnterWindowUI()->IsHostPlatformName());
}

// Goes through three openings of the same room, one for each way out. ReleaseWindowUI comes
// between them so that each Prepare starts from an empty controller.
TEST_F(FoundRoomsTest, OkJoinsAndNgAndCancelPostNothing)
{
    // Purpose 0x5000 is not a known one; this window names it "Online_Anyone", while the result
    // list uses "Online_Anything".
    AddRoom(u"r", 2, 0x5000);
    ASSERT_TRUE(enter.Prepare("Online_Search_Header", 0, false));
    Show(enter);
    EXPECT_STREQ(enter.GetWindowUI()->GetRow(0)->GetValueTextId(), "Online_Anyone") << "an unknown purpose";
    Press(enter, kRoomKeyReset);
    Press(enter, kRoomKeyRight);
    EXPECT_STREQ(enter.GetWindowUI()->GetRow(0)->GetValueTextId(), "Online_Anyone") << "nothing to edit";
    Press(enter, kRoomKeyCancel);
    EXPECT_TRUE(menu.requests.empty());
    EXPECT_EQ(enter.GetResult(), 0);
    // The closing notice is checked only after these frames, as the window needs time to close
    // after the key.
    Steps(enter, 30);
    EXPECT_EQ(menu.notices, std::vector<std::string>{"enter closed"});
    enter.ReleaseWindowUI();

    ASSERT_TRUE(enter.Prepare("Online_Search_Header", 0, false));
    Show(enter);
    Press(enter, kRoomKeyUp);
    Settle(enter);
    Press(enter, kRoomKeyDecide);   // NG
    EXPECT_TRUE(menu.requests.empty());
    Steps(enter, 30);
    enter.ReleaseWindowUI();

    ASSERT_TRUE(enter.Prepare("Online_Search_Header", 0, false));
    Show(enter);
    Press(enter, kRoomKeyAtOnce);
    // Compares the whole list, so the commit must be posted exactly once and the two earlier
    // openings must have left nothing behind.
    EXPECT_EQ(menu.requests, std::vector<int32_t>{kRoomRequestCommit});
    EXPECT_EQ(enter.GetResult(), 1);
    EXPECT_TRUE(enter.IsActive()) << "the window stays while the flow joins";
}

TEST_F(FoundRoomsTest, ARoomTheLobbyNoLongerHoldsOpensNoWindow)
{
    g_rooms.push_back(nullptr);
    EXPECT_FALSE(enter.Prepare("Online_Search_Header", 0, false));
    EXPECT_EQ(enter.GetWindowUI(), nullptr);
    // Index 4 is past the single entry, so RoomAt answers null by its range check rather than by a
    // null entry.
    EXPECT_FALSE(enter.Prepare("Online_Search_Header", 4, false)) << "past the results";
    enter.Open();   // a menu that opens anyway shows nothing
    Steps(enter, 10);
    EXPECT_FALSE(enter.IsShowing());
    // Looks at every shared popup window, so a failed Prepare followed by Open must not have taken
    // one.
    for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
        EXPECT_TRUE(Scene::Common::UI::GetPopupWindow(i)->IsFree());
}

} // namespace foundrooms_test
