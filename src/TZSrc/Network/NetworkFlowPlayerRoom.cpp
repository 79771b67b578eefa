// The player room flow: the lobby of a room (leave, kick, invite, chat, rule changes, the
// side and ready requests), the battle sequence every member walks when the session host
// forms a battle (profile cards, team choice, eyecatch, fixed teams and players), the watch
// of the battle to its end, and the way back to the room scene or out to the main menu when
// the room or the battle breaks.
#include <cstring>

#include "QXLib/Online/CNetworkLog.h"
#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/QX_CNetworker.h"
#include "QXLib/Online/QX_CRanking.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattleInputRecord.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowServices.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Online/GAMESTEAM_CRanking.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"

namespace NetworkFlow {

// ---- The battle sequence shared with the quick match ------------------------------------

namespace {

GAME_CNetworkCtrl& RoomControl() { return GAME_CNetworkCtrl::GetInstance(); }
NetMemberBlock* RoomMembers() { return RoomControl().Members(); }
// Null when the control has no member block; the flow's functions test the result before they read
// through it.
MemberSlot* MyselfSlot()
{
    NetMemberBlock* block = RoomMembers();
    return block != nullptr ? block->PtrMyselfSlot() : nullptr;
}
const NetBattleSide* BattleSides()
{
    const NetSession* session = RoomControl().Session();
    return session != nullptr ? session->battleRecord.sides : nullptr;
}
// The side number indexes the slots directly here, not through sidePeers. Without a member block
// no side counts as a computer's, so AllSidesMarked then asks for the mark of every side it looks
// at.
bool IsComputerSide(int32_t side)
{
    const NetMemberBlock* block = RoomMembers();
    return block != nullptr && (block->slots[side].host.flags & kMemberComputer) != 0;
}

// These numbers arrive through PopRequest, so a changed value must change at whoever posts it too.
// Which ones count depends on the step: the rule change takes 2 and 30, the battle 12, the return
// to the room 3, and the lobby the rest along with 2.
enum RoomRequest : int32_t {
    kRequestCancel = 2,
    kRequestRoomUp = 3,
    kRequestUpload = 12,
    kRequestApplyRules = 30,
    kRequestAskSide = 36,
    kRequestReady = 37,
    kRequestGiveUpSide = 39,
    kRequestRuleChange = 41,
    kRequestInvite = 43,
    kRequestKick = 46,
    kRequestChatKeyboard = 55,
    kRequestPresetChat = 59,
};
// Counted in calls of CollectProfileCard, one a frame: 1200 of them, or twenty seconds at sixty
// frames a second.
constexpr int32_t kCardFrames = 60 * 20;
constexpr int32_t kLoadWaitLimit = 3600;
constexpr int32_t kChatUnits = 31;

} // namespace

void LogFlowLine(const char16_t* line) { CNetworkLog::GetInstance().Write(line, {}); }
void LogFlowWord(const char16_t* format, int32_t value) { CNetworkLog::GetInstance().Write(format, value); }
void LogErrorFlags(const ErrorFlags& flags)
{
    CNetworkLog::GetInstance().Write(u"IsSessionError=%d IsBattleError=%d", {flags.room ? 1 : 0, flags.battle ? 1 : 0});
}

// Reads the error words without clearing them, so a raised error is reported, and logged, on each
// frame until the start step or, for a battle error, BeginOnlineBattle resets it. In STEP_START
// nothing is reported, because that step is about to wipe what an earlier run left.
ErrorFlags TakeErrorFlags()
{
    const State& s = GetInstance();
    ErrorFlags flags;
    if (s.step == STEP_START)
        return flags;
    flags.room = s.m_RoomError != 0;
    flags.battle = s.m_BattleError != 0;
    if (flags.room)
        LogFlowWord(u"m_RoomError=%d", s.m_RoomError);
    if (flags.battle)
        LogFlowWord(u"m_BattleError=%d", s.m_BattleError);
    return flags;
}

int32_t LoadWaitFrames()
{
    const NetSession* session = RoomControl().Session();
    return session != nullptr ? session->loadWaitFrames : 0;
}

void StartProfileCards()
{
    State& s = GetInstance();
    s.m_MultiTimer = 0;
    s.m_MemberIndex = 0;
    RoomControl().ResetFirstCard();
    for (int32_t side = 0; side < 4; ++side)
        RoomControl().ResetMemberCard(side);
}

// Called once a frame after StartProfileCards. m_MemberIndex walks the four sides and stays on one
// until its card has come; 4 means finished. The timer also runs while a side gives nothing, which
// is what lets ProfileCardsTimedOut end the wait, but it stands still while there is no session or
// member block.
void CollectProfileCard()
{
    State& s = GetInstance();
    NetSession* session = RoomControl().Session();
    NetMemberBlock* block = RoomMembers();
    if (session == nullptr || block == nullptr)
        return;
    int32_t& i = s.m_MemberIndex;
    // A computer side has no card to wait for. One such side is passed per call, and the range is
    // tested again below because passing side 3 makes the index 4, which would read beyond the
    // four sides.
    if (i < 4 && (block->slots[i].host.flags & kMemberComputer) != 0)
        ++i;
    if (i < 4) {
        const int8_t peer = block->sidePeers[i];
        if (peer >= 0 && peer < NetMemberBlock::kSlots) {
            MemberSlot& slot = block->slots[peer];
            const ProfileCardSlot* card = session->RequestMemberCard(slot.param.userId, i + 1);
            // A failed first card ends the collection for all the sides: the index jumps to 4 and
            // GetCards goes on without waiting for the timeout.
            if (session->IsFirstCardFailed()) {
                i = 4;
            } else if (card != nullptr) {
                std::memcpy(slot.param.name, card->Card() + ProfileCardSlot::kNameAt, sizeof slot.param.name);
                ++i;
            }
        }
    }
    ++s.m_MultiTimer;
}

// More than a test: when the time is up it also fills in the names that never came. The comparison
// is strict, so a timer of 1200 still waits and 1201 ends it.
bool ProfileCardsTimedOut()
{
    State& s = GetInstance();
    if (s.m_MultiTimer <= kCardFrames)
        return false;
    // Names already copied from a card are kept; only those starting with zero are replaced. The
    // size of the literal includes its terminator, so seven units are written and the name is
    // closed.
    NetMemberBlock* block = RoomMembers();
    if (block != nullptr)
        for (const int8_t peer : block->sidePeers)
            if (peer >= 0 && peer < NetMemberBlock::kSlots && block->slots[peer].param.name[0] == 0)
                std::memcpy(block->slots[peer].param.name, u"PLAYER", sizeof u"PLAYER");
    return true;
}

void SendSelectedTeam()
{
    MemberSlot* me = MyselfSlot();
    GameState* game = GetGameState();
    if (me == nullptr || game == nullptr)
        return;
    const int32_t player = game->GetMainPlayer();
    // Each member is sent as the first byte of its team entry; a place without an entry stays
    // zero.
    uint8_t members[5] = {};
    for (int32_t m = 0; m < 5; ++m)
        if (const GameCharaEntry* entry = game->GetTeamMember(player, m))
            members[m] = *reinterpret_cast<const uint8_t*>(entry);
    const GameCharaEntry* first = game->GetTeamMember(player, 0);
    // Stands in when the game has no team data for the player, so that the send still gets a full
    // block of kTeamDataBytes to read.
    static const uint8_t noTeam[GameState::kTeamDataBytes] = {};
    const uint8_t* team = game->GetSideTeamData(player);
    // A slot counts its sides from 1, with 0 for no side, while the message counts from 0: side 3
    // goes out as 2.
    RoomControl().Send_SelectedTeam(int32_t(me->host.Side()) - 1, members,
                                    first != nullptr ? int32_t(first->characterId()) : 0, team ? team : noTeam);
}

// The member pointer picks which mark is tested. Sides 1 to 3 are excused when a computer plays
// them, side 0 only through sideOneAlways. With marks 0, 1, 0, 1 and a computer on side 2, the
// result is true with sideOneAlways and false without it, because of side 0. Without a session
// nothing counts as marked.
bool AllSidesMarked(uint8_t NetBattleSide::*mark, bool sideOneAlways)
{
    const NetBattleSide* sides = BattleSides();
    if (sides == nullptr)
        return false;
    for (int32_t side = 0; side < 4; ++side) {
        if (side == 0 && sideOneAlways)
            continue;
        if (sides[side].*mark == 0 && (side == 0 || !IsComputerSide(side)))
            return false;
    }
    return true;
}

bool EyecatchesDone() { return AllSidesMarked(&NetBattleSide::movieFixed, true); }
bool TeamsFixed() { return AllSidesMarked(&NetBattleSide::teamFixed, false); }
bool PlayersFixed() { return AllSidesMarked(&NetBattleSide::playerFixed, false); }

// Runs when all the teams are fixed and again each time the players are, so the setup is captured
// afresh before it is applied.
void ApplySessionPlayers()
{
    BattleInputRecord& record = BattleInputRecord::GetInstance();
    record.CaptureSetup();
    record.ApplySetup();
}

// Clears what the last battle left before onlineBattle goes up, since that word switches on the
// battle checks of RefreshRoomErrors. An old wait count still in the session could otherwise raise
// error 5 in the first frames of the new battle.
void BeginOnlineBattle(int32_t phase, int32_t uploadKind)
{
    State& s = GetInstance();
    CloseAllPopups();
    RoomControl().PrepareBattle();
    if (NetSession* session = RoomControl().Session())
        session->loadWaitFrames = 0;
    s.leaveFlag = 0;
    s.menuInputEnabled = 0;
    s.m_BattleError = 0;
    s.m_BattlePhase = phase;
    InitUploadJob(uploadKind);
    s.onlineBattle = 1;
    // The save remembers that this player has played online.
    if (SystemData* record = GetSystemData())
        record->onlineFlag = 1;
}

// The step passed in is the one to return to, which lets each flow name its own battle step. The
// upload starts on the frame of entry and its result is polled on the frames after.
void BattleUploadStep(int32_t inBattle)
{
    State& s = GetInstance();
    if (s.stepEntered) {
        UploadScoreStep(inBattle, inBattle);
        // The upload may already have sent the flow back to the battle; no later frame of this
        // step would then come to give the input back, so it is done here.
        if (s.step == inBattle)
            s.menuInputEnabled = 1;
        return;
    }
    ShowStatusCode(kMessageUploading);
    QX_CRankingWriter* writer = GetRanking().GetWriter();
    // A missing writer counts as a failure, so the step ends instead of waiting for a result that
    // cannot come.
    const int32_t state = writer != nullptr ? writer->GetResult() : kNetFailed;
    if (state == kNetBusy)
        return;
    s.menuInputEnabled = 1;
    SetStep(inBattle);
    // A failed upload costs the player a slide message and nothing more; the flow is back in the
    // battle step either way.
    if (state != kNetDone)
        RequestSlideMessage("NTER_CommonError_Slide");
}

// ---- The player room --------------------------------------------------------------------

namespace {

// Must run before TakeErrorFlags in the frame, so that a fault found now is acted on now. A kick
// (27) goes before a lost heartbeat (26), and the plain end of the session (25) is written only
// when no room error stands yet.
void RefreshRoomErrors(State& s)
{
    GAME_CNetworkCtrl& ctrl = RoomControl();
    const uint64_t events = FlowEvents();
    if ((events & GAME_CNetworkCtrl::kEvKicked) != 0)
        s.m_RoomError = 27;
    else if ((events & GAME_CNetworkCtrl::kEvHeartbeatLeave) != 0)
        s.m_RoomError = 26;
    else if (!ctrl.IsExistSession() && s.m_RoomError == 0)
        // A session that ended after a kick or the host's loss ended through the leave those
        // started: the player is told the cause, not its consequence.
        s.m_RoomError = 25;
    // Battle faults are watched only while an online battle is on and the own slot is known. The
    // first match in the chain wins, and the word is written again on each frame the fault lasts.
    // The value matters later: after 31 and 32 BattleError leads back to the room, not to the
    // menu.
    if (s.onlineBattle != 0 && MyselfSlot() != nullptr) {
        if (!ctrl.CheckLostMembers()) {
            LogFlowLine(u"MSG_ERR_PLAYERMATCH_LEAVEBATTELER");
            s.m_BattleError = 28;
        } else if (ctrl.IsSidePeerReturned()) {
            LogFlowLine(u"MSG_ERR_PLAYERMATCH_RETURNBATTLER");
            s.m_BattleError = 31;
        } else if (ctrl.IsLeaderReturned()) {
            LogFlowLine(u"MSG_ERR_PLAYERMATCH_RETURNHOST");
            s.m_BattleError = 32;
        } else if (LoadWaitFrames() > kLoadWaitLimit) {
            LogFlowLine(u"MSG_ERR_COMMONERRROR");
            s.m_BattleError = 5;
        }
    }
}

// Does not leave the session. It raises leaveFlag, waits for the scene to end and lets BattleError
// choose between the room and the menu. With reset, the return reason set by the game is dropped
// as well.
void Abort(State& s, bool reset)
{
    s.leaveFlag = 1;
    if (reset)
        if (GameState* game = GetGameState())
            game->returnReason = GameState::kReturnNone;
    SetStep(STEP_PLAYERROOM_WAITSCENEEND);
}

// These steps share one path in UpdatePlayerRoom: a room error breaks off any of them, and a
// battle being formed takes the player out of any of them, open questions included. A new step
// left out of this list gets neither.
bool IsLobbyStep(int32_t step)
{
    return step == STEP_PLAYERROOM_LOBBY || step == STEP_PLAYERROOM_ASKEXIT || step == STEP_PLAYERROOM_ASKKICK ||
           step == STEP_PLAYERROOM_RULECHANGE || step == STEP_PLAYERROOM_INVITE || step == STEP_PLAYERROOM_WAITOVERLAY;
}

// With onlineBattle down, the members missing after the own leave no longer raise battle errors.
void ClearRoomWords(State& s)
{
    s.onlineBattle = 0;
    s.m_RoomLeft = 1;
}

// Runs on the frame of entry in place of UpdateRoomLobby, so a question is already up when its
// answer is first looked at, one frame later.
void EnterLobbyStep(State& s)
{
    RoomControl().SetRequestWord(0);
    switch (s.step) {
    case STEP_PLAYERROOM_LOBBY:
        s.menuInputEnabled = 1;
        s.flowKind = 6;
        break;
    case STEP_PLAYERROOM_ASKEXIT:
        // The host is asked with another message than the other members.
        ShowYesNo(RoomControl().IsHost() ? 41 : 40);
        break;
    case STEP_PLAYERROOM_ASKKICK:
        ShowYesNo(42);
        break;
    case STEP_PLAYERROOM_RULECHANGE:
        s.menuInputEnabled = 1;
        break;
    default:
        break;
    }
}

// The keyboard is handed the outgoing chat text itself as its buffer, with a limit of 31 UTF-16
// units. Without a game state it opens for pad 0.
void OpenChatKeyboard()
{
    GAME_CClassGenerator* generator = GetClassGenerator();
    GAME_VirtualKeyboard* keyboard = generator ? generator->GetVirtualKeyboard() : nullptr;
    const GameState* game = GetGameState();
    if (keyboard != nullptr)
        keyboard->Open(game != nullptr ? game->GetMainPlayerPad() : 0,
                       reinterpret_cast<char16_t*>(GetOutgoingChatText()), kChatUnits, u"", 0, 1);
}

// The lobby step's request; the word says whether input is enabled again.
void LobbyRequest(State& s)
{
    GAME_CNetworkCtrl& ctrl = RoomControl();
    NetMemberBlock* block = RoomMembers();
    const MemberSlot* me = MyselfSlot();
    // Without an own slot these all come out false or zero, so the side, ready, rule, invite and
    // kick requests have no effect.
    const bool member = me != nullptr && me->IsBattleMember();
    const bool side = me != nullptr && me->host.Side() != 0;
    const uint32_t flags = me != nullptr ? me->host.flags : 0;
    const bool ruleChange = block != nullptr && (block->flags & NetMemberBlock::kNoBattleForming) != 0;
    // Cleared where another step takes over the input, and also in the default case, so a frame
    // without a request leaves the input word as it was.
    bool enable = true;
    switch (PopRequest()) {
    case kRequestCancel:
        SetStep(STEP_PLAYERROOM_ASKEXIT);
        enable = false;
        break;
    // Asking for a side is refused with a message while the host edits the rules. Otherwise it
    // needs a side, the entry mark and a player who is not yet a battle member; if one is missing,
    // nothing is sent.
    case kRequestAskSide:
        if (ruleChange)
            RequestSlideMessage("NTWK_SessionInfoUpdateDoing_Slide");
        else if (!member && side && (flags & kMemberEntryMark) != 0)
            ctrl.SendEntryRequest(1, 0, 0, 1, 0);
        break;
    case kRequestReady:
        if (!member && side && (flags & kMemberReady) != 0)
            ctrl.SendEntryRequest(0, 0, 0, 0, 0);
        break;
    case kRequestGiveUpSide:
        if (!member && side)
            ctrl.SendEntryRequest(0, 0, 0, 1, 0);
        break;
    case kRequestRuleChange:
        // The host's own screen offers the change; the flow takes it only from the session host.
        if ((flags & kMemberSessionHost) == 0) {
            break;
        }
        // The flag goes up before the rule screen opens, so side requests are refused meanwhile;
        // the rule change step takes it down again on cancel as well as on apply. A room that is
        // not idle gets only the message.
        if (ctrl.IsRoomIdle() && block != nullptr) {
            block->flags |= NetMemberBlock::kNoBattleForming;
            SetStep(STEP_PLAYERROOM_RULECHANGE);
            enable = false;
            // Only the low four bits of the mode word decide: 0x21 passes, 0x12 does not.
            if (GAME_CNetworkServer* server = ctrl.Server())
                if ((server->LobbyState().modeWord & 0xF) == 1)
                    server->LobbyState().ruleEditing = 1;
        } else {
            RequestSlideMessage("NTWK_SessionInfoUpdateDesable_Slide");
        }
        break;
    case kRequestInvite:
        if ((flags & kMemberSessionHost) != 0) {
            SetStep(STEP_PLAYERROOM_INVITE);
            enable = false;
        }
        break;
    case kRequestKick:
        // Consumed without effect unless the myself slot holds the session-host flag.
        if ((flags & kMemberSessionHost) != 0)
            SetStep(STEP_PLAYERROOM_ASKKICK);
        enable = false;
        break;
    case kRequestChatKeyboard:
        OpenChatKeyboard();
        break;
    case kRequestPresetChat:
        // This only marks the line as waiting and copies it; nothing is sent here. The whole
        // preset array is copied, so the outgoing buffer must be at least that large.
        s.m_ChatSendPending = 1;
        std::memcpy(GetOutgoingChatText(), s.m_PresetChatText, sizeof s.m_PresetChatText);
        break;
    default:
        enable = false;
        break;
    }
    if (enable)
        s.menuInputEnabled = 1;
}

void UpdateRoomLobby(State& s)
{
    GAME_CNetworkCtrl& ctrl = RoomControl();
    const GameState* game = GetGameState();
    // The notice is shown only on the team select scene; on other scenes the change passes without
    // a message.
    if ((FlowEvents() & GAME_CNetworkCtrl::kEvRoomChanged) != 0 && game != nullptr &&
        game->sceneId == kSceneTeamSelect)
        RequestSlideMessage("Online_Room_RuleChange_Slide");
    const MemberSlot* me = MyselfSlot();
    // Tested before the step's own work, so a battle that forms takes the player along even from
    // the exit or kick question; BeginOnlineBattle closes those popups.
    if (me != nullptr && me->IsBattleMember() && ctrl.IsBattleStep(NETBATTLESTEP_ENTRY)) {
        // A member with player number 5 who is not the host does not enter the battle: it is ended
        // on this side at once and the lobby step stays as it is.
        if (!ctrl.IsHost() && ctrl.GetMyPlayerNumber() == 5) {
            LogFlowLine(u"SetBattleStep: NETBATTLESTEP_BATTLE_RETURN");
            ctrl.SetBattleStep(NETBATTLESTEP_BATTLE_RETURN);
            ctrl.EndBattle();
            return;
        }
        BeginOnlineBattle(0, 1);
        s.flowKind = 19;
        ctrl.SetBattleStep(NETBATTLESTEP_LOAD);
        SetStep(STEP_PLAYERROOM_GETCARDS);
        return;
    }
    NetMemberBlock* block = RoomMembers();
    GAME_CNetworkServer* server = ctrl.Server();
    switch (s.step) {
    case STEP_PLAYERROOM_ASKEXIT:
        // IsBusy holds as long as the question is open, so the answer is read only after it has
        // closed. An answer of 1 leaves; any other goes back to the lobby.
        if (!IsBusy()) {
            if (s.m_PopupAnswerA == 1) {
                SetStep(STEP_PLAYERROOM_LEAVE);
            } else {
                s.menuInputEnabled = 1;
                SetStep(STEP_PLAYERROOM_LOBBY);
            }
            CloseAllPopups();
        }
        break;
    case STEP_PLAYERROOM_ASKKICK:
        if (!IsBusy()) {
            // The target is looked up by user id when the answer comes, not by a slot remembered
            // from the question, so a player who is gone by then is not found and nobody is kicked
            // in his place. Slot 0 is not searched.
            if (s.m_PopupAnswerA == 1 && block != nullptr)
                for (int32_t slot = 1; slot < 4; ++slot)
                    if (block->slots[slot].InUse() && block->slots[slot].param.userId == s.m_TargetUserId) {
                        ctrl.Kick(slot);
                        break;
                    }
            SetStep(STEP_PLAYERROOM_LOBBY);
            s.menuInputEnabled = 1;
        }
        break;
    case STEP_PLAYERROOM_RULECHANGE: {
        const int32_t r = PopRequest();
        if (r == kRequestCancel || r == kRequestApplyRules) {
            // The new rules are published while the flag is still up; dropping it first would open
            // the room to side requests under the old ones.
            if (r == kRequestApplyRules)
                PublishRoomRules();
            if (block != nullptr)
                block->flags &= uint8_t(~NetMemberBlock::kNoBattleForming);
            SetStep(STEP_PLAYERROOM_LOBBY);
        }
        break;
    }
    case STEP_PLAYERROOM_INVITE:
        if (server != nullptr && server->InviteFriends() == 0)
            SetStep(STEP_PLAYERROOM_WAITOVERLAY);
        else
            s.menuInputEnabled = 1;
        break;
    case STEP_PLAYERROOM_WAITOVERLAY: {
        QX_CNetworker* networker = GetNetworker();
        // A missing networker counts as a closed overlay, so the step cannot hang.
        if (networker == nullptr || !networker->IsOverlayActive()) {
            SetStep(STEP_PLAYERROOM_LOBBY);
            s.menuInputEnabled = 1;
        }
        break;
    }
    default:
        LobbyRequest(s);
        break;
    }
}

void RoomError(State& s)
{
    if (s.stepEntered) {
        s.flowKind = 19;
        // Only the end of the session has its own text; a kick (27) and a lost heartbeat (26) show
        // the common one. All of them lead to the main menu once the notice is answered.
        if (s.m_RoomError == 25) {
            LogFlowLine(u"MSG_ERR_PLAYERMATCH_BREAKUP");
            ShowNotice(25);
        } else {
            LogFlowLine(u"MSG_ERR_COMMONERRROR");
            ShowNotice(kMessageCommonError);
        }
        return;
    }
    if (!IsBusy() && s.m_PopupAnswerA == 1)
        SetStep(STEP_PLAYERROOM_LEAVETOMENU);
}

void GetCards(State& s, const ErrorFlags& errors)
{
    if (s.stepEntered)
        StartProfileCards();
    if (RoomMembers() == nullptr || MyselfSlot() == nullptr)
        return;
    CollectProfileCard();
    if (!errors.Any()) {
        // Asked before the index, because the timeout is also what puts a name on the players
        // whose card never came.
        if (ProfileCardsTimedOut()) {
            LogFlowWord(u"m_MultiTimer=%d > 60 * 20", s.m_MultiTimer);
            SetStep(STEP_PLAYERROOM_SENDTEAM);
        } else if (s.m_MemberIndex >= 4) {
            SetStep(STEP_PLAYERROOM_SENDTEAM);
        }
        return;
    }
    LogErrorFlags(errors);
    RoomControl().SetBattleStep(NETBATTLESTEP_BATTLE_RETURN);
    Abort(s, true);
}

// Takes two frames: the team goes out on entry, and the next frame moves on to the eyecatch.
// Errors are looked at only on entry; a later one is caught by WaitEyecatch.
void SendTeam(State& s, const ErrorFlags& errors)
{
    if (MyselfSlot() == nullptr)
        return;
    if (s.stepEntered) {
        s.m_MultiTimer = 0;
        if (errors.Any()) {
            LogErrorFlags(errors);
            s.leaveFlag = 1;
            SetStep(STEP_PLAYERROOM_WAITSCENEEND);
            return;
        }
        SendSelectedTeam();
        return;
    }
    s.menuInputEnabled = 1;
    RoomControl().SetBattleStep(NETBATTLESTEP_EYECATCH);
    s.m_PlayStarted = 0;
    SetStep(STEP_PLAYERROOM_WAITEYECATCH);
}

// Errors go before the battle step, and the battle step before the marks, so a battle that broke
// does not go on even if all the eyecatches are done. After 31 or 32 the game's return reason is
// kept, in the other error cases it is cleared.
void WaitEyecatch(State& s, const ErrorFlags& errors)
{
    GAME_CNetworkCtrl& ctrl = RoomControl();
    if (s.stepEntered)
        FadeInAll(30);
    if (errors.Any())
        Abort(s, s.m_BattleError != 31 && s.m_BattleError != 32);
    else if (ctrl.IsBattleStep(NETBATTLESTEP_EYECATCH_RTT_ERROR))
        Abort(s, true);
    else if (ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RETURN))
        Abort(s, false);
    else if (EyecatchesDone())
        SetStep(STEP_PLAYERROOM_WAITTEAM);
}

void InBattle(State& s, const ErrorFlags& errors)
{
    GAME_CNetworkCtrl& ctrl = RoomControl();
    if (PopRequest() == kRequestUpload) {
        SetStep(STEP_PLAYERROOM_UPLOAD);
        return;
    }
    // The regular ends are tested before the errors, so a member lost once the result is reached
    // does not abort the battle. A next event starts again at the eyecatch, while an interim waits
    // and then resumes at the fixing of the players.
    if (ctrl.IsBattleStep(NETBATTLESTEP_RESULT)) {
        if (!IsSceneRunning())
            SetStep(STEP_PLAYERROOM_RETURNROOM);
    } else if (ctrl.IsBattleStep(NETBATTLESTEP_NEXT_EVENT)) {
        SetStep(STEP_PLAYERROOM_WAITEYECATCH);
    } else if (ctrl.IsBattleStep(NETBATTLESTEP_INTERIM)) {
        SetStep(STEP_PLAYERROOM_WAITNEXT);
    } else if (!errors.Any()) {
        if (ctrl.IsBattleStep(NETBATTLESTEP_PLAY))
            s.m_PlayStarted = 1;
        else if (ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RETURN))
            Abort(s, false);
    } else if (!ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RESULT)) {
        // An error is not acted on while the battle step is BATTLE_RESULT; in the other steps that
        // reach this point it aborts.
        Abort(s, false);
    }
}

