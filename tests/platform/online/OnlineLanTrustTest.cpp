// The "lan" back end against strangers on the same network: one process runs the real
// client, the other plays peers byte by byte (support/LanRawPeer.h): an impostor with an invited
// user's key, recorded and changed sealed messages, a forged owner's reply, floods of
// malformed datagrams and idle connections, and forged announcements.
#include "support/LanRawPeer.h"
#include "platform/online/OnlineLobby.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

namespace online = plat::online;
namespace lan = plat::online::detail::lan;
using lan_raw::Connection;
using lan_raw::Identity;
using lan_raw::NewIdentity;
using lan_raw::RawPeer;
using lan_test::Deadline;
using lan_test::PumpUntil;
using lan_test::TakeOne;
using namespace std::chrono_literals;

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// What the real client told its process.
struct Events {
    // A list and not a single value, so that JoiningGuest can tell whether a second answer to its
    // join came in after the first.
    std::vector<online::LobbyEnter> entered;
    std::vector<online::LobbyChatUpdate> chat;
    online::CallResult<Events, online::LobbyEnter> enterResult;
    online::Callback<Events, online::LobbyChatUpdate> chatCallback;
    online::Callback<Events, online::SessionRequest> sessionCallback;

    Events()
    {
        chatCallback.Register(this, &Events::OnChat);
        sessionCallback.Register(this, &Events::OnSession);
    }
    void OnEnter(const online::LobbyEnter& r, bool) { entered.push_back(r); }
    void OnChat(const online::LobbyChatUpdate& e) { chat.push_back(e); }
    void OnSession(const online::SessionRequest& e) { online::AcceptSessionWithUser(e.remote); }

    bool Saw(online::UserId user, uint32_t change) const
    {
        for (const auto& c : chat)
            if (c.changed == user && c.stateChange == change)
                return true;
        return false;
    }
};

// Creates a public lobby with a tag; 0 on failure.
online::LobbyId HostLobby(const Deadline& deadline, const char* tag)
{
    const online::LobbyId lobby = lan_test::CreateLobby(deadline, online::kLobbyPublic, 4);
    if (lobby != 0)
        online::SetLobbyData(lobby, "tag", tag);
    return lobby;
}

// The join reply a raw peer received for a lobby: its response, or -1 when none came.
int64_t JoinResponse(const Connection& c, uint64_t lobby)
{
    for (const auto& [channel, m] : c.opened) {
        lan::Reader r(m.data(), m.size());
        // The reads move the reader forward, so their order is the message's layout: one byte of
        // kind, eight of lobby id, then the response. The channel is tested first, and && stops
        // before the later reads when a part does not match.
        if (channel == lan::kControlChannel && r.U8() == lan::kJoinReply && r.U64() == lobby)
            return r.U32();
    }
    // The return type is 64 bits wide so that -1 cannot be mistaken for a 32-bit response.
    return -1;
}

bool Opened(const Connection& c, uint8_t kind)
{
    for (const auto& [channel, m] : c.opened)
        if (channel == lan::kControlChannel && !m.empty() && m[0] == kind)
            return true;
    return false;
}

// A raw peer's connection to the announced owner, through its handshake; null on failure.
Connection* Dial(RawPeer& peer, const lan_raw::Discovery::Heard& heard)
{
    return lan_raw::Dial(peer, heard.host, heard.port);
}

// ---- an impostor with an invited member's key ------------------------------------------

int InvitingHost(const lan_test::LanSettings& settings, online::UserId victim)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 1;
    Events e;
    Deadline deadline(20s);
    const online::LobbyId lobby = HostLobby(deadline, "invite");
    if (lobby == 0)
        return 2;
    if (!PumpUntil(deadline, [&] { return e.Saw(victim, online::kMemberEntered); }))
        return 3;
    if (!online::InviteUserToLobby(lobby, victim))
        return 4;
    // Waits for disconnected and not for left, as the raw victim drops its connection without
    // leaving the lobby.
    if (!PumpUntil(deadline, [&] { return e.Saw(victim, online::kMemberDisconnected); }))
        return 5;
    // Forgets the victim's real entry; from here on a recorded entry under its id could only come
    // from the impostor.
    e.chat.clear();
    // The impostor comes now: refused at the handshake, it never shows as the victim.
    if (!PumpUntil(deadline, [&] { return lan::GetCounters().refusedHandshakes >= 1; }))
        return 6;
    // A predicate that is never true makes PumpUntil run for the full half second, which gives a
    // late effect of the refused handshake time to show.
    const Deadline settle(500ms);
    PumpUntil(settle, [] { return false; });
    if (e.Saw(victim, online::kMemberEntered) || online::GetNumLobbyMembers(lobby) != 1)
        return 7;
    // The refusal must not use up the invitation: it still stands for the true holder of the key.
    if (!online::IsInvitedToLobby(lobby, victim))
        return 8;
    return 0;
}

