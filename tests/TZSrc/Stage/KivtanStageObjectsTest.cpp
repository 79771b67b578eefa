// The survival run's stage objects on the character rig: the rig's runner (player 0), its
// fake sequence in play, its fake camera, events and effects, and fakes of the survival
// run's declared services (enemy records of every kind, the registry, the bullet pool and
// drop list). Objects are made through the stage-object manager's kind table and stepped by
// the manager's Update, as in a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_GameRuleKivtan.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/game_StageObjectKivtanBG.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Stage/game_StageObjectKivtanItem.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "support/CharacterRig.h"
#include "support/KivtanFakes.h"

namespace {

using chara_rig::CharacterRig;

constexpr int32_t kSubPlay = 5;

class KivtanObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, which matters because
        // Runner() dereferences the rig's character without a check.
        ASSERT_TRUE(rig_.Ok()) << rig_.Error();
        rig_.sequence.subPhase = kSubPlay;
        SetRunner(0.0f, 0.63f);
    }

    gameCharacter& Runner() { return *rig_.Character(0); }
    // The previous position is set to the new one as well, so a test can place the runner anywhere
    // without the jump counting as one frame's movement.
    void SetRunner(float x, float z)
    {
        Runner().GetPosition()->x = x;
        Runner().GetPosition()->z = z;
        *Runner().GetPrevPosition() = *Runner().GetPosition();
    }
    // An object of the type id at (x, 0, z), set up as the course builder sets it up.
    template <class Kind = game_StageObject>
    Kind* Make(int32_t typeId, int32_t variant, float x, float z = 0.63f)
    {
        // Make returns null when the manager creates nothing for the type id, when an enemy finds
        // no record for its variant, or when the object is not of the class asked for. The
        // ASSERT_NE after a typed call therefore checks the class too.
        const float at[3] = {x, 0.0f, z};
        game_StageObject* object = scope_.Objects().CreateObjectAt(typeId, nullptr, at);
        if (object == nullptr)
            return nullptr;
        if (auto* enemy = dynamic_cast<game_StageObjectEnemy*>(object)) {
            if (!enemy->InitFromData(typeId, variant)) {
                // The object is not in the manager's list yet at this point, so nothing else would
                // free it.
                object->Release();
                delete object;
                return nullptr;
            }
        } else if (auto* item = dynamic_cast<game_StageObjectKivtanItem*>(object)) {
            // For pick-ups the variant argument is the level, which also decides the sprite and,
            // for equipment, the rarity drawn from.
            item->SetLevelAndSprite(variant);
        }
        // AddObject answers 0 on success. From here on the manager holds the object, and the tests
        // do not delete it themselves.
        EXPECT_EQ(scope_.Objects().AddObject(object, true, true), 0);
        return dynamic_cast<Kind*>(object);
    }
    void Step(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i)
            scope_.Objects().Update();
    }
    // The pointer may already be freed when a test asks. It is therefore compared with the
    // manager's slots first and dereferenced only when a slot still holds it.
    bool Alive(const game_StageObject* object)
    {
        for (uint32_t i = 0; i < scope_.Objects().GetCapacity(); ++i) {
            if (scope_.Objects().GetObject(static_cast<int32_t>(i)) == object)
                return !object->IsObjectDead();
        }
        return false;
    }
    // Each bullet gives a position line followed by a line of its values, so front() is the first
    // bullet's position and back() the last bullet's values.
    std::vector<std::string> BulletLines() { return kivtan_test::DescribeBullets(scope_.run.Bullets()); }
    void Equip(int32_t technique, int32_t value) { kivtan_test::Equip(Runner(), scope_.run, technique, value); }

    // Member order matters: the rig is built before the scope and destroyed after it, so the
    // survival services exist only while the rig does.
    CharacterRig rig_{kivtan_test::SurvivalRig()};
    kivtan_test::KivtanScope scope_;
};

// ---- Enemies: data, sprites, lanes ------------------------------------------------------------

TEST_F(KivtanObjects, EveryKindTakesItsRecordAndSprite)
{
    struct Case {
        int32_t typeId;
        int32_t variant;
        const char* sprite;
        int32_t sheet;
    };
    // For robots and bosses the variant picks both the sprite and its sheet. Variants 1 to 4 use
    // the plain name with sheet v - 1, 5 to 10 the name ending in 2 with sheet v - 5, and 11
    // upwards the name ending in 3 with sheet v - 11. Variant 7 gives zako2 sheet 2, and variant
    // 20 gives zako3 sheet 9.
    const Case cases[] = {
        {kKivtanStone, 3, "kivtan_obstruction03", 0},
        {kKivtanHurdle, 14, "kivtan_hurdle10", 0},  // variants above 10 use the tenth
        {kKivtanRobotZako, 2, "kivtan_robot_zako", 1},
        {kKivtanRobotZako, 7, "kivtan_robot_zako2", 2},
        {kKivtanRobotZako, 12, "kivtan_robot_zako3", 1},
        {kKivtanRobotZako, 20, "kivtan_robot_zako3", 9},
        {kKivtanRobotFly, 4, "kivtan_robot_fly", 3},
        {kKivtanRobotJet, 5, "kivtan_robot_jet2", 0},
        {kKivtanRobotMini, 1, "kivtan_robot_mini", 0},
        {kKivtanRobotTank, 10, "kivtan_robot_tank2", 5},
        {kKivtanRobotHop, 11, "kivtan_robot_hop3", 0},
        {kKivtanRobotHard, 1, "kivtan_robot_hard", 0},
        {kKivtanRobotCluster, 1, "kivtan_robot_zako", 0},
        {kKivtanBossLaser, 1, "kivtan_robot_big", 0},
        {kKivtanBossDodge, 6, "kivtan_robot_big2", 1},
        {kKivtanBossToge, 19, "kivtan_robot_big3", 8},
    };
    for (const Case& c : cases) {
        auto* enemy = Make<game_StageObjectEnemy>(c.typeId, c.variant, 30.0f);
        ASSERT_NE(enemy, nullptr) << c.typeId;
        EXPECT_STREQ(enemy->GetSpriteName(), c.sprite) << c.typeId << " " << c.variant;
        EXPECT_EQ(enemy->GetSheet(), c.sheet) << c.typeId << " " << c.variant;
        EXPECT_EQ(enemy->GetHitPoints(), 24) << c.typeId;
        EXPECT_EQ(enemy->GetEnemyKind(), c.typeId);
        // The start offset (8 quarter units) moves it ahead.
        EXPECT_FLOAT_EQ(enemy->GetPosition()[0], 32.0f) << c.typeId;
        // Type ids up to the hurdle's have a category of their own, the id minus 49. The ids above
        // it, robots and bosses alike, share category 45.
        EXPECT_EQ(game_StageObjectManager::GetKindCategory(c.typeId), c.typeId <= kKivtanHurdle ? c.typeId - 49 : 45);
    }
    // Every enemy made is registered.
    EXPECT_EQ(scope_.run.registry.enemies.size(), std::size(cases));
}

TEST_F(KivtanObjects, BadRecordsAreMended)
{
    // No record for variant 21 (or 0): nothing is made.
    EXPECT_EQ(Make(kKivtanRobotZako, 21, 10.0f), nullptr);
    EXPECT_EQ(Make(kKivtanRobotZako, 0, 10.0f), nullptr);
    // A refused enemy must not stay behind in the registry either, as Make has deleted it.
    EXPECT_TRUE(scope_.run.registry.enemies.empty());
    // A record of 0 hit points counts 1.
    scope_.run.settings[kKivtanRobotZako * 100 + 5].hp = 0;
    // Records are keyed by type id times 100 plus variant, so only variant 5 was changed. The
    // change has to come before Make, because the hit points are taken from the record while the
    // enemy is set up.
    auto* robot = Make<game_StageObjectEnemy>(kKivtanRobotZako, 5, 10.0f);
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->GetMaxHitPoints(), 1);
}

