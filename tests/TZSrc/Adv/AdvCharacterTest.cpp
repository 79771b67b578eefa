// The story characters: resource slots and handles, draw order, the ground they stand on
// (snapped at creation, landing and falling with their action slots), the action commands
// of the story and their own moves, on the test room of the content tools and the common
// story actions of the test content.
#include "AdvStageTestSupport.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "../Scene/Debug/ReportSandbox.h"
#include "../Scene/Object3D/Object3DTestSupport.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvCharacterManager.h"
#include "TZSrc/Adv/AdvMoveTask.h"
#include "TZSrc/Adv/AdvStageCast.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "support/SourcePaths.h"

using namespace adv_stage_test;
using Scene::Adv::AdvCharacter;
using Scene::Adv::AdvCharacterManager;

namespace {

// kOtherCode is not registered by any test here; it stands for a code that no slot holds.
constexpr int32_t kCode = 3;
constexpr int32_t kOtherCode = 4;

// The test's own actions, beside the common ones.
constexpr const char* kOwnActions = R"({"AnimList": [
 {"ActionName": "went", "InitActionList": [{"Action": "EnableAttribute", "Attribute": "Ground"}],
  "ActionList": [{"Action": "CellBegin", "Image": "_stand", "Frame": 30}]},
 {"ActionName": "if_ground", "ActionList": [
  {"Action": "ActionChange", "NextAction": "went", "Condition": "Ground", "Comp": "EQ"},
  {"Action": "CellBegin", "Image": "_stand", "Frame": 30}]},
 {"ActionName": "if_not_ground", "ActionList": [
  {"Action": "ActionChange", "NextAction": "went", "Condition": "Ground", "Comp": "NE"},
  {"Action": "CellBegin", "Image": "_stand", "Frame": 30}]},
 {"ActionName": "keep", "ActionList": [{"Action": "ActionChange", "NextAction": "KeepAction"},
  {"Action": "CellBegin", "Image": "_stand", "Frame": 30}]},
 {"ActionName": "shadow", "ActionList": [{"Action": "SetShadowPosition", "Position": [0.5]},
  {"Action": "CellBegin", "Image": "_stand", "Frame": 30}]},
 {"ActionName": "speeds", "ActionList": [{"Action": "SetSpeedMax", "Speed": 2500},
  {"Action": "SetGravity", "Gravity": -500}, {"Action": "SetGravityMult", "GravityMult": 5000},
  {"Action": "CellBegin", "Image": "_stand", "Frame": 30}]}
]})";

// Returns the whole file as text. A file that cannot be opened gives an empty string, which SetUp
// turns into a failure.
std::string CommonActions()
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/adv/character/default_anim_adv.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives an empty string when no action is playing, so the result can go straight into a string
// comparison.
const char* Playing(AdvCharacter& c)
{
    const ActionHeader* a = c.GetPlayer().GetCurrent();
    return a != nullptr ? a->name : "";
}

