#pragma once
// What the item files share while items move: the match's managers through the hub, the
// random stream, sounds, effects and small vector helpers. Internal to the item manager.
#include <cmath>
#include <cstdint>

#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"

class gameCharacter;
class MainGameSequenceManager;
class EffectObjectBase;
class game_StageObject;

namespace itemplay {

constexpr float kGravityStep = 0.0016333334f;
// Layers of the effects attached to items: the motion and charge effects, the attack
// effects.
constexpr int32_t kLayerMotion = 13;
constexpr int32_t kLayerAttack = 14;
// Sounds the items play.
constexpr int32_t kSeBounce = 61;
constexpr int32_t kSeVanish = 23;
constexpr int32_t kSeChargeFull = 32;
constexpr int32_t kSeSkillImpact = 126;

int32_t MatchType();
// The special-shot flight states 4..18.
inline bool IsShotStateNumber(int32_t state) { return state >= kItemStateFirstSpecial && state <= kItemStateLastSpecial; }
bool IsRedorore();
bool IsBasket();
MainGameSequenceManager* Sequence();
// The character of a player 0..3, null otherwise.
inline gameCharacter* Character(int32_t player) { return CharacterOf(player); }
// A fresh draw from random stream 1.
int32_t Rand1();
// The sequence's basketball side flag (false without a sequence).
bool BasketFlag();
// Play (sub-phase 5) of the match sequence; false without one.
bool InPlay();
// The match world is stopped (a focus holds everything).
bool WorldStopped();
void Se(int32_t number);
// The lower-case code of the player's character ("" when none).
const char* CharaCode(int32_t player);
// The top basket goal, its kind (0 without one) and its position.
game_StageObject* TopGoal();
int32_t TopGoalKind();
bool TopGoalPosition(float out[3]);

// An effect at a point (attached: following the point, with the offset).
struct EffectCall {
    const char* name = nullptr;
    const float* position = nullptr;
    int32_t mirror = 0;
    int32_t layer = 0;
    int32_t player = -1;
    bool attach = false;
    float offset[3] = {};
    float scale = 1.0f;
    bool layerFlag = false;
};
EffectObjectBase* Play(const EffectCall& call);
// Stops a handle's effect and forgets the handle (nothing for null).
void StopHandle(EffectObjectBase*& handle);
void ChangeAnim(EffectObjectBase* handle, const char* name);
void SetColour(EffectObjectBase* handle, uint32_t colour);
uint32_t GetColour(EffectObjectBase* handle);

inline float Length(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
inline float LengthXZ(const float v[3]) { return std::sqrt(v[0] * v[0] + v[2] * v[2]); }
// Normalises in place; a zero vector keeps `fallback` (which may be the vector itself).
inline void Normalise(float v[3], const float fallback[3])
{
    const float n = Length(v);
    if (n > 0.0f) {
        v[0] /= n, v[1] /= n, v[2] /= n;
    } else {
        v[0] = fallback[0], v[1] = fallback[1], v[2] = fallback[2];
    }
}
inline void Copy(float out[3], const float in[3]) { out[0] = in[0], out[1] = in[1], out[2] = in[2]; }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

} // namespace itemplay
