#pragma once
// The single entry point through which game code moves data to and from online storage:
// it hands out the storage and replay objects, names the stored files, builds storage keys
// and runs three small transfers of its own: a user's player card, a four-byte counter per
// user, and the online environment package into the environment file.
#include <cstdint>
#include <functional>

#include "QXLib/Core/QX_UserID.h"
#include "QXLib/Online/QX_CReplayTransfer.h"
#include "QXLib/Online/QX_CStorage.h"
#include "QXLib/Online/QX_StorageKey.h"

// One read from title storage.
struct TitleReadRecord {
    int32_t result = -1; // -1 idle, -100 pending, then the storage's result
    uint32_t sizeRead = 0;
    uint32_t done = 0;
    void* buffer = nullptr;
    uint32_t capacity = 0;
    std::function<void()> onFailure; // the read ended with nothing delivered
    std::function<void()> onSuccess; // the read ended with data

    void Reset()
    {
        result = -1;
        sizeRead = 0;
        done = 0;
        buffer = nullptr;
        capacity = 0;
        onFailure = nullptr;
        onSuccess = nullptr;
    }
};

class GAME_COnlineStorageTransfer {
public:
    GAME_COnlineStorageTransfer() = default;
    GAME_COnlineStorageTransfer(const GAME_COnlineStorageTransfer&) = delete;
    GAME_COnlineStorageTransfer& operator=(const GAME_COnlineStorageTransfer&) = delete;

    virtual QX_CReplayUploader* GetReplayUploader() = 0;
    virtual QX_CReplayDownloader* GetReplayDownloader() = 0;
    virtual QX_CUserManagedStorage* GetUserStorage() = 0;
    virtual QX_CTitleManagedStorage* GetTitleStorage() = 0;
    virtual QX_StorageKey* MakeKeyA(QX_StorageKey* out, int32_t, int32_t, int32_t) = 0;
    virtual QX_StorageKey* MakeKeyB(QX_StorageKey* out, int32_t, int32_t, int32_t, int32_t) = 0;
    virtual QX_StorageKey* MakeUserKey(QX_StorageKey* out, int32_t title, const QX_UserID& user, const char* fileName,
                                       int32_t fileIndex, int32_t extra) = 0;
    virtual QX_StorageKey* MakeTitleKey(QX_StorageKey* out, int32_t title, const QX_UserID& user,
                                        const char* fileName, int32_t kind) = 0;
    virtual ~GAME_COnlineStorageTransfer() = default;

protected:
    TitleReadRecord m_records[2];
};

class GAMESTEAM_COnlineStorageTransfer final : public GAME_COnlineStorageTransfer {
public:
    // Transfer states of the counter.
    enum : int32_t { kNone = 0, kNotStarted = 1, kRunning = 2, kEnded = 3 };
    enum : int32_t { kFilePlayerCard = 0, kFileCounter = 1, kFileCounterVariant = 2 };
    static constexpr const char* kFileNames[3] = {"DCARD.ZAD", "DISCONNECT.ZAD", "DISCONNECTP.ZAD"};
    static constexpr const char* kEnvironmentFile = "TMS.PACCS";
    // The player card block the card travels in.
    static constexpr uint32_t kPlayerCardSize = 0x6800;
    static constexpr int32_t kCounterLimit = 5;

    static GAMESTEAM_COnlineStorageTransfer* GetInstance();
    // The title storage the environment package is read from; nullptr (the default) is the
    // null variant, which never delivers anything.
    static void SetTitleStorage(QX_CTitleManagedStorage* storage);

    QX_CReplayUploader* GetReplayUploader() override;
    QX_CReplayDownloader* GetReplayDownloader() override;
    QX_CUserManagedStorage* GetUserStorage() override;
    QX_CTitleManagedStorage* GetTitleStorage() override;
    QX_StorageKey* MakeKeyA(QX_StorageKey* out, int32_t, int32_t, int32_t) override { return out; }
    QX_StorageKey* MakeKeyB(QX_StorageKey* out, int32_t, int32_t, int32_t, int32_t) override { return out; }
    // The user's key for file index 0 (the player card); null for any other index.
    QX_StorageKey* MakeUserKey(QX_StorageKey* out, int32_t title, const QX_UserID& user, const char* fileName,
                               int32_t fileIndex, int32_t extra) override;
    QX_StorageKey* MakeTitleKey(QX_StorageKey* out, int32_t, const QX_UserID&, const char*, int32_t) override
    {
        return out;
    }

    void Initialize();

    // The four-byte counter of a user (the variant flag picks the second file).
    int32_t StartCounterDownload(int32_t title, const QX_UserID& user, int32_t variant);
    // -1 not started, -100 running, else 0.
    int32_t PollCounterDownload();
    int32_t StartCounterUpload(int32_t title, const QX_UserID& user, int32_t variant);
    int32_t PollCounterUpload();
    int32_t GetCounterValue() const { return m_counter; }
    // The three transfer states back to not started (a match start waits for its room
    // update with them so); the three as they are, and put back as they were.
    void ResetStates() { m_downloadState = m_uploadState = m_thirdState = kNotStarted; }
    struct TransferStates {
        int32_t download = kNone;
        int32_t upload = kNone;
        int32_t third = kNone;
    };
    TransferStates GetStates() const { return {m_downloadState, m_uploadState, m_thirdState}; }
    void SetStates(const TransferStates& s)
    {
        m_downloadState = s.download;
        m_uploadState = s.upload;
        m_thirdState = s.third;
    }
    int32_t GetCounterDownloadState() const { return m_downloadState; }
    int32_t GetCounterUploadState() const { return m_uploadState; }

    // A user file (index 0: the player card) through the user storage; its answer.
    int32_t DownloadUserFile(int32_t title, const QX_UserID& user, void* buffer, uint32_t capacity, int32_t fileIndex,
                             uint32_t* sizeOut, int32_t extra);
    int32_t UploadUserFile(int32_t title, const QX_UserID& user, const void* data, uint32_t size, int32_t fileIndex);
    int32_t GetUserStorageResult(int32_t);
    // A user's player card read into `buffer` for the read named `key` (one card read at a
    // time): 0 when started, else the storage's answer (-100 busy, 100 failed).
    int32_t StartRead(const void* key, const QX_UserID& owner, void* buffer, uint32_t size, uint32_t* received);
    // -100 while that read runs, 0 when it delivered, 100 when it failed or is not running.
    int32_t PollRead(const void* key);

    // Reads the environment package from title storage into the environment file. Nothing
    // while a read is pending or after a package was read.
    void StartEnvironmentRead();
    // 0 done with data, 100 done without data, -100 still running.
    int32_t PollEnvironmentRead();
    const TitleReadRecord& GetEnvironmentRecord() const { return m_records[m_current]; }
    // Forgets the environment read, pending or finished, so that the next start reads
    // again. For tests: the game reads the package once a run.
    void ResetEnvironmentReadForTests()
    {
        m_records[0].Reset();
        m_current = 0;
    }

private:
    GAMESTEAM_COnlineStorageTransfer() = default;

    int32_t m_counter = 0;
    int32_t m_downloadState = kNone;
    int32_t m_uploadState = kNone;
    int32_t m_thirdState = kNone;
    int32_t m_current = 0;
    const void* m_cardRead = nullptr;
};
