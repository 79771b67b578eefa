// The stage layout file and the back-object definitions: what each reader takes from small
// documents, the lap, type, character and menu filters, and the errors that end a load.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageLayout.h"
#include "TZSrc/Stage/StageObjectNames.h"
#include "TZSrc/Stage/detail/StageJson.h"

using nlohmann::json;

namespace {

// Slot 0 is given character 0, which the "excluded character" and "required character present"
// rows of the placement filter test rely on. Every other field keeps the value the context is
// built with. laps is a count and lap is zero-based, so RunContext(3, 2) stands on the last lap of
// three.
StageBuildContext RunContext(int32_t laps, int32_t lap)
{
    StageBuildContext context;
    context.gameType = kGameTypeRun;
    context.laps = laps;
    context.lap = lap;
    context.characters[0] = 0;
    return context;
}

// The text goes in as pointer and length, the way a loaded file would. Back-object placements
// point into d2 and d3 instead of holding copies, so a test that follows a definition pointer must
// keep both vectors alive as long as the result. With the two lists left empty, no BackObject
// entry can find a definition by name.
StageLayoutPlacements Read(const std::string& text, const StageBuildContext& context,
                           const std::vector<BackObjectDefinition>& d2 = {},
                           const std::vector<BackObjectDefinition>& d3 = {})
{
    return ReadStageLayout(text.data(), text.size(), context, d2, d3);
}

// Sets the name and nothing else; Reset() is not called here. The filter test uses such a
// definition as its base, and its "no checks" row confirms that a freshly built definition carries
// no restriction that would hold it back.
BackObjectDefinition Definition(const char* name)
{
    BackObjectDefinition definition;
    std::snprintf(definition.objectName, sizeof definition.objectName, "%s", name);
    return definition;
}

// Turns a failed load into its message. A load that succeeds gives an empty string, in which no
// expected message can be found, so a caller that searches the result also fails when no error was
// raised. Exceptions not derived from std::exception pass through to the test runner.
std::string ErrorOf(const std::string& text, const StageBuildContext& context)
{
    try {
        Read(text, context);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

}  // namespace

// Pins both forms of the list reader with the same kinds of words. With 3 laps NOTLAST becomes 0
// and 1, with 4 laps NOTFIRST becomes 1, 2 and 3, and HALF of 5 is 2, the integer half. LAST is
// kept as -1 and not turned into a lap number here, so whoever compares laps has to resolve it.
TEST(StageLayout, CheckLapLists)
{
    const struct {
        std::vector<std::string> values;
        int32_t laps;
        bool definitionForm;
        // Zero-based laps in the order they were read. An empty list means no lap restriction,
        // which is why ALL gives one.
        std::vector<int32_t> expected;
    } cases[] = {
        {{"0", "NOTLAST"}, 3, false, {0, 1}},           // NOTLAST replaces the earlier 0
        {{"ALL", "2"}, 3, false, {}},                   // ALL empties and ends the reading
        {{"NOTFIRST"}, 1, false, {1}},                  // one lap: the single value 1
        {{"NOTLAST"}, 1, false, {1}},
        {{"LAST", "HALF"}, 5, false, {-1, 2}},
        {{"1", "NOTLAST", "3"}, 3, false, {0, 1, 3}},   // the layout goes on reading
        {{"1", "NOTLAST", "3"}, 3, true, {0, 1}},       // the definitions stop at NOTLAST
        {{"HALF"}, 5, true, {2}},
        {{"NOTFIRST", "0"}, 4, true, {1, 2, 3}},
        {{" 7x", "-2"}, 3, false, {7, -2}},             // read as std::stoi reads
    };
    for (const auto& c : cases) {
        std::string name;
        for (const auto& v : c.values)
            name += "\"" + v + "\" ";
        // The third argument picks the rule for what follows NOTLAST or NOTFIRST: false keeps
        // appending, true stops. The same words "1", "NOTLAST", "3" thus give 0, 1, 3 in one form
        // and 0, 1 in the other.
        EXPECT_EQ(ParseCheckLap(c.values, c.laps, c.definitionForm), c.expected)
            << name << "laps " << c.laps << (c.definitionForm ? " definition" : " layout");
    }
}

// A bad lap value is not skipped the way an unknown object name is: it throws out of the whole
// read, so no placement of that document survives. The number 3 without quotes fails too, because
// each list element is taken as a string before it is looked at.
TEST(StageLayout, CheckLapTextThatIsNoNumberEndsTheRead)
{
    const StageBuildContext context = RunContext(3, 0);
    // A printf pattern whose %s receives a raw JSON value. The quotes therefore belong to the
    // case's value, which lets the last row put a bare number in the list. Any percent sign added
    // to this text would have to be doubled.
    const char* kEntry = R"({"StageObject": [{"Object": "Hurdle", "Position": [0, 0, 0], "CheckLap": [%s]}]})";
    const struct {
        const char* value;
        const char* message;
    } cases[] = {
        {"\"first\"", "invalid stoi argument"},
        {"\"\"", "invalid stoi argument"},
        {"\"99999999999\"", "stoi argument out of range"},
        {"3", "type must be string, but is number"},
    };
    for (const auto& c : cases) {
        char text[256];
        std::snprintf(text, sizeof text, kEntry, c.value);
        EXPECT_NE(ErrorOf(text, context).find(c.message), std::string::npos) << c.value << ": " << ErrorOf(text, context);
    }
}

// Follows the parsed list through to the decision to place. With 3 laps, LAST is -1 and matches
// lap 2, the last zero-based lap. ["0", "NOTLAST"] becomes 0 and 1, so lap 1 places and lap 2 does
// not. In a one-lap race NOTFIRST parses to the single value 1, which lap 0 cannot equal.
TEST(StageLayout, LapRuleInRunAndSingleLapTypes)
{
    const struct {
        int32_t gameType, laps, lap;
        const char* checkLap;
        bool placed;
    } cases[] = {
        {kGameTypeRun, 1, 0, R"(["NOTFIRST"])", false},   // one lap: NOTFIRST never places
        {kGameTypeRun, 1, 0, R"(["LAST"])", true},        // and LAST always does
        {kGameTypeRun, 3, 1, R"(["LAST"])", false},
        {kGameTypeRun, 3, 2, R"(["LAST"])", true},
        {kGameTypeRun, 3, 2, R"(["0", "NOTLAST"])", false},
        {kGameTypeRun, 3, 1, R"(["0", "NOTLAST"])", true},
        {kGameTypeRun, 3, 1, R"(["ALL", "2"])", true},
        {kGameTypeBasket, 1, 2, R"(["0"])", true},        // one round count: 0 names every round
        {kGameTypeBasket, 1, 2, R"(["1"])", false},
        {kGameTypeBasket, 1, 2, R"(["LAST"])", false},    // only a race has a last lap
    };
    for (const auto& c : cases) {
        // RunContext fills in the race type, so the row's own type has to be written after it.
        StageBuildContext context = RunContext(c.laps, c.lap);
        context.gameType = c.gameType;
        const std::string text = std::string(R"({"StageObject": [{"Object": "Stone", "Position": [0, 0, 0], "CheckLap": )") +
                                 c.checkLap + "}]}";
        // The document holds a single entry, so the number of placements is the yes or no answer
        // of the lap rule.
        EXPECT_EQ(Read(text, context).stageObjects.size(), c.placed ? 1u : 0u)
            << "type " << c.gameType << " laps " << c.laps << " lap " << c.lap << " " << c.checkLap;
    }
}

// Group numbers must run without a gap from 01. Group 04 is absent, so reading stops there and 05
// is not picked up although it exists. Group 03 is empty but present: it counts as a group and
// does not end the search.
TEST(StageLayout, GroupsAreReadUpToTheFirstMissingNumber)
{
    const json document = json::parse(R"({
        "BackObjectGroup01": [{"Object": "a", "Position": [0, 0, 0]}],
        "BackObjectGroup02": [{"Object": "b", "Position": [0, 0, 0]}, {"Object": "c", "Position": [1, 2, 3]}],
        "BackObjectGroup03": [],
        "BackObjectGroup05": [{"Object": "e", "Position": [0, 0, 0]}]})");
    const std::vector<BackObjectGroup> groups = stage_json::ReadBackObjectGroups(document);
    // An ASSERT, since the lines below index the vector and must not run if it is shorter.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].name, "BackObjectGroup01");
    EXPECT_EQ(groups[1].entries.size(), 2u);
    EXPECT_EQ(groups[2].name, "BackObjectGroup03");
}

// A BackObject entry naming a group is replaced by the group's members. Offsets are multiplied by
// the group's scale and added to its position: the tree's x is 10 + 1 * 2 = 12 and its z is 0 + 1
// * 1 = 1. The group's 90 degree turn leaves the offset alone but is added to the member's own
// angle, 90 + 10 = 100. Scales multiply per axis, so 1 * 2 = 2 and 3 * 1 = 3.
TEST(StageLayout, GroupEntryScalesMemberOffsetsWithoutTurningThem)
{
    const std::vector<BackObjectDefinition> d2 = {Definition("flag")};
    const std::vector<BackObjectDefinition> d3 = {Definition("tree"), Definition("flag")};
    const std::string text = R"({
        "BackObjectGroup01": [
            {"Object": "tree", "Position": [1, 0, 1], "Rotate": [0, 10, 0], "Scale": [1, 2, 3], "SetFlag": ["OnFloat"]},
            {"Object": "flag", "Position": [0, 1, 0]},
            {"Object": "nothing", "Position": [0, 0, 0]}],
        "BackObject": [
            {"Object": "BackObjectGroup01", "Position": [10, 0, 0], "Rotate": [0, 90, 0], "Scale": [2, 1, 1]},
            {"Object": "tree", "Position": [5, 6, 7], "SetFlag": ["Unknown"]}]})";
    const StageLayoutPlacements placements = Read(text, RunContext(3, 0), d2, d3);
    ASSERT_EQ(placements.backObjects.size(), 3u);   // "nothing" names no definition
    const BackObjectPlacement& tree = placements.backObjects[0];
    EXPECT_EQ(tree.is3D, 1);
    // Compares addresses: the placement refers to the caller's element itself, so growing or
    // destroying that vector would leave the pointer dangling.
    EXPECT_EQ(tree.definition, &d3[0]);
    EXPECT_FLOAT_EQ(tree.position[0], 12.0f);
    EXPECT_FLOAT_EQ(tree.position[1], 0.0f);
    EXPECT_FLOAT_EQ(tree.position[2], 1.0f);
    EXPECT_FLOAT_EQ(tree.rotation[1], 100.0f);
    EXPECT_FLOAT_EQ(tree.scale[0], 2.0f);
    EXPECT_FLOAT_EQ(tree.scale[2], 3.0f);
    // The bit comes from the member's own SetFlag word "OnFloat". The directly placed tree has an
    // unrecognised word instead, which adds no bit and raises no error.
    EXPECT_EQ(tree.flags, 0x2000u);
    EXPECT_EQ(placements.backObjects[1].is3D, 0);   // the 2D list is searched first
    EXPECT_EQ(placements.backObjects[1].definition, &d2[0]);
    // Placements keep the document's order, with a group's members standing where the group entry
    // was. The single tree thus comes third, after the two members that were found.
    EXPECT_FLOAT_EQ(placements.backObjects[2].position[1], 6.0f);
    EXPECT_EQ(placements.backObjects[2].flags, 0u);
}

