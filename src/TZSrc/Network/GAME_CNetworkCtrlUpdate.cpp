// The controller's frame: the received messages, liveness, the network server's polls and
// the sends the frame's events ask for.
#include <cstdio>
#include <cstring>

#include "QXLib/Online/CNetworkLog.h"
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/GameMessages.h"
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "platform/ByteReader.h"

namespace {

CNetworkLog& FrameLog() { return CNetworkLog::GetInstance(); }

// User id 0 and the loopback id both mean this machine. The machine's real id is not covered here,
// so SenderSlot and FromLeader compare against ownId as well.
bool IsLocalUser(uint64_t user) { return user == 0 || user == GAME_CNetworkCtrl::kLoopbackUser; }

} // namespace

// A null argument is allowed: Session(), Buffer() and Server() each fall back to the shared
// instance when their pointer is null, so the three can be bound independently of one another.
void GAME_CNetworkCtrl::Bind(NetSession* session, NetMessageBuffer* buffer, GAME_CNetworkServer* server)
{
    m_Session = session;
    m_Buffer = buffer;
    m_Server = server;
}

NetSession* GAME_CNetworkCtrl::Session() const { return m_Session != nullptr ? m_Session : GetNetSession(); }

// Null when there is no session. Update checks this once per frame, and the helpers it calls then
// use the block without checking again, so calling them from elsewhere needs the same check first.
NetMemberBlock* GAME_CNetworkCtrl::Members() const
{
    NetSession* session = Session();
    return session != nullptr ? &session->memberBlock : nullptr;
}

NetMessageBuffer& GAME_CNetworkCtrl::Buffer() const
{
    return m_Buffer != nullptr ? *m_Buffer : NetMessageBuffer::GetInstance();
}

// Can return null when nothing is bound and there is no class generator, so callers test the
// result before using it.
GAME_CNetworkServer* GAME_CNetworkCtrl::Server() const
{
    if (m_Server != nullptr)
        return m_Server;
    GAME_CClassGenerator* generator = GetClassGenerator();
    return generator != nullptr ? generator->GetNetworkServer() : nullptr;
}

void GAME_CNetworkCtrl::SetAutoDisconnect(bool on)
{
    if (GAME_CNetworkServer* server = Server())
        server->SetAutoDisconnect(on);
}

// The setting lives in the network server, so without a server the answer is false. Dispatch then
// ignores session information, and the liveness checks neither drop members nor leave the session.
bool GAME_CNetworkCtrl::IsAutoDisconnect() const
{
    const GAME_CNetworkServer* server = Server();
    return server != nullptr && server->IsAutoDisconnect();
}

// Sends to a raw 16-byte address as stored in a slot's link, whereas PushToUser builds the address
// from a user id. The copy takes the full header size, so the caller must supply all 16 bytes.
void GAME_CNetworkCtrl::Push(const uint8_t* message, const uint8_t address[16])
{
    NetMessageHeader h;
    std::memcpy(h.bytes, address, sizeof h.bytes);
    Buffer().PushSend(message, h);
}

void GAME_CNetworkCtrl::PushToUser(const uint8_t* message, uint64_t user)
{
    Buffer().PushSend(message, NetMessageHeader::ForUser(user));
}

void GAME_CNetworkCtrl::Drop(const char* why, uint16_t kind)
{
    ++m_DroppedMessages;
    if (!m_DropSaid) {
        // Said once: a peer that keeps sending bad messages must not flood the log.
        std::fprintf(stderr, "online: a received message of kind %u was dropped (%s); further ones are counted\n",
                     unsigned(kind), why);
        m_DropSaid = true;
    }
}

// Finds the slot a message speaks for. A message from this machine may arrive with user 0, the
// loopback id or its own id, and all three lead to the own slot instead of a search by user. The
// result may be null.
MemberSlot* GAME_CNetworkCtrl::SenderSlot(const NetMessageHeader& sender)
{
    NetMemberBlock* block = Members();
    if (block == nullptr)
        return nullptr;
    const uint64_t user = sender.UserId();
    const NetSession* session = Session();
    if (IsLocalUser(user) || (session != nullptr && user == session->ownId.ToU64()))
        return block->PtrMyselfSlot();
    return block->FindSlotByUser(user);
}

// True only if the message comes from the slot marked as leader. For local senders the slots
// themselves are compared, as their user id may be 0 or the loopback id; for others the user in
// the leader's address decides. Without a leader the answer is false, so orders are refused before
// the member list is set.
bool GAME_CNetworkCtrl::FromLeader(const NetMessageHeader& sender)
{
    NetMemberBlock* block = Members();
    const MemberSlot* leader = block != nullptr ? block->Leader() : nullptr;
    if (leader == nullptr)
        return false;
    const uint64_t user = sender.UserId();
    if (IsLocalUser(user) || (Session() != nullptr && user == Session()->ownId.ToU64()))
        return leader == block->PtrMyselfSlot();
    return leader->link.AddressUser() == user;
}

// ---- The frame ----------------------------------------------------------------------------

