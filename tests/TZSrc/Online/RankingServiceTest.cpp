// The ranking service: upload blocks, dates and the row cache.
#include "zel/ZelTestSupport.h"

#include "QXLib/Online/QXSTEAM_CRankingReader.h"
#include "TZSrc/Online/GAMESTEAM_CRanking.h"
#include "platform/online/OnlineStorageBackend.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace online = plat::online;

namespace {

// Exercises GAMESTEAM_CRanking in three stages. Upload blocks are built over a buffer of non-zero
// bytes and read back with ReadRankingEntry, so a byte left unwritten shows up. Pages of rows are
// then merged by hand into the row cache, which holds one board at a time and is searched by a key
// of board number and flag bits. Last, requests run through the shared reader against a test
// store, where polling the service and pumping the back end frame by frame brings the rows in.
std::vector<uint8_t> Block(uint8_t fill = 0xAB) { return std::vector<uint8_t>(RANKING_BLOCK_SIZE, fill); }

bool AllZero(const std::vector<uint8_t>& b)
{
    for (uint8_t v : b)
        if (v != 0)
            return false;
    return true;
}

TEST(RankingBlocks, NamedScoresGoToTheBoardOfTheirTypeWithTheNameInTheDetails)
{
    auto ranking = GAMESTEAM_CRanking::Create();
    // The other 29 units are zero. All 32 units are uploaded, not just the text before the
    // terminator.
    char16_t name[32] = {u'A', u'\x00E9', u'\xFFFF'};
    struct Case {
        int32_t type;
        int32_t board; // 0: refused
    };
    // Types 0, 1 and 3 have a board; 2, 4 and -1 stand for the refused ones, which lie between and
    // outside them.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 3}, Case{2, 0}, Case{4, 0}, Case{-1, 0}}) {
        std::vector<uint8_t> block = Block();
        void* out = ranking->BuildNamedScore(block.data(), 0, 500, 42, name, c.type);
        if (c.board == 0) {
            EXPECT_EQ(out, nullptr) << c.type;
            // A refused type still wipes the block, so the 0xAB fill must be gone although null is
            // returned.
            EXPECT_TRUE(AllZero(block)) << "the block is left empty";
            continue;
        }
        ASSERT_EQ(out, block.data());
        EXPECT_EQ(RankingBlockCount(block.data()), 1u);
        RankingUploadEntry e;
        ASSERT_TRUE(ReadRankingEntry(block.data(), 0, e));
        EXPECT_EQ(e.board, c.board);
        EXPECT_EQ(e.score, 500);
        EXPECT_EQ(e.flag, 0);
        EXPECT_EQ(e.method, 0);
        // One value for the number 42 and 32 for the name units make 33.
        EXPECT_EQ(e.detailCount, 33);
        EXPECT_EQ(e.detailValues[0], 42);
        EXPECT_EQ(e.detailValues[1], 'A');
        EXPECT_EQ(e.detailValues[2], 0xE9);
        EXPECT_EQ(e.detailValues[3], 0xFFFF) << "zero-extended";
        EXPECT_EQ(e.detailValues[32], 0);
        EXPECT_EQ(e.detailFlags[1], 0);
    }
}

