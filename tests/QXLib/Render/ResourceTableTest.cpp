/*
 * Exercises a table that hands out handles to factory-made objects, the camera and vertex buffer
 * managers that work with handles in the same way, and the system event hook. Items log their ids
 * into a vector when destroyed, so a test can read back which objects were deleted and in what
 * order; the fixture connects that log before each test body and disconnects it afterwards. The
 * buffer tests use a factory whose buffers log their upload calls, and follow how buffer positions
 * and allocation records advance, are kept and are rewound.
 */
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/ResourceTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Null outside the fixture's tests, which is why the item destructor checks it before logging.
std::vector<int>* g_deaths = nullptr;

// Ids come from the factory's counter, so in a table filled from empty by one factory the id
// equals the handle and the death log reads as a list of handles.
struct Item : QX_CResourceItem {
    explicit Item(int i) : id(i) {}
    ~Item() override
    {
        if (g_deaths)
            g_deaths->push_back(id);
    }
    int id;
};

struct ItemFactory : QX_CResourceFactory {
    int next = 0;
    bool fail = false;
    // The counter advances only when an item is made, so a test can read it to see whether a full
    // table asked for one.
    QX_CResourceItem* Create() override { return fail ? nullptr : new Item(next++); }
};

class ResourceTableTest : public ::testing::Test {
protected:
    void SetUp() override { g_deaths = &deaths; }
    // Runs after the test body's locals are gone, so an item destroyed with its table still finds
    // a live vector.
    void TearDown() override { g_deaths = nullptr; }
    std::vector<int> deaths;
};

