#include "TZSrc/UI/Popup/CmnSelectPopups.h"

#include <algorithm>
#include <cstring>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/PopupParts.h"

namespace Scene::Common::UI {

namespace {

constexpr float kUnit = 0.666667f;
constexpr int32_t kCancelGlyph = 2;
constexpr float kResultMinButtonWidth = 437.333557f;

void CopyId(char (&out)[64], const char* id)
{
    std::memset(out, 0, sizeof out);
    if (id)
        std::strncpy(out, id, sizeof out - 1);
}

bool AppendChoice(CmnPopupChoice* choices, int32_t capacity, int32_t& count, const char* popup, const char* textId,
                  const char* descriptionId, int32_t kind, int32_t icon)
{
    if (count >= capacity) {
        ReportContinueError("%s: the choice \"%s\" was refused; the popup holds at most %d choices.", popup,
                            textId ? textId : "", int(capacity));
        return false;
    }
    CmnPopupChoice& choice = choices[count++];
    CopyId(choice.textId, textId);
    CopyId(choice.descriptionId, descriptionId);
    choice.kind = kind;
    choice.icon = icon;
    return true;
}

// The choices' buttons, all as wide as the widest label (at least `minWidth`), attached.
UIObjectList AddChoiceButtons(CmnPopupWindow& window, const CmnPopupChoice* choices, int32_t count, int32_t pad,
                              bool padFrames, float minWidth)
{
    window.PopupInfo().CreateButtons(count);
    UIObjectList buttons;
    float width = minWidth;
    for (int32_t i = 0; i < count; ++i) {
        CCmnPopupButtonItem* button = AddPopupButton(window, choices[i].textId, choices[i].kind, choices[i].icon);
        if (!button)
            continue;
        if (padFrames)
            ApplyPlayerSelectFrame(*button, pad);
        width = std::max(width, MeasuredButtonWidth(*button));
        buttons.push_back(button);
    }
    for (game_UIObject* node : buttons) {
        SetButtonWidth(static_cast<CCmnPopupButtonItem&>(*node), width);
        window.PopupInfo().ExtraUIRoot().AddChild(node);
    }
    return buttons;
}

// The frame of a list popup around its widest description line. The line alone would be as
// wide as the whole frame, borders included, and its ends would run over the borders onto the
// match behind (the pause menu's first description lost its first letter there): the frame
// keeps the message popups' side margin on either side of the centred line.
void RequestListFrameWidth(CmnPopupWindow& window, float widestLine)
{
    RequestFrameWidth(window, widestLine + 2.0f * kFrameSideMargin);
}

// A text line of `textId` with value 0 and flag 1.
void SetLine(CCmnPopupTextItem& item, const char* textId, int32_t value)
{
    CCmnPopupTextProperty property;
    property.SetTextId(textId);
    property.value = value;
    item.ApplyProperty(property);
    item.Text().SetPivot(0.5f, 0.5f);
    item.FitToText();
}

} // namespace

void CmnChoicePopup::Cancel(bool showCursor)
{
    SetCursor(m_cancelIndex);
    m_answer = m_cancelIndex;
    PlaySeDecide();
    if (showCursor)
        ShowCursor();
    DecideCurrentItem();
    m_inputDelay = kCancelDelay;
}

bool CmnChoicePopup::DecideOrCancel()
{
    if (IsTrigger(kButtonDecide)) {
        m_answer = m_window->GetCursor();
        PlaySeConfirm();
        DecideCurrentItem();
        return true;
    }
    if (IsTrigger(kButtonCancel) && m_cancelIndex >= 0) {
        Cancel(false);
        return true;
    }
    return false;
}

// ---- Select ------------------------------------------------------------------------------

SelectPopupController::SelectPopupController() = default;

bool SelectPopupController::Append(const char* textId, int32_t kind, int32_t icon)
{
    return AppendChoice(m_choices, kMaxChoices, m_count, "SelectPopupController", textId, nullptr, kind, icon);
}

bool SelectPopupController::AddItem(const char* textId) { return Append(textId, 0, kNoGlyph); }

bool SelectPopupController::AddCancelItem(const char* textId)
{
    if (!Append(textId, 2, kCancelGlyph))
        return false;
    m_cancelIndex = m_count - 1;
    return true;
}

void SelectPopupController::ClearItems()
{
    m_count = 0;
    m_cancelIndex = -1;
}

void SelectPopupController::SetMessage(const char* textId, bool refresh)
{
    m_message.Reset();
    m_message.SetTextId(textId);
    if (!refresh || !m_window)
        return;
    m_window->ClearTexts();
    const int32_t index = AddPropertyText(*m_window, m_message, 0);
    if (CCmnPopupTextItem* text = m_window->GetTextItem(index))
        RequestFrameWidth(*m_window, text->Text().GetWidth());
}

void SelectPopupController::Build()
{
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    window.SetLayout("TwoButton", kPopupResource);
    window.SetName("Select Popup");
    window.SetScrollTop(0);
    const UIObjectList buttons = AddChoiceButtons(window, m_choices, m_count, m_pad, false, 0.0f);
    for (size_t i = 0; i < buttons.size(); ++i) {
        game_UIObject& button = *buttons[i];
        button.SetPivot(0.5f, 0.5f);
        button.SetAnchor(0.5f, 1.0f);
        button.SetPosition(0.0f, (-134.0f - float(int32_t(buttons.size()) - 1 - int32_t(i)) * 102.0f) * kUnit);
    }
    window.SetCursor(std::clamp(m_initialCursor, 0, std::max(window.GetItemCount() - 1, 0)));

    SetupMessageText(window, m_messageText, m_message);

    const game_UIObject::Rect buttonRect = UnionOfRects(buttons);
    RequestMessageFrame(window, m_messageText.GetRect(), buttons.empty() ? nullptr : &buttonRect, 0);
    SaveButtonPlacement(*m_window);
    m_answer = -1;
    ShowCursor();
}

void SelectPopupController::UpdateListInput()
{
    if (!HandleVerticalKeys(true))
        DecideOrCancel();
}

void SelectPopupController::UpdateInput()
{
    if (HandleVerticalKeys(true))
        return;
    if (IsTrigger(kButtonDecide)) {
        SetCursor(0);
        m_inputDelay = kMoveDelay;
        PlaySeCursor();
        ShowCursor();
    } else if (IsTrigger(kButtonCancel) && m_cancelIndex >= 0) {
        Cancel(true);
    }
}

// ---- Pause -------------------------------------------------------------------------------

bool PausePopupController::Append(const char* textId, const char* descriptionId, int32_t kind, int32_t icon)
{
    return AppendChoice(m_choices, kMaxChoices, m_count, "PausePopupController", textId, descriptionId, kind, icon);
}

bool PausePopupController::AddItem(const char* textId, const char* descriptionId)
{
    return Append(textId, descriptionId, 0, kNoGlyph);
}

bool PausePopupController::AddCancelItem(const char* textId, const char* descriptionId)
{
    if (!Append(textId, descriptionId, 2, kCancelGlyph))
        return false;
    m_cancelIndex = m_count - 1;
    return true;
}

void PausePopupController::ClearItems()
{
    m_count = 0;
    m_cancelIndex = -1;
}

void PausePopupController::SetTitle(const char* textId, int32_t value)
{
    CopyId(m_titleId, textId);
    m_titleValue = value;
}

void PausePopupController::Build()
{
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    window.SetLayout("PauseMenu", kPopupResource);
    window.SetName("Pause Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);
    float widest = MeasureLegacyLine(m_titleId, m_titleValue);
    for (int32_t i = 0; i < m_count; ++i)
        widest = std::max(widest, MeasureLegacyLine(m_choices[i].descriptionId, 0));
    RequestListFrameWidth(window, widest);

    const UIObjectList buttons = AddChoiceButtons(window, m_choices, m_count, m_pad, true, 0.0f);
    LayoutUIObjectsInColumn(buttons, -10.0f, UIPoint{0.5f, 0.5f}, 0.5f, false);

    if (CCmnPopupTextItem* title = window.GetTextItem(window.AddTextItem())) {
        SetLine(*title, m_titleId, m_titleValue);
        title->Text().SetColour(kPopupWhite);
        const int32_t language = m_textLanguage;
        const float y = language == 0 || language == 2 ? -1.0f
                        : language == 4                 ? 1.0f
                        : language >= 1 && language <= 8 ? -2.0f
                                                          : 0.0f;
        title->Text().SetPosition(0.0f, y * kUnit);
    }
    m_answer = -1;
    m_description = window.GetTextItem(window.AddTextItem());
    SaveButtonPlacement(*m_window);
    SetCursor(m_initialCursor);
    ShowCursor();
    ShowDescription();
}

void PausePopupController::ShowDescription()
{
    if (!m_description || !m_window || m_window->GetCursor() < 0 || m_window->GetCursor() >= m_count)
        return;
    SetLine(*m_description, m_choices[m_window->GetCursor()].descriptionId, 0);
    const int32_t language = m_textLanguage;
    const float y = language == 4 ? -3.0f : language >= 0 && language <= 8 ? -4.0f : 0.0f;
    m_description->Text().SetPosition(0.0f, y * kUnit);
}

void PausePopupController::UpdateListInput()
{
    if (HandleVerticalKeys(true))
        ShowDescription();
    else
        DecideOrCancel();
}

void PausePopupController::UpdateInput()
{
    if (HandleVerticalKeys(true))
        ShowDescription();
    else if (IsTrigger(kButtonCancel) && m_cancelIndex >= 0)
        Cancel(true);
}

// ---- Result ------------------------------------------------------------------------------

bool ResultPopupController::AddItem(const char* textId, const char* descriptionId)
{
    return AppendChoice(m_choices, kMaxChoices, m_count, "ResultPopupController", textId, descriptionId, 0,
                        kNoGlyph);
}

void ResultPopupController::ClearItems() { m_count = 0; }

void ResultPopupController::SetTitle(const char* textId) { CopyId(m_titleId, textId); }

void ResultPopupController::SetTimer(int32_t frames) { m_total = m_remaining = std::max(frames, 0); }

void ResultPopupController::ClearTimer() { m_total = m_remaining = 0; }

void ResultPopupController::Build()
{
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    CCmnExtraUIRoot& root = window.PopupInfo().ExtraUIRoot();
    window.SetLayout("ResultMenu", kPopupResource);
    window.SetName("Result Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);
    float widest = 0.0f;
    for (int32_t i = 0; i < m_count; ++i)
        widest = std::max(widest, MeasureLegacyLine(m_choices[i].descriptionId, 0));
    RequestListFrameWidth(window, widest);

    const bool timer = m_total >= 1;
    if (timer) {
        static constexpr float kStretch[4] = {48.0f, 0.0f, 32.0f, 128.0f};
        m_timer.Setup(m_textLanguage, "ResultMenu_Timer", "Common_Result_Time.hip", kStretch, 216.000107f);
        root.AddChild(&m_timer);
    }
    const UIObjectList buttons = AddChoiceButtons(window, m_choices, m_count, m_pad, true, kResultMinButtonWidth);
    const size_t n = buttons.size();
    auto place = [](game_UIObject& node, float y) {
        node.SetPosition(0.0f, y);
        node.SaveState(true);
    };
    if (n == 2) {
        if (!timer)
            ReportContinueError("ResultPopupControllerが想定していないレイアウトです。意図した配置になっていない可能性があります。");
        place(m_timer, -102.666718f);
        place(*buttons[0], -6.66667f);
        place(*buttons[1], 80.000038f);
    } else if (n == 3 && timer) {
        place(m_timer, -119.333389f);
        place(*buttons[0], -38.61335f);
        place(*buttons[1], 30.666681f);
        place(*buttons[2], 100.000046f);
    } else if (n == 3) {
        LayoutUIObjectsInColumn(buttons, 0.0f, UIPoint{0.5f, 0.5f}, 0.5f, false);
    } else if (n == 4) {
        if (timer)
            ReportContinueError("ResultPopupControllerが想定していないレイアウトです。意図した配置になっていない可能性場合があります。");
        LayoutUIObjectsInColumn(buttons, -10.0f, UIPoint{0.5f, 0.5f}, 0.5f, false);
    } else {
        ReportContinueError("ResultPopupControllerが想定していないボタン数です。ボタンの縦横サイズを元にした自動整列処理で配置します。");
        LayoutUIObjectsInColumn(buttons, -10.0f, UIPoint{0.5f, 0.5f}, 0.5f, false);
    }

    const int32_t language = m_textLanguage;
    if (CCmnPopupTextItem* title = window.GetTextItem(window.AddTextItem())) {
        SetLine(*title, m_titleId, 0);
        title->Text().SetColour(kPopupWhite);
        const float v = language == 3 || language < 0 || language > 8 ? 0.0f : 1.0f;
        title->Text().SetPosition(0.0f, (v - 1.0f) * kUnit);
    }
    m_description = window.GetTextItem(window.AddTextItem());
    if (m_description) {
        m_description->Text().SetColour(kPopupTextColour);
        m_description->Text().SetPivot(0.5f, 0.5f);
        const float v = language == 3 ? -4.0f : language == 4 ? -2.0f : language >= 0 && language <= 8 ? -3.0f : 0.0f;
        m_description->Text().SetPosition(0.0f, (v + 1.0f) * kUnit);
    }
    SaveButtonPlacement(*m_window);
    ShowCursor();
    ShowDescription();
    m_answer = -1;
}

void ResultPopupController::ShowDescription()
{
    if (!m_description || !m_window || m_window->GetCursor() < 0 || m_window->GetCursor() >= m_count)
        return;
    m_description->SetText(m_choices[m_window->GetCursor()].descriptionId, 0, 1);
    m_description->FitToText();
}

bool ResultPopupController::CountDown()
{
    if (m_remaining > 0)
        --m_remaining;
    if (m_total <= 0)
        return false;
    const int32_t minutes = m_remaining / 3600;
    m_timer.SetTime(minutes, m_remaining / 60 - minutes * 60);
    if (m_remaining != 0)
        return false;
    m_answer = m_timeoutChoice;
    if (m_timeoutChoice >= 0 && m_timeoutChoice < m_count)
        DecideCurrentItem();
    else
        BeginClose();
    return true;
}

void ResultPopupController::Keys()
{
    if (HandleVerticalKeys(true)) {
        ShowDescription();
        return;
    }
    if (IsCursorShown())
        DecideOrCancel();   // no cancel choice here: only decide
}

void ResultPopupController::UpdateListInput()
{
    if (!CountDown())
        Keys();
}

void ResultPopupController::UpdateInput()
{
    if (!CountDown())
        Keys();
}

} // namespace Scene::Common::UI
