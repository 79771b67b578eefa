// Basketball shots, passes and steals: how a jump shot is charged, how likely a shot is
// to score and where the ball flies, which action a shot, pass, steal or dash input leads
// to, and what happens when the holder loses the ball. The basketball actions call these;
// the ball, the goal and the flight itself are the match's (BallGameServices.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/detail/BallGameKit.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Stage/StageServices.h"

using namespace chara_kit;
using namespace ball_kit;

namespace {

// Turns input and state of a character in a basketball match into actions, and a released shot
// into a launch record for the ball. Presses are parked in one queued-input word, and the shoot,
// dash and jump handlers accept either a fresh press or the parked one. Zone bits in the status
// word, which UpdateGoalRange clears out of range, steer the charge frames, the shot actions and
// the value of a dropped ball. A shot runs from Shoot through ComputeShotChance to LaunchBall,
// which rolls the outcome, moves the rim point, has ComputeBallFlight shape the arc and only then
// clears the hold, because the earlier steps look up the held ball.
constexpr float kRangeNear = 12.3f;
// Does two jobs: the distance at which the long-range penalty is complete, and the X distance
// beyond which UpdateGoalRange drops the zone bits. Changing it moves both.
constexpr float kRangeFar = 17.0f;
// A floor for each of the two travel times in ComputeBallFlight, so even a shot from right under
// the rim lasts 12 frames.
constexpr int32_t kMinFlightFrames = 12;

int32_t Player(const CharacterLogic& logic) { return static_cast<int32_t>(logic.playerIndex); }

// The charge-frame entry by the court zone: 2 with status bit 29, 1 with 28, else 0.
int32_t ZoneIndex(const CharacterWork& work)
{
    if (GetGameType() != kGameTypeBasket)
        return 0;
    // Bit 29 wins when both bits are set, so the order of the two tests matters.
    return (work.status & kStatusOutOfPlay) ? 2 : ((work.status & kStatusFastRun) ? 1 : 0);
}

bool InBasketZone(const CharacterWork& work)
{
    // Any one of the three bits counts. UpdateGoalRange sets the mark on entry and clears all
    // three together, so this turns false as soon as the character is out of range.
    return (work.status & (kStatusZoneMark | kStatusFastRun | kStatusOutOfPlay)) != 0;
}

// The actions in which no pass, block or dash may start: the hit, knock-down and stun
// reactions.
bool IsBlockedAction(uint16_t action) { return action >= kActionHit && action <= kActionMonsterLanding; }

// The adapters give the logic's methods the plain function signature that the step table stores.
// They need a character whose logic already exists.
void InstalledDribble(gameCharacter& c, int32_t argument) { c.GetLogic()->UpdateDribble(argument); }
void InstalledShootInput(gameCharacter& c, int32_t argument) { c.GetLogic()->HandleBasketShootInput(argument); }
void InstalledDash(gameCharacter& c, int32_t argument) { c.GetLogic()->TryBasketDash(argument); }
void InstalledDropOnHit(gameCharacter& c) { c.GetLogic()->DropBasketBallOnHit(); }
void InstalledGoalRange(gameCharacter& c)
{
    // Only the goal's X goes on, since the range test ignores depth. With no goal the zone bits
    // stay as they were.
    const game_StageObject* goal = GetBallGameServices().GetAttackedGoal(static_cast<int32_t>(c.GetPlayerIndex()));
    if (goal != nullptr)
        c.GetLogic()->UpdateGoalRange(goal->GetPositionConst()[0]);
}

}  // namespace

// Fills the five basketball slots of the step table with the adapters above; other slots are left
// alone, so the table must be set up before or apart from this call.
void InstallBasketSteps(CharacterSteps& steps)
{
    steps.basketDribble = InstalledDribble;
    steps.basketShootInput = InstalledShootInput;
    steps.basketDash = InstalledDash;
    steps.dropBasketBall = InstalledDropOnHit;
    steps.updateGoalRange = InstalledGoalRange;
}

// ---- The charge ------------------------------------------------------------------------------

bool CharacterLogic::UpdateShotCharge(int32_t query)
{
    // Works in two modes. A nonzero query only answers whether the action timer has reached the
    // charge point and changes nothing; a zero query advances the stored charge by one step and
    // returns false, so it must run once per frame of the action.
    CharacterWork* work = Work();
    if (work == nullptr)
        return false;
    const CharacterParams& params = *data->GetParams();
    const int32_t c = params.basketShootChargeFrame[ZoneIndex(*work)];
    const int32_t r = params.basketTimingShootMaxFrameRange;
    const int32_t y = params.basketTimingShootYUpFrame;
    const int32_t counter = work->actionTimer;
    // With a charge frame of 30 and a rise of 10 frames the answer turns true at frame 20, or at
    // frame 8 while the buff is active.
    if (query != 0)
        return counter >= c - y || (data->HasBuff(kBuffHit25) && counter >= c - 12 - y);
    // The full-charge window straddles the rise frame. With y = 10 and r = 4, g is 8: the charge
    // grows by 125 a frame, stands at 1000 from frame 8 to frame 12, and follows the height from
    // frame 13.
    const int32_t g = y - (r + 1) / 2;
    float charge = ScratchFloat(*work, kScratchShotCharge);
    const float height = work->position.y - params.basketShootChargeZeroYPos;
    if (counter < g) {
        charge += 1000.0f / static_cast<float>(g);
    } else if (counter == g) {
        // Sets the exact value, so that rounding in the repeated additions can't leave a perfectly
        // timed shot just short of full charge.
        charge = 1000.0f;
    } else if (counter == g + r) {
        // The last frame of the window records the height that later frames are measured against.
        // The charge itself is left at its full value here.
        SetScratchFloat(*work, kScratchShotReference, height);
    } else if (counter > g + r) {
        const float reference = ScratchFloat(*work, kScratchShotReference);
        // A jump that never rose above the zero height has no reference: the charge is spent.
        const float ratio = reference > 0.0f ? height / reference : 0.0f;
        // After the window the charge falls with the body: at half the reference height it is 500.
        // The clamp keeps it from passing 1000 if the body is still rising, or from going negative
        // below the zero height.
        charge = std::clamp(ratio, 0.0f, 1.0f) * 1000.0f;
    }
    SetScratchFloat(*work, kScratchShotCharge, charge);
    return false;
}

