/*
 * Holds the game's random streams against std::mt19937, which they must match number for number.
 * The free functions take a stream number, draw from that stream's generator and raise its
 * counter. The generator object is a single shared instance, so the fixture sets up four unseeded
 * streams and clears the counters before each test.
 */
#include "QXLib/Core/QX_CRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

class QX_CRandomTest : public testing::Test {
protected:
    void SetUp() override
    {
        QX_CRandom::GetInstance()->Init(4);
        ResetRandomCounters();
    }
    static QX_CMersenneTwister* Stream(int n) { return QX_CRandom::GetInstance()->GetGenerator(n); }
    static uint32_t Counter(int n) { return QX_CRandom::GetInstance()->GetCounter(n); }
};

TEST_F(QX_CRandomTest, UnseededStreamIsTheReferenceSequenceOf5489)
{
    std::mt19937 reference;  // default seed 5489
    EXPECT_EQ(GetRandomNum32(2), 3499211612u);
    // Drops the number already drawn above, so both sequences stay in step.
    reference();
    // Past two regenerations of the state.
    for (int i = 1; i < 1500; ++i)
        ASSERT_EQ(GetRandomNum32(2), reference()) << "draw " << i;
}

TEST_F(QX_CRandomTest, SeededStreamsMatchTheReferenceSequence)
{
    for (uint32_t seed : {5489u, 0u, 1u, 19650218u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        ASSERT_EQ(SeedRandom(Stream(0), seed), 1);
        std::mt19937 reference(seed);
        for (int i = 0; i < 1300; ++i)
            ASSERT_EQ(GetRandomNum32(0), reference()) << "draw " << i;
    }
}

TEST_F(QX_CRandomTest, GetRandomNumIsTheOutputShiftedAndNeverNegative)
{
    SeedRandom(Stream(1), 4242);
    std::mt19937 reference(4242);
    for (int i = 0; i < 2000; ++i) {
        // Both functions draw from the same sequence and drop the lowest bit, which leaves 31 bits
        // and so no negative value.
        const int32_t value = (i % 2) ? GetRandomNum(1) : GetRand(1);
        ASSERT_GE(value, 0);
        ASSERT_EQ(static_cast<uint32_t>(value), reference() >> 1);
    }
    EXPECT_EQ(Counter(1), 2000u);
}

TEST_F(QX_CRandomTest, DegenerateRangeStillDrawsAndCounts)
{
    SeedRandom(Stream(1), 99);
    std::mt19937 reference(99);
    // A range of one value has a fixed answer but still uses up a draw; skipping it would shift
    // every later number of the stream.
    EXPECT_EQ(GetRandRange(5, 5, 1), 5);
    EXPECT_EQ(Counter(1), 1u);
    reference();
    EXPECT_EQ(GetRandomNum32(1), reference());
}

TEST_F(QX_CRandomTest, RangeIsMinPlusUnsignedModulo)
{
    struct Case {
        int32_t min, max;
    };
    for (const Case& tc : {Case{0, 99}, Case{-100, 100}, Case{10, 32}, Case{0, 2}, Case{INT_MIN, INT_MAX},
                           Case{-5, -1}}) {
        SCOPED_TRACE(testing::Message() << tc.min << ".." << tc.max);
        SeedRandom(Stream(1), 7);
        std::mt19937 reference(7);
        // Computed unsigned, as INT_MAX - INT_MIN does not fit a signed int. For -100..100 the
        // span is 201; for the full range it wraps to 0.
        const uint32_t span = static_cast<uint32_t>(tc.max) - static_cast<uint32_t>(tc.min) + 1u;
        for (int i = 0; i < 500; ++i) {
            const uint32_t n = reference() >> 1;
            const int32_t value = GetRandRange(tc.min, tc.max, 1);
            ASSERT_GE(value, tc.min);
            ASSERT_LE(value, tc.max);
            // A span of 0 cannot be a divisor, so the draw is used as it is. Being below 2^31, it
            // then yields INT_MIN to -1.
            const uint32_t expected = span ? n % span : n;
            ASSERT_EQ(static_cast<uint32_t>(value) - static_cast<uint32_t>(tc.min), expected);
        }
    }
}

TEST_F(QX_CRandomTest, CountersArePerStreamAndReset)
{
    GetRandomNum32(0);
    GetRandomNum(0);
    GetRandRange(0, 9, 3);
    EXPECT_EQ(Counter(0), 2u);
    EXPECT_EQ(Counter(1), 0u);
    // A range call counts as one draw.
    EXPECT_EQ(Counter(3), 1u);
    ResetRandomCounters();
    for (int s = 0; s < QX_CRandom::kCounterCount; ++s)
        EXPECT_EQ(Counter(s), 0u);
}

TEST_F(QX_CRandomTest, InitDiscardsOldStateAndReseedingRepeats)
{
    SeedRandom(Stream(0), 1234);
    const uint32_t a = GetRandomNum32(0);
    const uint32_t b = GetRandomNum32(0);
    SeedRandom(Stream(0), 1234);
    EXPECT_EQ(GetRandomNum32(0), a);
    EXPECT_EQ(GetRandomNum32(0), b);

    QX_CRandom::GetInstance()->Init(4);
    // An unseeded stream takes the default seed 5489 by its first draw.
    EXPECT_EQ(Stream(0)->seeded, 0);
    EXPECT_EQ(GetRandomNum32(0), 3499211612u);  // back to the default sequence
}

TEST_F(QX_CRandomTest, StreamsOutsideTheAllocatedOnesAnswerZero)
{
    QX_CRandom::GetInstance()->Init(2);
    EXPECT_EQ(Stream(2), nullptr);
    EXPECT_EQ(Stream(-1), nullptr);
    EXPECT_EQ(GetRandomNum32(2), 0u);
    EXPECT_EQ(GetRandomNum(-1), 0);
    // The missing stream supplies 0, so the answer is the minimum.
    EXPECT_EQ(GetRandRange(3, 8, 7), 3);
    // Draws on a stream that is not allocated are not counted, and an index beyond the counters
    // reads as 0.
    EXPECT_EQ(Counter(2), 0u);
    EXPECT_EQ(Counter(7), 0u);
    EXPECT_EQ(Counter(100), 0u);
    EXPECT_EQ(SeedRandom(nullptr, 1), 0);
}

} // namespace
