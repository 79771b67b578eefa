#pragma once
// The match sequence (manager 1 of the match): phases, the in-game menu, the field and the
// per-player requests, with the answers the characters, items, stage objects and cameras
// read. The machine itself is MainGameSequenceManager.cpp (docs/match.md, "The match
// sequence"); its state record is MainGameSequenceState.h. The match frame makes it and
// hands it to the hub (game_MainGameCommon); until it does the hub holds none and every
// caller treats a missing sequence as "no sequence". Test fakes derive from it and override
// what they answer themselves.
#include <cstddef>
#include <cstdint>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Scene/MainGame/SequencePhases.h"

class gameItem;
class game_StageObject;
class game_BackObject;
class game_GameRuleBase;
struct MainGameSequenceState;

// The stage's mirror as the sprite draws ask it: whether a box at a point is seen in it, and
// where the reflection of a point stands. Declared here for the sequence that exposes it.
class StageMirror {
public:
    virtual ~StageMirror() = default;
    virtual bool Contacts(const float point[3], const float box[3]) const = 0;
    virtual void GetMirroredPosition(const float point[3], float out[3]) const = 0;
};

class MainGameSequenceManager : public gameDeclaredManager {
public:
    MainGameSequenceManager();
    ~MainGameSequenceManager() override;
    MainGameSequenceManager(const MainGameSequenceManager&) = delete;
    MainGameSequenceManager& operator=(const MainGameSequenceManager&) = delete;

    int Init() override;
    int Update() override;
    int Release() override;
    void Draw() override;

    // The state record (null after Release).
    MainGameSequenceState* GetState() { return state; }
    const MainGameSequenceState* GetState() const { return state; }
    game_GameRuleBase* GetRule() const;

    // What the match frame asks of the sequence. The main phase (a SequenceMainPhase) beside
    // the sub-phase; -1 without a state record.
    virtual int32_t GetMainPhase() const;
    // True while every manager but the sequence stands still (paused, or the survival
    // rule's halt word).
    virtual bool IsHalted() const;
    virtual bool IsFrozen() const;
    virtual void Freeze();
    virtual void Unfreeze();
    virtual bool IsHoldSet() const;
    virtual void SetHold(bool on);
    virtual bool IsFocusActive() const;
    virtual void StartFocus(int32_t frames, int32_t player);
    // 0 normal, 1 and 3 the special draws, 2 the dimmed draw with the afterimage trail.
    virtual int32_t GetDrawMode() const;
    virtual void SetDrawMode(int32_t mode);
    // The two one-shot overlay requests, cleared when taken.
    virtual bool TakeVisibleMarkers();
    virtual bool TakeObjectEvent();
    // Non-zero once the match is over.
    virtual int32_t GetMatchFinished() const;
    // The three request words the cameras read: the player focus's frames left, frames
    // since the last focus and its player.
    virtual int32_t GetRequestCount() const;
    virtual int32_t GetRequestWord() const;
    virtual int32_t GetRequestValue() const;

    // True in that sub-phase, and at that frame of it unless frame is -1.
    virtual bool CheckPhase(SequenceSubPhase subPhase, int32_t frame) const;
    // The sub-phase (a SequenceSubPhase); -1 without a state record.
    virtual int32_t GetSubPhase() const;
    // The in-game menu state: 1 while the pause or result menu of the match is shown.
    virtual int32_t GetMenuState() const;
    // The running counter: above zero the sequence holds every character.
    virtual int32_t GetRunningCounter() const;
    // The sequence's running frame counter, 0 while it is held.
    virtual int32_t GetSequenceCounter() const;
    virtual int32_t GetRoundNo() const;
    virtual int32_t GetLapCount() const;
    virtual float GetFieldMinX() const;
    virtual float GetFieldMaxX() const;
    virtual float GetFieldMinZ() const;
    virtual float GetFieldMaxZ() const;

    // The player's pending requests, taken (cleared) by the character's update: an action
    // to set, and a position with heading to place the character at. False when none.
    virtual bool TakeActionRequest(int32_t player, int32_t* action);
    virtual bool TakePlaceRequest(int32_t player, float position[3], float* heading);
    // Result hand-over: stores the player's result code and marks it set.
    virtual void SetResult(int32_t player, int32_t code);
    // The game rule's result value.
    virtual int32_t GetResultValue() const;
    virtual void RequestSequenceEvent(int32_t event, int32_t player);
    // Holds the match for a skill or special-shot cut-in.
    virtual void RequestSkillPause(int32_t frames, int32_t player);
    // The ball's position as the sequence knows it (the basketball rule's: its holder's
    // position while held); false when it has none.
    virtual bool GetBallPosition(float out[3]) const;

