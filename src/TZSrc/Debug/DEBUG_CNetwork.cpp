/*
 * Runs the network debug menus as two tasks that hand over to each other, DEBUG_CNetwork for the
 * pages and DEBUG_CNetworkLobby for the lobby. The kind held by NetworkFlow picks the page; a
 * choice writes its parameters into the shared flow state and then pushes a request code. Pushing
 * clears the flow's ready word, which holds back further choices in the item menus until it is set
 * again. Both tasks start the main game scene when the flow reports an online battle, and
 * otherwise change places as the kind enters or leaves the lobby.
 */
#include "TZSrc/Debug/DEBUG_CNetwork.h"

#include <cstdio>

#include "QXLib/Online/CNetworkLobbyData.h"
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/SceneIds.h"

namespace {

// No UI holds exclusive input: the key tests' empty owner name is the stack's base entry.
constexpr const char* kNoExclusiveUI = "";
// Shared id of the Return and Cancel rows that leave a page. It must stay clear of the ordinary
// row ids, the highest of which is 30.
constexpr int32_t kNetReturn = 99;
constexpr int32_t kFontLayer = 294;
constexpr float kFontDepth = 0.0f;
// Bits 12 to 25. CharacterPage takes a trigger of any of them as the decision.
constexpr uint32_t kDecideMask = 0x3FFF000;

// Requests of the pages.
enum NetRequest : int32_t {
    // These numbers go to NetworkFlow::PushRequest as they are, so changing one changes what is
    // asked of the flow.
    kPushEnter = 1,
    kPushReturn = 2,
    kPushStart = 3,
    kPushLobbyStart = 4,
    kPushNetworkMode = 5,
    kPushQuickMatch = 6,
    kPushPlayerMatch = 7,
    kPushEntry = 19,
    kPushSetting = 25,
    kPushCharaSelect = 26,
    kPushGameTypeSelect = 27,
    kPushQuickCancel = 28,
    kPushCreateRoom = 30,
    kPushSearchRoom = 31,
    kPushResearch = 32,
    kPushCheckInvite = 34,
    kPushJoin = 50,
    kPushStandUp = 52,
    kPushOk = 53,
    kPushCancelPlaying = 54,
    kPushChat = 55,
    kPushTargetChat = 56,
};

// In each table the third field is the id the page code compares with the result of SelectItem.
// The callers read 0 as no choice, so selectable rows start at 1 or higher, and a kDebugItemEnd
// row closes the table.
const DebugMenuItem kOfflineMenu[] = {{kDebugItemSelect, "NetworkMode", 1}, {kDebugItemEnd, nullptr, 0}};
const DebugMenuItem kOnlineMenu[] = {
    {kDebugItemSelect, "PlayerMatch", 1}, {kDebugItemSelect, "QuickMatch", 2},       {kDebugItemSelect, "PlayerList", 3},
    {kDebugItemSelect, "Ranking", 4},     {kDebugItemSelect, "DCodeCustom", 5},      {kDebugItemSelect, "PlayStationStore", 6},
    {kDebugItemSelect, "Return", kNetReturn}, {kDebugItemEnd, nullptr, 0}};
const DebugMenuItem kPlayerMenu[] = {{kDebugItemSelect, "CreateRoom", 1}, {kDebugItemSelect, "SearchRoom", 2},
                                     {kDebugItemSelect, "CheckInvite", 3}, {kDebugItemSelect, "Return", kNetReturn},
                                     {kDebugItemEnd, nullptr, 0}};
const DebugMenuItem kCreatePage[] = {{kDebugItemSelect, "Enter", 1}, {kDebugItemSelect, "Return", kNetReturn},
                                     {kDebugItemEnd, nullptr, 0}};
const DebugMenuItem kSearchPage[] = {{kDebugItemSelect, "Enter", 1}, {kDebugItemSelect, "Setting", 2},
                                     {kDebugItemSelect, "Return", kNetReturn}, {kDebugItemEnd, nullptr, 0}};
// The ids are tied to the range checks in RoomUpdatePage: 1 to 5 are stored directly as the game
// type, and 6 to 9 select fixed parameter changes.
const DebugMenuItem kRoomUpdatePage[] = {
    {kDebugItemSelect, "GameType_All", 1},   {kDebugItemSelect, "GameType_Run", 2},
    {kDebugItemSelect, "GameType_Basket", 3}, {kDebugItemSelect, "GameType_Dodge", 4},
    {kDebugItemSelect, "GameType_Didaz", 5}, {kDebugItemSelect, "Enter(6)", 6},
    {kDebugItemSelect, "Enter(7)", 7},       {kDebugItemSelect, "Enter(8)", 8},
    {kDebugItemSelect, "Enter Team", 9},     {kDebugItemSelect, "Cancel", kNetReturn},
    {kDebugItemEnd, nullptr, 0}};
const DebugMenuItem kQuickMatchPage[] = {
    {kDebugItemSelect, "Entry", 2},          {kDebugItemSelect, "Setting", 3}, {kDebugItemSelect, "CharaSelect", 4},
    {kDebugItemSelect, "GameTypeSelect", 5}, {kDebugItemSelect, "Return", kNetReturn}, {kDebugItemEnd, nullptr, 0}};
const DebugMenuItem kMatchKindPage[] = {
    {kDebugItemSelect, "GameType_All", 1},   {kDebugItemSelect, "GameType_run", 2},
    {kDebugItemSelect, "GameType_basket", 3}, {kDebugItemSelect, "GameType_dodge", 4},
    {kDebugItemSelect, "GameType_didaz", 5}, {kDebugItemSelect, "Return", kNetReturn},
    {kDebugItemEnd, nullptr, 0}};
// DEBUG_CNetworkLobby::Run resets a cursor above 3 for this table; that limit has to follow the
// number of rows here.
const DebugMenuItem kSeatedTable[] = {{kDebugItemSelect, "OK", 1},         {kDebugItemSelect, "Cancel", 2},
                                      {kDebugItemSelect, "Chat", 3},       {kDebugItemSelect, "TargetChat", 4},
                                      {kDebugItemEnd, nullptr, 0}};
// Join(a,b) has the id 2a + b + 1, and Run subtracts 1 to get the seat request: Join(2,1) is id 6
// and requests seat 5.
const DebugMenuItem kStandingTable[] = {
    {kDebugItemSelect, "Join(0,0)", 1}, {kDebugItemSelect, "Join(0,1)", 2}, {kDebugItemSelect, "Join(1,0)", 3},
    {kDebugItemSelect, "Join(1,1)", 4}, {kDebugItemSelect, "Join(2,0)", 5}, {kDebugItemSelect, "Join(2,1)", 6},
    {kDebugItemSelect, "Chat", 7},      {kDebugItemSelect, "Return", kNetReturn}, {kDebugItemEnd, nullptr, 0}};

// The search results' rows "Room01" to "Room20", "Reserch" and "Return".
struct SearchRows {
    // The rows point into texts of the same object, so a copied SearchRows would still refer to
    // the strings of the first one. SearchResultPage keeps a single static instance for that
    // reason.
    char texts[20][8] = {};
    DebugMenuItem rows[23] = {};
    SearchRows()
    {
        for (int32_t i = 0; i < 20; ++i) {
            std::snprintf(texts[i], sizeof texts[i], "Room%02d", int(i + 1));
            rows[i] = {kDebugItemSelect, texts[i], i + 1};
        }
        // Id 30 lies outside the room ids 1 to 20, so the range check for a room can't catch it.
        rows[20] = {kDebugItemSelect, "Reserch", 30};
        rows[21] = {kDebugItemSelect, "Return", kNetReturn};
        rows[22] = {kDebugItemEnd, nullptr, 0};
    }
};

// Widens the name byte by byte into the flow's room name and cuts it to leave room for a final
// zero.
void SetRoomName(const char* name)
{
    char16_t* out = NetworkFlow::GetInstance().roomName;
    size_t i = 0;
    for (; name[i] != 0 && i + 1 < size_t(NetworkFlow::State::kRoomNameSize); ++i)
        out[i] = char16_t(uint8_t(name[i]));
    // Zeroes the whole rest, not just one unit, so nothing of a longer earlier name remains:
    // "NewName" written over "CreateRoom" leaves seven units and then zeros.
    for (; i < size_t(NetworkFlow::State::kRoomNameSize); ++i)
        out[i] = 0;
}

// Takes up to 63 characters and cuts the rest. The cast through uint8_t keeps bytes above 0x7F
// from being sign-extended when they are widened.
void DrawLobbyText(const char* text, float x, float y, uint32_t colour)
{
    char16_t wide[64];
    size_t i = 0;
    for (; text[i] != 0 && i + 1 < sizeof wide / sizeof wide[0]; ++i)
        wide[i] = char16_t(uint8_t(text[i]));
    wide[i] = 0;
    DrawFontTextPlain(wide, x, y, kFontLayer, 0, kFontDepth, colour);
}

} // namespace

