// The profile screen's hub, its state base, the shared wait state and the state manager.
#include <gtest/gtest.h>

#include <cstring>

#include "ProfileScreenTestSupport.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Profile/Screen/ProfileMenuStates.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/UI/OutGameUtility.h"

namespace {

using namespace profile_screen_test;

// A page of the test's own: it counts its first entries and updates.
class ProbeState final : public State {
public:
    using State::State;
    // Enter calls this hook unless resume is set, so the count tells a first entry from a return
    // to the page.
    void OnFirstEnter() override { ++firstEnters; }
    void Update() override
    {
        ++updates;
        // The base update still runs, so the probe counts its frames without replacing what a page
        // does in them.
        State::Update();
    }
    int32_t firstEnters = 0;
    int32_t updates = 0;
};

using ProfileController = ProfileScreenTest;

TEST_F(ProfileController, BuildOpensTheTopMenuWithInputOffUntilTheDefaultLine)
{
    SetTutorialSeen(true);
    // The controller is made by hand because the test looks at the time between Build and
    // SpeakDefault, when the page is already on the stack but the keys are still off.
    controller = std::make_unique<ControllerService>(host);
    controller->Build();
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
    EXPECT_EQ(controller->GetPreviousPage(), Page::kPageNone) << "the first push leaves the previous page";
    EXPECT_EQ(controller->GetHandlers().disabled, 1);
    EXPECT_TRUE(host.spoken.empty());
    controller->SpeakDefault();
    EXPECT_EQ(controller->GetHandlers().disabled, 0);
    EXPECT_EQ(host.spoken, std::vector<std::string>{"GC_Profile_Default"});
    EXPECT_TRUE(controller->HasSpokenDefault());
    EXPECT_EQ(host.notes.front(), "page 2");
}

TEST_F(ProfileController, PushPageRefusesZeroAndPagesWithoutAState)
{
    Build();
    ASSERT_TRUE(controller->PushPage(Page::kPageEdit));
    EXPECT_EQ(controller->GetPreviousPage(), Page::kPageTop);
    // Sounds from the accepted push are dropped here, so the checks and the count below see only
    // those of the refused ones.
    host.sounds.clear();
    EXPECT_FALSE(controller->PushPage(Page::kPageNone));
    EXPECT_EQ(controller->GetPreviousPage(), Page::kPageTop) << "a refused push leaves the previous page";
    EXPECT_TRUE(host.sounds.empty()) << "0 is refused quietly";
    // A page without a state: refused with the buzzer, named once.
    for (const int32_t page : {3, 20}) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(controller->IsPageBuilt(page));
        EXPECT_FALSE(controller->PushPage(page));
        EXPECT_FALSE(controller->PushPage(page));
    }
    EXPECT_EQ(Stack(), (std::vector<int32_t>{Page::kPageTop, Page::kPageEdit}));
    // Two pages tried twice each give four buzzers. The note for page 3 is there only once, so a
    // player pressing the same key again and again does not fill the log.
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "se008.wav"), 4);
    EXPECT_EQ(std::count(host.notes.begin(), host.notes.end(), "page 3 has no state; the screen stays"), 1);
    // Page 3 is the one number from 1 to 19 without a state. A new page has to get its state
    // before something pushes it, or the push is refused as above.
    for (int32_t page = 1; page <= 19; ++page) {
        if (page != 3) {
            EXPECT_TRUE(controller->IsPageBuilt(page)) << page;
        }
    }
}

TEST_F(ProfileController, MoveCursorWrapsAndRemembersTheOldValue)
{
    Build();
    struct Row {
        uint8_t cursor;
        int32_t delta, lo, hi;
        uint8_t expected;
    };
    // Both ends belong to the range. One step below 0 in 0 to 2 gives 2, and one step above 2
    // gives 0. The last two rows take larger steps that land exactly on the upper end: 3 + 2 = 5
    // stays 5 and does not wrap.
    const Row rows[] = {{0, -1, 0, 2, 2}, {2, 1, 0, 2, 0}, {1, 1, 0, 2, 2}, {3, 2, 0, 5, 5}, {0, 5, 0, 5, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.cursor) << " by " << r.delta);
        EXPECT_EQ(controller->MoveCursor(r.cursor, r.delta, r.lo, r.hi), r.expected);
        // The old value is stored in the model as well, because the scene body uses previousCursor
        // to find the item that loses its focus.
        EXPECT_EQ(Model().previousCursor, r.cursor);
    }
}

