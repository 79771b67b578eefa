#pragma once
// Internal to the platform layer: this installation's long-term identity on the local
// network, and the user ids that identity keys prove.
//
// - The key pair is Ed25519 (libsodium). It is made on first use and kept in
//   "online/identity.key" in the save folder: 72 bytes, owner-only, written through a
//   temporary file and a rename. Layout (little-endian): "FLIK", format 1 (u16), 0 (u16),
//   the 32-byte seed, the 32-byte public key. The key is made again from the seed when the
//   file is read; a file of another size, format or with a public key that does not match
//   its seed is damaged: it is kept aside as "identity.key.damaged-<date>-<time>", a message
//   says so, and a fresh identity replaces it.
// - A user id is a slow digest of a public key (Argon2id, about a millisecond) in the shape
//   of an individual account id (universe 1, type 1, instance 1, a non-zero 32-bit account
//   number). The slow digest is what makes the 32 bits worth something: finding a key whose
//   id matches somebody else's takes about 2^32 digests, which is years of computing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::online::detail {

using PublicKey = std::array<uint8_t, 32>;
using Signature = std::array<uint8_t, 64>;

// The crypto library is ready (initialised once per process); false when it cannot start.
bool CryptoReady();

// The user id a public key proves (see above).
uint64_t UserIdOfKey(const PublicKey& key);

// A key pair with the id it proves. The secret half never leaves this object: it is
// neither logged nor sent, and it is wiped when the object goes.
class Identity {
public:
    Identity() = default;
    ~Identity();
    Identity(const Identity& other);
    Identity& operator=(const Identity& other);

    // A fresh random identity (false when the crypto library cannot run).
    bool Generate();
    // From a 32-byte seed.
    bool FromSeed(const uint8_t* seed);

    const PublicKey& Public() const { return public_; }
    uint64_t User() const { return user_; }
    bool Valid() const { return user_ != 0; }

    Signature Sign(const uint8_t* data, size_t size) const;
    // The seed (for the key file only).
    const uint8_t* Seed() const { return secret_.data(); }

private:
    PublicKey public_{};
    std::array<uint8_t, 64> secret_{}; // seed, then the public key (libsodium's layout)
    uint64_t user_ = 0;
};

// Whether the signature over data was made by the key.
bool VerifySignature(const PublicKey& key, const uint8_t* data, size_t size, const Signature& signature);

// The identity kept in onlineFolder/identity.key, made (and written) when missing or
// damaged. Messages go to stderr. False only when the crypto library cannot run; a key file
// that cannot be written leaves an identity for this run only (and says so); so does an
// empty folder (no data home), without a word.
bool LoadOrMakeIdentity(const std::string& onlineFolder, Identity& out);

// The key file's path in an online folder.
std::string IdentityFilePath(const std::string& onlineFolder);

} // namespace plat::online::detail
