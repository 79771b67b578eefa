// The headless sound engine: the shared model's checks and lifetimes, and the simulated
// cue states and lengths the engine's own tests build on.
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "xactwriter/XactWriter.h"

namespace {

using namespace plat::audio;

// Fixture for the engine tests. SetUp builds one bank set in memory, with the cues click (index 0)
// and swoosh (index 1), and initializes a headless engine from its settings. Loading the banks is
// left to each test, so a test can pick the order or leave one out.
class HeadlessAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // 100 ms and 250 ms at 8,000 Hz.
        ASSERT_TRUE(xact_tools::WriteSimpleBankSet("se", {"click", "swoosh"},
                                                   {xact_tools::MakeToneWave(8000, 800),
                                                    xact_tools::MakeToneWave(8000, 2000)},
                                                   &banks_, &error))
            << error;
        engine_ = CreateEngine(Backend::Headless);
        ASSERT_NE(engine_, nullptr);
        control_ = GetHeadlessControl(engine_.get());
        ASSERT_NE(control_, nullptr);
        // The parameters carry a bare pointer and a size into banks_, so the settings bytes must
        // stay where they are while the engine may read them.
        RuntimeParameters params;
        params.globalSettings = banks_.settings.bytes.data();
        params.globalSettingsSize = uint32_t(banks_.settings.bytes.size());
        ASSERT_EQ(engine_->Initialize(params), kOk) << engine_->GetLastError();
    }

    // Objects are freed only by their own Destroy, also after the engine has gone.
    void TearDown() override
    {
        // A bank pointer is null when the test never loaded that bank or destroyed it itself. A
        // test that destroys a bank must also null the member, or it is destroyed twice here.
        if (sounds_)
            sounds_->Destroy();
        if (waves_)
            waves_->Destroy();
    }

    // A failed ASSERT leaves only this helper; the calling test runs on.
    void LoadWaves()
    {
        ASSERT_EQ(engine_->CreateInMemoryWaveBank(banks_.waveBank.data(), uint32_t(banks_.waveBank.size()), 0, 0,
                                                  &waves_),
                  kOk);
    }
    void LoadSounds()
    {
        ASSERT_EQ(engine_->CreateSoundBank(banks_.soundBank.data(), uint32_t(banks_.soundBank.size()), 0, 0,
                                           &sounds_),
                  kOk);
    }
    // The result of GetState is not checked; a call that writes nothing reads as 0.
    uint32_t State(Cue* cue)
    {
        uint32_t state = 0;
        cue->GetState(&state);
        return state;
    }

    // Declared before engine_ so that it is destroyed after it: members go in reverse order, and
    // the engine was given pointers into these bytes.
    xact_tools::BankSet banks_;
    std::unique_ptr<Engine> engine_;
    // Borrowed from engine_ and not freed here; it must not be used once engine_ is reset.
    HeadlessControl* control_ = nullptr;
    WaveBank* waves_ = nullptr;
    SoundBank* sounds_ = nullptr;
};

TEST_F(HeadlessAudioTest, CueRunsForItsLengthInSimulatedTime)
{
    LoadWaves();
    LoadSounds();
    Cue* cue = nullptr;
    ASSERT_EQ(sounds_->Prepare(sounds_->GetCueIndex("swoosh"), 0, 0, &cue), kOk);
    CueInstanceProperties props;
    cue->GetProperties(&props);
    EXPECT_EQ(props.firstTrackDurationMs, 250u);
    EXPECT_EQ(State(cue), kStatePrepared);
    ASSERT_EQ(cue->Play(), kOk);
    // A cue that is already playing refuses a second Play, and the refusal does not disturb its
    // run.
    EXPECT_EQ(cue->Play(), kErrInvalidCall);
    // Each DoWork now advances the simulated clock by 100 ms. The 250 ms cue is still playing
    // after two steps (200 ms) and has stopped after the third (300 ms), with no real waiting.
    control_->SetWorkStepMicroseconds(100000);
    engine_->DoWork();
    engine_->DoWork();
    EXPECT_EQ(State(cue), kStatePlaying);
    engine_->DoWork();
    EXPECT_EQ(State(cue), kStateStopped);
    cue->Destroy();
    // Only one Play is expected, so the refused second call must leave no line in the log.
    const std::vector<std::string> expected = {"Prepare se 1", "Play se 1", "Destroy se 1"};
    std::vector<std::string> cueCalls;
    // Keeps the lines for cue 1 of bank "se", so other logged calls cannot upset the comparison.
    for (const std::string& line : control_->Calls())
        if (line.find(" se 1") != std::string::npos)
            cueCalls.push_back(line);
    EXPECT_EQ(cueCalls, expected);
}

