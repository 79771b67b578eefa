// The collision manager's frame against fake bodies on small stage meshes: the order of
// the steps and reactions, the surface dispatch, the item passes, the shadows, and the
// pair tests between bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/Collision/StageMeshQueries.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Scene/Collision/CollisionTestSupport.h"
#include "TZSrc/Scene/Collision/FakeCollisionBodies.h"

namespace {

using namespace collision_test;
using plat::math::Vec3;
namespace hits = stage_hits;


// The real manager runs against fake bodies that write each reaction as a line of text into a log.
// Tests either compare the log, or pick lines from it by a piece of their text, such as "drop-".
// Because the fakes answer from plain fields, a test states a whole situation by setting those
// fields and then calls one step or the whole frame.
class CollisionManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result record is global and keeps the last ledge corner and contact, so it is
        // emptied on both sides of every test.
        GetCollisionResultRecord() = CollisionResultRecord{};
        manager.SetBodies(&bodies);
        manager.SetManagers(&characters, &background, &items, &effects);
        // A floor over world x 0..32, z 0..32 (mesh z -32..0).
        AddFloor(floorSource, 0, 32, -32, 0, 0);
        floor = Build(floorSource);
        // The manager gets the mesh through the bodies. Tests that need other ground point this at
        // a mesh of their own.
        bodies.stage = &floor;
    }
    void TearDown() override { GetCollisionResultRecord() = CollisionResultRecord{}; }

    // Marks a slot as present and gives it a movement from previous to position. Other fields keep
    // their values, so a second call in the same test moves the character without clearing its
    // status or action.
    FakeCollisionBodies::Character& Player(int32_t i, Vec3 position, Vec3 previous)
    {
        FakeCollisionBodies::Character& c = bodies.characters[size_t(i)];
        c.exists = true;
        c.position = position;
        c.previous = previous;
        return c;
    }
    // For a missing line the expectation fails and the log's size is returned. That is larger than
    // any real index, so the comparisons after it can still run.
    size_t IndexOf(const std::string& line) const
    {
        const auto it = std::find(bodies.log.begin(), bodies.log.end(), line);
        EXPECT_NE(it, bodies.log.end()) << "missing: " << line;
        return size_t(it - bodies.log.begin());
    }

    gameCharacterManager characters{false};
    gameBGManager background;
    game_ItemManager items;
    NoHitEffects effects;
    FakeCollisionBodies bodies;
    gameCollisionManager manager;
    CollisionMeshSource floorSource;
    CollisionMesh floor;
};

TEST_F(CollisionManager, TheFrameRunsItsStepsInOrder)
{
    // The step from 0.2 to -0.1 crosses the floor at height 0, which makes this a landing. Player
    // 1 stays at height 1 and supplies the "off-stage" line and the target for the effect.
    Player(0, {4, -0.1f, 4}, {4, 0.2f, 4}).shadow = true;
    Player(1, {20, 1, 20}, {20, 1, 20}); // in the air, no contact
    FakeCollisionBodies::Item item;
    item.position = {8, -0.05f, 8};
    item.previous = {8, 0.3f, 8};
    item.inPlay = true;
    bodies.items.push_back(item);
    FakeCollisionBodies::Object touched;
    touched.position = {4, 0, 4};
    touched.category = 9;
    touched.size = {1, 1, 1};
    bodies.objects.push_back(touched);
    FakeCollisionBodies::Effect effect;
    // Effects in these tests carry bit 7 (0x80) as well as the bit for their kind of hit. The
    // centre is on player 1, far from player 0, so exactly one hit is expected.
    effect.flags = 0x80 | (1u << 10);
    effect.centre = {20, 1, 20};
    bodies.effects.push_back(effect);

    EXPECT_EQ(manager.Update(), 1);
    const size_t cleared = IndexOf("clear-stage-contact 0");
    // A landing puts the character 0.012 above the floor, not on it, so the floor at 0 is reported
    // as 0.0120.
    const size_t landed = IndexOf("floor 0 4.0000 0.0120 4.0000");
    const size_t contact = IndexOf("stage-contact 0");
    const size_t reset = IndexOf("reset-stage-contact 0");
    const size_t touch = IndexOf("touch-object 9 0");
    const size_t onStage = IndexOf("on-stage 0");
    const size_t offStage = IndexOf("off-stage 1");
    const size_t itemFloor = IndexOf("item-floor 0 8.0000 0.0119 8.0000");
    const size_t after = IndexOf("item-after 0");
    const size_t hit = IndexOf("effect-hit 0 1");
    // The comparisons form a chain, each line before the next, so together they fix the order of
    // the whole frame.
    EXPECT_LT(cleared, landed);
    EXPECT_LT(landed, contact);
    EXPECT_LT(contact, reset) << "stage before stage objects";
    EXPECT_LT(reset, touch);
    EXPECT_LT(touch, onStage);
    EXPECT_LT(onStage, offStage);
    EXPECT_LT(offStage, itemFloor) << "characters before items";
    EXPECT_LT(itemFloor, after);
    EXPECT_LT(after, hit) << "effects after the items' post-collision step";
    EXPECT_TRUE(bodies.Lines("shadow 0").size() == 1) << "a floor hit sets the shadow";
    EXPECT_EQ(bodies.Lines("try-touch").size(), 1u) << "the character's reaction answered 0";
}

// A basketball shot in its hit state (on its planned path) never meets the stage, on its way
// up or down: only its shadow follows it (the shot's own path ends at the goal or leaves
// the court). Once out of that state it meets the floor again.
TEST_F(CollisionManager, AShotInItsHitStateOnlyRefreshesItsShadow)
{
    bodies.gameType = 3;
    FakeCollisionBodies::Item shot;
    shot.ball = shot.thrown = shot.thrownBall = shot.hitState = true;
    shot.inPlay = shot.shadow = true;
    shot.state = 26;
    for (const bool rising : {true, false}) {
        SCOPED_TRACE(rising ? "rising" : "coming down");
        shot.previous = {8, rising ? -0.05f : 0.3f, 8};
        shot.position = {8, rising ? 0.3f : -0.05f, 8};
        // The item is copied in again for each direction, so nothing the first frame changed
        // reaches the second.
        bodies.items = {shot};
        bodies.log.clear();
        manager.Update();
        EXPECT_TRUE(bodies.Lines("item-floor").empty());
        // The shadow is asked for on the way up only. Coming down, the shot has already passed
        // below the floor, to -0.05.
        if (rising) {
            EXPECT_FALSE(bodies.Lines("item-shadow 0").empty()) << "its shadow is kept on the floor below it";
        }
    }
    bodies.items[0].hitState = false;
    bodies.items[0].state = 0;
    bodies.log.clear();
    manager.Update();
    EXPECT_FALSE(bodies.Lines("item-floor 0").empty()) << "a loose ball lands";
}

TEST_F(CollisionManager, AMissingReferenceSwitchesItsStepsOff)
{
    Player(0, {4, -0.1f, 4}, {4, 0.2f, 4});
    FakeCollisionBodies::Item item;
    item.position = {8, -0.05f, 8};
    item.previous = {8, 0.3f, 8};
    bodies.items.push_back(item);
    // Without the character and item managers neither kind of body is handled, although the fakes
    // still hold one of each.
    manager.SetManagers(nullptr, &background, nullptr, &effects);
    manager.Update();
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(bodies.log.empty()) << bodies.log.front();

    // The fakes still offer a stage mesh here. The missing background alone must keep the stage
    // steps from using it.
    manager.SetManagers(&characters, nullptr, &items, &effects);
    manager.Update();
    EXPECT_TRUE(bodies.Lines("floor").empty()) << "no background, no stage mesh";
    EXPECT_TRUE(bodies.Lines("item-floor").empty());
    EXPECT_FALSE(bodies.Lines("off-stage 0").empty()) << "the contact words still run";
}

TEST_F(CollisionManager, SurfaceReactionsFollowTheDispatchOrder)
{
    Player(0, {4, 0, 4}, {4, 0, 4});
    // The step wall takes its height from this stored corner: the hit point (1, 2, 3) becomes (1,
    // 0.5, 3), while the other reactions keep the point as it is.
    GetCollisionResultRecord().ledgeCorner = {0, 0.5f, 0};
    const Vec3 point{1, 2, 3};
    // The order of the reactions is fixed by the manager, not by the order of the bits. The
    // closing "flags 15" is all four surface bits together, handed to the character after the
    // single reactions.
    manager.ApplyStageHitToCharacter(hits::kStepWall | hits::kBasicWall | hits::kPlainWall | hits::kBasicFloor, 0,
                                     point, nullptr);
    const std::vector<std::string> expected = {
        "corner 0 1.0000 2.0000 3.0000", "step-wall 0 1.0000 0.5000 3.0000", "wall 0 1.0000 2.0000 3.0000",
        "basic-wall 0 1.0000 2.0000 3.0000", "floor 0 1.0000 2.0000 3.0000", "clear-status 0", "flags 15 0",
    };
    EXPECT_EQ(bodies.log, expected);

    // Exactly the basic floor: the fall refresh comes first; an extra offset places the
    // point at the character's X/Z plus the offset.
    bodies.log.clear();
    // With an offset, X and Z come from the character and Y from the hit: 4 + 0.5 = 4.5, 2 from
    // the point, and 4 + 0.25 = 4.25.
    const Vec3 extra{0.5f, 0, 0.25f};
    manager.ApplyStageHitToCharacter(hits::kBasicFloor, 0, point, &extra);
    const std::vector<std::string> floorOnly = {"refresh 0", "floor 0 4.5000 2.0000 4.2500", "clear-status 0",
                                                "flags 1 0"};
    EXPECT_EQ(bodies.log, floorOnly);

    // A boost floor boosts only in play or at the end; elsewhere it is a floor.
    bodies.log.clear();
    // Outside the boost phase the boost surface acts as a plain floor. The second surface still
    // gets its own reaction, and each of the two refreshes the fall. 576 is 512 + 64, the two bits
    // that were passed.
    bodies.boostPhase = false;
    manager.ApplyStageHitToCharacter(hits::kBoostFloor | hits::kFloorKind9, 0, point, nullptr);
    const std::vector<std::string> boost = {"floor 0 1.0000 2.0000 3.0000", "refresh 0", "floor9 0 1.0000 2.0000 3.0000",
                                            "refresh 0", "flags 576 0"};
    EXPECT_EQ(bodies.log, boost);
}

