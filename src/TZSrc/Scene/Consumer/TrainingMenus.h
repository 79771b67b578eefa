#pragma once
// The training mode's menus in the older layer: the training pause menu ("Pause Menu", 15
// entries on the list painter) and the quick-change window, with the memory-save window
// beside them. Nothing in the game opens any of them (the training mode is game mode 6,
// which nothing sets); they are built with the other older menus and tested in process.
// The debug input block reads the training menu's active word and the quick-change bit.
#include <cstdint>

#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"

class CTrainingGeneral final : public CMenuItemManager {
public:
    static constexpr int32_t kEntries = 15;
    enum : int32_t {
        kEntryEvent = 0, kEntryCharacter = 5, kEntryCommandList = 6, kEntryButtonSetting = 7, kEntrySound = 8,
        kEntryMenuHide = 9, kEntryDefault = 10, kEntryCharacterSelect = 11, kEntryTopExit = 12,
        kEntryRankMatch = 13, kEntryClose = 14,
    };

    CTrainingGeneral();
    // The entries and the window; "BTPM_RankMatchMenu" is selectable only when, now, no
    // online battle runs and the online matching status is 1 or 5.
    void Build();

    int32_t OnOpen() override;
    int32_t OnClose() override;
    int32_t OnDecide() override;
    int32_t OnButton5() override;
    int32_t OnButton6() override;
    int32_t PreUpdate() override;

    MenuListLayout ownLayout;
    MenuItem entries[kEntries];
    // 1 once one of the entries 0 to 5 was chosen; the training scene would read it.
    int32_t requestFlag = 0;
    // The question the menu asked (its message window ticket; -1 none).
    int32_t questionTicket = -1;

private:
    void Ask(const char* textId);
};

CTrainingGeneral& GetTrainingGeneral();

// The timing the training windows share: close delay 8, draw priority 402, no controls
// guide and no help line.
void TrainingWindowSetup(CMenuItemManager& window);

class CTrainingQuickChangeWindow final : public CMenuItemManager {
public:
    static constexpr int32_t kEntries = 128;

    CTrainingQuickChangeWindow();
    ~CTrainingQuickChangeWindow() override = default;

    int32_t OnDecide() override;
    int32_t OnButton5() override;

    MenuListLayout layout;
    MenuItem entries[kEntries];
};

CTrainingQuickChangeWindow& GetTrainingQuickChangeWindow();

// The memory-save window: a record without a base, zero but for its table of operations.
class CTrainingMemorySaveWindow {
public:
    virtual ~CTrainingMemorySaveWindow() = default;
};

CTrainingMemorySaveWindow& GetTrainingMemorySaveWindow();
