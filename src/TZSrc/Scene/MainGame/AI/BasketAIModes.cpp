// The basketball computer player's twenty modes: one frame of the running mode at a time
// (its steering and buttons) and the rule-level end test.
#include <cmath>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Scene/MainGame/AI/detail/BasketAIWork.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Basket.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Stage/game_StageObject.h"

using namespace ai_view;
using namespace basket_ai;

namespace {

// The button bits lie above the low four bits, which carry the direction digit, so both can be
// joined with OR: forward 6 with the shot button gives 0x16.
constexpr uint16_t kShot = 0x10;      // "Shoot"
constexpr uint16_t kJump = 0x80;      // "Jump" and "ShootBlock"
constexpr uint16_t kAction = 0x40;    // "OffensiveDash" and "DiffensiveDash"
constexpr uint16_t kSkill = 0x100;    // "Skill"
constexpr float kBodyRadius = 0.3f;

int32_t Timer(const gameCharacter* c) { return Word(c, kWordTimer); }
// Also true at timer 0, so a step guarded by it runs on a mode's first frame. A press guarded by
// Every(c, 5) is down for one frame and up for four, which makes it a series of separate presses.
bool Every(const gameCharacter* c, int32_t n) { return Timer(c) % n == 0; }
uint16_t Held(const gameCharacter* c) { return static_cast<uint16_t>(c->GetAiWord(kWordHeld) & 0xF); }
void SetHeld(gameCharacter* c, int32_t d) { c->SetAiWord(kWordHeld, d); }
// A code of 0 ends the mode but leaves the stored end code as it was.
void End(gameCharacter* c, int32_t code, bool* goesOn)
{
    if (code != 0)
        c->SetAiWord(kWordEndCode, code);
    *goesOn = false;
}
gameCharacter* Target(const gameCharacter* c)
{
    // 0xFFFF in the target word stands for no target; callers must handle the null.
    const int32_t t = c->GetAiWord(kWordTarget);
    return t == 0xFFFF ? nullptr : Character(t);
}
// The forward direction's numpad key.
int32_t ForwardKey() { return Forward() > 0.0f ? 6 : 4; }
bool FacesPlusX(const gameCharacter* c) { return c->IsStatus(kStatusFacesRight); }

// Without the air-hop status the jump bit is set on each call. With it, the bit stays down during
// the jump start and jump actions and is otherwise pulsed one frame in five.
void AddJumpPress(const gameCharacter* c, uint16_t* word)
{
    const int32_t a = c->GetActionNo();
    if (!c->IsStatus(kStatusAirHop) || a == kActionJumpStart || a == kActionJump || Every(c, 5))
        *word = static_cast<uint16_t>(*word | kJump);
}

}  // namespace

// The range is centred on the timing and widens with the reaction frames; low is kept at 1 or more
// and high never falls below low. Timing 20 with reaction 6 gives 14 to 26; timing 5 with reaction
// 8 gives 1 to 9, since the clamped low also pulls in the high end.
void game_AIRule_Basket::JumpShotHoldRange(int32_t timing, int32_t reactionFrame, int32_t* low, int32_t* high)
{
    const int32_t l = timing - reactionFrame < 1 ? 1 : timing - reactionFrame;
    *low = l;
    *high = 2 * timing - l < l ? l : 2 * timing - l;
}

// If another player owns the ball, the character heads for the goal while the ball is thrown, or
// else for its holder. With no owner, with its own ball, or when that yields 0, it falls back to
// the forward direction.
int32_t game_AIRule_Basket::TargetDirection(gameCharacter* c)
{
    gameItem* ball = Ball();
    const Vec self = PositionOf(c);
    const int32_t owner = ball != nullptr ? ball->GetOwnerPlayer() : -1;
    if (owner >= 0 && owner != PlayerOf(c)) {
        int32_t d = 0;
        Vec goal;
        if (ball->IsThrown()) {
            if (GoalPosition(&goal))
                d = Direction(goal - self);
        } else if (const gameCharacter* holder = HolderOf(ball)) {
            d = Direction(PositionOf(holder) - self);
        }
        if (d != 0)
            return d;
    }
    float x = Forward();
    Vec goal;
    // A ball holder within 5 units of the goal in x turns back instead of running past it.
    if (HoldsBall(c) && GoalPosition(&goal) && std::fabs(goal.x - self.x) <= 5.0f)
        x = -x;
    return Direction({x, 0.0f, 0.0f});
}

