// The survival run's actions: one dispatcher by action number runs in place of the other
// game types' behaviours (the update's survival step). Actions come in pairs, the normal
// number and its alternate movement set's number, and both behave alike. The run step, the
// jump, its landing check, the stomp and the dream technique read the course's values
// (acceleration, slow-down and fall-back frames, scroll speed, stomp base) and the
// character's equipped techniques. "start" is action timer 0 or 1.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

using namespace chara_kit;

namespace {

// Status bits with the survival run's own meanings.

// Techniques of the equipment consulted here.
constexpr int32_t kTechniqueStompPower = 11;
// Its value is added as extra frames to the invincibility given by Invincible().
constexpr int32_t kTechniqueInvincibility = 18;
// Its value is a percentage taken off the course's acceleration frames.
constexpr int32_t kTechniqueAcceleration = 24;
constexpr int32_t kTechniqueHighJump = 26;
constexpr int32_t kTechniqueStartReserve = 29;
constexpr int32_t kTechniqueStartAirJump = 30;

// The course values.
constexpr int32_t kCourseAccelerationFrames = 1;
constexpr int32_t kCourseSlowDownFrames = 2;
// Stored in thousandths; ScrollSpeed() turns it into a speed.
constexpr int32_t kCourseScrollSpeed = 3;
constexpr int32_t kCourseFallBackFrames = 4;
constexpr int32_t kCourseStompBase = 47;

constexpr int32_t kInputJump = 13;
constexpr int32_t kStompBulletKind = 19;
constexpr int32_t kJumpSoundGroup = 159;
constexpr float kHighJumpRise = 0.1404f;
// Tolerance for comparing speeds that were reached through repeated float additions.
constexpr float kTiny = 0.000001f;

game_KivtanInherentManager* Course() { return Hub()->GetKivtanManager(); }

// Without a course each value reads 0. Users have to bear that: ApplyScrollSpeed raises its frame
// counts to at least 1 before dividing, and FallBack ends on its first step.
int32_t CourseValue(int32_t n)
{
    const game_KivtanInherentManager* run = Course();
    return run != nullptr ? run->GetWordAt(n) : 0;
}

bool Scrolling()
{
    const game_KivtanInherentManager* run = Course();
    return run != nullptr && run->IsCourseScrolling();
}

// A course value of 132 gives 0.132, the top speed that the run's start sets.
float ScrollSpeed() { return static_cast<float>(CourseValue(kCourseScrollSpeed)) * 0.001f; }

// A technique's value; 0 when the character does not have it.
int32_t Technique(const CharacterLogic& logic, int32_t technique)
{
    int32_t value = 0;
    // A technique whose value is 0 looks the same here as a missing one; HasTechnique tells them
    // apart.
    return logic.owner != nullptr && logic.owner->GetTechnique(technique, nullptr, &value) ? value : 0;
}

bool HasTechnique(const CharacterLogic& logic, int32_t technique)
{
    return logic.owner != nullptr && logic.owner->GetTechnique(technique, nullptr, nullptr);
}

bool InPhase(SequenceSubPhase phase)
{
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    return sequence != nullptr && sequence->CheckPhase(phase, -1);
}

void RequestEvent(const CharacterLogic& logic, int32_t event)
{
    if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
        sequence->RequestSequenceEvent(event, static_cast<int32_t>(logic.playerIndex));
}

void RemoveBullets()
{
    if (game_KivtanInherentManager* run = Course())
        run->RemoveAllBullets();
}

// Holds for two timer values, so a block behind it can run at both. Steps that must not be
// repeated, such as the quartering in JumpTop, test for timer 0 alone.
bool Start(const CharacterWork& w) { return w.actionTimer <= 1; }
bool Grounded(const CharacterWork& w) { return (w.status & kStatusGrounded) != 0; }

void Invincible(CharacterLogic& logic, int32_t frames)
{
    // The technique lengthens the base time: 30 frames with a value of 15 give 45.
    logic.AddBuff(kBuffInvincible2, frames + Technique(logic, kTechniqueInvincibility), 0, 0, 0);
}

// The landing's reserves: technique 29 keeps an air jump in reserve, 30 leads into one.
void LandingReserves(CharacterLogic& logic, CharacterWork& w)
{
    // This bit is spent by TakeAirJump, so it has to be granted again at each landing or run
    // start.
    if (HasTechnique(logic, kTechniqueStartReserve))
        w.status |= kStatusAirJumpReserve;
    // Read by JumpStart, which then leads into the air jump instead of the ordinary one.
    if (HasTechnique(logic, kTechniqueStartAirJump))
        w.status |= kStatusAirJumpStart;
}

// The jump button pressed while an air jump is in reserve: the reserve is spent.
bool TakeAirJump(CharacterLogic& logic, CharacterWork& w)
{
    // A press without a reserve changes nothing. On true the reserve is already gone, so the
    // caller has to start the new jump itself.
    if (!logic.IsInputPressed(kInputJump) || !(w.status & kStatusAirJumpReserve))
        return false;
    w.status &= ~kStatusAirJumpReserve;
    return true;
}

// The hover of the jumps: within the window, holding jump keeps the height; otherwise a
// lighter gravity.
void Hover(CharacterLogic& logic, CharacterWork& w, int32_t window)
{
    // Both callers handle timer 0 and 1 separately, so a window of 10 covers timer values 2 to 10
    // and a window of 5 covers 2 to 5.
    if (w.actionTimer <= window && logic.IsInputHeld(kInputJump))
        w.verticalSpeed = 0.0f;
    else
        w.gravityScale = 0.35f;
}

EffectAt AtCharacter(const CharacterWork& w, const char* name, int32_t player)
{
    EffectAt e;
    e.name = name;
    e.mirror = FacesRight(w) ? 0 : 1;
    e.player = player;
    return e;
}

// ---- The dispatcher's own actions -------------------------------------------------------

void Stand(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    if (Start(w)) {
        w.speed = 0.0f;
        w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
        w.gravityScale = 1.0f;
        // Speed is kept as topSpeed minus slideSpeed throughout the survival run. A slide equal to
        // the top speed therefore means standing still, and the run later accelerates by shrinking
        // it.
        w.slideSpeed = w.topSpeed;
        w.brakeRate = 0.001f;
        w.pushVector = CharacterVec3{0.0f, 0.0f, 0.0f};
        w.lastHitLevel = 0;
    }
    lg.FaceByInput();
    // In the survival run this bit is what lets the character go: standing turns into running only
    // while it is set, and UpdateSurvivalRun drops out of the run once it is clear.
    if ((w.status & kStatusOutOfPlay) && InPhase(kSubPlay)) {
        c.SetAction(kActionRun);
        return;
    }
    // Tested for timer 60 exactly, so the fade and the event are requested once. A dream bit that
    // is set later in the same stand does not start the technique.
    if (w.actionTimer == 60 && !(w.status & kStatusOutOfPlay) && (w.status & kStatusDreamReady)) {
        FadeOut(30);
        c.SetAction(kActionDreamTechnique);
        RequestEvent(lg, 280);
    }
}

void FallBack(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    if (Start(w)) {
        const InGameHudServices* hud = GetInGameHudServices();
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        // A finished course display takes precedence over the stage value. A missing sequence
        // manager counts as stage value 0 and so takes the second branch; with a value of 1 or
        // more neither sound plays and the bullets stay.
        if (hud != nullptr && hud->IsCourseDisplayFinished()) {
            Se(163);
            RemoveBullets();
        } else if ((sequence != nullptr ? sequence->GetSurvivalStageValue() : 0) < 1) {
            Se(164);
            RemoveBullets();
        }
    }
    lg.ApplyScrollSpeed(true);
    // The quit phase or a cleared bit leads to standing, anything else back into the run.
    if (w.actionTimer >= CourseValue(kCourseFallBackFrames))
        c.SetAction(InPhase(kSubQuit) || !(w.status & kStatusOutOfPlay) ? kActionStand : kActionRun);
}

void JumpStart(gameCharacter& c, CharacterWork& w)
{
    // The start bit is only read here, not spent like the reserve, so it also holds for the next
    // jump.
    if (w.actionTimer >= 8)
        c.SetAction((w.status & kStatusAirJumpStart) ? kActionAirJump : kActionJump);
}

void JumpTop(gameCharacter& c, CharacterLogic& lg, CharacterWork& w, uint16_t again)
{
    // Checked before the fall, so a press on the very step where the character starts to sink
    // still gives the air jump.
    if (TakeAirJump(lg, w)) {
        c.SetAction(again);
        return;
    }
    if (w.velocity.y <= -0.01f) {
        c.SetAction(kActionJumpFall);
        return;
    }
    if (w.actionTimer == 0) {
        w.velocity.y = 0.0f;
        // Timer 0 only: a second pass would leave a sixteenth of the speed instead of a quarter.
        w.verticalSpeed *= 0.25f;
    }
    w.gravityScale = 0.5f;
    lg.FaceByInput();
}

// The falls of the jump (into the landing 21) and of the stomp (into its landing 250).
void Fall(gameCharacter& c, CharacterLogic& lg, CharacterWork& w, uint16_t landing, uint16_t again)
{
    w.gravityScale = 0.25f;
    // Touching the ground wins over the jump button, so a press on the landing step leaves the
    // reserve unspent.
    if (Grounded(w)) {
        c.SetAction(landing);
        // Replaces the light fall gravity set above; Landing then brings the scale back to 1.
        w.gravityScale = 2.0f;
    } else if (TakeAirJump(lg, w)) {
        c.SetAction(again);
    }
    lg.FaceByInput();
}

void Landing(gameCharacter& c, CharacterLogic& lg, CharacterWork& w, bool stomp)
{
    if (Start(w)) {
        if (stomp)
            Se(14);
        LandingReserves(lg, w);
    }
    w.gravityScale = 1.0f;
    lg.FaceByInput();
    // There is no timer condition, so the landing hands over to the run on its first step.
    c.SetAction(kActionRun);
}

void Down(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    if (Start(w))
        w.status &= ~kStatusAirborne;
    // The revive is decided at timer 60 alone. Without a reserve at that moment the character
    // stays down.
    if (w.actionTimer != 60 || !(w.status & kStatusReviveReserve))
        return;
    // Clearing the bit makes each reserve good for one revive.
    w.status &= ~kStatusReviveReserve;
    lg.SetGuts(50);
    const int32_t player = static_cast<int32_t>(lg.playerIndex);
    // The text and the HUD notice are optional; the revive goes ahead without either service.
    if (game_EventManager* events = Hub()->GetEventManager()) {
        const float at[3] = {w.position.x, w.position.y, w.position.z};
        // The 50 equals the guts restored above, so change the two together.
        if (game_EventBase* text = events->CreateEventItem(kEventItemOverheadText, player, at, 0, 1))
            text->PushText(7, 50);
    }
    if (InGameHudServices* hud = GetInGameHudServices())
        hud->NotifyRevive(player);
    c.SetAction(kActionRevive);
}

void Knocked(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    if (Start(w)) {
        w.spinAngle = 0.0f;
        w.status &= ~kStatusGrounded;
        w.verticalSpeed = 0.0f;
        // Leaves a speed of 0.04 as long as the top speed is at least that: with 0.132 the slide
        // is 0.092.
        w.slideSpeed = std::fabs(w.topSpeed - 0.04f);
        w.speed = w.topSpeed - w.slideSpeed;
        if (w.guts <= 0)
            RemoveBullets();
    }
    SpinStep(w, false);
    // Ground contact before timer 4 is ignored, so the knock cannot end in the moment it begins.
    if (Grounded(w) && w.actionTimer >= 4)
        c.SetAction(kActionSpinBounce);
    (void)lg;
}

void KnockBounce(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    if (Start(w)) {
        w.spinAngle = 0.0f;
        w.status &= ~kStatusGrounded;
        // Only a character with guts left is protected; with none left the bounce ends in
        // kActionDown.
        if (w.guts > 0)
            Invincible(lg, 60);
    }
    SpinStep(w, false);
    if (!Grounded(w) || w.actionTimer < 4)
        return;
    w.spinAngle = 0.0f;
    w.status &= ~kStatusAirborne;
    if (w.guts > 0) {
        c.SetAction(kActionRun);
    } else {
        c.SetAction(kActionDown);
        // Stops the forward motion, which the bounce had kept up until now.
        w.speed = 0.0f;
    }
}

void MonsterEnd(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    if (Start(w)) {
        w.gravityScale = 1.0f;
        w.slideSpeed = 0.0f;
        // 0.1452 is ten percent above the 0.132 set by the run's start. The speed is copied from
        // topSpeed after this call, with the slide at 0, so keep the order.
        lg.data->SetTopSpeed(0.1452f);
        w.speed = w.topSpeed;
        w.form = 0;
        lg.enabled = 1;
    }
    lg.FaceByInput();
    // The action lasts as long as the monster buff does; the timer plays no part in leaving it.
    if (!lg.data->HasBuff(kBuffMonster))
        c.SetAction(kActionRun);
}

void HopTop(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    // Sinking leads to kActionMonsterAirDash, which the dispatcher hands to
    // UpdateSurvivalJumpLanding to wait for the ground.
    if (w.velocity.y <= -0.01f) {
        c.SetAction(kActionMonsterAirDash);
        return;
    }
    if (w.actionTimer == 0)
        w.velocity.y = w.verticalSpeed = 0.0f;
    lg.UpdateJump();
    lg.FaceByInput();
}

void Revive(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    if (Start(w)) {
        Play(w, AtCharacter(w, "Resurrection_A", -1));
        RequestEvent(lg, 86);
    }
    if (w.actionTimer == 14)
        Play(w, AtCharacter(w, "Resurrection_B", -1));
    if (w.actionTimer == 86)
        c.SetAction(kActionReviveEnd);
}

void ReviveEnd(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    if (Start(w)) {
        // With a top speed of 0.132 the slide becomes 0.032 and the speed 0.1.
        w.slideSpeed = std::fabs(w.topSpeed - 0.1f);
        w.speed = w.topSpeed - w.slideSpeed;
    }
    if (w.actionTimer != 35)
        return;
    lg.FaceByInput();
    // The character comes back through the ordinary fall, so the following landing also renews the
    // air jump bits. The invincibility covers the first part of that fall.
    c.SetAction(kActionJumpFall);
    Invincible(lg, 30);
}

void AirJump(gameCharacter& c, CharacterLogic& lg, CharacterWork& w)
{
    if (Start(w)) {
        w.status &= ~kStatusGrounded;
        // Without the technique the vertical velocity is left as it stands.
        if (HasTechnique(lg, kTechniqueHighJump))
            w.velocity.y = kHighJumpRise;
        StopSeGroup(kJumpSoundGroup);
        lg.FaceByInput();
        return;
    }
    const uint16_t before = w.previousAction;
    // An air jump that follows actions 247 to 249 gets the short hover window, so chained jumps
    // gain less height than the first.
    Hover(lg, w, before >= 247 && before <= 249 ? 5 : 10);
    // A reserve still left starts another air jump. Otherwise the jump goes over into the stomp as
    // soon as the rise is nearly used up, not into the ordinary fall.
    if (TakeAirJump(lg, w))
        c.SetAction(kActionAirJump);
    else if (w.velocity.y <= 0.005f)
        c.SetAction(kActionStomp);
    lg.FaceByInput();
}

}  // namespace

