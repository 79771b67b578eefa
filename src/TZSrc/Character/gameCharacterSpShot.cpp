// The dodgeball special shot: the common sequence (start 192, leap out 193, the next ball
// 196/198, leap back 194), the laser charge and the cancel, and each of the ten kinds'
// aiming and firing actions (195..213) with the crane cursor, the Slide floor and the holds
// of the reflection and crane shots. Timing: a kind action ends at E (the start delay plus
// the first aim frames for the first shot, the second aim frames for a follow-up); "E - n"
// is the frame n before it. The markers and the two shot operations are
// gameCharacterSpShotMarker.cpp's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/detail/BallGameKit.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/detail/SpecialShotKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
#include "TZSrc/Stage/StageServices.h"

using namespace chara_kit;
using namespace ball_kit;
using namespace sp_kit;

namespace {

// Points are kept as int16_t, so the scale limits how far they reach: -10.0 is stored as -30000,
// and 32767 is passed just beyond 10.92 units. A larger scale would overflow at the field's edge.
constexpr float kUnits = 3000.0f;         // the special-shot work's points, per world unit
constexpr float kLeapHeight = 20.0f;

// Each kind's first action and its follow-up (none: 0), by kind.
constexpr uint16_t kFirstAction[kDodgeSpShotCount] = {
    kActionSpShotLaser,  kActionSpShotMeteor,   kActionSpShotThunder,  kActionSpShotTornado, kActionSpShotSlide,
    kActionSpShotRotate, kActionSpShotReflect,  kActionSpShotVertical, kActionSpShotPocket,  kActionSpShotCrane};
// A 0 here means the kind has no follow-up. KindOf, NextBall and InstallSpecialShotBehaviours each
// test for it before using the entry, so that 0 is not taken for an action number.
constexpr uint16_t kFollowUp[kDodgeSpShotCount] = {
    kActionSpShotLaserAgain,  kActionSpShotMeteorAgain,   kActionSpShotThunderAgain, 0, 0, kActionSpShotRotateAgain, 0,
    kActionSpShotVerticalAgain, kActionSpShotPocketAgain, 0};
// The leap to the launch point and back, by action frame: the start is taken on frames 2..5,
// the arc runs on frames 6..65 (the leap out turns to face right on frame 35), then the
// character stands on its point (and the leap out fires its kind's first action on frame 69).
constexpr int32_t kLeapTakeStart = 2, kLeapTakeStartLast = 5;
// The arc is 60 frames long, and Arc divides by that same 60 after subtracting 5. Changing these
// limits without changing Arc would start the leap away from its first point or stop it short of
// its last.
constexpr int32_t kLeapArc = 6, kLeapArcLast = 65;
constexpr int32_t kLeapTurn = 35;
constexpr int32_t kLeapFire = 69;

// The view of one character for one frame, built by With and handed to each action body. Its
// members are references, so writes land directly in the character's work, while first and t are
// plain copies that stay fixed for the whole body.
struct Ctx {
    gameCharacter& c;
    CharacterLogic& lg;
    CharacterWork& w;
    const DodgeSpecialShotParams& r;
    bool first;
    int32_t t;
    int32_t player() const { return static_cast<int32_t>(lg.playerIndex); }
    CharacterSpecialShotWork& s() const { return w.specialShot; }
    // For example, with a start delay of 30, a first aim of 60 and a second aim of 45, the first
    // shot ends at frame 90 and a follow-up at frame 45, since a follow-up has no start delay.
    int32_t end() const { return first ? r.firstShotStartDelayFrame + r.firstShotAimFrame : r.secondShotAimFrame; }
    // The character works out this frame itself, while HandOver and Rotate compare t with end()
    // directly. Both must agree on E, or the shot and what follows it would drift apart.
    bool at(int32_t n) const { return c.IsAtFrame(first, n); }
    bool window(int32_t a, int32_t n) const { return c.IsInFrameWindow(first, a, n); }
    // Returns a copy, so it must be called again after Steer to see the moved position, and
    // writing to the result does not move the character.
    CharacterVec3 p() const { return w.position; }
};

// Searches both tables for the action and reports through first which of the two held it, which
// later selects the timing. An unknown action gives -1 with first set to true, and KindAction then
// runs no kind body.
int32_t KindOf(uint16_t action, bool* first)
{
    for (int32_t k = 0; k < kDodgeSpShotCount; ++k) {
        if (kFirstAction[k] == action) {
            *first = true;
            return k;
        }
        // Without the test for 0, action number 0 would match the first kind that has no
        // follow-up.
        if (kFollowUp[k] != 0 && kFollowUp[k] == action) {
            *first = false;
            return k;
        }
    }
    *first = true;
    return -1;
}

// The frame shared by every action here: it checks the work and the data, builds the Ctx, runs the
// body and then the per-frame service. The common actions pass first as true because they read
// only t, not the shot timing.
template <typename Body>
void With(gameCharacter& c, bool first, Body body)
{
    CharacterWork* work = c.GetWork();
    if (work == nullptr || c.GetData() == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    // The timer is copied before the body runs, so a SetAction inside the body does not change x.t
    // for the tests that come after it.
    Ctx x{c, lg, *work, lg.data->GetParams()->dodgeSpecialShot, first, work->actionTimer};
    body(x);
    // This runs even when the body returned early, because a return inside the lambda leaves only
    // the lambda.
    GetBallGameServices().FrameSpecialShot(x.player());
}

// The erase-line frames d with the kind's reading of 255.
int32_t EraseFrames(const Ctx& x, int32_t fallback)
{
    // Only 255 selects the fallback. With Thunder's fallback of 20, a record of 255 gives 20, a
    // record of 10 gives 10, and a record of 0 stays 0, which keeps the markers up until E.
    return x.r.eraseLineFrameBeforeAttack == 255 ? fallback : x.r.eraseLineFrameBeforeAttack;
}

// Neither fraction reaches 0: phase 0 gives 1/60 and phase 59 gives 1. Fraction30 runs through its
// range twice in the same 60 steps, with phase 29 giving 1 and phase 30 starting again at 1/30.
float Fraction60(const Ctx& x) { return static_cast<float>(x.s().phase % 60 + 1) / 60.0f; }
float Fraction30(const Ctx& x) { return static_cast<float>(x.s().phase % 30 + 1) / 30.0f; }
// Wraps from 59 to 0. The phase lives in the character's work, so it carries on between actions
// unless a kind sets it on its first frame, as Tornado and Rotate do.
void AdvancePhase(Ctx& x) { x.s().phase = static_cast<uint8_t>(x.s().phase + 1 >= 60 ? 0 : x.s().phase + 1); }

void Scaled(const float in[3], float k, float out[3]) { out[0] = in[0] * k, out[1] = in[1] * k, out[2] = in[2] * k; }

void Count(Ctx& x)
{
    // The first shot resets the count left by an earlier special shot and then makes it 1. With a
    // shotCount of 3 the follow-ups bring it to 2 and 3, and NextBall leaps back once the count is
    // no longer below shotCount.
    if (x.first)
        x.s().shotCounter = 0;
    ++x.s().shotCounter;
}

void Jingle(const Ctx& x) { Hub()->PlayCharacterSe(x.lg.CharacterId()); }

// The out pointer is written before the work is checked, so it can be non-null while the result is
// false. Use it only after a true result.
bool Exists(int32_t player, gameCharacter** out = nullptr)
{
    gameCharacterManager* manager = Hub()->GetCharacterManager();
    gameCharacter* c = manager != nullptr ? manager->GetCharacter(player) : nullptr;
    if (out != nullptr)
        *out = c;
    return c != nullptr && c->GetWork() != nullptr;
}

// The held direction's angle in radians and the aim magnitude; false with none held.
bool HeldAim(const Ctx& x, float* a, float* s)
{
    const float heading = x.lg.GetInputHeading(1);
    // A negative heading means that no direction is held. Both outputs are still set to 0 then, so
    // a caller that ignores the result adds no movement.
    if (heading < 0.0f) {
        *a = 0.0f;
        *s = 0.0f;
        return false;
    }
    *a = heading * std::numbers::pi_v<float> / 180.0f;
    *s = x.c.GetAimMagnitude();
    return true;
}

// Takes the bound's getter as a member pointer so that the four field edges share one null check.
// Without a sequence manager the caller's fixed value stands in, normally 10 for x and 3.5 for z.
float FieldBound(float (MainGameSequenceManager::*bound)() const, float fallback)
{
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    return sequence != nullptr ? (sequence->*bound)() : fallback;
}

// The struck marks of every other present player not standing in a hit (status bit 12
// clear, not in actions 62..80) are cleared on the hit records of the given slots, so the
// shot can strike them again.
void ReopenHits(Ctx& x, std::initializer_list<int32_t> slots, bool byDebuff20)
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects == nullptr)
        return;
    for (int32_t other = 0; other < GameState::kPlayerCount; ++other) {
        gameCharacter* c = nullptr;
        if (other == x.player() || !Exists(other, &c))
            continue;
        const CharacterWork& ow = *c->GetWork();
        // The two modes skip different players. With byDebuff20 set, as Tornado uses it, only
        // debuff 20 protects a player and the hit status and actions are not looked at; otherwise
        // it is the other way round.
        if (byDebuff20 ? c->HasDebuff(20) : ((ow.status & kStatusHitReaction) || InRange(ow.action, kActionHit, kActionHitRecover)))
            continue;
        for (int32_t slot : slots) {
            // Each player has one bit in the hit record, counted up from kStruckMarkBit, so player
            // 2 is at kStruckMarkBit + 2. Only that bit is cleared, and the other players' marks
            // stay as they are.
            if (EffectHandle* hit = effects->FindHitEffectOf(x.w.effectHandles[slot]))
                hit->ClearFlags(1u << (EffectHandle::kStruckMarkBit + other));
        }
    }
}

