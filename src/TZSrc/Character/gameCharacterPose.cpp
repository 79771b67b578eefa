// The per-frame behaviours every game type shares around play itself: the hit and
// knock-down reactions (62..87), the scripted walks and start poses the match sequence sets
// (88..91, and 184 outside the dodgeball game), the goal run and the result poses (95..109
// and the eating race's 232..239), the stand-still and the stun (240, 241). Each runs once
// per update while its action is current (DispatchAction); "start" is action timer 0 or 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/PlayerColours.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"

using namespace chara_kit;

namespace {

// The walk's leg in the action scratch (partners of the eating race walk in legs).
constexpr int32_t kScratchWalkLeg = 4;

// Sets the facing bit together with the yaw. WalkTo turns only rotation.y, so at the end of a walk
// the bit and the heading can disagree until both are written here.
void FaceRight(CharacterWork& w)
{
    w.status |= kStatusFacesRight;
    w.rotation.y = 0.0f;
}

bool Grounded(const CharacterWork& w) { return (w.status & kStatusGrounded) != 0; }

// towardsCamera is given as a positive distance and stored negated, so 0.1 becomes a dz of -0.1.
// The mirror flag follows the facing bit, 0 when facing right, and not the yaw.
EffectAt AtFeet(const ActionCtx& x, const char* name, float towardsCamera = 0.0f)
{
    EffectAt e;
    e.name = name;
    e.dz = -towardsCamera;
    e.mirror = FacesRight(x.w) ? 0 : 1;
    e.layer = 7;
    e.player = static_cast<int32_t>(x.lg.playerIndex);
    return e;
}

// ---- Reactions -------------------------------------------------------------------------

void Reel(gameCharacter& c)
{
    // There is no start test here, so the player's input can turn the character on each update of
    // the reaction.
    WithAction(c, [](ActionCtx& x) { x.lg.FaceByInput(); });
}

void Stagger(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (!x.start())
            return;
        // Airborne and grounded are separate bits. Only the airborne one is dropped, and the
        // grounded bit stays as the last contact left it.
        x.w.status &= ~kStatusAirborne;
        Se(18);
        if (x.type != kGameTypeRedorore)
            Voice(x.lg, "116");
    });
}

void Down(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start()) {
            x.w.status &= ~kStatusAirborne;
            if (x.type == kGameTypeBasket) {
                Se(19);
                Voice(x.lg, "119");
            }
        }
        // The timer is compared for equality, so the get-up is requested on the one update where
        // it reads 3. In the other game types, and for the other action that shares this function,
        // nothing here ends the action.
        if (x.w.action == kActionDownShort && x.w.actionTimer == 3 && (x.type == kGameTypeRun || x.type == kGameTypeDidaz))
            x.c.SetAction(kActionDownGetUp);
    });
}

void Flattened(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (!x.start())
            return;
        x.w.status &= ~kStatusAirborne;
        // Launched and Float hold the gravity scale at 0, so a character that comes here from such
        // a state needs it brought back to full.
        x.w.gravityScale = 1.0f;
        Se(19);
        if (x.type == kGameTypeBasket)
            Voice(x.lg, "116");
        else if (x.type == kGameTypeDidaz)
            Voice(x.lg, "119");
    });
}

void SpinDown(gameCharacter& c)
{
    // First half of the spinning knock-down. It spins until the ground is met, leaves a puff of
    // smoke and hands over to SpinBounce, which spins once more and picks the action that follows.
    WithAction(c, [](ActionCtx& x) {
        const bool dodge = x.type == kGameTypeRedorore;
        if (x.start()) {
            x.w.spinAngle = 0.0f;
            // The grounded bit is cleared so that the landing test below waits for a new contact
            // and does not take the ground the character was standing on.
            x.w.status &= ~kStatusGrounded;
            x.w.verticalSpeed = 0.0f;
            Se(20);
            if (!dodge)
                Voice(x.lg, "119");
        }
        SpinStep(x.w, dodge);
        // A contact counts only from timer 4 on. Without that delay, a ground contact in the first
        // updates would end the spin as soon as it began.
        if (Grounded(x.w) && x.w.actionTimer > 3) {
            Play(x.w, AtFeet(x, "smoke"));
            x.c.SetAction(kActionSpinBounce);
        }
    });
}

