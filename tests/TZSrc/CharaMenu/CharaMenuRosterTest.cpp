/*
 * Drives the scouting rules through the live save record: a test changes scout flags, story marks
 * or the fan amount, then asks the menu's query functions what they now report. The fixture copies
 * the whole record before a test and writes it back after it, so no test sees another's changes. A
 * test starts with no story marks, an amount of 0 and a 1 in each scout flag, which reads as not
 * yet scouted. Byte offsets, ids and thresholds are written out as literals, so a change to the
 * record layout or the condition table fails here.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/CharaMenu/CharaMenuRoster.h"
#include "TZSrc/Save/CSaveDataManager.h"

namespace {

// Works on the live save record and gives it back as it was.
class CharaMenuRosterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = std::make_unique<SystemData>();
        // The copy comes before the clearing below, because TearDown restores the record from it.
        std::memcpy(saved.get(), Record(), sizeof(SystemData));
        std::memset(Record()->stageMarks, 0, sizeof(Record()->stageMarks));
        Record()->pointRecord.secondAmount = 0;
        // Every character not yet scouted, as a new record has it.
        std::memset(Record()->userTeams.ones, 1, sizeof(Record()->userTeams.ones));
    }
    void TearDown() override { std::memcpy(Record(), saved.get(), sizeof(SystemData)); }

    static SystemData* Record() { return CSaveDataManager::GetInstance()->GetSystemData(); }
    // The flag is inverted: 1 means not yet scouted, so scouting clears it. The id is not range
    // checked.
    static void Scout(int32_t id) { Record()->userTeams.ones[id] = 0; }
    static void SetProgress(int32_t n) { Record()->stageMarks[n] |= 1; }
    static void SetFans(int64_t amount) { Record()->pointRecord.secondAmount = uint64_t(amount); }

    std::unique_ptr<SystemData> saved;
};

TEST_F(CharaMenuRosterTest, RosterHoldsTheMenuOrderWithTwelveBeforeTen)
{
    const int32_t expected[] = {0, 1, 2, 5, 6, 7, 8, 12, 10, 13, 16, 17, 20, 43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};
    // Ends the test on a wrong count, before the loop indexes expected, which has 25 entries.
    ASSERT_EQ(CountRosterCharacters(), 25);
    for (int32_t i = 0; i < CharaMenuRoster::kCount; ++i)
        EXPECT_EQ(CharaMenuRoster::kIds[i], expected[i]) << "roster entry " << i;
}

TEST_F(CharaMenuRosterTest, ScoutFlagIsByteTenPlusIdOfTheMenuFlags)
{
    const size_t flags = offsetof(SystemData, userTeams) + offsetof(SaveUserTeams, deleted);
    EXPECT_EQ(flags, 192396u);
    EXPECT_TRUE(IsNotYetScouted(13));
    // Goes through raw bytes instead of the member, so the position itself is tested: 192396 + 10
    // + 13 = byte 192419.
    reinterpret_cast<uint8_t*>(Record())[flags + 10 + 13] = 0;
    EXPECT_FALSE(IsNotYetScouted(13));
}

TEST_F(CharaMenuRosterTest, CharacterWithoutConditionsCanBeScoutedAtOnce)
{
    EXPECT_TRUE(IsNotYetScouted(0));
    EXPECT_TRUE(IsScoutConditionMet(0));
    // Condition 0 is the story progress and 1 the amount, as ids 66 and 125 show in the table
    // test.
    for (int32_t n = 0; n < 3; ++n)
        EXPECT_FALSE(HasScoutCondition(0, n)) << "condition " << n;
}

TEST_F(CharaMenuRosterTest, ConditionTableHoldsTheFourConditionedCharacters)
{
    struct Row {
        int32_t id;
        int32_t progressKind;
        uint32_t threshold;
    };
    // Kind 4 with threshold 0 means no condition. Id 125 has kind 4 too, so its amount is all that
    // holds it back.
    const Row rows[] = {{66, 1, 0}, {56, 2, 0}, {67, 3, 0}, {125, 4, 50000}, {0, 4, 0}, {126, 4, 0}};
    for (const Row& row : rows) {
        const ScoutCondition& c = ScoutConditionTable::Get(row.id);
        EXPECT_EQ(c.progressKind, row.progressKind) << "id " << row.id;
        EXPECT_EQ(c.amountThreshold, row.threshold) << "id " << row.id;
        EXPECT_EQ(c.flagIndex, 0) << "id " << row.id;
    }
    EXPECT_TRUE(HasScoutCondition(66, 0));
    EXPECT_TRUE(HasScoutCondition(125, 1));
    EXPECT_FALSE(HasScoutCondition(125, 0));
    EXPECT_FALSE(HasScoutCondition(125, 3));
    EXPECT_FALSE(HasScoutCondition(125, -1));
}

TEST_F(CharaMenuRosterTest, ProgressConditionsWaitForTheirStoryFlag)
{
    // The flag is kind * 7 + 6: kind 1 gives 13, kind 2 gives 20 and kind 3 gives 27.
    const struct {
        int32_t id;
        int32_t flag;
    } rows[] = {{66, 13}, {56, 20}, {67, 27}};
    for (const auto& row : rows) {
        // Flags of earlier rows stay set, so this also shows that one character's flag does not
        // open the next.
        EXPECT_FALSE(IsScoutConditionMet(row.id)) << "id " << row.id;
        EXPECT_FALSE(IsProgressConditionMet(row.id)) << "id " << row.id;
        SetProgress(row.flag);
        EXPECT_TRUE(IsProgressConditionMet(row.id)) << "id " << row.id;
        EXPECT_TRUE(IsScoutConditionMet(row.id)) << "id " << row.id;
    }
    // Flag 6 (kind 0) is no character's condition: setting it opens nobody else.
    SetProgress(6);
    EXPECT_FALSE(IsProgressConditionMet(0));
}

TEST_F(CharaMenuRosterTest, FanThresholdIsReachedAtExactlyFiftyThousand)
{
    SetFans(49999);
    EXPECT_FALSE(IsAmountConditionMet(125));
    EXPECT_FALSE(IsScoutConditionMet(125));
    SetFans(50000);
    EXPECT_TRUE(IsAmountConditionMet(125));
    EXPECT_TRUE(IsScoutConditionMet(125));
}

TEST_F(CharaMenuRosterTest, NegativeFanAmountNeverReachesTheThreshold)
{
    SetFans(-1);  // all bits set: huge when read unsigned
    // The comparison has to be signed, so that -1 counts as less than 50000.
    EXPECT_FALSE(IsAmountConditionMet(125));
    EXPECT_FALSE(IsScoutConditionMet(125));
}

TEST_F(CharaMenuRosterTest, ScoutedCharacterPassesWhateverItsRecordSays)
{
    Scout(66);
    EXPECT_FALSE(IsProgressConditionMet(66));
    EXPECT_TRUE(IsScoutConditionMet(66));
    EXPECT_TRUE(IsCharacterAvailable(66));
}

TEST_F(CharaMenuRosterTest, IdsOutsideTheTableAreNeitherLockedNorAvailable)
{
    for (int32_t id : {127, 200, -1}) {
        EXPECT_FALSE(IsNotYetScouted(id)) << "id " << id;
        EXPECT_FALSE(IsScoutConditionMet(id)) << "id " << id;
        EXPECT_FALSE(IsCharacterAvailable(id)) << "id " << id;
        EXPECT_FALSE(HasScoutCondition(id, 0)) << "id " << id;
    }
}

TEST_F(CharaMenuRosterTest, SingleConditionTestsAreFalseWhenTheConditionIsAbsent)
{
    // A test for one absent condition is false, yet absence does not block scouting: 125 opens on
    // its amount alone.
    EXPECT_FALSE(IsAmountConditionMet(66));
    EXPECT_FALSE(IsFlagConditionMet(66));
    EXPECT_FALSE(IsProgressConditionMet(125));
    EXPECT_FALSE(IsFlagConditionMet(125));
}

TEST_F(CharaMenuRosterTest, CountsAndAnyScoutPossibleFollowTheFlags)
{
    EXPECT_EQ(CountScoutedCharacters(), 0);
    EXPECT_TRUE(IsAnyScoutPossible());  // character 0 has no condition
    for (int32_t id : CharaMenuRoster::kIds)
        if (!HasScoutCondition(id, 0) && !HasScoutCondition(id, 1))
            Scout(id);
    EXPECT_EQ(CountScoutedCharacters(), 21);
    // Left: 56, 66, 67 (story) and 125 (fans), none of them possible yet.
    EXPECT_FALSE(IsAnyScoutPossible());
    // Opens 125 only; the other three wait for story flags, so scouting 125 leaves nobody possible
    // again.
    SetFans(50000);
    EXPECT_TRUE(IsAnyScoutPossible());
    Scout(125);
    EXPECT_EQ(CountScoutedCharacters(), 22);
    EXPECT_FALSE(IsAnyScoutPossible());
}

TEST_F(CharaMenuRosterTest, CharacterOutsideTheRosterDoesNotCount)
{
    Scout(3);  // not in the roster
    EXPECT_EQ(CountScoutedCharacters(), 0);
}

} // namespace
