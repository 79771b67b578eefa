/*
 * Runs online matching as a state machine that StepMatching advances by one step per call. It
 * works out whether matching is still wanted, lets StepOnce act on the current step, then sends an
 * unwanted run to the leave step or a room with company to the session step. A quick match
 * searches, picks a room by rating and joins it, or hosts one when there is nothing to pick and
 * searches again after a random wait. Failed requests go through End, which leaves the session
 * before a new search. The caller has to set start before each call, because the call clears it.
 */
#include "QXLib/Online/OnlineMatchingStatus.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Online/CNetworkLog.h"
#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "QXLib/Online/QX_CNetworker.h"
#include "zel/application/Online.h"

namespace {

constexpr int32_t kRandomStream = 1;

// The upper end of the range is included, as PickWeighted also relies on, so a wait is 480 to 779.
int32_t RandomWait() { return GetRandRange(0, 299, kRandomStream) + 480; }

} // namespace

OnlineMatchingStatus& OnlineMatchingStatus::GetInstance()
{
    static OnlineMatchingStatus status;
    return status;
}

void OnlineMatchingStatus::Reset()
{
    mode = kModeNone;
    counter = 0;
    step = kStepIdle;
    previousStep = kStepIdle;
    m_MatchingOK = false;
    countdown = 0;
    start = false;
    busy = false;
    phase = kPhaseNone;
    countdown30 = 0;
    spare[0] = spare[1] = 0;
    finished = false;
    found = false;
    chosenResult = -1;
    toldLongWait_ = false;
}

// The code matters only for types outside 14 to 17: there 80 gives kind 4, as type 17 does, but
// the room flag stays 16 instead of 80. Types 15 and 16 map to kinds 3 and 2, against their own
// order.
void OnlineMatchingStatus::KindOfGameType(int32_t type, int32_t code, int32_t& kind, uint32_t& roomFlag)
{
    switch (type) {
    case 14:
        kind = 1;
        roomFlag = 32;
        break;
    case 15:
        kind = 3;
        roomFlag = 64;
        break;
    case 16:
        kind = 2;
        roomFlag = 48;
        break;
    case 17:
        kind = 4;
        roomFlag = 80;
        break;
    default:
        roomFlag = 16;
        kind = code == 80 ? 4 : 0;
        break;
    }
}

// Draws an index at random, with closer ratings entered more often: 4 entries for an equal rating,
// 3 for a difference of 1, 2 for 2, and 1 beyond that. With own rating 10 and ratings 10, 11 and
// 15 the list is 0 0 0 0 1 1 1 2, so the chances are 4, 3 and 1 in 8. Without ratings the answer
// is -1.
int32_t OnlineMatchingStatus::PickWeighted(const int32_t* ratings, int32_t count, int32_t ownRating)
{
    std::vector<int32_t> entries;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t d = std::abs(ownRating - ratings[i]);
        entries.push_back(i);
        if (d <= 2)
            entries.push_back(i);
        if (d < 2)
            entries.push_back(i);
        if (d <= 0)
            entries.push_back(i);
    }
    if (entries.empty())
        return -1;
    return entries[size_t(GetRandRange(0, int32_t(entries.size()) - 1, kRandomStream))];
}

// RequestCreate takes no arguments, so the server's own record has to be filled before it. After a
// true return busy stays set until StepOnce polls done or failed; after a false one End clears it.
bool OnlineMatchingStatus::BuildCreateRequest(GAME_CNetworkServer& server, bool invitation)
{
    INetworkControl& control = GetNetworkControl();
    GAME_NetLobbyInfo& info = server.HostInfo();
    int32_t kind = 0;
    uint32_t roomFlag = 0;
    KindOfGameType(control.GetOnlineGameType(), control.GetGameTypeCode(), kind, roomFlag);
    info.user = QX_UserID::FromU64(zel::application::Online::GetInstance().GetOwnId());
    info.titleValue = control.GetTitleValue();
    info.kind = kind;
    info.rating = control.GetRating(kind);
    info.invitation = invitation ? 1 : 0;
    info.onlineVersion = control.GetOnlineVersion();
    info.requestFlags = control.GetRequestFlags() | roomFlag;
    info.word4 = 4;
    busy = true;
    return server.RequestCreate() == kNetDone;
}

