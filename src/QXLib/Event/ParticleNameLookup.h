#pragma once
// How event files and model packs turn a particle name into the particle number of the
// loaded particle banks. The particle system registers its look-up; until it does (and in
// tests that register none) every name is unknown.
#include <cstdint>

// Answers the particle number of a name, or a negative value when no bank knows it.
using ParticleNameLookup = int32_t (*)(const char* name);

// Registers the look-up (null removes it); returns the previous one.
ParticleNameLookup SetParticleNameLookup(ParticleNameLookup lookup);
// The registered look-up's answer; -1 without one or for a null name.
int32_t LookupParticleNumber(const char* name);