// Puts a fresh ball of the remembered kind into the character's hands. It relies on Start having
// stored heldBallKind, because the original ball may already be gone when a later shot needs
// another.
void SpawnAndTake(Ctx& x)
{
    game_ItemManager* items = Hub()->GetItemManager();
    if (items == nullptr)
        return;
    const float at[3] = {x.w.position.x, x.w.position.y, x.w.position.z};
    const int32_t id = items->CreateItem(x.s().heldBallKind, at);
    // A negative id means that no item was created. The character then stays empty-handed, and
    // NextBall's wait ends through its frame limit.
    if (id >= 0)
        x.lg.TakeItem(x.lg.playerIndex, id, 0);
}

// ---- The common sequence --------------------------------------------------------------------

void Start(gameCharacter& c)
{
    // Frame 1 holds the one-time setup, and frame 2 only asks for the second, longer skill pause.
    // The mode mark, the stage darkening and the special shot notice switched on here are switched
    // off again by LeapBack on its first frame.
    With(c, true, [](Ctx& x) {
        BallGameServices& services = GetBallGameServices();
        MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        const bool pause = services.IsSkillPauseOn();
        if (x.t == 1) {
            if (pause) {
                if (sequence != nullptr)
                    sequence->RequestSkillPause(20, x.player());
                x.lg.visible = 1;
                x.w.spotlight = 0;
                x.lg.blinkShown = 1;
                x.w.skillPause = 1;
            }
            Se(9);
            Jingle(x);
            Voice(x.lg, "313");
            EffectAt burst;
            char name[64];
            x.lg.CodeName(name, "_bst");
            burst.name = name;
            burst.dy = 0.8f;
            burst.dz = -0.1f;
            burst.player = x.player();
            Play(x.w, burst);
            x.w.status |= kStatusModeMark;
            x.w.specialLock = 0x7fff;
            AddResult(2, x.lg.playerIndex, 1);
            // LeapBack reads this flag on its first frame and requests comment 5370 if it is still
            // 0, so it has to be cleared for every new special shot.
            x.w.specialFlag = 0;
            x.w.status &= ~kStatusGaugeFull;
            x.lg.cameraOffset = -2.0f;
            if (gameBGManager* background = Hub()->GetBGManager())
                background->SetStageDarkening(true);
            services.NotifySpecialShot(x.player(), true);
            // The kind is read now, while the first ball is still held. With no ball in hand, 0 is
            // stored and later spawns use kind 0.
            const gameItem* held = FindItem(x.w.heldItemHandle);
            x.s().heldBallKind = static_cast<uint8_t>(held != nullptr ? held->GetKind() : 0);
            RequestLiveComment(5330, x.player(), 30, 1);
            x.w.specialCounter = 0;
        } else if (x.t == 2 && pause) {
            x.lg.visible = 1;
            if (sequence != nullptr)
                sequence->RequestSkillPause(54, x.player());
        }
    });
}

// The 20-unit arc between two kept points over frames 6..65.
void Arc(Ctx& x, int16_t fromX, int16_t fromZ, int16_t toX, int16_t toZ)
{
    // Frame 6 gives 1/60, frame 35 gives exactly 0.5, the top of the arc at 20 units, and frame 65
    // gives 1. The clamp keeps the character on the line between the two points for any other
    // frame.
    const float t = std::clamp(static_cast<float>(x.t - 5) / 60.0f, 0.0f, 1.0f);
    const float ax = static_cast<float>(fromX) / kUnits, az = static_cast<float>(fromZ) / kUnits;
    const float bx = static_cast<float>(toX) / kUnits, bz = static_cast<float>(toZ) / kUnits;
    const float rise = std::sin(t * std::numbers::pi_v<float>) * kLeapHeight;
    x.w.position.x = ax + (bx - ax) * t;
    x.w.position.z = az + (bz - az) * t;
    x.w.position.y = rise + 0.1f;
    // The shadow height rises with the character and stays 0.05 below it. Leaving it on the ground
    // would separate the two during the leap.
    x.w.shadowY = rise + 0.05f;
    // The arc writes the position itself, so velocity, vertical speed and gravity are zeroed on
    // each frame to keep ordinary movement from adding to it. The gravity scale stays 0 through
    // the aiming and the shots until LeapBack restores it.
    x.w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
    x.w.verticalSpeed = 0.0f;
    x.w.gravityScale = 0.0f;
}

// Puts the character exactly on the kept point at height 0, since the arc ends 0.1 above it. It
// leaves gravityScale alone: LeapOut wants it to stay 0, and LeapBack sets it to 1 afterwards.
void StandOn(Ctx& x, int16_t px, int16_t pz)
{
    x.w.position = CharacterVec3{static_cast<float>(px) / kUnits, 0.0f, static_cast<float>(pz) / kUnits};
    x.w.shadowY = 0.0f;
    x.w.velocity = CharacterVec3{0.0f, 0.0f, 0.0f};
    x.w.verticalSpeed = 0.0f;
}

// Cuts toward zero, so a point is exact to within 1/3000 of a unit: 1.2345 becomes 3703 and reads
// back as about 1.2343.
int16_t Kept(float value) { return static_cast<int16_t>(static_cast<int32_t>(value * kUnits)); }

void LeapOut(gameCharacter& c)
{
    With(c, true, [](Ctx& x) {
        x.w.status |= kStatusRunSpecial;
        const int32_t kind = x.lg.data->GetParams()->dodgeSpShot;
        CharacterSpecialShotWork& s = x.s();
        // The points are rewritten on each of these frames, so the values from frame 5 are the
        // ones the arc uses. Any movement left over on frames 2 to 4 is therefore included.
        if (x.t >= kLeapTakeStart && x.t <= kLeapTakeStartLast) {
            s.startX = Kept(x.w.position.x);
            s.startZ = Kept(x.w.position.z);
            // The launch point fits the way each kind aims. The laser goes to the left edge but
            // keeps its depth, the slide and the vertical shot go to z 3.3, and the reflection and
            // crane kinds launch from where they stand, so their leap goes straight up and down.
            switch (kind) {
            case kSpShotLaserBeam: s.launchX = Kept(-10.0f), s.launchZ = s.startZ; break;
            case kSpShotTornado: s.launchX = s.startX, s.launchZ = 0; break;
            case kSpShotSlide: s.launchX = s.startX, s.launchZ = Kept(3.3f); break;
            case kSpShotVertical: s.launchX = 0, s.launchZ = Kept(3.3f); break;
            case kSpShotReflection:
            case kSpShotCranegame: s.launchX = s.startX, s.launchZ = s.startZ; break;
            default: s.launchX = Kept(-10.0f), s.launchZ = 0; break;
            }
        } else if (x.t >= kLeapArc && x.t <= kLeapArcLast) {
            Arc(x, s.startX, s.startZ, s.launchX, s.launchZ);
            // Frame 35 is the top of the arc, so the character turns to face right halfway through
            // the leap.
            if (x.t == kLeapTurn) {
                x.w.rotation.y = 0.0f;
                x.w.status |= kStatusFacesRight;
                if (kind == kSpShotSlide) {
                    if (gameItem* held = FindItem(x.w.heldItemHandle))
                        held->SetHandState(0, 1);
                }
            }
        } else if (x.t > kLeapArcLast) {
            StandOn(x, s.launchX, s.launchZ);
            // The frame is compared for equality, so the first action is set once, after a few
            // frames of standing. A kind outside the table falls back to the first entry instead
            // of reading past the array.
            if (x.t == kLeapFire)
                x.c.SetAction(kind >= 0 && kind < kDodgeSpShotCount ? kFirstAction[kind] : kFirstAction[0]);
        }
    });
}

void LeapBack(gameCharacter& c)
{
    With(c, true, [](Ctx& x) {
        CharacterSpecialShotWork& s = x.s();
        if (x.t == 1) {
            x.w.status &= ~kStatusModeMark;
            GetBallGameServices().NotifySpecialShot(x.player(), false);
            if (gameBGManager* background = Hub()->GetBGManager())
                background->SetStageDarkening(false);
            if (x.w.specialFlag == 0)
                RequestLiveComment(5370, -1, 30, 1);
        } else if (x.t >= kLeapTakeStart && x.t <= kLeapTakeStartLast) {
            // The launch point is taken again because Steer may have moved the character while
            // aiming. The arc back then begins where the character really is, while startX and
            // startZ still hold the point kept by LeapOut.
            s.launchX = Kept(x.w.position.x);
            s.launchZ = Kept(x.w.position.z);
        } else if (x.t >= kLeapArc && x.t <= kLeapArcLast) {
            Arc(x, s.launchX, s.launchZ, s.startX, s.startZ);
        } else if (x.t > kLeapArcLast) {
            StandOn(x, s.startX, s.startZ);
            // Gravity comes back only after StandOn has put the character on the ground with no
            // speed left. Restoring it during the arc would pull against the written positions.
            x.w.gravityScale = 1.0f;
            x.c.SetAction(kActionStand);
            x.w.status &= ~kStatusRunSpecial;
        }
    });
}

void CraneHold(Ctx& x);
void ReflectionHold(Ctx& x);

