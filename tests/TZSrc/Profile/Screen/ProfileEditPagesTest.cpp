// The profile's play-time and tag windows, their pick-one popup pages and the notice page on
// the fake host: which keys move which window, what the popups list and where the chosen
// value goes, and when the notice's callback runs.
#include <gtest/gtest.h>

#include "ProfileScreenTestSupport.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Screen/ProfileEditStates.h"
#include "TZSrc/Profile/Screen/ProfileMenuStates.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"

namespace {

using namespace profile_screen_test;
namespace ui = Scene::Common::UI;

// Fixture whose helpers form a chain: OpenWindow leads to a window, OpenPopup decides its entry
// and hands back the popup's record, and Close answers that record. Each step relies on the page
// the one before it left on top, so they can't be called out of order.
class ProfileEditPages : public ProfileScreenTest {
protected:
    static constexpr int32_t kLeft = ProfileButtonHandlers::kKeyLeft;
    static constexpr int32_t kRight = ProfileButtonHandlers::kKeyRight;

    // Online, the edit menu open and its item decided (3 play time, 4 tags).
    void OpenWindow(uint8_t item)
    {
        flow.online = true;
        Build();
        Frame();
        Decide();
        ASSERT_EQ(Top(), Page::kPageEdit);
        RunWait();
        // The cursor is written straight into the model, so reaching the item doesn't depend on
        // the edit menu's own key handling.
        Model().editCursor = item;
        Decide();
        // Any item other than play time is expected to land on the tags page, so the helper fits
        // only those two.
        ASSERT_EQ(Top(), item == SubMenuState::kItemPlayTime ? Page::kPagePlayTime : Page::kPageTags);
    }
    // The window's entry decided: its pick-one page after the 13 frames.
    std::shared_ptr<ItemPopupRecord> OpenPopup()
    {
        // Records of earlier popups stay in the list, so the size taken before the key is what
        // proves that exactly one was added.
        const size_t before = host.itemPopups.size();
        Frame({kDecide});
        EXPECT_EQ(RunWait(), PlayStyleWindowState::kDecideFrames);
        EXPECT_EQ(host.itemPopups.size(), before + 1);
        // ASSERT macros need a void function, so this helper uses EXPECT and can return null when
        // nothing was recorded. Callers check the pointer before they use it.
        return host.itemPopups.empty() ? nullptr : host.itemPopups.back();
    }
    // Plays the popup's side: the answer is written into the record and the page picks it up in
    // the next frame. All three fields must be set before Frame. With decided false the index is
    // still filled in, which lets a test show that it is ignored.
    void Close(ItemPopupRecord& popup, bool decided, int32_t index)
    {
        popup.decided = decided;
        popup.index = index;
        popup.closing = true;
        Frame();
    }
};

TEST_F(ProfileEditPages, TheTimeWindowMovesWithLeftAndRightOnly)
{
    OpenWindow(SubMenuState::kItemPlayTime);
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_Return/2", "GB_Edit/0"}));
    EXPECT_EQ(Model().windowKind, 0);
    EXPECT_EQ(controller->GetCurrentCursor(), 0);
    Frame({kDown});
    EXPECT_EQ(Model().timeCursor, 0) << "up and down do nothing here";
    // One key step: newly tells a fresh press from a held key, from and to are the cursor before
    // and after it.
    struct Row {
        int32_t key;
        bool newly;
        uint8_t from;
        uint8_t to;
    };
    // A fresh press wraps at both ends (2 to 0, 0 to 2), while a held key stops there (2 stays 2,
    // 0 stays 0). Between the ends both move by one.
    const Row rows[] = {
        {kRight, true, 0, 1}, {kRight, false, 1, 2}, {kRight, false, 2, 2}, {kRight, true, 2, 0},
        {kLeft, false, 0, 0}, {kLeft, true, 0, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.key << " " << r.newly << " from " << int(r.from));
        // Each row sets its own start, so a failing row doesn't shift the ones after it.
        Model().timeCursor = r.from;
        // Frame takes the fresh presses first and the held keys second.
        if (r.newly)
            Frame({r.key});
        else
            Frame({}, {r.key});
        EXPECT_EQ(Model().timeCursor, r.to);
        if (r.from != r.to) {
            // The three list pages have consecutive ids in cursor order, so cursor 2 selects
            // kPageDay + 2.
            EXPECT_EQ(States().GetTimeWindow().selectedPage, Page::kPageDay + r.to);
            EXPECT_TRUE(controller->IsEvent(ProfileEvent::kCard));
            EXPECT_EQ(host.sounds.back(), "se002.wav");
        }
    }
}

TEST_F(ProfileEditPages, TheTagWindowMovesWithUpAndDownOnly)
{
    OpenWindow(SubMenuState::kItemTags);
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_Return/2", "GB_EditTag/0"}));
    EXPECT_EQ(Model().windowKind, 1);
    Frame({kRight});
    EXPECT_EQ(Model().tagCursor, 0);
    Frame({kDown});
    EXPECT_EQ(Model().tagCursor, 1);
    // The cursor stands on 1 here: the first press brings it to 0, the second wraps it to the last
    // of the three tags, 2.
    Frame({kUp});
    Frame({kUp});
    EXPECT_EQ(Model().tagCursor, 2) << "a fresh press wraps";
}

// Position and stored value differ in this list. Positions 0 to 9 carry the days 4, 5, 6, 7, 10,
// 8, 9, 1, 2 and 3, and the label's number is the stored value.
TEST_F(ProfileEditPages, TheDayListMapsItsPositionsAndStartsOnTheEighthEntry)
{
    OpenWindow(SubMenuState::kItemPlayTime);
    // Set before the popup opens, because the lit entry is worked out from the profile when the
    // popup is built.
    Model().profile->dayOfWeek = 10;
    const std::shared_ptr<ItemPopupRecord> popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Top(), Page::kPageDay);
    EXPECT_EQ(popup->title, "Profile_Card_Playstyle_playtime");
    ASSERT_EQ(popup->groups.size(), 1u);
    const std::vector<ui::ToggleButtonDesc>& items = popup->groups[0].buttons;
    ASSERT_EQ(items.size(), 10u);
    const char* labels[] = {"Profile_Card_dow_04", "Profile_Card_dow_05", "Profile_Card_dow_06",
                            "Profile_Card_dow_07", "Profile_Card_dow_10", "Profile_Card_dow_08",
                            "Profile_Card_dow_09", "Profile_Card_dow_01", "Profile_Card_dow_02",
                            "Profile_Card_dow_03"};
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(items[i].label, labels[i]);
        // Two separate marks: initialOn follows the stored value, here 10 at position 4, while
        // defaultOn stays on position 7 whatever is stored.
        EXPECT_EQ(items[i].initialOn, i == 4) << "the current value 10";
        EXPECT_EQ(items[i].defaultOn, i == 7) << "the cursor starts on the eighth entry";
    }
    Close(*popup, true, 0);
    EXPECT_EQ(Model().profile->dayOfWeek, 4) << "the first entry is day 4";
    EXPECT_EQ(Top(), Page::kPagePlayTime);
}

