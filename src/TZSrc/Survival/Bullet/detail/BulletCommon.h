#pragma once
// What the bullet states share: the player 0 queries, the weapon row at the bullet's level,
// the master values, effects and sounds, the lanes, the common burst, and the builders of
// each family's first state.
#include <cstdint>

#include "TZSrc/Survival/Bullet/game_BulletObject.h"

namespace Scene::MainGame::Kivtan::Bullet::detail {

constexpr float kLaneZ[4] = {1.88f, 0.63f, -0.63f, -1.88f};
constexpr float kEdgeZ = 2.5f;
constexpr float kFollowFloor = -0.15f;
constexpr float kMissileFloor = 0.05f;
constexpr int32_t kKeepAlive = 3600;

enum BulletSound : int32_t {
    kSeRobotShot = 172,
    kSeLaunch = 176,
    kSeLaunchMissile = 177,
    kSeSwing = 178,
    kSeBurst = 179,
    kSeExplosion = 180,
    kSeHum = 181,
    kSeBarrierHit = 182,
    kSeSatelliteLoop = 183,
};

// Player 0 of the match, or null.
gameCharacter* Player();
// Player 0's position and previous position (zero without a player).
void PlayerPosition(float out[3]);
void PlayerPrevPosition(float out[3]);
// Player 0's lane 0..3.
int32_t PlayerLane();
// Player 0's technique: true with its value.
bool PlayerTechnique(int32_t id, int32_t* value);
// The weapon row of the type at the bullet's level; null without one.
const WeaponSettingRow* RowOf(const game_BulletObject& bullet, int32_t weaponType);
int32_t MasterWord(const game_BulletObject& bullet, int32_t word);
// The name of a family's look by tier: names[min(tier, 2)].
const char* ByTier(const game_BulletObject& bullet, const char* const names[3]);
// An effect at a point, not attached (null when none started).
EffectObjectBase* PlayAt(const char* name, const float at[3], int32_t flip, float scale);
// Whether the effect manager still knows the effect.
bool IsEffectAlive(EffectObjectBase* handle);
// The first component of the effect's animated scale vector; false when none.
bool EffectLength(EffectObjectBase* handle, float* length);
void Se(int32_t number);
// Stops the sound group, then plays the sound.
void RestartSe(int32_t number);
// Uniform integer lo..hi.
int32_t RandomInt(int32_t lo, int32_t hi);
// The height at least `floor`.
inline float AtLeast(float v, float floor) { return v < floor ? floor : v; }

// The families' first states; null when the kind is not theirs.
game_BulletState* BuildShotState(game_BulletObject* owner, void* buffer, int32_t kind, int32_t level);
game_BulletState* BuildCompanionState(game_BulletObject* owner, void* buffer, int32_t kind);
game_BulletState* BuildEnemyShotState(game_BulletObject* owner, void* buffer, int32_t kind);

// The common end: stops the attached effects, starts the end effect where the bullet is,
// life 30, hit off, sound 179. An explosion keeps the hit on for its life (every enemy that
// enters is hit once: the serial stays) and sounds 180.
class BurstState : public game_BulletState {
public:
    BurstState(game_BulletObject* owner, void* buffer, const char* endName, float scale, bool explosion = false);
};
// The impact spark of a hit that leaves the bullet flying: the end effect at the bullet with
// its size y as the scale; `listed` sparks join the manager's impact-effect list.
void ImpactSpark(game_BulletObject& bullet, const char* name, float scale, bool listed);

}  // namespace Scene::MainGame::Kivtan::Bullet::detail
