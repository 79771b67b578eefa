// The "lan" online back end: this installation's proven identity with lobbies and peer
// messages on the local network.
//
// - Identity: an Ed25519 key pair kept in "online/identity.key" of the save folder; the
//   user id is the one the public key proves (OnlineIdentity.h), never one a peer claims.
// - Discovery: UDP multicast on an administratively scoped group. Lobby owners announce
//   their lobbies (id, owner, message port, type, limits, member count, lobby data), signed
//   by the owner's key, every second, whenever they change and whenever somebody asks (a
//   query); a search sends a query and lists what it heard within a short window.
//   Announcements that do not verify are dropped, and one identity has at most a few
//   lobbies in the list.
// - Lobbies are kept by their owner: members and member data live there and every change
//   goes out to the members as the lobby's whole state; members compare it with what they
//   had and post the events. Only the proven owner's state counts.
// - Messages: ENet. Game channels 0 to 2 are ENet channels 0 to 2; channel 3 carries the
//   handshake and the lobby protocol. Every connection starts with the handshake
//   (OnlineHandshake.h); messages are attributed to the user it proved and sealed with the
//   session's keys and counters. Connections that do not finish the handshake in time are
//   dropped, nothing of theirs is kept before it, and only a few may be in it at once.
//
// Every datagram and control message is read field by field with bounds checks; anything
// malformed is ignored and counted (OnlineLanWire.h). No key or session secret is logged.
#include "platform/online/OnlineHandshake.h"
#include "platform/online/OnlineIdentity.h"
#include "platform/online/OnlineLanWire.h"
#include "platform/online/OnlineLobbyBackend.h"

#include <enet/enet.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace plat::online::detail {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kDefaultGroup = "239.255.76.70";
constexpr int32_t kDefaultPort = 47800;
constexpr int32_t kDefaultTtl = 1;

using namespace lan;

// Slots of the ENet host, shared by dialled and incoming connections. With kMaxUnproven at 16,
// incoming connections that have proven nothing yet can hold at most 16 of the 64.
constexpr size_t kMaxPeers = 64;
// Incoming connections still in their handshake; the rest of the slots stay for peers that
// prove who they are.
constexpr size_t kMaxUnproven = 16;
// A dial gets 6 s in all, and once ENet reports the connection its handshake gets at most 3 s of
// what is left. A dial that connects after 1 s must be finished at 4 s; one that connects after 5
// s must still be finished at 6 s.
constexpr auto kHandshakeTime = milliseconds(3000);
constexpr auto kDialTime = milliseconds(6000);
// Discovery: lobbies one identity may have in the list, new identity keys checked a second
// (each costs a slow digest), datagrams read per poll.
constexpr size_t kMaxLobbiesPerOwner = 4;
constexpr int32_t kNewKeysPerSecond = 16;
// Connections: new identity keys a second whose ids are worked out (the rest are refused).
constexpr int32_t kNewPeerKeysPerSecond = 32;
constexpr size_t kMaxKnownKeys = 1024;
constexpr int32_t kDatagramsPerPoll = 512;
constexpr auto kQueryAnswerGap = milliseconds(100);
constexpr size_t kMaxGone = 256;
constexpr auto kAnnounceEvery = milliseconds(1000);
// Lobbies are announced about once a second, so 3.5 s lets two announcements in a row get lost. If
// the third is missing as well, the lobby leaves the list before the fourth is due.
constexpr auto kHeardFor = milliseconds(3500);
constexpr auto kSearchWindow = milliseconds(300);
constexpr auto kResolveWindow = milliseconds(1000);
constexpr auto kJoinTimeout = milliseconds(5000);
constexpr size_t kMaxKnownLobbies = 256;
constexpr size_t kMaxQueuedPerPeer = 256;

// A start option wins over the environment variable, and that wins over the fallback. An empty
// string counts as not set in both places.
std::string EnvOr(const std::string& value, const char* env, const char* fallback)
{
    if (!value.empty())
        return value;
    if (const char* v = std::getenv(env); v && *v)
        return v;
    return fallback;
}

// The same order for numbers: a negative value means not set, so 0 is a real choice. Text that is
// not wholly a number from 0 to 65535 gives the fallback without a message: with "47801x" strtol
// stops at the x and the fallback is used. Tighter limits are left to Open.
int32_t EnvOr(int32_t value, const char* env, int32_t fallback)
{
    if (value >= 0)
        return value;
    if (const char* v = std::getenv(env); v && *v) {
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        if (end != v && *end == '\0' && n >= 0 && n <= 65535)
            return int32_t(n);
    }
    return fallback;
}

// ENet keeps addresses in network byte order; the lobby protocol carries them as sent.
struct Endpoint {
    uint32_t host = 0;
    // In host byte order, unlike the host above. ENet keeps ports that way, so the value goes
    // between ENetAddress and the messages without htons or ntohs.
    uint16_t port = 0;
};

// Hangs on ENetPeer::data as a raw pointer that the back end owns: Dial, the connect event and
// DeliverConnect make it; the disconnect event, Drop, DeliverDisconnect and Close delete it. It
// goes through stages: handshake set, then session and user set with the handshake gone, then
// ready once the peer's confirm was opened.
struct PeerInfo {
    UserId user = 0;     // proven by the peer's signature; 0 until then
    UserId expected = 0; // whom we dialled (0 for an incoming connection)
    bool dialled = false;
    bool ready = false;  // the peer confirmed its session: what we seal, it opens
    // The port the peer named in its handshake. With the address ENet sees, it goes into
    // directory_ and into the lobby state, so that other members can dial this peer.
    uint16_t listenPort = 0;
    Clock::time_point deadline; // the handshake is over by then, or the connection goes
    std::unique_ptr<Handshake> handshake;
    std::unique_ptr<Session> session;
};

// A message waiting for a connection, kept as plain bytes. It is sealed when it is sent, because
// there is no session to seal it with before the handshake ends.
struct Outgoing {
    uint8_t channel;
    uint32_t flags;
    std::vector<uint8_t> data;
};

// A lobby the user is in (as its owner or a member).
struct Room {
    LobbyId id = 0;
    UserId owner = 0;
    int32_t type = kLobbyPublic;
    int32_t limit = 0;
    std::vector<UserId> members; // the owner first
    // Where to dial the members. The owner records the address of those who join but has no entry
    // for itself, so its state carries 0 and 0 there and members keep the address they already
    // have for the owner.
    std::map<UserId, Endpoint> endpoints;
    LobbyData data;
    std::map<UserId, LobbyData> memberData;
    uint64_t sequence = 0; // of its announcements (the owner's)
};

// A lobby heard of through discovery.
struct Known {
    LobbyId id = 0;
    UserId owner = 0;
    Endpoint endpoint;
    int32_t type = kLobbyPublic;
    int32_t limit = 0;
    int32_t members = 0;
    LobbyData data;
    uint64_t sequence = 0;
    Clock::time_point heard;
};

// A join waits twice: up to 1 s (resolveBy) for an announcement that tells who owns the lobby,
// then up to 5 s (answerBy) for that owner's reply. The owner and answerBy mean nothing until sent
// is set.
struct PendingJoin {
    LobbyId lobby = 0;
    CallHandle call = 0;
    bool sent = false;
    UserId owner = 0; // whom the request went to
    Clock::time_point resolveBy;
    Clock::time_point answerBy;
};

struct PendingDataRequest {
    LobbyId lobby = 0;
    Clock::time_point answerBy;
};

// Poll drives everything on the caller's thread. Datagrams fill known_ and directory_; directory_
// tells Dial where a user is; connecting_ queues messages until Confirmed moves the user to
// connected_ and sends them. Lobbies the user is in live in rooms_: for our own, a change is made
// here and sent out by BroadcastState; for another's, a request goes to the owner and the change
// shows when its state comes back through ApplyState. Results and events are posted, not returned.
class LanLobbies final : public LobbyBackend {
public:
    // A detached back end (DetachedLan) has no sockets: what the network would hand it is
    // handed in, and what it would send goes nowhere.
    explicit LanLobbies(const Identity& identity, bool detached = false)
        : identity_(identity), self_(identity.User()), detached_(detached)
    {
    }
    ~LanLobbies() override
    {
        // Close comes first because it still sends farewells. g_active is cleared only if it names
        // this object, as another back end may have been opened since.
        Close();
        if (g_active == this)
            g_active = nullptr;
    }

