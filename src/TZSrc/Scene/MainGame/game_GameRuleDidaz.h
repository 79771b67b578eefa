#pragma once
// The eating race's rule (game type 4): each player has a runner who fetches dishes and an
// eater at the long table; whoever has eaten the most plates when time runs out (or first
// reaches the target) wins. The dishes, combos, events and displays are the eating-race
// manager's (game_DidazInherentManager); the rule turns the match options into its settings,
// switches it on at the countdown's end and off when play is over, ranks the players by
// plates eaten, places both characters of each player and runs the result presentation.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/MainGame/game_GameResultBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleWithResult.h"

class game_DidazInherentManager;
class MainGameSequenceManager;

// The result presentation: runners and eaters lined up by rank, the winners' and losers'
// poses, the local player's achievements, then the shared reward and menu steps.
class game_DidazResultSequence : public game_GameResultBase {
public:
    void Update() override;
    void Skip() override;
    void ShowFinishers() override;
    void PoseFinishers() override;

    // Line-up x of the runners by winner count and slot, and the eater's offset from it.
    static float LineUpX(int32_t winners, int32_t slot);
    static float EaterOffset(int32_t winners, int32_t slot);
    // The positions of step 1: runner x and z, eater x and z, by player.
    void ComputeLineUp();

    float runnerX[4] = {}, runnerZ[4] = {}, eaterX[4] = {}, eaterZ[4] = {};
    // The placings shown with two winners or more (the multi-winner camera step).
    int32_t placingsShown = 0;

private:
    // Step 0 once the sequence's result may start (its main phase 0, the result's fade-in
    // start): the line-up, the actions, the camera.
    void SetUp(MainGameSequenceManager& sequence);
};

class game_GameRuleDidaz : public game_GameRuleWithResult {
public:
    static constexpr int32_t kLiveLeadPlates = 10;

    game_GameRuleDidaz();
    ~game_GameRuleDidaz() override;

    int32_t Start() override;
    void Update() override;
    void End() override;
    int32_t GetStageNo() override;
    void SetStartPosition() override;
    RuleTutorialPanel* GetTutorialPanel() override { return tutorial.get(); }

    game_GameResultBase& ResultSequence() override { return result; }
    void SetResultActive(int32_t on) override { result.active = on; }

    int32_t GetTimeLimit() const override { return timeLimit; }
    void SetTimeUp() override { playOver = 1; }
    bool IsTimeUp() const override { return playOver != 0; }
    bool IsTargetReached() const override;

    // The staging hooks of the entry, introduction and countdown. The entry walks the teams
    // in to the rows in front of the table; the introduction's and the countdown's start
    // step sends both characters of a team to its seat and the countdown placement puts them
    // there, so play starts with each runner on its foot panel and each eater at its seat
    // (the countdown placement poses at the move targets: with the rows there, the eaters
    // ate in the runners' lane and three runners of four stood beside their panels).
    void PlaceEaters(int32_t count, int32_t mode, int32_t action) override;
    void SetupSeats() override { SendToRows(); }
    void DidazStartStep() override { SendToSeats(); }
    void PlaceForCountdown() override { PlaceAtSeats(); }

    // Poses each present player's two characters at their move targets (heading 0), stopped.
    void PlaceAtSeats();
    // Move targets at the seat x positions (two players: from the second), z 0.
    void SendToSeats();
    // Move targets at the row positions, z -1.5.
    void SendToRows();
    // Turns `count` consecutive players from the first to 180 degrees, requests the action
    // (not 276) and, with `pose`, poses them at the seat x positions.
    void PlaceRow(int32_t count, int32_t action, bool pose);

    // Options 0..3 into frames, plates and the manager's percentages.
    static int32_t TimeLimitOfOption(int32_t option);
    static int32_t TargetPlatesOfOption(int32_t option);
    static int32_t DishCountOfOption(int32_t option);
    static int32_t EatRateOfOption(int32_t option);
    // Ranks by plates eaten (equal counts share a rank) and writes scores; the live cue of
    // a new leader with 10 plates or more.
    void RankPlayers();

    int32_t words[4] = {};
    int32_t started = 0;
    int32_t playOver = 0;
    int32_t timeLimit = 10800;
    int32_t targetPlates = 0;
    std::unique_ptr<RuleTutorialPanel> tutorial;
    game_DidazResultSequence result;

private:
    static game_DidazInherentManager* Eating();
    void SwitchOff();
};