// Runs one entry per collision form and then two name cases. ObjectSize changes shape with
// CollisionType: one number for Sphere, three for Box. Whichever size was not read stays at -1, so
// -1 means "not given" and not a real extent.
TEST(StageLayout, StageObjectKeysAndDefaults)
{
    const std::string text = R"({"StageObject": [
        {"Object": "Hurdle", "Position": [1, 2, 3]},
        {"Object": "Stone", "Position": [0, 0, 0], "CollisionType": "Sphere", "ObjectSize": 0.5,
         "Rotate": [0, 1, 0], "Scale": [2, 2, 2], "FodName": "rock", "LaneNum": true},
        {"Object": "Goal", "Position": [0, 0, 0], "CollisionType": "Box", "ObjectSize": [1, 2, 3], "GoalVector": [1, 0, 0]},
        {"Object": "NoSuchKind", "Position": [0, 0, 0]},
        {"Object": "spotlight_up001", "Position": [0, 0, 0]}]})";
    const StageLayoutPlacements placements = Read(text, RunContext(3, 0));
    // NoSuchKind leaves no empty place behind, so the spotlight, fifth in the text, sits at index
    // 3 below.
    ASSERT_EQ(placements.stageObjects.size(), 4u);   // an unknown name is skipped
    const StagePlacement& hurdle = placements.stageObjects[0];
    EXPECT_EQ(hurdle.kind, 2);
    EXPECT_FLOAT_EQ(hurdle.radius, -1.0f);
    EXPECT_FLOAT_EQ(hurdle.boxSize[0], -1.0f);
    EXPECT_FLOAT_EQ(hurdle.scale[1], 1.0f);
    // Without GoalVector the direction is +Z, and without LaneNum the lane is 4. Code that reads a
    // placement cannot tell these defaults from the same values written in the file.
    EXPECT_FLOAT_EQ(hurdle.goalVector[2], 1.0f);
    EXPECT_EQ(hurdle.lane, 4);
    const StagePlacement& stone = placements.stageObjects[1];
    EXPECT_FLOAT_EQ(stone.radius, 0.5f);
    EXPECT_FLOAT_EQ(stone.boxSize[0], -1.0f);
    EXPECT_EQ(stone.meshName, "rock");
    EXPECT_EQ(stone.lane, 1);   // a boolean reads as a number
    const StagePlacement& goal = placements.stageObjects[2];
    EXPECT_FLOAT_EQ(goal.boxSize[2], 3.0f);
    EXPECT_FLOAT_EQ(goal.goalVector[0], 1.0f);
    EXPECT_EQ(placements.stageObjects[3].kind, 64);   // named, but no kind is made for it
}

