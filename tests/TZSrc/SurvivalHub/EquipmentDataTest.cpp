// The equipment tables read from small JSON texts: look-ups, cut texts and numbers, the
// faults with the library's words, and the status rules.
#include <gtest/gtest.h>

#include "support/SurvivalTestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

using survival_test::ErrorOf;

// Builds one equipment row with a default for each key, the rarity being id % 4, so id 5 gets
// rarity 1. Overrides are "key":value pairs, quotes included, parted by semicolons. A value must
// hold no comma or semicolon, since those mark where a value and an override end.
std::string Param(int32_t id, const std::string& overrides = "")
{
    std::string row = "{\"equipment_id\":" + std::to_string(id) +
                      ",\"name_text_id\":\"n\",\"icon_image_name\":\"icon\",\"part_type\":\"BODY\",\"apt_intel\":1,"
                      "\"apt_stamina\":2,\"apt_power\":3,\"apt_guts\":4,\"apt_speed\":5,\"slot1_probability\":6,"
                      "\"slot2_probability\":7,\"slot3_probability\":8,\"lv_up_main\":9,\"lv_up_sub\":10,\"rarity\":" +
                      std::to_string(id % 4) + ",\"price\":100";
    // Walks the overrides from one semicolon to the next. With "price":12.9;"part_type":"FEET" the
    // first pass takes the price and sets at behind the semicolon; the second finds no further
    // one, takes the rest and ends the loop with npos.
    for (size_t at = 0; !overrides.empty() && at != std::string::npos;) {
        // Each override "key":value replaces the key's default.
        const size_t end = overrides.find(';', at);
        const std::string one = overrides.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::string key = one.substr(0, one.find(':'));
        // The key is searched with its quotes and the colon, so a key is not found inside a longer
        // one. It must be one of the row's defaults: for an unknown key the override would be put
        // on the end without a comma, and the row would not parse.
        const size_t k = row.find(key + ":");
        // The old value runs to the next comma. Price is the last key and has none after it, which
        // is why the closing brace is added only at the return and cannot be cut off here.
        const size_t stop = row.find_first_of(",", k);
        row = row.substr(0, k) + one + (stop == std::string::npos ? "" : row.substr(stop));
        at = end == std::string::npos ? end : end + 1;
    }
    return row + "}";
}

// Level n holds base * n: Technique(21, 10) has 10, 20 and so on up to 60, so an expected status
// shows which level was read.
std::string Technique(int32_t id, int32_t base)
{
    std::string row = "{\"technique_id\":" + std::to_string(id) +
                      ",\"name_text_id\":\"t\",\"desc_text_id\":\"d\",\"icon_image_name\":\"i\"";
    for (int32_t lv = 1; lv <= 6; ++lv)
        row += ",\"lv" + std::to_string(lv) + "\":" + std::to_string(base * lv);
    return row + ",\"max_lv\":6}";
}

// The gains differ for each stat and rank, so a mixed-up column shows in the result. There is none
// for the fifth stat.
const char* const kRanks = R"([{"rank":1,"req_exp":0,"speed":1,"stamina":2,"power":3,"guts":4},
                               {"rank":2,"req_exp":100,"speed":10,"stamina":20,"power":30,"guts":40}])";

TEST(EquipmentData, RowsAreReadWithTheirTextsAndNumbersCut)
{
    game_EquipmentData data;
    // Load takes its five texts in the order equipment, techniques, technique assignments, enhance
    // steps and player ranks.
    data.Load(("[" + Param(3, "\"icon_image_name\":\"abcdefghijklmnopqrstuvwxyz0123456789ABCD\"") + "," +
               Param(4, "\"price\":12.9;\"part_type\":\"FEET\"") + "," + Param(5, "\"price\":true") + "," +
               Param(3, "\"price\":7") + "]")
                  .c_str(),
              nullptr, nullptr, nullptr, kRanks);
    const EquipmentParam* three = data.FindEquipment(3);
    ASSERT_NE(three, nullptr);
    // The given name has 40 characters; 31 are kept.
    EXPECT_STREQ(three->icon_image_name, "abcdefghijklmnopqrstuvwxyz01234");
    EXPECT_EQ(three->price, 100) << "the earlier of two rows with one id";
    // The part name is turned into a number: BODY gives 1 and FEET, below, gives 4.
    EXPECT_EQ(three->part_type, 1);
    // The fraction is dropped, not rounded: 12.9 becomes 12.
    EXPECT_EQ(data.FindEquipment(4)->price, 12);
    EXPECT_EQ(data.FindEquipment(4)->part_type, 4);
    // A boolean passes as a price and counts as 1, while a boolean rarity is a fault, as the fault
    // cases below show.
    EXPECT_EQ(data.FindEquipment(5)->price, 1);
    EXPECT_EQ(data.FindEquipment(9), nullptr);
    EXPECT_EQ(data.GetEquipmentRarity(5), 1);
    EXPECT_EQ(data.GetEquipmentRarity(9), -1);
    EXPECT_EQ(data.GetPlayerRankTable().size(), 2u);
    EXPECT_EQ(data.FindPlayerRank(2)->guts, 40);
    EXPECT_EQ(data.FindPlayerRank(3), nullptr);
}

