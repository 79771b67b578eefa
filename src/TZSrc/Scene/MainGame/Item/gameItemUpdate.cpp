// One frame of an item: the fixed order of the update, gravity and movement, the court
// limits, the dodgeball timers, frame-animated images, the afterimage trail, the hold
// position and the shadow. docs/items.md, "In play".
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using namespace itemplay;

namespace {

// Slack for a loose dodgeball: Move leaves it alone up to this far past the limit, then puts it
// back on the limit itself, not on the limit plus the slack.
constexpr float kCourtMargin = 0.1f;
// These two margins reach inwards. Move holds a loose ball at the court's limits, so a test for
// lying beyond them would hardly ever pass; a strip just inside the edge counts as outside
// instead.
constexpr float kOutMarginX = 0.25f;
constexpr float kOutMarginZ = 0.4f;
constexpr int16_t kLooseFrames = 600;
// Far above everything on a court (the highest goal stands at 3.4).
constexpr float kCourtCeiling = 50.0f;
// Counted in consecutive frames: one frame that is neither lying nor lost starts the count again.
constexpr int16_t kOutOfCourtFrames = 30;
// Longer than any flight a basketball's own steps play (a path across the court, the longest
// goal animation, the 1200-frame circle on the rim).
constexpr int16_t kLongestScriptedFlight = 1800;
constexpr int32_t kVanishFrames = 30;
// The event items' owner kind of an item.
constexpr int32_t kOwnerItem = 2;

game_EventManager* Events() { return game_MainGameCommon::GetInstance()->GetEventManager(); }


} // namespace

// ---- The update ---------------------------------------------------------------------------------

void gameItem::Impl::Update()
{
    Data& d = *data;
    gameItemSlot& h = *owner;
    // Taken before the early returns, so an item frozen by a stopped world or by hit stop has
    // equal previous and current positions and shows no movement.
    Copy(d.previousPosition, d.position);
    if (WorldStopped())
        return;
    // Each count skips one whole update, timers and afterimages included. A hitStop of 3 freezes
    // the item for three updates and it moves again on the fourth.
    if (d.hitStop > 0) {
        --d.hitStop;
        return;
    }
    if (IsRedorore() && d.wallGuard > 0)
        --d.wallGuard;
    // The state step can empty the record, as can the steps below that are followed by the same
    // item_none test. Nothing may work on the item after that.
    UpdateState();
    if (d.kind == item_none)
        return;
    UpdateFrameAnimation();
    // Gravity adds to whatever the state step left here, and Move then adds the sum to the
    // velocity, so this must come between the two. A held item is zeroed, or the pull would pile
    // up while it is carried and act all at once on release.
    d.verticalAcceleration -= d.gravityScale * kGravityStep;
    if (h.IsHeld())
        d.verticalAcceleration = 0.0f;
    Move();
    if (d.kind == item_none)
        return;
    // Flashes on an eight-frame cycle: timer values 0, 1 and 2 are lit, 3 to 7 are dark.
    if (h.IsThrown() && (d.state == kItemStateSshotThrough || d.state == kItemStateSshotNuts))
        d.glowColour = (d.stateTimer & 7) <= 2 ? 0x606060u : 0u;
    // Both marks follow the item's position, so its height is taken off again to keep them at
    // floor level 0. An item at height 2.5 gives the shadow -2.5 and the marker -3.5. A basketball
    // not in flight is left as it is.
    if (!(h.IsBall() && !h.IsThrown())) {
        if (game_EventManager* events = Events()) {
            if (game_EventBase* marker = events->FindEventItem(kEventItemCharacterShadow, static_cast<int32_t>(d.id)))
                marker->SetHeightOffset(-d.position[1] - 1.0f);
            if (game_EventBase* shadow = events->FindEventItem(kEventItemShadow, static_cast<int32_t>(d.id)))
                shadow->SetHeightOffset(-d.position[1]);
        }
    }
    if (InPlay()) {
        if (d.kind == item_crashball)
            UpdateSpecialCharge();
        if (h.IsDodgeBall()) {
            UpdateDodgeBallTimers();
            if (d.kind == item_none)
                return;
        }
    }
    // Runs after Move, when previousPosition is where the item stood before this frame's step; new
    // images are laid there.
    UpdateAfterimages();
    if (h.IsDodgeBall() || d.holder != kItemHolderVanishing)
        return;
    // A vanishing basketball goes at once: its timer would count up from 0 and never come
    // back to it.
    if (!h.IsBall() && ++d.stateTimer < kVanishFrames)
        return;
    // The sequence hears of the loss before Remove empties the record.
    if (h.IsBall()) {
        if (MainGameSequenceManager* sequence = Sequence())
            sequence->OnBasketBallLost();
    }
    Remove();
}

