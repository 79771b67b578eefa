// The per-frame behaviours of the actions every game type shares and of the race: standing,
// running, the water run, the guard dash, attack dashes, jumps, rises, falls and landings,
// springs and the cannon, climbing over steps, the item throw of action 58, and the race's
// catch-up flight. Each runs once per update while its action is current (DispatchAction);
// "start" is action timer 0 or 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"

using namespace chara_kit;

namespace {

// Cannon puts this in scratch slot 0 on its first frame, because it holds the real speed at zero
// during the wait. The shot then reads it back as both speed and top speed.
constexpr float kCannonSpeed = 0.282f;

// Scratch slot 0 carries the horizontal speed across a chain of launched or climbing actions.
// Whatever starts the chain must call Store first, since AirLanding, Cannon and ClimbOver read the
// slot back without checking it.
float Stored(const CharacterWork& w) { return ScratchFloat(w, 0); }
void Store(CharacterWork& w, float speed) { SetScratchFloat(w, 0, speed); }

bool InPlayPhase()
{
    // With no sequence manager the answer is true, so callers that need a real sequence must test
    // the pointer themselves, as Stand does.
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    return sequence == nullptr || sequence->CheckPhase(kSubPlay, -1);
}

// Whether a character with a lower player index is in the same action, or stands on the
// same ground material.
bool LowerPlayerDoes(const ActionCtx& x, bool sameAction)
{
    const gameCharacterManager* manager = Hub()->GetCharacterManager();
    if (manager == nullptr)
        return false;
    // Only lower indexes are looked at, so player 0 gets false and plays its sound, while player 2
    // is compared with players 0 and 1. This leaves one player to sound for a group doing the same
    // thing.
    for (uint32_t i = 0; i < x.lg.playerIndex && i < GameState::kPlayerCount; ++i) {
        const gameCharacter* other = manager->GetCharacter(static_cast<int32_t>(i));
        const CharacterWork* ow = other != nullptr ? other->GetWork() : nullptr;
        if (ow == nullptr)
            continue;
        if (sameAction ? ow->action == x.w.action
                       : other->GetLogic()->GetContactKind() == x.lg.GetContactKind())
            return true;
    }
    return false;
}

// The offset `ahead` is measured along the facing: 1.0 gives dx 1.0 facing right and -1.0 facing
// left, where the effect is mirrored as well.
EffectAt Feet(const ActionCtx& x, const char* name, float dz = 0.0f, float ahead = 0.0f)
{
    EffectAt e;
    e.name = name;
    e.dz = dz;
    e.dx = FacesRight(x.w) ? ahead : -ahead;
    e.mirror = FacesRight(x.w) ? 0 : 1;
    e.layer = 7;
    e.player = static_cast<int32_t>(x.lg.playerIndex);
    return e;
}

// The ground effect and footstep of a run, every 15 frames of the play phase.
void GroundEffect(ActionCtx& x)
{
    // Fires at timer 1, 16, 31 and so on. Timer 0 does not match, so the first puff comes one
    // frame into the run.
    if (x.w.actionTimer % 15 != 1 || !InPlayPhase())
        return;
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    if (sequence != nullptr && sequence->CheckPhase(kSubQuit, -1))
        return;
    static const char* const kNames[5] = {nullptr, "dirt_smoke", "water_slime", "water_smoke", "grass_smoke"};
    const int32_t kind = x.lg.GetContactKind();
    // Kinds outside 1 to 4 have no ground effect, and the range test also guards the index into
    // kNames. The footstep below is still requested for them.
    if (kind >= 1 && kind <= 4)
        Play(x.w, Feet(x, kNames[kind]));
    // Effects are drawn for each runner, but the footstep is left to the lowest player on a given
    // material, so runners on the same ground do not stack one sound.
    if (!LowerPlayerDoes(x, false))
        x.lg.PlayFootstepSound(kind);
}

// ---- Ground actions -----------------------------------------------------------------------

void Stand(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // Basket keeps its own motion while standing; the resets below would cancel it every
        // frame.
        if (x.type == kGameTypeBasket)
            return;
        x.w.pushVector = CharacterVec3{0.0f, 0.0f, 0.0f};
        x.w.verticalSpeed = 0.0f;
        x.w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
        x.w.gravityScale = 1.0f;
        // Tested ahead of the run switch, so a race character that is out of play goes into the
        // flight and does not start running.
        if (x.lg.data->HasDebuff(kDebuffOutOfPlay)) {
            x.c.SetAction(kActionCatchUpFlight);
            return;
        }
        // InPlayPhase is also true without a sequence manager, hence the separate pointer test: a
        // race character with no sequence stays standing.
        if (x.type == kGameTypeRun && InPlayPhase() && Hub()->GetSequenceManager() != nullptr) {
            x.c.SetAction(kActionRun);
            return;
        }
        // The actions in this id range leave here, after their motion has been zeroed but before
        // the guard and result checks.
        if (x.w.action >= kActionWalkToStart && x.w.action <= kActionStartPose)
            return;
        if (x.type == kGameTypeRedorore) {
            if (!Hub()->IsPaused())
                x.lg.UpdateGuardStance();
            // The fast-run flag wins when both result flags are set. The ball clock is cleared
            // before either result action begins.
            if (x.w.status & kStatusFastRun) {
                x.w.ballClock = 0;
                x.c.SetAction(kActionResultVoice);
            } else if (x.w.status & kStatusOutOfPlay) {
                x.w.ballClock = 0;
                x.c.SetAction(kActionResultOut);
            }
        }
    });
}

