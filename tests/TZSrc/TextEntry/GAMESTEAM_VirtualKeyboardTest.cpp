/*
 * Drives the on-screen text entry frame by frame and checks which way of typing a player gets and
 * what ends up in the caller's buffer. A case first makes the pad or the keyboard the last used
 * device, because Open picks between the system keyboard and the edit box at once. Text then goes
 * in as window messages to the box or through the fake service, and Step polls until something
 * other than busy comes back. The singletons involved outlive a test, so the fixture resets them
 * both before and after it.
 */
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "TZSrc/TextEntry/GAMESTEAM_CInputMonitorTask.h"
#include "TZSrc/TextEntry/GAMESTEAM_ImeEditBox.h"

#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "QXLib/Input/QXDX_CInputKeyBoard.h"
#include "QXLib/TextEntry/FakeTextEntryFont.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "zel/configuration/GAME_KeyDefaults.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TextEntryTestSupport.h"
#include "platform/TextInput.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Online.h"
#include "zel/domain/service/VirtualKeyboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

namespace ti = plat::text_input;
namespace pi = plat::input;

// The online client's keyboard: shows while the test says so, then writes its text.
class FakeSystemKeyboard final : public zel::domain::service::VirtualKeyboard {
public:
    bool IsAvailable() override { return available; }
    bool IsShowing() override { return showing; }
    bool Show(std::u16string_view, char16_t* text, uint32_t size) override
    {
        // Refusing size 0 also protects Submit, whose bufferSize - 1 would wrap to a huge unsigned
        // limit.
        if (!text || size == 0)
            return false;
        // This copies the text as it stands at the call, so a test can see that the buffer was
        // filled before Show and not later.
        shownWith = text;
        buffer = text;
        bufferSize = size;
        showing = true;
        submitted = false;
        return true;
    }
    bool WasSubmitted() override { return submitted; }
    void Submit(std::u16string_view text)
    {
        // One unit stays free for the terminator: a size of 16 takes at most 15 units, and longer
        // text is cut.
        const size_t n = std::min<size_t>(text.size(), bufferSize - 1);
        std::copy_n(text.data(), n, buffer);
        buffer[n] = u'\0';
        showing = false;
        submitted = true;
    }
    // The player backs out: nothing is written.
    void Dismiss()
    {
        // Leaving submitted false is the only thing that tells this from a submit of unchanged
        // text, since both end the showing.
        showing = false;
        submitted = false;
    }

    bool available = true;
    bool showing = false;
    bool submitted = false;
    std::u16string shownWith;
    // Not owned. It must stay valid until Submit, which writes through it without asking again.
    char16_t* buffer = nullptr;
    uint32_t bufferSize = 0;
};

class VirtualKeyboardTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        // The base goes first because tasks_, used below, is inherited from it.
        KeyControlerTest::SetUp();
        ti::ResetForTests();
        plat::ResetMessagesForTests();
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        SetTextEntryFont(&font_);
        SetTextEntryLegacyServices(&legacy_);
        GAMESTEAM_ImeEditBox::ResetForTests();
        GAMESTEAM_CInputMonitorTask::ResetDevices();
        GAMESTEAM_CInputMonitorTaskFactory monitor;
        // Without this task no device would be recorded, and UsePad and UseKeyboard would fail
        // their checks.
        ASSERT_NE(tasks_->AddTask(&monitor, QX_TASKPRI_INPUT_MONITOR), nullptr);
        auto k = std::make_unique<FakeSystemKeyboard>();
        // The pointer is taken before the move, which leaves k empty. The registry owns the fake
        // from then on, and system_ only looks at it.
        system_ = k.get();
        zel::GetServices().Install(zel::ServiceRegistry::kVirtualKeyboard, std::move(k));
        vk().ResetForTests();
    }
    void TearDown() override
    {
        // Some tests end with an entry still open, so it is dropped while the fake service is
        // still installed.
        vk().ResetForTests();
        zel::GetServices().Install(zel::ServiceRegistry::kVirtualKeyboard, nullptr);
        zel::application::Online::SetLastInputDeviceQuery(nullptr);
        GAMESTEAM_ImeEditBox::ResetForTests();
        GAMESTEAM_CInputMonitorTask::ResetDevices();
        // font_ and legacy_ die with the fixture, so the global hooks must let go of them before
        // the next test.
        SetTextEntryFont(nullptr);
        SetTextEntryLegacyServices(nullptr);
        RenderCommandBuffer::GetInstance()->Init(0);
        ti::ResetForTests();
        KeyControlerTest::TearDown();
    }

    static GAMESTEAM_VirtualKeyboard& vk() { return GAMESTEAM_VirtualKeyboard::GetInstance(); }
    static GAMESTEAM_ImeEditBox& box() { return GAMESTEAM_ImeEditBox::GetInstance(); }

    // One frame: the tasks, then the screen's poll.
    int32_t Step()
    {
        // The tasks run before the poll, so Update sees this frame's input. The draw commands are
        // thrown away afterwards, or they would pile up over the many frames of a test.
        Frame();
        const int32_t r = vk().Update();
        RenderCommandBuffer::GetInstance()->Reset();
        return r;
    }
    // The player used the pad (or the keyboard) last.
    void UsePad()
    {
        // Press and release each get a frame of their own. The release leaves no button held that
        // could answer an entry opened next, and an idle frame does not change the last used
        // device. A failed ASSERT here leaves only this helper, not the calling test.
        Pad(0, pi::kPadDpadDown);
        Frame();
        Pad(0, 0);
        Frame();
        ASSERT_EQ(GAMESTEAM_CInputMonitorTask::GetLastUsedDevice(), GAMESTEAM_CInputMonitorTask::kDevicePad);
    }
    void UseKeyboard()
    {
        // The same press and release as UsePad. The key is up again before the entry opens, so it
        // types nothing into it.
        Key(0x41, true);
        Frame();
        Key(0x41, false);
        Frame();
        ASSERT_EQ(GAMESTEAM_CInputMonitorTask::GetLastUsedDevice(), GAMESTEAM_CInputMonitorTask::kDeviceKeyboard);
    }
    static QXDX_CInputKeyBoard* Keyboard()
    {
        // Gives null if the manager's keyboard is of another class, and the callers use the result
        // unchecked.
        return dynamic_cast<QXDX_CInputKeyBoard*>(QX_CInputManager::GetInstance().keyboard);
    }
    // Frames until the box is shown; the Update results on the way.
    void OpenBox()
    {
        // Frames are counted from Open, so this must come straight after it, with no Step in
        // between. Frames 1 to 7 must be busy with the box hidden.
        for (int frame = 1; frame < 8; ++frame) {
            EXPECT_EQ(Step(), GAME_VirtualKeyboard::kBusy);
            EXPECT_FALSE(box().IsActive()) << "frame " << frame;
        }
        EXPECT_EQ(Step(), GAME_VirtualKeyboard::kBusy);
        ASSERT_TRUE(box().IsActive()) << "shown on the 8th frame";
    }
    // Polls until the result is delivered; the number of frames it took.
    int Deliver(int32_t* result, int limit = 40)
    {
        // The first answer that is not busy ends the loop. With a limit of 40, an entry that never
        // finishes gives -1 instead of hanging the test.
        for (int frame = 1; frame <= limit; ++frame) {
            const int32_t r = Step();
            if (r != GAME_VirtualKeyboard::kBusy) {
                *result = r;
                return frame;
            }
        }
        *result = -1;
        return -1;
    }

    text_entry_test::FakeTextEntryFont font_;
    text_entry_test::RecordingLegacy legacy_;
    FakeSystemKeyboard* system_ = nullptr;
};

TEST_F(VirtualKeyboardTest, InputMonitorRecordsTheLastUsedDevice)
{
    EXPECT_EQ(GAMESTEAM_CInputMonitorTask::GetLastUsedDevice(), 0);
    // Pad 2 here and pad 0 at the end: the monitor does not look at the first pad alone.
    Pad(2, pi::kPadA);
    Frame();
    EXPECT_EQ(GAMESTEAM_CInputMonitorTask::GetCurrentDevice(), 1);
    // The pad button is still held from the frame before, so both devices are in use in this
    // frame.
    Key(0x20, true);
    Frame();
    EXPECT_EQ(GAMESTEAM_CInputMonitorTask::GetCurrentDevice(), 2) << "the keyboard wins when both are used";
    // Both are released before the same frame. The current device falls back to 0, while the last
    // used one stays at 2.
    Pad(2, 0);
    Key(0x20, false);
    Frame();
    EXPECT_EQ(GAMESTEAM_CInputMonitorTask::GetCurrentDevice(), 0);
    EXPECT_EQ(GAMESTEAM_CInputMonitorTask::GetLastUsedDevice(), 2) << "nothing used keeps the last device";
    Pad(0, pi::kPadB);
    Frame();
    EXPECT_EQ(GAMESTEAM_CInputMonitorTask::GetLastUsedDevice(), 1);
}

