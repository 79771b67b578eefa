#pragma once
// The quick-match step machine of the online menus: wait a random time, look for open
// sessions, pick one weighted by rating distance and join it, or host one and wait; offer a
// match against computer players after a while; report the outcome to the online match
// control. It reaches the platform through the network server.
//
// Steps: 0 idle, 1 ended (idle again), 2 short wait, 3 host, 4 host for an invitation,
// 6 random wait before searching again, 7 search, 8 measure and pick, 9 leave the old
// session, 10 join, 11 the session stands, 12 enter a session as a host, 13 the control has
// taken over, 14 and 15 leave and end.
//
// Random waits and picks draw from the visual random stream: they are local to this machine
// and must not move the game-logic stream peers keep in step.
#include <cstdint>

class GAME_CNetworkServer;

class OnlineMatchingStatus {
public:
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
    void ClearSubState() { subState = 0; }
    // One frame; the server defaults to the online client's.
    void StepMatching(GAME_CNetworkServer* server = nullptr);
    void LeaveMatching(bool flag);
    void SetOnlineMode(int32_t mode);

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

    int32_t mode = 0;
    int32_t counter = 0;
    int32_t step = 0;
    int32_t previousStep = 0;
    int32_t subState = 0;
    bool m_MatchingOK = false;
    bool m_InviteQuickMatch = false;
    int32_t countdown = 0;
    bool start = false;
    bool pause = false;
    bool busy = false;
    bool m_IsNoDisp = false;     // prompts suppressed: set by every scene frame but those of
                                 // scenes 1, 9 and 10, cleared again by the online flow
    bool m_MainPhaseRan = false; // set by a scene in its main phase
    int32_t phase = 0;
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