// ---- The survival handlers ---------------------------------------------------------------

void CharacterLogic::ApplyScrollSpeed(bool holdingBack)
{
    CharacterWork* w = Work();
    if (w == nullptr)
        return;
    const float s = ScrollSpeed();
    // The slide at which the runner moves exactly with the scroll. Top speed 0.132 and scroll
    // speed 0.1 give 0.032.
    const float d = w->topSpeed - s;
    // Holding back brakes only down to the scroll speed. A runner already slower than that takes
    // the other branch and catches up, even with the input held.
    if (holdingBack && w->speed >= s - kTiny) {
        // Course values of no frames act at once (a division by them would give no speed).
        const int32_t slow = std::max(CourseValue(kCourseSlowDownFrames), 1);
        // With a difference of 0.032 and 8 slow-down frames the slide grows by 0.004 a step. The
        // cap at the full difference stops the speed from dropping below the scroll speed.
        const float t = w->slideSpeed + d / static_cast<float>(slow);
        w->slideSpeed = std::min(d, t);
    } else {
        int32_t a = CourseValue(kCourseAccelerationFrames);
        const int32_t cut = Technique(*this, kTechniqueAcceleration);
        // 60 frames with a technique value of 25 become 45; fractions are dropped. A cut of 100
        // gives 0, which the division below raises to 1.
        a = static_cast<int32_t>(static_cast<float>(a) - static_cast<float>(a) * static_cast<float>(cut) * 0.01f);
        // Mend: the catch-up counts the difference's size. With the target speed below the
        // scroll speed the difference is negative, and taking it away would raise the loss
        // without end (the runner would run backwards ever faster).
        const float t = w->slideSpeed - std::fabs(d) / static_cast<float>(std::max(a, 1));
        // A slide below 0 would push the speed above the top speed.
        w->slideSpeed = std::max(t, 0.0f);
    }
    w->speed = w->topSpeed - w->slideSpeed;
}

