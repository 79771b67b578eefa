#pragma once
// MD5 digests (RFC 1321). Content file names and their key positions are derived from
// them, so the digest must be exact; it is not used for anything security-related.
#include <array>
#include <cstddef>
#include <cstdint>

namespace plat::md5 {

using Digest = std::array<uint8_t, 16>;

// The digest of `count` bytes at `data` (the empty message when count is 0). Safe to call
// from any thread.
Digest Compute(const void* data, size_t count);

// The digest as 32 lower-case hexadecimal digits written to out[0..31] (no terminator).
void ToHex(const Digest& digest, char out[32]);

} // namespace plat::md5
