// The danger and random-event state of the survival run: its four readers, the random-event
// lottery of every section start and the section builder's placements, on small tables made
// here and seeded random streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Survival/SurvivalDangerState.h"
#include "support/SurvivalTestSupport.h"

namespace {

using json = nlohmann::json;

// Streams 0 and 1 seeded; the previous generators come back afterwards.
class SectionTest : public ::testing::Test {
protected:
    // The stream count is read before Init(2) replaces it, since TearDown passes it back to Init.
    // The fixed seeds 11 and 12 make every draw repeatable, which the tests that check counts and
    // bounds on random results depend on.
    void SetUp() override
    {
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 11);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 12);
        QX_CRandom::GetInstance()->ResetCounters();
    }
    void TearDown() override
    {
        QX_CRandom::GetInstance()->Init(streams_);
        QX_CRandom::GetInstance()->ResetCounters();
    }

    // Holds the stream count from SetUp to TearDown.
    int32_t streams_ = 0;
};

// A danger setting row: every weight 0, one object per division in five divisions, the
// given keys changed.
json DangerRow(int32_t danger, int32_t id, const std::map<std::string, int32_t>& changes = {})
{
    // Five divisions of one object are the defaults; most builder tests override obj_per_div, and
    // one also overrides devide_stage. The reader throws on a row that lacks a column, so every
    // column has to be written here even when its value is 0.
    json row = {{"danger", danger}, {"danger_id", id}, {"devide_stage", 5}, {"obj_per_div", 1}};
    for (const char* key : {"item", "stone", "hurdle", "robot", "exp", "money", "segway", "carrot", "clock",
                            "equipment", "treasure", "zako_robo", "tobi_robo", "haya_robo", "chibi_robo", "tama_robo",
                            "hane_robo", "kata_robo", "rush_robo"})
        row[key] = 0;
    // Each prefix comes with its number of level columns, numbered from 1: block_lv_1 to
    // block_lv_20, clock_lv_1 to clock_lv_3.
    const std::pair<const char*, int32_t> levels[] = {{"block_lv_", 20}, {"equipment_lv_", 4}, {"exp_lv_", 4},
                                                      {"clock_lv_", 3},  {"money_lv_", 3},     {"treasure_lv_", 3}};
    for (const auto& [prefix, n] : levels)
        for (int32_t i = 1; i <= n; ++i)
            row[prefix + std::to_string(i)] = 0;
    // The changes come last so that they win over the zeros. A misspelt key would be added as a
    // new column and leave the real one at 0.
    for (const auto& [key, value] : changes)
        row[key] = value;
    return row;
}

// A danger list giving one id to every level.
json ListRow(int32_t listId, int32_t dangerId)
{
    // The columns run from danger_id_1 to danger_id_ followed by kDangerLevelMax. A test that
    // needs one level to differ overwrites that column afterwards, as the boss test does with
    // danger_id_3.
    json row = {{"list_id", listId}};
    for (int32_t level = 1; level <= kDangerLevelMax; ++level)
        row["danger_id_" + std::to_string(level)] = dangerId;
    return row;
}

// The danger list is fixed at 1, the id LoadOneSetting gives its list, so an event section finds
// the same setting as an ordinary one. A weight of 0 in prob_in_group keeps an event out of its
// group's draw.
json EventRow(int32_t number, int32_t group, int32_t start, int32_t weight, int32_t weapons = 1,
              const std::string& text = "")
{
    return {{"event_no", number},      {"danger_list_id", 1}, {"lottery_start", start}, {"event_group", group},
            {"prob_in_group", weight}, {"weapons_available", weapons}, {"rule_text_id", text}};
}

// The course counts from 1 here, while SectionInputs::courseIndex counts from 0: course 4 matches
// index 3. An end of 0 means the lottery has no end.
json GroupRow(int32_t group, int32_t course, int32_t start, int32_t cycle, int32_t end, int32_t rise)
{
    return {{"group_no", group},     {"course", course}, {"lottery_start", start},
            {"lottery_cycle", cycle}, {"lottery_end", end}, {"rise_lottery_prob", rise}};
}

// A state whose course list 1 (and every event's list 1) gives the one setting row.
void LoadOneSetting(SurvivalDangerState& state, const json& setting)
{
    // The list takes its id from the setting's own danger_id, so any level the list covers leads
    // to this one row, whatever its danger column says.
    state.LoadDangerList(json::array({ListRow(1, setting["danger_id"].get<int32_t>())}).dump().c_str());
    state.LoadDangerSetting(json::array({setting}).dump().c_str());
}

SectionInputs Inputs(int32_t distance = 0)
{
    // The course index, beforePlay, the roll and the technique callback keep their defaults. A
    // test that needs one of them sets it on the returned copy.
    SectionInputs in;
    in.distance = distance;
    in.courseDangerListId = 1;
    in.treasureCoolDuration = 500;
    return in;
}

int32_t CountOfType(const SurvivalDangerState& state, int32_t type)
{
    const auto& p = state.GetPlacements();
    return static_cast<int32_t>(std::count_if(p.begin(), p.end(), [&](const SectionPlacement& s) { return s.type == type; }));
}

