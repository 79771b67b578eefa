// The player's weapons that stay with the player: blade, barrier, satellites, laser, and the
// two drones with their shots and homing missiles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Survival/Bullet/detail/BulletCommon.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"

namespace Scene::MainGame::Kivtan::Bullet::detail {

namespace {

constexpr float kRadian = std::numbers::pi_v<float> / 180.0f;
constexpr int32_t kTechniqueVolleys = 14;

struct FrameData {
    // The constructors do not set the counter, so the states need Data to hand them storage that
    // starts at zero.
    int32_t counter;
};

// ---- Blade -------------------------------------------------------------------------------------

const char* const kBladeBody[3] = {"Blade_B", "Blade2_B", "Blade3_B"};
const char* const kBladeEdge[3] = {"Blade_E", "Blade2_E", "Blade3_E"};

// Shared by both swings. Effects are stopped before new ones are attached because the second swing
// is built on the same bullet and would otherwise stack its effects on the first's.
class BladeCommon : public game_BulletState {
public:
    BladeCommon(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        const float scale = GetEffectScale(kWeaponBlade);
        b.AttachEffect(ByTier(b, kBladeBody), 0, scale);
        b.AttachEffect(ByTier(b, kBladeEdge), 0, scale);
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetHitMask(3);
        Se(kSeSwing);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        // Tested before it is raised: with a delay of 5, the first five updates do not cut and the
        // sixth does. This overrides the active hit set in the constructor; without a row the
        // blade cuts at once.
        int32_t& k = Data<FrameData>().counter;
        const float s = GetEffectScale(kWeaponBlade);
        const WeaponSettingRow* row = RowOf(b, kWeaponBlade);
        float at[3];
        PlayerPosition(at);
        // The row's offsets are fixed distances from the player, while the terms with s below grow
        // with the effect: a scale of 2 adds 0.2 in x and 0.4 in height.
        const float dx = row != nullptr ? row->offset_x : 0.0f, dy = row != nullptr ? row->offset_y : 0.0f;
        b.SetPosition(at[0] + dx + s * 0.1f, AtLeast(at[1] + dy + s * 0.2f, kFollowFloor), at[2]);
        // The row's own parameter is the swing's delay before it cuts.
        b.SetHitActive(k >= (row != nullptr ? row->specif_param : 0));
        ++k;
    }
};

// Adds no behaviour, and that is its purpose: without BladeFirst's life check, this swing is not
// renewed when its life runs out.
class BladeRepeat : public BladeCommon {
public:
    using BladeCommon::BladeCommon;
};

// Gives the blade two swings: when the first has used up its life, the bullet changes state and
// gets the row's duration again.
class BladeFirst : public BladeCommon {
public:
    using BladeCommon::BladeCommon;
    void Update() override
    {
        BladeCommon::Update();
        game_BulletObject& b = Owner();
        if (b.GetLife() != 0)
            return;
        const WeaponSettingRow* row = RowOf(b, kWeaponBlade);
        const int32_t duration = row != nullptr ? row->duration : 0;
        // From here on the code uses just the bullet and locals, since the state that is running
        // has been replaced. The new constructor does not set a life, so it is set afterwards.
        Become<BladeRepeat>();
        b.SetLife(duration);
        b.NewSerial();  // the second swing may hit the same enemies again
    }
};

// ---- Barrier -----------------------------------------------------------------------------------

const char* const kBarrierBody[3] = {"Barrier_E", "Barrier2_E", "Barrier3_E"};

// Ends the barrier by its constructor alone, so that damage to the player can finish it through a
// state change.
class Barrier_Delete : public game_BulletState {
public:
    Barrier_Delete(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer) { Owner().SetLife(0); }
};

struct PeriodData {
    int32_t counter;
    // Used as a divisor by the barrier and the laser, so it must be at least 1; both constructors
    // ensure that.
    int32_t period;
};

// Follows the player and renews its own life, so it lasts until the player is damaged. It hits the
// same enemies again at a fixed period by taking a new serial.
class Barrier : public game_BulletState {
public:
    Barrier(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect(ByTier(b, kBarrierBody), 0, GetEffectScale(kWeaponBarrier));
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetHitMask(3);
        const int32_t tier = b.GetTier();
        // From the second tier on the barrier also tests against bullets and carries a second
        // effect.
        if (tier >= 1) {
            b.SetBulletTest(true);
            b.AttachEffect(tier == 1 ? "Barrier2_E_Tra" : "Barrier3_E_Tra", 0, GetEffectScale(kWeaponBarrier));
        }
        b.SetStatus(240, tier == 0 ? 2 : 4);
        // The re-hit period is the slot's reload count the firing has just set; a reload cut
        // below one frame by the character's factor still counts one.
        const SurvivalWeaponData* weapons = b.Manager().RunData().weapons;
        Data<PeriodData>().period = std::max(weapons != nullptr ? weapons->GetCooldown(kWeaponBarrier) : 1, 1);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        PeriodData& d = Data<PeriodData>();
        float at[3];
        PlayerPosition(at);
        b.SetPosition(at[0], AtLeast(at[1], kFollowFloor), at[2]);
        // Fires on the last frame of each period: a period of 30 renews the serial at counts 29
        // and 59, and a period of 1 does so on all frames.
        if (d.counter % d.period == d.period - 1)
            b.NewSerial();
        ++d.counter;
        // Refilled in the same update that finds it at zero, so the barrier does not expire by
        // time.
        if (b.GetLife() == 0)
            b.SetLife(kKeepAlive);
    }
    void OnHit(const float*, const float*) override { Se(kSeBarrierHit); }
    void OnPlayerDamaged() override { Become<Barrier_Delete>(); }
};

// ---- Satellites --------------------------------------------------------------------------------

struct OrbitData {
    int32_t counter;
    float start;   // radians
    float radius;
};

// The technique adds at most 3: two shots with an extra of 5 make five satellites. The result is
// at least 1 because the constructor divides the circle by it.
int32_t SatelliteCount(const WeaponSettingRow& row)
{
    int32_t extra = 0;
    const int32_t count = row.shots_num + (PlayerTechnique(kTechniqueVolleys, &extra) ? std::min(extra, 3) : 0);
    return std::max(count, 1);
}

// Gives 0 to 359. The small addition keeps an angle such as 120 degrees, which may come back from
// radians as 119.99999, from being cut to 119; negative results are moved up by 360.
int32_t WholeDegrees(float radians)
{
    const int32_t d = static_cast<int32_t>(radians / kRadian + 0.0001f) % 360;
    return d < 0 ? d + 360 : d;
}

// Circles the player at an angle computed from the frame count, not added up step by step, so
// rounding errors do not build up and the satellites of one firing keep their spacing.
class Satellite_Rotation : public game_BulletState {
public:
    Satellite_Rotation(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetBulletTest(true);
        b.SetHitMask(1);
        b.SetWeakMask(1);
        const WeaponSettingRow* row = RowOf(b, kWeaponSatellite);
        // Without a row no start angle, radius or effect is set.
        if (row == nullptr)
            return;
        OrbitData& d = Data<OrbitData>();
        // The volley number picks the place on the circle: with three satellites, volley 1 starts
        // at 120 degrees.
        d.start = static_cast<float>(b.GetVolley()) * (360.0f / static_cast<float>(SatelliteCount(*row))) * kRadian;
        d.radius = static_cast<float>(row->specif_param) * 0.1f;
        const float scale = GetEffectScale(kWeaponSatellite);
        const int32_t tier = b.GetTier();
        if (tier < 2) {
            b.AttachEffect(tier == 0 ? "Satellite_B" : "Satellite2_B", 0, scale);
        } else {
            // The third tier has a separate effect for each volley number, where the lower tiers
            // share one.
            char name[32];
            std::snprintf(name, sizeof name, "Satellite3_B_%d", b.GetVolley());
            b.AttachEffect(name, 0, scale);
        }
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        OrbitData& d = Data<OrbitData>();
        const int32_t k = d.counter;
        // A fifth of the speed is the turn in degrees per frame: a speed of 20 gives 4 degrees, so
        // a full turn takes 90 frames.
        const float angle = d.start + static_cast<float>(b.GetSpeed()) / 5.0f * static_cast<float>(k) * kRadian;
        if (WholeDegrees(d.start) == WholeDegrees(angle))
            b.NewSerial();  // once a turn
        float r = d.radius;
        // Spirals out over the first 15 frames and back in over the last ones: a radius of 3 is
        // 1.0 at frame 5, and again when 5 frames of life are left. The opening wins if a short
        // life makes both true.
        if (k <= 14)
            r = d.radius * static_cast<float>(k) / 15.0f;
        else if (b.GetLife() <= 14)
            r = d.radius * static_cast<float>(b.GetLife()) / 15.0f;
        float at[3];
        PlayerPosition(at);
        b.SetPosition(at[0] + std::sin(angle) * r, AtLeast(at[1], kFollowFloor), at[2] + std::cos(angle) * r);
        // Starts the loop sound on the first update and again after each 60 frames.
        if (k % 60 == 0)
            RestartSe(kSeSatelliteLoop);
        ++d.counter;
    }
    void OnHit(const float*, const float*) override { Spark(); }
    void OnHitBullet(const float*) override { Spark(); }

private:
    // Serves hits on enemies and on bullets alike. The effect is not attached to the satellite but
    // handed to the manager, so it stays where the hit was.
    void Spark()
    {
        static const char* const names[3] = {"Satellite_E", "Satellite2_E", "Satellite3_E"};
        game_BulletObject& b = Owner();
        EffectObjectBase* spark = PlayAt(ByTier(b, names), b.GetPosition(), 0, GetEffectScale(kWeaponSatellite));
        if (spark != nullptr)
            b.Manager().AddImpactEffect(spark);
        Se(kSeExplosion);
    }
};

// ---- Laser -------------------------------------------------------------------------------------

const char* const kLaserStart[3] = {"Laser_B_Start", "Laser2_B_Start", "Laser3_B_Start"};
const char* const kLaserEnd[3] = {"Laser_B_End", "Laser2_B_End", "Laser3_B_End"};

// Shows the closing effect for 6 frames of life with hits off. It does not run the follow code of
// Laser_Start, so the beam fades where it was last placed.
class Laser_End : public game_BulletState {
public:
    Laser_End(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect(ByTier(b, kLaserEnd), 0, GetEffectScale(kWeaponLaser));
        b.SetLife(6);
        b.SetHitActive(false);
    }
};

// Keeps the beam on the player, stretches its hit box to the effect's current length and renews
// the serial at a period set by the weapon's speed. It closes through Laser_End when its life ends
// or the player is damaged.
class Laser_Start : public game_BulletState {
public:
    Laser_Start(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect(ByTier(b, kLaserStart), 0, GetEffectScale(kWeaponLaser));
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetHitMask(7);
        b.SetHitShape(0);
        b.SetHitAnchor(1);
        const float y = b.GetSize()[1];
        // The length stays 0 until Update can read it from the effect.
        b.SetSize(0.0f, y, y);  // the beam's depth takes its height
        // 144 / speed frames between hits (as 12 / (speed / 12)); a speed below 1 counts 1.
        const float speed = static_cast<float>(std::max(b.GetSpeed(), 1));
        // A speed of 24 gives 6 frames between hits. Above 144 the division falls below one frame,
        // is cut to 0 and is raised to 1.
        Data<PeriodData>().period = std::max(static_cast<int32_t>(12.0f / (speed / 12.0f)), 1);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        const float s = GetEffectScale(kWeaponLaser);
        const WeaponSettingRow* row = RowOf(b, kWeaponLaser);
        float at[3];
        PlayerPosition(at);
        b.SetPosition(at[0] + (row != nullptr ? row->offset_x : 0.0f),
                      at[1] + (row != nullptr ? row->offset_y : 0.0f) - s * 0.57f, at[2]);
        // Checked after the move, so the closing effect starts at the player's present position.
        // The return matters because this state has been replaced.
        if (b.GetLife() == 0) {
            Become<Laser_End>();
            return;
        }
        PeriodData& d = Data<PeriodData>();
        float length = 0.0f;
        // When no length can be read, the box keeps its last size.
        if (EffectLength(b.GetEffect(0), &length)) {
            const float y = b.GetSize()[1];
            b.SetSize(length * s, y, y);
        }
        if (d.counter % 4 == 0)
            Se(kSeHum);
        if (d.counter % d.period == d.period - 1)
            b.NewSerial();
        ++d.counter;
    }
    void OnPlayerDamaged() override { Become<Laser_End>(); }
};

// ---- Drones ------------------------------------------------------------------------------------

struct DroneData {
    int32_t counter;
    uint8_t lane;
    // The player's lane when the drone's lane was last chosen. The drone's lane minus this one is
    // +1 or -1 and tells which side the drone flies on.
    uint8_t remembered;
};

// A drone's lane beside the player's: the inner neighbour at the edges, else the side kept.
int32_t DroneLaneBeside(int32_t playerLane, int32_t side)
{
    if (playerLane == 0)
        return 1;
    if (playerLane == 3)
        return 2;
    // Lanes 1 and 2 have neighbours on both sides: from lane 2, side 1 gives lane 3 and side 0
    // gives lane 1.
    return side != 0 ? playerLane + 1 : playerLane - 1;
}

// Serves both drones and tells them apart by the owner's kind. The body only follows the player;
// shots and missiles are bullets of their own that look up the active drone to find their starting
// point.
class DroneBody : public game_BulletState {
public:
    DroneBody(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        static const char* const shooter[3] = {"DroneA_B_1", "DroneA2_B_1", "DroneA3_B_1"};
        static const char* const homing[3] = {"DroneB_B_1", "DroneB2_B_1", "DroneB3_B_1"};
        b.StopEffects();
        b.AttachEffect(ByTier(b, Shooter() ? shooter : homing), 0, GetSizeRatio(Type()));
        b.SetHitActive(false);
        b.SetHitMask(0);  // the body never hits
        DroneData& d = Data<DroneData>();
        const int32_t lane = PlayerLane();
        d.remembered = static_cast<uint8_t>(lane);
        d.lane = static_cast<uint8_t>(DroneLaneBeside(lane, Side()));
        Se(kSeLaunchMissile);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        DroneData& d = Data<DroneData>();
        const int32_t lane = PlayerLane();
        if (lane != d.remembered) {
            // Keeps the side while the player changes lanes, except at the edges. With the player
            // in 1 and the drone in 2, a move to 2 sends the drone to 3; a move on to 3 brings it
            // back to 2, and from then on it flies on the lower side.
            int32_t next = lane == 0 ? 1 : (lane == 3 ? 2 : lane + (d.lane - d.remembered));
            d.lane = static_cast<uint8_t>(std::clamp(next, 0, 3));
            d.remembered = static_cast<uint8_t>(lane);
        }
        float at[3];
        PlayerPosition(at);
        const float z = b.GetPosition()[2];
        // Eases in over the first ten updates, starting from no movement at all, and is then
        // limited to 0.05 a frame: a lane gap of 0.6 takes about 12 frames. The factor stays at or
        // below 1, so the drone does not overshoot.
        const float dz = std::clamp((kLaneZ[d.lane] - z) * static_cast<float>(std::min(d.counter, 10)) * 0.1f, -0.05f,
                                    0.05f);
        // Opposite x offsets keep the two drones apart when both fly in the same lane.
        b.SetPosition(at[0] + (Shooter() ? 0.5f : -0.5f), AtLeast(at[1], kFollowFloor), z + dz);
        ++d.counter;
        if (b.GetLife() == 0)
            b.SetLife(kKeepAlive);
    }
    void OnRemove() override
    {
        // The next drone of this kind takes the side this one flew on.
        const DroneData& d = Data<DroneData>();
        // Must match DroneLaneBeside, where a side other than 0 means the higher lane.
        const int32_t side = d.remembered < d.lane ? 1 : 0;
        game_BulletObjectManager& pool = Owner().Manager();
        if (Shooter())
            pool.SetDroneSSide(side);
        else
            pool.SetDroneHSide(side);
    }

private:
    bool Shooter() const { return Owner().GetKind() == kBulletDroneS; }
    int32_t Type() const { return Shooter() ? kWeaponDroneS : kWeaponDroneH; }
    int32_t Side() const { return Shooter() ? Owner().Manager().GetDroneSSide() : Owner().Manager().GetDroneHSide(); }
};

// The shooter drone's shot.
struct DroneShotData {
    int32_t counter;
    // Set once a third-tier shot has passed through its first hit.
    int32_t pierced;
};

const char* const kDroneShotEnd[3] = {"DroneA_E", "DroneA2_E", "DroneA3_E"};

class DroneS_Straight : public game_BulletState {
public:
    DroneS_Straight(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        static const char* const body[3] = {"DroneA_B_2", "DroneA2_B_2", "DroneA3_B_2"};
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect(ByTier(b, body), 0, GetEffectScale(kWeaponDroneS));
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetHitMask(1);
        // The shot starts in front of the active shooter drone; if that drone is gone there is no
        // place to start from, and the life is set to 0.
        if (const game_BulletObject* drone = b.Manager().FindActiveOfKind(kBulletDroneS)) {
            const float* at = drone->GetPosition();
            b.SetPosition(at[0] + 0.6f, at[1], at[2]);
        } else {
            b.SetLife(0);
        }
        RestartSe(kSeLaunch);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        DroneShotData& d = Data<DroneShotData>();
        // The first update leaves the shot at its starting point. After that a speed of 30 moves
        // it 0.3 a frame.
        if (d.counter >= 1)
            b.Position()[0] += static_cast<float>(b.GetSpeed()) * 0.01f;
        ++d.counter;
        float at[3];
        PlayerPosition(at);
        // Measured from the player, who moves too, so the range is not a fixed distance from the
        // firing point.
        if (b.GetPosition()[0] - at[0] >= 15.0f)
            b.SetLife(0);
    }
    void OnHit(const float*, const float*) override
    {
        game_BulletObject& b = Owner();
        DroneShotData& d = Data<DroneShotData>();
        // The third tier survives one hit: it sparks and flies on, and the next hit ends in the
        // burst below that the other tiers reach at once.
        if (b.GetTier() == 2 && d.pierced == 0) {
            d.pierced = 1;
            ImpactSpark(b, "DroneA3_E", b.GetSize()[1], false);
            Se(kSeBurst);
            return;
        }
        Become<BurstState>(ByTier(b, kDroneShotEnd), GetEffectScale(kWeaponDroneS), false);
    }
};

// The homing drone's missile: rising beside the drone, steering, exploding.
class DroneH_Hit : public game_BulletState {
public:
    DroneH_Hit(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        static const char* const names[3] = {"DroneB_E", "DroneB2_E", "DroneB3_E"};
        game_BulletObject& b = Owner();
        const float scale = GetEffectScale(kWeaponDroneH);
        const float ratio = GetSizeRatio(kWeaponDroneH);
        b.StopEffects();
        PlayAt(ByTier(b, names), b.GetPosition(), 0, scale);
        // The row's second size replaces the missile's box for the blast. Width and height follow
        // the size ratio but depth does not; without a row the missile's size stays.
        if (const WeaponSettingRow* row = RowOf(b, kWeaponDroneH))
            b.SetSize(ratio * row->size_sub_x, ratio * row->size_sub_y, row->size_sub_z);
        b.SetLife(36);
        Se(kSeExplosion);
    }
};

struct SteerData {
    int32_t counter;
    float forward;
    // Not owned. The enemy may disappear between frames, so Update checks that it is still
    // registered before reading it.
    game_StageObjectEnemy* target;
    float gapY, gapZ;  // the largest gaps so far; gapY below 0 once the target is lost
    float driftY, driftZ;
};

// Flies forward with growing speed and closes the height and depth gaps to the target it picked at
// the start. The target is not replaced: once lost, the missile flies on with its last drift.
class DroneH_Homing : public game_BulletState {
public:
    DroneH_Homing(game_BulletObject* owner, void* buffer, float forward) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        SteerData& d = Data<SteerData>();
        d.forward = forward;
        if (b.Manager().FindActiveOfKind(kBulletDroneH) == nullptr)
            b.SetLife(0);
        const SurvivalEnemyData* enemies = b.Manager().RunData().enemies;
        game_StageObjectEnemy* target = enemies != nullptr ? enemies->GetTarget() : nullptr;
        const float* p = b.GetPosition();
        // An enemy 30 or more ahead is ignored. One that is already behind passes here but is
        // dropped by the first Update.
        if (target != nullptr && target->GetPositionConst()[0] - p[0] >= 30.0f)
            target = nullptr;
        d.target = target;
        if (target != nullptr) {
            d.gapY = std::fabs(target->GetPositionConst()[1] - p[1]);
            d.gapZ = std::fabs(target->GetPositionConst()[2] - p[2]);
        }
        d.driftY = -0.01f;
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        SteerData& d = Data<SteerData>();
        float* p = b.Position();
        // The drift of a missile that had no target from the start: a slow fall and no sideways
        // movement.
        float dy = -0.01f, dz = 0.0f;
        if (d.target != nullptr || d.gapY < 0.0f) {
            const SurvivalEnemyData* enemies = b.Manager().RunData().enemies;
            // The order matters: registration is tested before the pointer is followed. An enemy
            // that is defeated or has fallen behind the missile counts as lost as well.
            if (d.target != nullptr &&
                (enemies == nullptr || !enemies->IsRegistered(d.target) || d.target->IsDefeated() ||
                 d.target->GetPositionConst()[0] < p[0])) {
                d.target = nullptr;
                // Marks a lost target, as a real gap is never negative. It keeps this branch in
                // use in later frames, so the stored drift goes on instead of the slow fall.
                d.gapY = -1.0f;
            }
            if (d.target == nullptr) {
                // Lost: the missile keeps the drift of its last frame.
                dy = d.driftY, dz = d.driftZ;
            } else {
                const float* t = d.target->GetPositionConst();
                const float gy = t[1] - p[1], gz = t[2] - p[2];
                d.gapY = std::max(d.gapY, std::fabs(gy));
                d.gapZ = std::max(d.gapZ, std::fabs(gz));
                const WeaponSettingRow* row = RowOf(b, kWeaponDroneH);
                const int32_t param = row != nullptr ? row->specif_param : 0;
                int32_t steps = d.counter + param;
                // The divisor grows from param to twice param: with param 20 and a largest gap of
                // 4, the step is 0.2 at first and 0.1 from frame 20 on. With param 0 or no row it
                // is 1, which closes the gap in a single frame.
                steps = steps <= 0 ? 1 : std::max(std::min(steps, 2 * param), 1);
                // Limited to the gap that is left, so the missile does not overshoot; copysign
                // restores the direction.
                dy = std::copysign(std::min(std::fabs(gy), d.gapY / static_cast<float>(steps)), gy);
                dz = std::copysign(std::min(std::fabs(gz), d.gapZ / static_cast<float>(steps)), gz);
            }
        }
        p[0] += d.forward;
        p[1] = AtLeast(p[1] + dy, kMissileFloor);
        p[2] += dz;
        d.driftY = dy, d.driftZ = dz;
        // Added after the move, so the first frame uses the speed handed over by the rise. A speed
        // of 20 adds 0.02 per frame.
        d.forward += static_cast<float>(b.GetSpeed()) * 0.001f;
        ++d.counter;
        if (b.GetLife() % 2 == 1)
            PlayAt("DroneB_Smoke", p, 0, 1.0f);
        // Explodes at the side of the lanes when it is still moving outward; one that is steering
        // back in may continue.
        if ((p[2] >= kEdgeZ && dz > 0.0f) || (p[2] <= -kEdgeZ && dz < 0.0f))
            Become<DroneH_Hit>();
    }
    void OnHit(const float*, const float*) override { Become<DroneH_Hit>(); }
};

struct RiseData {
    float playerSpeed;
    float horizontal;
    float vertical;
};

// Lets the missile rise beside the drone while its forward speed catches up with the player's,
// then hands that speed to DroneH_Homing.
class DroneH_Stay : public game_BulletState {
public:
    DroneH_Stay(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        static const char* const body[3] = {"DroneB_B_2", "DroneB2_B_2", "DroneB3_B_2"};
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect(ByTier(b, body), 0, GetEffectScale(kWeaponDroneH));
        b.SetHitActive(true);
        b.SetHitMask(7);
        b.SetWeakMask(1);
        float now[3], before[3];
        PlayerPosition(now);
        PlayerPrevPosition(before);
        RiseData& d = Data<RiseData>();
        // The player's x movement over the last frame, taken once at launch; a later change of the
        // player's speed does not affect the rise.
        d.playerSpeed = now[0] - before[0];
        d.horizontal = d.playerSpeed * 0.1f;
        d.vertical = 0.05f;
        if (const game_BulletObject* drone = b.Manager().FindActiveOfKind(kBulletDroneH)) {
            const float* at = drone->GetPosition();
            b.SetPosition(at[0], at[1], at[2]);
        } else {
            b.SetLife(0);
        }
        RestartSe(kSeSwing);
    }
    void Update() override
    {
        RiseData& d = Data<RiseData>();
        float* p = Owner().Position();
        p[0] += d.horizontal;
        p[1] += d.vertical;
        // Starts at a tenth of the player's speed and gains a twentieth per frame, so it catches
        // up after about 18 updates: 0.02 plus 18 times 0.01 reaches 0.2. The climb slows
        // meanwhile from 0.05 to about 0.014.
        d.horizontal += d.playerSpeed * 0.05f;
        d.vertical = std::max(0.0f, d.vertical - 0.002f);
        // A player who stood still or moved backward at launch meets this on the first update, so
        // homing begins at once.
        if (d.playerSpeed <= d.horizontal) {
            // Copied to a local because the next state may use the same storage for its own data.
            const float forward = d.horizontal;
            Become<DroneH_Homing>(forward);
        }
    }
    void OnHit(const float*, const float*) override { Become<DroneH_Hit>(); }
};

}  // namespace

// Builds the first state for a bullet kind; the others, such as BladeRepeat or DroneH_Homing, are
// reached from these by Become. A kind not handled here gives null, which the caller must expect.
game_BulletState* BuildCompanionState(game_BulletObject* owner, void* buffer, int32_t kind)
{
    switch (kind) {
    case kBulletBlade:
        return BuildState<BladeFirst>(owner, buffer);
    case kBulletBarrier:
        return BuildState<Barrier>(owner, buffer);
    case kBulletSatellite:
        return BuildState<Satellite_Rotation>(owner, buffer);
    case kBulletLaser:
        return BuildState<Laser_Start>(owner, buffer);
    case kBulletDroneS:
    case kBulletDroneH:
        return BuildState<DroneBody>(owner, buffer);
    case kBulletDroneSShot:
        return BuildState<DroneS_Straight>(owner, buffer);
    case kBulletDroneHMissile:
        return BuildState<DroneH_Stay>(owner, buffer);
    default:
        return nullptr;
    }
}

}  // namespace Scene::MainGame::Kivtan::Bullet::detail
