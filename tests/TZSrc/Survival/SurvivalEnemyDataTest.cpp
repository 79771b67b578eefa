// The enemy data: setting rows by kind and level, the drop lists and boss rows with their
// weighted draws from random stream 1, and the registry's per-frame scan.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "support/SurvivalTestSupport.h"

namespace {

using survival_test::PlacedEnemy;

// Streams 0 and 1, seeded; the previous generators come back afterwards.
class SeededStreams : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The count has to be read before Init(2) changes it, since TearDown passes it back to
        // Init.
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 7);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 8);
        // Starts the counters from zero, so a test can compare Draws() with an absolute number of
        // rolls.
        QX_CRandom::GetInstance()->ResetCounters();
    }
    void TearDown() override
    {
        QX_CRandom::GetInstance()->Init(streams_);
        QX_CRandom::GetInstance()->ResetCounters();
    }
    // Numbers taken from stream 1 since the last reset. Comparing it around a call shows whether a
    // roll used up randomness, which its return value can't tell.
    static uint32_t Draws() { return QX_CRandom::GetInstance()->GetCounter(1); }

    int32_t streams_ = 0;
};

// Builds one settings row as a JSON object. Only type, level and hp vary; the other values are
// fixed here, and the expectations on exp_drop, col and weight_lv rely on them. The type goes in
// unescaped, so it must not hold quotes.
std::string SettingRow(const char* type, int32_t level, int32_t hp)
{
    std::string row = "{\"level\":" + std::to_string(level) + ",\"enemy_type\":\"" + type + "\",\"hp\":" +
                      std::to_string(hp) + ",\"offense\":2,\"defense\":3,\"speed\":4,\"attack\":5,\"sight\":6,"
                      "\"weight_lv\":7,\"exp_drop_s\":1,\"exp_drop_m\":2,\"exp_drop_l\":3,\"exp_drop_xl\":4,"
                      "\"col_z\":0.5,\"col_y\":0.25,\"col_x\":0.75";
    // The keys count from 1 and the values are 10 to 80, so specif_param8 ends up as element 7
    // with 80.
    for (int32_t i = 1; i <= 8; ++i)
        row += ",\"specif_param" + std::to_string(i) + "\":" + std::to_string(10 * i);
    return row + "}";
}

TEST(SurvivalEnemyData, SettingRowsByKindAndLevel)
{
    SurvivalEnemyData data;
    // ZAKO level 3 appears twice, first with hp 40 and last with 70001, with a lower-case row for
    // the same level in between. TOGE has one row on the highest valid level, 20, and one just
    // past it.
    data.LoadSettings(("[" + SettingRow("ZAKO", 3, 40) + "," + SettingRow("zako", 3, 99) + "," +
                       SettingRow("OBS", 1, 11) + "," + SettingRow("TOGE", 20, 500) + "," + SettingRow("TOGE", 21, 1) +
                       "," + SettingRow("ZAKO", 3, 70001) + "]")
                          .c_str());
    const struct {
        const char* name;
        // Null comes back only for a level outside 1 to 20. A valid level that no row filled still
        // gives a row, with hp 0. The overwritten hp is 70001 - 65536 = 4465.
        int32_t code, level, hp;  // hp -1: no row
    } cases[] = {
        {"the later row overwrites, low bits kept", 53, 3, 70001 & 0xffff},
        {"\"zako\" is unlisted", 53, 2, 0},
        {"the first kind", 51, 1, 11},
        {"the last kind and level", 63, 20, 500},
        {"an unlisted code reads kind 0", 99, 1, 11},
        {"level 0", 53, 0, -1},
        {"level 21", 63, 21, -1},
    };
    for (const auto& c : cases) {
        const EnemySettingRow* row = data.GetSetting(c.code, c.level);
        EXPECT_EQ(row != nullptr ? row->hp : -1, c.hp) << c.name;
    }
    const EnemySettingRow* zako = data.GetSetting(53, 3);
    EXPECT_EQ(zako->exp_drop[0], 1);
    EXPECT_EQ(zako->exp_drop[3], 4);
    // The JSON lists col_z first, but the array is ordered x, y, z, so element 0 is 0.75 and
    // element 2 is 0.5.
    EXPECT_FLOAT_EQ(zako->col[0], 0.75f) << "col_x";
    EXPECT_FLOAT_EQ(zako->col[2], 0.5f) << "col_z";
    EXPECT_EQ(zako->specif_param[7], 80);
    EXPECT_EQ(zako->weight_lv, 7);
    EXPECT_EQ(SurvivalEnemyData::KindFromName("RUSH"), 9);
    // Names match by exact case, and an unlisted one gives -1.
    EXPECT_EQ(SurvivalEnemyData::KindFromName("rush"), -1);
}

