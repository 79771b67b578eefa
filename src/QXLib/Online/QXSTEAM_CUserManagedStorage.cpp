/*
 * Passes uploads and downloads of user blobs to the shared blob service and translates its answers
 * into the online result codes. QX_ONLINE_OK from Upload or Download means only that the transfer
 * was handed over; its outcome comes from GetResult once IsBusy is false. The service is shared,
 * so a transfer started elsewhere also makes these methods answer busy.
 */
#include "QXLib/Online/QXSTEAM_CUserManagedStorage.h"

#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Online/QX_SmartPointer.h"
#include "QXLib/Online/QX_StorageKey.h"
#include "zel/ServiceRegistry.h"
#include "zel/application/Online.h"
#include "zel/domain/service/DCode.h"

namespace {
zel::domain::service::DCode* Blob() { return zel::GetServices().DCode(); }
} // namespace

QXSTEAM_CUserManagedStorage* QXSTEAM_CUserManagedStorage::GetInstance()
{
    static QX_SmartPointer<QXSTEAM_CUserManagedStorage> pointer(new QXSTEAM_CUserManagedStorage);
    return pointer.Get();
}

bool QXSTEAM_CUserManagedStorage::IsBusy() { return Blob() && Blob()->IsBusy(); }

int32_t QXSTEAM_CUserManagedStorage::Upload(const QX_StorageKey* key, const void* data, uint32_t size)
{
    if (IsBusy())
        return QX_ONLINE_BUSY;
    if (key == nullptr || Blob() == nullptr)
        return QX_ONLINE_FAILED;
    Blob()->Upload(data, size, key->user.ToU64());
    return QX_ONLINE_OK;
}

int32_t QXSTEAM_CUserManagedStorage::Download(const QX_StorageKey* key, void* buffer, uint32_t capacity,
                                              uint32_t* sizeOut)
{
    if (IsBusy())
        return QX_ONLINE_BUSY;
    // A user id of 0 names no owner to read from and is refused before the service is asked.
    if (key == nullptr || key->user.ToU64() == 0 || Blob() == nullptr)
        return QX_ONLINE_FAILED;
    const uint64_t owner = key->user.ToU64();
    if (zel::application::Online::GetInstance().IsOwnId(owner))
        Blob()->DownloadOwn(buffer, capacity, owner);
    else
        Blob()->DownloadOther(buffer, capacity, owner);
    // Written before the outcome is known, so it does not tell how many bytes arrived.
    if (sizeOut)
        *sizeOut = capacity;
    return QX_ONLINE_OK;
}

int32_t QXSTEAM_CUserManagedStorage::GetResult()
{
    if (IsBusy())
        return QX_ONLINE_BUSY;
    if (Blob() == nullptr)
        return QX_ONLINE_FAILED;
    const uint8_t result = Blob()->GetResult();
    // Missing data gets its own code, so callers can tell it from a failed transfer; a result
    // other than these two is a failure.
    return result == 1                                                ? QX_ONLINE_OK
           : result == zel::domain::service::DCode::kResultMissing ? QX_ONLINE_NOT_FOUND
                                                                   : QX_ONLINE_FAILED;
}
