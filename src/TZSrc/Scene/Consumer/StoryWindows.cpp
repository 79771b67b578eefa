/*
 * Drives five list windows that share one pattern: the constructor calls Setup on the window's own
 * item array and layout, then BuildItems fills the rows and the frame. After that the base class
 * calls back on opening, deciding, button 5 and value changes, and the handlers act on the row
 * under the cursor. The story option rows read and write words of the system data record directly.
 * The save window leaves its result in chosenSlot, which the save sequence polls through a small
 * adapter installed by InstallStorySaveWindow.
 */
#include "TZSrc/Scene/Consumer/StoryWindows.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/StoryCharacterCodes.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/BattleSoundOptions.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace {

const cons_Base* Common() { return &GetResidentImageSet(); }

// What the five windows share: the frame, the cursor padding and the close delay.
void SetCommonWindow(CMenuItemManager& menu)
{
    // The values here are only the common ones. A window that needs its own frame or priority sets
    // it after this call, as SetWideWindow does.
    menu.backImage.Assign("pose_1.hip");
    menu.cursorPadW = -61.0f;
    menu.cursorPadH = -34.0f;
    menu.closeDelay = 8;
}

// The frame of the character option, help and save windows.
void SetWideWindow(CMenuItemManager& menu)
{
    SetCommonWindow(menu);
    menu.frameX = 211.5f;
    menu.frameY = 177.0f;
    menu.frameW = 857.0f;
    menu.frameH = 335.0f;
    menu.backY = 126;
    menu.drawPriority = 3000;
    menu.waveStep = 0.6f;
}

// Closes the window with the confirm sound (button 5, and deciding in the help window).
int32_t CloseWithConfirm(CMenuItemManager& menu)
{
    // Closing here does not restart the cursor flash, unlike the exit rows, which call
    // RestartFlash themselves.
    menu.SetActive(0);
    PlaySeConfirm();
    return 0;
}

// An item of a window's ring: up k - 1 and down k + 1 round `count`, no left or right.
void SetUpRingItem(MenuItem& item, const char* name, int32_t value, int32_t maximum, int32_t minimum, int32_t k,
                   int32_t count, int32_t x = 0, int32_t y = 0, int32_t w = 0, int32_t h = 0)
{
    // Adding count before taking 1 keeps the remainder from going negative: with 10 rows, row 0
    // goes up to (0 + 9) % 10 = 9 and row 9 goes down to 10 % 10 = 0. The maximum is passed before
    // the minimum here, as in MenuItem's Setup.
    item.Setup(name, value, maximum, minimum, k, kMenuLinkNone, kMenuLinkNone, (k + count - 1) % count,
               (k + 1) % count, x, y, w, h, Common(), MenuItem::kValueInitial, 0, 0, 0, 0, -1);
}

// save.dat is the owner's file: a value outside its range is shown (and stepped) within it.
int32_t Clamped(int32_t v, const MenuItem& item) { return std::clamp(v, item.minValue, std::max(item.minValue, item.maxValue)); }

// The order must match rows 0 to 2 of the story options, because the row number is used directly
// as the index into this table.
constexpr int32_t kStoryOptionFields[3] = {SaveOption::kMessageSpeed, SaveOption::kNameDisplay,
                                           SaveOption::kStorySkipMode};

// k must be 0 to 2; it is not checked here, so callers test the row first.
int32_t StoryOptionWord(int32_t k) { return GetRecordWord(*GetSystemData(), kStoryOptionFields[k]); }

// The save window as the save sequence sees it.
class SaveSequenceStoryWindow final : public ISaveSequenceStoryWindow {
public:
    // Passing 1 picks the overload that takes the active word, which switches the window on.
    // Opening rebuilds the rows and sets the chosen slot back to -1.
    void Open() override { OpenStorySaveWindow(1); }
    bool IsOpen() override { return IsStorySaveWindowOpen() != 0; }
    int32_t GetChosenSlot() override { return GetChosenStorySaveSlot(); }
};

} // namespace

// ---- Story options ---------------------------------------------------------------------------

CStoryOptionManager::CStoryOptionManager()
{
    Setup("Story Options", menuItems, kItems, Common(), &layout);
    BuildItems();
}

