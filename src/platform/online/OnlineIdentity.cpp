/*
 * Makes, stores and reloads the Ed25519 key pair that stands for this user on the network, and
 * derives the user id from its public key. LoadOrMakeIdentity drives the rest: it reads the key
 * file, moves a damaged one aside, and generates and saves a new key when none could be read.
 * Loading and generating both go through FromSeed, which sets the key pair and the id together.
 * The key file holds the seed, so buffers that carried it are wiped after use.
 */
#include "platform/online/OnlineIdentity.h"

#include "platform/ByteReader.h"
#include "platform/online/OnlineBackend.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::online::detail {

namespace {

constexpr uint8_t kFileMagic[4] = {'F', 'L', 'I', 'K'};
constexpr uint16_t kFileFormat = 1;
// Magic at 0, format at 4, a zero field at 6, seed at 8 and public key at 40: 72 bytes in all.
constexpr size_t kFileSize = 4 + 2 + 2 + 32 + 32;

// The id digest: fixed salt, Argon2id with small memory so that every peer can afford one
// per new key, yet a search for a chosen id cannot.
constexpr uint8_t kIdSalt[crypto_pwhash_SALTBYTES] = {'f', 'e', 'r', 'r', 'o', 'l', 'u', 'n',
                                                      'e', ' ', 'l', 'a', 'n', ' ', 'i', 'd'};
// The salt, the passes and the memory size (in bytes, so 256 KiB) are part of the id's definition.
// Changing one gives every key another user id, and peers with different values would disagree
// about who a key belongs to.
constexpr unsigned long long kIdOps = 2;
constexpr size_t kIdMemory = 256 * 1024;

// The low 32 bits are left free for the account number: account 5 gives 0x0110000100000005.
constexpr uint64_t kIndividualIdBase = (uint64_t(1) << 56) | (uint64_t(1) << 52) | (uint64_t(1) << 32);

// Missing and damaged are kept apart because a missing file is replaced silently, while a damaged
// one is first moved aside and reported.
enum class Read { kMissing, kDamaged, kOk };

Read ReadKeyFile(const std::string& path, Identity& out)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return Read::kMissing;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return Read::kDamaged;
    // The extra byte exposes a file that is too long: it reads as 73 bytes and fails the size
    // test.
    uint8_t bytes[kFileSize + 1];
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    Read result = Read::kDamaged;
    // The order matters: the size is proved before any field is read, and FromSeed, which runs the
    // costly id digest, comes only after the header fits. Comparing the derived public key with
    // the stored one catches a changed bit in either.
    if (n == kFileSize && std::memcmp(bytes, kFileMagic, 4) == 0 && plat::bytes::U16(bytes + 4) == kFileFormat &&
        plat::bytes::U16(bytes + 6) == 0 && out.FromSeed(bytes + 8) &&
        sodium_memcmp(out.Public().data(), bytes + 40, 32) == 0)
        result = Read::kOk;
    sodium_memzero(bytes, sizeof bytes);
    // FromSeed may have filled out before the comparison failed, so a rejected key must not stay
    // in it.
    if (result != Read::kOk)
        out = Identity();
    return result;
}

bool WriteKeyFile(const std::string& folder, const std::string& path, const Identity& identity)
{
    std::error_code ec;
    // The error is not looked at here; without the folder the open below fails and reports it.
    std::filesystem::create_directories(folder, ec);
    uint8_t bytes[kFileSize];
    std::memcpy(bytes, kFileMagic, 4);
    plat::bytes::Put16(bytes + 4, kFileFormat);
    plat::bytes::Put16(bytes + 6, 0);
    std::memcpy(bytes + 8, identity.Seed(), 32);
    std::memcpy(bytes + 40, identity.Public().data(), 32);
    // Written beside the target and renamed over it, so an interrupted write does not leave half a
    // key under the real name. The fsync comes before the rename so that the name does not point
    // at data not yet on disk.
    const std::string temp = path + ".tmp";
    bool ok = false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // An older temporary file keeps its mode through O_TRUNC; the key is never readable
        // by others, whatever was there.
        ok = ::fchmod(fd, 0600) == 0 && ::write(fd, bytes, sizeof bytes) == ssize_t(sizeof bytes) &&
             ::fsync(fd) == 0;
        // close stands first in the condition so that it runs even when ok is already false; the
        // other way round the descriptor would leak.
        ok = (::close(fd) == 0) && ok;
        ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
        if (!ok)
            std::remove(temp.c_str());
    }
    sodium_memzero(bytes, sizeof bytes);
    return ok;
}

} // namespace