void SpinBounce(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const bool dodge = x.type == kGameTypeRedorore;
        if (x.start()) {
            x.w.spinAngle = 0.0f;
            // SpinDown hands over while grounded, so the bit has to be cleared again or the bounce
            // would end as soon as the timer passed 3.
            x.w.status &= ~kStatusGrounded;
            Se(20);
        }
        SpinStep(x.w, dodge);
        if (!Grounded(x.w) || x.w.actionTimer <= 3)
            return;
        x.w.spinAngle = 0.0f;
        x.w.status &= ~kStatusAirborne;
        // The next action depends on the game type. The dodgeball game goes to a stun, basketball
        // with the gauge-full bit set goes to the launch reaction, and the remaining cases take
        // the plain hit.
        if (dodge)
            x.c.SetAction(kActionEatStun);
        else if (x.type == kGameTypeBasket && (x.w.status & kStatusGaugeFull))
            x.c.SetAction(kActionWorldDamage);
        else
            x.c.SetAction(kActionHit);
    });
}

// Whether the character faces where the knock-back came from: the knock-back direction
// (reaction word 1) is 1 for a push towards +x.
bool FacesThePush(const CharacterWork& w)
{
    // For a push towards +x (word 1 is 1), a character facing left gives true and one facing right
    // gives false. Any other value counts as a push towards -x, and the answers swap.
    return (ScratchInt(w, 1) == 1) != FacesRight(w);
}

void Launched(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const CharacterParams& params = *x.lg.data->GetParams();
        // Basketball uses this action as a stun without any flight. It returns before the launch
        // code, so its speed, gravity and spin are left alone.
        if (x.type == kGameTypeBasket) {
            if (x.start())
                Voice(x.lg, "007");
            // Testing for exactly 2 spends the full gauge and gives the stun once. A start() test
            // would cover two timer values.
            if (x.w.actionTimer == 2) {
                x.w.status &= ~kStatusGaugeFull;
                x.lg.AddDebuff(kDebuffStun, 1200, 0, 0);
            }
            return;
        }
        const bool dodge = x.type == kGameTypeRedorore;
        if (x.start()) {
            // Vertical speed and gravity scale are zeroed before velocity.y receives the upward
            // speed, so nothing of an earlier jump or fall remains in them.
            x.w.verticalSpeed = x.w.gravityScale = 0.0f;
            x.w.speed += ScaleBySpeedOption(0.75f);
            x.w.acceleration = 1.0f;
            x.w.topSpeed = params.dodgeWorldDamageXSpeed;
            x.w.velocity.y = params.dodgeWorldDamageYUpSpeed;
            // The dodgeball game reverses the lean. For a push towards +x on a character facing
            // left, FacesThePush is true, which gives 40 degrees outside the dodgeball game and
            // 320, the same lean the other way, inside it.
            const bool facing = FacesThePush(x.w) != dodge;
            x.w.spinAngle = facing ? 40.0f : 320.0f;
            // This yaw is the opposite of FaceRight's, as a right-facing character gets 180 here
            // and not 0. Code that needs the side during the flight must read the facing bit and
            // not the yaw.
            x.w.rotation.y = FacesRight(x.w) ? 180.0f : 0.0f;
            Se(21);
        }
        // Cleared on each update, so a ground contact cannot end the flight. Only the timer does,
        // and LaunchFall then starts with the bit clear.
        x.w.status &= ~kStatusGrounded;
        const int32_t back = dodge ? params.dodgeWorldDamageReturnFrame : 50;
        if (x.w.actionTimer >= back) {
            // Before the fall the character is moved along its facing side by 1440 times its
            // speed. At a speed of 0.01 that is 14.4 units.
            x.w.position.x += (FacesRight(x.w) ? 1.0f : -1.0f) * x.w.speed * 1440.0f;
            x.c.SetAction(kActionWorldDamageFall);
        }
    });
}