// The gate that the item menus pass to SelectItem. It gives 0 while key 15 or 17 of the menu pad
// is pressed or a named UI holds exclusive input, and otherwise the flow's ready word.
int32_t IsNetworkInputReady()
{
    if (IsKeyPress(GAME_MENU_PAD, 15, kNoExclusiveUI) || IsKeyPress(GAME_MENU_PAD, 17, kNoExclusiveUI))
        return 0;
    const char* top = GetTopUIExclusiveName();
    if (top && top[0] != 0)
        return 0;
    return NetworkFlow::GetInstance().ready;
}

// Clears the flow's ready word, pushes the request and says the flow's answer on stderr.
static int32_t PushFlowRequest(const char* menu, int32_t code)
{
    // Cleared before the push, so a value set while the request is being taken would not be
    // overwritten. It is cleared for a refused request too.
    NetworkFlow::GetInstance().ready = 0;
    const int32_t taken = NetworkFlow::PushRequest(code);
    std::fprintf(stderr, "debug menu: %s: request %d %s\n", menu, int(code), taken ? "queued" : "refused");
    return taken;
}

int32_t DEBUG_CNetwork::Push(int32_t code) { return PushFlowRequest(GetMenuName(), code); }

// One step of the menu: send the start request once, run the page of the current kind, then act on
// the kind as it stands afterwards.
void DEBUG_CNetwork::Run()
{
    if (!started) {
        started = 1;
        Push(kPushStart);
        settingMode = 0;
    }
    const int32_t kind = NetworkFlow::GetFlowKind();
    // The pages share one cursor, so a kind that changed since the last Run starts at its first
    // row.
    if (kind != lastKind)
        cursor = 0;
    RunPage(kind);
    // Read again because a page can change the kind itself, as the search page does with
    // SetFlowKind.
    const int32_t now = NetworkFlow::GetFlowKind();
    // The character list survives only in these three kinds; leaving them closes it, so it doesn't
    // reappear on a later visit.
    if (now != kKindRoom && now != kKindQuickMatch && now != kKindCharacter) {
        characterPage = 0;
        characterCursor = 0;
    }
    if (now != kKindLobbySelect)
        worldCursor = lobbyCursor = lobbyLevel = 0;
    // Stores the kind as the page left it. A change made inside a page therefore looks unchanged
    // to the next Run, which is why such pages reset cursor themselves.
    lastKind = now;
    // A page may already have ended the task, as the room page does after choosing its scene; the
    // steps below must not choose another.
    if (state == STATE_KILL)
        return;
    if (now == kKindLeave) {
        Close();
    } else if (now == kKindLobby) {
        // The lobby task takes over at the same priority. This test comes before the battle test,
        // but a battle that is already set is not lost: the lobby's own Run checks it as well.
        DEBUG_CNetworkLobbyFactory lobby;
        AddDebugTask(&lobby, priority);
        Close();
    } else if (NetworkFlow::GetInstance().onlineBattle != 0) {
        GetGameState()->nextScene = kSceneMainGame;
        Close();
    }
    OnlineMatchingStatus::GetInstance().m_MainPhaseRan = true;
}

