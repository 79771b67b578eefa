/*
 * Checks the title table and the query that decides from the save record which titles are earned.
 * The table tests read rows directly. The query tests write progress into the live record through
 * the fixture's setters, call Refresh, and then ask Evaluate for one title's state or Build for a
 * list row. Refresh takes over some values, such as the scouted characters, so a later change to
 * those shows only after the next Refresh. Build also serves as a counter: in its counting mode it
 * raises the two earned totals.
 */
#include "TZSrc/Profile/Title/TitleQuery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TZSrc/Profile/Title/TitlePlate.h"
#include "TZSrc/Profile/Title/TitleTable.h"
#include "TZSrc/Profile/Title/game_TitleElement.h"
#include "TZSrc/UI/UIAnimSequence.h"
#include "TitleTestSupport.h"

using namespace Scene::Profile;

TEST(TitleTable, RowsShareTheirImagesAsTheTableSays)
{
    struct Case {
        int32_t id;
        const char* icon;
        const char* background;
        int32_t grade;
        int32_t titleNo;
        uint32_t threshold;
    };
    // Samples rows of different kinds. Titles 0 and 1 share a background but not an icon, and
    // titles 6 and 30, two per-character rows, have no icon name and the title number 0.
    const Case cases[] = {
        {0, "Shogo_Icon_036.hip", "Shogo_Bg_036.hip", 1, 11, 1},
        {1, "Shogo_Icon_037.hip", "Shogo_Bg_036.hip", 1, 12, 1},
        {5, "Shogo_Icon_035.hip", "Shogo_Bg_032.hip", 2, 10, 1},
        {6, "", "Shogo_Bg_001.hip", 0, 0, 1},
        {30, "", "Shogo_Bg_001.hip", 0, 0, 1},
        {36, "Shogo_Icon_054.hip", "Shogo_Bg_048.hip", 2, 29, 10},
        {40, "Shogo_Icon_055.hip", "Shogo_Bg_046.hip", 0, 30, 1},
        {48, "Shogo_Icon_043.hip", "Shogo_Bg_041.hip", 2, 18, 100},
        {50, "Shogo_Icon_045.hip", "Shogo_Bg_041.hip", 2, 20, 1},
        {53, "Shogo_Icon_060.hip", "Shogo_Bg_058.hip", 2, 35, 20000},
        {56, "Shogo_Icon_028.hip", "Shogo_Bg_026.hip", 2, 3, 50000},
        {59, "Shogo_Icon_031.hip", "Shogo_Bg_029.hip", 2, 6, 150000},
        {65, "Shogo_Icon_079.hip", "Shogo_Bg_062.hip", 0, 37, 1},
    };
    for (const Case& c : cases) {
        const TitleRecord r = GetTitleRecord(c.id);
        EXPECT_EQ(r.iconImage, c.icon) << "title " << c.id;
        EXPECT_EQ(r.bgImage, c.background) << "title " << c.id;
        EXPECT_EQ(r.grade, c.grade) << "title " << c.id;
        EXPECT_EQ(r.titleNo, c.titleNo) << "title " << c.id;
        EXPECT_EQ(r.threshold, c.threshold) << "title " << c.id;
    }
    EXPECT_EQ(GetTitleRecord(51).colour, 0xFFF05267u);
    EXPECT_EQ(GetTitleRecord(64).colour, 0xFF6600FFu);
    EXPECT_EQ(GetTitleRecord(-1).family, -1) << "outside the table: no family";
    EXPECT_EQ(GetTitleRecord(66).family, -1);
}

TEST(TitleTable, TitleNumbersOneToFortyOneAppearOnce)
{
    // Slot 0 gathers the per-character rows and slots 1 to 41 the numbered titles. 25 + 41 = 66
    // accounts for the whole table, so a number used twice would leave another one missing.
    int32_t seen[42] = {};
    for (int32_t id = 0; id < TitleCount; ++id)
        ++seen[GetTitleRecord(id).titleNo];
    EXPECT_EQ(seen[0], 25) << "the per-character rows";
    for (int32_t n = 1; n <= 41; ++n)
        EXPECT_EQ(seen[n], 1) << "title number " << n;
    // The per-character order is not the order of the character ids: slot 7 holds 12 and slot 8
    // holds 10.
    EXPECT_EQ(FirstUseTitleCharacters[7], 12);
    EXPECT_EQ(FirstUseTitleCharacters[8], 10);
}

