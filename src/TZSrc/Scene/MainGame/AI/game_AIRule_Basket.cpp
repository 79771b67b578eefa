// The basketball's computer players: the two rule files, the decision cycle, the scoring
// of the modes, reactions and biases (the modes themselves are BasketAIModes.cpp).
#include "TZSrc/Scene/MainGame/AI/game_AIRule_Basket.h"

#include <cstdio>
#include <iterator>

#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/AI/detail/AIJson.h"
#include "TZSrc/Scene/MainGame/AI/detail/AIMatchView.h"
#include "TZSrc/Scene/MainGame/AI/detail/BasketAIWork.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

using namespace ai_view;
using namespace basket_ai;

namespace {

// The position is the mode number that the score and bias arrays are indexed with, so the order
// must follow the mode constants. The spelling is matched exactly against the data files.
constexpr const char* kModeNames[kBasketModeCount] = {
    "Wait",        "FreeBall", "Player",    "AdvanceGmk", "DisadvanceGmk", "JumpShoot",  "ShootFake",
    "LayupShoot",  "DunkShoot", "ShootBlock", "LandingHunt", "Feint",      "Jump",       "ShiftAxis",
    "MoveTarget",  "MoveLong", "MoveMiddle", "MoveShort",  "MoveAround",   "Skill"};
// The position is the situation kind that EvaluateSituation switches on. Odd spellings such as
// "IsFullJummingSkill" are the keys the data is matched with, so correcting one here alone would
// unhook its entries.
constexpr const char* kSituationNames[kBasketNoSituation] = {
    "Distance",          "FrontDistance",        "BackDistance",           "AdvanceGmkDistance",
    "DisadvanceGmkDistance", "DamageObjectDistance", "IsMyBall",           "IsOtherBall",
    "IsFreeBall",        "IsSpecialBall",        "IsShoot",                "IsJumpShoot",
    "IsNotGoalArea",     "IsGoalArea",           "IsLongRange",            "IsMiddleRange",
    "IsShortRange",      "GoalCount",            "IsGoalOverLapAll",       "FrontPlayerCount",
    "Stamina",           "IsTargetAttackAction", "IsTargetJumpAction",     "IsNotTargetJumpAction",
    "IsMoveAndAttackSkill", "IsMoveAndJummingSkill", "IsFullJummingSkill", "IsFrontJummingSkill",
    "IsBackJummingSkill", "SkillMaxFrame"};
// The index is compared with GetAILevel, so "OP" is level 0 and "G1" level 3.
constexpr const char* kLevelNames[4] = {"OP", "G3", "G2", "G1"};

// The mode an entry's "ListType" names; -1 (the entry is skipped) without one or for an
// unknown name. A value that is not a string is the library's type error.
int32_t ListTypeOf(const nlohmann::json& object)
{
    if (!object.is_object() || !object.contains("ListType"))
        return -1;
    return FindAIName(kModeNames, kBasketModeCount, object.at("ListType").get_ref<const std::string&>());
}

// The reaction counter index of a situation kind (10, 11, 21, 22), else -1.
int32_t CounterOf(int32_t kind)
{
    // The numbers returned here must match the order of the array "shown" in Observe, which fills
    // the counters.
    switch (kind) {
    case kBasketIsShoot: return 0;
    case kBasketIsJumpShoot: return 1;
    case kBasketIsTargetAttackAction: return 2;
    case kBasketIsTargetJumpAction: return 3;
    default: return -1;
    }
}

// Turns a distance into a percentage of 14.0, cut to a whole number and held to 0..100: 7.0 gives
// 50, and 14.0 or more gives 100.
int32_t PercentOf14(float distance)
{
    const float p = distance / 14.0f * 100.0f;
    return static_cast<int32_t>(p < 0.0f ? 0.0f : (p > 100.0f ? 100.0f : p));
}

// A Bool of 0 makes ScoreModes drop the whole entry. A Percent of 0 is an ordinary reading and
// does not.
BasketSituationResult Bool(bool on) { return {true, on ? 1 : 0, false}; }
BasketSituationResult Percent(int32_t value) { return {true, value, true}; }

game_StageObjectManager* StageObjects()
{
    gameBGManager* background = game_MainGameCommon::GetInstance()->GetBGManager();
    return background != nullptr ? background->GetStageObjectManager() : nullptr;
}

}  // namespace

// ---- Shared pieces of the rule (detail/BasketAIWork.h) ---------------------------------------

