// The player's weapons that leave the player: water shot, grenade (thrown, rolling,
// exploding), reflecting ball, lightning, three-way shot and shotgun, missile.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Survival/Bullet/detail/BulletCommon.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace Scene::MainGame::Kivtan::Bullet::detail {

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
// Measured from the player's current x, not from the launch point, so a shot travels further in
// the world while the player runs after it.
constexpr float kReach = 15.0f;  // shots end this far ahead of the player

float PlayerX()
{
    float p[3];
    PlayerPosition(p);
    return p[0];
}

// ---- Water shot ------------------------------------------------------------------------------

const char* const kWaterBody[3] = {"WaterShot_B", "WaterShot2_B", "WaterShot3_B"};
const char* const kWaterEnd[3] = {"WaterShot_E", "WaterShot2_E", "WaterShot3_E"};

// Flies straight ahead along x. A hit turns it into a BurstState with the end effect, while
// reaching the range limit removes it without a burst.
class WaterShot_Straight : public game_BulletState {
public:
    WaterShot_Straight(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect(ByTier(b, kWaterBody), 0, GetEffectScale(kWeaponWaterShot));
        b.SetHitActive(true);
        b.SetHitMask(1);
        b.SetGroundTest(false);
        // The status is given to the highest tier alone; the lower two do damage without it.
        if (b.GetTier() == 2)
            b.SetStatus(240, 1);
        RestartSe(kSeLaunch);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        b.Position()[0] += static_cast<float>(b.GetSpeed()) * 0.01f;
        if (b.GetPosition()[0] - PlayerX() >= kReach)
            b.SetLife(0);
    }
    void OnHit(const float*, const float*) override
    {
        Become<BurstState>(ByTier(Owner(), kWaterEnd), GetEffectScale(kWeaponWaterShot), false);
    }
};

// ---- Grenade -----------------------------------------------------------------------------------

const char* const kGrenadeBody[3] = {"Grenade_B", "Grenade2_B", "Grenade3_B"};
const char* const kGrenadeRoll[3] = {"Grenade_B_Roll", "Grenade2_B_Roll", "Grenade3_B_Roll"};

// The explosion; `ground` picks the tier 2 look (on the ground or in the air).
class Grenade_Hit : public game_BulletState {
public:
    // Reached from the air with ground false, when the thrown grenade strikes something, and from
    // the roll with ground true, by contact or by the fuze.
    Grenade_Hit(game_BulletObject* owner, void* buffer, bool ground) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        const WeaponSettingRow* row = RowOf(b, kWeaponGrenade);
        // The weapon row's parameter is a percentage for the effect: 150 makes it one and a half
        // times the normal scale. Without a row the scale and the life are both 0.
        const float ratio = GetSizeRatio(kWeaponGrenade);
        const float scale =
            GetEffectScale(kWeaponGrenade) * static_cast<float>(row != nullptr ? row->specif_param : 0) * 0.01f;
        b.StopEffects();
        // The tier indexes the local name table below, so it is clamped to the table's three
        // entries.
        const int32_t tier = std::clamp(b.GetTier(), 0, 2);
        const float* at = b.GetPosition();
        const char* const main[3] = {"Grenade_E", "Grenade2_E", ground ? "Grenade3_E_G" : "Grenade3_E_A"};
        PlayAt(main[tier], at, 0, scale);
        const char* extra = tier == 1 ? "Grenade2_E%d" : (ground ? "Grenade3_E_G%d" : "Grenade3_E_A%d");
        const int32_t last = tier == 1 ? 4 : 6;
        // The higher tiers are built from several numbered effects. Tier 1 adds numbers 2 to 4 and
        // tier 2 adds 2 to 6, while tier 0 skips the loop and shows the main effect alone.
        for (int32_t n = 2; tier > 0 && n <= last; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, extra, n);
            PlayAt(name, at, 0, scale);
        }
        b.SetLife(row != nullptr ? row->duration : 0);
        b.SetGroundTest(false);
        // The box grows to the blast size from the row's second set of sizes. Width and height
        // follow the size ratio; the depth across the lanes is taken unscaled.
        if (row != nullptr)
            b.SetSize(ratio * row->size_sub_x, ratio * row->size_sub_y, row->size_sub_z);
        Se(kSeExplosion);
    }
};

