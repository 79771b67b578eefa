// The survival run's tables read from small JSON texts: the in-game master, the course data
// and the run level, with the readers' faults.
#include <gtest/gtest.h>

#include "support/SurvivalTestSupport.h"

#include <string>

#include "TZSrc/Survival/SurvivalCourseData.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalJson.h"
#include "TZSrc/Survival/SurvivalPlayerLevel.h"

namespace {

using survival_test::ErrorOf;

// A master row with every key at `value` except those given.
std::string MasterRow(const std::string& value, const std::string& overrides = "")
{
    // Builds the object from the table's own key names, so a row stays complete when keys are
    // added. Both `value` and `overrides` go in as raw JSON text, which lets a caller pass floats,
    // booleans or strings.
    std::string row = "{";
    for (int32_t i = 0; i < kMasterWordCount; ++i) {
        const std::string key = SurvivalIngameMaster::KeyOf(i);
        // The key is searched with its quotes, so a key that is part of a longer one isn't taken
        // for it. Skipping it keeps the same key from appearing twice in the object.
        if (overrides.find("\"" + key + "\"") != std::string::npos)
            continue;
        row += "\"" + key + "\":" + value + ",";
    }
    // The overrides get a comma as well, so the row ends in one either way and the next line can
    // turn it into the closing brace.
    row += overrides.empty() ? "" : overrides + ",";
    row.back() = '}';
    return row;
}

TEST(SurvivalIngameMaster, ReadsEveryWordOfTheLastRow)
{
    // A number is first brought into 64 bits and then cut to its low 32. 1e30 becomes the largest
    // 64-bit value, whose low bits are all ones, hence -1. -1e30 becomes the smallest, whose low
    // bits are all zero, hence 0. 4294967297 is 2^32 + 1 and leaves 1.
    const struct {
        const char* name;
        std::string text;
        int32_t word;
        int32_t expected;
    } cases[] = {
        {"starting time in seconds", "[" + MasterRow("1", "\"initial_time\":120") + "]", kMasterInitialTime, 120},
        {"a float toward zero", "[" + MasterRow("2.9") + "]", kMasterCriticalRate, 2},
        {"a negative float toward zero", "[" + MasterRow("-2.9") + "]", kMasterCriticalRate, -2},
        {"a boolean", "[" + MasterRow("true") + "]", kMasterExpS, 1},
        {"the last element wins", "[" + MasterRow("5") + "," + MasterRow("9") + "]", kMasterClockS, 9},
        {"a float beyond 64 bits saturates, low bits kept", "[" + MasterRow("1e30") + "]", kMasterExpS, -1},
        {"a float below 64 bits saturates", "[" + MasterRow("-1e30") + "]", kMasterExpS, 0},
        {"a large integer keeps its low bits", "[" + MasterRow("4294967297") + "]", kMasterExpS, 1},
        {"an empty array", "[]", kMasterInitialTime, 0},
    };
    for (const auto& c : cases) {
        // A new master for each case, so the empty array shows the starting value 0 and not a word
        // left from the case before.
        SurvivalIngameMaster master;
        master.Load(c.text.c_str());
        EXPECT_EQ(master.GetWordAt(c.word), c.expected) << c.name;
    }
    // 120 seconds are the 7200 frames the rule starts with.
    SurvivalIngameMaster master;
    master.Load(("[" + MasterRow("0", "\"initial_time\":120") + "]").c_str());
    EXPECT_EQ(master.GetWordAt(kMasterInitialTime) * 60, 7200);
    // An index on either side of the table gives 0 instead of reading past it.
    EXPECT_EQ(master.GetWordAt(-1), 0);
    EXPECT_EQ(master.GetWordAt(kMasterWordCount), 0);
}

TEST(SurvivalIngameMaster, ARootThatIsNoArrayChangesNothingAndFaultsNameTheKey)
{
    SurvivalIngameMaster master;
    // The 7 is there to be kept: the object and the bare number that follow are valid JSON but no
    // arrays, and neither raises a fault nor overwrites a word.
    master.Load(("[" + MasterRow("7") + "]").c_str());
    master.Load("{\"initial_time\": 3}");
    master.Load("12");
    EXPECT_EQ(master.GetWordAt(kMasterInitialTime), 7);
    const struct {
        const char* name;
        std::string text;
        const char* said;
    } faults[] = {
        {"not JSON", "[{", "parse_error"},
        {"an element that is no object", "[3]", "cannot use operator[] with a string argument with number"},
        {"a missing key", "[" + MasterRow("1", "\"initial_time\":1").substr(0, 0) + "{\"initial_time\":1}]",
         "key \"run_accel_frame\": is missing"},
        {"a string", "[" + MasterRow("1", "\"exp_s\":\"3\"") + "]", "key \"exp_s\": [json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& f : faults) {
        // The expected text is searched within the message, so the words around it are free to
        // change. What counts is that the key or the kind of fault is named.
        const std::string error = ErrorOf([&] { master.Load(f.text.c_str()); });
        EXPECT_NE(error.find(f.said), std::string::npos) << f.name << ": " << error;
    }
}

// Course 1 (index 0) of three sections, danger 1 to 5 growing every 30 seconds; areas of
// course 1 for danger 1 and 2 and of course 2; two backgrounds.
const char* const kSetting = R"([
  {"course":2,"name_text_id":"b","goal":900,"require_tp":0,"reward_tp":7,"bgm_name":"x","danger_init":3,
   "danger_cap":9,"stage_loop":2,"danger_interval":10,"danger_list_id":2},
  {"course":1,"name_text_id":"a","goal":5000,"require_tp":0,"reward_tp":300,"bgm_name":"x","danger_init":1,
   "danger_cap":5,"stage_loop":3,"danger_interval":30,"danger_list_id":4}])";
