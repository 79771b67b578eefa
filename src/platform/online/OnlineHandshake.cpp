/*
 * Turns two exchanged hellos into a pair of one-way keys, then seals and opens messages with them.
 * The constructor fixes this side's hello. TakeHello hashes both hellos into the transcript and
 * derives the keys and the binding from it. Auth and TakeAuth sign and check that same transcript,
 * so they mean something only after TakeHello has succeeded. The finished Session is moved out and
 * from then on lives on its own, with a send counter and a replay window for each channel.
 */
#include "platform/online/OnlineHandshake.h"

#include "platform/ByteReader.h"

#include <sodium.h>

#include <cstring>
#include <utility>

namespace plat::online::detail {

namespace {

// Each context opens a different hash or signature input, so a value made for one purpose cannot
// stand in for another. The terminating zero is left out (sizeof - 1), and both sides must use the
// same bytes to get equal values.
constexpr char kTranscriptContext[] = "FLAN handshake 2";
constexpr char kAuthContext[] = "FLAN auth";
constexpr char kBindingContext[] = "FLAN binding";

// A nonce must not repeat under one key. The counter rises within a channel and the first byte
// separates the channels that share the key: message 1 on channel 0 and message 1 on channel 2
// differ in byte 0.
void Nonce(uint8_t channel, uint64_t counter, uint8_t (&nonce)[crypto_aead_chacha20poly1305_IETF_NPUBBYTES])
{
    static_assert(crypto_aead_chacha20poly1305_IETF_NPUBBYTES == 12);
    nonce[0] = channel;
    nonce[1] = nonce[2] = nonce[3] = 0;
    bytes::Put64(nonce + 4, counter);
}

} // namespace

// ---- Session ------------------------------------------------------------------------------

Session::~Session() { Wipe(); }

Session::Session(Session&& other) noexcept { *this = std::move(other); }

Session& Session::operator=(Session&& other) noexcept
{
    // Without this test a self-move would wipe the keys it should keep.
    if (this != &other) {
        sendKey_ = other.sendKey_;
        receiveKey_ = other.receiveKey_;
        // The counters must travel with the keys: counting from 0 again under the same key would
        // repeat nonces.
        std::memcpy(sent_, other.sent_, sizeof sent_);
        for (size_t c = 0; c < kChannels; ++c)
            received_[c] = other.received_[c];
        binding_ = other.binding_;
        other.Wipe();
    }
    return *this;
}

void Session::Wipe()
{
    // sodium_memzero is not optimised away, as a plain memset just before destruction could be.
    sodium_memzero(sendKey_.data(), sendKey_.size());
    sodium_memzero(receiveKey_.data(), receiveKey_.size());
}

std::vector<uint8_t> Session::Seal(uint8_t channel, const uint8_t* data, size_t size)
{
    if (channel >= kChannels)
        return {};
    // Incrementing first makes the first counter 1, which leaves 0 free for Open to refuse.
    const uint64_t counter = ++sent_[channel];
    // Counter, ciphertext and tag: a 5-byte message becomes 8 + 5 + 16 = 29 bytes.
    std::vector<uint8_t> out(8 + size + crypto_aead_chacha20poly1305_IETF_ABYTES);
    bytes::Put64(out.data(), counter);
    uint8_t nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    Nonce(channel, counter, nonce);
    unsigned long long length = 0;
    // The counter travels in the clear and is not passed as additional data. It is still
    // protected, because it is part of the nonce: change it and the tag no longer matches.
    crypto_aead_chacha20poly1305_ietf_encrypt(out.data() + 8, &length, data, size, nullptr, 0, nullptr, nonce,
                                              sendKey_.data());
    out.resize(8 + size_t(length));
    return out;
}

Session::Opened Session::Open(uint8_t channel, const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    out.clear();
    // The length test comes before the counter is read and keeps size - kOverhead from wrapping
    // below. Exactly 24 bytes is a valid, empty message.
    if (channel >= kChannels || size < kOverhead)
        return Opened::kForged;
    const uint64_t counter = bytes::U64(data);
    Window& w = received_[channel];
    // Seal never sends 0. In a fresh window (top 0, nothing seen) it would get past the replay
    // test below.
    if (counter == 0)
        return Opened::kForged;
    // The window is checked before the work of opening and marked only after it held, so a
    // forgery cannot spend a counter of the real sender.
    if (counter <= w.top && (w.top - counter >= kWindow || w.seen[size_t(w.top - counter)]))
        return Opened::kReplayed;
    uint8_t nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    Nonce(channel, counter, nonce);
    out.resize(size - kOverhead);
    unsigned long long length = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(out.data(), &length, nullptr, data + 8, size - 8, nullptr, 0, nonce,
                                                  receiveKey_.data()) != 0) {
        out.clear();
        return Opened::kForged;
    }
    out.resize(size_t(length));
    // Bit i stands for counter top - i, so a newer counter shifts the older marks up. With top 10
    // and counter 13 the shift is 3: the mark of 10 moves from bit 0 to bit 3, and bit 0 is then
    // set for 13. A shift of 256 or more leaves no old counter inside the window.
    if (counter > w.top) {
        const uint64_t shift = counter - w.top;
        if (shift >= kWindow)
            w.seen.reset();
        else
            w.seen <<= size_t(shift);
        w.top = counter;
        w.seen.set(0);
    } else {
        // Late but inside the window: with top 13, counter 11 sets bit 2 and top stays.
        w.seen.set(size_t(w.top - counter));
    }
    return Opened::kOk;
}

// ---- Handshake ----------------------------------------------------------------------------