bool OnlineMatchingStatus::BuildSearchRequest(GAME_CNetworkServer& server)
{
    INetworkControl& control = GetNetworkControl();
    GAME_NetSearchInfo& info = server.SearchInfo();
    int32_t kind = 0;
    uint32_t roomFlag = 0;
    KindOfGameType(control.GetOnlineGameType(), control.GetGameTypeCode(), kind, roomFlag);
    // Results of an earlier search are dropped first, since kStepPick draws from whatever the
    // server's result list holds.
    server.ClearSearchResults();
    info.kind = 0;
    info.gameKind = kind;
    // Kept for later as well: kStepPick reads this rating back as the own rating for PickWeighted.
    info.rating = control.GetRating(kind);
    info.requestFlags = control.GetRequestFlags() | roomFlag;
    info.search.searcherRank = info.rating;
    busy = true;
    return server.RequestSearch() == kNetDone;
}

bool OnlineMatchingStatus::BuildJoinRequest(GAME_CNetworkServer& server, int32_t resultIndex)
{
    INetworkControl& control = GetNetworkControl();
    GAME_NetLobbyInfo& info = server.JoinInfo();
    // Starting from defaults keeps values of an earlier join out of this one. Unlike the create
    // and search requests, this one adds no room flag to its request flags.
    info = GAME_NetLobbyInfo();
    info.user = QX_UserID::FromU64(zel::application::Online::GetInstance().GetOwnId());
    info.resultIndex = resultIndex;
    info.titleValue = control.GetTitleValue();
    info.onlineVersion = control.GetOnlineVersion();
    info.requestFlags = control.GetRequestFlags();
    busy = true;
    return server.RequestJoin() == kNetDone;
}

void OnlineMatchingStatus::SetOnlineMode(int32_t value) { GetNetworkControl().SetOnlineMode(value); }

// While the leave is pending the early return keeps step unchanged, so StepOnce calls this again
// on the next step and the notice waits for the end.
void OnlineMatchingStatus::End()
{
    INetworkControl& control = GetNetworkControl();
    control.LeaveSession();
    if (control.IsLeavingSession())
        return; // the leave is still under way
    busy = false;
    // From kStepEnded a quick match that is still wanted goes straight to a new search; from
    // kStepIdle it passes through the short wait. The old step is read here before it is replaced.
    step = (mode == kModeNone || mode == kModeLeaveAtOnce || step == kStepEnd) ? kStepIdle : kStepEnded;
    control.TellMatching(kNoticeEnded);
}

void OnlineMatchingStatus::StepMatching(GAME_CNetworkServer* server)
{
    GAME_CNetworkServer& s = server ? *server : GAMESTEAM_CNetworkServer::GetInstance();
    INetworkControl& control = GetNetworkControl();
    // A step changed during one call counts as entered in the next, and that is when its setup
    // runs, once.
    const bool entered = step != previousStep;
    previousStep = step;
    m_MatchingOK = mode == kModeQuickMatch || mode == kModeQuickMatchAgain;
    m_InviteQuickMatch = mode == kModeInvitation;
    if (!(start && !pause) || control.IsDebugMatchingOff() || control.HasPendingReturn() ||
        control.IsNameWindowBlank()) {
        m_MatchingOK = false;
        m_InviteQuickMatch = false;
    }
    // Both flags hold for one call. If start is not set again, the next call finds nothing
    // requested and sends an unsettled step to kStepLeave.
    start = false;
    pause = false;

    StepOnce(s, entered);

    const bool requested = m_MatchingOK || m_InviteQuickMatch;
    // The range test depends on the order of the step values: a step added between kStepSession
    // and kStepEnd counts as settled and is not broken off below.
    const bool settled = step == kStepIdle || step == kStepEnded || (step >= kStepSession && step <= kStepEnd);
    if ((!requested || finished) && !settled)
        step = kStepLeave;
    NetSession* session = control.GetSession();
    // With more than one waiting in the current session, searching or waiting stops. Once found is
    // set, the move to the chosen room is not turned back to the old session. This test comes last
    // and so overrides a kStepLeave set just above.
    if (session != nullptr && session->waitingCount > 1 && !found && !settled)
        step = kStepSession;
}

