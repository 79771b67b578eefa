// The controller's battles: the session host forms them (sides, a fresh battle serial),
// every member enters and leaves them, the battle host collects the members' decisions into
// the match record and checks that everyone reached a stage of the match.
#include <cstdio>
#include <cstring>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Online/CNetworkLog.h"
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "QXLib/System/QX_Timer.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/GameMessages.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowServices.h"
#include "platform/ByteReader.h"

namespace {

CNetworkLog& BattleLog() { return CNetworkLog::GetInstance(); }

// A slot leaving a battle keeps only its side of the bits below 0x2000 (the ready mark, the
// side request, the battle-member mark and the rest go).
constexpr uint32_t kBattleEntryBits = 0x1FFF;
// The side with the bits 8-11 that go with it when a side is taken away.
constexpr uint32_t kSideAndRequestBits = kMemberSideMask | 0xF00;

bool IsComputer(const MemberSlot& s) { return (s.host.flags & kMemberComputer) != 0; }

bool HasLeftBattle(const MemberSlot& s)
{
    return s.pear.m_BattleStep == GAME_CNetworkCtrl::kStepLeftAfterResult ||
           s.pear.m_BattleStep == GAME_CNetworkCtrl::kStepLeftAfterError;
}

void EmptySidePeers(NetMemberBlock& block)
{
    for (int8_t& peer : block.sidePeers)
        peer = -1;
}

} // namespace

// ---- Forming and entering ------------------------------------------------------------------

void GAME_CNetworkCtrl::FormBattle()
{
    NetMemberBlock* block = Members();
    // 1. A battle is running while a member still plays it.
    for (const MemberSlot& s : block->slots)
        if (s.InUse() && s.IsBattleMember() && !HasLeftBattle(s))
            return;
    // 2. Everybody has left the last battle: its marks go.
    for (MemberSlot& s : block->slots) {
        if (!s.InUse() || !s.IsBattleMember())
            continue;
        if (s.host.Side() != 0)
            ++s.host.battles;
        s.host.flags = (s.host.flags & ~kBattleEntryBits) | (s.host.flags & kMemberSideMask);
        s.host.battleSerial = 0;
        s.pear.formByte = 0;
        Raise(kEvStateChanged);
    }
    // 3. Sides.
    auto giveSide = [this](MemberSlot& s, uint32_t side) {
        s.host.flags = (s.host.flags & ~kMemberSideMask) | side;
        s.host.battleSerial = 0;
        Raise(kEvStateChanged);
    };
    const bool noForming = (block->flags & NetMemberBlock::kNoBattleForming) != 0;
    if (block->header.MatchKind() == 1) {
        if (block->TotalMember == 1) {
            MemberSlot* first = block->FindSlotByJoinOrder(0);
            if (first != nullptr && first->host.Side() == 0)
                giveSide(*first, 1);
        } else if (block->TotalMember >= 2) {
            for (MemberSlot& s : block->slots)
                if (s.host.Side() == 0)
                    giveSide(s, uint32_t(s.index) + 1);
        } else {
            for (MemberSlot& s : block->slots)
                if (s.host.Side() != 0)
                    giveSide(s, 0);
        }
    } else if (block->TotalMember < 2 || noForming) {
        for (MemberSlot& s : block->slots)
            if (s.host.Side() != 0) {
                s.host.flags &= ~kSideAndRequestBits;
                s.host.battleSerial = 0;
                Raise(kEvStateChanged);
            }
    } else {
        for (MemberSlot& s : block->slots)
            if (s.host.Side() == 0)
                giveSide(s, uint32_t(s.index) + 1);
    }
    // 4. Forming needs four players, the computer's among them, and nobody in a battle.
    int32_t computers = 0;
    for (const MemberSlot& s : block->slots) {
        if (s.InUse() && (s.IsBattleMember() || s.pear.m_BattleStep != kStepNone))
            return;
        if (!s.InUse() && IsComputer(s))
            ++computers;
    }
    if (!(block->TotalMember > 3 || block->TotalMember + computers > 3) || noForming)
        return;
    // 5. Every member has a side and is ready (a computer player always is).
    for (int32_t order = 0; order < NetMemberBlock::kSlots; ++order) {
        const MemberSlot* s = block->FindSlotByJoinOrder(order);
        if (s == nullptr)
            continue;
        if (!IsComputer(*s) && (s->host.Side() == 0 || (s->host.flags & kMemberReady) == 0))
            return;
        if (order == 0 && s->IsBattleMember())
            return;
    }
    // 6. The battle: a fresh serial for every player, the session host its battle host.
    const uint32_t serial = block->nextBattleSerial++;
    for (MemberSlot& s : block->slots)
        if (s.InUse() || IsComputer(s)) {
            s.host.flags |= kMemberBattle;
            s.host.battleSerial = serial;
        }
    if (MemberSlot* leader = block->Leader())
        leader->host.flags |= kMemberBattleHost;
    Raise(kEvStateChanged);
}

