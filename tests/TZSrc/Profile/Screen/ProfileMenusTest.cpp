// The profile's top and edit menus, the tutorial page and the player-card page on the fake
// host: what each key does online and offline, the save and the back question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ProfileScreenTestSupport.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Profile/OtherPlayerProfileView.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Profile/Screen/ProfileMenuStates.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "zel/application/Overlay.h"

namespace {

using namespace profile_screen_test;

// Drives the real controller through the fake host one frame at a time: a test presses keys with
// Frame, lets the waits run out with RunWait, then reads the page stack, the model and what the
// host recorded. The helpers here bring a test to the edit menu and empty the store's job queue.
class ProfileMenus : public ProfileScreenTest {
protected:
    // Online, on the edit menu with its opening wait over.
    void OpenEditMenu()
    {
        // Without this the edit item would answer with the offline notice and the menu would not
        // open.
        flow.online = true;
        Build();
        Frame();
        Decide();
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(Top(), Page::kPageEdit);
        // Keys pressed during a wait are dropped, so the wait has to be over before the caller
        // presses its first one.
        RunWait();
    }
    // The store's jobs run out: the flow acknowledges the publish, the save sequence ends.
    void FinishJobs()
    {
        // Both completions are supplied again before every frame, so whichever job is at the front
        // can finish. An empty queue passes straight through, which lets the back question call
        // this for answers that start no job. Ten frames is the limit, and the assertion below
        // reports a queue that is stuck.
        for (int32_t i = 0; i < 10 && !controller->GetStore().GetJobs().empty(); ++i) {
            NetworkFlow::GetInstance().profileUploadAck = 1;
            SaveSequenceState::ResetForTests();
            Frame();
        }
        ASSERT_TRUE(controller->GetStore().GetJobs().empty());
    }
    bool Noted(const std::string& text) const
    {
        return std::find(host.notes.begin(), host.notes.end(), text) != host.notes.end();
    }
};

// ---- The tutorial ------------------------------------------------------------------------

TEST_F(ProfileMenus, TheFirstVisitOpensTheTutorialAndSpeaksNoGuideLine)
{
    // The false leaves the tutorial unseen, so the top page pushes it at once; the other tests
    // call Build() and start on the top page alone.
    Build(false);
    EXPECT_EQ(Stack(), (std::vector<int32_t>{Page::kPageTop, Page::kPageTutorial}));
    EXPECT_EQ(host.bound.at(ProfileSlot::kTutorial), "Tutorial");
    EXPECT_TRUE(host.spoken.empty()) << "neither the menu's line nor the default line";
    EXPECT_EQ(controller->GetHandlers().disabled, 1) << "the tutorial keeps the input";
    // The top menu lies under the tutorial and must not move: its cursor stays at 0.
    Frame({kDown});
    EXPECT_EQ(Model().topCursor, 0);

    // Fade in, decide on its one page, fade out: the tutorial pops itself and is seen.
    Frames(31);
    Frame({kDecide});
    // The fade out takes some frames, so the loop runs until the page has popped itself, 40 frames
    // at most. The stack check below fails if it never does.
    for (int32_t i = 0; i < 40 && Top() == Page::kPageTutorial; ++i)
        Frame();
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
    EXPECT_TRUE(IsTutorialSeen());
    EXPECT_EQ(host.bound.count(ProfileSlot::kTutorial), 0u);
    EXPECT_EQ(host.spoken, std::vector<std::string>{"GC_Profile_0"}) << "back from a sub page";
    controller->SpeakDefault();
    EXPECT_EQ(controller->GetHandlers().disabled, 0);

    // The next visit shows no tutorial.
    controller.reset();
    // The old controller was reset first because make_unique on its own would build the new one
    // while the old was still alive on the same host. The seen flag is kept outside the controller
    // and so carries over to this visit.
    controller = std::make_unique<ControllerService>(host);
    controller->Build();
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
}

TEST_F(ProfileMenus, ATutorialThatCouldNotLoadIsSkippedForTheVisit)
{
    // Builds the controller by hand with the flag cleared and then expects two things that differ:
    // the page goes away, yet the flag stays false. The skip therefore holds for this controller,
    // and the tutorial is not recorded as seen.
    SetTutorialSeen(false);
    controller = std::make_unique<ControllerService>(host);
    controller->Build();
    ASSERT_EQ(Top(), Page::kPageTutorial);
    // No archive to read: the tutorial fails its load and fades out without being seen.
    for (int32_t i = 0; i < 60 && Top() == Page::kPageTutorial; ++i)
        Frame();
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop}) << "the menu does not push it again";
    EXPECT_FALSE(IsTutorialSeen());
    // A few more frames show that the top page, active again with the flag still false, does not
    // push the tutorial a second time.
    Frames(3);
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
}

