/*
 * Runs a popup from taking a pool window to handing it back, and moves the cursor among its rows.
 * Open claims a window and calls the subclass's Build; Update then advances m_state by one Step a
 * frame unless m_inputDelay is still counting down. Pool windows pass from popup to popup, so a
 * stored m_window may be stale, and HoldsLiveWindow checks owner and state before the window is
 * stepped or given back. Key handlers change the cursor through the move and jump helpers, which
 * also tell the rows, play the sound and set the delay.
 */
#include "TZSrc/UI/Popup/CmnPopupController.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"

namespace Scene::Common::UI {

namespace {

// Shared by the popup controllers and not owned. Whoever installs a source must set null again
// before destroying it.
IPopupKeySource* g_keySource = nullptr;

} // namespace

void SetPopupKeySource(IPopupKeySource* source) { g_keySource = source; }

CmnWindowController::CmnWindowController() : m_textLanguage(CurrentTextLanguageIndex()) {}

// The buffer is zeroed before the copy, so the name must not point into it: passing back
// GetExclusiveName's own result would clear it.
void CmnWindowController::SetExclusiveName(const char* name)
{
    std::memset(m_exclusiveName, 0, sizeof m_exclusiveName);
    if (name)
        std::strncpy(m_exclusiveName, name, sizeof m_exclusiveName - 1);
}

CmnPopupController::~CmnPopupController()
{
    // This clears m_window but leaves m_windowIndex, which is how the window is still found below.
    // The owner test there skips a window that has gone to another popup meanwhile.
    ReleaseWindow();
    // The window's root may still list this popup's own objects (texts, icons, footer),
    // which die with it.
    if (CmnPopupWindow* window = GetPopupWindow(m_windowIndex); window && window->GetOwner() == this) {
        window->PopupInfo().ForgetExtraUI();
        window->SetOwner(nullptr);
    }
    m_windowIndex = -1;
    m_inputDelay = 0;
}

// The pointer alone proves nothing, since the pool may have given the window to another popup.
// Ownership and an opening or open state are needed as well.
bool CmnPopupController::HoldsLiveWindow() const
{
    return m_window && m_window->GetOwner() == this && (m_window->IsOpening() || m_window->IsOpen());
}

bool CmnPopupController::IsShowing() const { return HoldsLiveWindow(); }

// If no window is free, Build is not called and m_window stays null, so to the screen the popup
// looks as if it had already closed.
void CmnPopupController::Open()
{
    // A screen that opens again while its popup is still up would otherwise strand the
    // old window in the pool for good.
    ReleaseWindow();
    m_windowIndex = -1;
    m_window = nullptr;
    m_inputDelay = 0;
    for (int32_t i = 0; i < kPopupWindowCount; ++i) {
        CmnPopupWindow* window = GetPopupWindow(i);
        if (window->IsFree()) {
            m_windowIndex = i;
            m_window = window;
            // The owner is set before Build because ShowCursor, which subclasses call there, does
            // nothing on a window this controller does not own.
            window->SetOwner(this);
            Build();
            return;
        }
    }
}

void CmnPopupController::Update()
{
    if (!HoldsLiveWindow())
        return;
    // With a delay of 3, three updates just count down and the fourth steps again. Opening,
    // decided and closing phases are held in the same way.
    if (m_inputDelay > 0) {
        --m_inputDelay;
        return;
    }
    Step();
}

// Neither this nor CloseImmediately changes m_state, so after a direct call GetState can still
// report the old phase; IsShowing tells whether the popup is up.
void CmnPopupController::ReleaseWindow()
{
    if (!m_window)
        return;
    // Only a window still in this controller's hands goes back: once the host took it
    // back it may already belong to another popup.
    if (HoldsLiveWindow())
        m_window->SetState(CmnPopupWindow::kStateHandedBack);
    m_window = nullptr;
}

// Skips the closing phase: no close script is flagged, and BeginClose and OnClosed are not called.
void CmnPopupController::CloseImmediately()
{
    if (!m_window)
        return;
    if (HoldsLiveWindow())
        m_window->SetState(CmnPopupWindow::kStateDropped);
    m_window = nullptr;
}

// Falls back to 0 once the window is released, which cannot be told from row 0. An answer taken
// from the cursor has to be saved before OnClosed.
int32_t CmnPopupController::GetCursorIndex() const { return m_window ? m_window->GetCursor() : 0; }

float CmnPopupController::GetRequestedWidth() const
{
    return m_window ? m_window->PopupInfo().requestedWidth : 0.0f;
}

// Subclasses call this first and lay out afterwards, since Reset would discard earlier work. Flags
// are set after Reset for the same reason. BeginOpen is virtual, so an override runs before the
// subclass has added its rows.
void CmnPopupController::Build()
{
    m_window->Reset();
    m_window->PopupInfo().flags |= CCmnPopupInfo::kFlagCursorHidden;
    m_window->SetExtraUI(&m_window->PopupInfo().ExtraUIRoot());
    BeginOpen();
}

void CmnPopupController::Step()
{
    switch (m_state) {
    case kStateOpening:
        if (++m_frameCounter < m_frameLimit)
            return;
        m_state = kStateActive;
        // The step that ends the opening returns without reading keys; input starts with the next
        // one.
        OnOpened();
        return;
    case kStateActive:
        if (IsListInput())
            UpdateListInput();
        else
            UpdateInput();
        return;
    case kStateDecided:
        OnDecided();
        return;
    case kStateClosing:
        UpdateClose();
        return;
    default:
        return;
    }
}

bool CmnPopupController::IsCursorShown() const
{
    return m_window && (m_window->PopupInfo().flags & CCmnPopupInfo::kFlagCursorHidden) == 0;
}

bool CmnPopupController::IsListInput() { return IsCursorShown(); }

void CmnPopupController::BeginOpen()
{
    m_state = kStateOpening;
    m_frameCounter = 0;
    m_frameLimit = kOpenFrames;
    m_reserved = 0;
    if (m_window)
        m_window->PopupInfo().flags |= CCmnPopupInfo::kFlagOpenScript;
    PlaySeWindowOpen();
}

// Runs again on each step in the decided state until the chosen row's animation ends. A row
// without a selectable counts as finished, so closing starts on the first such step.
void CmnPopupController::OnDecided()
{
    if (!IsCurrentItemAnimating())
        BeginClose();
}

void CmnPopupController::BeginClose()
{
    m_state = kStateClosing;
    m_frameCounter = 0;
    m_frameLimit = kCloseFrames;
    if (m_window)
        m_window->PopupInfo().flags |= CCmnPopupInfo::kFlagCloseScript;
}

// The counter stops at the limit, so a further call at the limit runs OnClosed again instead of
// counting on.
void CmnPopupController::UpdateClose()
{
    if (m_frameCounter < m_frameLimit)
        ++m_frameCounter;
    if (m_frameCounter >= m_frameLimit)
        OnClosed();
}

void CmnPopupController::OnClosed()
{
    m_state = kStateIdle;
    ReleaseWindow();
}

// A cursor outside the rows gives false, so a popup with no rows closes instead of waiting for an
// animation that cannot end.
bool CmnPopupController::IsCurrentItemAnimating()
{
    if (!m_window || m_window->GetCursor() < 0 || m_window->GetCursor() >= m_window->GetItemCount())
        return false;
    ICmnSelectableUI* selectable = m_window->GetCursorItem().selectable;
    return selectable && selectable->IsAnimating();
}

bool CmnPopupController::IsTrigger(int32_t button) const
{
    return g_keySource ? g_keySource->IsTrigger(m_pad, button, m_exclusiveName)
                       : IsKeyTrigger(m_pad, button, m_exclusiveName);
}

bool CmnPopupController::IsRepeat(int32_t button) const
{
    return g_keySource ? g_keySource->IsRepeat(m_pad, button, m_exclusiveName)
                       : IsKeyRepeat(m_pad, button, m_exclusiveName);
}

// Index 0 with no rows is a normal case, as the cursor rests at 0 in an empty window, so a bad
// index is skipped quietly.
void CmnPopupController::CursorOut(int32_t index)
{
    if (!m_window || index < 0 || index >= m_window->GetItemCount())
        return;
    CCmnWindowItemBox& item = m_window->GetItem(index);
    if (item.selectable)
        item.selectable->OnCursorOut(item.choice);
}

void CmnPopupController::CursorIn(int32_t index)
{
    if (!m_window || index < 0 || index >= m_window->GetItemCount())
        return;
    CCmnWindowItemBox& item = m_window->GetItem(index);
    if (item.selectable)
        item.selectable->OnCursorIn(item.choice);
}

void CmnPopupController::DecideCurrentItem()
{
    if (m_window && m_window->GetCursor() >= 0 && m_window->GetCursor() < m_window->GetItemCount()) {
        CCmnWindowItemBox& item = m_window->GetCursorItem();
        if (item.selectable)
            item.selectable->OnDecide(item.choice);
    }
    // The state changes even when no row could be told, so the popup still closes. OnDecided first
    // runs on a later step.
    m_state = kStateDecided;
}

void CmnPopupController::SetCursor(int32_t index)
{
    if (!m_window)
        return;
    const int32_t old = m_window->GetCursor();
    // With 3 rows, 5 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0 for an
    // empty window; std::clamp is undefined when the upper bound lies below the lower.
    m_window->SetCursor(std::clamp(index, 0, std::max(m_window->GetItemCount() - 1, 0)));
    // While the cursor is hidden no row is told; ShowCursor later informs whichever row the cursor
    // is on.
    if (IsCursorShown())
        NotifyCursorMove(old);
}

void CmnPopupController::NotifyCursorMove(int32_t oldIndex)
{
    if (!m_window || oldIndex == m_window->GetCursor())
        return;
    CursorOut(oldIndex);
    CursorIn(m_window->GetCursor());
}

// Returns early when the cursor is already shown, so the row does not get OnCursorIn twice.
void CmnPopupController::ShowCursor()
{
    if (!HoldsLiveWindow() || IsCursorShown())
        return;
    CursorIn(m_window->GetCursor());
    m_window->PopupInfo().flags &= ~uint32_t(CCmnPopupInfo::kFlagCursorHidden);
}

void CmnPopupController::HideCursor()
{
    if (!HoldsLiveWindow() || !IsCursorShown())
        return;
    // Every row is told, not just the one under the cursor, so none stays highlighted.
    for (int32_t i = 0; i < m_window->GetItemCount(); ++i)
        CursorOut(i);
    m_window->PopupInfo().flags |= CCmnPopupInfo::kFlagCursorHidden;
}

// An unchanged cursor gives no sound and no delay, and the false result lets the caller try other
// keys. Callers must have checked m_window.
bool CmnPopupController::FinishMove(int32_t oldIndex)
{
    if (m_window->GetCursor() == oldIndex)
        return false;
    PlaySeCursor();
    m_inputDelay = kMoveDelay;
    CursorOut(oldIndex);
    CursorIn(m_window->GetCursor());
    return true;
}

// Without wrap the loop stops at the last row: with 3 rows, the cursor on 1 and 3 steps, it moves
// once to row 2, and that still counts as a move.
bool CmnPopupController::MoveCursorNext(int32_t steps, bool wrap)
{
    if (!m_window || m_window->GetItemCount() <= 0)
        return false;
    const int32_t old = m_window->GetCursor();
    for (int32_t i = 0; i < steps; ++i) {
        if (!wrap && m_window->GetCursor() >= m_window->GetItemCount() - 1)
            break;
        m_window->CursorNext();
    }
    return FinishMove(old);
}

bool CmnPopupController::MoveCursorPrev(int32_t steps, bool wrap)
{
    if (!m_window || m_window->GetItemCount() <= 0)
        return false;
    const int32_t old = m_window->GetCursor();
    for (int32_t i = 0; i < steps; ++i) {
        if (!wrap && m_window->GetCursor() <= 0)
            break;
        m_window->CursorPrev();
    }
    return FinishMove(old);
}

// The first key goes to the last row and the other three to row 0. In a list of 4 rows, up through
// HandleVerticalKeys lands on row 3 and down on row 0. True is returned even if the cursor was
// already there, because the key was used.
bool CmnPopupController::JumpCursor(int32_t firstKey, int32_t key2, int32_t key3, int32_t key4)
{
    if (!m_window)
        return false;
    const int32_t old = m_window->GetCursor();
    if (IsTrigger(firstKey))
        m_window->SetCursor(std::max(m_window->GetItemCount() - 1, 0));
    else if (IsTrigger(key2) || IsTrigger(key3) || IsTrigger(key4))
        m_window->SetCursor(0);
    else
        return false;
    // A shown cursor is reported here and a hidden one by ShowCursor below, so the new row gets a
    // single OnCursorIn.
    if (IsCursorShown())
        NotifyCursorMove(old);
    m_inputDelay = kMoveDelay;
    PlaySeCursor();
    ShowCursor();
    return true;
}

// A held key repeats but stops at the end of the list; going round needs a fresh press, since wrap
// is combined with IsTrigger. The two allow flags have no effect while the cursor is hidden.
bool CmnPopupController::HandleHorizontalKeys(bool wrap, bool allowPrevious, bool allowNext)
{
    if (!IsCursorShown())
        return JumpCursor(kButtonLeft, kButtonRight, kButtonUp, kButtonDown);
    if (allowPrevious && IsRepeat(kButtonLeft))
        return MoveCursorPrev(1, wrap && IsTrigger(kButtonLeft));
    if (allowNext && IsRepeat(kButtonRight))
        return MoveCursorNext(1, wrap && IsTrigger(kButtonRight));
    return false;
}

bool CmnPopupController::HandleVerticalKeys(bool wrap)
{
    // Up comes first here, where the horizontal version puts left, so the backward key of the axis
    // is the one that jumps to the last row.
    if (!IsCursorShown())
        return JumpCursor(kButtonUp, kButtonDown, kButtonLeft, kButtonRight);
    if (IsRepeat(kButtonUp))
        return MoveCursorPrev(1, wrap && IsTrigger(kButtonUp));
    if (IsRepeat(kButtonDown))
        return MoveCursorNext(1, wrap && IsTrigger(kButtonDown));
    return false;
}

} // namespace Scene::Common::UI
