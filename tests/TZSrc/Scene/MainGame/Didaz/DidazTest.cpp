// The eating race on the character rig: its real characters (with their eaters) stand in
// the hub, the test's own eating-race manager replaces the rig's fake for the test's length,
// and the dish table, combos, displays, event data and rule are stepped by hand. Random
// draws are predicted from a copy of stream 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDisplays.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazEaterStats.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazEventData.h"
#include "TZSrc/Scene/MainGame/FoodImageTable.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/HudDrawCallbacks.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/game_GameRuleDidaz.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterFakes.h"
#include "support/CharacterRig.h"
#include "support/ReportFolder.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;


// Only the game type is changed. The rig's default character codes stay, which gives the four
// players that most tests here count on.
RigSetup DidazSetup()
{
    RigSetup setup;
    setup.gameType = kGameTypeDidaz;
    return setup;
}

// A cart that keeps what it is given (at most 12) and logs its settings.
class FakeCart : public DidazCart {
public:
    explicit FakeCart(int32_t index) : index_(index) {}
    bool AddDish(DidazDish* dish) override
    {
        // A refusal is how the table learns that a cart is full. In the drop test a request for 20
        // dishes therefore ends with 12.
        if (dishes.size() >= 12)
            return false;
        // In this state a dish belongs to the cart's movement; the bounce test shows that Bounce
        // then leaves its position alone.
        dish->SetState(DidazDish::kStateCart);
        dishes.push_back(dish);
        return true;
    }
    void SetSpeed(int32_t percent) override { log.push_back("speed " + std::to_string(percent)); }
    void SetDeliver(int32_t kind) override { log.push_back("deliver " + std::to_string(kind)); }
    void StartRun(uint8_t target, int32_t nearStart) override
    {
        log.push_back("run " + std::to_string(target) + " " + std::to_string(nearStart));
    }
    // Forgets the pointers without touching the dishes, which are owned by the dish table.
    void StopRun() override { dishes.clear(); }
    int32_t GetCartIndex() const override { return index_; }

    std::vector<DidazDish*> dishes;
    std::vector<std::string> log;

private:
    int32_t index_;
};

// The next roll GetRandRange(min, max, 1) will give, from a copy of the stream.
int32_t NextRoll(int32_t min, int32_t max)
{
    // Draws from a copy, because a draw on the live generator would shift the very roll to be
    // predicted. Call it directly before the function under test: another draw in between makes
    // the answer stale.
    const QX_CMersenneTwister& from = *QX_CRandom::GetInstance()->GetGenerator(1);
    QX_CMersenneTwister copy;
    std::copy(std::begin(from.state), std::end(from.state), copy.state);
    copy.remaining = from.remaining;
    copy.seeded = from.seeded;
    // The copy's read position has to lie in the copy's own array, at the same distance from its
    // start as in the live one.
    copy.next = copy.state + (from.next - from.state);
    // Dropping the lowest bit leaves 31 bits, so the cast below cannot turn negative. For the
    // range 1 to 100 a shifted value of 250 gives 1 + 250 % 100 = 51.
    const uint32_t raw = QX_CRandom::DrawRaw(copy) >> 1;
    return min + static_cast<int32_t>(raw % static_cast<uint32_t>(max - min + 1));
}

// The loader rejects a text that lacks a root key, so all four are written even when a test cares
// about one. The arguments are inserted as raw JSON, which also lets a test pass an object where a
// list belongs.
std::string Data(const std::string& scenarios, const std::string& foods = "[]", const std::string& areas = "[]",
                 const std::string& combos = "[]")
{
    return "{\"ScenarioList\": " + scenarios + ", \"DropFoodTableList\": " + foods +
           ", \"DropAreaTableList\": " + areas + ", \"ComboList\": " + combos + "}";
}

// Builds one entry for ComboList. The two options are written as true and false because the loader
// refuses numbers there; lane is raw JSON for the whole array.
std::string Combo(const std::string& name, int32_t points, bool random, bool permit, const std::string& lane)
{
    return "{\"Name\": \"" + name + "\", \"ComboPoint\": " + std::to_string(points) + ", \"RandomOrder\": " +
           (random ? "true" : "false") + ", \"PermitSameAny\": " + (permit ? "true" : "false") + ", \"Lane\": " +
           lane + "}";
}

class Didaz : public ::testing::Test {
protected:
    // Takes the rig's setup as a parameter so that a derived fixture can start with other players:
    // the rig is built here, long before SetUp runs.
    explicit Didaz(const RigSetup& setup = DidazSetup()) : rig_(setup) {}
    void SetUp() override
    {
        ASSERT_TRUE(rig_.Ok()) << rig_.Error();
        eating_ = std::make_unique<game_DidazInherentManager>();
        eating_->Init();
        // From here on, code that asks the hub for the eating race reaches this manager instead of
        // the rig's fake.
        game_MainGameCommon::GetInstance()->SetDidazManager(eating_.get());
        Table().SetCart(0, &carts_[0]);
        Table().SetCart(1, &carts_[1]);
        Table().CreateAll();
    }
    // The hub must stop pointing at eating_ before the members are destroyed, since eating_ goes
    // before rig_ does.
    void TearDown() override { game_MainGameCommon::GetInstance()->SetDidazManager(&rig_.didaz); }

    bool Load(const std::string& text) { return eating_->GetEventData()->Load(text.data(), text.size()); }
    DidazDishTable& Table() { return *eating_->GetDishTable(); }
    DidazDisplays& Displays() { return *eating_->GetDisplays(); }
    DidazEventData& Events() { return *eating_->GetEventData(); }
    gameCharacter& C(int32_t i) { return *rig_.Character(i); }
    // A dish of that kind in the player's stack slot.
    void Stack(int32_t player, int32_t slot, uint8_t kind, int32_t id)
    {
        // Writes the slot directly and so passes by the combo check. Tests of biting, shifting and
        // counting use this to keep the gauge and the combo records untouched; Place is the way
        // that runs the combos.
        const float at[3] = {};
        DidazDish& d = Table().stacks[player][slot];
        d.Init(kind, static_cast<uint8_t>(Events().GetAttributeBits(kind)), at, nullptr, id);
        d.SetState(DidazDish::kStateStack);
    }
    // Puts dishes of those kinds on the player's stack one by one, as the hand-over does.
    void Place(int32_t player, std::initializer_list<uint8_t> kinds)
    {
        // field[0] serves as the hand-over place for each dish in turn, and a fresh id tells
        // PutOnStack which dish is meant. Ids start at 1001, away from the small ones the tests
        // choose themselves.
        for (const uint8_t k : kinds) {
            const float at[3] = {};
            DidazDish& f = Table().field[0];
            f.Init(k, static_cast<uint8_t>(Events().GetAttributeBits(k)), at, nullptr, ++id_);
            // A failed ASSERT in a helper leaves the helper only; the calling test goes on with a
            // shorter stack.
            ASSERT_EQ(Table().PutOnStack(player, id_), 1);
        }
    }
    std::vector<std::string>& Sounds() { return rig_.sound.lines; }
    // Compares whole lines of the rig's sound log, such as "live 4700" or "se 35". Tests clear the
    // log just before the step they listen to, so earlier sounds are not counted.
    size_t CountLine(const std::string& line)
    {
        return static_cast<size_t>(std::count(Sounds().begin(), Sounds().end(), line));
    }

    CharacterRig rig_;
    std::unique_ptr<game_DidazInherentManager> eating_;
    FakeCart carts_[2] = {FakeCart(0), FakeCart(1)};
    int32_t id_ = 1000;
};

// ---- Event data ---------------------------------------------------------------------------------