// ---- The shot --------------------------------------------------------------------------------

float CharacterLogic::ComputeShotChance(int32_t oneButton) const
{
    // Returns a percentage. It isn't clamped at zero, which does no harm to the roll in
    // LaunchBall: a negative chance is simply never met.
    const CharacterWork* work = Work();
    if (work == nullptr)
        return 0.0f;
    const CharacterParams& params = *data->GetParams();
    // A one-button shot uses entry 2 whatever the zone, and takes neither charge nor distance into
    // account.
    const int32_t i = oneButton != 0 ? 2 : owner->GetBasketZone();
    float p;
    if (oneButton != 0) {
        p = static_cast<float>(params.basketOneButtonShootGoalPerArr[i]);
    } else {
        const float base = static_cast<float>(params.basketShootGoalPerArr[i]);
        const float top = static_cast<float>(params.basketShootChargeMaxGoalPerArr[i]);
        // The charge slides the chance from base to top. With base 40, top 90 and charge 0.5 this
        // gives 65. A top below the base counts as no gain, so charging can't make a shot worse.
        p = std::max(top - base, 0.0f) * owner->GetBasketCharge() + base;
        // ShotRange stays within the two limits, so the fraction runs from 0 to 1. At 14.65,
        // halfway, a maximum of 20 takes off 10, and 65 becomes 55.
        p -= static_cast<float>(params.basketShootLongRangeAttenuateMax) * (ShotRange() - kRangeNear) /
             (kRangeFar - kRangeNear);
    }
    // Doubling comes after the distance penalty, and the cap applies only here: 55 would become
    // 110 and is held at 100.
    if (data->HasBuff(kBuffAudience))
        p = std::min(p * 2.0f, 100.0f);
    return p;
}

float CharacterLogic::ShotRange() const
{
    // Measures the flat distance to the goal and adds up to about 1.5 for standing off the line z
    // = 1. Without a goal it returns the near limit, which means no distance penalty.
    const CharacterWork* work = Work();
    const game_StageObject* goal = GetBallGameServices().GetAttackedGoal(Player(*this));
    if (work == nullptr || goal == nullptr)
        return kRangeNear;
    const float* g = goal->GetPositionConst();
    const float dx = g[0] - work->position.x;
    const float dz = g[2] - work->position.z;
    float depth = 1.0f;
    if (const MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
        depth = sequence->GetFieldMaxZ() - 1.0f;
    // With a field depth limit of 5, depth is 4, and a character at z = 3 adds 2 / 4 * 1.5 = 0.75.
    // The zero test guards the division.
    const float side = depth != 0.0f ? std::fabs(work->position.z - 1.0f) / depth * 1.5f : 0.0f;
    return std::clamp(std::sqrt(dx * dx + dz * dz) + side, kRangeNear, kRangeFar);
}

void CharacterLogic::Shoot(float heightOffset, int32_t oneButton)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const CharacterParams& params = *data->GetParams();
    gameItem* ball = HeldBall(*this);
    // The value is put on the ball while it is still held, because LaunchBall ends by clearing the
    // hold. A one-button shot leaves the value the ball already has.
    if (oneButton == 0 && ball != nullptr) {
        ball->SetPointValue(params.basketShootGoalScoreArr[owner->GetBasketZone()]);
        ball->SetScale(1.0f);
    }
    // Worked out before the launch, while position, zone and charge still describe the moment of
    // release.
    const float p = ComputeShotChance(oneButton);
    // Full charge changes only the feedback and the bonus bit here; its effect on the chance is
    // already in p, and its effect on speed is applied in ComputeBallFlight.
    if (owner->GetBasketCharge() >= 1.0f) {
        ShowJustTiming(0, 1);
        work->scoreBonus |= 8;
        Se(33);
        Live(*this, 5220);
    } else {
        Live(*this, 5230);
    }
    Se(27);
    const float start[3] = {work->position.x, work->position.y + heightOffset, work->position.z};
    LaunchBall(start, p, 0);
    AddResult(7, playerIndex, 1);
}