// Outside the basket zone this is plainly forward. Inside it, the character backs away from the
// goal, and 0 comes back when neither range status is set or the goal has no position.
int32_t game_AIRule_Basket::LongMoveDirection(gameCharacter* c)
{
    const Vec self = PositionOf(c);
    const bool ranged = c->IsStatus(kStatusInnerZone) || c->IsStatus(kStatusOuterZone);
    if (c->IsStatus(kStatusBasketZone)) {
        Vec goal;
        if (!ranged || !GoalPosition(&goal))
            return 0;
        const float dx = std::fabs(goal.x - self.x);
        // Backing off is diagonal, away from the line z = 1, unless the character is within 1 of
        // that line and at least 6.5 from the goal in x. At z 1.5 and distance 4 it moves with z
        // +1; at distance 7 it goes straight back.
        const float z = dx > 2.5f && std::fabs(self.z - 1.0f) <= 1.0f && dx >= 6.5f ? 0.0f : (self.z >= 1.0f ? 1.0f : -1.0f);
        return Direction({-Forward(), 0.0f, z});
    }
    return Direction({Forward(), 0.0f, 0.0f});
}

// Finds a point on the line from the ball's reference position to the goal where the character can
// get in the way. On false, point and reference are not written, so a caller must test the result
// before reading them.
bool game_AIRule_Basket::GoalApproachPoint(gameCharacter* c, bool withOffset, float point[3], bool* onLine,
                                           float reference[3])
{
    *onLine = false;
    Vec g;
    if (!GoalPosition(&g))
        return false;
    gameItem* ball = Ball();
    if (ball == nullptr)
        return false;
    const Vec self = PositionOf(c);
    Vec a;
    if (ball->IsHeld()) {
        const gameCharacter* holder = HolderOf(ball);
        if (holder == nullptr)
            return false;
        // For a held ball the holder is the reference. onLine starts out true if the holder is
        // charged and less than 2 units away on the ground (squared, 4); the steps below can set
        // it but do not clear it.
        a = PositionOf(holder);
        *onLine = SquaredXZ(a - self) < 4.0f && holder->IsCharged500();
    } else {
        // The ball's point after the frames the character's block jump still rises.
        int32_t m = c->GetBlockRiseFrames();
        // The boost jump has used up part of its rise, so its elapsed frames come off: 12 rise
        // frames at timer 5 leave 7. In the boost rise itself the ball's present position is used.
        if (c->GetActionNo() == kActionBasketBoostJump)
            m -= c->GetActionTimer();
        else if (c->GetActionNo() == kActionBasketBoostRise)
            m = 0;
        m = m < 0 ? 0 : m;
        const Vec p = PositionOf(ball);
        const Vec v = VelocityOf(ball);
        // The forecast is a straight line at the present velocity; no gravity is added.
        a = {p.x + v.x * static_cast<float>(m), p.y + v.y * static_cast<float>(m), p.z + v.z * static_cast<float>(m)};
    }
    reference[0] = a.x, reference[1] = a.y, reference[2] = a.z;
    const float dx = g.x - a.x, dz = g.z - a.z;
    float x = g.x, z = g.z;
    // Moves a value by at most one step and stops at the target: from 3 towards 4 with step 2
    // gives 4, not 5.
    auto toward = [](float from, float to, float step) {
        return from < to ? (from + step > to ? to : from + step) : (from - step < to ? to : from - step);
    };
    // The longer axis of the line is chosen first and the other solved from it, which keeps the
    // divisor large.
    if (std::fabs(dx) >= std::fabs(dz)) {
        // If the reference is still ahead of the character, the point is the reference itself.
        // Otherwise the character's own x is used: reference (10, z 2), goal (20, z 1) and
        // character x 14 give z 1.6.
        if ((Forward() > 0.0f) == (a.x > self.x)) {
            x = a.x;
            *onLine = true;
        } else {
            x = self.x;
        }
        // With reference and goal practically at one spot the slope would divide by about zero, so
        // the goal's z is taken.
        z = std::fabs(dx) < 0.0001f ? g.z : a.z + (x - a.x) / dx * dz;
        // The offset spoils the aim by up to 2 units. Within 0.8 of the line the point is pushed 2
        // past it; farther off it slides towards the character and stops at the character's z at
        // the latest.
        if (withOffset)
            z = std::fabs(self.z - z) < 0.8f ? z + 2.0f : toward(z, self.z, 2.0f);
    } else {
        // Here the line runs mainly along z, so z is picked first. If character and reference are
        // on different sides of z = 1, the point is put on z = 1.
        z = self.z;
        if ((self.z < 1.0f) == (a.z < 1.0f)) {
            if (std::fabs(self.z - 1.0f) >= std::fabs(a.z)) {
                *onLine = true;
                z = a.z;
            }
        } else {
            z = 1.0f;
        }
        x = std::fabs(dz) < 0.0001f ? g.x : a.x + (z - a.z) / dz * dx;
        if (withOffset)
            x = std::fabs(self.x - x) < 0.8f ? x - 2.0f * Forward() : toward(x, self.x, 2.0f);
    }
    point[0] = x, point[1] = g.y, point[2] = z;
    return true;
}

