// The key history: normalised bits from raw key words, presses and releases against the
// frame before, and one history node per run of identical frames.
#include <gtest/gtest.h>

#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"

namespace {

// The direction digit fills the low four bits of a raw word, so values 0 to 15 stay below the
// button 1 bit and can be combined with button bits by OR.
constexpr uint16_t kNumpad(int digit) { return static_cast<uint16_t>(digit); }
constexpr uint16_t kRawButton1 = 1u << 4;
constexpr uint16_t kRawButton7 = 1u << 13;

// A record that has only been reset takes no keys, so the tests that need input set enabled after
// Reset.
MainGameKeyRecord EnabledRecord()
{
    MainGameKeyRecord record;
    record.Reset();
    record.enabled = 1;
    return record;
}

TEST(MainGameKeyRecord, RawWordsNormaliseToDirectionAndButtonBits)
{
    const struct {
        uint16_t raw;
        int32_t bits;
        const char* what;
    } cases[] = {
        {kNumpad(1), kKeyDown | kKeyLeft, "down-left"},
        {kNumpad(2), kKeyDown, "down"},
        {kNumpad(3), kKeyDown | kKeyRight, "down-right"},
        {kNumpad(4), kKeyLeft, "left"},
        {kNumpad(5), 0, "neutral"},
        {kNumpad(0), 0, "numpad 0 counts as neutral"},
        {kNumpad(6), kKeyRight, "right"},
        {kNumpad(7), kKeyUp | kKeyLeft, "up-left"},
        {kNumpad(8), kKeyUp, "up"},
        {kNumpad(9), kKeyUp | kKeyRight, "up-right"},
        {kNumpad(10), 0, "numpad above 9 counts as neutral"},
        {kNumpad(15), 0, "numpad 15 counts as neutral"},
        {static_cast<uint16_t>(5 | kRawButton1), kKeyButton1, "button 1 is raw bit 4"},
        {static_cast<uint16_t>(5 | (1u << 9)), kKeyButton6, "button 6 is raw bit 9"},
        {static_cast<uint16_t>(5 | kRawButton7), kKeyButton7, "button 7 is raw bit 13"},
        {static_cast<uint16_t>(5 | (1u << 10) | (1u << 11) | (1u << 12) | (1u << 14) | (1u << 15)), 0,
         "the raw bits between and above the buttons mean nothing"},
        {static_cast<uint16_t>(6 | 0x3F0 | kRawButton7), kKeyRight | 0x7F000, "everything at once"},
    };
    // In the last case 0x3F0 is raw bits 4 to 9, buttons 1 to 6; with raw bit 13 for button 7 they
    // become the seven adjacent bits 0x7F000, so the gap in the raw word closes.
    for (const auto& c : cases)
        EXPECT_EQ(MainGameKeyRecord::Normalise(c.raw), c.bits) << c.what;
}

TEST(MainGameKeyRecord, HoldingOneDirectionForAHundredFramesIsOneNode)
{
    MainGameKeyRecord record = EnabledRecord();
    record.rawKey = kNumpad(6);
    // The first step fills the node left by the reset and the other 99 see the same keys, so they
    // only raise its frame count to 100.
    for (int frame = 0; frame < 100; ++frame)
        record.Step();
    EXPECT_EQ(record.Newest().keys, kKeyRight);
    EXPECT_EQ(record.Newest().frames, 100);
    EXPECT_EQ(record.History(1).frames, 0) << "the history did not advance";
    EXPECT_NE(record.IsHold(kKeyRight), 0);
    EXPECT_EQ(record.IsTrigger(kKeyRight), 0);
}

TEST(MainGameKeyRecord, DownRightToDownReleasesRightAndAdvancesTheHistory)
{
    MainGameKeyRecord record = EnabledRecord();
    record.rawKey = kNumpad(3);
    record.Step();
    record.Step();
    // Down stays held while right goes: the keys before without the keys now leave only the right
    // bit, and nothing is new, so pressed stays 0.
    record.rawKey = kNumpad(2);
    record.Step();
    EXPECT_EQ(record.released, kKeyRight);
    EXPECT_EQ(record.pressed, 0);
    EXPECT_EQ(record.Newest().keys, kKeyDown);
    EXPECT_EQ(record.Newest().frames, 1);
    EXPECT_EQ(record.History(1).keys, kKeyDown | kKeyRight);
    EXPECT_EQ(record.History(1).frames, 2);
}

TEST(MainGameKeyRecord, TheFirstStepAfterAResetReportsNoPressAndKeepsTheHeldKeysInTheResetNode)
{
    MainGameKeyRecord record = EnabledRecord();
    record.rawKey = static_cast<uint16_t>(8 | kRawButton1);
    record.Step();
    EXPECT_EQ(record.pressed, 0);
    EXPECT_EQ(record.released, 0);
    EXPECT_EQ(record.Newest().keys, kKeyUp | kKeyButton1);
    EXPECT_EQ(record.Newest().frames, 1);
    EXPECT_EQ(record.History(1).frames, 0) << "no advance on the first step";

    record.rawKey = kNumpad(5);
    record.Step();
    EXPECT_EQ(record.released, kKeyUp | kKeyButton1) << "the second step compares again";

    record.Reset();
    EXPECT_EQ(record.rawKey, MainGameKeyRecord::kNeutralKey);
    for (int32_t back = 0; back < MainGameKeyRecord::kHistorySize; ++back) {
        EXPECT_EQ(record.History(back).keys, 0) << back;
        EXPECT_EQ(record.History(back).frames, 0) << back;
    }
}

TEST(MainGameKeyRecord, ARecordNotEnabledRecordsNoKeys)
{
    MainGameKeyRecord record;
    record.Reset();
    record.rawKey = static_cast<uint16_t>(6 | kRawButton1);
    for (int frame = 0; frame < 3; ++frame)
        record.Step();
    // A disabled record still counts frames: three steps with no keys make one empty run of length
    // 3.
    EXPECT_EQ(record.Newest().keys, 0);
    EXPECT_EQ(record.Newest().frames, 3);
    EXPECT_EQ(record.pressed, 0);
}

TEST(MainGameKeyRecord, FiftyChangesWrapTheRingOntoItsOldestNode)
{
    MainGameKeyRecord record = EnabledRecord();
    // The first run uses the reset node without advancing, so the 50 changes after it bring the
    // ring back to that node and overwrite it; hence 51 rounds, not 50.
    for (int32_t change = 0; change <= MainGameKeyRecord::kHistorySize; ++change) {
        // Neighbouring runs have to differ, or they would merge into one node and the ring would
        // not advance.
        record.rawKey = change % 2 == 0 ? kNumpad(4) : kNumpad(6);
        record.Step();
        record.Step();
    }
    // 51 runs of two frames; the ring keeps the newest 50.
    EXPECT_EQ(record.Newest().frames, 2);
    EXPECT_EQ(record.History(MainGameKeyRecord::kHistorySize - 1).frames, 2);
    EXPECT_EQ(record.History(MainGameKeyRecord::kHistorySize).keys, record.Newest().keys) << "the ring closes";
}

TEST(MainGameKeyManager, QueriesReadThePlayersRecordAndRefuseOtherPlayers)
{
    MainGameKeyManager keys;
    keys.GetRecord(2)->enabled = 1;
    keys.SetRawKey(2, kNumpad(1));
    // This step uses up the first comparison after a reset, which reports no press; without it the
    // button 1 trigger below would not appear.
    keys.Step(2);
    keys.SetRawKey(2, static_cast<uint16_t>(1 | kRawButton1));
    keys.Step(2);
    // Button 1 is held as well, so a direction test has to look at the direction bits alone.
    EXPECT_TRUE(keys.IsDirectionHold(2, kKeyDown | kKeyLeft));
    EXPECT_FALSE(keys.IsDirectionHold(2, kKeyDown)) << "a direction test is exact";
    EXPECT_EQ(keys.GetDirectionHold(2), kKeyDown | kKeyLeft);
    EXPECT_NE(keys.IsTrigger(2, kKeyButton1), 0);
    EXPECT_TRUE(keys.IsAnyButtonTrigger(2));
    EXPECT_FALSE(keys.IsAnyButtonTrigger(1));
    EXPECT_TRUE(keys.IsDirectionTrigger(2, 0)) << "no direction changed this frame";

    // Out-of-range players must be ignored when written or stepped as well as when queried.
    keys.SetRawKey(7, kNumpad(8));
    keys.Step(-1);
    EXPECT_EQ(keys.GetRecord(4), nullptr);
    // A mask of -1 has every bit set, so any held key would give a nonzero answer; likewise
    // direction 0 below would match a neutral stick if player 9 were not refused.
    EXPECT_EQ(keys.IsHold(4, -1), 0);
    EXPECT_FALSE(keys.IsDirectionHold(9, 0));
}

} // namespace
