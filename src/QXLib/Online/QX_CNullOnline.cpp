// The null variants of the engine's online interfaces and their single instances.
#include "QXLib/Online/QX_CFriendList.h"
#include "QXLib/Online/QX_CReplayTransfer.h"
#include "QXLib/Online/QX_CStorage.h"
#include "QXLib/Online/QX_SmartPointer.h"

#include <algorithm>

namespace {

// Each T gets its own function-local static, so every null class has one separate instance,
// created on first use.
template <class T>
T* Instance()
{
    static QX_SmartPointer<T> pointer(new T);
    return pointer.Get();
}

// One simulated frame of a null replay transfer.
bool StepReplay(uint32_t& counter, float* progress)
{
    // After a start, calls 1 to 599 answer busy; call 600 reports progress 1 and answers false.
    // The cap keeps later calls at that answer.
    counter = std::min(counter + 1, QX_NULL_REPLAY_FRAMES);
    if (progress)
        *progress = float(counter) / float(QX_NULL_REPLAY_FRAMES);
    return counter < QX_NULL_REPLAY_FRAMES;
}

} // namespace

QX_CFriendListNULL* QX_CFriendListNULL::GetInstance() { return Instance<QX_CFriendListNULL>(); }

QX_CReplayDownloaderNULL* QX_CReplayDownloaderNULL::GetInstance() { return Instance<QX_CReplayDownloaderNULL>(); }

int32_t QX_CReplayDownloaderNULL::Start(const void*)
{
    m_counter = 0;
    return 0;
}

bool QX_CReplayDownloaderNULL::IsBusy(float* progress) { return StepReplay(m_counter, progress); }

// Asking for the result also advances the transfer by one frame. A caller that uses both IsBusy
// and GetResult in each frame reaches the end after 300 frames instead of 600.
int32_t QX_CReplayDownloaderNULL::GetResult(float* progress) { return IsBusy(progress) ? -100 : 0; }

void QX_CReplayDownloaderNULL::GetReplayInfo(int32_t* out)
{
    if (out)
        *out = 123456;
}

QX_CReplayUploaderNULL* QX_CReplayUploaderNULL::GetInstance() { return Instance<QX_CReplayUploaderNULL>(); }

int32_t QX_CReplayUploaderNULL::Start(const void*, int32_t, const void*)
{
    m_counter = 0;
    return 0;
}

bool QX_CReplayUploaderNULL::IsBusy(float* progress) { return StepReplay(m_counter, progress); }

int32_t QX_CReplayUploaderNULL::GetResult(float* progress) { return IsBusy(progress) ? -100 : 0; }

QX_CTitleManagedStorageNULL* QX_CTitleManagedStorageNULL::GetInstance()
{
    return Instance<QX_CTitleManagedStorageNULL>();
}

int32_t QX_CTitleManagedStorageNULL::Read(const QX_StorageKey*, void*, uint32_t, uint32_t*)
{
    m_counter = 0;
    return 0;
}

bool QX_CTitleManagedStorageNULL::IsBusy()
{
    // After Read, calls 1 to 179 answer true and call 180 false. From then on the next count would
    // be 181, so the first branch holds the counter at 180.
    const uint32_t next = m_counter + 1;
    if (next > QX_NULL_TITLE_STORAGE_FRAMES) {
        m_counter = QX_NULL_TITLE_STORAGE_FRAMES;
        return false;
    }
    m_counter = next;
    return next < QX_NULL_TITLE_STORAGE_FRAMES;
}

// This too counts one simulated frame through IsBusy; the handle is ignored.
int32_t QX_CTitleManagedStorageNULL::GetResult(void*) { return IsBusy() ? -100 : 0; }
