#pragma once
// The main thread's message queue and the application window, shaped after the window
// messages the engine's loop and window procedure handle. The real back end turns SDL
// events into these messages; the headless back end has no window and takes messages
// that tests post.
#include <cstdint>

namespace plat {

using WindowHandle = uint32_t;   // 0 = none

// Message numbers keep the values of the desktop window messages the game code knows.
enum : uint32_t {
    kMsgNull = 0x0000,
    kMsgDestroy = 0x0002,
    kMsgActivate = 0x0006,
    kMsgClose = 0x0010,
    kMsgQuit = 0x0012,
    kMsgKeyDown = 0x0100,
    kMsgKeyUp = 0x0101,
    kMsgChar = 0x0102,
    kMsgSysKeyDown = 0x0104,
    kMsgSysKeyUp = 0x0105,
    kMsgSysChar = 0x0106,
    kMsgSysCommand = 0x0112,
    kMsgEnterMenuLoop = 0x0211,
    kMsgExitMenuLoop = 0x0212,
    kMsgEnterSizeMove = 0x0231,
    kMsgExitSizeMove = 0x0232,
};

// wparam values used with the messages above.
enum : uint32_t {
    kActivateInactive = 0,
    kActivateActive = 1,
    kSysCommandScreenSave = 0xF140,
    kVkReturn = 0x0D,
    kVkMenu = 0x12,     // Alt
    kVkF10 = 0x79,
};

struct Message {
    WindowHandle window = 0;
    uint32_t message = kMsgNull;
    uint64_t wparam = 0;
    int64_t lparam = 0;
};

using WindowProc = int64_t (*)(WindowHandle window, uint32_t message, uint64_t wparam, int64_t lparam);

struct WindowDesc {
    const char* title = "";       // caption, also the name the single-instance check uses
    int clientWidth = 0;
    int clientHeight = 0;
    WindowProc proc = nullptr;
};

// Opens the captioned, fixed-size application window (headless: a window record with no
// display). Returns 0 on failure.
WindowHandle CreateAppWindow(const WindowDesc& desc);
// Sends kMsgDestroy to the window's procedure, then closes it. False for an unknown window.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
// Pumps the back end's events into the queue and takes the oldest message, if any.
bool PeekMessage(Message& out);
// Calls the procedure of the message's window; messages for no window are dropped.
int64_t DispatchMessage(const Message& msg);
// Default handling: a close request destroys the window; everything else answers 0.
int64_t DefWindowProc(WindowHandle window, uint32_t message, uint64_t wparam, int64_t lparam);
// Appends a message to the queue (tests post input this way in headless runs).
void PostMessage(const Message& msg);
// Queues the quit message; the loop retrieves it after the messages already waiting.
void PostQuitMessage(int exitCode);

// Window state used by the single-instance hand-over.
bool IsIconic(WindowHandle window);
void RestoreWindow(WindowHandle window);
void RaiseWindow(WindowHandle window);
// Hides or shows the mouse cursor over the window.
void ShowCursor(bool show);
// Whether the window's picture may have been lost since the last call (it was shown,
// uncovered, resized, restored or maximised): a program that stopped presenting while its
// picture did not change presents it again. False for windows of headless runs.
bool TakeWindowRepaint(WindowHandle window);

// Drops every queued message and closes every window (tests, between cases).
void ResetMessagesForTests();

} // namespace plat