// The reader leaves shape checks to nlohmann::json and lets its exceptions out. The rows cover a
// size of the wrong shape for its collision type, wrong value types, an entry that is no object,
// required keys that are absent, and text cut off mid-array. Messages are matched as substrings,
// because the library puts an error id and other details around them.
TEST(StageLayout, TypeErrorsOfTheLibraryEndTheRead)
{
    const StageBuildContext context = RunContext(3, 0);
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"StageObject": [{"Object": "Stone", "Position": [0, 0, 0], "CollisionType": "Box", "ObjectSize": 0.5}]})",
         "cannot use at() with number"},
        {R"({"StageObject": [{"Object": "Stone", "Position": [0, "up", 0]}]})", "type must be number, but is string"},
        {R"({"StageObject": [{"Object": 3, "Position": [0, 0, 0]}]})", "type must be string, but is number"},
        {R"({"StageObject": ["Stone"]})", "cannot use operator[] with a string argument with string"},
        {R"({"StageObject": [{"Object": "Stone"}]})", "key 'Position' not found"},
        {R"({"StageObject": [{"Object": "Stone", "Position": [0, 0, 0], "CollisionType": "Sphere"}]})",
         "key 'ObjectSize' not found"},
        {R"({"BackObject": [{"Position": [0, 0, 0]}]})", "key 'Object' not found"},
        {R"({"StageObject": [)", "parse error"},
    };
    for (const auto& c : cases)
        EXPECT_NE(ErrorOf(c.text, context).find(c.message), std::string::npos) << c.text << "\n" << ErrorOf(c.text, context);
}