// ---- The top menu ------------------------------------------------------------------------

TEST_F(ProfileMenus, TheTopMenuBindsItsObjectsAndWrapsOnlyOnAFreshPress)
{
    Build();
    EXPECT_EQ(host.bound.at(ProfileSlot::kMenu), "ProfileMenu");
    EXPECT_EQ(host.bound.at(ProfileSlot::kWindow), "ProfileWindow");
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_ReturnMainMenu/2", "GB_Decide/0"}));
    EXPECT_EQ(Model().menuActive, 1);
    Frame();
    EXPECT_TRUE(controller->IsEvent(ProfileEvent::kCard)) << "the card's texts on the first frame";

    host.spoken.clear();
    // The first list holds fresh presses, the second held keys. The cursor goes 0 to 1 on the
    // press and 1 to 2 on the held key, stays at 2 while held, wraps to 0 on the next press and
    // stays at 0 for a held up.
    Frame({kDown});
    Frame({}, {kDown});
    EXPECT_EQ(Model().topCursor, 2);
    EXPECT_EQ(States().GetMenu().selectedPage, Page::kPageHistory);
    EXPECT_TRUE(controller->IsEvent(ProfileEvent::kCursor));
    // The cursor event carries 1 for a move; the offline test below expects 2 for a decide.
    EXPECT_EQ(Model().eventParam, 1);
    Frame({}, {kDown});
    EXPECT_EQ(Model().topCursor, 2) << "a held key stops at the end";
    Frame({kDown});
    EXPECT_EQ(Model().topCursor, 0) << "a fresh press wraps";
    Frame({}, {kUp});
    EXPECT_EQ(Model().topCursor, 0);
    // Five key frames but three lines and three sounds: the two that left the cursor where it was
    // are silent.
    EXPECT_EQ(host.spoken, (std::vector<std::string>{"GC_Profile_1", "GC_Profile_2", "GC_Profile_0"}));
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "se002.wav"), 3);
}

TEST_F(ProfileMenus, OfflineTheEditAndHistoryItemsAnswerWithANoticeAndTheTitlesStillOpen)
{
    Build();
    struct Row {
        uint8_t item;
        const char* notice;
    };
    // Item 1, the titles, is left out because it opens offline as well; it is tried after the
    // loop.
    for (const Row& r : {Row{0, "Common_Offline_NotEditing"}, Row{2, "Common_Offline_NotChecked"}}) {
        SCOPED_TRACE(r.notice);
        Model().topCursor = r.item;
        // Counted before the decide because the host keeps the popups of the earlier round: the
        // first notice makes one, the second makes two.
        const size_t popups = host.popups.size();
        Frame({kDecide});
        EXPECT_EQ(Model().eventParam, 2) << "the decided item";
        // The notice comes after the decide's wait and not in the frame of the key, so the wait is
        // run out before the popups are counted.
        EXPECT_EQ(RunWait(), 13);
        ASSERT_EQ(host.popups.size(), popups + 1);
        EXPECT_EQ(LastPopup()->kind, ConfirmPopupState::kKindNotice);
        EXPECT_EQ(LastPopup()->text, r.notice);
        Answer(1);
        EXPECT_TRUE(controller->IsEvent(ProfileEvent::kCursor)) << "the item's focus again";
        EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
        EXPECT_TRUE(host.header.empty());
    }
    // The titles item opens its page online or not.
    Model().topCursor = 1;
    // Cleared so that the sound checked below can only come from this decide.
    host.sounds.clear();
    Decide();
    EXPECT_EQ(host.popups.size(), 2u) << "no notice";
    EXPECT_EQ(Top(), Page::kPageTitles);
    // Opened from the top menu the title list is for viewing, so it is not editable.
    EXPECT_EQ(Model().titleListEditable, 0);
    EXPECT_EQ(Model().menuActive, 0);
    EXPECT_EQ(host.bound.at(ProfileSlot::kTitleList), "TitleList");
    EXPECT_TRUE(Sounded("se004.wav"));
}