// Shared by five action ids. It picks the run variant from the buffs, then lets the Redorore
// states override that choice, and finishes with the ground effect.
void Run(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.type == kGameTypeBasket)
            return;
        // A runner holding this item uses it at once, and the rest of the run is skipped for the
        // frame.
        if (x.type == kGameTypeRun && (x.w.status & kStatusRunning)) {
            const gameItem* held = FindItem(x.w.heldItemHandle);
            if (held != nullptr && held->GetKind() == item_point_up) {
                x.c.SetAction(kActionItemUse);
                return;
            }
        }
        // Braking and slide decay wait until the start frames are over. On those frames, outside
        // the race, the character may instead turn to the held side.
        if (x.w.actionTimer > 1) {
            x.lg.data->SetBrakeRate(0.001f);
            x.lg.SlideDecay(0);
        } else if (x.type != kGameTypeRun) {
            // Turning to the held side applies only when the run follows action 0, 1 or 115; 0 and
            // 115 are the ids served by Stand. A run entered from another action keeps its facing.
            const uint16_t before = x.w.previousAction;
            if (before == 0 || before == 1 || before == 115)
                FaceByHeldSide(x.lg, x.w);
        }
        if (x.lg.data->HasDebuff(kDebuffOutOfPlay)) {
            x.c.SetAction(kActionCatchUpFlight);
            return;
        }
        x.lg.UpdateGuardStance();
        x.lg.FaceByInput();
        const CharacterBuffEntry* floor = x.lg.data->FindBuff(kBuffSpeedFloor);
        const bool dashBuff = x.lg.data->HasBuff(kBuffGuardSuccess);
        // The id is copied first so that the chain makes at most one switch per frame, with
        // kActionRun as the hub. Action 104 that has lost its speed floor while the guard buff is
        // on becomes kActionRun now and 105 on the next update. From kActionRun, a floor older
        // than 15 frames beats the guard buff.
        const uint16_t a = x.w.action;
        if (a == kActionRun104 && floor == nullptr) {
            x.c.SetAction(kActionRun);
        } else if (a == kActionRun && floor != nullptr && floor->elapsed > 15) {
            x.c.SetAction(kActionRun104);
        } else if (a == kActionRun105 && !dashBuff) {
            x.c.SetAction(kActionRun);
        } else if (a == kActionRun && dashBuff) {
            x.c.SetAction(kActionRun105);
        }
        // In the race the walking flag is a copy of the run-special flag, rewritten each frame, so
        // setting it elsewhere does not last through a run.
        if (x.type == kGameTypeRun) {
            if (x.w.status & kStatusRunSpecial)
                x.w.status |= kStatusWalking;
            else
                x.w.status &= ~kStatusWalking;
        }
        // Comes after the variant switch so that these states have the last word. Holding beats
        // the fast-run result, which beats the out-of-play result.
        if (x.type == kGameTypeRedorore) {
            if (x.w.status & kStatusHolding) {
                x.c.SetAction(kActionDodgeHoldIdle);
            } else if (x.w.status & kStatusFastRun) {
                x.w.ballClock = 0;
                x.c.SetAction(kActionResultVoice);
            } else if (x.w.status & kStatusOutOfPlay) {
                x.w.ballClock = 0;
                x.c.SetAction(kActionResultOut);
            }
        }
        GroundEffect(x);
        // Drops sideways push left over from an earlier action. The early returns above skip this,
        // so those transitions keep the push.
        x.w.pushVector.x = 0.0f;
    });
}

void WaterRun(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // Gravity, vertical speed and vertical velocity are all held at zero, which leaves the
        // constant downward push as the one vertical term set here.
        x.w.verticalSpeed = x.w.gravityScale = 0.0f;
        x.w.velocity.y = 0.0f;
        x.w.pushVector.y = -0.2f;
        x.lg.UpdateGuardStance();
        // The water run lasts only as long as the guard dash. The push is cleared on leaving
        // because Fall does not reset it, and the character would otherwise carry it into the air.
        if (!(x.w.status & kStatusGuardDash)) {
            x.c.SetAction(kActionJumpFall);
            x.w.pushVector.y = 0.0f;
            return;
        }
        // Renewed at timer 1, 30, 59 and so on. The old effect in slot 34 is ended before the new
        // handle overwrites it, since its handle would be lost afterwards.
        if (x.w.actionTimer % 29 == 1) {
            EffectAt e = Feet(x, "waterdash_p", -0.15f);
            e.dy = -0.1f;
            e.layer = 5;
            x.lg.EndEffectSlot(34, nullptr);
            x.w.effectHandles[34] = Play(x.w, e);
        }
        // One splash sound a frame however many run on the water: the lowest player's.
        if (x.w.actionTimer % 15 == 1 && !LowerPlayerDoes(x, true))
            Se(17);
    });
}

