#pragma once
// The basketball computer player's memory (the character's AI area) and the match queries
// its two sources share.
#include <cstdint>

#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Scene/MainGame/AI/detail/AIMatchView.h"

class game_StageObject;

namespace basket_ai {

enum : int32_t {
    kWordState = 0,    // 0 choose a mode, 1 run it
    kWordMode = 1,     // the current mode, 20 none
    kWordEndCode = 2,  // 0 at the start; negative when a mode gives up
    kWordTimer = 3,    // frames since the state last changed
    kWordValue = 4,    // the mode's own value
    kWordHeld = 5,     // the mode's held direction
    kWordTarget = 6,   // target player, 0xFFFF none
    kWordWait = 7,     // ShootBlock's wait count
    kFlagHadBall = 4,  // held the ball when the mode started
    kFlagJumpPad = 5,  // set by the character (a spring underfoot): jump
    kFlagForced = 6,   // the mode was forced on a failed reaction roll
    kFlagOffset = 7,   // ShootBlock stands off the line
    kValueAdvance = 0, // stage-object handles (-1 none)
    kValueDisadvance = 1,
    kValueDamage = 2,
};

// End codes of the modes that give up.
enum : int32_t {
    kEndNoStamina = -3,
    kEndGimmickGone = -4,
    kEndJumpShootNoBall = -6,
    kEndShootFakeNoBall = -7,
    kEndLayupNoBall = -8,
    kEndDunkNoBall = -9,
    kEndHolderLanding = -11,
    kEndFeintTired = -12,
    kEndShiftAxisLate = -14,
    kEndNoSkill = -20,
};

constexpr int32_t kSkillFullFrames = 1800;

gameItem* Ball();
game_StageObject* Goal();
bool GoalPosition(ai_view::Vec* out);
// +1 when the players attack toward +x (the rule's side flag is set), else -1.
float Forward();
bool InAction(const gameCharacter* c, int32_t first, int32_t last);
// The character's attack actions without and with the dashes (kinds 0 and 1).
bool ActionKind0(const gameCharacter* c);
bool ActionKind1(const gameCharacter* c);
// Hit and knocked down (actions 62..80).
bool Blocked(const gameCharacter* c);
bool HoldsBall(const gameCharacter* c);
bool IsFlying(int32_t state);
bool IsScriptedFlight(int32_t state);
// The stamina the actions spend, and the least the Player and Feint modes go on with.
int32_t Stamina(const gameCharacter* c);
int32_t StaminaThreshold(const gameCharacter* c);
// The live stage object of a handle (-1 none), and the stage objects the hub finds for the
// character (their handles, -1 none): the nearest advantage gimmick (a secret panel; with the
// ball a trampoline or tank too), disadvantage gimmick (a push hand, searched only in the
// short range) and damage object (a shout coming at it).
game_StageObject* StageObjectOf(int32_t handle);
int32_t FindAdvanceGimmick(const gameCharacter* c);
int32_t FindDisadvanceGimmick(const gameCharacter* c);
int32_t FindDamageObject(const gameCharacter* c);

}  // namespace basket_ai
