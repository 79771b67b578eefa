/*
 * Answers the input devices' questions about window focus and the overlay, and passes on their
 * system messages. Overlay queries and messages go through function pointers that other layers
 * install; while these are null, no overlay is reported and messages are dropped.
 */
#include "QXLib/Input/QX_InputEnvironment.h"

#include "QXLib/System/Win/QXWin_CApplication.h"
#include "platform/InputScript.h"

namespace {
bool (*g_showing)() = nullptr;
bool (*g_recentlyActive)() = nullptr;
void (*g_systemMessage)(const char*, int32_t, int32_t) = nullptr;
} // namespace

bool QX_IsInputWindowActive()
{
    // A scripted run's presses count whether or not its window has the focus (an
    // off-screen window never gets it).
    if (plat::input::IsInputScriptInstalled())
        return true;
    return g_QXWin_pApplication ? g_QXWin_pApplication->IsActive() != 0 : true;
}

bool QX_IsOverlayShowing() { return g_showing && g_showing(); }

bool QX_IsOverlayRecentlyActive() { return g_recentlyActive && g_recentlyActive(); }

void QX_SetOverlayQueries(bool (*showing)(), bool (*recentlyActive)())
{
    // Each pointer is tested on its own before its call, so either may be null.
    g_showing = showing;
    g_recentlyActive = recentlyActive;
}

void QX_SetSystemMessageRequest(void (*request)(const char* id, int32_t argument, int32_t number))
{
    g_systemMessage = request;
}

void QX_RequestSystemMessage(const char* id, int32_t argument, int32_t number)
{
    if (g_systemMessage)
        g_systemMessage(id, argument, number);
}
