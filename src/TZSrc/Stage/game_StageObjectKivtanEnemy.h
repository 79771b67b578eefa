#pragma once
// The survival run's enemies: the enemy base (hit points, lanes, scrolling, knock-back, four
// timed status slots with colour feedback, defeat and drops), the boss base (lane changes
// towards the runner, the defeat's lane switch and grenades, the approach tint, the boss
// meter, leaving at the boss line) and the kinds: stone (type id 51), hurdle (52), the eight
// robots (53..60) and the three bosses (61..63). Their numbers (hit points, box, damages,
// speed, start offset, data words, drops) come from the enemy setting record of (kind,
// variant) and the survival settings' words 7-18, both through the survival run's manager.
// The runner is player 0's character.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class EffectObjectBase;
class game_EventBase;
class gameCharacter;
class game_KivtanInherentManager;
struct EnemySettingRow;

// Survival stage-object type ids.
enum KivtanStageObjectType : int32_t {
    kKivtanExp = 44,
    kKivtanMoney = 45,
    kKivtanSegway = 46,
    kKivtanCarrot = 47,
    kKivtanClock = 48,
    kKivtanEquipment = 49,
    kKivtanTreasure = 50,
    kKivtanStone = 51,
    kKivtanHurdle = 52,
    kKivtanRobotZako = 53,
    kKivtanRobotFly = 54,
    kKivtanRobotJet = 55,
    kKivtanRobotMini = 56,
    kKivtanRobotTank = 57,
    kKivtanRobotHop = 58,
    kKivtanRobotHard = 59,
    kKivtanRobotCluster = 60,
    kKivtanBossLaser = 61,
    kKivtanBossDodge = 62,
    kKivtanBossToge = 63,
};

class game_StageObjectEnemy : public game_BreakableStageObject {
public:
    static constexpr int32_t kStatusSlots = 4;
    static constexpr float kLanes[4] = {1.88f, 0.63f, -0.63f, -1.88f};
    // Status kinds.
    static constexpr uint8_t kStatusSlow = 1;
    static constexpr uint8_t kStatusHitFlash = 8;
    static constexpr uint8_t kStatusSkillFlash = 16;
    // States.
    static constexpr uint8_t kNormal = 0;
    static constexpr uint8_t kKnocked = 1;
    static constexpr uint8_t kDefeated = 2;

    struct StatusSlot {
        uint16_t timer = 0;
        uint8_t kind = 0;
    };

    game_StageObjectEnemy();
    ~game_StageObjectEnemy() override;

    void Update() override;
    int32_t IsTouchable(int32_t player) override { return (void)player, 1; }
    void OnRelease() override;
    void OnDamage(int32_t attacker, int32_t hitKind, int32_t skill) override;
    void OnDamageFrom(int32_t attacker, int32_t hitKind) override;
    void OnKnockLanded() override;