void GuardDash(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start()) {
            // The sound needs slot 0 to go from empty to filled during this call. A dash entered
            // with its effect still showing, or one whose effect did not start, therefore stays
            // silent.
            const bool emptyBefore = x.w.effectHandles[0] == nullptr;
            if (x.type == kGameTypeDidaz)
                x.lg.ShowGuardDashEffects(true);
            if (x.type != kGameTypeRedorore && emptyBefore && x.w.effectHandles[0] != nullptr)
                Se(58);
        }
        x.w.status |= kStatusGuardDash;
        // The dash runs through timer 9 and hands over to its end action at 10. The flag set just
        // above is still on at that point; ending the dash is GuardDashEnd's work.
        if (x.w.actionTimer >= 10) {
            x.c.SetAction(kActionGuardDashEnd);
            return;
        }
        if (x.type == kGameTypeRedorore) {
            // Redorore allows a change of side during the opening frames, up to timer 4. Input 6
            // turns right and input 5 left, and 6 wins if both are held.
            if (x.w.actionTimer <= 4) {
                const bool before = FacesRight(x.w);
                if (x.lg.IsInputHeld(6)) {
                    x.w.status |= kStatusFacesRight;
                    x.w.rotation.y = 0.0f;
                } else if (x.lg.IsInputHeld(5)) {
                    x.w.status &= ~kStatusFacesRight;
                    x.w.rotation.y = 180.0f;
                }
                // The guard effects are mirrored only when the side really changed; doing it each
                // frame would flip them back and forth.
                if (before != FacesRight(x.w))
                    x.lg.MirrorGuardEffects();
            }
            if (x.w.status & kStatusHolding)
                x.c.SetAction(kActionStand);
        }
    });
}

void GuardDashEnd(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // With the audience buff the guard effects and the dash state are left as they are.
        if (x.lg.data->HasBuff(kBuffAudience))
            return;
        x.w.guardEffectOn = 0;
        x.lg.EndGuardDash();
    });
}

void Caught(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.w.actionTimer >= 100)
            x.c.SetAction(kActionStand);
    });
}

// Scratch slot 2 is where Climb keeps its starting height, so clearing it stops an old height from
// reaching a later action.
void ClearClimbWords(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        SetScratchInt(x.w, 2, 0);
        SetScratchInt(x.w, 3, 0);
    });
}

void AttackDash(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const int32_t player = static_cast<int32_t>(x.lg.playerIndex);
        if (x.type == kGameTypeBasket) {
            // start() covers timers 0 and 1, while voice and sound wait for exactly 1, so they
            // cannot play twice. The afterimage buff below may be added on both.
            if (x.w.actionTimer == 1) {
                Voice(x.lg, "216");
                Se(10);
            }
            if (x.start())
                x.lg.AddBuff(kBuffAfterimage, 20, 17, 255, 0);
        } else if (x.start()) {
            if (x.w.actionTimer == 1) {
                Play(x.w, Feet(x, "dashsmoke"));
                Play(x.w, Feet(x, "atkdash", -0.15f, 1.0f));
                Voice(x.lg, "004");
                Se(10);
                if (x.type != kGameTypeDidaz)
                    RequestLiveComment(5070, player, 30, 1);
            }
            x.w.rotation.y = FacesRight(x.w) ? 0.0f : 180.0f;
            x.lg.AddBuff(kBuffAfterimage, 20, 17, 255, 0);
        }
        if (x.w.actionTimer == 16)
            Play(x.w, Feet(x, "runsmoke"));
        if (x.type == kGameTypeRedorore || x.type == kGameTypeDidaz) {
            // The held side is applied first and the exact input heading after it, so the heading
            // decides the final yaw. A heading of -360 is the "no direction" value and leaves the
            // yaw from the side.
            FaceByHeldSide(x.lg, x.w);
            const float heading = x.lg.GetInputHeading(1);
            if (heading != -360.0f)
                x.w.rotation.y = heading;
        }
    });
}

// Sways and slowly lifts the character for as long as the out-of-play debuff lasts. Without the
// debuff it changes no motion.
void Wobble(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start() && (x.type != kGameTypeRedorore || Hub()->GetSequenceManager() != nullptr))
            Voice(x.lg, "322");
        const CharacterDebuffEntry* wobble = x.lg.data->FindDebuff(kDebuffOutOfPlay);
        if (wobble == nullptr)
            return;
        const int32_t a = wobble->elapsed;
        const float g = static_cast<float>(a % 60);
        x.w.spinAngle = 0.0f;
        // One sway takes 60 frames, and the swing widens within it: at g = 15 the push is (0.05 +
        // 0.4) * 0.3 = 0.135, at g = 45 it is -(0.15 + 0.4) * 0.3 = -0.165. It starts again at g =
        // 0.
        x.w.pushVector.x = (0.6f * g / 180.0f + 0.4f) * std::sin(g / 60.0f * 2.0f * std::numbers::pi_v<float>) * 0.3f;
        // The lift grows evenly over the first 60 frames and then stays at 0.02; at frame 30 it is
        // 0.01. Gravity is switched off below so that it does not eat into this.
        x.w.velocity.y = static_cast<float>(std::min(a, 60)) / 60.0f * 0.02f;
        x.w.verticalSpeed = x.w.gravityScale = 0.0f;
    });
}

// ---- The catch-up flight ----------------------------------------------------------------

// How high the ground lies below the feet, probed from 0.5 above to 3.5 below; -1 none.
float GroundBelow(const CharacterWork& w)
{
    gameCollisionManager* collision = Hub()->GetCollisionManager();
    if (collision == nullptr)
        return -1.0f;
    const float from[3] = {w.position.x, w.position.y + 0.5f, w.position.z};
    const float to[3] = {w.position.x, w.position.y - 3.5f, w.position.z};
    float point[3];
    uint32_t flags = 0;
    if (!collision->HitCheckStageSegment(from, to, point, &flags, 0x3e1u))
        return -1.0f;
    // A hit lies between -0.5, ground above the feet, and 3.5. CatchUpFlight treats every negative
    // result alike.
    return w.position.y - point[1];
}