TEST_F(Didaz, AnEventWithOnlyTypeAndTimeTakesTheDefaults)
{
    // Each event leaves out or misspells something else. Unknown names do not reject the text:
    // "Jump" stays in the list as an event of type None, so four events are read.
    ASSERT_TRUE(Load(Data(R"([{"ScenarioName": "A", "NextScenarioChangeTime": 5, "EventList": [
        {"Type": "Drop", "Time": 3},
        {"Type": "Drop", "Time": 4, "Deliver": "Nobody"},
        {"Type": "Announce", "Time": 4.9, "Deliver": "Kestlor", "Announce": "c_y"},
        {"Type": "Jump", "Time": true}]}])")));
    ASSERT_EQ(Events().scenarios.size(), 1u);
    const std::vector<DidazEvent>& e = Events().scenarios[0].events;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].type, didaz::kEventDrop);
    EXPECT_EQ(e[0].time, 3);
    EXPECT_EQ(e[0].drop, 0);
    EXPECT_EQ(e[0].cartSpeed, 100);
    EXPECT_EQ(e[0].deliver, 0) << "no Deliver key";
    // 20 is also what GetAnnouncement reports when nothing is shown.
    EXPECT_EQ(e[0].announce, 20) << "no Announce key names no announcement";
    EXPECT_EQ(e[0].areaTable, "");
    EXPECT_EQ(e[0].foodTable, "");
    EXPECT_EQ(e[1].deliver, 2) << "an unknown name takes the table's first row, None";
    EXPECT_EQ(e[2].time, 4) << "floats are truncated";
    EXPECT_EQ(e[2].deliver, 1);
    EXPECT_EQ(e[2].announce, 4);
    EXPECT_EQ(e[3].type, didaz::kEventNone);
    EXPECT_EQ(e[3].time, 1) << "true reads as 1";
    EXPECT_EQ(Events().scenarios[0].nextChangeTime, 5);
}

TEST_F(Didaz, AFractionBeyondThe32BitRangeKeepsTheLowBitsOfItsSaturatedValue)
{
    // 2^40 + 5.5 truncates to 2^40 + 5 (low bits 5); 6.7e57 and -6.7e57 saturate at the 64-bit
    // range (low bits all ones, and zero); -2.9 truncates toward zero.
    ASSERT_TRUE(Load(Data(R"([{"ScenarioName": "A", "NextScenarioChangeTime": 6.7e57, "EventList": [
        {"Type": "Drop", "Time": 1099511627781.5},
        {"Type": "Drop", "Time": -6.7e57},
        {"Type": "Drop", "Time": -2.9}]}])")));
    ASSERT_EQ(Events().scenarios.size(), 1u);
    const std::vector<DidazEvent>& e = Events().scenarios[0].events;
    ASSERT_EQ(e.size(), 3u);
    // The upper limit 0x7FFFFFFFFFFFFFFF has 0xFFFFFFFF as its low half, which is -1 in 32 bits;
    // the lower limit 0x8000000000000000 has 0 there.
    EXPECT_EQ(Events().scenarios[0].nextChangeTime, -1);
    EXPECT_EQ(e[0].time, 5);
    EXPECT_EQ(e[1].time, 0);
    EXPECT_EQ(e[2].time, -2);
}

TEST_F(Didaz, TablesReadTheirEnumsAndNumbers)
{
    // The three lists are independent: the wrong type for ScenarioList does not keep the food and
    // area tables from being read.
    ASSERT_TRUE(Load(Data(R"({"Not": "a list"})",
                          R"([{"Name": "F", "Table": [{"Food": "ShortCake", "Per": 12.9}, {"Food": "Cake", "Per": true},
                               {"Attribute": "Hot", "Per": 3}, {"Per": 1}]}])",
                          R"([{"Name": "A", "Table": [{"Area": "0000", "Per": 10}, {"Area": "LAST", "Per": 10},
                               {"Area": "PENULT", "Per": 10}, {"Area": "1010", "Per": 10}]}])")));
    EXPECT_TRUE(Events().scenarios.empty()) << "a ScenarioList that is an object leaves the list empty";
    ASSERT_EQ(Events().foodTables.size(), 1u);
    const std::vector<DidazDropEntry>& f = Events().foodTables[0].entries;
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].kind, 17) << "ShortCake is 17, never 18";
    EXPECT_EQ(f[0].weight, 12);
    EXPECT_EQ(f[1].kind, 54) << "a dish name not in the table reads as None";
    EXPECT_EQ(f[1].weight, 1);
    // An entry without a Food key is drawn by attribute, so isFood is 0 and the attribute field
    // decides. With neither key, as in the fourth entry, the attribute is None.
    EXPECT_EQ(f[2].isFood, 0);
    EXPECT_EQ(f[2].attribute, didaz::kAttrHot);
    EXPECT_EQ(f[3].attribute, didaz::kAttrNone);
    const std::vector<DidazDropEntry>& a = Events().areaTables[0].entries;
    EXPECT_EQ(a[0].attribute, 1) << "all zeros is no name: the first row, 0001";
    EXPECT_EQ(a[1].attribute, didaz::kAreaLast);
    EXPECT_EQ(a[2].attribute, didaz::kAreaPenult);
    // An area name is read as binary digits: 1010 is 8 + 2 = 10. The all-zero name is the
    // exception tested above, and gives 1.
    EXPECT_EQ(a[3].attribute, 10);
}

TEST_F(Didaz, ABrokenFileIsOneFatalReportNamingTheFileAndKeepsNothing)
{
    // Four texts with a value of the wrong type, one without a required root key and one that
    // cannot be parsed. A missing Time counts as a wrong type, because the absent value reads as
    // null.
    const struct {
        const char* name;
        std::string text;
        const char* library;
    } cases[] = {
        {"random order as a number", Data("[]", "[]", "[]", R"([{"Name": "X", "ComboPoint": 1, "RandomOrder": 1,
            "PermitSameAny": false, "Lane": []}])"), "type must be boolean, but is number"},
        {"missing time", Data(R"([{"ScenarioName": "A", "NextScenarioChangeTime": 1,
            "EventList": [{"Type": "Drop"}]}])"), "type must be number, but is null"},
        {"name as a number", Data(R"([{"ScenarioName": 7, "NextScenarioChangeTime": 1}])"),
         "type must be string, but is number"},
        {"element not an object", Data("[3]"), "cannot use operator[] with a string argument with number"},
        {"missing root key", R"({"ScenarioList": []})", "DropFoodTableList"},
        {"parse error", "{", "parse error"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the log that is searched below belongs to this case's
        // report.
        test_support::ReportFolder report;
        EXPECT_FALSE(Load(c.text)) << c.name;
        EXPECT_TRUE(QX_HadFatalReport()) << c.name;
        EXPECT_NE(report.Log().find("DidazEventData.json"), std::string::npos) << c.name << ": " << report.Log();
        EXPECT_NE(report.Log().find(c.library), std::string::npos) << c.name << ": " << report.Log();
        // Nothing is kept from a text that fails part of the way through, so later code sees empty
        // lists and not half an event file.
        EXPECT_TRUE(Events().scenarios.empty() && Events().combos.empty()) << c.name;
    }
}

// The weights of the tables add up to less than 100 where a miss is wanted; a roll beyond the sum
// picks nothing and the function's default comes back.
TEST_F(Didaz, DrawsFollowTheRollOnStreamOne)
{
    ASSERT_TRUE(Load(Data(R"([{"ScenarioName": "A", "NextScenarioChangeTime": 1,
                                "NextScenarioList": [{"Scenario": "B", "Per": 30}, {"Scenario": "Gone", "Per": 30}]},
                               {"ScenarioName": "B", "NextScenarioChangeTime": 1}])",
                          R"([{"Name": "Eighty", "Table": [{"Food": "Ramen", "Per": 40}, {"Attribute": "Ice", "Per": 40}]},
                              {"Name": "AnyFirst", "Table": [{"Attribute": "Any", "Per": 50}, {"Food": "Udon", "Per": 50}]}])",
                          R"([{"Name": "Half", "Table": [{"Area": "1000", "Per": 50}]}])")));
    for (int32_t i = 0; i < 200; ++i) {
        // Weights 40 and 40 make three bands: a roll of 35 gives Ramen (20), 75 falls to the Ice
        // entry (56), and 90 lies past the sum and gives 0.
        const int32_t r = NextRoll(1, 100);
        const int32_t kind = Events().PickFood("Eighty");
        EXPECT_EQ(kind, r <= 40 ? 20 : (r <= 80 ? 56 : 0)) << "roll " << r;
        // Udon comes out for a roll of 20, which falls in the first entry's share, just as for one
        // of 75. The next roll is predicted only after this call, so a draw made in it does no
        // harm.
        EXPECT_EQ(Events().PickFood("AnyFirst"), 6) << "Any is passed over on every roll";
        const int32_t ra = NextRoll(1, 100);
        // Up to 50 the area is 1000, which is 8; beyond that the default 15, where all four area
        // bits are set.
        EXPECT_EQ(Events().PickArea("Half"), ra <= 50 ? 8 : 15) << "roll " << ra;
        const int32_t rs = NextRoll(1, 100);
        const DidazScenario* next = Events().PickNextScenario(Events().scenarios[0]);
        // Rolls 31 to 60 choose "Gone", which names no scenario, and rolls above 60 choose no
        // entry. Both end in nullptr, so a caller has one case to handle.
        EXPECT_EQ(next, rs <= 30 ? &Events().scenarios[1] : nullptr) << "roll " << rs;
    }
    // An unknown table name gives the same defaults as a roll that hits nothing.
    EXPECT_EQ(Events().PickFood("Nothing"), 0);
    EXPECT_EQ(Events().PickArea("Nothing"), 15);
}