TEST_F(KivtanObjects, LanesAreTheNearestWithTheFirstKeptOnATie)
{
    struct Case {
        float z;
        int32_t lane;
    };
    // The lane centres are 1.88, 0.63, -0.63 and -1.88. 1.255 is halfway between the first two and
    // keeps lane 0, and 0 is halfway between the middle two and keeps lane 1. Values beyond the
    // outer centres, such as 9 and -5, take the outer lanes.
    for (const Case c : {Case{1.88f, 0}, Case{1.255f, 0}, Case{1.25f, 1}, Case{0.0f, 1}, Case{-0.7f, 2},
                         Case{-5.0f, 3}, Case{9.0f, 0}}) {
        EXPECT_EQ(game_StageObjectEnemy::GetLane(c.z), c.lane) << c.z;
    }
}

TEST_F(KivtanObjects, LaneMovesEaseAlongASigmoid)
{
    auto* robot = Make<game_StageObjectEnemy>(kKivtanRobotZako, 1, 20.0f);
    ASSERT_NE(robot, nullptr);
    // The arguments are the lane left, the lane entered, the time and the duration. The z comes
    // from the time alone and does not add up over calls, so the test can ask for time 15 and then
    // go back to 5. The result is true only at the end of the move.
    EXPECT_FALSE(robot->MoveBetweenLanes(0, 1, 0, 30));
    EXPECT_FLOAT_EQ(robot->GetPosition()[2], 1.88f);
    EXPECT_FALSE(robot->MoveBetweenLanes(0, 1, 15, 30));
    // Half the time gives exactly half the way, z = 1.255, because the curve is symmetrical.
    EXPECT_NEAR(robot->GetPosition()[2], (1.88f + 0.63f) / 2.0f, 1e-5f);
    EXPECT_FALSE(robot->MoveBetweenLanes(0, 1, 5, 30));
    const float early = robot->GetPosition()[2];
    // Slow at the start: a sixth of the time covers less than a sixth of the way.
    EXPECT_GT(early, 1.88f - (1.88f - 0.63f) / 6.0f);
    // The last call must land on the lane's own value, not merely near it, or a robot would drift
    // a little with each move.
    EXPECT_TRUE(robot->MoveBetweenLanes(0, 1, 30, 30));
    EXPECT_FLOAT_EQ(robot->GetPosition()[2], 0.63f);
    // The target lane is one step towards the runner at most.
    SetRunner(0.0f, -1.88f);
    // Both start at 9, which is no lane, so the checks below also show that the call wrote them.
    uint8_t own = 9, target = 9;
    robot->GetPosition()[2] = 1.88f;
    // The runner in lane 3 is three lanes from the robot in lane 0, and the result gives that full
    // distance. The target moves by one lane only, from 0 to 1.
    EXPECT_EQ(robot->GetLaneDelta(&own, &target), 3);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(target, 1);
}

// ---- Enemies: hits, knock-back, status, defeat ---------------------------------------------

TEST_F(KivtanObjects, KnockBackFollowsGuardDistanceAndDefeat)
{
    struct Case {
        const char* name;
        float enemyX;
        int32_t hitKind;
        bool destroyed;
        bool knocked;
        float vx, vy;
    };
    // The runner hits from x = 0. Kind 2 beats this robot's guard and kind 1 does not, but a
    // defeat ignores the guard and throws the robot harder: 0.2 and 0.12 instead of 0.1 and 0.08.
    // At x = -1.5 the attacker is 1.5 past the robot, beyond the limit of 1, so even kind 2 fails.
    const Case cases[] = {
        {"a hit above the guard", 0.5f, 2, false, true, 0.1f, 0.08f},
        {"a hit within the guard", 0.5f, 1, false, false, 0.0f, 0.0f},
        {"the attacker more than 1 ahead", -1.5f, 2, false, false, 0.0f, 0.0f},
        {"a defeat", 0.5f, 1, true, true, 0.2f, 0.12f},
    };
    for (const Case& c : cases) {
        auto* robot = Make<game_StageObjectEnemy>(kKivtanRobotZako, 1, 0.0f);
        ASSERT_NE(robot, nullptr);
        // The record's start offset has put the robot at x = 2, so the distance the case needs is
        // written over it.
        robot->GetPosition()[0] = c.enemyX;
        if (c.destroyed)
            robot->SetHitPoints(0);
        // No frame is stepped between the hit and the checks, so the speeds read below are the
        // starting ones, before any fall changes them.
        robot->OnDamageFrom(0, c.hitKind);
        EXPECT_EQ(robot->IsAirborne(), c.knocked) << c.name;
        EXPECT_FLOAT_EQ(robot->GetVelocityX(), c.vx) << c.name;
        EXPECT_FLOAT_EQ(robot->GetVelocityY(), c.vy) << c.name;
    }
}

TEST_F(KivtanObjects, ADefeatedEnemyBlinksLandsDropsAndGoes)
{
    auto* robot = Make<game_StageObjectKivtanRobotZako>(kKivtanRobotZako, 1, 0.0f);
    ASSERT_NE(robot, nullptr);
    robot->GetPosition()[0] = 0.5f;
    // The hit points go to 0 and Break runs before the hit arrives, so the hit is handled as the
    // defeating one and throws the robot into the air.
    robot->SetHitPoints(0);
    robot->Break();
    robot->OnDamageFrom(0, 3);
    EXPECT_EQ(robot->GetAnimNo(), 1);  // in the air
    std::vector<int32_t> shown;
    int32_t frames = 0;
    // The limit of 100 frames turns a robot that never lands into a failed check instead of an
    // endless loop.
    while (robot->IsAirborne() && frames < 100) {
        Step();
        ++frames;
        // Blinking is sampled from timer 20 and only while the robot is still in the air, since
        // the landing frame already belongs to the next state. The pattern is two frames shown,
        // two hidden.
        if (robot->IsAirborne() && robot->GetTimer() >= 20)
            shown.push_back(robot->IsObjectActive() ? 1 : 0);
    }
    ASSERT_TRUE(shown.size() >= 4u);
    EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 4), (std::vector<int32_t>{1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(robot->GetPosition()[1], 0.0f);
    EXPECT_EQ(robot->GetState(), game_StageObjectEnemy::kDefeated);
    EXPECT_EQ(robot->GetAnimNo(), 0);
    // The record's drop counts: one of kind 0, two of kind 2; the defeat sound once.
    std::vector<int32_t> kinds;
    // The drops are read right after landing, before the robot is gone: they come with the landing
    // and not with its removal.
    for (const kivtan_test::FakeDrop& d : scope_.run.dropList.drops)
        kinds.push_back(d.kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 2, 2}));
    EXPECT_TRUE(scope_.run.registry.marked);
    // The landed robot stays for a while in its defeated state. Within 40 frames it has left both
    // the manager and the registry.
    Step(40);
    EXPECT_FALSE(Alive(robot));
    EXPECT_TRUE(scope_.run.registry.enemies.empty());
}

TEST_F(KivtanObjects, TooManyLandingsRemoveTheEnemy)
{
    auto* robot = Make<game_StageObjectEnemy>(kKivtanRobotZako, 1, 0.0f);
    ASSERT_NE(robot, nullptr);
    // With a count above zero, a landing takes one off, 31 to 30, and kills the robot on the spot.
    // It skips the defeated state and its drops, so no loot appears for it.
    scope_.run.registry.overflow = 31;
    robot->OnKnockLanded();
    EXPECT_EQ(scope_.run.registry.overflow, 30);
    EXPECT_TRUE(robot->IsObjectDead());
    EXPECT_TRUE(scope_.run.dropList.drops.empty());
}

