// The dodgeball's computer players: the move file, the decision cycle, the phases that go
// for balls and coins, and the searches every phase shares (throws and catches are
// DodgeAIThrow.cpp, special shots and their evasion DodgeAISpecial.cpp).
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Dodge.h"

#include <iterator>

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Scene/MainGame/AI/detail/AIJson.h"
#include "TZSrc/Scene/MainGame/AI/detail/DodgeAIWork.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

using namespace ai_view;
using namespace dodge_ai;

namespace {

// A name's index is the phase number that ReadMoveEntry stores and GetMoveValue compares with the
// player's phase word, so the order must follow the phase constants. A swapped pair would hand one
// phase the other's values without any error.
constexpr const char* kPhaseNames[kDodgePhaseNames] = {"BallFree", "GotoBall", "SPCharge",      "BallGet",
                                                       "NormalShoot", "SPShoot", "Catch",       "GotoCoin",
                                                       "SPBallEvasion", "Reaction"};
// Indexed the same way by move type. Index 0, "Wait", is also what ReadMoveEntry stores when a
// type name is not found.
constexpr const char* kTypeNames[kDodgeNoTarget] = {
    "Wait",        "Offence",     "Diffence",         "SPCharge",           "Approach",
    "JumpShoot",   "Tame150",     "Tame100",          "Tame50",             "Shoot",
    "Coin",        "Target_Near", "Target_Far",       "Target_HasBall",     "Target_HighestScore",
    "Target_SPChargeLongest", "Target_OtherTarget", "Target_Roulette", "Target_LowestHP"};
// The column order is the AI level: "OP" is read at level 0 and "G1" at level 3.
constexpr const char* kLevelNames[4] = {"OP", "G3", "G2", "G1"};

void ToArray(const Vec& v, float out[3]) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }

// Straight to a phase: the phase, step and their frames restarted and the coin roll open.
void EnterPhase(gameCharacter* c, int32_t phase)
{
    // Think adds one to both frame words before it dispatches, so a phase entered here sees 1, not
    // 0, on its first run. The charge word is left alone; ResetDodgePlayer clears that one.
    c->SetAiWord(kWordPhase, phase);
    c->SetAiWord(kWordPhaseFrames, 0);
    c->SetAiWord(kWordStep, 0);
    c->SetAiWord(kWordStepFrames, 0);
    c->SetAiFlag(kFlagCoinRolled, false);
}

// The ball in hand, a special-ball holder or a ball thrown at the player take it from going
// for a ball or a coin: to BallGet, SPBallEvasion or Catch (true).
bool LeaveForBallOrThreat(gameCharacter* c)
{
    // The player's own ball is tested first, so someone already holding a ball goes on to use it
    // even while another player has a special ball.
    if (Holds(c)) {
        EnterPhase(c, kDodgeBallGet);
        return true;
    }
    if (FindSpecialBallHolder() != nullptr) {
        EnterPhase(c, kDodgeSPBallEvasion);
        return true;
    }
    // Loose balls and other players' throws compete here by distance. A throw aimed at this player
    // leads to Catch only when it is the nearest of them; a closer loose ball keeps the current
    // phase going.
    gameItem* coming = NearestBall(c, false, true, nullptr);
    if (coming != nullptr && coming->IsThrown() && coming->GetThrowTarget() == PlayerOf(c)) {
        EnterPhase(c, kDodgeCatch);
        return true;
    }
    return false;
}

}  // namespace

// ---- Shared queries (detail/DodgeAIWork.h) ----------------------------------------------------

namespace dodge_ai {

// Without a sequence the count is 0, so loops over the balls simply do not run.
int32_t BallCount()
{
    MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr ? sequence->GetDodgeBallCount() : 0;
}

gameItem* BallAt(int32_t index)
{
    MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr ? sequence->GetDodgeBall(index) : nullptr;
}

// With no sequence the court keeps the bounds it was constructed with.
Court CourtBounds()
{
    Court court;
    if (MainGameSequenceManager* sequence = Sequence()) {
        court.minX = sequence->GetFieldMinX();
        court.maxX = sequence->GetFieldMaxX();
        court.minZ = sequence->GetFieldMinZ();
        court.maxZ = sequence->GetFieldMaxZ();
    }
    return court;
}

game_EventBase* Marker(int32_t kind, int32_t owner)
{
    game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager();
    return events != nullptr ? events->FindEventItem(kind, owner) : nullptr;
}

// A null marker yields the origin, which is the middle of the court and looks like a real place.
// Callers therefore test the marker for null before using its point.
Vec MarkerPoint(game_EventBase* marker)
{
    float p[3] = {0.0f, 0.0f, 0.0f};
    if (marker != nullptr)
        marker->UpdatePosition(p);
    return {p[0], p[1], p[2]};
}

}  // namespace dodge_ai

