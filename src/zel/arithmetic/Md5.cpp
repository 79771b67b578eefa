/*
 * Adapts the platform's MD5 to the digest interface; callers must check for an empty result before
 * reading digest bytes.
 */
#include "zel/arithmetic/Md5.h"

#include "platform/Md5.h"

namespace zel::arithmetic {

std::vector<uint8_t> Md5::Compute(const void* data, size_t count) const
{
    if (data == nullptr || count == 0)
        return {};
    const plat::md5::Digest digest = plat::md5::Compute(data, count);
    return std::vector<uint8_t>(digest.begin(), digest.end());
}

} // namespace zel::arithmetic
