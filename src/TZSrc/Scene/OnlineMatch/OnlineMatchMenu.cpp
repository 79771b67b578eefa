/*
 * Runs the online match menu frame by frame, from the quick-match and room-match choice down to
 * the room windows, the room-id entry and the list of found rooms. Begin builds the parts and
 * picks the first page from the match kind word or a running invitation, Update steps them until
 * it returns 1, and Release takes them down again. Key presses only choose a next page; a mode and
 * two timers carry the change out over the following frames. The menu speaks to the network flow
 * through request codes and reads its shared state back, and posting a request switches menu input
 * off there. The kind word outlives a visit, so it tells both the reason for leaving and the page
 * to open next time.
 */
#include "TZSrc/Scene/OnlineMatch/OnlineMatchMenu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Online/QXSTEAM_CNetworker.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowInvitation.h"
#include "TZSrc/Network/NetworkFlowSteps.h"
#include "TZSrc/Online/OnlineMatchMenuWords.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Roommatch/CreateRoomWindow.h"
#include "TZSrc/Scene/Roommatch/EnterRoomWindow.h"
#include "TZSrc/Scene/Roommatch/SearchResultWindow.h"
#include "TZSrc/Scene/Roommatch/SearchRoomWindow.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"
#include "TZSrc/System/GAME_CClassGenerator.h"
#include "TZSrc/TextEntry/GAMESTEAM_VirtualKeyboard.h"
#include "TZSrc/UI/ListCursor.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_MovieBackground.h"

namespace ui = Scene::Common::UI;
using Scene::EnterRoom::UI::gameEnterRoomWindowController;
using Scene::Roommatch::UI::gameCreateRoomWindowController;
using Scene::SearchRoom::UI::gameSearchRoomWindowController;
using Scene::SearchRoom::UI::SearchResultWindow;
using namespace NetworkFlow;

namespace {

using M = OnlineMatchMenu;

enum Key : int32_t { kKeyDecide = 1, kKeyBack = 2, kKeySearchAgain = 11 };
constexpr int32_t kMenuMusicRequest = 0;
constexpr uint8_t kBackgroundAlpha = 128;
// The flow's step from which the menu only watches (its matches and rooms run).
constexpr int32_t kFlowMenuWatchFrom = 13;
// The flow kinds of a finished room search: rooms listed, or the empty list.
constexpr int32_t kFlowKindResults = 4;
constexpr int32_t kFlowKindNoResults = 5;
// The search conditions of a room-id search (the flow's search codes).
constexpr int32_t kIdSearchCodes[7] = {1, 6, 8, 14, -1, 19, -1};

// Scene-script entry names by object index, so the order has to match the kObj constants. The null
// at index 4 has no entry: CreateObject returns early for it and its id stays 0.
constexpr const char* kObjectNames[M::kObjects] = {"VANTO_MatchSelect", "VANTO_QuickMatchSelect",
                                                   "VANTO_MatchSelectOne", "RoomMatchSelect", nullptr,
                                                   "CreateRoomPopup", "Header", "GuideCharacter", "BG",
                                                   "Tutorial"};
// Indexed by the item of the game cursor, as are kGameLines, kGameTypes and kCompetitions, so the
// four tables must keep one order. Item 1 gives the basket movie, the basket line, game type 3 and
// competition 15.
constexpr const char* kMovies[4] = {"match_run_1280", "match_basket_1280", "match_dodge_1280", "match_didaz_1280"};
constexpr const char* kMatchLines[2] = {"GC_Online_Match_0", "GC_Online_Match_1"};
constexpr const char* kEventLines[2] = {"GC_EventSelect_All", "GC_EventSelect_One"};
constexpr const char* kGameLines[4] = {"GC_GameSelect_Run", "GC_GameSelect_Basket", "GC_GameSelect_Dodge",
                                       "GC_GameSelect_Didaz"};
// The game cursor's items: game type and the flow's competition code.
constexpr int32_t kGameTypes[4] = {1, 3, 2, 4};
constexpr int32_t kCompetitions[4] = {14, 15, 16, 17};
// The all-events series, in the order it is played.
constexpr int32_t kAllEvents[GameState::kEventCount] = {3, 2, 4, 1};
constexpr int32_t kCompetitionAll = 13;

// Set through SetKeyboard and preferred over the class generator's keyboard while it is not null.
// Nothing here deletes it.
GAME_VirtualKeyboard* g_keyboard = nullptr;

// May return null when neither source has a keyboard, so the result is tested at each use.
GAME_VirtualKeyboard* Keyboard()
{
    if (g_keyboard)
        return g_keyboard;
    GAME_CClassGenerator* generator = GetClassGenerator();
    return generator ? generator->GetVirtualKeyboard() : nullptr;
}

bool MenuKey(int32_t key) { return IsKeyTrigger(GAME_MENU_PAD, key, ""); }

// The flow step at which kRequestQuickMatchBack is posted. Until it is reached, Begin and
// UpdateFrame keep the request pending.
bool AtRankMenu()
{
    const State& s = GetInstance();
    return s.flow == NETFLOW_RANKMATCH && s.step == STEP_RANK_MENU;
}

// The same for kRequestRoomMatch on the way back to the room page: it is posted only from the
// flow's idle menu step.
bool AtMenuIdle()
{
    const State& s = GetInstance();
    return s.flow == NETFLOW_MENU && s.step == STEP_MENU_IDLE;
}

// Looks at the step alone, whatever flow is running. UpdateFrame uses it both to start leaving
// and, once the fade is over, to finish.
bool AtLeaveStep()
{
    const int32_t step = GetInstance().step;
    return step == kStepLeaveWait || step == kStepLeaveEnd;
}

// The invited lobby's session word: low 4 bits quick match (0) or room (1), bits 4-7 the
// events of a quick match.
uint32_t InvitedSessionWord()
{
    // Without a networker the word is 0, which Begin reads as a quick match with event code 0, and
    // that code sets up no match.
    const QXSTEAM_CNetworker* networker = QXSTEAM_CNetworker::GetInstance();
    return networker ? networker->GetAcceptedJoinRequest().sessionFlags : 0u;
}

// The item of a cursor; an index past its list is a broken invariant of the menu.
int32_t ItemOf(const ui::ListCursor* cursor)
{
    // A cursor that does not exist, before Build or after Release, reads as item 0, so the choice
    // getters can be called at any time but then report the first item.
    if (!cursor)
        return 0;
    if (cursor->current < 0 || cursor->current >= cursor->Count()) {
        std::fprintf(stderr, "onlinematch: cursor position %d outside its %d items\n", cursor->current,
                     cursor->Count());
        return 0;
    }
    return cursor->CurrentItem();
}

bool IsAllowedRoomIdUnit(char16_t unit)
{
    // The list ends at its zero unit, so a zero unit itself is never accepted.
    for (const char16_t* a = GAMESTEAM_VirtualKeyboard::kAllowedCharacters; *a; ++a)
        if (*a == unit)
            return true;
    return false;
}

} // namespace