// ---- Searches -----------------------------------------------------------------------------------

bool IsValidDodgePlayer(const gameCharacter* c)
{
    // Null is accepted and counts as not valid, so loops can pass Character(i) straight in.
    return c != nullptr && c->GetStamina() > 0 && !InAction(c, 62, 80) && !InAction(c, 240, 242);
}

// Distance is squared and includes height. The starting value of 10000 limits the search to 100
// units, and on a tie the lower player index wins. Returns null when nobody qualifies.
gameCharacter* NearestOpponent(const float point[3], const gameCharacter* self)
{
    const Vec p{point[0], point[1], point[2]};
    float best = 10000.0f;
    gameCharacter* nearest = nullptr;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* o = Character(i);
        if (o == self || !IsValidDodgePlayer(o))
            continue;
        const float d = Squared(PositionOf(o) - p);
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    return nearest;
}

// Loose balls are candidates in every call, while the flags add held balls and other players'
// throws. Balls this player threw or holds are skipped whatever the flags say.
gameItem* NearestBall(const gameCharacter* c, bool includeHeld, bool includeOthersThrows, float* squared)
{
    const int32_t self = PlayerOf(c);
    const Vec p = PositionOf(c);
    gameItem* nearest = nullptr;
    float best = 0.0f;
    for (int32_t i = 0; i < BallCount(); ++i) {
        gameItem* ball = BallAt(i);
        if (ball == nullptr)
            continue;
        Vec at = PositionOf(ball);
        if (ball->IsThrown()) {
            if (!includeOthersThrows || ball->GetOwnerPlayer() == self)
                continue;
        } else if (ball->IsHeld()) {
            const gameCharacter* holder = HolderOf(ball);
            if (!includeHeld || ball->GetOwnerPlayer() == self || holder == nullptr)
                continue;
            // A held ball is measured at its holder's position, so the distance tells how close
            // that player is.
            at = PositionOf(holder);
        }
        const float d = Squared(at - p);
        if (nearest == nullptr || d < best) {
            nearest = ball;
            best = d;
        }
    }
    // The distance is written as 0 when no ball was found, so callers must look at the returned
    // pointer before trusting it.
    if (squared != nullptr)
        *squared = best;
    return nearest;
}

// Measured on the ground plane, so a carrier in mid-jump is not counted as further away. The
// excluded player is given by index, not by pointer.
gameCharacter* NearestBallCarrier(const float point[3], int32_t except)
{
    const Vec p{point[0], point[1], point[2]};
    gameCharacter* nearest = nullptr;
    float best = 0.0f;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* o = Character(i);
        if (i == except || !IsValidDodgePlayer(o) || !(o->IsStatus(kStatusHolding) || o->IsStatus(kStatusSpecialBall)))
            continue;
        const float d = SquaredXZ(PositionOf(o) - p);
        if (nearest == nullptr || d < best) {
            nearest = o;
            best = d;
        }
    }
    return nearest;
}

// Returns the first match in player order and does not leave out the caller, so DodgeSPShoot has
// to compare the result with itself. The action ranges of IsValidDodgePlayer are not applied: a
// holder in one of those actions still counts.
gameCharacter* FindSpecialBallHolder()
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* o = Character(i);
        if (o != nullptr && o->GetStamina() > 0 && o->IsStatus(kStatusSpecialBall))
            return o;
    }
    return nullptr;
}

// The result is the offset from the player to the coin, not the coin's position, so GotoCoin can
// use it directly as a heading. The output is untouched when the function returns false.
bool NearestCoin(const gameCharacter* c, float out[3])
{
    gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    game_StageObjectManager* objects = background != nullptr ? background->GetStageObjectManager() : nullptr;
    if (objects == nullptr)
        return false;
    const Vec p = PositionOf(c);
    bool found = false;
    float best = 0.0f;
    for (int32_t slot = 0; slot < objects->GetObjectCount(); ++slot) {
        const game_StageObject* object = static_cast<const game_StageObjectManager*>(objects)->GetObject(slot);
        if (object == nullptr || object->IsObjectDead() || !object->IsNotBroken())
            continue;
        const int32_t kind = object->GetKind();
        const float* q = object->GetPositionConst();
        // Kinds 9 to 11 are the stage objects treated as coins.
        if (kind < 9 || kind > 11 || q == nullptr)
            continue;
        const Vec v = Vec{q[0], q[1], q[2]} - p;
        if (!found || Squared(v) < best) {
            found = true;
            best = Squared(v);
            ToArray(v, out);
        }
    }
    return found;
}

