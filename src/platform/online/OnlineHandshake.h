#pragma once
// Internal to the platform layer: the handshake that starts every LAN connection and the
// sealed session it yields (libsodium; no cryptography of our own).
//
// - Hello (each side, in the clear, 100 bytes): kind, version, the identity key (Ed25519),
//   a fresh ephemeral key-exchange key (X25519), a fresh 32-byte nonce (the side's
//   challenge) and the side's message port (u16).
// - transcript = BLAKE2b-256("FLAN handshake 2" || the dialler's hello || the listener's
//   hello), so both sides hash the same bytes whoever's hello arrived first.
// - Auth (each side, 65 bytes): kind and an Ed25519 signature over "FLAN auth", the side's
//   role (0 dialler, 1 listener) and the transcript. A valid signature proves the identity
//   key (and so the user id) and that this side saw both challenges of this connection.
// - Session keys: BLAKE2b-512 of the transcript keyed by the X25519 shared secret; the first
//   half seals the dialler's messages, the second the listener's. The ephemeral secrets die
//   with the handshake, so recorded traffic stays sealed even if an identity key leaks later.
// - Binding: BLAKE2b-256("FLAN binding" || transcript), the same on both sides and unique to
//   the connection; proofs that must not outlive a connection (a room password's) cover it.
// - Sealed message: counter (u64) then ChaCha20-Poly1305 (IETF) ciphertext with its 16-byte
//   tag. The nonce is the ENet channel, three zero bytes and the counter, so a message moved
//   to another channel does not open. Counters start at 1 per channel and direction; the
//   receiver keeps a window of the last kWindow counters and refuses repeats and older ones.
#include "platform/online/OnlineIdentity.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::online::detail {

using Binding = std::array<uint8_t, 32>;

enum : uint8_t {
    kWireHello = 1,
    kWireAuth = 9,
};

class Session {
public:
    static constexpr size_t kChannels = 4;
    static constexpr size_t kOverhead = 8 + 16;
    static constexpr uint64_t kWindow = 256;

    enum class Opened { kOk, kForged, kReplayed };

    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Session(Session&& other) noexcept;
    Session& operator=(Session&& other) noexcept;

    // A sealed copy of the message (channel below kChannels).
    std::vector<uint8_t> Seal(uint8_t channel, const uint8_t* data, size_t size);
    // Opens a sealed message into out. kForged: too short, another key or channel, or
    // changed on the way; kReplayed: its counter was seen or fell behind the window.
    Opened Open(uint8_t channel, const uint8_t* data, size_t size, std::vector<uint8_t>& out);

    const Binding& GetBinding() const { return binding_; }

private:
    friend class Handshake;
    struct Window {
        uint64_t top = 0;
        std::bitset<kWindow> seen; // bit i: counter top - i arrived
    };
    void Wipe();

    std::array<uint8_t, 32> sendKey_{};
    std::array<uint8_t, 32> receiveKey_{};
    uint64_t sent_[kChannels] = {};
    Window received_[kChannels];
    Binding binding_{};
};

class Handshake {
public:
    static constexpr uint8_t kVersion = 2;
    static constexpr size_t kHelloSize = 100;
    static constexpr size_t kAuthSize = 65;

    // Makes this side's ephemeral key and challenge (the identity is copied).
    Handshake(const Identity& self, bool dialler, uint16_t port);
    ~Handshake();
    Handshake(const Handshake&) = delete;
    Handshake& operator=(const Handshake&) = delete;

    const std::vector<uint8_t>& Hello() const { return hello_; }
    // Reads the peer's hello; false when malformed, of another version, or with an unusable
    // key-exchange key.
    bool TakeHello(const uint8_t* data, size_t size);
    bool HasPeerHello() const { return havePeer_; }
    // This side's auth message (after TakeHello).
    std::vector<uint8_t> Auth() const;
    // Checks the peer's auth message against the identity key its hello named.
    bool TakeAuth(const uint8_t* data, size_t size);

    const PublicKey& PeerKey() const { return peerKey_; }
    uint16_t PeerPort() const { return peerPort_; }
    // The session (after TakeHello; use it only once TakeAuth held).
    Session TakeSession();

private:
    Identity self_;
    bool dialler_;
    std::array<uint8_t, 32> exchangeSecret_{};
    std::vector<uint8_t> hello_;
    bool havePeer_ = false;
    PublicKey peerKey_{};
    uint16_t peerPort_ = 0;
    std::array<uint8_t, 32> transcript_{};
    Session session_;
};

} // namespace plat::online::detail
