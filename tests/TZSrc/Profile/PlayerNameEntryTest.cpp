// The player name entry with a scripted keyboard, the word check's worker with a check the
// test chooses, the popup pool and scripted keys: the change and registration flows, the
// confirmation's answers, a refused name, the machine without a keyboard and Abort in each
// state.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "../UI/Popup/PopupTestSupport.h"
#include "ProfileOnlineFakes.h"
#include "TZSrc/Common/game_ThreadObject.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Scene/WordFilter/VerifyVirtualKeyboard.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

namespace {

using Scene::Profile::PlayerNameEntry;
using VK = Scene::Common::UI::VerifyVirtualKeyboard;

// Type and Cancel only store an answer; the next Update hands it out once and goes back to kBusy.
// While the keyboard is closed Update answers kNotOpen and leaves the stored answer alone, and
// Open then overwrites it with kBusy, so a test has to script its answer after the opening.
class EntryKeyboard final : public GAME_VirtualKeyboard {
public:
    int32_t Open(int32_t, char16_t* buffer, int32_t size, const char16_t* initial, int32_t, int32_t) override
    {
        ++opens;
        lastInitial = initial ? std::u16string(initial) : u"";
        // The buffer stays the caller's: Type writes into it in a later frame, which is why Detach
        // has to make this class forget the pointer before the buffer goes away.
        buffer_ = buffer;
        size_ = size;
        // The initial text is recorded for the test but not copied in, so a keyboard cancelled
        // before any typing leaves an empty string behind.
        std::fill_n(buffer, size, u'\0');
        open_ = 1;
        answer_ = kBusy;
        return 1;
    }
    int32_t Update() override
    {
        if (!open_)
            return kNotOpen;
        const int32_t r = answer_;
        // A final answer also closes the keyboard, so a single poll sees it and the next one gets
        // kNotOpen.
        if (r == kCancelled || r == kConfirmed)
            open_ = 0;
        answer_ = kBusy;
        return r;
    }
    int32_t IsOpen() override { return open_; }
    void Detach(const char16_t* buffer) override
    {
        // A pointer other than the one held is ignored, so a late Detach for an earlier buffer
        // cannot cut off the present one.
        if (buffer == buffer_)
            buffer_ = nullptr;
    }
    void Type(std::u16string_view text)
    {
        if (buffer_) {
            // One unit is kept for the terminator: with a size of 8, a text of ten units is cut to
            // seven and the zero goes to index 7. The size must be at least 1, since 0 - 1 wraps
            // round in size_t. After a Detach nothing is written, yet the answer is still
            // kConfirmed.
            const size_t n = std::min<size_t>(text.size(), size_t(size_) - 1);
            std::copy_n(text.data(), n, buffer_);
            buffer_[n] = u'\0';
        }
        answer_ = kConfirmed;
    }
    void Cancel() { answer_ = kCancelled; }