// The lane 0..3 of a placement's z.
int32_t LaneOf(float z)
{
    // The comparison is exact, so a z that differs by any rounding gives -1. The tests use that to
    // show that objects stand precisely on a lane.
    const float lanes[4] = {1.88f, 0.63f, -0.63f, -1.88f};
    for (int32_t i = 0; i < 4; ++i)
        if (z == lanes[i])
            return i;
    return -1;
}

// ---- The readers ----------------------------------------------------------------------------

TEST(SurvivalDangerState, TheReadersKeepTheirRowsAndSkipTheOnesOutOfRange)
{
    SurvivalDangerState state;
    // This group row is for course 2, and the reader keeps it as written; matching it to the
    // course being run is left to the lottery.
    state.LoadEventGroups(json::array({GroupRow(1, 2, 1000, 2000, 0, 25)}).dump().c_str());
    ASSERT_EQ(state.GetEventGroups().size(), 1u);
    EXPECT_EQ(state.GetEventGroups()[0].course, 2);
    EXPECT_EQ(state.GetEventGroups()[0].rise_lottery_prob, 25);

    // Event rows by number: 13 changes nothing; a rule text of 16 characters is cut to 15.
    state.LoadEventSettings(json::array({EventRow(2, 1, 300, 40, 0, "DUNEX_Rule_1234567"), EventRow(13, 1, 5, 5, 1, "x")})
                                .dump()
                                .c_str());
    EXPECT_EQ(state.GetEventSetting(2).lottery_start, 300);
    EXPECT_STREQ(state.GetEventSetting(2).rule_text_id, "DUNEX_Rule_1234");
    for (int32_t n = 0; n < kRandomEventCount; ++n)
        if (n != 2) {
            EXPECT_EQ(state.GetEventSetting(n).prob_in_group, 0) << "row " << n;
        }
    // No row 0: ordinary sections have their weapons off.
    EXPECT_FALSE(state.AreWeaponsAvailable());
    // The event set here selects the row that the weapons flag and the text are read from.
    state.SetEvent(2);
    EXPECT_FALSE(state.AreWeaponsAvailable()) << "event 2's weapons_available is 0";
    EXPECT_STREQ(state.GetEventText(false), "DUNEX_Rule_1234");
    EXPECT_STREQ(state.GetEventText(true), "DUNEX_Event_Reward");

    // Danger 0 and 41 are skipped whole; a second list of one id is never read.
    state.LoadDangerList(json::array({ListRow(1, 7), ListRow(1, 8)}).dump().c_str());
    // Four rows go in and two stay, those with danger 3. The accepted range is 1 to 40: 0 and 41
    // fall just outside it, and level 40 is found further down.
    state.LoadDangerSetting(
        json::array({DangerRow(0, 7, {{"stone", 9}}), DangerRow(41, 7, {{"stone", 8}}), DangerRow(3, 7, {{"stone", 2}}),
                     DangerRow(3, 8, {{"stone", 5}})})
            .dump()
            .c_str());
    ASSERT_EQ(state.GetDangerSettings().size(), 2u);
    // The arguments are event, level and course list. Level 1 of list 1 gives id 7, and the row
    // found has danger 3, so the search goes by danger_id and not by the danger column. Had the
    // second list been used, id 8 would give a stone weight of 5 instead of 2.
    const DangerSettingRow* s = state.GetDangerSetting(0, 1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->category[1], 2);
    EXPECT_EQ(state.GetDangerSetting(0, 0, 1), nullptr);
    EXPECT_EQ(state.GetDangerSetting(0, 41, 1), nullptr);
    EXPECT_EQ(state.GetDangerSetting(0, 1, 9), nullptr) << "a list the file lacks";
    // Course list 0 does not exist, but event 2 names list 1 in its own row, so the lookup still
    // succeeds.
    EXPECT_NE(state.GetDangerSetting(2, 40, 0), nullptr) << "an event's danger list replaces the course's";
    // A setting file read again replaces the rows; a root that is no array changes nothing.
    state.LoadDangerSetting("{}");
    EXPECT_EQ(state.GetDangerSettings().size(), 2u);
    // One row after two shows that a valid array replaces the earlier rows rather than adding to
    // them.
    state.LoadDangerSetting(json::array({DangerRow(1, 8)}).dump().c_str());
    EXPECT_EQ(state.GetDangerSettings().size(), 1u);
}

TEST(SurvivalDangerState, AFaultyRowThrowsNamingTheKey)
{
    SurvivalDangerState state;
    json row = DangerRow(1, 1);
    // One column is removed from an otherwise complete row, so the key named in the error can be
    // no other.
    row.erase("hane_robo");
    const std::string missing =
        survival_test::ErrorOf([&] { state.LoadDangerSetting(json::array({row}).dump().c_str()); });
    EXPECT_NE(missing.find("hane_robo"), std::string::npos) << missing;
    json event = EventRow(1, 1, 0, 1);
    // A number in a text column must raise the JSON library's type error; it is not converted to
    // text.
    event["rule_text_id"] = 5;
    const std::string wrong = survival_test::ErrorOf([&] { state.LoadEventSettings(json::array({event}).dump().c_str()); });
    EXPECT_NE(wrong.find("type must be string, but is number"), std::string::npos) << wrong;
    // Two more failures: an array element that is no object, and text that is not valid JSON.
    EXPECT_NE(survival_test::ErrorOf([&] { state.LoadEventGroups("[1]"); }), "");
    EXPECT_NE(survival_test::ErrorOf([&] { state.LoadDangerList("[{"); }), "");
    // Load picks the reader by file name and returns whether it knows the name. An empty array is
    // a valid file.
    EXPECT_TRUE(state.Load("sv_danger_list.json", "[]"));
    EXPECT_FALSE(state.Load("sv_other.json", "[]"));
}

