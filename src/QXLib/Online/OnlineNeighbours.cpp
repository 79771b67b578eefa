/*
 * Answers the online layer's questions about the session and hands out the subsystems it depends
 * on. The global pointers start null; a getter that returns a reference falls back to an inert
 * object, while the texts and the networker come back as null and need a check. In the session
 * record, card and peer requests are polled: a call starts or advances the work and returns null
 * until the result is complete. The remaining accessors check their index and read the member
 * block or the match record by slot number.
 */
#include "QXLib/Online/OnlineNeighbours.h"

#include <algorithm>

#include "platform/online/OnlineLobby.h"

namespace {

class InertWindow final : public IMessageWindow {
public:
    void Open(const char*) override {}
    int32_t GetAnswer() override { return 0; }
    std::string GetTextId() override { return {}; }
    void Close() override {}
};

// With no session and slot -1 for each join, callers see a control that has no room to give.
class InertControl final : public INetworkControl {
public:
    NetSession* GetSession() override { return nullptr; }
    int32_t SetData_JoinSlot(uint64_t, bool, const uint8_t*) override { return -1; }
    int32_t SetData_LeaveSlot(int32_t slot) override { return slot; }
    uint8_t GetOnlineVersion() override { return 1; }
    uint32_t GetRequestFlags() override { return 0; }
    void SetErrorWord(int32_t) override {}
};

class InertClubRoom final : public IClubRoomWork {
public:
    ClubRoomSummary GetSummary() override { return {}; }
};

// Borrowed pointers: nothing here deletes them, so an installed object must outlive its use or be
// replaced with null first.
IMessageWindow* g_window = nullptr;
ILocalizedText* g_texts = nullptr;
INetworkControl* g_control = nullptr;
IClubRoomWork* g_clubRoom = nullptr;
QX_CNetworker* g_networker = nullptr;

} // namespace

NetSession::NetSession()
{
    // The recording checks a side against this session's own members.
    myCard.SetMembers(&memberBlock);
    for (ProfileCardSlot& card : memberCards)
        card.SetMembers(&memberBlock);
}

// The received-message log, the lobby information, the players met and the peer connections are
// not touched; a connection slot is emptied through ResetPeerConnection.
void NetSession::Reset()
{
    std::fill(std::begin(scratch), std::end(scratch), uint8_t(0));
    std::fill(std::begin(ownName), std::end(ownName), u'\0');
    std::fill(std::begin(ownWords), std::end(ownWords), uint16_t(0));
    myCard.Reset();
    loadWaitFrames = 0;
    battleRecord.Reset();
    memberBlock.Reset();
    for (ProfileCardSlot& card : memberCards)
        card.Reset();
}

ProfileCardSlot* NetSession::RequestMemberCard(uint64_t user, int32_t slot)
{
    if (slot < 0 || slot >= kMemberCards)
        return nullptr;
    ProfileCardSlot& card = memberCards[slot];
    if (card.IsCardFor(user))
        return &card;
    // Status 100 marks a failed transfer; without this test each poll would start it again. The
    // call that starts a transfer still returns null, so the caller has to ask again.
    if (card.GetStatus() != 100 && !card.IsBusy())
        card.StartTransfer(user, 1);
    return nullptr;
}

NetSession::PeerConnection* NetSession::RequestPeerConnection(const QX_UserID& user, int32_t slot)
{
    namespace online = plat::online;
    if (slot < 0 || slot >= kPeerConnections || user.ToU64() == 0)
        return nullptr;
    PeerConnection& c = peerConnections[slot];
    // A slot serves one target at a time. Asking for another user drops the old record with its
    // received profile parts, and the switch below then finds the slot idle and connects within
    // the same call.
    if (c.status != kPeerIdle && c.target.ToU64() != user.ToU64())
        ResetPeerConnection(slot);
    switch (c.status) {
    case kPeerIdle:
        c.target = user;
        // A refused connection goes straight to failed; otherwise the status runs from -1 through
        // -100 to 0 over later polls.
        c.status = online::ConnectToUser(user.ToU64()) == online::kConnectionNone ? kPeerFailed : kPeerConnecting;
        return nullptr;
    case kPeerConnecting:
        switch (online::GetConnectionState(user.ToU64())) {
        case online::kConnectionUp:
            c.status = kPeerConnected;
            // Zero makes the request for the profile parts due at once.
            c.askCountdown = 0;
            return c.HasProfile() ? &c : nullptr;
        case online::kConnectionConnecting:
            return nullptr;
        default:
            c.status = kPeerFailed;
            return nullptr;
        }
    case kPeerConnected:
        // The link is checked again on each poll, so even a complete profile is withheld once the
        // connection drops.
        if (online::GetConnectionState(user.ToU64()) == online::kConnectionUp)
            return c.HasProfile() ? &c : nullptr;
        c.status = kPeerFailed;
        return nullptr;
    // A failed slot stays here for the same user, which keeps polling from reconnecting every
    // time.
    default:
        return nullptr;
    }
}

