/*
 * Keeps the fixed array of request slots and the counters that describe its queue. Request fills a
 * slot and queues it; the controller drains the queue through ResetScan, PopQueued and SetState;
 * the requester then watches IsDone and ends with Release, or cuts the path short with Wait or
 * Cancel. m_queuedCount has to follow each move into or out of the queue, because Request and
 * PopQueued can refuse on it without looking at the slots. An id is a bare slot index, so it may
 * name a different request once its slot is freed.
 */
#include "QXLib/File/QX_CFileRequestManager.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_CFileController.h"

#include <cstring>

QX_CFileRequestManager::QX_CFileRequestManager() = default;
QX_CFileRequestManager::~QX_CFileRequestManager() = default;

QX_CFileRequestManager& QX_CFileRequestManager::GetInstance()
{
    static QX_CFileRequestManager ring;
    return ring;
}

int QX_CFileRequestManager::Init(int32_t n)
{
    if (n < 0)
        n = 0;
    // New slots start from their member defaults, so they are free. The previous array is
    // destroyed here, and slot pointers taken from it become invalid.
    m_slots = n > 0 ? std::make_unique<QX_FileRequest[]>(size_t(n)) : nullptr;
    m_slotCount = n;
    m_lastUsed = 0;
    m_scanIndex = 0;
    m_queuedCount = 0;
    return 1;
}

int QX_CFileRequestManager::Request(void* buffer, const char* path, uint32_t fileOffset, uint32_t size,
                                    uint32_t chunk, int32_t* outId, int32_t operation)
{
    // The count test refuses early when the whole ring is queued; slots taken in other states are
    // found by the walk below.
    if (outId == nullptr || m_queuedCount >= m_slotCount || m_slotCount <= 0)
        return 0;
    // The search begins at the last used slot itself, so an id just released can be handed out
    // again at once. With 4 slots and m_lastUsed 2 the order is 2, 3, 0, 1, and arriving back at 2
    // means the ring is full.
    const int32_t start = (m_lastUsed >= 0 && m_lastUsed < m_slotCount) ? m_lastUsed : 0;
    int32_t index = start;
    while (m_slots[index].state != QX_FILEREQ_FREE) {
        index = (index + 1) % m_slotCount;
        if (index == start)
            return 0;
    }

    QX_FileRequest& slot = m_slots[index];
    slot.state = QX_FILEREQ_QUEUED;
    slot.operation = operation;
    slot.buffer = buffer;
    std::memset(slot.path, 0, sizeof slot.path);
    // At most 255 characters go into the zeroed 256, so the last byte stays 0 and a longer path is
    // cut.
    if (path != nullptr)
        std::strncpy(slot.path, path, QX_FILEREQ_PATH_MAX);
    slot.fileOffset = fileOffset;
    slot.size = size;
    slot.chunk = chunk;
    slot.done = 0;
    slot.error = QX_FILEERR_NONE;
    if (operation == QX_FILEOP_READ)
        FileBufferTable::GetInstance().NoteSource(buffer, path);

    *outId = index;
    ++m_queuedCount;
    m_lastUsed = index;
    return 1;
}

int QX_CFileRequestManager::RequestRead(void* buffer, const char* path, uint32_t fileOffset, uint32_t size,
                                        uint32_t chunk, int32_t* outId)
{
    return Request(buffer, path, fileOffset, size, chunk, outId, QX_FILEOP_READ);
}

int QX_CFileRequestManager::IsDone(int32_t id) const
{
    const QX_FileRequest* slot = GetRequest(id);
    return slot && (slot->state == QX_FILEREQ_DONE || slot->state == QX_FILEREQ_FAILED) ? 1 : 0;
}

int QX_CFileRequestManager::IsFailed(int32_t id) const
{
    const QX_FileRequest* slot = GetRequest(id);
    return slot && slot->state == QX_FILEREQ_FAILED ? 1 : 0;
}

int QX_CFileRequestManager::Release(int32_t id)
{
    QX_FileRequest* slot = GetRequest(id);
    if (!slot || (slot->state != QX_FILEREQ_DONE && slot->state != QX_FILEREQ_FAILED))
        return 0;
    slot->state = QX_FILEREQ_FREE;
    return 1;
}