void LaunchFall(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // The basketball branch only takes away the stun that Launched gave at timer 2. It never
        // requests the next action itself.
        if (x.type == kGameTypeBasket) {
            if (x.start())
                x.lg.RemoveDebuff(kDebuffStun);
            return;
        }
        if (x.start()) {
            x.w.velocity.y = x.lg.data->GetParams()->dodgeWorldDamageYDownSpeed;
            // The two angles mirror each other about 180 (180 - 50 and 180 + 50). As in Launched,
            // the dodgeball game swaps the sides.
            const bool right = FacesRight(x.w) != (x.type == kGameTypeRedorore);
            x.w.spinAngle = right ? 130.0f : 220.0f;
            Se(21);
        }
        // No minimum timer is needed here, because Launched kept the grounded bit clear up to its
        // last update. A set bit therefore means a real landing.
        if (Grounded(x.w)) {
            x.w.spinAngle = 0.0f;
            // Only the acceleration and the top speed change. The speed itself is carried into the
            // landing action.
            x.w.acceleration = 0.1f;
            x.w.topSpeed = 0.0f;
            x.c.SetAction(kActionWorldDamageLand);
        }
    });
}

void LaunchLand(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.type == kGameTypeBasket || !x.start())
            return;
        x.w.status &= ~kStatusAirborne;
        // Gives back the gravity that Launched switched off. The basketball branch of Launched
        // never touched it, which is why that type returns above.
        x.w.gravityScale = 1.0f;
        x.w.spinAngle = 0.0f;
    });
}

void Bounce(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // The airborne and air-hop bits change places at each contact: touching the ground turns
        // airborne into air hop, and leaving it turns air hop back. The else-if allows one swap
        // per update, and a character with neither bit set is left as it is.
        if ((x.w.status & kStatusAirborne) && Grounded(x.w)) {
            x.w.status &= ~kStatusAirborne;
            x.w.status |= kStatusAirHop;
        } else if ((x.w.status & kStatusAirHop) && !Grounded(x.w)) {
            x.w.status &= ~kStatusAirHop;
            x.w.status |= kStatusAirborne;
        }
    });
}

// Picks the action that follows when Dizzy ends, 2 on the ground and 20 in the air.
uint16_t GroundOrFall(const CharacterWork& w) { return Grounded(w) ? 2 : 20; }

void Dizzy(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // Being out of play comes first. It removes the penguin debuff itself, whereas the next
        // test only notices that the debuff has gone.
        if (x.lg.data->HasDebuff(kDebuffOutOfPlay)) {
            x.lg.RemoveDebuff(kDebuffPenguin);
            x.c.SetAction(GroundOrFall(x.w));
            return;
        }
        if (!x.lg.data->HasDebuff(kDebuffPenguin)) {
            x.c.SetAction(GroundOrFall(x.w));
            return;
        }
        const CharacterParams& params = *x.lg.data->GetParams();
        // Both speeds are held on each update, so a change made elsewhere is pulled back into the
        // band. std::clamp requires the minimum not to exceed the maximum, so the parameter record
        // must keep that order.
        x.w.speed = std::clamp(x.w.speed, params.runDebuffPenguinSpeedMin, params.runDebuffPenguinSpeedMax);
        x.w.topSpeed = std::clamp(x.w.topSpeed, params.runDebuffPenguinSpeedMin, params.runDebuffPenguinSpeedMax);
    });
}

// How far the ground lies below the feet, probed from 0.5 above to 2.5 below; -1 none.
float GroundDepth(const CharacterWork& w)
{
    gameCollisionManager* collision = Hub()->GetCollisionManager();
    // Without a collision manager the answer is the same -1 as for a probe that hits nothing.
    if (collision == nullptr)
        return -1.0f;
    const float from[3] = {w.position.x, w.position.y + 0.5f, w.position.z};
    const float to[3] = {w.position.x, w.position.y - 2.5f, w.position.z};
    float point[3];
    uint32_t flags = 0;
    if (!collision->HitCheckStageSegment(from, to, point, &flags, 0x3e1u))
        return -1.0f;
    // With the feet at height 3.0 and the ground at 1.5 the depth is 1.5.
    return w.position.y - point[1];
}