namespace basket_ai {

gameItem* Ball()
{
    MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr ? sequence->GetBasketBall() : nullptr;
}

game_StageObject* Goal()
{
    MainGameSequenceManager* sequence = Sequence();
    return sequence != nullptr ? sequence->GetTopBasketGoal() : nullptr;
}

// Returns false and leaves *out untouched when there is no sequence manager, goal or position.
bool GoalPosition(Vec* out)
{
    const game_StageObject* goal = Goal();
    const float* p = goal != nullptr ? goal->GetPositionConst() : nullptr;
    if (p == nullptr)
        return false;
    *out = {p[0], p[1], p[2]};
    return true;
}

float Forward()
{
    // The rule's side flag names the attacked end: set, play goes toward +x (the goals stand
    // at the court's high end). It answers also while every goal is switched off.
    const MainGameSequenceManager* sequence = Sequence();
    // Used as a sign: an x offset times this value is positive for whatever lies toward the
    // attacked end. Without a sequence manager play counts as going toward +x.
    return sequence == nullptr || sequence->GetBasketFlag() ? 1.0f : -1.0f;
}

bool InAction(const gameCharacter* c, int32_t first, int32_t last)
{
    // Both ends of the range belong to it.
    const int32_t a = c->GetActionNo();
    return a >= first && a <= last;
}

bool ActionKind0(const gameCharacter* c) { return gameCharacter::IsAttackAction(c->GetActionNo(), false, true); }
bool ActionKind1(const gameCharacter* c) { return gameCharacter::IsAttackAction(c->GetActionNo(), true, true); }
// Characters in these actions are passed over by ChooseTarget when the ball holder looks for a
// target, and by the count of players in front.
bool Blocked(const gameCharacter* c) { return InAction(c, 62, 80); }
bool HoldsBall(const gameCharacter* c) { return c->IsStatus(kStatusHolding); }
bool IsFlying(int32_t state) { return state >= 44 && state <= 52; }
// A ball in one of these states does not count as free, even though nobody holds it.
bool IsScriptedFlight(int32_t state) { return state == 26 || (state >= 35 && state <= 42) || IsFlying(state); }

int32_t Stamina(const gameCharacter* c) { return c->GetRunStamina(); }
int32_t StaminaThreshold(const gameCharacter* c) { return c->GetBasketDashCost(); }

// Handles are stored in the character's AI values and resolved here at each use, so an object that
// has died or gone since the search gives null instead of a stale pointer.
game_StageObject* StageObjectOf(int32_t handle)
{
    game_StageObjectManager* objects = StageObjects();
    game_StageObject* object = objects != nullptr && handle >= 0 ? objects->FindByHandle(handle) : nullptr;
    return object != nullptr && !object->IsObjectDead() ? object : nullptr;
}

namespace {
// The handle a hub search finds from the character's position, or -1.
template <class Search>
int32_t FindFrom(const gameCharacter* c, Search search)
{
    const Vec p = PositionOf(c);
    const float point[3] = {p.x, p.y, p.z};
    int32_t handle = -1;
    // The handle counts only when the search reports a hit. Otherwise the result is -1, whatever
    // the search left in the variable.
    return search(*game_MainGameCommon::GetInstance(), point, &handle) != 0 ? handle : -1;
}
}  // namespace

int32_t FindAdvanceGimmick(const gameCharacter* c)
{
    // Holding the ball is passed on to the hub's search, so the same position can give a different
    // target with and without it.
    const int32_t withBall = HoldsBall(c) ? 1 : 0;
    return FindFrom(c, [withBall](game_MainGameCommon& hub, const float* point, int32_t* handle) {
        return hub.FindStageTarget(withBall, point, handle, 0);
    });
}

int32_t FindDisadvanceGimmick(const gameCharacter* c)
{
    const int32_t shortRange = c->IsStatus(kStatusOuterZone) ? 1 : 0;
    return FindFrom(c, [shortRange](game_MainGameCommon& hub, const float* point, int32_t* handle) {
        return hub.FindStageObjectNear(point, handle, 0, shortRange);
    });
}

int32_t FindDamageObject(const gameCharacter* c)
{
    // A character is no stage object: no shout is its own record, so every one coming at it
    // counts (its own shouts fly away from it).
    return FindFrom(c, [](game_MainGameCommon& hub, const float* point, int32_t* handle) {
        return hub.FindApproachingShout(nullptr, point, handle, 0);
    });
}

}  // namespace basket_ai

// ---- The rule ---------------------------------------------------------------------------------

void BasketPlanBlock::Clear()
{
    // An empty candidate slot is kBasketModeNone and not 0, because 0 is the index of a real mode,
    // "Wait".
    scores.fill(0);
    candidates.fill(kBasketModeNone);
    reactionCounters.fill(0);
}

game_AIRule_Basket::game_AIRule_Basket()
{
    for (auto& b : planA)
        b.Clear();
    for (auto& b : planB)
        b.Clear();
}

game_AIRule_Basket::~game_AIRule_Basket() = default;

int game_AIRule_Basket::Reset()
{
    // Empties the lists that LoadRuleData fills, so the rule files have to be read after Reset.
    // Otherwise no mode gets points and each plan ends in Wait.
    modePoints.clear();
    interrupts.clear();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = Character(i);
        if (c == nullptr)
            continue;
        planA[static_cast<size_t>(i)].Clear();
        planB[static_cast<size_t>(i)].Clear();
        biasFrames[static_cast<size_t>(i)].fill(0);
        c->SetAiFlag(1, false);
        c->SetAiFloat(-100.0f);
        // 0xFFFF stands for "no target", since 0 is a valid player. State 0 below makes the next
        // Think look for a new mode.
        c->SetAiWord(kWordTarget, 0xFFFF);
        c->SetAiWord(kWordEndCode, 0);
        c->SetAiWord(kWordState, 0);
        c->SetAiWord(kWordTimer, 0);
        c->SetAiWord(kWordMode, kBasketModeNone);
    }
    return 1;
}

