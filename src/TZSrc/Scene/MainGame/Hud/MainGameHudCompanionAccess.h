#pragma once
// What the HUD's companions (cut-ins, plates and popups, the Basket displays, the guides, the
// buff icons, the intro plates, the result layout and the world markers) read of the match
// beyond MainGameHudAccess.h: the screen points of a character, its buff start events and
// the Basket values (looked up through replaceable functions; docs/hud.md). Internal to the
// HUD folder.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Hud/MainGameHudAccess.h"

class gameItem;

namespace hud_companion {

// The Basket values the HUD asks of a character: the points of the player's goal display
// (0 none), whether a shot charge is under way or kept (by default the character's
// GetGoalPoints, IsShootCharging and IsShootChargeHeld), and whether the goal of the ball was
// long range (the character's ball tag against the ball's owner tag). The long range is kept
// neutral: the characters keep no tag record and set no ball's owner tag, so no goal is long
// range. Tests install their own.
struct BasketLookups {
    int32_t (*goalPoints)(const gameCharacter& c) = nullptr;
    bool (*shootCharging)(const gameCharacter& c) = nullptr;
    bool (*shootChargeHeld)(const gameCharacter& c) = nullptr;
    bool (*longRange)(const gameCharacter& c, const gameItem& ball) = nullptr;
};
// Installs the lookups (members left null keep the defaults); the defaults back with {}.
void SetBasketLookups(const BasketLookups& lookups);
int32_t GoalPoints(const gameCharacter& c);
bool IsShootCharging(const gameCharacter& c);
bool IsShootChargeHeld(const gameCharacter& c);
bool IsLongRange(const gameCharacter& c, const gameItem& ball);

// What the companions ask of the match sequence beyond its interface: the rule's per-player
// result marks (1: among the winners shown; by default the rule's winners), the intro's
// players (by default the players with a character, in player order: how many, and the k-th
// or 0xFF) and the intro counter (the player being introduced). Tests install their own.
struct SequenceLookups {
    void (*resultSummary)(int32_t out[4]) = nullptr;
    int32_t (*introPlayerCount)() = nullptr;
    int32_t (*introPlayer)(int32_t k) = nullptr;
};
void SetSequenceLookups(const SequenceLookups& lookups);
void GetResultSummary(int32_t out[4]);
int32_t GetIntroPlayerCount();
int32_t GetIntroPlayer(int32_t k);
int32_t GetIntroCounter();
// The Run rule's plate state in the result (1: the plates are worked out again). Kept
// neutral: the race rule's result keeps no plate state, so the plates stay as laid out.
inline int32_t GetRunPlateState() { return 0; }

// Whether the player's plate is shown: the character's second draw word (on unless the
// character blinks out or is hidden).
inline bool IsHudShown(const gameCharacter& c) { return c.IsBlinkShown() != 0; }

// The height of a character's head above its position (the markers over the head).
constexpr float kHeadHeight = 1.0f;

// The 1920 x 1080 point of a world point through the match camera (the race's side view
// tilted first); false without a camera.
bool WorldToHudScreen(const float world[3], float out[2]);
// The plate point of a character: its position raised by (shift, factor, 0).
bool GetPlateScreenPos(const gameCharacter& c, float out[2], float shift, float factor);
// The head of a character raised by `raise`.
bool GetHeadScreenPos(const gameCharacter& c, float raise, float out[2]);

// A buff's or debuff's start event (raised by every add and refresh) and its clearing.
bool TakeBuffStartEvent(const gameCharacter& c, int32_t kind);
bool TakeDebuffStartEvent(const gameCharacter& c, int32_t kind);
void ClearBuffStartEvent(const gameCharacter& c, int32_t kind);
void ClearDebuffStartEvent(const gameCharacter& c, int32_t kind);

// The match world stands still (a skill's hold).
bool IsWorldStopped();

// The player's input word of this frame (the key history's newest word; 0 without one).
uint32_t InputWord(int32_t player);

} // namespace hud_companion