TEST_F(KivtanObjects, StatusSlotsRefreshFillAndOverflow)
{
    auto* robot = Make<game_StageObjectEnemy>(kKivtanRobotTank, 1, 5.0f);
    ASSERT_NE(robot, nullptr);
    // The first hit takes slot 0 for the flash. The second must put that slot's timer back to 16
    // and leave slot 1 empty, otherwise quick hits would use up all four slots.
    robot->OnDamage(0, 2, 0);
    robot->UpdateStatusColour();
    robot->OnDamage(0, 2, 0);  // the same kind within 16 frames: the same slot
    EXPECT_EQ(robot->GetStatusSlot(0).kind, game_StageObjectEnemy::kStatusHitFlash);
    EXPECT_EQ(robot->GetStatusSlot(0).timer, 16);
    EXPECT_EQ(robot->GetStatusSlot(1).timer, 0);
    // Slot 0 still holds the flash, so slow, 2 and 4 fill slots 1 to 3. Kind 32 is then dropped
    // without pushing out an older status.
    robot->ApplyStatus(30, game_StageObjectEnemy::kStatusSlow);
    robot->ApplyStatus(30, 2);
    robot->ApplyStatus(30, 4);
    robot->ApplyStatus(30, 32);  // a fifth kind: no free slot
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NE(robot->GetStatusSlot(i).kind, 32) << i;
    EXPECT_EQ(robot->GetStatusSlot(1).kind, game_StageObjectEnemy::kStatusSlow);
    EXPECT_TRUE(std::find(scope_.effects.lines.begin(), scope_.effects.lines.end(), "play SpeedDebuff_E") !=
                scope_.effects.lines.end());
    // The hit flash and the slow tint add up: white plus (0, 0.553, 0.25), clamped.
    robot->UpdateStatusColour();
    // The sums are 1 + 0, 1 + 0.553 and 1 + 0.25. They are handed over unclamped, so the expected
    // value passes through the same conversion as the robot's.
    EXPECT_EQ(robot->GetAddColour(), FloatToColor(0.0f, 1.0f, 1.553f, 1.25f));
    // Slow is only for robots 53..59.
    auto* stone = Make<game_StageObjectEnemy>(kKivtanStone, 1, 8.0f);
    ASSERT_NE(stone, nullptr);
    // The call on an obstacle is simply ignored: no slot is taken and no timer starts.
    stone->ApplyStatus(30, game_StageObjectEnemy::kStatusSlow);
    EXPECT_EQ(stone->GetStatusSlot(0).timer, 0);
}

TEST_F(KivtanObjects, ScrollingSlowsWhileSlowedAndWithTheRunnersTechnique)
{
    auto* robot = Make<game_StageObjectEnemy>(kKivtanRobotZako, 1, 10.0f);
    ASSERT_NE(robot, nullptr);
    // Speed 100 counts as a full 0.1312 a frame. Slowed it is half of that, 0.0656, and the
    // technique's value of 20 takes a further 20 percent off, leaving 0.05248.
    const float step = 100 * 0.1312f * 0.01f;
    float x = robot->GetPosition()[0];
    robot->ScrollMove();
    EXPECT_FLOAT_EQ(robot->GetPosition()[0], x - step);
    robot->ApplyStatus(30, game_StageObjectEnemy::kStatusSlow);
    // Each move changes the position, so the start is read again before every comparison.
    x = robot->GetPosition()[0];
    robot->ScrollMove();
    EXPECT_FLOAT_EQ(robot->GetPosition()[0], x - step * 0.5f);
    // The slow status is still running here, so this checks that the two reductions multiply and
    // neither replaces the other.
    Equip(16, 20);
    x = robot->GetPosition()[0];
    robot->ScrollMove();
    EXPECT_FLOAT_EQ(robot->GetPosition()[0], x - step * 0.5f * 0.8f);
    scope_.run.equipped[16] = false;
}

// ---- Robots ---------------------------------------------------------------------------------

TEST_F(KivtanObjects, RobotsWaitUntilTheRunnerComesNear)
{
    auto* robot = Make<game_StageObjectKivtanRobotZako>(kKivtanRobotZako, 1, 20.0f);
    ASSERT_NE(robot, nullptr);
    // The robot stands at 22 after its start offset, 22 from the runner, and that is too far to
    // wake it. Moving the runner to 15 cuts the distance to 7.
    Step(3);
    EXPECT_EQ(robot->GetBehaviour(), 0);
    EXPECT_FLOAT_EQ(robot->GetPosition()[0], 22.0f);
    SetRunner(15.0f, 0.63f);
    // The waking frame changes the behaviour and makes the shadow. Movement is checked one frame
    // later.
    Step();
    EXPECT_EQ(robot->GetBehaviour(), 1);
    EXPECT_NE(robot->GetShadow(), nullptr);
    Step();
    EXPECT_LT(robot->GetPosition()[0], 22.0f);
}

TEST_F(KivtanObjects, ARobotsShadowFollowsItOnTheGround)
{
    auto* robot = Make<game_StageObjectKivtanRobotZako>(kKivtanRobotZako, 1, 20.0f);
    ASSERT_NE(robot, nullptr);
    SetRunner(15.0f, 0.63f);
    Step(30);
    // This has to hold before the shadow is compared: a shadow left where it was made would also
    // match a robot that never moved.
    ASSERT_LT(robot->GetPosition()[0], 21.0f) << "the robot runs on once awake";
    // The shadow is looked up by its owner, which ties it to this robot and not to some other
    // object's shadow.
    chara_test::FakeEventItem* shadow = rig_.events.FindOf(kEventItemKivtanShadow, robot);
    ASSERT_NE(shadow, nullptr);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ(shadow->offset[axis], robot->GetPosition()[axis]) << "axis " << axis;
}

TEST_F(KivtanObjects, AFlyRobotDivesOnlyNearTheRunnersLane)
{
    // Lane 3 lies 2.51 from the runner's z of 0.63, so the robot wakes and flies on but has no
    // reason to dive.
    auto* fly = Make<game_StageObjectKivtanRobotFly>(kKivtanRobotFly, 1, 4.0f, -1.88f);
    ASSERT_NE(fly, nullptr);
    EXPECT_FLOAT_EQ(fly->GetPosition()[1], 1.5f);
    Step(30);
    EXPECT_EQ(fly->GetBehaviour(), 1);
    EXPECT_FLOAT_EQ(fly->GetPosition()[1], 1.5f);  // level: never within 1 of the runner's z
    // Moving the robot into the runner's lane is the only change, so the dive on the next step can
    // have no other cause.
    fly->GetPosition()[2] = 0.63f;
    Step();
    EXPECT_EQ(fly->GetBehaviour(), 2);
    EXPECT_FLOAT_EQ(fly->GetVelocityY(), -0.07f);
    // At a steady 0.07 a frame the height of 1.5 would be used up in 22 frames. Forty steps
    // therefore run past the ground and check that the robot does not sink below it.
    Step(40);
    EXPECT_GE(fly->GetPosition()[1], 0.0f);
}

TEST_F(KivtanObjects, AHardRobotBehindTheRunnerNeverChangesLanes)
{
    auto* hard = Make<game_StageObjectKivtanRobotHard>(kKivtanRobotHard, 1, 4.0f, -1.88f);
    ASSERT_NE(hard, nullptr);
    SetRunner(30.0f, 0.63f);
    // Five behind the runner at 30. Sixty frames are more than the 51 that the lane change further
    // down needs, so a change would have shown.
    hard->GetPosition()[0] = 25.0f;  // within its wake distance, behind the runner
    Step(60);
    EXPECT_FLOAT_EQ(hard->GetPosition()[2], -1.88f);
    // Ahead within 10: one lane towards the runner over 30 frames.
    hard->GetPosition()[0] = 36.0f;
    // The timer has been running during the first part. Setting it back makes the frame count
    // below start from a known point.
    hard->ResetTimer();
    // A 30-frame lane move takes 31 calls, for times 0 to 30, and comes after the first 20 frames.
    // The robot ends in lane 2 at -0.63, one lane nearer and not yet in the runner's lane 1.
    Step(20 + 31);
    EXPECT_FLOAT_EQ(hard->GetPosition()[2], -0.63f);
}