// Lifts the character, hovers it over the ground and flies it faster than the leader until it is
// close enough to drop back in. The debuff's elapsed count is the clock; without the debuff there
// is nothing to do.
void CatchUpFlight(ActionCtx& x)
{
    x.w.spinAngle = 0.0f;
    x.w.pushVector.y = 0.0f;
    const CharacterDebuffEntry* flight = x.lg.data->FindDebuff(kDebuffOutOfPlay);
    if (flight == nullptr)
        return;
    const int32_t a = flight->elapsed;
    if (a >= kActionCannonShot) {
        // The height bands steer towards 1.75 to 3.0 above the ground, where the correction is
        // zero. Ground 1.2 below gives +0.05 and climbs, 3.2 gives -0.05 and sinks, and no ground
        // found gives -0.1.
        const float below = GroundBelow(x.w);
        float c = 0.0f;
        if (below < 0.0f)
            c = -0.1f;
        else if (below >= 3.0f)
            c = -0.05f;
        else if (below <= 1.75f)
            c = 0.05f;
        // Adds a gentle bob of 0.005 either way over 60 frames. Its phase counts from frame 30,
        // where the opening rise has run down to zero, so the two meet without a jump.
        x.w.velocity.y = std::sin(static_cast<float>((a - 30) % 60) / 60.0f * 2.0f * std::numbers::pi_v<float>) * 0.005f + c;
    } else {
        // The opening rise fades evenly: 0.05 at frame 0, 0.025 at frame 15.
        x.w.velocity.y = (1.0f - static_cast<float>(a) / 30.0f) * 0.05f;
    }
    x.w.verticalSpeed = x.w.gravityScale = 0.0f;
    x.w.status &= ~kStatusAirHop;
    x.w.status |= kStatusAirborne;
    const gameCharacter* leader = Hub()->GetLeadingCharacter();
    // Null when nobody leads or when this character is the leader itself. The flight then ends on
    // this same update.
    const CharacterWork* lw = leader != nullptr && leader != &x.c ? leader->GetWork() : nullptr;
    // Being 0.075 faster than the leader is what closes the gap. A leader at 0.3 gives lo = hi =
    // 0.375, which fixes the speed there; a leader at 0.1 allows 0.175 to 0.2.
    const float L = (lw != nullptr ? lw->speed : 0.0f) + 0.075f;
    const float lo = std::max(L, 0.15f);
    // Keeps hi from dropping below lo, which std::clamp requires.
    const float hi = std::max(lo, 0.2f);
    x.w.speed = std::clamp(x.w.speed, lo, hi);
    x.w.topSpeed = std::clamp(x.w.topSpeed, lo, hi);
    // Renews the debuff shortly before it runs out, so the flight ends by distance and not by
    // time.
    if (flight->remaining <= 3)
        x.lg.AddDebuff(kDebuffOutOfPlay, 5, flight->value, flight->extra);
    bool over = lw == nullptr;
    if (!over) {
        // Within 12.5 of the leader the flight ends by itself, and between 12.5 and 16 only with
        // one of the three buttons held. At 14 behind, the player can choose to drop early. Being
        // past the leader makes the distance negative and also ends it.
        const float ahead = lw->position.x - x.w.position.x;
        const bool button = x.lg.IsInputHeld(10) || x.lg.IsInputHeld(11) || x.lg.IsInputHeld(12);
        over = ahead <= 12.5f || (button && ahead <= 16.0f);
    }
    if (!over)
        return;
    x.lg.RemoveDebuff(kDebuffOutOfPlay);
    if (x.w.status & kStatusAirborne) {
        // Leaves three quarters of the flight's minimum speed in slot 0: with the leader at 0.3
        // that is 0.375 * 0.75, about 0.281. The grounded flag is cleared before the fall starts.
        Store(x.w, lo * 0.75f);
        x.w.status &= ~kStatusGrounded;
        x.c.SetAction(kActionFall135);
    } else {
        x.c.SetAction(kActionStand);
    }
    x.lg.AddDebuff(kDebuffHitTint, 32, 32, 0);
    // Three seconds' worth of frames at 60 per second, during which the returning character is
    // invincible.
    x.lg.AddBuff(kBuffInvincible, 180, 0, 0, 0);
}

// One action id with two meanings: the race flies, the other game types wobble. The character is
// captured because Wobble opens its own action context.
void Action13(gameCharacter& c)
{
    WithAction(c, [&](ActionCtx& x) {
        if (x.type == kGameTypeRun)
            CatchUpFlight(x);
        else
            Wobble(c);
    });
}

void DashStop(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start())
            Play(x.w, Feet(x, "dashstop"));
        // Nothing here slows the character; the action relies on the speed being brought down
        // elsewhere and just waits for it to reach 0.01.
        if (x.w.speed <= 0.01f)
            x.c.SetAction(kActionDashStopEnd);
    });
}

void Brake(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start())
            Voice(x.lg, "013");
        if (x.type == kGameTypeRedorore)
            x.w.status &= ~kStatusThrowBlock;
    });
}