TEST_F(SeededStreams, EquipmentDropsDrawFromStreamOneByWeight)
{
    SurvivalEnemyData data;
    // Level 1 has a single entry whose weight is 0, and it still drops, because a lone entry is
    // returned without looking at its weight. Level 3 has two entries that are both 0, so nothing
    // can be chosen. The level 0 and lower-case rows must not end up in any list.
    data.LoadDropTable(R"([
      {"level":1,"enemy_type":"ZAKO","eq_id":12,"prob":0},
      {"level":2,"enemy_type":"ZAKO","eq_id":5,"prob":1},
      {"level":2,"enemy_type":"ZAKO","eq_id":6,"prob":3},
      {"level":3,"enemy_type":"ZAKO","eq_id":8,"prob":0},
      {"level":3,"enemy_type":"ZAKO","eq_id":9,"prob":0},
      {"level":0,"enemy_type":"ZAKO","eq_id":1,"prob":1},
      {"level":4,"enemy_type":"zako","eq_id":1,"prob":1}])");
    // One entry gives its id without a draw; no entry, a bad level, all-zero weights no drop.
    EXPECT_EQ(data.RollEquipmentDrop(53, 1), 12);
    EXPECT_EQ(Draws(), 0u);
    // The only level 4 row carries the lower-case name, so this list is empty.
    EXPECT_EQ(data.RollEquipmentDrop(53, 4), 0);
    EXPECT_EQ(data.RollEquipmentDrop(53, 0), 0);
    EXPECT_EQ(data.RollEquipmentDrop(53, 21), 0);
    EXPECT_EQ(data.RollEquipmentDrop(53, 3), 0);
    EXPECT_EQ(Draws(), 0u) << "nothing to draw from";
    // Entries in file order; 1 : 3 over the seeded stream.
    const std::vector<EnemyDropEntry>& list = *data.GetDropList(53, 2);
    // Stops the test here on a wrong size, because the next lines index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].eq_id, 5);
    EXPECT_EQ(list[1].eq_id, 6);
    int32_t fives = 0, sixes = 0;
    // Weights 1 and 3 should give about 1000 fives and 3000 sixes. Anything other than 5 is
    // counted as a six.
    for (int32_t i = 0; i < 4000; ++i)
        (data.RollEquipmentDrop(53, 2) == 5 ? fives : sixes)++;
    EXPECT_EQ(Draws(), 4000u);
    EXPECT_NEAR(static_cast<double>(sixes) / fives, 3.0, 0.3) << fives << " : " << sixes;
    // A root that is not an array keeps the lists.
    data.LoadDropTable("{}");
    EXPECT_EQ(data.RollEquipmentDrop(53, 1), 12);
}