    virtual void Think() {}
    virtual void SetVariant(int32_t variant) { (void)variant; }
    virtual void DropRewards();
    virtual void OnRemoved() {}
    virtual float GetShadowOffset() const { return 0.0f; }
    virtual float GetShadowScale() const { return 1.0f; }
    virtual void GetStatusEffectOffset(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    virtual float GetStatusEffectScale() const { return 1.0f; }
    virtual void UpdateStatusColour();

    // Reads the setting record of (kind, variant): hit points (a maximum of 0 counts 1),
    // box, kind and variant, the start offset; then SetVariant. A variant without a record
    // leaves the enemy as it was (false).
    bool InitFromData(int32_t kind, int32_t variant);
    // The course builder's flag (the placement's second parameter).
    void SetFlag(int32_t flag) { m_flag = flag; }
    int32_t GetFlag() const { return m_flag; }

    // The nearest lane (a later lane only when strictly nearer).
    static int32_t GetLane(float z);
    // Own lane from Z, target lane from the runner's Z clamped to own lane +- 1; answers the
    // runner's lane - own lane (not clamped).
    int32_t GetLaneDelta(uint8_t* ownLane, uint8_t* targetLane) const;
    // Z eased between the lanes; true once duration <= timer.
    bool MoveBetweenLanes(int32_t from, int32_t to, int32_t timer, int32_t duration);
    void ScrollMove();
    int32_t GetContactDamage() const;
    int32_t GetResistance() const;
    int32_t GetCollideDamage() const;
    int32_t GetStartOffset() const;
    int32_t GetDataWord(int32_t n) const;
    const EnemySettingRow* GetSetting() const;

    int32_t GetEnemyKind() const { return m_kind; }
    // The kind code 51..63 (the stage-object type number) the registry's look-ups compare.
    int32_t GetKindCode() const { return m_kind; }
    // Hit points 0: the scan neither counts nor targets it.
    bool IsDefeated() const { return GetHitPoints() == 0; }
    int32_t GetVariant() const { return m_variant; }
    int32_t GetTimer() const { return m_timer; }
    void ResetTimer() { m_timer = 0; }
    float GetVelocityX() const { return m_velocity[0]; }
    float GetVelocityY() const { return m_velocity[1]; }
    void SetVelocityX(float v) { m_velocity[0] = v; }
    void SetVelocityY(float v) { m_velocity[1] = v; }
    void AddVelocityY(float v) { m_velocity[1] += v; }
    uint8_t GetState() const { return m_state; }
    bool IsAirborne() const { return m_state == kKnocked; }
    bool IsVulnerableTo(int32_t bits) const { return (m_vulnerable & bits) != 0; }
    bool IsWeakTo(int32_t bits) const { return (m_weakness & bits) != 0; }
    void AddVulnerable(int32_t bits) { m_vulnerable = static_cast<uint8_t>(m_vulnerable | bits); }
    void AddWeakness(int32_t bits) { m_weakness = static_cast<uint8_t>(m_weakness | bits); }
    EffectObjectBase* GetStatusEffect() const { return m_statusEffect; }
    void StopStatusEffect();
    const StatusSlot& GetStatusSlot(int32_t n) const { return m_status[n & 3]; }
    bool HasStatus(uint8_t kind) const;
    // The shadow (event item 2) at the enemy.
    void CreateShadow();
    game_EventBase* GetShadow() const { return m_shadow; }
    // Unregisters, kills, ends the shadow and status effect, releases its event items, slot 15.
    void Defeat();
    // A status of (timer, kind), as bosses and bullets give it.
    void ApplyStatus(int32_t timer, int32_t kind);
    // The sprite set chosen last (by name) and its sheet; tests read them.
    const char* GetSpriteName() const { return m_spriteName; }
    int32_t GetSheet() const { return m_sheet; }

protected:
    static game_KivtanInherentManager* Run();
    static gameCharacter* Runner();
    static int32_t MasterWord(int32_t n);
    // Sets the sprite by name and sheet, animation 0.
    void UseSprite(const char* name, int32_t sheet);
    // Robots' sprites by variant: the base name, "2" for 5..10, "3" above 10.
    void UseVariantSprite(const char* base, int32_t variant);
    bool IsRunnerWithin(float distance) const;
    void PlayStatusEffect();

    uint8_t m_kind = 0;
    uint8_t m_variant = 0;
    uint16_t m_timer = 0;
    float m_velocity[2] = {};
    uint8_t m_state = kNormal;
    uint8_t m_vulnerable = 0;
    uint8_t m_weakness = 0;
    EffectObjectBase* m_statusEffect = nullptr;
    StatusSlot m_status[kStatusSlots];
    game_EventBase* m_shadow = nullptr;
    int32_t m_flag = 0;
    bool m_registered = false;
    char m_spriteName[40] = {};
    int32_t m_sheet = 0;
};

class game_StageObjectBossEnemy : public game_StageObjectEnemy {
public:
    static constexpr int32_t kMeterItem = 59;
    // Moves.
    static constexpr uint8_t kMoveStart = 0;
    static constexpr uint8_t kMoveWatch = 1;
    static constexpr uint8_t kMoveChase = 2;
    static constexpr uint8_t kMoveAttack = 3;
    static constexpr uint8_t kMoveDefeatSwitch = 4;
    static constexpr uint8_t kMoveExplode = 5;

