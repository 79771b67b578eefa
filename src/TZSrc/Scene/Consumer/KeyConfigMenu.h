#pragma once
// The older key configuration: four screens, one a player, each changing which pad button
// performs each in-game action of that player's pad. OpenKeyConfigMenu (LegacyOptionWindows.h,
// whose hook the consumer layer installs) opens all four for one pad; other pads join an
// idle screen with button 5 (start); the consumer layer's update runs UpdateKeyConfig,
// which keeps the guides and closes everything once every screen is idle.
//
// The bindings are the system data's pad key rows (32 bytes a pad): byte s holds the button
// number of action slot s; slots 0 to 10 take part in swapping, the screens show 0 to 6.
// Every change of a binding writes "keyconfig: pad P slot S = B" on stderr.
#include <cstdint>

#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"

class CKeyConfigMenu final : public CMenuItemManager {
public:
    static constexpr int32_t kItems = 13;
    static constexpr int32_t kFirstActionRow = 6;
    enum : int32_t { kItemExit = 0, kItemDefault = 1 };

    explicit CKeyConfigMenu(int32_t screen);

    // Items, window and layout; run on opening and every frame while open, so the rows
    // follow the screen's pad (no labels and no cursor while the screen is idle).
    void BuildItems();

    int32_t OnOpen() override;
    int32_t OnClose() override;
    int32_t OnDecide() override;
    int32_t OnCancel() override;
    int32_t OnButton5() override;
    int32_t PreUpdate() override;
    int32_t IsInputSuspended() override;

    int32_t screenIndex = 0;
    MenuItem menuItems[kItems];
    MenuListLayout layout;

private:
    // The pad of this screen (0 while it is idle).
    int32_t ScreenPadOrZero() const;
    void BecomeIdle();
};

// Opens the four screens for the pad and takes the exclusive UI name "KeyConfigMenu".
void OpenKeyConfigScreens(int32_t pad);
// While "KeyConfigMenu" is on top and the configuration is open: every screen idle and
// closed, the name popped.
void CloseKeyConfigMenus();
// The top exclusive UI name is "KeyConfigMenu".
bool IsKeyConfigOnTop();
// The pad configured on screen 0..3; -1 while that screen is idle (and for other numbers).
int32_t GetKeyConfigScreenPad(int32_t screen);
// The per-frame controller (the consumer layer's key-configuration step).
void UpdateKeyConfig();
// Frames during which the pad cannot join a screen (0..3; 0 for other pads).
int32_t GetKeyConfigJoinCooldown(int32_t pad);
// Every word back to program start: all screens idle, done 0, no cooldown (tests).
void ResetKeyConfigForTests();

// The screens, 0 to 3.
CKeyConfigMenu& GetKeyConfigScreen(int32_t screen);
