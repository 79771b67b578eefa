#pragma once
// The online match menu's controller (scene 9): a small tree of pages through which a player
// who went online chooses a quick match (all events or one) or a room match (create a room,
// search rooms, type a room id), with the room windows over the room page. Every choice goes
// to the online flow as a request code; the menu then waits for the flow to let it take
// input again. Its match kind tells the scene where to go next and later scenes how they
// were reached:
//
//   0 none   1 back to the main menu   2 quick match (team select)
//   3 a room this player created (team select)   4 a room this player entered (room match)
//   5 and 6 (set by the team select) are cleared when the menu opens.
//
// The kind is word 1 of OnlineMatchMenuWords, the word the team select reads as its menu
// selection and the main menu clears, so that one word says how the online screens were
// reached. The record lives for the run; its private block is built by Begin and taken down
// by Release at every visit.
//
// Page machine (page, next page, mode), once a frame after the windows and the flow:
//   mode 0 input   1 leave check   2 settle (timer, then input)   3 animated switch
//   4 decided (decide animation, then switch)   5 immediate switch
// Pages: 0 top, 1 all/one event, 2 game, 3 room, 4 create window, 5 search window, 6 room id
// typed, 7 create closed, 8 search closed, 10 search running, 11 search again, 12 waiting
// for it, 13 results, 14 no results, 15 enter window, 16 enter closed, 17 leave to the main
// menu, 18 leave for a quick match, 19 room created, 20 room entered.
//
// A request the flow's ring refuses (its slot still occupied) is held and posted again on
// the next frames, in order, so that no choice of the player is lost.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Roommatch/RoomWindowScheme.h"

namespace Scene::Common::UI {
class game_MenuBackground;
class game_MenuHeader;
class game_MenuFooter;
class game_TutorialOnlineMatch;
class game_MovieBackground;
} // namespace Scene::Common::UI

namespace Scene::Roommatch::UI {
class gameCreateRoomWindowController;
}
namespace Scene::SearchRoom::UI {
class gameSearchRoomWindowController;
class SearchResultWindow;
} // namespace Scene::SearchRoom::UI
namespace Scene::EnterRoom::UI {
class gameEnterRoomWindowController;
}

class GAME_VirtualKeyboard;

class OnlineMatchMenu final : public Scene::Roommatch::UI::IRoomWindowMenu {
public:
    enum Page : int32_t {
        kPageTop = 0,
        kPageEvent = 1,
        kPageGame = 2,
        kPageRoom = 3,
        kPageCreateWindow = 4,
        kPageSearchWindow = 5,
        kPageRoomIdEntry = 6,
        kPageCreateClosed = 7,
        kPageSearchClosed = 8,
        kPageSearching = 10,
        kPageSearchAgain = 11,
        kPageSearchAgainWait = 12,
        kPageResults = 13,
        kPageNoResults = 14,
        kPageEnterWindow = 15,
        kPageEnterClosed = 16,
        kPageLeaveMainMenu = 17,
        kPageLeaveQuickMatch = 18,
        kPageRoomCreated = 19,
        kPageRoomEntered = 20,
    };
    enum Mode : int32_t {
        kModeInput = 0,
        kModeLeaveCheck = 1,
        kModeSettle = 2,
        kModeSwitch = 3,
        kModeDecided = 4,
        kModeSwitchNow = 5,
    };
    enum MatchKind : int32_t {
        kKindNone = 0,
        kKindMainMenu = 1,
        kKindQuickMatch = 2,
        kKindRoomCreated = 3,
        kKindRoomEntered = 4,
        kKindTeamSelectBack = 5,
        kKindTakenOver = 6,
    };
    // The script objects the menu creates by name (indices of the object ids).
    enum Object : int32_t {
        kObjMatchSelect = 0,
        kObjQuickMatchSelect = 1,
        kObjMatchSelectOne = 2,
        kObjRoomMatchSelect = 3,
        kObjCreateRoomPopup = 5,
        kObjHeader = 6,
        kObjGuideCharacter = 7,
        kObjBackground = 8,
        kObjTutorial = 9,
        kObjects = 10,
        kNoObject = 0xFF,
    };
    // The request codes the menu posts.
    enum Request : int32_t {
        kRequestRoomId = 1,
        kRequestBack = 2,
        kRequestQuickMatch = 6,
        kRequestRoomMatch = 7,
        kRequestCreateRoom = 30,
        kRequestSearchRoom = 31,
        kRequestSearchAgain = 32,
        kRequestBackFromIdSearch = 33,
        kRequestInviteJoin = 35,
        kRequestQuickMatchBack = 67,
    };
    // The keyboard's answers the room-id page reads (GAME_VirtualKeyboard::Update).
    enum KeyboardResult : int32_t { kKeyboardNone = 0, kKeyboardBusy = 1, kKeyboardCancelled = 2,
                                    kKeyboardConfirmed = 3, kKeyboardClosed = 4 };
    static constexpr int32_t kRoomIdUnits = 8;
    static constexpr int32_t kEntryTimer = 20;
    static constexpr int32_t kDecideTimer = 13;
    static constexpr int32_t kSwitchTimer = 14;
    static constexpr int32_t kBackToRoomTimer = 11;
    static constexpr int32_t kObjectTimer = 8;
    // The draw layer of the window host object and of the tutorial and result overlay.
    static constexpr int32_t kPopupLayer = 140;
    static constexpr int32_t kOverlayLayer = 142;

