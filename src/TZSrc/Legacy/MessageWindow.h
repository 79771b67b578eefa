#pragma once
// The three common message windows: modal boxes with a message, up to six buttons, an
// optional reward line, wait indicator or progress bar and an optional text-entry button.
// Kind 0 ("MsgWindow") takes the input for itself while it is open; kinds 1
// ("MsgWindowForInvite") and 2 ("MsgWindowForRank") answer only while their name is made
// the top exclusive name by other means (TakeUIExclusive).
//
// Screens open a window and poll its result; the consumer layer's per-frame update runs
// and draws the three windows, never the screens. The result is a one-frame pulse, set in
// the frame in which the window closes by input; the ticket form (GetResultForTicket) tells
// two opens apart.
#include <cstdint>

class cons_Base;

struct MessageWindowParam {
    static constexpr int32_t kTextBytes = 64;
    static constexpr int32_t kMaxButtons = 6;
    static constexpr int32_t kResultOk = 1;
    static constexpr int32_t kResultNg = 2;
    static constexpr int32_t kResultTextEntry = 9;

    enum : uint32_t {
        kFlagDim = 0x1,           // dims the screen behind the window
        kFlagReopen = 0x2,        // opens again even when already open
        kFlagWaitIndicator = 0x4, // a marker stepping along a bar
        kFlagProgress = 0x8,      // a progress bar
        kFlagTimeout = 0x20,      // closes as cancelled after 600 frames
    };

    const cons_Base* imageSet;   // the resident set unless set
    char textId[kTextBytes] = {};
    uint32_t flags = 0;
    int32_t align = 1;
    char displayTextId[kTextBytes] = {};
    int32_t minimumFrames = 0;
    int32_t defaultCursor = 0;   // -1: no cursor
    int32_t buttonCount = 1;     // 0..6 (more is taken as 6, fewer as 0)
    char buttonTextIds[kMaxButtons][kTextBytes] = {};
    int32_t buttonResults[kMaxButtons] = {};
    int32_t answeringPads[4] = {};   // all 0: the main pad only
    float progress = 0.0f;
    int32_t cancelAllowed = 0;
    char16_t* entryBuffer = nullptr;
    int32_t entryLength = 0;
    int32_t rewardValue1 = 0;
    int32_t rewardValue2 = 0;
    int32_t rewardShown = 0;
    int32_t rewardLayout = 0;
    int32_t textNumber = 0;

    // One "MSGW_OK" button with result 1, cursor 0.
    MessageWindowParam();

    void SetNoButtons();
    void SetOkButton();
    void SetOkNgButtons();
    void SetSkipCheckButtons();
    // Copies the id (at most 63 characters; null gives an empty id).
    void SetTextId(const char* id);
    void SetButton(int32_t index, const char* textId, int32_t result);
};

class MessageWindow {
public:
    enum : int32_t { kClosed = 0, kOpen = 1, kKeyboard = 2 };
    static constexpr int32_t kClosedSize = 36;
    static constexpr int32_t kTimeoutFrames = 600;
    static constexpr int32_t kQuietFrames = 5;

    explicit MessageWindow(int32_t kind = 0);
    virtual ~MessageWindow() = default;

    // The window of kind 0, 1 or 2; null for other kinds.
    static MessageWindow* GetInstance(int32_t kind);
    // Replaces the window of a kind (tests; nullptr restores the built-in one). The caller
    // keeps ownership.
    static void Install(int32_t kind, MessageWindow* window);
    static const char* ExclusiveNameOf(int32_t kind);

    // Opens the window (or only counts the ticket when it is open and the parameter does
    // not ask to reopen); the new ticket.
    virtual int32_t Open(const MessageWindowParam& param);
    // Takes the window down without a result.
    virtual void Close();
    // The per-frame update and drawing (the consumer layer's update only).
    virtual void Update();
    // Back to rest: closed, 36 x 36, frames 0, result 0, no owner (the layer reset).
    virtual void ResetState();

    int32_t IsOpen() const { return m_openState; }
    int32_t GetResult() const { return m_result; }
    int32_t GetResultForTicket(int32_t ticket) const { return ticket == m_ticket ? m_result : 0; }
    // The result when the id equals the window's text id (64 bytes compared), else 0.
    virtual int32_t GetResultForText(const char* textId) const;
    const char* GetExclusiveName() const { return ExclusiveNameOf(m_kind); }
    int32_t IsTopExclusive() const;
    void TakeUIExclusive() const;
    void ReleaseUIExclusive() const;

    int32_t GetTicket() const { return m_ticket; }
    int32_t GetCursor() const { return m_cursor; }
    int32_t GetFramesOpen() const { return m_framesOpen; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    const char* GetOwnerName() const { return m_owner; }
    const MessageWindowParam& GetParam() const { return m_param; }

private:
    struct Layout;
    Layout ComputeLayout() const;
    void Draw(const Layout& layout);
    void DrawReward(const Layout& layout);
    void DrawButtons(const Layout& layout);
    void TakeInput();
    void CloseWithResult(int32_t result);

    MessageWindowParam m_param;
    int32_t m_openState = kClosed;
    int32_t m_result = 0;
    int32_t m_width = kClosedSize, m_height = kClosedSize;
    int32_t m_framesOpen = 0;
    char m_owner[33] = {};
    int32_t m_ticket = 0;
    int32_t m_kind = 0;
    int32_t m_pulseCounter = 0;
    float m_pulseLevel = 0.0f;
    int32_t m_cursor = 0;
};

// Connects the windows to the engine's users: the player lists' question window (kind 0
// with the OK/NG buttons). `install` false takes it away again.
void InstallMessageWindowSeams(bool install);
