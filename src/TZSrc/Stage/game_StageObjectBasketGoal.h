#pragma once
// The basketball hoops and the boards behind them. A goal can slide along z (turning at
// -3 and 5, standing 210 frames when it passes the centre z 1), rattle its ring when hit,
// accept or reject entering balls by its hoop state, and when a ball goes in it credits the
// shooter, drops the ball through and tells the rule. The collision manager decides when a
// ball or a character touches it; the rule sets the hoop states and switches goals on and
// off. The back board keeps players from walking through it.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class gameItem;

enum BasketStageObjectType : int32_t {
    kStageBasketGoal = 14,
    kStageBasketGoalBack = 15,
};

class game_StageObjectBasketGoal : public game_DynamicStageObject {
public:
    // Hoop states: 0 normal, 1 every entering ball bounces off the rim, 2 the ring test
    // decides, 3 closed, 4 a dunk is armed.
    enum HoopState : int32_t { kHoopNormal = 0, kHoopRimOut = 1, kHoopRingTest = 2, kHoopClosed = 3, kHoopDunk = 4 };
    static constexpr int32_t kPauseFrames = 210;
    static constexpr float kCentreZ = 1.0f;
    static constexpr float kMinZ = -3.0f;
    static constexpr float kMaxZ = 5.0f;
    // The goal kind whose goals characters may touch and whose goals call live cue 2300.
    static constexpr int32_t kKindHigh = 2;
    // With this debug parameter a scoring goal freezes the group even when it was frozen.
    static constexpr int32_t kDebugAlwaysFreeze = 117;
    static constexpr int32_t kSoundRing = 61;
    static constexpr int32_t kCueRimOut = 5250;
    static constexpr int32_t kCueHighGoal = 2300;
    static constexpr int32_t kShotState = 29;

    void Init() override;
    void Update() override;
    int32_t OnTouch(int32_t player) override;

    // On: shown with its marker (event item 0, drawn smaller with `small`); off: hidden and
    // its event items removed.
    void SetEnabled(int32_t enabled, int32_t small);
    // |v| along z, towards -z for a negative v.
    void SetMoveSpeed(float v);
    void Freeze() { m_frozen = 1; }
    void Unfreeze() { m_frozen = 0; }
    bool IsFrozen() const { return m_frozen != 0; }
    void SetHoopState(int32_t state) { m_hoop = state; }
    int32_t GetHoopState() const { return m_hoop; }
    bool IsEnabled() const { return m_enabled != 0; }
    bool IsScored() const { return m_scored != 0; }
    int32_t GetZone() const { return m_zone; }
    void SetGoalKind(int32_t kind) { m_goalKind = kind; }
    // Kinds 0, 1, 2 read back as such, others as 0.
    int32_t GetGoalKind() const { return m_goalKind >= 0 && m_goalKind <= 2 ? m_goalKind : 0; }
    int32_t GetValue16() const { return m_value16; }
    float GetSpeed() const override { return m_speed; }
    bool IsMovingUp() const { return m_towardsPlus != 0; }
    int32_t GetPauseTimer() const { return m_pause; }

    void OnRingHit(gameItem* ball);
    void OnBallEnter(gameItem* ball, int32_t side);
    // The ring test: whether a shot at this point and motion goes in (both axes).
    bool PassesRing(gameItem* ball) const;

private:
    void RimOut(gameItem* ball, int32_t side);
    void Score(gameItem* ball);

    int32_t m_enabled = 1;
    int32_t m_scored = 0;
    int32_t m_frozen = 0;
    int32_t m_hoop = 0;
    float m_factor = 1.0f;
    int32_t m_goalKind = 0;
    int32_t m_towardsPlus = 0;
    float m_speed = 0.0f;
    int32_t m_pause = 0;
    int16_t m_value16 = 0;
    int32_t m_zone = 1;
};

class game_StageObjectBasketGoalBack : public game_StageObject {
public:
    static constexpr float kOffsetX = 5.25f;
    void Init() override;
    int32_t OnTouch(int32_t player) override;
};

void RegisterBasketStageObjectKinds();
void UnregisterBasketStageObjectKinds();
