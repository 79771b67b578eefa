/*
 * Runs the rules of a basketball match: court and limits, the goals, the one ball in play,
 * throw-ins, ranking and the end test. Update drives it: OnGoal and OnBallLost only raise
 * resetRequested, and a later Update answers through PrepareThrowIn, which swaps the throwing
 * side, draws new goals and gimmicks and spawns the next ball. The ball is kept as ballId, not as
 * a pointer, and looked up again at each use. A goal's scorer has to be entered with SetGoalEntry
 * before OnGoal raises goalCount. Once playOver is set no new throw-in starts, and IsMatchOver
 * holds the end back until the last shot is settled.
 */
#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/BallGameThrower.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/RuleTutorialPanel.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"

using nlohmann::json;

namespace {

// Third argument of each GetRandRange call here. Goals, gimmicks, ball kinds and throw-in scatter
// share it, so adding or moving one draw shifts the results of those after it.
constexpr int32_t kStream = 1;
// These six are index numbers for GetMatchRule, not rule values.
constexpr int32_t kRuleTime = 0;
constexpr int32_t kRuleTarget = 1;
constexpr int32_t kRuleChance = 2;
constexpr int32_t kRuleCrash = 3;
constexpr int32_t kRuleGimmicks = 4;
constexpr int32_t kRuleStage = 5;
constexpr int32_t kFirstStage = 18;
constexpr int32_t kLimitFrames = 1800;
// IsDeadState counts this state as dead, so a ball just spawned does not advance the live clock
// until it has moved on to another state.
constexpr int32_t kSpawnState = 33;
constexpr int32_t kThrowInFrames = 176;
constexpr int32_t kSpawnFrames = 3600;
// Percent chance of a chance ball, restored whenever one is spawned; SpawnBall doubles it after
// each miss.
constexpr int32_t kChanceStart = 10;
// Status bits cleared at every throw-in.
// The holder's status bit that keeps its hold offset's x unmirrored.
// A held ball in a shot keeps the match running after play is over.
constexpr uint16_t kFirstShotAction = 121;
// Both ends belong to the range: IsMatchOver counts actions 121 and 142 themselves as shots.
constexpr uint16_t kLastShotAction = 142;
// The late-match test and the last moments.
constexpr int32_t kLateSeconds = 90, kLatePercent = 40;
constexpr int32_t kEndSeconds = 5, kEndPercent = 100;
// Two enabled goals count as close when their z positions differ by less than this.
constexpr float kCloseZ = 0.4f;

// Goal-pattern weights by pattern (rows) and column.
constexpr int32_t kPatternWeights[5][3] = {{100, 30, 0}, {0, 30, 20}, {0, 30, 0}, {0, 0, 10}, {0, 10, 40}};

int32_t Rule(int32_t n) { return GetGameState()->GetMatchRule(n); }

// The instance is used without a check, so it must exist by now; the manager it returns may be
// null, and callers test for that.
MainGameSequenceManager* SequenceOf() { return game_MainGameCommon::GetInstance()->GetSequenceManager(); }

bool IsDeadState(int32_t state) { return state == 29 || state == 30 || state == 33; }

// The cast gives null for an empty slot as well as for an object of another type, so each caller
// has to test the result.
game_StageObjectBasketGoal* GoalAt(ObjectGroupTable* groups, int32_t i)
{
    return dynamic_cast<game_StageObjectBasketGoal*>(groups->Get(game_GameRuleBasket::kGroupGoals, i));
}

// A missing key leaves out as it was, so defaults survive. Elements are written one by one: an
// array of two sets out[0] and out[1] before the third access throws.
void ReadVector(const json& object, const char* key, float out[3])
{
    const auto it = object.find(key);
    if (it == object.end())
        return;
    // at(): a shorter array is the library's out-of-range error, not a read past its end.
    for (size_t i = 0; i < 3; ++i)
        out[i] = it->at(i).get<float>();
}

// The charge frame's 16-bit field: a number past its range refuses the settings with the
// library's range error (a fraction there would not convert, an integer would wrap); a
// non-number is the library's type error.
int16_t ReadShort(const json& value)
{
    bool fits = true;
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The bounds are exclusive because conversion drops the fraction: -32768.9 still becomes
        // -32768, while -32769.0 would not fit. NaN fails both comparisons and is refused too.
        fits = number > -32769.0 && number < 32768.0;
    } else if (value.is_number_unsigned()) {
        fits = value.get<uint64_t>() <= 32767u;
    } else if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        fits = number >= -32768 && number <= 32767;
    }
    if (!fits)
        throw json::out_of_range::create(406, "number out of the 16-bit range: " + value.dump(), &value);
    return value.get<int16_t>();
}

void ReadFloat(const json& object, const char* key, float* out)
{
    const auto it = object.find(key);
    if (it != object.end())
        *out = it->get<float>();
}

}  // namespace

