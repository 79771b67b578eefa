// The basketball actions (115..181) and the basketball forms of the shared stand and run:
// dribbling, the shot set and the jump shot, quick and lob shots, the dash charge and the
// spring jump to the goal, dunks, block jumps, the skill run and jump, and the crash
// ball's special shots. Each runs once per update while its action is current
// (DispatchAction); "start" is action timer 0 or 1. The shot power and aim are
// gameCharacterBasketShot.cpp's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/detail/BallGameKit.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Stage/StageServices.h"

using namespace chara_kit;
using namespace ball_kit;

namespace {


// What a handler needs for one update, gathered by With on its stack. The members are references,
// so x.w.action read after a SetAction is the live value; handlers that must know the action they
// began with copy it first.
struct Ctx {
    gameCharacter& c;
    CharacterLogic& lg;
    CharacterWork& w;
    int32_t type;
    // True at timer 0 and at timer 1, so a block behind it can run on two updates. Handlers that
    // compare the timer with 1 leave timer 0 out.
    bool start() const { return w.actionTimer <= 1; }
    int32_t player() const { return static_cast<int32_t>(lg.playerIndex); }
    const CharacterParams& params() const { return *lg.data->GetParams(); }
};

// Runs the body with a fresh Ctx, or not at all when the character has no work. The logic is
// dereferenced without a test, so a character with work must have logic too. A return inside the
// body leaves just the body.
template <typename Body>
void With(gameCharacter& c, Body body)
{
    CharacterWork* work = c.GetWork();
    if (work == nullptr)
        return;
    Ctx ctx{c, *c.GetLogic(), *work, GetGameType()};
    body(ctx);
}

// The behaviours the basketball forms fall back to in the other game types.
gameCharacter::ActionBehaviour g_shared[276] = {};

// Calls the handler that the table held before InstallBasketActionBehaviours replaced it. An empty
// entry does nothing. The action indexes the array directly, so it must be below 276.
void RunShared(gameCharacter& c, uint16_t action)
{
    if (gameCharacter::ActionBehaviour shared = g_shared[action])
        shared(c);
}

// The ball follows the holder: its target point is the character's x and z on the floor.
void BallFollows(const Ctx& x)
{
    const float point[3] = {x.w.position.x, 0.0f, x.w.position.z};
    GetBallGameServices().SetBallTarget(point);
}

void BallHandState(const Ctx& x, int32_t state)
{
    if (gameItem* ball = HeldBall(x.lg))
        ball->SetHandState(state, FacesRight(x.w) ? 1 : 0);
}

void ResetBallDraw()
{
    // The ball comes from the sequence, not from the holder, so this also works when the character
    // has no ball in hand.
    MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    if (gameItem* ball = sequence != nullptr ? sequence->GetBasketBall() : nullptr)
        ball->ClearDrawParams();
}

// Null when the player has no attacked goal, so each caller tests it before reading x, y and z as
// elements 0 to 2.
const float* GoalPosition(const Ctx& x)
{
    const game_StageObject* goal = GetBallGameServices().GetAttackedGoal(x.player());
    return goal != nullptr ? goal->GetPositionConst() : nullptr;
}

// Offsets are written for a character facing right. Facing left, dx changes sign and the effect is
// mirrored: dx 0.2 becomes -0.2 with mirror 1, while dy and dz stay as given.
EffectAt At(const Ctx& x, const char* name, float dx, float dy, float dz, int32_t layer = 0)
{
    EffectAt e;
    e.name = name;
    const bool right = FacesRight(x.w);
    e.dx = right ? dx : -dx;
    e.dy = dy;
    e.dz = dz;
    e.mirror = right ? 0 : 1;
    e.layer = layer;
    e.player = x.player();
    return e;
}

// The ball-handling steps of the stand and the run (argument 0): each stops the rest once
// it changed the action.
bool BallHandling(Ctx& x)
{
    // The action on entry is the reference for the checks below. If the shoot input changes it,
    // the skill trigger and the dash are skipped, so one update does not start a second action on
    // top of the first. A change made by UpdateDribble is noticed after the shoot input has run.
    const uint16_t action = x.w.action;
    x.lg.UpdateDribble(0);
    x.lg.HandleBasketShootInput(0);
    if (x.w.action != action)
        return false;
    x.lg.TryBasketSkillTrigger(0);
    if (x.w.action != action)
        return false;
    x.lg.TryBasketDash(0);
    return x.w.action == action;
}

// ---- Stand and dribble run ---------------------------------------------------------------------

void BasketStand(Ctx& x)
{
    if (x.start() && (x.w.status & kStatusHolding))
        BallHandState(x, 5);
    // Cleared on every update and not just at the start, so push, fall and run speed left by the
    // previous action do not carry on through the stand.
    x.w.pushVector = CharacterVec3{0.0f, 0.0f, 0.0f};
    x.w.verticalSpeed = 0.0f;
    x.w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
    x.w.gravityScale = 1.0f;
    const uint16_t action = x.w.action;
    // Actions in this range skip the ball handling but still go on to the button step. For the
    // others, a false result means the action has changed and the rest of the stand no longer
    // applies.
    if (!InRange(action, kActionWalkToStart, kActionStartPose) && !BallHandling(x))
        return;
    // A queued input of 13 holds the button step back while the stand is starting. From timer 2 on
    // the step runs whatever is queued.
    if (!(x.w.queuedBasketInput == 13 && x.start()))
        x.lg.HandleBasketButton();
    // The comparison with the saved action keeps this change from overriding one that the button
    // step has just made.
    if (x.w.action == action && (x.w.status & kStatusThrowBlock))
        x.c.SetAction(kActionResultVoice);
}

void BasketRun(Ctx& x)
{
    // The start updates set the facing and the ball's hand state; braking and slide decay begin at
    // timer 2, so the run does not lose speed on its first updates.
    if (!x.start()) {
        x.lg.data->SetBrakeRate(0.001f);
        x.lg.SlideDecay(0);
    } else {
        // Turning by the held side is for a run that begins from a stand. Coming from another
        // action, the run keeps its facing here and leaves turning to FaceByInput below.
        if (x.w.previousAction == kActionStand || x.w.previousAction == kActionBasketStand)
            FaceByHeldSide(x.lg, x.w);
        if (x.w.status & kStatusHolding)
            BallHandState(x, 6);
    }
    const uint16_t action = x.w.action;
    if (!BallHandling(x))
        return;
    x.lg.FaceByInput();
    x.w.pushVector.x = 0.0f;
    if (x.w.action == action && (x.w.status & kStatusThrowBlock))
        x.c.SetAction(kActionResultVoice);
}

// The stand of 0 and 115; the waits and start poses (89, 91) stand through it too, so the
// other game types' form is the shared stand's whatever the action.
void Stand(gameCharacter& c)
{
    if (GetGameType() != kGameTypeBasket) {
        RunShared(c, kActionStand);
        return;
    }
    With(c, [](Ctx& x) { BasketStand(x); });
}

void Run(gameCharacter& c)
{
    if (GetGameType() != kGameTypeBasket) {
        // This handler is installed for several run actions, so the fallback uses the current
        // number to reach the one that each of them had before.
        RunShared(c, c.GetActionNo());
        return;
    }
    With(c, [](Ctx& x) { BasketRun(x); });
}

// ---- Passes, takes and the shot set ------------------------------------------------------------

void PassThrow(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.start()) {
            x.w.rotation.y = x.lg.GetInputAngle(0, 0, nullptr, nullptr);
            x.lg.AddBuff(kBuffAfterimage, 13, 0, 0, 0);
            Se(10);
        }
        // Input is queued from timer 11 on; what is pressed earlier in the throw is not recorded
        // by this handler.
        if (x.w.actionTimer > 10)
            x.lg.QueueBasketInput();
    });
}