// Decides on one frame in five and repeats the held direction in between. The value word must be
// zeroed before the first call; ModeWait does so at timer 0.
uint16_t game_AIRule_Basket::ApproachBlockPoint(gameCharacter* c, bool* goesOn)
{
    Vec goal;
    if (!Every(c, 5) || !GoalPosition(&goal))
        return Held(c);
    const int32_t value = Word(c, kWordValue) + 5;
    // Adding 5 per decision makes the word count frames. With a ReturnSelectFrame of 60 the mode
    // ends when it reaches 65, at the thirteenth decision.
    c->SetAiWord(kWordValue, value);
    if (value >= GetLevelParam(c->GetAILevel())->ReturnSelectFrame + 5) {
        End(c, 0, goesOn);
        return 0;
    }
    float p[3], a[3];
    bool onLine = false;
    if (!GoalApproachPoint(c, false, p, &onLine, a))
        return Held(c);
    const Vec self = PositionOf(c);
    const Vec point{p[0], p[1], p[2]};
    const Vec reference{a[0], a[1], a[2]};
    // The character walks if the point is across the line z = 1 or if the reference is farther
    // from the goal than the character is. A result of 5, the neutral key, means it is close
    // enough and falls through to the turn below.
    if ((point.z < 1.0f) != (self.z < 1.0f) || Squared(reference - goal) > Squared(self - goal)) {
        const int32_t d = Direction(point - self, 0.8f);
        SetHeld(c, d);
        if (d != 5)
            return static_cast<uint16_t>(d);
    }
    // The held direction is cleared first, so the direction towards the reference goes out for
    // this one frame and the next four send none: a tap, not a walk.
    SetHeld(c, 0);
    const Vec toward = reference - self;
    const float v[3] = {toward.x, toward.y, toward.z};
    return static_cast<uint16_t>(AxisToDirection(v, FacesPlusX(c)));
}

// Chooses the shot button from the running action, so the same mode first starts a shot, then
// holds or releases it as the action advances.
uint16_t game_AIRule_Basket::ShotPress(gameCharacter* c, bool* goesOn)
{
    const int32_t mode = Word(c, kWordMode);
    const int32_t a = c->GetActionNo();
    if (mode == kBasketLayupShoot || mode == kBasketDunkShoot) {
        // Once the charge has begun, a dunk sends no input, while a layup keeps tapping the shot
        // button and steers away from its target player. Without a target it taps with no
        // direction.
        if (a >= kActionBasketDashCharge && a <= kActionBasketSpringJump) {
            if (mode == kBasketLayupShoot && Every(c, 5)) {
                const gameCharacter* t = Target(c);
                SetHeld(c, t != nullptr ? Direction(PositionOf(c) - PositionOf(t)) : 0);
                return static_cast<uint16_t>(Held(c) | kShot);
            }
            return 0;
        }
        return Every(c, 5) ? static_cast<uint16_t>(kShot | ForwardKey()) : 0;
    }
    if (mode == kBasketJumpShoot && a >= kActionBasketShotSet && a <= kActionBasketDunkLand) {
        if (a <= kActionBasketShotCancelF)
            return kShot;
        // From the run shot on, the button is left alone and the mode ends as soon as the ball has
        // left the character.
        if (a >= kActionBasketRunShot) {
            if (!HoldsBall(c))
                End(c, 0, goesOn);
            return 0;
        }
        const int32_t elapsed = c->GetActionTimer();
        // ModeShot stored the hold time in the value word. With a hold of 18 and shoot timing 20,
        // the button is down at timer 0 to 17 and up from 18. Past the hold time, level 0 keeps
        // pressing if it is charged.
        if (Word(c, kWordValue) > elapsed)
            return c->GetTimingShootFrames() >= elapsed || c->GetBasketCharge() >= 0.1f ? kShot : 0;
        return c->GetAILevel() == 0 && c->IsCharged1000() ? kShot : 0;
    }
    return Every(c, 5) ? kShot : 0;
}

uint16_t game_AIRule_Basket::ModeWait(gameCharacter* c, bool* goesOn)
{
    // A ball holder stands still and leaves the mode when the timer reaches 60.
    if (HoldsBall(c)) {
        if (Timer(c) > 59)
            End(c, 0, goesOn);
        return 0;
    }
    // ApproachBlockPoint counts in this word, so an old value from another mode would end the wait
    // too early.
    if (Timer(c) == 0)
        c->SetAiWord(kWordValue, 0);
    if (c->IsStatus(kStatusOuterZone))
        return ApproachBlockPoint(c, goesOn);
    const Vec self = PositionOf(c);
    if (c->IsStatus(kStatusBasketZone)) {
        Vec goal;
        if (Every(c, 30) && GoalPosition(&goal))
            SetHeld(c, Direction(goal - self));
    } else if (Every(c, 30)) {
        gameItem* ball = Ball();
        // The sideways part stays 0 without a ball or with its launch flag set, and the character
        // then just moves forward.
        float dz = 0.0f;
        if (ball != nullptr && !ball->IsLaunchFlagSet()) {
            const gameCharacter* holder = HolderOf(ball);
            dz = (holder != nullptr ? PositionOf(holder).z : PositionOf(ball).z) - self.z;
        }
        SetHeld(c, Direction({Forward(), 0.0f, dz}));
    }
    return Held(c);
}

