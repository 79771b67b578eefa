// The room info popup on scripted keys: the rows' values and explanations from the room's
// words (an unknown purpose shows anyone), the content built with no window when the pool
// is taken, the focus wrapping from the rows through the close button, decide doing nothing
// on a row and closing on the button, and cancel.
#include <gtest/gtest.h>

#include <string>

#include "RoomPopupFixture.h"
#include "TZSrc/Scene/Roommatch/RoomInfoWindow.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace {

using namespace Scene::RoomInfo::UI;
using Scene::Common::UI::CmnPopupController;

class RoomInfoWindowTest : public roomtest::RoomPopupFixture {
protected:
    void OpenOn(gameRoomMatchRoomInfoWindow& popup)
    {
        // Prepare() comes before Open(), since it sets the title and builds the content that the
        // steps work on.
        popup.Prepare("Online_Room_Guidebutton_3");
        popup.Open();
        // The opening takes several steps. The limit of ten keeps a popup that never becomes
        // active from hanging the test, and the assert below then reports it.
        for (int32_t i = 0; i < 10 && popup.GetState() != CmnPopupController::kStateActive; ++i)
            Step(popup);
        ASSERT_EQ(popup.GetState(), CmnPopupController::kStateActive);
        Step(popup);   // the first input frame selects the list's row
    }
    void Step(gameRoomMatchRoomInfoWindow& popup)
    {
        // The shared fixture drives different popups, so it is handed the member function that
        // gives it this popup's content.
        RoomPopupFixture::Step(popup, &gameRoomMatchRoomInfoWindow::GetContent);
    }
    void Press(gameRoomMatchRoomInfoWindow& popup, int32_t button)
    {
        RoomPopupFixture::Press(popup, &gameRoomMatchRoomInfoWindow::GetContent, button);
    }
    // The popups are given the address of this record. As a fixture member it outlives those
    // created inside a test body.
    RoomInfoRecord room;
};

TEST_F(RoomInfoWindowTest, TheRowsShowTheRoomsWordsAndAnUnknownPurposeShowsAnyone)
{
    struct Case {
        uint32_t word;
        const char* value;
        const char* explanation;
    };
    // The codes 0x1000 to 0x4000 have texts of their own. Zero, the next code 0x5000 and 0xF123,
    // which has low bits set as well, all fall back to the anyone texts.
    const Case purposes[] = {
        {0x3000, "Online_Gachi", "Online_Gachi_Text"},       {0x1000, "Online_WithFriend", "Online_WithFriend_Text"},
        {0x2000, "Online_Free", "Online_Free_Text"},         {0x4000, "Online_Practice", "Online_Practice_Text"},
        {0x0000, "Online_Anyone", "Online_Anyone_Text"},     {0x5000, "Online_Anyone", "Online_Anyone_Text"},
        {0xF123, "Online_Anyone", "Online_Anyone_Text"},
    };
    for (const Case& c : purposes) {
        room.purposeWord = c.word;
        gameRoomMatchRoomInfoWindow popup(&room);
        // Prepare() alone builds the rows and their texts, so they can be read without opening the
        // popup or stepping it.
        popup.Prepare("Online_Room_Guidebutton_3");
        RoomInfoWindowUI& ui = *popup.GetContent();
        EXPECT_STREQ(ui.Rows()[0]->GetValueTextId(), c.value) << std::hex << c.word;
        EXPECT_STREQ(ui.ExplanationId(), c.explanation) << std::hex << c.word;
    }
    room = RoomInfoRecord{0x3000, true, false, 2, 3, 1234, 0x85, u"Host"};
    // One value per row, each the index of the text that the row shows. The purpose 0x3000 becomes
    // index 1.
    int32_t values[4];
    RoomInfoValues(room, values);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 0) << "found anywhere";
    EXPECT_EQ(values[2], 1) << "not in custom searches";
    EXPECT_EQ(values[3], 0) << "friend places";
    gameRoomMatchRoomInfoWindow popup(&room);
    popup.Prepare("Online_Room_Guidebutton_3");
    // The texts agree with the indices above: row 3 at 0 shows Option_With, row 1 at 0 the
    // worldwide search, and row 2 at 1 the description for custom search being off.
    EXPECT_STREQ(popup.GetContent()->Rows()[3]->GetValueTextId(), "Option_With");
    EXPECT_STREQ(popup.GetContent()->Rows()[3]->GetDescriptionId(), "Online_RoomInfo_PrivateON");
    EXPECT_STREQ(popup.GetContent()->Rows()[1]->GetValueTextId(), "Online_SearchCondition_World_all");
    EXPECT_STREQ(popup.GetContent()->Rows()[2]->GetDescriptionId(), "Online_Setting_custom_0ff_text");
    EXPECT_STREQ(popup.GetContent()->MemberCountText(), "3/4");
    EXPECT_STREQ(popup.GetTitle(), "Online_Room_Guidebutton_3");
}

