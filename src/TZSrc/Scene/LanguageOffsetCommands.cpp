/*
 * Moves a menu object by an amount that depends on the save's language. One function maps the
 * language number to one of five operands, and the other hands that amount to the object's common
 * command for x or y.
 */
#include "TZSrc/Scene/LanguageOffsetCommands.h"

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"

// The common commands that add to the object's x and y position.
static constexpr int32_t kLanguageMoveOpcodeX = 58;
static constexpr int32_t kLanguageMoveOpcodeY = 60;

// Writes chosen only when it answers true.
bool PickLanguageOperand(int32_t language, const int32_t operands[5], int32_t* chosen)
{
    switch (language) {
    case 0:
        *chosen = operands[0];
        return true;
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
        *chosen = operands[1];
        return true;
    case 2:
        *chosen = operands[2];
        return true;
    case 4:
        *chosen = operands[3];
        return true;
    case 3:
        *chosen = operands[4];
        return true;
    default:
        return false;
    }
}

int32_t MoveObjectByLanguage(GAME_CETCObjectBase& body, bool vertical, const int32_t operands[5])
{
    int32_t amount = 0;
    // A language outside 0 to 8 has no operand: the object stays where it is and the answer is
    // still 1.
    if (!PickLanguageOperand(CSaveDataManager::GetInstance()->GetLanguage(), operands, &amount))
        return 1;
    const int32_t move[7] = {amount, 1, 0, 0, 0, 0, 0};
    return body.RunCommon(vertical ? kLanguageMoveOpcodeY : kLanguageMoveOpcodeX, move);
}
