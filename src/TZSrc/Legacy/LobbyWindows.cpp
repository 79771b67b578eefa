/*
 * Hands out the installed windows or one shared instance of the interface itself, whose default
 * method bodies do nothing or return fixed values, so the lobby needs no null check.
 */
#include "TZSrc/Legacy/LobbyWindows.h"

namespace {

ILobbyWindows* g_windows = nullptr;

} // namespace

const char* ILobbyWindows::WindowName(int32_t window)
{
    switch (window) {
    case kLobbyMenu: return "LobbyMatchPauseMenu";
    case kPlayerList: return "NetworkPlayerListWindow";
    case kDCode: return "DCodeWindow";
    case kPlayerCard: return "player card";
    case kChatLog: return "chat log";
    default: return "";
    }
}

ILobbyWindows& GetLobbyWindows()
{
    static ILobbyWindows inert;
    return g_windows ? *g_windows : inert;
}

void SetLobbyWindows(ILobbyWindows* windows) { g_windows = windows; }
