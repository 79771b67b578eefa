// The "lan" wire's field reader and writer: a known message byte for byte, every cut of a
// message refused, and lobby data outside its limits refused.
#include "platform/online/OnlineLanWire.h"
#include "platform/online/OnlineLobby.h"
#include "support/Corruption.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace lan = plat::online::detail::lan;

// A join reply's head and lobby data, as the back end writes it.
std::vector<uint8_t> Message()
{
    lan::Writer w;
    w.U8(lan::kJoinReply);
    w.U64(0x0102030405060708ull);
    w.U32(0xA1B2C3D4u);
    w.I32(-2);
    w.U16(0xBEEF);
    w.Data({{"tag", "ab"}});
    return w.Out();
}

// Reads the whole message; whether it was all there and nothing followed.
bool ReadsWhole(const uint8_t* data, size_t size)
{
    lan::Reader r(data, size);
    r.U8();
    r.U64();
    r.U32();
    r.I32();
    r.U16();
    plat::online::detail::LobbyData lobbyData;
    r.Data(lobbyData);
    return r.Ok() && r.AtEnd();
}

TEST(OnlineLanWire, FieldsAreLittleEndianAndReadBack)
{
    const std::vector<uint8_t> expected = {
        3,                                              // kind
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // lobby
        0xD4, 0xC3, 0xB2, 0xA1,                         // u32
        0xFE, 0xFF, 0xFF, 0xFF,                         // -2
        0xEF, 0xBE,                                     // u16
        1, 0,                                           // one data entry
        3, 't', 'a', 'g',                               // key, 8-bit length
        2, 0, 'a', 'b',                                 // value, 16-bit length
    };
    const std::vector<uint8_t> m = Message();
    EXPECT_EQ(m, expected);

    lan::Reader r(m.data(), m.size());
    EXPECT_EQ(r.U8(), lan::kJoinReply);
    EXPECT_EQ(r.U64(), 0x0102030405060708ull);
    EXPECT_EQ(r.U32(), 0xA1B2C3D4u);
    EXPECT_EQ(r.I32(), -2);
    EXPECT_EQ(r.U16(), 0xBEEF);
    plat::online::detail::LobbyData data;
    EXPECT_TRUE(r.Data(data));
    EXPECT_EQ(data, (plat::online::detail::LobbyData{{"tag", "ab"}}));
    EXPECT_TRUE(r.AtEnd());
}

TEST(OnlineLanWire, EveryCutIsRefusedAndAFieldPastTheEndReadsAsZero)
{
    test_support::ExpectEveryTruncationRefused(Message(), ReadsWhole);

    const uint8_t three[3] = {1, 2, 3};
    lan::Reader r(three, sizeof three);
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(r.U32(), 0u) << "two bytes left for four";
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.U8(), 0) << "a broken reader stays broken";
    EXPECT_EQ(r.Text(1), "");
    EXPECT_FALSE(r.AtEnd());
}

TEST(OnlineLanWire, LobbyDataOutsideItsLimitsIsRefused)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    const std::string half(plat::online::kMaxLobbyData / 2 + 1, 'v');
    const Case cases[] = {
        {"an empty key", {{"", "v"}}},
        {"a key with a terminator inside", {{std::string("k\0k", 3), "v"}}},
        {"more bytes than a lobby holds", {{"a", half}, {"b", half}}},
    };
    for (const Case& c : cases) {
        lan::Writer w;
        w.U16(uint16_t(c.entries.size()));
        for (const auto& [k, v] : c.entries) {
            w.Text8(k);
            w.Text16(v);
        }
        lan::Reader r(w.Out().data(), w.Out().size());
        plat::online::detail::LobbyData data;
        EXPECT_FALSE(r.Data(data)) << c.name;
        EXPECT_FALSE(r.Ok()) << c.name;
    }
}

} // namespace
