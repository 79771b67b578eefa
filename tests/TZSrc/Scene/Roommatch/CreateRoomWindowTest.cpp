// The create-room window with scripted keys, a fake menu, a fake keyboard and the flow's
// kind set by hand: typed texts through the banned-word check (run by calling the worker's
// procedure, or on a real worker) and the flow's verification, the rows' edge cases, the
// focus and what OK writes into the room's settings.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "RoomWindowTestSupport.h"
#include "TZSrc/Common/game_ThreadObject.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Roommatch/CreateRoomWindow.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"

namespace createroomwindow_test {

using namespace roomwindow_test;
using Ctl = gameCreateRoomWindowController;

// Opens into the caller's buffer and, when told, submits `typed` cut to the capacity.
class FakeKeyboard : public GAME_VirtualKeyboard {
public:
    // Keeps the caller's pointer and writes through it later in Update, so the buffer has to live
    // until the entry ends. The arguments are recorded for the tests to compare.
    int32_t OpenEmpty(int32_t pad, char16_t* b, int32_t size, int32_t, int32_t m) override
    {
        ++opened;
        openPad = pad;
        buffer = b;
        capacity = size;
        mode = m;
        open = 1;
        std::fill(b, b + size, u'\0');
        return 1;
    }
    // Delivers a scripted outcome once. While next is kBusy the keyboard stays open; a confirm or
    // cancel closes it and sets next back to kBusy, so the following call returns kNotOpen. An
    // outcome scripted while the keyboard is closed waits, because the early return leaves next
    // alone.
    int32_t Update() override
    {
        if (!open)
            return kNotOpen;
        if (next == kConfirmed) {
            std::fill(buffer, buffer + capacity, u'\0');
            // The condition i + 1 < capacity keeps the last unit for the terminator: with a
            // capacity of 9, "ABCDEFGHIJK" arrives as the eight units "ABCDEFGH".
            for (int32_t i = 0; i + 1 < capacity && i < int32_t(typed.size()); ++i)
                buffer[i] = typed[size_t(i)];
        }
        const int32_t r = next;
        if (r != kBusy)
            open = 0;
        next = kBusy;
        return r;
    }
    int32_t IsOpen() override { return open; }
    void Submit(std::u16string text) { typed = std::move(text), next = kConfirmed; }
    void Cancel() { next = kCancelled; }