bool CryptoReady()
{
    // Runs once per process. sodium_init answers 0 on success, 1 when already started and -1 on
    // failure, hence >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Returns 0 only when the library or the digest fails, for instance when Argon2 gets no memory.
uint64_t UserIdOfKey(const PublicKey& key)
{
    uint8_t digest[16] = {};
    if (!CryptoReady() ||
        crypto_pwhash(digest, sizeof digest, reinterpret_cast<const char*>(key.data()), key.size(), kIdSalt, kIdOps,
                      kIdMemory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return 0;
    // The first non-zero 32-bit word (a zero account number is no account).
    for (size_t at = 0; at < sizeof digest; at += 4) {
        // Digest words 0, 0, 7, 9 give account 7.
        const uint32_t account = plat::bytes::U32(digest + at);
        if (account != 0)
            return kIndividualIdBase | account;
    }
    // All four words were zero; account 1 keeps the result apart from a failure.
    return kIndividualIdBase | 1;
}

// Copies hold their own secret, and each wipes it when it ends.
Identity::~Identity() { sodium_memzero(secret_.data(), secret_.size()); }

Identity::Identity(const Identity& other) : public_(other.public_), secret_(other.secret_), user_(other.user_) {}

Identity& Identity::operator=(const Identity& other)
{
    if (this != &other) {
        public_ = other.public_;
        secret_ = other.secret_;
        user_ = other.user_;
    }
    return *this;
}

bool Identity::Generate()
{
    if (!CryptoReady())
        return false;
    uint8_t seed[32];
    randombytes_buf(seed, sizeof seed);
    const bool ok = FromSeed(seed);
    sodium_memzero(seed, sizeof seed);
    return ok;
}

bool Identity::FromSeed(const uint8_t* seed)
{
    // Cleared first, so a failed call leaves no id from an earlier key.
    user_ = 0;
    if (!CryptoReady() || crypto_sign_seed_keypair(public_.data(), secret_.data(), seed) != 0)
        return false;
    // Kept in user_ because deriving it costs an Argon2 run.
    user_ = UserIdOfKey(public_);
    return user_ != 0;
}

// Needs an earlier successful Generate or FromSeed, which also started the library; nothing is
// checked here.
Signature Identity::Sign(const uint8_t* data, size_t size) const
{
    Signature signature{};
    crypto_sign_detached(signature.data(), nullptr, data, size, secret_.data());
    return signature;
}

// False as well when the library cannot start, so no signature passes unchecked.
bool VerifySignature(const PublicKey& key, const uint8_t* data, size_t size, const Signature& signature)
{
    return CryptoReady() && crypto_sign_verify_detached(signature.data(), data, size, key.data()) == 0;
}

std::string IdentityFilePath(const std::string& onlineFolder) { return onlineFolder + "/identity.key"; }

// True means out holds a usable key, whether or not it could be saved.
bool LoadOrMakeIdentity(const std::string& onlineFolder, Identity& out)
{
    if (!CryptoReady()) {
        std::fprintf(stderr, "online: the cryptography library cannot start; no network identity\n");
        return false;
    }
    if (onlineFolder.empty()) {
        // No data folder: an identity for this run, written nowhere.
        if (!out.Generate()) {
            std::fprintf(stderr, "online: cannot make a network identity\n");
            return false;
        }
        return true;
    }
    const std::string path = IdentityFilePath(onlineFolder);
    const Read read = ReadKeyFile(path, out);
    if (read == Read::kOk)
        return true;
    if (read == Read::kDamaged) {
        // Kept aside, never overwritten: a damaged key may still be worth something to its owner.
        const std::string aside = SetAsideName(path);
        // SetAsideName only supplies the name; this rename does the moving.
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        if (ec)
            std::fprintf(stderr, "online: %s is damaged and cannot be kept aside; a new network identity replaces it\n",
                         path.c_str());
        else
            std::fprintf(stderr, "online: %s is damaged (kept as %s); a new network identity replaces it\n",
                         path.c_str(), aside.c_str());
    }
    if (!out.Generate()) {
        std::fprintf(stderr, "online: cannot make a network identity\n");
        return false;
    }
    // A failed write is reported but does not fail the call, since the key in memory is complete.
    // The next run will not find it and makes another, with another user id.
    if (!WriteKeyFile(onlineFolder, path, out))
        std::fprintf(stderr, "online: cannot write %s (%s); the network identity holds for this run only\n",
                     path.c_str(), std::strerror(errno));
    return true;
}

} // namespace plat::online::detail
