/*
 * Sets up four story menu pages and turns between them in a ring. Each page hands its item array
 * and page number to the shared base, which holds the window settings and the open, close, cancel
 * and page-turn handling. Build writes the items and the window; it runs in the constructor, on
 * opening and in PreUpdate, so a change made elsewhere to something it sets lasts only until the
 * next run. Opening also updates the shared StoryPageRecord. The load page adds a delete question:
 * OnButton14 asks it, and IsInputSuspended acts on the answer in a later update.
 */
#include "TZSrc/Scene/Consumer/StoryMenus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/MenuPainterSupport.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace {

constexpr int32_t kStoryPages = 4;
constexpr int32_t kStoryFocusHoldoff = 100;
constexpr int32_t kOpenDepth = 224;
constexpr int32_t kClosedDepth = 221;

// The position in this list is the character number used by the main menu's items and by the save
// slots' name plates, so a change of order would alter both.
constexpr const char* kCharacterCodes[kStoryMenuCharacters] = {
    "am", "ba", "co", "du", "fe", "ga", "ha", "in", "ja", "ke", "li", "ma", "nu", "oc",
};

const cons_Base* StorySet() { return &GetImageSet("gr_storyselect"); }

// An item with the story menus' values: no value, the set's images.
void SetUpItem(MenuItem& item, const char* name, int32_t id, int32_t left, int32_t right, int32_t up, int32_t down,
               int32_t x, int32_t y, int32_t w, int32_t h)
{
    item.Setup(name, 0, 0, 0, id, left, right, up, down, x, y, w, h, StorySet(), MenuItem::kValueInitial, 0, 0, 0, 0,
               -1);
}

void SetWidget(MenuItem& item, int32_t slot, MenuItemWidget::Kind kind, const char* name, float x, float y)
{
    MenuItemWidget& w = item.widgets[slot];
    w.kind = kind;
    w.name.Assign(name);
    w.offsetX = x;
    w.offsetY = y;
    // An image's offset is its centre, a text's is not: 115, 20 puts an image in the middle of a
    // 230 x 40 item.
    w.centred = kind == MenuItemWidget::kImage ? 1 : 0;
}

// A framed row without its label: its back and front frames.
void Frame(MenuItem& item)
{
    item.SetFlags(kItemNoLabel);
    item.labelAlign = 1;
    item.backImage.Assign("frame_2.hip");
    item.frontImage.Assign("frame.hip");
}

constexpr int32_t kNoLink = kMenuLinkNone;

CStoryMenuBase& MenuOfPage(int32_t page)
{
    // The remainder of a negative number is negative in C++, hence the added 4: page -1 gives -1,
    // then 3, the last menu; page 4 gives 0, the first.
    switch ((page % kStoryPages + kStoryPages) % kStoryPages) {
    case 0: return GetStoryMainMenu();
    case 1: return GetStoryLoadMenu();
    case 2: return GetStoryTipsMenu();
    default: return GetTZWXTipsMenu();
    }
}

} // namespace

StoryPageRecord& GetStoryPageRecord()
{
    static StoryPageRecord record;
    return record;
}

const char* GetStoryMenuCharacterCode(int32_t character)
{
    return character >= 0 && character < kStoryMenuCharacters ? kCharacterCodes[character] : "";
}

const char* StoryNamePlateOf(int32_t character)
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // pointers stay valid after the call.
    static const std::array<std::string, kStoryMenuCharacters> plates = [] {
        std::array<std::string, kStoryMenuCharacters> out;
        for (int32_t c = 0; c < kStoryMenuCharacters; ++c)
            out[size_t(c)] = std::string("lname_") + kCharacterCodes[c] + "_0.hip";
        return out;
    }();
    return character >= 0 && character < kStoryMenuCharacters ? plates[size_t(character)].c_str() : "dmy.hip";
}

// ---- What the four share ---------------------------------------------------------------------