void DEBUG_CNetwork::RunPage(int32_t kind)
{
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    switch (kind) {
    case kKindMenu:
        MenuPage();
        break;
    case kKindPlayerMenu: {
        Print(kTitleLine, kColourItem, "====PlayerMenuTop====");
        const int32_t r = SelectItem(kPlayerMenu, IsNetworkInputReady(), nullptr);
        if (r == 1)
            Push(kPushCreateRoom);
        else if (r == 2)
            Push(kPushSearchRoom);
        else if (r == 3)
            Push(kPushCheckInvite);
        else if (r == kNetReturn)
            Push(kPushReturn);
        break;
    }
    case kKindCreate: {
        Print(kTitleLine, kColourItem, "====PlayerCreate====");
        const int32_t r = SelectItem(kCreatePage, IsNetworkInputReady(), nullptr);
        if (r == 1) {
            // The request carries only its code, so the name and parameters have to be in the flow
            // state before Push.
            SetRoomName("CreateRoom");
            flow.roomParams[1] = 8;
            flow.roomParams[9] = 22;
            Push(kPushEnter);
        } else if (r == kNetReturn) {
            Push(kPushReturn);
        }
        break;
    }
    case kKindSearch: {
        Print(kTitleLine, kColourItem, "====PlayerSearch====");
        const int32_t r = SelectItem(kSearchPage, IsNetworkInputReady(), nullptr);
        if (r == 1) {
            Push(kPushEnter);
        } else if (r == 2) {
            // Opens the room update page locally, with no request. settingMode tells that page to
            // store the game type for the search and to come back here.
            settingMode = 1;
            NetworkFlow::SetFlowKind(kKindRoomUpdate);
            cursor = 0;
        } else if (r == kNetReturn) {
            Push(kPushReturn);
        }
        break;
    }
    case kKindSearchResult:
        SearchResultPage();
        break;
    case kKindRoom:
        // This kind has no menu: it selects the room match scene and ends the task at once.
        Print(kTitleLine, kColourItem, "====PlayerRoom====");
        GetGameState()->nextScene = kSceneRoomMatch;
        Close();
        break;
    case kKindRoomUpdate:
        RoomUpdatePage();
        break;
    case kKindQuickMatch:
        QuickMatchPage();
        break;
    case kKindCharacter:
        CharacterPage();
        break;
    case kKindMatchKind: {
        Print(kTitleLine, kColourItem, "====PlayerRoomUpdateInfo====");
        const int32_t r = SelectItem(kMatchKindPage, IsNetworkInputReady(), nullptr);
        // Choices 1 to 5 become 13 to 17. Return leaves matchKindRequest as it was but still
        // pushes the same request, since any non-zero result does.
        if (r >= 1 && r <= 5)
            flow.matchKindRequest = 12 + r;
        if (r != 0)
            Push(kPushEnter);
        break;
    }
    case kKindLobbySelect:
        LobbySelectPage();
        break;
    default:
        // Kinds 5, 10 and 12 have no page.
        break;
    }
}

