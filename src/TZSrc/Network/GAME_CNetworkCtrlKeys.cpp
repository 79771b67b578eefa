// The key exchange of an online battle: every player adds one key word a frame for its own
// side and sends it, repeated in 20 messages, to the other sides' peers and the battle host;
// a frame is played only once all four sides' keys for it are in. A missing key stalls the
// frame and is asked for; side 0 decides when the input delay grows, and every peer adds
// the frame at the same play frame. A side whose peer went passes to the computer at the
// play frame the battle host chose, on every peer alike.
#include <algorithm>

#include "QXLib/Online/CNetworkLog.h"
#include "QXLib/Online/NetMessageBuffer.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/QX_CNetworker.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/GameMessages.h"
#include "TZSrc/Network/NetSession.h"
#include "platform/ByteReader.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Log.h"

namespace {

CNetworkLog& KeyLog() { return CNetworkLog::GetInstance(); }

// The two top bits of a key word are signals, not keys: side 0 sets 0x8000 to announce a longer
// input delay, the other sides set 0x4000 after a late frame. GetKey strips both before it hands
// the word on.
constexpr uint16_t kDelaySignalBit = 0x4000;
constexpr uint16_t kSlowDownBit = 0x8000;
constexpr int32_t kPeriod = 40;
// A takeover is set this many play frames ahead, so that the key messages can carry its frame
// number to the peers before they get there.
constexpr int32_t kTakeoverAhead = 180;
const std::initializer_list<CNetworkLog::Arg> kNoArgs{};

// A side a person still plays (the person word of its character record).
bool IsHumanSide(GameState* state, int32_t side)
{
    const GameCharaEntry* chara = state != nullptr ? state->GetPlayerChara(side) : nullptr;
    return chara != nullptr && chara->isPlayer();
}

// The computer plays the side on: its character and its five team members lose the person
// word, and the match's player record names a computer.
void HandToComputer(GameState& state, int32_t side)
{
    // A record that is not there is passed over, so a side with fewer team members is handed over
    // as far as it exists.
    if (GameCharaEntry* chara = state.GetPlayerChara(side))
        chara->settings[GameCharaEntry::kPersonWord] = 0;
    for (int32_t member = 0; member < 5; ++member)
        if (GameCharaEntry* m = state.GetTeamMember(side, member))
            m->settings[GameCharaEntry::kPersonWord] = 0;
    GameMatchPlayer& player = state.matchPlayers[side];
    player.localPerson = 0;
    // A grade already chosen stays; only a negative one is raised to 0, since the side now needs a
    // valid grade.
    if (player.computerGrade < 0)
        player.computerGrade = 0;
}

} // namespace

// Null without a session. BuildKeyBufferMessage and RequestKeys use the result untested, so their
// callers check it first.
NetKeyBuffer* GAME_CNetworkCtrl::Keys() const
{
    NetSession* session = Session();
    return session != nullptr ? &session->battleRecord.keys : nullptr;
}

bool GAME_CNetworkCtrl::IsPlayer() const
{
    const MemberSlot* me = Myself();
    return me != nullptr && (me->host.flags & kMemberSideBits) != 0;
}

// Side() counts from 1 and the key arrays from 0: Side() 3 gives 2 here. A watcher, whose Side()
// is 0, and a peer without a slot both give -1.
int32_t GAME_CNetworkCtrl::MySide() const
{
    const MemberSlot* me = Myself();
    return me != nullptr ? me->host.Side() - 1 : -1;
}

// Sides and member slots are numbered apart: with sidePeers[2] at 0, side 2 is played from slot 0.
// Null means that nobody is linked to the side, which CheckLostMembers takes as a lost player.
MemberSlot* GAME_CNetworkCtrl::SidePeer(int32_t side) const
{
    NetMemberBlock* block = Members();
    if (block == nullptr || side < 0 || side >= NetMemberBlock::kSlots)
        return nullptr;
    const int8_t slot = block->sidePeers[side];
    return slot >= 0 && slot < NetMemberBlock::kSlots ? &block->slots[slot] : nullptr;
}

// ---- The battle's start ----------------------------------------------------------------------

