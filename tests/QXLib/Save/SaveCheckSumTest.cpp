/*
 * Checks that a record stamped by SetCheckSum16 passes IsValidCheckSum16 and that flipping a
 * single bit makes it fail. Stamping changes the buffer in place: bytes 2 and 3 become 0 and bytes
 * 4 to 7 take a word drawn from random stream 0, so the fixture sets up and seeds the generators
 * before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SystemData.h"

namespace {

std::vector<unsigned char> RandomBytes(size_t size, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned char> bytes(size);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(rng());
    return bytes;
}

class SaveCheckSum : public ::testing::Test {
protected:
    void SetUp() override
    {
        QX_CRandom::GetInstance()->Init(4);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 1234);
    }
};

TEST_F(SaveCheckSum, RoundTripsForEveryLengthAndContent)
{
    // All-zero and all-one contents are the one's-complement sum's corner cases.
    for (size_t length : {8u, 9u, 10u, 64u, 38408u, 715904u}) {
        // -1 is no byte value and selects random content, with the length as its seed. Among the
        // lengths, 8 is the smallest accepted and 9 is odd.
        for (int fill : {-1, 0x00, 0xFF}) {
            std::vector<unsigned char> bytes =
                fill < 0 ? RandomBytes(length, static_cast<uint32_t>(length)) : std::vector<unsigned char>(length, fill);
            ASSERT_EQ(SetCheckSum16(bytes.data(), bytes.size()), 1);
            EXPECT_TRUE(IsValidCheckSum16(bytes.data(), bytes.size())) << "length " << length << " fill " << fill;
            EXPECT_EQ(bytes[2], 0);
            EXPECT_EQ(bytes[3], 0);
        }
    }
}

TEST_F(SaveCheckSum, DrawsTheRandomWordFromStreamZero)
{
    std::vector<unsigned char> bytes(64, 0);
    const uint32_t before = QX_CRandom::GetInstance()->GetCounter(0);
    SetCheckSum16(bytes.data(), bytes.size());
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(0), before + 1);
    // Seeded with the same 1234 as stream 0, so its first draw predicts the stored word.
    QX_CMersenneTwister reference;
    SeedRandom(&reference, 1234);
    const uint32_t expected = QX_CRandom::DrawRaw(reference);
    uint32_t stored;
    std::memcpy(&stored, bytes.data() + 4, 4);
    EXPECT_EQ(stored, expected);
}

TEST_F(SaveCheckSum, EverySingleBitFlipIsDetected)
{
    std::vector<unsigned char> bytes = RandomBytes(256, 7);
    SetCheckSum16(bytes.data(), bytes.size());
    for (size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        bytes[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
        EXPECT_FALSE(IsValidCheckSum16(bytes.data(), bytes.size())) << "bit " << bit;
        // The same xor again undoes the flip, so each pass tests exactly one wrong bit.
        bytes[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    }
    EXPECT_TRUE(IsValidCheckSum16(bytes.data(), bytes.size()));
}

TEST_F(SaveCheckSum, FlippedBitAnywhereInTheSaveRecordIsDetected)
{
    std::vector<unsigned char> record = RandomBytes(sizeof(SystemData), 99);
    SetCheckSum16(record.data(), record.size());
    // The fixed seed picks the same 200 bits on every run, a sample instead of the whole record.
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) {
        const size_t bit = rng() % (record.size() * 8);
        record[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
        EXPECT_FALSE(IsValidCheckSum16(record.data(), record.size())) << "bit " << bit;
        record[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
    }
}

TEST_F(SaveCheckSum, RefusesRecordsWithoutRoomForTheHeader)
{
    // One byte short of the 8 that the header needs.
    unsigned char small[7] = {};
    EXPECT_EQ(SetCheckSum16(small, sizeof small), 0);
    EXPECT_EQ(SetCheckSum16(nullptr, 64), 0);
    EXPECT_FALSE(IsValidCheckSum16(small, sizeof small));
    EXPECT_FALSE(IsValidCheckSum16(nullptr, 64));
}

} // namespace
