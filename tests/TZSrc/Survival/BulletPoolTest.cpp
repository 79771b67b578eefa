// The survival run's bullets on a bullet rig: the character rig's runner as player 0, the
// rig's sequence in play, a small weapon table, the run's real pool, weapons and enemy list,
// effects that answer as the tests set them, and the match's collision passes where a case
// needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Survival/Bullet/game_BulletObject.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "support/CharacterRig.h"
#include "support/KivtanFakes.h"
#include "support/SurvivalWeaponTable.h"

namespace {

using chara_rig::CharacterRig;
using json = nlohmann::json;
using Scene::MainGame::Kivtan::Bullet::BulletKind;

// The sub-phase in which the pool hands out bullets; the tests try 3, 4 and 8 and get none.
constexpr int32_t kPlay = 5;

// Effects with handles of their own: each play is logged by name, a stopped one is no longer
// active, and every effect reports the beam length the test sets (none below 0).
class BulletEffects : public kivtan_test::FakeSpawns {
public:
    // A handle is the address of a byte in store, so handles differ without any real effect behind
    // them. They repeat after 4096 plays. They must never be dereferenced, only compared.
    EffectObjectBase* PlayEffect(const EffectPlayRequest& request) override
    {
        played.push_back(std::string(request.name) + (request.attach != 0 ? " attached" : ""));
        return reinterpret_cast<EffectObjectBase*>(&store[(count++) % sizeof store]);
    }
    // Tests also insert into stopped directly, to act as an effect that ended by itself.
    void StopEffect(EffectObjectBase* effect) override { stopped.insert(effect); }
    EffectObjectBase* FindActiveEffect(const EffectObjectBase* effect) override
    {
        return stopped.count(effect) != 0 ? nullptr : const_cast<EffectObjectBase*>(effect);
    }
    // Ignores which effect is asked for: one shared length serves them all, and a negative one
    // makes the lookup answer null.
    float* FindEffectVectorOf(int32_t) override
    {
        vector[0] = length;
        return length >= 0.0f ? vector : nullptr;
    }
    // Counts exact names, so an attached effect has to be asked for with its " attached" suffix.
    int32_t Played(const std::string& name) const
    {
        return static_cast<int32_t>(std::count(played.begin(), played.end(), name));
    }

    std::vector<std::string> played;
    std::set<const EffectObjectBase*> stopped;
    float length = -1.0f;
    float vector[3] = {};

private:
    char store[4096] = {};
    size_t count = 0;
};

// Builds a one-row master table with each word present as 0, so that loading finds no key missing,
// and then sets the three words the tests depend on.
std::string MasterTable(int32_t fuze)
{
    json row = json::object();
    for (int32_t n = 0; n < kMasterWordCount; ++n)
        row[SurvivalIngameMaster::KeyOf(n)] = 0;
    row[SurvivalIngameMaster::KeyOf(kMasterProximityFuzeRange)] = fuze;
    row[SurvivalIngameMaster::KeyOf(46)] = 900;  // the dropkick's explosion attack
    row[SurvivalIngameMaster::KeyOf(kMasterDropkickInvincibleFrame)] = 45;
    return json::array({row}).dump();
}

class BulletRig : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body. The recording effects are installed
    // before any bullet is fired, so no play request reaches the earlier manager.
    void SetUp() override
    {
        ASSERT_TRUE(rig_.Ok()) << rig_.Error();
        rig_.sequence.subPhase = kPlay;
        savedEffects_ = game_MainGameCommon::GetInstance()->GetEffectManager();
        game_MainGameCommon::GetInstance()->SetEffectManager(&effects_);
        scope_.run.Weapons().Load(survival_test::SmallWeaponTable().c_str());
        scope_.run.Master().Load(MasterTable(250).c_str());
        Pool().Reset();
        SetRunner(0.0f, 0.63f);
    }
    // Bullets go first, while the recording effects are still installed. The enemies leave the
    // run's list next, and the earlier effect manager returns before effects_ is destroyed with
    // the fixture.
    void TearDown() override
    {
        Pool().RemoveAll(0);
        for (game_StageObjectEnemy* e : placed_)
            scope_.run.Enemies().UnregisterEnemy(e);
        game_MainGameCommon::GetInstance()->SetEffectManager(savedEffects_);
    }

    game_BulletObjectManager& Pool() { return scope_.run.Bullets(); }
    gameCharacter& Runner() { return *rig_.Character(0); }
    // Sets the previous position as well, so the runner counts as standing; otherwise the jump to
    // the new place would look like one frame of movement.
    void SetRunner(float x, float z, float y = 0.0f)
    {
        Runner().GetPosition()->x = x;
        Runner().GetPosition()->y = y;
        Runner().GetPosition()->z = z;
        *Runner().GetPrevPosition() = *Runner().GetPosition();
    }
    // A bullet as the firing code leaves it before Fire.
    game_BulletObject* Fire(int32_t kind, int32_t level, int32_t life, float x = 0.0f, float z = 0.63f,
                            int32_t speed = 20, int32_t side = 0, int32_t volley = 1)
    {
        // Null outside play or with all slots busy, and then the caller gets null too.
        game_BulletObject* b = Pool().AcquireFree();
        if (b == nullptr)
            return nullptr;
        b->SetPosition(x, 0.5f, z);
        b->SetSize(0.4f, 0.3f, 0.3f);
        b->SetAttack(40);
        b->SetSpeed(speed);
        b->SetPower(400);
        b->SetLife(life);
        // Comes after the setters because a kind may replace what they stored: a grenade given
        // life 10 leaves this call with 300, and a laser's length starts at 0.
        b->Fire(kind, level, side, volley);
        return b;
    }
    // Advances bullets and nothing else. Cooldowns and collision passes don't run by themselves; a
    // test that needs them calls them.
    void Step(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i)
            Pool().Update();
    }
    // An enemy of the run's list (kind code, at x and z, hit points), tested by the
    // collision passes as a stage object.
    game_StageObjectEnemy* Enemy(int32_t code, float x, float z = 0.63f)
    {
        const float at[3] = {x, 0.0f, z};
        game_StageObject* object = scope_.Objects().CreateObjectAt(code, nullptr, at);
        // Null if the created object is no enemy or its data cannot be initialised, so callers
        // that use the result check it first.
        auto* enemy = dynamic_cast<game_StageObjectEnemy*>(object);
        if (enemy == nullptr || !enemy->InitFromData(code, 1))
            return nullptr;
        EXPECT_EQ(scope_.Objects().AddObject(object, true, true), 0);
        // Weapons look for targets in the run's list, while the collision passes find the enemy
        // through the stage objects; it therefore has to be entered in both.
        scope_.run.Enemies().RegisterEnemy(enemy);
        placed_.push_back(enemy);
        return enemy;
    }

    // Declared before scope_, so the character exists before the run is set up and is destroyed
    // after it.
    CharacterRig rig_{kivtan_test::SurvivalRig()};
    kivtan_test::KivtanScope scope_;
    BulletEffects effects_;
    gameCollisionManager collision_;
    std::vector<game_StageObjectEnemy*> placed_;
    game_EffectManager* savedEffects_ = nullptr;
};

