/*
 * Stands in for the ball game services during a test, so the character code under test runs with
 * fixed answers and leaves a record of what it asked for. Queries answer from public fields the
 * test fills in, while most commands become one text line each through the shared private logger,
 * which can also copy them into a second list. A few calls leave no line: the ball target and the
 * special-shot framing only store or count, and plain queries answer silently. A free helper then
 * looks for a whole line in such a list.
 */
#pragma once
// A fake of the ball games' match services: every call is logged as a text line ("goal 0
// 2", "launch frames 12 chance 60", "spawn 7 kind 19 frames 30"), and the goal, the rim
// point and the aim target are what the test sets. Installed for its own lifetime.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TZSrc/Scene/MainGame/BallGameServices.h"
#include "support/CharacterFakes.h"
#include "support/FakeStageObjects.h"

namespace chara_test {

class FakeBallGame : public BallGameServices {
public:
    FakeBallGame() { SetBallGameServices(this); }
    // Installs null, not whatever was set before, so the lifetimes of two fakes must not overlap:
    // the first to end would uninstall the other.
    ~FakeBallGame() override { SetBallGameServices(nullptr); }
    // A copy's destructor would uninstall the services while the original is still in use.
    FakeBallGame(const FakeBallGame&) = delete;
    FakeBallGame& operator=(const FakeBallGame&) = delete;

    // The pointer is to this object's own member, so it must not be kept past the fake's lifetime.
    game_StageObject* GetAttackedGoal(int32_t) override { return hasGoal ? &goal : nullptr; }
    void SetGoalState(int32_t player, int32_t state) override
    {
        Log("goal " + std::to_string(player) + " " + std::to_string(state));
    }
    void ResetGoalObjects() override { Log("goal reset"); }
    void SetBallTarget(const float point[3]) override
    {
        // Only the last point is kept; the count tells a repeated call with the same point from no
        // call.
        ballTarget[0] = point[0], ballTarget[1] = point[1], ballTarget[2] = point[2];
        ++ballTargets;
    }
    void NotifyShotStart(int32_t player) override { Log("shot start " + std::to_string(player)); }
    void NotifyBallUp(int32_t player) override { Log("ball up " + std::to_string(player)); }
    void NotifyHolderInRange(int32_t player) override { Log("in range " + std::to_string(player)); }
    void NotifyBallFree(int32_t player) override { Log("ball free " + std::to_string(player)); }
    void NotifyDashCharge(int32_t player) override { Log("dash charge " + std::to_string(player)); }
    int32_t GetShotResultKind(int32_t chance, bool scored, bool dunk) override
    {
        // Chance 60 with a scored dunk logs "table 60 in dunk"; the returned kind is the test's
        // and does not depend on these arguments.
        Log("table " + std::to_string(chance) + (scored ? " in" : " out") + (dunk ? " dunk" : ""));
        return resultKind;
    }
    void GetRimPoint(int32_t, float out[3]) override { out[0] = rim[0], out[1] = rim[1], out[2] = rim[2]; }
    void LaunchBasketBall(const BasketBallLaunch& launch) override
    {
        // The whole launch is kept because the line shows just its frames, its chance and whether
        // the mode is 26. This happens even when quiet.
        launches.push_back(launch);
        Log("launch frames " + std::to_string(launch.frames) + " chance " + std::to_string(launch.chance) +
            (launch.mode == 26 ? " straight in" : ""));
    }
    void DropBasketBall(const float[3], int32_t thrown, int32_t priority, const float[3], float) override
    {
        Log("drop thrown " + std::to_string(thrown) + " priority " + std::to_string(priority));
    }
    void PlayGoalNet(const float[3]) override { Log("net"); }
    void ShowGoalLine(int32_t player, int32_t height) override
    {
        Log("goal line " + std::to_string(player) + " " + std::to_string(height));
    }
    void ShowSkillMark(int32_t player) override { Log("skill mark " + std::to_string(player)); }
    void ShowReadyMark(int32_t player) override { Log("ready mark " + std::to_string(player)); }
    void LookAtPoint(const float[3], int32_t frames) override { Log("look " + std::to_string(frames)); }

    bool WantsAimTarget(int32_t) override { return true; }
    int32_t ChooseAimTarget(int32_t player, int32_t, int32_t) override
    {
        // A player never aims at itself: with aimTarget 1, player 0 gets 1 and player 1 gets -1,
        // which GetAimDirection then refuses.
        return aimTarget == player ? -1 : aimTarget;
    }
    bool GetAimDirection(int32_t, int32_t target, const float[3], float out[3]) override
    {
        // On false, out is left untouched, so the caller must not read it.
        if (target < 0 || !aimKnown)
            return false;
        out[0] = aimDirection[0], out[1] = aimDirection[1], out[2] = aimDirection[2];
        return true;
    }
    void LaunchDodgeBall(int32_t item, int32_t shotKind, const float[3], const float velocity[3], int32_t frames,
                         int32_t target) override
    {
        char line[128];
        // Speed is the length of the velocity, so (3, 4, 0) logs "speed 5.0000" and the direction
        // does not show.
        std::snprintf(line, sizeof line, "throw %d shot %d frames %d target %d speed %.4f", item, shotKind, frames,
                      target,
                      static_cast<double>(std::sqrt(velocity[0] * velocity[0] + velocity[1] * velocity[1] +
                                                    velocity[2] * velocity[2])));
        Log(line);
    }
    void SpawnItem(int32_t item, int32_t launchKind, const float point[3], const float velocity[3], int32_t frames,
                   int32_t level, int32_t, int32_t) override
    {
        char line[160];
        // Three decimals are kept, so smaller differences do not show in a comparison of lines;
        // snprintf cuts a line too long for the buffer.
        std::snprintf(line, sizeof line, "spawn %d kind %d frames %d level %d from %.3f %.3f %.3f v %.3f %.3f %.3f",
                      item, launchKind, frames, level, static_cast<double>(point[0]), static_cast<double>(point[1]),
                      static_cast<double>(point[2]), static_cast<double>(velocity[0]),
                      static_cast<double>(velocity[1]), static_cast<double>(velocity[2]));
        Log(line);
    }
    void NotifySpecialShot(int32_t player, bool began) override
    {
        Log(std::string("special ") + (began ? "began " : "ended ") + std::to_string(player));
    }
    void FrameSpecialShot(int32_t) override { ++framings; }
    bool IsSkillPauseOn() const override { return skillPause; }

    FakeStageObject goal;
    bool hasGoal = true;
    float rim[3] = {};
    int32_t resultKind = 0;
    float ballTarget[3] = {};
    int32_t ballTargets = 0;
    std::vector<BasketBallLaunch> launches;
    int32_t aimTarget = -1;
    bool aimKnown = false;
    float aimDirection[3] = {1.0f, 0.0f, 0.0f};
    int32_t framings = 0;
    bool skillPause = false;
    std::vector<std::string> lines;
    bool quiet = false;
    // Lines also go here as "ball ..." when set (the rig's sound lines join its trace).
    std::vector<std::string>* sink = nullptr;

private:
    void Log(const std::string& line)
    {
        // Quiet silences both lists, but counters and stored launches still change.
        if (quiet)
            return;
        lines.push_back(line);
        // The sink is not owned and must outlive its use here. "net" arrives there as "ball net",
        // while the fake's own list keeps the bare text.
        if (sink != nullptr)
            sink->push_back("ball " + line);
    }
};

inline bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines) {
        // The whole line must match: "goal 0" does not find "goal 0 2".
        if (l == line)
            return true;
    }
    return false;
}

}  // namespace chara_test
