/*
 * Keeps the headless choice in one atomic flag, true until changed; an unset, empty or "0"
 * variable turns it off.
 */
#include "platform/Runtime.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {
std::atomic<bool> g_headless{true};
}

bool IsHeadless() { return g_headless.load(); }
void SetHeadless(bool headless) { g_headless.store(headless); }

void ApplyHeadlessFromEnvironment()
{
    const char* v = std::getenv("FERROLUNE_HEADLESS");
    SetHeadless(v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0);
}

} // namespace plat