TEST_F(CollisionManager, CourtLinesSetZonesWithoutPushingInBasketOnly)
{
    CollisionMeshSource court;
    // The last argument is the surface kind, and kind n arrives as bit n of the flags. Kind 12
    // therefore appears as 4096 in the last check.
    AddFloor(court, 0, 32, -32, 0, 0, 12);
    CollisionMesh mesh = Build(court);
    bodies.stage = &mesh;
    Player(0, {4, -0.2f, 4}, {4, 0.2f, 4});
    bodies.gameType = 3;
    manager.CollideCharacterStage(0, &mesh, true, false, nullptr);
    EXPECT_EQ(bodies.Lines("zone").size(), 1u);
    EXPECT_EQ(bodies.Lines("zone12 0").size(), 1u);
    EXPECT_TRUE(bodies.Lines("floor").empty());
    EXPECT_TRUE(bodies.Lines("push").empty()) << "the character keeps its place";
    bodies.log.clear();
    // In another game type the same surface causes no zone reaction, but its bit is still passed
    // on.
    bodies.gameType = 1;
    manager.CollideCharacterStage(0, &mesh, true, false, nullptr);
    EXPECT_TRUE(bodies.Lines("zone").empty());
    EXPECT_EQ(bodies.Lines("flags 4096 0").size(), 1u) << "the bits still reach the character";
}

TEST_F(CollisionManager, WallsStepsAndCornersReachTheirReactions)
{
    CollisionMeshSource s = floorSource;
    AddWall(s, 10, -32, 0, -1, 6, 1);  // a basic wall at x 10
    AddWall(s, 20, -32, 0, -1, 0.4f, 3); // a step 0.4 high at x 20
    CollisionMesh mesh = Build(s);
    bodies.stage = &mesh;
    // The movement from 9.8 to 10.2 crosses the wall at x 10, and the character is put back to
    // about 9.998, on the side it came from.
    Player(0, {10.2f, 1, 4}, {9.8f, 1, 4});
    manager.CollideCharacterStage(0, &mesh, true, false, nullptr);
    ASSERT_EQ(bodies.Lines("basic-wall").size(), 1u);
    // The first 18 characters are the name, the player and X to three decimals, so the rounding of
    // later digits does not matter.
    EXPECT_EQ(bodies.Lines("basic-wall")[0].substr(0, 18), "basic-wall 0 9.998") << "pushed back in front";

    bodies.log.clear();
    // The character's height of 0.2 is below the step's top at 0.4, so it meets the step from the
    // side.
    Player(0, {20.2f, 0.2f, 4}, {19.8f, 0.2f, 4});
    manager.CollideCharacterStage(0, &mesh, true, false, nullptr);
    ASSERT_EQ(bodies.Lines("step-wall").size(), 1u);
    // Heights in the mesh are kept in steps of 1/4096. 0.4 is 1638.4 steps, cut to 1638, and 1638
    // / 4096 = 0.3999.
    EXPECT_NE(bodies.Lines("step-wall")[0].find(" 0.3999 "), std::string::npos) << "the step's top (0.4 in 1/4096 steps): " << bodies.Lines("step-wall")[0];
    EXPECT_TRUE(bodies.Lines("corner").empty());

    // Strict probes of a Basket stage object's mesh mark the wall contact.
    bodies.log.clear();
    bodies.gameType = 3;
    Player(0, {10.2f, 1, 4}, {9.8f, 1, 4});
    // The fourth argument asks for the strict probes. With them a wall hit also marks the wall
    // contact, which the earlier calls left alone.
    manager.CollideCharacterStage(0, &mesh, true, true, nullptr);
    EXPECT_EQ(bodies.Lines("wall-contact 0").size(), 1u);
}

TEST_F(CollisionManager, TheShadowProbeLooksEightUnitsDown)
{
    FakeCollisionBodies::Character& c = Player(0, {4, 5, 4}, {4, 5.1f, 4});
    c.shadow = true;
    manager.CollideCharacterStage(0, &floor, true, false, nullptr);
    ASSERT_EQ(bodies.Lines("shadow 0").size(), 1u);
    // The line carries the ground's height with the landing distance added. X and Z are 0 here,
    // although the character stands at 4, 4.
    EXPECT_EQ(bodies.Lines("shadow 0")[0], "shadow 0 0.0000 0.0120 0.0000");

    bodies.log.clear();
    // Both positions are raised together, so the character does not move and only the probe
    // straight down could find the ground, 9 below.
    c.position = {4, 9, 4};
    c.previous = {4, 9, 4};
    manager.CollideCharacterStage(0, &floor, true, false, nullptr);
    EXPECT_TRUE(bodies.Lines("shadow").empty()) << "the ground is more than 8 below";

    // A character that touched the stage elsewhere this frame keeps its shadow.
    bodies.log.clear();
    c.position = {4, 5, 4};
    // Everything else matches the first case, where the ground was in reach, so the flag alone
    // keeps the shadow from changing.
    c.stageContact = true;
    manager.CollideCharacterStage(0, &floor, true, false, nullptr);
    EXPECT_TRUE(bodies.Lines("shadow").empty());
}

TEST_F(CollisionManager, AnItemsSecondPassProbesHigher)
{
    FakeCollisionBodies::Item item;
    // The first pass tests -0.03 and lands at 0.0119. The second tests 0.02 higher, at -0.01, is
    // still under the floor, and takes its 0.02 off again: 0.0119 - 0.02 = -0.0081.
    item.position = {8, -0.03f, 8};
    item.previous = {8, 0.1f, 8};
    item.shadow = true;
    bodies.items.push_back(item);
    manager.CollideItemStage(0, &floor, false, nullptr);
    const std::vector<std::string> landings = bodies.Lines("item-floor 0");
    ASSERT_EQ(landings.size(), 2u) << "0.03 under the floor, 0.01 under it 0.02 higher";
    EXPECT_EQ(landings[0], "item-floor 0 8.0000 0.0119 8.0000");
    EXPECT_EQ(landings[1], "item-floor 0 8.0000 -0.0081 8.0000") << "the second lowered by its 0.02";
    // Floor contact and shadow are reported once for the item, however many passes landed.
    EXPECT_EQ(bodies.Lines("item-on-floor 0").size(), 1u);
    EXPECT_EQ(bodies.Lines("item-shadow 0").size(), 1u);

    // Only the first pass reaches the floor: the passes end, the item is on the floor.
    bodies.log.clear();
    // Now the second pass tests -0.01 + 0.02 = 0.01, which is above the floor, so only the first
    // lands.
    bodies.items[0].position = {8, -0.01f, 8};
    manager.CollideItemStage(0, &floor, false, nullptr);
    EXPECT_EQ(bodies.Lines("item-floor 0").size(), 1u);
    EXPECT_EQ(bodies.Lines("item-on-floor 0").size(), 1u);
}

TEST_F(CollisionManager, HeldItemsAndWaitingThrownBallsStayOffTheStage)
{
    FakeCollisionBodies::Item held;
    held.position = {8, -0.05f, 8};
    held.previous = {8, 0.3f, 8};
    held.held = true;
    // Each item is copied from the one before and changed in one or a few fields. All three cross
    // the floor in the same way, so only being held or waiting can keep them off it.
    FakeCollisionBodies::Item waiting = held;
    waiting.held = false;
    waiting.thrownBall = true;
    waiting.state = 41;
    waiting.stateAge = 9; // threshold 8 + 2 not reached
    FakeCollisionBodies::Item settled = waiting;
    settled.stateAge = 10;
    bodies.items = {held, waiting, settled};
    manager.Update();
    EXPECT_TRUE(bodies.Lines("item-floor 0").empty());
    EXPECT_TRUE(bodies.Lines("item-floor 1").empty());
    // The items are walked backwards, so item 2 is cleared before item 0.
    EXPECT_FALSE(bodies.Lines("item-floor 2").empty()) << "settled long enough";
    // From the last item to the first.
    EXPECT_LT(IndexOf("item-clear-floor 2"), IndexOf("item-clear-floor 0"));
}

TEST_F(CollisionManager, SlipAreasOffTheStageAreRemovedInBasket)
{
    bodies.gameType = 3;
    // The first area lies 0.4 above the floor, close enough for its size of 1 to count as on the
    // stage. The second floats at height 5 and is removed in the same frame.
    FakeCollisionBodies::Object on;
    on.category = 23;
    on.position = {4, 0.4f, 4};
    on.previous = {4, 0.45f, 4};
    on.size = {1, 1, 1};
    FakeCollisionBodies::Object off = on;
    off.position = {4, 5, 4};
    off.previous = {4, 5, 4};
    bodies.objects = {on, off};
    manager.Update();
    EXPECT_EQ(bodies.Lines("object-on-stage 0").size(), 1u);
    EXPECT_TRUE(bodies.Lines("object-on-stage 1").empty());
    EXPECT_TRUE(bodies.Lines("remove-object 0").empty());
    EXPECT_EQ(bodies.Lines("remove-object 1").size(), 1u);
}

TEST_F(CollisionManager, BodiesOnOnePointPartByHalfTheirReachInRedorore)
{
    bodies.gameType = 2;
    Player(0, {3, 0, 4}, {3, 0, 4});
    // The two are 0.005 apart, too close for the line between them to give a useful direction, so
    // the push takes its direction from the character's own position.
    Player(1, {3.005f, 0, 4}, {3.005f, 0, 4});
    manager.CollideCharacterBodies();
    const std::vector<std::string> pushes = bodies.Lines("push 0");
    ASSERT_EQ(pushes.size(), 1u);
    const Vec3 moved = bodies.characters[0].position;
    const float length = std::hypot(moved.x - 3.0f, moved.z - 4.0f);
    // The position (3, 4) has length 5, so the negated direction is (-0.6, -0.8). A push of 0.495
    // moves the character by about -0.297 in X and -0.396 in Z.
    EXPECT_NEAR(length, 0.495f, 1e-4f);
    EXPECT_LT(moved.x, 3.0f) << "along the negated direction of its own position";
    EXPECT_LT(moved.z, 4.0f);

    // Elsewhere the sphere test's halves push both.
    bodies.log.clear();
    bodies.gameType = 1;
    Player(0, {3, 0, 4}, {3, 0, 4});
    // The distance is 0.6 and the two radii add up to 1, so the overlap of 0.4 is shared, 0.2 to
    // each.
    Player(1, {3.6f, 0, 4}, {3.6f, 0, 4});
    manager.CollideCharacterBodies();
    EXPECT_NEAR(bodies.characters[0].position.x, 3.0f - 0.2f, 1e-3f);
    EXPECT_NEAR(bodies.characters[1].position.x, 3.6f + 0.2f, 1e-3f);
    // A jumping character is not pushed.
    bodies.log.clear();
    bodies.characters[1].status = 16;
    // They still overlap at this distance, so only the jumping status explains why there is no
    // push.
    bodies.characters[1].position = {3.5f, 0, 4};
    manager.CollideCharacterBodies();
    EXPECT_TRUE(bodies.Lines("push").empty());
}

