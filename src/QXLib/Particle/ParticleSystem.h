#pragma once
// The particle system's front end: start-up of the pools and the particle task, starting
// effects by name or number, the per-frame update (with the limit on simultaneous effects
// of the two limited classes) and the hand-over of the visible particles to the renderer
// in draw batches.
#include <cstdint>
#include <string>

#include "QXLib/Core/QX_TaskList.h"

struct ParticleStartParam;

// Debug-parameter entries the effect limits read.
constexpr int32_t kDebugParticleLimit = 347;      // 0 "Default", 1 "Custom", 2 "OFF"
constexpr int32_t kDebugParticleLimitLow = 348;   // first class limit with "Custom" (0-256)
constexpr int32_t kDebugParticleLimitMdl = 349;   // second class limit with "Custom" (0-256)

// Where the limits come from: the debug-parameter table once the debug tools install it;
// before that a table of its own holding the three entries' initial values (0, 30, 30).
class ParticleDebugParams {
public:
    virtual ~ParticleDebugParams() = default;
    virtual int32_t Get(int32_t entry) = 0;
    virtual void Set(int32_t entry, int32_t value) = 0;
};
// null restores the built-in table (with its initial values).
void SetParticleDebugParams(ParticleDebugParams* params);
ParticleDebugParams& GetParticleDebugParams();

// The particle task: its frame step does nothing (scenes drive the particles).
class GAME_CParticleTask : public QX_TaskNode {
public:
    // Sets both custom limits (entries 348 and 349) to 8.
    GAME_CParticleTask();
    int32_t Update() override { return 0; }
};

class GAME_CParticleTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override;
};

// Fills the pools (10000 particles, 1024 groups, 512 effects, 256 batches, 10 bank slots),
// connects the renderer's particle batches and adds the particle task to `tasks` (when
// given) at priority 0x40000004. Returns 1 (0 when a pool could not be made).
int InitParticleSystem(QX_TaskList* tasks);
// The start-up step "InitParticle": InitParticleSystem and the common bank. 0 when either
// fails; for a broken common bank `brokenSlot` and `error` (when given) say which file
// buffer and what (LoadCommonParticleBank).
int InitParticle(QX_TaskList* tasks, uint32_t* brokenSlot = nullptr, std::string* error = nullptr);
// Ends every effect, frees the pools and the banks and disconnects the renderer.
void ShutdownParticleSystem();

// Starts an effect by name (or by the template's record number when name is null) at
// (x, y, z); mirror flips it along X. Always 0; a refusal is not told to the caller.
int CreateParticleEffect(const char* name, float x, float y, float z, int32_t mirror, uint32_t delay,
                         const ParticleStartParam* templ);
// Starts the record (looked up by name when given); the caller's record keeps its record
// number and position x and y, and its bank becomes 0. 1 when the effect runs.
int StartParticleEffect(ParticleStartParam* param, const char* name);
int StartParticleEffectByNumber(ParticleStartParam* param);

// Once per frame: advance every effect, forget the force fields, release finished effects,
// apply the effect limits.
void UpdateParticles();
// Once per frame in the draw: batch the visible particles and push one particle command
// per non-empty batch.
void DrawParticles();
