/*
 * Checks a hash table with names as keys that is filled in two stages: CreateNode puts a factory's
 * node on the creation list, and Build spreads that list over the buckets, where Find looks. Add
 * sets the name after the node exists, so a node's bucket can be chosen no earlier than Build. The
 * table owns its nodes, which the tests follow by counting destructor calls in g_deaths.
 */
#include "QXLib/Core/CHashTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int g_deaths = 0;

struct ValueNode : CHashNodeC32BYTE {
    ~ValueNode() override { ++g_deaths; }
    int value = 0;
};

struct ValueFactory : CHashNodeFactory {
    CHashNode* Create() override { return new ValueNode; }
};

struct NullFactory : CHashNodeFactory {
    CHashNode* Create() override { return nullptr; }
};

// The factory is a local, needed just for the CreateNode call. The cast holds because ValueFactory
// creates nothing but ValueNode. The node is not findable until the caller runs Build.
ValueNode* Add(CHashTable& table, const char* name, int value)
{
    ValueFactory factory;
    auto* node = static_cast<ValueNode*>(table.CreateNode(&factory));
    node->key.Set(name);
    node->value = value;
    return node;
}

// Answers -1 for a missing name, so stored values should not be negative.
int FindValue(const CHashTable& table, const char* name)
{
    CHashKeyC32BYTE key(name);
    auto* node = static_cast<ValueNode*>(table.Find(&key));
    return node ? node->value : -1;
}

TEST(CHashKeyC32BYTE, HashIsFirstMiddleAndLastSignedCharacter)
{
    struct Case {
        const char* name;
        int32_t hash;
    };
    // The middle character is the one at index length / 2: index 1 for "ab", which counts b twice,
    // and index 2 for "abcd". Characters are added as signed values, so the bytes 0xFF and 0xFE
    // count as -1 and -2 and the sum is -5.
    for (const Case& tc : {Case{"", 0}, Case{"a", 'a' * 3}, Case{"ab", 'a' + 'b' + 'b'},
                           Case{"abc", 'a' + 'b' + 'c'}, Case{"abcd", 'a' + 'c' + 'd'},
                           Case{"\xff\xfe", -1 - 2 - 2}}) {
        SCOPED_TRACE(tc.name);
        EXPECT_EQ(CHashKeyC32BYTE(tc.name).GetHash(), tc.hash);
    }
}

TEST(CHashKeyC32BYTE, EqualityIsCaseSensitiveAndStopsAtTheTerminator)
{
    CHashKeyC32BYTE a("Stage01"), b("Stage01"), c("stage01"), d("Stage0");
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&c));
    EXPECT_FALSE(a.IsEqual(&d));
    // Bytes after the terminator do not count.
    b.name[10] = 'x';
    EXPECT_TRUE(a.IsEqual(&b));
}

// The name array has 32 bytes, the last of which is kept for the terminator.
TEST(CHashKeyC32BYTE, LongNamesKeepTheirFirst31Characters)
{
    const std::string longName(40, 'q');
    CHashKeyC32BYTE key(longName.c_str());
    EXPECT_EQ(std::string(key.name), std::string(31, 'q'));
    EXPECT_EQ(key.name[31], '\0');
}

TEST(CHashTable, FindsEveryNameAfterBuild)
{
    CHashTable table(63);
    Add(table, "title.hip", 1);
    Add(table, "menu_bg", 2);
    Add(table, "x", 3);
    Add(table, "", 4);
    table.Build();
    EXPECT_EQ(table.creationList.head, nullptr);
    EXPECT_EQ(FindValue(table, "title.hip"), 1);
    EXPECT_EQ(FindValue(table, "menu_bg"), 2);
    EXPECT_EQ(FindValue(table, "x"), 3);
    // The empty name is an ordinary key with hash 0.
    EXPECT_EQ(FindValue(table, ""), 4);
    EXPECT_EQ(FindValue(table, "MENU_BG"), -1);
    EXPECT_EQ(FindValue(table, "menu_b"), -1);
    EXPECT_EQ(table.Find(nullptr), nullptr);
}

