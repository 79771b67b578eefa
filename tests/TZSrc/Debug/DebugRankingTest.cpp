// The ranking debug menu over the local leaderboards of the "test" online back end: the
// board's rows come from the test, the menu asks for them and copies what the reader
// delivers, keeping its copies while a read is pending.
#include "zel/ZelTestSupport.h"

#include <string>
#include <vector>

#include "QXLib/Online/QXSTEAM_CRankingReader.h"
#include "TZSrc/Debug/DEBUG_CRanking.h"
#include "platform/online/OnlineStorageBackend.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/Leaderboards.h"

namespace debug_ranking_test {

namespace online = plat::online;

class DebugRankingTest : public zel_test::OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        QXSTEAM_CRankingReader::GetInstance()->Poll();
    }
    // Rows for users 9000 + i on the fan board (board 1), scores 1000 - i, named "P<i>".
    void FillFanBoard(int32_t count)
    {
        auto& store = online::detail::ActiveStorage()->GetStore();
        online::detail::Store::Board board;
        ASSERT_TRUE(store.CreateBoard("TOTAL_FAN", online::kSortDescending, online::kDisplayNumeric, board));
        for (int32_t i = 0; i < count; ++i) {
            std::vector<int32_t> details(33, 0);
            const std::string name = "P" + std::to_string(i);
            for (size_t c = 0; c < name.size(); ++c)
                details[1 + c] = name[c];
            ASSERT_TRUE(store.PutRow(board.id, 9000 + uint64_t(i), 1000 - i, details.data(), int32_t(details.size())));
        }
    }
    void RunUntilIdle()
    {
        for (int i = 0; i < 10 && zel::GetServices().Leaderboards()->IsBusy(); ++i)
            Pump();
        ASSERT_FALSE(zel::GetServices().Leaderboards()->IsBusy());
    }
};

TEST_F(DebugRankingTest, AReadCopiesTheBoardsEntriesAndAPendingReadKeepsThem)
{
    FillFanBoard(12);
    DEBUG_CRanking menu;
    menu.page = DEBUG_CRanking::kPageRead;   // "Read" on the fan board
    menu.Run();
    EXPECT_EQ(menu.page, DEBUG_CRanking::kPageTop);
    menu.Run();
    EXPECT_EQ(menu.readResult, DEBUG_CRanking::kPending);
    EXPECT_EQ(menu.entries[0].rank, 0) << "nothing copied while pending";

    RunUntilIdle();
    menu.Run();
    ASSERT_EQ(menu.readResult, 0);
    for (int32_t i = 0; i < DEBUG_CRanking::kCopiedEntries; ++i) {
        EXPECT_EQ(menu.entries[i].rank, i + 1) << i;
        EXPECT_EQ(menu.entries[i].values[0], 1000 - i) << i;
        EXPECT_EQ(menu.entries[i].user.ToU64(), 9000u + uint64_t(i)) << i;
    }
    EXPECT_EQ(menu.entries[3].name[0], u'P');
    EXPECT_EQ(menu.entries[3].name[1], u'3');
    EXPECT_EQ(menu.entries[3].name[DEBUG_CRanking::kNameUnits - 1], 0) << "the terminator is forced";
    EXPECT_EQ(menu.entries[10].rank, 0) << "ten entries a read";

    // A second read: pending again, the copies stay.
    menu.page = DEBUG_CRanking::kPageRead;
    menu.Run();
    menu.Run();
    EXPECT_EQ(menu.readResult, DEBUG_CRanking::kPending);
    EXPECT_EQ(menu.entries[9].rank, 10);
    RunUntilIdle();
}

} // namespace debug_ranking_test