void Float(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.lg.data->HasDebuff(kDebuffOutOfPlay)) {
            x.lg.RemoveDebuff(kDebuffBalloon);
            x.c.SetAction(Grounded(x.w) ? kActionStand : kActionJumpFall);
            return;
        }
        // The balloon debuff is the clock of this action: its elapsed count drives the bobbing
        // below, and its absence ends the float.
        const CharacterDebuffEntry* floating = x.lg.data->FindDebuff(kDebuffBalloon);
        if (floating == nullptr) {
            if (x.w.status & kStatusAirborne) {
                x.w.status &= ~kStatusGrounded;
                x.c.SetAction(kActionFall135);
            } else {
                x.c.SetAction(kActionStand);
            }
            // The clamps below held both speeds in the balloon's band, so on leaving they are
            // taken back from scratch word 0.
            x.w.speed = x.w.topSpeed = ScratchFloat(x.w, 0);
            return;
        }
        const float below = GroundDepth(x.w);
        // k is a steady drift added to the bobbing to keep a height over the ground. At a depth of
        // 1.0 it lifts by 0.05, at 2.0 it is 0, and with no ground found it sinks by 0.1.
        float k = 0.0f;
        if (below < 0.0f)
            k = -0.1f;
        else if (below >= 3.0f)
            k = -0.05f;
        else if (below <= 1.75f)
            k = 0.05f;
        const int32_t e = floating->elapsed;
        // The first 30 frames are a rise that fades from 0.1 to 0, so frame 15 gives 0.05 + k.
        // After that comes a sine of period 60 and height 0.01, so frame 45 gives 0.01 + k. The
        // two meet at frame 30, where both give k, so there is no jerk.
        if (e >= 30)
            x.w.velocity.y = std::sin(static_cast<float>((e - 30) % 60) / 60.0f * 2.0f * std::numbers::pi_v<float>) * 0.01f + k;
        else
            x.w.velocity.y = (1.0f - static_cast<float>(e) / 30.0f) * 0.1f + k;
        // The height is steered through velocity.y alone, so gravity and the jump's vertical speed
        // are held at 0 on each update.
        x.w.verticalSpeed = x.w.gravityScale = 0.0f;
        const CharacterParams& params = *x.lg.data->GetParams();
        x.w.speed = std::clamp(x.w.speed, params.runDebuffBallonSpeedMin, params.runDebuffBallonSpeedMax);
        x.w.topSpeed = std::clamp(x.w.topSpeed, params.runDebuffBallonSpeedMin, params.runDebuffBallonSpeedMax);
    });
}

// The obstacle a trip stopped at is the contact point the stage contact stored.
void Tripped(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const float obstacle[3] = {x.w.contactPoint.x, x.w.contactPoint.y, x.w.contactPoint.z};
        // Once the trip debuff is gone, the character turns its back to the obstacle and falls
        // into the spin. The facing bit is worked out from the new heading.
        if (!x.lg.data->HasDebuff(kDebuffTripped)) {
            float heading = x.lg.FacePoint(obstacle, false) + 180.0f;
            // Wraps the heading after the half turn: 300 + 180 = 480 becomes 120, which the next
            // test reads as facing left. Exactly 90 and 270 count as left too.
            if (heading >= 360.0f)
                heading -= 360.0f;
            x.w.rotation.y = heading;
            const bool right = heading < 90.0f || heading > 270.0f;
            x.w.status = right ? (x.w.status | kStatusFacesRight) : (x.w.status & ~kStatusFacesRight);
            x.c.SetAction(kActionSpinDown);
            return;
        }
        if (x.start()) {
            x.w.rotation.y = x.lg.FacePoint(obstacle, true);
            Voice(x.lg, "041");
        }
        const float dx = obstacle[0] - x.w.position.x;
        const float dz = obstacle[2] - x.w.position.z;
        // The limit is a squared distance, so the character stops within 0.5 of the obstacle on
        // the ground plane. Height is left to the code below.
        if (x.w.topSpeed > 0.0f && dx * dx + dz * dz <= 0.25f)
            x.w.topSpeed = 0.0f;
        // The feet aim for 1.2 below the contact point. With the point at 2.0 and the feet at 0.5
        // the gap is 0.3, so a downward velocity is turned upward at the same size. Within 0.1 of
        // the goal the vertical motion stops.
        const float gap = (obstacle[1] - 1.2f) - x.w.position.y;
        if (std::fabs(gap) < 0.1f)
            x.w.velocity.y = 0.0f;
        else if ((gap > 0.0f && x.w.velocity.y < 0.0f) || (gap < 0.0f && x.w.velocity.y > 0.0f))
            x.w.velocity.y = -x.w.velocity.y;
    });
}