void CharacterLogic::UpdateSurvivalRun()
{
    CharacterWork* w = Work();
    if (w == nullptr)
        return;
    // Taken before anything below changes the speed, because the braking test at the end compares
    // this step's result with it.
    const float before = w->speed;
    if (Start(*w)) {
        w->gravityScale = 1.0f;
        data->SetBrakeRate(0.001f);
        w->speed = std::min(w->speed, w->topSpeed);
        data->SetTopSpeed(0.132f);
        if (HasTechnique(*this, kTechniqueStartReserve))
            w->status |= kStatusAirJumpReserve;
        if (HasTechnique(*this, kTechniqueStartAirJump))
            w->status |= kStatusAirJumpStart;
    }
    const bool holdingBack = IsInputHeld(2) || IsInputHeld(5) || IsInputHeld(7);
    const bool scrolling = Scrolling();
    if (scrolling) {
        ApplyScrollSpeed(holdingBack);
    } else if (w->status & kStatusRunning) {
        // When the course is not scrolling, held inputs do not brake; the runner just works up to
        // top speed.
        ApplyScrollSpeed(false);
    } else {
        // Neither scrolling nor running: the speed goes straight to 0.1 without a ramp, given a
        // top speed of at least 0.1.
        w->slideSpeed = std::fabs(w->topSpeed - 0.1f);
        w->speed = w->topSpeed - w->slideSpeed;
    }
    FaceByInput();
    w->status &= ~kStatusWalking;
    w->drift.x = 0.0f;
    // True only on the step that brakes down to the scroll speed, for example from 0.104 to 0.1. A
    // runner who already moves at 0.1 loses no speed, so holding on does not trigger the stop
    // again.
    const bool slowedToScroll = before - w->speed > kTiny && w->speed <= ScrollSpeed() + kTiny;
    // The cleared bit ends the run whatever the inputs; FallBack then goes on to standing.
    if ((slowedToScroll && scrolling && holdingBack) || !(w->status & kStatusOutOfPlay))
        owner->SetAction(kActionDashStop);
}

