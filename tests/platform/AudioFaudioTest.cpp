// The real sound output: banks written by the bank writer, loaded into FAudio's FACT with
// SDL's dummy audio driver, played in real time. Waits are bounded and short; nothing is
// asserted about how long anything took.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/Audio.h"
#include "xactwriter/XactWriter.h"

namespace {

using namespace plat::audio;

class FaudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        // 300 ms at 22,050 Hz.
        ASSERT_TRUE(xact_tools::WriteSimpleBankSet("fx", {"chime", "thud"},
                                                   {xact_tools::MakeToneWave(22050, 6615),
                                                    xact_tools::MakeToneWave(22050, 2205)},
                                                   &banks_, &error))
            << error;
        engine_ = CreateEngine(Backend::FAudio);
        ASSERT_NE(engine_, nullptr);
        RuntimeParameters params;
        params.globalSettings = banks_.settings.bytes.data();
        params.globalSettingsSize = uint32_t(banks_.settings.bytes.size());
        ASSERT_EQ(engine_->Initialize(params), kOk) << engine_->GetLastError();
    }

    // Objects are freed only by their own Destroy, also after the engine has gone.
    void TearDown() override
    {
        if (soundBank_)
            soundBank_->Destroy();
        if (waveBank_)
            waveBank_->Destroy();
    }

    void LoadBanks()
    {
        ASSERT_EQ(engine_->CreateInMemoryWaveBank(banks_.waveBank.data(), uint32_t(banks_.waveBank.size()), 0, 0,
                                                  &waveBank_),
                  kOk)
            << engine_->GetLastError();
        ASSERT_EQ(engine_->CreateSoundBank(banks_.soundBank.data(), uint32_t(banks_.soundBank.size()), 0, 0,
                                           &soundBank_),
                  kOk)
            << engine_->GetLastError();
    }

    // Runs the engine until the cue leaves the playing state or a few seconds pass.
    uint32_t WaitWhilePlaying(Cue* cue)
    {
        uint32_t state = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            engine_->DoWork();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            cue->GetState(&state);
        } while ((state & kStatePlaying) && std::chrono::steady_clock::now() < deadline);
        return state;
    }

    xact_tools::BankSet banks_;
    std::unique_ptr<Engine> engine_;
    WaveBank* waveBank_ = nullptr;
    SoundBank* soundBank_ = nullptr;
};

TEST_F(FaudioTest, PlaysACueByNameUntilItStops)
{
    LoadBanks();
    const uint16_t index = soundBank_->GetCueIndex("chime");
    ASSERT_EQ(index, 0);
    Cue* cue = nullptr;
    ASSERT_EQ(soundBank_->Prepare(index, 0, 0, &cue), kOk) << engine_->GetLastError();
    CueInstanceProperties props;
    ASSERT_EQ(cue->GetProperties(&props), kOk);
    EXPECT_STREQ(props.friendlyName, "chime");
    EXPECT_EQ(props.numTracks, 1);
    EXPECT_EQ(props.firstTrackDurationMs, 300u);

    ASSERT_EQ(cue->Play(), kOk);
    uint32_t state = 0;
    cue->GetState(&state);
    EXPECT_TRUE(state & kStatePlaying);
    EXPECT_TRUE(WaitWhilePlaying(cue) & kStateStopped);
    EXPECT_EQ(cue->Destroy(), kOk);
}

TEST_F(FaudioTest, VariablesCategoriesAndMatrixReachTheEngine)
{
    LoadBanks();
    Cue* cue = nullptr;
    ASSERT_EQ(soundBank_->Prepare(1, 0, 0, &cue), kOk);
    const uint16_t volume = cue->GetVariableIndex("Volume");
    ASSERT_NE(volume, kInvalidIndex);
    EXPECT_EQ(cue->SetVariable(volume, -85.0f), kOk);
    const float matrix[2] = {0.0f, 2.0f};
    EXPECT_EQ(cue->SetMatrixCoefficients(1, 2, matrix), kOk);
    ASSERT_EQ(cue->Play(), kOk);
    const uint16_t music = engine_->GetCategory("Music");
    ASSERT_NE(music, kInvalidIndex);
    EXPECT_EQ(engine_->SetVolume(music, 0.25f), kOk);
    EXPECT_EQ(cue->Stop(kStopImmediate), kOk);
    uint32_t state = 0;
    cue->GetState(&state);
    EXPECT_TRUE(state & kStateStopped);
    cue->Destroy();
}