void game_AIRule_Basket::LoadRuleData()
{
    QX_CPackage package;
    if (!OpenAIPackage(&package))
        return;
    // Cleared only once the package is open: a second load replaces the entries instead of
    // doubling them, and a missing package leaves the lists as they were.
    modePoints.clear();
    interrupts.clear();
    ForEachAIEntry(package, "Basket_ModePoint.json", [&](const nlohmann::json& e) { ReadModePoint(&e); });
    ForEachAIEntry(package, "Basket_Interrupt.json", [&](const nlohmann::json& e) { ReadInterrupt(&e); });
}

void game_AIRule_Basket::ReadModePoint(const void* value)
{
    // The pointer must lead to an nlohmann::json object; the cast cannot check this.
    const nlohmann::json& object = *static_cast<const nlohmann::json*>(value);
    const int32_t mode = ListTypeOf(object);
    if (mode < 0)
        return;
    BasketModePoint e;
    e.listType = static_cast<uint8_t>(mode);
    if (object.contains("PremiseListType")) {
        const int32_t premise =
            FindAIName(kModeNames, kBasketModeCount, object.at("PremiseListType").get_ref<const std::string&>());
        // An unknown premise name leaves the field at its default instead of skipping the entry.
        if (premise >= 0)
            e.premiseListType = static_cast<uint8_t>(premise);
    }
    // The presence of an integer is what counts, not its value: "IsReaction" given as "0" marks
    // the entry too.
    e.isReaction = ReadAIJsonInt(object, "IsReaction") != kAIIntNotGiven ? 1 : 0;
    // All four keys, "Situation1" to "Situation4", must be there as strings, or the JSON library
    // throws. A name not in the table is stored as kBasketNoSituation.
    for (int32_t n = 0; n < 4; ++n) {
        const int32_t kind =
            FindAIName(kSituationNames, kBasketNoSituation, RequiredAIString(object, "Situation" + std::to_string(n + 1)));
        e.situations[static_cast<size_t>(n)] = kind >= 0 ? kind : kBasketNoSituation;
    }
    const int32_t min = ReadAIJsonInt(object, "PointMin");
    const int32_t max = ReadAIJsonInt(object, "PointMax");
    const int32_t limit = ReadAIJsonInt(object, "PointLimit");
    if (min != kAIIntNotGiven)
        e.pointMin = min;
    if (max != kAIIntNotGiven)
        e.pointMax = max;
    // -1 means "no limit" to EntryPoints, so a limit of -1 in the data has the same effect as
    // none.
    e.pointLimit = limit != kAIIntNotGiven ? limit : -1;
    const std::string& type = RequiredAIString(object, "PointType");
    // Any text other than "Linear" is taken as Equal.
    e.pointType = type == "Linear" ? kBasketLinear : kBasketEqual;
    modePoints.push_back(e);
}

void game_AIRule_Basket::ReadInterrupt(const void* value)
{
    const nlohmann::json& object = *static_cast<const nlohmann::json*>(value);
    const int32_t mode = ListTypeOf(object);
    if (mode < 0)
        return;
    BasketInterrupt e;
    e.listType = static_cast<uint8_t>(mode);
    const int32_t level = FindAIName(kLevelNames, 4, RequiredAIString(object, "AILevel"));
    // An unknown level name is filed under level 0, "OP". The entry is kept, unlike one with an
    // unknown mode.
    e.aiLevel = static_cast<uint8_t>(level >= 0 ? level : 0);
    // Only the exact words "Select" and "Frame" set the types to 0, the values StartModeBias acts
    // on. Other texts leave the defaults.
    if (RequiredAIString(object, "InterruptType") == "Select")
        e.interruptType = 0;
    if (RequiredAIString(object, "BiasType") == "Frame")
        e.biasType = 0;
    const int32_t frame = ReadAIJsonInt(object, "BiasFrame");
    const int32_t bias = ReadAIJsonInt(object, "BiasValue");
    if (frame != kAIIntNotGiven)
        e.biasFrame = frame;
    if (bias != kAIIntNotGiven)
        e.biasValue = bias;
    interrupts.push_back(e);
}

int32_t game_AIRule_Basket::GetBiasFrames(int32_t player, int32_t mode) const
{
    // The mask keeps the player index within 0..3, and a mode outside the table reads as 0 frames.
    return mode >= 0 && mode < kBasketModeCount ? biasFrames[static_cast<size_t>(player & 3)][static_cast<size_t>(mode)]
                                                : 0;
}

void game_AIRule_Basket::SetBiasFrames(int32_t player, int32_t mode, int32_t frames)
{
    if (mode >= 0 && mode < kBasketModeCount)
        biasFrames[static_cast<size_t>(player & 3)][static_cast<size_t>(mode)] = frames;
}

bool game_AIRule_Basket::ReactionFrameValid(const AILevelParam& level)
{
    // ReactionReplan divides by this period, so the test has to come before its modulo. A period
    // below 1 is reported once per rule object, not once per frame.
    if (level.ReactionFrame >= 1)
        return true;
    // The reaction check runs on the frames whose counter modulo ReactionFrame is the
    // player's index: without a period there are no reaction checks.
    if (!reactionFrameReported)
        std::fprintf(stderr, "computer players: a Basket grade has no ReactionFrame (below 1): it never reacts\n");
    reactionFrameReported = true;
    return false;
}