TEST_F(SeededStreams, BossDropsDrawTheirCodeByWeight)
{
    SurvivalEnemyData data;
    // Level 1 has one non-zero weight, level 2 none, and level 3 seven equal ones.
    data.LoadBossDropTable(R"([
      {"level":1,"drop_span":30,"drop_count":4,"exp_lv1":0,"exp_lv2":0,"exp_lv3":0,"exp_lv4":0,"clock_lv1":0,
       "clock_lv2":5,"clock_lv3":0},
      {"level":2,"drop_span":30,"drop_count":4,"exp_lv1":0,"exp_lv2":0,"exp_lv3":0,"exp_lv4":0,"clock_lv1":0,
       "clock_lv2":0,"clock_lv3":0},
      {"level":3,"drop_span":10,"drop_count":1,"exp_lv1":1,"exp_lv2":1,"exp_lv3":1,"exp_lv4":1,"clock_lv1":1,
       "clock_lv2":1,"clock_lv3":1}])");
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_EQ(data.RollBossDrop(1), kDropClockM) << "clock_lv2 only";
    // Taken after the level 1 rolls, so the check below covers just the three calls that must not
    // draw.
    const uint32_t drawn = Draws();
    EXPECT_EQ(data.RollBossDrop(2), 0) << "seven zero weights";
    EXPECT_EQ(data.RollBossDrop(0), 0);
    EXPECT_EQ(data.RollBossDrop(21), 0);
    EXPECT_EQ(Draws(), drawn) << "nothing drawn for them";
    // Indexed by drop code; the highest is 10, hence 11 slots.
    std::vector<int32_t> seen(11);
    // Seven equal weights over 700 rolls give about 100 each, so the bound of 50 leaves wide room
    // for chance.
    for (int32_t i = 0; i < 700; ++i)
        ++seen[data.RollBossDrop(3)];
    // The seven weights map to codes 0 to 3 and 8 to 10, with a gap between. Code 0 is a real drop
    // here and also the result when nothing can be drawn, so the return value alone doesn't
    // separate the two.
    for (int32_t code : {0, 1, 2, 3, 8, 9, 10})
        EXPECT_GT(seen[static_cast<size_t>(code)], 50) << code;
    EXPECT_EQ(seen[4] + seen[5] + seen[6] + seen[7], 0);
    EXPECT_EQ(data.GetBossDropRow(1)->drop_span, 30);
    EXPECT_EQ(data.GetBossDropRow(1)->drop_count, 4);
    EXPECT_EQ(data.GetBossDropRow(21), nullptr);
}

TEST_F(SeededStreams, AWeightedDrawIsOneNumberAndTheFirstRunningSumAboveIt)
{
    // The same seed gives the same index whatever the standard library: r = draw % sum.
    const uint32_t weights[3] = {2, 0, 5};
    std::vector<int32_t> first, second;
    for (int32_t i = 0; i < 20; ++i)
        first.push_back(DrawWeightedIndex(weights, 3));
    // Rewinds stream 1 to the seed from SetUp, so the second loop sees the same numbers as the
    // first.
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 8);
    for (int32_t i = 0; i < 20; ++i) {
        const uint32_t r = GetRandomNum32(1) % 7;
        second.push_back(r < 2 ? 0 : 2);
    }
    EXPECT_EQ(first, second);
    const uint32_t zero[2] = {0, 0};
    // A zero sum is reported as -1, as there is no remainder to take.
    EXPECT_EQ(DrawWeightedIndex(zero, 2), -1);
}

