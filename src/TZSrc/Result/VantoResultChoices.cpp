/*
 * Holds the decisions of the final result: where the game goes next, which placing earns the
 * reward, what is counted for room matches and who may steer the show. Most of them split on
 * whether the battle is online, and then ask the network control or session instead of the local
 * match words. They keep no state of their own; two of them write to the shared game state.
 */
#include "TZSrc/Result/VantoResultChoices.h"

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Result/ReportPanel.h"
#include "TZSrc/Scene/SceneIds.h"

void ChooseVantoResultNextScene()
{
    GameState* state = GetGameState();
    GameMatchWords& match = state->match;
    if (!IsOnlineBattle()) {
        // A story match goes first and overrides a next scene that was already set.
        if (match.storyFlag != 0) {
            state->nextScene = kSceneAdvBifurcate;
            return;
        }
        // A scene already requested is kept, and the pending return is then not taken. Otherwise
        // the pending scene is used, or the main menu if there is none.
        if (state->nextScene == GameMatchWords::kNone) {
            const int32_t pending = state->TakePendingReturnScene();
            state->nextScene = pending == GameMatchWords::kNone ? kSceneVantoMainMenu : pending;
        }
        return;
    }
    GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
    // Only the low four bits count: a byte of 0x21 gives 1. State 1 just signals the return, state
    // 0 also looks at the override, and any other state does nothing.
    const int32_t connection = control.GetSessionStateByte() & 0xf;
    if (connection == 1) {
        control.SignalReturn();
        return;
    }
    if (connection != 0)
        return;
    control.SignalReturn();
    if (match.pendingOverride == 0)
        return;
    // Clearing the mark first makes the override work once, even when its scene is none of those
    // below and the online result stays unchanged.
    match.pendingOverride = 0;
    switch (match.overrideScene) {
    case kSceneTeamSelect: match.onlineResult = 2; break;
    case kSceneLocalMatchMenu: match.onlineResult = 3; break;
    case kSceneVantoMainMenu: match.onlineResult = 4; break;
    default: break;
    }
}

int32_t VantoResultRewardPlacing(const ResultRanking& ranking, bool online)
{
    if (online) {
        const int32_t slot = GAME_CNetworkCtrl::GetInstance().GetOwnMemberSlot();
        // Slots count from 1 and the sides from 0, so slot 1 reads side 0; a slot outside the
        // range gives -1.
        return slot >= 1 && slot <= ResultAwards::kSides ? ranking.sides[slot - 1].rank : -1;
    }
    // The lowest rank among the sides people play wins: a person at 2 and another at 1 give 1,
    // even if a computer side has 0. With computer sides only, the answer stays 3.
    int32_t best = 3;
    for (int32_t side = 0; side < ResultAwards::kSides; ++side)
        if (ReportPanel::IsComputerSide(side) == 0 && ranking.sides[side].rank < best)
            best = ranking.sides[side].rank;
    return best;
}

void CountRoomMatchPlacings(const ResultRanking& ranking)
{
    GameState* state = GetGameState();
    if (!IsOnlineBattle() || !NetworkFlow::IsRoomMatch() || state->match.seriesKind != 2)
        return;
    const GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
    for (int32_t member = 0; member < NetSession::kSlots; ++member) {
        const int32_t rank = ranking.sides[member].rank;
        // The rank indexes the player's counters, so it must be 0 to 3; members who are not
        // connected are not counted.
        if (control.GetMemberConnection(member) == 1 && rank >= 0 && rank < 4)
            ++state->GetPlayer(member)->placingCounts[rank];
    }
}

bool MayDecideResultShow() { return !IsOnlineBattle() || GAME_CNetworkCtrl::GetInstance().IsHost(); }

bool HasHostLeaveSignal()
{
    if (!IsOnlineBattle())
        return false;
    const NetSession* session = GetNetSession();
    // Without a session or a leader's side the answer is false, so a lost session does not read as
    // a signal.
    const NetBattleSide* side = session != nullptr ? session->PtrBattleSide(session->memberBlock.leader) : nullptr;
    return side != nullptr && side->allSkipFixed != 0;
}

int32_t NextAwardSlot(const ResultAwards::Table awards, int32_t current)
{
    // The search starts after the current slot, and anything below -1 is raised to 0 to keep the
    // index valid. With awards in slots 0 and 2, -1 gives 0, 0 gives 2, and 2 gives the slot
    // count, which means no more.
    for (int32_t slot = current < -1 ? 0 : current + 1; slot < ResultAwards::kSlots; ++slot)
        for (int32_t side = 0; side < ResultAwards::kSides; ++side)
            if (awards[slot][side] != ResultAwards::kNone)
                return slot;
    return ResultAwards::kSlots;
}