// What one visit needs. Build makes each part only if it is missing and Release drops them all;
// Built looks at the header alone and lets it stand for the whole set.
struct OnlineMatchMenu::Impl {
    std::unique_ptr<ui::game_MenuHeader> header;
    std::unique_ptr<ui::game_MenuFooter> footer;
    std::unique_ptr<ui::game_MenuBackground> background;
    std::unique_ptr<ui::game_TutorialOnlineMatch> tutorial;
    int32_t objects[kObjects] = {};
    // Holds a single index, the object that goes when the object timer runs out. A later Drop
    // replaces an index still waiting here.
    int32_t objectToRemove = kNoObject;
    ui::game_MovieBackground movie;
    bool movieSetUp = false;
    std::unique_ptr<gameCreateRoomWindowController> create;
    std::unique_ptr<gameSearchRoomWindowController> search;
    std::unique_ptr<gameEnterRoomWindowController> enter;
    std::unique_ptr<SearchResultWindow> results;
    // The page in effect. nextPage is where a running change leads, and notedPage is the last one
    // logged, so Update prints a page once on arrival.
    int32_t page = kPageTop;
    int32_t notedPage = kPageTop;
    int32_t nextPage = kPageTop;
    // The stage of a page change. A normal one runs kModeDecided, kModeSwitch, kModeSettle,
    // kModeInput; kModeSwitchNow goes from the key press to the switch and straight back to input.
    int32_t mode = kModeLeaveCheck;
    int32_t previousMode = kModeLeaveCheck;
    // Counts frames up to its limit, and the windows, page changes and keys all wait until it gets
    // there. The object timer below runs beside it and only delays the deletion of objectToRemove.
    int32_t timer = 0, timerLimit = 0;
    int32_t objectTimer = 0, objectTimerLimit = 0;
    // Set to ask for the idle line of the page. It stays set until SpeakIdle has found a line, so
    // a request made in the middle of a page change is not lost.
    int32_t speak = 0;
    // Handed to the virtual keyboard as its text buffer, so it must stay in place while the
    // keyboard is attached; Release detaches it. The extra unit is the terminator.
    char16_t roomId[kRoomIdUnits + 1] = {};
    // Not 0 from a confirmed room id until the player is back on the room page. It decides which
    // object the result page removes and where the back key leads from there.
    int32_t idSearch = 0;
    int32_t keyboardResult = kKeyboardNone;
    std::unique_ptr<ui::ListCursor> matchCursor, roomCursor, eventCursor, gameCursor;
    // Requests the flow's ring had no place for, oldest first.
    std::deque<int32_t> held;

    bool Built() const { return header != nullptr; }
    void Build(OnlineMatchMenu& menu);
    int32_t Update(OnlineMatchMenu& menu);
    void UpdateInput(OnlineMatchMenu& menu);
    void SwitchPage(OnlineMatchMenu& menu);
    void CreateObject(int32_t index, int32_t layer = -1);
    void Drop(int32_t index);
    void DeleteObject(int32_t index);
    void Speak(const char* line);
    void SpeakIdle(int32_t kind);
    void BackToRoomPage(Scene::Roommatch::UI::RoomWindowController& controller);
    void StartTimer(int32_t limit)
    {
        timer = 0;
        timerLimit = limit;
    }
    void StartObjectTimer(int32_t limit)
    {
        objectTimer = 0;
        objectTimerLimit = limit;
    }
    void ShowResults(bool changeHeader);
    void UpdateRoomIdEntry(OnlineMatchMenu& menu);
};

// ---- The record ------------------------------------------------------------------------------

OnlineMatchMenu::OnlineMatchMenu() : m_impl(std::make_unique<Impl>()) {}
// Defaulted here and not in the class, because destroying m_impl needs the complete Impl.
OnlineMatchMenu::~OnlineMatchMenu() = default;

// Created on the first call and kept until the program ends, so a visit is ended by Release and
// not by the destructor.
OnlineMatchMenu& GetOnlineMatchMenu()
{
    static OnlineMatchMenu menu;
    return menu;
}

// The word lives outside Impl and Release leaves it alone: the kind stored by StartLeaving is
// still there when the next Begin reads it.
int32_t& OnlineMatchMenu::MatchKindWord() { return GetOnlineMatchMenuWords().Mode(); }

// Null goes back to the keyboard of the class generator.
void OnlineMatchMenu::SetKeyboard(GAME_VirtualKeyboard* keyboard) { g_keyboard = keyboard; }

bool OnlineMatchMenu::IsBuilt() const { return m_impl->Built(); }
int32_t OnlineMatchMenu::GetPage() const { return m_impl->page; }
int32_t OnlineMatchMenu::GetNextPage() const { return m_impl->nextPage; }
int32_t OnlineMatchMenu::GetMode() const { return m_impl->mode; }
int32_t OnlineMatchMenu::GetPreviousMode() const { return m_impl->previousMode; }
int32_t OnlineMatchMenu::GetMatchChoice() const { return ItemOf(m_impl->matchCursor.get()); }
int32_t OnlineMatchMenu::GetRoomChoice() const { return ItemOf(m_impl->roomCursor.get()); }
int32_t OnlineMatchMenu::GetEventChoice() const { return ItemOf(m_impl->eventCursor.get()); }
int32_t OnlineMatchMenu::GetGameChoice() const { return ItemOf(m_impl->gameCursor.get()); }
int32_t OnlineMatchMenu::GetTimer() const { return m_impl->timer; }
int32_t OnlineMatchMenu::GetTimerLimit() const { return m_impl->timerLimit; }
// Returns 0 both for an index out of range and for an object that does not exist at the moment.
int32_t OnlineMatchMenu::GetObjectId(int32_t index) const
{
    return index >= 0 && index < kObjects ? m_impl->objects[index] : 0;
}
int32_t OnlineMatchMenu::GetObjectToRemove() const { return m_impl->objectToRemove; }
int32_t OnlineMatchMenu::GetKeyboardResult() const { return m_impl->keyboardResult; }
bool OnlineMatchMenu::IsRoomIdEmpty() const { return m_impl->roomId[0] == 0; }
const char16_t* OnlineMatchMenu::GetRoomId() const { return m_impl->roomId; }
bool OnlineMatchMenu::IsIdSearch() const { return m_impl->idSearch != 0; }
bool OnlineMatchMenu::IsTutorialActive() const { return m_impl->tutorial && m_impl->tutorial->active != 0; }
int32_t OnlineMatchMenu::HeldRequestCount() const { return int32_t(m_impl->held.size()); }
gameCreateRoomWindowController* OnlineMatchMenu::GetCreateRoomController() const { return m_impl->create.get(); }
gameSearchRoomWindowController* OnlineMatchMenu::GetSearchRoomController() const { return m_impl->search.get(); }
gameEnterRoomWindowController* OnlineMatchMenu::GetEnterRoomController() const { return m_impl->enter.get(); }
SearchResultWindow* OnlineMatchMenu::GetSearchResultWindow() const { return m_impl->results.get(); }
ui::game_MovieBackground* OnlineMatchMenu::GetMovieBackground() const
{
    // The movie is a plain member and always exists, so the flag decides: callers get null before
    // Build and after Release.
    return m_impl->movieSetUp ? &m_impl->movie : nullptr;
}
ui::game_MenuBackground* OnlineMatchMenu::GetMenuBackground() const { return m_impl->background.get(); }
ui::game_MenuHeader* OnlineMatchMenu::GetMenuHeader() const { return m_impl->header.get(); }
ui::game_MenuFooter* OnlineMatchMenu::GetMenuFooter() const { return m_impl->footer.get(); }
ui::game_TutorialOnlineMatch* OnlineMatchMenu::GetTutorial() const { return m_impl->tutorial.get(); }