int32_t GAME_CNetworkCtrl::Update()
{
    // The order of the frame matters: events are collected first (messages, liveness, server
    // polls), then the session is created, joined or dropped, then the state is updated, and the
    // broadcasts come last so that they carry the result of all of it.
    NetSession* session = Session();
    NetMemberBlock* block = Members();
    if (session == nullptr || block == nullptr)
        return 1;
    for (MemberSlot& s : block->slots) {
        if (!s.InUse())
            continue;
        // The counter, not the value, tells that something new arrived, so sending the same value
        // twice still counts as a change. With valueCount 5 and latchedCount 4 the value is taken
        // and framesSinceChange goes to 0, then to 1 in the same pass.
        if (s.host.valueCount > s.link.latchedCount) {
            s.link.latchedValue = s.host.memberValue;
            s.link.latchedCount = s.host.valueCount;
            s.link.framesSinceChange = 0;
        }
        ++s.link.framesSinceChange;
    }
    // Taken before Receive, which may rewrite the header. Bits 8 to 11 are masked out so that a
    // change in them alone does not count as a room change: 0x1234 and 0x1534 both compare as
    // 0x1034.
    const uint32_t modeBefore = block->header.ModeWord() & ~0xF00u;
    const uint32_t roomBefore = block->header.RoomWord();
    // Events held over in m_PendingEvents become the start of this frame's flags, and the flags of
    // the previous frame are lost here. Code that waits for an event must look at it before the
    // next Update.
    NetEventFlags = m_PendingEvents;
    m_PendingEvents = 0;
    m_InUpdate = true;
    m_KeyHalt = 0;
    SetRoomFields();

    Receive();
    AskPeerProfiles();

    // The host flag of the own slot picks the liveness scheme: the host watches every guest, a
    // guest watches only the leader. It is tested after Receive, so a session information message
    // of this frame already counts.
    if (block->IsExistSession() && block->PtrMyselfSlot() != nullptr) {
        if ((block->PtrMyselfSlot()->host.flags & kMemberSessionHost) != 0) {
            UpdateHostSignals();
        } else {
            UpdatePeerHeartbeat();
            // Only a guest raises this event, by comparing the header with the copy taken before
            // the messages were handled.
            if ((block->header.ModeWord() & ~0xF00u) != modeBefore || block->header.RoomWord() != roomBefore)
                Raise(kEvRoomChanged);
        }
    }
    // Polled before the event checks below, so a server answer is acted on in the frame in which
    // it arrives.
    PollServer();
    ++m_FrameCounter;

    // Must run before OnSessionCreated, which copies ownId and ownName into the host's slot.
    if (GAME_CNetworkServer* server = Server(); server != nullptr && (NetEventFlags & kEvSignInDone) != 0) {
        session->ownId = server->OwnId();
        if (const CSaveDataManager* save = CSaveDataManager::GetInstance())
            save->GetProfileName(session->ownName);
        session->ownWords[2] = 0;
    }
    if ((NetEventFlags & kEvCreated) != 0)
        OnSessionCreated();
    if ((NetEventFlags & (kEvJoined | kEvLobbyJoined)) != 0)
        OnSessionJoined();
    // Comes after the created and joined handlers, so a loss reported in the same frame wins over
    // them.
    if ((NetEventFlags & kEvSessionLost) != 0)
        DropSession();
    UpdateSessionState();
    // UpdateSessionState can still raise this event, so the test has to follow it. The own slot is
    // fetched again because the handlers above may have set or cleared it. The host sends the
    // whole member list to the guests, a guest only its own part.
    if ((NetEventFlags & kEvStateChanged) != 0 && block->PtrMyselfSlot() != nullptr) {
        if ((block->PtrMyselfSlot()->host.flags & kMemberSessionHost) != 0)
            BroadcastSessionInfo();
        else
            Send_PearInfo();
    }
    if ((NetEventFlags & kEvRecordChanged) != 0 && IsBattleHost())
        BroadcastBattleInfo();
    m_InUpdate = false;
    return 1;
}

void GAME_CNetworkCtrl::Receive()
{
    NetMessageBuffer& buffer = Buffer();
    NetSession* session = Session();
    NetMemberBlock* block = Members();
    // Large enough for the longest message a 16-bit length can describe. Being static it stays off
    // the stack, but every call shares it, so handlers must copy what they want to keep and must
    // not call Receive again.
    static uint8_t message[0x10000];
    NetMessageHeader sender;
    while (buffer.PopReceive(message, sizeof message, sender) != 0) {
        const uint16_t size = NetMessageBuffer::DataLength(message);
        const uint16_t kind = NetMessageBuffer::DataKind(message);
        // Each message passes this check before any handler sees it; the handlers read fixed
        // offsets without testing the size again.
        const MessageFault fault = CheckGameMessage(message, size);
        const uint64_t user = sender.UserId();
        if (fault != MessageFault::kNone) {
            Drop(MessageFaultName(fault), kind);
        } else {
            if (kind < kMsgLobbyData && !IsLocalUser(user)) {
                // A sign of life counts only from a member's own address, never from this
                // machine's (messages it delivered to itself).
                for (MemberSlot& s : block->slots)
                    if (s.link.AddressUser() == user)
                        s.link.silence = 0;
            }
            // A message may change the member list, so the next one in the queue is judged against
            // the new list, including who the leader is.
            Dispatch(message, sender);
        }
        // Dropped messages are recorded too. m_FrameCounter is raised only later in Update, so the
        // entries carry the count of the frames finished before this one.
        session->receiveLog.Record(m_FrameCounter, message, sender.bytes);
    }
    buffer.ClearReceive();
}

