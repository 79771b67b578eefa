#pragma once
// The file controller: once a frame it hands every newly queued ring slot to the reader
// and completes the slots the reader has served. It is the only code that moves slots
// from queued to issued and from issued to done or failed.
#include <cstdint>

#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Core/QX_TaskList.h"

class QX_CFiler;
class QX_CFileRequestManager;

// One request in flight.
class QX_CFileHandleNode : public QX_ListNode {
public:
    int32_t id = -1;
    // Issued in the frame step now running (steady completion only).
    bool fresh = false;
};

class QX_CFileController : public QX_TaskNode {
public:
    // `handleCount` requests can be in flight at once. A null ring means the process's.
    QX_CFileController(QX_CFiler* reader, int32_t handleCount, QX_CFileRequestManager* ring = nullptr);
    ~QX_CFileController() override;

    // The frame step:
    //  1. confirm a pause the reader has reached (so that every request it dropped is
    //     already finished when the step below runs);
    //  2. offer every queued slot, in ascending order, to the reader; accepted ones become
    //     issued (2); a refused one stays queued for a later frame. Requests that need no
    //     file access (operation 7) are issued without the reader;
    //  3. complete every issued request the reader has finished, and every operation-7
    //     request: done (3), or failed (4) when serving it failed.
    int32_t Update() override;

    // Waits until the reader has finished the issued request `id` and completes it as the
    // frame step would (done or failed). Nothing happens for an id this controller does
    // not hold in flight. Used to take a read back before its buffer goes away.
    void Settle(int32_t id);

    QX_CFiler* GetReader() const { return m_reader; }

    // Steady completion (off by default): a read issued in a frame step completes in a later
    // one, however fast the reader served it. Otherwise a small read that the reader thread
    // happens to finish within the step completes a frame earlier than one it did not, and a
    // run driven frame by frame (the frame budget of test runs, which waits at each frame's
    // end for the reads in flight) would reach its screens on frames that vary from run to run.
    static void SetSteadyCompletion(bool on);
    static bool IsSteadyCompletion();

private:
    QX_CFiler* m_reader;
    QX_CFileRequestManager* m_ring;
    QX_LooseList m_busy;
    QX_LooseList m_free;

    // Completes a finished in-flight node: done, or failed when serving it failed.
    void Complete(QX_CFileHandleNode* node, bool immediate);
};

// Made on the stack by the start-up step: Init starts the reader with room for `count`
// ids and keeps both for Create.
class QX_CFileCtrlFactory : public QX_TaskNodeFactory {
public:
    // Returns the reader's Start result (0 also for a null reader).
    int Init(int32_t count, QX_CFiler* reader);
    QX_TaskNode* Create() override;

private:
    int32_t m_count = 0;
    QX_CFiler* m_reader = nullptr;
};