// Takes a position in the list, not an item. Pages without a cursor are ignored, and so is a call
// made before Build.
void OnlineMatchMenu::SetChoice(int32_t page, int32_t position)
{
    ui::ListCursor* cursor = page == kPageTop     ? m_impl->matchCursor.get()
                             : page == kPageEvent ? m_impl->eventCursor.get()
                             : page == kPageGame  ? m_impl->gameCursor.get()
                             : page == kPageRoom  ? m_impl->roomCursor.get()
                                                  : nullptr;
    if (cursor)
        cursor->SetPosition(position);
}

// This gates more than the keys. Impl::Update runs its mode step behind it, so after a request the
// page change itself waits until menuInputEnabled is set again, which nothing in this code does.
bool OnlineMatchMenu::IsInputAllowed()
{
    return GetInstance().menuInputEnabled != 0 && !NetworkFlow::IsBusy() && GetMatchKind() <= kKindNone &&
           !IsTutorialActive();
}

// These four only mark the page. Impl::Update acts on the mark once no window is showing any more,
// and the window's UI is released there.
void OnlineMatchMenu::NotifyCreateRoomClosed() { m_impl->page = kPageCreateClosed; }
void OnlineMatchMenu::NotifySearchRoomClosed() { m_impl->page = kPageSearchClosed; }
void OnlineMatchMenu::NotifyEnterRoomClosed() { m_impl->page = kPageEnterClosed; }
void OnlineMatchMenu::NotifySearchStarted() { m_impl->page = kPageSearching; }

// Input goes off whether or not the request could be sent. While older requests are held, a new
// one joins them without trying the ring, or it would overtake them. False means held for later,
// not lost.
bool OnlineMatchMenu::PostRequest(int32_t code)
{
    GetInstance().menuInputEnabled = 0;
    if (m_impl->held.empty() && NetworkFlow::PushRequest(code) != 0) {
        std::fprintf(stderr, "onlinematch: request %d\n", code);
        return true;
    }
    std::fprintf(stderr, "onlinematch: request %d held (the flow's ring is full)\n", code);
    m_impl->held.push_back(code);
    return false;
}

void OnlineMatchMenu::FlushHeldRequests()
{
    while (!m_impl->held.empty()) {
        // The front entry is removed only after a successful push, so a refused one keeps its
        // place and is tried again on a later frame.
        if (NetworkFlow::PushRequest(m_impl->held.front()) == 0)
            return;
        std::fprintf(stderr, "onlinematch: request %d\n", m_impl->held.front());
        m_impl->held.pop_front();
    }
}

// ---- Quick-match settings --------------------------------------------------------------------

void OnlineMatchMenu::SetUpAllEventsMatch()
{
    GameState& game = *GetGameState();
    GameEventRules& events = game.eventRules[0];
    // Clears every slot first, so no game type of an earlier match setting is left behind.
    std::memset(&events, 0, sizeof events);
    game.match.seriesKind = 2;
    for (int32_t event = 0; event < GameState::kEventCount; ++event) {
        // The slot number is the order of play. Slot 0 gets game type 3 and slot 3 gets game type
        // 1, and the default rules go to the same slot so that the two agree.
        events.gameTypes[event] = kAllEvents[event];
        game.SetDefaultMatchRules(event, kAllEvents[event]);
    }
    game.ClearResultCounters();
    game.currentEvent = 0;
    GetInstance().selectedCompetition = kCompetitionAll;
    std::fprintf(stderr, "onlinematch: quick match of all events\n");
}

void OnlineMatchMenu::SetUpOneEventMatch(int32_t item)
{
    // A negative item stands for the present choice of the game cursor. After the clamp, item 2
    // gives game type 2 and competition 16.
    if (item < 0)
        item = GetGameChoice();
    item = std::clamp(item, 0, 3);
    GameState& game = *GetGameState();
    GameEventRules& events = game.eventRules[0];
    std::memset(&events, 0, sizeof events);
    game.match.seriesKind = 1;
    // Only slot 0 is filled; the others stay 0 from the memset above.
    events.gameTypes[0] = kGameTypes[item];
    game.SetDefaultMatchRules(0, kGameTypes[item]);
    game.currentEvent = 0;
    GetInstance().selectedCompetition = kCompetitions[item];
    std::fprintf(stderr, "onlinematch: quick match of game %d\n", kGameTypes[item]);
}

// ---- A visit ---------------------------------------------------------------------------------

void OnlineMatchMenu::StartMusic()
{
    FadeInAll(20);
    // Music that is already playing goes on without a restart when the player comes back to the
    // menu. Otherwise it starts at volume 50 and is then faded up to 100.
    if (!IsBgmPlaying()) {
        PlayMappedSlotById(kMenuMusicRequest, nullptr, nullptr, kMenuMusicRequest, 100);
        FadeBgmVolume(50, 0);
        FadeBgmVolume(100, 10);
    }
}

// Leaving takes several frames: this stores the kind and starts the fade, and Update returns 1
// only on a later frame, so the parts must stay alive until then.
void OnlineMatchMenu::StartLeaving(int32_t kind)
{
    m_leaving = 1;
    MatchKindWord() = kind;
    ShowLoadingFade();
}

