#pragma once
// The older "Sound Options" menu: six volume lines and two buttons. A line's change is
// written to the system data at once and applied to the sound engine; the voice, system
// voice and background-effect lines play a sample first. Opened by the battle pause menu,
// the training menu and the story options window.
#include <cstdint>

#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"

class CBattleSoundOptionManager final : public CMenuItemManager {
public:
    static constexpr int32_t kItems = 8;
    static constexpr int32_t kVolumeLines = 6;
    enum : int32_t { kItemMaster = 0, kItemDefault = 6, kItemExit = 7 };

    CBattleSoundOptionManager();

    void BuildItems();

    int32_t OnOpen() override;
    int32_t OnDecide() override;
    int32_t OnValueChanged(int32_t item) override;

    MenuItem menuItems[kItems];
    MenuListLayout layout;

private:
    // Items 0 to 5 show the system data's volumes, clamped into their ranges.
    void ReadVolumes();
};

// The menu's pad is the main player's, or `pad` when it is not -1; then the menu opens.
void OpenBattleSoundOptions(int32_t pad);