void HopTop(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // Tested before the jump is advanced, so the air dash takes over as soon as a fall of at
        // least 0.01 is seen and UpdateJump does not run on that update.
        if (x.w.velocity.y <= -0.01f) {
            x.c.SetAction(kActionMonsterAirDash);
            return;
        }
        // Compares with 0 and does not use start(), because clearing again at timer 1 would wipe
        // out what the first UpdateJump had set.
        if (x.w.actionTimer == 0)
            x.w.velocity.y = x.w.verticalSpeed = 0.0f;
        x.lg.UpdateJump();
    });
}

void GetUpDash(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (!x.start())
            return;
        Play(x.w, AtFeet(x, "smoke", 0.1f));
        x.w.status |= kStatusFastRun;
        Se(14);
    });
}

// ---- Scripted walks and start poses ------------------------------------------------------

// One frame of a walk towards a point: the heading turns to it; true on arrival (the squared
// distance below 0.001, or a step that would reach it, which then lands on it: a longer
// step would pass it and turn back and forth around it for ever).
bool WalkTo(CharacterWork& w, float tx, float tz)
{
    const float dx = tx - w.position.x;
    const float dz = tz - w.position.z;
    const float d2 = dx * dx + dz * dz;
    // This function never steps the character itself; it only turns it or puts it on the point. At
    // a speed of 0.2 and a distance of 0.15 it lands at once. The first test settles a distance
    // under about 0.03 even when the speed is 0.
    if (d2 < 0.001f || std::sqrt(d2) <= w.speed) {
        w.position.x = tx;
        w.position.z = tz;
        return true;
    }
    w.rotation.y = HeadingFromVector(dx, dz);
    return false;
}

// Only x and z of the target are used, so a difference in height never keeps a walk from ending.
bool WalkToTarget(CharacterWork& w) { return WalkTo(w, w.targetPosition.x, w.targetPosition.z); }

void Arrive(ActionCtx& x, bool keepSpeed)
{
    FaceRight(x.w);
    x.c.SetAction(kActionStand);
    // The walks set the speed to between 1.5 and 3 times the top speed. With keepSpeed the stand
    // begins at the top speed itself, and without it the walk's last speed remains.
    if (keepSpeed)
        x.w.speed = x.w.topSpeed;
}

void WalkToStart(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // The race compares x alone and sets no heading towards the target, so a runner keeps its
        // own z.
        if (x.type == kGameTypeRun) {
            FaceRight(x.w);
            // Walking right, a runner past the target has arrived too.
            if (std::fabs(x.w.position.x - x.w.targetPosition.x) < 0.1f || x.w.position.x > x.w.targetPosition.x)
                x.c.SetAction(kActionStand);
            return;
        }
        if (x.start())
            SetScratchInt(x.w, kScratchWalkLeg, 0);
        x.w.speed = x.w.topSpeed * 1.5f;
        if (x.type == kGameTypeDidaz && x.c.IsPartner() && ScratchInt(x.w, kScratchWalkLeg) == 0) {
            // In the eating race a partner first walks along z until it is within 0.1 of the
            // middle line. Its facing bit meanwhile follows the side of the court it is on.
            if (std::fabs(x.w.position.z) >= 0.1f) {
                x.w.rotation.y = 270.0f;
                x.w.status = x.w.position.x >= 0.0f ? (x.w.status | kStatusFacesRight)
                                                    : (x.w.status & ~kStatusFacesRight);
                return;
            }
            // The finished leg is remembered, because the way to the target can lead away from z =
            // 0 and the test above would otherwise call the partner back.
            SetScratchInt(x.w, kScratchWalkLeg, 1);
        }
        if (WalkToTarget(x.w))
            Arrive(x, false);
    });
}