void OnlineMatchMenu::Begin()
{
    m_leaving = m_inviteWait = m_requestPending = m_inviteRoomState = 0;
    int32_t& kind = MatchKindWord();
    // Both kinds open the menu like a fresh visit. This has to come before Build, which chooses
    // the first page by the kind.
    if (kind == kKindTeamSelectBack || kind == kKindTakenOver)
        kind = kKindNone;
    m_impl->Build(*this);
    State& flow = GetInstance();
    Impl& m = *m_impl;
    if (flow.invitationState == kInviteIdle) {
        if (kind == kKindQuickMatch) {
            // A new header starts with the top page's image, so that one is taken off before the
            // image of the page being returned to goes on.
            m.header->PopImage();
            m.header->PushImage("Online_HeaderText_01.hip");
            if (AtRankMenu())
                PostRequest(kRequestQuickMatchBack);
            else
                m_requestPending = 1;
        } else if (kind == kKindRoomCreated || kind == kKindRoomEntered) {
            m.header->PopImage();
            m.header->PushImage("Online_HeaderText_02.hip");
            if (AtMenuIdle())
                PostRequest(kRequestRoomMatch);
            else
                m_requestPending = 1;
        }
        StartMusic();
        // While a request is pending the kind has to stay, because UpdateFrame picks the request
        // to post by it.
        if (!m_requestPending)
            kind = kKindNone;
    } else {
        // For example, 0x30 has lobby 0 and events 3: a quick match of one event, set up below as
        // item 2.
        const uint32_t word = InvitedSessionWord();
        const int32_t lobby = int32_t(word & 0xF);
        const int32_t events = int32_t((word >> 4) & 0xF);
        const int32_t state = flow.invitationState;
        if (lobby == 0) {
            // With an error or an open question the player stays in this menu, so it starts as
            // usual. In any other state the visit is already on its way out to the quick match.
            if (state == kInviteError || state == kInviteAsking) {
                StartMusic();
                kind = kKindNone;
            } else {
                // Set directly, without the loading fade of StartLeaving.
                m_leaving = 1;
                kind = kKindQuickMatch;
            }
        } else if (lobby == 1) {
            if (state == kInviteError || state == kInviteAsking) {
                if (state == kInviteError && flow.m_RoomLeft != 0) {
                    m.header->PopImage();
                    m.header->PushImage("Online_HeaderText_02.hip");
                    if (AtMenuIdle())
                        PostRequest(kRequestRoomMatch);
                    else
                        m_requestPending = 1;
                }
                if (!m_requestPending)
                    kind = kKindNone;
            } else {
                // Joining an invited room goes on while the menu is up. UpdateInvitation follows
                // it and leaves only once the flow is in a room match.
                m_inviteWait = 1;
                kind = kKindNone;
            }
            StartMusic();
        }
        if (kind == kKindQuickMatch) {
            // The codes 2 to 5 follow the game types 1 to 4, while the argument is a cursor item,
            // so codes 3 and 4 cross over: code 3 is item 2 (type 2) and code 4 is item 1 (type
            // 3).
            switch (events) {
            case 1:
                SetUpAllEventsMatch();
                break;
            case 2:
                SetUpOneEventMatch(0);
                break;
            case 3:
                SetUpOneEventMatch(2);
                break;
            case 4:
                SetUpOneEventMatch(1);
                break;
            case 5:
                SetUpOneEventMatch(3);
                break;
            default:
                break;
            }
        }
    }
    std::fprintf(stderr, "onlinematch: menu on page %d (kind %d)\n", m.page, int32_t(kind));
}

void OnlineMatchMenu::Impl::CreateObject(int32_t index, int32_t layer)
{
    // An id of 0 means the object is absent. An existing object is kept as it is, so a repeated
    // call creates no second one and does not change its layer.
    if (objects[index] != 0 || !kObjectNames[index])
        return;
    GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(kObjectNames[index], 0, 0);
    if (!object) {
        // The id stays 0, so the menu carries on without the object and a later call tries again.
        std::fprintf(stderr, "onlinematch: the scene script has no entry \"%s\"\n", kObjectNames[index]);
        return;
    }
    // The default of -1 keeps the layer the new object came with.
    if (layer >= 0)
        object->renderLayer = layer;
    objects[index] = object->id;
}

// Deletes at once, and does nothing but keep the id at 0 when the object is absent.
void OnlineMatchMenu::Impl::DeleteObject(int32_t index)
{
    if (objects[index] != 0)
        GAME_CETCManager::GetInstance().DeleteObjectByID(objects[index]);
    objects[index] = 0;
}

// Only marks the object, so the old page stays visible while the new one comes in. The object
// timer has to be started in the same frame, or the next update deletes the object without a
// delay.
void OnlineMatchMenu::Impl::Drop(int32_t index)
{
    if (objects[index] != 0)
        objectToRemove = index;
}

void OnlineMatchMenu::Impl::Speak(const char* line)
{
    if (!footer || !line)
        return;
    ui::game_GuideCharacter& guide = footer->GetGuideCharacter();
    // Stops the line being spoken, so a quick run of cursor moves ends on the line of the last
    // item.
    guide.StopVoice();
    guide.Speak(line, 0);
}

void OnlineMatchMenu::Impl::SpeakIdle(int32_t kind)
{
    const char* line = nullptr;
    // On a return from a match or a room the kind decides the line. Otherwise the page does, but
    // only in kModeInput, when nextPage has been reached.
    if (kind == kKindQuickMatch)
        line = "GC_EventSelect_Idle";
    else if (kind == kKindRoomCreated || kind == kKindRoomEntered)
        line = "GC_Online_Match_Default";
    else if (mode == kModeInput) {
        // Indexed by page number directly, so the pages from kPageTop to kPageRoom must be 0 to 3
        // in the order top, event, game, room.
        static constexpr const char* kIdle[4] = {"GC_Online_Match_Default", "GC_EventSelect_Idle",
                                                 "GC_GameSelect_Idle", "GC_Online_Room_Default"};
        if (nextPage >= kPageTop && nextPage <= kPageRoom)
            line = kIdle[nextPage];
    }
    if (!line)
        return;
    // The early return above leaves the speak flag set, so the line is looked for again on the
    // next frame.
    Speak(line);
    speak = 0;
}

