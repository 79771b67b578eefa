#pragma once
// The dodgeball computer player's memory (the character's AI area) and the match queries
// its sources share.
#include <cstdint>

#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Scene/MainGame/AI/detail/AIMatchView.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Dodge.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"

namespace dodge_ai {

enum : int32_t {
    kWordPhase = 0,
    kWordStep = 1,
    kWordStepFrames = 2,   // counted before the phase runs
    kWordPhaseFrames = 3,  // counted before the phase runs
    kWordCharge = 4,       // the throw's charge frames; the marker count of a chase
    kByteTarget = 0,       // the throw's target player (-1 none)
    kByteTargetType = 1,   // the throw's target type (11..18, 19 none)
    kFlagCleared = 3,
    kFlagCoinRolled = 4,
};

constexpr uint16_t kThrow = 0x10;    // "Shoot"
constexpr uint16_t kJump = 0x80;     // "Jump"
constexpr uint16_t kSpecial = 0x100; // "SpAction"
constexpr uint16_t kCatch = 0x10;    // "DiffensiveDash"
constexpr float kBodyRadius = 0.3f;

inline int32_t Phase(const gameCharacter* c) { return ai_view::Word(c, kWordPhase); }
inline int32_t Step(const gameCharacter* c) { return ai_view::Word(c, kWordStep); }
inline int32_t StepFrames(const gameCharacter* c) { return ai_view::Word(c, kWordStepFrames); }
inline int32_t PhaseFrames(const gameCharacter* c) { return ai_view::Word(c, kWordPhaseFrames); }
inline void SetStep(gameCharacter* c, int32_t step)
{
    c->SetAiWord(kWordStep, step);
    c->SetAiWord(kWordStepFrames, 0);
}
inline bool Holds(const gameCharacter* c) { return c->IsStatus(kStatusHolding); }
inline bool InAction(const gameCharacter* c, int32_t first, int32_t last)
{
    const int32_t a = c->GetActionNo();
    return a >= first && a <= last;
}
inline uint16_t Dap(float x, float y, float z, const gameCharacter* c)
{
    return static_cast<uint16_t>(DirectionAvoidingPlayers(x, y, z, c));
}
inline uint16_t Dap(const ai_view::Vec& v, const gameCharacter* c) { return Dap(v.x, v.y, v.z, c); }

// The rule's balls (entries 0..8 in order; an empty entry is null).
int32_t BallCount();
gameItem* BallAt(int32_t index);
// The court's bounds (the game rule's).
struct Court {
    float minX = -9.0f, maxX = 9.0f, minZ = -3.0f, maxZ = 3.0f;
};
Court CourtBounds();
// A special-shot marker of that kind and owner, or null; its point (the followed
// position), its scale and rotation.
game_EventBase* Marker(int32_t kind, int32_t owner);
ai_view::Vec MarkerPoint(game_EventBase* marker);
// The valid character other than `self` nearest the point, or null.
inline gameCharacter* NearestOpponentTo(const ai_view::Vec& p, const gameCharacter* self)
{
    const float point[3] = {p.x, p.y, p.z};
    return NearestOpponent(point, self);
}
inline bool IsClosing(const game_EventBase* marker) { return marker->GetPhase() == 2; }

}  // namespace dodge_ai