void game_AIRule_Basket::StartMode(gameCharacter* c, int32_t mode)
{
    // State 1 makes the following Think calls run this mode, and the end code of the mode before
    // is wiped so that it cannot be taken for this one's.
    c->SetAiWord(kWordMode, mode);
    c->SetAiWord(kWordEndCode, 0);
    c->SetAiWord(kWordState, 1);
    StartModeBias(c, mode);
    // Notes whether the ball was held at the start of the mode, so that a later change can be told
    // from it.
    c->SetAiFlag(kFlagHadBall, HoldsBall(c));
}

uint16_t game_AIRule_Basket::Think(gameCharacter* c)
{
    uint16_t out = 0;
    // The state on entry is kept to tell further down whether it changed, which decides between
    // counting the timer on and restarting it.
    int32_t start = Word(c, kWordState);
    const int32_t player = PlayerOf(c);
    const AILevelParam& level = *GetLevelParam(c->GetAILevel());
    if (Word(c, kWordState) == 1) {
        // False from the running mode means it has finished. State 0 then lets the planning block
        // below pick a successor in the same call.
        if (!ExecuteBasketMode(c, &out))
            c->SetAiWord(kWordState, 0);
        // A reaction has started a new mode, so the state is 1 again. Setting start to 0 makes the
        // two differ, which restarts the timer for that mode.
        if (ReactionReplan(c))
            start = 0;
    }
    MainGameSequenceManager* sequence = Sequence();
    gameItem* ball = Ball();
    // No planning takes place without a ball or while it is in the goal or bouncing after one.
    if (Word(c, kWordState) == 0 && ball != nullptr && ball->GetState() != kItemStateGoal && ball->GetState() != kItemStateBoundAfterGoal) {
        // Until its turn to plan comes, the character keeps running in its last direction, with no
        // buttons pressed.
        out = static_cast<uint16_t>(c->GetAiByte(kAIByteLastDirection) & 0xF);
        // Planning is spread over four frames, one player on each: at counter 10 the remainder is
        // 2, so only player 2 scores its modes.
        if (sequence != nullptr && sequence->GetPhaseFrameCounter() % 4 == player) {
            ScoreModes(c, false);
            BasketPlanBlock& block = planA[static_cast<size_t>(player)];
            const int32_t n = BuildCandidates(block, level.ChoiceThreshold);
            // Without a candidate the mode is Wait, and with several one is drawn at random, each
            // with the same chance whatever its score.
            const int32_t mode =
                n == 0 ? kBasketWait : (n == 1 ? block.candidates[0] : block.candidates[static_cast<size_t>(Random(0, n - 1))]);
            c->SetAiFlag(kFlagForced, false);
            StartMode(c, mode);
        }
    }
    // The timer moves only in the countdown and in play. It counts the frames spent in an
    // unchanged state, and ScoreModes compares it with ReactionFrame for entries with a premise.
    if (sequence != nullptr && (sequence->CheckPhase(kSubCountdown, -1) || sequence->CheckPhase(kSubPlay, -1)))
        c->SetAiWord(kWordTimer, Word(c, kWordState) == start ? Word(c, kWordTimer) + 1 : 0);
    // Ending the mode here leaves the planning to the next call, as the planning block has already
    // been passed.
    if (IsModeOver(c)) {
        c->SetAiWord(kWordState, 0);
        c->SetAiWord(kWordTimer, 0);
    }
    // The bias of a mode runs down on each call, whether or not the mode is active. Only modes
    // named by an entry of the character's own level are counted.
    for (const BasketInterrupt& e : interrupts) {
        if (e.aiLevel != c->GetAILevel())
            continue;
        int32_t& frames = biasFrames[static_cast<size_t>(player)][e.listType];
        if (frames > 0)
            --frames;
    }
    // The base loop calls Observe for humans only, so a computer player updates its own counters
    // here. Other characters' rules read them to react to it.
    Observe(c);
    return out;
}

void game_AIRule_Basket::Observe(gameCharacter* c)
{
    const gameItem* ball = Ball();
    const int32_t player = PlayerOf(c);
    bool shot = false;
    // A held ball counts as a shot while its holder is in actions 121 to 142. Once released, it
    // counts for the player who owns it as long as it is in the parabolic state.
    if (ball != nullptr) {
        if (ball->IsHeld())
            shot = HoldsBall(c) && InAction(c, 121, 142);
        else
            shot = ball->GetOwnerPlayer() == player && ball->GetState() == kItemStateParablolic;
    }
    const bool attack = ActionKind1(c);
    const bool jump = HoldsBall(c) ? InAction(c, 110, 114) : (InAction(c, 151, 153) || InAction(c, 156, 158));
    // The order is the one CounterOf returns. The shot fills two counters because two situation
    // kinds, IsShoot and IsJumpShoot, each look up their own.
    const bool shown[4] = {shot, shot, attack, jump};
    // The counters live in planA alone, for reaction plans too, so clearing planB never loses
    // them.
    auto& counters = planA[static_cast<size_t>(player)].reactionCounters;
    for (size_t k = 0; k < std::size(shown); ++k)
        counters[k] = shown[k] ? static_cast<uint8_t>(counters[k] < 255 ? counters[k] + 1 : 255) : 0;
}

