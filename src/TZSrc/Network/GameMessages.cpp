/*
 * Writes, checks and reads the fixed-layout messages that members of an online room exchange. The
 * size table drives both directions: CheckGameMessage uses it as a lower bound for received bytes,
 * and BuildWordMessage and BuildAck use it as the size to write. Builders fill a zeroed
 * GameMessage through the same offsets the readers use, so a layout change has to be made on both
 * sides. The readers do no bounds checks of their own and rely on CheckGameMessage having returned
 * kNone first.
 */
#include "TZSrc/Network/GameMessages.h"

#include <algorithm>
#include <cstring>

#include "QXLib/Online/OnlineNeighbours.h"
#include "platform/ByteReader.h"

using plat::bytes::U16;
using plat::bytes::U32;

namespace {

struct KindSize {
    uint16_t kind;
    uint16_t size;
};

// Every kind the controller reads and its size (the least of the kinds that may be longer).
constexpr KindSize kSizes[] = {
    {kMsgPearInfo, 72},
    {kMsgSessionInfo, 1160},
    {kMsgBattleInfo, 380},
    {kMsgBattleInfoEx, 416},
    {kMsgPearSignal, 8},
    {kMsgRoomRequest, 12},
    {kMsgEntryRequest, 10},
    {kMsgMemberValue, 6},
    {kMsgKick, 4},
    {kMsgHostRequest, 8},
    {kMsgBattleQuery, 8},
    {kMsgBattleQueryAck, 8},
    {kMsgSetCPU, 6},
    {kMsgSelectPlayer, 16},
    {kMsgFixedPlayer, 28},
    {kMsgFixedPlayerAck, 8},
    {kMsgCPUTeamMember, 308},
    {kMsgCPUTeamMemberAck, 8},
    {25, 8},
    {26, 8},
    {kMsgFixEyeCatchMovie, 12},
    {kMsgFixEyeCatchMovieAck, 8},
    {29, 8},
    {30, 8},
    {kMsgFixedTeamMember, 80},
    {kMsgFixedTeamMemberAck, 8},
    {kMsgFixedAllResultSkip, 12},
    {kMsgFixedAllResultSkipAck, 12},
    {35, 100},
    {36, 8},
    {kMsgRTTCheckRequest, 6},
    {kMsgRTTCheckResponse, 6},
    {kMsgFixedInterimSkip, 12},
    {kMsgFixedInterimSkipAck, 12},
    {kMsgFixedInterimResult, 12},
    {kMsgFixedInterimResultAck, 8},
    {kMsgBattleStart, 8},
    {kMsgInterimNext, 8},
    {kMsgKeyBuffer, 24},
    {kMsgKeyBufferAll, 20},
    {kMsgKeyRequest, 16},
    {kMsgKeyRequestAll, 16},
    {kMsgRecordKeys, 20},
    {kMsgRecordKeyRequest, 16},
    {56, 16},
    {57, 8},
    {kMsgLobbyData, 4},
    {kMsgProfileRequest, 4},
    {kMsgProfilePart, 8},
};

// The offsets leave 384 bytes for the params, 400 for the hosts and 256 for the pears, the last
// ending at 1160, the size of the message.
constexpr size_t kSessionCountsAt = 104;
constexpr size_t kSessionParamsAt = 120;
constexpr size_t kSessionHostsAt = 504;
constexpr size_t kSessionPearsAt = 904;
// The head has 32 bytes and the four sides 336, or 84 each, ending at 380. The extended kind
// shifts all of this by 4, so its result starts at 384.
constexpr size_t kBattleHeadAt = 12;
constexpr size_t kBattleSidesAt = 44;
constexpr size_t kBattleExResultAt = 384;

// A side (or slot) byte or word must name one of the four.
bool Below(uint32_t value, uint32_t limit) { return value < limit; }

} // namespace

// A linear search of the table. The 0 for an unlisted kind is a signal, not a size:
// CheckGameMessage lets such a message through after the size word test.
uint32_t GameMessageSize(uint16_t kind)
{
    for (const KindSize& k : kSizes)
        if (k.kind == kind)
            return k.size;
    return 0;
}

const char* MessageFaultName(MessageFault fault)
{
    switch (fault) {
    case MessageFault::kNone:
        return "none";
    case MessageFault::kSizeMismatch:
        return "size word differs from the received size";
    case MessageFault::kShort:
        return "shorter than its kind";
    case MessageFault::kCountOverCap:
        return "count past its cap or the message";
    case MessageFault::kSideOutOfRange:
        return "side or slot of 4 or more";
    case MessageFault::kIndexOutOfRange:
        return "round-trip index of 10 or more";
    }
    return "unknown";
}