TEST(EquipmentData, ARootThatIsNoArrayKeepsTheTableAndNullTextsToo)
{
    game_EquipmentData data;
    data.Load(("[" + Param(1) + "]").c_str(), nullptr, nullptr, nullptr, kRanks);
    // Both given roots parse as JSON but are an object and a plain number. Equipment 1 and the two
    // ranks from the first load must still be there afterwards.
    data.Load("{\"equipment_id\":2}", nullptr, nullptr, nullptr, "42");
    EXPECT_NE(data.FindEquipment(1), nullptr);
    EXPECT_EQ(data.GetPlayerRankTable().size(), 2u);
    data.Release();
    EXPECT_EQ(data.FindEquipment(1), nullptr);
    EXPECT_TRUE(data.GetPlayerRankTable().empty());
}

TEST(EquipmentData, FaultsCarryTheLibrarysWords)
{
    // Only a part of each message is compared, so the words around it may change. Each case spoils
    // one value or the shape of the text and leaves the rest of the row valid.
    const struct {
        const char* name;
        std::string param;
        const char* said;
    } cases[] = {
        {"price as a string", "[" + Param(1, "\"price\":\"12\"") + "]", "type must be number, but is string"},
        {"rarity as a boolean", "[" + Param(1, "\"rarity\":true") + "]", "type must be number, but is boolean"},
        {"a row that is no object", "[7]", "cannot use operator[] with a string argument with number"},
        {"a text that is no string", "[" + Param(1, "\"name_text_id\":3") + "]", "type must be string, but is number"},
        {"a part in lower case", "[" + Param(1, "\"part_type\":\"head\"") + "]",
         "row 0: key \"part_type\": \"head\" is none of"},
        {"not JSON", "[{", "parse_error"},
    };
    for (const auto& c : cases) {
        game_EquipmentData data;
        const std::string error = ErrorOf([&] { data.Load(c.param.c_str(), nullptr, nullptr, nullptr, nullptr); });
        EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
    }
}

TEST(EquipmentData, AnAssignmentOfSixZeroWeightsIsLeftOutIdsUnread)
{
    game_EquipmentData data;
    // The first row has no ids at all, so it can only be passed over if the weights are looked at
    // first. In the second a single weight, 2 at level 6, is enough to keep the row.
    data.Load(nullptr, nullptr,
              R"([{"lv1":0,"lv2":0,"lv3":0,"lv4":0,"lv5":0,"lv6":0},
                  {"equipment_id":3,"technique_id":9,"lv1":0,"lv2":0,"lv3":0,"lv4":0,"lv5":0,"lv6":2}])",
              nullptr, nullptr);
    ASSERT_EQ(data.GetTechniqueAssignTable().size(), 1u);
    EXPECT_EQ(data.GetTechniqueAssignTable()[0]->technique_id, 9);
}

TEST(EquipmentData, StatusRaisesByRankAndPercentTechniques)
{
    game_EquipmentData data;
    data.Load(nullptr, ("[" + Technique(21, 10) + "," + Technique(10, 5) + "," + Technique(7, 50) + "]").c_str(),
              nullptr, R"([{"enhance_count":2,"rarity":1,"enhance_status":15,"requiring_mile":300,"selling_mile":4,
                           "selling_tp":5}])",
              kRanks);
    // Without techniques or a rank each result is its base value plus 100, so 100 gives 200 and
    // 500 gives 600.
    const uint32_t base[5] = {100, 200, 300, 400, 500};
    using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;
    // A pair holds the technique's id and its level. The rank's gain is added to its stat: 100 +
    // 100 + 10 is 210. Percentages act on the sum with the 100 in it: 200 raised by 10% is 220,
    // and by 10% again 242. Levels outside 1 to 6 are taken to the nearer end.
    const struct {
        const char* name;
        Pairs techniques;
        uint32_t rank;
        EquipmentStatus expected;
    } cases[] = {
        {"no techniques, no rank", {}, 0, {{200, 300, 400, 500, 600}}},
        {"rank 2", {}, 2, {{210, 320, 430, 540, 600}}},
        {"an unknown rank", {}, 9, {{200, 300, 400, 500, 600}}},
        {"speed at level 0 uses lv1 (10%)", {{21, 0}}, 0, {{220, 300, 400, 500, 600}}},
        {"speed at level 9 uses lv6 (60%)", {{21, 9}}, 0, {{320, 300, 400, 500, 600}}},
        {"two compound", {{21, 1}, {21, 1}}, 0, {{242, 300, 400, 500, 600}}},
        {"stamina at level 2 (10%)", {{10, 2}}, 0, {{200, 330, 400, 500, 600}}},
        {"another technique changes nothing", {{7, 3}, {99, 1}}, 0, {{200, 300, 400, 500, 600}}},
    };
    for (const auto& c : cases) {
        const EquipmentStatus s = data.ComputeStatus(base, c.techniques, c.rank);
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(s.values[i], c.expected.values[i]) << c.name << " value " << i;
    }
    // A step is found by enhance count and rarity together; the same count with rarity 2 has no
    // row.
    const EnhanceParam* step = data.FindEnhance(2, 1);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(data.FindEnhance(2, 2), nullptr);
    Survival_Equipment item;
    item.speed = 10, item.stamina = 0, item.power = 30, item.guts = 40;
    // The step adds 15 to a stat that is above 0: 10 becomes 25 and 30 becomes 45.
    const EquipmentStatus enhanced = data.GetEnhancedStats(item, step->enhance_status);
    EXPECT_EQ(enhanced.values[0], 25u);
    EXPECT_EQ(enhanced.values[1], 0u) << "a stat of 0 stays 0";
    EXPECT_EQ(enhanced.values[2], 45u);
    EXPECT_EQ(enhanced.values[4], 0u);
    EXPECT_EQ(data.FindTechnique(21)->lv[5], 60u);
}

}  // namespace
