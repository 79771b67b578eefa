#pragma once
// What an eater's character data gives the eating race, from its ratings (speed, stamina,
// power, konjo, kashikosa; 70 is the plain value): the eating power (power - 70) x 10, the
// base bite bonus; the combo power kashikosa - 70, multiplied by the combo gauge in a bite;
// the recovery bonus (konjo - 70) x 5, added to the energy a finished dish gives.
#include <cstdint>

class gameCharacter;

namespace didaz {

int32_t GetEatingPower(const gameCharacter& eater);
int32_t GetComboPower(const gameCharacter& eater);
int32_t GetRecoveryBonus(const gameCharacter& eater);

} // namespace didaz
