// The online client's database: damage found while the game runs.
#include "platform/online/OnlineStore.h"

#include "platform/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using plat::online::detail::Store;

// Damage costs one operation: the read that meets it fails, and the next one runs on a new, empty
// database.
TEST(OnlineStore, DamageFoundWhileRunningSetsTheFileAsideAndTheNextOperationWorks)
{
    online_test::TempDir dir;
    const std::string path = (dir.Path() / "sub" / "online.db").string();
    std::unique_ptr<Store> store = Store::OpenFile(path);
    ASSERT_FALSE(store->InMemory()) << "the folder is made";
    const uint8_t data[3] = {1, 2, 3};
    ASSERT_TRUE(store->WriteFile(7, "f", data, 3));
    EXPECT_TRUE(store->SetAsidePath().empty());

    // Something else overwrites the file's header behind the store's back.
    {
        // Opening for both reading and writing keeps the rest of the file. Only the first 28 bytes
        // are replaced, which covers SQLite's 16-byte header string.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.write("this is no database any more", 28);
    }
    std::vector<uint8_t> out;
    // Starts as true, so the false after the second read shows that the read set it.
    bool found = true;
    EXPECT_FALSE(store->ReadFile(7, "f", out, found)) << "the damage is a failure, not a missing file";

    EXPECT_TRUE(store->ReadFile(7, "f", out, found)) << "a new database serves the next operation";
    EXPECT_FALSE(found);
    ASSERT_FALSE(store->SetAsidePath().empty());
    EXPECT_TRUE(std::filesystem::exists(store->SetAsidePath()));
    EXPECT_FALSE(store->InMemory());
    EXPECT_TRUE(store->WriteFile(7, "f", data, 3));
    EXPECT_TRUE(store->ReadFile(7, "f", out, found));
    EXPECT_TRUE(found);
}

// Offers 70 details and expects the first 64 back, the last of them with index 63.
TEST(OnlineStore, DetailsKeepTheirSignsAndAtMostSixtyFourValues)
{
    std::unique_ptr<Store> store = Store::OpenMemory();
    Store::Board board;
    ASSERT_TRUE(store->CreateBoard("b", plat::online::kSortAscending, plat::online::kDisplayNumeric, board));
    std::vector<int32_t> details(70);
    // Large negative multiples use all four bytes of a value, so a lost sign or byte would show.
    // The largest, 69 times -1000003, still fits in 32 bits.
    for (size_t i = 0; i < details.size(); ++i)
        details[i] = int32_t(i) * -1000003;
    ASSERT_TRUE(store->PutRow(board.id, 9, -5, details.data(), int32_t(details.size())));
    Store::Row row;
    bool found = false;
    ASSERT_TRUE(store->RowOf(board, 9, row, found));
    ASSERT_TRUE(found);
    EXPECT_EQ(row.score, -5);
    ASSERT_EQ(row.details.size(), 64u);
    EXPECT_EQ(row.details[63], 63 * -1000003);
    EXPECT_EQ(row.ugc, plat::online::kUgcNone);
}

} // namespace
