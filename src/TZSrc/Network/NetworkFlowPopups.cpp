/*
 * Turns popup requests, kept as plain words in the current record's state, into windows on screen,
 * and the player's input back into answer words. The Show functions write a request, a layout and
 * texts; UpdatePopups then opens what was requested, runs the input of the popups that are up and
 * stores an answer when one closes. Channels A and B have their own words and controllers, so one
 * popup of each can be up together. The status popup has no such lasting request: its code is
 * cleared whenever the frame step handles it, so callers must keep asking through
 * UpdateStatusPopup.
 */
#include "TZSrc/Network/NetworkFlowPopups.h"

#include <cstring>
#include <memory>

#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowRecord.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/Popup/CmnSelectPopups.h"
#include "TZSrc/UI/Popup/CmnYesNoPopups.h"

namespace NetworkFlow {

// The seven popups a flow record owns, made on first use and kept as long as the record.
struct FlowPopups {
    Scene::Common::UI::TaskWaitPopupController status;
    Scene::Common::UI::YesNoPopupController yesNoA;
    Scene::Common::UI::YesNoPopupController yesNoB;
    Scene::Common::UI::SelectPopupController select;
    Scene::Common::UI::NoticePopupController noticeA;
    Scene::Common::UI::NoticePopupController noticeB;
};

// FlowPopups is a complete type only in this source file, so the delete has to be compiled here,
// where the controllers' destructors are known.
void FlowPopupsDelete::operator()(FlowPopups* popups) const { delete popups; }

namespace {

using Scene::Common::UI::CmnPopupController;
using Scene::Common::UI::NoticePopupController;
using Scene::Common::UI::SelectPopupController;
using Scene::Common::UI::TaskWaitPopupController;
using Scene::Common::UI::YesNoPopupController;

// The position is the message code, so inserting or moving an entry shifts every code after it:
// kMessageSearchingEnemy is 58 and finds "NTTSK_SearchingEnemy". An entry too many does not
// compile, but one too few would leave a null pointer at the end.
constexpr const char* kMessageTexts[kMessageCount] = {
    "",
    "",
    "NTER_SignChange",
    "NTER_Unconnected",
    "Online_Network_19",
    "NTER_CommonError",
    "NTER_InitError",
    "NTER_RatingAge",
    "NTER_VerifyError",
    "NTER_PlayerNameVerifyError",
    "NTER_TeamNameVerifyError",
    "NTER_UGCLimited_Upload",
    "NTER_CommonVerifyError",
    "NTER_RankMatch_NotMatching",
    "NTER_RankMatch_SearchError",
    "NTER_RankMatch_Started",
    "NTER_RankMatch_LostBattler",
    "NTER_RankMatch_LeaveBattler",
    "NEER_RankMatch_SettingDesable",
    "NTER_PlayerMatch_SessionNameError",
    "NTER_PlayerMatch_CreateError",
    "NTER_PlayerMatch_SearchError",
    "NTER_PlayerMatch_ConnectError",
    "NTER_PlayerMatch_MemberFull",
    "NTER_PlayerMatch_Started",
    "NTER_PlayerMatch_BreakUp",
    "NTER_PlayerMatch_HostLost",
    "NTER_PlayerMatch_Kicked",
    "NTER_PlayerMatch_LeaveBattler",
    "NTER_PlayerMatch_AppVerDisagrError",
    "NTER_PlayerMatch_AppVerDisagrError",
    "NTER_PlayerMatch_ReturnBattler",
    "NTER_PLayerMatch_ReturnHost",
    "NEER_P2PBattle_Desable",
    "NTER_Signout",
    "NTTSK_SelectMsgCreateNew",
    "NTTSK_UpdateDCodeAskCreate",
    "NTTSK_UpdateDCodeAskRetry",
    "NTTSK_UpdateDCodeAskRecreate",
    "NTTSK_UpdateDCodeAskRestore",
    "PMRI_RoomExitYesNo",
    "PMRI_RoomReleaseYesNo",
    "PMRI_AskKick",
    "Online_Pop_find",
    "Online_Pop_CPU",
    "Online_Pop_wait",
    "Online_AskGotoInvite",
    "Online_InviteError",
    "MSGW_InviteError",
    "NETTSK_RankAskEntry",
    "NETTSK_RankAskEntryCancel",
    "NETTSK_RankAskMatchingCancel",
    "NTTSK_Initializing",
    "NTTSK_UpdateDCodeDown",
    "NTTSK_UpdateDCodeUp",
    "NTTSK_Synchronizing",
    "NTTSK_Creating",
    "NTTSK_Searching",
    "NTTSK_SearchingEnemy",
    "NTTSK_Connecting",
    "NTTSK_Disconnecting",
    "NTTSK_Checking",
    "NETWORK_APPEND_INFO",
    "NETWORK_APPEND_INFO2",
    "NETWORK_APPEND_EVENT_WARNING",
    "MSG_END",
};

constexpr const char* kOk = "MSGW_OK";
constexpr const char* kCancel = "MSGW_NG";

using PopupsPointer = std::unique_ptr<FlowPopups, FlowPopupsDelete>;

// The selected record's popups.
PopupsPointer& PopupsHolder() { return CurrentRecord().popups; }

// The controllers belong to the record selected at the moment of the call, so a reference must not
// be kept across a change of record.
FlowPopups& Popups()
{
    PopupsPointer& popups = PopupsHolder();
    if (!popups)
        popups.reset(new FlowPopups());
    return *popups;
}

// The buffer is zeroed first and its last byte never written, so the copy is always terminated; a
// longer text is cut to 63 characters and null gives an empty string.
void CopyText(char (&out)[64], const char* text)
{
    std::memset(out, 0, sizeof out);
    if (text != nullptr)
        std::strncpy(out, text, sizeof out - 1);
}

// The text must not be null. Ids that differ only beyond the length the property can hold count as
// equal.
bool Same(const CCmnPopupTextProperty& property, const char* text)
{
    return std::strncmp(property.textId, text, sizeof property.textId - 1) == 0;
}

void CloseLegacyWindow(int32_t kind)
{
    if (MessageWindow* window = MessageWindow::GetInstance(kind))
        window->Close();
}

// Carries out channel A's pending request once. The answer word is left alone here; UpdateChannelA
// clears it when it first updates the new popup.
void ServiceChannelA(State& s, FlowPopups& p)
{
    if (s.m_PopupRequestA == 0)
        return;
    CloseLegacyWindow(0);
    // The wait popup loses its window at once, without going through BeginClose, so that it does
    // not stay up beside channel A's new popup.
    p.status.ReleaseWindow();
    p.yesNoA.ReleaseWindow();
    p.select.ReleaseWindow();
    p.noticeA.ReleaseWindow();
    // Items are appended for each question, so without this the previous question's items would
    // still be in the list.
    p.select.ClearItems();
    if (s.m_PopupRequestA == kMessageClose) {
        s.m_PopupShownA = 0;
        s.m_PopupLayoutA = 0;
    } else {
        switch (s.m_PopupLayoutA) {
        case kLayoutYesNo: {
            // The first button text decides for both buttons: if it is empty, null is passed for
            // the second as well, even when that one is filled.
            const bool own = s.m_YesNoButtonTexts[0].HasText();
            p.yesNoA.SetMessage(s.m_PopupTextA.textId, own ? s.m_YesNoButtonTexts[0].textId : nullptr,
                                own ? s.m_YesNoButtonTexts[1].textId : nullptr, 0);
            p.yesNoA.Open();
            break;
        }
        case kLayoutSelect:
            p.select.SetMessage(s.m_PopupTextA.textId, false);
            // The order of adding must match m_AnswerValuesA: the two items use values 0 and 1,
            // the cancel item value 2.
            p.select.AddItem(s.m_SelectItemTexts[0].textId);
            p.select.AddItem(s.m_SelectItemTexts[1].textId);
            p.select.AddCancelItem(kCancel);
            p.select.Open();
            break;
        case kLayoutNotice:
            p.noticeA.SetMessage(s.m_PopupTextA.textId, s.m_PopupButtonTextA, NoticePopupController::kKindButton);
            p.noticeA.Open();
            break;
        case kLayoutNoticeNoButton:
            p.noticeA.SetMessage(s.m_PopupTextA.textId, nullptr, NoticePopupController::kKindNoButton);
            p.noticeA.Open();
            break;
        default:
            break;
        }
        s.m_PopupShownA = s.m_PopupRequestA;
    }
    // Without this the popup would be released and opened again on every frame.
    s.m_PopupRequestA = 0;
}

// Works as ServiceChannelA does, but releases only its own two controllers, so channel A's popup
// and the status popup keep their windows.
void ServiceChannelB(State& s, FlowPopups& p)
{
    if (s.m_PopupRequestB == 0)
        return;
    p.yesNoB.ReleaseWindow();
    p.noticeB.ReleaseWindow();
    if (s.m_PopupRequestB == kMessageClose) {
        s.m_PopupShownB = 0;
        s.m_PopupLayoutB = 0;
        s.m_PopupRequestB = 0;
        return;
    }
    if (s.m_PopupLayoutB == kLayoutYesNo) {
        p.yesNoB.SetMessage(s.m_PopupTextB.textId, nullptr, nullptr, 1);
        p.yesNoB.Open();
    } else if (s.m_PopupLayoutB == kLayoutNotice) {
        p.noticeB.SetMessage(s.m_PopupTextB.textId, s.m_PopupButtonTextB, NoticePopupController::kKindButton);
        p.noticeB.Open();
    }
    s.m_PopupShownB = s.m_PopupRequestB;
    s.m_PopupRequestB = 0;
}

// Channel B's input; whether a popup of it is on screen afterwards.
bool UpdateChannelB(State& s, FlowPopups& p)
{
    if (s.m_PopupShownB == 0)
        return false;
    CmnPopupController* popup = nullptr;
    if (s.m_PopupLayoutB == kLayoutYesNo)
        popup = &p.yesNoB;
    else if (s.m_PopupLayoutB == kLayoutNotice)
        popup = &p.noticeB;
    if (popup != nullptr) {
        // The answer is 0 while the popup is up and gets its value in the frame it closes. From
        // then on the shown code is 0 and the early return above leaves the answer readable.
        s.m_PopupAnswerB = 0;
        // The owner name holds for this single update and is blanked afterwards, so it has to be
        // written again before each frame step in which it should apply.
        popup->SetExclusiveName(s.m_PopupOwnerName);
        popup->Update();
        popup->SetExclusiveName(nullptr);
        s.m_PopupOwnerName[0] = '\0';
        if (!popup->IsShowing()) {
            // Any result other than 1 counts as "no", including a popup that closed without a
            // choice.
            if (popup == &p.yesNoB)
                s.m_PopupAnswerB = p.yesNoB.GetAnswer() == 1 ? s.m_AnswerValuesB[0] : s.m_AnswerValuesB[1];
            else
                s.m_PopupAnswerB = 1;
            s.m_PopupLayoutB = 0;
            s.m_PopupShownB = 0;
        }
    }
    return p.yesNoB.IsShowing() || p.noticeB.IsShowing();
}

// Channel A's input; whether a popup of it is on screen afterwards.
bool UpdateChannelA(State& s, FlowPopups& p)
{
    if (s.m_PopupShownA == 0)
        return false;
    bool closed = false;
    switch (s.m_PopupLayoutA) {
    case kLayoutYesNo:
        s.m_PopupAnswerA = 0;
        p.yesNoA.Update();
        if (!p.yesNoA.IsShowing()) {
            s.m_PopupAnswerA = p.yesNoA.GetAnswer() == 1 ? s.m_AnswerValuesA[0] : s.m_AnswerValuesA[1];
            closed = true;
        }
        break;
    case kLayoutSelect: {
        p.select.Update();
        const int32_t chosen = p.select.GetAnswer();
        s.m_PopupAnswerA = 0;
        if (!p.select.IsShowing()) {
            // The index is checked against the four answer values, and one outside them answers 0.
            // After ShowSelect with values 7 and 9, index 1 gives 9 and index 2, the cancel item,
            // gives 2.
            s.m_PopupAnswerA = chosen >= 0 && chosen < 4 ? s.m_AnswerValuesA[chosen] : 0;
            closed = true;
        }
        break;
    }
    case kLayoutNotice:
    case kLayoutNoticeNoButton:
        s.m_PopupAnswerA = 0;
        p.noticeA.Update();
        if (!p.noticeA.IsShowing()) {
            s.m_PopupAnswerA = 1;
            closed = true;
        }
        break;
    default:
        break;
    }
    if (closed) {
        s.m_PopupShownA = 0;
        s.m_PopupLayoutA = 0;
    }
    return p.yesNoA.IsShowing() || p.select.IsShowing() || p.noticeA.IsShowing();
}

// Runs after the channels' input and opens, changes or closes the wait popup according to the code
// asked for since the last step.
void UpdateStatus(State& s, FlowPopups& p)
{
    if (s.m_StatusCode == 0) {
        CloseStatusPopup();
        return;
    }
    if (s.m_StatusCode == kMessageSearchingEnemy) {
        // A member count of 0 is ignored, so the number keeps its last value. If the count is 3
        // and the previous value was 1, the text is marked as changed and the 3 is remembered, so
        // the next frame with 3 marks nothing.
        if (const NetSession* session = GetNetSession(); session != nullptr && session->memberBlock.TotalMember != 0)
            s.m_StatusValue = session->memberBlock.TotalMember;
        if (s.m_StatusValue != s.m_StatusPrevValue)
            s.m_StatusTextChanged = 1;
        s.m_StatusPrevValue = s.m_StatusValue;
    }
    // A popup on screen is changed in place. If it is not up, nothing opens in this frame; the
    // next UpdateStatusPopup clears the mark and the popup can open then.
    if (s.m_StatusTextChanged != 0) {
        if (p.status.IsShowing()) {
            p.status.SetMessage(s.m_StatusTitle.textId, s.m_StatusMessage.textId, nullptr, 0, s.m_StatusValue);
            p.status.SetNumber(s.m_StatusCode == kMessageSearchingEnemy ? s.m_StatusValue : 0);
            s.m_StatusTextChanged = 0;
        }
    } else if (!p.status.IsShowing()) {
        // The extra text is handed over only on opening; the change in place above passes null for
        // it.
        p.status.SetMessage(s.m_StatusTitle.textId, s.m_StatusMessage.textId, s.m_StatusExtraText[0] ? s.m_StatusExtraText
                                                                                                        : nullptr,
                            0, s.m_StatusValue);
        p.status.Open();
    }
    // Uses up the request: if nobody asks again before the next step, that step finds 0 and closes
    // the popup.
    s.m_StatusCode = 0;
}

} // namespace

const char* GetMessageText(int32_t code) { return code >= 0 && code < kMessageCount ? kMessageTexts[code] : ""; }

namespace {

// A channel's request of a message code's popup in a layout.
void RequestChannel(int32_t& request, int32_t& layout, CCmnPopupTextProperty& text, int32_t code, int32_t kind)
{
    request = code;
    layout = kind;
    text.Reset();
    text.SetTextId(GetMessageText(code));
}

} // namespace

void ShowNotice(int32_t code)
{
    State& s = GetInstance();
    // This also clears the status code, so a wait asked for earlier in the same frame does not
    // reappear along with the notice.
    CloseStatusPopup();
    RequestChannel(s.m_PopupRequestA, s.m_PopupLayoutA, s.m_PopupTextA, code, kLayoutNotice);
    CopyText(s.m_PopupButtonTextA, kOk);
}

// The button texts in m_YesNoButtonTexts are not set here; ServiceChannelA uses whatever they
// hold.
void ShowYesNo(int32_t code)
{
    State& s = GetInstance();
    CloseStatusPopup();
    RequestChannel(s.m_PopupRequestA, s.m_PopupLayoutA, s.m_PopupTextA, code, kLayoutYesNo);
    s.m_AnswerValuesA[0] = 1;
    s.m_AnswerValuesA[1] = 2;
}

void ShowYesNoB(int32_t code)
{
    State& s = GetInstance();
    RequestChannel(s.m_PopupRequestB, s.m_PopupLayoutB, s.m_PopupTextB, code, kLayoutYesNo);
    s.m_AnswerValuesB[0] = 1;
    s.m_AnswerValuesB[1] = 2;
}

void ShowNoticeB(int32_t code)
{
    State& s = GetInstance();
    RequestChannel(s.m_PopupRequestB, s.m_PopupLayoutB, s.m_PopupTextB, code, kLayoutNotice);
    CopyText(s.m_PopupButtonTextB, kOk);
}

// The message comes from messageId and not from the table, while the code still identifies the
// popup to IsPopupCodeActive.
void ShowSelect(int32_t code, const char* messageId, const char* item1, const char* item2, int32_t value1,
                int32_t value2)
{
    State& s = GetInstance();
    s.m_PopupRequestA = code;
    s.m_PopupLayoutA = kLayoutSelect;
    s.m_PopupTextA.Reset();
    s.m_PopupTextA.SetTextId(messageId);
    s.m_SelectItemTexts[0].Reset();
    s.m_SelectItemTexts[0].SetTextId(item1);
    s.m_SelectItemTexts[1].Reset();
    s.m_SelectItemTexts[1].SetTextId(item2);
    s.m_AnswerValuesA[0] = value1;
    s.m_AnswerValuesA[1] = value2;
    s.m_AnswerValuesA[2] = 2;
}

void ShowNoticeNoButton(int32_t code, const char* textId)
{
    // This has to come before the request is written, because it clears the request words of both
    // channels.
    CloseAllPopups();
    State& s = GetInstance();
    s.m_PopupRequestA = code;
    s.m_PopupLayoutA = kLayoutNoticeNoButton;
    // Closing does not erase the channel's text, so it is replaced only when it differs; a null
    // textId keeps the old one.
    if (!s.m_PopupTextA.HasText()) {
        s.m_PopupTextA.SetTextId(textId);
    } else if (textId != nullptr && !Same(s.m_PopupTextA, textId)) {
        s.m_PopupTextA.Reset();
        s.m_PopupTextA.SetTextId(textId);
        s.m_PopupButtonTextA[0] = '\0';
    }
}

void UpdateStatusPopup(int32_t code, const char* title, const char* message, const char* extra)
{
    State& s = GetInstance();
    FlowPopups& p = Popups();
    s.m_StatusCode = code;
    if (p.status.IsShowing()) {
        if (code == kMessageSearchingEnemy) {
            ++s.m_StatusFrames;
            if (IsWaitTickFrame(s.m_StatusFrames))
                PlaySeWaitTick();
        }
    } else {
        // A wait that is not on screen starts afresh: with the old texts gone, the new ones below
        // do not count as a change, and the tick count restarts.
        s.m_StatusTitle.Reset();
        s.m_StatusMessage.Reset();
        s.m_StatusTextChanged = 0;
        s.m_StatusFrames = 0;
        s.m_StatusValue = 1;
    }
    // Filling an empty property is not a change, replacing a different text is, and null leaves
    // the property as it is.
    const auto take = [&s](CCmnPopupTextProperty& property, const char* text) {
        if (!property.HasText()) {
            property.SetTextId(text);
        } else if (text != nullptr && !Same(property, text)) {
            s.m_StatusTextChanged = 1;
            property.Reset();
            property.SetTextId(text);
        }
    };
    take(s.m_StatusTitle, title);
    take(s.m_StatusMessage, message);
    CopyText(s.m_StatusExtraText, extra);
}

// Frame 120 fails the first test and 180 the second, which makes 240 the first tick.
bool IsWaitTickFrame(int32_t frames) { return frames >= 180 && frames % 120 == 0; }

void CloseStatusPopup()
{
    State& s = GetInstance();
    FlowPopups& p = Popups();
    // UpdateStatus calls this on every frame without a request, so a closing already under way
    // must not be started again.
    if (p.status.IsShowing() && p.status.GetState() != CmnPopupController::kStateClosing)
        p.status.BeginClose();
    s.m_StatusTitle.Reset();
    s.m_StatusMessage.Reset();
    s.m_StatusTextChanged = 0;
    s.m_StatusCode = 0;
}

void ReleaseStatusPopupWindow() { Popups().status.ReleaseWindow(); }

// Channel windows go at once, while the status popup only begins to close. Requests not yet
// serviced are dropped and answers wiped, so a caller still waiting for an answer will not get
// one.
void CloseAllPopups()
{
    State& s = GetInstance();
    FlowPopups& p = Popups();
    if (s.m_PopupShownA != 0) {
        CloseLegacyWindow(0);
        for (CmnPopupController* popup : {static_cast<CmnPopupController*>(&p.yesNoA),
                                          static_cast<CmnPopupController*>(&p.select),
                                          static_cast<CmnPopupController*>(&p.noticeA)})
            if (popup->IsShowing())
                popup->ReleaseWindow();
    }
    if (s.m_PopupShownB != 0) {
        for (CmnPopupController* popup :
             {static_cast<CmnPopupController*>(&p.yesNoB), static_cast<CmnPopupController*>(&p.noticeB)})
            if (popup->IsShowing())
                popup->ReleaseWindow();
    }
    CloseStatusPopup();
    s.m_PopupShownA = s.m_PopupRequestA = s.m_PopupAnswerA = 0;
    s.m_PopupShownB = s.m_PopupRequestB = s.m_PopupAnswerB = 0;
}

// Ask with a nonzero code: idle words hold 0, so 0 would match them.
bool IsPopupCodeActive(int32_t code)
{
    const State& s = GetInstance();
    return s.m_PopupShownA == code || s.m_PopupRequestA == code || s.m_PopupShownB == code ||
           s.m_PopupRequestB == code;
}

// Looks at the holder directly, since Popups() would create the controllers just to answer the
// question.
bool IsStatusPopupOpen() { return PopupsHolder() != nullptr && PopupsHolder()->status.IsShowing(); }

void UpdatePopups()
{
    State& s = GetInstance();
    FlowPopups& p = Popups();
    // Requests are serviced before input, so a new popup gets its first update in the same frame
    // and an old answer is cleared before the flow's next update can read it.
    ServiceChannelA(s, p);
    ServiceChannelB(s, p);
    const bool onScreenB = UpdateChannelB(s, p);
    const bool onScreenA = UpdateChannelA(s, p);
    // With both channels on screen the status is left untouched, and its code waits for a later
    // frame.
    if (!(onScreenA && onScreenB))
        UpdateStatus(s, p);
    // The wait popup has no input of its own; its opening and closing run on its update.
    p.status.Update();
}

void ResetPopupsForTests() { PopupsHolder().reset(); }

} // namespace NetworkFlow
