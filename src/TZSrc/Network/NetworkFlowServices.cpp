/*
 * Does the flow's work outside its menu steps: ranking pages, the upload of the player's card
 * after a match, text checks and the rules of a hosted room. Ranking requests go through one
 * shared ranking object, and a refresh flag in the flow state makes the next request start afresh.
 * The upload is a small state machine that its caller has to call repeatedly until it returns 0;
 * InitUploadJob must come first, as it sets the match kind that RecordMatchPlayers reads. The room
 * functions copy the room parameters into the session's member block and from there into the
 * server's lobby state, so that both hold the same words.
 */
#include "TZSrc/Network/NetworkFlowServices.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/QX_CFriendList.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Timer.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"
#include "TZSrc/Online/GAMESTEAM_CRanking.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace NetworkFlow {
namespace {

// Counted in calls of RankingUploadJob, not in measured time.
constexpr int32_t kUploadFrames = 3000;
constexpr int32_t kRankingRows = 40;
constexpr int32_t kRankingSpan = 100;
// The achievement counter a quick match played adds to.
constexpr int32_t kQuickMatchAchievement = 10;
// Own card words: online matches, quick matches and room matches played.
constexpr size_t kOnlineMatchesAt = 48;
// Byte offsets into the card. The counters are 4-byte little-endian words that Read32 and Write32
// access.
constexpr size_t kQuickMatchesAt = 52;
constexpr size_t kRoomMatchesAt = 56;

// Puts the word together byte by byte, lowest first, so it needs no alignment and does not depend
// on the machine's byte order: 01 02 00 00 gives 513.
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void Write32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void AddCardWord(ProfileCardSlot& card, size_t at) { Write32(card.Card() + at, Read32(card.Card() + at) + 1); }

// Selectors 1 and 2 are crossed: 1 asks for board 3 and 2 for board 2. An unknown selector gets
// board 1, the same as 0.
uint32_t BoardKeyOf(int32_t selector)
{
    switch (selector) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 1;
    }
}

NetSession* Session() { return GAME_CNetworkCtrl::GetInstance().Session(); }

QX_UserID OwnUser()
{
    QX_UserID own;
    GAME_CNetworkCtrl::GetInstance().GetMyUserId(own);
    return own;
}

// Hands a text to the server's text buffer and starts its check.
int32_t CheckServerText(const char16_t* text, size_t units)
{
    GAME_CNetworkServer* server = GAME_CNetworkCtrl::GetInstance().Server();
    if (server == nullptr)
        return kNetFailed;
    char16_t* buffer = server->GetTextBuffer();
    // Clearing the whole buffer and copying at most kTextUnits - 1 units keeps a zero at its end.
    // A null text leaves it empty, and the check still starts. The copy does not look for a
    // terminator, so the source must really hold `units` units.
    std::fill(buffer, buffer + GAME_CNetworkServer::kTextUnits, u'\0');
    if (text != nullptr)
        std::copy(text, text + std::min<size_t>(units, GAME_CNetworkServer::kTextUnits - 1), buffer);
    return server->StartTextCheck();
}