    void Init() override;
    void OnDamage(int32_t attacker, int32_t hitKind, int32_t skill) override;
    void OnDamageFrom(int32_t, int32_t) override {}
    void OnKnockLanded() override {}
    void Think() override;
    void SetVariant(int32_t variant) override;
    void DropRewards() override;
    void OnRemoved() override;
    float GetShadowScale() const override { return 2.0f; }
    void UpdateStatusColour() override;

    virtual void StartNextMove() { SetMove(kMoveWatch); }
    virtual void WatchRunner() {}
    virtual void MoveToRunnerLane(uint8_t& from, uint8_t& to, uint16_t& timer);
    virtual void Attack() {}
    virtual void SwitchLane(uint8_t& from, uint8_t& to, uint16_t& timer);
    virtual void GrenadeAttack(uint16_t& counter);
    // Fires the kind's bullet; false when no bullet was free.
    virtual bool Fire() = 0;
    virtual void SetMove(uint8_t move);
    void KeepAhead();
    void LeaveAtLine(int32_t value, const char* effectName);
    void ApproachTint();
    void ShowMeter();
    game_EventBase* Meter();
    void EndMeter();
    virtual void RearmCountdown() {}
    static void CountDown(uint8_t& counter) { if (counter != 0) --counter; }
    // Ends every live bullet of the boss's kind.
    virtual void OnBossDefeated();

    // The kind's bullet kind.
    virtual int32_t GetBulletKind() const = 0;
    // Dodge and spike bosses count down to their attacks.
    virtual bool UsesCountdown() const { return false; }
    // The current move's step (Think's first step).
    virtual void DispatchMove();
    uint8_t GetMove() const { return m_move; }
    uint16_t GetMoveTimer() const { return m_moveTimer; }
    uint8_t GetCountdown() const { return m_countdown; }
    void SetCountdown(uint8_t value) { m_countdown = value; }

protected:
    // The recorded runner X and the countdown of dodge and spike bosses.
    void GetRunnerSpecialX();
    // The countdown's band: the first to fourth of four data words from `firstWord`.
    void RearmFromWords(int32_t firstWord);
    // The shared bullet set-up in the pool's setter order; false when none is free.
    bool FireBullet(float z, const float size[3], int32_t stateParam, int32_t lifetime);

