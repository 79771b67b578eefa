#pragma once
// The airship that drifts across the title and menu backgrounds: the scale x it was placed
// with is its speed (x per frame), its model keeps scale 1, and it wraps back to x = -100
// once it reaches 150.
#include "TZSrc/Stage/game_StageObject.h"

class game_StageObjectTitleAirship : public game_StageObject {
public:
    static constexpr float kWrapFrom = 150.0f;
    static constexpr float kWrapTo = -100.0f;

    void Init() override;
    void Update() override;
    float GetSpeed() const override { return m_speed; }

private:
    float m_speed = 0.0f;
    bool m_speedTaken = false;
};