// Entered once the scene has ended. The frame of entry shows the notice and settles the battle
// step; when the notice has closed, that step decides the way out. BATTLE_RETURN or a returned
// player (31, 32) leads to the room, anything else to the menu.
void BattleError(State& s, const ErrorFlags& errors)
{
    GAME_CNetworkCtrl& ctrl = RoomControl();
    const bool returned = s.m_BattleError == 31 || s.m_BattleError == 32;
    if (s.stepEntered) {
        const int32_t q = ctrl.GetRequestWord();
        if (errors.room) {
            ShowNotice(q != 0 ? 4 : kMessageCommonError);
        } else if (errors.battle) {
            ShowNotice(q != 0 ? 4 : kMessageCommonError);
            // Error 28 at BATTLE_RETURN is moved to BATTLE_ERROR and so ends in the menu. With 31
            // or 32 the step is left alone and the player keeps the room.
            if (ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RETURN) && !returned) {
                LogFlowWord(u"m_BattleError=%d", s.m_BattleError);
                ctrl.SetBattleStep(NETBATTLESTEP_BATTLE_ERROR);
            }
        } else if (q != 0) {
            ShowNotice(4);
        }
        if (ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RETURN) && !returned) {
            LogFlowWord(u"m_BattleError=%d", s.m_BattleError);
            ctrl.RaiseReturnMark();
        }
        return;
    }
    if (IsBusy())
        return;
    if (ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RETURN) || returned) {
        LogFlowWord(u"m_BattleError=%d", s.m_BattleError);
        ctrl.SetBattleStep(NETBATTLESTEP_BATTLE_RETURN);
        SetStep(STEP_PLAYERROOM_RETURNROOM);
    } else {
        SetStep(STEP_PLAYERROOM_LEAVETOMENU);
    }
}

} // namespace