// Empties the record. Whatever needs the kind or id (the notice to the sequence, the clean-up of
// effects and owned items) has to run before both are zeroed at the end. A second call stops at
// the item_none test, so nothing is reported twice.
void gameItem::Impl::Remove()
{
    Data& d = *data;
    gameItemSlot& h = *owner;
    if (d.kind == item_none)
        return;
    if (h.IsDodgeBall()) {
        if (MainGameSequenceManager* sequence = Sequence())
            sequence->OnDodgeBallLeft(static_cast<int32_t>(d.id));
        h.DeleteOwnedItems();
        EndAttackEffect();
    } else if (h.IsBall()) {
        StopAttackEffects();
        StopHandle(motionEffectHandle);
        motionEffect = 0;
    } else {
        h.DeleteOwnedItems();
    }
    d.holder = kItemHolderFree;
    d.kind = 0;
    d.id = 0;
}

// Removal with smoke and a sound. For a dodgeball the sequence gets two calls, OnDodgeBallLeft
// from inside Remove and then CountVanishedBall. The record is empty on return, so callers must
// leave at once.
void gameItem::Impl::Vanish()
{
    float at[3];
    Copy(at, data->position);
    EffectCall smoke;
    smoke.name = "change_smoke";
    smoke.position = at;
    smoke.scale = 2.0f;
    Play(smoke);
    Remove();
    Se(kSeVanish);
    if (MainGameSequenceManager* sequence = Sequence())
        sequence->CountVanishedBall();
}

// The record's id must be set before this call: the shadow and marker are created under it, and
// Update and SetShadowFloor find them again by it.
void gameItem::Impl::AttachShadow()
{
    game_EventManager* events = Events();
    if (events == nullptr)
        return;
    const int32_t id = static_cast<int32_t>(data->id);
    game_EventBase* shadow = events->CreateFollowingEventItem(kEventItemShadow, id, data->position, kOwnerItem);
    if (shadow != nullptr && IsBasket())
        shadow->SetDrawScale(1.0f, 0.01f);
    // The ball games mark their balls on the floor with a ring (the shooter's colour while a
    // basketball flies, the ball-keep ring under a loose dodgeball).
    if (!IsBasket() && !IsRedorore())
        return;
    if (game_EventBase* marker = events->CreateFollowingEventItem(kEventItemCharacterShadow, id, data->position,
                                                                  kOwnerItem))
        marker->SetDrawScale(1.5f, 1.0f);
}

// ---- Frame animation ----------------------------------------------------------------------------

void gameItem::Impl::LoadFrameImage()
{
    // Slime images are numbered from 1 and dodgeball images from 0, so frameNumber 3 asks for "04"
    // or "03", or "_s03" for a thrown ball with animation 1. When an image can't be taken, the
    // flag is cleared and the set is not asked for again.
    Data& d = *data;
    char suffix[8];
    if (d.kind == item_slime_bullet && slimeFrames != 0) {
        std::snprintf(suffix, sizeof suffix, "0%d", d.frameNumber + 1);
        if (!TakeImage(suffix, kSlimeFrames))
            slimeFrames = 0;
    } else if (IsDodgeBallKind(d.kind) && dodgeFrames != 0) {
        const bool ellipse = owner->IsThrown() && owner->GetBallAnim() == 1;
        std::snprintf(suffix, sizeof suffix, ellipse ? "_s0%d" : "0%d", d.frameNumber);
        if (!TakeImage(suffix, kDodgeFrames))
            dodgeFrames = 0;
    }
}