int32_t game_AIRule_Basket::ChooseTarget(const gameCharacter* c, bool front, bool back) const
{
    const float forward = Forward();
    const Vec self = PositionOf(c);
    // Without the ball the only possible target is its holder. If nobody holds it, or the holder
    // is on the wrong side, the result is -1.
    if (!HoldsBall(c)) {
        const gameCharacter* holder = HolderOf(Ball());
        if (holder == nullptr)
            return -1;
        // A holder at exactly the same x counts as behind, because the comparison is strict.
        const bool inFront = (PositionOf(holder).x - self.x) * forward > 0.0f;
        if ((front && !inFront) || (back && inFront))
            return -1;
        return PlayerOf(holder);
    }
    // This is compared with squared distances, so a character about 31.6 or more away is never
    // chosen. On a tie the lower player index stays.
    float best = 999.0f;
    int32_t target = -1;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* o = Character(i);
        if (o == nullptr || o == c || Blocked(o))
            continue;
        const Vec d = PositionOf(o) - self;
        const bool inFront = d.x * forward > 0.0f;
        if ((front && !inFront) || (back && inFront))
            continue;
        if (Squared(d) < best) {
            best = Squared(d);
            target = i;
        }
    }
    return target;
}

namespace {

// The other player (in player order) in an attack action within 4.0 of the character; -1.
int32_t AttackerNear(const gameCharacter* c)
{
    const Vec self = PositionOf(c);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* o = Character(i);
        // 16.0 is 4.0 squared, and height is ignored. The first match in player order is returned,
        // not the nearest.
        if (o != nullptr && o != c && ActionKind1(o) && SquaredXZ(PositionOf(o) - self) <= 16.0f)
            return i;
    }
    return -1;
}

bool TargetJumps(const gameCharacter* c, const gameCharacter* target)
{
    if (target == nullptr)
        return false;
    // These ranges must stay the same as those for "jump" in Observe, which counts how long the
    // jump has been seen.
    const bool jumping =
        HoldsBall(target) ? InAction(target, 110, 114) : (InAction(target, 151, 153) || InAction(target, 156, 158));
    if (!jumping)
        return false;
    const Vec d = PositionOf(target) - PositionOf(c);
    // Height counts only while the character itself is in actions 138 to 142. At an offset of 2
    // across and 2.5 up the square is 10.25, beyond the 9.0 limit, but without the height it is 4
    // and within it.
    const float squared = InAction(c, 138, 142) ? Squared(d) : SquaredXZ(d);
    return squared <= 9.0f;
}

}  // namespace