// Gives each test a fresh record and one query over it. The helpers fail the test when Evaluate
// rejects an id, so a false from Earned is not mistaken for a title that does not exist.
class TitleQueryTest : public title_test::FreshRecordTest {
protected:
    void SetUp() override
    {
        // The record is cleared first, so the query is created over the empty state.
        FreshRecordTest::SetUp();
        query = std::make_unique<TitleQuery>(&sequences);
    }
    void TearDown() override
    {
        // The query goes before the base class puts the saved record back, so it does not live on
        // over a record that changed under it.
        query.reset();
        FreshRecordTest::TearDown();
    }
    bool Earned(int32_t id)
    {
        bool earned = false;
        EXPECT_TRUE(query->Evaluate(id, nullptr, &earned)) << "title " << id;
        return earned;
    }
    TitleEntryData Entry(int32_t id)
    {
        TitleEntryData e;
        EXPECT_TRUE(query->Evaluate(id, &e, nullptr)) << "title " << id;
        return e;
    }
    // How many rows a mode builds over all titles (the rows deleted again).
    int32_t RowsIn(int32_t mode)
    {
        int32_t n = 0;
        // Build returns null for a title the mode leaves out; otherwise the row belongs to the
        // caller, who must delete it.
        for (int32_t id = 0; id < TitleCount; ++id)
            if (game_TitleElement* row = query->Build(id, mode)) {
                ++n;
                delete row;
            }
        return n;
    }

    // Declared before the query, which is given its address: members are destroyed in reverse
    // order, so the set outlives its user.
    Scene::Common::UI::UIAnimSequenceSet sequences;
    std::unique_ptr<TitleQuery> query;
};

TEST_F(TitleQueryTest, WithoutGamesOnlyTheBonusTitlesAreEarned)
{
    query->Refresh();
    for (int32_t id = 0; id < TitleCount; ++id)
        EXPECT_EQ(Earned(id), id >= 60) << "title " << id;
    // Called for the totals it raises; the results are not used. The six bonus titles, 60 to 65,
    // go to a total of their own, which is why EarnedCount stays 0.
    for (int32_t id = 0; id < TitleCount; ++id)
        query->Build(id, kTitleQueryCountEarned);
    EXPECT_EQ(query->EarnedCount(), 0);
    EXPECT_EQ(query->EarnedBonusCount(), 6);
    // The earned and unearned lists split the table without overlap: 6 + 60 = 66.
    EXPECT_EQ(RowsIn(kTitleQueryEarned), 6);
    EXPECT_EQ(RowsIn(kTitleQueryUnearned), 60);
    EXPECT_EQ(RowsIn(kTitleQueryAll), 66);
    EXPECT_EQ(RowsIn(7), 66) << "another mode builds every row";
    const TitleEntryData run = Entry(33);
    EXPECT_EQ(run.current, 0);
    EXPECT_EQ(run.target, 10);
    const TitleEntryData bonus = Entry(60);
    EXPECT_EQ(bonus.current, bonus.target) << "a full gauge";
}

TEST_F(TitleQueryTest, EachFamilyIsEarnedAtItsThresholdNotBelow)
{
    struct Case {
        const char* family;
        int32_t id;
        // A plain function pointer is enough because the lambdas capture nothing; the fixture's
        // setters they call are static.
        void (*set)(int64_t value);
        int64_t threshold;
    };
    // The team story value is shifted into bit 2 of its mark, so 1 is stored as 4. The furniture
    // setter fills every third entry with 2 pieces: at 49 entries there are 98 pieces, so a count
    // of pieces instead of kinds would pass 50 too early and fail the test.
    const Case cases[] = {
        {"use first (character 0)", 6, [](int64_t v) { SetCharacterPlays(0, uint16_t(v)); }, 1},
        {"use first (character 12 at k = 7)", 13, [](int64_t v) { SetCharacterPlays(12, uint16_t(v)); }, 1},
        {"fans", 54, [](int64_t v) { Record()->pointRecord.secondAmount = uint64_t(v); }, 10000},
        {"points", 59, [](int64_t v) { Record()->lifetimePoints = uint64_t(v); }, 150000},
        {"team story Cos", 2, [](int64_t v) { Record()->stageMarks[6] = uint8_t(v << 2); }, 1},
        {"team story Lil", 5, [](int64_t v) { Record()->stageMarks[27] = uint8_t(v << 2); }, 1},
        {"menu flag", 0, [](int64_t v) { Record()->menuFlag = uint32_t(v); }, 1},
        {"online flag", 1, [](int64_t v) { Record()->onlineFlag = uint32_t(v); }, 1},
        {"random play", 45, [](int64_t v) { SetCounter(0, uint16_t(v)); }, 5},
        {"run", 32, [](int64_t v) { SetCounter(1, uint16_t(v)); }, 5},
        {"dodge", 39, [](int64_t v) { SetCounter(2, uint16_t(v)); }, 10},
        {"basket", 34, [](int64_t v) { SetCounter(3, uint16_t(v)); }, 1},
        {"didaz", 41, [](int64_t v) { SetCounter(4, uint16_t(v)); }, 5},
        {"furniture kinds",
         47,
         [](int64_t v) {
             for (int64_t i = 0; i < v; ++i)
                 Record()->collectionCounts[3 * i] = 2;
         },
         50},
        {"survival result", 52, [](int64_t v) { SetRunResult(4, int32_t(v)); }, 8000},
    };
    for (const Case& c : cases) {
        // The lower value has to come first, because the furniture setter only adds entries: after
        // 50 it could not go back to 49.
        c.set(c.threshold - 1);
        query->Refresh();
        EXPECT_FALSE(Earned(c.id)) << c.family << " at threshold - 1";
        c.set(c.threshold);
        query->Refresh();
        EXPECT_TRUE(Earned(c.id)) << c.family << " at its threshold";
        EXPECT_EQ(Entry(c.id).current, c.threshold) << c.family;
        c.set(0);
    }
}

