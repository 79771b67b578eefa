// Dodgeball special shots: how a ball thrown in a shot state reads its thrower's shot record
// and steps from one Data step to the next, and the per-shot behaviours. docs/items.md,
// "Special shots".
#include <cmath>
#include <iterator>
#include <numbers>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Scene/MainGame/BallGameServices.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/Item/detail/ItemPlay.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MatchMeasures.h"

using namespace itemplay;

namespace {


// The characters' own records: at most two Data steps, the change value at the thrower's
// shot level, the thrower's base shot speed as the speed factor.
bool ReadCharacterShotRecord(int32_t player, int32_t slot, ItemShotRecord* out)
{
    const gameCharacter* c = Character(player);
    const DodgeNormalShotParams* record = c != nullptr ? c->GetShotRecord(slot) : nullptr;
    if (record == nullptr)
        return false;
    *out = ItemShotRecord{};
    // The view takes at most two of the thrower's steps. A negative count passes through here and
    // is raised to zero in GetItemShotRecord.
    const int32_t steps = record->ballCount < 2 ? record->ballCount : 2;
    out->stepCount = steps;
    for (int32_t i = 0; i < steps; ++i) {
        const DodgeShotBall& ball = record->balls[i];
        // The values are matched by position, so their order must follow the members of
        // ItemShotRecord::Step.
        out->steps[i] = {ball.lifeFlags, ball.ballSpeed, ball.attackLevel, ball.lifeTime, ball.animKind,
                         ball.actionKind};
    }
    const int32_t count = record->changeParamCount < DodgeNormalShotParams::kChangeParamCount
                              ? record->changeParamCount
                              : DodgeNormalShotParams::kChangeParamCount;
    // No change values: the record changes nothing (a level of -1 is never read).
    if (count > 0) {
        const int32_t level = c->GetShotPattern(slot);
        // The second value sits at 2 * level + 1 in the same list. At level 2 with 8 values the
        // first is index 2 and the second index 5, and an index past the end falls back to the
        // last value.
        const int32_t second = 2 * level + 1 < count ? 2 * level + 1 : count - 1;
        out->changeType = record->changeType;
        out->changeParam = record->changeParams[level < count ? level : count - 1];
        out->changeParam2 = record->changeParams[second];
    }
    for (int32_t i = 0; i < std::ssize(out->exParams); ++i)
        out->exParams[i] = record->exParams[i];
    out->buyoBuyoMin = record->buyoBuyoMin;
    out->buyoBuyoRate = record->buyoBuyoRate;
    const float speed = c->GetBaseShotSpeed();
    // The factor multiplies the speed of later steps, so a zero or negative base speed becomes 1
    // and does not stop or reverse the ball.
    out->speedFactor = speed > 0.0f ? speed : 1.0f;
    return true;
}

// While a source is set it fully replaces the characters' own records, with no fallback to them
// when it finds nothing. Null restores the character records.
ItemShotRecordSource g_source = nullptr;

float StepSpeed(const ItemShotRecord::Step& step)
{
    // Speeds are stored in hundredths: 250 gives 2.5, 5 is raised to 0.1 and 2000 is lowered to
    // 10.
    return Clamp(static_cast<float>(step.ballSpeed) / 100.0f, 0.1f, 10.0f);
}

// The target's character when it is there and still standing (stamina 1 or more).
gameCharacter* StandingTarget(int32_t player)
{
    gameCharacter* c = Character(player);
    return c != nullptr && c->GetStamina() >= 1 ? c : nullptr;
}

void Smoke(const float p[3])
{
    const float at[3] = {p[0], p[1] - 0.25f, p[2] - 0.1f};
    EffectCall smoke;
    smoke.name = "change_smoke";
    smoke.position = at;
    smoke.mirror = 1;
    Play(smoke);
}

} // namespace

void SetItemShotRecordSource(ItemShotRecordSource source) { g_source = source; }

