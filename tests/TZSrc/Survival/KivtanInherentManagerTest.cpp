// The survival run's manager: its components' life, what Init resets, the loader's files
// handed to their readers (the faults reported with the file's name), and the forwards the
// rest of the match uses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Survival/SurvivalCourseData.h"
#include "TZSrc/Survival/SurvivalDangerState.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalPickupPool.h"
#include "TZSrc/Survival/SurvivalPlayerLevel.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "support/ReportFolder.h"
#include "support/SurvivalTestSupport.h"

namespace {

using survival_test::PlacedEnemy;

// Courses are counted from zero here and from 1 in the data files: the default 1 selects the rows
// whose "course" is 2, which is why the loader test expects the goal 800 and the reward 20 instead
// of 0 and 10.
class CourseContext : public SurvivalContext {
public:
    int32_t GetSelectedCourse() const override { return course; }
    int32_t course = 1;
};

// The two courses differ in goal, reward, starting danger and loop length, so a value read from
// the wrong row shows at once. Course 2 starts at danger 2, is capped at 3 and loops after three
// sections.
const char* const kRunCourses = R"([
  {"course":1,"goal":0,"reward_tp":10,"danger_init":1,"danger_cap":2,"stage_loop":2,"danger_interval":5,"danger_list_id":1},
  {"course":2,"goal":800,"reward_tp":20,"danger_init":2,"danger_cap":3,"stage_loop":3,"danger_interval":5,"danger_list_id":2}])";
// Both rows belong to course 2 at danger 2, the state right after the load. Order 3 has no row
// although the course loops after three sections, so the test asks for a setting at orders 1 and 2
// and checks just the order number after that.
const char* const kRunAreas = R"([
  {"course":2,"danger":2,"order":1,"bg_id":2,"event_bg_id":3,"season":1},
  {"course":2,"danger":2,"order":2,"bg_id":4,"event_bg_id":3,"season":2}])";
const char* const kRunBackgrounds = R"([
  {"bg_id":2,"initpos_x":5,"initpos_y":6,"scroll_c":10,"scroll_m":20,"scroll_f":30,"view_name":"st02","floor_name":"fl02"}])";
// Each level is worth 5 more than the one before, so a value names the level it came from: 10 is
// level 2 and 30 is level 6.
const char* const kRunTechniques = R"([
  {"technique_id":12,"name_text_id":"n","desc_text_id":"d","icon_image_name":"i","lv1":5,"lv2":10,"lv3":15,"lv4":20,
   "lv5":25,"lv6":30,"max_lv":6}])";

TEST(KivtanInherentManager, ADestroyedUnloadedManagerFreesItsComponents)
{
    // Held by pointer so that the test chooses the moment of destruction: the destructor has to
    // cope with a manager that loaded nothing and was already released.
    auto run = std::make_unique<game_KivtanInherentManager>();
    EXPECT_EQ(run->GetWordAt(0), 0);
    // The two getters differ on an unloaded manager. An enemy setting comes back as a zeroed row
    // that can be dereferenced, while the course setting is null and has to be checked by the
    // caller.
    EXPECT_EQ(run->GetEnemySetting(53, 1)->hp, 0) << "tables start zero";
    EXPECT_EQ(run->GetCourseSetting(), nullptr);
    EXPECT_EQ(run->Release(), 1);
    run.reset();
}

TEST(KivtanInherentManager, InitResetsTheLiveStateOnly)
{
    game_KivtanInherentManager run;
    run.LoadSurvivalData("sv_player_level.json",
                         R"([{"level":1,"req_exp":5,"speed":1,"stamina":1,"power":1,"guts":1,"intel":1}])");
    run.Course().AdvanceAreaOrder();
    // 3 stays below the 5 that level 1 asks for, so no level is gained and the amount can be
    // compared unchanged after Init.
    run.Level().AddExp(3);
    EXPECT_EQ(run.Init(), 1);
    EXPECT_EQ(run.Course().GetAreaOrder(), 1);
    EXPECT_EQ(run.Level().GetRow(1).req_exp, 5u) << "the tables are not touched";
    EXPECT_EQ(run.Level().exp, 3u) << "nor the run level";
    EXPECT_EQ(run.Level().level, 1);
}

