#pragma once
// The in-battle pause menu ("Pause Menu"). Four of its base words are the game-wide pause
// words (TZSrc/Legacy/BattlePauseWords.h): `active` is the paused flag, `pad` the pad of
// the player who paused, userWords[3] the retire request and userWords[4] the story branch
// flag.
//
// The match's own pause handling writes the paused flag every frame, so while the game is
// paused the menu registry runs this menu as constructed: no items, its layout frozen, no
// focus and nothing drawn. Its opened form (SetActive (1): items by the kind of battle)
// is complete but nothing in the game opens it.
#include <cstdint>
#include <span>

#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"

// The battle classes and the items each shows (besides "BTPM_SoundOption", shown in every
// class, and "BTPM_RankMatchMenu", added by the matching status).
struct BattlePauseClass {
    int32_t battleClass;
    std::span<const int32_t> items;
};
// The class of the mode word; `online` (an online battle runs) gives class 4 whatever the
// mode.
BattlePauseClass BattlePauseClassOf(int32_t modeWord, bool online);
// Whether the online matching status (1 or 5) offers the rank match menu item.
bool IsRankMatchOffered();

class CBattlePauseMenu final : public CMenuItemManager {
public:
    static constexpr int32_t kItems = 36;
    // Items the pause menu names by number.
    enum : int32_t {
        kItemSoundOption = 19,
        kItemRankMatchMenu = 34,
        kItemReturnToMainMenu = 32,
        kItemExit = 35,
    };

    CBattlePauseMenu();

    // The items of the current kind of battle and the window around them; the number of
    // items shown.
    int32_t BuildItems();

    int32_t OnOpen() override;
    int32_t OnDecide() override;
    int32_t OnCancel() override;
    int32_t OnButton5() override;
    int32_t OnButton6() override;
    int32_t PreUpdate() override;
    int32_t IsInputSuspended() override;

    // Set when an item that ends the menu was chosen: it closes once the decide and cancel
    // buttons are up.
    int32_t decided = 0;
    // The confirm window the menu asked (its ticket; -1 none).
    int32_t confirmTicket = -1;

    MenuItem menuItems[kItems];
    MenuListLayout layout;

private:
    void End();
    void AskConfirm(const char* textId);
};