// The history records of one match: each other human member's card, once it is held.
void RecordPlayedWith(int32_t kind)
{
    // Comes before the session test, so a quick match counts for the achievement even when no
    // session is left to record it in.
    if (kind == 0)
        if (CSaveDataManager* save = CSaveDataManager::GetInstance())
            save->AddAchievementProgress(kQuickMatchAchievement, 1);
    NetSession* session = Session();
    MemberSlot* me = session != nullptr ? session->PtrMyselfSlot() : nullptr;
    if (me == nullptr)
        return;
    ProfileCardSlot& own = *session->PtrMyProfileCard();
    AddCardWord(own, kind == 0 ? kQuickMatchesAt : kRoomMatchesAt);
    // Side() counts from 1 and the slots from 0, so side 1 is slot 0. The loop uses this to leave
    // out the local player.
    const int32_t localSide = int32_t(me->host.Side()) - 1;
    for (int32_t slot = 0; slot < NetSession::kSlots; ++slot) {
        if (slot == localSide)
            continue;
        const MemberSlot& member = session->memberBlock.slots[slot];
        // Computer members and slots with a negative peer have no player to record.
        if ((member.host.flags & kMemberComputer) != 0 || session->memberBlock.sidePeers[slot] < 0)
            continue;
        // A card that is not held yet gives null, and that member gets no record; the function
        // does not wait for it.
        ProfileCardSlot* card = session->RequestMemberCard(member.param.userId, slot + 1);
        if (card == nullptr)
            continue;
        QXWin_Timer timer;
        QX_DateTime now{};
        timer.GetDateTime(&now);
        // The card takes the 64-bit time and user id as two 32-bit halves, the low half first.
        const uint64_t time = uint64_t(now.time);
        own.SetHistoryByte(localSide, 0, uint8_t(kind));
        own.SetHistoryWord(localSide, 0, card->GetRoomValue());
        own.SetHistoryTime(localSide, uint32_t(time), uint32_t(time >> 32));
        own.SetHistoryUser(localSide, uint32_t(member.param.userId), uint32_t(member.param.userId >> 32));
        uint8_t block[64];
        std::memcpy(block, member.param.name, sizeof block);
        own.SetHistoryBlock(localSide, block);
        own.SetHistoryName(localSide, member.param.name);
        own.CountHistory(localSide);
    }
    // 3 stands as the outcome unless the main player's character can still be reached. This must
    // therefore run before the battle's characters are gone, or the points are added for outcome
    // 3.
    int32_t outcome = 3;
    if (game_MainGameCommon* hub = game_MainGameCommon::GetInstance(); hub != nullptr && hub->GetCharacterManager())
        if (const gameCharacter* character = hub->GetCharacterManager()->GetCharacter(GetGameState()->GetMainPlayer()))
            outcome = OutcomeOfResultByte(character->GetResultFlag());
    own.AddResultPoints(outcome);
}

} // namespace

// Created on the first call and kept until the program ends. All the ranking functions share it,
// along with its rows and its requested key.
GAMESTEAM_CRanking& GetRanking()
{
    static std::unique_ptr<GAMESTEAM_CRanking> ranking = GAMESTEAM_CRanking::Create();
    return *ranking;
}

// Ranks count from 1 and positions from 0, so rank 1 comes back as position 0. Rank 0 marks a row
// that is not there: the result is 1 and only the position and two of the zero words are written,
// so the caller must not read the other fields.
int32_t ReadRankingEntry(int32_t position, RankingEntryRecord& out)
{
    GAMESTEAM_CRanking& ranking = GetRanking();
    const uint32_t key = ranking.GetRequestedKey();
    const RankingCacheRow& row = ranking.FindRowByIndex(position, key);
    if (row.rank == 0) {
        out.position = 0;
        out.zeros[2] = out.zeros[3] = 0;
        return 1;
    }
    out.user = row.user;
    out.position = row.rank - 1;
    out.score = row.score;
    out.value1 = row.value;
    out.value2 = row.zero;
    // The mask takes the friends flag and other extra bits out of the key, so a friends list is
    // treated like its board.
    const bool special = GAMESTEAM_CRanking::IsSpecialBoard(int32_t(key & RANKING_KEY_BOARD_MASK));
    out.value1Again = special ? out.value1 : 0;
    out.value2Again = special ? out.value2 : 0;
    std::copy(std::begin(row.name), std::end(row.name), out.name);
    return 0;
}

// Rank 5 gives index 4. A rank of 0 or less means no own rank is known and gives -1.
int32_t GetOwnRankIndex()
{
    GAMESTEAM_CRanking& ranking = GetRanking();
    const int32_t own = ranking.GetOwnRank(ranking.GetRequestedKey());
    return own > 0 ? own - 1 : -1;
}

// 2 is an error, 1 means the entry total is not known yet, and 0 means it is. The error is tested
// first, so it also shows when a total is held.
int32_t GetRankingState()
{
    GAMESTEAM_CRanking& ranking = GetRanking();
    if (ranking.HasError())
        return 2;
    return ranking.GetEntryTotal(ranking.GetRequestedKey()) < 0 ? 1 : 0;
}

