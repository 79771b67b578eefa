#pragma once
// The one table of platform services. Every caller names a service by its fixed index;
// an entry is null while its service is not installed.
#include <cstddef>
#include <memory>

#include "zel/domain/service/Service.h"

namespace zel {

namespace domain::service {
class Log;
class Platform;
class Online;
class Matchmaking;
class P2P;
class Stats;
class Leaderboards;
class Config;
class VirtualKeyboard;
class DCode;
class WordFilter;
} // namespace domain::service

class ServiceRegistry {
public:
    enum Index : size_t {
        kLog = 0,
        kPlatform = 1,
        kOnline = 2,
        kMatchmaking = 3,
        kP2P = 4,
        kStats = 6,
        kLeaderboards = 7,
        kConfig = 9,
        kVirtualKeyboard = 10,
        kDCode = 11,
        kWordFilter = 12,
        kCount = 13,
    };

    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;
    // Deletes the services in descending index order, so that the platform service (whose
    // end shuts the online client down) goes after every other online service.
    ~ServiceRegistry() { Clear(); }

    domain::service::Service* Get(size_t index) const { return index < kCount ? entries_[index].get() : nullptr; }
    // Stores the service at its index, then deletes the one it held before.
    void Install(size_t index, std::unique_ptr<domain::service::Service> service);
    // Deletes every service, highest index first.
    void Clear();

    // Typed access; null when not installed.
    domain::service::Log* Log() const;
    domain::service::Platform* Platform() const;
    domain::service::Online* Online() const;
    domain::service::Matchmaking* Matchmaking() const;
    domain::service::P2P* P2P() const;
    domain::service::Stats* Stats() const;
    domain::service::Leaderboards* Leaderboards() const;
    domain::service::Config* Config() const;
    domain::service::VirtualKeyboard* VirtualKeyboard() const;
    domain::service::DCode* DCode() const;
    domain::service::WordFilter* WordFilter() const;

private:
    std::unique_ptr<domain::service::Service> entries_[kCount];
};

// The function-local static registry; every entry is null until CreateServices.
ServiceRegistry& GetServices();

// Installs the services in ascending index order: for each index the implementation is
// made, stored, and the previous one deleted. Called once by the program entry right after
// the single-instance check, before the online client starts. Calling it again replaces
// every service (the old platform service's end shuts the online client down).
//
// Installed today: Log, Platform, Online, Matchmaking, P2P, Stats, Leaderboards,
// Config, VirtualKeyboard, DCode and WordFilter; indices 5 and 8 are unused.
void CreateServices();

} // namespace zel