// ---- The lottery ----------------------------------------------------------------------------

// A lottery run on one course with rolls taken from a list (100 once it is used up).
struct Lottery {
    SurvivalDangerState state;
    // Taken in order, one for each call of the roll callback. With the list empty every roll is
    // 100, which fires a group only when its chance has reached 100.
    std::vector<int32_t> rolls;
    // Counts the calls over all runs and is also the index into rolls. Run does not reset it, so a
    // test that swaps the list must either reset it or allow for the offset.
    int32_t rolled = 0;

    // Plays the section start at the given distance. The state is kept between calls, so calls
    // with rising distances act out one run, with chances, drawn groups and the previous event
    // carried along.
    void Run(int32_t distance, int32_t courseIndex = 0)
    {
        SectionInputs in = Inputs(distance);
        in.courseIndex = courseIndex;
        // The callback captures this, which is sound because the inputs holding it live no longer
        // than this call. It counts before returning, so calls past the end of the list are
        // counted too.
        in.roll = [this] {
            const int32_t r = rolled < static_cast<int32_t>(rolls.size()) ? rolls[static_cast<size_t>(rolled)] : 100;
            ++rolled;
            return r;
        };
        state.RunEventLottery(in);
    }
};

// One group starts at 1000, has a cycle of 2000 and rises by 25. A roll fires when it is not above
// the chance, so with rolls of 100 the chances 25, 50 and 75 miss and 100 hits at 1750.
TEST(SurvivalDangerState, AGroupsChanceRisesEverySectionUntilItFiresOncePerCycle)
{
    Lottery l;
    l.state.LoadEventGroups(json::array({GroupRow(0, 1, 1000, 2000, 0, 25)}).dump().c_str());
    l.state.LoadEventSettings(json::array({EventRow(0, 0, 0, 0), EventRow(4, 0, 0, 1)}).dump().c_str());
    // Rolls of 100 fire only a certain group.
    struct Step {
        int32_t distance, chance, event;
        bool drawn;
    };
    // The start at 1000 plus the cycle of 2000 puts the next cycle at 3000, where the drawn mark
    // is cleared and the chance starts again from 25. Between 1750 and 3000 the spent group does
    // not rise.
    const Step steps[] = {
        {750, 0, 0, false},  {1000, 25, 0, false}, {1250, 50, 0, false}, {1500, 75, 0, false},
        {1750, 0, 4, true},  // 100: certain
        // After the event section (500 long) no draw, and a drawn group waits for its cycle.
        {2250, 0, 0, true},  {2500, 0, 0, true},   {2750, 0, 0, true},
        {3000, 25, 0, false},  // the next cycle
    };
    for (const Step& s : steps) {
        l.Run(s.distance);
        EXPECT_EQ(l.state.GetGroupChance(0), s.chance) << "at " << s.distance;
        EXPECT_EQ(l.state.GetEvent(), s.event) << "at " << s.distance;
        EXPECT_EQ(l.state.IsGroupDrawn(0), s.drawn) << "at " << s.distance;
    }
    // A row of another course never fires.
    Lottery other;
    // The row rises by 100 and would fire at once on its own course. Index 0 is course 1 and the
    // row is for course 2, so it gets neither a rise nor a roll.
    other.state.LoadEventGroups(json::array({GroupRow(0, 2, 0, 2000, 0, 100)}).dump().c_str());
    other.Run(0);
    EXPECT_EQ(other.state.GetGroupChance(0), 0);
    EXPECT_EQ(other.rolled, 0);
}

TEST(SurvivalDangerState, AfterAnEventSectionNoEventStartsAndTheChancesRiseTwice)
{
    Lottery l;
    l.state.LoadEventGroups(
        json::array({GroupRow(0, 1, 0, 10000, 0, 10), GroupRow(1, 1, 0, 10000, 0, 100)}).dump().c_str());
    l.state.LoadEventSettings(json::array({EventRow(1, 1, 0, 1)}).dump().c_str());
    // Groups roll in row order: group 0 misses with 100 against a chance of 10, then group 1 hits
    // with 1 against 100.
    l.rolls = {100, 1};
    l.Run(0);
    EXPECT_EQ(l.state.GetEvent(), 1) << "group 1 fires";
    EXPECT_EQ(l.state.GetGroupChance(0), 10);
    // These low rolls would fire group 0 at a chance of 30, so a result of event 0 shows that the
    // roll was left out and did not merely miss. The index stands at 2, so the third entry would
    // be next.
    l.rolls = {1, 1, 1};
    l.Run(500);
    EXPECT_EQ(l.state.GetEvent(), 0);
    EXPECT_EQ(l.state.GetPreviousEvent(), 1);
    // The double rise matches the length of the section just passed: an event section is 500 long,
    // two ordinary ones of 250.
    EXPECT_EQ(l.state.GetGroupChance(0), 30) << "10 and twice 10";
    EXPECT_EQ(l.rolled, 2) << "no roll after an event section";
}

