// What the items and characters in play tell and ask the match sequence: the rule's tuning
// of the crash ball's charge and of the drop and throw-in gravity (docs/items.md, "In
// play"), the ball and the goals, scoring and the match clock (docs/match.md, "The match
// sequence").
#include <algorithm>
#include <climits>
#include <cmath>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/game_StageObject.h"

namespace {

// Without a tuning (or with a zero in it) a full charge takes one second, the boost doubles
// the rate, a throw keeps nothing and gravity keeps its own strength.
constexpr int32_t kDefaultChargeFrames = 60;

const BasketTuning* Tuning(const MainGameSequenceManager& sequence)
{
    const game_GameRuleBase* rule = sequence.GetRule();
    return rule != nullptr ? rule->GetBasketTuning() : nullptr;
}

} // namespace

int32_t MainGameSequenceManager::GetChargeTime() const
{
    const BasketTuning* tuning = Tuning(*this);
    // The charge colour divides by the charge time: a tuning of 0 or less counts as none.
    return tuning != nullptr && tuning->spBallChargeFrame > 0 ? tuning->spBallChargeFrame : kDefaultChargeFrames;
}

float MainGameSequenceManager::GetChargeRate() const
{
    const BasketTuning* tuning = Tuning(*this);
    return tuning != nullptr && tuning->fourthSpChargeMag > 0.0f ? tuning->fourthSpChargeMag : 2.0f;
}

float MainGameSequenceManager::GetChargeCut() const
{
    const BasketTuning* tuning = Tuning(*this);
    return tuning != nullptr ? tuning->spBallReleaseChargeMax : 0.0f;
}

float MainGameSequenceManager::GetDropGravity() const
{
    const BasketTuning* tuning = Tuning(*this);
    return tuning != nullptr && tuning->dropGravityRate > 0.0f ? tuning->dropGravityRate : 1.0f;
}

float MainGameSequenceManager::GetThrowInGravity() const
{
    const BasketTuning* tuning = Tuning(*this);
    return tuning != nullptr && tuning->throwInGravityMult > 0.0f ? tuning->throwInGravityMult : 1.0f;
}

// ---- The ball and the goals, as the items and characters tell and ask the sequence ----

namespace {

// The owner of the shot orbit's event item (the hub's: the neutral record's index).
constexpr int32_t kOrbitOwner = 4;

game_GameRuleBasket* BasketRule(const MainGameSequenceManager& sequence)
{
    return GetGameType() == kGameTypeBasket ? dynamic_cast<game_GameRuleBasket*>(sequence.GetRule()) : nullptr;
}

const gameItemSlot* BasketBallSlot(const MainGameSequenceManager& sequence)
{
    game_GameRuleBasket* rule = BasketRule(sequence);
    return rule != nullptr ? dynamic_cast<const gameItemSlot*>(rule->GetBall()) : nullptr;
}

} // namespace

int32_t MainGameSequenceManager::GetBallState() const
{
    const gameItem* ball = BasketBallSlot(*this);
    return ball != nullptr ? ball->GetShotState() : -1;
}

int32_t MainGameSequenceManager::GetBasketBallKind() const
{
    const gameItem* ball = BasketBallSlot(*this);
    return ball != nullptr && ball->IsValid() ? ball->GetKind() : -1;
}

bool MainGameSequenceManager::IsBasketBallReady() const
{
    const gameItemSlot* ball = BasketBallSlot(*this);
    return ball != nullptr && ball->IsChargeFull();
}

void MainGameSequenceManager::OnBasketBallLost()
{
    if (game_GameRuleBasket* rule = BasketRule(*this))
        rule->OnBallLost();
}

void MainGameSequenceManager::OnDodgeBallLeft(int32_t id) { ForgetRedororeBall(id); }

void MainGameSequenceManager::CountVanishedBall()
{
    if (state != nullptr && state->frozen == 0)
        AddExtraBallEvent();
}

void MainGameSequenceManager::NotifyBallClockViolation(int32_t) { CountVanishedBall(); }

void MainGameSequenceManager::OnGoalAnimationEnded() { ResetBasketGoals(); }

void MainGameSequenceManager::ResetBasketGoals()
{
    if (game_GameRuleBasket* rule = BasketRule(*this))
        rule->ResetGoalStates();
}

void MainGameSequenceManager::RequestSpecialBallDisplay()
{
    if (GetGameType() == kGameTypeBasket)
        MainGameHud::GetInstance().basketExBallGuide.request = 1;
}

