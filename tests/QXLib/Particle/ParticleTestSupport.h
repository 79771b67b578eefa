#pragma once
// Shared set-up of the particle tests: pools of a chosen size, banks built with the
// particle writer and loaded into slots, a fake texture loader, the random source seeded,
// and a private working folder for the report log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleBankTable.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleRandom.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Particle/QX_CParticleBaseData.h"
#include "QXLib/Particle/QX_CParticleEdit.h"
#include "QXLib/Particle/QX_CParticleGroupEdit.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/System/QX_Report.h"
#include "particle/ParticleWriter.h"
#include "support/AssertHookSwap.h"
#include "support/TestFolders.h"

namespace particletest {

using particle_tools::BankDesc;
using particle_tools::RecordDesc;

// Every bank gets texture list 7 of 64 x 32 texels.
class FakeTextureLoader : public ParticleTextureLoader {
public:
    int32_t CreateTexture(const uint8_t*, uint32_t, float* w, float* h) override
    {
        ++calls;
        *w = 64.0f;
        *h = 32.0f;
        return 7;
    }
    int calls = 0;
};

// A record of `count` particles that stand still at the emitter, opaque white, 10 x 10.
inline RecordDesc StillRecord(const char* name, uint32_t count = 1)
{
    RecordDesc r;
    r.name = name;
    r.countMax = r.countMin = count;
    r.anime.startColour = r.anime.middleColour = r.anime.endColour = 0xFFFFFFFFu;
    r.anime.startSizeMax[0] = r.anime.startSizeMax[1] = 10.0f;
    r.anime.startSizeMin[0] = r.anime.startSizeMin[1] = 10.0f;
    r.anime.rect[2] = 64.0f;
    r.anime.rect[3] = 32.0f;
    r.emit.particleScale = 1.0f;
    r.move.drag = 1.0f;
    return r;
}

class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failing step writes "assert.txt" into the working folder.
        folder.emplace("ferrolune-particle-");
        quietAsserts.Install(nullptr);
        ShutdownParticleSystem();
        SetParticleDebugParams(nullptr);
        SetParticleTextureLoader(&loader);
        ParticleSeedRand(12345);
        ParticleBankTable::GetInstance()->Allocate(ParticleBankTable::kSlotCount);
        RenderCommandBuffer::GetInstance()->Init(0x10000);
    }

    void TearDown() override
    {
        ShutdownParticleSystem();
        SetParticleTextureLoader(nullptr);
        SetParticleDebugParams(nullptr);
        RenderCommandBuffer::GetInstance()->Reset();
        folder.reset();
        QX_ResetReportLogForTests();
        quietAsserts.Restore();
    }

    // Pools of the given sizes (the game uses 10000, 1024, 512, 256).
    void MakePools(uint32_t particles = 200, uint32_t groups = 64, uint32_t works = 16, uint32_t scenes = 16)
    {
        ParticleManager* m = ParticleManager::GetInstance();
        QX_CParticleEditFactory pf;
        QX_CParticleGroupEditFactory gf;
        ASSERT_EQ(m->CreateParticles(&pf, particles), 1);
        ASSERT_EQ(m->CreateGroups(&gf, groups), 1);
        ASSERT_EQ(m->CreateWorks(works), 1);
        ASSERT_EQ(m->CreateScenes(scenes), 1);
    }

    // Builds the bank's packages (kept by the fixture) and loads them into `slot`.
    void LoadBank(const BankDesc& bank, int32_t slot)
    {
        std::string error;
        auto& data = m_packages.emplace_back();
        ASSERT_TRUE(particle_tools::BuildDataPackage(bank, data, &error)) << error;
        LoadPackages(data, slot);
    }

    void LoadPackages(const std::vector<uint8_t>& data, int32_t slot)
    {
        std::string error;
        auto& image = m_packages.emplace_back();
        ASSERT_TRUE(particle_tools::BuildImagePackage(std::vector<uint8_t>(16, 0), image, &error)) << error;
        QX_CPackage d, i;
        ASSERT_TRUE(d.Open(data.data(), data.size(), "data", &error)) << error;
        ASSERT_TRUE(i.Open(image.data(), image.size(), "image", &error)) << error;
        ASSERT_EQ(LoadParticleBank(&d, &i, slot), 1);
    }

    // Starts record `record` of bank `bank` at `position`; the effect id, or -1.
    int32_t Start(int32_t bank, int32_t record, const float position[3] = nullptr, uint32_t effectFlags = 0,
                  uint32_t flags = 0)
    {
        ParticleStartParam p;
        p.bank = bank;
        p.record = record;
        p.effectFlags = effectFlags;
        p.flags = flags;
        p.frontLayer = 39;
        p.backLayer = 53;
        if (position)
            for (int k = 0; k < 3; ++k)
                p.position[k] = position[k];
        int32_t id = -1;
        p.outId = &id;
        return ParticleManager::GetInstance()->StartEffect(&p) ? id : -1;
    }

    static QX_CParticleWork* Work(int32_t id)
    {
        for (QX_ListNode* n = ParticleManager::GetInstance()->GetActiveWorks().head; n; n = n->next)
            if (static_cast<QX_CParticleWork*>(n)->id == id)
                return static_cast<QX_CParticleWork*>(n);
        return nullptr;
    }

    static QX_CParticleGroupEdit* Root(int32_t id)
    {
        QX_CParticleWork* w = Work(id);
        return w ? static_cast<QX_CParticleGroupEdit*>(w->GetRootGroup()) : nullptr;
    }

    // The particles of a group in list order (live, then drawn).
    static std::vector<QX_CParticleEdit*> Particles(QX_CParticleGroup* g)
    {
        std::vector<QX_CParticleEdit*> out;
        for (QX_LooseList* list : {&g->liveParticles, &g->drawnParticles})
            for (QX_ListNode* n = list->head; n; n = n->next)
                out.push_back(static_cast<QX_CParticleEdit*>(n));
        return out;
    }

    static size_t ActiveCount() { return static_cast<size_t>(ParticleManager::GetInstance()->GetActiveWorks().GetCount()); }

    FakeTextureLoader loader;

private:
    std::optional<test_support::PrivateWorkingFolder> folder;
    fltest::AssertHookSwap quietAsserts;
    std::deque<std::vector<uint8_t>> m_packages;   // stable addresses
};

} // namespace particletest
