// What the items in play ask of the match sequence: the rule's tuning of the crash ball's
// charge and of the drop and throw-in gravity (docs/items.md, "In play").
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBasket.h"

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
