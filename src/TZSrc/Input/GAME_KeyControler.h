#pragma once
// Key controllers: tasks that, once per frame, turn one device's raw codes into a 26-bit
// button word through a code table, keep the last 50 changes of that word in a ring, and
// answer press, trigger, repeat and release questions by button number or by mask.
//
// The keyboard plays as pad 0: pad 0's controllers add the answers of the keyboard
// controller they link to (system controller 1 for battle, 0 for menus).
#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Core/QX_TaskList.h"

#include <cstdint>
#include <vector>

// One entry of the history ring.
class GAME_CKeyRingBuffer : public QX_ListNode {
public:
    uint32_t buttonWord = 0;
    uint32_t holdCount = 0;   // frames the word has been unchanged
};

class GAME_KeyControler : public QX_TaskNode {
public:
    static constexpr int32_t kRingSize = 50;
    static constexpr int32_t kRepeatDelay = 8;      // first repeat at the 12th frame of a hold
    static constexpr int32_t kRepeatInterval = 4;   // then every 4 frames

    GAME_KeyControler() = default;
    ~GAME_KeyControler() override;

    // One frame: read the device through the code table, record changes in the ring.
    int32_t Update() override;
    // The device's answer for the code of a bit.
    virtual bool IsCodePressed(int32_t bit) { (void)bit; return false; }
    // Fills the code table with the built-in settings.
    virtual void SetupCodes() {}
    // Pad controllers ask their pad (pad 0 also accepts a connected keyboard), keyboard
    // controllers the keyboard; others answer true.
    virtual bool IsConnected() { return true; }

    // Keeps the device index, makes `codeCount` unassigned codes (1-32) and 50 empty ring
    // entries, then SetupCodes. Returns 1; 0 for a count outside 1-32.
    int32_t Setup(int32_t deviceIndex, int32_t codeCount);
    // One entry of the code table (out-of-range bits are ignored).
    void SetCode(int32_t bit, int32_t code);
    int32_t GetCode(int32_t bit) const;

    bool IsPress(int32_t buttonNumber);
    bool IsTrigger(int32_t buttonNumber);
    bool IsRepeat(int32_t buttonNumber);
    bool IsRelease(int32_t buttonNumber);
    bool IsPressMask(uint32_t mask);
    bool IsTriggerMask(uint32_t mask);
    bool IsReleaseMask(uint32_t mask);
    // Trigger, or held with a hold count above `delay` and (hold count - delay) a multiple
    // of `interval` (an interval of 0 or less gives no repeats).
    bool IsRepeatMask(uint32_t mask, int32_t delay, int32_t interval);
    // Y, A, B or X held.
    bool IsFaceButtonPress();
    // Start newly pressed on that pad's battle controller.
    static bool IsStartTrigger(int32_t pad);

    // Zeroes every ring entry (and, on pad 0's controllers, the linked keyboard's ring).
    void ResetHistory();
    // Moves the ring on by kRingSize entries (and, on pad 0's controllers, the linked
    // keyboard's ring).
    void AdvanceHistory();
    // This frame's device bits as a numeric-pad digit (left 4, right 6, neither 5; down
    // -3, else up +3) plus 0x10 << g for each button group g = 0-5 that is pressed and
    // assigned for this controller's pad in the given kind (0 both, 1 pad, 2 keyboard).
    int32_t GetCommandInput(int32_t kind);
    // Pad controllers: the pad's command input, on pad 0 merged with the linked keyboard's
    // (groups united, directions added per axis and clamped). Others answer 0.
    int32_t GetCombinedCommandInput();

    // The linked keyboard controller (pad 0's pad controllers only), else null.
    GAME_KeyControler* GetLinkedKeyboard() const;
    GAME_CKeyRingBuffer* Current() const { return static_cast<GAME_CKeyRingBuffer*>(ring.current); }
    uint32_t GetButtonWord() const { return Current() ? Current()->buttonWord : 0; }
    uint32_t GetHoldCount() const { return Current() ? Current()->holdCount : 0; }

    int32_t deviceIndex = -1;
    QX_LooseRingList ring;
    uint32_t triggerBits = 0;
    uint32_t releaseBits = 0;
    uint32_t deviceBits = 0;
    std::vector<int32_t> codes;
    int32_t codeCount = 0;
    int32_t keyboardFlag = 0;   // skip code -1, cancel opposite directions
    int32_t padFlag = 1;        // skip code 32; enables the keyboard link
    int32_t linkSet = 0;        // keyboard controller pad 0 links to / default key set
    int32_t holdCountdown = 0;
    int32_t frozen = 0;         // updates do nothing while set
    uint32_t injectedBits = 0;  // reported instead of the device's for one update
    int32_t injectionActive = 0;
    int32_t padNumber = -1;     // 0-3 on pad controllers; 0 turns the keyboard link on

protected:
    void ReadBits(uint32_t& newWord);
    static bool RepeatOf(GAME_KeyControler* c, uint32_t mask, int32_t delay, int32_t interval);
};

// Keyboard controllers: system controller 0 (menu keys) and 1 (action keys).
class GAMEDX_SystemKeyControler : public GAME_KeyControler {
public:
    GAMEDX_SystemKeyControler();
    bool IsCodePressed(int32_t bit) override;
    // Codes from the default menu key set (link set 0) or action key set (link set 1).
    void SetupCodes() override;
    bool IsConnected() override;
};

// Pad controllers for matches: codes from the pad key row.
class GAMEDX_BattleKeyControler : public GAME_KeyControler {
public:
    GAMEDX_BattleKeyControler();
    bool IsCodePressed(int32_t bit) override;
    void SetupCodes() override;
    bool IsConnected() override;
};

// Pad controllers for menus: a fixed code table with the right-stick directions.
class GAMEDX_OptionKeyControler : public GAME_KeyControler {
public:
    GAMEDX_OptionKeyControler();
    bool IsCodePressed(int32_t bit) override;
    void SetupCodes() override;
    bool IsConnected() override;
};

// Factories (tasks are made only through factories).
class GAMEDX_SystemKeyControlerFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new GAMEDX_SystemKeyControler; }
};
class GAMEDX_BattleKeyControlerFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new GAMEDX_BattleKeyControler; }
};
class GAMEDX_OptionKeyControlerFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new GAMEDX_OptionKeyControler; }
};

// The controllers made at start-up, by role. Entries clear themselves when their
// controller is deleted.
struct GAME_KeyControlerTable {
    static GAME_KeyControler* system[2];
    static GAME_KeyControler* battle[4];
    static GAME_KeyControler* option[4];
};