game_GameRuleBasket::game_GameRuleBasket()
    : tuning(std::make_unique<BasketTuning>()),
      tutorial(std::make_unique<RuleTutorialPanel>(std::make_unique<Scene::Common::UI::game_TutorialBasket>()))
{
    // -1 means no scorer. It matches no player index, so PrepareThrowIn clears nobody's shot
    // counter for an unset entry.
    for (int32_t& s : scorers)
        s = -1;
}

game_GameRuleBasket::~game_GameRuleBasket() = default;

void game_GameRuleBasket::WriteStageWords()
{
    const int32_t stage = GetStageNo();
    GameState* state = GetGameState();
    state->match.stageId = stage;
    state->match.stageRecord = stage;
    // The loader loads the one chosen court: it is the first of the loaded list.
    state->match.stageIndex = 0;
    state->match.carryOver[0] = carry1;
    state->match.carryOver[1] = carry2;
}

int32_t game_GameRuleBasket::Start()
{
    WriteStageWords();
    const int32_t time = Rule(kRuleTime);
    // The limit is in frames, 60 to the second: rule value 2 gives 3600 * 3 = 10800 frames, or
    // three minutes. Values outside 0 to 9 give 0.
    timeLimit = time >= 0 && time <= 9 ? 3600 * (time + 1) : 0;
    if (MainGameSequenceManager* sequence = SequenceOf())
        sequence->SetLimitFrames(kLimitFrames, 0);
    const int32_t target = Rule(kRuleTarget);
    // Rule values 0 to 8 stand for 100 to 900 points in steps of 100; anything else gives 0.
    targetScore = target >= 0 && target <= 8 ? 100 * (target + 1) : 0;
    result.ResetResult();
    if (tutorial)
        tutorial->Open();
    return 1;
}

void game_GameRuleBasket::End()
{
    if (background != nullptr)
        background->ReleaseStage();
    if (events != nullptr)
        events->Release();
    if (items != nullptr)
        items->Release();
    ClearParticlesAndEffects();
    // The items have just been released, so the id must be dropped as well; ResetGoals below asks
    // GetBall and now gets null instead of looking up an old id.
    ballId = -1;
    ballLost = 0;
    WriteStageWords();
    if (background != nullptr)
        background->Load(0);
    // Comes after Load, as does the hiding of the gimmicks, so both work on the group table of the
    // stage as it now stands.
    ResetGoals();
    if (background != nullptr)
        if (ObjectGroupTable* groups = background->GetObjectGroupTable())
            groups->ForEachHide(kGroupGimmicks);
    if (camera != nullptr)
        camera->StopEffects();
    if (characters != nullptr)
        characters->RefreshShadows();
}

int32_t game_GameRuleBasket::GetStageNo()
{
    int32_t k = Rule(kRuleStage);
    // The loaded list holds six courts; an unset or wild value takes the first.
    if (k < 0 || k > 5)
        k = 0;
    // Six courts on consecutive numbers: rule value 3 gives stage 21, and the range is 18 to 23.
    return kFirstStage + k;
}

void game_GameRuleBasket::SetStartPosition()
{
    MainGameSequenceManager* sequence = SequenceOf();
    if (characters == nullptr || sequence == nullptr)
        return;
    // Poses are handed out by counting present characters, not by player number. With only players
    // 0 and 2 present, counting starts at row 1, so they take rows 1 and 2; a full field starts at
    // row 0.
    int32_t next = FirstListIndex();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr || next >= GameState::kPlayerCount)
            continue;
        // The two columns are x and z, as SendPresentTo uses the same rows for its targets.
        const float pose[3] = {kStartPoses[next][0], kStartPoses[next][1], 0.0f};
        ++next;
        sequence->SetPlayerPose(i, pose);
        sequence->RequestPlayerAction(i, kActionStartPose);
        c->StopMovement();
    }
}

// The pointer must really point to a nlohmann json value, since the cast cannot check it. A null
// or non-object document changes nothing, and a missing key keeps its old value. Values go
// straight into out in this order, so when one throws, those read before it have already taken
// effect.
void game_GameRuleBasket::ReadTuning(const void* object, BasketTuning* out)
{
    const json* document = static_cast<const json*>(object);
    if (document == nullptr || out == nullptr || !document->is_object())
        return;
    const json& o = *document;
    ReadVector(o, "DBG_ThrowInSpeed", out->throwInSpeed);
    ReadFloat(o, "DBG_ThrowInGravityMult", &out->throwInGravityMult);
    ReadFloat(o, "DBG_ThrowInRandomRange", &out->throwInRandomRange);
    if (const auto it = o.find("DBG_BasketSpBallChargeFrame"); it != o.end())
        out->spBallChargeFrame = ReadShort(*it);
    ReadFloat(o, "DBG_Basket4thSpChargeMag", &out->fourthSpChargeMag);
    // Given in percent and stored as a fraction: 80 becomes 0.8.
    if (const auto it = o.find("DBG_BasketSpBallReleaseChargeMax"); it != o.end())
        out->spBallReleaseChargeMax = it->get<float>() / 100.0f;
    ReadVector(o, "DBG_DropBasketBallThrowVec", out->dropThrowVec);
    ReadVector(o, "DBG_DropUfoBasketBallThrowVec", out->dropUfoThrowVec);
    ReadFloat(o, "DBG_DropBasketBallGravityRate", &out->dropGravityRate);
}