void OnlineMatchMenu::Impl::Build(OnlineMatchMenu& menu)
{
    // Page, mode, timers and the room id are reset on each call, while the header, cursors,
    // windows and movies are made only if missing.
    const int32_t kind = menu.GetMatchKind();
    if (kind == kKindQuickMatch) {
        CreateObject(kObjQuickMatchSelect);
        page = nextPage = kPageEvent;
    } else if (kind == kKindRoomCreated || kind == kKindRoomEntered) {
        CreateObject(kObjRoomMatchSelect);
        page = nextPage = kPageRoom;
    } else {
        CreateObject(kObjMatchSelect);
        page = nextPage = kPageTop;
    }
    notedPage = page;
    mode = previousMode = kModeLeaveCheck;
    for (int32_t index : {kObjHeader, kObjGuideCharacter, kObjBackground, kObjTutorial})
        CreateObject(index);

    if (!header) {
        header = std::make_unique<ui::game_MenuHeader>();
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        const void* list = buffers.GetBuffer(kSlotHeaderDatabase);
        const int32_t size = buffers.GetSize(kSlotHeaderDatabase);
        // A missing buffer counts as size 0, and a negative size is raised to 0 before the cast,
        // where -1 would turn into a huge unsigned number.
        header->Setup("Online_HeaderText_00.hip", list, list ? size_t(std::max(size, 0)) : 0,
                      "ui_headerimage_database");
    }
    if (!footer) {
        footer = std::make_unique<ui::game_MenuFooter>();
        footer->Initialize(1, nullptr, nullptr);
        footer->ClearGuides();
        footer->AddGuide("GB_Return", 2);
        footer->AddGuide("GB_Decide", 0);
        footer->LayoutGuides();
        footer->SetGuideCharacterVisible(true);
        speak = 1;
    }
    if (!background) {
        background = std::make_unique<ui::game_MenuBackground>();
        background->Load(kBackgroundAlpha);
        background->SetMode(ui::game_MenuBackground::kMaskNone);
    }
    if (!tutorial) {
        tutorial = std::make_unique<ui::game_TutorialOnlineMatch>();
        tutorial->Setup();
        // The tutorial opens by itself only while its topic flag is unset and no invitation is
        // running, since an active tutorial blocks the menu's input.
        if (!CSaveDataManager::GetInstance()->IsFlagSet(int32_t(tutorial->topicFlag)) &&
            GetInstance().invitationState == kInviteIdle)
            tutorial->Open();
    }

    auto setupCursor = [](std::unique_ptr<ui::ListCursor>& cursor, std::vector<int32_t> items,
                          ui::ListCursor::ChangeCallback moved) {
        // An existing cursor keeps its position, so a choice lasts until Release.
        if (cursor)
            return;
        cursor = std::make_unique<ui::ListCursor>();
        cursor->SetItems(std::move(items));
        cursor->pageSize = 5;
        cursor->mode = ui::ListCursor::kVertical;
        cursor->onChanged = std::move(moved);
    };
    auto moveSound = [](int32_t from, int32_t to) {
        // A callback with the same position twice makes no sound.
        if (from != to)
            PlaySeCursor();
    };
    setupCursor(matchCursor, {0, 1}, moveSound);
    setupCursor(roomCursor, {0, 1, 2}, moveSound);
    setupCursor(eventCursor, {0, 1}, moveSound);
    // Capturing this is possible because Impl owns the cursor, so the callback goes away together
    // with it. The movie follows the cursor here, and SwitchPage picks the one to start with.
    setupCursor(gameCursor, {0, 1, 2, 3}, [this](int32_t from, int32_t to) {
        if (from == to)
            return;
        PlaySeCursor();
        if (to >= 0 && to < 4)
            movie.ChangeMovie(kMovies[to]);
    });

    if (!create)
        create = std::make_unique<gameCreateRoomWindowController>(menu);
    if (!search)
        search = std::make_unique<gameSearchRoomWindowController>(menu);
    if (!enter)
        enter = std::make_unique<gameEnterRoomWindowController>(menu);
    if (!results)
        results = std::make_unique<SearchResultWindow>();
    if (!movieSetUp) {
        movie.Initialize(682.667f, 384.0f, 1, 1, 1);
        for (const char* name : kMovies)
            movie.AddMovie(name);
        movieSetUp = true;
    }
    // Holds windows and keys back for the first frames, while the header, footer and background
    // already run.
    StartTimer(kEntryTimer);
    StartObjectTimer(0);
    idSearch = 0;
    std::memset(roomId, 0, sizeof roomId);
    keyboardResult = kKeyboardNone;
}

void OnlineMatchMenu::Release()
{
    Impl& m = *m_impl;
    if (m.header)
        m.header->Release();
    m.header.reset();
    if (m.footer)
        m.footer->Reset();
    m.footer.reset();
    m.background.reset();
    if (m.tutorial)
        m.tutorial->Release();
    m.tutorial.reset();
    m.matchCursor.reset();
    m.roomCursor.reset();
    m.eventCursor.reset();
    m.gameCursor.reset();
    // The keyboard was given the room-id buffer, so it has to let go of it before the buffer is
    // cleared below.
    if (GAME_VirtualKeyboard* keyboard = Keyboard())
        keyboard->Detach(m.roomId);
    m.create.reset();
    m.search.reset();
    m.enter.reset();
    m.results.reset();
    // Deletes immediately, including an object still waiting for its timer.
    for (int32_t index = 0; index < kObjects; ++index)
        m.DeleteObject(index);
    std::memset(m.roomId, 0, sizeof m.roomId);
    m.objectToRemove = kNoObject;
    if (m.movieSetUp) {
        m.movie.Stop();
        m.movie.Release();
        m.movieSetUp = false;
    }
    // Requests not yet sent are dropped, so they do not reach the flow in a later visit.
    m.held.clear();
}

void OnlineMatchMenu::DrawSearchResultOverlay()
{
    Impl& m = *m_impl;
    if (m.results && (m.page == kPageResults || m.page == kPageNoResults) && m.results->IsShown())
        m.results->DrawAt(0.0f, kOverlayLayer);
}

// ---- A frame ---------------------------------------------------------------------------------

int32_t OnlineMatchMenu::Update()
{
    // Before Begin and after Release there are no parts to step, and 0 reports a visit that is not
    // finished.
    if (!IsBuilt())
        return 0;
    const int32_t finished = UpdateFrame();
    // Each page the menu reaches, for whoever follows a run.
    if (m_impl->page != m_impl->notedPage) {
        m_impl->notedPage = m_impl->page;
        std::fprintf(stderr, "onlinematch: page %d\n", m_impl->page);
    }
    return finished;
}

int32_t OnlineMatchMenu::UpdateFrame()
{
    const bool online = NetworkFlow::IsOnline();
    if (m_leaving) {
        // After the fade, the flow must also have reached a leave step or be offline. Failing
        // that, the code runs on, and UpdateInvitation may still end the visit.
        if (IsFadeFinished() && (AtLeaveStep() || !online))
            return 1;
    } else if (AtLeaveStep() || !online) {
        // The flow leaves the online mode (or has left it): back to the main menu.
        FadeTaskTable::GetInstance()->enable = 1;
        StartLeaving(kKindMainMenu);
        return 0;
    }
    // Returns before the flush, so held requests wait as well until the flow number is below this
    // limit again.
    if (online && GetInstance().flow >= kFlowMenuWatchFrom)
        return 0;
    // Comes before anything that may post in this frame, so older requests go out first.
    FlushHeldRequests();
    int32_t& kind = MatchKindWord();
    // The whole menu stands still here until the flow arrives at the step that can take the
    // request. Setting the kind to kKindNone then opens the input, which IsInputAllowed keeps shut
    // for higher kinds.
    if (m_requestPending) {
        if (kind == kKindQuickMatch && AtRankMenu()) {
            PostRequest(kRequestQuickMatchBack);
            kind = kKindNone;
            m_requestPending = 0;
        } else if ((kind == kKindRoomCreated || kind == kKindRoomEntered) && AtMenuIdle()) {
            PostRequest(kRequestRoomMatch);
            kind = kKindNone;
            m_requestPending = 0;
        }
        return 0;
    }
    if (m_impl->Update(*this) == 1 && !m_leaving && !m_inviteWait) {
        // A created or entered room does not leave yet. It waits for the flow in the test below,
        // and what remains besides the quick match is the way to the main menu.
        const int32_t page = m_impl->page;
        if (page == kPageLeaveQuickMatch)
            StartLeaving(kKindQuickMatch);
        else if (page != kPageRoomCreated && page != kPageRoomEntered)
            StartLeaving(kKindMainMenu);
    }
    // The window's yes only sets the page. The leave starts on the frame where the flow itself
    // reports a room match, which can be many frames later.
    if (kind <= kKindNone && NetworkFlow::IsRoomMatch() && !m_leaving) {
        if (m_impl->page == kPageRoomCreated)
            StartLeaving(kKindRoomCreated);
        else if (m_impl->page == kPageRoomEntered)
            StartLeaving(kKindRoomEntered);
    }
    return UpdateInvitation();
}