void TakeBall(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.start())
            x.lg.TakeSequenceBall();
    });
}

void TakeBallInAir(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.start())
            x.lg.TakeSequenceBall();
        // Runs after the take, so the ball has been taken before the air control gets its chance
        // to land the character.
        x.lg.AirControl();
    });
}

// Gives 1 for the four F forms and 0 for the rest. The value is passed on to the shoot input and
// also picks the jump shot that follows a shot set.
int32_t ShotFlag(uint16_t action) { return action == kActionBasketShotSetF || action == kActionBasketShotSet2F || action == kActionBasketJumpShotF || action == kActionBasketRunShotF ? 1 : 0; }

void ShotSet(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        const int32_t f = ShotFlag(x.w.action);
        BallGameServices& services = GetBallGameServices();
        if (x.w.actionTimer == 1) {
            services.NotifyShotStart(x.player());
            x.lg.FaceAttackedGoal();
            // The charge slot is emptied before the first UpdateShotCharge below, or a value left
            // there by an earlier shot would count towards this one.
            SetScratchFloat(x.w, kScratchShotCharge, 0.0f);
            x.w.status &= ~kStatusShotPending;
            x.lg.UpdateShotCharge(1);
            services.NotifyBallUp(x.player());
            const float at[3] = {x.w.position.x, x.w.position.y, x.w.position.z};
            services.PlayBallEffect(at);
            // Timer 1 ignores the result of UpdateShotCharge and returns here, so the set-up
            // update itself does not go on to the jump shot.
            x.lg.HandleBasketShootInput(f);
            return;
        }
        // A true result ends the set and starts the matching jump shot: flag 0 gives 127, flag 1
        // gives 127 + 1 = 128. The return skips the shoot input, which belongs to the action just
        // left.
        if (x.lg.UpdateShotCharge(1)) {
            x.c.SetAction(static_cast<uint16_t>(127 + f));
            return;
        }
        BallFollows(x);
        x.lg.HandleBasketShootInput(f);
    });
}

void ShotSetEnd(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.w.actionTimer != 1)
            return;
        // The same slot and status bit that the shot set clears when it begins, cleared here as
        // well so that an ended set leaves no charge or pending shot behind.
        SetScratchFloat(x.w, kScratchShotCharge, 0.0f);
        x.w.status &= ~kStatusShotPending;
        x.lg.RemoveBuff(kBuffAfterimage);
    });
}