// Writes into the live tuning. ThrowInVelocity reads it afresh for each throw, so new speed and
// scatter values count from the next throw-in.
void game_GameRuleBasket::ApplyDebugParam(const void* object) { ReadTuning(object, tuning.get()); }

void game_GameRuleBasket::Draw()
{
    if (tutorial)
        tutorial->Draw();
}

// ---- Goals and the per-goal table ---------------------------------------------------------

gameItem* game_GameRuleBasket::GetBall()
{
    return items != nullptr && ballId >= 0 ? items->FindItemById(ballId) : nullptr;
}

void game_GameRuleBasket::OnGoal()
{
    ++goalCount;
    resetRequested = 1;
}

void game_GameRuleBasket::OnBallLost()
{
    // Stays set until the next SpawnBall or End. After play is over it is what lets IsMatchOver
    // finish although no ball can be found.
    ballLost = 1;
    // A ball gone without a goal is replaced as a goal's is, by the next throw-in.
    if (playOver == 0)
        resetRequested = 1;
}

// Writes at the count before the goal is added. For the first goal goalCount is 0, so entry 0 is
// filled, OnGoal makes the count 1, and PrepareThrowIn reads entry 1 - 1 = 0. Called after OnGoal,
// it would fill entry 1 and the throw-in would read an unset one.
void game_GameRuleBasket::SetGoalEntry(int32_t value)
{
    // The table keeps the first ten goals' scorers; later goals write the last entry
    // instead of running past the table.
    const int32_t index = goalCount < kGoalEntries ? goalCount : kGoalEntries - 1;
    scorers[index] = value;
}

// An index outside the table gives -1, the same as an unset entry. PrepareThrowIn relies on this
// when a ball is lost before the first goal and its index is -1.
int32_t game_GameRuleBasket::GetGoalEntry(int32_t index) const
{
    return index >= 0 && index < kGoalEntries ? scorers[index] : -1;
}

game_StageObject* game_GameRuleBasket::GetTopGoal()
{
    ObjectGroupTable* groups = background != nullptr ? background->GetObjectGroupTable() : nullptr;
    if (groups == nullptr)
        return nullptr;
    game_StageObjectBasketGoal* top = nullptr;
    for (int32_t i = 0; i < groups->GetCount(kGroupGoals); ++i) {
        game_StageObjectBasketGoal* goal = GoalAt(groups, i);
        if (goal == nullptr || !goal->IsEnabled())
            continue;
        // The strict comparison keeps the first goal found when two enabled goals share the
        // highest kind.
        if (top == nullptr || goal->GetGoalKind() > top->GetGoalKind())
            top = goal;
    }
    return top;
}

// Adds up the column's weights row by row and returns the first pattern whose running sum reaches
// the roll. Column 1 with roll 45: the sum is 30 after pattern 0 and 60 after pattern 1, so
// pattern 1 is chosen. Column 0 has all its weight on pattern 0.
int32_t game_GameRuleBasket::PickGoalPattern(int32_t column, int32_t roll)
{
    if (column < 0 || column > 2)
        return -1;
    int32_t sum = 0;
    for (int32_t p = 0; p < 5; ++p) {
        sum += kPatternWeights[p][column];
        if (sum >= roll)
            return p;
    }
    return -1;
}

// In pattern 4 levels 0 and 1 move at the same speed in opposite directions; in pattern 2 only
// level 1 has a speed.
float game_GameRuleBasket::GoalSpeed(int32_t pattern, int32_t level)
{
    if ((pattern == 2 && level == 1) || (pattern == 4 && level == 0))
        return 1.0f / 30.0f;
    if (pattern == 4 && level == 1)
        return -1.0f / 30.0f;
    return 0.0f;
}