// Rows 0 to 2 take their range from the save option limits, the sound row is fixed at 0, the exit
// row runs from 0 to 1 and the other rows keep the range -50 to 50. Row k sits at y = 208 + 35 *
// k, so the exit row is at 523.
void CStoryOptionManager::BuildItems()
{
    static constexpr const char* kNames[kItems] = {
        "STOP_MessageSpeed", "STOP_NameVisible", "STOP_SkipMode", "BTPM_SoundOption", "STOP_CharacterSetting",
        "STOP_Help",         "STOP_Save",        "STOP_Default",  "STOP_ReturnToSelect", "STOP_Exit",
    };
    for (int32_t k = 0; k < kItems; ++k) {
        // Rows 0 to 3 are wide and the rest narrow, about the same centre: 283 + 714 / 2 = 640 and
        // 461 + 357 / 2 = 639.5.
        const bool wide = k <= kItemSoundOption;
        int32_t value = 0, maximum = 50, minimum = -50;
        if (k < 3) {
            const SaveOptionLimits limits = GetDefaultMaxMin(kStoryOptionFields[k]);
            value = StoryOptionWord(k);
            maximum = limits.max;
            minimum = limits.min;
        } else if (k == kItemSoundOption) {
            maximum = minimum = 0;
        } else if (k == kItemExit) {
            maximum = 1;
            minimum = 0;
        }
        MenuItem& item = menuItems[k];
        SetUpRingItem(item, kNames[k], value, maximum, minimum, k, kItems, wide ? 283 : 461, 208 + 35 * k,
                      wide ? 714 : 357, 30);
        // The clamp reads the range out of the item, so it has to come after the item was set up.
        item.value = Clamped(item.value, item);
        item.labelAlign = 1;
        if (k < 3)
            item.SetFlags(kItemValueLine);
        if (k == kItemNameVisible)
            item.SetFlags(kItemOnOff);
        if (k < 3 || k >= kItemDefault)
            item.labelOffsetX = 10.0f;
    }
    // The common values go in first; the frame, back position and priority below are this window's
    // own.
    SetCommonWindow(*this);
    SetFlags(kMenuDimsScreen);
    frameX = 308.0f;
    frameY = 210.0f;
    frameW = 664.0f;
    frameH = 246.0f;
    backY = 166;
    drawPriority = 2000;
}

// Copies the record into the rows and never the other way. It is needed whenever the record may
// have changed without the rows, that is on opening and after the reset to defaults.
void CStoryOptionManager::ReadOptions()
{
    for (int32_t k = 0; k < 3; ++k)
        menuItems[k].value = Clamped(StoryOptionWord(k), menuItems[k]);
}

// The message window ticket is kept in userPointer as a number cast to a pointer, so ticket 7 is
// stored as the pointer value 7. It must never be dereferenced, and nothing else may use
// userPointer for this window.
int32_t CStoryOptionManager::Ticket() const { return int32_t(reinterpret_cast<intptr_t>(userPointer)); }

int32_t CStoryOptionManager::OnOpen()
{
    ReadOptions();
    GuideLine::GetA().Reset();
    GuideLine::GetB().Reset();
    return 0;
}

// A step on a row goes straight into the system data record, so there is no pending copy and
// closing the window undoes nothing. The range test keeps rows 3 to 9, which have no word, away
// from the three-entry field table.
int32_t CStoryOptionManager::OnValueChanged(int32_t item)
{
    if (item >= 0 && item < 3)
        SetRecordWord(*GetSystemData(), kStoryOptionFields[item], menuItems[item].value);
    return 0;
}

// Rows 0 to 2 fall to the default case, since they are changed by stepping and not by deciding.
// Only the exit row closes this window; the other choices leave it active beneath whatever they
// open.
int32_t CStoryOptionManager::OnDecide()
{
    switch (cursor) {
    case kItemSoundOption:
        PlaySeWindowOpen();
        OpenBattleSoundOptions(-1);
        break;
    case kItemCharacterSetting:
        GetCharacterOptionManager().SetActive(1);
        RestartFlash();
        PlaySeWindowOpen();
        break;
    case kItemHelp:
        GetStoryHelpManager().SetActive(1);
        RestartFlash();
        PlaySeWindowOpen();
        break;
    case kItemSave:
        // When saving was declined the buzzer answers and the case ends before any story state is
        // stored or the save sequence starts.
        if (GetSaveSequenceService().IsSavingDeclined()) {
            PlaySeBuzzer();
            break;
        }
        // The suspend state is stored before the sequence starts, so the order of these two calls
        // matters: the sequence must not begin with the state of an earlier point in the story.
        CPlaySceneQueue::GetInstance().SaveStorySuspend();
        SaveSequenceState::GetInstance().StartStorySave();
        RestartFlash();
        PlaySeWindowOpen();
        break;
    case kItemDefault:
        CSaveDataManager::GetInstance()->ResetStoryOptions();
        // The reset changes the record behind the rows. Without this reread the rows would keep
        // the old values, and the next step on one would write a value derived from the old one
        // back.
        ReadOptions();
        RestartFlash();
        PlaySeDecide();
        break;
    case kItemReturnToSelect: {
        MessageWindowParam param;
        param.SetTextId("STOP_ReturnToSelectYesNo");
        param.SetOkNgButtons();
        // This only asks the question and keeps its ticket. The answer is picked up later, in
        // IsInputSuspended.
        userPointer = reinterpret_cast<void*>(intptr_t(MessageWindow::GetInstance(0)->Open(param)));
        RestartFlash();
        break;
    }
    case kItemExit:
        SetActive(0);
        RestartFlash();
        PlaySeConfirm();
        break;
    default: break;
    }
    return 0;
}