// Serves both next-ball actions. An ordinary kind spawns a ball on frame 1 and starts its
// follow-up as soon as the ball is held, while the crane and reflection kinds branch off into
// their own holds.
void NextBall(gameCharacter& c)
{
    With(c, true, [](Ctx& x) {
        const int32_t kind = x.lg.data->GetParams()->dodgeSpShot;
        if (kind == kSpShotCranegame) {
            CraneHold(x);
            return;
        }
        if (kind == kSpShotReflection) {
            ReflectionHold(x);
            return;
        }
        if (x.t == 1) {
            // The count was raised when the last shot was made. With a shotCount of 2, one shot
            // made leaves 1 < 2 and another ball appears; after the second, 2 < 2 fails and the
            // character leaps back at once.
            if (x.s().shotCounter < x.r.shotCount) {
                SpawnAndTake(x);
            } else {
                x.c.SetAction(kActionSpShotLeapBack);
                return;
            }
        }
        // Ends the wait when the ball is never taken. It also ends it for a kind without a
        // follow-up action, which would otherwise stay here with a ball in hand.
        if (x.t >= 120) {
            x.c.SetAction(kActionSpShotLeapBack);
            return;
        }
        const uint32_t caught = kStatusInHand | kStatusHolding;
        // Both status bits must be set, hence the comparison with the whole mask instead of a
        // plain test for non-zero. The check starts on frame 2, the frame after the ball was
        // spawned.
        if (x.t > 1 && (x.w.status & caught) == caught && kind >= 0 && kind < kDodgeSpShotCount && kFollowUp[kind] != 0)
            x.c.SetAction(kFollowUp[kind]);
    });
}

// ---- The laser charge and the hand-over ---------------------------------------------------------

void LaserCharge(Ctx& x, int32_t kind)
{
    // Slide and reflection use sound 83, tornado and crane use neither sound, and the other kinds
    // use 82. StopCharge ends both groups, so it does not need to know the kind.
    if (kind == kSpShotSlide || kind == kSpShotReflection)
        Se(83);
    else if (kind != kSpShotTornado && kind != kSpShotCranegame)
        Se(82);
    if (kind == kSpShotSlide)
        return;
    float at[3] = {x.w.position.x, x.w.position.y, x.w.position.z};
    // The charge sits at the ball when one is held. The character's own position is set first, so
    // a missing ball still leaves a usable point.
    if (const gameItem* held = FindItem(x.w.heldItemHandle))
        held->GetPosition(at);
    const float point[3] = {at[0] + 0.6f, at[1] - 0.25f, at[2] - 0.2f};
    // The old effect is ended before the slot is overwritten, or its handle would be lost and
    // nothing here could stop it. Slide later uses the same slot for a floor effect.
    x.lg.EndEffectSlot(35, nullptr);
    x.w.effectHandles[35] = x.lg.PlayShotEffect("laser_charge", point, 0, 13);
}

// Must run before the shot puts its own effect into slot 35. In Slide, for example, calling it
// after LaunchFloor would end the floor's effect in place of the charge.
void StopCharge(Ctx& x)
{
    StopSeGroup(82);
    StopSeGroup(83);
    x.lg.EndEffectSlot(35, nullptr);
}

// After its end (kind 5: after its beams have grown) a kind hands over to the next ball.
void HandOver(Ctx& x, int32_t tail)
{
    // The equality test makes the change happen on a single frame. A tail of 1 leaves frame E to
    // the shot itself, so whatever a kind does at E is finished before the next action begins.
    if (x.t == x.end() + tail)
        x.c.SetAction(x.first ? kActionSpShotNextBall : kActionSpShotNextBallAgain);
}

// ---- Helpers of the kinds ------------------------------------------------------------------------

void HideGuide(int32_t g)
{
    // Guides are looked up under owner 0, not under the player. A guide that is not there is
    // skipped, so kinds may call this on both E - d and E.
    game_EventManager* events = Hub()->GetEventManager();
    if (game_EventBase* item = events != nullptr ? events->FindEventItem(kGuideItem + g, 0) : nullptr)
        item->SetPhase(2);
}

// The lowest two bits of moveDirection are separate switches: 1 passes (1, 0), 2 passes (0, 1) and
// 3 passes both. Higher bits are ignored.
void Steer(Ctx& x) { x.lg.SteerSpecialShotMove(x.r.moveDirection & 1, (x.r.moveDirection >> 1) & 1); }

// A guide's number is its place in the angle list, and lengths is read with the same index. The
// lengths array needs at least as many entries as there are angles, and PulseGuides must get the
// same order.
void PlaceGuides(Ctx& x, const float origin[3], std::initializer_list<float> angles, const float* lengths)
{
    int32_t g = 0;
    for (float angle : angles) {
        x.lg.PlaceShotGuide(g, origin, angle, lengths[g]);
        ++g;
    }
}

// The pulse comes from the shared phase, so the caller has to call AdvancePhase on each aiming
// frame or the guides stand still.
void PulseGuides(Ctx& x, const float origin[3], std::initializer_list<float> angles, const float* lengths)
{
    int32_t g = 0;
    for (float angle : angles) {
        x.lg.UpdateShotGuide(g, origin, angle, lengths[g], Fraction60(x));
        ++g;
    }
}

// The meteor's centre and the pocket point move with the held direction inside the field.
void MoveAimPoint(const Ctx& x, float point[3])
{
    float a, s;
    if (!HeldAim(x, &a, &s))
        return;
    // The axes are limited separately, so an aim pushed diagonally into an edge still slides along
    // it. With a heading of 90 and a magnitude of 0.1, x stays and z grows by 0.1 until it meets
    // its bound. The height is left untouched.
    point[0] = std::clamp(point[0] + std::cos(a) * s, FieldBound(&MainGameSequenceManager::GetFieldMinX, -10.0f),
                          FieldBound(&MainGameSequenceManager::GetFieldMaxX, 10.0f));
    point[2] = std::clamp(point[2] + std::sin(a) * s, FieldBound(&MainGameSequenceManager::GetFieldMinZ, -3.5f),
                          FieldBound(&MainGameSequenceManager::GetFieldMaxZ, 3.5f));
}

// ---- Kind 0: laser beam ------------------------------------------------------------------------

void LaserBeam(Ctx& x)
{
    const int32_t d = EraseFrames(x, 0);
    // The guides start at x 0 and run both ways, so each covers half of the beam's length plus
    // 0.75. A collision length of 20 gives two guides of 10.75.
    const float lengths[2] = {x.r.collisionSize[2] * 0.5f + 0.75f, x.r.collisionSize[2] * 0.5f + 0.75f};
    const float origin[3] = {0.0f, x.p().y, x.p().z};
    if (x.t == 1) {
        x.lg.PlaceLineMarker(0, x.r.collisionSize);
        PlaceGuides(x, origin, {0.0f, std::numbers::pi_v<float>}, lengths);
        LaserCharge(x, 0);
    }
    if (x.window(0, d)) {
        Steer(x);
        const float at[3] = {x.p().x, x.p().y, x.p().z};
        x.lg.MoveLineMarker(0, at);
        // The position is read again because Steer has just run. Using origin from the top of the
        // function would leave the guides one frame behind the beam marker.
        const float from[3] = {0.0f, x.p().y, x.p().z};
        PulseGuides(x, from, {0.0f, std::numbers::pi_v<float>}, lengths);
        AdvancePhase(x);
    }
    // The markers go at E - d, and once more at E so that none remains when the shot starts. With
    // d at 0 the two frames are the same.
    if (x.at(d) || x.at(0)) {
        x.lg.HideLineMarker(0);
        HideGuide(0);
        HideGuide(1);
    }
    if (x.at(0)) {
        x.lg.ReleaseShot(0);
        StopCharge(x);
        x.lg.StartShot(kSpShotLaserBeam);
        Count(x);
        Se(135);
    }
    HandOver(x, 1);
}

// ---- Kind 1: meteor ------------------------------------------------------------------------------

void Meteor(Ctx& x)
{
    const int32_t d = EraseFrames(x, 0);
    float size[3];
    Scaled(x.r.collisionSize, 1.21f, size);
    // The lengths alternate between the z and x sizes to match the angles 0, 90, 180 and 270
    // below, so changing the order of one list means changing the other.
    const float lengths[4] = {x.r.collisionSize[2] + 0.15f, x.r.collisionSize[0] + 0.15f,
                              x.r.collisionSize[2] + 0.15f, x.r.collisionSize[0] + 0.15f};
    const std::initializer_list<float> angles = {0.0f, std::numbers::pi_v<float> / 2, std::numbers::pi_v<float>, 3 * std::numbers::pi_v<float> / 2};
    if (x.t == 1) {
        x.lg.PlaceTargetMarker(x.player(), 0, size);
        float centre[3];
        x.lg.GetTargetMarkerCentre(centre, x.player(), 0);
        PlaceGuides(x, centre, angles, lengths);
        LaserCharge(x, 1);
    }
    if (x.window(0, d)) {
        float centre[3];
        // The marker itself stores the aim: its centre is read back, moved and written again on
        // each frame. Hiding or replacing it before the aiming ends would lose the chosen point.
        x.lg.GetTargetMarkerCentre(centre, x.player(), 0);
        MoveAimPoint(x, centre);
        x.lg.UpdateTargetMarker(x.player(), 0, centre, size, Fraction30(x));
        PulseGuides(x, centre, angles, lengths);
        AdvancePhase(x);
    }
    if (x.at(20)) {
        x.lg.ReleaseShot(1);
        StopCharge(x);
    }
    // Here the strike belongs to E - d, together with the hiding of the marker, unlike the laser,
    // which always fires at E. The ball has its own moment, 20 frames before E.
    if (x.at(d)) {
        x.lg.HideTargetMarker(x.player(), 0);
        for (int32_t g = 0; g < kGuides; ++g)
            HideGuide(g);
        Count(x);
        x.lg.StartShot(kSpShotMeteor);
        Se(125);
    }
    HandOver(x, 1);
}

