#pragma once
// The base of the older menus: a named list of items with one cursor. A menu reads the pad
// itself (under its name as exclusive UI name), moves its cursor along the links between
// items, steps item values left and right, reports every event to its derived class through
// the virtual operations, and draws itself every frame: with the classic painter, or with
// the list painter when it owns a MenuListLayout (MenuListLayout.h).
//
// Every menu registers in MenuRegistry when it is constructed; the consumer layer's update
// runs UpdateAllMenus once a frame (updating and drawing every open menu in registry order)
// and its reset DeactivateAllMenus. The game's menus are built once, at start-up, in the
// order of LegacyMenus.h, and live for the whole run.
//
// Positions are pixels of the legacy 1280 x 768 layout; a menu's `depth` is the render
// layer of its sprites and texts.
#include <cstdint>

#include "TZSrc/Scene/Consumer/cons_Name32.h"

struct TextTransform;
class cons_Base;
class CMenuItemManager;
struct MenuListLayout;

// A text of at most 63 characters in 64 bytes, the rest zero.
struct String64 {
    char text[64] = {};

    // Copies at most 63 characters and zero-fills the rest; a null source zero-fills it all.
    void Assign(const char* source);
    const char* c_str() const { return text; }
    bool empty() const { return text[0] == 0; }
};

// Behaviour flags of a menu (CMenuItemManager::flags).
constexpr uint32_t kMenuKeepsExclusiveName = 0x1;   // does not push or pop its name when it opens or closes
constexpr uint32_t kMenuDimsScreen = 0x2;           // the classic painter darkens the screen behind it
constexpr uint32_t kMenuCancelStaysOpen = 0x4;      // cancel calls OnCancel without closing
constexpr uint32_t kMenuButton6Cancels = 0x8;       // button 6 is a second cancel (else OnButton6)
constexpr uint32_t kMenuHelpShowsName = 0x10;       // the help line shows the menu's name
constexpr uint32_t kMenuRepeatWraps = 0x20;         // held up and down repeat across the wrap of the list
constexpr uint32_t kMenuNoGuide = 0x40;             // no controls guide and no help line
constexpr uint32_t kMenuIgnoresCancel = 0x80;       // the cancel button does nothing (and ends the button tests)
constexpr uint32_t kMenuNoCloseHook = 0x100;
constexpr uint32_t kMenuNoOpenHook = 0x200;
constexpr uint32_t kMenuIgnoresPad = 0x400;

// Item flags (MenuItem::flags). The list painter reads further bits (MenuListLayout.h).
constexpr uint32_t kItemSelectable = 0x1;
constexpr uint32_t kItemGauge = 0x2;            // value shown as a number with a gauge (list: a slider)
constexpr uint32_t kItemSwitch = 0x4;           // on/off images (list: icon and label from the per-id tables)
constexpr uint32_t kItemStepsValue = 0x8;       // left and right step the value
constexpr uint32_t kItemSilentStep = 0x10;
constexpr uint32_t kItemNoLabel = 0x40;
constexpr uint32_t kItemValueText = 0x80;       // the value is valueText, without arrows
constexpr uint32_t kItemValueLine = 0x200;      // label, value and arrows; left and right step the value
constexpr uint32_t kItemCustomOnly = 0x200000;  // drawn by DrawCustomItem alone
constexpr uint32_t kItemGuideOk = 0x1000000;    // the guide offers "_OK" on a value line too
constexpr uint32_t kItemGuideNoOk = 0x2000000;
constexpr uint32_t kItemGuideNoBack = 0x8000000;
constexpr uint32_t kItemGuideLeftRight = 0x10000000;
constexpr uint32_t kItemGuideNoLeftRight = 0x20000000;

// No neighbour in that direction.
constexpr int32_t kMenuLinkNone = 2147483647;