// Gives a heading away from the other position that does not run into a wall; false means no move
// is needed. Within 1 unit of an x wall, leaving the wall comes before getting away from the
// other.
bool AvoidWalls(const float position[3], const float other[3], float out[3])
{
    const Court court = CourtBounds();
    const float x = position[0], z = position[2];
    out[0] = out[1] = out[2] = 0.0f;
    const float ahead = other[0] - x;
    const bool closeInZ = std::fabs(other[2] - z) <= 0.5f;
    if (x < court.minX + 1.0f) {
        out[0] = 1.0f;
        // The other stands at most 0.5 ahead on the way out, so a z component is added to slip
        // past. With the player 0.4 from the low wall and the other 0.7 from it, ahead is 0.3 and
        // the heading becomes diagonal.
        if (ahead >= 0.0f && ahead <= 0.5f && closeInZ)
            out[2] = z < 0.0f ? -1.0f : 1.0f;
        return true;
    }
    if (x > court.maxX - 1.0f) {
        out[0] = -1.0f;
        if (-ahead >= 0.0f && -ahead <= 0.5f && closeInZ)
            out[2] = z < 0.0f ? -1.0f : 1.0f;
        return true;
    }
    float vx = x - other[0], vz = z - other[2];
    // Compared squared: beyond 5 units the other is too far off to matter, and the output stays
    // zero.
    if (vx * vx + vz * vz > 25.0f)
        return false;
    // Drops the part of the heading that points into a nearby wall and keeps the rest. At 1.2 from
    // the low x wall with the other 0.8 further in, vx is -0.8 and becomes 0, leaving just the
    // movement along z.
    if ((x < court.minX + 1.5f && vx < 0.0f) || (x > court.maxX - 1.5f && vx > 0.0f))
        vx = 0.0f;
    if ((z < court.minZ + 0.5f && vz < 0.0f) || (z > court.maxZ - 0.5f && vz > 0.0f))
        vz = 0.0f;
    out[0] = vx, out[2] = vz;
    // If less than 0.25 remains on both axes the answer is false, although the output already
    // holds that small remainder.
    return !(std::fabs(vx) < 0.25f && std::fabs(vz) < 0.25f);
}

// ---- The rule --------------------------------------------------------------------------------------

game_AIRule_Dodge::game_AIRule_Dodge() = default;
game_AIRule_Dodge::~game_AIRule_Dodge() = default;

int game_AIRule_Dodge::Reset()
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (gameCharacter* c = Character(i))
            ResetDodgePlayer(c);
    return 1;
}

// If the package cannot be opened the table gets no entries, and GetMoveValue then answers 0 for
// whatever it has no row for.
void game_AIRule_Dodge::LoadRuleData()
{
    QX_CPackage package;
    if (!OpenAIPackage(&package))
        return;
    ForEachAIEntry(package, "Dodge_Move.json", [&](const nlohmann::json& e) { ReadMoveEntry(&e); });
}

void game_AIRule_Dodge::ReadMoveEntry(const void* value)
{
    const nlohmann::json& object = *static_cast<const nlohmann::json*>(value);
    // Any non-empty text in NotUse drops the row. The json library's get_ref throws if the value
    // is not a string.
    if (object.is_object() && object.contains("NotUse") && !object.at("NotUse").get_ref<const std::string&>().empty())
        return;
    DodgeMoveEntry e;
    if (object.is_object() && object.contains("Phase")) {
        // A missing or unknown phase name leaves the entry's default phase in place.
        const int32_t phase = FindAIName(kPhaseNames, kDodgePhaseNames, object.at("Phase").get_ref<const std::string&>());
        if (phase >= 0)
            e.phase = static_cast<uint8_t>(phase);
    }
    const int32_t type = FindAIName(kTypeNames, kDodgeNoTarget, RequiredAIString(object, "Type"));
    e.type = static_cast<uint8_t>(type >= 0 ? type : 0);
    for (int32_t k = 0; k < std::ssize(kLevelNames); ++k)
        e.value[static_cast<size_t>(k)] = StringToIntChecked(RequiredAIString(object, kLevelNames[k]));
    entries.push_back(e);
}