    // Opens the UDP socket, then the ENet host. A failure half way frees nothing here: the
    // destructor's Close looks at host_, enetUp_ and fd_ separately, so each must be set as soon
    // as its resource exists.
    bool Open(const StartOptions& options)
    {
        const std::string group = EnvOr(options.lanGroup, "FERROLUNE_LAN_GROUP", kDefaultGroup);
        const int32_t port = EnvOr(options.lanPort, "FERROLUNE_LAN_PORT", kDefaultPort);
        const std::string iface = EnvOr(options.lanInterface, "FERROLUNE_LAN_INTERFACE", "0.0.0.0");
        const int32_t ttl = EnvOr(options.lanTtl, "FERROLUNE_LAN_TTL", kDefaultTtl);
        const std::string bindAt = EnvOr(options.lanBind, "FERROLUNE_LAN_BIND", "0.0.0.0");

        // IN_MULTICAST expects host byte order, hence ntohl. EnvOr lets numbers up to 65535
        // through, so the real limits are checked here: port 0 and a hop limit of 300 are refused,
        // a hop limit of 0 is accepted.
        in_addr groupAddr{}, ifaceAddr{};
        if (::inet_pton(AF_INET, group.c_str(), &groupAddr) != 1 || !IN_MULTICAST(ntohl(groupAddr.s_addr)) ||
            ::inet_pton(AF_INET, iface.c_str(), &ifaceAddr) != 1 || port <= 0 || port > 65535 || ttl > 255) {
            std::fprintf(stderr, "online: the LAN discovery settings are not usable (group %s, port %d, interface %s)\n",
                         group.c_str(), port, iface.c_str());
            return false;
        }
        groupAddr_.sin_family = AF_INET;
        groupAddr_.sin_addr = groupAddr;
        groupAddr_.sin_port = htons(uint16_t(port));

        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0)
            return Fail("socket");
        const int one = 1, zero = 0;
        // IP_MULTICAST_TTL is given as one byte; the check above has kept ttl at 255 or less, so
        // the cast keeps its value.
        const unsigned char hops = static_cast<unsigned char>(ttl);
        ip_mreq membership{};
        membership.imr_multiaddr = groupAddr;
        membership.imr_interface = ifaceAddr;
        // Bound to the group so that only its datagrams arrive; several processes of one
        // machine share the port.
        if (::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
            ::setsockopt(fd_, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0)
            return Fail("SO_REUSEADDR");
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&groupAddr_), sizeof groupAddr_) != 0)
            return Fail("bind");
        if (::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0)
            return Fail("IP_ADD_MEMBERSHIP");
        // Loopback lets other processes on this machine hear us, and it also brings our own
        // datagrams back, which is why the receiving side has cases for self_ as the sender. With
        // IP_MULTICAST_ALL off, the socket gets only groups it joined itself, not those joined by
        // other sockets of the machine.
        if (::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_IF, &ifaceAddr, sizeof ifaceAddr) != 0 ||
            ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops) != 0 ||
            ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_LOOP, &one, sizeof one) != 0 ||
            ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_ALL, &zero, sizeof zero) != 0)
            return Fail("multicast options");

        if (enet_initialize() != 0)
            return Fail("enet_initialize");
        enetUp_ = true;
        ENetAddress address{};
        if (enet_address_set_host_ip(&address, bindAt.c_str()) != 0)
            return Fail("message address");
        address.port = 0; // any free port; announcements carry it
        host_ = enet_host_create(&address, kMaxPeers, kEnetChannels, 0, 0);
        if (host_ == nullptr)
            return Fail("enet_host_create");
        // ENet gathers a message's fragments before we see it: nothing larger than the
        // largest sealed message, and a bounded amount per connection.
        host_->maximumPacketSize = kMaxMessageSize + Session::kOverhead;
        host_->maximumWaitingData = 4 * (kMaxMessageSize + Session::kOverhead);
        // Set last, so that lan::GetCounters reads a back end that opened completely. A detached
        // one is never opened and so never appears here.
        g_active = this;
        return true;
    }

    // ---- LobbyBackend ----

    void Poll() override
    {
        // The order matters. Datagrams are read first, so that searches and joins below see
        // lobbies heard in this same call. ENet events come before the announcing loop, so that a
        // member who joins or leaves marks the lobby dirty in time to be announced now. The flush
        // at the end sends what all these steps queued without waiting for the next call.
        const Clock::time_point now = Clock::now();
        if (now - keyBudgetFrom_ >= std::chrono::seconds(1)) {
            keyBudgetFrom_ = now;
            keyBudget_ = kNewKeysPerSecond;
            handshakeKeyBudget_ = kNewPeerKeysPerSecond;
        }
        ReceiveDatagrams(now);
        ENetEvent event;
        while (host_ && enet_host_service(host_, &event, 0) > 0)
            HandleEnet(event, now);
        DropLateHandshakes(now);
        // Owned lobbies: announce when changed, asked (not too often) or due.
        const bool answer = answerQuery_ && now - lastAnswer_ >= kQueryAnswerGap;
        // A query that comes too soon is put off, not lost, because answerQuery_ stays set. If the
        // last answer went out at 0 ms and queries arrive at 40 and 70 ms, the first poll from 100
        // ms on answers both with one round of announcements.
        if (answer) {
            lastAnswer_ = now;
            answerQuery_ = false;
        }
        for (auto& [id, room] : rooms_) {
            if (room.owner != self_)
                continue;
            // For a new lobby this makes a zero time point. CreateLobby has marked the lobby dirty
            // as well, so its first announcement does not wait a second.
            auto& due = nextAnnounce_[id];
            if (answer || dirty_.count(id) || now >= due) {
                Announce(room);
                due = now + kAnnounceEvery;
            }
        }
        // Cleared only after the loop has used it. Ids of lobbies that were left since they were
        // marked go too; SendGone has already spoken for those.
        dirty_.clear();
        ExpireKnown(now);
        FinishSearch(now);
        StepJoins(now);
        StepDataRequests(now);
        if (host_)
            enet_host_flush(host_);
    }

    CallHandle CreateLobby(int32_t lobbyType, int32_t maxMembers) override
    {
        // Needs no answer from the network: the lobby exists in rooms_ at once and its result is
        // posted before the handle is returned. The others learn of it from the announcement on
        // the next poll, which the dirty mark causes. An account number of 0 is drawn again.
        Room room;
        uint32_t account = 0;
        while (account == 0) {
            const std::vector<uint8_t> r = RandomBytes(4);
            account = bytes::U32(r.data());
        }
        room.id = MakeLobbyId(account);
        room.owner = self_;
        room.type = lobbyType;
        room.limit = maxMembers;
        room.members.push_back(self_);
        // Taken out before the move below, after which room must not be relied on.
        const LobbyId id = room.id;
        rooms_[id] = std::move(room);
        dirty_.insert(id);
        const CallHandle call = NewCallHandle();
        LobbyCreated result;
        result.result = kResultOk;
        result.lobby = id;
        PostResult(call, result);
        return call;
    }

    CallHandle JoinLobby(LobbyId id) override
    {
        // Being in the lobby already, as owner or member, is a success and sends nothing.
        // Otherwise the join is only noted here: StepJoins sends the request from a later poll,
        // once an announcement has told who the owner is. The query is sent only when no
        // announcement has been heard yet.
        const CallHandle call = NewCallHandle();
        if (rooms_.count(id)) {
            LobbyEnter result;
            result.lobby = id;
            result.response = kEnterSuccess;
            PostResult(call, result);
            return call;
        }
        // A newer join of the same lobby replaces the older one.
        joins_.erase(std::remove_if(joins_.begin(), joins_.end(), [&](const PendingJoin& j) { return j.lobby == id; }),
                     joins_.end());
        PendingJoin join;
        join.lobby = id;
        join.call = call;
        join.resolveBy = Clock::now() + kResolveWindow;
        joins_.push_back(join);
        if (!known_.count(id))
            SendQuery();
        return call;
    }

    void LeaveLobby(LobbyId id) override
    {
        auto it = rooms_.find(id);
        if (it == rooms_.end())
            return;
        Room& room = it->second;
        // An owner who leaves ends the lobby: members get kClosed, and a signed farewell lets
        // other lists drop it before the 3.5 s run out. Our own announcements loop back into
        // known_, so that entry goes as well. A member only tells the owner, which then sends the
        // new state to those who stay. Neither way posts an event on our side.
        if (room.owner == self_) {
            Writer w;
            w.U8(kClosed);
            w.U64(id);
            for (UserId m : room.members)
                if (m != self_)
                    SendControl(m, w.Out());
            SendGone(room);
            known_.erase(id);
            nextAnnounce_.erase(id);
        } else {
            Writer w;
            w.U8(kLeave);
            w.U64(id);
            SendControl(room.owner, w.Out());
        }
        rooms_.erase(it);
        if (host_)
            enet_host_flush(host_);
    }

    void AddDistanceFilter(int32_t) override {} // one network: every distance is the same

    void AddNumericalFilter(std::string_view key, int32_t value, int32_t comparison) override
    {
        filters_.push_back(NumericFilter{std::string(key), value, comparison});
    }

    CallHandle RequestLobbyList() override
    {
        // The filters gathered so far belong to this search alone. They are moved aside so that
        // filters added while it runs count for the next one, and clear() gives the moved-from
        // vector a definite empty state.
        searchFilters_ = std::move(filters_);
        filters_.clear();
        searchCall_ = NewCallHandle();
        searchBy_ = Clock::now() + kSearchWindow;
        SendQuery();
        return searchCall_;
    }

    LobbyId GetLobbyByIndex(int32_t index) override
    {
        // A negative index becomes a huge size_t, so one comparison covers both ends: -1 gives 0
        // just as an index past the end does. The list stays as it is until another search
        // finishes.
        return size_t(index) < results_.size() ? results_[size_t(index)] : 0;
    }

    std::string GetLobbyData(LobbyId id, std::string_view key) override
    {
        const LobbyData* data = DataOf(id);
        if (data == nullptr)
            return {};
        auto it = data->find(key);
        return it != data->end() ? it->second : std::string();
    }

    bool SetLobbyData(LobbyId id, std::string_view key, std::string_view value) override
    {
        // Only the owner may change lobby data. Setting a value that is already there succeeds
        // without an event or a broadcast, which spares the members a whole state that says
        // nothing new.
        auto it = rooms_.find(id);
        if (it == rooms_.end() || it->second.owner != self_ || !LobbyDataAllows(it->second.data, key, value))
            return false;
        Room& room = it->second;
        auto old = room.data.find(key);
        if (old != room.data.end() && old->second == value)
            return true;
        room.data[std::string(key)] = std::string(value);
        LobbyDataUpdate update;
        update.lobby = id;
        // The lobby's own id in the member field marks a change of the lobby's data; SetMemberData
        // puts the member's id there instead.
        update.member = id;
        update.success = 1;
        PostEvent(update);
        BroadcastState(room);
        return true;
    }

    std::string GetLobbyMemberData(LobbyId id, UserId member, std::string_view key) override
    {
        auto it = rooms_.find(id);
        if (it == rooms_.end())
            return {};
        auto data = it->second.memberData.find(member);
        if (data == it->second.memberData.end())
            return {};
        auto v = data->second.find(key);
        return v != data->second.end() ? v->second : std::string();
    }

    void SetLobbyMemberData(LobbyId id, std::string_view key, std::string_view value) override
    {
        auto it = rooms_.find(id);
        if (it == rooms_.end())
            return;
        Room& room = it->second;
        if (room.owner == self_) {
            SetMemberData(room, self_, key, value);
            return;
        }
        // A first check against our copy, so that a request the owner would turn down is not sent.
        // Our copy may be behind, so the owner's SetMemberData checks again and its answer counts.
        if (!LobbyDataAllows(room.memberData[self_], key, value))
            return;
        // The owner keeps member data; the change shows once its new state arrives.
        Writer w;
        w.U8(kSetMemberData);
        w.U64(id);
        w.Text8(key);
        w.Text16(value);
        SendControl(room.owner, w.Out());
    }

    int32_t GetNumLobbyMembers(LobbyId id) override
    {
        // Lobbies the user is in are looked up first: their member list follows the owner's state,
        // while known_ has only the count from the last announcement heard.
        if (auto it = rooms_.find(id); it != rooms_.end())
            return int32_t(it->second.members.size());
        if (auto it = known_.find(id); it != known_.end())
            return it->second.members;
        return 0;
    }

    UserId GetLobbyMemberByIndex(LobbyId id, int32_t index) override
    {
        auto it = rooms_.find(id);
        // Works only for lobbies the user is in, since announcements carry a member count and no
        // names. Index 0 is the owner, and a negative index fails the size comparison like one
        // that is too large.
        if (it == rooms_.end() || size_t(index) >= it->second.members.size())
            return 0;
        return it->second.members[size_t(index)];
    }

    int32_t GetLobbyMemberLimit(LobbyId id) override
    {
        if (auto it = rooms_.find(id); it != rooms_.end())
            return it->second.limit;
        if (auto it = known_.find(id); it != known_.end())
            return it->second.limit;
        return 0;
    }

    UserId GetLobbyOwner(LobbyId id) override
    {
        if (auto it = rooms_.find(id); it != rooms_.end())
            return it->second.owner;
        if (auto it = known_.find(id); it != known_.end())
            return it->second.owner;
        return 0;
    }

    bool RequestLobbyData(LobbyId id) override
    {
        // Data already at hand gives its event at once. Otherwise StepDataRequests posts it later:
        // with success 1 when an announcement brings the lobby in, with success 0 when 1 s passes
        // without one.
        if (DataOf(id) != nullptr) {
            LobbyDataUpdate update;
            update.lobby = id;
            update.member = id;
            update.success = 1;
            PostEvent(update);
            return true;
        }
        dataRequests_.push_back(PendingDataRequest{id, Clock::now() + kResolveWindow});
        SendQuery();
        return true;
    }

    // A local network has no friends list and no overlay.
    int32_t GetFriendRelationship(UserId) override { return kRelationshipNone; }
    bool ActivateOverlayToUser(std::string_view, UserId) override { return false; }
    bool ActivateInviteDialog(LobbyId) override { return false; }

    bool InviteUserToLobby(LobbyId id, UserId invitee) override
    {
        if (!rooms_.count(id) || invitee == self_)
            return false;
        Writer w;
        w.U8(kInvite);
        w.U64(id);
        // kResultOk also covers a message queued for a connection that is still being made. A
        // recorded invitation was therefore accepted for sending, which does not mean that it
        // arrived.
        if (SendControl(invitee, w.Out()) != kResultOk)
            return false;
        invited_.insert({id, invitee});
        return true;
    }

    bool IsInvitedToLobby(LobbyId id, UserId invitee) override { return invited_.count({id, invitee}) != 0; }

    int32_t SendMessageToUser(UserId user, const void* data, uint32_t size, int32_t flags, int32_t channel) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        std::vector<uint8_t> bytes(p, p + size);
        // A message to ourselves goes straight into the mailbox: no connection to self_ is ever
        // kept, as HandleHandshake refuses one.
        if (user == self_) {
            mailbox_.Accept(self_);
            mailbox_.Deliver(self_, true, channel, std::move(bytes));
            return kResultOk;
        }
        // Writing to a user also accepts that user in the mailbox, and this happens before it is
        // known whether the message can be sent.
        mailbox_.Accept(user);
        const uint32_t enetFlags = (flags & kSendReliable) ? ENET_PACKET_FLAG_RELIABLE : 0;
        return Send(user, uint8_t(channel), enetFlags, std::move(bytes));
    }

    int32_t ReceiveMessagesOnChannel(int32_t channel, NetworkingMessage** out, int32_t max) override
    {
        return mailbox_.Receive(channel, out, max);
    }

    bool AcceptSessionWithUser(UserId user) override
    {
        mailbox_.Accept(user);
        return true;
    }

    int32_t ConnectToUser(UserId user) override
    {
        if (user == self_)
            return kConnectionNone;
        if (connected_.count(user))
            return kConnectionUp;
        // A dial leaves an entry in connecting_, if only an empty queue, and that entry is what
        // marks the user as connecting. Dial fails when directory_ has no address for the user or
        // ENet has no slot left.
        if (connecting_.count(user) || Dial(user) != connecting_.end())
            return kConnectionConnecting;
        return kConnectionNone;
    }

    // Up once the user's handshake is proven and confirmed; a dial that fails or runs out
    // of time leaves connecting_ (Lost).
    int32_t GetConnectionState(UserId user) override
    {
        if (connected_.count(user))
            return kConnectionUp;
        return connecting_.count(user) ? kConnectionConnecting : kConnectionNone;
    }

    bool GetSessionBinding(UserId user, std::array<uint8_t, 32>& out) override
    {
        auto it = connected_.find(user);
        if (it == connected_.end())
            return false;
        // The session is there for any connection in connected_: Confirmed runs only after a
        // message was opened with it.
        out = Info(it->second)->session->GetBinding();
        return true;
    }

