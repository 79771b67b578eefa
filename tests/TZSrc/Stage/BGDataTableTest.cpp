/*
 * Checks the background name table and the functions that build file names from it. The first two
 * tests read rows straight from the table, and the later ones call the builders with a caller's
 * buffer or with null.
 */
#include "TZSrc/Stage/BGDataTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(BGDataTable, RowsAreFilledForIds0To33Only)
{
    const BGData* table = GetBGDataTable();
    EXPECT_STREQ(table[0].name[0], "stage");
    EXPECT_STREQ(table[0].name[6], "Base");
    EXPECT_STREQ(table[4].name[1], "BG_RUN_04_DOMITORY_AVENUE");
    EXPECT_STREQ(table[33].name[0], "Title_01_Stage");
    // Fields 3 and 4 of this row differ only in case, so the case-sensitive comparison catches any
    // folding of the text.
    EXPECT_STREQ(table[28].name[3], "DODS");
    EXPECT_STREQ(table[28].name[4], "dods");
    for (int id = 0; id <= 33; ++id)
        for (int f = 0; f < BGData::kFieldCount; ++f)
            EXPECT_NE(table[id].name[f][0], '\0') << id << "/" << f;
    for (int id = 34; id < BG_DATA_COUNT; ++id)
        for (int f = 0; f < BGData::kFieldCount; ++f)
            EXPECT_EQ(table[id].name[f][0], '\0') << id << "/" << f;
}

TEST(BGDataTable, RelatedStagesShareFieldTwo)
{
    const BGData* table = GetBGDataTable();
    EXPECT_STREQ(table[6].name[0], "Run_06_Ground_InGoal");
    // Comparing two rows, not a literal, lets the shared text change as long as both rows change
    // together.
    EXPECT_STREQ(table[6].name[2], table[1].name[2]);
    EXPECT_STREQ(table[12].name[0], "Run_t_06_Ground_InGoal");
    EXPECT_STREQ(table[12].name[2], table[7].name[2]);
}

struct BuilderCase {
    char* (*builder)(char*, int32_t, int32_t);
    int32_t id;
    const char* expected;
};

TEST(BGDataTable, NameBuildersWrapTheStem)
{
    // For id 0, field 0 is "stage", which becomes "bg_stage.pac"; the JSON names take no "bg_"
    // prefix.
    const BuilderCase cases[] = {
        {MakeBGPackName, 1, "bg_Run_01_Ground.pac"},
        {MakeBGPackName, 0, "bg_stage.pac"},
        {MakeBGImagePackName, 18, "bg_Basket_01_Stage_img.pac"},
        {MakeBGVertexPackName, 26, "bg_Dodge_01_Stage_vtx.pac"},
        {MakeBGCollisionName, 32, "bg_Kivtan_01_Ground_col.fod"},
        {MakeBGJsonName, 29, "Result_01_Stage.json"},
        // Ids without a row (including ones outside the table) have an empty stem.
        {MakeBGPackName, 34, "bg_.pac"},
        {MakeBGJsonName, 500, ".json"},
        {MakeBGCollisionName, -1, "bg__col.fod"},
    };
    for (const BuilderCase& c : cases) {
        char out[64];
        // The filler leaves no zero byte in the buffer, so a builder that forgets its terminator
        // cannot pass by luck.
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(c.builder(out, c.id, 0), out);
        EXPECT_STREQ(out, c.expected) << c.id;
        // With no destination, each builder answers its own static buffer.
        EXPECT_STREQ(c.builder(nullptr, c.id, 0), c.expected) << c.id;
    }
}

TEST(BGDataTable, EachBuilderHasItsOwnStaticBuffer)
{
    const char* pack = MakeBGPackName(nullptr, 2, 0);
    const char* json = MakeBGJsonName(nullptr, 3, 0);
    // Both pointers are still in use here; with one shared buffer the second call would overwrite
    // the first name.
    EXPECT_NE(pack, json);
    EXPECT_STREQ(pack, "bg_Run_02_PoolandStreet.pac");
    EXPECT_STREQ(json, "Run_03_ParkandHouses.json");
}

} // namespace
