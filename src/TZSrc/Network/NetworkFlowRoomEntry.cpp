// The room entry flow: the player creates a room, searches for rooms or joins the invited
// lobby. The online match menu's room windows post the requests and read the flow kind;
// this flow turns them into network server operations, shows the status popup while one
// runs and the notices when one fails, and hands over to the room flow once a room was
// created or joined.
#include <cstring>

#include "QXLib/Online/GAME_CNetworkServer.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Network/NetworkFlowServices.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"

namespace NetworkFlow {
namespace {

// The room windows' requests.
enum RoomEntryRequest : int32_t {
    kRequestGo = 1,
    kRequestBack = 2,
    kRequestCreate = 30,
    kRequestSearch = 31,
    kRequestSearchAgain = 32,
    kRequestToChoice = 33,
    kRequestJoinInvited = 34,
    kRequestCheckRoomName = 64,
    kRequestCheckKeyword = 65,
};
// A server that cannot take the operation now.
constexpr int32_t kTryLater = 200;
// The server's error word after a join the player gave up (no notice).
constexpr int32_t kJoinCancelled = 10;
// Lengths in char16_t units, except the keyword, which is counted in bytes with one character
// each. The copies below run over the full length and do not stop at a terminator.
constexpr int32_t kRoomNameUnits = 20;
constexpr int32_t kHostNameUnits = 12;
constexpr int32_t kKeywordBytes = 8;
// The save record's fans word and favourite character byte that go with a created room.
constexpr size_t kFansAt = 190928;
// Byte offsets into the SystemData record, read through SaveValue. The compiler does not tie them
// to the record's fields, so a change of its layout has to be followed here by hand.
constexpr size_t kFavouriteAt = 191104;

GAME_CNetworkCtrl& EntryControl() { return GAME_CNetworkCtrl::GetInstance(); }
// May be null. Each caller below tests it before use, and the start functions answer null with
// kNetFailed.
GAME_CNetworkServer* EntryServer() { return EntryControl().Server(); }

// The controller's user id comes first. While that is 0, the server's own id stands in, and 0
// comes back only if the server is null or its id is 0 too.
uint64_t EntryOwnId()
{
    QX_UserID id;
    EntryControl().GetMyUserId(id);
    if (id.ToU64() == 0) {
        if (const GAME_CNetworkServer* server = EntryServer())
            return server->OwnId().ToU64();
    }
    return id.ToU64();
}

// Goes into the rating word of the host and join blocks. The search block's rating word takes
// SessionProfileValue instead, so the two are not interchangeable.
int32_t EntryPlayer()
{
    const GameState* game = GetGameState();
    return game != nullptr ? game->GetMainPlayer() : 0;
}

// The local user's profile value the session holds (its first own word).
uint16_t SessionProfileValue()
{
    const NetSession* session = EntryControl().Session();
    return session != nullptr ? session->ownWords[0] : 0;
}

// Copies the bytes out with memcpy, so the offset needs no alignment for T. Without a save record
// the value is zero. The caller must keep at + sizeof(T) inside the record.
template <typename T> T SaveValue(size_t at)
{
    T value{};
    if (const SystemData* record = GetSystemData())
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(record) + at, sizeof value);
    return value;
}

// Widens each keyword byte to one unit and stops at KeywordLength: the bytes '4', '2', 0, '7' give
// the text "42". An empty keyword gives an empty string.
std::u16string KeywordText(const uint8_t* keyword, int32_t size)
{
    std::u16string text;
    const int32_t n = KeywordLength(keyword, size);
    for (int32_t i = 0; i < n; ++i)
        text.push_back(char16_t(keyword[i]));
    return text;
}

// Code 7 gives 3 members and code 8 gives 4. Any other code falls back to 2, the smallest room.
int32_t MemberCount(int32_t code)
{
    switch (code) {
    case 7:
        return 3;
    case 8:
        return 4;
    default:
        return 2;
    }
}

// The codes 10 to 12 give 1 to 3 places, for example 12 - 9 = 3. Code 9 and anything else outside
// the range give none, which agrees with RoomFlagsWord testing for 9.
int32_t PrivatePlaces(int32_t code) { return code >= 10 && code <= 12 ? code - 9 : 0; }

// A started operation's answer: 200 asks the player to try later; both end in `onFailure`.
void StartOrFail(int32_t result, int32_t onFailure)
{
    // The operation has only started. The step stays where it is and the outcome arrives in a
    // later frame through FlowEvents.
    if (result == kNetDone)
        return;
    if (result == kTryLater)
        RequestSlideMessage("NTER_WaitSomeTime_Slide");
    SetStep(onFailure);
}

// The join notice by the server's error word; false when the failure shows none.
bool ShowJoinError()
{
    // The error word is read here, in the error step's first frame, and not when the join failed.
    // It also decides whether the player has anything to confirm: without a notice the caller must
    // leave the step itself.
    const int32_t error = ServerErrorWord();
    if (error == kJoinCancelled)
        return false;
    ShowNotice(JoinErrorMessage(error));
    return true;
}

// The join block of a search result (join kind 1) or of the invited lobby (kind 15).
void FillJoinInfo(GAME_CNetworkServer& server, int32_t resultIndex, int32_t kind)
{
    // The block belongs to the server and is reused by every join. It is reset to its defaults
    // first, so no field of an earlier join goes into this request.
    GAME_NetLobbyInfo& info = server.JoinInfo();
    info = GAME_NetLobbyInfo();
    info.user = QX_UserID::FromU64(EntryOwnId());
    info.rating = EntryPlayer();
    info.resultIndex = resultIndex;
    info.kind = kind;
    info.onlineVersion = GetNetworkControl().GetOnlineVersion();
    info.requestFlags = GetNetworkControl().GetRequestFlags();
}

int32_t StartJoinResult(State& s)
{
    GAME_CNetworkServer* server = EntryServer();
    if (server == nullptr)
        return kNetFailed;
    // The selected result is an index into the shown list. SlotNumber turns it into the server's
    // own slot, which is what the join block carries.
    FillJoinInfo(*server, server->SlotNumber(s.m_SelectedResult), 1);
    return server->RequestJoin();
}

// A text check of the server's text buffer: the step 77 on acceptance, 81 when refused with
// the error word 8, 82 for any other failure.
void CheckTextStep(State& s, const char16_t* text, int32_t units)
{
    // The first frame loads the buffer and starts the check, and the later frames wait for its
    // event. All failures to start end in the create error step, since only an answered check can
    // have refused the text.
    if (s.stepEntered) {
        GAME_CNetworkServer* server = EntryServer();
        s.flowKind = 15;
        if (server == nullptr) {
            SetStep(STEP_ROOMENTRY_CREATEERROR);
            return;
        }
        // The whole buffer is cleared before the copy, so a short text leaves no tail of an
        // earlier, longer one. `units` must not exceed kTextUnits; the callers pass 20 and 8.
        char16_t* buffer = server->GetTextBuffer();
        std::memset(buffer, 0, GAME_CNetworkServer::kTextUnits * sizeof(char16_t));
        std::memcpy(buffer, text, size_t(units) * sizeof(char16_t));
        if (server->StartTextCheck() != kNetDone)
            SetStep(STEP_ROOMENTRY_CREATEERROR);
        ShowStatusCode(kMessageChecking);
        return;
    }
    ShowStatusCode(kMessageChecking);
    const uint64_t events = FlowEvents();
    if ((events & GAME_CNetworkCtrl::kEvTextAccepted) != 0) {
        SetStep(STEP_ROOMENTRY_SETTINGS);
    } else if ((events & GAME_CNetworkCtrl::kEvTextRejected) != 0) {
        // A rejection event alone does not say that the text was refused. The server's error word
        // separates that case from a check that failed for another reason, and each has its own
        // notice.
        SetStep(ServerErrorWord() == GAME_CNetworkServer::kStepWordTextRefused ? STEP_ROOMENTRY_TEXTERROR
                                                                         : STEP_ROOMENTRY_CREATEERROR);
        CloseStatusPopup();
    }
}

// The pattern of the menu steps: the first frame sets the flow kind and opens the menu input, and
// the later frames take one request each. A request the step does not know falls to the default
// and changes nothing.
void Choice(State& s)
{
    if (s.stepEntered) {
        s.flowKind = 1;
        s.menuInputEnabled = 1;
        return;
    }
    switch (PopRequest()) {
    case kRequestBack:
        ChangeFlow(NETFLOW_MENU);
        break;
    case kRequestCreate:
        SetStep(STEP_ROOMENTRY_SETTINGS);
        break;
    case kRequestSearch:
        SetStep(STEP_ROOMENTRY_SEARCHSETTINGS);
        break;
    case kRequestJoinInvited:
        SetStep(STEP_ROOMENTRY_JOININVITED);
        break;
    default:
        break;
    }
}

// The go request and both text checks leave from here, and an accepted check comes back to this
// step. Going on to create does not depend on a check having run, because this step keeps no
// result of one.
void Settings(State& s)
{
    if (s.stepEntered) {
        s.flowKind = 2;
        s.menuInputEnabled = 1;
        return;
    }
    switch (PopRequest()) {
    case kRequestGo:
        SetStep(STEP_ROOMENTRY_CREATE);
        break;
    case kRequestBack:
        // Goes back through ChangeFlow to this same flow, unlike the search settings, which only
        // set the choice step.
        ChangeFlow(NETFLOW_ROOMENTRY);
        break;
    case kRequestCheckRoomName:
        SetStep(STEP_ROOMENTRY_CHECKNAME);
        break;
    case kRequestCheckKeyword:
        SetStep(STEP_ROOMENTRY_CHECKKEYWORD);
        break;
    default:
        break;
    }
}

void Create(State& s)
{
    // The request is sent once, in the first frame. Sending it in the later frames would ask for
    // another room in each frame of the wait.
    if (s.stepEntered) {
        s.flowKind = 19;
        StartOrFail(StartCreateRoom(), STEP_ROOMENTRY_CREATEERROR);
        return;
    }
    ShowStatusCode(56);
    const uint64_t events = FlowEvents();
    // The popup is closed before the flow changes, because the status call above has just shown it
    // in this same frame.
    if ((events & GAME_CNetworkCtrl::kEvCreated) != 0) {
        CloseStatusPopup();
        ChangeFlow(NETFLOW_PLAYERROOM);
    } else if ((events & GAME_CNetworkCtrl::kEvCreateFailed) != 0) {
        CloseStatusPopup();
        SetStep(STEP_ROOMENTRY_CREATEERROR);
    }
}

void SearchSettings(State& s)
{
    if (s.stepEntered) {
        s.flowKind = 3;
        s.menuInputEnabled = 1;
        return;
    }
    switch (PopRequest()) {
    case kRequestGo:
        SetStep(STEP_ROOMENTRY_SEARCH);
        break;
    case kRequestBack:
        SetStep(STEP_ROOMENTRY_CHOICE);
        break;
    default:
        break;
    }
}

void Search(State& s)
{
    // Starts a new search on each entry, also when the results step asks to search again. The
    // events are read only from the second frame on, after the request was sent.
    if (s.stepEntered) {
        s.flowKind = 19;
        StartOrFail(StartSearchRoom(), STEP_ROOMENTRY_SEARCHERROR);
    } else {
        const uint64_t events = FlowEvents();
        if ((events & GAME_CNetworkCtrl::kEvSearchDone) != 0)
            SetStep(STEP_ROOMENTRY_RESULTS);
        else if ((events & GAME_CNetworkCtrl::kEvSearchFailed) != 0)
            SetStep(STEP_ROOMENTRY_SEARCHERROR);
    }
    // Stands after both branches, so the popup already shows in the entry frame.
    ShowStatusCode(57);
}

void Results(State& s)
{
    if (s.stepEntered) {
        s.menuInputEnabled = 1;
        s.flowKind = 4;
        s.m_MultiTimer = 0;
        return;
    }
    // Four ways lead out of the results: join the chosen one, change the search settings, repeat
    // the same search, or return to the choice. Repeating uses the search parameters as they
    // stand.
    switch (PopRequest()) {
    case kRequestGo:
        // The server's result list is positioned on the chosen result.
        (void)GetSearchResult(s.m_SelectedResult);
        SetStep(STEP_ROOMENTRY_JOIN);
        break;
    case kRequestBack:
        SetStep(STEP_ROOMENTRY_SEARCHSETTINGS);
        break;
    case kRequestSearchAgain:
        SetStep(STEP_ROOMENTRY_SEARCH);
        break;
    case kRequestToChoice:
        SetStep(STEP_ROOMENTRY_CHOICE);
        break;
    default:
        break;
    }
}

// Joins the result that m_SelectedResult holds at this step's first frame. A failed start and a
// failed join end in the same error step, which picks its notice by the server's error word.
void Join(State& s)
{
    if (s.stepEntered) {
        StartOrFail(StartJoinResult(s), STEP_ROOMENTRY_JOINERROR);
        return;
    }
    ShowStatusCode(kMessageConnecting);
    const uint64_t events = FlowEvents();
    if ((events & GAME_CNetworkCtrl::kEvJoined) != 0) {
        ChangeFlow(NETFLOW_PLAYERROOM);
    } else if ((events & GAME_CNetworkCtrl::kEvJoinFailed) != 0) {
        SetStep(STEP_ROOMENTRY_JOINERROR);
        CloseStatusPopup();
    }
}

void JoinInvited(State& s)
{
    if (s.stepEntered) {
        // A failed start returns before the status call at the end, so no connecting popup is
        // raised for a join that is not running. The two outcomes below return early for the same
        // reason.
        if (PrepareJoinInvitedLobby() != kNetDone) {
            SetStep(STEP_ROOMENTRY_INVITEDERROR);
            return;
        }
    } else {
        const uint64_t events = FlowEvents();
        if ((events & GAME_CNetworkCtrl::kEvLobbyJoined) != 0) {
            ChangeFlow(NETFLOW_PLAYERROOM);
            return;
        }
        if ((events & GAME_CNetworkCtrl::kEvLobbyJoinFailed) != 0) {
            SetStep(STEP_ROOMENTRY_INVITEDERROR);
            return;
        }
    }
    ShowStatusCode(kMessageConnecting);
}

void JoinError(State& s, int32_t back)
{
    if (s.stepEntered) {
        // With no notice there is no popup to answer, so the step would wait for good. It goes to
        // the choice step at once, whatever `back` says.
        if (!ShowJoinError())
            SetStep(STEP_ROOMENTRY_CHOICE);
        return;
    }
    // Waits until the popups are idle and the answer is 1. Only then does the player reach `back`:
    // the results for a searched room, the choice for an invitation.
    if (!IsBusy() && s.m_PopupAnswerA == 1)
        SetStep(back);
}

} // namespace

