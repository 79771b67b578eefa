#pragma once
// The checked name entry: asks the player for a short name on the on-screen keyboard and
// takes it only when it passes the banned-word check, which runs on a worker thread of the
// object's own so that the screen's update never waits for it. When the online flow is
// online and idle in its menu, and the caller allows it, the text first goes through the
// flow's online check (request 68) and then through the local one. A refused or empty
// name is told by a notice ("Common_ErrorPop_PlayerName", "Common_PlayerName_NameLength",
// item "MSGW_OK").
//
// Use: write the current name into committedName (set acceptEmpty if an empty entry is to
// be taken), Open or OpenLocal, then Update once every frame until it answers true; the
// state is then kStateAccepted (committedName holds the name taken, with its symbol
// characters removed; editedName the same) or kStateNotAccepted (committedName as it
// was). Reset ends an entry; it does not close the keyboard, which stays until the player
// closes it (IsKeyboardShown).
//
//   0 idle --Open, online--> 1 keyboard --confirmed--> 2 online check --accepted--> 3
//        \--Open, local---> 5 keyboard --confirmed--> 6 local check (worker)         |
//   3 --keyboard gone--> 6 ;  2 --refused--> 4 --keyboard gone--> keyboard again (1 or 5)
//   6 --accepted--> 7 ended, taken ;  6 --refused--> 8 --> 9 notice --closed--> 10 ended
//   an empty text: 7 when acceptEmpty, else 9 (the name-length notice); a cancel, a failed
//   or timed-out online check: 10
//
// The hand-over to the worker is the state word, atomic, with a generation per entry:
// the main thread hands the text over with state 6 (release); the worker reports its
// verdict only by compare-exchange from state 6 of the same generation, so a report that
// comes after a reset or a new opening changes nothing. The worker never touches
// committedName: it leaves the accepted text beside it, and the main thread takes it into
// committedName when it sees state 7 (or resets or reopens first). Popups are built on
// the main thread only. Every operation belongs to the main thread.
#include <atomic>
#include <cstddef>
#include <cstdint>

class GAME_VirtualKeyboard;
class game_ThreadObject;

namespace Scene::Common::UI {

class NoticePopupController;

class VerifyVirtualKeyboard {
public:
    enum State : uint8_t {
        kStateIdle = 0,
        kStateOnlineEntry = 1,
        kStateOnlineCheck = 2,
        kStateOnlineAccepted = 3,
        kStateOnlineRefused = 4,
        kStateLocalEntry = 5,
        kStateLocalCheck = 6,
        kStateAccepted = 7,
        kStateRefused = 8,
        kStateNotice = 9,
        kStateNotAccepted = 10,
    };
    static constexpr int32_t kNameUnits = 32;
    // The keyboard's capacity, terminator included: at most 12 characters.
    static constexpr int32_t kMaxLength = 13;
    // The worker's pause between calls, and after a refusal.
    static constexpr int32_t kWorkerPauseMs = 1;
    static constexpr int32_t kWorkerPauseAfterRefusalMs = 16;
    // The online check's answer is waited for this many frames (30 s), then the entry
    // ends as not accepted.
    static constexpr int32_t kOnlineCheckTimeoutFrames = 30 * 60;
    static constexpr const char* kNameLengthMessage = "Common_PlayerName_NameLength";
    static constexpr const char* kRefusedMessage = "Common_ErrorPop_PlayerName";
    static constexpr const char* kNoticeItem = "MSGW_OK";

    using ThreadFactory = game_ThreadObject* (*)();
    // Test seam: the check the worker runs (null, the default: CheckBannedWords). Answers
    // the check installed before; tests put it back.
    using TextCheck = int32_t (*)(char16_t* text, std::size_t length);
    static TextCheck SetTextCheckForTests(TextCheck check);

    // The program's keyboard (of the platform class generator) and a new worker thread.
    VerifyVirtualKeyboard();
    // Tests: another keyboard (null: none) and thread factory (null, or one that answers
    // null: no worker, so Open answers false).
    VerifyVirtualKeyboard(GAME_VirtualKeyboard* keyboard, ThreadFactory createThread);
    // Stops the worker; forgets the online flow's text pointer when it points here,
    // detaches the keyboard from editedName and deletes a notice still open.
    virtual ~VerifyVirtualKeyboard();
    VerifyVirtualKeyboard(const VerifyVirtualKeyboard&) = delete;
    VerifyVirtualKeyboard& operator=(const VerifyVirtualKeyboard&) = delete;

    // Open the keyboard for an entry that takes the online path when both are true and
    // the online flow can check it; false (nothing changes) without a keyboard or worker.
    bool Open(bool checkOnline, bool allowOnline);
    // Open the keyboard for an entry checked locally only.
    bool OpenLocal();
    // Chooses the path, sets the state and opens the keyboard empty.
    void ShowKeyboard(int32_t maxLength, bool checkOnline);
    // The per-frame step: true once the entry has ended (states 7 and 10), and on every
    // later call until the next opening or reset.
    bool Update();
    // A verdict on editedName: an empty text ends as the empty-entry rule says (whatever
    // the state); otherwise state 2 goes to 3 or 4, state 6 to 7 or 8.
    void OnCheckResult(bool accepted);
    void Reset();
    bool IsKeyboardShown() const;
    uint8_t GetState() const;
    NoticePopupController* GetPopup() const { return popup; }

    char16_t committedName[kNameUnits] = {};
    // 1 when the current (or last) entry took the online path.
    int32_t onlineCheck = 0;
    int32_t acceptEmpty = 0;
    // The keyboard's target; during an online entry the online flow's nameText points here.
    char16_t editedName[kNameUnits] = {};
    uint8_t onlineAllowed = 0;

private:
    friend int32_t VerifyVirtualKeyboardWorker(void* self);
    int32_t RunWorker();
    // A main-thread change of the state (a new generation when `newEntry`); a verdict the
    // worker reported on the entry left behind is taken first.
    void SetState(uint8_t state, bool newEntry = false);
    void TakeVerdict(uint32_t word);
    void BeginLocalCheck();
    void ApplyEmptyRule();
    void OpenNotice(const char* messageId);
    void ForgetNameText();

    // Low 8 bits the state, the rest the entry's generation.
    std::atomic<uint32_t> m_state{0};
    game_ThreadObject* thread = nullptr;
    GAME_VirtualKeyboard* keyboard = nullptr;
    NoticePopupController* popup = nullptr;
    // The text handed to the worker (written before state 6 is stored; both sides reach
    // it unit by unit through atomic references, release and acquire).
    char16_t m_checkText[kNameUnits] = {};
    // The worker's accepted text (written before it stores state 7).
    char16_t m_checkedText[kNameUnits] = {};
    // Main thread only: the generation of the local check whose accepted text is still to
    // be taken, and the frames waited for the online check.
    uint32_t m_checkGeneration = 0;
    bool m_checkPending = false;
    int32_t m_onlineWaitFrames = 0;
};

// The worker thread's callback (its user data is the VerifyVirtualKeyboard): runs the
// check in state 6, else does nothing; answers the pause before its next call.
int32_t VerifyVirtualKeyboardWorker(void* self);

} // namespace Scene::Common::UI
