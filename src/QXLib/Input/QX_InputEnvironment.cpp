#include "QXLib/Input/QX_InputEnvironment.h"

#include "QXLib/System/Win/QXWin_CApplication.h"

namespace {
bool (*g_showing)() = nullptr;
bool (*g_recentlyActive)() = nullptr;
} // namespace

bool QX_IsInputWindowActive()
{
    return g_QXWin_pApplication ? g_QXWin_pApplication->IsActive() != 0 : true;
}

bool QX_IsOverlayShowing() { return g_showing && g_showing(); }

bool QX_IsOverlayRecentlyActive() { return g_recentlyActive && g_recentlyActive(); }

void QX_SetOverlayQueries(bool (*showing)(), bool (*recentlyActive)())
{
    g_showing = showing;
    g_recentlyActive = recentlyActive;
}
