/*
 * Packs member and battle records into fixed byte layouts and unpacks them again, keeps the table
 * of member slots, and logs received messages. Each Write and its Read must use the same offsets,
 * because the bytes carry no field names or lengths. Resetting works from the outside in: the
 * member block clears its slots, and the battle record resets its key buffer. The receive log
 * reuses a ring of nodes made beforehand, so recording a message allocates nothing.
 */
#include "QXLib/Online/NetMemberBlock.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ByteReader.h"

using plat::bytes::I16;
using plat::bytes::Put16;
using plat::bytes::Put32;
using plat::bytes::Put64;
using plat::bytes::U16;
using plat::bytes::U32;
using plat::bytes::U64;

void MemberParam::Write(uint8_t* out) const
{
    // Clearing first sends the unused bytes, such as 10 to 15, as zeros instead of whatever the
    // buffer held.
    std::memset(out, 0, kSize);
    Put64(out, userId);
    out[8] = platform;
    out[9] = matchArea;
    Put64(out + 16, userIdCopy);
    // 32 units of two bytes fill offsets 24 to 87, which is why the next field sits at 88.
    for (int i = 0; i < 32; ++i)
        Put16(out + 24 + 2 * i, uint16_t(name[i]));
    out[88] = privateJoin;
}

// Does no length check: the caller must provide at least 89 readable bytes, as the last field is
// at offset 88.
void MemberParam::Read(const uint8_t* in)
{
    userId = U64(in);
    platform = in[8];
    matchArea = in[9];
    userIdCopy = U64(in + 16);
    for (int i = 0; i < 32; ++i)
        name[i] = char16_t(U16(in + 24 + 2 * i));
    // A peer's name is read within its block and always ends there.
    name[31] = 0;
    privateJoin = in[88];
}

void MemberParamHost::Write(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    Put32(out, flags);
    Put32(out + 4, battleSerial);
    out[8] = joinOrder;
    out[9] = battles;
    // A value of -1 is stored as 0xFFFF, and the signed read in Read turns it back into -1.
    Put16(out + 10, uint16_t(memberValue));
    Put16(out + 12, valueCount);
}

void MemberParamHost::Read(const uint8_t* in)
{
    flags = U32(in);
    battleSerial = U32(in + 4);
    joinOrder = in[8];
    battles = in[9];
    memberValue = I16(in + 10);
    valueCount = U16(in + 12);
}

// The fields end at byte 63, the last of roomWords. Offsets 5, 6, 12 to 14, 17, 20, 22 and 23 are
// written as zero and Read skips them, so a new field there needs a line in both methods.
void MemberParamPear::Write(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    Put32(out, pearCounter);
    out[4] = flagBits;
    out[7] = entryByte;
    Put16(out + 8, profileValue);
    Put16(out + 10, uint16_t(quality));
    out[15] = m_BattleStep;
    out[16] = formByte;
    out[18] = roomFieldMark;
    out[19] = roomByte;
    out[21] = avatarSet;
    for (int i = 0; i < 3; ++i)
        Put32(out + 24 + 4 * i, frameWords[i]);
    Put16(out + 36, avatarNumber);
    Put16(out + 38, avatarSecond);
    for (int i = 0; i < 2; ++i)
        Put32(out + 40 + 4 * i, frameWordsB[i]);
    for (int i = 0; i < 4; ++i)
        Put32(out + 48 + 4 * i, roomWords[i]);
}

void MemberParamPear::Read(const uint8_t* in)
{
    pearCounter = U32(in);
    flagBits = in[4];
    entryByte = in[7];
    profileValue = U16(in + 8);
    quality = I16(in + 10);
    m_BattleStep = in[15];
    formByte = in[16];
    roomFieldMark = in[18];
    roomByte = in[19];
    avatarSet = in[21];
    for (int i = 0; i < 3; ++i)
        frameWords[i] = U32(in + 24 + 4 * i);
    avatarNumber = U16(in + 36);
    avatarSecond = U16(in + 38);
    for (int i = 0; i < 2; ++i)
        frameWordsB[i] = U32(in + 40 + 4 * i);
    for (int i = 0; i < 4; ++i)
        roomWords[i] = U32(in + 48 + 4 * i);
}

// The first 8 address bytes hold the member's user id, as GAME_CNetworkServer::SetMemberAddresses
// writes them for a guest.
uint64_t MemberLink::AddressUser() const { return U64(address); }

