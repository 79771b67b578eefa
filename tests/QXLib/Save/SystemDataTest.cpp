/*
 * Builds a well-formed SystemData record in memory, alters it and checks the status
 * CheckSystemDataImage gives back. The table cases recompute the checksum after their change, so a
 * refusal comes from the changed field; a separate test leaves the checksum stale on purpose. The
 * last test reaches the record's words by byte offset, also outside its bounds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>

#include "QXLib/Save/SaveCheckSum.h"
#include "QXLib/Save/SaveStatus.h"
#include "QXLib/Save/SystemData.h"

namespace {

std::unique_ptr<SystemData> ValidRecord()
{
    auto record = std::make_unique<SystemData>();
    std::memset(record.get(), 0, sizeof(SystemData));
    std::memcpy(record->magic, "Save", 4);
    record->size = SystemData::kSize;
    record->version = SystemData::kVersion;
    record->balance = 1234;
    // Must come last: a field set after this call would leave the stored checksum out of date.
    SetCheckSum16(record.get(), sizeof(SystemData));
    return record;
}

struct ImageCase {
    const char* name;
    void (*change)(SystemData&);
    // The length told to the checker, not the allocation, which is always a full record.
    size_t length;
    int32_t expected;
};

// GoogleTest finds this by argument lookup and prints the case name instead of raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class SystemDataImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(SystemDataImage, IsAcceptedOrRefusedWithItsStatus)
{
    const ImageCase& c = GetParam();
    auto record = ValidRecord();
    if (c.change != nullptr) {
        c.change(*record);
        SetCheckSum16(record.get(), sizeof(SystemData));  // a correct checksum over the change
    }
    EXPECT_EQ(CheckSystemDataImage(record.get(), c.length), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemDataImage,
    ::testing::Values(
        ImageCase{"valid", nullptr, sizeof(SystemData), SaveStatus::kDone},
        ImageCase{"minor_version_0x101", [](SystemData& r) { r.version = 0x101; }, sizeof(SystemData),
                  SaveStatus::kDone},
        ImageCase{"minor_version_0x1ff", [](SystemData& r) { r.version = 0x1FF; }, sizeof(SystemData),
                  SaveStatus::kDone},
        ImageCase{"major_version_0x200", [](SystemData& r) { r.version = 0x200; }, sizeof(SystemData),
                  SaveStatus::kBadVersion},
        ImageCase{"size_word_715903", [](SystemData& r) { r.size = 715903; }, sizeof(SystemData),
                  SaveStatus::kWrongSize},
        ImageCase{"wrong_magic", [](SystemData& r) { std::memcpy(r.magic, "Sav!", 4); }, sizeof(SystemData),
                  SaveStatus::kWrongMagic},
        ImageCase{"short_image", nullptr, sizeof(SystemData) - 1, SaveStatus::kWrongSize}));

TEST(SystemDataImage, BadChecksumIsReported)
{
    auto record = ValidRecord();
    // Flips one bit, 1234 (0x4D2) to 1218 (0x4C2), without recomputing the checksum.
    record->balance ^= 0x10;
    EXPECT_EQ(CheckSystemDataImage(record.get(), sizeof(SystemData)), SaveStatus::kBadCheckSum);
}

TEST(SystemDataWords, ReadAndWriteByOffsetWithinTheRecordOnly)
{
    auto record = ValidRecord();
    // 190784 is the byte offset of balance and 12 that of size, so moving either field breaks this
    // test.
    SetRecordWord(*record, 190784, 77);
    EXPECT_EQ(record->balance, 77);
    EXPECT_EQ(GetRecordWord(*record, 12), SystemData::kSize);
    SetRecordWord(*record, SystemData::kSize - 2, 5);  // would cross the end
    SetRecordWord(*record, -4, 5);
    EXPECT_EQ(GetRecordWord(*record, SystemData::kSize - 2), 0);
    EXPECT_EQ(GetRecordWord(*record, -4), 0);
}

} // namespace
