// The ball game's gimmick patterns and weather on a stage object set of the test's own, with
// the hub's fakes: pattern draws, the court's mirror, clearing, the record's limits, the
// layout reader, the weather's file, lottery, wind, drops and the UFO's coming and going.
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/BasketGimmickKinds.h"
#include "TZSrc/Stage/GimmickPatternManager.h"
#include "TZSrc/Stage/RunStageObjectKinds.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Stage/StageObjectCategories.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/WeatherManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/game_StageObjectUfo.h"
#include "TZSrc/Scene/MainGame/ScriptedRule.h"
#include "support/CharacterFakes.h"
#include "support/FakeItems.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// A rule whose state word the test sets (the wind blows only while it is non-zero).
class StateWordRule : public sequence_test::ScriptedRule {
public:
    // The script is left empty, since the state word is the part of the rule these tests vary.
    StateWordRule() : ScriptedRule(sequence_test::RuleScript{}, log) {}
    // Reads the field on each call, so a test can change the answer between two frames without
    // installing a new rule.
    int32_t GetRuleStateWord() const override { return word; }
    int32_t word = 1;
    std::vector<std::string> log;
};

// The HUD counting the weather indicator's restarts.
class WeatherHud : public chara_test::FakeHud {
public:
    // Counts the call and does nothing else. The wind test expects 1 after its second SetWeather,
    // since the first one finds no indicator on show.
    void RestartWeatherIndicator() override { ++restarts; }
    int32_t restarts = 0;
};

// Builds the parameter file with the two numbers the tests vary. Powers and ranges are written in
// thousandths, so 1500 is read as 1.5. The Weather_Fog record is one the loader doesn't keep: six
// records go in and five come out.
std::string WeatherJson(int32_t windCool = 60, int32_t obstacleNum = 4)
{
    return R"([
      {"WeatherName": "Weather_None", "AttackStartFrame": 0, "CoolTime": 0, "PersistenceFrame": 0,
       "CreateNum": 0, "AttackLevel": 0, "Power": 0, "Range1": 0, "Range2": 0, "Range3": 0},
      {"WeatherName": "Weather_Wind", "AttackStartFrame": 0, "CoolTime": )" +
           std::to_string(windCool) + R"(, "PersistenceFrame": 0,
       "CreateNum": 0, "AttackLevel": 0, "Power": 12.9, "Range1": 0, "Range2": 0, "Range3": 0},
      {"WeatherName": "Weather_Thunder", "AttackStartFrame": 20, "CoolTime": 40, "PersistenceFrame": 30,
       "CreateNum": 0, "AttackLevel": 3, "Power": 1500, "Range1": 2000, "Range2": 1200, "Range3": 50},
      {"WeatherName": "Weather_Fog", "AttackStartFrame": 1, "CoolTime": 1, "PersistenceFrame": 1,
       "CreateNum": 1, "AttackLevel": 1, "Power": 1, "Range1": 1, "Range2": 1, "Range3": 1},
      {"WeatherName": "Weather_Obstacle", "AttackStartFrame": 0, "CoolTime": 60, "PersistenceFrame": 0,
       "CreateNum": )" +
           std::to_string(obstacleNum) + R"(, "AttackLevel": 0, "Power": 0, "Range1": 1400, "Range2": 1400, "Range3": 1000},
      {"WeatherName": "Weather_Tailwind", "AttackStartFrame": 0, "CoolTime": 30, "PersistenceFrame": 0,
       "CreateNum": 0, "AttackLevel": 0, "Power": 8, "Range1": 0, "Range2": 0, "Range3": 0}
    ])";
}