TEST_F(CollisionManager, AnEffectHitsEachPlayerOnce)
{
    Player(0, {4, 0, 4}, {4, 0, 4});
    Player(1, {4.2f, 0, 4}, {4.2f, 0, 4});
    // All three players are within reach of the effect, so ownership and invulnerability alone
    // decide who is spared.
    Player(2, {4.1f, 0, 4}, {4.1f, 0, 4}).invulnerable = true;
    FakeCollisionBodies::Effect effect;
    effect.flags = 0x80 | (1u << 10);
    effect.centre = {4, 0, 4};
    effect.owner = 0;
    bodies.effects.push_back(effect);
    manager.CollideEffectsCharacters();
    // The second call finds player 1's bit still set in the effect's flags and passes over it. Bit
    // 12 is the one for player 1.
    manager.CollideEffectsCharacters();
    EXPECT_TRUE(bodies.Lines("effect-hit 0 0").empty()) << "not its owner";
    EXPECT_EQ(bodies.Lines("effect-hit 0 1").size(), 1u) << "once, its bit stays set";
    EXPECT_TRUE(bodies.Lines("effect-hit 0 2").empty()) << "invulnerable";
    EXPECT_TRUE(bodies.effects[0].flags & (1u << 12));

    // A box effect that misses hits nobody.
    bodies.log.clear();
    // The whole effect is replaced, which also removes the owner and the bits of players already
    // hit. The miss is therefore due to the distance of 5 alone.
    bodies.effects[0] = {};
    bodies.effects[0].flags = 0x80 | (1u << 8);
    bodies.effects[0].centre = {9, 0, 4};
    manager.CollideEffectsCharacters();
    EXPECT_TRUE(bodies.Lines("effect-hit").empty());
}

TEST_F(CollisionManager, OnlyADeeperDishReplacesTheCarriedOne)
{
    Player(0, {4, 0, 4}, {4, 0, 4}).carriedDish = 7;
    FakeCollisionBodies::Dish carried;
    carried.id = 7;
    carried.position = {4.5f, 0, 4};
    FakeCollisionBodies::Dish equal = carried;
    equal.id = 8;
    // Both dishes are 0.5 from the player, one on each side. A tie keeps the carried dish, so the
    // player does not swap back and forth between two equal ones.
    equal.position = {3.5f, 0, 4};
    bodies.dishes = {carried, equal};
    manager.CollideDishesCharacters();
    EXPECT_TRUE(bodies.Lines("take-dish").empty()) << "equally deep";

    FakeCollisionBodies::Dish deeper = carried;
    deeper.id = 9;
    // At 0.2 this dish is nearer than the carried one at 0.5, so it replaces it.
    deeper.position = {4, 0, 4.2f};
    bodies.dishes.push_back(deeper);
    manager.CollideDishesCharacters();
    EXPECT_EQ(bodies.Lines("take-dish 9 0").size(), 1u);

    // Without a carried dish the first dish touched is taken.
    bodies.log.clear();
    // With empty hands the order of the list decides: dish 7 is taken although dish 9 lies deeper.
    bodies.characters[0].carriedDish = 0;
    manager.CollideDishesCharacters();
    EXPECT_EQ(bodies.Lines("take-dish 7 0").size(), 1u);
}

TEST_F(CollisionManager, TheCharacterProbeServesTheCharactersAndTheHub)
{
    // Without the match's background the manager answers from its bodies' stage mesh.
    const float from[3] = {4, 1, 4}, to[3] = {4, -1, 4};
    float point[3] = {};
    uint32_t flags = 0;
    EXPECT_TRUE(manager.HitCheckStageSegment(from, to, point, &flags, ~0u));
    EXPECT_EQ(flags, hits::kBasicFloor);
    // The mesh stores Z negated, so the hit has to be turned back before it is returned: 4, not
    // -4.
    EXPECT_FLOAT_EQ(point[2], 4.0f) << "world Z";
    flags = 0;
    // The mask limits which surfaces may answer. The floor under the segment is not among the step
    // wall bits, so the probe reports no hit.
    EXPECT_FALSE(manager.HitCheckStageSegment(from, to, point, &flags, hits::kStepWallBits)) << "masked out";
    float normal[3] = {};
    EXPECT_TRUE(manager.HitCheckStage(from, to, point, normal));
    EXPECT_NEAR(normal[1], 1.0f, 1e-5f);
    float a = 0, b = 0;
    // The curve y = a x^2 + b x starts at the origin. Height 1 at x 1 and height 0 at x 2 give a =
    // -1 and b = 2: -1 + 2 = 1 and -4 + 4 = 0.
    const float start[3] = {0, 0, 0}, apex[3] = {1, 1, 0}, target[3] = {2, 0, 0};
    EXPECT_TRUE(manager.FitJumpParabola(start, apex, target, &a, &b));
    EXPECT_NEAR(a, -1.0f, 1e-5f);
    EXPECT_NEAR(b, 2.0f, 1e-5f);
}

TEST_F(CollisionManager, TheCourtClampPutsBodiesBackOnTheViewEdge)
{
    bodies.gameType = 3;
    bodies.clampPhase = true;
    bodies.viewEdge = 10.0f;
    // Characters may go 6 beyond the view edge at 10, so 17 is pulled back to 16 and 15 may stay.
    // With status 0x800000 the allowance is gone and 12 becomes 10.
    Player(0, {17, 0, 4}, {17, 0, 4});                 // past 10 + 6
    Player(1, {15, 0, 4}, {15, 0, 4});                 // within the allowance
    Player(2, {12, 0, 4}, {12, 0, 4}).status = 0x800000; // no allowance
    FakeCollisionBodies::Item ball;
    ball.kind = 12;
    // The ball is past the left edge and gets no allowance either: -11 becomes -10.
    ball.position = {-11, 0, 4};
    bodies.items.push_back(ball);
    manager.ClampToCourt();
    EXPECT_FLOAT_EQ(bodies.characters[0].position.x, 16.0f);
    EXPECT_FLOAT_EQ(bodies.characters[1].position.x, 15.0f);
    EXPECT_FLOAT_EQ(bodies.characters[2].position.x, 10.0f);
    EXPECT_FLOAT_EQ(bodies.items[0].position.x, -10.0f);
}

TEST_F(CollisionManager, AttacksReachFromTheAttackersFrontOncePerVictim)
{
    FakeCollisionBodies::Character& attacker = Player(0, {4, 0, 4}, {4, 0, 4});
    // Status bit 8 marks a character in the middle of an attack. The attack's sphere is centred
    // 0.3 in front of it, at x 4.3.
    attacker.status = 8;
    Player(1, {5.2f, 0, 4}, {5.2f, 0, 4});  // 0.9 from the sphere's centre at x 4.3
    Player(2, {2.9f, 0, 4}, {2.9f, 0, 4});  // 1.4 behind the centre: out of reach
    // This player is only 0.7 from the centre and would be hit, but buff 23 keeps it out.
    Player(3, {5.0f, 0, 4}, {5.0f, 0, 4}).buffs = {23};
    manager.CollideCharacterAttacks();
    EXPECT_EQ(bodies.Lines("attack-hit"), std::vector<std::string>{"attack-hit 0 1"});
    // The attacker remembers its victims in hitTargets, so an attack that lasts several frames
    // hits a player once.
    manager.CollideCharacterAttacks();
    EXPECT_EQ(bodies.Lines("attack-hit").size(), 1u) << "not again in the same attack";

    // In Basket the attack sphere has no offset, and special actions box.
    bodies.log.clear();
    bodies.gameType = 3;
    // The list from the first part would keep player 1 from being hit again, so it is emptied
    // before the Basket cases.
    attacker.hitTargets.clear();
    attacker.status = 8 | 0x800000;
    manager.CollideBasketAttacks();
    EXPECT_TRUE(bodies.Lines("attack-hit").empty()) << "1.2 apart: 0.3 + 0.75 does not reach";
    // Action 163 is tested as a box made from attackExtent instead of a sphere, and the victim is
    // moved to 0.5 from the attacker to lie in it.
    attacker.action = 163;
    attacker.attackExtent = {0.3f, 4, 4};
    bodies.characters[1].position = {4.5f, 0, 4};
    manager.CollideBasketAttacks();
    EXPECT_EQ(bodies.Lines("attack-hit 0 1").size(), 1u);
}

TEST_F(CollisionManager, ItemsMeetCharactersWithinHalfAUnit)
{
    Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Item near, cooling, hitBefore;
    // All three items are in the same place and share one id, so it is the number of lines that
    // shows two of them were passed over: the one cooling down and the one that has already hit
    // this player.
    near.position = {4.6f, 0, 4};
    cooling = near;
    cooling.coolingDown = true;
    hitBefore = near;
    hitBefore.hitPlayers = {0};
    bodies.items = {near, cooling, hitBefore};
    bodies.fastForward = false;
    // The switch stops the meeting of items and characters altogether. The same items are then
    // tried again with it on.
    manager.Update();
    EXPECT_TRUE(bodies.Lines("pick-up").empty()) << "only while the match runs at speed";
    bodies.fastForward = true;
    manager.Update();
    EXPECT_EQ(bodies.Lines("pick-up"), std::vector<std::string>{"pick-up 0 0"});
}

TEST_F(CollisionManager, BasketBallsMeetTheHandBoxThenTheGuardBox)
{
    bodies.gameType = 3;
    FakeCollisionBodies::Character& c = Player(0, {4, 0, 4}, {4, 0, 4});
    // The hand box and the guard box are 2 apart in Z, so each ball position below can lie in one
    // of them only.
    c.handOffset = {4.8f, 1, 4};
    c.handBox = {1, 0.5f, 1};
    c.guardOffset = {4, 1, 6};
    c.guardBox = {1, 1, 1};
    FakeCollisionBodies::Item ball;
    ball.ball = true;
    ball.kind = 12;
    ball.position = {5.2f, 1, 4};
    bodies.items = {ball};
    manager.CollideBasketItemsCharacters();
    EXPECT_EQ(bodies.Lines("catch-ball"), std::vector<std::string>{"catch-ball 0 0"}) << "the hand box";

    // Guarding against a shot: the hand misses, the guard box catches it and the guard
    // flag goes (the shot is blocked).
    bodies.log.clear();
    // Action 152 is the guard. The shot at z 6.3 is out of the hand's reach and inside the guard
    // box.
    c.action = 152;
    FakeCollisionBodies::Item& shot = bodies.items[0];
    shot.id = 6;
    shot.thrown = true;
    shot.hitState = true;
    shot.position = shot.shotStart = {4, 1, 6.3f};
    manager.CollideBasketItemsCharacters();
    EXPECT_EQ(bodies.Lines("block-ball"), std::vector<std::string>{"block-ball 0"});
    EXPECT_TRUE(bodies.Lines("steal-shot").empty());
    // The hand meets a guarded shot: the guard flag stays and the shot is taken over.
    bodies.log.clear();
    // A blocked shot marks the character, and while the mark stands no second block is made. It is
    // cleared so that the next contact counts.
    c.blockedShot = false;
    shot.position = shot.shotStart = {5.2f, 1, 4};
    manager.CollideBasketItemsCharacters();
    EXPECT_EQ(bodies.Lines("steal-shot"), std::vector<std::string>{"steal-shot 6 0"});
    // Jumping players and out-of-play items meet nothing.
    bodies.log.clear();
    // The ball is made loose again, so it could be caught, and only the jump (action 125) or being
    // out of play prevents it.
    shot.thrown = shot.hitState = false;
    c.action = 125;
    manager.CollideBasketItemsCharacters();
    c.action = 0;
    shot.outOfPlay = true;
    manager.CollideBasketItemsCharacters();
    EXPECT_TRUE(bodies.Lines("catch-ball").empty());
    EXPECT_TRUE(bodies.Lines("steal-shot").empty());
    EXPECT_TRUE(bodies.Lines("block-ball").empty());
}