TEST_F(ProfileController, TheModelTakesTheAmountOnceAndTheNameOptionAtBuild)
{
    GetSystemData()->pointRecord.secondAmount = 1234567;
    // The option is stored the other way round from the model's flag: 0 in the record gives
    // useProfileNames 1, and 1 gives 0.
    SetRecordWord(*GetSystemData(), SaveOption::kDisplayNameOption, 0);
    Build();
    EXPECT_STREQ(Model().amountText, "1,234,567");
    EXPECT_EQ(Model().useProfileNames, 1);
    // The model points at the store's working copy and holds none of its own, so an edit through
    // either is seen by both. The pointer is good only as long as the controller and its store
    // live.
    EXPECT_EQ(Model().profile, &controller->GetStore().GetWorkingCopy());
    GetSystemData()->pointRecord.secondAmount = 5;
    Frames(3);
    EXPECT_STREQ(Model().amountText, "1,234,567") << "a later change is not shown";

    controller.reset();
    // The option is read during Build, so the second value needs a new controller; changing the
    // record under a running one would show nothing here.
    SetRecordWord(*GetSystemData(), SaveOption::kDisplayNameOption, 1);
    Build();
    EXPECT_EQ(Model().useProfileNames, 0);
}

TEST_F(ProfileController, EventsHoldBitsZeroToSevenAndTheLastNonZeroParameter)
{
    Build();
    controller->SetEvent(3, 5);
    controller->SetEvent(7, 0);
    // Bit 8 is refused as a whole: neither the bit nor its parameter 9 is taken. What remains is 8
    // + 128 = 136 in the mask and the 5 from the first call.
    controller->SetEvent(8, 9);
    EXPECT_EQ(Model().events, (1u << 3) | (1u << 7));
    EXPECT_EQ(Model().eventParam, 5) << "0 keeps the parameter, bit 8 is refused";
    controller->ClearEvents();
    EXPECT_EQ(Model().events, 0u);
    EXPECT_EQ(Model().eventParam, 0);
}

TEST_F(ProfileController, TheTitlePlateFollowsTheWorkingCopysTitle)
{
    Build();
    controller->SetTitleId(7);
    // The title goes straight into the working copy, and the plate follows from it with no event
    // or frame in between. The value -1 must survive the store, since it is what makes the plate
    // null.
    EXPECT_EQ(int(Model().profile->titleId), 7);
    EXPECT_NE(controller->GetTitlePlate(), nullptr);
    controller->SetTitleId(-1);
    EXPECT_EQ(controller->GetTitlePlate(), nullptr);
}

// ---- The state base ------------------------------------------------------------------------

TEST_F(ProfileController, TheBaseEntersWithBackOnOnBackAndResumeSkipsTheFirstEnterOnce)
{
    Build();
    // The probe is not one of the manager's pages. The test calls its methods directly, while its
    // pushes and pops act on the real page stack of the controller.
    ProbeState probe(*controller);
    probe.Enter();
    EXPECT_EQ(probe.firstEnters, 1);
    // A one-time flag: the Enter that honours it also clears it, so the third Enter is a first
    // entry again.
    probe.resume = 1;
    probe.Enter();
    EXPECT_EQ(probe.firstEnters, 1) << "resume skips it";
    EXPECT_EQ(probe.resume, 0);
    probe.Enter();
    EXPECT_EQ(probe.firstEnters, 2) << "only once";

    // Decide pushes nextPage (0 stays), back pops and plays the back sound.
    probe.OnDecide();
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
    probe.nextPage = Page::kPageEdit;
    probe.OnDecide();
    EXPECT_EQ(Stack(), (std::vector<int32_t>{Page::kPageTop, Page::kPageEdit}));
    EXPECT_EQ(States().GetCurrent(), &States().GetSubMenu());
    // Entering the probe again puts its own back handler into the shared table. The call below
    // then tests the base's back, not that of the edit page just opened.
    probe.Enter();
    host.sounds.clear();
    controller->GetHandlers().onBack();
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
    EXPECT_EQ(States().GetCurrent(), &States().GetMenu());
    EXPECT_EQ(host.sounds, std::vector<std::string>{"se001.wav"});
}

// ---- The wait state ------------------------------------------------------------------------

