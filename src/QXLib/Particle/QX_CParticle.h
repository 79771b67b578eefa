#pragma once
// The particle framework's base objects: the particle (a pooled list node that carries a
// handle by which it joins one draw scene per frame) and the particle group (a pooled list
// node that owns its particles and its child groups). The concrete kinds are
// QX_CParticleEdit and QX_CParticleGroupEdit.
#include <cstdint>

#include "QXLib/Core/QX_LooseList.h"
#include "platform/Math.h"

class QX_CParticle;

// A particle's entry in a draw scene. It is claimed while it is linked into a scene, so
// a particle is in at most one scene at a time.
class QX_CParticleHandle : public QX_ListNode {
public:
    QX_CParticle* particle = nullptr;
    int32_t claimed = 0;
};

class QX_CParticle : public QX_ListNode {
public:
    QX_CParticle() { handle.particle = this; }
    // The handle when it is not claimed yet (it is then claimed); null otherwise.
    QX_CParticleHandle* ClaimHandle();

    QX_CParticleHandle handle;
    float depth = 0.0f;          // the depth-sort key (world z)
    uint32_t colour = 0xFFFFFFFFu;
    uint32_t number = 0;         // index in the manager's particle table
};

class QX_CParticleFactory {
public:
    virtual ~QX_CParticleFactory() = default;
    // A new particle, or null when memory is short.
    virtual QX_CParticle* Create() = 0;
};

// What a running effect hands its groups each frame.
struct ParticleDrawParam {
    const plat::math::Matrix* world = nullptr;
    const plat::math::Matrix* worldInverse = nullptr;
    const plat::math::Matrix* view = nullptr;
    const plat::math::Matrix* worldView = nullptr;
    const float* origin = nullptr;      // effect position + offset (3)
    const float* scale = nullptr;       // effect scale (3)
    const float* rotation = nullptr;    // effect rotation: pitch, yaw, roll (3)
    const float* planes[4] = {};        // the camera's four side-plane normals (3 each)
    uint32_t colour[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};   // multipliers: start, middle, end
    float alpha = 1.0f;                 // alpha multiplier, 0..1
    uint32_t flags = 0;                 // the effect's placement flags
    float groupScale = 1.0f;            // set by each group to its emitter's particle scale
};

class QX_CParticleGroup : public QX_ListNode {
public:
    virtual void Reset() = 0;
    // Starts the group from record `record` of bank `bank` after `delay` frames; non-zero
    // when it started (the record exists and every pool take succeeded).
    virtual int Start(uint32_t delay, int32_t bank, int32_t record) = 0;
    // Gives back its child groups and particles to the pools and resets it.
    virtual void Release() = 0;
    virtual uint32_t GetEndFrame() const = 0;
    // The groups of its tree: itself and every group below it.
    virtual uint32_t CountGroups() const = 0;
    // The n-th group of its tree in pre-order (itself at 0); null past the end.
    virtual QX_CParticleGroup* GetGroup(uint32_t n) = 0;
    // Draw-batch properties.
    virtual uint32_t GetBlendMode() const = 0;
    virtual uint32_t HasBatchBit4() const = 0;
    virtual uint32_t HasBatchBit8() const = 0;
    virtual uint32_t HasBatchBit8000000() const = 0;
    virtual uint32_t LacksBatchBit20() const = 0;
    virtual uint32_t HasSpin() const = 0;
    virtual int32_t GetTextureBank() const = 0;
    virtual float GetDepthOffset() const = 0;
    // One frame; non-zero while anything in the tree waits or lives.
    virtual int Update(ParticleDrawParam& param) = 0;
    // Moves the drawn particles back to the live list, through the whole tree.
    virtual void RestoreDrawList() = 0;
    // Computes the visible particles' quads and moves them to the drawn list.
    virtual void PrepareDraw(ParticleDrawParam& param) = 0;
    virtual uint32_t GetVisibleCount() const = 0;
    virtual uint32_t GetParticleCount() const = 0;

    QX_LooseList liveParticles;    // particles not drawn this frame
    QX_LooseList drawnParticles;   // particles drawn this frame (the draw step walks it)
    QX_LooseList children;         // child groups
};

class QX_CParticleGroupFactory {
public:
    virtual ~QX_CParticleGroupFactory() = default;
    virtual QX_CParticleGroup* Create() = 0;
};