// Builds the background and character managers on one resource manager and enters both in the
// scene reference. There is no room by default, so a character has no ground under it unless the
// test calls UseRoom.
class AdvCharacterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ref->bgManager = &bg;
        ref->characterManager = &characters;
        bg.SetResourceManager(&resources);
        characters.SetResourceManager(&resources);
        // Init comes before the common actions are loaded; the refused-file test repeats this
        // order after its Release.
        characters.Init();
        const std::string common = CommonActions();
        ASSERT_FALSE(common.empty());
        characters.LoadCommonActions(common.data(), common.size());
    }
    void TearDown() override
    {
        // The characters and the background go first, because both were given the resource manager
        // that is emptied last.
        characters.Release();
        bg.Release();
        resources.ReleaseAll();
    }
    // The test room as the current background.
    void UseRoom() { room = std::make_unique<CurrentRoom>(bg, kFirstTestSlot + 10); }
    // Registers the code with three consecutive test slots. The middle one holds the action file,
    // which is where ownActions puts kOwnActions.
    bool Register(int32_t code)
    {
        return characters.RegisterCharacter({code, int32_t(kFirstTestSlot), int32_t(kFirstTestSlot + 1),
                                             int32_t(kFirstTestSlot + 2)});
    }
    // Registers kCode on first use and returns null if the character is refused. The character is
    // made at the origin and only then warped, so any snap to the ground at creation happens at
    // the origin and not at (x, y, z).
    AdvCharacter* Create(const char* handle, float x = 0, float y = 0, float z = 0)
    {
        if (!characters.IsRegistered(kCode)) {
            EXPECT_TRUE(Register(kCode));
        }
        if (!characters.CreateCharacter(kCode, handle))
            return nullptr;
        AdvCharacter* c = characters.FindCharacter(handle);
        const float at[3] = {x, y, z};
        c->Warp(at);
        return c;
    }
    // Steps the whole manager, movement and falling included. Tests that want only the action
    // commands to run call GetPlayer().Update() instead.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            characters.Update();
    }

    report_test::ReportSandbox reports;
    object3d_test::ResourceTables tables;
    SceneReferenceGuard ref;
    game_3DObjectResourceManager resources;
    Scene::Adv::AdvBGManager bg;
    AdvCharacterManager characters;
    // Filled when the fixture is built, so the file is in place before a test registers the code
    // that reads it.
    SlotFile ownActions{kFirstTestSlot + 1, std::string(kOwnActions)};
    // Stays null until UseRoom. Being the last member it is destroyed first, while the background
    // manager it was built with still exists.
    std::unique_ptr<CurrentRoom> room;
};

// Codes and handles are each limited to twelve and must be unique. A refusal returns false and
// leaves the entries made before it usable.
TEST_F(AdvCharacterTest, SlotsAndHandlesRefuseWhatTheyCannotHold)
{
    EXPECT_TRUE(Register(kCode));
    EXPECT_FALSE(Register(kCode)) << "a code once";
    // kCode holds one slot already, so the eleven codes 100 to 110 fill the twelve and 111 is the
    // first without room.
    for (int32_t code = 100; code < 111; ++code)
        EXPECT_TRUE(Register(code)) << code;
    EXPECT_FALSE(Register(111)) << "twelve slots";
    EXPECT_TRUE(characters.IsRegistered(110));
    EXPECT_FALSE(characters.IsRegistered(111));

    EXPECT_FALSE(characters.CreateCharacter(kCode, nullptr));
    EXPECT_FALSE(characters.CreateCharacter(kOtherCode, "x")) << "a code no slot holds";
    EXPECT_FALSE(characters.CreateCharacter(-1, "x"));
    EXPECT_TRUE(characters.CreateCharacter(kCode, "x"));
    EXPECT_FALSE(characters.CreateCharacter(kCode, "x")) << "a handle in use";
    // Starts at 1 because "x" already counts as one of the characters.
    for (int i = 1; i < AdvCharacterManager::kMaxCharacters; ++i)
        EXPECT_TRUE(characters.CreateCharacter(kCode, ("h" + std::to_string(i)).c_str())) << i;
    EXPECT_FALSE(characters.CreateCharacter(kCode, "one more")) << "twelve characters";
    EXPECT_EQ(characters.FindCharacter("X"), nullptr) << "handles are case-sensitive";
    // Removing characters frees their handles but not the registered codes, so later characters
    // can be made without registering again. Tests that loop over cases rely on this.
    characters.RemoveAllCharacters();
    EXPECT_EQ(characters.FindCharacter("x"), nullptr);
    EXPECT_TRUE(characters.IsRegistered(kCode)) << "the slots stay";
}

