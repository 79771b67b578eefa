// The game's start-up connections: every hook set, the class generator handing out the
// subsystems' factories, and the hooks doing their subsystems' work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/Event/ParticleNameLookup.h"
#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Event/TZ_CEventInstance.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Model/QX_CModel_MUA.h"
#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Text/FontManager.h"
#include "TZSrc/System/GAMESTEAM_CClassGenerator.h"
#include "TZSrc/System/GAME_InstallStartupHooks.h"
#include "TZSrc/System/GAME_StartupHooks.h"
#include "TZSrc/Text/TZ_CFontBase.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "particle/ParticleWriter.h"

namespace {

// Installs the start-up hooks before each test and checks what can be reached through them: the
// hook record, the class generator's factories, the font manager's levels, the loaded particle
// banks and a task list. The hook record, the generated factories and the particle name lookup are
// shared by the whole process, so the fixture clears them after each test. The tests that load
// particle data or fonts also undo that themselves, because the fixture's clean-up does not cover
// it.
class InstalledHooks : public ::testing::Test {
protected:
    void SetUp() override { GAME_InstallStartupHooks(); }
    void TearDown() override
    {
        // Assigning freshly built records drops the installed entries, so a later test in the same
        // process cannot pass on hooks left over from this one.
        GAME_GetStartupHooks() = GAME_StartupHooks();
        GAMESTEAM_GetGeneratedFactories() = GAMESTEAM_GeneratedFactories();
        SetParticleNameLookup(nullptr);
    }
};

TEST_F(InstalledHooks, NoStartUpHookIsLeftUnset)
{
    EXPECT_EQ(GAME_MissingStartupHooks(), "");
}

TEST_F(InstalledHooks, TheClassGeneratorHandsOutEverySubsystemsFactory)
{
    GAMESTEAM_CClassGenerator generator;
    // dynamic_cast gives null both for a missing factory and for one of another type, so one check
    // covers both failures.
    EXPECT_NE(dynamic_cast<QXDX_CMovieTextureFactory*>(generator.GetTextureListFactory(4)), nullptr);
    EXPECT_NE(dynamic_cast<QX_CModelFactory_MUA*>(generator.GetModelFactory(1)), nullptr);
    EXPECT_NE(generator.GetEventFactory(0), nullptr);
    EXPECT_NE(generator.GetEventInstanceFactory(0), nullptr);
    EXPECT_EQ(generator.GetVirtualKeyboard(), &GAMESTEAM_VirtualKeyboard::GetInstance());
    // Still only for their kinds and flags.
    EXPECT_EQ(generator.GetModelFactory(2), nullptr);
    EXPECT_EQ(generator.GetEventFactory(1), nullptr);
}

TEST_F(InstalledHooks, TheFontLevelHookKeepsTheFontsMadeSoFar)
{
    FontManager* fonts = FontManager::GetInstance();
    fonts->Init(1, 4);
    TZ_CFontFactory_SystemFont factory;
    int32_t handle = -1;
    ASSERT_TRUE(fonts->AddFont(&factory, &handle));
    ASSERT_TRUE(fonts->AddFont(&factory, &handle));
    // Two fonts exist when the level is marked and a third is added after it. Releasing to level 0
    // must drop only the third: 3 - 1 = 2.
    GAME_GetStartupHooks().markFontLevel();
    ASSERT_TRUE(fonts->AddFont(&factory, &handle));
    fonts->ReleaseToLevel(0);
    EXPECT_EQ(fonts->GetFontTable().GetCount(), 2);
    fonts->Init(0, 0);
}

// Event files and model packs find particles by name in the loaded banks.
TEST_F(InstalledHooks, ParticleNamesAreLookedUpInTheLoadedBanks)
{
    struct NoTexture final : ParticleTextureLoader {
        int32_t CreateTexture(const uint8_t*, uint32_t, float* w, float* h) override
        {
            *w = *h = 8.0f;
            // The stub makes no texture and ignores the bytes it gets, which is why sixteen zero
            // bytes are enough for the image package below.
            return 0;
        }
    } loader;
    SetParticleTextureLoader(&loader);
    particle_tools::BankDesc bank;
    // The order matters: records are numbered from 0 as they are pushed, so "spark" is 0 and
    // "puff" is 1 in the lookups below.
    for (const char* name : {"spark", "puff"}) {
        particle_tools::RecordDesc r;
        r.name = name;
        bank.records.push_back(r);
    }
    std::vector<uint8_t> data, image;
    std::string error;
    ASSERT_TRUE(particle_tools::BuildDataPackage(bank, data, &error)) << error;
    ASSERT_TRUE(particle_tools::BuildImagePackage(std::vector<uint8_t>(16, 0), image, &error)) << error;
    QX_CPackage dataPackage, imagePackage;
    ASSERT_TRUE(dataPackage.Open(data.data(), data.size(), "data", &error)) << error;
    ASSERT_TRUE(imagePackage.Open(image.data(), image.size(), "image", &error)) << error;
    ASSERT_EQ(LoadParticleBank(&dataPackage, &imagePackage, 0), 1);

    EXPECT_EQ(LookupParticleNumber("puff"), 1);
    EXPECT_EQ(LookupParticleNumber("spark"), 0);
    EXPECT_LT(LookupParticleNumber("nothing"), 0);

    // The loader is a local registered by its address, so it has to be unregistered before the
    // test returns.
    ShutdownParticleSystem();
    SetParticleTextureLoader(nullptr);
}

TEST_F(InstalledHooks, TheParticleStepAddsTheParticleTask)
{
    QX_TaskList tasks;
    EXPECT_EQ(GAME_GetStartupHooks().initParticle(tasks), 1);
    // The search goes by priority alone; the cast that follows proves the task found is the
    // particle task.
    const QX_TaskSerchEngine_PriorityEqual particles(QX_TASKPRI_PARTICLE);
    EXPECT_NE(dynamic_cast<GAME_CParticleTask*>(tasks.SearchTask(&particles)), nullptr);
    ShutdownParticleSystem();
}

} // namespace
