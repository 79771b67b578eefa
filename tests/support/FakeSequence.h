/*
 * Answers the match sequence's questions from plain public fields: a test writes the phase, ball,
 * goals and flags, and the code under test reads them back through the overrides. Calls in the
 * other direction, such as results, events, skill pauses and shot ends, are appended to vectors or
 * counted for the test to check afterwards. Time does not pass here, since Update only returns 1;
 * the sub phase and its frame change when the test writes them. The action request is the one
 * answer used up by reading it, and OnBasketGoal is the one override that also runs the real
 * sequence's code.
 */
#pragma once
// The fake of the match sequence: the phase, the clock and the answers a test sets for the character and match tests.
#include <cstdint>
#include <vector>

#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"

namespace chara_test {

// The item and goal pointers held here are borrowed and never freed, so the test must keep those
// objects alive while they are set.
class FakeSequence : public MainGameSequenceManager {
public:
    // Running, whatever the real sequence's record says; the machine itself never runs.
    int32_t GetMainPhase() const override { return kMainRunning; }
    int Init() override { return 1; }
    int Update() override { return 1; }
    int Release() override { return 1; }
    void Draw() override {}
    // Frame -1 matches whatever the frame is. With the defaults (sub phase 5, frame 10), asking
    // for (5, 10) or (5, -1) succeeds and (5, 9) fails.
    bool CheckPhase(SequenceSubPhase phase, int32_t frame) const override
    {
        return phase == subPhase && (frame == -1 || frame == phaseFrame);
    }
    int32_t GetSubPhase() const override { return subPhase; }
    int32_t GetMenuState() const override { return menuState; }
    int32_t GetRunningCounter() const override { return running; }
    int32_t GetSequenceCounter() const override { return 0; }
    int32_t GetRoundNo() const override { return round; }
    int32_t GetLapCount() const override { return lapCount; }
    float GetFieldMinX() const override { return -100.0f; }
    float GetFieldMaxX() const override { return 100.0f; }
    float GetFieldMinZ() const override { return -10.0f; }
    float GetFieldMaxZ() const override { return 10.0f; }
    // A request is handed out once, to the player it names; a refused call leaves *action
    // untouched. Action 0 counts as a request, since negative values alone mean none.
    bool TakeActionRequest(int32_t player, int32_t* action) override
    {
        if (player != requestPlayer || requestedAction < 0)
            return false;
        *action = requestedAction;
        requestedAction = -1;
        return true;
    }
    bool TakePlaceRequest(int32_t, float[3], float*) override { return false; }
    // Player 2 with code 3 is stored as 23, which reads back unambiguously only for codes 0 to 9.
    // The events below pack the player in the low digit instead.
    void SetResult(int32_t player, int32_t code) override { results.push_back(player * 10 + code); }
    int32_t GetResultValue() const override { return 0; }
    void RequestSequenceEvent(int32_t event, int32_t player) override { events.push_back(event * 10 + player); }
    bool IsShowingGoal() const override { return showingGoal; }
    int32_t GetResultState() const override { return resultState; }
    bool HasResultDisplay() const override { return resultDisplay; }
    // The mask keeps the index inside the four entries, so player 5 reads entry 1.
    int32_t GetRankValue(int32_t player) const override { return rankValue[player & 3]; }
    int32_t GetDesignatedPlayer() const override { return designated; }
    int32_t GetSurvivalStageValue() const override { return survivalStage; }
    void RequestSkillPause(int32_t frames, int32_t player) override { skillPauses.push_back(player * 1000 + frames); }
    void PlayResultCue(int32_t cue) override { resultCues.push_back(cue); }
    // Without a known ball, out keeps the caller's values, so the return value must be checked
    // first.
    bool GetBallPosition(float out[3]) const override
    {
        if (!ballKnown)
            return false;
        out[0] = ballPosition[0], out[1] = ballPosition[1], out[2] = ballPosition[2];
        return true;
    }
    int32_t GetTableState() const override { return tableState; }
    gameItem* GetBasketBall() override { return ball; }
    void NotifyShotEnd(int32_t player) override { shotEnds.push_back(player); }
    void GetGoalPoint(int32_t second, float out[3]) const override
    {
        for (int i = 0; i < 3; ++i)
            out[i] = goals[second != 0 ? 1 : 0][i];
    }
    int32_t GetRestartByte() const override { return restart; }
    bool GetBasketFlag() const override { return sideFlag; }
    int32_t GetDecisiveMode() const override { return decisive; }
    int32_t GetBasketTargetScore() const override { return targetScore; }
    void NotifyScoreReached(int32_t player) override { scoreNotices.push_back(player); }
    bool IsPlayerFinished(int32_t player) const override { return player >= 0 && player < 4 && finished[player]; }
    bool IsBasketBankPending() const override { return bankPending; }
    bool IsWindAllowed() const override { return windAllowed; }
    void SettleBasketBank() override { ++banksSettled; }
    game_StageObject* GetTopBasketGoal() override { return topGoal; }
    // The negative check comes before the cast, which would otherwise turn -1 into a huge index.
    gameItem* GetDodgeBall(int32_t index) const override
    {
        return index >= 0 && static_cast<size_t>(index) < dodgeBalls.size() ? dodgeBalls[static_cast<size_t>(index)] : nullptr;
    }
    int32_t GetDodgeBallCount() const override { return static_cast<int32_t>(dodgeBalls.size()); }
    bool IsDodgeRoundIdle() const override { return dodgeIdle; }
    int32_t GetSectionIndex() const override { return section; }
    int32_t GetRunPlayFrames() const override { return runPlayFrames; }
    bool IsDidazFinished() const override { return didazFinished; }
    // The base call keeps the real sequence's own goal handling running beside the count.
    void OnBasketGoal() override
    {
        ++basketGoals;
        MainGameSequenceManager::OnBasketGoal();
    }

    int32_t subPhase = 5;    // play
    int32_t phaseFrame = 10;
    int32_t menuState = 0;
    int32_t running = 0;
    int32_t round = 0;
    int32_t lapCount = 1;
    game_StageObject* topGoal = nullptr;
    int32_t restart = 0;
    int32_t requestPlayer = -1;
    int32_t requestedAction = -1;
    bool sideFlag = false;
    int32_t decisive = 0;
    int32_t targetScore = 1000;
    std::vector<int32_t> results;
    std::vector<int32_t> skillPauses;  // player x 1000 + frames
    std::vector<int32_t> resultCues;
    std::vector<int32_t> scoreNotices;
    std::vector<int32_t> shotEnds;
    int32_t tableState = 0;
    gameItem* ball = nullptr;
    // The dodgeball rule's ball entries and its idle flag, as the computer players read them.
    std::vector<gameItem*> dodgeBalls;
    bool dodgeIdle = false;
    // The race's section and the frames its rule counted in play; the eating race's finish.
    int32_t section = 0;
    int32_t runPlayFrames = 0;
    bool didazFinished = false;
    int32_t basketGoals = 0;  // goals told over (OnBasketGoal)
    // Independent of the ball pointer: setting ball alone does not make GetBallPosition answer.
    bool ballKnown = false;
    float ballPosition[3] = {};
    float goals[2][3] = {};
    bool finished[4] = {};
    bool bankPending = false;
    bool windAllowed = true;
    int32_t banksSettled = 0;
    // Requested sequence events as event x 10 + player; the goal, result and rank answers.
    std::vector<int32_t> events;
    bool showingGoal = false;
    int32_t resultState = 0;
    bool resultDisplay = false;
    int32_t rankValue[4] = {};
    int32_t designated = 0;
    int32_t survivalStage = 0;
};

} // namespace chara_test
