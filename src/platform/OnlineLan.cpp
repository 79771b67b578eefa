// The "lan" online back end: this machine's user (as in "local") with lobbies and peer
// messages on the local network.
//
// - Discovery: UDP multicast on an administratively scoped group. Lobby owners announce
//   their lobbies (id, owner, message port, type, limits, member count, lobby data) every
//   second, whenever they change and whenever somebody asks (a query); a search sends a
//   query and lists what it heard within a short window.
// - Lobbies are kept by their owner: members and member data live there and every change
//   goes out to the members as the lobby's whole state; members compare it with what they
//   had and post the events.
// - Messages: ENet. Game channels 0 to 2 are ENet channels 0 to 2; channel 3 carries the
//   lobby protocol. A connection starts with a hello naming the user on each side; messages
//   from a connection are attributed to that user only (there is no stronger identity on a
//   local network, see docs/platform.md).
//
// Every datagram and control message is read field by field with bounds checks; anything
// malformed is ignored.
#include "platform/OnlineLobbyBackend.h"

#include <enet/enet.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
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

constexpr uint8_t kMagic[4] = {'F', 'L', 'A', 'N'};
// HandleDatagram drops datagrams that carry another number, so two programs that differ here do
// not list each other's lobbies.
constexpr uint16_t kProtocol = 1;
// The largest UDP payload over IPv4: 65535 less 20 bytes of IP header and 8 of UDP header.
constexpr size_t kMaxDatagram = 65507;

// Discovery datagram kinds.
enum : uint16_t { kQuery = 1, kAnnounce = 2, kGone = 3 };
// Control message kinds (ENet channel 3).
enum : uint8_t {
    // These values are the first byte of a control message, so both ends must agree on them.
    kHello = 1,
    kJoin = 2,
    kJoinReply = 3,
    kState = 4,
    kLeave = 5,
    kSetMemberData = 6,
    kClosed = 7,
    kInvite = 8,
};

constexpr uint8_t kControlChannel = 3;
// Channels 0 to 3. Both the host and the outgoing connections are created with this count, so a
// further channel needs it raised.
constexpr size_t kEnetChannels = 4;
// Incoming and dialled connections share these slots.
constexpr size_t kMaxPeers = 64;
constexpr auto kAnnounceEvery = milliseconds(1000);
// With an announcement each second, two lost in a row are survived: heard at 0, missed at 1000 and
// 2000, heard again at 3000. If that one is missing too, the lobby goes at the first poll after
// 3500.
constexpr auto kHeardFor = milliseconds(3500);
constexpr auto kSearchWindow = milliseconds(300);
// How long a join or data request waits for an announcement of a lobby not heard of yet. The join
// timeout below starts only after the request was handed to Send.
constexpr auto kResolveWindow = milliseconds(1000);
constexpr auto kJoinTimeout = milliseconds(5000);
constexpr size_t kMaxKnownLobbies = 256;
// Caps two queues for each user or connection: messages waiting while we dial, and packets that
// arrived before the hello.
constexpr size_t kMaxQueuedPerPeer = 256;

// ---- byte order helpers -------------------------------------------------------------------

class Writer {
public:
    void U8(uint8_t v) { out_.push_back(v); }
    // Wider numbers are built from the smaller writers, low part first, so the bytes are
    // little-endian on any machine: 0x1234 goes out as 34 12.
    void U16(uint16_t v)
    {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(uint16_t(v));
        U16(uint16_t(v >> 16));
    }
    void U64(uint64_t v)
    {
        U32(uint32_t(v));
        U32(uint32_t(v >> 32));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void Bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    // The length is cut to one byte without a check, so the caller must keep to the limit. A
    // 256-byte text would write length 0 followed by 256 bytes, and the reader would take those
    // for the next fields.
    void Text8(std::string_view s) // up to 255 bytes
    {
        U8(uint8_t(s.size()));
        Bytes(s.data(), s.size());
    }
    void Text16(std::string_view s) // up to 65535 bytes
    {
        U16(uint16_t(s.size()));
        Bytes(s.data(), s.size());
    }
    // Entry count, then key and value for each. Reader::Data expects exactly this layout.
    void Data(const LobbyData& data)
    {
        U16(uint16_t(data.size()));
        for (const auto& [k, v] : data) {
            Text8(k);
            Text16(v);
        }
    }
    std::vector<uint8_t>& Out() { return out_; }

private:
    std::vector<uint8_t> out_;
};

// Reads fields in the order Writer wrote them. The first read that does not fit clears ok_ for
// good, and later reads return 0 or empty text, so callers can read a run of fields and check once
// at the end. It keeps a pointer to the caller's bytes, which must outlive it.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    bool Ok() const { return ok_; }
    // Stricter than Ok: bytes left over after the last field also count as malformed.
    bool AtEnd() const { return ok_ && at_ == n_; }
    uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return p_[at_++];
    }
    uint16_t U16()
    {
        // The low part is read in its own statement because the operands of | have no fixed order
        // of evaluation, and the two reads must happen in sequence.
        const uint16_t lo = U8();
        return uint16_t(lo | uint16_t(U8()) << 8);
    }
    uint32_t U32()
    {
        const uint32_t lo = U16();
        return lo | uint32_t(U16()) << 16;
    }
    uint64_t U64()
    {
        const uint64_t lo = U32();
        return lo | uint64_t(U32()) << 32;
    }
    int32_t I32() { return int32_t(U32()); }
    std::string Text(size_t length)
    {
        if (!Need(length))
            return {};
        std::string s(reinterpret_cast<const char*>(p_ + at_), length);
        at_ += length;
        return s;
    }
    std::string Text8() { return Text(U8()); }
    std::string Text16() { return Text(U16()); }
    bool Data(LobbyData& out)
    {
        out.clear();
        // The count comes from the sender, so the loop also stops at the first failed read instead
        // of running on to, say, 65535 empty entries.
        const uint16_t count = U16();
        for (uint16_t i = 0; i < count && ok_; ++i) {
            std::string k = Text8();
            std::string v = Text16();
            // Each entry is checked against those accepted before it, so received data meets the
            // same rule as data set locally. A refusal marks the whole reader as failed, not just
            // this map.
            if (!ok_ || !LobbyDataAllows(out, k, v))
                return ok_ = false;
            out[std::move(k)] = std::move(v);
        }
        return ok_;
    }