void GAME_CNetworkCtrl::InitKeyBuffers(int32_t set, int32_t delay)
{
    NetSession* session = Session();
    NetKeyBuffer* k = Keys();
    if (k == nullptr)
        return;
    // A negative delay asks for one drawn from the battle before: a last delay of 6 gives 6 / 2 +
    // 1 = 4. It has to be read here, before m_InputDelay is overwritten below.
    if (delay < 0)
        delay = k->m_InputDelay / 2 + 1;
    delay = std::clamp(delay, 0, int32_t(NetKeyBuffer::kMaxDelay));
    k->m_KeySet = set;
    k->m_PlayFrame = 0;
    k->m_StallCount = 0;
    k->m_RequestCount = 0;
    k->m_SlowMark = 0;
    k->m_DelaySignal = 0;
    k->m_PeriodCount = 0;
    k->m_SlowPeriods = 0;
    k->frameCounter = 0;
    for (uint8_t& w : k->m_RequestWait)
        w = 0;
    for (auto& row : session->battleRecord.rttRequest)
        for (uint32_t& w : row)
            w = 0;
    for (auto& row : session->battleRecord.rttResponse)
        for (uint32_t& w : row)
            w = 0;
    std::fill(k->m_Keys.begin(), k->m_Keys.end(), uint16_t(0));
    // A player's first `delay` frames play no keys; a watcher takes what the players send.
    const bool player = IsPlayer();
    // With delay 4 every count starts at 4: frames 0 to 3 pass the check with the zero keys just
    // filled in, and the first local key is stored for frame 4. A watcher starts with count 1, so
    // only frame 0 is free, and with delay 0.
    k->m_InputDelay = player ? uint8_t(delay) : 0;
    for (uint16_t& count : k->m_RecvFrame)
        count = player ? uint16_t(delay) : 1;
    m_KeyExchange = 0;
    // While m_KeyHalt is set, AddLocalKey takes no key and StepKeyFrame does not advance.
    m_KeyHalt = 1;
}

// ---- The local side ---------------------------------------------------------------------------

GameMessage GAME_CNetworkCtrl::BuildKeyBufferMessage(int32_t side, uint16_t count, bool withTakeovers) const
{
    // The count is one past the newest frame, and the keys go out newest first: count 100 puts
    // frame 99 at byte 24, frame 98 at byte 26 and so on. Early in the battle fewer keys exist
    // than a message holds, so n is cut to the count and no frame number falls below 0.
    const NetKeyBuffer* k = Keys();
    const int32_t n = std::min<int32_t>(kKeyBufferMaxKeys, count);
    GameMessage m(kMsgKeyBuffer, uint16_t(24 + 2 * n));
    m.Put32(4, GetBattleSerial());
    m.Put16(8, count);
    m.Put32(12, uint32_t(k->m_KeySet));
    m.Put8(16, uint8_t(side));
    m.Put8(17, uint8_t(n));
    for (int32_t i = 0; i < n; ++i)
        m.Put16(24 + 2 * size_t(i), k->Key(side, uint32_t(count - 1 - i)));
    // Bytes 18, 20 and 22 carry the takeover frames of sides 1 to 3; the receiver skips a zero.
    // takeoverSent is marked while the message is built, so only a message that goes to all peers
    // may ask for them. An answer to a single peer passes false, or the others would miss the
    // frame.
    if (withTakeovers) {
        MemberSlot* me = Myself();
        GameState* state = GetGameState();
        for (int32_t s = 1; s < NetMemberBlock::kSlots; ++s) {
            const uint16_t frame = me->link.takeoverFrames[s];
            if (frame == 0 || me->link.takeoverSent[s] != 0 || !IsHumanSide(state, s))
                continue;
            m.Put16(18 + 2 * size_t(s - 1), frame);
            me->link.takeoverSent[s] = 1;
            KeyLog().Write(u"[host]Send CPU Request Frame:%d side:%d\n", {int32_t(frame), s});
        }
    }
    return m;
}

