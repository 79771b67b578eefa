#pragma once
// What the room windows (create a room, search for rooms, enter a found room) share:
//
//   RoomWindowUI          the window's UI object: it owns everything drawn, a framed
//                         background, a list of rows (Online_RoomElements.h) and the NG and
//                         OK design buttons
//   RoomWindowController  a popup of the common pool that owns its window UI, reads the menu
//                         keys once a frame, moves the focus between the list and the two
//                         buttons and leaves its answer in a result word (1 yes, 0 no)
//
// The online match menu prepares a controller (which builds a fresh window UI), opens it,
// updates it every frame, updates and draws its window UI with UpdateWindowControllerUI and
// DrawWindowControllerUI, and releases the window UI once the popup has closed.
//
// Focus: the list has it while the rows' buttons-focused word is clear, the buttons while it
// is set (every row carries the word). A button is focused while it loops its "pick" clip and
// busy while a clip that does not loop is still running.
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/Roommatch/Online_RoomElements.h"
#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_GuideButton.h"

namespace plat::math {
struct Matrix;
}

namespace Scene::Common::UI {
class CmnPopupWindow;
}

class GAME_SearchResultNode;

namespace Scene::Roommatch::UI {

// What the windows ask of the online match menu that shows them.
class IRoomWindowMenu {
public:
    virtual ~IRoomWindowMenu() = default;
    // The menu takes input now (the online flow lets it).
    virtual bool IsInputAllowed() = 0;
    virtual void PushFlowRequest(int32_t code) = 0;
    // A window's popup has finished its close: the create-room window, the enter-room
    // window, the search window after a search request and after a cancel.
    virtual void NotifyCreateRoomClosed() = 0;
    virtual void NotifyEnterRoomClosed() = 0;
    virtual void NotifySearchStarted() = 0;
    virtual void NotifySearchRoomClosed() = 0;
};

// The menu key codes the windows test (GAME_KeyQuery's codes).
enum RoomWindowKey : int32_t {
    kRoomKeyDecide = 1,
    kRoomKeyCancel = 2,
    kRoomKeyAtOnce = 5,   // the key of the OK button's "Start" icon
    kRoomKeyUp = 7,
    kRoomKeyDown = 8,
    kRoomKeyLeft = 9,
    kRoomKeyRight = 10,
    kRoomKeyReset = 11,   // the key of the "North_S" icon
};
// The flow requests the windows post.
enum RoomWindowRequest : int32_t {
    kRoomRequestCommit = 1,   // create the room, search, join the room
    kRoomRequestLeave = 2,
    kRoomRequestCheckName = 64,
    kRoomRequestCheckKeyword = 65,
};
constexpr int32_t kRoomWindowKeyDelay = 10;

// Whether the platform lets the player see and enter texts other players made (room names,
// keywords): the networker's capability 8.
bool NetworkerAllowsUserContent();

// Where the windows read the room search's results: the online flow's unless a test sets
// its own (null restores the flow's).
struct RoomSearchResults {
    int32_t (*count)();
    // Null past the count or for a room the lobby service no longer holds.
    GAME_SearchResultNode* (*result)(int32_t index);
};
void SetRoomSearchResults(const RoomSearchResults* results);
int32_t GetRoomSearchResultCount();
GAME_SearchResultNode* GetRoomSearchResult(int32_t index);

// A key newly pressed on the main pad under no exclusive name (the result window's keys);
// the game's key query unless a test sets its own (null restores it).
bool RoomWindowMainKeyTrigger(int32_t key);
void SetRoomWindowMainKeys(bool (*trigger)(int32_t key));

// A nine-slice part of a window: its image (blank when not found), stretch insets, place
// and size.
void PlaceWindowSlice(Common::UI::game_SliceSprite& part, const char* image, float x, float y,
                      const float (&insets)[4], float width, float height);

// A button's focus, as its clips show it.
bool IsButtonFocused(const Common::UI::game_DesignButton& button);
bool IsButtonBusy(const Common::UI::game_DesignButton& button);

class RoomWindowUI : public Common::UI::game_UIObject {
public:
    static constexpr float kButtonWidth = 266.66669f;
    static constexpr float kButtonX = 133.33334f;

    RoomWindowUI();
    // Deletes the list and with it the rows.
    ~RoomWindowUI() override;
    // The buttons' trees.
    void Update() override;

    int32_t GetRowCount() const { return int32_t(m_rows.size()); }
    // Null outside the rows.
    Online_RoomRow* GetRow(int32_t index) const;
    Online_RoomRow* GetCurrentRow() const;
    int32_t GetCursor() const;
    bool IsOnLastRow() const { return GetCursor() + 1 >= GetRowCount(); }
    Common::UI::game_ElementList* GetList() const { return m_list; }
    Common::UI::game_DesignButton& OkButton() { return m_ok; }
    Common::UI::game_DesignButton& NgButton() { return m_ng; }
    Common::UI::game_SliceSprite& Background() { return m_background; }
    // The buttons hold the focus (the current row's word).
    bool ButtonsFocused() const;
    // Sets or clears every row's buttons-focused word.
    void SetButtonsFocused(bool focused);