// The third row repeats danger 1 and order 2 with other ids, to show that the first match wins.
// Course 2 owns the one row of order 3, so course 1 has none for its third step.
const char* const kAreas = R"([
  {"course":1,"danger":1,"order":1,"bg_id":1,"event_bg_id":3,"season":0},
  {"course":1,"danger":1,"order":2,"bg_id":2,"event_bg_id":3,"season":1},
  {"course":1,"danger":1,"order":2,"bg_id":9,"event_bg_id":9,"season":9},
  {"course":1,"danger":2,"order":1,"bg_id":4,"event_bg_id":3,"season":2},
  {"course":2,"danger":1,"order":3,"bg_id":5,"event_bg_id":3,"season":0}])";
// The values are chosen to overflow: a view name of 40 characters, 70000 for a 16-bit position and
// 300 for an 8-bit scroll speed.
const char* const kBackgrounds = R"([
  {"bg_id":1,"initpos_x":-3,"initpos_y":2,"scroll_c":20,"scroll_m":60,"scroll_f":90,
   "view_name":"abcdefghijklmnopqrstuvwxyz0123456789ABCD","floor_name":"floor"},
  {"bg_id":2,"initpos_x":70000,"initpos_y":0,"scroll_c":300,"scroll_m":0,"scroll_f":0,"view_name":"st02",
   "floor_name":"f2"}])";

// `course` counts from 0 while the rows count from 1, so index 0 reads the rows of course 1. The
// backgrounds belong to no course and are loaded in full.
SurvivalCourseData LoadedCourse(int32_t course = 0)
{
    SurvivalCourseData data;
    data.LoadCourseSetting(kSetting, course);
    data.LoadCourseArea(kAreas, course);
    data.LoadBgData(kBackgrounds);
    return data;
}

TEST(SurvivalCourseData, TheDangerLevelGrowsWithTheRunTimeUpToItsCap)
{
    const SurvivalCourseData data = LoadedCourse();
    // 30 seconds are 1800 frames at 60 a second, and the level is 1 plus the whole intervals
    // passed. 7199 frames hold three of them, level 4; 7200 hold four, level 5. 720000 would give
    // 401 and is cut to the cap of 5.
    const struct {
        int32_t frames, level;
    } cases[] = {{0, 1}, {1799, 1}, {1800, 2}, {3599, 2}, {7199, 4}, {7200, 5}, {720000, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(data.GetDangerLevel(c.frames), c.level) << c.frames;
    // Course 1 is the second row of the text, so these values show that the row is found by its
    // course number and not by its place.
    EXPECT_EQ(data.GetGoal(), 5000);
    EXPECT_EQ(data.GetRewardTp(), 300);
    EXPECT_EQ(data.GetDangerListId(), 4);
}

TEST(SurvivalCourseData, AnIntervalOfZeroOrNoRowForTheCourseCountsOneSecondALevel)
{
    SurvivalCourseData zero;
    zero.LoadCourseSetting(R"([{"course":1,"goal":0,"reward_tp":0,"danger_init":1,"danger_cap":40,"stage_loop":1,
                                "danger_interval":0,"danger_list_id":0}])",
                           0);
    // With an interval of 0 a level takes 60 frames, which also avoids a division by zero: 600
    // frames give 1 + 10 = 11, well below the cap of 40.
    EXPECT_EQ(zero.GetDangerLevel(0), 1);
    EXPECT_EQ(zero.GetDangerLevel(60), 2);
    EXPECT_EQ(zero.GetDangerLevel(600), 11);
    // Course index 4 has no row: everything stays 0, the level too (cap 0).
    SurvivalCourseData none;
    none.LoadCourseSetting(kSetting, 4);
    EXPECT_EQ(none.GetDangerLevel(6000), 0);
    EXPECT_EQ(none.GetGoal(), 0);
}