// Stops at the first zero byte, at `size` or at 8 bytes, whichever comes first. The keyword
// therefore needs no terminator when it fills its block.
int32_t KeywordLength(const uint8_t* keyword, int32_t size)
{
    int32_t n = 0;
    while (n < size && n < kKeywordBytes && keyword[n] != 0)
        ++n;
    return n;
}

// Builds the room's flags: bit 0 is set throughout, bits 4-7 hold the kind code, bits 8-11 the
// mode (1 or 2), bits 12-15 the purpose, and bits 25-27 custom team, private places and world. For
// example kind 4, mode 28, purpose 15 and custom team 20, with private places 9 and a world other
// than 18, give 0x2002231.
uint32_t RoomFlagsWord()
{
    const State::RoomParameterBlock& room = GetInstance().RoomParameters;
    uint32_t flags = 1;
    flags |= RoomKindCode(room.roomKind) << 4;
    flags |= (room.roomMode == 28 ? 2u : 1u) << 8;
    // A purpose outside 13-17 leaves the field at 0, which reads the same as purpose 13.
    if (room.purpose >= 13 && room.purpose <= 17)
        flags |= uint32_t(room.purpose - 13) << 12;
    if (room.customTeam == 20)
        flags |= 1u << 25;
    if (room.privatePlaces != 9)
        flags |= 1u << 26;
    if (room.world == 18)
        flags |= 1u << 27;
    return flags;
}

