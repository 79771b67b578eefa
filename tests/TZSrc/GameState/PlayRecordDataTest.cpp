/*
 * Exercises the play record store: its defaults, play counters, score rankings, play dates and
 * block copy. The store is a single shared object, so the fixture runs Init before each test and
 * every expectation counts from those defaults. The ranking test runs as one sequence in which
 * later results depend on the scores entered earlier, so its calls cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TZSrc/GameState/PlayRecordData.h"

namespace {

class PlayRecordDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = GetPlayRecordData();
        data->Init();
    }
    PlayRecordData* data = nullptr;
};

TEST_F(PlayRecordDataTest, DefaultsOfTheStore)
{
    // The first thirteen options are compared as one block of bytes; the next one is checked apart
    // to show where the non-zero defaults end.
    const int32_t options[13] = {144, 2, 1, 1, 1, 50, 50, 100, 0, 50, 75, 80, 10000};
    EXPECT_EQ(std::memcmp(data->options, options, sizeof options), 0);
    EXPECT_EQ(data->options[13], 0);
    EXPECT_EQ(data->charaTop[1][127][0].score, 100000);
    EXPECT_EQ(data->charaTop[0][0][2].score, 1000);
    EXPECT_EQ(data->secondCharaTop[3][1].score, 10000);
    EXPECT_EQ(data->top[0][0].score, 0);
    for (const QX_LooseList& list : data->logLists)
        EXPECT_EQ(list.GetCount(), PlayRecordData::kLogNodes);
}

TEST_F(PlayRecordDataTest, CountsStayInBounds)
{
    data->CountCharaPlay(3);
    data->CountCharaPlay(3);
    // Character numbers run to 127, so 128 and -1 must be dropped without touching a neighbouring
    // counter. The total moves only with CountPlay, which is why it ends at 1.
    data->CountCharaPlay(128);
    data->CountCharaPlay(-1);
    data->CountPlay();
    EXPECT_EQ(data->charaPlayCounts[3], 2);
    EXPECT_EQ(data->totalCount, 1);
}

TEST_F(PlayRecordDataTest, RankingsInsertHighestFirstAndEqualScoresAfter)
{
    // The empty list holds scores of 0 and a tie does not enter, so 0 is refused and 1 is
    // accepted.
    EXPECT_FALSE(data->WouldEnterRanking(2, 4, 0, 0));
    EXPECT_TRUE(data->WouldEnterRanking(2, 4, 1, 0));
    EXPECT_FALSE(data->WouldEnterRanking(4, 4, 1000000, 0));
    EXPECT_FALSE(data->WouldEnterRanking(2, 128, 1000000, 0));

    // The result joins a mark for the list with the zero-based place: the second 500 goes behind
    // the first and gives place 1.
    EXPECT_EQ(data->EnterRanking(2, 4, 500, 0, 1, "AAA"), PlayRecordData::kMarkType2Top | 0);
    EXPECT_EQ(data->EnterRanking(2, 4, 500, 0, 2, "BBB"), PlayRecordData::kMarkType2Top | 1);
    EXPECT_EQ(data->EnterRanking(2, 4, 700, 0, 3, "CCC"), PlayRecordData::kMarkType2Top | 0);
    EXPECT_STREQ(data->top[0][0].initials, "CCC");
    EXPECT_STREQ(data->top[0][1].initials, "AAA");
    EXPECT_STREQ(data->top[0][2].initials, "BBB");
    // Type 3 lists are separate; the character list takes a score above 10,000.
    EXPECT_EQ(data->EnterRanking(3, 9, 50000, 0, 0, "DDD"), PlayRecordData::kMarkType3Top | 0);
    // 50,000 falls between the defaults 100,000 and 10,000, so it takes place 1 and pushes 10,000
    // down to place 2.
    EXPECT_EQ(data->charaTop[1][9][1].score, 50000);
    EXPECT_EQ(data->charaTop[1][9][2].score, 10000);

    // Fill the type-2 top ten with high scores: a lower score only enters the character list.
    for (int i = 0; i < 10; ++i)
        data->EnterRanking(2, 0, 1000000 + i, 0, 0, "HHH");
    // The lowest of the ten is now 1,000,000, so 2,000 misses the top list but beats the character
    // list's last default of 1,000.
    EXPECT_EQ(data->EnterRanking(2, 6, 2000, 0, 0, "LOW"), PlayRecordData::kMarkType2Chara | 2);
    EXPECT_EQ(data->EnterRanking(2, 6, 1, 0, 0, "LOW"), 0);
    // The fourth argument is ranked in a list of its own: 100 takes its first place although the
    // score of 1 enters nothing.
    EXPECT_EQ(data->EnterRanking(2, 6, 1, 100, 0, "SEC"), PlayRecordData::kMarkSecondTop | 0);
    EXPECT_EQ(data->EnterRanking(7, 6, 1, 100, 0, "BAD"), 0);
}

TEST_F(PlayRecordDataTest, PlayDatesKeepTheNewestFourteenDays)
{
    data->AddPlayDate({2024, 1, 1});
    data->AddPlayDate({2024, 1, 1});
    EXPECT_EQ(data->dates[1].year, 0);
    // Sixteen different days are added in all; with the newest first, 16 to 3 fill the fourteen
    // places and days 2 and 1 drop out.
    for (int day = 2; day <= 16; ++day)
        data->AddPlayDate({2024, 1, day});
    EXPECT_EQ(data->dates[0].day, 16);
    EXPECT_EQ(data->dates[13].day, 3);
}

TEST_F(PlayRecordDataTest, RecordBlockCopy)
{
    // Marking the first and last elements shows that the copy covers the block's full length.
    data->recordBlock[0] = 1;
    data->recordBlock[PlayRecordData::kRecordBlockSize - 1] = 2;
    data->CopyRecordBlock();
    EXPECT_EQ(data->recordBlockCopy[0], 1);
    EXPECT_EQ(data->recordBlockCopy[PlayRecordData::kRecordBlockSize - 1], 2);
}

} // namespace