// The code under test works on process-wide objects: the game state, the hub, the random streams
// and the current stage object manager. SetUp saves what it changes there and TearDown puts it
// back, so a value added to one belongs in the other.
class GimmickWeather : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kinds are registered before anything can be spawned, because a pattern entry whose
        // name is unknown creates nothing.
        RegisterRunStageObjectKinds();
        RegisterBasketGimmickKinds();
        GameState* state = GetGameState();
        // Both values are copied before the next lines overwrite them; TearDown writes these
        // copies back.
        savedRules_ = state->eventRules[0];
        savedEvent_ = state->currentEvent;
        state->currentEvent = 0;
        // Rule 8 switches the gimmicks on. With 0 the lottery neither draws nor changes the
        // weather, as the lottery test checks.
        SetRule(8, 1);
        hub = std::make_unique<chara_test::HubScope>();
        SetInGameHudServices(&hud);
        game_MainGameCommon::GetInstance()->SetEffectManager(&effects);
        // The count has to be read before Init(2) replaces it. Two streams are enough, as the
        // tests draw from stream 1.
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        // Taken before the background is initialised, so that TearDown can reinstate the manager
        // that was current before the test.
        savedObjects_ = GetStageObjectManager();
        // No main camera: the view has no edge.
        game_MainGameCommon::GetInstance()->SetMainCameraManager(nullptr);
        // Patterns are mirrored in the ball game and not elsewhere, so the positions the tests
        // expect depend on this type.
        SetGameType(kGameTypeBasket);
        game_MainGameCommon::GetInstance()->SetBGManager(&background);
        background.Init();
        // Seeding comes after Init, which sets up the streams. A fixed seed makes the random rolls
        // the same on each run.
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 4242);
    }
    void TearDown() override
    {
        // The background is released while the hub still exists, and it is taken out of the hub
        // afterwards.
        background.Release();
        game_MainGameCommon::GetInstance()->SetBGManager(nullptr);
        SetStageObjectManager(savedObjects_);
        QX_CRandom::GetInstance()->Init(streams_);
        hub.reset();
        // The HUD is a member of the fixture, so the global pointer to it has to go before the
        // fixture is destroyed.
        SetInGameHudServices(nullptr);
        game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRun);
        GetGameState()->eventRules[0] = savedRules_;
        GetGameState()->currentEvent = savedEvent_;
        UnregisterBasketGimmickKinds();
        UnregisterRunStageObjectKinds();
    }
    // Writes into the first event's rules, the entry that SetUp saves and makes current by setting
    // currentEvent to 0.
    void SetRule(int32_t n, int32_t value) { GetGameState()->eventRules[0].rules[0][n] = value; }
    void SetGameType(int32_t type) { game_MainGameCommon::GetInstance()->SetGameType(type); }
    GimmickPatternManager& Patterns() { return *set.GetGimmickPatternManager(); }
    WeatherManager& Weather() { return *set.GetWeatherManager(); }
    // Returns null once the object has left the manager. A dead object that hasn't been swept yet
    // is still found, so callers also check IsObjectDead.
    game_StageObject* Find(int32_t handle) { return set.GetStageObjectManager()->FindByHandle(handle); }
    // Every live object of a type's category.
    std::vector<game_StageObject*> OfCategory(int32_t category)
    {
        std::vector<game_StageObject*> found;
        game_StageObjectManager* objects = set.GetStageObjectManager();
        for (int32_t slot = 0; slot < objects->GetObjectCount(); ++slot) {
            game_StageObject* o = objects->GetObject(slot);
            // Slots can be empty, and a killed object can keep its slot for a while; neither
            // counts as live.
            if (o != nullptr && !o->IsObjectDead() && o->GetCategory() == category)
                found.push_back(o);
        }
        return found;
    }
    // A ball in play for the weather's checks.
    void GiveBall()
    {
        ball_.kind = 12;
        // The hub gets a pointer to the fixture's own ball. Without a ball the weather's frame
        // count stands still.
        hub->sequence.ball = &ball_;
    }
    StateWordRule* InstallRule()
    {
        auto* rule = new StateWordRule;
        // The sequence state holds its rule by plain pointer, so the old one is deleted before it
        // is replaced. The new rule then belongs to the state, and the pointer returned is for use
        // and not for deleting.
        delete hub->sequence.GetState()->rule;
        hub->sequence.GetState()->rule = rule;
        return rule;
    }
    // Sets the three fields that decide a draw. Entries and IgnoreDelete keep their defaults
    // unless a test fills them in.
    static GimmickPattern Pattern(uint16_t id, uint16_t group, uint8_t per)
    {
        GimmickPattern p;
        p.PatternID = id;
        p.GroupID = group;
        p.PatternPer = per;
        return p;
    }
    // Height, rotation, scale and shape keep the defaults of GimmickEntry; the tests add what they
    // need afterwards.
    static GimmickEntry Entry(const char* name, float x, float z = 0.0f)
    {
        GimmickEntry e;
        e.objectName = name;
        e.position[0] = x;
        e.position[2] = z;
        return e;
    }
    // The first seed of stream 1 whose first 0..99 draw is `roll` (bounded search).
    static uint32_t SeedForRoll(int32_t roll)
    {
        for (uint32_t seed = 1; seed < 20000; ++seed) {
            SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), seed);
            if (GetRandRange(0, 99, 1) == roll) {
                // The trial draw has used up the first number, so the stream is seeded again. On
                // return the caller's next draw of 0..99 on stream 1 gives the roll.
                SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), seed);
                return seed;
            }
        }
        // The search starts at seed 1, which leaves 0 free to mean that no seed was found.
        return 0;
    }

    gameBGManager background;
    // This refers to the background's own set and needs the background to be constructed already,
    // so it has to stay declared after it.
    StageObjectSet& set = *background.GetStageObjectSet();
    // Held by pointer so that SetUp and TearDown decide when the fakes are installed and removed,
    // independently of member order.
    std::unique_ptr<chara_test::HubScope> hub;
    chara_test::SpawnLogEffects effects;
    WeatherHud hud;

private:
    GameEventRules savedRules_{};
    int32_t streams_ = 0;
    game_StageObjectManager* savedObjects_ = nullptr;
    int32_t savedEvent_ = 0;
    chara_test::FakeItem ball_;
};

}  // namespace

// ---- Pattern draws ----------------------------------------------------------------------------

TEST_F(GimmickWeather, PickPatternWalksTheGroupsWeights)
{
    // The pattern of group 1 sits among those of group 0, so a walk that forgot to skip other
    // groups would give wrong ids.
    Patterns().SetPatterns({Pattern(1, 0, 30), Pattern(7, 1, 50), Pattern(2, 0, 30), Pattern(3, 0, 40)});
    struct Case {
        int32_t roll, group;
        int32_t picked;   // 0: none
        const char* why;
    };
    // The walk compares the roll with a pattern's weight, takes the pattern if the roll is not
    // above it, and otherwise subtracts the weight and goes on. A roll of 100 becomes 70, then 40,
    // and 40 fits the third weight.
    const Case cases[] = {
        {45, 0, 2, "45 > 30, 15 <= 30: the second of group 0"},
        {0, 0, 1, "a draw of 0 takes the first"},
        {30, 0, 1, "a weight equal to the roll covers it"},
        {100, 0, 3, "30 + 30 + 40 reach 100"},
        {101, 0, 0, "above the group's sum: nothing"},
        {50, 1, 7, "only group 1's pattern is walked"},
        {51, 1, 0, "above group 1's weight"},
        {0x100 + 45, 0, 2, "only the roll's low byte counts"},
        {10, 2, 0, "an empty group"},
    };
    for (const Case& c : cases) {
        uint16_t id = 0;
        // The two zeros stand for the whole list: a `last` of 0 sets no end. The id is compared
        // only when a pattern was picked.
        EXPECT_EQ(Patterns().PickPattern(c.roll, c.group, &id, 0, 0), c.picked != 0 ? 1 : 0) << c.why;
        if (c.picked != 0) {
            EXPECT_EQ(id, c.picked) << c.why;
        }
    }
    uint16_t id = 0;
    EXPECT_EQ(Patterns().PickPattern(0, 0, &id, 2, 0), 1);
    EXPECT_EQ(id, 2) << "the walk starts at `first`";
    // `last` is exclusive. Index 2 is out of reach, so group 0 offers just a weight of 30, which a
    // roll of 45 exceeds.
    EXPECT_EQ(Patterns().PickPattern(45, 0, &id, 0, 2), 0) << "`last` stops before the second of group 0";
    EXPECT_EQ(Patterns().PickPattern(45, 0, &id, 0, 99), 1) << "a `last` past the list is the list's end";
}

