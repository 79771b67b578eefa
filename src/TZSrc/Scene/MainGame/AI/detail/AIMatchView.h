#pragma once
// What the ball games' computer players read of the running match, for the rules' sources
// only: the characters by player, the sequence, positions as plain vectors, and the draw on
// random stream 1 every computer player uses.
#include <cmath>
#include <cstdint>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Base.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace ai_view {

struct Vec {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
inline Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline float Length(const Vec& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline float Squared(const Vec& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float SquaredXZ(const Vec& v) { return v.x * v.x + v.z * v.z; }

inline int32_t Random(int32_t min, int32_t max) { return GetRandRange(min, max, 1); }
inline int32_t PlayerOf(const gameCharacter* c) { return static_cast<int32_t>(c->GetPlayerIndex() & 3u); }
// A word of the AI area read as the signed 16 bits it holds.
inline int32_t Word(const gameCharacter* c, int32_t i) { return static_cast<int16_t>(c->GetAiWord(i)); }

inline MainGameSequenceManager* Sequence() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }
inline gameCharacterManager* Characters() { return game_MainGameCommon::GetInstance()->GetCharacterManager(); }
inline gameCharacter* Character(int32_t player) { return CharacterOf(player); }

inline Vec PositionOf(const gameCharacter* c)
{
    const CharacterVec3* p = c != nullptr ? c->GetPosition() : nullptr;
    return p != nullptr ? Vec{p->x, p->y, p->z} : Vec{};
}
inline Vec VelocityOf(const gameCharacter* c)
{
    const CharacterVec3* v = c != nullptr ? c->GetVelocity() : nullptr;
    return v != nullptr ? Vec{v->x, v->y, v->z} : Vec{};
}
inline Vec PositionOf(const gameItem* item)
{
    float p[3] = {0.0f, 0.0f, 0.0f};
    if (item != nullptr)
        item->GetPosition(p);
    return {p[0], p[1], p[2]};
}
inline Vec VelocityOf(gameItem* item)
{
    const float* v = item != nullptr ? item->GetMoveVector() : nullptr;
    return v != nullptr ? Vec{v[0], v[1], v[2]} : Vec{};
}

// The character holding the item, or null.
inline gameCharacter* HolderOf(const gameItem* item)
{
    return item != nullptr && item->IsHeld() ? Character(item->GetOwnerPlayer()) : nullptr;
}

// DirectionFromVector of a vector.
inline int32_t Direction(const Vec& v, float threshold = 0.2f) { return DirectionFromVector(v.x, v.y, v.z, threshold); }
// DirectionAvoidingPlayers of a vector for the character.
inline int32_t DirectionAvoiding(const Vec& v, const gameCharacter* self)
{
    return DirectionAvoidingPlayers(v.x, v.y, v.z, self);
}

}  // namespace ai_view
