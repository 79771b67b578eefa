#pragma once
// The concrete particle group: made from one record, it takes its particles from the pool,
// gives them lives and delays, spawns child groups at birth, at intervals and at death of
// its particles, runs them every frame and prepares their quads for drawing.
#include <cstdint>

#include "QXLib/Particle/QX_CParticle.h"
#include "QXLib/Particle/ParticleData.h"

class QX_CParticleEdit;

class QX_CParticleGroupEdit : public QX_CParticleGroup {
public:
    void Reset() override;
    int Start(uint32_t delay, int32_t bank, int32_t record) override;
    void Release() override;
    uint32_t GetEndFrame() const override;
    uint32_t CountGroups() const override;
    QX_CParticleGroup* GetGroup(uint32_t n) override;
    uint32_t GetBlendMode() const override;
    uint32_t HasBatchBit4() const override;
    uint32_t HasBatchBit8() const override;
    uint32_t HasBatchBit8000000() const override;
    uint32_t LacksBatchBit20() const override;
    uint32_t HasSpin() const override;
    int32_t GetTextureBank() const override { return textureBank; }
    float GetDepthOffset() const override;
    int Update(ParticleDrawParam& param) override;
    void RestoreDrawList() override;
    void PrepareDraw(ParticleDrawParam& param) override;
    uint32_t GetVisibleCount() const override { return visibleCount; }
    uint32_t GetParticleCount() const override { return particleCount; }

    // Makes the group from `record` under the given parents (either may be null): takes
    // its particles and its child groups. 1 when the group and every child were set up.
    int Setup(const ParticleBaseRecord* record, QX_CParticleGroupEdit* parentGroup, QX_CParticleEdit* parentParticle);

    int32_t waiting = 0;
    uint32_t delay = 0;
    int32_t active = 0;
    uint32_t frames = 0;
    uint32_t visibleCount = 0;
    uint32_t particleCount = 0;
    uint32_t vertexCount = 0;
    uint32_t endFrame = 0;
    const ParticleBaseRecord* record = nullptr;
    QX_CParticleGroupEdit* parentGroup = nullptr;
    QX_CParticleEdit* parentParticle = nullptr;
    float origin[3] = {};
    uint32_t birthChildren = 0, intervalChildren = 0, deathChildren = 0, childTotal = 0;
    int32_t bank = 0;
    int32_t textureBank = 0;

private:
    int SetupChildren(uint32_t smallestDelay);
};

class QX_CParticleGroupEditFactory : public QX_CParticleGroupFactory {
public:
    QX_CParticleGroup* Create() override;
};
