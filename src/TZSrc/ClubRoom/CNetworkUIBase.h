#pragma once
// The older network-UI widgets the club room's edit menus and the rank-match top menu are
// built from: a blinking cursor, the common menu head with three item stores, a modal list
// window of up to four choices, and the three draws they share (a shadowed window, an item
// frame, a cell).
//
// Positions: the menus keep logical pixels of a 1920 x 1080 space and draw at 2/3 of them
// (the legacy 2D layer's 1280 x 720 screen); the draws below take screen pixels, each image
// centred on the point it is given. Images come from the resident image sets; one that is
// missing is skipped and named once on stderr. Keys are the main pad's (GAME_MENU_PAD).
#include <cstdint>

#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"

// The main pad's logical buttons the widgets read.
namespace NetworkUIButton {
constexpr int32_t kOk = 3;
constexpr int32_t kNg = 4;
constexpr int32_t kStart = 5;
constexpr int32_t kUp = 7;
constexpr int32_t kDown = 8;
constexpr int32_t kPageUp = 15;
constexpr int32_t kPageDown = 16;
} // namespace NetworkUIButton

// What the widgets' draws share: the 2/3 from logical to screen pixels, the depth, white
// and the blend word of the plain 2D draws.
namespace NetworkUIDraw {
constexpr float kTwoThirds = 2.0f / 3.0f;
constexpr float kDepth = 0.475f;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kBlendAlpha = 1;
} // namespace NetworkUIDraw

// ---- The cursor ---------------------------------------------------------------------------------

class CNetworkUICursor : public Scene::ClubRoom::CClubRoomHidableUI {
public:
    static constexpr int32_t kBlinkPeriod = 60;

    ~CNetworkUICursor() override = default;
    // Position, shown, blink restarted at 1.
    void Init(float px, float py);
    // One blink tick: 0..59, then round again.
    void AdvanceBlink() { blinkTick = (blinkTick + 1) % kBlinkPeriod; }

    int32_t reserved = 0;
    int32_t shown = 1;
    float x = 0.0f;
    float y = 0.0f;
    int32_t blinkTick = 1;
};

// ---- The menu head and its three item stores ----------------------------------------------------

class CNetworkUIBase {
public:
    virtual ~CNetworkUIBase() = default;

    int32_t active = 0;
    int32_t x = 960;
    int32_t y = 384;
    // Set for one poll when the menu was backed out of.
    int32_t cancelled = 0;
    int32_t decided = 0;
    int32_t closedByButton5 = 0;
    // A question window of the menu closed it.
    int32_t closedByQuestion = 0;
    int32_t spareWords[2] = {1, 1};
    int32_t cursor = 0;
};

// The operations every menu of the family answers; the bases give them no body.
template <typename Item, int32_t Capacity>
class CNetworkUIItemMenuOf : public CNetworkUIBase {
public:
    static constexpr int32_t kCapacity = Capacity;

    virtual void OnDecide() = 0;
    virtual void OnCancel() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual int32_t GetItemCount() const = 0;
    virtual void SetPriority(int32_t priority) = 0;

    Item items[Capacity] = {};
};

struct CNetworkUIEasyItem {
    int32_t words[5];
};
struct CNetworkUIItem {
    int32_t words[3];
};
// A row of the rank-match top menu (184 bytes).
struct CNetworkUISWItem {
    // 0 a text row, 2 the characters, 3 the stage choice, 4 the music choice.
    int32_t kind;
    // Set while the row's choice is open.
    int32_t marked;
    int32_t counter;
    // A text row's own text id; empty: the menu's entry text.
    char textId[32];
    int32_t words[35];
};
static_assert(sizeof(CNetworkUISWItem) == 184);

class CNetworkUIEasyItemMenu : public CNetworkUIItemMenuOf<CNetworkUIEasyItem, 32> {
public:
    // Set by Update, cleared by Draw: a menu drawn without an update in between is shown
    // but not in control, and looks it.
    int32_t updatedSinceDraw = 0;
};
class CNetworkUIItemMenu : public CNetworkUIItemMenuOf<CNetworkUIItem, 320> {};
class CNetworkUISWItemMenu : public CNetworkUIItemMenuOf<CNetworkUISWItem, 32> {};

// ---- The modal list window ------------------------------------------------------------------------

class NetworkUIListWindow {
public:
    static constexpr int32_t kMaxItems = 4;
    static constexpr int32_t kPriority = 189;

    // Inactive, empty title and items, no title font, flags cleared.
    void Init();
    // Active with no items yet, decided and cancelled cleared; the window's logical centre
    // and size, the cursor, the item text offset and the item frame size.
    void Open(int32_t font, int32_t px, int32_t py, int32_t w, int32_t h, int32_t startCursor, int32_t textDx,
              int32_t textDy, int32_t frameW, int32_t frameH);
    // Text ids, cut to 31 characters.
    void SetTitle(const char* textId);
    void SetItem(int32_t index, const char* textId);
    // One more item shown (at most four).
    void AddItemCount();
    int32_t GetCursor() const { return cursor; }
    void Close();
    // One frame of the main pad: up and down on auto-repeat (wrapping only on a fresh press),
    // else decide (button 3) or cancel (button 4).
    void Update();
    void Draw() const;

    int32_t active = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    char title[32] = {};
    char itemTexts[kMaxItems][32] = {};
    int32_t itemCount = 0;
    int32_t cursor = 0;
    // -1: neither title nor items are drawn.
    int32_t titleFont = -1;
    int32_t decided = 0;
    int32_t cancelled = 0;
    int32_t textDx = 0;
    int32_t textDy = 0;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
};

// ---- The shared draws (screen pixels) -----------------------------------------------------------

// "shadow.hip" (width + 75) x (height + 75) at the depth and alpha, the window frame's
// layers 4 and 5 over width x height at the priority, and with showTitle the title text id
// at its top left.
void DrawShadowWindow(float x, float y, float depth, float width, float height, uint32_t colour, float alpha,
                      int32_t priority, const char* title, int32_t showTitle);
// An item: its frame at 0.8 of the colour's alpha, its category tab left of the frame in
// the category colour, for the selected item the highlight (pulsing when asked), then the
// text id at (x + textDx, y + textDy) in the colour.
void DrawItemFrame(int32_t font, const char* text, float x, float y, int32_t selected, uint32_t colour,
                   uint32_t categoryColour, int32_t priority, float width, float height, int32_t flags, float textDx,
                   float textDy, int32_t pulse);
// A cell of grey at 0.65 of the colour's alpha, the pulsing highlight when selected, then
// the text id (size 36) at (x + textDx, y + textDy).
void DrawCell(const char* text, float x, float y, int32_t selected, uint32_t colour, int32_t priority, float width,
              float height, float depth, float textDx, float textDy);
// The selection's pulse on the engine's frame counter: 0.5, 1.0 at frame 30, 0.5 at 60.
float GetSelectionPulse();
// The resident image of that name; -1, named once on stderr, when the sets lack it.
int32_t FindNetworkUIImage(const char* name);
// An ARGB colour with its alpha multiplied by `alpha`.
uint32_t ScaleAlpha(uint32_t colour, float alpha);