int32_t CStoryOptionManager::OnButton5()
{ return CloseWithConfirm(*this); }

// Besides answering the base class, this is where the yes to the return question takes effect.
// Until the stored ticket has an OK result it returns 0. The ticket is not cleared here, so it
// goes on returning 1 for as long as the message window reports OK for it.
int32_t CStoryOptionManager::IsInputSuspended()
{
    if (MessageWindow::GetInstance(0)->GetResultForTicket(Ticket()) != MessageWindowParam::kResultOk)
        return 0;
    // The return reason is set only while the cursor is still on the row that asked the question.
    if (cursor == kItemReturnToSelect)
        GetGameState()->returnReason = 4;
    return 1;
}

// ---- Character option ------------------------------------------------------------------------

CCharacterOptionManager::CCharacterOptionManager()
{
    Setup("Character Option", menuItems, kItems, Common(), &layout);
    layout.width = 520;
    layout.valueColumnPercent = 67;
    BuildItems();
}

// Rows below kStoryCharacterCount are characters, with ids made from the character's code. Of the
// rows after them, row 32 is the default row and any other gets the exit id, so the enum in the
// header has to stay in step with the character count.
void CCharacterOptionManager::BuildItems()
{
    for (int32_t k = 0; k < kItems; ++k) {
        MenuItem& item = menuItems[k];
        if (k < kStoryCharacterCount) {
            char textId[64];
            std::snprintf(textId, sizeof textId, "STCH_Char%s", GetStoryCharacterCode(k));
            SetUpRingItem(item, textId, 1, 1, 0, k, kItems);
            item.SetFlags(kItemValueLine | kItemVoiceOnOff | kItemGuideOk);
        } else {
            SetUpRingItem(item, k == kItemDefault ? "STCH_Default" : "STCH_Exit", 0, 0, 0, k, kItems);
        }
    }
    SetWideWindow(*this);
}

// Deciding on a character row does nothing and makes no sound.
int32_t CCharacterOptionManager::OnDecide()
{
    if (cursor == kItemExit) {
        SetActive(0);
        RestartFlash();
        PlaySeConfirm();
    } else if (cursor == kItemDefault) {
        // The defaults change no value: every line already shows its only setting.
        RestartFlash();
        PlaySeDecide();
    }
    return 0;
}

int32_t CCharacterOptionManager::OnButton5()
{ return CloseWithConfirm(*this); }

// ---- Help --------------------------------------------------------------------------------------

CStoryHelpManager::CStoryHelpManager()
{
    Setup("Help", menuItems, kItems, Common(), &layout);
    layout.width = 520;
    layout.valueColumnPercent = 67;
    layout.SetStyleFlags(kListNoStar | kListCursorFixed);
    SetFlags(kMenuNoGuide);
    BuildItems();
}

// Only the first 5 of the 34 items are set up, with the ids ST_Help0 to ST_Help4. The ring is
// closed over kPages and not kItems, so page 4 leads down to page 0 and the cursor never reaches
// the 29 items behind it.
void CStoryHelpManager::BuildItems()
{
    for (int32_t k = 0; k < kPages; ++k) {
        char textId[16];
        std::snprintf(textId, sizeof textId, "ST_Help%d", int(k));
        SetUpRingItem(menuItems[k], textId, 1, 1, 0, k, kPages);
    }
    SetWideWindow(*this);
}

int32_t CStoryHelpManager::OnOpen()
{
    BuildItems();
    return 0;
}

int32_t CStoryHelpManager::OnDecide()
{ return CloseWithConfirm(*this); }

int32_t CStoryHelpManager::OnButton5()
{ return CloseWithConfirm(*this); }

// ---- Save --------------------------------------------------------------------------------------

CAdvSaveWindowManager::CAdvSaveWindowManager()
{
    Setup("Save", menuItems, kItems, Common(), &layout);
    layout.width = 1000;
    layout.valueColumnPercent = 80;
    layout.SetStyleFlags(kListNumberedRows);
    BuildItems();
}