MessageFault CheckGameMessage(const uint8_t* m, uint32_t size)
{
    // The order matters: null and lengths under 4 are ruled out before U16 touches the header.
    // Size is 32 bits wide and the word 16, so anything longer than 65535 bytes can't match.
    if (m == nullptr || size < 4 || U16(m) != size)
        return MessageFault::kSizeMismatch;
    const uint16_t kind = U16(m + 2);
    const uint32_t least = GameMessageSize(kind);
    if (least == 0)
        return MessageFault::kNone;
    // This has to come before the switch, whose cases read fields at fixed offsets. A
    // kMsgRTTCheckRequest, for example, has at least 6 bytes here, so m[5] exists.
    if (size < least)
        return MessageFault::kShort;
    // Counts: n items behind a fixed part, each within the message and the kind's cap.
    auto counted = [&](uint32_t n, uint32_t cap, uint32_t at, uint32_t item) {
        // Bytes after the last item are allowed. A kMsgKeyBuffer with 3 keys needs 24 + 3 * 2 = 30
        // bytes, so 30 or more pass and 29 fail.
        return n <= cap && uint64_t(at) + uint64_t(n) * item <= size;
    };
    switch (kind) {
    case kMsgProfilePart: {
        // A part at a part's offset inside the block, exactly as long as that part.
        const uint32_t at = U32(m + 4);
        constexpr uint32_t block = uint32_t(NetSession::LobbyInfo::kProfileBytes);
        constexpr uint32_t part = uint32_t(NetSession::kProfilePartBytes);
        // Testing at >= block first keeps block - at from wrapping, and size - 8 can't wrap
        // because the least size is 8. Unlike the counted kinds, the length must match exactly,
        // and the last part may be shorter than the others.
        if (at % part != 0 || at >= block || size - 8 != std::min(part, block - at))
            return MessageFault::kCountOverCap;
        break;
    }
    case kMsgKeyBuffer:
        // The count is tested before the side, so a message with both wrong reports kCountOverCap.
        if (!counted(m[17], kKeyBufferMaxKeys, 24, 2))
            return MessageFault::kCountOverCap;
        if (!Below(m[16], 4))
            return MessageFault::kSideOutOfRange;
        break;
    case kMsgKeyBufferAll:
        // Rows of 8 bytes start at 18, so the least size of 20 only fits a count of 0. One row
        // needs 26 bytes and the full 40 need 338.
        if (!counted(m[17], kKeyBufferAllMaxRows, 18, 8))
            return MessageFault::kCountOverCap;
        break;
    case kMsgRecordKeys:
        // The count is at 16 here, not at 17 as in the two key buffer kinds. The full 20 rows end
        // at 178.
        if (!counted(m[16], kRecordKeysMaxRows, 18, 8))
            return MessageFault::kCountOverCap;
        break;
    case kMsgSelectPlayer:
    case kMsgFixedPlayer:
    case kMsgFixEyeCatchMovie:
    case kMsgFixedTeamMember:
        if (!Below(m[8], 4))
            return MessageFault::kSideOutOfRange;
        break;
    case kMsgFixedAllResultSkip:
    case kMsgSetCPU:
        // kMsgFixedAllResultSkip has its side at 4 because its serial is at 8, the reverse of the
        // kinds above.
        if (!Below(m[4], 4))
            return MessageFault::kSideOutOfRange;
        break;
    case kMsgFixedInterimSkip:
    case kMsgFixedInterimResult:
        // The whole word is tested, so 0x100 is refused although its low byte is 0.
        if (!Below(U32(m + 4), 4))
            return MessageFault::kSideOutOfRange;
        break;
    case kMsgKeyRequest:
        if (!Below(U16(m + 10), 4))
            return MessageFault::kSideOutOfRange;
        break;
    case kMsgEntryRequest:
        // Side - 1, or 0xFF from a member without a side.
        if (!Below(m[4], 4) && m[4] != 0xFF)
            return MessageFault::kSideOutOfRange;
        break;
    case kMsgRTTCheckRequest:
    case kMsgRTTCheckResponse:
        if (!Below(m[4], 4))
            return MessageFault::kSideOutOfRange;
        if (!Below(m[5], NetBattleRecord::kRoundTrips))
            return MessageFault::kIndexOutOfRange;
        break;
    default:
        break;
    }
    return MessageFault::kNone;
}

