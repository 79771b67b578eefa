// The controller's member slots: queries, battle steps, join and leave, the three snapshots
// and leaving a session.
#include <cstring>

#include "QXLib/Online/CNetworkLog.h"
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/GameMessages.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetSession.h"
#include "platform/ByteReader.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/WordFilter.h"

namespace {

CNetworkLog& SlotLog() { return CNetworkLog::GetInstance(); }

} // namespace

// Null without a member block or before the own slot is known. ApplySessionInfo finds that slot
// anew with each snapshot it takes over, so a pointer from here should not be kept across
// messages.
MemberSlot* GAME_CNetworkCtrl::Myself() const
{
    NetMemberBlock* block = Members();
    return block != nullptr ? block->PtrMyselfSlot() : nullptr;
}

// Both flags are needed: the host mark counts only while the member is in a battle.
bool GAME_CNetworkCtrl::IsBattleHost() const
{
    const MemberSlot* me = Myself();
    return me != nullptr && (me->host.flags & (kMemberBattle | kMemberBattleHost)) == (kMemberBattle | kMemberBattleHost);
}

// False without an own slot as well, so a false answer does not prove that this peer is the host.
bool GAME_CNetworkCtrl::IsJoinedGuest() const
{
    const MemberSlot* me = Myself();
    return me != nullptr && (me->host.flags & kMemberSessionHost) == 0;
}

// ---- Queries ------------------------------------------------------------------------------

bool GAME_CNetworkCtrl::IsBattleStep(int32_t step) const
{
    const NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    return block != nullptr && block->IsExistSession() && me != nullptr && me->pear.m_BattleStep == step;
}

// 0 outside a battle. Messages carry this number, and the receivers compare it with their own to
// drop what belongs to another battle.
uint32_t GAME_CNetworkCtrl::GetBattleSerial() const
{
    const NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    if (block == nullptr || !block->IsExistSession() || me == nullptr || !me->IsBattleMember())
        return 0;
    return me->host.battleSerial;
}

// Gives 1 to 4 for a player, 5 for a member without a side and -1 without a slot, so callers can
// tell a watcher from somebody who is not in the session.
int32_t GAME_CNetworkCtrl::GetMyPlayerNumber() const
{
    const MemberSlot* me = Myself();
    if (me == nullptr)
        return -1;
    const int32_t side = me->host.Side();
    return side >= 1 && side <= 4 ? side : 5;
}

bool GAME_CNetworkCtrl::IsMatchKindZero() const
{
    const NetMemberBlock* block = Members();
    return block != nullptr && block->header.MatchKind() == 0;
}

// Idle means that no person in the room is in a battle or at a step other than 0. Computer slots
// are skipped, as they have no step of their own to wait for, and a missing block counts as idle.
bool GAME_CNetworkCtrl::IsRoomIdle() const
{
    const NetMemberBlock* block = Members();
    if (block == nullptr)
        return true;
    for (const MemberSlot& s : block->slots) {
        if ((s.host.flags & kMemberComputer) != 0 || !s.InUse())
            continue;
        if (s.IsBattleMember() || s.pear.m_BattleStep != 0)
            return false;
    }
    return true;
}

// Meant for the other members: the leader itself gets false, whatever its step is.
bool GAME_CNetworkCtrl::IsLeaderReturned() const
{
    const NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    const MemberSlot* leader = block != nullptr ? block->Leader() : nullptr;
    if (me == nullptr || leader == nullptr || leader == me)
        return false;
    return leader->pear.m_BattleStep == NETBATTLESTEP_BATTLE_RETURN || leader->pear.m_BattleStep == kStepLeftAfterError;
}

// True as soon as one linked side peer is back from the battle. Only a player in a room match
// asks; a watcher and other match types get false.
bool GAME_CNetworkCtrl::IsSidePeerReturned() const
{
    const NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    if (block == nullptr || me == nullptr || me->host.Side() == 0 || !NetworkFlow::IsRoomMatch())
        return false;
    for (const int8_t slot : block->sidePeers)
        if (slot >= 0 && slot < NetMemberBlock::kSlots &&
            block->slots[slot].pear.m_BattleStep == NETBATTLESTEP_BATTLE_RETURN)
            return true;
    return false;
}