TEST_F(ResourceTableTest, HandlesAreIndicesAndOutOfRangeYieldsNull)
{
    ResourceTable table;
    ASSERT_EQ(table.Init(4), 1);
    ItemFactory f;
    // Starts at a value that is no handle, so the check for 0 proves that AddItem wrote it.
    int32_t h = -7;
    ASSERT_EQ(table.AddItem(&f, &h), 1);
    EXPECT_EQ(h, 0);
    ASSERT_EQ(table.AddItem(&f, &h), 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(static_cast<Item*>(table.GetItem(1))->id, 1);
    EXPECT_EQ(table.GetItem(-1), nullptr);
    // Index 2 is within the capacity of 4 but past the two stored items, so the bound is the
    // count.
    EXPECT_EQ(table.GetItem(2), nullptr);
    EXPECT_EQ(table.GetItem(INT32_MIN), nullptr);
}

TEST_F(ResourceTableTest, FullTableOrMissingArgumentsStoreNothing)
{
    ResourceTable table;
    table.Init(2);
    ItemFactory f;
    int32_t h = 0;
    table.AddItem(&f, &h);
    table.AddItem(&f, &h);
    // A sentinel: the refused call must leave the caller's handle as it was.
    h = 55;
    EXPECT_EQ(table.AddItem(&f, &h), 0);
    EXPECT_EQ(h, 55);
    EXPECT_EQ(f.next, 2) << "a full table must not ask the factory";
    EXPECT_EQ(table.GetCount(), 2);

    ResourceTable other;
    other.Init(2);
    EXPECT_EQ(other.AddItem(nullptr, &h), 0);
    EXPECT_EQ(other.AddItem(&f, nullptr), 0);
    f.fail = true;
    EXPECT_EQ(other.AddItem(&f, &h), 0);
    EXPECT_EQ(other.GetCount(), 0);
}

TEST_F(ResourceTableTest, ReleaseToLevelDeletesNewestFirstAndKeepsOlderHandles)
{
    ResourceTable table(3);
    table.Init(16);
    ItemFactory f;
    int32_t h = 0;
    for (int i = 0; i < 5; ++i)
        table.AddItem(&f, &h);
    // Records the count, 5, for level 0. Releasing to it deletes handles 7, 6 and 5 and leaves 0
    // to 4.
    table.MarkLevel(0);
    for (int i = 0; i < 3; ++i)
        table.AddItem(&f, &h);
    EXPECT_EQ(table.ReleaseToLevel(0), 1);
    EXPECT_EQ(deaths, (std::vector<int>{7, 6, 5}));
    EXPECT_EQ(table.GetCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<Item*>(table.GetItem(i))->id, i);
    EXPECT_EQ(table.GetItem(5), nullptr);
    // New items reuse the released handles.
    table.AddItem(&f, &h);
    // The factory has reached id 8 by now while the handle follows the count, so id and handle
    // differ from here on.
    EXPECT_EQ(h, 5);
}

TEST_F(ResourceTableTest, NestedLevelsReleaseIndependently)
{
    ResourceTable table(3);
    table.Init(16);
    ItemFactory f;
    int32_t h = 0;
    table.AddItem(&f, &h);
    table.MarkLevel(0);
    table.AddItem(&f, &h);
    table.MarkLevel(1);
    table.AddItem(&f, &h);
    table.AddItem(&f, &h);
    // The marks are 1 and 2 with four items stored. Level 1 deletes ids 3 and 2, then level 0
    // deletes id 1.
    table.ReleaseToLevel(1);
    EXPECT_EQ(table.GetCount(), 2);
    table.ReleaseToLevel(0);
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(deaths, (std::vector<int>{3, 2, 1}));
}

TEST_F(ResourceTableTest, UnkeptLevelsAndStaleMarksAreHarmless)
{
    ResourceTable table(2);
    table.Init(8);
    ItemFactory f;
    int32_t h = 0;
    // The constructor argument is the number of levels: with 2, only levels 0 and 1 can be marked.
    EXPECT_EQ(table.MarkLevel(2), 0);
    EXPECT_EQ(table.MarkLevel(-1), 0);
    EXPECT_EQ(table.ReleaseToLevel(5), 0);
    for (int i = 0; i < 4; ++i)
        table.AddItem(&f, &h);
    table.MarkLevel(1);   // mark 4
    table.Init(8);        // everything goes; the mark stays 4
    table.AddItem(&f, &h);
    EXPECT_EQ(table.ReleaseToLevel(1), 1);
    EXPECT_EQ(table.GetCount(), 1) << "a mark above the count must not grow the table";
    table.AddItem(&f, &h);
    // Handle 1 and not 4, so the release did not move the count up to the mark.
    EXPECT_EQ(h, 1);
}

TEST_F(ResourceTableTest, InitAndClearDeleteEverythingNewestFirst)
{
    ResourceTable table;
    table.Init(4);
    ItemFactory f;
    int32_t h = 0;
    for (int i = 0; i < 3; ++i)
        table.AddItem(&f, &h);
    table.MarkLevel(0);
    table.Init(2);
    EXPECT_EQ(deaths, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(table.GetCapacity(), 2);
    EXPECT_EQ(table.GetMark(0), 3) << "Init leaves the marks";
    table.AddItem(&f, &h);
    table.Clear();
    // The new item has id 3 although its handle was 0, because Init does not touch the factory's
    // counter.
    EXPECT_EQ(deaths.back(), 3);
    EXPECT_EQ(table.GetCapacity(), 0);
    EXPECT_EQ(table.AddItem(&f, &h), 0);
}

struct CountingCamera : QX_CCamera {
    explicit CountingCamera(std::vector<int>* log, int id) : m_log(log), m_id(id) {}
    int Update() override
    {
        m_log->push_back(m_id);
        return 1;
    }
    std::vector<int>* m_log;
    int m_id;
};
struct CountingCameraFactory : QX_CCameraFactory {
    std::vector<int>* log = nullptr;
    int next = 0;
    // The log must be set before the first Create: each camera copies the pointer and writes
    // through it unchecked.
    QX_CCamera* Create() override { return new CountingCamera(log, next++); }
};

TEST_F(ResourceTableTest, CameraManagerUpdatesInHandleOrder)
{
    CameraManager cameras;
    cameras.Init(2);
    // Declared after the manager and so destroyed before it. The cameras write to the log only in
    // Update, not on destruction.
    std::vector<int> log;
    CountingCameraFactory f;
    f.log = &log;
    int32_t h = 0;
    cameras.AddItem(&f, &h);
    cameras.AddItem(&f, &h);
    cameras.UpdateAll();
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    EXPECT_NE(cameras.GetCamera(1), nullptr);
    EXPECT_EQ(cameras.GetCamera(2), nullptr);
}

TEST_F(ResourceTableTest, SystemEventsReachTheHandlerOnlyWhenOneIsRegistered)
{
    // Static because the handler below captures nothing, and a lambda can name a static local
    // without a capture. It is set again on the next line for runs repeated in one process.
    static int seen = 0;
    seen = 0;
    NotifySystemEvent({26, 1});   // nothing registered: nothing happens
    QX_SystemEventHandler prev = SetSystemEventHandler([](const QX_SystemEvent& e) { seen = e.code * 100 + e.value; });
    NotifySystemEvent({26, 3});
    EXPECT_EQ(seen, 2603);
    // If the lambda were still called after this, the event {1, 1} would turn seen into 101.
    SetSystemEventHandler(prev);
    NotifySystemEvent({1, 1});
    EXPECT_EQ(seen, 2603);
}

// ---- vertex buffers -----------------------------------------------------------------------

struct TestBuffer : QX_CVertexBuffer {
    // A pending upload logs the id and a full one 100 + id, so buffer 1 gives 1 or 101. The
    // pointer must be set before either call.
    std::vector<int>* uploads = nullptr;
    int id = 0;
    // Read after the call is logged, so a failed upload still shows in the log.
    bool failUpload = false;
    int UploadAll() override
    {
        uploads->push_back(100 + id);
        return failUpload ? 0 : 1;
    }
    int UploadPending() override
    {
        uploads->push_back(id);
        return failUpload ? 0 : 1;
    }
};
struct TestBufferFactory : QX_CVertexBufferFactory {
    // Read at each Create, so the manager fixture can give its first buffer 16 bytes per element
    // and its second 2.
    int32_t stride = 16;
    std::vector<int>* uploads = nullptr;
    int next = 0;
    QX_CVertexBuffer* Create(int32_t count) override
    {
        auto* b = new TestBuffer;
        b->uploads = uploads;
        b->id = next++;
        QX_VertexBufferDesc d;
        d.count = count;
        d.stride = stride;
        b->Init(d);
        return b;
    }
};

TEST(QX_CVertexBuffer, AllocationNeverHandsOutTheLastElement)
{
    QX_CVertexBuffer vb;
    QX_VertexBufferDesc d;
    d.count = 10;
    d.stride = 4;
    ASSERT_EQ(vb.Init(d), 1);
    int32_t first = -1;
    ASSERT_EQ(vb.AllocateElements(7, &first), 1);
    EXPECT_EQ(first, 0);
    // 7 + 3 = 10 reaches the full count and is refused, while 7 + 2 = 9 stays below it and is
    // granted. The refused call must leave the position at 7.
    EXPECT_EQ(vb.AllocateElements(3, &first), 0);
    EXPECT_EQ(vb.GetPosition(), 7);
    EXPECT_EQ(vb.AllocateElements(2, &first), 1);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(vb.AllocateElements(-1, &first), 0);
    vb.KeepPosition();
    vb.AllocateElements(0, &first);
    // With a position of 9 kept, this must bring both position and mark to 0, not merely return to
    // the mark.
    vb.ResetPosition();
    EXPECT_EQ(vb.GetPosition(), 0);
    EXPECT_EQ(vb.GetMark(), 0);
    EXPECT_EQ(vb.Recreate(), 1);
    QX_CVertexBuffer empty;
    EXPECT_EQ(empty.Recreate(), 0);
}

class VertexBufferManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The second argument is the number of allocation records, here 4, which the two buffers
        // share.
        ASSERT_EQ(mgr.Init(3, 4), 1);
        factory.uploads = &uploads;
        ASSERT_EQ(mgr.AddBuffer(&factory, 100, &a), 1);
        factory.stride = 2;
        ASSERT_EQ(mgr.AddBuffer(&factory, 100, &b), 1);
    }
    VertexBufferManager mgr;
    TestBufferFactory factory;
    std::vector<int> uploads;
    int32_t a = -1, b = -1;
};

