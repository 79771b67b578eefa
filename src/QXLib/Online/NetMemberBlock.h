#pragma once
// The members of an online room and the record of its running match, as the online battle
// controller keeps them and the game messages carry them. The network server reads the
// member slots too (member addresses, the leader's ping), which is why the records live
// here and not with the controller.
//
// Wire form of the three member records, little-endian, every byte not named zero:
//   MemberParam (96): user id (u64) at 0; platform byte 8; match area 9; user id again at
//     16; name block (32 UTF-16 units) at 24; private-join flag 88.
//   MemberParamHost (100): slot flags (u32) at 0; battle serial (u32) 4; join order 8;
//     battles counter 9; member value (i16) 10; its update count (u16) 12.
//   MemberParamPear (64): pearCounter (u32) 0; flag bits 4; entry byte 7; profile value
//     (u16) 8; network quality (i16) 10; battle step 15; form byte 16; room-field mark 18;
//     room byte 19; avatar-set mark 21; three words at 24; avatar number (u16) 36 and a
//     word 38; two words at 40; four avatar and room words at 48.
// Read never trusts a field beyond its width: a name block keeps its last unit 0.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "QXLib/Core/QX_LooseList.h"

// Slot flags: the first word of MemberParamHost.
enum MemberFlag : uint32_t {
    kMemberSideMask = 0x7,        // side 1-4, 0 = none
    kMemberSideBits = 0xF,        // the side with the ready bit
    kMemberReady = 0x8,
    kMemberAsksSide = 0x800,
    kMemberBattle = 0x1000,
    kMemberSessionHost = 0x10000,
    kMemberJoined = 0x20000,
    kMemberPrivate = 0x40000,
    kMemberComputer = 0x80000,
    kMemberEntryMark = 0x100000,
    kMemberRoomRequest = 0x800000,
    kMemberBattleHost = 0x1000000,
    // On the first slot: the room allows the players' own teams.
    kMemberUserTeamsAllowed = 0x2000000,
};

struct MemberParam {
    static constexpr size_t kSize = 96;
    uint64_t userId = 0;
    uint8_t platform = 0;
    uint8_t matchArea = 0;
    uint64_t userIdCopy = 0;
    char16_t name[32] = {};
    uint8_t privateJoin = 0;

    void Write(uint8_t* out) const;
    void Read(const uint8_t* in);
};

struct MemberParamHost {
    static constexpr size_t kSize = 100;
    uint32_t flags = 0;
    uint32_t battleSerial = 0;
    uint8_t joinOrder = 0;
    uint8_t battles = 0;
    int16_t memberValue = 0;
    uint16_t valueCount = 0;

    int32_t Side() const { return int32_t(flags & kMemberSideMask); }
    void Write(uint8_t* out) const;
    void Read(const uint8_t* in);
};

struct MemberParamPear {
    static constexpr size_t kSize = 64;
    uint32_t pearCounter = 0;
    uint8_t flagBits = 0;
    uint8_t entryByte = 0;
    uint16_t profileValue = 0;
    int16_t quality = 0;
    uint8_t m_BattleStep = 0;
    uint8_t formByte = 0;
    uint8_t roomFieldMark = 0;
    uint8_t roomByte = 0;
    uint8_t avatarSet = 0;
    uint32_t frameWords[3] = {};
    uint16_t avatarNumber = 0;
    uint16_t avatarSecond = 0;
    uint32_t frameWordsB[2] = {};
    uint32_t roomWords[4] = {};

    void Write(uint8_t* out) const;
    void Read(const uint8_t* in);
};

// The part of a slot that never travels: what this machine notes about the member.
struct MemberLink {
    uint16_t silence = 0; // frames since the member's last message
    uint8_t ready = 0;
    uint8_t address[16] = {}; // the first 8 bytes are the user id
    int16_t latchedValue = 0;
    uint16_t latchedCount = 0;
    uint32_t framesSinceChange = 0;
    uint16_t takeoverFrames[4] = {};
    uint8_t takeoverSent[4] = {};