// A sloped strip is cut into equal pieces, each its own placement of kind 27. From (0, 0, 1) to
// (10, 1, 1) there are 8 pieces, each 10 / 8 = 1.25 long and 1 / 8 = 0.125 high. The x scale is
// the length of one piece along the slope times 0.595. With 5 across there are 4 pieces, again
// 1.25 long but 0.25 high; with 2 across the strip stays whole.
TEST(StageLayout, LaneEffectStrips)
{
    const struct {
        const char* from;
        const char* to;
        size_t pieces;
        // Expected x scale of the first piece, worked out here from the piece's run and rise. For
        // the flat strip the rise is zero, leaving 10 * 0.595 = 5.95.
        float firstScaleX;
    } cases[] = {
        {"[0, 0, 1]", "[10, 1, 1]", 8, std::sqrt(1.25f * 1.25f + 0.125f * 0.125f) * 0.595f},
        {"[0, 0, 1]", "[2, 1, 1]", 1, std::sqrt(4.0f + 1.0f) * 0.595f},
        {"[0, 0, 1]", "[5, 1, 1]", 4, std::sqrt(1.25f * 1.25f + 0.25f * 0.25f) * 0.595f},
        {"[0, 0, 1]", "[10, 0, 1]", 1, 5.95f},   // a flat strip is one piece
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"LaneEffectObject": [{"Object": "LaneEffect", "LaneNum": 2, "Position1": )") +
                                 c.from + R"(, "Position2": )" + c.to + "}]}";
        const StageLayoutPlacements placements = Read(text, RunContext(3, 0));
        ASSERT_EQ(placements.stageObjects.size(), c.pieces) << c.to;
        const StagePlacement& first = placements.stageObjects[0];
        EXPECT_EQ(first.kind, 27);
        EXPECT_EQ(first.lane, 2);
        // Compared with a tolerance, as the square root may be computed with other rounding in the
        // reader than in this table.
        EXPECT_NEAR(first.scale[0], c.firstScaleX, 1e-5f) << c.to;
        EXPECT_FLOAT_EQ(first.scale[1], 0.4f);
        EXPECT_FLOAT_EQ(first.scale[2], 1.0f);
    }
    // Checks the angle and the anchor. A rise of 2 over a run of 2 is 45 degrees about Z, and the
    // single piece is placed at the middle of its ends, so x is 1. LaneNum is left out here, which
    // gives lane 4 as it does for stage objects.
    const StageLayoutPlacements steep =
        Read(R"({"LaneEffectObject": [{"Object": "LaneEffect", "Position1": [0, 0, 0], "Position2": [2, 2, 0]}]})",
             RunContext(3, 0));
    ASSERT_EQ(steep.stageObjects.size(), 1u);
    EXPECT_NEAR(steep.stageObjects[0].rotation[2], 45.0f, 1e-4f);
    EXPECT_FLOAT_EQ(steep.stageObjects[0].position[0], 1.0f);
    EXPECT_EQ(steep.stageObjects[0].lane, 4);
}

// Each lane section accepts just its own object name. The skipped Hurdle does not count when
// guides are numbered: the last guide is fourth in the array but third among guides, so its
// default lane list is 3, not 4. The second guide brings its own NextLanes and still uses up
// number 2. A lane effect entry without Object is passed over, whereas a BackObject entry without
// it ends the load with an error.
TEST(StageLayout, LaneSectionsSkipForeignAndMissingObjects)
{
    const std::string text = R"({
        "LaneGuideObject": [
            {"Object": "LaneGuide", "Position": [0, 0, 0]},
            {"Object": "Hurdle", "Position": [0, 0, 0]},
            {"Object": "LaneGuide", "Position": [1, 0, 0], "NextLanes": [3, 4]},
            {"Object": "LaneGuide", "Position": [2, 0, 0]}],
        "LaneEffectObject": [
            {"Position1": [0, 0, 0], "Position2": [1, 0, 0]},
            {"Object": "Stone", "Position1": [0, 0, 0], "Position2": [1, 0, 0]}]})";
    const StageLayoutPlacements placements = Read(text, RunContext(3, 0));
    ASSERT_EQ(placements.stageObjects.size(), 3u);
    EXPECT_EQ(placements.stageObjects[0].nextLanes, std::vector<int32_t>{1});
    EXPECT_EQ(placements.stageObjects[1].nextLanes, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(placements.stageObjects[2].nextLanes, std::vector<int32_t>{3});   // the third guide
}

// No exception leaves the reader in this case. The Stone read before the bad section is kept,
// while the LaneEffect after it is dropped although its own section is well formed. Contrast this
// with a wrongly typed entry inside an array, which throws and loses everything.
TEST(StageLayout, ASectionThatIsNoArrayEndsTheLaterOnes)
{
    const std::string text = R"({
        "StageObject": [{"Object": "Stone", "Position": [0, 0, 0]}],
        "LaneGuideObject": {"Object": "LaneGuide"},
        "LaneEffectObject": [{"Object": "LaneEffect", "Position1": [0, 0, 0], "Position2": [1, 0, 0]}],
        "BackObject": "not a list"})";
    const StageLayoutPlacements placements = Read(text, RunContext(3, 0));
    ASSERT_EQ(placements.stageObjects.size(), 1u);
    EXPECT_EQ(placements.stageObjects[0].kind, 4);
    EXPECT_TRUE(placements.backObjects.empty());
}