TEST(SurvivalCourseData, TheAreaOrderLoopsAndPicksTheFirstRowOfLevelAndOrder)
{
    SurvivalCourseData data = LoadedCourse();
    // Four of the five rows remain. The repeated one is kept in the list, and the choice between
    // the two is made when an area is looked up.
    ASSERT_EQ(data.GetAreas().size(), 4u) << "the rows of course 1 only, in file order";
    std::vector<int32_t> orders;
    // stage_loop is 3, so the order goes back to 1 after 3.
    for (int32_t i = 0; i < 5; ++i) {
        orders.push_back(data.GetAreaOrder());
        data.AdvanceAreaOrder();
    }
    EXPECT_EQ(orders, (std::vector<int32_t>{1, 2, 3, 1, 2}));
    // 1800 frames are danger level 2, which has a row for order 1 alone. Order 2 at that level
    // gives null and doesn't fall back to the row of level 1.
    const struct {
        int32_t order, frames, bg;  // bg 0: no row
    } cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 0}, {1, 1800, 4}, {2, 1800, 0}};
    for (const auto& c : cases) {
        data.ResetAreaOrder();
        // This ends because each order in the table lies within 1 to 3. An order above stage_loop
        // would keep it running forever.
        while (data.GetAreaOrder() != c.order)
            data.AdvanceAreaOrder();
        const CourseAreaRow* area = data.GetAreaAt(c.frames);
        EXPECT_EQ(area != nullptr ? area->bg_id : 0, c.bg) << c.order << " at " << c.frames;
    }
    // A course without area rows.
    const SurvivalCourseData other = LoadedCourse(3);
    EXPECT_TRUE(other.GetAreas().empty());
    EXPECT_EQ(other.GetAreaAt(0), nullptr);
}

TEST(SurvivalCourseData, BackgroundRowsKeepTheirFieldsCut)
{
    const SurvivalCourseData data = LoadedCourse();
    const CourseBgRow* one = data.FindBgData(1);
    ASSERT_NE(one, nullptr);
    // The field keeps 31 characters and the end mark, and the rest of the 40 is dropped without a
    // fault.
    EXPECT_STREQ(one->view_name, "abcdefghijklmnopqrstuvwxyz01234");
    EXPECT_EQ(std::string(one->view_name).size(), 31u);
    EXPECT_EQ(one->initpos_x, -3);
    EXPECT_EQ(one->scroll_f, 90);
    const CourseBgRow* two = data.FindBgData(2);
    ASSERT_NE(two, nullptr);
    // 70000 - 65536 leaves 4464, and the scroll speed below keeps 300 - 256 = 44.
    EXPECT_EQ(two->initpos_x, static_cast<int16_t>(70000 & 0xffff));
    EXPECT_EQ(two->scroll_c, 300 & 0xff);
    EXPECT_EQ(data.FindBgData(7), nullptr) << "the background objects then take row 1";
}

TEST(SurvivalCourseData, ARootThatIsNoArrayKeepsTheRowsAndABadRowIsAFault)
{
    SurvivalCourseData data = LoadedCourse();
    // A root that is no array is passed over without a fault, while a bad row inside an array
    // raises one, as the checks further down show.
    data.LoadCourseArea("{}", 0);
    data.LoadBgData("7");
    data.LoadCourseSetting("\"x\"", 0);
    EXPECT_EQ(data.GetAreas().size(), 4u);
    EXPECT_EQ(data.GetBackgrounds().size(), 2u);
    EXPECT_EQ(data.GetGoal(), 5000);
    EXPECT_NE(ErrorOf([&] { data.LoadBgData(R"([{"bg_id":1}])"); }).find("key \"initpos_x\": is missing"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  data.LoadBgData(R"([{"bg_id":1,"initpos_x":0,"initpos_y":0,"scroll_c":0,"scroll_m":0,"scroll_f":0,
                                      "view_name":4,"floor_name":"f"}])");
              }).find("type must be string, but is number"),
              std::string::npos);
}

// Levels 1..4 of 100 experience each, the gains of level n being n in each stat.
std::string LevelTable(uint32_t need)
{
    // Writes a row for each level from 1 to 99, all with the same need. Each gain equals the level
    // number, so a gain tells which row it came from.
    std::string text = "[";
    for (int32_t lv = 1; lv <= 99; ++lv) {
        const std::string n = std::to_string(lv);
        text += "{\"level\":" + n + ",\"req_exp\":" + std::to_string(need) + ",\"speed\":" + n + ",\"stamina\":" + n +
                ",\"power\":" + n + ",\"guts\":" + n + ",\"intel\":" + n + "},";
    }
    // The last row left a comma behind, which becomes the closing bracket.
    text.back() = ']';
    return text;
}