    uint64_t AddressUser() const;
};

struct MemberSlot {
    uint16_t index = 0;
    uint16_t inUse = 0;
    MemberParam param;
    MemberParamHost host;
    MemberParamPear pear;
    MemberLink link;

    // Empties the slot and puts the "none" values back; the index stays.
    void Clear();
    bool InUse() const { return inUse == 1; }
    bool IsBattleMember() const { return (host.flags & kMemberBattle) != 0; }
};

// The 100-byte session header: the room as the session host created it.
struct NetSessionHeader {
    static constexpr size_t kSize = 100;
    static constexpr size_t kRoomNameAt = 4;
    static constexpr int32_t kRoomNameUnits = 20;
    static constexpr size_t kModeWordAt = 84;
    static constexpr size_t kRoomWordAt = 88;
    uint8_t bytes[kSize] = {};

    uint8_t MemberLimit() const { return bytes[0]; }
    uint8_t PrivateLimit() const { return bytes[1]; }
    uint32_t ModeWord() const;
    uint32_t RoomWord() const;
    void SetModeWord(uint32_t word);
    void SetRoomWord(uint32_t word);
    int32_t MatchKind() const { return int32_t(ModeWord() & 0xF); }
};

struct NetMemberBlock {
    static constexpr int32_t kSlots = 4;
    enum State : int32_t { kNoSession = 0, kInSession = 2, kLeaving = 3 };
    // Flag byte: forming a battle is not allowed.
    static constexpr uint8_t kNoBattleForming = 0x20;

    int32_t state = kNoSession;
    NetSessionHeader header;
    uint8_t TotalMember = 0;
    uint8_t privateCount = 0;
    uint8_t flags = 0;
    uint32_t infoCounter = 0;
    uint32_t words[2] = {};
    MemberSlot slots[kSlots];
    int8_t myself = -1; // PtrMyselfSlot, by index
    int8_t leader = -1; // the session host's slot
    int8_t sidePeers[kSlots] = {-1, -1, -1, -1};
    uint32_t nextBattleSerial = 1;
    uint32_t lastStepSeen = 0;
    uint32_t pendingChange = 0;

    NetMemberBlock() { Reset(); }
    void Reset();
    bool IsExistSession() const { return state != kNoSession; }
    MemberSlot* PtrMyselfSlot() { return myself >= 0 ? &slots[myself] : nullptr; }
    const MemberSlot* PtrMyselfSlot() const { return myself >= 0 ? &slots[myself] : nullptr; }
    MemberSlot* Leader() { return leader >= 0 ? &slots[leader] : nullptr; }
    const MemberSlot* Leader() const { return leader >= 0 ? &slots[leader] : nullptr; }

    void SetJoinOrder(int32_t slot) { slots[slot].host.joinOrder = uint8_t(TotalMember - 1); }
    // Renumbers the in-use slots 0, 1, ... keeping their order.
    void CompactJoinOrder();
    MemberSlot* FindSlotByJoinOrder(int32_t n);
    // The in-use slot whose address starts with the user id; null for none (and for 0).
    MemberSlot* FindSlotByUser(uint64_t user);
};

// One side of the match record (84 bytes on the wire).
struct NetBattleSide {
    static constexpr size_t kSize = 84;
    uint8_t playerFixed = 0;
    uint8_t playerSelected = 0;
    uint8_t choiceA = 0;
    uint8_t choiceB = 0;
    uint8_t choiceC = 0;
    uint8_t choiceD = 0;
    uint8_t choiceE = 0;
    uint8_t firstTeamMember = 0;
    uint8_t movieFixed = 0;
    uint8_t team[5] = {};
    uint8_t teamFixed = 0;
    uint8_t allSkipFixed = 0;
    uint8_t skipState = 0;
    uint8_t teamOption = 0;
    uint8_t teamData[64] = {};

    void Write(uint8_t* out) const;
    void Read(const uint8_t* in);
};