// The match's own effect pool in place of the rig's logging fake, on a table that knows the
// slow mark; the hub gets the fake back at the end.
class RealEffectPool {
public:
    RealEffectPool()
    {
        static constexpr char kTable[] = R"({"PaletteItemOffset": 0, "EffectList": [
            {"EffectName": "SpeedDebuff_E", "PaletteID": -1, "AnimData": [{"Image": "fx_star", "Frame": 6},
             {"Image": "SpeedDebuff_E", "Frame": 0, "Effect": true, "Chain": true}]}]})";
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        // The size leaves out the string's closing zero, so the buffer holds the table's text and
        // nothing more.
        const int32_t n = static_cast<int32_t>(sizeof kTable - 1);
        // The slot is taken only when it is empty. The flag is true only if this object allocated
        // the buffer, so the destructor never frees one that belongs to somebody else.
        allocated_ = buffers.GetBuffer(kSlotMatchEffectAnim) == nullptr && buffers.Alloc(kSlotMatchEffectAnim, n) == 1;
        if (allocated_)
            std::memcpy(buffers.GetBuffer(kSlotMatchEffectAnim), kTable, static_cast<size_t>(n));
        manager.Setup(nullptr, nullptr);
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        // The rig's fake is remembered before it is replaced, as the hub holds only one effect
        // manager at a time.
        saved_ = hub->GetEffectManager();
        hub->SetEffectManager(&manager);
    }
    ~RealEffectPool()
    {
        // The hub gets the fake back first, so it does not point at a pool that is being released.
        // The table's buffer goes last, after the pool that was set up on it.
        game_MainGameCommon::GetInstance()->SetEffectManager(saved_);
        manager.Release();
        if (allocated_)
            FileBufferTable::GetInstance().Free(kSlotMatchEffectAnim);
    }
    bool Ok() const { return allocated_; }
    game_EffectManager manager;

private:
    game_EffectManager* saved_ = nullptr;
    bool allocated_ = false;
};

// A slowed hopping robot wears the slow mark on its status point, which rises and leans
// forward while it is in the air: the mark rides every hop. Before, the robot handed the
// mark a motion nothing carries out, and the mark stayed where it was first played.
TEST_F(KivtanObjects, AHoppingRobotsSlowMarkRidesItsHops)
{
    // The real pool must be in the hub before the status is applied, because the slow mark is
    // played through whichever effect manager the hub holds at that moment.
    RealEffectPool effects;
    ASSERT_TRUE(effects.Ok()) << "the effect table's buffer is taken";
    auto* hop = Make<game_StageObjectKivtanRobotHop>(kKivtanRobotHop, 1, 4.0f);
    ASSERT_NE(hop, nullptr);
    // 120 frames of slow outlast the 100 steps below, so the mark must be there in every frame.
    hop->ApplyStatus(120, game_StageObjectEnemy::kStatusSlow);
    ASSERT_NE(hop->GetStatusEffect(), nullptr);
    int32_t inTheAir = 0;
    float highest = 0.0f;
    for (int32_t frame = 1; frame <= 100; ++frame) {
        Step();
        ASSERT_NE(hop->GetStatusEffect(), nullptr) << "frame " << frame;
        // Animation 1 is the one in the air. It moves the status point from 0.3 up and 0.1 forward
        // to 0.8 up and 0.4 forward.
        const bool air = hop->GetAnimNo() == 1;
        const float offset[3] = {0.0f, air ? 0.8f : 0.3f, air ? 0.4f : 0.1f};
        float at[3];
        // The position is asked of the pool itself, so the test sees where the mark really is and
        // not where the robot meant to put it.
        ASSERT_TRUE(effects.manager.GetEffectPosition(hop->GetStatusEffect(), at)) << "frame " << frame;
        const float* p = hop->GetPosition();
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(at[i], p[i] + offset[i]) << "frame " << frame << " axis " << i;
        inTheAir += air ? 1 : 0;
        highest = std::max(highest, p[1]);
    }
    // Without these two checks a robot that stayed on the ground for all 100 frames would pass.
    EXPECT_GT(inTheAir, 0);
    EXPECT_GT(highest, 0.5f);
}

TEST_F(KivtanObjects, ATankFiresOnlyInTheRunnersLaneAndNear)
{
    // Tanks start 15 ahead of their place and wake within 60.
    for (int32_t v = 1; v <= 20; ++v)
        scope_.run.settings[kKivtanRobotTank * 100 + v].sight = 60;
    struct Case {
        const char* name;
        float x, z;
        bool fires;
    };
    // At the shot (timer 40, data word 2, a multiple of data word 0) the tank has scrolled
    // 39 steps of 0.1312 from its start.
    const Case cases[] = {
        {"same lane, 4.9 ahead", -5.0f, 0.63f, true},
        {"other lane", -5.0f, -0.63f, false},
        {"same lane, 14.9 ahead", 5.0f, 0.63f, false},
    };
    for (const Case& c : cases) {
        scope_.run.lines.clear();
        auto* tank = Make<game_StageObjectEnemy>(kKivtanRobotTank, 1, c.x, c.z);
        ASSERT_NE(tank, nullptr);
        // Step 40 is the frame of the shot, so exactly one bullet can be expected.
        Step(40);
        const std::vector<std::string> got = BulletLines();
        if (c.fires) {
            // The enemy's attack and contact damage are the shot's attack and power, its data
            // word 1 the speed.
            ASSERT_EQ(got.size(), 2u) << c.name;
            // Searching backwards from index 0 can match only at the start of the line, so this is
            // a test for the prefix. The position's numbers are left open.
            EXPECT_EQ(got[0].rfind("bullet position ", 0), 0u) << c.name;
            EXPECT_EQ(got[1], "bullet 15 level 1 side 1 volley 1 size 0.3 1.3 0.3 attack 7 knockback 0 speed 2 "
                              "power 10 life 60")
                << c.name;
            EXPECT_TRUE(std::find(rig_.sound.lines.begin(), rig_.sound.lines.end(), "se 172") != rig_.sound.lines.end());
        } else {
            EXPECT_TRUE(got.empty()) << c.name;
        }
        // The tank and its bullet are cleared away before the next case, or an older bullet would
        // show up in that case's lines.
        tank->Defeat();
        Step();
        scope_.run.Bullets().RemoveAll(0);
    }
}

TEST_F(KivtanObjects, AClusterHitForHalfItsHitPointsLosesSixMembers)
{
    auto* cluster = Make<game_StageObjectKivtanRobotCluster>(kKivtanRobotCluster, 1, 4.0f);
    ASSERT_NE(cluster, nullptr);
    // The cluster's item is not there straight after Make; the first update brings it.
    Step();
    ASSERT_NE(cluster->GetCluster(), nullptr);
    // One member goes for every 2 hit points lost: 12 damage removes 6 members. The 6 damage
    // further down removes 3 more, and the item's count runs on to 9.
    cluster->Damage(0, 12, 2, 5, 0);
    auto* item = static_cast<const chara_test::FakeEventItem*>(cluster->GetCluster());
    EXPECT_EQ(item->removedMembers, 6);
    cluster->Damage(0, 6, 2, 6, 0);
    EXPECT_EQ(item->removedMembers, 9);
}

// ---- Bosses ---------------------------------------------------------------------------------