    int32_t opened = 0, openPad = -1, capacity = 0, mode = -1, open = 0, next = kBusy;
    char16_t* buffer = nullptr;
    std::u16string typed;
};

FakeKeyboard* g_keyboard = nullptr;
// The window's services are plain function pointers, so the fakes can reach a test's choices only
// through globals like these.
bool g_userContent = true;
int32_t g_checks = 0;
std::u16string g_banned = u"Bad";
// Called from inside the check, which lets a test change the window while a verdict is still being
// worked out.
void (*g_duringCheck)() = nullptr;

// Needs a buffer of 32 units, cleans it in place and returns 1 for a pass and 0 for a banned text.
// The search runs on the cleaned text, so "B*ad" becomes "Bad" and is refused too.
int32_t FakeCheck(char16_t* text, std::size_t)
{
    ++g_checks;
    if (g_duringCheck)
        g_duringCheck();
    // Symbols go, as the real check removes them: '*' stands for one here.
    std::u16string kept;
    for (int32_t i = 0; i < 32 && text[i]; ++i)
        if (text[i] != u'*')
            kept += text[i];
    // Clears all 32 units before copying, because the cleaned text can be shorter. Otherwise
    // "New*Room" would become "NewRoom" with the old last letter still behind it. At most 32 units
    // were kept, so the copy fits.
    std::fill(text, text + 32, u'\0');
    std::copy(kept.begin(), kept.end(), text);
    return kept.find(g_banned) == std::u16string::npos ? 1 : 0;
}
bool UserContent() { return g_userContent; }
const char16_t* Profile() { return u"Player One"; }
// Leaves the window without a worker. The tests then run the check themselves, at a point they
// choose and on their own thread.
game_ThreadObject* NoThread() { return nullptr; }

class CreateRoomWindowTest : public RoomWindowTest {
protected:
    // The flow is a singleton, so its room settings and kind are saved here and put back in
    // TearDown. The kind is set to 2 before the window is built, the value at which the window
    // treats a verification as over.
    void SetUp() override
    {
        RoomWindowTest::SetUp();
        g_keyboard = &keyboard;
        g_userContent = true;
        g_checks = 0;
        g_duringCheck = nullptr;
        saved = NetworkFlow::GetInstance().RoomParameters;
        savedKind = NetworkFlow::GetInstance().flowKind;
        NetworkFlow::GetInstance().flowKind = 2;
        window = std::make_unique<Ctl>(menu, Ctl::Services{&keyboard, &NoThread, &FakeCheck, &UserContent, &Profile});
    }
    // The window goes first, while the menu, the keyboard and the flow it works with are still in
    // place. The base fixture is taken down last.
    void TearDown() override
    {
        window.reset();
        NetworkFlow::GetInstance().RoomParameters = saved;
        NetworkFlow::GetInstance().flowKind = savedKind;
        g_keyboard = nullptr;
        g_duringCheck = nullptr;
        RoomWindowTest::TearDown();
    }
    // Prepare has to come before Show. Tests call this themselves, since some change the services
    // or the globals first.
    void ShowWindow()
    {
        window->Prepare("Online_Roommatch_Setting_Header");
        Show(*window);
    }
    CreateRoomWindowUI& UI() { return *window->GetCreateWindowUI(); }
    std::u16string RowText(int32_t row) { return UI().GetCreateRow(row)->GetText(); }
    void Frame() { Step(*window); }
    void SetFlowKind(int32_t kind) { NetworkFlow::GetInstance().flowKind = kind; }
    // The worker's turn.
    void Worker() { CreateRoomTextCheckProc(window.get()); }
    // Typed into the current text row and passed by both checks.
    void Type(std::u16string text)
    {
        // Opens the keyboard on the row under the cursor. The text is submitted only after that,
        // and the next frame picks it up.
        Press(*window, kRoomKeyDecide);
        keyboard.Submit(std::move(text));
        Frame();
        // An empty text ends the entry at once and never becomes pending, so the steps below are
        // skipped. A banned text must not be typed through this helper: it would end in the notice
        // and not in the flow.
        if (window->GetCheckState() == Ctl::kCheckPending) {
            Worker();
            Frame();   // the passed check asks the flow
            // Each change of the kind gets a frame of its own, because the window has to see the
            // verification running at 15 before the return to 2 can count as its end.
            SetFlowKind(15);
            Frame();
            SetFlowKind(2);
            Frame();
        }
    }
    // Leaves the notice 12 frames before its key and 30 after it, so callers can expect it closed
    // and the keys back with the window.
    void CloseNotice()
    {
        Steps(*window, 12);
        keys.Press(3);   // the notice's own decide key
        Steps(*window, 30);
    }

