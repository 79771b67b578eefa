/*
 * Checks the debug parameter table through its read and write calls and through the raw records
 * behind them. The table is one shared object that InitDebugParamTable fills with defaults, so the
 * fixture refills it around each test and a written value does not outlast its test. Indices from
 * 0 to 1024 are valid; outside them a read and a write both answer 0.
 */
#include "TZSrc/Scene/Debug/DebugParamTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class DebugParams : public ::testing::Test {
protected:
    void SetUp() override { InitDebugParamTable(); }
    void TearDown() override { InitDebugParamTable(); }
};

TEST_F(DebugParams, ReadsAnswerTheDefaultsOfTheRecordsTheGameReads)
{
    struct Case {
        int32_t index;
        int32_t expected;
    } const cases[] = {
        {kDbgGameType, 1},
        {kDbgForceTZ15Menu, 0},   // index 1024 is a record of its own
        {kDbgLaneEffectShowFrame, 30},
        {kDbgShowLaneEffectType, 3},
        {kDbgParticleLimitLow, 30},
        {kDbgParticleLimitMdl, 30},
        {kDbgMyRoomGridOffsetY, 0},
        {567, 0},   // a blank record
        {0, 0},     // the first page title
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDebugParam(c.index), c.expected) << "record " << c.index;
}

TEST_F(DebugParams, WritesStoreTheValueUnclampedAndOnlyInsideTheTable)
{
    EXPECT_EQ(SetDebugParam(kDbgParticleLimitLow, 8), 8);
    EXPECT_EQ(GetDebugParam(kDbgParticleLimitLow), 8);
    // Outside the record's range 0..2: kept as given.
    EXPECT_EQ(SetDebugParam(kDbgMeter, 77), 77);
    EXPECT_EQ(GetDebugParam(kDbgMeter), 77);
    // A blank record is written like any other.
    SetDebugParam(569, -5);
    EXPECT_EQ(GetDebugParam(569), -5);

    // -1 and 1025 lie just past the two ends. The other two are so large that an offset computed
    // from them in 32 bits could wrap back into range, so the index itself has to be checked
    // first.
    for (int32_t index : {-1, 1025, 1 << 30, INT32_MIN}) {
        EXPECT_EQ(SetDebugParam(index, 9), 0) << index;
        EXPECT_EQ(GetDebugParam(index), 0) << index;
    }
    // Record 1024 is the last one, so a write to 1025 that was pulled back to the end would show
    // here.
    EXPECT_EQ(GetDebugParam(kDbgForceTZ15Menu), 0);

    // Filling the table again restores the defaults.
    InitDebugParamTable();
    EXPECT_EQ(GetDebugParam(kDbgParticleLimitLow), 30);
    EXPECT_EQ(GetDebugParam(kDbgMeter), 0);
}

TEST_F(DebugParams, TheClubRoomGridBaseIs270)
{
    EXPECT_EQ(MyRoomGridBaseY, 270);
}

TEST_F(DebugParams, RecordsCarryTheirNamesPagesAndAttributes)
{
    const DebugParamTable& table = GetDebugParamTable();
    struct Case {
        int32_t index;
        const char* name;
        int32_t attribute;
    } const cases[] = {
        {0, "Page0", 8},
        {929, "Page46", 8},
        {1023, "Page47", 8},
        {kDbgGameType, "GameType", 0},
        {790, "DBM_ClubRoomZoomScale", 1},
        {793, "DBM_ClubRoomGirlJumpGridY", 16},
        {kDbgFontFirstGlyph, "DBM_Font_A", 0},
        {956, "DBM_Font_a", 0},
        {982, "DBM_Font_0", 0},
        {kDbgFontLastGlyph, "DBM_Font_kigo30", 0},
        {kDbgForceTZ15Menu, "DBM_ForceTZ15Menu", 0},
    };
    for (const Case& c : cases) {
        const DebugParamRecord& r = table.records[c.index];
        ASSERT_NE(r.name, nullptr) << c.index;
        EXPECT_STREQ(r.name, c.name) << c.index;
        EXPECT_EQ(r.attribute, c.attribute) << c.index;
    }
    EXPECT_STREQ(table.records[kDbgGameType].texts[7], "Didaz");
    // A null entry ends the list of value texts, here after the eight at 0 to 7.
    EXPECT_EQ(table.records[kDbgGameType].texts[8], nullptr);
    // Blank records have no name, so code that prints names has to check for null.
    EXPECT_EQ(table.records[583].name, nullptr);
}

} // namespace
