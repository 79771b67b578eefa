// The lobby facade's bridge between the peer-to-peer service and the engine's message
// buffer.
#include "zel/application/Matchmaking.h"

#include "QXLib/Online/NetMessageBuffer.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Online.h"
#include "zel/domain/service/P2P.h"

namespace zel::application {

namespace {

class IntoBuffer final : public domain::service::MessageReceiver {
public:
    void OnMessage(uint64_t sender, const uint8_t* data, uint32_t size) override
    {
        // The zero, loop-back and own addresses mean "this machine itself" to the game: a
        // message that came over the network never carries them.
        if (sender == 0 || sender == kLoopbackUserId || sender == Online::GetInstance().GetOwnId())
            return;
        // The buffer drops (and counts) a message whose length word is not what arrived.
        NetMessageBuffer::GetInstance().PushArrived(data, size, NetMessageHeader::ForUser(sender));
    }
};

} // namespace

void Matchmaking::ReceiveMessages()
{
    if (auto* p2p = GetServices().P2P()) {
        IntoBuffer receiver;
        p2p->ReceiveMessages(receiver);
    }
}

void Matchmaking::SendQueued()
{
    NetMessageBuffer& buffer = NetMessageBuffer::GetInstance();
    static uint8_t data[65536];
    NetMessageHeader header;
    const uint64_t self = Online::GetInstance().GetOwnId();
    while (buffer.PopSend(data, sizeof data, header) != 0) {
        const uint64_t target = header.UserId();
        if (target == 0 || target == kLoopbackUserId || target == self) {
            buffer.PushReceive(data, header);
            continue;
        }
        if (auto* p2p = GetServices().P2P())
            p2p->SendMessage(target, data, NetMessageBuffer::DataLength(data));
    }
}

} // namespace zel::application