int32_t OnlineMatchMenu::UpdateInvitation()
{
    State& flow = GetInstance();
    // While m_inviteWait is set, idle means the invitation has run its course: either the flow is
    // in the room and the menu leaves, or the join had failed and the menu goes on normally.
    if (flow.invitationState == kInviteIdle) {
        if (m_inviteWait) {
            if (NetworkFlow::IsRoomMatch()) {
                m_inviteRoomState = 1;
                StartLeaving(kKindRoomEntered);
                flow.menuInputEnabled = 0;
                m_inviteWait = 0;
            }
            if (m_inviteRoomState == 2)
                m_inviteWait = 0;
            return 0;
        }
        // The normal end of a visit: 1 on the first frame where leaving has begun and its fade is
        // over.
        return m_leaving && IsFadeFinished() ? 1 : 0;
    }
    if (m_inviteWait) {
        if (flow.invitationState == kInviteWaitJoin) {
            PostRequest(kRequestInviteJoin);
            flow.menuInputEnabled = 0;
        } else if (flow.invitationState == kInviteJoinFailed) {
            // The failure is only noted. The wait ends above, once the invitation state is idle
            // again.
            m_inviteRoomState = 2;
        }
        return 0;
    }
    // Without a room to wait for, an invitation that is ready to join ends the visit right away,
    // whether or not a fade has finished.
    return flow.invitationState == kInviteWaitJoin ? 1 : 0;
}

void OnlineMatchMenu::Impl::BackToRoomPage(Scene::Roommatch::UI::RoomWindowController& controller)
{
    page = kPageRoom;
    CreateObject(kObjRoomMatchSelect);
    speak = 1;
    mode = kModeSettle;
    StartTimer(kBackToRoomTimer);
    // With a limit of 1 the popup survives this frame and is deleted in the next update, when the
    // room page's object already exists.
    StartObjectTimer(1);
    objectToRemove = kObjCreateRoomPopup;
    controller.ReleaseWindowUI();
}

void OnlineMatchMenu::Impl::ShowResults(bool changeHeader)
{
    const int32_t flowKind = GetFlowKind();
    // The waiting pages call this each frame, and it does nothing until the flow reports kind 4 or
    // 5.
    if (flowKind != kFlowKindResults && flowKind != kFlowKindNoResults)
        return;
    const bool found = results->Setup();
    // Rooms must be reported by the flow and also be set up in the window. If either is missing,
    // the empty page is shown.
    page = nextPage = flowKind == kFlowKindResults && found ? kPageResults : kPageNoResults;
    // The first search adds the result image to the header. Searching again from the list passes
    // false, because that image is still on it.
    if (changeHeader) {
        header->PushImage("Online_HeaderSubText_01.hip");
        StartObjectTimer(1);
        // Counts the present limit once more, so keys stay blocked while the result page comes in.
        timer = 0;
        // A room-id search opened no popup and left the room page's object standing, so that
        // object goes; a search from the window leaves its popup to be removed.
        objectToRemove = idSearch ? kObjRoomMatchSelect : kObjCreateRoomPopup;
    }
}

void OnlineMatchMenu::Impl::UpdateRoomIdEntry(OnlineMatchMenu& menu)
{
    GAME_VirtualKeyboard* keyboard = Keyboard();
    // A missing or closed keyboard gives kKeyboardNone, and the function then returns without
    // touching the page.
    keyboardResult = keyboard && keyboard->IsOpen() ? keyboard->Update() : kKeyboardNone;
    if (keyboardResult != kKeyboardConfirmed && keyboardResult != kKeyboardCancelled &&
        keyboardResult != kKeyboardClosed)
        return;
    // Only the keyboard's own characters make a room id, at most eight of them.
    char16_t kept[kRoomIdUnits + 1] = {};
    int32_t n = 0;
    // Refused characters close up instead of leaving gaps: eight typed with two refused give an id
    // of six. The rest of kept is 0, which ends the string.
    for (int32_t i = 0; i < kRoomIdUnits && roomId[i] != 0; ++i)
        if (IsAllowedRoomIdUnit(roomId[i]))
            kept[n++] = roomId[i];
    std::memcpy(roomId, kept, sizeof roomId);
    // A confirmed id with nothing usable left is treated like a cancel.
    if (keyboardResult == kKeyboardConfirmed && roomId[0] != 0) {
        nextPage = kPageSearching;
        mode = kModeSwitch;
        StartTimer(5);
        State::SearchParameterBlock& conditions = GetInstance().SearchParameters;
        for (int32_t i = 0; i < 7; ++i)
            if (kIdSearchCodes[i] >= 0)
                conditions.codes[i] = kIdSearchCodes[i];
        // Always copies the full length. The units after a short id are 0, so nothing of an
        // earlier keyword remains.
        for (int32_t i = 0; i < kRoomIdUnits; ++i)
            conditions.keyword[i] = uint8_t(roomId[i] & 0xFF);
        // Also ends this polling, since Update calls the function only while idSearch is 0. The
        // request itself is posted by SwitchPage, when the conditions are already in place.
        idSearch = 1;
        return;
    }
    // The page is set directly, so SwitchPage does not run for this way back and the request has
    // to be posted here.
    page = nextPage = kPageRoom;
    menu.PostRequest(kRequestBack);
    idSearch = 0;
}