// The stand's behaviour (action 0) as installed before the poses: the waits and the start
// pose stand as it does.
gameCharacter::ActionBehaviour g_stand = nullptr;

void RunStand(gameCharacter& c)
{
    if (g_stand != nullptr)
        g_stand(c);
}

void ChosenWait(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        // The wait ends when another player is designated, and also when there is no sequence
        // manager to ask.
        if (sequence == nullptr || sequence->GetDesignatedPlayer() != static_cast<int32_t>(x.lg.playerIndex))
            x.c.SetAction(kActionStand);
    });
    // Runs on the last update too, after kActionStand has been requested.
    RunStand(c);
}

// The eating race's partners walk round the table in legs: out to x = +-6.5, then to
// z = 3.4, then to their place.
void PartnerStartWalk(ActionCtx& x)
{
    if (x.start())
        SetScratchInt(x.w, kScratchWalkLeg, 0);
    const gameCharacterManager* manager = Hub()->GetCharacterManager();
    const int32_t player = static_cast<int32_t>(x.lg.playerIndex);
    const bool twoOnly = manager != nullptr && manager->GetCharacterCount() == 2;
    // Chooses the side of the table. Players 2 and 3 go right and player 0 goes left. Player 1
    // goes right only when there are two characters, so that the pair takes opposite sides.
    const bool right = player == 2 || player == 3 || (player == 1 && twoOnly);
    int32_t leg = ScratchInt(x.w, kScratchWalkLeg);
    if (leg == 0) {
        x.w.speed = x.w.topSpeed * 3.0f;
        // Passing the character's own z as the goal makes this leg a pure x walk; the next leg
        // does the same with x.
        if (WalkTo(x.w, right ? 6.5f : -6.5f, x.w.position.z)) {
            x.w.rotation.y = right ? 0.0f : 180.0f;
            leg = 1;
        }
    } else if (leg == 1) {
        x.w.speed = x.w.topSpeed * 3.0f;
        if (WalkTo(x.w, x.w.position.x, 3.4f)) {
            x.w.rotation.y = 90.0f;
            leg = 2;
        }
    } else {
        x.w.speed = x.w.topSpeed * 2.0f;
        if (WalkToTarget(x.w)) {
            Arrive(x, true);
            // Returns before the scratch write below, since the action has changed and the word is
            // no longer this walk's.
            return;
        }
    }
    SetScratchInt(x.w, kScratchWalkLeg, leg);
}

void StartPoseWalk(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.type == kGameTypeRun) {
            // The race stops on a fixed line just short of x = 0 and ignores the target position.
            // The speed is cleared so that the pose does not slide on.
            if (x.w.position.x >= -0.06f) {
                x.c.SetAction(kActionStartPose);
                x.w.speed = 0.0f;
            }
            return;
        }
        if (x.type == kGameTypeDidaz && x.c.IsPartner()) {
            PartnerStartWalk(x);
            return;
        }
        x.w.speed = x.w.topSpeed * (x.type == kGameTypeBasket ? 1.5f : 2.0f);
        x.w.status |= kStatusWalking;
        if (WalkToTarget(x.w))
            Arrive(x, true);
    });
}

// Action 184 is the start pose walk outside the dodgeball game and the aimed throw inside it:
// the dodgeball's behaviour installed before this piece's keeps the dodgeball's frames.
gameCharacter::ActionBehaviour g_dodgeThrow184 = nullptr;

void Action184(gameCharacter& c)
{
    // The game type is looked up on each call and not at installation, so one table serves
    // whichever game is being played.
    if (GetGameType() == kGameTypeRedorore) {
        if (g_dodgeThrow184 != nullptr)
            g_dodgeThrow184(c);
        return;
    }
    StartPoseWalk(c);
}

