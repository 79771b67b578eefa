/*
 * Checks the little-endian byte helpers at three levels: bare loads and stores on a pointer, the
 * bounded Cursor, and the Fits test for table extents. One hand-made record ties the first two
 * together, since the loads and the cursor read it and the stores must rebuild it exactly. The
 * cursor tests then fix its failure rule: a refused read breaks the cursor for good, so a caller
 * may chain reads and look at the result once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/ByteReader.h"

namespace {

namespace bytes = plat::bytes;

// One known record, laid out by hand: u16 0x1234, i16 -2, u32 0x89ABCDEF, i32 -100000,
// f32 1.5 (0x3FC00000), u64 0x0102030405060708, starting one byte in so that nothing is aligned.
const std::vector<uint8_t> kRecord = {
    0xEE,                                           // padding: the record starts at an odd offset
    0x34, 0x12,                                     // u16
    0xFE, 0xFF,                                     // i16 -2
    0xEF, 0xCD, 0xAB, 0x89,                         // u32
    0x60, 0x79, 0xFE, 0xFF,                         // i32 -100000
    0x00, 0x00, 0xC0, 0x3F,                         // f32 1.5
    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // u64
};

// The loads take no length, so the caller must know the bytes are there. Offsets count from p, one
// past the padding: 0x34, 0x12 at offset 0 gives 0x1234, and the u64 at 16 ends the 25-byte
// buffer.
TEST(ByteReader, LoadsKnownLittleEndianFieldsAtUnalignedOffsets)
{
    const uint8_t* p = kRecord.data() + 1;
    EXPECT_EQ(bytes::U16(p), 0x1234u);
    EXPECT_EQ(bytes::I16(p + 2), -2);
    EXPECT_EQ(bytes::U32(p + 4), 0x89ABCDEFu);
    EXPECT_EQ(bytes::I32(p + 8), -100000);
    EXPECT_EQ(bytes::F32(p + 12), 1.5f);
    EXPECT_EQ(bytes::U64(p + 16), 0x0102030405060708ull);
    EXPECT_EQ(bytes::I64(p + 16), 0x0102030405060708ll);
}

TEST(ByteReader, StoresMirrorLoadsByteForByte)
{
    // Filled with the padding value, so byte 0 matches without being written and a store that
    // strays into it shows up in the comparison.
    std::vector<uint8_t> out(kRecord.size(), 0xEE);
    uint8_t* p = out.data() + 1;
    bytes::Put16(p, 0x1234);
    bytes::Put16(p + 2, uint16_t(int16_t(-2)));
    bytes::Put32(p + 4, 0x89ABCDEFu);
    // The conversion wraps modulo 2^32: -100000 becomes 0xFFFE7960, stored as 60 79 FE FF.
    bytes::Put32(p + 8, uint32_t(-100000));
    bytes::PutF32(p + 12, 1.5f);
    bytes::Put64(p + 16, 0x0102030405060708ull);
    EXPECT_EQ(out, kRecord);
}

TEST(ByteReader, CursorReadsARecordInOrder)
{
    bytes::Cursor c(kRecord.data(), kRecord.size());
    uint8_t pad = 0;
    uint16_t u16 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    float f = 0;
    uint64_t u64 = 0;
    // && runs left to right and stops at the first failure, so the fields are read in record
    // order.
    ASSERT_TRUE(c.U8(pad) && c.U16(u16) && c.I16(i16) && c.U32(u32) && c.I32(i32) && c.F32(f) && c.U64(u64));
    EXPECT_EQ(pad, 0xEE);
    EXPECT_EQ(u16, 0x1234u);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u32, 0x89ABCDEFu);
    EXPECT_EQ(i32, -100000);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(c.Pos(), kRecord.size());
    EXPECT_EQ(c.Left(), 0u);
    EXPECT_TRUE(c.Ok());
}

// Every read that would pass the end fails, leaves its output alone and breaks the cursor,
// whatever the read and however far from the end it starts.
TEST(ByteReader, CursorRefusesToReadPastTheEnd)
{
    struct Case {
        const char* name;
        size_t size; // bytes in the buffer
        size_t skip; // bytes consumed before the read
        // Returns true if the read succeeded or, for the number reads, if it changed its output: v
        // starts at 7 and must still be 7. One EXPECT_FALSE thus covers both rules.
        bool (*read)(bytes::Cursor&);
    };
    // The huge skip guards against wrapping: position 2 plus 2^64 - 1 wraps to 1, which a plain
    // sum compared with the size 4 would let through.
    const Case cases[] = {
        {"u8 on empty", 0, 0, [](bytes::Cursor& c) { uint8_t v = 7; return c.U8(v) || v != 7; }},
        {"u16 with one byte left", 3, 2, [](bytes::Cursor& c) { uint16_t v = 7; return c.U16(v) || v != 7; }},
        {"u32 with three left", 3, 0, [](bytes::Cursor& c) { uint32_t v = 7; return c.U32(v) || v != 7; }},
        {"f32 with three left", 4, 1, [](bytes::Cursor& c) { float v = 7; return c.F32(v) || v != 7; }},
        {"u64 with seven left", 8, 1, [](bytes::Cursor& c) { uint64_t v = 7; return c.U64(v) || v != 7; }},
        {"skip one past", 4, 0, [](bytes::Cursor& c) { return c.Skip(5); }},
        {"skip a huge count", 4, 2, [](bytes::Cursor& c) { return c.Skip(std::numeric_limits<uint64_t>::max()); }},
        {"seek past the end", 4, 0, [](bytes::Cursor& c) { return c.Seek(5); }},
        {"bytes past the end", 4, 2, [](bytes::Cursor& c) { uint8_t out[3] = {}; return c.Bytes(out, 3); }},
        {"field past the end", 4, 0, [](bytes::Cursor& c) { std::string s; return c.Field(5, s); }},
        {"string with no terminator", 4, 0, [](bytes::Cursor& c) { std::string s; return c.CString(s); }},
        {"string at the very end", 4, 4, [](bytes::Cursor& c) { std::string s; return c.CString(s); }},
    };
    // Longer than any case's size, so only the size given to the cursor sets the end. No byte is
    // zero, so CString can find no terminator.
    const std::vector<uint8_t> data(16, 0x41);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        bytes::Cursor c(data.data(), k.size);
        // Skipping exactly to the end must work, as in the last case, which skips 4 of 4.
        ASSERT_TRUE(c.Skip(k.skip));
        EXPECT_FALSE(k.read(c));
        EXPECT_FALSE(c.Ok());
        // A broken cursor reports nothing left, even where bytes remained, such as the one byte
        // before the failed u16.
        EXPECT_EQ(c.Left(), 0u);
        // Broken stays broken: even a read that would fit fails now.
        EXPECT_FALSE(c.Skip(0));
        EXPECT_FALSE(c.Seek(0));
    }
}

TEST(ByteReader, CursorOnNoDataHasNothingToRead)
{
    // A null pointer overrides the claimed size of 100.
    bytes::Cursor c(nullptr, 100);
    EXPECT_EQ(c.Size(), 0u);
    uint8_t v = 0;
    EXPECT_FALSE(c.U8(v));
}

TEST(ByteReader, CursorStringsAndFields)
{
    // The length is explicit because a plain literal would end at the first zero. The 13 bytes are
    // "ab" and a zero, "cdef" and three zeros, then "xyz".
    const std::string text("ab\0cdef\0\0\0xyz", 13);
    bytes::Cursor c(text.data(), text.size());
    std::string s;
    ASSERT_TRUE(c.CString(s));
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(c.Pos(), 3u);

    bool terminated = false;
    // The field always consumes its full width, here 3 to 9, while the text stops at the first
    // zero. The third zero is left over for the Skip below.
    ASSERT_TRUE(c.Field(6, s, &terminated)); // "cdef\0\0"
    EXPECT_EQ(s, "cdef");
    EXPECT_TRUE(terminated);
    ASSERT_TRUE(c.Skip(1));

    ASSERT_TRUE(c.Field(3, s, &terminated)); // "xyz" fills the field
    EXPECT_EQ(s, "xyz");
    EXPECT_FALSE(terminated);
    EXPECT_TRUE(c.Ok()) << "an unterminated field is the caller's to refuse";
}

TEST(ByteReader, CursorSeekAndFail)
{
    bytes::Cursor c(kRecord.data(), kRecord.size());
    ASSERT_TRUE(c.Seek(kRecord.size())); // the end itself is a valid place to be
    EXPECT_EQ(c.Left(), 0u);
    // 1 byte of padding, 2 of u16 and 2 of i16 come before the u32.
    ASSERT_TRUE(c.Seek(5));
    uint32_t v = 0;
    ASSERT_TRUE(c.U32(v));
    EXPECT_EQ(v, 0x89ABCDEFu);
    // Fail breaks the cursor by hand and returns false, so a reader can return its result
    // directly.
    EXPECT_FALSE(c.Fail());
    EXPECT_FALSE(c.Ok());
    uint8_t b = 0;
    EXPECT_FALSE(c.U8(b));
}

TEST(ByteReader, FitsRefusesExtentsThatPassTheEndOrWrap)
{
    struct Case {
        uint64_t offset, count, record, size;
        bool fits;
        const char* why;
    };
    // Offset plus count x record must not pass size: 4 + 3 x 4 = 16 fits, 4 + 4 x 4 = 20 does not.
    // 2^62 x 8 is 2^65, which wraps to 0 and would look like an empty table. An offset past the
    // end is refused even with no records.
    const Case cases[] = {
        {0, 0, 4, 0, true, "nothing fits in nothing"},
        {0, 4, 4, 16, true, "exactly the buffer"},
        {4, 3, 4, 16, true, "ends at the end"},
        {4, 4, 4, 16, false, "one record past the end"},
        {17, 0, 4, 16, false, "offset past the end"},
        {16, 0, 4, 16, true, "an empty table at the end"},
        {0, 1ull << 62, 8, 16, false, "count x record wraps 64 bits"},
        {0, 0xFFFFFFFFull, 0xFFFFFFFFull, 1u << 20, false, "two file fields multiplied"},
        {8, 100, 0, 16, true, "records of no size"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(bytes::Fits(k.offset, k.count, k.record, k.size), k.fits) << k.why;
}

} // namespace