TEST_F(FaudioTest, DestroyingTheWaveBankUnderAPlayingCueLeavesItDeadNotDangling)
{
    LoadBanks();
    Cue* cue = nullptr;
    ASSERT_EQ(soundBank_->Prepare(0, 0, 0, &cue), kOk);
    ASSERT_EQ(cue->Play(), kOk);
    ASSERT_EQ(waveBank_->Destroy(), kOk);
    waveBank_ = nullptr;
    uint32_t state = 0;
    EXPECT_EQ(cue->GetState(&state), kOk);
    EXPECT_EQ(state, kStateStopped);
    EXPECT_EQ(cue->Play(), kErrDead);
    engine_->DoWork();
    // Without the wave bank the cue cannot be prepared again.
    Cue* again = nullptr;
    EXPECT_EQ(soundBank_->Prepare(0, 0, 0, &again), kErrNoWaveBank);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(cue->Destroy(), kOk);
}

TEST_F(FaudioTest, CorruptBanksAreRefusedAndTheEngineGoesOn)
{
    std::vector<uint8_t> cut(banks_.soundBank.begin(), banks_.soundBank.end() - 7);
    SoundBank* bad = nullptr;
    EXPECT_EQ(engine_->CreateSoundBank(cut.data(), uint32_t(cut.size()), 0, 0, &bad), kErrInvalidData);
    EXPECT_EQ(bad, nullptr);
    EXPECT_FALSE(engine_->GetLastError().empty());
    std::vector<uint8_t> wrong = banks_.waveBank;
    wrong[0] = 'X';
    WaveBank* badWaves = nullptr;
    EXPECT_EQ(engine_->CreateInMemoryWaveBank(wrong.data(), uint32_t(wrong.size()), 0, 0, &badWaves),
              kErrInvalidData);
    LoadBanks();
    Cue* cue = nullptr;
    ASSERT_EQ(soundBank_->Prepare(1, 0, 0, &cue), kOk);
    ASSERT_EQ(cue->Play(), kOk);
    cue->Destroy();
}

TEST_F(FaudioTest, ShutDownWithLiveObjectsTurnsThemDead)
{
    LoadBanks();
    Cue* cue = nullptr;
    ASSERT_EQ(soundBank_->Prepare(0, 0, 0, &cue), kOk);
    ASSERT_EQ(cue->Play(), kOk);
    ASSERT_EQ(engine_->ShutDown(), kOk);
    uint32_t state = 0;
    cue->GetState(&state);
    EXPECT_EQ(state, kStateStopped);
    engine_.reset();
    EXPECT_EQ(cue->Destroy(), kOk);
    EXPECT_EQ(soundBank_->Destroy(), kOk);
    EXPECT_EQ(waveBank_->Destroy(), kOk);
    soundBank_ = nullptr;
    waveBank_ = nullptr;
}

