#pragma once
// An online match for the tests of the screens that read one: the session record the
// online control answers (or none), the online battle controller recording what the screen
// sends, and the online flow's words (online, in a room match or not, an online match
// running). Installed for the object's lifetime; everything goes back when it ends.
#include <cstdint>
#include <utility>
#include <vector>

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"

namespace test_support {

class FakeSessionControl : public INetworkControl {
public:
    NetSession* GetSession() override { return present ? &session : nullptr; }
    int32_t SetData_JoinSlot(uint64_t, bool, const uint8_t*) override { return -1; }
    int32_t SetData_LeaveSlot(int32_t) override { return -1; }
    uint8_t GetOnlineVersion() override { return 1; }
    uint32_t GetRequestFlags() override { return 0; }
    void SetErrorWord(int32_t) override {}
    NetSession session;
    bool present = true;
};

// The battle controller: host by the own slot's flags (the base's rule), the signals, CPU
// hand-overs, join-slot sends, leave code and request word kept, pings by member.
class RecordingNetworkCtrl : public GAME_CNetworkCtrl {
public:
    int32_t Send_SetCPU(int32_t slot) override
    {
        cpuSlots.push_back(slot);
        if (session == nullptr || slot < 0 || slot >= NetSession::kSlots)
            return 0;
        session->memberBlock.slots[slot].host.flags |= kMemberComputer;
        return 1;
    }
    void SendJoinSlot(int32_t member) override { joinSlots.push_back(member); }
    void SendMemberSignal(int32_t member, int32_t value) override { signals.emplace_back(member, value); }
    void SetLeaveCode(int32_t code) override { leaveCode = code; }
    void SetRequestWord(int32_t value) override { requestWord = value; }
    int32_t GetMemberPing(int32_t member) const override
    {
        return member >= 0 && member < NetSession::kSlots ? pings[member] : -1;
    }
    int32_t GetMemberConnection(int32_t member) const override
    {
        return member >= 0 && member < NetSession::kSlots ? connections[member] : 0;
    }
    // The member selection's sends: (player, first, second) and (player, character, member).
    void SendDecisionChara(int32_t player, int32_t first, int32_t second, const int32_t words[9]) override
    {
        decisionCharas.push_back({player, first, second});
        lastDecisionWords.assign(words, words + 9);
    }
    void SendPlayerChara(int32_t player, int32_t character, int32_t teamMember, int32_t) override
    {
        playerCharas.push_back({player, character, teamMember});
    }
    struct Sent {
        int32_t player, a, b;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> decisionCharas;
    std::vector<int32_t> lastDecisionWords;
    std::vector<Sent> playerCharas;

    NetSession* session = nullptr;
    std::vector<int32_t> cpuSlots;
    std::vector<int32_t> joinSlots;
    std::vector<std::pair<int32_t, int32_t>> signals;
    int32_t leaveCode = 0;
    int32_t requestWord = 0;
    int32_t pings[NetSession::kSlots] = {10, 10, 10, 10};
    int32_t connections[NetSession::kSlots] = {1, 1, 1, 1};
};

class ScopedOnlineMatch {
public:
    // A session in the room: `members` slots 0.. in use, each with its side (slot + 1) and
    // its peer connected; the own slot (the myself slot, -1 for none), and whether it is the
    // session host.
    ScopedOnlineMatch(int32_t members, int32_t ownSlot, bool host, bool room)
    {
        NetworkFlow::ResetForTests();
        NetworkFlow::State& flow = NetworkFlow::GetInstance();
        flow.flow = room ? NetworkFlow::kFlowRoomMatch : NetworkFlow::kFlowMenu;
        flow.onlineMatch = 1;
        NetSession& s = control.session;
        NetMemberBlock& block = s.memberBlock;
        block.state = NetMemberBlock::kInSession;
        for (int32_t i = 0; i < members && i < NetSession::kSlots; ++i) {
            block.slots[i].inUse = 1;
            block.slots[i].host.flags = uint32_t(i + 1);
            s.peerConnected[i] = 1;
        }
        block.myself = int8_t(ownSlot);
        if (host && ownSlot >= 0) {
            block.slots[ownSlot].host.flags |= kMemberSessionHost;
            block.leader = int8_t(ownSlot);
        }
        network.session = &s;
        SetNetworkControl(&control);
        SetNetworkCtrl(&network);
    }
    ~ScopedOnlineMatch()
    {
        SetNetworkCtrl(nullptr);
        SetNetworkControl(nullptr);
        NetworkFlow::ResetForTests();
    }
    ScopedOnlineMatch(const ScopedOnlineMatch&) = delete;
    ScopedOnlineMatch& operator=(const ScopedOnlineMatch&) = delete;

    NetSession& Session() { return control.session; }

    FakeSessionControl control;
    RecordingNetworkCtrl network;
};

} // namespace test_support
