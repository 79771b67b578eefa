// The checked name entry with a scripted keyboard, a fake online flow, the popup pool
// (which a test can fill) and either its real worker thread or one the test steps by hand:
// the local and online paths with their endings, the notices, the reset or new opening
// while the worker checks, destruction during an entry, and a request 68 the flow does
// not take.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "../../UI/Popup/PopupTestSupport.h"
#include "../../UI/UITestSupport.h"
#include "TZSrc/Common/game_CriticalSection.h"
#include "TZSrc/Common/game_ThreadObject.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/WordFilter/VerifyVirtualKeyboard.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"

namespace {

using Scene::Common::UI::NoticePopupController;
using Scene::Common::UI::VerifyVirtualKeyboard;
using Scene::Common::UI::VerifyVirtualKeyboardWorker;
using VK = VerifyVirtualKeyboard;

// The keyboard as the name entry sees it: opens empty, closes when the test types or
// cancels, answers the status once and 0 from then on.
class ScriptedKeyboard final : public GAME_VirtualKeyboard {
public:
    // The call keeps the caller's buffer pointer and Type writes through it later, so the buffer
    // must live until Detach. The initial text is recorded for the tests but not copied into the
    // buffer.
    int32_t Open(int32_t pad, char16_t* buffer, int32_t size, const char16_t* initial, int32_t, int32_t mode) override
    {
        ++opens;
        lastPad = pad;
        lastSize = size;
        // A null initial text is recorded as "?", so a test can tell it from an empty one.
        lastInitial = initial ? std::u16string(initial) : u"?";
        mode_ = mode;
        buffer_ = buffer;
        size_ = size;
        std::fill_n(buffer, size, u'\0');
        open_ = 1;
        // An answer left from the opening before is dropped here; otherwise the new entry would
        // end in its first frame.
        answer_ = kBusy;
        return 1;
    }
    int32_t Update() override
    {
        if (!open_)
            return kNotOpen;
        // The answer is taken once and replaced by kBusy. Confirming or cancelling also closes the
        // keyboard, so the next call gives kNotOpen. With holdOpen set it stays open and the next
        // call gives kBusy.
        const int32_t r = answer_;
        if (r == kCancelled || r == kConfirmed)
            open_ = holdOpen ? 1 : 0;
        answer_ = kBusy;
        return r;
    }
    int32_t IsOpen() override { return open_; }
    int32_t GetMode() override { return mode_; }
    void Detach(const char16_t* buffer) override
    {
        // The buffer is let go only if it is the one in use, so an entry that ends late cannot
        // take the keyboard from another. The count rises just for such a match.
        if (buffer == buffer_) {
            buffer_ = nullptr;
            ++detaches;
        }
    }
    void Type(std::u16string_view text)
    {
        // After a Detach there is no buffer: the text goes nowhere, but the keyboard still answers
        // kConfirmed.
        if (buffer_) {
            // One unit is kept for the NUL, so a text of size_ units or more is cut to size_ - 1.
            const size_t n = std::min<size_t>(text.size(), size_ - 1);
            std::copy_n(text.data(), n, buffer_);
            buffer_[n] = u'\0';
        }
        answer_ = kConfirmed;
    }
    void Cancel() { answer_ = kCancelled; }
    // No answer is given: Update returns kNotOpen from here on, as when something else has taken
    // the keyboard.
    void Close() { open_ = 0; }
    const char16_t* Target() const { return buffer_; }

    int opens = 0, detaches = 0;
    int32_t lastPad = -1, lastSize = 0;
    std::u16string lastInitial;
    bool holdOpen = false;

private:
    int32_t open_ = 0, mode_ = 0, answer_ = kBusy;
    char16_t* buffer_ = nullptr;
    int32_t size_ = 0;
};

class FakeFlow final : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return chat; }
    int32_t PushRequest(int32_t code) override
    {
        // The code is recorded before the answer is chosen, so a refused request also counts as
        // pushed.
        pushed.push_back(code);
        return acceptPush ? 1 : 0;
    }
    bool IsOnline() override { return online; }

    bool online = false;
    bool acceptPush = true;
    std::vector<int32_t> pushed;
    char chat[NetworkFlow::kChatTextSize] = {};
};