// Stores the key behind the side's last one, which lies the input delay ahead of the play frame,
// and sends it with the keys before it. Returns 0, with nothing stored or sent, when keys are
// halted or the side is not the local one.
int32_t GAME_CNetworkCtrl::AddLocalKey(int32_t side, uint16_t key)
{
    NetKeyBuffer* k = Keys();
    if (m_KeyHalt != 0 || k == nullptr || Myself() == nullptr || side != MySide())
        return 0;
    // While side 0 has its mark set, each of its keys carries the announcement, so the loss of one
    // message does not lose it.
    if (side == 0 && k->m_SlowMark != 0)
        key |= kSlowDownBit;
    if (side != 0 && QXDX_CRenderer::IsLateFrame()) {
        key |= kDelaySignalBit;
        KeyLog().Write(u"Add delay signal side:%d\n", side);
    }
    k->SetKey(side, k->m_RecvFrame[side], key);
    ++k->m_RecvFrame[side];
    // Built after the count was raised, so the new key is the first one in the message. Only the
    // battle host adds takeover frames.
    const GameMessage m = BuildKeyBufferMessage(side, k->m_RecvFrame[side], IsBattleHost());
    const MemberSlot* me = Myself();
    for (int32_t s = 0; s < NetMemberBlock::kSlots; ++s)
        if (s != side)
            if (const MemberSlot* peer = SidePeer(s); peer != nullptr && peer != me)
                Push(m.bytes, peer->link.address);
    // A battle host that plays no side is not found among the side peers, yet it needs the keys
    // too, to answer requests for them.
    if (MemberSlot* host = Session()->PtrBattleHostSlot(); host != nullptr && host != me)
        Push(m.bytes, host->link.address);
    // The keys leave now instead of with the frame's end.
    if (m_Buffer == nullptr)
        if (QX_CNetworker* networker = GetNetworker())
            networker->SendQueued();
    return 1;
}

// Gives the side's key for the current play frame, or 0 for a side or frame out of range. Though
// const, it writes to the shared key buffer: the signal bits it strips become m_SlowMark and
// m_DelaySignal, which CheckKeyFrame and UpdateInputDelay use later.
uint16_t GAME_CNetworkCtrl::GetKey(int32_t side) const
{
    NetKeyBuffer* k = Keys();
    if (k == nullptr || side < 0 || side >= NetKeyBuffer::kSides || k->m_PlayFrame >= NetKeyBuffer::kFrames)
        return 0;
    uint16_t w = k->Key(side, k->m_PlayFrame);
    if ((w & kSlowDownBit) != 0) {
        const int32_t mine = MySide();
        // Sides 1 to 3 take the announcement only in frames 0 to 19 of a 40 frame period.
        // UpdateInputDelay acts on it at frame 20, and keys still marked after that would
        // otherwise start a second increase.
        if (side == 0 && mine >= 1 && mine <= 3 && k->m_PlayFrame % kPeriod < kPeriod / 2)
            k->m_SlowMark = 1;
        w &= uint16_t(~kSlowDownBit);
    }
    if ((w & kDelaySignalBit) != 0) {
        k->m_DelaySignal = 1;
        w &= uint16_t(~kDelaySignalBit);
    }
    return w;
}

// Advances the play frame and then carries out the takeovers set for the new frame. Nothing moves
// while m_KeyHalt is set.
void GAME_CNetworkCtrl::StepKeyFrame()
{
    NetKeyBuffer* k = Keys();
    const MemberSlot* me = Myself();
    if (m_KeyHalt != 0 || k == nullptr)
        return;
    ++k->m_PlayFrame;
    GameState* state = GetGameState();
    if (me == nullptr || state == nullptr)
        return;
    for (int32_t s = 1; s < NetMemberBlock::kSlots; ++s) {
        // Zero means no takeover. The match is exact, so a peer must know the frame number before
        // its play frame gets there.
        if (me->link.takeoverFrames[s] == 0 || me->link.takeoverFrames[s] != k->m_PlayFrame)
            continue;
        if (!IsHumanSide(state, s))
            continue;
        HandToComputer(*state, s);
        KeyLog().Write(u"[player]set cpu frame:%d side:%d\n", {int32_t(k->m_PlayFrame), s});
    }
}

// Returns 1 when the current frame may be played and 0 when it has to wait. The value matters only
// to a watcher: zero keeps it from sending a request while it waits.
int32_t GAME_CNetworkCtrl::Exchange(int32_t value)
{
    CheckKeyFrame(value);
    return m_FrameStalled == 0 ? 1 : 0;
}

// ---- The frame's check -----------------------------------------------------------------------