TEST_F(VertexBufferManagerTest, AllocationsPointIntoTheBufferCopies)
{
    int32_t r0 = -1, r1 = -1;
    ASSERT_EQ(mgr.Allocate(a, 5, &r0), 1);
    ASSERT_EQ(mgr.Allocate(a, 3, &r1), 1);
    EXPECT_EQ(r0, 0);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(mgr.GetAllocationStart(r1), 5);
    EXPECT_EQ(mgr.GetAllocationCount(r1), 3);
    auto* base = static_cast<uint8_t*>(mgr.GetAllocationData(r0));
    // Record 1 starts at element 5 and an element of this buffer takes 16 bytes, so its data lies
    // 80 bytes after that of record 0.
    EXPECT_EQ(static_cast<uint8_t*>(mgr.GetAllocationData(r1)), base + 5 * 16);
    int32_t buffer = -1;
    EXPECT_EQ(mgr.GetAllocationBuffer(r1, &buffer), 1);
    EXPECT_EQ(buffer, a);
    EXPECT_EQ(mgr.GetAllocationData(4), nullptr);
    EXPECT_EQ(mgr.GetAllocationData(-1), nullptr);
    EXPECT_EQ(mgr.GetAllocationBuffer(4, &buffer), 0);
    EXPECT_EQ(mgr.AddBuffer(&factory, 0, &buffer), 0);
    EXPECT_EQ(mgr.Allocate(7, 1, &r0), 0) << "unknown buffer";
}