void GAME_CNetworkCtrl::UpdateBattleEntry()
{
    NetMemberBlock* block = Members();
    MemberSlot* me = block->PtrMyselfSlot();
    if (me == nullptr)
        return;
    if (!me->IsBattleMember()) {
        if (!(block->IsExistSession() && me->pear.m_BattleStep == kStepNone))
            SetBattleStep(kStepNone);
        EmptySidePeers(*block);
        me->link.ready = 0;
        return;
    }
    if (me->pear.m_BattleStep == kStepNone) {
        SetBattleStep(kStepEntry);
        Session()->battleRecord.Reset();
        me->pear.entryByte = 0;
        for (int32_t order = 0; order < NetMemberBlock::kSlots; ++order)
            if (const MemberSlot* s = block->FindSlotByJoinOrder(order); s != nullptr && s->host.Side() != 0)
                block->sidePeers[s->host.Side() - 1] = int8_t(s->index);
    } else if (me->pear.m_BattleStep == 8) {
        EmptySidePeers(*block);
    }
}

// ---- The battle host's gates ---------------------------------------------------------------

bool GAME_CNetworkCtrl::IsAllBattlersLoaded() const
{
    const NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    if (me == nullptr)
        return false;
    if (!IsBattleHost())
        return me->pear.m_BattleStep == kStepPlaying;
    for (const MemberSlot& s : block->slots)
        if (&s != me && s.InUse() && s.IsBattleMember() && s.host.battleSerial == me->host.battleSerial &&
            (s.host.flags & kMemberBattleHost) == 0 && s.pear.m_BattleStep < kStepLoading)
            return false;
    return true;
}

bool GAME_CNetworkCtrl::IsAllBattlersInterimDone()
{
    NetMemberBlock* block = Members();
    const MemberSlot* me = Myself();
    if (me == nullptr)
        return false;
    if (!IsBattleHost())
        return block->IsExistSession() && me->pear.m_BattleStep == kStepNextRound;
    const bool sessionHost = (me->host.flags & kMemberSessionHost) != 0;
    for (MemberSlot& s : block->slots) {
        const bool battleHost = (s.host.flags & kMemberBattleHost) != 0;
        if (s.InUse() && s.IsBattleMember() && s.host.battleSerial == me->host.battleSerial && !battleHost) {
            if (s.pear.m_BattleStep < kStepInterimDone)
                return false;
            continue;
        }
        // A member who went: the computer plays its side on, one slot per call.
        if (!IsComputer(s) && !battleHost && !s.InUse() && sessionHost &&
            (s.host.flags & kMemberSessionHost) == 0) {
            Send_SetCPU(s.index);
            return false;
        }
    }
    return true;
}

// ---- Decisions -----------------------------------------------------------------------------

bool GAME_CNetworkCtrl::IsDecisionKind(uint16_t kind)
{
    switch (kind) {
    case kMsgFixedPlayer:
    case kMsgCPUTeamMember:
    case kMsgFixEyeCatchMovie:
    case 29:
    case kMsgFixedTeamMember:
    case kMsgFixedAllResultSkip:
    case 35:
    case kMsgFixedInterimSkip:
    case kMsgFixedInterimResult:
    case 56:
        return true;
    default:
        return false;
    }
}

