#pragma once
// The final result's live show and report as the scene's player runs them, one frame at a
// time: the show's timeline with the advance and skip keys, the drum loop and the guide's
// pulse; the skip's hand-over (a covering object for 50 frames, the report jumping to its
// panels at frame 20 while the stage is cleared behind it); the report view to its end, the
// achievements written once, and the key (or, online, the timeout) that leaves it.
#include <cstdint>

#include "TZSrc/Result/ResultShowTimeline.h"

class FinalReportView;
class game_LiveManagerRemake;

// What the show and report need beyond the timeline's stage.
class ResultFlowStage : public ResultShowStage {
public:
    // The advance key's side effect: the name board's fade and the monitor's animations end.
    virtual void FinishAnimations() = 0;
    // The object covering the jump to the report: made (its id), deleted.
    virtual int32_t BeginHandOver() = 0;
    virtual void EndHandOver(int32_t id) = 0;
    virtual void PlayConfirm() = 0;
    virtual void ClearEffects() = 0;
    virtual bool IsJinglePlaying() = 0;
    virtual void AddAchievement(int32_t n, int32_t amount) = 0;
    virtual void SetAchievement(int32_t n, int32_t value) = 0;
};

class ResultShowFlow {
public:
    enum State : int32_t { kShow = 3, kReport = 4, kMenu = 5 };
    static constexpr int32_t kHandOverEnd = 50;
    static constexpr int32_t kHandOverJump = 20;
    static constexpr int32_t kPulsePeriod = 120;
    static constexpr int32_t kOnlineTimeout = 600;
    static constexpr int32_t kAchievementWins = 30;
    static constexpr int32_t kAchievementScore = 31;

    // The frame's keys and what this peer may do.
    struct Input {
        bool advance = false;     // menu key 3
        bool skip = false;        // menu key 11
        bool mayDecide = true;    // offline, or the online host
        bool hostLeft = false;    // online, a watching peer: the host's leave byte is set
        bool online = false;
        int32_t ownSide = 0;      // the side whose achievements are written
    };

    // The show at its start, in state kShow.
    void Start(ResultFlowStage& stage, const ResultAwards::Table awards, const ResultRanking& ranking);
    // One frame of the show (state kShow); the state after it.
    int32_t UpdateShow(ResultFlowStage& stage, game_LiveManagerRemake* live, const Input& input);
    // One frame of the report (state kReport); the state after it.
    int32_t UpdateReport(ResultFlowStage& stage, game_LiveManagerRemake* live, FinalReportView& view, const Input& input);

    int32_t GetState() const { return state_; }
    // The guide row's alpha in the show: 0.7 + 0.5 sin(pi t / 60), at most 1.
    float GuideAlpha() const;
    const ResultShowTimeline& Timeline() const { return timeline_; }
    bool IsHandingOver() const { return handingOver_; }
    int32_t HandOverId() const { return handOverId_; }
    int32_t HandOverCounter() const { return handOverCounter_; }
    bool AchievementsDone() const { return achievementsDone_ != 0; }
    int32_t OnlineCounter() const { return timeoutCounter_; }

private:
    void HandOverFrame(ResultFlowStage& stage, game_LiveManagerRemake* live, FinalReportView& view);

    ResultShowTimeline timeline_;
    ResultRanking ranking_;
    int32_t state_ = kShow;
    // The covering object runs (its id may be 0 when the scene has none to make).
    bool handingOver_ = false;
    int32_t handOverId_ = 0;
    int32_t handOverCounter_ = 0;
    int32_t pulseCounter_ = 0;
    int32_t pulsePeriod_ = 0;
    int32_t timeoutCounter_ = 0;
    int32_t achievementsDone_ = 0;
};