void GAME_CNetworkCtrl::AskPeerProfiles()
{
    NetSession* session = Session();
    for (NetSession::PeerConnection& c : session->peerConnections) {
        if (c.status != NetSession::kPeerConnected || c.HasProfile())
            continue;
        // The countdown spaces the requests until the profile is complete. If kProfileAskFrames
        // were 3, a request in frame 0 would be followed by three frames of counting down and the
        // next request in frame 4.
        if (c.askCountdown > 0) {
            --c.askCountdown;
            continue;
        }
        PushToUser(BuildProfileRequest().bytes, c.target.ToU64());
        c.askCountdown = NetSession::kProfileAskFrames;
    }
}

void GAME_CNetworkCtrl::SendOwnProfile(uint64_t user)
{
    // The block is public (the lobby information carries it too); this machine does not
    // ask itself.
    if (user == 0 || IsLocalUser(user))
        return;
    // The player's earlier answer, else the oldest one's place (a free place is the oldest).
    ProfileAnswer* answer = nullptr;
    for (ProfileAnswer& a : m_ProfileAnswers)
        if (a.user == user)
            answer = &a;
    // A user who asks again too soon gets nothing. The stored frame is not renewed by a refused
    // request, so steady asking does not push the next answer further away.
    if (answer != nullptr && m_FrameCounter - answer->frame < kProfileAnswerFrames)
        return;
    if (answer == nullptr) {
        answer = &m_ProfileAnswers[0];
        // Ages are compared as differences from the current frame, and the largest one loses its
        // place. Once a free place is chosen, only another free place can replace it, so no
        // remembered user is evicted while there is room.
        for (ProfileAnswer& a : m_ProfileAnswers)
            if (a.user == 0 || (answer->user != 0 && m_FrameCounter - a.frame > m_FrameCounter - answer->frame))
                answer = &a;
    }
    answer->user = user;
    answer->frame = m_FrameCounter;
    const uint8_t* own = Session()->PtrLobbyInfo()->ownProfile;
    constexpr size_t kBytes = NetSession::LobbyInfo::kProfileBytes;
    // One message per part, at offsets 0, kProfilePartBytes, twice that and so on. Each carries
    // its own offset, so the receiver can store the parts in any order.
    for (size_t at = 0; at < kBytes; at += NetSession::kProfilePartBytes)
        PushToUser(BuildProfilePart(own, kBytes, uint32_t(at)).bytes, user);
}

void GAME_CNetworkCtrl::TakeProfilePart(const uint8_t* m, uint64_t user)
{
    // The gate checked the part's offset and length against the block.
    const uint32_t at = ReadU32(m, 4);
    // The part's data starts after 8 bytes, the last four of which hold the offset. A message of
    // 108 bytes therefore carries 100 bytes of profile.
    const size_t length = size_t(NetMessageBuffer::DataLength(m)) - 8;
    for (NetSession::PeerConnection& c : Session()->peerConnections) {
        if (c.status != NetSession::kPeerConnected || c.target.ToU64() != user || user == 0)
            continue;
        std::memcpy(c.profile + at, m + 8, length);
        // One bit per part received: an offset of twice kProfilePartBytes sets bit 2, which is
        // mask 4. A repeated part overwrites the same bytes and sets the same bit, so duplicates
        // change nothing in the count of parts.
        c.profileParts |= 1u << (at / NetSession::kProfilePartBytes);
    }
}