void DEBUG_CNetwork::MenuPage()
{
    // Asked on every Run, so the same kind switches between the two tables as soon as the online
    // state changes.
    if (!NetworkFlow::IsOnline()) {
        Print(kTitleLine, kColourItem, "====MainMenu====");
        if (SelectItem(kOfflineMenu, IsNetworkInputReady(), nullptr) == 1)
            Push(kPushNetworkMode);
        return;
    }
    Print(kTitleLine, kColourItem, "====NetMenuTop====");
    const int32_t r = SelectItem(kOnlineMenu, IsNetworkInputReady(), nullptr);
    if (r == 1)
        Push(kPushPlayerMatch);
    else if (r == 2)
        Push(kPushQuickMatch);
}

// Serves two callers. With settingMode 0 it edits the room parameters and pushes a request; with
// settingMode 1 it was opened from the search page and goes back there without one.
void DEBUG_CNetwork::RoomUpdatePage()
{
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    Print(kTitleLine, kColourItem, "====PlayerRoomUpdateInfo====");
    const int32_t r = SelectItem(kRoomUpdatePage, IsNetworkInputReady(), nullptr);
    if (r == kNetReturn) {
        Push(kPushReturn);
        return;
    }
    // Also catches 0, so the code below runs only on a real choice. Choice 6 changes no parameter
    // and goes straight to the exit step.
    if (r < 1 || r > 9)
        return;
    int32_t* params = flow.roomParams;
    if (r <= 5) {
        (settingMode ? flow.searchGameType : params[0]) = r;
    } else if (r == 7) {
        params[7] = 27;
    } else if (r == 8) {
        SetRoomName("NewName");
        params[0] = 2;
        params[7] = 27;
        params[5] = 18;
        // Fills entries 8 to 13, so roomParams needs at least 14 elements.
        for (int32_t i = 8; i <= 13; ++i)
            params[i] = 22;
        params[4] = 20;
    } else if (r == 9) {
        params[0] = 5;
    }
    if (!settingMode) {
        Push(kPushCreateRoom);
    } else {
        // The way back is a local change of kind, so Run won't see it as a new page and the cursor
        // is reset here.
        NetworkFlow::SetFlowKind(kKindSearch);
        settingMode = 0;
        cursor = 0;
    }
}

