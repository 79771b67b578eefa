/*
 * Checks a table of file buffers addressed by slot numbers 0 to 2926. Alloc gives a slot a zeroed
 * buffer and replaces an earlier one, Free empties one slot, and FreeNonResident empties the table
 * except for a fixed set of slots that FreeAll clears too.
 */
#include "QXLib/File/FileBufferTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FileBufferTable, AllocGivesZeroFilledBuffersAndRefusesBadArguments)
{
    auto table = std::make_unique<FileBufferTable>();
    ASSERT_EQ(table->Alloc(5, 64), 1);
    ASSERT_NE(table->GetBuffer(5), nullptr);
    EXPECT_EQ(table->GetSize(5), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(table->GetBuffer(5)[i], 0);

    // Alloc over a used slot replaces its buffer.
    table->GetBuffer(5)[0] = 0xFF;
    ASSERT_EQ(table->Alloc(5, 8), 1);
    EXPECT_EQ(table->GetSize(5), 8);
    EXPECT_EQ(table->GetBuffer(5)[0], 0);

    // 2927 is the first number past the end; queries on it answer null or 0. The refused negative
    // size leaves slot 6 empty.
    EXPECT_EQ(table->Alloc(2927, 8), 0);
    EXPECT_EQ(table->Alloc(6, -1), 0);
    EXPECT_EQ(table->GetBuffer(6), nullptr);
    EXPECT_EQ(table->GetBuffer(2927), nullptr);
    EXPECT_EQ(table->GetSize(2927), 0);
    EXPECT_EQ(table->Free(2927), 0);
    EXPECT_EQ(table->Alloc(2926, 0), 1) << "an empty file still gets a slot";
    EXPECT_EQ(table->GetSize(2926), 0);

    EXPECT_EQ(table->Free(5), 1);
    EXPECT_EQ(table->GetBuffer(5), nullptr);
    EXPECT_EQ(table->GetSize(5), 0);
}

TEST(FileBufferTable, FreeNonResidentKeepsSlots0To21And277)
{
    auto table = std::make_unique<FileBufferTable>();
    const uint32_t kept[] = {0, 1, 15, 21, 277};
    // 22, 276 and 278 are direct neighbours of kept slots, so a bound that is off by one shows up.
    const uint32_t freed[] = {22, 100, 276, 278, 2926};
    for (uint32_t i : kept)
        table->Alloc(i, 4);
    for (uint32_t i : freed)
        table->Alloc(i, 4);
    EXPECT_EQ(table->FreeNonResident(), 1);
    for (uint32_t i : kept)
        EXPECT_NE(table->GetBuffer(i), nullptr) << i;
    for (uint32_t i : freed)
        EXPECT_EQ(table->GetBuffer(i), nullptr) << i;

    table->FreeAll();
    for (uint32_t i : kept)
        EXPECT_EQ(table->GetBuffer(i), nullptr) << i;
}

} // namespace