// Decides in two frames running while offline. The first starts the wait; had the second been
// taken or queued, there would be two notices.
TEST_F(ProfileMenus, ASecondDecideDuringTheWaitIsNotSeen)
{
    Build();
    Frame({kDecide});
    Frame({kDecide});
    RunWait();
    EXPECT_EQ(host.popups.size(), 1u);
}

// The same item that gives a notice offline pushes the edit page here. The stack is listed from
// the bottom up. The top menu's object is released, while the window's stays bound behind the edit
// menu.
TEST_F(ProfileMenus, OnlineTheEditItemOpensTheEditMenu)
{
    flow.online = true;
    Build();
    Frame();
    Decide();
    EXPECT_EQ(Stack(), (std::vector<int32_t>{Page::kPageTop, Page::kPageEdit}));
    EXPECT_EQ(host.header, std::vector<std::string>{"Profile_HeaderSubText_00.hip"});
    EXPECT_EQ(host.bound.at(ProfileSlot::kEditMenu), "EditMenu");
    EXPECT_EQ(host.footer, (std::vector<std::string>{"GB_Return/2", "GB_Decide/0"}));
    EXPECT_EQ(host.spoken.back(), "GC_ProfileEdit_Default");
    EXPECT_EQ(Model().editCursor, 0);
    // Holds 1 with the cursor on item 0, and is back at 0 once the edit menu has closed, as the
    // next section checks.
    EXPECT_EQ(Model().editMenuCursor, 1);
    EXPECT_EQ(host.bound.count(ProfileSlot::kMenu), 0u) << "released after the opening wait";
    EXPECT_EQ(host.bound.count(ProfileSlot::kWindow), 1u);
}

// The page pops in the frame of the key, with no question and no wait.
TEST_F(ProfileMenus, BackOnTheTopMenuEmptiesTheStack)
{
    Build();
    Frame({kBack});
    EXPECT_TRUE(controller->GetPages().empty());
    EXPECT_TRUE(Sounded("se001.wav"));
}

// ---- The edit menu -----------------------------------------------------------------------

TEST_F(ProfileMenus, BackWithoutChangesClosesTheEditMenuAtOnce)
{
    OpenEditMenu();
    Frame({kBack});
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
    EXPECT_TRUE(host.popups.empty());
    EXPECT_TRUE(host.header.empty()) << "the header's sub text popped";
    EXPECT_TRUE(controller->IsEvent(ProfileEvent::kClose));
    // The page has left the stack in the frame of the key, but its object stays bound until the
    // closing wait has run out. The slot checks are therefore made after the wait.
    RunWait();
    EXPECT_EQ(host.bound.count(ProfileSlot::kEditMenu), 0u);
    EXPECT_EQ(host.bound.at(ProfileSlot::kMenu), "ProfileMenu") << "the top menu bound it again";
    EXPECT_EQ(Model().editMenuCursor, 0);
}

TEST_F(ProfileMenus, EachEditMenuItemOpensItsPage)
{
    struct Row {
        uint8_t item;
        int32_t page;
        int32_t slot;      // the named object bound for it (-1 none)
        const char* name;
    };
    const Row rows[] = {
        {0, Page::kPageNameEdit, -1, ""},
        {1, Page::kPageCharacters, ProfileSlot::kCharacterList, "FerroluneList"},
        {2, Page::kPageTitles, ProfileSlot::kTitleList, "TitleList"},
        {3, Page::kPagePlayTime, -1, ""},
        {4, Page::kPageTags, -1, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.item));
        // Every row starts afresh. The controller goes first because it works on this host, which
        // is then overwritten in place. The flags pointer is carried across since a new FakeHost
        // would not have it. With the records cleared, the checks below see this row's objects and
        // sounds alone.
        controller.reset();
        uint32_t* flags = host.flags;
        host = FakeHost();
        host.flags = flags;
        OpenEditMenu();
        Model().editCursor = r.item;
        Decide();
        RunWait();
        EXPECT_EQ(Top(), r.page);
        EXPECT_EQ(Model().menuActive, 0);
        // Rows with slot -1 bind no named object, and at(-1) would throw.
        if (r.slot >= 0) {
            EXPECT_EQ(host.bound.at(r.slot), r.name);
        }
        EXPECT_FALSE(Sounded("se008.wav"));
    }
}