    int opens = 0;
    std::u16string lastInitial;

private:
    int32_t open_ = 0, answer_ = kBusy;
    char16_t* buffer_ = nullptr;
    int32_t size_ = 0;
};

// Trigger and repeat both answer for the one scripted key; -1 means that no key is down.
class MenuKeys final : public Scene::Profile::ProfileKeySource {
public:
    bool IsTrigger(int32_t key) override { return key == pressed; }
    bool IsRepeat(int32_t key) override { return key == pressed; }
    int32_t pressed = -1;
};

EntryKeyboard* g_keyboard = nullptr;
bool g_noKeyboard = false;
// The factory is passed as a plain function pointer and cannot capture the fixture, so it finds
// the keyboard through the two globals that SetUp sets.
std::unique_ptr<VK> MakeKeyboard()
{
    return std::make_unique<VK>(g_noKeyboard ? nullptr : g_keyboard, &CreateThreadObject);
}
int32_t Accept(char16_t*, std::size_t) { return 1; }
int32_t Refuse(char16_t*, std::size_t) { return 0; }

class PlayerNameEntryTest : public profile_test::ProfileOnlineTest {
protected:
    void SetUp() override
    {
        ProfileOnlineTest::SetUp();
        Scene::Common::UI::ResetPopupWindowPool();
        Scene::Common::UI::SetPopupKeySource(&popupKeys);
        Scene::Profile::SetProfileKeySource(&menuKeys);
        GetGameState()->Init();
        g_keyboard = &keyboard;
        g_noKeyboard = false;
        // The setter returns the factory it replaces, which TearDown puts back.
        m_factoryBefore = PlayerNameEntry::SetKeyboardFactoryForTests(&MakeKeyboard);
        VK::SetTextCheckForTests(&Accept);
        std::fill(std::begin(section.name), std::end(section.name), u'\0');
        std::u16string old = u"Old";
        std::copy(old.begin(), old.end(), section.name);
        // A starting value other than 1, so that a 1 found after a change must have been written
        // by the entry.
        section.nameUnverified = 7;
    }
    void TearDown() override
    {
        // The entry goes first, while the keyboard, the key sources and the popup pool it was
        // working with are still in place.
        entry.reset();
        VK::SetTextCheckForTests(nullptr);
        PlayerNameEntry::SetKeyboardFactoryForTests(m_factoryBefore);
        g_keyboard = nullptr;
        Scene::Profile::SetProfileKeySource(nullptr);
        Scene::Common::UI::SetPopupKeySource(nullptr);
        Scene::Common::UI::ResetPopupWindowPool();
        GetGameState()->Init();
        ProfileOnlineTest::TearDown();
    }
    void Make() { entry = std::make_unique<PlayerNameEntry>(&section); }
    // The keyboard is polled before the entry's Update, so an answer reaches the entry in the same
    // frame through keyboardStatus. The keys are cleared last, after both the entry and the popup
    // host have run; a scripted press therefore lasts exactly one frame.
    bool Frame()
    {
        NetworkFlow::GetInstance().keyboardStatus = keyboard.Update();
        const bool done = entry->Update();
        popuptest::StepHost();
        popupKeys.Clear();
        menuKeys.pressed = -1;
        return done;
    }
    // Frames until the entry's state is `state` (or it finished); false when never.
    bool RunUntil(int32_t state, int32_t limit = 3000)
    {
        // The state is looked at before a frame is run, so a state already reached costs none. An
        // entry that finishes in some other state ends the wait early with false. The sleep gives
        // the word check's worker real time: 3000 rounds of 200 microseconds are at least 0.6
        // seconds.
        for (int32_t i = 0; i < limit; ++i) {
            if (entry->state == state)
                return true;
            if (Frame() && entry->state != state)
                return entry->state == state;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return entry->state == state;
    }
    // The message window decided and its closing steps over: the keyboard is open.
    void ToKeyboard()
    {
        ASSERT_TRUE(RunUntil(PlayerNameEntry::kMessage));
        // The press lasts one frame, so the message window gets four frames to be ready for it.
        for (int32_t i = 0; i < 4; ++i)
            Frame();
        menuKeys.pressed = 3;
        ASSERT_TRUE(RunUntil(PlayerNameEntry::kKeyboard));
    }
    // The confirmation answered: yes (left onto it, decide) or no (decide on the first).
    void Answer(bool yes)
    {
        ASSERT_TRUE(RunUntil(PlayerNameEntry::kConfirm));
        // A press made before the popup is active could be lost, hence the wait. After the move to
        // the left six more frames pass before decide is pressed.
        for (int32_t i = 0; i < 20 && !entry->ConfirmPopup().IsActive(); ++i)
            Frame();
        if (yes) {
            popupKeys.Press(Scene::Common::UI::CmnPopupController::kButtonLeft);
            Frame();
            for (int32_t i = 0; i < 6; ++i)
                Frame();
        }
        popupKeys.Press(Scene::Common::UI::CmnPopupController::kButtonDecide);
        Frame();
        // Running out of frames is not reported here; the callers check the state they expect
        // next.
        for (int32_t i = 0; i < 60 && entry->state == PlayerNameEntry::kConfirm; ++i)
            Frame();
    }
    std::u16string Name() const { return std::u16string(section.name); }

    SaveProfileSection section{};
    EntryKeyboard keyboard;
    popuptest::ScriptedKeys popupKeys;
    MenuKeys menuKeys;
    std::unique_ptr<PlayerNameEntry> entry;

private:
    PlayerNameEntry::KeyboardFactory m_factoryBefore = nullptr;
};

TEST_F(PlayerNameEntryTest, AChangeTypedAndConfirmedTakesTheNameUncheckedOffline)
{
    Make();
    entry->OpenForChange(section.name);
    ToKeyboard();
    keyboard.Type(u"Tiger");
    Answer(true);
    ASSERT_TRUE(RunUntil(PlayerNameEntry::kFinished));
    EXPECT_EQ(Name(), u"Tiger");
    EXPECT_EQ(section.nameUnverified, 1) << "offline the online check did not run";
    EXPECT_EQ(section.name[31], u'\0');
}

TEST_F(PlayerNameEntryTest, TheEndingsOfTheKeyboardAndTheConfirmation)
{
    struct Row {
        const char* name;
        bool registration;
        bool refuse;      // the word check refuses the name
        bool cancel;      // the keyboard is cancelled (else a name is typed and confirmed with no)
        int32_t state;    // the state it comes to
        int opens;        // the keyboard's openings by then
    };
    const Row rows[] = {
        {"change cancelled: the old name stays", false, false, true, PlayerNameEntry::kFinished, 1},
        {"registration cancelled: the keyboard opens again", true, false, true, PlayerNameEntry::kKeyboard, 2},
        {"no: the keyboard opens again", false, false, false, PlayerNameEntry::kKeyboard, 2},
        {"change refused: the old name stays after the notice", false, true, false, PlayerNameEntry::kFinished, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The assignment sets the opening count back to 0 for the row, and g_keyboard stays valid
        // because the object itself is the same.
        keyboard = EntryKeyboard();
        VK::SetTextCheckForTests(r.refuse ? &Refuse : &Accept);
        Make();
        if (r.registration)
            entry->OpenForRegister();
        else
            entry->OpenForChange(section.name);
        ToKeyboard();
        if (r.cancel) {
            keyboard.Cancel();
            Frame();
            Frame();
        } else {
            keyboard.Type(u"Tiger");
            if (r.refuse) {
                // The notice is told; decide closes it.
                for (int32_t i = 0; i < 400 && entry->state == PlayerNameEntry::kKeyboard; ++i) {
                    // The refusal comes from the worker after an unknown number of frames, so
                    // decide is pressed on every fourth frame, and only while the notice is
                    // active.
                    if (i % 4 == 0 && entry->Keyboard().GetPopup() && entry->Keyboard().GetPopup()->IsActive())
                        popupKeys.Press(Scene::Common::UI::CmnPopupController::kButtonDecide);
                    Frame();
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            } else {
                Answer(false);
            }
        }
        EXPECT_EQ(entry->state, r.state);
        EXPECT_EQ(keyboard.opens, r.opens);
        EXPECT_EQ(Name(), u"Old");
        // The entry is destroyed before the pool is reset, so that no popup is taken from under
        // it.
        entry.reset();
        Scene::Common::UI::ResetPopupWindowPool();
    }
}

TEST_F(PlayerNameEntryTest, WithoutAKeyboardAChangeEndsAndARegistrationTakesTheDefaultName)
{
    g_noKeyboard = true;
    Make();
    entry->OpenForChange(section.name);
    ASSERT_TRUE(RunUntil(PlayerNameEntry::kFinished));
    EXPECT_EQ(Name(), u"Old");
    for (int32_t round = 0; round < 6; ++round) {
        Make();
        entry->OpenForRegister();
        ASSERT_TRUE(RunUntil(PlayerNameEntry::kWaitSave)) << round;
        const std::u16string name = Name();
        ASSERT_FALSE(name.empty());
        // The name before the first round is "Old", whose last letter 'd' lies above 'F', so it
        // could not pass for a default name.
        EXPECT_GE(name.back(), u'A');
        EXPECT_LE(name.back(), u'F');
        // Nothing in this test carries out the save, so the sequence is reset by hand to let the
        // entry leave kWaitSave.
        SaveSequenceState::ResetForTests();
        ASSERT_TRUE(RunUntil(PlayerNameEntry::kFinished));
    }
}

TEST_F(PlayerNameEntryTest, AbortInEachStateFinishesWithTheOldName)
{
    for (const int32_t at : {PlayerNameEntry::kMessage, PlayerNameEntry::kKeyboard, PlayerNameEntry::kConfirm}) {
        SCOPED_TRACE(at);
        keyboard = EntryKeyboard();
        Make();
        entry->OpenForChange(section.name);
        if (at != PlayerNameEntry::kMessage)
            ToKeyboard();
        if (at == PlayerNameEntry::kConfirm) {
            keyboard.Type(u"Tiger");
            ASSERT_TRUE(RunUntil(PlayerNameEntry::kConfirm));
        }
        ASSERT_EQ(entry->state, at);
        // Abort does not finish the entry at once: it moves to kClosing, and further frames are
        // needed to reach kFinished.
        EXPECT_TRUE(entry->Abort());
        EXPECT_EQ(entry->state, PlayerNameEntry::kClosing);
        // The closing waits for the keyboard the player still has to close.
        keyboard.Cancel();
        // In the kConfirm round the keyboard closed itself when "Tiger" was confirmed, so the
        // scripted cancel is never delivered there and the closing must end without it. The typed
        // name must not reach the section either.
        ASSERT_TRUE(RunUntil(PlayerNameEntry::kFinished));
        EXPECT_EQ(Name(), u"Old");
        entry.reset();
        Scene::Common::UI::ResetPopupWindowPool();
    }
}

} // namespace