// Writes the header only; the body stays zero until a builder fills it. The size is taken as given
// and not compared with the buffer.
GameMessage::GameMessage(uint16_t kind, uint16_t size)
{
    Put16(0, size);
    Put16(2, kind);
}

uint16_t GameMessage::Size() const { return U16(bytes); }
uint16_t GameMessage::Kind() const { return U16(bytes + 2); }
void GameMessage::Put16(size_t at, uint16_t v) { plat::bytes::Put16(bytes + at, v); }
void GameMessage::Put32(size_t at, uint32_t v) { plat::bytes::Put32(bytes + at, v); }

size_t SerialOffset(uint16_t kind)
{
    switch (kind) {
    case kMsgFixedAllResultSkip:
    case kMsgFixedAllResultSkipAck:
    case kMsgFixedInterimSkip:
    case kMsgFixedInterimSkipAck:
    case kMsgFixedInterimResult:
        return 8;
    // kMsgFixedInterimResultAck belongs here although the message it answers has its serial at 8:
    // it is 8 bytes long, so the serial only fits at 4.
    default:
        return 4;
    }
}

// The message must reach 4 bytes past the serial's offset, which a 4-byte kind such as kMsgKick
// does not. For a kind without a serial the result is just the word at 4.
uint32_t ReadSerial(const uint8_t* m) { return U32(m + SerialOffset(U16(m + 2))); }
uint32_t ReadU32(const uint8_t* m, size_t at) { return U32(m + at); }

GameMessage BuildPearInfo(uint8_t readySide, const MemberParamPear& pear)
{
    GameMessage g(kMsgPearInfo, 72);
    g.Put8(4, readySide);
    pear.Write(g.bytes + 8);
    return g;
}

PearInfo ReadPearInfo(const uint8_t* m)
{
    PearInfo p;
    p.readySide = m[4];
    p.pear.Read(m + 8);
    return p;
}

GameMessage BuildSessionInfo(const NetMemberBlock& block)
{
    GameMessage g(kMsgSessionInfo, 1160);
    std::memcpy(g.bytes + 4, block.header.bytes, NetSessionHeader::kSize);
    // Three single bytes at 104 to 106 are followed by a zero byte at 107, which puts the counter
    // at 108 and the two words at 112 and 116, right up to the params at 120.
    g.Put8(kSessionCountsAt, block.TotalMember);
    g.Put8(kSessionCountsAt + 1, block.privateCount);
    g.Put8(kSessionCountsAt + 2, block.flags);
    g.Put32(kSessionCountsAt + 4, block.infoCounter);
    g.Put32(kSessionCountsAt + 8, block.words[0]);
    g.Put32(kSessionCountsAt + 12, block.words[1]);
    for (int32_t i = 0; i < NetMemberBlock::kSlots; ++i) {
        block.slots[i].param.Write(g.bytes + kSessionParamsAt + MemberParam::kSize * size_t(i));
        block.slots[i].host.Write(g.bytes + kSessionHostsAt + MemberParamHost::kSize * size_t(i));
        block.slots[i].pear.Write(g.bytes + kSessionPearsAt + MemberParamPear::kSize * size_t(i));
    }
    return g;
}

SessionInfo ReadSessionInfo(const uint8_t* m)
{
    SessionInfo s;
    std::memcpy(s.header.bytes, m + 4, NetSessionHeader::kSize);
    s.TotalMember = m[kSessionCountsAt];
    s.privateCount = m[kSessionCountsAt + 1];
    s.flags = m[kSessionCountsAt + 2];
    s.infoCounter = U32(m + kSessionCountsAt + 4);
    s.words[0] = U32(m + kSessionCountsAt + 8);
    s.words[1] = U32(m + kSessionCountsAt + 12);
    for (int32_t i = 0; i < NetMemberBlock::kSlots; ++i) {
        // Each record type has its own array, so slot i is gathered from three places, each
        // stepped by that record's kSize.
        s.params[i].Read(m + kSessionParamsAt + MemberParam::kSize * size_t(i));
        s.hosts[i].Read(m + kSessionHostsAt + MemberParamHost::kSize * size_t(i));
        s.pears[i].Read(m + kSessionPearsAt + MemberParamPear::kSize * size_t(i));
    }
    return s;
}