TEST_F(KivtanObjects, ALaserBossInTheRunnersLaneFiresOnItsTwentyFirstFrame)
{
    auto* boss = Make<game_StageObjectKivtanRobotBossLaser>(kKivtanBossLaser, 1, 20.0f, 0.63f);
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->GetShadowScale(), 2.0f);
    int32_t firedAt = -1;
    // The loop ends with the first frame that has a bullet. The limit of 40 leaves room for a late
    // shot to be reported with its frame number.
    for (int32_t frame = 1; frame <= 40 && firedAt < 0; ++frame) {
        Step();
        if (!BulletLines().empty())
            firedAt = frame;
    }
    // Frame 1 starts the watch; 21 frames of watching, then the attack's first frame.
    EXPECT_EQ(firedAt, 23);
    EXPECT_EQ(BulletLines().back().rfind("bullet 16 level 1 side 1 volley 1 size 0.4 1.2 0.75 ", 0), 0u)
        << BulletLines().back();
    // The boss keeps 11 ahead of the runner.
    EXPECT_FLOAT_EQ(boss->GetPosition()[0], 11.0f);
}

TEST_F(KivtanObjects, ALaserBossChasesAtMostItsDataWordTimesInARow)
{
    auto* boss = Make<game_StageObjectKivtanRobotBossLaser>(kKivtanBossLaser, 1, 20.0f, 0.63f);
    ASSERT_NE(boss, nullptr);
    // Lane 3 is two lanes from the boss's lane 1, so the first watch cannot end in an attack on
    // the runner's lane.
    SetRunner(0.0f, -1.88f);
    std::vector<int32_t> moves;
    for (int32_t frame = 0; frame < 200; ++frame) {
        // Only changes of the move are kept, so a watch that lasts many frames counts as one
        // entry.
        const int32_t before = boss->GetMove();
        Step();
        if (boss->GetMove() != before)
            moves.push_back(boss->GetMove());
        // The runner keeps away from the boss's lane.
        SetRunner(0.0f, boss->GetPosition()[2] > 0.0f ? -1.88f : 1.88f);
    }
    ASSERT_GE(moves.size(), 5u);
    // watch, chase, watch, chase, watch, then the attack wherever the runner is.
    EXPECT_EQ(std::vector<int32_t>(moves.begin(), moves.begin() + 6), (std::vector<int32_t>{1, 2, 1, 2, 1, 3}));
}

TEST_F(KivtanObjects, ADodgeBossWithoutAFreeBulletTriesEveryOtherFrame)
{
    auto* boss = Make<game_StageObjectKivtanRobotBossDodge>(kKivtanBossDodge, 1, 20.0f, 0.63f);
    ASSERT_NE(boss, nullptr);
    // 64 bullets are the whole pool, so no throw can get one.
    ASSERT_EQ(kivtan_test::FillBullets(scope_.run.Bullets()), 64);
    // A countdown of 0 means the boss may throw at once, which keeps the waiting time out of the
    // test.
    boss->SetCountdown(0);
    std::vector<int32_t> moves;
    for (int32_t frame = 0; frame < 7; ++frame) {
        Step();
        moves.push_back(boss->GetMove());
    }
    // Move 1 is the watch and 3 the throw. A throw that gets no bullet falls back to the watch on
    // the next frame, hence the strict alternation.
    EXPECT_EQ(moves, (std::vector<int32_t>{1, 3, 1, 3, 1, 3, 1}));
    // Only a throw that succeeds sets the countdown again. Left at 0, it lets the boss retry
    // without waiting.
    EXPECT_EQ(boss->GetCountdown(), 0);
    // With a bullet the ball flies and the countdown is re-armed from the first band.
    scope_.run.Bullets().RemoveAll(99);
    // The seventh step ended in the watch, so the next one throws again, now with the pool
    // emptied.
    Step(2);
    ASSERT_FALSE(BulletLines().empty());
    EXPECT_EQ(BulletLines().back().rfind("bullet 17 level 1 side 1 volley 1 size 0.4 0.4 0.75 ", 0), 0u)
        << BulletLines().back();
    EXPECT_GT(boss->GetCountdown(), 0);
}

TEST_F(KivtanObjects, ADodgeBossNeverThrowsWhileTheRunnerHoldsItsAction)
{
    auto* boss = Make<game_StageObjectKivtanRobotBossDodge>(kKivtanBossDodge, 1, 20.0f, 0.63f);
    ASSERT_NE(boss, nullptr);
    Runner().SetAction(68);
    // The low 16 bits hold the action's number. If they are not 68, the rig did not take the
    // action and the test would prove nothing, so it is skipped.
    if ((Runner().GetActionValue() & 0xffffu) != 68u)
        GTEST_SKIP() << "the rig's runner has no action 68";
    for (int32_t frame = 0; frame < 300; ++frame) {
        // The action is set again before each step, so it cannot run out and let the boss throw in
        // between.
        Runner().SetAction(68);
        Step();
    }
    EXPECT_TRUE(BulletLines().empty());
    // The countdown is still above zero after 300 frames.
    EXPECT_EQ(boss->GetCountdown(), 119);
}

TEST_F(KivtanObjects, TheSpikeStartsOnTheLaneCentre)
{
    auto* boss = Make<game_StageObjectKivtanRobotBossToge>(kKivtanBossToge, 1, 20.0f, 0.5f);
    ASSERT_NE(boss, nullptr);
    boss->SetCountdown(0);
    // 0.5 is off every lane centre and nearest to lane 1, so the bullet's z of 0.63 shows that the
    // spike uses the lane and not the boss's own z.
    boss->GetPosition()[2] = 0.5f;
    EXPECT_TRUE(boss->Fire());
    ASSERT_FALSE(BulletLines().empty());
    // The boss has not been stepped and stands at 22 after its start offset, so the spike starts
    // 0.6 in front of it, towards the runner.
    EXPECT_EQ(BulletLines().front(), "bullet position 21.4 0 0.63");
    EXPECT_EQ(BulletLines().back().rfind("bullet 18 level 1 side 1 volley 1 size 0.4 0.4 0.75 ", 0), 0u)
        << BulletLines().back();
}

TEST_F(KivtanObjects, ADefeatedBossBreaksTheObstaclesAndEndsItsBullets)
{
    SetRunner(10.0f, 0.63f);
    // With the offset of 2 the stone stands at 16, 6 ahead of the runner, and the hurdle at 42, 32
    // ahead. Both break, but only the stone is near enough for an explosion.
    auto* near = Make<game_StageObjectEnemy>(kKivtanStone, 1, 14.0f);
    auto* far = Make<game_StageObjectEnemy>(kKivtanHurdle, 1, 40.0f);
    auto* boss = Make<game_StageObjectKivtanRobotBossLaser>(kKivtanBossLaser, 1, 20.0f, 0.63f);
    ASSERT_TRUE(near != nullptr && far != nullptr && boss != nullptr);
    ASSERT_TRUE(boss->Fire());
    // A bullet of kind 15, which is not the boss's own kind 16. It shows that the defeat ends
    // bullets by kind and does not empty the pool.
    game_BulletObject* other = scope_.run.Bullets().AcquireFree();
    ASSERT_NE(other, nullptr);
    other->SetLife(100);
    other->Fire(15, 1, 1, 1);
    // Effects played while the scene was set up must not count among the explosions below.
    scope_.effects.lines.clear();
    // 100 damage against 24 hit points defeats the boss in one blow.
    boss->Damage(0, 100, 2, 9, 0);
    EXPECT_TRUE(near->IsDestroyed());
    EXPECT_TRUE(far->IsDestroyed());
    int32_t grenades = 0;
    for (const std::string& line : scope_.effects.lines)
        grenades += line == "play Grenade_E" ? 1 : 0;
    EXPECT_EQ(grenades, 1);  // only the stone within -3..+15 of the runner
    EXPECT_EQ(boss->GetMove(), game_StageObjectBossEnemy::kMoveDefeatSwitch);
    EXPECT_EQ(scope_.run.Bullets().FindActiveOfKind(16), nullptr) << "the boss's beam ends";
    EXPECT_NE(scope_.run.Bullets().FindActiveOfKind(15), nullptr) << "other bullets stay";
    scope_.run.Bullets().RemoveAll(0);
}