// Directions of the cursor and of the held-direction word.
enum MenuDirection : int32_t {
    kMenuDirNone = -1,
    kMenuDirUp = 0,
    kMenuDirDown = 1,
    kMenuDirLeft = 2,
    kMenuDirRight = 3,
};

// A decoration drawn with an item.
struct MenuItemWidget {
    enum Kind : int32_t { kNone = 0, kImage = 1, kText = 2, kIcon = 3 };
    static constexpr int32_t kUnderLabel = 10;
    static constexpr int32_t kOverLabel = 20;

    int32_t kind = kNone;
    String64 name;       // image name, text id or glyph name
    String64 nameOff;    // the variant on rows without the cursor (images and glyphs)
    float offsetX = 0.0f, offsetY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;   // the list painter's scale of an image
    int32_t centred = 1;                  // an image is centred on its position; a text's align
    int32_t layer = kUnderLabel;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t depth = -1;                   // render layer; -1: the menu's
    const cons_Base* imageSet = nullptr;  // null: the item's
    int32_t imageHandle = -1;             // texture of an image in the list painter; -1 none
    int32_t pulse = 0;                    // full strength on every row, with a pulsing copy
    uint32_t textStyle = 0;
};

struct MenuItem {
    static constexpr int32_t kWidgets = 20;
    static constexpr int32_t kEnabledValues = 60;

    uint32_t flags = 0;
    int32_t value = 0;
    int32_t highlight = 0;      // 0..5: rises while the cursor is on the item
    int32_t leftFlash = 0;      // 1 when the value steps down, then counts up
    int32_t rightFlash = 0;
    String64 name;              // label text id; the help text id is name + "T"
    int32_t initialValue = 0;
    int32_t maxValue = 0;
    int32_t minValue = 0;
    int32_t id = 0;
    int32_t linkLeft = 0, linkRight = 0, linkUp = 0, linkDown = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    String64 backImage;
    String64 frontImage;
    const cons_Base* imageSet = nullptr;
    int32_t extra1 = 0;
    int32_t labelAlign = 0;     // 1: the label is centred in the rectangle
    float labelOffsetX = 0.0f;
    float gaugeExtent = 0.0f;
    int32_t stateWord = 1;
    String64 switchImages[4];   // two for the cursor row, two for the others
    char valueText[32] = {};
    int32_t colourStyle = 0;    // 0 normal, 1 half, 2 black, 3 red, 4 green, 5 blue only
    MenuItemWidget widgets[kWidgets];
    float visibility = 1.0f;
    int32_t iconIndex = 0;      // the list painter's icon-name table entry; 0 none
    // Per value from minValue: 0 skips it. Every value is enabled from the start, so that a
    // first set-up in mode 2 keeps a value already given (rather than finding none enabled).
    uint8_t valueEnabled[kEnabledValues] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    float rowAlpha = 0.0f;
    float rowBounce = 0.0f;
    int32_t extra2 = 0, extra3 = 0, extra4 = 0;

    // Value modes of Setup.
    enum ValueMode : int32_t { kValueInitial = 0, kValueClamped = 2 };

    // Stores the arguments; the value by mode (0: initialValue; 2: the current value
    // clamped into the range, or the first enabled value when the clamped one is disabled;
    // others keep it); flashes, highlight and label placement cleared; flags 0x2, 0x8,
    // 0x200, 0x40 cleared and 0x1 set; widgets, back and front images and icon reset; every
    // value enabled.
    void Setup(const char* itemName, int32_t initial, int32_t maximum, int32_t minimum, int32_t itemId, int32_t left,
               int32_t right, int32_t up, int32_t down, int32_t px, int32_t py, int32_t w, int32_t h,
               const cons_Base* set, int32_t valueMode, int32_t style, int32_t e1, int32_t e2, int32_t e3, int32_t e4);
    void SetFlags(uint32_t bits) { flags |= bits; }
    void ClearFlags(uint32_t bits) { flags &= ~bits; }
    bool IsSelectable() const { return (flags & kItemSelectable) != 0; }
    // 1 for values 60 or more above minValue; 0 below minValue.
    int32_t IsValueEnabled(int32_t v) const;
    // No enabled value below (above) the current one within the range.
    bool IsAtLowEnd() const;
    bool IsAtHighEnd() const;
    // The link in a direction.
    int32_t LinkOf(int32_t direction) const;