private:
    bool Need(size_t n)
    {
        // Written as a subtraction because at_ + n could wrap; at_ never passes n_, so n_ - at_
        // cannot.
        if (!ok_ || n_ - at_ < n)
            return ok_ = false;
        return true;
    }
    const uint8_t* p_;
    size_t n_;
    size_t at_ = 0;
    bool ok_ = true;
};

std::string EnvOr(const std::string& value, const char* env, const char* fallback)
{
    // An explicit option wins, then the environment, then the fallback. An environment variable
    // that is set but empty counts as not set.
    if (!value.empty())
        return value;
    if (const char* v = std::getenv(env); v && *v)
        return v;
    return fallback;
}

int32_t EnvOr(int32_t value, const char* env, int32_t fallback)
{
    // A negative value means the option was not given, so 0 is taken as a real setting and left
    // for the caller to judge.
    if (value >= 0)
        return value;
    if (const char* v = std::getenv(env); v && *v) {
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        // The whole text must be a decimal number from 0 to 65535. "47800x" stops before the end
        // and "70000" is too large, so both give the fallback.
        if (end != v && *end == '\0' && n >= 0 && n <= 65535)
            return int32_t(n);
    }
    return fallback;
}

// ENet keeps addresses in network byte order; the lobby protocol carries them as sent.
struct Endpoint {
    // The address is in network byte order but the port is in host order, as in ENetAddress. Zero
    // in either means unknown, and ReadState stores no such endpoint.
    uint32_t host = 0;
    uint16_t port = 0;
};

// State of one ENet connection, allocated with new and hung on peer->data. HandleEnet frees it on
// a disconnect, and Close frees those still attached.
struct PeerInfo {
    UserId user = 0;       // 0 until the hello arrived
    UserId expected = 0;   // whom we dialled (0 for an incoming connection)
    uint16_t listenPort = 0;
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> early; // data before the hello
    size_t earlyBytes = 0;
};

// A message held in connecting_ until the hello of the user being dialled arrives.
struct Outgoing {
    uint8_t channel;
    uint32_t flags;
    std::vector<uint8_t> data;
};

// A lobby the user is in (as its owner or a member).
struct Room {
    // The owner's copy is the real one and changes directly. A member's copy is replaced as a
    // whole by ApplyState, so it should not be edited in place.
    LobbyId id = 0;
    UserId owner = 0;
    int32_t type = kLobbyPublic;
    int32_t limit = 0;
    std::vector<UserId> members; // the owner first
    std::map<UserId, Endpoint> endpoints;
    LobbyData data;
    std::map<UserId, LobbyData> memberData;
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
    Clock::time_point heard;
};

// A join passes through two waits: until sent is set it looks for the lobby in known_, limited by
// resolveBy; after that it waits for the owner's reply, limited by answerBy.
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

// Runs on the caller's thread with no waiting: calls change state or queue packets, and Poll moves
// the network and the timeouts on. Discovery fills known_ and directory_; Send uses directory_ to
// dial, connected_ and connecting_ to choose between sending and queueing, and the hello turns a
// dialled connection into a usable one. Owned rooms push their state out through BroadcastState,
// while joined rooms follow what their owner sends.
class LanLobbies final : public LobbyBackend {
public:
    LanLobbies(UserId self) : self_(self) {}
    ~LanLobbies() override { Close(); }

