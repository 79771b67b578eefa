/*
 * Wraps the common popup controllers behind SimplePopup and ItemPopup and runs one confirm popup
 * at a time for the pages. ConfirmPopupState::Open gets a popup of the asked kind from the host,
 * opens it and keeps the answer callback. Update steps it each frame and, once the window has
 * closed, hands the answer to the callback; Interrupt drops the window without one. The pick-one
 * list popup is made here too but does not go through that state.
 */
#include "TZSrc/Profile/Screen/ProfilePopups.h"

#include <cstdio>

#include "TZSrc/Profile/Screen/ProfileControllerService.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

namespace Scene::Profile {

namespace {

namespace ui = Scene::Common::UI;

// Update, IsActive and Release the three popups share.
template <class Controller>
class ControllerPopup : public SimplePopup {
public:
    bool Update() override
    {
        m_popup.Update();
        return m_popup.IsShowing();
    }
    // Decides both whether ConfirmPopupState::Open refuses and whether the state manager runs the
    // popup instead of the page. A popup without a window never counts as active.
    bool IsActive() const override { return m_popup.GetWindow() != nullptr && m_popup.IsShowing(); }
    void Release() override { m_popup.ReleaseWindow(); }

protected:
    Controller m_popup;
};

class SimpleYesNoPopup final : public ControllerPopup<ui::YesNoPopupController> {
public:
    void Open(const char* textId) override
    {
        m_popup.SetMessage(textId, "GB_Yes", "GB_No", 0);
        m_popup.Open();
    }
    // 1 yes; 0 no or the back key.
    int32_t GetAnswer() const override { return m_popup.GetAnswer() != 0 ? 1 : 0; }
};

class SimpleSelectPopup final : public ControllerPopup<ui::SelectPopupController> {
public:
    void Open(const char* textId) override
    {
        // The order of adding must match ConfirmPopupState::Answer, because the callbacks compare
        // the item's number: save is 0, do not save is 1.
        m_popup.ClearItems();
        m_popup.SetMessage(textId, true);
        m_popup.AddItem("GB_ReturnSave");
        m_popup.AddItem("GB_ReturnNotSave");
        m_popup.AddCancelItem("GB_Cancel");
        m_popup.Open();
    }
    // 0 save, 1 do not save, 2 cancel (the cancel key too).
    int32_t GetAnswer() const override
    {
        // A negative answer becomes kAnswerCancel, so -1 gives 2, while 0 and 1 pass through.
        const int32_t answer = m_popup.GetAnswer();
        return answer < 0 ? int32_t(ConfirmPopupState::kAnswerCancel) : answer;
    }
};

class InputNoticePopup final : public ControllerPopup<ui::NoticePopupController> {
public:
    void Open(const char* textId) override
    {
        m_popup.SetMessage(textId, "GB_Yes", ui::NoticePopupController::kKindButton);
        m_popup.Open();
    }
    // A notice offers no choice, so the controller's own answer is not asked.
    int32_t GetAnswer() const override { return 1; }
};

class MessageNoticePopup final : public ControllerPopup<ui::NoticePopupController> {
public:
    // Call it before Open, which hands the buffer to the controller. The id is copied and cut to
    // 63 characters.
    void SetButtonText(const char* textId) override { std::snprintf(m_button, sizeof m_button, "%s", textId); }
    void Open(const char* textId) override
    {
        m_popup.SetMessage(textId, m_button, ui::NoticePopupController::kKindButton);
        m_popup.Open();
    }
    int32_t GetAnswer() const override { return 1; }

private:
    char m_button[64] = "MSGW_OK";
};

class ToggleItemPopup final : public ItemPopup {
public:
    void Open(const char* titleId, const std::vector<ui::ToggleGroupDesc>& groups) override
    {
        m_popup.SetTitle(titleId);
        m_popup.SetGroups(groups, 0, 0);
        m_popup.Open();
    }
    bool Update() override
    {
        m_popup.Update();
        return m_popup.IsShowing();
    }
    // Check this before reading the group and index, which describe a decided item.
    bool IsDecided() const override { return m_popup.GetAnswer() == 1; }
    int32_t GetDecidedGroup() const override { return m_popup.GetSelected().group; }
    int32_t GetDecidedIndex() const override { return m_popup.GetSelected().index; }
    void Release() override { m_popup.ReleaseWindow(); }

private:
    ui::ToggleSelectPopupController m_popup;
};

} // namespace

std::unique_ptr<ItemPopup> CreateToggleItemPopup() { return std::make_unique<ToggleItemPopup>(); }

// ProfileScreenContext does not override this, so the running screen gets the toggle popup.
std::unique_ptr<ItemPopup> ProfileScreenHost::CreateItemPopup() { return CreateToggleItemPopup(); }

// The caller owns the new popup. Kind 2 has no case and gives null, which makes
// ConfirmPopupState::Open return false.
std::unique_ptr<SimplePopup> CreateSimplePopup(int32_t kind)
{
    switch (kind) {
    case ConfirmPopupState::kKindYesNo: return std::make_unique<SimpleYesNoPopup>();
    case ConfirmPopupState::kKindSaveQuestion: return std::make_unique<SimpleSelectPopup>();
    case ConfirmPopupState::kKindNotice: return std::make_unique<InputNoticePopup>();
    case ConfirmPopupState::kKindMessage: return std::make_unique<MessageNoticePopup>();
    default: return nullptr;
    }
}

ConfirmPopupState::ConfirmPopupState(ControllerService& controller) : State(controller) {}

ConfirmPopupState::~ConfirmPopupState() = default;

bool ConfirmPopupState::Open(int32_t kind, AnswerCallback onAnswer, const char* textId)
{
    if (IsPopupActive())
        return false;
    // A popup released by an interrupt is only destroyed here.
    m_popup.reset();
    // Cleared before the new popup is made, so a failed creation leaves neither a popup nor an old
    // callback behind.
    m_onAnswer = nullptr;
    m_popup = m_controller.GetHost().CreatePopup(kind);
    if (!m_popup)
        return false;
    m_popup->Open(textId);
    m_onAnswer = std::move(onAnswer);
    char text[96];
    std::snprintf(text, sizeof text, "popup %s", textId ? textId : "");
    m_controller.GetHost().Note(text);
    return true;
}

bool ConfirmPopupState::IsPopupActive() const { return m_popup && m_popup->IsActive(); }

void ConfirmPopupState::Update()
{
    if (!m_popup || m_popup->Update())
        return;
    // Taken out before the answer runs: the callback may open the next question.
    const int32_t answer = m_popup->GetAnswer();
    // The local owner keeps the closed popup alive until the callback returns, even if that
    // callback puts a new popup in m_popup.
    const std::unique_ptr<SimplePopup> closed = std::move(m_popup);
    const AnswerCallback onAnswer = std::move(m_onAnswer);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    m_onAnswer = nullptr;
    // Without a callback, closing the popup acts as the back key and pops the top page.
    if (onAnswer)
        onAnswer(answer);
    else
        OnBack();
}

bool ConfirmPopupState::Interrupt(int32_t)
{
    // Only the window goes here; m_popup and m_onAnswer stay set.
    if (m_popup)
        m_popup->Release();
    return true;
}

} // namespace Scene::Profile