// One document is read under several contexts and the surviving kinds are compared in order: stage
// objects as written, then lane effects. Turning coins off removes kinds 9 and 8 but leaves
// CoinScatter, kind 11. Turning items off removes ItemBox, kind 1, and turning lane effects off
// removes kind 27. A menuState of 1 empties the list whatever the options say.
TEST(StageLayout, RunOptionsAndThePauseMenuFilterKinds)
{
    const std::string text = R"({"StageObject": [
        {"Object": "Coin_Gold", "Position": [0, 0, 0]},
        {"Object": "Coin_Iron", "Position": [0, 0, 0]},
        {"Object": "CoinScatter", "Position": [0, 0, 0]},
        {"Object": "ItemBox", "Position": [0, 0, 0]}],
        "LaneEffectObject": [{"Object": "LaneEffect", "Position1": [0, 0, 0], "Position2": [1, 0, 0]}]})";
    const struct {
        const char* name;
        int32_t gameType;
        bool coins, items, lanes;
        int32_t menuState;
        std::vector<int32_t> kinds;
    } cases[] = {
        {"everything", kGameTypeRun, true, true, true, 0, {9, 8, 11, 1, 27}},
        {"no coins", kGameTypeRun, false, true, true, 0, {11, 1, 27}},
        {"no items, no lane effects", kGameTypeRun, true, false, false, 0, {9, 8, 11}},
        {"options only count in a race", kGameTypeBasket, false, false, false, 0, {9, 8, 11, 1, 27}},
        {"leaving from the pause menu", kGameTypeRun, true, true, true, 1, {}},
    };
    for (const auto& c : cases) {
        // Built anew for every row, so no option carries over from the row before.
        StageBuildContext context = RunContext(3, 0);
        context.gameType = c.gameType;
        context.coinsOn = c.coins;
        context.itemsOn = c.items;
        context.laneEffectsOn = c.lanes;
        context.menuState = c.menuState;
        std::vector<int32_t> kinds;
        for (const StagePlacement& placement : Read(text, context).stageObjects)
            kinds.push_back(placement.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
    }
}

// Reads the same text as a basket stage and then as a race. In basket, Dynamics gives a row
// number, GoalType and DunkAreaType become numbers, and ObjectSizeSub sets hasSubBox. An unknown
// Dynamics name gives row -1 and the entry is still placed.
TEST(StageLayout, BasketDynamicsKeysAreReadOnlyInBasket)
{
    const std::string text = R"({"StageObject": [
        {"Object": "BasketGoal", "Position": [1, 2, 3], "CollisionType": "Box", "ObjectSize": [1, 1, 1],
         "Dynamics": "BasketGoal", "GoalType": "High", "ObjectSizeSub": [2, 2, 2]},
        {"Object": "DunkArea", "Position": [0, 0, 0], "Dynamics": "Elsewhere", "DunkAreaType": "Back",
         "SubPosition": [4, 5, 6]},
        {"Object": "ShowTexture", "Position": [0, 0, 0], "Dynamics": "GoalDirDisp", "GoalType": "Top"}]})";
    StageBuildContext basket = RunContext(1, 0);
    basket.gameType = kGameTypeBasket;
    const StageLayoutPlacements placements = Read(text, basket);
    ASSERT_EQ(placements.stageObjects.size(), 3u);
    const StagePlacement& goal = placements.stageObjects[0];
    EXPECT_TRUE(goal.dynamics);
    EXPECT_EQ(goal.dynamicsRow, 1);
    EXPECT_EQ(goal.goalType, 2);
    EXPECT_TRUE(goal.hasSubBox);
    EXPECT_FLOAT_EQ(goal.subPosition[2], 3.0f);   // no "SubPosition": the position again
    const StagePlacement& dunk = placements.stageObjects[1];
    EXPECT_EQ(dunk.dynamicsRow, -1);   // a row name that is none of the five: no group
    EXPECT_EQ(dunk.dunkAreaType, 2);
    EXPECT_FLOAT_EQ(dunk.subPosition[1], 5.0f);
    // "Top" ends as -1, the same value the field has when GoalType is not read at all, as in the
    // race below.
    EXPECT_EQ(placements.stageObjects[2].goalType, -1);
    EXPECT_EQ(placements.stageObjects[2].dynamicsRow, 3);

    // In a race the entries are still placed, but the keys are ignored: dynamics stays false and
    // goalType stays -1 although the text says "High".
    const StageLayoutPlacements run = Read(text, RunContext(1, 0));
    EXPECT_FALSE(run.stageObjects[0].dynamics);
    EXPECT_EQ(run.stageObjects[0].goalType, -1);
}