TEST_F(ProfileEditPages, TheTimeListsWriteTheHourAndBackLeavesTheValue)
{
    struct Row {
        uint8_t cursor;
        bool decided;
        int32_t index;
        // A pointer to member, so that each row can name the profile field it checks.
        uint8_t SaveProfileSection::*field;
        uint8_t expected;
    };
    // An hour is its position plus one: index 23 writes 24 and index 0 writes 1. The last two rows
    // leave by back, so their field keeps 9 although an index is given.
    const Row rows[] = {
        {1, true, 23, &SaveProfileSection::timeFrom, 24},
        {2, true, 0, &SaveProfileSection::timeTo, 1},
        {2, false, 5, &SaveProfileSection::timeTo, 9},
        {0, false, 3, &SaveProfileSection::dayOfWeek, 9},
    };
    OpenWindow(SubMenuState::kItemPlayTime);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.cursor) << " " << r.decided);
        // All three fields go back to 9 in each round, so a value written by an earlier row can't
        // satisfy a later check.
        Model().profile->timeFrom = 9;
        Model().profile->timeTo = 9;
        Model().profile->dayOfWeek = 9;
        Model().timeCursor = r.cursor;
        const std::shared_ptr<ItemPopupRecord> popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Top(), Page::kPageDay + r.cursor);
        // The day list has ten entries, so the 24-hour checks apply to the two time lists only.
        // The stored hour 9 lights position 8.
        if (r.cursor != 0) {
            ASSERT_EQ(popup->groups[0].buttons.size(), 24u);
            EXPECT_STREQ(popup->groups[0].buttons[23].label, "Profile_Card_Time_24");
            EXPECT_TRUE(popup->groups[0].buttons[8].initialOn);
        }
        Close(*popup, r.decided, r.index);
        EXPECT_EQ(Model().profile->*r.field, r.expected);
        EXPECT_EQ(Top(), Page::kPagePlayTime) << "back to the window either way";
    }
}

