// The dodgeball computer player's special shots (steered by the shooter's own shot type)
// and the other players' evasion of them (by the holder's type); both re-aim only every few
// frames, set by the grade's ChoiceThreshold.
#include <cmath>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Collision/GeometryTests.h"
#include "TZSrc/Scene/MainGame/AI/detail/DodgeAIWork.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Dodge.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"

using namespace ai_view;
using namespace dodge_ai;

namespace {

// Special-shot markers (event item kinds).
constexpr int32_t kCircle = 29;
constexpr int32_t kSquares[3] = {35, 40, 45};
constexpr int32_t kMovingSquare = 55;
constexpr int32_t kMovingSquare2 = 56;

// Zero counts as positive, so the result is never 0 and can serve as a heading.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
uint16_t Last(const gameCharacter* c) { return static_cast<uint16_t>(c->GetAiByte(kAIByteLastDirection) & 0xF); }
// The sign selects which way along the axis is asked about. A character that is almost still moves
// neither way.
bool MovesX(const gameCharacter* c, float sign) { return VelocityOf(c).x * sign > 0.001f; }
bool MovesZ(const gameCharacter* c, float sign) { return VelocityOf(c).z * sign > 0.001f; }

// -1 near the high wall, +1 near the low one (within `margin`), else `otherwise`.
float AwayFromWalls(float at, float low, float high, float margin, float otherwise)
{
    if (at > high - margin)
        return -1.0f;
    if (at < low + margin)
        return 1.0f;
    return otherwise;
}

}  // namespace

// Uses one roll for both decisions. With per at 60, rolls 0 to 29 steer and the remainder by 4
// picks the diagonal: roll 7 gives index 3, the value 1. Rolls from 30 up give 0.
uint16_t game_AIRule_Dodge::DiagonalForRoll(int32_t roll, int32_t per)
{
    constexpr uint16_t kDiagonals[4] = {9, 7, 3, 1};
    return roll < per / 2 ? kDiagonals[roll % 4] : 0;
}

// Three quarters of the threshold in whole numbers: 8 gives 6 and 3 gives 2. The lower bound of 1
// also keeps ChaseMarker's division by this period valid.
int32_t game_AIRule_Dodge::EvasionPeriod(const gameCharacter* c)
{
    const int32_t threshold = GetLevelParam(c->GetAILevel())->ChoiceThreshold;
    return threshold > 2 ? threshold * 3 / 4 : 1;
}

// Uses the phase frame word as its own timer, so under this tick that word no longer tells the
// time spent in the phase. With a period of 6, frames 1 to 5 answer false, then the sixth sets the
// word to 0 and answers true.
bool game_AIRule_Dodge::EvasionTick(gameCharacter* c)
{
    if (PhaseFrames(c) >= EvasionPeriod(c))
        c->SetAiWord(kWordPhaseFrames, 0);
    return PhaseFrames(c) == 0;
}

// Steers the moving square away from the opponent nearest to it, since the heading runs from that
// opponent to the square. This is the counterpart of case 8 in EvadeSpecialShot, where the other
// players walk toward the square.
uint16_t game_AIRule_Dodge::ChaseMarker(gameCharacter* c)
{
    game_EventBase* square = Marker(kMovingSquare, 0);
    if (square == nullptr || IsClosing(square))
        return 0;
    // The square's own position (its velocity is no point on the court).
    const Vec p = MarkerPoint(square);
    const gameCharacter* t = NearestOpponentTo(p, c);
    if (t == nullptr)
        return 0;
    Vec v = p - PositionOf(t);
    v.y = 0.0f;
    const float d2 = SquaredXZ(v);
    // Beyond 6 units nobody threatens to reach the square, so it is not steered.
    if (d2 > 36.0f)
        return 0;
    const Court court = CourtBounds();
    if (d2 < 9.0f) {
        // With the opponent less than 3 units away and driving the square toward a wall, it turns
        // back before being cornered. The margin is 2 units in x but 1 in z.
        if (MovesX(t, 1.0f) && p.x > court.maxX - 2.0f)
            v.x = -1.0f;
        else if (MovesX(t, -1.0f) && p.x < court.minX + 2.0f)
            v.x = 1.0f;
        if (MovesZ(t, 1.0f) && p.z > court.maxZ - 1.0f)
            v.z = -1.0f;
        else if (MovesZ(t, -1.0f) && p.z < court.minZ + 1.0f)
            v.z = 1.0f;
        // Calls come once per evasion period, so this turns about 90 frames into a number of
        // calls: a period of 6 gives 14 + 1 = 15 calls. When the count is reached, the heading is
        // reversed for that one call and the count restarts.
        int32_t turns = 89 / EvasionPeriod(c) + 1;
        turns = turns < 1 ? 1 : turns;
        const int32_t count = Word(c, kWordCharge) + 1;
        c->SetAiWord(kWordCharge, count >= turns ? 0 : count);
        if (count >= turns)
            v = {-v.x, 0.0f, -v.z};
        // Applied after the reversal so that the walls have the last word; a reversed heading
        // could otherwise push the square out of the court.
        v.x = AwayFromWalls(p.x, court.minX, court.maxX, 1.0f, v.x);
        v.z = AwayFromWalls(p.z, court.minZ, court.maxZ, 1.0f, v.z);
    } else {
        // An opponent 3 or more units away restarts the count, so a reversal needs an unbroken
        // spell of close pursuit.
        c->SetAiWord(kWordCharge, 0);
    }
    return Dap(v, c);
}