int32_t OnlineMatchMenu::Impl::Update(OnlineMatchMenu& menu)
{
    header->Update();
    footer->Update();
    background->Update();
    // Read before the tutorial's update, so the frame in which it closes still counts as active
    // and the guide character speaks no earlier than the next one.
    const bool tutorialActive = tutorial->active != 0;
    if (tutorialActive)
        tutorial->Update();
    if (!tutorialActive && IsFadeFinished() && speak)
        SpeakIdle(menu.GetMatchKind());
    previousMode = mode;
    // StartTimer(5) therefore holds the next four updates at the return below and lets the fifth
    // through.
    if (timer < timerLimit)
        ++timer;
    if (objectTimer < objectTimerLimit)
        ++objectTimer;
    if (page == kPageGame)
        movie.Update();
    // Sits above the timer return, so the old object goes on time even while the page still waits.
    if (objectTimer >= objectTimerLimit && objectToRemove != kNoObject) {
        DeleteObject(objectToRemove);
        objectToRemove = kNoObject;
    }
    if (timer < timerLimit)
        return 0;

    // The windows.
    if (create->IsShowing()) {
        create->Update();
        if (create->GetResult() == gameCreateRoomWindowController::kResultYes) {
            // The 1 does not end the visit by itself: for this page UpdateFrame waits until the
            // flow is in a room match.
            page = nextPage = kPageRoomCreated;
            return 1;
        }
        return 0;
    }
    if (search->IsShowing()) {
        search->Update();
        return 0;
    }
    if (enter->IsShowing()) {
        enter->Update();
        results->UpdateTree();
        if (enter->GetResult() == gameEnterRoomWindowController::kResultYes)
            page = nextPage = kPageRoomEntered;
        return 0;
    }

    // Windows that have closed.
    switch (page) {
    case kPageCreateClosed:
        BackToRoomPage(*create);
        break;
    case kPageSearchClosed:
        BackToRoomPage(*search);
        break;
    // The enter window is gone without a mark from NotifyEnterRoomClosed, so the player returns to
    // the room page. With that mark, kPageEnterClosed below goes back to the list.
    case kPageEnterWindow:
        BackToRoomPage(*enter);
        break;
    case kPageSearching:
        search->ReleaseWindowUI();
        ShowResults(true);
        break;
    case kPageSearchAgain:
        search->ReleaseWindowUI();
        // One frame passes before the flow kind is read, as the search-again request was posted
        // only on the frame before this one.
        page = kPageSearchAgainWait;
        break;
    case kPageSearchAgainWait:
        search->ReleaseWindowUI();
        ShowResults(false);
        break;
    case kPageEnterClosed:
        enter->ReleaseWindowUI();
        page = kPageResults;
        mode = kModeSettle;
        StartTimer(kBackToRoomTimer);
        StartObjectTimer(1);
        objectToRemove = kObjCreateRoomPopup;
        break;
    default:
        break;
    }
    // Stands before the input test on purpose: choosing the room-id entry posts a request, which
    // turns menu input off, and the keyboard must be read all the same.
    if (page == kPageRoomIdEntry && !idSearch)
        UpdateRoomIdEntry(menu);

    if (!menu.IsInputAllowed())
        return 0;
    switch (mode) {
    case kModeInput:
        UpdateInput(menu);
        break;
    case kModeLeaveCheck:
    case kModeSettle:
        // These pages have nothing to switch to and end the menu's own run. The mode stays, so 1
        // can come back on later frames, and the m_leaving test in UpdateFrame prevents a second
        // leave.
        if (nextPage == kPageLeaveMainMenu || nextPage == kPageLeaveQuickMatch || nextPage == kPageRoomEntered) {
            page = nextPage;
            return 1;
        }
        mode = kModeInput;
        break;
    case kModeSwitch:
        // The switch compares page with nextPage, so page may change only afterwards. It can also
        // set nextPage back, when a room cannot be prepared, and the assignment has to pick that
        // up.
        SwitchPage(menu);
        page = nextPage;
        mode = kModeSettle;
        StartTimer(kSwitchTimer);
        StartObjectTimer(kObjectTimer);
        break;
    case kModeDecided:
        // The match settings are already made at this point, so no page is built and the visit
        // ends here.
        if (nextPage == kPageLeaveQuickMatch) {
            page = kPageLeaveQuickMatch;
            return 1;
        }
        mode = kModeSwitch;
        break;
    case kModeSwitchNow:
        // No timers are started, so keys work from the next frame on if input is allowed. The
        // changes that come this way drop no object and need no object timer.
        SwitchPage(menu);
        page = nextPage;
        mode = kModeInput;
        break;
    default:
        break;
    }
    return 0;
}

void OnlineMatchMenu::Impl::SwitchPage(OnlineMatchMenu& menu)
{
    // A pair of pages not handled below changes nothing but the page number set by the caller.
    const int32_t from = page, to = nextPage;
    // The main pages exchange the header image, while sub-pages push a second one on top. Each
    // push needs its PopImage on the way back, or the header shows the wrong page.
    auto replaceHeader = [this](const char* image) {
        header->PopImage();
        header->PushImage(image);
    };
    if (from == kPageTop && to == kPageEvent) {
        Drop(kObjMatchSelect);
        replaceHeader("Online_HeaderText_01.hip");
        CreateObject(kObjQuickMatchSelect);
    } else if (from == kPageTop && to == kPageRoom) {
        Drop(kObjMatchSelect);
        replaceHeader("Online_HeaderText_02.hip");
        CreateObject(kObjRoomMatchSelect);
    } else if (from == kPageEvent && to == kPageGame) {
        Drop(kObjQuickMatchSelect);
        CreateObject(kObjMatchSelectOne);
        header->PushImage("Local_HeaderSubText_02.hip");
        // The cursor's callback fires on a move only, so the movie of the item already selected
        // has to be started here.
        movie.ChangeMovie(kMovies[std::clamp(menu.GetGameChoice(), 0, 3)]);
    } else if ((from == kPageEvent || from == kPageRoom) && to == kPageTop) {
        Drop(from == kPageEvent ? kObjQuickMatchSelect : kObjRoomMatchSelect);
        replaceHeader("Online_HeaderText_00.hip");
        CreateObject(kObjMatchSelect);
    } else if (from == kPageGame && to == kPageEvent) {
        Drop(kObjMatchSelectOne);
        header->PopImage();
        CreateObject(kObjQuickMatchSelect);
        movie.Stop();
    } else if (from == kPageRoom && to == kPageCreateWindow) {
        Drop(kObjRoomMatchSelect);
        create->Prepare("Online_Roommatch_Setting_Header");
        create->Open();
        CreateObject(kObjCreateRoomPopup, kPopupLayer);
    } else if (from == kPageRoom && to == kPageSearchWindow) {
        Drop(kObjRoomMatchSelect);
        search->Prepare("Online_Search_Header");
        search->Open();
        CreateObject(kObjCreateRoomPopup, kPopupLayer);
    } else if (from == kPageRoom && to == kPageRoomIdEntry) {
        // The old id must be gone before the keyboard gets the buffer. The capacity passed
        // includes the terminator.
        std::memset(roomId, 0, sizeof roomId);
        keyboardResult = kKeyboardNone;
        if (GAME_VirtualKeyboard* keyboard = Keyboard())
            keyboard->Open(0, roomId, kRoomIdUnits + 1, u"", 0, GAMESTEAM_VirtualKeyboard::kModeAlphanumeric);
    } else if ((from == kPageCreateWindow || from == kPageSearchWindow) && to == kPageRoom) {
        CreateObject(kObjRoomMatchSelect);
        speak = 1;
    } else if (from == kPageRoomIdEntry && to == kPageSearching) {
        // Posted at the switch and not at the key press, after UpdateRoomIdEntry has filled in the
        // search conditions.
        menu.PostRequest(kRequestRoomId);
    } else if (from == kPageRoomIdEntry && to == kPageRoom) {
        menu.PostRequest(kRequestBack);
    } else if ((from == kPageResults || from == kPageNoResults) && to == kPageSearchWindow) {
        search->Prepare("Online_Search_Header");
        search->Open();
        // Takes off the image that ShowResults pushed.
        header->PopImage();
        CreateObject(kObjCreateRoomPopup, kPopupLayer);
    } else if (from == kPageResults && to == kPageEnterWindow) {
        const int32_t selected = results->GetSelectedIndex();
        // Stored in the flow's shared state as well as passed to the window, so both refer to the
        // same row of the list.
        GetInstance().m_SelectedResult = selected;
        if (enter->Prepare("Online_Search_Header", selected, false)) {
            enter->Open();
            CreateObject(kObjCreateRoomPopup, kPopupLayer);
        } else {
            // The lobby service no longer holds the room: the list stays.
            nextPage = kPageResults;
        }
    } else if ((from == kPageResults || from == kPageNoResults) && to == kPageRoom) {
        header->PopImage();
        CreateObject(kObjRoomMatchSelect);
        speak = 1;
    }
}