TEST(RankingBlocks, ScoresAreHeldWithinThePositive32BitRange)
{
    auto ranking = GAMESTEAM_CRanking::Create();
    const struct {
        int64_t score;
        int32_t stored;
    } cases[] = {{int64_t(1) << 31, INT32_MAX}, {int64_t(1) << 40, INT32_MAX}, {-1, 0}, {INT64_MIN, 0}, {7, 7}};
    // Scores arrive as 64 bits and are stored as 32. 2^31 is one too large and becomes 2147483647,
    // -1 becomes 0, and 7 passes unchanged.
    for (const auto& c : cases) {
        std::vector<uint8_t> block = Block();
        ASSERT_NE(ranking->BuildPairScore(block.data(), 0, c.score, 5, 6), nullptr);
        RankingUploadEntry e;
        ReadRankingEntry(block.data(), 0, e);
        EXPECT_EQ(e.board, 4);
        EXPECT_EQ(e.score, c.stored) << c.score;
        EXPECT_EQ(e.detailCount, 2);
        EXPECT_EQ(e.detailValues[0], 5);
        EXPECT_EQ(e.detailValues[1], 6);
        // The block still holds the pair score here, so the named build has to replace that entry.
        // A null name is accepted.
        ASSERT_NE(ranking->BuildNamedScore(block.data(), 0, c.score, 0, nullptr, 0), nullptr);
        ReadRankingEntry(block.data(), 0, e);
        EXPECT_EQ(e.score, c.stored);
    }
    std::vector<uint8_t> block = Block();
    EXPECT_EQ(ranking->ClearBlock(block.data(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_TRUE(AllZero(block));
    block = Block();
    // Both clearing calls wipe the block; they differ in what they return, 0 for the first and the
    // block itself for this one.
    EXPECT_EQ(ranking->ClearBlockAndReturn(block.data(), 0, 0, 0, 0, 0), block.data());
    EXPECT_TRUE(AllZero(block));
    EXPECT_EQ(ranking->GetBoardHandle(71), 71);
    EXPECT_TRUE(GAMESTEAM_CRanking::IsSpecialBoard(71));
    EXPECT_FALSE(GAMESTEAM_CRanking::IsSpecialBoard(1));
}

TEST(RankingBlocks, DatesAreUtcWhateverTheLocalZone)
{
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    auto ranking = GAMESTEAM_CRanking::Create();
    // 2024-03-05 23:30 UTC is already March 6th east of Greenwich.
    const int64_t time = 1709681400;
    // POSIX zone strings count west as positive: "XST-14" is 14 hours ahead of UTC, where it is
    // already 13:30 on the 6th, and "YST+11" is 11 hours behind. A formatter using local time
    // would fail in the first of these.
    for (const char* zone : {"UTC0", "XST-14", "YST+11"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        char text[16] = {};
        EXPECT_EQ(ranking->FormatDate(time, text, sizeof text), 10);
        EXPECT_STREQ(text, "2024/03/05") << zone;
    }
    char tiny[5] = {};
    // As with snprintf, the result is the full length of 10 even when only four characters and the
    // terminator fit, so it must not be used as the number of characters written.
    EXPECT_EQ(ranking->FormatDate(time, tiny, sizeof tiny), 10) << "the formatter's result, cut to the buffer";
    EXPECT_STREQ(tiny, "2024");
    // The zone belongs to the whole process. A variable that was not set before is removed again,
    // and tzset makes the C library take up the change.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// ---- The row cache ---------------------------------------------------------------------

RankingReaderRow Row(int32_t rank, uint64_t user, int64_t score, int32_t value = 0)
{
    RankingReaderRow r;
    r.rank = rank;
    r.user = QX_UserID::FromU64(user);
    // Each cell carries its type next to its value: the score is a 64-bit cell and the first
    // detail a 32-bit one. That first detail is what a cached row later shows as its value.
    r.score.type = RankingCell::kInt64;
    r.score.value = score;
    r.details[0].type = RankingCell::kInt32;
    r.details[0].value = value;
    r.name[0] = u'N';
    return r;
}

RankingSummary Summary(int32_t board, int32_t total, int32_t friends = 0, int32_t ownRank = 0)
{
    RankingSummary s;
    s.board = board;
    s.entryTotal = total;
    s.friends = friends;
    // The default of 0 means that the download did not report an own rank.
    s.ownRank = ownRank;
    return s;
}

std::vector<int32_t> Ranks(const RankingCache& c)
{
    std::vector<int32_t> out;
    for (const RankingCacheRow& r : c.rows)
        out.push_back(r.rank);
    return out;
}

TEST(RankingCacheMerge, PagesMergeWithoutDuplicatesAndStaySorted)
{
    auto ranking = GAMESTEAM_CRanking::Create();
    // The ranks are out of order on purpose, and the page is merged twice: the cache has to sort
    // the rows and must not hold them double.
    const RankingReaderRow page1[3] = {Row(3, 30, 70, 3), Row(1, 10, 90, 1), Row(2, 20, 80, 2)};
    ranking->Merge(page1, 3, Summary(1, 50, 0, 2));
    ranking->Merge(page1, 3, Summary(1, 50));
    ASSERT_NE(ranking->GetCache(), nullptr);
    EXPECT_EQ(Ranks(*ranking->GetCache()), (std::vector<int32_t>{1, 2, 3}));

    // Rank 3 comes back with another user, 99, to collide with the held row of user 30. The
    // default row at the end has rank 0 and must be skipped.
    RankingReaderRow page2[4] = {Row(5, 50, 50), Row(3, 99, 1), Row(4, 40, 60), RankingReaderRow()};
    ranking->Merge(page2, 4, Summary(1, 51));
    const RankingCache& c = *ranking->GetCache();
    EXPECT_EQ(Ranks(c), (std::vector<int32_t>{1, 2, 3, 4, 5})) << "rank 0 rows are empty; held ranks stay";
    // Indexes start at 0, so index 2 is rank 3.
    EXPECT_EQ(ranking->FindRowByIndex(2, 1).user.ToU64(), 30u) << "the rank held first is kept";
    EXPECT_EQ(ranking->FindRowByIndex(2, 1).value, 3);
    EXPECT_EQ(ranking->FindRowByIndex(4, 1).score, 50);
    EXPECT_EQ(ranking->FindRowByIndex(4, 1).name[0], u'N');
    EXPECT_EQ(ranking->FindRowByIndex(9, 1).rank, 0) << "not held: the empty row";
    EXPECT_EQ(ranking->FindRowByIndex(2, 1 | RANKING_KEY_FRIENDS).rank, 0) << "another board";
    EXPECT_EQ(ranking->GetEntryTotal(1), 51);
    EXPECT_EQ(ranking->GetOwnRank(1), 2) << "an own rank of 0 keeps the known one";
    // An entry total of -1 means unknown for this key, whereas an unknown own rank is 0.
    EXPECT_EQ(ranking->GetEntryTotal(1 | RANKING_KEY_FRIENDS), -1);
    EXPECT_EQ(ranking->GetEntryTotal(2), -1);
    EXPECT_EQ(ranking->GetOwnRank(2), 0);
    // The friends bit tells boards apart, but this other bit is left out of the comparison.
    EXPECT_EQ(ranking->GetEntryTotal(1 | 0x20000), 51) << "the caller's bits do not matter";

    RankingSummary aborted = Summary(2, 9);
    aborted.abort = 1;
    const RankingReaderRow other[1] = {Row(1, 77, 1)};
    ranking->Merge(other, 1, aborted);
    // Without the abort check, board 2 would have taken the place of board 1 and its five rows.
    EXPECT_EQ(Ranks(*ranking->GetCache()).size(), 5u) << "an aborted download changes nothing";
}

TEST(RankingCacheMerge, AFriendsBoardIsNumberedInOrderAndCountsItsRows)
{
    auto ranking = GAMESTEAM_CRanking::Create();
    std::vector<RankingReaderRow> rows;
    for (int32_t rank : {40, 3, 17, 250, 9, 1, 88})
        rows.push_back(Row(rank, 1000 + uint64_t(rank), 1000 - rank));
    ranking->Merge(rows.data(), int32_t(rows.size()), Summary(3, 9999, 1));
    const uint32_t key = 3 | RANKING_KEY_FRIENDS;
    // On a friends board the total is the number of rows, 7, and not the 9999 the summary reports.
    EXPECT_EQ(ranking->GetEntryTotal(key), 7);
    // The index is the position after sorting by rank, 0 to 6, so the gaps between the ranks do
    // not matter.
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(ranking->FindRowByIndex(i, key).index, i);
    EXPECT_EQ(ranking->FindRowByIndex(0, key).rank, 1);
    EXPECT_EQ(ranking->FindRowByIndex(6, key).rank, 250);
    EXPECT_EQ(ranking->GetEntryTotal(3), -1);

    ranking->FindOwnIndex(key, QX_UserID::FromU64(1017));
    EXPECT_EQ(ranking->GetOwnRank(key), 4) << "position + 1 (ranks 1, 3, 9, 17 ...)";
    // A user who is not on the board sets the own rank back to 0, so the 4 found before does not
    // stay.
    ranking->FindOwnIndex(key, QX_UserID::FromU64(5));
    EXPECT_EQ(ranking->GetOwnRank(key), 0);
    ranking->Trim(0, key, 1);
    EXPECT_EQ(ranking->GetCache()->rows.size(), 7u) << "a friends board is never trimmed";
}

TEST(RankingCacheMerge, TrimKeepsTheRowsAroundThePosition)
{
    auto ranking = GAMESTEAM_CRanking::Create();
    std::vector<RankingReaderRow> rows;
    // With ranks 1 to 40 and no gaps, a row's index is its rank minus 1.
    for (int32_t rank = 1; rank <= 40; ++rank)
        rows.push_back(Row(rank, uint64_t(rank), 100 - rank));
    ranking->SetRequestedKey(1);
    ranking->Merge(rows.data(), int32_t(rows.size()), Summary(1, 40));
    ranking->Trim(20, 2, 5);
    EXPECT_EQ(ranking->GetCache()->rows.size(), 40u) << "another board";
    // Position 20 with 5 rows on either side keeps indexes 15 to 25, which are 11 rows.
    ranking->Trim(20, 1, 5);
    EXPECT_EQ(Ranks(*ranking->GetCache()).front(), 16) << "index 15";
    EXPECT_EQ(Ranks(*ranking->GetCache()).back(), 26) << "index 25";
    // A window wider than the cache removes nothing.
    ranking->Trim(0, 1, 100);
    EXPECT_EQ(ranking->GetCache()->rows.size(), 11u);
    // Position plus distance is beyond 32 bits here. A sum that wrapped to a negative number would
    // throw away the rows.
    ranking->Trim(INT32_MAX, 1, INT32_MAX);
    EXPECT_EQ(ranking->GetCache()->rows.size(), 11u) << "no overflow at the ends";

    ranking->ResetCounts();
    EXPECT_EQ(ranking->GetEntryTotal(1), -1);
    ranking->ClearRows();
    // Clearing empties the rows but keeps the cache object, since GetCache is still dereferenced.
    EXPECT_TRUE(ranking->GetCache()->rows.empty());
    EXPECT_EQ(ranking->FindSecondRow(0).words[3], 0u);
}

TEST(RankingCacheMerge, WithoutACacheEveryLookupIsEmpty)
{
    auto ranking = GAMESTEAM_CRanking::Create();
    EXPECT_EQ(ranking->GetRequestedKey(), 0u);
    EXPECT_FALSE(ranking->HasError());
    EXPECT_EQ(ranking->GetEntryTotal(1), -1);
    EXPECT_EQ(ranking->GetOwnRank(1), 0);
    EXPECT_EQ(ranking->FindRowByIndex(0, 1).rank, 0);
    // With no cache these calls must do nothing, and they must not create one: GetCache is still
    // null at the end.
    ranking->ClearRows();
    ranking->ResetCounts();
    ranking->Trim(0, 1, 1);
    EXPECT_EQ(ranking->FindOwnIndex(1, QX_UserID()), 0);
    EXPECT_EQ(ranking->GetCache(), nullptr);
}

// ---- Requests through the reader on the "test" online back end -------------------------

class RankingServiceTest : public zel_test::OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // The reader is a singleton shared by the tests, so it is polled once before this test
        // makes its requests.
        QXSTEAM_CRankingReader::GetInstance()->Poll();
        auto& store = online::detail::ActiveStorage()->GetStore();
        online::detail::Store::Board board;
        ASSERT_TRUE(store.CreateBoard("TOTAL_FAN", online::kSortDescending, online::kDisplayNumeric, board));
        // Scores fall from 5000, so row i has rank i + 1. Row 24 belongs to the active user, which
        // gives rank 25 and the detail 124 that the test looks for.
        for (int32_t i = 0; i < 30; ++i) {
            const int32_t detail = 100 + i;
            const uint64_t user = i == 24 ? online::GetUserId() : 7000 + uint64_t(i);
            ASSERT_TRUE(store.PutRow(board.id, user, 5000 - i, &detail, 1));
        }
    }
    void Frames(GAMESTEAM_CRanking& r, int n)
    {
        for (int i = 0; i < n; ++i) {
            r.Poll();
            Pump();
        }
        // The extra poll lets the service pick up what the last pump finished.
        r.Poll();
    }
};

TEST_F(RankingServiceTest, PagesRequestedThroughTheReaderFillTheCache)
{
    auto ranking = GAMESTEAM_CRanking::Create();
    RankingRequestParams around;
    // Around the user, the range is relative to the own rank: 0 to 1 gives ranks 25 and 26.
    around.rangeStart = 0;
    around.rangeEnd = 1;
    around.flags = RANKING_FLAG_AROUND_USER;
    const uint32_t key = 1 | 0x40000;
    ASSERT_EQ(ranking->RequestRanking(key, &around), 0);
    EXPECT_EQ(ranking->GetRequestedKey(), key);
    EXPECT_EQ(ranking->GetEntryTotal(key), -1) << "not valid until rows arrive";
    // A second request is refused with -100 and not queued, so a caller has to try again later.
    EXPECT_EQ(ranking->RequestRanking(key, &around), -100) << "the reader is busy";
    Frames(*ranking, 4);
    EXPECT_EQ(Ranks(*ranking->GetCache()), (std::vector<int32_t>{25, 26}));
    EXPECT_EQ(ranking->GetOwnRank(key), 25);
    EXPECT_EQ(ranking->GetEntryTotal(key), 30);
    EXPECT_EQ(ranking->FindRowByIndex(24, key).value, 124);
    QXSTEAM_CRankingReader::GetInstance()->Poll();

    RankingRequestParams page;
    // The page starts 19 ranks above the own one, at 6; the lower limit of 1 matters for own ranks
    // below 20.
    page.rangeStart = std::max(25 - 19, 1);
    // This is not the last rank wanted: ranks 20 to 24 must arrive too, for the list to run
    // unbroken from 6 to the 25 and 26 already held.
    page.rangeEnd = 19;
    ASSERT_EQ(ranking->RequestRanking(key, &page), 0);
    Frames(*ranking, 4);
    std::vector<int32_t> expected;
    for (int32_t r = 6; r <= 26; ++r)
        expected.push_back(r);
    EXPECT_EQ(Ranks(*ranking->GetCache()), expected);
    EXPECT_FALSE(ranking->HasError());

    // The friends board of the same number is another board.
    QXSTEAM_CRankingReader::GetInstance()->Poll();
    RankingRequestParams friends;
    friends.rangeStart = 1;
    friends.rangeEnd = 20;
    friends.flags = RANKING_FLAG_FRIENDS;
    ASSERT_EQ(ranking->RequestRanking(1, &friends), 0);
    // The caller passes the plain number 1; the flag in the parameters adds the friends bit to the
    // key, and lookups need that bit as well.
    EXPECT_EQ(ranking->GetRequestedKey(), 1 | RANKING_KEY_FRIENDS);
    Frames(*ranking, 4);
    // Only the user's own row is there, and it keeps its rank of 25 from the full board although
    // the total is 1.
    EXPECT_EQ(Ranks(*ranking->GetCache()), (std::vector<int32_t>{25}));
    EXPECT_EQ(ranking->GetEntryTotal(1 | RANKING_KEY_FRIENDS), 1);
    // The friends board has replaced the ordinary one in the cache, so the total of 30 is no
    // longer known.
    EXPECT_EQ(ranking->GetEntryTotal(1), -1);
}

} // namespace
