/*
 * Builds three message popups on top of the common controller: a notice, a titled error and a
 * waiting popup. A screen stores the texts with SetMessage and then calls Open, which takes a pool
 * window and calls Build. Build runs the base Build first, because that resets the window, and
 * then adds the button, the texts and the wanted frame width. Where there is a button, the cursor
 * is shown at once, so keys go to UpdateListInput; UpdateInput serves the time the cursor is
 * hidden. Deciding marks the state, and the base closes the popup once the button's animation is
 * over.
 */
#include "TZSrc/UI/Popup/CmnNoticePopups.h"

#include <algorithm>
#include <cstring>

#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "TZSrc/UI/Popup/PopupParts.h"

namespace Scene::Common::UI {

namespace {

// The fades last 8 and 7 frames, the same as kOpenFrames and kCloseFrames, so the footer appears
// and vanishes in step with the popup. A change to one pair needs the same change to the other.
constexpr UIClipKey kFooterIn[] = {UIValueKey("root", kPropColorA, 0, 0), UIValueKey("root", kPropColorA, 8, 1)};
constexpr UIClipKey kFooterOut[] = {UIValueKey("root", kPropColorA, 0, 1), UIValueKey("root", kPropColorA, 7, 0)};
constexpr UIClipDef kFooterClips[2] = {
    MakeUIClip("in", "", false, kFooterIn),
    MakeUIClip("out", "", false, kFooterOut),
};

// Null gives an empty id, and an id longer than 63 characters is cut. Zeroing the buffer first
// guarantees the terminator, which strncpy does not write when the source fills its limit.
void CopyId(char (&out)[64], const char* id)
{
    std::memset(out, 0, sizeof out);
    if (id)
        std::strncpy(out, id, sizeof out - 1);
}

// A one-button popup's button: the width rule, laid out.
CCmnPopupButtonItem* AddSingleButton(CmnPopupWindow& window, const char* label, int32_t kind)
{
    // The result may be null, so callers test it before adding the button to the root.
    CCmnPopupButtonItem* button = AddPopupButton(window, label, kind, kNoGlyph);
    if (button)
        SetButtonWidth(*button, std::max(MeasuredButtonWidth(*button), kMinButtonWidth));
    return button;
}

} // namespace

// A virtual call in a constructor stays in this class, so Initialize here is ExtraFooter's own
// even if a subclass overrides it.
ExtraFooter::ExtraFooter() { Initialize(true); }

void ExtraFooter::Initialize(bool clearName)
{
    game_UIObject::Initialize(clearName);
    SetAnimationTable(kFooterClips, 2);
}

void ExtraFooter::Update() { m_footer.Update(); }

// The footer takes just the alpha of the inherited colour, from its top byte: 0x80FFFFFF gives 128
// / 255, about 0.5. The matrix is ignored.
void ExtraFooter::Draw(const plat::math::Matrix&, uint32_t colour)
{
    m_footer.Draw(float(colour >> 24) / 255.0f, GetDepth(), GetLayer());
}

NoticePopupController::NoticePopupController() = default;
NoticePopupController::~NoticePopupController() = default;

// The property is reset before the id is set, which is why SetMessageArguments has to follow this
// call and be repeated after the next one.
void NoticePopupController::SetMessage(const char* messageId, const char* buttonId, int32_t kind)
{
    m_message.Reset();
    m_message.SetTextId(messageId);
    CopyId(m_buttonId, buttonId);
    m_kind = kind;
}

void NoticePopupController::SetMessageArguments(const char* insertedText, int32_t number)
{
    m_message.insertedText = insertedText;
    m_message.value = number;
}

void NoticePopupController::Build()
{
    // The base Build also calls BeginOpen, which lands in this class's override before the button,
    // the message or a first footer has been made.
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    CCmnPopupInfo& info = window.PopupInfo();
    info.CreateButtons(1);
    static constexpr const char* kLayouts[3] = {"NoticePopup", "SaveAttentionPopup", "NoticeNoButtonPopup"};
    // A kind outside 0 to 2 falls back to the first layout, so the table is not read out of
    // bounds.
    window.SetLayout(kLayouts[m_kind >= 0 && m_kind <= 2 ? m_kind : 0], kPopupResource);
    window.SetName("Notice Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);

    // The save warning puts its message in a window text item and asks for a frame as wide as that
    // text. The other kinds draw it through m_messageText and size the frame from the text's
    // rectangle and, if there is one, the button's.
    if (m_kind == kKindSaveAttention) {
        if (CCmnPopupButtonItem* button = AddSingleButton(window, m_buttonId, 1))
            info.ExtraUIRoot().AddChild(button);
        const int32_t index = AddPropertyText(window, m_message, 0);
        if (CCmnPopupTextItem* text = window.GetTextItem(index))
            RequestFrameWidth(window, text->Text().GetWidth());
    } else {
        CCmnPopupButtonItem* button = nullptr;
        if (m_kind == kKindButton) {
            button = AddSingleButton(window, m_buttonId, 1);
            if (button) {
                button->SetPivot(0.5f, 0.5f);
                button->SetAnchor(0.5f, 1.0f);
                button->SetPosition(0.0f, kButtonRowY);
                button->UpdateLayout();
                info.ExtraUIRoot().AddChild(button);
            }
        }
        SetupMessageText(window, m_messageText, m_message);
        const game_UIObject::Rect buttonRect = button ? button->GetRect() : game_UIObject::Rect{};
        // Without a button a null pointer is passed, so the empty rectangle above does not count
        // as a button at the origin.
        RequestMessageFrame(window, m_messageText.GetRect(), button ? &buttonRect : nullptr, 0);
    }

    if (m_kind == kKindSaveAttention) {
        // The footer outlives a closing and is used again at the next opening. Its guide is added
        // just once, at creation; adding it on each Build would repeat it.
        if (!m_footer) {
            m_footer = std::make_unique<ExtraFooter>();
            m_footer->Footer().Initialize(0, nullptr, nullptr);
            m_footer->Footer().SetGuideCharacterVisible(false);
            m_footer->SaveState(true);
            m_footer->ApplyAnimationFrameByName("in", 0);
            m_footer->Footer().AddGuide("GB_Decide", 0);
            m_footer->Footer().LayoutGuides();
        }
        info.ExtraUIRoot().AddChild(m_footer.get());
        // On the first opening BeginOpen ran while m_footer was still null, so the fade has to be
        // started here too.
        m_footer->PlayInAnimation();
    } else {
        // A footer left from an earlier save warning is dropped, since BeginOpen and BeginClose
        // test the pointer and not the kind.
        m_footer.reset();
    }
    SaveButtonPlacement(*m_window);
    // The base Build hid the cursor. Showing it comes last because the row under it must exist to
    // get its OnCursorIn.
    ShowCursor();
}

void NoticePopupController::BeginOpen()
{
    CmnPopupController::BeginOpen();
    if (m_footer)
        m_footer->PlayInAnimation();
}

void NoticePopupController::BeginClose()
{
    CmnPopupController::BeginClose();
    if (m_footer)
        m_footer->PlayOutAnimation();
}

// With no rows there is nothing to decide, so keys are ignored and the popup stays up until the
// screen closes it.
bool NoticePopupController::TakesKeys() const
{
    return IsShowing() && m_window->GetItemCount() > 0;
}

// Vertical keys are tried when the horizontal ones moved nothing, so one step makes at most one
// move.
void CmnOneButtonPopup::OneButtonListKeys()
{
    if (IsTrigger(kButtonDecide)) {
        PlaySeConfirm();
        DecideCurrentItem();
    } else if (!HandleHorizontalKeys(true)) {
        HandleVerticalKeys(true);
    }
}

// While the cursor is hidden, decide just reveals it, and a second press is needed to decide.
// Vertical keys need no call of their own: HandleHorizontalKeys then goes to JumpCursor, which
// tests the four directions.
void CmnOneButtonPopup::OneButtonKeys()
{
    if (IsTrigger(kButtonDecide)) {
        m_inputDelay = kMoveDelay;
        PlaySeCursor();
        ShowCursor();
    } else {
        HandleHorizontalKeys(true);
    }
}

void NoticePopupController::UpdateListInput()
{
    if (TakesKeys())
        OneButtonListKeys();
}

void NoticePopupController::UpdateInput()
{
    if (TakesKeys())
        OneButtonKeys();
}

void ErrorNoticePopupController::SetMessage(const char* titleId, const char* messageId, const char* buttonId,
                                            const char* extraId)
{
    m_title.Reset();
    m_message.Reset();
    m_extra.Reset();
    m_title.SetTextId(titleId);
    m_message.SetTextId(messageId);
    CopyId(m_buttonId, buttonId);
    // Without an extra id the property stays as Reset left it, and Build adds no third text when
    // HasText is false.
    if (extraId) {
        m_extra.SetTextId(extraId);
        m_extra.flag = 0;
    }
}

void ErrorNoticePopupController::Build()
{
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    window.PopupInfo().CreateButtons(1);
    window.SetLayout("Error", kPopupResource);
    window.SetName("ErrorNotice Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);
    if (CCmnPopupButtonItem* button = AddSingleButton(window, m_buttonId, 1))
        window.PopupInfo().ExtraUIRoot().AddChild(button);
    AddPropertyText(window, m_title, kPopupWhite);
    const int32_t message = AddPropertyText(window, m_message, 0);
    // The frame width follows the message alone; the title and the extra text do not request one.
    if (CCmnPopupTextItem* text = window.GetTextItem(message))
        RequestFrameWidth(window, text->Text().GetWidth());
    if (m_extra.HasText())
        AddPropertyText(window, m_extra, 0);
    SaveButtonPlacement(*m_window);
    ShowCursor();
}

void ErrorNoticePopupController::UpdateListInput() { OneButtonListKeys(); }

void ErrorNoticePopupController::UpdateInput() { OneButtonKeys(); }

void TaskWaitPopupController::SetMessage(const char* titleId, const char* messageId, const char* buttonId,
                                         int32_t hostFlag, int32_t number)
{
    m_message.Reset();
    m_title.Reset();
    m_title.SetTextId(titleId);
    m_message.SetTextId(messageId);
    m_message.value = number;
    CopyId(m_buttonId, buttonId);
    // A null or empty button id means a popup without a button, which picks the other layout in
    // Build and turns off both key handlers.
    m_hasButton = m_buttonId[0] != '\0';
    m_hostFlag = hostFlag;
}

void TaskWaitPopupController::Build()
{
    CmnPopupController::Build();
    CmnPopupWindow& window = *m_window;
    window.SetLayout(m_hasButton ? "Connecting1" : "Connecting2", kPopupResource);
    window.SetName("TaskWait Popup");
    window.SetCursor(0);
    window.SetScrollTop(0);
    if (m_hasButton) {
        window.PopupInfo().CreateButtons(1);
        if (CCmnPopupButtonItem* button = AddSingleButton(window, m_buttonId, 2))
            window.PopupInfo().ExtraUIRoot().AddChild(button);
        SaveButtonPlacement(*m_window);
        ShowCursor();
    }
    // The indices are kept so that SetNumber can find both texts again while the window is open.
    m_titleIndex = AddPropertyText(window, m_title, kPopupWhite);
    m_messageIndex = AddPropertyText(window, m_message, 0);
    if (CCmnPopupTextItem* text = window.GetTextItem(m_messageIndex))
        RequestFrameWidth(window, text->Text().GetWidth());
    // The flag is set after the base Build, whose window reset comes before any flag is set.
    if (m_hostFlag)
        window.PopupInfo().flags |= CCmnPopupInfo::kFlagThirdScript;
}

// A number that arrives while the window is still opening is dropped, not stored, because the
// return comes before the assignment. The frame width requested in Build is left as it was.
void TaskWaitPopupController::SetNumber(int32_t n)
{
    if (!m_window || !m_window->IsOpen())
        return;
    if (CCmnPopupTextItem* title = m_window->GetTextItem(m_titleIndex)) {
        // Colour and pivot are set again after the property is applied, and the item is fitted
        // last, to the finished text.
        title->ApplyProperty(m_title);
        title->Text().SetColour(kPopupWhite);
        title->Text().SetPivot(0.5f, 0.5f);
        title->FitToText();
    }
    m_message.value = n;
    if (CCmnPopupTextItem* message = m_window->GetTextItem(m_messageIndex)) {
        message->ApplyProperty(m_message);
        message->Text().SetPivot(0.5f, 0.5f);
        message->FitToText();
    }
}

// Cancel decides the button just as decide does, with another sound. It is tested first, so it
// wins when both are pressed in the same step.
void TaskWaitPopupController::UpdateListInput()
{
    if (!m_hasButton)
        return;
    if (IsTrigger(kButtonCancel)) {
        PlaySeDecide();
        DecideCurrentItem();
    } else if (IsTrigger(kButtonDecide)) {
        PlaySeConfirm();
        DecideCurrentItem();
    } else if (!HandleHorizontalKeys(true)) {
        HandleVerticalKeys(true);
    }
}

void TaskWaitPopupController::UpdateInput()
{
    if (!m_hasButton)
        return;
    // Unlike decide, cancel acts at once even with the cursor hidden. The cursor is shown first,
    // so the button gets OnCursorIn before OnDecide. The delay then holds the decided state for
    // kCancelDelay updates before closing can begin.
    if (IsTrigger(kButtonCancel)) {
        m_inputDelay = kCancelDelay;
        PlaySeDecide();
        ShowCursor();
        DecideCurrentItem();
    } else if (IsTrigger(kButtonDecide)) {
        m_inputDelay = kMoveDelay;
        PlaySeCursor();
        ShowCursor();
    } else {
        HandleHorizontalKeys(true);
    }
}

} // namespace Scene::Common::UI
