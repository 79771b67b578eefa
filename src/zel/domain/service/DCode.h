#pragma once
// The shared profile blob: every player publishes one blob and reads any other's.
#include <cstdint>

#include "zel/domain/service/Service.h"

namespace zel::domain::service {

class DCode : public Service {
public:
    // Each starts an exchange and returns at once; nothing while an exchange runs. The
    // buffer must stay valid until IsBusy turns false.
    virtual void DownloadOwn(void* buffer, uint32_t size, uint64_t owner) = 0;
    virtual void DownloadOther(void* buffer, uint32_t size, uint64_t owner) = 0;
    virtual void Upload(const void* data, uint32_t size, uint64_t owner) = 0;
    virtual bool IsBusy() = 0;
    // 1 when the last exchange succeeded, kResultMissing when the own blob's read found
    // none of the user's (the user never published one), else 0.
    static constexpr uint8_t kResultMissing = 2;
    virtual uint8_t GetResult() = 0;
    // Per-frame hooks without effect.
    virtual void UpdateFirst() = 0;
    virtual void UpdateSecond() = 0;
};

} // namespace zel::domain::service
