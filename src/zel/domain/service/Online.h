#pragma once
// User identity, names, country, language and the server time of the online client.
#include <cstdint>
#include <string>

#include "zel/arithmetic/FixedName.h"
#include "zel/domain/TimeValue.h"
#include "zel/domain/service/Service.h"

namespace zel::domain::service {

class Online : public Service {
public:
    virtual void DoNothing() = 0;
    virtual bool IsSignedIn() = 0;
    // Two letters, or empty.
    virtual std::string GetIPCountry() = 0;
    virtual std::string GetGameLanguage() = 0;
    virtual void GetServerTime(TimeValue& out) = 0;
    virtual bool IsOwnId(uint64_t user) = 0;
    virtual uint64_t GetOwnId() = 0;
    virtual arithmetic::FixedName GetOwnName() = 0;
    virtual arithmetic::FixedName GetUserName(uint64_t user) = 0;
    virtual void CacheUserName(uint64_t user, const arithmetic::FixedName& name) = 0;
    virtual void SetPlayedWith(uint64_t user) = 0;
    virtual bool IsValidId(uint64_t user) = 0;
};

} // namespace zel::domain::service
