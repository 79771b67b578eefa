/*
 * Runs online transfers as start and poll pairs: a start hands the storage a buffer and notes that
 * work is under way, and a poll asks for the result until it is no longer busy. The counter, the
 * user files and the player card go through one user storage object, while the environment package
 * comes from a title storage set from outside. The counter is tracked by state values, the card
 * read by its caller's key, and the environment read by a record whose callbacks pass the bytes to
 * the environment file.
 */
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"

#include "QXLib/Online/QXSTEAM_CUserManagedStorage.h"
#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Online/QX_SmartPointer.h"
#include "TZSrc/Online/OnlineEnvFile.h"

#include <algorithm>

namespace {
QX_CTitleManagedStorage* g_titleStorage = nullptr;
} // namespace

// The pointer is kept, not owned, so the storage must outlive its use here. It takes effect at the
// next GetTitleStorage call: changed between StartEnvironmentRead and its poll, the poll asks the
// new storage.
void GAMESTEAM_COnlineStorageTransfer::SetTitleStorage(QX_CTitleManagedStorage* storage) { g_titleStorage = storage; }

GAMESTEAM_COnlineStorageTransfer* GAMESTEAM_COnlineStorageTransfer::GetInstance()
{
    static QX_SmartPointer<GAMESTEAM_COnlineStorageTransfer> pointer(new GAMESTEAM_COnlineStorageTransfer);
    return pointer.Get();
}

QX_CReplayUploader* GAMESTEAM_COnlineStorageTransfer::GetReplayUploader()
{
    return QX_CReplayUploaderNULL::GetInstance();
}

QX_CReplayDownloader* GAMESTEAM_COnlineStorageTransfer::GetReplayDownloader()
{
    return QX_CReplayDownloaderNULL::GetInstance();
}

QX_CUserManagedStorage* GAMESTEAM_COnlineStorageTransfer::GetUserStorage()
{
    return QXSTEAM_CUserManagedStorage::GetInstance();
}

QX_CTitleManagedStorage* GAMESTEAM_COnlineStorageTransfer::GetTitleStorage()
{
    return g_titleStorage ? g_titleStorage : QX_CTitleManagedStorageNULL::GetInstance();
}

// Title, name and extra do not enter the key. The user is written before the index is looked at,
// so `out` is filled even when null is returned, as it is for both counter files.
QX_StorageKey* GAMESTEAM_COnlineStorageTransfer::MakeUserKey(QX_StorageKey* out, int32_t, const QX_UserID& user,
                                                             const char*, int32_t fileIndex, int32_t)
{
    if (out != nullptr)
        out->user = user;
    return fileIndex == kFilePlayerCard ? out : nullptr;
}

// Moves the states from kNone to kNotStarted, which changes what the counter polls answer: 0
// before this call, -1 after it until a transfer starts. A card read or environment read is left
// alone.
void GAMESTEAM_COnlineStorageTransfer::Initialize()
{
    m_downloadState = kNotStarted;
    m_uploadState = kNotStarted;
    m_thirdState = kNotStarted;
}

// ---- The counter -----------------------------------------------------------------------------

int32_t GAMESTEAM_COnlineStorageTransfer::StartCounterDownload(int32_t title, const QX_UserID& user, int32_t variant)
{
    // Cleared first, so a download that fails or never starts does not leave the previous user's
    // count behind.
    m_counter = 0;
    QX_StorageKey storage;
    const int32_t index = variant ? kFileCounterVariant : kFileCounter;
    QX_StorageKey* key = MakeUserKey(&storage, title, user, kFileNames[index], index, 0);
    uint32_t size = 0;
    const int32_t answer = GetUserStorage()->Download(key, &m_counter, sizeof m_counter, &size);
    if (answer == QX_ONLINE_OK)
        m_downloadState = kRunning;
    return answer;
}

// Any answer but busy ends the download and is reported as 0, a failure included; the storage's
// own answer is not passed on.
int32_t GAMESTEAM_COnlineStorageTransfer::PollCounterDownload()
{
    if (m_downloadState == kNotStarted)
        return -1;
    if (m_downloadState != kRunning)
        return QX_ONLINE_OK;
    if (GetUserStorage()->GetResult() == QX_ONLINE_BUSY)
        return QX_ONLINE_BUSY;
    // The state changes before the count does, so later polls return early and one download adds
    // at most one.
    m_downloadState = kEnded;
    // The sum is capped at kCounterLimit: 3 becomes 4, while 5 stays min(6, 5) = 5.
    if (GetUserStorage()->ReservedC())
        m_counter = std::min(m_counter + 1, kCounterLimit);
    return QX_ONLINE_OK;
}

int32_t GAMESTEAM_COnlineStorageTransfer::StartCounterUpload(int32_t title, const QX_UserID& user, int32_t variant)
{
    QX_StorageKey storage;
    const int32_t index = variant ? kFileCounterVariant : kFileCounter;
    QX_StorageKey* key = MakeUserKey(&storage, title, user, kFileNames[index], index, 0);
    // Sends m_counter as it stands, so the value is whatever the last download and its poll left
    // there.
    const int32_t answer = GetUserStorage()->Upload(key, &m_counter, sizeof m_counter);
    if (answer == QX_ONLINE_OK)
        m_uploadState = kRunning;
    return answer;
}

int32_t GAMESTEAM_COnlineStorageTransfer::PollCounterUpload()
{
    if (m_uploadState == kNotStarted)
        return -1;
    if (m_uploadState != kRunning)
        return QX_ONLINE_OK;
    if (GetUserStorage()->GetResult() == QX_ONLINE_BUSY)
        return QX_ONLINE_BUSY;
    m_uploadState = kEnded;
    return QX_ONLINE_OK;
}