void gameItem::Impl::UpdateFrameAnimation()
{
    // The clock advances by the item's speed, so a faster ball changes image sooner: at 0.1 a
    // frame it takes about five frames to reach 0.5. Kinds without frame images return before the
    // clock is touched.
    Data& d = *data;
    float step = 0.0f;
    if (IsDodgeBallKind(d.kind)) {
        float squared = Dot(d.velocity, d.velocity);
        // A shot scales by its launch speed; a shot launched still does not turn at all.
        if (IsShotState())
            squared = d.launchSpeed > 0.0f ? squared / d.launchSpeed * 10.0f : 0.0f;
        step = std::sqrt(squared);
        // A request lasts one update and replaces the step by twenty times its value, capped at
        // 0.1. A speed of 0.002 gives 0.04; from 0.005 up it gives 0.1.
        if (dodgeFrameRequest != 0) {
            dodgeFrameRequest = 0;
            step = step / 0.05f < 0.1f ? step / 0.05f : 0.1f;
            if (step < 0.0f)
                step = 0.0f;
        }
    } else if (d.kind == item_slime_bullet) {
        step = 0.1f;
    } else {
        return;
    }
    d.frameClock += step;
    if (d.frameClock < 0.5f)
        return;
    // Set to zero, not reduced by 0.5, so even a very fast ball moves on by one image an update at
    // most.
    d.frameClock = 0.0f;
    d.frameNumber = static_cast<uint8_t>((d.frameNumber + 1) % 4);
    LoadFrameImage();
}

// ---- Movement -----------------------------------------------------------------------------------

void gameItem::Impl::Move()
{
    Data& d = *data;
    gameItemSlot& h = *owner;
    // States with a path of their own set the position themselves and return, so the velocity step
    // below is not added on top. Other states fall through to it.
    if (h.IsThrown() || d.inFlight != 0) {
        switch (d.state) {
        case kItemStateParablolic:
        case kItemStateBasketSpAccelParabolic:
            FollowPath();
            // A path that passes the floor without meeting it (the court's edge, a launch
            // from far above) goes on down for good, and the time-up waits for the ball:
            // below the court or past its edges it comes back as any basketball does.
            if (h.IsBall())
                KeepInCourt();
            return;
        case kItemStatePrevThrowIn:
            return;
        case kItemStateGoalRotateSpin:
        case kItemStateGoalRotateMove:
            OrbitGoal();
            return;
        case kItemStateGoalRotateSpinGoalIn:
            OrbitGoalIn();
            return;
        default:
            break;
        }
    }
    // With velocity 0.02 and acceleration -0.03 both become 0. Clearing the acceleration too drops
    // the gravity gathered on the way up, so the fall starts from rest.
    const bool dodge = h.IsDodgeBall();
    // A rising dodgeball stops at the top of its arc instead of turning down this frame.
    if (dodge && d.velocity[1] > 0.0f && d.velocity[1] + d.verticalAcceleration < 0.0f)
        d.velocity[1] = d.verticalAcceleration = 0.0f;
    // Checked before the velocity step, so a ball that is brought back starts to drop in this same
    // frame.
    if (h.IsBall()) {
        KeepInCourt();
        if (d.kind == item_none)
            return;
    }
    // Velocity first, then position: a change in acceleration shows in the position in the same
    // frame.
    d.velocity[1] += d.verticalAcceleration;
    for (int32_t i = 0; i < std::ssize(d.position); ++i)
        d.position[i] += d.velocity[i];
    if (h.IsHeld() && (d.kind == item_crashball || motionEffect != 0))
        h.GetHoldPosition(d.position);
    // Index axis * 2 picks x, then z; height is not limited. With a half-width of 10, a ball at
    // 10.05 stays and one at 10.2 goes back to 10. Its velocity is kept.
    if (IsRedorore() && d.holder == kItemHolderFree) {
        const float limits[2] = {GetCourtHalfWidth(), GetCourtHalfDepth()};
        for (int32_t axis = 0; axis < 2; ++axis) {
            float& p = d.position[axis * 2];
            const float limit = limits[axis];
            if (p < -(limit + kCourtMargin))
                p = -limit;
            else if (p >= limit + kCourtMargin)
                p = limit;
        }
    }
    if (!dodge)
        return;
    ItemShotRecord record;
    const ItemShotRecord::Step* step = h.IsThrown() ? CurrentShotStep(&record) : nullptr;
    const int32_t anim = h.IsThrown() ? h.GetBallAnim() : 0;
    if (h.IsThrown() && anim == 2 && step != nullptr) {
        // The size swings between buyoBuyoMin / 255 and 1: a minimum of 255 gives k = 0 and no
        // swing, 0 gives k = 0.5 and a swing from 0 to 1. A rate value of 0 turns 3 degrees a
        // frame (120 frames a swing), 255 turns 9 (40 frames).
        const float k = (1.0f - static_cast<float>(record.buyoBuyoMin) / 255.0f) * 0.5f;
        const float rate = static_cast<float>(record.buyoBuyoRate) / 255.0f + 0.5f;
        const float degrees = static_cast<float>(d.stateFrames) * 6.0f * rate;
        d.sizeFactor = (1.0f - k) + k * std::sin(degrees * std::numbers::pi_v<float> / 180.0f);
    } else if (!h.IsThrown() && !(h.IsHeld() && (d.state == kItemStateSshotCompression || d.state == kItemStateMeteor || d.state == kItemStateThunder))) {
        // Back to normal size once the throw is over. A ball held in the compression, meteor or
        // thunder state is excepted and keeps the size it has.
        h.SetUniformScale(0.7f);
        d.sizeFactor = 1.0f;
    }
    // Cleared each frame, so the angle stays 0 unless animation 1 sets it below and both points
    // can be projected.
    d.spinAngle = 0;
    if (h.IsThrown() && anim == 1) {
        const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
        float ahead[3], a[3], b[3];
        // The angle is that of the flight as seen on screen, from this position to the next one,
        // wrapped to 0 to 359. A screen step of (1, 1) gives about -45, stored as about 315.
        for (int32_t i = 0; i < std::ssize(ahead); ++i)
            ahead[i] = d.position[i] + d.velocity[i];
        if (camera != nullptr && camera->WorldToScreen(d.position, a) && camera->WorldToScreen(ahead, b)) {
            int32_t degrees =
                static_cast<int32_t>(-std::atan2(b[1] - a[1], b[0] - a[0]) * 180.0f / std::numbers::pi_v<float>) % 360;
            d.spinAngle = static_cast<int16_t>(degrees < 0 ? degrees + 360 : degrees);
        }
    }
}

