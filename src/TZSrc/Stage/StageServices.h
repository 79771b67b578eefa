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

// A stage object: its position and its displacement from it (three floats each), as the
// basketball camera reads the goal; and, as the characters' movement reads the object set,
// its kind word, whether it is active and affects a player, and the pushes of kinds 29
// (direction x speed) and 38 (a pull towards its position by strength / 10). The stage
// subsystem implements it; until it overrides them an object pushes nobody.
class game_StageObject {
public:
    virtual ~game_StageObject() = default;
    virtual const float* GetPositionConst() const = 0;
    virtual const float* GetOffset() const = 0;
    virtual int32_t GetKind() const { return 0; }
    virtual bool IsActive() const { return false; }
    virtual bool AffectsPlayer(int32_t player) const
    {
        (void)player;
        return false;
    }
    virtual void GetDirection(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    virtual float GetSpeed() const { return 0.0f; }
    virtual float GetStrength() const { return 0.0f; }
};

struct FiveWayShotRequest;

// The stage object manager as the characters use it: the objects their hits and skills make.
// The stage subsystem installs it (SetStageObjectManager); until then none is made.
class game_StageObjectManager {
public:
    virtual ~game_StageObjectManager() = default;
    // A coin scatter (object kind 11) at the point: `count` coins towards `heading`
    // (degrees, 0..359).
    virtual void AddCoinScatter(const float position[3], int32_t count, int32_t heading) = 0;
    // The basketball barrier (object kind 43): a sphere of `radius` for the player's frames.
    virtual void AddBarrier(const float position[3], const float size[3], int32_t player, float magnification,
                            int32_t frames, float radius)
    {
        (void)position, (void)size, (void)player, (void)magnification, (void)frames, (void)radius;
    }
    // One shot of the basketball five-way shot (object kind 42).
    virtual void AddFiveWayShot(const float position[3], const FiveWayShotRequest& shot)
    {
        (void)position, (void)shot;
    }
    // The stage's object set as the movement reads it, by index in the set's order (none
    // until the stage overrides them), and the race's lane guide, told a runner's new lane.
    virtual int32_t GetObjectCount() const { return 0; }
    virtual const game_StageObject* GetObject(int32_t i) const
    {
        (void)i;
        return nullptr;
    }
    virtual void SetRunnerLane(int32_t player, int32_t lane) { (void)player, (void)lane; }
    // The hub's stage searches (the object set's): the nearest gimmick (shoot tanks too
    // when asked), a shout coming at the object, the nearest push hand. Each writes the
    // handle it found and answers 1, or 0 when none; none until the stage overrides them.
    virtual int32_t FindNearestGimmick(int32_t withTanks, const float point[3], int32_t* handle, int32_t aheadOnly)
    {
        (void)withTanks, (void)point, (void)handle, (void)aheadOnly;
        return 0;
    }
    virtual int32_t FindApproachingShout(const void* object, const float point[3], int32_t* handle, int32_t flag)
    {
        (void)object, (void)point, (void)handle, (void)flag;
        return 0;
    }
    virtual int32_t FindNearestPushHand(const float point[3], int32_t* handle, int32_t aheadOnly, int32_t enabled)
    {
        (void)point, (void)handle, (void)aheadOnly, (void)enabled;
        return 0;
    }
};

struct FiveWayShotRequest {
    float size[3] = {};
    int32_t player = -1;
    float velocity[3] = {};
    float angle = 0.0f;   // degrees, the shot's heading
    float scale = 0.0f;
    int32_t frames = 0;
    int32_t level = 0;
    int32_t skill = 0;
};

// The installed stage object manager, or null: while there is none the stage has no
// object set and no stage object pushes a character.
game_StageObjectManager* GetStageObjectManager();
void SetStageObjectManager(game_StageObjectManager* manager);
