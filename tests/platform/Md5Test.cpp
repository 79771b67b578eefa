/*
 * Checks the MD5 code against fixed digests and then against itself under concurrent use. Digests
 * go from Compute through Hex into strings, which gtest can compare and print. The table and the
 * null-pointer case pin the values, while the threaded test takes its expected value from the
 * calling thread and so checks agreement only.
 */
#include "platform/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

std::string Hex(const plat::md5::Digest& d)
{
    // A digest is 16 bytes at two hex digits each, 32 characters in all. There is no room for a
    // terminator, so the string is built with an explicit length.
    char out[32];
    plat::md5::ToHex(d, out);
    return std::string(out, sizeof out);
}

struct Vector {
    const char* message;
    const char* digest;
};

// The test suite of RFC 1321.
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(PlatMd5, MatchesTheRfc1321Vectors)
{
    for (const Vector& v : kRfc1321) {
        const std::string message = v.message;
        EXPECT_EQ(Hex(plat::md5::Compute(message.data(), message.size())), v.digest) << '"' << message << '"';
    }
}

TEST(PlatMd5, NullDataWithCountZeroIsTheEmptyMessage)
{
    EXPECT_EQ(Hex(plat::md5::Compute(nullptr, 0)), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(PlatMd5, DigestsFromSeveralThreadsAgree)
{
    // Each thread keeps its own hashing context; results must not depend on the thread.
    const std::string message = "data/sound/BGM/title.xwb";
    const std::string expected = Hex(plat::md5::Compute(message.data(), message.size()));
    // Each thread writes only its own slot, and the slots are read after all joins, so no lock is
    // needed.
    std::string results[4];
    std::thread threads[4];
    for (int t = 0; t < 4; ++t)
        threads[t] = std::thread([&, t] {
            for (int i = 0; i < 200; ++i)
                results[t] = Hex(plat::md5::Compute(message.data(), message.size()));
        });
    for (auto& th : threads)
        th.join();
    for (const auto& r : results)
        EXPECT_EQ(r, expected);
}

} // namespace