TEST_F(Didaz, AttributeListsGiveBitsAndDraws)
{
    // The lists are combined as bits, 8 + 2 for a dish that stands in two of them. No event text
    // is loaded here, so the lists do not come from it.
    EXPECT_EQ(Events().GetAttributeBits(19), 10) << "ice and sweet";
    EXPECT_EQ(Events().GetAttributeBits(6), 1);
    EXPECT_EQ(Events().GetAttributeBits(41), 0);
    EXPECT_EQ(Events().PickFoodWithAttribute(didaz::kAttrSpicy), 22);
    EXPECT_EQ(Events().PickFoodWithAttribute(16), 0);
    EXPECT_EQ(didaz::GetFoodCategory(18), 60);
    EXPECT_EQ(didaz::GetFoodCategory(42), 63);
    EXPECT_EQ(didaz::GetFoodCategory(48), 64);
}

// ---- The manager's timeline ------------------------------------------------------------------

TEST_F(Didaz, TheStartScenarioIsNamedByPlayersAndMinutes)
{
    GameState* state = GetGameState();
    const int32_t saved = state->GetMatchRule(0);
    // The minutes agree with TimeLimitOfOption at 3600 frames a minute: option 4 is 18000 frames
    // and "5Min". Option 7 has no time of its own and falls back to three minutes.
    for (const auto& c : {std::pair{1, "First_4Player_2Min"}, std::pair{0, "First_4Player_1Min"},
                          std::pair{4, "First_4Player_5Min"}, std::pair{9, "First_4Player_10Min"},
                          std::pair{7, "First_4Player_3Min"}}) {
        state->eventRules[0].rules[state->currentEvent][0] = c.first;
        EXPECT_EQ(eating_->MakeStartScenarioName(), c.second);
    }
    // The game state is shared by the whole test program, so the rule goes back to its old value.
    state->eventRules[0].rules[state->currentEvent][0] = saved;
}

// Empty codes leave players 1 and 3 out, which makes a gap between the two remaining players 0 and
// 2.
class DidazTwoPlayers : public Didaz {
protected:
    static RigSetup TwoPlayers()
    {
        RigSetup setup = DidazSetup();
        setup.codes[1] = setup.codes[3] = "";
        return setup;
    }
    DidazTwoPlayers() : Didaz(TwoPlayers()) {}
};

TEST_F(DidazTwoPlayers, PlayersAreCountedUpToTheFirstGapAndSitAtSeatsOneAndTwo)
{
    // Counting stops at the missing player 1, so the name says one player although two take part.
    // Only the first 14 characters are compared, since this test sets no time option for the rest
    // of the name.
    EXPECT_EQ(eating_->MakeStartScenarioName().substr(0, 14), "First_1Player_");
    EXPECT_EQ(DidazDishTable::SeatOf(0), 1);
    EXPECT_EQ(DidazDishTable::SeatOf(2), 2);
}

TEST_F(Didaz, DropsSpawnByTheDishCountPercentage)
{
    // 3 dishes at 125 percent are 3.75 and become 4; a Drop of 0 still brings one dish; 20 exceed
    // what the cart takes, and 12 remain.
    const struct {
        int32_t drop, percent, dishes;
    } cases[] = {{3, 125, 4}, {0, 100, 1}, {20, 100, 12}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Load(Data(R"([{"ScenarioName": "First_4Player_3Min", "NextScenarioChangeTime": 9,
            "EventList": [{"Type": "Drop", "Time": 0, "Drop": )" + std::to_string(c.drop) +
                              R"(, "FTable": "F", "CartSpeed": 150, "Deliver": "Kestlor"}]}])",
                              R"([{"Name": "F", "Table": [{"Food": "Oden", "Per": 100}]}])")));
        GameState* state = GetGameState();
        const int32_t saved = state->GetMatchRule(0);
        // Option 2 stands for three minutes and four players are present, so the manager looks for
        // exactly the scenario name loaded above.
        state->eventRules[0].rules[state->currentEvent][0] = 2;
        eating_->Init();
        // The manager, table and carts live through all rows, so dishes, logs and the cart turn of
        // the previous row are cleared first.
        Table().ResetAll();
        carts_[0].dishes.clear();
        carts_[0].log.clear();
        Table().currentCart = 0;
        // Set after Init and before the single Update, whose time is 0 and which therefore fires
        // the Drop at once.
        eating_->dishCount = c.percent;
        eating_->active = 1;
        eating_->Update();
        // Restored right after the step and before the expectations; the row's checks do not need
        // the rule any more.
        state->eventRules[0].rules[state->currentEvent][0] = saved;
        EXPECT_EQ(static_cast<int32_t>(carts_[0].dishes.size()), c.dishes) << c.drop << " at " << c.percent;
        EXPECT_EQ(Table().CountFieldDishes(), c.dishes);
        // Speed and deliverer are set before the run starts. Deliver 1 is Kestlor, and area 15 is
        // the default PickArea gives when no table is named.
        EXPECT_EQ(carts_[0].log, (std::vector<std::string>{"speed 150", "deliver 1", "run 15 1"}));
        EXPECT_EQ(Table().GetCurrentCart(), 1) << "the carts take turns";
        EXPECT_EQ(eating_->firstDrop, 0);
    }
}

TEST_F(Didaz, SameTimeEventsFireInFileOrderAndSpeedUpWithoutSpeedStopsEating)
{
    ASSERT_TRUE(Load(Data(R"([{"ScenarioName": "First_4Player_3Min", "NextScenarioChangeTime": 1, "EventList": [
        {"Type": "Announce", "Time": 1, "Announce": "w", "DispTime": 1},
        {"Type": "Announce", "Time": 1, "Announce": "f", "DispTime": 2},
        {"Type": "SpeedUp", "Time": 1}]}])")));
    GameState* state = GetGameState();
    const int32_t saved = state->GetMatchRule(0);
    state->eventRules[0].rules[state->currentEvent][0] = 2;
    eating_->active = 1;
    // Sixty updates cover the first second without reaching Time 1, so nothing may have fired yet.
    // The 61st update below fires all three events together.
    for (int32_t f = 0; f < 60; ++f)
        eating_->Update();
    EXPECT_EQ(eating_->eatingSpeed, 100);
    EXPECT_TRUE(Displays().announcements.empty());
    eating_->Update();
    state->eventRules[0].rules[state->currentEvent][0] = saved;
    EXPECT_EQ(eating_->eatingSpeed, 0) << "a SpeedUp without Speed sets 0";
    EXPECT_EQ(Displays().GetAnnouncement(), 2) << "the first in file order is shown first";
    // One announcement is already shown and has left the queue; the second waits behind it.
    ASSERT_EQ(Displays().announcements.size(), 1u);
    EXPECT_EQ(Displays().announcements[0].kind, 3);
    EXPECT_EQ(Displays().speedUpBanner, 1);
    EXPECT_EQ(CountLine("live 4700"), 1u);
}

