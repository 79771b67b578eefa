/*
 * Turns pings and name messages into bytes and back. Encoders get a zeroed buffer of the type's
 * full size from Header and write their fields at fixed offsets; decoders read a field only after
 * HasShape has accepted the whole message. Encoder and decoder repeat the same offsets, so a
 * layout change must be made in both.
 */
#include "zel/application/PeerMessages.h"

#include <algorithm>
#include <string>

#include "platform/ByteReader.h"

namespace zel::application {

namespace {

// Low byte first whatever the machine's own order: 0x0141 is stored as 41 01. There is no bounds
// test; the buffer must already have its full size.
void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v)
{
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(v >> (8 * i));
}
void Put64(std::vector<uint8_t>& out, size_t at, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out[at + i] = uint8_t(v >> (8 * i));
}
using plat::bytes::U16;
using plat::bytes::U32;
using plat::bytes::U64;

// Bytes that no field covers stay zero, such as 20 to 23 of a ping request. The size must fit the
// 16-bit field.
std::vector<uint8_t> Header(uint16_t type, uint32_t size)
{
    std::vector<uint8_t> out(size, 0);
    Put16(out, 0, uint16_t(size));
    Put16(out, 2, type);
    return out;
}

// Null and size are tested before the two reads, so a short message is never read past its end.
bool HasShape(const uint8_t* data, uint32_t size, uint16_t type, uint32_t expected)
{
    return data != nullptr && size == expected && U16(data) == expected && U16(data + 2) == type;
}

uint32_t SizeOf(uint16_t type)
{
    switch (type) {
    case kMsgPingRequest:
        return kPingSizeRequest;
    case kMsgLobbyPingAnswer:
        return kPingSizeLobbyAnswer;
    case kMsgPeerPingAnswer:
        return kPingSizePeerAnswer;
    default:
        return 0;
    }
}

// Takes ping types only, since SizeOf gives 0 for others and the buffer would have no room. The
// peer answer ends after the stamp at 16 bytes, so writing the kind there would run past it.
std::vector<uint8_t> EncodePing(uint16_t type, const PingMessage& ping)
{
    std::vector<uint8_t> out = Header(type, SizeOf(type));
    Put32(out, 4, ping.warmUp);
    Put64(out, 8, ping.stamp);
    if (type != kMsgPeerPingAnswer)
        Put32(out, 16, ping.kind);
    return out;
}

} // namespace

std::vector<uint8_t> EncodePingRequest(const PingMessage& ping) { return EncodePing(kMsgPingRequest, ping); }
std::vector<uint8_t> EncodeLobbyPingAnswer(const PingMessage& ping) { return EncodePing(kMsgLobbyPingAnswer, ping); }
std::vector<uint8_t> EncodePeerPingAnswer(const PingMessage& ping) { return EncodePing(kMsgPeerPingAnswer, ping); }
std::vector<uint8_t> EncodeNameRequest() { return Header(kMsgNameRequest, kNameSizeRequest); }

// 4 header bytes and 32 units of 2 bytes make the 68. A name of 5 units fills bytes 4 to 13; one
// of 32 units leaves no terminator.
std::vector<uint8_t> EncodeNameAnswer(const arithmetic::FixedName& name)
{
    std::vector<uint8_t> out = Header(kMsgNameAnswer, kNameSizeAnswer);
    const std::u16string_view units = name.View();
    const size_t n = std::min<size_t>(units.size(), kNameAnswerUnits);
    for (size_t i = 0; i < n; ++i)
        Put16(out, 4 + 2 * i, uint16_t(units[i]));
    return out;
}

uint16_t MessageType(const uint8_t* data, uint32_t size) { return data != nullptr && size >= 4 ? U16(data + 2) : 0; }

// On false, out keeps its old values. A peer answer gets kind 0, which equals kPingKindPeer.
bool DecodePing(const uint8_t* data, uint32_t size, uint16_t type, PingMessage& out)
{
    const uint32_t expected = SizeOf(type);
    if (expected == 0 || !HasShape(data, size, type, expected))
        return false;
    out.warmUp = U32(data + 4);
    out.stamp = U64(data + 8);
    out.kind = type != kMsgPeerPingAnswer ? U32(data + 16) : 0;
    return true;
}

bool DecodeNameRequest(const uint8_t* data, uint32_t size)
{
    return HasShape(data, size, kMsgNameRequest, kNameSizeRequest);
}

bool DecodeNameAnswer(const uint8_t* data, uint32_t size, arithmetic::FixedName& out)
{
    if (!HasShape(data, size, kMsgNameAnswer, kNameSizeAnswer))
        return false;
    std::u16string name;
    // The count ends the loop for a full field, which has no zero unit.
    for (uint32_t i = 0; i < kNameAnswerUnits; ++i) {
        const char16_t unit = char16_t(U16(data + 4 + 2 * i));
        if (unit == u'\0')
            break;
        name.push_back(unit);
    }
    out = arithmetic::FixedName();
    arithmetic::MakeFixedName(out, std::u16string_view(name), arithmetic::FixedName::kCapacity);
    return true;
}

} // namespace zel::application
