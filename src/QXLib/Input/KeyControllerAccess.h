#pragma once
// What the game state and the save record's key accessors need of the key controllers:
// the system manager's controllers by pad, a controller's code entries, the pad-setting
// code table and the pads' connection state. The input subsystem installs the
// implementation; until then no controller exists and no pad is connected.
#include <cstdint>

class GAME_KeyControler;

class IKeyControllerAccess {
public:
    virtual ~IKeyControllerAccess() = default;
    // The battle key controller of pad 0..3 (a GAMEDX_BattleKeyControler); null otherwise.
    virtual GAME_KeyControler* GetBattleKeyControler(int32_t pad) = 0;
    // System key controller 0 (menu keys) or 1 (action keys); null otherwise.
    virtual GAME_KeyControler* GetSystemKeyControler(int32_t index) = 0;
    // The option key controller of pad 0..3; null otherwise.
    virtual GAME_KeyControler* GetOptionKeyControler(int32_t pad) = 0;
    // GAME_KeyControler::SetCode: one entry of the controller's code array (bit < 26).
    virtual void SetCode(GAME_KeyControler* controller, int32_t bit, int32_t code) = 0;
    // The device code of a pad setting (button number 0..30); 32 (no key) above 30.
    virtual int32_t GetPadSettingCode(int32_t setting) = 0;
    // Whether the pad is connected (pad 0 also with a connected keyboard).
    virtual bool IsPadConnected(int32_t pad) = 0;
};

IKeyControllerAccess& GetKeyControllerAccess();
// nullptr restores the inert access. The caller keeps ownership.
void SetKeyControllerAccess(IKeyControllerAccess* access);
