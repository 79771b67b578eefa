/*
 * Derives a join proof in two keyed-digest steps and compares two proofs. Both sides must use the
 * same password, lobby id, requester and binding to arrive at equal proofs.
 */
#include "zel/arithmetic/RoomPassword.h"

#include <string>
#include <vector>

#include "platform/online/OnlineLobby.h"
#include "zel/arithmetic/StringEncoder.h"

namespace zel::arithmetic {

namespace {

// Writes the lowest byte first whatever the machine's byte order: 0x0102 becomes 02 01 and six
// zero bytes.
void Put64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

} // namespace

JoinProof MakeJoinProof(std::u16string_view password, uint64_t lobbyId, uint64_t requester,
                        const SessionBinding& binding)
{
    JoinProof proof{};
    if (password.empty())
        return proof;
    // A key of the password for this lobby, then the digest of what the proof is bound to.
    uint8_t lobby[8];
    Put64(lobby, lobbyId);
    const std::string keyed = "join:" + ToUtf8(password);
    const std::vector<uint8_t> key = plat::online::KeyedDigest(lobby, sizeof lobby, keyed.data(), keyed.size());
    // Layout: binding in bytes 0-31, lobby id in 32-39, requester in 40-47. Changing it changes
    // every proof.
    uint8_t message[32 + 16];
    for (size_t i = 0; i < binding.size(); ++i)
        message[i] = binding[i];
    Put64(message + 32, lobbyId);
    Put64(message + 40, requester);
    const std::vector<uint8_t> digest = plat::online::KeyedDigest(key.data(), key.size(), message, sizeof message);
    for (size_t i = 0; i < proof.size() && i < digest.size(); ++i)
        proof[i] = digest[i];
    return proof;
}

bool SameProof(const JoinProof& a, const JoinProof& b)
{
    // Collects differing bits over the whole array; leaving the loop early would make the time
    // depend on the position.
    uint8_t diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= uint8_t(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace zel::arithmetic