TEST_F(ProfileEditPages, EachOpeningBuildsThePopupAfreshFromTheWorkingCopy)
{
    OpenWindow(SubMenuState::kItemPlayTime);
    Model().profile->dayOfWeek = 1;
    std::shared_ptr<ItemPopupRecord> popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->groups[0].buttons[7].initialOn);
    // Position 2 stands for day 6. The second popup must light that position and no longer
    // position 7, which stood for the old value 1.
    Close(*popup, true, 2);
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->groups[0].buttons[7].initialOn);
    EXPECT_TRUE(popup->groups[0].buttons[2].initialOn) << "the value chosen the first time";
}

TEST_F(ProfileEditPages, TheTagListsMarkTheirFirstItemAndWriteTheirTag)
{
    OpenWindow(SubMenuState::kItemTags);
    // The cursor picks both the page and the slot: 2 opens kPageTag3 and the choice is written to
    // tags[2].
    Model().tagCursor = 2;
    const std::shared_ptr<ItemPopupRecord> popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Top(), Page::kPageTag3);
    EXPECT_EQ(popup->title, "Profile_Card_tag_header");
    const std::vector<ui::ToggleButtonDesc>& items = popup->groups[0].buttons;
    ASSERT_EQ(items.size(), 135u);
    EXPECT_EQ(items[0].style, 1) << "the leading item";
    EXPECT_EQ(items[1].style, 0);
    EXPECT_STREQ(items[27].label, "Profile_Card_tag_028");
    // The numbers are not position plus one throughout: position 27 is tag 28, but position 76 is
    // tag 136. The stored value therefore has to come from the mapping.
    EXPECT_STREQ(items[76].label, "Profile_Card_tag_136");
    Close(*popup, true, 27);
    EXPECT_EQ(Model().profile->tags[2], 28);
}

TEST(ProfilePopupItemGroups, AnEntryWithoutValueIsUnknownAndCannotBeChosen)
{
    // 3 is what position 2 would carry under the plain p + 1 rule. As the mapping gives -1 there,
    // no entry matches and none may be lit.
    uint8_t value = 3;
    PopupItemRecord record;
    // The record points at the variable instead of holding a number, so the change to 4 further
    // down shows in the next build.
    record.target = &value;
    std::snprintf(record.itemTextFormat, sizeof record.itemTextFormat, "%s", "Item_%02d");
    // One count makes one group, here of four buttons.
    record.itemCounts = {4};
    record.mapping = [](int32_t p) { return p == 2 ? -1 : p + 1; };
    const std::vector<ui::ToggleGroupDesc> groups = BuildPopupItemGroups(record);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].buttons.size(), 4u);
    EXPECT_STREQ(groups[0].buttons[2].label, "KIV_Unknown");
    EXPECT_FALSE(groups[0].buttons[2].selectable);
    EXPECT_FALSE(groups[0].buttons[2].initialOn);
    EXPECT_STREQ(groups[0].buttons[1].label, "Item_02");
    EXPECT_TRUE(groups[0].buttons[1].selectable);
    EXPECT_TRUE(groups[0].buttons[3].label == std::string("Item_04"));
    EXPECT_FALSE(groups[0].buttons[3].initialOn);
    EXPECT_TRUE(groups[0].buttons[1].initialOn == false && groups[0].buttons[0].initialOn == false);
    value = 4;
    EXPECT_TRUE(BuildPopupItemGroups(record)[0].buttons[3].initialOn);
}