void UpdatePlayerRoom()
{
    State& s = GetInstance();
    GAME_CNetworkCtrl& ctrl = RoomControl();
    RefreshRoomErrors(s);
    const ErrorFlags errors = TakeErrorFlags();
    const MemberSlot* me = MyselfSlot();
    // The host keeps the room's rules in step only while not seated as a battle member, so they
    // are not touched during the host's own battle.
    if (ctrl.IsExistSession() && ctrl.IsHost() && me != nullptr && (!me->IsBattleMember() || me->host.Side() == 0))
        SyncRoomRules();
    GameState* game = GetGameState();
    if (IsLobbyStep(s.step)) {
        // Breaks off even an open question. Battle errors are not looked at in the lobby steps.
        if (errors.room) {
            SetStep(STEP_PLAYERROOM_ROOMERROR);
            return;
        }
        if (s.stepEntered)
            EnterLobbyStep(s);
        else
            UpdateRoomLobby(s);
        return;
    }
    switch (s.step) {
    case STEP_START:
        CloseAllPopups();
        // This also wipes what RefreshRoomErrors found earlier in the same frame. A session that
        // is really gone is found again on the next one and reported from the lobby step.
        s.m_RoomError = 0;
        s.m_BattleError = 0;
        ctrl.EndBattle();
        SetStep(STEP_PLAYERROOM_LOBBY);
        s.m_RoomLeft = 0;
        ctrl.SetRequestWord(0);
        break;
    case STEP_PLAYERROOM_ROOMERROR:
        RoomError(s);
        break;
    case STEP_PLAYERROOM_GETCARDS:
        GetCards(s, errors);
        break;
    case STEP_PLAYERROOM_SENDTEAM:
        SendTeam(s, errors);
        break;
    case STEP_PLAYERROOM_WAITEYECATCH:
        WaitEyecatch(s, errors);
        break;
    case STEP_PLAYERROOM_WAITTEAM:
        if (s.stepEntered) {
            s.m_MultiTimer = 0;
            // Only the host sends the computers' teams, and only on entry, so the members get them
            // once for each pass through this step.
            if (ctrl.IsHost())
                ctrl.Send_CPUTeamMember();
        }
        if (errors.Any() || ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RETURN)) {
            Abort(s, false);
        } else if (TeamsFixed()) {
            ApplySessionPlayers();
            SetStep(STEP_PLAYERROOM_WAITPLAYER);
        }
        ++s.m_MultiTimer;
        break;
    case STEP_PLAYERROOM_WAITPLAYER:
        if (errors.Any()) {
            Abort(s, false);
        } else if (PlayersFixed()) {
            ApplySessionPlayers();
            SetStep(STEP_PLAYERROOM_STARTBATTLE);
        }
        break;
    case STEP_PLAYERROOM_STARTBATTLE:
        ctrl.SetBattleStep(NETBATTLESTEP_LOAD);
        SetStep(STEP_PLAYERROOM_INBATTLE);
        s.m_PlayStarted = 0;
        break;
    case STEP_PLAYERROOM_INBATTLE:
        InBattle(s, errors);
        break;
    case STEP_PLAYERROOM_WAITNEXT:
        if (errors.Any())
            Abort(s, false);
        else if (ctrl.IsBattleStep(NETBATTLESTEP_INTERIM_NEXT))
            SetStep(STEP_PLAYERROOM_WAITPLAYER);
        break;
    case STEP_PLAYERROOM_UPLOAD: {
        // Read before the upload step runs, since that may change the step and with it this word.
        const bool first = s.stepEntered != 0;
        BattleUploadStep(STEP_PLAYERROOM_INBATTLE);
        if (!first && errors.Any() && !ctrl.IsBattleStep(NETBATTLESTEP_BATTLE_RESULT)) {
            s.menuInputEnabled = 1;
            Abort(s, false);
        }
        break;
    }
    // On entry the room scene is asked for; the battle is ended only when that scene posts request
    // 3. A room error that came up meanwhile sends the player on to the menu instead of a lobby
    // without a room.
    case STEP_PLAYERROOM_RETURNROOM:
        if (s.stepEntered) {
            s.onlineBattle = 0;
            s.leaveFlag = 0;
            if (game != nullptr)
                game->nextScene = kSceneRoomMatch;
            break;
        }
        if (PopRequest() == kRequestRoomUp) {
            ctrl.EndBattle();
            SetStep(errors.room ? STEP_PLAYERROOM_LEAVETOMENU : STEP_PLAYERROOM_LOBBY);
        }
        break;
    case STEP_PLAYERROOM_WAITSCENEEND:
        if (!IsSceneRunning())
            SetStep(STEP_PLAYERROOM_BATTLEERROR);
        break;
    case STEP_PLAYERROOM_BATTLEERROR:
        BattleError(s, errors);
        break;
    case STEP_PLAYERROOM_LEAVE:
        if (s.stepEntered) {
            s.flowKind = 19;
            ctrl.LeaveSession();
            ClearRoomWords(s);
        }
        // The flow changes only when the session is really gone. RefreshRoomErrors then sees that
        // as error 25, but this is no lobby step, so the player's own leave shows no error notice.
        if (!ctrl.IsExistSession())
            ChangeFlow(NETFLOW_MENU);
        break;
    case STEP_PLAYERROOM_LEAVETOMENU:
        if (s.stepEntered) {
            ctrl.LeaveSession();
            ClearRoomWords(s);
            s.leaveFlag = 0;
            s.flowKind = 0;
            if (game != nullptr)
                game->returnReason = GameState::kReturnMainMenu;
        }
        // The scene has to end as well as the session, because this way out can start while a
        // battle or room scene still runs; the return reason set on entry names the main menu as
        // its goal.
        if (!ctrl.IsExistSession() && !IsSceneRunning())
            ChangeFlow(NETFLOW_MENU);
        break;
    default:
        break;
    }
}

} // namespace NetworkFlow
