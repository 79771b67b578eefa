/*
 * Drives the team choice of the one local player in an online quick match and links it to the
 * online flow. Each frame Update takes panel 0 through joining, choosing and decided, then serves
 * the setting popup or the notice popup. The steps share the panel state and the input wait in
 * m_data; requests go out through NetworkFlow, while OnlineMatchingWords carries the matching
 * state in both directions. Setup must run before Update, because the steps use both popups
 * without a null check.
 */
#include "TZSrc/Scene/TeamSelect/game_QuickMatchController.h"

#include "QXLib/Online/OnlineMatchingWords.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectWork.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/TeamSelect/TeamSelectInput.h"
#include "TZSrc/Scene/TeamSelect/game_MatchSettingPopUp.h"
#include "TZSrc/Scene/TeamSelect/game_PlayerNoticePopUp.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButtonGroup.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanel.h"
#include "TZSrc/UI/game_MenuFooter.h"

namespace Scene::TeamSelect::UI {

namespace {

constexpr int32_t kKeyDecide = 3, kKeyCancel = 4;
constexpr int32_t kInviteWindow = 9;

bool OwnerPressed(int32_t key) { return IsKeyTrigger(0, key, TeamSelectFocusName()); }

// Without a networker nothing counts as pending, so StepDecided is not held up.
bool NetworkerBusy()
{
    const QXSTEAM_CNetworker* networker = QXSTEAM_CNetworker::GetInstance();
    return networker && networker->IsOperationPending();
}

} // namespace

// The data exists from construction on, so IsAllDecided and CanReturn can follow m_data even
// before Setup.
game_QuickMatchController::game_QuickMatchController() : m_data(std::make_unique<MatchControllerData>()) {}
// Defined here because the header only forward-declares the popup classes, and unique_ptr needs
// the complete types to delete them.
game_QuickMatchController::~game_QuickMatchController() = default;

bool game_QuickMatchController::IsQuickMatch() { return TeamSelectWork::IsQuickMatch(); }

bool game_QuickMatchController::IsFlowInviteWindowShown()
{
    return NetworkFlow::GetInstance().invitationState == kInviteWindow;
}

void game_QuickMatchController::Setup(game_TeamPanel* const panels[kTeamPanels],
                                      game_TeamButton* const buttons[kTeamButtons])
{
    m_data->CommonSetup(panels, buttons);
    for (int32_t i = 1; i < kTeamPanels; ++i)
        if (m_data->panels[i])
            m_data->panels[i]->SetState(game_TeamPanel::kStateClosed);
    // A repeated Setup keeps the popups it already has, so the notice is hidden again explicitly.
    if (!m_noticePopup)
        m_noticePopup = std::make_unique<game_PlayerNoticePopUp>();
    m_noticePopup->Show(false);
    if (!m_settingPopup)
        m_settingPopup = std::make_unique<game_MatchSettingPopUp>();
}

void game_QuickMatchController::Release()
{
    // Update returns at once while the group is null, which also keeps it from touching the popups
    // released below. m_data itself stays.
    m_data->group.reset();
    m_noticePopup.reset();
    m_settingPopup.reset();
}

bool game_QuickMatchController::IsAllDecided() { return m_data->AreAllPanelsDecided(); }

bool game_QuickMatchController::CanReturn()
{
    // Open means that nobody has joined yet; once StepJoin has taken the panel, the screen can't
    // be left this way.
    return m_data->panels[0] && m_data->panels[0]->GetState() == game_TeamPanel::kStateOpen;
}

bool game_QuickMatchController::IsWaitingForOpponents()
{
    const int32_t state = OnlineMatchingWords::GetInstance().state;
    return (state == OnlineMatchingWords::kStateMatching || state == OnlineMatchingWords::kStateSearching) &&
           m_data->panels[0] && m_data->panels[0]->GetState() == game_TeamPanel::kStateDecided;
}

void game_QuickMatchController::Update()
{
    if (!m_data->group || !m_data->panels[0])
        return;
    // The order matters: StepDecided and StepPopups can reopen the panel after StepChoosing has
    // run, so choosing resumes on the next frame and not with the same key press.
    StepJoin();
    StepChoosing();
    StepDecided();
    m_data->CountDown();
    if (IsQuickMatch())
        StepPopups();
}

void game_QuickMatchController::StepJoin()
{
    MatchControllerData& d = *m_data;
    game_TeamPanel& panel = *d.panels[0];
    if (panel.GetState() != game_TeamPanel::kStateOpen || d.inputWait[0] > 0 || !OwnerPressed(kKeyDecide))
        return;
    panel.Join(0, false);
    // The panel gets the address of the counter, not its value. The counter lives in m_data, which
    // Release keeps, so the address holds until the controller is destroyed.
    panel.SetInputWait(&d.inputWait[0]);
    // Panel 0's default button is button 0, the first built-in team.
    d.MoveToDefaultButton(0);
    d.inputWait[0] = MatchControllerData::kWaitFrames;
    PlaySeCancel();
}

void game_QuickMatchController::StepChoosing()
{
    MatchControllerData& d = *m_data;
    game_TeamPanel& panel = *d.panels[0];
    if (panel.GetState() != game_TeamPanel::kStateChoosing)
        return;
    const bool quick = IsQuickMatch();
    MatchControllerData::ChoosingRules rules;
    rules.availableOnly = false;
    rules.restoreChosen = false;
    rules.gradeMenuIsPage = true;
    rules.padZeroRunsComputers = false;
    rules.decideName = TeamSelectFocusName();
    // Deciding starts matching: the panel keeps its pad, and the sound waits for the popup.
    rules.releaseOnDecide = !quick;
    // Outside a quick match the shared step does all the work; what follows is only for the frame
    // in which a quick match's team is decided.
    if (d.StepChoosing(0, rules, *this) != MatchControllerData::kChoosingDecided || !quick)
        return;
    // Reset ahead of the request, so that the start of matching does not meet a value left from an
    // earlier one.
    NetworkFlow::GetInstance().ready = 0;
    NetworkFlow::PushRequest(kRequestStartMatching);
    for (int32_t j = 1; j < kTeamPanels; ++j)
        d.ApplyTeamOrOwn(j, MatchControllerData::kOwnTeam);
    // Matching has already been requested at this point; an invitation window only suppresses the
    // popup and its sound.
    if (IsFlowInviteWindowShown())
        return;
    m_settingPopup->Open(0, panel.GetMember(0));
    m_settingPopup->PlayClip(game_MatchSettingPopUp::kClipOpen, false);
    PlaySeCancel();
}

// Takes a decided panel back to choosing with pad 0 as its owner. Withdrawal, a declined setting
// popup, an invitation after a withdrawal and a notice cut short by a withdrawal all end here.
void game_QuickMatchController::ReopenPanel()
{
    MatchControllerData& d = *m_data;
    game_TeamPanel& panel = *d.panels[0];
    panel.Undecide();
    panel.SetOwnerPad(0);
    panel.SetInputWait(&d.inputWait[0]);
    d.ShowCursorUnchosen(0);
    // Holds input back for a moment, so that the key press that reopened the panel does not act on
    // it again.
    d.inputWait[0] = MatchControllerData::kWaitFrames;
}

void game_QuickMatchController::StepDecided()
{
    MatchControllerData& d = *m_data;
    if (d.panels[0]->GetState() != game_TeamPanel::kStateDecided || NetworkerBusy())
        return;
    OnlineMatchingWords& words = OnlineMatchingWords::GetInstance();
    const bool quick = IsQuickMatch();
    // Either key counts, but only once the input wait has run out.
    const auto pressed = [&d] {
        return d.inputWait[0] <= 0 && (OwnerPressed(kKeyDecide) || OwnerPressed(kKeyCancel));
    };
    // While the search runs, a press only sends request 29; the panel stays decided, and the early
    // return keeps the withdrawal below out of reach.
    if (words.search == OnlineMatchingWords::kSearchRunning) {
        if (pressed()) {
            if (quick)
                NetworkFlow::PushRequest(kRequestDuringSearch);
            PlaySeDecide();
        }
        return;
    }
    // A visible popup takes the same keys, so a press meant for it must not also withdraw the
    // player.
    if (m_settingPopup->IsShown() || m_noticePopup->IsShown() || words.NoticeBlocksWithdrawal())
        return;
    if (pressed()) {
        if (quick) {
            NetworkFlow::PushRequest(kRequestWithdraw);
            // Written here at once and not left to the flow, so that code reading the state later
            // in this frame already sees the withdrawal.
            words.state = OnlineMatchingWords::kStateWithdrawn;
            words.next = 0;
            if (m_footer) {
                m_footer->ClearGuides();
                m_footer->AddGuide("GB_Return", 2);
                m_footer->AddGuide("GB_Decide", 0);
                m_footer->LayoutGuides();
            }
        }
        ReopenPanel();
        PlaySeDecide();
    } else if (NetworkFlow::GetInstance().invitationState != 0 && words.state == OnlineMatchingWords::kStateWithdrawn) {
        // An invitation that arrives after a withdrawal reopens the panel without a key press and
        // without a sound.
        ReopenPanel();
    }
}

void game_QuickMatchController::StepPopups()
{
    MatchControllerData& d = *m_data;
    OnlineMatchingWords& words = OnlineMatchingWords::GetInstance();
    game_TeamPanel& panel = *d.panels[0];
    if (m_settingPopup->IsShown()) {
        m_settingPopup->UpdateTree();
        m_settingPopup->DrawAtCentre(0.0f, kPopupLayer);
        // Both tests are needed: the opening clip ends too, and the popup must stay up after that.
        if (m_settingPopup->GetCurrentClip() == game_MatchSettingPopUp::kClipClose && m_settingPopup->HasClipEnded()) {
            m_settingPopup->Show(false);
            // The player declined: back to choosing.
            if (!m_settingPopup->IsOkFocused() && panel.GetState() == game_TeamPanel::kStateDecided &&
                d.inputWait[0] <= 0)
                ReopenPanel();
        }
        // One popup at a time: a notice that comes up meanwhile waits until the setting popup is
        // hidden, at the earliest the next frame.
        return;
    }
    if (m_noticePopup->IsShown()) {
        m_noticePopup->UpdateTree();
        m_noticePopup->DrawAtCentre(0.0f, kPopupLayer);
        const bool decide = OwnerPressed(kKeyDecide);
        // The notice is still wanted: the flow has not taken it back and the player has not
        // withdrawn.
        if (words.Notice() != OnlineMatchingWords::kNoticeNone && words.state != OnlineMatchingWords::kStateWithdrawn) {
            // An answered notice is not answered again while it closes.
            if (m_noticePopup->GetCurrentClip() != game_PlayerNoticePopUp::kClipClose &&
                (decide || m_noticePopup->GetTimer() == 0)) {
                // A timeout is answered just like a key press; the press differs only by its extra
                // sound. The new value also stops the block at the end from opening the notice
                // again once it is hidden.
                words.Notice() = OnlineMatchingWords::kNoticeAnswered;
                m_noticePopup->PlayClip(game_PlayerNoticePopUp::kClipClose, false);
                if (decide)
                    PlaySeConfirm();
                PlaySeDecide();
            }
        } else {
            // The reason for the notice is gone, so it jumps to the end of its closing clip and
            // disappears in this frame.
            m_noticePopup->PlayClip(game_PlayerNoticePopUp::kClipClose, true);
            m_noticePopup->Show(false);
            PlaySeDecide();
            if (words.state == OnlineMatchingWords::kStateWithdrawn)
                ReopenPanel();
        }
        if (m_noticePopup->GetCurrentClip() == game_PlayerNoticePopUp::kClipClose && m_noticePopup->HasClipEnded())
            m_noticePopup->Show(false);
    }
    // A notice opened here is first updated and drawn on the next call, since that part lies
    // above.
    if (words.Notice() == OnlineMatchingWords::kNoticeConfirm && !m_noticePopup->IsShown()) {
        const NetSession* session = GetNetSession();
        const MemberSlot* own = session ? session->PtrMyselfSlot() : nullptr;
        if (!own) {
            m_noticePopup->Show(true);
            return;
        }
        // The colour is the member number (the side, 1..4) less one.
        const int32_t colour = own->host.Side() - 1;
        // When Open refuses the colour, the notice stays hidden and the request stands, so this is
        // tried again each frame.
        if (m_noticePopup->Open(colour, panel.GetMember(0))) {
            m_noticePopup->Show(true);
            m_noticePopup->PlayClip(game_PlayerNoticePopUp::kClipOpen, false);
        }
    }
}

} // namespace Scene::TeamSelect::UI
