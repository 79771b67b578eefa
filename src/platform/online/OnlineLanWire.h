#pragma once
// Internal to the platform layer: the wire of the "lan" back end (OnlineLan.cpp), shared
// with its tests, which play peers and strangers byte by byte.
//
// Discovery datagrams (UDP multicast): "FLAN", protocol (u16), kind (u16), the sender's user
// id (u64), then the kind's fields. A query has none and is not signed. An announcement
// (lobby id u64, sequence u64, message port u16, type i32, limit i32, members i32, lobby
// data) and a gone notice (lobby id u64, sequence u64) end with the sender's identity key
// (32 bytes) and its Ed25519 signature (64 bytes) over everything before the signature;
// the sender id must be the id that key proves.
//
// ENet channel 3 opens with the handshake (OnlineHandshake.h) in the clear; after it every
// message on every channel is sealed. The first sealed message each side sends is a confirm
// (kConfirm alone): only after the peer's confirm does a side send anything else, so the
// peer can always open it. Lobby control messages follow: kind (u8), lobby id (u64), fields.
#include "platform/ByteReader.h"
#include "platform/online/OnlineIdentity.h"
#include "platform/online/OnlineLobbyBackend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat::online::detail::lan {

namespace bytes = plat::bytes;

constexpr uint8_t kMagic[4] = {'F', 'L', 'A', 'N'};
constexpr uint16_t kProtocol = 2;
constexpr size_t kMaxDatagram = 65507;
constexpr size_t kHeaderSize = 16;
constexpr size_t kSignedTail = 32 + 64;

// Discovery datagram kinds.
enum : uint16_t { kQuery = 1, kAnnounce = 2, kGone = 3 };
// Control message kinds (ENet channel 3; 1 and 9 are the handshake's).
enum : uint8_t {
    kJoin = 2,
    kJoinReply = 3,
    kState = 4,
    kLeave = 5,
    kSetMemberData = 6,
    kClosed = 7,
    kInvite = 8,
    kConfirm = 10,
};

constexpr uint8_t kControlChannel = 3;
constexpr size_t kEnetChannels = 4;

// Appends little-endian fields (plat::bytes) to a message.
class Writer {
public:
    void U8(uint8_t v) { out_.push_back(v); }
    void U16(uint16_t v) { bytes::Put16(Grow(2), v); }
    void U32(uint32_t v) { bytes::Put32(Grow(4), v); }
    void U64(uint64_t v) { bytes::Put64(Grow(8), v); }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void Bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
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
    uint8_t* Grow(size_t n)
    {
        out_.resize(out_.size() + n);
        return out_.data() + out_.size() - n;
    }
    std::vector<uint8_t> out_;
};

// Reads a message field by field through a bounded cursor (plat::bytes::Cursor): a field
// past the end reads as zero or empty and breaks the reader, so a handler reads a whole
// message and checks Ok() once.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : in_(p, n) {}
    bool Ok() const { return in_.Ok(); }
    bool AtEnd() const { return in_.Ok() && in_.Left() == 0; }
    uint8_t U8() { return Read<uint8_t>(&bytes::Cursor::U8); }
    uint16_t U16() { return Read<uint16_t>(&bytes::Cursor::U16); }
    uint32_t U32() { return Read<uint32_t>(&bytes::Cursor::U32); }
    uint64_t U64() { return Read<uint64_t>(&bytes::Cursor::U64); }
    int32_t I32() { return Read<int32_t>(&bytes::Cursor::I32); }
    std::string Text(size_t length)
    {
        if (length == 0 || !in_.Has(length))
            return {};
        std::string s(reinterpret_cast<const char*>(in_.Here()), length);
        in_.Skip(length);
        return s;
    }
    std::string Text8() { return Text(U8()); }
    std::string Text16() { return Text(U16()); }
    bool Data(LobbyData& out)
    {
        out.clear();
        const uint16_t count = U16();
        for (uint16_t i = 0; i < count && in_.Ok(); ++i) {
            std::string k = Text8();
            std::string v = Text16();
            if (!in_.Ok() || !LobbyDataAllows(out, k, v))
                return in_.Fail();
            out[std::move(k)] = std::move(v);
        }
        return in_.Ok();
    }

private:
    template <class T>
    T Read(bool (bytes::Cursor::*field)(T&))
    {
        T v = 0;
        (in_.*field)(v);
        return v;
    }
    bytes::Cursor in_;
};

// What the running back end dropped, for tests and diagnostics (never secrets).
struct Counters {
    uint64_t unopened = 0;          // sealed messages that failed to open
    uint64_t replayed = 0;          // sealed messages repeated or behind the window
    uint64_t refusedHandshakes = 0; // malformed hellos, bad signatures, unexpected ids
    uint64_t protocolErrors = 0;    // anything but the handshake before it finished
    uint64_t timedOut = 0;          // handshakes that did not finish in time
    uint64_t overCap = 0;           // incoming connections refused at the cap
    uint64_t badDatagrams = 0;      // malformed discovery datagrams
    uint64_t badAnnouncements = 0;  // announcements that did not verify or were over a cap
};

// The running "lan" back end's counters (all zero when none runs).
Counters GetCounters();

// A "lan" back end without sockets, for the fuzz harnesses: what the network would hand it
// is handed in directly and nothing it sends leaves the process. One peer (at 127.0.0.1) can
// connect through the whole handshake; its packets then arrive as ENet delivers them
// (Packet: sealed, or the handshake's in the clear) or as the back end reads them once
// opened (Opened: sealed with the peer's session first). Its events are dropped at each Poll.
class DetachedLan {
public:
    static constexpr uint16_t kPeerPort = 47801;

    // The back end's identity and the peer's; the peer's id counts as proven already (the
    // slow digest would cost more than a whole run of the harness).
    DetachedLan(const Identity& self, const Identity& peer);
    ~DetachedLan();
    DetachedLan(const DetachedLan&) = delete;
    DetachedLan& operator=(const DetachedLan&) = delete;

    LobbyBackend& Lobbies();
    // A discovery datagram from the peer's address.
    void Datagram(const uint8_t* p, size_t n);
    // A signed datagram of the peer: the header, `body`, the peer's key and signature.
    std::vector<uint8_t> PeerDatagram(uint16_t kind, const uint8_t* body, size_t n) const;
    // The peer's connection is reported (we dialled it, or it dialled us) and our side's
    // handshake starts; nothing of the peer's has arrived. A connection made before goes.
    void Begin(bool dialledByUs);
    // The peer's honest hello on the connection begun (empty once the handshake ended).
    std::vector<uint8_t> PeerHello() const;
    // Begin, then the handshake runs whole and the peer confirms; false when the back end
    // refused it.
    bool Connect(bool dialledByUs);
    bool IsConnected() const;
    void Packet(uint8_t channel, const uint8_t* p, size_t n);
    // What the peer's session seals on the channel (empty before a connection).
    std::vector<uint8_t> Seal(uint8_t channel, const uint8_t* p, size_t n);
    void Opened(uint8_t channel, const uint8_t* p, size_t n);
    // The back end's poll (timers, joins, searches), then its events dropped.
    void Poll();
    Counters GetCounters() const;
    // The lobbies the back end is in, as owner or member.
    std::vector<LobbyId> Rooms() const;
    UserId Self() const;
    UserId Peer() const;

private:
    struct State;
    std::unique_ptr<State> m_;
};

} // namespace plat::online::detail::lan