TEST(SurvivalDangerState, AGroupAlreadyCertainBeforeItsRiseIsSpentWithoutAnEvent)
{
    Lottery l;
    l.state.LoadEventGroups(json::array({GroupRow(0, 1, 0, 10000, 0, 60), GroupRow(1, 1, 0, 10000, 0, 100)}).dump().c_str());
    l.state.LoadEventSettings(json::array({EventRow(0, 0, 0, 1), EventRow(8, 1, 0, 1)}).dump().c_str());
    l.Run(0);  // group 0 at 60 misses, group 1 fires event 8
    EXPECT_EQ(l.state.GetEvent(), 8);
    l.Run(500);  // 60 + 2 x 60
    // The section after an event raises the chance without rolling, which is how it can pass 100
    // and stay there until the next draw.
    EXPECT_EQ(l.state.GetGroupChance(0), 180);
    l.rolls = {1, 1, 1, 1, 1};
    // Reset so that the count checked below covers the run at 750 alone.
    l.rolled = 0;
    l.Run(750);  // 240, and 180 was already certain
    EXPECT_EQ(l.state.GetEvent(), 0);
    EXPECT_TRUE(l.state.IsGroupDrawn(0));
    EXPECT_EQ(l.state.GetGroupChance(0), 0);
    EXPECT_EQ(l.rolled, 1) << "group 0 spent without a roll; drawn group 1 rolls at chance 0 and misses";
}

TEST(SurvivalDangerState, TheLotteryEndsTheCoursesOwnEventsAndOpenEventsOnly)
{
    // Every roll is 1: a group with any chance fires.
    struct Case {
        const char* what;
        json group;
        json events;
        // Together with the group's start, cycle and end this decides whether the group takes
        // part, and together with each event's lottery_start which events are open.
        int32_t distance;
        int32_t courseIndex;
        int32_t event;
        bool drawn;      // the group is spent
        int32_t chance;  // its chance afterwards
    };
    // Both bounds are tested at their edge. The end is exclusive, so an end of 1500 stops a group
    // at 1500 but not at 1250. An event starting at 1251 is still closed at 1250, and its weight
    // of 100000 would almost surely win if it were let in. On the fourth course the events come
    // from the group number: event 9 is offered each time and does not come up.
    const Case cases[] = {
        {"past lottery_end no group fires", GroupRow(0, 1, 0, 2000, 1500, 100), json::array({EventRow(2, 0, 0, 1)}),
         1500, 0, 0, false, 0},
        {"before lottery_end it does", GroupRow(0, 1, 0, 2000, 1500, 100), json::array({EventRow(2, 0, 0, 1)}), 1250, 0,
         2, true, 0},
        {"the fourth course: group 1 is event 3", GroupRow(1, 4, 0, 2000, 0, 100), json::array({EventRow(9, 1, 0, 1)}),
         0, 3, 3, true, 0},
        {"the fourth course: group 2 is event 7", GroupRow(2, 4, 0, 2000, 0, 100), json::array({EventRow(9, 2, 0, 1)}),
         0, 3, 7, true, 0},
        {"the fourth course: group 0 fires without an event", GroupRow(0, 4, 0, 2000, 0, 100),
         json::array({EventRow(9, 0, 0, 1)}), 0, 3, 0, true, 0},
        {"an event beyond the distance is not drawn", GroupRow(0, 1, 0, 2000, 0, 100),
         json::array({EventRow(5, 0, 0, 1), EventRow(6, 0, 1251, 100000)}), 1250, 0, 5, true, 0},
        {"a group without an open event fires without an event", GroupRow(1, 1, 0, 2000, 0, 100),
         json::array({EventRow(5, 1, 5000, 1)}), 1000, 0, 0, true, 0},
        {"open events all weighing 0: it fires without an event", GroupRow(0, 1, 0, 2000, 0, 100),
         json::array({EventRow(5, 0, 0, 0), EventRow(6, 0, 0, 0)}), 1000, 0, 0, true, 0},
        {"a cycle of 0 never fires", GroupRow(0, 1, 0, 0, 0, 100), json::array({EventRow(5, 0, 0, 1)}), 1000, 0, 0,
         false, 0},
        {"a chance below the roll waits", GroupRow(2, 1, 0, 2000, 0, 0), json::array({EventRow(5, 2, 0, 1)}), 1000, 0, 0,
         false, 0},
    };
    for (const Case& c : cases) {
        // A new lottery for each case, so that no chance, drawn mark or previous event leaks into
        // the next one.
        Lottery l;
        l.state.LoadEventGroups(json::array({c.group}).dump().c_str());
        l.state.LoadEventSettings(c.events.dump().c_str());
        l.rolls = {1};
        l.Run(c.distance, c.courseIndex);
        const int32_t group = c.group["group_no"].get<int32_t>();
        EXPECT_EQ(l.state.GetEvent(), c.event) << c.what;
        EXPECT_EQ(l.state.IsGroupDrawn(group), c.drawn) << c.what;
        // A group that fires goes back to chance 0 whether or not it found an event, so the drawn
        // flag is what tells a spent group from one that did not take part.
        EXPECT_EQ(l.state.GetGroupChance(group), c.chance) << c.what;
    }
}