void MemberSlot::Clear()
{
    inUse = 0;
    param = MemberParam();
    host = MemberParamHost();
    pear = MemberParamPear();
    link = MemberLink();
    // The starting values that differ from the plain defaults must follow the assignments above,
    // which would otherwise overwrite them. The slot's index is not touched here;
    // NetMemberBlock::Reset sets it.
    pear.quality = -1;
    host.memberValue = -1;
    link.latchedValue = -1;
    pear.avatarNumber = 0xFFFF;
    pear.avatarSecond = 0xFFFF;
    pear.roomWords[0] = 0x00850384;
    pear.roomWords[1] = 0xFF000000;
    pear.roomByte = 0xFF;
}

uint32_t NetSessionHeader::ModeWord() const { return U32(bytes + kModeWordAt); }
uint32_t NetSessionHeader::RoomWord() const { return U32(bytes + kRoomWordAt); }
void NetSessionHeader::SetModeWord(uint32_t word) { Put32(bytes + kModeWordAt, word); }
void NetSessionHeader::SetRoomWord(uint32_t word) { Put32(bytes + kRoomWordAt, word); }

void NetMemberBlock::Reset()
{
    state = kNoSession;
    header = NetSessionHeader();
    TotalMember = 0;
    privateCount = 0;
    flags = 0;
    infoCounter = 0;
    words[0] = words[1] = 0;
    for (int32_t i = 0; i < kSlots; ++i) {
        slots[i].Clear();
        slots[i].index = uint16_t(i);
        sidePeers[i] = -1;
    }
    // Slot 0 is a real slot, so -1 stands for no slot here.
    myself = -1;
    leader = -1;
    nextBattleSerial = 1;
    lastStepSeen = 0;
    pendingChange = 0;
}

void NetMemberBlock::CompactJoinOrder()
{
    // By join order: a later slot claiming an order already listed takes its place, so a
    // duplicated order cannot leave a gap or a repeat behind.
    int32_t byOrder[256];
    for (int32_t& s : byOrder)
        s = -1;
    for (int32_t i = 0; i < kSlots; ++i)
        if (slots[i].InUse())
            byOrder[slots[i].host.joinOrder] = i;
    // Numbers the listed slots from 0 in rising order: slots 0, 1 and 3 with orders 5, 2 and 9
    // become 1, 0 and 2. Who joined before whom is kept.
    uint8_t next = 0;
    for (int32_t s : byOrder)
        if (s >= 0)
            slots[s].host.joinOrder = next++;
}

MemberSlot* NetMemberBlock::FindSlotByJoinOrder(int32_t n)
{
    for (MemberSlot& s : slots)
        if (s.InUse() && s.host.joinOrder == n)
            return &s;
    return nullptr;
}

MemberSlot* NetMemberBlock::FindSlotByUser(uint64_t user)
{
    // An address of 0 names nobody, so a slot holding one is never returned. The search goes by
    // the link address, not by param.userId.
    if (user == 0)
        return nullptr;
    for (MemberSlot& s : slots)
        if (s.InUse() && s.link.AddressUser() == user)
            return &s;
    return nullptr;
}

void NetBattleSide::Write(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    out[0] = playerFixed;
    out[1] = playerSelected;
    out[2] = choiceA;
    out[3] = choiceB;
    out[4] = choiceC;
    out[5] = choiceD;
    out[6] = choiceE;
    out[7] = firstTeamMember;
    out[8] = movieFixed;
    // The five team bytes take offsets 9 to 13. Offsets 16 and 19 stay zero and are not read back,
    // and teamData runs from 20 to 83.
    std::memcpy(out + 9, team, 5);
    out[14] = teamFixed;
    out[15] = allSkipFixed;
    out[17] = skipState;
    out[18] = teamOption;
    std::memcpy(out + 20, teamData, 64);
}

void NetBattleSide::Read(const uint8_t* in)
{
    playerFixed = in[0];
    playerSelected = in[1];
    choiceA = in[2];
    choiceB = in[3];
    choiceC = in[4];
    choiceD = in[5];
    choiceE = in[6];
    firstTeamMember = in[7];
    movieFixed = in[8];
    std::memcpy(team, in + 9, 5);
    teamFixed = in[14];
    allSkipFixed = in[15];
    skipState = in[17];
    teamOption = in[18];
    std::memcpy(teamData, in + 20, 64);
}

void NetBattleHead::Write(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    out[0] = resultStatus;
    out[1] = abortStatus;
    Put32(out + 4, seeds[0]);
    Put32(out + 8, seeds[1]);
    Put32(out + 12, leaderCounter);
    Put32(out + 16, highest56[0]);
    Put32(out + 20, highest56[1]);
    Put32(out + 24, resultWord);
    // Offsets 2, 3, 28 and 29 are gaps, sent as zero and ignored by Read.
    out[30] = kind29Flag;
}

