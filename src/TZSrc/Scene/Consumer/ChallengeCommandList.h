#pragma once
// The challenge command list ("Mission Spec."): a wide list panel with one empty row that
// shows the controls guide "CTRL_ChallengeCommand" and the help line
// "TIPS_ChallengeCommand" while it has the focus; button 5 closes it. Opened only by the
// battle pause menu's "BTPM_ChallengeCommandDisplay" (OpenChallengeCommandList), which
// nothing in the game opens.
#include <cstdint>

#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"

class CChallengeCommandListManager final : public CMenuItemManager {
public:
    static constexpr int32_t kItems = 50;

    CChallengeCommandListManager();
    void BuildItems();

    int32_t OnOpen() override;
    int32_t OnButton5() override;
    int32_t IsGuideHidden() override;

    MenuItem menuItems[kItems];
    MenuListLayout layout;
};
