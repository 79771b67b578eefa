#pragma once
// The survival mode's table in the game state: two intrusive lists of survival entries
// (the entries themselves belong to the survival mode). The table owns the nodes linked
// into its lists and frees every one of them when it is torn down.
#include "QXLib/Core/QX_LooseList.h"

class GAME_CSurvivalTable {
public:
    GAME_CSurvivalTable() = default;
    GAME_CSurvivalTable(const GAME_CSurvivalTable&) = delete;
    GAME_CSurvivalTable& operator=(const GAME_CSurvivalTable&) = delete;
    virtual ~GAME_CSurvivalTable();

    // Frees every node of both lists.
    void Clear();

    QX_LooseList lists[2];
};