private:
    bool Fail(const char* what)
    {
        std::fprintf(stderr, "online: the LAN back end cannot start (%s: %s)\n", what, std::strerror(errno));
        return false;
    }

    void Close()
    {
        // Farewells go first, while the connections and the socket still work; only then are
        // peers, host and socket taken down. Lost is not called for the peers, so closing posts no
        // SessionFailed events.
        if (host_) {
            // LeaveLobby erases the entry it is given, so the iterator must step on before the
            // call.
            for (auto it = rooms_.begin(); it != rooms_.end();)
                LeaveLobby((it++)->first);
            // enet_peer_disconnect_now throws away what is still queued for a peer, so queued
            // messages have to be flushed before the loop.
            enet_host_flush(host_);
            for (size_t i = 0; i < host_->peerCount; ++i) {
                ENetPeer* peer = &host_->peers[i];
                delete static_cast<PeerInfo*>(peer->data);
                peer->data = nullptr;
                if (peer->state != ENET_PEER_STATE_DISCONNECTED)
                    enet_peer_disconnect_now(peer, 0);
            }
            enet_host_destroy(host_);
            host_ = nullptr;
        }
        if (enetUp_)
            enet_deinitialize();
        enetUp_ = false;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    const LobbyData* DataOf(LobbyId id) const
    {
        if (auto it = rooms_.find(id); it != rooms_.end())
            return &it->second.data;
        if (auto it = known_.find(id); it != known_.end())
            return &it->second.data;
        return nullptr;
    }

    // ---- discovery ----

    void Header(Writer& w, uint16_t kind)
    {
        // The sender's id is just a claim at this point; VerifyDatagram checks it against the key
        // in the tail. Queries are sent without that tail, as all they can do is set answerQuery_.
        w.Bytes(kMagic, 4);
        w.U16(kProtocol);
        w.U16(kind);
        w.U64(self_);
    }

    // Ends a datagram with our key and the signature over all before it.
    void SignDatagram(Writer& w)
    {
        // The key is written before signing, so the signature covers header, body and key.
        // Together they make the last 96 bytes (32 and 64), which is where VerifyDatagram looks,
        // so nothing may be written after this.
        w.Bytes(identity_.Public().data(), identity_.Public().size());
        const Signature signature = identity_.Sign(w.Out().data(), w.Out().size());
        w.Bytes(signature.data(), signature.size());
    }

    void SendDatagram(const std::vector<uint8_t>& bytes)
    {
        // Best effort: the result of sendto is ignored. Announcements are repeated, and searches,
        // joins and data requests end by their own time limits when nothing comes back.
        if (fd_ >= 0 && bytes.size() <= kMaxDatagram)
            (void)::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&groupAddr_),
                           sizeof groupAddr_);
    }

    void SendQuery()
    {
        Writer w;
        Header(w, kQuery);
        SendDatagram(w.Out());
    }

    void SendGone(const Room& room)
    {
        Writer w;
        Header(w, kGone);
        w.U64(room.id);
        // One more than the last announcement, because receivers drop a farewell that is not newer
        // than what they have. After announcement 7 the farewell is 8, and a copy of 7 that
        // arrives late is refused since 7 is not above 8.
        w.U64(room.sequence + 1);
        SignDatagram(w);
        SendDatagram(w.Out());
    }

    void Announce(Room& room)
    {
        Writer w;
        Header(w, kAnnounce);
        w.U64(room.id);
        // Raised for each announcement, whether anything changed or not, because receivers ignore
        // a sequence they have already seen. A repeat with the same number would not renew the
        // time the lobby was last heard.
        w.U64(++room.sequence);
        w.U16(host_ ? host_->address.port : 0);
        w.I32(room.type);
        w.I32(room.limit);
        w.I32(int32_t(room.members.size()));
        w.Data(room.data);
        SignDatagram(w);
        SendDatagram(w.Out());
    }

    void ReceiveDatagrams(Clock::time_point now)
    {
        if (fd_ < 0)
            return;
        std::vector<uint8_t>& buffer = datagram_;
        buffer.resize(kMaxDatagram + 1);
        // A flood waits in the socket (and overflows there), never holds up the frame.
        for (int32_t i = 0; i < kDatagramsPerPoll; ++i) {
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                                         &fromLength);
            if (n < 0)
                return; // nothing more (or an error, which the next poll retries)
            HandleDatagram(buffer.data(), size_t(n), from, now);
        }
    }

    // The id a key proves, from the cache or (within the second's budget) by the slow
    // digest; 0 when over the budget. Announcements and handshakes have budgets of their own,
    // so a flood of fresh keys through one cannot take the other's.
    UserId KeyId(const PublicKey& key, int32_t& budget)
    {
        // A key seen before costs nothing from the budget. With 16 digests a second, if 20 new
        // keys announce lobbies within one second, 16 are worked out and 4 get 0 here; 0 never
        // equals a sender, so those fail for now and can pass with a later announcement after Poll
        // has refilled the budget.
        if (auto it = keyIds_.find(key); it != keyIds_.end())
            return it->second;
        if (budget <= 0)
            return 0;
        --budget;
        const UserId id = UserIdOfKey(key);
        // Keeps the cache at 1024 keys. The one that goes is the first in key order, not the
        // oldest; if it comes back, it costs one more digest.
        if (keyIds_.size() >= kMaxKnownKeys)
            keyIds_.erase(keyIds_.begin());
        keyIds_[key] = id;
        return id;
    }

    // Checks a signed datagram's tail: the signature holds for the key, and the key proves
    // the sender. The body is what precedes the tail.
    bool VerifyDatagram(const uint8_t* p, size_t n, UserId sender)
    {
        // In a datagram of 200 bytes the key lies at 104 to 135 and the signature at 136 to 199,
        // and bytes 0 to 135 are what was signed. The signature is checked before KeyId, so that a
        // datagram with a wrong one cannot use up the budget for slow digests.
        if (n < kHeaderSize + kSignedTail)
            return false;
        PublicKey key;
        Signature signature;
        std::memcpy(key.data(), p + n - kSignedTail, key.size());
        std::memcpy(signature.data(), p + n - signature.size(), signature.size());
        if (!VerifySignature(key, p, n - signature.size(), signature))
            return false;
        // Our own datagrams come back through loopback. Comparing keys settles them without a
        // digest, and nobody else's key can pass under our id.
        if (sender == self_)
            return key == identity_.Public();
        return KeyId(key, keyBudget_) == sender;
    }

    void HandleDatagram(const uint8_t* p, size_t n, const sockaddr_in& from, Clock::time_point now)
    {
        // Cheap tests come before costly ones. The header must read completely before the magic is
        // compared, because the comparison needs all four bytes; a sender of 0 is refused since 0
        // stands for nobody in this code.
        Reader r(p, n);
        const std::string magic = r.Text(4);
        const uint16_t protocol = r.U16();
        const uint16_t kind = r.U16();
        const UserId sender = r.U64();
        if (!r.Ok() || std::memcmp(magic.data(), kMagic, 4) != 0 || protocol != kProtocol || sender == 0) {
            ++counters_.badDatagrams;
            return;
        }
        // Queries are not answered one by one: the flag makes the next allowed poll announce each
        // owned lobby once, however many queries came. A query with anything after its header is
        // malformed.
        if (kind == kQuery) {
            if (r.AtEnd())
                answerQuery_ = true;
            else
                ++counters_.badDatagrams;
            return;
        }
        if (kind != kAnnounce && kind != kGone) {
            ++counters_.badDatagrams;
            return;
        }
        // The body is read first (cheap), the signature checked next, the key's id last.
        if (n < kHeaderSize + kSignedTail) {
            ++counters_.badDatagrams;
            return;
        }
        // This reader ends where the signed tail begins, so a body that is too short fails instead
        // of reading its fields from the key.
        Reader body(p + kHeaderSize, n - kHeaderSize - kSignedTail);
        if (kind == kGone) {
            const LobbyId id = body.U64();
            const uint64_t sequence = body.U64();
            if (!body.AtEnd()) {
                ++counters_.badDatagrams;
                return;
            }
            // A farewell matters only for a lobby in the list, from the owner listed there and
            // newer than its last announcement. Anything else is dropped before a signature check
            // and is not remembered in gone_.
            auto it = known_.find(id);
            if (it == known_.end() || it->second.owner != sender || sequence <= it->second.sequence)
                return;
            if (!VerifyDatagram(p, n, sender)) {
                ++counters_.badAnnouncements;
                return;
            }
            known_.erase(it);
            // Remembers where a closed lobby stopped, so that a delayed announcement cannot list
            // it again. At 256 entries the one with the lowest lobby id makes room.
            if (gone_.size() >= kMaxGone)
                gone_.erase(gone_.begin());
            gone_[id] = sequence;
            return;
        }
        Known k;
        k.id = body.U64();
        k.sequence = body.U64();
        k.owner = sender;
        // The address is the one the datagram came from; only the port is taken from the body,
        // since messages use ENet's port and not the discovery port.
        k.endpoint.host = from.sin_addr.s_addr;
        k.endpoint.port = body.U16();
        k.type = body.I32();
        k.limit = body.I32();
        k.members = body.I32();
        if (!body.Data(k.data) || !body.AtEnd() || k.id == 0 || k.limit < 1 || k.limit > kMaxLobbyMembers ||
            k.members < 0 || k.members > k.limit) {
            ++counters_.badDatagrams;
            return;
        }
        auto old = known_.find(k.id);
        if (old != known_.end() && (old->second.owner != sender || k.sequence <= old->second.sequence))
            return; // somebody else's lobby id, or an old announcement again
        if (auto g = gone_.find(k.id); g != gone_.end() && k.sequence <= g->second)
            return; // an announcement from before the lobby closed
        // The limits are for lobbies new to the list; a newer announcement of a listed lobby is
        // not held up by them. With four lobbies listed for an owner, a fifth is refused until one
        // of them closes or expires. This comes before the signature check, so a full list costs
        // no checking.
        if (old == known_.end()) {
            size_t ofOwner = 0;
            for (const auto& [id, known] : known_)
                ofOwner += known.owner == sender;
            if (known_.size() >= kMaxKnownLobbies || ofOwner >= kMaxLobbiesPerOwner) {
                ++counters_.badAnnouncements;
                return;
            }
        }
        if (!VerifyDatagram(p, n, sender)) {
            ++counters_.badAnnouncements;
            return;
        }
        k.heard = now;
        // Makes the owner reachable: Dial can only connect to users in directory_, and for a lobby
        // found by search this is where the address comes from. It is written only after the
        // datagram was verified.
        if (sender != self_)
            directory_[sender] = k.endpoint;
        known_[k.id] = std::move(k);
    }

    void ExpireKnown(Clock::time_point now)
    {
        for (auto it = known_.begin(); it != known_.end();) {
            // Lobbies the user is in stay, even when their announcements are no longer heard; they
            // end through the owner's messages or a lost connection.
            if (now - it->second.heard > kHeardFor && !rooms_.count(it->first))
                it = known_.erase(it);
            else
                ++it;
        }
    }

    void FinishSearch(Clock::time_point now)
    {
        // Runs once when the 300 ms are over, and uses all of known_, including lobbies heard
        // before the search began. Full lobbies and those that are not public are left out. The
        // results are in the order of lobby ids, as known_ is a sorted map.
        if (searchCall_ == 0 || now < searchBy_)
            return;
        results_.clear();
        for (const auto& [id, k] : known_) {
            if (k.type != kLobbyPublic || k.members >= k.limit)
                continue;
            if (PassesFilters(k.data, searchFilters_))
                results_.push_back(id);
        }
        LobbyMatchList result;
        result.lobbiesMatching = uint32_t(results_.size());
        PostResult(searchCall_, result);
        searchCall_ = 0;
        searchFilters_.clear();
    }

    void StepJoins(Clock::time_point now)
    {
        for (auto it = joins_.begin(); it != joins_.end();) {
            PendingJoin& j = *it;
            // The request goes out in the first poll that finds the lobby in known_. SendControl
            // dials the owner if need be and reports success once the message is queued, so the 5
            // s for the answer include connecting and the handshake. A lobby that nobody announces
            // ends with kEnterDoesntExist, other failures here with kEnterError.
            if (!j.sent) {
                auto k = known_.find(j.lobby);
                if (k != known_.end()) {
                    Writer w;
                    w.U8(kJoin);
                    w.U64(j.lobby);
                    if (k->second.owner == self_ || SendControl(k->second.owner, w.Out()) != kResultOk) {
                        EndJoin(j, kEnterError);
                        it = joins_.erase(it);
                        continue;
                    }
                    j.sent = true;
                    j.owner = k->second.owner;
                    j.answerBy = now + kJoinTimeout;
                } else if (now >= j.resolveBy) {
                    EndJoin(j, kEnterDoesntExist);
                    it = joins_.erase(it);
                    continue;
                }
            } else if (now >= j.answerBy) {
                EndJoin(j, kEnterError);
                it = joins_.erase(it);
                continue;
            }
            ++it;
        }
    }

    void EndJoin(const PendingJoin& j, uint32_t response)
    {
        LobbyEnter result;
        result.lobby = j.lobby;
        result.response = response;
        PostResult(j.call, result);
    }

    void StepDataRequests(Clock::time_point now)
    {
        for (auto it = dataRequests_.begin(); it != dataRequests_.end();) {
            const bool found = DataOf(it->lobby) != nullptr;
            if (found || now >= it->answerBy) {
                LobbyDataUpdate update;
                update.lobby = it->lobby;
                update.member = it->lobby;
                update.success = found ? 1 : 0;
                PostEvent(update);
                it = dataRequests_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ---- connections ----

    static PeerInfo* Info(ENetPeer* peer) { return static_cast<PeerInfo*>(peer->data); }

    // Queues bytes as they are (the handshake, and sealed messages).
    bool SendRaw(ENetPeer* peer, uint8_t channel, uint32_t flags, const std::vector<uint8_t>& bytes)
    {
        // The detached connection is not part of an ENet host, so ENet must not be called for it;
        // the message counts as sent.
        if (detached_)
            return true;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (packet == nullptr)
            return false;
        // ENet takes over the packet only when the send succeeds. After a failure it is still ours
        // to free.
        if (enet_peer_send(peer, channel, packet) != 0) {
            enet_packet_destroy(packet);
            return false;
        }
        return true;
    }

    bool SendSealed(ENetPeer* peer, PeerInfo& info, uint8_t channel, uint32_t flags, const std::vector<uint8_t>& bytes)
    {
        return info.session && SendRaw(peer, channel, flags, info.session->Seal(channel, bytes.data(), bytes.size()));
    }

    int32_t SendControl(UserId user, const std::vector<uint8_t>& bytes)
    {
        return Send(user, kControlChannel, ENET_PACKET_FLAG_RELIABLE, bytes);
    }

    // Whether a connection other than `except` is on its way to the user (dialled for it,
    // or proven to be it and not confirmed yet).
    bool OnTheWay(UserId user, const ENetPeer* except) const
    {
        // Lost uses this to decide whether a user's queue still has a connection to wait for.
        // Dialled connections are matched by expected, since user stays 0 until the handshake
        // ends; incoming ones by user.
        for (size_t i = 0; host_ && i < host_->peerCount; ++i) {
            const ENetPeer* peer = &host_->peers[i];
            const PeerInfo* info = static_cast<const PeerInfo*>(peer->data);
            if (peer != except && info && !info->ready && (info->user == user || info->expected == user))
                return true;
        }
        return false;
    }

    int32_t Send(UserId user, uint8_t channel, uint32_t flags, std::vector<uint8_t> bytes)
    {
        if (host_ == nullptr && !detached_)
            return kResultNoConnection;
        // Three cases: a confirmed connection sends at once; one on its way gets the message in
        // its queue; otherwise a dial is tried, and without an address the answer is
        // kResultNoConnection. The queue takes 256 messages for a user, and the next gives
        // kResultLimitExceeded. A queued message also returns kResultOk, although it is dropped if
        // the connection never comes about.
        if (auto it = connected_.find(user); it != connected_.end())
            return SendSealed(it->second, *Info(it->second), channel, flags, bytes) ? kResultOk : kResultFail;
        auto pending = connecting_.find(user);
        if (pending == connecting_.end() && (pending = Dial(user)) == connecting_.end())
            return kResultNoConnection;
        if (pending->second.size() >= kMaxQueuedPerPeer)
            return kResultLimitExceeded;
        pending->second.push_back(Outgoing{channel, flags, std::move(bytes)});
        return kResultOk;
    }

    // Dials a user whose address the directory holds; its queue of what waits for the
    // connection, or connecting_.end() when it cannot be dialled.
    std::map<UserId, std::deque<Outgoing>>::iterator Dial(UserId user)
    {
        auto where = directory_.find(user);
        if (where == directory_.end() || host_ == nullptr)
            return connecting_.end();
        ENetAddress address{};
        address.host = where->second.host;
        address.port = where->second.port;
        ENetPeer* peer = enet_host_connect(host_, &address, kEnetChannels, 0);
        if (peer == nullptr)
            return connecting_.end();
        // Having data on the peer is what later tells HandleEnet that we dialled this connection.
        // The handshake is not made here but when ENet reports the connection.
        auto* info = new PeerInfo;
        info->expected = user;
        info->dialled = true;
        info->deadline = Clock::now() + kDialTime;
        peer->data = info;
        return connecting_.emplace(user, std::deque<Outgoing>()).first;
    }

    // The incoming connections still in their handshake, and the one that came first.
    size_t CountUnproven(ENetPeer*& oldest) const
    {
        size_t n = 0;
        oldest = nullptr;
        for (size_t i = 0; i < host_->peerCount; ++i) {
            ENetPeer* peer = &host_->peers[i];
            const PeerInfo* info = Info(peer);
            // Connections we dialled do not count towards the cap, nor do those whose user is
            // proven. Incoming ones all get the same 3 s, so the earliest deadline belongs to the
            // one that came first.
            if (info && !info->dialled && info->user == 0) {
                ++n;
                if (oldest == nullptr || info->deadline < Info(oldest)->deadline)
                    oldest = peer;
            }
        }
        return n;
    }

    void HandleEnet(const ENetEvent& event, Clock::time_point now)
    {
        ENetPeer* peer = event.peer;
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            // Dial has already put a PeerInfo on the peers it made, so an empty pointer means an
            // incoming connection. It is not counted yet when the cap is checked: with 16 waiting,
            // one goes and the new one makes 16 again.
            if (peer->data == nullptr) {
                // Somebody connected to us. At the cap the connection waiting longest goes:
                // one that stalls loses its place to one that may finish.
                ENetPeer* oldest = nullptr;
                if (CountUnproven(oldest) >= kMaxUnproven && oldest != nullptr) {
                    ++counters_.overCap;
                    Drop(oldest);
                }
                auto* info = new PeerInfo;
                info->deadline = now + kHandshakeTime;
                peer->data = info;
            }
            PeerInfo* info = Info(peer);
            // Changes nothing for an incoming connection, whose deadline was just set. For a dial
            // it can only shorten the time, never extend it beyond what Dial allowed.
            info->deadline = std::min(info->deadline, now + kHandshakeTime);
            info->handshake = std::make_unique<Handshake>(identity_, info->dialled, host_->address.port);
            SendRaw(peer, kControlChannel, ENET_PACKET_FLAG_RELIABLE, info->handshake->Hello());
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            // HandlePacket may drop the connection and delete info, so info must not be used after
            // it. The packet is ours to free whether or not anybody took it.
            PeerInfo* info = Info(peer);
            if (info != nullptr)
                HandlePacket(peer, *info, event.channelID, event.packet->data, event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            PeerInfo* info = Info(peer);
            // Cleared before Lost runs, so that nothing Lost sets off can find the PeerInfo that
            // is about to be deleted.
            peer->data = nullptr;
            if (info != nullptr) {
                Lost(peer, *info);
                delete info;
            }
            break;
        }
        default:
            break;
        }
    }

    // Ends a connection at once: no event follows, so what it carried is settled here.
    void Drop(ENetPeer* peer)
    {
        // Deletes the PeerInfo, so a caller that holds a reference to it must return without
        // touching it again, as HandleHandshake does after each refusal.
        PeerInfo* info = Info(peer);
        peer->data = nullptr;
        if (info != nullptr) {
            Lost(peer, *info);
            delete info;
        }
        if (!detached_)
            enet_peer_disconnect_now(peer, 0);
    }

    void DropLateHandshakes(Clock::time_point now)
    {
        for (size_t i = 0; host_ && i < host_->peerCount; ++i) {
            ENetPeer* peer = &host_->peers[i];
            const PeerInfo* info = Info(peer);
            // Goes by ready and not by user, so it also ends a connection whose peer proved itself
            // but never confirmed the session.
            if (info && !info->ready && now >= info->deadline) {
                ++counters_.timedOut;
                Drop(peer);
            }
        }
    }

    void HandlePacket(ENetPeer* peer, PeerInfo& info, uint8_t channel, const uint8_t* p, size_t n)
    {
        // The session is set exactly when the handshake has succeeded, so this test separates the
        // two phases: before it packets are handshake messages, after it all of them must open
        // with the session.
        if (info.session == nullptr) {
            HandleHandshake(peer, info, channel, p, n);
            return;
        }
        std::vector<uint8_t> plain;
        // A packet that does not open, or that was seen before, is counted and dropped; the
        // connection itself stays.
        switch (info.session->Open(channel, p, n, plain)) {
        case Session::Opened::kOk:
            break;
        case Session::Opened::kForged:
            ++counters_.unopened;
            return;
        case Session::Opened::kReplayed:
            ++counters_.replayed;
            return;
        }
        if (channel < kMessageChannels) {
            if (plain.empty() || plain.size() > kMaxMessageSize)
                return;
            // HeldFirst makes the game hear of a user who writes unasked: it gets a SessionRequest
            // and can answer with AcceptSessionWithUser. Other arrivals post nothing here.
            if (mailbox_.Deliver(info.user, true, channel, std::move(plain)) == Mailbox::Arrival::HeldFirst) {
                SessionRequest request;
                request.remote = info.user;
                PostEvent(request);
            }
        } else if (channel == kControlChannel) {
            // One sealed byte. That it opened shows that both sides hold the same session, which
            // is all Confirmed needs; a second confirm is ignored.
            if (plain.size() == 1 && plain[0] == kConfirm) {
                if (!info.ready)
                    Confirmed(peer, info);
                return;
            }
            HandleControl(peer, info.user, plain.data(), plain.size());
        }
    }

    // Before the handshake ends only its two messages count; anything else ends the
    // connection, and nothing of it is kept.
    void HandleHandshake(ENetPeer* peer, PeerInfo& info, uint8_t channel, const uint8_t* p, size_t n)
    {
        // Sees two packets at most: the peer's hello, which we answer with our auth, and then the
        // peer's auth. Both must come on the control channel, and a refusal at any step ends the
        // connection.
        Handshake* handshake = info.handshake.get();
        if (channel != kControlChannel || handshake == nullptr) {
            ++counters_.protocolErrors;
            Drop(peer);
            return;
        }
        if (!handshake->HasPeerHello()) {
            if (!handshake->TakeHello(p, n)) {
                ++counters_.refusedHandshakes;
                Drop(peer);
                return;
            }
            SendRaw(peer, kControlChannel, ENET_PACKET_FLAG_RELIABLE, handshake->Auth());
            return;
        }
        // So far the peer has only named this key. TakeAuth decides whether it holds the secret
        // half, and the slow digest is spent only after that.
        const PublicKey key = handshake->PeerKey();
        if (!handshake->TakeAuth(p, n)) {
            ++counters_.refusedHandshakes;
            Drop(peer);
            return;
        }
        // The key is proven; the id is the one it proves, and it must be whom we dialled.
        const UserId user = KeyId(key, handshakeKeyBudget_);
        // A user of 0 means that this second's budget for new keys is used up; the peer may
        // connect again later. The comparison with expected keeps messages queued for one user
        // from going to whoever else answers at that address.
        if (user == 0 || user == self_ || (info.expected != 0 && info.expected != user)) {
            ++counters_.refusedHandshakes;
            Drop(peer);
            return;
        }
        info.user = user;
        info.listenPort = handshake->PeerPort();
        info.session = std::make_unique<Session>(handshake->TakeSession());
        info.handshake.reset();
        // Our auth went out earlier on the same reliable channel, which keeps its order, so the
        // peer has it before this confirm and can open it.
        SendSealed(peer, info, kControlChannel, ENET_PACKET_FLAG_RELIABLE, {kConfirm});
        // What we send the user waits for its confirm.
        if (!connected_.count(user))
            connecting_.try_emplace(user);
    }

    // The peer opened our session: sending works. Two confirmed connections to one user (both
    // sides dialled at once) both stay; both sides send through the one dialled by the
    // smaller id, so that they agree on it.
    void Confirmed(ENetPeer* peer, PeerInfo& info)
    {
        // Messages wait for this moment because ENet keeps order only within a channel: a game
        // message on channel 0 could overtake our auth on channel 3, reach a peer that has no
        // session yet, and make it drop the connection.
        info.ready = true;
        const UserId user = info.user;
        auto current = connected_.find(user);
        if (current == connected_.end() || Preferred(current->second, peer) == peer)
            connected_[user] = peer;
        // The address as ENet sees it with the port the peer listens on, so that it can be dialled
        // again if this connection is lost.
        directory_[user] = Endpoint{peer->address.host, info.listenPort};
        if (auto it = connecting_.find(user); it != connecting_.end()) {
            // The user is in connected_ by now, so these calls send at once instead of queuing
            // again. The entry is taken out first, and the messages keep the order in which they
            // were queued.
            std::deque<Outgoing> queue = std::move(it->second);
            connecting_.erase(it);
            for (Outgoing& o : queue)
                Send(user, o.channel, o.flags, std::move(o.data));
        }
    }

    ENetPeer* Preferred(ENetPeer* a, ENetPeer* b) const
    {
        const PeerInfo* ia = Info(a);
        const PeerInfo* ib = Info(b);
        if (ia->dialled == ib->dialled)
            return b; // the newer one
        // Take ids 5 and 9, each having dialled the other. On 5 the test is true and it picks the
        // connection it dialled; on 9 it is false and it picks the one it did not dial. Both have
        // chosen the connection that 5 dialled.
        const bool oursWins = self_ < ia->user;
        return ia->dialled == oursWins ? a : b;
    }

    void Lost(ENetPeer* peer, const PeerInfo& info)
    {
        // The queue for a user goes only if no confirmed connection and no other attempt is left.
        // When both sides dialled and one attempt fails, the messages wait for the other. Messages
        // dropped here are not reported one by one.
        for (UserId waiting : {info.expected, info.user})
            if (waiting != 0 && !connected_.count(waiting) && !OnTheWay(waiting, peer))
                connecting_.erase(waiting);
        const UserId user = info.user;
        if (user == 0)
            return;
        auto it = connected_.find(user);
        if (it == connected_.end() || it->second != peer)
            return; // another connection to the user carries its traffic
        // A second confirmed connection to the user takes over.
        for (size_t i = 0; host_ && i < host_->peerCount; ++i) {
            ENetPeer* other = &host_->peers[i];
            const PeerInfo* o = Info(other);
            if (other != peer && o && o->ready && o->user == user) {
                // The user is still reachable, so the lobbies, the mailbox and the game notice
                // nothing.
                it->second = other;
                return;
            }
        }
        // The user is gone for good. In our own lobbies it is removed as a member and the rest are
        // told; a lobby it owned ends for us, because nobody takes over from an owner.
        connected_.erase(it);
        mailbox_.Forget(user);
        SessionFailed failed;
        failed.remote = user;
        PostEvent(failed);
        for (auto r = rooms_.begin(); r != rooms_.end();) {
            Room& room = r->second;
            if (room.owner == self_ && IsMember(room, user)) {
                RemoveMember(room, user, kMemberDisconnected);
                // RemoveMember changes the room but not rooms_, so the iterator stays good; in the
                // branch below, erase returns the next one.
                ++r;
            } else if (room.owner == user) {
                LobbyChatUpdate update;
                update.lobby = room.id;
                update.changed = user;
                update.makingChange = user;
                update.stateChange = kMemberDisconnected;
                PostEvent(update);
                r = rooms_.erase(r);
            } else {
                ++r;
            }
        }
    }

    // ---- lobby protocol ----

    static bool IsMember(const Room& room, UserId user)
    {
        return std::find(room.members.begin(), room.members.end(), user) != room.members.end();
    }

    void WriteState(Writer& w, const Room& room)
    {
        // ReadState reads these fields in exactly this order, so the two must change together. A
        // member without a known address is written with host 0 and port 0, which the reader takes
        // as no address.
        w.U64(room.owner);
        w.I32(room.type);
        w.I32(room.limit);
        w.Data(room.data);
        w.U16(uint16_t(room.members.size()));
        for (UserId m : room.members) {
            const auto e = room.endpoints.find(m);
            w.U64(m);
            w.U32(e != room.endpoints.end() ? e->second.host : 0);
            w.U16(e != room.endpoints.end() ? e->second.port : 0);
        }
        w.U16(uint16_t(room.memberData.size()));
        for (const auto& [m, data] : room.memberData) {
            w.U64(m);
            w.Data(data);
        }
    }

    bool ReadState(Reader& r, Room& room)
    {
        // Fills room as it goes and may return false half way, so callers read into a fresh Room
        // and throw that away on failure; the lobby they hold is not touched.
        room.owner = r.U64();
        room.type = r.I32();
        room.limit = r.I32();
        if (!r.Data(room.data))
            return false;
        const uint16_t count = r.U16();
        // Checks the numbers before any loop uses them: with a limit of 4, a count of 5 is
        // refused, and so is 0, as a lobby has at least its owner.
        if (!r.Ok() || room.limit < 1 || room.limit > kMaxLobbyMembers || count > room.limit || count == 0)
            return false;
        room.members.clear();
        room.endpoints.clear();
        for (uint16_t i = 0; i < count && r.Ok(); ++i) {
            const UserId m = r.U64();
            Endpoint e;
            e.host = r.U32();
            e.port = r.U16();
            if (m == 0 || IsMember(room, m))
                return false;
            room.members.push_back(m);
            if (e.host != 0 && e.port != 0)
                room.endpoints[m] = e;
        }
        const uint16_t dataCount = r.U16();
        room.memberData.clear();
        for (uint16_t i = 0; i < dataCount && r.Ok(); ++i) {
            const UserId m = r.U64();
            LobbyData data;
            if (!r.Data(data) || !IsMember(room, m))
                return false;
            room.memberData[m] = std::move(data);
        }
        // Bytes left over make the state invalid, and the owner has to be the first member, as the
        // rest of the code expects.
        return r.AtEnd() && room.members.front() == room.owner;
    }

    void BroadcastState(Room& room)
    {
        // Called on the owner's side after a change. It sends the whole state to the other members
        // and marks the lobby dirty, so that an announcement with the new count and data goes out
        // as well.
        dirty_.insert(room.id);
        Writer w;
        w.U8(kState);
        w.U64(room.id);
        WriteState(w, room);
        for (UserId m : room.members)
            if (m != self_)
                SendControl(m, w.Out());
    }

    void SetMemberData(Room& room, UserId member, std::string_view key, std::string_view value)
    {
        // Runs at the owner, for its own data and for requests from members. A refused pair and an
        // unchanged value both end here without an event or a broadcast.
        LobbyData& data = room.memberData[member];
        if (!LobbyDataAllows(data, key, value))
            return;
        auto old = data.find(key);
        if (old != data.end() && old->second == value)
            return;
        data[std::string(key)] = std::string(value);
        LobbyDataUpdate update;
        update.lobby = room.id;
        update.member = member;
        update.success = 1;
        PostEvent(update);
        BroadcastState(room);
    }

    void RemoveMember(Room& room, UserId user, uint32_t how)
    {
        // The user is taken out before the broadcast, so the new state goes to those who remain
        // and no longer names the one who left.
        room.members.erase(std::remove(room.members.begin(), room.members.end(), user), room.members.end());
        room.memberData.erase(user);
        room.endpoints.erase(user);
        LobbyChatUpdate update;
        update.lobby = room.id;
        update.changed = user;
        update.makingChange = user;
        update.stateChange = how;
        PostEvent(update);
        BroadcastState(room);
    }

    void HandleControl(ENetPeer* peer, UserId from, const uint8_t* p, size_t n)
    {
        // The sender is the user the handshake proved, so the cases below compare it with the
        // owner or the members they know; no message says by itself who sent it. Unknown kinds and
        // messages that are too short are ignored.
        Reader r(p, n);
        const uint8_t kind = r.U8();
        const LobbyId id = r.U64();
        if (!r.Ok())
            return;
        auto it = rooms_.find(id);
        switch (kind) {
        case kJoin: {
            if (!r.AtEnd())
                return;
            uint32_t response = kEnterSuccess;
            if (it == rooms_.end() || it->second.owner != self_) {
                response = kEnterDoesntExist;
            } else if (!IsMember(it->second, from) && int32_t(it->second.members.size()) >= it->second.limit) {
                response = kEnterFull;
            }
            Writer w;
            w.U8(kJoinReply);
            w.U64(id);
            w.U32(response);
            if (response == kEnterSuccess) {
                Room& room = it->second;
                const PeerInfo* info = Info(peer);
                // Stored before WriteState, so that the state sent to the members already carries
                // the newcomer's address.
                room.endpoints[from] = Endpoint{peer->address.host, info ? info->listenPort : uint16_t(0)};
                const bool added = !IsMember(room, from);
                if (added)
                    room.members.push_back(from);
                WriteState(w, room);
                // The reply must go out before the broadcast: a member ignores the state of a
                // lobby it is not in, and the reply is what creates the room at its end.
                SendControl(from, w.Out());
                if (added) {
                    LobbyChatUpdate update;
                    update.lobby = id;
                    update.changed = from;
                    update.makingChange = from;
                    update.stateChange = kMemberEntered;
                    PostEvent(update);
                    BroadcastState(room);
                }
            } else {
                SendControl(from, w.Out());
            }
            break;
        }
        case kJoinReply: {
            auto join = std::find_if(joins_.begin(), joins_.end(),
                                     [&](const PendingJoin& j) { return j.lobby == id && j.sent; });
            // Only the owner we asked answers for its lobby.
            if (join == joins_.end() || join->owner != from)
                return;
            const uint32_t response = r.U32();
            Room room;
            room.id = id;
            // A success whose state cannot be read, names another owner or leaves us out is
            // ignored, and the join stays open until StepJoins ends it with kEnterError.
            if (response == kEnterSuccess && (!ReadState(r, room) || room.owner != from || !IsMember(room, self_)))
                return;
            if (!r.Ok())
                return;
            if (response == kEnterSuccess) {
                // Members learn each other's addresses here and can dial each other directly. The
                // room is stored before the result is posted, so it is there when the caller acts
                // on the result.
                for (const auto& [m, e] : room.endpoints)
                    if (m != self_)
                        directory_[m] = e;
                rooms_[id] = std::move(room);
            }
            EndJoin(*join, response);
            joins_.erase(join);
            break;
        }
        case kState: {
            // Takes a state only from the owner this lobby already has, and the state must name
            // that same owner, so ownership never changes this way.
            if (it == rooms_.end() || it->second.owner != from)
                return;
            Room next;
            next.id = id;
            if (!ReadState(r, next) || next.owner != from)
                return;
            ApplyState(it->second, std::move(next));
            break;
        }
        case kLeave:
            if (r.AtEnd() && it != rooms_.end() && it->second.owner == self_ && from != self_ &&
                IsMember(it->second, from))
                RemoveMember(it->second, from, kMemberLeft);
            break;
        case kSetMemberData: {
            const std::string key = r.Text8();
            const std::string value = r.Text16();
            if (r.AtEnd() && it != rooms_.end() && it->second.owner == self_ && IsMember(it->second, from))
                SetMemberData(it->second, from, key, value);
            break;
        }
        case kClosed:
            // The owner closed the lobby. The game sees it as the owner leaving, after which the
            // lobby is no longer in rooms_.
            if (r.AtEnd() && it != rooms_.end() && it->second.owner == from) {
                LobbyChatUpdate update;
                update.lobby = id;
                update.changed = from;
                update.makingChange = from;
                update.stateChange = kMemberLeft;
                PostEvent(update);
                rooms_.erase(it);
            }
            break;
        case kInvite:
            // Passes on which lobby and who invites, without joining or checking whether the lobby
            // has been heard of; joining is left to the game.
            if (r.AtEnd()) {
                GameLobbyJoinRequested request;
                request.lobby = id;
                request.friendId = from;
                PostEvent(request);
            }
            break;
        default:
            break;
        }
    }

    // A member's view of an owner's new state: the differences become events.
    void ApplyState(Room& room, Room next)
    {
        // A state without us means that the owner no longer counts us as a member. The erase
        // destroys what room refers to, so the function must return right after it.
        if (!IsMember(next, self_)) {
            LobbyChatUpdate update;
            update.lobby = room.id;
            update.changed = self_;
            update.makingChange = room.owner;
            update.stateChange = kMemberKicked;
            PostEvent(update);
            rooms_.erase(room.id);
            return;
        }
        // Needs the old and the new state side by side, so it comes before the assignment at the
        // end.
        PostLobbyChanges(room.id, room, next);
        for (const auto& [m, e] : next.endpoints)
            if (m != self_)
                directory_[m] = e;
        room = std::move(next);
    }

    Identity identity_;
    UserId self_;
    bool detached_ = false;
    int fd_ = -1;
    sockaddr_in groupAddr_{};
    bool enetUp_ = false;
    ENetHost* host_ = nullptr;

    std::map<LobbyId, Room> rooms_;
    std::map<LobbyId, Known> known_;
    // When each owned lobby is next due. LeaveLobby takes the entry out with the lobby.
    std::map<LobbyId, Clock::time_point> nextAnnounce_;
    std::set<LobbyId> dirty_;
    bool answerQuery_ = false;
    Clock::time_point lastAnswer_;
    std::map<LobbyId, uint64_t> gone_; // lobbies that closed: their last sequence
    std::map<PublicKey, UserId> keyIds_;
    int32_t keyBudget_ = kNewKeysPerSecond;
    int32_t handshakeKeyBudget_ = kNewPeerKeysPerSecond;
    Clock::time_point keyBudgetFrom_;

    std::vector<NumericFilter> filters_;
    std::vector<NumericFilter> searchFilters_;
    CallHandle searchCall_ = 0;
    Clock::time_point searchBy_;
    std::vector<LobbyId> results_;

    std::vector<PendingJoin> joins_;
    std::vector<PendingDataRequest> dataRequests_;
    std::set<std::pair<LobbyId, UserId>> invited_;

    // The last known address of each user, from verified announcements, confirmed connections and
    // the states lobby owners send. Entries are overwritten but not removed, so one may be out of
    // date; the handshake shows who really answers.
    std::map<UserId, Endpoint> directory_;
    // The connection messages to a user go through; with two confirmed ones, the one Preferred
    // chose. The peers belong to the ENet host.
    std::map<UserId, ENetPeer*> connected_;
    // Users with a connection under way and what waits for it. Confirmed empties the queue and
    // removes the entry, and Lost removes it when no attempt is left.
    std::map<UserId, std::deque<Outgoing>> connecting_;
    Mailbox mailbox_;
    std::vector<uint8_t> datagram_;
    Counters counters_;

public:
    static inline LanLobbies* g_active = nullptr;
    const Counters& GetCounters() const { return counters_; }

    // ---- what the network would hand a detached back end (DetachedLan) ----
    // The id a key proves, as if the slow digest had been worked out already.
    void KnowKey(const PublicKey& key, UserId id) { keyIds_[key] = id; }
    void DeliverDatagram(const uint8_t* p, size_t n, const sockaddr_in& from) { HandleDatagram(p, n, from, Clock::now()); }
    // A connection ENet reports: our side of the handshake starts (its hello not sent).
    void DeliverConnect(ENetPeer* peer, bool dialled, UserId expected)
    {
        // Stands in for both Dial and the connect event: the PeerInfo and its handshake are made
        // in one step, with the 3 s limit for either direction.
        auto* info = new PeerInfo;
        info->dialled = dialled;
        info->expected = expected;
        info->deadline = Clock::now() + kHandshakeTime;
        info->handshake = std::make_unique<Handshake>(identity_, dialled, uint16_t(0));
        peer->data = info;
    }
    void DeliverPacket(ENetPeer* peer, uint8_t channel, const uint8_t* p, size_t n)
    {
        if (PeerInfo* info = Info(peer))
            HandlePacket(peer, *info, channel, p, n);
    }
    void DeliverDisconnect(ENetPeer* peer)
    {
        PeerInfo* info = Info(peer);
        peer->data = nullptr;
        if (info != nullptr) {
            Lost(peer, *info);
            delete info;
        }
    }
    std::vector<LobbyId> RoomIds() const
    {
        std::vector<LobbyId> ids;
        for (const auto& [id, room] : rooms_)
            ids.push_back(id);
        return ids;
    }
    // Our side's handshake of the connection (null once it ended).
    const Handshake* HandshakeOf(ENetPeer* peer) { return Info(peer) ? Info(peer)->handshake.get() : nullptr; }
};

// The identity the base half was made with, for the lobby half made next.
Identity& StartingIdentity()
{
    // Lives from MakeLanBackend, which loads it, to MakeLanLobbies, which takes it over and leaves
    // it empty. Using one object makes both halves run under the same user id.
    static Identity identity;
    return identity;
}

} // namespace