// ---- The pool --------------------------------------------------------------------------------

TEST_F(BulletRig, ABulletLivesItsLifePlusOneStepsAndThePlainStateOfAnUnknownKindToo)
{
    // Life is the number of steps left after the current one, so a bullet with life 0 still lives
    // through one step and life 3 gives four.
    struct Case {
        int32_t kind, life, steps;
    };
    // A water shot moves 0.2 a step; a kind outside 1..19 does nothing but live.
    const Case cases[] = {{1, 0, 1}, {1, 3, 4}, {0, 2, 3}, {20, 0, 1}, {200, 5, 6}};
    for (const Case& c : cases) {
        game_BulletObject* b = Fire(c.kind, 1, c.life);
        ASSERT_NE(b, nullptr);
        int32_t steps = 0;
        // The cap of 20 turns a bullet that never ends into a failed count instead of an endless
        // loop.
        while (b->IsActive() && steps < 20) {
            const float x = b->GetPosition()[0];
            Step();
            ++steps;
            // The last step frees and zeroes the slot, so the distance is compared only while the
            // bullet is still active.
            if (c.kind == 1 && b->IsActive()) {
                EXPECT_NEAR(b->GetPosition()[0] - x, 0.2f, 1e-5f) << c.kind << " life " << c.life;
            }
        }
        EXPECT_EQ(steps, c.steps) << c.kind << " life " << c.life;
        EXPECT_EQ(b->GetSerial(), 0) << "a freed slot is zeroed";
    }
}

TEST_F(BulletRig, NoBulletOutsidePlayNoneWhenAllAreBusyAndHeldPlayFreezesThem)
{
    for (int32_t phase : {3, 4, 8}) {
        rig_.sequence.subPhase = phase;
        EXPECT_EQ(Pool().AcquireFree(), nullptr) << "sub-phase " << phase;
    }
    rig_.sequence.subPhase = kPlay;
    game_BulletObject* shot = Fire(1, 1, 50);
    ASSERT_NE(shot, nullptr);
    // The pool has 64 slots and the shot holds one, which leaves 63 to fill.
    EXPECT_EQ(kivtan_test::FillBullets(Pool()), 63);
    EXPECT_EQ(Pool().AcquireFree(), nullptr);
    EXPECT_EQ(Pool().GetSlot(0), shot) << "the lowest free slot went first";
    // Valid slots are 0 to 63; the index just past the end answers null.
    EXPECT_EQ(Pool().GetSlot(64), nullptr);
    EXPECT_EQ(shot->GetKind(), 1) << "a full pool leaves its bullets alone";

    // Despite its name, a nonzero running stops the bullets: five steps change neither position
    // nor life.
    rig_.sequence.running = 1;  // play is held
    const float x = shot->GetPosition()[0];
    Step(5);
    EXPECT_EQ(shot->GetPosition()[0], x);
    EXPECT_EQ(shot->GetLife(), 50);
    rig_.sequence.running = 0;
    Step();
    EXPECT_EQ(shot->GetLife(), 49);
}

TEST_F(BulletRig, RemovingAKindTakesOnlyItAndKindZeroTakesEveryBulletEnemyShotsToo)
{
    Fire(6, 1, 100);
    Fire(1, 1, 100);
    // Side 1 marks an enemy's shot. It is here to show that clearing with kind 0 does not spare
    // the other side.
    Fire(15, 1, 100, 5.0f, 0.63f, 20, 1);
    Pool().RemoveAll(6);
    EXPECT_EQ(Pool().FindActiveOfKind(6), nullptr);
    EXPECT_NE(Pool().FindActiveOfKind(1), nullptr);
    EXPECT_NE(Pool().FindActiveOfKind(15), nullptr);
    Pool().RemoveAll(0);
    for (int32_t i = 0; i < game_BulletObjectManager::kSlots; ++i)
        EXPECT_FALSE(Pool().GetSlot(i)->IsActive()) << i;
}

TEST_F(BulletRig, SerialsAreNeverZeroAfterTheCounterWraps)
{
    struct Case {
        int32_t counter, next;
    };
    // From -1 the next value would be 0, which marks a free slot, so it is skipped and 1 follows.
    // Passing INT_MAX simply continues at INT_MIN.
    const Case cases[] = {{-1, 1}, {INT_MAX, INT_MIN}, {0, 1}, {41, 42}};
    for (const Case& c : cases) {
        game_BulletObject::SetSerialCounter(c.counter);
        game_BulletObject* b = Fire(99, 1, 5);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetSerial(), c.next) << c.counter;
        b->NewSerial();
        EXPECT_NE(b->GetSerial(), 0);
        b->Kill();
    }
}

TEST_F(BulletRig, The65thImpactSparkStopsTheOldestAndEndedSparksLeaveTheList)
{
    std::vector<EffectObjectBase*> sparks;
    // The list holds 64 sparks. The 65th pushes out the first, which is stopped, and the second
    // must keep playing.
    for (int32_t i = 0; i < 65; ++i) {
        EffectPlayRequest r;
        r.name = "spark";
        sparks.push_back(effects_.PlayEffect(r));
        Pool().AddImpactEffect(sparks.back());
    }
    EXPECT_EQ(Pool().CountImpactEffects(), 64);
    EXPECT_EQ(effects_.stopped.count(sparks[0]), 1u) << "the oldest still playing is stopped";
    EXPECT_EQ(effects_.stopped.count(sparks[1]), 0u);
    effects_.stopped.insert(sparks[5]);  // it ended by itself
    Step();
    EXPECT_EQ(Pool().CountImpactEffects(), 63);
}