TEST(KivtanInherentManager, TheLoadersFilesReachTheirReadersForTheSelectedCourse)
{
    CourseContext context;
    // The context has to be in place before Init and the loads, because the selected course
    // decides which rows the manager serves.
    SetSurvivalContext(&context);
    game_KivtanInherentManager run;
    run.Init();
    run.LoadSurvivalData("sv_course_setting.json", kRunCourses);
    run.LoadSurvivalData("sv_course_area.json", kRunAreas);
    run.LoadSurvivalData("sv_bg_data.json", kRunBackgrounds);
    // Empty arrays are valid sources for the equipment and the third table. A null pointer would
    // be reported as a fault, as the test of faulty files shows.
    run.LoadEquipmentData("[]", kRunTechniques, "[]");
    // Cleared before the first check, so an ASSERT that leaves the test early cannot leave the
    // global pointing at a dead local. The checks below still get course 2, so its values were
    // taken during Init or the loads and not at the time of the query.
    SetSurvivalContext(nullptr);
    EXPECT_FLOAT_EQ(run.GetGoalDistance(), 800.0f);
    EXPECT_EQ(run.GetClearReward(), 20);
    EXPECT_EQ(run.GetDangerLevel(0), 2);
    EXPECT_EQ(run.GetDangerLevel(6000), 3);
    // The background objects' view of the current area (no sequence: 0 frames played).
    const KivtanCourseSetting* area = run.GetCourseSetting();
    ASSERT_NE(area, nullptr);
    // The area row is spread over two members: bg_id goes to backgroundId[0] and event_bg_id to
    // backgroundId[1], while season becomes the variation.
    EXPECT_EQ(area->backgroundId[0], 2);
    EXPECT_EQ(area->backgroundId[1], 3);
    EXPECT_EQ(area->variation, 1);
    run.AdvanceCourse();
    ASSERT_NE(run.GetCourseSetting(), nullptr);
    EXPECT_EQ(run.GetCourseSetting()->backgroundId[0], 4);
    // The order has gone from 1 to 2 above. These two steps take it to 3 and, as stage_loop is 3,
    // back to 1.
    run.AdvanceCourse();
    run.AdvanceCourse();
    EXPECT_EQ(run.Course().GetAreaOrder(), 1) << "three sections loop";
    const KivtanBGEntry* bg = run.FindBGEntry(2);
    ASSERT_NE(bg, nullptr);
    EXPECT_STREQ(bg->name, "st02");
    EXPECT_STREQ(bg->floorImage, "fl02");
    // The array runs opposite to the file's keys: scroll_f (30) lands at index 0 and scroll_c (10)
    // at index 2.
    EXPECT_EQ(bg->parallax[0], 30) << "far first";
    EXPECT_EQ(bg->parallax[2], 10);
    EXPECT_EQ(run.FindBGEntry(1), nullptr);
    // Technique k of the tables: its highest level and its value at a level.
    int32_t levels = 0, value = 0;
    ASSERT_TRUE(run.GetEquipmentEffect(12, 2, &levels, &value));
    EXPECT_EQ(levels, 6);
    EXPECT_EQ(value, 10);
    // A level above max_lv is read as the highest one: 9 becomes 6, whose value is 30. An unknown
    // technique makes the call return false instead.
    ASSERT_TRUE(run.GetEquipmentEffect(12, 9, &levels, &value));
    EXPECT_EQ(value, 30);
    EXPECT_FALSE(run.GetEquipmentEffect(13, 1, &levels, &value));
    // Experience reaches the run level.
    run.AddExperience(25);
    EXPECT_EQ(run.Level().exp, 25u);
}

TEST(KivtanInherentManager, AFaultyOrMissingFileIsAFatalReportNamingItAndTheKey)
{
    // Each row pairs a file name and its text with a part of the expected report. A null text
    // means that the file is not in the package. A syntax error has no key to name, so its report
    // goes straight to the parser's message, of which just the beginning is compared.
    const struct {
        const char* name;
        const char* text;
        const char* said;
    } cases[] = {
        {"sv_enemy_setting.json", "[{\"level\":1,\"enemy_type\":\"ZAKO\"}]",
         "sv_enemy_setting.json cannot be read: key \"hp\": is missing"},
        {"sv_boss_drop_table.json", "[{\"level\":\"1\"}]",
         "sv_boss_drop_table.json cannot be read: key \"level\": [json.exception.type_error.302] type must be number, "
         "but is string"},
        {"sv_ingame_master.json", "[", "sv_ingame_master.json cannot be read: [json.exception.parse_error"},
        {"sv_bg_data.json", nullptr, "sv_bg_data.json cannot be read: the file is missing from the run's data package"},
    };
    // Every case gets its own report folder and manager, so a message found in the log cannot come
    // from an earlier case. A fatal report does not end the process here, which lets the test go
    // on to read the log.
    for (const auto& c : cases) {
        test_support::ReportFolder report;
        game_KivtanInherentManager run;
        run.LoadSurvivalData(c.name, c.text);
        EXPECT_TRUE(QX_HadFatalReport()) << c.name;
        EXPECT_NE(report.Log().find(c.said), std::string::npos) << report.Log();
    }
    test_support::ReportFolder report;
    game_KivtanInherentManager run;
    // This call takes no file names, so the manager itself has to know that its second argument is
    // eq_technique.json.
    run.LoadEquipmentData("[]", nullptr, "[]");
    EXPECT_NE(report.Log().find("eq_technique.json cannot be read: the file is missing"), std::string::npos)
        << report.Log();
}