TEST_F(ProfileMenus, StartSavesFromAnyItemPublishingThenSaving)
{
    OpenEditMenu();
    // Starts away from the save item to show that the start key works from any place and that the
    // item it left is remembered.
    Model().editCursor = 2;
    Model().profile->tags[0] = 42;
    Model().profile->dayOfWeek = 6;
    // The fake clock's value, which must turn up as the change time of the written section.
    profile_test::g_now = 5555;
    host.spoken.clear();
    // This frame only moves the cursor to the save item and speaks its line; the decide follows
    // with its own wait, after which the jobs are queued.
    Frame({kStart});
    EXPECT_EQ(Model().editCursor, SubMenuState::kItemSave);
    EXPECT_EQ(Model().previousCursor, 2);
    EXPECT_EQ(host.spoken, std::vector<std::string>{"GC_Setting_Save"});
    Frame();
    EXPECT_EQ(RunWait(1), 1) << "the decide's wait";
    RunWait(13);
    // The front of the queue comes first: publish, then save. The system data already holds the
    // new section while both are still waiting, but the page stays open until they have run.
    EXPECT_EQ(controller->GetStore().GetJobs(), (std::deque<uint8_t>{Store::kJobPublish, Store::kJobSave}));
    EXPECT_EQ(GetSystemData()->profile.tags[0], 42) << "the section is written";
    EXPECT_EQ(GetSystemData()->profile.dayOfWeek, 6);
    EXPECT_EQ(GetSystemData()->profile.changeTime, 5555);
    EXPECT_EQ(Top(), Page::kPageEdit) << "the screen waits for the queue";
    FinishJobs();
    RunWait();
    EXPECT_EQ(Top(), Page::kPageTop);
    EXPECT_TRUE(Noted("saved"));
}

// One answer to the question with what must follow: the page on top, then the tag in the system
// data and the tag in the working profile. A tag of 0 stands for the value found before the
// change, which is not known when the table is built.
struct BackAnswer {
    int32_t answer;
    int32_t top;
    uint8_t savedTag;
    uint8_t workingTag;
};

// Found by GoogleTest through the argument's type; without it a failure would print the struct as
// raw bytes.
void PrintTo(const BackAnswer& a, std::ostream* os) { *os << "answer " << a.answer; }

class ProfileBackQuestion : public ProfileMenus, public ::testing::WithParamInterface<BackAnswer> {};

TEST_P(ProfileBackQuestion, BackWithChangesAsksAndEachAnswerDoesItsPart)
{
    const BackAnswer& a = GetParam();
    OpenEditMenu();
    const uint8_t before = GetSystemData()->profile.tags[1];
    // If the saved tag were already 77, writing 77 would change nothing and no question would
    // come.
    ASSERT_NE(before, 77);
    Model().profile->tags[1] = 77;
    Frame({kBack});
    ASSERT_NE(LastPopup(), nullptr);
    EXPECT_EQ(LastPopup()->kind, ConfirmPopupState::kKindSaveQuestion);
    EXPECT_EQ(LastPopup()->text, "Profile_confirm");
    EXPECT_TRUE(Sounded("se001.wav"));
    Answer(a.answer);
    // Saving leaves jobs to run. With nothing queued this returns at once, so all the answers can
    // share the same steps.
    FinishJobs();
    RunWait();
    EXPECT_EQ(Top(), a.top);
    // Save gives 77 in both places, and discard the old tag in both. Cancel keeps the old tag in
    // the system data and 77 in the working profile, so the edit can go on.
    EXPECT_EQ(GetSystemData()->profile.tags[1], a.savedTag == 0 ? before : a.savedTag);
    EXPECT_EQ(Model().profile->tags[1], a.workingTag == 0 ? before : a.workingTag);
}

INSTANTIATE_TEST_SUITE_P(Answers, ProfileBackQuestion,
                         ::testing::Values(BackAnswer{ConfirmPopupState::kAnswerSave, 2, 77, 77},
                                           BackAnswer{ConfirmPopupState::kAnswerDiscard, 2, 0, 0},
                                           BackAnswer{ConfirmPopupState::kAnswerCancel, 4, 0, 77}));

// ---- The player card ---------------------------------------------------------------------

