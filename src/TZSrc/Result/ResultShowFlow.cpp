/*
 * Drives the result scene from the live show to the report and then to the menu, one call per
 * frame. Start must run first, since it copies the ranking and resets the counters. The show ends
 * either when its timeline finishes, which opens the report at once, or by a skip, which first
 * runs a timed hand-over. Each update returns the state unchanged when it is called outside its
 * own phase.
 */
#include "TZSrc/Result/ResultShowFlow.h"

#include <cstdio>

#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Result/FinalReportView.h"
#include "TZSrc/Result/ResultSkipGuide.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"

namespace {

constexpr int32_t kDrumLoop = 71;

bool LinePlaying(const game_LiveManagerRemake* live) { return live != nullptr && live->IsBusy(); }

} // namespace

void ResultShowFlow::Start(ResultFlowStage& stage, const ResultAwards::Table awards, const ResultRanking& ranking)
{
    ranking_ = ranking;
    timeline_.Start(stage, awards, ranking);
    state_ = kShow;
    handOverId_ = handOverCounter_ = 0;
    handingOver_ = false;
    pulseCounter_ = pulsePeriod_ = 0;
    timeoutCounter_ = 0;
    achievementsDone_ = 0;
}

float ResultShowFlow::GuideAlpha() const { return ResultSkipGuideAlpha(pulseCounter_); }

int32_t ResultShowFlow::UpdateShow(ResultFlowStage& stage, game_LiveManagerRemake* live, const Input& input)
{
    if (state_ != kShow)
        return state_;
    // One press does one thing: it completes unfinished text, else stops the playing line, else
    // ends the timeline's wait. Advance is tested first, so it wins over a skip in the same frame.
    if (input.advance) {
        if (LinePlaying(live) && !live->IsTextDone())
            live->ShowWholeText();
        else if (LinePlaying(live))
            live->Stop();
        else
            timeline_.EndWait();
        stage.FinishAnimations();
    } else if ((input.skip && input.mayDecide) || (input.hostLeft && !input.mayDecide)) {
        std::fprintf(stderr, "result: show skipped\n");
        state_ = kReport;
        handOverId_ = stage.BeginHandOver();
        handingOver_ = true;
        handOverCounter_ = 0;
        stage.PlayConfirm();
        // A side that leaves because the host left has mayDecide false, so it sends no signal of
        // its own.
        if (input.online && input.mayDecide)
            GAME_CNetworkCtrl::GetInstance().SignalLeave(input.ownSide);
        return state_;
    }
    if (timeline_.Update(stage, !LinePlaying(live))) {
        std::fprintf(stderr, "result: show over\n");
        state_ = kReport;
        handingOver_ = false;
    }
    timeline_.UpdateDrum(stage);
    // The period starts at 0, so the first frame wraps at once and loads kPulsePeriod; counting
    // proper begins on the second.
    if (++pulseCounter_ >= pulsePeriod_) {
        pulseCounter_ = 0;
        pulsePeriod_ = kPulsePeriod;
    }
    return state_;
}

void ResultShowFlow::HandOverFrame(ResultFlowStage& stage, game_LiveManagerRemake* live, FinalReportView& view)
{
    // Tested before the increment, so the jump runs once, on the call that finds the counter at
    // kHandOverJump.
    if (handOverCounter_ == kHandOverJump) {
        view.JumpToPanels();
        stage.CloseRows(true);
        stage.HidePoints(true);
        stage.HideTitle(true);
        if (LinePlaying(live))
            live->Stop();
        stage.ClearEffects();
        ResultShowTimeline::ResetStage(stage);
        timeline_.StopDrum();
        stage.StopSound(kDrumLoop);
        if (!stage.IsJinglePlaying())
            stage.FadeMusic(100, 60);
    }
    if (++handOverCounter_ >= kHandOverEnd) {
        // Id 0 means there is no hand-over to end.
        if (handOverId_ != 0)
            stage.EndHandOver(handOverId_);
        handOverId_ = 0;
        handingOver_ = false;
    }
}

int32_t ResultShowFlow::UpdateReport(ResultFlowStage& stage, game_LiveManagerRemake* live, FinalReportView& view,
                                     const Input& input)
{
    if (state_ != kReport)
        return state_;
    // The view is not updated until the hand-over finishes.
    if (handingOver_) {
        HandOverFrame(stage, live, view);
        return state_;
    }
    view.Update();
    if (view.IsRunning())
        return state_;
    // Runs once per Start, after the view stops running.
    if (achievementsDone_ == 0) {
        achievementsDone_ = 1;
        // An out-of-range side falls back to 0, keeping the index inside the ranking.
        const int32_t side = input.ownSide >= 0 && input.ownSide < ResultAwards::kSides ? input.ownSide : 0;
        if (ranking_.sides[side].rank == 0)
            stage.AddAchievement(kAchievementWins, 1);
        stage.SetAchievement(kAchievementScore, ranking_.sides[side].score);
    }
    // Counts only online, and only once the view has stopped; at the limit the report leaves
    // without a press.
    if (input.online && timeoutCounter_ < kOnlineTimeout)
        ++timeoutCounter_;
    if (input.advance || (input.online && timeoutCounter_ >= kOnlineTimeout)) {
        std::fprintf(stderr, "result: report left\n");
        state_ = kMenu;
        view.HideFooter();
        stage.PlayConfirm();
    }
    return state_;
}