void GAME_CNetworkCtrl::OnDecision(const uint8_t* m, const NetMessageHeader& sender)
{
    using plat::bytes::U32;
    NetMemberBlock* block = Members();
    NetSession* session = Session();
    const MemberSlot* me = Myself();
    const uint16_t kind = NetMessageBuffer::DataKind(m);
    if (me == nullptr || !IsBattleHost() || ReadSerial(m) != me->host.battleSerial)
        return;
    if ((kind == kMsgFixedPlayer || kind == 29) && me->pear.m_BattleStep == kStepNone)
        return;
    const MemberSlot* from = SenderSlot(sender);
    if (from == nullptr || !from->IsBattleMember() || from->host.battleSerial != me->host.battleSerial) {
        Drop("a decision from a member outside the battle", kind);
        return;
    }
    const bool fromSessionHost = (from->host.flags & kMemberSessionHost) != 0;
    // The side the decision is for: the sender's own, or a computer's when the session host
    // speaks for it. Decisions without a side, which nothing here sends, count only from the
    // session host.
    int32_t side = -1;
    switch (kind) {
    case kMsgFixedPlayer:
    case kMsgFixEyeCatchMovie:
    case kMsgFixedTeamMember:
        side = m[8];
        break;
    case kMsgFixedAllResultSkip:
        side = m[4];
        break;
    case kMsgFixedInterimSkip:
    case kMsgFixedInterimResult:
        side = int32_t(U32(m + 4));
        break;
    default:
        break;
    }
    if (side >= 0) {
        const bool own = from->host.Side() == side + 1;
        const bool forComputer = fromSessionHost && IsComputer(block->slots[side]);
        if (!own && !forComputer) {
            Drop("a decision for a side that is not the sender's", kind);
            return;
        }
    } else if (!fromSessionHost) {
        Drop("a decision only the session host makes", kind);
        return;
    }
    PushToUser(BuildAck(uint16_t(kind + 1), me->host.battleSerial).bytes, sender.UserId());
    NetBattleRecord& record = session->battleRecord;
    switch (kind) {
    case kMsgFixedPlayer: {
        NetBattleSide& s = record.sides[side];
        s.choiceA = m[9];
        s.choiceB = m[10];
        s.choiceD = m[11];
        s.choiceC = m[12];
        s.choiceE = m[15];
        s.playerFixed = 1;
        BattleLog().Write(u"Battle->FixedPlayer( %d )\n", side);
        break;
    }
    case kMsgCPUTeamMember: {
        bool open = false;
        for (const NetBattleSide& s : record.sides)
            open = open || s.teamFixed == 0;
        if (!open)
            return;
        for (int32_t i = 0; i < NetMemberBlock::kSlots; ++i) {
            if (!IsComputer(block->slots[i]))
                continue;
            NetBattleSide& s = record.sides[i];
            s.choiceC |= 2;
            std::memcpy(s.team, m + 8 + 5 * i, sizeof s.team);
            std::memcpy(s.teamData, m + 52 + 64 * i, sizeof s.teamData);
            s.teamFixed = 1;
        }
        break;
    }
    case kMsgFixEyeCatchMovie:
        record.sides[side].movieFixed = 1;
        BattleLog().Write(u"[host]Battle->FixEyeCatchMovie( %d )\n", side);
        break;
    case 29:
        record.head.kind29Flag = 1;
        break;
    case kMsgFixedTeamMember: {
        NetBattleSide& s = record.sides[side];
        std::memcpy(s.team, m + 9, sizeof s.team);
        s.teamOption = m[14];
        std::memcpy(s.teamData, m + 16, sizeof s.teamData);
        s.teamFixed = 1;
        for (int32_t i = 0; i < NetMemberBlock::kSlots; ++i)
            if (const GameCharaEntry* first = GetGameState()->GetTeamMember(i, 0))
                record.sides[i].firstTeamMember = uint8_t(first->characterId());
        BattleLog().Write(u"[host] Battle->FixedTeamMember( %d )\n", side);
        break;
    }
    case kMsgFixedAllResultSkip:
        record.sides[side].skipState = NetSession::kSkipRequested;
        record.sides[side].allSkipFixed = 1;
        BattleLog().Write(u"[host]Battle->FixedAllResultSkip( %d )\n", side);
        break;
    case 35:
        if (record.head.resultStatus != 0 || record.head.abortStatus != 0)
            break;
        if (m[8] != 0) {
            record.head.abortStatus = 1;
            break;
        }
        for (int32_t i = 0; i < NetMemberBlock::kSlots; ++i) {
            NetBattleSide& s = record.sides[i];
            s.choiceA = m[32 + i];
            s.choiceD = m[36 + i];
            s.choiceC = m[40 + i];
            s.choiceE = m[48 + i];
            s.playerFixed = 1;
        }
        std::memcpy(record.result, m + 16, 16);
        record.head.resultWord = U32(m + 84);
        record.head.seeds[0] = U32(m + 92);
        record.head.seeds[1] = U32(m + 96);
        break;
    case kMsgFixedInterimSkip:
        record.sides[side].skipState = NetSession::kSkipRequested;
        BattleLog().Write(u"[host]Battle->FixedInterimSkip( %d )\n", side);
        break;
    case kMsgFixedInterimResult:
        record.sides[side].skipState = NetSession::kInterimResultFixed;
        BattleLog().Write(u"[host] Battle->FixedInterimResult( %d )\n", side);
        break;
    case 56:
        if (U32(m + 8) > record.head.highest56[0]) {
            record.head.highest56[0] = U32(m + 8);
            record.head.highest56[1] = U32(m + 12);
        }
        break;
    default:
        return;
    }
    Raise(kEvRecordChanged);
}