CStoryMenuBase::CStoryMenuBase(const char* menuName, MenuItem* itemArray, int32_t count, int32_t page) : page_(page)
{
    // Build is not called here because it is still pure virtual while the base is being
    // constructed; each page's own constructor calls it.
    Setup(menuName, itemArray, count, StorySet(), nullptr);
}

void CStoryMenuBase::SetWindow(const char* frame, int32_t style, int32_t priority)
{
    // The window is meant to stand on the screen's centre (640, 384), but the framed style
    // draws its images from their top-left corner at (frameX, frameY): taken as they stand,
    // the window would hang from the centre into the lower right. The plate is centred
    // there instead (while the set is not built, the placeholder's size stands in).
    const int32_t plate = menu_paint::ImageOf(imageSet, frame);
    // Whole pixels only: a plate 1001 wide gives 640 - 500.5 = 139.5, cut to 139.
    frameX = std::trunc(640.0f - menu_paint::ImageWidth(plate) / 2.0f);
    frameY = std::trunc(384.0f - menu_paint::ImageHeight(plate) / 2.0f);
    cursorPadW = -25.0f;
    cursorPadH = -22.0f;
    frameImage.Assign(frame);
    frameStyle = style;
    SetFlags(kMenuRepeatWraps | kMenuCancelStaysOpen);
    cursorOnTop = 1;
    cursorImage.Assign("frame_3.hip");
    closeDelay = 12;
    drawPriority = priority;
}

// Taking the larger value means that a longer hold already running is not shortened.
void CStoryMenuBase::HoldFocus() { focusHoldoff = std::max(focusHoldoff, kStoryFocusHoldoff); }

int32_t CStoryMenuBase::OnOpen()
{
    Build();
    SelectFirstItemKeepScroll();
    depth = kOpenDepth;
    StoryPageRecord& record = GetStoryPageRecord();
    // The old page has to be saved before current is overwritten: turning from load to story tips
    // leaves previous 1 and current 2.
    record.previous = record.current;
    record.current = page_;
    record.frames = 0;
    return 0;
}

int32_t CStoryMenuBase::OnClose()
{
    depth = kClosedDepth;
    return 0;
}

int32_t CStoryMenuBase::OnCancel()
{
    // The menu stays open on cancel (kMenuCancelStaysOpen in SetWindow), so cancel only holds the
    // focus and plays a sound.
    HoldFocus();
    PlaySeDecide();
    return 0;
}

int32_t CStoryMenuBase::OnPageButton(int32_t side)
{
    // Side 1 turns forward and any other value turns back; MenuOfPage wraps both ends, so back
    // from the main menu reaches the second tips menu.
    CStoryMenuBase& next = MenuOfPage(side == 1 ? page_ + 1 : page_ - 1);
    SetActive(0);
    next.SetActive(1);
    next.transition = side == 1 ? 1 : 2;
    PlaySeByName(MakeName32("000_airdash_1.wav"));
    return 0;
}

int32_t CStoryMenuBase::PreUpdate()
{
    // Building again here lets the load page's titles, dates and name plates follow the save data
    // while the menu is open.
    Build();
    return 0;
}

// ---- Main ------------------------------------------------------------------------------------

CStoryMainMenu::CStoryMainMenu() : CStoryMenuBase("StoryMainMenu", menuItems, kItems, 0)
{
    Build();
    transition = 1;
}