    // Further words the character update reads.
    // Whether the sequence takes input. Neutral: the players' controllable flags hold them
    // through the intro, the count-down and the results (SetPlayersControllable), so no
    // sub-phase of the sequence takes no input.
    virtual bool IsTakingInput() const { return true; }
    // The stage file's "LevelSettings" object (its JSON text), handed to the game rule.
    virtual void ApplyDebugParam(const char* text, size_t size);
    // The restart byte beside the round counter: the race rule's restart word (a new lap
    // began); 0 in the other game types.
    virtual int32_t GetRestartByte() const;
    // The basketball's state word: the player holding or shooting it (0..3), -1 while
    // nobody does or no ball is in play.
    virtual int32_t GetBallState() const;
    // The basketball's item kind (-1 without one) and whether its charge is full (the crash
    // ball, kind 23).
    virtual int32_t GetBasketBallKind() const;
    virtual bool IsBasketBallReady() const;
    // The eating race's table state: 2 while the table serves (its manager is switched on),
    // 0 otherwise and in every other game type.
    virtual int32_t GetTableState() const;
    // The partner's requests (eating race), taken like the player's.
    virtual bool TakePartnerActionRequest(int32_t player, int32_t* action);
    virtual bool TakePartnerPlaceRequest(int32_t player, float position[3], float* heading);
    // Basketball scoring: the decisive-mode value, whether the match ends on the first
    // score, the target score, and the two score-reached notifications. The decisive mode
    // is neutral: no rule plays one (a match still level at its time limit plays its extra
    // time, whose first score ends it, EndsOnFirstScore).
    virtual int32_t GetDecisiveMode() const { return 0; }
    // True in the basketball's extra time.
    virtual bool EndsOnFirstScore() const;
    virtual int32_t GetBasketTargetScore() const;
    // Basketball: the last goal went in in the extra time, after the time limit (the HUD
    // praises it).
    virtual bool IsBuzzerBeater() const;
    // A player reached the target score (or scored in the extra time): play is over; with
    // the end, the end display shows at once. Nothing without a target score.
    virtual void NotifyScoreReached(int32_t player);
    virtual void NotifyScoreReachedEnd(int32_t player);
    // The sequence's ball item (basketball, dodgeball), or null.
    virtual gameItem* GetBasketBall();
    // The stage's mirror object: its event object (the back object whose model shows the
    // mirror) during play on the stages that have one, else null.
    virtual const StageMirror* GetMirrorObject() const;
    // Told that a basketball shot is over (the shot actions' exit). Neutral: no rule waits
    // for a shot's end (the ball's own flight and goal tell the rule).
    virtual void NotifyShotEnd(int32_t) {}
    // The match clock in frames; a character out of time is defeated at 0 or below: the
    // survival run's remaining time, the dodgeball round's time, the time limit and extra
    // time less the play frames in basketball and the eating race; 1 in the race (no clock).
    virtual int32_t GetMatchClock() const;
    // The basketball side flag: set, x offsets towards the goal are negated.
    virtual bool GetBasketFlag() const;
    // A basketball coin bank the sequence waits for: BankCoins tells it to settle once a
    // character has banked its coins. Neutral: no rule banks coins (the basketball scores
    // its points at once, AddBasketScore).
    virtual bool IsBasketBankPending() const { return false; }
    virtual void SettleBasketBank() {}
    // Whether the game rule's state lets the weather's wind push the characters: in
    // basketball while the rule's state word is set (the weather's own wind step waits for
    // it too); always elsewhere.
    virtual bool IsWindAllowed() const;
    // Whether the player has finished the race (its result is in): the stage's lane guide
    // is no longer told its lane changes.
    virtual bool IsPlayerFinished(int32_t player) const;
    // The goal point of the first or the second side: the top basket goal's position (the
    // goals stand at the end the side in play attacks); the origin without one.
    virtual void GetGoalPoint(int32_t second, float out[3]) const;
    // The rule's playing flag (dodgeball: coins spill from a hit); clear without a rule.
    virtual bool GetRuleFlag() const;
    // Run only: hands a player's run-out vector after the goal to the rule's recap.
    virtual void SetRunRecapPoint(int32_t player, const float point[3]);
    // Told that the dodgeball holder kept the ball too long (the ball clock ran out): the
    // ball drops from the holder's hands and goes at its landing, so it is made good as a
    // vanished ball is (CountVanishedBall, MainGameSequenceItems.cpp).
    virtual void NotifyBallClockViolation(int32_t player);
    // A ball taken into a hand: the basket goals' state flags are cleared; the goal group
    // (and with `second` the second marker) follows the new holder.
    virtual void ResetBasketGoals();
    // The shoot tank's aim: the goals stop moving sideways and move again, and the rule's
    // counter byte is cleared (the basketball rule's goals and counter).
    virtual void StopBasketGoals();
    virtual void StartBasketGoals();
    virtual void ClearBasketCounter();
    // Neutral: the goal group has no state of the sequence's own (the goals' states are
    // cleared by ResetBasketGoals).
    virtual void UpdateGoalGroup(int32_t player, bool second) { (void)player, (void)second; }
    // Plays one of the result cues (a survival-run touch of stage object kind 44 asks for
    // 82). Neutral until the survival run (its own sound cues) is built.
    virtual void PlayResultCue(int32_t cue) { (void)cue; }