// ---- A battle member's decisions -----------------------------------------------------------

// A decision travels in resend slot 9 to the battle host, every 10 frames until its ack.
constexpr int32_t kDecisionInterval = 10;

int32_t GAME_CNetworkCtrl::StoreDecision(const GameMessage& m)
{
    const NetSession* session = Session();
    const MemberSlot* host = session != nullptr ? const_cast<NetSession*>(session)->PtrBattleHostSlot() : nullptr;
    if (host == nullptr || Myself() == nullptr || !Myself()->IsBattleMember())
        return 0;
    NetMessageHeader to;
    std::memcpy(to.bytes, host->link.address, sizeof to.bytes);
    // The battle host's own decisions reach it through the loop-back.
    if (host == Myself())
        to = NetMessageHeader::ForUser(kLoopbackUser);
    return Buffer().SetRepeat(kDecisionSlot, kDecisionInterval, m.bytes, to) != 0 ? 1 : 0;
}

void GAME_CNetworkCtrl::SendFixedPlayer(const int32_t decision[12])
{
    GameMessage m(kMsgFixedPlayer, 28);
    m.Put32(4, GetBattleSerial());
    m.Put8(8, uint8_t(decision[0]));
    m.Put8(9, uint8_t(decision[1]));
    m.Put8(10, uint8_t(decision[2]));
    m.Put8(11, uint8_t(decision[3]));
    m.Put8(12, decision[7] != 0 ? 2 : 0);
    m.Put8(13, uint8_t(decision[5]));
    m.Put8(14, uint8_t(decision[6]));
    m.Put8(15, uint8_t(decision[8]));
    m.Put32(20, uint32_t(decision[9]));
    m.Put16(24, uint16_t(decision[11]));
    if (StoreDecision(m) != 0)
        BattleLog().Write(u"send decision chara side %d\n", decision[0]);
}

void GAME_CNetworkCtrl::SendDecisionChara(int32_t player, int32_t first, int32_t second, const int32_t words[9])
{
    int32_t decision[12] = {player, first, second};
    for (int32_t i = 0; i < 9; ++i)
        decision[3 + i] = words[i];
    SendFixedPlayer(decision);
}

void GAME_CNetworkCtrl::SendDecision(int32_t slot, int32_t character, int32_t teamMember, int32_t a, int32_t b,
                                     int32_t c, int32_t d, uint8_t flag)
{
    int32_t decision[12] = {slot - 1, character, teamMember, a};
    decision[5] = flag;
    decision[6] = b;
    decision[8] = c;
    decision[9] = d;
    SendFixedPlayer(decision);
}

void GAME_CNetworkCtrl::SendSelectPlayer(int32_t side, int32_t a, int32_t b, int32_t c)
{
    const NetSession* session = Session();
    const MemberSlot* host = session != nullptr ? const_cast<NetSession*>(session)->PtrBattleHostSlot() : nullptr;
    if (host == nullptr)
        return;
    GameMessage m(kMsgSelectPlayer, 16);
    m.Put32(4, GetBattleSerial());
    m.Put8(8, uint8_t(side));
    m.Put8(9, uint8_t(a));
    m.Put8(10, uint8_t(b));
    m.Put8(11, uint8_t(c));
    if (host == Myself())
        PushToUser(m.bytes, kLoopbackUser);
    else
        Push(m.bytes, host->link.address);
}