// The first row matching both phase and type wins, so among duplicates the one read earlier
// counts. No match gives 0, which makes BallFree leave on its first frame and makes the coin roll
// fail every time.
int32_t game_AIRule_Dodge::GetMoveValue(const gameCharacter* c, int32_t type) const
{
    // The grade is held to 0..3 (GetAILevel does).
    const int32_t level = c->GetAILevel();
    const int32_t phase = Phase(c);
    for (const DodgeMoveEntry& e : entries)
        if (e.phase == phase && e.type == type)
            return e.value[static_cast<size_t>(level < 0 ? 0 : (level > 3 ? 3 : level))];
    return 0;
}

// Returns the player to phase 0 and also clears the charge word, which EnterPhase does not. The
// coin roll is not reopened here; that happens on the next EnterPhase.
void game_AIRule_Dodge::ResetDodgePlayer(gameCharacter* c)
{
    c->SetAiFlag(kFlagCleared, false);
    c->SetAiWord(kWordPhase, 0);
    c->SetAiWord(kWordStep, 0);
    c->SetAiWord(kWordPhaseFrames, 0);
    c->SetAiWord(kWordStepFrames, 0);
    c->SetAiWord(kWordCharge, 0);
}

void game_AIRule_Dodge::StartDodgePhase(gameCharacter* c, int32_t phase)
{
    // The "next phase" request depends on the numeric order of the phases: from BallFree it leads
    // to GotoBall.
    EnterPhase(c, phase == kDodgeNextPhase ? Phase(c) + 1 : phase);
}

uint16_t game_AIRule_Dodge::Think(gameCharacter* c)
{
    if (c->GetStamina() <= 0 || InAction(c, 62, 80) || InAction(c, 240, 241))
        return 5;
    // In play: the play sub-phase, or the countdown once it has started counting.
    MainGameSequenceManager* sequence = Sequence();
    if (sequence == nullptr || sequence->GetMainPhase() != kMainRunning ||
        !(sequence->CheckPhase(kSubPlay, -1) || (sequence->CheckPhase(kSubCountdown, -1) && sequence->IsCountdownStarted())))
        return 5;
    if (sequence->IsDodgeRoundIdle()) {
        // Between rounds the player walks back to the middle of the court.
        const Vec p = PositionOf(c);
        // The middle of the court is the origin, so the negated position is the way there. The
        // squared limit of 4 lets the player stop within 2 units of it.
        return SquaredXZ(p) >= 4.0f ? Dap(-p.x, 0.0f, -p.z, c) : 5;
    }
    // Counted before the dispatch, so handlers see 1 on a phase's first frame. Tests such as a
    // remainder of 1 after dividing by 5 rely on this to fire at once.
    c->SetAiWord(kWordPhaseFrames, PhaseFrames(c) + 1);
    c->SetAiWord(kWordStepFrames, StepFrames(c) + 1);
    const uint16_t last = static_cast<uint16_t>(c->GetAiByte(kAIByteLastDirection) & 0xF);
    uint16_t out = last;
    const int32_t phase = Phase(c);
    switch (phase) {
    case kDodgeBallFree: out = BallFree(c); break;
    case kDodgeGotoBall: out = GotoBall(c); break;
    case kDodgeSPCharge: out = SPCharge(c); break;
    case kDodgeBallGet: out = BallGet(c, last); break;
    case kDodgeNormalShoot: out = DodgeNormalShoot(c); break;
    case kDodgeSPShoot: out = DodgeSPShoot(c); break;
    case kDodgeCatch: out = DodgeCatch(c); break;
    case kDodgeGotoCoin: out = GotoCoin(c); break;
    case kDodgeSPBallEvasion: out = DodgeSPEvasion(c); break;
    // A phase number without a case goes back to phase 0, and the last direction is repeated for
    // this frame.
    default: ResetDodgePlayer(c); break;
    }
    // Uses the phase read before the switch, so output from a handler that has just changed phase
    // is still treated under the old one.
    if (phase == kDodgeGotoBall || phase == kDodgeSPShoot || phase == kDodgeCatch || phase == kDodgeSPBallEvasion)
        HoldDirection(c, &out);
    return out;
}

// With a wait value of 30 the player leaves on the 30th frame in this phase; getting a ball ends
// the wait early.
uint16_t game_AIRule_Dodge::BallFree(gameCharacter* c)
{
    if (Holds(c))
        EnterPhase(c, kDodgeBallGet);
    else if (PhaseFrames(c) >= GetMoveValue(c, kDodgeWait))
        StartDodgePhase(c, kDodgeNextPhase);
    return 0;
}