void AfterSpring(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.w.actionTimer != 1)
            return;
        // AirLanding has set the top speed back to the stored one before this action, so the cap
        // cuts off excess flight speed. With a top speed of 0.2, a speed of 0.35 becomes 0.21.
        x.w.speed = std::min(x.w.speed, x.w.topSpeed + 0.01f);
        Play(x.w, Feet(x, "smoke"));
        Se(14);
    });
}

void ThrowBall(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // The throw repeats every 20 frames while the action lasts: sound at 4, 24 and so on, item
        // at 12, 32 and so on.
        const int32_t t = x.w.actionTimer % 20;
        if (t == 4)
            Se(144);
        if (t == 12) {
            game_ItemManager* items = Hub()->GetItemManager();
            const float at[3] = {x.w.position.x, x.w.position.y + 0.5f, x.w.position.z};
            // If there is no item manager or the item cannot be found after creation, this throw
            // is skipped and the cycle carries on.
            const int32_t id = items != nullptr ? items->CreateItem(item_pie, at) : -1;
            if (gameItem* item = FindItem(id)) {
                const float velocity[3] = {FacesRight(x.w) ? 0.3f : -0.3f, 0.0f, 0.0f};
                item->SetOwnerPlayer(static_cast<int32_t>(x.lg.playerIndex));
                item->Launch(kItemStateSshotDivision, at, velocity, 120, 0);
            }
        }
        // Turning comes after the throw, so an item leaves in the direction faced before this
        // frame's input.
        x.lg.FaceByInput();
    });
}

void BasketBrake(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start())
            Voice(x.lg, "013");
        // Written on every frame of the brake, not just the first, so the cooldown is set to its
        // full length until the action ends. Queued input is dropped the same way and does not
        // carry over.
        x.lg.data->SetStaminaCooldown(x.lg.data->GetParams()->basketUseStaminaCoolFrame, 1);
        x.w.queuedBasketInput = 0;
    });
}

// ---- Airborne actions ----------------------------------------------------------------------

// The jump's and the rise's first frame is the first one their behaviour runs on: timer 1
// for a jump the buttons started (the key events set the action before the frame's timer
// step). Waiting for timer 0 there left the jump on the ground, landing on its first frame.
void Jump(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start()) {
            // Saves the take-off speed before the cap below is applied.
            Store(x.w, x.w.speed);
            x.w.status &= ~kStatusGrounded;
            Play(x.w, Feet(x, "jumpsmoke"));
            const float cap = ScaleRunSpeed(0.3f);
            if (x.w.topSpeed > cap)
                x.lg.data->SetTopSpeed(cap);
            x.lg.data->SetAcceleration(0.0f);
            Se(12);
        } else {
            // Length of the window in which holding the button stretches the jump: 10 frames, or 5
            // for a Redorore character carrying the omoball.
            int32_t rise = 10;
            if (x.type == kGameTypeRedorore && (x.w.status & kStatusHolding)) {
                const gameItem* held = FindItem(x.w.heldItemHandle);
                if (held != nullptr && held->GetKind() == item_omoball)
                    rise = 5;
            }
            // While input 13 is held inside the window, vertical speed is kept at zero. Releasing
            // it on frame 6 switches gravity to 0.35 on that frame and makes a lower jump. Basket
            // gets the whole window without the button.
            if (x.w.actionTimer <= rise && (x.lg.IsInputHeld(13) || x.type == kGameTypeBasket))
                x.w.verticalSpeed = 0.0f;
            else
                x.w.gravityScale = 0.35f;
            // Tested only after the start frames, so a jump cannot be ended before it has begun.
            // The holding variant moves to its own rise action.
            if (x.w.velocity.y <= 0.005f) {
                x.c.SetAction(x.w.action == kActionJumpHolding ? kActionJumpRiseHolding : kActionJumpRise);
                return;
            }
        }
        x.lg.AirControl();
    });
}

// The top of the jump, entered once the upward velocity is nearly spent. Three action ids share
// it, and each leaves for its own fall; 20 is the plain one.
void Rise(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.w.velocity.y <= -0.01f) {
            x.c.SetAction(x.w.action == kActionJumpRiseHolding ? kActionJumpFallHolding : (x.w.action == kActionBasketDribbleRise ? kActionBasketDribbleFall : 20));
            return;
        }
        if (x.start()) {
            // Stops what is left of the climb and keeps a quarter of the vertical speed, which
            // softens the turn from rising to falling.
            x.w.velocity.y = 0.0f;
            x.w.verticalSpeed *= 0.25f;
        }
        x.w.gravityScale = 0.5f;
        x.lg.AirControl();
    });
}

void Fall(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // Lighter than the 0.5 used at the top of the jump. This function does not test for ground
        // contact, so the landing has to be triggered elsewhere.
        x.w.gravityScale = 0.25f;
        x.lg.AirControl();
    });
}

void Landing(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start() && x.w.action != kActionBasketSkillLand) {
            Play(x.w, Feet(x, "smoke", -0.1f));
            Se(14);
            // Each start frame takes a tenth of a race character's speed, for example 0.30 to
            // 0.27.
            if (x.type == kGameTypeRun)
                x.w.speed *= 0.9f;
        }
        if (x.type == kGameTypeRedorore)
            x.w.status &= ~kStatusThrowBlock;
        // Airborne actions leave a reduced gravity behind, such as 0.25 from Fall, so it has to be
        // restored here.
        x.w.gravityScale = 1.0f;
    });
}