// The one-step allocation gives what Allocate then GetAllocationData give, and fails alike.
TEST_F(VertexBufferManagerTest, AllocateDataMatchesAllocateThenData)
{
    int32_t r0 = -1, r1 = -1, r2 = -1;
    ASSERT_EQ(mgr.Allocate(a, 5, &r0), 1);
    void* p1 = mgr.AllocateData(a, 3, &r1);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(p1, mgr.GetAllocationData(r1));
    EXPECT_EQ(static_cast<uint8_t*>(p1), static_cast<uint8_t*>(mgr.GetAllocationData(r0)) + 5 * 16);
    void* p2 = mgr.AllocateData(b, 4, &r2);
    EXPECT_EQ(p2, mgr.GetAllocationData(r2));
    EXPECT_EQ(mgr.GetAllocationCount(r2), 4);
    int32_t r = -1;
    EXPECT_EQ(mgr.AllocateData(7, 1, &r), nullptr) << "unknown buffer";
    EXPECT_EQ(mgr.AllocateData(a, 1000, &r), nullptr) << "no room";
    EXPECT_EQ(mgr.AllocateData(a, 1, nullptr), nullptr);
    // Three records are in use so far. This call gets the fourth, which shows that the three
    // refused calls above used none up.
    EXPECT_NE(mgr.AllocateData(a, 1, &r), nullptr);
    EXPECT_EQ(mgr.AllocateData(a, 1, &r), nullptr) << "every record in use";
    EXPECT_EQ(mgr.GetRecordsUsed(), 4);
}

TEST_F(VertexBufferManagerTest, RecordCapacityLimitsAllocationsEvenWithRoom)
{
    int32_t r = 0;
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(mgr.Allocate(b, 1, &r), 1);
    // Fails for want of a record, not of room, as 4 of 100 elements are taken. The position must
    // stay at 4, so a refusal may not leave elements taken in the buffer.
    EXPECT_EQ(mgr.Allocate(b, 1, &r), 0);
    EXPECT_EQ(mgr.GetBuffer(b)->GetPosition(), 4);
    EXPECT_EQ(mgr.Allocate(b, 1, nullptr), 0);
}

TEST_F(VertexBufferManagerTest, KeptAllocationsSurviveTheFrameRewind)
{
    int32_t kept = -1, frame = -1;
    mgr.Allocate(a, 10, &kept);
    // Record 0 and the first 10 elements now outlast a rewind; record 1 and the 20 elements after
    // them do not, and both are handed out again below.
    mgr.KeepAllocations();
    mgr.Allocate(a, 20, &frame);
    EXPECT_EQ(frame, 1);
    mgr.RewindToMark();
    EXPECT_EQ(mgr.GetRecordsUsed(), 1);
    EXPECT_EQ(mgr.GetBuffer(a)->GetPosition(), 10);
    EXPECT_EQ(mgr.GetAllocationStart(kept), 0);
    EXPECT_EQ(mgr.GetAllocationCount(kept), 10);
    int32_t again = -1;
    mgr.Allocate(a, 2, &again);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(mgr.GetAllocationStart(again), 10);
    EXPECT_EQ(mgr.ResetAll(), 1);
    EXPECT_EQ(mgr.GetRecordsUsed(), 0);
    EXPECT_EQ(mgr.GetRecordsKept(), 0);
    EXPECT_EQ(mgr.GetBuffer(a)->GetMark(), 0);
}

TEST_F(VertexBufferManagerTest, UploadsStopAtTheFirstFailure)
{
    EXPECT_EQ(mgr.UploadFrame(), 1);
    EXPECT_EQ(mgr.CommitAll(), 1);
    // UploadFrame logs plain ids, so it goes through UploadPending, and CommitAll goes through
    // UploadAll. Both visit the buffers in handle order.
    EXPECT_EQ(uploads, (std::vector<int>{0, 1, 100, 101}));
    uploads.clear();
    static_cast<TestBuffer*>(mgr.GetBuffer(a))->failUpload = true;
    EXPECT_EQ(mgr.UploadFrame(), 0);
    EXPECT_EQ(uploads, (std::vector<int>{0}));
}

} // namespace