namespace {

// Character codes for the character checks; the table's records are put back afterwards.
class BackObjectDefinitionTest : public ::testing::Test {
protected:
    // The readers turn character codes into record indices through a table shared by the whole
    // process. Giving records 3 and 5 known codes makes "ABC" resolve to 3 and "XYZ" to 5 whatever
    // data is loaded. The whole records are saved first, so that TearDown can put everything back.
    void SetUp() override
    {
        saved_[0] = GetCharaDataTable()->records[3];
        saved_[1] = GetCharaDataTable()->records[5];
        std::snprintf(GetCharaDataTable()->records[3].upperCode, 32, "ABC");
        std::snprintf(GetCharaDataTable()->records[5].upperCode, 32, "XYZ");
    }
    // GoogleTest calls this after a failed ASSERT in the test body as well, so the changed codes
    // do not leak into later tests.
    void TearDown() override
    {
        GetCharaDataTable()->records[3] = saved_[0];
        GetCharaDataTable()->records[5] = saved_[1];
    }
    // Inside the TEST_F bodies this hides the free Read above. Reset() comes first so that keys
    // absent from the text show their defaults. The 7 is the entry's position in its file, chosen
    // here so that a test can see it arrive in index. laps matters to CheckLap words such as HALF.
    static BackObjectDefinition Read(const char* text, int32_t laps = 3)
    {
        BackObjectDefinition definition;
        definition.Reset();
        stage_json::ReadBackObjectDefinition(definition, json::parse(text), 7, laps);
        return definition;
    }

private:
    // Element 0 holds record 3 and element 1 holds record 5; SetUp and TearDown must agree on this
    // pairing.
    CharaRecord saved_[2];
};

}  // namespace

// Documents the state a definition has when just its required key is written. The resource name
// falls back to the object name, while the hit resource stays empty instead of copying it. For
// startGate, requiredCharacter and resourceIndex, -1 means none, since 0 would be a usable index.
TEST_F(BackObjectDefinitionTest, AnEntryWithOnlyItsObjectTakesTheDefaults)
{
    const BackObjectDefinition d = Read(R"({"Object": "crate"})");
    EXPECT_STREQ(d.objectName, "crate");
    EXPECT_STREQ(d.resourceName, "crate");
    EXPECT_STREQ(d.hitResourceName, "");
    EXPECT_EQ(d.index, 7);
    EXPECT_EQ(d.collisionKind, BackObjectDefinition::kCollisionNone);
    EXPECT_EQ(d.hitEffect.present, 0);
    EXPECT_EQ(d.hasNormalEffect, 0);
    EXPECT_FLOAT_EQ(d.normalMotionSpeed, 0.75f);
    EXPECT_FLOAT_EQ(d.hitMotionSpeed, 0.75f);
    EXPECT_EQ(d.hitDelayFrame, 1);
    EXPECT_EQ(d.hitAlphaGoal, 255);
    EXPECT_EQ(d.hitAlphaSpeed, 10);
    EXPECT_FLOAT_EQ(d.firstDirection, 180.0f);
    EXPECT_EQ(d.emission, BackObjectDefinition::kNoEmission);
    EXPECT_EQ(d.startGate, -1);
    EXPECT_EQ(d.requiredCharacter, -1);
    EXPECT_EQ(d.resourceIndex, -1);
    EXPECT_EQ(d.normalEffectMaxFrame, 1);
}

// Values below the limit are raised to 1 and reported on stderr with the object's name, so the
// load goes on. The value 1 itself is accepted as it stands, which fixes the limit as inclusive.
TEST_F(BackObjectDefinitionTest, AHitAlphaSpeedBelowOneIsReadAsOneWithAWarning)
{
    for (const char* text : {R"({"Object": "crate", "HitAlphaSpeed": 0})", R"({"Object": "crate", "HitAlphaSpeed": -4})"}) {
        // Each capture has to be closed by GetCapturedStderr before the next one starts, so both
        // calls stay inside the loop around a single Read.
        testing::internal::CaptureStderr();
        const BackObjectDefinition d = Read(text);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(d.hitAlphaSpeed, 1) << text;
        EXPECT_NE(said.find("\"crate\": HitAlphaSpeed"), std::string::npos) << said;
    }
    EXPECT_EQ(Read(R"({"Object": "crate", "HitAlphaSpeed": 1})").hitAlphaSpeed, 1);
}

// The words of CheckCollision are one mixed list: a shape name may stand after other words, as in
// the first row. For a sphere the first size word wins, so SMALL before BIG gives 1.125, and no
// size word gives radius 0. Without a shape the kind stays none and the words are dropped. The box
// row's 0x3d has bits 0 and 2 to 5 set, leaving out the 0x2 of the first row.
TEST_F(BackObjectDefinitionTest, CollisionForms)
{
    const struct {
        const char* words;
        uint8_t kind;
        uint32_t collisionWords;
        float radius;
        const char* partner;
    } cases[] = {
        {R"(["Repeat", "Sphere", "MIDDLE"])", BackObjectDefinition::kCollisionSphere, 0x2, 3.125f, ""},
        {R"(["Sphere", "SMALL", "BIG"])", BackObjectDefinition::kCollisionSphere, 0, 1.125f, ""},
        {R"(["Sphere"])", BackObjectDefinition::kCollisionSphere, 0, 0.0f, ""},
        {R"(["X", "Repeat"])", BackObjectDefinition::kCollisionX, 0, 0.0f, ""},   // words only for Sphere and Box
        {R"(["CheckOtherObj", "bell"])", BackObjectDefinition::kCollisionOther, 0, 0.0f, "bell"},
        {R"(["Box", "CheckOffenceInArea", "NoHitCharaCheck", "CheckCamtoChara", "ReturnNormalWhenNotHit"])",
         BackObjectDefinition::kCollisionBox, 0x3d, 0.0f, ""},
        {R"(["Repeat"])", BackObjectDefinition::kCollisionNone, 0, 0.0f, ""},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"Object": "o", "ObjectSize": [1, 2, 3], "CollisionPosOffSet": [0, 1, 0], "CheckCollision": )") +
                                 c.words + "}";
        const BackObjectDefinition d = Read(text.c_str());
        EXPECT_EQ(d.collisionKind, c.kind) << c.words;
        EXPECT_EQ(d.collisionWords, c.collisionWords) << c.words;
        EXPECT_FLOAT_EQ(d.sphereRadius, c.radius) << c.words;
        EXPECT_STREQ(d.partnerName, c.partner) << c.words;
        EXPECT_FLOAT_EQ(d.collisionOffset[1], 1.0f) << c.words;
        // ObjectSize is present in every document of this loop, yet it is stored for the box kind
        // alone.
        EXPECT_FLOAT_EQ(d.boxSize[2], c.kind == BackObjectDefinition::kCollisionBox ? 3.0f : 0.0f) << c.words;
    }
    // CollisionPosOffSet depends on CheckCollision being present, not on a shape being found: the
    // ["Repeat"] row above keeps its offset with kind none, while here, with no CheckCollision,
    // the offset stays 0.
    EXPECT_FLOAT_EQ(Read(R"({"Object": "o", "CollisionPosOffSet": [0, 1, 0]})").collisionOffset[1], 0.0f);
}