    // The classic painter's item and its widgets of one layer (MenuPainter.cpp).
    void Draw(const TextTransform& transform, int32_t isCursorItem, int32_t reserved, CMenuItemManager& menu);
    void DrawWidgets(const TextTransform& transform, int32_t layer, float z, float alpha, int32_t depth,
                     int32_t isCursorItem, CMenuItemManager& menu);
};

class CMenuItemManager {
public:
    // Construction values of the fields, then the menu joins the registry.
    CMenuItemManager();
    // Leaves the registry (the game's menus live for the whole run; tests build their own).
    virtual ~CMenuItemManager();
    CMenuItemManager(const CMenuItemManager&) = delete;
    CMenuItemManager& operator=(const CMenuItemManager&) = delete;

    // The hooks, in this order; the base bodies do nothing and answer 0.
    virtual int32_t OnOpen() { return 0; }
    virtual int32_t OnClose() { return 0; }
    virtual int32_t OnDecide() { return 0; }
    virtual int32_t OnCancel() { return 0; }
    virtual int32_t OnButton11() { return 0; }
    virtual int32_t OnButton14() { return 0; }
    virtual int32_t OnPageButton(int32_t) { return 0; }
    virtual int32_t OnButton17() { return 0; }
    virtual int32_t OnButton18() { return 0; }
    virtual int32_t OnButton5() { return 0; }
    virtual int32_t OnButton6() { return 0; }
    virtual int32_t OnValueChanged(int32_t) { return 0; }
    virtual int32_t OnCursorMoved(int32_t) { return 0; }
    virtual int32_t PreUpdate() { return 0; }
    virtual int32_t IsInputSuspended() { return 0; }
    virtual int32_t PostUpdate() { return 0; }
    virtual int32_t DrawOverlay(const TextTransform&) { return 0; }
    virtual int32_t IsGuideHidden() { return 0; }
    virtual int32_t DrawCustomItem(const TextTransform&, uint32_t, int32_t, int32_t, int32_t) { return 0; }
    virtual int32_t OnValueDecreased(int32_t) { return 0; }
    virtual int32_t OnValueIncreased(int32_t) { return 0; }
    virtual int32_t OnLeft() { return 0; }
    virtual int32_t OnRight() { return 0; }
    virtual int32_t Reserved23() { return 0; }
    virtual int32_t Reserved24() { return 0; }
    virtual int32_t DrawListOverlay() { return 0; }

    void Register();
    // Name, items (the menu keeps the pointer), count, image set and list layout (null: the
    // classic painter). The cursor goes to 0 and the eased frame and input words are
    // cleared; a layout gets its default geometry, the name as its title and no subtitle.
    void Setup(const char* menuName, MenuItem* itemArray, int32_t count, const cons_Base* set, MenuListLayout* layout);
    // Opens (non-zero) or closes (0) the menu; a close in progress completes first.
    void SetActive(int32_t value);
    void SetFlags(uint32_t bits) { flags |= bits; }
    void RestartFlash() { flashTimer = 0; }
    // The menu's name (cut at 31 characters, as it is pushed) is the top exclusive UI name.
    bool HasFocus() const;
    void SelectFirstItem();
    void SelectFirstItemKeepScroll();
    MenuListLayout* GetListLayout() const { return listLayout; }
    // One frame of an open menu (UpdateAllMenus only).
    void Update();
    // Paints the open menu and hands its guide and help line over (MenuPainter.cpp).
    void Draw();
    // Steps the item's value by -1 or +1 over disabled values, wrapping within the range.
    void StepValue(MenuItem& item, int32_t delta);
    // The cursor's item; null when the cursor is outside the items.
    MenuItem* CursorItem() const;
    // The classic painter's cursor image over the eased cursor frame.
    void DrawCursor(const char* image, float z, int32_t layer, int32_t blend, const TextTransform& transform);
    // The name as it is pushed and compared: at most 31 characters.
    Name32 FocusName() const { return MakeName32(name.text); }

