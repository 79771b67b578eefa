// The dodgeball computer player's throws (target by weighted chance, jump or ground throw,
// a rolled charge, the lock-on cycled to the target) and catches (distance from the
// carrier, facing it, the catch's timing).
#include <cmath>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/detail/DodgeAIWork.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Dodge.h"

using namespace ai_view;
using namespace dodge_ai;

namespace {

// The byte is widened through int8_t so that a stored -1 comes back as -1 and not 255; the "target
// < 0" tests depend on that.
int32_t TargetPlayer(const gameCharacter* c) { return static_cast<int8_t>(c->GetAiByte(kByteTarget)); }
int32_t TargetType(const gameCharacter* c) { return c->GetAiByte(kByteTargetType); }
// The charge the current throw action has reached: its frames while the character aims.
int32_t ThrowChargeFrames(const gameCharacter* c)
{
    return gameCharacter::IsDodgeAimAction(c->GetActionNo()) ? c->GetActionTimer() : 0;
}
void PointOf(const gameCharacter* c, float out[3])
{
    const Vec p = PositionOf(c);
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
}

}  // namespace

// Gives a player number, or -1 when nobody fits. The roulette type has no case of its own, so it
// gives -1 too, and callers have to test for it separately.
int32_t game_AIRule_Dodge::TargetByType(const gameCharacter* c, int32_t type) const
{
    float self[3];
    PointOf(c, self);
    const Vec p = PositionOf(c);
    // Keeps the last player for whom better() returns true. Each comparison below stores its
    // running best in a captured variable and compares strictly, so the lowest player number wins
    // a tie.
    auto best = [&](auto better) {
        int32_t found = -1;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            const gameCharacter* o = Character(i);
            if (o != c && IsValidDodgePlayer(o) && better(o, found))
                found = i;
        }
        return found;
    };
    switch (type) {
    case kDodgeTargetNear: {
        const gameCharacter* o = NearestOpponent(self, c);
        return o != nullptr ? PlayerOf(o) : -1;
    }
    case kDodgeTargetFar: {
        float far = 0.0f;
        return best([&](const gameCharacter* o, int32_t) {
            const float d = Squared(PositionOf(o) - p);
            return d > far ? (far = d, true) : false;
        });
    }
    case kDodgeTargetHasBall: {
        const gameCharacter* o = NearestBallCarrier(self, PlayerOf(c));
        return o != nullptr ? PlayerOf(o) : -1;
    }
    // The running best starts at 0, so a player without points is not picked; with everyone at 0
    // the result is -1.
    case kDodgeTargetHighestScore: {
        int32_t high = 0;
        return best([&](const gameCharacter* o, int32_t) { return o->GetScore() > high ? (high = o->GetScore(), true) : false; });
    }
    case kDodgeTargetSPChargeLongest: {
        int32_t longest = 0;
        return best([&](const gameCharacter* o, int32_t) {
            const int32_t frames = o->GetActionTimer();
            return o->GetActionNo() == kActionDodgeGaugeCharge2 && frames > longest ? (longest = frames, true) : false;
        });
    }
    case kDodgeTargetOtherTarget: {
        const gameCharacter* carrier = NearestBallCarrier(self, PlayerOf(c));
        return carrier != nullptr ? carrier->GetAimTarget() : -1;
    }
    case kDodgeTargetLowestHP: {
        // Starting from 21 lets only players at 20 percent stamina or less qualify. A rate of
        // 0.205 is cut to 20 and passes, while 0.25 gives 25 and fails.
        int32_t low = 21;
        return best([&](const gameCharacter* o, int32_t) {
            const int32_t rate = static_cast<int32_t>(o->GetStaminaRate() * 100.0f);
            return rate < low ? (low = rate, true) : false;
        });
    }
    default: return -1;
    }
}

bool game_AIRule_Dodge::IsAimDone(const gameCharacter* c) const
{
    const int32_t type = TargetType(c);
    const int32_t target = TargetPlayer(c);
    // With no type, the nearest type or a lost target there is nothing to cycle the lock-on to.
    // Roulette is kept out of this shortcut: its target stays -1, so it is reported as not done
    // and DodgeAimAndThrow has to allow the throw itself.
    if (type == kDodgeNoTarget || type == kDodgeTargetNear || (target < 0 && type != kDodgeTargetRoulette))
        return true;
    return target >= 0 && c->GetAimTarget() == target;
}