// ---- Kind 2: thunder -----------------------------------------------------------------------------

bool IsThunderTarget(const Ctx& x, int32_t other, gameCharacter** c)
{
    // The order of the tests matters, because the character is filled in by Exists and its guts
    // can be read only after that. A player with no guts left is not a target.
    return other != x.player() && Exists(other, c) && (*c)->GetData()->GetGuts() >= 1;
}

void TargetPoint(const gameCharacter& c, int32_t i, float out[3])
{
    const CharacterWork& w = *c.GetWork();
    out[0] = w.position.x;
    // Each player's circle gets its own height, so circles that overlap do not lie in the same
    // plane: index 0 gives 0.06, index 1 gives 0.05 and index 3 gives 0.03.
    out[1] = 0.03f + 0.01f * static_cast<float>(3 - i);
    out[2] = w.position.z;
}

// Marks every other player who still has guts, lets the markers chase them, throws one ball for
// each circle and strikes at E. The markers are keyed by the target's player number, not by the
// shooter's.
void Thunder(Ctx& x)
{
    const int32_t d = EraseFrames(x, 20);
    float size[3];
    Scaled(x.r.collisionSize, 1.21f, size);
    game_EventManager* events = Hub()->GetEventManager();
    if (x.t == 1) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = nullptr;
            if (!IsThunderTarget(x, i, &c))
                continue;
            float at[3];
            TargetPoint(*c, i, at);
            x.lg.PlaceTargetMarker(i, 0, size);
            x.lg.UpdateTargetMarker(i, 0, at, size, 0.0f);
        }
        LaserCharge(x, 2);
    }
    if (x.window(0, d)) {
        // This kind counts the phase from 0 to 30 by itself, so the fraction below does reach both
        // 0 and 1, which Fraction30 would not.
        x.s().phase = static_cast<uint8_t>(x.s().phase >= 30 ? 0 : x.s().phase + 1);
        const float t = static_cast<float>(x.s().phase) / 30.0f;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = nullptr;
            if (i == x.player() || !Exists(i, &c))
                continue;
            // The guts are checked apart from the existence here, because a player who runs out
            // during the aiming still has a marker that must be hidden.
            if (c->GetData()->GetGuts() < 1) {
                x.lg.HideTargetMarker(i, 0);
                continue;
            }
            float at[3];
            TargetPoint(*c, i, at);
            // On the first frames the marker is put right on its player. From frame 5 on it can
            // only follow, so a player who moves faster than moveSpeed gets away from it.
            if (x.t < 5) {
                x.lg.UpdateTargetMarker(i, 0, at, size, t);
                continue;
            }
            // The marker chases its player at the shot's move speed.
            float centre[3];
            x.lg.GetTargetMarkerCentre(centre, i, 0);
            const float dx = at[0] - centre[0], dz = at[2] - centre[2];
            const float distance = std::sqrt(dx * dx + dz * dz);
            // The step is never longer than what remains, so the marker stops on the player
            // without swinging past. With offsets of 3 and 4 the distance is 5, and a moveSpeed of
            // 0.1 moves the marker by 0.06 and 0.08.
            const float step = std::min(distance, x.r.moveSpeed);
            if (distance > 0.0f) {
                centre[0] += dx / distance * step;
                centre[2] += dz / distance * step;
            }
            x.lg.UpdateTargetMarker(i, 0, centre, size, t);
        }
    }
    if (x.at(20)) {
        bool more = false;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            gameCharacter* c = nullptr;
            game_EventBase* circle = nullptr;
            if (i != x.player() && Exists(i, &c) && events != nullptr)
                circle = events->FindEventItem(kTargetItem, i);
            if (circle == nullptr)
                continue;
            // The ball is linked to its circle before it is released and before SpawnAndTake puts
            // another in hand. Linking later would tie this circle to the ball meant for the next
            // one.
            circle->SetLinkedItem(x.w.heldItemHandle);
            x.lg.ReleaseShot(2);
            more = false;
            // Looks ahead for another player with a circle, so a new ball is made only when
            // someone is left to receive it. With three circles, two balls are spawned in addition
            // to the held one, and the hand is empty after the last throw.
            for (int32_t j = i + 1; j < GameState::kPlayerCount; ++j) {
                gameCharacter* later = nullptr;
                if (j != x.player() && Exists(j, &later) && events->FindEventItem(kTargetItem, j) != nullptr)
                    more = true;
            }
            if (more)
                SpawnAndTake(x);
        }
        StopCharge(x);
    }
    if (x.at(d)) {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            if (i != x.player() && Exists(i))
                x.lg.HideTargetMarker(i, 0);
        }
    }
    if (x.at(0)) {
        Count(x);
        x.lg.StartShot(kSpShotThunder);
        Se(127);
    }
    HandOver(x, 1);
}

// ---- Kind 3: tornado -----------------------------------------------------------------------------

void Tornado(Ctx& x)
{
    const float none[3] = {0.0f, 0.0f, 0.0f};
    game_EffectManager* effects = Hub()->GetEffectManager();
    float circle[3];
    // The centre is read before Steer and the marker update of this frame, so the strike effect
    // below appears where the marker stood at the end of the previous frame.
    x.lg.GetTargetMarkerCentre(circle, x.player(), 0);
    if (x.t == 1) {
        x.lg.PlaceTargetMarker(x.player(), 0, none);
        EffectObjectBase* field = x.lg.PlayShotEffect("TField", circle, 0, 13);
        if (effects != nullptr && field != nullptr)
            effects->SetEffectFloatParam(field, 0.3f);
        x.lg.PlayShotEffect("tornado", circle, 0, 13);
        LaserCharge(x, 3);
        x.s().phase = 30;
    }
    if (x.window(0, 0)) {
        Steer(x);
        // The phase counts down from 30 to 0 and starts again at 30, so the marker's fraction
        // falls from 1 to 0, while the other kinds' fractions rise.
        x.s().phase = static_cast<uint8_t>(x.s().phase == 0 ? 30 : x.s().phase - 1);
        const float at[3] = {x.p().x, x.p().y, x.p().z};
        x.lg.UpdateTargetMarker(x.player(), 0, at, none, std::min<float>(x.s().phase, 30.0f) / 30.0f);
    }
    // The strike is counted from the start delay and not back from E: a delay of 30 puts it on
    // frame 50, however long the aiming lasts. The whirl is therefore already hitting before the
    // ball is released.
    const int32_t strike = x.r.firstShotStartDelayFrame + 20;
    if (x.t == strike) {
        const float at[3] = {circle[0], circle[1] + 1.0f, circle[2]};
        x.lg.EndEffectSlot(36, nullptr);
        x.w.effectHandles[36] = x.lg.PlayShotEffect("spshoot_300F", at, 0, 13);
        if (effects != nullptr && x.w.effectHandles[36] != nullptr)
            effects->ActivateShapedEffectHit(x.w.effectHandles[36], x.r.collisionShape, x.r.collisionSize,
                                             x.r.firstShotStartDelayFrame + x.r.firstShotAimFrame, 3, 11, nullptr);
    }
    // Runs on each frame from the strike to E, so one lasting hit effect can strike the same
    // player again. Here a player is passed over only while carrying debuff 20.
    if (x.t >= strike && x.t <= x.end())
        ReopenHits(x, {36}, true);
    if (x.at(20)) {
        x.lg.ReleaseShot(3);
        x.lg.HideTargetMarker(x.player(), 0);
    }
    if (x.at(0)) {
        StopCharge(x);
        Count(x);
        x.lg.StartShot(kSpShotTornado);
    }
    HandOver(x, 1);
}

// ---- Kind 4: slide -------------------------------------------------------------------------------

game_EventBase* FloorItem(const Ctx& x, int32_t item)
{
    game_EventManager* events = Hub()->GetEventManager();
    return events != nullptr ? events->FindEventItem(item, x.player()) : nullptr;
}

// Starts one floor moving, with everything chosen by the item: kFloorItem goes right and uses slot
// 35, the next item goes left and uses slot 36. SlideFloor and CancelSpecialShot rely on these
// same slots.
void LaunchFloor(Ctx& x, int32_t item)
{
    game_EventBase* floor = FloorItem(x, item);
    if (floor == nullptr)
        return;
    char name[64];
    x.lg.CodeName(name, "_floor1");
    float at[3] = {x.p().x, x.p().y, x.p().z};
    floor->UpdatePosition(at);
    const float point[3] = {at[0], at[1] + 1.0f, at[2]};
    const int32_t slot = item == kFloorItem ? 35 : 36;
    x.lg.EndEffectSlot(slot, nullptr);
    x.w.effectHandles[slot] = x.lg.PlayShotEffect(name, point, 0, 13);
    x.lg.ArmShotHit(4, x.w.effectHandles[slot], x.r.collisionSize, nullptr, 1);
    const float sign = item == kFloorItem ? 1.0f : -1.0f;
    // The area is shifted by half the floor's width toward the side it moves to: a width of 2
    // gives +1 for the right floor and -1 for the left one.
    const float area[3] = {sign * 0.5f * x.r.collisionSize[0], -0.5f, -3.3f};
    const float scale[3] = {0.0f, 0.0f, 0.0f};
    x.lg.SetUpMarkerItem(floor, area, scale, 1);
    floor->SetMoveVelocity(sign * 10.0f, 0.0f, 0.0f);
    floor->SetMoveFlag(1);
}