// ---- User files --------------------------------------------------------------------------------

int32_t GAMESTEAM_COnlineStorageTransfer::DownloadUserFile(int32_t title, const QX_UserID& user, void* buffer,
                                                           uint32_t capacity, int32_t fileIndex, uint32_t* sizeOut,
                                                           int32_t extra)
{
    QX_StorageKey storage;
    // The range check keeps an unknown index from reading past the three names.
    const char* name = fileIndex >= 0 && fileIndex < 3 ? kFileNames[fileIndex] : "";
    QX_StorageKey* key = MakeUserKey(&storage, title, user, name, fileIndex, extra);
    return GetUserStorage()->Download(key, buffer, capacity, sizeOut);
}

int32_t GAMESTEAM_COnlineStorageTransfer::UploadUserFile(int32_t title, const QX_UserID& user, const void* data,
                                                         uint32_t size, int32_t fileIndex)
{
    QX_StorageKey storage;
    const char* name = fileIndex >= 0 && fileIndex < 3 ? kFileNames[fileIndex] : "";
    QX_StorageKey* key = MakeUserKey(&storage, title, user, name, fileIndex, 0);
    return GetUserStorage()->Upload(key, data, size);
}

int32_t GAMESTEAM_COnlineStorageTransfer::GetUserStorageResult(int32_t) { return GetUserStorage()->GetResult(); }

int32_t GAMESTEAM_COnlineStorageTransfer::StartRead(const void* key, const QX_UserID& owner, void* buffer,
                                                    uint32_t size, uint32_t* received)
{
    // A read not yet polled to its end keeps the storage: its answer is still to be taken.
    if (m_cardRead != nullptr)
        return QX_ONLINE_BUSY;
    const int32_t answer = DownloadUserFile(0, owner, buffer, size, kFilePlayerCard, received, 0);
    // Only an accepted download claims the slot. The key is compared by address and never read
    // through; it must not be null, since null marks the slot as free.
    if (answer == QX_ONLINE_OK)
        m_cardRead = key;
    return answer;
}

int32_t GAMESTEAM_COnlineStorageTransfer::PollRead(const void* key)
{
    // A key that does not own the running read gets a failure, and that read goes on undisturbed.
    if (key == nullptr || key != m_cardRead)
        return QX_ONLINE_FAILED;
    const int32_t result = GetUserStorage()->GetResult();
    if (result == QX_ONLINE_BUSY)
        return QX_ONLINE_BUSY;
    // Freed before the answer is returned, so the next StartRead can go ahead. The result is given
    // once: another poll with the same key gets QX_ONLINE_FAILED.
    m_cardRead = nullptr;
    // Not found stays distinct from failure, so a caller can tell a user without a card from a
    // broken read.
    return result == QX_ONLINE_OK || result == QX_ONLINE_NOT_FOUND ? result : QX_ONLINE_FAILED;
}

// ---- The environment package ---------------------------------------------------------------

void GAMESTEAM_COnlineStorageTransfer::StartEnvironmentRead()
{
    TitleReadRecord& record = m_records[0];
    // Both parts matter: a read that ended with result 0 but no bytes may be started again.
    if (record.result == 0 && record.sizeRead != 0)
        return; // a package was read already
    // A read of ours still pending. (Asking the title storage instead would count one of
    // its frames and, before any read, report busy.)
    if (record.result == QX_ONLINE_BUSY && !record.done)
        return;
    OnlineEnvFile& env = OnlineEnvFile::GetInstance();
    env.Reset();
    // Also zeroes sizeRead, which PollEnvironmentRead uses to decide whether anything arrived.
    record.Reset();
    record.result = QX_ONLINE_BUSY;
    record.buffer = env.GetBuffer();
    record.capacity = OnlineEnvFile::kCapacity;
    record.onFailure = [] { OnlineEnvFile::GetInstance().Clear(); };
    // The size is looked up when the callback runs, because it is not known yet at this point.
    record.onSuccess = [this] { OnlineEnvFile::GetInstance().CheckAndParse(m_records[0].sizeRead); };

    QX_StorageKey storage;
    const QX_UserID nobody;
    QX_StorageKey* key = MakeTitleKey(&storage, 0, nobody, kEnvironmentFile, 0);
    m_current = 0;
    // The size pointer refers to the member record, so it stays valid after this method returns.
    // The outcome is picked up by PollEnvironmentRead.
    GetTitleStorage()->Read(key, record.buffer, record.capacity, &record.sizeRead);
}

int32_t GAMESTEAM_COnlineStorageTransfer::PollEnvironmentRead()
{
    TitleReadRecord& record = m_records[m_current];
    // Keeps the package from being parsed again when polling goes on after success.
    if (record.done)
        return QX_ONLINE_OK;
    const int32_t result = GetTitleStorage()->GetResult(record.buffer);
    if (result == QX_ONLINE_BUSY)
        return QX_ONLINE_BUSY;
    record.result = result;
    // The byte count decides, not the result code. On failure `done` stays 0 and the result is no
    // longer busy, so StartEnvironmentRead can try again.
    if (record.sizeRead == 0) {
        if (record.onFailure)
            record.onFailure();
        return QX_ONLINE_FAILED;
    }
    record.done = 1;
    if (record.onSuccess)
        record.onSuccess();
    return QX_ONLINE_OK;
}
