/*
 * Reads the time through a replaceable function pointer, with std::time as the fallback.
 */
#include "zel/application/ServerTime.h"

#include <atomic>
#include <ctime>

namespace zel {

namespace {
std::atomic<ServerTimeProvider> g_provider{nullptr};
}

void SetServerTimeProvider(ServerTimeProvider provider) { g_provider.store(provider, std::memory_order_release); }

int64_t GetServerTimeSeconds()
{
    // One load into a local, so a concurrent reset to nullptr cannot fall between test and call.
    if (ServerTimeProvider p = g_provider.load(std::memory_order_acquire))
        return p();
    return static_cast<int64_t>(std::time(nullptr));
}

} // namespace zel
