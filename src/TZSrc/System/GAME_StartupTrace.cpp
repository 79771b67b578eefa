#include "TZSrc/System/GAME_StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void GAME_StartupTrace(const char* what)
{
    static const bool on = [] {
        const char* v = std::getenv("FERROLUNE_TRACE_STARTUP");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    if (!on)
        return;
    std::fprintf(stderr, "startup: %s\n", what);
    std::fflush(stderr);
}
