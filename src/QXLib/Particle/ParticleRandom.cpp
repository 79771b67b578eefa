#include "QXLib/Particle/ParticleRandom.h"

namespace {
// A 32-bit linear congruential generator; the top bits of each step give the result,
// because its low bits repeat with short periods.
uint32_t g_state = 1;
} // namespace

int32_t ParticleRand()
{
    g_state = g_state * 1103515245u + 12345u;
    return static_cast<int32_t>((g_state >> 16) & 0x7FFFu);
}

void ParticleSeedRand(uint32_t seed) { g_state = seed; }