// Without a session the caller's value stays as it was.
void GAME_CNetworkCtrl::GetMyUserId(QX_UserID& out) const
{
    if (NetSession* session = Session())
        out = session->ownId;
}

// ---- Battle steps -------------------------------------------------------------------------

void GAME_CNetworkCtrl::SetStepAndSignal(int32_t step)
{
    // The one place here that changes the own battle step. The step lies in the own pear record,
    // which Send_PearInfo sends out, so the others learn of it from there. Without a session
    // nothing is set and no event is raised.
    NetMemberBlock* block = Members();
    MemberSlot* me = Myself();
    if (block == nullptr || !block->IsExistSession() || me == nullptr)
        return;
    me->pear.m_BattleStep = uint8_t(step);
    Raise(kEvStateChanged);
}

void GAME_CNetworkCtrl::SetBattleStep(int32_t step) { SetStepAndSignal(step); }

// The steps that end a battle can switch the automatic disconnect off; EndBattle switches it on
// again.
void GAME_CNetworkCtrl::SetBattleStep12(bool flag)
{
    SetStepAndSignal(NETBATTLESTEP_BATTLE_RESULT);
    if (flag)
        SetAutoDisconnect(false);
}

void GAME_CNetworkCtrl::SetBattleStep13()
{
    SetStepAndSignal(13);
    SetAutoDisconnect(false);
}

void GAME_CNetworkCtrl::SetBattleStep14()
{
    SetStepAndSignal(14);
    SetAutoDisconnect(false);
}

void GAME_CNetworkCtrl::SetBattleStep17(bool flag)
{
    SetStepAndSignal(17);
    if (flag)
        SetAutoDisconnect(false);
}

// Works only from kStepReadyToLoad, so a second call returns 0 and raises no second event.
int32_t GAME_CNetworkCtrl::EnterLoadStep()
{
    const MemberSlot* me = Myself();
    if (me == nullptr || !me->IsBattleMember() || me->pear.m_BattleStep != kStepReadyToLoad)
        return 0;
    SetStepAndSignal(kStepLoading);
    return 1;
}

// Leaves step 15 only, and EnterNextRoundStep in turn needs the step set here. The order is
// therefore fixed, and a repeated call returns 0.
int32_t GAME_CNetworkCtrl::EnterInterimStep()
{
    const MemberSlot* me = Myself();
    if (me == nullptr || !me->IsBattleMember() || me->pear.m_BattleStep != 15)
        return 0;
    SetStepAndSignal(kStepInterimDone);
    return 1;
}

// Called for every key message of the battle as well as at the battle start, so it must do nothing
// unless the own step is still loading.
void GAME_CNetworkCtrl::EnterPlayStep()
{
    if (const MemberSlot* me = Myself(); me != nullptr && me->pear.m_BattleStep == kStepLoading)
        SetStepAndSignal(kStepPlaying);
}

// The interim must be done on this peer first; at any other step the call has no effect.
void GAME_CNetworkCtrl::EnterNextRoundStep()
{
    if (const MemberSlot* me = Myself(); me != nullptr && me->pear.m_BattleStep == kStepInterimDone)
        SetStepAndSignal(kStepNextRound);
}

// Ends the battle on this peer only. A result step and a return or error step lead to different
// final steps; other steps stay as they are. The cleanup below runs even without an own slot, so
// nothing of this battle reaches the next one.
int32_t GAME_CNetworkCtrl::EndBattle()
{
    if (const MemberSlot* me = Myself(); me != nullptr && me->IsBattleMember()) {
        const int32_t step = me->pear.m_BattleStep;
        if (step == kStepResult)
            SetStepAndSignal(kStepLeftAfterResult);
        else if (step == NETBATTLESTEP_BATTLE_RETURN || step == NETBATTLESTEP_BATTLE_ERROR)
            SetStepAndSignal(kStepLeftAfterError);
    }
    m_Kicked = 0;
    m_FrameStalled = 0;
    m_CatchUp = 0;
    m_BattleWord = 0;
    SetAutoDisconnect(true);
    return Buffer().StopRepeat(kJoinSlot, 0);
}