TEST_F(VirtualKeyboardTest, KeyboardPlayerGetsTheEditBoxAfterEightFrames)
{
    UseKeyboard();
    char16_t buffer[12];
    // The filler makes leftovers visible: "Kim" and its terminator take 4 units, so the last unit
    // is zero only if Open clears the whole buffer.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(vk().Open(0, buffer, 12, u"Kim", 0, 0), 1);
    EXPECT_TRUE(vk().IsOpen());
    EXPECT_EQ(std::u16string(buffer), u"Kim");
    EXPECT_EQ(buffer[11], u'\0') << "the rest of the buffer is cleared";
    EXPECT_STREQ(GetTopUIExclusiveName(), "SteamEditBox");
    EXPECT_FALSE(system_->showing) << "not for a keyboard player";
    EXPECT_EQ(vk().GetState(), GAMESTEAM_VirtualKeyboard::kStateWaitShow);

    OpenBox();
    // 12 units less one for the terminator leave 11 to type.
    EXPECT_EQ(box().GetMaxLength(), 11);
    EXPECT_EQ(std::u16string(box().GetTextBuffer()), u"Kim");
    EXPECT_TRUE(box().IsImeAllowed());
    // The game's own keyboard reading is held off while the box is up, and the hold must be gone
    // again after delivery.
    EXPECT_EQ(Keyboard()->suppress, 1);

    // The messages go straight to the box between two frames. The caller's buffer changes only in
    // the next Step, when the entry notices that the box has finished.
    GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, u'!', 0);
    GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, 13, 0);   // Enter
    EXPECT_EQ(Step(), GAME_VirtualKeyboard::kBusy);
    EXPECT_EQ(std::u16string(buffer), u"Kim!");
    ASSERT_EQ(legacy_.sounds.size(), 1u);
    EXPECT_EQ(legacy_.sounds[0], "se000.wav");
    EXPECT_EQ(vk().GetState(), GAMESTEAM_VirtualKeyboard::kStateClosing);

    int32_t result = 0;
    // The Step above already moved the entry to closing. Polls 1 to 8 are busy and the 9th
    // delivers, so the result comes 10 frames after Enter.
    EXPECT_EQ(Deliver(&result), 9) << "8 frames of closing delay, then the delivery";
    EXPECT_EQ(result, GAME_VirtualKeyboard::kConfirmed);
    EXPECT_FALSE(vk().IsOpen());
    EXPECT_STREQ(GetTopUIExclusiveName(), "");
    EXPECT_EQ(Keyboard()->suppress, 0);
    // A result is handed out once; the next poll finds no entry.
    EXPECT_EQ(vk().Update(), GAME_VirtualKeyboard::kNotOpen);
}

TEST_F(VirtualKeyboardTest, EscapeCancelsAndKeepsTheBuffer)
{
    UseKeyboard();
    char16_t buffer[8] = {};
    vk().Open(0, buffer, 8, u"old", 0, 0);
    OpenBox();
    // The box now holds "oldx" while the buffer still holds "old", so a text copied on cancel
    // would show.
    GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, u'x', 0);
    GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, 27, 0);   // Escape
    int32_t result = 0;
    Deliver(&result);
    EXPECT_EQ(result, GAME_VirtualKeyboard::kCancelled);
    EXPECT_EQ(std::u16string(buffer), u"old");
    ASSERT_EQ(legacy_.sounds.size(), 1u);
    // The recorder notes this name for PlaySeDecide, so a cancel goes through that call and a
    // confirm through PlaySeConfirm.
    EXPECT_EQ(legacy_.sounds[0], "se001.wav");
}

