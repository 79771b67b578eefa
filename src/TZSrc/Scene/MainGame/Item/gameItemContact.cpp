// What an item does when the collision manager reports a contact: landing, walls, blocking
// stage objects, and the bounce that also sends an item away after a hit. docs/items.md,
// "In play".
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

using namespace itemplay;

namespace {

// Stage objects the items leave behind: the slime's sticky floor and the snow man's sliding
// patch.
constexpr int32_t kObjectStickyFloor = 12;
constexpr int32_t kObjectSlide = 28;

bool IsFlying(int32_t state) { return state >= kItemStateFirstBasketSpecial && state <= kItemStateLastBasketSpecial; }

void Reflect(float v[3], const float w[3], const float n[3], float factor)
{
    const float d = Dot(w, n);
    for (int32_t i = 0; i < 3; ++i)
        v[i] = w[i] - factor * d * n[i];
}

// The launch velocity keeps its length along the new direction.
void KeepLaunchSpeed(float launch[3], const float velocity[3])
{
    // Measured before launch is overwritten. A launch of (0.3, 0, 0.4) with a new velocity of (0,
    // 0, -0.1) becomes (0, 0, -0.5).
    const float speed = Length(launch);
    float dir[3];
    Copy(dir, velocity);
    Normalise(dir, launch);
    const float n = Length(dir);
    for (int32_t i = 0; i < std::ssize(dir); ++i)
        launch[i] = n > 0.0f ? dir[i] * speed : launch[i];
}

// Places a stage object the item leaves at a point; nothing without a stage.
void LeaveObject(int32_t type, const float at[3], int32_t shape, const float size[3], int32_t owner)
{
    game_StageObjectManager* stage = GetStageObjectManager();
    if (stage == nullptr)
        return;
    game_StageObject* object = stage->CreateObjectAt(type, nullptr, at);
    if (object == nullptr)
        return;
    // Shape and owner are filled in before the object is handed to the stage manager.
    if (StageObjectData* data = object->GetData()) {
        data->ShapeKind = shape;
        Copy(data->ShapeSize, size);
        data->UserValueA = owner;
    }
    // A non-zero result means the manager did not take the object, so it still belongs to this
    // function and is deleted here.
    if (stage->AddObject(object, true, true) != 0)
        delete object;
}

void Smoke(const float at[3], float scale, int32_t mirror)
{
    EffectCall smoke;
    smoke.name = "change_smoke";
    smoke.position = at;
    smoke.scale = scale;
    smoke.mirror = mirror;
    Play(smoke);
}

bool AnyCharacterHolds()
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        const gameCharacter* c = Character(p);
        if (c != nullptr && c->IsStatus(kStatusSpecialBall))
            return true;
    }
    return false;
}

} // namespace

// ---- Landing ------------------------------------------------------------------------------------

