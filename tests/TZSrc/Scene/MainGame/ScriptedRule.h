#pragma once
// A game rule driven by a script of knobs, logging every call the sequence makes as text
// ("Start", "PlaceRunners -7.25 -6.5 ... 0 88", "SetResultActive 1"). The match sequence
// tests and the match rig install it through SetGameRuleMaker.
#include <cstdio>
#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace sequence_test {

struct RuleScript {
    // Play frames (the rule's own count of Update calls while playing) after which the
    // rule reports the match decided (Redorore, Basket), its last lap done (Run) or its
    // time up (Didaz); -1 never.
    int32_t decideAfter = 30;
    // The result stage GetResultStage answers once the result is active.
    int32_t resultStage = 2;
    int32_t resultFinished = 1;
    int32_t timeLimit = 7200;
    // Basket at its limit: a ball still in play, the lead shared; Redorore: the round's
    // remaining-time word.
    bool ballInPlay = false;
    bool tieBreak = false;
    int32_t stateWord = 0;
    int32_t winners[4] = {1, 0, 0, 0};
};

class ScriptedRule : public game_GameRuleBase {
public:
    ScriptedRule(const RuleScript& s, std::vector<std::string>& log) : script(s), lines(log) {}

    int32_t Start() override { return Log("Start"), 1; }
    void Update() override
    {
        if (IsPlaying()) {
            ++played;
            if (script.decideAfter >= 0 && played == script.decideAfter) {
                Log("decided");
                // A race's play is over when its runners are: the sequence fades out.
                if (GetGameType() == kGameTypeRun)
                    finished = 1;
            }
        }
        UpdateHeldItems();
    }
    void End() override { Log(std::string("End finished ") + (IsFinished() ? "1" : "0")); }
    int32_t GetStageNo() override { return 0; }
    void SetStartPosition() override
    {
        Log("SetStartPosition");
        game_GameRuleBase::SetStartPosition();
    }
    void SetReadyPosition() override { Log("SetReadyPosition"); }
    int32_t GetResultStage() override { return resultActive ? script.resultStage : -1; }
    int32_t IsResultFinished() override { return script.resultFinished; }
    int32_t* GetWinners(int32_t out[4]) override
    {
        for (int i = 0; i < 4; ++i)
            out[i] = script.winners[i];
        return out;
    }
    int32_t GetWinnerCount() override
    {
        int32_t n = 0;
        for (int32_t w : script.winners)
            n += w != 0 ? 1 : 0;
        return n;
    }
    void StartReward() override { Log("StartReward"); }
    void SkipResult() override { Log("SkipResult"); }
    void SetResultActive(int32_t active) override
    {
        resultActive = active != 0;
        Log("SetResultActive " + std::to_string(active));
    }
    int32_t GetTimeLimit() const override { return script.timeLimit; }
    bool IsMatchDecided() const override { return Decided(); }
    bool IsLastLapDone() const override { return Decided(); }
    bool IsTimeUp() const override { return timeUp; }
    void SetTimeUp() override
    {
        if (!timeUp)
            Log("SetTimeUp");
        timeUp = true;
    }
    bool IsTargetReached() const override { return Decided(); }
    bool IsBallInPlay() const override { return script.ballInPlay; }
    bool IsTieBreak() const override { return script.tieBreak; }
    int32_t GetRuleStateWord() const override { return script.stateWord; }

    void PlaceRunners(const float x[4], int32_t flag, int32_t action) override
    {
        char line[160];
        std::snprintf(line, sizeof line, "PlaceRunners %g %g %g %g %d %d", static_cast<double>(x[0]),
                      static_cast<double>(x[1]), static_cast<double>(x[2]), static_cast<double>(x[3]), flag, action);
        Log(line);
    }
    void PlaceRunnersAt(float x, int32_t flag, int32_t action) override
    {
        Log("PlaceRunnersAt " + std::to_string(x) + " " + std::to_string(flag) + " " + std::to_string(action));
    }
    void SetupPositions(const int32_t p[4]) override
    {
        Log("SetupPositions " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " +
            std::to_string(p[3]));
    }
    void SetupTeams() override { Log("SetupTeams"); }
    void PresentPlayer(int32_t player) override { Log("PresentPlayer " + std::to_string(player)); }
    void SetTeamOrder(const int32_t[4]) override { Log("SetTeamOrder"); }
    void PlaceEaters(int32_t count, int32_t mode, int32_t action) override
    {
        Log("PlaceEaters " + std::to_string(count) + " " + std::to_string(mode) + " " + std::to_string(action));
    }
    void SetupSeats() override { Log("SetupSeats"); }
    void DidazStartStep() override { Log("DidazStartStep"); }
    void PlaceForCountdown() override { Log("PlaceForCountdown"); }
    void FirstBall() override { Log("FirstBall"); }
    void PlaceBall(int32_t flag) override { Log("PlaceBall " + std::to_string(flag)); }
    void StartRound(int32_t value) override { Log("StartRound " + std::to_string(value)); }
    void PlayStep(int32_t value) override { Log("PlayStep " + std::to_string(value)); }
    void ResultStep() override { Log("ResultStep"); }
    void SetRecapActive(int32_t on) override { Log("SetRecapActive " + std::to_string(on)); }

    RuleScript script;
    int32_t played = 0;
    bool resultActive = false;
    bool timeUp = false;

private:
    bool Decided() const { return script.decideAfter >= 0 && played >= script.decideAfter; }
    void Log(const std::string& line) { lines.push_back(line); }
    std::vector<std::string>& lines;
};

// The rule the installed maker makes: the script and the log of the current test.
struct RuleMakerScope {
    explicit RuleMakerScope(const RuleScript& given = RuleScript()) : script(given)
    {
        Current() = this;
        SetGameRuleMaker([](int32_t) -> game_GameRuleBase* {
            return new ScriptedRule(Current()->script, Current()->log);
        });
    }
    ~RuleMakerScope()
    {
        SetGameRuleMaker(nullptr);
        Current() = nullptr;
    }
    RuleMakerScope(const RuleMakerScope&) = delete;
    RuleMakerScope& operator=(const RuleMakerScope&) = delete;

    static RuleMakerScope*& Current()
    {
        static RuleMakerScope* current = nullptr;
        return current;
    }

    RuleScript script;
    std::vector<std::string> log;
};

}  // namespace sequence_test
