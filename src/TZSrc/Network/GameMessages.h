#pragma once
// The game's own messages between the members of an online room. Every message starts with
// its total size (u16) and kind (u16), little-endian; most carry the sender's battle serial
// at 4 (at 8 for kinds 33, 34, 39, 40 and 41). Kinds 63-70 belong to the network server.
//
// Peers are outside input. CheckGameMessage is the one gate a received message passes before
// any field is read: its size word must be what arrived and at least its kind's size, a
// count may not reach past the message or its cap, a side or slot is below 4 and a
// round-trip index below 10. The readers below assume a message that passed it.
#include <cstddef>
#include <cstdint>

#include "QXLib/Online/NetMemberBlock.h"

enum GameMessageKind : uint16_t {
    kMsgPearInfo = 1,
    kMsgSessionInfo = 2,
    kMsgBattleInfo = 3,
    kMsgBattleInfoEx = 4,
    kMsgPearSignal = 5,
    kMsgRoomRequest = 7,
    kMsgEntryRequest = 8,
    kMsgMemberValue = 9,
    kMsgKick = 11,
    kMsgHostRequest = 15,
    kMsgBattleQuery = 16,
    kMsgBattleQueryAck = 17,
    kMsgSetCPU = 18,
    kMsgSelectPlayer = 20,
    kMsgFixedPlayer = 21,
    kMsgFixedPlayerAck = 22,
    kMsgCPUTeamMember = 23,
    kMsgCPUTeamMemberAck = 24,
    kMsgFixEyeCatchMovie = 27,
    kMsgFixEyeCatchMovieAck = 28,
    kMsgFixedTeamMember = 31,
    kMsgFixedTeamMemberAck = 32,
    kMsgFixedAllResultSkip = 33,
    kMsgFixedAllResultSkipAck = 34,
    kMsgRTTCheckRequest = 37,
    kMsgRTTCheckResponse = 38,
    kMsgFixedInterimSkip = 39,
    kMsgFixedInterimSkipAck = 40,
    kMsgFixedInterimResult = 41,
    kMsgFixedInterimResultAck = 42,
    kMsgBattleStart = 46,
    kMsgInterimNext = 47,
    kMsgKeyBuffer = 48,
    kMsgKeyBufferAll = 49,
    kMsgKeyRequest = 50,
    kMsgKeyRequestAll = 51,
    kMsgRecordKeys = 52,
    kMsgRecordKeyRequest = 53,
    kMsgLobbyData = 61,
    // A player asks a connected peer for its public profile block; the peer answers with
    // the block's parts, each at its offset.
    kMsgProfileRequest = 80,
    kMsgProfilePart = 81,
};

// The largest message of these kinds (a session info).
constexpr uint32_t kGameMessageMaxSize = 1160;
// Caps of the key messages' counts.
constexpr int32_t kKeyBufferMaxKeys = 20;
constexpr int32_t kKeyBufferAllMaxRows = 40;
constexpr int32_t kRecordKeysMaxRows = 20;

// The smallest size of a kind the controller reads; 0 for a kind it hands to the network
// server (not a game kind, or one of the kinds nothing sends or reads).
uint32_t GameMessageSize(uint16_t kind);

enum class MessageFault : int32_t {
    kNone = 0,
    kSizeMismatch,   // the size word is not what arrived
    kShort,          // below its kind's size
    kCountOverCap,   // a count past its cap or past the message
    kSideOutOfRange, // a side or slot of 4 or more
    kIndexOutOfRange // a round-trip index of 10 or more
};
const char* MessageFaultName(MessageFault fault);
// The gate; `size` is what arrived. Kinds the controller does not read pass with their
// size word checked only (the network server checks its own).
MessageFault CheckGameMessage(const uint8_t* message, uint32_t size);

// A message being written: the header, then the body; bytes not written are zero.
struct GameMessage {
    uint8_t bytes[kGameMessageMaxSize] = {};
    GameMessage() = default;
    GameMessage(uint16_t kind, uint16_t size);
    uint16_t Size() const;
    uint16_t Kind() const;
    void Put8(size_t at, uint8_t v) { bytes[at] = v; }
    void Put16(size_t at, uint16_t v);
    void Put32(size_t at, uint32_t v);
};

// The sender's offset of the battle serial in a kind.
size_t SerialOffset(uint16_t kind);
uint32_t ReadSerial(const uint8_t* message);
uint32_t ReadU32(const uint8_t* message, size_t at);

// Msg_PearInfo: the ready side (0 or 1-4) and the sender's own peer record.
GameMessage BuildPearInfo(uint8_t readySide, const MemberParamPear& pear);
struct PearInfo {
    uint8_t readySide = 0;
    MemberParamPear pear;
};
PearInfo ReadPearInfo(const uint8_t* message);

// Msg_SessionInfo: the member block's header, counts, counter and words, and every slot's
// three records.
GameMessage BuildSessionInfo(const NetMemberBlock& block);
struct SessionInfo {
    NetSessionHeader header;
    uint8_t TotalMember = 0;
    uint8_t privateCount = 0;
    uint8_t flags = 0;
    uint32_t infoCounter = 0;
    uint32_t words[2] = {};
    MemberParam params[4];
    MemberParamHost hosts[4];
    MemberParamPear pears[4];
};
SessionInfo ReadSessionInfo(const uint8_t* message);

// Msg_BattleInfo (and the body of Msg_BattleInfoEx behind its extra word).
GameMessage BuildBattleInfo(uint32_t serial, const NetBattleRecord& record);
struct BattleInfo {
    uint32_t serial = 0;
    uint8_t ready = 0;
    NetBattleHead head;
    NetBattleSide sides[4];
    bool hasResult = false;
    uint8_t result[32] = {};
};
BattleInfo ReadBattleInfo(const uint8_t* message);

// The messages of a header and one 32-bit word at 4 (a serial, an echoed word, a value);
// the size is the kind's own.
GameMessage BuildWordMessage(uint16_t kind, uint32_t word);
// The profile request (no body) and one part of a profile block of `size` bytes: the part's
// offset at 4 (a multiple of the part size, inside the block), its bytes from 8 to the
// message's end (the part size, or what is left of the block).
GameMessage BuildProfileRequest();
GameMessage BuildProfilePart(const uint8_t* block, size_t size, uint32_t offset);
// Msg_Kick (no body) and Msg_SetCPU (the slot number at 4).
GameMessage BuildKick();
GameMessage BuildSetCPU(uint8_t slot);
// Msg_RTTCheckResponse: the responder's side - 1 and the request index.
GameMessage BuildRTTCheckResponse(uint8_t side, uint8_t index);
// Msg_EntryRequest: the sender's side - 1 (0xFF without one), withdraw, side request, an
// extra byte, drop the side request, the entry mark.
GameMessage BuildEntryRequest(uint8_t side, uint8_t withdraw, uint8_t sideRequest, uint8_t extra, uint8_t drop,
                              uint8_t mark);
// Msg_RoomRequest: two values.
GameMessage BuildRoomRequest(uint32_t a, uint32_t b);
// Msg_MemberValue: a signed byte.
GameMessage BuildMemberValue(int8_t value);
// An ack of a decision: the serial at 4, or at 8 behind a zero word for kinds 34 and 40.
GameMessage BuildAck(uint16_t kind, uint32_t serial);