void Slide(Ctx& x)
{
    if (x.t == 1) {
        x.lg.PlaceLineMarker(0, x.r.collisionSize);
        const float at[3] = {x.p().x, x.p().y, x.p().z};
        x.lg.MoveLineMarker(0, at);
        x.lg.RotateLineMarker(0, x.r.collisionSize, std::numbers::pi_v<float>);
        LaserCharge(x, 4);
    }
    if (x.window(0, 0)) {
        Steer(x);
        // Depth is fixed at 0 here, so the marker follows only the character's x and stays centred
        // across the field.
        const float at[3] = {x.p().x, x.p().y, 0.0f};
        x.lg.MoveLineMarker(0, at);
    }
    const int32_t side = x.c.GetCourtEdgeSide();
    if (x.at(0)) {
        x.lg.HideLineMarker(0);
        StopCharge(x);
        Count(x);
        // Side 1 sends only the right floor now, side 2 only the left one, and any other value
        // sends both together.
        if (side != 2)
            LaunchFloor(x, kFloorItem);
        if (side != 1)
            LaunchFloor(x, kFloorItem + 1);
        // A value of 100 makes SlideFloor use its full speed of 10 from the start. Any smaller
        // value would make it build the speed up.
        x.s().cursorByte = 100;
        x.lg.ReleaseShot(4);
        x.lg.StartShot(kSpShotSlide);
        Hub()->PlaySeTimed(130, 300, 0, 0);
    }
    // Sends the floor that was held back at E, five frames later and in the other direction. When
    // both floors went at once, neither branch applies.
    if (x.t == x.r.firstShotStartDelayFrame + x.r.firstShotAimFrame + 5) {
        if (side == 1)
            LaunchFloor(x, kFloorItem + 1);
        else if (side == 2)
            LaunchFloor(x, kFloorItem);
    }
}

void SlideFloor(gameCharacter& c)
{
    With(c, true, [](Ctx& x) {
        game_EventBase* floors[2] = {FloorItem(x, kFloorItem), FloorItem(x, kFloorItem + 1)};
        if (x.t <= 300) {
            float at[2][3] = {};
            for (int32_t i = 0; i < 2; ++i) {
                if (floors[i] != nullptr)
                    floors[i]->UpdatePosition(at[i]);
            }
            // The hits are opened again on each frame for both slots, leaving out players who are
            // in a hit reaction, so a player who has recovered can be struck again by the same
            // floor.
            ReopenHits(x, {35, 36}, false);
            const uint8_t b = x.s().cursorByte;
            // The byte keeps ten times the speed, and each frame takes nine tenths of the old
            // speed plus 1. From 0 the speeds run 1.0, 1.9 and 2.71, stored as 10, 19 and 27.
            float speed = static_cast<float>(b) / 10.0f * 0.9f + 1.0f;
            if (b >= 100) {
                speed = 10.0f;
            } else {
                x.s().cursorByte = static_cast<uint8_t>(std::min(100, static_cast<int32_t>(10.0f * speed)));
            }
            for (game_EventBase* floor : floors) {
                if (floor == nullptr)
                    continue;
                float v[3];
                floor->GetMoveVelocity(v);
                // Only the size of the speed is replaced. The sign is taken from the present
                // velocity, so each floor keeps its direction, and a velocity of 0 counts as
                // moving right.
                floor->SetMoveVelocity(v[0] < 0.0f ? -speed : speed, 0.0f, 0.0f);
            }
            const int32_t chara = x.lg.CharacterId();
            const int32_t every = chara == 10 ? 6 : (chara == 55 ? 10 : 0);
            // With an interval of 6 this is true on frames 1, 7 and 13. The test for 0 comes first
            // because other characters have no interval and the remainder would divide by zero.
            if (every != 0 && x.t % every == 1) {
                char name[64];
                x.lg.CodeName(name, "_ptc");
                for (const float* p : at) {
                    const float point[3] = {p[0], p[1] + 0.5f, p[2]};
                    x.lg.PlayShotEffect(name, point, 0, 0);
                }
                if (chara == 55)
                    Jingle(x);
            }
            if (chara == 10)
                ReserveSoundChannel(124);
            return;
        }
        x.w.effectHandles[35] = nullptr;
        x.w.effectHandles[36] = nullptr;
        for (game_EventBase* floor : floors) {
            if (floor == nullptr)
                continue;
            float last[3] = {0.0f, 0.0f, 0.0f};
            // The last position is read while the floor is still following, then the following is
            // switched off and that position becomes the fixed offset. In another order the floor
            // could jump away from where it stopped.
            floor->UpdatePosition(last);
            floor->SetPhase(2);
            floor->SetFollow(0, 0);
            floor->SetOffset(last[0], last[1], last[2]);
            floor->SetAreaParam0(0.0f);
        }
        StopSeGroup(130);
        x.c.SetAction(kActionSpShotLeapBack);
    });
}

// ---- Kind 5: rotate ------------------------------------------------------------------------------

void RotateBeams(Ctx& x)
{
    static const float kEdges[4][2][3] = {
        {{-10.0f, 0.0f, -3.5f}, {-10.0f, 0.0f, 3.5f}},
        {{-10.0f, 0.0f, -3.5f}, {10.0f, 0.0f, -3.5f}},
        {{-10.0f, 0.0f, 3.5f}, {10.0f, 0.0f, 3.5f}},
        {{10.0f, 0.0f, -3.5f}, {10.0f, 0.0f, 3.5f}},
    };
    // The lines are 120 degrees apart and turn together with cursorAngle. The angle is measured
    // from the z axis, which is why x uses the sine and z the cosine.
    for (int32_t k = 0; k < kRotateLines; ++k) {
        const float phi = static_cast<float>(x.s().cursorAngle + 120 * k) * std::numbers::pi_v<float> / 180.0f;
        const float to[3] = {std::sin(phi) * 20.0f, 0.0f, std::cos(phi) * 20.0f};
        float length = 40.0f;
        for (const auto& edge : kEdges) {
            float p[3] = {0.0f, 0.0f, 0.0f};
            if (SegmentCrossing(p, to, edge[0], edge[1])) {
                // The line is centred on the origin, so its length is twice the distance to the
                // edge. At angle 0 it meets z 3.5 and becomes 7 long; at 90 degrees it meets x 10
                // and becomes 20. The starting value of 40 remains only if no edge is crossed.
                length = 2.0f * std::sqrt(p[0] * p[0] + p[2] * p[2]);
                break;
            }
        }
        const float size[3] = {x.r.collisionSize[0], x.r.collisionSize[1], length};
        x.lg.RotateLineMarker(k, size, phi);
    }
}

void Rotate(Ctx& x)
{
    const int32_t d = EraseFrames(x, 2);
    const int32_t speed = x.r.rotateSpeedPerSec == 65535 ? 90 : x.r.rotateSpeedPerSec;
    const float lengths[2] = {2.15f, 2.15f};
    const float guideAt[3] = {0.0f, 0.03f, 0.0f};
    game_EventManager* events = Hub()->GetEventManager();
    if (x.t == 1) {
        const float none[3] = {0.0f, 0.0f, 0.0f};
        for (int32_t k = 0; k < kRotateLines; ++k)
            x.lg.PlaceLineMarker(k, none);
        if (game_EventBase* circle = events != nullptr ? events->FindEventItem(kTargetItem, x.player()) : nullptr) {
            const float area[3] = {0.0f, 0.03f, 0.0f};
            const float scale[3] = {1.25f, 1.25f, 1.25f};
            x.lg.SetUpMarkerItem(circle, area, scale, 1);
            circle->AttachObject(0, "SPShoot_CircleA_Edge.hip", 1.0f);
            circle->SetOffset(0.0f, 0.02f, 0.0f);
        }
        for (int32_t k = 0; k < kRotateLines; ++k) {
            // Each line lies 0.005 higher than the one before, because they all cross at the
            // centre and would otherwise share one plane there.
            const float at[3] = {0.0f, 0.005f * static_cast<float>(k + 1), 0.0f};
            x.lg.MoveLineMarker(k, at);
        }
        PlaceGuides(x, guideAt, {std::numbers::pi_v<float> / 2, 3 * std::numbers::pi_v<float> / 2}, lengths);
        LaserCharge(x, 5);
        x.s().cursorByte = 0;
        x.s().phase = 0;
        // The angle is reset only for the first shot, so a follow-up goes on turning from where
        // the last one stopped.
        if (x.first)
            x.s().cursorAngle = 0;
    }
    if (x.window(0, d)) {
        PulseGuides(x, guideAt, {std::numbers::pi_v<float> / 2, 3 * std::numbers::pi_v<float> / 2}, lengths);
        AdvancePhase(x);
    }
    // For the first shot only the upper limit is tested, so the lines already turn during the
    // start delay. A follow-up has no delay and uses the ordinary window.
    const bool aiming = x.first ? x.t <= x.end() - d : x.window(0, d);
    if (aiming) {
        x.lg.StepSpin(speed);
        RotateBeams(x);
    }
    if (x.at(20))
        x.lg.ReleaseShot(5);
    if (x.at(0)) {
        StopCharge(x);
        x.lg.StartShot(kSpShotRotate);
        char name[64];
        x.lg.CodeName(name, "_rotatk1");
        const float centre[3] = {0.0f, 0.0f, 0.0f};
        x.lg.PlayShotEffect(name, centre, 0, 0);
        const float theta = static_cast<float>(x.s().cursorAngle) * std::numbers::pi_v<float> / 180.0f;
        // The pace gets smaller as the attack gets longer: an attackFrame of 70 gives 0.1. An
        // attackFrame of 0 gives a pace of 0 in place of a division by zero.
        const float pace = x.r.attackFrame != 0 ? 7.0f / static_cast<float>(x.r.attackFrame) : 0.0f;
        for (int32_t alpha = 90; alpha <= 390; alpha += 60) {
            SpawnAndTake(x);
            const float a = static_cast<float>(alpha) * std::numbers::pi_v<float> / 180.0f - theta;
            const float from[3] = {0.0f, 0.6f, 0.0f};
            const float velocity[3] = {std::cos(a) * pace, 0.0f, std::sin(a) * pace};
            GetBallGameServices().SpawnItem(x.w.heldItemHandle, item_crashball, from, velocity, 30, 0, 0, 0);
            x.lg.ReleaseAndTakeReserve();
        }
        Count(x);
        Se(146);
        Jingle(x);
    }
    const int32_t n = x.t - x.end();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (n >= 0 && effects != nullptr) {
        for (int32_t slot = 35; slot <= 37; ++slot) {
            if (x.w.effectHandles[slot] == nullptr)
                continue;
            if (n < x.r.attackFrame) {
                // The beams grow to full length over the attack. With an attackFrame of 11 the
                // factor is 0 at E, 0.5 five frames later and 1 after ten, and the hit ends on the
                // eleventh. An attackFrame of 1 uses 1 directly, since the divisor would be 0.
                const float grow = x.r.attackFrame > 1 ? static_cast<float>(n) / static_cast<float>(x.r.attackFrame - 1)
                                                       : 1.0f;
                const float size[3] = {x.r.collisionSize[0], x.r.collisionSize[1], x.r.collisionSize[2] * grow};
                effects->SetEffectHitSize(x.w.effectHandles[slot], size);
            } else if (n == x.r.attackFrame) {
                effects->EndEffectHit(x.w.effectHandles[slot]);
            }
        }
    }
    // Stays last because it can fall on the very frame that ends the hits above. The minimum of 1
    // keeps the hand-over after frame E even when attackFrame is 0.
    HandOver(x, std::max<int32_t>(x.r.attackFrame, 1));
}

