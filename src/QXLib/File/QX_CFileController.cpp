/*
 * Carries requests from the ring to the reader and back through a fixed pool of handle nodes,
 * whose size caps the requests in flight. Update pops queued slots, offers them to the reader and
 * parks a node for each accepted one on m_busy. Complete writes the outcome to the slot and
 * returns the node to m_free. Settle takes the same exit for one id, ahead of the frame step.
 */
#include "QXLib/File/QX_CFileController.h"

#include <chrono>
#include <thread>

#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CFiler.h"

namespace {
bool g_steadyCompletion = false;
} // namespace

void QX_CFileController::SetSteadyCompletion(bool on) { g_steadyCompletion = on; }
bool QX_CFileController::IsSteadyCompletion() { return g_steadyCompletion; }

QX_CFileController::QX_CFileController(QX_CFiler* reader, int32_t handleCount, QX_CFileRequestManager* ring)
    : m_reader(reader), m_ring(ring ? ring : &QX_CFileRequestManager::GetInstance())
{
    for (int32_t i = 0; i < handleCount; ++i)
        m_free.AddTail(new QX_CFileHandleNode);
    m_ring->SetController(this);
}

QX_CFileController::~QX_CFileController()
{
    // Another controller may have registered on this ring since, and its pointer must stay.
    if (m_ring->GetController() == this)
        m_ring->SetController(nullptr);
    m_busy.DeleteAll();
    m_free.DeleteAll();
}

int32_t QX_CFileController::Update()
{
    if (m_reader)
        m_reader->AcknowledgePause();

    m_ring->ResetScan();
    // Testing for a free node before popping keeps the slots left waiting in the queue count.
    while (m_free.head != nullptr) {
        int32_t id = -1;
        if (!m_ring->PopQueued(&id))
            break;
        if (!m_ring->IsImmediate(id)) {
            if (m_reader == nullptr || !m_reader->Enqueue(id)) {
                // The reader is full or pausing: try again next frame.
                m_ring->UnpopQueued(id);
                // Later slots are not tried after a refusal, which keeps the ascending order.
                break;
            }
        }
        m_ring->SetState(id, QX_FILEREQ_ISSUED);
        auto* node = static_cast<QX_CFileHandleNode*>(m_free.RemoveHead());
        node->id = id;
        node->fresh = g_steadyCompletion;
        m_busy.AddTail(node);
    }

    for (QX_ListNode* n = m_busy.head; n != nullptr;) {
        // Read before Complete, which moves the node to m_free and so changes its links.
        QX_ListNode* following = n->GetNext();
        auto* node = static_cast<QX_CFileHandleNode*>(n);
        const bool immediate = m_ring->IsImmediate(node->id) != 0;
        // With steady completion, a read issued above only loses its mark in this step and can
        // complete from the next one on. Operation 7 skips the delay.
        if (node->fresh && !immediate)
            node->fresh = false;
        else if (immediate || (m_reader && m_reader->IsFinished(node->id)))
            Complete(node, immediate);
        n = following;
    }
    return 0;
}

void QX_CFileController::Complete(QX_CFileHandleNode* node, bool immediate)
{
    const QX_FileRequest* request = m_ring->GetRequest(node->id);
    // The reader is never offered an operation-7 slot, so its error word is not consulted.
    const bool failed = request && !immediate && request->error != QX_FILEERR_NONE;
    m_ring->SetState(node->id, failed ? QX_FILEREQ_FAILED : QX_FILEREQ_DONE);
    m_busy.Remove(node);
    node->id = -1;
    node->fresh = false;
    m_free.AddTail(node);
}

void QX_CFileController::Settle(int32_t id)
{
    for (QX_ListNode* n = m_busy.head; n != nullptr; n = n->GetNext()) {
        auto* node = static_cast<QX_CFileHandleNode*>(n);
        if (node->id != id)
            continue;
        const bool immediate = m_ring->IsImmediate(id) != 0;
        // The reader always ends what it listed (a pause drops listed ids as failed), so
        // this wait is bounded by one read.
        while (!immediate && m_reader && !m_reader->IsFinished(id))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        Complete(node, immediate);
        return;
    }
}

int QX_CFileCtrlFactory::Init(int32_t count, QX_CFiler* reader)
{
    m_count = count;
    m_reader = reader;
    return reader ? reader->Start(count) : 0;
}

QX_TaskNode* QX_CFileCtrlFactory::Create() { return new QX_CFileController(m_reader, m_count); }