TEST(SurvivalDangerState, ACycleOfZeroIsSaidOnceNamingTheFile)
{
    SurvivalDangerState state;
    // The capture has to start before the load, since the message is written while the rows are
    // read.
    testing::internal::CaptureStderr();
    state.LoadEventGroups(json::array({GroupRow(0, 1, 0, 0, 0, 5), GroupRow(1, 1, 0, 0, 0, 5)}).dump().c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sv_random_event_group.json"), std::string::npos) << err;
    // Equal first and last positions mean a single mention. The check above is needed as well,
    // because both searches would also agree if the name were absent.
    EXPECT_EQ(err.find("sv_random_event_group.json"), err.rfind("sv_random_event_group.json")) << err;
    EXPECT_EQ(state.GetEventGroups().size(), 2u) << "the rows keep their place";
}

TEST_F(SectionTest, AnEventIsDrawnByItsWeightFromStreamOne)
{
    SurvivalDangerState state;
    state.LoadEventSettings(json::array({EventRow(3, 1, 0, 1), EventRow(4, 1, 0, 3)}).dump().c_str());
    // Indexed by event number, with room for every number PickEvent can return here.
    int32_t counts[kRandomEventCount] = {};
    // The difference is taken around the loop, so draws made before it do not count. 400 picks
    // must cost 400 draws from stream 1, one for each pick.
    const uint32_t before = QX_CRandom::GetInstance()->GetCounter(1);
    for (int32_t i = 0; i < 400; ++i)
        ++counts[state.PickEvent(1, 0)];
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(1) - before, 400u);
    EXPECT_EQ(counts[3] + counts[4], 400);
    // Weights of 1 and 3 out of 4 give about 100 and 300 of the 400 picks. The bounds are loose,
    // so they test the proportion and not one exact sequence.
    EXPECT_GT(counts[4], 2 * counts[3]);
    EXPECT_GT(counts[3], 50);
}

// ---- The section builder -------------------------------------------------------------------

TEST_F(SectionTest, TheFirstStepIsFreeAndHazardsStopAtTheLimitWhileItemsGoOn)
{
    struct Case {
        const char* what;
        int32_t event;
        float hazardLimit;
        float length;
    };
    // Event 9 has rewards but no boss. A boss carries reward 0 and would be counted among the
    // generated objects below.
    for (const Case& c : {Case{"an ordinary section", 0, 250.0f, 250.0f}, Case{"an event section", 9, 450.0f, 500.0f}}) {
        SurvivalDangerState state;
        LoadOneSetting(state, DangerRow(1, 1, {{"obj_per_div", 20}, {"item", 1}, {"stone", 1}, {"exp", 1}}));
        state.LoadEventSettings(json::array({EventRow(c.event, 2, 0, 1)}).dump().c_str());
        // The event must be set before the build, because it decides the section length and the
        // hazard line.
        state.SetEvent(c.event);
        state.BuildSection(Inputs());
        // Five divisions of 20 cells over four lanes make 25 steps: 10 apart in an ordinary
        // section, 20 apart in an event section.
        const float step = c.length / 25.0f;
        bool itemBeyond = false;
        int32_t generated = 0;
        for (const SectionPlacement& p : state.GetPlacements()) {
            // The event's rewards stand behind the line and are not part of the grid, so they are
            // left out of the count.
            if (p.reward != 0)
                continue;
            ++generated;
            // Objects may stand a little off their step, so the bound is 3 short of the first used
            // step: 7 in an ordinary section, 17 in an event section.
            EXPECT_GE(p.x, step - 3.0f) << c.what << ": nothing on the first step";
            EXPECT_NE(LaneOf(p.z), -1) << c.what;
            EXPECT_EQ(p.y, 0.0f);
            if (p.type == kPlaceStone) {
                EXPECT_LT(p.x, c.hazardLimit) << c.what;
            }
            itemBeyond = itemBeyond || (p.type == kPlaceExp && p.x >= c.hazardLimit);
        }
        // The free first step takes 4 of the first division's 20 cells, so 16 + 4 x 20 = 96 cells
        // can be filled. The item cap cannot interfere: even 96 stones would allow (500 - 96) / 3
        // = 134 items. What is absent must therefore be stones.
        const int32_t stonesDropped = 96 - generated;
        EXPECT_GT(generated, 0) << c.what;
        if (c.event != 0) {
            EXPECT_TRUE(itemBeyond) << c.what;
            EXPECT_GT(stonesDropped, 0) << c.what << ": stones past the limit place nothing";
        } else {
            // The last step of an ordinary section is at about 24 x 10 = 240, before the line at
            // 250, so no stone is dropped. In an event section the steps at about 460 and 480 lie
            // past 450.
            EXPECT_EQ(generated, 96) << c.what << ": 16 + 4 x 20 cells, all before the line";
        }
    }
}

