#pragma once
// The desktop back end of the application: the captioned window, its procedure and the
// message loop that runs one frame whenever no message waits.
#include "QXLib/System/QX_CApplication.h"
#include "platform/Messages.h"

class QXWin_CApplication : public QX_CApplication {
public:
    QXWin_CApplication();
    ~QXWin_CApplication() override;

    int Create(const QX_ApplicationParam& param) override;
    int Run() override;
    int Destroy() override;

    plat::WindowHandle GetWindow() const { return m_window; }
    int32_t IsActive() const { return m_active; }

    // Services of subsystems built later, reached through hooks that they install:
    // text entry sees every message first (true = handled); the sound engine stops
    // everything before the window goes; the renderer tells its display mode.
    using MessageHook = bool (*)(plat::WindowHandle, uint32_t, uint64_t, int64_t);
    static void SetImeMessageHook(MessageHook hook);
    static void SetStopAllSound(int (*stopAll)());
    static void SetDisplayModeQuery(int (*displayMode)());
    // Called while the window is being destroyed, before it is gone: the renderer lets go
    // of the device that draws into it.
    static void SetWindowDestroyHook(void (*onDestroy)());

    // The window procedure registered for the application window.
    static int64_t WndProc(plat::WindowHandle window, uint32_t message, uint64_t wparam, int64_t lparam);

private:
    char m_name[260] = {};
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_active = 0;
    plat::WindowHandle m_window = 0;
};

// Set by Create, read by the window procedure to recognise its own window.
extern plat::WindowHandle g_QXWin_hWnd;
extern QXWin_CApplication* g_QXWin_pApplication;