TEST_F(ProfileController, ACountedWaitHoldsThePageThenRunsItsExitAndCallbackOnce)
{
    Build();
    WaitState& wait = States().GetWait();
    int32_t callbacks = 0;
    wait.WaitFrames(13);
    // WaitFrames arms the wait and the Exit call says what happens at its end. The page stays on
    // top here, and only the callback runs.
    wait.ExitStay([&] { ++callbacks; });
    for (int32_t frame = 1; frame <= 13; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(wait.IsWaiting());
        // Down is pressed in every frame, so one frame leaking through to the page would move the
        // cursor. The callback runs within the 13th frame itself, and the page first gets its keys
        // in the 14th.
        Frame({kDown});
        EXPECT_EQ(Model().topCursor, 0) << "the page gets no input";
        EXPECT_EQ(callbacks, frame == 13 ? 1 : 0);
    }
    EXPECT_FALSE(wait.IsWaiting());
    Frame({kDown});
    EXPECT_EQ(Model().topCursor, 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ProfileController, AWaitOfNoFramesNeverRuns)
{
    Build();
    WaitState& wait = States().GetWait();
    int32_t callbacks = 0;
    // A count of 0 does not arm the wait, so the exit and its callback are not run late but not at
    // all. A caller that needs the callback must wait for at least one frame.
    wait.WaitFrames(0);
    wait.ExitToPage(Page::kPageEdit, [&] { ++callbacks; });
    EXPECT_FALSE(wait.IsWaiting());
    Frames(3);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
}

TEST_F(ProfileController, ExitToPagePushesOnTheCurrentPageAndBackReturnsBelowIt)
{
    Build();
    WaitState& wait = States().GetWait();
    int32_t callbacks = 0;
    wait.WaitFrames(2);
    wait.ExitToPage(Page::kPageEdit, [&] { ++callbacks; });
    RunWait();
    EXPECT_EQ(Stack(), (std::vector<int32_t>{Page::kPageTop, Page::kPageEdit}));
    EXPECT_EQ(States().GetCurrent(), &States().GetSubMenu());
    EXPECT_EQ(callbacks, 1);
    Frame({kBack});
    RunWait();
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});

    // The pop exit and the predicate wait.
    ASSERT_TRUE(controller->PushPage(Page::kPageEdit));
    controller->ActivatePage();
    // The predicate captures hold by reference, so changing the variable later ends the wait. The
    // single frame after that both finds the predicate false and pops the page.
    bool hold = true;
    wait.WaitWhile([&] { return hold; });
    wait.ExitPop(nullptr);
    Frames(4);
    EXPECT_EQ(Top(), Page::kPageEdit) << "the predicate holds";
    hold = false;
    Frame();
    EXPECT_EQ(Top(), Page::kPageTop);
    EXPECT_FALSE(wait.IsWaiting());
}

// ---- The state manager ---------------------------------------------------------------------

TEST_F(ProfileController, AConfirmPopupGetsTheFrameUntilItHasClosed)
{
    Build();
    ConfirmPopupState& confirm = States().GetConfirm();
    std::vector<int32_t> answers;
    ASSERT_TRUE(confirm.Open(ConfirmPopupState::kKindYesNo, [&](int32_t a) { answers.push_back(a); }, "Question"));
    EXPECT_EQ(LastPopup()->text, "Question");
    // The refused Open must leave the first popup as it was: no second window is made, and the
    // first callback still gets its answer below.
    EXPECT_FALSE(confirm.Open(ConfirmPopupState::kKindNotice, nullptr, "Other")) << "one popup at a time";
    EXPECT_EQ(host.popups.size(), 1u);
    Frame({kDown});
    EXPECT_EQ(Model().topCursor, 0) << "the page waits behind the popup";
    Answer(1);
    EXPECT_EQ(answers, std::vector<int32_t>{1});
    EXPECT_TRUE(LastPopup()->destroyed);
    // The popup has been answered and destroyed, so the very next frame belongs to the page again
    // and the same key now moves the cursor.
    Frame({kDown});
    EXPECT_EQ(Model().topCursor, 1);
}

TEST_F(ProfileController, AnArmedWaitHoldsThePageAndThePopup)
{
    Build();
    std::vector<int32_t> answers;
    States().GetConfirm().Open(ConfirmPopupState::kKindNotice, [&](int32_t a) { answers.push_back(a); }, "N");
    WaitState& wait = States().GetWait();
    wait.WaitFrames(3);
    wait.ExitStay(nullptr);
    // The popup is ready to finish from the first frame on, so only the wait can be holding it
    // back. All three wait frames, the last one included, pass it by; it finishes in the fourth.
    // It closed without an answer, so its callback gets 0.
    LastPopup()->closing = true;
    Frames(3);
    EXPECT_TRUE(answers.empty()) << "the popup did not run during the wait";
    Frame();
    EXPECT_EQ(answers, std::vector<int32_t>{0});
}