void GAME_CNetworkCtrl::SendFixEyeCatchMovie(int32_t side, int32_t movie)
{
    GameMessage m(kMsgFixEyeCatchMovie, 12);
    m.Put32(4, GetBattleSerial());
    m.Put8(8, uint8_t(side));
    m.Put8(9, uint8_t(movie));
    StoreDecision(m);
}

int32_t GAME_CNetworkCtrl::Send_SelectedTeam(int32_t side, const uint8_t members[5], int32_t option,
                                             const uint8_t teamData[64])
{
    GameMessage m(kMsgFixedTeamMember, 80);
    m.Put32(4, GetBattleSerial());
    m.Put8(8, uint8_t(side));
    std::memcpy(m.bytes + 9, members, 5);
    m.Put8(14, uint8_t(option));
    std::memcpy(m.bytes + 16, teamData, 64);
    BattleLog().Write(u"Send_SelectedTeam( %d )\n", side);
    return StoreDecision(m);
}

void GAME_CNetworkCtrl::Send_CPUTeamMember()
{
    const NetMemberBlock* block = Members();
    GameState* state = GetGameState();
    GameMessage m(kMsgCPUTeamMember, 308);
    m.Put32(4, GetBattleSerial());
    for (int32_t k = 0; k < NetMemberBlock::kSlots; ++k) {
        // Every side's first member carries its record's byte 44 as it is; the team itself
        // goes only for the sides the computer plays.
        if (const GameCharaEntry* first = state->GetTeamMember(k, 0))
            m.Put8(48 + size_t(k), reinterpret_cast<const uint8_t*>(first)[44]);
        if (block == nullptr || !IsComputer(block->slots[k]))
            continue;
        for (int32_t member = 0; member < 5; ++member)
            if (const GameCharaEntry* entry = state->GetTeamMember(k, member))
                m.Put8(8 + 5 * size_t(k) + size_t(member), uint8_t(entry->characterId()));
        std::memcpy(m.bytes + 52 + 64 * k, state->GetSideTeamData(k), GameState::kTeamDataBytes);
    }
    BattleLog().Write(u"[host]Send_CPUTeamMember()\n", {});
    StoreDecision(m);
}

void GAME_CNetworkCtrl::SendFixedAllResultSkip(int32_t side)
{
    GameMessage m(kMsgFixedAllResultSkip, 12);
    m.Put8(4, uint8_t(side));
    m.Put32(8, GetBattleSerial());
    StoreDecision(m);
}

void GAME_CNetworkCtrl::SendFixedInterimSkip(int32_t side)
{
    GameMessage m(kMsgFixedInterimSkip, 12);
    m.Put32(4, uint32_t(side));
    m.Put32(8, GetBattleSerial());
    StoreDecision(m);
}

// ---- Battle preparation ----------------------------------------------------------------------

void GAME_CNetworkCtrl::AssignPlayerNumbers()
{
    GameState* state = GetGameState();
    const MemberSlot* me = Myself();
    const int32_t mySide = me != nullptr ? me->host.Side() : 0;
    if (mySide == 0) {
        for (int32_t s = 0; s < GameState::kPlayerCount; ++s)
            state->sidePlayerNumbers[s] = s;
        return;
    }
    // The local player keeps its own number whatever side the session gave it; the remote
    // sides take 1, 2, 3 in side order.
    int32_t next = 1;
    for (int32_t s = 0; s < GameState::kPlayerCount; ++s)
        state->sidePlayerNumbers[s] = s + 1 == mySide ? state->GetMainPlayer() : next++;
}