// Brings a lost basketball back into play; it never removes it. The limits are x from -3 to 35, z
// from -5 to 7, and heights below -3 only while falling.
void gameItem::Impl::KeepInCourt()
{
    Data& d = *data;
    // A ball high above the court is out too: a backboard bounce that meets no board climbs
    // without gravity for good, and the time-up waits for the ball. So is one whose scripted
    // flight never ends: a zigzag into the net beside a goal that the ball never meets is
    // held at the rim's height for good.
    const bool out = d.position[0] < -3.0f || d.position[0] > 35.0f ||
                     (d.velocity[1] < 0.0f && d.position[1] < -3.0f) || std::fabs(d.position[2] - 1.0f) > 6.0f ||
                     d.position[1] > kCourtCeiling ||
                     (owner->IsScriptedFlight() && d.stateFrames >= kLongestScriptedFlight);
    if (!out)
        return;
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    // The ball drops in at the camera's x, where play is being watched, or at 0 without a camera.
    d.position[0] = camera != nullptr ? camera->GetCameraPosX() : 0.0f;
    d.position[1] = 0.5f;
    d.position[2] = IsBasket() ? 1.0f : 0.0f;
    d.velocity[0] = d.velocity[2] = 0.0f;
    d.velocity[1] = -0.05f;
    // Leaving the scripted state stops the path from moving the ball again next frame, and the
    // zeroed count gives a later flight its full length.
    d.state = kItemStateNormalShot;
    d.stateFrames = 0;
    // The ball's marker (the shot orbit) goes with it.
    game_MainGameCommon::GetInstance()->DeleteShootOrbit();
}

void gameItem::Impl::ClampToCourt(float mx, float mz)
{
    // Positive margins shrink the area, negative ones widen it. Each must stay below the half
    // size, or the lower bound passes the upper one.
    const float w = GetCourtHalfWidth() - mx, h = GetCourtHalfDepth() - mz;
    data->position[0] = Clamp(data->position[0], -w, w);
    data->position[2] = Clamp(data->position[2], -h, h);
}

// ---- Dodgeball timers ---------------------------------------------------------------------------