// With no back end open, all counters are those of a fresh Counters object.
Counters lan::GetCounters() { return LanLobbies::g_active ? LanLobbies::g_active->GetCounters() : Counters(); }

// Holds both ends of a conversation in one process: lobbies is our side, detached, while peer,
// theirs and session play the other. The connection is a bare ENetPeer that no host knows.
struct lan::DetachedLan::State {
    State(const Identity& own, const Identity& peerIdentity)
        : lobbies(own, true), self(own.User()), peer(peerIdentity)
    {
    }
    LanLobbies lobbies;
    UserId self;
    Identity peer;
    ENetPeer connection{};
    std::unique_ptr<Handshake> theirs;
    Session session;
    bool open = false;
};

lan::DetachedLan::DetachedLan(const Identity& self, const Identity& peer) : m_(std::make_unique<State>(self, peer))
{
    // The peer's id goes into the key cache beforehand, so connecting needs neither the slow
    // digest nor the budget for new keys.
    m_->lobbies.KnowKey(peer.Public(), peer.User());
    m_->connection.address.host = htonl(INADDR_LOOPBACK);
    m_->connection.address.port = kPeerPort;
}

lan::DetachedLan::~DetachedLan()
{
    // Close walks only the peers of a real host, so the PeerInfo on this connection has to be
    // freed here. The events this causes are dropped with it.
    m_->lobbies.DeliverDisconnect(&m_->connection);
    DropQueuedEvents();
}

