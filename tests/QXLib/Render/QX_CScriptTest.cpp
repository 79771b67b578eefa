/*
 * Checks how the model script sizes, clears and replaces its five tables through AllocTables. A
 * stub subclass supplies the lookups, so the tests touch only the table code of the base.
 */
#include "QXLib/Render/QX_CScript.h"

#include <gtest/gtest.h>

namespace {

// The lookups answer as an empty script would: counts of 0, null names and -1 for a name not
// found.
struct Script : QX_CModelScript {
    int Bind(const void* data) override
    {
        m_data = data;
        return 1;
    }
    int32_t GetCount0() const override { return 0; }
    const char* GetName0(int32_t) const override { return nullptr; }
    int32_t FindName0(const char*) const override { return -1; }
    int32_t GetCount1() const override { return 0; }
    const char* GetName1(int32_t) const override { return nullptr; }
    int32_t FindName1(const char*) const override { return -1; }
    int32_t GetCount2() const override { return 0; }
    const char* GetName2(int32_t) const override { return nullptr; }
    int32_t FindName2(const char*) const override { return -1; }
    int32_t GetCount3() const override { return 0; }
    const char* GetName3(int32_t) const override { return nullptr; }
    int32_t FindName3(const char*) const override { return -1; }
    int32_t GetCount4() const override { return 0; }
    const char* GetName4(int32_t) const override { return nullptr; }
    int32_t FindName4(const char*) const override { return -1; }
    int32_t GetCount5() const override { return 0; }
    const char* GetName5(int32_t) const override { return nullptr; }
    int32_t FindName5(const char*) const override { return -1; }
};

TEST(QX_CModelScript, TheThirdAndFourthCountsAreCrossed)
{
    Script s;
    EXPECT_EQ(s.GetData(), nullptr);
    ASSERT_EQ(s.AllocTables(1, 2, 3, 4, 5), 1);
    EXPECT_EQ(s.GetTableSize(0), 1);
    EXPECT_EQ(s.GetTableSize(1), 2);
    EXPECT_EQ(s.GetTableSize(2), 4) << "the fourth argument sizes the third table";
    EXPECT_EQ(s.GetTableSize(3), 3) << "the third argument sizes the fourth table";
    EXPECT_EQ(s.GetTableSize(4), 5);
    // Only the first three tables are checked for zeros; the last two have no promised contents
    // until a reader fills them.
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < s.GetTableSize(t); ++i)
            EXPECT_EQ(s.GetTable(t)[i], 0);
}

TEST(QX_CModelScript, ZeroCountsLeaveTablesNullAndFreeWhatWasThere)
{
    Script s;
    s.AllocTables(3, 3, 3, 3, 3);
    s.GetTable(4)[2] = 9;   // the reader fills the uninitialised tables
    // A second call on the same object replaces the earlier tables, so pointers taken from
    // GetTable before it must not be used afterwards.
    ASSERT_EQ(s.AllocTables(0, 0, 0, 0, 0), 1);
    for (int t = 0; t < QX_CModelScript::kTableCount; ++t) {
        EXPECT_EQ(s.GetTable(t), nullptr);
        EXPECT_EQ(s.GetTableSize(t), 0);
    }
    // Valid table indices are 0 to 4; one past the end gives null.
    EXPECT_EQ(s.GetTable(5), nullptr);
    // A negative count acts like zero. The 2 is the third argument, so it lands in table 3 and not
    // in table 2.
    s.AllocTables(-4, 0, 2, 0, 0);
    EXPECT_EQ(s.GetTable(0), nullptr);
    EXPECT_NE(s.GetTable(3), nullptr);
}

} // namespace
