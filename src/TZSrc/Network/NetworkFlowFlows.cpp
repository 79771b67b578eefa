// The flows that bring the player online and back: connect (sign-in), prepare (the own
// profile card, the names' text checks, the scores recorded offline, the environment
// settings), the online menu's idle flow with its one-off requests, and the three leave
// flows.
#include <ctime>
#include <cstring>

#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowInvitation.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowServices.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"
#include "TZSrc/Online/GAMESTEAM_CRanking.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Scene/SceneIds.h"

namespace NetworkFlow {
namespace {

// Frame budget of a card download or a profile upload, counted down in m_LongTimer. Set to 3000 in
// the entry frame, it reads 2999 one frame later and falls below zero on the 3001st, where a
// transfer that is still busy is given up.
constexpr int32_t kTransferFrames = 3000;
constexpr int32_t kTeamNames = SystemData::kTeamCount;
// The save record's word after the player name, sent with every score.
constexpr size_t kScoreWordAt = CSaveDataManager::kProfileSection + 64;

GAME_CNetworkCtrl& Control() { return GAME_CNetworkCtrl::GetInstance(); }
GAME_CNetworkServer* Server() { return Control().Server(); }

// The shared wait of a step that showed a popup: from its second frame, once the popups
// are closed.
bool PopupsClosed() { return GetInstance().stepEntered == 0 && !IsBusy(); }

// A text check's end: 1 done, 2 refused (the error word 8), 3 any other failure, 0 running.
int32_t TextCheckEnd()
{
    const uint64_t events = FlowEvents();
    // Tested first, so acceptance wins if both bits are set in one frame.
    if ((events & GAME_CNetworkCtrl::kEvTextAccepted) != 0)
        return 1;
    // The event alone does not tell a refused text from a check that broke down; the server's
    // error word does. Callers depend on the difference: prepare replaces a refused name but goes
    // to its failed step on 3.
    if ((events & GAME_CNetworkCtrl::kEvTextRejected) != 0)
        return ServerErrorWord() == GAME_CNetworkServer::kStepWordTextRefused ? 2 : 3;
    return 0;
}

// ---- Connect ---------------------------------------------------------------------------

void ConnectStart(State& s)
{
    // The session is reset before the identity is requested. A missing session is tolerated here;
    // only a missing server or a request that does not return kNetDone fails the sign-in.
    if (NetSession* session = Control().Session())
        session->Reset();
    GAME_CNetworkServer* server = Server();
    if (server != nullptr && server->RequestOwnId() == kNetDone) {
        ShowStatusCode(kMessageInitializing);
        SetStep(STEP_CONNECT_WAIT);
    } else {
        SetStep(STEP_FAILED);
    }
    (void)s;
}

} // namespace

// Requests the identity, waits for the sign-in event and hands over to the prepare flow. Both
// kinds of failure end in a notice step, which moves to the quiet leave flow once its popup is
// closed.
void UpdateConnect()
{
    State& s = GetInstance();
    switch (s.step) {
    case STEP_START:
        ConnectStart(s);
        break;
    case STEP_CONNECT_WAIT:
        ShowStatusCode(kMessageInitializing);
        if ((FlowEvents() & GAME_CNetworkCtrl::kEvSignInDone) != 0) {
            // The status popup stays open on success, because the prepare flow goes on showing
            // status codes; only the failure branch closes it, ahead of its notice.
            ChangeFlow(NETFLOW_PREPARE);
        } else if ((FlowEvents() & GAME_CNetworkCtrl::kEvSignInFailed) != 0) {
            CloseStatusPopup();
            SetStep(ServerErrorWord() == 9 ? STEP_CONNECT_AGELIMIT : STEP_FAILED);
        }
        break;
    case STEP_CONNECT_AGELIMIT:
    case STEP_FAILED:
        if (s.stepEntered)
            ShowNotice(s.step == STEP_FAILED ? kMessageCommonError : kMessageRatingAge);
        else if (PopupsClosed())
            ChangeFlow(NETFLOW_QUIETLEAVE);
        break;
    default:
        break;
    }
}

// ---- Upload step -------------------------------------------------------------------------

void UploadScoreStep(int32_t onSuccess, int32_t onFailure)
{
    // Shared by the prepare and menu flows, which pass the step to take for each outcome.
    // scoreKind and scoreValue must be set before the call in the entry frame, since the block is
    // built and submitted there and later frames only poll. Callers compare s.step right after the
    // call to see whether the upload has ended, so SetStep has to write the step at once.
    State& s = GetInstance();
    QX_CRankingWriter* writer = GetRanking().GetWriter();
    if (s.stepEntered) {
        // Static storage keeps the block valid after this call returns, while the upload is polled
        // in later frames. One buffer serves every upload, so it is cleared before each build and
        // two uploads must not overlap.
        static uint8_t block[RANKING_BLOCK_SIZE];
        std::memset(block, 0, sizeof block);
        char16_t name[CSaveDataManager::kProfileNameUnits] = {};
        int32_t word = 0;
        if (const CSaveDataManager* save = CSaveDataManager::GetInstance())
            save->GetProfileName(name);
        if (const SystemData* record = GetSystemData())
            std::memcpy(&word, reinterpret_cast<const uint8_t*>(record) + kScoreWordAt, sizeof word);
        const GameState* game = GetGameState();
        // scoreValue holds an unsigned 32-bit value in a signed field. 3,000,000,000 fans are
        // stored as -1,294,967,296, and the step through uint32_t turns them back into
        // 3,000,000,000; widening the signed value directly would send a negative score.
        const void* built = GetRanking().BuildNamedScore(block, game != nullptr ? game->GetMainPlayer() : 0,
                                                         int64_t(uint32_t(s.scoreValue)), word, name, s.scoreKind);
        if (writer == nullptr || built == nullptr || writer->Submit(block) != 0)
            SetStep(onFailure);
    } else if (writer == nullptr) {
        SetStep(onFailure);
    } else {
        const int32_t state = writer->GetResult();
        if (state == kNetDone)
            SetStep(onSuccess);
        else if (state != kNetBusy)
            SetStep(onFailure);
    }
    ShowStatusCode(kMessageUploading);
}

// ---- Prepare -----------------------------------------------------------------------------

namespace {

// Compares year and month in UTC, so March of last year does not match March of this year. A score
// made on 31 January at 23:59 UTC and tested two minutes later is already outside the month. A
// time that cannot be converted counts as outside too.
bool InCurrentMonth(int64_t seconds)
{
    const std::time_t then = static_cast<std::time_t>(seconds);
    const std::time_t now = std::time(nullptr);
    std::tm a{}, b{};
    if (!gmtime_r(&then, &a) || !gmtime_r(&now, &b))
        return false;
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon;
}

void ClearSurvival(SystemData& record)
{
    record.pendingSurvivalFlag = 0;
    record.pendingSurvivalScore = 0;
    record.pendingSurvivalTime = 0;
}

// Team name n rejected: the language's default team name in its place.
void ReplaceTeamName(SystemData& record, int32_t n)
{
    char16_t* name = record.userTeams.names[n];
    // Cleared first, so that nothing of the refused name remains and a missing default leaves the
    // name empty.
    std::memset(name, 0, sizeof record.userTeams.names[n]);
    const CSaveDataManager* save = CSaveDataManager::GetInstance();
    // Language 0 is used without a save manager. The copy below takes 24 bytes, or 12 UTF-16
    // units, whatever the text's length, so each default name needs at least that much readable
    // storage.
    const char16_t* fallback = CSaveDataManager::GetDefaultTeamName(save != nullptr ? save->GetLanguage() : 0, n);
    if (fallback != nullptr)
        std::memcpy(name, fallback, 24);
}

void PrepareNext(State& s, SystemData& record)
{
    // The hub of the prepare flow: it picks the first piece of work still pending, and the step
    // that does the work comes back here. Each of those steps must clear its own flag before
    // returning, or the same step would be picked again without end. The menu flow starts only
    // when nothing is left.
    if (s.m_NoticeLoaded == 0)
        SetStep(STEP_PREPARE_NOTICE);
    else if (record.userTeams.nameUploadPending != 0)
        SetStep(STEP_PREPARE_CHECKTEAM);
    else if (record.nameCheckPending != 0)
        SetStep(STEP_PREPARE_CHECKNAME);
    else if (record.pendingFanScore != 0)
        SetStep(STEP_PREPARE_UPLOADFANS);
    else if (record.pendingSurvivalFlag != 0)
        SetStep(STEP_PREPARE_UPLOADSURVIVAL);
    else {
        // Set once the whole preparation has succeeded, and saved at once. PrepareDownload reads
        // it to tell a player who has never got this far from one whose card should exist.
        if (record.onlineStarted == 0) {
            record.onlineStarted = 1;
            SaveSequenceState::GetInstance().RequestAutoSave();
        }
        s.connectionReady = 1;
        ChangeFlow(NETFLOW_MENU);
    }
}

void PrepareDownload(State& s, SystemData& record)
{
    if (s.stepEntered) {
        if (NetSession* session = Control().Session())
            session->PtrMyProfileCard()->Reset();
        Control().RequestMyCard();
        s.m_LongTimer = kTransferFrames;
    } else {
        const int32_t r = Control().GetMyCardState();
        // The result codes are used as an order: busy is tested first, then anything below
        // kNetFailed counts as success and the rest as failure.
        if (r == kNetBusy) {
            if (--s.m_LongTimer < 0)
                SetStep(STEP_FAILED);
        } else if (r < kNetFailed) {
            // A card that downloaded valid is the player's history: it is kept as it is.
            SetStep(STEP_PREPARE_NEXT);
        } else {
            // A player who has no card under this identity (a new installation, or another
            // back end's identity) has nothing a retry could fetch: asked to create one, as
            // a new player is.
            NetSession* session = Control().Session();
            const bool missing = session != nullptr && session->PtrMyProfileCard()->IsMissing();
            // A player with onlineStarted 1 whose download failed while the card is not reported
            // missing is offered a retry. With onlineStarted 0, or a missing card, the question is
            // about creating one.
            SetStep(record.onlineStarted == 0 || missing ? STEP_PREPARE_ASKCREATE : STEP_PREPARE_ASKRETRY);
        }
    }
    const QXSTEAM_CNetworker* networker = QXSTEAM_CNetworker::GetInstance();
    ShowStatusCode(networker != nullptr && networker->GetConnectionWord() != 0 ? kMessageConnecting : kMessageDownloading);
}

void PrepareUpload(State& s)
{
    if (s.stepEntered) {
        if (NetSession* session = Control().Session())
            session->PtrMyProfileCard()->MarkOwn();
        if (StartProfileUpload() >= kNetFailed)
            SetStep(STEP_FAILED);
        s.m_LongTimer = kTransferFrames;
    } else {
        // Counted down before the poll, but looked at only while the result is busy, so an upload
        // that ends in the very last frame still counts.
        --s.m_LongTimer;
        const int32_t r = PollProfileUpload();
        if (r == kNetBusy) {
            if (s.m_LongTimer < 0)
                SetStep(STEP_FAILED);
        } else {
            SetStep(r >= kNetFailed ? STEP_FAILED : STEP_PREPARE_NEXT);
        }
    }
    ShowStatusCode(kMessageUploading);
}

void PrepareCheckTeam(State& s, SystemData& record)
{
    // Each team name has its own step, numbered upwards from STEP_PREPARE_CHECKTEAM, so the step
    // number carries the index: STEP_PREPARE_CHECKTEAM + 2 checks name 2. The steps must stay
    // consecutive in the step list.
    const int32_t n = s.step - STEP_PREPARE_CHECKTEAM;
    if (s.stepEntered) {
        if (n == 0)
            s.m_NamesReplaced = 0;
        if (VerifyTeamName(n) != kNetDone)
            SetStep(STEP_FAILED);
        ShowStatusCode(kMessageChecking);
        return;
    }
    ShowStatusCode(kMessageChecking);
    const int32_t end = TextCheckEnd();
    if (end == 0)
        return;
    // A check that broke down leaves nameUploadPending set, so the next prepare starts over with
    // name 0. Names replaced before the failure keep their defaults.
    if (end == 3) {
        SetStep(STEP_FAILED);
        return;
    }
    if (end == 2) {
        ReplaceTeamName(record, n);
        // Remembers a refusal for the steps that follow. The last name needs no flag, because its
        // own result is still in `end` when the closing step is chosen below.
        if (n < kTeamNames - 1)
            s.m_NamesReplaced = 1;
    }
    if (n < kTeamNames - 1) {
        SetStep(s.step + 1);
        return;
    }
    // Cleared after the last name, refused or not, since a refused name has been replaced by now.
    // One notice then covers all replaced names.
    record.userTeams.nameUploadPending = 0;
    SetStep(end == 2 || s.m_NamesReplaced == 1 ? STEP_PREPARE_TEAMNAMEERROR : STEP_PREPARE_NEXT);
}

void PrepareCheckName(State& s, SystemData& record)
{
    ShowStatusCode(kMessageChecking);
    if (s.stepEntered) {
        if (VerifyPlayerName(true) != kNetDone)
            SetStep(STEP_FAILED);
        return;
    }
    switch (TextCheckEnd()) {
    case 1:
        record.nameCheckPending = 0;
        SetStep(STEP_PREPARE_NEXT);
        break;
    case 2:
        // The refused name is replaced before the flag is cleared, so the refused text is not
        // checked again. Result 3 keeps the flag, and the name is checked anew at the next
        // prepare.
        Scene::Profile::Store::MakeDefaultPlayerName();
        record.nameCheckPending = 0;
        SetStep(STEP_PREPARE_NAMEERROR);
        break;
    case 3:
        SetStep(STEP_FAILED);
        break;
    default:
        break;
    }
}

void PrepareNotice(State& s)
{
    GAMESTEAM_COnlineStorageTransfer* transfer = GAMESTEAM_COnlineStorageTransfer::GetInstance();
    if (s.stepEntered) {
        if (transfer != nullptr)
            transfer->StartEnvironmentRead();
        // Set when the read starts, not when it succeeds, so PrepareNext does not come back here
        // whatever the outcome.
        s.m_NoticeLoaded = 1;
    } else if (transfer == nullptr || transfer->PollEnvironmentRead() >= 0) {
        SetStep(STEP_PREPARE_NEXT);
        // The texts the settings carry for this language amend the shown texts (the
        // settings' notices among them).
        cons_LocalizeText::GetInstance().ApplyAppendList();
        if (QXSTEAM_CNetworker* networker = QXSTEAM_CNetworker::GetInstance())
            networker->SetNoticeWord(OnlineEnvFile::GetInstance().GetNetworkMessage());
    }
    ShowStatusCode(kMessageDownloading);
}

// A step that shows a popup in its first frame and leaves by its answer once it closed.
void Ask(State& s, void (*show)(), void (*decide)(int32_t answer))
{
    // `show` and `decide` are plain function pointers, so the lambdas passed in cannot capture
    // anything. They work through their argument, the flow functions and GetInstance().
    if (s.stepEntered)
        show();
    else if (PopupsClosed())
        decide(s.m_PopupAnswerA);
}

} // namespace

void UpdatePrepare()
{
    State& s = GetInstance();
    SystemData* recordPointer = GetSystemData();
    // Without the save record the flow stands still in its current step and tries again at the
    // next call.
    if (recordPointer == nullptr)
        return;
    SystemData& record = *recordPointer;
    switch (s.step) {
    case STEP_START:
        s.m_NoticeLoaded = 0;
        SetStep(STEP_PREPARE_DOWNLOAD);
        break;
    case STEP_PREPARE_DOWNLOAD:
        PrepareDownload(s, record);
        break;
    case STEP_PREPARE_UPLOAD:
        PrepareUpload(s);
        break;
    case STEP_PREPARE_ASKCREATE:
        Ask(
            s,
            [] {
                ReleaseStatusPopupWindow();
                ShowYesNo(kMessageAskCreate);
            },
            [](int32_t answer) { SetStep(answer == 1 ? STEP_PREPARE_UPLOAD : STEP_PREPARE_DECLINED); });
        break;
    case STEP_PREPARE_ASKRETRY:
        Ask(
            s,
            [] {
                // Answer 1 downloads again. Answer 3 leads to a second question, so that a new
                // card is not uploaded in place of an existing one on a single press. Anything
                // else ends in the failure notice.
                ShowSelect(kMessageAskRetry, GetMessageText(kMessageAskRetry), "MSGW_OK",
                           GetMessageText(kMessageSelectCreateNew), 1, 3);
            },
            [](int32_t answer) {
                SetStep(answer == 1   ? STEP_PREPARE_DOWNLOAD
                        : answer == 3 ? STEP_PREPARE_ASKRECREATE
                                      : STEP_FAILED);
            });
        break;
    case STEP_PREPARE_ASKRECREATE:
        Ask(
            s, [] { ShowYesNo(kMessageAskRecreate); },
            [](int32_t answer) { SetStep(answer == 1 ? STEP_PREPARE_UPLOAD : STEP_PREPARE_DOWNLOAD); });
        break;
    case STEP_PREPARE_DECLINED:
        if (!s.stepEntered && PopupsClosed())
            SetStep(s.m_PopupAnswerA == 1 ? STEP_FAILED : STEP_PREPARE_DOWNLOAD);
        break;
    case STEP_PREPARE_NOTICE:
        PrepareNotice(s);
        break;
    case STEP_PREPARE_TEAMNAMEERROR:
    case STEP_PREPARE_NAMEERROR:
        Ask(
            s,
            [] {
                ShowNotice(GetInstance().step == STEP_PREPARE_NAMEERROR ? kMessagePlayerNameVerifyError
                                                                        : kMessageTeamNameVerifyError);
            },
            [](int32_t) { SetStep(STEP_PREPARE_NEXT); });
        break;
    case STEP_PREPARE_CHECKNAME:
        PrepareCheckName(s, record);
        break;
    case STEP_PREPARE_UPLOADFANS:
        if (s.stepEntered) {
            // The kind and value are set in the entry frame, ahead of the call that builds the
            // block from them.
            s.scoreKind = 0;
            const CSaveDataManager* save = CSaveDataManager::GetInstance();
            s.scoreValue = save != nullptr ? int32_t(uint32_t(save->GetFanCount())) : 0;
        }
        UploadScoreStep(STEP_PREPARE_NEXT, STEP_FAILED);
        // The flag falls only when the upload ended well. After a failure it stays set, and the
        // score is sent again at the next prepare.
        if (s.step == STEP_PREPARE_NEXT)
            record.pendingFanScore = 0;
        break;
    case STEP_PREPARE_UPLOADSURVIVAL:
        if (s.stepEntered) {
            // A survival score goes out as kind 3 first and then, if it was made in the current
            // month, as kind 1 too. The pending fields are kept between the two uploads because
            // the second one reads them again.
            s.scoreKind = 3;
            s.scoreValue = int32_t(record.pendingSurvivalScore);
        }
        UploadScoreStep(STEP_PREPARE_UPLOADMONTHLY, STEP_FAILED);
        break;
    case STEP_PREPARE_UPLOADMONTHLY:
        if (s.stepEntered) {
            // The upload is called in this same frame, while stepEntered is still set, since that
            // call submits the block. A score from an earlier month goes straight on without an
            // upload.
            if (InCurrentMonth(record.pendingSurvivalTime)) {
                s.scoreKind = 1;
                s.scoreValue = int32_t(record.pendingSurvivalScore);
                UploadScoreStep(STEP_PREPARE_NEXT, STEP_FAILED);
            } else {
                SetStep(STEP_PREPARE_NEXT);
            }
        } else {
            UploadScoreStep(STEP_PREPARE_NEXT, STEP_FAILED);
        }
        // Reached after the second upload or after skipping it. If the second upload fails, the
        // record stays pending, and the next prepare repeats both.
        if (s.step == STEP_PREPARE_NEXT)
            ClearSurvival(record);
        break;
    case STEP_PREPARE_NEXT:
        PrepareNext(s, record);
        break;
    case STEP_FAILED:
        Ask(s, [] { ShowNotice(kMessageCommonError); }, [](int32_t) { ChangeFlow(NETFLOW_QUIETLEAVE); });
        break;
    default:
        // The team name steps are a range rather than single cases: from STEP_PREPARE_CHECKTEAM up
        // to, but not including, STEP_PREPARE_CHECKTEAM + kTeamNames.
        if (s.step > STEP_PREPARE_CHECKTEAM - 1 && s.step < STEP_PREPARE_CHECKTEAM + kTeamNames)
            PrepareCheckTeam(s, record);
        break;
    }
}

// ---- Menu --------------------------------------------------------------------------------

namespace {

void MenuIdle(State& s)
{
    // Each return to idle enables the menu's input again and clears the rank options except entry
    // 4, which keeps its value. Requests are taken from the next frame on, one per frame.
    if (s.stepEntered) {
        s.menuInputEnabled = 1;
        for (int32_t i = 0; i < 8; ++i)
            if (i != 4)
                s.m_RankOptions[i] = 0;
        s.m_RankOptionsShort = 0;
        return;
    }
    const int32_t code = PopRequest();
    switch (code) {
    case kRequestQuickMatch:
        ChangeFlow(NETFLOW_RANKMATCH);
        break;
    case kRequestRoomMatch:
        ChangeFlow(NETFLOW_ROOMENTRY);
        break;
    case kRequestCheckText:
        SetStep(STEP_MENU_CHECKTEXT);
        break;
    case kRequestPublishProfile:
        SetStep(STEP_MENU_UPLOADPROFILE);
        break;
    case kRequestScoreUpload:
        SetStep(STEP_MENU_UPLOADSCORE);
        break;
    case kRequestCheckTeamText:
    case kRequestCheckName:
        // These two checks take two requests. The first one, here, only moves to the keyboard
        // step; the check starts when that step receives a request of either kind. The result is
        // put back to pending so that an earlier one is not read as the new one.
        s.pendingRequest = code;
        s.nameCheckResult = kTextCheckPending;
        SetStep(STEP_MENU_KEYBOARD);
        break;
    default:
        break;
    }
}

// The text a check reads from the verify text source, then forgotten by the flow.
int32_t CheckSourceText(State& s, size_t units)
{
    GAME_CNetworkServer* server = Server();
    if (server == nullptr)
        return kNetFailed;
    char16_t* buffer = server->GetTextBuffer();
    // The whole buffer is cleared, so a source shorter than the buffer leaves no remains of the
    // text checked before. Without a source text an empty buffer is checked.
    std::memset(buffer, 0, GAME_CNetworkServer::kTextUnits * sizeof(char16_t));
    if (s.nameText != nullptr) {
        // Exactly `units` units are copied, without looking for the terminator. The source must
        // have that many readable, and `units` must not exceed kTextUnits. The 20 units of the
        // plain text check are 40 bytes.
        std::memcpy(buffer, s.nameText, units * sizeof(char16_t));
        s.nameText = nullptr;
    }
    // A text that fills the buffer loses its last unit here, so the checked text is terminated in
    // any case.
    buffer[GAME_CNetworkServer::kTextUnits - 1] = 0;
    return server->StartTextCheck();
}

// A notice step of the menu: its notice in the first frame, then idle (after `after`).
void MenuNotice(State& s, int32_t code, int32_t result)
{
    if (s.stepEntered) {
        ShowNotice(code);
    } else if (PopupsClosed()) {
        // kTextCheckPending as `result` means the notice has nothing to report and nameCheckResult
        // stays as it is.
        if (result != kTextCheckPending)
            s.nameCheckResult = result;
        SetStep(STEP_MENU_IDLE);
    }
}

// The team text the character menu checks: the checked text goes back into it.
char16_t* g_teamText = nullptr;

} // namespace

void UpdateMenu()
{
    State& s = GetInstance();
    // The ranking is polled in each step of the menu, not only during uploads.
    GetRanking().Poll();
    switch (s.step) {
    case STEP_START:
        s.showSignOutSlide = 1;
        s.flowKind = 0;
        SetStep(STEP_MENU_IDLE);
        // Input stays off until the entry frame of the idle step turns it on.
        s.menuInputEnabled = 0;
        break;
    case STEP_MENU_IDLE:
        MenuIdle(s);
        break;
    case STEP_MENU_UPLOADPROFILE:
        if (s.stepEntered) {
            if (StartProfileUpload() >= kNetFailed) {
                // A start that failed is acknowledged as well, and the menu goes back to idle
                // without a notice.
                AcknowledgeProfileUpload();
                SetStep(STEP_MENU_IDLE);
            }
            s.m_LongTimer = kTransferFrames;
        } else {
            --s.m_LongTimer;
            const int32_t r = PollProfileUpload();
            // Done, failed and timed out are treated alike: the upload is acknowledged and the
            // menu becomes idle again.
            if (r != kNetBusy || s.m_LongTimer < 0) {
                AcknowledgeProfileUpload();
                SetStep(STEP_MENU_IDLE);
            }
        }
        ShowStatusCode(kMessageUploading);
        break;
    case STEP_MENU_UPLOADSCORE:
        UploadScoreStep(STEP_MENU_IDLE, STEP_MENU_UPLOADFAILED);
        // Set on success and on failure; it tells only that the upload is over. A step that
        // differs from this one is the sign that UploadScoreStep has ended.
        if (s.step != STEP_MENU_UPLOADSCORE)
            s.scoreUploadDone = 1;
        break;
    case STEP_MENU_UPLOADFAILED:
        MenuNotice(s, kMessageCommonError, kTextCheckPending);
        break;
    case STEP_MENU_CHECKTEXT:
        if (s.stepEntered) {
            if (CheckSourceText(s, 20) != kNetDone)
                SetStep(STEP_MENU_CHECKFAILED);
            break;
        }
        ShowStatusCode(kMessageChecking);
        switch (TextCheckEnd()) {
        case 1:
            SetStep(STEP_MENU_IDLE);
            break;
        case 2:
            CloseStatusPopup();
            SetStep(STEP_MENU_TEXTREJECTED);
            break;
        case 3:
            CloseStatusPopup();
            SetStep(STEP_MENU_CHECKFAILED);
            break;
        default:
            break;
        }
        break;
    case STEP_MENU_TEXTREJECTED:
    case STEP_MENU_CHECKFAILED:
    case STEP_MENU_TEAMTEXTREJECTED:
        MenuNotice(s, kMessageVerifyError, kTextCheckPending);
        break;
    case STEP_MENU_TEAMTEXTFAILED:
        MenuNotice(s, kMessageCommonError, kTextCheckPending);
        break;
    case STEP_MENU_KEYBOARD:
        if (s.stepEntered) {
            // Input stays off from here through the check that follows, and comes back with the
            // idle step.
            s.menuInputEnabled = 0;
            break;
        }
        switch (PopRequest()) {
        case kRequestCheckTeamText:
            SetStep(STEP_MENU_CHECKTEAMTEXT);
            break;
        case kRequestCheckName:
            SetStep(STEP_MENU_CHECKNAME);
            break;
        default:
            break;
        }
        break;
    case STEP_MENU_CHECKTEAMTEXT:
        if (s.stepEntered) {
            // An empty text needs no check. The break leaves the outer switch, so no checking
            // status is shown either.
            if (s.nameText == nullptr || s.nameText[0] == 0) {
                SetStep(STEP_MENU_IDLE);
                break;
            }
            // Kept before the call below, which sets s.nameText to null. Without this copy the
            // accepted text would have nowhere to go.
            g_teamText = s.nameText;
            if (CheckSourceText(s, GAME_CNetworkServer::kTextUnits) != kNetDone)
                SetStep(STEP_MENU_TEAMTEXTFAILED);
        } else {
            switch (TextCheckEnd()) {
            case 1:
                // The server's buffer is copied back over the caller's text: 128 bytes, or 64
                // UTF-16 units. The caller's storage must be that large and must still exist when
                // the check ends, frames after the request.
                if (g_teamText != nullptr && Server() != nullptr)
                    std::memcpy(g_teamText, Server()->GetTextBuffer(), 128);
                g_teamText = nullptr;
                SetStep(STEP_MENU_IDLE);
                break;
            case 2:
                g_teamText = nullptr;
                SetStep(STEP_MENU_TEAMTEXTREJECTED);
                break;
            case 3:
                g_teamText = nullptr;
                SetStep(STEP_MENU_TEAMTEXTFAILED);
                break;
            default:
                break;
            }
        }
        ShowStatusCode(kMessageChecking);
        break;
    case STEP_MENU_CHECKNAME:
        if (s.stepEntered) {
            if (VerifyPlayerName(false) != kNetDone)
                SetStep(STEP_MENU_NAMEFAILED);
        } else {
            switch (TextCheckEnd()) {
            case 1:
                // 48 bytes, or 24 UTF-16 units, go back into the caller's name, which must stay
                // valid until the check has ended. The text is written before the result is set to
                // accepted.
                if (s.nameText != nullptr && Server() != nullptr)
                    std::memcpy(s.nameText, Server()->GetTextBuffer(), 48);
                s.nameCheckResult = kTextCheckAccepted;
                SetStep(STEP_MENU_IDLE);
                break;
            case 2:
                SetStep(STEP_MENU_NAMEREJECTED);
                break;
            case 3:
                SetStep(STEP_MENU_NAMEFAILED);
                break;
            default:
                break;
            }
        }
        ShowStatusCode(kMessageChecking);
        break;
    case STEP_MENU_NAMEREJECTED:
        MenuNotice(s, kMessageVerifyError, kTextCheckRejected);
        break;
    case STEP_MENU_NAMEFAILED:
        MenuNotice(s, kMessageVerifyError, kTextCheckFailed);
        break;
    default:
        break;
    }
}

// ---- Leaving -----------------------------------------------------------------------------

void UpdateLeave()
{
    State& s = GetInstance();
    GameState* game = GetGameState();
    // One machine serves three flows. Sign-out and the error leave pass through the wait step, the
    // quiet leave goes straight to the end step, and all three finish with no flow running.
    switch (s.step) {
    case STEP_START: {
        Control().LeaveSession();
        OnlineMatchingStatus& matching = OnlineMatchingStatus::GetInstance();
        // The reset would drop this word, so it is carried over it.
        const bool answered = matching.m_InviteQuickMatch;
        matching.Reset();
        matching.m_InviteQuickMatch = answered;
        ClearInvitation();
        s.mainPadKnown = 0;
        if (game != nullptr && game->returnReason == GameState::kReturnNeverHandled)
            game->returnReason = GameState::kReturnNone;
        s.connectionReady = 0;
        if (s.flow == NETFLOW_SIGNOUT) {
            s.leaveFlag = 1;
            Control().ClearFrameStalled();
            s.flowKind = 16;
            SetStep(STEP_LEAVE_WAIT);
        } else if (s.flow == NETFLOW_ERRORLEAVE) {
            // The error leave stays in this step until its notice is closed, so the clearing above
            // runs again each frame. Only the notice itself is limited to the first frame, or it
            // would be opened again and again.
            if (s.stepEntered) {
                Control().ClearFrameStalled();
                CloseAllPopups();
                ShowNotice(kMessageCommonError);
            }
            if (!IsBusy())
                SetStep(STEP_LEAVE_WAIT);
        } else {
            // UpdateMenu sets showSignOutSlide when the menu flow starts, so a player who has not
            // reached the menu is not told of a sign-out by this flag being raised during connect
            // or prepare.
            if (s.showSignOutSlide != 0)
                RequestSlideMessage("NTER_Signout_Slide");
            SetStep(STEP_LEAVE_END);
        }
        break;
    }
    case STEP_LEAVE_WAIT:
        if (s.stepEntered)
            s.m_MultiTimer = 0;
        // The session is not taken down while a scene is loading. Without a game state there is
        // nothing to wait for.
        if (game == nullptr || game->sceneLoading == 0)
            SetStep(STEP_LEAVE_END);
        break;
    case STEP_LEAVE_END: {
        if (s.stepEntered) {
            s.onlineBattle = 0;
            s.leaveFlag = 0;
            if (s.flow == NETFLOW_SIGNOUT)
                ShowNotice(kMessageSignout);
            if (GAME_CNetworkServer* server = Server())
                server->RequestLeave();
        }
        GAME_CNetworkServer* server = Server();
        // Only busy holds the flow. A leave that failed ends it just like one that succeeded, so
        // the player is not kept here.
        if (server != nullptr && server->ForwardPollLeaveLobby() == kNetBusy)
            break;
        s.flowKind = 0;
        // Waits for the popups, the sign-out notice among them, before the scene changes and the
        // flow ends.
        if (IsBusy())
            break;
        if (s.flow == NETFLOW_SIGNOUT && game != nullptr)
            game->nextScene = kSceneVantoMainMenu;
        // The fields are written directly here to end in NETFLOW_NONE at its start step. The
        // request queue is emptied as well, so a request left over from this flow is not taken by
        // the next one.
        s.prevFlow = s.flow;
        s.flow = NETFLOW_NONE;
        s.step = STEP_START;
        s.stepChanged = 1;
        ClearRequests();
        SayFlow(NETFLOW_NONE);
        break;
    }
    default:
        break;
    }
}

} // namespace NetworkFlow