TEST_F(Didaz, MagicAndBreakSpareAShieldOnce)
{
    eating_->active = 1;
    // Only player 1 has a shield, so one run of the magic covers three cases: shielded (1),
    // unprotected (2) and the user (0).
    C(1).AddBuff(kBuffShield, 600, 0, 0, 0);
    eating_->StartMagic(0);
    EXPECT_EQ(eating_->magicTimer[0], 25);
    // A second start while the first is pending leaves the timer at 25.
    eating_->StartMagic(0);
    EXPECT_EQ(eating_->magicTimer[0], 25);
    // The effect on the others is due when the timer has run down, after 25 updates.
    for (int32_t f = 0; f < 25; ++f)
        eating_->Update();
    EXPECT_FALSE(C(1).HasBuff(kBuffShield)) << "the shield is used up";
    EXPECT_FALSE(C(1).HasBuff(kBuffGuard)) << "and the magic does nothing else to it";
    EXPECT_TRUE(C(2).HasBuff(kBuffGuard));
    EXPECT_FALSE(C(0).HasBuff(kBuffGuard)) << "never the user";
    C(3).AddBuff(kBuffShield, 600, 0, 0, 0);
    eating_->StartBreak(0);
    EXPECT_EQ(eating_->breakTimer[0], 136);
    // The break takes the shield at its start, before any update, and marks player 3 as handled.
    // That mark is why the effect 136 updates later passes player 3 by although the shield is gone
    // by then.
    EXPECT_FALSE(C(3).HasBuff(kBuffShield));
    EXPECT_EQ(eating_->breakHandled[0][3], 1);
    for (int32_t f = 0; f < 136; ++f)
        eating_->Update();
    // Player 1's shield was already spent on the magic, so the break reaches this player. A shield
    // protects against one attack only.
    EXPECT_TRUE(C(1).HasBuff(kBuffPowerGlove));
    EXPECT_FALSE(C(3).HasBuff(kBuffPowerGlove));
    // One update runs between the two starts, so the 900 read below is the second start's value
    // and not an untouched first one.
    eating_->StartFever(2);
    eating_->Update();
    eating_->StartFever(2);
    EXPECT_EQ(eating_->GetFeverTime(2), 900) << "a fever restarts";
}

// ---- Dishes ---------------------------------------------------------------------------------------

TEST_F(Didaz, APlainDishLastsFiveHundredBites)
{
    DidazDish d;
    const float at[3] = {};
    d.Init(6, 1, at, nullptr, 1);
    // A plain dish holds 1000000, and 1000000 / 2000 = 500 bites. After 499 of them something must
    // be left.
    for (int32_t i = 1; i < 500; ++i)
        ASSERT_GT(d.Bite(2000), 0) << i;
    EXPECT_EQ(d.Bite(2000), 0);
    EXPECT_TRUE(d.IsEatenUp());
    // Bite answers the remainder before it is limited, here 0 - 2000, while the stored amount
    // stops at 0.
    EXPECT_EQ(d.Bite(2000), -2000);
    EXPECT_EQ(d.GetAmount(), 0) << "never below 0";
    // The bite of an eater: the plain part with gauge 0 and both percentages at 100.
    Stack(1, 0, 6, 5);
    const gameCharacter& eater = *rig_.Partner(1);
    // The eater's power may be negative, so the sum with 2000 is kept from dropping below 0;
    // otherwise a bite would add food.
    const int32_t expected = std::max(0, didaz::GetEatingPower(eater) + 2000);
    EXPECT_EQ(Table().BiteTop(1), 1000000 - expected);
    EXPECT_EQ(Table().IsBitten(), 1);
    Table().gauge[1] = 10;
    eating_->eatingRate = 200;
    // The first bite already took its part, so the second one is measured as a difference.
    const int32_t before = Table().stacks[1][0].GetAmount();
    Table().BiteTop(1);
    // With both powers at 0 this is (100 * 10 + 2000) * 100 / 100 * 200 / 100 = 6000. The
    // divisions are on integers and cut off, so the order of the factors matters for other values.
    const int32_t bite = (std::max(0, didaz::GetComboPower(eater) + 100) * 10 + expected) * 100 / 100 * 200 / 100;
    EXPECT_EQ(before - Table().stacks[1][0].GetAmount(), bite);
}

TEST_F(Didaz, ABigPlateCountsFiveWithOneCommentAndOnePilePlate)
{
    // 28 + 5 = 33 passes 30 within one update. The comment must sound once for that, not once for
    // each plate counted.
    Table().platesEaten[0] = 28;
    Stack(0, 0, didaz::kKindNinjinYamamori, 7);
    Table().stacks[0][0].Bite(2000000);
    Sounds().clear();
    Table().Update();
    EXPECT_EQ(Table().GetPlatesEaten(0), 33);
    EXPECT_EQ(CountLine("live 4500"), 1u) << "at 30 only";
    int32_t plates = 0;
    // Five counted plates still leave a single plate in the piles, so the number of plates lying
    // there is not the score.
    for (const DidazDish& d : Table().piles[0]) {
        if (!d.IsValid())
            continue;
        ++plates;
        EXPECT_EQ(d.GetKind(), 53) << "the specials' eaten set";
        EXPECT_EQ(d.GetState(), DidazDish::kStatePile);
        EXPECT_FLOAT_EQ(d.GetFoodObjectPos()[0], DidazDishTable::PileBase(0, 1)[0]) << "column 1";
    }
    EXPECT_EQ(plates, 1);
}

TEST_F(Didaz, AnEatenDishShiftsTheStackAndLeavesAnEmptyPlate)
{
    // Fills the slots with empty plates first. The three dishes then replace slots 0 to 2, and
    // slot 4 keeps its plate through the shift.
    Table().PlaceEmptyPlates();
    Stack(2, 0, 1, 11);
    Stack(2, 1, 2, 12);
    Stack(2, 2, 3, 13);
    // Exactly a plain dish's whole amount, so the bottom dish is finished and the next Update
    // removes it.
    Table().stacks[2][0].Bite(1000000);
    Sounds().clear();
    Table().Update();
    EXPECT_EQ(Table().GetPlatesEaten(2), 1);
    // Each remaining dish moves down one slot and keeps its id, so ids 12 and 13 go to slots 0 and
    // 1 and slot 2 is left without a valid dish.
    EXPECT_EQ(Table().stacks[2][0].GetId(), 12);
    EXPECT_EQ(Table().stacks[2][1].GetId(), 13);
    EXPECT_FALSE(Table().stacks[2][2].IsValid());
    EXPECT_EQ(Table().stacks[2][4].GetKind(), didaz::kKindEmptyPlate);
    // The shift has to move the drawn position as well, not just the array entry.
    EXPECT_FLOAT_EQ(Table().stacks[2][0].GetFoodObjectPos()[2], DidazDishTable::StackPosition(2, 0)[2]);
    EXPECT_EQ(CountLine("se 35"), 1u);
    EXPECT_EQ(CountLine("se 63"), 1u);
    // Index 5 asks for the topmost dish. After the shift that is slot 1, not the empty plate in
    // slot 4.
    EXPECT_EQ(Table().GetStackDish(2, 5)->GetId(), 13) << "the top";
}

TEST_F(Didaz, AFreeDishBlinksAndGoesAfterItsLife)
{
    DidazDish& d = Table().field[3];
    const float at[3] = {0.0f, 5.0f, 0.0f};
    d.Init(6, 1, at, nullptr, 77);
    // The life of 1800 updates is walked in three parts: 1500 fully visible, 299 in which the dish
    // may blink but still exists, and one last update that removes it.
    for (int32_t i = 0; i < 1500; ++i) {
        d.Update(nullptr);
        ASSERT_TRUE(d.IsVisible()) << i;
    }
    bool hidden = false;
    for (int32_t i = 0; i < 299; ++i) {
        d.Update(nullptr);
        hidden = hidden || !d.IsVisible();
        ASSERT_TRUE(d.IsValid()) << i;
    }
    EXPECT_TRUE(hidden) << "it blinks in its last 300 frames";
    d.Update(nullptr);
    EXPECT_FALSE(d.IsValid()) << "gone after 1800 updates";
    // A bounce: vertical velocity x -0.4, change -0.1, 75 % of the horizontal velocity.
    d.Init(6, 1, at, nullptr, 78);
    const float v[3] = {0.2f, -0.5f, 0.4f};
    d.Throw(nullptr, nullptr, v);
    const float floor[3] = {1.0f, 0.0f, 2.0f};
    d.Bounce(floor);
    // 0.2 * 0.75 = 0.15 and 0.4 * 0.75 = 0.3 sideways, and -0.5 * -0.4 = 0.2 upwards, so a falling
    // dish rises again more slowly than it fell.
    EXPECT_FLOAT_EQ(d.GetVelocity()[0], 0.15f);
    EXPECT_FLOAT_EQ(d.GetVelocity()[1], 0.2f);
    EXPECT_FLOAT_EQ(d.GetVelocity()[2], 0.3f);
    EXPECT_FLOAT_EQ(d.GetVerticalChange(), -0.1f);
    d.SetState(DidazDish::kStateCart);
    d.Bounce(at);
    // The point passed has height 5, so the 0 left from the floor shows that the second bounce
    // moved nothing.
    EXPECT_FLOAT_EQ(d.GetFoodObjectPos()[1], 0.0f) << "a dish on a cart ignores it";
    d.SetState(DidazDish::kStateFree);
    d.PickUp(1, true);
    EXPECT_EQ(d.GetLife(), 1800);
}

