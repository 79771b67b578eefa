#pragma once
// The story selection screen of the older menu layer: the story main menu (prologue,
// opening, fourteen story characters, ending), the load menu (six story save slots), the
// story tips menu and the second tips menu, on the classic painter with the
// "gr_storyselect" images. Buttons 15 and 16 turn from one to the next in a ring; cancel
// never closes them. Nothing else opens them, and nothing in the game loads
// "gr_storyselect": they are tested in process, with the set loaded first for pictures.
#include <cstdint>

#include "TZSrc/Scene/Consumer/MenuItemManager.h"

// The page the story selection screen shows: 0 main, 1 load, 2 story tips, 3 tips.
struct StoryPageRecord {
    int32_t current = 0;
    int32_t previous = 0;
    int32_t frames = 0;
};
StoryPageRecord& GetStoryPageRecord();

// The fourteen story characters of the main menu: the menu text id ("STMN_" + code) and
// the load menu's name plate ("lname_" + code + "_0.hip"). Codes of the test content's
// own, listed in docs/consumer.md.
inline constexpr int32_t kStoryMenuCharacters = 14;
const char* GetStoryMenuCharacterCode(int32_t character);   // "" outside 0..13
// The load menu's name plate of a slot's story character: 0..13 their plates, 14..17 and
// any other number (-1: none) "dmy.hip".
const char* StoryNamePlateOf(int32_t character);

// What the four story menus share: the ring, the cancel and the frame.
class CStoryMenuBase : public CMenuItemManager {
public:
    CStoryMenuBase(const char* menuName, MenuItem* itemArray, int32_t count, int32_t page);

    int32_t OnOpen() override;
    int32_t OnClose() override;
    int32_t OnCancel() override;
    int32_t OnPageButton(int32_t side) override;
    int32_t PreUpdate() override;

    // The items and window settings, applied again every update.
    virtual void Build() = 0;

protected:
    void HoldFocus();
    // The frame, cursor and timing all four share.
    void SetWindow(const char* frame, int32_t style, int32_t priority);

private:
    int32_t page_;
};

class CStoryMainMenu final : public CStoryMenuBase {
public:
    static constexpr int32_t kItems = 17;
    CStoryMainMenu();
    void Build() override;
    MenuItem menuItems[kItems];
};

class CStoryLoadMenu final : public CStoryMenuBase {
public:
    static constexpr int32_t kItems = 17;
    static constexpr int32_t kSlots = 6;
    CStoryLoadMenu();
    void Build() override;
    int32_t OnDecide() override;
    int32_t OnButton14() override;
    int32_t IsInputSuspended() override;
    MenuItem menuItems[kItems];
    // The delete question the menu asked (its message window ticket; -1 none).
    int32_t deleteTicket = -1;
};

class CStoryTipsMenu final : public CStoryMenuBase {
public:
    static constexpr int32_t kItems = 8;
    CStoryTipsMenu();
    void Build() override;
    int32_t OnDecide() override;
    MenuItem menuItems[kItems];
};

class CTZWX_TipsMenu final : public CStoryMenuBase {
public:
    static constexpr int32_t kItems = 5;
    CTZWX_TipsMenu();
    void Build() override;
    int32_t OnDecide() override;
    MenuItem menuItems[kItems];
};