void HardLanding(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (!x.start())
            return;
        x.lg.AddBuff(kBuffAfterimage, 20, 17, 255, 0);
        Se(10);
        Voice(x.lg, x.type == kGameTypeBasket ? "216" : "004");
        // Clears the same two scratch words as ClearClimbWords.
        SetScratchInt(x.w, 2, 0);
        SetScratchInt(x.w, 3, 0);
    });
}

// The landing of the launched actions: back on the stored speed, into 28 (87 in the
// monster form); in the air the action's own gravity.
bool AirLanding(ActionCtx& x)
{
    // A spring begins on the ground, so contact during its first two timer values is ignored;
    // otherwise the launch could count as a landing.
    const bool rising = x.w.action == kActionSpring && x.w.actionTimer < 2;
    if ((x.w.status & kStatusGrounded) && !rising) {
        x.w.topSpeed = Stored(x.w);
        x.c.SetAction(x.lg.data->HasBuff(kBuffMonster) ? kActionMonsterLanding : kActionSmokeStop);
        return true;
    }
    x.w.gravityScale = (x.w.action == kActionSpringRise || x.w.action == kActionCannonRise) ? 0.1f : 0.25f;
    return false;
}

// Extends a trail that is about to end but does not start one, so a character whose afterimage was
// removed stays without it.
void TopUpAfterimage(ActionCtx& x, int32_t frames)
{
    const CharacterBuffEntry* afterimage = x.lg.data->FindBuff(kBuffAfterimage);
    if (afterimage != nullptr && afterimage->remaining <= 2)
        x.lg.AddBuff(kBuffAfterimage, frames, 17, 255, 0);
}

void Spring(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start()) {
            x.w.status &= ~(kStatusGrounded | kStatusAirHop);
            Play(x.w, Feet(x, "jumpsmoke"));
            x.lg.data->SetTopSpeed(std::clamp(x.w.topSpeed, 0.1f, 0.3f));
            x.lg.data->SetAcceleration(0.0f);
            x.w.verticalSpeed = x.w.gravityScale = 0.0f;
            Se(11);
            Se(13);
            Store(x.w, x.w.speed);
            // A non-zero scratch word 4 selects the weak launch. Its 0.05 already meets the limit
            // tested below, so a weak spring passes to the rise action as soon as the start frames
            // are over, while 0.18 has to slow down first.
            x.w.velocity.y = x.w.actionScratch[4] != 0 ? 0.05f : 0.18f;
            x.lg.AddBuff(kBuffAfterimage, 40, 17, 255, 0);
            Live(x.lg, 5140);
        } else if (x.w.velocity.y <= 0.05f) {
            x.c.SetAction(kActionSpringRise);
            return;
        }
        if (AirLanding(x))
            return;
        TopUpAfterimage(x, 10);
    });
}

// Steering of the cannon's flight: a left direction while facing right slows the climb.
void CannonSteer(ActionCtx& x)
{
    if (x.w.actionTimer <= 4 || !FacesRight(x.w))
        return;
    if (x.lg.IsInputHeld(2) || x.lg.IsInputHeld(5) || x.lg.IsInputHeld(7)) {
        x.w.topSpeed = std::clamp(x.w.topSpeed - 0.0025f, 0.125f, 0.4f);
        x.w.acceleration = 0.9f;
    }
}

// Serves both the spring and the cannon; the action id decides which fall follows and whether
// steering applies.
void SpringTop(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const bool cannon = x.w.action == kActionCannonRise;
        if (x.w.velocity.y <= -0.01f) {
            // Gives the fall a starting vertical speed before the action changes, so the descent
            // does not begin from rest.
            x.w.verticalSpeed = 0.15f;
            x.c.SetAction(cannon ? kActionCannonFall : kActionSpringFall);
            return;
        }
        if (x.w.actionTimer == 0)
            x.w.velocity.y = x.w.verticalSpeed = 0.0f;
        if (AirLanding(x))
            return;
        TopUpAfterimage(x, 10);
        if (cannon)
            CannonSteer(x);
    });
}

void SpringFall(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const bool cannon = x.w.action == kActionCannonFall;
        if (AirLanding(x)) {
            x.lg.RemoveBuff(kBuffAfterimage);
            return;
        }
        // Limits the fall to 0.1 per frame: -0.14 becomes -0.1.
        x.w.velocity.y = std::max(x.w.velocity.y, -0.1f);
        // Tops up by 5 frames where the rise uses 10, and the landing branch above removes the
        // trail completely.
        TopUpAfterimage(x, 5);
        if (cannon)
            CannonSteer(x);
    });
}