TEST(SurvivalPlayerLevel, ALevelNeedsMoreThanItsExperienceAndComesOneAFrame)
{
    // A level is gained when the experience is above the need, and the need is then taken off.
    // 1000 with a need of 100 gives nine levels in nine frames and leaves 100, which isn't above
    // 100, so more frames change nothing. With a need of 0 nothing is taken off and the 1 remains.
    const struct {
        const char* name;
        uint32_t need;
        uint32_t add;
        int32_t frames;
        int32_t level;
        uint32_t exp;
    } cases[] = {
        {"exactly the need gives no level", 100, 100, 5, 1, 100},
        {"one above gives the level", 100, 101, 5, 2, 1},
        {"1000 at once: one level a frame", 100, 1000, 9, 10, 100},
        {"1000 at once: the tenth frame gives none more", 100, 1000, 20, 10, 100},
        {"a need of 0 levels on one experience", 0, 1, 1, 2, 1},
    };
    for (const auto& c : cases) {
        SurvivalPlayerLevel level;
        level.Load(LevelTable(c.need).c_str());
        level.AddExp(c.add);
        PlayerLevelRow gained;
        // One call stands for one frame, and a call gives at most one level however much
        // experience is waiting.
        for (int32_t f = 0; f < c.frames; ++f)
            level.StepLevel(&gained);
        EXPECT_EQ(level.level, c.level) << c.name;
        EXPECT_EQ(level.exp, c.exp) << c.name;
    }
}

TEST(SurvivalPlayerLevel, TheGainsAreTheLeftLevelsAndTheGaugeIsFullAtTheTopOrWithoutANeed)
{
    SurvivalPlayerLevel level;
    level.Load(LevelTable(10).c_str());
    level.level = 4;
    // 11 is one above the need of 10, the least that lifts the level; 1 is left over.
    level.AddExp(11);
    PlayerLevelRow gained;
    ASSERT_TRUE(level.StepLevel(&gained));
    EXPECT_EQ(level.level, 5);
    EXPECT_EQ(gained.speed, 4) << "going from 4 to 5 grants row 4";
    EXPECT_EQ(gained.intel, 4);
    // 5 of the 10 needed is half a gauge.
    level.exp = 5;
    EXPECT_FLOAT_EQ(level.GetExpRate(), 0.5f);
    // 99 is the last level: the step reports no gain and takes nothing off, so 5 + 1000000
    // remains.
    level.level = 99;
    level.AddExp(1000000);
    EXPECT_FALSE(level.StepLevel(&gained));
    EXPECT_EQ(level.exp, 1000005u) << "experience keeps growing at level 99";
    EXPECT_FLOAT_EQ(level.GetExpRate(), 1.0f);
    SurvivalPlayerLevel zero;
    zero.Load(LevelTable(0).c_str());
    // A need of 0 can't be divided by, so the gauge counts as full.
    EXPECT_FLOAT_EQ(zero.GetExpRate(), 1.0f);
    // Levels outside 1..99 are skipped; a later row of a level overwrites it.
    SurvivalPlayerLevel rows;
    rows.Load(R"([{"level":0,"req_exp":7,"speed":1,"stamina":1,"power":1,"guts":1,"intel":1},
                  {"level":100,"req_exp":7,"speed":1,"stamina":1,"power":1,"guts":1,"intel":1},
                  {"level":2,"req_exp":7.9,"speed":1,"stamina":1,"power":1,"guts":1,"intel":1},
                  {"level":2,"req_exp":8,"speed":70000,"stamina":1,"power":1,"guts":1,"intel":1}])");
    // Row 1 stays at zero, so the levels 0 and 100 weren't moved to a neighbouring row. Level 2
    // first gets 7.9 and then the 8 of the later row, whose speed of 70000 is cut to 4464.
    EXPECT_EQ(rows.GetRow(1).req_exp, 0u);
    EXPECT_EQ(rows.GetRow(2).req_exp, 8u);
    EXPECT_EQ(rows.GetRow(2).speed, static_cast<uint16_t>(70000 & 0xffff));
}

TEST(SurvivalJson, SaturatingTruncation)
{
    EXPECT_EQ(survival_json::SaturatingTruncate(2.9), 2);
    EXPECT_EQ(survival_json::SaturatingTruncate(-2.9), -2);
    EXPECT_EQ(survival_json::SaturatingTruncate(1e300), INT64_MAX);
    EXPECT_EQ(survival_json::SaturatingTruncate(-1e300), INT64_MIN);
    // This is 2^63, one more than INT64_MAX. A plain cast would be undefined here, so the limit
    // itself has to count as too large.
    EXPECT_EQ(survival_json::SaturatingTruncate(9223372036854775808.0), INT64_MAX);
    // NaN fails every comparison with a limit, so it needs a case of its own.
    EXPECT_EQ(survival_json::SaturatingTruncate(std::nan("")), 0);
}

}  // namespace
