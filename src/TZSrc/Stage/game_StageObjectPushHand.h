#pragma once
// The ball game's push hand: a large hand beside the court that every 235 frames shoots its
// collision box out across the court (10 frames, +5.0), holds it (35), pulls it back (70)
// and waits (120). Players and the loose ball inside the box are pushed out of it; while
// it shoots out it knocks players over and bats the ball away. The attack-side flag (1
// outside the ball game) decides toward which end the box grows.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class gameItem;

class game_StageObjectPushHand : public game_StageObject {
public:
    enum State : uint8_t { kWait = 0, kShootOut = 1, kHold = 2, kPullBack = 3 };
    static constexpr int32_t kWaitFrames = 120;
    static constexpr int32_t kMotionAt = 90;   // "push" starts 30 frames before the shot
    static constexpr float kShootStep = 0.5f;
    static constexpr float kMargin = 0.5f;
    static constexpr float kBodyRadius = 0.3f;
    static constexpr float kBounce = -0.8f;

    // Which ways a body at a point with a velocity meets the hand's box.
    struct Overlap {
        bool pushX = false;   // out through the court-side face
        bool side = false;    // in through a side face (z)
        bool above = false;   // down onto the top
    };

    void Init() override;
    void Update() override;
    int32_t OnTouch(int32_t player) override;
    // A ball touching the hand (the collision manager's call): nothing while held or thrown.
    void OnPushItem(gameItem* ball);

    Overlap TestOverlap(const float point[3], const float velocity[3]) const;
    uint8_t GetState() const { return m_state; }
    uint8_t GetCounter() const { return m_counter; }

private:
    void SetState(uint8_t state)
    {
        m_state = state;
        m_counter = 0;
    }
    // The x a body of that half width is put at on the court side of the box.
    float PushOutX(float halfWidth) const;

    uint8_t m_state = kWait;
    uint8_t m_counter = 0;
};