    // What the items in play tell and ask the sequence (MainGameSequenceItems.cpp): a
    // basketball or dodgeball left the court, a throw-in landed, a goal animation ended, the
    // ball's point on its planned path; the throw-in and special-ball displays; the crash
    // ball's charge time (frames), boosted rate and the cut a throw leaves; the drop and
    // throw-in gravity factors.
    // The basketball's rule forgets its ball and, unless a throw-in is pending, throws in a
    // new one; the dodgeball's rule forgets the ball.
    virtual void OnBasketBallLost();
    virtual void OnDodgeBallLeft(int32_t id);
    // A dodgeball vanished (its loose-ball or out-of-court timer ran out): during play, and
    // not while frozen, it counts as an extra-ball event, so the thrower makes it good.
    virtual void CountVanishedBall();
    // Neutral: the HUD has no throw-in display of its own (its ball guide shows all through
    // play), so none is shown, asked for or cleared at the landing.
    virtual void OnThrowInLanded() {}
    virtual bool IsThrowInDisplayed() const { return false; }
    virtual void RequestThrowInDisplays() {}
    // The goal animation's end clears the basket goals' state flags (ResetBasketGoals).
    virtual void OnGoalAnimationEnded();
    // Where the basketball on its planned path is. Neutral: the ball's own position answers
    // GetBallPosition on its path as off it.
    virtual void OnBallPathPoint(const float point[3]) { (void)point; }
    // The chance or crash ball on its way in: the HUD's special-ball guide.
    virtual void RequestSpecialBallDisplay();
    virtual int32_t GetChargeTime() const;
    virtual float GetChargeRate() const;
    virtual float GetChargeCut() const;
    virtual float GetDropGravity() const;
    virtual float GetThrowInGravity() const;

    // What the avatar cameras ask of the sequence.
    // The basketball goal stage object of the highest level that is active, or null.
    virtual game_StageObject* GetTopBasketGoal();
    // The goal-camera state: SetDrawModeDim. The race's finish camera sets it while it
    // frames the line.
    virtual void SetGoalCameraState(int32_t flag);
    // The finish factor: SetTimeScale (1.0 until the finish camera stores 0.3).
    virtual void SetGoalFactor(float factor);
    // The player the eating race's intro frames: the player being introduced.
    virtual int32_t GetDesignatedPlayer() const;

    // ---- Sequence operations and queries (MainGameSequenceQueries.cpp) ----
    // Fades the sequence's own screen to black (white) and leaves through a fade-out.
    void RequestFadeOutBlack();
    void RequestFadeOutWhite();
    // The next fade's length; -1 or 0 is the default 16 frames.
    void SetFadeDuration(int32_t frames);
    // Restarts the start countdown at `value`; without force nothing happens while it runs.
    void StartCountdown(int32_t value, int32_t force);
    // What the stage's back objects report: a marker object on screen this frame, and an
    // owner object's event (its id and the object) in the one-frame event slot.
    virtual void PostObjectEvent(int32_t argument, game_BackObject* object);
    virtual void CountVisibleMarker();
    // Every player with a character controllable or not; with exceptPauser the player who
    // paused is left out of enable.
    void SetPlayersControllable(int32_t enable, int32_t exceptPauser);
    // A participating player newly pressed a skip button (offline) or any action key
    // (online); the confirm sound with announce.
    bool IsAdvancePressed(int32_t announce) const;
    // Offline: a skip button held on the main pad.
    bool IsSkipHeld() const;