TEST_F(HeadlessAudioTest, NamesAndIndicesComeFromTheBanks)
{
    LoadWaves();
    LoadSounds();
    EXPECT_EQ(sounds_->GetCueIndex("click"), 0);
    // Cue names match by exact case, as category names do below.
    EXPECT_EQ(sounds_->GetCueIndex("CLICK"), kInvalidIndex);
    uint16_t n = 0;
    sounds_->GetNumCues(&n);
    EXPECT_EQ(n, 2);
    waves_->GetNumWaves(&n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(engine_->GetCategory("Voice"), 6);
    EXPECT_EQ(engine_->GetCategory("voice"), kInvalidIndex);
    const uint16_t speed = engine_->GetGlobalVariableIndex("SpeedOfSound");
    ASSERT_NE(speed, kInvalidIndex);
    float value = 0.0f;
    EXPECT_EQ(engine_->GetGlobalVariable(speed, &value), kOk);
    EXPECT_FLOAT_EQ(value, 343.5f);
    // Cue variables are not global ones, and the other way round.
    EXPECT_EQ(engine_->GetGlobalVariableIndex("Volume"), kInvalidIndex);
    Cue* cue = nullptr;
    ASSERT_EQ(sounds_->Prepare(0, 0, 0, &cue), kOk);
    EXPECT_EQ(cue->GetVariableIndex("SpeedOfSound"), kInvalidIndex);
    const uint16_t volume = cue->GetVariableIndex("Volume");
    ASSERT_NE(volume, kInvalidIndex);
    // A value out of range is no error: the call returns kOk and stores the nearest limit, so -200
    // reads back as -96.
    EXPECT_EQ(cue->SetVariable(volume, -200.0f), kOk);
    cue->GetVariable(volume, &value);
    EXPECT_FLOAT_EQ(value, -96.0f); // clamped to the variable's range
    EXPECT_EQ(cue->SetVariable(0, 3.0f), kErrInvalidCall); // read-only
    EXPECT_EQ(cue->SetVariable(200, 3.0f), kErrInvalidCall);
    const float matrix[16] = {};
    // The array holds 16 floats and 1 x 9 needs only 9, so it is the channel counts that are
    // refused, not the size of the matrix.
    EXPECT_EQ(cue->SetMatrixCoefficients(1, 9, matrix), kErrInvalidCall);
    EXPECT_EQ(engine_->SetVolume(99, 1.0f), kErrInvalidCall);
    MixFormat mix;
    ASSERT_EQ(engine_->GetFinalMixFormat(&mix), kOk);
    EXPECT_EQ(mix.channels, 2u);
    cue->Destroy();
}

TEST_F(HeadlessAudioTest, CueCannotPrepareWithoutItsWaveBank)
{
    // The sound bank loads without its wave bank; the lack only shows when a cue is prepared.
    LoadSounds();
    Cue* cue = nullptr;
    EXPECT_EQ(sounds_->Prepare(0, 0, 0, &cue), kErrNoWaveBank);
    EXPECT_EQ(cue, nullptr);
    EXPECT_NE(engine_->GetLastError().find("\"se\" is not loaded"), std::string::npos);
    // The bank has two cues, so index 5 is refused as a bad call, even while the wave bank is also
    // absent.
    EXPECT_EQ(sounds_->Prepare(5, 0, 0, &cue), kErrInvalidCall);
    // Loading the wave bank late is enough: the sound bank already held finds it without being
    // loaded again.
    LoadWaves();
    EXPECT_EQ(sounds_->Prepare(0, 0, 0, &cue), kOk);
    cue->Destroy();
}

TEST_F(HeadlessAudioTest, ObjectsOutlivingWhatTheyBelongToTurnDead)
{
    LoadWaves();
    LoadSounds();
    Cue* a = nullptr;
    Cue* b = nullptr;
    ASSERT_EQ(sounds_->Prepare(0, 0, 0, &a), kOk);
    ASSERT_EQ(sounds_->Prepare(1, 0, 0, &b), kOk);
    a->Play();
    // The sound bank goes first: its cues stop and refuse further work.
    ASSERT_EQ(sounds_->Destroy(), kOk);
    // Nulled so that TearDown does not destroy it again; LoadSounds fills it anew below.
    sounds_ = nullptr;
    EXPECT_EQ(State(a), kStateStopped);
    EXPECT_EQ(b->Play(), kErrDead);
    // Stop still succeeds on a dead cue, so cleanup code need not ask first whether the bank is
    // alive.
    EXPECT_EQ(b->Stop(kStopImmediate), kOk);
    // Dead cues still have to be destroyed by their holder.
    a->Destroy();
    b->Destroy();

    // The wave bank was never destroyed, so the new sound bank can prepare cues at once.
    LoadSounds();
    ASSERT_EQ(sounds_->Prepare(0, 0, 0, &a), kOk);
    engine_.reset(); // the engine goes while a cue and both banks are held
    EXPECT_EQ(State(a), kStateStopped);
    EXPECT_EQ(a->Destroy(), kOk);
    EXPECT_EQ(sounds_->Destroy(), kOk);
    EXPECT_EQ(waves_->Destroy(), kOk);
    sounds_ = nullptr;
    waves_ = nullptr;
}

TEST_F(HeadlessAudioTest, RefusesBadImagesAndCallsBeforeInitialize)
{
    auto fresh = CreateEngine(Backend::Headless);
    SoundBank* bank = nullptr;
    EXPECT_EQ(fresh->CreateSoundBank(banks_.soundBank.data(), uint32_t(banks_.soundBank.size()), 0, 0, &bank),
              kErrNotInitialized);
    std::vector<uint8_t> settings = banks_.settings.bytes;
    // One byte short is enough for the settings to be refused, and the error text must name them.
    settings.resize(settings.size() - 1);
    RuntimeParameters params;
    params.globalSettings = settings.data();
    params.globalSettingsSize = uint32_t(settings.size());
    EXPECT_EQ(fresh->Initialize(params), kErrInvalidData);
    EXPECT_NE(fresh->GetLastError().find("global settings"), std::string::npos);

    // A sound bank whose sounds use categories the settings lack is refused too.
    auto bare = CreateEngine(Backend::Headless);
    // Initialize accepts empty parameters; the engine then runs without the categories that the
    // sound bank needs.
    ASSERT_EQ(bare->Initialize(RuntimeParameters{}), kOk);
    EXPECT_EQ(bare->CreateSoundBank(banks_.soundBank.data(), uint32_t(banks_.soundBank.size()), 0, 0, &bank),
              kErrInvalidData);
    // Neither refused CreateSoundBank call may have written to the output pointer.
    EXPECT_EQ(bank, nullptr);

    EXPECT_EQ(CreateEngine(Backend::None), nullptr);
}

} // namespace
