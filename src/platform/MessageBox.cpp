/*
 * Puts a question or notice on screen through an SDL dialog, and falls back to stderr plus an
 * installed callback when the run is headless or the dialog fails. ShowMessageBox replaces null
 * strings, tries ShowSdl, and goes on to Fallback only when no dialog was shown. The callback and
 * its user pointer share one mutex, so a caller of Fallback gets them as a matching pair.
 */
#include "platform/MessageBox.h"

#include "platform/Runtime.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

namespace plat {

namespace {

struct ResponderState {
    std::mutex lock;
    MessageBoxResponder fn = nullptr;
    void* user = nullptr;
};

ResponderState& Responder()
{
    static ResponderState s;
    return s;
}

// The OK set is 0x0 and cannot be tested as a bit, so a missing yes/no bit means OK; 0x14 is a
// yes/no box with the error icon.
bool IsYesNo(unsigned flags) { return (flags & kMessageBoxYesNo) != 0; }

// The desktop dialog. False when it could not be shown (no display, no window system).
bool ShowSdl(const char* text, const char* title, unsigned flags, int& answer)
{
    const SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kMessageBoxAnswerYes, "Yes"},
        {0, kMessageBoxAnswerNo, "No"},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kMessageBoxAnswerOk, "OK"},
    };
    SDL_MessageBoxData data{};
    data.flags = (flags & kMessageBoxIconError) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    data.window = nullptr;
    data.title = title;
    data.message = text;
    if (IsYesNo(flags)) {
        data.numbuttons = 2;
        data.buttons = yesNo;
    } else {
        data.numbuttons = 1;
        data.buttons = ok;
    }
    // -1 equals no button id, so a dialog closed without a choice ends up as No in a yes/no box.
    int id = -1;
    if (SDL_ShowMessageBox(&data, &id) != 0)
        return false;
    // Closing the dialog without a button answers like the safe button.
    if (IsYesNo(flags))
        answer = id == kMessageBoxAnswerYes ? kMessageBoxAnswerYes : kMessageBoxAnswerNo;
    else
        answer = kMessageBoxAnswerOk;
    return true;
}

int Fallback(const char* text, const char* title, unsigned flags)
{
    std::fprintf(stderr, "[%s] %s\n", title, text);
    std::fflush(stderr);
    MessageBoxResponder fn;
    void* user;
    {
        // The pair is copied under the lock and called after its release, so a responder may
        // itself call SetMessageBoxResponder without deadlocking.
        std::lock_guard<std::mutex> g(Responder().lock);
        fn = Responder().fn;
        user = Responder().user;
    }
    if (fn)
        return fn(text, title, flags, user);
    return IsYesNo(flags) ? kMessageBoxAnswerNo : kMessageBoxAnswerOk;
}

} // namespace

int ShowMessageBox(const char* text, const char* title, unsigned flags)
{
    if (!text)
        text = "";
    if (!title)
        title = "";
    int answer = 0;
    if (!IsHeadless() && ShowSdl(text, title, flags, answer))
        return answer;
    return Fallback(text, title, flags);
}

void SetMessageBoxResponder(MessageBoxResponder responder, void* user)
{
    std::lock_guard<std::mutex> g(Responder().lock);
    Responder().fn = responder;
    Responder().user = user;
}

} // namespace plat
