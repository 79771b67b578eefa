#pragma once
// The base of every common popup. A screen keeps one controller per popup kind, sets its
// texts, calls Open (which takes the first free window of the pool and builds it), calls
// Update once a frame and, once the controller holds no open window any more, reads the
// subclass's answer. The base runs the phases
//
//   0 idle -Open-> 1 opening -8th step-> 2 active -decide-> 3 decided
//        -item animation over-> 4 closing -7th step-> 0 idle, window handed back
//
// with an input delay that holds every phase while it counts down, and moves the cursor
// among the window's rows with the rows' selectable callbacks. Subclasses lay the window
// out (Build) and read keys (UpdateInput while the cursor is hidden, UpdateListInput while
// it is shown).
#include <cstdint>

namespace Scene::Common::UI {

class CmnPopupWindow;

// Where the popups read their keys; the game's key queries unless a test installs one.
class IPopupKeySource {
public:
    virtual ~IPopupKeySource() = default;
    virtual bool IsTrigger(int32_t pad, int32_t button, const char* exclusiveName) = 0;
    virtual bool IsRepeat(int32_t pad, int32_t button, const char* exclusiveName) = 0;
};
// Null restores the game's key queries.
void SetPopupKeySource(IPopupKeySource* source);

class CmnWindowController {
public:
    CmnWindowController();
    virtual ~CmnWindowController() = default;
    CmnWindowController(const CmnWindowController&) = delete;
    CmnWindowController& operator=(const CmnWindowController&) = delete;

    virtual void Build() = 0;
    virtual void Step() = 0;

    int32_t GetWindowIndex() const { return m_windowIndex; }
    CmnPopupWindow* GetWindow() const { return m_window; }
    int32_t GetInputDelay() const { return m_inputDelay; }
    void SetInputDelay(int32_t frames) { m_inputDelay = frames; }
    int32_t GetPad() const { return m_pad; }
    void SetPad(int32_t pad) { m_pad = pad; }
    const char* GetExclusiveName() const { return m_exclusiveName; }
    // At most 31 characters; null clears it.
    void SetExclusiveName(const char* name);
    int32_t GetTextLanguage() const { return m_textLanguage; }

protected:
    int32_t m_textLanguage = 0;
    int32_t m_windowIndex = -1;
    CmnPopupWindow* m_window = nullptr;
    int32_t m_inputDelay = 0;
    int32_t m_pad = -100;
    char m_exclusiveName[32] = {};
};

class CmnPopupController : public CmnWindowController {
public:
    enum State : int32_t { kStateIdle = 0, kStateOpening = 1, kStateActive = 2, kStateDecided = 3, kStateClosing = 4 };
    // Key-controller buttons the popups read.
    enum Button : int32_t { kButtonCancel = 2, kButtonDecide = 3, kButtonUp = 7, kButtonDown = 8, kButtonLeft = 9,
                            kButtonRight = 10 };
    static constexpr int32_t kOpenFrames = 8;
    static constexpr int32_t kCloseFrames = 7;
    static constexpr int32_t kMoveDelay = 3;
    static constexpr int32_t kCancelDelay = 10;

    ~CmnPopupController() override;

    // For screens.
    void Open();
    void Update();
    void ReleaseWindow();
    void CloseImmediately();
    bool IsActive() const { return m_state == kStateActive; }
    int32_t GetCursorIndex() const;
    int32_t GetState() const { return m_state; }
    // The held window is opening or open: the popup is up.
    bool IsShowing() const;
    // The requested frame width of the held window (0 without one).
    float GetRequestedWidth() const;
    void SetInitialCursor(int32_t index) { m_initialCursor = index; }
    int32_t GetInitialCursor() const { return m_initialCursor; }

    void Build() override;
    void Step() override;
    virtual bool IsListInput();
    virtual void BeginOpen();
    virtual void OnOpened() {}
    virtual void OnDecided();
    virtual void BeginClose();
    virtual void UpdateClose();
    virtual void OnClosed();
    virtual void UpdateInput() = 0;
    virtual void UpdateListInput() = 0;
    virtual bool IsCurrentItemAnimating();

protected:
    CmnPopupController() = default;

    bool IsTrigger(int32_t button) const;
    bool IsRepeat(int32_t button) const;
    bool IsCursorShown() const;
    void DecideCurrentItem();
    void SetCursor(int32_t index);
    void NotifyCursorMove(int32_t oldIndex);
    void ShowCursor();
    void HideCursor();
    bool MoveCursorNext(int32_t steps, bool wrap);
    bool MoveCursorPrev(int32_t steps, bool wrap);
    bool JumpCursor(int32_t firstKey, int32_t key2, int32_t key3, int32_t key4);
    bool HandleHorizontalKeys(bool wrap, bool allowPrevious = true, bool allowNext = true);
    bool HandleVerticalKeys(bool wrap);

    int32_t m_reserved = 0;
    int32_t m_state = kStateIdle;
    int32_t m_frameCounter = 0;
    int32_t m_frameLimit = 0;
    int32_t m_initialCursor = 0;

private:
    bool HoldsLiveWindow() const;
    // Callbacks on row `index`'s selectable (rows without one are skipped).
    void CursorOut(int32_t index);
    void CursorIn(int32_t index);
    bool FinishMove(int32_t oldIndex);
};

} // namespace Scene::Common::UI