void DEBUG_CNetwork::QuickMatchPage()
{
    // While the flow is busy the page neither draws nor reads keys, the cancel key included.
    if (NetworkFlow::IsBusy())
        return;
    Print(kTitleLine, kColourItem, "====QuickMatchMenuTop====");
    // Tested outside IsNetworkInputReady, so cancelling works even while an earlier request keeps
    // the ready word at 0. The return keeps the same key press from also reaching the item menu.
    if (IsKeyTrigger(0, 2, "") || IsKeyTrigger(1, 2, "")) {
        // The cancel key leaves the quick match without clearing the ready word.
        NetworkFlow::PushRequest(kPushQuickCancel);
        return;
    }
    switch (SelectItem(kQuickMatchPage, IsNetworkInputReady(), nullptr)) {
    case 2:
        Push(kPushEntry);
        break;
    case 3:
        Push(kPushSetting);
        break;
    case 4:
        // Only arms the list: CharacterPage draws nothing until the flow's kind becomes
        // kKindCharacter, and nothing then either if this is 0.
        characterPage = 1;
        characterCursor = 0;
        Push(kPushCharaSelect);
        break;
    case 5:
        characterPage = 0;
        Push(kPushGameTypeSelect);
        break;
    case kNetReturn:
        Push(kPushReturn);
        break;
    default:
        break;
    }
}

// Limits the table's count to 0 to 25, which bounds the indexes used into kCharacterIds: 40 gives
// 25, and a negative count gives 0, leaving just "Cancel" in the list.
int32_t DEBUG_CNetwork::OfferedCharacters() const
{
    const int32_t selectable = GetCharaDataTable()->selectableCount;
    return selectable < 0 ? 0 : selectable > 25 ? 25 : selectable;
}

// Draws and steers its own list instead of using SelectItem, so the ready word does not hold back
// its input.
void DEBUG_CNetwork::CharacterPage()
{
    if (!characterPage)
        return;
    const int32_t offered = OfferedCharacters();
    // The list and "Cancel" after it.
    const int32_t entries = offered + 1;
    for (int32_t i = 0; i < entries; ++i) {
        const uint32_t colour = i == characterCursor ? kColourCursor : kColourItem;
        if (i < offered)
            Printf(kFirstItemLine + i, colour, "chara %d", int(kCharacterIds[i]));
        else
            Print(kFirstItemLine + i, colour, "Cancel");
    }
    // Deciding closes the list in either case. On "Cancel", where the cursor equals offered, no
    // request is pushed.
    if (DebugPadsTrigger(2, kDecideMask) != 0) {
        characterPage = 0;
        if (characterCursor < offered) {
            const int32_t id = kCharacterIds[characterCursor];
            // The id goes to player 0 of the game state and to every own character of the flow
            // before the request that relies on it.
            GetGameState()->SetPlayerCharaId(0, id);
            for (int32_t& own : NetworkFlow::GetInstance().ownCharacters)
                own = id;
            Push(kPushEnter);
        }
    } else if (DebugPadsRepeat(2, kMaskUp)) {
        // "Cancel" is part of the wrap: with 25 characters there are 26 entries, and Up from entry
        // 0 lands on entry 25.
        characterCursor = characterCursor == 0 ? entries - 1 : characterCursor - 1;
    } else if (DebugPadsRepeat(2, kMaskDown)) {
        characterCursor = characterCursor + 1 >= entries ? 0 : characterCursor + 1;
    }
}

void DEBUG_CNetwork::SearchResultPage()
{
    // Built on the first call and kept, since the row texts must outlive each SelectItem call.
    static const SearchRows kRows;
    Print(kTitleLine, kColourItem, "====PlayerSearchResult====");
    const int32_t r = SelectItem(kRows.rows, IsNetworkInputReady(), nullptr);
    Printf(kTitleLine + 1, kColourItem, "results %d", int(NetworkFlow::GetSearchResultCount()));
    if (r >= 1 && r <= 20) {
        // Rows count from 1 and results from 0: "Room05" selects result 4.
        NetworkFlow::GetInstance().m_SelectedResult = r - 1;
        Push(kPushEnter);
    } else if (r == 30) {
        Push(kPushResearch);
    } else if (r == kNetReturn) {
        Push(kPushReturn);
    }
}