// ---- Join and leave -----------------------------------------------------------------------

int32_t GAME_CNetworkCtrl::SetData_JoinSlot(uint64_t user, bool privateMember, const uint8_t address[16])
{
    // Takes the first empty slot and returns its index, or -1 when there is no block or the room
    // is full.
    NetMemberBlock* block = Members();
    if (block == nullptr)
        return -1;
    // A refused join leaves the counts alone: they are raised only for a member who got a
    // slot, so the count never runs ahead of the slots in use.
    MemberSlot* slot = nullptr;
    for (MemberSlot& s : block->slots)
        if (s.inUse == 0) {
            slot = &s;
            break;
        }
    if (slot == nullptr)
        return -1;
    ++block->TotalMember;
    if (privateMember)
        ++block->privateCount;
    // Clear goes first, so nothing of the slot's former member survives. The slot's index is still
    // read further down and has to outlast it.
    slot->Clear();
    slot->param.privateJoin = privateMember ? 1 : 0;
    slot->inUse = 1;
    slot->param.userId = user;
    slot->param.userIdCopy = user;
    slot->param.platform = 0;
    slot->param.matchArea = NetworkFlow::GetMatchArea();
    // Without an address the member keeps what Clear left, and messages to it have no target until
    // one is set.
    if (address != nullptr)
        std::memcpy(slot->link.address, address, sizeof slot->link.address);
    slot->host.flags = privateMember ? (kMemberJoined | kMemberPrivate) : kMemberJoined;
    // Comes after the slot is filled. SetData_LeaveSlot closes the gap in this order when the
    // member goes.
    block->SetJoinOrder(slot->index);
    SlotLog().Write(u"GAME_CNetworkCtrl::SetData_JoinSlot() : id=%llu MemberSlot( %d ) : TotalMember( %d )\n",
                {user, int32_t(slot->index), int32_t(block->TotalMember)});
    return slot->index;
}

// Empties the slot and undoes what SetData_JoinSlot did: counts, join order and repeated messages.
// It returns the slot number it was given, even one out of range, so the result does not tell
// whether somebody left.
int32_t GAME_CNetworkCtrl::SetData_LeaveSlot(int32_t slot)
{
    NetMemberBlock* block = Members();
    if (block == nullptr || slot < 0 || slot >= NetMemberBlock::kSlots)
        return slot;
    MemberSlot& s = block->slots[slot];
    const bool wasInUse = s.inUse != 0;
    // Copied before Clear, because the private mark is needed afterwards to correct the private
    // count.
    const uint32_t flags = s.host.flags;
    s.Clear();
    // A slot that was already empty takes nothing off the counts.
    if (wasInUse && block->TotalMember > 0)
        --block->TotalMember;
    if (wasInUse && (flags & kMemberPrivate) != 0 && block->privateCount > 0)
        --block->privateCount;
    // A side whose peer just went is unlinked. SidePeer then gives null, which is how the battle
    // host notices the loss in CheckLostMembers.
    for (int8_t& peer : block->sidePeers)
        if (peer >= 0 && !block->slots[peer].InUse())
            peer = -1;
    block->CompactJoinOrder();
    // Nothing more is repeated to a member who is gone, or the next one in this slot would get its
    // messages.
    Buffer().StopRepeat(slot, 0);
    SlotLog().Write(u"GAME_CNetworkCtrl::SetData_LeaveSlot() : MemberSlot( %d ) : TotalMember( %d )\n",
                {slot, int32_t(block->TotalMember)});
    return slot;
}

