/*
 * Keeps one process-wide function pointer, through which particle names resolve; without one, each
 * name gets the unknown answer.
 */
#include "QXLib/Event/ParticleNameLookup.h"

namespace {
ParticleNameLookup g_lookup = nullptr;
}

ParticleNameLookup SetParticleNameLookup(ParticleNameLookup lookup)
{
    const ParticleNameLookup previous = g_lookup;
    g_lookup = lookup;
    return previous;
}

int32_t LookupParticleNumber(const char* name)
{
    if (!g_lookup || !name)
        return -1;
    return g_lookup(name);
}