TEST_F(SectionTest, TwoHurdlesTwoLanesApartLeaveAStone)
{
    SurvivalDangerState state;
    LoadOneSetting(state, DangerRow(1, 1, {{"obj_per_div", 20}, {"hurdle", 1}}));
    state.BuildSection(Inputs());
    // Every cell draws a hurdle: on each step the second of lanes 0 and 2 and of 1 and 3 is a
    // stone.
    std::map<int32_t, std::vector<int32_t>> hurdles, stones;
    for (const SectionPlacement& p : state.GetPlacements()) {
        // Rounding to the nearest step gathers the objects of one row even if their x is slightly
        // off the multiple of 10.
        const int32_t step = static_cast<int32_t>(std::lround(p.x / 10.0f));
        (p.type == kPlaceHurdle ? hurdles : stones)[step].push_back(LaneOf(p.z));
    }
    // 25 steps less the free first one.
    EXPECT_EQ(hurdles.size(), 24u);
    for (auto& [step, lanes] : hurdles) {
        std::sort(lanes.begin(), lanes.end());
        ASSERT_EQ(lanes.size(), 2u) << "step " << step;
        // One hurdle comes from lanes 0 and 2 and one from lanes 1 and 3, so sorted pairs such as
        // 0 and 1 or 0 and 3 differ by 1 or 3, never by 2.
        EXPECT_NE(lanes[1] - lanes[0], 2) << "step " << step;
        EXPECT_EQ(stones[step].size(), 2u) << "step " << step;
    }
}

// Each case fills 20 cells and expects a single object type. A weight taken away by a technique
// leaves its cells empty instead of passing them to the other kinds, unlike weights that are all 0
// from the start, which give experience items.
TEST_F(SectionTest, WeightsAndTechniquesDecideWhatIsPlaced)
{
    struct Case {
        const char* what;
        std::map<std::string, int32_t> setting;
        int32_t technique;  // -1 none
        int32_t value;
        int32_t type;       // what every placement is; -1 nothing is placed
        bool everyCell;     // all 20 cells hold one
    };
    // In the last case money is the sole item kind with a weight, so a raise of 1000 that also
    // reached the kinds at 0 would put other items among the money.
    const Case cases[] = {
        {"all-zero weights: experience items", {}, -1, 0, kPlaceExp, true},
        {"robot weights all 0: the first robot", {{"robot", 3}}, -1, 0, kPlaceRobotFirst, true},
        {"one robot kind", {{"robot", 3}, {"kata_robo", 2}}, -1, 0, kPlaceRobotFirst + 6, true},
        {"technique 17 of 5 takes robot weight 3 to nothing", {{"robot", 3}}, 17, 5, -1, false},
        {"technique 19 of 2 takes stones and hurdles of 2", {{"stone", 2}, {"hurdle", 2}}, 19, 2, -1, false},
        {"technique 19 leaves the items, some cells empty", {{"stone", 2}, {"item", 1}, {"clock", 1}}, 19, 2, kPlaceClock,
         false},
        {"an item technique raises only a weight above 0", {{"item", 1}, {"money", 1}}, 5, 1000, kPlaceMoney, true},
    };
    for (const Case& c : cases) {
        SurvivalDangerState state;
        auto setting = c.setting;
        // Four objects in each division fit the 16 free cells of the first one, so 5 x 4 = 20 are
        // placed unless a technique empties some.
        setting["obj_per_div"] = 4;  // 20 cells in five divisions
        LoadOneSetting(state, DangerRow(1, 1, setting));
        SectionInputs in = Inputs();
        // The value is written for every number asked about, but the return is true for the case's
        // own technique alone, so the others must have no effect.
        in.technique = [&](int32_t k, int32_t* value) {
            *value = c.value;
            return k == c.technique;
        };
        state.BuildSection(in);
        const auto& p = state.GetPlacements();
        if (c.type < 0) {
            EXPECT_TRUE(p.empty()) << c.what;
            continue;
        }
        if (c.everyCell) {
            EXPECT_EQ(p.size(), 20u) << c.what;
        } else {
            EXPECT_TRUE(!p.empty() && p.size() < 20u) << c.what << ": " << p.size();
        }
        // The count of one type equals the total, which proves that no other type was placed.
        EXPECT_EQ(CountOfType(state, c.type), static_cast<int32_t>(p.size())) << c.what;
    }
}

TEST_F(SectionTest, LevelsAreDrawnFromTheirTypesWeights)
{
    // Each group of levels has one weight above 0, so the draw is certain whatever the stream
    // gives. Stones, robots and bosses share the block levels, hence 17 for all three; segway and
    // carrot have no level columns and stay at 1.
    json row = DangerRow(1, 1, {{"exp_lv_3", 5}, {"money_lv_2", 1}, {"clock_lv_1", 1}, {"equipment_lv_4", 1},
                                  {"treasure_lv_3", 1}, {"block_lv_17", 1}});
    SurvivalDangerState state;
    LoadOneSetting(state, row);
    const DangerSettingRow* s = state.GetDangerSetting(0, 1, 1);
    ASSERT_NE(s, nullptr);
    const std::pair<int32_t, int32_t> cases[] = {{kPlaceExp, 3},       {kPlaceMoney, 2},    {kPlaceSegway, 1},
                                                 {kPlaceCarrot, 1},    {kPlaceClock, 1},    {kPlaceEquipment, 4},
                                                 {kPlaceTreasure, 3},  {kPlaceStone, 17},   {kPlaceRobotFirst, 17},
                                                 {kPlaceBossToge, 17}};
    for (const auto& [type, level] : cases)
        EXPECT_EQ(SurvivalDangerState::DrawLevel(type, s), level) << "type " << type;
    // A missing setting gives level 1, the same result as weights that are all 0 below.
    EXPECT_EQ(SurvivalDangerState::DrawLevel(kPlaceExp, nullptr), 1);
    SurvivalDangerState empty;
    LoadOneSetting(empty, DangerRow(1, 1));
    EXPECT_EQ(SurvivalDangerState::DrawLevel(kPlaceStone, empty.GetDangerSetting(0, 1, 1)), 1) << "all weights 0";
}