// A worker the test calls by hand (on a thread of its choosing).
class ManualThread final : public game_ThreadObject {
public:
    // Stop() is called while this class's part of the object still exists. From the base
    // destructor, virtual calls would no longer reach the overrides below.
    ~ManualThread() override { Stop(); }
    // Success is reported but no thread starts, so the entry counts as having a worker while
    // nothing runs until a test uses Call.
    int32_t StartThread(Entry, void*, int32_t, int32_t) override { return 1; }
    void ExitThread() override {}
    bool IsFinished() override { return true; }
    void CloseThread() override {}
    // One call is one round of the worker loop, run on the caller's thread. The return value is
    // the pause in milliseconds that the worker asks for.
    int32_t Call() { return callback(userData); }
};

// This points to the latest worker made and does not own it. Tests may use it while the entry that
// asked for the worker is alive.
ManualThread* g_manual = nullptr;
game_ThreadObject* MakeManualThread()
{
    g_manual = new ManualThread;
    return g_manual;
}
// This plays a failed worker creation.
game_ThreadObject* NoThread() { return nullptr; }

// A check that holds until released, then accepts.
std::atomic<int> g_entered{0};
// The two flags form a handshake: the check sets g_entered, then waits for g_release. Both must be
// back at 0 before another check can be held.
std::atomic<int> g_release{0};
int32_t HeldAcceptance(char16_t*, std::size_t)
{
    g_entered = 1;
    while (g_release.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}
// The exception leaves the check itself, so it is up to the worker function to catch it.
int32_t OutOfMemory(char16_t*, std::size_t) { throw std::bad_alloc(); }

// The flow, the popup pool, the key source, the text check and the game state are shared by the
// whole process. They are set before each test and put back after it, since the tests would
// otherwise see each other's leavings.
class VerifyVirtualKeyboardTest : public uitest::ReportFolderTest {
protected:
    void SetUp() override
    {
        uitest::ReportFolderTest::SetUp();
        NetworkFlow::ResetForTests();
        SetNetworkFlowRequests(&flow_);
        Scene::Common::UI::ResetPopupWindowPool();
        Scene::Common::UI::SetPopupKeySource(&keys_);
        GetGameState()->Init();
        g_manual = nullptr;
        g_entered = 0;
        g_release = 0;
    }
    void TearDown() override
    {
        // The replaced check is static and would outlive the test that set it. The key source and
        // the flow requests point to members of this fixture, so they are cleared before those
        // members are destroyed.
        VK::SetTextCheckForTests(nullptr);
        Scene::Common::UI::SetPopupKeySource(nullptr);
        Scene::Common::UI::ResetPopupWindowPool();
        SetNetworkFlowRequests(nullptr);
        NetworkFlow::ResetForTests();
        GetGameState()->Init();
        uitest::ReportFolderTest::TearDown();
    }

    // The flow is online and idle in its menu: the online path applies.
    void GoOnline()
    {
        // All three settings are needed: online, the menu flow and its idle step.
        // TheLocalPathWhenTheOnlineOneDoesNotApply takes them away one at a time.
        flow_.online = true;
        NetworkFlow::State& s = NetworkFlow::GetInstance();
        s.flow = NetworkFlow::kFlowMenu;
        s.step = NetworkFlow::kStepMenuIdle;
    }
    // One frame: the flow publishes the keyboard's status, the entry updates, the popup
    // host moves the windows.
    bool Frame(VK& vk)
    {
        // The keyboard must be asked first and once per frame: it gives its answer a single time,
        // and the entry reads it from the flow state in the same frame. The popup host comes last,
        // so a notice opened by this update is already moved in this frame.
        NetworkFlow::GetInstance().keyboardStatus = keyboard_.Update();
        const bool ended = vk.Update();
        popuptest::StepHost();
        return ended;
    }
    // Frames (the real worker checking meanwhile) until the entry ends.
    bool RunToEnd(VK& vk, int limit = 5000)
    {
        for (int i = 0; i < limit; ++i) {
            if (Frame(vk))
                return true;
            // The wait gives the real worker thread time to run. In the other states each frame
            // moves the entry on by itself, so no time is spent there. The limit keeps a stuck
            // entry from hanging the test.
            if (vk.GetState() == VK::kStateLocalCheck)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // The notice up: decide closes it, and the entry ends.
    bool CloseNotice(VK& vk)
    {
        for (int i = 0; i < 200; ++i) {
            // The key is pressed on every fourth frame and cleared right after it, so each press
            // lasts one frame with frames without a key between. The window check skips the press
            // while the notice cannot yet take it.
            if (i % 4 == 0 && vk.GetPopup() && vk.GetPopup()->IsActive())
                keys_.Press(NoticePopupController::kButtonDecide);
            const bool ended = Frame(vk);
            keys_.Clear();
            if (ended)
                return true;
        }
        return false;
    }
    static std::string NoticeMessage(VK& vk)
    {
        // The empty string covers both no notice and a notice without a window, so rows that
        // expect no message can compare with "".
        NoticePopupController* notice = vk.GetPopup();
        return notice && notice->GetWindow() ? notice->MessageText().GetTextID() : "";
    }
    static void SetName(char16_t (&name)[VK::kNameUnits], std::u16string_view text)
    {
        // The array is cleared first so that no rest of a longer name stays behind. The copy is
        // not bounded, so the text must be shorter than kNameUnits.
        std::fill(std::begin(name), std::end(name), u'\0');
        std::copy(text.begin(), text.end(), name);
    }

    FakeFlow flow_;
    ScriptedKeyboard keyboard_;
    popuptest::ScriptedKeys keys_;
};

TEST_F(VerifyVirtualKeyboardTest, WithoutKeyboardOrWorkerNothingOpens)
{
    // The online path would apply here, so the empty request list below shows that Open gave up
    // before it told the flow anything.
    GoOnline();
    VK noKeyboard(nullptr, &CreateThreadObject);
    EXPECT_FALSE(noKeyboard.Open(true, true));
    EXPECT_FALSE(noKeyboard.OpenLocal());
    EXPECT_FALSE(noKeyboard.IsKeyboardShown());
    EXPECT_EQ(noKeyboard.GetState(), VK::kStateIdle);
    // The keyboard is present this time and the worker is missing. The entry must not open the
    // keyboard, because no one could check the text typed into it.
    VK noWorker(&keyboard_, &NoThread);
    EXPECT_FALSE(noWorker.Open(true, true));
    EXPECT_EQ(noWorker.GetState(), VK::kStateIdle);
    EXPECT_TRUE(flow_.pushed.empty());
    EXPECT_EQ(keyboard_.opens, 0);
    EXPECT_EQ(NetworkFlow::GetInstance().nameText, nullptr);
}

TEST_F(VerifyVirtualKeyboardTest, AcceptedTextIsTakenWithoutItsSymbols)
{
    VK vk(&keyboard_, &CreateThreadObject);
    SetName(vk.committedName, u"old");
    ASSERT_TRUE(vk.OpenLocal());
    EXPECT_EQ(vk.GetState(), VK::kStateLocalEntry);
    EXPECT_EQ(keyboard_.lastSize, VK::kMaxLength);
    // An empty text and not a null one: the fake keyboard would have recorded null as "?".
    EXPECT_EQ(keyboard_.lastInitial, u"");
    EXPECT_EQ(keyboard_.lastPad, GetGameState()->GetMainPlayerPad());
    EXPECT_EQ(keyboard_.GetMode(), GAME_VirtualKeyboard::kModeNameLocal);
    EXPECT_EQ(std::u16string(vk.editedName), u"") << "the keyboard opens empty";
    // 0x2460 and 0x2605 are filter symbols, so five typed units become the three of "new". Both
    // the committed and the edited name must hold the cleaned text.
    keyboard_.Type(u"ne\u2460w\u2605");
    ASSERT_TRUE(RunToEnd(vk));
    EXPECT_EQ(vk.GetState(), VK::kStateAccepted);
    EXPECT_EQ(std::u16string(vk.committedName), u"new");
    EXPECT_EQ(std::u16string(vk.editedName), u"new");
    EXPECT_EQ(vk.GetPopup(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Frame(vk)) << "an ended entry keeps answering true";
}

TEST_F(VerifyVirtualKeyboardTest, RefusedTextShowsTheErrorNotice)
{
    VK vk(&keyboard_, &CreateThreadObject);
    SetName(vk.committedName, u"old");
    ASSERT_TRUE(vk.OpenLocal());
    keyboard_.Type(u"call 090");   // a telephone prefix
    // The verdict comes from the real worker, so the number of frames is not known. The loop ends
    // at the notice or after 5000 frames, and the assertion behind it tells which.
    for (int i = 0; i < 5000 && vk.GetState() != VK::kStateNotice; ++i) {
        Frame(vk);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(vk.GetState(), VK::kStateNotice);
    EXPECT_EQ(NoticeMessage(vk), VK::kRefusedMessage);
    ASSERT_TRUE(CloseNotice(vk));
    EXPECT_EQ(vk.GetState(), VK::kStateNotAccepted);
    EXPECT_EQ(vk.GetPopup(), nullptr);
    // A refusal leaves the name from before in place.
    EXPECT_EQ(std::u16string(vk.committedName), u"old");
    EXPECT_TRUE(Frame(vk));
}

TEST_F(VerifyVirtualKeyboardTest, EmptyEntries)
{
    {
        VK vk(&keyboard_, &CreateThreadObject);
        SetName(vk.committedName, u"old");
        ASSERT_TRUE(vk.OpenLocal());
        keyboard_.Type(u"");
        // One frame is enough, as an empty text needs no worker: the keyboard's answer and the
        // notice fall into the same update.
        Frame(vk);
        ASSERT_EQ(vk.GetState(), VK::kStateNotice) << "refused on the main thread, no check";
        EXPECT_EQ(NoticeMessage(vk), VK::kNameLengthMessage);
        ASSERT_TRUE(CloseNotice(vk));
        EXPECT_EQ(vk.GetState(), VK::kStateNotAccepted);
        EXPECT_EQ(std::u16string(vk.committedName), u"old");
    }
    {
        VK vk(&keyboard_, &CreateThreadObject);
        SetName(vk.committedName, u"old");
        // With this flag an empty text means no change. The first frame takes the keyboard's
        // answer and the second ends the entry as accepted. The committed name stays "old", and
        // the edited name is set back to it.
        vk.acceptEmpty = 1;
        ASSERT_TRUE(vk.OpenLocal());
        keyboard_.Type(u"");
        EXPECT_FALSE(Frame(vk));
        EXPECT_TRUE(Frame(vk));
        EXPECT_EQ(vk.GetState(), VK::kStateAccepted);
        EXPECT_EQ(vk.GetPopup(), nullptr);
        EXPECT_EQ(std::u16string(vk.committedName), u"old");
        EXPECT_EQ(std::u16string(vk.editedName), u"old");
    }
}

TEST_F(VerifyVirtualKeyboardTest, ACancelEndsTheEntryInItsFrame)
{
    VK vk(&keyboard_, &CreateThreadObject);
    SetName(vk.committedName, u"old");
    ASSERT_TRUE(vk.OpenLocal());
    // While the keyboard is busy the entry goes on, so the cancel below is what ends it.
    EXPECT_FALSE(Frame(vk));
    keyboard_.Cancel();
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateNotAccepted);
    EXPECT_EQ(vk.GetPopup(), nullptr);
    EXPECT_EQ(std::u16string(vk.committedName), u"old");

    // A keyboard that goes without an answer (another screen took it) ends the entry too.
    ASSERT_TRUE(vk.OpenLocal());
    keyboard_.Close();
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateNotAccepted);
}

TEST_F(VerifyVirtualKeyboardTest, TheLocalPathWhenTheOnlineOneDoesNotApply)
{
    struct Case {
        const char* what;
        bool checkOnline, allowOnline, online, menuIdle, acceptPush;
        bool pushes;
    };
    // Each row takes away exactly one condition, so each is shown to be needed. The last row meets
    // all conditions of the entry itself and fails at the push, which is why it is the one row
    // that expects a request.
    const Case cases[] = {
        {"online not allowed", true, false, true, true, true, false},
        {"not asked for", false, true, true, true, true, false},
        {"the flow is offline", true, true, false, true, true, false},
        {"the flow is not idle in its menu", true, true, true, false, true, false},
        {"the flow's ring refuses request 68", true, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        flow_.pushed.clear();
        flow_.online = c.online;
        flow_.acceptPush = c.acceptPush;
        NetworkFlow::State& s = NetworkFlow::GetInstance();
        s.flow = NetworkFlow::kFlowMenu;
        // 118 serves here as a step other than the idle one.
        s.step = c.menuIdle ? NetworkFlow::kStepMenuIdle : 118;
        VK vk(&keyboard_, &CreateThreadObject);
        ASSERT_TRUE(vk.Open(c.checkOnline, c.allowOnline)) << c.what;
        EXPECT_EQ(vk.GetState(), VK::kStateLocalEntry) << c.what;
        EXPECT_EQ(vk.onlineCheck, 0) << c.what;
        EXPECT_EQ(keyboard_.GetMode(), GAME_VirtualKeyboard::kModeNameLocal) << c.what;
        EXPECT_EQ(flow_.pushed.size(), c.pushes ? 1u : 0u) << c.what;
        // The local path must not leave the address of its text in the flow, not even after a
        // refused request.
        EXPECT_EQ(s.nameText, nullptr) << c.what;
    }
}

TEST_F(VerifyVirtualKeyboardTest, TheOnlinePathThenTheLocalCheckHasTheLastWord)
{
    GoOnline();
    VK vk(&keyboard_, &CreateThreadObject);
    SetName(vk.committedName, u"old");
    ASSERT_TRUE(vk.Open(true, true));
    NetworkFlow::State& s = NetworkFlow::GetInstance();
    EXPECT_EQ(vk.GetState(), VK::kStateOnlineEntry);
    EXPECT_EQ(vk.onlineCheck, 1);
    EXPECT_EQ(flow_.pushed, std::vector<int32_t>{NetworkFlow::kRequestCheckName});
    // This compares addresses: the flow reads the entry's own buffer, not a copy. That is why a
    // reset and the destructor have to clear the pointer.
    EXPECT_EQ(s.nameText, vk.editedName);
    EXPECT_EQ(keyboard_.GetMode(), GAME_VirtualKeyboard::kModeNameOnline);

    // The status is set by hand and Update is called directly, since Frame would overwrite it with
    // the keyboard's own status. The entry has to look at whether the keyboard is shown before it
    // takes this status as an ending.
    s.keyboardStatus = GAME_VirtualKeyboard::kNotOpen;
    vk.Update();
    EXPECT_EQ(vk.GetState(), VK::kStateOnlineEntry) << "the opening frame: status 0, but the keyboard is shown";

    s.nameCheckResult = NetworkFlow::kTextCheckPending;   // the flow took the request
    keyboard_.Type(u"x090");
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateOnlineCheck);
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateOnlineCheck) << "waits for the flow";
    // The flow's approval does not end the entry. The text still goes to the worker, which refuses
    // "x090" for the same digits as in the test of the refused text.
    s.nameCheckResult = NetworkFlow::kTextCheckAccepted;
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateOnlineAccepted);
    for (int i = 0; i < 5000 && vk.GetState() != VK::kStateNotice; ++i) {
        Frame(vk);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(vk.GetState(), VK::kStateNotice) << "the local check refused what the flow accepted";
    EXPECT_EQ(NoticeMessage(vk), VK::kRefusedMessage);
    ASSERT_TRUE(CloseNotice(vk));
    EXPECT_EQ(std::u16string(vk.committedName), u"old");

    // The entry ended with a refusal, but the flow still holds the address of its text until this
    // reset.
    vk.Reset();
    EXPECT_EQ(s.nameText, nullptr) << "a reset after an online entry forgets the text";
    EXPECT_EQ(vk.onlineCheck, 1) << "and keeps the path";
    EXPECT_EQ(vk.GetState(), VK::kStateIdle);
    EXPECT_FALSE(Frame(vk));
}

TEST_F(VerifyVirtualKeyboardTest, AnOnlineRefusalOpensTheKeyboardAgain)
{
    GoOnline();
    VK vk(&keyboard_, &CreateThreadObject);
    ASSERT_TRUE(vk.Open(true, true));
    NetworkFlow::State& s = NetworkFlow::GetInstance();
    keyboard_.holdOpen = true;   // the keyboard lingers after its answer
    keyboard_.Type(u"abc");
    Frame(vk);
    ASSERT_EQ(vk.GetState(), VK::kStateOnlineCheck);
    s.nameCheckResult = NetworkFlow::kTextCheckRejected;
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateOnlineRefused);
    // The entry waits for the keyboard to go before it opens it again; opening at once would meet
    // one that is still shown.
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateOnlineRefused) << "while the keyboard is shown";
    EXPECT_EQ(vk.GetPopup(), nullptr) << "the flow shows its own error";
    keyboard_.holdOpen = false;
    keyboard_.Close();
    // The old rejection is taken back, so the second entry does not meet it as its own result.
    s.nameCheckResult = NetworkFlow::kTextCheckPending;
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateOnlineEntry);
    EXPECT_EQ(keyboard_.opens, 2);
    EXPECT_EQ(std::u16string(vk.editedName), u"") << "opened again, empty";
    // Each opening sends its own request.
    EXPECT_EQ(flow_.pushed.size(), 2u);
}