TEST_F(KivtanObjects, ABossIsTintedAsItNearsTheBossLine)
{
    auto* boss = Make<game_StageObjectKivtanRobotBossDodge>(kKivtanBossDodge, 1, 20.0f, 0.63f);
    ASSERT_NE(boss, nullptr);
    boss->GetPosition()[0] = 125.0f;  // boss line 250: a = 0.4
    boss->ApproachTint();
    // With a = 0.4, two channels of the colour fall to 1 - a = 0.6, while the added colour gains a
    // = 0.4 in one channel.
    EXPECT_EQ(boss->GetColour(), FloatToColor(0.0f, 1.0f, 0.6f, 0.6f));
    EXPECT_EQ(boss->GetAddColour(), FloatToColor(0.0f, 0.4f, 0.0f, 0.0f));
    // Past the line it leaves with its explosion, and its balls with it.
    boss->SetCountdown(0);
    // The ball has to be in flight before the boss leaves, or the last check would pass without
    // testing anything.
    ASSERT_TRUE(boss->Fire());
    ASSERT_NE(scope_.run.Bullets().FindActiveOfKind(17), nullptr);
    // A boss kept 11 ahead of a runner at 245 would stand at 256, past the line at 250.
    SetRunner(245.0f, 0.63f);
    Step();
    EXPECT_FALSE(Alive(boss));
    EXPECT_EQ(scope_.run.Bullets().FindActiveOfKind(17), nullptr);
}

// The event manager ends and frees its items on its own: a boss that kept its destroy meter's
// pointer wrote into freed memory when it left at the boss line (a crash in the real game).
TEST_F(KivtanObjects, ABossLeavingAtTheLineLeavesAMeterTheEventsEndedAlone)
{
    auto* boss = Make<game_StageObjectKivtanRobotBossDodge>(kKivtanBossDodge, 1, 20.0f, 0.63f);
    ASSERT_NE(boss, nullptr);
    // One step beyond the frame at which the meter appears, so the meter is there and the boss
    // holds on to it.
    Step(211);
    ASSERT_TRUE(Alive(boss));
    chara_test::FakeEventItem* meter = rig_.events.FindOf(game_StageObjectBossEnemy::kMeterItem, boss);
    ASSERT_NE(meter, nullptr) << "the meter shows from the boss's frame 210";
    EXPECT_EQ(meter->phase, 1);
    // The events end it, as the manager ends a stale item.
    meter->kind = -1;
    meter->phase = 0;
    // The boss now leaves at the line. If it still wrote through a pointer it had kept, the phase
    // would no longer be 0.
    SetRunner(245.0f, 0.63f);
    Step();
    EXPECT_FALSE(Alive(boss));
    EXPECT_EQ(meter->phase, 0) << "the boss wrote into an item the events had ended";
}

// The match's own event table in place of the rig's fake; the hub gets the fake back at the end.
class RealEventTable {
public:
    RealEventTable()
    {
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        // Items go to whichever event manager the hub holds, so a table like this must exist
        // before the enemies wake and make theirs.
        saved_ = hub->GetEventManager();
        hub->SetEventManager(&events);
    }
    ~RealEventTable()
    {
        // The hub is switched back before the table is released, so nothing can reach the released
        // table through it.
        game_MainGameCommon::GetInstance()->SetEventManager(saved_);
        events.Release();
    }
    // The slots whose item the object owns (by its address).
    int32_t ItemsOf(const void* owner) const
    {
        // The owner is compared as a plain number and never dereferenced, so the question may be
        // asked about an enemy that has already been deleted.
        int32_t n = 0;
        for (int32_t i = 0; i < game_EventManager::kSlots; ++i) {
            const game_EventItemBase* item = events.GetSlot(i);
            n += item != nullptr && item->GetOwner() == reinterpret_cast<intptr_t>(owner) ? 1 : 0;
        }
        return n;
    }
    game_EventManager events;

private:
    game_EventManager* saved_ = nullptr;
};

// The items an enemy holds (its shadow, a cluster's members) end with it however it goes: the
// section's clear and a removal deleted the enemy and left its items, whose draw read the freed
// enemy and which a later enemy made at the same address took for its own.
TEST_F(KivtanObjects, AnEnemysItemsEndWithItWhenItIsClearedOrRemoved)
{
    enum class Way { kClear, kRemove, kDefeat };
    for (const Way way : {Way::kClear, Way::kRemove, Way::kDefeat}) {
        SCOPED_TRACE(static_cast<int>(way));
        RealEventTable table;
        // The robot stands at 22 and the cluster at 21 after their offsets, both near enough to a
        // runner at 15 to wake and make their items.
        SetRunner(15.0f, 0.63f);
        auto* robot = Make<game_StageObjectEnemy>(kKivtanRobotZako, 1, 20.0f);
        auto* cluster = Make<game_StageObjectKivtanRobotCluster>(kKivtanRobotCluster, 1, 19.0f);
        ASSERT_TRUE(robot != nullptr && cluster != nullptr);
        Step(30);
        // The items are confirmed first; a count of 0 afterwards means something only if there
        // were items to end.
        ASSERT_EQ(table.ItemsOf(robot), 1) << "the robot's shadow";
        ASSERT_NE(cluster->GetCluster(), nullptr);
        ASSERT_GE(table.ItemsOf(cluster), 1) << "the cluster's members";
        // Only the addresses are kept, because the objects themselves may be gone after the
        // switch.
        const void* gone[] = {robot, cluster};
        switch (way) {
        case Way::kClear: scope_.Objects().Clear(); break;
        case Way::kRemove:
            scope_.Objects().RemoveObject(robot);
            scope_.Objects().RemoveObject(cluster);
            break;
        case Way::kDefeat:
            // A defeat is followed by a step, since the manager lets go of dead objects in its
            // Update. The other two ways take effect at once.
            robot->Defeat();
            cluster->Defeat();
            Step();
            break;
        }
        for (const void* owner : gone)
            EXPECT_EQ(table.ItemsOf(owner), 0) << owner;
        // The table steps and draws on without its items' owners.
        table.events.Update();
        table.events.Draw();
        // The objects go while this round's table is still the hub's; the table itself ends with
        // the loop body.
        scope_.Objects().Clear();
    }
}

// ---- Pick-ups -------------------------------------------------------------------------------