void CharacterLogic::UpdateSurvivalJump()
{
    CharacterWork* w = Work();
    if (w == nullptr)
        return;
    if (Start(*w)) {
        w->status &= ~kStatusGrounded;
        if (HasTechnique(*this, kTechniqueHighJump))
            w->velocity.y = kHighJumpRise;
        // Stopping the group first keeps quick repeated jumps from stacking their sounds.
        StopSeGroup(kJumpSoundGroup);
        Se(kJumpSoundGroup);
    } else {
        const uint16_t before = w->previousAction;
        // Coming from one of these jump actions, the ordinary set or the alternate one, shortens
        // the hover as in AirJump.
        const bool chained = (before >= 18 && before <= 20) || (before >= 255 && before <= 257);
        Hover(*this, *w, chained ? 5 : 10);
        if (TakeAirJump(*this, *w)) {
            // Spending the reserve restarts the same jump action, and its start block then runs
            // again.
            owner->SetAction(kActionJump);
            return;
        }
        // The threshold lies just above 0, so the change comes shortly before the peak. JumpTop
        // carries the character over it and hands on to the fall at -0.01.
        if (w->velocity.y <= 0.005f) {
            owner->SetAction(kActionJumpRise);
            return;
        }
    }
    FaceByInput();
}

// Serves two monster actions: kActionMonsterJumpHigh on the way up, and kActionMonsterAirDash,
// which HopTop enters on the way down. Both end in kActionMonsterLanding on ground contact.
void CharacterLogic::UpdateSurvivalJumpLanding()
{
    CharacterWork* w = Work();
    if (w == nullptr)
        return;
    if (Grounded(*w)) {
        // Right after take-off the ground bit does not count yet. The descending action has no
        // such delay and may land at once.
        if (w->actionTimer < 3 && w->action != kActionMonsterAirDash)
            return;
        // Still moving up, so this is no landing: the bit is cleared and the jump goes on.
        if (w->velocity.y > 0.0f) {
            w->status &= ~kStatusGrounded;
            return;
        }
        owner->SetAction(kActionMonsterLanding);
        w->verticalSpeed = -0.1f;
        w->gravityScale = 1.0f;
        w->status &= ~kStatusAirborne;
        return;
    }
    // Past the peak without ground contact. The zeroed velocity lets HopTop begin from rest, since
    // a value of -0.01 or less would make it leave at once.
    if (w->action == kActionMonsterJumpHigh && w->velocity.y < 0.0f) {
        w->velocity.y = 0.0f;
        owner->SetAction(kActionMonsterJumpRise);
    }
}

