/*
 * Checks the numeric, colour, string and memory helpers against fixed results, then the 64-bit
 * user id and its two halves. The tests share no state, so they can run in any order. Many walk a
 * local table of cases, and a trace message names the case that failed. String and memory tests
 * first fill their buffers with a junk byte, so a missing zero-fill or a write outside the range
 * shows up.
 */
#include "QXLib/Core/QX_Util.h"
#include "QXLib/Core/QX_UserID.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Angles are in tenths of a degree and results in thousandths: 450 is 45 degrees and gives 707.
// The peak is 999, not 1000, and a negative or larger angle is brought into one turn first, so
// -900 reads like 2700 and gives -999.
TEST(QX_Util, SinTableKnownValues)
{
    struct Case {
        int32_t angle, value;
    };
    for (const Case& tc : {Case{0, 0}, Case{300, 500}, Case{900, 999}, Case{1799, 0}, Case{1800, 0},
                           Case{2100, -500}, Case{2700, -999}, Case{-900, -999}, Case{-3600, 0},
                           Case{880, 999}, Case{450, 707}, Case{3599, 0}}) {
        SCOPED_TRACE(tc.angle);
        EXPECT_EQ(SinTable(tc.angle), tc.value);
    }
    EXPECT_EQ(CosTable(0), 999);
    EXPECT_EQ(CosTable(900), 0);
    EXPECT_EQ(CosTable(1800), -999);
    EXPECT_EQ(SinTable(3600 + 450), SinTable(450));
    EXPECT_EQ(SinTable(-3600 * 5 + 123), SinTable(123));
    // Extreme angles are normalised without overflow.
    EXPECT_EQ(CosTable(INT_MAX), SinTable(INT_MAX % 3600 + 900));
    // INT_MIN % 3600 is -848, so adding one turn gives 2752. Negating the angle before reducing it
    // would overflow.
    EXPECT_EQ(SinTable(INT_MIN), SinTable(INT_MIN % 3600 + 3600));
}

TEST(QX_Util, SinTableFollowsTheSineEverywhere)
{
    // Guards every literal of the table: within one thousandth of the true sine, never
    // 1000, and rising through the first quadrant.
    int32_t previous = -1;
    for (int32_t a = 0; a < 900; ++a) {
        const double exact = std::sin(a * 3.14159265358979323846 / 1800.0) * 1000.0;
        const int32_t value = SinTable(a);
        // A tolerance of one unit accepts both a truncated and a rounded entry.
        ASSERT_LE(std::fabs(value - exact), 1.0) << a;
        ASSERT_LT(value, 1000) << a;
        ASSERT_GE(value, previous) << a;
        previous = value;
    }
    // The true values here run from about 999.4 up to just under 1000, so plain rounding would
    // give 1000 near the end of the range.
    for (int32_t a = 880; a < 900; ++a)
        EXPECT_EQ(SinTable(a), 999) << a;
}

// The result is in thousandths of a degree, counted from 0 up to a full turn and never negative:
// (1, -1) gives 315000 rather than -45000. The vector (0, 0) and a NaN component both give 0.
TEST(QX_Util, Atan2Deg1000Directions)
{
    struct Case {
        float x, y;
        int32_t value;
    };
    for (const Case& tc : {Case{1, 0, 0}, Case{0, 1, 90000}, Case{-1, 0, 180000}, Case{0, -1, 270000},
                           Case{1, 1, 45000}, Case{1, -1, 315000}, Case{0, 0, 0}, Case{-3, -3, 225000}}) {
        SCOPED_TRACE(testing::Message() << tc.x << "," << tc.y);
        EXPECT_EQ(Atan2Deg1000(tc.x, tc.y), tc.value);
    }
    EXPECT_EQ(Atan2Deg1000(NAN, 1.0f), 0);
}

TEST(QX_Util, BitCounts)
{
    EXPECT_EQ(CountTrailingZeros(0), 32);
    EXPECT_EQ(CountTrailingZeros(8), 3);
    EXPECT_EQ(CountTrailingZeros(0x80000000u), 31);
    EXPECT_EQ(CountBits(0xFFFFFFFFu), 32);
    EXPECT_EQ(CountBits(0), 0);
    EXPECT_EQ(CountBits(0x80000101u), 3);
}

// The result takes the sign of the divisor, not of the dividend as the % operator does: -11 % 5 is
// -1, and adding 5 gives 4. A zero or negative divisor has no valid range and returns 0 instead of
// dividing.
TEST(QX_Util, PosModIsAlwaysInRange)
{
    struct Case {
        int32_t a, b, value;
    };
    for (const Case& tc : {Case{7, 5, 2}, Case{-1, 5, 4}, Case{-10, 5, 0}, Case{-11, 5, 4}, Case{0, 1, 0},
                           Case{INT_MIN, 7, 5}, Case{INT_MAX, 10, 7}, Case{3, 0, 0}, Case{3, -2, 0}}) {
        SCOPED_TRACE(testing::Message() << tc.a << " mod " << tc.b);
        EXPECT_EQ(PosMod(tc.a, tc.b), tc.value);
    }
}

