#pragma once
// The words of quick matching that the online flow writes for the set-up screens and that
// the team select's quick-match controller and popups read (and, on a withdrawal or an
// answer, write back). They are kept apart from the step machine's own record
// (OnlineMatchingStatus), whose fields serve the machine and keep their own order.
#include <cstdint>

struct OnlineMatchingWords {
    // state: matching under way.
    static constexpr int32_t kStateMatching = 1;
    // state: under way, and the match setting popup closes without a request on result 12.
    static constexpr int32_t kStateSearching = 2;
    // state: the player withdrew (the notice popup closes on it).
    static constexpr int32_t kStateWithdrawn = 6;
    // state: the search ended (the flow offers the entry again), synchronising.
    static constexpr int32_t kStateEnded = 3;
    static constexpr int32_t kStateSynchronising = 4;
    static constexpr int32_t kResultCloseSetting = 12;
    static constexpr int32_t kResultBusy = 14; // the setting popup ignores its input
    static constexpr int32_t kSearchRunning = 2;
    // notice: a match was found and waits to be confirmed; answered. 2..4 block withdrawing.
    static constexpr int32_t kNoticeNone = 0;
    static constexpr int32_t kNoticeConfirm = 3;
    static constexpr int32_t kNoticeAnswered = 4;

    static OnlineMatchingWords& GetInstance();

    OnlineMatchingWords() = default;
    OnlineMatchingWords(const OnlineMatchingWords&) = delete;
    OnlineMatchingWords& operator=(const OnlineMatchingWords&) = delete;

    void Reset();
    // The notice word, which the online flow may point elsewhere; never null.
    int32_t& Notice() { return notice ? *notice : ownNotice; }
    // Whether the notice word blocks a withdrawal (2, 3 or 4).
    bool NoticeBlocksWithdrawal() { return Notice() >= 2 && Notice() <= kNoticeAnswered; }

    // The search the state word holds (1 or 2, the two modes of the match setting popup).
    bool IsSearchHeld() const { return state == kStateMatching || state == kStateSearching; }
    // The state word written with the step word (next) 0, as the flows always write it.
    void SetState(int32_t value)
    {
        state = value;
        next = 0;
    }

    int32_t state = 0;
    int32_t next = 0;
    int32_t resultCode = 0;
    int32_t reserved = 0;
    int32_t search = 0;
    int32_t* notice = &ownNotice;
    int32_t ownNotice = 0;
    // Where a quick match returns the player (OnlineMatchingStatus's finish, kept by the
    // online flow): 0 outside a quick match, 1 or 4 the main menu, 2 the team select, 3 the
    // online match scene. The rank match sets 1 when it shows its menu.
    int32_t returnMode = 0;
    // Set while an invitation's question was answered during a search (the screens read it).
    int32_t inviteAnswered = 0;
};