TEST_F(GimmickWeather, SpawnMirrorsToTheAttackedSideExceptTheTrampolinesTurn)
{
    GimmickPattern p = Pattern(4, 0, 100);
    // The third name belongs to no registered kind. It is there to show that one unknown entry
    // doesn't stop the rest of its pattern.
    p.entries = {Entry("PushHand", 10.0f, 1.0f), Entry("Trampoline", 10.0f, 2.0f), Entry("NoSuchThing", 5.0f)};
    p.entries[0].rotation[1] = 90.0f;
    p.entries[0].boxSize[0] = 2.0f, p.entries[0].boxSize[1] = 3.0f, p.entries[0].boxSize[2] = 4.0f;
    p.entries[1].radius = 0.8f;
    Patterns().SetPatterns({p});
    // A clear flag is the mirrored case; with the flag set the positions stay as written.
    hub->sequence.sideFlag = false;
    Patterns().SpawnPattern(4);
    ASSERT_EQ(Patterns().GetStageObjectCount(), 2) << "the unknown name creates nothing";
    // Handles are recorded in the order of the entries, so index 0 is the hand and index 1 the
    // trampoline.
    game_StageObject* hand = Find(Patterns().GetStageObjectHandle(0));
    game_StageObject* jump = Find(Patterns().GetStageObjectHandle(1));
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(jump, nullptr);
    // Mirroring takes x from 33.3 and then another 1.3 off: 33.3 - 10 - 1.3 = 22.
    EXPECT_FLOAT_EQ(hand->GetPositionConst()[0], 33.3f - 10.0f - 1.3f);
    EXPECT_NEAR(hand->GetPositionConst()[0], 22.0f, 1e-4f);
    // The entry gives degrees and the object holds radians: 90 + 180 = 270 degrees, about 4.712.
    EXPECT_FLOAT_EQ(hand->GetRotation()[1], 270.0f * 6.2831855f / 360.0f) << "turned by 180 degrees";
    EXPECT_EQ(hand->GetShapeKind(), game_StageObject::kShapeBox);
    EXPECT_FLOAT_EQ(hand->GetCollisionSize()[2], 4.0f);
    EXPECT_NEAR(jump->GetPositionConst()[0], 22.0f, 1e-4f);
    EXPECT_FLOAT_EQ(jump->GetRotation()[1], 0.0f) << "a trampoline is not turned";
    EXPECT_FLOAT_EQ(jump->GetRadius(), 0.8f);

    // The other side: placed as written.
    Patterns().ClearSpawned(0);
    hub->sequence.sideFlag = true;
    Patterns().SpawnPattern(4);
    EXPECT_FLOAT_EQ(Find(Patterns().GetStageObjectHandle(0))->GetPositionConst()[0], 10.0f);
    // Outside the ball game nothing is mirrored, whatever the flag.
    Patterns().ClearSpawned(0);
    // The flag is cleared again as well. In the ball game that would mirror the pattern, so an
    // unmoved x = 10 must come from the game type.
    SetGameType(kGameTypeRedorore);
    hub->sequence.sideFlag = false;
    Patterns().SpawnPattern(4);
    EXPECT_FLOAT_EQ(Find(Patterns().GetStageObjectHandle(0))->GetPositionConst()[0], 10.0f);
    // An id that is not listed spawns nothing.
    Patterns().ClearSpawned(0);
    // An id that isn't in the list is accepted quietly and leaves the record empty.
    Patterns().SpawnPattern(99);
    EXPECT_EQ(Patterns().GetStageObjectCount(), 0);
}