LobbyBackend& lan::DetachedLan::Lobbies() { return m_->lobbies; }

void lan::DetachedLan::Datagram(const uint8_t* p, size_t n)
{
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    from.sin_port = htons(kPeerPort);
    m_->lobbies.DeliverDatagram(p, n, from);
}

std::vector<uint8_t> lan::DetachedLan::PeerDatagram(uint16_t kind, const uint8_t* body, size_t n) const
{
    // Builds what Header and SignDatagram would, but under the peer's identity. The body is taken
    // as it is, so a malformed one can still carry a valid signature.
    Writer w;
    w.Bytes(kMagic, 4);
    w.U16(kProtocol);
    w.U16(kind);
    w.U64(m_->peer.User());
    w.Bytes(body, n);
    w.Bytes(m_->peer.Public().data(), m_->peer.Public().size());
    const Signature signature = m_->peer.Sign(w.Out().data(), w.Out().size());
    w.Bytes(signature.data(), signature.size());
    return std::move(w.Out());
}

void lan::DetachedLan::Begin(bool dialledByUs)
{
    LanLobbies& lobbies = m_->lobbies;
    ENetPeer* connection = &m_->connection;
    // Ends whatever connection was there, with the usual consequences for lobbies and queues,
    // before a new one starts. The peer's handshake takes the opposite role, as one side dials and
    // the other is dialled.
    lobbies.DeliverDisconnect(connection);
    m_->open = false;
    lobbies.DeliverConnect(connection, dialledByUs, dialledByUs ? m_->peer.User() : 0);
    m_->theirs = std::make_unique<Handshake>(m_->peer, !dialledByUs, kPeerPort);
}

