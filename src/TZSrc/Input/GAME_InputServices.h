#pragma once
// What the key controllers and key queries need from subsystems outside input: the game
// state's pads, the legacy menus' pad claims, the battle input record's online state, and
// the save record's key settings. Those subsystems install an implementation; the default
// answers as an offline game outside any legacy menu, with the built-in key settings.
#include <cstdint>

class GAME_KeyControler;

class GAME_InputServices {
public:
    virtual ~GAME_InputServices() = default;

    // Game state: the menu-pad word, the current pad, and the option key controller of a
    // pad (default: pads 0-3 their own, higher pads pad 0's, negative pads none).
    virtual int32_t GetMenuPad() { return 0; }
    // The current pad is asked only in the legacy pad menu's match mode 6. Kept neutral: the
    // game state keeps no current pad while the legacy menus' pad claims (below) are absent.
    virtual int32_t GetCurrentPad() { return 0; }
    virtual GAME_KeyControler* GetKeyControler(int32_t pad);

    // Battle input record. The own pad is asked only while an online battle runs: kept
    // neutral until the online match control keeps the local player's pad.
    virtual bool IsOnlineBattle() { return false; }
    virtual bool IsOwnPad(int32_t pad) { (void)pad; return false; }
    virtual bool IsNetworkGameMode() { return false; }

    // Legacy pad menu. Its pad claims are kept neutral (no pad claimed) until the legacy
    // menus' pad menu is built.
    virtual bool IsMatchMode6() { return false; }
    virtual bool ClaimsPad(int32_t pad) { (void)pad; return false; }
    virtual int32_t GetMode() { return 0; }

    // Save record: the 32-byte pad key row of pad 0-3 and the 32-byte action key set.
    virtual const uint8_t* GetPadKeyRow(int32_t pad);
    virtual const uint8_t* GetActionKeySet();
};

GAME_InputServices& GAME_GetInputServices();
// Installs the services (nullptr restores the defaults). The caller keeps ownership.
void GAME_SetInputServices(GAME_InputServices* services);
