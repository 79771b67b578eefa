/*
 * Sends byte messages on three channels and drains the same channels into a receiver. The session
 * callbacks are tied to the object's lifetime.
 */
#include "zel/infrastructure/steam/P2P.h"

namespace zel::infrastructure::steam {

namespace online = plat::online;

P2P::P2P()
{
    sessionRequest_.Register(this, &P2P::OnSessionRequest);
    sessionFailed_.Register(this, &P2P::OnSessionFailed);
}

P2P::~P2P()
{
    sessionRequest_.Unregister();
    sessionFailed_.Unregister();
}

void P2P::DoNothing() {}

int32_t P2P::SendMessage(uint64_t user, const void* data, uint32_t size)
{
    if (size <= kUnreliableLimit)
        return online::SendMessageToUser(user, data, size, kFlagsChannel0, 0);
    return online::SendMessageToUser(user, data, size, kFlagsChannel1, 1);
}

int32_t P2P::SendMessageChannel2(uint64_t user, const void* data, uint32_t size)
{
    return online::SendMessageToUser(user, data, size, kFlagsChannel2, 2);
}

void P2P::ReceiveMessages(domain::service::MessageReceiver& receiver)
{
    // Channel 0 is emptied first, so a small message can be delivered before a large one that was
    // sent earlier on channel 1.
    for (int32_t channel = 0; channel < online::kMessageChannels; ++channel) {
        for (;;) {
            // A full batch may leave more waiting, so the loop runs until nothing comes: 300
            // messages arrive as 128, 128 and 44.
            const int32_t count = online::ReceiveMessagesOnChannel(channel, buffer_, kBatch);
            if (count < 1)
                break;
            for (int32_t i = 0; i < count; ++i) {
                online::NetworkingMessage* m = buffer_[i];
                buffer_[i] = nullptr;
                if (m->Size() <= kMaxDelivered)
                    receiver.OnMessage(m->senderIsUser ? m->sender : 0, m->Data(), m->Size());
                // Oversized messages are released too; delivered ones only after the receiver has
                // returned, since the data goes with the message.
                m->Release();
            }
        }
    }
}

bool P2P::FindPeer(uint64_t user) { return peers_.count(user) != 0; }

void P2P::OnSessionRequest(const online::SessionRequest& event) { online::AcceptSessionWithUser(event.remote); }

void P2P::OnSessionFailed(const online::SessionFailed&) {}

} // namespace zel::infrastructure::steam