// The shot orbit's guide from the point to the top goal: half-way there, as long as the way
// and turned along it (docs/match.md, "Hub services: effects, items, the basketball and the
// stage").
void MainGameSequenceManager::SetShootOrbitPoint(const float point[3])
{
    game_EventManager* events = game_MainGameCommon::GetInstance()->GetEventManager();
    const game_StageObject* goal = GetGameType() == kGameTypeBasket ? GetTopBasketGoal() : nullptr;
    if (point == nullptr || events == nullptr || goal == nullptr || BasketBallSlot(*this) == nullptr)
        return;
    game_EventBase* guide = events->FindEventItem(kEventItemBallMarker, kOrbitOwner);
    if (guide == nullptr)
        return;
    const float dx = goal->GetPositionConst()[0] - point[0];
    const float dz = goal->GetPositionConst()[2] - point[2];
    guide->SetAreaParam0(dx * 0.5f);
    guide->SetAreaParam1(0.012f);
    guide->SetAreaParam2(dz * 0.5f);
    guide->SetScaleVector(std::sqrt(dx * dx + dz * dz), 1.0f, 1.5f);
    guide->SetRotation(0.0f, -std::atan2(dz, dx), 0.0f);
}

bool MainGameSequenceManager::IsWindAllowed() const
{
    return GetGameType() != kGameTypeBasket || GetRuleStateWord() != 0;
}

void MainGameSequenceManager::GetGoalPoint(int32_t, float out[3]) const
{
    out[0] = out[1] = out[2] = 0.0f;
    const game_GameRuleBasket* rule = BasketRule(*this);
    const game_StageObject* goal = rule != nullptr ? const_cast<game_GameRuleBasket*>(rule)->GetTopGoal() : nullptr;
    if (goal != nullptr)
        std::copy(goal->GetPositionConst(), goal->GetPositionConst() + 3, out);
}

// ---- Scoring and the clock ----

bool MainGameSequenceManager::EndsOnFirstScore() const { return GetGameType() == kGameTypeBasket && IsInExtraTime(); }

bool MainGameSequenceManager::IsBuzzerBeater() const
{
    return state != nullptr && GetGameType() == kGameTypeBasket && state->buzzerBeater != 0;
}

void MainGameSequenceManager::NotifyScoreReached(int32_t)
{
    game_GameRuleBasket* rule = BasketRule(*this);
    if (rule != nullptr && (rule->targetScore > 0 || IsInExtraTime()))
        rule->SetTimeUp();
}

void MainGameSequenceManager::NotifyScoreReachedEnd(int32_t)
{
    game_GameRuleBasket* rule = BasketRule(*this);
    if (state == nullptr || rule == nullptr || !rule->IsTimeUp())
        return;
    // The end display runs at once: the end countdown at its last value, its display
    // replaced by the game set.
    state->endCountdown = MainGameSequenceState::kCountdownGo;
    MainGameHud::GetInstance().StartEndDisplay();
}

int32_t MainGameSequenceManager::GetMatchClock() const
{
    const game_GameRuleBase* rule = GetRule();
    if (state == nullptr || rule == nullptr)
        return 1;
    switch (GetGameType()) {
    case kGameTypeKivtan:
        return rule->GetRemainingTime();
    case kGameTypeRedorore:
        return rule->GetTimeLimit();
    case kGameTypeBasket:
    case kGameTypeDidaz: {
        const int64_t left = static_cast<int64_t>(GetTimeLimit()) + GetLimitFrames() - GetPlayFrames();
        return static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    }
    default:
        return 1;
    }
}

int32_t MainGameSequenceManager::GetRestartByte() const
{
    const game_GameRuleBase* rule = GetRule();
    return rule != nullptr && GetGameType() == kGameTypeRun ? rule->GetBannerTrigger() : 0;
}

bool MainGameSequenceManager::IsPlayerFinished(int32_t player) const
{
    return state != nullptr && GetGameType() == kGameTypeRun && player >= 0 && player < 4 &&
           state->resultSet[player] != 0;
}

bool MainGameSequenceManager::HasResultDisplay() const { return MainGameHud::GetInstance().GetResultDisplay() != 0; }

int32_t MainGameSequenceManager::GetRankValue(int32_t player) const
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    const gameCharacter* c = characters != nullptr && player >= 0 && player < 4 ? characters->GetCharacter(player) : nullptr;
    return c != nullptr ? c->GetScoreRank() : 0;
}