// Puts most optional keys into one entry. CheckLap uses the definition form, so the "3" after
// NOTLAST is lost. The two character keys have opposite meanings: CheckChara lists characters that
// keep the object away, CheckCharaOn names the one that must be present.
TEST_F(BackObjectDefinitionTest, NamesListsAndFlags)
{
    const BackObjectDefinition d = Read(R"({
        "Object": "flagpole", "ResourceID": "pole", "ResourceIDwhenHit": "pole_hit",
        "CheckLap": ["1", "NOTLAST", "3"], "CheckGameType": ["run", "kivtan", "Run"],
        "CheckChara": ["XYZ", "ABC", "QQQ"], "CheckCharaOn": "XYZ",
        "FlagSet": ["EraseOnResult", "FloatWater", "erasesonresult", "DrawCharacterBack2D"],
        "ObjEmission": "Coin_Rainbow", "IsStartGateAction": 6, "HitMotionResetPoint": [3, 4.9, true],
        "HitMotion": "", "HitAction1": "spin", "NormalMotion": "wave", "NormalEffect": "dust",
        "MoveVector": [0, 2, 0], "SetFirstDir": 90, "HitAlphaSpeed": 2})");
    EXPECT_STREQ(d.resourceName, "pole");
    EXPECT_STREQ(d.hitResourceName, "pole_hit");
    EXPECT_EQ(d.laps, (std::vector<int32_t>{0, 1}));
    // Three names give two values; "Run" adds nothing beside "run".
    EXPECT_EQ(d.gameTypes, (std::vector<uint8_t>{1, 5}));
    EXPECT_EQ(d.excludedCharacters, (std::vector<int32_t>{3, 5}));   // character order, unknown codes skipped
    EXPECT_EQ(d.requiredCharacter, 5);
    // Three bits from four words: "erasesonresult" matches no flag name and is passed over without
    // an error.
    EXPECT_EQ(d.flags, (1u << 15) | (1u << 10) | (1u << 22));
    EXPECT_EQ(d.emission, 10);
    EXPECT_EQ(d.startGate, 6);
    // Numbers are converted to integers, so 4.9 loses its fraction and becomes 4, and true becomes
    // 1.
    EXPECT_EQ(d.hitMotionResetPoints, (std::vector<int32_t>{3, 4, 1}));
    EXPECT_EQ(d.hitMotion.present, 0);
    EXPECT_EQ(d.hitAction1.present, 1);
    EXPECT_STREQ(d.hitAction1.name, "spin");
    EXPECT_EQ(d.hasNormalMotion, 1);
    EXPECT_EQ(d.hasNormalEffect, 1);
    EXPECT_FLOAT_EQ(d.moveVector[1], 2.0f);
    EXPECT_FLOAT_EQ(d.firstDirection, 90.0f);
    EXPECT_EQ(d.hitAlphaSpeed, 2);
    // An unknown emission name gives the same value as leaving the key out.
    EXPECT_EQ(Read(R"({"Object": "o", "ObjEmission": "Coin_Platinum"})").emission, BackObjectDefinition::kNoEmission);
    EXPECT_EQ(Read(R"({"Object": "o", "CheckLap": ["HALF"]})", 5).laps, std::vector<int32_t>{2});
}

// The 300 characters are shortened to 127 plus the terminator, not rejected. Names that differ
// only after that point would become equal. The resource name, which falls back to the object name
// here, is cut in the same way.
TEST_F(BackObjectDefinitionTest, LongTextsAreCutToTheirField)
{
    const std::string name(300, 'n');
    const BackObjectDefinition d = Read((R"({"Object": ")" + name + "\"}").c_str());
    EXPECT_EQ(std::strlen(d.objectName), 127u);
    EXPECT_EQ(std::strlen(d.resourceName), 127u);
}