// Covers both halves of the special shot: pressing the button with a full gauge and the ball in
// hand, then steering once the special status is on. Losing both the gauge and that status sends
// the player back to phase 0.
uint16_t game_AIRule_Dodge::DodgeSPShoot(gameCharacter* c)
{
    if (!c->IsStatus(kStatusGaugeFull) && !c->IsStatus(kStatusSpecialBall)) {
        ResetDodgePlayer(c);
        return 0;
    }
    if (c->IsStatus(kStatusSpecialBall)) {
        const gameCharacter* p = NearestOpponentTo(PositionOf(c), c);
        if (p == nullptr)
            return 0;
        // Between re-aims the last direction is repeated, so the shot keeps its course instead of
        // stopping.
        if (!EvasionTick(c))
            return Last(c);
        return SteerSpecialShot(c, p, c->GetRole());
    }
    if (Holds(c)) {
        // The special is started only while nobody else has one running; otherwise the player
        // gives up this phase. The press is repeated on every fifth frame until it takes effect.
        const gameCharacter* holder = FindSpecialBallHolder();
        if (holder == nullptr || holder == c)
            return PhaseFrames(c) % 5 == 1 ? kSpecial : 0;
    }
    ResetDodgePlayer(c);
    return 0;
}

// The heading depends on what the shot type lets the shooter control: one axis, a marker or a
// random diagonal. Types without a case are not steered and return 0.
uint16_t game_AIRule_Dodge::SteerSpecialShot(gameCharacter* c, const gameCharacter* p, int32_t type)
{
    const Vec self = PositionOf(c);
    const int32_t per = GetLevelParam(c->GetAILevel())->ReactionPer;
    switch (type) {
    case 0: {
        const float dz = PositionOf(p).z - self.z;
        // Only z is lined up with the target. The 0.2 dead zone stops the shooter from swinging
        // back and forth around the target's line.
        return std::fabs(dz) < 0.2f ? 0 : Dap(0.0f, 0.0f, Sign(dz), c);
    }
    case 1: {
        game_EventBase* circle = Marker(kCircle, PlayerOf(c));
        if (circle == nullptr)
            return 0;
        const Vec centre = MarkerPoint(circle);
        // The target is the opponent nearest to the circle, not to the shooter, because it is the
        // circle that has to reach them. It rests once within 0.4, whose square is 0.16.
        const gameCharacter* o = NearestOpponentTo(centre, c);
        if (o == nullptr)
            return 0;
        const Vec v = PositionOf(o) - centre;
        return SquaredXZ(v) >= 0.16f ? Dap(v.x, 0.0f, v.z, c) : 0;
    }
    case 5: {
        if (Marker(kMovingSquare, PlayerOf(c)) == nullptr)
            return 0;
        const int32_t r = Random(0, 99);
        // A single roll decides both whether and where to steer. With per at 60, rolls 0 to 30 go
        // toward positive x, 31 to 59 toward negative x, and the rest do nothing.
        if (r >= per)
            return 0;
        return r > per / 2 ? Dap(-1.0f, 0.0f, 0.0f, c) : Dap(1.0f, 0.0f, 0.0f, c);
    }
    case 6: {
        return c->IsDodgeSpecialState() ? DiagonalForRoll(Random(0, 99), per) : 0;
    }
    case 7: {
        const float dx = PositionOf(p).x - self.x;
        return std::fabs(dx) < 0.2f ? 0 : Dap(Sign(dx), 0.0f, 0.0f, c);
    }
    case 8: return ChaseMarker(c);
    default: return 0;
    }
}