// Returns the number of rows asked for, not the number received, and 0 when no rows were asked
// for. `position` counts in ranks, and a page starts 19 above it: position 50 starts at 31, and
// position 5 at 1.
int32_t RequestRanking(int32_t position, int32_t selector, int32_t unused, bool friends)
{
    (void)unused;
    State& s = GetInstance();
    GAMESTEAM_CRanking& ranking = GetRanking();
    ranking.Poll();
    if (ranking.HasError())
        return 0;
    const uint32_t board = BoardKeyOf(selector);
    RankingRequestParams params;
    params.user = OwnUser();
    if (friends) {
        QX_CFriendList* list = QX_CFriendListNULL::GetInstance();
        if (list == nullptr || list->IsReady() == 0)
            return 0;
        list->Refresh();
        // A refresh of the friends list takes a call of its own. This one only looks up the
        // player's own index, and the next call asks for the rows.
        if (s.m_RankingRefresh != 0) {
            ranking.FindOwnIndex(board | RANKING_KEY_FRIENDS, params.user);
            s.m_RankingRefresh = 0;
            return 0;
        }
        params.flags = RANKING_FLAG_FRIENDS;
        params.rangeStart = std::max(1, position - 19);
        params.rangeEnd = kRankingRows;
        ranking.RequestRanking(board | RANKING_KEY_FRIENDS, &params);
        return kRankingRows;
    }
    // The refresh drops the cached rows and counts and asks for the single entry around the
    // player. The flag stays set unless the request returns 0, so the next call tries again.
    if (s.m_RankingRefresh != 0) {
        ranking.ClearRows();
        ranking.ResetCounts();
        params.flags = RANKING_FLAG_AROUND_USER;
        params.rangeStart = 0;
        params.rangeEnd = 1;
        if (ranking.RequestRanking(board, &params) == 0)
            s.m_RankingRefresh = 0;
        return 1;
    }
    ranking.Trim(position, board, kRankingSpan);
    params.rangeStart = std::max(1, position - 19);
    params.rangeEnd = kRankingRows;
    ranking.RequestRanking(board, &params);
    return kRankingRows;
}

// Sends nothing itself; the next RequestRanking does the work.
void RequestRankingRefresh() { GetInstance().m_RankingRefresh = 1; }

// Replaces the whole job, so the state and countdown of an earlier upload do not carry over.
void InitUploadJob(int32_t kind)
{
    State::UploadJob& job = GetInstance().m_UploadJob;
    job = State::UploadJob{};
    job.kind = kind;
}

// Moves through the states 0, 1, 3 and 4, one step per call, and returns 1 until it is finished.
// State 4 is reached by success, failure and timeout alike, so a 0 does not tell whether the card
// was stored.
int32_t RankingUploadJob()
{
    State& s = GetInstance();
    State::UploadJob& job = s.m_UploadJob;
    // True in the first call that sees a new state. The previous state must be updated right after
    // it, before the switch changes the state again.
    const bool entered = job.state != job.prevState;
    job.prevState = job.state;
    GetRanking().Poll();
    switch (job.state) {
    case 0:
        job.state = 1;
        break;
    case 1:
        job.state = 3;
        break;
    case 3:
        if (entered) {
            job.countdown = kUploadFrames;
            if (StartProfileUpload() >= kNetFailed)
                job.state = 4;
        } else {
            // The countdown starts at 3000 and must fall below 0, so the 3001st poll ends a
            // transfer that is still busy.
            --job.countdown;
            if (PollProfileUpload() != kNetBusy || job.countdown < 0)
                job.state = 4;
        }
        s.m_UploadStarted = 1;
        break;
    default:
        break;
    }
    // A finished job still reports 1 while a save sequence runs, so the caller does not go on
    // during a save.
    if (SaveSequenceState::GetInstance().IsBusy())
        return 1;
    return job.state != 4 ? 1 : 0;
}

int32_t StartProfileUpload()
{
    NetSession* session = Session();
    if (session == nullptr)
        return kNetFailed;
    // The order matters: the word is cleared, the card is built, and only then is it sealed and
    // handed to the upload. A change to the card after Seal would not be covered by it.
    ProfileCardSlot& card = *session->PtrMyProfileCard();
    Write32(card.Card() + ProfileCardSlot::kWord24At, 0);
    card.CreateOwnCard();
    card.Seal();
    GAMESTEAM_COnlineStorageTransfer* transfer = GAMESTEAM_COnlineStorageTransfer::GetInstance();
    if (transfer == nullptr)
        return kNetFailed;
    return transfer->UploadUserFile(0, OwnUser(), card.Card(), GAMESTEAM_COnlineStorageTransfer::kPlayerCardSize,
                                    GAMESTEAM_COnlineStorageTransfer::kFilePlayerCard);
}