void CStoryMainMenu::Build()
{
    struct Place {
        int32_t x, y, left, right, up, down;
    };
    // Position, then the ids of the neighbours to the left, right, up and down. The ids do not
    // follow the screen order everywhere: the bottom row reads 14, 16, 15 from left to right.
    // Links need not run both ways either: 12 and 13 both lead down to 15, but 15 leads up to 12
    // only. Moving an item means checking the links that point to it as well as its own.
    static constexpr Place kPlaces[kItems] = {
        {391, 216, 1, 1, 16, 3},   {659, 216, 0, 0, 16, 4},   {123, 290, 5, 3, 0, 6},    {391, 290, 2, 4, 0, 7},
        {659, 290, 3, 5, 1, 8},    {927, 290, 4, 2, 1, 9},    {123, 364, 9, 7, 2, 10},   {391, 364, 6, 8, 3, 11},
        {659, 364, 7, 9, 4, 12},   {927, 364, 8, 6, 5, 13},   {123, 438, 13, 11, 6, 14}, {391, 438, 10, 12, 7, 16},
        {659, 438, 11, 13, 8, 15}, {927, 438, 12, 10, 9, 15}, {257, 512, 15, 16, 10, 0}, {793, 512, 16, 14, 12, 1},
        {525, 512, 14, 15, 11, 0},
    };
    // Ids 0, 1 and 16 have fixed names; the rest take the character code two places lower, so id 2
    // becomes "STMN_am" and id 15 "STMN_oc".
    for (int32_t id = 0; id < kItems; ++id) {
        char itemName[16];
        if (id == 0)
            std::snprintf(itemName, sizeof itemName, "STMN_Previous");
        else if (id == 1)
            std::snprintf(itemName, sizeof itemName, "STMN_Opening");
        else if (id == 16)
            std::snprintf(itemName, sizeof itemName, "STMN_Ending");
        else
            std::snprintf(itemName, sizeof itemName, "STMN_%s", GetStoryMenuCharacterCode(id - 2));
        const Place& p = kPlaces[id];
        SetUpItem(menuItems[id], itemName, id, p.left, p.right, p.up, p.down, p.x, p.y, 230, 40);
    }
    // Only the first two items get frames with an image in place of the label.
    for (int32_t id : {0, 1}) {
        Frame(menuItems[id]);
        SetWidget(menuItems[id], 0, MenuItemWidget::kImage, id == 0 ? "previous.hip" : "opning.hip", 115.0f, 20.0f);
    }
    SetWindow("plate_story1_1.hip", 1, 1000);
}

// ---- Load ------------------------------------------------------------------------------------

CStoryLoadMenu::CStoryLoadMenu() : CStoryMenuBase("StoryLoadMenu", menuItems, kItems, 1)
{
    Build();
    transition = 1;
}

void CStoryLoadMenu::Build()
{
    CSaveDataManager& save = *CSaveDataManager::GetInstance();
    for (int32_t k = 0; k < kSlots; ++k) {
        char itemName[32];
        std::snprintf(itemName, sizeof itemName, "STLD_LoadSlot%d", k);
        MenuItem& item = menuItems[k];
        // One column that wraps: slot 0 leads up to 5 and slot 5 down to 0. The rows are 60 apart,
        // from y 226 to 526. The item id equals the slot number, which lets the handlers below use
        // cursor as the slot.
        SetUpItem(item, itemName, k, kNoLink, kNoLink, (k + kSlots - 1) % kSlots, (k + 1) % kSlots, 200, 226 + 60 * k, 885, 34);
        Frame(item);
        SetWidget(item, 0, MenuItemWidget::kImage, "dmy.hip", 47.0f, 17.0f);
        SetWidget(item, 2, MenuItemWidget::kText, save.GetStorySlotTitle(k), 114.0f, 2.0f);
        SetWidget(item, 4, MenuItemWidget::kText, save.GetStorySlotDate(k).c_str(), 713.0f, 2.0f);
        SetWidget(item, 5, MenuItemWidget::kImage, StoryNamePlateOf(save.GetStorySlotCharacter(k)), -8.0f, -26.0f);
    }
    SetWindow("plate_load_1.hip", 2, 1100);
}

int32_t CStoryLoadMenu::OnDecide()
{
    // A negative character marks a slot with nothing to load; deciding on it does nothing, without
    // even a sound.
    if (CSaveDataManager::GetInstance()->GetStorySlotCharacter(cursor) >= 0) {
        HoldFocus();
        PlaySeConfirm();
    }
    return 0;
}