// Repeated messages are kept under numbers 0 to 9, more than there are member slots, because a
// join request has one of its own.
void GAME_CNetworkCtrl::CancelAllResends()
{
    for (int32_t i = 0; i < 10; ++i)
        Buffer().StopRepeat(i, 0);
}

// The repeats are stopped along with the block, or messages of the dropped session would go on
// being sent.
void GAME_CNetworkCtrl::DropSession()
{
    if (NetMemberBlock* block = Members())
        block->Reset();
    CancelAllResends();
}

// The local state goes only when the network server gives a nonzero answer for the session's end;
// until then it stays, and a later call can try again.
void GAME_CNetworkCtrl::DropExistingSession()
{
    NetMemberBlock* block = Members();
    GAME_CNetworkServer* server = Server();
    if (block != nullptr && block->IsExistSession() && server != nullptr && server->QuerySessionEnd() != 0)
        DropSession();
}

// Host and guest leave by different server calls. Answer 0 only moves the block to kLeaving; the
// slots are not emptied here. Without an own slot or a server there is nothing to leave in order,
// so any remaining session is dropped and 0 returned.
int32_t GAME_CNetworkCtrl::LeaveSession()
{
    MemberSlot* me = Myself();
    GAME_CNetworkServer* server = Server();
    if (me == nullptr || server == nullptr) {
        DropExistingSession();
        return 0;
    }
    const int32_t answer = (me->host.flags & kMemberSessionHost) != 0 ? server->LeaveHostedSession()
                                                                      : server->LeaveJoinedSession();
    if (answer == 0)
        Members()->state = NetMemberBlock::kLeaving;
    return answer;
}

// ---- Snapshots ----------------------------------------------------------------------------

void GAME_CNetworkCtrl::Send_PearInfo()
{
    NetMemberBlock* block = Members();
    MemberSlot* me = Myself();
    if (block == nullptr || me == nullptr)
        return;
    // Each report gets a higher number, by which ApplyPearInfo and MergeMemberParamPear turn away
    // an older one that arrives late.
    ++me->pear.pearCounter;
    GAME_CNetworkServer* server = Server();
    const MemberSlot* leader = block->Leader();
    // -1 stands for an unknown quality when there is no server or no leader to measure against.
    me->pear.quality = int16_t(server != nullptr && leader != nullptr && leader->InUse() ? server->GetLeaderPing() : -1);
    const int32_t side = me->host.Side();
    const bool sideMember = me->IsBattleMember() && side >= 1 && side <= 4;
    // A ready player reports its side number, 1 to 4; 0 means not ready or not playing a side.
    const uint8_t ready = sideMember && (me->host.flags & kMemberReady) != 0 ? uint8_t(side) : 0;
    NetBattleRecord* record = Session() != nullptr ? &Session()->battleRecord : nullptr;
    // Until the ready mask is complete, the players also signal each other directly. This stops
    // once the battle host has everyone's word.
    if (sideMember && record != nullptr && record->m_ReadyMask != NetBattleRecord::kReadyComplete) {
        const GameMessage signal = BuildWordMessage(kMsgPearSignal, me->host.battleSerial);
        for (int32_t i = 0; i < NetMemberBlock::kSlots; ++i) {
            const int8_t peer = block->sidePeers[i];
            if (peer < 0)
                continue;
            SlotLog().Write(u"[Send_PearInfo] battler=%d id=%llu pearCounter=%d",
                        {i, block->slots[peer].param.userId, int32_t(me->pear.pearCounter)});
            Push(signal.bytes, block->slots[peer].link.address);
        }
    }
    const GameMessage info = BuildPearInfo(ready, me->pear);
    if (leader != nullptr) {
        SlotLog().Write(u"[Send_PearInfo] To Host id=%llu pearCounter=%d",
                    {leader->param.userId, int32_t(me->pear.pearCounter)});
        Push(info.bytes, leader->link.address);
    }
    // Outside a battle only the leader hears the report. The others get it with the member
    // snapshot.
    if (!me->IsBattleMember())
        return;
    for (const MemberSlot& s : block->slots) {
        // The leader already has its copy from above, and members of another battle are left out
        // by the serial.
        if (&s == me || &s == leader || !s.InUse() || !s.IsBattleMember() || s.host.battleSerial != me->host.battleSerial)
            continue;
        SlotLog().Write(u"[Send_PearInfo] isBattleState member=%d id=%llu pearCounter=%d",
                    {int32_t(s.index), s.param.userId, int32_t(me->pear.pearCounter)});
        Push(info.bytes, s.link.address);
    }
}