Handshake::Handshake(const Identity& self, bool dialler, uint16_t port) : self_(self), dialler_(dialler)
{
    std::array<uint8_t, 32> exchangePublic{};
    std::array<uint8_t, 32> challenge{};
    // If the library cannot start, the hello is still built, with zero keys; TakeHello makes the
    // same test and ends the handshake there.
    if (CryptoReady()) {
        crypto_box_keypair(exchangePublic.data(), exchangeSecret_.data());
        randombytes_buf(challenge.data(), challenge.size());
    }
    hello_.reserve(kHelloSize);
    hello_.push_back(kWireHello);
    hello_.push_back(kVersion);
    hello_.insert(hello_.end(), self.Public().begin(), self.Public().end());
    hello_.insert(hello_.end(), exchangePublic.begin(), exchangePublic.end());
    hello_.insert(hello_.end(), challenge.begin(), challenge.end());
    // Low byte first, at offsets 98 and 99: port 0x1F90 goes out as 90 1F.
    hello_.push_back(uint8_t(port));
    hello_.push_back(uint8_t(port >> 8));
}

Handshake::~Handshake()
{
    sodium_memzero(exchangeSecret_.data(), exchangeSecret_.size());
    sodium_memzero(transcript_.data(), transcript_.size());
}

bool Handshake::TakeHello(const uint8_t* data, size_t size)
{
    // One hello per handshake: a second would replace the transcript and keys that an auth message
    // may already cover. The size is tested before any byte is read.
    if (havePeer_ || size != kHelloSize || data[0] != kWireHello || data[1] != kVersion || !CryptoReady())
        return false;
    // These fields are filled before the key exchange has succeeded, so they count only once this
    // method returns true. The challenge at offset 66 is not extracted; it takes part through the
    // transcript hash.
    std::memcpy(peerKey_.data(), data + 2, 32);
    const uint8_t* exchange = data + 34;
    peerPort_ = bytes::U16(data + 98);

    const uint8_t* first = dialler_ ? hello_.data() : data;
    const uint8_t* second = dialler_ ? data : hello_.data();
    crypto_generichash_state h;
    crypto_generichash_init(&h, nullptr, 0, transcript_.size());
    crypto_generichash_update(&h, reinterpret_cast<const uint8_t*>(kTranscriptContext), sizeof kTranscriptContext - 1);
    crypto_generichash_update(&h, first, kHelloSize);
    crypto_generichash_update(&h, second, kHelloSize);
    crypto_generichash_final(&h, transcript_.data(), transcript_.size());

    // A low-order exchange key gives an all-zero secret, which libsodium refuses.
    uint8_t shared[crypto_scalarmult_BYTES];
    if (crypto_scalarmult(shared, exchangeSecret_.data(), exchange) != 0)
        return false;
    uint8_t keys[64];
    // The shared secret is the hash key and the transcript the message, so the session keys depend
    // on both hellos as well as on the exchange.
    crypto_generichash(keys, sizeof keys, transcript_.data(), transcript_.size(), shared, sizeof shared);
    sodium_memzero(shared, sizeof shared);
    // The halves cross over: the dialler sends with bytes 0..31 and receives with 32..63, the
    // listener the reverse. Both directions use the same channels and counters, so one common key
    // would repeat nonces.
    std::memcpy(session_.sendKey_.data(), keys + (dialler_ ? 0 : 32), 32);
    std::memcpy(session_.receiveKey_.data(), keys + (dialler_ ? 32 : 0), 32);
    sodium_memzero(keys, sizeof keys);

    crypto_generichash_init(&h, nullptr, 0, session_.binding_.size());
    crypto_generichash_update(&h, reinterpret_cast<const uint8_t*>(kBindingContext), sizeof kBindingContext - 1);
    crypto_generichash_update(&h, transcript_.data(), transcript_.size());
    crypto_generichash_final(&h, session_.binding_.data(), session_.binding_.size());
    havePeer_ = true;
    return true;
}

namespace {

// The role byte keeps a side from accepting its own auth message sent back to it: the dialler
// signs with 0 but checks the peer's with 1.
std::vector<uint8_t> AuthMessage(bool dialler, const std::array<uint8_t, 32>& transcript)
{
    std::vector<uint8_t> m(kAuthContext, kAuthContext + sizeof kAuthContext - 1);
    m.push_back(dialler ? 0 : 1);
    m.insert(m.end(), transcript.begin(), transcript.end());
    return m;
}

} // namespace

std::vector<uint8_t> Handshake::Auth() const
{
    const std::vector<uint8_t> signed_ = AuthMessage(dialler_, transcript_);
    const Signature signature = self_.Sign(signed_.data(), signed_.size());
    std::vector<uint8_t> out;
    out.reserve(kAuthSize);
    out.push_back(kWireAuth);
    out.insert(out.end(), signature.begin(), signature.end());
    return out;
}

bool Handshake::TakeAuth(const uint8_t* data, size_t size)
{
    // Before the peer's hello there is neither a key nor a transcript to check against.
    if (!havePeer_ || size != kAuthSize || data[0] != kWireAuth)
        return false;
    Signature signature;
    std::memcpy(signature.data(), data + 1, signature.size());
    // The peer signs in its own role, which is the other one.
    const std::vector<uint8_t> signed_ = AuthMessage(!dialler_, transcript_);
    return VerifySignature(peerKey_, signed_.data(), signed_.size(), signature);
}

// The move wipes the keys held here, so only the first call yields a usable session.
Session Handshake::TakeSession() { return std::move(session_); }

} // namespace plat::online::detail
