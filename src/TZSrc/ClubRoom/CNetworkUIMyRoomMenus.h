#pragma once
// The menus of the club room's edit mode: the top menu, the room menu, the favourites menu,
// the favourite slot list, and the scrolling choice lists of backgrounds, floor pieces and
// wall pieces. The club room work block holds one of each (three background lists); the
// edit mode opens one at a time, runs Update and Draw every frame and reads the result
// words (decided, cancelled, closedByButton5, closedByQuestion, cursor, the top menu's
// save choice).
//
// Every menu opens and closes over 8 frames (alpha 0 -> 0.7 -> 1 and a slide from 32
// logical pixels to the left, frames 0, 3 and 8; the reverse to close, which deactivates
// it) and reads the pad only while it is active and not animating. Texts are text ids of
// the localized tables; the lists show the catalogue's names.
#include <cstdint>

#include "TZSrc/ClubRoom/CNetworkUIBase.h"

class ClubRoomMasterData;

// What every edit menu adds to its base: the animation, the catalogue and the priority.
template <typename Base>
class CNetworkUIMyRoomMenu : public Base {
public:
    static constexpr int32_t kAnimFrames = 8;
    enum FadeState : int32_t { kIdle = 0, kOpening = 1, kClosing = 2 };

    // Back to the menu's first state; answers -1.
    virtual int32_t Reset() = 0;
    // Active, the opening animation from frame 0, the result words cleared.
    void Open();
    // The closing animation from frame 0.
    void StartClose();
    // The catalogue the lists count and name their entries from (may be null: no entries).
    virtual void SetCatalogue(const ClubRoomMasterData* master) { catalogue = master; }
    void SetPriority(int32_t value) override { priority = value; }

    float alpha = 0.0f;
    int32_t animCounter = 0;
    float offsetX = 32.0f;
    float offsetY = 0.0f;
    int32_t fadeState = kIdle;
    const ClubRoomMasterData* catalogue = nullptr;
    int32_t priority = 189;

protected:
    // The head, the animation and the flags back to their reset values.
    void ResetMenu(int32_t anchorX, int32_t anchorY, int32_t menuPriority);
    // One frame of the animation; true when the pad may be read this frame.
    bool StepAnimation();
    // Decide: decided, not cancelled, the confirm sound.
    void MarkDecided();
    // Back out: closing, cancelled, not decided, the back sound.
    void CancelAndClose();
};

// ---- The four small menus -------------------------------------------------------------------------

struct MyRoomSmallMenuLayout {
    const char* title;
    float width, height;
    // The window's centre, less the animation's offsets (logical pixels).
    float centreX, centreY;
    // The first item's offset from the window centre on screen.
    float itemTop;
    float frameWidth;
    float textDx;
    const char* const* items;
    int32_t itemCount;
    // The window's grey when the menu is drawn without an update since its last draw.
    float dimmed;
};

class CNetworkUIMyRoomSmallMenu : public CNetworkUIMyRoomMenu<CNetworkUIEasyItemMenu> {
public:
    explicit CNetworkUIMyRoomSmallMenu(const MyRoomSmallMenuLayout& layout, int32_t menuPriority);
    int32_t Reset() override;
    void OnDecide() override;
    void OnCancel() override;
    void Update() override;
    void Draw() override;
    int32_t GetItemCount() const override { return m_layout.itemCount; }
    const MyRoomSmallMenuLayout& GetLayout() const { return m_layout; }

protected:
    // The menu closes when an item at or past this index is decided (-1: never).
    int32_t closeOnDecideFrom = -1;
    // Up and down with wrapping on fresh presses; the sounds as the menu plays them.
    void UpdateCursor();
    // Button 5: closing, closedByButton5, no result, the back sound.
    void CloseByButton5();
    // The window and the item frames; `colour` of item i through ItemColour.
    void DrawWindowAndItems();
    virtual uint32_t ItemColour(int32_t, uint32_t window) const { return window; }
    virtual void DrawItemExtra(int32_t, float, float, uint32_t) {}
    // Whether a fresh wrap plays the cursor sound (the top menu) and a held stop plays it
    // (the others).
    bool wrapSounds = false;

private:
    MyRoomSmallMenuLayout m_layout;
    int32_t m_resetPriority;
};

