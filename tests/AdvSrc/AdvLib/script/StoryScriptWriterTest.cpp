// The story tool's writer against the compiled format, byte by byte.
#include "story/StoryScriptWriter.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using story_tool::ScriptArgument;

// Reads four bytes with the lowest first, whatever the byte order of the host. Each byte is
// widened before its shift, so a high byte of 0x80 or more cannot overflow a signed int. The
// caller keeps at + 3 inside the vector.
uint32_t U32(const std::vector<uint8_t>& b, std::size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

TEST(StoryScriptWriter, AFixedCommandGivesTheFormatsBytes)
{
    const std::vector<uint8_t> b = story_tool::WriteStoryScript(
        {{"wait", {ScriptArgument::Int(-3), ScriptArgument::Float(1.5f), ScriptArgument::Str("wait")}}});
    // 64 header bytes, one 116-byte record, two string entries, "dummy\0wait\0".
    ASSERT_EQ(b.size(), 64u + 116u + 32u + 11u);
    EXPECT_EQ(U32(b, 0), 0x53534c46u);   // "FLSS"
    EXPECT_EQ(U32(b, 4), 1u);
    EXPECT_EQ(U32(b, 16), 64u);
    EXPECT_EQ(U32(b, 20), 1u);
    // The string entries start right after the one record: 64 + 116 = 180.
    EXPECT_EQ(U32(b, 32), 180u);
    EXPECT_EQ(U32(b, 36), 2u);
    // Two entries of 16 bytes put the text at 180 + 32 = 212.
    EXPECT_EQ(U32(b, 48), 212u);
    EXPECT_EQ(U32(b, 64), 1u);            // the name is string 1
    EXPECT_EQ(U32(b, 68), 0u);            // integer
    EXPECT_EQ(U32(b, 72), 0xfffffffdu);   // -3
    EXPECT_EQ(U32(b, 76), 2u);            // float
    EXPECT_EQ(U32(b, 80), 0x3fc00000u);   // 1.5
    EXPECT_EQ(U32(b, 84), 1u);            // string: shares the name's entry
    EXPECT_EQ(U32(b, 88), 1u);
    // Unused slots must be zero in both words. Slot 3 lies at 92 and 96, and slot 13 at 172 and
    // 176, which ends the record exactly at 180.
    for (std::size_t k = 3; k < 14; ++k) {
        EXPECT_EQ(U32(b, 64 + 4 + 8 * k), 0u) << "slot " << k;
        EXPECT_EQ(U32(b, 64 + 8 + 8 * k), 0u) << "slot " << k;
    }
    EXPECT_EQ(U32(b, 180), 0u);
    // The second entry starts at 180 + 16. Its text begins 6 bytes in, behind "dummy" and its
    // terminator.
    EXPECT_EQ(U32(b, 196), 6u);
    // The length is given because the text holds zero bytes; without it the expected string would
    // stop after "dummy".
    EXPECT_EQ(std::string(b.begin() + 212, b.end()), std::string("dummy\0wait\0", 11));
}

TEST(StoryScriptWriter, MoreThanFourteenArgumentsAreRefused)
{
    EXPECT_NO_THROW(story_tool::WriteStoryScript({{"call", std::vector<ScriptArgument>(14)}}));
    EXPECT_THROW(story_tool::WriteStoryScript({{"call", std::vector<ScriptArgument>(15)}}), std::invalid_argument);
}

}  // namespace
