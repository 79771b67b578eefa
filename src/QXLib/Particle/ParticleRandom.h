#pragma once
// The particle system's own random source: the process-wide generator the emitters draw
// from, with the small range of the classic C library generator (0 .. 32767). It is our
// own code rather than the C library's rand, whose sequence differs between platforms, so
// a seeded effect runs the same everywhere. Main thread only.
#include <cstdint>

constexpr int32_t kParticleRandMax = 32767;

// The next number, 0 .. 32767.
int32_t ParticleRand();
// Restarts the sequence from `seed` (the sequence before any seeding is that of seed 1).
void ParticleSeedRand(uint32_t seed);
