#pragma once
// The key controllers made at start-up (GAME_KeyControlerTable), as the game state and the
// save record's key accessors reach them. Install with SetKeyControllerAccess.
#include "QXLib/Input/KeyControllerAccess.h"

class GAME_KeyControllerAccess final : public IKeyControllerAccess {
public:
    // Pad 0-3's controller when it is a GAMEDX_BattleKeyControler; null otherwise.
    GAME_KeyControler* GetBattleKeyControler(int32_t pad) override;
    GAME_KeyControler* GetSystemKeyControler(int32_t index) override;
    // Pads 0-3 their own. The option controllers are held twice, in two tables of four
    // back to back, so pad 4 reaches pad 0's; other pads have none.
    GAME_KeyControler* GetOptionKeyControler(int32_t pad) override;
    // GAME_KeyControler::SetCode (nothing for a null controller).
    void SetCode(GAME_KeyControler* controller, int32_t bit, int32_t code) override;
    int32_t GetPadSettingCode(int32_t setting) override;
    // The pad's controller answers (pad 0 also with a connected keyboard); false for a pad
    // outside 0-3 or without controllers.
    bool IsPadConnected(int32_t pad) override;
};
