#pragma once
// The network server as the online battle controller sees it, for tests and fuzz harnesses
// that run controllers without a lobby: each poll answers what the caller set once, then
// idles; leaving and dropping are counted, a dropped member's slot is freed through the
// controller as the real server does.
#include <cstdint>
#include <string>
#include <vector>

#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"

namespace test_support {

class FakeNetworkServer final : public GAME_CNetworkServer {
public:
    int32_t Take(int32_t& answer)
    {
        const int32_t a = answer;
        answer = kNetIdle;
        return a;
    }
    // The sign-in check's start answers startSignIn, its poll signIn (107: the age rating).
    int32_t GetOwnIdChecked(QX_UserID& out) override
    {
        out = QX_UserID::FromU64(id);
        return startSignIn;
    }
    int32_t CreateLobby(GAME_NetLobbyInfo&) override { return ++creates, startCreate; }
    int32_t CloseLobby(GAME_NetLobbyInfo&) override { return ++leaves, 0; }
    int32_t StartSearch(GAME_NetSearchInfo&) override { return ++searches, startSearch; }
    int32_t JoinSearchResult(GAME_NetLobbyInfo&) override { return ++joins, startJoin; }
    int32_t JoinLobbyById(GAME_NetLobbyInfo&) override { return 0; }
    int32_t CheckInvitation() override { return ++invitationJoins, startInvitation; }
    int32_t LeaveJoinedLobby(GAME_NetLobbyInfo*) override
    {
        leavePending = leavesEnd;
        return ++leaves, 0;
    }
    int32_t MarkOneTimeMatch() override { return 0; }
    int32_t ReservedA() override { return 0; }
    int32_t SetOneTimeStepDone() override { return 0; }
    int32_t ReservedB() override { return 0; }
    int32_t ReservedC() override { return 0; }
    int32_t LeaveSlot(int32_t slot) override
    {
        dropped.push_back(slot);
        return ctrl != nullptr ? ctrl->SetData_LeaveSlot(slot) : slot;
    }
    int32_t GetOwnId(QX_UserID& out) override
    {
        out = QX_UserID::FromU64(id);
        return signIn;
    }
    int32_t PollCreateLobby(GAME_NetLobbyInfo&) override { return Take(create); }
    int32_t PollCloseLobby(GAME_NetLobbyInfo&) override { return kNetIdle; }
    // A finished search leaves `results` rows.
    int32_t PollSearch(GAME_NetSearchInfo&) override
    {
        const int32_t r = Take(search);
        if (r == kNetDone)
            AddSearchResults(results);
        return r;
    }
    int32_t PollJoin(GAME_NetLobbyInfo&) override { return Take(join); }
    int32_t PollInvitationJoin(GAME_NetLobbyInfo&) override { return Take(invitation); }
    // A lobby leave stays busy for `leaving` polls; with leavesEnd it then ends once, as a
    // lobby's leave does.
    int32_t PollLeaveLobby(GAME_NetLobbyInfo&) override
    {
        if (leaving > 0)
            return --leaving, kNetBusy;
        if (!leavePending)
            return kNetIdle;
        leavePending = false;
        return kNetDone;
    }
    int32_t PollOneTimeMark() override { return kNetIdle; }
    int32_t ReservedD(int32_t) override { return 0; }
    int32_t PollOneTimeStepDone() override { return kNetIdle; }
    int32_t ReservedE(GAME_NetLobbyInfo&) override { return 0; }
    int32_t ReservedF(GAME_NetLobbyInfo&) override { return 0; }
    int32_t ReservedG(int32_t) override { return 0; }
    int32_t ReservedH(int32_t) override { return 0; }
    GAME_SearchResultNode* NewSearchResult() override
    {
        auto* node = new GAMESTEAM_SearchResultNode;
        node->valid = 1;
        return node;
    }
    void ResetStates() override {}
    int32_t ReservedI() override { return 0; }
    int32_t ReservedJ() override { return 0; }
    int32_t OnMessage(const uint8_t*, uint32_t, const NetMessageHeader&) override { return ++serverMessages, 0; }
    // A running first room update ends with roomUpdateAnswer, as the real server's update
    // ends it.
    int32_t Update() override
    {
        if (roomUpdate_[0] == kNetBusy)
            roomUpdate_[0] = roomUpdateAnswer;
        return 0;
    }
    int32_t ReservedP() override { return 0; }
    int32_t ReservedQ() override { return 0; }
    int32_t RestartSearchPings() override { return 0; }
    int32_t UpdateSearchPings() override { return 0; }
    int32_t SendRoomText(const char16_t* text) override
    {
        roomTexts.emplace_back(text);
        return 0;
    }
    const char16_t* GetNetworkerText() override { return u""; }
    int32_t ReservedT() override { return 0; }
    int32_t GetLeaderPing() override { return 30; }
    int32_t GetMemberPing(int32_t slot) override { return slot >= 0 && slot < 4 ? memberPings[slot] : -1; }
    bool IsJoinedGuest() const override { return joined; }
    const NetHostReply& GetHostReply() const override { return reply; }

    // The error word a failed operation leaves.
    void SetStepWord(int32_t word) { stepWord_ = word; }

    uint64_t id = 0;
    GAME_CNetworkCtrl* ctrl = nullptr;
    int32_t startCreate = 0;
    int32_t startSearch = 0;
    int32_t startJoin = 0;
    int32_t startInvitation = 0;
    int32_t creates = 0;
    int32_t searches = 0;
    int32_t joins = 0;
    int32_t invitationJoins = 0;
    int32_t search = kNetIdle;
    int32_t results = 0;
    int32_t create = kNetIdle;
    int32_t join = kNetIdle;
    int32_t invitation = kNetIdle;
    int32_t roomUpdateAnswer = kNetDone;
    bool joined = false;
    NetHostReply reply;
    int32_t leaves = 0;
    int32_t leaving = 0;
    bool leavesEnd = false;
    bool leavePending = false;
    int32_t startSignIn = kNetDone;
    int32_t signIn = kNetDone;
    int32_t serverMessages = 0;
    std::vector<int32_t> dropped;
    std::vector<std::u16string> roomTexts;
    int32_t memberPings[4] = {-1, -1, -1, -1};
};

} // namespace test_support