// At most one roll per phase entry, because a roll on every frame would make even a small chance
// succeed soon. With a value of 30, rolls 0 to 29 go for the coin.
bool game_AIRule_Dodge::TryGotoCoin(gameCharacter* c)
{
    float v[3];
    if (c->GetAiFlag(kFlagCoinRolled) || !NearestCoin(c, v))
        return false;
    // Marked only once a coin has been found, so a coin that appears later in the phase still gets
    // its roll.
    c->SetAiFlag(kFlagCoinRolled, true);
    if (Random(0, 99) < GetMoveValue(c, kDodgeCoin)) {
        EnterPhase(c, kDodgeGotoCoin);
        return true;
    }
    return false;
}

// Threats and the ball in hand come first, then the coin roll, then a nearby carrier, and last the
// walk to the nearest loose ball.
uint16_t game_AIRule_Dodge::GotoBall(gameCharacter* c)
{
    if (LeaveForBallOrThreat(c))
        return 0;
    if (TryGotoCoin(c))
        return 0;
    gameItem* free = NearestBall(c, false, false, nullptr);
    const Vec self = PositionOf(c);
    float point[3] = {self.x, self.y, self.z};
    const gameCharacter* carrier = NearestBallCarrier(point, PlayerOf(c));
    // An opponent with a ball closer than 4 units makes chasing a loose ball too risky, so the
    // player switches to Catch. With no loose ball at all, a carrier at any distance does the
    // same.
    if (carrier != nullptr && (free == nullptr || SquaredXZ(PositionOf(carrier) - self) < 16.0f)) {
        EnterPhase(c, kDodgeCatch);
        return 0;
    }
    if (free == nullptr)
        return 0;
    const Vec toBall = PositionOf(free) - self;
    uint16_t out = Dap(toBall, c);
    // Jumps for a ball that is falling, more than 1.5 above the player and within two body radii
    // on the ground; 4 times the squared radius is that distance squared. The jump is added to the
    // heading, so the player keeps moving.
    if (VelocityOf(free).y < 0.0f && toBall.y > 1.5f && SquaredXZ(toBall) < 4.0f * kBodyRadius * kBodyRadius)
        out = static_cast<uint16_t>(out | kJump);
    return out;
}

// Charging goes on while no ball is near, no throw is noticed and 150 frames have not passed.
// Whatever ends it leads back to phase 0, except a won coin roll.
uint16_t game_AIRule_Dodge::SPCharge(gameCharacter* c)
{
    if (c->IsStatus(kStatusGaugeFull) || Holds(c)) {
        ResetDodgePlayer(c);
        return 0;
    }
    float d2 = 0.0f;
    const gameItem* near = NearestBall(c, true, true, &d2);
    // The null test is needed because the distance reads 0 when there is no ball. The squared
    // limit of 2 is about 1.4 units.
    if (PhaseFrames(c) <= 150 && (near == nullptr || d2 >= 2.0f)) {
        const Vec self = PositionOf(c);
        const float point[3] = {self.x, self.y, self.z};
        const gameCharacter* carrier = NearestBallCarrier(point, PlayerOf(c));
        // The reaction roll is tied to an action timer of at most 1, so it is not repeated through
        // the whole throw. Otherwise even a low ReactionPer would nearly always notice it.
        const bool threat = carrier != nullptr && carrier->IsThrowAction(276) && carrier->GetActionTimer() <= 1 &&
                            Random(0, 99) < GetLevelParam(c->GetAILevel())->ReactionPer;
        if (!threat) {
            if (TryGotoCoin(c))
                return 0;
            // The conditional covers the whole "or": the button goes out on frames 1, 6, 11 and so
            // on until action 189 or 190 has begun, and on every frame during it.
            return InAction(c, 189, 190) || PhaseFrames(c) % 5 == 1 ? kSpecial : 0;
        }
    }
    ResetDodgePlayer(c);
    return 0;
}

// A one-frame junction that picks the shot by the gauge, or starts over if the ball is already
// gone. It returns the previous direction so the player's movement does not break off.
uint16_t game_AIRule_Dodge::BallGet(gameCharacter* c, uint16_t last)
{
    if (Holds(c))
        EnterPhase(c, c->IsStatus(kStatusGaugeFull) ? kDodgeSPShoot : kDodgeNormalShoot);
    else
        ResetDodgePlayer(c);
    return last;
}

uint16_t game_AIRule_Dodge::GotoCoin(gameCharacter* c)
{
    if (LeaveForBallOrThreat(c))
        return 0;
    float v[3];
    // The search runs afresh on every frame, so when the coin is taken the player turns to the
    // next nearest one, and starts over when none is left.
    if (!NearestCoin(c, v)) {
        ResetDodgePlayer(c);
        return 5;
    }
    return Dap(v[0], v[1], v[2], c);
}
