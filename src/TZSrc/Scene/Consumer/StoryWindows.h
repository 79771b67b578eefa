#pragma once
// The five list windows of the story's option screen: the story options ("Story Options"),
// from which the character option ("Character Option") and help ("Help") windows open;
// the story save window ("Save"), which the save sequence opens for its slot choice; and
// the colour window ("Color Setting").
//
// Nothing in the game opens the story options or the colour window yet: the story engine
// will ask IsStoryOptionMenuOpen every frame. The save window is the save sequence's story
// window (SetSaveSequenceStoryWindow), opened by its slot-choice state.
#include <cstdint>

#include "TZSrc/Scene/Consumer/MenuItemManager.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"

class CStoryOptionManager final : public CMenuItemManager {
public:
    static constexpr int32_t kItems = 10;
    enum : int32_t {
        kItemMessageSpeed = 0, kItemNameVisible = 1, kItemSkipMode = 2, kItemSoundOption = 3,
        kItemCharacterSetting = 4, kItemHelp = 5, kItemSave = 6, kItemDefault = 7, kItemReturnToSelect = 8,
        kItemExit = 9,
    };

    CStoryOptionManager();
    void BuildItems();

    int32_t OnOpen() override;
    int32_t OnDecide() override;
    int32_t OnButton5() override;
    int32_t OnValueChanged(int32_t item) override;
    int32_t IsInputSuspended() override;

    MenuItem menuItems[kItems];
    MenuListLayout layout;

private:
    // Items 0 to 2 show the three story option words, clamped into their ranges.
    void ReadOptions();
    int32_t Ticket() const;
};

class CCharacterOptionManager final : public CMenuItemManager {
public:
    static constexpr int32_t kItems = 34;
    enum : int32_t { kItemDefault = 32, kItemExit = 33 };

    CCharacterOptionManager();
    void BuildItems();

    int32_t OnDecide() override;
    int32_t OnButton5() override;

    MenuItem menuItems[kItems];
    MenuListLayout layout;
};

class CStoryHelpManager final : public CMenuItemManager {
public:
    static constexpr int32_t kItems = 34;
    static constexpr int32_t kPages = 5;

    CStoryHelpManager();
    void BuildItems();

    int32_t OnOpen() override;
    int32_t OnDecide() override;
    int32_t OnButton5() override;

    MenuItem menuItems[kItems];
    MenuListLayout layout;
};

class CAdvSaveWindowManager final : public CMenuItemManager {
public:
    static constexpr int32_t kItems = 40;

    CAdvSaveWindowManager();
    void BuildItems();

    int32_t OnOpen() override;
    int32_t OnDecide() override;
    int32_t IsGuideHidden() override;

    // The slot decided; -1 after every build (so a cancelled choice leaves -1).
    int32_t chosenSlot = -1;
    MenuItem menuItems[kItems];
    MenuListLayout layout;
};

class CColorWindowManager final : public CMenuItemManager {
public:
    static constexpr int32_t kItems = 5;

    CColorWindowManager();
    void BuildItems();

    int32_t OnButton5() override;

    // The colour table's entry the window shows.
    int32_t colourIndex = 0;
    MenuItem menuItems[kItems];
    MenuListLayout layout;
};

// The save window for the save sequence.
void OpenStorySaveWindow(int32_t active);
int32_t IsStorySaveWindowOpen();
int32_t GetChosenStorySaveSlot();
// The story options window's active word.
int32_t IsStoryOptionMenuOpen();
// Installs the save window as the save sequence's story window.
void InstallStorySaveWindow();
