#pragma once
// The peer-to-peer service on the online client: byte messages to one user, and the
// draining of the three channels the game uses into a receiver.
//
// Channels and send flags: P2P::SendMessage uses channel 0, unreliable (flags 33), for at
// most 1200 bytes and channel 1, reliable (flags 41), above; SendMessageChannel2 uses
// channel 2, unreliable without delay (flags 37), whatever the size. Every session request
// is accepted at once: lobby members and searchers pinging a hosted lobby both open
// sessions that way.
#include <unordered_set>

#include "platform/online/Online.h"
#include "platform/online/OnlineLobby.h"
#include "zel/domain/service/P2P.h"

namespace zel::infrastructure::steam {

class P2P final : public domain::service::P2P {
public:
    static constexpr uint32_t kUnreliableLimit = 1200;
    static constexpr uint32_t kMaxDelivered = 0x80000;
    static constexpr int32_t kBatch = 128;
    static constexpr int32_t kFlagsChannel0 = 33;
    static constexpr int32_t kFlagsChannel1 = 41;
    static constexpr int32_t kFlagsChannel2 = 37;

    // Registers the session callbacks and makes the receive buffer.
    P2P();
    ~P2P() override;

    void DoNothing() override;
    int32_t SendMessage(uint64_t user, const void* data, uint32_t size) override;
    int32_t SendMessageChannel2(uint64_t user, const void* data, uint32_t size) override;
    // Channel 0, then 1, then 2, each in batches of up to 128 until it is empty. Messages
    // above 0x80000 bytes are released without being delivered; a sender that is not a
    // user is delivered as 0. The data is valid only during the receiver's call.
    void ReceiveMessages(domain::service::MessageReceiver& receiver) override;
    // Nothing adds peers, so this answers false.
    bool FindPeer(uint64_t user) override;

private:
    void OnSessionRequest(const plat::online::SessionRequest& event);
    void OnSessionFailed(const plat::online::SessionFailed& event);

    plat::online::NetworkingMessage* buffer_[kBatch] = {};
    std::unordered_set<uint64_t> peers_;
    plat::online::Callback<P2P, plat::online::SessionRequest> sessionRequest_;
    plat::online::Callback<P2P, plat::online::SessionFailed> sessionFailed_;
};

} // namespace zel::infrastructure::steam
