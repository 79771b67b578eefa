#pragma once
// The room rule popup of the room lobby: how the room's matches are played, all four games
// in turn or one game with its custom rules. Every member may open it and look; the room's
// host may change the battle format, the game and the rules and apply them, which writes
// them into the online flow's room words (the lobby then posts the flow's rule request).
// A guest's Left, Right, North and Start do nothing, and only the host's popup applies.
//
// The window's content (RoomRuleWindowUI) holds two top rows (battle format, game), the
// four games' rule rows (RoomRuleElement, one list per game), a title, a guide line, the
// "GB_Default" guide and the return and change buttons. The focus is on the battle-format
// row (0), the game row (1) or the lower area (2): a rule row, or the button row with the
// return or the change button highlighted.
//
// The room's rules come from the room record the lobby hands in (its words arrive from the
// host, so any value may): a game type outside 0-4 shows the battle format only, and a rule
// value outside its rule's list shows the rule's default.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Scene/Roommatch/RoomRowParts.h"
#include "TZSrc/Scene/Roommatch/RoomRuleElement.h"
#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/game_DesignButton.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_GuideButton.h"

namespace Scene::RoomRule::UI {

// What the popup reads of the room: its game type (0 all four, 1-4 one game: Run, Basket,
// Redorore, Didaz; -1 none), its six rule values and whether this player hosts it.
struct RoomRuleRecord {
    int32_t gameType = -1;
    int32_t ruleValues[6] = {};
    bool host = false;
};
// The joined room's record as the session holds it (no session: no game type, no host).
RoomRuleRecord ReadRoomRuleRecord();

class RoomRuleWindowUI : public Common::UI::game_UIObject {
public:
    enum Focus : int32_t { kFocusFormat = 0, kFocusGame = 1, kFocusLower = 2 };
    enum Highlight : int32_t { kNoButton = 0, kReturnButton = 1, kChangeButton = 2 };

    RoomRuleWindowUI();
    ~RoomRuleWindowUI() override;

    // Lays the window out from the room's record with its base position (UI units).
    void BuildUI(const RoomRuleRecord& room, float x, float y, bool listFlag);
    // The top rows' arrows and focus frame while the focus is above the lower area, then
    // the tree.
    void Update() override;
    // The window with (x, y) its base position, faded by alpha.
    void DrawUI(float x, float y, float alpha);
    // Left (false) or right on the focused top row: the battle format or the game, wrapping.
    void StepTopRow(bool right);

    // The group's rows and list (0-3).
    std::vector<RoomRuleElement*>& Rows(int32_t group) { return m_groups[ValidGroup(group)].rows; }
    Common::UI::game_ElementList& List(int32_t group) { return m_groups[ValidGroup(group)].list; }
    // The shown group's row under its list's cursor (null without rows).
    RoomRuleElement* CursorRow();
    // On every group's list: the cursor row selected or not, input on or off, rows
    // inactive (the button row has the focus) or not.
    void SelectCursorRows(bool selected);
    void SetListsInput(bool enabled);
    void SetRowsInactive(bool inactive);

    Common::UI::game_DesignButton& ReturnButton() { return m_return; }
    Common::UI::game_DesignButton& ChangeButton() { return m_change; }
    const char* GuideTextId() const;
    const char* FormatValueTextId() const;
    const char* GameValueTextId() const;
    // Whether the draw puts up the game row, the shown group's rows, the "GB_Default" guide
    // and the top rows' arrows this frame.
    bool ShowsGameRow() const { return battleFormat == 1; }
    bool ShowsDefaultGuide() const { return host && battleFormat == 1; }
    bool ShowsTopArrows() const { return host && focus != kFocusLower && opened; }

