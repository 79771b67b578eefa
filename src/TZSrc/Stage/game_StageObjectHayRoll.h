#pragma once
// The obstacle weather's hay roll and the hole it sinks into. A roll falls onto the court,
// rolls across it with its own collision mesh toward the end the attack-side flag names,
// and at that end (or the edge of the view) sinks into a hole for 38 frames, 14 frames after
// the hole opens; the hole plays its motion once and goes. A roll that leaves the court
// another way (no floor under it, or rolling on past the drop points after its side
// changed) goes then.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class game_StageObjectObstacle : public game_StageObject {
public:
    static constexpr float kFallStep = 0.1f;
    static constexpr float kRollSpeed = 0.03f;
    static constexpr int32_t kSinkTimer = 52;
    static constexpr int32_t kSinkFrames = 38;   // the last frames of the timer
    static constexpr float kSinkDepth = 0.65f;
    static constexpr float kEndLow = 3.0f;
    static constexpr float kEndHigh = 29.0f;
    static constexpr float kEdgeDepthZ = -4.0f;
    static constexpr float kEdgeMargin = 1.5f;
    static constexpr int32_t kKindHole = 36;
    // A roll that leaves the court without its end goes at once: one whose side changed
    // under it (it has no end check) once it is this far past the drop points, one that
    // found no floor (it falls on) this far below the ground. Both would otherwise live,
    // and be collided with, for the rest of the match.
    static constexpr float kOffCourtMargin = 3.0f;
    static constexpr float kLostDepth = -10.0f;

    void Init() override;
    void Update() override;
    void OnLand(const float point[3]) override;

    float GetRollSpeed() const { return m_speed; }
    bool IsFalling() const { return m_falling != 0; }

private:
    // Moves the own mesh to follow the position.
    void FollowMesh();

    float m_speed = 0.0f;
    int32_t m_falling = 1;
    float m_meshAt[3] = {};
    bool m_meshPlaced = false;
};

class game_StageObjectObstacleHole : public game_StageObject {
public:
    static constexpr float kHeight = 0.01f;
    void Init() override;
    void Update() override;
};