void CharacterLogic::LaunchBall(const float start[3], float chance, int32_t dunk)
{
    // Decides the outcome first and then builds a flight to match it. A dunk returns with the hold
    // still in place, so its caller has to end it; any other launch ends the hold here.
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    BallGameServices& services = GetBallGameServices();
    const int32_t r = GetRandRange(0, 99, 0);
    // The roll covers 0 to 99, so a chance of 55 scores on 0 to 54, 100 or more scores on every
    // roll, and 0 or less on none.
    const bool scored = static_cast<float>(r) < chance;
    services.SetGoalState(Player(*this), scored ? 2 : 1);
    const int32_t kind = services.GetShotResultKind(static_cast<int32_t>(chance), scored, dunk != 0);
    float rim[3];
    services.GetRimPoint(Player(*this), rim);
    // Changes rim in place. It has to run before the ball and the launch record copy the point, so
    // that both get the same moved target.
    PickShotScatter(start, rim, kind, 0);
    gameItem* ball = HeldBall(*this);
    if (ball != nullptr) {
        ball->SetResultKind(kind);
        ball->SetRimPoint(rim);
    }
    BasketBallLaunch launch;
    launch.chance = static_cast<int32_t>(chance);
    launch.dunk = dunk;
    launch.resultKind = kind;
    const game_StageObject* goal = services.GetAttackedGoal(Player(*this));
    if (dunk != 0 && goal != nullptr) {
        const float* g = goal->GetPositionConst();
        // Only X and Z count, so a dunk from high above the rim still qualifies. Beyond 1.0 the
        // dunk falls through to a computed arc.
        if (std::hypot(g[0] - work->position.x, g[2] - work->position.z) <= 1.0f) {
            // Close enough: the ball goes straight in.
            Copy3(start, launch.start);
            Copy3(rim, launch.target);
            Copy3(rim, launch.apex);
            // Target and apex are both the rim, and no flight is computed, so this path leaves the
            // frame count and speed of the record unset.
            launch.immediate = 1;
            launch.mode = 26;
            services.LaunchBasketBall(launch);
            return;
        }
    }
    Copy3(start, launch.start);
    Copy3(rim, launch.target);
    launch.frames = ComputeBallFlight(start, rim, dunk, 0.4f, 0.0f, launch.apex, &launch.speed);
    services.LaunchBasketBall(launch);
    if (dunk != 0)
        return;
    // Comes after the launch because HeldBall is needed both above and inside ComputeBallFlight.
    ClearBasketHold();
    work->staminaCooldown = data->GetParams()->basketUseStaminaCoolFrame;
    Voice(*this, "201");
}

void CharacterLogic::LaunchBallToPoint(const float start[3], float chance, int32_t scored, int32_t state,
                                       float flightSpeed)
{
    // Unlike LaunchBall, the caller has already settled the outcome: there is no roll and no
    // scatter, the target is the plain rim point, and the hold is not cleared.
    if (Work() == nullptr || start == nullptr)
        return;
    BallGameServices& services = GetBallGameServices();
    services.SetGoalState(Player(*this), scored != 0 ? 2 : 1);
    const int32_t kind = services.GetShotResultKind(static_cast<int32_t>(chance), scored != 0, false);
    float rim[3];
    services.GetRimPoint(Player(*this), rim);
    if (gameItem* ball = HeldBall(*this)) {
        ball->SetResultKind(kind);
        ball->SetRimPoint(rim);
    }
    BasketBallLaunch launch;
    Copy3(start, launch.start);
    Copy3(rim, launch.target);
    // The record carries a certain 100 or 0 to agree with the settled result; the caller's chance
    // is used only to choose the result kind.
    launch.chance = scored != 0 ? 100 : 0;
    launch.mode = state;
    launch.resultKind = kind;
    // Uses twice the lift of a normal shot. A flightSpeed of zero or less falls back to the speeds
    // in the parameters.
    launch.frames = ComputeBallFlight(start, rim, 0, 0.8f, flightSpeed, launch.apex, &launch.speed);
    services.LaunchBasketBall(launch);
}

