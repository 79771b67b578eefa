/*
 * Forwards identity, country, language and clock queries to the online client and puts two name
 * caches on top. The own name is kept per object, while other users' names sit in one map shared
 * by the whole process. GetUserName reads that map and, on a miss, checks the id, asks the client
 * and stores the answer through CacheUserName, so a single rule decides which names may be
 * overwritten.
 */
#include "zel/infrastructure/steam/Online.h"

#include <unordered_map>

#include "platform/online/Online.h"
#include "zel/infrastructure/steam/SteamId.h"

namespace zel::infrastructure::steam {

namespace {

std::unordered_map<uint64_t, arithmetic::FixedName>& NameCache()
{
    static std::unordered_map<uint64_t, arithmetic::FixedName> cache;
    return cache;
}

bool IsReplaceable(const arithmetic::FixedName& name)
{
    // substr clamps its count, so a name shorter than nine units is compared as it is and does not
    // match.
    const std::u16string_view units = name.View();
    return units.empty() || units.substr(0, 9) == u"[unknown]";
}

} // namespace

void Online::DoNothing() {}

bool Online::IsSignedIn() { return plat::online::IsLoggedOn(); }

std::string Online::GetIPCountry() { return plat::online::GetIpCountry(); }

std::string Online::GetGameLanguage() { return plat::online::GetCurrentGameLanguage(); }

void Online::GetServerTime(domain::TimeValue& out)
{
    out.seconds = plat::online::GetServerRealTime();
    out.milliseconds = 0;
}

bool Online::IsOwnId(uint64_t user)
{
    // Without a signed-in client there is no own id, and 0 is never anybody.
    return user != 0 && user == plat::online::GetUserId();
}

uint64_t Online::GetOwnId() { return plat::online::GetUserId(); }

arithmetic::FixedName Online::GetOwnName()
{
    // A fetch that yields nothing leaves the name empty, so the next call asks the client again.
    if (ownName_.View().empty())
        arithmetic::MakeFixedName(ownName_, std::string_view(plat::online::GetPersonaName()));
    return ownName_;
}

arithmetic::FixedName Online::GetUserName(uint64_t user)
{
    auto& cache = NameCache();
    // An empty entry counts as a miss, but an "[unknown]" one is returned as it is; only
    // CacheUserName replaces it.
    if (auto it = cache.find(user); it != cache.end() && !it->second.View().empty())
        return it->second;
    if (!IsValidId(user))
        return arithmetic::FixedName();
    arithmetic::FixedName name;
    arithmetic::MakeFixedName(name, std::string_view(plat::online::GetFriendPersonaName(user)));
    CacheUserName(user, name);
    return cache[user];
}

void Online::CacheUserName(uint64_t user, const arithmetic::FixedName& name)
{
    auto& cache = NameCache();
    auto it = cache.find(user);
    if (it == cache.end()) {
        arithmetic::MakeFixedName(cache[user], name);
    } else if (IsReplaceable(it->second)) {
        arithmetic::MakeFixedName(it->second, name);
    }
}

void Online::SetPlayedWith(uint64_t user) { plat::online::SetPlayedWith(user); }

bool Online::IsValidId(uint64_t user) { return IsValidSteamId(user); }

void Online::ClearUserNameCache() { NameCache().clear(); }

} // namespace zel::infrastructure::steam