void OnlineMatchMenu::Impl::UpdateInput(OnlineMatchMenu& menu)
{
    ui::ListCursor* cursor = page == kPageTop     ? matchCursor.get()
                             : page == kPageEvent ? eventCursor.get()
                             : page == kPageGame  ? gameCursor.get()
                             : page == kPageRoom  ? roomCursor.get()
                                                  : nullptr;
    if (cursor) {
        // A frame that moves the cursor handles no decide or back key, so a key never acts on an
        // item chosen in the same frame.
        const int32_t before = cursor->current;
        cursor->UpdateInput(GAME_MENU_PAD, "");
        if (cursor->current != before) {
            const int32_t item = ItemOf(cursor);
            // The masks keep the item inside its table of two or four lines. The room page has no
            // lines for its items and stays silent.
            if (page == kPageTop)
                Speak(kMatchLines[item & 1]);
            else if (page == kPageEvent)
                Speak(kEventLines[item & 1]);
            else if (page == kPageGame)
                Speak(kGameLines[item & 3]);
            return;
        }
    }
    if (page == kPageResults) {
        results->UpdateList();
        results->UpdateTree();
        results->HandleLeftRight(menu);
    } else if (page == kPageNoResults) {
        results->UpdateTree();
    }

    if (MenuKey(kKeyDecide)) {
        switch (page) {
        case kPageTop:
            if (menu.GetMatchChoice() == 0) {
                menu.PostRequest(kRequestQuickMatch);
                nextPage = kPageEvent;
            } else {
                menu.PostRequest(kRequestRoomMatch);
                nextPage = kPageRoom;
            }
            speak = 1;
            break;
        case kPageEvent:
            if (menu.GetEventChoice() == 0) {
                menu.SetUpAllEventsMatch();
                nextPage = kPageLeaveQuickMatch;
            } else {
                // Choosing a single event posts no request, as the flow does not take part in this
                // step; the way back from the game page posts none either.
                nextPage = kPageGame;
                speak = 1;
            }
            break;
        case kPageGame:
            menu.SetUpOneEventMatch(menu.GetGameChoice());
            nextPage = kPageLeaveQuickMatch;
            break;
        case kPageRoom:
            // These choices set their own mode, so they leave before the common end of the key
            // handling. The room-id entry uses kModeSwitchNow and skips the settling stage.
            switch (menu.GetRoomChoice()) {
            case 0:
                nextPage = kPageCreateWindow;
                mode = kModeDecided;
                menu.PostRequest(kRequestCreateRoom);
                break;
            case 1:
                nextPage = kPageSearchWindow;
                mode = kModeDecided;
                menu.PostRequest(kRequestSearchRoom);
                Speak("GC_Online_Room_0");
                break;
            default:
                nextPage = kPageRoomIdEntry;
                mode = kModeSwitchNow;
                menu.PostRequest(kRequestSearchRoom);
                break;
            }
            StartTimer(kDecideTimer);
            PlaySeConfirm();
            return;
        case kPageResults:
            nextPage = kPageEnterWindow;
            mode = kModeSwitchNow;
            PlaySeConfirm();
            return;
        // A page without a decision plays no sound and keeps its mode.
        default:
            return;
        }
        mode = kModeDecided;
        StartTimer(kDecideTimer);
        PlaySeConfirm();
        return;
    }
    if (MenuKey(kKeyBack)) {
        // Taken before the switch, because the way back from a room-id search already changes page
        // there.
        const bool resultPage = page == kPageResults || page == kPageNoResults;
        switch (page) {
        case kPageTop:
            nextPage = kPageLeaveMainMenu;
            // The next mode step sees kPageLeaveMainMenu and returns 1, so no page is built for
            // leaving.
            mode = kModeLeaveCheck;
            break;
        case kPageEvent:
        case kPageRoom:
            nextPage = kPageTop;
            mode = kModeSwitch;
            menu.PostRequest(kRequestBack);
            speak = 1;
            break;
        case kPageGame:
            nextPage = kPageEvent;
            mode = kModeSwitch;
            speak = 1;
            break;
        case kPageResults:
        case kPageNoResults:
            // A room-id search came straight from the room page, so back skips the search window
            // and posts its own request. The page is set directly, which is why the header and the
            // object are handled here and not in SwitchPage.
            if (idSearch) {
                header->PopImage();
                CreateObject(kObjRoomMatchSelect);
                speak = 1;
                page = nextPage = kPageRoom;
                mode = kModeSettle;
                StartTimer(kBackToRoomTimer);
                menu.PostRequest(kRequestBackFromIdSearch);
                idSearch = 0;
            } else {
                nextPage = kPageSearchWindow;
                mode = kModeSwitchNow;
                menu.PostRequest(kRequestBack);
                if (page == kPageResults)
                    speak = 1;
            }
            break;
        default:
            return;
        }
        if (resultPage && results->IsShown())
            results->Release();
        PlaySeDecide();
        return;
    }
    if (MenuKey(kKeySearchAgain) && (page == kPageResults || page == kPageNoResults)) {
        menu.PostRequest(kRequestSearchAgain);
        // Set directly so that the next update starts the wait for new results. The old list is
        // released below, and ShowResults sets it up again.
        page = kPageSearchAgain;
        if (results->IsShown())
            results->Release();
        PlaySeConfirm();
    }
}
