#pragma once
// The survival run's bullets: everything that flies and hits (the player's weapon shots, the
// dropkick, the robots' and bosses' shots) is one of 64 pooled slots. A slot is data only
// (position, hit box, damage values, flags, up to three attached effects); what it does is
// its current behaviour state, built in place in the slot's state buffer and replaced in place
// when the behaviour changes (a shot bursts, a grenade lands and rolls). Bullets draw nothing:
// what is seen of them are effects that follow their position.
//
// Firing protocol: `AcquireFree` (none outside play or with all 64 busy), the setters, then
// `Fire` (kind, level, side, volley index). A step runs the state's update and then removes
// the bullet when its life is 0, else counts the life down: a bullet fired with life n whose
// states leave the life alone is updated n + 1 times.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <new>
#include <vector>

class EffectObjectBase;
class game_StageObjectEnemy;
class gameCharacter;
class SurvivalWeaponData;
class SurvivalEnemyData;
class SurvivalIngameMaster;
struct WeaponSettingRow;

namespace Scene::MainGame::Kivtan::Bullet {

class game_BulletObject;
class game_BulletObjectManager;

// Bullet kinds (the first state of each is chosen by `Fire`).
enum BulletKind : uint8_t {
    kBulletNone = 0,
    kBulletWaterShot = 1,
    kBulletGrenade = 2,
    kBulletBlade = 3,
    kBulletBall = 4,
    kBulletThunder = 5,
    kBulletBarrier = 6,
    kBulletSatellite = 7,
    kBulletLaser = 8,
    kBullet3Way = 9,
    kBulletMissile = 10,
    kBulletDroneS = 11,
    kBulletDroneSShot = 12,
    kBulletDroneH = 13,
    kBulletDroneHMissile = 14,
    kBulletRobotShot = 15,
    kBulletBossLaser = 16,
    kBulletBossBall = 17,
    kBulletBossSpike = 18,
    kBulletDropkick = 19,
};

constexpr int32_t kBulletStateData = 32;
// The storage every state class must fit: the base's three pointers (its table, owner and
// buffer) and 32 bytes of state data.
constexpr size_t kBulletStateSize = 3 * sizeof(void*) + kBulletStateData;

class game_BulletState;

// Builds a state in a slot's state buffer; every state class must fit it.
template <class S, class... A> S* BuildState(game_BulletObject* owner, void* buffer, A... args)
{
    static_assert(sizeof(S) <= kBulletStateSize && alignof(S) <= alignof(std::max_align_t),
                  "a bullet state must fit the slot's state buffer");
    return new (buffer) S(owner, buffer, args...);
}

// The behaviour of a bullet. Derived states keep no members of their own: their fields live
// in the 32 data bytes (`Data<T>`), so every state has the base's size and fits the buffer.
class game_BulletState {
public:
    game_BulletState(game_BulletObject* owner, void* buffer);
    virtual ~game_BulletState() = default;
    game_BulletState(const game_BulletState&) = delete;
    game_BulletState& operator=(const game_BulletState&) = delete;

    virtual void Update() {}
    // The bullet met its target (an enemy for the player's bullets, the player for enemy ones).
    virtual void OnHit(const float* bulletPosition, const float* targetPosition)
    {
        (void)bulletPosition, (void)targetPosition;
    }
    virtual void OnHitGround(const float* bulletPosition) { (void)bulletPosition; }
    virtual void OnHitBullet(const float* otherPosition) { (void)otherPosition; }
    virtual void OnPlayerDamaged() {}
    virtual void OnRemove() {}

    // The weapon type's effect scale grown with the bullet's box: effect_scale x (size y / the
    // row's size y); 1 above type 12, without a row, or when either is not above 0.
    float GetEffectScale(int32_t weaponType) const;
    // Size y over the row's size y; 1 above type 12, without a row or a row size y not above 0.
    float GetSizeRatio(int32_t weaponType) const;

    game_BulletObject& Owner() const { return *m_owner; }