class ProfilePlayerCard : public ProfileMenus {
protected:
    // Swaps the card's output for functions that do nothing, so the view can run without drawing
    // or loading anything.
    void SetUp() override
    {
        ProfileMenus::SetUp();
        Scene::Profile::SetOtherProfileViewOutput(&kQuiet);
    }
    void TearDown() override
    {
        // The controller owns the pages and their card view, so it goes before the output table is
        // taken away.
        controller.reset();
        Scene::Profile::SetOtherProfileViewOutput(nullptr);
        ProfileMenus::TearDown();
    }
    // Pushes the page directly, without going through a list, so the user id that a list would
    // have chosen is set by hand before the push.
    void OpenCard()
    {
        Build();
        Model().selectedUserId = 0x1234;
        ASSERT_TRUE(controller->PushPage(Page::kPagePlayerInfo));
        controller->ActivatePage();
    }
    static inline const OtherProfileViewOutput kQuiet = {
        [](GAME_CETCObjParam&) {}, [](TitlePlate&, float, float, float, float, int32_t) {},
        [](const GAME_CETCObjParam&, const char16_t*) {},
        [](ScrollingNameText&, const GAME_CETCObjParam&, const char16_t*) {}, [](const char*) {}};
};

TEST_F(ProfilePlayerCard, DecideWaitsForTheCardBackActsAtOnce)
{
    OpenCard();
    // The handler is an empty function at this point, not one that ignores the key.
    EXPECT_FALSE(static_cast<bool>(controller->GetHandlers().onDecide)) << "nothing to decide before the card";
    // Offline the fetch ends without a block after its first polls: decide does nothing
    // until the card's objects have come up.
    int32_t frames = 0;
    // Presses decide every frame until the card's object is bound. Up to then no wait may start;
    // in the arrival frame the loop breaks before that check, because there the key does count.
    // Reaching 20 means that the card never came.
    for (; frames < 20; ++frames) {
        Frame({kDecide});
        if (host.bound.count(ProfileSlot::kPlayerInformation) != 0)
            break;
        EXPECT_FALSE(States().GetWait().IsWaiting()) << "frame " << frames;
    }
    ASSERT_LT(frames, 20);
    EXPECT_GT(frames, 0) << "the fetch took a poll";
    EXPECT_EQ(host.bound.at(ProfileSlot::kPlayerInformation), "PlayerInformation");
    EXPECT_TRUE(controller->IsEvent(ProfileEvent::kSubPage));
    // The arrival frame's update runs the table with the new decide in it.
    EXPECT_TRUE(States().GetWait().IsWaiting());
    EXPECT_TRUE(controller->IsEvent(ProfileEvent::kClosing));
    // The wait here is 20 frames, seven more than the 13 of a top menu decide.
    EXPECT_EQ(RunWait(), 13 + 7);
    EXPECT_EQ(Top(), Page::kPageTop);
    EXPECT_EQ(host.bound.count(ProfileSlot::kPlayerInformation), 0u);
    EXPECT_EQ(Model().eventParam, 0);

    // Back works before the card has come.
    ASSERT_TRUE(controller->PushPage(Page::kPagePlayerInfo));
    controller->ActivatePage();
    host.sounds.clear();
    // Calls the handler itself, with no frame since the page was activated, so the card cannot
    // have arrived yet.
    controller->GetHandlers().onBack();
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se001.wav"});
    RunWait();
    EXPECT_EQ(Top(), Page::kPageTop);
}

TEST_F(ProfilePlayerCard, KeyElevenOpensThePlatformProfileAndTheOverlayBlocksTheKeys)
{
    OpenCard();
    // The overlay flag is global. This puts it back even when the ASSERT below leaves the test
    // early, so later tests still get their keys.
    struct OverlayOff {
        ~OverlayOff() { zel::application::SetOverlayActive(false); }
    } overlayOff;
    Frame({kNorth});
    ASSERT_TRUE(States().GetPlayerInfo().GetView().IsPlatformProfileOpen()) << "at once, before the card";
    zel::application::SetOverlayActive(true);
    Frames(3);
    // The page is ready to take back, as the same key shows at the end; while the overlay is up it
    // starts no wait and the page stays.
    Frame({kBack});
    EXPECT_FALSE(States().GetWait().IsWaiting()) << "the overlay has the keys";
    EXPECT_EQ(Top(), Page::kPagePlayerInfo);
    zel::application::SetOverlayActive(false);
    Frame({kBack});
    EXPECT_TRUE(States().GetWait().IsWaiting()) << "closed: back works again";
}

} // namespace