void OnlineMatchingStatus::StepOnce(GAME_CNetworkServer& s, bool entered)
{
    INetworkControl& control = GetNetworkControl();
    switch (step) {
    case kStepIdle:
        if (m_MatchingOK)
            step = kStepShortWait;
        else if (m_InviteQuickMatch)
            step = kStepHostInvitation;
        else if (mode == kModeLeaveAtOnce && counter > 240)
            Reset();
        break;
    case kStepEnded:
        if (m_MatchingOK)
            step = kStepSearch;
        else if (mode == kModeLeaveAtOnce || mode == kModeNone)
            step = kStepIdle;
        break;
    case kStepShortWait:
        if (entered)
            countdown = 0;
        if (--countdown < 0)
            step = kStepSearch;
        break;
    case kStepHost:
        // The request is made on entry only; the poll below runs in that same call and in each
        // later one.
        if (entered) {
            if (!BuildCreateRequest(s, false)) {
                step = kStepLeave;
                break;
            }
        }
        switch (s.ForwardPollCreateLobby()) {
        case kNetDone:
            busy = false;
            step = kStepRandomWait;
            break;
        case kNetFailed:
            busy = false;
            step = kStepLeave;
            break;
        default:
            break;
        }
        break;
    case kStepHostInvitation: {
        if (entered) {
            subState = kInviteCreating;
            // These 60 steps run from entry, through the creation too, but only the sending state
            // looks at them.
            countdown = 60;
            if (!BuildCreateRequest(s, true)) {
                step = kStepLeave;
                break;
            }
        }
        --countdown;
        QX_CNetworker* networker = GetNetworker();
        if (subState == kInviteCreating) {
            const int32_t r = s.ForwardPollCreateLobby();
            if (r == kNetDone) {
                busy = false;
                subState = kInviteSending;
            } else if (r == kNetFailed) {
                busy = false;
                step = kStepLeave;
            }
        } else if (subState == kInviteSending) {
            if (networker != nullptr && networker->ReservedL() == 0) {
                if (countdown < 0 || networker->ReservedM() != 0) {
                    control.RequestSlideMessage("NTER_WaitSomeTime_Slide");
                    subState = kInviteGaveUp;
                    step = kStepLeave;
                }
            } else if (s.InviteFriends() == kNetDone) {
                subState = kInviteWaiting;
            }
        } else if (subState == kInviteWaiting) {
            if (networker == nullptr || !networker->IsOverlayActive())
                control.UpdateStatusPopup(0, "Online_Trans_title", "Online_Pop_wait", "MSGW_NG");
        }
        break;
    }
    case kStepRandomWait:
        // The hosted room stays open during this wait. If a second member comes, StepMatching
        // moves on to kStepSession, unless found is set; otherwise the run goes back to searching.
        if (entered)
            countdown = RandomWait();
        if (--countdown < 0)
            step = kStepSearch;
        break;
    case kStepSearch:
        if (entered && !BuildSearchRequest(s)) {
            step = kStepLeave;
            break;
        }
        switch (s.ForwardPollSearch()) {
        case kNetDone:
            busy = false;
            step = kStepPick;
            break;
        case kNetFailed:
            busy = false;
            step = kStepLeave;
            break;
        default:
            break;
        }
        break;
    case kStepPick: {
        if (entered) {
            s.RestartSearchPings();
            countdown = RandomWait();
        }
        --countdown;
        // The countdown above keeps running while pings are out, so a slow round uses up part of
        // the wait before hosting.
        if (s.UpdateSearchPings() == kNetBusy)
            break;
        std::vector<int32_t> ratings;
        for (int32_t i = 0; i < s.GetSearchResultCount(); ++i)
            if (GAME_SearchResultNode* node = s.GetSearchResult(i))
                ratings.push_back(node->GetOwnerRank());
        const int32_t pick =
            PickWeighted(ratings.data(), int32_t(ratings.size()), s.SearchInfo().rating);
        NetSession* session = control.GetSession();
        const int32_t waiting = session ? session->waitingCount : 0;
        // The draw is repeated on each step. Without a result it goes on until the countdown is
        // below 0; a result is taken only while fewer than two are waiting in the current session.
        if (pick < 0) {
            if (countdown < 0)
                step = kStepHost; // nobody to join: host instead
        } else if (waiting < 2) {
            chosenResult = pick;
            found = true;
            step = kStepLeaveOld;
        }
        break;
    }
    case kStepLeaveOld:
        // Asked again on each step until the leave is over, and only then does the join begin, so
        // the two sessions do not overlap.
        control.LeaveSession();
        if (!control.IsLeavingSession())
            step = kStepJoin;
        break;
    case kStepJoin:
        if (entered && !BuildJoinRequest(s, chosenResult)) {
            step = kStepLeave;
            break;
        }
        switch (s.ForwardPollJoin()) {
        case kNetDone:
            busy = false;
            step = kStepSession;
            break;
        case kNetFailed:
            busy = false;
            step = kStepLeave;
            break;
        default:
            break;
        }
        break;
    case kStepSession:
        StepSession(s, entered);
        break;
    case kStepEnterAsHost:
        if (entered) {
            phase = kPhaseHostWaiting;
            countdown30 = 30;
            timer1800 = 1800;
            m_TimeoutCounter = 1800;
        }
        if (subState == kInviteWaiting)
            step = kStepSession;
        break;
    case kStepLeave:
    case kStepEnd:
        End();
        break;
    case kStepTakenOver:
        break;
    }
}