// Holds the character hidden and motionless in the cannon, then places it, restores its speed and
// fires.
void Cannon(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const bool basket = x.type == kGameTypeBasket;
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        const bool side = basket && sequence != nullptr && sequence->GetBasketFlag();
        x.w.rotation.y = 0.0f;
        x.w.status |= kStatusFacesRight;
        if (x.start()) {
            Store(x.w, kCannonSpeed);
            if (side)
                x.w.status &= ~kStatusFacesRight;
            if (!x.lg.data->HasBuff(kBuffAudience))
                x.lg.EndGuardDash();
        }
        x.w.pushVector = CharacterVec3{side ? 1.0f : -1.0f, -0.75f, 0.0f};
        // A launch marker of -100 means that none is set. The character then stays enabled and is
        // fired from where it stands; otherwise it is disabled for the wait and moved to the
        // launch record.
        const bool unset = x.lg.launchMarker == -100.0f;
        x.lg.enabled = unset ? 1 : 0;
        x.lg.visible = 0;
        // Repeated every frame so that nothing else can move the waiting character. This is why
        // the launch speed has to sit in scratch slot 0.
        x.w.speed = x.w.topSpeed = x.w.acceleration = x.w.verticalSpeed = 0.0f;
        x.w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
        // The wait lasts through timer 30, and everything below runs once, on the frame of the
        // shot.
        if (x.w.actionTimer < 31)
            return;
        x.c.SetAction(kActionCannonShot);
        Se(44);
        if (!unset) {
            float record[4];
            x.c.GetLaunchRecord(record);
            x.w.position = CharacterVec3{record[0], record[1], record[2]};
        }
        // Both must be set before CannonShot runs: it clamps the top speed and stores the speed
        // again as the one to land with.
        x.w.topSpeed = x.w.speed = Stored(x.w);
        x.w.acceleration = 1.0f;
        x.w.pushVector = CharacterVec3{0.0f, 0.0f, 0.0f};
        // Undoes the hiding and disabling of the wait; without it the character would fly unseen.
        x.lg.enabled = x.lg.visible = 1;
        if (basket) {
            x.w.position.x += FacesRight(x.w) ? 1.35f : -1.35f;
            x.w.position.y += 0.4f;
        }
        EffectAt e = Feet(x, "cannon", 0.0f, 0.8f);
        e.dy = -1.2f;
        Play(x.w, e);
        Shake(24, 0.05f);
    });
}

void CannonShot(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start()) {
            x.w.status &= ~kStatusGrounded;
            // The usual 0.282 passes unchanged. The limits are the same ones CannonSteer uses.
            x.w.topSpeed = std::clamp(x.w.topSpeed, 0.125f, 0.4f);
            x.w.acceleration = x.w.verticalSpeed = x.w.gravityScale = 0.0f;
            // Starts the climb with gravity off. Once the velocity is down to 0.05 the flight
            // moves on to the cannon's rise action.
            x.w.velocity.y = 0.2f;
            Voice(x.lg, "139");
            Store(x.w, x.w.speed);
            x.lg.AddBuff(kBuffAfterimage, 40, 17, 255, 0);
            Live(x.lg, 5060);
        } else if (x.w.velocity.y <= 0.05f) {
            x.c.SetAction(kActionCannonRise);
            return;
        }
        if (AirLanding(x))
            return;
        TopUpAfterimage(x, 10);
        CannonSteer(x);
    });
}

// Two stages share this code. The launcher stores the speed and ends at a velocity of 0.01; its
// rise skips the setup and ends at 0.005. The upward velocity itself is not set here, so it must
// be in place already.
void HighJump(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.w.action == kActionLauncher && x.start()) {
            Store(x.w, x.w.speed);
            x.w.status &= ~kStatusGrounded;
            x.w.verticalSpeed = 0.0f;
            Voice(x.lg, "101");
            Se(x.lg.data->GetEffectiveKashikosa(0) < 6 ? 34 : 12);
            Live(x.lg, 5120);
        } else if (x.w.velocity.y <= (x.w.action == kActionLauncher ? 0.01f : 0.005f)) {
            x.c.SetAction(x.w.action == kActionLauncher ? kActionLauncherRise : kActionLauncherFall);
            return;
        }
        // Clearing the grounded flag every frame keeps contact with the launcher from counting as
        // a landing on the way up.
        x.w.status &= ~(kStatusAirHop | kStatusGrounded);
        x.w.status |= kStatusAirborne;
        x.lg.AirControl();
    });
}

void Floating(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // Cleared each frame, so the character stays airborne for as long as one of these actions
        // is current.
        x.w.status &= ~kStatusGrounded;
        x.lg.AirControl();
    });
}

// ---- Step climbing -------------------------------------------------------------------------

// How far above its feet a climber reaches for the ledge.
constexpr float kClimbReach = 1.18f;
// A climb pulls up in steps: the first pull ends on frame kClimbPull, the fast climb's next
// two on kClimbFastSecond and kClimbFastThird. Over the ledge the climber rises until
// kOverRise, steps on until kOverStep (both later by the jump's lead-in), then stands.
constexpr uint16_t kClimbPull = 3, kClimbFastSecond = 7, kClimbFastThird = 11;
constexpr uint16_t kOverRise = 4, kOverStep = 12;