void JumpShot(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        const int32_t f = ShotFlag(x.w.action);
        if (x.start()) {
            if (x.w.actionTimer == 0)
                x.lg.data->AdvanceTimers();
            // It leaves the ground as every jump does: the air control lands it otherwise.
            // Airborne, it rises and falls under the air's gravity step and lands on the
            // court; under the ground's step the rise went some 300 high and the shooter
            // fell through the court on the way down. The rise starts from rest, so that it
            // peaks after the rise frames.
            x.w.status &= ~kStatusGrounded;
            x.w.status |= kStatusAirborne;
            x.w.verticalSpeed = 0.0f;
            Se(12);
            GetBallGameServices().NotifyShotStart(x.player());
            x.lg.FaceAttackedGoal();
            const float y = static_cast<float>(x.params().basketTimingShootYUpFrame);
            // This is 1 + 2 + ... + y gravity steps: 10 rise frames give 10 / 2 * 11 = 55 steps.
            // Dividing as a float keeps odd counts exact, as 5 / 2 * 6 = 15 shows. The absolute
            // value makes the result point up whatever the sign of the step.
            x.w.velocity.y = y / 2.0f * (y + 1.0f) * std::fabs(x.lg.GetGravityStep());
        }
        x.lg.UpdateShotCharge(0);
        BallFollows(x);
        x.lg.AirControl();
        // The flag was taken before the air control, so it still tells which jump shot this was
        // even if landing has changed the action.
        x.lg.HandleBasketShootInput(f);
    });
}

void ShotAim(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (!x.start())
            return;
        // With a direction held the shot aims along it; otherwise it goes straight to the side
        // faced, at angle 0 for right or 180 for left.
        if (x.lg.IsInputHeld(1) != 0)
            x.w.rotation.y = x.lg.GetInputAngle(0, 0, nullptr, nullptr);
        else
            x.w.rotation.y = FacesRight(x.w) ? 0.0f : 180.0f;
        x.lg.AddBuff(kBuffAfterimage, 1200, 0, 0, 0);
    });
}

void QuickShot(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        // Tied to one timer value, so later updates of the action do not shoot again. LobShot does
        // the same at timer 6.
        if (x.w.actionTimer == 2)
            x.lg.Shoot(1.2f, 0);
    });
}

void LobShot(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.start()) {
            Se(27);
            GetBallGameServices().NotifyShotStart(x.player());
            x.lg.FaceAttackedGoal();
            x.lg.RemoveBuff(kBuffAfterimage);
        }
        if (x.w.actionTimer == 6)
            x.lg.Shoot(1.3f, 1);
    });
}

void LandTo21(gameCharacter& c)
{
    // Needs the logic alone, so it goes without With and makes its own null test.
    if (CharacterLogic* logic = c.GetLogic())
        logic->ChangeActionOnLanding(21);
}

void FollowBall(gameCharacter& c)
{
    With(c, [](Ctx& x) { BallFollows(x); });
}

// ---- Dash charge, spring jump and dunk -----------------------------------------------------------

void DashCharge(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.w.actionTimer == 1) {
            BallGameServices& services = GetBallGameServices();
            services.ResetGoalObjects();
            x.lg.FaceAttackedGoal();
            services.NotifyDashCharge(x.player());
            x.lg.RemoveBuff(kBuffInvincible);
            x.lg.enabled = 1;
            const bool low = x.w.action == kActionBasketDashChargeLow;
            // The offset differs between the two dash charges because this one handler serves
            // both.
            Play(x.w, At(x, "dash_charge_1", low ? 0.0f : 0.1f, low ? 0.0f : -0.2f, -0.3f));
            Se(13);
        }
        // Runs on the set-up update too. The airborne bit is read anew each time, so the argument
        // follows the character if it leaves the ground or lands during the charge.
        x.lg.HandleBasketShootInput((x.w.status & kStatusAirborne) ? 1 : 0);
    });
}

// The spring jump (140) and the special catch (173) towards the goal.
void JumpToGoal(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        const bool catchJump = x.w.action == kActionBasketSpecialCatch;
        // Timer 0 is left alone, so the whole set-up below happens on one update.
        if (x.w.actionTimer == 0)
            return;
        if (x.w.actionTimer == 1) {
            x.lg.RemoveBuff(kBuffInvincible);
            x.lg.enabled = 1;
            x.lg.AddBuff(kBuffAfterimage, 600, 0, 0, 0);
            if (catchJump)
                Play(x.w, At(x, "spshotcatch", 0.2f, 1.0f, 0.0f));
            else if (x.w.status & kStatusAirHop)
                Play(x.w, At(x, "spring_jump", 0.0f, -0.5f, 0.0f));
            // The jump is planned from the goal's position, so without a goal the character drops
            // into the holding fall before anything is planned or the grounded bit is cleared.
            const float* goal = GoalPosition(x);
            if (goal == nullptr) {
                x.c.SetAction(kActionJumpFallHolding);
                return;
            }
            x.lg.PlanBasketJump(goal);
            x.w.status &= ~kStatusGrounded;
            GetBallGameServices().SetGoalState(x.player(), 4);
            if (catchJump) {
                Se(29);
            } else {
                Voice(x.lg, "204");
                Se(10);
            }
            return;
        }
        // An upper limit for a jump that nothing else has ended: on timer 301 it turns into the
        // holding fall, and the afterimage and the ball's draw parameters are reset with it.
        if (x.w.actionTimer > 300) {
            x.c.SetAction(kActionJumpFallHolding);
            x.lg.RemoveBuff(kBuffAfterimage);
            ResetBallDraw();
            return;
        }
        BallFollows(x);
        // The shoot input is read during the spring jump alone; the special catch does not answer
        // it.
        if (!catchJump)
            x.lg.HandleBasketShootInput(1);
    });
}

