/*
 * Holds the names of every stage background and builds the stage's file names from them. The rows
 * are copied once into a zero-filled array indexed by stage id, and from then on the array is only
 * read. The name builders all take the same path: StemOf fetches the first name of the id's
 * record, and Build puts a prefix and a suffix around it. An id outside the array is not an error
 * but gives an empty stem.
 */
#include "TZSrc/Stage/BGDataTable.h"

#include <cstdio>
#include <cstring>

namespace {

// One source row: the id picks the record it fills, so the order of the rows does not matter. The
// position of a name in the row is its field number in the record.
struct BGRow {
    int32_t id;
    const char* names[BGData::kFieldCount];
};

// The built-in rows; the list ends with id -1.
const BGRow kRows[] = {
    {0, {"stage", "BG_BASE", "entrance", "BASE", "base", "BGLOID_900", "Base"}},
    {1, {"Run_01_Ground", "BG_RUN_01_GROUND", "Run_01_Ground", "GRND", "grnd", "BG_GROUND", "ground"}},
    {2, {"Run_02_PoolandStreet", "BG_RUN_02_POOL_STREET", "Run_02_PoolandStreet", "POOL", "pool", "BG_POOL_STREET", "poll_street"}},
    {3, {"Run_03_ParkandHouses", "BG_RUN_03_PARK_HOUSES", "Run_03_ParkandHouses", "PARK", "park", "BG_PARK_HOUSES", "park_houses"}},
    {4, {"Run_04_DormitoryandAvenue", "BG_RUN_04_DOMITORY_AVENUE", "Run_04_DormitoryandAvenue", "DOMI", "domi", "BG_DOMITORY_AVENUE", "domitory_avenue"}},
    {5, {"Run_05_Schoolbuilding", "BG_RUN_05_SCHOOLBUILDING", "Run_05_Schoolbuilding", "SCHO", "scho", "BG_SCHOOLDBUILDING", "schoolbuilding"}},
    {6, {"Run_06_Ground_InGoal", "BG_RUN_06_GROUND_INGOAL", "Run_01_Ground", "GDIG", "gdig", "BG_GROUND_INGOAL", "ground_ingoal"}},
    {7, {"Run_t_01_Ground", "BG_RUN_T_01_GROUND", "Run_t_01_Ground", "GRND", "grnd", "BG_T_GROUND", "t_ground"}},
    {8, {"Run_t_02_PoolandStreet", "BG_RUN_T_02_POOL_STREET", "Run_t_02_PoolandStreet", "POOL", "pool", "BG_T_POOL_STREET", "t_poll_street"}},
    {9, {"Run_t_03_ParkandHouses", "BG_RUN_T_03_PARK_HOUSES", "Run_t_03_ParkandHouses", "PARK", "park", "BG_T_PARK_HOUSES", "t_park_houses"}},
    {10, {"Run_t_04_DormitoryandAvenue", "BG_RUN_T_04_DOMITORY_AVENUE", "Run_t_04_DormitoryandAvenue", "DOMI", "domi", "BG_T_DOMITORY_AVENUE", "t_domitory_avenue"}},
    {11, {"Run_t_05_Schoolbuilding", "BG_RUN_T_05_SCHOOLBUILDING", "Run_t_05_Schoolbuilding", "SCHO", "scho", "BG_T_SCHOOLDBUILDING", "t_schoolbuilding"}},
    {12, {"Run_t_06_Ground_InGoal", "BG_RUN_T_06_GROUND_INGOAL", "Run_t_01_Ground", "GDIG", "gdig", "BG_T_GROUND_INGOAL", "t_ground_ingoal"}},
    {13, {"test_1", "BG_TEST_1", "test_1", "TST1", "tst1", "BGLOID_900", "test_1"}},
    {14, {"test_2", "BG_TEST_2", "test_2", "TST2", "tst2", "BGLOID_900", "test_2"}},
    {15, {"test_3", "BG_TEST_3", "test_3", "TST3", "tst3", "BGLOID_900", "test_3"}},
    {16, {"test_4", "BG_TEST_4", "test_4", "TST4", "tst4", "BGLOID_900", "test_4"}},
    {17, {"test_5", "BG_TEST_5", "test_5", "TST5", "tst5", "BGLOID_900", "test_5"}},
    {18, {"Basket_01_Stage", "BG_BASKET_01_STAGE", "Basket_01_Stage", "BSKT", "bskt", "BG_BASKET_STAGE1", "basket_stage1"}},
    {19, {"Basket_t_01_Stage", "BG_BASKET_T_01_STAGE", "Basket_t_01_Stage", "BSKT", "bskt", "BG_T_BASKET_STAGE1", "t_basket_stage1"}},
    {20, {"Basket_02_Stage", "BG_BASKET_02_STAGE", "Basket_02_Stage", "BSKT", "bskt", "BG_BASKET_STAGE2", "basket_stage2"}},
    {21, {"Basket_t_02_Stage", "BG_BASKET_T_02_STAGE", "Basket_t_02_Stage", "BSKT", "bskt", "BG_T_BASKET_STAGE2", "t_basket_stage2"}},
    {22, {"Basket_03_Stage", "BG_BASKET_03_STAGE", "Basket_03_Stage", "BSKT", "bskt", "BG_BASKET_STAGE3", "basket_stage3"}},
    {23, {"Basket_t_03_Stage", "BG_BASKET_T_03_STAGE", "Basket_t_03_Stage", "BSKT", "bskt", "BG_T_BASKET_STAGE3", "t_basket_stage3"}},
    {24, {"Didaz_01_Stage", "BG_DIDAZ_STAGE", "Didaz_01_Stage", "OOGI", "oogi", "BG_DIDAZ_STAGE", "didaz_stage"}},
    {25, {"Didaz_t_01_Stage", "BG_DIDAZ_T_STAGE", "Didaz_t_01_Stage", "OOGI", "oogi", "BG_T_DIDAZ_STAGE", "t_didaz_stage"}},
    {26, {"Dodge_01_Stage", "BG_DODGE_STAGE", "Dodge_01_Stage", "DODG", "dodg", "BG_DODGE_STAGE", "dodge_stage"}},
    {27, {"Dodge_t_01_Stage", "BG_DODGE_T_STAGE", "Dodge_t_01_Stage", "DODG", "dodg", "BG_T_DODGE_STAGE", "t_dodge_stage"}},
    {28, {"Dodge_01_StageSp", "BG_DODGE_STAGE_SP", "Dodge_01_StageSp", "DODS", "dods", "BG_DODGE_STAGE_SP", "dodge_stage_sp"}},
    {29, {"Result_01_Stage", "BG_RESULT_STAGE1", "Result_01_Stage", "GRND", "grnd", "BG_RESULT_STAGE1", "result_stage1"}},
    {30, {"Result_02_Stage", "BG_RESULT_STAGE2", "Result_02_Stage", "GRND", "grnd", "BG_RESULT_STAGE2", "result_stage2"}},
    {31, {"Run_01_BackObjTest", "BGID_RUN_1_BACKOBJ", "Run_01_BackObjTest", "GRND", "grnd", "BGID_BACKOBJ", "ground"}},
    {32, {"Kivtan_01_Ground", "BGID_KIVTAN_1_GROUND", "Kivtan_01_Ground", "GRND", "grnd", "BG_GROUND", "ground"}},
    {33, {"Title_01_Stage", "BGID_TITLE_1_STAGE", "Title_01_Stage", "GRND", "grnd", "BG_GROUND", "ground"}},
    {-1, {}},
};

// The finished table, with a record for each id below BG_DATA_COUNT whether or not a row exists
// for it.
struct BGTable {
    BGData records[BG_DATA_COUNT];