int VictimAndImpostor(const lan_test::LanSettings& settings, const Identity& victim)
{
    lan_raw::Discovery discovery(settings);
    const auto heard = discovery.NextAnnouncement(10s);
    if (!heard)
        return 21;
    {
        RawPeer v(victim);
        Connection* c = Dial(v, *heard);
        if (c == nullptr)
            return 22;
        v.SendSealed(*c, lan::kControlChannel, lan_raw::Control(lan::kJoin, heard->lobby));
        if (!v.PumpUntil(5s, [&] { return JoinResponse(*c, heard->lobby) == online::kEnterSuccess; }))
            return 23;
        if (!v.PumpUntil(5s, [&] { return Opened(*c, lan::kInvite); }))
            return 24;
        // enet_peer_disconnect only queues the notice, which goes out when v is pumped.
        // InvitingHost cannot get past its wait for the disconnect without it.
        enet_peer_disconnect(c->peer, 0);
        if (!v.PumpUntil(5s, [&] { return c->disconnected; }))
            return 25;
    }
    // Mallory names the victim's key in its hello; it can sign only with its own.
    RawPeer m(NewIdentity());
    // Connect is used and not Dial, which goes through the handshake that has to fail here. The
    // hello is changed before the first pump, while the connection is not yet made.
    Connection& x = m.Connect(heard->host, heard->port);
    x.changeHello = lan_raw::ClaimingKeyOf(victim);
    if (!m.PumpUntil(6s, [&] { return x.disconnected; }))
        return 26;
    if (!x.opened.empty())
        return 27;
    return 0;
}

TEST(OnlineLanTrust, AnImpostorWithAnInvitedMembersKeyIsRefusedAtTheHandshake)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    // The identity is made before the two processes are run, so the host knows the user id to wait
    // for, while only the peers' function is handed the identity itself.
    const Identity victim = NewIdentity();
    lan_test::ExpectBothPass({"host", [&] { return InvitingHost(settings, victim.User()); }},
                             {"peers", [&] { return VictimAndImpostor(settings, victim); }}, 30s);
}

// ---- recorded and changed sealed messages ------------------------------------------------

int CheckingHost(const lan_test::LanSettings& settings, online::UserId member)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 1;
    Events e;
    Deadline deadline(20s);
    const online::LobbyId lobby = HostLobby(deadline, "replay");
    if (lobby == 0)
        return 2;
    std::vector<std::string> texts;
    int bindings = 0;
    bool bad = false;
    PumpUntil(deadline, [&] {
        while (auto m = TakeOne(1)) {
            if (m->first != member) {
                bad = true;
                continue;
            }
            const std::string text(m->second.begin(), m->second.end());
            if (text.rfind("bind", 0) == 0) {
                // The member sends the binding of the connection it sends on: ours agrees.
                std::array<uint8_t, 32> ours{};
                if (!online::GetSessionBinding(member, ours) ||
                    !std::equal(ours.begin(), ours.end(), m->second.begin() + 4) || m->second.size() != 36)
                    bad = true;
                ++bindings;
            } else {
                texts.push_back(text);
            }
        }
        // Two bindings come, one from each connection. The three unopened messages are the
        // recorded join, the recorded "first" and the changed "second".
        return bindings == 2 && lan::GetCounters().unopened >= 3;
    });
    if (bad)
        return 3;
    if (bindings != 2)
        return 4;
    if (lan::GetCounters().unopened < 3)
        return 5;
    // "third" was sealed after the changed message on the same connection, so it shows that one
    // bad message is dropped without spoiling the session. "first" must be there once, not again
    // from the recording.
    if (texts != std::vector<std::string>{"first", "third"})
        return 6;
    // The second connection belongs to the same user and its replayed join must not open, so the
    // count stays at owner plus member.
    if (online::GetNumLobbyMembers(lobby) != 2)
        return 7;
    return 0;
}