TEST_F(ProfileController, APopupWithoutACallbackPopsThePageOnClosing)
{
    Build();
    ASSERT_TRUE(controller->PushPage(Page::kPageEdit));
    controller->ActivatePage();
    // With no callback given, the popup closes its page itself: it pops one page and plays the
    // back sound. A popup that should leave the page open needs a callback, even an empty one.
    States().GetConfirm().Open(ConfirmPopupState::kKindNotice, nullptr, "N");
    Answer(1);
    EXPECT_EQ(Stack(), std::vector<int32_t>{Page::kPageTop});
    EXPECT_TRUE(Sounded("se001.wav"));
}

TEST_F(ProfileController, LosingTheConnectionUnwindsPageByPageToTheTopMenu)
{
    flow.online = true;
    Build();
    ASSERT_TRUE(controller->IsOnline());
    Frame();
    ASSERT_TRUE(controller->PushPage(Page::kPageEdit));
    controller->ActivatePage();
    RunWait();
    // A changed value in the working copy, so that the last check can tell whether the unwind
    // through the edit menu restored the saved one.
    Model().profile->dayOfWeek = 9;
    ASSERT_TRUE(controller->PushPage(Page::kPagePlayerInfo));
    controller->ActivatePage();
    Frame();

    flow.online = false;
    int32_t interrupts = 0;
    std::vector<int32_t> tops;
    // The limit of 40 frames turns an unwind that hangs into failed checks instead of an endless
    // loop. Reaching page 2 is not enough to stop: returningToTop has to be cleared too, since the
    // keys come back only then.
    for (int32_t frame = 0; frame < 40 && (Top() != Page::kPageTop || States().returningToTop); ++frame) {
        Frame();
        interrupts += controller->IsEvent(ProfileEvent::kClosed) ? 1 : 0;
        // A page is noted only when it differs from the last one noted. The list gives the order
        // of the pages and does not depend on how many frames each takes to leave.
        if (tops.empty() || tops.back() != Top())
            tops.push_back(Top());
        if (frame == 0) {
            EXPECT_EQ(States().returningToTop, 1);
            EXPECT_EQ(States().stuck, 1) << "page 18 agreed but leaves through its wait";
            EXPECT_EQ(controller->GetHandlers().disabled, 1);
        }
    }
    EXPECT_EQ(interrupts, 1) << "page 18 was asked once";
    EXPECT_EQ(tops, (std::vector<int32_t>{Page::kPagePlayerInfo, Page::kPageEdit, Page::kPageTop}));
    EXPECT_EQ(States().returningToTop, 0);
    EXPECT_EQ(controller->GetHandlers().disabled, 0) << "the keys work again on page 2";
    EXPECT_EQ(Model().profile->dayOfWeek, GetSystemData()->profile.dayOfWeek) << "the edit menu discarded its edits";
}

TEST_F(ProfileController, AnUnwindGivesAnOpenPopupsWindowBackWithoutAnAnswer)
{
    flow.online = true;
    Build();
    Frame();
    ASSERT_TRUE(controller->PushPage(Page::kPageEdit));
    controller->ActivatePage();
    RunWait();
    int32_t answers = 0;
    // The popup is opened with a callback that counts, so an answer made up by the unwind would
    // show. The save question must not be answered for the player when the connection goes.
    States().GetConfirm().Open(ConfirmPopupState::kKindSaveQuestion, [&](int32_t) { ++answers; }, "Profile_confirm");
    flow.online = false;
    Frames(20);
    // This window ends as released, not as destroyed like one that was answered.
    EXPECT_TRUE(LastPopup()->released);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Top(), Page::kPageTop);
    EXPECT_EQ(States().returningToTop, 0);
}

// ---- The pick-one popups' records ---------------------------------------------------------