// Both characters find the common action 100C as well as "went", which exists only in the file of
// their slot, so a name is looked up in both sets.
TEST_F(AdvCharacterTest, TwoHandlesOfOneCodeShareItsTexturesAndActions)
{
    AdvCharacter* a = Create("a");
    AdvCharacter* b = Create("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(characters.GetTextures(kCode), nullptr);
    EXPECT_EQ(characters.GetTextures(kOtherCode), nullptr);
    for (AdvCharacter* c : {a, b}) {
        EXPECT_STREQ(Playing(*c), "100C") << "the neutral slot's common action";
        c->PlayAction("went");
        EXPECT_STREQ(Playing(*c), "went") << "the slot's own action";
    }
}

// Made as b, ba, a and listed as a, b, ba: the order is that of the handle strings, with a prefix
// before the longer name, and not that of creation.
TEST_F(AdvCharacterTest, UpdateAndDrawGoInHandleOrder)
{
    AdvCharacter* b = Create("b");
    AdvCharacter* ba = Create("ba");
    AdvCharacter* a = Create("a");
    std::vector<AdvCharacter*> order;
    characters.GetCharacters(&order);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], a);
    EXPECT_EQ(order[1], b);
    EXPECT_EQ(order[2], ba);
}

// The snap happens in Setup and reaches only a limited distance down: from 90 the character lands
// on the floor at 0, from 120 it stays in the air where it was put.
TEST_F(AdvCharacterTest, ANewCharacterStandsOnTheGroundBelowIt)
{
    UseRoom();
    ASSERT_TRUE(Register(kCode));
    struct Case {
        const char* handle;
        float y;        // where it is put before it is made
        bool grounded;  // snapped at creation
    } cases[] = {{"low", 0.5f, true}, {"high", 90.0f, true}, {"too high", 120.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        // Made at the origin, then set up again where the case puts it.
        ASSERT_TRUE(characters.CreateCharacter(kCode, c.handle));
        AdvCharacter* made = characters.FindCharacter(c.handle);
        const float at[3] = {-1.0f, c.y, 1.0f};
        made->Warp(at);
        // Release and Setup repeat the creation at the warped position. The attributes are cleared
        // in between, so that an on-ground bit from the first creation at the origin cannot pass
        // for a result of this Setup.
        made->Release();
        made->ClearAttribute(~0u);
        made->Setup(kCode, characters.GetTextures(kCode), const_cast<Scene::Adv::AdvCharacterActionDataManager*>(
                                                              characters.GetActions(kCode)));
        EXPECT_EQ(made->HasAttribute(AdvCharacter::kStateOnGround), c.grounded);
        EXPECT_NEAR(made->GetPosition()[1], c.grounded ? 0.0f : c.y, 0.005f);
    }
}

// No room is loaded. Creation finds no ground and leaves the character at y = 0 without marking it
// as falling; the first Update sets the state, switches to the falling action and already moves it
// down.
TEST_F(AdvCharacterTest, WithoutGroundACharacterStaysAndStartsFallingOnTheNextUpdate)
{
    AdvCharacter* c = Create("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetPosition()[1], 0.0f);
    EXPECT_FALSE(c->HasAttribute(AdvCharacter::kStateFalling));
    Frames(1);
    EXPECT_TRUE(c->HasAttribute(AdvCharacter::kStateFalling));
    EXPECT_FALSE(c->HasAttribute(AdvCharacter::kStateLanded | AdvCharacter::kStateOnGround));
    EXPECT_STREQ(Playing(*c), "133C") << "the falling slot's action";
    EXPECT_LT(c->GetPosition()[1], 0.0f);
}

// Landing plays whatever the landing slot names. With the slot emptied the state still changes to
// landed, but the falling action 133C goes on playing.
TEST_F(AdvCharacterTest, LandingPlaysTheLandingSlotAndAnEmptySlotLandsSilently)
{
    UseRoom();
    struct Case {
        const char* landing;   // null: the slot emptied
        const char* playing;   // once landed
    } cases[] = {{"134C", "134C"}, {nullptr, "133C"}, {"went", "went"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.landing != nullptr ? k.landing : "empty");
        // Frees the handle "c" for this case. Without it Create would be refused, return null, and
        // the next line would use that null pointer.
        characters.RemoveAllCharacters();
        AdvCharacter* c = Create("c");
        c->SetActionName(AdvCharacter::kSlotLanding, k.landing);
        // One unit above the floor, and set after creation, so the snap at creation does not apply
        // and the next update starts a fall.
        const float up[3] = {-1.0f, 1.0f, 1.0f};
        c->Warp(up);
        Frames(1);
        ASSERT_TRUE(c->HasAttribute(AdvCharacter::kStateFalling));
        int frames = 0;
        // The cap of 200 frames turns a character that does not land into a failed check instead
        // of an endless loop.
        while (!c->HasAttribute(AdvCharacter::kStateLanded) && frames++ < 200)
            Frames(1);
        EXPECT_TRUE(c->HasAttribute(AdvCharacter::kStateLanded | AdvCharacter::kStateOnGround));
        EXPECT_FALSE(c->HasAttribute(AdvCharacter::kStateFalling));
        EXPECT_STREQ(Playing(*c), k.playing);
        EXPECT_NEAR(c->GetPosition()[1], 0.0f, 0.005f);
        Frames(20);
        EXPECT_NEAR(c->GetPosition()[1], 0.0f, 0.005f) << "stays on the floor";
    }
}

// The action gives only the distance 0.5. Its sign comes from the facing, -0.5 for 0 and 0.5 for
// 1, and the height is the constant kShadowDrop.
TEST_F(AdvCharacterTest, TheShadowFollowsSetShadowPositionMirroredWhenFacingLeft)
{
    struct Case {
        uint8_t facing;
        float x;
    } cases[] = {{0, -0.5f}, {1, 0.5f}};
    for (const Case& k : cases) {
        characters.RemoveAllCharacters();
        AdvCharacter* c = Create("c");
        c->SetFacing(k.facing);
        c->PlayAction("shadow");
        Frames(1);
        EXPECT_FLOAT_EQ(c->GetShadowOffset()[0], k.x) << int(k.facing);
        EXPECT_FLOAT_EQ(c->GetShadowOffset()[1], AdvCharacter::kShadowDrop);
    }
}

// The condition "Ground" tests the landed bit: EQ changes the action when it is set, NE when it is
// clear. KeepAction goes to the neutral slot's action when standing and to the falling slot's when
// falling; if that slot is empty, the current action simply goes on.
TEST_F(AdvCharacterTest, ActionChangeTestsItsConditionAndKeepActionPicksBySlot)
{
    struct Case {
        const char* what;
        const char* action;
        uint32_t state;         // set before the action plays its main list
        const char* falling;    // the falling slot
        const char* playing;
    } cases[] = {
        {"EQ with the bit", "if_ground", AdvCharacter::kStateLanded, "133C", "went"},
        {"EQ without it", "if_ground", 0, "133C", "if_ground"},
        {"NE without it", "if_not_ground", 0, "133C", "went"},
        {"NE with it", "if_not_ground", AdvCharacter::kStateLanded, "133C", "if_not_ground"},
        {"KeepAction standing", "keep", 0, "133C", "100C"},
        {"KeepAction falling", "keep", AdvCharacter::kStateFalling, "133C", "133C"},
        {"KeepAction falling, slot empty", "keep", AdvCharacter::kStateFalling, nullptr, "keep"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        characters.RemoveAllCharacters();
        AdvCharacter* c = Create("c");
        c->SetActionName(AdvCharacter::kSlotFalling, k.falling);
        c->PlayAction(k.action);
        // Set after PlayAction and before the player's update, because that update is what runs
        // the main list and tests the condition.
        c->ClearAttribute(AdvCharacter::kStateLanded | AdvCharacter::kStateFalling);
        c->SetAttribute(k.state);
        // Only the player is stepped. A manager update would find no ground here, mark the
        // character as falling and so change the state under test.
        c->GetPlayer().Update();
        EXPECT_STREQ(Playing(*c), k.playing);
    }
}

// The values in the action file are ten-thousandths: 2500 becomes 0.25, -500 becomes -0.05 and
// 5000 becomes 0.5. Stepping only the player keeps the falling code from changing the record
// before it is read.
TEST_F(AdvCharacterTest, SpeedAndGravityCommandsWriteThePlacementRecord)
{
    AdvCharacter* c = Create("c");
    c->PlayAction("speeds");
    c->GetPlayer().Update();
    EXPECT_FLOAT_EQ(c->PositionBlock().maxSpeed, 0.25f);
    EXPECT_FLOAT_EQ(c->PositionBlock().lastFallStep, -0.05f);
    EXPECT_FLOAT_EQ(c->PositionBlock().gravityScale, 0.5f);
}

// The move visits its points in order, drops its task at the last one and then plays the action
// named for the arrival.
TEST_F(AdvCharacterTest, AWalkOnTheFloorReachesItsLastWaypointAndPlaysItsArrival)
{
    UseRoom();
    AdvCharacter* c = Create("c", -4.0f, 0.0f, -1.0f);
    // Two frames let the character settle on the floor before the walk starts.
    Frames(2);
    c->PlayAction("101C");
    const float points[3][3] = {{-3, 0, -1}, {-2, 0, -2}, {-1, 0, -2}};
    c->StartStraightMove(points, 3, true, 0.0f, "went");
    EXPECT_EQ(c->GetDrawFlip(), 1) << "turned towards +x";
    int frames = 0;
    // A null task marks the end of the move; the cap keeps a walk that gets stuck from hanging the
    // test.
    while (c->GetTask() != nullptr && frames++ < 300)
        Frames(1);
    // The legs are 1, 1.41 and 1 units long, so at 0.1 a frame the walk takes about 35 frames,
    // well below the limit of 60.
    EXPECT_LT(frames, 60) << "0.1 a frame over 3.4 units";
    EXPECT_NEAR(c->GetPosition()[0], -1.0f, 1e-3f);
    EXPECT_NEAR(c->GetPosition()[2], -2.0f, 1e-3f);
    EXPECT_NEAR(c->GetPosition()[1], 0.0f, 0.005f);
    EXPECT_STREQ(Playing(*c), "went");
    Frames(10);
    EXPECT_NEAR(c->GetPosition()[0], -1.0f, 1e-3f) << "stands where it arrived";
}

// The target lies towards -x, which would turn the flip from 1 to 0. It is read with no update in
// between, so the turn is made when the move starts, and a fixed direction prevents it.
TEST_F(AdvCharacterTest, AKeptDirectionIsNotTurnedByAMove)
{
    for (bool fixed : {false, true}) {
        characters.RemoveAllCharacters();
        AdvCharacter* c = Create("c");
        c->SetFacing(1);
        c->SetFixDirection(fixed);
        const float left[1][3] = {{-3, 0, 0}};
        c->StartStraightMove(left, 1, false, 0.2f, "");
        EXPECT_EQ(c->GetDrawFlip(), fixed ? 1 : 0) << fixed;
    }
}

// PlaceAt drops the task and clears the velocity. Otherwise the old move would pull the character
// away from its new place on the next update.
TEST_F(AdvCharacterTest, PlacingACharacterEndsItsRunningMove)
{
    AdvCharacter* c = Create("c");
    const float far[1][3] = {{9, 0, 0}};
    c->StartStraightMove(far, 1, false, 0.1f, "");
    ASSERT_NE(c->GetTask(), nullptr);
    const float there[3] = {2, 0, 2};
    c->PlaceAt(there);
    EXPECT_EQ(c->GetTask(), nullptr);
    EXPECT_EQ(c->GetPosition()[0], 2.0f);
    EXPECT_EQ(c->GetVelocity()[0], 0.0f);
}

// StartThrow itself swaps the landed and on-ground bits for the falling one, before any update.
// Asserting that the character has landed first is what gives this check its meaning.
TEST_F(AdvCharacterTest, AThrowLeavesTheGroundAndLandsOnTheStep)
{
    UseRoom();
    AdvCharacter* c = Create("c", 1.5f, 0.0f, -1.0f);
    Frames(2);
    ASSERT_TRUE(c->HasAttribute(AdvCharacter::kStateLanded));
    const float onStep[3] = {4.2f, content_tools::StoryRoomGeometry::kStepHeight, -0.8f};
    c->StartThrow(onStep, 30);
    EXPECT_TRUE(c->HasAttribute(AdvCharacter::kStateFalling));
    EXPECT_FALSE(c->HasAttribute(AdvCharacter::kStateLanded | AdvCharacter::kStateOnGround));
    // Frame 15 is the middle of the 30-frame flight, so the character has to be clearly in the
    // air. The 20 frames after it leave five to spare for the landing on the step.
    Frames(15);
    EXPECT_GT(c->GetPosition()[1], 0.5f) << "in the air";
    Frames(20);
    EXPECT_TRUE(c->HasAttribute(AdvCharacter::kStateLanded));
    EXPECT_NEAR(c->GetPosition()[0], 4.2f, 0.05f);
    EXPECT_NEAR(c->GetPosition()[1], content_tools::StoryRoomGeometry::kStepHeight, 0.01f);
}

// An emptied slot reads as null, which differs from a reset one that has its default name back.
// Index 7 reads as null too.
TEST_F(AdvCharacterTest, ActionSlotsResetToTheirDefaults)
{
    AdvCharacter* c = Create("c");
    for (int32_t slot = 0; slot < AdvCharacter::kSlotCount; ++slot)
        EXPECT_STREQ(c->GetActionName(slot), AdvCharacter::DefaultAction(slot)) << slot;
    c->SetActionName(AdvCharacter::kSlotMove, "a_name_longer_than_fifteen");
    // Names are cut to fifteen characters, so a longer action name is stored as a different,
    // shorter one.
    EXPECT_STREQ(c->GetActionName(AdvCharacter::kSlotMove), "a_name_longer_t");
    c->SetActionName(AdvCharacter::kSlotMove, nullptr);
    EXPECT_EQ(c->GetActionName(AdvCharacter::kSlotMove), nullptr);
    c->ResetActionName(AdvCharacter::kSlotMove);
    EXPECT_STREQ(c->GetActionName(AdvCharacter::kSlotMove), "101C");
    EXPECT_EQ(c->GetActionName(7), nullptr);
}

// The action is queued behind the current one, and only if the character has it; an unknown name
// leaves the queue empty and an unknown handle is ignored. The stage is not handed the manager,
// yet it finds the character made there.
TEST_F(AdvCharacterTest, LipSyncQueuesTheActionOfTheCharacterWhenItHasIt)
{
    AdvCharacter* c = Create("c");
    Scene::Adv::AdvStageCast stage;
    stage.PlayLipSyncAction("c", "no_such_action");
    EXPECT_EQ(c->GetPlayer().GetQueued(), nullptr);
    stage.PlayLipSyncAction("c", "went");
    ASSERT_NE(c->GetPlayer().GetQueued(), nullptr);
    EXPECT_STREQ(c->GetPlayer().GetQueued()->name, "went");
    EXPECT_STREQ(Playing(*c), "100C") << "the next action, not this one";
    stage.PlayLipSyncAction("nobody", "went");
    EXPECT_EQ(stage.FindCharacter("nobody"), nullptr);
}

// A refused file does not stop the registration: the code gets an empty set of its own, the
// refusal goes to the log, and characters run on the common actions.
TEST_F(AdvCharacterTest, ARefusedActionFileIsReportedAndTheCommonActionsServe)
{
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {{"no JSON", "{\"AnimList\": ["},
                 {"a cell without frames", R"({"AnimList": [{"ActionName": "x", "ActionList": [
                      {"Action": "CellBegin", "Image": "_stand"}]}]})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A sandbox for each case, so the search in the log cannot match the report of the case
        // before.
        report_test::ReportSandbox sandbox;
        // Release also drops the registered codes, without which the second case could not
        // register kCode again. The common actions have to be loaded anew afterwards.
        characters.Release();
        characters.Init();
        const std::string common = CommonActions();
        characters.LoadCommonActions(common.data(), common.size());
        // Has to be in place before Register, which is the call that reads the file and reports
        // it.
        SlotFile broken(kFirstTestSlot + 1, c.text);
        ASSERT_TRUE(Register(kCode));
        EXPECT_NE(sandbox.Log().find("are refused"), std::string::npos)
            << sandbox.Log();
        AdvCharacter* made = Create("c");
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(Playing(*made), "100C");
        // Asking for an action that neither set has leaves nothing playing; the character does not
        // stay in 100C.
        made->PlayAction("went");
        EXPECT_STREQ(Playing(*made), "") << "the own set is empty";
    }
}

} // namespace
