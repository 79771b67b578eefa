/*
 * Forwards session lookups to the network control or controller and the online test to the game
 * state.
 */
#include "TZSrc/Network/NetSession.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"

NetSession* GetNetSession() { return GetNetworkControl().GetSession(); }

NetSession* GetSessionRecord() { return GAME_CNetworkCtrl::GetInstance().Session(); }

bool IsOnlineBattle() { return GetGameState()->IsOnlineBattle(); }