int QX_CFileRequestManager::Cancel(int32_t id)
{
    QX_FileRequest* slot = GetRequest(id);
    if (!slot)
        return 0;
    switch (slot->state) {
    case QX_FILEREQ_FREE:
        return 1;
    case QX_FILEREQ_QUEUED:
        // PopQueued goes by the state word, so changing it is enough to withdraw the request; only
        // the count needs correcting.
        slot->state = QX_FILEREQ_FREE;
        if (m_queuedCount > 0)
            --m_queuedCount;
        return 1;
    case QX_FILEREQ_ISSUED:
        // The reader may be writing into the buffer right now: only its end makes it safe.
        if (!m_controller)
            return 0;
        m_controller->Settle(id);
        // Settle leaves the state alone for an id its controller does not hold, and the slot then
        // stays taken.
        if (slot->state == QX_FILEREQ_ISSUED)
            return 0;
        slot->state = QX_FILEREQ_FREE;
        return 1;
    default:
        slot->state = QX_FILEREQ_FREE;
        return 1;
    }
}

int QX_CFileRequestManager::Wait(int32_t id)
{
    QX_FileRequest* slot = GetRequest(id);
    if (!slot)
        return 0;
    if (slot->state == QX_FILEREQ_QUEUED) {
        // The outcome comes back through the error word alone, so it is cleared first and the
        // final state is derived from it.
        slot->error = QX_FILEERR_NONE;
        QXWin_CFileReader_Thread::ServeRequest(*slot);
        slot->state = slot->error == QX_FILEERR_NONE ? QX_FILEREQ_DONE : QX_FILEREQ_FAILED;
        if (m_queuedCount > 0)
            --m_queuedCount;
    } else if (slot->state == QX_FILEREQ_ISSUED && m_controller) {
        m_controller->Settle(id);
    }
    return IsDone(id);
}

QX_FileRequest* QX_CFileRequestManager::GetRequest(int32_t id)
{
    return (id >= 0 && id < m_slotCount) ? &m_slots[id] : nullptr;
}

const QX_FileRequest* QX_CFileRequestManager::GetRequest(int32_t id) const
{
    return (id >= 0 && id < m_slotCount) ? &m_slots[id] : nullptr;
}

bool QX_CFileRequestManager::IsReadInto(int32_t id, const void* buffer, const char* path) const
{
    const QX_FileRequest* request = GetRequest(id);
    return request && request->state != QX_FILEREQ_FREE && buffer && request->buffer == buffer && path &&
           std::strcmp(request->path, path) == 0;
}

void QX_CFileRequestManager::SetState(int32_t id, int32_t state)
{
    if (QX_FileRequest* slot = GetRequest(id))
        slot->state = state;
}

int QX_CFileRequestManager::PopQueued(int32_t* outId)
{
    if (m_queuedCount <= 0 || outId == nullptr)
        return 0;
    while (m_scanIndex < m_slotCount) {
        // The index moves on before the slot is returned: a popped slot is still in state 1 and
        // would otherwise be yielded again in the same scan.
        const int32_t index = m_scanIndex++;
        if (m_slots[index].state == QX_FILEREQ_QUEUED) {
            *outId = index;
            --m_queuedCount;
            return 1;
        }
    }
    return 0;
}

void QX_CFileRequestManager::UnpopQueued(int32_t id)
{
    const QX_FileRequest* slot = GetRequest(id);
    // Undoes the decrement made by PopQueued. The scan index is not moved back, and a slot that
    // has left the queue adds nothing.
    if (slot && slot->state == QX_FILEREQ_QUEUED && m_queuedCount < m_slotCount)
        ++m_queuedCount;
}

void QX_CFileRequestManager::ResetScan() { m_scanIndex = 0; }

int QX_CFileRequestManager::IsImmediate(int32_t id) const
{
    const QX_FileRequest* slot = GetRequest(id);
    return slot && slot->operation == QX_FILEOP_IMMEDIATE ? 1 : 0;
}

void QX_CFileRequestManager::ClearAll()
{
    // Resetting the state words is enough, since Request overwrites the other fields when it takes
    // a slot.
    for (int32_t i = 0; i < m_slotCount; ++i)
        m_slots[i].state = QX_FILEREQ_FREE;
    m_queuedCount = 0;
}