    // Builds the next state in this state's buffer; this state is gone afterwards and must
    // touch none of its fields.
    template <class S, class... A> S* Become(A... args)
    {
        game_BulletObject* owner = m_owner;
        void* buffer = m_buffer;
        this->~game_BulletState();
        return BuildState<S>(owner, buffer, args...);
    }

protected:
    template <class T> T& Data()
    {
        static_assert(sizeof(T) <= kBulletStateData, "state data holds 32 bytes");
        return *std::launder(reinterpret_cast<T*>(m_data));
    }
    template <class T> const T& Data() const
    {
        static_assert(sizeof(T) <= kBulletStateData, "state data holds 32 bytes");
        return *std::launder(reinterpret_cast<const T*>(m_data));
    }

private:
    game_BulletObject* m_owner;
    void* m_buffer;
    alignas(8) unsigned char m_data[kBulletStateData];
};

// One slot's fields, in the slot's order; all zero in a free slot.
struct BulletFields {
    EffectObjectBase* effects[3];
    int32_t serial;
    float position[3];
    float previous[3];
    float size[3];
    int32_t life;
    uint8_t kind, level, side, volley;
    uint16_t attack;
    uint8_t knockback;
    uint16_t speed;
    uint16_t power;
    uint8_t hitActive, groundTest, bulletTest, effectCount;
    uint8_t hitMask, weakMask;
    uint16_t statusFrames;
    uint8_t statusKind;
    uint8_t hitShape;   // 0 box, 1 sphere of radius size x, other: never hits
    uint8_t hitAnchor;  // 0 centred, 1 reaching forward from the position, 2 backward
    uint8_t fixedDamage;
};

class game_BulletObject {
public:
    explicit game_BulletObject(game_BulletObjectManager* manager);
    virtual ~game_BulletObject();
    game_BulletObject(const game_BulletObject&) = delete;
    game_BulletObject& operator=(const game_BulletObject&) = delete;

    // Firing code.
    void SetPosition(float x, float y, float z);
    void SetSize(float x, float y, float z);
    void SetLife(int32_t frames) { m_f->life = frames; }
    void SetAttack(int32_t v) { m_f->attack = static_cast<uint16_t>(v); }
    void SetKnockback(int32_t v) { m_f->knockback = static_cast<uint8_t>(v); }
    void SetSpeed(int32_t v) { m_f->speed = static_cast<uint16_t>(v); }
    void SetPower(int32_t v) { m_f->power = static_cast<uint16_t>(v); }
    void SetFixedDamage(bool on) { m_f->fixedDamage = on ? 1 : 0; }
    void SetStatus(int32_t frames, int32_t kind)
    {
        m_f->statusFrames = static_cast<uint16_t>(frames);
        m_f->statusKind = static_cast<uint8_t>(kind);
    }
    // States.
    void SetHitActive(bool on) { m_f->hitActive = on ? 1 : 0; }
    void SetGroundTest(bool on) { m_f->groundTest = on ? 1 : 0; }
    void SetBulletTest(bool on) { m_f->bulletTest = on ? 1 : 0; }
    void SetHitMask(int32_t bits) { m_f->hitMask = static_cast<uint8_t>(bits); }
    void SetWeakMask(int32_t bits) { m_f->weakMask = static_cast<uint8_t>(bits); }
    void SetHitShape(int32_t shape) { m_f->hitShape = static_cast<uint8_t>(shape); }
    void SetHitAnchor(int32_t anchor) { m_f->hitAnchor = static_cast<uint8_t>(anchor); }

    const BulletFields& Fields() const { return *m_f; }
    float* Position() { return m_f->position; }
    const float* GetPosition() const { return m_f->position; }
    const float* GetPrevPosition() const { return m_f->previous; }
    float* Size() { return m_f->size; }
    const float* GetSize() const { return m_f->size; }
    int32_t GetLife() const { return m_f->life; }
    int32_t GetKind() const { return m_f->kind; }
    int32_t GetLevel() const { return m_f->level; }
    int32_t GetSide() const { return m_f->side; }
    int32_t GetVolley() const { return m_f->volley; }
    int32_t GetAttack() const { return m_f->attack; }
    int32_t GetKnockback() const { return m_f->knockback; }
    int32_t GetSpeed() const { return m_f->speed; }
    int32_t GetPower() const { return m_f->power; }
    int32_t GetSerial() const { return m_f->serial; }
    bool IsHitActive() const { return m_f->hitActive != 0; }
    bool IsGroundTest() const { return m_f->groundTest != 0; }
    bool IsBulletTest() const { return m_f->bulletTest != 0; }
    bool IsFixedDamage() const { return m_f->fixedDamage != 0; }
    int32_t GetHitMask() const { return m_f->hitMask; }
    int32_t GetWeakMask() const { return m_f->weakMask; }
    int32_t GetHitShape() const { return m_f->hitShape; }
    int32_t GetHitAnchor() const { return m_f->hitAnchor; }
    int32_t GetStatusFrames() const { return m_f->statusFrames; }
    int32_t GetStatusKind() const { return m_f->statusKind; }
    int32_t GetEffectCount() const { return m_f->effectCount; }
    // Held effect 0..2; none for a larger index.
    EffectObjectBase* GetEffect(int32_t index) const;
    bool IsActive() const { return m_state != nullptr; }
    game_BulletState* GetState() const { return m_state; }
    // The hit box's centre: the position moved by half the box along x by the anchor.
    void GetHitCentre(float out[3]) const;