// Walks straight away from the holder's circle when it is within 6 units. The distance is taken
// before the wall corrections, which change the heading.
uint16_t game_AIRule_Dodge::EvadeHolderCircle(gameCharacter* c, const gameCharacter* h)
{
    game_EventBase* circle = Marker(kCircle, PlayerOf(h));
    if (circle == nullptr)
        return 0;
    const Vec self = PositionOf(c);
    Vec v = self - MarkerPoint(circle);
    v.y = 0.0f;
    const float d2 = SquaredXZ(v);
    if (d2 > 36.0f)
        return 0;
    // Within 3 units, fleeing straight could pin the player to a wall, so near one that axis
    // points back into the court.
    if (d2 < 9.0f) {
        const Court court = CourtBounds();
        v.x = AwayFromWalls(self.x, court.minX, court.maxX, 1.0f, v.x);
        v.z = AwayFromWalls(self.z, court.minZ, court.maxZ, 1.0f, v.z);
    }
    return Dap(v, c);
}

// Adds up a push from each circle within 6 units, leaving out the holder's own. Pushes from
// opposite sides can cancel out, and then the player stays put.
uint16_t game_AIRule_Dodge::EvadeCirclesOfOthers(gameCharacter* c, const gameCharacter* h)
{
    const Vec self = PositionOf(c);
    Vec sum;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* o = Character(i);
        if (o == nullptr || o == h || o->GetStamina() <= 0)
            continue;
        game_EventBase* circle = Marker(kCircle, i);
        if (circle == nullptr)
            continue;
        const Vec v = self - MarkerPoint(circle);
        if (SquaredXZ(v) > 36.0f)
            continue;
        // The push grows as the circle gets closer: an offset of 2 gives 4, an offset of -5 gives
        // -1. Since the range check bounds each offset to 6, the push cannot change sign. Below
        // 0.5 the side is unclear, so a small push toward the middle is used.
        auto away = [](float d, float at) {
            if (std::fabs(d) < 0.5f)
                return at >= 0.0f ? -1.0f : 1.0f;
            return d > 0.0f ? 6.0f - d : -6.0f - d;
        };
        sum.x += away(v.x, self.x);
        sum.z += away(v.z, self.z);
    }
    return SquaredXZ(sum) < 0.001f ? 0 : Dap(sum, c);
}

uint16_t game_AIRule_Dodge::EvadeSquares(gameCharacter* c, const gameCharacter* h)
{
    game_EventBase* square = Marker(kMovingSquare, PlayerOf(h));
    if (square == nullptr)
        return 0;
    const Vec self = PositionOf(c);
    const Vec hp = PositionOf(h);
    const Court court = CourtBounds();
    // While the square is closing, the player runs along x to the side of the holder they are
    // already on. A holder within 3 units of a wall overrides this, because there is little room
    // between holder and wall.
    if (IsClosing(square)) {
        float g = 1.0f;
        if (hp.x < court.minX + 3.0f)
            g = 1.0f;
        else if (self.x < hp.x || hp.x > court.maxX - 3.0f)
            g = -1.0f;
        return Dap(g, 0.0f, 0.0f, c);
    }
    const int32_t per = GetLevelParam(c->GetAILevel())->ReactionPer;
    auto jumpOver = [&](game_EventBase* s) -> uint16_t {
        const float dx = MarkerPoint(s).x - self.x;
        float velocity[3];
        s->GetMoveVelocity(velocity);
        // A positive product means the square is moving away. With dx at 3 and a velocity of -2
        // the product is -6, so it is approaching, and within 4 units a jump is rolled.
        if (velocity[0] * dx > 0.0f || std::fabs(dx) >= 4.0f)
            return 0;
        return Random(0, 99) < per ? kJump : 0;
    };
    uint16_t out = jumpOver(square);
    // The second square gets its own roll and either one can trigger the jump. With per at 50 and
    // both approaching in range, the chance is 75 percent.
    if (game_EventBase* second = Marker(kMovingSquare2, PlayerOf(h)))
        out = static_cast<uint16_t>(out | jumpOver(second));
    return out;
}

