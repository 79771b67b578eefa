// Sound bank objects and their cue slots on the headless engine: slot choice, limits,
// take-over, fades, the volume formula, pan, loops, stops and shared wave banks.
#include <cmath>
#include <cstdlib>

#include "QXLib/Sound/QX_CWaveBankDataBase_XACT.h"
#include "SoundTestSupport.h"

namespace {

using namespace sound_test;

// The defaults ask for no flags, no limit on copies (-1) and a slot of the bank's own choosing
// (-1).
QX_SoundPlayParams Params(int32_t flags = 0, int32_t instanceLimit = -1, int32_t requestedSlot = -1)
{
    QX_SoundPlayParams p;
    p.flags = flags;
    p.instanceLimit = instanceLimit;
    p.requestedSlot = requestedSlot;
    return p;
}

// The number after `<prefix>` in the last logged call starting with it.
float LastValue(const std::vector<std::string>& calls)
{
    // NAN compares unequal to everything, so a call that was never logged fails the caller's check
    // instead of passing as 0.
    if (calls.empty())
        return NAN;
    const std::string& line = calls.back();
    // Parses what follows the last space, so a line ending in " -85" gives -85.
    return std::strtof(line.c_str() + line.rfind(' ') + 1, nullptr);
}

using SoundBankTest = SoundEngineTest;

// Eight slots leave plenty of room, so the third "click" is refused by the limit of 2 alone. A
// refusal also writes -1 to the slot output, overwriting the 1 from the call before. The "bell"
// then gets slot 2, the next free one.
TEST_F(SoundBankTest, InstanceLimitRefusesAThirdCopy)
{
    QX_CSoundBank_XACT* bank = MakeBank(8);
    int32_t slot = -1;
    EXPECT_EQ(bank->PlayCueByName(&slot, "click", Params(0, 2)), 0);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(bank->PlayCueByName(&slot, "click", Params(0, 2)), 1);
    EXPECT_EQ(bank->PlayCueByName(&slot, "click", Params(0, 2)), -1);
    EXPECT_EQ(slot, -1);
    // Another cue is not counted against the limit.
    EXPECT_EQ(bank->PlayCueByName(&slot, "bell", Params(0, 2)), 2);
}

// With all three slots busy, a fourth cue has to push one out. The choice goes by age among the
// cues without QX_SOUNDFLAG_PROTECTED: when slot 0 is protected, slot 1 is the oldest candidate
// and is taken. If every cue is protected, the new one is refused with -1 and nothing is replaced.
TEST_F(SoundBankTest, FullObjectTakesOverTheOldestUnprotectedCue)
{
    struct Case {
        const char* what;
        int32_t flags[3];
        int32_t taken; // slot the new cue gets, -1 for none
    };
    const Case cases[] = {
        {"all protected", {QX_SOUNDFLAG_PROTECTED, QX_SOUNDFLAG_PROTECTED, QX_SOUNDFLAG_PROTECTED}, -1},
        {"oldest free to take", {0, 0, 0}, 0},
        {"oldest protected", {QX_SOUNDFLAG_PROTECTED, 0, 0}, 1},
        {"only the newest free", {QX_SOUNDFLAG_PROTECTED, QX_SOUNDFLAG_PROTECTED, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QX_CSoundBank_XACT* bank = MakeBank(3);
        // Started one frame apart: slot 0 is the oldest.
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_EQ(bank->PlayCueByName(nullptr, "bell", Params(c.flags[i])), i);
            // The update between starts is what sets the ages apart. After the loop they are 4, 3
            // and 2 for slots 0, 1 and 2; without it all three would be equally old.
            bank->Update();
        }
        EXPECT_GT(bank->GetCueAge(0), bank->GetCueAge(1));
        EXPECT_EQ(bank->PlayCueByName(nullptr, "click", Params()), c.taken);
        if (c.taken >= 0) {
            char name[64];
            EXPECT_TRUE(bank->IsCuePlaying(c.taken, name));
            EXPECT_STREQ(name, "click");
        }
        Manager().ReleaseToLevel(0);
    }
}

TEST_F(SoundBankTest, FadesEndExactlyOnTheirTarget)
{
    QX_CSoundBank_XACT* bank = MakeBank(4);
    // The master volume starts at 1, so it has to stay above 0 for 29 updates and reach 0 on the
    // 30th. The comparison there is exact on purpose: adding up a rounded step of 1/30 need not
    // land on 0, so the fade has to set its target itself. A step of 0 marks a finished fade.
    bank->SetBankVolume(0.0f, 30);
    for (int frame = 1; frame < 30; ++frame) {
        bank->Update();
        ASSERT_GT(bank->GetMasterFade().current, 0.0f) << frame;
    }
    bank->Update();
    EXPECT_EQ(bank->GetMasterFade().current, 0.0f);
    EXPECT_EQ(bank->GetMasterFade().step, 0.0f);

    // An upward fade that would overshoot stops on the target as well.
    QX_SoundFade fade{0.0f, 0.0f, 0.0f};
    // A third has no exact float value, so three steps reach exactly 1 only if the last one ends
    // on the target.
    fade.Start(1.0f, 3);
    for (int i = 0; i < 3; ++i)
        fade.Step();
    EXPECT_EQ(fade.current, 1.0f);
    EXPECT_EQ(fade.step, 0.0f);
    // No frames, or already there: at once.
    fade.Start(0.25f, 0);
    EXPECT_EQ(fade.current, 0.25f);
    fade.Start(0.25f, 10);
    EXPECT_EQ(fade.step, 0.0f);
}

TEST_F(SoundBankTest, VolumeReachesTheCueThroughTheVolumeVariable)
{
    // The expected values lie on a scale of 42.5 times log10. Full volume gives 0, half volume
    // about -12.61, and 0.005 gives -85, which is 42.5 times log10(0.01).
    EXPECT_EQ(QX_SoundVolumeVariable(0.005f), -85.0f);
    EXPECT_NEAR(QX_SoundVolumeVariable(1.0f), 0.0f, 1e-5);
    EXPECT_NEAR(QX_SoundVolumeVariable(0.5f), 42.5f * std::log10(0.505f), 1e-5);

    QX_CSoundBank_XACT* bank = MakeBank(4);
    const int32_t slot = bank->PlayCueByName(nullptr, "bell", Params());
    ASSERT_EQ(slot, 0);
    control_->ClearCalls();
    // The setter with 0 frames changes the volume at once, but the cue receives it in the next
    // Update, so each check below runs an update first. In the logged calls "se 2" is cue number
    // 2, "bell", of the sound bank "se".
    bank->SetCueVolume(slot, 0.005f, 0);
    bank->Update();
    EXPECT_EQ(LastValue(CallsStartingWith("SetVariable se 2 Volume")), -85.0f);
    EXPECT_FLOAT_EQ(bank->GetCueVolume(slot), 0.005f);
    bank->SetCueVolume(slot, 1.0f, 0);
    bank->Update();
    EXPECT_NEAR(LastValue(CallsStartingWith("SetVariable se 2 Volume")), 0.0f, 1e-5);
    // Unchanged volume: nothing is sent.
    control_->ClearCalls();
    bank->Update();
    EXPECT_TRUE(CallsStartingWith("SetVariable").empty());
    // The bank's master volume multiplies in.
    bank->SetBankVolume(0.5f, 0);
    bank->Update();
    // Cue volume 1.0 times bank volume 0.5 gives 0.5.
    EXPECT_FLOAT_EQ(bank->GetCueVolume(slot), 0.5f);
}

TEST_F(SoundBankTest, MuteAndFullVolumeFlags)
{
    struct Case {
        int32_t flags;
        float expected;
    };
    // Each case plays on a muted bank at volume 0.5. Ignoring the mute leaves the bank volume in
    // force (0.5). Full volume sets the bank volume aside but not the mute, so alone it still
    // gives 0, and only both flags together reach 1.0.
    const Case cases[] = {
        {0, 0.0f},
        {QX_SOUNDFLAG_IGNORE_MUTE, 0.5f},
        {QX_SOUNDFLAG_FULL_VOLUME, 0.0f},
        {QX_SOUNDFLAG_FULL_VOLUME | QX_SOUNDFLAG_IGNORE_MUTE, 1.0f},
    };
    for (const Case& c : cases) {
        QX_CSoundBank_XACT* bank = MakeBank(2);
        bank->SetMuteFlag(1);
        bank->SetBankVolume(0.5f, 0);
        const int32_t slot = bank->PlayCueByName(nullptr, "bell", Params(c.flags));
        ASSERT_EQ(slot, 0);
        bank->Update();
        EXPECT_FLOAT_EQ(bank->GetCueVolume(slot), c.expected) << c.flags;
        Manager().ReleaseToLevel(0);
    }
}

TEST_F(SoundBankTest, PanOneSendsLeftZeroRightTwo)
{
    QX_CSoundBank_XACT* bank = MakeBank(4);
    const int32_t slot = bank->PlayCueByName(nullptr, "bell", Params());
    control_->ClearCalls();
    bank->Update();
    EXPECT_TRUE(CallsStartingWith("SetMatrixCoefficients").empty()); // pan 0 is what the cue has
    // Each pass first goes back to pan 0. Without that, the second pass would clamp 3.0 to the 1.0
    // already in place, and no change would be left to send.
    for (float pan : {1.0f, 3.0f /* clamped to 1 */}) {
        bank->SetCuePan(slot, 0.0f, 0);
        bank->Update();
        control_->ClearCalls();
        bank->SetCuePan(slot, pan, 0);
        bank->Update();
        // After the cue come 1 source channel, 2 output channels and the two gains: left 0, right
        // 2.
        EXPECT_EQ(CallsStartingWith("SetMatrixCoefficients"),
                  std::vector<std::string>{"SetMatrixCoefficients se 2 1 2 0 2"});
        EXPECT_FLOAT_EQ(LastValue(CallsStartingWith("SetVariable se 2 Distance")), 1.0f);
        EXPECT_FLOAT_EQ(LastValue(CallsStartingWith("SetVariable se 2 DopplerPitchScalar")), 1.0f);
        EXPECT_NEAR(LastValue(CallsStartingWith("SetVariable se 2 OrientationAngle")), 90.0f, 1e-3);
    }
    // A pan fade reaches the target over its frames.
    bank->SetCuePan(slot, -1.0f, 4);
    for (int i = 0; i < 4; ++i)
        bank->Update();
    // The last pass left the pan at 1, so the fade crosses from right to left in four updates.
    // Only the final call has to carry the full left gains, 2 and 0.
    EXPECT_EQ(CallsStartingWith("SetMatrixCoefficients").back(), "SetMatrixCoefficients se 2 1 2 2 0");
}

// Playing by name finds "SWOOSH" although the bank stores "swoosh", and IsCuePlaying reports the
// stored spelling. HasCue compares the name as given, so "BELL" is not found there; callers must
// pass it the lower-case name.
TEST_F(SoundBankTest, CueNamesWithCapitalsAreFound)
{
    QX_CSoundBank_XACT* bank = MakeBank(4);
    EXPECT_EQ(bank->PlayCueByName(nullptr, "SWOOSH", Params()), 0);
    char name[64];
    EXPECT_TRUE(bank->IsCuePlaying(0, name));
    EXPECT_STREQ(name, "swoosh");
    EXPECT_EQ(bank->PlayCueByName(nullptr, "Missing", Params()), -1);
    EXPECT_TRUE(bank->HasCue("bell"));
    EXPECT_FALSE(bank->HasCue("BELL"));
}

// Cue numbers run on from one sound bank to the next in the order they were added: "se" holds 0 to
// 2 and "vo" 3 to 5. Number 4 is therefore cue 4 - 3 = 1 of "vo". Number 6 is one past the end and
// is refused like a negative one.
TEST_F(SoundBankTest, NumbersCountThroughTheSoundBanksInOrder)
{
    const xact_tools::BankSet other = MakeBanks("vo");
    QX_CSoundBank_XACT* bank = MakeBank(4);
    ASSERT_EQ(bank->AddWaveBank(other.waveBank.data(), uint32_t(other.waveBank.size())), 1);
    ASSERT_EQ(bank->AddSoundBank(other.soundBank.data(), uint32_t(other.soundBank.size())), 1);
    EXPECT_EQ(bank->GetTotalCueCount(), 6);
    control_->ClearCalls();
    EXPECT_EQ(bank->PlayCueByNumber(nullptr, 4, Params()), 0);
    EXPECT_EQ(CallsStartingWith("Prepare"), std::vector<std::string>{"Prepare vo 1"});
    EXPECT_EQ(bank->PlayCueByNumber(nullptr, 6, Params()), -1);
    EXPECT_EQ(bank->PlayCueByNumber(nullptr, -1, Params()), -1);
}

// Lengths count 60 frames a second: 2000 samples at 8,000 Hz last 250 ms, and 0.25 times 60 is 15.
// Slot numbers outside the table, negative or too large, are answered with 0 by the getters.
TEST_F(SoundBankTest, LengthIsFramesOfTheFirstTrack)
{
    QX_CSoundBank_XACT* bank = MakeBank(4);
    const int32_t slot = bank->PlayCueByName(nullptr, "swoosh", Params());
    EXPECT_EQ(bank->GetCueLength(slot), 15); // 250 ms
    EXPECT_EQ(bank->GetCueLength(99), 0);
    EXPECT_EQ(bank->GetCueLength(-1), 0);
    EXPECT_EQ(bank->GetCueAge(99), 0);
    EXPECT_EQ(bank->GetCueVolume(99), 0.0f);
}

TEST_F(SoundBankTest, FinishedCuesAreReleasedAndLoopingOnesRestart)
{
    QX_CSoundBank_XACT* bank = MakeBank(4);
    const int32_t once = bank->PlayCueByName(nullptr, "click", Params());
    const int32_t loop = bank->PlayCueByName(nullptr, "swoosh", Params(QX_SOUNDFLAG_LOOP));
    // Five updates take both ages to 6, so the age of 1 found later can only come from a restart.
    for (int i = 0; i < 5; ++i)
        bank->Update();
    control_->ClearCalls();
    // 300 ms in microseconds, longer than both "click" (100 ms) and "swoosh" (250 ms).
    control_->Advance(300000); // both have ended
    bank->Update();
    EXPECT_FALSE(bank->GetCueSlot(once)->InUse());
    EXPECT_EQ(bank->GetCueLength(once), 6); // the length outlives the cue
    EXPECT_TRUE(bank->IsCuePlaying(loop, nullptr));
    EXPECT_EQ(bank->GetCueAge(loop), 1);
    // Only cue 1, the looping "swoosh", is prepared again, and it keeps its slot.
    EXPECT_EQ(CallsStartingWith("Prepare"), std::vector<std::string>{"Prepare se 1"});
    EXPECT_FALSE(bank->IsCuePlaying(once, nullptr));
    EXPECT_TRUE(bank->IsAnyPlaying());
}

// The argument picks the kind of stop. With 1 the cue ends at once and its slot is free on return;
// with 0 the cue no longer counts as playing, but the slot stays in use until an update collects
// it. QX_SOUNDFLAG_KEEP_ON_STOPALL holds against StopAll and not against StopAllForce.
TEST_F(SoundBankTest, StopAllSparesFlaggedCuesUnlessForced)
{
    QX_CSoundBank_XACT* bank = MakeBank(4);
    const int32_t normal = bank->PlayCueByName(nullptr, "bell", Params());
    const int32_t kept = bank->PlayCueByName(nullptr, "bell", Params(QX_SOUNDFLAG_KEEP_ON_STOPALL));
    bank->StopAll(1);
    EXPECT_FALSE(bank->GetCueSlot(normal)->InUse());
    EXPECT_TRUE(bank->IsCuePlaying(kept, nullptr));
    // As authored: the cue stops and its slot is freed by the next update.
    bank->StopAllForce(0);
    EXPECT_FALSE(bank->IsCuePlaying(kept, nullptr));
    EXPECT_TRUE(bank->GetCueSlot(kept)->InUse());
    bank->Update();
    EXPECT_FALSE(bank->GetCueSlot(kept)->InUse());
    EXPECT_FALSE(bank->IsAnyPlaying());
}

// Asking for a slot by number replaces whatever plays there, even a protected cue: the flag only
// guards against being chosen when the bank is full. With three slots the valid numbers are 0 to
// 2, so 3 gives -1 and does not fall back to another slot.
TEST_F(SoundBankTest, RequestedSlotReplacesItsCue)
{
    QX_CSoundBank_XACT* bank = MakeBank(3);
    EXPECT_EQ(bank->PlayCueByName(nullptr, "bell", Params(QX_SOUNDFLAG_PROTECTED, -1, 1)), 1);
    char name[64];
    EXPECT_EQ(bank->PlayCueByName(nullptr, "click", Params(0, -1, 1)), 1);
    EXPECT_TRUE(bank->IsCuePlaying(1, name));
    EXPECT_STREQ(name, "click");
    EXPECT_EQ(bank->PlayCueByName(nullptr, "click", Params(0, -1, 3)), -1); // beyond the slots
}

// Both objects load the same wave bank image, so they share one database entry with a count of 2.
// Releasing the first user only lowers the count, and the second can still play from it. The
// engine's wave bank is destroyed when the count reaches 0.
TEST_F(SoundBankTest, WaveBanksAreSharedByImageAndFreedWithTheLastUser)
{
    QX_CSoundBank_XACT* a = MakeBank(2);
    QX_CSoundBank_XACT* b = MakeBank(2);
    const int32_t entry = a->GetWaveBankEntry(0);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(b->GetWaveBankEntry(0), entry);
    EXPECT_EQ(QX_CWaveBankDataBase_XACT::GetEntry(entry).refCount, 2);
    control_->ClearCalls();
    a->Release();
    EXPECT_EQ(QX_CWaveBankDataBase_XACT::GetEntry(entry).refCount, 1);
    EXPECT_TRUE(CallsStartingWith("DestroyWaveBank").empty());
    EXPECT_EQ(b->PlayCueByName(nullptr, "bell", Params()), 0);
    EXPECT_TRUE(b->IsCuePlaying(0, nullptr));
    b->Release();
    EXPECT_EQ(CallsStartingWith("DestroyWaveBank"), std::vector<std::string>{"DestroyWaveBank se"});
    EXPECT_EQ(QX_CWaveBankDataBase_XACT::GetEntry(entry).data, nullptr);
    // Release empties the object but leaves it in the manager's table, so it can still be called
    // here. With its slots gone it refuses new sound banks with 0.
    EXPECT_EQ(a->AddSoundBank(banks_.soundBank.data(), uint32_t(banks_.soundBank.size())), 0); // no slots
}

// AddSoundBank returns 1 even when the engine cannot build the bank; the failure shows only in the
// captured assertion. The failed bank keeps its place but adds no cues, so the good bank added
// after it still starts at number 0 and 3 is already out of range.
TEST_F(SoundBankTest, CorruptBankIsReportedAndTheRestStillPlays)
{
    std::vector<uint8_t> cut(banks_.soundBank.begin(), banks_.soundBank.begin() + banks_.soundBank.size() / 2);
    int32_t handle = -1;
    ASSERT_EQ(Manager().CreateBank(&handle), 1);
    auto* bank = static_cast<QX_CSoundBank_XACT*>(Manager().GetSoundBank(handle));
    bank->CreateCueSlots(4);
    ASSERT_EQ(bank->AddSoundBank(cut.data(), uint32_t(cut.size())), 1);
    EXPECT_EQ(Assertions(), std::vector<std::string>{"SoundBank 作成失敗"});
    EXPECT_EQ(bank->GetSoundBankCount(), 1u); // the place is taken all the same
    ASSERT_EQ(bank->AddWaveBank(banks_.waveBank.data(), uint32_t(banks_.waveBank.size())), 1);
    ASSERT_EQ(bank->AddSoundBank(banks_.soundBank.data(), uint32_t(banks_.soundBank.size())), 1);
    EXPECT_EQ(bank->GetTotalCueCount(), 3);
    EXPECT_EQ(bank->PlayCueByName(nullptr, "bell", Params()), 0);
    EXPECT_EQ(bank->PlayCueByNumber(nullptr, 0, Params()), 1);
    EXPECT_EQ(bank->PlayCueByNumber(nullptr, 3, Params()), -1);

    std::vector<uint8_t> badWaves = banks_.waveBank;
    badWaves[0] = 0;
    // The message about the sound bank is still in the list and would spoil the exact comparison
    // below.
    Assertions().clear();
    EXPECT_EQ(bank->AddWaveBank(badWaves.data(), uint32_t(badWaves.size())), 1);
    EXPECT_EQ(Assertions(), std::vector<std::string>{"WaveBank 作成失敗"});
}

TEST_F(SoundBankTest, CategoryVolumeIsHalfOfThePercent)
{
    control_->ClearCalls();
    Engine().SetCategoryVolume("Music", 50.0f);
    Engine().SetCategoryVolume("NoSuchCategory", 50.0f);
    // 50 percent becomes 0.5, and half of that is 0.25. The unknown category must not log a call,
    // or the list would have a second entry.
    EXPECT_EQ(CallsStartingWith("SetVolume"), std::vector<std::string>{"SetVolume Music 0.25"});
}

// A plain TEST, because the fixture would already have started an engine. The assertion hook and
// the audio backend are therefore set here by hand.
TEST(SoundEngine, CreationFailuresAreReportedAndLeaveNoEngine)
{
    Assertions().clear();
    const QX_AssertHook previous = QX_SetAssertHook(CaptureAssertion);
    const xact_tools::BankSet banks = MakeBanks();
    QX_CSoundEngine_XACT& engine = QX_CSoundEngine_XACT::GetInstance();

    plat::audio::SetDefaultBackend(plat::audio::Backend::None);
    EXPECT_EQ(engine.Initialize(banks.settings.bytes.data(), int32_t(banks.settings.bytes.size())), 0);
    EXPECT_EQ(engine.GetEngine(), nullptr);
    ASSERT_EQ(Assertions().size(), 1u);
    EXPECT_EQ(Assertions()[0], "XACT3CreateEngine失敗:0x8a310006");

    plat::audio::SetDefaultBackend(plat::audio::Backend::Headless);
    // Three bytes short, the settings let the engine be created but not initialized. The half-made
    // engine must not be kept, so GetEngine has to answer null afterwards.
    const std::vector<uint8_t> cut(banks.settings.bytes.begin(), banks.settings.bytes.end() - 3);
    EXPECT_EQ(engine.Initialize(cut.data(), int32_t(cut.size())), 0);
    ASSERT_EQ(Assertions().size(), 2u);
    EXPECT_EQ(Assertions()[1], "XACT3CreateEngine::Initialize失敗2:0x8a310002 datasize=" + std::to_string(cut.size()));
    EXPECT_EQ(engine.GetEngine(), nullptr);

    // Without an engine everything still answers.
    engine.DoWork();
    engine.SetCategoryVolume("Music", 100.0f);
    // A bank made without the manager, to use it with no engine running. Adding banks still
    // succeeds and the wave bank still gets a database entry, but playing returns -1.
    QX_CSoundBank_XACT bank;
    bank.CreateCueSlots(2);
    EXPECT_EQ(bank.AddWaveBank(banks.waveBank.data(), uint32_t(banks.waveBank.size())), 1);
    EXPECT_EQ(bank.GetWaveBankEntry(0), 0);
    EXPECT_EQ(bank.AddSoundBank(banks.soundBank.data(), uint32_t(banks.soundBank.size())), 1);
    EXPECT_EQ(bank.PlayCueByName(nullptr, "bell", QX_SoundPlayParams{}), -1);
    EXPECT_EQ(bank.PlayCueByNumber(nullptr, 0, QX_SoundPlayParams{}), -1);
    bank.Update();
    bank.Release();
    // Still the two messages from the failed starts: using a bank without an engine raises no
    // assertion.
    EXPECT_EQ(Assertions().size(), 2u);

    // Backend and hook are process-wide, so they are put back for the tests that run afterwards.
    plat::audio::SetDefaultBackend(plat::audio::Backend::Default);
    QX_SetAssertHook(previous);
}

} // namespace