struct RollData {
    // Forward speed in units per update, lowered a little by each update of the roll.
    float speed;
    int32_t fuze;
};

// The grenade after it has touched the ground: it rolls on, slowing down, until it meets something
// or the fuze runs out. Both ways end in the ground form of Grenade_Hit.
class Grenade_Straight : public game_BulletState {
public:
    Grenade_Straight(game_BulletObject* owner, void* buffer, float thrown) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        Data<RollData>().speed = thrown + 0.01f;
        Data<RollData>().fuze = 90;
        b.StopEffects();
        b.AttachEffect(ByTier(b, kGrenadeRoll), 0, GetEffectScale(kWeaponGrenade));
        b.SetGroundTest(false);
        // Longer than the 90 updates of the fuze, so that the fuze and not the end of life
        // finishes the roll.
        b.SetLife(120);
        // The proximity fuze: the box reaches into the neighbouring lanes, in whole units.
        b.Size()[2] = static_cast<float>(MasterWord(b, kMasterProximityFuzeRange) / 100);
    }
    void Update() override
    {
        RollData& d = Data<RollData>();
        Owner().Position()[0] += d.speed;
        --d.fuze;
        // The loss over a whole fuze is 90 times 0.0004, or 0.036. The slowest throw is 0.05,
        // which starts the roll at 0.06, so even that grenade is still moving at about 0.024 when
        // it explodes.
        d.speed = std::max(0.0f, d.speed - 0.0004f);
        if (d.fuze <= 0)
            Become<Grenade_Hit>(true);
    }
    void OnHit(const float*, const float*) override { Become<Grenade_Hit>(true); }
};

struct ThrowData {
    float vertical;
    float horizontal;
};

// The grenade in flight. Striking a target explodes it at once, while touching the ground passes
// its forward speed on to Grenade_Straight.
class Grenade_Parabolic : public game_BulletState {
public:
    Grenade_Parabolic(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        float now[3], before[3];
        PlayerPosition(now);
        PlayerPrevPosition(before);
        Data<ThrowData>().vertical = 0.15f;
        // The player's own step is added so a running player does not overtake the throw. A step
        // of 0.1 with a speed of 50 gives 0.2 units per update; the lower limit of 0.05 keeps the
        // grenade going forward even if the player moves back.
        Data<ThrowData>().horizontal =
            std::max(now[0] - before[0] + static_cast<float>(b.GetSpeed()) * 0.002f, 0.05f);
        b.SetLife(300);
        b.StopEffects();
        b.AttachEffect(ByTier(b, kGrenadeBody), 0, GetEffectScale(kWeaponGrenade));
        b.SetHitActive(true);
        // Needed for OnHitGround to be reached; the rolling and exploding states switch the ground
        // test off again.
        b.SetGroundTest(true);
        b.SetHitMask(7);
        b.SetWeakMask(1);
        Se(kSeLaunch);
    }
    void Update() override
    {
        ThrowData& d = Data<ThrowData>();
        float* p = Owner().Position();
        p[0] += d.horizontal;
        p[1] += d.vertical;
        // Gravity takes about 0.0082 from the upward speed per update, after the move. Starting
        // from 0.15 the grenade rises for 19 updates, about 1.45 units in all, and then falls.
        d.vertical -= 0.05f * 0.16333334f;
    }
    void OnHit(const float*, const float*) override { Become<Grenade_Hit>(false); }
    void OnHitGround(const float*) override
    {
        // The speed is copied out before the state change, so the new state does not depend on
        // ThrowData once the change has begun.
        const float thrown = Data<ThrowData>().horizontal;
        Become<Grenade_Straight>(thrown);
    }
};

// ---- Reflecting ball -----------------------------------------------------------------------------

const char* const kBallBody[3] = {"Ball_B", "Ball2_B", "Ball3_B"};
const char* const kBallEnd[3] = {"Ball_E", "Ball2_E", "Ball3_E"};

struct BounceData {
    // Velocity in units per update; a bounce changes the sign of one part and leaves the speed as
    // it was.
    float vx, vz;
    int32_t counter, lastHit;
};