uint16_t game_AIRule_Basket::ModeFreeBall(gameCharacter* c, bool* goesOn)
{
    gameItem* ball = Ball();
    if (ball == nullptr || ball->IsHeld() || ball->GetState() == kItemStateGoal || ball->GetState() == kItemStateBoundAfterGoal) {
        End(c, 0, goesOn);
        return 0;
    }
    const Vec d = PositionOf(ball) - PositionOf(c);
    const float r = kBodyRadius;
    // During a throw-in the aim is renewed each frame along x alone, stopping within two body
    // radii (0.6). In other states it is renewed every 30 frames, and within one radius (0.3) the
    // old direction stays.
    if (ball->GetState() == kItemStatePrevThrowIn)
        SetHeld(c, d.x * d.x > 4.0f * r * r ? Direction({d.x, 0.0f, 0.0f}) : 0);
    else if (Every(c, 30) && SquaredXZ(d) > r * r)
        SetHeld(c, Direction({d.x, 0.0f, d.z}));
    uint16_t out = Held(c);
    // Jumping is for a ball more than 2 units above that is not already within a body radius on
    // the ground.
    if (d.y > 2.0f && SquaredXZ(d) > r * r)
        AddJumpPress(c, &out);
    return out;
}

uint16_t game_AIRule_Basket::ModePlayer(gameCharacter* c, bool* goesOn)
{
    // This test comes first, so neither action 112 nor empty stamina can end the mode while it
    // holds.
    if (ActionKind0(c))
        return 0;
    if (c->GetActionNo() == kActionDash112) {
        End(c, 0, goesOn);
        return 0;
    }
    if (Stamina(c) <= 0) {
        End(c, kEndNoStamina, goesOn);
        return 0;
    }
    // The dash button is tapped until ActionKind1 reports that the action has taken hold; after
    // that no input is sent.
    if (!ActionKind1(c))
        return Every(c, 5) ? kAction : 0;
    return 0;
}

uint16_t game_AIRule_Basket::ModeGimmick(gameCharacter* c, bool advance, bool* goesOn)
{
    // Each kind of gimmick has its own value slot. The search runs every 10 frames, timer 0
    // included, so the slot is filled before it is first read.
    const int32_t slot = advance ? kValueAdvance : kValueDisadvance;
    if (Every(c, 10))
        c->SetAiInt(slot, advance ? FindAdvanceGimmick(c) : FindDisadvanceGimmick(c));
    const game_StageObject* object = StageObjectOf(c->GetAiInt(slot));
    const float* p = object != nullptr ? object->GetPositionConst() : nullptr;
    if (p == nullptr) {
        End(c, kEndGimmickGone, goesOn);
        return 0;
    }
    const Vec d = Vec{p[0], p[1], p[2]} - PositionOf(c);
    // The negated vector steers away from the object; the advance case below steers towards it.
    if (!advance)
        return static_cast<uint16_t>(Direction({-d.x, -d.y, -d.z}));
    uint16_t out = static_cast<uint16_t>(Direction(d));
    // 6.25 is 2.5 squared: the jump is added for a ball holder less than 2.5 units from the
    // object.
    if (object->GetKind() == 25 && HoldsBall(c) && Squared(d) < 6.25f)
        AddJumpPress(c, &out);
    return out;
}

uint16_t game_AIRule_Basket::ModeShot(gameCharacter* c, int32_t mode, bool* goesOn)
{
    const int32_t a = c->GetActionNo();
    if (!HoldsBall(c)) {
        // Losing the ball ends all four shot modes, each with its own end code.
        const int32_t code = mode == kBasketJumpShoot ? kEndJumpShootNoBall
                             : mode == kBasketShootFake ? kEndShootFakeNoBall
                             : mode == kBasketLayupShoot ? kEndLayupNoBall
                                                         : kEndDunkNoBall;
        End(c, code, goesOn);
        return 0;
    }
    switch (mode) {
    case kBasketJumpShoot:
        if (!c->IsStatus(kStatusBasketZone)) {
            End(c, 0, goesOn);
            return 0;
        }
        // The hold time is drawn once, at timer 0. Drawing it on later frames would move the
        // release point while the button is down.
        if (Timer(c) == 0) {
            int32_t low = 0, high = 0;
            JumpShotHoldRange(c->GetTimingShootFrames(), GetLevelParam(c->GetAILevel())->ReactionFrame, &low, &high);
            c->SetAiWord(kWordValue, Random(low, high));
        }
        return ShotPress(c, goesOn);
    case kBasketShootFake:
        // The fake taps the shot button until the shot-follow actions begin, then ends without
        // holding it for a real shot.
        if (c->IsStatus(kStatusBasketZone) && !(a >= kActionBasketShotFollow && a <= kActionBasketShotFollowCancel))
            return Every(c, 5) ? kShot : 0;
        End(c, 0, goesOn);
        return 0;
    case kBasketLayupShoot:
        if (c->IsStatus(kStatusBasketZone) && (c->IsStatus(kStatusInnerZone) || c->IsStatus(kStatusOuterZone))) {
            // In the cancel and run-shot actions the layup keeps its last direction but no longer
            // presses the button.
            if (a == kActionBasketShotCancel || a == kActionBasketShotCancelF || a == kActionBasketRunShot || a == kActionBasketRunShotF)
                return Held(c);
            return ShotPress(c, goesOn);
        }
        End(c, 0, goesOn);
        return 0;
    default: return ShotPress(c, goesOn);
    }
}