// The dunk (141) and the special dunk (174).
void Dunk(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        const bool plain = x.w.action == kActionBasketDunk;
        if (plain) {
            // Emptied on each update of the plain dunk, so a fade started while it plays is
            // dropped on the next one.
            for (CharacterFadeSlot& slot : x.w.fadeSlots)
                slot.step = slot.length = 0;
        }
        x.lg.RemoveBuff(kBuffAfterimage);
        // These steps come before the goal test, so invincibility ends and the logic is enabled
        // even when the dunk then finds no goal and does nothing more.
        if (CharacterBuffEntry* buff = x.lg.data->FindBuff(kBuffInvincible))
            buff->kind = 0;
        x.lg.enabled = 1;
        const float* goal = GoalPosition(x);
        if (goal == nullptr)
            return;
        // Side 1 (the rule's side flag set) attacks towards +x: the court lies before the rim
        // on the -x side.
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        const bool side = sequence != nullptr && sequence->GetBasketFlag();
        // Sign of the step from the rim back to the court. With the goal at x 10 and an offset of
        // 0.55, the dunker is placed at 9.45 when the flag is set and at 10.45 + 0.1 = 10.55 when
        // it is clear.
        const float before = side ? -1.0f : 1.0f;
        const uint16_t t = x.w.actionTimer;
        // The dunk is a timeline: timers 0 and 1 ease towards the rim, 4 snaps to it, 5 moves
        // closer in, 7 scores and 13 makes a last shift. On the other timers this handler leaves
        // the position as it is.
        if (t <= 1) {
            if (side) {
                x.w.rotation.y = 0.0f;
                x.w.status |= kStatusFacesRight;
            } else {
                x.w.rotation.y = 180.0f;
                x.w.status &= ~kStatusFacesRight;
            }
            const float tx = goal[0] + before * 0.55f;
            const float ty = goal[1] - 0.6f;
            // Each easing update covers a quarter of what is left, so a gap of 1.0 shrinks to 0.75
            // and then to 0.5625 if both timers are seen. The snap at timer 4 removes the
            // remainder.
            x.w.position.x += (tx - x.w.position.x) * 0.25f;
            x.w.position.z += (goal[2] - x.w.position.z) * 0.25f;
            const float dy = (ty - x.w.position.y) * 0.25f;
            // Height is eased downwards only: a character above the target sinks towards it, while
            // one below it is not lifted here.
            if (dy < 0.0f)
                x.w.position.y += dy;
        } else if (t == 4) {
            x.w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
            x.w.topSpeed = 0.0f;
            x.w.speed = 0.0f;
            x.w.position.x = goal[0] + before * 0.55f;
            x.w.position.z = goal[2];
            // The goal line, the sequence event and the camera look belong to the plain dunk; the
            // special dunk shares just the movement, sound and score.
            if (plain) {
                Play(x.w, At(x, "just_shoot", 0.0f, -0.1f, -0.1f, 5));
                BallGameServices& services = GetBallGameServices();
                services.ShowGoalLine(x.player(), 1250);
                if (MainGameSequenceManager* seq = Hub()->GetSequenceManager())
                    seq->RequestSequenceEvent(50, x.player());
                const float look[3] = {x.w.position.x, x.w.position.y - 0.2f, x.w.position.z};
                services.LookAtPoint(look, 50);
            }
            Se(33);
            Voice(x.lg, "205");
            Live(x.lg, 5240);
        } else if (t == 5) {
            x.w.position.x = goal[0] + before * 0.45f;
            x.w.position.y = goal[1] - 0.9f;
            x.w.position.z = goal[2];
            x.w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
            x.w.topSpeed = 0.0f;
        } else if (t == 7) {
            x.w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
            x.w.topSpeed = 0.0f;
            GetBallGameServices().PlayGoalNet(goal);
            // The hold ends on the same update as the net and the result. All three hang on one
            // timer value, so the dunk is not counted again as it plays on.
            x.lg.ClearBasketHold();
            AddResult(7, x.lg.playerIndex, 1);
        } else if (t == 13) {
            x.w.position.x = goal[0] + (side ? -0.1f : 0.1f);
        }
    });
}

void DashStart(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (!x.start())
            return;
        SetScratchFloat(x.w, kScratchShotReference, 0.0f);
        ResetBallDraw();
        Voice(x.lg, "224");
    });
}

void QueueOnly(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        // Input left over from the previous action is dropped at timer 1, before QueueBasketInput
        // below, so that what is pressed on this very update can still be queued.
        if ((x.w.action == kActionBasketSkillRunEnd || x.w.action == kActionBasketJumpLand) && x.w.actionTimer == 1)
            x.w.queuedBasketInput = 0;
        // The landing after a block jump also behaves like the common landing, action 21, whose
        // handler this installer does not replace.
        if (x.w.action == kActionBasketJumpLand)
            RunShared(x.c, 21);
        x.lg.QueueBasketInput();
    });
}

void DribbleAir(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        // Scratch slot 0 belongs to the current action: here it holds the scaled dribble speed,
        // while the skill jump keeps a top speed in it.
        if (x.start())
            SetScratchFloat(x.w, 0, x.w.speed * x.params().basketDribbleSpeed);
        x.lg.AirControl();
    });
}

// ---- Block jumps ---------------------------------------------------------------------------------

bool ShootBlock(uint16_t action) { return InRange(action, kActionBasketBoostJumpStart, kActionBasketBoostFall); }

