/*
 * Turns a SaveSequenceRequest into a screen object and translates each popup's result into the
 * sequence's own answer values. MakeSaveSequencePopup picks the screen by kind and fills its
 * texts; SetOwner, Open and Update then go through the virtual GetPopup, so the popup screens
 * share them. While the window is up the answer is 0, which means none yet, so a result is read
 * only once IsUp is false.
 */
#include "TZSrc/Scene/Consumer/SaveSequenceUI_CmnPopup.h"

#include "TZSrc/Scene/Consumer/SaveSequenceUI_Saving.h"

namespace {

// The answer a question gives when it was declined: NG, the cancel key, or no window.
constexpr int32_t kDeclined = 2;
// The wait popup asks the host for its layout's third script.
constexpr int32_t kWaitHostFlag = 1;

// An empty text is passed on as null, so the popup gets one form of "no extra line".
const char* NullIfEmpty(const char* text) { return text && *text ? text : nullptr; }

} // namespace

void SaveSequenceUI_CmnPopup::SetOwner(int32_t value, const char (&name)[SaveSequenceRequest::kTextBytes])
{
    GetPopup().SetPad(value);
    GetPopup().SetExclusiveName(name);
}

void SaveSequenceUI_CmnPopup::Open() { GetPopup().Open(); }

void SaveSequenceUI_CmnPopup::Update()
{
    if (IsUp())
        GetPopup().Update();
}

void SaveSequenceUI_Wait::SetMessage(const char* title, const char* message, const char* extra)
{
    // The screen keeps its own copy because ReplaceWaitTexts has to pass the extra line again
    // along with each new title and message.
    CopySaveSequenceText(m_extra, extra);
    m_popup.SetMessage(title, message, NullIfEmpty(m_extra), kWaitHostFlag, 0);
}

bool SaveSequenceUI_Wait::ReplaceWaitTexts(const char* title, const char* message)
{
    m_popup.SetMessage(title, message, NullIfEmpty(m_extra), kWaitHostFlag, 0);
    m_popup.SetNumber(0);
    return true;
}

int32_t SaveSequenceUI_YesNo::GetAnswer()
{
    if (IsUp())
        return 0;
    // Only button 1 counts as yes; any other result of a popup that is no longer up gives 2.
    return m_popup.GetAnswer() == 1 ? 1 : kDeclined;
}

bool SaveSequenceUI_Select::AddChoice(const char* text, int32_t value)
{
    const bool added = value == kDeclined ? m_popup.AddCancelItem(text) : m_popup.AddItem(text);
    // The count already includes the new choice, so the first one added writes m_answers[0]. A
    // refused choice leaves the table alone, which keeps its indices in step with the popup's.
    if (added)
        m_answers[m_popup.GetItemCount() - 1] = value;
    return added;
}

int32_t SaveSequenceUI_Select::GetAnswer()
{
    if (IsUp())
        return 0;
    const int32_t index = m_popup.GetAnswer();
    // Nothing chosen (no window was free) counts as declined, as with the yes/no.
    if (index < 0 || index >= m_popup.GetItemCount())
        return kDeclined;
    // The popup reports a position, not a value: with choices of values 5 and 2 added in that
    // order, index 0 answers 5 and index 1 answers 2.
    return m_answers[index];
}

std::unique_ptr<CSaveSequenceUI::UIController> MakeSaveSequencePopup(const SaveSequenceRequest& request)
{
    switch (request.kind) {
    case SaveSequenceRequest::kWait: {
        auto wait = std::make_unique<SaveSequenceUI_Wait>();
        wait->SetMessage(request.title, request.message, request.itemCount > 0 ? request.items[0].text : nullptr);
        return wait;
    }
    case SaveSequenceRequest::kYesNo: {
        auto question = std::make_unique<SaveSequenceUI_YesNo>();
        question->GetPopup().SetMessage(request.message, request.LastItemText(1), request.LastItemText(kDeclined), 0);
        return question;
    }
    case SaveSequenceRequest::kSelect: {
        auto select = std::make_unique<SaveSequenceUI_Select>();
        select->GetPopup().SetMessage(request.message, false);
        // The second bound keeps the loop inside items even if itemCount was set by hand above
        // three.
        for (int32_t i = 0; i < request.itemCount && i < SaveSequenceRequest::kMaxItems; ++i)
            select->AddChoice(request.items[i].text, request.items[i].value);
        return select;
    }
    case SaveSequenceRequest::kNotice: {
        auto notice = std::make_unique<SaveSequenceUI_Notice>();
        notice->GetPopup().SetMessage(request.message, request.LastItemText(1),
                                      Scene::Common::UI::NoticePopupController::kKindButton);
        return notice;
    }
    case SaveSequenceRequest::kSaving: return std::make_unique<SaveSequenceUI_Saving>();
    default:
        return nullptr;
    }
}
