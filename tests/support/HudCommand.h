#pragma once
// Runs one script command on a scene body's current object with up to seven operands (the
// rest 0), as the interpreter hands them over; the body's answer (1 known, 0 unknown).
#include <cstdint>
#include <initializer_list>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

inline int32_t RunHudCommand(GAME_CETCObjectBase& body, int32_t opcode, std::initializer_list<int32_t> ops)
{
    int32_t operands[7] = {};
    int32_t i = 0;
    for (int32_t v : ops)
        if (i < 7)
            operands[i++] = v;
    return body.ExecCommand(opcode, operands);
}
