#pragma once
// The menu bodies' class commands that move the current object by an offset chosen for the
// game language, so that one script lays out texts of different lengths: five operands, for
// Japanese, English (and French, Italian, German, Spanish), traditional Chinese, simplified
// Chinese and Korean, in thousandths of a unit.
#include <cstdint>

class GAME_CETCObjectBase;

// The operand of the language: 0 a; 1, 5, 6, 7, 8 b; 2 c; 4 d; 3 e. False for any other.
bool PickLanguageOperand(int32_t language, const int32_t operands[5], int32_t* chosen);
// The current object's x (or y) moved by the operand of the save's language (the common
// add-position command); nothing for a language outside the table. Answers 1.
int32_t MoveObjectByLanguage(GAME_CETCObjectBase& body, bool vertical, const int32_t operands[5]);