TEST_F(Didaz, PicturesComeByNameAndFromTheLast54Textures)
{
    ASSERT_EQ(GetFoodImageCount(), 54);
    // File numbers usually run one ahead of the kind (18 is food_19, 21 is food_22), but kind 46
    // is food_45. The name must therefore come from the table and cannot be computed.
    EXPECT_STREQ(GetFoodImageName(18), "food_19_chocolatecake.hip");
    EXPECT_STREQ(GetFoodImageName(46), "food_45_emptydish_ff.hip");
    EXPECT_STREQ(GetFoodImageName(53), "food_54_emptyset_sp.hip");
    EXPECT_EQ(GetFoodImageName(54), nullptr);
    DidazDish d;
    const float at[3] = {};
    d.Init(21, 0, at, nullptr, 1);
    EXPECT_STREQ(d.GetPictureName(), "food_22_gyoza.hip");
    EXPECT_EQ(d.GetTextureByIndex(), 0) << "no source, no picture by index";
    // A source with fewer than 54 palettes has no picture by index, rather than one counted
    // from before its start.
    auto few = std::make_unique<TextureHandleList>();
    ASSERT_LT(few->GetPaletteCount(), DidazDish::kPictureCount);
    d.Init(21, 0, at, few.get(), 2);
    EXPECT_EQ(d.GetTextureByIndex(), 0);
    EXPECT_EQ(d.GetTextureSubIndex(), 0);
    EXPECT_STREQ(d.GetPictureName(), "food_22_gyoza.hip") << "the name stays";
}

TEST_F(Didaz, FramesWithAHighGaugeCountForTheTeamMember)
{
    GameState* state = GetGameState();
    const int32_t type = state->eventRules[0].gameTypes[state->currentEvent];
    int32_t saved[GameState::kPlayerCount][GameState::kMemberSlots];
    // Copies the whole player-by-slot block as one flat run; the length in words comes from the
    // size of saved, so both follow the game state's dimensions.
    std::copy(&state->resultCounters[9][0][0], &state->resultCounters[9][0][0] + sizeof saved / sizeof(int32_t),
              &saved[0][0]);
    state->eventRules[0].gameTypes[state->currentEvent] = kGameTypeDidaz;
    // Sums over the member slots, so the test does not depend on which team member is credited.
    auto count = [&](int32_t player) {
        int32_t n = 0;
        for (int32_t slot = 0; slot < GameState::kMemberSlots; ++slot)
            n += state->GetResultCount(9, player, slot);
        return n;
    };
    const int32_t before[2] = {count(0), count(1)};
    // One player exactly at the limit of 30 and one just below it. A single update then adds one
    // frame for the first and none for the second.
    Table().gauge[0] = 30;
    Table().gauge[1] = 29;
    Stack(0, 0, 6, 3);
    Stack(1, 0, 6, 4);
    Table().Update();
    EXPECT_EQ(count(0) - before[0], 1) << "a gauge of 30 counts";
    EXPECT_EQ(count(1) - before[1], 0);
    std::copy(&saved[0][0], &saved[0][0] + sizeof saved / sizeof(int32_t), &state->resultCounters[9][0][0]);
    state->eventRules[0].gameTypes[state->currentEvent] = type;
}

// ---- Combos ---------------------------------------------------------------------------------------

TEST_F(Didaz, GaugeCrossingsAndTheCap)
{
    ASSERT_TRUE(Load(Data("[]", "[]", "[]",
                          "[" + Combo("Three", 3, false, true, R"([{"Food": "Any", "Attribute": "Any"}])") + "]")));
    // A crossing is reported for leaving 0, for passing 30 (28 to 31) and for passing 50 (49 to
    // 74). Starting at 50 is past that mark already, so 50 to 75 reports none. 95 + 10 is cut to
    // 99.
    const struct {
        int32_t before, points, after, crossed;
    } cases[] = {{28, 3, 31, 1}, {49, 25, 74, 1}, {50, 25, 75, 0}, {95, 10, 99, 0}, {0, 3, 3, 1}};
    for (const auto& c : cases) {
        Events().combos[0].points = c.points;
        // The table is emptied for each row, so Place always lays a first dish; the gauge is set
        // afterwards, when the reset can no longer change it.
        Table().ResetAll();
        Displays().records[0].clear();
        Table().gauge[0] = c.before;
        Place(0, {6});
        EXPECT_EQ(Table().GetComboGauge(0), c.after) << c.before << " + " << c.points;
        ASSERT_EQ(Displays().records[0].size(), 1u);
        EXPECT_EQ(Displays().records[0].back().crossed, c.crossed) << c.before << " + " << c.points;
    }
}

TEST_F(Didaz, CombosApplyInListOrderWithTheFeverFirst)
{
    ASSERT_TRUE(Load(Data("[]", "[]", "[]",
                          "[" + Combo("Any", 2, false, true, R"([{"Food": "Any", "Attribute": "Any"}])") + "," +
                              Combo("Hot", 5, false, true, R"([{"Food": "Any", "Attribute": "Hot"}])") + "]")));
    eating_->active = 1;
    eating_->StartFever(0);
    // The dish is hot, so it completes both one-step lanes and gives 2 + 5 = 7. Even with a fever
    // running, the first dish adds no fever record.
    Place(0, {6});
    ASSERT_EQ(Displays().records[0].size(), 2u) << "a single dish is offered no fever";
    Place(0, {6});
    // The two earlier records stay, so the second dish's three records have the indices 2 to 4.
    ASSERT_EQ(Displays().records[0].size(), 5u);
    EXPECT_EQ(Displays().records[0][2].name, "ComboFever");
    EXPECT_EQ(Displays().records[0][3].name, "Any");
    EXPECT_EQ(Displays().records[0][4].name, "Hot");
    EXPECT_EQ(Table().GetComboGauge(0), 7 + 10);
    EXPECT_EQ(Displays().marks[0].state, 0);
    EXPECT_EQ(Table().comboChain[0], 1);
}

TEST_F(Didaz, AMissHalvesAndAnEmptyStackDecaysEverySixtyOneFrames)
{
    ASSERT_TRUE(Load(Data("[]", "[]", "[]",
                          "[" + Combo("Sushi", 4, false, true, R"([{"Food": "Sushi", "Attribute": "Any"}])") + "]")));
    Table().gauge[1] = 7;
    // The lane asks for sushi and kind 6 is none, so both dishes in this part miss. Only a miss on
    // top of an earlier dish costs anything.
    Place(1, {6});
    EXPECT_EQ(Table().GetComboGauge(1), 7) << "a first dish that completes nothing leaves the gauge";
    Place(1, {6});
    // 7 / 2 is 3 in whole numbers and the record reports the difference of 4.
    EXPECT_EQ(Table().GetComboGauge(1), 3) << "lost 4";
    ASSERT_EQ(Displays().records[1].back().type, DidazDisplayRecord::kBreak);
    EXPECT_EQ(Displays().records[1].back().lost, 4);
    Table().ResetAll();
    Table().gauge[1] = 40;
    Table().comboChain[1] = 0;
    std::vector<int32_t> gauges;
    // The position in gauges is the number of the call, starting at 0. The halving comes with the
    // first call and then with every 61st after it: 20, 10 at 61, 5 at 122.
    for (int32_t f = 0; f < 130; ++f) {
        Table().DecayGauge(1);
        gauges.push_back(Table().GetComboGauge(1));
    }
    EXPECT_EQ(gauges[0], 20) << "at once";
    EXPECT_EQ(gauges[60], 20);
    EXPECT_EQ(gauges[61], 10) << "61 frames later";
    EXPECT_EQ(gauges[122], 5);
}