bool GetItemShotRecord(int32_t player, int32_t slot, ItemShotRecord* out)
{
    if (out == nullptr)
        return false;
    const bool found = g_source != nullptr ? g_source(player, slot, out) : ReadCharacterShotRecord(player, slot, out);
    // On false the contents of out must not be used, since a source may have left them untouched
    // or half written.
    if (!found)
        return false;
    // Whatever the source says, the view never names more steps than it holds.
    if (out->stepCount < 0)
        out->stepCount = 0;
    if (out->stepCount > ItemShotRecord::kMaxSteps)
        out->stepCount = ItemShotRecord::kMaxSteps;
    return true;
}

bool gameItem::Impl::ReadShotRecord(ItemShotRecord* out) const
{
    const int32_t player = owner->GetOwnerPlayer();
    // Without an owner there is nobody to read the record from, so this is false and the shot
    // steps run on their defaults.
    return player >= 0 && GetItemShotRecord(player, owner->GetShotRecordSlot(), out);
}

const ItemShotRecord::Step* gameItem::Impl::CurrentShotStep(ItemShotRecord* record) const
{
    if (!ReadShotRecord(record) || shotStep >= record->stepCount)
        return nullptr;
    // The result points into the caller's record and is valid only as long as that record lives.
    // Null means no record or no step left.
    return &record->steps[shotStep];
}

int32_t gameItemSlot::GetBallAnim() const
{
    // A value set on the slot wins over the shot record, and -1 or less means none is set.
    if (ballAnim_ >= 0)
        return ballAnim_;
    // The record is read only for a ball in a shot state that is held or thrown. In other cases
    // the animation is 0.
    if (!HasRecord() || !impl_->IsShotState() || !(IsHeld() || IsThrown()))
        return 0;
    ItemShotRecord record;
    const ItemShotRecord::Step* step = impl_->CurrentShotStep(&record);
    return step != nullptr ? step->ballAnim : 0;
}

bool gameItemSlot::IsPenetrating() const
{
    if (!HasRecord())
        return false;
    const int32_t s = impl_->data->state;
    // These states penetrate whatever the record says. The test relies on their numbers being
    // consecutive.
    if (s >= kItemStateLazor && s <= kItemStateRapidBall)
        return true;
    if (!impl_->IsShotState())
        return false;
    ItemShotRecord record;
    const ItemShotRecord::Step* step = impl_->CurrentShotStep(&record);
    return step != nullptr && (step->lifeFlags & ItemShotRecord::kPenetrate) != 0;
}

// ---- The shot step ------------------------------------------------------------------------------

