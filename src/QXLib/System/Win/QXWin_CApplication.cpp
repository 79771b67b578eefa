/*
 * Creates the application window, alternates message handling with frames and closes the window
 * down. Create publishes the window and the object in two globals, through which the static
 * WndProc finds its object; the destructor withdraws them. A finished task list and a close
 * request end the same way: the window is destroyed, its destroy message posts quit, and Run
 * returns on reading that. Other subsystems join in through optional hooks, skipped while null.
 */
#include "QXLib/System/Win/QXWin_CApplication.h"

#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "QXLib/System/QX_Entry.h"
#include "platform/SingleInstance.h"

#include <cstring>

plat::WindowHandle g_QXWin_hWnd = 0;
QXWin_CApplication* g_QXWin_pApplication = nullptr;

namespace {
QXWin_CApplication::MessageHook g_imeHook = nullptr;
int (*g_stopAllSound)() = nullptr;
int (*g_displayMode)() = nullptr;
void (*g_onDestroy)() = nullptr;
} // namespace

void QXWin_CApplication::SetImeMessageHook(MessageHook hook) { g_imeHook = hook; }
void QXWin_CApplication::SetStopAllSound(int (*stopAll)()) { g_stopAllSound = stopAll; }
void QXWin_CApplication::SetDisplayModeQuery(int (*displayMode)()) { g_displayMode = displayMode; }
void QXWin_CApplication::SetWindowDestroyHook(void (*onDestroy)()) { g_onDestroy = onDestroy; }

QXWin_CApplication::QXWin_CApplication() = default;

QXWin_CApplication::~QXWin_CApplication()
{
    // Only the published object clears the globals, so destroying another instance leaves the
    // running one reachable.
    if (g_QXWin_pApplication == this) {
        g_QXWin_pApplication = nullptr;
        g_QXWin_hWnd = 0;
    }
}

int QXWin_CApplication::Create(const QX_ApplicationParam& param)
{
    // Copies the full size of m_name whatever the title's length, so param.name must have that
    // many readable bytes. The forced terminator cuts a longer title.
    std::memcpy(m_name, param.name, sizeof m_name);
    m_name[sizeof m_name - 1] = 0;
    m_width = param.width;
    m_height = param.height;

    plat::WindowDesc desc;
    desc.title = m_name;
    desc.clientWidth = m_width;
    desc.clientHeight = m_height;
    desc.proc = &QXWin_CApplication::WndProc;
    m_window = plat::CreateAppWindow(desc);
    if (m_window == 0)
        return 0;

    QX_GetSingleInstance().SetWindow(m_window);
    plat::ShowCursor(false);
    // Until both globals are set, WndProc hands messages to the default handling, including those
    // sent while the window is being created.
    g_QXWin_hWnd = m_window;
    g_QXWin_pApplication = this;
    m_active = 1;
    return 1;
}

int QXWin_CApplication::Run()
{
    plat::Message msg;
    for (;;) {
        // Pending messages are drained one per turn before a frame runs, so input and window
        // changes are seen by the next frame.
        if (plat::PeekMessage(msg)) {
            // The code passed to PostQuitMessage is not returned; QX_WinMain learns of a fatal
            // report from QX_HadFatalReport instead.
            if (msg.message == plat::kMsgQuit)
                return 0;
            // Alt and F10 must never reach the default handling (no system menu).
            if ((msg.message == plat::kMsgSysKeyDown || msg.message == plat::kMsgSysKeyUp) &&
                (msg.wparam == plat::kVkMenu || msg.wparam == plat::kVkF10))
                continue;
            plat::DispatchMessage(msg);
            continue;
        }
        // Idle turn: one frame.
        QX_CProcessTimeMeter& meter = *QX_CProcessTimeMeter::GetInstance();
        meter.Reset();
        meter.Begin(0);
        // A result of 0 or less ends the game, but the loop goes on until the quit message
        // arrives. The window may already have been destroyed during the frame, hence the IsWindow
        // check.
        if (m_taskList.Run() <= 0 && plat::IsWindow(m_window))
            plat::DestroyWindow(m_window);
        meter.End(0);
        meter.UpdateAverage();
        ++m_frameCount;
    }
}

int QXWin_CApplication::Destroy()
{
    if (g_stopAllSound)
        g_stopAllSound();
    // After a normal end of Run the window is already gone; this covers a shutdown that did not
    // pass through the loop.
    if (m_window && plat::IsWindow(m_window))
        plat::DestroyWindow(m_window);
    m_window = 0;
    return 1;
}

int64_t QXWin_CApplication::WndProc(plat::WindowHandle window, uint32_t message, uint64_t wparam, int64_t lparam)
{
    // The hook comes before the window check, so it sees messages for other windows too; a nonzero
    // answer consumes the message.
    if (g_imeHook && g_imeHook(window, message, wparam, lparam))
        return 0;
    QXWin_CApplication* app = g_QXWin_pApplication;
    if (!app || window != g_QXWin_hWnd)
        return plat::DefWindowProc(window, message, wparam, lparam);

    const uint32_t low = static_cast<uint32_t>(wparam & 0xFFFF);
    switch (message) {
    case plat::kMsgDestroy:
        if (g_onDestroy)
            g_onDestroy();
        plat::PostQuitMessage(0);
        return 0;
    case plat::kMsgClose:
        plat::DestroyWindow(window);
        return 0;
    case plat::kMsgActivate:
        // The activation state is in the low word alone; the high word carries other information
        // and must not enter the comparison.
        app->m_active = low != plat::kActivateInactive;
        break;
    case plat::kMsgSysChar:
        if (low == 13)   // Alt+Enter: swallowed, toggles nothing
            return 0;
        break;
    case plat::kMsgSysCommand:
        // Answering here keeps the screen saver from starting, only while the application is
        // active and the display mode is 3.
        if (low == plat::kSysCommandScreenSave && app->m_active && g_displayMode && g_displayMode() == 3)
            return 1;
        break;
    case plat::kMsgEnterMenuLoop:
    // A menu or a move or size drag counts as inactive until its matching exit message.
    case plat::kMsgEnterSizeMove:
        app->m_active = 0;
        break;
    case plat::kMsgExitMenuLoop:
    case plat::kMsgExitSizeMove:
        app->m_active = 1;
        break;
    default:
        break;
    }
    return plat::DefWindowProc(window, message, wparam, lparam);
}
