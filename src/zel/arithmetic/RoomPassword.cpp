#include "zel/arithmetic/RoomPassword.h"

#include <vector>

#include "platform/OnlineLobby.h"
#include "zel/arithmetic/StringEncoder.h"

namespace zel::arithmetic {

namespace {

std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

std::vector<uint8_t> Keyed(std::string_view key, std::string_view data)
{
    return plat::online::KeyedDigest(key.data(), key.size(), data.data(), data.size());
}

} // namespace

std::string NewPasswordSalt() { return Hex(plat::online::RandomBytes(16)); }

std::string PasswordDigest(std::string_view salt, std::u16string_view password)
{
    if (password.empty())
        return {};
    return Hex(Keyed(salt, "search:" + ToUtf8(password)));
}

JoinProof MakeJoinProof(std::string_view salt, std::u16string_view password, uint64_t lobbyId, uint64_t requester)
{
    JoinProof proof{};
    if (password.empty())
        return proof;
    // A key of its own for joins, so the published digest gives no proof away.
    const std::vector<uint8_t> key = Keyed(salt, "join:" + ToUtf8(password));
    uint8_t message[16];
    for (int i = 0; i < 8; ++i) {
        message[i] = uint8_t(lobbyId >> (8 * i));
        message[8 + i] = uint8_t(requester >> (8 * i));
    }
    const std::vector<uint8_t> digest = plat::online::KeyedDigest(key.data(), key.size(), message, sizeof message);
    for (size_t i = 0; i < proof.size() && i < digest.size(); ++i)
        proof[i] = digest[i];
    return proof;
}

bool SameProof(const JoinProof& a, const JoinProof& b)
{
    uint8_t diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= uint8_t(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace zel::arithmetic