    BGTable()
    {
        // Records that no row fills stay all zero, so each of their names reads as an empty
        // string.
        std::memset(records, 0, sizeof records);
        // The end mark is tested before the range check below, so a new row must go above the -1
        // row or it is never reached.
        for (const BGRow* row = kRows; row->id != -1; ++row) {
            if (row->id < 0 || row->id >= BG_DATA_COUNT)
                continue;
            for (int f = 0; f < BGData::kFieldCount; ++f) {
                char* field = records[row->id].name[f];
                // Clears the field again so that, if two rows share an id, the later one replaces
                // the earlier completely, even where its own name is null.
                std::memset(field, 0, BGData::kNameSize);
                // At most kNameSize - 1 characters are copied, so the last byte keeps its zero and
                // a name that is too long is cut but still terminated.
                if (row->names[f])
                    std::strncpy(field, row->names[f], BGData::kNameSize - 1);
            }
        }
    }
};

// Filled on first use, which static initialisation below makes happen before the
// program's entry runs; a function-local static keeps other static initialisers safe.
const BGTable& Table()
{
    static const BGTable table;
    return table;
}

// Nothing needs to read this reference; its initialiser is there to make the call that fills the
// table.
[[maybe_unused]] const BGTable& g_filledAtStart = Table();

// File names come from field 0 alone. Stage 6 shows the difference: its stem is
// "Run_06_Ground_InGoal", although its field 2 repeats stage 1's "Run_01_Ground". The pointer
// refers to static storage and must not be freed.
const char* StemOf(int32_t id)
{
    if (id < 0 || id >= BG_DATA_COUNT)
        return "";
    return Table().records[id].name[0];
}

// Size of each builder's own buffer, and also the size assumed for a buffer the caller passes in.
constexpr size_t kResultSize = 64;

// Writes prefix, stem and suffix into the caller's buffer, or into the builder's own when
// destination is null, and returns the one used. A caller's buffer needs room for 64 bytes,
// because that limit is applied whatever its real size; a longer result is cut at 63 characters
// and terminated.
char* Build(char* destination, char* own, const char* prefix, int32_t id, const char* suffix)
{
    char* out = destination ? destination : own;
    std::snprintf(out, kResultSize, "%s%s%s", prefix, StemOf(id), suffix);
    return out;
}

} // namespace