TEST_F(VerifyVirtualKeyboardTest, OnlineEndings)
{
    struct Case {
        const char* what;
        int32_t result;
        // This counts the frames in the check state up to and including the one that ends it. With
        // 1 the loop below does not run; for the time-out it runs one frame fewer than the limit,
        // and the next frame must end the entry.
        int frames;
        std::u16string typed;
        uint8_t state;
        const char* notice;
    };
    const Case cases[] = {
        {"the online check failed", NetworkFlow::kTextCheckFailed, 1, u"abc", VK::kStateNotAccepted, ""},
        {"no answer within the time-out", NetworkFlow::kTextCheckPending, VK::kOnlineCheckTimeoutFrames, u"abc",
         VK::kStateNotAccepted, ""},
        {"an empty text the flow accepted", NetworkFlow::kTextCheckAccepted, 1, u"", VK::kStateNotice,
         VK::kNameLengthMessage},
    };
    for (const Case& c : cases) {
        GoOnline();
        // A row that ends in a notice takes a window, so each row starts with a fresh pool.
        Scene::Common::UI::ResetPopupWindowPool();
        VK vk(&keyboard_, &CreateThreadObject);
        ASSERT_TRUE(vk.Open(true, true)) << c.what;
        // The result is there before the text is typed. The frame that takes the text still just
        // enters the check state, and the result is acted on in the frame after it.
        NetworkFlow::GetInstance().nameCheckResult = c.result;
        keyboard_.Type(c.typed);
        Frame(vk);
        ASSERT_EQ(vk.GetState(), VK::kStateOnlineCheck) << c.what;
        for (int i = 1; i < c.frames; ++i)
            Frame(vk);
        EXPECT_EQ(vk.GetState(), VK::kStateOnlineCheck) << c.what << ": not before";
        Frame(vk);
        EXPECT_EQ(vk.GetState(), c.state) << c.what;
        EXPECT_EQ(NoticeMessage(vk), c.notice) << c.what;
    }
}