// The sender's user id picks the slot, not the message, so a member can change only its own
// record. A battle host also gathers the ready marks here.
void GAME_CNetworkCtrl::ApplyPearInfo(const uint8_t* message, const NetMessageHeader& sender)
{
    NetMemberBlock* block = Members();
    NetSession* session = Session();
    if (block == nullptr || session == nullptr)
        return;
    const uint64_t user = sender.UserId();
    // Only a remote member speaks for its slot: the own record is never taken from outside.
    if (user == 0 || user == kLoopbackUser || user == session->ownId.ToU64())
        return;
    const PearInfo info = ReadPearInfo(message);
    const MemberSlot* me = Myself();
    for (MemberSlot& s : block->slots) {
        if (!s.InUse() || s.link.AddressUser() != user || &s == me)
            continue;
        if (me != nullptr && (me->host.flags & kMemberBattleHost) != 0 && s.IsBattleMember() &&
            s.host.battleSerial == me->host.battleSerial && info.readySide >= 1 && info.readySide <= 4) {
            // The side number doubles as the mask: side 3 sets both 1 and 2.
            for (uint8_t bit : {uint8_t(1), uint8_t(2), uint8_t(4)}) {
                // The event is raised only for a bit that is new, so repeated reports of the same
                // side cause no further work.
                if ((info.readySide & bit) != 0 && (session->battleRecord.m_ReadyMask & bit) == 0) {
                    session->battleRecord.m_ReadyMask |= bit;
                    Raise(kEvRecordChanged);
                }
            }
        }
        // An equal number is taken too, so a repeated report does no harm, while one overtaken on
        // the way is dropped: with number 12 held, 11 is ignored.
        if (s.pear.pearCounter <= info.pear.pearCounter)
            s.pear = info.pear;
    }
}