TEST_F(BulletRig, PreparingAWeaponRestartsThePersistentBulletsOfItsKind)
{
    struct Case {
        int32_t kind, level;
        bool removed;
    };
    // For kinds 11 and 13 the weapon level decides: 1, 6 and 11 remove the bullet, 7 and 12 leave
    // it flying. The plain shot, kind 1, is left alone.
    const Case cases[] = {{11, 6, true}, {11, 7, false}, {11, 1, true}, {13, 11, true}, {13, 12, false},
                          {6, 3, true},  {7, 2, true},   {8, 9, true},  {1, 1, false}};
    for (const Case& c : cases) {
        // Clears what a case with removed == false left behind, so that each case looks at its own
        // bullet.
        Pool().RemoveAll(0);
        game_BulletObject* b = Fire(c.kind, 1, 100);
        ASSERT_NE(b, nullptr);
        Pool().PrepareWeapon(c.kind, c.level);
        EXPECT_EQ(!b->IsActive(), c.removed) << "kind " << c.kind << " level " << c.level;
    }
}

// ---- The weapon slots ------------------------------------------------------------------------

TEST_F(BulletRig, SatellitesFireTheirCountWithTheVolleyTechniqueAndWaitWhileOneFlies)
{
    SurvivalWeaponData& weapons = scope_.run.Weapons();
    // Technique 14 with value 5 asks for five extra shots, but three is the limit: 1 + 3 = 4.
    kivtan_test::Equip(Runner(), scope_.run, 14, 5);
    weapons.AddWeapon(kWeaponSatellite);
    weapons.AddWeapon(kWeaponSatellite);  // level 2: shots_num 1, plus at most 3
    weapons.FireWeapons();
    int32_t satellites = 0;
    for (int32_t i = 0; i < game_BulletObjectManager::kSlots; ++i)
        satellites += Pool().GetSlot(i)->GetKind() == kWeaponSatellite ? 1 : 0;
    EXPECT_EQ(satellites, 4);
    weapons.TickCooldowns();
    // Only cooldowns advance here. The pool is not updated, so the four satellites are still in
    // flight when the weapon becomes ready again.
    for (int32_t f = 0; f < 200; ++f)
        weapons.TickCooldowns();
    // Proves that the cooldown is over, so a volley that fails to appear below can be put down to
    // the satellites in flight.
    ASSERT_EQ(weapons.GetCooldown(kWeaponSatellite), 0);
    weapons.FireWeapons();
    satellites = 0;
    for (int32_t i = 0; i < game_BulletObjectManager::kSlots; ++i)
        satellites += Pool().GetSlot(i)->GetKind() == kWeaponSatellite ? 1 : 0;
    EXPECT_EQ(satellites, 4) << "no new volley while a satellite flies";
}

TEST_F(BulletRig, TheBurstCounterHalvesTheEighthVolleysCooldownAndRestartsAtNine)
{
    SurvivalWeaponData& weapons = scope_.run.Weapons();
    kivtan_test::Equip(Runner(), scope_.run, 14, 1);
    weapons.AddWeapon(kWeaponWaterShot);
    // The counter starts at 8 and stands at 9 after the eighth volley, the one with the shorter
    // cooldown.
    ASSERT_EQ(weapons.GetBurstCounter(kWeaponWaterShot), 8);
    const int32_t full = Runner().GetFireInterval(30);
    // An interval above 1 is needed for the halved value to differ from the full one without
    // reaching 0.
    ASSERT_GT(full, 1);
    for (int32_t volley = 1; volley <= 8; ++volley) {
        weapons.FireWeapons();
        const int32_t expected = volley == 8 ? full / 2 : full;
        EXPECT_EQ(weapons.GetCooldown(kWeaponWaterShot), expected) << "volley " << volley;
        // The rate is 1 straight after the halved volley too, so the gauge measures against the
        // cooldown just set and not the weapon's usual interval.
        EXPECT_FLOAT_EQ(weapons.GetCooldownRate(kWeaponWaterShot), 1.0f) << "the gauge's full scale follows";
        while (weapons.GetCooldown(kWeaponWaterShot) > 0)
            weapons.TickCooldowns();
        // Empties the pool between volleys so that bullets still in flight cannot keep the next
        // volley from firing.
        Pool().RemoveAll(0);
    }
    EXPECT_EQ(weapons.GetBurstCounter(kWeaponWaterShot), 9);
}

TEST_F(BulletRig, TheCooldownTechniqueScalesEveryCooldownButNeverBelowOne)
{
    struct Case {
        int32_t percent;
        bool one;  // the freq of the row makes an interval of about one frame
    };
    // 50 percent of 30 is 15. 50 percent of 1 is 0.5 and 1 percent of 30 is 0.3; both are cut to 0
    // and then raised to 1.
    const Case cases[] = {{50, false}, {50, true}, {1, false}};
    for (const Case& c : cases) {
        CharacterRig& rig = rig_;
        (void)rig;
        SurvivalWeaponData weapons;
        weapons.Load(survival_test::SmallWeaponTable().c_str());
        weapons.bullets = &Pool();
        // A separate weapon table with its hooks replaced by lambdas, so the percentage comes from
        // the case and not from equipment. Just technique 12 reports as active. The lambdas refer
        // to c, which outlives the table within this pass of the loop.
        weapons.technique = [&c](int32_t k, int32_t* value) {
            *value = c.percent;
            return k == 12;
        };
        weapons.fireInterval = [&c](int32_t freq) { return c.one ? 1 : freq; };
        weapons.AddWeapon(kWeaponWaterShot);
        weapons.FireWeapons();
        const int32_t expected = c.one ? 1 : std::max(1, static_cast<int32_t>(30.0f * c.percent * 0.01f));
        EXPECT_EQ(weapons.GetCooldown(kWeaponWaterShot), expected) << c.percent << (c.one ? " of 1" : " of 30");
        Pool().RemoveAll(0);
    }
}

TEST_F(BulletRig, WithEveryBulletBusyNoSlotFiresAndEveryReadySlotStaysReady)
{
    SurvivalWeaponData& weapons = scope_.run.Weapons();
    weapons.AddWeapon(kWeaponWaterShot);
    weapons.AddWeapon(kWeaponMissile);
    ASSERT_EQ(kivtan_test::FillBullets(Pool()), 64);
    weapons.FireWeapons();
    // A cooldown still at 0 means the slot did not count the failed attempt as a shot and can fire
    // as soon as a bullet is free.
    EXPECT_EQ(weapons.GetCooldown(kWeaponWaterShot), 0);
    EXPECT_EQ(weapons.GetCooldown(kWeaponMissile), 0);
    // One free bullet: the first slot fires it, the second waits.
    Pool().GetSlot(10)->Kill();
    weapons.FireWeapons();
    EXPECT_GT(weapons.GetCooldown(kWeaponWaterShot), 0);
    EXPECT_EQ(weapons.GetCooldown(kWeaponMissile), 0);
    // The bullet came from the one slot that was freed, which shows that no busy bullet was
    // overwritten.
    EXPECT_EQ(Pool().GetSlot(10)->GetKind(), kWeaponWaterShot);
}