void NetSession::ResetPeerConnection(int32_t slot)
{
    if (slot >= 0 && slot < kPeerConnections)
        peerConnections[slot] = PeerConnection();
}

MemberSlot* NetSession::PtrBattleHostSlot()
{
    // The first slot in use with both marks wins; a host flag on a slot that is not a battle
    // member does not count.
    for (MemberSlot& s : memberBlock.slots)
        if (s.InUse() && s.IsBattleMember() && (s.host.flags & kMemberBattleHost) != 0)
            return &s;
    return nullptr;
}

MemberSlot* NetSession::PtrMemberSlot(int32_t index)
{
    return index >= 0 && index < kSlots ? &memberBlock.slots[index] : nullptr;
}

const MemberSlot* NetSession::PtrMemberSlot(int32_t index) const
{
    return index >= 0 && index < kSlots ? &memberBlock.slots[index] : nullptr;
}

uint32_t NetSession::GetMemberFlags(int32_t index) const
{
    const MemberSlot* s = PtrMemberSlot(index);
    return s != nullptr ? s->host.flags : 0;
}

NetBattleSide* NetSession::PtrBattleSide(int32_t side)
{
    return side >= 0 && side < kSlots ? &battleRecord.sides[side] : nullptr;
}

const NetBattleSide* NetSession::PtrBattleSide(int32_t side) const
{
    return side >= 0 && side < kSlots ? &battleRecord.sides[side] : nullptr;
}

uint8_t NetSession::GetPlayerSetup(int32_t side, int32_t which) const
{
    // The side's player choices as the battle host fixed them: the character (choice A),
    // the second character (choice B), the colour (choice D) and the first team member.
    const NetBattleSide* s = PtrBattleSide(side);
    // Zero also stands for a bad side or an unknown selector, so callers cannot tell these from a
    // recorded 0.
    if (s == nullptr)
        return 0;
    switch (which) {
    case kSetupChara: return s->choiceA;
    case kSetupColour: return s->choiceD;
    case kSetupSecondChara: return s->choiceB;
    case kSetupTeamMember: return s->firstTeamMember;
    default: return 0;
    }
}

uint8_t NetSession::GetPlayerFlags(int32_t side) const
{
    // Choice C carries the side's flag bits (bit 1: a computer side).
    const NetBattleSide* s = PtrBattleSide(side);
    return s != nullptr ? s->choiceC : 0;
}

IMessageWindow& GetMessageWindow()
{
    static InertWindow inert;
    return g_window ? *g_window : inert;
}
void SetMessageWindow(IMessageWindow* window) { g_window = window; }

ILocalizedText* GetLocalizedText() { return g_texts; }
void SetLocalizedText(ILocalizedText* texts) { g_texts = texts; }

INetworkControl& GetNetworkControl()
{
    static InertControl inert;
    return g_control ? *g_control : inert;
}
void SetNetworkControl(INetworkControl* control) { g_control = control; }

IClubRoomWork& GetClubRoomWork()
{
    static InertClubRoom inert;
    return g_clubRoom ? *g_clubRoom : inert;
}
void SetClubRoomWork(IClubRoomWork* work) { g_clubRoom = work; }

QX_CNetworker* GetNetworker() { return g_networker; }
void SetNetworker(QX_CNetworker* networker) { g_networker = networker; }
