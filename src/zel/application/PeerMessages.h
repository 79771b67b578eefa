#pragma once
// The small peer messages of the online service: pings and the user-name exchange. Every
// message starts with a 16-bit size in bytes and a 16-bit type; fields are little-endian.
#include <cstdint>
#include <vector>

#include "zel/arithmetic/FixedName.h"

namespace zel::application {

enum : uint16_t {
    kMsgPingRequest = 0x41,
    kMsgLobbyPingAnswer = 0x42,
    kMsgPeerPingAnswer = 0x43,
    kMsgNameRequest = 0x44,
    kMsgNameAnswer = 0x45,
};

enum : uint32_t {
    kPingSizeRequest = 24,
    kPingSizeLobbyAnswer = 24,
    kPingSizePeerAnswer = 16,
    kNameSizeRequest = 24,
    kNameSizeAnswer = 68,
    kNameAnswerUnits = 32,
};

// Ping kinds.
enum : uint32_t {
    kPingKindPeer = 0,
    kPingKindLobby = 1,
};

struct PingMessage {
    uint32_t warmUp = 0;
    uint64_t stamp = 0; // the requester's millisecond stamp
    uint32_t kind = 0;  // not carried by the peer answer
};

std::vector<uint8_t> EncodePingRequest(const PingMessage& ping);
std::vector<uint8_t> EncodeLobbyPingAnswer(const PingMessage& ping);
std::vector<uint8_t> EncodePeerPingAnswer(const PingMessage& ping);
std::vector<uint8_t> EncodeNameRequest();
// At most the name's first 32 units, zero-terminated when shorter.
std::vector<uint8_t> EncodeNameAnswer(const arithmetic::FixedName& name);

// The 16-bit type of a message; 0 when it is too short to have one.
uint16_t MessageType(const uint8_t* data, uint32_t size);

// Each decoder accepts only a message of its type whose byte count and size field both
// equal the type's size; anything else is dropped (false).
bool DecodePing(const uint8_t* data, uint32_t size, uint16_t type, PingMessage& out);
bool DecodeNameRequest(const uint8_t* data, uint32_t size);
// The name up to its first zero unit or the end of the field.
bool DecodeNameAnswer(const uint8_t* data, uint32_t size, arithmetic::FixedName& out);

} // namespace zel::application