// Row k stands for save slot k. The constructor and every opening run this, so a slot that was
// filled or emptied in between is noticed the next time the window opens.
void CAdvSaveWindowManager::BuildItems()
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    for (int32_t k = 0; k < kItems; ++k) {
        MenuItem& item = menuItems[k];
        // INT32_MAX is the mark of an empty slot. Such a row gets the no-data text and skips the
        // guide flag below, but it stays in the ring and can be chosen.
        if (save->GetStorySlotValue(k) == INT32_MAX) {
            SetUpRingItem(item, "STR_SAVE_NODATA", 1, 1, 0, k, kItems);
            continue;
        }
        // A slot in use keeps its row as it was. One that never had a row (in use since
        // before this run) gets its place in the ring, so it can be chosen to be written over.
        if (!item.IsSelectable())
            SetUpRingItem(item, "", 1, 1, 0, k, kItems);
        item.SetFlags(kItemGuideOk);
    }
    // Since opening passes through here, a choice must be read before the window is opened again.
    chosenSlot = -1;
    SetWideWindow(*this);
}

int32_t CAdvSaveWindowManager::OnOpen()
{
    BuildItems();
    return 0;
}

// The cursor is the slot number because row and slot share their index. It is stored before the
// window closes, so whoever waits for the window to close then finds the choice in place. Used and
// empty slots are accepted alike.
int32_t CAdvSaveWindowManager::OnDecide()
{
    chosenSlot = cursor;
    SetActive(0);
    RestartFlash();
    PlaySeConfirm();
    return 0;
}

// The base class asks whether to hide the guide, and the answer is always yes. The call also
// serves to write this window's own guide text, naming the focused row, but only while the window
// has the focus, so that it does not overwrite another window's line.
int32_t CAdvSaveWindowManager::IsGuideHidden()
{
    if (HasFocus())
        GuideLine::GetA().SetText(0, "AdvSaveSelectSlotT", FocusName().text);
    return 1;
}

// ---- Colour ------------------------------------------------------------------------------------

CColorWindowManager::CColorWindowManager()
{
    Setup("Color Setting", menuItems, kItems, Common(), &layout);
    layout.width = 500;
    layout.valueColumnPercent = 20;
    layout.SetStyleFlags(kListFromRight);
    layout.posX = 680;
    SetFlags(kMenuDimsScreen);
    BuildItems();
}

// The three channel values are copied from the colour table at this moment, so a new colourIndex
// shows only after the next build.
void CColorWindowManager::BuildItems()
{
    // The window would sit beside a parent menu's cursor; no menu is its parent here
    // (userWord1 stays 0), so it takes the left place.
    const int32_t o = -250;
    // colourIndex is a public field, so it is clamped before it indexes the table: -1 reads entry
    // 0, and a value past the end reads the last entry.
    const uint8_t* colour = CSaveDataManager::GetInstance()->GetColourTable()[std::clamp(colourIndex, 0, SaveOption::kColourEntries - 1)];
    static constexpr const char* kNames[kItems] = {"STCL_Red", "STCL_Green", "STCL_Blue", "STCL_Default", "STCL_Exit"};
    static constexpr uint32_t kLetters[3] = {kItemLabelRed, kItemLabelGreen, kItemLabelBlue};
    for (int32_t k = 0; k < kItems; ++k) {
        MenuItem& item = menuItems[k];
        const bool channel = k < 3;
        // With o = -250 the rows start at x = 223, and row k is at y = 249 + 35 * k. The default
        // and exit rows carry the value 0.
        SetUpRingItem(item, kNames[k], channel ? colour[k] : 0, 255, 0, k, kItems, o + 473, 249 + 35 * k,
                      channel ? 335 : 217, 30);
        item.labelAlign = 1;
        if (channel) {
            item.labelOffsetX = 10.0f;
            item.SetFlags(kItemValueLine | kItemGauge | kLetters[k]);
            item.gaugeExtent = 136.0f;
        }
    }
    SetCommonWindow(*this);
    // Everything moves with o: the frame starts at 261 and is 258 wide, so its centre is 390, the
    // same as backX. A change of o must reach the rows, frame and back together.
    frameX = float(o + 511);
    backX = o + 640;
    frameY = 251.0f;
    frameW = 258.0f;
    frameH = 104.0f;
    backY = 210;
    drawPriority = 30000;
}

int32_t CColorWindowManager::OnButton5()
{ return CloseWithConfirm(*this); }

// ---- For the save sequence and the story engine -------------------------------------------------

void OpenStorySaveWindow(int32_t active) { GetAdvSaveWindowManager().SetActive(active); }
int32_t IsStorySaveWindowOpen() { return GetAdvSaveWindowManager().active; }
// Reads -1 until a slot has been decided since the last opening.
int32_t GetChosenStorySaveSlot() { return GetAdvSaveWindowManager().chosenSlot; }
int32_t IsStoryOptionMenuOpen() { return GetStoryOptionManager().active; }

void InstallStorySaveWindow()
{
    // The object is static because the save sequence is handed its address and uses it after this
    // function returns. Calling this again passes the same object.
    static SaveSequenceStoryWindow window;
    SetSaveSequenceStoryWindow(&window);
}