int32_t CStoryLoadMenu::OnButton14()
{
    // An empty slot gets the buzzer and no question, so no delete can follow from it.
    if (CSaveDataManager::GetInstance()->GetStorySlotCharacter(cursor) < 0) {
        PlaySeBuzzer();
        return 0;
    }
    MessageWindowParam param;
    param.SetTextId("STLD_SaveDataDeleteYesNo");
    param.SetOkNgButtons();
    // The ticket ties a later result to this question; IsInputSuspended looks for it on later
    // updates.
    deleteTicket = MessageWindow::GetInstance(0)->Open(param);
    return 0;
}

int32_t CStoryLoadMenu::IsInputSuspended()
{
    // The answer is acted on once: the window keeps its result after it closes, and every
    // further update would start another save.
    MessageWindow* window = MessageWindow::GetInstance(0);
    // The ticket is tested first, so without a question of this menu's own the window's results
    // are not asked for. Both the ticket and the text must then report OK, which keeps an OK given
    // to some other question from deleting a slot.
    if (deleteTicket < 0 || window->GetResultForTicket(deleteTicket) != MessageWindowParam::kResultOk ||
        window->GetResultForText("STLD_SaveDataDeleteYesNo") != MessageWindowParam::kResultOk)
        return 0;
    deleteTicket = -1;
    // The slot is removed before the save sequence starts, so the sequence begins with the
    // deletion already made. The return value is 1 for this update only: with the ticket back at
    // -1, the next call returns 0.
    CSaveDataManager::GetInstance()->DeleteStorySlot(cursor);
    SaveSequenceState::GetInstance().Start();
    return 1;
}

// ---- Tips ------------------------------------------------------------------------------------

CStoryTipsMenu::CStoryTipsMenu() : CStoryMenuBase("StoryTipsMenu", menuItems, kItems, 2)
{
    Build();
    transition = 1;
}

void CStoryTipsMenu::Build()
{
    static constexpr int32_t kRowsY[4] = {247, 334, 421, 508};
    for (int32_t k = 0; k < kItems; ++k) {
        char itemName[32];
        std::snprintf(itemName, sizeof itemName, "STTP_TipsSlot%d", k);
        // Two columns of four. k ^ 1 swaps the columns within a row (4 and 5 lead to each other),
        // and steps of 2 stay in a column and wrap: 1 leads up to 7, and 7 down to 1. Item 5
        // stands at x 656 in the third row, y 421.
        SetUpItem(menuItems[k], itemName, k, k ^ 1, k ^ 1, (k + kItems - 2) % kItems, (k + 2) % kItems,
                  k % 2 == 0 ? 131 : 656, kRowsY[k / 2], 499, 34);
    }
    SetWindow("plate_tips_1.hip", 3, 1100);
}

int32_t CStoryTipsMenu::OnDecide()
{
    HoldFocus();
    PlaySeConfirm();
    return 0;
}

CTZWX_TipsMenu::CTZWX_TipsMenu() : CStoryMenuBase("TZWX_TipsMenu", menuItems, kItems, 3)
{
    Build();
    transition = 1;
}

void CTZWX_TipsMenu::Build()
{
    for (int32_t k = 0; k < kItems; ++k) {
        char itemName[32];
        std::snprintf(itemName, sizeof itemName, "CSTP_TipsSlot%d", k);
        // A single column without side links: item 0 leads up to 4 and item 4 down to 0, with y
        // running from 233 to 525 in steps of 73.
        SetUpItem(menuItems[k], itemName, k, kNoLink, kNoLink, (k + kItems - 1) % kItems, (k + 1) % kItems, 393, 233 + 73 * k, 499,
                  34);
    }
    SetWindow("plate_tips_2.hip", 3, 1100);
}

int32_t CTZWX_TipsMenu::OnDecide()
{
    HoldFocus();
    PlaySeConfirm();
    return 0;
}