GameMessage BuildBattleInfo(uint32_t serial, const NetBattleRecord& record)
{
    GameMessage g(kMsgBattleInfo, 380);
    g.Put32(4, serial);
    g.Put8(8, 1); // the battle host's record is always the ready one
    record.head.Write(g.bytes + kBattleHeadAt);
    for (int32_t i = 0; i < 4; ++i)
        record.sides[i].Write(g.bytes + kBattleSidesAt + NetBattleSide::kSize * size_t(i));
    return g;
}

BattleInfo ReadBattleInfo(const uint8_t* m)
{
    // The extended kind carries the same body behind one more word, then a result block.
    const bool ex = U16(m + 2) == kMsgBattleInfoEx;
    // Moving the base by 4 lets one set of offsets serve both kinds: the serial is at 4 in the
    // plain kind and at 8 in the extended one.
    const uint8_t* body = ex ? m + 4 : m;
    BattleInfo b;
    b.serial = U32(body + 4);
    b.ready = body[8];
    b.head.Read(body + kBattleHeadAt);
    for (int32_t i = 0; i < 4; ++i)
        b.sides[i].Read(body + kBattleSidesAt + NetBattleSide::kSize * size_t(i));
    // The result is addressed from m, not body, and its 32 bytes end at 416, the extended kind's
    // least size. For the plain kind it stays zero with hasResult false.
    if (ex) {
        b.hasResult = true;
        std::memcpy(b.result, m + kBattleExResultAt, sizeof b.result);
    }
    return b;
}

GameMessage BuildWordMessage(uint16_t kind, uint32_t word)
{
    // The kind must be in the table with a size of at least 8. An unlisted kind would get a size
    // word of 0, and a 6-byte kind would cut the word in half.
    GameMessage g(kind, uint16_t(GameMessageSize(kind)));
    g.Put32(4, word);
    return g;
}

GameMessage BuildKick() { return GameMessage(kMsgKick, 4); }

// Keeps a full part behind its 8-byte head inside GameMessage's buffer, which the memcpy in
// BuildProfilePart depends on.
static_assert(8 + NetSession::kProfilePartBytes <= kGameMessageMaxSize);

GameMessage BuildProfileRequest() { return GameMessage(kMsgProfileRequest, 4); }

GameMessage BuildProfilePart(const uint8_t* block, size_t size, uint32_t offset)
{
    // Comparing first keeps size - offset from wrapping. An offset at or past the end gives a bare
    // 8-byte message without reading the block, and CheckGameMessage refuses that as a part.
    const size_t length = offset < size ? std::min(NetSession::kProfilePartBytes, size - offset) : 0;
    GameMessage g(kMsgProfilePart, uint16_t(8 + length));
    g.Put32(4, offset);
    if (length != 0)
        std::memcpy(g.bytes + 8, block + offset, length);
    return g;
}

GameMessage BuildSetCPU(uint8_t slot)
{
    GameMessage g(kMsgSetCPU, 6);
    g.Put8(4, slot);
    return g;
}

GameMessage BuildRTTCheckResponse(uint8_t side, uint8_t index)
{
    GameMessage g(kMsgRTTCheckResponse, 6);
    g.Put8(4, side);
    g.Put8(5, index);
    return g;
}

GameMessage BuildAck(uint16_t kind, uint32_t serial)
{
    GameMessage g(kind, uint16_t(GameMessageSize(kind)));
    // Size and offset go together: an 8-byte ack ends right after a serial at 4, while the 12-byte
    // kinds 34 and 40 end after one at 8.
    g.Put32(SerialOffset(kind), serial);
    return g;
}

GameMessage BuildEntryRequest(uint8_t side, uint8_t withdraw, uint8_t sideRequest, uint8_t extra, uint8_t drop,
                              uint8_t mark)
{
    // The six arguments fill bytes 4 to 9 unchecked; on receipt CheckGameMessage tests only the
    // side.
    GameMessage g(kMsgEntryRequest, 10);
    g.Put8(4, side);
    g.Put8(5, withdraw);
    g.Put8(6, sideRequest);
    g.Put8(7, extra);
    g.Put8(8, drop);
    g.Put8(9, mark);
    return g;
}

GameMessage BuildRoomRequest(uint32_t a, uint32_t b)
{
    GameMessage g(kMsgRoomRequest, 12);
    g.Put32(4, a);
    g.Put32(8, b);
    return g;
}

GameMessage BuildMemberValue(int8_t value)
{
    GameMessage g(kMsgMemberValue, 6);
    // The cast keeps the bit pattern, so -1 travels as 0xFF and a reader must convert the byte
    // back to int8_t.
    g.Put8(4, uint8_t(value));
    return g;
}