TEST_F(BulletRig, AShotTakesThePlayersPositionStatsAndTechniques)
{
    SetRunner(3.0f, -0.63f, 0.2f);
    // Technique values are percentages added on top: 100 for technique 13 doubles the width and
    // height, and a 50 turns the power into 1.5 times the player's.
    kivtan_test::Equip(Runner(), scope_.run, 11, 50);
    kivtan_test::Equip(Runner(), scope_.run, 13, 100);
    kivtan_test::Equip(Runner(), scope_.run, 15, 50);
    SurvivalWeaponData& weapons = scope_.run.Weapons();
    weapons.AddWeapon(kWeaponWaterShot);
    weapons.FireWeapons();
    const game_BulletObject* b = Pool().FindActiveOfKind(1);
    ASSERT_NE(b, nullptr);
    // The shot starts 0.3 ahead of the player at 3.0 and 0.5 above the player's height of 0.2, in
    // the same lane.
    EXPECT_FLOAT_EQ(b->GetPosition()[0], 3.3f);
    EXPECT_FLOAT_EQ(b->GetPosition()[1], 0.7f);
    EXPECT_FLOAT_EQ(b->GetPosition()[2], -0.63f);
    EXPECT_FLOAT_EQ(b->GetSize()[0], 0.8f) << "the size technique doubles x and y";
    EXPECT_FLOAT_EQ(b->GetSize()[1], 0.6f);
    EXPECT_FLOAT_EQ(b->GetSize()[2], 0.3f);
    EXPECT_EQ(b->GetSpeed(), 30);
    // Repeats the float multiplication and the cut to an integer, since rounding could differ by
    // one for an odd power.
    EXPECT_EQ(b->GetPower(), static_cast<int32_t>(static_cast<float>(Runner().GetPower()) * 1.5f));
    EXPECT_EQ(b->GetAttack(), 40);
    EXPECT_EQ(b->GetLife(), 60);
    EXPECT_EQ(b->GetSide(), 0);
    EXPECT_EQ(weapons.GetCooldown(kWeaponWaterShot), Runner().GetFireInterval(30));
}

TEST_F(BulletRig, AWeaponLevelWithoutARowFiresNothing)
{
    SurvivalWeaponData weapons;
    // The table describes level 2 alone, while a newly added weapon is at level 1.
    weapons.Load(R"([{"weapon_type":"WATERSHOT","level":2,"attack":1,"freq":1,"speed":1,"duration":1,"knockback":0,
        "shots_num":1,"offset_y":0,"offset_x":0,"size_z":0,"size_y":0,"size_x":0,"size_sub_z":0,"size_sub_y":0,
        "size_sub_x":0,"effect_scale":0,"desc":1,"specif_param":0}])");
    weapons.bullets = &Pool();
    weapons.AddWeapon(kWeaponWaterShot);
    weapons.FireWeapons();
    EXPECT_EQ(Pool().FindActiveOfKind(1), nullptr) << "level 1 has only its zero row";
}

// ---- Kinds and collision -----------------------------------------------------------------------

TEST_F(BulletRig, OnePlayerBulletOverTwoEnemiesHitsBothInOneFrame)
{
    game_StageObjectEnemy* a = Enemy(kKivtanRobotZako, 5.0f);
    game_StageObjectEnemy* b = Enemy(kKivtanRobotZako, 5.2f);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    // Taken once from the first robot and used for both, as they are of the same kind and level.
    const int32_t hp = a->GetHitPoints();
    // The robots stand where their start offset put them, 0.2 apart.
    game_BulletObject* shot = Fire(1, 1, 30, a->GetPositionConst()[0] + 0.1f);
    ASSERT_NE(shot, nullptr);
    // One pass is enough for both hits: the burst on the first robot switches hit active off, but
    // the second robot is still tested with the value read before.
    collision_.CollidePlayerBulletsEnemies();
    EXPECT_LT(a->GetHitPoints(), hp);
    EXPECT_LT(b->GetHitPoints(), hp) << "hit active is read once before the enemies";
    EXPECT_FALSE(shot->IsHitActive()) << "the shot burst on its first contact";
    EXPECT_EQ(effects_.Played("WaterShot_E"), 1) << "the burst ignores the second hit";
    // The same serial does not hit twice.
    const int32_t left = a->GetHitPoints();
    // Switched on again by hand, so that the unchanged serial is what keeps the robot from being
    // hurt a second time.
    shot->SetHitActive(true);
    collision_.CollidePlayerBulletsEnemies();
    EXPECT_EQ(a->GetHitPoints(), left);
}