void game_GameRuleBasket::ResetGoals()
{
    goalLevelMask = 0;
    // Before the first goal column 0 is used, which gives pattern 0: just the level 2 goal,
    // standing still.
    int32_t column = 0;
    if (goalCount != 0) {
        const gameItem* ball = GetBall();
        column = (ball != nullptr && ball->GetKind() == item_chanceball_basket) || IsNearEnd(kLateSeconds, kLatePercent) ? 2 : 1;
    }
    // Drawn before the group table is checked, so the random stream moves on by one even when
    // there is no stage to set up.
    const int32_t pattern = PickGoalPattern(column, GetRandRange(0, 99, kStream));
    ObjectGroupTable* groups = background != nullptr ? background->GetObjectGroupTable() : nullptr;
    if (groups == nullptr)
        return;
    for (int32_t i = 0; i < groups->GetCount(kGroupGoals); ++i) {
        game_StageObjectBasketGoal* goal = GoalAt(groups, i);
        if (goal == nullptr)
            continue;
        const int32_t level = goal->GetGoalKind();
        bool active = false, small = false, moving = false;
        switch (pattern) {
        case 0:
            active = level == 2;
            break;
        case 1:
            active = level >= 1;
            moving = true;
            break;
        case 2:
            active = level >= 1;
            moving = level <= 1;
            break;
        case 3:
            active = small = true;
            break;
        // Every level is in play and small; levels 0 and 1 move while level 2 stays frozen.
        case 4:
            active = small = true;
            moving = level <= 1;
            break;
        default:
            break;
        }
        if (!active) {
            goal->SetEnabled(0, 0);
            continue;
        }
        goal->SetEnabled(1, small ? 1 : 0);
        // One bit per level, not per goal index: levels 1 and 2 in play give 2 + 4 = 6.
        goalLevelMask = static_cast<uint8_t>(goalLevelMask | (1u << level));
        if (moving) {
            // The speed is set before the goal is released, so it does not start off with the
            // speed of an earlier pattern.
            goal->SetMoveSpeed(GoalSpeed(pattern, level));
            goal->Unfreeze();
        } else {
            goal->Freeze();
        }
    }
    ResetGoalStates();
}

template <class Step>
void game_GameRuleBasket::ForEachGoal(Step step)
{
    ObjectGroupTable* groups = background != nullptr ? background->GetObjectGroupTable() : nullptr;
    for (int32_t i = 0; groups != nullptr && i < groups->GetCount(kGroupGoals); ++i)
        if (game_StageObjectBasketGoal* goal = GoalAt(groups, i))
            step(*goal);
}

void game_GameRuleBasket::ResetGoalStates()
{
    ForEachGoal([](game_StageObjectBasketGoal& goal) { goal.SetHoopState(game_StageObjectBasketGoal::kHoopNormal); });
}

void game_GameRuleBasket::StartGoals()
{
    ForEachGoal([](game_StageObjectBasketGoal& goal) { goal.Unfreeze(); });
}

void game_GameRuleBasket::StopGoals()
{
    ForEachGoal([](game_StageObjectBasketGoal& goal) { goal.Freeze(); });
}

// The two masks are indexed differently. activeGoalMask has a bit per goal index, which also picks
// the boards to show; closeGoalMask has a bit per goal level. Mixing them up goes wrong as soon as
// a goal's index differs from its level.
void game_GameRuleBasket::UpdateGoalMasks()
{
    activeGoalMask = closeGoalMask = 0;
    ObjectGroupTable* groups = background != nullptr ? background->GetObjectGroupTable() : nullptr;
    if (groups == nullptr)
        return;
    const int32_t count = groups->GetCount(kGroupGoals);
    // Stops at eight because activeGoalMask has eight bits. The inner loop needs no such cap, as
    // it sets bits by level and not by index.
    for (int32_t i = 0; i < count && i < 8; ++i) {
        game_StageObjectBasketGoal* goal = GoalAt(groups, i);
        if (goal == nullptr || !goal->IsEnabled())
            continue;
        activeGoalMask = static_cast<uint8_t>(activeGoalMask | (1u << i));
        for (int32_t k = i + 1; k < count; ++k) {
            game_StageObjectBasketGoal* other = GoalAt(groups, k);
            if (other == nullptr || !other->IsEnabled())
                continue;
            // Marks both goals of a pair. With z at 1.0 and 1.3 the gap of 0.3 is under 0.4, so
            // levels 1 and 2 set bits 2 and 4.
            if (std::fabs(goal->GetPosition()[2] - other->GetPosition()[2]) < kCloseZ)
                closeGoalMask = static_cast<uint8_t>(closeGoalMask | (1u << goal->GetGoalKind()) |
                                                     (1u << other->GetGoalKind()));
        }
    }
    for (int32_t i = 0; i < groups->GetCount(kGroupBoards); ++i) {
        game_StageObject* board = groups->Get(kGroupBoards, i);
        if (board == nullptr)
            continue;
        // Board i belongs to goal i. An active mask of 5 shows boards 0 and 2 and hides the
        // others, including any from index 8 on.
        if (i < 8 && (activeGoalMask >> i) & 1u)
            board->Show();
        else
            board->Hide();
    }
}

// ---- Match state --------------------------------------------------------------------------

