/*
 * Measures an eater's ratings from the plain value 70, so that a plain eater adds nothing to the
 * race.
 */
#include "TZSrc/Scene/MainGame/Didaz/DidazEaterStats.h"

#include "TZSrc/Character/gameCharacter.h"

namespace didaz {

namespace {

struct Ratings {
    int32_t speed = 70, stamina = 70, power = 70, konjo = 70, kashikosa = 70;
};

// Ratings under 70 count against the eater: power 85 gives (85 - 70) x 10 = 150, power 60 gives
// -100.
Ratings Of(const gameCharacter& eater)
{
    Ratings r;
    // Without character data the eater is plain (every rating 70).
    if (eater.GetWork() != nullptr && eater.GetData() != nullptr)
        eater.GetStatuses(&r.speed, &r.stamina, &r.power, &r.konjo, &r.kashikosa);
    return r;
}

} // namespace

int32_t GetEatingPower(const gameCharacter& eater) { return (Of(eater).power - 70) * 10; }
int32_t GetComboPower(const gameCharacter& eater) { return Of(eater).kashikosa - 70; }
int32_t GetRecoveryBonus(const gameCharacter& eater) { return (Of(eater).konjo - 70) * 5; }

} // namespace didaz