    int64_t GetSubPhaseFrames() const;
    bool IsMainPhase(SequenceMainPhase phase) const;
    // Whether the sub-phase the sequence moves to next is `sub` (the stage reload that
    // prepares the result asks for the hand-over).
    virtual bool IsPendingSubPhase(SequenceSubPhase sub) const;
    bool IsPlayPhase() const;
    bool IsInPlay() const;
    bool IsMatchRunning() const;
    bool IsCountdownStarted() const;
    bool IsCountdownGo() const;
    bool IsCountdownSetWindow() const;
    bool IsCountdownGoWindow() const;
    // The computer players' timing: the frames of the current sub-phase (the planning
    // frame is this modulo 4), and the start countdown word below 19 or in 19..38 while the
    // sub-phase is 4.
    int64_t GetPhaseFrameCounter() const;
    bool IsCountdownBelow19() const;
    bool IsCountdown19To38() const;
    int32_t GetCountdownNumber() const;
    int32_t GetEndCountdownNumber() const;
    int64_t GetPlayFrames() const;
    bool IsPlayClockStopped() const;
    void StopPlayClock();
    void StartPlayClock();
    int64_t GetLimitFrames() const;
    void SetLimitFrames(int32_t low, int32_t high);
    // The HUD banner's frames left (the dodgeball round's ball countdown sets them).
    void SetBannerFrames(int32_t frames);
    int32_t GetBannerFrames() const;
    bool HasLimitFrames() const;
    bool IsInExtraTime() const;
    int32_t GetTimeLimit() const;
    void SetDrawModeDim(int32_t on);
    void SetDrawModeFollow(int32_t on);
    int32_t GetPresentedPlayer() const;
    void SetPresentedPlayer(int32_t value);
    int32_t GetPlayerOrder(int32_t i) const;
    float GetTimeScale() const;
    void SetTimeScale(float value);
    int32_t GetMenuPlayer() const;
    bool IsPaused() const;
    // The background object of this frame's event in play on an event stage, else null.
    game_BackObject* GetObjectEvent() const;
    int32_t GetStoryLeadPlayer() const;
    bool IsAfterPlayInLaterSection() const;
    void AddExtraBallEvent();
    void OnPauseChanged(int32_t paused);
    void ShowRuleTutorial(int32_t pad);
    int32_t IsRuleTutorialActive() const;
    void UpdateRuleTutorial();

    // Per-player requests (players 0..3; others are refused: nothing set, nothing pending).
    void RequestPlayerAction(int32_t player, int32_t action);
    void RequestPartnerAction(int32_t player, int32_t action);
    void SetPlayerPose(int32_t player, const float pose[3]);
    // The survival run's queries of its rule; 0 or false (and nothing done) outside game
    // type 5. Time left and frames played; the run distance (sections passed x 250 + player
    // 0's x); the score and rank experience stored at the run's end (rank experience = run
    // level x sections passed); money added during the run; the goal reached; the rule's
    // stop flag; its reward flag. An equipment id obtained goes into the rule's history of
    // gains.
    int32_t GetKivtanTime() const;
    int32_t GetKivtanElapsed() const;
    float GetKivtanDistance() const;
    int32_t GetKivtanScore() const;
    int32_t GetKivtanMoney() const;
    int32_t GetKivtanRankExp() const;
    bool IsKivtanCleared() const;
    bool IsKivtanRunOver() const;
    bool IsRewardFlagSet() const;
    // The rule's reward flag, set once an event section's reward is taken.
    void SetRewardFlag(int32_t value);
    void AddKivtanTime(int32_t frames);
    void AddKivtanMoney(int32_t amount);
    void AddObtainedEquipment(int32_t id);
    void SetPartnerPose(int32_t player, const float pose[3]);
    bool IsPlayerActionPending(int32_t player) const;
    bool IsPartnerActionPending(int32_t player) const;
    bool IsPlayerPosePending(int32_t player) const;
    bool IsPartnerPosePending(int32_t player) const;
    // Clears the flag and answers the last requested action (0 for a refused player).
    int32_t TakePlayerAction(int32_t player);
    int32_t TakePartnerAction(int32_t player);
    // Clears the flag and copies the pose (x, z, heading); out untouched for a refused player.
    void TakePlayerPose(float out[3], int32_t player);
    void TakePartnerPose(float out[3], int32_t player);