void gameItemSlot::OnLand(const float contact[3])
{
    // Special flights, thrown dodgeballs, violation drops and slime bullets finish early. What
    // remains runs through bounce, friction and settling in that order, each step reading the
    // velocity and state the one before it left.
    if (!IsInUse())
        return;
    Impl& m = *impl_;
    Data& d = *m.data;
    if (IsFlying(d.state)) {
        if (d.state == kItemStateBasketSpAccelThrow) {
            // The throw turns into a run along the floor at 0.2 per step, towards negative x when
            // the basket flag is set. The last argument keeps the holder.
            const float drive[3] = {BasketFlag() ? -0.2f : 0.2f, 0.0f, 0.0f};
            Launch(kItemStateBasketSpAccelDrive, d.position, drive, 40, 2, 0, 1);
        }
        // Both states are tested because the Launch above may already have changed d.state.
        if (d.state == kItemStateBasketSpAccelThrow || d.state == kItemStateBasketSpAccelDrive)
            d.grounded = 1;
        return;
    }
    const bool dodge = IsDodgeBall();
    if (dodge)
        m.dodgeFrameRequest = 1;
    if (dodge && d.state != kItemStateDropViolation) {
        ClearHitFlags();
        ClearTouchFlags();
        // A thrown ball loses 70% of its speed, is capped at 0.2 on x and z, and always hops at
        // 0.15: an x speed of 1.0 becomes 0.3 and then 0.2, while 0.5 becomes 0.15. It returns
        // here, so the friction and settling below do not touch this first hop.
        if (IsThrown()) {
            ResetSpecialCharge();
            for (float& v : d.velocity)
                v *= 0.3f;
            d.velocity[1] = 0.15f;
            d.velocity[0] = Clamp(d.velocity[0], -0.2f, 0.2f);
            d.velocity[2] = Clamp(d.velocity[2], -0.2f, 0.2f);
            d.gravityScale = 0.5f;
            d.verticalAcceleration = 0.0f;
            d.state = kItemStateBound;
            Copy(d.position, contact);
            Se(kSeBounce);
            return;
        }
    }
    if (d.state == kItemStateDropViolation) {
        // The position is saved before Remove, because the smoke is placed afterwards.
        float at[3];
        Copy(at, d.position);
        Remove();
        Smoke(at, 2.0f, 1);
        Se(kSeVanish);
        return;
    }
    if (d.kind == item_slime_bullet) {
        const float sphere[3] = {0.5f, 0.5f, 0.5f};
        LeaveObject(kObjectStickyFloor, d.position, game_StageObject::kShapeSphere, sphere, GetOwnerPlayer());
        Remove();
        return;
    }
    // Stays set until CheckCourtSides clears it.
    d.grounded = 1;
    d.inFlight = 0;
    // A shot that meets the floor on its way (one that missed the goal) leaves its path and
    // bounces as a loose ball: held to the parabola it went on down through the floor.
    if (d.state == kItemStateParablolic || d.state == kItemStateBasketSpAccelParabolic) {
        d.state = kItemStateNormalShot;
        d.stateFrames = 0;
    }
    // The sequence hears of a landed throw-in, except in Redorore while some character has the
    // special ball status.
    if (d.state == kItemStateThowIn && !(IsRedorore() && AnyCharacterHolds())) {
        if (MainGameSequenceManager* sequence = Sequence())
            sequence->OnThrowInLanded();
    }
    Copy(d.position, contact);
    // Default for items. The Redorore and ball branches below set it back to 0 so that their
    // rebound is not pulled down.
    d.verticalAcceleration = -0.1f;
    if (IsThrown() && IsKindClass3())
        d.stateTimer = 0;
    const int32_t type = MatchType();
    // When set, this skips the snow man, skill and bounce steps. The damping of x and z further
    // down runs either way.
    bool friction = false;
    if (type == kGameTypeDidaz && (d.kind == item_banana || (d.kind >= item_didaz_trap_a && d.kind <= item_didaz_trap_c))) {
        // Only a hard landing shows the effect: a fall at -0.25 does, one at -0.1 does not. The
        // vertical speed is then zeroed, so the trap stays where it lands.
        if (d.velocity[1] < -0.2f) {
            const float at[3] = {contact[0], contact[1] + 0.3f, contact[2]};
            EffectCall set;
            set.name = "ssk_seti";
            set.position = at;
            set.scale = 1.5f;
            Play(set);
        }
        d.velocity[1] = 0.0f;
        friction = true;
    }
    if (!friction && d.kind == item_snow_man) {
        // The contact point is copied before Remove, then used for both the blast and the sliding
        // patch. The patch gets owner -1, so it belongs to no player.
        float at[3];
        Copy(at, contact);
        Remove();
        EffectCall blast;
        blast.name = "snowman_brast";
        blast.position = at;
        blast.scale = 2.0f;
        Play(blast);
        const float box[3] = {1.5f, 0.1f, 1.0f};
        LeaveObject(kObjectSlide, at, game_StageObject::kShapeBox, box, -1);
        return;
    }
    if (!friction && d.state == kItemStateSkillThrow) {
        // The effect is stopped and the thrower's impact played before Remove, while the item's
        // record is still in use.
        StopHandle(d.effects[4]);
        if (gameCharacter* thrower = Character(d.lastHolder))
            thrower->PlaySkillImpact(contact);
        Se(kSeSkillImpact);
        Remove();
        return;
    }
    if (!friction) {
        if (d.kind == item_banana || d.kind == item_balloon || d.kind == item_slime_bullet)
            d.velocity[1] = 0.0f;
        if (IsRedorore()) {
            // A quarter of the fall speed comes back. Falling at -0.2 gives 0.05, which bounces
            // with a sound; falling at -0.1 gives 0.025, which is under the limit, so the ball
            // stops and the high gravity scale holds it down.
            d.velocity[1] *= -0.25f;
            d.verticalAcceleration = 0.0f;
            if (d.state == kItemStateThowIn || d.state == kItemStateBound) {
                d.gravityScale = 0.2f;
                d.state = kItemStateBound;
            }
            if (d.velocity[1] <= 0.03f) {
                d.velocity[1] = 0.0f;
                d.gravityScale = 10.0f;
            } else {
                Se(kSeBounce);
            }
        } else if (IsBall()) {
            d.verticalAcceleration = 0.0f;
            d.gravityScale = 0.2f;
            if (d.state == kItemStateThowIn) {
                // A throw-in returns 35% of its fall speed. From -0.1 it rises at 0.035 and stays
                // a throw-in; from -0.04 it would get 0.014, so it ends as a normal shot with a
                // slight downward speed.
                d.velocity[1] *= -0.35f;
                if (d.velocity[1] <= 0.016f) {
                    d.velocity[1] = -0.01f;
                    d.gravityScale = 1.0f;
                    d.state = kItemStateNormalShot;
                    d.stateFrames = 0;
                    m.SetMotion(0, 0);
                }
                Se(kSeBounce);
            } else {
                d.velocity[1] *= d.state == kItemStateGoal ? -0.25f : -0.3f;
                // A ball already in the bounce after a goal is settled at this landing whatever
                // its speed, so it gets one rebound at most.
                if (d.velocity[1] <= 0.03f || d.state == kItemStateBoundAfterGoal) {
                    d.velocity[1] = -0.01f;
                    d.gravityScale = 1.0f;
                    // The test ties the sound to a motion effect still being there, so a resting
                    // ball that touches the floor again need not repeat it.
                    if (m.motionEffect != 0) {
                        m.SetMotion(0, 0);
                        Se(kSeBounce);
                    }
                }
                if (d.state == kItemStateGoal) {
                    if (gameCharacter* thrower = Character(d.lastHolder))
                        thrower->SetStatus(kStatusThrowBlock);
                    // The expiry check below looks for this state. A thrown ball that fell at -0.2
                    // rebounds at 0.05 and expires at its next landing; one that fell at -0.1 is
                    // settled at once and expires within this same call.
                    d.state = kItemStateBoundAfterGoal;
                    d.stateFrames = 0;
                } else if (d.state >= kItemStateFirstGoalAnimation && d.state <= kItemStateLastGoalAnimation) {
                    d.state = kItemStateNormalShot;
                    d.stateFrames = 0;
                    if (MainGameSequenceManager* sequence = Sequence())
                        sequence->OnGoalAnimationEnded();
                }
            }
        } else {
            d.velocity[1] *= -0.4f;
        }
    }
    // Friction.
    if (dodge) {
        // The dodgeball loses little by the factor but is capped hard: 0.2 becomes 0.197 and then
        // 0.05. Other items just lose a quarter, so 0.2 becomes 0.15.
        d.velocity[0] = Clamp(d.velocity[0] * 0.985f, -0.05f, 0.05f);
        d.velocity[2] = Clamp(d.velocity[2] * 0.985f, -0.05f, 0.05f);
    } else {
        d.velocity[0] *= 0.75f;
        d.velocity[2] *= 0.75f;
    }
    // Settling.
    auto expireGoalBall = [&] {
        // Returns true only for a ball in its bounce after a goal, which lets the caller skip the
        // ordinary settling for it.
        if (!(IsBall() && d.state == kItemStateBoundAfterGoal))
            return false;
        // The goal is over once its ball has bounced out: the rule counts it and asks for the
        // next throw-in (told once, as the ball starts to vanish).
        const bool first = d.holder != kItemHolderVanishing;
        m.active = 0;
        StartVanishing();
        if (MainGameSequenceManager* sequence = Sequence(); first && sequence != nullptr)
            sequence->OnBasketGoal();
        const float at[3] = {d.position[0], d.position[1] - 0.5f, d.position[2]};
        Smoke(at, 1.0f, 0);
        return true;
    };
    // An item that is not thrown can only expire as a goal ball here; its holder is otherwise left
    // alone.
    if (!IsThrown()) {
        expireGoalBall();
    } else if (d.velocity[1] <= 0.03f) {
        d.velocity[1] = 0.0f;
        d.gravityScale = IsBall() ? 0.5f : 1.0f;
        if (!expireGoalBall()) {
            // Balls and the listed kinds become free. Others start to vanish with both counters at
            // zero, except an item in the drop state, which keeps its holder.
            const int32_t k = d.kind;
            if (k == 4 || k == 7 || k == item_slime_bullet || (k >= item_didaz_trap_a && k <= item_didaz_trap_c) ||
                IsBall()) {
                d.holder = kItemHolderFree;
            } else if (d.state != kItemStateDrop) {
                d.stateTimer = 0;
                d.settleCountdown = 0;
                d.holder = kItemHolderVanishing;
            }
        }
    }
    if (d.state == kItemStateParablolic) {
        d.state = kItemStateNormalShot;
        d.stateFrames = 0;
    }
    // One step per landing, hence the else. A throw-in that gets this far was made kItemStateBound
    // above and leaves as kItemStateBound2; the next landing here makes it a normal shot and
    // replaces the gravity scale of 10 or 0.2 with 1.
    if (IsRedorore()) {
        if (d.state == kItemStateBound) {
            d.state = kItemStateBound2;
        } else if (d.state == kItemStateBound2) {
            d.state = kItemStateNormalShot;
            d.gravityScale = 1.0f;
        }
    }
}