void GAME_CNetworkCtrl::ApplySessionInfo(const SessionInfo& info, const NetMessageHeader& sender, bool withPears)
{
    NetMemberBlock* block = Members();
    NetSession* session = Session();
    if (block == nullptr || session == nullptr)
        return;
    // An older snapshot must not undo a newer one. Only the header and the member list hang on
    // this number; the pear records have their own and are merged below in either case.
    if (block->infoCounter <= info.infoCounter) {
        block->header = info.header;
        block->TotalMember = info.TotalMember;
        block->privateCount = info.privateCount;
        block->flags = info.flags;
        block->infoCounter = info.infoCounter;
        block->words[0] = info.words[0];
        block->words[1] = info.words[1];
        // The room name is another player's text: it is shown only as the platform's filter
        // gives it back, within its 20 units.
        char16_t name[NetSessionHeader::kRoomNameUnits + 1] = {};
        char16_t filtered[NetSessionHeader::kRoomNameUnits + 1] = {};
        for (int32_t i = 0; i < NetSessionHeader::kRoomNameUnits; ++i)
            name[i] = char16_t(plat::bytes::U16(block->header.bytes + NetSessionHeader::kRoomNameAt + 2 * size_t(i)));
        // Without the platform's filter no text of another player is kept.
        if (auto* filter = zel::GetServices().WordFilter())
            filter->Filter(sender.UserId(), name, filtered, NetSessionHeader::kRoomNameUnits + 1);
        // All 20 units are written back, zeros included, so nothing of the unfiltered name stays
        // in the header.
        for (int32_t i = 0; i < NetSessionHeader::kRoomNameUnits; ++i)
            plat::bytes::Put16(block->header.bytes + NetSessionHeader::kRoomNameAt + 2 * size_t(i), uint16_t(filtered[i]));

        // Called while the slots still hold the old members, so the server sees both lists. The
        // loop below then overwrites the members but keeps the addresses set here.
        if (GAME_CNetworkServer* server = Server())
            server->SetMemberAddresses(block->slots, info.params, info.hosts);
        for (int32_t k = 0; k < NetMemberBlock::kSlots; ++k) {
            MemberSlot& s = block->slots[k];
            const uint64_t newUser = info.params[k].userId;
            // A slot is stale when its member has no flags, its user changed or it is empty on
            // both sides. A newcomer is therefore stale in the first snapshot that names it, which
            // stores its id; the next one with the same id sets inUse to 1.
            const bool stale = info.hosts[k].flags == 0 || newUser != s.param.userId || (newUser == 0 && s.param.userId == 0);
            s.param = info.params[k];
            s.host = info.hosts[k];
            if (stale) {
                s.inUse = 0;
                uint8_t address[16];
                // Saved around the reset of the link, which would wipe the address along with the
                // former member's takeover frames.
                std::memcpy(address, s.link.address, sizeof address);
                s.link = MemberLink();
                // The address is the network server's to set, from the new member list.
                std::memcpy(s.link.address, address, sizeof address);
                s.link.latchedValue = -1;
                // A new member counts its reports from the start, so the former member's high
                // number would shut them out.
                s.pear.pearCounter = 0;
            } else {
                s.inUse = 1;
            }
        }
        // The own slot can move between snapshots, so it is searched again by user id. It stays -1
        // when the list does not name this player, and Myself then gives null.
        block->myself = -1;
        const uint64_t own = session->ownId.ToU64();
        int8_t leader = -1;
        for (int32_t k = 0; k < NetMemberBlock::kSlots; ++k) {
            const MemberSlot& s = block->slots[k];
            if (own != 0 && s.param.userId == own && block->myself < 0)
                block->myself = int8_t(k);
            // The leader is the session host's slot, and the session host is the member the
            // snapshot came from: a slot marked as host for another user is not followed.
            if ((s.host.flags & kMemberSessionHost) != 0 && s.param.userId == sender.UserId() && leader < 0)
                leader = int8_t(k);
        }
        // Without a matching slot the former leader stays. The leader's address is taken from the
        // message itself, as that is where the host can be reached.
        if (leader >= 0) {
            block->leader = leader;
            std::memcpy(block->slots[leader].link.address, sender.bytes, 16);
        }
        if (const MemberSlot* me = Myself(); me != nullptr && me->IsBattleMember()) {
            for (int32_t side = 0; side < NetMemberBlock::kSlots; ++side) {
                const int8_t peer = block->sidePeers[side];
                if (peer < 0)
                    continue;
                const MemberSlot& p = block->slots[peer];
                // A link holds only while the member is in the same battle and on the same side. A
                // dropped one makes SidePeer give null for that side.
                if (p.host.battleSerial != me->host.battleSerial || p.host.Side() != side + 1)
                    block->sidePeers[side] = -1;
            }
        }
    }
    if (withPears)
        MergeMemberParamPear(info.pears, -1);
}

// Slot -1 merges the four records, another number just that one. The own slot is skipped, because
// the local record is the newest and a copy from the host would set the battle step back.
void GAME_CNetworkCtrl::MergeMemberParamPear(const MemberParamPear pears[4], int32_t slot)
{
    NetMemberBlock* block = Members();
    if (block == nullptr)
        return;
    for (int32_t k = 0; k < NetMemberBlock::kSlots; ++k) {
        if (slot >= 0 && k != slot)
            continue;
        MemberSlot& s = block->slots[k];
        if (k == block->myself)
            continue;
        // A slot not in use has no number worth comparing, so it takes the record as it comes.
        if (!s.InUse() || s.pear.pearCounter <= pears[k].pearCounter)
            s.pear = pears[k];
    }
}