void GAME_CNetworkCtrl::Dispatch(const uint8_t* m, const NetMessageHeader& sender)
{
    NetMemberBlock* block = Members();
    const uint16_t kind = NetMessageBuffer::DataKind(m);
    MemberSlot* me = block->PtrMyselfSlot();
    const bool sessionHost = me != nullptr && (me->host.flags & kMemberSessionHost) != 0;
    const bool battleMember = me != nullptr && me->IsBattleMember();
    // False for anyone outside a battle, and the serial is read only for a battle member. A true
    // value therefore also means that me is not null, which the kMsgSelectPlayer case relies on.
    // It keeps messages of an earlier battle from acting on the current one.
    const bool serialMatches = battleMember && ReadSerial(m) == GetBattleSerial();
    switch (kind) {
    case kMsgPearInfo:
        ApplyPearInfo(m, sender);
        return;
    case kMsgSessionInfo:
        // Only the session host the network server joined writes the member list.
        if (block->Leader() == nullptr || me == nullptr || !IsAutoDisconnect())
            return;
        // The host holds the authoritative list, so it refuses this message even when it comes
        // from itself; a guest takes it from the leader alone.
        if (!FromLeader(sender) || block->Leader() == me) {
            Drop("Msg_SessionInfo from a member that is not the session host", kind);
            return;
        }
        ApplySessionInfo(ReadSessionInfo(m), sender, true);
        return;
    case kMsgBattleInfo:
    case kMsgBattleInfoEx:
        ApplyBattleInfo(m, sender);
        return;
    case kMsgPearSignal:
    case kMsgRoomRequest:
        return;
    case kMsgProfileRequest:
        SendOwnProfile(sender.UserId());
        return;
    case kMsgProfilePart:
        TakeProfilePart(m, sender.UserId());
        return;
    case kMsgEntryRequest:
        if (sessionHost)
            OnEntryRequest(m, sender);
        return;
    case kMsgMemberValue:
        if (sessionHost)
            OnMemberValue(m, sender);
        return;
    case kMsgKick:
        OnKick(sender);
        return;
    case kMsgHostRequest:
        OnHostRequest(m, sender);
        return;
    case kMsgBattleQuery:
        // Only a guest that is not in a battle answers. The word at offset 4 goes back unchanged,
        // so the asker can match the answer to its query.
        if (me != nullptr && !battleMember && !sessionHost) {
            PushToUser(BuildWordMessage(kMsgBattleQueryAck, ReadU32(m, 4)).bytes, sender.UserId());
            m_BattleQueryMark = 1;
        }
        return;
    case kMsgSetCPU:
        OnSetCPU(m, sender);
        return;
    case kMsgRTTCheckRequest:
    case kMsgRTTCheckResponse:
        if (battleMember)
            OnRoundTrip(m, sender);
        return;
    case kMsgSelectPlayer:
        if (serialMatches && IsBattleHost() && me->pear.m_BattleStep != 0)
            OnSelectPlayer(m, sender);
        return;
    case kMsgBattleStart:
        if (serialMatches)
            EnterPlayStep();
        return;
    case kMsgInterimNext:
        if (serialMatches)
            EnterNextRoundStep();
        return;
    // These kinds are all acknowledgements and need the same handling: OnAck works out from the
    // kind which repeated message to stop.
    case kMsgBattleQueryAck:
    case 22:
    case 24:
    case 26:
    case 28:
    case 30:
    case 32:
    case 34:
    case 36:
    case 40:
    case 42:
    case 57:
        OnAck(m);
        return;
    default:
        break;
    }
    if (IsDecisionKind(kind)) {
        OnDecision(m, sender);
        return;
    }
    if (kind >= kMsgKeyBuffer && kind <= kMsgKeyRequestAll) {
        OnKeyMessage(m, sender);
        return;
    }
    // The recorded keys and the lobby data are nobody's here; every other kind belongs to
    // the network server.
    if (GameMessageSize(kind) != 0)
        return;
    if (GAME_CNetworkServer* server = Server())
        server->OnMessage(m, NetMessageBuffer::DataLength(m), sender);
}

void GAME_CNetworkCtrl::OnAck(const uint8_t* m)
{
    const MemberSlot* me = Myself();
    if (me == nullptr || !me->IsBattleMember())
        return;
    const uint16_t kind = NetMessageBuffer::DataKind(m);
    // Two kinds carry another word before the serial, which moves it from offset 4 to offset 8.
    // Reading the wrong offset would make the comparison fail, and the message would go on
    // repeating.
    const size_t at = kind == kMsgFixedAllResultSkipAck || kind == kMsgFixedInterimSkipAck ? 8 : 4;
    if (ReadU32(m, at) != GetBattleSerial())
        return;
    // An acknowledgement's kind is one above the kind it answers, so kind 22 stops the repeated
    // message of kind 21. New pairs must keep this numbering. An acknowledgement with an old
    // serial has already returned and leaves the repeat running.
    Buffer().StopRepeat(kDecisionSlot, uint16_t(kind - 1));
}

void GAME_CNetworkCtrl::OnKick(const NetMessageHeader& sender)
{
    NetMemberBlock* block = Members();
    // A member leaves only when the session host tells it to.
    if (!FromLeader(sender) || block->Leader() == block->PtrMyselfSlot()) {
        Drop("Msg_Kick from a member that is not the session host", kMsgKick);
        return;
    }
    // The state moves to kLeaving only if the server accepts the leave order by returning 0. The
    // kicked event is raised either way, and m_Kicked is set even when auto disconnect is off.
    if (IsAutoDisconnect()) {
        if (GAME_CNetworkServer* server = Server(); server != nullptr && server->LeaveJoinedSession() == 0)
            block->state = NetMemberBlock::kLeaving;
        Raise(kEvKicked);
    }
    m_Kicked = 1;
}

void GAME_CNetworkCtrl::OnSetCPU(const uint8_t* m, const NetMessageHeader& sender)
{
    NetMemberBlock* block = Members();
    const MemberSlot* me = block->PtrMyselfSlot();
    if (me == nullptr || me->IsBattleMember() || (me->host.flags & kMemberSessionHost) != 0 ||
        IsLocalUser(sender.UserId()))
        return;
    if (!FromLeader(sender)) {
        Drop("Msg_SetCPU from a member that is not the session host", kMsgSetCPU);
        return;
    }
    const int32_t slot = m[4];
    const MemberSlot& s = block->slots[slot];
    if (!s.InUse() && (s.host.flags & kMemberComputer) == 0)
        FrameLog().Write(u"[Peer] Set CPU slot = %d\n", slot);
}