void GAME_CNetworkCtrl::PrepareBattle()
{
    GameState* state = GetGameState();
    state->EntryPlayer(0);
    state->EntryPlayer(1);
    AssignPlayerNumbers();
    NetMemberBlock* block = Members();
    NetSession* session = Session();
    MemberSlot* me = Myself();
    if (block == nullptr || session == nullptr || me == nullptr)
        return;
    const MemberSlot* leader = block->Leader();
    if (leader != nullptr && leader->IsBattleMember() && leader->host.Side() != 0 &&
        leader->host.battleSerial == me->host.battleSerial) {
        me->link.ready = 1;
        for (int32_t s = 0; s < NetMemberBlock::kSlots; ++s) {
            me->link.takeoverFrames[s] = 0;
            me->link.takeoverSent[s] = 0;
        }
        for (int32_t value = 1; value <= 4; ++value)
            session->battleRecord.m_ReadyMask |= uint8_t(value);
    }
    if ((me->host.flags & kMemberBattleHost) != 0) {
        // The battle's seeds reach the other members with the match record.
        QX_Timer* timer = QX_CProcessTimeMeter::GetInstance()->GetTimer();
        for (uint32_t& seed : session->battleRecord.head.seeds)
            seed = GetRandomNum32(0) ^ (timer != nullptr ? timer->GetTime() : 0u);
        Raise(kEvRecordChanged);
    }
}

// ---- Operations the online flow and the member records still owe -----------------------------
// Each answers what lets an online match go on (connected, no pending step, no code) and
// says once on stderr that it is still a stand-in, so a run shows what is not real yet.

namespace {
void SayStandInOnce(bool& said, const char* name)
{
    if (said)
        return;
    said = true;
    std::fprintf(stderr, "online: stand-in GAME_CNetworkCtrl::%s (not built yet)\n", name);
}
} // namespace

int32_t GAME_CNetworkCtrl::GetOwnMemberSlot() const
{
    const MemberSlot* me = Myself();
    return me != nullptr ? me->host.Side() : 0;
}

// Still stand-ins: the battle key record's set-up hand-over and its session word, which no
// operation of the battle controller answers yet (the online battle controller owns them).
int32_t GAME_CNetworkCtrl::SetupStep()
{
    static bool said = false;
    SayStandInOnce(said, "SetupStep");
    return 1;
}

int32_t GAME_CNetworkCtrl::GetSessionWord() const
{
    static bool said = false;
    SayStandInOnce(said, "GetSessionWord");
    return 0;
}

int32_t GAME_CNetworkCtrl::GetDisconnectCode() const { return NetworkFlow::GetDisconnectCode(); }

int32_t GAME_CNetworkCtrl::GetSessionStateByte() const
{
    const NetSession* session = Session();
    return session != nullptr ? session->matchState & 0xFF : 0;
}

bool GAME_CNetworkCtrl::IsResultStepPending() const { return NetworkFlow::RankingUploadJob() != 0; }

void GAME_CNetworkCtrl::ReportResult(int32_t code, int32_t flag)
{
    if (!IsExistSession())
        return;
    switch (code) {
    case NETBATTLESTEP_BATTLE_RESULT:
        SetBattleStep12(flag != 0);
        break;
    case 13:
        SetBattleStep13();
        break;
    case 14:
        SetBattleStep14();
        break;
    case 15:
        SetBattleStep15();
        break;
    case 16:
        SetBattleStep16();
        break;
    case 17:
        SetBattleStep17(flag != 0);
        break;
    default:
        break;
    }
}

// A member stays in its slot while it is connected: a member who leaves, or whom the session
// host drops after its silence, gives the slot up (SetData_LeaveSlot).
int32_t GAME_CNetworkCtrl::GetMemberConnection(int32_t member) const
{
    const NetMemberBlock* block = Members();
    if (block == nullptr || member < 0 || member >= NetMemberBlock::kSlots)
        return 0;
    return block->slots[member].InUse() ? 1 : 0;
}

// Still a stand-in: no message of the battle controller carries a member's join-slot data yet
// (the online battle controller's messages own it).
void GAME_CNetworkCtrl::SendJoinSlot(int32_t member)
{
    static bool said = false;
    (void)member;
    SayStandInOnce(said, "SendJoinSlot");
}

// The leave code is the member's published battle step (22 back to the room, 24 a failed
// round-trip check outside a room).
void GAME_CNetworkCtrl::SetLeaveCode(int32_t code) { SetBattleStep(code); }

int32_t GAME_CNetworkCtrl::GetMemberPing(int32_t member) const
{
    // The screens name a member by its side (0-3); the network server measures by slot.
    const NetMemberBlock* block = Members();
    GAME_CNetworkServer* server = Server();
    if (block == nullptr || server == nullptr)
        return -1;
    for (const MemberSlot& s : block->slots)
        if (s.InUse() && s.host.Side() == member + 1)
            return server->GetMemberPing(s.index);
    return -1;
}