TEST_F(GimmickWeather, ClearingBlinksTheRecordedAndKeepsIgnoreDelete)
{
    GimmickPattern cleared = Pattern(1, 0, 100);
    cleared.entries = {Entry("PushHand", 5.0f), Entry("DunkArea", 6.0f)};
    GimmickPattern kept = Pattern(2, 0, 100);
    // A pattern with this mark spawns its objects but leaves no handles behind, and that is what
    // keeps them out of ClearSpawned.
    kept.IgnoreDelete = 1;
    kept.entries = {Entry("PushHand", 8.0f)};
    Patterns().SetPatterns({cleared, kept});
    hub->sequence.sideFlag = true;
    Patterns().SpawnPattern(1);
    Patterns().SpawnPattern(2);
    EXPECT_EQ(Patterns().GetStageObjectCount(), 2) << "the kept pattern is never recorded";
    const int32_t first = Patterns().GetStageObjectHandle(0);
    const int32_t second = Patterns().GetStageObjectHandle(1);
    // The argument 1 asks for blinking. The record is emptied at once while the objects live on
    // until their timers run out, so the handles had to be read beforehand.
    Patterns().ClearSpawned(1);
    EXPECT_EQ(Patterns().GetStageObjectCount(), 0);
    EXPECT_EQ(Find(first)->GetData()->Blink, 1) << "blinking out";
    // The timer has its full length, because nothing has stepped the objects since the clearing.
    EXPECT_EQ(Find(first)->GetTimer(), game_StageObject::kBlinkFrames);
    EXPECT_EQ(Find(second)->GetData()->TimerEnabled, 1);
    const std::vector<game_StageObject*> hands = OfCategory(kCategoryPushHand);
    int32_t untimed = 0;
    // Both hands are still live: the cleared one has a timer running and the kept one has none,
    // which leaves exactly one untimed.
    for (const game_StageObject* h : hands)
        untimed += h->GetData()->TimerEnabled == 0 ? 1 : 0;
    EXPECT_EQ(untimed, 1) << "the IgnoreDelete hand stays";
    // Without blinking the objects go at once.
    Patterns().SpawnPattern(1);
    const int32_t third = Patterns().GetStageObjectHandle(0);
    Patterns().ClearSpawned(0);
    // The killed object can still be found by its handle, because the manager hasn't been stepped
    // since.
    EXPECT_TRUE(Find(third)->IsObjectDead());
}

TEST_F(GimmickWeather, APatternLargerThanTheRecordSpawnsWhatItCanRecord)
{
    GimmickPattern big = Pattern(3, 0, 100);
    // Both kinds of entry go past their limits, by three and by two, so each limit is tested apart
    // from the other.
    for (int i = 0; i < GimmickPatternManager::kMaxStageObjects + 3; ++i)
        big.entries.push_back(Entry("DunkArea", static_cast<float>(i)));
    for (int i = 0; i < GimmickPatternManager::kMaxBackObjects + 2; ++i) {
        GimmickEntry back = Entry("no_definition", 1.0f);
        // Zero makes this a back object entry, which is counted in a record of its own, separate
        // from the stage objects.
        back.isStageObject = 0;
        big.entries.push_back(back);
    }
    Patterns().SetPatterns({big});
    hub->sequence.sideFlag = true;
    Patterns().SpawnPattern(3);
    EXPECT_EQ(Patterns().GetStageObjectCount(), GimmickPatternManager::kMaxStageObjects);
    // Counts the live objects and not the record. Objects spawned beyond the limit would have no
    // handle kept and would survive ClearSpawned.
    EXPECT_EQ(static_cast<int32_t>(OfCategory(35).size()), GimmickPatternManager::kMaxStageObjects)
        << "nothing spawned that the record cannot clear";
    EXPECT_EQ(Patterns().GetBackObjectCount(), GimmickPatternManager::kMaxBackObjects);
    // An entry that produced no back object still takes a place in the record, with -1 as its id.
    EXPECT_EQ(Patterns().GetBackObjectId(0), -1) << "no background: the definition id is -1";
    Patterns().ClearSpawned(0);
    // Proves that each object spawned had been recorded, since the clearing works from the record.
    EXPECT_TRUE(OfCategory(35).empty());
}

TEST_F(GimmickWeather, LayoutReaderTakesDefaultsAndAnyNonZeroFlag)
{
    const std::string layout = R"({
      "GimmickPatternList": [
        {"PatternID": 5, "Gimmick": [{"Object": "PushHand", "Position": [1, 0, 2]}]},
        {"PatternID": 6, "GroupID": 1, "PatternPer": 25, "IgnoreDelete": false,
         "Gimmick": [{"Object": "Lamp", "IsBackObject": true, "Position": [3, 0, 4], "Rotate": [0, 90, 0],
                      "Scale": [2, 2, 2], "CollisionType": "Box", "ObjectSize": [1, 2, 3]},
                     {"Object": "Trampoline", "IsBackObject": 0, "Position": [5, 0, 6],
                      "CollisionType": "Sphere", "ObjectSize": 0.5}]},
        {"PatternID": 7, "IgnoreDelete": 0, "Gimmick": []}
      ],
      "GimmickPatternSetList": [{"PatternSetID": 9, "PatternSet": [[5, 6], [7]]}]
    })";
    // The length is passed with the text, and the definition lists are empty because this test
    // looks at the pattern lists alone.
    set.BuildFrom(layout.data(), layout.size(), StageBuildContext{}, {}, {});
    const std::vector<GimmickPattern>& p = Patterns().GetPatterns();
    ASSERT_EQ(p.size(), 3u);
    // The first pattern gives neither group, weight nor IgnoreDelete, so it shows the defaults:
    // group 0, weight 100 and deletable.
    EXPECT_EQ(p[0].GroupID, 0);
    EXPECT_EQ(p[0].PatternPer, 100);
    EXPECT_EQ(p[0].IgnoreDelete, 0);
    // The flag counts as clear only for the number 0, so even `false` sets it. Layout files have
    // to write 0 or leave the key out.
    EXPECT_EQ(p[1].IgnoreDelete, 1) << "a boolean is not the number 0";
    EXPECT_EQ(p[2].IgnoreDelete, 0);
    ASSERT_EQ(p[1].entries.size(), 2u);
    // The stored flag is the inverse of the file's: IsBackObject true becomes isStageObject 0, and
    // 0 becomes 1.
    EXPECT_EQ(p[1].entries[0].isStageObject, 0);
    EXPECT_FLOAT_EQ(p[1].entries[0].boxSize[1], 2.0f);
    EXPECT_FLOAT_EQ(p[1].entries[0].rotation[1], 90.0f) << "degrees as written";
    EXPECT_EQ(p[1].entries[1].isStageObject, 1);
    // ObjectSize has two forms: three numbers for a box and a single number, the radius, for a
    // sphere.
    EXPECT_FLOAT_EQ(p[1].entries[1].radius, 0.5f);
    ASSERT_EQ(Patterns().GetPatternSets().size(), 1u);
    EXPECT_EQ(Patterns().GetPatternSets()[0].PatternSetPer, 100);
    // The set keeps its nested lists as written: [[5, 6], [7]] has 7 as the first id of the second
    // list.
    EXPECT_EQ(Patterns().GetPatternSets()[0].lists[1][0], 7);
    // Reading the layout chooses no set; -1 stands for none.
    EXPECT_EQ(Patterns().GetCurrentSetId(), -1);

    // A list that is no array is skipped; a pattern without its required key is the
    // library's error.
    const std::string noArray = R"({"GimmickPatternList": 4})";
    set.BuildFrom(noArray.data(), noArray.size(), StageBuildContext{}, {}, {});
    // A rebuild replaces the earlier patterns, so the three from the first layout are gone even
    // though this one offers no list.
    EXPECT_TRUE(Patterns().GetPatterns().empty());
    const std::string missing = R"({"GimmickPatternList": [{"Gimmick": []}]})";
    EXPECT_THROW(set.BuildFrom(missing.data(), missing.size(), StageBuildContext{}, {}, {}), std::exception);
}