// Fills the server's host block from the room parameters and then requests the creation. The
// return value covers only the start; the create step learns the outcome from the events.
int32_t StartCreateRoom()
{
    GAME_CNetworkServer* server = EntryServer();
    if (server == nullptr)
        return kNetFailed;
    const State::RoomParameterBlock& room = GetInstance().RoomParameters;
    const uint32_t flags = RoomFlagsWord();
    GAME_NetLobbyInfo& info = server->HostInfo();
    info = GAME_NetLobbyInfo();
    info.user = QX_UserID::FromU64(EntryOwnId());
    info.rating = EntryPlayer();
    info.onlineVersion = GetNetworkControl().GetOnlineVersion();
    info.requestFlags = flags;
    zel::application::RoomDescription& d = info.room;
    d.ownerId = EntryOwnId();
    for (int32_t i = 0; i < kRoomNameUnits; ++i)
        d.lobbyName.units[i] = room.name[i];
    // The array starts as zeros, so without a save manager the host name is empty. The loop below
    // reads 12 units of it, so kProfileNameUnits must not be smaller than that.
    char16_t name[CSaveDataManager::kProfileNameUnits] = {};
    if (const CSaveDataManager* save = CSaveDataManager::GetInstance())
        save->GetProfileName(name);
    for (int32_t i = 0; i < kHostNameUnits; ++i)
        d.hostPlayerName.units[i] = name[i];
    d.fanCount = SaveValue<uint32_t>(kFansAt);
    d.favouriteChara = SaveValue<uint8_t>(kFavouriteAt);
    d.memberLimit = MemberCount(room.memberLimit);
    d.privateSlots = PrivatePlaces(room.privatePlaces);
    // Only language code 29 takes the player's own area filter; every other code gives 1. The same
    // value goes into the area filter and the room status, so both must come from this one
    // variable.
    const uint8_t language = room.language == 29 ? GetMatchAreaFilter() : 1;
    d.areaFilter = language;
    d.area = GetMatchArea();
    d.sessionValue = SessionProfileValue();
    d.ownRank = SessionProfileValue();
    // The inverse of the world bit: 0 when the world is 18, otherwise 1.
    d.dnfFilter = (flags & (1u << 27)) == 0 ? 1 : 0;
    // The 1 taken off is the host's own place. A limit of 4 with 3 private places leaves 0 and no
    // free-places flag; a limit of 3 with 1 private place leaves 1 and sets it. The sum works as a
    // bitwise or only while the filter value does not use the kFreePlaces bit.
    d.roomStatus = language + (d.memberLimit - d.privateSlots - 1 >= 1 ? GAME_NetLobbyState::kFreePlaces : 0u);
    const uint32_t mode = (flags >> 8) & 0xF;
    // The mode field counts from 1 and the description from 0, so field 2 becomes 1 and field 1
    // becomes 0.
    d.roomMode = mode == 2 ? 1 : 0;
    d.sessionFlags = flags;
    d.modeWord = flags;
    d.password = KeywordText(room.keyword, int32_t(sizeof room.keyword));
    return server->RequestCreate();
}