TEST_F(BulletRig, TheDamageFormulaAndTheFixedDamage)
{
    struct Case {
        int32_t attack, power, defence, expected;
    };
    // The values fit attack x power x 1.5 / defence: 40 x 400 x 1.5 = 24000, and divided by 600
    // that is 40. A defence of 0 divides like 1 instead of failing, and power 0 gives no damage.
    const Case cases[] = {{40, 400, 600, 40}, {40, 400, 0, 24000}, {100, 200, 300, 100}, {7, 0, 600, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(gameCharacter::CalcSurvivalDamage(c.attack, c.power, c.defence), c.expected)
            << c.attack << " " << c.power << " " << c.defence;
}

TEST_F(BulletRig, KindNineIsAThreeWayShotUpToLevelTenAndAShotgunFromEleven)
{
    struct Case {
        int32_t level;
        const char* body;
        int32_t mask;
    };
    // The body effect changes with the level: 1, 10 and 11 give the first, second and third look.
    // The hit mask widens from 1 to 3 at level 11 and not before.
    const Case cases[] = {{10, "3WayShot2_B attached", 1}, {11, "3WayShot3_B attached", 3}, {1, "3WayShot_B attached", 1}};
    for (const Case& c : cases) {
        effects_.played.clear();
        game_BulletObject* b = Fire(9, c.level, 30);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(effects_.Played(c.body), 1) << c.level;
        EXPECT_EQ(b->GetHitMask(), c.mask) << c.level;
        b->Kill();
    }
}

// ---- Shots and throws --------------------------------------------------------------------------

TEST_F(BulletRig, AGrenadeFromAStandingPlayerFliesAtLeastFivePercent)
{
    struct Case {
        int32_t speed;
        float perFrame;
    };
    // Speed 40 gives 0.08 a frame, so 20 would give 0.04 and 0 nothing; both are raised to the
    // minimum of 0.05.
    const Case cases[] = {{20, 0.05f}, {40, 0.08f}, {0, 0.05f}};
    for (const Case& c : cases) {
        game_BulletObject* b = Fire(2, 1, 10, 0.0f, 0.63f, c.speed);
        ASSERT_NE(b, nullptr);
        // The life of 10 passed to Fire is replaced by the grenade's own.
        EXPECT_EQ(b->GetLife(), 300);
        Step();
        EXPECT_NEAR(b->GetPosition()[0], c.perFrame, 1e-6f) << c.speed;
        EXPECT_NEAR(b->GetPosition()[1], 0.65f, 1e-6f);
        b->Kill();
    }
}

TEST_F(BulletRig, AGrenadeExplodesWithTheAirOrTheGroundLookAndItsFuzeReachesTwoUnits)
{
    // Tier 2: hit in the air.
    game_BulletObject* air = Fire(2, 11, 10);
    ASSERT_NE(air, nullptr);
    // Calls the state's hit handler directly, so the explosion is tested without an enemy or a
    // collision pass.
    air->GetState()->OnHit(air->GetPosition(), air->GetPosition());
    EXPECT_EQ(effects_.Played("Grenade3_E_A"), 1);
    EXPECT_EQ(effects_.Played("Grenade3_E_A6"), 1);
    EXPECT_EQ(air->GetLife(), 60) << "the row's duration";
    EXPECT_FLOAT_EQ(air->GetSize()[0], 2.0f);
    EXPECT_FLOAT_EQ(air->GetSize()[2], 3.0f);
    EXPECT_TRUE(air->IsHitActive());
    air->Kill();

    // Tier 1: lands, rolls 90 frames, explodes on the ground.
    game_BulletObject* roll = Fire(2, 6, 10);
    ASSERT_NE(roll, nullptr);
    roll->GetState()->OnHitGround(roll->GetPosition());
    EXPECT_EQ(roll->GetLife(), 120);
    EXPECT_FALSE(roll->IsGroundTest());
    // 250 hundredths would be 2.5 units; the whole-number division leaves 2.
    EXPECT_FLOAT_EQ(roll->GetSize()[2], 2.0f) << "fuze range 250 gives 2 whole units";
    EXPECT_EQ(effects_.Played("Grenade2_B_Roll attached"), 1);
    // The 90th frame sets off the explosion, not the 89th. The life of 120 set on landing outlasts
    // the roll, so the grenade cannot expire first.
    Step(89);
    EXPECT_EQ(effects_.Played("Grenade2_E"), 0);
    Step();
    EXPECT_EQ(effects_.Played("Grenade2_E"), 1);
    EXPECT_EQ(effects_.Played("Grenade2_E4"), 1);
    roll->Kill();

    // Tier 2 rolling into an enemy: the ground look.
    game_BulletObject* touch = Fire(2, 12, 10);
    // Landing before the hit is what selects the ground look; a tier 2 grenade hit without landing
    // plays Grenade3_E_A instead.
    touch->GetState()->OnHitGround(touch->GetPosition());
    touch->GetState()->OnHit(touch->GetPosition(), touch->GetPosition());
    EXPECT_EQ(effects_.Played("Grenade3_E_G"), 1);
}

TEST_F(BulletRig, AWaterShotEndsFifteenAheadOfThePlayer)
{
    game_BulletObject* b = Fire(1, 11, 1000, 14.5f, 0.63f, 20);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetStatusKind(), 1) << "tier 2 slows";
    EXPECT_EQ(b->GetStatusFrames(), 240);
    // At 0.2 a step from 14.5 the shot reaches 14.7 and then 14.9, still within 15 of the player
    // at 0. The large life makes distance the one thing that can end it.
    Step(2);
    EXPECT_TRUE(b->IsActive()) << "14.9 ahead";
    Step(1);
    EXPECT_FALSE(b->IsActive()) << "15.1 ahead: removed with life left";
}

TEST_F(BulletRig, ABallStaysBetweenTheLaneEdgesAndTurnsBackAheadAndBehind)
{
    // The ball draws on the random generator, so several fixed seeds try different paths while
    // each run stays repeatable.
    for (uint32_t seed : {1u, 7u, 99u, 2026u}) {
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), seed);
        game_BulletObject* b = Fire(4, 1, 2000, 0.0f, 0.0f, 50);
        ASSERT_NE(b, nullptr);
        float lowX = 0, highX = 0, lowZ = 0, highZ = 0;
        for (int32_t f = 0; f < 1500; ++f) {
            Step();
            const float* p = b->GetPosition();
            lowX = std::min(lowX, p[0]), highX = std::max(highX, p[0]);
            lowZ = std::min(lowZ, p[2]), highZ = std::max(highZ, p[2]);
            EXPECT_FLOAT_EQ(p[1], 0.35f) << "the blade row's height less 0.15";
        }
        // The limits are lanes at -2.5 to 2.5 and 6 behind to 15 ahead of the player. The extra
        // 0.5 allows for a ball that passes an edge before it turns.
        EXPECT_LE(highZ, 2.5f + 0.5f) << seed;
        EXPECT_GE(lowZ, -2.5f - 0.5f) << seed;
        EXPECT_LE(highX, 15.0f + 0.5f) << seed;
        EXPECT_GE(lowX, -6.0f - 0.5f) << seed;
        b->Kill();
    }
}

TEST_F(BulletRig, LightningNeverStrikesTwiceAndExtraBoltsVanish)
{
    game_StageObjectEnemy* a = Enemy(kKivtanRobotZako, 4.0f);
    game_StageObjectEnemy* b = Enemy(kKivtanRobotZako, 8.0f, -0.63f);
    Enemy(kKivtanStone, 6.0f);            // never a target
    Enemy(kKivtanRobotZako, 20.0f);       // too far ahead
    ASSERT_TRUE(a != nullptr && b != nullptr);
    std::vector<game_BulletObject*> bolts;
    // The last argument is the bolt's number within the volley. Two robots qualify, so bolts 1 and
    // 2 take one each and bolt 3 has nobody left to strike.
    for (int32_t j = 1; j <= 3; ++j)
        bolts.push_back(Fire(5, 1, 30, 0.0f, 0.63f, 20, 0, j));
    EXPECT_EQ(Pool().GetStruckEnemies().size(), 2u);
    EXPECT_NE(Pool().GetStruckEnemies()[0], Pool().GetStruckEnemies()[1]);
    EXPECT_EQ(bolts[2]->GetLife(), 0);
    EXPECT_FALSE(bolts[0]->IsHitActive()) << "a bolt strikes from its fifth frame";
    // The third bolt has life 0 and is gone after this one step. Together with the four steps
    // below, the first bolt reaches its fifth frame.
    Step();
    EXPECT_FALSE(bolts[2]->IsActive());
    Step(4);
    EXPECT_TRUE(bolts[0]->IsHitActive());
    EXPECT_FLOAT_EQ(bolts[0]->GetPosition()[0], Pool().GetStruckEnemies()[0]->GetPositionConst()[0]);
}

