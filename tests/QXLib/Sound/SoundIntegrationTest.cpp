// The engine on the real output: banks written by the bank writer loaded into FAudio with
// SDL's dummy audio driver, a cue played by name until it ends. The waits are bounded;
// nothing is asserted about how long they took.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "SoundTestSupport.h"

namespace {

using namespace sound_test;

TEST(SoundIntegration, CueLoadedIntoFaudioPlaysByNameAndStops)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Assertions().clear();
    const QX_AssertHook previous = QX_SetAssertHook(CaptureAssertion);
    plat::audio::SetDefaultBackend(plat::audio::Backend::FAudio);

    std::string error;
    xact_tools::BankSet banks;
    // 300 ms at 22,050 Hz: 18 frames.
    ASSERT_TRUE(xact_tools::WriteSimpleBankSet("jingles", {"fanfare"}, {xact_tools::MakeToneWave(22050, 6615)}, &banks,
                                               &error))
        << error;
    QX_CSoundEngine_XACT& engine = QX_CSoundEngine_XACT::GetInstance();
    ASSERT_EQ(engine.Initialize(banks.settings.bytes.data(), int32_t(banks.settings.bytes.size())), 1);
    EXPECT_EQ(plat::audio::GetHeadlessControl(engine.GetEngine()), nullptr);
    QX_CSoundBankManager& manager = QX_CSoundBankManager::GetInstance();
    manager.Create(4, new QX_CSoundBankFactory_XACT(), &engine);
    int32_t handle = -1;
    ASSERT_EQ(manager.CreateBank(&handle), 1);
    QX_CSoundBank* bank = manager.GetSoundBank(handle);
    bank->CreateCueSlots(2);
    ASSERT_EQ(bank->AddWaveBank(banks.waveBank.data(), uint32_t(banks.waveBank.size())), 1);
    ASSERT_EQ(bank->AddSoundBank(banks.soundBank.data(), uint32_t(banks.soundBank.size())), 1);
    EXPECT_TRUE(Assertions().empty());

    const int32_t slot = bank->PlayCueByName(nullptr, "FANFARE", QX_SoundPlayParams{});
    ASSERT_EQ(slot, 0);
    char name[64];
    EXPECT_TRUE(bank->IsCuePlaying(slot, name));
    EXPECT_STREQ(name, "fanfare");
    EXPECT_EQ(bank->GetCueLength(slot), 18);

    // Frames as the sound controller runs them, until the cue has ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (bank->IsCuePlaying(slot, nullptr) && std::chrono::steady_clock::now() < deadline) {
        engine.DoWork();
        manager.UpdateAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_FALSE(bank->IsCuePlaying(slot, nullptr));
    manager.UpdateAll();
    EXPECT_FALSE(static_cast<QX_CSoundBank_XACT*>(bank)->GetCueSlot(slot)->InUse());

    manager.Release();
    engine.ShutDown();
    plat::audio::SetDefaultBackend(plat::audio::Backend::Default);
    QX_SetAssertHook(previous);
}

} // namespace
