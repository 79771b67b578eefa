/*
 * A match returns true up through all the callers, which ends the search after one change; without
 * a match nothing moves.
 */
#include "TZSrc/Scene/VantoMainMenu/AddOffsetYByDrawKind.h"

#include "TZSrc/Scene/GAME_CETCObjParam.h"

bool AddOffsetYByDrawKind(GAME_CETCObjParam& object, int32_t kind, float amount)
{
    if (object.stateWord == kind) {
        object.offset[1] += amount;
        return true;
    }
    for (GAME_CETCObjParam* child : object.children)
        if (child && AddOffsetYByDrawKind(*child, kind, amount))
            return true;
    return false;
}
