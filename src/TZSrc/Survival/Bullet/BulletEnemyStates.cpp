// The bullets that do not come from the weapon slots: the tank robot's shot, the laser boss's
// beam, the dodgeball boss's ball, the spike boss's ball (all on the enemies' side, hitting
// the player) and the player's dropkick.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Survival/Bullet/detail/BulletCommon.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"

namespace Scene::MainGame::Kivtan::Bullet::detail {

namespace {

constexpr float kDegreeToRadian = std::numbers::pi_v<float> / 180.0f;
constexpr int32_t kMasterDropkickAttack = 46;

// The result is null both when the run has no enemy data and when no enemy of this kind is found.
// Callers must test it before use, as FollowBoss and Ball_BossRoboReflection do.
game_StageObjectEnemy* FirstEnemyOf(const game_BulletObject& b, int32_t code)
{
    const SurvivalEnemyData* enemies = b.Manager().RunData().enemies;
    return enemies != nullptr ? enemies->FindEnemyOfKind(code) : nullptr;
}

// ---- Tank robot shot -----------------------------------------------------------------------------

class TamaRoboShot_Hit : public game_BulletState {
public:
    // End state of the tank robot's shot, entered from TamaRoboShot_Straight after a hit on the
    // player or on one of the player's bullets. Both hit tests are switched off so the burst does
    // no further damage and cannot be stopped again while its effect plays out the 30 frames of
    // life.
    TamaRoboShot_Hit(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        PlayAt("RoboShot_E", b.GetPosition(), 1, 1.0f);
        b.SetLife(30);
        b.SetHitActive(false);
        b.SetBulletTest(false);
        Se(kSeBurst);
    }
};

class TamaRoboShot_Straight : public game_BulletState {
public:
    TamaRoboShot_Straight(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect("RoboShot_B", 1, 1.0f);
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetBulletTest(true);  // the player's satellites and barriers can stop it
        b.SetHitMask(1);
        Se(kSeRobotShot);
    }
    // Speed is stored in hundredths of a unit per update, so a speed of 20 moves the shot 0.2
    // units towards lower x, which is the player's side.
    void Update() override { Owner().Position()[0] -= static_cast<float>(Owner().GetSpeed()) * 0.01f; }
    void OnHit(const float*, const float*) override { Become<TamaRoboShot_Hit>(); }
    void OnHitBullet(const float*) override { Become<TamaRoboShot_Hit>(); }
};

// ---- Laser boss beam -----------------------------------------------------------------------------

struct BeamData {
    // Used in two ways: DekaRoboLaser_Charge1 counts it down to 0, and DekaRoboLaser_Start counts
    // it up to time the sound and the repeated hits.
    int32_t counter;
};

// The beam moves with the laser boss along x.
void FollowBoss(game_BulletObject& b)
{
    // Adding the boss's step since its previous position, rather than copying its position, keeps
    // the beam's own offset from the boss. Without a laser boss the beam stays where it is.
    if (const game_StageObjectEnemy* boss = FirstEnemyOf(b, kKivtanBossLaser))
        b.Position()[0] += boss->GetPositionConst()[0] - boss->GetPrevPosition()[0];
}

// Closing phase of the beam: harmless, and alive for 6 frames while the end effect plays. It has
// no Update of its own, so it no longer follows the boss.
class DekaRoboLaser_End : public game_BulletState {
public:
    DekaRoboLaser_End(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect("RBLaser_B_End", 1, 1.0f);
        b.SetLife(6);
        b.SetHitActive(false);
    }
};

// Firing phase, entered when the charge countdown has run out. It lasts until the bullet's life
// reaches 0 and then hands over to DekaRoboLaser_End.
class DekaRoboLaser_Start : public game_BulletState {
public:
    DekaRoboLaser_Start(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect("RBLaser_B_Start", 1, 1.0f);
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetHitMask(1);
        b.SetHitShape(0);
        b.SetHitAnchor(2);  // the box reaches backward, towards the player
        const float* size = b.GetSize();
        // The box starts with no length and Update stretches it along x to match the beam effect,
        // so the damage area does not run ahead of what is drawn. Height and depth stay as they
        // were.
        b.SetSize(0.0f, size[1], size[2]);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        FollowBoss(b);
        // The test comes before the length and serial work, so the update that ends the beam
        // neither resizes the box nor opens another hit.
        if (b.GetLife() == 0) {
            Become<DekaRoboLaser_End>();
            return;
        }
        float length = 0.0f;
        // When the effect reports no length, the box keeps the length of the previous update.
        if (EffectLength(b.GetEffect(0), &length))
            b.Size()[0] = length;
        int32_t& k = Data<BeamData>().counter;
        if (k % 4 == 0)
            Se(kSeHum);
        // With the counter starting at 0, new serials come at counts 11, 23 and 35, while the hum
        // sounds at 0, 4 and 8.
        if (k % 12 == 11)
            b.NewSerial();  // the player can be hit again every 12 frames
        ++k;
    }
};

// First phase of the beam. It follows the boss for the length of the countdown and then becomes
// DekaRoboLaser_Start.
class DekaRoboLaser_Charge1 : public game_BulletState {
public:
    DekaRoboLaser_Charge1(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        Data<BeamData>().counter = 90;
        b.StopEffects();
        b.AttachEffect("RBLaserCharge1", 1, 1.0f);
        b.AttachEffect("RBLaserCharge2", 1, 1.0f);
        b.SetHitActive(true);  // the charging ball hurts
        b.SetGroundTest(false);
        b.SetHitMask(1);
    }
    void Update() override
    {
        FollowBoss(Owner());
        int32_t& countdown = Data<BeamData>().counter;
        // The step to 0 and the state change fall in different updates: from 90, ninety updates
        // count down and the next one starts the beam.
        if (countdown != 0)
            --countdown;
        else
            Become<DekaRoboLaser_Start>();
    }
};

// ---- Boss balls ----------------------------------------------------------------------------------

struct BossBallData {
    // Velocity in units per update. Ball_BossRoboReflection uses both parts; the spike ball leaves
    // them alone and moves by its speed directly.
    float vx, vz;
    // The counter goes up once per update, and lastHit holds its value at the latest hit. Their
    // difference tells Update when to switch the hit test on again.
    int32_t counter, lastHit;
};

// The ball hit the player: it turns across, takes a new serial and is off for 5 frames.
template <class D> void BossBallHit(game_BulletObject& b, D& d, bool turn)
{
    // The dodgeball passes true and bounces across the lanes; the spike ball passes false because
    // it has no sideways movement to reverse.
    if (turn)
        d.vz = -d.vz;
    // If the counter is 20 at the hit, the updates that see 20 to 24 leave the ball harmless, and
    // the one that sees 25 switches it on again.
    d.lastHit = d.counter;
    b.NewSerial();
    b.SetHitActive(false);
    Se(kSeBurst);
    ImpactSpark(b, "Ball_E", b.GetSize()[1], true);
}

// End of the dodgeball once its life has run out: a harmless burst, scaled by the ball's height,
// that stays for 30 frames.
class Ball_BossRoboBurst : public game_BulletState {
public:
    Ball_BossRoboBurst(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        PlayAt("Ball_E", b.GetPosition(), 0, b.GetSize()[1]);
        b.SetLife(30);
        b.SetHitActive(false);
    }
};

// The dodgeball flies back towards the player, bouncing between the two z edges. A hit does not
// end it; it goes on until its life is 0.
class Ball_BossRoboReflection : public game_BulletState {
public:
    Ball_BossRoboReflection(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect("RBDodge_Ball", 0, 1.2f);
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetHitMask(1);
        RestartSe(kSeLaunch);
        // The spread is the boss's second data word; one of 0 or less would ask for a draw
        // from an empty range: it counts 1 (the ball flies straight back).
        const game_StageObjectEnemy* boss = FirstEnemyOf(b, kKivtanBossDodge);
        const int32_t spread = std::max(boss != nullptr ? boss->GetDataWord(2) : 130, 1);
        // The draw is centred on 180 degrees, which points towards lower x. With the fallback
        // spread of 130 the draw is 0 to 129 and the angle runs from 115 to 244 degrees, so the
        // cosine stays negative and the ball heads for the player.
        const float degrees =
            std::trunc(static_cast<float>(RandomInt(0, spread - 1)) - static_cast<float>(spread) * 0.5f + 180.0f);
        const float s = static_cast<float>(b.GetSpeed()) * 0.01f;
        // The x part is halved and the z part is not, so the ball crosses the lanes quickly while
        // it approaches slowly.
        Data<BossBallData>().vx = std::cos(degrees * kDegreeToRadian) * s * 0.5f;
        Data<BossBallData>().vz = std::sin(degrees * kDegreeToRadian) * s;
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        BossBallData& d = Data<BossBallData>();
        float* p = b.Position();
        p[0] += d.vx;
        p[2] += d.vz;
        // The direction is tested along with the edge. A ball that is still outside after turning
        // is already on its way in, and turning it again would leave it shaking at the edge.
        if ((p[2] >= kEdgeZ && d.vz > 0.0f) || (p[2] <= -kEdgeZ && d.vz < 0.0f))
            d.vz = -d.vz;
        if (d.counter - d.lastHit == 5)
            b.SetHitActive(true);
        ++d.counter;
        if (b.GetLife() == 0)
            Become<Ball_BossRoboBurst>();
    }
    void OnHit(const float*, const float*) override { BossBallHit(Owner(), Data<BossBallData>(), true); }
};

// The spike ball stays in its lane and has no end state of its own. Hits leave it in place and
// make it harmless for a short time, with the same timing as the dodgeball.
class game_BulletState_BossRoboToge : public game_BulletState {
public:
    game_BulletState_BossRoboToge(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.StopEffects();
        b.AttachEffect("RBSpike_Ball", 0, 1.2f);
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetHitMask(1);
        RestartSe(kSeLaunch);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        BossBallData& d = Data<BossBallData>();
        // The factor is a hundredth of the one used for the other shots: a speed of 100 gives 0.01
        // units per update, towards higher x.
        b.Position()[0] += static_cast<float>(b.GetSpeed()) * 0.0001f;  // it creeps; the runner meets it
        if (d.counter - d.lastHit == 5)
            b.SetHitActive(true);
        ++d.counter;
    }
    void OnHit(const float*, const float*) override { BossBallHit(Owner(), Data<BossBallData>(), false); }
};

// ---- Dropkick ------------------------------------------------------------------------------------

class Dropkick_Hit : public game_BulletState {
public:
    // The kick turns into an explosion. It is moved forward before the effect is played, so the
    // effect and the enlarged box share the same centre, and the attack value is replaced by the
    // one from the master data.
    Dropkick_Hit(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.Position()[0] += 0.6f;
        b.StopEffects();
        PlayAt("Grenade_E", b.GetPosition(), 0, 2.0f);
        b.SetLife(30);
        b.SetGroundTest(false);
        b.SetSize(2.0f, 2.0f, 3.0f);
        b.SetFixedDamage(false);
        b.SetAttack(MasterWord(b, kMasterDropkickAttack));
        Se(kSeExplosion);
        // A landed dropkick protects the player for a while.
        if (gameCharacter* player = Player())
            player->AddBuff(kBuffInvincible2, MasterWord(b, kMasterDropkickInvincibleFrame), 0, 0, 0);
    }
};

// An invisible hit box carried in front of the player for as long as the kick lasts. It attaches
// no effect; the visible part comes from Dropkick_Hit when something is struck.
class Dropkick : public game_BulletState {
public:
    Dropkick(game_BulletObject* owner, void* buffer) : game_BulletState(owner, buffer)
    {
        game_BulletObject& b = Owner();
        b.SetHitActive(true);
        b.SetGroundTest(false);
        b.SetHitMask(3);
    }
    void Update() override
    {
        game_BulletObject& b = Owner();
        float at[3];
        PlayerPosition(at);
        b.SetPosition(at[0] + 0.7f, AtLeast(at[1] + 0.1f, kFollowFloor), at[2]);
        ++Data<BeamData>().counter;
        const gameCharacter* player = Player();
        // A missing player counts as action 0, which is neither of the kick's actions, so the box
        // is removed in that case too.
        const int32_t action = player != nullptr ? player->GetActionNo() : 0;
        if (action != kDropkickAction && action != kDropkickFallAction)
            b.SetLife(0);
    }
    void OnHit(const float*, const float*) override { Become<Dropkick_Hit>(); }

    static constexpr int32_t kDropkickAction = 248;
    static constexpr int32_t kDropkickFallAction = 249;
};

}  // namespace

// Picks the opening state for each kind; later phases are reached from inside the states through
// Become. The result is null for a kind that is not listed here, so the caller has to be ready for
// that.
game_BulletState* BuildEnemyShotState(game_BulletObject* owner, void* buffer, int32_t kind)
{
    switch (kind) {
    case kBulletRobotShot:
        return BuildState<TamaRoboShot_Straight>(owner, buffer);
    case kBulletBossLaser:
        return BuildState<DekaRoboLaser_Charge1>(owner, buffer);
    case kBulletBossBall:
        return BuildState<Ball_BossRoboReflection>(owner, buffer);
    case kBulletBossSpike:
        return BuildState<game_BulletState_BossRoboToge>(owner, buffer);
    case kBulletDropkick:
        return BuildState<Dropkick>(owner, buffer);
    default:
        return nullptr;
    }
}

}  // namespace Scene::MainGame::Kivtan::Bullet::detail