    int32_t started = 0;

protected:
    // The background at the window's size and an empty list inside it: its view is the
    // window less the background's margins (and a scroll bar's width).
    void SetupFrame(float width, float height, float spacing, uint8_t listParam);
    // The list owns it from now on.
    void AddRow(Online_RoomRow* row);
    // NG and OK at y, to the left and right of the centre.
    void SetupButtons(float y);
    // The window's own size; the tree's state saved; not started.
    void FinishSetup(float width, float height);
    // The point the parts stand around (the window's anchor point) under `world`.
    plat::math::Matrix PartsMatrix(const plat::math::Matrix& world) const;
    void DrawPart(Common::UI::game_UIObject& part, const plat::math::Matrix& m, float alpha);
    // The list at the background's top-left margins, scaled with the window.
    void DrawList(const plat::math::Matrix& world, float alpha, int32_t layer);

    std::vector<Online_RoomRow*> m_rows;
    Common::UI::game_ElementList* m_list = nullptr;
    Common::UI::ScrollViewParam m_layout;
    Common::UI::game_SliceSprite m_background;
    Common::UI::game_DesignButton m_ng, m_ok;
};

// The create-room and search windows: a header above, a help line below for the current
// row (or `buttonsText` while the buttons have the focus) and the reset guide.
class RoomConditionWindowUI : public RoomWindowUI {
public:
    static constexpr uint32_t kDescriptionColour = 0xFF794016u;

    void Draw(const plat::math::Matrix& world, uint32_t colour) override;
    // The help line's text id this frame.
    const char* DescriptionId() const;
    Common::UI::game_LocalizedText& Header() { return m_header; }
    Common::UI::game_LocalizedText& Description() { return m_description; }
    Common::UI::game_GuideButton& Guide() { return m_guide; }

protected:
    RoomConditionWindowUI(const char* buttonsText, int32_t listLayerOffset)
        : m_buttonsText(buttonsText), m_listLayerOffset(listLayerOffset)
    {
    }
    // Header, description and guide, after the rows.
    void SetupTexts(const char* headerId);

    Common::UI::game_LocalizedText m_header, m_description;
    Common::UI::game_GuideButton m_guide;

private:
    const char* m_buttonsText;
    int32_t m_listLayerOffset;
};

class RoomWindowController : public Common::UI::CmnPopupController {
public:
    enum Result : int32_t { kResultNo = 0, kResultYes = 1 };

    ~RoomWindowController() override;

    // Deletes the window UI and frees the pool window it was shown in.
    virtual void ReleaseWindowUI();
    void Build() override;
    bool IsListInput() override { return true; }
    void UpdateInput() override {}
    void UpdateListInput() override;
    // True while either button still animates; otherwise the menu is told that the popup has
    // closed.
    bool IsCurrentItemAnimating() override;

    RoomWindowUI* GetWindowUI() const { return m_windowUI; }
    Common::UI::CmnPopupWindow* GetFrameWindow() const { return m_frameWindow; }
    int32_t GetResult() const { return m_result; }
    bool IsAwaitingFlow() const { return m_awaitingFlow != 0; }
    const CCmnPopupTextProperty& GetTextProperty() const { return m_textProperty; }

protected:
    RoomWindowController(IRoomWindowMenu& menu, const char* displayName);
    // Replaces the window UI with `ui` (built by the caller) and sets the popup's text id.
    void PrepareWindowUI(RoomWindowUI* ui, const char* textId);
    void FreeFrameWindow();

    // The window's own steps around the shared ones: before everything (true ends the
    // frame), after the flow wait (true ends the frame), whether keys and the list's own
    // update are held (text entry).
    virtual bool PreStep() { return false; }
    virtual bool NoticeStep() { return false; }
    virtual bool HoldsKeys() const { return false; }
    // OK or the at-once key: what the window posts and writes.
    virtual void Accept() = 0;
    // Decide on a row, Left and Right on a row, the reset key.
    virtual void DecideRow() {}
    virtual void StepRow(int32_t direction);
    virtual bool HandlesReset() const { return true; }
    virtual void Reset();
    // NG and cancel post the leave request.
    virtual bool PostsLeave() const { return true; }
    virtual void NotifyClosed() = 0;

    IRoomWindowMenu& Menu() const { return *m_menu; }
    bool AllowsInput() const { return m_menu->IsInputAllowed(); }

    RoomWindowUI* m_windowUI = nullptr;
    Common::UI::CmnPopupWindow* m_frameWindow = nullptr;
    int32_t m_result = kResultNo;
    int32_t m_awaitingFlow = 0;
    CCmnPopupTextProperty m_textProperty;

private:
    // The first key found this frame; true when one was handled.
    bool HandleKeys(bool* focusBack, bool* skipList);
    void Decline(bool fromCancel);
    void AcceptAtOnce();
    void SwapButtons();
    void FocusButtons(bool fromTop);
    void FocusList(int32_t row);

    IRoomWindowMenu* m_menu;
    const char* m_displayName;
};

// The menu's calls on any window of the scheme: the window UI's tree updated, and drawn
// with the depth and layer under the matrix; nothing without a window UI.
void UpdateWindowControllerUI(RoomWindowController* controller);
void DrawWindowControllerUI(RoomWindowController* controller, const plat::math::Matrix& matrix, float depth,
                            int32_t layer, float alpha);

} // namespace Scene::Roommatch::UI