void GAME_CNetworkCtrl::OnHostRequest(const uint8_t* m, const NetMessageHeader& sender)
{
    NetMemberBlock* block = Members();
    const MemberSlot* me = block->PtrMyselfSlot();
    // Ignored without a report unless this machine is the session host, is outside a battle and
    // has a zero low byte in the block's first word.
    if (me == nullptr || (me->host.flags & kMemberSessionHost) == 0 || me->IsBattleMember() ||
        (block->words[0] & 0xFF) != 0)
        return;
    // The session host takes it from itself only; a guest's request is not a host's.
    if (!FromLeader(sender)) {
        Drop("Msg_HostRequest from a member that is not the session host", kMsgHostRequest);
        return;
    }
    const uint32_t value = ReadU32(m, 4);
    if (value == 0 || value == 1)
        Raise(kEvStateChanged);
}

void GAME_CNetworkCtrl::OnEntryRequest(const uint8_t* m, const NetMessageHeader& sender)
{
    MemberSlot* s = SenderSlot(sender);
    if (s == nullptr)
        return;
    uint32_t& flags = s->host.flags;
    // These two marks are applied before the battle check below, so they also take effect for a
    // member already in a battle. They raise no event themselves.
    if (m[8] != 0)
        flags &= ~uint32_t(kMemberAsksSide);
    if (m[9] != 0)
        flags |= kMemberEntryMark;
    if (s->IsBattleMember() || s->pear.m_BattleStep != 0)
        return;
    const int32_t side = s->host.Side();
    // Side() counts from 1 with 0 for no side, while the message counts from 0: side 2 matches a
    // byte of 1. Without a side the left part is -1, which no byte equals, so a member with no
    // side can never pass as its owner.
    const bool ownSide = side - 1 == int32_t(m[4]);
    // Byte 6 picks the subject and byte 5 means withdraw. With byte 6 set, the member asks for a
    // side, which needs it to have none, or gives up the request for its own. With byte 6 clear,
    // it sets or clears ready, which needs the side to be its own. Combinations that fit none of
    // these change nothing.
    if (m[6] != 0) {
        if (m[5] != 0 && ownSide) {
            flags &= ~uint32_t(kMemberAsksSide);
            Raise(kEvStateChanged);
        } else if (m[5] == 0 && side == 0) {
            flags |= kMemberAsksSide;
            Raise(kEvStateChanged);
        }
    } else if (ownSide) {
        if (m[5] != 0)
            flags &= ~uint32_t(kMemberReady);
        else
            flags |= kMemberReady;
        Raise(kEvStateChanged);
    }
}

void GAME_CNetworkCtrl::OnMemberValue(const uint8_t* m, const NetMessageHeader& sender)
{
    if (MemberSlot* s = SenderSlot(sender)) {
        // The byte is signed, so 0xFF becomes -1. Raising the count is what makes the next Update
        // latch the value, even if it equals the old one.
        s->host.memberValue = int8_t(m[4]);
        ++s->host.valueCount;
    }
    Raise(kEvStateChanged);
}

void GAME_CNetworkCtrl::OnRoundTrip(const uint8_t* m, const NetMessageHeader& sender)
{
    const uint16_t kind = NetMessageBuffer::DataKind(m);
    if (kind == kMsgRTTCheckRequest) {
        FrameLog().Write(u"request RTT Check from slot = %d\n", int32_t(m[4]));
        // The player number counts from 1 and the message's slot from 0, so player 2 answers as
        // slot 1. The index in byte 5 is sent back so that the asker can find the request it
        // belongs to.
        const int32_t side = GetMyPlayerNumber();
        PushToUser(BuildRTTCheckResponse(uint8_t(side - 1), m[5]).bytes, sender.UserId());
        return;
    }
    FrameLog().Write(u"RTT Check response slot = %d\n", int32_t(m[4]));
    // An answered check is marked by copying the request's entry to the same place in the response
    // table, so the two entries agree afterwards.
    if (NetSession* session = Session())
        session->battleRecord.rttResponse[m[4]][m[5]] = session->battleRecord.rttRequest[m[4]][m[5]];
}

void GAME_CNetworkCtrl::OnSelectPlayer(const uint8_t* m, const NetMessageHeader& sender)
{
    const int32_t side = m[8];
    // A member chooses for its own side only.
    const MemberSlot* from = SenderSlot(sender);
    // The sender must be in this same battle, and its side must match: byte 8 counts from 0, so 0
    // stands for the member whose Side() is 1.
    if (from == nullptr || !from->IsBattleMember() || from->host.battleSerial != GetBattleSerial() ||
        from->host.Side() != side + 1) {
        Drop("Msg_SelectPlayer for a side that is not the sender's", kMsgSelectPlayer);
        return;
    }
    NetBattleSide& record = Session()->battleRecord.sides[side];
    // Until the choice is fixed, a later message replaces an earlier one; after that, late or
    // repeated messages leave the record as it is.
    if (record.playerFixed != 0)
        return;
    record.choiceA = m[9];
    record.choiceB = m[10];
    record.playerSelected = 1;
    Raise(kEvRecordChanged);
}

// ---- Liveness -----------------------------------------------------------------------------