TEST_F(ProfileEditPages, InterruptsLeaveThePopupAndTheWindow)
{
    OpenWindow(SubMenuState::kItemPlayTime);
    const std::shared_ptr<ItemPopupRecord> popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    PopupItemState* page = States().GetPopupItem();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Interrupt(0));
    EXPECT_TRUE(popup->released);
    Frame();
    EXPECT_EQ(Top(), Page::kPagePlayTime);
    // Cleared so that the comparison below sees only the sound of the window's own back.
    host.sounds.clear();
    EXPECT_FALSE(States().GetTimeWindow().Interrupt(0)) << "the window leaves through its back";
    EXPECT_EQ(Top(), Page::kPageEdit);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se001.wav"});
}

// ---- The notice page -----------------------------------------------------------------------

TEST_F(ProfileEditPages, TheNoticesCallbackRunsOnceAfterThePageBelowIsActive)
{
    flow.online = true;
    Build();
    int32_t calls = 0;
    int32_t topAtCall = 0;
    std::snprintf(Model().noticeMessage, sizeof Model().noticeMessage, "%s", "Common_Error_Online");
    std::snprintf(Model().noticeButtonText, sizeof Model().noticeButtonText, "%s", "MSGW_OK");
    // Noting the top page inside the callback shows that the notice had already left the stack
    // when the callback ran. The captured locals outlive every frame run here.
    Model().noticeCallback = [&] {
        ++calls;
        topAtCall = Top();
    };
    ASSERT_TRUE(controller->PushPage(Page::kPageNotice));
    controller->ActivatePage();
    ASSERT_NE(LastPopup(), nullptr);
    EXPECT_EQ(LastPopup()->kind, ConfirmPopupState::kKindMessage);
    EXPECT_EQ(LastPopup()->text, "Common_Error_Online");
    EXPECT_EQ(LastPopup()->button, "MSGW_OK");
    EXPECT_FALSE(Model().noticeCallback) << "moved into the page";
    // With the popup still open, frames alone must not run the callback; only closing it does.
    Frames(3);
    EXPECT_EQ(calls, 0);
    LastPopup()->closing = true;
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(topAtCall, Page::kPageTop);
    EXPECT_EQ(States().GetCurrent(), &States().GetMenu());
    // Further frames on the top menu would expose a second call.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ProfileEditPages, ANoticeWithoutCallbackJustCloses)
{
    Build();
    std::snprintf(Model().noticeMessage, sizeof Model().noticeMessage, "%s", "Some_Text");
    ASSERT_TRUE(controller->PushPage(Page::kPageNotice));
    controller->ActivatePage();
    ASSERT_NE(LastPopup(), nullptr);
    LastPopup()->closing = true;
    Frame();
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
    // An interrupt while it shows closes it the same way.
    ASSERT_TRUE(controller->PushPage(Page::kPageNotice));
    controller->ActivatePage();
    // Unlike an answered popup, which needs a frame to close, the interrupt has taken the page off
    // the stack by the time it returns.
    EXPECT_TRUE(States().GetNotice().Interrupt(0));
    EXPECT_TRUE(LastPopup()->released);
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
}

} // namespace