TEST(QX_Util, PowF) { EXPECT_FLOAT_EQ(PowF(2.0f, 10.0f), 1024.0f); }

// The rotation is right-handed with the angle in radians: a quarter turn about +z takes +x to +y,
// and about +y takes +x to -z. Results are compared with a small tolerance because the cosine of a
// float quarter turn is not exactly zero.
TEST(QX_Util, RotateVectorAboutAxis)
{
    const float quarter = 1.57079632679f;
    const float x[3] = {1, 0, 0};
    struct Case {
        float axis[3];
        float angle;
        float expected[3];
    };
    for (const Case& tc : {Case{{0, 0, 1}, quarter, {0, 1, 0}},
                           Case{{0, 0, 2}, quarter, {0, 1, 0}},  // length does not matter
                           Case{{0, 1, 0}, quarter, {0, 0, -1}},
                           Case{{1, 0, 0}, quarter, {1, 0, 0}},
                           Case{{0, 0, -3}, quarter * 2, {-1, 0, 0}}}) {
        // The 9s make a component that was never written fail the comparison.
        float out[3] = {9, 9, 9};
        RotateVectorAboutAxis(out, x, tc.axis, tc.angle);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], tc.expected[i], 1e-6f) << i;
    }
    // A zero axis leaves the output untouched.
    float out[3] = {4, 5, 6};
    const float zero[3] = {0, 0, 0};
    RotateVectorAboutAxis(out, x, zero, 1.0f);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(out[2], 6);
    // In place.
    float v[3] = {0, 2, 0};
    const float z[3] = {0, 0, 1};
    // Source and destination are the same array, so the helper has to read all three components
    // before it overwrites the first.
    RotateVectorAboutAxis(v, v, z, quarter);
    EXPECT_NEAR(v[0], -2, 1e-6f);
    EXPECT_NEAR(v[1], 0, 1e-6f);
    EXPECT_NEAR(v[2], 0, 1e-6f);
}

