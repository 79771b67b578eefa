/*
 * Checks how a fixed array of replay entries is searched for a slot to write, and how an index of
 * entry numbers is built, filtered and shortened. The tests set flags, keys and filter fields
 * straight in the record, call the list and compare the result. Marking an entry used does not
 * touch the index, which shows it only after a rebuild or a filter call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "QXLib/Save/ReplayList.h"

namespace {

class ReplayListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list = std::make_unique<ReplayList>();
        list->ClearReplayList();
    }

    void Use(int32_t entry, int64_t key, int32_t protectedFlag = 0)
    {
        list->record.entries[entry].used = 1;
        list->record.entries[entry].sortKey = key;
        list->record.entries[entry].protectedFlag = protectedFlag;
    }

    std::vector<int32_t> Index() const
    {
        // Only the first GetIndexCount() numbers belong to the index, so the rest of the array is
        // left out.
        return std::vector<int32_t>(list->index, list->index + list->GetIndexCount());
    }

    std::unique_ptr<ReplayList> list;
};

TEST_F(ReplayListTest, ClearedEntriesAreFreeWithTheirDefaults)
{
    const ReplayEntry& entry = list->record.entries[42];
    EXPECT_EQ(entry.used, 0);
    EXPECT_NE(entry.timeStamp, 0);
    EXPECT_EQ(entry.characters[0], 0);
    EXPECT_EQ(entry.characters[3], 3);
    EXPECT_EQ(entry.words200[0], 2);
    EXPECT_EQ(entry.words200[1], 1);
    EXPECT_EQ(entry.word228, 6);
    EXPECT_EQ(list->GetIndexCount(), 0);
    EXPECT_EQ(list->ChooseReplaySlot(), 0);
}

TEST_F(ReplayListTest, ChoosesTheFirstFreeEntry)
{
    Use(0, 10);
    Use(1, 5);
    Use(3, 1);
    // A free entry wins whatever the keys are, even though entry 3 holds the lowest one.
    EXPECT_EQ(list->ChooseReplaySlot(), 2);
}

TEST_F(ReplayListTest, WhenFullReplacesTheOldestUnprotectedEntry)
{
    for (int32_t i = 0; i < ReplayList::kEntryCount; ++i)
        Use(i, 1000 + i);
    Use(5, 3, 1);   // oldest, but protected
    Use(70, 7);     // oldest unprotected, tied with 80
    Use(80, 7);
    // The tie goes to the lower entry number, so an upward scan may change its choice only for a
    // strictly smaller key.
    EXPECT_EQ(list->ChooseReplaySlot(), 70);
}

TEST_F(ReplayListTest, WhenEveryEntryIsProtectedNoSlotIsFound)
{
    for (int32_t i = 0; i < ReplayList::kEntryCount; ++i)
        Use(i, i, 1);
    EXPECT_EQ(list->ChooseReplaySlot(), -1);
}

TEST_F(ReplayListTest, IndexListsUsedEntriesNewestFirstKeepingEqualKeysInOrder)
{
    Use(4, 20);
    Use(1, 50);
    Use(9, 20);
    Use(2, 20);
    list->RebuildIndex();
    // Key 50 leads; the three entries with key 20 follow by entry number, not in the order they
    // were set.
    EXPECT_EQ(Index(), (std::vector<int32_t>{1, 2, 4, 9}));
    EXPECT_EQ(list->GetReplayEntry(0), &list->record.entries[1]);
    EXPECT_EQ(list->GetReplayEntry(4), nullptr);
    EXPECT_EQ(list->GetReplayEntry(-1), nullptr);
    EXPECT_EQ(list->GetEntryNumber(3), 9);
}

// A nonzero protectedMode selects FilterProtectedReplays; otherwise the next four fields go to
// FilterReplayList, where 0 means no restriction. Characters and indexValue are passed one higher
// than what they match: 6 finds character 5, and 3 finds filter value 2.
struct FilterCase {
    const char* name;
    int32_t protectedMode;
    int32_t character1;
    int32_t character2;
    int32_t kindType;
    int32_t indexValue;
    std::vector<int32_t> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name when a case fails.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class ReplayListFilter : public ReplayListTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ReplayListFilter, KeepsTheMatchingEntries)
{
    // Entry: key, characters, kind flag, protected, filter value.
    struct Row {
        int32_t entry;
        int64_t key;
        int32_t chars[4];
        int32_t kind;
        int32_t prot;
        int32_t value;
    };
    // Keys fall as entry numbers rise, so every expected index is in ascending order.
    const Row rows[] = {
        {0, 40, {5, 6, 7, 8}, 1, 0, 2},
        {1, 30, {5, 9, 10, 11}, 0, 1, 3},
        {2, 20, {12, 13, 14, 15}, 1, 1, 2},
        {3, 10, {6, 5, 16, 17}, 0, 0, 0},
    };
    for (const Row& row : rows) {
        Use(row.entry, row.key, row.prot);
        ReplayEntry& e = list->record.entries[row.entry];
        for (int i = 0; i < 4; ++i)
            e.characters[i] = row.chars[i];
        e.kindFlag = row.kind;
        e.filterValue = row.value;
    }
    const FilterCase& c = GetParam();
    if (c.protectedMode != 0)
        list->FilterProtectedReplays(c.protectedMode);
    else
        list->FilterReplayList(c.character1, c.character2, c.kindType, c.indexValue);
    EXPECT_EQ(Index(), c.expected);
}

// Two characters match in either order: row 0 holds 5, 6 and row 3 holds 6, 5, while row 1 has 5
// without 6 and drops out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayListFilter,
    ::testing::Values(FilterCase{"no_filter", 0, 0, 0, 0, 0, {0, 1, 2, 3}},
                      FilterCase{"protected_only", 1, 0, 0, 0, 0, {1, 2}},
                      FilterCase{"character_5", 0, 6, 0, 0, 0, {0, 1, 3}},
                      FilterCase{"characters_5_and_6", 0, 6, 7, 0, 0, {0, 3}},
                      FilterCase{"kind_flag_set", 0, 0, 0, 1, 0, {0, 2}},
                      FilterCase{"kind_flag_clear", 0, 0, 0, 2, 0, {1, 3}},
                      FilterCase{"kind_protected", 0, 0, 0, 3, 0, {1, 2}},
                      FilterCase{"filter_value_2", 0, 0, 0, 0, 3, {0, 2}},
                      FilterCase{"character_and_kind", 0, 6, 0, 2, 0, {1, 3}}));

TEST_F(ReplayListTest, RemoveFreesTheEntryAtThePositionAndKeepsTheFilter)
{
    Use(0, 1, 1);
    Use(1, 2, 1);
    Use(2, 3, 0);
    list->FilterProtectedReplays(1);
    ASSERT_EQ(Index(), (std::vector<int32_t>{1, 0}));
    // Position 0 is entry 1, which has the higher key. Unprotected entry 2 must stay out of the
    // index afterwards.
    list->RemoveReplay(0);
    EXPECT_EQ(list->record.entries[1].used, 0);
    EXPECT_EQ(Index(), (std::vector<int32_t>{0}));
    list->RemoveReplay(7);  // outside the index: nothing
    EXPECT_EQ(Index(), (std::vector<int32_t>{0}));
}

} // namespace