TEST_F(KivtanObjects, PickUpsChooseTheirSpriteByLevel)
{
    // The list must be set before Make, as equipment is drawn while the level is set. Level 1
    // needs rarity 0 and level 3 rarity 2, and both are present.
    scope_.run.equipment = {{301, 0}, {302, 2}, {303, 2}};
    struct Case {
        int32_t typeId;
        int32_t level;
        const char* sprite;
        int32_t sheet;
    };
    // The sheet is the level minus 1 until the special sprite takes over: the clock at level 2
    // uses sheet 1 and changes its sprite at 3, while exp still uses sheet 2 at level 3 and
    // changes at 4. Money at level 0 is shown as the large one, the same as level 3.
    const Case cases[] = {
        {kKivtanMoney, 0, "kivtan_money_large", 0},   {kKivtanMoney, 1, "kivtan_money_small", 0},
        {kKivtanMoney, 2, "kivtan_money_medium", 0},  {kKivtanMoney, 3, "kivtan_money_large", 0},
        {kKivtanClock, 2, "kivtan_clock", 1},         {kKivtanClock, 3, "kivtan_clock_ex", 0},
        {kKivtanExp, 3, "kivtan_exp", 2},             {kKivtanExp, 4, "kivtan_exp_ex", 0},
        {kKivtanCarrot, 1, "kivtan_carrot", 0},       {kKivtanCarrot, 2, "kivtan_carrot_ex", 0},
        {kKivtanEquipment, 1, "kivtan_equipment", 0}, {kKivtanEquipment, 3, "kivtan_equipment3", 0},
        {kKivtanSegway, 0, "kivtan_segway", 0},       {kKivtanTreasure, 0, "kivtan_treasure", 0},
    };
    for (const Case& c : cases) {
        auto* item = Make<game_StageObjectKivtanItem>(c.typeId, c.level, 5.0f);
        ASSERT_NE(item, nullptr) << c.typeId;
        EXPECT_STREQ(item->GetSpriteName(), c.sprite) << c.typeId << " " << c.level;
        EXPECT_EQ(item->GetSheet(), c.sheet) << c.typeId << " " << c.level;
        EXPECT_FLOAT_EQ(item->GetData()->Offset[2], -0.315f);
    }
}

TEST_F(KivtanObjects, EquipmentIsDrawnFromStreamOneAndARarityWithoutAnyDropsNothing)
{
    scope_.run.equipment = {{301, 2}, {302, 2}, {303, 2}, {304, 1}};
    // Stream 1 gets the same seed before each draw, so both draws must give the same id. A draw
    // from another stream would not be repeated by this.
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 77u);
    auto* a = Make<game_StageObjectKivtanEquipment>(kKivtanEquipment, 3, 5.0f);
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 77u);
    auto* b = Make<game_StageObjectKivtanEquipment>(kKivtanEquipment, 3, 6.0f);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->GetEquipmentId(), b->GetEquipmentId());
    EXPECT_GE(a->GetEquipmentId(), 301);
    // Level 3 draws from rarity 2. Id 304 has rarity 1, so it must not come up.
    EXPECT_LE(a->GetEquipmentId(), 303);
    // Level 5 would need rarity 4, which the list lacks. Make still returns the object, but it is
    // already dead and carries id 0, so it cannot be picked up.
    auto* none = Make<game_StageObjectKivtanEquipment>(kKivtanEquipment, 5, 7.0f);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetEquipmentId(), 0);
    EXPECT_TRUE(none->IsObjectDead());
}

TEST_F(KivtanObjects, TakingEquipmentRecordsItForTheRun)
{
    scope_.run.equipment = {{305, 0}};
    auto* item = Make<game_StageObjectKivtanEquipment>(kKivtanEquipment, 1, 5.0f);
    ASSERT_NE(item, nullptr);
    item->OnTouch(0);
    EXPECT_TRUE(item->IsObjectDead());
    const chara_test::FakeEventItem* text = rig_.events.Find(kEventItemOverheadText, 0);
    ASSERT_NE(text, nullptr);
    // The text's number is 3000 plus the equipment id, so 305 shows as 3305.
    EXPECT_EQ(text->texts.back(), 3 * 1000 + 305);
}

TEST_F(KivtanObjects, TheMagnetPullsItemsInFasterEveryFrame)
{
    Equip(20, 1500);
    // The two items lie on either side of the magnet's reach, which is between 2.4 and 2.6 with
    // this value.
    auto* near = Make<game_StageObjectKivtanItem>(kKivtanMoney, 1, 2.4f);
    auto* far = Make<game_StageObjectKivtanItem>(kKivtanMoney, 1, 2.6f);
    ASSERT_TRUE(near != nullptr && far != nullptr);
    // Both are put on the runner's own z, so the distance is along x alone.
    near->GetPosition()[2] = far->GetPosition()[2] = 0.63f;
    // This step only marks the near item as attracted. Its movement is sampled from the next one.
    Step();
    EXPECT_TRUE(near->IsAttracted());
    EXPECT_FALSE(far->IsAttracted());
    std::vector<float> x;
    for (int32_t i = 0; i < 4; ++i) {
        Step();
        x.push_back(near->GetPosition()[0]);
    }
    EXPECT_FLOAT_EQ(2.4f - x[0], 0.0f);  // step 0 first
    // The gaps between neighbouring samples have to grow each time, so a pull at constant speed
    // would fail.
    EXPECT_GT(x[1] - x[2], x[0] - x[1]);
    EXPECT_GT(x[2] - x[3], x[1] - x[2]);
    scope_.run.equipped[20] = false;
}

TEST_F(KivtanObjects, OneRewardTakenMakesTheOthersVanish)
{
    auto* a = Make<game_StageObjectKivtanItem>(kKivtanTreasure, 0, 5.0f);
    auto* b = Make<game_StageObjectKivtanItem>(kKivtanTreasure, 0, 9.0f);
    auto* plain = Make<game_StageObjectKivtanItem>(kKivtanCarrot, 1, 12.0f);
    ASSERT_TRUE(a != nullptr && b != nullptr && plain != nullptr);
    // Only the two treasures carry the flag. The carrot has none and has to survive the step.
    a->SetRewardFlag(1);
    b->SetRewardFlag(1);
    a->OnTouch(0);
    EXPECT_EQ(scope_.run.rewardTaken, 1);
    // Whatever the first treasure played when it was touched is dropped, so the single line
    // expected below belongs to the second one vanishing.
    scope_.effects.lines.clear();
    Step();
    EXPECT_FALSE(Alive(b));
    EXPECT_TRUE(Alive(plain));
    EXPECT_EQ(scope_.effects.lines, std::vector<std::string>{"play Ball_E mirrored"});
}

TEST_F(KivtanObjects, ItemsAndEnemiesFifteenBehindTheCameraGo)
{
    auto* item = Make<game_StageObjectKivtanItem>(kKivtanCarrot, 1, 5.0f);
    auto* robot = Make<game_StageObjectEnemy>(kKivtanRobotZako, 1, 5.0f);
    ASSERT_TRUE(item != nullptr && robot != nullptr);
    // The item is at 5 and the robot, with its offset, at 7. A camera at 19.9 leaves them 14.9 and
    // 12.9 behind; at 22.1 both are past 15, with 17.1 and at least 15.1.
    rig_.camera.cameraX = 19.9f;
    Step();
    EXPECT_TRUE(Alive(item));
    EXPECT_TRUE(Alive(robot));
    rig_.camera.cameraX = 22.1f;
    Step();
    EXPECT_FALSE(Alive(item));
    EXPECT_FALSE(Alive(robot));
    rig_.camera.cameraX = 0.0f;
}

// ---- Scenery --------------------------------------------------------------------------------

TEST_F(KivtanObjects, ViewLayersNameTheirSpritesFromTheBackgroundEntry)
{
    struct Case {
        const char* name;
        int16_t id;
        uint8_t event;
        const char* far;
        const char* middle;
        const char* near;
    };
    const Case cases[] = {
        {"a course background", 3, 0, "kivtan_st03_c", "kivtan_st03_m", "kivtan_st03_f"},
        {"an unknown id falls back to entry 1", 9, 0, "kivtan_st01_c", "kivtan_st01_m", "kivtan_st01_f"},
        {"an event course", 16, 2, "kivtan_st02_event_c", "kivtan_st02_event_m", "kivtan_st01_f"},
    };
    for (const Case& c : cases) {
        scope_.run.course.backgroundId[0] = c.id;
        scope_.run.course.eventBackground = c.event;
        // The names are chosen in the constructors, so the course is set first. Layer 0 takes the
        // ending c, 1 takes m and 2 takes f.
        game_StageObjectKivtanBGView far(0), middle(1), near(2);
        EXPECT_STREQ(far.GetSpriteName(), c.far) << c.name;
        EXPECT_STREQ(middle.GetSpriteName(), c.middle) << c.name;
        // The event course replaces only the far and middle layers; its near layer shows entry 1's
        // sprite.
        EXPECT_STREQ(near.GetSpriteName(), c.near) << c.name;
    }
    scope_.run.course = KivtanCourseSetting{};
}

