#pragma once
// The network server's table of pings to the other members of a session.
#include <cstdint>
#include <unordered_map>

#include "zel/design_patterns/Singleton.h"

namespace zel::application {

class PeerPingTable : public design_patterns::Singleton<PeerPingTable> {
public:
    // Adds the user with ping -1; false when the user is already there.
    bool AddUser(uint64_t user);
    // The ping in milliseconds, -1 when not measured or not in the table.
    int32_t GetPing(uint64_t user) const;
    void Clear();
    // Takes the user out of the table; false when it was not there.
    bool RemoveUser(uint64_t user) { return pings_.erase(user) != 0; }
    // Once a frame: more than 5000 ms after the last cycle, every user gets a ping request
    // (a warm-up request while the user's ping is not measured yet).
    void Update();
    // Peer ping answer (0x43): only from a user in the table; a warm-up answer asks again,
    // a real one sets the ping.
    void OnPeerPingAnswer(uint64_t sender, const uint8_t* data, uint32_t size);

    const std::unordered_map<uint64_t, int32_t>& Users() const { return pings_; }

protected:
    friend class design_patterns::Singleton<PeerPingTable>;
    PeerPingTable() = default;

private:
    std::unordered_map<uint64_t, int32_t> pings_;
    int64_t lastCycle_ = 0; // millisecond stamp
};

inline constexpr int64_t kPeerPingIntervalMs = 5000;

} // namespace zel::application