// The ball bounces between the z edges and between two x limits that move with the player. It
// survives its hits and bursts when its life reaches 0.
class Ball_Reflection : public game_BulletState {
public:
    Ball_Reflection(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect(ByTier(b, kBallBody), 0, GetEffectScale(kWeaponBall));
        b.SetHitActive(true);
        b.SetHitMask(1);
        b.SetGroundTest(false);
        // Whole degrees from -65 to 64. The cosine is positive over that range, so the ball starts
        // out forward.
        const float a = static_cast<float>(RandomInt(0, 129) - 65) * kDegree;
        const float s = static_cast<float>(b.GetSpeed()) * 0.01f;
        Data<BounceData>().vx = std::cos(a) * s;
        Data<BounceData>().vz = std::sin(a) * s;
        RestartSe(kSeLaunch);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        BounceData& d = Data<BounceData>();
        float* p = b.Position();
        p[0] += d.vx;
        p[2] += d.vz;
        // The ball rolls at the blade's height (the type 3 row), as the weapon table has it.
        if (const WeaponSettingRow* blade = RowOf(b, kWeaponBlade))
            p[1] = blade->offset_y - 0.15f;
        if ((p[2] >= kEdgeZ && d.vz > 0.0f) || (p[2] <= -kEdgeZ && d.vz < 0.0f))
            d.vz = -d.vz;
        // The ball is kept between 6 units behind the player and 15 ahead. Because the limits
        // move, the ball can find itself outside while already returning; the sign tests leave it
        // alone then, so it is not turned back outward.
        const float ahead = p[0] - PlayerX();
        if ((ahead >= kReach && d.vx > 0.0f) || (ahead <= -6.0f && d.vx < 0.0f))
            d.vx = -d.vx;
        // Ends the harmless time started by OnHit, when the counter is 5 past the value stored
        // there.
        if (d.counter - d.lastHit == 5)
            b.SetHitActive(true);
        ++d.counter;
        if (b.GetLife() == 0) {
            StopSeGroup(kSeBurst);
            Become<BurstState>(ByTier(b, kBallEnd), GetEffectScale(kWeaponBall), false);
        }
    }
    void OnHit(const float*, const float*) override
    {
        game_BulletObject& b = Owner();
        BounceData& d = Data<BounceData>();
        // The sideways direction is reversed and the forward one kept, so the ball carries on past
        // the enemy along x.
        d.vz = -d.vz;
        d.lastHit = d.counter;
        // A new serial lets the ball hit the same enemy again later; the pause that follows keeps
        // this from happening on the very next updates.
        b.NewSerial();
        b.SetHitActive(false);
        Se(kSeBurst);
        ImpactSpark(b, ByTier(b, kBallEnd), b.GetSize()[1], true);
    }
};

// ---- Lightning -----------------------------------------------------------------------------------

struct CounterData {
    int32_t counter;
};

// A bolt that appears on a randomly picked enemy and stays at that spot. The bolts of one volley
// share the pool's list of struck enemies, so that they spread over different targets.
class Thunder : public game_BulletState {
public:
    Thunder(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        game_BulletObjectManager& pool = b.Manager();
        // The first bolt empties the list left by the previous volley. It has to be built before
        // the others, or their targets would be forgotten and could be picked twice.
        if (b.GetVolley() == 1)
            pool.ClearStruckEnemies();
        const SurvivalEnemyData* enemies = pool.RunData().enemies;
        const float x = PlayerX();
        game_StageObjectEnemy* target = nullptr;
        if (enemies != nullptr) {
            target = enemies->PickRandomEnemy([&pool, x](const game_StageObjectEnemy& e) {
                const std::vector<game_StageObjectEnemy*>& struck = pool.GetStruckEnemies();
                const float ex = e.GetPositionConst()[0];
                // A candidate must not have been struck in this volley, must not be a stone or
                // defeated, and must be between 3 units behind the player and 15 ahead.
                return std::find(struck.begin(), struck.end(), &e) == struck.end() &&
                       e.GetKindCode() != kKivtanStone && !e.IsDefeated() && ex >= x - 3.0f && ex <= x + kReach;
            });
        }
        // With nobody left to strike the bolt ends at once, before it shows an effect or enters
        // the list. This happens when a volley has more bolts than there are enemies in range.
        if (target == nullptr) {
            b.SetLife(0);
            return;
        }
        pool.AddStruckEnemy(target);
        b.AttachEffect(b.GetTier() == 0 ? "Thunder_E" : "Thunder2_E", 0, GetEffectScale(kWeaponThunder));
        const float* at = target->GetPositionConst();
        // The position is taken once, so the bolt does not follow an enemy that moves on.
        b.SetPosition(at[0], at[1], at[2]);
        b.SetHitActive(false);
        b.SetGroundTest(false);
        b.SetHitMask(3);
    }
    void Update() override
    {
        int32_t& k = Data<CounterData>().counter;
        // The bolt does damage for the eight updates from count 4 to 11, and is harmless before
        // and after them.
        Owner().SetHitActive(k >= 4 && k <= 11);
        if (k % 3 == 2)
            Se(kSeHum);
        ++k;
    }
};

