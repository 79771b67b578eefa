#pragma once
// The concrete particle: its motion (CParticleMove), its look over time (CPointAnime) and
// the draw block the draw step hands to the renderer.
#include <cstdint>

#include "QXLib/Particle/ParticleData.h"
#include "QXLib/Particle/QX_CParticle.h"

class CParticleMove {
public:
    virtual ~CParticleMove() = default;

    // life 0 = no fixed life: the per-life rates are then 0 (nothing changes over a life
    // that never ends).
    void Setup(const ParticleMoveData* move, const ParticleEmitData* emit, uint32_t life, float indexFraction,
               float shuffledFraction);
    void Start();
    // One frame with the force-field offset d.
    void Step(const float d[3]);
    // Bounds and ground (modes 1 and 3); -1 when the particle is to die, else 0.
    int CheckBounds(const float origin[3], float scale, const plat::math::Matrix& world,
                    const plat::math::Matrix& inverse);
    // The emitter's start position for index fraction x.
    void EmitPosition(float x, float out[3]) const;
    // The orbit position for angles in degrees.
    void OrbitPoint(const float angles[3], float out[3]) const;

    const ParticleMoveData* move = nullptr;
    const ParticleEmitData* emit = nullptr;
    float position[3] = {};
    float invLife = 0.0f;
    float indexFraction = 0.0f;
    float shuffledFraction = 0.0f;
    float velocity[3] = {};
    float accel[3] = {};
    float drag = 1.0f;
    float forceFactor = 0.0f;
    float force[3] = {};
    int32_t mode = 0;   // 0 plain, 1 bounded, 2 orbit, 3 bounded orbit
    float previous[3] = {};
    float centre[3] = {};
    float radius[3] = {};
    float radiusRate[3] = {};
    float angSpeed[3] = {};   // degrees per frame
    float angAccel[3] = {};
    float angles[3] = {};     // degrees

private:
    void InitialVelocity();
};

class CPointAnime {
public:
    virtual ~CPointAnime() = default;

    void Setup(const ParticleAnimeData* data, float texWidth, float texHeight, uint32_t life);
    void Start();
    void Step();

    const ParticleAnimeData* data = nullptr;
    const ParticleCurve* curve = nullptr;
    uint32_t frame = 0;
    uint32_t key = 0;
    uint32_t life = 1000;
    uint32_t rotCounter = 0, rotCycle = 0;
    float angle = 0, initialSpeed = 0, speed = 0, accel = 0, damping = 1.0f;
    float spin = 0, spinSpeed = 0;
    uint32_t colourCounter = 0, colourCycle = 0;
    uint32_t startColour = 0, endColour = 0, middleColour = 0;
    uint32_t fromColour = 0, toColour = 0;
    float factor = 0;
    float colourMiddle = 0;
    int32_t phase = 0;
    uint32_t sizeCounter = 0, sizeCycle = 0;
    float startSize[2] = {}, endSize[2] = {}, middleSize[2] = {};
    float sizeMiddle = 0;
    float size[2] = {};
    float base[4] = {};
    float uL = 0, vT = 0, uR = 0, vB = 0;
    float texWidth = 1.0f, texHeight = 1.0f;

private:
    void StartRotation();
    void StartColour();
    void StartSize();
    void FrameCoordinates();
};

class QX_CParticleEdit : public QX_CParticle {
public:
    // Prepares particle `index` of `count` of a group made from `record`.
    void Init(uint32_t index, uint32_t count, const ParticleBaseRecord* record, float texWidth, float texHeight);
    // Gives the particle its origin and makes it alive (still waiting for its delay).
    void SetOrigin(const float o[3]);
    // One frame; 1 while waiting or alive.
    int Update(ParticleDrawParam& param);
    void StartParticle();
    // Computes the draw block; 1 when visible.
    int ComputeQuad(const ParticleDrawParam& param);

    // Draw block.
    float worldPosition[3] = {};
    float uv[4][2] = {};       // top-left, top-right, bottom-left, bottom-right
    float corner[4][2] = {};
    float rotation = 0.0f;
    float spin = 0.0f;

    CPointAnime anime;
    CParticleMove motion;
    const ParticleBaseRecord* record = nullptr;
    uint32_t recFlags = 0, recFlags2 = 0;
    uint32_t groupCount = 0;
    uint32_t index = 0;
    uint32_t life = 0;
    uint32_t delay = 0;
    int32_t waiting = 1, alive = 0, culled = 0, ended = 0;
    uint32_t age = 0;
    uint32_t shuffledIndex = 0;
    float origin[3] = {};
    plat::math::Matrix originMatrix;
    float texWidth = 1.0f, texHeight = 1.0f;
};

class QX_CParticleEditFactory : public QX_CParticleFactory {
public:
    QX_CParticle* Create() override;
};

// Random draws of the emitters (all from ParticleRand): integers in [lo, hi] as
// lo + R() mod (hi - lo + 1) in unsigned arithmetic, floats as lo + U() (hi - lo).
uint32_t ParticleRandRange(uint32_t lo, uint32_t hi);
float ParticleRandRange(float lo, float hi);
float ParticleRandUnit();
