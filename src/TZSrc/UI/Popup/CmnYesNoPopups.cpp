/*
 * Builds the two-button question windows and turns key presses into their answer. Message, labels
 * and amounts are stored first, then Build lays them out in the window that the base class Build
 * provides, so later setter calls don't repeat the layout. The builders add the negative button
 * first, and the input code relies on that order: index 0 is negative, index 1 positive.
 * UpdateInput and UpdateListInput both write m_answer, which the caller reads afterwards.
 */
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/PopupParts.h"
#include "TZSrc/UI/game_DesignButton.h"

namespace Scene::Common::UI {

namespace {

constexpr const char* kDefaultOk = "MSGW_OK";
constexpr const char* kDefaultNg = "MSGW_NG";
constexpr uint32_t kMessageSize = 30;
constexpr float kButtonOffsetX = 10.666672f;
constexpr float kRetireButtonY = -132.000061f;
constexpr float kRetireMessageY = 16.666676f;

// The array reference keeps sizeof at 64. Filling with zeros and copying at most 63 bytes leaves
// the id terminated, so a longer id is cut. Only a null id takes the fallback; an empty one is
// copied as it is.
void CopyId(char (&out)[64], const char* id, const char* fallback)
{
    std::memset(out, 0, sizeof out);
    std::strncpy(out, id ? id : fallback, sizeof out - 1);
}

} // namespace

// Moves the cursor from a hidden state and brings it into view; the input delay is restarted with
// every such move. The answer is left alone, so callers that mean a choice set m_answer
// themselves.
void CmnTwoButtonPopup::MoveHidden(int32_t index)
{
    SetCursor(index);
    m_inputDelay = kMoveDelay;
    PlaySeCursor();
    ShowCursor();
}

// Left is tested before right, so pressing both lands on index 0. Decide records 1 and moves to
// the positive button without calling DecideCurrentItem; cancel is the branch that decides at
// once.
void CmnTwoButtonPopup::UpdateInput()
{
    if (IsTrigger(kButtonLeft) || IsTrigger(kButtonDown)) {
        MoveHidden(0);
    } else if (IsTrigger(kButtonRight)) {
        MoveHidden(1);
    } else if (IsTrigger(kButtonDecide)) {
        m_answer = 1;
        MoveHidden(1);
    } else if (IsTrigger(kButtonCancel)) {
        // The cursor must reach the negative button before DecideCurrentItem runs, so that the
        // item decided agrees with answer 0.
        SetCursor(0);
        m_answer = 0;
        PlaySeDecide();
        ShowCursor();
        DecideCurrentItem();
        m_inputDelay = kCancelDelay;
    }
}

// The order of the key tests depends on DirectionKeysFirst. When it is true, a handled direction
// key ends the call and a decide or cancel press in the same update is ignored; otherwise decide
// and cancel win and direction keys come last.
void CmnTwoButtonPopup::UpdateListInput()
{
    if (DirectionKeysFirst() && HandleHorizontalKeys(true))
        return;
    if (IsTrigger(kButtonDecide)) {
        CCmnWindowItemBox& item = m_window->GetCursorItem();
        // The answer comes from the button under the cursor, not from its index. A row without a
        // selectable, or one whose answer is not 1, counts as 0.
        m_answer = item.selectable && item.selectable->GetAnswer() == 1 ? 1 : 0;
        PlaySeConfirm();
        DecideCurrentItem();
    } else if (IsTrigger(kButtonCancel)) {
        SetCursor(0);
        m_answer = 0;
        PlaySeDecide();
        DecideCurrentItem();
        m_inputDelay = kCancelDelay;
    } else if (!DirectionKeysFirst()) {
        HandleHorizontalKeys(true);
    }
}

// Gives both labels a value, so a popup built without SetMessage still has button texts.
CmnQuestionPopup::CmnQuestionPopup()
{
    CopyId(m_okId, nullptr, kDefaultOk);
    CopyId(m_ngId, nullptr, kDefaultNg);
}

void CmnQuestionPopup::StartMessage(const char* textId)
{
    m_message.Clear();
    m_message.AddText(textId, kPopupTextColour, kMessageSize, true);
    m_message.SetTextPivot(0, 0.5f, 0.0f);
    m_message.SetTextAnchor(0, 0.5f, 0.0f);
}

void CmnQuestionPopup::SetMessage(const char* textId, const char* okId, const char* ngId)
{
    StartMessage(textId);
    CopyId(m_okId, okId, kDefaultOk);
    CopyId(m_ngId, ngId, kDefaultNg);
}

// Edits the message in place while keeping labels and priority, unless there are no lines yet.
// With two lines, append writes index 2, while replacing rewrites index 1.
void CmnQuestionPopup::AddText(const char* textId, bool append)
{
    const int32_t count = m_message.GetTextCount();
    if (count == 0) {
        StartMessage(textId);
        CopyId(m_okId, nullptr, kDefaultOk);
        CopyId(m_ngId, nullptr, kDefaultNg);
        // Lets the derived popup drop settings of the previous message; YesNoPopupController
        // clears its priority here.
        OnResetMessage();
        return;
    }
    int32_t line = count - 1;
    if (append) {
        if (count >= game_DisplayText::kTexts)
            return;   // the message holds three lines; a fourth is not shown
        m_message.AddLine();
        m_message.AddText(textId, kPopupTextColour, kMessageSize, true);
        // Lines count from 0, so the old count is the index of the line just added.
        line = count;
    } else {
        m_message.GetText(line)->SetTextID(textId, true);
        m_message.SetTextColour(line, kPopupTextColour);
        m_message.SetTextSize(line, kMessageSize);
    }
    m_message.SetTextPivot(line, 0.5f, 0.0f);
    m_message.SetTextAnchor(line, 0.5f, 0.0f);
}

// Unlike AddText, this leaves the button labels and the priority as they are, even when it starts
// an empty message.
void CmnQuestionPopup::AddPlayerName(const char16_t* name, uint32_t colour, bool append)
{
    if (m_message.GetTextCount() == 0)
        m_message.Clear();
    if (append)
        m_message.AddLine();
    m_message.AddPlayerText(name, colour, UIPoint{0.0f, float(kMessageSize)}, UIPoint{0.5f, 0.0f}, UIPoint{0.5f, 0.0f});
}

void CmnQuestionPopup::SetLineValue(int32_t n)
{
    if (game_LocalizedText* text = m_message.GetText(0)) {
        const int32_t args[5] = {n, 0, 0, 0, 0};
        text->SetFormatArgs(args);
    }
}

void CmnQuestionPopup::SetLineFlag(uint8_t flag) { m_message.SetTextIsId(0, flag != 0); }

// The base Build has to come first, because m_window is dereferenced right after it. If either
// button can't be added, the function returns before the message, frame and cursor are set up.
void CmnQuestionPopup::BuildQuestion(const char* layout, float buttonY, float messageY, bool drawAbove)
{
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    CCmnPopupInfo& info = window.PopupInfo();
    info.CreateButtons(2);
    window.SetLayout(layout, kPopupResource);
    window.SetName("YesNo Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);

    CCmnPopupButtonItem* ng = AddPopupButton(window, m_ngId, game_DesignButton::kTypeNormalAlt, kNoGlyph);
    CCmnPopupButtonItem* ok = AddPopupButton(window, m_okId, game_DesignButton::kTypeWhiteLabel, kNoGlyph);
    if (!ng || !ok)
        return;
    // The inner edges are the pivots: the right edge of ng sits at +10.67 from the centre and the
    // left edge of ok at -10.67, so the two rectangles overlap by about 21.33 units.
    ng->SetPivot(1.0f, 0.5f);
    ng->SetAnchor(0.5f, 1.0f);
    ng->SetPosition(kButtonOffsetX, buttonY);
    ok->SetPivot(0.0f, 0.5f);
    ok->SetAnchor(0.5f, 1.0f);
    ok->SetPosition(-kButtonOffsetX, buttonY);
    // Both buttons share the widest measure, with a lower limit: 240 and 300 give 300, while 200
    // and 240 give 266.67. Measuring comes before SetButtonWidth, which fixes the width.
    const float width = std::max({MeasuredButtonWidth(*ng), MeasuredButtonWidth(*ok), kMinButtonWidth});
    if (std::strcmp(layout, "PauseMenu_Retire") == 0)
        ApplyPlayerSelectFrame(*ng, m_pad);
    SetButtonWidth(*ng, width);
    SetButtonWidth(*ok, width);

    m_message.SetPivot(0.5f, 0.0f);
    m_message.SetAnchor(0.5f, 0.0f);
    // The message needs its layout and position before the frame request below, which reads its
    // rectangle, including y.
    m_message.Layout();
    m_message.SetPosition(0.0f, messageY);
    info.ExtraUIRoot().AddChild(&m_message);
    info.ExtraUIRoot().AddChild(ng);
    info.ExtraUIRoot().AddChild(ok);

    const game_UIObject::Rect buttons = UnionRect(ng->GetRect(), ok->GetRect());
    RequestMessageFrame(window, m_message.GetRect(), &buttons, drawAbove ? uint32_t(CCmnPopupInfo::kFlagDrawAbove) : 0u);
    // Runs after the buttons are placed and sized, since it saves whatever placement they have at
    // that moment.
    SaveButtonPlacement(*m_window);
    SetCursor(m_initialCursor);
    ShowCursor();
}

// Priority is stored after the text and is read once, in Build, where any nonzero value sets the
// draw-above flag.
void YesNoPopupController::SetMessage(const char* textId, const char* okId, const char* ngId, int32_t priority)
{
    CmnQuestionPopup::SetMessage(textId, okId, ngId);
    m_priority = priority;
}

void YesNoPopupController::Build() { BuildQuestion("Common", kButtonRowY, kMessageTop, m_priority != 0); }

// BuildQuestion compares this layout name to choose the select frame by pad, so both strings have
// to change together.
void PauseRetirePopupController::Build() { BuildQuestion("PauseMenu_Retire", kRetireButtonY, kRetireMessageY, false); }

CostPopupController::CostPopupController() = default;

// Call SetResourceKind before this, as the icon images are picked here, and SetMessageArgument
// after it, as the argument is reset to null. An unknown resource leaves the icons without a new
// image but still sized.
void CostPopupController::SetCost(const char* textId, int32_t before, int32_t after)
{
    m_message.Reset();
    m_message.SetTextId(textId);
    m_argument = nullptr;
    m_before = before;
    m_after = after;
    const UserResourceInfo* resource = GetUserResourceInfo(m_resourceKind);
    for (game_Sprite& icon : m_icons) {
        icon.Initialize(true);
        if (resource)
            icon.SetImage(resource->iconImage);
        icon.SetSize(kIconSize, kIconSize);
    }
}

void CostPopupController::Build()
{
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    CCmnPopupInfo& info = window.PopupInfo();
    info.CreateButtons(2);
    window.SetLayout("Cost", kPopupResource);
    window.SetName("Cost Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);
    CCmnPopupButtonItem* ng = AddPopupButton(window, "MSGW_NG", game_DesignButton::kTypeNormalAlt, kNoGlyph);
    CCmnPopupButtonItem* ok = AddPopupButton(window, "MSGW_OK", game_DesignButton::kTypeWhiteLabel, kNoGlyph);
    if (!ng || !ok)
        return;
    const float width = std::max({MeasuredButtonWidth(*ng), MeasuredButtonWidth(*ok), kMinButtonWidth});
    SetButtonWidth(*ng, width);
    SetButtonWidth(*ok, width);

    const int32_t messageIndex = AddPropertyText(window, m_message, 0);
    CCmnPopupTextItem* message = window.GetTextItem(messageIndex);
    if (message) {
        // The argument changes the text, so the item is fitted again; its width also feeds the
        // frame width below.
        message->Text().SetFormatText(0, m_argument);
        message->Text().SetAlignment(1, 1);
        message->FitToText();
    }
    const int32_t amounts[2] = {m_before, m_after};
    for (int32_t i = 0; i < 2; ++i) {
        CCmnPopupTextItem* text = window.GetTextItem(window.AddTextItem());
        if (!text)
            continue;
        const int32_t args[5] = {amounts[i], 0, 0, 0, 0};
        text->SetText("^d;", 0, 0);
        text->Text().SetFormatArgs(args);
        // The amount before ends at its position and the amount after starts at it, so each grows
        // away from the other side as digits are added.
        text->Text().SetPivot(i == 0 ? 1.0f : 0.0f, 0.5f);
        // Only a real decrease is highlighted: 500 to 450 uses kLessColour, 500 to 500 keeps the
        // popup colour.
        if (i == 1)
            text->Text().SetColour(m_after < m_before ? kLessColour : kPopupTextColour);
        text->FitToText();
    }
    // The products are about -92 and 52. Static storage keeps the clip tables alive after Build
    // returns, while the icons may still be using them.
    static constexpr float kIconX[2] = {-138.0f * 0.666667f, 78.0f * 0.666667f};
    static constexpr UIClipKey kIconIn[] = {UIValueKey("root", kPropColorA, 0, 0), UIValueKey("root", kPropColorA, 8, 1)};
    static constexpr UIClipDef kIconClips[1] = {MakeUIClip("in", "", false, kIconIn)};
    for (int32_t i = 0; i < 2; ++i) {
        m_icons[i].SetPosition(kIconX[i], -91.0f);
        // The position is saved before the clip plays, because a clip starts from the saved state.
        m_icons[i].SaveState(true);
        m_icons[i].SetAnimationTable(kIconClips, 1);
        info.ExtraUIRoot().AddChild(&m_icons[i]);
        m_icons[i].PlayAnimation("in");
    }
    info.ExtraUIRoot().AddChild(ng);
    info.ExtraUIRoot().AddChild(ok);
    const UIObjectList row = {ng, ok};
    LayoutUIObjectsInRow(row, -32.0f, UIPoint{0.5f, 0.5f}, 0.5f, false);
    // Takes the same -32 spacing as the layout call, so the measured width is that of the row as
    // placed. The frame then fits the wider of row and message, a missing message counting as 0.
    const UIPoint rowSize = MeasureUIObjectsRow(row, -32.0f, false);
    RequestFrameWidth(window, std::max(rowSize.x, message ? message->Text().GetWidth() : 0.0f));
    SaveButtonPlacement(*m_window);
    SetCursor(m_initialCursor);
    ShowCursor();
}

} // namespace Scene::Common::UI