TEST_F(CollisionManager, ABallMovingUpNeverScores)
{
    bodies.gameType = 3;
    FakeCollisionBodies::Object goal;
    goal.category = 15;
    goal.shapeKind = 0;
    goal.size = {0.5f, 0.5f, 0.5f};
    goal.position = {10, 3, 4};
    bodies.objects = {goal};
    FakeCollisionBodies::Item ball;
    ball.ball = true;
    ball.inPlay = true;
    ball.state = 45;
    ball.position = {10, 3.1f, 4}; // inside the goal's sphere
    // The position lies inside the goal's sphere throughout this test, so the sign of the vertical
    // speed alone decides whether the ball enters.
    ball.move = {0, 0.05f, 0};
    bodies.items = {ball};
    manager.CollideItemsStageObjects();
    EXPECT_TRUE(bodies.Lines("ball-enter").empty()) << "on its way up";

    bodies.items[0].move = {0, -0.05f, 0};
    manager.CollideItemsStageObjects();
    EXPECT_EQ(bodies.Lines("ball-enter"), std::vector<std::string>{"ball-enter 0 0"});

    // A hoop that asks for the ring: a shot that misses it hits the rim.
    bodies.log.clear();
    // This hoop also asks whether the shot passes the ring. The aim point equals the ball's
    // position, so the shot has arrived and is judged now: without the ring it sounds and hits the
    // rim.
    bodies.objects[0].hoop = 2;
    bodies.items[0].hitState = true;
    bodies.items[0].aim = {10, 3.1f, 4};
    manager.CollideItemsStageObjects();
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"sound 60 -1", "ring-hit 0 0"}));
    bodies.log.clear();
    bodies.items[0].passesRing = true;
    manager.CollideItemsStageObjects();
    EXPECT_EQ(bodies.log, std::vector<std::string>{"ball-enter 0 0"});
    // A shot still closing in on its aim point is left alone.
    bodies.log.clear();
    // The aim point is 2.1 below the ball, which is moving down towards it, so the shot is not yet
    // judged, even though it is inside the goal.
    bodies.items[0].aim = {10, 1.0f, 4};
    manager.CollideItemsStageObjects();
    EXPECT_TRUE(bodies.log.empty());
}

TEST_F(CollisionManager, BeltsMoveLandedItemsAndGoalsOffGiveNoContact)
{
    bodies.gameType = 3;
    FakeCollisionBodies::Object belt;
    belt.category = 29;
    belt.shapeKind = 1;
    belt.size = {4, 1, 4};
    belt.position = {4, 0, 4};
    // An item that has landed inside the belt's shape is carried on by this vector once per call:
    // 4 becomes 4.1.
    belt.beltPush = {0.1f, 0, 0};
    FakeCollisionBodies::Object goal;
    goal.category = 15;
    goal.position = {4, 0, 4};
    // A goal that is switched off gives no contact, although it stands exactly on the player. The
    // belt in the same place does.
    goal.enabled = false;
    bodies.objects = {belt, goal};
    FakeCollisionBodies::Item item;
    item.inPlay = true;
    item.position = {4, 0.2f, 4};
    item.landed = true;
    bodies.items = {item};
    manager.CollideItemsStageObjects();
    EXPECT_NEAR(bodies.items[0].position.x, 4.1f, 1e-6f);
    Player(0, {4, 0, 4}, {4, 0, 4});
    EXPECT_FALSE(manager.CollideCharacterStageObject(0, 1)) << "a goal that is not enabled";
    EXPECT_TRUE(manager.CollideCharacterStageObject(0, 0));
}

TEST_F(CollisionManager, SurvivalBulletsAndDropsMeetThePlayerEnemiesAndEachOther)
{
    bodies.gameType = 5;
    Player(0, {4, 0, 4}, {4, 0, 4});
    CollisionBullet enemyBall;
    enemyBall.alive = enemyBall.hit = enemyBall.enemy = enemyBall.cancel = true;
    enemyBall.shape = 1;
    enemyBall.direction = 2;              // flies towards -X: tested 0.1 further along
    enemyBall.position = {4.55f, 0, 4};   // centre 4.45: 0.45 from the player, 0.3 + 0.2 reach
    enemyBall.size = {0.2f, 0.2f, 0.2f};
    CollisionBullet shot;
    shot.alive = shot.hit = shot.cancel = true;
    shot.direction = 1;
    shot.position = {9.5f, 0.5f, 4};      // centre 10: inside the enemy box
    shot.previous = {9.4f, 0.5f, 4};
    // A shot is tested half its length ahead of its position: 9.5 + 0.5 = 10, the middle of the
    // enemy.
    shot.size = {1, 0.5f, 0.5f};
    bodies.bullets = {enemyBall, shot};
    FakeCollisionBodies::Object enemy, proof;
    enemy.category = 45;
    enemy.shapeKind = 1;
    enemy.position = {10, 0.5f, 4};
    proof = enemy;
    proof.category = 3;
    bodies.objects = {enemy, proof};
    // The second object stands in the same box as the enemy. Only its entry in this list keeps the
    // shot from hitting it.
    bodies.bulletProof = {1};
    FakeCollisionBodies::Drop near, far;
    near.position = {4.1f, 0.2f, 4};
    far.position = {6, 0.2f, 4};
    far.falling = true;
    // The drop falls from 0.3 to -0.05 and so crosses the floor in this frame.
    far.previous = {6, 0.3f, 4};
    far.position = {6, -0.05f, 4};
    bodies.drops = {near, far};
    manager.Update();
    EXPECT_EQ(bodies.Lines("bullet-hit-player"), std::vector<std::string>{"bullet-hit-player 0 0"});
    EXPECT_EQ(bodies.Lines("bullet-hit-enemy"), std::vector<std::string>{"bullet-hit-enemy 1 0"})
        << "the bullet-proof cone is left alone";
    EXPECT_EQ(bodies.Lines("collect-drop"), std::vector<std::string>{"collect-drop 0"});
    EXPECT_FALSE(bodies.Lines("drop-floor 1").empty()) << "a falling drop lands";
    EXPECT_TRUE(bodies.Lines("bullet-cancel").empty()) << "5 apart";

    // Two cancelling bullets that meet both cancel.
    bodies.log.clear();
    // The shot is moved next to the enemy ball's centre at 4.45. Both carry the cancel mark, and
    // each of them gets its own line.
    bodies.bullets[1].position = {4.0f, 0, 4};
    bodies.bullets[1].direction = 0;
    manager.CollideBulletsBullets();
    EXPECT_EQ(bodies.Lines("bullet-cancel").size(), 2u);

    // After the run ends, the player meets nothing.
    bodies.log.clear();
    bodies.quitWord = 1;
    // The drop was collected in the first frame, so it is made active again. Otherwise its absence
    // would not show that the ended run is the reason.
    bodies.drops[0].active = true;
    manager.Update();
    EXPECT_TRUE(bodies.Lines("bullet-hit-player").empty());
    EXPECT_TRUE(bodies.Lines("collect-drop").empty());

    // A drop falling while the player is down or after the run ends still lands on the ground,
    // and is not collected.
    for (const bool down : {true, false}) {
        bodies.log.clear();
        bodies.quitWord = down ? 0 : 1;
        bodies.characters[0].down = down;
        bodies.drops[0].active = true;
        bodies.drops[1].active = true;
        manager.Update();
        EXPECT_TRUE(bodies.Lines("collect-drop").empty()) << down;
        EXPECT_FALSE(bodies.Lines("drop-floor 1").empty()) << "down " << down << ": a falling drop lands";
    }
    bodies.quitWord = 0;
    bodies.characters[0].down = false;
}

TEST_F(CollisionManager, BasketPairsBlockBumpAndStandTheirGround)
{
    bodies.gameType = 3;
    FakeCollisionBodies::Character& shooter = Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Character& guard = Player(1, {5.2f, 0, 4}, {5.2f, 0, 4});
    // Action 140 is a shot and 152 the guard. Their boxes of 1.5 and 1 reach (1.5 + 1) / 2 = 1.25,
    // just more than the distance of 1.2.
    shooter.action = 140;
    guard.action = 152;
    manager.CollideBasketBodies();
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"block-shot 1", "shot-blocked 0"})) << "1.5 + 1 boxes reach 1.25";

    bodies.log.clear();
    shooter.action = 112; // a dash into the guard's 1.0
    manager.CollideBasketBodies();
    EXPECT_EQ(bodies.log, std::vector<std::string>{"dash-bump 1 0"});

    // Plain pushes: one standing its ground leaves the whole push to the other.
    bodies.log.clear();
    shooter.action = 0;
    guard.action = 0;
    guard.position = {4.6f, 0, 4};
    // With status 0x800000 the shooter stands its ground. The overlap at a distance of 0.6 is 0.4,
    // and the guard takes all of it, from 4.6 to 5.0.
    shooter.status = 0x800000;
    manager.CollideBasketBodies();
    EXPECT_FLOAT_EQ(bodies.characters[0].position.x, 4.0f);
    EXPECT_NEAR(bodies.characters[1].position.x, 4.6f + 0.4f, 1e-3f);

    // Action 144 is bumped; a bump kind comes back to the bumper.
    bodies.log.clear();
    shooter.status = 0;
    // The last push moved the guard out of reach, so it is put back before the next pair is tried.
    guard.position = {4.6f, 0, 4};
    shooter.action = 144;
    guard.bumpKind = 2;
    manager.CollideBasketBodies();
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"bumped-by 12 0", "bump-done 2 1"}));

    // Buff 11 turns the push into an attack.
    bodies.log.clear();
    shooter.action = 0;
    // The buff is on player 1, so player 1 becomes the attacker, although neither of the two is
    // attacking.
    guard.buffs = {11};
    manager.CollideBasketBodies();
    EXPECT_EQ(bodies.Lines("attack-hit"), std::vector<std::string>{"attack-hit 1 0"});
}