    FakeMenu menu;
    FakeKeyboard keyboard;
    std::unique_ptr<Ctl> window;
    NetworkFlow::State::RoomParameterBlock saved;
    int32_t savedKind = 0;
};

TEST_F(CreateRoomWindowTest, ATypedNamePassesBothChecksAndTheRowTakesItsCleanedText)
{
    ShowWindow();
    EXPECT_EQ(RowText(0), u"Player One") << "the player's name";
    EXPECT_STREQ(window->GetFrameWindow()->GetName(), "CreateRoomPopup");
    Press(*window, kRoomKeyDecide);
    EXPECT_EQ(keyboard.opened, 1);
    // Room for 20 units and the terminator.
    EXPECT_EQ(keyboard.capacity, 21);
    EXPECT_EQ(keyboard.mode, 0);
    EXPECT_TRUE(window->IsTextEntryActive());
    keyboard.Submit(u"New*Room");
    Frame();
    EXPECT_EQ(window->GetCheckState(), Ctl::kCheckPending);
    // The raw text, star included, already stands in the settings while the check is pending. This
    // is why a refusal has to clear it again.
    EXPECT_EQ(std::u16string(NetworkFlow::GetInstance().RoomParameters.name), u"New*Room");
    Worker();
    EXPECT_EQ(window->GetCheckState(), Ctl::kCheckPassed);
    Frame();
    // A passed check alone does not end the entry: it posts one request to the menu, and the row
    // waits for the answer.
    EXPECT_EQ(menu.requests, std::vector<int32_t>{kRoomRequestCheckName});
    EXPECT_EQ(RowText(0), u"Player One") << "not before the flow's verification";
    SetFlowKind(15);
    Frame();
    SetFlowKind(2);
    Frame();
    EXPECT_FALSE(window->IsTextEntryActive());
    // The star is gone because the check cleaned the text in place, and the row takes that version
    // and not the typed one.
    EXPECT_EQ(RowText(0), u"NewRoom");
}

TEST_F(CreateRoomWindowTest, AnEmptyNameKeepsTheNameAndAnEmptyKeywordClearsIt)
{
    ShowWindow();
    Type(u"");
    EXPECT_EQ(RowText(0), u"Player One");
    // The empty name did not reach the check at all.
    EXPECT_EQ(g_checks, 0);
    EXPECT_FALSE(window->IsTextEntryActive());
    Press(*window, kRoomKeyDown);
    Type(u"key");
    ASSERT_EQ(RowText(1), u"key");
    EXPECT_STREQ(reinterpret_cast<const char*>(NetworkFlow::GetInstance().RoomParameters.keyword), "key");
    // The whole list is compared, so this also shows that the empty name before it posted no
    // request.
    EXPECT_EQ(menu.requests, std::vector<int32_t>{kRoomRequestCheckKeyword});
    // For a keyword, empty is a real choice meaning none, so both the row and the bytes in the
    // settings are cleared. An empty name is ignored and the old one stays.
    Type(u"");
    EXPECT_EQ(RowText(1), u"");
    EXPECT_EQ(NetworkFlow::GetInstance().RoomParameters.keyword[0], 0);
    EXPECT_FALSE(window->IsTextEntryActive());
}

TEST_F(CreateRoomWindowTest, AKeywordIsAsciiAndFillsAtMostEightBytes)
{
    ShowWindow();
    Press(*window, kRoomKeyDown);
    Press(*window, kRoomKeyDecide);
    // Eight bytes and the terminator. The keyword's mode also differs from the name's, 5 against
    // 0.
    EXPECT_EQ(keyboard.capacity, 9);
    EXPECT_EQ(keyboard.mode, 5);
    keyboard.Submit(u"ABCDEFGHIJK");
    Frame();
    const uint8_t* bytes = NetworkFlow::GetInstance().RoomParameters.keyword;
    // Built with an explicit length of 8, so this does not rely on a terminator; the byte after it
    // is checked by itself.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 8), "ABCDEFGH") << "the keyboard keeps 8";
    EXPECT_EQ(bytes[8], 0);
    Worker();
    Frame();
    SetFlowKind(15);
    Frame();
    SetFlowKind(2);
    Frame();
    EXPECT_EQ(RowText(1), u"ABCDEFGH");
    // What a keyboard without the ASCII mode would let through stays out.
    Type(u"a\u00E9b\u3042c");
    // Five typed units become three. The fake check only removes stars, so it is the window that
    // drops the two letters outside ASCII.
    EXPECT_EQ(RowText(1), u"abc");
    EXPECT_STREQ(reinterpret_cast<const char*>(NetworkFlow::GetInstance().RoomParameters.keyword), "abc");
}

TEST_F(CreateRoomWindowTest, ResetRestoresTheBuiltNameNotTheLastAcceptedOne)
{
    ShowWindow();
    Type(u"Accepted");
    ASSERT_EQ(RowText(0), u"Accepted");
    Press(*window, kRoomKeyRight);   // a text row ignores left and right
    EXPECT_EQ(RowText(0), u"Accepted");
    // From row 0 to row 2, the first choice row, so the reset has both a text and a choice to
    // restore.
    Press(*window, kRoomKeyDown);
    Press(*window, kRoomKeyDown);
    Press(*window, kRoomKeyRight);
    ASSERT_STREQ(UI().GetRow(2)->GetValueTextId(), "Online_Gachi");
    Press(*window, kRoomKeyReset);
    EXPECT_EQ(RowText(0), u"Player One");
    EXPECT_STREQ(UI().GetRow(2)->GetValueTextId(), "Online_Anyone");
    EXPECT_EQ(menu.requests, std::vector<int32_t>{kRoomRequestCheckName}) << "reset posts nothing";
}

TEST_F(CreateRoomWindowTest, ARejectedNameShowsTheNoticeAndTheRowKeepsItsText)
{
    ShowWindow();
    Press(*window, kRoomKeyDecide);
    keyboard.Submit(u"Bad name");
    Frame();
    Worker();
    EXPECT_EQ(window->GetCheckState(), Ctl::kCheckRejected);
    Frame();
    // The verdict is acted on in the frame after the worker stored it: pending, rejected, notice,
    // and idle again once the notice is closed.
    EXPECT_EQ(window->GetCheckState(), Ctl::kCheckNotice);
    EXPECT_TRUE(window->GetNotice()->IsShowing());
    EXPECT_STREQ(window->GetNotice()->MessageText().GetTextID(), "Common_ErrorPop_PlayerName");
    // The typed text was copied here when it was submitted, so the refusal had to take it out
    // again. No request went to the menu.
    EXPECT_EQ(NetworkFlow::GetInstance().RoomParameters.name[0], u'\0');
    EXPECT_TRUE(menu.requests.empty());
    CloseNotice();
    EXPECT_FALSE(window->IsTextEntryActive());
    EXPECT_EQ(window->GetCheckState(), Ctl::kCheckIdle);
    EXPECT_EQ(RowText(0), u"Player One");
}

TEST_F(CreateRoomWindowTest, RefusedUserContentShowsItsNoticeAndNoKeyboard)
{
    g_userContent = false;
    ShowWindow();
    Press(*window, kRoomKeyDecide);
    EXPECT_EQ(keyboard.opened, 0);
    EXPECT_TRUE(window->IsNoticeShown());
    EXPECT_STREQ(window->GetNotice()->MessageText().GetTextID(), "NTER_UGCLimited_Common");
    // Down would move the cursor to row 1 if the window still listened. The same key is tried
    // again after the notice has closed, and moves it then.
    Press(*window, kRoomKeyDown);
    EXPECT_EQ(UI().GetCursor(), 0) << "the notice holds the keys";
    CloseNotice();
    EXPECT_FALSE(window->IsNoticeShown());
    Press(*window, kRoomKeyDown);
    EXPECT_EQ(UI().GetCursor(), 1);
}

TEST_F(CreateRoomWindowTest, AFailedOnlineVerificationRevertsOnceTheFlowKindIsBackAtTwo)
{
    ShowWindow();
    Press(*window, kRoomKeyDecide);
    keyboard.Submit(u"Fine");
    Frame();
    Worker();
    Frame();
    SetFlowKind(15);
    Frame();
    // Passing through 16 is what separates failure from success. From 15 straight back to 2 the
    // text is accepted; by way of 16 it is dropped, but only when 2 returns, so the entry stays
    // active for as long as the error is up.
    SetFlowKind(16);   // the flow's error notice
    Steps(*window, 5);
    EXPECT_TRUE(window->IsTextEntryActive());
    SetFlowKind(2);
    Frame();
    EXPECT_FALSE(window->IsTextEntryActive());
    EXPECT_EQ(RowText(0), u"Player One");
    EXPECT_EQ(NetworkFlow::GetInstance().RoomParameters.name[0], u'\0');
}

TEST_F(CreateRoomWindowTest, ACancelledKeyboardEndsTheEntryWithoutChange)
{
    ShowWindow();
    Press(*window, kRoomKeyDecide);
    keyboard.Cancel();
    Frame();
    EXPECT_FALSE(window->IsTextEntryActive());
    EXPECT_EQ(RowText(0), u"Player One");
    // Nothing was written to the buffer and no check was started.
    EXPECT_EQ(g_checks, 0);
}

TEST_F(CreateRoomWindowTest, AVerdictCountsOnlyForTheCheckItWasStartedFor)
{
    ShowWindow();
    Press(*window, kRoomKeyDecide);
    keyboard.Submit(u"Fine");
    Frame();
    // The window goes away while the worker checks: its verdict is dropped.
    static Ctl* self = nullptr;
    // The hook is a plain function pointer and its lambda may not capture, so the window is
    // reached through a static.
    self = window.get();
    // The release happens after the worker has picked up the text and before it stores its
    // verdict. The text would pass, so a verdict that still counted would show as kCheckPassed.
    g_duringCheck = [] { self->ReleaseWindowUI(); };
    Worker();
    g_duringCheck = nullptr;
    EXPECT_EQ(window->GetCheckState(), Ctl::kCheckIdle);
    Worker();
    EXPECT_EQ(window->GetCheckState(), Ctl::kCheckIdle) << "nothing to check";
}

TEST_F(CreateRoomWindowTest, TheWorkerThreadChecksTheText)
{
    // SetUp built a window without a worker. It is destroyed before another one is built on the
    // same menu and keyboard.
    window.reset();
    const Ctl::Services threaded{&keyboard, &CreateThreadObject, &FakeCheck, &UserContent, &Profile};
    window = std::make_unique<Ctl>(menu, threaded);
    ShowWindow();
    Press(*window, kRoomKeyDecide);
    keyboard.Submit(u"Bad one");
    Frame();
    // The limit makes a stuck worker fail the check below instead of hanging the run. The loop
    // runs no frames, so the state stops at rejected and does not move on to the notice.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (window->GetCheckState() == Ctl::kCheckPending && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(window->GetCheckState(), Ctl::kCheckRejected);
}

TEST_F(CreateRoomWindowTest, ChoiceRowsWrapAndOkWritesTheRoomsSettings)
{
    ShowWindow();
    for (int32_t i = 0; i < 5; ++i)
        Press(*window, kRoomKeyDown);
    ASSERT_EQ(UI().GetCursor(), 5);
    // The row starts on Online_None, so three steps reach Online_3P, the last value, and a fourth
    // returns to the first.
    for (int32_t i = 0; i < 3; ++i)
        Press(*window, kRoomKeyRight);
    EXPECT_STREQ(UI().GetRow(5)->GetValueTextId(), "Online_3P");
    Press(*window, kRoomKeyRight);
    EXPECT_STREQ(UI().GetRow(5)->GetValueTextId(), "Online_None") << "right on 3P wraps";
    Press(*window, kRoomKeyUp);
    Press(*window, kRoomKeyUp);
    Press(*window, kRoomKeyUp);
    ASSERT_EQ(UI().GetCursor(), 2);
    Press(*window, kRoomKeyLeft);
    EXPECT_STREQ(UI().GetRow(2)->GetValueTextId(), "Online_WithFriend") << "left on Anyone wraps";
    EXPECT_STREQ(UI().GetRow(3)->GetValueTextId(), "Online_SearchCondition_World_near");
    EXPECT_STREQ(UI().DescriptionId(), "Online_WithFriend_Text");
    // Three steps lead from row 2 to row 5, and the fourth leaves the rows for the buttons.
    for (int32_t i = 0; i < 4; ++i)
        Press(*window, kRoomKeyDown);
    EXPECT_TRUE(UI().ButtonsFocused()) << "down on the last row";
    EXPECT_STREQ(UI().DescriptionId(), "Online_Roommatch_Menu_make_text");
    // The focus lands on the NG button first, so OK takes a further step to the right.
    Settle(*window);
    EXPECT_TRUE(IsButtonFocused(UI().NgButton()));
    Press(*window, kRoomKeyRight);
    Settle(*window);
    EXPECT_TRUE(IsButtonFocused(UI().OkButton()));
    // Written out instead of using Press, so that the menu allows input for just the one Update
    // that sees the key. It is off again before the checks, since allowed input is what tells the
    // window that the flow is done.
    menu.inputAllowed = false;   // the flow takes the request
    keys.Press(kRoomKeyDecide);
    menu.inputAllowed = true;
    window->Update();
    menu.inputAllowed = false;
    EXPECT_EQ(menu.requests, std::vector<int32_t>{kRoomRequestCommit});
    EXPECT_EQ(window->GetResult(), 1);
    EXPECT_TRUE(window->IsAwaitingFlow());
    // The settings hold codes and not the rows' own values: Online_WithFriend is written as 14 and
    // the near world as 19. The name was never edited and is still the player's.
    const NetworkFlow::State::RoomParameterBlock& room = NetworkFlow::GetInstance().RoomParameters;
    EXPECT_EQ(std::u16string(room.name), u"Player One");
    EXPECT_EQ(room.purpose, 14) << "with friends";
    EXPECT_EQ(room.world, 19) << "near players";
    EXPECT_EQ(room.customTeam, 20);
    EXPECT_EQ(room.privatePlaces, 9);
    EXPECT_EQ(room.memberLimit, 8);
    EXPECT_EQ(room.roomKind, 1);
    EXPECT_EQ(room.roomMode, 28);
    // Waiting past the key delay shows that time alone does not end the wait.
    Steps(*window, kRoomWindowKeyDelay + 5);
    EXPECT_TRUE(window->IsAwaitingFlow()) << "while the flow works";
    // A create request that failed gives the menu, and the window, the keys back.
    menu.inputAllowed = true;
    Frame();
    EXPECT_FALSE(window->IsAwaitingFlow());
    EXPECT_TRUE(window->IsActive());
}

TEST_F(CreateRoomWindowTest, NgAndCancelLeaveTheSettingsAndTheMenuLearnsThePopupClosed)
{
    ShowWindow();
    Press(*window, kRoomKeyCancel);
    EXPECT_EQ(menu.requests, std::vector<int32_t>{kRoomRequestLeave});
    EXPECT_EQ(window->GetResult(), 0);
    // The request is posted at once, but the popup takes some frames to close, and only then does
    // the menu get its notice.
    Steps(*window, 30);
    EXPECT_FALSE(window->IsShowing());
    EXPECT_EQ(menu.notices, std::vector<std::string>{"create closed"});
    // After the release the window must hold no popup: each slot of the shared pool has to be free
    // again.
    window->ReleaseWindowUI();
    EXPECT_EQ(window->GetWindowUI(), nullptr);
    for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
        EXPECT_TRUE(Scene::Common::UI::GetPopupWindow(i)->IsFree());
}

} // namespace createroomwindow_test