TEST_F(KivtanObjects, ViewLayersMoveWithTheCameraByTheirPercentage)
{
    // Scenery is made with new and handed to the manager directly, without Make and its type ids.
    auto* view = new game_StageObjectKivtanBGView(0);
    ASSERT_EQ(scope_.Objects().AddObject(view, true, true), 0);
    const float x0 = view->GetPosition()[0];
    EXPECT_FLOAT_EQ(x0, 100.0f);
    rig_.camera.cameraX = 10.0f;
    Step();  // the first update does not move
    EXPECT_FLOAT_EQ(view->GetPosition()[0], x0);
    rig_.camera.cameraX = 20.0f;
    Step();
    // The first update only took the camera's place as a reference. From there the camera moves 10
    // and the layer 90 percent of it, so it goes from 100 to 109.
    EXPECT_FLOAT_EQ(view->GetPosition()[0], x0 + 10.0f * 0.9f);
    rig_.camera.cameraX = 0.0f;
}

TEST_F(KivtanObjects, TheBonusViewFadesInPastTheSegmentsEnd)
{
    auto* bonus = new game_StageObjectKivtanBonusView;
    ASSERT_EQ(scope_.Objects().AddObject(bonus, true, true), 0);
    struct Case {
        float camera;
        uint8_t alpha;
    };
    // The fade runs from camera 260 to 265. At 262.5 it is half done, 127.5 of 255, and the
    // tolerance of 1 allows for either rounding. Outside the range it stays at 0 or 255.
    for (const Case c : {Case{100.0f, 0}, Case{260.0f, 0}, Case{262.5f, 127}, Case{265.0f, 255}, Case{400.0f, 255}}) {
        rig_.camera.cameraX = c.camera;
        Step();
        EXPECT_NEAR(bonus->GetAlpha(), c.alpha, 1) << c.camera;
    }
    rig_.camera.cameraX = 0.0f;
}

TEST_F(KivtanObjects, TheFloorShowsTheVariationsImage)
{
    // The variation counts from 0 and the image number from 1, so 2 gives 03. It has to be set
    // before the floor is made.
    scope_.run.course.variation = 2;
    auto* floor = new game_StageObjectKivtanBGFloor;
    ASSERT_EQ(scope_.Objects().AddObject(floor, true, true), 0);
    EXPECT_STREQ(floor->GetImageName(), "kivtan_floor01_03.hip");
    const chara_test::FakeEventItem* item = rig_.events.Find(15, 4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->attached, "kivtan_floor01_03.hip");
    EXPECT_FLOAT_EQ(item->drawX, 650.0f);
    scope_.run.course = KivtanCourseSetting{};
}

}  // namespace

namespace {

// A survival run of three segments and a boss on the rig, stepped as the match steps it (the
// rule, then the stage objects) with the runner moved forward by hand, traced frame by frame:
// the rule's words, then every object's kind, position and state ("%a").
std::string RunCourseTrace()
{
    // The rig, the scope and the rule are all made anew inside the function, so the second run
    // inherits nothing from the first through them.
    CharacterRig rig(kivtan_test::SurvivalRig());
    if (!rig.Ok())
        return "rig: " + rig.Error();
    kivtan_test::KivtanScope scope;
    // The seed is set before the rule builds the course, so random draws during building repeat as
    // well.
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 20261217u);
    rig.sequence.subPhase = kSubPlay;
    using kivtan_test::Place;
    kivtan_test::Segment plain;
    plain.placements = {Place(20.0f, '3', 1), Place(40.0f, '1', 2, 0, -0.63f), Place(60.0f, '-', 1),
                        Place(80.0f, '7', 3, 0, 1.88f), Place(100.0f, '8', 2), Place(120.0f, ':', 1)};
    kivtan_test::Segment hop = plain;
    hop.placements.push_back(Place(150.0f, '6', 4, 0, -1.88f));
    kivtan_test::Segment boss;
    boss.boss = 1;
    boss.placements = {Place(30.0f, '=', 1), Place(60.0f, '2', 3)};
    scope.run.plan = {plain, hop, plain, boss, plain};
    scope.run.goal = 2000.0f;
    game_GameRuleKivtan rule;
    rule.Initialize();
    rule.End();
    gameCharacter& runner = *rig.Character(0);
    std::string trace;
    char line[160];
    // At 0.35 a frame the 1250 units of course take about 3570 frames, so 4000 leaves some room
    // and still ends a run that gets stuck.
    for (int32_t frame = 1; frame <= 4000 && rule.segmentsDone < 5 && rule.runOver == 0; ++frame) {
        CharacterVec3* p = runner.GetPosition();
        *runner.GetPrevPosition() = *p;
        p->x += 0.35f;
        p->z = 0.63f;
        rig.camera.cameraX = p->x;
        // The order is part of what is traced: the runner and camera move first, then the rule
        // sees the new place, then the objects react to both.
        rule.Update();
        scope.Objects().Update();
        if (rule.IsFinished()) {
            rule.CloseFinished();
            // Positions count from the start of each segment, so the runner is put back just
            // before 0 when the next one begins.
            p->x = -2.0f;
        }
        // Hexadecimal floats lose no digits, so two traces are equal only if the values agree to
        // the last bit.
        std::snprintf(line, sizeof line, "%d time %d dist %a seg %d stage %d/%d state %d\n", frame, rule.timeLeft,
                      static_cast<double>(rule.distance), rule.segmentsDone, rule.stageNo, rule.segmentInStage,
                      rule.runState);
        trace += line;
        for (uint32_t i = 0; i < scope.Objects().GetCapacity(); ++i) {
            const game_StageObject* o = scope.Objects().GetObject(static_cast<int32_t>(i));
            if (o == nullptr || o->IsObjectDead())
                continue;
            const float* at = o->GetPositionConst();
            const auto* enemy = dynamic_cast<const game_StageObjectEnemy*>(o);
            // Objects that are not enemies print -1 for hit points and state, which keeps the
            // line's form the same for all.
            std::snprintf(line, sizeof line, "  %u kind %d at %a %a %a hp %d state %d\n", i, o->GetCategory(),
                          static_cast<double>(at[0]), static_cast<double>(at[1]), static_cast<double>(at[2]),
                          enemy != nullptr ? enemy->GetHitPoints() : -1, enemy != nullptr ? enemy->GetState() : -1);
            trace += line;
        }
        for (const std::string& l : kivtan_test::DescribeBullets(scope.run.Bullets()))
            trace += "  " + l + "\n";
    }
    for (const std::string& l : scope.run.lines)
        trace += l + "\n";
    return trace;
}

TEST(KivtanCourseRun, ThreeSegmentsAndABossRunTwiceGiveTheSameTrace)
{
    const std::string first = RunCourseTrace();
    const std::string second = RunCourseTrace();
    // Two runs that both failed on the rig would give the same short error text, so the length is
    // checked before the comparison. The start of the trace is printed to show such an error.
    ASSERT_GT(first.size(), 10000u) << first.substr(0, 400);
    // Three segments of 250, then the boss segment of 500.
    EXPECT_NE(first.find("seg 5 "), std::string::npos) << "the run reached the boss segment's end";
    EXPECT_NE(first.find("bullet 18 level 1 side 1 volley 1 "), std::string::npos) << "the spike boss attacked";
    // Compared last, once the checks above have shown that the run went far enough to be worth
    // comparing.
    EXPECT_EQ(first, second);
}

}  // namespace