// Complex sounds (loops, a volume curve) and wave variations go through FACT's parser and
// mixer as well.
TEST_F(FaudioTest, LoopsCurvesAndVariationsPlay)
{
    std::string error;
    xact_tools::WaveBankDesc waves;
    waves.name = "loops";
    waves.waves = {xact_tools::MakeToneWave(11025, 1102), xact_tools::MakeToneWave(16000, 800, 2, 8)};
    std::vector<uint8_t> waveImage;
    ASSERT_TRUE(xact_tools::WriteWaveBank(waves, &waveImage, &error)) << error;
    xact_tools::SoundBankDesc sounds;
    sounds.name = "loops";
    sounds.waveBanks = {"loops", "elsewhere"};
    xact_tools::CueDesc forever;
    forever.name = "forever";
    forever.wave = {0, 0};
    forever.loopCount = 255;
    forever.rpcCodes = banks_.settings.rpcCodes;
    xact_tools::CueDesc pick;
    pick.name = "pick";
    pick.variations = {{0, 1}, {0, 0}};
    xact_tools::CueDesc missing;
    missing.name = "missing";
    missing.variations = {{0, 1}, {1, 0}};
    sounds.cues = {forever, pick, missing};
    std::vector<uint8_t> soundImage;
    ASSERT_TRUE(xact_tools::WriteSoundBank(sounds, &soundImage, &error)) << error;

    WaveBank* waveBank = nullptr;
    SoundBank* soundBank = nullptr;
    ASSERT_EQ(engine_->CreateInMemoryWaveBank(waveImage.data(), uint32_t(waveImage.size()), 0, 0, &waveBank), kOk)
        << engine_->GetLastError();
    ASSERT_EQ(engine_->CreateSoundBank(soundImage.data(), uint32_t(soundImage.size()), 0, 0, &soundBank), kOk)
        << engine_->GetLastError();

    Cue* loop = nullptr;
    ASSERT_EQ(soundBank->Prepare(0, 0, 0, &loop), kOk) << engine_->GetLastError();
    CueInstanceProperties props;
    loop->GetProperties(&props);
    EXPECT_EQ(props.firstTrackDurationMs, 0u); // loops for ever
    ASSERT_EQ(loop->Play(), kOk);
    EXPECT_EQ(loop->SetVariable(loop->GetVariableIndex("Volume"), -40.0f), kOk);
    Cue* variation = nullptr;
    ASSERT_EQ(soundBank->Prepare(1, 0, 0, &variation), kOk) << engine_->GetLastError();
    variation->GetProperties(&props);
    EXPECT_EQ(props.numVariations, 2);
    EXPECT_EQ(props.firstTrackDurationMs, 50u);
    ASSERT_EQ(variation->Play(), kOk);
    Cue* refused = nullptr;
    EXPECT_EQ(soundBank->Prepare(2, 0, 0, &refused), kErrNoWaveBank);
    EXPECT_NE(engine_->GetLastError().find("\"elsewhere\" is not loaded"), std::string::npos);

    // The variation ends by itself; the endless loop still plays after it.
    EXPECT_TRUE(WaitWhilePlaying(variation) & kStateStopped);
    uint32_t state = 0;
    loop->GetState(&state);
    EXPECT_TRUE(state & kStatePlaying);
    loop->Stop(0);
    loop->GetState(&state);
    EXPECT_FALSE(state & kStatePlaying);
    loop->Destroy();
    variation->Destroy();
    soundBank->Destroy();
    waveBank->Destroy();
}

TEST(Audio3D, PanPositionsGiveDistanceAndAngle)
{
    Instance3D instance;
    ASSERT_EQ(Initialize3D(0x3, 343.5f, &instance), kOk);
    const CurvePoint flat[2] = {{0.0f, 1.0f}, {1.0f, 1.0f}};
    const DistanceCurve curve{flat, 2};
    struct Case {
        float pan;
        float distance;
        float angle;
    };
    const float quarter = 1.5707964f;
    // An emitter on the listener has no direction; its angle only has to be a number.
    const float any = -1.0f;
    for (const Case& c : {Case{1.0f, 1.0f, quarter}, Case{-0.5f, 0.5f, quarter}, Case{0.0f, 0.0f, any}}) {
        Listener listener;
        Emitter emitter;
        emitter.position = {c.pan, 0.0f, 0.0f};
        emitter.volumeCurve = &curve;
        emitter.lfeCurve = &curve;
        float matrix[2] = {};
        DspSettings dsp;
        dsp.matrixCoefficients = matrix;
        ASSERT_EQ(Calculate3D(instance, listener, emitter, kCalculateMatrix | kCalculateDoppler | kCalculateEmitterAngle,
                              &dsp),
                  kOk);
        EXPECT_NEAR(dsp.emitterToListenerDistance, c.distance, 1e-5) << c.pan;
        if (c.angle == any)
            EXPECT_TRUE(std::isfinite(dsp.emitterToListenerAngle));
        else
            EXPECT_NEAR(dsp.emitterToListenerAngle, c.angle, 1e-4) << c.pan;
        EXPECT_NEAR(dsp.dopplerFactor, 1.0f, 1e-5) << c.pan;
    }
    DspSettings wrongChannels;
    float m[8] = {};
    wrongChannels.matrixCoefficients = m;
    wrongChannels.dstChannelCount = 6;
    EXPECT_EQ(Calculate3D(instance, Listener{}, Emitter{}, kCalculateMatrix, &wrongChannels), kErrInvalidCall);
    Instance3D none;
    EXPECT_EQ(Initialize3D(0, 343.5f, &none), kErrInvalidCall);
}

} // namespace