int32_t CharacterLogic::ComputeBallFlight(const float start[3], const float target[3], int32_t dunk, float lift,
                                          float givenSpeed, float apex[3], float* speedOut) const
{
    // Places the top of the arc, picks a horizontal and a vertical speed, and returns the frames
    // the slower of the two needs. Missing work, parameters or ball are tolerated and lead to
    // default values.
    const CharacterWork* work = Work();
    const CharacterParams* params = data != nullptr ? data->GetParams() : nullptr;
    const float dx = target[0] - start[0];
    const float dz = target[2] - start[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    const float dy = target[1] - start[1];
    const float h = std::fabs(dy);
    // The share of height in the whole distance, which shifts the apex along the path. The cap of
    // 0.8 keeps f between 0.1 and 0.9, and the test avoids 0 / 0 when start and target coincide.
    const float ratio = h + d > 0.0f ? std::clamp(h / (h + d), 0.0f, 0.8f) : 0.0f;
    float apexHeight, f;
    if (dy < 0.0f) {
        // The height is counted from the target, so adding h puts the apex just above the start: a
        // downward throw still rises by the lift first, and its apex lies nearer the thrower.
        apexHeight = h + (dunk != 0 ? 0.2f : lift);
        f = 0.5f - ratio / 2.0f;
    } else {
        // Longer shots arc higher, up to 0.8 more at a distance of 15. For d = 6, a rise of 2 and
        // a lift of 0.4, the apex is 0.72 above the target and f is 0.625.
        apexHeight = 0.8f * std::clamp(d, 0.0f, 15.0f) / 15.0f + lift;
        f = 0.5f + ratio / 2.0f;
    }
    apex[0] = start[0] + f * dx;
    apex[1] = target[1] + apexHeight;
    apex[2] = start[2] + f * dz;
    const gameItem* ball = HeldBall(*this);
    float ballAt[3];
    if (dunk != 0 && work != nullptr && ball != nullptr && ball->GetPosition(ballAt)) {
        // A ball nearer the goal than the dunker: the arc clears it.
        const float ballDistance = std::hypot(target[0] - ballAt[0], target[2] - ballAt[2]);
        const float ownDistance = std::hypot(target[0] - work->position.x, target[2] - work->position.z);
        if (ballDistance < ownDistance)
            apex[1] = std::max(apex[1], ballAt[1] + 0.2f);
    }
    const float speedRatio =
        params != nullptr && params->basketShootSpeedArr[0] != 0.0f
            ? params->basketShootSpeedArr[1] / params->basketShootSpeedArr[0]
            : 1.0f;
    float horizontal, vertical;
    if (dunk != 0) {
        const float ballSpeed = ball != nullptr ? ball->GetSpeed() : 0.0f;
        const int32_t bounces = ball != nullptr ? ball->GetBounceCount() : 0;
        // Each bounce costs a fifth of the speed, and one loss applies even without a bounce. A
        // ball speed of 10 after one bounce gives 6.4.
        horizontal = ballSpeed * std::pow(0.8f, static_cast<float>(bounces + 1));
        vertical = horizontal * speedRatio;
    } else if (givenSpeed > 0.0f) {
        horizontal = givenSpeed;
        vertical = givenSpeed * speedRatio;
    } else {
        horizontal = params != nullptr ? params->basketShootSpeedArr[0] : 0.0f;
        vertical = params != nullptr ? params->basketShootSpeedArr[1] : 0.0f;
        // The full-charge multiplier applies only to speeds taken from the parameters, not to a
        // dunk or to a speed the caller gave.
        if (owner != nullptr && owner->IsCharged1000() && params != nullptr) {
            horizontal *= params->basketShootSpeedMul_ChargeMax;
            vertical *= params->basketShootSpeedMul_ChargeMax;
        }
    }
    // The ground factor affects given speeds as well as parameter speeds; dunks are left out.
    if (dunk == 0) {
        const gameBGManager* background = Hub()->GetBGManager();
        const int32_t ground = background != nullptr ? background->GetGroundKind() : 0;
        const float scale = ground == 1 ? 0.7f : (ground == 4 ? 1.2f : 1.0f);
        horizontal *= scale;
        vertical *= scale;
    }
    // A speed of zero or less (content, a still ball) takes the shortest flight.
    const float minimum = static_cast<float>(kMinFlightFrames);
    // Speeds are in units per second at 60 frames a second: 6 units at speed 12 take 30 frames.
    const float across = horizontal > 0.0f ? std::max(d * 60.0f / horizontal, minimum) : minimum;
    // The vertical path is the climb to the apex plus the drop to the target, not the height
    // difference.
    const float up = std::fabs(apex[1] - start[1]) + std::fabs(apex[1] - target[1]);
    const float rise = vertical > 0.0f ? std::max(60.0f * up / vertical, minimum) : minimum;
    // Only the horizontal speed is reported, after all factors, even when the vertical travel
    // decides the duration.
    if (speedOut != nullptr)
        *speedOut = horizontal;
    // Taking the longer time means neither speed is exceeded. The ceiling keeps the conversion to
    // an integer in range when a speed is tiny.
    const float frames = std::min(std::max(across, rise), 100000.0f);
    return static_cast<int32_t>(frames);
}

int32_t CharacterLogic::PickShotScatter(const float from[3], float to[3], int32_t kind, int32_t noRandom)
{
    // Moves the target off the rim's centre to suit the result kind and returns the slot used.
    // Kinds not listed leave the target untouched and return 0. A nonzero noRandom makes the
    // choice repeatable.
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    const bool flag = sequence != nullptr && sequence->GetBasketFlag();
    uint32_t mask = 0;
    int32_t choices = 1;
    // Each mask holds the allowed slots as bits: 16 is slot 4, 32 is slot 5, and 12 is slots 2 and
    // 3. The value of choices has to match the number of bits set.
    switch (kind) {
    case 35:
    case 38: mask = 16; break;
    case 36: mask = 32; break;
    case 37:
    case 39: mask = 12; choices = 2; break;
    case 53: {
        // Picks a point on a half circle of radius 0.26 around the rim. The cosine is never
        // negative here, so the flag alone decides which X side the half circle lies on.
        const float angle = static_cast<float>(noRandom != 0 ? 0 : GetRandRange(-90, 90, 0)) * std::numbers::pi_v<float> / 180.0f;
        const float ox = flag ? -0.26f : 0.26f;
        to[0] += std::cos(angle) * ox;
        to[2] += std::sin(angle) * ox;
        to[1] += 0.15f;
        return 0;
    }
    default: return 0;
    }
    const int32_t k = noRandom != 0 ? 0 : GetRandRange(0, choices - 1, 0);
    int32_t slot = 0;
    // Finds the k-th set bit, counting from zero. With mask 12 and k = 1, bit 2 is passed over and
    // slot 3 is chosen.
    for (int32_t bit = 1, seen = 0; bit <= 8; ++bit) {
        if (mask & (1u << bit)) {
            if (seen == k) {
                slot = bit;
                break;
            }
            ++seen;
        }
    }
    float dx = to[0] - from[0], dz = to[2] - from[2];
    const float length = std::sqrt(dx * dx + dz * dz);
    // With start and target on the same spot the direction stays zero, so the slots built from it
    // add no sideways shift instead of dividing by zero.
    if (length > 0.0f)
        dx /= length, dz /= length;
    float offset[3] = {0.0f, 0.0f, 0.0f};
    switch (slot) {
    case 2: offset[0] = dz * 0.208f, offset[2] = -dx * 0.208f; break;   // rotated -90
    case 3: offset[0] = -dz * 0.208f, offset[2] = dx * 0.208f; break;   // rotated +90
    case 4: offset[0] = -dx * 0.26f, offset[2] = -dz * 0.26f; break;
    case 5: offset[0] = 0.35f; break;
    case 6: offset[2] = -0.35f; break;
    case 7: offset[2] = 0.35f; break;
    case 8: offset[0] = -0.26f; break;
    default: offset[0] = dx * 0.26f, offset[2] = dz * 0.26f; break;
    }
    // Slots 5 to 8 are fixed in field axes rather than relative to the shot, so their X has to be
    // mirrored for the other side.
    if (slot >= 5 && slot <= 8 && !flag)
        offset[0] = -offset[0];
    // The offset is subtracted, so signs read backwards: slot 4 holds the reversed shot direction
    // and therefore moves the target 0.26 past the rim along the line of flight.
    to[0] -= offset[0];
    to[1] += 0.15f;
    to[2] -= offset[2];
    return slot;
}

// ---- Input angle and facing --------------------------------------------------------------------

float CharacterLogic::GetInputAngle(int32_t keepSide, int32_t writeBack, int32_t* up, int32_t* down)
{
    // Builds the angle relative to the facing first and turns it into a field angle at the end.
    // Results aren't normalised: straight down is -90 when facing right but 270 when facing left.
    CharacterWork* work = Work();
    if (up != nullptr)
        *up = 0;
    if (down != nullptr)
        *down = 0;
    const int32_t type = GetGameType();
    if (work == nullptr || type == kGameTypeRun || type == kGameTypeKivtan)
        return 0.0f;
    float angle = 0.0f;
    // The order sets the priority when several inputs are held: straight down, down diagonals,
    // straight up, up diagonals. Nothing vertical gives 0.
    if (IsInputHeld(3) != 0)
        angle = -90.0f;
    else if (IsInputHeld(2) != 0 || IsInputHeld(4) != 0)
        angle = -30.0f;
    else if (IsInputHeld(8) != 0)
        angle = 90.0f;
    else if (IsInputHeld(7) != 0 || IsInputHeld(9) != 0)
        angle = 30.0f;
    // Set from the raw angle, before mirroring, because afterwards a value such as 210 would no
    // longer show that the input points down.
    if (up != nullptr)
        *up = angle > 0.0f ? 1 : 0;
    if (down != nullptr)
        *down = angle < 0.0f ? 1 : 0;
    const bool right = FacesRight(*work);
    if (keepSide == 0) {
        // Lets the aim turn behind the character. Facing right with input 2 held, -30 becomes 210,
        // the same field angle that input gives when facing left. With keepSide set, the aim stays
        // on the facing side.
        const bool behind = right ? (IsInputHeld(2) != 0 || IsInputHeld(7) != 0)
                                  : (IsInputHeld(4) != 0 || IsInputHeld(9) != 0);
        if (behind)
            angle = 180.0f - angle;
        if (right ? IsInputHeld(5) != 0 : IsInputHeld(6) != 0)
            angle = 180.0f;
    }
    // Facing left with input 6 held, the step above gave 180, and this turns it into 0, the
    // field's right.
    if (!right)
        angle = 180.0f - angle;
    if (writeBack != 0) {
        bool any = false;
        for (uint32_t n = 2; n <= 9; ++n)
            any = any || IsInputHeld(n) != 0;
        // With no direction held, the last stored angle is returned and kept, so the aim survives
        // letting go. The up and down outputs are still 0 in that case.
        if (!any)
            return work->inputAngle;
        work->inputAngle = angle;
    }
    return angle;
}

void CharacterLogic::FaceDeltaX(float dx)
{
    CharacterWork* work = Work();
    // The small dead zone stops the character from flipping back and forth when almost level with
    // its target.
    if (work == nullptr || std::fabs(dx) < 0.001f)
        return;
    if (dx > 0.0f && !FacesRight(*work)) {
        // The facing bit and the yaw describe the same thing and have to change together.
        work->status |= kStatusFacesRight;
        work->rotation.y = 0.0f;
    } else if (dx < 0.0f && FacesRight(*work)) {
        work->status &= ~kStatusFacesRight;
        work->rotation.y = 180.0f;
    }
}

void CharacterLogic::FaceAttackedGoal()
{
    const CharacterWork* work = Work();
    const game_StageObject* goal = GetBallGameServices().GetAttackedGoal(Player(*this));
    if (work != nullptr && goal != nullptr)
        FaceDeltaX(goal->GetPositionConst()[0] - work->position.x);
}

// ---- Action choices --------------------------------------------------------------------------

void CharacterLogic::QueueBasketInput()
{
    CharacterWork* work = Work();
    if (work == nullptr || GetGameType() != kGameTypeBasket)
        return;
    // There is one slot, so a later press replaces an earlier one, and on the same frame the order
    // is 10, then 12, then 13. Without a press the parked input stays.
    for (int32_t n : {10, 12, 13}) {
        if (IsInputPressed(static_cast<uint32_t>(n)) != 0) {
            work->queuedBasketInput = n;
            return;
        }
    }
}

void CharacterLogic::HandleBasketButton()
{
    CharacterWork* work = Work();
    if (work == nullptr || GetGameType() != kGameTypeBasket)
        return;
    if (IsInputPressed(13) == 0 && work->queuedBasketInput != 13)
        return;
    if (work->status & kStatusHolding) {
        owner->SetAction(kActionJumpStartHolding);
        work->queuedBasketInput = 0;
        return;
    }
    // Reached without the ball. If ChoosePassAction refuses because of the current action, the
    // queue is not cleared, so a parked press is tried again on the next call.
    ChoosePassAction(1);
}

void CharacterLogic::ChoosePassAction(int32_t pass)
{
    (void)pass;
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const uint16_t action = work->action;
    // A character already in either kind of basketball jump can't restart it, and the reaction
    // actions can't be broken off. Leaving here keeps the queued input.
    if (InRange(action, kActionBasketBoostJumpStart, kActionBasketBoostFall) || InRange(action, kActionBasketJumpStart, kActionBasketJumpFall) || IsBlockedAction(action))
        return;
    const bool zone = GetGameType() == kGameTypeBasket && InBasketZone(*work);
    work->queuedBasketInput = 0;
    owner->SetAction(zone ? kActionBasketBoostJumpStart : kActionBasketJumpStart);
}

bool CharacterLogic::StartBasketDash(int32_t flag)
{
    CharacterWork* work = Work();
    if (work == nullptr || flag != 0 || data->HasBuff(kBuffMonsterBasket))
        return false;
    // Only the boosted jump and the reactions bar the dash; a plain basketball jump may go into
    // it.
    if (InRange(work->action, kActionBasketBoostJumpStart, kActionBasketBoostFall) || IsBlockedAction(work->action))
        return false;
    if (GetGameType() == kGameTypeBasket && InBasketZone(*work)) {
        const int32_t carried = work->heldItemHandle;
        if (carried >= 0) {
            game_ItemManager* items = Hub()->GetItemManager();
            if (items == nullptr || !items->CanTakeItem(Player(*this), carried))
                return false;
            ReleaseHold();
        }
    }
    // A stamina equal to the cost is enough. The cooldown restarts only when the cost is actually
    // paid.
    const int32_t cost = owner->GetBasketDashCost();
    if (work->stamina < cost)
        return false;
    SetStamina(work->stamina - cost);
    work->staminaCooldown = data->GetParams()->basketUseStaminaCoolFrame;
    work->queuedBasketInput = 0;
    owner->SetAction(kActionDash);
    return true;
}

void CharacterLogic::ChooseShotAction(int32_t j)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const gameItem* ball = HeldBall(*this);
    uint16_t action;
    if (ball != nullptr && ball->GetKind() == item_crashball && ball->IsActive()) {
        // Base action numbers for an active crash ball, one picked at random; j is added to reach
        // the variant.
        static const uint16_t kSpecial[4] = {171, 175, 177, 179};
        action = static_cast<uint16_t>(kSpecial[GetRandRange(0, 3, 0)] + j);
    } else if (GetGameType() == kGameTypeBasket && (work->status & kStatusOutOfPlay)) {
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        const bool side = sequence != nullptr && sequence->GetBasketFlag();
        // Holding toward the attacked side selects the 138 group instead of 123. With the flag set
        // these are the rightward inputs, otherwise the leftward ones. With j = 1 the result is
        // 139 or 124.
        const bool atGoal = side ? (IsInputHeld(4) || IsInputHeld(6) || IsInputHeld(9))
                                 : (IsInputHeld(2) || IsInputHeld(5) || IsInputHeld(7));
        action = static_cast<uint16_t>((atGoal ? 138 : 123) + j);
    } else if (GetGameType() == kGameTypeBasket && (work->status & kStatusFastRun)) {
        action = static_cast<uint16_t>(123 + j);
    } else {
        // Outside the two inner zones any nonzero j means 122; it isn't added as it is above.
        action = j != 0 ? 122 : 121;
    }
    work->queuedBasketInput = 0;
    owner->SetAction(action);
}