TEST_F(TitleQueryTest, CountersAndResultsAreReadWithTheirWidths)
{
    // 65,535 is the largest value of a 16-bit counter; read as signed it would be -1 and miss each
    // threshold.
    SetCounter(1, 65535);
    SetRunResult(0, -5000);
    SetRunResult(3, 1499);
    query->Refresh();
    EXPECT_TRUE(Earned(33)) << "a counter at 65,535 is far past 10";
    EXPECT_EQ(Entry(31).current, 65535);
    EXPECT_EQ(query->BestSurvivalResult(), 1499) << "a negative result never counts";
    for (int32_t id = 51; id <= 53; ++id)
        EXPECT_FALSE(Earned(id)) << "1,499 against " << GetTitleRecord(id).threshold;
    // With -1 as the only result that is not 0, an unsigned reading would give a huge best result;
    // the expected best is 0.
    SetRunResult(0, -1);
    SetRunResult(3, 0);
    query->Refresh();
    EXPECT_EQ(query->BestSurvivalResult(), 0);
    // All bits set would be far past 10,000 as an unsigned amount, but as a signed one it is -1.
    Record()->pointRecord.secondAmount = uint64_t(int64_t(-1));
    EXPECT_FALSE(Earned(54)) << "the fans are a signed amount";
}

TEST_F(TitleQueryTest, RoomsOneToFourAndAllRosterCharactersScouted)
{
    // Room 0 is unlocked as well, to show that it cannot stand in for room 4. RoomsUnlocked is a
    // yes or no, not a count: it stays 0 with rooms 1 to 3 open and becomes 1 with the fourth.
    UnlockRoom(0);
    for (int32_t k = 1; k <= 3; ++k)
        UnlockRoom(k);
    query->Refresh();
    EXPECT_EQ(query->RoomsUnlocked(), 0) << "rooms 1-3 only";
    EXPECT_FALSE(Earned(50));
    UnlockRoom(4);
    query->Refresh();
    EXPECT_EQ(query->RoomsUnlocked(), 1);
    EXPECT_TRUE(Earned(50));

    // Scouts 24 of the 25 characters, one short of what title 49 asks for.
    for (int32_t k = 0; k < 24; ++k)
        Scout(FirstUseTitleCharacters[k]);
    query->Refresh();
    EXPECT_FALSE(Earned(49));
    Scout(FirstUseTitleCharacters[24]);
    EXPECT_FALSE(Earned(49)) << "the window already open keeps what it saw";
    TitleQuery next(&sequences);
    next.Refresh();
    bool earned = false;
    ASSERT_TRUE(next.Evaluate(49, nullptr, &earned));
    EXPECT_TRUE(earned) << "the next window sees the 25th scout";

    // Two entries with 1 and 7 pieces make 2 kinds: the number of pieces in an entry does not
    // matter.
    Record()->collectionCounts[749] = 1;
    Record()->collectionCounts[0] = 7;
    next.Refresh();
    EXPECT_EQ(next.FurnitureKinds(), 2);
}

TEST_F(TitleQueryTest, PerCharacterRowsHideTheCharacterWhileItsConditionIsNotMet)
{
    // Character 66 (k = 18) waits for a story-progress flag; character 0 has no condition.
    const TitleEntryData open = Entry(6);
    EXPECT_EQ(open.nameId, "Title_Name_0");
    EXPECT_EQ(open.conditionId, "Title_Conditions_Usefirst");
    EXPECT_EQ(open.argumentText, CharacterNameTextId(0));
    EXPECT_EQ(open.hidden, 0);
    // Per-character titles start at id 6, so slot k is title 6 + k and this is title 24.
    const TitleEntryData hidden = Entry(6 + 18);
    EXPECT_EQ(hidden.nameId, "KIV_Unknown");
    EXPECT_EQ(hidden.conditionId, "KIV_Unknown");
    EXPECT_EQ(hidden.argumentText, "");
    EXPECT_EQ(hidden.hidden, 1);
    // There is no Refresh after this write, so Evaluate must read a character's plays from the
    // record itself.
    SetCharacterPlays(66, 1);
    EXPECT_TRUE(Earned(6 + 18)) << "the earned test is the same while hidden";
}