// One air step for the six block actions: landing first, then steering, turning and the cap on the
// rise. The callers return after their own SetAction, so the action tested here is still the one
// being played.
void BlockAir(Ctx& x)
{
    if (x.w.status & kStatusGrounded) {
        const uint16_t landing = ShootBlock(x.w.action) ? 155 : 21;
        // The rise and the fall lower the gravity scale, so landing has to put it back to 1 or the
        // next action would start with weak gravity.
        x.w.gravityScale = 1.0f;
        x.c.SetAction(landing);
        return;
    }
    // Set before SlideDecay so that the slide step works with a brake rate of zero while in the
    // air.
    x.w.brakeRate = 0.0f;
    x.lg.SlideDecay(1);
    const CharacterParams& p = x.params();
    const bool shoot = ShootBlock(x.w.action);
    const bool carries = HeldBall(x.lg) != nullptr;
    // Steering depends on carrying the ball; without it, the speed is left to the slide step
    // above.
    if (carries) {
        const float move = ScaleRunSpeed(shoot ? p.basketShootBlockMoveSpd : p.basketJumpBlockMoveSpd);
        const bool right = FacesRight(x.w);
        const bool vertical = x.lg.IsInputHeld(8) || x.lg.IsInputHeld(3) || x.lg.IsInputHeld(7) ||
                              x.lg.IsInputHeld(9) || x.lg.IsInputHeld(2) || x.lg.IsInputHeld(4);
        const bool forward = right ? (x.lg.IsInputHeld(6) || x.lg.IsInputHeld(9) || x.lg.IsInputHeld(4))
                                   : (x.lg.IsInputHeld(5) || x.lg.IsInputHeld(7) || x.lg.IsInputHeld(2));
        const bool back = right ? (x.lg.IsInputHeld(5) || x.lg.IsInputHeld(7) || x.lg.IsInputHeld(2))
                                : (x.lg.IsInputHeld(6) || x.lg.IsInputHeld(9) || x.lg.IsInputHeld(4));
        // The first test wins, so moving back slows the character only when no vertical input is
        // held. Facing right, 7 counts as both vertical and back and still adds speed, while 5
        // alone takes it away. With nothing held the speed fades by 0.003 an update.
        if (vertical || forward)
            x.w.speed += move;
        else if (back)
            x.w.speed -= move;
        else
            x.w.speed -= 0.003f;
        // The inner max keeps the upper bound from dropping below 0, since std::clamp requires the
        // low bound not to exceed the high one.
        x.w.speed = std::clamp(x.w.speed, 0.0f, std::max(x.w.topSpeed, 0.0f));
    }
    // Comes after the speed step, so forward and back above are judged by the side faced before
    // this turn.
    FaceByHeldSide(x.lg, x.w);
    if (x.lg.IsInputHeld(1) != 0)
        x.w.rotation.y = x.lg.GetInputAngle(1, 1, nullptr, nullptr);
    if (carries) {
        const float dx = x.w.position.x - x.w.jumpStart.x;
        const float dz = x.w.position.z - x.w.jumpStart.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        const float kept = ScratchFloat(x.w, 1);
        // Slot 1 keeps the greatest distance from the jump's start, and the cap applies only on
        // updates that beat it. With 0.5 kept, moving to 0.6 stores 0.6 and limits the rise, while
        // drifting back to 0.55 changes nothing. The min leaves a falling speed such as -0.02
        // alone when the cap is above it.
        if (distance > kept) {
            SetScratchFloat(x.w, 1, distance);
            const float cap = shoot ? p.basketShootBlockSubSpeedY : p.basketJumpBlockSubSpeedY;
            x.w.velocity.y = std::min(x.w.velocity.y, cap);
        }
    }
    // Leaves the bit clear after every air step, so the landing test at the top answers to a bit
    // set since then.
    x.w.status &= ~kStatusGrounded;
}

void BlockJump(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.w.actionTimer == 0)
            return;
        if (x.w.actionTimer == 1) {
            // The distance and its origin are reset together. An old distance left in slot 1 would
            // keep BlockAir from capping the rise until the new jump had gone further than the
            // last one.
            SetScratchFloat(x.w, 1, 0.0f);
            x.w.jumpStart = x.w.position;
            x.w.status &= ~kStatusGrounded;
            Play(x.w, At(x, x.w.action == kActionBasketBoostJump ? "spring_jump" : "jumpsmoke", 0.0f, 0.0f, 0.0f));
            x.lg.data->SetStaminaCooldown(x.params().basketUseStaminaCoolFrame, 1);
            Voice(x.lg, "227");
            Se(12);
        } else {
            const int32_t free = ShootBlock(x.w.action) ? x.params().basketShootBlockNoGravityFrame
                                                        : x.params().basketJumpBlockNoGravityFrame;
            // Holding input 13 keeps the fall speed at zero for a longer jump. With a limit of 8
            // this can happen on timers 2 to 8; from 9 on the fall speed builds up even while it
            // is held.
            if (x.w.actionTimer <= free && x.lg.IsInputHeld(13) != 0)
                x.w.verticalSpeed = 0.0f;
            // The jump hands over just before its upward speed runs out. Returning here leaves the
            // air step to the rise action, so it does not run on the old one.
            if (x.w.velocity.y <= 0.005f) {
                x.c.SetAction(x.w.action == kActionBasketBoostJump ? kActionBasketBoostRise : kActionBasketJumpRise);
                return;
            }
        }
        BlockAir(x);
    });
}