void gameItem::Impl::UpdateDodgeBallTimers()
{
    Data& d = *data;
    gameItemSlot& h = *owner;
    if (!IsRedorore())
        return;
    // With motionEffect set, Move has already put the held ball at the hold position.
    if (h.IsHeld() && motionEffect == 0) {
        const gameCharacter* holder = Character(d.holder);
        if (holder != nullptr && holder->IsStatus(kStatusSpecialBall))
            h.GetHoldPosition(d.position);
    }
    // The count is full again on every held or thrown frame, so only an unbroken loose spell of
    // 600 updates makes the ball vanish.
    if (h.IsHeld() || h.IsThrown()) {
        d.looseTimer = kLooseFrames;
    } else if (--d.looseTimer <= 0) {
        Vanish();
        return;
    }
    const float x = std::fabs(d.position[0]), z = std::fabs(d.position[2]);
    const bool outside = x > GetCourtHalfWidth() - kOutMarginX || z > GetCourtHalfDepth() - kOutMarginZ;
    // Two cases share one timer: a free ball resting near the floor in the edge strip, and a
    // thrown ball above height 10 that is not in a shot state.
    const bool lying = d.holder == kItemHolderFree && d.inFlight == 0 && d.state != kItemStateDropViolation && d.position[1] < 0.1f && outside;
    const bool lost = h.IsThrown() && !IsShotStateNumber(d.state) && d.position[1] > 10.0f;
    if (!(lying || lost)) {
        d.outOfCourtTimer = kOutOfCourtFrames;
    } else if (--d.outOfCourtTimer <= 0) {
        Vanish();
    }
}

// ---- Afterimages --------------------------------------------------------------------------------

void gameItem::Impl::UpdateAfterimages()
{
    Data& d = *data;
    gameItemSlot& h = *owner;
    if (d.afterimageTimer > 0) {
        // A basketball also counts as settled in flight, unless it is on a parabola, a throw-in or
        // one of the special shots.
        bool settled = !h.IsThrown() && d.inFlight == 0;
        if (h.IsBall() && !(d.state == kItemStateParablolic || d.state == kItemStateThowIn || (d.state >= kItemStateFirstBasketSpecial && d.state <= kItemStateLastBasketSpecial)))
            settled = true;
        // Other items lose their trail at once. A basketball only stops laying images, and those
        // already laid fade out below.
        if ((d.afterimageLife == 0 || settled) && !h.IsBall()) {
            h.ClearAfterimages();
            return;
        }
        // Odd timer values lay an image, so one appears every second frame: a timer of 6 gives
        // three, at 5, 3 and 1.
        if (d.afterimageLife != 0 && !settled && (d.afterimageTimer & 1) != 0) {
            // Takes the first free slot, where age 0 means free. Used slots passed on the way move
            // back a little in z. With every slot in use, no image is laid this frame.
            for (ItemAfterimage& a : d.afterimages) {
                if (a.age != 0) {
                    a.position[2] += 0.001f;
                    continue;
                }
                a.age = 1;
                a.life = d.afterimageLife;
                a.alpha = a.startAlpha = 255;
                a.image = static_cast<uint32_t>(d.image[0]);
                Copy(a.position, d.previousPosition);
                a.position[2] += 0.001f;
                if (motionEffect != 0)
                    a.flip = motionMirror != 0 ? 0 : 1;
                else if (d.kind >= item_didaz_trap_a && d.kind <= item_didaz_trap_c)
                    a.flip = 0;
                else
                    a.flip = d.velocity[0] > 0.0f ? 1 : 0;
                break;
            }
        }
        --d.afterimageTimer;
    }
    // Runs even after the timer has ended, so laid images finish their fade. A new image is aged
    // in the same call: with a life of 10 it starts at alpha 229, falls to 25 at age 9 and is then
    // cleared. Skipping life 0 avoids a division by zero.
    for (ItemAfterimage& a : d.afterimages) {
        if (a.age == 0 || a.life == 0)
            continue;
        a.alpha = static_cast<uint8_t>(static_cast<float>(a.startAlpha) *
                                       (1.0f - static_cast<float>(a.age) / static_cast<float>(a.life)));
        if (++a.age >= a.life)
            a = ItemAfterimage{};
    }
}

// ---- Hold position and shadow -------------------------------------------------------------------

