/*
 * Runs two popups built over a scroll view of toggles: one with tabs and an NG/OK button row, one
 * that ends as soon as an element is picked. In both, the title and groups are given first, Build
 * then attaches the view and guides to the window, and UpdateListInput turns keys into moves,
 * toggles or an answer. The list popup moves focus between view and buttons, with short cooldowns
 * that keep a diagonal press from moving twice. The root receives plain pointers, so the
 * controllers keep ownership of the views, guides and tab switch. Toggle states live in the view
 * and are copied out when collected or picked.
 */
#include "TZSrc/UI/Popup/CmnTogglePopups.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/PopupParts.h"
#include "TZSrc/UI/Toggle/game_ToggleButton.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_TabSwitchUI.h"

namespace Scene::Common::UI {

namespace {

// Scale from layout units to the units the window uses, so 612 becomes about 408. Some constants
// below are already scaled and must not be multiplied again: kListButtonRowY is 702 * k =
// 468.0002.
constexpr float k = 0.666667f;
constexpr int32_t kNgGlyph = 2;
constexpr int32_t kStartGlyph = 4;
constexpr float kButtonRowSpacing = -32.0f;
constexpr float kListButtonRowY = 468.0002f;
constexpr float kFrameWidthTrim = 447.0f;
constexpr float kViewMarginX = 30.666681f;
constexpr float kViewMarginY = 2.666668f;
constexpr float kGuideWidth = 276.00012f;
constexpr float kTabSwitchY = -10.666672f;

// Copies at most 63 characters, and a longer id is cut. A null id takes the fallback, and if that
// is null too the result is an empty string.
void CopyId(char (&out)[64], const char* id, const char* fallback)
{
    // Zeroing first also ends the string, because strncpy writes no terminator when the source
    // fills the whole count.
    std::memset(out, 0, sizeof out);
    const char* text = id ? id : fallback;
    if (text)
        std::strncpy(out, text, sizeof out - 1);
}

bool IsWesternOrEnglish(int32_t language) { return language == 1 || (language >= 5 && language <= 8); }

// The title line of a scroll-view popup: white, centred, measured, lifted by `offset`
// layout units. Its width, 0 when not positive.
float AddTitle(CmnPopupWindow& window, const CCmnPopupTextProperty& title, float offset)
{
    const int32_t index = AddPropertyText(window, title, kPopupWhite);
    CCmnPopupTextItem* item = window.GetTextItem(index);
    if (!item)
        return 0.0f;
    // The offset is scaled here, so callers pass layout units: 2 for language 4 moves the list
    // title by about 1.33.
    item->Text().SetPosition(0.0f, offset * k);
    return std::max(item->Text().GetWidth(), 0.0f);
}

} // namespace

// Works from right to left because each guide is placed from the one after it. The view must
// already have its size, pivot and position, since its right edge is computed from them.
void PlaceViewGuides(CmnPopupScrollView& view, game_UIObject& root, float lastY, float gap)
{
    const size_t guides = view.GetGuideCount();
    if (guides == 0)
        return;
    game_GuideButton& last = *view.GetGuide(guides - 1);
    // Right edge from pivot and position: with pivot 0.5, width 1080 and position 0 the edge is at
    // 540, so the last guide lands at about 508. That is its top-right corner only if its pivot is
    // (1, 0), which SetTitle sets for the select popup.
    last.SetPosition((1.0f - view.GetPropertyValue(kPropPivotX)) * view.GetWidth() +
                         view.GetPropertyValue(kPropPositionX) - 32.000015f,
                     lastY);
    root.AddChild(&last);
    // The decrement sits in the condition, so the unsigned index stops at 0 without wrapping:
    // three guides visit 1, then 0, and a single guide skips the loop.
    for (size_t i = guides - 1; i-- > 0;) {
        game_GuideButton& guide = *view.GetGuide(i);
        const UIPoint target = GetUIObjectPoint(*view.GetGuide(i + 1), 0.0f, 0.5f);
        const UIPoint own = GetUIObjectPoint(guide, 1.0f, 0.5f);
        // Shifts the guide by the distance between the two measured points instead of setting an
        // absolute position, so its own pivot and width need no separate handling.
        guide.SetPosition(guide.GetPropertyValue(kPropPositionX) + (target.x - gap - own.x),
                          guide.GetPropertyValue(kPropPositionY) + (target.y - own.y));
        root.AddChild(&guide);
    }
}

float ToggleListTitleOffset(int32_t language)
{
    if (language == 0)
        return 1.0f;
    if (IsWesternOrEnglish(language))
        return -1.0f;
    return language == 4 ? 2.0f : 0.0f;
}

float ToggleSelectTitleOffset(int32_t language)
{
    if (language == 0 || language == 2 || language == 3)
        return -3.0f;
    if (language == 4)
        return -1.0f;
    return IsWesternOrEnglish(language) ? -4.0f : 0.0f;
}

// ---- Toggle-button list ------------------------------------------------------------------

ToggleButtonPopupController::ToggleButtonPopupController()
{
    // Gives the buttons their default words, so Build has ids for them even when SetText was not
    // called.
    CopyId(m_okId, nullptr, "MSGW_OK");
    CopyId(m_ngId, nullptr, "MSGW_NG");
}

// Defined here because the header only forward-declares the guide and tab switch types, and
// deleting them through unique_ptr needs their full definitions.
ToggleButtonPopupController::~ToggleButtonPopupController() = default;

void ToggleButtonPopupController::SetText(const char* titleId, const char* messageId, const char* okId,
                                          const char* ngId)
{
    m_title.Reset();
    m_description.Reset();
    m_title.SetTextId(titleId);
    m_description.SetTextId(messageId);
    // The message id is kept apart from m_description, which FollowDescription overwrites with
    // element descriptions. ShowMessage restores the text from this copy.
    CopyId(m_messageId, messageId, "");
    CopyId(m_okId, okId, "MSGW_OK");
    CopyId(m_ngId, ngId, "MSGW_NG");
}

// Drops pages, guide, switch and labels together, so the tab count and the view's pages stay in
// step. m_values is not touched, so states collected earlier can still be read.
void ToggleButtonPopupController::ClearGroups()
{
    m_view.Clear();
    m_resetGuide.reset();
    m_tabSwitch.reset();
    m_tabLabels.clear();
    m_tab = 0;
}

// Must run before Build, which chooses its layout and the view's position by whether a tab switch
// exists. Calling it again replaces the earlier groups.
void ToggleButtonPopupController::SetupGroups(const std::vector<ToggleTabDesc>& tabs, int32_t viewOption,
                                              uint32_t viewFlag)
{
    ClearGroups();
    // The height pairs with the top offset in Build, so the view's bottom barely changes: one tab
    // gives (9 + 673) * k = 454.67, several give (69 + 612) * k = 454.
    const float height = (tabs.size() == 1 ? 673.0f : 612.0f) * k;
    m_view.SetViewSize({kViewWidth, height}, viewOption, 0);
    m_view.SetFlag(viewFlag);
    m_view.SetMargins(kViewMarginX, kViewMarginY);
    m_view.SetPivot(0.5f, 0.0f);
    m_resetGuide = std::make_unique<game_GuideButton>();
    m_resetGuide->Initialize(true);
    m_resetGuide->SetName("ResetGuide", 0);
    m_resetGuide->SetGuide("GB_Default", 13, 2, kGuideWidth);
    m_resetGuide->SetPivot(1.0f, 0.0f);
    for (const ToggleTabDesc& tab : tabs)
        m_tabLabels.emplace_back(tab.label, tab.label + sizeof tab.label);
    if (tabs.size() > 1) {
        // The switch shows two labels: the first two tabs'; L and R walk every tab.
        m_tabSwitch = std::make_unique<game_TabSwitchUI>();
        m_tabSwitch->Initialize(true);
        m_tabSwitch->SetName("Tab", 0);
        m_tabSwitch->Setup(tabs[0].label, tabs[1].label, kViewWidth - 96.0f);
        m_tabSwitch->SetPivot(0.5f, 0.0f);
    }
    // Pages are added in tab order, so a tab index is also a page index, and ShowTab passes it
    // straight to SetPage. Just the low 8 bits of the kind reach the page.
    for (const ToggleTabDesc& tab : tabs)
        m_view.AddPage(tab.groups, uint8_t(tab.kind));
}

void ToggleButtonPopupController::Build()
{
    // The base's Build comes first because the window it leaves in m_window is dereferenced on the
    // next line.
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    CCmnPopupInfo& info = window.PopupInfo();
    info.CreateButtons(2);
    window.SetLayout(m_tabSwitch ? "TabScrollViewPopup" : "ScrollViewPopup", kPopupResource);
    window.SetName("YesNo Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);
    const float titleWidth = MeasureLegacyLine(m_title.textId, m_title.value);

    // NG is added before OK, so NG is cursor index 0 and OK is 1. GlobalKeys and the column
    // mapping in ListKeys and ButtonKeys depend on this order.
    CCmnPopupButtonItem* ng = AddPopupButton(window, m_ngId, game_DesignButton::kTypeNormalAlt, kNgGlyph);
    CCmnPopupButtonItem* ok = AddPopupButton(window, m_okId, game_DesignButton::kTypeWhiteLabel, kStartGlyph);
    UIObjectList row;
    float buttonWidth = kMinButtonWidth;
    for (CCmnPopupButtonItem* button : {ng, ok})
        if (button) {
            // Both buttons take the width of the wider one, and never less than kMinButtonWidth.
            // The widths are set before the row is laid out and measured, since both depend on
            // them.
            buttonWidth = std::max(buttonWidth, MeasuredButtonWidth(*button));
            row.push_back(button);
        }
    // The cast holds because the row contains nothing but the button items pushed above.
    for (game_UIObject* button : row)
        SetButtonWidth(static_cast<CCmnPopupButtonItem&>(*button), buttonWidth);
    LayoutUIObjectsInRow(row, kButtonRowSpacing, {0.5f, 0.5f}, 0.5f, false);
    const float rowWidth = MeasureUIObjectsRow(row, kButtonRowSpacing, false).x;

    AddTitle(window, m_title, ToggleListTitleOffset(m_textLanguage));
    // The index is stored before FollowDescription runs at the end of Build, which uses it to find
    // the text item.
    m_descriptionIndex = AddPropertyText(window, m_description, 0);

    game_UIObject& root = info.ExtraUIRoot();
    if (m_tabSwitch) {
        m_tabSwitch->SetPosition(0.0f, kTabSwitchY);
        root.AddChild(m_tabSwitch.get());
    }
    // The view is positioned before the reset guide, whose x is computed from the view's position
    // and width: 0.5 * 997.33 - 50 is about 448.67.
    m_view.SetPosition(0.0f, (m_tabSwitch ? 69.0f : 9.0f) * k);
    root.AddChild(&m_view);
    if (m_resetGuide) {
        float y = 663.0f;
        if (IsWesternOrEnglish(m_textLanguage))
            y = 655.0f;
        else if (m_textLanguage == 3)
            y = 656.0f;
        else if (m_textLanguage == 4)
            y = 670.0f;
        const float x = (1.0f - m_view.GetPropertyValue(kPropPivotX)) * m_view.GetWidth() +
                        m_view.GetPropertyValue(kPropPositionX) - 50.0f;
        m_resetGuide->SetPosition(x, y * k);
        root.AddChild(m_resetGuide.get());
    }
    for (game_UIObject* button : row) {
        // The row was laid out around the origin, so each button keeps its x and is only moved
        // down to the row's height. SaveState follows so that it sees the final position.
        button->SetPosition(button->GetPropertyValue(kPropPositionX),
                            button->GetPropertyValue(kPropPositionY) + kListButtonRowY);
        button->SaveState(true);
        root.AddChild(button);
    }
    // The wider of row and title decides the frame, less a fixed trim: a 600 wide title over a
    // narrower row requests 153.
    RequestFrameWidth(window, std::max(rowWidth, titleWidth) - kFrameWidthTrim);

    // The popup opens with the list focused and the button cursor hidden. Focus, list focus and
    // cursor visibility change together wherever the focus moves.
    m_focus = kFocusList;
    ClearCooldowns();
    FollowDescription();
    m_view.SetListFocus(true);
    HideCursor();
}

void ToggleButtonPopupController::ResetTab()
{
    // ShowTab moves the focus to the list and hides the cursor. While the popup is showing, the
    // hidden cursor is also put back on NG.
    ShowTab(0);
    if (IsShowing())
        SetCursor(0);
}

// The index is used as given, so callers must pass an existing tab. The page is switched before
// FollowDescription, which reads the current line of the new page.
void ToggleButtonPopupController::ShowTab(int32_t tab)
{
    m_tab = tab;
    if (m_tabSwitch)
        m_tabSwitch->SelectTab(tab);
    m_view.SetPage(tab);
    m_focus = kFocusList;
    m_view.SetListFocus(true);
    FollowDescription();
    HideCursor();
}

// Moves to the column and presses its toggle through the group, as if the player had chosen it.
// Without a line, focused button or group, nothing is pressed.
void ToggleButtonPopupController::SelectColumn(int32_t column)
{
    m_view.SetCurrentColumn(column, true);
    if (game_ToggleButtonLineElement* line = m_view.GetCurrentLine())
        if (game_ToggleButton* button = line->GetFocusedButton(); button && line->GetGroup())
            line->GetGroup()->Press(button, false);
    FollowDescription();
}

// Changes the view's toggles only; m_values keeps the old states until CollectValues runs.
void ToggleButtonPopupController::ResetValues() { m_view.ResetAllToDefaults(); }

void ToggleButtonPopupController::CollectValues()
{
    m_values.clear();
    m_view.GetStates(m_values);
}

void ToggleButtonPopupController::FollowDescription()
{
    const game_ToggleButtonLineElement* line = m_view.GetCurrentLine();
    const char* text = line ? line->GetFocusedDescription() : nullptr;
    // Falls back to the popup's message when there is no line or it has no description. The
    // property is updated even without a window; just the visible text needs one.
    m_description.SetTextId(text ? text : m_messageId);
    if (!m_window)
        return;
    if (CCmnPopupTextItem* item = m_window->GetTextItem(m_descriptionIndex)) {
        item->ApplyProperty(m_description);
        item->Text().SetPivot(0.5f, 0.5f);
        item->FitToText();
    }
}

void ToggleButtonPopupController::ShowMessage()
{
    m_description.SetTextId(m_messageId);
    if (CCmnPopupTextItem* item = m_window ? m_window->GetTextItem(m_descriptionIndex) : nullptr) {
        item->ApplyProperty(m_description);
        item->FitToText();
    }
}

// A counter armed to 2 drops to 1 at the end of the same update and to 0 at the end of the next,
// so it acts for the rest of this update and the whole next one.
void ToggleButtonPopupController::Arm(int32_t which) { m_cooldown[which] = kCooldownReload; }

void ToggleButtonPopupController::ClearCooldowns() { std::fill(std::begin(m_cooldown), std::end(m_cooldown), 0); }

// When the focus changes, the other side's keys run in the same update, so a diagonal press can
// still act sideways. The second call gets false for its vertical move, so one Up or Down is not
// used twice.
void ToggleButtonPopupController::UpdateListInput()
{
    bool handled = false;
    if (m_focus == kFocusList) {
        handled = ListKeys(true, true);
        if (m_focus == kFocusButtons)
            handled = ButtonKeys(false, true) || handled;
    } else {
        handled = ButtonKeys(true, true);
        if (m_focus == kFocusList)
            handled = ListKeys(false, true) || handled;
    }
    if (!handled)
        GlobalKeys();
    for (int32_t& counter : m_cooldown)
        if (counter > 0)
            --counter;
}

bool ToggleButtonPopupController::ListKeys(bool allowLeave, bool allowHorizontal)
{
    game_ElementList* list = m_view.GetCurrentList();
    const LineCursorRecord* cursor = m_view.GetCurrentLineCursor();
    const int32_t columns = cursor ? int32_t(cursor->positions.size()) : 0;
    const int32_t column = cursor ? cursor->current : 0;
    // Tested before StepList so that Down on the last line leaves the list. The recent-left mark
    // is read before the cooldowns are cleared, because the three-column mapping needs it.
    if (allowLeave && list && list->IsAtEnd() && IsRepeat(kButtonDown)) {
        int32_t target = std::clamp(column, 0, 1);
        const bool recentLeft = m_cooldown[kRecentLeft] != 0;
        ClearCooldowns();
        if (columns == 2) {
            target = column;
        } else if (columns == 3) {
            // Three columns map onto two buttons: the left one goes to NG, the right one to OK,
            // and the middle depends on the last move. Left from column 2 to 1, then Down on the
            // next update, gives OK; without that recent move it gives NG. The blocks stop a held
            // sideways key from changing the button straight away.
            if (column == 0) {
                target = 0;
                Arm(kBlockRight);
            } else if (column == 1) {
                target = recentLeft ? 1 : 0;
            } else {
                target = 1;
                Arm(kBlockLeft);
            }
        }
        SetCursor(target);
        PlaySeCursor();
        m_focus = kFocusButtons;
        ShowMessage();
        m_view.SetListFocus(false);
        ShowCursor();
        return true;
    }
    if (IsTrigger(kButtonDecide) && m_view.GetCurrentElement()) {
        // In an exclusive view everything is switched off first, so that the press leaves just the
        // current element on. In the opposite order the new choice would be cleared too.
        if (m_view.IsCurrentGroupExclusive())
            m_view.SwitchAllOff();
        m_view.PressCurrent();
        PlaySeConfirm();
        // Views that apply at once publish their states on each press; otherwise the values wait
        // until the popup is answered with OK.
        if (m_view.AppliesAtOnce())
            CollectValues();
        return true;
    }
    // allowLeave is false when Up has just brought the focus back from the buttons, so that same
    // press does not also step the list. A vertical step does not count as handled, and sideways
    // keys are still read.
    if (allowLeave && m_view.StepList(m_pad))
        FollowDescription();
    if (!allowHorizontal)
        return false;
    const bool left = IsRepeat(kButtonLeft) && m_cooldown[kBlockLeft] == 0;
    const bool right = !left && IsRepeat(kButtonRight) && m_cooldown[kBlockRight] == 0;
    bool moved = false;
    if (left)
        moved = m_view.MoveCurrentColumn(-1, IsTrigger(kButtonLeft));
    else if (right)
        moved = m_view.MoveCurrentColumn(1, IsTrigger(kButtonRight));
    if (moved) {
        PlaySeCursor();
        FollowDescription();
        if (IsRepeat(kButtonLeft))
            Arm(kRecentLeft);
        return true;
    }
    // Reached when nothing moved, for example when Right is held in a column that cannot go
    // further. ButtonKeys reads the mark to choose between the middle and right column.
    if (IsRepeat(kButtonRight))
        Arm(kRecentRight);
    return false;
}

bool ToggleButtonPopupController::ButtonKeys(bool allowReturn, bool allowHorizontal)
{
    if (allowReturn && IsRepeat(kButtonUp)) {
        const int32_t button = GetCursorIndex();
        const LineCursorRecord* cursor = m_view.GetCurrentLineCursor();
        const int32_t columns = cursor ? int32_t(cursor->positions.size()) : 0;
        // The upper bound is kept at 0 or more because clamp needs ordered bounds even when there
        // is no line. With one column, either button returns to column 0.
        int32_t column = std::clamp(button, 0, std::max(columns - 1, 0));
        const bool recentLeft = m_cooldown[kRecentLeft] != 0;
        const bool recentRight = m_cooldown[kRecentRight] != 0;
        ClearCooldowns();
        if (columns == 2) {
            column = button;
        } else if (columns == 3) {
            // The reverse of the mapping in ListKeys: NG returns to column 0, or to 1 after a
            // recent left move; OK returns to 1, or to 2 after a recent right press. Without such
            // a mark, left is blocked so that the list keys run next in this update cannot shift
            // the column.
            if (button == 0)
                column = recentLeft ? 1 : 0;
            else
                column = recentRight ? 2 : 1;
            if (!(button == 0 ? recentLeft : recentRight))
                Arm(kBlockLeft);
        }
        m_view.SetCurrentColumn(column, true);
        PlaySeCursor();
        m_focus = kFocusList;
        m_view.SetListFocus(true);
        FollowDescription();
        HideCursor();
        return true;
    }
    if (IsTrigger(kButtonDecide)) {
        CCmnWindowItemBox& item = m_window->GetCursorItem();
        // An item without a selectable, or with an answer other than 1, counts as NG. NG does not
        // collect, so m_values stays as it was.
        m_answer = item.selectable && item.selectable->GetAnswer() == 1 ? 1 : 0;
        if (m_answer == 1)
            CollectValues();
        PlaySeConfirm();
        DecideCurrentItem();
        return true;
    }
    if (!allowHorizontal)
        return false;
    if (HandleHorizontalKeys(false, m_cooldown[kBlockLeft] == 0, m_cooldown[kBlockRight] == 0)) {
        if (IsRepeat(kButtonLeft))
            Arm(kRecentLeft);
        return true;
    }
    if (IsRepeat(kButtonRight))
        Arm(kRecentRight);
    return false;
}

// Runs only when neither list nor buttons handled the update, so these keys work with either focus
// but give way to a move or decision.
void ToggleButtonPopupController::GlobalKeys()
{
    const int32_t count = TabCount();
    if (m_tabSwitch && count > 1) {
        int32_t tab = m_tab;
        if (IsRepeat(kKeyL))
            tab = IsTrigger(kKeyL) ? (m_tab + count - 1) % count : std::max(m_tab - 1, 0);
        else if (IsRepeat(kKeyR))
            tab = IsTrigger(kKeyR) ? (m_tab + 1) % count : std::min(m_tab + 1, count - 1);
        if (tab != m_tab) {
            PlaySeCursor();
            ShowTab(tab);
            m_inputDelay = kMoveDelay;
            return;
        }
    }
    if (IsTrigger(kKeyReset)) {
        ResetValues();
        PlaySeConfirm();
        return;
    }
    if (IsTrigger(kKeyStart)) {
        // Start and cancel first put the cursor on OK or NG, because DecideCurrentItem below acts
        // on the item under it. The shared tail then moves the focus to the buttons, so the chosen
        // one is visible.
        SetCursor(1);
        m_answer = 1;
        CollectValues();
        PlaySeConfirm();
    } else if (IsTrigger(kButtonCancel)) {
        SetCursor(0);
        m_answer = 0;
        PlaySeDecide();
    } else {
        return;
    }
    m_focus = kFocusButtons;
    ShowMessage();
    m_view.SetListFocus(false);
    ShowCursor();
    DecideCurrentItem();
    m_inputDelay = kCancelDelay;
}

// ---- Toggle select -----------------------------------------------------------------------

ToggleSelectPopupController::~ToggleSelectPopupController() = default;

// Builds a new view, which discards the groups of the old one, so call it before SetGroups. The
// guide order matters: RefreshDecideGuide takes index 2 as the decide guide.
void ToggleSelectPopupController::SetTitle(const char* titleId)
{
    m_view.reset();
    m_title.Reset();
    m_title.SetTextId(titleId);
    m_view = std::make_unique<CmnPopupScrollView>();
    m_view->AddGuide("GB_Default", 12, 3, 0.0f);
    m_view->AddGuide("GB_Close", 2, 3, 0.0f);
    m_view->AddGuide("GB_Decide", 0, 3, 0.0f);
    for (size_t i = 0; i < m_view->GetGuideCount(); ++i)
        m_view->GetGuide(i)->SetPivot(1.0f, 0.0f);
}

void ToggleSelectPopupController::SetGroups(const std::vector<ToggleGroupDesc>& groups, int32_t viewOption,
                                            uint32_t viewFlag)
{
    if (!m_view)
        SetTitle(m_title.textId);
    m_view->SetViewSize({1080.000488f, 560.000244f}, viewOption, 0);
    m_view->SetFlag(viewFlag);
    m_view->SetPivot(0.5f, 0.0f);
    // One page; the view flag's bit 0 also makes it exclusive (one element on in the view).
    m_view->AddPage(groups, uint8_t(viewFlag & CmnPopupScrollView::kPageExclusive));
    // The owner's marks as given (before the view mends a radio group).
    bool selectedFound = false, defaultFound = false;
    // The first marked element in group order wins: if the first mark is on the second group's
    // first button, the position is {1, 0}. Without a mark, the earlier position stays, which is
    // {0, 0} on a new controller.
    for (size_t g = 0; g < groups.size(); ++g)
        for (size_t i = 0; i < groups[g].buttons.size(); ++i) {
            const ToggleButtonDesc& b = groups[g].buttons[i];
            if (b.initialOn && !selectedFound) {
                m_selected = {int32_t(g), int32_t(i)};
                selectedFound = true;
            }
            if (b.defaultOn && !defaultFound) {
                m_default = {int32_t(g), int32_t(i)};
                defaultFound = true;
            }
        }
}

void ToggleSelectPopupController::SelectAt(const Position& position)
{
    if (m_view)
        m_view->SelectElement(position.group, position.index);
}

// Presses the current element, then reads the position back from the view's states instead of the
// cursor. The first element that is on is taken, so {off, off}, {off, on} gives {1, 1}; if none is
// on, m_selected keeps its value.
void ToggleSelectPopupController::SelectCurrent()
{
    if (!m_view)
        return;
    if (m_view->IsCurrentGroupExclusive())
        m_view->SwitchAllOff();
    m_view->PressCurrent();
    std::vector<std::vector<std::vector<bool>>> states;
    m_view->GetStates(states);
    const int32_t page = m_view->GetPage();
    // Covers a view without a valid page, where indexing the states would run out of range.
    if (page < 0 || size_t(page) >= states.size())
        return;
    for (size_t g = 0; g < states[size_t(page)].size(); ++g)
        for (size_t i = 0; i < states[size_t(page)][g].size(); ++i)
            if (states[size_t(page)][g][i]) {
                m_selected = {int32_t(g), int32_t(i)};
                return;
            }
}

void ToggleSelectPopupController::Build()
{
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    window.SetLayout("ToggleSelectPopup", kPopupResource);
    window.SetName("Toggle Select Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);
    const float titleWidth = AddTitle(window, m_title, ToggleSelectTitleOffset(m_textLanguage));
    if (m_view) {
        CmnPopupScrollView& view = *m_view;
        game_UIObject& root = window.PopupInfo().ExtraUIRoot();
        // Position before guides, since PlaceViewGuides measures from the view. The guides' y
        // comes to 560 - 6.67 + 2.67, about 556.
        view.SetPosition(0.0f, kViewMarginY);
        root.AddChild(&view);
        PlaceViewGuides(view, root, view.GetHeight() - 6.66667f + kViewMarginY, 10.000005f);
    }
    RequestFrameWidth(window, titleWidth - kFrameWidthTrim);
    // The cursor is moved to the selected element first, so that the decide guide is greyed by
    // that element's marks.
    SelectAt(m_selected);
    RefreshDecideGuide();
}

// Must follow each cursor move, because the greying is stored and not worked out when asked for.
// Without a view it uses the default marks.
void ToggleSelectPopupController::RefreshDecideGuide()
{
    const CmnPopupScrollView::ElementMarks marks = m_view ? m_view->GetCurrentMarks() : CmnPopupScrollView::ElementMarks{};
    m_decideGreyed = marks.locked || !marks.selectable;
    if (game_GuideButton* decide = m_view ? m_view->GetGuide(2) : nullptr)
        decide->SetPropertyValue(kPropColorA, m_decideGreyed ? 0.5f : 1.0f);
}

void ToggleSelectPopupController::Decide()
{
    SelectCurrent();
    PlaySeConfirm();
    DecideCurrentItem();
    m_answer = 1;
}

void ToggleSelectPopupController::UpdateListInput()
{
    if (!m_view)
        return;
    const CmnPopupScrollView::ElementMarks marks = m_view->GetCurrentMarks();
    // A locked element ignores the decide key silently and the other keys are still read; one that
    // is merely not selectable sounds the buzzer and ends the update.
    if (!marks.locked && IsTrigger(kButtonDecide)) {
        if (!marks.selectable) {
            PlaySeBuzzer();
            return;
        }
        Decide();
        return;
    }
    if (m_view->StepList(m_pad))
        RefreshDecideGuide();
    const bool left = IsRepeat(kButtonLeft);
    if (left || IsRepeat(kButtonRight)) {
        const int32_t key = left ? kButtonLeft : kButtonRight;
        if (m_view->MoveCurrentColumn(left ? -1 : 1, IsTrigger(key))) {
            PlaySeCursor();
            RefreshDecideGuide();
            return;
        }
    }
    // Reset does not just move the cursor: it goes to the default element, presses it and ends the
    // popup with answer 1, as the decide key does.
    if (IsTrigger(kKeyReset)) {
        SelectAt(m_default);
        Decide();
        return;
    }
    if (IsTrigger(kButtonCancel)) {
        // Cancel changes only the answer. m_selected still holds the earlier position, so the
        // owner must check GetAnswer before using it.
        m_answer = 0;
        PlaySeDecide();
        DecideCurrentItem();
        m_inputDelay = kCancelDelay;
    }
}

void ToggleSelectPopupController::OnDecided()
{
    if (game_ElementList* list = m_view ? m_view->GetCurrentList() : nullptr)
        list->UpdateElements();
    CmnPopupController::OnDecided();
}

bool ToggleSelectPopupController::IsCurrentItemAnimating()
{
    // This popup creates no button row, so the animation asked about is that of the current
    // toggle. Without a view or element the result is false.
    const game_ToggleButton* element = m_view ? m_view->GetCurrentElement() : nullptr;
    // A looping clip (the pulse of a focused element) never ends: only a one-shot counts.
    return element && element->IsPlayingOnce();
}

} // namespace Scene::Common::UI