int RecordingMember(const lan_test::LanSettings& settings, const Identity& self)
{
    lan_raw::Discovery discovery(settings);
    const auto heard = discovery.NextAnnouncement(10s);
    if (!heard)
        return 21;
    RawPeer p(self);
    Connection* first = Dial(p, *heard);
    if (first == nullptr)
        return 22;
    p.SendSealed(*first, lan::kControlChannel, lan_raw::Control(lan::kJoin, heard->lobby));
    const std::vector<uint8_t> recordedJoin = first->sentSealed.back();
    if (!p.PumpUntil(5s, [&] { return JoinResponse(*first, heard->lobby) == online::kEnterSuccess; }))
        return 23;
    p.SendSealed(*first, 1, Text("first"));
    const std::vector<uint8_t> recordedFirst = first->sentSealed.back();
    std::vector<uint8_t> bind = Text("bind");
    bind.insert(bind.end(), first->session->GetBinding().begin(), first->session->GetBinding().end());
    p.SendSealed(*first, 1, bind);
    // Sealed on the session directly, since SendSealed would send it before a bit could be
    // flipped. SendRaw then passes the changed bytes on as they are.
    std::vector<uint8_t> changed = first->session->Seal(1, Text("second").data(), 6);
    changed[changed.size() / 2] ^= 0x40;
    p.SendRaw(*first, 1, changed);
    p.SendSealed(*first, 1, Text("third"));
    p.Pump(300ms);

    // A new connection of the same user: what was recorded on the first opens on no other.
    Connection* second = Dial(p, *heard);
    if (second == nullptr)
        return 24;
    p.SendRaw(*second, lan::kControlChannel, recordedJoin);
    p.SendRaw(*second, 1, recordedFirst);
    p.Pump(200ms);
    bind = Text("bind");
    bind.insert(bind.end(), second->session->GetBinding().begin(), second->session->GetBinding().end());
    p.SendSealed(*second, 1, bind);
    // Keeps both connections open until the host ends, as CheckingHost still counts the member in
    // its last check. A timeout here is not an error; the host's code decides.
    p.PumpUntil(8s, [&] { return first->disconnected && second->disconnected; });
    return 0;
}

TEST(OnlineLanTrust, RecordedMessagesOnANewConnectionAndChangedOnesAreDropped)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    const Identity member = NewIdentity();
    lan_test::ExpectBothPass({"host", [&] { return CheckingHost(settings, member.User()); }},
                             {"member", [&] { return RecordingMember(settings, member); }}, 30s);
}

// ---- a forged owner's reply ------------------------------------------------------------

// The lobby state of a join reply: owner, type, limit, data, members (no addresses), no
// member data.
std::vector<uint8_t> Reply(online::UserId owner, const std::vector<online::UserId>& members,
                           const plat::online::detail::LobbyData& data)
{
    lan::Writer w;
    // The response comes first, where JoinResponse also reads it. The fields carry no labels, so
    // the rest has to be written in the order the client reads it.
    w.U32(online::kEnterSuccess);
    w.U64(owner);
    w.I32(online::kLobbyPublic);
    w.I32(4);
    w.Data(data);
    w.U16(uint16_t(members.size()));
    for (online::UserId m : members) {
        // Each member takes 14 bytes: an id of 8, then 4 and 2 zero bytes in place of an address.
        // Two members with their count make 2 + 2 * 14 = 30.
        w.U64(m);
        w.U32(0);
        w.U16(0);
    }
    w.U16(0);
    return w.Out();
}

