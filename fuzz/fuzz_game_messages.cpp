// libFuzzer target: the game's messages between room members as the online battle
// controller receives them. A room of a host and two guests is set up, then the first byte
// picks whose controller listens (the host's or the first guest's), and the rest is
// messages, each [sender][length, 2 bytes][bytes]: the sender byte picks this machine itself
// (zero or loop-back address), the host, a guest or a stranger (whom the listener holds a
// peer connection to); each message goes through the message buffer's arrival check and one
// controller frame.
#include <algorithm>
#include <cstring>
#include <vector>

#include "../tests/support/FakeNetworkServer.h"
#include "FuzzHarness.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/GameMessages.h"

namespace {

constexpr uint64_t kUsers[] = {0, GAME_CNetworkCtrl::kLoopbackUser, 1001, 1002, 1003, 4242};

struct Member {
    explicit Member(uint64_t id)
    {
        buffer.Initialize(0x4000, 0x4000, 0);
        buffer.InitializeRepeats(10, 2048);
        server.id = id;
        server.ctrl = &ctrl;
        ctrl.Bind(&session, &buffer, &server);
        session.receiveLog.CreateReceiveLog(4);
        session.ownId = QX_UserID::FromU64(id);
    }
    NetSession session;
    NetMessageBuffer buffer;
    test_support::FakeNetworkServer server;
    GAME_CNetworkCtrl ctrl;
};

// The host's room with both guests, and the first guest's view of it.
void MakeRoom(Member& host, Member& guest)
{
    host.server.create = kNetDone;
    host.ctrl.Update();
    for (uint64_t id : {kUsers[3], kUsers[4]})
        host.ctrl.SetData_JoinSlot(id, false, NetMessageHeader::ForUser(id).bytes);
    const GameMessage info = BuildSessionInfo(host.session.memberBlock);
    NetHostReply& r = guest.server.reply;
    std::memcpy(r.address, NetMessageHeader::ForUser(kUsers[2]).bytes, 16);
    std::memcpy(r.session, info.bytes + 4, sizeof r.session);
    for (int32_t k = 0; k < 4; ++k) {
        host.session.memberBlock.slots[k].param.Write(r.members[k]);
        host.session.memberBlock.slots[k].host.Write(r.details[k]);
    }
    guest.server.joined = true;
    guest.server.join = kNetDone;
    guest.ctrl.Update();
    // Confirmed by a member list from the host, so that every slot is in use.
    guest.buffer.PushArrived(info.bytes, info.Size(), NetMessageHeader::ForUser(kUsers[2]));
    guest.ctrl.Update();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Member host(kUsers[2]);
    Member guest(kUsers[3]);
    MakeRoom(host, guest);
    Member& listener = data[0] % 2 == 0 ? host : guest;
    // A connection the listener holds to the stranger, so that the profile parts the
    // stranger sends are taken into it.
    NetSession::PeerConnection& peer = listener.session.peerConnections[0];
    peer.target = QX_UserID::FromU64(kUsers[5]);
    peer.status = NetSession::kPeerConnected;
    for (size_t at = 1; at + 3 <= size;) {
        const uint64_t sender = kUsers[data[at] % (sizeof kUsers / sizeof kUsers[0])];
        const size_t length = std::min<size_t>(data[at + 1] | size_t(data[at + 2]) << 8, size - at - 3);
        // The buffer takes a message whole; the data may end anywhere.
        std::vector<uint8_t> message(data + at + 3, data + at + 3 + length);
        message.resize(std::max<size_t>(message.size(), 4));
        // What this machine sends itself is whole by construction; the harness keeps it so.
        if (sender == 0 || sender == GAME_CNetworkCtrl::kLoopbackUser) {
            if (NetMessageBuffer::DataLength(message.data()) <= message.size())
                listener.buffer.PushReceive(message.data(), NetMessageHeader::ForUser(sender));
        } else {
            listener.buffer.PushArrived(message.data(), uint32_t(length), NetMessageHeader::ForUser(sender));
        }
        listener.ctrl.Update();
        listener.buffer.StepRepeats();
        static uint8_t out[0x4000];
        NetMessageHeader h;
        while (listener.buffer.PopSend(out, sizeof out, h) != 0) {
        }
        listener.buffer.NextFrame();
        at += 3 + length;
    }
    fuzz_harness::EndInput();
    return 0;
}
