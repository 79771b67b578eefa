#pragma once
// The item box: a player who runs into it gets an item from the item lottery. In the race
// it opens (animation 1), puffs into smoke after a second and is gone; in the other game
// types it stays open (animation 2). On the dodgeball court a box falls from the sky, may
// burst into a coin spray instead of an item (25 in 100) and vanishes 16 seconds after it
// appeared. On the stages with moving platforms a box rides the platform under it.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class game_StageObjectItemBox : public game_DynamicStageObject {
public:
    static constexpr int32_t kAnimClosed = 0;
    static constexpr int32_t kAnimOpenRun = 1;
    static constexpr int32_t kAnimOpenOther = 2;
    static constexpr int32_t kOpenSound = 31;
    static constexpr int32_t kSprayChance = 25;
    static constexpr int32_t kCoinSpray = 11;
    static constexpr int32_t kSmokeFrame = 60;
    static constexpr int32_t kFallFrames = 60;
    static constexpr float kFallSpeed = 0.1f;
    static constexpr int32_t kLifeFrames = 960;

    void Init() override;
    void Update() override;
    int32_t OnTouch(int32_t player) override;

    int32_t GetOpenFrames() const { return m_openFrames; }

private:
    // Frames since the box opened in the race.
    int32_t m_openFrames = 0;
};
