#pragma once
// The kinds of the messages peers send through the network message buffer, and the length
// of each kind's record. A received message shorter than its kind's record is dropped
// before any reader sees it, so readers may take the record's fields as present.
#include <cstdint>

enum : uint16_t {
    kMsgJoinRequest = 63,
    kMsgJoinReply = 64,
    kMsgRoomText = 70,
};

enum : uint32_t {
    kJoinRequestSize = 56,
    kJoinReplySize = 1128,
    kRoomTextSize = 80,
};

// The record length of a message kind: the fixed size of the join, room-text, ping and
// name messages; 4 (the size and kind words alone) for a kind without a fixed record.
uint32_t NetMessageRecordSize(uint16_t kind);