int32_t PollProfileUpload()
{
    GAMESTEAM_COnlineStorageTransfer* transfer = GAMESTEAM_COnlineStorageTransfer::GetInstance();
    // Without a transfer object the answer is a failure and not busy, so the upload job ends at
    // once instead of running down its countdown.
    return transfer != nullptr ? transfer->GetUserStorageResult(0) : kNetFailed;
}

void AcknowledgeProfileUpload()
{
    State& s = GetInstance();
    s.profileUploadAck = 1;
    s.requestResult = 1;
}

int32_t OutcomeOfResultByte(int32_t resultByte)
{
    return resultByte == 0 || resultByte == 1 || resultByte == 2 ? resultByte : 3;
}

void RecordMatchPlayers()
{
    // Kind 0 is a quick match and 1 a room match; a job of any other kind records nothing. A
    // recorded match adds to two card words, its own kind's and the total. The total needs only a
    // session, while the kind's word also needs the player's own slot.
    const int32_t kind = GetInstance().m_UploadJob.kind;
    if (kind != 0 && kind != 1)
        return;
    RecordPlayedWith(kind);
    if (SystemData* record = GetSystemData())
        record->onlineStarted = 1;
    if (NetSession* session = Session())
        AddCardWord(*session->PtrMyProfileCard(), kOnlineMatchesAt);
}

int32_t VerifyTeamName(int32_t n)
{
    const SystemData* record = GetSystemData();
    if (record == nullptr || n < 0 || n >= SystemData::kTeamCount)
        return kNetFailed;
    return CheckServerText(record->userTeams.names[n], 64);
}

int32_t VerifyPlayerName(bool fromSave)
{
    if (fromSave) {
        char16_t name[CSaveDataManager::kProfileNameUnits] = {};
        if (const CSaveDataManager* save = CSaveDataManager::GetInstance())
            save->GetProfileName(name);
        return CheckServerText(name, CSaveDataManager::kProfileNameUnits);
    }
    // The other source is the name text in the flow state, so a new name can be checked before it
    // is saved.
    return CheckServerText(GetInstance().nameText, CSaveDataManager::kProfileNameUnits);
}

// ---- The room's rules and its lobby ------------------------------------------------------

namespace {

constexpr int32_t kRoomModeSecond = 28;
constexpr int32_t kRoomModeUsual = 27;

// The session host's lobby: null without a session or a server.
GAME_NetLobbyState* HostedLobby()
{
    GAME_CNetworkServer* server = GAME_CNetworkCtrl::GetInstance().Server();
    // A result other than null also proves that a session exists. The callers rely on this and use
    // Session() without a test of their own.
    return server != nullptr && Session() != nullptr ? &server->LobbyState() : nullptr;
}

// Public places still free: the member limit less the members and the private places that
// nobody took yet.
int32_t FreePlaces(const NetMemberBlock& block)
{
    // With a limit of 4, 2 members, 2 private places and 1 of them taken, 4 - 2 - 2 + 1 leaves 1.
    // The casts come before the subtraction, so a full room can give a negative number instead of
    // wrapping round.
    return int32_t(block.header.MemberLimit()) - int32_t(block.TotalMember) - int32_t(block.header.PrivateLimit()) +
           int32_t(block.privateCount);
}

// The rule values in 4-bit fields from bit 0 (the six rules, then the spare word), bits
// 28-31 of the old word kept.
uint32_t RulesWord(const State::RoomParameterBlock& room, uint32_t old)
{
    // Rules 1, 2, 0, 0, 0, 3 with spare word 5 and an old word of 0x80000000 give 0x85300021. Each
    // value is cut to 4 bits, so one above 15 loses its upper bits instead of running into the
    // next field.
    uint32_t word = old & 0xF0000000u;
    for (int32_t i = 0; i < 6; ++i)
        word |= (uint32_t(room.rules[i]) & 0xF) << (4 * i);
    return word | (uint32_t(room.spareWord) & 0xF) << 24;
}

} // namespace

// The kinds 3 and 4 swap places in the code, and an unknown kind gives 0. The create flags and the
// published rules both use this table, so a change alters both.
uint32_t RoomKindCode(int32_t roomKind)
{
    switch (roomKind) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 3:
        return 4;
    case 5:
        return 5;
    default:
        return 0;
    }
}