bool game_GameRuleBasket::IsNearEnd(int32_t seconds, int32_t percent) const
{
    const MainGameSequenceManager* sequence = SequenceOf();
    if (seconds != 0 && sequence != nullptr) {
        const int64_t played = sequence->GetPlayFrames();
        if (played > timeLimit || timeLimit - played < static_cast<int64_t>(seconds) * 60)
            return true;
    }
    for (int32_t i = 0; characters != nullptr && i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters->GetCharacter(i);
        if (c != nullptr && c->GetScore() >= targetScore * percent / 100)
            return true;
    }
    return false;
}

// After playOver is set, this still answers false while a shot could score: the ball is thrown,
// has gone in but not landed, a player's shot counter runs, or the holder is in a shot action. The
// sub-phases from kSubQuit to kSubEnd end the match without that wait.
bool game_GameRuleBasket::IsMatchOver() const
{
    if (playOver == 0)
        return false;
    const MainGameSequenceManager* sequence = SequenceOf();
    const int32_t sub = sequence != nullptr ? sequence->GetSubPhase() : -1;
    if (sub >= kSubQuit && sub <= kSubEnd)
        return true;
    const gameItem* ball = items != nullptr && ballId >= 0 ? items->FindItemById(ballId) : nullptr;
    // A ball that left the court after play was over is as dead as one at rest: waiting for
    // it would hold the match for good.
    if (ball == nullptr)
        return ballLost != 0;
    if (ball->IsThrown())
        return false;
    if ((ball->GetState() == kItemStateGoal || ball->GetState() == kItemStateBoundAfterGoal) && !ball->HasLanded())
        return false;
    if (characters == nullptr)
        return true;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        // Applies to any player, holder or not, whereas the action test below counts only for the
        // one who holds the ball.
        if (c->GetShotCounter() > 0)
            return false;
        const uint16_t action = c->GetActionNo();
        if (ball->IsHeld() && ball->GetOwnerPlayer() == i && action >= kFirstShotAction && action <= kLastShotAction)
            return false;
    }
    return true;
}

// No ball counts as dead, and so does a new one still in its spawn state.
bool game_GameRuleBasket::IsBallDead() const
{
    const gameItem* ball = items != nullptr && ballId >= 0 ? items->FindItemById(ballId) : nullptr;
    return ball == nullptr || IsDeadState(ball->GetState());
}

bool game_GameRuleBasket::IsTieBreak() const
{
    int32_t top = 0, leaders = 0;
    for (int32_t i = 0; characters != nullptr && i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        const int32_t score = c->GetScore();
        // The leaders == 0 test lets the first character set the top even with a score of zero or
        // less. Scores 200, 300, 300, 100 reset the count at the first 300 and raise it to 2 at
        // the second, so it is a tie; so is an all-zero field.
        if (leaders == 0 || score > top) {
            top = score;
            leaders = 1;
        } else if (score == top) {
            ++leaders;
        }
    }
    return leaders >= 2;
}

// The ball must be held now; its owner number alone is not enough. The number is range checked
// because it is used as a character index.
gameCharacter* game_GameRuleBasket::GetBallHolder() const
{
    const gameItem* ball = items != nullptr && ballId >= 0 ? items->FindItemById(ballId) : nullptr;
    if (ball == nullptr || !ball->IsHeld() || characters == nullptr)
        return nullptr;
    const int32_t owner = ball->GetOwnerPlayer();
    return owner >= 0 && owner < GameState::kPlayerCount ? characters->GetCharacter(owner) : nullptr;
}

// For a held ball this is the holder's own position, not the ball's. Without any ball it returns
// false and leaves out untouched.
bool game_GameRuleBasket::GetBallPosition(float out[3]) const
{
    if (const gameCharacter* holder = GetBallHolder()) {
        const CharacterVec3* p = holder->GetPosition();
        out[0] = p->x, out[1] = p->y, out[2] = p->z;
        return true;
    }
    const gameItem* ball = items != nullptr && ballId >= 0 ? items->FindItemById(ballId) : nullptr;
    return ball != nullptr && ball->GetPosition(out);
}

// Only stops the ball and switches it off; ballId is kept, so GetBall can still find it
// afterwards.
void game_GameRuleBasket::ClearBall()
{
    if (gameItem* ball = GetBall()) {
        ball->SetActive(0);
        ball->Stop();
    }
}

// ---- Balls and throw-ins ------------------------------------------------------------------

