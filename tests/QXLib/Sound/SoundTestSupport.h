#pragma once
// Shared pieces of the sound engine tests: banks written by the bank writer, the engine
// started on the headless output, and the engine assertions captured instead of shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "QXLib/Sound/QX_CSoundBank_XACT.h"
#include "QXLib/Sound/QX_CSoundEngine_XACT.h"
#include "QXLib/System/QX_Report.h"
#include "platform/Audio.h"
#include "xactwriter/XactWriter.h"

namespace sound_test {

inline std::vector<std::string>& Assertions()
{
    static std::vector<std::string> messages;
    return messages;
}

inline int CaptureAssertion(int result, const char*, const char*, int, const char*, unsigned char*, const char* message)
{
    if (!result)
        Assertions().push_back(message ? message : "");
    return 0;
}

// Waves at 8,000 Hz: "click" 100 ms, "swoosh" 250 ms, "bell" 500 ms.
inline xact_tools::BankSet MakeBanks(const std::string& name = "se")
{
    xact_tools::BankSet banks;
    std::string error;
    EXPECT_TRUE(xact_tools::WriteSimpleBankSet(name, {"click", "swoosh", "bell"},
                                               {xact_tools::MakeToneWave(8000, 800), xact_tools::MakeToneWave(8000, 2000),
                                                xact_tools::MakeToneWave(8000, 4000)},
                                               &banks, &error))
        << error;
    return banks;
}

// The engine on the headless output with the standard settings and the bank table, for
// tests whose fixture is something else; Stop releases everything again.
class HeadlessSoundEngine {
public:
    // False (with a test failure) when the engine did not start.
    bool Start(int32_t bankObjects)
    {
        Assertions().clear();
        previousHook_ = QX_SetAssertHook(CaptureAssertion);
        plat::audio::SetDefaultBackend(plat::audio::Backend::Headless);
        started_ = true;
        banks = MakeBanks();
        if (Engine().Initialize(banks.settings.bytes.data(), int32_t(banks.settings.bytes.size())) != 1) {
            ADD_FAILURE() << "the sound engine did not start";
            return false;
        }
        control = plat::audio::GetHeadlessControl(Engine().GetEngine());
        if (!control) {
            ADD_FAILURE() << "no headless sound output";
            return false;
        }
        control->SetWorkStepMicroseconds(0);
        Manager().Create(bankObjects, new QX_CSoundBankFactory_XACT(), &Engine());
        return true;
    }
    void Stop()
    {
        if (!started_)
            return;
        started_ = false;
        Manager().Release();
        Engine().ShutDown();
        plat::audio::SetDefaultBackend(plat::audio::Backend::Default);
        QX_SetAssertHook(previousHook_);
        control = nullptr;
    }

    static QX_CSoundEngine_XACT& Engine() { return QX_CSoundEngine_XACT::GetInstance(); }
    static QX_CSoundBankManager& Manager() { return QX_CSoundBankManager::GetInstance(); }

    // The calls logged since the last ClearCalls that start with `prefix`.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& line : control->Calls())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    xact_tools::BankSet banks;
    plat::audio::HeadlessControl* control = nullptr;

private:
    bool started_ = false;
    QX_AssertHook previousHook_ = nullptr;
};

// The engine on the headless output with the standard settings, the bank table with room
// for 8 objects; everything is released again afterwards.
class SoundEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine_.Start(8));
        banks_ = engine_.banks;
        control_ = engine_.control;
    }
    void TearDown() override { engine_.Stop(); }

    static QX_CSoundEngine_XACT& Engine() { return QX_CSoundEngine_XACT::GetInstance(); }
    static QX_CSoundBankManager& Manager() { return QX_CSoundBankManager::GetInstance(); }

    // A new bank object with `slots` cue slots and the standard banks.
    QX_CSoundBank_XACT* MakeBank(int32_t slots, const xact_tools::BankSet* banks = nullptr)
    {
        if (banks == nullptr)
            banks = &banks_;
        int32_t handle = -1;
        EXPECT_EQ(Manager().CreateBank(&handle), 1);
        auto* bank = static_cast<QX_CSoundBank_XACT*>(Manager().GetSoundBank(handle));
        bank->CreateCueSlots(slots);
        EXPECT_EQ(bank->AddWaveBank(banks->waveBank.data(), uint32_t(banks->waveBank.size())), 1);
        EXPECT_EQ(bank->AddSoundBank(banks->soundBank.data(), uint32_t(banks->soundBank.size())), 1);
        return bank;
    }

    std::vector<std::string> CallsStartingWith(const std::string& prefix) const
    {
        return engine_.CallsStartingWith(prefix);
    }

    HeadlessSoundEngine engine_;
    xact_tools::BankSet banks_;
    plat::audio::HeadlessControl* control_ = nullptr;
};

} // namespace sound_test