TEST_F(Didaz, LanesMatchInOrderOrInAnyOrder)
{
    const std::string lane = R"([{"Food": "Ramen", "Attribute": "Any"}, {"Food": "Gyoza", "Attribute": "Any"}])";
    ASSERT_TRUE(Load(Data("[]", "[]", "[]",
                          "[" + Combo("Ordered", 1, false, true, lane) + "," + Combo("Random", 1, true, true, lane) + "," +
                              Combo("Chuka", 1, false, false,
                                    R"([{"Food": "ChukaAny", "Attribute": "Any"}, {"Food": "ChukaAny", "Attribute": "Any"}])") +
                              "," +
                              Combo("Special", 1, false, false,
                                    R"([{"Food": "SpecialAny", "Attribute": "Any"}, {"Food": "SpecialAny", "Attribute": "Any"}])") +
                              "," + Combo("HotAny", 1, false, false, R"([{"Food": "Any", "Attribute": "Hot"}])") + "]")));
    const std::vector<DidazCombo>& c = Events().combos;
    // A stack is passed as five kinds, with 54 for a place without a dish.
    const uint8_t ramenOnGyoza[5] = {20, 21, 54, 54, 54};
    const uint8_t gyozaOnRamen[5] = {21, 20, 54, 54, 54};
    const uint8_t ramenOnRamen[5] = {20, 20, 54, 54, 54};
    const uint8_t specials[5] = {40, 40, 54, 54, 54};
    const uint8_t udon[5] = {6, 54, 54, 54, 54};
    const uint8_t sushi[5] = {0, 54, 54, 54, 54};
    EXPECT_TRUE(Table().MatchCombo(ramenOnGyoza, c[0]));
    EXPECT_FALSE(Table().MatchCombo(gyozaOnRamen, c[0]));
    EXPECT_TRUE(Table().MatchCombo(gyozaOnRamen, c[1]));
    // This combo does not permit the same dish twice, so ramen over ramen fails although each dish
    // alone fits ChukaAny. Ramen with gyoza passes below.
    EXPECT_FALSE(Table().MatchCombo(ramenOnRamen, c[2])) << "the same kind twice under ChukaAny";
    EXPECT_TRUE(Table().MatchCombo(ramenOnGyoza, c[2]));
    EXPECT_TRUE(Table().MatchCombo(specials, c[3])) << "SpecialAny is exempt";
    // Matched by attribute alone: the lane takes any food that is hot, which udon is and the sushi
    // below is not.
    EXPECT_TRUE(Table().MatchCombo(udon, c[4]));
    EXPECT_FALSE(Table().MatchCombo(sushi, c[4]));
    // The manager's check goes over all loaded combos, and of these the one-step hot lane is the
    // one a single udon can complete.
    EXPECT_TRUE(eating_->MatchesCombo(udon));
    EXPECT_FALSE(Table().MatchCombo(udon, c[0])) << "a lane longer than the stack";
}

// ---- Displays ------------------------------------------------------------------------------------

TEST_F(Didaz, CombosShowThirtyFourFramesBreaksFiftyFour)
{
    DidazDisplays& d = Displays();
    d.QueueComboName(0, "A", 5, 30, 1);
    d.QueueComboName(0, "B", 2, 32, 0);
    d.QueueComboBreak(0, 16, 32, -1);
    std::vector<int32_t> changes;
    int32_t last = 0;
    // Notes the frames at which another record comes up. Two combo names of 34 frames and a break
    // of 54 give changes at 0, 34 and 68, and the serial changes once more at 122 when the last
    // one is cleared.
    for (int32_t f = 0; f < 140; ++f) {
        d.Update(&Table());
        if (d.current[0].serial != last) {
            changes.push_back(f);
            last = d.current[0].serial;
        }
    }
    EXPECT_EQ(changes, (std::vector<int32_t>{0, 34, 68, 122})) << "then cleared";
    // A sound belongs to each record shown: one for each of the two combo names and another for
    // the break.
    EXPECT_EQ(CountLine("se 25"), 2u);
    EXPECT_EQ(CountLine("se 81"), 1u);
}

TEST_F(Didaz, TheAnnouncementTripleAndNothingAfterFinish)
{
    DidazDisplays& d = Displays();
    // The last argument asks for the three-part form. Its parts have fixed lengths, so the 9 given
    // here does not appear in the timing.
    d.QueueAnnouncement(3, 9, 1);
    d.QueueAnnouncement(5, 1, 0);
    std::vector<int32_t> kinds;
    for (int32_t f = 0; f < 500; ++f) {
        d.Update(&Table());
        kinds.push_back(d.GetAnnouncement());
    }
    // "next" 60 frames, the kind 180, "attention" 180, then the second one for its second.
    EXPECT_EQ(kinds[0], 15);
    EXPECT_EQ(kinds[59], 15);
    EXPECT_EQ(kinds[60], 3);
    EXPECT_EQ(kinds[239], 3);
    EXPECT_EQ(kinds[240], 16);
    EXPECT_EQ(kinds[419], 16);
    // 60 + 180 + 180 = 420 frames for the three parts. The second announcement follows without a
    // gap and ends 60 frames later, at 480.
    EXPECT_EQ(kinds[420], 5);
    EXPECT_EQ(kinds[479], 5);
    EXPECT_EQ(kinds[480], 20) << "none between announcements";
    d.QueueAnnouncement(7, 10, 0);
    d.Update(&Table());
    // Finishing drops what is queued afterwards, both combo names and the speed-up banner, but
    // does not wipe the announcement already on show.
    d.Finish();
    d.QueueComboName(1, "Late", 1, 1, 1);
    d.ShowSpeedUp();
    d.Update(&Table());
    EXPECT_TRUE(d.records[1].empty());
    EXPECT_EQ(d.speedUpBanner, 0);
    EXPECT_EQ(d.GetAnnouncement(), 7) << "the current one stays reported";
}

// The hand-over gives both dishes "to the table" (no place, no direction): they stay with
// their carrier, so its dish step ten frames on stacks them; a put-down with a place throws.
TEST_F(Didaz, AHandOverKeepsItsDishesForTheDishStep)
{
    const float at[3] = {1.0f, 0.0f, -2.0f};
    for (int32_t slot = 0; slot < 3; ++slot) {
        DidazDish& d = Table().field[slot];
        d.Init(3, static_cast<uint8_t>(Events().GetAttributeBits(3)), at, nullptr, 501 + slot);
        d.SetState(DidazDish::kStateFree);
    }
    // The last argument is the hand. Both hands of player 1 are filled, and the ids held must stay
    // in that order through the put-down.
    ASSERT_TRUE(eating_->HandOverDish(1, 501, 0));
    ASSERT_TRUE(eating_->HandOverDish(1, 502, 1));
    eating_->PlaceDish(501, nullptr, nullptr, 0.0f);
    eating_->PlaceDish(502, nullptr, nullptr, 0.0f);
    int32_t held[2] = {};
    eating_->GetHeldDishes(1, held);
    EXPECT_EQ(held[0], 501);
    EXPECT_EQ(held[1], 502);
    // The step moves both dishes at once, hand 0's to slot 0 and hand 1's on top of it, and the
    // eater goes from waiting to eating.
    eating_->RunDishStep(1, 1);
    EXPECT_EQ(Table().stacks[1][0].GetId(), 501);
    EXPECT_EQ(Table().stacks[1][1].GetId(), 502);
    EXPECT_EQ(eating_->GetEatingState(1), kDidazEating);
    // A put-down names its place: the dish lies free there.
    ASSERT_TRUE(eating_->HandOverDish(2, 503, 0));
    const float down[3] = {2.0f, 0.5f, -1.0f}, direction[3] = {0.05f, 0.05f, 0.0f};
    eating_->PlaceDish(503, down, direction, 1.0f);
    EXPECT_TRUE(Table().FindFoodObject(503)->IsFree());
    // A dish laid on the field never reaches the stack, so player 2's eater has nothing to eat and
    // keeps waiting.
    EXPECT_EQ(eating_->GetEatingState(2), kDidazWaiting);
}

// The table serves while the eating race's manager is switched on: the eaters take their
// table actions only then.
TEST_F(Didaz, TheTableServesWhileTheManagerIsOn)
{
    // A fresh sequence manager is enough, since it finds the eating race through the hub at the
    // moment it is asked.
    MainGameSequenceManager sequence;
    eating_->active = 0;
    EXPECT_EQ(sequence.GetTableState(), 0);
    eating_->active = 1;
    EXPECT_EQ(sequence.GetTableState(), 2);
    // Covers a match without this race, where the table state must be 0 and not a read through a
    // null pointer. TearDown sets the hub's manager again.
    game_MainGameCommon::GetInstance()->SetDidazManager(nullptr);
    EXPECT_EQ(sequence.GetTableState(), 0) << "no eating race";
}

