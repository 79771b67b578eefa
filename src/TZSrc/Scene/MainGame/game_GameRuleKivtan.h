#pragma once
// The survival run's rule (game type 5): one runner (slot 0) along a course of segments,
// against a countdown and its own stamina, with a time bonus at every segment's end. Five
// segments make a stage. The survival run's manager (game_KivtanInherentManager) plans each
// segment; the rule builds it into stage objects (BuildCourse) after every End. The run ends
// when time or stamina runs out, the player retires or the planned goal is reached: the run
// is written into the save record and handed to the hub (FinishRun) and the survival HUD's
// result popup shows it, so the default result slots stay.
#include <cstdint>

#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"

class game_KivtanInherentManager;
class game_StageObjectManager;
class gameCharacter;
struct SurvivalRunRecord;

class game_GameRuleKivtan : public game_GameRuleBase {
public:
    static constexpr int32_t kStageNo = 32;
    static constexpr int32_t kStartTime = 10800;
    static constexpr int32_t kLowTime = 900;
    static constexpr float kSegmentLength = 250.0f;
    static constexpr int32_t kSegmentsPerStage = 5;
    static constexpr int32_t kHistorySize = 51;  // a ring: 50 usable entries
    // Words of the survival settings the rule reads.
    static constexpr int32_t kWordStageTime = 0;
    static constexpr int32_t kWordSegmentBonus = 43;
    static constexpr int32_t kWordRegenStart = 44;
    static constexpr int32_t kWordRegenInterval = 45;
    // Run states.
    static constexpr int32_t kWaiting = 0;
    static constexpr int32_t kRunning = 1;
    static constexpr int32_t kSegmentEnd = 2;

    int32_t Start() override;
    void Update() override;
    void End() override;
    int32_t GetStageNo() override { return kStageNo; }
    void SetStartPosition() override;
    void SetReadyPosition() override;

    // The words the sequence reads.
    int32_t GetRoundIndex() const override { return stageNo; }
    int32_t GetSectionIndex() const override { return segmentInStage; }
    int32_t GetHaltWord() const override { return popupPlayer; }
    int32_t GetQuitWord() const override { return runOver; }
    int32_t GetBannerTrigger() const override { return newStage; }
    int32_t GetRemainingTime() const override { return timeLeft; }
    bool IsGoalReached() const override;
    void PushHistory(int32_t value) override;

    void AddTime(int32_t frames);
    void AddCoins(int32_t n) { coinsCollected += n; }
    bool IsBossSegment() const;
    // The run's end written into the save record and handed to the hub: called once, on
    // the frame the run-over word is set, before the result popup opens.
    void FinishRun();
    void BuildCourse();
    // The history, oldest first; its number of values.
    int32_t GetHistory(uint16_t out[kHistorySize - 1]) const;
    // The summary FinishRun hands over, built from the rule's words (the time record from
    // the engine's timer).
    void MakeSummary(SurvivalRunRecord* out) const;

    uint8_t segmentInStage = 0;
    int32_t stageNo = 1;
    int32_t newStage = 0;
    int32_t runOver = 0;
    int32_t timeLeft = kStartTime;
    int32_t playFrames = 0;
    float distance = 0.0f;
    int32_t segmentsDone = 0;
    int32_t coinsCollected = 0;
    int32_t distanceRecord = 0;
    // Stored at the run's end: run level x sections passed.
    int32_t rankExp = 0;
    // Set once FinishRun has run for this run.
    int32_t runFinished = 0;
    // Set when the rule has granted an event's reward.
    int32_t rewardFlag = 0;
    int32_t popupPlayer = 0;
    uint16_t history[kHistorySize] = {};
    int32_t historyHead = 0;
    int32_t historyTail = 0;
    int32_t freshStage = 1;
    int32_t pauseAllowed = 0;
    int32_t runState = kRunning;
    int32_t regenFrames = 0;
    int32_t bossNoticeShown = 0;

private:
    void EndRun();
    void UpdateRun(gameCharacter& c);
    game_KivtanInherentManager* Run() const;
    game_StageObjectManager* Objects() const;
    gameCharacter* Runner() const;
    float SegmentLength() const;
};