TEST(KivtanInherentManager, TheFrameScanChoosesThisFramesTargetAndForgetsARemovedOne)
{
    // Locals are destroyed in reverse order, so the manager outlives both enemies. Its registry
    // holds their addresses, and the ResetSegment at the end leaves none of them behind.
    game_KivtanInherentManager run;
    PlacedEnemy first(53, 4.0f), second(54, 6.0f);
    run.GetEnemyRegistry()->Add(&first);
    run.GetEnemyRegistry()->Add(&second);
    run.Enemies().ScanFrom(0.0f, 0.0f);
    EXPECT_EQ(run.Enemies().GetTarget(), &first);
    // Removal drops the target at once, without waiting for a scan, so no caller can get a pointer
    // to an enemy that has left. The second enemy becomes the target when the next scan runs.
    run.GetEnemyRegistry()->Remove(&first);
    EXPECT_EQ(run.Enemies().GetTarget(), nullptr) << "a removed enemy is never the target";
    run.Enemies().ScanFrom(0.0f, 0.0f);
    EXPECT_EQ(run.Enemies().GetTarget(), &second) << "the same frame's scan";
    // Without player 0 the scan finds nothing, and the frame's defeat mark clears.
    run.Enemies().MarkDefeatSound();
    // The second enemy is still registered and was the target a moment ago, so the null below
    // comes from the absent player and not from an empty registry.
    run.Update();
    EXPECT_EQ(run.Enemies().GetTarget(), nullptr);
    EXPECT_FALSE(run.Enemies().IsDefeatSoundMarked());
    // A section's reset empties the registry.
    run.ResetSegment(3);
    EXPECT_EQ(run.Enemies().GetRegisteredCount(), 0);
}

TEST(KivtanInherentManager, DropsAndBossRowsAreTheEnemyDatas)
{
    game_KivtanInherentManager run;
    // Type 55 is the number behind the name HAYA. The one row for that type at level 2 leaves the
    // pick a single possible answer.
    run.LoadSurvivalData("sv_enemy_drop_table.json", R"([{"level":2,"enemy_type":"HAYA","eq_id":7,"prob":4}])");
    // Of all the weights just exp_lv4 is above zero, so the random roll can end in nothing but
    // kDropExpXl.
    run.LoadSurvivalData("sv_boss_drop_table.json",
                         R"([{"level":2,"drop_span":45,"drop_count":3,"exp_lv1":0,"exp_lv2":0,"exp_lv3":0,
                              "exp_lv4":2,"clock_lv1":0,"clock_lv2":0,"clock_lv3":0}])");
    run.LoadEquipmentData(R"([{"equipment_id":7,"name_text_id":"n","icon_image_name":"i","part_type":"ARMS",
                               "apt_intel":0,"apt_stamina":0,"apt_power":0,"apt_guts":0,"apt_speed":0,
                               "slot1_probability":0,"slot2_probability":0,"slot3_probability":0,"lv_up_main":0,
                               "lv_up_sub":0,"rarity":2,"price":0}])",
                          "[]", "[]");
    EXPECT_EQ(run.PickEquipmentDrop(55, 2), 7);
    EXPECT_EQ(run.GetEquipmentRarity(7), 2);
    EXPECT_EQ(run.GetEquipmentRarity(8), -1);
    // The buffer's size goes in as the last argument and the number of ids written comes back,
    // here 1 of at most 4.
    int16_t ids[4] = {};
    EXPECT_EQ(run.ListEquipmentOfRarity(2, ids, 4), 1);
    EXPECT_EQ(ids[0], 7);
    ASSERT_NE(run.GetBossDropRow(2), nullptr);
    EXPECT_EQ(run.GetBossDropRow(2)->drop_span, 45);
    EXPECT_EQ(run.RollBossDrop(2), kDropExpXl);
}