    int32_t battleFormat = 0;
    int32_t game = 0;
    int32_t focus = kFocusFormat;
    int32_t opened = 0;
    int32_t host = 0;
    // Within the lower area: a rule row has the cursor (else the button row has it).
    int32_t rowsActive = 0;
    int32_t highlight = kNoButton;
    SelectFocusAnim topFocus;
    Roommatch::UI::ChoiceArrows topArrows;

private:
    struct Group {
        std::vector<RoomRuleElement*> rows;
        Common::UI::game_ElementList list;
    };
    struct TopRow {
        Common::UI::game_SliceSprite backgroundSelected, background, patternSelected, pattern;
        Common::UI::game_LocalizedText label, value;
    };
    static int32_t ValidGroup(int32_t group) { return group >= 0 && group < kRuleGroups ? group : 0; }
    void BuildTopRow(TopRow& row, float y, const char* label);
    void DrawTopRow(TopRow& row, bool selected, const char* value, float x, float y, float alpha);
    void DrawPart(Common::UI::game_UIObject& part, float x, float y, float alpha, int32_t layerOffset = 0);
    void DrawTopArrowsAndFrame(float x, float y, float alpha);
    void ReleaseRows();

    Group m_groups[kRuleGroups];
    Common::UI::ScrollViewParam m_layout;
    Common::UI::game_SliceSprite m_background;
    Common::UI::game_LocalizedText m_title, m_guide;
    Common::UI::game_GuideButton m_defaultGuide;
    Common::UI::game_DesignButton m_return, m_change;
    TopRow m_top[2];
    Common::UI::game_Sprite m_leftArrow, m_rightArrow;
    Common::UI::game_SliceSprite m_frame;
    float m_baseX = 0.0f, m_baseY = 0.0f;
};

class gameRoomMatchRoomRuleWindow : public Common::UI::CmnPopupController {
public:
    // The popup's own keys besides the framework's (North and Start).
    static constexpr int32_t kButtonNorth = 11;
    static constexpr int32_t kButtonStart = 5;
    static constexpr int32_t kInputDelay = 10;
    // Where Open lays the window out (UI units).
    static constexpr float kBaseX = 970.66669f, kBaseY = 293.33334f;

    // The room record is the lobby's and is read at each Open.
    explicit gameRoomMatchRoomRuleWindow(const RoomRuleRecord* room);
    ~gameRoomMatchRoomRuleWindow() override;

    // A new content from the room's current rules, titled `titleId`; the lobby then opens
    // the popup.
    void Open(const char* titleId);
    using CmnPopupController::Open;
    // The content deleted and the window handed back; the closed flag cleared.
    void Close();

    void Build() override;
    bool IsListInput() override { return true; }
    void OnOpened() override;
    void UpdateInput() override {}
    void UpdateListInput() override;
    // True while a pressed button still animates; then the popup closes.
    bool IsCurrentItemAnimating() override;

    // The host's apply: the battle format, the game and the shown group's values into the
    // flow's room words, with the rules-changed word. Nothing for a guest.
    void ApplyRules();
    // Plays the shared animation on a button unless it is mid-animation (a selection
    // animation running while it is not the highlighted one) and not forced.
    void SetButtonAnim(int32_t button, int32_t clip, bool force);
    bool IsButtonMidAnimation(int32_t button);

    RoomRuleWindowUI* GetUI() const { return m_ui.get(); }
    int32_t GetChanged() const { return m_changed; }
    int32_t GetClosed() const { return m_closed; }
    const CCmnPopupTextProperty& GetTitle() const { return m_title; }

private:
    Common::UI::game_DesignButton* Button(int32_t button);
    bool HandleKey();
    void Decide(int32_t changed, int32_t button);
    void ToButtonRow(bool selectRows);
    void ToTopRow(int32_t row);

    std::unique_ptr<RoomRuleWindowUI> m_ui;
    const RoomRuleRecord* m_room;
    int32_t m_changed = 0;
    int32_t m_closed = 0;
    CCmnPopupTextProperty m_title;
};

} // namespace Scene::RoomRule::UI
