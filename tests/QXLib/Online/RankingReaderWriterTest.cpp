// The ranking reader and writer over the leaderboards service on the "test" online back end.
#include "zel/ZelTestSupport.h"

#include "QXLib/Online/QXSTEAM_CRankingReader.h"
#include "QXLib/Online/QXSTEAM_CRankingWriter.h"
#include "platform/online/OnlineStorageBackend.h"
#include "zel/infrastructure/steam/Leaderboards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace online = plat::online;
using zel::infrastructure::steam::Leaderboards;

namespace {

// Runs the reader and the writer against the real leaderboards service class, with a local store
// that the tests fill directly.
class RankingTest : public zel_test::OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // Reader and writer are single instances, so a block or a finished request left by the
        // previous test is dropped here.
        QXSTEAM_CRankingWriter::GetInstance()->Reset();
        QXSTEAM_CRankingReader::GetInstance()->Poll();
    }
    Leaderboards& L() { return *static_cast<Leaderboards*>(zel::GetServices().Leaderboards()); }
    void RunUntilIdle()
    {
        // Ten pumps are the limit, so a stuck service fails the test instead of hanging it. The
        // ASSERT below leaves only this helper; the calling test carries on.
        for (int i = 0; i < 10 && L().IsBusy(); ++i)
            Pump();
        ASSERT_FALSE(L().IsBusy());
    }
    // Rows for users 9000 + i on "TOTAL_FAN" (board 1), scores 1000 - i, detail 0 = i and
    // the name "P<i>" in details 1 to 32; plus the local user at `ownPlace` (1-based).
    void FillBoard(int32_t count, int32_t ownPlace)
    {
        auto& store = online::detail::ActiveStorage()->GetStore();
        online::detail::Store::Board board;
        ASSERT_TRUE(store.CreateBoard("TOTAL_FAN", online::kSortDescending, online::kDisplayNumeric, board));
        for (int32_t i = 0; i < count; ++i) {
            // One detail for the row number plus 32 for the name, one character in each.
            std::vector<int32_t> details(33, 0);
            details[0] = i;
            const std::string name = "P" + std::to_string(i);
            for (size_t c = 0; c < name.size(); ++c)
                details[1 + c] = 0x7FFF0000 | name[c]; // only the low 16 bits are the name
            // The local user replaces the row at ownPlace instead of being added to it: with
            // ownPlace 5, i = 4 belongs to the local user with score 996, and user 9004 does not
            // exist.
            const uint64_t user = i + 1 == ownPlace ? online::GetUserId() : 9000 + uint64_t(i);
            ASSERT_TRUE(store.PutRow(board.id, user, 1000 - i, details.data(), int32_t(details.size())));
        }
    }
    static RankingRequestParams Range(int32_t start, int32_t end, uint32_t flags = 0)
    {
        RankingRequestParams p;
        p.rangeStart = start;
        p.rangeEnd = end;
        p.flags = flags;
        return p;
    }
    QXSTEAM_CRankingReader& R() { return *QXSTEAM_CRankingReader::GetInstance(); }
    QXSTEAM_CRankingWriter& W() { return *QXSTEAM_CRankingWriter::GetInstance(); }
};