void game_GameRuleBasket::SpawnBall(int32_t force)
{
    int32_t b = 0;
    if (force == 0) {
        if (Rule(kRuleChance) != 0 && IsNearEnd(kLateSeconds, kLatePercent)) {
            // In the last five seconds, or once a player has reached the target score, the chance
            // ball is certain.
            if (IsNearEnd(kEndSeconds, kEndPercent))
                b = 1;
            else if (GetRandRange(0, 99, kStream) < chancePercent)
                b = 1;
            else
                chancePercent = static_cast<int16_t>(chancePercent * 2 > 100 ? 100 : chancePercent * 2);
        }
        if (b != 1 && Rule(kRuleCrash) != 0) {
            const int32_t threshold = IsNearEnd(kLateSeconds, kLatePercent) ? 70 : 30;
            if (GetRandRange(0, 99, kStream) < threshold)
                b = 2;
        }
    }
    if (b == 1)
        chancePercent = kChanceStart;
    // Indexed by b: 0 plain, 1 chance ball, 2 crash ball.
    static constexpr int32_t kKinds[3] = {item_basketball, item_chanceball_basket, item_crashball};
    if (items == nullptr)
        return;
    const float* at = kSpawn[side];
    ballId = items->CreateItem(kKinds[b], at);
    ballLost = 0;
    gameItem* ball = GetBall();
    if (ball == nullptr) {
        // Drops the id when the item cannot be found, so later checks see no ball.
        ballId = -1;
        return;
    }
    const float zero[3] = {};
    ::SpawnItem(ballId, kSpawnState, at, zero, kSpawnFrames, 0, 1, 0);
    ball->SetActive(0);
    if (b == 2)
        ball->ArmCrashBall();
}

void game_GameRuleBasket::ThrowInVelocity(float out[3]) const
{
    out[0] = tuning->throwInSpeed[0];
    out[1] = tuning->throwInSpeed[1];
    out[2] = tuning->throwInSpeed[2];
    const float r = tuning->throwInRandomRange;
    // Random numbers are whole, so the draw is made in thousandths and divided again.
    const int32_t rz = static_cast<int32_t>(1000.0f * r);
    const float dz = static_cast<float>(GetRandRange(-rz, rz, kStream)) / 1000.0f;
    const float square = r * r - dz * dz;
    // At the rim rounding can push the difference just below zero, and its square root would be
    // NaN.
    const float h = square > 0.0f ? std::sqrt(square) : 0.0f;
    const int32_t rx = static_cast<int32_t>(1000.0f * h);
    const float dx = static_cast<float>(GetRandRange(-rx, rx, kStream)) / 1000.0f;
    out[0] += dx;
    out[2] += dz;
}

// The ball must not be null and must be the one ballId names, since the id is used for the spawn
// and the pointer for switching it off.
void game_GameRuleBasket::Launch(gameItem* ball, const float velocity[3], int32_t frames)
{
    ::SpawnItem(ballId, kSpawnState, kSpawn[side], velocity, frames, 0, 1, 0);
    ball->SetActive(0);
}

void game_GameRuleBasket::ThrowIn(int32_t frames)
{
    gameItem* ball = GetBall();
    if (ball == nullptr)
        return;
    float velocity[3];
    ThrowInVelocity(velocity);
    // With 0 or fewer frames the ball is launched without placing a thrower. The 60 frames below
    // are added in either case, so 120 is launched with 180.
    if (frames > 0)
        PlaceThrower(side, ball->GetKind() == item_basketball ? 1 : 0, 0);
    Launch(ball, velocity, frames + 60);
    // A new possession: the HUD's go arrow may show again.
    MainGameHud::GetInstance().goAnnounced = 0;
}

void game_GameRuleBasket::PlaceBall(int32_t normal)
{
    // Creates a ball only if there is none, and forces a plain one, so the chance percentage is
    // neither used nor changed.
    if (GetBall() == nullptr)
        SpawnBall(1);
    PlaceThrower(side, normal, 1);
}

void game_GameRuleBasket::PlaceThrower(int32_t throwSide, int32_t normal, int32_t firstIn)
{
    const std::string name = std::string("NPC_Basket_") + (normal != 0 ? kNormalThrower : kSpecialThrower);
    const int32_t s = throwSide != 0 ? 1 : 0;
    throwerId = PlaceBallThrower(background, name.c_str(), kThrower[s], s != 0, firstIn != 0);
}

// Turns a plain ball into a chance ball and plays the smoke. Returns 1 only when it did so; with
// the rule off, no ball, or a chance or crash ball already in play, it returns 0 and changes
// nothing.
int32_t game_GameRuleBasket::ShowChangeSmoke()
{
    gameItem* ball = GetBall();
    if (Rule(kRuleChance) == 0 || ball == nullptr || ball->GetKind() != item_basketball)
        return 0;
    ball->ChangeToChanceBall();
    float at[3] = {};
    if (const gameCharacter* holder = GetBallHolder()) {
        const CharacterVec3* p = holder->GetPosition();
        // The hold offset is the items' (the ball sits at the holder until they say where).
        at[0] = p->x, at[1] = p->y, at[2] = p->z;
    } else {
        ball->GetPosition(at);
        at[1] -= 0.5f;
    }
    at[2] -= 0.1f;
    PlayEffect("change_smoke", at, 0, 0, 0, 0, 0, 1.0f, 0);
    return 1;
}