uint16_t game_AIRule_Basket::ModeShootBlock(gameCharacter* c, bool* goesOn)
{
    const AILevelParam& level = *GetLevelParam(c->GetAILevel());
    const int32_t a = c->GetActionNo();
    if (a == kActionBasketJumpLand) {
        End(c, 0, goesOn);
        return 0;
    }
    gameItem* ball = Ball();
    const gameCharacter* holder = HolderOf(ball);
    const bool jumping = a >= kActionBasketBoostJumpStart && a <= kActionBasketBoostFall;
    const bool goalAnimation = ball != nullptr && ball->GetState() >= kItemStateFirstGoalAnimation && ball->GetState() <= kItemStateLastGoalAnimation;
    // During a goal animation or a dunk by the holder the approach is skipped and jump is tapped
    // at once, unless a block jump is already under way.
    if ((goalAnimation || (holder != nullptr && holder->GetActionNo() == kActionBasketDunk)) && !jumping && Every(c, 5))
        return kJump;
    if (Timer(c) == 0) {
        c->SetAiWord(kWordWait, 0);
        c->SetAiWord(kWordValue, 0);
        // The roll decides whether the approach aims off the line: with ReactionPer 70, rolls 70
        // to 99 set the offset. A forced block keeps the flag it was given.
        if (!c->GetAiFlag(kFlagForced))
            c->SetAiFlag(kFlagOffset, Random(0, 99) >= level.ReactionPer);
    }
    const bool rising = a >= kActionBasketBoostJumpStart && a <= kActionBasketBoostRise;
    // Calling this advances the counter, so its place in the conditions matters. Behind the Every
    // test it counts one frame in five, and 24 counts take about 120 frames; in the last test it
    // counts each frame spent on the line.
    auto waited = [&] {
        if (c->GetAiFlag(kFlagForced) && Word(c, kWordWait) < 24) {
            c->SetAiWord(kWordWait, Word(c, kWordWait) + 1);
            return true;
        }
        return false;
    };
    if (holder != nullptr && InAction(holder, 138, 141)) {
        const uint16_t d = static_cast<uint16_t>(Direction(PositionOf(holder) - PositionOf(c)));
        // While the jump is rising neither delay nor tapping applies, so the jump bit stays down.
        if (!rising && (!Every(c, 5) || waited()))
            return d;
        return static_cast<uint16_t>(d | kJump);
    }
    float p[3], reference[3];
    bool onLine = false;
    uint16_t b = 0;
    if (GoalApproachPoint(c, c->GetAiFlag(kFlagOffset), p, &onLine, reference)) {
        const Vec d = Vec{p[0], p[1], p[2]} - PositionOf(c);
        // Within 1.6 units (squared, 2.56) the character stops walking and waits at the point.
        b = SquaredXZ(d) > 2.56f ? static_cast<uint16_t>(Direction(d)) : 0;
    }
    if (!rising && (!onLine || waited() || !Every(c, 5)))
        return b;
    return static_cast<uint16_t>(b | kJump);
}

uint16_t game_AIRule_Basket::ModeLandingHunt(gameCharacter* c, bool* goesOn)
{
    if (ActionKind0(c))
        return 0;
    if (c->GetActionNo() == kActionDash112) {
        End(c, 0, goesOn);
        return 0;
    }
    const gameCharacter* holder = HolderOf(Ball());
    if (holder == nullptr) {
        End(c, 0, goesOn);
        return 0;
    }
    const int32_t ha = holder->GetActionNo();
    const Vec hp = PositionOf(holder);
    // Action 127 counts as landing only while the holder is falling and lower than 0.5; action 114
    // counts at once.
    const bool landing = ha == 114 || (ha == 127 && VelocityOf(holder).y <= 0.0f && hp.y < 0.5f);
    if (!landing) {
        // Until the landing, the character shadows the holder and stops within 1.2 units (squared,
        // 1.44). The dash and its stamina test come later, so tiredness does not end the pursuit.
        if (Every(c, 5)) {
            const Vec d = hp - PositionOf(c);
            SetHeld(c, SquaredXZ(d) > 1.44f ? Direction({d.x, 0.0f, d.z}) : 0);
        }
        return Held(c);
    }
    if (Stamina(c) <= 0) {
        End(c, kEndNoStamina, goesOn);
        return 0;
    }
    if (ActionKind1(c))
        return 0;
    return Every(c, 5) ? kAction : 0;
}