// Gives one situation's reading for ScoreModes: a yes or no that can drop the entry, or a
// percentage that scales its points. Mode matters only to the stamina reading, and reactionOnly
// only to the target's attack.
BasketSituationResult game_AIRule_Basket::EvaluateSituation(int32_t mode, gameCharacter* c,
                                                            const gameCharacter* target, int32_t kind,
                                                            bool reactionOnly)
{
    gameItem* ball = Ball();
    const Vec self = PositionOf(c);
    const float forward = Forward();
    const int32_t player = PlayerOf(c);
    // Without a character to measure to, the answer is a plain "no", which drops the entry instead
    // of counting as far away.
    auto distanceTo = [&](const gameCharacter* o) {
        return o == nullptr ? Bool(false) : Percent(PercentOf14(Length(PositionOf(o) - self)));
    };
    auto objectDistance = [&](int32_t value, bool limited) {
        const game_StageObject* object = StageObjectOf(c->GetAiInt(value));
        const float* p = object != nullptr ? object->GetPositionConst() : nullptr;
        if (p == nullptr)
            return Bool(false);
        const Vec d = Vec{p[0], p[1], p[2]} - self;
        // An advance gimmick lying behind reads as 100, the farthest value, and keeps the entry
        // alive. The limited kinds ignore the direction and drop the entry beyond 6.0 instead.
        if (!limited && d.x * forward < 0.0f)
            return Percent(100);
        if (limited && Length(d) > 6.0f)
            return Bool(false);
        return Percent(PercentOf14(Length(d)));
    };
    const int32_t owner = ball != nullptr ? ball->GetOwnerPlayer() : -1;
    const gameCharacter* holder = HolderOf(ball);
    switch (kind) {
    case kBasketDistance: return distanceTo(target);
    case kBasketFrontDistance: return distanceTo(Character(ChooseTarget(c, true, false)));
    case kBasketBackDistance: return distanceTo(Character(ChooseTarget(c, false, true)));
    case kBasketAdvanceGmkDistance: return objectDistance(kValueAdvance, false);
    case kBasketDisadvanceGmkDistance: return objectDistance(kValueDisadvance, true);
    case kBasketDamageObjectDistance: return objectDistance(kValueDamage, true);
    case kBasketIsMyBall: return Bool(HoldsBall(c));
    case kBasketIsOtherBall:
        // Covers a ball in another player's hands as well as one that was thrown and still has an
        // owner.
        return Bool(ball != nullptr && (ball->IsHeld() || ball->IsThrown()) && owner >= 0 && !HoldsBall(c));
    case kBasketIsFreeBall: return Bool(ball != nullptr && !ball->IsHeld() && !IsScriptedFlight(ball->GetState()));
    case kBasketIsSpecialBall: return Bool(ball != nullptr && ball->GetKind() == item_crashball);
    case kBasketIsShoot:
        // Another player's shot counts from the holder's shooting action on and through the flight
        // of the released ball.
        return Bool(ball != nullptr && owner >= 0 && owner != player &&
                    ((holder != nullptr && InAction(holder, 121, 142)) ||
                     (ball->IsThrown() && (ball->GetState() == kItemStateParablolic || IsFlying(ball->GetState())))));
    case kBasketIsJumpShoot:
        // Needs another character still holding the ball and covers a narrower range than IsShoot,
        // 121 to 137. The four actions listed below are taken out of it.
        if (holder == nullptr || holder == c || !InAction(holder, 121, 137))
            return Bool(false);
        switch (holder->GetActionNo()) {
        case kActionBasketShotCancel:
        case kActionBasketShotCancelF:
        case kActionBasketRunShot:
        case kActionBasketRunShotF: return Bool(false);
        default: return Bool(true);
        }
    case kBasketIsNotGoalArea: return Bool(!c->IsStatus(kStatusBasketZone));
    case kBasketIsGoalArea: return Bool(c->IsStatus(kStatusBasketZone));
    // The long, middle and short tests exclude each other: the outer zone flag wins over the inner
    // one, and long range needs the basket zone with neither of them.
    case kBasketIsLongRange: return Bool(c->IsStatus(kStatusBasketZone) && !c->IsStatus(kStatusInnerZone) && !c->IsStatus(kStatusOuterZone));
    case kBasketIsMiddleRange: return Bool(c->IsStatus(kStatusInnerZone) && !c->IsStatus(kStatusOuterZone));
    case kBasketIsShortRange: return Bool(c->IsStatus(kStatusOuterZone));
    // Kept false: the basketball rule keeps neither goal flags nor a goal-overlap test (its
    // goals' states are the goal objects' own), so no later piece fills them.
    case kBasketGoalCount:
    case kBasketIsGoalOverLapAll: return Bool(false);
    case kBasketFrontPlayerCount: {
        Vec goal;
        if (ball == nullptr || !GoalPosition(&goal))
            return Bool(false);
        const float ballToGoal = Squared(PositionOf(ball) - goal);
        const float selfToGoal = Squared(self - goal);
        int32_t count = 0;
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
            const gameCharacter* o = Character(i);
            if (o == nullptr || o == c || o == holder || Blocked(o))
                continue;
            const float d = Squared(PositionOf(o) - goal);
            // A player counts as in front when nearer to the goal than the character, and nearer
            // than the ball by more than 4.0 in squared distance. Blocked players and the ball
            // holder were left out above.
            if (d < ballToGoal - 4.0f && d < selfToGoal)
                ++count;
        }
        // One player in front cuts 24 and gives 76, two give 51 and three give 26. None is handled
        // apart because the formula would give 101.
        const int32_t cut = 25 * count - 1 < 100 ? 25 * count - 1 : 100;
        return Percent(count == 0 ? 100 : 100 - cut);
    }
    case kBasketStamina: {
        const int32_t max = c->GetMaxStamina();
        const int32_t current = Stamina(c);
        // A character too tired for the dash gives up Player and Feint with a chance of
        // StaminaActionCheckPer in 100. The roll is made anew at each evaluation.
        if ((mode == kBasketPlayer || mode == kBasketFeint) && current < StaminaThreshold(c) &&
            Random(0, 99) < GetLevelParam(c->GetAILevel())->StaminaActionCheckPer)
            return Bool(false);
        // This is the share already used, not the share left: 50 of 200 gives 75. A maximum of 0
        // reads as fully used.
        const float share = max > 0 ? static_cast<float>(max - current) / static_cast<float>(max) * 100.0f : 100.0f;
        return Percent(static_cast<int32_t>(share < 0.0f ? 0.0f : (share > 100.0f ? 100.0f : share)));
    }
    case kBasketIsTargetAttackAction:
        // Without the ball, or in a reaction plan, only the chosen target's attack counts. A ball
        // holder making a normal plan watches every other player within 4.0.
        if (reactionOnly || !HoldsBall(c))
            return Bool(target != nullptr && ActionKind1(target) && SquaredXZ(PositionOf(target) - self) <= 16.0f);
        return Bool(AttackerNear(c) >= 0);
    case kBasketIsTargetJumpAction: return Bool(TargetJumps(c, target));
    // Also true without a target, since TargetJumps answers false for null.
    case kBasketIsNotTargetJumpAction: return Bool(!TargetJumps(c, target));
    case kBasketIsMoveAndAttackSkill:
        return Bool(c->IsStatus(kStatusGaugeAnnounced) && (c->GetCharaIndex() == 1 || c->GetCharaIndex() == 2));
    case kBasketIsFullJummingSkill:
        return Bool(c->IsStatus(kStatusGaugeAnnounced) && (c->GetCharaIndex() == 0 || c->GetCharaIndex() == 4));
    case kBasketIsFrontJummingSkill:
        return Bool(c->IsStatus(kStatusGaugeAnnounced) && (c->GetCharaIndex() == 3 || c->GetCharaIndex() == 5));
    case kBasketIsMoveAndJummingSkill:
    // These two are always "no", so an entry naming either of them is dropped.
    case kBasketIsBackJummingSkill: return Bool(false);
    case kBasketSkillMaxFrame: {
        // The count is held to 0..1800 first: a count past 1800 is fully charged, not "not
        // charged at all" as an unsigned difference would make it.
        const CharacterWork* work = c->GetWork();
        int32_t count = work != nullptr ? work->gaugeFullFrames : 0;
        count = count < 0 ? 0 : (count > kSkillFullFrames ? kSkillFullFrames : count);
        // Reads what is still lacking: 450 of 1800 frames gives 75, and a full count gives 0,
        // which Linear scoring turns into pointMax.
        return Percent((kSkillFullFrames - count) * 100 / kSkillFullFrames);
    }
    default: return {};
    }
}