void gameItem::Impl::UpdateShot()
{
    Data& d = *data;
    ItemShotRecord record;
    // The order of one call is the current step's action, the state's own movement, the timer, and
    // then the change to the next step. Without a step the action is skipped, but the movement and
    // the timer still run.
    const ItemShotRecord::Step* step = CurrentShotStep(&record);
    if (step != nullptr) {
        switch (step->ballAction) {
        case ItemShotRecord::kHoming: {
            const gameCharacter* target = StandingTarget(d.targetPlayer);
            const uint16_t action = target != nullptr ? target->GetActionNo() : 0;
            // While the target is in an action from hit to knocked out, the ball stops steering
            // and flies straight on.
            if (target != nullptr && !(action >= kActionHit && action <= kActionKnockedOut)) {
                const CharacterVec3* at = target->GetPosition();
                const float plusX[3] = {1.0f, 0.0f, 0.0f};
                float u[3] = {d.velocity[0], 0.0f, d.velocity[2]};
                Normalise(u, plusX);
                // Right on the target the ball keeps its heading.
                float to[3] = {at->x - d.position[0], 0.0f, at->z - d.position[2]};
                Normalise(to, u);
                // The old heading weighs twenty times the way to the target, so the turn is
                // gentle: with the target at a right angle the ball turns by about 2.9 degrees in
                // one call. The height is left out of the steering.
                float dir[3] = {20.0f * u[0] + to[0], 0.0f, 20.0f * u[2] + to[2]};
                Normalise(dir, u);
                d.velocity[0] = d.launchSpeed * dir[0];
                d.velocity[2] = d.launchSpeed * dir[2];
                // In the last 60 frames the speed grows by 1 percent a call up to the cap. The
                // velocity was set just above, so the new speed shows on the next call.
                if (d.stateTimer <= 60) {
                    const float cap = 0.15f * GetWeightSpeedScale();
                    d.launchSpeed *= 1.01f;
                    d.launchSpeed = d.launchSpeed > cap ? cap : d.launchSpeed;
                }
            }
            break;
        }
        case ItemShotRecord::kNoAim:
        case ItemShotRecord::kAimTarget:
            // The shot flies flat while its timer runs, and gravity returns when the timer is used
            // up.
            if (d.stateTimer > 0)
                d.gravityScale = d.verticalAcceleration = 0.0f;
            else
                d.gravityScale = 1.0f;
            break;
        default:
            break;
        }
    }
    switch (d.state) {
    case kItemStateSshotWarp: WarpStep(); break;
    case kItemStateSshotSnake: SnakeStep(); break;
    case kItemStateSshotFall: FallStep(); break;
    case kItemStateSshotHoming: {
        Data& r = *data;
        // The ball starts with a quick drop and levels out once it is at 1.16 or lower, where the
        // fall halves on each call: -0.1, -0.05, -0.025, -0.0125, -0.00625, then 0. Above that
        // height it sinks by at least 0.01.
        if (r.stateFrames == 1)
            r.velocity[1] = -0.1f;
        if (r.position[1] <= 1.16f)
            r.velocity[1] = r.velocity[1] < -0.01f ? r.velocity[1] * 0.5f : 0.0f;
        else if (r.velocity[1] >= -0.01f)
            r.velocity[1] = -0.01f;
        break;
    }
    case kItemStateSshotCompression: CompressionStep(); break;
    case kItemStateSshotAcceleration: AccelerationStep(); break;
    case kItemStateSshotExpansion: ExpansionStep(); break;
    // These two have no movement of their own and must not fall into the default, which would
    // clamp them to the court on frame 1.
    case kItemStateSshotObuobu:
    case kItemStateSshotFork:
        break;
    default:
        if (d.stateFrames == 1)
            ClampToCourt(0.1f, 0.3f);
        break;
    }
    // A timer of 2 is lowered to 1 and the step goes on, while a timer of 1 or less ends it in
    // this call.
    if (d.stateTimer - 1 >= 1) {
        --d.stateTimer;
        return;
    }
    // This also guards the index below: past this point shotStep + 1 is within the record.
    if (step == nullptr || shotStep + 1 >= record.stepCount) {
        OnStateTimerExpired();
        return;
    }
    --d.stateTimer;
    ++shotStep;
    const ItemShotRecord::Step& next = record.steps[shotStep];
    // Without an aim the ball keeps going along x in its present sense. A found aim replaces this
    // direction, which then serves as the fallback.
    float dir[3] = {d.velocity[0] > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f};
    const int32_t player = owner->GetOwnerPlayer();
    float aimed[3];
    if (d.targetPlayer < 4 && GetBallGameServices().GetAimDirection(player, d.targetPlayer, d.position, aimed)) {
        const float keep[3] = {dir[0], dir[1], dir[2]};
        Copy(dir, aimed);
        Normalise(dir, keep);
    }
    // The corner shot may be aimed level or downwards but never up.
    if (d.state == kItemStateSshotCorner && dir[1] > 0.0f)
        dir[1] = 0.0f;
    float speed = static_cast<float>(next.ballSpeed) / 100.0f;
    // A change type replaces the step's own speed and does not add to it: a changeParam of 300
    // gives 3.0 whatever ballSpeed says.
    if (record.changeType == ItemShotRecord::kChangeBallSpeed)
        speed = static_cast<float>(record.changeParam) / 100.0f;
    else if (record.changeType == ItemShotRecord::kChangeBallSpeed2)
        speed = static_cast<float>(record.changeParam2) / 100.0f;
    // The homing action steers x and z alone, so any vertical part given here would not be
    // corrected later.
    if (next.ballAction == ItemShotRecord::kHoming)
        dir[1] = 0.0f;
    // Flattening may leave nothing of an aim that went straight up or down, and the ball then goes
    // along x.
    const float plusX[3] = {d.velocity[0] > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f};
    Normalise(dir, plusX);
    // The limits apply before the thrower's factor, so the final speed may lie outside 0.1 to 10.
    speed = Clamp(speed, 0.1f, 10.0f) * record.speedFactor;
    const float v[3] = {dir[0] * speed, dir[1] * speed, dir[2] * speed};
    SetLaunchVelocity(v, next.lifeTime, next.attackLevel);
    // Taken from the velocity after SetLaunchVelocity has run, not from v. SnakeStep and
    // AccelerationStep read this vector, and homing and WarpStep read launchSpeed, so both must be
    // renewed with each step.
    Copy(d.launchVelocity, d.velocity);
    d.launchSpeed = Length(d.velocity);
}