TEST_F(GimmickWeather, NearestGimmickLooksAheadOverTheRecordedObjects)
{
    GimmickPattern p = Pattern(1, 0, 100);
    // Seen from the origin, the trampolines are 4 and 3 away, the tank 8 and the dunk area 5. The
    // nearest lies behind and the next one ahead, so the direction filter changes the answer.
    p.entries = {Entry("Trampoline", 4.0f), Entry("GmkTank", 8.0f), Entry("Trampoline", -3.0f),
                 Entry("DunkArea", 5.0f)};
    Patterns().SetPatterns({p});
    hub->sequence.sideFlag = true;
    Patterns().SpawnPattern(1);
    const float point[3] = {0.0f, 0.0f, 0.0f};
    int32_t handle = 0;
    // The dunk area at 5 isn't reported either, so with the first argument 0 this pattern has
    // nothing to offer.
    EXPECT_EQ(set.FindNearestGimmick(0, point, &handle, 0), 0) << "trampolines and tanks only when asked";
    ASSERT_EQ(set.FindNearestGimmick(1, point, &handle, 0), 1);
    EXPECT_EQ(handle, Patterns().GetStageObjectHandle(2)) << "the one at -3 is nearest";
    ASSERT_EQ(set.FindNearestGimmick(1, point, &handle, 1), 1);
    // The last argument limits the search to what lies ahead. It drops the trampoline at -3, and
    // the one at 4 wins over the tank at 8.
    EXPECT_EQ(handle, Patterns().GetStageObjectHandle(0)) << "ahead with the flag set: only +x";
    hub->sequence.sideFlag = false;
    ASSERT_EQ(set.FindNearestGimmick(1, point, &handle, 1), 1);
    EXPECT_EQ(handle, Patterns().GetStageObjectHandle(2)) << "ahead with the flag clear: only -x";
    // The object is still alive and recorded with five frames to go, yet the search passes over
    // it. It was the only candidate on the -x side, so nothing is left.
    Find(Patterns().GetStageObjectHandle(2))->KillAfter(5);
    EXPECT_EQ(set.FindNearestGimmick(1, point, &handle, 1), 0) << "a kill timer running takes it out";
}

TEST_F(GimmickWeather, NearestPushHandSkipsHeldAndReturningHands)
{
    const float at[3] = {6.0f, 0.0f, 0.0f};
    const float zero[3] = {};
    const float one[3] = {1.0f, 1.0f, 1.0f};
    hub->sequence.sideFlag = false;
    // Spawned straight from the set and not through a pattern, so the search for hands doesn't
    // depend on the pattern record.
    game_StageObject* hand = set.SpawnStageObject(kStagePushHand, at, zero, one);
    ASSERT_NE(hand, nullptr);
    hub->sequence.sideFlag = true;
    const float point[3] = {};
    int32_t handle = 0;
    EXPECT_EQ(set.FindNearestPushHand(point, &handle, 0, 0), 0) << "not enabled";
    ASSERT_EQ(set.FindNearestPushHand(point, &handle, 1, 1), 1);
    EXPECT_EQ(handle, hand->GetHandle());
    // The hand is stepped directly, 131 times, to bring it into its hold. The number follows from
    // the lengths of the hand's phases and has to change with them.
    for (int i = 0; i < 131; ++i)
        hand->StepUpdate();   // into the hold
    EXPECT_EQ(set.FindNearestPushHand(point, &handle, 0, 1), 0) << "holding: skipped";
}

// ---- Weather ------------------------------------------------------------------------------------

