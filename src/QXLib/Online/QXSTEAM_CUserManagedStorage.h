#pragma once
// The user storage on the online client: a thin front of the shared profile blob service.
// A key names whose blob it is; the local user's own blob is read from its own file, any
// other user's from what that user published. Answers: 0 accepted or done, 100 failure,
// -100 busy.
#include "QXLib/Online/QX_CStorage.h"

class QXSTEAM_CUserManagedStorage final : public QX_CUserManagedStorage {
public:
    static QXSTEAM_CUserManagedStorage* GetInstance();

    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    // Publishes data/size as the key's user's blob.
    int32_t Upload(const QX_StorageKey* key, const void* data, uint32_t size) override;
    // Reads the key's user's blob of `capacity` bytes into buffer; *sizeOut = capacity.
    int32_t Download(const QX_StorageKey* key, void* buffer, uint32_t capacity, uint32_t* sizeOut) override;
    bool IsBusy() override;
    // -100 busy; 0 when the last transfer succeeded, else 100.
    int32_t GetResult() override;
    int32_t ReservedC() override { return 0; }
};
