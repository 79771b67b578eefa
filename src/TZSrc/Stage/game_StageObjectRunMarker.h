#pragma once
// The race's two invisible markers. The check point ends a course section: a goal-line
// model with an animated line back object; the first time a player crosses it, points by
// the player's running order (100, 80, 60, 40), a sound, an effect and for the leader a
// voice, and the live commentary goes quiet once every player has crossed. The goal is the
// finish: a player touching it hands its run-out velocity (along the goal direction, at
// most the speed limit of the match speed) to the match sequence.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class game_StageObjectGoal : public game_StageObject {
public:
    // Run-out speed limits (units per frame) by the match speed option.
    static constexpr float kSpeedLimitSlow = 0.1188f;
    static constexpr float kSpeedLimitNormal = 0.132f;
    static constexpr float kSpeedLimitFast = 0.1452f;

    int32_t OnTouch(int32_t player) override;
    // The layout's "direction", normalised; a zero vector stays zero.
    void SetGoalDirection(const float direction[3]);
    const float* GetGoalDirection() const { return m_direction; }
    static float SpeedLimit(int32_t speedOption);

private:
    float m_direction[3] = {};
};

class game_StageObjectCheckPoint : public game_StageObject {
public:
    static constexpr int32_t kLeaderVoiceOrder = 0;
    static constexpr int32_t kOrders = 4;
    static constexpr int32_t kPoints[kOrders] = {100, 80, 60, 40};
    static constexpr int32_t kSounds[kOrders] = {39, 38, 38, 38};
    static constexpr float kRaise = 0.025f;
    static constexpr float kEffectSize = 1.25f;

    void Init() override;
    int32_t IsTouchable(int32_t player) override;
    int32_t OnTouch(int32_t player) override;

    bool HasPassed(int32_t player) const { return player >= 0 && player < kOrders && m_passed[player] != 0; }
    int32_t GetLineHandle() const { return m_line; }

private:
    int32_t m_passed[kOrders] = {};
    int32_t m_line = -1;
};