TEST_F(SectionTest, OneTreasureASectionAndNoneUntilTheCoolDownHasPassed)
{
    SurvivalDangerState state;
    // Treasure is the one item kind with a weight, so the first item drawn is the treasure. Its
    // weight then drops out for the rest of the section.
    LoadOneSetting(state, DangerRow(1, 1, {{"obj_per_div", 4}, {"item", 1}, {"treasure", 1}}));
    struct Step {
        int32_t distance;
        int32_t treasures;
    };
    // The same state builds all five sections, so the last treasure is remembered. The cool-down
    // is 500: 499 - 0 is too short, 500 - 0 is enough, and 750 - 500 = 250 is too short again.
    for (const Step s : {Step{0, 1}, Step{250, 0}, Step{499, 0}, Step{500, 1}, Step{750, 0}}) {
        state.BuildSection(Inputs(s.distance));
        EXPECT_EQ(CountOfType(state, kPlaceTreasure), s.treasures) << "at " << s.distance;
        EXPECT_EQ(CountOfType(state, kPlaceExp), 20 - s.treasures) << "the treasure's weight gone, all 0: experience";
    }
    EXPECT_EQ(state.GetLastTreasureDistance(), 500);
    state.Reset();
    EXPECT_TRUE(state.IsTreasureAllowed());
    // A distance this far back lets the first section of a new run have a treasure at once, even
    // at distance 0.
    EXPECT_EQ(state.GetLastTreasureDistance(), -1000000);
}

TEST_F(SectionTest, TheItemsAreCappedByWhatIsPlacedAndComeLast)
{
    // 40 divisions of 20 cells, half stones, half items: some 400 stones leave (500 - stones) / 3
    // items.
    SurvivalDangerState state;
    LoadOneSetting(state, DangerRow(1, 1, {{"devide_stage", 40}, {"obj_per_div", 20}, {"item", 1}, {"stone", 1}}));
    state.BuildSection(Inputs());
    const int32_t stones = CountOfType(state, kPlaceStone);
    const int32_t items = CountOfType(state, kPlaceExp);
    // The bounds keep the formula meaningful: with fewer than 500 stones the numerator stays
    // positive. The division drops the remainder, so 398 stones leave 102 / 3 = 34 items and 399
    // leave 101 / 3 = 33.
    ASSERT_GT(stones, 300);
    ASSERT_LT(stones, 500);
    EXPECT_EQ(items, (500 - stones) / 3);
    const auto& p = state.GetPlacements();
    // Partitioned means that every stone stands before the first item in the list.
    EXPECT_TRUE(std::is_partitioned(p.begin(), p.end(), [](const SectionPlacement& s) { return s.type == kPlaceStone; }));

    // More objects than cells: every free cell, no more.
    SurvivalDangerState full;
    // With no stones the item cap is 500 / 3 = 166, above the 96 free cells, so here the cells are
    // what limits the count.
    LoadOneSetting(full, DangerRow(1, 1, {{"obj_per_div", 30}}));
    full.BuildSection(Inputs());
    EXPECT_EQ(full.GetPlacements().size(), 16u + 4u * 20u);
}

TEST_F(SectionTest, NoRobotNearTheStartBeforePlay)
{
    SurvivalDangerState state;
    LoadOneSetting(state, DangerRow(1, 1, {{"obj_per_div", 20}, {"robot", 1}}));
    SectionInputs in = Inputs();
    // Steps are 10 apart, so the robots of the first used step, at about x = 10, are the ones this
    // flag removes.
    in.beforePlay = true;
    state.BuildSection(in);
    ASSERT_FALSE(state.GetPlacements().empty());
    for (const SectionPlacement& p : state.GetPlacements())
        EXPECT_GE(p.x, 16.0f);
    in.beforePlay = false;
    // The second build is the control: with the flag off, robots do appear before 16, so their
    // absence above comes from the flag.
    state.BuildSection(in);
    EXPECT_TRUE(std::any_of(state.GetPlacements().begin(), state.GetPlacements().end(),
                            [](const SectionPlacement& p) { return p.x < 16.0f; }));
}