void NetBattleHead::Read(const uint8_t* in)
{
    resultStatus = in[0];
    abortStatus = in[1];
    seeds[0] = U32(in + 4);
    seeds[1] = U32(in + 8);
    leaderCounter = U32(in + 12);
    highest56[0] = U32(in + 16);
    highest56[1] = U32(in + 20);
    resultWord = U32(in + 24);
    kind29Flag = in[30];
}

// The ring links the nodes by raw pointer while the vector owns them. Holding each through a
// unique_ptr keeps its address fixed when the vector grows.
struct NetReceiveLog::Ring {
    QX_LooseRingList ring;
    std::vector<std::unique_ptr<GAME_CReceiveMsgLogNode>> nodes;
};

void NetKeyBuffer::Reset()
{
    // Zeroes the keys in place, so the buffer keeps its size.
    std::fill(m_Keys.begin(), m_Keys.end(), uint16_t(0));
    for (int32_t side = 0; side < kSides; ++side) {
        m_RecvFrame[side] = 0;
        m_RequestWait[side] = 0;
    }
    // This and m_SyncWait are the two fields that do not start at 0.
    m_KeySet = -1;
    m_RequestCount = 0;
    m_StallCount = 0;
    m_PlayFrame = 0;
    m_InputDelay = 0;
    m_SlowMark = 0;
    m_DelaySignal = 0;
    m_SyncWait = 1;
    m_PeriodCount = 0;
    m_SlowPeriods = 0;
    keyMark = 0;
    frameCounter = 0;
}

void NetBattleRecord::Reset()
{
    head = NetBattleHead();
    for (NetBattleSide& side : sides)
        side = NetBattleSide();
    m_ReadyMask = 0;
    for (int32_t side = 0; side < 4; ++side)
        for (int32_t i = 0; i < kRoundTrips; ++i)
            rttRequest[side][i] = rttResponse[side][i] = 0;
    for (uint8_t& b : result)
        b = 0;
    // The key buffer has its own Reset because some of its starting values are not zero.
    keys.Reset();
}

// Defined here, where Ring is a complete type, as the unique_ptr needs that to delete it. A log
// that was moved from has no ring left and may only be destroyed or assigned to.
NetReceiveLog::NetReceiveLog() : ring_(std::make_unique<Ring>()) {}
NetReceiveLog::~NetReceiveLog() = default;
NetReceiveLog::NetReceiveLog(NetReceiveLog&&) noexcept = default;
NetReceiveLog& NetReceiveLog::operator=(NetReceiveLog&&) noexcept = default;

int32_t NetReceiveLog::CreateReceiveLog(int32_t count)
{
    // A second call adds further nodes to those already there, and a count of 0 or less adds none.
    for (int32_t i = 0; i < count; ++i) {
        ring_->nodes.push_back(std::make_unique<GAME_CReceiveMsgLogNode>());
        ring_->ring.Add(ring_->nodes.back().get());
    }
    return 1;
}

// Overwrites the current node and moves on, so the oldest entry is lost once the ring is full. The
// message must hold at least 4 bytes: its size, then its kind.
void NetReceiveLog::Record(uint32_t frame, const uint8_t* message, const uint8_t sender[16])
{
    auto* node = static_cast<GAME_CReceiveMsgLogNode*>(ring_->ring.current);
    if (node == nullptr)
        return;
    node->frame = frame;
    node->size = U16(message);
    node->kind = U16(message + 2);
    // The length comes from the node's field, because the sender parameter is only a pointer
    // despite its [16].
    std::memcpy(node->sender, sender, sizeof node->sender);
    ring_->ring.Advance();
}

// Counts back from the next node to be written, so 1 is the latest message. With 3 nodes and 4
// messages recorded, 1, 2 and 3 give the fourth, third and second. The log keeps ownership, and
// later messages overwrite the node.
const GAME_CReceiveMsgLogNode* NetReceiveLog::Entry(int32_t back) const
{
    const QX_ListNode* node = ring_->ring.current;
    if (node == nullptr || back < 1 || back > Count())
        return nullptr;
    for (int32_t i = 0; i < back; ++i)
        node = node->GetPrev();
    return static_cast<const GAME_CReceiveMsgLogNode*>(node);
}

// The number of nodes, not of messages recorded, so Entry can return a node that has not been
// filled yet.
int32_t NetReceiveLog::Count() const { return int32_t(ring_->nodes.size()); }