TEST_F(CollisionManager, StageObjectTouchesFollowTheGameType)
{
    Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Object goal, shout, trampoline;
    goal.category = 15;
    goal.position = {4, -1, 4}; // the goal sphere meets the character's, raised by 1
    shout.category = 37;
    shout.position = {4, 0, 4};
    trampoline.category = 25;
    trampoline.position = {9, 0, 4};
    // The trampoline stands at x 9 and its shape is shifted by -5, which puts it on the player at
    // x 4.
    trampoline.trampolineOffset = {-5, 0, 0};
    bodies.objects = {goal, shout, trampoline};
    // Contact and reaction are separate: the goal is met and the call returns true, but with no
    // hoop state set the player's reaction does not run.
    EXPECT_TRUE(manager.CollideCharacterStageObject(0, 0));
    EXPECT_TRUE(bodies.Lines("touch-object").empty()) << "a goal at rest is not touched";
    bodies.objects[0].hoop = 4;
    manager.CollideCharacterStageObject(0, 0);
    EXPECT_EQ(bodies.Lines("touch-object 15 0").size(), 1u);
    manager.CollideCharacterStageObject(0, 1);
    // A shouting object is told of the player before the player is told of the object.
    EXPECT_LT(IndexOf("shout 1 0"), IndexOf("touch-object 37 0"));
    EXPECT_TRUE(manager.CollideCharacterStageObject(0, 2)) << "the trampoline's shape moves by its offset";

    // The survival run: hazards hurt unless knocked into the air, pick-ups are picked up.
    bodies.log.clear();
    bodies.gameType = 5;
    FakeCollisionBodies::Object cone, airborne, coin;
    cone.category = 4;
    cone.position = {4, 0, 4};
    airborne = cone;
    airborne.airborne = true;
    coin = cone;
    coin.category = 40;
    bodies.objects = {cone, airborne, coin};
    for (int32_t o = 0; o < 3; ++o)
        manager.CollideCharacterStageObject(0, o);
    // The cone hurts and is then tried as a touch. The one knocked into the air skips the damage
    // but is still tried, and the coin is picked up with neither.
    const std::vector<std::string> expected = {"hazard 0 0", "try-touch 0 0", "try-touch 0 1", "pick-up 2 0"};
    EXPECT_EQ(bodies.log, expected);
}

TEST_F(CollisionManager, KnockEffectsTakeBallsInBasketAndRedorore)
{
    FakeCollisionBodies::Effect knock;
    knock.kind = 15;
    knock.flags = 0x80u | (1u << 29);
    knock.centre = {4, 0, 4};
    // Both effects have the same flags and place, so only kind 15 can be what takes the ball.
    FakeCollisionBodies::Effect plain = knock;
    plain.kind = 3;
    bodies.effects = {plain, knock};
    FakeCollisionBodies::Item ball, held;
    ball.position = {4.5f, 0, 4};
    held = ball;
    // The held ball lies in the same place as the free one and must stay with its holder.
    held.held = true;
    bodies.items = {ball, held};
    bodies.gameType = 1;
    manager.Update();
    EXPECT_TRUE(bodies.Lines("ball-off-field").empty()) << "not in the race";
    bodies.gameType = 2;
    manager.Update();
    EXPECT_EQ(bodies.Lines("ball-off-field"), std::vector<std::string>{"ball-off-field 0"});
}

TEST_F(CollisionManager, BasketKnocksPassOverSomePlayers)
{
    bodies.gameType = 3;
    // All four players stand on the effect's centre. The Basket knock needs status 0x800000 and a
    // character on the ground, which only player 0 has; player 3 has the status but is jumping.
    Player(0, {4, 0, 4}, {4, 0, 4}).status = 0x800000;
    Player(1, {4, 0, 4}, {4, 0, 4});                 // lacks status 0x800000
    Player(2, {4, 0, 4}, {4, 0, 4}).action = 165;    // a special action
    FakeCollisionBodies::Character& air = Player(3, {4, 0, 4}, {4, 0, 4});
    air.status = 0x800000;
    air.action = 125;
    FakeCollisionBodies::Effect knock;
    knock.kind = 15;
    knock.flags = 0x80u | (1u << 10) | (1u << 29);
    knock.centre = {4, 0, 4};
    bodies.effects = {knock};
    manager.CollideEffectsCharacters();
    EXPECT_EQ(bodies.Lines("effect-hit"), std::vector<std::string>{"effect-hit 0 0"});
}

TEST_F(CollisionManager, BuffEffectsReachInvulnerablePlayersWithoutDebuff16)
{
    // A buff reaches its own owner and ignores invulnerability, both of which would stop a harmful
    // effect. Debuff 16 is the one thing that keeps it from player 1.
    Player(0, {4, 0, 4}, {4, 0, 4}).invulnerable = true;
    FakeCollisionBodies::Character& blocked = Player(1, {4, 0, 4}, {4, 0, 4});
    blocked.invulnerable = true;
    blocked.debuffs = {16};
    FakeCollisionBodies::Effect buff;
    buff.buff = true;
    buff.owner = 0;
    buff.flags = 0x80u | (1u << 10);
    buff.centre = {4, 0, 4};
    bodies.effects = {buff};
    manager.CollideEffectsCharacters();
    EXPECT_EQ(bodies.Lines("effect-hit"), std::vector<std::string>{"effect-hit 0 0"}) << "its owner too";
}

TEST_F(CollisionManager, TwoAttacksClashOutsideBasketOnly)
{
    // Both are in the middle of an attack. They bounce off each other and neither takes the hit.
    Player(0, {4, 0, 4}, {4, 0, 4}).status = 8;
    Player(1, {4.5f, 0, 4}, {4.5f, 0, 4}).status = 8;
    manager.AttackHit(0, 1);
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"clash 1", "clash 0"})) << "the victim first";

    bodies.log.clear();
    bodies.gameType = kGameTypeBasket;
    manager.AttackHit(0, 1);
    EXPECT_TRUE(bodies.log.empty()) << "in Basket a clash does nothing";

    // Action 163 goes through an attacking victim.
    bodies.characters[0].action = 163;
    bodies.characters[0].skillKind = 6;
    manager.AttackHit(0, 1);
    EXPECT_EQ(bodies.Lines("take-attack"),
              std::vector<std::string>{"take-attack 1 by 0 power 10 kind 6 right 0 knock 0.50 break 0"});
}

TEST_F(CollisionManager, AttackKindsSidesAndGuardBreak)
{
    bodies.gameType = kGameTypeRedorore;
    FakeCollisionBodies::Character& p = Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Character& q = Player(1, {4.5f, 0, 4}, {4.5f, 0, 4});
    p.velocity = {0.2f, 0, 3};
    p.attackPower = 25;
    p.knockSpeed = 0.75f;
    // Runs one attack and returns what the victim was asked to take, or an empty string if the
    // attack did not get that far.
    auto take = [&]() {
        bodies.log.clear();
        manager.AttackHit(0, 1);
        const std::vector<std::string> lines = bodies.Lines("take-attack");
        return lines.empty() ? std::string() : lines[0];
    };
    // The side comes from the sign of the attacker's X speed. Z is ignored, so (0.2, 0, 3) gives
    // right 1.
    EXPECT_EQ(take(), "take-attack 1 by 0 power 25 kind 0 right 1 knock 0.75 break 0");
    p.action = 243;
    p.velocity = {-0.2f, 0, 0};
    EXPECT_EQ(take(), "take-attack 1 by 0 power 25 kind 1 right 0 knock 0.75 break 0");
    p.action = 172;
    p.velocity = {};
    EXPECT_EQ(take(), "take-attack 1 by 0 power 25 kind 2 right 0 knock 0.75 break 0") << "no X speed: -X";
    p.action = 163;
    p.skillKind = 4;
    EXPECT_EQ(take(), "take-attack 1 by 0 power 25 kind 0 right 0 knock 0.75 break 0") << "skill kind in Basket only";

    p.action = 61;
    EXPECT_EQ(take(), "take-attack 1 by 0 power 25 kind 0 right 0 knock 0.75 break 0") << "action 61 breaks in Run";
    // Outside the run a guard is broken by buff 10 against a victim in action 57.
    p.buffs = {10};
    q.action = 57;
    EXPECT_EQ(take(), "take-attack 1 by 0 power 25 kind 0 right 0 knock 0.75 break 1");
    p.buffs.clear();
    q.action = 0;
    bodies.gameType = kGameTypeRun;
    // In the run the attacker's action 61 breaks on its own, but not against a victim in action
    // 57. The last case adds buff 10 against action 56, and that does not break either.
    EXPECT_EQ(take(), "take-attack 1 by 0 power 25 kind 0 right 0 knock 0.75 break 1") << "the run's diving tackle";
    q.action = 57;
    EXPECT_EQ(take(), "take-attack 1 by 0 power 25 kind 0 right 0 knock 0.75 break 0");
    q.action = 56;
    p.buffs = {10};
    EXPECT_EQ(take(), "take-attack 1 by 0 power 25 kind 0 right 0 knock 0.75 break 0");
}

TEST_F(CollisionManager, AStoppedAttackRecoilsALandedOneMarksTheVictim)
{
    Player(0, {4, 0, 4}, {4, 0, 4});
    // An answer of 1 means that the victim stopped the attack: the attacker recoils and nothing is
    // written about a hit.
    Player(1, {4.5f, 0, 4}, {4.5f, 0, 4}).takeAnswer = 1;
    manager.AttackHit(0, 1);
    EXPECT_EQ(bodies.log, (std::vector<std::string>{
                              "take-attack 1 by 0 power 10 kind 0 right 0 knock 0.50 break 0", "attack-blocked 0"}));

    bodies.log.clear();
    bodies.characters[1].takeAnswer = 0;
    manager.AttackHit(0, 1);
    // A landed attack records the attacker on the victim and the place it came from, which is the
    // attacker's position, before the victim enters the attacker's list.
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"take-attack 1 by 0 power 10 kind 0 right 0 knock 0.50 break 0",
                                                    "last-attacker 0 1", "hit-source 1 4.0000 0.0000 4.0000",
                                                    "attack-hit 0 1"}));
}