void CharacterLogic::HandleBasketShootInput(int32_t aim)
{
    CharacterWork* work = Work();
    // Needs a holder in a live basketball match. Outside the shot actions a press starts a shot;
    // inside them, letting go of button 10 is what releases it. The range checks rely on the order
    // of the action numbers.
    if (work == nullptr || GetGameType() != kGameTypeBasket || !(work->status & kStatusHolding) || !InPlay())
        return;
    const uint16_t action = work->action;
    if (InRange(action, kActionBasketDribbleJump, kActionBasketDribbleFall))
        return;
    const CharacterParams& params = *data->GetParams();
    if (!InRange(action, kActionBasketShotSet, kActionBasketDunkLand)) {
        // A press made out of range stays queued, so the shot can start once the character enters
        // the zone.
        if (!InBasketZone(*work))
            return;
        if (IsInputPressed(10) == 0 && work->queuedBasketInput != 10)
            return;
        ChooseShotAction(aim);
        work->queuedBasketInput = 0;
        return;
    }
    // Runs on every call during a shot action, so the stamina cooldown keeps restarting until the
    // shot is over.
    data->SetStaminaCooldown(params.basketUseStaminaCoolFrame, 1);
    const bool shotAction = owner->IsBasketShotAction(action);
    if (InRange(action, kActionBasketShotSet, kActionBasketShotCancelF)) {
        if (IsInputHeld(10) != 0)
            return;
        // An early release is a fake: with a limit of 8, letting go at frame 5 leads to a follow
        // action, while at frame 8 it goes on to the release below.
        if (!shotAction && work->actionTimer < params.basketEnableShootFakeFrame) {
            owner->SetAction(aim != 0 ? kActionBasketShotFollowAim : (action == kActionBasketShotCancel ? kActionBasketShotFollowCancel : kActionBasketShotFollow));
            return;
        }
    }
    if (InRange(action, kActionBasketJumpShot, kActionBasketRunShotF) && IsInputHeld(10) != 0)
        return;
    if (InRange(action, kActionBasketShotSet, kActionBasketRunShotF)) {
        owner->SetAction(shotAction ? kActionBasketQuickRunShot : kActionBasketQuickShot);
        return;
    }
    // Here a new press is needed rather than a release, and the first frames are skipped, so the
    // press that led into the action isn't taken as the next one.
    if (InRange(action, kActionBasketDashCharge, kActionBasketSpringJump) && work->actionTimer > 2 && IsInputPressed(10) != 0) {
        RemoveBuff(kBuffAfterimage);
        owner->SetAction(kActionBasketShotCancelF);
        EffectAt e;
        e.name = "coinget_small";
        const bool right = FacesRight(*work);
        e.dx = right ? 0.1f : -0.1f;
        e.dy = 0.6f;
        e.mirror = right ? 0 : 1;
        e.player = Player(*this);
        Play(*work, e);
    }
}