TEST_F(VerifyVirtualKeyboardTest, NoFreePopupWindowEndsTheEntryWithNothingShown)
{
    // With each window marked as open, none is free for the notice.
    for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
        Scene::Common::UI::GetPopupWindow(i)->SetState(Scene::Common::UI::CmnPopupWindow::kStateOpen);
    VK vk(&keyboard_, &MakeManualThread);
    ASSERT_TRUE(vk.OpenLocal());
    keyboard_.Type(u"x090");
    Frame(vk);
    ASSERT_EQ(vk.GetState(), VK::kStateLocalCheck);
    EXPECT_EQ(g_manual->Call(), VK::kWorkerPauseAfterRefusalMs);
    EXPECT_EQ(vk.GetState(), VK::kStateRefused);
    // The notice object exists but has no window, so no key could close it. The next frame must
    // end the entry by itself, or the player would wait for a notice that is not shown.
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateNotice);
    ASSERT_NE(vk.GetPopup(), nullptr);
    EXPECT_EQ(vk.GetPopup()->GetWindow(), nullptr) << "no window to show it in";
    Frame(vk);
    EXPECT_EQ(vk.GetState(), VK::kStateNotAccepted);
    EXPECT_EQ(vk.GetPopup(), nullptr);
}

TEST_F(VerifyVirtualKeyboardTest, TheWorkerActsOnlyInTheCheckState)
{
    // A worker called without an entry asks for the ordinary pause and does nothing else.
    EXPECT_EQ(VerifyVirtualKeyboardWorker(nullptr), VK::kWorkerPauseMs);
    VK vk(&keyboard_, &MakeManualThread);
    SetName(vk.committedName, u"old");
    EXPECT_EQ(g_manual->Call(), VK::kWorkerPauseMs) << "idle";
    ASSERT_TRUE(vk.OpenLocal());
    EXPECT_EQ(g_manual->Call(), VK::kWorkerPauseMs) << "the keyboard is open";
    keyboard_.Type(u"fine");
    Frame(vk);
    ASSERT_EQ(vk.GetState(), VK::kStateLocalCheck);
    // While the state is kStateLocalCheck it is the worker's turn: further updates neither decide
    // nor take the text.
    EXPECT_FALSE(Frame(vk)) << "the update leaves state 6 alone";
    EXPECT_EQ(vk.GetState(), VK::kStateLocalCheck);
    // The worker reports its verdict through the state and leaves the committed name alone. The
    // name changes in the main thread's next update, so code on that thread does not see it change
    // halfway.
    EXPECT_EQ(g_manual->Call(), VK::kWorkerPauseMs);
    EXPECT_EQ(vk.GetState(), VK::kStateAccepted);
    EXPECT_EQ(std::u16string(vk.committedName), u"old") << "taken by the main thread, at its update";
    EXPECT_TRUE(Frame(vk));
    EXPECT_EQ(std::u16string(vk.committedName), u"fine");
}

