// The game messages between room members: known answers written from the layouts (byte by
// byte, not with the encoder), round trips, and the gate that drops malformed messages.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TZSrc/Network/GameMessages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the low byte first: 0x1234 becomes 0x34 at `at` and 0x12 behind it. The buffer never
// grows here, so `at + 1` must already lie inside it.
void Put16(Bytes& m, size_t at, uint16_t v)
{
    m[at] = uint8_t(v);
    m[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& m, size_t at, uint32_t v)
{
    // Byte i takes bits 8*i and up, so 0x01020304 is laid down as 04 03 02 01 whatever the byte
    // order of the machine running the test.
    for (int i = 0; i < 4; ++i)
        m[at + size_t(i)] = uint8_t(v >> (8 * i));
}
void Put64(Bytes& m, size_t at, uint64_t v)
{
    // The low half goes first to keep all eight bytes little-endian: 0x1122334455667788 starts
    // with 88 and ends with 11.
    Put32(m, at, uint32_t(v));
    Put32(m, at + 4, uint32_t(v >> 32));
}
// `size` counts the whole message, its four header bytes included, and must be at least 4. The
// rest stays zero, so a test writes just its non-zero fields, and a stray byte from the encoder
// still breaks the comparison.
Bytes Header(uint16_t kind, uint16_t size)
{
    Bytes m(size, 0);
    Put16(m, 0, size);
    Put16(m, 2, kind);
    return m;
}
// Copies exactly Size() bytes, so comparing two vectors checks the message's length along with its
// content.
Bytes Of(const GameMessage& g) { return Bytes(g.bytes, g.bytes + g.Size()); }

// Must change together with WritePearByHand: a non-zero field set here needs its bytes there, and
// whatever is not written there has to encode as zero.
MemberParamPear SamplePear()
{
    MemberParamPear p;
    p.pearCounter = 0x01020304;
    p.flagBits = 3;
    p.entryByte = 7;
    p.profileValue = 0x1234;
    p.quality = -1;
    p.m_BattleStep = 11;
    p.formByte = 5;
    p.roomFieldMark = 1;
    p.roomByte = 0xFF;
    p.avatarSet = 1;
    p.frameWords[2] = 0xAABBCCDD;
    p.avatarNumber = 255;
    // Set explicitly because a cleared record holds 0xFFFF at offset 38, as the session info test
    // spells out; WritePearByHand leaves those two bytes zero.
    p.avatarSecond = 0;
    p.frameWordsB[1] = 9;
    p.roomWords[0] = 0x00850384;
    p.roomWords[1] = 0xFF000000;
    p.roomWords[3] = 42;
    return p;
}

// The peer record where the layout puts each field.
void WritePearByHand(Bytes& m, size_t at)
{
    Put32(m, at + 0, 0x01020304);
    m[at + 4] = 3;
    m[at + 7] = 7;
    Put16(m, at + 8, 0x1234);
    // The quality of -1 as a 16-bit two's complement word.
    Put16(m, at + 10, 0xFFFF);
    m[at + 15] = 11;
    m[at + 16] = 5;
    m[at + 18] = 1;
    m[at + 19] = 0xFF;
    m[at + 21] = 1;
    // Element 2 of frameWords: the array begins at offset 24, and 24 + 4 * 2 = 32. In the same way
    // frameWordsB[1] is at 40 + 4 and roomWords[3] at 48 + 12, which ends the record at 64 bytes.
    Put32(m, at + 32, 0xAABBCCDD);
    Put16(m, at + 36, 255);
    Put32(m, at + 44, 9);
    Put32(m, at + 48, 0x00850384);
    Put32(m, at + 52, 0xFF000000);
    Put32(m, at + 60, 42);
}

TEST(GameMessagesCodec, PearInfoKnownAnswer)
{
    // The size is 8 bytes up to the record plus its 64. The ready side takes byte 4, and bytes 5
    // to 7 must be zero.
    Bytes expected = Header(kMsgPearInfo, 72);
    expected[4] = 2;
    WritePearByHand(expected, 8);
    EXPECT_EQ(Of(BuildPearInfo(2, SamplePear())), expected);

    // Decodes the handwritten bytes, not the encoder's output, so a wrong offset shared by reader
    // and writer cannot cancel itself out.
    const PearInfo back = ReadPearInfo(expected.data());
    EXPECT_EQ(back.readySide, 2);
    EXPECT_EQ(back.pear.pearCounter, 0x01020304u);
    EXPECT_EQ(back.pear.quality, -1);
    EXPECT_EQ(back.pear.m_BattleStep, 11);
    EXPECT_EQ(back.pear.roomWords[3], 42u);
    EXPECT_EQ(Of(BuildPearInfo(back.readySide, back.pear)), expected) << "read then written again";
}

TEST(GameMessagesCodec, SessionInfoKnownAnswer)
{
    // Data goes into slots 1 and 3 rather than slot 0, so a wrong stride between slots shows up as
    // bytes in the wrong place.
    NetMemberBlock block;
    block.header.bytes[0] = 4;
    block.header.bytes[4] = 'R';
    block.header.bytes[84] = 0x21;
    block.TotalMember = 2;
    block.privateCount = 1;
    block.flags = 0x20;
    block.infoCounter = 77;
    block.words[0] = 5;
    block.words[1] = 6;
    block.slots[1].param.userId = 0x1122334455667788ull;
    block.slots[1].param.userIdCopy = 0x1122334455667788ull;
    block.slots[1].param.matchArea = 2;
    block.slots[1].param.name[0] = u'A';
    block.slots[1].param.privateJoin = 1;
    // The low bits carry the side number beside the flags; the 2 here is what Side() must give
    // back after decoding.
    block.slots[1].host.flags = kMemberJoined | kMemberPrivate | 2;
    block.slots[1].host.battleSerial = 9;
    block.slots[1].host.joinOrder = 1;
    block.slots[1].host.battles = 3;
    block.slots[1].host.memberValue = -2;
    block.slots[1].host.valueCount = 4;
    block.slots[3].pear = SamplePear();

    // The message is laid out by table, not by slot: the room header at 4, counts and words from
    // 104, four 96-byte params from 120, four 100-byte host records from 504 and four 64-byte peer
    // records from 904. That gives 904 + 4 * 64 = 1160.
    Bytes expected = Header(kMsgSessionInfo, 1160);
    expected[4 + 0] = 4;
    expected[4 + 4] = 'R';
    expected[4 + 84] = 0x21;
    expected[104] = 2;
    expected[105] = 1;
    expected[106] = 0x20;
    Put32(expected, 108, 77);
    Put32(expected, 112, 5);
    Put32(expected, 116, 6);
    const size_t param1 = 120 + 96;
    Put64(expected, param1, 0x1122334455667788ull);
    expected[param1 + 9] = 2;
    Put64(expected, param1 + 16, 0x1122334455667788ull);
    Put16(expected, param1 + 24, u'A');
    expected[param1 + 88] = 1;
    const size_t host1 = 504 + 100;
    Put32(expected, host1, kMemberJoined | kMemberPrivate | 2);
    Put32(expected, host1 + 4, 9);
    expected[host1 + 8] = 1;
    expected[host1 + 9] = 3;
    // -2 in 16 bits, which the signed read of memberValue below must restore.
    Put16(expected, host1 + 10, 0xFFFE);
    Put16(expected, host1 + 12, 4);
    // Every other slot as a cleared slot holds it: value -1, no avatar, the room words.
    for (size_t k = 0; k < 4; ++k) {
        // Slot 1 already holds its own value, -2; writing the cleared value over it would lose
        // that.
        if (k != 1)
            Put16(expected, 504 + 100 * k + 10, 0xFFFF);
        const size_t pear = 904 + 64 * k;
        // The sample replaces the cleared values completely. Writing those first would leave
        // 0xFFFF at offset 38, where the sample has zero.
        if (k == 3) {
            WritePearByHand(expected, pear);
            continue;
        }
        Put16(expected, pear + 10, 0xFFFF);
        expected[pear + 19] = 0xFF;
        Put16(expected, pear + 36, 0xFFFF);
        Put16(expected, pear + 38, 0xFFFF);
        Put32(expected, pear + 48, 0x00850384);
        Put32(expected, pear + 52, 0xFF000000);
    }
    ASSERT_EQ(Of(BuildSessionInfo(block)), expected);

    const SessionInfo back = ReadSessionInfo(expected.data());
    EXPECT_EQ(back.infoCounter, 77u);
    EXPECT_EQ(back.TotalMember, 2);
    EXPECT_EQ(back.params[1].userId, 0x1122334455667788ull);
    EXPECT_EQ(back.params[1].name[0], u'A');
    EXPECT_EQ(back.hosts[1].memberValue, -2);
    EXPECT_EQ(back.hosts[1].Side(), 2);
    EXPECT_EQ(back.pears[3].pearCounter, 0x01020304u);
    EXPECT_EQ(back.header.ModeWord(), 0x21u);
}

TEST(GameMessagesCodec, BattleInfoKnownAnswerAndTheExtendedKind)
{
    NetBattleRecord record;
    record.head.resultStatus = 1;
    record.head.seeds[0] = 0xDEADBEEF;
    record.head.leaderCounter = 12;
    record.head.kind29Flag = 1;
    record.sides[2].playerFixed = 1;
    record.sides[2].choiceA = 6;
    record.sides[2].team[4] = 8;
    record.sides[2].skipState = 2;
    record.sides[2].teamData[63] = 0x5A;

    Bytes expected = Header(kMsgBattleInfo, 380);
    Put32(expected, 4, 33);
    expected[8] = 1;
    expected[12] = 1;
    Put32(expected, 12 + 4, 0xDEADBEEF);
    Put32(expected, 12 + 12, 12);
    Put32(expected, 12 + 16, 1); // the highest kind-56 value starts at 1
    expected[12 + 30] = 1;
    // Each side takes 84 bytes from offset 44, so side 2 starts at 44 + 168 = 212 and the fourth
    // side ends at 380, the message's size.
    const size_t side2 = 44 + 84 * 2;
    expected[side2 + 0] = 1;
    expected[side2 + 2] = 6;
    expected[side2 + 9 + 4] = 8;
    expected[side2 + 17] = 2;
    // The last byte of the team data, 20 + 63 = 83, is also the last byte of the side's record, so
    // a block copied too short is noticed.
    expected[side2 + 20 + 63] = 0x5A;
    ASSERT_EQ(Of(BuildBattleInfo(33, record)), expected);

    const BattleInfo back = ReadBattleInfo(expected.data());
    EXPECT_EQ(back.serial, 33u);
    EXPECT_EQ(back.head.leaderCounter, 12u);
    EXPECT_EQ(back.sides[2].teamData[63], 0x5A);
    EXPECT_FALSE(back.hasResult);

    // The extended kind: one word more in front of the same body, a result block behind.
    Bytes ex = Header(kMsgBattleInfoEx, 416);
    // Copies all but the four header bytes, 380 - 4 = 376, to offsets 8 to 383. The added word at
    // 4 stays zero, and the serial is now expected at 8.
    std::memcpy(ex.data() + 8, expected.data() + 4, 376);
    // The result fills bytes 384 to 415, 32 in all; marking its first and last byte pins both ends
    // of the block.
    ex[384] = 0x77;
    ex[415] = 0x66;
    const BattleInfo exBack = ReadBattleInfo(ex.data());
    EXPECT_EQ(exBack.serial, 33u);
    EXPECT_EQ(exBack.sides[2].choiceA, 6);
    ASSERT_TRUE(exBack.hasResult);
    EXPECT_EQ(exBack.result[0], 0x77);
    EXPECT_EQ(exBack.result[31], 0x66);
}

TEST(GameMessagesCodec, SmallKindsKnownAnswers)
{
    struct Case {
        const char* name;
        GameMessage built;
        Bytes expected;
    };
    // Builds a message that is zero except for one 32-bit word. `at` is 4 for a word right behind
    // the header and 8 for the acks that have a zero word in between.
    auto word = [](uint16_t kind, uint16_t size, size_t at, uint32_t v) {
        Bytes m = Header(kind, size);
        Put32(m, at, v);
        return m;
    };
    Bytes setCpu = Header(kMsgSetCPU, 6);
    setCpu[4] = 3;
    Bytes rtt = Header(kMsgRTTCheckResponse, 6);
    rtt[4] = 1;
    rtt[5] = 9;
    Bytes entry = Header(kMsgEntryRequest, 10);
    entry[4] = 0xFF;
    entry[5] = 1;
    entry[6] = 1;
    entry[7] = 2;
    entry[8] = 3;
    entry[9] = 4;
    Bytes room = word(kMsgRoomRequest, 12, 4, 0x11);
    Put32(room, 8, 0x22);
    Bytes value = Header(kMsgMemberValue, 6);
    // -2 as a single signed byte. Byte 5 stays zero, so an encoder that wrote the value as 16 bits
    // would put 0xFF there and fail.
    value[4] = 0xFE;
    const Case cases[] = {
        {"entry request", BuildEntryRequest(0xFF, 1, 1, 2, 3, 4), entry},
        {"room request", BuildRoomRequest(0x11, 0x22), room},
        {"member value, signed", BuildMemberValue(-2), value},
        {"pear signal", BuildWordMessage(kMsgPearSignal, 0x0A0B0C0D), word(kMsgPearSignal, 8, 4, 0x0A0B0C0D)},
        {"battle query ack", BuildWordMessage(kMsgBattleQueryAck, 5), word(kMsgBattleQueryAck, 8, 4, 5)},
        {"battle start", BuildWordMessage(kMsgBattleStart, 7), word(kMsgBattleStart, 8, 4, 7)},
        {"interim next", BuildWordMessage(kMsgInterimNext, 7), word(kMsgInterimNext, 8, 4, 7)},
        {"host request", BuildWordMessage(kMsgHostRequest, 1), word(kMsgHostRequest, 8, 4, 1)},
        {"kick", BuildKick(), Header(kMsgKick, 4)},
        {"set cpu", BuildSetCPU(3), setCpu},
        {"rtt response", BuildRTTCheckResponse(1, 9), rtt},
        {"fixed player ack", BuildAck(kMsgFixedPlayerAck, 4), word(kMsgFixedPlayerAck, 8, 4, 4)},
        {"all-result skip ack: the serial behind a zero word", BuildAck(kMsgFixedAllResultSkipAck, 4),
         word(kMsgFixedAllResultSkipAck, 12, 8, 4)},
        {"interim skip ack: the serial behind a zero word", BuildAck(kMsgFixedInterimSkipAck, 4),
         word(kMsgFixedInterimSkipAck, 12, 8, 4)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Of(c.built), c.expected) << c.name;
}

TEST(GameMessagesCodec, NamesAreReadWithinTheirBlockAndTerminated)
{
    // All 32 name units, bytes 24 to 87 of the 96-byte block, are filled, so the raw name has no
    // terminator of its own.
    Bytes raw(96, 0);
    for (size_t i = 0; i < 32; ++i)
        Put16(raw, 24 + 2 * i, u'x');
    MemberParam p;
    p.Read(raw.data());
    // The string is built up to the first zero unit, so this holds only if Read keeps 31 units and
    // puts a terminator in the last place.
    EXPECT_EQ(std::u16string(p.name), std::u16string(31, u'x'));
}

TEST(GameMessagesGate, WellFormedMessagesPass)
{
    // Slot 3, side 3 and index 9 are the last values before the 4 and 10 refused in the next test,
    // so the two tests together fix each limit from both sides.
    for (const GameMessage& g : {BuildPearInfo(0, MemberParamPear()), BuildSessionInfo(NetMemberBlock()),
                                 BuildBattleInfo(1, NetBattleRecord()), BuildKick(), BuildSetCPU(3),
                                 BuildRTTCheckResponse(3, 9), BuildAck(kMsgFixedInterimSkipAck, 1)})
        EXPECT_EQ(CheckGameMessage(g.bytes, g.Size()), MessageFault::kNone) << g.Kind();
}

TEST(GameMessagesGate, MalformedMessagesAreDropped)
{
    struct Case {
        const char* name;
        Bytes message;
        // Kept apart from the message's size word because the gate compares the two, and some
        // cases make them differ on purpose.
        uint32_t arrived;
        MessageFault fault;
    };
    auto sized = [](uint16_t kind, uint16_t size) { return Header(kind, size); };
    // Takes the message by value and hands back the changed copy, so a case can be built within
    // the table.
    auto with = [](Bytes m, size_t at, uint8_t v) {
        m[at] = v;
        return m;
    };
    Bytes sizeWordLies = Header(kMsgPearInfo, 72);
    // A size word of 60 is also too small for this kind, yet the expected fault is the mismatch:
    // the size word is held against what arrived before the kind's minimum counts.
    Put16(sizeWordLies, 0, 60);
    Bytes keyAll = Header(kMsgKeyBufferAll, 20 + 8 * 2);
    // Three rows would need 20 + 8 * 3 = 44 bytes and the message has 36. The count is small in
    // itself, so only the check against the length can refuse it.
    keyAll[17] = 3; // three rows in a message of two
    Bytes interim = Header(kMsgFixedInterimSkip, 12);
    // The side is a 32-bit word in this kind and a 16-bit word at offset 10 in the key request
    // below, so these two are built outside the table's single-byte helper.
    Put32(interim, 4, 4);
    Bytes keyRequest = Header(kMsgKeyRequest, 16);
    Put16(keyRequest, 10, 4);
    // The over-cap cases are long enough for the count they claim, such as 24 + 2 * 21 bytes for
    // 21 keys, so the cap alone must refuse them and not a lack of room.
    const Case cases[] = {
        {"shorter than its kind", sized(kMsgPearInfo, 71), 71, MessageFault::kShort},
        {"session info cut short", sized(kMsgSessionInfo, 1000), 1000, MessageFault::kShort},
        {"battle info ex without its result", sized(kMsgBattleInfoEx, 400), 400, MessageFault::kShort},
        {"size word differs from what arrived", sizeWordLies, 72, MessageFault::kSizeMismatch},
        {"arrived longer than its size word", sized(kMsgKick, 4), 8, MessageFault::kSizeMismatch},
        {"below the header", sized(kMsgKick, 4), 3, MessageFault::kSizeMismatch},
        {"21 keys", with(sized(kMsgKeyBuffer, 24 + 2 * 21), 17, 21), 24 + 2 * 21, MessageFault::kCountOverCap},
        {"20 keys in room for 19", with(sized(kMsgKeyBuffer, 24 + 2 * 19), 17, 20), 24 + 2 * 19,
         MessageFault::kCountOverCap},
        {"41 rows", with(sized(kMsgKeyBufferAll, 20 + 8 * 41), 17, 41), 20 + 8 * 41, MessageFault::kCountOverCap},
        {"rows past the message", keyAll, 20 + 8 * 2, MessageFault::kCountOverCap},
        {"21 record rows", with(sized(kMsgRecordKeys, 20 + 8 * 21), 16, 21), 20 + 8 * 21, MessageFault::kCountOverCap},
        {"key buffer side 4", with(sized(kMsgKeyBuffer, 24), 16, 4), 24, MessageFault::kSideOutOfRange},
        {"select player side 4", with(sized(kMsgSelectPlayer, 16), 8, 4), 16, MessageFault::kSideOutOfRange},
        {"set cpu slot 4", with(sized(kMsgSetCPU, 6), 4, 4), 6, MessageFault::kSideOutOfRange},
        {"all-result skip side 4", with(sized(kMsgFixedAllResultSkip, 12), 4, 4), 12, MessageFault::kSideOutOfRange},
        {"interim skip side 4", interim, 12, MessageFault::kSideOutOfRange},
        {"key request side 4", keyRequest, 16, MessageFault::kSideOutOfRange},
        {"entry request side 4 (0xFF is no side)", with(sized(kMsgEntryRequest, 10), 4, 4), 10,
         MessageFault::kSideOutOfRange},
        {"rtt response side 4", with(sized(kMsgRTTCheckResponse, 6), 4, 4), 6, MessageFault::kSideOutOfRange},
        {"rtt request index 10", with(sized(kMsgRTTCheckRequest, 6), 5, 10), 6, MessageFault::kIndexOutOfRange},
        {"rtt response index 10", with(sized(kMsgRTTCheckResponse, 6), 5, 10), 6, MessageFault::kIndexOutOfRange},
    };
    for (const Case& c : cases) {
        Bytes m = c.message;
        // One kick case reports 8 bytes arrived but is built with 4, so the buffer is extended to
        // keep every reported byte readable. It is never shortened: the case with 3 arrived bytes
        // keeps its full header.
        m.resize(std::max<size_t>(m.size(), c.arrived));
        EXPECT_EQ(CheckGameMessage(m.data(), c.arrived), c.fault) << c.name;
    }
    // The temporary vector lives until the end of the whole expression, so the pointer from data()
    // stays valid during the call.
    EXPECT_EQ(CheckGameMessage(with(sized(kMsgEntryRequest, 10), 4, 0xFF).data(), 10), MessageFault::kNone)
        << "a member without a side sends 0xFF";
    // The size word of 4 equals what arrived, so the header is consistent and the kind is the only
    // unusual thing about this message.
    EXPECT_EQ(CheckGameMessage(sized(200, 4).data(), 4), MessageFault::kNone)
        << "an unknown kind passes on to the network server";
}

} // namespace