    // Takes a new serial, stores kind, level, side and volley, turns the hit on and builds
    // the kind's first state (a kind outside 1..19: the plain state).
    void Fire(int32_t kind, int32_t level, int32_t side, int32_t volley);
    // Starts the named effect following the bullet (layer 13, no player); none once three
    // are held.
    EffectObjectBase* AttachEffect(const char* name, int32_t flip, float scale);
    void StopEffects();
    void NewSerial();
    // (level - 1) / 5: the look of the effects.
    int32_t GetTier() const { return (m_f->level - 1) / 5; }
    // Stops the effects, tells the state, frees the slot (the fields back to 0).
    void Kill();
    // The per-frame step (the manager's update only).
    void Step();

    game_BulletObjectManager& Manager() const { return *m_manager; }

    // The serial counter shared by every bullet of the program (tests set it to see the wrap).
    static void SetSerialCounter(int32_t value);
    static int32_t GetSerialCounter();

private:
    game_BulletObjectManager* m_manager;
    BulletFields* m_f;
    void* m_buffer;
    game_BulletState* m_state = nullptr;
};

// What the bullets read of the run: the weapon rows, the enemy list and the master values;
// the player, the match sequence, effects and sounds come through the in-game hub.
struct BulletRunData {
    const SurvivalWeaponData* weapons = nullptr;
    SurvivalEnemyData* enemies = nullptr;
    const SurvivalIngameMaster* master = nullptr;
};

class game_BulletObjectManager {
public:
    static constexpr int32_t kSlots = 64;
    static constexpr int32_t kImpactEffects = 64;

    game_BulletObjectManager();
    virtual ~game_BulletObjectManager();
    game_BulletObjectManager(const game_BulletObjectManager&) = delete;
    game_BulletObjectManager& operator=(const game_BulletObjectManager&) = delete;

    void SetRunData(const BulletRunData& data) { m_run = data; }
    const BulletRunData& RunData() const { return m_run; }

    // The lowest free slot; none outside the play sub-phase.
    game_BulletObject* AcquireFree();
    // Steps every active slot in order, then drops the impact sparks that have ended.
    void Update();
    // A run starts: shooter drones on side 1, homing drones on side 0, lists emptied.
    void Reset();
    // Kills every active bullet (kind 0) or every active one of the kind.
    void RemoveAll(int32_t kind);
    game_BulletObject* GetSlot(int32_t index);
    const game_BulletObject* GetSlot(int32_t index) const;
    game_BulletObject* FindActiveOfKind(int32_t kind);
    // Every active player bullet's state hears of the player's damage.
    void NotifyPlayerDamaged();
    // Barrier, satellites and laser always restart; the drones when the level modulo 5 is 1.
    void PrepareWeapon(int32_t kind, int32_t level);
    // A short spark not attached to a bullet; the 65th stops the oldest.
    void AddImpactEffect(EffectObjectBase* handle);
    int32_t CountImpactEffects() const { return m_impactCount; }

    const std::vector<game_StageObjectEnemy*>& GetStruckEnemies() const { return m_struck; }
    void AddStruckEnemy(game_StageObjectEnemy* enemy) { m_struck.push_back(enemy); }
    void ClearStruckEnemies() { m_struck.clear(); }
    int32_t GetDroneSSide() const { return m_droneSSide; }
    void SetDroneSSide(int32_t v) { m_droneSSide = v; }
    int32_t GetDroneHSide() const { return m_droneHSide; }
    void SetDroneHSide(int32_t v) { m_droneHSide = v; }

private:
    std::vector<std::unique_ptr<game_BulletObject>> m_slots;
    int32_t m_droneSSide = 1;
    int32_t m_droneHSide = 0;
    std::vector<game_StageObjectEnemy*> m_struck;
    std::list<EffectObjectBase*> m_impacts;
    int32_t m_impactCount = 0;
    BulletRunData m_run;
};

}  // namespace Scene::MainGame::Kivtan::Bullet
