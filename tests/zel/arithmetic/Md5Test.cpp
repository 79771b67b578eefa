/*
 * Checks the MD5 class against the known digest of "abc", reached through the Hash base pointer,
 * and pins that missing input yields an empty vector.
 */
#include "zel/arithmetic/Md5.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ZelMd5, DigestOfAbcThroughTheHashInterface)
{
    std::unique_ptr<zel::arithmetic::Hash> hash = std::make_unique<zel::arithmetic::Md5>();
    const std::vector<uint8_t> digest = hash->Compute("abc", 3);
    const std::vector<uint8_t> expected = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                           0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    EXPECT_EQ(digest, expected);
}

TEST(ZelMd5, NoBytesGiveAnEmptyVectorNotTheEmptyMessageDigest)
{
    const zel::arithmetic::Md5 md5;
    // MD5 does define a digest for the empty message, so callers must read an empty result as "no
    // digest".
    EXPECT_TRUE(md5.Compute("abc", 0).empty());
    EXPECT_TRUE(md5.Compute(nullptr, 3).empty());
}

} // namespace
