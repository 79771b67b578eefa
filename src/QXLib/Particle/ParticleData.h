#pragma once
// Particle data: the records of a particle bank, read from the three particle files of a
// bank's data package (records, curves, names). Every file starts with the same 16-byte
// header {magic "LTP ", version 258, item count, unused}. Records link to their look,
// emitter and motion blocks and to up to three child records by byte offsets from the
// start of the records file; the reader checks every link and turns it into a pointer
// into its own parsed copy, so nothing refers back to the file bytes afterwards.
#include <cstdint>

constexpr uint32_t kParticleFileMagic = 0x2050544C;
constexpr uint32_t kParticleFileVersion = 258;
constexpr uint32_t kParticleFileHeaderSize = 16;
constexpr uint32_t kParticleRecordSize = 72;
constexpr uint32_t kParticleAnimeDataSize = 176;
constexpr uint32_t kParticleEmitDataSize = 52;
constexpr uint32_t kParticleMoveDataSize = 156;
constexpr uint32_t kParticleCurveHeaderSize = 16;
constexpr uint32_t kPointAnimeKeySize = 20;
constexpr uint32_t kParticleNameSize = 32;

// Record flags.
enum : uint32_t {
    kPRecDieAtLife = 0x8,
    kPRecReborn = 0x10,
    kPRecSequential1 = 0x20,
    kPRecSequential2 = 0x40,
    kPRecBirthChildren = 0x80,
    kPRecIntervalChildren = 0x100,
    kPRecDeathChildren = 0x200,
    kPRecBirthPerParticle = 0x400,
    kPRecIntervalPerParticle = 0x800,
    kPRecDeathPerParticle = 0x1000,
};

// One texture-frame key: duration in frames, then a rectangle in texture pixels.
struct PointAnimeKey {
    uint32_t duration = 0;
    float x = 0, y = 0, width = 0, height = 0;
};

// A curve of texture-frame keys (count 0 behaves as no curve).
struct ParticleCurve {
    const PointAnimeKey* keys = nullptr;
    uint32_t count = 0;
};

// The look of a group's particles ("max" before "min" in every pair).
struct ParticleAnimeData {
    uint32_t flags = 0;
    uint32_t flags2 = 0;
    uint32_t rotCycleMax = 0, rotCycleMin = 0;
    float angleMax = 0, angleMin = 0;
    float rotSpeedMax = 0, rotSpeedMin = 0;
    float rotAccelMax = 0, rotAccelMin = 0;
    float rotDamping = 0;
    float spinMax = 0, spinMin = 0;
    float spinSpeedMax = 0, spinSpeedMin = 0;
    uint32_t colourCycleMax = 0, colourCycleMin = 0;
    uint32_t startColour = 0, endColour = 0, middleColour = 0;
    float colourMiddle = 0;
    uint32_t sizeCycleMax = 0, sizeCycleMin = 0;
    float startSizeMax[2] = {}, startSizeMin[2] = {};
    float endSizeMax[2] = {}, endSizeMin[2] = {};
    float middleSizeMax[2] = {}, middleSizeMin[2] = {};
    float sizeMiddle = 0;
    float depthOffset = 0;
    int32_t curveIndex = -1;
    float rect[4] = {};                  // left, top, right, bottom
    const ParticleCurve* curve = nullptr;// resolved by the reader; null = none
    uint32_t commonTexture = 0;          // non-zero: draw with bank 0's texture
};

// Where particles are born and the bounds they live in.
struct ParticleEmitData {
    uint32_t flags = 0;
    uint32_t flags2 = 0;
    float radius = 0;
    float ringSpread = 0;
    float ringOffset = 0;
    float boxMin[3] = {};
    float boxMax[3] = {};
    float restitution = 0;
    float particleScale = 0;
};

// How particles move.
struct ParticleMoveData {
    uint32_t flags = 0;
    uint32_t flags2 = 0;
    float velocityMax[3] = {}, velocityMin[3] = {};
    float azimuthMax = 0, polarMax = 0, azimuthMin = 0, polarMin = 0;
    float speedMax = 0, speedMin = 0;
    float ringSpread = 0, ringOffset = 0;
    float accelMax[3] = {}, accelMin[3] = {};
    float drag = 0;
    float orbitRadiusBirth[3] = {}, orbitRadiusEnd[3] = {};
    float orbitSpeedBirth[3] = {}, orbitSpeedEnd[3] = {};
    float orbitAngles[3] = {};
    float forceFactor = 0;
};

// One particle group's description; an effect is a record and the child records it links.
struct ParticleBaseRecord {
    uint32_t flags = 0;
    uint32_t flags2 = 0;
    uint32_t countMax = 0, countMin = 0;
    uint32_t lifeMax = 0, lifeMin = 0;
    uint32_t delayMax = 0, delayMin = 0;
    uint32_t birthDelay = 0;
    uint32_t interval = 0;
    uint32_t deathDelay = 0;
    const ParticleAnimeData* anime = nullptr;
    const ParticleEmitData* emit = nullptr;
    const ParticleMoveData* move = nullptr;
    const ParticleBaseRecord* birthChild = nullptr;
    const ParticleBaseRecord* intervalChild = nullptr;
    const ParticleBaseRecord* deathChild = nullptr;
};

// Blend mode number of an anime flag word (mask 0x1C000): 0x4000 -> 1, 0x8000 -> 6,
// 0xC000 -> 7, 0x10000 -> 8, 0x14000 -> 9, 0x18000 -> 10, anything else 0.
uint32_t ParticleBlendMode(uint32_t animeFlags);
