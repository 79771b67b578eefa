#pragma once
// Simulated players of one process on the online "test" back end, as the session and flow
// tests run them: each user's arrived game messages taken into its message buffer, its
// queued sends flushed to the other users the way the frame-end flush does (those to itself
// back into its own buffer), and a joining guest's server given the host's answer.
#include <cstdint>
#include <cstring>

#include "QXLib/Online/NetMessageBuffer.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "support/FakeNetworkServer.h"

namespace test_support {

// The active back-end user's arrived messages of channel 0 into `buffer` (dropped when
// `deaf`).
inline void TakeArrived(NetMessageBuffer& buffer, bool deaf)
{
    namespace online = plat::online;
    online::NetworkingMessage* batch[16];
    for (int32_t n; (n = online::ReceiveMessagesOnChannel(0, batch, 16)) > 0;)
        for (int32_t i = 0; i < n; ++i) {
            if (!deaf)
                buffer.PushArrived(batch[i]->Data(), batch[i]->Size(), NetMessageHeader::ForUser(batch[i]->sender));
            batch[i]->Release();
        }
}

// The frame's end for the active back-end user `self`: its repeats, its sends (lost when
// `silent`), the next frame of its buffer.
inline void FlushSends(NetMessageBuffer& buffer, uint64_t self, bool silent)
{
    namespace online = plat::online;
    buffer.StepRepeats();
    static uint8_t data[0x10000];
    NetMessageHeader h;
    while (buffer.PopSend(data, sizeof data, h) != 0) {
        const uint64_t to = h.UserId();
        if (to == 0 || to == GAME_CNetworkCtrl::kLoopbackUser || to == self)
            buffer.PushReceive(data, h);
        else if (!silent)
            online::SendMessageToUser(to, data, NetMessageBuffer::DataLength(data), online::kSendUnreliable, 0);
    }
    buffer.NextFrame();
}

// The host's answer to a join as the guest's server reports it (the host's address, its
// session header, counts and member records), and the join done.
inline void AnswerJoin(FakeNetworkServer& guest, uint64_t host, const NetMemberBlock& b)
{
    NetHostReply& r = guest.reply;
    r = NetHostReply();
    std::memcpy(r.address, NetMessageHeader::ForUser(host).bytes, 16);
    std::memcpy(r.session, b.header.bytes, sizeof r.session);
    r.memberCount = b.TotalMember;
    r.privateCount = b.privateCount;
    r.replyCounter = int32_t(b.infoCounter);
    for (int32_t k = 0; k < 4; ++k) {
        b.slots[k].param.Write(r.members[k]);
        b.slots[k].host.Write(r.details[k]);
    }
    guest.joined = true;
    guest.join = kNetDone;
}

} // namespace test_support
