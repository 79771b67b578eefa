#pragma once
// The team select's record (scene 10), one for the whole run (GetTeamSelectWork).
// Build makes the screen's contents at the scene's initialisation: the script objects, the
// menu frame, the character images, status and figures, the four team panels, the fourteen
// team buttons, the match controller and the return prompt; Release takes them down again.
//
// Its state machine, once per frame (Update); nothing acts while the screen fade runs, and a
// state whose wait has not passed waits:
//
//   1 arrival (20 frames; the guide speaks) -> 0 editing -> 5 confirmed -> 6 pause (60
//   frames; any pad's cancel goes back to 0) -> 7 fading out (30 frames) -> scene ends
//   0 -> return prompt -> Yes: 7 (20 frames) -> scene ends; No: 0
//   0 -> 8 waiting for room peers or quick-match opponents -> 5 (room) / 0 (quick)
//   9, 10 leaving for the online menu
//
// exitRequest tells the scene's exit what comes next: 2 back to the local match menu, 3 the
// teams are decided (the eyecatch), anything else the main menu.
//
// The match controller is chosen by the match: the quick match's, the room match's or the
// local one (the quick match's waits for the matching status). In a room the teams are
// chosen in the room flow's lobby: the screen posts its requests to the online flow, and a
// room host's back key hands the exit question to the room flow.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/TeamSelect/game_MatchController.h"

namespace Scene::Common::UI {
class game_MenuBackground;
class game_MenuHeader;
class game_MenuFooter;
class YesNoPopupController;
} // namespace Scene::Common::UI

namespace Scene::TeamSelect::UI {
class game_TeamPanel;
class game_TeamButton;
} // namespace Scene::TeamSelect::UI

class CharaImageSet;
class CharaStatusTable;
class TeamCharacterSet;

class TeamSelectWork {
public:
    enum State : int32_t {
        kStateEdit = 0,
        kStateArrival = 1,
        kStateConfirmed = 5,
        kStatePause = 6,
        kStateFadeOut = 7,
        kStateWaiting = 8,
        kStateInvitation = 9,
        kStateDropped = 10,
    };
    enum ExitRequest : int32_t { kExitNone = 0, kExitPrompt = 1, kExitBack = 2, kExitConfirmed = 3 };
    // The online match menu's selection word: 2 quick match, 3 and 4 room match, 5 back to
    // the online menu, 6 the online flow took the screen over.
    enum MenuSelection : int32_t {
        kSelectQuick = 2,
        kSelectRoom = 3,
        kSelectRoomOther = 4,
        kSelectOnlineMenu = 5,
        kSelectTakenOver = 6,
    };
    static constexpr int32_t kArrivalFrames = 20;
    static constexpr int32_t kPauseFrames = 60;
    static constexpr int32_t kFadeOutFrames = 30;
    static constexpr int32_t kLeaveFrames = 20;
    static constexpr int32_t kPeerFrames = 360;
    static constexpr int32_t kObjectIds = 6;
    // The flags of this peer's member slot: it hosts the room; its peers are ready.
    static constexpr uint32_t kHostFlag = 0x10000;
    static constexpr uint32_t kPeersReadyFlag = 0x100000;
    static constexpr int32_t kRequestTeamsCommitted = 39;
    static constexpr int32_t kRequestReturnToRoom = 2;

    TeamSelectWork();
    ~TeamSelectWork();
    TeamSelectWork(const TeamSelectWork&) = delete;
    TeamSelectWork& operator=(const TeamSelectWork&) = delete;

    void Build();
    // One frame; 1 when the scene is to leave its main phase.
    int32_t Update();
    void StepEdit();
    void CommitLocal();
    void CommitOnline();
    int32_t GetExitRequest() const { return exitRequest; }
    void Release();
    bool IsBuilt() const { return controller != nullptr; }

    static bool IsOnlineRoom();
    static bool IsQuickMatch();
    static bool IsRoomHostInBattle();
    // The online match menu's selection word (read and written by the screen).
    static int32_t& MenuSelection();
    // The selection word while the flow is online, 0 otherwise: nothing on the local road
    // writes it, so a word left by an earlier online visit means nothing there.
    static int32_t OnlineSelection();

    // What the scene's exit does: the next scene (`current` when the online flow took the
    // screen over and chose it) and whether every sound and the music stop.
    struct ExitChoice {
        int32_t scene;
        bool stopAll;
    };
    ExitChoice ChooseExit(int32_t current) const;

    // ---- Readers of the scene body and the tests ------------------------------------------
    Scene::Common::UI::game_MenuBackground* GetMenuBackground() const { return background.get(); }
    Scene::Common::UI::game_MenuHeader* GetMenuHeader() const { return header.get(); }
    Scene::Common::UI::game_MenuFooter* GetMenuFooter() const { return footer.get(); }
    Scene::TeamSelect::UI::game_TeamPanel* GetPanel(int32_t i) const;
    Scene::TeamSelect::UI::game_TeamButton* GetButton(int32_t i) const;
    Scene::TeamSelect::UI::IMatchController* GetController() const { return controller.get(); }
    Scene::Common::UI::YesNoPopupController* GetReturnPrompt() const { return returnPrompt.get(); }

    // ---- The record -----------------------------------------------------------------------
    int32_t objectIds[kObjectIds] = {};
    std::unique_ptr<Scene::Common::UI::game_MenuHeader> header;
    std::unique_ptr<Scene::Common::UI::game_MenuFooter> footer;
    std::unique_ptr<Scene::Common::UI::game_MenuBackground> background;
    std::unique_ptr<Scene::TeamSelect::UI::game_TeamPanel> panels[Scene::TeamSelect::UI::kTeamPanels];
    std::unique_ptr<Scene::TeamSelect::UI::game_TeamButton> buttons[Scene::TeamSelect::UI::kTeamButtons];
    std::unique_ptr<Scene::Common::UI::YesNoPopupController> returnPrompt;
    std::unique_ptr<CharaImageSet> imageSet;
    std::unique_ptr<CharaStatusTable> statusTable;
    std::unique_ptr<TeamCharacterSet> characterSet;
    std::unique_ptr<Scene::TeamSelect::UI::IMatchController> controller;
    int32_t exitRequest = kExitNone;
    int32_t state = kStateArrival;
    int32_t timer = 0;
    int32_t timerLimit = 0;
    int32_t peerTimer = 0;
    int32_t peerTimerLimit = 0;

private:
    void RunReturnPrompt();
    void CancelConfirmation();
    void StepState();
};

TeamSelectWork& GetTeamSelectWork();