void OnlineMatchingStatus::StepSession(GAME_CNetworkServer&, bool entered)
{
    INetworkControl& control = GetNetworkControl();
    if (entered) {
        countdown30 = 30;
        timer1800 = 1800;
        m_TimeoutCounter = 1800;
        m_IsNoDisp = false;
        toldLongWait_ = false;
        // A host phase set by kStepEnterAsHost is kept; any other phase starts again at plain
        // waiting.
        if (phase != kPhaseHostWaiting)
            phase = kPhaseWaiting;
        if (subState == kInviteWaiting)
            step = kStepEnterAsHost;
        return;
    }
    if (countdown30 > 0)
        --countdown30;
    if (m_IsNoDisp && !m_MatchingOK && !m_InviteQuickMatch)
        CNetworkLog::GetInstance().Write(u"m_IsNoDisp=%d m_MatchingOK=%d m_InviteQuickMatch=%d", int32_t(m_IsNoDisp),
                                         int32_t(m_MatchingOK), int32_t(m_InviteQuickMatch));
    if (m_TimeoutCounter < 0)
        CNetworkLog::GetInstance().Write(u"m_TimeoutCounter < 0", int32_t(0));
    NetSession* session = control.GetSession();
    if (session == nullptr)
        return;
    // Tested before the member count, so a takeover is noticed even when this machine is alone in
    // the room.
    if (session->sessionFlags & 0x1000) {
        control.TellMatching(kNoticeTakeOver);
        step = kStepTakenOver;
        return;
    }
    const int32_t members = session->memberBlock.TotalMember;
    if (members <= 1)
        return;
    switch (phase) {
    case kPhaseWaiting:
    case kPhaseHostWaiting: {
        // A negative addition counts as 0. With an addition of 10 the long-wait notice goes out
        // once, at 35 seconds, and the popup for two or three members starts at 40.
        const int32_t a = std::max(control.GetCpuTimeAddition(), 0);
        const int32_t waited = session->secondsWaited;
        if (waited >= a + 25 && !toldLongWait_) {
            toldLongWait_ = true;
            control.TellMatching(kNoticeLongWait);
        }
        if (members > 3)
            control.UpdateStatusPopup(0, "", "Online_Pop_find", "");
        else if (waited >= a + 30)
            control.UpdateStatusPopup(0, "", "Online_Pop_CPU", "");
        if (phase == kPhaseHostWaiting)
            control.UpdateStatusPopup(0, "Online_Trans_title", "NTTSK_SearchingEnemy", "MSGW_NG");
        break;
    }
    case kPhaseCountdown:
        if (countdown30 <= 0)
            phase = kPhaseArmTimeout;
        break;
    case kPhaseArmTimeout:
        m_TimeoutCounter = 1800;
        phase = kPhaseReadyCheck;
        break;
    case kPhaseReadyCheck:
        // While bit 0x8 is set, the timeout drops by one per step. When it is clear, mode becomes
        // kModeQuickMatchAgain, which StepMatching accepts as a quick match, so a run begun by
        // invitation stays requested as one.
        if (session->sessionFlags & 0x8) {
            --m_TimeoutCounter;
        } else {
            control.TellMatching(kNoticeNotReady);
            mode = kModeQuickMatchAgain;
            // Members are dropped only with bit 0x10000 set, and then only those whose ready word
            // is not 1.
            if (session->sessionFlags & 0x10000)
                for (int32_t i = 0; i < NetSession::kSlots; ++i)
                    if (session->readyWords[i] != 1)
                        control.DropMember(i);
        }
        break;
    default:
        break;
    }
}

// Goes to idle directly instead of through End, so with the flag set the notice told is
// kNoticeLeft, not kNoticeEnded. Without the flag nothing but the step changes.
void OnlineMatchingStatus::LeaveMatching(bool flag)
{
    step = kStepIdle;
    if (!flag)
        return;
    INetworkControl& control = GetNetworkControl();
    control.ResetOnlineData();
    control.TellMatching(kNoticeLeft);
    switch (mode) {
    case kModeQuickMatch:
    case kModeQuickMatchAgain:
        control.NextScene(7);
        break;
    case kModeInvitation:
        control.NextScene(10);
        control.SetControlState(5);
        break;
    case kModeOnlineMenu:
        control.NextScene(9);
        control.SetControlState(5);
        break;
    default:
        break;
    }
    control.ClearPopupWord();
}
