#pragma once
// A game rule with a result presentation of its own: the sequence's result queries
// (reward, finish, stage, winners, reward start and skip) answer from that presentation,
// which the rule names once (ResultSequence).
#include <cstdint>

#include "TZSrc/Scene/MainGame/game_GameResultBase.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"

class game_GameRuleWithResult : public game_GameRuleBase {
public:
    int32_t IsRewardRunning() override { return ResultSequence().rewardRunning; }
    int32_t IsResultFinished() override { return ResultSequence().finished; }
    int32_t GetResultStage() override { return ResultSequence().stage; }
    int32_t* GetWinners(int32_t out[4]) override { return ResultSequence().GetWinners(out); }
    int32_t GetWinnerCount() override { return ResultSequence().GetWinnerCount(); }
    void StartReward() override { ResultSequence().StartReward(); }
    void SkipResult() override { ResultSequence().Skip(); }

protected:
    // The rule's result presentation.
    virtual game_GameResultBase& ResultSequence() = 0;
};