// ---- Walls --------------------------------------------------------------------------------------

void gameItemSlot::OnHitWall(const float point[3], const float normal[3])
{
    // The cases run from the most special to the general one. Each return before the call to
    // Bounce keeps the item's state and shot going, while reaching Bounce turns it into an
    // ordinary rebound.
    if (!IsInUse())
        return;
    Impl& m = *impl_;
    Data& d = *m.data;
    if (IsFlying(d.state)) {
        float at[3];
        Copy(at, point);
        // The drive runs along the floor, so it keeps its own height and takes only x and z from
        // the contact.
        if (d.state == kItemStateBasketSpAccelDrive)
            at[1] = d.position[1];
        if (d.state == kItemStateBasketSpNutsThrow) {
            float goal[3] = {};
            // The spin starts when the contact is more than 0.2 above the goal or the ball is no
            // longer rising. Without a goal only the second test can hold. The ball then hangs
            // with no velocity on a timer of 30.
            const bool above = TopGoalPosition(goal) && at[1] > goal[1] + 0.2f;
            if (above || d.velocity[1] <= 0.0f) {
                const float still[3] = {};
                Launch(kItemStateBasketSpNutsSpin, at, still, 30, d.powerLevel, 0, 1);
            }
        }
        // Written after Launch, so the contact point is the final position in either case.
        Copy(d.position, at);
        return;
    }
    const bool dodge = IsDodgeBall();
    // Returns before the position is written, so a wall has no effect at all on this state.
    if (dodge && d.state == kItemStateRapidBall)
        return;
    Copy(d.position, point);
    d.verticalAcceleration = 0.0f;
    // Used twice: for the soft reflection in the first frames of a shot, and to choose the
    // mirrored bounce over the one along the normal.
    const bool reflecting = dodge && (d.state <= kItemStateChargeShotAir || IsShotStateNumber(d.state));
    if (dodge) {
        // The item has already been put on the wall and lost its vertical acceleration; only its
        // velocity and state are left as they were.
        if (d.wallPass != 0 || d.state == kItemStateDropViolation)
            return;
        if (IsRedorore()) {
            float n[3];
            Copy(n, normal);
            const float none[3] = {1.0f, 0.0f, 0.0f};
            Normalise(n, none);
            if (d.state == kItemStateRef) {
                Reflect(d.velocity, d.velocity, n, 2.0f);
                // The reflected ball may strike every player again.
                game_EffectManager* effects = game_MainGameCommon::GetInstance()->GetEffectManager();
                EffectHandle* hit = effects != nullptr && d.effects[0] != nullptr ? effects->FindHitEffectOf(d.effects[0])
                                                                                   : nullptr;
                // Clears four neighbouring mark bits, starting at kStruckMarkBit.
                if (hit != nullptr)
                    hit->ClearFlags(0xFu << EffectHandle::kStruckMarkBit);
                return;
            }
            ItemShotRecord record;
            // Only a special shot with an owner has a step to look up. With null, the wall flags
            // are skipped and the general rules below decide.
            const ItemShotRecord::Step* step =
                IsShotStateNumber(d.state) && GetOwnerPlayer() >= 0 ? m.CurrentShotStep(&record) : nullptr;
            if (step != nullptr) {
                float* L = d.launchVelocity;
                // Applies to walls whose normal lies mostly along z. The launch velocity is
                // reflected, not the current one: (0.3, 0, 0.4) against (0, 0, -1) gives (0.3, 0,
                // -0.2). The launch velocity then takes that direction at its old length of 0.5.
                if ((step->lifeFlags & ItemShotRecord::kWallX) != 0 && std::fabs(n[2]) > 0.6f) {
                    Reflect(d.velocity, L, n, 1.5f);
                    KeepLaunchSpeed(L, d.velocity);
                    return;
                }
                if ((step->lifeFlags & ItemShotRecord::kAxelFrontWallHit) != 0) {
                    // f is the launch direction with z turned round. The ball reflects if f leads
                    // off the wall, or if it runs nearly along a wall it faces. For a launch of
                    // (0.3, 0, 0.4), f is (0.6, 0, -0.8): the wall with normal (0, 0, -1) reflects
                    // it, the one with (-1, 0, 0) does not. The launch velocity stays unchanged
                    // here.
                    float f[3] = {L[0], 0.0f, -L[2]};
                    Normalise(f, none);
                    if (Dot(f, n) >= 0.0f || (std::fabs(f[2]) < 0.4f && std::fabs(n[2]) > 0.6f) ||
                        (std::fabs(f[0]) < 0.4f && std::fabs(n[0]) > 0.6f)) {
                        Reflect(d.velocity, L, n, 1.5f);
                        return;
                    }
                }
                const bool wallXY = (step->lifeFlags & ItemShotRecord::kWallXY) != 0;
                // Without kWallXY the shot mirrors at full speed. With it, that happens only in
                // the first step of the acceleration shot, up to frame 30; otherwise the contact
                // goes on to the rules below.
                if (!wallXY || (d.state == kItemStateSshotAcceleration && m.shotStep == 0 && d.stateFrames <= 30)) {
                    Reflect(d.velocity, d.velocity, n, 2.0f);
                    KeepLaunchSpeed(L, d.velocity);
                    return;
                }
            }
            // In its first five frames a shot is softly reflected and keeps its state, so a throw
            // made close to a wall is not ended at once. A thrown ball uses its launch velocity,
            // as its current one may differ.
            if (reflecting && d.stateFrames <= 5) {
                float w[3];
                Copy(w, IsThrown() ? d.launchVelocity : d.velocity);
                Reflect(d.velocity, w, n, 1.5f);
                return;
            }
        }
    }
    if (d.state == kItemStateGoalBackBoard) {
        // A ball that already leaves the board (its last bounce put it on the board's face,
        // where the next sweep meets it again) keeps its way: turned back, it would touch the
        // board every frame, each touch lifting it again, and climb the board for good.
        if (d.velocity[0] * normal[0] + d.velocity[2] * normal[2] > 0.0f)
            return;
        // The ball leaves the way it came at a crawl of 0.005, and a ball with no sideways speed
        // stays without. The rise is always between 0.02 and 0.045: a fall at -0.1 becomes 0.02, a
        // rise of 0.05 becomes 0.04.
        float v[3] = {-d.velocity[0], 0.0f, -d.velocity[2]};
        const float none[3] = {0.0f, 0.0f, 0.0f};
        Normalise(v, none);
        d.velocity[0] = v[0] * 0.005f;
        d.velocity[2] = v[2] * 0.005f;
        if (TopGoalKind() == 2)
            d.velocity[0] = d.velocity[0] < 0.0f ? -0.002f : 0.002f;
        d.velocity[1] = Clamp(0.8f * d.velocity[1], 0.02f, 0.045f);
        d.gravityScale = 0.04f;
        return;
    }
    // A running hit stop blocks a new one, so repeated contacts with the wall cannot keep
    // restarting it or its sound.
    if (IsThrown() && d.hitStop <= 0) {
        const int32_t type = MatchType();
        if (type == kGameTypeDidaz || type == kGameTypeKivtan || (type == kGameTypeBasket && !IsBall() && d.state != kItemStateSkillThrow))
            SetHitStop(8);
        if (d.state != kItemStateRotate)
            Se(kSeBounce);
    }
    Bounce(reflecting ? -1 : 0, normal);
    if (IsRedorore()) {
        // Bounce changes only the parabolic state, so this still sees the state that hit the wall.
        // Items in this range end at the wall; the rest lose their charge and marks and get a wall
        // guard of 10.
        if (d.state >= kItemStateLazor && d.state <= kItemStateUpSPShoot && d.state != kItemStateRef) {
            Remove();
            return;
        }
        ResetSpecialCharge();
        ClearHitFlags();
        ClearTouchFlags();
        d.wallGuard = 10;
    }
}