void GAME_CNetworkCtrl::ApplyBattleInfo(const uint8_t* message, const NetMessageHeader& sender)
{
    NetMemberBlock* block = Members();
    NetSession* session = Session();
    const MemberSlot* me = Myself();
    // A watcher of the battle passes as well: being a battle member is required, having a side is
    // not.
    if (block == nullptr || session == nullptr || block->Leader() == nullptr || me == nullptr || !me->IsBattleMember())
        return;
    const BattleInfo info = ReadBattleInfo(message);
    if (info.serial != GetBattleSerial())
        return;
    // Only the battle host of this battle writes the match record.
    const MemberSlot* from = SenderSlot(sender);
    if (from == nullptr || from == me || (from->host.flags & kMemberBattleHost) == 0 || !from->IsBattleMember() ||
        from->host.battleSerial != info.serial) {
        Drop("Msg_BattleInfo from a member that is not the battle host", NetMessageBuffer::DataKind(message));
        return;
    }
    NetBattleRecord& record = session->battleRecord;
    // An older record is dropped and an equal number is taken again, so a repeated message only
    // writes the same values.
    if (record.head.leaderCounter > info.head.leaderCounter)
        return;
    // The ready state only goes up: a message without the mark does not take back a complete mask.
    if (info.ready == 1)
        record.m_ReadyMask = NetBattleRecord::kReadyComplete;
    // The head also holds highest56, so writing it can release a guest that waits on m_SyncWait in
    // CheckKeyFrame.
    record.head = info.head;
    for (int32_t i = 0; i < 4; ++i)
        record.sides[i] = info.sides[i];
    // A message without a result leaves the one already received in place.
    if (info.hasResult)
        std::memcpy(record.result, info.result, sizeof record.result);
}

// ---- Commands -----------------------------------------------------------------------------

// Kicks and computer takeovers have no acknowledgement: the pushes are repeated instead.
constexpr int32_t kCommandRepeats = 5;
// Battle signals go three times to a member with a side and once to a watcher, since a player who
// misses one holds up the rest.
constexpr int32_t kSignalRepeats = 3;

// Only the session host can kick, and never its own slot. Returns 1 when the messages were pushed;
// no answer is awaited.
int32_t GAME_CNetworkCtrl::Kick(int32_t slot)
{
    NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    if (block == nullptr || me == nullptr || (me->host.flags & kMemberSessionHost) == 0 || slot < 0 ||
        slot >= NetMemberBlock::kSlots)
        return 0;
    const MemberSlot& s = block->slots[slot];
    if (!s.InUse() || (s.host.flags & kMemberSessionHost) != 0)
        return 0;
    // The messages are pushed before DropMember, while the slot still holds the member's address.
    const GameMessage kick = BuildKick();
    for (int32_t i = 0; i < kCommandRepeats; ++i)
        Push(kick.bytes, s.link.address);
    SlotLog().Write(u"Kick slot = %d", slot);
    if (GAME_CNetworkServer* server = Server())
        server->DropMember(slot);
    return 1;
}

// Gives an empty slot to the computer; a slot in use has to be left or kicked first. Returns 0
// when refused.
int32_t GAME_CNetworkCtrl::Send_SetCPU(int32_t slot)
{
    NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    if (block == nullptr || me == nullptr || (me->host.flags & kMemberSessionHost) == 0 || slot < 0 ||
        slot >= NetMemberBlock::kSlots)
        return 0;
    MemberSlot& s = block->slots[slot];
    if (s.InUse() || (s.host.flags & kMemberSessionHost) != 0)
        return 0;
    const GameMessage order = BuildSetCPU(uint8_t(slot));
    for (const MemberSlot& to : block->slots)
        for (int32_t i = 0; i < kCommandRepeats; ++i)
            Push(order.bytes, to.link.address);
    // The host sets the mark for itself, as CheckKeyFrame and CheckLostMembers rely on it to pass
    // over a slot that has no peer to wait for.
    s.host.flags |= kMemberComputer;
    SlotLog().Write(u"[host]Send_SetCPU Set CPU slot = %d\n", slot);
    return 1;
}

