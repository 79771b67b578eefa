// The match's sound manager on the headless sound engine: an effect bank whose cues carry
// the names of sound numbers 0..2, so the manager's slots, loops, repeats and fades can be
// followed frame by frame.
#include <gtest/gtest.h>

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "content/PackageWriter.h"

namespace {

// Gives each test a manager that plays real cues without an audio device. The order in SetUp
// matters: the engine starts first, the bank set is built and packed in memory, the package is
// opened and put in the effects' sound slot, and only then is the manager initialised. Tests then
// call Update once per frame and read the slots.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine_.Start(8));
        // The slot table is shared by the whole process, so it starts empty here and is emptied
        // again in TearDown, before the engine stops.
        GetSoundSlotTable() = SoundSlotTable{};
        // Sound numbers 0, 1 and 2 ("se1010.wav" ...), 100 ms each at 8,000 Hz.
        std::vector<std::string> cues = {"se1010", "se1020", "se1030"};
        // One tone is repeated for each cue, so all three effects have the same length and tests
        // may pick any of them.
        std::vector<xact_tools::PcmWave> waves(cues.size(), xact_tools::MakeToneWave(8000, 800));
        std::string error;
        ASSERT_TRUE(xact_tools::WriteSimpleBankSet("match", cues, waves, &sets_, &error)) << error;
        std::vector<content_tools::PackageEntry> entries = {{"sounds", sets_.soundBank}, {"waves", sets_.waveBank}};
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, package_, &error)) << error;
        // Open is given a raw pointer into package_, so that vector must not be changed while
        // image_ is in use.
        ASSERT_TRUE(image_.Open(package_.data(), package_.size(), "match", nullptr));
        ASSERT_EQ(SetupSoundSlot(GetSoundSlotIndex(game_SoundManager::kSeType, game_SoundManager::kSeChannel), &image_, 1, 0), 1);
        sound_.Init();
    }
    void TearDown() override
    {
        GetSoundSlotTable() = SoundSlotTable{};
        engine_.Stop();
    }

    // Returns a count, not a flag, so that a sound started twice by mistake shows up as 2.
    int32_t Playing(int32_t number) const
    {
        int32_t count = 0;
        for (int32_t i = 0; i < game_SoundManager::kSlotCount; ++i)
            count += sound_.GetSlot(i).playing && sound_.GetSlot(i).sound == number ? 1 : 0;
        return count;
    }

    sound_test::HeadlessSoundEngine engine_;
    xact_tools::BankSet sets_;
    std::vector<uint8_t> package_;
    QX_CPackage image_;
    game_SoundManager sound_;
};

// With a fresh manager the first sound lands in slot 0, which is why the tests here read that slot
// directly.
TEST_F(SoundManagerTest, AnEffectPlaysForItsLengthAndIsThenFreed)
{
    EXPECT_GT(sound_.PlaySe(1, 0), 0) << "the cue's length";
    const game_SoundManager::Slot& slot = sound_.GetSlot(0);
    ASSERT_EQ(slot.playing, 1);
    EXPECT_EQ(slot.sound, 1);
    EXPECT_EQ(slot.kind, 1);
    // Copied out because slot is a reference into the manager, whose contents may change once the
    // sound ends.
    const int32_t length = slot.length;
    ASSERT_GT(length, 0);
    // After exactly length updates the effect is still busy; it takes one more to free the slot.
    for (int32_t frame = 0; frame < length; ++frame)
        sound_.Update();
    EXPECT_EQ(Playing(1), 1) << "still playing on its last frame";
    sound_.Update();
    EXPECT_EQ(Playing(1), 0);
}

TEST_F(SoundManagerTest, ALoopLivesWhileItIsRequestedEveryFrame)
{
    sound_.RequestLoop(2);
    sound_.RequestLoop(2);   // two requests in one frame start it once
    sound_.Update();
    EXPECT_EQ(Playing(2), 1);
    const int32_t length = sound_.GetSlot(0).length;
    // Three lengths carry the loop past its end several times, so the restart is tested and not
    // just the first pass.
    for (int32_t frame = 0; frame < 3 * length; ++frame) {
        sound_.RequestLoop(2);
        sound_.Update();
        ASSERT_EQ(Playing(2), 1) << "frame " << frame << ": restarted at its end, never dropped";
    }
    // The frame count starts again with each restart; without that it would stand far above length
    // by now.
    EXPECT_LE(sound_.GetSlot(0).frames, length);
    // No RequestLoop comes before this update, so the request does not carry over from the
    // previous frame.
    sound_.Update();
    EXPECT_EQ(Playing(2), 0) << "one frame without a request stops it";
    EXPECT_EQ(sound_.GetReserved(0), game_SoundManager::kFreeReserve);
}

TEST_F(SoundManagerTest, ATimedLoopStopsAfterItsFramesEvenInTheMiddleOfACue)
{
    // The second argument is the time in frames and the third the number of repeats. The sound is
    // gone on the 60th update itself, unlike a plain effect, which outlasts its length by one
    // update.
    sound_.PlaySeTimed(0, 60, 0, 0);
    for (int32_t frame = 0; frame < 59; ++frame)
        sound_.Update();
    EXPECT_EQ(Playing(0), 1);
    sound_.Update();
    EXPECT_EQ(Playing(0), 0);
    EXPECT_EQ(sound_.PlaySeTimed(0, 0, 0, 0), 0) << "neither frames nor repeats: nothing";
    EXPECT_EQ(Playing(0), 0);
}