int32_t StartSearchRoom()
{
    GAME_CNetworkServer* server = EntryServer();
    if (server == nullptr)
        return kNetFailed;
    const State::SearchParameterBlock& p = GetInstance().SearchParameters;
    // The old results and the slot table are cleared together before the new request, because
    // StartJoinResult looks up its slot by the index of a shown result.
    server->ClearSearchResults();
    server->ResetSlotTable();
    GAME_NetSearchInfo& info = server->SearchInfo();
    info = GAME_NetSearchInfo();
    info.kind = 1;
    info.rating = SessionProfileValue();
    using Code = State::SearchParameterBlock::Code;
    const uint32_t language = p.codes[Code::kLanguage] == 17 ? GetMatchAreaFilter() : 1;
    // The free-places flag is part of every search request, next to the language value, in the
    // form StartCreateRoom gives the room status.
    info.requestFlags = language + GAME_NetLobbyState::kFreePlaces;
    zel::application::SearchDescription& d = info.search;
    d.roomSearch = true;
    d.searcherId = EntryOwnId();
    d.area = GetMatchArea();
    d.searcherRank = SessionProfileValue();
    // The lobby's filters: a purpose as the lobby numbers it (0 any), custom teams 1 on and
    // 2 off (0 any), private places 2 for rooms without (0 any), near players only.
    const int32_t purpose = p.codes[Code::kPurpose];
    // The codes 9 to 13 become 1 to 5, for example 11 - 8 = 3. Any other code becomes 0 and does
    // not filter.
    d.purposeFilter = purpose >= 9 && purpose <= 13 ? purpose - 8 : 0;
    const int32_t custom = p.codes[Code::kCustomTeam];
    d.customTeamFilter = custom == 15 ? 1 : custom == 16 ? 2 : 0;
    d.privateSlotFilter = p.codes[Code::kPrivatePlaces] == 20 ? 2 : 0;
    d.sameAreaOnly = p.codes[Code::kWorld] == 7 ? 1 : 0;
    d.password = KeywordText(p.keyword, int32_t(sizeof p.keyword));
    return server->RequestSearch();
}