    // Rule forwards (the fallbacks of the other game types in MainGameSequenceQueries.cpp).
    int32_t GetRuleStateWord() const;
    int32_t GetResultStage() const;
    int32_t GetWinnerCount() const;
    int32_t* GetWinners(int32_t out[4]) const;
    // The rule's section index (race, basketball, survival run).
    virtual int32_t GetSectionIndex() const;
    // The race: the frames its rule counted in play of the current section; 0 elsewhere.
    virtual int32_t GetRunPlayFrames() const;
    // The eating race: its rule's finish flag (time up or the target count reached); false
    // elsewhere.
    virtual bool IsDidazFinished() const;
    bool IsLastLap() const;
    bool IsFinalLap() const;
    bool IsRunLastLapDone() const;
    int32_t GetRedororeRoundCount() const;
    // Dodgeball: the round index while a further round follows, 255 on the last.
    virtual int32_t GetRedororeRoundIndex() const;
    // Dodgeball: the player whose place in that round equals `place` (0 when none).
    virtual int32_t GetRedororePlacedPlayer(int32_t round, int32_t place) const;
    // Basketball: a goal is over (the rule's goal count + 1 and its next throw-in), the
    // rule's counter byte (+ 1 as a goal goes in, wrapping at 8 bits), the per-goal scorer
    // table (written at the current goal count; -1 outside it), the rule's
    // state word set, the ball's holder and position. Nothing (null, -1) outside Basket.
    virtual void OnBasketGoal();
    void AddBasketCounter();
    int32_t GetBasketCounter() const;
    void SetBasketGoalEntry(int32_t value);
    int32_t GetBasketGoalEntry(int32_t index) const;
    void MarkBasketRule();
    // Dodgeball: the balls on the court (index 1..8 that entry, else the first live one),
    // their count, one by id, an entry forgotten. Null, 0 outside Redorore.
    gameItem* GetRedororeBall(int32_t index) const;
    int32_t GetRedororeBallCount() const;
    gameItem* FindRedororeBall(int32_t id) const;
    void ForgetRedororeBall(int32_t id);
    // Dodgeball, as the computer players read it: ball entry 0..8 itself (null when empty)
    // and the entries in use, and whether the round stands idle (the rule's play flag clear:
    // before the first ball and after the round). Null, 0 and false outside Redorore.
    virtual gameItem* GetDodgeBall(int32_t index) const;
    virtual int32_t GetDodgeBallCount() const;
    virtual bool IsDodgeRoundIdle() const;
    // Basketball: the point the shot orbit shows, kept in the rule's work.
    virtual void SetShootOrbitPoint(const float point[3]);

    // What the scripted walks, goal runs and result poses read; "nothing special" until the
    // rules say otherwise. Whether the goal is being shown (the goal run's dash effects): the
    // goal-camera state (SetGoalCameraState), kept while the finish camera frames the line.
    virtual bool IsShowingGoal() const;
    // The game rule's result state (the result poses speak while it is below 2): the
    // sequence's GetResultStage. Whether the HUD shows its result display.
    virtual int32_t GetResultState() const;
    virtual bool HasResultDisplay() const;
    // The rule's rank value of a player: its character's rank by score (0 first; the result
    // pose's voice: 2 and 3 have their own).
    virtual int32_t GetRankValue(int32_t player) const;
    // In the survival run the type word of the sequence's first record; 0 elsewhere.
    // Neutral until the survival run (its stage records) is built.
    virtual int32_t GetSurvivalStageValue() const { return 0; }
    // The clock-style word: non-zero selects the clock's alternate colours. Neutral: no rule
    // or match option asks for the alternate clock.
    virtual int32_t GetClockStyle() const { return 0; }

    // ---- Machine steps (MainGameSequenceManager.cpp); the staging steps call some ----
    // The next sub-phase (11 stays the end), skip-hold count cleared.
    void Advance();
    // The end of a fade-out: back to the stage set-up; the end sub-phase finishes the match.
    void EndFadeOut();
    bool LiveExists() const;
    bool LiveBusy() const;
    void StopLive();
    // The own black or white fade's alpha this frame (0 without one).
    float GetOwnFadeAlpha() const;

protected:
    MainGameSequenceState* state = nullptr;

private:
    // The rule when the game type is `type`, else null.
    game_GameRuleBase* GetRuleOf(int32_t type) const;
    void CreateRule();
    int16_t FadeLength();
    void StartFadeIn();
    void StartFadeOut();
    bool IsFadeInOver();
    bool IsFadeOutOver();
    void PrepareStage();
    void SetupResultShow();
    void StepSubPhase();
    void SkipHoldBookkeeping();
    bool IsSkipTestMet();
    void StepWaitRule();
    void StepIntroCue();
    void StepEntry();
    void StepIntroduction();
    void IntroduceNextPlayer();
    int32_t IntroductionCue() const;
    void StepCountdown();
    void StepPlay();
    void LeaveForResult(uint8_t fade, int32_t musicFadeFrames);
    void StepResultShow();
    void StepResultPose();
    void StepExtraComment();
    void StepResultHandOver();
    void FinishResult();

    bool ruleMissingReported = false;
};
