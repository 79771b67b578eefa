#pragma once
// The rules of the team-select screen that differ by the kind of match: who may take which
// panel, how a team is chosen and when the match may start. The screen owns four team
// panels and fourteen team buttons and hands them to a controller; the controller owns the
// button group and the pads' input-wait counters (3 frames after a change of a panel).
//
// game_LocalMatchController: pad i plays panel i. A player joins with decide, chooses a
// team with the cursor on the team buttons, decides, and may cancel back. Once pad 0's
// player has decided, pad 0 sets up every panel nobody joined as a computer team; the match
// may start when all four panels are decided. Plugging a pad in hands its panel to it;
// unplugging makes the panel an open computer team.
#include <cstdint>
#include <memory>

namespace Scene::TeamSelect::UI {

class game_TeamButton;
class game_TeamButtonGroup;
class game_TeamPanel;

constexpr int32_t kTeamPanels = 4;
constexpr int32_t kTeamButtons = 14;

class IMatchController {
public:
    virtual ~IMatchController() = default;
    virtual void Setup(game_TeamPanel* const panels[kTeamPanels], game_TeamButton* const buttons[kTeamButtons]) = 0;
    virtual void Update() = 0;
    virtual void Release() = 0;
    virtual bool IsAllDecided() = 0;
    virtual bool CanReturn() = 0;
    virtual bool IsWaitingForOpponents() = 0;
};

// What every controller shares: the panels and buttons (not owned), the button group, the
// pads' wait counters and the steps the kinds of match run with their own rules.
struct MatchControllerData {
    static constexpr int32_t kRandomTeam = 99;
    static constexpr int32_t kOwnTeam = 100;
    static constexpr int32_t kWaitFrames = 3;

    MatchControllerData();
    ~MatchControllerData();

    game_TeamPanel* panels[kTeamPanels] = {};
    game_TeamButton* buttons[kTeamButtons] = {};
    std::unique_ptr<game_TeamButtonGroup> group;
    int32_t inputWait[kTeamPanels] = {};

    // Copies the handles, makes and sets up the group and places the panels.
    void CommonSetup(game_TeamPanel* const panelList[kTeamPanels], game_TeamButton* const buttonList[kTeamButtons]);
    // The team of `code` on panel i (random flag for 99; name, members and user flag when
    // the code names a team).
    void ApplyTeam(int32_t i, int32_t code);
    // As ApplyTeam; 100 is built-in team i.
    void ApplyTeamOrOwn(int32_t i, int32_t code);
    // Player i's cursor onto panel i's default button (2 for panel 1, 1 for panel 2, i
    // otherwise), and its team on the panel.
    void MoveToDefaultButton(int32_t i);
    bool AreAllPanelsDecided() const;
    static int32_t DefaultButton(int32_t i) { return i == 1 ? 2 : i == 2 ? 1 : i; }

    // How a kind of match runs the choosing step.
    struct ChoosingRules {
        // Only an available team may be decided; a taken built-in team blocks decide (local).
        bool availableOnly = true;
        // On the team buttons a chosen mark turns back into a cursor, and the grade menu
        // closes over a team that is neither available nor chosen (local, room host).
        bool restoreChosen = true;
        // The grade menu counts as one of the panel's pages (quick match, room guest).
        bool gradeMenuIsPage = false;
        // Pad 0's decide sets up the next open panel as a computer team, and its cancel on a
        // computer team reopens another one (local, room host).
        bool padZeroRunsComputers = true;
        // After deciding, the panel lets go of its pad and the decide sound plays (all but a
        // quick match, whose controller goes on to start matching).
        bool releaseOnDecide = true;
        // The input names of the decide and cancel keys.
        const char* decideName = "";
        const char* cancelName = "";
    };
    enum ChoosingResult : int32_t { kChoosingGoesOn = 0, kChoosingDecided = 1, kChoosingLeft = 2 };
    // The choosing step of panel b (in state 2); `controller` answers the all-decided test.
    ChoosingResult StepChoosing(int32_t b, const ChoosingRules& rules, IMatchController& controller);
    // Decided panels reopened with their pad's cancel (a computer team's with pad 0's, not
    // while pad 0 is inside a page of the panel it edits).
    void StepUndecide(const char* cancelName);
    // Once panel 0 is decided and pad 0 runs no panel, the first open panel of 1..3 becomes
    // pad 0's computer team.
    void StepPadZero();
    // Panel j joined by pad 0 as a computer team on its default button.
    void JoinAsComputer(int32_t j);
    // The button under player b's cursor, or null.
    game_TeamButton* CursorButton(int32_t b) const;
    // Player b's cursor shown on its button and its chosen flag cleared.
    void ShowCursorUnchosen(int32_t b) const;
    void CountDown();
};

class game_LocalMatchController final : public IMatchController {
public:
    game_LocalMatchController();
    ~game_LocalMatchController() override;

    void Setup(game_TeamPanel* const panels[kTeamPanels], game_TeamButton* const buttons[kTeamButtons]) override;
    void Update() override;
    void Release() override;
    bool IsAllDecided() override;
    bool CanReturn() override;
    bool IsWaitingForOpponents() override { return false; }

    MatchControllerData& Data() { return *m_data; }

private:
    void StepPads();
    void StepJoin();

    std::unique_ptr<MatchControllerData> m_data;
    int32_t m_lastConnected[kTeamPanels] = {};
};

// game_RoomMatchController: every peer of an online room runs the screen; its own player
// takes panel 0 with pad 0 once the online flow is ready. The room's host (its own member
// slot carries the host bit) also sets up panels 1 to 3 as computer teams as pad 0 does in a
// local match, and every team stays available; a guest's panels 1 to 3 stay closed and it is
// ready once its own team is decided.
class game_RoomMatchController final : public IMatchController {
public:
    game_RoomMatchController();
    ~game_RoomMatchController() override;

    void Setup(game_TeamPanel* const panels[kTeamPanels], game_TeamButton* const buttons[kTeamButtons]) override;
    void Update() override;
    void Release() override;
    bool IsAllDecided() override;
    bool CanReturn() override;
    bool IsWaitingForOpponents() override { return false; }

    MatchControllerData& Data() { return *m_data; }
    // This peer hosts the room (read each time: the session may change hands).
    static bool IsHost();

private:
    void StepJoin();
    void StepChoosing();
    void StepUndecide();

    std::unique_ptr<MatchControllerData> m_data;
};

// Whether pad i is plugged in (its key controller's connection state).
bool IsTeamSelectPadConnected(int32_t pad);

} // namespace Scene::TeamSelect::UI