TEST_F(GimmickWeather, ParamsAreFilledByNameInThousandths)
{
    // Captured to show that the record with an unknown name is left out without a message.
    testing::internal::CaptureStderr();
    Weather().LoadParams(WeatherJson().c_str());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "");
    // Six records were written; Weather_Fog is the one left out.
    ASSERT_EQ(Weather().GetParams().size(), 5u);
    const WeatherParam* thunder = Weather().FindParam(kWeatherThunder);
    ASSERT_NE(thunder, nullptr);
    EXPECT_EQ(thunder->AttackStartFrame, 20);
    EXPECT_EQ(thunder->AttackLevel, 3);
    // 1500 thousandths are 1.5, and likewise the 50 of Range3 becomes 0.05.
    EXPECT_FLOAT_EQ(thunder->Power, 1.5f);
    EXPECT_FLOAT_EQ(thunder->Range3, 0.05f);
    // The fraction goes before the scaling: 12.9 is cut to 12 and then becomes 0.012, not 0.0129.
    EXPECT_FLOAT_EQ(Weather().FindParam(kWeatherWind)->Power, 0.012f) << "a fraction is cut to 12";
    EXPECT_EQ(Weather().FindParam(kWeatherObstacle)->CreateNum, 4);
    // The lottery list fills the chances of the named records; others are skipped.
    const std::string layout = R"({"WeatherLotteryList": [
        {"WeatherName": "Weather_Wind", "DefaultPer": 30, "ExtraPer": 10},
        {"WeatherName": "Weather_Rain", "DefaultPer": 99, "ExtraPer": 99},
        {"WeatherName": "Weather_Thunder", "DefaultPer": 20, "ExtraPer": 60}]})";
    // The lottery fills in records that are already there, so the parameters have to be loaded
    // before the layout is built.
    set.BuildFrom(layout.data(), layout.size(), StageBuildContext{}, {}, {});
    EXPECT_EQ(Weather().FindParam(kWeatherWind)->DefaultPer, 30);
    EXPECT_EQ(Weather().FindParam(kWeatherThunder)->ExtraPer, 60);
    // A record the list doesn't name keeps a chance of 0 and so can't be drawn.
    EXPECT_EQ(Weather().FindParam(kWeatherObstacle)->DefaultPer, 0);
}

TEST_F(GimmickWeather, BrokenParamsThrowAndACoolTimeOfZeroIsRefused)
{
    EXPECT_THROW(Weather().LoadParams(R"([{"WeatherName": "Weather_Wind", "CoolTime": 5}])"), std::exception)
        << "every key is required";
    EXPECT_THROW(Weather().LoadParams(R"([{"WeatherName": "Weather_Wind", "AttackStartFrame": "x"}])"),
                 std::exception);
    EXPECT_THROW(Weather().LoadParams("[{"), std::exception);
    // A fraction past the 64-bit integers has no whole number (the fuzzer's 6.07778e+37).
    for (const char* power : {"6.07778e+37", "-1e300", "9.3e18"}) {
        // Each round starts from a fresh copy of the valid file and swaps one value, so the
        // exception can have no other cause.
        std::string text = WeatherJson();
        const std::string wind = "\"Power\": 12.9";
        // The last of the three, 9.3e18, lies just above the largest signed 64-bit integer, which
        // is about 9.22e18.
        text.replace(text.find(wind), wind.size(), std::string("\"Power\": ") + power);
        try {
            Weather().LoadParams(text.c_str());
            // Reached only when nothing was thrown. An exception of another type isn't caught here
            // and fails the test as well.
            ADD_FAILURE() << power << " was taken";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "\"Power\" is out of range") << power;
        }
    }
    EXPECT_TRUE(Weather().GetParams().empty()) << "a refused file keeps nothing";
    // A null text is allowed and gives an empty list instead of an exception.
    Weather().LoadParams(nullptr);
    EXPECT_TRUE(Weather().GetParams().empty());

    testing::internal::CaptureStderr();
    Weather().LoadParams(WeatherJson(0).c_str());
    const std::string said = testing::internal::GetCapturedStderr();
    // CoolTime is the period at which the wind's pulses return, and 0 is no period. The record is
    // reported and dropped, and the rest of the file is still used.
    EXPECT_NE(said.find("\"Weather_Wind\" has a CoolTime of 0"), std::string::npos) << said;
    EXPECT_EQ(Weather().FindParam(kWeatherWind), nullptr);
    // The wind has no record to hold this chance. With the other three at 0, a weather could be
    // drawn only if the refused wind got in again.
    Weather().SetLottery(kWeatherWind, 100, 100);
    Weather().SetLottery(kWeatherThunder, 0, 0);
    Weather().SetLottery(kWeatherObstacle, 0, 0);
    Weather().SetLottery(kWeatherTailwind, 0, 0);
    // Twenty draws with different rolls, as one draw could miss by chance.
    for (int i = 0; i < 20; ++i) {
        Weather().DrawLottery(0);
        EXPECT_EQ(Weather().GetPendingWeather(), 0) << "the refused wind is never drawn";
    }
}