    uint8_t m_move = kMoveStart;
    uint8_t m_from = 0;
    uint8_t m_to = 0;
    uint8_t m_chase = 0;
    uint8_t m_countdown = 120;
    uint16_t m_moveTimer = 0;
    uint16_t m_sweepTimer = 0;
    int16_t m_recordedX = 0;
    // The destroy meter was made and not yet ended by the boss; the item itself is looked up
    // each time (`Meter`): the event manager ends and frees its items on its own.
    bool m_meterShown = false;
};

// ---- Standing obstacles ---------------------------------------------------------------------

class game_StageObjectKivtanStone : public game_StageObjectEnemy {
public:
    void Init() override;
    void SetVariant(int32_t variant) override;
};

class game_StageObjectKivtanHurdle : public game_StageObjectEnemy {
public:
    void Init() override;
    void SetVariant(int32_t variant) override;
};

// ---- Robots -------------------------------------------------------------------------------

// The basic robot; the others change its Think and a few slots.
class game_StageObjectKivtanRobotZako : public game_StageObjectEnemy {
public:
    void Init() override;
    void Think() override;
    void SetVariant(int32_t variant) override { UseVariantSprite(BaseSprite(), variant); }
    void OnDamageFrom(int32_t attacker, int32_t hitKind) override;
    void OnKnockLanded() override;
    uint8_t GetBehaviour() const { return m_behaviour; }

protected:
    virtual const char* BaseSprite() const { return "kivtan_robot_zako"; }
    // Waiting: within the activation distance, the robot starts (and makes its shadow).
    bool Activate(bool shadow);
    uint8_t m_behaviour = 0;
};

class game_StageObjectKivtanRobotFly : public game_StageObjectKivtanRobotZako {
public:
    void Init() override;
    void Think() override;
    void OnKnockLanded() override;
    void GetStatusEffectOffset(float out[3]) const override;

protected:
    const char* BaseSprite() const override { return "kivtan_robot_fly"; }
};

class game_StageObjectKivtanRobotJet : public game_StageObjectKivtanRobotZako {
public:
    void Think() override;
    void GetStatusEffectOffset(float out[3]) const override;
    float GetStatusEffectScale() const override { return 1.5f; }

protected:
    const char* BaseSprite() const override { return "kivtan_robot_jet"; }
};

class game_StageObjectKivtanRobotMini : public game_StageObjectKivtanRobotZako {
public:
    void Init() override;
    void Think() override;
    void OnDamageFrom(int32_t attacker, int32_t hitKind) override { game_StageObjectEnemy::OnDamageFrom(attacker, hitKind); }
    void OnKnockLanded() override { game_StageObjectEnemy::OnKnockLanded(); }

protected:
    const char* BaseSprite() const override { return "kivtan_robot_mini"; }
};

class game_StageObjectKivtanRobotTank : public game_StageObjectKivtanRobotZako {
public:
    void Think() override;
    void SetVariant(int32_t variant) override;
    float GetShadowOffset() const override { return m_tankVariant < 8 ? 0.07f : 0.22f; }
    float GetStatusEffectScale() const override { return 2.0f; }

protected:
    const char* BaseSprite() const override { return "kivtan_robot_tank"; }
    uint8_t m_tankVariant = 0;
};

class game_StageObjectKivtanRobotHop : public game_StageObjectKivtanRobotZako {
public:
    void Update() override;
    void Think() override;
    float GetShadowOffset() const override { return 0.1f; }
    void GetStatusEffectOffset(float out[3]) const override;

protected:
    const char* BaseSprite() const override { return "kivtan_robot_hop"; }
};

class game_StageObjectKivtanRobotHard : public game_StageObjectKivtanRobotZako {
public:
    void Think() override;
    void OnDamage(int32_t attacker, int32_t hitKind, int32_t skill) override;
    void GetStatusEffectOffset(float out[3]) const override;
    float GetStatusEffectScale() const override { return 2.0f; }

protected:
    const char* BaseSprite() const override { return "kivtan_robot_hard"; }
    uint8_t m_from = 0;
    uint8_t m_to = 0;
    uint16_t m_counter = 0;
};

class game_StageObjectKivtanRobotCluster : public game_StageObjectKivtanRobotZako {
public:
    void Init() override;
    void Think() override;
    void OnDamage(int32_t attacker, int32_t hitKind, int32_t skill) override;
    void OnDamageFrom(int32_t attacker, int32_t hitKind) override { game_StageObjectEnemy::OnDamageFrom(attacker, hitKind); }
    void OnKnockLanded() override { game_StageObjectEnemy::OnKnockLanded(); }
    void DropRewards() override;
    void OnRemoved() override;
    game_EventBase* GetCluster() const { return m_cluster; }

protected:
    game_EventBase* m_cluster = nullptr;
    uint16_t m_shownHitPoints = 0;
    float m_accumulator = 0.0f;
};

// ---- Bosses -------------------------------------------------------------------------------

class game_StageObjectKivtanRobotBossLaser : public game_StageObjectBossEnemy {
public:
    void WatchRunner() override;
    void Attack() override;
    bool Fire() override;
    int32_t GetBulletKind() const override { return 16; }
    uint8_t GetChaseCount() const { return m_chase; }
};

class game_StageObjectKivtanRobotBossDodge : public game_StageObjectBossEnemy {
public:
    bool UsesCountdown() const override { return true; }
    void MoveToRunnerLane(uint8_t&, uint8_t&, uint16_t&) override {}
    void WatchRunner() override;
    void Attack() override;
    bool Fire() override;
    void RearmCountdown() override { RearmFromWords(3); }
    int32_t GetBulletKind() const override { return 17; }
};

class game_StageObjectKivtanRobotBossToge : public game_StageObjectBossEnemy {
public:
    bool UsesCountdown() const override { return true; }
    void DispatchMove() override;
    void WatchRunner() override;
    void MoveToRunnerLane(uint8_t& from, uint8_t& to, uint16_t& timer) override;
    void Attack() override;
    bool Fire() override;
    void RearmCountdown() override { RearmFromWords(2); }
    int32_t GetBulletKind() const override { return 18; }
};

void RegisterKivtanStageObjectKinds();
void UnregisterKivtanStageObjectKinds();