// The index is the position in the file, not in the list an entry lands in. Entries a and d go to
// the 2D list and b and c to the 3D list, so d is second in its list with index 3 and c is second
// in its own with index 2. Is3D may be a number or a boolean, and unlike most keys it is required.
TEST_F(BackObjectDefinitionTest, FileSplitsByIs3DAndCountsPositionsOverBothLists)
{
    const json document = json::parse(R"({"BackObject": [
        {"Object": "a", "Is3D": 0}, {"Object": "b", "Is3D": 1}, {"Object": "c", "Is3D": true}, {"Object": "d", "Is3D": 0}]})");
    std::vector<BackObjectDefinition> d2, d3;
    stage_json::ReadBackObjectDefinitions(document, 1, d2, d3);
    ASSERT_EQ(d2.size(), 2u);
    ASSERT_EQ(d3.size(), 2u);
    EXPECT_EQ(d2[1].index, 3);
    EXPECT_EQ(d3[1].index, 2);
    std::vector<BackObjectDefinition> e2, e3;
    EXPECT_THROW(stage_json::ReadBackObjectDefinitions(json::parse(R"({"BackObject": [{"Object": "a", "Is3D": "yes"}]})"), 1, e2, e3),
                 json::type_error);
    EXPECT_THROW(stage_json::ReadBackObjectDefinitions(json::parse(R"({"BackObject": [{"Object": "a"}]})"), 1, e2, e3),
                 json::out_of_range);
}

// Each row changes one thing from the unrestricted base, so a failure points at a single filter.
// Lap lists follow the layout's rule: {1, 2} rejects lap 0, and -1 accepts lap 2 of 3. The erase
// flags act only together with their state: EraseOnRetire needs menuState 1 and EraseOnResult
// needs resultPending.
TEST_F(BackObjectDefinitionTest, PlacementFilters)
{
    BackObjectDefinition base = Definition("o");
    // Copies the base before changing it, so rows cannot affect one another.
    const auto with = [&](auto change) {
        BackObjectDefinition d = base;
        change(d);
        return d;
    };
    const struct {
        const char* name;
        BackObjectDefinition definition;
        StageBuildContext context;
        bool placed;
    } cases[] = {
        {"no checks", base, RunContext(3, 0), true},
        {"lap list without this lap", with([](auto& d) { d.laps = {1, 2}; }), RunContext(3, 0), false},
        {"last lap", with([](auto& d) { d.laps = {-1}; }), RunContext(3, 2), true},
        {"other game type", with([](auto& d) { d.gameTypes = {3}; }), RunContext(3, 0), false},
        {"this game type", with([](auto& d) { d.gameTypes = {3, 1}; }), RunContext(3, 0), true},
        {"excluded character", with([](auto& d) { d.excludedCharacters = {0}; }), RunContext(3, 0), false},
        {"required character missing", with([](auto& d) { d.requiredCharacter = 5; }), RunContext(3, 0), false},
        {"required character present", with([](auto& d) { d.requiredCharacter = 0; }), RunContext(3, 0), true},
        {"EraseOnRetire while leaving",
         with([](auto& d) { d.flags = BackObjectDefinition::kFlagEraseOnRetire; }),
         [] { auto c = RunContext(3, 0); c.menuState = 1; return c; }(), false},
        {"EraseOnRetire in play", with([](auto& d) { d.flags = BackObjectDefinition::kFlagEraseOnRetire; }),
         RunContext(3, 0), true},
        {"EraseOnResult in the result reload",
         with([](auto& d) { d.flags = BackObjectDefinition::kFlagEraseOnResult; }),
         [] { auto c = RunContext(3, 0); c.resultPending = true; return c; }(), false},
        {"no flag in the result reload", base,
         [] { auto c = RunContext(3, 0); c.resultPending = true; return c; }(), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBackObjectDefinitionActive(c.definition, c.context), c.placed) << c.name;

    // The eating race also checks each slot's team member; a slot out of the match counts
    // for nothing.
    StageBuildContext didaz = RunContext(1, 0);
    // Slot 0 has character 0 with team member 5. Slot 2 has character -1, which marks it as out of
    // the match, so its team member 3 must be ignored. Excluding 5 therefore blocks the object,
    // excluding 3 does not, and requiring 5 is met by the team member although no slot is set to
    // character 5 here.
    didaz.gameType = kGameTypeDidaz;
    didaz.teamMembers[0] = 5;
    didaz.characters[2] = -1;
    didaz.teamMembers[2] = 3;
    EXPECT_FALSE(IsBackObjectDefinitionActive(with([](auto& d) { d.excludedCharacters = {5}; }), didaz));
    EXPECT_TRUE(IsBackObjectDefinitionActive(with([](auto& d) { d.excludedCharacters = {3}; }), didaz));
    EXPECT_TRUE(IsBackObjectDefinitionActive(with([](auto& d) { d.requiredCharacter = 5; }), didaz));
}

// Kinds are positions in the name table, which runs from 0 to 71; one past the end gives a null
// pointer, so callers walking the table can stop there. Lookup goes the other way and is
// case-sensitive: "goal" gives -1 although "Goal" is kind 0. Layout files must spell each name
// exactly as the table does.
TEST(StageObjectNames, TableEndsAndLookups)
{
    EXPECT_STREQ(GetStageObjectName(0), "Goal");
    EXPECT_STREQ(GetStageObjectName(27), "LaneEffect");
    EXPECT_STREQ(GetStageObjectName(71), "airship_title");
    EXPECT_EQ(GetStageObjectName(72), nullptr);
    EXPECT_EQ(FindStageObjectKind("NebanebaFllor"), 12);
    EXPECT_EQ(FindStageObjectKind("goal"), -1);
    EXPECT_EQ(FindStageObjectKind("kivtan_robot_toge"), 63);
}