// The order matters: the old ball goes first, side is swapped before anything is placed by it, and
// the new ball exists before the thrower is chosen by its kind.
void game_GameRuleBasket::PrepareThrowIn()
{
    if (gameItem* ball = GetBall(); ball != nullptr && ball->IsValid())
        ball->ReleaseItem();
    ballId = -1;
    // The latest goal's scorer, read where the table wrote it (past ten goals, its last entry).
    const int32_t latest = goalCount > kGoalEntries ? kGoalEntries - 1 : goalCount - 1;
    const int32_t scorer = GetGoalEntry(latest);
    for (int32_t i = 0; characters != nullptr && i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        // Every character loses its zone bits, but only the latest scorer has the shot counter
        // cleared.
        c->ClearStatus(kStatusBasketZoneBits);
        if (i == scorer)
            c->ClearShotCounter();
    }
    for (int32_t n = 0; items != nullptr && n < items->CountItems(); ++n) {
        gameItem* item = items->GetItemAt(n);
        if (item == nullptr || !item->IsValid() || item->IsHeld() || !item->IsActive() || item->IsThrown() ||
            IsBallKind(item->GetKind()))
            continue;
        // Items left lying are aged at each throw-in and expire once the count reaches 2. Those
        // held, thrown or inactive are passed over and do not age on this occasion, and balls are
        // never aged here.
        item->AddResetCount();
        if (item->GetResetCount() >= 2)
            item->Expire();
    }
    // Alternates between 0 and 1, so SpawnBall, PlaceThrower and the launch below all use the new
    // side.
    side = 1 - side;
    ObjectGroupTable* groups = background != nullptr ? background->GetObjectGroupTable() : nullptr;
    if (groups != nullptr) {
        groups->ForEachTurn(kGroupGoals);
        groups->ForEachTurn(kGroupBoards);
    }
    ResetGoals();
    if (groups != nullptr)
        groups->ForEachTurn(kGroupTurned);
    if (background != nullptr)
        background->SetGimmickStep(1);
    const bool late = IsNearEnd(kLateSeconds, kLatePercent);
    // Stays 0 when the gimmick rule is off or no pattern is picked.
    gimmickPattern = 0;
    if (Rule(kRuleGimmicks) != 0 && background != nullptr) {
        int32_t id = 0;
        if (background->PickGimmickPattern(GetRandRange(0, 99, kStream), late ? 1 : 0, &id)) {
            gimmickPattern = static_cast<int16_t>(id);
            background->ApplyGimmickPattern(id);
        }
    }
    if (background != nullptr)
        background->DrawWeatherLottery(late);
    SpawnBall(0);
    MainGameSequenceManager* sequence = SequenceOf();
    gameItem* ball = GetBall();
    // Thrown at once only while play is running; in other sub-phases the ball keeps waiting at its
    // spawn point.
    if (sequence != nullptr && sequence->GetSubPhase() == kSubPlay && ball != nullptr) {
        float velocity[3];
        ThrowInVelocity(velocity);
        PlaceThrower(side, ball->GetKind() == item_basketball ? 1 : 0, 0);
        ::SpawnItem(ballId, kSpawnState, kSpawn[side], velocity, kThrowInFrames, 0, 1, 0);
        ball->SetActive(0);
    }
    liveFrames = 0;
    gimmickTimer = late ? kGimmickFramesLate : kGimmickFrames;
    stateWord = 0;
    // Without this the next Update would prepare another throw-in and replace the ball just made.
    resetRequested = 0;
}

void game_GameRuleBasket::Update()
{
    MainGameSequenceManager* sequence = SequenceOf();
    if (IsMatchOver() || (sequence != nullptr && sequence->GetMenuState() != 0)) {
        // The stop request goes out once; later calls in this branch only keep ranks and result up
        // to date.
        if (stopped == 0) {
            stopped = 1;
            for (int32_t i = 0; sequence != nullptr && i < GameState::kPlayerCount; ++i)
                if (characters != nullptr && characters->GetCharacter(i) != nullptr)
                    sequence->RequestPlayerAction(i, 0);
        }
        UpdateRanks();
        result.Update();
        return;
    }
    if (resetRequested != 0) {
        // A goal or lost ball at the very end leaves the request pending with no throw-in, and the
        // rest of Update is skipped until the match counts as over.
        if (playOver != 0)
            return;
        PrepareThrowIn();
    } else if (gameItem* ball = GetBall(); ball != nullptr && !IsDeadState(ball->GetState())) {
        ++liveFrames;
        ObjectGroupTable* groups = background != nullptr ? background->GetObjectGroupTable() : nullptr;
        // The timer runs only while the ball is live. At zero it restarts the gimmicks, then stays
        // at zero until they have settled, and only then is it loaded again.
        if (gimmickTimer != 0) {
            if (--gimmickTimer == 0 && groups != nullptr)
                groups->ForEachRestart(kGroupGimmicks, 1);
        } else {
            // Each live, active gimmick must be in animation 1 or 2 to count as settled. With no
            // gimmicks at all the timer is reloaded right away.
            bool settled = true;
            for (int32_t i = 0; groups != nullptr && i < groups->GetCount(kGroupGimmicks); ++i) {
                game_StageObject* o = groups->Get(kGroupGimmicks, i);
                if (o != nullptr && !o->IsObjectDead() && o->IsObjectActive() && o->GetAnimNo() != 1 &&
                    o->GetAnimNo() != 2)
                    settled = false;
            }
            if (settled)
                gimmickTimer = IsNearEnd(kLateSeconds, kLatePercent) ? kGimmickFramesLate : kGimmickFrames;
        }
    }
    UpdateGoalMasks();
    if (tutorial)
        tutorial->Update();
    UpdateRanks();
    UpdateHeldItems();
}