TEST_F(TitleQueryTest, TextIdsAndNumbersOfTheFamilies)
{
    struct Case {
        int32_t id;
        const char* nameId;
        const char* conditionId;
        int32_t number;
    };
    // The number is the threshold where the condition text needs one, as 10 for title 36. It is 0
    // for conditions that are simply met or not, such as title 0, whose threshold is 1.
    const Case cases[] = {
        {0, "Title_Name_11", "Title_Conditions_Menue", 0}, {1, "Title_Name_12", "Title_Conditions_On", 0},
        {3, "Title_Name_8", "Title_Conditions_Fre", 0},    {31, "Title_Name_21", "Title_Conditions_Run", 1},
        {36, "Title_Name_29", "Title_Conditions_Basket", 10}, {44, "Title_Name_14", "Title_Conditions_Random", 3},
        {49, "Title_Name_19", "Title_Conditions_Scout", 0}, {50, "Title_Name_20", "Title_Conditions_Room", 0},
        {53, "Title_Name_35", "Title_Conditions_Gold", 20000}, {55, "Title_Name_2", "Title_Conditions_Fan", 30000},
        {63, "Title_Name_38", "Title_Conditions_Bonus", 1},
    };
    for (const Case& c : cases) {
        const TitleEntryData e = Entry(c.id);
        EXPECT_EQ(e.nameId, c.nameId) << "title " << c.id;
        EXPECT_EQ(e.conditionId, c.conditionId) << "title " << c.id;
        EXPECT_EQ(e.conditionNumber, c.number) << "title " << c.id;
    }
    // Changes a copy of the row and passes it to EvaluateRow, which takes the row instead of
    // looking it up. All mark bits are set and earned starts as true, so the false and the 0 at
    // the end must come from the unknown number and not from missing progress.
    TitleRecord odd = GetTitleRecord(2);
    odd.titleNo = 13;
    TitleEntryData e;
    bool earned = true;
    Record()->stageMarks[6] = 0xFF;
    ASSERT_TRUE(query->EvaluateRow(odd, 2, &e, &earned));
    EXPECT_EQ(e.conditionId, "") << "a team row with another number";
    EXPECT_EQ(e.current, 0);
    EXPECT_FALSE(earned);
}

TEST_F(TitleQueryTest, FlagFamiliesListByTheFlagItself)
{
    // Two rules meet here: Evaluate wants exactly 1, while the list modes of Build ask whether the
    // flag is 0. With 2 the title is listed as earned without counting as such.
    Record()->menuFlag = 2;   // never written; the modes still tell it apart from 0
    query->Refresh();
    EXPECT_FALSE(Earned(0)) << "counted only at exactly 1";
    std::unique_ptr<game_TitleElement> earnedRow(query->Build(0, kTitleQueryEarned));
    EXPECT_NE(earnedRow, nullptr) << "the earned tab lists a flag that is not 0";
    std::unique_ptr<game_TitleElement> unearnedRow(query->Build(0, kTitleQueryUnearned));
    EXPECT_EQ(unearnedRow, nullptr);
}

TEST_F(TitleQueryTest, IdsOutsideTheTableBuildNothing)
{
    for (const int32_t id : {-1, 66, 255, 1000}) {
        EXPECT_EQ(query->Build(id, kTitleQueryAll), nullptr) << id;
        EXPECT_EQ(CreateTitlePlate(id), nullptr) << id;
        EXPECT_FALSE(query->Evaluate(id, nullptr, nullptr)) << id;
    }
    // Counting mode with a bad id must leave the bonus total alone.
    query->Build(-1, kTitleQueryCountEarned);
    EXPECT_EQ(query->EarnedBonusCount(), 0);
}

TEST_F(TitleQueryTest, OnePassCountsEveryEarnedTitle)
{
    // The Run titles 31, 32 and 33 need 1, 5 and 10 runs, so a counter of 10 earns all three. With
    // titles 0 and 3 that makes 5, and the bonus titles are counted apart.
    SetCounter(1, 10);          // the three Run titles
    Record()->menuFlag = 1;     // title 0
    Record()->stageMarks[13] = 4;   // title 3
    query->Refresh();
    for (int32_t id = 0; id < TitleCount; ++id)
        query->Build(id, kTitleQueryCountEarned);
    EXPECT_EQ(query->EarnedCount(), 5);
    EXPECT_EQ(query->EarnedBonusCount(), 6);
}
