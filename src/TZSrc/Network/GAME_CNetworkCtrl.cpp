#include "TZSrc/Network/GAME_CNetworkCtrl.h"

namespace {
GAME_CNetworkCtrl* g_control = nullptr;
} // namespace

GAME_CNetworkCtrl& GAME_CNetworkCtrl::GetInstance()
{
    static GAME_CNetworkCtrl inert;
    return g_control ? *g_control : inert;
}

void SetNetworkCtrl(GAME_CNetworkCtrl* control) { g_control = control; }
