/*
 * Measures round-trip times to the session's peers. Update sends requests stamped with the local
 * clock, and OnPeerPingAnswer subtracts the stamp in the answer from the clock. A ping of -1 marks
 * an unmeasured user, whose request is a warm-up: its answer is not timed but triggers a second
 * request.
 */
#include "zel/application/PeerPingTable.h"

#include "zel/application/Online.h"
#include "zel/application/PeerMessages.h"
#include "zel/domain/TimeValue.h"

namespace zel::application {

bool PeerPingTable::AddUser(uint64_t user) { return pings_.emplace(user, -1).second; }

int32_t PeerPingTable::GetPing(uint64_t user) const
{
    auto it = pings_.find(user);
    return it != pings_.end() ? it->second : -1;
}

void PeerPingTable::Clear() { pings_.clear(); }

void PeerPingTable::Update()
{
    const int64_t now = domain::TimeValue::Now().ToMillisecondStamp();
    if (now - lastCycle_ <= kPeerPingIntervalMs)
        return;
    lastCycle_ = now;
    for (const auto& [user, ping] : pings_) {
        PingMessage request;
        request.warmUp = ping == -1 ? 1 : 0;
        request.stamp = uint64_t(now);
        request.kind = kPingKindPeer;
        Online::SendToPeer(user, EncodePingRequest(request));
    }
}

void PeerPingTable::OnPeerPingAnswer(uint64_t sender, const uint8_t* data, uint32_t size)
{
    PingMessage answer;
    if (!DecodePing(data, size, kMsgPeerPingAnswer, answer))
        return;
    auto it = pings_.find(sender);
    // An answer from a user already taken out is dropped, and find does not add the user again.
    if (it == pings_.end())
        return;
    const int64_t now = domain::TimeValue::Now().ToMillisecondStamp();
    if (answer.warmUp != 0) {
        PingMessage request;
        request.stamp = uint64_t(now);
        request.kind = kPingKindPeer;
        Online::SendToPeer(sender, EncodePingRequest(request));
        return;
    }
    // The subtraction is modulo 2^32, so a wrap of the low word does no harm: 0x00000010 -
    // 0xFFFFFFF0 gives 32 ms.
    it->second = int32_t(uint32_t(uint64_t(now)) - uint32_t(answer.stamp));
}

} // namespace zel::application