// ---- Kind 6: reflection --------------------------------------------------------------------------

int32_t TurnDiagonal(int32_t previous, float held)
{
    // A held diagonal is taken as it is. A straight direction only mirrors a diagonal that points
    // away from it: holding 0 turns 135 into 45 and 225 into 315, and leaves 45 alone. Any other
    // heading, including a negative one for no input, keeps the previous diagonal.
    const int32_t h = static_cast<int32_t>(held);
    if (h == 45 || h == 135 || h == 225 || h == 315)
        return h;
    auto swap = [previous](int32_t from, int32_t to, int32_t from2, int32_t to2) {
        return previous == from ? to : (previous == from2 ? to2 : previous);
    };
    switch (h) {
    case 0: return swap(135, 45, 225, 315);
    case 90: return swap(315, 45, 225, 135);
    case 180: return swap(45, 135, 315, 225);
    case 270: return swap(45, 315, 135, 225);
    default: return previous;
    }
}

// Within 0.3 of a court edge, a diagonal that points outward is mirrored inward. The four tests
// run in sequence on the updated value, so in the corner of high x and high z an aim of 45 becomes
// 135 and then 225.
int32_t GuardDiagonal(int32_t d, float x, float z)
{
    const float w = GetCourtHalfWidth(), h = GetCourtHalfDepth();
    if (x < -w + 0.3f)
        d = d == 135 ? 45 : (d == 225 ? 315 : d);
    if (x > w - 0.3f)
        d = d == 45 ? 135 : (d == 315 ? 225 : d);
    if (z < -h + 0.3f)
        d = d == 225 ? 135 : (d == 315 ? 45 : d);
    if (z > h - 0.3f)
        d = d == 45 ? 315 : (d == 135 ? 225 : d);
    return d;
}

void Reflection(Ctx& x)
{
    const float sx = x.r.collisionSize[0];
    const float scale[3] = {sx, sx, sx};
    const float lengths[4] = {2.15f, 2.15f, 2.15f, 2.15f};
    const std::initializer_list<float> angles = {std::numbers::pi_v<float> / 4, 3 * std::numbers::pi_v<float> / 4, 5 * std::numbers::pi_v<float> / 4, 7 * std::numbers::pi_v<float> / 4};
    game_EventManager* events = Hub()->GetEventManager();
    const float at[3] = {x.p().x, x.p().y, x.p().z};
    if (x.t == 1) {
        for (int32_t k = 0; k < kTargetMarkers; ++k) {
            x.lg.PlaceScrollArrow(k, scale);
            // The circles are two item numbers apart for each bounce. AimReflection finds them
            // with the same step, so the two places must change together.
            game_EventBase* circle = events != nullptr ? events->FindEventItem(kTargetItem + 2 * k, x.player()) : nullptr;
            if (circle != nullptr) {
                const float area[3] = {0.0f, 0.03f, 0.0f};
                x.lg.SetUpMarkerItem(circle, area, scale, 1);
                circle->AttachObject(0, "SPShoot_CircleA.hip", 1.0f);
            }
        }
        PlaceGuides(x, at, angles, lengths);
        LaserCharge(x, 6);
        x.s().cursorAngle = 45;
        // The byte holds the diagonal divided by 3, because 315 would not fit in eight bits but
        // 105 does. Here 15 stands for the same 45 as cursorAngle.
        x.s().cursorByte = 15;
    }
    if (x.window(0, 20)) {
        PulseGuides(x, at, angles, lengths);
        AdvancePhase(x);
    }
    // The limit includes frame E - 20, so the path is aimed one last time just before the block
    // below hides it and releases the ball.
    if (x.t <= x.end() - 20)
        x.lg.AimReflection();
    if (x.at(20)) {
        for (int32_t k = 0; k < kTargetMarkers; ++k) {
            x.lg.HideTargetMarkerCircle(x.player(), k);
            x.lg.HideScrollArrow(k);
        }
        for (int32_t g = 0; g < kGuides; ++g)
            HideGuide(g);
        StopCharge(x);
        x.lg.ReleaseShot(6);
        x.lg.StartShot(kSpShotReflection);
    }
    if (x.at(0))
        Count(x);
    HandOver(x, 1);
}

void ReflectionHold(Ctx& x)
{
    if (x.t == 1 && x.s().shotCounter < x.r.shotCount)
        SpawnAndTake(x);
    // The reflection shot starts 20 frames before E, so that part of its attack has passed before
    // this hold begins. With an attackFrame of 180, the hold ends at frame 160 of this action.
    if (x.t >= x.r.attackFrame - 20) {
        x.c.SetAction(kActionSpShotLeapBack);
        x.lg.RemoveReleasedBall();
    }
}

// ---- Kind 7: vertical ------------------------------------------------------------------------------

void Vertical(Ctx& x)
{
    // Works like the laser turned across the field: Steer moves the character, the marker and
    // guides follow its x, and their z stays 0. Without a record of its own, the marker stays up
    // until E.
    const int32_t d = EraseFrames(x, 0);
    const std::initializer_list<float> angles = {std::numbers::pi_v<float> / 2, 3 * std::numbers::pi_v<float> / 2};
    if (x.t == 1) {
        x.lg.PlaceLineMarker(0, x.r.collisionSize);
        x.lg.RotateLineMarker(0, x.r.collisionSize, std::numbers::pi_v<float>);
        const float from[3] = {x.p().x, x.p().y, 0.0f};
        const float lengths[2] = {x.r.collisionSize[0] + 0.25f, x.r.collisionSize[0] + 0.25f};
        PlaceGuides(x, from, angles, lengths);
        LaserCharge(x, 7);
    }
    if (x.window(0, d)) {
        Steer(x);
        const float from[3] = {x.p().x, x.p().y, 0.0f};
        x.lg.MoveLineMarker(0, from);
        const float lengths[2] = {x.r.collisionSize[0] + 0.15f, x.r.collisionSize[0] + 0.15f};
        PulseGuides(x, from, angles, lengths);
        AdvancePhase(x);
    }
    if (x.at(d) || x.at(0)) {
        x.lg.HideLineMarker(0);
        HideGuide(0);
        HideGuide(1);
    }
    if (x.at(0)) {
        StopCharge(x);
        Count(x);
        x.lg.ReleaseShot(7);
        x.lg.StartShot(kSpShotVertical);
        Se(146);
        Jingle(x);
    }
    HandOver(x, 1);
}

// ---- Kind 8: pocket --------------------------------------------------------------------------------

