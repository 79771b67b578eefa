#pragma once
// Peers and strangers of the "lan" back end written byte by byte against its wire
// (OnlineLanWire.h, OnlineHandshake.h), for tests that must send what an honest client
// never would: another user's key, recorded or changed sealed messages, half handshakes,
// forged announcements and plain garbage.
#include "platform/online/OnlineHandshake.h"
#include "platform/online/OnlineLanWire.h"
#include "support/LanPair.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace lan_raw {

namespace lan = plat::online::detail::lan;
using plat::online::detail::Handshake;
using plat::online::detail::Identity;
using plat::online::detail::Session;

// A fresh random identity.
inline Identity NewIdentity()
{
    Identity identity;
    identity.Generate();
    return identity;
}

inline uint32_t Loopback() { return htonl(INADDR_LOOPBACK); }

// One connection of a RawPeer.
struct Connection {
    ENetPeer* peer = nullptr;
    bool dialled = true;
    bool connected = false;
    bool disconnected = false;
    bool sendHello = true;                                   // false: stays silent
    bool sendAuth = true;                                    // false: stops after the hellos
    std::function<void(std::vector<uint8_t>&)> changeHello;  // applied to our hello
    std::unique_ptr<Handshake> handshake;
    std::unique_ptr<Session> session;
    bool peerConfirmed = false;
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> opened; // (channel, plaintext)
    std::vector<std::vector<uint8_t>> sentSealed;                 // what we sealed, as sent
};

