#pragma once
// The create-room window: a room name (from the player's name) and an optional keyword,
// typed on the on-screen keyboard, and four choice rows (purpose, worldwide or near, custom
// teams, private places). OK or the create-at-once key writes the room's settings into the
// online flow and asks it to create the room.
//
// A typed text goes through two checks before a row takes it: the banned-word check, on the
// window's own worker thread, then the online flow's verification (requests 64 and 65),
// whose end the window sees in the flow kind (15 while it checks, 16 after a failure, back
// at 2 when done). A rejected text shows "Common_ErrorPop_PlayerName" and the row keeps what
// it had.
//
// The hand-over to the worker is the check state, an atomic word whose low byte is the
// state and whose upper bits count the checks: the main thread writes the text to check,
// then stores state 1 of a new check (release); the worker reads the text after loading
// the state (acquire) and reports its verdict only by a compare-exchange from state 1 of
// that same check, so a verdict that comes after a reset or a new edit changes nothing. The
// worker leaves the cleaned text (the check removes symbols) in a buffer of its own; both
// texts travel unit by unit through atomic references.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "TZSrc/Scene/Roommatch/RoomWindowScheme.h"

class GAME_VirtualKeyboard;
class game_ThreadObject;

namespace Scene::Common::UI {
class NoticePopupController;
}

namespace Scene::Roommatch::UI {

class CreateRoomWindowUI final : public RoomConditionWindowUI {
public:
    static constexpr float kListSpacing = 30.0f;
    enum Row : int32_t {
        kRowName = 0,
        kRowKeyword = 1,
        kRowPurpose = 2,
        kRowWorld = 3,
        kRowCustom = 4,
        kRowPrivate = 5,
    };

    CreateRoomWindowUI() : RoomConditionWindowUI("Online_Roommatch_Menu_make_text", 1) {}
    // The rows: the name from `profileName` (32 units; null empty), an empty keyword and the
    // choices at their initial values.
    void Setup(float width, float height, uint8_t listParam, const char16_t* profileName);
    Online_CreateRoomElement* GetCreateRow(int32_t index) const
    {
        return static_cast<Online_CreateRoomElement*>(GetRow(index));
    }
};

// The worker procedure: the milliseconds to wait before its next call.
int32_t CreateRoomTextCheckProc(void* controller);

class gameCreateRoomWindowController final : public RoomWindowController {
public:
    enum TextCheckState : uint32_t { kCheckIdle = 0, kCheckPending = 1, kCheckPassed = 2, kCheckRejected = 3,
                                     kCheckNotice = 4 };
    static constexpr int32_t kTextUnits = 32;
    // The keyboard's capacities, terminator included.
    static constexpr int32_t kNameCapacity = 21, kKeywordCapacity = 9;
    static constexpr int32_t kKeywordMode = 5;   // ASCII only
    static constexpr int32_t kNoFlowKind = 19;
    static constexpr float kWidth = 973.33337f, kHeight = 453.33334f;

    struct Services {
        GAME_VirtualKeyboard* keyboard;              // null: no keyboard, text rows do nothing
        game_ThreadObject* (*createThread)();        // null or answering null: no worker
        int32_t (*check)(char16_t* text, std::size_t length);   // the banned-word check
        bool (*userContentAllowed)();                // may user-made texts be entered
        const char16_t* (*profileName)();            // the player's name (32 units)
    };
    // The program's keyboard, worker threads, banned-word check, networker and save data.
    static Services ProgramServices();

    explicit gameCreateRoomWindowController(IRoomWindowMenu& menu);
    gameCreateRoomWindowController(IRoomWindowMenu& menu, const Services& services);
    // Stops the worker and deletes the notice.
    ~gameCreateRoomWindowController() override;

    // A fresh window UI (the menu passes "Online_Roommatch_Setting_Header").
    void Prepare(const char* textId);
    void Build() override;
    void ReleaseWindowUI() override;
    // The keyboard for the name (0) or keyword (1) row.
    void OpenTextEntry(int32_t row);
    // Writes the rows into the online flow's room settings.
    void CommitRoomParameters();

    CreateRoomWindowUI* GetCreateWindowUI() const { return static_cast<CreateRoomWindowUI*>(m_windowUI); }
    uint32_t GetCheckState() const { return m_checkState.load(std::memory_order_acquire) & 0xFFu; }
    bool IsTextEntryActive() const { return m_textEntryActive != 0; }
    bool IsNoticeShown() const { return m_noticeShown != 0; }
    Common::UI::NoticePopupController* GetNotice() const { return m_notice; }

private:
    friend int32_t CreateRoomTextCheckProc(void* controller);
    int32_t RunCheck();

    bool PreStep() override;
    bool NoticeStep() override;
    bool HoldsKeys() const override { return m_textEntryActive != 0; }
    void Accept() override;
    void DecideRow() override;
    void Reset() override;
    void NotifyClosed() override { Menu().NotifyCreateRoomClosed(); }

    void TextEntryStep(int32_t row);
    void TakeSubmittedText(int32_t row);
    void EndTextEntry() { m_textEntryActive = 0; }
    void RevertRoomName();
    void RevertKeyword(bool restore);
    void ApplyEditedText(int32_t row);
    void ShowNotice(const char* messageId);
    // State 1 of a new check, after the text to check was written.
    void StartCheck();
    void SetCheckState(uint32_t state);
    void WriteTextToCheck(const char16_t* text);

    Services m_services;
    game_ThreadObject* m_worker = nullptr;
    Common::UI::NoticePopupController* m_notice = nullptr;
    int32_t m_textEntryActive = 0;
    int32_t m_noticeShown = 0;
    char16_t m_nameShown[kTextUnits] = {};
    char16_t m_nameEdit[kTextUnits] = {};
    char16_t m_nameSaved[kTextUnits] = {};
    char16_t m_keywordShown[kTextUnits] = {};
    char16_t m_keywordEdit[kTextUnits] = {};
    char16_t m_keywordSaved[kTextUnits] = {};
    // Shared with the worker, read and written through atomic references only: the text to
    // check (written by the main thread) and its cleaned copy (by the worker).
    char16_t m_textToCheck[kTextUnits] = {};
    char16_t m_checkedText[kTextUnits] = {};
    int32_t m_lastFlowKind = kNoFlowKind;
    // Low byte the TextCheckState, the rest the check's number.
    std::atomic<uint32_t> m_checkState{0};
};

} // namespace Scene::Roommatch::UI
