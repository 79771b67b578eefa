#pragma once
// Room passwords without publishing them. Lobby data say only whether a room has a password.
// Joining proves knowledge of the password with a digest bound to the lobby, to the joining
// user and to the connection between the joining user and the host (its session binding,
// which covers the host's handshake challenge); the host checks it before it gives a slot.
// The proof travels sealed to the host alone, and a proof seen anywhere is of no use on
// another connection, for another lobby or to another user. Without sealed connections (the
// "local" and "test" back ends) the binding is all zero.
#include <array>
#include <cstdint>
#include <string_view>

namespace zel::arithmetic {

using JoinProof = std::array<uint8_t, 32>;
using SessionBinding = std::array<uint8_t, 32>;

// The proof a join request carries; all zero for an empty password.
JoinProof MakeJoinProof(std::u16string_view password, uint64_t lobbyId, uint64_t requester,
                        const SessionBinding& binding);
// Compares in time independent of where the proofs differ.
bool SameProof(const JoinProof& a, const JoinProof& b);

} // namespace zel::arithmetic