void BlockRise(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        // The rise begins level, with a quarter of the fall speed gathered so far (0.04 becomes
        // 0.01), which draws out the top of the jump.
        if (x.w.actionTimer == 0) {
            x.w.velocity.y = 0.0f;
            x.w.verticalSpeed *= 0.25f;
        }
        x.w.gravityScale = 0.5f;
        // The fall starts slightly below zero and not at zero, so the level start set at timer 0
        // does not end the rise at once.
        if (x.w.velocity.y <= -0.01f) {
            x.c.SetAction(x.w.action == kActionBasketBoostRise ? kActionBasketBoostFall : kActionBasketJumpFall);
            return;
        }
        BlockAir(x);
    });
}

void BlockFall(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        // Must stay ahead of BlockAir: on landing that call sets the scale back to 1, and a later
        // write would undo it.
        x.w.gravityScale = 0.25f;
        BlockAir(x);
    });
}

// ---- Skill run and jump ----------------------------------------------------------------------------

const BasketSkillRecord* SkillRecord(const Ctx& x)
{
    const game_SkillManager* skills = Hub()->GetSkillManager();
    // Null when there is no skill manager, and callers must also expect no record. SkillRun then
    // keeps the top speed it has and does not end by frame count.
    return skills != nullptr ? skills->GetBasketSkill(x.params().basketSkill) : nullptr;
}

void SkillPose(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.w.actionTimer != 1)
            return;
        SetScratchInt(x.w, 2, 0);
        SetScratchInt(x.w, 3, 0);
        x.w.rotation.y = FacesRight(x.w) ? 0.0f : 180.0f;
        FaceByHeldSide(x.lg, x.w);
        Se(11);
    });
}

void SkillRun(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        const BasketSkillRecord* record = SkillRecord(x);
        if (x.w.actionTimer == 1) {
            // The record stores the speed as an integer in ten-thousandths: 2500 gives 0.25.
            if (record != nullptr)
                x.lg.data->SetTopSpeed(static_cast<float>(record->data16) / 10000.0f);
            // Starts the effect only when slot 33 is empty, so a run that begins while the effect
            // is still held does not overwrite its handle.
            if (x.w.effectHandles[33] == nullptr) {
                char name[32];
                x.c.MakeBasketSkillName(name);
                EffectAt e = At(x, name, 0.0f, 0.0f, 0.0f, 5);
                e.scale = 0.5f;
                x.w.effectHandles[33] = Play(x.w, e);
            }
            x.lg.AddBuff(kBuffAfterimage, 600, 0, 0, 0);
        } else if (x.w.actionTimer == 7) {
            char name[40];
            x.c.MakeBasketSkillName(name);
            // The bound is the room left after the name and its terminator: a name of 30
            // characters leaves 40 - 30 - 1 = 9, enough for the suffix.
            std::strncat(name, "_ptc", sizeof name - std::strlen(name) - 1);
            Play(x.w, At(x, name, 0.0f, 0.5f, 0.0f));
        } else if (record != nullptr && x.w.skillFrames >= record->persistenceFrame) {
            x.c.SetAction(kActionBasketSkillRunEnd);
            x.lg.EndEffectSlot(33, nullptr);
            x.lg.RemoveBuff(kBuffAfterimage);
        }
        ++x.w.skillFrames;
    });
}

void SkillFace(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.start())
            x.w.rotation.y = FacesRight(x.w) ? 0.0f : 180.0f;
    });
}

void SkillAir(Ctx& x)
{
    if (x.w.status & kStatusGrounded) {
        // Gives back the top speed that SkillJump put in slot 0, because each air step replaces it
        // with its own cap. Nothing may reuse the slot between the jump and the landing.
        x.w.topSpeed = ScratchFloat(x.w, 0);
        x.c.SetAction(kActionBasketSkillLand);
        x.w.gravityScale = 2.0f;
        return;
    }
    x.w.brakeRate = 0.0f;
    x.lg.SlideDecay(1);
    float angle = 0.0f;
    // The inputs 2, 3 and 4 are tested first and win over 7, 8 and 9. In each group the middle one
    // turns by 45 degrees and its neighbours by 20; with none held the angle is 0.
    if (x.lg.IsInputHeld(2) || x.lg.IsInputHeld(3) || x.lg.IsInputHeld(4))
        angle = x.lg.IsInputHeld(3) ? -45.0f : -20.0f;
    else if (x.lg.IsInputHeld(7) || x.lg.IsInputHeld(8) || x.lg.IsInputHeld(9))
        angle = x.lg.IsInputHeld(8) ? 45.0f : 20.0f;
    const bool right = FacesRight(x.w);
    const bool toward = right ? (x.lg.IsInputHeld(6) || x.lg.IsInputHeld(4) || x.lg.IsInputHeld(9))
                              : (x.lg.IsInputHeld(5) || x.lg.IsInputHeld(2) || x.lg.IsInputHeld(7));
    const bool away = right ? (x.lg.IsInputHeld(5) || x.lg.IsInputHeld(2) || x.lg.IsInputHeld(7))
                            : (x.lg.IsInputHeld(6) || x.lg.IsInputHeld(4) || x.lg.IsInputHeld(9));
    float cap = 0.12f;
    if (toward) {
        cap = 0.2f;
        x.w.speed += ScaleRunSpeed(0.005f);
    } else if (away) {
        x.w.speed -= ScaleRunSpeed(0.003f);
    }
    x.lg.data->SetTopSpeed(cap);
    // Facing left mirrors the angle around 180: -20 becomes 200, the same lean as -20 when facing
    // right.
    x.w.rotation.y = right ? angle : 180.0f - angle;
    // The cap follows the input at once: a character moving at 0.2 that lets go of the forward
    // input is cut to 0.12 on that update.
    x.w.speed = std::clamp(x.w.speed, 0.0f, cap);
    x.w.status &= ~kStatusGrounded;
}

