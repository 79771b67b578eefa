#pragma once
// The list layout of the older menus: a menu that owns one is drawn as a framed column of
// rows (the list painter) instead of by the classic painter. Every frame the menu's update
// first runs MenuListLayout::Update (the cursor's row, the rows shown, highlights) and its
// draw MenuListLayout::Draw. The same painter draws the key-configuration screens: their
// title names the pad being configured, their rows the button bound to each action.
//
// Only the selectable items are rows, in item order. Images come from the resident set
// (the screen-adjust bars from the menu's own image set), texts are text requests of the
// localized-text layer and the title and subtitle are bitmap-font texts.
#include <cstdint>
#include <span>

#include "TZSrc/Scene/Consumer/MenuItemManager.h"

// Style flags (MenuListLayout::styleFlags).
constexpr uint32_t kListScreenAdjust = 0x1;       // the screen-adjust bars
constexpr uint32_t kListKeyConfig = 0x2;          // key-configuration title and binding rows
constexpr uint32_t kListKeyConfigScreen1 = 0x4;   // the key-configuration screen is 1 (else 0)
constexpr uint32_t kListTopAnchored = 0x10;       // posY is the panel's top, not its centre
constexpr uint32_t kListFromRight = 0x20;         // slides in from the right
constexpr uint32_t kListFocusFade = 0x80;         // dims the screen while the menu holds the focus
constexpr uint32_t kListScrollBarLeft = 0x100;
constexpr uint32_t kListNoCursorFrames = 0x200;
constexpr uint32_t kListNoShadow = 0x400;
constexpr uint32_t kListFrozen = 0x800;           // Update and Draw do nothing
constexpr uint32_t kListNumberedRows = 0x8000;    // "01", "02" ... and the save entries' dates as values
constexpr uint32_t kListNoLabel = 0x800000;
constexpr uint32_t kListNoLabel2 = 0x1000000;
constexpr uint32_t kListCheckMarks = 0x2000000;   // "custom_check.hip" in the mark column
constexpr uint32_t kListFixedHeight = 0x4000000;
constexpr uint32_t kListNoStar = 0x8000000;
constexpr uint32_t kListStampRows = 0x10000000;
constexpr uint32_t kListUpperLayer = 0x20000000;  // render layer 268 instead of 258
constexpr uint32_t kListCursorFixed = 0x40000000; // no cursor frames; up and down do not move the cursor
constexpr uint32_t kListStarMarks = 0x80000000u;  // "StarFrame"/"Star" glyphs in the mark column

// Extra flags (MenuListLayout::extraFlags).
constexpr uint32_t kListPageHints = 0x1;      // "L1"/"R1" hints, the title fitted into 580 pixels
constexpr uint32_t kListSubtitle = 0x2;
constexpr uint32_t kListKeyConfigScreen2 = 0x8;
constexpr uint32_t kListKeyConfigScreen3 = 0x10;

// The list painter's further item flags.
constexpr uint32_t kItemOnOff = 0x400;              // the value reads "ON" or "OFF"
constexpr uint32_t kItemVoiceOnOff = 0x800;         // "VOICE_ON" or "VOICE_OFF"
constexpr uint32_t kItemLabelRed = 0x2000;          // the label reads "R" (and "G", "B" below)
constexpr uint32_t kItemLabelGreen = 0x4000;
constexpr uint32_t kItemLabelBlue = 0x8000;
constexpr uint32_t kItemVersionLabel = 0x20000;     // the version label of the value
constexpr uint32_t kItemVersionOrZero = 0x40000;    // value 0 by name, else the version label of value - 1
constexpr uint32_t kItemAnyAtMinimum = 0x80000;     // "NTWK_AnyV0" at the minimum
constexpr uint32_t kItemNumbered = 0x100000;        // "#01" ("01" in French, Italian, German, Spanish)
constexpr uint32_t kItemOnlineValue = 0x400000;     // the configured online value's version label
constexpr uint32_t kItemListWidgets = 0x800000;     // the row draws its widgets
constexpr uint32_t kItemNoValue = 0x40000000;
constexpr uint32_t kItemNeverChanged = 0x80000000u; // the value is never marked as changed

// What the owning menu shows by number: the icon-name table (by an item's iconIndex, from
// the resident set), the per-id image table (by item id, scene textures) and the per-id name
// table (by item id, text ids). A number outside its table shows nothing.
struct MenuListTables {
    std::span<const char* const> iconNames;
    std::span<const char* const> idImages;
    std::span<const char* const> idNames;
};

struct MenuListLayout {
    static constexpr int32_t kLayer = 258;
    static constexpr int32_t kUpperLayer = 268;

    int32_t posY = 345;
    int32_t posX = 95;
    int32_t headerHeight = 57;
    int32_t rowHeight = 38;
    int32_t rowsPerPage = 12;
    int32_t titleOffsetX = -1;
    int32_t rowInset = 4;
    int32_t textOffsetX = 0;
    int32_t valueColumnPercent = 50;
    int32_t width = 740;
    int32_t fixedHeight = 740;
    int32_t userWord = 40;
    CMenuItemManager* owner = nullptr;
    float colourR = 1.0f, colourG = 1.0f, colourB = 1.0f;
    int32_t selectableCount = 0;
    uint32_t styleFlags = 0;
    uint32_t extraFlags = 0;
    int32_t cursorRow = 0;
    int32_t topRow = 0;
    float smoothTop = 0.0f;
    int32_t focusFade = 0;       // 0..12
    String64 title;
    String64 subtitle;
    int32_t subtitleHeight = 55;
    const MenuListTables* tables = nullptr;

    // Both strings empty, then Reset.
    MenuListLayout() { Reset(); }

    // Flags, owner, rows, scroll and fade back to 0, the panel white, then SetDefaults.
    void Reset();
    // The default column (the values above).
    void SetDefaults();
    void SetStyleFlags(uint32_t bits) { styleFlags |= bits; }
    void SetExtraFlags(uint32_t bits) { extraFlags |= bits; }
    uint32_t TestStyleFlags(uint32_t mask) const { return styleFlags & mask; }
    uint32_t TestExtraFlags(uint32_t mask) const { return extraFlags & mask; }

    // First in the menu's update: the cursor's row, the rows shown following it, the eased
    // top row, the focus fade and the rows' highlight and bounce.
    void Update(CMenuItemManager& menu);
    // The list painter.
    void Draw();
};