TEST_F(BulletRig, ATierTwoMissileSurvivesItsFirstHitAndExplodesOnTheSecond)
{
    game_BulletObject* m = Fire(10, 11, 100);
    ASSERT_NE(m, nullptr);
    // The first step drops the missile by 0.4; the second would take it below the ground and is
    // held at the floor height.
    Step();
    EXPECT_FLOAT_EQ(m->GetPosition()[1], 0.1f) << "0.5 - 0.4";
    Step();
    EXPECT_FLOAT_EQ(m->GetPosition()[1], 0.05f) << "missiles stay 0.05 up";
    m->GetState()->OnHit(m->GetPosition(), m->GetPosition());
    EXPECT_EQ(effects_.Played("Missile3_E"), 1);
    // An explosion has a life of exactly 30, so a larger value tells a missile in flight from one
    // that has burst.
    EXPECT_GT(m->GetLife(), 30) << "still flying";
    m->GetState()->OnHit(m->GetPosition(), m->GetPosition());
    EXPECT_EQ(effects_.Played("Missile3_E"), 2);
    EXPECT_EQ(m->GetLife(), 30);
    EXPECT_TRUE(m->IsHitActive()) << "an explosion keeps hitting";
}

// ---- Weapons that stay with the player ---------------------------------------------------------

TEST_F(BulletRig, ABladeCutsFromItsSixthUpdateOfEachSwing)
{
    game_BulletObject* b = Fire(3, 1, 9);
    ASSERT_NE(b, nullptr);
    std::vector<bool> active;
    // A life of 9 makes a swing of ten updates. Updates 6 to 10 can hit; the second swing starts
    // at update 11 and can hit from update 16, the last one recorded here.
    for (int32_t f = 0; f < 16; ++f) {
        Step();
        active.push_back(b->IsHitActive());
    }
    // Ten updates of the first swing (life 9), then the second from its first update.
    const std::vector<bool> expected = {false, false, false, false, false, true, true, true,
                                        true,  true,  false, false, false, false, false, true};
    EXPECT_EQ(active, expected);
    EXPECT_NEAR(b->GetPosition()[0], 0.4f, 1e-6f) << "offset 0.3 + scale 1 x 0.1";
}

TEST_F(BulletRig, DroneLanesBesideThePlayerAtTheEdgesAndAfterARemoval)
{
    struct Case {
        int32_t playerLane, side, droneLane;
    };
    // Side 1 means the next higher lane index and side 0 the next lower. From lane 3 there is no
    // higher one, so side 1 falls back to lane 2.
    const Case cases[] = {{0, 1, 1}, {3, 1, 2}, {1, 1, 2}, {1, 0, 0}, {2, 0, 1}};
    for (const Case& c : cases) {
        Pool().SetDroneSSide(c.side);
        SetRunner(0.0f, game_StageObjectEnemy::kLanes[c.playerLane]);
        // entryOrdinal is the lane the drone goes by, so it has to agree with the z position set
        // just above.
        Runner().GetWork()->entryOrdinal = static_cast<uint8_t>(c.playerLane);
        game_BulletObject* d = Fire(11, 1, 100, 0.0f, game_StageObjectEnemy::kLanes[c.playerLane]);
        ASSERT_NE(d, nullptr);
        // Gives the drone time to slide across to its lane before the position is compared.
        Step(80);
        EXPECT_NEAR(d->GetPosition()[2], game_StageObjectEnemy::kLanes[c.droneLane], 1e-4f)
            << "player lane " << c.playerLane << " side " << c.side;
        EXPECT_NEAR(d->GetPosition()[0], 0.5f, 1e-6f);
        d->Kill();
    }
    // A drone below the player's lane leaves the next one on that side.
    Pool().SetDroneSSide(0);
    Runner().GetWork()->entryOrdinal = 2;
    game_BulletObject* d = Fire(11, 1, 100);
    Step(2);
    // Ending the drone stores the side it was on; the next drone starts from that value.
    d->Kill();
    EXPECT_EQ(Pool().GetDroneSSide(), 0);
    // The player moves from lane 1 to 2 with the drone above: it stays above.
    Pool().SetDroneSSide(1);
    Runner().GetWork()->entryOrdinal = 1;
    d = Fire(11, 1, 100);
    Step();
    // The drone started in lane 2, which the player now enters. Staying on the upper side means it
    // has to move on to lane 3.
    Runner().GetWork()->entryOrdinal = 2;
    Step(80);
    EXPECT_NEAR(d->GetPosition()[2], game_StageObjectEnemy::kLanes[3], 1e-4f);
}

TEST_F(BulletRig, ThreeSatellitesCircle120DegreesApartTwoDegreesAFrame)
{
    SurvivalWeaponData& weapons = scope_.run.Weapons();
    weapons.AddWeapon(kWeaponSatellite);
    // The spacing comes from the row's shot count: 360 / 3 = 120 degrees.
    ASSERT_EQ(weapons.GetWeaponRow(kWeaponSatellite, 1)->shots_num, 3);
    std::vector<game_BulletObject*> sats;
    for (int32_t j = 1; j <= 3; ++j)
        sats.push_back(Fire(7, 1, 1000, 0.0f, 0.63f, 10, 0, j));
    Step(20);  // past the growth: radius 1
    const float two = 2.0f * 3.14159265f / 180.0f;
    std::vector<float> angles;
    for (game_BulletObject* s : sats) {
        const float* p = s->GetPosition();
        // Angle around the runner at x 0 and z 0.63, measured from the z axis towards x.
        angles.push_back(std::atan2(p[0], p[2] - 0.63f));
        EXPECT_NEAR(std::hypot(p[0], p[2] - 0.63f), 1.0f, 1e-4f);
    }
    for (int32_t i = 0; i < 3; ++i) {
        float gap = angles[(i + 1) % 3] - angles[i];
        // Folds the difference into -pi to pi, so a pair on either side of the jump in atan2 still
        // gives 120 degrees and not 240.
        gap = std::remainder(gap, 2.0f * 3.14159265f);
        EXPECT_NEAR(std::fabs(gap), 2.0f * 3.14159265f / 3.0f, 1e-3f);
    }
    const float before = angles[0];
    Step();
    const float* p = sats[0]->GetPosition();
    EXPECT_NEAR(std::remainder(std::atan2(p[0], p[2] - 0.63f) - before, 6.2831853f), two, 1e-4f);
    // A new serial once a turn: every 180 frames at 2 degrees.
    std::vector<int32_t> renewals;
    int32_t serial = sats[0]->GetSerial();
    // 400 frames at 2 degrees make 800 degrees, a little over two turns. The new serial lets a
    // satellite hurt an enemy again that it hit on the previous turn.
    for (int32_t f = 0; f < 400; ++f) {
        Step();
        if (sats[0]->GetSerial() != serial)
            renewals.push_back(f), serial = sats[0]->GetSerial();
    }
    ASSERT_EQ(renewals.size(), 2u);
    EXPECT_EQ(renewals[1] - renewals[0], 180);
}

