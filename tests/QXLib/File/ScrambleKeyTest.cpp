/*
 * Compares the key's fast scrambling with a plain byte-by-byte version, then covers the text form
 * of a key and loading it from a file. Scrambling XORs each byte with one of 43 key bytes, taken
 * in turn from a start index, so applying it twice restores the data. Parsing must either take a
 * complete key or leave the target unchanged.
 */
#include "QXLib/File/QX_ScrambleKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileTestSupport.h"

namespace {

using file_test::TestKey;

// The rule written out byte by byte, to check the fast path against.
std::vector<uint8_t> Reference(std::vector<uint8_t> bytes, const QX_ScrambleKey& key, uint32_t k)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Reducing before each use handles a start beyond the key as well as the wrap at its end:
        // 200 becomes 200 - 4 * 43 = 28, and 43 becomes 0.
        k %= 43;
        bytes[i] ^= key.GetBytes()[k];
        ++k;
    }
    return bytes;
}

TEST(ScrambleKey, MatchesTheByteRuleForAnyLengthAndStart)
{
    const QX_ScrambleKey key = TestKey();
    // Lengths around the fast path's run size (43 * 96 = 4128) and starts beyond 43.
    for (size_t length : {size_t(0), size_t(1), size_t(42), size_t(43), size_t(44), size_t(4127), size_t(4128),
                          size_t(4129), size_t(10000)}) {
        // 42 is the last key position, 43 wraps to 0 at once, and 255 begins at 255 - 5 * 43 = 40.
        for (uint32_t start : {0u, 1u, 42u, 43u, 200u, 255u}) {
            const std::vector<uint8_t> plain = file_test::Pattern(length, uint32_t(length) + start);
            std::vector<uint8_t> fast = plain;
            key.Apply(fast.data(), fast.size(), start);
            ASSERT_EQ(fast, Reference(plain, key, start)) << length << " bytes from " << start;
            key.Apply(fast.data(), fast.size(), start);
            ASSERT_EQ(fast, plain) << "scrambling is its own inverse";
        }
    }
}

TEST(ScrambleKey, StartIndex200BeginsAtKeyPosition28)
{
    const QX_ScrambleKey key = TestKey();
    // XOR with zero gives the key byte itself, so the result shows which positions were used.
    std::vector<uint8_t> zeros(16, 0);
    key.Apply(zeros.data(), zeros.size(), 200);
    EXPECT_EQ(zeros[0], key.GetBytes()[28]);
    EXPECT_EQ(zeros[15], key.GetBytes()[0]); // (28 + 15) mod 43
}

TEST(ScrambleKey, DescrambleUsesTheProcessKeyAndZeroLengthChangesNothing)
{
    // Descramble takes no key argument and reads the installed one. The guard resets it at the
    // end, so later tests do not inherit this key.
    file_test::ScopedContent content("asset", TestKey());
    std::vector<uint8_t> bytes = {1, 2, 3};
    Descramble(bytes.data(), 0, 5);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    Descramble(bytes.data(), 3, 5);
    EXPECT_EQ(bytes, Reference({1, 2, 3}, TestKey(), 5));
}

TEST(ScrambleKey, KeyTextRoundTripsAndAllowsSpacesAndComments)
{
    const QX_ScrambleKey key = TestKey();
    QX_ScrambleKey parsed;
    std::string error;
    ASSERT_TRUE(QX_ScrambleKey::Parse(key.ToText(), parsed, &error)) << error;
    EXPECT_EQ(parsed.GetBytes(), key.GetBytes());

    std::string spaced = "# made-up key\n";
    const std::string text = key.ToText();
    // Two digits make one byte, so the text is split between bytes. i % 16 == 14 holds for every
    // eighth pair, which ends a line there. The comment line on top contains hexadecimal letters,
    // which must not count as digits.
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        spaced += text.substr(i, 2) + (i % 16 == 14 ? "\n" : " ");
    ASSERT_TRUE(QX_ScrambleKey::Parse(spaced, parsed, &error)) << error;
    EXPECT_EQ(parsed.GetBytes(), key.GetBytes());
}

TEST(ScrambleKey, MalformedKeyTextIsRefusedWithAReason)
{
    const std::string good = TestKey().ToText();
    // A full key is 43 * 2 = 86 digits; the cut and extended texts lie just around that length.
    const std::string cases[] = {
        "",
        good.substr(0, 84),           // one byte short
        good.substr(0, 86) + "00",    // one byte too many
        good.substr(0, 85),           // odd digit count
        "zz" + good.substr(2),        // not hexadecimal
    };
    for (const std::string& text : cases) {
        // Starts from a real key rather than an empty one, so that a partly written result would
        // be noticed.
        QX_ScrambleKey parsed(TestKey().GetBytes());
        std::string error;
        EXPECT_FALSE(QX_ScrambleKey::Parse(text, parsed, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(parsed.GetBytes(), TestKey().GetBytes()) << "a refused key leaves the old one";
    }
}

TEST(ScrambleKey, LoadFileNamesAMissingOrBadFile)
{
    file_test::TempDir dir;
    QX_ScrambleKey key;
    std::string error;
    const std::string missing = (dir.Path() / "content.key").string();
    EXPECT_FALSE(QX_ScrambleKey::LoadFile(missing, key, &error));
    EXPECT_NE(error.find(missing), std::string::npos);

    // Four digits make only two bytes, so the file can be read but its content is refused.
    file_test::WriteText(dir.Path() / "content.key", "0011");
    EXPECT_FALSE(QX_ScrambleKey::LoadFile(missing, key, &error));
    EXPECT_NE(error.find("digits"), std::string::npos);

    file_test::WriteText(dir.Path() / "content.key", TestKey().ToText());
    ASSERT_TRUE(QX_ScrambleKey::LoadFile(missing, key, &error)) << error;
    EXPECT_EQ(key.GetBytes(), TestKey().GetBytes());
}

} // namespace
