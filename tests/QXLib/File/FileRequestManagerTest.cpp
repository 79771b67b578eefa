/*
 * Follows a slot of the file request ring through its life: queued by Request, handed out by
 * PopQueued, moved on by SetState, and given back by Release once it is done or failed. The tests
 * play the controller's part themselves by popping ids and setting states. An id is the index of
 * its slot, 0 to 127 here, and each test starts with a freshly initialised ring.
 */
#include "QXLib/File/QX_CFileRequestManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class FileRing : public ::testing::Test {
protected:
    void SetUp() override { ring.Init(128); }

    // The check inside covers every call, so loops may ignore the returned id. EXPECT_EQ does not
    // stop the test; after a refused request the caller gets the initial -1.
    int32_t Queue(const char* path = "data/x.pac", int32_t operation = QX_FILEOP_READ)
    {
        int32_t id = -1;
        EXPECT_EQ(ring.Request(buffer, path, 0, 0, 0, &id, operation), 1);
        return id;
    }

    QX_CFileRequestManager ring;
    char buffer[16] = {};
};

TEST_F(FileRing, The129thRequestFailsAndAReleasedSlotIsTakenAgain)
{
    for (int32_t i = 0; i < 128; ++i)
        EXPECT_EQ(Queue(), i);
    int32_t id = 777;
    EXPECT_EQ(ring.Request(buffer, "data/y.pac", 0, 0, 0, &id, QX_FILEOP_READ), 0);
    EXPECT_EQ(id, 777) << "the out id is untouched on failure";

    // The controller takes and finishes every request; one in the middle is released:
    // the search from the last used slot wraps round to exactly that slot.
    ring.ResetScan();
    int32_t popped = -1;
    while (ring.PopQueued(&popped))
        ring.SetState(popped, QX_FILEREQ_DONE);
    int32_t none = -1;
    // Finishing a request does not free its slot: all 128 stay taken until Release is called.
    EXPECT_EQ(ring.Request(buffer, "x", 0, 0, 0, &none, QX_FILEOP_READ), 0) << "no slot is free yet";
    ASSERT_EQ(ring.Release(40), 1);
    EXPECT_EQ(Queue(), 40);
}

TEST_F(FileRing, ThePathIsCutTo255Characters)
{
    const std::string longPath(300, 'p');
    // Request still returns 1 for a path that is too long, so the caller is not told about the
    // cut.
    const int32_t id = Queue(longPath.c_str());
    const QX_FileRequest* slot = ring.GetRequest(id);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(std::strlen(slot->path), 255u);
    EXPECT_EQ(std::string(slot->path), longPath.substr(0, 255));
}

TEST_F(FileRing, ReleaseOnlyFreesFinishedSlots)
{
    const int32_t id = Queue();
    const int32_t states[] = {QX_FILEREQ_QUEUED, QX_FILEREQ_ISSUED};
    for (int32_t state : states) {
        ring.SetState(id, state);
        EXPECT_EQ(ring.IsDone(id), 0);
        EXPECT_EQ(ring.Release(id), 0);
        EXPECT_EQ(ring.GetRequest(id)->state, state);
    }
    // A failed request counts as finished too. Code that waits on IsDone alone therefore ends, and
    // has to ask IsFailed for the outcome.
    ring.SetState(id, QX_FILEREQ_FAILED);
    EXPECT_EQ(ring.IsDone(id), 1);
    EXPECT_EQ(ring.IsFailed(id), 1);
    EXPECT_EQ(ring.Release(id), 1);
    EXPECT_EQ(ring.GetRequest(id)->state, QX_FILEREQ_FREE);
    EXPECT_EQ(ring.Release(id), 0) << "a free slot cannot be released twice";
}

TEST_F(FileRing, PopQueuedYieldsQueuedSlotsInAscendingOrderOnce)
{
    const int32_t a = Queue(), b = Queue(), c = Queue();
    ring.SetState(b, QX_FILEREQ_ISSUED); // already taken by the controller
    ring.ResetScan();
    int32_t id = -1;
    ASSERT_EQ(ring.PopQueued(&id), 1);
    EXPECT_EQ(id, a);
    ring.SetState(a, QX_FILEREQ_ISSUED);
    ASSERT_EQ(ring.PopQueued(&id), 1);
    EXPECT_EQ(id, c);
    // The scan has already passed c, so c is not offered twice although its state was never
    // changed.
    EXPECT_EQ(ring.PopQueued(&id), 0);
    // Three requests raised the count to 3 and the pops of a and c lowered it to 1. SetState on b
    // changed its state but not the count.
    EXPECT_EQ(ring.GetQueuedCount(), 1) << "b was counted as queued when it was requested";

    // A refused slot is given back and offered again after the next ResetScan.
    ring.UnpopQueued(c);
    ring.ResetScan();
    ASSERT_EQ(ring.PopQueued(&id), 1);
    EXPECT_EQ(id, c);
}

TEST_F(FileRing, RequestFillsTheSlot)
{
    int32_t id = -1;
    // Offset, size and chunk differ from one another so that swapped arguments would show.
    ASSERT_EQ(ring.Request(buffer, "some/file.bin", 12, 34, 5, &id, QX_FILEOP_WRITE_NEW), 1);
    const QX_FileRequest* slot = ring.GetRequest(id);
    EXPECT_EQ(slot->buffer, buffer);
    EXPECT_STREQ(slot->path, "some/file.bin");
    EXPECT_EQ(slot->fileOffset, 12u);
    EXPECT_EQ(slot->size, 34u);
    EXPECT_EQ(slot->chunk, 5u);
    EXPECT_EQ(slot->state, QX_FILEREQ_QUEUED);
    EXPECT_EQ(slot->operation, QX_FILEOP_WRITE_NEW);
    EXPECT_EQ(slot->done, 0u);
    EXPECT_EQ(ring.IsImmediate(id), 0);
    EXPECT_EQ(ring.IsImmediate(Queue("", QX_FILEOP_IMMEDIATE)), 1);
}

TEST_F(FileRing, ClearAllFreesEverySlotAndTheQueue)
{
    for (int i = 0; i < 5; ++i)
        Queue();
    // If the five slots stayed taken, only 123 would be free and the 124th request of the last
    // loop would fail.
    ring.ClearAll();
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(ring.GetRequest(i)->state, QX_FILEREQ_FREE);
    EXPECT_EQ(ring.GetQueuedCount(), 0);
    // All 128 slots are usable again.
    for (int i = 0; i < 128; ++i)
        Queue();
}

TEST_F(FileRing, IdsOutsideTheRingAreAnsweredSafely)
{
    for (int32_t id : {-1, 128, 100000}) {
        EXPECT_EQ(ring.GetRequest(id), nullptr);
        EXPECT_EQ(ring.IsDone(id), 0);
        EXPECT_EQ(ring.IsFailed(id), 0);
        EXPECT_EQ(ring.Release(id), 0);
        ring.SetState(id, QX_FILEREQ_DONE); // ignored
    }
    QX_CFileRequestManager empty; // no slots before Init
    int32_t id = -1;
    EXPECT_EQ(empty.Request(buffer, "x", 0, 0, 0, &id, QX_FILEOP_READ), 0);
}

} // namespace