void CharacterLogic::UpdateSurvivalStomp()
{
    CharacterWork* w = Work();
    if (w == nullptr)
        return;
    // An air jump on this step cancels the stomp before its bullet is fired.
    if (TakeAirJump(*this, *w)) {
        owner->SetAction(kActionAirJump);
        return;
    }
    // The action changes together with the shot, so each stomp fires one bullet. Without a course
    // the fall still starts, but no bullet is made.
    if (w->velocity.y <= -0.01f) {
        owner->SetAction(kActionStompFall);
        if (game_KivtanInherentManager* run = Course()) {
            // A rating of 150 with a technique value of 20 gives 150 * 1.2 = 180, with fractions
            // dropped. Without the technique the rating is used unchanged.
            const float boost = 1.0f + static_cast<float>(Technique(*this, kTechniqueStompPower)) * 0.01f;
            const int32_t rating = owner->GetPowerRating();
            const int32_t power = HasTechnique(*this, kTechniqueStompPower)
                                      ? static_cast<int32_t>(static_cast<float>(rating) * boost)
                                      : rating;
            SurvivalBulletRequest bullet{};
            bullet.position[0] = w->position.x;
            bullet.position[1] = w->position.y;
            bullet.position[2] = w->position.z;
            bullet.size[0] = 0.4f;
            bullet.size[1] = 0.6f;
            bullet.size[2] = 0.3f;
            // These are read by position: the course's stomp base is third and the computed power
            // fifth, so the order must stay.
            const int32_t settings[6] = {1, 564, CourseValue(kCourseStompBase), 15, power, 60};
            std::copy(settings, settings + 6, bullet.settings);
            bullet.kind = kStompBulletKind;
            bullet.arguments[0] = 1;
            bullet.arguments[1] = 0;
            bullet.arguments[2] = 1;
            run->FireBullet(bullet);
        }
        return;
    }
    if (w->actionTimer == 0) {
        w->velocity.y = 0.0f;
        w->verticalSpeed = w->verticalOffset * 0.25f;
    }
    w->gravityScale = 0.5f;
    FaceByInput();
}

