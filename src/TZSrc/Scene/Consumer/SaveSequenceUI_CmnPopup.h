#pragma once
// The save sequence's questions and notices as common popups. Each screen wraps one popup
// controller: the owner's pad and exclusive name become the popup's, Open takes a window of
// the popup pool, and the popup steps only while its window is opening or open. A screen
// answers once its window has gone (a popup that found no free window answers at once).
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Consumer/SaveSequenceUI.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

class SaveSequenceUI_CmnPopup : public CSaveSequenceUI::UIController {
public:
    void SetOwner(int32_t value, const char (&name)[SaveSequenceRequest::kTextBytes]) override;
    void Open() override;
    void Update() override;
    virtual Scene::Common::UI::CmnPopupController& GetPopup() = 0;

protected:
    // The window is opening or shown: no answer yet.
    bool IsUp() { return GetPopup().IsShowing(); }
};

// The waiting popup: title, message and an extra line (the popup's button text); never
// answers.
class SaveSequenceUI_Wait final : public SaveSequenceUI_CmnPopup {
public:
    void SetMessage(const char* title, const char* message, const char* extra);
    int32_t GetAnswer() override { return 0; }
    // Replaces title and message in place and refreshes the shown texts; the extra line stays.
    bool ReplaceWaitTexts(const char* title, const char* message) override;
    Scene::Common::UI::TaskWaitPopupController& GetPopup() override { return m_popup; }

private:
    Scene::Common::UI::TaskWaitPopupController m_popup;
    char m_extra[SaveSequenceRequest::kTextBytes] = {};
};

// 1 for the OK button, 2 for NG or the cancel key.
class SaveSequenceUI_YesNo final : public SaveSequenceUI_CmnPopup {
public:
    int32_t GetAnswer() override;
    Scene::Common::UI::YesNoPopupController& GetPopup() override { return m_popup; }

private:
    Scene::Common::UI::YesNoPopupController m_popup;
};

// Answers the value of the chosen choice; a choice of value 2 is the one the cancel key takes.
class SaveSequenceUI_Select final : public SaveSequenceUI_CmnPopup {
public:
    // The choice takes the popup's next index; false when the popup refused it.
    bool AddChoice(const char* text, int32_t value);
    int32_t GetAnswer() override;
    Scene::Common::UI::SelectPopupController& GetPopup() override { return m_popup; }

private:
    Scene::Common::UI::SelectPopupController m_popup;
    int32_t m_answers[Scene::Common::UI::SelectPopupController::kMaxChoices] = {};
};

// Answers 1 once its window has closed.
class SaveSequenceUI_Notice final : public SaveSequenceUI_CmnPopup {
public:
    int32_t GetAnswer() override { return IsUp() ? 0 : 1; }
    Scene::Common::UI::NoticePopupController& GetPopup() override { return m_popup; }

private:
    Scene::Common::UI::NoticePopupController m_popup;
};

// The screen for a request of kind 1 to 5 (the popups, and the saving indicator of
// SaveSequenceUI_Saving.h), set up from it and not yet opened (the holder opens it); null
// for any other kind.
std::unique_ptr<CSaveSequenceUI::UIController> MakeSaveSequencePopup(const SaveSequenceRequest& request);