uint16_t game_AIRule_Basket::ModeFeint(gameCharacter* c, bool* goesOn)
{
    const int32_t a = c->GetActionNo();
    const gameCharacter* t = Target(c);
    // Without a target player nothing is read through it: the mode ends.
    if (a == kActionBasketPassEnd || t == nullptr) {
        End(c, 0, goesOn);
        return 0;
    }
    const uint16_t press = Every(c, 5) && a != kActionBasketPass && a != kActionBasketPassStart ? kAction : 0;
    const Vec self = PositionOf(c);
    Vec d = PositionOf(t) - self;
    const float forward = Forward();
    Vec goal;
    if (!c->IsStatus(kStatusBasketZone)) {
        // Outside the basket zone a target behind is mirrored to the front: with forward +1, an x
        // of -3 becomes 3. The feint thus never gives up ground.
        if (d.x * forward <= 0.0f)
            d.x = -d.x;
    } else if (GoalPosition(&goal) && std::fabs(goal.x - self.x) <= 3.0f) {
        // Within 3 units of the goal in x the character turns back instead.
        d.x = -forward;
    }
    return static_cast<uint16_t>(press | Direction(d));
}

uint16_t game_AIRule_Basket::ModeJump(gameCharacter* c, bool* goesOn)
{
    // A forced jump is held back for 60 frames. Presses then run for timer 60 to 100 and the mode
    // ends at 101; unforced, they run from 0 to 40 and it ends at 41.
    const int32_t w = c->GetAiFlag(kFlagForced) ? 60 : 0;
    if (Every(c, 30))
        SetHeld(c, TargetDirection(c));
    uint16_t out = Held(c);
    const int32_t t = Timer(c);
    if (t >= w) {
        if (t > w + 40)
            End(c, 0, goesOn);
        else if (!(c->IsStatus(kStatusBasketZone) && InAction(c, 151, 154)))
            AddJumpPress(c, &out);
    }
    return out;
}

uint16_t game_AIRule_Basket::ModeShiftAxis(gameCharacter* c, bool* goesOn)
{
    const gameCharacter* t = Target(c);
    if (t == nullptr) {
        End(c, 0, goesOn);
        return 0;
    }
    // The direction is fixed at timer 0 and held for the whole mode, so later moves of the target
    // have no effect.
    if (Timer(c) != 0)
        return Held(c);
    const Vec self = PositionOf(c);
    const Vec tp = PositionOf(t);
    Vec d = tp - self;
    const float forward = Forward();
    // For a target ahead, or inside the basket zone, x is forced to point forward by at least 1,
    // or backward within 5 units of the goal. A target behind, outside the zone, keeps its own x.
    if (c->IsStatus(kStatusBasketZone) || d.x * forward > 0.0f) {
        Vec goal;
        if (GoalPosition(&goal) && std::fabs(goal.x - self.x) <= 5.0f)
            d.x = -forward;
        else
            d.x = forward > 0.0f ? (d.x > 1.0f ? d.x : 1.0f) : (d.x < -1.0f ? d.x : -1.0f);
    }
    float dz = tp.z - self.z;
    // If the character is over 3 from z = 1, or the target over 1.5 away in z, it heads for z = 1
    // instead of the target's line: at z 4.5 this gives -1.
    if (std::fabs(self.z - 1.0f) > 3.0f || std::fabs(dz) > 1.5f)
        dz = self.z > 1.0f ? -1.0f : 1.0f;
    SetHeld(c, Direction({d.x, tp.y - self.y, dz}));
    return Held(c);
}

uint16_t game_AIRule_Basket::ModeMoveTarget(gameCharacter* c, bool* goesOn)
{
    gameItem* ball = Ball();
    const gameCharacter* t = Target(c);
    if ((ball != nullptr && ball->GetOwnerPlayer() < 0) || t == nullptr) {
        End(c, 0, goesOn);
        return 0;
    }
    // A character with the ball is re-aimed every 60 frames and skips the test below.
    if (Every(c, 60)) {
        SetHeld(c, TargetDirection(c));
    } else if (!HoldsBall(c)) {
        const float dx = PositionOf(t).x - PositionOf(c).x;
        if (std::fabs(dx) > 1.0f) {
            const bool ahead = dx * Forward() > 0.0f;
            const bool facesForward = FacesPlusX(c) == (Forward() > 0.0f);
            // Both flags equal means the character faces the target. More than 1 unit away in x,
            // that ends the mode.
            if (ahead == facesForward)
                End(c, 0, goesOn);
        }
    }
    return Held(c);
}