void CharacterLogic::UpdateDreamTechnique()
{
    CharacterWork* w = Work();
    if (w == nullptr)
        return;
    const int32_t player = static_cast<int32_t>(playerIndex);
    // Each case matches one exact timer value, so a step happens only if the timer passes through
    // its number.
    switch (w->actionTimer) {
    case 60:
        // Makes the screen fully dark at once, so the fade in starts from black however far
        // Stand's fade out has come.
        FadeOutInstant();
        FadeIn(30);
        // This downward drift lasts until timer 240 sets it back to zero.
        w->drift = CharacterVec3{0.0f, -0.3f, 0.0f};
        break;
    case 180: Play(*w, AtCharacter(*w, "TechDream_B", player)); break;
    case 240:
        Play(*w, AtCharacter(*w, "TechDream_E", player));
        w->drift = CharacterVec3{0.0f, 0.0f, 0.0f};
        break;
    case 279:
        // Must be cleared before the return to standing, or Stand would start the technique again
        // at its timer 60.
        w->status &= ~kStatusDreamReady;
        if (game_KivtanInherentManager* run = Course())
            run->HoldCourse(1800);
        // Held for the same 1800 as the course, so that the display and the run stay in step.
        if (InGameHudServices* hud = GetInGameHudServices())
            hud->HoldCourseDisplay(1800);
        Invincible(*this, 30);
        owner->SetAction(kActionStand);
        break;
    default: break;
    }
}