// The start pose stands as action 0 does; the race's start pose also drops what it held and
// keeps debuff 23 and its guard stance, the basketball's ends after 30
// frames.
void StartPose(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.type != kGameTypeRun)
            return;
        if (x.start())
            x.w.status &= ~(kStatusHolding | kStatusGaugeFull);
        x.lg.AddDebuff(kDebuffRunAction, 60, 0, 0);
        x.lg.UpdateGuardStance();
    });
    RunStand(c);
    // The stand that just ran may have changed the action. The action is therefore tested again,
    // so that this timeout cannot overwrite that choice.
    WithAction(c, [](ActionCtx& x) {
        if (x.type == kGameTypeBasket && x.w.action == kActionStartPose && x.w.actionTimer >= 30)
            x.c.SetAction(kActionStand);
    });
}

// ---- Goal run and result poses -----------------------------------------------------------

void GoalRunStart(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (!x.start())
            return;
        x.w.status &= ~kStatusFacesRight;
        x.c.ClearBuffs();
        x.c.ClearDebuffs();
        // The fade slots are reset to their default state along with the buffs and debuffs, so
        // nothing of them is carried into the goal run.
        for (CharacterFadeSlot& fade : x.w.fadeSlots)
            fade = CharacterFadeSlot{};
    });
}

// The goal dash's two trail effects, the first tinted with the player's colour at 0.7 alpha.
void GoalDashEffects(ActionCtx& x, float scale)
{
    const uint32_t player = x.lg.playerIndex;
    EffectAt first;
    first.name = "ingoaldash1";
    first.dx = -0.35f;
    first.dz = -0.1f;
    first.layer = 7;
    first.player = static_cast<int32_t>(player);
    // Keeps the lower 24 bits of the player's colour and puts 0xb2 in the top byte: 178 / 255 is
    // about 0.7.
    first.colour = (PlayerBaseColour(player) & 0x00ffffffu) | 0xb2000000u;
    first.scale = scale;
    Play(x.w, first);
    // Copied from the first effect, so layer, player and scale stay the same for both. A field
    // added to the first is passed on unless it is overridden here.
    EffectAt second = first;
    second.name = "ingoaldash2";
    second.dx = -0.5f;
    second.dz = -0.05f;
    second.colour = 0xffffffffu;
    Play(x.w, second);
}

void GoalDash(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start())
            x.w.status &= ~kStatusFacesRight;
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        // Fires at timers 23, 47, 71 and so on, but only while the sequence is showing the goal.
        if (x.w.actionTimer % 24 == 23 && sequence != nullptr && sequence->IsShowingGoal())
            GoalDashEffects(x, 1.0f);
    });
}

void GoalFlash(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start()) {
            x.w.status &= ~kStatusFacesRight;
            x.lg.AddBuff(kBuffAfterimage, 300, 10, 255, 0);
        }
        // Fires at timers 3, 75, 147 and so on, at a third of the size and without asking the
        // sequence.
        if (x.w.actionTimer % 72 == 3)
            GoalDashEffects(x, 1.0f / 3.0f);
    });
}

void PoseStart(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (!x.start())
            return;
        x.w.status &= ~kStatusFacesRight;
        // Clears the mark that PoseHold sets, so each new result pose can speak once.
        x.lg.resultVoicePlayed = 0;
        x.w.pushVector = x.w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
        x.w.gravityScale = 1.0f;
        x.w.topSpeed = 0.0f;
    });
}

void PoseHold(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        const int32_t state = sequence != nullptr ? sequence->GetResultState() : 0;
        const bool display = sequence != nullptr && sequence->HasResultDisplay();
        // A voice held back by the result state or the display leaves the mark at 0, so it can
        // still play on a later update. Without a sequence manager nothing holds it back.
        if (state >= 2 || display || x.lg.resultVoicePlayed != 0)
            return;
        x.lg.resultVoicePlayed = 1;
        x.lg.PlayResultVoice();
    });
}

