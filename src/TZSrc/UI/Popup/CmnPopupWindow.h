#pragma once
// One window of the common popup pool: a plain record of what a window shows (a layout
// name, texts, up to 100 rows with their choices or ranges, a cursor and a scroll range)
// and a state word through which the popup logic and the window host hand the window to
// each other:
//
//   0 free --SetLayout--> 1 opening --host drew it--> 2 open --controller--> 3 handed back
//                                                                     \--> 4 dropped
//   3 and 4 --host--> 0 (4 also loses its drawing at once)
//
// The legacy option and lobby windows fill the same record through the row operations, so
// a row carries both the popup fields and the list-window fields (picture, check box...).
// Four windows form the pool; nothing is allocated at run time, a window is taken only by
// changing its state word. Nothing here draws.
#include <cstdint>

#include "TZSrc/UI/Popup/CCmnPopupInfo.h"

namespace Scene::Common::UI {

// One row of a window (a list-window row or a popup button).
class CCmnWindowItemBox {
public:
    static constexpr int32_t kMaxChoices = 101;
    enum Flag : uint32_t {
        kFlagCentred = 0x01,
        kFlagCellBackground = 0x02,
        kFlagCellOnValue = 0x04,
        kFlagRange = 0x08,
        kFlagLocked = 0x10,
        kFlagValueSaved = 0x20,
        kFlagChoicesFixed = 0x40,   // a check box: choice keys do nothing
        kFlagPicture = 0x80,
    };

    CCmnWindowItemBox();
    virtual ~CCmnWindowItemBox() = default;

    // Every field back to its defaults (what a window reset gives each row).
    void Reset();
    // The first free choice slot gets the name and value; ignored once 101 are named.
    void AddChoice(const char* name, int32_t value);

    bool IsValueChanged() const { return initialValue != value; }
    bool IsChoiceChanged() const { return initialChoice != choice; }
    int32_t GetChoice() const { return choice; }
    // The current choice's name; null when that slot is empty or out of range.
    const char* GetChoiceName() const { return GetChoiceNameAt(choice); }
    const char* GetChoiceNameAt(int32_t n) const;
    int32_t GetMin() const { return minimum; }
    int32_t GetMax() const { return maximum; }
    int32_t GetValue() const { return value; }
    int32_t GetGaugeWidth() const { return gaugeWidth; }
    // gauge width x (value - min) / (max - min), truncated; 0 for an empty range.
    int32_t GetGaugeLength() const;
    bool IsRange() const { return (flags & kFlagRange) != 0; }
    bool IsChoiceFixed() const { return (flags & kFlagChoicesFixed) != 0; }
    bool HasNoteText() const { return noteText[0] != '\0'; }
    bool HasPlainText() const { return plainText[0] != u'\0'; }
    const char* GetNoteText() const { return noteText; }
    const char16_t* GetPlainText() const { return plainText; }

    int32_t reserved = 0;
    int32_t kind = 0;   // 0 empty, 1 in use
    uint32_t flags = 0;
    int32_t id = 0;
    char label[32];
    // Read by the legacy painters: cell style, picture handle, frame size, scales.
    int32_t cellStyle = 0;
    int32_t pictureHandle = -1;
    uint32_t pictureWidth = 0;
    uint32_t pictureHeight = 0;
    float pictureScale = 1.0f;
    float pictureYFactor = 1.0f;
    char choiceNames[kMaxChoices][32];
    int32_t choiceValues[kMaxChoices];
    int32_t choice = 0;
    int32_t savedChoice = 0;     // the confirmed copy
    int32_t initialChoice = 0;   // what the changed-value display compares with
    char noteText[32];           // a text id shown in the value column
    char16_t plainText[32];      // a literal text shown in the value column
    int32_t minimum = 0;
    int32_t maximum = 1;
    int32_t value = 0;
    int32_t gaugeWidth = 0;
    int32_t savedValue = 0;
    int32_t initialValue = 0;
    int32_t userWord = 0;
    ICmnSelectableUI* selectable = nullptr;
};
using CmnPopupWindowItem = CCmnWindowItemBox;

class CmnPopupWindow {
public:
    static constexpr int32_t kMaxItems = 100;
    enum State : int32_t { kStateFree = 0, kStateOpening = 1, kStateOpen = 2, kStateHandedBack = 3, kStateDropped = 4 };

    CmnPopupWindow();
    CmnPopupWindow(const CmnPopupWindow&) = delete;
    CmnPopupWindow& operator=(const CmnPopupWindow&) = delete;

    bool IsFree() const { return m_state == kStateFree; }
    bool IsOpening() const { return m_state == kStateOpening; }
    bool IsOpen() const { return m_state == kStateOpen; }
    bool IsHandedBack() const { return m_state == kStateHandedBack; }
    bool IsDropped() const { return m_state == kStateDropped; }
    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }

    void Reset();
    // State 1, the layout name (31 characters) and resource word, no drawing object.
    void SetLayout(const char* name, int32_t resource);
    void SetName(const char* text) { m_displayName = text; }
    void SetTitle(const char* textId);
    void SetPosition(int32_t x, int32_t y) { m_x = x, m_y = y; }
    void SetSize(int32_t w, int32_t h) { m_width = w, m_height = h; }
    void SetExtraSize(int32_t w, int32_t h) { m_extraWidth = w, m_extraHeight = h; }
    void SetListHeightOverride(int32_t rows) { m_listHeightOverride = rows; }
    void SetSecondFlags(uint32_t flags) { m_secondFlags = flags; }
    void SetScrollTop(int32_t i) { m_scrollTop = i; }
    void SetLastVisible(int32_t i) { m_lastVisible = i; }
    void SetVisibleSpan(int32_t n) { m_visibleSpan = n; }
    void SetOpenedMarker(int32_t marker) { m_openedMarker = marker; }
    void SetDrawingObject(void* object) { m_drawingObject = object; }
    void SetExtraUI(ICmnExtraUI* extra) { m_extraUI = extra; }
    // How far the window's scene objects stand from the point their layout puts them at;
    // set by the window's owner, none after a reset.
    void SetPlacementOffset(float x, float y) { m_placementOffset[0] = x, m_placementOffset[1] = y; }
    float GetPlacementOffsetX() const { return m_placementOffset[0]; }
    float GetPlacementOffsetY() const { return m_placementOffset[1]; }
    // The controller that took the window last; only it may hand the window back.
    void SetOwner(const void* owner) { m_owner = owner; }
    const void* GetOwner() const { return m_owner; }

