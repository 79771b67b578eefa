#pragma once
// A network control that holds one session record the test fills (GetNetSession answers
// it once installed with SetNetworkControl) and answers every other question inertly.
#include "QXLib/Online/OnlineNeighbours.h"

namespace test_support {

struct SessionNetworkControl final : INetworkControl {
    NetSession* GetSession() override { return &session; }
    int32_t SetData_JoinSlot(uint64_t, bool, const uint8_t*) override { return -1; }
    int32_t SetData_LeaveSlot(int32_t) override { return 0; }
    uint8_t GetOnlineVersion() override { return 1; }
    uint32_t GetRequestFlags() override { return 0; }
    void SetErrorWord(int32_t) override {}
    NetSession session;
};

// A session of two members: slot 0 the host (member 1), slot 1 a guest (member 2).
inline void MakeHostAndGuest(NetSession& session)
{
    NetMemberBlock& block = session.memberBlock;
    block.state = NetMemberBlock::kInSession;
    block.leader = 0;
    block.slots[0].inUse = 1;
    block.slots[0].host.flags = kMemberSessionHost | 1;
    block.slots[1].inUse = 1;
    block.slots[1].host.flags = 2;
}

} // namespace test_support