// ---- The per-shot steps -------------------------------------------------------------------------

void gameItem::Impl::WarpStep()
{
    Data& d = *data;
    const int32_t f = d.stateFrames;
    // The warp goes by frame number: flight through walls up to 14, fading out from 15 to 19,
    // hidden until 29, when the ball moves to its new place, fading in from 30 to 34, and a new
    // launch on 35.
    if (f <= 14) {
        d.wallPass = 1;
    } else if (f <= 19) {
        d.velocity[0] = d.velocity[2] = 0.0f;
        // The alpha falls from 255 on frame 15 through 127 on frame 17 to 0 on frame 19.
        const uint32_t alpha = static_cast<uint32_t>((1.0f - static_cast<float>(f - 15) / 4.0f) * 255.0f);
        d.tintColour = (alpha << 24) | 0xFFFFFFu;
        if (f == 15)
            Smoke(d.position);
    } else if (f <= 29) {
        d.velocity[0] = d.velocity[1] = 0.0f;
        if (f == 29) {
            const gameCharacter* target = StandingTarget(d.targetPlayer);
            if (target != nullptr) {
                const CharacterVec3* at = target->GetPosition();
                ItemShotRecord record;
                const bool known = ReadShotRecord(&record);
                // The direction runs from the target back to the ball, so the ball normally comes
                // out on the side it was flying in from.
                float dir[3] = {d.position[0] - at->x, 0.0f, d.position[2] - at->z};
                if (known && record.changeType == ItemShotRecord::kChangeStartPoint && record.changeParam == 1) {
                    const gameCharacter* thrower = Character(owner->GetOwnerPlayer());
                    const float from = thrower != nullptr ? thrower->GetPosition()->x : d.position[0];
                    // With this change the ball comes out beyond the target as seen from the
                    // thrower. With the thrower at x -2 and the target at x 3 it appears at 5.5,
                    // or at the court's edge if that is nearer.
                    dir[0] = at->x >= from ? 1.0f : -1.0f;
                    dir[2] = 0.0f;
                }
                // Exactly over the target the ball comes out on the +x side.
                const float plusX[3] = {1.0f, 0.0f, 0.0f};
                Normalise(dir, plusX);
                d.position[0] = Clamp(at->x + 2.5f * dir[0], -GetCourtHalfWidth(), GetCourtHalfWidth());
                d.position[2] = Clamp(at->z + 2.5f * dir[2], -GetCourtHalfDepth(), GetCourtHalfDepth());
            } else {
                d.position[2] += 5.0f * d.velocity[2];
            }
            Smoke(d.position);
        }
    } else if (f <= 34) {
        // The reverse of the fade above: 0 on frame 30, 127 on frame 32 and 255 on frame 34.
        const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(f - 30) * 0.25f * 255.0f);
        d.tintColour = (alpha << 24) | 0xFFFFFFu;
        d.wallPass = 0;
    } else if (f == 35) {
        float dir[3] = {1.0f, 0.0f, 0.0f};
        const gameCharacter* target = Character(d.targetPlayer);
        if (target != nullptr) {
            const CharacterVec3* at = target->GetPosition();
            // A ball exactly on the target is sent along x towards the middle of the court. With
            // no target at all it goes along +x.
            const float middle[3] = {d.position[0] > 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f};
            dir[0] = at->x - d.position[0];
            dir[2] = at->z - d.position[2];
            Normalise(dir, middle);
        }
        // The ball was stopped during the warp, so its speed comes from launchSpeed, which this
        // step leaves alone.
        d.velocity[0] = dir[0] * d.launchSpeed;
        d.velocity[1] = 0.0f;
        d.velocity[2] = dir[2] * d.launchSpeed;
        d.tintColour = 0xFFFFFFFFu;
    }
}