TEST_F(CollisionManager, ARedororeTackleStealsTheVictimsBall)
{
    bodies.gameType = kGameTypeRedorore;
    Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Character& q = Player(1, {4.5f, 0, 4}, {4.5f, 0, 4});
    FakeCollisionBodies::Item ball;
    ball.id = 7;
    ball.kind = 11;
    ball.held = true;
    bodies.items = {ball};
    // The hand holds the item's id, not its index in the list. The ball is at index 0 with id 7.
    q.holdItem = 7;
    manager.AttackHit(0, 1);
    // The ball must leave the victim's hands before the attacker takes it, or two characters would
    // hold one ball.
    const size_t landed = IndexOf("attack-hit 0 1");
    EXPECT_LT(landed, IndexOf("drop-held 1"));
    EXPECT_LT(IndexOf("drop-held 1"), IndexOf("take-item 7 0"));

    // Not with the attacker's hands full, not in action 188, not for other kinds, not
    // outside Redorore.
    auto steals = [&]() {
        bodies.log.clear();
        manager.AttackHit(0, 1);
        return !bodies.Lines("take-item").empty();
    };
    q.holdItem = 7;
    bodies.characters[0].holdItem = 3;
    EXPECT_FALSE(steals());
    bodies.characters[0].holdItem = 0;
    q.action = 188;
    EXPECT_FALSE(steals());
    q.action = 0;
    // Only certain kinds can be stolen: 11 and 29 change hands, 5 does not.
    bodies.items[0].kind = 5;
    EXPECT_FALSE(steals());
    bodies.items[0].kind = 29;
    EXPECT_TRUE(steals());
    q.holdItem = 7;
    bodies.characters[0].holdItem = 0;
    bodies.gameType = kGameTypeRun;
    EXPECT_FALSE(steals());
}

TEST_F(CollisionManager, TheEatingRacesSlamDropsTheCarriedDishes)
{
    FakeCollisionBodies::Character& p = Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Character& q = Player(1, {4.5f, 0, 4}, {4.5f, 0, 4});
    p.action = 243;
    // Each dropped dish gets half of the attacker's horizontal speed: 0.4 gives 0.2 and -0.2 gives
    // -0.1.
    p.velocity = {0.4f, 0, -0.2f};
    q.dishSlots = {5, 6};
    manager.AttackHit(0, 1);
    EXPECT_TRUE(bodies.Lines("drop-carried").empty()) << "no eating race";

    bodies.log.clear();
    bodies.eatingRace = true;
    manager.AttackHit(0, 1);
    // The slots are emptied from the last to the first. Slot 1 flies off to +0.5 and slot 0 to
    // -0.5, so the dishes part, and the second one rises at 0.1 where the first had 0.05.
    EXPECT_EQ(bodies.Lines("drop-"),
              (std::vector<std::string>{"drop-carried 1 1", "drop-offset 1 0.5000 0.3000 0.0000",
                                        "drop-velocity 1 0.2000 0.0500 -0.1000", "drop-carried 0 1",
                                        "drop-offset 1 -0.5000 0.3000 0.0000",
                                        "drop-velocity 1 0.2000 0.1000 -0.1000"}));

    bodies.log.clear();
    q.dishSlots = {5, 0};
    manager.AttackHit(0, 1);
    EXPECT_EQ(bodies.Lines("drop-carried"), std::vector<std::string>{"drop-carried 0 1"}) << "only a carried slot";
    bodies.log.clear();
    p.action = 0;
    q.dishSlots = {5, 6};
    manager.AttackHit(0, 1);
    EXPECT_TRUE(bodies.Lines("drop-carried").empty()) << "only the slam drops dishes";
}

TEST_F(CollisionManager, LandedAttacksRecordTheHitHistoryAndCueTheCommentary)
{
    Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Character& q = Player(1, {4.5f, 0, 4}, {4.5f, 0, 4});
    Player(2, {9, 0, 4}, {9, 0, 4});
    Player(3, {9, 0, 9}, {9, 0, 9});
    q.status = 4096;
    manager.AttackHit(0, 1);
    EXPECT_TRUE(bodies.Lines("record-hit").empty()) << "no history";
    EXPECT_TRUE(bodies.Lines("live").empty()) << "the first victim";

    bodies.log.clear();
    bodies.hitHistory = true;
    // The attacker has already hit players 2 and 3 in this attack. Each of them gives one cue when
    // player 1 is added, so two lines are expected.
    bodies.characters[0].hitTargets = {2, 3};
    manager.AttackHit(0, 1);
    EXPECT_EQ(bodies.Lines("record-hit"), std::vector<std::string>{"record-hit 0 1"});
    EXPECT_EQ(bodies.Lines("live"), (std::vector<std::string>{"live 5090 0", "live 5090 0"}))
        << "one cue for each other player already hit";

    bodies.log.clear();
    bodies.characters[0].hitTargets.clear();
    // The history needs status 4096. The extra bit 0x20000 changes the entry written from 0 to 1.
    q.status = 4096 | 0x20000;
    manager.AttackHit(0, 1);
    EXPECT_EQ(bodies.Lines("record-hit"), std::vector<std::string>{"record-hit 1 1"});
    bodies.log.clear();
    q.status = 0;
    manager.AttackHit(0, 1);
    EXPECT_TRUE(bodies.Lines("record-hit").empty()) << "status 4096 only";
}

TEST_F(CollisionManager, ClassFourItemsHurtAnyoneButTheirLastHolder)
{
    Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Item trap;
    trap.class4 = true;
    trap.kind = 8;
    trap.owner = 2;
    // The item belongs to player 2, but the last holder is what protects someone from it, so the
    // first call does nothing to player 0.
    trap.lastHolder = 0;
    trap.position = {4.2f, 0, 4};
    trap.previous = {4.0f, 0, 4};
    bodies.items = {trap};
    manager.ItemHit(0, 0);
    EXPECT_TRUE(bodies.log.empty()) << "its last holder";
    bodies.items[0].lastHolder = 1;
    bodies.items[0].thrown = true;
    manager.ItemHit(0, 0);
    EXPECT_TRUE(bodies.log.empty()) << "a thrown one";

    bodies.items[0].thrown = false;
    manager.ItemHit(0, 0);
    // The damage carries no power, the kind 8, the owner 2 and a closing 1 for an item of this
    // class. The item then rebounds and is marked, so it does not hit the same player again.
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"take-damage 0: 0 0 2 8 2 1", "rebound 0 0", "mark-hit 0 0",
                                                    "mark-counted 0 0"}));

    // Refused: the deletion effect; Redorore's dodging player; the eating race's dishes.
    bodies.log.clear();
    bodies.gameType = kGameTypeRedorore;
    bodies.characters[0].status = 0x800000;
    // An answer of 0 shows the deletion effect, and a dodging player gets its own line. The item
    // still rebounds and is marked.
    bodies.characters[0].damageAnswer = 0;
    bodies.items[0].position = {4, 0, 4};
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"take-damage 0: 0 0 1 8 2 1", "item_delete 0", "dodge-hit 0",
                                                    "rebound 0 0", "mark-hit 0 0", "mark-counted 0 0"}));
    bodies.log.clear();
    bodies.eatingRace = true;
    bodies.characters[0].dishSlots = {3, 4};
    // An answer of -1 means that the hit had no effect, so the dishes stay in the player's hands.
    // With 1 they fly off.
    bodies.characters[0].damageAnswer = -1;
    manager.ItemHit(0, 0);
    EXPECT_TRUE(bodies.Lines("drop-carried").empty()) << "no effect, no drop";
    bodies.characters[0].damageAnswer = 1;
    manager.ItemHit(0, 0);
    // The velocities have no share of an attacker's movement here: each dish goes 0.1 to its own
    // side and 0.1 up.
    EXPECT_EQ(bodies.Lines("drop-"),
              (std::vector<std::string>{"drop-carried 1 0", "drop-offset 0 0.5000 0.3000 0.0000",
                                        "drop-velocity 0 0.1000 0.1000 0.0000", "drop-carried 0 0",
                                        "drop-offset 0 -0.5000 0.3000 0.0000",
                                        "drop-velocity 0 -0.1000 0.1000 0.0000"}));
}

TEST_F(CollisionManager, AThrownItemsDamageIsTheThrowersPowerTimesItsCharge)
{
    bodies.gameType = kGameTypeDidaz;
    Player(0, {4, 0, 4}, {4, 0, 4}).stamina = 20;
    FakeCollisionBodies::Character& thrower = Player(2, {0, 0, 4}, {0, 0, 4});
    thrower.throwBonus = 1.25f;
    thrower.itemPower = 10;
    FakeCollisionBodies::Item can;
    can.thrown = true;
    can.kind = 5;
    can.owner = 2;
    can.lastHolder = 2;
    // The power is damageScale x chargeFactor x throwBonus x itemPower = 1.5 x 2 x 1.25 x 10 =
    // 37.5, cut to 37. The player has 20 stamina left, so the score counts 20 and not 37.
    can.damageScale = 1.5f;
    can.chargeFactor = 2.0f;
    can.chargeLevel = 3;
    // The item moved by (0.3, 0.2, 0.4). The direction leaves out the height: 0.3 / 0.5 = 0.60 and
    // 0.4 / 0.5 = 0.80.
    can.position = {4.3f, 0.2f, 4.4f};
    can.previous = {4.0f, 0.0f, 4.0f};
    bodies.items = {can};
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.log,
              (std::vector<std::string>{"take-damage 0: 37 3 2 5 2 0 dir 0.60 0.00 0.80", "hit-score 2003 2",
                                        "rebound 0 0", "mark-hit 0 0", "mark-counted 0 0", "cooldown 8 0"}))
        << "truncate(1.5 x 2 x 1.25 x 10); the score is at most the stamina left";

    // A piercing item or one in state 27 goes on; the cool-down stops at 60.
    bodies.log.clear();
    bodies.items[0].pierces = true;
    // The charge level also sets how long the item cools down: level 3 gave 8, and level 70 is
    // held at 60.
    bodies.items[0].chargeLevel = 70;
    manager.ItemHit(0, 0);
    EXPECT_TRUE(bodies.Lines("rebound").empty());
    EXPECT_EQ(bodies.Lines("cooldown"), std::vector<std::string>{"cooldown 60 0"});
    bodies.log.clear();
    bodies.items[0].pierces = false;
    bodies.items[0].state = 27;
    manager.ItemHit(0, 0);
    EXPECT_TRUE(bodies.Lines("rebound").empty());

    // Without the thrower's character the throw carries no power and scores nothing.
    bodies.log.clear();
    bodies.items[0].state = 0;
    bodies.items[0].chargeLevel = 3;
    // The power comes from the thrower, so without that character it is 0. The charge level, kind
    // and direction belong to the item and are still passed.
    bodies.characters[2].exists = false;
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.Lines("take-damage"), std::vector<std::string>{"take-damage 0: 0 3 2 5 2 0 dir 0.60 0.00 0.80"});
    EXPECT_TRUE(bodies.Lines("hit-score").empty());

    // Its own thrower and a spent item are not hit.
    bodies.log.clear();
    bodies.characters[2].exists = true;
    // The two reasons are tried one after the other: first the player is the thrower, then the
    // thrower is right again but the item is spent.
    bodies.items[0].owner = 0;
    manager.ItemHit(0, 0);
    bodies.items[0].owner = 2;
    bodies.items[0].canStillHit = false;
    manager.ItemHit(0, 0);
    EXPECT_TRUE(bodies.log.empty());
}