    OnlineMatchMenu();
    ~OnlineMatchMenu() override;
    OnlineMatchMenu(const OnlineMatchMenu&) = delete;
    OnlineMatchMenu& operator=(const OnlineMatchMenu&) = delete;

    // A visit: Begin at the scene's initialisation, Update every frame the scene is not held
    // (1 when the scene may end), Release when it ends (twice is harmless).
    void Begin();
    int32_t Update();
    void DrawSearchResultOverlay();
    void Release();

    // ---- What the room windows ask -------------------------------------------------------
    bool IsInputAllowed() override;
    void PushFlowRequest(int32_t code) override { PostRequest(code); }
    void NotifyCreateRoomClosed() override;
    void NotifyEnterRoomClosed() override;
    void NotifySearchStarted() override;
    void NotifySearchRoomClosed() override;

    // Clears the flow's menu-input word and posts the code; false when the ring refused it
    // (the code is then held and posted on a later frame, before any newer one).
    bool PostRequest(int32_t code);
    int32_t HeldRequestCount() const;

    // ---- Readers of the scene body and the scene -------------------------------------------
    bool IsBuilt() const;
    int32_t GetPage() const;
    int32_t GetNextPage() const;
    int32_t GetMode() const;
    int32_t GetPreviousMode() const;
    int32_t GetMatchChoice() const;
    int32_t GetRoomChoice() const;
    int32_t GetEventChoice() const;
    int32_t GetGameChoice() const;
    // The cursors' positions moved directly (tests and the script's own checks).
    void SetChoice(int32_t page, int32_t position);
    int32_t GetTimer() const;
    int32_t GetTimerLimit() const;
    int32_t GetObjectId(int32_t index) const;
    int32_t GetObjectToRemove() const;
    int32_t GetKeyboardResult() const;
    bool IsRoomIdEmpty() const;
    const char16_t* GetRoomId() const;
    bool IsIdSearch() const;
    bool IsTutorialActive() const;
    Scene::Roommatch::UI::gameCreateRoomWindowController* GetCreateRoomController() const;
    Scene::SearchRoom::UI::gameSearchRoomWindowController* GetSearchRoomController() const;
    Scene::EnterRoom::UI::gameEnterRoomWindowController* GetEnterRoomController() const;
    Scene::SearchRoom::UI::SearchResultWindow* GetSearchResultWindow() const;
    Scene::Common::UI::game_MovieBackground* GetMovieBackground() const;
    Scene::Common::UI::game_MenuBackground* GetMenuBackground() const;
    Scene::Common::UI::game_MenuHeader* GetMenuHeader() const;
    Scene::Common::UI::game_MenuFooter* GetMenuFooter() const;
    Scene::Common::UI::game_TutorialOnlineMatch* GetTutorial() const;

    // The match kind (word 1 of OnlineMatchMenuWords).
    static int32_t& MatchKindWord();
    int32_t GetMatchKind() const { return MatchKindWord(); }
    bool IsLeaving() const { return m_leaving != 0; }
    bool IsInviteWaiting() const { return m_inviteWait != 0; }
    bool IsRequestPending() const { return m_requestPending != 0; }

    // The quick match's settings into the game state and the flow: all four events, or the
    // one event of a game-cursor item (-1: the cursor's item).
    void SetUpAllEventsMatch();
    void SetUpOneEventMatch(int32_t item);

    // The keyboard the room-id page opens (the program's unless a test sets its own; null
    // restores it).
    static void SetKeyboard(GAME_VirtualKeyboard* keyboard);

private:
    struct Impl;
    void StartMusic();
    void StartLeaving(int32_t kind);
    void FlushHeldRequests();
    int32_t UpdateFrame();
    int32_t UpdateInvitation();

    std::unique_ptr<Impl> m_impl;
    int32_t m_leaving = 0;
    int32_t m_inviteWait = 0;
    int32_t m_requestPending = 0;
    int32_t m_inviteRoomState = 0;
};

OnlineMatchMenu& GetOnlineMatchMenu();
