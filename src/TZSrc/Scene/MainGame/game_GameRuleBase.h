#pragma once
// The game rule: one object per match, made by the match sequence's rule factory for the
// match's game type, initialised once, stepped every frame, ended at every section, lap or
// round change and asked for its field, result presentation and stage. The rules reach the
// managers through pointers cached from the hub at Initialize; they own only their
// how-to-play panel, their result presentation and their own records.
//
// Beside the twenty operations every rule offers, the sequence and its staging steps call
// the per-game-type operations below ("Staging hooks", "Rule words"); each does nothing or
// answers the neutral value until the rule of that game type overrides it
// (docs/match.md, "Game rules").
#include <cstdint>

class gameCharacterManager;
class gameBGManager;
class game_EventManager;
class game_MainCameraManager;
class game_ItemManager;
class game_EffectManager;
class RuleTutorialPanel;
class MainGameSequenceManager;
class gameItem;
class game_StageObject;
struct BasketTuning;

class game_GameRuleBase {
public:
    game_GameRuleBase() = default;
    virtual ~game_GameRuleBase() = default;
    game_GameRuleBase(const game_GameRuleBase&) = delete;
    game_GameRuleBase& operator=(const game_GameRuleBase&) = delete;

    // ---- The twenty operations, in slot order from 1 ----
    virtual int32_t Start() = 0;
    virtual void Update() = 0;
    virtual void End() = 0;
    virtual int32_t GetStageNo() = 0;
    // Every slot 0..3 gets the table pose and action 0, present or not.
    virtual void SetStartPosition();
    virtual void SetReadyPosition();
    // The rule's debug tuning object (Basket only); a JSON object handed through unseen.
    virtual void ApplyDebugParam(const void* object) { (void)object; }
    virtual float GetFieldMinX() { return -99.0f; }
    virtual float GetFieldMaxX() { return 99.0f; }
    virtual float GetFieldMinZ() { return -99.0f; }
    virtual float GetFieldMaxZ() { return 99.0f; }
    virtual int32_t IsRewardRunning() { return 0; }
    virtual int32_t IsResultFinished() { return 0; }
    virtual int32_t GetResultStage() { return -1; }
    virtual int32_t* GetWinners(int32_t out[4])
    {
        out[0] = out[1] = out[2] = out[3] = 0;
        return out;
    }
    virtual int32_t GetWinnerCount() { return 0; }
    virtual void StartReward() {}
    virtual void SkipResult() {}
    virtual void SetResultActive(int32_t active) { (void)active; }

    // ---- Shared operations ----
    // Caches the managers from the hub, calls Start, clears the held-item words and, with
    // debug parameter 502, asks for the single-player result.
    void Initialize();
    bool IsFinished() const { return finished != 0; }
    // Clears finished before End runs, so End sees 0.
    void CloseFinished();
    bool IsPlaying() const { return playing != 0; }
    // The countdown's end: playing, then every present character's play start.
    void BeginPlay();
    void StopPlay() { playing = 0; }
    // The held items' active words (end of every rule's Update but the survival run's).
    void UpdateHeldItems();
    // Every effect and every particle ends at once (a round's or the stage's reset).
    void ClearParticlesAndEffects();
    // The rule's own draw (the sequence's Draw calls it first).
    virtual void Draw() {}
    // The how-to-play panel the rule owns, or null.
    virtual RuleTutorialPanel* GetTutorialPanel() { return nullptr; }

    // ---- Rule words the sequence's queries forward (neutral until a rule overrides) ----
    // Run, Basket: lap or goal index; Redorore: round index; Kivtan: stage index.
    virtual int32_t GetRoundIndex() const { return 0; }
    virtual int32_t GetSectionIndex() const { return 0; }
    // Run: the frames counted in play (sub-phase 5) of the current section.
    virtual int32_t GetReleaseFrames() const { return 0; }
    virtual int32_t GetLapCount() const { return 1; }
    // Redorore: the round count.
    virtual int32_t GetRoundCount() const { return 1; }
    // Redorore: the player whose place in that round equals `place` (0 when none).
    virtual int32_t GetPlacedPlayer(int32_t round, int32_t place) const { return (void)round, (void)place, 0; }
    // Redorore: time word; Basket, Didaz: the time limit (frames).
    virtual int32_t GetTimeLimit() const { return 1; }
    virtual int32_t GetRuleStateWord() const { return 0; }
    // Run: every runner has finished the last lap.
    virtual bool IsLastLapDone() const { return false; }
    // Kivtan: the halt word; the sequence holds the other managers while it is set.
    virtual int32_t GetHaltWord() const { return 0; }
    // Kivtan: the rule asks to quit.
    virtual int32_t GetQuitWord() const { return 0; }
    // Kivtan: a gain appended to the run's history (the equipment picked up).
    virtual void PushHistory(int32_t value) { (void)value; }
    // Redorore, Basket: the match is decided.
    virtual bool IsMatchDecided() const { return false; }
    // Basket, at its time limit: a ball is still in play (the time-up display waits for a
    // dead ball), and the lead is shared (the buzzer sounds for the extra time). Only the
    // basketball's play monitor asks; the other rules have no such moment.
    virtual bool IsBallInPlay() const { return false; }
    virtual bool IsTieBreak() const { return false; }
    // Run: the recap counter and the corner and straight frames it is compared with.
    virtual int32_t GetRecapCounter() const { return 0; }
    virtual int32_t GetRecapCornerFrames() const { return 0x7fffffff; }
    virtual int32_t GetRecapStraightFrames() const { return 0x7fffffff; }
    // Run: the restart flag; Basket: the reset request; Didaz: the matching word.
    virtual int32_t GetBannerTrigger() const { return 0; }