// Moves the climber by writing its height directly. Slot 1 must already hold the ledge height;
// slot 2 receives the starting height and slot 0 the speed that ClimbOver gives back.
void Climb(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        CharacterWork& w = x.w;
        const uint16_t a = w.action;
        const uint16_t t = w.actionTimer;
        // Vertical motion is switched off because it would add to the heights written below.
        w.velocity.y = w.gravityScale = w.verticalSpeed = 0.0f;
        const float H = ScratchFloat(w, 1);
        if ((a == kActionClimbStart || a == kActionClimbStartFast) && x.start()) {
            SetScratchFloat(w, 2, w.position.y);
            Store(w, w.speed);
            if (a == kActionClimbStart)
                Live(x.lg, 5130);
        }
        const float S = ScratchFloat(w, 2);
        // d is the rise to the ledge less the climber's reach: below a step lower than the
        // reach it would be negative and sink the climber into the floor it started on.
        const float d = std::max(H - kClimbReach - S, 0.0f);
        // Heights change in jumps, not smoothly. With the ledge at 3.0 and a start at 0, d is
        // 1.82: the start actions go from 0 to 0.61, the normal climb from 0.91 to 1.82, and the
        // fast climb through 0.91, 1.40 and 1.65 to 1.82.
        switch (a) {
        case kActionClimbStart: w.position.y = t <= kClimbPull ? S : S + d / 3.0f; break;
        case kActionClimb: w.position.y = t <= kClimbPull ? S + d * 0.5f : S + d; break;
        case kActionClimbFast:
            w.position.y = t <= kClimbPull         ? S + d * 0.5f
                           : t <= kClimbFastSecond ? S + d / 1.3f
                           : t <= kClimbFastThird  ? S + d / 1.1f
                                                   : S + d;
            break;
        case kActionClimbStartFast: w.position.y = t <= kClimbPull ? S : S + d / 3.0f; break;
        default: break;
        }
    });
}

void ClimbOver(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        CharacterWork& w = x.w;
        const uint16_t a = w.action;
        const uint16_t t = w.actionTimer;
        w.velocity.y = w.gravityScale = w.verticalSpeed = 0.0f;
        const float H = ScratchFloat(w, 1);
        const uint16_t before = w.previousAction;
        // A character arriving straight from a jump, or in hand, has no climb behind it, so slot 2
        // holds no valid starting height. One 0.8 below the ledge is used in its place.
        if (x.start() && (InRange(before, 18, 20) || (w.status & kStatusInHand))) {
            SetScratchFloat(w, 2, H - 0.8f);
            w.status &= ~kStatusAirborne;
            if (a != kActionClimbOverFast)
                Se(12);
        }
        x.lg.RemoveBuff(kBuffSpeedFloor);
        x.lg.RemoveBuff(kBuffRunSpeedModel);
        const float S = ScratchFloat(w, 2);
        const float d = H - kClimbReach - S;
        // The jump variant has a lead-in of 26 frames, which moves its two limits from 4 and 12 to
        // 30 and 38.
        const uint16_t shift = a == kActionClimbOverJump ? 26 : 0;
        // Over the ledge the climber never goes below where the climb started (a step lower
        // than the reach would take it under the floor first).
        if (t < kOverRise + shift) {
            // S + d is simply the ledge less the reach. For a ledge at 3.0 the climber is at 2.22,
            // then 2.62, then 3.01. For a step of 0.5 from floor 0 the first value would be -0.28,
            // so it stays at 0.
            w.position.y = std::max(S + d + 0.4f, S);
        } else if (t < kOverStep + shift) {
            w.position.y = std::max(S + d + 0.8f, S);
        } else {
            // Runs on one frame only: the nudge forward would add up if repeated. The previous
            // position is made equal to the new one, and the speed saved before the climb or jump
            // comes back.
            if (t == kOverStep + shift) {
                w.position.x += 0.025f;
                w.previousPosition = w.position;
                w.speed = w.topSpeed = Stored(w);
            }
            w.position.y = w.previousPosition.y = H + 0.01f;
            // Overrides the zero set at the top, so normal gravity holds the character on the
            // ledge from here on.
            w.gravityScale = 1.0f;
        }
        x.lg.AddDebuff(kDebuffJumpLanding, 20, 0, 0);
    });
}

}  // namespace

void InstallItemActionBehaviours(gameCharacter::ActionBehaviour* table);

// Fills the table by action id. Ids up to 169 are written, so the table must have at least 170
// entries.
void InstallRaceActionBehaviours(gameCharacter::ActionBehaviour* table)
{
    // Has to come first: where both installers set the same id, the entry written below is the one
    // that stays.
    InstallItemActionBehaviours(table);
    table[0] = Stand;
    table[115] = Stand;
    for (uint16_t a : {2, 5, 6, 14, 116})
        table[a] = Run;
    table[3] = WaterRun;
    table[7] = GuardDash;
    table[8] = GuardDashEnd;
    table[9] = Caught;
    table[10] = ClearClimbWords;
    table[92] = ClearClimbWords;
    table[11] = AttackDash;
    table[59] = AttackDash;
    table[13] = Action13;
    table[15] = DashStop;
    table[17] = Brake;
    table[28] = AfterSpring;
    table[58] = ThrowBall;
    table[110] = BasketBrake;
    for (uint16_t a : {18, 111})
        table[a] = Jump;
    for (uint16_t a : {19, 112, 149})
        table[a] = Rise;
    for (uint16_t a : {20, 22, 113, 150})
        table[a] = Fall;
    for (uint16_t a : {21, 114, 169})
        table[a] = Landing;
    for (uint16_t a : {24, 60})
        table[a] = HardLanding;
    table[25] = Spring;
    table[26] = SpringTop;
    table[27] = SpringFall;
    table[29] = Cannon;
    table[30] = CannonShot;
    table[31] = SpringTop;
    table[32] = SpringFall;
    table[33] = HighJump;
    table[34] = HighJump;
    table[35] = Floating;
    table[36] = Floating;
    for (uint16_t a : {37, 38, 42, 43})
        table[a] = Climb;
    for (uint16_t a : {39, 40, 44})
        table[a] = ClimbOver;
}