void Pocket(Ctx& x)
{
    const int32_t d = EraseFrames(x, 5);
    float size[3];
    Scaled(x.r.collisionSize, 1.21f, size);
    const float maxX = FieldBound(&MainGameSequenceManager::GetFieldMaxX, 10.0f);
    const float maxZ = FieldBound(&MainGameSequenceManager::GetFieldMaxZ, 3.5f);
    // Each guide stops 0.15 short of the field's edge. With the fallback bounds that gives 3.35
    // and 9.85, in the order of the angles below.
    const float lengths[4] = {maxZ - 0.15f, maxX - 0.15f, maxZ - 0.15f, maxX - 0.15f};
    const std::initializer_list<float> angles = {0.0f, std::numbers::pi_v<float> / 2, std::numbers::pi_v<float>, 3 * std::numbers::pi_v<float> / 2};
    const float guideAt[3] = {0.0f, 0.04f, 0.0f};
    game_EventManager* events = Hub()->GetEventManager();
    // This item keeps the aim point between frames. It is looked up under owner 0, while Slide
    // looks up its floors under the player.
    game_EventBase* keeper = events != nullptr ? events->FindEventItem(kFloorItem, 0) : nullptr;
    if (x.t == 1) {
        x.lg.PlacePocketCourt(size);
        // The first shot starts aiming from where the character stood before the leap. A follow-up
        // sets no new start, so it goes on from the point aimed at last.
        if (x.first && keeper != nullptr) {
            const float start[3] = {static_cast<float>(x.s().startX) / kUnits, 0.0f,
                                    static_cast<float>(x.s().startZ) / kUnits};
            keeper->SetLaunchPoint(start);
        }
        PlaceGuides(x, guideAt, angles, lengths);
        LaserCharge(x, 8);
    }
    const bool aiming = x.first ? x.t <= x.end() - d : x.window(0, d);
    if (aiming) {
        float point[3];
        x.lg.GetPocketLaunchPoint(point);
        MoveAimPoint(x, point);
        if (keeper != nullptr)
            keeper->SetLaunchPoint(point);
        x.lg.UpdatePocketCourt(point, size, Fraction60(x));
        PulseGuides(x, guideAt, angles, lengths);
        AdvancePhase(x);
    }
    if (x.at(21)) {
        StopCharge(x);
        x.lg.ReleaseShot(8);
    }
    // Everything is counted back from E so that the attack is over by then. With an attackFrame of
    // 10 and a d of 5, the court is hidden at E - 15, the shot starts at E - 10 and it is counted
    // at E.
    if (x.at(x.r.attackFrame + d)) {
        x.lg.HidePocketCourt();
        for (int32_t g = 0; g < kGuides; ++g)
            HideGuide(g);
    }
    if (x.at(x.r.attackFrame)) {
        x.lg.StartShot(kSpShotPocket);
        Se(127);
        Jingle(x);
    }
    if (x.at(0))
        Count(x);
    HandOver(x, 1);
}

// ---- Kind 9: crane game ------------------------------------------------------------------------------

void Crane(Ctx& x)
{
    if (x.t == 1) {
        const float none[3] = {0.0f, 0.0f, 0.0f};
        x.lg.PlaceLineMarker(0, none);
        x.lg.PlaceLineMarker(1, none);
        LaserCharge(x, 9);
    }
    if (x.t == x.r.firstShotStartDelayFrame) {
        // The character's own spot is filled in beforehand, so the effect still has a place if the
        // marker cannot supply its anchor.
        float anchor[3] = {x.p().x, 0.0f, x.p().z};
        x.lg.GetLineMarkerAnchor(0, anchor);
        x.lg.EndEffectSlot(37, nullptr);
        x.w.effectHandles[37] = x.lg.PlayShotEffect("ctly1", anchor, 0, 13);
    }
    // Called outside any window, so the cursor answers during the delay, the aiming and the
    // release. CraneHold carries on with it, and the kept velocities make the change of action
    // seamless.
    x.lg.MoveCraneCursor();
    if (x.at(20)) {
        StopCharge(x);
        x.lg.ReleaseShot(9);
    }
    if (x.at(0)) {
        Count(x);
        x.lg.StartShot(kSpShotCranegame);
    }
    HandOver(x, 1);
}

void CraneHold(Ctx& x)
{
    // Control of the cursor lasts for 300 frames. The two lines disappear at frame 260, before the
    // hold itself ends, while the hits are opened again right up to the last frame.
    if (x.t > 300) {
        x.c.SetAction(kActionSpShotLeapBack);
        return;
    }
    x.lg.MoveCraneCursor();
    if (x.t == 260) {
        x.lg.HideLineMarker(0);
        x.lg.HideLineMarker(1);
    }
    ReopenHits(x, {35, 36}, false);
}

// ---- Dispatch ---------------------------------------------------------------------------------------

void KindAction(gameCharacter& c)
{
    // The action number settles both the kind and whether this is a first shot, so it has to be
    // read before With builds the timing from it.
    bool first = true;
    const int32_t kind = KindOf(c.GetActionNo(), &first);
    With(c, first, [kind](Ctx& x) {
        switch (kind) {
        case kSpShotLaserBeam: LaserBeam(x); break;
        case kSpShotMeteor: Meteor(x); break;
        case kSpShotThunder: Thunder(x); break;
        case kSpShotTornado: Tornado(x); break;
        case kSpShotSlide: Slide(x); break;
        case kSpShotRotate: Rotate(x); break;
        case kSpShotReflection: Reflection(x); break;
        case kSpShotVertical: Vertical(x); break;
        case kSpShotPocket: Pocket(x); break;
        case kSpShotCranegame: Crane(x); break;
        default: break;
        }
    });
}

}  // namespace

// ---- Operations -----------------------------------------------------------------------------------

void CharacterLogic::StepSpin(int32_t speedPerSecond)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    CharacterSpecialShotWork& s = work->specialShot;
    // The byte stores the spin level plus 3, so that levels -3 to 3 fit in an unsigned field as 0
    // to 6.
    int32_t level = static_cast<int32_t>(s.cursorByte) - 3;
    const float held = GetInputHeading(1);
    // Right is a range that crosses 0, so it needs two tests, 0 to 45 and 315 upward. Left is the
    // single range from 135 to 225. With anything else held, or nothing, the level goes one step
    // back toward 0 on each frame.
    if (held >= 0.0f && (held <= 45.0f || held >= 315.0f))
        level = std::min(level + 1, 3);
    else if (held >= 135.0f && held <= 225.0f)
        level = std::max(level - 1, -3);
    else
        level += level > 0 ? -1 : (level < 0 ? 1 : 0);
    s.cursorByte = static_cast<uint8_t>(level + 3);
    const int32_t q = level * speedPerSecond / 3;   // truncated towards 0
    // At level 3 and 120 degrees per second the angle moves 2 degrees per frame. The sum is cut to
    // whole degrees, so 10 with a step of 1.5 becomes 11, and the fraction is not carried to the
    // next frame.
    s.cursorAngle = static_cast<int16_t>(static_cast<int32_t>(static_cast<float>(s.cursorAngle) +
                                                              static_cast<float>(q) / 60.0f));
}

// Picks one of four diagonals, eases the shown angle toward it and draws the path with its bounces
// onto the circles and arrows placed by Reflection. The chosen diagonal and the eased angle are
// stored separately, so easing never disturbs the choice.
void CharacterLogic::AimReflection()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    CharacterSpecialShotWork& s = work->specialShot;
    const float held = GetInputHeading(1);
    int32_t d = TurnDiagonal(s.cursorByte * 3, held);
    d = GuardDiagonal(d, work->position.x, work->position.z);
    s.cursorByte = static_cast<uint8_t>(d / 3);
    // Moves halfway to the diagonal on each frame: going from 45 to 135 gives 90, 112, 123 and so
    // on, cut to whole degrees. It averages plain numbers, so going from 45 to 315 passes through
    // 180 and not through 0.
    s.cursorAngle = static_cast<int16_t>(static_cast<int32_t>(static_cast<float>(s.cursorAngle) * 0.5f +
                                                              static_cast<float>(d) * 0.5f));
    const float minX = FieldBound(&MainGameSequenceManager::GetFieldMinX, -10.0f);
    const float maxX = FieldBound(&MainGameSequenceManager::GetFieldMaxX, 10.0f);
    const float minZ = FieldBound(&MainGameSequenceManager::GetFieldMinZ, -3.5f);
    const float maxZ = FieldBound(&MainGameSequenceManager::GetFieldMaxZ, 3.5f);
    const float sx = data->GetParams()->dodgeSpecialShot.collisionSize[0];
    const float sy = data->GetParams()->dodgeSpecialShot.collisionSize[1];
    game_EventManager* events = Hub()->GetEventManager();
    float start[2] = {work->position.x, work->position.z};
    float beta = static_cast<float>(s.cursorAngle);
    for (int32_t m = 0; m < 3; ++m) {
        const float b = beta * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(b), sn = std::sin(b);
        // The segment is drawn too long on purpose and then cut at the edge. With the fallback
        // bounds the field's diagonal is about 21.2, so 30 always reaches past an edge.
        float end[2] = {start[0] + 30.0f * c, start[1] + 30.0f * sn};
        int32_t clip = -1;
        // Each clip moves the end back along the segment onto the bound; the last one bounces.
        auto onto = [&](int32_t axis, float bound, int32_t which) {
            const float span = end[axis] - start[axis];
            // A segment that does not move along this axis has no crossing to work out, and
            // dividing by its span would fail.
            if (span == 0.0f)
                return;
            const float k = (bound - start[axis]) / span;
            end[0] = start[0] + (end[0] - start[0]) * k;
            end[1] = start[1] + (end[1] - start[1]) * k;
            // Sets the bound exactly, so that rounding in the line above cannot leave the point
            // slightly outside.
            end[axis] = bound;
            clip = which;
        };
        if (end[1] < minZ)
            onto(1, minZ, 0);
        if (end[1] > maxZ)
            onto(1, maxZ, 1);
        if (end[0] < minX)
            onto(0, minX, 2);
        // From (3.5, 3.5) at -45 degrees the z cut first gives (10.5, -3.5). That is still beyond
        // x 10, so this cut moves the end back to (10, -3) and the bounce is taken from the right
        // edge.
        if (end[0] > maxX)
            onto(0, maxX, 3);
        float next = beta;
        // The turn is always 90 degrees, to the side given by the travel direction. This is the
        // true mirror angle for the diagonals: at the top edge 45 becomes -45, and at the right
        // edge -45 becomes -135.
        switch (clip) {
        case 0: next = c > 0.0f ? beta + 90.0f : beta - 90.0f; break;
        case 1: next = c > 0.0f ? beta - 90.0f : beta + 90.0f; break;
        case 2: next = sn > 0.0f ? beta - 90.0f : beta + 90.0f; break;
        case 3: next = sn > 0.0f ? beta + 90.0f : beta - 90.0f; break;
        default: break;
        }
        if (game_EventBase* circle = events != nullptr ? events->FindEventItem(kTargetItem + 2 * m, static_cast<int32_t>(playerIndex)) : nullptr)
            circle->SetOffset(end[0], 0.02f, end[1]);
        if (game_EventBase* arrow = events != nullptr ? events->FindEventItem(kScrollItem + 5 * m, 0) : nullptr) {
            const float length = std::hypot(end[0] - start[0], end[1] - start[1]);
            // The arrow is centred between the two ends and scaled to the segment's length, so
            // both must come from the clipped end. The rotation turns an angle measured from the x
            // axis into one measured from the z axis.
            arrow->SetOffset((start[0] + end[0]) / 2.0f, 0.01f, (start[1] + end[1]) / 2.0f);
            arrow->SetScaleVector(sx, sy, length);
            arrow->SetRotation(0.0f, (90.0f - beta) * std::numbers::pi_v<float> / 180.0f + std::numbers::pi_v<float>, 0.0f);
        }
        start[0] = end[0];
        start[1] = end[1];
        beta = next;
    }
    // The facing follows the chosen diagonal and not the eased angle, so the character turns at
    // once while the path is still swinging round.
    if (d == 45 || d == 315)
        work->status |= kStatusFacesRight;
    else if (d == 135 || d == 225)
        work->status &= ~kStatusFacesRight;
}