void ResultVoice(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // Tests for exactly 1, since start() also accepts 0 and could start the voice twice.
        if (x.w.actionTimer != 1)
            return;
        const int32_t player = static_cast<int32_t>(x.lg.playerIndex);
        if (x.type == kGameTypeRedorore) {
            Voice(x.lg, "325");
            return;
        }
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        // With no sequence manager the rank is 0, which takes the last branch together with the
        // ranks other than 2 and 3.
        const int32_t rank = sequence != nullptr ? sequence->GetRankValue(player) : 0;
        if (rank == 2)
            Hub()->PlayVoiceRandom(player, "209", "210", nullptr);
        else if (rank == 3)
            Hub()->PlayVoiceRandom(player, "211", "212", nullptr);
        else
            Hub()->PlayVoiceRandom(player, "207", "208", nullptr);
    });
}

// ---- Standing still and the stun ----------------------------------------------------------

void StandStill(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start())
            x.w.speed = x.w.topSpeed = 0.0f;
    });
}

void Stun(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        // The dodgeball game times the stun with the action timer. The other types take their
        // timing from the stun debuff.
        if (x.type == kGameTypeRedorore) {
            if (x.start()) {
                x.lg.AddDebuff(kDebuffStun, 1200, 0, 0);
                ReserveSoundChannel(22);
            }
            // With a hit counter below 3 the stun lasts 63 frames, and from 3 on it lasts 96.
            const int32_t length = Hub()->GetHitCounter() < 3 ? 63 : 96;
            if (x.w.actionTimer >= length) {
                x.c.SetAction(kActionEat952);
                // The debuff was given with 1200, far beyond the 63 or 96 frames used here, so it
                // has to be taken away by hand when the stun ends.
                x.lg.RemoveDebuff(kDebuffStun);
                x.lg.AddBuff(kBuffInvincible, 54, 0, 0, 0);
            }
            return;
        }
        if (x.start())
            Hub()->PlaySeTimed(22, 180, 0, 0);
        const CharacterDebuffEntry* stun = x.lg.data->FindDebuff(kDebuffStun);
        // If the debuff has been taken away early, the stun ends through kActionEat952. Running to
        // full length, from an elapsed count of 179, ends it through kActionEatStop below.
        if (stun == nullptr) {
            x.c.SetAction(kActionEat952);
            return;
        }
        x.w.speed = x.w.topSpeed = 0.0f;
        if (stun->elapsed > 178) {
            x.c.SetAction(kActionEatStop);
            x.lg.enabled = 1;
        }
    });
}

}  // namespace

// The table needs at least 242 entries, as 241 is the highest one written. It must already hold
// the stand in entry 0 and the dodgeball's behaviour in 184, because both are saved from it here.
// Entries not named keep what they had.
void InstallPoseBehaviours(gameCharacter::ActionBehaviour* table)
{
    table[62] = Reel;
    table[80] = Reel;
    table[63] = Stagger;
    table[64] = Down;
    table[65] = Down;
    table[67] = Flattened;
    table[68] = SpinDown;
    table[69] = SpinDown;
    table[70] = SpinBounce;
    table[71] = Launched;
    table[72] = LaunchFall;
    table[73] = LaunchLand;
    table[74] = Bounce;
    table[75] = Dizzy;
    table[76] = Float;
    table[77] = Tripped;
    table[85] = HopTop;
    table[87] = GetUpDash;
    // Guards against saving one of the functions that call g_stand, which would make RunStand call
    // itself without end.
    if (table[0] != ChosenWait && table[0] != StartPose)
        g_stand = table[0];
    table[88] = WalkToStart;
    table[89] = ChosenWait;
    table[90] = StartPoseWalk;
    // On a second installation the entry already holds Action184. Saving that would make the
    // dodgeball branch call itself for ever, so the first saved behaviour is kept.
    if (table[184] != Action184)
        g_dodgeThrow184 = table[184];
    table[184] = Action184;
    table[91] = StartPose;
    table[95] = GoalRunStart;
    table[96] = GoalDash;
    table[97] = GoalFlash;
    // Each pose takes two neighbouring actions, an even one that resets and the odd one after it
    // that holds: 98 and 99, 232 and 233.
    for (uint16_t a : {98, 100, 102, 104, 232, 234, 236, 238})
        table[a] = PoseStart;
    for (uint16_t a : {99, 101, 103, 105, 233, 235, 237, 239})
        table[a] = PoseHold;
    table[106] = ResultVoice;
    table[240] = StandStill;
    table[241] = Stun;
}