// Just steers; IsModeOver decides when the mode is over, so goesOn is left as it is.
uint16_t game_AIRule_Basket::ModeMoves(gameCharacter* c, int32_t mode, bool* goesOn)
{
    (void)goesOn;
    Vec goal;
    if (!GoalPosition(&goal))
        return Held(c);
    const Vec toGoal = goal - PositionOf(c);
    if (mode == kBasketMoveLong) {
        // The long move keeps its first direction, while the other two re-aim every 60 frames.
        if (Timer(c) == 0)
            SetHeld(c, LongMoveDirection(c));
    } else if (Every(c, 60)) {
        // As in IsModeOver, the inner-zone status counts as middle range and the outer-zone status
        // as short range. A middle move that finds itself in short range backs out through
        // LongMoveDirection.
        const bool middle = c->IsStatus(kStatusInnerZone), shortRange = c->IsStatus(kStatusOuterZone);
        if (mode == kBasketMoveMiddle)
            SetHeld(c, middle ? 0 : (!shortRange ? Direction(toGoal) : LongMoveDirection(c)));
        else
            SetHeld(c, !shortRange ? Direction(toGoal) : 0);
    }
    return Held(c);
}

uint16_t game_AIRule_Basket::ModeMoveAround(gameCharacter* c)
{
    if (!Every(c, 60))
        return Held(c);
    // The roll is read as a numpad digit: 7 gives x -1 and z 1, and 5 gives no movement.
    const int32_t b = Random(1, 9);
    float x = static_cast<float>((b - 1) % 3 - 1);
    float z = static_cast<float>((b - 1) / 3 - 1);
    const Vec self = PositionOf(c);
    // Near an edge the roll is overridden to lead back into the area, x -0.5 to 32.5 and z -3.5 to
    // 5.5. The z tests are repeated separately so that a corner corrects both axes.
    if (self.x < -0.5f)
        x = 1.0f;
    else if (self.x > 32.5f)
        x = -1.0f;
    else if (self.z > 5.5f)
        z = -1.0f;
    if (self.z < -3.5f)
        z = 1.0f;
    else if (self.z > 5.5f)
        z = -1.0f;
    const gameCharacter* holder = HolderOf(Ball());
    // Coming after the edge tests, this overrides their x as well: a holder more than 1 unit ahead
    // is followed forward.
    if (!HoldsBall(c) && holder != nullptr && (PositionOf(holder).x - self.x) * Forward() > 1.0f)
        x = Forward();
    SetHeld(c, Direction({x, 0.0f, z}));
    return Held(c);
}

// Runs one frame of the current mode and reports whether it goes on. The input word is written on
// the ending frame too.
bool game_AIRule_Basket::ExecuteBasketMode(gameCharacter* c, uint16_t* out)
{
    bool goesOn = true;
    uint16_t word = 0;
    const int32_t mode = Word(c, kWordMode);
    switch (mode) {
    case kBasketWait: word = ModeWait(c, &goesOn); break;
    case kBasketFreeBall: word = ModeFreeBall(c, &goesOn); break;
    case kBasketPlayer: word = ModePlayer(c, &goesOn); break;
    case kBasketAdvanceGmk: word = ModeGimmick(c, true, &goesOn); break;
    case kBasketDisadvanceGmk: word = ModeGimmick(c, false, &goesOn); break;
    case kBasketJumpShoot:
    case kBasketShootFake:
    case kBasketLayupShoot:
    case kBasketDunkShoot: word = ModeShot(c, mode, &goesOn); break;
    case kBasketShootBlock: word = ModeShootBlock(c, &goesOn); break;
    case kBasketLandingHunt: word = ModeLandingHunt(c, &goesOn); break;
    case kBasketFeint: word = ModeFeint(c, &goesOn); break;
    case kBasketJump: word = ModeJump(c, &goesOn); break;
    case kBasketShiftAxis: word = ModeShiftAxis(c, &goesOn); break;
    case kBasketMoveTarget: word = ModeMoveTarget(c, &goesOn); break;
    case kBasketMoveLong:
    case kBasketMoveMiddle:
    case kBasketMoveShort: word = ModeMoves(c, mode, &goesOn); break;
    case kBasketMoveAround: word = ModeMoveAround(c); break;
    case kBasketSkill:
        if (c->IsStatus(kStatusGaugeAnnounced))
            word = Every(c, 5) ? kSkill : 0;
        else
            End(c, kEndNoSkill, &goesOn);
        break;
    default: {
        // A mode without a case sends no input of its own and ends once the sequence is in the
        // play sub-phase.
        MainGameSequenceManager* sequence = Sequence();
        if (sequence != nullptr && sequence->CheckPhase(kSubPlay, -1))
            goesOn = false;
        break;
    }
    }
    // The jump is added on top of whatever the mode chose, its direction included.
    if (c->GetAiFlag(kFlagJumpPad))
        AddJumpPress(c, &word);
    *out = word;
    return goesOn;
}