TEST(SurvivalEnemyData, TheScanCountsTheNearWindowAndTargetsTheNearestAhead)
{
    struct Place {
        // Offsets from the scan point, with x pointing ahead and z to the side.
        float x, z;
        int32_t hp;
    };
    // The near count and the target follow separate rules. The count takes living enemies from 3
    // behind to 15 ahead, both ends included. The target must be ahead and closer than 1000, may
    // lie beyond the near window, and is refused when it is close but too far aside.
    const struct {
        const char* name;
        std::vector<Place> enemies;
        int32_t near;
        int32_t target;  // index, -1 none
    } cases[] = {
        {"none", {}, 0, -1},
        {"15 ahead counts", {{15.0f, 0.0f, 1}}, 1, 0},
        {"15.5 ahead does not count", {{15.5f, 0.0f, 1}}, 0, 0},
        {"3 behind counts, no target", {{-3.0f, 0.0f, 1}}, 1, -1},
        {"3.5 behind", {{-3.5f, 0.0f, 1}}, 0, -1},
        {"2 ahead, 1.5 aside is no target", {{2.0f, 1.5f, 1}}, 1, -1},
        {"3 ahead, 1.5 aside is", {{3.0f, 1.5f, 1}}, 1, 0},
        {"2 ahead, 1 aside is", {{2.0f, 1.0f, 1}}, 1, 0},
        {"a tie keeps the earlier", {{4.0f, 0.0f, 1}, {4.0f, 1.0f, 1}}, 2, 0},
        {"the nearest", {{9.0f, 0.0f, 1}, {4.0f, 1.0f, 1}}, 2, 1},
        {"defeated: neither counted nor targeted", {{4.0f, 0.0f, 0}, {8.0f, 0.0f, 1}}, 1, 1},
        {"1000 ahead is too far", {{1000.0f, 0.0f, 1}}, 0, -1},
    };
    for (const auto& c : cases) {
        SurvivalEnemyData data;
        // Owns the enemies while the registry holds plain pointers to them. Holding each through
        // unique_ptr keeps its address fixed when the vector grows.
        std::vector<std::unique_ptr<PlacedEnemy>> placed;
        for (const Place& p : c.enemies) {
            placed.push_back(std::make_unique<PlacedEnemy>(53, 10.0f + p.x, 0.63f + p.z, p.hp));
            data.RegisterEnemy(placed.back().get());
        }
        data.MarkDefeatSound();
        data.ScanFrom(10.0f, 0.63f);
        EXPECT_EQ(data.GetNearCount(), c.near) << c.name;
        EXPECT_EQ(data.GetTarget(), c.target >= 0 ? placed[static_cast<size_t>(c.target)].get() : nullptr) << c.name;
        // Empties the registry while the enemies still exist; placed is destroyed first at the end
        // of the pass, being declared after data.
        data.ClearEnemies();
    }
}

TEST(SurvivalEnemyData, TheRegistryKeepsOrderAndFindsByKind)
{
    SurvivalEnemyData data;
    // Two enemies of kind 53 with another kind between them, so both the order and the filtering
    // show.
    PlacedEnemy a(53, 0.0f), b(61, 0.0f), c(53, 0.0f);
    for (PlacedEnemy* e : {&a, &b, &c})
        data.Add(e);
    EXPECT_EQ(data.FindEnemyOfKind(61), &b);
    EXPECT_EQ(data.FindEnemyOfKind(53), &a);
    EXPECT_EQ(data.FindEnemyOfKind(54), nullptr);
    std::vector<game_StageObjectEnemy*> visited;
    // Removing a must not make the walk skip c, as stepping by index through the shrinking list
    // could.
    data.ForEachOfKind(53, [&](game_StageObjectEnemy& e) {
        visited.push_back(&e);
        data.Remove(&e);   // a visit may take its enemy out
    });
    EXPECT_EQ(visited, (std::vector<game_StageObjectEnemy*>{&a, &c}));
    EXPECT_FALSE(data.IsRegistered(&a));
    EXPECT_TRUE(data.IsRegistered(&b));
    data.AddOverflow(-5);
    EXPECT_EQ(data.GetOverflow(), 0) << "never below 0";
    data.AddNearCount(3);
    EXPECT_EQ(data.GetNearCount(), 3);
    EXPECT_FALSE(data.IsDefeatMarked());
    data.MarkDefeat();
    // MarkDefeat sets the sound mark as well as its own.
    EXPECT_TRUE(data.IsDefeatSoundMarked());
    // b is still registered at this point, so the clear has something to remove.
    data.ClearEnemies();
    EXPECT_EQ(data.GetRegisteredCount(), 0);
}

}  // namespace