TEST_F(BulletRig, ADroneShotWithoutADroneAndAMissileWithoutATarget)
{
    game_BulletObject* shot = Fire(12, 1, 100);
    ASSERT_NE(shot, nullptr);
    // A drone shot needs a drone to start from. Without one it gets life 0 and disappears at the
    // next step.
    EXPECT_EQ(shot->GetLife(), 0);
    Step();
    EXPECT_FALSE(shot->IsActive());

    game_BulletObject* drone = Fire(13, 1, 100, 0.0f);
    Step();
    game_BulletObject* missile = Fire(14, 1, 200, 0.0f, 0.63f, 0);
    ASSERT_NE(missile, nullptr);
    Step();  // the player stands: it steers at once, with no enemy to chase
    const float y = missile->GetPosition()[1], z = missile->GetPosition()[2];
    Step();
    // With nothing to chase, the missile sinks 0.01 a step until it reaches the floor of 0.05.
    EXPECT_NEAR(missile->GetPosition()[1], std::max(y - 0.01f, 0.05f), 1e-5f);
    Step(100);
    EXPECT_FLOAT_EQ(missile->GetPosition()[1], 0.05f);
    EXPECT_FLOAT_EQ(missile->GetPosition()[2], z) << "it flies on straight";
    (void)drone;
}

TEST_F(BulletRig, TakingDamageEndsTheLaserAndTheBarrierOnly)
{
    SurvivalWeaponData& weapons = scope_.run.Weapons();
    weapons.AddWeapon(kWeaponBarrier);
    // The barrier comes from its weapon slot, the other bullets straight from the pool, so each
    // group is active before the damage arrives.
    weapons.FireWeapons();
    game_BulletObject* laser = Fire(8, 1, 100);
    game_BulletObject* blade = Fire(3, 1, 100);
    game_BulletObject* satellite = Fire(7, 1, 100, 0.0f, 0.63f, 10);
    game_BulletObject* drone = Fire(11, 1, 100);
    game_BulletObject* enemyShot = Fire(15, 1, 100, 5.0f, 0.63f, 20, 1);
    game_BulletObject* barrier = Pool().FindActiveOfKind(6);
    ASSERT_NE(barrier, nullptr);
    Step();
    // Reports damage to player 0 without a real hit, so no collision can affect the bullets under
    // test.
    scope_.run.game_KivtanInherentManager::NotifyDamage(0, 5);
    Step();
    EXPECT_FALSE(barrier->IsActive());
    // The ending laser gets a life of 6 and has used up one step of it.
    EXPECT_EQ(laser->GetLife(), 5) << "the laser's end lives 6";
    EXPECT_FALSE(laser->IsHitActive());
    EXPECT_TRUE(blade->IsActive() && satellite->IsActive() && drone->IsActive() && enemyShot->IsActive());
}

TEST_F(BulletRig, TheLaserGrowsWithItsEffectAndItsPeriodNeverDividesByZero)
{
    struct Case {
        int32_t speed, period;
    };
    // The period is 144 / speed: 144 / 12 = 12 and 144 / 24 = 6. Speed 0 counts as 1 and gives
    // 144, while 144 / 200 is cut to 0 and raised to 1.
    const Case cases[] = {{12, 12}, {24, 6}, {0, 144}, {200, 1}};
    for (const Case& c : cases) {
        // Back to "no length" before firing, as the previous case left 3 and the new beam has to
        // start at 0.
        effects_.length = -1.0f;
        game_BulletObject* b = Fire(8, 1, 400, 0.0f, 0.63f, c.speed);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetHitAnchor(), 1);
        EXPECT_FLOAT_EQ(b->GetSize()[0], 0.0f);
        EXPECT_FLOAT_EQ(b->GetSize()[2], 0.3f) << "its depth takes its height";
        effects_.length = 3.0f;
        std::vector<int32_t> renewals;
        int32_t serial = b->GetSerial();
        // 300 frames are enough for two renewals even at the longest period, since 2 x 144 = 288.
        for (int32_t f = 0; f < 300; ++f) {
            Step();
            if (b->GetSerial() != serial)
                renewals.push_back(f), serial = b->GetSerial();
        }
        EXPECT_FLOAT_EQ(b->GetSize()[0], 3.0f);
        ASSERT_GE(renewals.size(), 2u) << c.speed;
        EXPECT_EQ(renewals[1] - renewals[0], c.period) << c.speed;
        b->Kill();
    }
}

// ---- Enemy shots and the dropkick --------------------------------------------------------------

TEST_F(BulletRig, ARobotShotMeetingATierOneBarrierBurstsBeforeThePlayer)
{
    game_BulletObject* barrier = Fire(6, 6, 100);
    ASSERT_NE(barrier, nullptr);
    EXPECT_TRUE(barrier->IsBulletTest());
    // Enlarged after Fire so that the shot at x 0.2 is certain to lie inside the barrier.
    barrier->SetSize(2.0f, 2.0f, 2.0f);
    game_BulletObject* shot = Fire(15, 1, 60, 0.2f, 0.63f, 20, 1);
    ASSERT_NE(shot, nullptr);
    Step();
    // Bullets are tested against each other before they are tested against the player. In the
    // opposite order the shot would still be able to hit when the player's turn comes.
    collision_.CollideBulletsBullets();
    EXPECT_FALSE(shot->IsHitActive());
    EXPECT_EQ(effects_.Played("RoboShot_E"), 1);
    const int32_t stamina = Runner().GetStamina();
    collision_.CollideEnemyBulletsPlayer();
    EXPECT_EQ(Runner().GetStamina(), stamina) << "a burst shot does not reach the player";
    // A tier 0 barrier lets it through.
    Pool().RemoveAll(0);
    Fire(6, 1, 100)->SetSize(2.0f, 2.0f, 2.0f);
    shot = Fire(15, 1, 60, 0.2f, 0.63f, 20, 1);
    Step();
    collision_.CollideBulletsBullets();
    EXPECT_TRUE(shot->IsHitActive());
}

