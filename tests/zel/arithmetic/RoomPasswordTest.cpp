// The room password's join proof: one known answer, and every input it is bound to.
#include "zel/arithmetic/RoomPassword.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using zel::arithmetic::JoinProof;
using zel::arithmetic::MakeJoinProof;
using zel::arithmetic::SessionBinding;

// Writes two lower-case digits per byte, zero-padded, so the result compares directly with the
// 64-character literal of the known answer.
std::string Hex(const JoinProof& proof)
{
    std::string out;
    // Two digits and the terminating zero that snprintf adds.
    char two[3];
    for (uint8_t b : proof) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

// A fixed binding of 0, 1, 2 and so on. The known answer depends on these bytes, so changing them
// means computing a new one.
SessionBinding Counting()
{
    SessionBinding b;
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(i);
    return b;
}

constexpr uint64_t kLobby = 0x0186000000ABCDEFull;
constexpr uint64_t kRequester = 0x0110000112345678ull;

TEST(RoomPassword, AKnownProof)
{
    // key = HMAC-SHA-256(lobby id, "join:" + UTF-8 password);
    // proof = HMAC-SHA-256(key, binding || lobby id || requester), ids little-endian.
    EXPECT_EQ(Hex(MakeJoinProof(u"p\u00e4sswort", kLobby, kRequester, Counting())),
              "bffa10668c8c73ca3a9ace666275d184e11b8c54ee8548391cf9e05901c5b5cc");
    // An empty password gives the value-initialised proof, not an HMAC over the bare "join:"
    // prefix.
    EXPECT_EQ(MakeJoinProof(u"", kLobby, kRequester, Counting()), JoinProof{}) << "no password, no proof";
}

TEST(RoomPassword, TheProofIsBoundToEachInput)
{
    const JoinProof base = MakeJoinProof(u"pw", kLobby, kRequester, Counting());
    SessionBinding otherConnection = Counting();
    // Flips one bit, turning byte 31 from 31 into 30.
    otherConnection[31] ^= 1;
    struct Case {
        const char* name;
        JoinProof proof;
    };
    const Case cases[] = {
        {"another password", MakeJoinProof(u"pW", kLobby, kRequester, Counting())},
        {"another lobby", MakeJoinProof(u"pw", kLobby + 1, kRequester, Counting())},
        {"another requester", MakeJoinProof(u"pw", kLobby, kRequester + 1, Counting())},
        {"another connection", MakeJoinProof(u"pw", kLobby, kRequester, otherConnection)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(zel::arithmetic::SameProof(c.proof, base)) << c.name;
    // Without this check, a SameProof that always returned false would pass the whole loop above.
    EXPECT_TRUE(zel::arithmetic::SameProof(MakeJoinProof(u"pw", kLobby, kRequester, Counting()), base));
}

} // namespace