TEST_F(VirtualKeyboardTest, PadButtonsConfirmAndCancel)
{
    struct Case {
        uint16_t button;
        int32_t result;
    };
    const Case cases[] = {{pi::kPadA, GAME_VirtualKeyboard::kConfirmed}, {pi::kPadB, GAME_VirtualKeyboard::kCancelled}};
    for (const Case& c : cases) {
        // In the second round the pad is the last used device, so only the unavailable service
        // leads to the edit box.
        system_->available = false;   // the pad player gets the edit box too
        char16_t buffer[8] = {};
        vk().Open(0, buffer, 8, u"pad", 0, 0);
        OpenBox();
        // The button stays down until the result is in. The release then gets a frame of its own,
        // so the next round does not open with a button held.
        Pad(0, c.button);
        int32_t result = 0;
        Deliver(&result);
        Pad(0, 0);
        Frame();
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(std::u16string(buffer), u"pad");
    }
}

TEST_F(VirtualKeyboardTest, KeyboardControllersReadNothingWhileTheBoxIsOpen)
{
    UseKeyboard();
    char16_t buffer[8] = {};
    vk().Open(0, buffer, 8, u"", 0, 0);
    OpenBox();
    Key(0x57, true);   // "w"
    Frame();
    // The key is physically down, yet the keyboard object reports nothing because the open entry
    // suppresses it.
    EXPECT_FALSE(Keyboard()->IsAnyPress());
    // The query uses the name the entry itself has pushed, so a false answer is not owed to
    // another screen holding the input.
    for (int b = GAME_BUTTON_UP; b <= GAME_BUTTON_RIGHT; ++b)
        EXPECT_FALSE(IsKeyPress(GAME_MENU_PAD, b, "SteamEditBox")) << b;
    Key(0x57, false);
}

TEST_F(VirtualKeyboardTest, AlphanumericModeDisallowsTheInputMethod)
{
    UseKeyboard();
    char16_t buffer[8] = {};
    vk().OpenEmpty(0, buffer, 8, 0, GAMESTEAM_VirtualKeyboard::kModeAlphanumeric);
    EXPECT_EQ(vk().GetMode(), 5);
    OpenBox();
    // The box's own setting and the platform's state are both checked, since the first must carry
    // over to the second.
    EXPECT_FALSE(box().IsImeAllowed());
    EXPECT_FALSE(ti::IsImeEnabled());
    // The hyphen, the space and the accented letter are dropped, leaving a, b, c and 1. The
    // accented letter shows that being a letter is not enough.
    for (char16_t u : std::u16string(u"a-b c\u00E9" u"1"))
        GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, u, 0);
    EXPECT_EQ(std::u16string(box().GetTextBuffer()), u"abc1");
}

TEST_F(VirtualKeyboardTest, PadPlayerGetsTheSystemKeyboard)
{
    struct Case {
        int32_t mode;
        std::u16string typed;
        std::u16string expect;
    };
    // Nearly the same text is submitted in both modes. The first drops the hyphen, the exclamation
    // mark, the space and U+65E5; the second keeps them all. The escape takes exactly four hex
    // digits, so the 9 after it is a character of its own.
    const Case cases[] = {
        {GAMESTEAM_VirtualKeyboard::kModeAlphanumeric, u"ab-c!d \u65E59", u"abcd9"},
        {0, u"ab-c!d \u65E5", u"ab-c!d \u65E5"},
    };
    for (const Case& c : cases) {
        UsePad();
        char16_t buffer[16] = {};
        EXPECT_EQ(vk().Open(0, buffer, 16, u"init", 0, c.mode), 1);
        ASSERT_EQ(vk().GetState(), GAMESTEAM_VirtualKeyboard::kStateSystemKeyboard);
        EXPECT_EQ(system_->shownWith, u"init");
        // The service gets the full size including the terminator, not the 15 units that can be
        // typed.
        EXPECT_EQ(system_->bufferSize, 16u);
        // 20 frames go well past the 8 after which an edit box would have appeared.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(Step(), GAME_VirtualKeyboard::kBusy);
        EXPECT_FALSE(box().IsActive()) << "no edit box under the system keyboard";
        system_->Submit(c.typed);
        int32_t result = 0;
        // There is no closing delay here: the first poll after the submit is busy and the second
        // delivers.
        EXPECT_EQ(Deliver(&result), 2);
        EXPECT_EQ(result, GAME_VirtualKeyboard::kConfirmed);
        EXPECT_EQ(std::u16string(buffer), c.expect);
        EXPECT_TRUE(legacy_.sounds.empty());
    }
}

