#include "TZSrc/Network/NetSession.h"

#include "TZSrc/GameState/GameState.h"

NetSession* GetNetSession() { return GetNetworkControl().GetSession(); }

bool IsOnlineBattle() { return GetGameState()->IsOnlineBattle(); }
