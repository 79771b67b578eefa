#pragma once
// Room passwords without publishing them. A room with a password publishes a random salt
// and a keyed digest of the password under that salt; a searcher who typed the same
// password computes the same digest, so search results still show only the rooms whose
// password was typed, and that a room has one. Joining proves knowledge of the password
// with a digest bound to the lobby and to the joining user, which the host checks before it
// gives a slot; a proof seen on the wire is of no use to anybody else.
//
// The room passwords are short; the published digest keeps them out of sight but cannot
// stop somebody who reads the lobby data from guessing a weak one offline.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zel::arithmetic {

using JoinProof = std::array<uint8_t, 32>;

// 16 random bytes as 32 lower-case hexadecimal digits.
std::string NewPasswordSalt();
// 64 hexadecimal digits; empty for an empty password.
std::string PasswordDigest(std::string_view salt, std::u16string_view password);
// The proof a join request carries; all zero for an empty password.
JoinProof MakeJoinProof(std::string_view salt, std::u16string_view password, uint64_t lobbyId, uint64_t requester);
// Compares in time independent of where the proofs differ.
bool SameProof(const JoinProof& a, const JoinProof& b);

} // namespace zel::arithmetic