TEST(ProfilePopupRecords, EachPickOnePageNamesItsByteTextsAndOrder)
{
    // The records point at bytes inside this section and the rows compare the addresses, so the
    // section has to outlive each record made from it.
    SaveProfileSection section{};
    struct Row {
        int32_t page;
        const uint8_t* target;
        const char* header;
        const char* format;
        uint8_t count;
        int32_t cursorItem, markFirst;
        int32_t firstValue, lastValue;
    };
    // The day list starts its cursor on item 7, the position that holds day 1. Times map a
    // position to position + 1, so 24 items give 1 to 24. Tags start with value 0 at the top, and
    // only they set markFirst.
    const Row rows[] = {
        {7, &section.dayOfWeek, "Profile_Card_Playstyle_playtime", "Profile_Card_dow_%02d", 10, 7, 0, 4, 3},
        {8, &section.timeFrom, "Profile_Card_Playstyle_playtime", "Profile_Card_Time_%02d", 24, 0, 0, 1, 24},
        {9, &section.timeTo, "Profile_Card_Playstyle_playtime", "Profile_Card_Time_%02d", 24, 0, 0, 1, 24},
        {11, &section.tags[0], "Profile_Card_tag_header", "Profile_Card_tag_%03d", 135, 0, 1, 0, -2},
        {12, &section.tags[1], "Profile_Card_tag_header", "Profile_Card_tag_%03d", 135, 0, 1, 0, -2},
        {13, &section.tags[2], "Profile_Card_tag_header", "Profile_Card_tag_%03d", 135, 0, 1, 0, -2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.page);
        PopupItemRecord record;
        ASSERT_TRUE(MakePopupItemRecord(r.page, section, record));
        EXPECT_EQ(record.target, r.target);
        EXPECT_STREQ(record.headerTextId, r.header);
        EXPECT_STREQ(record.itemTextFormat, r.format);
        EXPECT_STREQ(record.groupNameFormat, "");
        EXPECT_EQ(record.groupCount, 1);
        EXPECT_EQ(record.firstValue, 0);
        EXPECT_EQ(record.itemCounts, std::vector<uint8_t>{r.count});
        EXPECT_EQ(record.cursorItem, r.cursorItem);
        EXPECT_EQ(record.markFirst, r.markFirst);
        EXPECT_EQ(record.mapping(0), r.firstValue);
        // The last tag position, 134, gives 135 or, while its character is locked, -1. A row with
        // -2 skips the check, and -2 cannot be mistaken for the -1 of a locked tag.
        if (r.lastValue != -2) {
            EXPECT_EQ(record.mapping(r.count - 1), r.lastValue);
        }
    }
    // For pages that pick nothing the function returns false and writes nothing. One record is
    // reused for all of them, so its target staying null covers every call.
    PopupItemRecord untouched;
    for (const int32_t page : {0, 6, 10, 14, 19})
        EXPECT_FALSE(MakePopupItemRecord(page, section, untouched)) << page;
    EXPECT_EQ(untouched.target, nullptr);
    // Maps list positions to stored day values, which do not run in order: position 4 holds 10,
    // and 1 to 3 come last. A saved day is therefore not its position in the list.
    const int32_t days[] = {4, 5, 6, 7, 10, 8, 9, 1, 2, 3};
    for (int32_t p = 0; p < 10; ++p)
        EXPECT_EQ(DayOfPosition(p), days[p]) << p;
}

TEST(ProfilePopupRecords, TheTagOrderSwapsThreePairsPlacesTag136AndHidesLockedTags)
{
    // The swapped pairs are 27 and 28, 31 and 32, 35 and 36. Tag 136 is placed at position 76, and
    // the rows after it give position + 1, as 77 gives 78. Position -1 stays -1, so a missing
    // position does not turn into a tag.
    const std::pair<int32_t, int32_t> rows[] = {
        {0, 0},    {26, 26},  {27, 28},  {28, 27},  {29, 29},  {30, 30},  {31, 32},  {32, 31}, {33, 33},
        {35, 36},  {36, 35},  {37, 37},  {75, 75},  {76, 136}, {77, 78},  {129, 130}, {135, 136}, {-1, -1},
    };
    for (const auto& [position, tag] : rows)
        EXPECT_EQ(TagOfPosition(position), tag) << position;
    // The characters whose state hides the tags at positions 130 to 134, in that order. Position
    // 132 asks character 66 and gives 133, or -1 when the open state is 2. The test reads the
    // current state, so it holds for locked and open characters alike.
    const int32_t owners[] = {5, 56, 66, 67, 125};
    for (int32_t k = 0; k < 5; ++k) {
        const int32_t position = 130 + k;
        const bool locked = GetCharacterOpenState(owners[k]) == 2;
        EXPECT_EQ(TagOfPosition(position), locked ? -1 : position + 1) << position;
    }
}

} // namespace