void DEBUG_CNetwork::LobbySelectPage()
{
    // The page shows the lobby data and takes no input.
    Print(kTitleLine, kColourItem, "====LobbySelect====");
    CNetworkLobbyData* lobby = CDummyNetworkLobbyData::GetInstance();
    const int32_t total = lobby->GetGrandTotal();
    // A negative total is shown as "--" instead of a number.
    if (total >= 0)
        Printf(kTitleLine + 1, kColourItem, "TotalMenberNum=%d", int(total));
    else
        Print(kTitleLine + 1, kColourItem, "TotalMenberNum=--");
    for (int32_t world = 0; world < CNetworkLobbyData::kRecordCount; ++world)
        Printf(kTitleLine + 2 + world, world == worldCursor ? kColourCursor : kColourItem, "World:%d",
               int(lobby->GetTotal(-1, world)));
}

int32_t DEBUG_CNetworkLobby::Push(int32_t code) { return PushFlowRequest(GetMenuName(), code); }

// Picks the menu by whether the own member is seated, handles leaving the lobby, then publishes
// the own position and draws. Closing doesn't return early, so the last Run still publishes and
// draws.
void DEBUG_CNetworkLobby::Run()
{
    if (!started) {
        started = 1;
        Push(kPushLobbyStart);
    }
    // The view cursor takes no keys: it stays where it starts.
    NetworkFlow::State& flow = NetworkFlow::GetInstance();
    CNetworkLobbyData* lobby = CDummyNetworkLobbyData::GetInstance();
    const int32_t own = lobby->FindOwnMember();
    LobbyMemberRecord* me = lobby->GetMember(own);
    // An own member that isn't found counts as standing.
    if (me && (me->flags & LobbyMemberRecord::kFlagSeated) != 0) {
        // Both tables share the cursor, and the standing one is longer. Sitting down with the
        // cursor on row 7 would otherwise point past the four seated rows.
        if (cursor > 3)
            cursor = 0;
        switch (SelectItem(kSeatedTable, IsNetworkInputReady(), nullptr)) {
        case 1:
            if ((me->flags & LobbyMemberRecord::kFlagPlaying) == 0)
                Push(kPushOk);
            break;
        case 2:
            // The same row withdraws one step at a time: a playing member cancels the play, and
            // one who is only seated stands up.
            Push((me->flags & LobbyMemberRecord::kFlagPlaying) != 0 ? kPushCancelPlaying : kPushStandUp);
            break;
        case 3:
            Push(kPushChat);
            break;
        case 4: {
            // The target is the member on the other side of the own cabinet.
            if (const LobbyMemberRecord* target = lobby->GetSeatedMember(me->cabinet, 1 - me->side)) {
                // The target's id is stored in two halves before the push; with nobody opposite,
                // nothing is sent.
                flow.chatTarget[0] = target->user.low;
                flow.chatTarget[1] = target->user.high;
                Push(kPushTargetChat);
            }
            break;
        }
        default:
            break;
        }
    } else {
        const int32_t r = SelectItem(kStandingTable, IsNetworkInputReady(), nullptr);
        if (r >= 1 && r <= 6) {
            flow.seatRequest = r - 1;
            Push(kPushJoin);
        } else if (r == 7) {
            Push(kPushChat);
        } else if (r == kNetReturn) {
            Push(kPushReturn);
        }
    }
    // A battle takes precedence over a changed kind, so the task goes to the game scene and not
    // back to the network menu.
    if (flow.onlineBattle != 0) {
        GetGameState()->nextScene = kSceneMainGame;
        Close();
    } else if (NetworkFlow::GetFlowKind() != DEBUG_CNetwork::kKindLobby) {
        DEBUG_CNetworkFactory network;
        AddDebugTask(&network, priority);
        Close();
    }
    // Starts from the current own state and replaces only the position, so the other fields are
    // published unchanged.
    LobbyOwnState ownState = lobby->GetOwnState();
    ownState.x = float(viewX);
    ownState.y = float(viewY);
    lobby->PublishOwnState(ownState);
    DrawMembers();
    DrawMessages();
}