// The match record's 32-byte head.
struct NetBattleHead {
    static constexpr size_t kSize = 32;
    uint8_t resultStatus = 0;
    uint8_t abortStatus = 0;
    uint32_t seeds[2] = {};
    uint32_t leaderCounter = 0;
    uint32_t highest56[2] = {1, 0};
    uint32_t resultWord = 0;
    uint8_t kind29Flag = 0;

    void Write(uint8_t* out) const;
    void Read(const uint8_t* in);
};

// The key words of an online battle: one 16-bit word per side and frame (bits 0-13 the
// match's input, 0x4000 the delay signal, 0x8000 the slow-down mark), the frames held per
// side, and the counters of the exchange. The rows are allocated once with the record.
struct NetKeyBuffer {
    static constexpr int32_t kSides = 4;
    static constexpr uint32_t kFrames = 72000;
    static constexpr uint8_t kMaxDelay = 20;

    std::vector<uint16_t> m_Keys;
    uint16_t m_RecvFrame[kSides] = {};
    int32_t m_KeySet = -1;
    uint16_t m_RequestCount = 0;
    uint8_t m_RequestWait[kSides] = {};
    uint16_t m_StallCount = 0;
    uint16_t m_PlayFrame = 0;
    uint8_t m_InputDelay = 0;
    uint8_t m_SlowMark = 0;
    uint8_t m_DelaySignal = 0;
    uint32_t m_SyncWait = 1;
    uint8_t m_PeriodCount = 0;
    uint8_t m_SlowPeriods = 0;
    uint32_t keyMark = 0;
    uint32_t frameCounter = 0;

    NetKeyBuffer() : m_Keys(size_t(kSides) * kFrames, 0) {}
    // 0 outside the rows.
    uint16_t Key(int32_t side, uint32_t frame) const
    {
        return side >= 0 && side < kSides && frame < kFrames ? m_Keys[size_t(side) * kFrames + frame] : 0;
    }
    // Nothing outside the rows.
    void SetKey(int32_t side, uint32_t frame, uint16_t key)
    {
        if (side >= 0 && side < kSides && frame < kFrames)
            m_Keys[size_t(side) * kFrames + frame] = key;
    }
    // Every row and counter zeroed, then the key set -1 and the sync wait 1.
    void Reset();
};

struct NetBattleRecord {
    static constexpr int32_t kRoundTrips = 10;
    static constexpr uint8_t kReadyComplete = 7;
    NetBattleHead head;
    NetBattleSide sides[4];
    uint8_t m_ReadyMask = 0;
    uint32_t rttRequest[4][kRoundTrips] = {};
    uint32_t rttResponse[4][kRoundTrips] = {};
    uint8_t result[32] = {};
    NetKeyBuffer keys;

    // The head (its first kind-56 word 1), the sides, the round-trip tables, the result and
    // the key block back to their starts; nothing is allocated.
    void Reset();
};

// One entry of the received-message log: when a message came (the controller's frame
// counter), its size and kind words and the first 12 bytes of its sender's address.
class GAME_CReceiveMsgLogNode final : public QX_ListNode {
public:
    uint32_t frame = 0;
    uint16_t size = 0;
    uint16_t kind = 0;
    uint8_t sender[12] = {};
};

// The ring of the last received messages: nothing is logged before CreateReceiveLog.
class NetReceiveLog {
public:
    NetReceiveLog();
    ~NetReceiveLog();
    NetReceiveLog(NetReceiveLog&&) noexcept;
    NetReceiveLog& operator=(NetReceiveLog&&) noexcept;

    // Adds `count` entries to the ring; 1.
    int32_t CreateReceiveLog(int32_t count);
    // Writes the current entry and moves on; nothing without entries.
    void Record(uint32_t frame, const uint8_t* message, const uint8_t sender[16]);
    // The entry `back` messages before the next one to write (1 = the newest); null when
    // the ring is shorter.
    const GAME_CReceiveMsgLogNode* Entry(int32_t back) const;
    int32_t Count() const;

private:
    struct Ring;
    std::unique_ptr<Ring> ring_;
};