TEST_F(CollisionManager, GameBallHitsCueTheCommentaryAndRecordTheHistory)
{
    bodies.gameType = kGameTypeRun;
    bodies.hitHistory = true;
    Player(0, {4, 0, 4}, {4, 0, 4});
    Player(2, {0, 0, 4}, {0, 0, 4});
    FakeCollisionBodies::Item ball;
    ball.thrown = true;
    ball.kind = 11;
    ball.owner = 2;
    ball.lastHolder = 2;
    bodies.items = {ball};
    manager.ItemHit(0, 0);
    EXPECT_TRUE(bodies.Lines("live").empty()) << "one player marked";
    EXPECT_EQ(bodies.Lines("record-hit"), std::vector<std::string>{"record-hit 5 20"});

    bodies.log.clear();
    // The ball has already counted player 1. With player 0 that makes two, and from then on the
    // commentary is cued for the thrower.
    bodies.items[0].countedPlayers = {1};
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.Lines("live"), std::vector<std::string>{"live 5400 2"}) << "two marked";

    bodies.log.clear();
    // The same hit writes other entries in this game type. A victim without status 0x20000 also
    // clears the thrower's entry 12, and one with it adds entry 11 instead.
    bodies.gameType = kGameTypeRedorore;
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.Lines("record-hit"), (std::vector<std::string>{"record-hit 10 20", "record-hit 9 20"}));
    EXPECT_EQ(bodies.Lines("clear-hit"), std::vector<std::string>{"clear-hit 12 2"});
    bodies.log.clear();
    bodies.characters[0].status = 0x20000;
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.Lines("record-hit"),
              (std::vector<std::string>{"record-hit 10 20", "record-hit 9 20", "record-hit 11 20"}));
    EXPECT_TRUE(bodies.Lines("clear-hit").empty());
}

TEST_F(CollisionManager, AThrownItemThatIsStoppedIsCaughtOrBounces)
{
    bodies.gameType = kGameTypeRedorore;
    bodies.hitHistory = true;
    FakeCollisionBodies::Character& victim = Player(0, {4, 0, 4}, {4, 0, 4});
    Player(2, {0, 0, 4}, {0, 0, 4});
    // An answer of 0 means that the victim stopped the throw. What follows depends on the game
    // type: a catch in Redorore, a bounce and a cool-down in the run.
    victim.damageAnswer = 0;
    FakeCollisionBodies::Item ball;
    ball.thrown = true;
    ball.kind = 11;
    ball.id = 9;
    ball.owner = 2;
    ball.lastHolder = 2;
    bodies.items = {ball};
    manager.ItemHit(0, 0);
    // The ball has not moved, so there is no direction to derive, and -X is passed.
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"take-damage 0: 10 0 1 11 2 0 dir -1.00 0.00 0.00",
                                                    "take-item 9 0", "air-image 0 0", "clear-hit 12 2",
                                                    "record-hit 12 20"}))
        << "Redorore: the victim catches it";
    bodies.log.clear();
    bodies.gameType = kGameTypeRun;
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.Lines("bounce"), std::vector<std::string>{"bounce 0"});
    EXPECT_EQ(bodies.Lines("cooldown"), std::vector<std::string>{"cooldown 8 0"});

    // No effect: marked once outside Redorore; refused: the deletion effect.
    bodies.log.clear();
    victim.damageAnswer = -1;
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.Lines("mark"), std::vector<std::string>{"mark-hit 0 0"});
    bodies.log.clear();
    bodies.gameType = kGameTypeRedorore;
    manager.ItemHit(0, 0);
    // The one line left is the call that offered the damage. No mark follows, so the ball may try
    // this player again.
    EXPECT_EQ(bodies.log.size(), 1u) << "Redorore: nothing";
    bodies.log.clear();
    victim.damageAnswer = -2;
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.Lines("item_delete"), std::vector<std::string>{"item_delete 0"});
}

// A thrown item a unit above a player's feet meets the player: the player stands as a column
// 1.5 tall for throws, in every game type, and the item's sphere is met from its nearest
// point. For a free item to pick up the sphere at the feet stays.
TEST_F(CollisionManager, APlayerMeetsThrowsUpToItsHeight)
{
    Player(0, {4, 0, 4}, {4, 0, 4});
    // Player 1 is the thrower and stands far away, so that the ball has a valid owner which cannot
    // be hit itself.
    Player(1, {0, 0, 0}, {0, 0, 0});
    const struct {
        int32_t type;
        bool thrown;
        Vec3 ball;
        bool met;
    } cases[] = {
        {kGameTypeRedorore, true, {4.7f, 1.0f, 4}, true},   // at the thrower's hand height, 0.7 beside
        {kGameTypeRedorore, true, {4.9f, 1.0f, 4}, false},  // beyond the two radii
        {kGameTypeRedorore, true, {4, 2.2f, 4}, true},      // 0.7 over the head
        {kGameTypeRedorore, true, {4, 2.4f, 4}, false},     // 0.9 over it
        {kGameTypeRedorore, true, {4.7f, 0.0f, 4}, true},   // on the court
        {kGameTypeRedorore, false, {4.7f, 1.0f, 4}, false}, // a free ball: at the feet only
        {kGameTypeRedorore, false, {4.7f, 0.0f, 4}, true},
        {kGameTypeRun, true, {4.7f, 1.0f, 4}, true},    // a runner's item thrown from the hand
        {kGameTypeRun, true, {4, 2.4f, 4}, false},
        {kGameTypeRun, false, {4.7f, 1.0f, 4}, false},  // a free item: at the feet only
        {kGameTypeRun, false, {4.7f, 0.0f, 4}, true},
        {kGameTypeDidaz, true, {4.7f, 1.0f, 4}, true},
        {kGameTypeDidaz, false, {4.7f, 1.0f, 4}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.thrown << " " << c.ball.x << " " << c.ball.y);
        bodies.gameType = c.type;
        FakeCollisionBodies::Item ball;
        ball.kind = c.type == kGameTypeRedorore ? 11 : 2;
        ball.id = 5;
        ball.radius = 0.3f;
        ball.thrown = c.thrown;
        ball.owner = ball.lastHolder = 1;
        ball.position = ball.previous = c.ball;
        bodies.items = {ball};
        bodies.log.clear();
        manager.CollideItemsCharacters();
        // A thrown item shows a meeting as damage, a free one as a pick-up, so the line looked for
        // depends on the case.
        const std::vector<std::string> met = bodies.Lines(c.thrown ? "take-damage 0" : "pick-up");
        EXPECT_EQ(met.size(), c.met ? 1u : 0u) << testing::PrintToString(bodies.log);
    }
}

TEST_F(CollisionManager, AFreeItemIsPickedUpWhenTheCharacterMayAct)
{
    FakeCollisionBodies::Character& c = Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Item can;
    can.id = 4;
    bodies.items = {can};
    manager.ItemHit(0, 0);
    EXPECT_EQ(bodies.log, std::vector<std::string>{"pick-up 4 0"});
    bodies.log.clear();
    c.canTakeAction = false;
    manager.ItemHit(0, 0);
    EXPECT_TRUE(bodies.log.empty());
}