// Gives the first record of the array, so callers index it by stage id and must keep the id from 0
// to BG_DATA_COUNT - 1 themselves.
const BGData* GetBGDataTable() { return Table().records; }

// Id 1 gives "bg_Run_01_Ground.pac"; an id out of range gives "bg_.pac", so the result is never
// null and a bad id shows up only as an odd file name.
char* MakeBGPackName(char* destination, int32_t id, int32_t)
{
    // Shared by all calls with a null destination: the next such call overwrites the text, so copy
    // it if it must last.
    static char own[kResultSize];
    return Build(destination, own, "bg_", id, ".pac");
}

char* MakeBGImagePackName(char* destination, int32_t id, int32_t)
{
    // Separate from the other builders' buffers, so a pack name and an image pack name can be held
    // at the same time.
    static char own[kResultSize];
    return Build(destination, own, "bg_", id, "_img.pac");
}

char* MakeBGVertexPackName(char* destination, int32_t id, int32_t)
{
    static char own[kResultSize];
    return Build(destination, own, "bg_", id, "_vtx.pac");
}

char* MakeBGCollisionName(char* destination, int32_t id, int32_t)
{
    static char own[kResultSize];
    return Build(destination, own, "bg_", id, "_col.fod");
}

// Unlike the pack names this one has no "bg_" prefix: id 18 gives "Basket_01_Stage.json".
char* MakeBGJsonName(char* destination, int32_t id, int32_t)
{
    static char own[kResultSize];
    return Build(destination, own, "", id, ".json");
}