void GAME_CNetworkCtrl::UpdateHostSignals()
{
    NetMemberBlock* block = Members();
    MemberSlot* me = block->PtrMyselfSlot();
    const NetSession* session = Session();
    // For the host, its own silence counter serves as a send timer. If kSignalFrames were 60, the
    // 61st frame would send. Both events are raised so that guests keep hearing from the host when
    // nothing changes, which is what keeps their own count of its silence low.
    if (++me->link.silence > kSignalFrames) {
        FrameLog().Write(u"[HOST][SIGNAL_SEND_INFO] pearCounter= %d leaderCounter=%d",
                    {int32_t(me->pear.pearCounter), int32_t(session->battleRecord.head.leaderCounter)});
        me->link.silence = 0;
        Raise(kEvStateChanged | kEvRecordChanged);
    }
    // A step change is sent at once instead of waiting for the timer. lastStepSeen keeps it to one
    // event per change.
    if (me->pear.m_BattleStep != block->lastStepSeen) {
        Raise(kEvStateChanged);
        block->lastStepSeen = me->pear.m_BattleStep;
    }
    if (!IsAutoDisconnect())
        return;
    for (MemberSlot& s : block->slots) {
        if (!s.InUse() || (s.host.flags & kMemberSessionHost) != 0)
            continue;
        // Receive sets this back to 0 when a message arrives from the member's address. Stopping
        // at 0xFFFF keeps a long silence above the limit instead of letting a 16-bit counter wrap
        // to 0.
        if (s.link.silence < 0xFFFF)
            ++s.link.silence;
        if (s.link.silence > kSilenceFrames) {
            FrameLog().Write(u"IsAutoDisconnect slt = %d\n", int32_t(s.index));
            if (GAME_CNetworkServer* server = Server())
                server->DropMember(s.index);
            // Raised again each frame for as long as the slot stays in use and silent.
            Raise(kEvMemberDropped);
        }
    }
    for (int32_t k = 0; k < NetMemberBlock::kSlots; ++k) {
        // Comparing with the ids of the last check catches joins, departures and a slot that
        // passed straight from one user to another, which a count of members would miss.
        if (block->slots[k].param.userId != m_MemberIds[k]) {
            Raise(kEvStateChanged);
            m_MemberIds[k] = block->slots[k].param.userId;
        }
    }
    if (me->IsBattleMember() && me->host.Side() == 0 && me->pear.m_BattleStep == kStepPlaying &&
        m_KeyRequests > kKeyLossRequests)
        Raise(kEvKeyStreamLost);
}

void GAME_CNetworkCtrl::UpdatePeerHeartbeat()
{
    NetMemberBlock* block = Members();
    MemberSlot* me = block->PtrMyselfSlot();
    MemberSlot* leader = block->Leader();
    const NetSession* session = Session();
    // A guest counts the leader's silence to detect a lost host, and its own as the timer for its
    // next signal. Messages from the leader's address reset the first in Receive.
    if (leader != nullptr && leader != me && leader->link.silence < 0xFFFF)
        ++leader->link.silence;
    if (me->link.silence < 0xFFFF)
        ++me->link.silence;
    if (leader != nullptr && leader->link.silence > kSilenceFrames) {
        if (IsAutoDisconnect()) {
            FrameLog().Write(u"AutoPeer_HeartBeat(OrderDisconnectSession)!!!\n", {});
            if (GAME_CNetworkServer* server = Server(); server != nullptr && server->LeaveJoinedSession() == 0)
                block->state = NetMemberBlock::kLeaving;
            Raise(kEvHeartbeatLeave);
        }
        // Once the leader is past the limit, the guest sends no timed signals and skips the key
        // stream check, whether or not auto disconnect is on.
        return;
    }
    if (me->link.silence > kSignalFrames) {
        FrameLog().Write(u"[PEER][SIGNAL_SEND_INFO] pearCounter= %d leaderCounter=%d",
                    {int32_t(me->pear.pearCounter), int32_t(session->battleRecord.head.leaderCounter)});
        Raise(kEvStateChanged | kEvRecordChanged);
        me->link.silence = 0;
    }
    if (me->IsBattleMember() && me->host.Side() == 0 && me->pear.m_BattleStep == kStepPlaying &&
        m_KeyRequests > kKeyLossRequests)
        Raise(kEvKeyStreamLost);
}

// ---- The network server -------------------------------------------------------------------