void game_AIRule_Dodge::ChooseThrowTarget(gameCharacter* c)
{
    float self[3];
    PointOf(c, self);
    if (NearestOpponent(self, c) == nullptr)
        return;
    if (StepFrames(c) == 1) {
        int32_t r = Random(0, 99);
        int32_t target = -1;
        int32_t chosen = kDodgeNoTarget;
        // One roll is walked down the weights. With weights 30 and 50, a roll of 45 misses the
        // first, becomes 15 and takes the second. An entry without a target is skipped before the
        // subtraction, so its weight takes no share of the roll.
        for (const DodgeMoveEntry& e : entries) {
            if (e.type < kDodgeTargetNear || e.type > kDodgeTargetLowestHP)
                continue;
            target = TargetByType(c, e.type);
            if (target < 0 && e.type != kDodgeTargetRoulette)
                continue;
            const int32_t v = GetMoveValue(c, e.type);
            if (r < v) {
                chosen = e.type;
                break;
            }
            r -= v;
        }
        c->SetAiByte(kByteTarget, target);
        c->SetAiByte(kByteTargetType, chosen);
    }
    SetStep(c, Random(0, 99) >= GetMoveValue(c, kDodgeJumpShoot) ? 3 : 2);
}

// The three weights are consecutive slices of the roll. With 20, 30 and 40, a roll of 15 gives 90
// frames, 45 gives 60, 85 gives 30, and 95 lies past them all and gives 5.
int32_t game_AIRule_Dodge::ChargeForRoll(int32_t r, int32_t t150, int32_t t100, int32_t t50)
{
    if (r < t150)
        return 90;
    if (r - t150 < t100)
        return 60;
    return r - t150 - t100 < t50 ? 30 : 5;
}

uint16_t game_AIRule_Dodge::DodgeAimAndThrow(gameCharacter* c)
{
    const int32_t frames = StepFrames(c);
    const bool roulette = TargetType(c) == kDodgeTargetRoulette;
    // The charge word is rolled on frame 1 of this step, so it may be compared only from frame 2
    // on; earlier it could hold the value of a previous throw. Step 5 has no case in
    // DodgeNormalShoot and so ends in its reset.
    if (frames > 1 && ThrowChargeFrames(c) >= Word(c, kWordCharge) && (IsAimDone(c) || roulette)) {
        SetStep(c, 5);
        return 0;
    }
    float self[3];
    PointOf(c, self);
    if (NearestOpponent(self, c) == nullptr)
        return 0;
    if (frames == 1) {
        const int32_t r = Random(0, 99);
        const int32_t t150 = GetMoveValue(c, kDodgeTame150);
        const int32_t t100 = GetMoveValue(c, kDodgeTame100);
        const int32_t t50 = GetMoveValue(c, kDodgeTame50);
        c->SetAiWord(kWordCharge, ChargeForRoll(r, t150, t100, t50));
    }
    uint16_t d = 0;
    // Direction 6 is sent for a single frame at a time: on frames 1, 6, 11 normally, and on 1, 13,
    // 25 for roulette. It stops once the aim is done.
    if (!IsAimDone(c) && frames % (roulette ? 12 : 5) == 1)
        d = 6;
    // Once the throw action runs, the button is held so the charge can build. Before that it is
    // tapped every fifth frame until the action starts.
    if (c->IsThrowAction(276))
        return static_cast<uint16_t>(d | kThrow);
    return frames % 5 == 1 ? kThrow : d;
}

// Steps run 0 wait, 1 choose a target, 2 jump or 3 stay on the ground, 4 aim and throw; other
// steps reset the player. Losing the ball at any step resets as well.
uint16_t game_AIRule_Dodge::DodgeNormalShoot(gameCharacter* c)
{
    if (!Holds(c)) {
        ResetDodgePlayer(c);
        return 0;
    }
    const int32_t a = c->GetActionNo();
    switch (Step(c)) {
    case 0:
        if (StepFrames(c) >= GetMoveValue(c, kDodgeWait))
            SetStep(c, 1);
        return 0;
    case 1: ChooseThrowTarget(c); return 0;
    case 2:
        if (a == kActionJumpStart || a == kActionJump)
            return kJump;
        // Aiming starts only once the character has left the ground, so a jump shot is charged in
        // the air.
        if (a == kActionJumpRise || a == kActionJumpFall) {
            SetStep(c, 4);
            return 0;
        }
        return StepFrames(c) % 5 == 1 ? kJump : 0;
    case 3:
        if (!c->IsStatus(kStatusAirborne))
            SetStep(c, 4);
        return 0;
    case 4: return DodgeAimAndThrow(c);
    default: ResetDodgePlayer(c); return 0;
    }
}