// ---- Bounces ------------------------------------------------------------------------------------

void gameItemSlot::Bounce(int32_t spread, const float* normal)
{
    if (!IsInUse())
        return;
    Data& d = *impl_->data;
    // Held or thrown items are sent away. For a dodgeball, spread picks the direction: 0 follows
    // the normal (positive x without one), a negative value mirrors the path, and a positive one
    // turns it back with a random deviation.
    const bool heldOrThrown = IsHeld() || IsThrown();
    const bool dodge = IsDodgeBall();
    if (heldOrThrown && dodge) {
        if (d.state != kItemStateThowIn)
            ResetSpecialCharge();
        float degrees = 0.0f;
        if (spread == 0) {
            if (normal != nullptr)
                degrees = std::atan2(normal[2], normal[0]) * 180.0f / std::numbers::pi_v<float>;
        } else if (spread < 0) {
            float n[3] = {normal != nullptr ? normal[0] : 1.0f, 0.0f, normal != nullptr ? normal[2] : 0.0f};
            const float none[3] = {1.0f, 0.0f, 0.0f};
            Normalise(n, none);
            const float v[3] = {d.velocity[0], 0.0f, d.velocity[2]};
            const float speed = Length(v);
            // -dot / speed is the cosine of the angle to the normal. At 80 degrees or more, or
            // when moving away from the wall, dot is replaced by that of a 45 degree hit. With v =
            // (0.1, 0, 0.01) and n = (0, 0, -1), the z part then becomes about -0.132 instead of
            // -0.01.
            float dot = Dot(v, n);
            // A grazing contact still turns the ball away at 45 degrees.
            if (speed > 0.0f && -dot / speed <= std::cos(80.0f * std::numbers::pi_v<float> / 180.0f))
                dot = -speed * std::cos(45.0f * std::numbers::pi_v<float> / 180.0f);
            const float r[3] = {v[0] - 2.0f * dot * n[0], 0.0f, v[2] - 2.0f * dot * n[2]};
            degrees = std::atan2(r[2], r[0]) * 180.0f / std::numbers::pi_v<float>;
        } else {
            const float travel = std::atan2(d.velocity[2], d.velocity[0]) * 180.0f / std::numbers::pi_v<float>;
            // Deviations under 45 degrees are pushed outwards, so the ball never goes straight
            // back. With a spread of 90, a draw of 55 gives 10 and then 55, and a draw of 35 gives
            // -10 and then -55.
            int32_t deviation = Rand1() % spread - spread / 2;
            if (std::abs(deviation) < 45)
                deviation = deviation < 0 ? -(std::abs(deviation) + 45) : std::abs(deviation) + 45;
            // 540 is the half turn back plus a full turn that keeps the sum from going negative.
            // Travel 0 with deviation 55 gives 595, so 235 degrees.
            degrees = std::fmod(travel + 540.0f + static_cast<float>(deviation), 360.0f);
        }
        // The factor runs from 10/32 to 1, so the sideways speed is 0.025 to 0.08, or up to 0.12
        // when mirrored, whatever speed the ball came in with. This draw follows the one for the
        // deviation; swapping them would change the results of a given random sequence.
        float k = static_cast<float>(10 + Rand1() % 23) / 32.0f;
        if (spread < 0)
            k *= 1.5f;
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        d.velocity[0] = std::cos(a) * 0.08f * k;
        d.velocity[1] = 0.1f;
        d.velocity[2] = std::sin(a) * 0.08f * k;
        d.gravityScale = 1.0f;
        d.verticalAcceleration = 0.0f;
    } else if (heldOrThrown) {
        // Other items go back along x at a fixed speed and lose their z movement. One with no x
        // speed goes to positive x.
        d.velocity[0] = d.velocity[0] > 0.0f ? -0.1f : 0.1f;
        d.velocity[1] = 0.1f;
        d.velocity[2] = 0.0f;
    } else if (dodge || IsBall()) {
        // This is the sum of the parts, not the length: (0.03, 0, 0.03) counts as 0.06 and is
        // turned back. Below 0.05 a loose ball is left as it is.
        const float speed = std::fabs(d.velocity[0]) + std::fabs(d.velocity[1]) + std::fabs(d.velocity[2]);
        if (speed >= 0.05f) {
            d.velocity[0] *= -0.1f;
            d.velocity[2] *= -0.1f;
            d.velocity[1] = 0.0f;
            d.gravityScale = 1.0f;
            d.verticalAcceleration = 0.0f;
        }
    }
    // A ball in its goal phase keeps its state, holder, timer and power level, which the landing
    // code still needs to finish the goal.
    if (IsBall() && (d.state == kItemStateGoal || d.state == kItemStateBoundAfterGoal))
        return;
    if (IsThrown() && IsKindClass3()) {
        d.stateTimer = 0;
        d.gravityScale = 1.0f;
        // A ball becomes free and other items vanish, but a skill throw keeps its holder, as
        // OnLand ends it with the thrower's impact.
        if (IsBall())
            d.holder = kItemHolderFree;
        else if (d.state != kItemStateSkillThrow)
            d.holder = kItemHolderVanishing;
    }
    if (d.state == kItemStateParablolic) {
        d.state = kItemStateNormalShot;
        d.stateFrames = 0;
    }
    d.powerLevel = 0;
}

