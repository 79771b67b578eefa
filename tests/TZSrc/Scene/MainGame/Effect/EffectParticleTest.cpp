// The pool's particle records on the real particle system: a particle record starts its
// particle effect; the effect's end stops it, and clearing the pool (the race rule's end)
// stops every such particle instead of leaving it running into the next round. Particle
// ids start at 0: the first particle of all is stopped like any other. A numbered effect
// plays its built-in particle.
#include <gtest/gtest.h>

#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Particle/ParticleTestSupport.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"

namespace {

constexpr uint32_t kTableBuffer = 160;

// "sparks" shows the particle record "spark" (standing still, never dying) for 1000 frames,
// "blink" for 2.
constexpr const char* kTable = R"({
  "PaletteItemOffset": 0,
  "EffectList": [
    {"EffectName": "sparks", "PaletteID": -1, "IsParticle": true, "AnimData": [{"Image": "spark", "Frame": 1000}]},
    {"EffectName": "blink", "PaletteID": -1, "IsParticle": true, "AnimData": [{"Image": "spark", "Frame": 2}]}
  ]
})";

class EffectParticles : public particletest::ParticleFixture {
protected:
    void SetUp() override
    {
        ParticleFixture::SetUp();
        MakePools();
        particletest::BankDesc bank;
        bank.records.push_back(particletest::StillRecord("spark"));
        bank.records.push_back(particletest::StillRecord("ef_airdashf"));
        LoadBank(bank, 0);
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        const size_t n = std::strlen(kTable);
        ASSERT_EQ(buffers.Alloc(kTableBuffer, static_cast<int32_t>(n)), 1);
        std::memcpy(buffers.GetBuffer(kTableBuffer), kTable, n);
        effects_.Setup(nullptr, nullptr);
    }
    void TearDown() override
    {
        effects_.Release();
        FileBufferTable::GetInstance().Free(kTableBuffer);
        ParticleFixture::TearDown();
    }
    int32_t Play(const char* name = "sparks")
    {
        const float at[3] = {0.0f, 0.0f, 0.0f};
        return effects_.Play(name, at, 0, 0, 0, nullptr, 0, 1.0f, 0, 0);
    }
    void Step(int32_t frames)
    {
        for (int32_t frame = 0; frame < frames; ++frame) {
            effects_.Update();
            UpdateParticles();
        }
    }

    game_EffectManager effects_;
};

TEST_F(EffectParticles, ClearingThePoolStopsTheParticlesOfItsEffects)
{
    ASSERT_NE(Play(), 0);
    ASSERT_NE(Play(), 0);
    Step(3);
    EXPECT_EQ(ActiveCount(), 2u) << "each effect runs its particle";
    effects_.ClearAll();
    UpdateParticles();
    EXPECT_EQ(ActiveCount(), 0u) << "no particle outlives the clear";
}

TEST_F(EffectParticles, AnEffectsEndStopsItsParticle)
{
    ASSERT_NE(Play("blink"), 0);
    Step(1);
    EXPECT_EQ(ActiveCount(), 1u);
    Step(4);
    EXPECT_EQ(ActiveCount(), 0u) << "gone with its effect";
}

// A numbered effect is one of the built-in particles (1, the air dash's front): it runs on
// the particle system and gives no effect object.
TEST_F(EffectParticles, ANumberedEffectPlaysItsBuiltInParticle)
{
    const float at[3] = {1.0f, 0.0f, 2.0f};
    EffectPlayRequest request;
    request.position = at;
    EXPECT_EQ(effects_.PlayNumberedEffect(1, request), nullptr);
    UpdateParticles();
    EXPECT_EQ(ActiveCount(), 1u);
}

}  // namespace