TEST_F(CollisionManager, BasketBallContactCatchesHurtsBlocksOrSteals)
{
    bodies.gameType = kGameTypeBasket;
    FakeCollisionBodies::Character& c = Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Item ball;
    ball.ball = true;
    ball.id = 6;
    ball.kind = 12;
    bodies.items = {ball};
    // The reference stays valid because the list is not replaced again in this test. Changes made
    // through it are what the manager sees.
    FakeCollisionBodies::Item& b = bodies.items[0];
    // Runs one contact and returns the lines it wrote. The log is cleared but the bodies are not,
    // so the marks of one contact are still there for the next.
    auto contact = [&](bool guard) {
        bodies.log.clear();
        manager.BallContact(0, 0, guard);
        return bodies.log;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(contact(false), Lines{"catch-ball 0 0"}) << "a loose ball";
    // The ranges and states that forbid a catch are tried one at a time and put back, so each
    // empty result has a single cause.
    c.action = 70;
    EXPECT_TRUE(contact(false).empty()) << "actions 62..81 catch nothing";
    c.action = 0;
    b.state = 29;
    EXPECT_TRUE(contact(false).empty());
    b.state = 0;
    c.canTakeAction = false;
    EXPECT_TRUE(contact(false).empty());
    c.canTakeAction = true;

    // A launched ball rising in state 34 is left alone; otherwise it counts as thrown.
    b.launch = true;
    b.state = 34;
    // Rising at 0.03 the launched ball is left alone, while at 0.01 it can be caught, so a small
    // upward speed does not count as rising.
    b.move = {0, 0.03f, 0};
    EXPECT_TRUE(contact(false).empty());
    b.move = {0, 0.01f, 0};
    EXPECT_EQ(contact(false), Lines{"catch-ball 0 0"}) << "a thrown ball neither flying nor shot";
    b.launch = false;
    b.state = 0;

    b.thrown = true;
    b.lastHolder = 1;
    b.owner = 0;
    EXPECT_TRUE(contact(false).empty()) << "its own throw";
    b.owner = 1;
    b.flying = true;
    EXPECT_EQ(contact(false), Lines{"take-damage 0: 1 2 2 12 1 0"});
    b.flying = false;
    b.hitState = true;
    // The guard argument decides between two outcomes for the same shot: with it the player takes
    // the shot over, without it the shot is blocked.
    EXPECT_EQ(contact(true), Lines{"steal-shot 6 0"}) << "the guard takes the shot over";
    EXPECT_EQ(contact(false), (Lines{"block-ball 0", "shot-blocked-notice 0"}));
    // The block before this one marked the character, and the mark stops a second one although
    // nothing else changed.
    EXPECT_TRUE(contact(false).empty()) << "one block until it lands";
}

TEST_F(CollisionManager, DamageEffectsPullRedororeVictimsByTheOwnersRole)
{
    FakeCollisionBodies::Character& owner = Player(0, {0, 0, 9}, {0, 0, 9});
    Player(1, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Effect blast;
    blast.owner = 0;
    blast.flags = 0x80u | (1u << 27);
    blast.centre = {6, 0, 6};
    bodies.effects = {blast};
    auto hit = [&]() {
        bodies.log.clear();
        // The flags are set again for every call, so a bit kept for a player already hit cannot
        // affect the next case.
        bodies.effects[0].flags = 0x80u | (1u << 27);
        manager.EffectHit(0, 1);
        return bodies.log;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(hit(), (Lines{"effect-damage 0 1", "effect-hit 0 1"})) << "outside Redorore";
    bodies.gameType = kGameTypeRedorore;
    owner.role = 4;
    // The victim is pulled to the effect's X, 6, and keeps its own Z, 4. Role 7 takes Z from the
    // owner instead, which gives 9.
    EXPECT_EQ(hit(), (Lines{"effect-damage 0 1", "move-to 1 6.0000 0.0000 4.0000", "effect-landed 0 0",
                            "effect-done 0", "effect-hit 0 1"}))
        << "role 4 keeps the victim's Z";
    owner.role = 7;
    EXPECT_EQ(hit()[1], "move-to 1 6.0000 0.0000 9.0000") << "role 7 takes the owner's Z";
    owner.role = 8;
    // The point has the victim's own X and Z, so there is no direction to pull along. The victim
    // is then moved one unit to -X, from 4 to 3, and the point's height is not used.
    bodies.roleEightPoint = {4, 2, 4};
    EXPECT_EQ(hit()[1], "move-to 1 3.0000 0.0000 4.0000") << "on its own spot: one unit towards -X";
    owner.role = 0;
    EXPECT_EQ(hit(), (Lines{"effect-damage 0 1", "effect-landed 0 0", "effect-done 0", "effect-hit 0 1"}));
    // The effect is offered and refused, so neither the pull nor the lines about landing follow.
    // The closing line is written all the same.
    bodies.characters[1].effectAnswer = 0;
    EXPECT_EQ(hit(), (Lines{"effect-damage 0 1", "effect-hit 0 1"})) << "not taken";
}

TEST_F(CollisionManager, StatusKnockPushAndBuffEffects)
{
    Player(0, {0, 0, 9}, {0, 0, 9});
    FakeCollisionBodies::Character& victim = Player(1, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Effect effect;
    effect.owner = 0;
    effect.centre = {5, 1, 6};
    bodies.effects = {effect};
    // The flags choose the kind of effect: bit 28 a status, bit 29 a knock. Push and buff are
    // fields of the effect and are tried with neither bit set.
    auto hit = [&](uint32_t flags) {
        bodies.log.clear();
        bodies.effects[0].flags = flags;
        manager.EffectHit(0, 1);
        return bodies.log;
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(hit(0x80u | (1u << 28)), (Lines{"owner-status 0 1", "effect-hit 0 1"}));

    bodies.gameType = kGameTypeRedorore;
    victim.status = 0x800000;
    EXPECT_EQ(hit(0x80u | (1u << 29)), (Lines{"effect-knock 0 1", "dodge-hit 1", "effect-hit 0 1"}));
    bodies.gameType = kGameTypeBasket;
    bodies.effects[0].kind = 15;
    EXPECT_EQ(hit(0x80u | (1u << 29)),
              (Lines{"effect-knock 0 1", "take-ball-from 1 0", "ball-taken 0", "reset-ball", "effect-hit 0 1"}))
        << "the Basket knock takes the ball";
    // When the victim refuses the knock, its ball stays where it is.
    victim.effectAnswer = 0;
    EXPECT_EQ(hit(0x80u | (1u << 29)), (Lines{"effect-knock 0 1", "effect-hit 0 1"}));

    bodies.effects[0].push = true;
    // With power 2 the player is moved to the centre before the push. With power 1 it is pushed
    // from where it stands.
    bodies.effects[0].power = 2;
    victim.status = 0;
    EXPECT_EQ(hit(0x80u), (Lines{"move-to 1 5.0000 1.0000 6.0000", "effect-push 0 1", "effect-hit 0 1"}));
    victim.status = 2;
    // Mirrored about the player at (4, 4), the centre's X becomes 2 x 4 - 5 = 3 and its Z 2 x 4 -
    // 6 = 2. The height of 1 is kept.
    EXPECT_EQ(hit(0x80u), (Lines{"move-to 1 3.0000 1.0000 2.0000", "effect-push 0 1", "effect-hit 0 1"}))
        << "up high: the centre mirrored about the player";
    bodies.effects[0].power = 1;
    EXPECT_EQ(hit(0x80u), (Lines{"effect-push 0 1", "effect-hit 0 1"}));
    bodies.gameType = kGameTypeRun;
    EXPECT_EQ(hit(0x80u), (Lines{"effect-hit 0 1"})) << "pushes are Basket's";

    bodies.effects[0].push = false;
    bodies.effects[0].buff = true;
    bodies.effects[0].buffKind = 7;
    EXPECT_EQ(hit(0x80u), (Lines{"add-buff 72 1", "effect-hit 0 1"}));
}

TEST_F(CollisionManager, SkillEffectsHitByGameType)
{
    FakeCollisionBodies::Character& owner = Player(0, {0, 0, 9}, {0, 0, 9});
    FakeCollisionBodies::Character& victim = Player(1, {4, 0, 4}, {4, 0, 4});
    owner.runSkillPower = 3;
    owner.basketSkillPower = 6;
    FakeCollisionBodies::Effect skill;
    skill.owner = 0;
    skill.skill = 4;
    skill.centre = {5, 1, 6};
    bodies.effects = {skill};
    auto hit = [&]() {
        bodies.log.clear();
        bodies.effects[0].flags = 0x80u;
        manager.EffectHit(0, 1);
        return bodies.log;
    };
    using Lines = std::vector<std::string>;
    // The number holds the power and the skill together: 3 x 100 + 4 = 304. In Basket the table
    // kind stands between them: 6 x 10000 + 2 x 100 + 4 = 60204.
    EXPECT_EQ(hit(), (Lines{"run-skill 304 1", "effect-hit 0 1"}));
    bodies.gameType = kGameTypeBasket;
    EXPECT_EQ(hit(), (Lines{"skill-hit 60004 1", "effect-hit 0 1"}));
    bodies.basketTableKind = 2;
    EXPECT_EQ(hit(), (Lines{"move-to 1 5.0000 1.0000 6.0000", "hit-source 1 5.0000 1.0000 6.0000",
                            "skill-hit 60204 1", "effect-hit 0 1"}))
        << "kind 2 pulls the player to the centre";
    bodies.gameType = kGameTypeRedorore;
    // The skill does nothing in this game type, but the effect still ends with its hit line.
    EXPECT_EQ(hit(), (Lines{"effect-hit 0 1"}));

    // The eating race: skill 5 turns the player and knocks its dishes loose; buff 27 is
    // spent instead.
    bodies.gameType = kGameTypeDidaz;
    bodies.eatingRace = true;
    bodies.effects[0].skill = 5;
    victim.dishSlots = {0, 3};
    // The centre at x 5 is on the player's +X side and turns it around; at x 3 it turns the player
    // back. The empty slot 0 drops nothing, so only the dish in slot 1 falls.
    EXPECT_EQ(hit(), (Lines{"turn-around 1", "didaz-skill 105 1", "drop-carried 1 1",
                            "drop-offset 1 0.5000 0.3000 0.0000", "drop-velocity 1 0.1000 0.1000 0.0000",
                            "effect-hit 0 1"}));
    bodies.effects[0].centre = {3, 1, 6};
    EXPECT_EQ(hit()[0], "turn-back 1");
    // The buff is used up in place of the whole effect: the player is not turned and keeps its
    // dishes.
    victim.buffs = {27};
    EXPECT_EQ(hit(), (Lines{"remove-buff 27 1", "effect-hit 0 1"}));
    victim.buffs.clear();
    bodies.effects[0].skill = 4;
    EXPECT_EQ(hit(), (Lines{"effect-hit 0 1"}));
}

TEST_F(CollisionManager, CylinderEffectsTestCirclesThenHeight)
{
    Player(0, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Effect ring;
    ring.cylinder = true;
    ring.size = {1, 2, 1};
    bodies.effects = {ring};
    // Gives the effect fresh flags before each try, since a player already hit would otherwise be
    // passed over and every later answer would be false.
    auto hits = [&](Vec3 centre) {
        bodies.log.clear();
        bodies.effects[0].flags = 0x80u;
        bodies.effects[0].centre = centre;
        manager.CollideEffectsCharacters();
        return !bodies.Lines("effect-hit").empty();
    };
    // Seen from above, the circles meet up to 1.3: 1.2 hits and 1.4 misses. Only then is the
    // height compared, which is why the same place at height 3 misses.
    EXPECT_TRUE(hits({5.2f, 0.5f, 4}));
    EXPECT_FALSE(hits({5.4f, 0.5f, 4})) << "the circles part at 1.3";
    EXPECT_FALSE(hits({5.2f, 3, 4})) << "above the hurt box";
    EXPECT_TRUE(hits({4, -1.4f, 4}));

    // A player whose slot takes no part in the match is never hit.
    bodies.characters[0].takesPart = false;
    // This is the same centre that hit at the start of the test, so only the player's part in the
    // match has changed.
    EXPECT_FALSE(hits({5.2f, 0.5f, 4}));
}

TEST_F(CollisionManager, AKnockTakingTheRedororeBallDropsItFromItsHolder)
{
    bodies.gameType = kGameTypeRedorore;
    Player(0, {0, 0, 9}, {0, 0, 9});
    Player(2, {4, 0, 4}, {4, 0, 4});
    FakeCollisionBodies::Effect knock;
    knock.owner = 0;
    bodies.effects = {knock};
    FakeCollisionBodies::Item ball;
    // The ball names player 2 as its last holder. In Redorore that player must let go before the
    // ball leaves the field.
    ball.lastHolder = 2;
    bodies.items = {ball};
    manager.EffectTakesItem(0, 0);
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"drop-held 2", "ball-off-field 0", "ball-taken 0",
                                                    "ball-settled 0"}));
    bodies.log.clear();
    bodies.gameType = kGameTypeBasket;
    manager.EffectTakesItem(0, 0);
    // In Basket no holder is told to drop the ball and it does not leave the field. It is taken,
    // settled and then reset.
    EXPECT_EQ(bodies.log, (std::vector<std::string>{"ball-taken 0", "ball-settled 0", "reset-ball"}));
}

} // namespace