void gameItem::Impl::SnakeStep()
{
    Data& d = *data;
    if (d.stateFrames == 1)
        ClampToCourt(0.1f, 0.3f);
    ItemShotRecord record;
    if (!ReadShotRecord(&record))
        return;
    // The horizontal vector at a right angle to the launch direction. A launch straight up or down
    // has none, and the zero fallback then removes the swing.
    float p[3] = {-d.launchVelocity[2], 0.0f, d.launchVelocity[0]};
    const float none[3] = {0.0f, 0.0f, 0.0f};
    Normalise(p, none);
    // With exParams[0] at 100 the angle grows 6 degrees a frame, so one swing takes 60 frames.
    // With exParams[1] at 50 the sideways speed peaks at 0.05, first on frame 15.
    const float degrees = static_cast<float>(d.stateFrames) * 6.0f * static_cast<float>(record.exParams[0]) / 100.0f;
    const float swing = static_cast<float>(record.exParams[1]) / 1000.0f * std::sin(degrees * std::numbers::pi_v<float> / 180.0f);
    // The velocity is built anew from the launch velocity each time, so the swings do not add up
    // and the ball keeps its mean course.
    for (int32_t i = 0; i < std::ssize(p); ++i)
        d.velocity[i] = d.launchVelocity[i] + p[i] * swing;
}

void gameItem::Impl::FallStep()
{
    Data& d = *data;
    const int32_t f = d.stateFrames;
    ItemShotRecord record;
    const bool known = ReadShotRecord(&record);
    if (f == 1)
        d.velocity[1] = 0.0f;
    // Twenty frames of 0.015 add 0.3 to the upward speed, which takes the ball up before it comes
    // down on the target.
    if (f >= 11 && f <= 30)
        d.velocity[1] += 0.015f;
    // The ball is put at its drop height and starts to fall: an exParams[1] of 7000 gives height
    // 7, and an exParams[0] of 3000 gives a speed of -0.3.
    if (f == 60 && known) {
        d.position[1] = static_cast<float>(record.exParams[1]) / 1000.0f;
        d.gravityScale = 1.0f;
        d.velocity[0] = d.velocity[2] = 0.0f;
        d.velocity[1] = -static_cast<float>(record.exParams[0]) / 10000.0f;
    }
    // From frame 60 the ball stays over the target for exParams[2] more frames, and after that the
    // target can step out from under it. Without a record this lasts for frame 60 alone.
    const int32_t end = 60 + (known ? record.exParams[2] : 0);
    if (f >= 60 && f <= end) {
        const gameCharacter* target = Character(d.targetPlayer);
        // With no target the ball is put over the origin of the court.
        d.position[0] = target != nullptr ? target->GetPosition()->x : 0.0f;
        d.position[2] = target != nullptr ? target->GetPosition()->z : 0.0f;
    } else {
        d.wallPass = 0;
    }
}

void gameItem::Impl::CompressionStep()
{
    Data& d = *data;
    if (d.stateFrames == 1)
        ClampToCourt(0.1f, 0.3f);
    ItemShotRecord record;
    if (!ReadShotRecord(&record) || record.changeType != ItemShotRecord::kChangeAttackSize)
        return;
    // The change is spread over the first 30 frames, and the ball then keeps its final size.
    const float g = Clamp(static_cast<float>(d.stateFrames) / 30.0f, 0.0f, 1.0f);
    const float c = static_cast<float>(record.changeParam) / 100.0f;
    d.sizeFactor = g * c + (1.0f - g);
    // The drawn ball shrinks less than sizeFactor. With changeParam 40 the factor ends at 0.4 but
    // the drawing at 0.8, a scale of 0.56, and from 50 up to 100 the drawing does not shrink at
    // all.
    const float drawn = c >= 1.0f ? c : (2.0f * c < 1.0f ? 2.0f * c : 1.0f);
    owner->SetUniformScale((g * drawn + (1.0f - g)) * 0.7f);
}