// Three error words share the member-full notice. A word without a case of its own gets the
// general connection notice, so a new error still tells the player something.
int32_t JoinErrorMessage(int32_t errorWord)
{
    switch (errorWord) {
    case 2:
    case 3:
    case 4:
        return kMessageJoinMemberFull;
    case 6:
        return kMessageJoinVersionError;
    case 7:
        return kMessageJoinBattleVersionError;
    default:
        return kMessageJoinConnectError;
    }
}

int32_t PrepareJoinInvitedLobby()
{
    GAME_CNetworkServer* server = EntryServer();
    // Only an invitation the networker accepted and holds a lobby of can be joined.
    QXSTEAM_CNetworker* networker = QXSTEAM_CNetworker::GetInstance();
    if (server == nullptr || networker == nullptr ||
        networker->GetMatchingState(0) != QXSTEAM_CNetworker::kMatchingServer ||
        networker->GetAcceptedJoinRequest().lobbyId == 0)
        return kNetFailed;
    // An invitation has no row in a result list, so the index is 0 and kind 15 tells it apart from
    // a join by result.
    FillJoinInfo(*server, 0, 15);
    return server->RequestInvitation();
}

// Runs one step per call. The step is read once by the switch, so a SetStep made inside a handler
// takes effect in the next call.
void UpdateRoomEntry()
{
    State& s = GetInstance();
    switch (s.step) {
    case STEP_START:
        SetStep(STEP_ROOMENTRY_CHOICE);
        EntryControl().SetRequestWord(0);
        break;
    case STEP_ROOMENTRY_CHOICE:
        Choice(s);
        break;
    case STEP_ROOMENTRY_SETTINGS:
        Settings(s);
        break;
    case STEP_ROOMENTRY_CHECKNAME:
        CheckTextStep(s, s.RoomParameters.name, kRoomNameUnits);
        break;
    case STEP_ROOMENTRY_CHECKKEYWORD: {
        // Widens all 8 bytes, including those after a zero byte, where KeywordText would stop. The
        // check step copies the array in full, so it must hold exactly the number of units passed
        // with it.
        char16_t keyword[kKeywordBytes] = {};
        for (int32_t i = 0; i < kKeywordBytes; ++i)
            keyword[i] = char16_t(s.RoomParameters.keyword[i]);
        CheckTextStep(s, keyword, kKeywordBytes);
        break;
    }
    case STEP_ROOMENTRY_CREATE:
        Create(s);
        break;
    case STEP_ROOMENTRY_TEXTERROR:
    case STEP_ROOMENTRY_CREATEERROR:
        // Both failures share the flow kind and the way back and differ only in their notice. The
        // settings return once the notice is no longer busy, with no test of the answer.
        if (s.stepEntered) {
            s.flowKind = 16;
            ShowNotice(s.step == STEP_ROOMENTRY_TEXTERROR ? kMessageVerifyError : 20);
        } else if (!IsBusy()) {
            SetStep(STEP_ROOMENTRY_SETTINGS);
        }
        break;
    case STEP_ROOMENTRY_SEARCHSETTINGS:
        SearchSettings(s);
        break;
    case STEP_ROOMENTRY_SEARCH:
        Search(s);
        break;
    case STEP_ROOMENTRY_RESULTS:
        Results(s);
        break;
    case STEP_ROOMENTRY_SEARCHERROR:
        if (s.stepEntered) {
            s.flowKind = 5;
            ShowNotice(21);
        } else if (!IsBusy()) {
            SetStep(STEP_ROOMENTRY_RESULTS);
        }
        break;
    case STEP_ROOMENTRY_JOIN:
        Join(s);
        break;
    case STEP_ROOMENTRY_JOINERROR:
        JoinError(s, STEP_ROOMENTRY_RESULTS);
        break;
    case STEP_ROOMENTRY_JOININVITED:
        JoinInvited(s);
        break;
    case STEP_ROOMENTRY_INVITEDERROR:
        JoinError(s, STEP_ROOMENTRY_CHOICE);
        break;
    default:
        break;
    }
}

} // namespace NetworkFlow
