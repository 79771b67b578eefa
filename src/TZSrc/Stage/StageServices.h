#pragma once
// What the match characters and the avatar cameras use of the stage subsystem: the
// background manager's weather and ground kind, and a stage object's placement. The stage subsystem implements it and hands it to the match hub; until
// then the hub holds none (clear weather, ground kind 0). Tests install fakes.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"

class gameBGManager : public gameDeclaredManager {
public:
    virtual ~gameBGManager() = default;
    virtual int32_t GetWeatherKind() const = 0;
    virtual void GetWind(float out[3]) const = 0;
    // 1 slows basketball shots, 4 speeds them.
    virtual int32_t GetGroundKind() const = 0;
    // Darkens the stage for a special shot (on) and back (off).
    virtual void SetStageDarkening(bool on) = 0;
    // The kind of the stage's background object (13 and 14 hold the eating race's
    // partners without gravity); 0 until the stage overrides it.
    virtual int32_t GetBackgroundObjectKind() const { return 0; }
    // Whether the stage shows its night state; never until the stage overrides it.
    virtual bool IsNight() const { return false; }
};

// A stage object as the basketball camera reads the goal: its position and its
// displacement from it (three floats each).
class game_StageObject {
public:
    virtual ~game_StageObject() = default;
    virtual const float* GetPositionConst() const = 0;
    virtual const float* GetOffset() const = 0;
};
