/*
 * Keeps a table of windows and a queue of messages, and turns SDL events into entries of that
 * queue. The main loop calls PeekMessage, which drains SDL, runs the pollers and hands out one
 * message; DispatchMessage then passes it to the procedure of its window. Everything shares one
 * State, whose mutex covers only the queue. The window table and the poller list are used without
 * it, so apart from PostMessage and PostQuitMessage the calls belong on one thread.
 */
#include "platform/Messages.h"

#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/TextInputSdl.h"
#include "platform/detail/Pump.h"

#include <SDL.h>

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace plat {

namespace {

struct WindowRecord {
    WindowProc proc = nullptr;
    SDL_Window* sdl = nullptr;   // null in headless runs
    // Decides IsIconic only for a record without an SDL window; with one, SDL is asked instead.
    bool iconic = false;
    int raised = 0;
    bool repaint = false;   // see TakeWindowRepaint
};

struct State {
    std::mutex lock;                       // PostMessage may come from any thread
    std::deque<Message> queue;
    std::map<WindowHandle, WindowRecord> windows;
    // Starts at 1 because 0 means no window. It only counts up, also across ResetMessagesForTests,
    // so a stale handle does not match a window opened later.
    WindowHandle nextHandle = 1;
    bool sdlVideo = false;
    std::vector<std::pair<void (*)(void*), void*>> pollers;
};

// Never destroyed: objects with static lifetime (the single-instance lock) still unhook
// themselves from it during exit.
State& S()
{
    static State* s = new State;
    return *s;
}

// Returns 0 for an SDL id with no record, such as a late event of a window already closed; the
// callers then drop the event.
WindowHandle FindBySdl(uint32_t sdlId)
{
    for (auto& [h, w] : S().windows)
        if (w.sdl && SDL_GetWindowID(w.sdl) == sdlId)
            return h;
    return 0;
}

// Takes the lock itself, so it must not be called with the lock held: the mutex is not recursive.
void Push(const Message& m)
{
    std::lock_guard<std::mutex> g(S().lock);
    S().queue.push_back(m);
}

// Turns the SDL events that matter to the loop into window messages. Alt and F10 come
// as system keys (the procedure drops them), Alt+Enter as a system character.
void PumpSdl()
{
    if (!S().sdlVideo)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // A quit request becomes one close message per window, leaving the decision to the
            // procedures; no kMsgQuit is queued here.
            for (auto& [h, w] : S().windows)
                Push({h, kMsgClose, 0, 0});
            break;
        case SDL_WINDOWEVENT: {
            WindowHandle h = FindBySdl(e.window.windowID);
            if (!h)
                break;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: Push({h, kMsgClose, 0, 0}); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Push({h, kMsgActivate, kActivateActive, 0}); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Push({h, kMsgActivate, kActivateInactive, 0}); break;
            case SDL_WINDOWEVENT_MINIMIZED: S().windows[h].iconic = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                S().windows[h].iconic = false;
                S().windows[h].repaint = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED: S().windows[h].repaint = true; break;
            default: break;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            WindowHandle h = FindBySdl(e.key.windowID);
            if (!h)
                break;
            const bool down = e.type == SDL_KEYDOWN;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            const SDL_Keycode k = e.key.keysym.sym;
            uint64_t vk = 0;
            if (k == SDLK_LALT || k == SDLK_RALT) vk = kVkMenu;
            else if (k == SDLK_F10) vk = kVkF10;
            else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) vk = kVkReturn;
            // F10 counts as a system key even without Alt. Alt is tested by key as well as by
            // modifier, since its own release can arrive with the modifier already cleared.
            const bool sys = alt || vk == kVkF10 || vk == kVkMenu;
            if (vk == 0)   // the edit boxes need the key's code
                vk = input::VirtualKeyFromScancode(e.key.keysym.scancode,
                                                   input::GetKeyboardLayoutId() == input::kLayoutJapanese);
            Push({h, sys ? (down ? kMsgSysKeyDown : kMsgSysKeyUp) : (down ? kMsgKeyDown : kMsgKeyUp), vk, 0});
            // Pressing Alt+Enter thus queues kMsgSysKeyDown with 0x0D and then kMsgSysChar with
            // 13, and the text input is not told of it.
            if (down && alt && vk == kVkReturn)
                Push({h, kMsgSysChar, 13, 0});
            if (down && !sys)
                text_input::detail::OnKeyDown(h, static_cast<uint32_t>(vk));
            break;
        }
        default:
            text_input::detail::OnSdlEvent(e);
            break;
        }
    }
}

} // namespace

namespace detail {
void AddPoller(void (*fn)(void*), void* ctx)
{
    S().pollers.emplace_back(fn, ctx);
}
void RemovePoller(void (*fn)(void*), void* ctx)
{
    // Removes the first entry where both function and context match, so a pair added twice needs
    // two removals. The return must follow the erase, which invalidates the iterator.
    auto& p = S().pollers;
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it->first == fn && it->second == ctx) {
            p.erase(it);
            return;
        }
}
SDL_Window* SdlWindowOf(WindowHandle window)
{
    // Null stands for both an unknown handle and a headless window.
    auto it = S().windows.find(window);
    return it == S().windows.end() ? nullptr : it->second.sdl;
}
} // namespace detail