std::vector<uint8_t> lan::DetachedLan::PeerHello() const
{
    return m_->theirs ? m_->theirs->Hello() : std::vector<uint8_t>();
}

bool lan::DetachedLan::Connect(bool dialledByUs)
{
    // Carries the handshake back and forth by hand: our hello to the peer, its hello to us, our
    // auth to the peer, its auth to us, then its confirm. The result is false as soon as one side
    // refuses.
    Begin(dialledByUs);
    LanLobbies& lobbies = m_->lobbies;
    ENetPeer* connection = &m_->connection;
    Handshake& theirs = *m_->theirs;
    const Handshake* ours = lobbies.HandshakeOf(connection);
    if (ours == nullptr || !theirs.TakeHello(ours->Hello().data(), ours->Hello().size()))
        return false;
    lobbies.DeliverPacket(connection, kControlChannel, theirs.Hello().data(), theirs.Hello().size());
    // Asked for again, because handing over the hello may have dropped the connection and deleted
    // the handshake that the old pointer named.
    ours = lobbies.HandshakeOf(connection);
    if (ours == nullptr || !theirs.TakeAuth(ours->Auth().data(), ours->Auth().size()))
        return false;
    const std::vector<uint8_t> auth = theirs.Auth();
    lobbies.DeliverPacket(connection, kControlChannel, auth.data(), auth.size());
    // On our side success shows in two things together: the connection still has its PeerInfo, and
    // the handshake is gone because a session replaced it.
    if (connection->data == nullptr || lobbies.HandshakeOf(connection) != nullptr)
        return false;
    m_->session = theirs.TakeSession();
    m_->theirs.reset();
    m_->open = true;
    // The peer's confirm: from here on what we send, it opens.
    const uint8_t confirm = kConfirm;
    // Opened does nothing until open is set, hence the order. This confirm makes our side ready,
    // and messages waiting for the peer are let go.
    Opened(kControlChannel, &confirm, 1);
    return connection->data != nullptr;
}