void gameItemSlot::CheckCourtSides()
{
    if (!IsInUse())
        return;
    Data& d = *impl_->data;
    // The ball is put back on the side line first, then treated as a wall hit with a normal
    // pointing into the court. It gets a copy of the position because OnHitWall writes to the
    // record.
    if (IsRedorore() && IsDodgeBall()) {
        const float w = GetCourtHalfWidth();
        if (d.position[0] < -w) {
            d.position[0] = -w;
            const float n[3] = {1.0f, 0.0f, 0.0f};
            const float at[3] = {d.position[0], d.position[1], d.position[2]};
            OnHitWall(at, n);
        } else if (d.position[0] > w) {
            d.position[0] = w;
            const float n[3] = {-1.0f, 0.0f, 0.0f};
            const float at[3] = {d.position[0], d.position[1], d.position[2]};
            OnHitWall(at, n);
        }
    }
    // Tested afresh because OnHitWall can remove the item. Clearing the flag here means that it is
    // set again only by a new landing.
    if (HasRecord())
        impl_->data->grounded = 0;
}

void gameItemSlot::BounceOffObject(int32_t side)
{
    if (!IsInUse())
        return;
    Data& d = *impl_->data;
    d.verticalAcceleration = 0.0f;
    // A side other than 0 sends the item towards negative x, and 0 towards positive x, whatever
    // way it was moving.
    const float sign = side != 0 ? -1.0f : 1.0f;
    if (d.state == kItemStateGoal) {
        // A ball in a goal keeps its state and 75% of its x speed: 0.04 becomes 0.03, while 0.008
        // falls under the limit and is raised to 0.02. It always rises by at least 0.05.
        float x = std::fabs(d.velocity[0]) * 0.75f;
        if (x < 0.01f)
            x = 0.02f;
        d.velocity[0] = sign * x;
        const float up = -0.3f * d.velocity[1];
        d.velocity[1] = up > 0.05f ? up : 0.05f;
        return;
    }
    // Other items keep their full x speed, or get 0.05 if nearly still, and rise between 0.05 and
    // 0.12: a fall at -0.1 gives 0.08, one at -0.2 is capped at 0.12. The shock wave state keeps
    // its velocity but still ends as a normal shot below.
    if (d.state != kItemStateFrontShockWave) {
        float x = std::fabs(d.velocity[0]);
        if (x < 0.01f)
            x = 0.05f;
        d.velocity[0] = sign * x;
        d.velocity[1] = Clamp(-0.8f * d.velocity[1], 0.05f, 0.12f);
    }
    d.state = kItemStateNormalShot;
    d.stateFrames = 0;
    d.settleCountdown = 20;
    d.holder = kItemHolderFree;
    impl_->SetMotion(2, BasketFlag() ? 0 : 1);
}

// The rim point is not used; the side alone decides the direction.
void gameItemSlot::BounceOffRim(const float*, int32_t side) { BounceOffObject(side); }