TEST(KivtanInherentManager, TheSectionStartClearsTheFieldAndBuildsTheLotterysSection)
{
    game_KivtanInherentManager run;
    run.LoadSurvivalData("sv_course_setting.json", kRunCourses);
    // The group starts at once with a probability of 100, which takes chance out of the first
    // StepPlan. Of the two events below, event 2 is the one in group 0. Event 0 belongs to group 1
    // and has a weight of 0.
    run.LoadSurvivalData("sv_random_event_group.json",
                         R"([{"group_no":0,"course":1,"lottery_start":0,"lottery_cycle":2000,"lottery_end":0,
                              "rise_lottery_prob":100}])");
    run.LoadSurvivalData("sv_random_event_setting.json",
                         R"([{"event_no":0,"danger_list_id":0,"lottery_start":0,"event_group":1,"prob_in_group":0,
                              "weapons_available":1,"rule_text_id":""},
                             {"event_no":2,"danger_list_id":1,"lottery_start":0,"event_group":0,"prob_in_group":1,
                              "weapons_available":0,"rule_text_id":"DUNEX_Rule_02"}])");
    // The row is built in a loop because it needs a danger_id key for each level up to
    // kDangerLevelMax, so it follows the constant when that changes.
    std::string list = R"([{"list_id":1)";
    for (int32_t level = 1; level <= kDangerLevelMax; ++level)
        list += ",\"danger_id_" + std::to_string(level) + "\":1";
    run.LoadSurvivalData("sv_danger_list.json", (list + "}]").c_str());
    EXPECT_EQ(run.Danger().GetDangerLists().size(), 1u) << "the files reach the danger state";
    EXPECT_EQ(run.Danger().GetEventGroups().size(), 1u);

    // The section start: the pick-ups reset, the level set (0 counts as 1).
    const float at[3] = {5.0f, 1.0f, 0.63f};
    // A live pick-up is needed first, or the empty field after the reset would prove nothing.
    ASSERT_NE(run.GetDropList()->Spawn(kDropExpS, at, nullptr), nullptr);
    EXPECT_EQ(run.Pickups().CountActive(), 1);
    run.ResetSegment(0);
    EXPECT_EQ(run.Pickups().CountActive(), 0);
    EXPECT_EQ(run.Danger().GetDangerLevel(), 1);
    EXPECT_EQ(run.GetSegmentBossWord(), 0);
    EXPECT_FLOAT_EQ(run.GetViewDistance(), 250.0f);
    // The word is the reverse of the file's weapons_available: 1 in event 0 gives 0 here, and 0 in
    // event 2 gives 1 after the next StepPlan.
    EXPECT_EQ(run.GetSegmentNoticeWord(), 0) << "row 0 has its weapons on";

    // The lottery's certain group starts event 2: a 500-long section with its hazard line at
    // 450, its weapons off, its rule text.
    run.StepPlan();
    EXPECT_EQ(run.GetSegmentBossWord(), 2);
    EXPECT_FLOAT_EQ(run.GetViewDistance(), 500.0f);
    EXPECT_FLOAT_EQ(run.GetBossDistance(), 450.0f);
    EXPECT_EQ(run.GetSegmentNoticeWord(), 1);
    EXPECT_STREQ(run.GetEventText(), "DUNEX_Rule_02");

    // Without danger settings the section holds its four rewards and its boss, each kind the
    // stage-object type as a character.
    run.BuildPlacement();
    // Rewards come first at indices 0 to 3 and the boss follows at 4. The indices 5 and -1 on
    // either side give null.
    ASSERT_EQ(run.GetPlacementCount(), 5);
    const KivtanPlacement* boss = run.GetPlacement(4);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(run.GetPlacementTypeId(boss->kind), kPlaceBossDodge);
    EXPECT_EQ(boss->first, 1);
    EXPECT_EQ(boss->second, 0);
    EXPECT_FLOAT_EQ(boss->position[0], 10.0f);
    EXPECT_EQ(run.GetPlacement(0)->second, 1) << "a reward";
    // The rewards lie 4 beyond the section's length of 500, while the boss is placed near the
    // start at 10.
    EXPECT_FLOAT_EQ(run.GetPlacement(0)->position[0], 504.0f);
    EXPECT_EQ(run.GetPlacement(5), nullptr);
    EXPECT_EQ(run.GetPlacement(-1), nullptr);
    // 44 and 63 are accepted and their neighbours 43 and 64 give -1, which pins both ends of the
    // range. '-' is character 45, so it reads as the same type as the number.
    for (const auto& [kind, type] : {std::pair<int, int>{44, 44}, {45, 45}, {63, 63}, {43, -1}, {64, -1}, {'-', 45}})
        EXPECT_EQ(run.GetPlacementTypeId(static_cast<char>(kind)), type) << kind;
    // The obstacles' clock drop: a clock level of the current setting (none: level 1).
    const int32_t entry = run.PickRandomTableEntry(48);
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(run.GetRandomTableValue(48, entry), 1);

    // The next section follows an event: no event, the ordinary length again.
    run.StepPlan();
    // The group's probability is still 100, so the lottery alone would start an event again. It is
    // the event just finished, kept as the previous one, that makes this section an ordinary one.
    EXPECT_EQ(run.GetSegmentBossWord(), 0);
    EXPECT_EQ(run.Danger().GetPreviousEvent(), 2);
    // In an ordinary section the boss distance equals the 250 of the section itself, whereas the
    // event section put it 50 before its end.
    EXPECT_FLOAT_EQ(run.GetBossDistance(), 250.0f);
}

}  // namespace
