/*
 * Empties both lists on request and once more at destruction.
 */
#include "TZSrc/GameState/GAME_CSurvivalTable.h"

GAME_CSurvivalTable::~GAME_CSurvivalTable()
{
    Clear();
}

void GAME_CSurvivalTable::Clear()
{
    for (QX_LooseList& list : lists)
        list.DeleteAll();
}