void CharacterLogic::TryBasketDash(int32_t argument)
{
    CharacterWork* work = Work();
    if (work == nullptr || GetGameType() != kGameTypeBasket || !(work->status & kStatusHolding) || argument != 0 ||
        !InPlay())
        return;
    if (IsInputPressed(12) == 0 && work->queuedBasketInput != 12)
        return;
    // Cleared before the buff and stamina checks, so a dash that is refused is dropped and doesn't
    // fire later when stamina returns.
    work->queuedBasketInput = 0;
    if (data->HasBuff(kBuffMonsterBasket))
        return;
    const int32_t cost = owner->GetBasketDashCost();
    if (work->stamina < cost)
        return;
    SetStamina(work->stamina - cost);
    data->SetStaminaCooldown(data->GetParams()->basketUseStaminaCoolFrame, 1);
    owner->SetAction(kActionBasketPass);
}

// ---- Range, loss and dribble -----------------------------------------------------------------

void CharacterLogic::UpdateGoalRange(float goalX)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    // Uses X alone, while ShotRange also counts depth. A distance of exactly 17 is still in range.
    if (std::fabs(work->position.x - goalX) > kRangeFar) {
        work->status &= ~(kStatusOutOfPlay | kStatusFastRun | kStatusZoneMark);
        return;
    }
    if (GetGameType() != kGameTypeBasket) {
        work->status |= kStatusZoneMark;
        return;
    }
    // The mark doubles as a memory of the last call, so the notice below goes out once on
    // entering. A character who gains the ball when already inside causes no notice here.
    if (work->status & kStatusZoneMark)
        return;
    work->status |= kStatusZoneMark;
    if (work->status & kStatusHolding)
        GetBallGameServices().NotifyHolderInRange(Player(*this));
}