void CharacterLogic::UpdateSurvivalAction()
{
    CharacterWork* w = Work();
    if (w == nullptr || owner == nullptr)
        return;
    gameCharacter& c = *owner;
    // Both numbers of a pair share one handler. An action not listed here gets no survival step at
    // all.
    switch (w->action) {
    case kActionStand: case kActionAltStand: Stand(c, *this, *w); break;
    case kActionRun: case kActionAltRun: UpdateSurvivalRun(); break;
    case kActionDashStop: case kActionAltFallBack: FallBack(c, *this, *w); break;
    case kActionJumpStart: case kActionAltJumpStart: JumpStart(c, *w); break;
    case kActionJump: case kActionAltJump: UpdateSurvivalJump(); break;
    // The 18 is the action to start when the air jump reserve is spent.
    case kActionJumpRise: case kActionAltJumpRise: JumpTop(c, *this, *w, 18); break;
    case kActionJumpFall: case kActionAltJumpFall: Fall(c, *this, *w, 21, 18); break;
    case kActionLanding: case kActionAltLanding: Landing(c, *this, *w, false); break;
    case kActionDown: case kActionAltDown: Down(c, *this, *w); break;
    case kActionSpinDown: case kActionAltSpinDown: Knocked(c, *this, *w); break;
    case kActionSpinBounce: case kActionAltSpinBounce: KnockBounce(c, *this, *w); break;
    case kActionMonsterJump: MonsterEnd(c, *this, *w); break;
    case kActionMonsterJumpHigh: case kActionMonsterAirDash: UpdateSurvivalJumpLanding(); break;
    case kActionMonsterJumpRise: HopTop(c, *this, *w); break;
    case kActionMonsterLanding: FaceByInput(); break;
    case kActionRevive: case kActionAltRevive: Revive(c, *this, *w); break;
    case kActionReviveEnd: case kActionAltReviveEnd: ReviveEnd(c, *this, *w); break;
    case kActionDreamTechnique: case kActionAltDreamTechnique: UpdateDreamTechnique(); break;
    case kActionAirJump: AirJump(c, *this, *w); break;
    case kActionStomp: UpdateSurvivalStomp(); break;
    // Shares the ordinary fall's code; only the landing action 250 and the air jump action 247
    // differ.
    case kActionStompFall: Fall(c, *this, *w, 250, 247); break;
    case kActionStompLanding: Landing(c, *this, *w, true); break;
    default: break;
    }
}

void InstallSurvivalSteps(CharacterSteps& steps)
{
    // Connects the dispatcher to the character's update. A character without logic is skipped.
    steps.survivalAction = [](gameCharacter& character) {
        if (CharacterLogic* logic = character.GetLogic())
            logic->UpdateSurvivalAction();
    };
}