    const char* GetLayoutName() const { return m_layoutName; }
    int32_t GetResource() const { return m_resource; }
    const char* GetName() const { return m_displayName; }
    const char* GetTitle() const { return m_title; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetExtraWidth() const { return m_extraWidth; }
    int32_t GetExtraHeight() const { return m_extraHeight; }
    int32_t GetListHeightOverride() const { return m_listHeightOverride; }
    uint32_t GetSecondFlags() const { return m_secondFlags; }
    int32_t GetScrollTop() const { return m_scrollTop; }
    int32_t GetLastVisible() const { return m_lastVisible; }
    int32_t GetVisibleSpan() const { return m_visibleSpan; }
    int32_t GetVisibleRows() const { return m_visibleSpan + 1; }
    int32_t GetPainterWord() const { return m_painterWord; }
    int32_t GetOpenedMarker() const { return m_openedMarker; }
    void* GetDrawingObject() const { return m_drawingObject; }
    ICmnExtraUI* GetExtraUI() const { return m_extraUI; }

    // No range check and no callbacks (the clamped form belongs to the controller).
    void SetCursor(int32_t i) { m_cursor = i; }
    int32_t GetCursor() const { return m_cursor; }
    int32_t GetItemCount() const { return m_itemCount; }
    // No bound check: only indices below the item count.
    CCmnWindowItemBox& GetItem(int32_t i) { return m_items[i]; }
    CCmnWindowItemBox& GetCursorItem() { return m_items[m_cursor]; }
    int32_t GetCursorItemId() const { return m_items[m_cursor].id; }
    // The row of index i when i is below 100, else null.
    CCmnWindowItemBox* FindItem(int32_t i) { return i >= 0 && i < kMaxItems ? &m_items[i] : nullptr; }
    // The first of the 100 rows with that id, else null.
    CCmnWindowItemBox* FindItemById(int32_t id);

    CCmnPopupInfo& PopupInfo() { return m_popupInfo; }
    int32_t AddTextItem() { return m_popupInfo.AddTextItem(); }
    CCmnPopupTextItem* GetTextItem(int32_t i) { return m_popupInfo.GetTextItem(i); }
    void ClearTexts() { m_popupInfo.ResetTexts(); }

    // False (and nothing changes) once 100 rows are in use.
    bool AddItem(const char* label, ICmnSelectableUI* selectable);
    void AddItemWithId(const char* label, int32_t id);
    void AddChoiceAt(int32_t i, const char* name) { AddChoiceWithValueAt(i, name, 0); }
    void AddChoiceWithValueAt(int32_t i, const char* name, int32_t value);
    void AddChoiceById(const char* name, int32_t id);
    void SetRange(int32_t i, int32_t value, int32_t min, int32_t max, int32_t width);
    void SetRangeById(int32_t id, int32_t value, int32_t min, int32_t max, int32_t width);
    void SetItemValue(int32_t i, int32_t v);
    void SetItemValueById(int32_t v, int32_t id);
    int32_t GetItemValue(int32_t i) const;
    void SetCommittedValueById(int32_t id, int32_t v);
    void SaveValueById(int32_t id);

    void CursorNext();
    void CursorPrev();
    // Change the cursor row's value; whether it changed (see the row flags).
    bool NextValue() { return StepValue(+1); }
    bool PrevValue() { return StepValue(-1); }

private:
    bool StepValue(int32_t direction);
    CCmnWindowItemBox* AppendRow(const char* label);

    char m_layoutName[32] = {};
    int32_t m_resource = -1;
    int32_t m_state = kStateFree;
    const char* m_displayName = nullptr;
    char m_title[64] = {};
    int32_t m_x = 0, m_y = 0;
    int32_t m_width = 0, m_height = 0;
    int32_t m_scrollTop = 0;
    CCmnWindowItemBox m_items[kMaxItems];
    CCmnPopupInfo m_popupInfo;
    int32_t m_extraWidth = 0, m_extraHeight = 0;
    int32_t m_cursor = 0;
    int32_t m_listHeightOverride = 0;
    int32_t m_painterWord = 0;
    int32_t m_lastVisible = 0;
    int32_t m_visibleSpan = 0;
    int32_t m_itemCount = 0;
    uint32_t m_secondFlags = 0;
    int32_t m_reserved = 0;
    void* m_drawingObject = nullptr;
    int32_t m_openedMarker = 0;
    ICmnExtraUI* m_extraUI = nullptr;
    const void* m_owner = nullptr;
    float m_placementOffset[2] = {};
};

// The four windows of the pool (index 0 to 3), held by the static window work; null for
// any other index.
constexpr int32_t kPopupWindowCount = 4;
CmnPopupWindow* GetPopupWindow(int32_t index);
// Every window of the pool reset and free (start-up, and tests).
void ResetPopupWindowPool();

} // namespace Scene::Common::UI