TEST_F(RankingTest, ReaderWritesNoMoreRowsThanTheCallerHolds)
{
    FillBoard(6, 5);
    const RankingRequestParams p = Range(1, 10);
    ASSERT_EQ(R().Request(1, &p), QX_ONLINE_OK);
    // Only one request can run at a time; the second is turned away and the first goes on.
    EXPECT_EQ(R().Request(1, &p), QX_ONLINE_BUSY);
    RankingReaderRow rows[5];
    RankingSummary summary;
    EXPECT_EQ(R().GetResult(rows, 4, &summary), QX_ONLINE_BUSY);
    RunUntilIdle();

    // Four rows asked of six entries: the fifth row of the array stays as it was.
    rows[4].rank = 777;
    // Markers: GetResult fills the other summary fields but must leave abort and flag as the
    // caller set them.
    summary.abort = 5;
    summary.flag = 6;
    ASSERT_EQ(R().GetResult(rows, 4, &summary), QX_ONLINE_OK);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].rank, i + 1);
        EXPECT_EQ(rows[i].user.ToU64(), 9000u + uint64_t(i));
        EXPECT_EQ(rows[i].score.type, RankingCell::kInt64);
        EXPECT_EQ(rows[i].score.value, 1000 - i);
        EXPECT_EQ(rows[i].details[0].type, RankingCell::kInt32);
        EXPECT_EQ(rows[i].details[0].value, i);
        // The board rows have details 0 to 32, so cell 33 is the first one without a value.
        EXPECT_EQ(rows[i].details[33].type, RankingCell::kEmpty);
        EXPECT_EQ(std::u16string(rows[i].name), u"P" + std::u16string(1, char16_t(u'0' + i)));
    }
    EXPECT_EQ(rows[4].rank, 777);
    EXPECT_EQ(summary.board, 1);
    EXPECT_EQ(summary.entryTotal, 6);
    EXPECT_EQ(summary.friends, 0);
    EXPECT_EQ(summary.ownRank, 5) << "the own entry counts although no row holds it";
    EXPECT_EQ(summary.abort, 5);
    EXPECT_EQ(summary.flag, 6);

    // A null row array is an error only while rows are asked for; with a count of 0, both pointers
    // may be null.
    EXPECT_EQ(R().GetResult(nullptr, 4, &summary), QX_ONLINE_FAILED);
    EXPECT_EQ(R().GetResult(rows, 0, nullptr), QX_ONLINE_OK);
    EXPECT_FALSE(R().Poll());
    EXPECT_EQ(R().GetResult(rows, 4, &summary), QX_ONLINE_NO_BOARD) << "Poll forgets the finished request";
}

TEST_F(RankingTest, ReaderAsksAroundTheUserOrForFriends)
{
    FillBoard(8, 5);
    struct Case {
        uint32_t flags;
        int32_t start;
        int32_t end;
        std::vector<int32_t> ranks;
        int32_t friends;
        int32_t ownRank; // 0 when the own row was not delivered
    };
    // The second range value is a distance from the first rank, not the last rank. With both flags
    // set, the result is that of the friends flag alone.
    const Case cases[] = {
        {0, 2, 1, {2, 3}, 0, 0},                            // global: ranks [2, 2 + 1]
        {RANKING_FLAG_AROUND_USER, -1, 2, {4, 5, 6}, 0, 5}, // around rank 5: [5 - 1, 5 - 1 + 2]
        {RANKING_FLAG_FRIENDS, 1, 1, {5}, 1, 5},            // no friends: the own row alone
        {RANKING_FLAG_FRIENDS | RANKING_FLAG_AROUND_USER, 1, 1, {5}, 1, 5},
    };
    for (const Case& c : cases) {
        const RankingRequestParams p = Range(c.start, c.end, c.flags);
        ASSERT_EQ(R().Request(1, &p), QX_ONLINE_OK);
        RunUntilIdle();
        RankingReaderRow rows[8];
        RankingSummary summary;
        ASSERT_EQ(R().GetResult(rows, 8, &summary), QX_ONLINE_OK);
        std::vector<int32_t> ranks;
        // Rows that were not delivered keep rank 0, which is how the filled ones are told apart.
        for (const RankingReaderRow& row : rows)
            if (row.rank != 0)
                ranks.push_back(row.rank);
        EXPECT_EQ(ranks, c.ranks) << c.flags;
        EXPECT_EQ(summary.friends, c.friends);
        EXPECT_EQ(summary.ownRank, c.ownRank);
        R().Poll();
    }
    const RankingRequestParams p = Range(1, 2);
    EXPECT_EQ(R().Request(0, &p), QX_ONLINE_OK) << "no board: nothing happens";
    EXPECT_FALSE(L().IsBusy());
    EXPECT_EQ(R().Reset(), QX_ONLINE_OK);
}

// Detail 0 is derived from the score, so a stored row shows which upload its details came from:
// 300 gives 30.
RankingUploadEntry Entry(int32_t board, int32_t score)
{
    RankingUploadEntry e;
    e.board = board;
    e.score = score;
    e.detailCount = 2;
    e.detailValues[0] = score / 10;
    e.detailValues[1] = 3;
    return e;
}