TEST(QX_Util, SplitAndFloatColours)
{
    int32_t a, r, g, b;
    SplitColor(0x80FF1002u, a, r, g, b);
    EXPECT_EQ(a, 0x80);
    EXPECT_EQ(r, 0xFF);
    EXPECT_EQ(g, 0x10);
    EXPECT_EQ(b, 0x02);

    float fa, fr, fg, fb;
    ColorToFloat(0xFF00337Fu, fa, fr, fg, fb);
    EXPECT_FLOAT_EQ(fa, 1.0f);
    EXPECT_FLOAT_EQ(fr, 0.0f);
    EXPECT_FLOAT_EQ(fg, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(fb, 0x7F / 255.0f);

    // Channels are clamped to 0..1 and then truncated: 2.0 becomes FF, -0.5 becomes 00, and 0.5 x
    // 255 = 127.5 becomes 7F.
    EXPECT_EQ(FloatToColor(1.0f, 2.0f, -0.5f, 0.5f), 0xFFFF007Fu);
    EXPECT_EQ(FloatToColor(fa, fr, fg, fb), 0xFF00337Fu);  // round trip
    // NaN fails every ordered comparison, so a clamp written without care would let it through to
    // the integer conversion. Here it has to end up as 0.
    EXPECT_EQ(FloatToColor(NAN, 1.0f, 0.0f, 0.0f), 0x00FF0000u);
}

TEST(QX_Util, ColourArithmetic)
{
    // The factors come in the order alpha, red, green, blue. Each channel is 128, so the products
    // 256, 64, -128 and 128 are clamped to FF, 40, 00 and 80.
    EXPECT_EQ(ScaleColor(0x80808080u, 2.0f, 0.5f, -1.0f, 1.0f), 0xFF400080u);
    EXPECT_EQ(ModulateColor(0xFF804020u, 0x80FF00FFu), 0x80800020u);
    // White must leave a colour unchanged, which needs a division by 255. A shift by 8 would turn
    // 0x12 into 0x11, since 18 x 255 / 256 is 17.9.
    EXPECT_EQ(ModulateColor(0x12345678u, 0xFFFFFFFFu), 0x12345678u);
    EXPECT_EQ(LerpColor(0x10203040u, 0xF0E0D0C0u, 0.0f), 0x10203040u);
    EXPECT_EQ(LerpColor(0x10203040u, 0xF0E0D0C0u, 1.0f), 0xF0E0D0C0u);
    EXPECT_EQ(LerpColor(0x00000000u, 0xFFFFFFFFu, 0.5f), 0x7F7F7F7Fu);
    EXPECT_EQ(LerpColor(0x00000000u, 0xFFFFFFFFu, 2.0f), 0xFFFFFFFFu);  // clamped
}

TEST(QX_Util, SigmoidLerpEndpointsAndShape)
{
    for (float gain : {0.0f, 0.1f, 1.0f, 3.0f, 8.0f, -4.0f, 120.0f}) {
        SCOPED_TRACE(gain);
        // The end points are compared exactly, whatever the gain, so that a finished blend lands
        // on its target value.
        EXPECT_EQ(SigmoidLerp(10.0f, 20.0f, 0.0f, gain), 10.0f);
        EXPECT_EQ(SigmoidLerp(10.0f, 20.0f, 1.0f, gain), 20.0f);
        EXPECT_NEAR(SigmoidLerp(10.0f, 20.0f, 0.5f, gain), 15.0f, 1e-4f);
        float previous = 10.0f;
        for (int i = 1; i < 20; ++i) {
            const float v = SigmoidLerp(10.0f, 20.0f, i / 20.0f, gain);
            ASSERT_TRUE(std::isfinite(v)) << i;
            // At a gain of 120 the curve is almost flat near both ends, so the small allowance
            // keeps rounding from counting as a fall.
            ASSERT_GE(v, previous - 1e-4f) << i;
            previous = v;
        }
    }
    // Steeper for a larger gain: closer to the start early on.
    EXPECT_LT(SigmoidLerp(0.0f, 1.0f, 0.25f, 8.0f), SigmoidLerp(0.0f, 1.0f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(SigmoidLerp(0.0f, 1.0f, 0.25f, 0.0f), 0.25f);
}

// At most 31 characters are copied and the rest of the 32 bytes is zeroed, so nothing of a longer
// earlier string survives. A null source leaves the destination as it was.
TEST(QX_Util, CopyString32)
{
    char dest[32];
    std::memset(dest, 'z', sizeof dest);
    const std::string forty(40, 'k');
    CopyString32(dest, forty.c_str());
    EXPECT_EQ(std::string(dest), std::string(31, 'k'));
    EXPECT_EQ(dest[31], '\0');

    CopyString32(dest, "ab");
    EXPECT_STREQ(dest, "ab");
    for (int i = 2; i < 32; ++i)
        EXPECT_EQ(dest[i], '\0') << i;

    CopyString32(dest, nullptr);
    EXPECT_STREQ(dest, "ab");
}

TEST(QX_Util, AppendString128)
{
    struct Case {
        size_t before;   // characters already held
        size_t added;    // characters appended
        size_t kept;     // of them, what fits
    };
    // The limit is 127 characters plus the terminator: with 120 held, 7 of 10 fit, and with 127
    // held, none do.
    for (const Case& c : {Case{120, 10, 7}, Case{0, 200, 127}, Case{127, 5, 0}, Case{10, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.added);
        char buffer[128];
        std::memset(buffer, 'z', sizeof buffer);
        std::memset(buffer, 'a', c.before);
        buffer[c.before] = '\0';
        const std::string text(c.added, 'b');
        AppendString128(buffer, text.c_str());
        EXPECT_EQ(std::string(buffer), std::string(c.before, 'a') + std::string(c.kept, 'b'));
        for (size_t i = c.before + c.kept; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], '\0') << "zero-filled from " << i;
    }
    char buffer[128] = "kept";
    AppendString128(buffer, nullptr);
    EXPECT_STREQ(buffer, "kept") << "a null text changes nothing";
    // A buffer without a terminator is cut at 127 and ends in one.
    std::memset(buffer, 'q', sizeof buffer);
    AppendString128(buffer, "more");
    EXPECT_EQ(std::string(buffer), std::string(127, 'q'));
}

// The result is the difference between the first two characters that differ after folding to lower
// case, not just a sign. When one string ends first its terminator takes part, so "ab" against
// "abc" gives 0 - 'c'. A null first string compares like an empty one.
TEST(QX_Util, CompareStringNoCase)
{
    struct Case {
        const char* a;
        const char* b;
        int32_t value;
    };
    for (const Case& tc : {Case{"Title", "tITLE", 0}, Case{"abd", "abc", 1}, Case{"ab", "abc", -'c'},
                           Case{"", "", 0}, Case{"\xff", "a", -1 - 'a'}, Case{nullptr, "", 0},
                           Case{"[", "a", '[' - 'a'}}) {
        SCOPED_TRACE(testing::Message() << (tc.a ? tc.a : "(null)") << " vs " << tc.b);
        EXPECT_EQ(CompareStringNoCase(tc.a, tc.b), tc.value);
    }
}

// The name is cut in place at its first dot, so the argument must be writable. The return value
// only tells null (0) from a real string (1), not whether a dot was found.
TEST(QX_Util, CutExtension)
{
    char twoDots[] = "stage01.tex.hip";
    EXPECT_EQ(CutExtension(twoDots), 1);
    EXPECT_STREQ(twoDots, "stage01");
    char none[] = "plain";
    EXPECT_EQ(CutExtension(none), 1);
    EXPECT_STREQ(none, "plain");
    EXPECT_EQ(CutExtension(nullptr), 0);
}

// FillWords counts words and ClearMemory counts bytes. Four words from offset 1 cover bytes 1 to
// 16, which leaves 0 and 17 as guards, and clearing 3 bytes from offset 2 stops before byte 5.
TEST(QX_Util, MemoryHelpers)
{
    unsigned char buffer[20];
    std::memset(buffer, 0xAA, sizeof buffer);
    FillWords(buffer + 1, 4, 0x11223344u);  // unaligned
    uint32_t word;
    for (int i = 0; i < 4; ++i) {
        std::memcpy(&word, buffer + 1 + i * 4, 4);
        EXPECT_EQ(word, 0x11223344u);
    }
    EXPECT_EQ(buffer[0], 0xAA);
    EXPECT_EQ(buffer[17], 0xAA);
    ClearMemory(buffer + 2, 3);
    // The lowest byte of the word is stored first, so this expectation holds on little-endian
    // machines.
    EXPECT_EQ(buffer[1], 0x44);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(buffer[4], 0);
    EXPECT_NE(buffer[5], 0);
}

TEST(QX_Util, CopyStringFixed256AndTheArchiveNames)
{
    char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    CopyStringFixed256(buffer, "data/");
    EXPECT_STREQ(buffer, "data/");
    for (int i = 5; i < 256; ++i)
        ASSERT_EQ(buffer[i], '\0') << i;
    const std::string big(300, 'y');
    CopyStringFixed256(buffer, big.c_str());
    EXPECT_EQ(std::string(buffer), std::string(255, 'y'));
    // Unlike CopyString32, a null source empties the buffer here.
    CopyStringFixed256(buffer, nullptr);
    EXPECT_STREQ(buffer, "");

    ASSERT_EQ(kArchiveNameCount, 98);
    for (int32_t i = 0; i < kArchiveNameCount; ++i)
        ASSERT_STREQ(ArchiveNameTable[i], "ABCD.pac") << i;
}

TEST(QX_Util, AppendString256)
{
    char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    buffer[0] = '\0';
    AppendString256(buffer, "abc");
    AppendString256(buffer, "de");
    EXPECT_STREQ(buffer, "abcde");
    for (int i = 5; i < 256; ++i)
        ASSERT_EQ(buffer[i], '\0') << i;

    const std::string big(300, 'y');
    // Five characters are held already, so 250 of the 300 fit below the limit of 255.
    AppendString256(buffer, big.c_str());
    EXPECT_EQ(std::strlen(buffer), 255u);
    EXPECT_EQ(std::string(buffer), "abcde" + std::string(250, 'y'));
    AppendString256(buffer, "more");  // already full
    EXPECT_EQ(std::strlen(buffer), 255u);

    // A buffer without a terminator is cut to 255 characters.
    std::memset(buffer, 'q', sizeof buffer);
    AppendString256(buffer, "z");
    EXPECT_EQ(std::strlen(buffer), 255u);
}

TEST(QX_UserID, HalvesAndComparison)
{
    QX_UserID none;
    EXPECT_EQ(none.low, 0u);
    EXPECT_EQ(none.high, 0u);

    const QX_UserID id = QX_UserID::FromU64(0x0110000100ABCDEFull);
    EXPECT_EQ(id.low, 0x00ABCDEFu);
    EXPECT_EQ(id.high, 0x01100001u);
    EXPECT_EQ(id.ToU64(), 0x0110000100ABCDEFull);

    QX_UserID copy(id);
    EXPECT_TRUE(copy.IsEqual(id));
    QX_UserID set;
    set.Set(id);
    EXPECT_TRUE(set.IsEqual(id));

    // One bit of one half is flipped at a time, so a comparison that looked at only the low or
    // only the high word would fail one of the two checks.
    QX_UserID sameLow = id;
    sameLow.high ^= 1;
    EXPECT_FALSE(sameLow.IsEqual(id));
    QX_UserID sameHigh = id;
    sameHigh.low ^= 1;
    EXPECT_FALSE(sameHigh.IsEqual(id));
}

} // namespace
