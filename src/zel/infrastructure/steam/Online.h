#pragma once
// The online service on the online client: identity, names (with the process-wide user
// name cache), country, language and server time.
#include "zel/domain/service/Online.h"

namespace zel::infrastructure::steam {

class Online final : public domain::service::Online {
public:
    void DoNothing() override;
    bool IsSignedIn() override;
    std::string GetIPCountry() override;
    std::string GetGameLanguage() override;
    // Seconds from the client's server clock; milliseconds 0.
    void GetServerTime(domain::TimeValue& out) override;
    bool IsOwnId(uint64_t user) override;
    uint64_t GetOwnId() override;
    // Fetched from the client's persona name the first time it is asked while empty.
    arithmetic::FixedName GetOwnName() override;
    // The cached name; while none is cached (and the id is valid) the client's name for the
    // user is cached and returned; an invalid id gives the empty name.
    arithmetic::FixedName GetUserName(uint64_t user) override;
    // A new id takes the name; a cached name that starts with "[unknown]" (or is empty) is
    // replaced; any other cached name is kept.
    void CacheUserName(uint64_t user, const arithmetic::FixedName& name) override;
    void SetPlayedWith(uint64_t user) override;
    bool IsValidId(uint64_t user) override;

    // Empties the process-wide user name cache (tests).
    static void ClearUserNameCache();

private:
    arithmetic::FixedName ownName_;
};

} // namespace zel::infrastructure::steam