TEST_F(BulletRig, TheBossLaserHurtsWhileChargingThenItsBeamGrowsBackwardAndHitsEvery12Frames)
{
    game_BulletObject* b = Fire(16, 1, 200, 2.0f, 0.63f, 15, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsHitActive()) << "the charge ball hurts";
    Step(91);
    EXPECT_EQ(effects_.Played("RBLaser_B_Start attached"), 1);
    // Anchor 2 makes the box grow from the firing point towards lower x; the player's laser uses
    // anchor 1.
    EXPECT_EQ(b->GetHitAnchor(), 2);
    EXPECT_FLOAT_EQ(b->GetSize()[0], 0.0f) << "0 long on the first beam frame";
    effects_.length = 4.0f;
    std::vector<int32_t> renewals;
    int32_t serial = b->GetSerial();
    // A renewal every 12 frames falls at least three times within 40 frames, enough to compare two
    // gaps.
    for (int32_t f = 0; f < 40; ++f) {
        Step();
        if (b->GetSerial() != serial)
            renewals.push_back(f), serial = b->GetSerial();
    }
    EXPECT_FLOAT_EQ(b->GetSize()[0], 4.0f);
    float centre[3];
    b->GetHitCentre(centre);
    // The beam starts at x 2 and is 4 long, so its centre lies at 2 - 4 / 2 = 0.
    EXPECT_FLOAT_EQ(centre[0], 0.0f) << "the box reaches back from 2 towards the player";
    ASSERT_GE(renewals.size(), 3u);
    EXPECT_EQ(renewals[1] - renewals[0], 12);
    EXPECT_EQ(renewals[2] - renewals[1], 12);
}

TEST_F(BulletRig, WithoutADodgeBossTheBallSpreads130DegreesAroundStraightBack)
{
    // One seed shows a single direction; forty make it likely that a spread that is too wide would
    // be caught.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), seed);
        game_BulletObject* b = Fire(17, 1, 300, 10.0f, 0.0f, 100, 1);
        ASSERT_NE(b, nullptr);
        Step();
        const float dx = b->GetPosition()[0] - 10.0f, dz = b->GetPosition()[2];
        // Doubling dx undoes the halved x speed and gives back the angle that was drawn.
        const float angle = std::atan2(dz, dx * 2.0f) * 180.0f / 3.14159265f;  // x runs at half speed
        // Straight back is 180 degrees, where atan2 jumps to -180, so the absolute value is used.
        // A spread of 130 degrees is 65 to each side, which makes 115 the smallest allowed.
        EXPECT_GE(std::fabs(angle), 180.0f - 65.0f - 1e-3f) << seed;
        b->Kill();
    }
}

TEST_F(BulletRig, TheSpikeBallCreepsAHundredthAFrameAtSpeedOneHundred)
{
    game_BulletObject* b = Fire(18, 1, 600, 10.0f, 0.63f, 100, 1);
    ASSERT_NE(b, nullptr);
    Step(10);
    // Ten steps of 0.01 carry the ball from 10.0 to 10.1, towards higher x.
    EXPECT_NEAR(b->GetPosition()[0], 10.1f, 1e-5f);
    b->GetState()->OnHit(b->GetPosition(), b->GetPosition());
    EXPECT_FALSE(b->IsHitActive());
    // After a hit the ball cannot hurt for five steps, and the sixth switches it on again.
    Step(5);
    EXPECT_FALSE(b->IsHitActive());
    Step();
    EXPECT_TRUE(b->IsHitActive()) << "back on when the counter is 5 past the hit's";
}

TEST_F(BulletRig, ADropkickExplodesOnlyWhenItTouches)
{
    // The kick's bullet lives as long as the runner is in action 248; setting another action ends
    // it at the next step.
    Runner().SetAction(248);
    SurvivalBulletRequest kick{};
    kick.size[0] = 0.4f, kick.size[1] = 0.6f, kick.size[2] = 0.3f;
    const int32_t settings[6] = {1, 564, 2, 15, 400, 60};
    std::copy(settings, settings + 6, kick.settings);
    kick.kind = 19;
    kick.arguments[0] = 1, kick.arguments[1] = 0, kick.arguments[2] = 1;
    // Fired through the run's own entry point, since a kick brings its values in a request and not
    // from a weapon row.
    ASSERT_TRUE(scope_.run.game_KivtanInherentManager::FireBullet(kick));
    game_BulletObject* b = Pool().FindActiveOfKind(19);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsFixedDamage());
    EXPECT_EQ(b->GetAttack(), 564);
    Step();
    EXPECT_NEAR(b->GetPosition()[0], 0.7f, 1e-6f);
    Runner().SetAction(0);
    Step();
    EXPECT_FALSE(b->IsActive()) << "the dropkick ended without a touch";
    EXPECT_EQ(effects_.Played("Grenade_E"), 0);
    // Neither the explosion nor the invincibility is granted for a kick that touched nothing.
    EXPECT_EQ(Runner().FindBuff(kBuffInvincible2), nullptr);

    game_StageObjectEnemy* robot = Enemy(kKivtanRobotZako, 1.0f);
    ASSERT_NE(robot, nullptr);
    const float robotX = robot->GetPositionConst()[0];
    // The kick's box sits 0.7 ahead of the runner, so standing 0.7 short of the robot puts it
    // right on the target.
    SetRunner(robotX - 0.7f, 0.63f);
    Runner().SetAction(248);
    ASSERT_TRUE(scope_.run.game_KivtanInherentManager::FireBullet(kick));
    b = Pool().FindActiveOfKind(19);
    Step();
    const int32_t hp = robot->GetHitPoints();
    collision_.CollidePlayerBulletsEnemies();
    // A robot with fewer than 564 hit points can lose no more than it has, hence the smaller of
    // the two.
    EXPECT_EQ(hp - robot->GetHitPoints(), std::min(hp, 564)) << "the kick's fixed damage";
    EXPECT_EQ(effects_.Played("Grenade_E"), 1);
    EXPECT_NEAR(b->GetPosition()[0], robotX + 0.6f, 1e-5f) << "the explosion 0.6 ahead";
    EXPECT_FLOAT_EQ(b->GetSize()[2], 3.0f);
    // The explosion takes its attack from the master table and drops the fixed damage flag, so it
    // no longer uses the kick's 564.
    EXPECT_EQ(b->GetAttack(), 900);
    EXPECT_FALSE(b->IsFixedDamage());
    EXPECT_NE(Runner().FindBuff(kBuffInvincible2), nullptr) << "the landed kick protects the player";
}

}  // namespace