uint16_t game_AIRule_Dodge::DodgeFaceCarrier(gameCharacter* c, const gameCharacter* carrier)
{
    if (carrier == nullptr)
        return 0;
    float self[3], other[3], v[3];
    PointOf(c, self);
    PointOf(carrier, other);
    // Near a wall, control goes back to step 0, where DodgeCatch steers away before facing the
    // carrier again.
    if (AvoidWalls(self, other, v)) {
        SetStep(c, 0);
        return 0;
    }
    const int32_t frames = StepFrames(c);
    // The turn is a one-frame input on frames 1, 11, 21 and so on.
    if (frames % 10 == 1) {
        const float toward[3] = {other[0] - self[0], other[1] - self[1], other[2] - self[2]};
        return static_cast<uint16_t>(AxisToDirection(toward, c->IsStatus(kStatusFacesRight)));
    }
    if (carrier->GetAimTarget() == PlayerOf(c))
        return 0;
    // The equality allows one roll per stay in this step. On success the phase changes, and its
    // frames, step and coin flag are cleared so the new phase starts from its beginning.
    if (frames == GetLevelParam(c->GetAILevel())->ReactionFrame && Random(0, 99) < GetMoveValue(c, kDodgeSPChargeType)) {
        c->SetAiWord(kWordPhase, kDodgeSPCharge);
        c->SetAiWord(kWordPhaseFrames, 0);
        SetStep(c, 0);
        c->SetAiFlag(kFlagCoinRolled, false);
    }
    return 0;
}

uint16_t game_AIRule_Dodge::DodgeCatchTiming(gameCharacter* c, gameItem* ball, float squared)
{
    if (ball == nullptr || !ball->IsThrown()) {
        SetStep(c, 0);
        return 0;
    }
    const Vec v = VelocityOf(ball);
    float size[3];
    ball->GetSize(size);
    // The catch begins when the ball is within four steps of its velocity plus its size and 0.5.
    // At speed 0.5 and size 1.0 that is 3.5, compared as 12.25 against the squared distance.
    const float reach = Length({v.x * 4.0f, v.y * 4.0f, v.z * 4.0f}) + size[0] + 0.5f;
    if (squared > reach * reach)
        return 0;
    // Both outcomes leave step 2, so each approach of the ball is rolled once and not again on
    // every frame in reach.
    if (Random(0, 99) < GetMoveValue(c, kDodgeDiffence)) {
        const bool ballAhead = PositionOf(ball).x >= PositionOf(c).x;
        // The character must face the side the ball is on before the catch is pressed.
        if (c->IsStatus(kStatusFacesRight) != ballAhead)
            c->FlipFacing();
        SetStep(c, 3);
        return kCatch;
    }
    SetStep(c, 4);
    return 0;
}

uint16_t game_AIRule_Dodge::DodgeCatch(gameCharacter* c)
{
    if (Holds(c)) {
        ResetDodgePlayer(c);
        return 0;
    }
    float self[3];
    PointOf(c, self);
    gameCharacter* carrier = NearestBallCarrier(self, -1);
    float d2 = 0.0f;
    gameItem* ball = NearestBall(c, false, true, &d2);
    const bool thrown = ball != nullptr && ball->IsThrown();
    // A ball in flight overrides waiting and facing, but steps 2 to 4 are left alone; otherwise a
    // decided catch would be rolled again.
    if (thrown && Step(c) < 2) {
        SetStep(c, 2);
        return 0;
    }
    uint16_t a = 0;
    switch (Step(c)) {
    case 0: {
        float other[3], v[3];
        if (carrier != nullptr) {
            PointOf(carrier, other);
            if (AvoidWalls(self, other, v)) {
                a = Dap(v[0], v[1], v[2], c);
                break;
            }
        }
        SetStep(c, 1);
        break;
    }
    case 1: a = DodgeFaceCarrier(c, carrier); break;
    case 2: a = DodgeCatchTiming(c, ball, d2); break;
    case 3:
        // A catch attempt gets nine frames in this step, and a declined one (step 4) twenty,
        // before the player is reset.
        if (Holds(c) || StepFrames(c) > 9)
            ResetDodgePlayer(c);
        return 0;
    case 4:
        if (StepFrames(c) > 20)
            ResetDodgePlayer(c);
        return 0;
    default: break;
    }
    if (carrier != nullptr && !carrier->IsStatus(kStatusSpecialBall)) {
        const int32_t ca = carrier->GetActionNo();
        // The low four bits carry the direction, so one is added only if the step above chose
        // none.
        if ((ca == 184 || ca == 185) && (a & 0xF) == 0) {
            const Vec toward = PositionOf(carrier) - PositionOf(c);
            const float v[3] = {toward.x, toward.y, toward.z};
            a = static_cast<uint16_t>(a | AxisToDirection(v, c->IsStatus(kStatusFacesRight)));
        }
        return a;
    }
    // Reached with no carrier, or with one holding the special ball. The catch goes on only while
    // a thrown ball is in flight.
    if (thrown)
        return a;
    ResetDodgePlayer(c);
    return a;
}