    bool Open(const StartOptions& options)
    {
        // On failure this returns false at once and leaves whatever was already opened to Close,
        // which the destructor calls.
        const std::string group = EnvOr(options.lanGroup, "FERROLUNE_LAN_GROUP", kDefaultGroup);
        const int32_t port = EnvOr(options.lanPort, "FERROLUNE_LAN_PORT", kDefaultPort);
        const std::string iface = EnvOr(options.lanInterface, "FERROLUNE_LAN_INTERFACE", "0.0.0.0");
        const int32_t ttl = EnvOr(options.lanTtl, "FERROLUNE_LAN_TTL", kDefaultTtl);
        const std::string bindAt = EnvOr(options.lanBind, "FERROLUNE_LAN_BIND", "0.0.0.0");

        in_addr groupAddr{}, ifaceAddr{};
        // IN_MULTICAST wants host byte order, hence the ntohl. Port 0 gets through EnvOr but is
        // refused here, since peers must share a known discovery port.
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
        const unsigned char hops = static_cast<unsigned char>(ttl);
        ip_mreq membership{};
        membership.imr_multiaddr = groupAddr;
        membership.imr_interface = ifaceAddr;
        // Bound to the group so that only its datagrams arrive; several processes of one
        // machine share the port.
        if (::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
            ::setsockopt(fd_, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0)
            return Fail("SO_REUSEADDR");
        // Both reuse options must be set before the bind, or a second process on this machine
        // could not bind the same address and port.
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&groupAddr_), sizeof groupAddr_) != 0)
            return Fail("bind");
        if (::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0)
            return Fail("IP_ADD_MEMBERSHIP");
        // The loop option lets other processes on this machine hear our datagrams, and it also
        // brings our own queries and announcements back to us. Clearing IP_MULTICAST_ALL stops
        // Linux from delivering groups that only other sockets joined.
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
        // The two zeros leave the bandwidth unlimited. Afterwards host_->address.port holds the
        // port the system picked, which Announce and SendHello pass on.
        host_ = enet_host_create(&address, kMaxPeers, kEnetChannels, 0, 0);
        if (host_ == nullptr)
            return Fail("enet_host_create");
        return true;
    }

    // ---- LobbyBackend ----

    void Poll() override
    {
        // The order matters. Datagrams come first so that queries are answered, and searches,
        // joins and data requests see new announcements, in the same poll. ENet events come before
        // the announcements so that these carry the latest members and data.
        const Clock::time_point now = Clock::now();
        ReceiveDatagrams(now);
        ENetEvent event;
        // A timeout of 0 makes the call return without waiting; the loop ends when no event is
        // left or ENet reports an error.
        while (host_ && enet_host_service(host_, &event, 0) > 0)
            HandleEnet(event);
        // Owned lobbies: announce when changed, asked or due.
        for (auto& [id, room] : rooms_) {
            if (room.owner != self_)
                continue;
            // A room without an entry starts at the clock's epoch, which makes it due at once.
            auto& due = nextAnnounce_[id];
            if (answerQuery_ || dirty_.count(id) || now >= due) {
                Announce(room);
                due = now + kAnnounceEvery;
            }
        }
        // Cleared after the loop, so several queries read in one poll cost one announcement for
        // each owned lobby. Changes made between polls stay in dirty_ until the next one.
        answerQuery_ = false;
        dirty_.clear();
        ExpireKnown(now);
        FinishSearch(now);
        StepJoins(now);
        StepDataRequests(now);
        // Sends packets queued after the last service call, such as the join requests from
        // StepJoins, now rather than at the next poll.
        if (host_)
            enet_host_flush(host_);
    }

    CallHandle CreateLobby(int32_t lobbyType, int32_t maxMembers) override
    {
        Room room;
        uint32_t account = 0;
        // Four random bytes make the number the lobby id is built from; 0 is drawn again.
        while (account == 0) {
            const std::vector<uint8_t> r = RandomBytes(4);
            account = uint32_t(r[0]) | uint32_t(r[1]) << 8 | uint32_t(r[2]) << 16 | uint32_t(r[3]) << 24;
        }
        room.id = MakeLobbyId(account);
        room.owner = self_;
        room.type = lobbyType;
        room.limit = maxMembers;
        room.members.push_back(self_);
        // Copied out first because the room is moved into the map on the next line.
        const LobbyId id = room.id;
        rooms_[id] = std::move(room);
        // The next Poll announces the lobby. The call itself needs no network, so its result is
        // posted straight away.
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
        const CallHandle call = NewCallHandle();
        // Joining a lobby the user is already in, including an owned one, succeeds at once without
        // asking the owner.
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
        // A known lobby needs no query. In both cases the request itself goes out from StepJoins
        // in a later Poll.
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
        // An owner leaving ends the lobby, as ownership is not handed on. Members get kClosed over
        // their connections, and everyone else gets the gone datagram instead of waiting for the
        // lobby to expire.
        if (room.owner == self_) {
            Writer w;
            w.U8(kClosed);
            w.U64(id);
            for (UserId m : room.members)
                if (m != self_)
                    SendControl(m, w.Out());
            SendGone(id);
            known_.erase(id);
            nextAnnounce_.erase(id);
        } else {
            Writer w;
            w.U8(kLeave);
            w.U64(id);
            // The result is not checked: the room goes on this side even if the owner cannot be
            // reached.
            SendControl(room.owner, w.Out());
        }
        // Must come after the last use of room, which refers to the entry erased here.
        rooms_.erase(it);
        // Pushes the farewell out now, because no further Poll may follow.
        if (host_)
            enet_host_flush(host_);
    }

    void AddDistanceFilter(int32_t) override {} // one network: every distance is the same

    void AddNumericalFilter(std::string_view key, int32_t value, int32_t comparison) override
    {
        // Filters collect here until the next RequestLobbyList takes them.
        filters_.push_back(NumericFilter{std::string(key), value, comparison});
    }

    CallHandle RequestLobbyList() override
    {
        searchFilters_ = std::move(filters_);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly; filters
        // apply to one search only.
        filters_.clear();
        searchCall_ = NewCallHandle();
        // FinishSearch collects the results in the first poll after this time, which gives owners
        // 300 ms to answer the query.
        searchBy_ = Clock::now() + kSearchWindow;
        SendQuery();
        return searchCall_;
    }

    LobbyId GetLobbyByIndex(int32_t index) override
    {
        // The cast turns a negative index into a huge number, so one comparison rejects both ends
        // of the range. The list stays as the last finished search left it until another one
        // finishes.
        return size_t(index) < results_.size() ? results_[size_t(index)] : 0;
    }

    std::string GetLobbyData(LobbyId id, std::string_view key) override
    {
        // An unknown lobby and a missing key both give an empty string, so callers cannot tell
        // them apart here.
        const LobbyData* data = DataOf(id);
        if (data == nullptr)
            return {};
        auto it = data->find(key);
        return it != data->end() ? it->second : std::string();
    }

    bool SetLobbyData(LobbyId id, std::string_view key, std::string_view value) override
    {
        // Only the owner may change lobby data. For a member, or for a lobby known just from
        // discovery, this returns false.
        auto it = rooms_.find(id);
        if (it == rooms_.end() || it->second.owner != self_ || !LobbyDataAllows(it->second.data, key, value))
            return false;
        Room& room = it->second;
        auto old = room.data.find(key);
        // Setting the same value again succeeds quietly, without an event or any traffic to the
        // members.
        if (old != room.data.end() && old->second == value)
            return true;
        room.data[std::string(key)] = std::string(value);
        LobbyDataUpdate update;
        update.lobby = id;
        // The lobby's own id in the member field marks a change of lobby data; a user's id there
        // means that member's data.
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
        // Checked here too, so that a refused value is not sent at all; the owner repeats the
        // check against its own copy.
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
        // The room comes first because its member list is current, while the count in known_ is
        // from the last announcement.
        if (auto it = rooms_.find(id); it != rooms_.end())
            return int32_t(it->second.members.size());
        if (auto it = known_.find(id); it != known_.end())
            return it->second.members;
        return 0;
    }

    UserId GetLobbyMemberByIndex(LobbyId id, int32_t index) override
    {
        // Announcements carry a member count but no ids, so members can be listed only for lobbies
        // the user is in.
        auto it = rooms_.find(id);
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
        // Data already held, from a room or an announcement, is reported at once. Otherwise
        // StepDataRequests posts the event, with success 0 if no announcement comes within a
        // second.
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
        // Success can also mean that the invitation is queued while the invitee is being dialled,
        // not that it has arrived.
        if (SendControl(invitee, w.Out()) != kResultOk)
            return false;
        // A record on the inviting side, which IsInvitedToLobby reads; the invitee keeps none.
        invited_.insert({id, invitee});
        return true;
    }

    bool IsInvitedToLobby(LobbyId id, UserId invitee) override { return invited_.count({id, invitee}) != 0; }

    int32_t SendMessageToUser(UserId user, const void* data, uint32_t size, int32_t flags, int32_t channel) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        std::vector<uint8_t> bytes(p, p + size);
        // Messages to oneself go straight to the mailbox, since there is no connection to this
        // user: HandleHello refuses our own id.
        if (user == self_) {
            mailbox_.Accept(self_);
            mailbox_.Deliver(self_, true, channel, std::move(bytes));
            return kResultOk;
        }
        // Writing to somebody accepts the session with them, just as AcceptSessionWithUser does,
        // so replies need no separate consent.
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