void SkillJump(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.w.actionTimer == 0)
            return;
        if (x.w.actionTimer == 1) {
            // Saved before the caps below and in SkillAir change it, so that landing can restore
            // the value from before the jump.
            SetScratchFloat(x.w, 0, x.w.topSpeed);
            x.w.status &= ~kStatusGrounded;
            Play(x.w, At(x, "spring_jump", 0.0f, -0.5f, 0.0f));
            x.lg.AddBuff(kBuffAfterimage, 600, 0, 0, 0);
            const float cap = ScaleRunSpeed(0.8f);
            if (x.w.topSpeed > cap)
                x.lg.data->SetTopSpeed(cap);
            x.lg.data->SetAcceleration(0.0f);
            Se(12);
        } else {
            // On timers 2 to 10 the fall speed is held at zero, which carries the jump upwards;
            // from timer 11 on gravity acts at 0.35 of its strength.
            if (x.w.actionTimer > 10)
                x.w.gravityScale = 0.35f;
            else
                x.w.verticalSpeed = 0.0f;
            if (x.w.velocity.y <= 0.005f) {
                x.c.SetAction(kActionBasketSkillRise);
                return;
            }
        }
        SkillAir(x);
    });
}

void SkillRise(gameCharacter& c)
{
    // Waits for a small downward speed before the fall, as the block rise does, but sets no
    // gravity scale of its own.
    With(c, [](Ctx& x) {
        if (x.w.velocity.y <= -0.01f) {
            x.c.SetAction(kActionBasketSkillFall);
            return;
        }
        SkillAir(x);
    });
}

void SkillFall(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        // Written before SkillAir, whose landing branch sets the scale to 2 and has to have the
        // last word.
        x.w.gravityScale = 0.25f;
        SkillAir(x);
    });
}

void SkillLanding(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        if (x.start()) {
            x.w.topSpeed = 0.0f;
            // Emptied before QueueBasketInput at the end, so input from the air is dropped while a
            // press on this update is kept.
            x.w.queuedBasketInput = 0;
            x.lg.RemoveBuff(kBuffAfterimage);
            char name[32];
            x.c.MakeBasketSkillName(name);
            // Ends what slot 12 holds before the new handle is stored. The start block can run at
            // timers 0 and 1, and without this the first effect's handle would be lost.
            x.lg.EndEffectSlot(12, nullptr);
            x.w.effectHandles[12] = Play(x.w, At(x, name, 0.0f, 0.0f, 0.0f, 5));
            Se(125);
            GetBallGameServices().ShowSkillMark(x.player());
        }
        RunShared(x.c, 21);
        x.lg.QueueBasketInput();
    });
}

// ---- The crash ball's special shots ------------------------------------------------------------------

void JustShot(Ctx& x)
{
    Play(x.w, At(x, "just_shoot", 0.0f, -0.6f, -0.1f));
    BallGameServices& services = GetBallGameServices();
    services.ShowGoalLine(x.player(), 600);
    Voice(x.lg, "228");
    Se(34);
    SetScratchInt(x.w, 2, 0);
    SetScratchInt(x.w, 3, 0);
    services.NotifyShotStart(x.player());
    services.NotifyBallUp(x.player());
    if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
        sequence->RequestSequenceEvent(50, x.player());
    x.lg.FaceAttackedGoal();
    if (gameItem* ball = HeldBall(x.lg)) {
        // The points are fixed when the shot begins, from the zone the character is in then, not
        // when the ball leaves the hand. The zone is used as an index without a test, so it must
        // lie within the score array.
        ball->SetPointValue(x.params().basketShootGoalScoreArr[x.c.GetBasketZone()]);
        ball->SetScale(x.params().basketSpShotMag);
        ball->SetActive(0);
        ball->SetState(kItemStateNormalShot);
    }
    const float look[3] = {x.w.position.x, x.w.position.y - 0.6f, x.w.position.z};
    services.LookAtPoint(look, 50);
}

// The ball launched from above the character towards the goal, then counted in.
void LaunchAtGoal(Ctx& x, float height, float speed, float aimAhead, float aimUp, int32_t frames, int32_t kind,
                  bool goalState)
{
    const float* goal = GoalPosition(x);
    gameItem* ball = HeldBall(x.lg);
    const float from[3] = {x.w.position.x, x.w.position.y + height, x.w.position.z};
    // Without a goal or a held ball nothing is launched, yet the hold, the optional goal state and
    // the sound below still follow, so the action ends the same way.
    if (goal != nullptr && ball != nullptr) {
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        const float before = sequence != nullptr && sequence->GetBasketFlag() ? -1.0f : 1.0f;
        // The aim point lies before and above the goal's position. With the goal at x 10, the side
        // flag set and aimAhead 0.8, it is at 10 - 0.8 = 9.2; aimUp then raises it.
        float d[3] = {goal[0] + before * aimAhead - from[0], goal[1] + aimUp - from[1], goal[2] - from[2]};
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // A ball already at its aim point has no direction; skipping the division leaves a zero
        // velocity instead of dividing by zero.
        if (length > 0.0f)
            d[0] /= length, d[1] /= length, d[2] /= length;
        // Speed does not depend on distance: a direction of 3, 4, 0 has length 5, so at speed 0.6
        // the ball moves by 0.36, 0.48, 0.
        const float velocity[3] = {d[0] * speed, d[1] * speed, d[2] * speed};
        ball->Launch(kind, from, velocity, frames, 0);
    }
    if (goalState)
        GetBallGameServices().SetGoalState(x.player(), 2);
    x.lg.ClearBasketHold();
    Se(29);
}