int32_t game_AIRule_Basket::EntryPoints(const BasketModePoint& e, int32_t v)
{
    int32_t points = 0;
    // Equal gives the full pointMin for a reading above 0 and nothing for 0. pointMax plays no
    // part in the points, only in the direction of the limit below.
    if (e.pointType == kBasketEqual) {
        points = v > 0 ? e.pointMin : 0;
    } else if (e.pointType == kBasketLinear) {
        // The scale runs backwards: reading 100 gives pointMin and reading 0 gives pointMax, so
        // near things can score high. With 10 and 50, a reading of 25 makes t = 0.75 and gives 2.5
        // + 37.5 = 40.
        const float t = static_cast<float>(100 - v) / 100.0f;
        points = static_cast<int32_t>(static_cast<float>(e.pointMin) * (1.0f - t) + static_cast<float>(e.pointMax) * t);
    }
    // The limit is a ceiling when pointMax is above pointMin, and a floor otherwise. With limit
    // 30, the 40 from 10 and 50 is cut to 30, while the 20 from 50 and 10 at the same reading is
    // raised to 30.
    if (e.pointLimit != -1)
        points = e.pointMax > e.pointMin ? (points < e.pointLimit ? points : e.pointLimit)
                                         : (points > e.pointLimit ? points : e.pointLimit);
    return points;
}

// Stores the three handles that the gimmick and damage distances read, so it has to run before any
// EvaluateSituation of the same plan.
void game_AIRule_Basket::FindGimmicks(gameCharacter* c)
{
    c->SetAiInt(kValueAdvance, FindAdvanceGimmick(c));
    c->SetAiInt(kValueDisadvance, FindDisadvanceGimmick(c));
    c->SetAiInt(kValueDamage, FindDamageObject(c));
}

void game_AIRule_Basket::ScoreModes(gameCharacter* c, bool reactionOnly)
{
    const int32_t player = PlayerOf(c);
    // A reaction check works on planB, so the scores and candidates of the last normal plan in
    // planA survive it.
    BasketPlanBlock& block = (reactionOnly ? planB : planA)[static_cast<size_t>(player)];
    const AILevelParam& level = *GetLevelParam(c->GetAILevel());
    const int32_t targetPlayer = ChooseTarget(c, false, false);
    c->SetAiWord(kWordTarget, targetPlayer < 0 ? 0xFFFF : targetPlayer);
    const gameCharacter* target = Character(targetPlayer);
    block.scores.fill(0);
    block.candidates.fill(kBasketModeNone);
    FindGimmicks(c);
    gameItem* ball = Ball();
    gameCharacterManager* characters = Characters();
    for (const BasketModePoint& e : modePoints) {
        // An entry with a premise counts only while that mode is the current one, and only once
        // the timer has reached ReactionFrame.
        if (e.premiseListType != kBasketModeNone &&
            (e.premiseListType != Word(c, kWordMode) || Word(c, kWordTimer) < level.ReactionFrame))
            continue;
        if (reactionOnly && e.isReaction == kActionStand)
            continue;
        // Wait is worth points only in matches of more than two characters. Think can still fall
        // back on it when no mode scores.
        if (e.listType == kBasketWait && (characters == nullptr || characters->GetCharacterCount() <= 2))
            continue;
        if (e.listType == kBasketFreeBall &&
            (ball == nullptr || ball->IsHeld() || ball->GetState() == kItemStateGoal || ball->GetState() == kItemStateBoundAfterGoal))
            continue;
        bool dropped = false;
        bool anyValid = false;
        int32_t v = 0;
        // The situations are joined by "and", and the last valid one supplies the reading.
        // IsFreeBall followed by a Distance of 30 leaves 30, while the other order leaves 1, so
        // their order in the data matters.
        for (const int32_t kind : e.situations) {
            const BasketSituationResult r = EvaluateSituation(e.listType, c, target, kind, reactionOnly);
            if (!r.valid)
                continue;
            if (!r.isPercent && r.value == 0) {
                dropped = true;
                break;
            }
            const int32_t counter = CounterOf(kind);
            if (counter >= 0 && target != nullptr) {
                int32_t shownBy = PlayerOf(target);
                // The attacker a ball holder reacts to need not be its target, so the counter of
                // the player really attacking is used.
                if (kind == kBasketIsTargetAttackAction && HoldsBall(c))
                    shownBy = AttackerNear(c);
                const int32_t shown = shownBy >= 0 ? planA[static_cast<size_t>(shownBy)].reactionCounters[static_cast<size_t>(counter)] : 0;
                // This is the reaction delay of the level: with ReactionFrame 12 an action shown
                // for 11 frames still goes unnoticed, and the whole entry is dropped. With 0 the
                // reaction is immediate.
                if (shown < level.ReactionFrame) {
                    dropped = true;
                    break;
                }
            }
            anyValid = true;
            v = r.value;
        }
        if (dropped)
            continue;
        // An entry without any situation counts as fully met.
        if (!anyValid)
            v = 100;
        // Several entries for one mode add up, and negative points can lower the sum.
        block.scores[e.listType] += EntryPoints(e, v);
    }
    // The bias comes on top of the entries' points while its frames run, so it can lift a mode
    // that no entry scored or push one down to 0 or less.
    for (const BasketInterrupt& e : interrupts)
        if (e.aiLevel == c->GetAILevel() && biasFrames[static_cast<size_t>(player)][e.listType] > 0)
            block.scores[e.listType] += e.biasValue;
}