TEST_F(VirtualKeyboardTest, TheSystemKeyboardsOwnAnswerIsReported)
{
    // After an edit-box entry that was confirmed, a cancelled system keyboard is still a
    // cancel, and a submitted one after a cancelled edit box still a text.
    UseKeyboard();
    char16_t boxBuffer[8] = {};
    // This leaves a cancel as the box's last answer, which the system keyboard's entry below must
    // not pick up.
    vk().Open(0, boxBuffer, 8, u"box", 0, 0);
    OpenBox();
    GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, 27, 0);   // Escape
    int32_t result = 0;
    Deliver(&result);
    ASSERT_EQ(result, GAME_VirtualKeyboard::kCancelled);

    UsePad();
    char16_t buffer[16] = {};
    vk().Open(0, buffer, 16, u"init", 0, 0);
    ASSERT_EQ(vk().GetState(), GAMESTEAM_VirtualKeyboard::kStateSystemKeyboard);
    system_->Submit(u"typed");
    Deliver(&result);
    EXPECT_EQ(result, GAME_VirtualKeyboard::kConfirmed) << "not the edit box's last cancel";
    EXPECT_EQ(std::u16string(buffer), u"typed");

    UseKeyboard();
    // Now the other way round: the box's last answer is a confirm before the system keyboard is
    // dismissed.
    vk().Open(0, boxBuffer, 8, u"box", 0, 0);
    OpenBox();
    GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, 13, 0);   // Enter
    Deliver(&result);
    ASSERT_EQ(result, GAME_VirtualKeyboard::kConfirmed);

    UsePad();
    // The buffer still holds "typed" from before. Open replaces it with "init", so that is what
    // must survive the dismissal.
    vk().Open(0, buffer, 16, u"init", 0, 0);
    system_->Dismiss();
    Deliver(&result);
    EXPECT_EQ(result, GAME_VirtualKeyboard::kCancelled) << "not an empty submit";
    EXPECT_EQ(std::u16string(buffer), u"init") << "nothing written";
}

TEST_F(VirtualKeyboardTest, NoControlUnitReachesTheBuffer)
{
    UsePad();
    char16_t buffer[16] = {};
    vk().Open(0, buffer, 16, u"", 0, 0);
    // The line feed, carriage return, tab and 0x1F are removed, and the 9 units shrink to 5. The
    // fake writes them unfiltered, so the entry has to do the filtering.
    system_->Submit(u"ab\ncd\r\te\x1F");
    int32_t result = 0;
    Deliver(&result);
    EXPECT_EQ(result, GAME_VirtualKeyboard::kConfirmed);
    EXPECT_EQ(std::u16string(buffer), u"abcde");

    // An initial text with a line end, through the edit box.
    UseKeyboard();
    vk().Open(0, buffer, 16, u"x\ny", 0, 0);
    // The line end is already gone right after Open, before any box is shown.
    EXPECT_EQ(std::u16string(buffer), u"xy");
    OpenBox();
    GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, 13, 0);   // Enter
    Deliver(&result);
    EXPECT_EQ(result, GAME_VirtualKeyboard::kConfirmed);
    EXPECT_EQ(std::u16string(buffer).find_first_of(u"\n\r"), std::u16string::npos);
}