// First gets at least 5 units from the middle in x, on the player's own side, and only then
// watches the three squares.
uint16_t game_AIRule_Dodge::EvadeSweep(gameCharacter* c, const gameCharacter* h)
{
    game_EventBase* circle = Marker(kCircle, PlayerOf(h));
    if (circle == nullptr)
        return 0;
    const Vec self = PositionOf(c);
    if (std::fabs(self.x) < 5.0f)
        return Dap(self.x < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f, c);
    if (IsClosing(circle))
        return 0;
    float away = 0.0f;
    for (const int32_t kind : kSquares) {
        game_EventBase* square = Marker(kind, 0);
        if (square == nullptr)
            continue;
        const Vec p = MarkerPoint(square);
        float scale[3], rotation[3];
        square->GetScaleVector(scale);
        square->GetRotation(rotation);
        // The squares can be rotated, so a plain distance would misjudge them; each is tested as
        // an oriented box against the player's.
        OrientedBox box{{p.x, p.y, p.z}, {scale[0] * 2.0f, scale[1] * 2.0f, 4.0f}, {rotation[0], rotation[1], rotation[2]}};
        // The character's box: its body radius across, as tall as a player.
        OrientedBox body{{self.x, self.y + 0.75f, self.z}, {kBodyRadius * 2.0f, 1.5f, kBodyRadius * 2.0f}, {}};
        // The direction depends on the player's z alone, so it makes no difference which square
        // hits or how many do. It leads back across the middle line.
        if (OrientedBoxesOverlap(box, body) != 0)
            away = self.z >= 0.0f ? -1.0f : 1.0f;
    }
    return away == 0.0f ? 0 : Dap(0.0f, 0.0f, away, c);
}

// While the ball is still held the player heads for the corner on their own side. Once it is
// loose, each call within 6 units rolls for a jump.
uint16_t game_AIRule_Dodge::EvadeBallOfHolder(gameCharacter* c, const gameCharacter* h)
{
    gameItem* ball = nullptr;
    for (int32_t i = 0; i < BallCount() && ball == nullptr; ++i) {
        gameItem* b = BallAt(i);
        if (b != nullptr && b->GetOwnerPlayer() == PlayerOf(h))
            ball = b;
    }
    if (ball == nullptr)
        ball = BallAt(1);
    if (ball == nullptr)
        return 0;
    const Vec self = PositionOf(c);
    if (ball->IsHeld())
        return Dap(self.x < 0.0f ? -1.0f : 1.0f, 0.0f, self.z < 0.0f ? -1.0f : 1.0f, c);
    if (Squared(PositionOf(ball) - self) <= 36.0f && Random(0, 99) < GetLevelParam(c->GetAILevel())->ReactionPer)
        return kJump;
    return 0;
}

// Sidesteps along x when the holder is within 4 units on that axis; the distance in z plays no
// part.
uint16_t game_AIRule_Dodge::EvadeRush(gameCharacter* c, const gameCharacter* h)
{
    const Vec self = PositionOf(c);
    const float dx = PositionOf(h).x - self.x;
    if (std::fabs(dx) > 4.0f)
        return 0;
    const Court court = CourtBounds();
    if (game_EventBase* square = Marker(kSquares[0], 0); square != nullptr && IsClosing(square)) {
        if (self.x > court.maxX - 1.0f)
            return Dap(-1.0f, 0.0f, 0.0f, c);
        if (self.x < court.minX + 1.0f)
            return Dap(1.0f, 0.0f, 0.0f, c);
        c->SetAiWord(kWordPhaseFrames, 0);
    }
    auto wallRule = [&](float margin) {
        // Moves away from the holder unless a wall is within the margin. The lower bound is needed
        // because a player at the low wall with the holder on the high side would otherwise be
        // sent into that wall.
        if (self.x > court.maxX - margin || (self.x >= court.minX + margin && dx >= 0.0f))
            return -1.0f;
        return 1.0f;
    };
    float g;
    const int32_t frames = PhaseFrames(c);
    if (std::fabs(dx) < 2.5f) {
        if (frames <= 20 && self.x > court.maxX - 1.0f)
            g = -1.0f;
        else if (frames <= 20 && self.x < court.minX + 1.0f)
            g = 1.0f;
        else if (MovesX(h, 1.0f) && self.x >= 0.0f)
            g = -1.0f;
        else if (MovesX(h, -1.0f) && self.x < 0.0f)
            g = 1.0f;
        else
            g = wallRule(1.0f);
    } else {
        g = frames <= 10 ? wallRule(2.0f) : (dx >= 0.0f ? -1.0f : 1.0f);
    }
    return Dap(g, 0.0f, 0.0f, c);
}