void CharacterLogic::LoseBall(int32_t thrown)
{
    CharacterWork* work = Work();
    if (work == nullptr || GetGameType() != kGameTypeBasket || !(work->status & kStatusHolding))
        return;
    // A magic hand whose item is still out keeps its owner's hold on the ball.
    if ((work->action == kActionMagicHand || work->action == kActionMagicHandAir) && Hub()->GetItemManager() != nullptr &&
        Hub()->GetItemManager()->HasLaunchedItem(Player(*this)))
        return;
    // Only a ball that wasn't thrown gets a fresh value, taken from the zone where it was lost.
    // This has to happen before the bookkeeping clears the hold.
    if (thrown == 0) {
        if (gameItem* ball = HeldBall(*this)) {
            ball->SetPointValue(data->GetParams()->basketShootGoalScoreArr[ZoneIndex(*work)]);
            ball->SetScale(1.0f);
        }
    }
    const float from[3] = {work->position.x, work->position.y, work->position.z};
    // Read before the two words are zeroed below; zeroing them keeps this push from leaking into
    // the next drop.
    const float velocity[3] = {ScratchFloat(*work, kScratchCarryPushX), ScratchFloat(*work, kScratchCarryPushZ), 0.0f};
    GetBallGameServices().DropBasketBall(from, thrown, 30, velocity, std::hypot(work->velocity.x, work->velocity.z));
    // The pass words: the ball-release vector the drop just used.
    SetScratchFloat(*work, kScratchCarryPushX, 0.0f);
    SetScratchFloat(*work, kScratchCarryPushZ, 0.0f);
    ReleaseBallBookkeeping();
    if (thrown == 0)
        Live(*this, 5280);
}

