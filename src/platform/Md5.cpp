#include "platform/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace plat::md5 {

namespace {

// The algorithm is fetched once; each thread keeps its own context so that hashing a
// short name costs no allocation.
const EVP_MD* Md5Algorithm()
{
    static const EVP_MD* md = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
        return fetched ? fetched : EVP_md5();
    }();
    return md;
}

struct ContextDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

EVP_MD_CTX* ThreadContext()
{
    thread_local std::unique_ptr<EVP_MD_CTX, ContextDeleter> ctx(EVP_MD_CTX_new());
    return ctx.get();
}

} // namespace

Digest Compute(const void* data, size_t count)
{
    Digest digest{};
    EVP_MD_CTX* ctx = ThreadContext();
    unsigned int length = 0;
    static const unsigned char empty = 0;
    const void* bytes = (data != nullptr && count != 0) ? data : &empty;
    if (ctx == nullptr || EVP_DigestInit_ex(ctx, Md5Algorithm(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx, bytes, count == 0 ? 0 : count) != 1 ||
        EVP_DigestFinal_ex(ctx, digest.data(), &length) != 1 || length != digest.size()) {
        // Only reachable when the crypto library itself is broken: names would be wrong
        // for every file, so this is not a condition to carry on from.
        throw std::runtime_error("MD5 digest unavailable from the crypto library");
    }
    return digest;
}

void ToHex(const Digest& digest, char out[32])
{
    static const char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < digest.size(); ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
}

} // namespace plat::md5
