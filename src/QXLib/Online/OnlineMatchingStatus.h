#pragma once
// The quick-match step machine of the online menus: wait a random time, look for open
// sessions, pick one weighted by rating distance and join it, or host one and wait; offer a
// match against computer players after a while; report the outcome to the online match
// control. It reaches the platform through the network server.
//
// The steps keep their numbers (the scene controller reads the step word); see `Step`.
//
// Random waits and picks draw from the visual random stream: they are local to this machine
// and must not move the game-logic stream peers keep in step.
#include <cstdint>

class GAME_CNetworkServer;

class OnlineMatchingStatus {
public:
    // The steps of the machine, by their numbers in the step word (5 is not used).
    enum Step : int32_t {
        kStepIdle = 0,
        kStepEnded = 1,          // idle again after a matching ended
        kStepShortWait = 2,
        kStepHost = 3,
        kStepHostInvitation = 4, // host a session and invite friends into it
        kStepRandomWait = 6,     // wait a random time before searching again
        kStepSearch = 7,
        kStepPick = 8,           // measure the results' pings and pick one
        kStepLeaveOld = 9,       // leave any joined session before joining the pick
        kStepJoin = 10,
        kStepSession = 11,       // the session stands
        kStepEnterAsHost = 12,
        kStepTakenOver = 13,     // the online match control has taken over
        kStepLeave = 14,         // leave and end
        kStepEnd = 15,           // leave and end, back to idle whatever the mode
    };
    // The sub-states of kStepHostInvitation.
    enum InviteState : int32_t {
        kInviteCreating = 0,
        kInviteSending = 1,
        kInviteWaiting = 2,  // invitations are out; the wait popup shows
        kInviteGaveUp = 3,
    };
    // The phases while a session stands.
    enum Phase : int32_t {
        kPhaseNone = 0,
        kPhaseWaiting = 1,       // wait for players, offer computer players after a while
        kPhaseCountdown = 2,     // the 30-frame countdown runs out
        kPhaseArmTimeout = 3,
        kPhaseReadyCheck = 4,    // count the timeout down while everyone is ready
        kPhaseHostWaiting = 5,   // as kPhaseWaiting, entered as a host
    };
    // What the caller asks for.
    enum Mode : int32_t {
        kModeNone = 0,
        kModeQuickMatch = 1,
        kModeInvitation = 2,     // an invitation to a quick match
        kModeOnlineMenu = 3,     // leaving returns to the online match menu
        kModeQuickMatchAgain = 4, // set when members were not ready in time
        kModeLeaveAtOnce = 6,    // a standing session with more than one member is left at once
    };

    // What the step tells the online match control (INetworkControl::TellMatching).
    enum Notice : int32_t {
        kNoticeEnded = 1,      // the steps 14 and 15 ended the matching
        kNoticeLongWait = 2,   // a session stood the CPU time addition plus 25 seconds
        kNoticeNotReady = 3,   // phase 4 ran out with members not ready
        kNoticeTakeOver = 4,   // the session's flag 0x1000: the control takes over
        kNoticeLeft = 5,       // LeaveMatching with its flag
    };

    static OnlineMatchingStatus& GetInstance();
    OnlineMatchingStatus() { Reset(); }

    void Reset();
    // Counts frames while a request to the server runs.
    void CountBusyFrames() { counter = busy ? counter + 1 : 0; }
    void ClearSubState() { subState = kInviteCreating; }
    // One frame; the server defaults to the online client's.
    void StepMatching(GAME_CNetworkServer* server = nullptr);
    void LeaveMatching(bool flag);
    void SetOnlineMode(int32_t value);

    // The request builders (each then starts its request; false when it was refused).
    bool BuildCreateRequest(GAME_CNetworkServer& server, bool invitation);
    bool BuildSearchRequest(GAME_CNetworkServer& server);
    bool BuildJoinRequest(GAME_CNetworkServer& server, int32_t resultIndex);
    // The kind and room flag of an online game type.
    static void KindOfGameType(int32_t type, int32_t code, int32_t& kind, uint32_t& roomFlag);
    // Picks a result weighted by rating distance d to the own rating: each index enters
    // once, once more when d <= 2, once more when d < 2 and once more when d <= 0. -1 for
    // no results.
    static int32_t PickWeighted(const int32_t* ratings, int32_t count, int32_t ownRating);

    Mode mode = kModeNone;
    int32_t counter = 0;
    Step step = kStepIdle;
    Step previousStep = kStepIdle;
    InviteState subState = kInviteCreating;
    bool m_MatchingOK = false;
    bool m_InviteQuickMatch = false;
    int32_t countdown = 0;
    bool start = false;
    bool pause = false;
    bool busy = false;
    bool m_IsNoDisp = false;     // prompts suppressed: set by every scene frame but those of
                                 // scenes 1, 9 and 10, cleared again by the online flow
    bool m_MainPhaseRan = false; // set by a scene in its main phase
    Phase phase = kPhaseNone;
    int32_t countdown30 = 0;
    int32_t spare[2] = {};
    int32_t timer1800 = 0;
    int32_t m_TimeoutCounter = 0;
    bool finished = false;
    bool found = false;
    int32_t chosenResult = -1;

private:
    void StepOnce(GAME_CNetworkServer& server, bool entered);
    void StepSession(GAME_CNetworkServer& server, bool entered);
    void End();

    bool toldLongWait_ = false;
};
