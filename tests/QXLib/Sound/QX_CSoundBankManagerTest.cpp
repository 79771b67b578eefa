// The sound-bank table: handles, capacity, levels and recreation.
#include "SoundTestSupport.h"

namespace {

using namespace sound_test;

using SoundBankManagerTest = SoundEngineTest;

// The fixture creates the table with room for 8 objects, hence handles 0 to 7. The ninth
// CreateBank returns 0 and leaves the caller's handle at 7.
TEST_F(SoundBankManagerTest, HandlesAreIndicesUpToTheCapacity)
{
    int32_t handle = -1;
    for (int32_t i = 0; i < 8; ++i) {
        ASSERT_EQ(Manager().CreateBank(&handle), 1);
        EXPECT_EQ(handle, i);
    }
    EXPECT_EQ(Manager().CreateBank(&handle), 0);
    EXPECT_EQ(handle, 7);
    EXPECT_NE(Manager().GetSoundBank(7), nullptr);
    EXPECT_EQ(Manager().GetSoundBank(8), nullptr);
    EXPECT_EQ(Manager().GetSoundBank(-1), nullptr);
}

// A level remembers how many banks existed when it was set: level 0 marks one bank, level 1 marks
// two. Releasing to level 1 therefore takes the count from 3 to 2, and to level 0 from 2 to 1.
TEST_F(SoundBankManagerTest, LevelsReleaseWhatWasMadeAfterTheirMark)
{
    MakeBank(2);
    Manager().SetLevel(0);
    MakeBank(2);
    Manager().SetLevel(1);
    QX_CSoundBank_XACT* match = MakeBank(2);
    ASSERT_EQ(match->PlayCueByName(nullptr, "bell", QX_SoundPlayParams{}), 0);
    control_->ClearCalls();
    Manager().ReleaseToLevel(1);
    EXPECT_EQ(Manager().GetCount(), 2);
    // The space in the prefix keeps DestroyWaveBank calls out. The one match is the bell cue
    // (number 2) of the released bank.
    EXPECT_EQ(CallsStartingWith("Destroy se"), std::vector<std::string>{"Destroy se 2"});
    Manager().ReleaseToLevel(0);
    EXPECT_EQ(Manager().GetCount(), 1);
    Manager().ReleaseToLevel(5); // no such level
    EXPECT_EQ(Manager().GetCount(), 1);
    // The bank below the mark still plays.
    EXPECT_EQ(Manager().GetSoundBank(0)->PlayCueByName(nullptr, "click", QX_SoundPlayParams{}), 0);
}

TEST_F(SoundBankManagerTest, RecreateReplacesTheObjectInPlace)
{
    QX_CSoundBank_XACT* first = MakeBank(2);
    ASSERT_EQ(first->PlayCueByName(nullptr, "bell", QX_SoundPlayParams{}), 0);
    EXPECT_EQ(Manager().RecreateBank(0), 1);
    // Fetched again by handle, because the pointer in first belongs to the replaced object. The
    // new one has no cue slots until CreateCueSlots is called.
    QX_CSoundBank* fresh = Manager().GetSoundBank(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetCueSlotCount(), 0u);
    EXPECT_EQ(Manager().GetCount(), 1);
    EXPECT_EQ(Manager().RecreateBank(1), 0);
}

TEST_F(SoundBankManagerTest, UpdateAllRunsEveryObject)
{
    QX_CSoundBank_XACT* a = MakeBank(2);
    QX_CSoundBank_XACT* b = MakeBank(2);
    a->PlayCueByName(nullptr, "bell", QX_SoundPlayParams{});
    b->PlayCueByName(nullptr, "bell", QX_SoundPlayParams{});
    Manager().UpdateAll();
    Manager().UpdateAll();
    // A new cue has age 1, and two updates make it 3.
    EXPECT_EQ(a->GetCueAge(0), 3);
    EXPECT_EQ(b->GetCueAge(0), 3);
}

TEST_F(SoundBankManagerTest, ReleaseDropsTheFactory)
{
    MakeBank(2);
    Manager().Release();
    EXPECT_EQ(Manager().GetCount(), 0);
    int32_t handle = -1;
    EXPECT_EQ(Manager().CreateBank(&handle), 0);
    EXPECT_EQ(Manager().RecreateBank(0), 0);
}

} // namespace
