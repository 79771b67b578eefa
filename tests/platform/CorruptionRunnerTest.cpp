// The corruption runners fail when a reader accepts what it should refuse, and pass a
// reader that refuses it: a toy record read through the byte reader's cursor.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ByteReader.h"
#include "support/Corruption.h"

namespace {

using test_support::Corruption;

// A record: u32 magic "TOY1", u16 count, then count u16 values; nothing may follow.
bool ReadToy(const uint8_t* data, size_t size)
{
    plat::bytes::Cursor c(data, size);
    uint32_t magic = 0;
    uint16_t count = 0;
    if (!c.U32(magic) || magic != 0x31594F54u || !c.U16(count))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t v = 0;
        if (!c.U16(v))
            return false;
    }
    return c.Left() == 0;
}

// The same record read carelessly: the values are never checked against the end.
bool ReadToyIgnoringTheValues(const uint8_t* data, size_t size)
{
    plat::bytes::Cursor c(data, size);
    uint32_t magic = 0;
    uint16_t count = 0;
    return c.U32(magic) && magic == 0x31594F54u && c.U16(count);
}

const std::vector<uint8_t> kToy = {'T', 'O', 'Y', '1', 2, 0, 7, 0, 9, 0};

TEST(CorruptionRunner, PassesAReaderThatRefusesEveryCut)
{
    test_support::ExpectEveryTruncationRefused(kToy, &ReadToy);
}

TEST(CorruptionRunner, NamesTheCutsACarelessReaderAccepts)
{
    EXPECT_NONFATAL_FAILURE(test_support::ExpectEveryTruncationRefused(kToy, &ReadToyIgnoringTheValues),
                            "cuts accepted (lengths of 10): 6, 7, 8, 9");
}

TEST(CorruptionRunner, NamesAnAcceptedCorruptionAndOneThatDoesNotFit)
{
    const std::vector<Corruption> cases = {
        {"wrong magic", 0, {'T', 'O', 'Y', '2'}},
        {"count past the end", 4, {3, 0}},
    };
    test_support::ExpectCorruptionsRefused(kToy, cases, &ReadToy);
    EXPECT_NONFATAL_FAILURE(test_support::ExpectCorruptionsRefused(kToy, {{"count below the values", 4, {1, 0}}},
                                                                   &ReadToyIgnoringTheValues),
                            "count below the values was accepted");
    EXPECT_NONFATAL_FAILURE(
        test_support::ExpectCorruptionsRefused(kToy, {{"past the end", 9, {1, 2}}}, &ReadToy),
        "past the end: the change at 9 does not fit 10 bytes");
}

} // namespace