// ---- Line-up and poses ---------------------------------------------------------------------

void game_GameRuleBasket::SetTeamOrder(const int32_t order[4])
{
    uint8_t bytes[4];
    for (int32_t i = 0; i < std::ssize(bytes); ++i)
        bytes[i] = static_cast<uint8_t>(order[i] & 3);
    SetLineup(bytes);
}

void game_GameRuleBasket::SetLineup(const uint8_t order[4])
{
    // Maps a line-up position to a player number. It is masked here as well because this method
    // can be called directly, and lineup is later used as an index.
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        lineup[i] = order[i] & 3;
    MainGameSequenceManager* sequence = SequenceOf();
    for (int32_t i = 0; sequence != nullptr && characters != nullptr && i < GameState::kPlayerCount; ++i) {
        if (characters->GetCharacter(i) == nullptr)
            continue;
        const float pose[3] = {kLineupPoses[i][0], kLineupPoses[i][1], 0.0f};
        sequence->SetPlayerPose(lineup[i], pose);
    }
}

void game_GameRuleBasket::SendToLineup(int32_t position)
{
    if (position < 0 || position >= GameState::kPlayerCount || characters == nullptr)
        return;
    const int32_t player = lineup[position];
    gameCharacter* c = characters->GetCharacter(player);
    if (c == nullptr)
        return;
    if (MainGameSequenceManager* sequence = SequenceOf())
        sequence->RequestPlayerAction(player, kActionWalkToStart);
    // Only x and z come from the table; the character keeps its own height.
    if (CharacterVec3* target = c->GetTargetPosition())
        *target = CharacterVec3{kLineupMoves[position][0], c->GetPosition()->y, kLineupMoves[position][1]};
}

// The first table row to hand out: 0 for a full field, otherwise 1, so three players take rows 1
// to 3.
int32_t game_GameRuleBasket::FirstListIndex() const
{
    int32_t present = 0;
    for (int32_t i = 0; characters != nullptr && i < GameState::kPlayerCount; ++i)
        present += characters->GetCharacter(i) != nullptr ? 1 : 0;
    return present == GameState::kPlayerCount ? 0 : 1;
}

void game_GameRuleBasket::SendPresentTo(const float (&points)[4][2], bool byLineup)
{
    int32_t k = FirstListIndex();
    for (int32_t i = 0; characters != nullptr && i < GameState::kPlayerCount && k < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        // k counts present characters, not player numbers. Since SetLineup keeps its entries
        // within 0 to 3, n stays inside the four rows.
        const int32_t n = byLineup ? lineup[k] : k;
        ++k;
        if (CharacterVec3* target = c->GetTargetPosition())
            *target = CharacterVec3{points[n][0], c->GetPosition()->y, points[n][1]};
    }
}

// This and the next method only set walking targets; unlike SendToLineup they request no action.
void game_GameRuleBasket::SendToStart() { SendPresentTo(kStartPoses, false); }

void game_GameRuleBasket::SendToLineupAll() { SendPresentTo(kLineupMoves, true); }

// A rank is the number of players with a higher score, so ties share one: 300, 100, 100, 0 gives
// 0, 1, 1, 3.
void game_GameRuleBasket::UpdateRanks()
{
    if (characters == nullptr)
        return;
    int32_t scores[GameState::kPlayerCount] = {};
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        if (const gameCharacter* c = characters->GetCharacter(i))
            scores[i] = c->GetScore();
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = characters->GetCharacter(i);
        if (c == nullptr)
            continue;
        int32_t rank = 0;
        // Absent players keep a score of 0, and skipping zero scores stops them from ranking above
        // a player whose score is negative.
        for (int32_t k = 0; k < GameState::kPlayerCount; ++k)
            rank += k != i && scores[k] != 0 && scores[k] > scores[i] ? 1 : 0;
        c->SetRank(rank);
    }
}