void gameItemSlot::GetHoldPosition(float out[3]) const
{
    // The result starts as the item's own position, so each early return below still gives a
    // usable place. Although const, the call writes the record's carry flag, and its position too
    // when the item trails its holder.
    const Data& d = *impl_->data;
    Copy(out, d.position);
    if (!IsHeld()) {
        // On the stages whose floors carry what lies on them, the ground under the item.
        const int32_t stage = GetGameState()->match.stageRecord;
        if (stage == 2 || stage == 8) {
            // The probe runs from 0.5 above the item to 8 below it. Without a hit the height stays
            // unchanged.
            const float from[3] = {d.position[0], d.position[1] + 0.5f, d.position[2]};
            const float to[3] = {d.position[0], d.position[1] - 8.0f, d.position[2]};
            float point[3], normal[3];
            if (game_MainGameCommon::GetInstance()->HitCheckStage(from, to, point, normal))
                out[1] += point[1];
        }
        return;
    }
    const gameCharacter* holder = Character(d.holder);
    if (holder == nullptr)
        return;
    const CharacterVec3* at = holder->GetPosition();
    if (at == nullptr)
        return;
    const float base[3] = {at->x, at->y, at->z};
    const bool right = holder->IsStatus(kStatusFacesRight);
    const uint16_t action = holder->GetActionNo();
    if (IsBasket() && !IsBall() && holder->IsStatus(kStatusHolding) && !(action >= kActionItemCharge && action <= kActionMagicHandAir)) {
        Copy(out, base);
        const CharacterVec3* velocity = holder->GetVelocity();
        float v[3] = {velocity != nullptr ? velocity->x : 0.0f, velocity != nullptr ? velocity->y : 0.0f, 0.0f};
        const float w = velocity != nullptr ? velocity->z : 0.0f;
        // The first frame of carrying, or a holder standing still, puts the item one unit behind
        // the holder's back. v[2] is 0, so moving only in depth counts as standing still.
        if (Dot(v, v) < 0.0001f || d.carry == 0) {
            out[0] += right ? -1.0f : 1.0f;
        } else {
            // A slow velocity is stretched to length 1, so the trailing distance does not shrink
            // with speed: (0.3, 0.4) becomes (0.6, 0.8). Faster ones keep their length.
            const float n = Length(v);
            if (n < 1.0f && n > 0.0f)
                v[0] /= n, v[1] /= n;
            if (v[0] != 0.0f) {
                const float x = base[0] - v[0];
                // Works like a leash. With the holder at x 5 and v[0] at 0.6, a record position of
                // 3 is pulled to 4.4, while 4.7 is close enough and stays.
                out[0] = d.position[0] < base[0] ? std::fmax(x, d.position[0]) : std::fmin(x, d.position[0]);
            }
            if (v[1] > 0.0f)
                out[1] = std::fmax(base[1] - v[1], d.position[1]);
            else if (v[1] < 0.0f)
                out[1] = std::fmin(base[1] + 0.5f - v[1], d.position[1]);
            if (w != 0.0f)
                out[2] = w > 0.0f ? std::fmax(base[2] - w, d.position[2]) : std::fmin(base[2] - w, d.position[2]);
        }
        // Stored so that the next call trails from here; carry at 1 turns the trailing on.
        Copy(impl_->data->position, out);
        impl_->data->carry = 1;
        return;
    }
    // Cleared, so the next time the item trails it starts from behind the holder again.
    impl_->data->carry = 0;
    const CharacterVec3 hand = holder->GetHandOffset();
    // The hand offset is given for facing right, so x is mirrored for facing left. Without a
    // camera it is used unturned.
    float offset[3] = {right ? hand.x : -hand.x, hand.y, hand.z - 0.1f};
    float turned[3];
    Copy(turned, offset);
    if (const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager())
        camera->TransformToView(offset, turned);
    for (int32_t i = 0; i < std::ssize(base); ++i)
        out[i] = base[i] + turned[i];
}

// Here h is the floor's height under the item: at height 3 over a floor at 1 the shadow gets -2,
// and the marker its base height less again. Update writes these offsets for a floor at 0, except
// for a basketball not in flight, so elsewhere the value lasts only until the next running update.
void gameItemSlot::SetShadowFloor(float h)
{
    game_EventManager* events = Events();
    if (events == nullptr || !HasRecord())
        return;
    const int32_t id = static_cast<int32_t>(impl_->data->id);
    if (game_EventBase* marker = events->FindEventItem(kEventItemCharacterShadow, id))
        marker->SetHeightOffset(h - impl_->data->position[1] - marker->GetBaseHeight());
    if (IsBasket()) {
        if (game_EventBase* shadow = events->FindEventItem(kEventItemShadow, id))
            shadow->SetHeightOffset(h - impl_->data->position[1]);
    }
}
