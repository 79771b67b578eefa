#pragma once
// The computer players' manager as the match holds it: manager 0 of the match's table. The
// computer players' subsystem builds it; until then it is declared only, and no match
// creates one unless a maker is installed (MainGameManagerMakers).
#include "TZSrc/Common/gameManager.h"

class game_AIManager : public gameDeclaredManager {
public:
    ~game_AIManager() override = default;
    // Reads the AI packages the match loader put into the file buffer table.
    virtual void LoadData() {}
};
