/*
 * Answers the renderer's questions about particle batches straight from the manager's scenes,
 * holding no state of its own. DrawParticles must first have filled and prepared the scenes; until
 * then a batch reports a count of 0. The renderer keeps a pointer to the one static service object
 * between install and removal.
 */
#include "QXLib/Particle/ParticleRenderService.h"

#include "QXLib/Particle/ParticleBankTable.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/QX_CParticleEdit.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"

namespace {

constexpr float kWorldUnit = 1.0f / 30.0f;

class ParticleRenderService : public QXDX_ParticleService {
public:
    bool GetScene(uint32_t scene, uint32_t state[12], uint32_t* count) override
    {
        ParticleManager* manager = ParticleManager::GetInstance();
        if (scene >= manager->GetScenesInUse())
            return false;
        const QX_CParticleScene* s = manager->GetScene(scene);
        if (!s)
            return false;
        // The key's word 11 wraps round to the front, and words 0 to 10 move up: the texture bank
        // at key word 7 arrives as word 8.
        state[0] = s->state[11];
        for (int k = 0; k < 11; ++k)
            state[k + 1] = s->state[k];
        *count = s->prepared ? s->count : 0;
        return true;
    }

    bool GetParticle(uint32_t scene, uint32_t i, QXDX_ParticleCorner corners[4]) override
    {
        const QX_CParticleScene* s = ParticleManager::GetInstance()->GetScene(scene);
        // The cast holds because InitParticleSystem fills the pool through
        // QX_CParticleEditFactory.
        const auto* p = s ? static_cast<const QX_CParticleEdit*>(s->GetSorted(i)) : nullptr;
        if (!p)
            return false;
        for (int c = 0; c < 4; ++c) {
            // The four corners share one centre and differ in offset and uv; an offset of 15
            // becomes 0.5.
            for (int k = 0; k < 3; ++k)
                corners[c].position[k] = p->worldPosition[k];
            corners[c].colour = p->colour;
            corners[c].offset[0] = p->corner[c][0] * kWorldUnit;
            corners[c].offset[1] = p->corner[c][1] * kWorldUnit;
            corners[c].uv[0] = p->uv[c][0];
            corners[c].uv[1] = p->uv[c][1];
            corners[c].extra[0] = p->rotation;
            corners[c].extra[1] = p->spin;
        }
        return true;
    }

    int32_t FindTexture(uint32_t nameWord) override
    {
        return ParticleBankTable::GetInstance()->GetTextureListHandle(static_cast<int32_t>(nameWord));
    }
};

ParticleRenderService g_service;

} // namespace

void InstallParticleRenderService() { QXDX_CRenderer::SetParticleService(&g_service); }

void RemoveParticleRenderService() { QXDX_CRenderer::SetParticleService(nullptr); }