private:
    // Call it right after the failing step, since errno holds the latest error. The constant false
    // lets Open fail in one statement.
    bool Fail(const char* what)
    {
        std::fprintf(stderr, "online: the LAN back end cannot start (%s: %s)\n", what, std::strerror(errno));
        return false;
    }

    void Close()
    {
        // Rooms are left first, because LeaveLobby still needs the host and the discovery socket
        // to say goodbye.
        if (host_) {
            // The iterator moves on before LeaveLobby erases the entry it pointed to.
            for (auto it = rooms_.begin(); it != rooms_.end();)
                LeaveLobby((it++)->first);
            enet_host_flush(host_);
            for (size_t i = 0; i < host_->peerCount; ++i) {
                ENetPeer* peer = &host_->peers[i];
                // enet_peer_disconnect_now raises no disconnect event, so HandleEnet would not get
                // to free this. Unused slots hold null, which delete accepts.
                delete static_cast<PeerInfo*>(peer->data);
                peer->data = nullptr;
                if (peer->state != ENET_PEER_STATE_DISCONNECTED)
                    enet_peer_disconnect_now(peer, 0);
            }
            // The host must be gone before ENet itself is shut down below.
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

    // Prefers the joined room, whose data follows the owner's state messages, over the last
    // announcement. The pointer leads into the map entry, so use it before anything erases or
    // replaces that entry.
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
        // Sixteen bytes open each datagram: 4 of magic, 2 of protocol, 2 of kind and 8 of sender.
        // HandleDatagram reads them in the same order.
        w.Bytes(kMagic, 4);
        w.U16(kProtocol);
        w.U16(kind);
        w.U64(self_);
    }

    void SendDatagram(const std::vector<uint8_t>& bytes)
    {
        // A datagram that is too large or fails to go out is dropped without a report.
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

    void SendGone(LobbyId id)
    {
        Writer w;
        Header(w, kGone);
        w.U64(id);
        SendDatagram(w.Out());
    }

    void Announce(const Room& room)
    {
        Writer w;
        Header(w, kAnnounce);
        w.U64(room.id);
        // This is the ENet port, not the discovery port. The address is not written, because
        // receivers take it from the datagram's source.
        w.U16(host_ ? host_->address.port : 0);
        w.I32(room.type);
        w.I32(room.limit);
        w.I32(int32_t(room.members.size()));
        w.Data(room.data);
        SendDatagram(w.Out());
    }

    void ReceiveDatagrams(Clock::time_point now)
    {
        if (fd_ < 0)
            return;
        // Kept as a member so that the 64 KB buffer is allocated once rather than in each poll.
        std::vector<uint8_t>& buffer = datagram_;
        buffer.resize(kMaxDatagram + 1);
        // The socket does not block, so the loop drains what has arrived and ends when recvfrom
        // returns -1.
        for (;;) {
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                                         &fromLength);
            if (n < 0)
                return; // nothing more (or an error, which the next poll retries)
            HandleDatagram(buffer.data(), size_t(n), from, now);
        }
    }

    void HandleDatagram(const uint8_t* p, size_t n, const sockaddr_in& from, Clock::time_point now)
    {
        Reader r(p, n);
        const std::string magic = r.Text(4);
        const uint16_t protocol = r.U16();
        const uint16_t kind = r.U16();
        const UserId sender = r.U64();
        // Ok must be tested first: after a short datagram magic is empty, and memcmp would read
        // past it.
        if (!r.Ok() || std::memcmp(magic.data(), kMagic, 4) != 0 || protocol != kProtocol || sender == 0)
            return;
        switch (kind) {
        case kQuery:
            // Just noted here. Poll sends the answers once the waiting datagrams are read.
            answerQuery_ = true;
            break;
        case kAnnounce: {
            Known k;
            k.id = r.U64();
            k.owner = sender;
            k.endpoint.host = from.sin_addr.s_addr;
            k.endpoint.port = r.U16();
            k.type = r.I32();
            k.limit = r.I32();
            k.members = r.I32();
            // A count above the limit, a limit out of range or bytes left over discard the whole
            // announcement, so entries in known_ have consistent numbers.
            if (!r.Data(k.data) || !r.AtEnd() || k.id == 0 || k.limit < 1 || k.limit > kMaxLobbyMembers ||
                k.members < 0 || k.members > k.limit)
                return;
            // A full table turns away new lobbies but still refreshes those it already holds.
            if (!known_.count(k.id) && known_.size() >= kMaxKnownLobbies)
                return;
            k.heard = now;
            // An announcement also teaches us where its owner can be dialled. Our own comes back
            // through the multicast loop and is left out.
            if (sender != self_)
                directory_[sender] = k.endpoint;
            known_[k.id] = std::move(k);
            break;
        }
        case kGone: {
            const LobbyId id = r.U64();
            // The sender must match the owner on record, so a gone datagram from another user does
            // not remove the lobby.
            if (r.AtEnd()) {
                auto it = known_.find(id);
                if (it != known_.end() && it->second.owner == sender)
                    known_.erase(it);
            }
            break;
        }
        default:
            break;
        }
    }

    void ExpireKnown(Clock::time_point now)
    {
        for (auto it = known_.begin(); it != known_.end();) {
            // Lobbies the user is in stay listed even when their announcements stop arriving.
            if (now - it->second.heard > kHeardFor && !rooms_.count(it->first))
                it = known_.erase(it);
            else
                ++it;
        }
    }

    void FinishSearch(Clock::time_point now)
    {
        // A zero handle means that no search is running.
        if (searchCall_ == 0 || now < searchBy_)
            return;
        results_.clear();
        for (const auto& [id, k] : known_) {
            // Private and full lobbies stay out of the list but remain in known_, so they can
            // still be joined by id.
            if (k.type != kLobbyPublic || k.members >= k.limit)
                continue;
            // known_ is sorted by id, so the results are too.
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
            if (!j.sent) {
                auto k = known_.find(j.lobby);
                if (k != known_.end()) {
                    Writer w;
                    w.U8(kJoin);
                    w.U64(j.lobby);
                    // Send reports success when it merely queues the request for a connection
                    // still being dialled. A failure here therefore means there was no way to try;
                    // an owner that stays silent is caught by answerBy.
                    if (k->second.owner == self_ || SendControl(k->second.owner, w.Out()) != kResultOk) {
                        EndJoin(j, kEnterError);
                        it = joins_.erase(it);
                        continue;
                    }
                    j.sent = true;
                    // Remembered so that HandleControl accepts the reply from this user alone.
                    j.owner = k->second.owner;
                    j.answerBy = now + kJoinTimeout;
                } else if (now >= j.resolveBy) {
                    // A query went out when the join began, unless the lobby was known then, and
                    // no announcement is on hand after a second, so the lobby is taken not to
                    // exist.
                    EndJoin(j, kEnterDoesntExist);
                    it = joins_.erase(it);
                    continue;
                }
            } else if (now >= j.answerBy) {
                EndJoin(j, kEnterError);
                it = joins_.erase(it);
                continue;
            }
            // Reached only when the join stays in the list; the branches that erase have already
            // set the iterator to the next one.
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
            // Looked up before the deadline is considered, so data that arrives in the very last
            // poll still counts as success.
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

    void SendHello(ENetPeer* peer)
    {
        Writer w;
        w.U8(kHello);
        w.U64(self_);
        // The other side combines this port with the address it sees and keeps the pair in its
        // directory_ for later dialling.
        w.U16(host_->address.port);
        ENetPacket* packet = enet_packet_create(w.Out().data(), w.Out().size(), ENET_PACKET_FLAG_RELIABLE);
        // ENet takes over the packet when the send succeeds; after a failure it is still ours to
        // destroy.
        if (packet && enet_peer_send(peer, kControlChannel, packet) != 0)
            enet_packet_destroy(packet);
    }

    int32_t SendControl(UserId user, const std::vector<uint8_t>& bytes)
    {
        return Send(user, kControlChannel, ENET_PACKET_FLAG_RELIABLE, bytes);
    }

    int32_t Send(UserId user, uint8_t channel, uint32_t flags, std::vector<uint8_t> bytes)
    {
        // There are three ways on from here: a user with a finished hello gets the message now,
        // one being dialled gets it queued, and one with just a known address is dialled first.
        // Without an address the send fails.
        if (host_ == nullptr)
            return kResultNoConnection;
        if (auto it = connected_.find(user); it != connected_.end()) {
            ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
            if (packet == nullptr)
                return kResultFail;
            if (enet_peer_send(it->second, channel, packet) != 0) {
                enet_packet_destroy(packet);
                return kResultFail;
            }
            return kResultOk;
        }
        auto pending = connecting_.find(user);
        if (pending == connecting_.end()) {
            auto where = directory_.find(user);
            if (where == directory_.end())
                return kResultNoConnection;
            ENetAddress address{};
            address.host = where->second.host;
            address.port = where->second.port;
            // This only starts the connection. The connect event arrives in a later Poll, and the
            // queue waits longer still, for the other side's hello.
            ENetPeer* peer = enet_host_connect(host_, &address, kEnetChannels, 0);
            if (peer == nullptr)
                return kResultNoConnection;
            auto* info = new PeerInfo;
            // Lets Lost and HandleHello find and drop the queue if this user never answers at that
            // address.
            info->expected = user;
            peer->data = info;
            pending = connecting_.emplace(user, std::deque<Outgoing>()).first;
        }
        // With 256 messages waiting, the next one is refused and the older ones are kept.
        if (pending->second.size() >= kMaxQueuedPerPeer)
            return kResultLimitExceeded;
        pending->second.push_back(Outgoing{channel, flags, std::move(bytes)});
        return kResultOk;
    }

    void HandleEnet(const ENetEvent& event)
    {
        ENetPeer* peer = event.peer;
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            // Connections we dialled got their PeerInfo in Send; null here means an incoming one,
            // whose expected user stays 0.
            if (peer->data == nullptr)
                peer->data = new PeerInfo;
            SendHello(peer);
            break;
        case ENET_EVENT_TYPE_RECEIVE: {
            PeerInfo* info = Info(peer);
            if (info != nullptr)
                HandlePacket(peer, *info, event.channelID, event.packet->data, event.packet->dataLength);
            // HandlePacket copies the bytes it keeps, so the packet can go in every case.
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            PeerInfo* info = Info(peer);
            // ENet reuses peer slots, so the pointer is cleared before a new connection can find
            // it. The info itself is freed only after Lost has read it.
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

    void HandlePacket(ENetPeer* peer, PeerInfo& info, uint8_t channel, const uint8_t* p, size_t n)
    {
        // Until the hello names the user, nothing can be attributed. Once it has, a further hello
        // falls through to HandleControl, which ignores it, so a connection keeps its first
        // identity.
        if (info.user == 0) {
            if (channel == kControlChannel && n > 0 && p[0] == kHello) {
                HandleHello(peer, info, p, n);
                return;
            }
            // Data that overtook the hello on another channel waits for it.
            if (info.early.size() < kMaxQueuedPerPeer && info.earlyBytes + n <= Mailbox::kMaxQueuedBytes) {
                info.early.emplace_back(channel, std::vector<uint8_t>(p, p + n));
                info.earlyBytes += n;
            }
            // Past 256 packets or the byte limit, early data is dropped.
            return;
        }
        if (channel < kMessageChannels) {
            if (n == 0 || n > kMaxMessageSize)
                return;
            // The first message held from a user who has not been accepted raises a session
            // request for the game to answer.
            if (mailbox_.Deliver(info.user, true, channel, std::vector<uint8_t>(p, p + n)) ==
                Mailbox::Arrival::HeldFirst) {
                SessionRequest request;
                request.remote = info.user;
                PostEvent(request);
            }
        } else if (channel == kControlChannel) {
            HandleControl(peer, info.user, p, n);
        }
    }

    void HandleHello(ENetPeer* peer, PeerInfo& info, const uint8_t* p, size_t n)
    {
        Reader r(p, n);
        r.U8();
        const UserId user = r.U64();
        const uint16_t listenPort = r.U16();
        // AtEnd demands exactly 11 bytes: kind, 8 of user id and 2 of port. A connection that
        // claims our own id, or none, is closed.
        if (!r.AtEnd() || user == 0 || user == self_) {
            enet_peer_disconnect(peer, 0);
            return;
        }
        // Must be set before the early packets are replayed below, or HandlePacket would only
        // queue them again.
        info.user = user;
        info.listenPort = listenPort;
        // The newest connection to a user carries what we send; an older one still delivers.
        connected_[user] = peer;
        directory_[user] = Endpoint{peer->address.host, listenPort};
        // What was queued while dialling goes out now, through whichever connection is up.
        if (auto it = connecting_.find(user); it != connecting_.end()) {
            // The queue is taken out of the map first. Send now finds the user in connected_, set
            // above, and transmits instead of queueing.
            std::deque<Outgoing> queue = std::move(it->second);
            connecting_.erase(it);
            for (Outgoing& o : queue)
                Send(user, o.channel, o.flags, std::move(o.data));
        }
        if (info.expected != 0 && info.expected != user) {
            // We dialled an address that turned out to be somebody else: whatever was meant
            // for the expected user cannot reach it.
            connecting_.erase(info.expected);
        }
        // Packets go through the normal path in arrival order, from a local copy.
        auto early = std::move(info.early);
        info.early.clear();
        info.earlyBytes = 0;
        for (auto& [channel, bytes] : early)
            HandlePacket(peer, info, channel, bytes.data(), bytes.size());
    }

    void Lost(ENetPeer* peer, const PeerInfo& info)
    {
        // We dialled and the connection ended before a hello, so the messages waiting for that
        // user are dropped and a later Send can dial again.
        if (info.expected != 0 && info.user == 0)
            connecting_.erase(info.expected);
        const UserId user = info.user;
        if (user == 0)
            return;
        auto it = connected_.find(user);
        if (it == connected_.end() || it->second != peer)
            return; // another connection to the user still stands
        // Removed before the rooms are handled, so a send made on the way does not use the dead
        // connection.
        connected_.erase(it);
        mailbox_.Forget(user);
        SessionFailed failed;
        failed.remote = user;
        PostEvent(failed);
        for (auto r = rooms_.begin(); r != rooms_.end();) {
            Room& room = r->second;
            if (room.owner == self_ && IsMember(room, user)) {
                // RemoveMember changes the room but leaves rooms_ alone, so the iterator stays
                // valid.
                RemoveMember(room, user, kMemberDisconnected);
                ++r;
            } else if (room.owner == user) {
                // Without its owner a lobby cannot go on, so the member's copy is dropped. The
                // loss of a fellow member changes nothing here; the owner's next state reports
                // that.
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
        // ReadState must take the fields in this same order. The lobby id is not included, as the
        // caller writes it beforehand.
        w.U64(room.owner);
        w.I32(room.type);
        w.I32(room.limit);
        w.Data(room.data);
        w.U16(uint16_t(room.members.size()));
        for (UserId m : room.members) {
            const auto e = room.endpoints.find(m);
            w.U64(m);
            // The owner has no entry in endpoints, so it is sent as zeros; members already know
            // its address, having dialled it.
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
        // May leave the room half filled when it returns false, so callers read into a fresh Room
        // and discard it on failure.
        room.owner = r.U64();
        room.type = r.I32();
        room.limit = r.I32();
        if (!r.Data(room.data))
            return false;
        const uint16_t count = r.U16();
        // The count is held to the limit before the loop, and the limit to kMaxLobbyMembers. An
        // empty list is refused because the owner must be in it.
        if (!r.Ok() || room.limit < 1 || room.limit > kMaxLobbyMembers || count > room.limit || count == 0)
            return false;
        room.members.clear();
        room.endpoints.clear();
        for (uint16_t i = 0; i < count && r.Ok(); ++i) {
            const UserId m = r.U64();
            Endpoint e;
            e.host = r.U32();
            e.port = r.U16();
            // A zero id also appears when the message ends early; a member listed twice would
            // upset the counts.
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
            // Data for somebody outside the member list makes the whole state invalid.
            if (!r.Data(data) || !IsMember(room, m))
                return false;
            room.memberData[m] = std::move(data);
        }
        // The order of the test matters: AtEnd fails if reading stopped early. The owner must be
        // the first member, as CreateLobby puts it there.
        return r.AtEnd() && room.members.front() == room.owner;
    }

    void BroadcastState(Room& room)
    {
        // Members hear of the change directly; this mark makes the next Poll announce it to
        // everybody else as well.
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
        // Runs on the owner's side, both for its own data and for changes requested by members. An
        // unchanged value stops below, without an event or a broadcast.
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
        room.members.erase(std::remove(room.members.begin(), room.members.end(), user), room.members.end());
        room.memberData.erase(user);
        room.endpoints.erase(user);
        LobbyChatUpdate update;
        update.lobby = room.id;
        update.changed = user;
        update.makingChange = user;
        update.stateChange = how;
        PostEvent(update);
        // Sent after the removal, so it reaches the members who remain and not the user who left.
        BroadcastState(room);
    }

    void HandleControl(ENetPeer* peer, UserId from, const uint8_t* p, size_t n)
    {
        Reader r(p, n);
        const uint8_t kind = r.U8();
        // Control messages other than the hello carry a lobby id right after the kind.
        const LobbyId id = r.U64();
        if (!r.Ok())
            return;
        // May be the end of the map, so each case that uses it tests that first.
        auto it = rooms_.find(id);
        switch (kind) {
        case kJoin: {
            if (!r.AtEnd())
                return;
            // A user who is already a member may ask again even when the lobby is full. With a
            // limit of 4 and 4 members, a fifth user gets kEnterFull while one of the four gets
            // the state again.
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
                room.endpoints[from] = Endpoint{peer->address.host, info ? info->listenPort : uint16_t(0)};
                const bool added = !IsMember(room, from);
                if (added)
                    room.members.push_back(from);
                // Written after the user was added, because the joiner rejects a state that does
                // not list it.
                WriteState(w, room);
                // The reply has to go before the broadcast: a kState for a lobby the joiner does
                // not have yet is ignored. Both use the reliable control channel, which keeps
                // their order.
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
            // A success with a bad state is ignored, and the join stays pending until a valid
            // reply or its timeout.
            if (response == kEnterSuccess && (!ReadState(r, room) || room.owner != from || !IsMember(room, self_)))
                return;
            if (!r.Ok())
                return;
            if (response == kEnterSuccess) {
                // The reply tells the new member where the others listen, so it can message them
                // directly without having heard an announcement of theirs.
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
            // Only the recorded owner may replace the state of a lobby we are in.
            if (it == rooms_.end() || it->second.owner != from)
                return;
            // Read into a separate room, so a malformed message leaves the current one as it was.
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
            // An owner that closes its lobby shows up as the owner leaving, and the local copy
            // goes with it.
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
            if (r.AtEnd()) {
                // The invited user need not be in the lobby, so nothing is looked up; it is left
                // to the game to call JoinLobby.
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
        // Not being listed any more means we were removed. room refers to the entry erased here,
        // so the function must return at once.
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
        // Both loops need the old and the new list, so room is overwritten only at the very end.
        // The state that follows our own join matches the reply we stored, so it raises no member
        // events.
        for (UserId m : next.members) {
            if (!IsMember(room, m)) {
                LobbyChatUpdate update;
                update.lobby = room.id;
                update.changed = m;
                update.makingChange = m;
                update.stateChange = kMemberEntered;
                PostEvent(update);
            }
        }
        for (UserId m : room.members) {
            if (!IsMember(next, m)) {
                LobbyChatUpdate update;
                update.lobby = room.id;
                update.changed = m;
                update.makingChange = m;
                // The state does not say why somebody is gone, so a member that lost its
                // connection is reported here as having left.
                update.stateChange = kMemberLeft;
                PostEvent(update);
            }
        }
        if (next.data != room.data) {
            LobbyDataUpdate update;
            update.lobby = room.id;
            update.member = room.id;
            update.success = 1;
            PostEvent(update);
        }
        for (UserId m : next.members) {
            const auto a = room.memberData.find(m);
            const auto b = next.memberData.find(m);
            // Unchanged means no entry on both sides or equal entries on both. Data that appears
            // or disappears as a whole therefore counts as a change.
            const bool same = (a == room.memberData.end() && b == next.memberData.end()) ||
                              (a != room.memberData.end() && b != next.memberData.end() && a->second == b->second);
            if (!same) {
                LobbyDataUpdate update;
                update.lobby = room.id;
                update.member = m;
                update.success = 1;
                PostEvent(update);
            }
        }
        for (const auto& [m, e] : next.endpoints)
            if (m != self_)
                directory_[m] = e;
        room = std::move(next);
    }

    UserId self_;
    int fd_ = -1;
    sockaddr_in groupAddr_{};
    bool enetUp_ = false;
    // Null until Open has created it and again after Close; Send and Poll test for that.
    ENetHost* host_ = nullptr;

    std::map<LobbyId, Room> rooms_;
    std::map<LobbyId, Known> known_;
    std::map<LobbyId, Clock::time_point> nextAnnounce_;
    // Owned lobbies to announce in the next Poll without waiting for their second to pass.
    std::set<LobbyId> dirty_;
    bool answerQuery_ = false;

    std::vector<NumericFilter> filters_;
    std::vector<NumericFilter> searchFilters_;
    // Zero while no search is running.
    CallHandle searchCall_ = 0;
    Clock::time_point searchBy_;
    std::vector<LobbyId> results_;

    std::vector<PendingJoin> joins_;
    std::vector<PendingDataRequest> dataRequests_;
    std::set<std::pair<LobbyId, UserId>> invited_;

    // Where to dial a user, learned from announcements, hellos and lobby states. The newest source
    // overwrites the older.
    std::map<UserId, Endpoint> directory_;
    // Users whose hello has arrived. The peers belong to host_, not to this map.
    std::map<UserId, ENetPeer*> connected_;
    // An entry exists from the moment we dial until the hello or the loss of the connection, even
    // if its queue is empty.
    std::map<UserId, std::deque<Outgoing>> connecting_;
    Mailbox mailbox_;
    std::vector<uint8_t> datagram_;
};

} // namespace

std::unique_ptr<Backend> MakeLanBackend(const StartOptions& options)
{
    // The base is the local back end under another name; MakeLanLobbies takes the user id from
    // such a base.
    return MakeLocalBackendNamed("lan", options);
}

std::unique_ptr<LobbyBackend> MakeLanLobbies(const StartOptions& options, Backend& base)
{
    auto lobbies = std::make_unique<LanLobbies>(base.GetUserId());
    // When Open fails, dropping the object runs Close, which releases the sockets and ENet as far
    // as they were set up.
    if (!lobbies->Open(options))
        return nullptr;
    return lobbies;
}

} // namespace plat::online::detail
