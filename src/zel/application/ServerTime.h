#pragma once
// The online service's clock, as the engine's timers read it. The online layer installs a
// provider once it is signed in; until then (and in tests) the local wall clock answers.
#include <cstdint>

namespace zel {

// Returns the server's time in seconds since 1970-01-01 UTC.
using ServerTimeProvider = int64_t (*)();

// Installs the provider; nullptr goes back to the local clock.
void SetServerTimeProvider(ServerTimeProvider provider);
// The server's time in seconds since 1970-01-01 UTC (the local clock's without a provider).
int64_t GetServerTimeSeconds();

} // namespace zel