TEST_F(GimmickWeather, LotteryWalksTheChancesInTypeOrder)
{
    Weather().LoadParams(WeatherJson().c_str());
    Weather().SetLottery(kWeatherWind, 30, 0);
    Weather().SetLottery(kWeatherThunder, 20, 0);
    // The call does more than find a seed: it leaves stream 1 ready to give the wanted roll to the
    // DrawLottery that follows.
    ASSERT_NE(SeedForRoll(30), 0u);
    Weather().DrawLottery(0);
    // The comparison is strict, unlike the one in PickPattern: 30 is not below the wind's 30, the
    // rest is 30 - 30 = 0, and 0 is below the thunder's 20.
    EXPECT_EQ(Weather().GetPendingWeather(), kWeatherThunder) << "30 is not below 30; 0 < 20";

    // The late draw takes the extra chances.
    Weather().SetLottery(kWeatherObstacle, 0, 100);
    ASSERT_NE(SeedForRoll(30), 0u);
    // An argument of 1 selects the extra chances. Wind and thunder have 0 there, so the roll of 30
    // passes them and falls under the obstacle's 100.
    Weather().DrawLottery(1);
    EXPECT_EQ(Weather().GetPendingWeather(), kWeatherObstacle);

    // Chances summing to less than the roll: cleared at once.
    Weather().SetWeather(kWeatherWind);
    Weather().SetLottery(kWeatherObstacle, 0, 0);
    // The chances add up to 30 + 20 = 50, so a roll of 60 is above them. This clears the current
    // weather immediately, while a weather that is drawn waits as pending.
    ASSERT_NE(SeedForRoll(60), 0u);
    Weather().DrawLottery(0);
    EXPECT_EQ(Weather().GetPendingWeather(), 0);
    EXPECT_EQ(Weather().GetWeather(), kWeatherNone);

    // Gimmicks off in the match options: nothing changes, nothing drawn.
    SetRule(8, 0);
    Weather().SetWeather(kWeatherWind);
    const uint32_t seed = SeedForRoll(5);
    Weather().DrawLottery(0);
    EXPECT_EQ(Weather().GetWeather(), kWeatherWind);
    // The stream was prepared to give 5 next. Had the lottery used a number, another one would
    // come out here.
    EXPECT_EQ(GetRandRange(0, 99, 1), 5) << "no draw was taken (seed " << seed << ")";
}

TEST_F(GimmickWeather, WindPulsesAlternateEveryCoolTimeWhileTheRuleAllows)
{
    Weather().LoadParams(WeatherJson(60).c_str());
    GiveBall();
    StateWordRule* rule = InstallRule();
    // The word is set to 0 before the wind starts, so the first pulse can't come until the test
    // allows it.
    rule->word = 0;
    Weather().SetWeather(kWeatherWind);
    // The wind pushes toward -x with the Power of its record, 12 thousandths.
    EXPECT_FLOAT_EQ(Weather().GetWindForce()[0], -0.012f);
    EXPECT_EQ(hud.IsWeatherShown(), true);
    effects.lines.clear();
    hub->sound.lines.clear();
    for (int i = 0; i < 5; ++i)
        Weather().Update();
    EXPECT_TRUE(effects.lines.empty()) << "no pulse while the rule's state word is 0";
    rule->word = 1;
    hub->sequence.sideFlag = true;
    std::vector<int32_t> near, far;
    for (int32_t frame = 0; frame <= 240; ++frame) {
        effects.lines.clear();
        Weather().Update();
        // The count begins at 0 even though five updates came before, so it doesn't advance while
        // the rule's word is 0.
        EXPECT_EQ(Weather().GetFrameCounter(), frame);
        if (!effects.lines.empty()) {
            EXPECT_EQ(effects.lines[0], "play weather_wind mirrored") << "wind mirrors with the flag";
            (frame % 120 == 0 ? near : far).push_back(frame);
        }
    }
    EXPECT_EQ(near, (std::vector<int32_t>{0, 120, 240}));
    EXPECT_EQ(far, (std::vector<int32_t>{60, 180}));
    // Of the five pulses between frames 0 and 240, the first alone brings the sound.
    EXPECT_EQ(std::count(hub->sound.lines.begin(), hub->sound.lines.end(), "se 74"), 1) << "the sound at 0 only";

    // The tailwind blows the other way, mirrored the other way round.
    Weather().SetWeather(kWeatherTailwind);
    EXPECT_FLOAT_EQ(Weather().GetWindForce()[0], 0.008f);
    EXPECT_EQ(hud.restarts, 1) << "a new weather while the indicator shows restarts it";
    effects.lines.clear();
    Weather().Update();
    ASSERT_FALSE(effects.lines.empty());
    // The flag is still set, and the wind's effect was mirrored under it; the tailwind's is not.
    EXPECT_EQ(effects.lines[0], "play weather_wind");
}

TEST_F(GimmickWeather, PlayStoppingOrADeadBallEndsTheWeather)
{
    Weather().LoadParams(WeatherJson().c_str());
    GiveBall();
    Weather().SetWeather(kWeatherWind);
    // Any update in this sub-phase ends the running weather and hides the indicator; the test goes
    // back to 5 for play.
    hub->sequence.subPhase = 6;
    Weather().Update();
    EXPECT_EQ(Weather().GetWeather(), kWeatherNone);
    EXPECT_FALSE(hud.IsWeatherShown());
    // A pending weather starts on the next frame of play.
    hub->sequence.subPhase = 5;
    // A chance of 100 covers each roll from 0 to 99, so no particular seed is needed.
    Weather().SetLottery(kWeatherObstacle, 100, 100);
    Weather().DrawLottery(0);
    // The draw leaves the current weather alone. The change waits for the next Update, which also
    // empties the pending slot.
    EXPECT_EQ(Weather().GetWeather(), kWeatherNone);
    Weather().Update();
    EXPECT_EQ(Weather().GetWeather(), kWeatherObstacle);
    EXPECT_EQ(Weather().GetPendingWeather(), 0);
    // Without a ball nothing moves.
    hub->sequence.ball = nullptr;
    // Read after the ball is taken away, so the two readings differ only if Update counted a frame
    // without one.
    const int32_t frames = Weather().GetWeatherFrames();
    Weather().Update();
    EXPECT_EQ(Weather().GetWeatherFrames(), frames);
}