bool lan::DetachedLan::IsConnected() const { return m_->open && m_->connection.data != nullptr; }

void lan::DetachedLan::Packet(uint8_t channel, const uint8_t* p, size_t n)
{
    m_->lobbies.DeliverPacket(&m_->connection, channel, p, n);
}

std::vector<uint8_t> lan::DetachedLan::Seal(uint8_t channel, const uint8_t* p, size_t n)
{
    // The remainder brings any channel number into the session's range. Opened uses the same
    // remainder for delivery, so a packet arrives on the channel it was sealed for.
    return m_->open ? m_->session.Seal(channel % Session::kChannels, p, n) : std::vector<uint8_t>();
}

void lan::DetachedLan::Opened(uint8_t channel, const uint8_t* p, size_t n)
{
    if (!m_->open)
        return;
    const std::vector<uint8_t> sealed = Seal(channel, p, n);
    Packet(channel % Session::kChannels, sealed.data(), sealed.size());
}

void lan::DetachedLan::Poll()
{
    m_->lobbies.Poll();
    DropQueuedEvents();
}

Counters lan::DetachedLan::GetCounters() const { return m_->lobbies.GetCounters(); }
std::vector<LobbyId> lan::DetachedLan::Rooms() const { return m_->lobbies.RoomIds(); }
UserId lan::DetachedLan::Self() const { return m_->self; }
UserId lan::DetachedLan::Peer() const { return m_->peer.User(); }

