#include "TZSrc/Legacy/BattleInputRecord.h"

#include "TZSrc/GameState/GameState.h"

namespace {
constexpr int32_t kModeOnlineMatch = 11;
}

BattleInputRecord& BattleInputRecord::GetInstance()
{
    static BattleInputRecord record;
    return record;
}

bool BattleInputRecord::IsNetworkGameMode() { return GetGameState()->matchMode == kModeOnlineMatch; }
