/*
 * Owns the platform services in one table of fixed slots and hands them out as typed pointers.
 * CreateServices fills the table in ascending order, while Clear empties it from the top down, so
 * a service being destroyed can still reach those at lower indices. The typed accessors are
 * defined here because their casts need the complete service types, which the header only
 * forward-declares. The pointers stay owned by the table: one kept across Install or Clear
 * dangles.
 */
#include "zel/ServiceRegistry.h"

#include "zel/domain/service/Config.h"
#include "zel/domain/service/DCode.h"
#include "zel/domain/service/Leaderboards.h"
#include "zel/domain/service/Log.h"
#include "zel/domain/service/Matchmaking.h"
#include "zel/domain/service/Online.h"
#include "zel/domain/service/P2P.h"
#include "zel/domain/service/Platform.h"
#include "zel/domain/service/Stats.h"
#include "zel/domain/service/VirtualKeyboard.h"
#include "zel/domain/service/WordFilter.h"
#include "zel/configuration/ApplicationConfig.h"
#include "zel/configuration/WindowsConfig.h"
#include "zel/infrastructure/steam/DCode2.h"
#include "zel/infrastructure/steam/Leaderboards.h"
#include "zel/infrastructure/steam/Matchmaking.h"
#include "zel/infrastructure/steam/Online.h"
#include "zel/infrastructure/steam/P2P.h"
#include "zel/infrastructure/steam/Platform.h"
#include "zel/infrastructure/steam/Stats.h"
#include "zel/infrastructure/steam/VirtualKeyboard.h"
#include "zel/infrastructure/steam/WordFilter.h"

namespace zel {

void ServiceRegistry::Install(size_t index, std::unique_ptr<domain::service::Service> service)
{
    // An index past the end stores nothing, and the rejected service is deleted when the parameter
    // goes out of scope.
    if (index >= kCount)
        return;
    // The old service is held aside until the new one is in place, so code its destructor runs
    // finds the replacement in the slot, not a half-destroyed object.
    std::unique_ptr<domain::service::Service> old = std::move(entries_[index]);
    entries_[index] = std::move(service);
    old.reset();
}

void ServiceRegistry::Clear()
{
    // The test reads i before the decrement, so the body runs for 12 down to 0; with the unsigned
    // index, a condition of i >= 0 would never end the loop.
    for (size_t i = kCount; i-- > 0;)
        entries_[i].reset();
}

namespace {
// The cast is unchecked: the object installed at an index must derive from the type its accessor
// names. A null entry stays null.
template <class T>
T* As(const ServiceRegistry& r, size_t index)
{
    return static_cast<T*>(r.Get(index));
}
} // namespace

domain::service::Log* ServiceRegistry::Log() const { return As<domain::service::Log>(*this, kLog); }
domain::service::Platform* ServiceRegistry::Platform() const
{
    return As<domain::service::Platform>(*this, kPlatform);
}
domain::service::Online* ServiceRegistry::Online() const { return As<domain::service::Online>(*this, kOnline); }
domain::service::Matchmaking* ServiceRegistry::Matchmaking() const
{
    return As<domain::service::Matchmaking>(*this, kMatchmaking);
}
domain::service::P2P* ServiceRegistry::P2P() const { return As<domain::service::P2P>(*this, kP2P); }
domain::service::Stats* ServiceRegistry::Stats() const { return As<domain::service::Stats>(*this, kStats); }
domain::service::Leaderboards* ServiceRegistry::Leaderboards() const
{
    return As<domain::service::Leaderboards>(*this, kLeaderboards);
}
domain::service::Config* ServiceRegistry::Config() const { return As<domain::service::Config>(*this, kConfig); }
domain::service::VirtualKeyboard* ServiceRegistry::VirtualKeyboard() const
{
    return As<domain::service::VirtualKeyboard>(*this, kVirtualKeyboard);
}
domain::service::DCode* ServiceRegistry::DCode() const { return As<domain::service::DCode>(*this, kDCode); }
domain::service::WordFilter* ServiceRegistry::WordFilter() const
{
    return As<domain::service::WordFilter>(*this, kWordFilter);
}

ServiceRegistry& GetServices()
{
    static ServiceRegistry registry;
    return registry;
}

void CreateServices()
{
    ServiceRegistry& r = GetServices();
    r.Install(ServiceRegistry::kLog, std::make_unique<domain::service::Log>());
    r.Install(ServiceRegistry::kPlatform, std::make_unique<infrastructure::steam::Platform>());
    r.Install(ServiceRegistry::kOnline, std::make_unique<infrastructure::steam::Online>());
    r.Install(ServiceRegistry::kMatchmaking, std::make_unique<infrastructure::steam::Matchmaking>());
    r.Install(ServiceRegistry::kP2P, std::make_unique<infrastructure::steam::P2P>());
    r.Install(ServiceRegistry::kStats, std::make_unique<infrastructure::steam::Stats>());
    r.Install(ServiceRegistry::kLeaderboards, std::make_unique<infrastructure::steam::Leaderboards>());
    r.Install(ServiceRegistry::kConfig, std::make_unique<infrastructure::windows::Config>());
    // The lambda looks the service up at call time instead of capturing a pointer, so it follows a
    // replaced Config and yields null once the table is cleared.
    zel::application::Config::SetServiceProvider([] { return GetServices().Config(); });
    r.Install(ServiceRegistry::kVirtualKeyboard, std::make_unique<infrastructure::steam::VirtualKeyboard>());
    r.Install(ServiceRegistry::kDCode, std::make_unique<infrastructure::steam::DCode2>());
    r.Install(ServiceRegistry::kWordFilter, std::make_unique<infrastructure::steam::WordFilter>());
}

} // namespace zel