// Returns 1 for a battle host even if there was nobody to send to, and 0 for everyone else.
// Callers use it as the test whether they may take the step themselves.
int32_t GAME_CNetworkCtrl::PushToBattleMembers(const uint8_t* message)
{
    NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    if (block == nullptr || me == nullptr || (me->host.flags & kMemberBattleHost) == 0)
        return 0;
    for (const MemberSlot& s : block->slots) {
        if (&s == me || !s.InUse() || !s.IsBattleMember() || s.host.battleSerial != me->host.battleSerial)
            continue;
        const int32_t times = s.host.Side() != 0 ? kSignalRepeats : 1;
        for (int32_t i = 0; i < times; ++i)
            Push(message, s.link.address);
    }
    return 1;
}

int32_t GAME_CNetworkCtrl::SendBattleStart()
{
    m_BattleQueryMark = 0;
    if (PushToBattleMembers(BuildWordMessage(kMsgBattleStart, GetBattleSerial()).bytes) == 0)
        return 0;
    // The message goes to the other members only, so the battle host takes the same step by its
    // own call, and only if it was allowed to send.
    EnterPlayStep();
    return 1;
}

// Works like SendBattleStart: the battle host tells the others and then moves on itself, provided
// its own interim is done.
void GAME_CNetworkCtrl::SendInterimNext()
{
    if (PushToBattleMembers(BuildWordMessage(kMsgInterimNext, GetBattleSerial()).bytes) != 0)
        EnterNextRoundStep();
}

// ---- Requests to the session host ---------------------------------------------------------

int32_t GAME_CNetworkCtrl::SendEntryRequest(int32_t on, int32_t sideRequest, int32_t extra, int32_t mark,
                                            int32_t drop)
{
    NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    const MemberSlot* leader = block != nullptr ? block->Leader() : nullptr;
    // A member without a side has to name the one it wants; without that the request would say
    // nothing and is not sent.
    if (me == nullptr || leader == nullptr || (me->host.Side() == 0 && sideRequest == 0))
        return 0;
    const int32_t side = me->host.Side();
    // The side travels counted from 0, with 0xFF for none: side 3 is sent as 2. The first flag is
    // turned round, so a nonzero `on` goes out as 0, and `drop` stands before `mark` here, unlike
    // in the parameter list.
    const GameMessage m = BuildEntryRequest(side != 0 ? uint8_t(side - 1) : 0xFF, on == 0 ? 1 : 0, uint8_t(sideRequest),
                                            uint8_t(extra), uint8_t(drop), uint8_t(mark));
    Push(m.bytes, leader->link.address);
    // 1 means that the request was pushed, not that the leader granted it.
    return 1;
}

int32_t GAME_CNetworkCtrl::SendRoomRequest(int32_t a, int32_t b)
{
    NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    const MemberSlot* leader = block != nullptr ? block->Leader() : nullptr;
    // Without a side the second value has to be nonzero, the same rule as for an entry request.
    if (me == nullptr || leader == nullptr || (me->host.Side() == 0 && b == 0))
        return 0;
    Push(BuildRoomRequest(uint32_t(a), uint32_t(b)).bytes, leader->link.address);
    return 1;
}

int32_t GAME_CNetworkCtrl::SendMemberValue(int32_t value)
{
    NetMemberBlock* block = Members();
    const MemberSlot* leader = block != nullptr ? block->Leader() : nullptr;
    if (Myself() == nullptr || leader == nullptr)
        return 0;
    // The value travels as a signed byte, so it has to lie between -128 and 127; 200 would arrive
    // as -56.
    Push(BuildMemberValue(int8_t(value)).bytes, leader->link.address);
    return 1;
}