// The entry sends the teams to the rows in front of the table; the introduction's and the
// countdown's start step sends both characters of a team to its seat, where play starts.
TEST_F(Didaz, TheEntryWalksToTheRowsAndTheStartStepToTheSeats)
{
    game_GameRuleDidaz rule;
    rule.SetupSeats();
    // An eater stands 1.2 to the right of its runner: -6.0 + 1.2 = -4.8, and 2.2 + 1.2 = 3.4.
    const float runnerRows[4] = {-6.0f, -3.4f, 2.2f, 4.8f}, eaterRows[4] = {-4.8f, -2.2f, 3.4f, 6.0f};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        EXPECT_FLOAT_EQ(C(i).GetTargetPosition()->x, runnerRows[i]) << i;
        EXPECT_FLOAT_EQ(C(i).GetTargetPosition()->z, -1.5f) << i;
        EXPECT_FLOAT_EQ(rig_.Partner(i)->GetTargetPosition()->x, eaterRows[i]) << i;
    }
    rule.DidazStartStep();
    // Four seats 3.125 apart and centred on 0. Runner and eater of a team are sent to the same
    // point, so the inner loop tests both against one value.
    const float seats[4] = {-4.6875f, -1.5625f, 1.5625f, 4.6875f};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        for (gameCharacter* c : {&C(i), rig_.Partner(i)}) {
            EXPECT_FLOAT_EQ(c->GetTargetPosition()->x, seats[i]) << i;
            EXPECT_FLOAT_EQ(c->GetTargetPosition()->z, 0.0f) << i;
        }
}

// ---- Rule and result ------------------------------------------------------------------------------

TEST_F(Didaz, OptionsTurnIntoFramesPlatesAndPercentages)
{
    // Times are in frames, 3600 to the minute. Options 0, 1, 4 and 9 give 1, 2, 5 and 10 minutes;
    // option 2 and the options without a time of their own give three.
    const int32_t times[] = {3600, 7200, 10800, 10800, 18000, 10800, 10800, 10800, 10800, 36000, 10800};
    for (int32_t o = 0; o <= 10; ++o)
        EXPECT_EQ(game_GameRuleDidaz::TimeLimitOfOption(o), times[o]) << o;
    EXPECT_EQ(game_GameRuleDidaz::TargetPlatesOfOption(0), 0);
    EXPECT_EQ(game_GameRuleDidaz::TargetPlatesOfOption(3), 30);
    // The last option gives 99, not 100. An option past the end gives 0, the same as option 0.
    EXPECT_EQ(game_GameRuleDidaz::TargetPlatesOfOption(10), 99);
    EXPECT_EQ(game_GameRuleDidaz::TargetPlatesOfOption(11), 0);
    EXPECT_EQ(game_GameRuleDidaz::DishCountOfOption(2), 125);
    // Options outside the list mean 100 percent here and for the eating rate, which leaves the
    // amounts unchanged.
    EXPECT_EQ(game_GameRuleDidaz::DishCountOfOption(5), 100);
    EXPECT_EQ(game_GameRuleDidaz::EatRateOfOption(3), 200);
    EXPECT_EQ(game_GameRuleDidaz::EatRateOfOption(4), 100);
}

TEST_F(Didaz, PlayersRankByPlatesAndALeaderWithTenRaisesTheCue)
{
    game_GameRuleDidaz rule;
    const int32_t plates[4] = {12, 12, 7, 0};
    std::copy(std::begin(plates), std::end(plates), Table().platesEaten);
    // Everybody starts off the lead, so both players with 12 plates newly reach rank 0 and each
    // raises the cue.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        C(i).SetRank(1);
    Sounds().clear();
    rule.RankPlayers();
    // Equal plates share a rank and the next rank is skipped: two players at 0, then 2 and 3.
    const int32_t ranks[4] = {0, 0, 2, 3};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        EXPECT_EQ(C(i).GetScoreRank(), ranks[i]) << i;
        EXPECT_EQ(C(i).GetScore(), plates[i]) << i;
    }
    EXPECT_EQ(CountLine("live 4400"), 2u);
    Table().platesEaten[2] = 13;
    Sounds().clear();
    rule.RankPlayers();
    EXPECT_EQ(C(2).GetScoreRank(), 0);
    EXPECT_EQ(CountLine("live 4400"), 1u);
    Table().platesEaten[3] = 14;
    Table().platesEaten[2] = 9;
    std::fill(std::begin(Table().platesEaten), std::begin(Table().platesEaten) + 3, 9);
    Table().platesEaten[3] = 8;
    // With 9, 9, 9 and 8 plates this ranking puts player 3 behind the others. It prepares the last
    // check, and its sounds are cleared afterwards.
    rule.RankPlayers();
    Sounds().clear();
    Table().platesEaten[3] = 9 + 0;
    Table().platesEaten[0] = 5;
    Table().platesEaten[3] = 9;
    // Player 3 now draws level at 9 plates and takes a share of the lead, which is a change of
    // leader but below the 10 plates the cue needs.
    rule.RankPlayers();
    EXPECT_EQ(CountLine("live 4400"), 0u) << "a new leader below 10 plates raises nothing";
}

// A sequence whose main phase the test sets, and a scene body that keeps what the result
// display was told.
class PhasedSequence : public chara_test::FakeSequence {
public:
    int32_t GetMainPhase() const override { return phase; }
    // The result takes 0 as its go-ahead; with 2, the running match, it stays before its set-up.
    int32_t phase = 2;
};

class ResultBody : public MainGame_CBase {
public:
    void SetResultDisplay(int32_t on) override { shown.push_back(on); }
    // Keeps every call in order, so comparing with a single 1 also shows that the display was
    // switched on once and not off again.
    std::vector<int32_t> shown;
};

// The hub's sequence and scene body replaced for one test, and the achievement counters
// the result counts, put back however the test ends.
class HubSwap {
public:
    // The old pointers are read in the initialisers, before the body replaces them. The counters
    // are saved as well, because the result writes to the save data, which other tests share.
    HubSwap(MainGameSequenceManager* sequence, MainGame_CBase* body)
        : hub_(game_MainGameCommon::GetInstance()), sequence_(hub_->GetSequenceManager()),
          body_(hub_->GetMainGameBody())
    {
        for (size_t i = 0; i < std::size(kCounters); ++i)
            counters_[i] = CSaveDataManager::GetInstance()->GetAchievementProgress(kCounters[i]);
        hub_->SetSequenceManager(sequence);
        hub_->SetMainGameBody(body);
    }
    ~HubSwap()
    {
        hub_->SetMainGameBody(body_);
        hub_->SetSequenceManager(sequence_);
        for (size_t i = 0; i < std::size(kCounters); ++i)
            CSaveDataManager::GetInstance()->SetAchievementProgress(kCounters[i], counters_[i]);
    }
    // A copy would put the hub back when it is destroyed, while the first object's test is still
    // running.
    HubSwap(const HubSwap&) = delete;
    HubSwap& operator=(const HubSwap&) = delete;

private:
    static constexpr int32_t kCounters[] = {15, 19, 26, 27};
    // Must stay declared before sequence_ and body_: members are initialised in this order, and
    // both of those read through hub_.
    game_MainGameCommon* hub_;
    MainGameSequenceManager* sequence_;
    MainGame_CBase* body_;
    int32_t counters_[std::size(kCounters)] = {};
};

// The result's set-up waits for the sequence's go-ahead (the result's fade-in start); with
// four winners the placings are shown; the achievements set the HUD's result word; the
// presentation ends with the winners marked, the board opened and the result display on.
TEST_F(Didaz, TheResultWaitsForItsFadeInStartAndEndsWithTheResultDisplay)
{
    PhasedSequence sequence;
    ResultBody body;
    HubSwap swap(&sequence, &body);
    // Rank 0 for all four makes four winners, the case in which the placings are shown.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        C(i).SetRank(0);
    game_DidazResultSequence result;
    result.active = 1;
    for (int32_t frame = 0; frame < 3; ++frame)
        result.Update();
    EXPECT_EQ(result.step, 0u) << "no set-up while the sequence is running";
    sequence.phase = 0;
    result.Update();
    EXPECT_EQ(result.step, 1u);
    EXPECT_EQ(result.stage, 0);
    EXPECT_EQ(result.placingsShown, 1) << "four winners";
    // Back to the running phase after a single update: the go-ahead is needed for the set-up only,
    // and the later steps go on without it.
    sequence.phase = 2;
    // The limit of 200 updates ends the loop if the steps stop advancing, so a fault shows as a
    // failed expectation and not as a hang.
    for (int32_t frame = 0; frame < 200 && result.step < 31; ++frame)
        result.Update();
    EXPECT_EQ(rig_.hud.resultWords, 1) << "set with the achievements";
    // At step 31 the achievements are done but the closing step is still to come, so the marks
    // must be missing here and present after the second loop.
    EXPECT_TRUE(rig_.hud.winnerMarks.empty());
    for (int32_t frame = 0; frame < 200 && result.step < 92; ++frame)
        result.Update();
    EXPECT_EQ(result.stage, 2);
    EXPECT_EQ(body.shown, std::vector<int32_t>{1});
    EXPECT_EQ(rig_.hud.winnerMarks, (std::vector<std::pair<int32_t, int32_t>>{{28, 4}}));
    EXPECT_EQ(rig_.hud.boardsOpened, 1);
}