// ---- Three-way shot and shotgun ------------------------------------------------------------------

const char* const k3WayBody[3] = {"3WayShot_B", "3WayShot2_B", "3WayShot2_B"};
const char* const k3WayEnd[3] = {"3WayShot_E", "3WayShot2_E", "3WayShot2_E"};
constexpr float k3WayAngle = 0.20943952f;  // 12 degrees

struct HeadingData {
    // Upward angle in radians. A value other than 0 also tells Update to move the shot in height
    // instead of across the lanes.
    float elevation;
    float heading;
};

// One of the three shots of a volley; the volley number picks its direction. The first rises, and
// the second and third spread to lower and higher z.
class ThreeWayShot_Straight : public game_BulletState {
public:
    ThreeWayShot_Straight(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        EffectObjectBase* body = b.AttachEffect(ByTier(b, k3WayBody), 0, GetEffectScale(kWeapon3Way));
        b.SetHitActive(true);
        b.SetHitMask(1);
        b.SetGroundTest(false);
        HeadingData& d = Data<HeadingData>();
        // Each branch writes one angle and relies on the other being 0. In particular, Update
        // takes the sideways path only if elevation is exactly 0.
        if (b.GetVolley() == 1) {
            d.elevation = k3WayAngle;
            // The effect is turned by hand to match the climb; this call takes degrees, while the
            // stored angle is in radians.
            SetEffectAngle(body, 12.0f);
        } else if (b.GetVolley() == 2) {
            d.heading = -k3WayAngle;
        } else if (b.GetVolley() == 3) {
            d.heading = k3WayAngle;
        }
        RestartSe(kSeLaunch);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        const HeadingData& d = Data<HeadingData>();
        const float s = static_cast<float>(b.GetSpeed()) * 0.01f;
        float* p = b.Position();
        // Stays 0 for the rising shot, so the edge test below cannot end it. For the other two the
        // sign makes sure they burst on the way out and not on the way in.
        float dz = 0.0f;
        if (d.elevation == 0.0f) {
            p[0] += s * std::cos(d.heading);
            dz = s * std::sin(d.heading);
            p[2] += dz;
        } else {
            // At a speed of 30 the step is 0.3 units, which 12 degrees split into about 0.293
            // forward and 0.062 up.
            p[0] += s * std::cos(d.elevation);
            p[1] += s * std::sin(d.elevation);
        }
        if ((p[2] >= kEdgeZ && dz > 0.0f) || (p[2] <= -kEdgeZ && dz < 0.0f))
            Become<BurstState>(ByTier(b, k3WayEnd), GetEffectScale(kWeapon3Way), false);
    }
    void OnHit(const float*, const float*) override
    {
        Become<BurstState>(ByTier(Owner(), k3WayEnd), GetEffectScale(kWeapon3Way), false);
    }
};

