#pragma once
// The race's rule (game type 1, and any type value without a rule of its own): a race
// over sections, each its own stage loaded in turn. A section ends once every runner has
// reached its end (the check point marks arrivals, gives points by arrival order and sets
// each runner's start order for the next section); a lap runs sections 1 to 5, the first
// lap also the start section 0. Runners leave one after another, 20 frames apart, in the
// order they arrived; ranks follow the accumulated score. After the last lap the sequence
// runs the last stretch (RunRecap) and the result.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/MainGame/RunRecap.h"
#include "TZSrc/Scene/MainGame/game_GameResultBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleWithResult.h"

// A runner's motion after it reached the end of a section: position, per-frame run-out
// vector (handed over by the goal, taken once), the after-goal path's waypoint and heading.
struct RunAfterGoalRecord {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 1.0f, vy = 0.0f, vz = 0.0f;
    int32_t runOutTaken = 0;
    int32_t waypoint = 0;
    float heading = 0.0f;
};

class game_GameRuleRun : public game_GameRuleWithResult {
public:
    static constexpr int32_t kReleaseGap = 20;
    static constexpr int32_t kSections = 5;

    game_GameRuleRun();
    ~game_GameRuleRun() override;

    int32_t Start() override;
    void Update() override;
    void End() override;
    int32_t GetStageNo() override;
    void SetStartPosition() override;
    void SetReadyPosition() override;
    void PlaceRunners(const float x[4], int32_t flag, int32_t action) override;
    void PlaceRunnersAt(float x, int32_t flag, int32_t action) override;
    void Draw() override;
    RuleTutorialPanel* GetTutorialPanel() override { return tutorial.get(); }

    // The result presentation's slots.
    game_GameResultBase& ResultSequence() override { return result; }
    void SetResultActive(int32_t on) override { result.active = on; }

    int32_t GetRoundIndex() const override { return lapIndex; }
    int32_t GetSectionIndex() const override { return sectionIndex; }
    int32_t GetReleaseFrames() const override { return releaseFrames; }
    int32_t GetLapCount() const override { return lapCount; }
    bool IsLastLapDone() const override { return lapIndex >= lapCount; }
    int32_t GetRecapCounter() const override { return static_cast<int32_t>(recap.counter); }
    int32_t GetRecapCornerFrames() const override { return static_cast<int32_t>(recap.cornerFrames); }
    int32_t GetRecapStraightFrames() const override { return static_cast<int32_t>(recap.straightFrames); }
    int32_t GetBannerTrigger() const override { return restart; }
    void SetRecapActive(int32_t on) override { recap.active = on; }

    // The sequence's after-goal step (sub-phases 5 and 8).
    void UpdateAfterGoal() override;
    // The goal's run-out vector, taken only while the record has none.
    void SetRunRecapPoint(int32_t player, const float vector[3]) override;

    void UpdateRunningOrder();
    void UpdateRanks();
    void StepAfterGoal(int32_t slot);
    void SteerAfterGoal(int32_t slot);

    uint8_t sectionIndex = 0;
    uint8_t shownSection = 1;
    uint8_t lapIndex = 0;
    uint8_t lapCount = 1;
    int32_t restart = 0;
    int32_t releaseFrames = 0;
    // The stage word as last written (Start, End): the after-goal steering reads it.
    int32_t stageWord = 0;
    std::unique_ptr<RuleTutorialPanel> tutorial;
    RunRecap recap;
    RunAfterGoalRecord afterGoal[4];
    game_RunResultSequence result;

private:
    void WriteStageWords(int32_t second);
};
