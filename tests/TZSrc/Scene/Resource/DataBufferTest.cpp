// The carved byte block the document and notice readers store their records in.
#include <gtest/gtest.h>

#include "TZSrc/Scene/Resource/DataBuffer.h"

namespace {

using Scene::Common::ResourceManagement::DataBuffer;

TEST(DataBufferTest, AllocateReservesAndTakeCarvesInOrder)
{
    DataBuffer buffer;
    EXPECT_EQ(buffer.GetCapacity(), 0);
    // Cast to a byte pointer, so the offsets below count in bytes.
    auto* block = static_cast<uint8_t*>(buffer.Allocate(100));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 100);
    EXPECT_EQ(buffer.GetUsed(), 0);
    EXPECT_EQ(buffer.Take(0), block) << "taking nothing answers the current end";
    EXPECT_EQ(buffer.GetUsed(), 0);
    EXPECT_EQ(buffer.Take(40), block);
    EXPECT_EQ(buffer.Take(60), block + 40);
    EXPECT_EQ(buffer.GetUsed(), 100);
    // With all 100 bytes taken, an empty piece still fits and yields the address just past the
    // block, not null.
    EXPECT_EQ(buffer.Take(0), block + 100);
}

TEST(DataBufferTest, TakeNeverHandsOutMemoryPastTheBlock)
{
    DataBuffer buffer;
    EXPECT_EQ(buffer.Take(1), nullptr) << "no block";
    buffer.Allocate(64);
    EXPECT_EQ(buffer.Take(65), nullptr);
    EXPECT_EQ(buffer.GetUsed(), 0) << "a refused piece takes nothing";
    EXPECT_NE(buffer.Take(60), nullptr);
    // 60 of 64 bytes are taken, so 5 is one too many, while the 4 further down fits exactly.
    EXPECT_EQ(buffer.Take(5), nullptr);
    // A negative size must be refused, since adding it would move the end back over pieces already
    // handed out.
    EXPECT_EQ(buffer.Take(-1), nullptr);
    EXPECT_NE(buffer.Take(4), nullptr);
    EXPECT_EQ(buffer.GetUsed(), 64);
}

TEST(DataBufferTest, ReleaseAndANewAllocateEmptyTheBuffer)
{
    DataBuffer buffer;
    buffer.Allocate(32);
    buffer.Take(10);
    buffer.Release();
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_EQ(buffer.GetUsed(), 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
    buffer.Allocate(16);
    buffer.Take(16);
    // Replaces the full block instead of extending it: the capacity is 8, not 24, and the used
    // count falls from 16 to 0.
    buffer.Allocate(8);
    EXPECT_EQ(buffer.GetCapacity(), 8);
    EXPECT_EQ(buffer.GetUsed(), 0);
    // A size of zero gives no block, and the previous capacity of 8 is dropped as well.
    EXPECT_EQ(buffer.Allocate(0), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 0);
}

} // namespace