int32_t game_AIRule_Basket::BuildCandidates(BasketPlanBlock& block, int32_t threshold)
{
    block.candidates.fill(kBasketModeNone);
    int32_t n = 0;
    for (int32_t mode = 0; mode < kBasketModeCount; ++mode) {
        const int32_t score = block.scores[static_cast<size_t>(mode)];
        // Modes at 0 or below never become candidates, however low the best score is.
        if (score <= 0)
            continue;
        int32_t at = n;
        // Inserts the mode in descending order of score. The strict comparison leaves equal scores
        // in order of mode number.
        while (at > 0 && block.scores[static_cast<size_t>(block.candidates[static_cast<size_t>(at - 1)])] < score) {
            block.candidates[static_cast<size_t>(at)] = block.candidates[static_cast<size_t>(at - 1)];
            --at;
        }
        block.candidates[static_cast<size_t>(at)] = mode;
        ++n;
    }
    if (n == 0)
        return 0;
    const int32_t best = block.scores[static_cast<size_t>(block.candidates[0])];
    // Drops modes that trail the best by more than the threshold: scores 80, 75 and 60 with
    // threshold 10 keep the first two. A threshold of 0 keeps only those level with the best.
    while (n > 0 && block.scores[static_cast<size_t>(block.candidates[static_cast<size_t>(n - 1)])] < best - threshold) {
        block.candidates[static_cast<size_t>(n - 1)] = kBasketModeNone;
        --n;
    }
    return n;
}

bool game_AIRule_Basket::ReactionReplan(gameCharacter* c)
{
    // These modes run to their own end and are never broken off by a reaction.
    switch (Word(c, kWordMode)) {
    case kBasketJumpShoot:
    case kBasketShootFake:
    case kBasketLayupShoot:
    case kBasketShootBlock:
    case kBasketLandingHunt:
    case kBasketSkill: return false;
    default: break;
    }
    const AILevelParam& level = *GetLevelParam(c->GetAILevel());
    if (!ReactionFrameValid(level))
        return false;
    MainGameSequenceManager* sequence = Sequence();
    const int32_t player = PlayerOf(c);
    // Each player has its own frame within the period: with ReactionFrame 10, player 2 checks at
    // counters 2, 12, 22. A check comes up only for a player whose index is below the period.
    if (sequence == nullptr || sequence->GetPhaseFrameCounter() % level.ReactionFrame != player)
        return false;
    ScoreModes(c, true);
    BasketPlanBlock& block = planB[static_cast<size_t>(player)];
    const int32_t n = BuildCandidates(block, level.ChoiceThreshold);
    if (n == 0) {
        c->SetAiFlag(kFlagForced, false);
        return false;
    }
    const int32_t r = Random(0, 99);
    const int32_t mode = n == 1 ? block.candidates[0] : block.candidates[static_cast<size_t>(Random(0, n - 1))];
    // The roll passes for ReactionPer values in 100, so 100 always reacts. ShootBlock and Jump
    // start even after a failed roll and are then marked with kFlagForced, so that the mode can
    // tell the two cases apart.
    if (r < level.ReactionPer || mode == kBasketShootBlock || mode == kBasketJump) {
        c->SetAiFlag(kFlagForced, r >= level.ReactionPer);
        if (mode == kBasketModeNone)
            return false;
        StartMode(c, mode);
        return true;
    }
    c->SetAiFlag(kFlagForced, false);
    return false;
}

void game_AIRule_Basket::StartModeBias(gameCharacter* c, int32_t mode)
{
    for (const BasketInterrupt& e : interrupts) {
        if (e.listType != mode || e.aiLevel != c->GetAILevel())
            continue;
        // The first matching entry of another interrupt type ends the search, so entries after it
        // have no effect.
        if (e.interruptType != 0)
            break;
        // The frames set here are what ScoreModes checks before adding biasValue, and Think counts
        // them down. With several matching entries the last one's biasFrame stands.
        if (e.biasType == 0)
            SetBiasFrames(PlayerOf(c), mode, e.biasFrame);
    }
}