// The end test from outside the mode. It can also store an end code, so calling it is not a pure
// query.
bool game_AIRule_Basket::IsModeOver(gameCharacter* c)
{
    MainGameSequenceManager* sequence = Sequence();
    const bool base = (sequence != nullptr && (sequence->CheckPhase(kSubPlay, 0) || sequence->GetRuleStateWord() == 1)) ||
                      Blocked(c);
    // Until the state word is 1 the mode-specific tests are skipped and just the common reasons
    // count.
    if (Word(c, kWordState) != 1)
        return base;
    const int32_t t = Timer(c);
    const int32_t a = c->GetActionNo();
    const int32_t returnFrame = GetLevelParam(c->GetAILevel())->ReturnSelectFrame;
    gameItem* ball = Ball();
    const bool shooting = a >= kActionBasketShotFollow && a <= kActionBasketShotFollowCancel;
    const bool middle = c->IsStatus(kStatusInnerZone), shortRange = c->IsStatus(kStatusOuterZone);
    switch (Word(c, kWordMode)) {
    case kBasketWait: return t > 240 || HoldsBall(c) || base;
    case kBasketFreeBall: return ball == nullptr || ball->IsHeld() || base;
    case kBasketPlayer: {
        if (Stamina(c) < StaminaThreshold(c)) {
            c->SetAiWord(kWordEndCode, kEndNoStamina);
            return true;
        }
        const gameCharacter* target = Target(c);
        // A change of ball possession since kFlagHadBall was stored ends the mode, except during
        // the steal actions, where the change may be the mode's own success.
        if (base || (HoldsBall(c) != c->GetAiFlag(kFlagHadBall) && a != kActionBasketSteal && a != kActionBasketStealAir) || target == nullptr)
            return true;
        // With neither of the two holding the ball, the target stays worth following only as the
        // ball's owner.
        if (!HoldsBall(c) && !HoldsBall(target) &&
            (ball == nullptr || ball->GetOwnerPlayer() != PlayerOf(target)))
            return true;
        return t > 120 && !ActionKind1(c);
    }
    case kBasketAdvanceGmk:
    case kBasketModeNone: return base;
    case kBasketJumpShoot:
    case kBasketLayupShoot: return shooting || base || ball == nullptr;
    case kBasketShootFake: return (t > 30 && !shooting) || base || ball == nullptr;
    // A dunk continues only with the ball in hand and the outer-zone status set; otherwise it is
    // over at once.
    case kBasketDunkShoot: return HoldsBall(c) && shortRange ? base : true;
    case kBasketShootBlock: {
        const gameCharacter* holder = HolderOf(ball);
        // A block goes on during the character's own jump, while a holder is in actions 121 to
        // 142, or while a loose ball is in scripted flight. Gaining the ball ends it in each case.
        const bool keep = !HoldsBall(c) &&
                          (InAction(c, 151, 154) ||
                           (ball != nullptr && ball->IsHeld() && (holder == nullptr || InAction(holder, 121, 142))) ||
                           (ball != nullptr && !ball->IsHeld() && IsScriptedFlight(ball->GetState())));
        return keep ? base : true;
    }
    case kBasketLandingHunt: {
        if (HoldsBall(c))
            return true;
        if (ball == nullptr)
            return base;
        if (!ball->IsHeld())
            return base || !ball->IsThrown() || (ball->GetState() != kItemStateParablolic && !IsFlying(ball->GetState()));
        const gameCharacter* holder = HolderOf(ball);
        if (holder == nullptr)
            return base;
        // This range is tested first because it overlaps the one below and needs its own end code;
        // 121 to 137 and 143 then let the hunt go on.
        if (InAction(holder, 138, 142)) {
            c->SetAiWord(kWordEndCode, kEndHolderLanding);
            return true;
        }
        return InAction(holder, 121, 143) ? base : true;
    }
    case kBasketFeint:
        if (Stamina(c) < StaminaThreshold(c)) {
            c->SetAiWord(kWordEndCode, kEndFeintTired);
            return true;
        }
        return base;
    // After 20 frames the air-hop status is enough to end the jump; without it the return frame is
    // the limit.
    case kBasketJump: return (t > 20 && c->IsStatus(kStatusAirHop)) || base || returnFrame < t;
    case kBasketShiftAxis:
        if (returnFrame < t) {
            c->SetAiWord(kWordEndCode, kEndShiftAxisLate);
            return true;
        }
        return base;
    case kBasketMoveLong:
        // Inside the basket zone the long move has no time limit and lasts while a range status is
        // set. Outside it, the return frame ends it.
        if (c->IsStatus(kStatusBasketZone))
            return middle || shortRange ? base : true;
        return returnFrame < t || base;
    case kBasketMoveMiddle: return middle || base;
    case kBasketMoveShort: return shortRange || base;
    case kBasketSkill: return !c->IsStatus(kStatusGaugeAnnounced) || base;
    default: return returnFrame < t || base;
    }
}