// Takes the released ball off the court if it can still be found. The character's shot sound is
// stopped in either case, because it can outlast the ball; a sound number of 0 or less means there
// is none.
void CharacterLogic::RemoveReleasedBall()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    if (gameItem* ball = FindItem(work->specialShot.releasedBall)) {
        ball->SetState(kItemStateSshotDivision);
        ball->RemoveFromCourt();
    }
    const int32_t sound = SpecialShotSound(CharacterId());
    if (sound > 0)
        StopSeGroup(sound);
}

// Drives the crane's two lines, one along z and one along x, with a velocity that builds up and
// dies down. Crane and CraneHold both call it on each frame, and the velocities are kept in the
// work between calls.
void CharacterLogic::MoveCraneCursor()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    CharacterSpecialShotWork& s = work->specialShot;
    const DodgeSpecialShotParams& record = data->GetParams()->dodgeSpecialShot;
    const float heading = GetInputHeading(1);
    const float a = heading >= 0.0f ? heading * std::numbers::pi_v<float> / 180.0f : 0.0f;
    const float magnitude = heading >= 0.0f ? owner->GetAimMagnitude() : 0.0f;
    // Velocities are in ten-thousandths of a unit per frame. A rate of 255 gives about 166.7 per
    // frame, and smaller rates scale down evenly.
    const float rateA = static_cast<float>(record.moveRateA) / 255.0f / 60.0f * 10000.0f;
    const float rateB = static_cast<float>(record.moveRateB) / 255.0f / 60.0f * 10000.0f;
    auto step = [&](int8_t& byte, float target) {
        float c = static_cast<float>(byte) * 100.0f;
        // Rate A is used while this axis has a target and rate B while it returns to rest. Each
        // axis decides alone, so holding straight right speeds up x while z slows down.
        const float rate = std::fabs(target) < 0.1f ? rateB : rateA;
        if (c < target - 10.0f)
            c += rate;
        else if (c > target + 10.0f)
            c -= rate;
        else if (std::fabs(target) < 0.1f)
            c *= 0.9f;
        // The byte keeps whole hundreds only: 166.7 is stored as 1 and the next frame starts from
        // 100. The returned value is not cut, so this frame's movement still uses all of 166.7.
        byte = static_cast<int8_t>(std::clamp(c / 100.0f, -100.0f, 100.0f));
        return c;
    };
    const float cz = step(s.craneVelocityZ, std::sin(a) * magnitude * 10000.0f);
    const float cx = step(s.craneVelocityX, std::cos(a) * magnitude * 10000.0f);
    float first[3] = {0.0f, 0.0f, 0.0f};
    if (GetLineMarkerAnchor(0, first)) {
        const float to[3] = {first[0], 0.0f, std::clamp(first[2] + cz / 10000.0f, -3.0f, 3.0f)};
        MoveLineMarker(0, to);
    }
    float second[3] = {0.0f, 0.0f, 0.0f};
    if (GetLineMarkerAnchor(1, second)) {
        const float to[3] = {std::clamp(second[0] + cx / 10000.0f,
                                        FieldBound(&MainGameSequenceManager::GetFieldMinX, -10.0f),
                                        FieldBound(&MainGameSequenceManager::GetFieldMaxX, 10.0f)),
                             0.0f, second[2]};
        MoveLineMarker(1, to);
    }
}

// Takes down whatever the configured kind may have on show, without asking which action was
// running. It therefore has to cover the aiming markers as well as the effects of a shot already
// under way.
void CharacterLogic::CancelSpecialShot()
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    if (GetGameType() == kGameTypeRedorore && (work->status & kStatusHolding)) {
        // The ball is looked up before ReleaseHold, while the held handle still leads to it. The
        // pointer is then used once more to take the ball off the court after the hand has let go.
        gameItem* held = FindItem(work->heldItemHandle);
        if (held != nullptr)
            held->SetState(kItemStateSshotDivision);
        ReleaseHold();
        if (held != nullptr)
            held->RemoveFromCourt();
    }
    StopSeGroup(82);
    StopSeGroup(83);
    EndEffectSlot(35, nullptr);
    const int32_t player = static_cast<int32_t>(playerIndex);
    switch (data->GetParams()->dodgeSpShot) {
    case kSpShotLaserBeam:
    case kSpShotVertical: HideLineMarker(0); break;
    case kSpShotMeteor:
    case kSpShotTornado: HideTargetMarker(player, 0); break;
    case kSpShotThunder:
        // The thunder markers belong to the players they follow, so each other player's marker is
        // hidden and the shooter has none.
        for (int32_t other = 0; other < GameState::kPlayerCount; ++other) {
            if (other != player && Exists(other))
                HideTargetMarker(other, 0);
        }
        break;
    case kSpShotSlide: {
        HideLineMarker(0);
        char name[64];
        CodeName(name, "_floor3");
        FinishSlotEffect(35, name);
        FinishSlotEffect(36, name);
        game_EventManager* events = Hub()->GetEventManager();
        for (int32_t item : {kFloorItem, kFloorItem + 1}) {
            game_EventBase* floor = events != nullptr ? events->FindEventItem(item, player) : nullptr;
            if (floor == nullptr)
                continue;
            float at[3] = {0.0f, 0.0f, 0.0f};
            floor->UpdatePosition(at);
            // The floors are held at their current position and not removed on the spot, so the
            // finishing effect plays where they had got to. This matches the way SlideFloor ends
            // its run.
            floor->SetOffset(at[0], at[1], at[2]);
            floor->SetAreaParam0(0.0f);
        }
        StopSeGroup(130);
        break;
    }
    case kSpShotRotate:
        HideTargetMarker(player, 0);
        for (int32_t k = 0; k < kRotateLines; ++k)
            HideLineMarker(k);
        break;
    case kSpShotReflection:
        for (int32_t k = 0; k < kTargetMarkers; ++k) {
            HideTargetMarkerCircle(player, k);
            HideScrollArrow(k);
        }
        // The reflection ball has already left the hand, so the release at the top of the function
        // does not reach it and it has to be removed separately.
        RemoveReleasedBall();
        break;
    case kSpShotPocket: HidePocketCourt(); break;
    case kSpShotCranegame:
        HideLineMarker(0);
        HideLineMarker(1);
        StopSlotEffect(35);
        StopSlotEffect(36);
        FinishSlotEffect(37, "ctly3");
        break;
    default: break;
    }
}

// Fills in the entries of the caller's table that belong to the special shot and leaves the rest
// as they are. The table must be long enough to be indexed by every action number used here.
void InstallSpecialShotBehaviours(gameCharacter::ActionBehaviour* table)
{
    table[kActionSpShotStart] = Start;
    table[kActionSpShotLeapOut] = LeapOut;
    table[kActionSpShotLeapBack] = LeapBack;
    table[kActionSpShotNextBall] = NextBall;
    table[kActionSpShotNextBallAgain] = NextBall;
    // All the kinds share one behaviour, and KindAction finds the kind again from the action
    // number. A new kind therefore needs its entries in both tables and a case in KindAction.
    for (uint16_t a : kFirstAction)
        table[a] = KindAction;
    for (uint16_t a : kFollowUp) {
        // Kinds without a follow-up hold 0, and writing through it would replace the behaviour of
        // action 0.
        if (a != 0)
            table[a] = KindAction;
    }
    table[kActionSpShotSlideFloor] = SlideFloor;
}
