#pragma once
// The option popups over a toggle scroll view. The toggle-button list popup shows one or
// more tabs of toggle groups above an OK/NG button row; the player toggles elements, moves
// between the list and the buttons, switches tabs with the shoulder buttons, and on OK the
// popup collects every toggle state. The toggle-select popup lets the player pick one
// element: deciding it switches it on and ends the popup with its position.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/Toggle/CmnPopupScrollView.h"

namespace Scene::Common::UI {

class game_GuideButton;
class game_TabSwitchUI;

// One tab of the list popup: its label on the tab switch, its kind (the page flag: bit 0
// makes its groups exclusive, one toggle on in the whole view) and its groups.
struct ToggleTabDesc {
    char label[32] = {};
    int32_t kind = 0;
    std::vector<ToggleGroupDesc> groups;
};

// Toggle states as the view collects them: per tab, per group, one flag per element.
using ToggleValues = std::vector<std::vector<std::vector<bool>>>;

class ToggleButtonPopupController : public CmnPopupController {
public:
    enum Focus : int32_t { kFocusList = 0, kFocusButtons = 1 };
    // Menu buttons besides the base's.
    enum Key : int32_t { kKeyStart = 5, kKeyReset = 11, kKeyL = 15, kKeyR = 16 };
    // The cooldowns: C0 blocks left, C1 blocks right, C2 marks a recent move with left held,
    // C3 a recent right press that moved nothing. Each is armed to its reload value.
    enum Cooldown : int32_t { kBlockLeft = 0, kBlockRight = 1, kRecentLeft = 2, kRecentRight = 3 };
    static constexpr int32_t kCooldownReload = 2;
    static constexpr float kViewWidth = 997.3338f;

    ToggleButtonPopupController();
    ~ToggleButtonPopupController() override;

    // Null OK / NG ids take "MSGW_OK" / "MSGW_NG".
    void SetText(const char* titleId, const char* messageId, const char* okId, const char* ngId);
    void SetupGroups(const std::vector<ToggleTabDesc>& tabs, int32_t viewOption, uint32_t viewFlag);
    void ClearGroups();
    void ResetTab();
    void ShowTab(int32_t tab);
    void SelectColumn(int32_t column);
    void ResetValues();
    void CollectValues();

    void Build() override;
    bool IsListInput() override { return true; }
    void UpdateInput() override {}
    void UpdateListInput() override;

    int32_t GetAnswer() const { return m_answer; }
    int32_t GetFocus() const { return m_focus; }
    int32_t GetTab() const { return m_tab; }
    int32_t GetCooldown(int32_t which) const { return m_cooldown[which]; }
    const ToggleValues& GetValues() const { return m_values; }
    const CCmnPopupTextProperty& GetDescription() const { return m_description; }
    CmnPopupScrollView& View() { return m_view; }
    game_GuideButton* GetResetGuide() const { return m_resetGuide.get(); }
    game_TabSwitchUI* GetTabSwitch() const { return m_tabSwitch.get(); }

private:
    bool ListKeys(bool allowLeave, bool allowHorizontal);
    bool ButtonKeys(bool allowReturn, bool allowHorizontal);
    void GlobalKeys();
    // The description line shows the current element's description (the message when it
    // has none, or while the buttons have the focus).
    void FollowDescription();
    void ShowMessage();
    void Arm(int32_t which);
    void ClearCooldowns();
    int32_t TabCount() const { return int32_t(m_tabLabels.size()); }

    int32_t m_focus = kFocusList;
    int32_t m_answer = 0;
    ToggleValues m_values;
    CCmnPopupTextProperty m_title;
    CCmnPopupTextProperty m_description;
    int32_t m_descriptionIndex = -1;
    char m_messageId[64] = {};
    char m_okId[64] = {};
    char m_ngId[64] = {};
    CmnPopupScrollView m_view;
    std::unique_ptr<game_GuideButton> m_resetGuide;
    std::unique_ptr<game_TabSwitchUI> m_tabSwitch;
    std::vector<std::vector<char>> m_tabLabels;
    int32_t m_tab = 0;
    int32_t m_cooldown[4] = {};
};

class ToggleSelectPopupController : public CmnPopupController {
public:
    enum Key : int32_t { kKeyReset = 11 };
    struct Position {
        int32_t group = 0;
        int32_t index = 0;
    };

    ToggleSelectPopupController() = default;
    ~ToggleSelectPopupController() override;

    void SetTitle(const char* titleId);
    void SetGroups(const std::vector<ToggleGroupDesc>& groups, int32_t viewOption, uint32_t viewFlag);
    void SelectAt(const Position& position);
    void SelectCurrent();

    void Build() override;
    bool IsListInput() override { return true; }
    void UpdateInput() override {}
    void UpdateListInput() override;
    void OnDecided() override;
    bool IsCurrentItemAnimating() override;

    int32_t GetAnswer() const { return m_answer; }
    Position GetSelected() const { return m_selected; }
    Position GetDefault() const { return m_default; }
    CmnPopupScrollView* View() const { return m_view.get(); }
    // The decide guide is greyed while the current element is locked or not selectable.
    bool IsDecideGreyed() const { return m_decideGreyed; }

private:
    void RefreshDecideGuide();
    void Decide();

    int32_t m_answer = 0;
    Position m_selected;
    Position m_default;
    CCmnPopupTextProperty m_title;
    std::unique_ptr<CmnPopupScrollView> m_view;
    bool m_decideGreyed = false;
};

// The guides a view owns along its bottom edge, attached to `root`: the last one's
// top-right corner at the view's right edge less 32.000015 and `lastY`, each other one's
// right-middle point `gap` left of the left-middle point of the guide after it.
void PlaceViewGuides(CmnPopupScrollView& view, game_UIObject& root, float lastY, float gap);

// The text-language offsets of a popup's title (before the 2/3 layout factor).
float ToggleListTitleOffset(int32_t language);
float ToggleSelectTitleOffset(int32_t language);

} // namespace Scene::Common::UI