TEST_F(RankingTest, WriterSendsEntriesAtLeastSixtyFramesApart)
{
    uint8_t block[RANKING_BLOCK_SIZE] = {};
    SetRankingBlockCount(block, 3);
    WriteRankingEntry(block, 0, Entry(1, 100));
    WriteRankingEntry(block, 1, Entry(3, 200));
    WriteRankingEntry(block, 2, Entry(1, 300));
    ASSERT_EQ(W().Submit(block), QX_ONLINE_OK);
    EXPECT_EQ(W().Submit(block), QX_ONLINE_BUSY);
    EXPECT_EQ(W().GetResult(), QX_ONLINE_BUSY);

    std::vector<int> starts;
    for (int frame = 0; frame < 400 && W().IsBusy(); ++frame) {
        const bool before = L().IsBusy();
        W().Step();
        // The service turning busy during Step marks the start of an upload, so the spacing is
        // measured without trusting the writer's own state. Pump comes afterwards, so that an
        // upload finishing there cannot hide its start.
        if (!before && L().IsBusy())
            starts.push_back(frame);
        Pump();
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_GE(starts[1] - starts[0], 60);
    EXPECT_GE(starts[2] - starts[1], 60);
    EXPECT_LE(starts[2] - starts[1], 62) << "and no slower than needed";
    EXPECT_EQ(W().GetResult(), QX_ONLINE_OK);

    // Board 1 kept its best score (300), board 3 has 200.
    ASSERT_TRUE(L().DownloadEntries(1, 0, 1, 5));
    RunUntilIdle();
    ASSERT_EQ(L().GetEntryCount(), 1);
    zel::domain::entity::LeaderboardEntry e;
    L().GetEntry(e, 0);
    EXPECT_EQ(e.score, 300);
    ASSERT_EQ(e.details.size(), 64u) << "every upload carries 64 details";
    // The details belong to the upload with 300, not to the earlier one with 100, which would have
    // left 10 here.
    EXPECT_EQ(e.details[0], 30);
    EXPECT_EQ(e.details[1], 3);
    EXPECT_EQ(e.details[2], 0);
}

TEST_F(RankingTest, ARefusedUploadDropsTheRestOfTheBlock)
{
    uint8_t block[RANKING_BLOCK_SIZE] = {};
    SetRankingBlockCount(block, 2);
    WriteRankingEntry(block, 0, Entry(1, 100));
    WriteRankingEntry(block, 1, Entry(1, 200));
    ASSERT_EQ(W().Submit(block), QX_ONLINE_OK);
    // Occupying the service with a download makes it refuse the writer's next upload.
    ASSERT_TRUE(L().DownloadEntries(3, 0, 1, 5)); // the service is busy with something else
    W().Step();
    // The refusal sends the writer straight to idle, without a retry and without going on to the
    // second entry.
    EXPECT_EQ(W().GetState(), QXSTEAM_CRankingWriter::kIdle);
    RunUntilIdle();
    // 100 frames are more than the 60-frame gap, so an entry that was still held would have been
    // sent by now.
    for (int i = 0; i < 100; ++i) {
        W().Step();
        Pump();
    }
    EXPECT_FALSE(W().IsBusy());
    ASSERT_TRUE(L().DownloadEntries(1, 0, 1, 5));
    RunUntilIdle();
    // Board 1 is empty: neither the refused entry nor the dropped one arrived.
    EXPECT_EQ(L().GetEntryCount(), 0);
}

TEST_F(RankingTest, ABlockNeverSendsMoreThanSevenEntries)
{
    uint8_t block[RANKING_BLOCK_SIZE] = {};
    // The count in the block is far larger than the block can hold; the writer must stop at
    // RANKING_MAX_ENTRIES and not read past the entries.
    SetRankingBlockCount(block, 0xFFFFFFFF);
    for (uint32_t i = 0; i < RANKING_MAX_ENTRIES; ++i)
        WriteRankingEntry(block, i, Entry(1, int32_t(i) * 10));
    EXPECT_FALSE(WriteRankingEntry(block, RANKING_MAX_ENTRIES, Entry(1, 1)));
    ASSERT_EQ(W().Submit(block), QX_ONLINE_OK);
    int uploads = 0;
    // Seven uploads have six gaps of about 60 frames, some 360 in all, so 1000 frames leave ample
    // room for an eighth to show up.
    for (int frame = 0; frame < 1000 && W().IsBusy(); ++frame) {
        const bool before = L().IsBusy();
        W().Step();
        if (!before && L().IsBusy())
            ++uploads;
        Pump();
    }
    EXPECT_EQ(uploads, 7);
    EXPECT_FALSE(W().IsBusy());
    EXPECT_EQ(W().GetEntryIndex(), RANKING_MAX_ENTRIES);
}

} // namespace