// Keeps one view per member slot across frames, which lets the drawn position trail the reported
// one.
void DEBUG_CNetworkLobby::DrawMembers()
{
    CNetworkLobbyData* lobby = CDummyNetworkLobbyData::GetInstance();
    for (int32_t k = 0; k < kMembers; ++k) {
        MemberView& view = views[k];
        const LobbyMemberRecord* member = lobby->GetMember(k);
        if (!member || !member->present) {
            // Emptying the view clears occupied, so the next member in this slot is set up afresh.
            view = MemberView();
            continue;
        }
        // The key also detects a slot that passed to another member without being seen empty. The
        // new view starts at that member's position instead of moving there from the former one's.
        if (!view.occupied || view.serial != member->memberKey) {
            view = MemberView();
            view.occupied = 1;
            view.serial = member->memberKey;
            view.id[0] = view.shownId[0] = member->user.low;
            view.id[1] = view.shownId[1] = member->user.high;
            view.x = member->x;
            view.y = member->y;
        }
        view.targetX = member->x;
        view.targetY = member->y;
        if ((member->flags & LobbyMemberRecord::kFlagSeated) != 0) {
            // The seat only places the member: row and column are clamped to the rows drawn.
            const int32_t row = member->cabinet < 0 ? 0 : member->cabinet > 9 ? 9 : member->cabinet;
            const int32_t column = member->side < 0 ? 0 : member->side > 2 ? 2 : member->side;
            view.x = 32;
            // Three text lines per cabinet: cabinet 2, side 1 is at 200 + 16 * 7 = 312.
            view.y = 200 + 16 * (3 * row + column);
        } else if (member->own) {
            view.x = viewX;
            view.y = viewY;
        } else {
            // Moves by one unit per axis and Run: from 10 to a target of 13 takes three. A member
            // who stands up starts this walk from the seat's place.
            view.x += view.x < view.targetX ? 1 : view.x > view.targetX ? -1 : 0;
            view.y += view.y < view.targetY ? 1 : view.y > view.targetY ? -1 : 0;
        }
        // The own member is red and others green; playing adds full blue, which turns them magenta
        // and cyan.
        uint32_t colour = member->own ? 0xFFFF0000u : 0xFF00FF00u;
        if ((member->flags & LobbyMemberRecord::kFlagPlaying) != 0)
            colour |= 0xFFu;
        char text[32];
        // The high half is widened before the shift, as a 32-bit shift by 32 is undefined. High 1
        // and low 5 print 4294967301; the longest value has 20 digits and fits the buffer.
        std::snprintf(text, sizeof text, "%llu",
                      static_cast<unsigned long long>((uint64_t(view.shownId[1]) << 32) | view.shownId[0]));
        DrawLobbyText(text, float(view.x), float(view.y), colour);
    }
    for (int32_t group = 0; group < 10; ++group)
        for (int32_t i = 0; i < 4; ++i)
            DrawLobbyText(i == 0 ? "1P:" : "2P:", 0.0f, float(200 + group * (4 * 16 + 32) + i * 16), 0xFFFFFFFFu);
}

void DEBUG_CNetworkLobby::DrawMessages()
{
    // The lobby's messages are its members' latest chat lines; the own one is marked.
    CNetworkLobbyData* lobby = CDummyNetworkLobbyData::GetInstance();
    int32_t entry = 0;
    for (int32_t k = 0; k < kMembers; ++k) {
        const LobbyMemberRecord* member = lobby->GetMember(k);
        if (!member || !member->present || member->chat[0] == 0)
            continue;
        // entry counts only the lines drawn, so silent members leave no gaps: if just members 0
        // and 5 have chat, they appear at 70 and 102.
        const float y = float(70 + 32 * entry++);
        const uint32_t colour = member->own ? 0xFF0000FFu : 0xFFFFFFFFu;
        if (member->own)
            DrawLobbyText(">>", 0.0f, y, colour);
        char sender[32];
        std::snprintf(sender, sizeof sender, "%llu", static_cast<unsigned long long>(member->user.ToU64()));
        DrawLobbyText(sender, 30.0f, y, colour);
        // The chat line is at most 32 units and ends early only with a NUL.
        char16_t message[LobbyMemberRecord::kChatUnits + 1] = {};
        // The array has one zeroed unit more than a chat line, so a line that uses all its units
        // still ends with a NUL.
        for (int32_t u = 0; u < LobbyMemberRecord::kChatUnits && member->chat[u] != 0; ++u)
            message[u] = member->chat[u];
        DrawFontTextPlain(message, 330.0f, y, kFontLayer, 0, kFontDepth, colour);
    }
}