TEST(CHashTable, CollidingNamesShareABucketAndAreToldApart)
{
    CHashTable table(63);
    // Same first, middle (index 2) and last characters.
    ValueNode* first = Add(table, "abxc", 1);
    ValueNode* second = Add(table, "aqxc", 2);
    ASSERT_EQ(first->key.GetHash(), second->key.GetHash());
    table.Build();
    // a + x + c is 97 + 120 + 99 = 316, and 316 % 63 = 1, for both names.
    const uint32_t bucket = static_cast<uint32_t>(first->key.GetHash()) % 63u;
    EXPECT_EQ(table.GetBucket(bucket)->GetCount(), 2);
    EXPECT_EQ(FindValue(table, "abxc"), 1);
    EXPECT_EQ(FindValue(table, "aqxc"), 2);
    // This name has the same hash too, so only the comparison of the full name can reject it.
    EXPECT_EQ(FindValue(table, "azxc"), -1);
}

TEST(CHashTable, NegativeHashSelectsAValidBucket)
{
    CHashTable table(63);
    ValueNode* node = Add(table, "\xe3\x81\x82\xe3\x81\x84", 7);
    ASSERT_LT(node->key.GetHash(), 0);
    table.Build();
    // The hash is -29 - 29 - 124 = -182. A signed remainder would be -56, no valid index; as
    // unsigned the same bits give bucket 11.
    const uint32_t bucket = static_cast<uint32_t>(node->key.GetHash()) % 63u;
    EXPECT_EQ(table.GetBucket(bucket)->head, node);
    EXPECT_EQ(FindValue(table, "\xe3\x81\x82\xe3\x81\x84"), 7);
}

TEST(CHashTable, NothingIsFoundBeforeBuild)
{
    CHashTable table(63);
    Add(table, "abc", 1);
    EXPECT_EQ(FindValue(table, "abc"), -1);
    table.Build();
    EXPECT_EQ(FindValue(table, "abc"), 1);
}

TEST(CHashTable, FirstOfEqualNamesWins)
{
    CHashTable table(8);
    Add(table, "dup", 1);
    Add(table, "dup", 2);
    table.Build();
    EXPECT_EQ(FindValue(table, "dup"), 1);
}

TEST(CHashTable, FactoryFailuresCreateNothing)
{
    CHashTable table(8);
    NullFactory nullFactory;
    EXPECT_EQ(table.CreateNode(nullptr), nullptr);
    EXPECT_EQ(table.CreateNode(&nullFactory), nullptr);
    EXPECT_EQ(table.creationList.GetCount(), 0);
}

TEST(CHashTable, TableWithoutBucketsKeepsNodesUntilBucketsExist)
{
    CHashTable table;
    Add(table, "late", 5);
    table.Build();
    EXPECT_EQ(table.creationList.GetCount(), 1);
    EXPECT_EQ(FindValue(table, "late"), -1);
    // Build with no buckets left the node waiting, so a second Build after CreateBuckets can still
    // place it.
    table.CreateBuckets(64);
    table.Build();
    EXPECT_EQ(FindValue(table, "late"), 5);
    // Rebucketing keeps the distributed nodes.
    table.CreateBuckets(3);
    table.Build();
    EXPECT_EQ(FindValue(table, "late"), 5);
}

TEST(CHashTable, DeleteAllAndDestructionDeleteEveryNode)
{
    // The counter is global and the tables of other tests raise it as well.
    g_deaths = 0;
    {
        CHashTable table(4);
        Add(table, "one", 1);
        Add(table, "two", 2);
        table.Build();
        Add(table, "three", 3);  // still in the creation list
        table.DeleteAll();
        // Two nodes sat in buckets and one on the creation list; DeleteAll covers both places and
        // leaves the table usable.
        EXPECT_EQ(g_deaths, 3);
        EXPECT_EQ(FindValue(table, "one"), -1);
        EXPECT_EQ(table.creationList.head, nullptr);
        Add(table, "four", 4);
        table.Build();
    }
    // The fourth node is deleted by the table's destructor at the end of the block.
    EXPECT_EQ(g_deaths, 4);
}

} // namespace