// After a give-up the closing step is skipped: no winner marks and no board, the result
// display still on.
TEST_F(Didaz, AGiveUpResultEndsWithoutWinnerMarksOrBoard)
{
    PhasedSequence sequence;
    ResultBody body;
    HubSwap swap(&sequence, &body);
    // This is what tells the result that the match was given up; the rest of the run is the same
    // as in a normal ending.
    sequence.menuState = 1;
    sequence.phase = 0;
    game_DidazResultSequence result;
    result.active = 1;
    for (int32_t frame = 0; frame < 200 && result.step < 92; ++frame) {
        result.Update();
        // Set inside the loop so that the first update alone sees phase 0 and performs the set-up.
        sequence.phase = 2;
    }
    EXPECT_EQ(result.stage, 2);
    EXPECT_EQ(body.shown, std::vector<int32_t>{1});
    EXPECT_EQ(rig_.hud.resultWords, 1);
    EXPECT_TRUE(rig_.hud.winnerMarks.empty());
    EXPECT_EQ(rig_.hud.boardsOpened, 0);
}

// The rule's end of a stage leaves each eater a ground shadow of its own (keyed by the eater:
// its player index is its runner's).
TEST_F(Didaz, TheEndOfAStageGivesEveryEaterItsShadow)
{
    game_GameRuleDidaz rule;
    rule.Initialize();
    rule.End();
    game_EventManager& events = rig_.events;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* eater = rig_.Partner(i);
        ASSERT_NE(eater, nullptr) << i;
        // The shadow is looked up by the eater's address. The player index would not do as a key,
        // because runner and eater share it.
        EXPECT_NE(events.FindEventItemFor(kEventItemShadow, reinterpret_cast<intptr_t>(eater)), nullptr) << i;
    }
    // End leaves the shadows behind on purpose of the rule tested above, so the test removes them
    // with the same keys.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        events.DeleteEventItemFor(reinterpret_cast<intptr_t>(rig_.Partner(i)), kEventItemShadow);
}

TEST_F(Didaz, TheLineUpTablesPlaceRunnersAndEaters)
{
    // The first argument is the number of winners, the second the place in the row.
    EXPECT_FLOAT_EQ(game_DidazResultSequence::LineUpX(2, 0), -3.375f);
    EXPECT_FLOAT_EQ(game_DidazResultSequence::LineUpX(2, 1), -0.5f);
    // The eater's x is its runner's x plus an offset that depends on the place: -3.375 + 0.5 =
    // -2.875 for place 0, -0.5 + 1.0 = 0.5 for place 1.
    EXPECT_FLOAT_EQ(game_DidazResultSequence::LineUpX(2, 0) + game_DidazResultSequence::EaterOffset(2, 0), -2.875f);
    EXPECT_FLOAT_EQ(game_DidazResultSequence::LineUpX(2, 1) + game_DidazResultSequence::EaterOffset(2, 1), 0.5f);
    const float eaters[4] = {-4.825f, -2.675f, -0.775f, 1.32f};
    for (int32_t s = 0; s < 4; ++s)
        EXPECT_FLOAT_EQ(game_DidazResultSequence::LineUpX(4, s) + game_DidazResultSequence::EaterOffset(4, s), eaters[s])
            << s;
    // There is no row for five winners, and the answer is the middle of the field.
    EXPECT_FLOAT_EQ(game_DidazResultSequence::LineUpX(5, 0), 0.0f);
    // Four winners of rank 0 take slots 0..3 in player order.
    game_DidazResultSequence result;
    GameState* state = GetGameState();
    const int32_t format = state->match.matchFormat;
    state->match.matchFormat = 2;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        C(i).SetRank(0);
    result.ComputeLineUp();
    // The format matters only while the line-up is computed, so it is put back before the
    // expectations.
    state->match.matchFormat = format;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        EXPECT_FLOAT_EQ(result.runnerX[i], game_DidazResultSequence::LineUpX(4, i)) << i;
        EXPECT_FLOAT_EQ(result.eaterX[i], eaters[i]) << i;
    }
}

// ---- The HUD's dish icons --------------------------------------------------------------------

struct DishPaint : HudPaintSink {
    struct Dish {
        int32_t hand, id;
        float x, y;
    };
    std::vector<Dish> dishes;
    void Rect(float, float, float, float, uint32_t) override {}
    void Icon(const char*, float, float, float, float) override {}
    // Keeps hand, id and position of each dish painted. Rectangles and plain icons are ignored, so
    // the list holds nothing but the dish painters' work.
    void Dish(int32_t hand, int32_t id, float x, float y, int32_t) override { dishes.push_back({hand, id, x, y}); }
};

// The plate's dish painters show the dish each hand of the player in word 0 carries, at the
// object's position without its offset, 28 to the hand's side while only that hand is full.
TEST_F(Didaz, TheHudShowsTheDishesInThePlayersHands)
{
    DishPaint paint;
    SetHudPaintSink(&paint);
    // Declared after paint, so it is destroyed first and the sink pointer is gone before paint is,
    // also when an ASSERT leaves the test early.
    struct Guard {
        ~Guard() { SetHudPaintSink(nullptr); }
    } guard;
    const float at[3] = {};
    Table().field[0].Init(1, static_cast<uint8_t>(Events().GetAttributeBits(1)), at, nullptr, 2001);
    Table().field[1].Init(2, static_cast<uint8_t>(Events().GetAttributeBits(2)), at, nullptr, 2002);
    MainGame_CBase body;
    GAME_CETCObjParam object;
    object.Reset();
    object.position[0] = 600.0f;
    object.position[1] = 800.0f;
    // A visible offset, so that an x of 650 would betray that it was added; the expected positions
    // start from 600.
    object.offset[0] = 50.0f;
    // Word 0 names the player whose hands are shown, here player 1.
    object.paramWords[0] = 1;
    body.current = &object;
    // The ids are filled in before any status is set: an id alone must not draw, the status of the
    // hand decides.
    C(1).GetWork()->carriedDishIds[0] = 2001;
    C(1).GetWork()->carriedDishIds[1] = 2002;
    // Nothing carried yet: no icon.
    DrawEaterDishCallback0(body);
    DrawEaterDishCallback1(body);
    EXPECT_TRUE(paint.dishes.empty());
    // Hand 0 full alone: its dish 28 to the right.
    C(1).SetStatus(0x4000000u);
    DrawEaterDishCallback0(body);
    DrawEaterDishCallback1(body);
    ASSERT_EQ(paint.dishes.size(), 1u);
    EXPECT_EQ(paint.dishes[0].hand, 0);
    EXPECT_EQ(paint.dishes[0].id, 2001);
    // 600 + 28. Hand 1 is empty, so its painter adds nothing to the list.
    EXPECT_FLOAT_EQ(paint.dishes[0].x, 628.0f);
    EXPECT_FLOAT_EQ(paint.dishes[0].y, 800.0f);
    // Both hands full: both dishes at the object's point.
    C(1).SetStatus(0x2000000u);
    // Hand 0's status was not set again, yet both dishes are expected, so SetStatus adds to the
    // bits already there.
    paint.dishes.clear();
    DrawEaterDishCallback0(body);
    DrawEaterDishCallback1(body);
    ASSERT_EQ(paint.dishes.size(), 2u);
    EXPECT_EQ(paint.dishes[1].id, 2002);
    EXPECT_FLOAT_EQ(paint.dishes[0].x, 600.0f);
    EXPECT_FLOAT_EQ(paint.dishes[1].x, 600.0f);
    // A carried id that names no dish of the table draws nothing.
    C(1).GetWork()->carriedDishIds[1] = 77;
    paint.dishes.clear();
    DrawEaterDishCallback1(body);
    EXPECT_TRUE(paint.dishes.empty());
    // object is declared after body and so is destroyed before it; the pointer is cleared so that
    // body does not outlive what it refers to.
    body.current = nullptr;
}

} // namespace