void gameItem::Impl::AccelerationStep()
{
    Data& d = *data;
    if (d.stateFrames == 1) {
        d.velocity[1] = -0.1f;
        ClampToCourt(0.1f, 0.3f);
    }
    if (d.position[1] <= 1.5f)
        d.velocity[1] = d.velocity[1] < -0.01f ? d.velocity[1] / 1.05f : 0.0f;
    // At 1.0 or lower this follows the division above in the same call, so a fall of -0.1 becomes
    // about -0.076. Once it is weaker than -0.01 it is set to zero and the ball flies level.
    if (d.position[1] <= 1.0f)
        d.velocity[1] = d.velocity[1] < -0.01f ? d.velocity[1] / 1.25f : 0.0f;
    ItemShotRecord record;
    if (!ReadShotRecord(&record) || record.stepCount < 1)
        return;
    float t = 1.0f;
    // The speed-up belongs to the first step, and later steps run at full speed at once. With a
    // delay of 30 frames, frame 60 is halfway.
    if (shotStep == 0) {
        const float delay = record.changeType == ItemShotRecord::kChangeAccelTame
                                ? static_cast<float>(record.changeParam)
                                : 0.0f;
        t = Clamp((static_cast<float>(d.stateFrames) - delay) / 60.0f, 0.0f, 1.0f);
    }
    const float from = StepSpeed(record.steps[0]);
    // A record with one step has no second speed, so start and end are equal and the speed stays
    // constant.
    const float to = StepSpeed(record.steps[record.stepCount > 1 ? 1 : 0]);
    const float speed = (from + (to - from) * t) * record.speedFactor * GetWeightSpeedScale();
    float dir[3] = {d.velocity[0], 0.0f, d.velocity[2]};
    // A ball that has lost its horizontal speed takes its heading from the launch.
    const float keep[3] = {d.launchVelocity[0], 0.0f, d.launchVelocity[2]};
    Normalise(dir, keep);
    d.velocity[0] = dir[0] * speed;
    d.velocity[2] = dir[2] * speed;
}

void gameItem::Impl::ExpansionStep()
{
    Data& d = *data;
    ItemShotRecord record;
    const bool known = ReadShotRecord(&record);
    const float f = static_cast<float>(d.stateFrames);
    // Growth takes 30 frames in the first step. Later steps begin fully grown, so the ball does
    // not shrink back when it drops.
    const float g = shotStep > 0 ? 1.0f : Clamp(f / 30.0f, 0.0f, 1.0f);
    float size = 3.0f * g + (1.0f - g);
    // The change value counts in tenths, so 50 makes the ball five times the size in place of the
    // usual three.
    if (known && record.changeType == ItemShotRecord::kChangeAttackSize)
        size = static_cast<float>(record.changeParam) / 10.0f * g + (1.0f - g);
    // The drawing shows half of the growth: size 3 gives 2 times 0.7, a scale of 1.4. For the
    // dekaball sizeFactor takes the same half, so 3 becomes 2.
    owner->SetUniformScale(((size - 1.0f) * 0.5f + 1.0f) * 0.7f);
    d.sizeFactor = d.kind == item_dekaball ? (size - 1.0f) * 0.5f + 1.0f : size;
    if (shotStep == 0) {
        if (d.stateFrames == 1)
            d.velocity[1] = 0.0f;
        if (d.stateFrames >= 11 && d.stateFrames <= 30)
            d.velocity[1] += 0.015f;
        // The rising ball may pass the walls, and this has to be undone when the next step brings
        // it back down.
        d.wallPass = 1;
    } else if (d.stateFrames == 1) {
        // The target's place is read once, on the first frame of the drop, so a target that moves
        // afterwards is not followed. With no target the ball comes down over the origin.
        const gameCharacter* target = Character(d.targetPlayer);
        d.position[0] = target != nullptr ? target->GetPosition()->x : 0.0f;
        d.position[2] = target != nullptr ? target->GetPosition()->z : 0.0f;
        d.position[1] = 7.0f;
        d.velocity[0] = d.velocity[2] = 0.0f;
        d.velocity[1] = -0.3f;
        d.gravityScale = 1.0f;
        d.wallPass = 0;
    }
}