int JoiningGuest(const lan_test::LanSettings& settings, online::UserId owner)
{
    lan_test::LanClient client(settings);
    if (!client.Started())
        return 1;
    Events e;
    Deadline deadline(20s);
    const online::LobbyId lobby = lan_test::FindLobby(deadline, "tag", "owned");
    if (lobby == 0)
        return 2;
    if (online::GetLobbyOwner(lobby) != owner)
        return 3;
    e.enterResult.Set(online::JoinLobby(lobby), &e, &Events::OnEnter);
    if (!PumpUntil(deadline, [&] { return !e.entered.empty(); }))
        return 4;
    if (e.entered[0].response != online::kEnterSuccess)
        return 5;
    // "forged" is set only in the forger's replies, so an empty value shows that neither was taken
    // in. The member count alone would not tell, as the forged replies list two members as well.
    if (online::GetLobbyOwner(lobby) != owner || online::GetNumLobbyMembers(lobby) != 2 ||
        online::GetLobbyData(lobby, "forged") != "")
        return 6;
    if (!PumpUntil(deadline, [&] { return lan::GetCounters().refusedHandshakes >= 1; }))
        return 7;
    const Deadline settle(300ms);
    PumpUntil(settle, [] { return false; });
    if (e.entered.size() != 1 || online::GetLobbyOwner(lobby) != owner || online::GetLobbyData(lobby, "forged") != "")
        return 8;
    return 0;
}

int OwnerAndForger(const lan_test::LanSettings& settings, const Identity& ownerIdentity)
{
    RawPeer owner(ownerIdentity);
    lan_raw::Discovery discovery(settings);
    const uint64_t lobby = online::detail::MakeLobbyId(0x5151);
    uint64_t sequence = 0;
    Connection* guest = nullptr;
    Deadline deadline(20s);
    while (guest == nullptr && !deadline.Passed()) {
        // Announced again about every 100 ms with a rising sequence number, as the guest may begin
        // to search at any time. The loop goes on after the guest connects, until its join has
        // opened.
        discovery.Send(lan_raw::Announcement(ownerIdentity, lobby, ++sequence, owner.Port(), 4, 1, {{"tag", "owned"}}));
        owner.Pump(100ms);
        for (Connection* c : owner.Incoming())
            if (Opened(*c, lan::kJoin))
                guest = c;
    }
    if (guest == nullptr)
        return 21;
    // The id is derived from the key the guest used in the handshake; the replies need it to list
    // the guest as a member.
    const online::UserId guestId = online::detail::UserIdOfKey(guest->handshake->PeerKey());
    // A stranger answers first for the lobby, as itself...
    RawPeer forger(NewIdentity());
    // The guest's address is taken from its connection to the owner, so the forger dials the same
    // port the guest's client uses.
    Connection* f = Dial(forger, {lobby, 0, guest->peer->address.host, guest->peer->address.port});
    if (f == nullptr)
        return 22;
    // This reply names the forger itself as owner; the next names the real owner but still comes
    // over the forger's connection. Both are sent while the guest's join is open, as the real
    // reply is held back to the end.
    forger.SendSealed(*f, lan::kControlChannel,
                      lan_raw::Control(lan::kJoinReply, lobby,
                                       Reply(forger.Self().User(), {forger.Self().User(), guestId}, {{"forged", "1"}})));
    forger.SendSealed(*f, lan::kControlChannel,
                      lan_raw::Control(lan::kJoinReply, lobby,
                                       Reply(ownerIdentity.User(), {ownerIdentity.User(), guestId}, {{"forged", "1"}})));
    forger.Pump(200ms);
    // ...and as the owner, with the owner's key in its hello.
    RawPeer impostor(NewIdentity());
    Connection& x = impostor.Connect(guest->peer->address.host, guest->peer->address.port);
    x.changeHello = lan_raw::ClaimingKeyOf(ownerIdentity);
    // The wait ends when the connection is broken off; only then is the real reply sent, so the
    // guest has met all three tries first.
    if (!impostor.PumpUntil(6s, [&] { return x.disconnected; }))
        return 23;
    // The owner's own reply.
    owner.SendSealed(*guest, lan::kControlChannel,
                     lan_raw::Control(lan::kJoinReply, lobby,
                                      Reply(ownerIdentity.User(), {ownerIdentity.User(), guestId}, {{"tag", "owned"}})));
    // The owner stays connected while the guest settles and makes its last checks; the guest going
    // away ends this wait.
    owner.PumpUntil(8s, [&] { return guest->disconnected; });
    return 0;
}

TEST(OnlineLanTrust, OnlyTheProvenOwnersJoinReplyCounts)
{
    const lan_test::LanSettings settings = lan_test::PickSettings();
    const Identity owner = NewIdentity();
    lan_test::ExpectBothPass({"guest", [&] { return JoiningGuest(settings, owner.User()); }},
                             {"owner", [&] { return OwnerAndForger(settings, owner); }}, 30s);
}

} // namespace