void SpecialShot(gameCharacter& c)
{
    With(c, [](Ctx& x) {
        const uint16_t a = x.w.action;
        if (x.start() && a != kActionBasketLongShot)
            JustShot(x);
        // The lowest-numbered special shots do nothing more here than keep the ball's target on
        // the character; the later ones launch at a timer of their own.
        if (a <= kActionBasketSpecialShot2) {
            BallFollows(x);
        } else if ((a == kActionBasketLob || a == kActionBasketLob2) && x.w.actionTimer == 15) {
            const float* goal = GoalPosition(x);
            gameItem* ball = HeldBall(x.lg);
            if (ball != nullptr) {
                const float from[3] = {x.w.position.x, x.w.position.y + 1.0f, x.w.position.z};
                // Picks a side and not an aim: the ball goes up and towards the side the goal is
                // on, or towards +x when there is no goal.
                const float toward = goal != nullptr && goal[0] < x.w.position.x ? -0.1f : 0.1f;
                const float velocity[3] = {toward, 0.1f, 0.0f};
                ball->Launch(kItemStateBasketSpAccelThrow, from, velocity, 180, 0);
            }
            // The hold is cleared after the launch, because HeldBall has to find the ball first.
            x.lg.ClearBasketHold();
            GetBallGameServices().SetGoalState(x.player(), 2);
            Se(29);
        } else if ((a == kActionBasketRimShot || a == kActionBasketRimShot2) && x.w.actionTimer == 20) {
            LaunchAtGoal(x, 1.0f, 0.6f, 0.8f, 0.6f, 180, 47, true);
        } else if (a == kActionBasketLongShot && x.w.actionTimer == 12) {
            LaunchAtGoal(x, 1.2f, 0.2f, 0.0f, 2.0f, 10, 50, true);
        }
    });
}

}  // namespace

void InstallBasketActionBehaviours(gameCharacter::ActionBehaviour* table)
{
    // The copy has to be taken before the entries below are replaced. Installing twice on the same
    // table would save Stand and Run as their own fallbacks, and RunShared would then call them
    // without end in the other game types.
    for (int32_t a = 0; a < kActionNameCount; ++a)
        g_shared[a] = table[a];
    table[0] = Stand;
    table[115] = Stand;
    for (uint16_t a : {2, 5, 6, 14, 116})
        table[a] = Run;
    for (uint16_t a : {117, 118, 144})
        table[a] = PassThrow;
    table[119] = TakeBall;
    table[120] = TakeBallInAir;
    // The loop runs up to and including the last shot set, so the range depends on these action
    // numbers staying consecutive.
    for (uint16_t a = 121; a <= kActionBasketShotSet2F; ++a)
        table[a] = ShotSet;
    table[125] = ShotSetEnd;
    table[126] = ShotSetEnd;
    table[127] = JumpShot;
    table[128] = JumpShot;
    table[129] = ShotAim;
    table[130] = ShotAim;
    table[131] = QuickShot;
    for (uint16_t a : {132, 134, 142})
        table[a] = LandTo21;
    table[133] = LobShot;
    for (uint16_t a = 135; a <= kActionBasketShotFollowCancel; ++a)
        table[a] = FollowBall;
    table[138] = DashCharge;
    table[139] = DashCharge;
    table[140] = JumpToGoal;
    table[173] = JumpToGoal;
    table[141] = Dunk;
    table[174] = Dunk;
    table[143] = DashStart;
    for (uint16_t a : {145, 155, 164})
        table[a] = QueueOnly;
    table[148] = DribbleAir;
    table[152] = BlockJump;
    table[157] = BlockJump;
    table[153] = BlockRise;
    table[158] = BlockRise;
    table[154] = BlockFall;
    table[159] = BlockFall;
    table[162] = SkillPose;
    table[163] = SkillRun;
    table[165] = SkillFace;
    table[166] = SkillJump;
    table[167] = SkillRise;
    table[168] = SkillFall;
    table[169] = SkillLanding;
    // One handler covers these numbers and tells them apart by action, so a number added here also
    // needs a branch in SpecialShot to launch its ball.
    for (uint16_t a : {171, 172, 175, 176, 177, 178, 179, 180, 181})
        table[a] = SpecialShot;
}

void InstallBallGameBehaviours(gameCharacter::ActionBehaviour* table)
{
    // Goes first, so the saved fallbacks are the handlers the table was passed in with and not
    // those of the two installers below. Where a later installer writes the same entry, its
    // handler is the one that stays.
    InstallBasketActionBehaviours(table);
    InstallDodgeActionBehaviours(table);
    InstallSpecialShotBehaviours(table);
}