TEST_F(RoomInfoWindowTest, WithEveryPoolWindowTakenTheContentIsBuiltButNoWindowShows)
{
    // Marking the pool's windows as open leaves none for Open() to take.
    for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
        Scene::Common::UI::GetPopupWindow(i)->SetState(Scene::Common::UI::CmnPopupWindow::kStateOpen);
    gameRoomMatchRoomInfoWindow popup(&room);
    popup.Prepare("Online_Room_Guidebutton_3");
    popup.Open();
    // An assert and not an expect, because the next line goes through the pointer.
    ASSERT_NE(popup.GetContent(), nullptr);
    EXPECT_EQ(popup.GetContent()->Rows().size(), 4u);
    EXPECT_EQ(popup.GetWindow(), nullptr);
    EXPECT_FALSE(popup.IsShowing());
    // Without a window there is no opening to wait for: after one step the controller is idle.
    Step(popup);
    EXPECT_EQ(popup.GetState(), CmnPopupController::kStateIdle);
}

// The focus runs round a ring of five stops, rows 0 to 3 and then the close button. The test goes
// down through the whole ring and then back up over the join.
TEST_F(RoomInfoWindowTest, TheFocusWrapsFromTheRowsThroughTheCloseButton)
{
    gameRoomMatchRoomInfoWindow popup(&room);
    OpenOn(popup);
    RoomInfoWindowUI& ui = *popup.GetContent();
    EXPECT_EQ(std::string(popup.GetWindow()->GetName()), "RoomInfoPopup");
    // Row 0 is selected already, by the extra step at the end of OpenOn(). The three presses below
    // therefore reach rows 1, 2 and 3.
    EXPECT_TRUE(ui.Rows()[0]->IsSelected());
    for (uint32_t row = 1; row < 4; ++row) {
        Press(popup, CmnPopupController::kButtonDown);
        EXPECT_EQ(ui.List().GetCursorIndex(), row);
    }
    Press(popup, CmnPopupController::kButtonDown);
    EXPECT_TRUE(ui.IsCloseFocused()) << "down from row 3: the close button";
    // Row 3 must lose its selection when the button takes the focus, or two places would look
    // selected at once.
    EXPECT_FALSE(ui.Rows()[3]->IsSelected());
    // buttonsFocused is 1 while the focus is on the close button and returns to 0 when it goes
    // back to the rows.
    EXPECT_EQ(ui.Rows()[0]->buttonsFocused, 1);
    EXPECT_STREQ(ui.ExplanationId(), "") << "no explanation on the close button";
    Press(popup, CmnPopupController::kButtonDown);
    EXPECT_FALSE(ui.IsCloseFocused());
    EXPECT_EQ(ui.List().GetCursorIndex(), 0u) << "down again: row 0";
    EXPECT_TRUE(ui.Rows()[0]->IsSelected());
    EXPECT_EQ(ui.Rows()[0]->buttonsFocused, 0);
    Press(popup, CmnPopupController::kButtonUp);
    EXPECT_TRUE(ui.IsCloseFocused()) << "up from row 0: the close button";
    // The way off the button depends on the direction: down led to row 0, up leads to row 3.
    Press(popup, CmnPopupController::kButtonUp);
    EXPECT_EQ(ui.List().GetCursorIndex(), 3u) << "up from the close button: the last row";
    popup.ReleaseContent();
}

TEST_F(RoomInfoWindowTest, DecideDoesNothingOnARowAndClosesOnTheCloseButton)
{
    gameRoomMatchRoomInfoWindow popup(&room);
    OpenOn(popup);
    Press(popup, CmnPopupController::kButtonDecide);
    EXPECT_EQ(popup.GetState(), CmnPopupController::kStateActive);
    EXPECT_EQ(popup.GetDecided(), 0);
    // Up from row 0 wraps straight to the close button, so one press is enough to get there.
    Press(popup, CmnPopupController::kButtonUp);
    Press(popup, CmnPopupController::kButtonDecide);
    EXPECT_EQ(popup.GetDecided(), 1);
    // The closing animation has to run out first. The limit of 60 steps ends the loop even if the
    // popup does not become idle.
    for (int32_t i = 0; i < 60 && popup.GetState() != CmnPopupController::kStateIdle; ++i)
        Step(popup);
    EXPECT_EQ(popup.GetState(), CmnPopupController::kStateIdle);
    popup.ReleaseContent();
    // ReleaseContent() clears the decided word along with the content, so a caller has to read the
    // result before releasing.
    EXPECT_EQ(popup.GetDecided(), 0);
    EXPECT_EQ(popup.GetContent(), nullptr);

    gameRoomMatchRoomInfoWindow cancelled(&room);
    OpenOn(cancelled);
    Press(cancelled, CmnPopupController::kButtonCancel);
    // Cancel sets the decided word to 1 just as the close button does, so the word does not tell
    // the two apart.
    EXPECT_EQ(cancelled.GetDecided(), 1);
    // Checks that the popup has left the active state, without waiting for the closing to finish.
    EXPECT_NE(cancelled.GetState(), CmnPopupController::kStateActive);
    cancelled.ReleaseContent();
}

} // namespace