TEST_F(SectionTest, AnEventSectionHoldsItsBossAndFourRewardsBehindTheLine)
{
    SurvivalDangerState state;
    // With obj_per_div at 0 the grid stays empty, and what remains is what the event itself adds.
    json setting = DangerRow(1, 1, {{"obj_per_div", 0}, {"block_lv_2", 1}, {"treasure_lv_2", 1}});
    json higher = DangerRow(3, 2, {{"equipment_lv_3", 1}});
    json list = ListRow(1, 1);
    // Level 3 leads to the second setting while the state stays at level 1. The equipment reward's
    // level 3 can come from that row alone, so its level is drawn from a higher danger level than
    // the treasure's.
    list["danger_id_3"] = 2;
    state.LoadDangerList(json::array({list}).dump().c_str());
    state.LoadDangerSetting(json::array({setting, higher}).dump().c_str());
    state.LoadEventSettings(json::array({EventRow(2, 1, 0, 1)}).dump().c_str());
    state.SetEvent(2);
    state.BuildSection(Inputs());
    const auto& p = state.GetPlacements();
    ASSERT_EQ(p.size(), 5u) << "setting 1 places nothing of its own";
    struct Want {
        int32_t type;
        float x, z;
        int32_t level, reward;
    };
    // The section ends at 500, so x = 504 and 506 lie just behind it, one reward in each lane. The
    // clock's 3 and the carrot's 2 are fixed levels, as neither setting has weights for them. The
    // boss takes its level from block_lv_2 and comes last in the list, with reward 0.
    const Want want[] = {{kPlaceTreasure, 504.0f, 1.88f, 2, 1},
                         {kPlaceEquipment, 506.0f, 0.63f, 3, 1},
                         {kPlaceClock, 504.0f, -0.63f, 3, 1},
                         {kPlaceCarrot, 506.0f, -1.88f, 2, 1},
                         {kPlaceBossDodge, 10.0f, 0.63f, 2, 0}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(p[i].type, want[i].type) << i;
        EXPECT_EQ(p[i].x, want[i].x) << i;
        EXPECT_EQ(p[i].z, want[i].z) << i;
        EXPECT_EQ(p[i].level, want[i].level) << i;
        EXPECT_EQ(p[i].reward, want[i].reward) << i;
    }
    // The bosses by event; events 7..12 have rewards only; any other event builds nothing.
    const std::pair<int32_t, int32_t> bosses[] = {{1, kPlaceBossLaser}, {4, kPlaceBossLaser}, {3, kPlaceBossToge},
                                                  {5, kPlaceBossDodge}, {6, kPlaceBossToge}};
    // Event 2 is the one event with a row loaded, so the boss kind follows from the event number
    // and not from the table.
    for (const auto& [event, type] : bosses) {
        state.SetEvent(event);
        state.BuildSection(Inputs());
        EXPECT_EQ(CountOfType(state, type), 1) << "event " << event;
    }
    state.SetEvent(12);
    state.BuildSection(Inputs());
    EXPECT_EQ(state.GetPlacements().size(), 4u);
    // The four rewards of the previous build must be gone, so a build that places nothing still
    // clears the list.
    state.SetEvent(13);
    state.BuildSection(Inputs());
    EXPECT_TRUE(state.GetPlacements().empty());
    // No setting for the level: the rewards and the boss only, at level 1.
    state.SetEvent(2);
    // Level 41 lies beyond the list, so no setting is found. The clock and the carrot are left out
    // of the check below because their levels do not depend on a setting.
    state.SetDangerLevel(41);
    state.BuildSection(Inputs());
    ASSERT_EQ(state.GetPlacements().size(), 5u);
    for (const SectionPlacement& s : state.GetPlacements())
        if (s.type != kPlaceClock && s.type != kPlaceCarrot) {
            EXPECT_EQ(s.level, 1) << int(s.type);
        }
}

TEST_F(SectionTest, TheSectionLengthAndHazardLineFollowTheEvent)
{
    SurvivalDangerState state;
    // A new state is in an ordinary section, where the hazard line and the end of the section
    // coincide. In an event section the line stops 50 short of the end.
    EXPECT_EQ(state.GetSectionLength(), 250.0f);
    EXPECT_EQ(state.GetHazardLimit(), 250.0f);
    state.SetEvent(7);
    EXPECT_EQ(state.GetSectionLength(), 500.0f);
    EXPECT_EQ(state.GetHazardLimit(), 450.0f);
    // Reset also leaves the event section, so the length and the line go back with it.
    state.Reset();
    EXPECT_EQ(state.GetEvent(), 0);
    EXPECT_EQ(state.GetDangerLevel(), 1);
}

TEST_F(SectionTest, TheSameSeedsBuildTheSameSection)
{
    // Both streams are seeded again and the state is new on each call, so nothing from the first
    // build, such as a drawn position or a treasure distance, can reach the second.
    const auto build = [] {
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 3);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 4);
        SurvivalDangerState state;
        // The weights mix items, stones, hurdles and two robot kinds with two block levels, so
        // type, lane and level all depend on draws.
        LoadOneSetting(state, DangerRow(1, 1, {{"obj_per_div", 6}, {"item", 3}, {"stone", 1}, {"hurdle", 1},
                                                {"robot", 1}, {"exp", 1}, {"clock", 1}, {"zako_robo", 1},
                                                {"tobi_robo", 1}, {"block_lv_1", 1}, {"block_lv_2", 1}}));
        state.BuildSection(Inputs());
        // The text joins the placements in list order, so a change of order shows up as well as a
        // change of value.
        std::string out;
        for (const SectionPlacement& p : state.GetPlacements())
            out += std::to_string(p.type) + "@" + std::to_string(p.x) + "," + std::to_string(p.z) + ":" +
                   std::to_string(p.level) + " ";
        return out;
    };
    const std::string first = build();
    EXPECT_EQ(first, build());
    // Two empty sections would also compare equal, so this check gives the comparison its meaning.
    EXPECT_FALSE(first.empty());
}

}  // namespace