// Returns a message about the first variable that is set to something unusable, or an empty
// string. An unset or empty variable is fine. This makes wrong values visible that EnvOr would
// quietly replace by the default.
std::string CheckLanSwitches()
{
    auto value = [](const char* name) -> const char* {
        const char* v = std::getenv(name);
        return v && *v ? v : nullptr;
    };
    auto say = [](const char* name, const char* what, const char* v) {
        return std::string(name) + " must be " + what + ", not \"" + v + "\"";
    };
    auto number = [](const char* v, long lo, long hi) {
        char* end = nullptr;
        // strtol reports overflow only through errno, which it does not reset on success, so it
        // must be cleared first.
        errno = 0;
        const long n = std::strtol(v, &end, 10);
        return errno == 0 && end != v && *end == '\0' && n >= lo && n <= hi;
    };
    auto address = [](const char* v, bool multicast) {
        in_addr a{};
        return ::inet_pton(AF_INET, v, &a) == 1 && (!multicast || IN_MULTICAST(ntohl(a.s_addr)));
    };
    if (const char* v = value("FERROLUNE_LAN_GROUP"); v && !address(v, true))
        return say("FERROLUNE_LAN_GROUP", "an IPv4 multicast address", v);
    if (const char* v = value("FERROLUNE_LAN_PORT"); v && !number(v, 1, 65535))
        return say("FERROLUNE_LAN_PORT", "a port 1..65535", v);
    if (const char* v = value("FERROLUNE_LAN_INTERFACE"); v && !address(v, false))
        return say("FERROLUNE_LAN_INTERFACE", "an IPv4 address", v);
    if (const char* v = value("FERROLUNE_LAN_TTL"); v && !number(v, 0, 255))
        return say("FERROLUNE_LAN_TTL", "a hop limit 0..255", v);
    if (const char* v = value("FERROLUNE_LAN_BIND"); v && !address(v, false))
        return say("FERROLUNE_LAN_BIND", "an IPv4 address", v);
    return {};
}

std::unique_ptr<Backend> MakeLanBackend(const StartOptions& options)
{
    // Must run before MakeLanLobbies, which takes the identity loaded here. The base back end is
    // made with the user id that this identity's key proves.
    Identity& identity = StartingIdentity();
    if (!LoadOrMakeIdentity(OnlineFolder(options), identity))
        return nullptr;
    return MakeLocalBackendNamed("lan", options, identity.User());
}

std::unique_ptr<LobbyBackend> MakeLanLobbies(const StartOptions& options, Backend& base)
{
    Identity& identity = StartingIdentity();
    // Refuses when MakeLanBackend has not run since the last call, as the identity is then empty,
    // or when the base back end has a different user id.
    if (!identity.Valid() || identity.User() != base.GetUserId())
        return nullptr;
    auto lobbies = std::make_unique<LanLobbies>(identity);
    // The back end has its own copy by now, so the shared one is replaced by an empty identity. If
    // Open then fails, MakeLanBackend has to run again before another attempt.
    identity = Identity();
    if (!lobbies->Open(options))
        return nullptr;
    return lobbies;
}

} // namespace plat::online::detail