void PublishRoomRules()
{
    GAME_CNetworkCtrl& ctrl = GAME_CNetworkCtrl::GetInstance();
    GAME_NetLobbyState* lobby = HostedLobby();
    if (lobby == nullptr || !ctrl.IsHost())
        return;
    NetMemberBlock& block = Session()->memberBlock;
    const State::RoomParameterBlock& room = GetInstance().RoomParameters;
    lobby->privateMemberCount = block.privateCount;
    // The word from before the change. The sub kind and bit 25 are read from it further down,
    // which works because only bits 4-11 are replaced: 0x2002111 with kind 2 and mode 28 becomes
    // 0x2002221.
    const uint32_t m = block.header.ModeWord();
    const uint32_t modeCode = room.roomMode == kRoomModeSecond ? 0x200u : 0x100u;
    block.header.SetModeWord((m & ~0xFF0u) | RoomKindCode(room.roomKind) << 4 | modeCode);
    block.header.SetRoomWord(RulesWord(room, block.header.RoomWord()));
    lobby->modeWord = block.header.ModeWord();
    lobby->modeWord2 = block.header.RoomWord();
    lobby->matchArea = GetMatchArea();
    lobby->roomStatus = block.header.bytes[2] | (FreePlaces(block) > 0 ? GAME_NetLobbyState::kFreePlaces : 0u);
    lobby->roomModeIndex = modeCode == 0x200u ? 1 : 0;
    const uint32_t subKind = (m >> 12) & 0xF;
    // The sub kinds 0 to 4 become 1 to 5, the numbers a room search filters by. A larger one
    // leaves the lobby's old index in place.
    if (subKind <= 4)
        lobby->subKindIndex = int32_t(subKind) + 1;
    lobby->roomType = (m & (1u << 25)) != 0 ? 1 : 2;
    lobby->publish = 1;
    lobby->ruleEditing = 0;
    block.pendingChange = 1;
}

void SetRoomRuleLock(int32_t value)
{
    GAME_NetLobbyState* lobby = HostedLobby();
    if (lobby == nullptr || !GAME_CNetworkCtrl::GetInstance().IsHost())
        return;
    lobby->ruleLock = value != 0 ? 1 : 0;
    // The lock is stored in either case, but it is marked for publishing here only while the low
    // four bits of the mode word are 0.
    if ((lobby->modeWord & 0xF) == 0) {
        lobby->publish = 1;
        lobby->publishedLock = lobby->ruleLock;
    }
}

void SyncRoomRules()
{
    GAME_NetLobbyState* lobby = HostedLobby();
    if (lobby == nullptr)
        return;
    NetMemberBlock& block = Session()->memberBlock;
    State::RoomParameterBlock& room = GetInstance().RoomParameters;
    const int32_t free = FreePlaces(block);
    // The lobby is out of date when its free-places flag disagrees with the count, in either
    // direction, or when the number of private members has changed.
    bool update = (free >= 1 && !lobby->HasFreePlaces()) || (free < 1 && lobby->HasFreePlaces()) ||
                  lobby->privateMemberCount != block.privateCount;
    if (lobby->Mode() == 1 && lobby->modeTwoAsked != 0) {
        room.roomMode = kRoomModeSecond;
        PublishRoomRules();
        return;
    }
    // The way back from the second mode. It only sets `update`, and the publishing below sends the
    // new mode with everything else.
    if (lobby->Mode() == 2 && lobby->modeTwoAsked == 0) {
        room.roomMode = kRoomModeUsual;
        update = true;
    }
    if (update) {
        PublishRoomRules();
        return;
    }
    // Reached only when nothing above had to be published. PublishRoomRules does not clear
    // pendingRuleChange, so a change that waits behind another update is handled in a later call.
    if (lobby->pendingRuleChange != 0 && GAME_CNetworkCtrl::GetInstance().IsHost()) {
        // Replaces the kind bits 4-7 only. The mode in bits 8-11 stays, unlike in
        // PublishRoomRules, which writes both.
        block.header.SetModeWord((block.header.ModeWord() & ~0xF0u) | RoomKindCode(room.roomKind) << 4);
        block.header.SetRoomWord(RulesWord(room, block.header.RoomWord()));
        lobby->modeWord = block.header.ModeWord();
        lobby->modeWord2 = block.header.RoomWord();
        lobby->rulesSet = 1;
        lobby->pendingRuleChange = 0;
        block.pendingChange = 1;
    }
}

} // namespace NetworkFlow
