#pragma once
// The thunder weather's UFO: it comes down over the ball (30 frames from 6.5 to 4.0), wanders
// around it ("CoolTime" frames), marks a circle on the ground ("AttackStartFrame"), fires a
// beam into it ("PersistenceFrame"), rests 10 frames and wanders again; when the weather
// ends it is dismissed and flies up and away (30 frames). Outside the ball game there is no
// ball to hover over: it comes down where it was made and never wanders.
//
// Each phase has an enter, an update and an exit step held as member-function pointers, and
// the wandering phase runs a smaller machine of its own (choose a heading past the ball,
// move, pause). A phase's first update sees phase frame 0; "after n frames" means after n
// updates in that phase.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Event/EventItemKinds.h"
#include "TZSrc/Stage/game_StageObject.h"

class EffectObjectBase;
class game_EventBase;
struct WeatherParam;

class game_StageObjectUfo : public game_StageObject {
public:
    enum Phase : uint8_t { kDescend = 0, kWander = 1, kMark = 2, kBeam = 3, kRest = 4, kLeave = 5, kGone = 6 };
    enum WanderStep : uint8_t { kChooseHeading = 0, kMove = 1, kPause = 2 };
    static constexpr int32_t kParamType = 2;   // the thunder record
    static constexpr float kStartHeight = 6.5f;
    static constexpr float kVerticalStep = 1.0f / 12.0f;
    static constexpr int32_t kDescendFrames = 30;
    static constexpr int32_t kLeaveFrames = 30;
    static constexpr int32_t kRestFrames = 10;
    static constexpr int32_t kEventCircle = kEventItemTargetMarker + kEventItemTargetStride;
    static constexpr int32_t kEventEdge = kEventItemTargetRing + kEventItemTargetStride;
    static constexpr int32_t kEventOwner = 4;
    static constexpr int32_t kBeamSe = 75;

    void Init() override;
    void Update() override;
    void OnRelease() override;
    // The weather's call: the current phase's exit, then the leave phase.
    void Dismiss();

    uint8_t GetPhase() const { return m_phase; }
    uint8_t GetWanderStep() const { return m_step; }
    int32_t GetPhaseFrame() const { return m_phaseFrame; }
    float GetHeading() const { return m_heading; }
    const float* GetVelocity() const { return m_velocity; }
    const float* GetCirclePoint() const { return m_circle; }
    EffectObjectBase* GetBeam() const { return m_beam; }
    // The point it hovers over (the ball moved by Power toward the attacked side), false
    // outside the ball game or without a ball.
    bool HoverPoint(float out[3]) const;
    const WeatherParam& Params() const;

private:
    using Step = void (game_StageObjectUfo::*)();
    void SetPhase(uint8_t phase);
    void NextPhase();
    void BuildCallbacks();
    void SetStep(uint8_t step);
    bool AtBounds() const;
    void Move();
    void PulseEdge();

    void EnterDescend();
    void UpdateDescend();
    void EnterWander();
    void UpdateWander();
    void EnterMark();
    void UpdateMark();
    void EnterBeam();
    void UpdateBeam();
    void ExitBeam();
    void UpdateRest();
    void ExitRest();
    void EnterLeave();
    void UpdateLeave();
    void StepChooseHeading();
    void StepMove();
    void StepPause();

    const WeatherParam* m_params = nullptr;
    uint8_t m_phase = kDescend;
    uint8_t m_step = kChooseHeading;
    int32_t m_phaseFrame = 0;
    int32_t m_stepFrame = 0;
    EffectObjectBase* m_beam = nullptr;
    float m_circle[3] = {};
    float m_velocity[3] = {};
    float m_heading = 0.0f;
    int32_t m_pauseLength = 0;
    Step m_enter = nullptr;
    Step m_update = nullptr;
    Step m_exit = nullptr;
    Step m_stepCallback = nullptr;
    game_EventBase* m_circleItem = nullptr;
    game_EventBase* m_edgeItem = nullptr;
    bool m_phaseChanged = false;
};