TEST_F(GimmickWeather, ObstacleDropsOneRollPerLaneAtMost)
{
    Weather().LoadParams(WeatherJson(60, 4).c_str());
    GiveBall();
    // The flag decides on which side the rolls fall; when it is clear they drop at kDropXOther.
    hub->sequence.sideFlag = false;
    Weather().SetWeather(kWeatherObstacle);
    Weather().Update();
    std::vector<game_StageObject*> rolls = OfCategory(30);
    // A lane takes one roll per drop, so a CreateNum above the number of lanes is cut down and
    // nothing is stacked.
    ASSERT_EQ(rolls.size(), 3u) << "four asked, three lanes";
    std::vector<float> lanes;
    for (const game_StageObject* roll : rolls) {
        EXPECT_FLOAT_EQ(roll->GetPositionConst()[0], WeatherManager::kDropXOther);
        EXPECT_FLOAT_EQ(roll->GetPositionConst()[1], WeatherManager::kDropY);
        // The size of the roll comes from the record's ranges: 1400 and 1000 thousandths give 1.4
        // and 1.0.
        EXPECT_FLOAT_EQ(roll->GetCollisionSize()[0], 1.4f);
        EXPECT_FLOAT_EQ(roll->GetCollisionSize()[2], 1.0f);
        lanes.push_back(roll->GetPositionConst()[2]);
    }
    // Sorted because the order in which the lanes are filled isn't part of what is checked.
    std::sort(lanes.begin(), lanes.end());
    EXPECT_EQ(lanes, (std::vector<float>{-2.5f, 1.0f, 4.5f}));
    // The next drop comes when the counter reaches CoolTime.
    for (int i = 0; i < 58; ++i)
        Weather().Update();
    EXPECT_EQ(OfCategory(30).size(), 3u);
    Weather().Update();
    // The first three are still there, since the test never steps the object manager and nothing
    // has removed them.
    EXPECT_EQ(OfCategory(30).size(), 6u);
}

TEST_F(GimmickWeather, ThunderBringsTheUfoAndAChangeSendsItAway)
{
    // Loaded through the background and not directly into the manager, which exercises the path
    // the background offers for the file.
    background.LoadWeatherParams(WeatherJson().c_str());
    GiveBall();
    hub->sound.lines.clear();
    Weather().SetWeather(kWeatherThunder);
    EXPECT_EQ(std::count(hub->sound.lines.begin(), hub->sound.lines.end(), "se 7"), 1);
    EXPECT_EQ(std::count(hub->sound.lines.begin(), hub->sound.lines.end(), "live 2500"), 1);
    const int32_t handle = Weather().GetUfoHandle();
    // 0 means that there is no UFO, so the handle has to be checked before it is looked up.
    ASSERT_NE(handle, 0);
    auto* ufo = dynamic_cast<game_StageObjectUfo*>(Find(handle));
    ASSERT_NE(ufo, nullptr);
    EXPECT_FLOAT_EQ(ufo->GetScale()[0], 0.5f);
    EXPECT_FLOAT_EQ(ufo->Params().Range2, 1.2f) << "the UFO reads the thunder record";
    float at[3];
    EXPECT_EQ(Weather().GetUfoPosition(at), 1);
    Weather().SetWeather(kWeatherWind);
    // The weather forgets the UFO at the moment of the change, while the object itself stays in
    // the manager and flies off. The pointer is good until the loop below steps the manager.
    EXPECT_EQ(Weather().GetUfoHandle(), 0);
    EXPECT_EQ(ufo->GetPhase(), game_StageObjectUfo::kLeave);
    // The position is answered by way of the handle, so it is refused as soon as the handle is
    // gone, even with the UFO still in sight.
    EXPECT_EQ(Weather().GetUfoPosition(at), 0);
    // The whole manager is stepped and not just the UFO, because it is the manager that removes an
    // object once it has finished.
    for (int i = 0; i < game_StageObjectUfo::kLeaveFrames; ++i)
        set.GetStageObjectManager()->Update();
    EXPECT_EQ(Find(handle), nullptr) << "gone after 30 frames up";
}

TEST_F(GimmickWeather, TheBackgroundAnswersTheWeatherAndTheHubSearchesItsSet)
{
    background.LoadWeatherParams(WeatherJson().c_str());
    EXPECT_EQ(background.GetWeatherKind(), kWeatherNone);
    Weather().SetWeather(kWeatherTailwind);
    EXPECT_EQ(background.GetWeatherKind(), kWeatherTailwind);
    // Filled with 9 so that a component GetWind leaves unwritten would be noticed; y has to come
    // back as 0.
    float wind[3] = {9.0f, 9.0f, 9.0f};
    background.GetWind(wind);
    EXPECT_FLOAT_EQ(wind[0], 0.008f);
    EXPECT_FLOAT_EQ(wind[1], 0.0f);
    Weather().SetWeather(kWeatherNone);
    // The array still holds the tailwind's 0.008, so the 0 below shows that calm weather is
    // written out too.
    background.GetWind(wind);
    EXPECT_FLOAT_EQ(wind[0], 0.0f);

    // The hub's searches go to the background's set.
    GimmickPattern p = Pattern(1, 0, 100);
    p.entries = {Entry("Trampoline", 4.0f)};
    Patterns().SetPatterns({p});
    // With the flag set the trampoline stays at x = 4, which is also the side that counts as ahead
    // in the search below.
    hub->sequence.sideFlag = true;
    Patterns().SpawnPattern(1);
    const float point[3] = {};
    int32_t handle = 0;
    EXPECT_EQ(game_MainGameCommon::GetInstance()->FindStageTarget(1, point, &handle, 1), 1);
    EXPECT_EQ(handle, Patterns().GetStageObjectHandle(0));
    // The pattern holds a trampoline alone, so the search for hands through the hub finds nothing.
    EXPECT_EQ(game_MainGameCommon::GetInstance()->FindStageObjectNear(point, &handle, 0, 1), 0) << "no push hand";
}