void GAME_CNetworkCtrl::PollServer()
{
    GAME_CNetworkServer* server = Server();
    if (server == nullptr)
        return;
    if (server->Update() >= kNetFailed)
        Raise(kEvServerFailed);
    // Turns one poll answer into at most one event. An answer below kNetFailed other than
    // kNetDone, such as idle or still running, raises nothing, so these polls can run every frame
    // whatever the server is doing.
    auto map = [this](int32_t answer, uint64_t done, uint64_t failed) {
        if (answer == kNetDone)
            Raise(done);
        else if (answer >= kNetFailed)
            Raise(failed);
    };
    map(server->PollOwnId(), kEvSignInDone, kEvSignInFailed);
    map(server->ForwardPollCreateLobby(), kEvCreated, kEvCreateFailed);
    // Closing, like leaving below, passes 0 for the failure case: a failed attempt sets no event
    // flag, so code must not wait for one.
    map(server->ForwardPollCloseLobby(), kEvClosed, 0);
    map(server->ForwardPollJoin(), kEvJoined, kEvJoinFailed);
    map(server->ForwardPollInvitationJoin(), kEvLobbyJoined, kEvLobbyJoinFailed);
    map(server->ForwardPollLeaveLobby(), kEvLeft, 0);
    map(server->ForwardPollSearch(), kEvSearchDone, kEvSearchFailed);
    for (int32_t index = 0; index < 4; ++index)
        map(server->PollIndexQuery(0, index), kEvIndexQueryDone, kEvIndexQueryFailed);
    for (int32_t index = 0; index < 4; ++index)
        map(server->PollIndexQuery(1, index), kEvSecondIndexQueryDone, kEvSecondIndexQueryFailed);
    map(server->PollRoomUpdate(0), kEvRoomUpdateDone, kEvRoomUpdateFailed);
    map(server->PollRoomUpdate(1), kEvSecondRoomUpdateDone, kEvSecondRoomUpdateFailed);
    map(server->PollThirdQuery(), kEvThirdQueryDone, kEvThirdQueryFailed);
    map(server->PollTextCheck(), kEvTextAccepted, kEvTextRejected);
    map(server->PollFourthQuery(), kEvFourthQueryDone, kEvFourthQueryFailed);
}

int32_t GAME_CNetworkCtrl::WaitRoomUpdate()
{
    // Meant to be called every frame until it returns 1, which covers failure as well as success;
    // the caller must test the flags to tell them apart. The flags last for one frame, so skipping
    // a frame can miss the answer.
    if ((NetEventFlags & (kEvRoomUpdateDone | kEvRoomUpdateFailed)) != 0)
        return 1;
    GAME_CNetworkServer* server = Server();
    // Starting only from idle lets the repeated calls wait for the running update instead of
    // beginning another.
    if (server != nullptr && server->GetRoomUpdateState(0) == kNetIdle) {
        server->StartRoomUpdate(0);
        if (GAMESTEAM_COnlineStorageTransfer* transfer = GAMESTEAM_COnlineStorageTransfer::GetInstance())
            transfer->ResetStates();
    }
    return 0;
}

void GAME_CNetworkCtrl::OnSessionCreated()
{
    NetSession* session = Session();
    NetMemberBlock* block = Members();
    GAME_CNetworkServer* server = Server();
    SetAutoDisconnect(true);
    // The reset must come before the header and the slot are filled, or it would wipe them.
    block->Reset();
    if (server != nullptr) {
        const GAME_NetLobbyInfo& room = server->HostInfo();
        // The header's option bytes are the room's member and private limits; the room name
        // follows, within its 20 units.
        block->header.bytes[0] = uint8_t(room.room.memberLimit);
        block->header.bytes[1] = uint8_t(room.room.privateSlots);
        // The third is the room's status byte (its language), the mode word the room flags.
        block->header.bytes[2] = uint8_t(room.room.roomStatus & 0xFF);
        // A zero mode word leaves the header's value as the reset set it.
        if (room.room.modeWord != 0)
            block->header.SetModeWord(room.room.modeWord);
        // One unit less than the field holds is copied, so the last unit keeps what the reset left
        // there. Each unit takes two bytes, hence the doubled index.
        for (int32_t i = 0; i < NetSessionHeader::kRoomNameUnits - 1; ++i)
            plat::bytes::Put16(block->header.bytes + NetSessionHeader::kRoomNameAt + 2 * size_t(i),
                               uint16_t(room.room.lobbyName.units[i]));
    }
    MemberSlot* slot = nullptr;
    for (MemberSlot& s : block->slots)
        if (!s.InUse()) {
            slot = &s;
            break;
        }
    ++block->TotalMember;
    slot->param.privateJoin = 0;
    slot->param.userId = session->ownId.ToU64();
    slot->param.userIdCopy = session->ownId.ToU64();
    std::memcpy(slot->param.name, session->ownName, sizeof slot->param.name);
    slot->param.platform = 0;
    slot->param.matchArea = NetworkFlow::GetMatchArea();
    slot->host.flags = kMemberSessionHost;
    // The creator is both the own member and the leader. Together with the host flag above, this
    // makes Update treat this machine as the session host from the same frame on.
    block->myself = int8_t(slot->index);
    block->leader = int8_t(slot->index);
    slot->inUse = 1;
    block->SetJoinOrder(slot->index);
    block->state = NetMemberBlock::kInSession;
}

void GAME_CNetworkCtrl::OnSessionJoined()
{
    NetMemberBlock* block = Members();
    GAME_CNetworkServer* server = Server();
    SetAutoDisconnect(true);
    if (server != nullptr) {
        const NetHostReply& reply = server->GetHostReply();
        // The join reply is unpacked into the same structure a session information message gives,
        // so one routine fills the member list in both cases. The last argument, false here and
        // true in Dispatch, tells them apart.
        SessionInfo info;
        std::memcpy(info.header.bytes, reply.session, sizeof info.header.bytes);
        info.TotalMember = reply.memberCount;
        info.privateCount = reply.privateCount;
        info.infoCounter = uint32_t(reply.replyCounter);
        info.words[0] = uint32_t(reply.words[0]);
        info.words[1] = uint32_t(reply.words[1]);
        for (int32_t k = 0; k < NetMemberBlock::kSlots; ++k) {
            info.params[k].Read(reply.members[k]);
            info.hosts[k].Read(reply.details[k]);
        }
        NetMessageHeader host;
        std::memcpy(host.bytes, reply.address, sizeof host.bytes);
        ApplySessionInfo(info, host, false);
    }
    // The counts that came with the list are marked as seen, so old values do not look like new
    // ones. A member who joins with count 7 is latched only when the count reaches 8.
    for (MemberSlot& s : block->slots)
        s.link.latchedCount = s.host.valueCount;
    block->state = NetMemberBlock::kInSession;
}