// An ENet host on 127.0.0.1 that speaks the handshake as an honest client would unless told
// otherwise.
class RawPeer {
public:
    explicit RawPeer(const Identity& identity, size_t slots = 32) : identity_(identity)
    {
        enet_initialize();
        ENetAddress address{};
        address.host = Loopback();
        address.port = 0;
        host_ = enet_host_create(&address, slots, lan::kEnetChannels, 0, 0);
    }
    ~RawPeer()
    {
        if (host_) {
            for (auto& c : connections_)
                if (!c->disconnected && c->peer)
                    enet_peer_disconnect_now(c->peer, 0);
            enet_host_flush(host_);
            enet_host_destroy(host_);
        }
        enet_deinitialize();
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool Ok() const { return host_ != nullptr; }
    uint16_t Port() const { return host_->address.port; }
    const Identity& Self() const { return identity_; }

    Connection& Connect(uint32_t host, uint16_t port)
    {
        ENetAddress address{};
        address.host = host;
        address.port = port;
        connections_.push_back(std::make_unique<Connection>());
        Connection& c = *connections_.back();
        c.peer = enet_host_connect(host_, &address, lan::kEnetChannels, 0);
        if (c.peer)
            c.peer->data = &c;
        else
            c.disconnected = true;
        return c;
    }

    // Sends bytes as they are.
    void SendRaw(Connection& c, uint8_t channel, const std::vector<uint8_t>& bytes, bool reliable = true)
    {
        if (c.disconnected)
            return;
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (enet_peer_send(c.peer, channel, packet) != 0)
            enet_packet_destroy(packet);
        enet_host_flush(host_);
    }

    // Seals and sends; the sealed bytes are kept in c.sentSealed.
    void SendSealed(Connection& c, uint8_t channel, const std::vector<uint8_t>& plain, bool reliable = true)
    {
        if (!c.session)
            return;
        std::vector<uint8_t> sealed = c.session->Seal(channel, plain.data(), plain.size());
        c.sentSealed.push_back(sealed);
        SendRaw(c, channel, sealed, reliable);
    }

    // Services the host for a while.
    void Pump(std::chrono::milliseconds span)
    {
        const lan_test::Deadline deadline(span);
        do {
            ENetEvent event;
            while (enet_host_service(host_, &event, 2) > 0)
                Handle(event);
        } while (!deadline.Passed());
    }

    // Services until the condition holds or the time runs out; true when it held.
    bool PumpUntil(std::chrono::milliseconds span, const std::function<bool()>& condition)
    {
        const lan_test::Deadline deadline(span);
        while (!condition()) {
            if (deadline.Passed())
                return false;
            Pump(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Connections made to us.
    std::vector<Connection*> Incoming()
    {
        std::vector<Connection*> out;
        for (auto& c : connections_)
            if (!c->dialled)
                out.push_back(c.get());
        return out;
    }

private:
    void Handle(const ENetEvent& event)
    {
        Connection* c = static_cast<Connection*>(event.peer->data);
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            if (c == nullptr) {
                connections_.push_back(std::make_unique<Connection>());
                c = connections_.back().get();
                c->peer = event.peer;
                c->dialled = false;
                event.peer->data = c;
            }
            c->connected = true;
            c->handshake = std::make_unique<Handshake>(identity_, c->dialled, Port());
            if (c->sendHello) {
                std::vector<uint8_t> hello = c->handshake->Hello();
                if (c->changeHello)
                    c->changeHello(hello);
                SendRaw(*c, lan::kControlChannel, hello);
            }
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            if (c)
                Receive(*c, event.channelID, event.packet->data, event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            if (c) {
                c->disconnected = true;
                c->peer = nullptr;
            }
            event.peer->data = nullptr;
            break;
        default:
            break;
        }
    }

    void Receive(Connection& c, uint8_t channel, const uint8_t* p, size_t n)
    {
        if (!c.session) {
            if (!c.sendHello || !c.handshake)
                return;
            if (!c.handshake->HasPeerHello()) {
                if (c.handshake->TakeHello(p, n) && c.sendAuth)
                    SendRaw(c, lan::kControlChannel, c.handshake->Auth());
                return;
            }
            if (c.handshake->TakeAuth(p, n)) {
                c.session = std::make_unique<Session>(c.handshake->TakeSession());
                SendSealed(c, lan::kControlChannel, {lan::kConfirm});
            }
            return;
        }
        std::vector<uint8_t> plain;
        if (c.session->Open(channel, p, n, plain) != Session::Opened::kOk)
            return;
        if (channel == lan::kControlChannel && plain.size() == 1 && plain[0] == lan::kConfirm)
            c.peerConfirmed = true;
        else
            c.opened.emplace_back(channel, std::move(plain));
    }

    Identity identity_;
    ENetHost* host_ = nullptr;
    std::vector<std::unique_ptr<Connection>> connections_;
};

// A connection to the announced owner, through the handshake; null when it did not complete.
inline Connection* Dial(RawPeer& peer, uint32_t host, uint16_t port)
{
    using namespace std::chrono_literals;
    Connection& c = peer.Connect(host, port);
    if (!peer.PumpUntil(5s, [&] { return c.peerConfirmed || c.disconnected; }) || !c.peerConfirmed)
        return nullptr;
    return &c;
}

// A change of our hello that names `someone`'s identity key instead of ours: we can still
// sign only with our own, so the handshake must fail.
inline std::function<void(std::vector<uint8_t>&)> ClaimingKeyOf(const Identity& someone)
{
    const auto key = someone.Public();
    return [key](std::vector<uint8_t>& hello) {
        // The hello starts with its kind and version bytes; the identity key follows.
        std::copy(key.begin(), key.end(), hello.begin() + 2);
    };
}

// A discovery socket on the test's group: hears announcements and sends datagrams.
class Discovery {
public:
    explicit Discovery(const lan_test::LanSettings& settings)
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
        group_.sin_family = AF_INET;
        ::inet_pton(AF_INET, settings.group.c_str(), &group_.sin_addr);
        group_.sin_port = htons(uint16_t(settings.port));
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&group_), sizeof group_);
        ip_mreq membership{};
        membership.imr_multiaddr = group_.sin_addr;
        membership.imr_interface.s_addr = Loopback();
        ::setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership);
        in_addr iface{};
        iface.s_addr = Loopback();
        const unsigned char hops = 0;
        ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_IF, &iface, sizeof iface);
        ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops);
        ::setsockopt(fd_, IPPROTO_IP, IP_MULTICAST_LOOP, &one, sizeof one);
    }
    ~Discovery()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Discovery(const Discovery&) = delete;
    Discovery& operator=(const Discovery&) = delete;

    void Send(const std::vector<uint8_t>& bytes)
    {
        (void)::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&group_), sizeof group_);
    }

    struct Heard {
        uint64_t lobby = 0;
        uint64_t owner = 0;
        uint32_t host = 0;
        uint16_t port = 0;
    };
    // The next announcement heard within the span, if any.
    std::optional<Heard> NextAnnouncement(std::chrono::milliseconds span)
    {
        const lan_test::Deadline deadline(span);
        std::vector<uint8_t> buffer(lan::kMaxDatagram);
        while (!deadline.Passed()) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n =
                ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            lan::Reader r(buffer.data(), size_t(n));
            r.Text(4);
            r.U16();
            const uint16_t kind = r.U16();
            Heard h;
            h.owner = r.U64();
            h.lobby = r.U64();
            r.U64(); // sequence
            h.port = r.U16();
            h.host = from.sin_addr.s_addr;
            if (r.Ok() && kind == lan::kAnnounce)
                return h;
        }
        return std::nullopt;
    }

private:
    int fd_ = -1;
    sockaddr_in group_{};
};

// A signed announcement as an owner sends it (with the lobby data given).
inline std::vector<uint8_t> Announcement(const Identity& owner, uint64_t lobby, uint64_t sequence, uint16_t port,
                                         int32_t limit, int32_t members,
                                         const plat::online::detail::LobbyData& data = {})
{
    lan::Writer w;
    w.Bytes(lan::kMagic, 4);
    w.U16(lan::kProtocol);
    w.U16(lan::kAnnounce);
    w.U64(owner.User());
    w.U64(lobby);
    w.U64(sequence);
    w.U16(port);
    w.I32(plat::online::kLobbyPublic);
    w.I32(limit);
    w.I32(members);
    w.Data(data);
    w.Bytes(owner.Public().data(), owner.Public().size());
    const plat::online::detail::Signature signature = owner.Sign(w.Out().data(), w.Out().size());
    w.Bytes(signature.data(), signature.size());
    return w.Out();
}

// A control message: kind and lobby id, then the rest.
inline std::vector<uint8_t> Control(uint8_t kind, uint64_t lobby, const std::vector<uint8_t>& rest = {})
{
    lan::Writer w;
    w.U8(kind);
    w.U64(lobby);
    w.Bytes(rest.data(), rest.size());
    return w.Out();
}

} // namespace lan_raw
