/*
 * Tests the network session, training, pause and online controller conditions in turn and answers
 * 1 at the first that holds, keeping no state of its own.
 */
#include "TZSrc/Debug/DebugInputBlock.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Scene/Consumer/TrainingMenus.h"
#include "TZSrc/Scene/Consumer/TrainingTables.h"

namespace {
constexpr int32_t kModeNetworkGame = 11;
} // namespace

int32_t IsDebugInputBlocked()
{
    const bool online = BattleInputRecord::IsOnlineBattle();
    if (GetGameState()->matchMode == kModeNetworkGame && BattleInputRecord::GetInstance().GetSessionWord() == 1)
        return 1;
    if (GetTrainingGeneral().active != 0)
        return 1;
    if (GetTrainingMenuState().IsQuickChangeOpen())
        return 1;
    // An online battle is not held by the pause; the controller's state word decides there, and
    // only 0 lets the frame run.
    if (IsGamePaused() != 0 && !online)
        return 1;
    if (online && GAME_CNetworkCtrl::GetInstance().GetStateWord() != 0)
        return 1;
    return 0;
}

bool IsMatchFrameHeld() { return IsDebugInputBlocked() != 0; }