    // Basket, Didaz: the time-up word; Didaz: the target reached.
    virtual void SetTimeUp() {}
    virtual bool IsTimeUp() const { return false; }
    virtual bool IsTargetReached() const { return false; }
    // Redorore: the special period and its frame word, the last round; Kivtan: the final
    // phase, the remaining time and the goal test.
    virtual bool IsSpecialPeriod() const { return false; }
    virtual int32_t GetSpecialPeriodFrames() const { return 0; }
    virtual bool IsFinalRound() const { return false; }
    virtual bool IsFinalPhase() const { return false; }
    virtual int32_t GetRemainingTime() const { return 0; }
    virtual bool IsGoalReached() const { return false; }

    // ---- Staging hooks (called by the sequence's staging steps) ----
    // Redorore: the extra ball's next ball and its throw.
    virtual void NextBall() {}
    virtual void ThrowExtraBall() {}
    // Run: places the runners at x (per player), with a flag and an action.
    virtual void PlaceRunners(const float x[4], int32_t flag, int32_t action)
    {
        (void)x, (void)flag, (void)action;
    }
    // Run: the skipped intro's placement at one x.
    virtual void PlaceRunnersAt(float x, int32_t flag, int32_t action) { (void)x, (void)flag, (void)action; }
    // Redorore: four start positions (0..3).
    virtual void SetupPositions(const int32_t positions[4]) { (void)positions; }
    // Redorore, Basket: the team set-up, the per-player presentation and the team order.
    virtual void SetupTeams() {}
    virtual void PresentPlayer(int32_t player) { (void)player; }
    virtual void SetTeamOrder(const int32_t order[4]) { (void)order; }
    // Didaz: the placement of `count` players and the seat set-up.
    virtual void PlaceEaters(int32_t count, int32_t mode, int32_t action) { (void)count, (void)mode, (void)action; }
    virtual void SetupSeats() {}
    virtual void DidazStartStep() {}
    // Redorore, Basket, Didaz: the countdown placement.
    virtual void PlaceForCountdown() {}
    // Redorore: the first ball, the round start; Basket: the ball placement and play step.
    virtual void FirstBall() {}
    virtual void PlaceBall(int32_t flag) { (void)flag; }
    virtual void StartRound(int32_t value) { (void)value; }
    virtual void PlayStep(int32_t value) { (void)value; }
    // The result set-up's rule step (Basket clean-up, Kivtan result step); Run's recap.
    virtual void ResultStep() {}
    virtual void SetRecapActive(int32_t on) { (void)on; }
    // Run: a player's run-out vector after the goal (the goal stage object hands it over);
    // only the first one of each player is kept.
    virtual void SetRunRecapPoint(int32_t player, const float point[3]) { (void)player, (void)point; }
    // Run: the after-goal motion of the runners that reached the section's end (sub-phases
    // 5 and 8).
    virtual void UpdateAfterGoal() {}

    // ---- The ball games (neutral until the Basket or Redorore rule overrides) ----
    // Basket: the ball in play; Redorore: the first live ball.
    virtual gameItem* GetBall() { return nullptr; }
    // Basket: a goal went in (goal count + 1, the next throw-in requested).
    virtual void OnGoal() {}
    // Basket: the per-goal scorer table; the entry at the current goal count is written,
    // reads outside the table answer -1.
    virtual void SetGoalEntry(int32_t value) { (void)value; }
    virtual int32_t GetGoalEntry(int32_t index) const { return (void)index, -1; }
    virtual void MarkStateWord() {}
    // Basket: the active goal of the highest level, or null.
    virtual game_StageObject* GetTopGoal() { return nullptr; }
    // Basket: the stage's throw-in and special-ball tuning, or null.
    virtual const BasketTuning* GetBasketTuning() const { return nullptr; }
    // Redorore: the balls on the court (index 1..8 that entry, else the first live ball),
    // their count (highest used entry + 1), one by id, and an entry forgotten.
    virtual gameItem* GetBallAt(int32_t index) { return (void)index, nullptr; }
    virtual int32_t CountBalls() const { return 0; }
    virtual gameItem* FindBall(int32_t id) { return (void)id, nullptr; }
    virtual void ForgetBall(int32_t id) { (void)id; }

    // The cached managers.
    gameCharacterManager* characters = nullptr;
    gameBGManager* background = nullptr;
    game_EventManager* events = nullptr;
    game_MainCameraManager* camera = nullptr;
    game_ItemManager* items = nullptr;
    game_EffectManager* effects = nullptr;
    uint8_t finished = 0;
    uint8_t playing = 0;
    int32_t heldActive[4] = {};

    // The default poses of slots 0..3: x, z (heading 0).
    static constexpr float kDefaultPoses[4][2] = {{-2.0f, 1.5f}, {-2.0f, -1.5f}, {2.0f, 1.5f}, {2.0f, -1.5f}};

protected:
    // The sequence's request operations (through the hub), for the rules' placements.
    static MainGameSequenceManager* Sequence();
};

// The rule factory: the rule of a game type, or null when that type's rule is not built
// yet (the sequence then ends the match and says so on stderr). Tests install a maker that
// replaces it; null restores the factory.
using GameRuleMaker = game_GameRuleBase* (*)(int32_t gameType);
void SetGameRuleMaker(GameRuleMaker maker);
game_GameRuleBase* CreateGameRule(int32_t gameType);
// What a game type without a rule lacks, for the sequence's message: "the survival run"
// for a survival match without the survival run's manager, else "the rule".
const char* DescribeMissingRule(int32_t gameType);