TEST_F(VerifyVirtualKeyboardTest, AnAllocationFailureOnTheWorkerIsARefusal)
{
    VK::SetTextCheckForTests(&OutOfMemory);
    VK vk(&keyboard_, &MakeManualThread);
    ASSERT_TRUE(vk.OpenLocal());
    keyboard_.Type(u"fine");
    Frame(vk);
    // The exception must not leave the worker function, as an uncaught exception on a thread ends
    // the program. An unchecked text counts as refused, with the same longer way back as any
    // refusal: the pause after a refusal.
    EXPECT_EQ(g_manual->Call(), VK::kWorkerPauseAfterRefusalMs);
    EXPECT_EQ(vk.GetState(), VK::kStateRefused);
}

TEST_F(VerifyVirtualKeyboardTest, AResetOrANewOpeningWhileTheWorkerChecks)
{
    VK::SetTextCheckForTests(&HeldAcceptance);
    VK vk(&keyboard_, &MakeManualThread);
    SetName(vk.committedName, u"old");
    ASSERT_TRUE(vk.OpenLocal());
    keyboard_.Type(u"first");
    Frame(vk);
    ASSERT_EQ(vk.GetState(), VK::kStateLocalCheck);
    std::thread worker([] { g_manual->Call(); });
    // Waiting for the flag makes sure that the reset falls into the middle of the check and not
    // before it.
    while (g_entered.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The check is released after this call, so a Reset that waited for the worker would hang
    // here.
    vk.Reset();
    g_release = 1;
    worker.join();
    EXPECT_EQ(vk.GetState(), VK::kStateIdle) << "the late verdict changed nothing";
    EXPECT_FALSE(Frame(vk));
    EXPECT_EQ(std::u16string(vk.committedName), u"old");

    // A new opening while the check of the one before still runs.
    g_entered = 0;
    g_release = 0;
    // The entry can be opened again after a reset, with the same worker.
    ASSERT_TRUE(vk.OpenLocal());
    keyboard_.Type(u"second");
    Frame(vk);
    std::thread late([] { g_manual->Call(); });
    while (g_entered.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // This opening, too, happens while the worker is held, so it must not wait for it either.
    ASSERT_TRUE(vk.OpenLocal());
    keyboard_.Type(u"third");
    Frame(vk);
    // The state is the same as when the check of "second" began. The state alone therefore cannot
    // tell a late verdict from a current one; the worker has to know which opening its text came
    // from.
    ASSERT_EQ(vk.GetState(), VK::kStateLocalCheck);
    g_release = 1;
    late.join();
    EXPECT_EQ(vk.GetState(), VK::kStateLocalCheck) << "the check of \"second\" reported nothing";
    // g_release is still 1, so this check passes without holding and accepts the third text.
    g_manual->Call();
    EXPECT_TRUE(Frame(vk));
    EXPECT_EQ(std::u16string(vk.committedName), u"third");
}

TEST_F(VerifyVirtualKeyboardTest, DestructionDuringAnOnlineEntryLeavesNothingPointingIntoIt)
{
    GoOnline();
    // Holding the entry by pointer lets the test choose the moment of destruction while the
    // keyboard and the flow live on.
    auto vk = std::make_unique<VK>(&keyboard_, &CreateThreadObject);
    ASSERT_TRUE(vk->Open(true, true));
    // Two pointers from outside lead into the entry now, the flow's and the keyboard's. Both must
    // be gone after the destruction, or the next typed text would be written to freed memory.
    ASSERT_EQ(NetworkFlow::GetInstance().nameText, vk->editedName);
    ASSERT_EQ(keyboard_.Target(), vk->editedName);
    vk.reset();
    EXPECT_EQ(NetworkFlow::GetInstance().nameText, nullptr);
    EXPECT_EQ(keyboard_.detaches, 1);
    EXPECT_EQ(keyboard_.Target(), nullptr);
    keyboard_.Type(u"late");   // writes nowhere
    // The destructor let go of the buffer but did not close the keyboard, so the answer still
    // arrives.
    EXPECT_EQ(keyboard_.Update(), GAME_VirtualKeyboard::kConfirmed);
}

TEST_F(VerifyVirtualKeyboardTest, DestructionDeletesAnOpenNoticeAndLeavesOthersTextAlone)
{
    char16_t otherScreen[32] = u"theirs";
    // The pointer belongs to another screen. A local entry did not set it, so neither its reset
    // nor its destructor may clear it.
    NetworkFlow::GetInstance().nameText = otherScreen;
    {
        VK vk(&keyboard_, &MakeManualThread);
        ASSERT_TRUE(vk.OpenLocal());
        keyboard_.Type(u"x090");
        Frame(vk);
        // The manual worker refuses the text and the next frame puts up the notice, so the reset
        // below meets a window in use.
        g_manual->Call();
        Frame(vk);
        ASSERT_EQ(vk.GetState(), VK::kStateNotice);
        ASSERT_NE(vk.GetPopup()->GetWindow(), nullptr);
        vk.Reset();
        EXPECT_EQ(NetworkFlow::GetInstance().nameText, otherScreen) << "a local entry's reset leaves it";
    }
    EXPECT_EQ(NetworkFlow::GetInstance().nameText, otherScreen);
    // The host is stepped once before each check, so window i is looked at after i + 1 steps. Each
    // window must be free, including the one the notice had.
    for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i) {
        popuptest::StepHost();
        EXPECT_TRUE(Scene::Common::UI::GetPopupWindow(i)->IsFree()) << "window " << i << " handed back";
    }
}

} // namespace