    uint32_t flags = 0;
    int32_t active = 0;
    String64 name;
    MenuItem* itemsBase = nullptr;
    MenuItem* items = nullptr;
    int32_t itemCount = 0;
    int32_t cursor = 0;
    const cons_Base* imageSet = nullptr;
    float cursorFrame[4] = {};   // eased x, y, width, height
    int32_t visibleBottom = 9999;
    int32_t visibleTop = -9999;
    int32_t scrollY = 0;
    String64 cursorImage;
    int32_t cursorOnTop = 0;
    int32_t cursorStyle = 0;
    float cursorPadW = 0.0f, cursorPadH = 0.0f;
    String64 frameImage;
    float frameX = 0.0f, frameY = 0.0f, frameW = 0.0f, frameH = 0.0f;
    int32_t frameDepth = -1;
    int32_t openFrames = 0;
    int32_t frameCounter = 0;
    int32_t focusHoldoff = 0;
    int32_t closeTimer = 0;
    int32_t closeDelay = 0;
    int32_t closing = 0;
    String64 backImage;
    int32_t backX = 640, backY = 384;
    int32_t drawPriority = 0;
    int32_t frameStyle = 0;
    int32_t userWord1 = 0;
    int32_t transition = 0;      // 0 none, 1 from the right, 2 from the left, 11 drop
    int32_t depth = 224;
    void* userPointer = nullptr;
    int32_t decideTimer = kTimerCap;      // frames since the last decide, up to 9999
    int32_t flashTimer = kTimerCap;       // frames since RestartFlash
    int32_t cursorMoveTimer = kTimerCap;  // frames since the cursor last moved
    int32_t userWord2 = 0;
    int32_t directionLock = 0;
    int32_t rowAnimation = 0;    // 0 wave, 1 pop, other none
    float waveStep = 2.0f;
    int32_t wavePeriod = 24;
    int32_t waveDelay = 14;
    int32_t pad = -100;
    int32_t itemsHidden = 0;
    int32_t userWords[5] = {};
    MenuListLayout* listLayout = nullptr;
    int32_t heldDirection = kMenuDirNone;
    int32_t holdCount = 0;
    int32_t waitRelease = 0;
    int32_t horizontalLock = 0;
    int32_t verticalLock = 0;

    static constexpr int32_t kTimerCap = 9999;

private:
    void ReadDirection();
    void Move(int32_t direction, int32_t remembered);
    void StopRepeat();
    void ReadButtons();
    void Cancel();
    void DrawClassic();
    void HandGuideOver();
    void ReportOverflow();

    bool overflowPending_ = false;

    // Whether UpdateAllMenus ran the menu last frame (its "menus: <name> on/off" trace).
    bool tracedRunning_ = false;
    friend void UpdateAllMenus();
    friend void DeactivateAllMenus();
};

// The menus in registration order (sorted by draw priority on the first frame).
struct MenuRegistry {
    static constexpr int32_t kCapacity = 100;

    CMenuItemManager* menus[kCapacity] = {};
    int32_t count = 0;
    // 1 until the first UpdateAllMenus sorts the registry.
    int32_t sortPending = 1;

    static MenuRegistry& Get();
};

// Once a frame: the first frame sorts the registry by draw priority (an exchange sort, equal
// priorities keep their order); then every open menu is updated and drawn, in order. A
// menu that starts or stops being run writes "menus: <name> on" or "... off" on stderr.
void UpdateAllMenus();
// Every registered menu closed at once: no focus change, hook or sound.
void DeactivateAllMenus();
