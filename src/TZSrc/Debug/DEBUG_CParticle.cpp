/*
 * Every frame this polls the particle manager for six counts, then pushes the update switch and
 * prints the counts with the selected effect's name and scale.
 */
#include "TZSrc/Debug/DEBUG_CParticle.h"

#include "QXLib/Particle/ParticleManager.h"

namespace {
} // namespace

void DEBUG_CParticle::Run()
{
    Print(kTitleLine, kColourItem, "-------- Particle Debug --------");
    ParticleManager* particles = ParticleManager::GetInstance();
    // A failed count query ends the frame here, so the update switch is not passed on either.
    if (!particles->GetParticleCounts(counts)) {
        Print(kTitleLine + 1, kColourItem, "no particle data");
        return;
    }
    particles->SetUpdateEnable(updateEnable);
    const char* name = ParticleManager::GetParticleEffectName(uint32_t(effect));
    Printf(kTitleLine + 1, kColourItem, "work %u group %u scene %u particle %u node %u record %u", counts[0], counts[1],
           counts[2], counts[3], counts[4], counts[5]);
    Printf(kTitleLine + 2, kColourItem, "update[%d] effect[%d] %.31s scale[%.1f]", int(updateEnable), int(effect),
           name ? name : "", test.scale);
}