// "Top Menu": its question window on cancel ("MyRoom5_0015" with three answers) and a
// second list window; the save choice the question leaves.
class CNetworkUIMyRoomEditTopMenu : public CNetworkUIMyRoomSmallMenu {
public:
    CNetworkUIMyRoomEditTopMenu();
    int32_t Reset() override;
    void OnDecide() override;
    // Opens the question window instead of closing.
    void OnCancel() override;
    void Update() override;
    void Draw() override;
    // 1 when the question was answered with its first item, else 0.
    int32_t GetSaveChoice() const { return saveChoice; }

    NetworkUIListWindow listWindows[2];
    int32_t saveChoice = 0;
    int32_t listResult = -1;
};

// "Room Menu": five items; deciding the last closes it.
class CNetworkUIMyRoomEdit : public CNetworkUIMyRoomSmallMenu {
public:
    CNetworkUIMyRoomEdit();
};

// The favourites menu: three items; deciding the last closes it.
class CNetworkUIMyRoomEditFavMenu : public CNetworkUIMyRoomSmallMenu {
public:
    CNetworkUIMyRoomEditFavMenu();
};

// The favourite slots: nine items over the save record's eight favourites. A slot in use
// is drawn in full colour with its save time under it; the others, and the ninth, which
// the record has no favourite for, are dimmed.
class CNetworkUIMyRoomEditFavSlotSelect : public CNetworkUIMyRoomSmallMenu {
public:
    static constexpr int32_t kSlots = 9;
    CNetworkUIMyRoomEditFavSlotSelect();

private:
    uint32_t ItemColour(int32_t item, uint32_t window) const override;
    void DrawItemExtra(int32_t item, float x, float y, uint32_t colour) override;
};

// The save time as the slot list shows it: the English order in language 1, else
// "year/month/day hh:mm".
void FormatFavouriteTime(char* out, int32_t capacity, int32_t language, int32_t year, int32_t month, int32_t day,
                         int32_t hour, int32_t minute);

// ---- The scrolling lists --------------------------------------------------------------------------

struct MyRoomListLayout {
    int32_t category;
    int32_t visibleRows;
    int32_t anchorX, anchorY;
    float width, height;
    float frameWidth;
    // The scroll bar: its full length, and the thumb's share per visible row.
    float barLength;
    // Page with buttons 15 and 16.
    bool pages;
    // The preview: 0 none, 1 the floor piece's picture, 2 the wall piece's.
    int32_t preview;
};

template <typename Base>
class CNetworkUIMyRoomList : public CNetworkUIMyRoomMenu<Base> {
public:
    static constexpr int32_t kRowPitch = 58;   // logical pixels
    static constexpr int32_t kLastRow = 10;
    static constexpr int32_t kPage = 10;

    explicit CNetworkUIMyRoomList(const MyRoomListLayout& layout) : m_layout(layout) {}
    int32_t Reset() override;
    void SetCatalogue(const ClubRoomMasterData* master) override;
    void OnDecide() override;
    void OnCancel() override { this->CancelAndClose(); }
    void Update() override;
    void Draw() override;
    int32_t GetItemCount() const override { return entryCount; }
    // The current entry's possession count is exactly 1.
    bool IsCurrentOwned() const;
    // 58 x (cursor - row) when positive, else 0.
    int32_t GetScrollOffset() const;
    // The thumb's length in screen pixels; 0 without entries.
    float GetThumbLength() const;
    const MyRoomListLayout& GetLayout() const { return m_layout; }

    int32_t entryCount = 0;
    int32_t scroll = 0;
    int32_t row = 0;

private:
    void MoveBy(int32_t delta, int32_t button);
    void DrawPreview(float listX, float listY);
    MyRoomListLayout m_layout;
};

// The background choice (category 5), one of three instances.
class CNetworkUIMyRoomBgEdit : public CNetworkUIMyRoomList<CNetworkUIEasyItemMenu> {
public:
    CNetworkUIMyRoomBgEdit();
};
// The floor pieces (category 0) with their picture.
class CNetworkUIMyRoomFloorEdit : public CNetworkUIMyRoomList<CNetworkUIItemMenu> {
public:
    CNetworkUIMyRoomFloorEdit();
};
// The wall pieces (category 2) with their picture.
class CNetworkUIMyRoomWallEdit : public CNetworkUIMyRoomList<CNetworkUIItemMenu> {
public:
    CNetworkUIMyRoomWallEdit();
};

extern template class CNetworkUIMyRoomMenu<CNetworkUIEasyItemMenu>;
extern template class CNetworkUIMyRoomMenu<CNetworkUIItemMenu>;
extern template class CNetworkUIMyRoomList<CNetworkUIEasyItemMenu>;
extern template class CNetworkUIMyRoomList<CNetworkUIItemMenu>;
