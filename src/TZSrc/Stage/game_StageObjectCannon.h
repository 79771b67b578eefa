#pragma once
// Two small stage objects. The cannon takes the player who touches it (unless the player's
// debuff 1 keeps it away or buff 23 protects the player) and plays its launch; the
// character's action 29 does the flying. The carrot is a pick-up that goes when a player
// touches it: what it gives is the character's reaction to its category.
#include <cstdint>

#include "TZSrc/Stage/game_StageObject.h"

class game_StageObjectCannon : public game_StageObject {
public:
    // Where the player sits, from the cannon: the ball game's court cannon and the others.
    static constexpr float kBasketOffsetX = 0.4f;
    static constexpr float kBasketOffsetY = 0.4f;
    static constexpr float kOffsetX = 1.75f;
    static constexpr float kOffsetY = 0.8f;

    void Init() override;
    int32_t IsTouchable(int32_t player) override;
    int32_t OnTouch(int32_t player) override;
    // The launch point: the cannon's position moved by the game type's offsets (in the ball
    // game toward +x while the attack-side flag is set, else toward -x).
    void GetLaunchPoint(float out[3]) const;
};

class game_StageObjectCarrot : public game_StageObject {
public:
    void Init() override;
    int32_t OnTouch(int32_t player) override;
};
