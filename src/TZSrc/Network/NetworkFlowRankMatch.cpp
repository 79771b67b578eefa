// The quick match's menu flow: it takes the requests of the quick-match page and of its team
// select, hands the start and the stop of the search to the matching status through its
// state word, and shows the search and synchronisation status popups. The matching status
// itself runs in the flow update right after this handler; while the flow is away from its
// menu step it holds the status, so a search start written meanwhile waits for the menu.
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Online/OnlineMatchingWords.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Scene/SceneIds.h"

namespace NetworkFlow {
namespace {

using Words = OnlineMatchingWords;

// No search runs: the quick-match settings may be changed.
bool IsSearchIdle(const Words& words) { return words.state == 0 || words.state == Words::kStateWithdrawn; }

void ShowSearching() { UpdateStatusPopup(kMessageSearchingEnemy, kStatusTitle, GetMessageText(kMessageSearchingEnemy), "MSGW_NG"); }

void MenuRequest(Words& words)
{
    const bool idle = IsSearchIdle(words);
    switch (PopRequest()) {
    case kRequestRankBack:
        LeaveRankMode();
        ChangeFlow(NETFLOW_MENU);
        break;
    case kRequestRankTeamDecided:
        SetStep(idle ? STEP_RANK_ENTRY : STEP_RANK_STOP);
        break;
    case kRequestRankOptions3:
        SetStep(idle ? STEP_RANK_OPTIONS3 : STEP_RANK_LOCKED);
        break;
    case kRequestRankOptions1:
        SetStep(idle ? STEP_RANK_OPTIONS1 : STEP_RANK_LOCKED);
        break;
    case kRequestRankOptions2:
        SetStep(idle ? STEP_RANK_OPTIONS2 : STEP_RANK_LOCKED);
        break;
    case kRequestRankWithdraw:
        SetStep(STEP_RANK_STOP);
        break;
    case kRequestRankStopWaiting:
        words.SetState(Words::kStateWithdrawn);
        words.search = 0;
        SetStep(STEP_RANK_ENTRY);
        break;
    case kRequestRankRestart:
        ChangeFlow(NETFLOW_RANKMATCH);
        break;
    default:
        break;
    }
}

void RankMenu(State& s, Words& words)
{
    if (s.stepEntered) {
        EnterRankMode();
        s.flowKind = 8;
        s.menuInputEnabled = 1;
        return;
    }
    MenuRequest(words);
    // Whatever the request did, the status popups follow the search.
    if (words.state == Words::kStateMatching) {
        ShowSearching();
    } else if (words.state == Words::kStateSynchronising) {
        UpdateStatusPopup(55, kStatusTitle, GetMessageText(55), nullptr);
    } else if (words.state == Words::kStateEnded) {
        words.SetState(0);
        SetStep(STEP_RANK_ENTRY);
    }
}

void RankEntry(State& s, Words& words)
{
    if (s.stepEntered) {
        s.menuInputEnabled = 1;
        return;
    }
    switch (PopRequest()) {
    case kRequestRankSearchPrivate:
        // The step changes first: the search then starts from the menu step.
        SetStep(STEP_RANK_MENU);
        words.SetState(Words::kStateSearching);
        break;
    case kRequestRankSearch:
        words.SetState(Words::kStateMatching);
        ShowSearching();
        SetStep(STEP_RANK_MENU);
        break;
    case kRequestRankNoSearch:
        SetStep(STEP_RANK_MENU);
        break;
    default:
        break;
    }
}

void RankOptions(State& s, int32_t flowKind)
{
    if (s.stepEntered) {
        s.flowKind = flowKind;
        s.menuInputEnabled = 1;
        return;
    }
    if (PopRequest() != kRequestRankOptionsDone)
        return;
    if (s.step == STEP_RANK_OPTIONS1 && s.m_RankOptions[0] < 0)
        s.m_RankOptions[0] = 0;
    SetStep(STEP_RANK_MENU);
}

} // namespace

void EnterRankMode()
{
    Words::GetInstance().returnMode = 1;
    if (GameState* game = GetGameState())
        game->SaveMatchSetup();
}

void LeaveRankMode()
{
    Words::GetInstance().returnMode = 0;
    if (GameState* game = GetGameState())
        game->SaveMatchSetup();
}

void FinishQuickMatch()
{
    // The formed battle is forgotten, so the flow update does not hand the player over again.
    OnlineMatchingStatus::GetInstance().Reset();
    GameState* game = GetGameState();
    if (game != nullptr)
        game->RestoreMatchSetup();
    ChangeFlow(NETFLOW_MENU);
    switch (Words::GetInstance().returnMode) {
    case 2:
        if (game != nullptr)
            game->nextScene = kSceneTeamSelect;
        ChangeFlow(NETFLOW_RANKMATCH);
        break;
    case 3:
        if (game != nullptr)
            game->nextScene = kSceneOnlineMatch;
        ChangeFlow(NETFLOW_RANKMATCH);
        break;
    default:
        // 1 and 4, and a quick match that never showed the rank menu: the battle's scenes
        // have ended, so the player needs a scene to go to.
        if (game != nullptr)
            game->nextScene = kSceneVantoMainMenu;
        break;
    }
    GetInstance().leaveFlag = 0;
}

void HoldMatchingSearch(Words& words, OnlineMatchingStatus& matching)
{
    if (words.state == Words::kStateSynchronising) {
        // The members found were not all ready in time: the matching goes on as a fresh
        // quick-match request while the players synchronise.
        matching.mode = OnlineMatchingStatus::kModeQuickMatchAgain;
        matching.start = true;
        return;
    }
    if (!words.IsSearchHeld())
        return;
    matching.mode = words.state == Words::kStateMatching ? OnlineMatchingStatus::kModeQuickMatch
                                                         : OnlineMatchingStatus::kModeInvitation;
    matching.start = true;
}

void UpdateRankMatch()
{
    State& s = GetInstance();
    Words& words = Words::GetInstance();
    switch (s.step) {
    case STEP_START:
        GAME_CNetworkCtrl::GetInstance().SetRequestWord(0);
        SetStep(STEP_RANK_MENU);
        break;
    case STEP_RANK_MENU:
        RankMenu(s, words);
        break;
    case STEP_RANK_ENTRY:
        RankEntry(s, words);
        break;
    case STEP_RANK_STOP:
        if (!s.stepEntered) {
            words.SetState(Words::kStateWithdrawn);
            SetStep(STEP_RANK_MENU);
        }
        break;
    case STEP_RANK_LOCKED:
        // Lasts one frame: the notice shows over the menu step.
        SetStep(STEP_RANK_MENU);
        ShowNotice(kMessageRankSettingLocked);
        break;
    case STEP_RANK_OPTIONS1:
        RankOptions(s, 9);
        break;
    case STEP_RANK_OPTIONS2:
        RankOptions(s, 10);
        break;
    case STEP_RANK_OPTIONS3:
        RankOptions(s, 11);
        break;
    default:
        break;
    }
    if (s.step != STEP_RANK_MENU)
        OnlineMatchingStatus::GetInstance().pause = true;
}

} // namespace NetworkFlow