WindowHandle CreateAppWindow(const WindowDesc& desc)
{
    WindowRecord rec;
    rec.proc = desc.proc;
    if (!IsHeadless()) {
        if (!S().sdlVideo) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                std::fprintf(stderr, "cannot open the display: %s\n", SDL_GetError());
                return 0;
            }
            S().sdlVideo = true;
        }
        // Fixed-size captioned window; the renderer applies the display mode later.
        rec.sdl = SDL_CreateWindow(desc.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.clientWidth,
                                   desc.clientHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
        if (!rec.sdl) {
            std::fprintf(stderr, "cannot create the window: %s\n", SDL_GetError());
            return 0;
        }
    }
    // The record is stored only once the SDL window exists, so a failed attempt uses up no handle
    // and leaves nothing in the table.
    WindowHandle h = S().nextHandle++;
    S().windows[h] = rec;
    return h;
}

bool IsWindow(WindowHandle window) { return S().windows.count(window) != 0; }

bool DestroyWindow(WindowHandle window)
{
    auto it = S().windows.find(window);
    if (it == S().windows.end())
        return false;
    // The procedure runs while the record is still in the table, so IsWindow holds true during
    // kMsgDestroy. Messages still queued for the window stay there and are dropped on dispatch.
    WindowProc proc = it->second.proc;
    if (proc)
        proc(window, kMsgDestroy, 0, 0);
    it = S().windows.find(window);   // the procedure may have closed it already
    if (it != S().windows.end()) {
        if (it->second.sdl)
            SDL_DestroyWindow(it->second.sdl);
        S().windows.erase(it);
    }
    return true;
}

bool PeekMessage(Message& out)
{
    PumpSdl();
    // Because the round runs over a copy, a poller removed by an earlier one is still called this
    // time; its context has to outlive the round.
    auto pollers = S().pollers;   // a poller may remove itself
    for (auto& [fn, ctx] : pollers)
        fn(ctx);
    // Locked only after the events and pollers have run, because both may queue messages and Push
    // takes the same lock.
    std::lock_guard<std::mutex> g(S().lock);
    if (S().queue.empty())
        return false;
    out = S().queue.front();
    S().queue.pop_front();
    return true;
}

int64_t DispatchMessage(const Message& msg)
{
    auto it = S().windows.find(msg.window);
    if (it == S().windows.end() || !it->second.proc)
        return 0;
    return it->second.proc(msg.window, msg.message, msg.wparam, msg.lparam);
}

int64_t DefWindowProc(WindowHandle window, uint32_t message, uint64_t, int64_t)
{
    // The window's procedure is entered again with kMsgDestroy from inside this call.
    if (message == kMsgClose)
        DestroyWindow(window);
    return 0;
}

void PostMessage(const Message& msg) { Push(msg); }

// The message belongs to window 0, so DispatchMessage ignores it and the loop must look for
// kMsgQuit itself. A negative code is sign-extended: -1 is stored as all 64 bits set, and casting
// back to int gives -1.
void PostQuitMessage(int exitCode) { Push({0, kMsgQuit, static_cast<uint64_t>(exitCode), 0}); }

bool TakeWindowRepaint(WindowHandle window)
{
    auto it = S().windows.find(window);
    if (it == S().windows.end() || !it->second.repaint)
        return false;
    // Reading clears the flag, so several exposures between two calls are reported once.
    it->second.repaint = false;
    return true;
}

bool IsIconic(WindowHandle window)
{
    auto it = S().windows.find(window);
    if (it == S().windows.end())
        return false;
    if (it->second.sdl)
        return (SDL_GetWindowFlags(it->second.sdl) & SDL_WINDOW_MINIMIZED) != 0;
    return it->second.iconic;
}

void RestoreWindow(WindowHandle window)
{
    auto it = S().windows.find(window);
    if (it == S().windows.end())
        return;
    it->second.iconic = false;
    if (it->second.sdl) {
        SDL_RestoreWindow(it->second.sdl);
        SDL_RaiseWindow(it->second.sdl);
    }
}

void RaiseWindow(WindowHandle window)
{
    auto it = S().windows.find(window);
    if (it == S().windows.end())
        return;
    // Counted before the SDL check so that headless tests can observe the request; RestoreWindow
    // raises without counting.
    ++it->second.raised;
    if (it->second.sdl)
        SDL_RaiseWindow(it->second.sdl);
}

void ShowCursor(bool show)
{
    if (S().sdlVideo)
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

namespace detail {
void SetIconicForTests(WindowHandle window, bool iconic)
{
    auto it = S().windows.find(window);
    if (it != S().windows.end())
        it->second.iconic = iconic;
}
int RaiseCountForTests(WindowHandle window)
{
    auto it = S().windows.find(window);
    return it == S().windows.end() ? 0 : it->second.raised;
}
} // namespace detail

void ResetMessagesForTests()
{
    // Handles are collected first because erasing inside the range loop would invalidate its
    // iterator. The procedures get no kMsgDestroy here, and the pollers stay registered.
    std::vector<WindowHandle> hs;
    for (auto& [h, w] : S().windows)
        hs.push_back(h);
    for (WindowHandle h : hs) {
        auto it = S().windows.find(h);
        if (it->second.sdl)
            SDL_DestroyWindow(it->second.sdl);
        S().windows.erase(it);
    }
    std::lock_guard<std::mutex> g(S().lock);
    S().queue.clear();
}

} // namespace plat