void CharacterLogic::ReleaseBallBookkeeping()
{
    if (Work() == nullptr)
        return;
    // Shared end of a loss: the hold goes first, so the match is told the ball is free when this
    // character no longer claims it.
    ClearBasketHold();
    RemoveBuff(kBuffAfterimage);
    GetBallGameServices().NotifyBallFree(Player(*this));
    owner->SetEventBit(8);
}

void CharacterLogic::UpdateDribble(int32_t argument)
{
    (void)argument;
    CharacterWork* work = Work();
    if (work == nullptr || GetGameType() != kGameTypeBasket || !InPlay())
        return;
    const bool holding = (work->status & kStatusHolding) != 0;
    if (holding && (work->action == kActionBasketStand || work->action == kActionBasketDribble)) {
        // One bounce sound per 24 frames: at 12, 36 and 60 when standing, at 4, 28 and 52 when
        // dribbling. This relies on one call per timer step.
        const int32_t beat = work->action == kActionBasketStand ? 12 : 4;
        if (work->actionTimer % 24 == beat)
            Se(62);
    }
    if (holding || data->HasBuff(kBuffAudience)) {
        if (data->HasBuff(kBuffAudience))
            return;
        // Runs from 0 to 89 and wraps. In effect it advances only for a holder without the
        // audience buff, because the buff returns just above.
        work->showCounter = static_cast<uint16_t>((work->showCounter + 1) % 90);
    }
}

// ---- Public: a launch from a stage object, the steal and the block ------------------------------

void gameCharacter::LaunchBallAt(const game_StageObject* object, float chance, int32_t shotIndex)
{
    if (GetWork() == nullptr || object == nullptr)
        return;
    const CharacterParams& params = *GetData()->GetParams();
    if (gameItem* ball = HeldBall(*logic)) {
        // The clamp keeps a caller's index inside the three score entries, so 5 is read as 2.
        ball->SetPointValue(params.basketShootGoalScoreArr[std::clamp(shotIndex, 0, 2)]);
        ball->SetScale(1.0f);
    }
    const float* at = object->GetPositionConst();
    const float start[3] = {at[0], at[1], at[2]};
    logic->LaunchBall(start, chance, 0);
}

void gameCharacter::LaunchItem(const float start[3], float chance, int32_t item, int32_t kind, float speed)
{
    (void)item, (void)kind, (void)speed;
    if (GetWork() == nullptr || start == nullptr)
        return;
    // Uses only the start and the chance, and leaves the ball's point value as it is, unlike
    // LaunchBallAt.
    logic->LaunchBall(start, chance, 0);
}

void gameCharacter::ThrowFollowUp(const float start[3], float chance, int32_t scored, int32_t state, float speed)
{
    if (GetWork() != nullptr)
        logic->LaunchBallToPoint(start, chance, scored, state, speed);
}

void gameCharacter::OnBallStolen(gameCharacter& thief)
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // A basketball in hand is the sequence's ball (the take keeps no held handle for it).
    const gameItem* held = HeldBall(*logic);
    // The number has to be taken before LoseBall, which clears the hold; -1 stands for no ball
    // found.
    const int32_t ball = held != nullptr ? held->GetId() : -1;
    // Counting as thrown, the loss skips the new point value and the usual loss cue. It comes
    // before the thief's take so that two characters don't hold the ball at once.
    logic->LoseBall(1);
    if (CharacterLogic* other = thief.GetLogic())
        other->TakeBasketBall(ball);
    logic->RemoveBuff(kBuffAfterimage);
    work->status |= kStatusRunSpecial;
    // The hit stop and the stagger last the same 8 frames, so the victim recovers from both
    // together.
    work->hitStopFrames = 8;
    logic->AddDebuff(kDebuffStagger, 8, 8, 0);
    Shake(24, 0.05f);
    Live(*thief.GetLogic(), 5290);
}

void gameCharacter::OnShotBlocked()
{
    CharacterWork* work = GetWork();
    if (work == nullptr)
        return;
    // The reaction comes from the parameters. The ball isn't released here, and the freeze and
    // stagger are longer than for a steal, 26 frames against 8.
    SetAction(GetData()->GetParams()->basketBlockDamageAction);
    logic->RemoveBuff(kBuffAfterimage);
    work->status |= kStatusRunSpecial;
    work->hitStopFrames = 26;
    logic->AddDebuff(kDebuffStagger, 26, 26, 0);
    Hub()->StartCameraEffect2(32, 0.08f);
}