TEST_F(VirtualKeyboardTest, ADetachedEntryWritesNowhere)
{
    struct Case {
        const char* what;
        bool pad;
    };
    for (const Case c : {Case{"system keyboard", true}, Case{"edit box", false}}) {
        if (c.pad)
            UsePad();
        else
            UseKeyboard();
        // The buffer is on the heap so that it can be freed while the entry is still running.
        auto buffer = std::make_unique<char16_t[]>(16);
        vk().Open(0, buffer.get(), 16, u"", 0, 4);
        // Detach must come before the buffer is freed, for the entry would otherwise still write
        // its text there.
        vk().Detach(buffer.get());
        buffer.reset();   // freed: AddressSanitizer catches a write
        int32_t result = 0;
        if (c.pad) {
            // The fake writes through the pointer it got from Show, so this is sound only if that
            // pointer was not the caller's buffer.
            system_->Submit(u"late");
        } else {
            OpenBox();
            GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, u'z', 0);
            GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, 13, 0);   // Enter
        }
        Deliver(&result);
        EXPECT_EQ(result, GAME_VirtualKeyboard::kConfirmed) << c.what << ": the entry ends as usual";
        EXPECT_FALSE(vk().IsOpen()) << c.what;
    }
    UsePad();
    char16_t other[8] = {};
    char16_t mine[8] = {};
    vk().Open(0, mine, 8, u"", 0, 4);
    // Detach acts only on the buffer the entry was opened with, so one screen cannot cut off the
    // entry of another.
    vk().Detach(other);   // another buffer: nothing changes
    system_->Submit(u"kept");
    int32_t result = 0;
    Deliver(&result);
    EXPECT_EQ(std::u16string(mine), u"kept");
}

TEST_F(VirtualKeyboardTest, AnotherScreenTakingTheInputClosesTheBoxWithoutItsText)
{
    UseKeyboard();
    char16_t buffer[8] = {};
    vk().Open(0, buffer, 8, u"ab", 0, 0);
    OpenBox();
    // The box now reads "abc" and the buffer "ab", which makes it visible whether the text was
    // copied.
    GAMESTEAM_ImeEditBox::HandleWindowMessage(0, plat::kMsgChar, u'c', 0);
    UIExclusiveName popup;
    std::strcpy(popup.name, "Popup");
    // A name on top of the entry's own means that another screen has the input. The next Step
    // closes the box and goes straight to the deliver state.
    PushUIExclusiveName(popup);
    EXPECT_EQ(Step(), GAME_VirtualKeyboard::kBusy);
    EXPECT_FALSE(box().IsActive());
    EXPECT_EQ(vk().GetState(), GAMESTEAM_VirtualKeyboard::kStateDeliver);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Step(), GAME_VirtualKeyboard::kBusy) << "waits for the other name to go";
    RemoveUIExclusiveName("Popup");
    // The first poll after the name is gone delivers. The result is a confirm, although the buffer
    // keeps its text from Open.
    EXPECT_EQ(Step(), GAME_VirtualKeyboard::kConfirmed);
    EXPECT_EQ(std::u16string(buffer), u"ab") << "the box's text was not handed over";
    EXPECT_TRUE(legacy_.sounds.empty());
}

TEST_F(VirtualKeyboardTest, InitialTextIsCutToFitWithItsTerminator)
{
    UseKeyboard();
    char16_t buffer[4];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // 4 units hold 3 characters and the terminator, so "abcdef" becomes "abc".
    vk().Open(0, buffer, 4, u"abcdef", 0, 0);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(std::u16string(vk().GetInitialText()), u"abc");

    char16_t pair[4];
    // The last character takes two units. Room for 3 would keep a, b and the first half, so the
    // cut moves back to 2. The entry before is still open, and this Open takes its place.
    vk().Open(0, pair, 4, u"ab\U00020BB7", 0, 0);
    EXPECT_EQ(std::u16string(pair), u"ab") << "never half a pair";

    // The buffer could take all 400 units, so the cut to 255 comes from the entry's own copy of
    // the initial text.
    const std::u16string longText(400, u'z');
    char16_t big[512];
    vk().Open(0, big, 512, longText.c_str(), 0, 0);
    EXPECT_EQ(std::u16string(big).size(), 255u) << "the initial text keeps at most 256 units with its end";

    char16_t one[1] = {u'#'};
    vk().Open(0, one, 1, u"abc", 0, 0);
    EXPECT_EQ(one[0], u'\0');
    // The frames count from the latest Open, even though several entries were opened without being
    // finished.
    OpenBox();
    EXPECT_EQ(box().GetMaxLength(), 16) << "a buffer below 2 units leaves the limit alone";
    EXPECT_EQ(vk().Open(0, nullptr, 8, u"abc", 0, 0), 1) << "no buffer: nothing is written";
}

} // namespace