// Lasts as long as someone has the special ball, then returns to phase 0.
uint16_t game_AIRule_Dodge::DodgeSPEvasion(gameCharacter* c)
{
    const gameCharacter* h = FindSpecialBallHolder();
    if (h == nullptr) {
        ResetDodgePlayer(c);
        return 0;
    }
    // Tested before the tick so that jump goes out on every frame of these actions and not just at
    // re-aims. The tick does not run meanwhile, so the frame word keeps counting.
    if (InAction(c, 17, 20))
        return kJump;
    if (!EvasionTick(c))
        return Last(c);
    return EvadeSpecialShot(c, h, h->GetRole());
}

// The type is the holder's role, the same number SteerSpecialShot works from, so each case answers
// the steering of the shot with that number.
uint16_t game_AIRule_Dodge::EvadeSpecialShot(gameCharacter* c, const gameCharacter* h, int32_t type)
{
    const Vec self = PositionOf(c);
    const Court court = CourtBounds();
    switch (type) {
    case 0: {
        const float dz = PositionOf(h).z - self.z;
        // This shot is aimed along z, so a gap of more than 2.5 on that axis is enough to stand
        // still.
        if (std::fabs(dz) > 2.5f)
            return 0;
        if (std::fabs(dz) < 1.5f) {
            // Close to a holder who is moving toward the player's own side wall, running on would
            // end in the corner. With the player at z 1 and the holder at 0.5 moving up, the
            // answer is -1, back past the holder, where the plain rule below would give +1.
            if (MovesZ(h, 1.0f) && self.z >= 0.0f)
                return Dap(0.0f, 0.0f, -1.0f, c);
            if (MovesZ(h, -1.0f) && self.z < 0.0f)
                return Dap(0.0f, 0.0f, 1.0f, c);
            if (self.z > court.maxZ - 1.0f)
                return Dap(0.0f, 0.0f, -1.0f, c);
            if (self.z < court.minZ + 1.0f)
                return Dap(0.0f, 0.0f, 1.0f, c);
        }
        return Dap(0.0f, 0.0f, dz >= 0.0f ? -1.0f : 1.0f, c);
    }
    case 1: return EvadeHolderCircle(c, h);
    case 2: return EvadeCirclesOfOthers(c, h);
    case 3: return Dap(self - PositionOf(h), c);
    case 4: return EvadeSquares(c, h);
    case 5: return EvadeSweep(c, h);
    case 6: return EvadeBallOfHolder(c, h);
    case 7: return EvadeRush(c, h);
    // Walks toward the square rather than away from it, the opposite of ChaseMarker, which steers
    // it away from the players. Within 0.5 units the player has arrived and stops.
    case 8: {
        game_EventBase* square = Marker(kMovingSquare, 0);
        if (square == nullptr || IsClosing(square))
            return 0;
        // The square's own position (its velocity is no point on the court).
        Vec v = MarkerPoint(square) - self;
        v.y = 0.0f;
        return SquaredXZ(v) <= 0.25f ? 0 : Dap(v, c);
    }
    case 9:
        if (PhaseFrames(c) > 29)
            c->SetAiWord(kWordPhaseFrames, 0);
        return PhaseFrames(c) <= 5 ? kJump : 0;
    default: return 0;
    }
}