// A blast area that stays in front of the player instead of flying off. It has no hit reaction, so
// striking one enemy does not end it.
class ShotGun : public game_BulletState {
public:
    ShotGun(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect("3WayShot3_B", 0, GetEffectScale(kWeapon3Way));
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetHitMask(3);
        b.SetHitShape(0);
        Se(kSeLaunchMissile);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        int32_t& k = Data<CounterData>().counter;
        const float e = GetEffectScale(kWeapon3Way);
        float at[3];
        PlayerPosition(at);
        // The centre is set 5 units ahead per unit of effect scale, on top of the row's offset, so
        // a larger effect keeps its near end by the player. Without a row the blast is not moved.
        if (const WeaponSettingRow* row = RowOf(b, kWeapon3Way))
            b.SetPosition(at[0] + row->offset_x + e * 5.0f, AtLeast(at[1] + row->offset_y, kFollowFloor), at[2]);
        // Counts 0 to 7 switch the hit test off, and damage begins at count 8, once the effect has
        // had time to open.
        b.SetHitActive(k > 7);
        ++k;
    }
};

// ---- Missile -------------------------------------------------------------------------------------

const char* const kMissileBody[3] = {"Missile_B", "Missile2_B", "Missile3_B"};
const char* const kMissileEnd[3] = {"Missile_E", "Missile2_E", "Missile3_E"};

struct MissileData {
    // Extra forward speed gathered so far, in units per update, added to the bullet's own speed.
    float acceleration;
    int32_t pierced;
};

// The missile sinks to a fixed height and speeds up along x. The first two tiers burst on their
// first hit; the highest passes through one hit and bursts on the second.
class Missile_Straight : public game_BulletState {
public:
    Missile_Straight(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect(ByTier(b, kMissileBody), 0, GetEffectScale(kWeaponMissile));
        b.SetHitActive(true);
        b.SetGroundTest(true);  // tested, but the missile has no ground reaction
        b.SetHitMask(7);
        b.SetWeakMask(1);
        Se(kSeLaunchMissile);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        MissileData& d = Data<MissileData>();
        float* p = b.Position();
        p[0] += static_cast<float>(b.GetSpeed()) * 0.01f + d.acceleration;
        // It drops 0.4 units per update until it reaches the floor height and then flies level.
        p[1] = AtLeast(p[1] - 0.4f, kMissileFloor);
        const WeaponSettingRow* row = RowOf(b, kWeaponMissile);
        // Raised after the move, so the gain shows from the next update on. A parameter of 5 adds
        // 0.005 per update: a speed of 20 gives steps of 0.2, 0.205, 0.21 and so on.
        d.acceleration += static_cast<float>(row != nullptr ? row->specif_param : 0) * 0.001f;
    }
    void OnHit(const float*, const float*) override
    {
        game_BulletObject& b = Owner();
        MissileData& d = Data<MissileData>();
        // The flag is used up by the first hit, which shows a spark and leaves the missile flying
        // in the same state.
        if (b.GetTier() == 2 && d.pierced == 0) {
            d.pierced = 1;
            ImpactSpark(b, "Missile3_E", b.GetSize()[1], false);
            Se(kSeExplosion);
            return;
        }
        Become<BurstState>(ByTier(b, kMissileEnd), GetEffectScale(kWeaponMissile), true);
    }
};

}  // namespace

// Picks the opening state for each weapon shot; the grenade's later phases and the bursts are
// entered from the states themselves. Kinds not listed give null, which the caller has to handle.
game_BulletState* BuildShotState(game_BulletObject* owner, void* buffer, int32_t kind, int32_t level)
{
    switch (kind) {
    case kBulletWaterShot:
        return BuildState<WaterShot_Straight>(owner, buffer);
    case kBulletGrenade:
        return BuildState<Grenade_Parabolic>(owner, buffer);
    case kBulletBall:
        return BuildState<Ball_Reflection>(owner, buffer);
    case kBulletThunder:
        return BuildState<Thunder>(owner, buffer);
    case kBullet3Way:
        // The level decides between two different weapons here: up to 10 it is three separate
        // flying shots, and from 11 on the single blast of ShotGun.
        if (level <= 10)
            return BuildState<ThreeWayShot_Straight>(owner, buffer);
        return BuildState<ShotGun>(owner, buffer);
    case kBulletMissile:
        return BuildState<Missile_Straight>(owner, buffer);
    default:
        return nullptr;
    }
}

}  // namespace Scene::MainGame::Kivtan::Bullet::detail