void GAME_CNetworkCtrl::RequestKeys(MemberSlot& target, int32_t side)
{
    // Asks for the side's keys from the play frame on, then waits m_InputDelay checks before
    // asking again. With delay 4 the next four checks count down to 0 and the fifth one sends the
    // next request.
    NetKeyBuffer* k = Keys();
    GameMessage m(kMsgKeyRequest, 16);
    m.Put32(4, GetBattleSerial());
    m.Put16(8, k->m_PlayFrame);
    m.Put16(10, uint16_t(side));
    m.Put32(12, uint32_t(k->m_KeySet));
    Push(m.bytes, target.link.address);
    ++k->m_RequestCount;
    k->m_RequestWait[side] = k->m_InputDelay;
}

// One member in use at an ending step is enough. Step 13 counts only for match kind 0 and step 14
// only for kind 1; the other listed steps count for both, and further kinds give false. The block
// is used untested, so the caller must have one.
bool GAME_CNetworkCtrl::IsBattleEnding() const
{
    const NetMemberBlock* block = Members();
    const int32_t kind = block->header.MatchKind();
    for (const MemberSlot& s : block->slots) {
        if (!s.InUse())
            continue;
        switch (s.pear.m_BattleStep) {
        case 12:
        case 15:
        case 16:
        case 17:
        case 18:
        case 20:
            if (kind == 0 || kind == 1)
                return true;
            break;
        case 13:
            if (kind == 0)
                return true;
            break;
        case 14:
            if (kind == 1)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// Decides whether the play frame can be played and leaves the answer in m_FrameStalled. Players, a
// battle host without a side and watchers each take their own path, and only players adjust the
// input delay.
void GAME_CNetworkCtrl::CheckKeyFrame(int32_t allowRequest)
{
    m_FrameStalled = 0;
    NetKeyBuffer* k = Keys();
    MemberSlot* me = Myself();
    if (k == nullptr || me == nullptr)
        return;
    NetSession* session = Session();
    // Play is held until highest56[0] reaches the awaited value. ApplyBattleInfo brings that
    // number in with the record's head, so a guest goes on once the battle host's record has
    // caught up.
    if (k->m_SyncWait != 0) {
        if (session->battleRecord.head.highest56[0] < k->m_SyncWait) {
            m_KeyHalt = 1;
            m_FrameStalled = 1;
            return;
        }
        k->m_SyncWait = 0;
    }
    // Once a member is at an ending step its keys may stop coming, so from here on nobody waits
    // for keys.
    if (IsBattleEnding()) {
        m_KeyHalt = 0;
        m_FrameStalled = 0;
        return;
    }
    const bool readyComplete = session->battleRecord.m_ReadyMask == NetBattleRecord::kReadyComplete;
    MemberSlot* battleHost = session->PtrBattleHostSlot();
    if (IsPlayer()) {
        const int32_t mine = MySide();
        for (int32_t s = 0; s < NetKeyBuffer::kSides; ++s) {
            if (s == mine)
                continue;
            // The count is one past the last key held: count 5 covers frames 0 to 4, so play frame
            // 5 has to wait.
            if (k->m_PlayFrame < k->m_RecvFrame[s]) {
                k->m_RequestWait[s] = 0;
                continue;
            }
            // Until the ready mask is complete the battle host is asked, and it passes the request
            // on if it lacks the keys; afterwards the side's own peer is asked directly.
            MemberSlot* target = readyComplete ? SidePeer(s) : battleHost;
            if (target == nullptr || (target->host.flags & kMemberComputer) != 0 ||
                (Members()->slots[s].host.flags & kMemberComputer) != 0)
                continue; // nobody to wait for
            if (k->m_RequestWait[s] == 0)
                RequestKeys(*target, s);
            else
                --k->m_RequestWait[s];
            // The check ends at the first missing side, so a frame adds one stall per check
            // however many sides are missing.
            ++k->m_StallCount;
            m_KeyHalt = 1;
            m_FrameStalled = 1;
            return;
        }
        // A key marked by a late frame on another side takes one stall off the count, so that slow
        // drawing there weighs less towards a longer delay.
        if (k->m_DelaySignal != 0) {
            if (k->m_StallCount > 0)
                --k->m_StallCount;
            k->m_DelaySignal = 0;
        }
        UpdateInputDelay();
        return;
    }
    if (IsBattleHost()) {
        // Here the loop goes on past a missing side, so the battle host asks for all missing keys
        // in one check. A side without a peer does not hold it up.
        for (int32_t s = 0; s < NetKeyBuffer::kSides; ++s) {
            if (k->m_PlayFrame < k->m_RecvFrame[s]) {
                k->m_RequestWait[s] = 0;
                continue;
            }
            if (MemberSlot* peer = SidePeer(s)) {
                if (k->m_RequestWait[s] == 0)
                    RequestKeys(*peer, s);
                else
                    --k->m_RequestWait[s];
                m_FrameStalled = 1;
            }
        }
        return;
    }
    // A watcher: the four sides arrive together.
    if (k->m_PlayFrame < k->m_RecvFrame[0]) {
        k->m_RequestWait[0] = 0;
        return;
    }
    MemberSlot* leader = Members()->Leader();
    if (leader == nullptr)
        return;
    m_FrameStalled = 1;
    if (k->m_RequestWait[0] != 0) {
        --k->m_RequestWait[0];
    } else if (allowRequest != 0) {
        GameMessage m(kMsgKeyRequestAll, 16);
        m.Put32(4, GetBattleSerial());
        m.Put16(8, k->m_PlayFrame);
        m.Put32(12, uint32_t(k->m_KeySet));
        Push(m.bytes, leader->link.address);
        // InitKeyBuffers gives a watcher delay 0, and with that the next stalled check may ask
        // again at once.
        k->m_RequestWait[0] = k->m_InputDelay;
        ++k->m_RequestCount;
    }
}

// Side 0 measures the stalls and announces an increase at a period's start; every player carries
// it out at the period's middle. Example with delay 6: side 0 sets its mark at frame 80, its keys
// for frame 86 and later carry the bit, and all players go to delay 7 at frame 100.
void GAME_CNetworkCtrl::UpdateInputDelay()
{
    NetKeyBuffer* k = Keys();
    if (k->m_InputDelay >= NetKeyBuffer::kMaxDelay) {
        k->m_SlowMark = 0;
        return;
    }
    const int32_t r = k->m_PlayFrame % kPeriod;
    if (r == 0) {
        if (MySide() == 0) {
            ++k->m_PeriodCount;
            // More than 5 stalls within one period are enough for an immediate increase.
            if (k->m_StallCount > 5) {
                k->m_SlowMark = 1;
                k->m_PeriodCount = k->m_SlowPeriods = 0;
                k->m_StallCount = 0;
                return;
            }
            // Otherwise the sixth period start decides: three or more of the periods counted
            // before it must have had at least two stalls. Occasional stalls therefore never
            // lengthen the delay, and both counts start afresh.
            if (k->m_PeriodCount >= 6) {
                k->m_SlowMark = k->m_SlowPeriods >= 3 ? 1 : 0;
                k->m_PeriodCount = k->m_SlowPeriods = 0;
                k->m_StallCount = 0;
                return;
            }
            if (k->m_StallCount > 1)
                ++k->m_SlowPeriods;
        }
        k->m_SlowMark = 0;
        k->m_StallCount = 0;
        return;
    }
    if (k->m_PlayFrame % (kPeriod / 2) == 0 && k->m_SlowMark != 0) {
        // m_FrameStalled makes Exchange return 0 for this check, so the frame is held once while
        // the delay grows. Unlike a missing key, it does not set m_KeyHalt, so AddLocalKey is not
        // blocked by it.
        ++k->m_InputDelay;
        k->m_SlowMark = 0;
        m_FrameStalled = 1;
        return;
    }
    // A mark left over in the second half is dropped, so it cannot act in the next period.
    if (r > kPeriod / 2)
        k->m_SlowMark = 0;
}

// Returns false when the battle cannot go on here. A guest leaves the matter to the battle host; a
// host that only watches needs peers for sides 0 and 1; a host that plays sets a takeover for each
// lost side.
bool GAME_CNetworkCtrl::CheckLostMembers()
{
    MemberSlot* me = Myself();
    NetKeyBuffer* k = Keys();
    if (me == nullptr || k == nullptr)
        return false;
    if (!IsBattleHost())
        return true;
    const int32_t mine = MySide();
    if (mine < 0)
        return SidePeer(0) != nullptr && SidePeer(1) != nullptr;
    for (int32_t s = 0; s < NetKeyBuffer::kSides; ++s) {
        if (s == mine || SidePeer(s) != nullptr || (Members()->slots[s].host.flags & kMemberComputer) != 0 ||
            me->link.takeoverFrames[s] != 0)
            continue;
        // A loss seen at play frame 1000 gives takeover frame 1180. It is set once: the test above
        // skips a side that has a frame, so later calls do not push it back.
        me->link.takeoverFrames[s] = uint16_t(k->m_PlayFrame + kTakeoverAhead);
        KeyLog().Write(u"[host]lost member Side:%d Frame:%d\n", {s, int32_t(k->m_PlayFrame)});
    }
    return true;
}

// ---- The key messages ------------------------------------------------------------------------

void GAME_CNetworkCtrl::OnKeyMessage(const uint8_t* m, const NetMessageHeader& sender)
{
    using plat::bytes::I32;
    using plat::bytes::U16;
    NetKeyBuffer* k = Keys();
    MemberSlot* me = Myself();
    if (k == nullptr || me == nullptr || !me->IsBattleMember() || ReadSerial(m) != GetBattleSerial())
        return;
    // Key messages flow only once play has begun, so a peer still at the loading step moves to
    // playing even if the battle start message was lost.
    EnterPlayStep();
    const uint16_t kind = NetMessageBuffer::DataKind(m);
    MemberSlot* from = SenderSlot(sender);
    switch (kind) {
    case kMsgKeyBuffer: {
        const int32_t side = m[16];
        // A side's keys come from that side's own peer or from the battle host.
        if (from == nullptr || (from->host.Side() != side + 1 && (from->host.flags & kMemberBattleHost) == 0)) {
            Drop("Msg_KeyBuffer for a side that is not the sender's", kind);
            return;
        }
        MemberSlot* host = Session()->PtrBattleHostSlot();
        if (!IsBattleHost() && host != nullptr && from == host) {
            // The takeover frames are read before the key checks, so a message whose keys are too
            // old still delivers them. The first frame heard for a side stays.
            for (int32_t s = 1; s < NetMemberBlock::kSlots; ++s) {
                const uint16_t v = U16(m + 18 + 2 * size_t(s - 1));
                if (v != 0 && me->link.takeoverFrames[s] == 0) {
                    me->link.takeoverFrames[s] = v;
                    KeyLog().Write(u"[guest]Get CPU fram:%d side:%d\n", {int32_t(v), s});
                }
            }
        }
        const uint16_t f = U16(m + 8);
        const uint16_t c = k->m_RecvFrame[side];
        if (I32(m + 12) != k->m_KeySet) {
            KeyLog().Write(u"Msg_KeyBuffer:lost frame packet\n", kNoArgs);
            return;
        }
        if (f < k->m_PlayFrame) {
            KeyLog().Write(u"Msg_KeyBuffer from side[%d]:old frame packet\n", side);
            // The numbers go to the log service as they are, without the time prefix.
            if (auto* log = zel::GetServices().Log())
                log->Write(CNetworkLog::FormatMessage(u"%d %d\n", {int32_t(k->m_PlayFrame), int32_t(f)}));
            return;
        }
        // The new keys must join those already held. With 20 keys a message and count 100, f = 120
        // brings frames 100 to 119 and fits, while f = 121 would leave a hole at frame 100.
        if (int32_t(f) - int32_t(c) > kKeyBufferMaxKeys) {
            KeyLog().Write(u"Msg_KeyBuffer:lost frame packet\n", kNoArgs);
            return;
        }
        if (f < c) {
            KeyLog().Write(u"Msg_KeyBuffer:setted frame packet\n", kNoArgs);
            return;
        }
        const int32_t n = m[17];
        for (int32_t i = 0; i < n; ++i)
            k->SetKey(side, uint32_t(f - 1 - i), U16(m + 24 + 2 * size_t(i)));
        k->m_RecvFrame[side] = f;
        k->m_RequestCount = 0;
        return;
    }
    case kMsgKeyBufferAll: {
        // Every side's keys at once come only from the session host.
        if (from == nullptr || (from->host.flags & kMemberSessionHost) == 0) {
            Drop("Msg_KeyBufferAll from a member that is not the session host", kind);
            return;
        }
        const uint16_t f = U16(m + 8);
        // Wrong key set, already played, or too far ahead to join up: the message is dropped
        // whole, and the watcher's next request fetches the rows again.
        if (I32(m + 12) != k->m_KeySet || f < k->m_PlayFrame || int32_t(f) - int32_t(k->m_RecvFrame[0]) > 40)
            return;
        const int32_t n = m[17];
        for (int32_t i = 0; i < n; ++i)
            for (int32_t s = 0; s < NetKeyBuffer::kSides; ++s)
                k->SetKey(s, uint32_t(f - 1 - i), U16(m + 18 + 8 * size_t(i) + 2 * size_t(s)));
        for (uint16_t& count : k->m_RecvFrame)
            count = f;
        k->m_RequestCount = 0;
        // Byte 16 tells how far the sender had got: 0 ends the catching up, 1 means these rows
        // reach its newest frame and lowers m_CatchUp to 1, and 2, with more to follow, leaves it
        // unchanged.
        if (m_CatchUp != 0) {
            if (m[16] == 0)
                m_CatchUp = 0;
            else if (m[16] == 1 && m_CatchUp > 1)
                m_CatchUp = 1;
        }
        return;
    }
    case kMsgKeyRequest: {
        if (from == nullptr || from == me)
            return;
        const bool relay = IsBattleHost() && Session()->battleRecord.m_ReadyMask != NetBattleRecord::kReadyComplete;
        const int32_t side = U16(m + 10);
        const uint16_t frame = U16(m + 8);
        if (I32(m + 12) == k->m_KeySet) {
            const uint16_t c = k->m_RecvFrame[side];
            if (frame < c) {
                // The answer must start at the frame asked for, not at the newest. With 20 keys a
                // message, frame 50 and 100 held, it is built with count 70 and carries frames 50
                // to 69.
                const uint16_t count = c - frame <= kKeyBufferMaxKeys ? c : uint16_t(frame + kKeyBufferMaxKeys);
                Push(BuildKeyBufferMessage(side, count, false).bytes, from->link.address);
                return;
            }
        }
        // The battle host lacks the keys and hands the request to the side's peer. That peer
        // answers the host, so the first asker gets the keys with a later request.
        if (relay)
            if (MemberSlot* peer = SidePeer(side); peer != nullptr && peer != me)
                Push(m, peer->link.address);
        return;
    }
    case kMsgKeyRequestAll: {
        if (from == nullptr || from == me || I32(m + 12) != k->m_KeySet)
            return;
        const uint16_t frame = U16(m + 8);
        // The rows end where every played side's keys are held (the own side and those with
        // a peer): a row beyond a side's count would hand the watcher that side's zeros.
        uint16_t c = 0xFFFF;
        for (int32_t s = 0; s < NetKeyBuffer::kSides; ++s)
            if (s == MySide() || SidePeer(s) != nullptr)
                c = std::min(c, k->m_RecvFrame[s]);
        // 0xFFFF means that no played side was found. Without a key at the asked frame there is no
        // answer, and the watcher asks again.
        if (c == 0xFFFF || frame >= c)
            return;
        // At most 40 frames are covered at once: asked from frame 100 with 180 held, the rows end
        // at 140 and byte 16 is 2. With 130 held they end at 130 and it is 1.
        const bool whole = c - frame <= 40;
        const uint16_t end = whole ? c : uint16_t(frame + 40);
        const int32_t n = std::min<int32_t>(kKeyBufferAllMaxRows, end);
        GameMessage all(kMsgKeyBufferAll, uint16_t(18 + 8 * n));
        all.Put32(4, GetBattleSerial());
        all.Put16(8, end);
        all.Put32(12, uint32_t(k->m_KeySet));
        all.Put8(16, whole ? 1 : 2);
        all.Put8(17, uint8_t(n));
        for (int32_t i = 0; i < n; ++i)
            for (int32_t s = 0; s < NetKeyBuffer::kSides; ++s)
                all.Put16(18 + 8 * size_t(i) + 2 * size_t(s), k->Key(s, uint32_t(end - 1 - i)));
        Push(all.bytes, from->link.address);
        return;
    }
    default:
        return;
    }
}