void GAME_CNetworkCtrl::UpdateSessionState()
{
    NetMemberBlock* block = Members();
    MemberSlot* me = block->PtrMyselfSlot();
    if (!block->IsExistSession() || me == nullptr) {
        m_ReturnMark = 0;
        return;
    }
    const bool sessionHost = (me->host.flags & kMemberSessionHost) != 0;
    uint8_t orders[NetMemberBlock::kSlots];
    if (sessionHost) {
        if (block->pendingChange != 0)
            Raise(kEvStateChanged);
        block->pendingChange = 0;
        // The join orders are kept from before FormBattle and UpdateBattleEntry so that the end of
        // this method can tell whether they changed and the guests need a new list. The array is
        // filled and read for the session host only.
        for (int32_t k = 0; k < NetMemberBlock::kSlots; ++k)
            orders[k] = block->slots[k].host.joinOrder;
        FormBattle();
        // A member who joined now would land in a running match: the room takes nobody
        // while its host plays a battle.
        if (GAME_CNetworkServer* server = Server())
            server->SetJoinClosed(me->IsBattleMember());
    }
    UpdateBattleEntry();
    // These fields are cleared each frame, before Update sends anything, so a message does not
    // repeat values left from an earlier frame.
    me->pear.flagBits = 0;
    for (uint32_t& w : me->pear.frameWords)
        w = 0;
    for (uint32_t& w : me->pear.frameWordsB)
        w = 0;
    me->pear.avatarNumber = uint16_t(GetClubRoomWork().GetAvatarNumber());
    me->pear.avatarSecond = 0;
    // 255 leaves the mark alone. Nothing here clears it, so a mark once set stays set.
    if (me->pear.avatarNumber != 255)
        me->pear.avatarSet = 1;
    if (sessionHost)
        for (int32_t k = 0; k < NetMemberBlock::kSlots; ++k)
            if (orders[k] != block->slots[k].host.joinOrder)
                Raise(kEvStateChanged);
    m_ReturnMark = 0;
}

void GAME_CNetworkCtrl::SetRoomFields()
{
    NetMemberBlock* block = Members();
    MemberSlot* me = block->PtrMyselfSlot();
    if (!block->IsExistSession() || me == nullptr)
        return;
    IClubRoomWork& room = GetClubRoomWork();
    const IClubRoomWork::AvatarLook look = room.GetAvatarLook();
    MemberParamPear& pear = me->pear;
    pear.profileValue = Session()->PtrMyProfileCard()->GetRoomValue();
    pear.roomFieldMark = 1;
    // Two 16-bit values share a word with the second on top: values 0x0034 and 0x0012 give
    // 0x00120034.
    pear.roomWords[0] = uint32_t(look.values[1]) << 16 | look.values[0];
    // Bytes 3, 4, 6 and 7 from high to low; byte 5 alone at the top of the next word.
    pear.roomWords[1] = uint32_t(look.bytes[0]) << 24 | uint32_t(look.bytes[1]) << 16 | uint32_t(look.bytes[3]) << 8 |
                        look.bytes[4];
    pear.roomWords[2] = uint32_t(look.bytes[2]) << 24;
    pear.roomWords[3] = room.GetMemberRoomWord(me->index);
    // The room byte of the flow's rank options (-1, shown as 0xFF, when none is chosen).
    pear.roomByte = uint8_t(NetworkFlow::GetInstance().m_RankOptions[0] & 0xFF);
}

void GAME_CNetworkCtrl::BroadcastSessionInfo()
{
    NetMemberBlock* block = Members();
    MemberSlot* me = block->PtrMyselfSlot();
    // The counters go up before the message is built, so it carries the new numbers. It is built
    // once, and every guest receives the same bytes.
    ++block->infoCounter;
    ++me->pear.pearCounter;
    const GameMessage info = BuildSessionInfo(*block);
    for (const MemberSlot& s : block->slots)
        if (s.InUse() && (s.host.flags & kMemberSessionHost) == 0)
            Push(info.bytes, s.link.address);
}

void GAME_CNetworkCtrl::BroadcastBattleInfo()
{
    NetSession* session = Session();
    NetMemberBlock* block = Members();
    const MemberSlot* me = block->PtrMyselfSlot();
    ++session->battleRecord.head.leaderCounter;
    const GameMessage info = BuildBattleInfo(me->host.battleSerial, session->battleRecord);
    // Only members of this host's own battle get the record. The serial keeps it from members
    // whose battle has a different one, and the host skips itself because its record is the
    // source.
    for (const MemberSlot& s : block->slots)
        if (&s != me && s.InUse() && s.IsBattleMember() && s.host.battleSerial == me->host.battleSerial)
            Push(info.bytes, s.link.address);
}
