/*
 * Runs a reader, passed in as a callback, over damaged copies of an input it accepts whole. Both
 * runners first check the undamaged input, then feed shortened or overwritten bytes through
 * AcceptsExact, which copies them to a fresh heap block per call.
 */
#include "support/Corruption.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace test_support {
namespace {

bool AcceptsExact(const uint8_t* data, size_t size, const Accepts& accepts)
{
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size ? size : 1]);
    // An empty vector's data() may be null, and memcpy must not get a null pointer even for zero
    // bytes.
    if (size)
        std::memcpy(exact.get(), data, size);
    return accepts(exact.get(), size);
}

// "3, 4, 5, 9" with at most `limit` entries listed.
std::string List(const std::vector<size_t>& values, size_t limit = 20)
{
    std::string s;
    for (size_t i = 0; i < values.size() && i < limit; ++i)
        s += (i ? ", " : "") + std::to_string(values[i]);
    if (values.size() > limit)
        s += ", ... (" + std::to_string(values.size()) + " in all)";
    return s;
}

} // namespace

void ExpectEveryTruncationRefused(const std::vector<uint8_t>& bytes, const Accepts& accepts)
{
    ASSERT_FALSE(bytes.empty()) << "no input to cut";
    // A reader that refuses everything would otherwise pass. ASSERT returns from the function, so
    // no cuts run after a failure here.
    ASSERT_TRUE(AcceptsExact(bytes.data(), bytes.size(), accepts)) << "the whole input must be accepted";
    std::vector<size_t> accepted;
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        if (AcceptsExact(bytes.data(), cut, accepts))
            accepted.push_back(cut);
    EXPECT_TRUE(accepted.empty()) << "cuts accepted (lengths of " << bytes.size() << "): " << List(accepted);
}

void ExpectCorruptionsRefused(const std::vector<uint8_t>& bytes, const std::vector<Corruption>& corruptions,
                              const Accepts& accepts)
{
    ASSERT_TRUE(AcceptsExact(bytes.data(), bytes.size(), accepts)) << "the unchanged input must be accepted";
    for (const Corruption& c : corruptions) {
        // Testing the offset first keeps the unsigned subtraction from wrapping. With 10 bytes, a
        // 3-byte change at offset 8 fails, since 3 > 2.
        if (c.offset > bytes.size() || c.replacement.size() > bytes.size() - c.offset) {
            ADD_FAILURE() << c.name << ": the change at " << c.offset << " does not fit " << bytes.size() << " bytes";
            continue;
        }
        // A fresh copy per entry, so the changes never add up.
        std::vector<uint8_t> changed = bytes;
        std::memcpy(changed.data() + c.offset, c.replacement.data(), c.replacement.size());
        EXPECT_FALSE(AcceptsExact(changed.data(), changed.size(), accepts)) << c.name << " was accepted";
    }
}

} // namespace test_support