TEST_F(SoundManagerTest, CountedRepeatsPlayTheCueThatManyTimes)
{
    sound_.PlaySeTimed(1, 0, 3, 0);
    const int32_t length = sound_.GetSlot(0).length;
    int32_t frames = 0;
    // The bound of ten lengths ends the loop if the sound never stops, so the test fails instead
    // of hanging.
    while (Playing(1) == 1 && frames < 10 * length) {
        sound_.Update();
        ++frames;
    }
    // The number counts all plays, not the extra ones: 3 gives three lengths in total.
    EXPECT_EQ(frames, 3 * length);
}

TEST_F(SoundManagerTest, StopAndFadeFindTheirSoundByItsLowEightBits)
{
    sound_.PlaySe(0, 0);
    sound_.PlaySe(1, 0);
    // 256 + 0 has 0 in its low eight bits, so it must stop sound 0 and leave sound 1 alone.
    sound_.StopSe(256 + 0);
    EXPECT_EQ(Playing(0), 0);
    EXPECT_EQ(Playing(1), 1);
    // 257 stands for sound 1 in the same way. A fade of 2 frames survives the first update and
    // ends on the second.
    sound_.FadeOutSe(256 + 1, 2);
    sound_.Update();
    EXPECT_EQ(Playing(1), 1);
    sound_.Update();
    EXPECT_EQ(Playing(1), 0) << "the fade's last frame stops it";
}

TEST_F(SoundManagerTest, BadNumbersPlayersAndAFullTableAreRefused)
{
    // Valid sound numbers run from 0 to kSoundCount - 1; both neighbours of that range are tried.
    EXPECT_EQ(sound_.PlaySe(-1, 0), 0);
    EXPECT_EQ(sound_.PlaySe(game_SoundManager::kSoundCount, 0), 0);
    sound_.RequestLoop(game_SoundManager::kSoundCount);
    EXPECT_EQ(sound_.GetReserved(0), game_SoundManager::kFreeReserve);
    // Players 4 and -1 are out of range, and both voice calls answer with 0 as the effects do.
    EXPECT_EQ(sound_.PlayVoice(4, "031", -1), 0);
    EXPECT_EQ(sound_.PlayVoiceSecond(-1, "031", -1), 0);
    // Play until the front end's cue slots are all taken: a refused cue leaves no slot busy.
    int32_t started = 0;
    // The limit lets one start more than there are slots, so a manager that accepted too many
    // would be caught by the last check.
    while (started <= game_SoundManager::kSlotCount && sound_.PlaySe(started % 3, 0) > 0)
        ++started;
    // The playing fields are summed as 0 or 1. A refused PlaySe that still marked its slot would
    // make busy larger than started.
    int32_t busy = 0;
    for (int32_t i = 0; i < game_SoundManager::kSlotCount; ++i)
        busy += sound_.GetSlot(i).playing;
    EXPECT_EQ(busy, started);
    EXPECT_LE(started, game_SoundManager::kSlotCount);
}

TEST_F(SoundManagerTest, StoppingAPlayersVoicesLeavesTheEffects)
{
    sound_.PlaySe(0, 0);
    sound_.StopPlayerVoices(0, game_SoundManager::kVoiceChannel);
    EXPECT_EQ(Playing(0), 1) << "an effect slot belongs to no player";
}

TEST(SoundManagerTables, MusicNamesAndSoundNames)
{
    // An unknown type or kind gives an empty string, as for {1, 4}, whereas GetSoundName answers
    // null past its last number, 187.
    const struct {
        int32_t type, kind;
        const char* name;
    } cases[] = {
        {1, 0, "bgm011"}, {1, 1, "bgm012"}, {1, 2, "bgm013"}, {1, 3, "bgm009"}, {2, 0, "bgm014"},
        {2, 1, "bgm015"}, {2, 2, "bgm012"}, {3, 1, "bgm017"}, {4, 2, "bgm011"}, {5, 0, "bgm050"},
        {5, 1, "bgm039"}, {5, 2, "bgm052"}, {5, 3, "bgm053"}, {0, 0, ""},       {6, 1, ""},
        {1, 4, ""},
    };
    // A survival run's main music is the selected course's (course 3 of the built-in courses).
    SurvivalContext context;
    context.SetSelectedCourse(3);
    // The global now points at a local object, so it must be set back to null before the test
    // returns.
    SetSurvivalContext(&context);
    for (const auto& c : cases)
        EXPECT_STREQ(game_SoundManager::GetMusicName(c.type, c.kind), c.name) << c.type << " " << c.kind;
    SetSurvivalContext(nullptr);
    EXPECT_STREQ(game_SoundManager::GetSoundName(0), "se1010.wav");
    EXPECT_STREQ(game_SoundManager::GetSoundName(84), "se90001.wav");
    EXPECT_STREQ(game_SoundManager::GetSoundName(124), "se90050.wav");
    EXPECT_STREQ(game_SoundManager::GetSoundName(game_SoundManager::kNoSound), "se404.wav");
    EXPECT_STREQ(game_SoundManager::GetSoundName(187), "se484.wav");
    EXPECT_EQ(game_SoundManager::GetSoundName(188), nullptr);
}

} // namespace
