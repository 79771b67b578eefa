#pragma once
// What the match characters use of the match framework: the match sequence, the camera
// and the collision (the key history is MainGameKeyManager.h, the sound manager
// game_SoundManager.h).
// The match framework implements these classes
// (deriving from them) and hands them to the hub (game_MainGameCommon); until it does the
// hub holds none, every caller treats a missing manager as "no sequence, no keys, silence",
// and tests install fakes. Light on purpose: the character headers include it.
#include <cstddef>
#include <cstdint>

#include "TZSrc/Common/gameManager.h"

class gameItem;
class game_StageObject;
class game_BackObject;
struct BGCameraSettings;
struct CameraPathKey;

// The match sequence: phases, the in-game menu, the field and the per-player requests.
class MainGameSequenceManager : public gameDeclaredManager {
public:
    ~MainGameSequenceManager() override = default;

    // What the match frame asks of the sequence; each answers "nothing special" until the
    // sequence is built. The main phase (2 = running) beside the sub-phase.
    virtual int32_t GetMainPhase() const { return 2; }
    // True while every manager but the sequence stands still (paused, or the survival
    // rule's halt word).
    virtual bool IsHalted() const { return false; }
    virtual bool IsFrozen() const { return false; }
    virtual void Freeze() {}
    virtual void Unfreeze() {}
    virtual bool IsHoldSet() const { return false; }
    virtual void SetHold(bool) {}
    virtual bool IsFocusActive() const { return false; }
    virtual void StartFocus(int32_t, int32_t) {}
    // 0 normal, 1 and 3 the special draws, 2 the dimmed draw with the afterimage trail.
    virtual int32_t GetDrawMode() const { return 0; }
    virtual void SetDrawMode(int32_t) {}
    // The two one-shot overlay requests, cleared when taken.
    virtual bool TakeVisibleMarkers() { return false; }
    virtual bool TakeObjectEvent() { return false; }
    // Non-zero once the match is over.
    virtual int32_t GetMatchFinished() const { return 0; }
    // The three request words the cameras read.
    virtual int32_t GetRequestCount() const { return 0; }
    virtual int32_t GetRequestWord() const { return 0; }
    virtual int32_t GetRequestValue() const { return 0; }

    // True in that sub-phase, and at that frame of it unless frame is -1. The characters
    // test 3, 5 (play) and 8 (end).
    virtual bool CheckPhase(int32_t subPhase, int32_t frame) const = 0;
    virtual int32_t GetSubPhase() const = 0;
    // The in-game menu state: 1 while the pause or result menu of the match is shown.
    virtual int32_t GetMenuState() const = 0;
    // The running counter: above zero the sequence holds every character.
    virtual int32_t GetRunningCounter() const = 0;
    // The sequence's running frame counter, 0 while it is held.
    virtual int32_t GetSequenceCounter() const = 0;
    virtual int32_t GetRoundNo() const = 0;
    virtual int32_t GetLapCount() const = 0;
    virtual float GetFieldMinX() const = 0;
    virtual float GetFieldMaxX() const = 0;
    virtual float GetFieldMinZ() const = 0;
    virtual float GetFieldMaxZ() const = 0;

    // The player's pending requests, taken (cleared) by the character's update: an action
    // to set, and a position with heading to place the character at. False when none.
    virtual bool TakeActionRequest(int32_t player, int32_t* action) = 0;
    virtual bool TakePlaceRequest(int32_t player, float position[3], float* heading) = 0;
    // Result hand-over: stores the player's result code and marks it set.
    virtual void SetResult(int32_t player, int32_t code) = 0;
    // The game rule's result value.
    virtual int32_t GetResultValue() const = 0;
    virtual void RequestSequenceEvent(int32_t event, int32_t player) = 0;
    // Holds the match for a skill or special-shot cut-in.
    virtual void RequestSkillPause(int32_t frames, int32_t player) = 0;
    // The ball's position as the sequence knows it; false when it has none.
    virtual bool GetBallPosition(float out[3]) const = 0;

    // Further words the character update reads; each answers "nothing special" until the
    // match sequence overrides it.
    // False while the sequence takes no input (intro, count-down, results).
    virtual bool IsTakingInput() const { return true; }
    // Whether the sub-phase the sequence moves to next is `subPhase` (the stage reload that
    // prepares the result asks for 10); none is pending until the sequence is built.
    virtual bool IsPendingSubPhase(int32_t subPhase) const { return (void)subPhase, false; }
    // What the stage's back objects report: a marker object on screen this frame, and an
    // owner object's event (its id and the object). Nothing until the sequence is built.
    virtual void CountVisibleMarker() {}
    virtual void PostObjectEvent(int32_t id, game_BackObject* object) { (void)id, (void)object; }
    // The stage file's "LevelSettings" object (its JSON text), handed to the game rule.
    virtual void ApplyDebugParam(const char* text, size_t size) { (void)text, (void)size; }
    // The restart byte beside the round counter: non-zero after a restart of the round.
    virtual int32_t GetRestartByte() const { return 0; }
    // The basketball's state word; -1 while no ball is in play.
    virtual int32_t GetBallState() const { return -1; }
    // The basketball's item kind and whether its charge is ready (kind 23, the crash ball).
    virtual int32_t GetBasketBallKind() const { return -1; }
    virtual bool IsBasketBallReady() const { return false; }
    // The eating race's table state (2 while the table serves).
    virtual int32_t GetTableState() const { return 0; }
    // The partner's requests (eating race), taken like the player's.
    virtual bool TakePartnerActionRequest(int32_t, int32_t*) { return false; }
    virtual bool TakePartnerPlaceRequest(int32_t, float[3], float*) { return false; }
    // Basketball scoring: the decisive-mode value, whether the match ends on the first
    // score, the target score, and the two score-reached notifications.
    virtual int32_t GetDecisiveMode() const { return 0; }
    virtual bool EndsOnFirstScore() const { return false; }
    virtual int32_t GetBasketTargetScore() const { return 0; }
    virtual void NotifyScoreReached(int32_t) {}
    virtual void NotifyScoreReachedEnd(int32_t) {}
    // The sequence's ball item (basketball, dodgeball), or null.
    virtual gameItem* GetBasketBall() { return nullptr; }
    // Told that a basketball shot is over (the shot actions' exit).
    virtual void NotifyShotEnd(int32_t) {}
    // The match clock in frames; a character out of time is defeated at 0 or below. Time
    // is left until the sequence overrides it.
    virtual int32_t GetMatchClock() const { return 1; }
    // The basketball side flag: set, x offsets towards the goal are negated.
    virtual bool GetBasketFlag() const { return false; }
    // A basketball coin bank the sequence waits for: BankCoins tells it to settle once a
    // character has banked its coins. None until the rules override it.
    virtual bool IsBasketBankPending() const { return false; }
    virtual void SettleBasketBank() {}
    // Whether the game rule's state lets the weather's wind push the characters; it does
    // until the rules override it.
    virtual bool IsWindAllowed() const { return true; }
    // Whether the player has finished the race (its result is in): the stage's lane guide
    // is no longer told its lane changes. Nobody has until the rules override it.
    virtual bool IsPlayerFinished(int32_t player) const
    {
        (void)player;
        return false;
    }
    // The goal point of the first or the second side.
    virtual void GetGoalPoint(int32_t second, float out[3]) const
    {
        out[0] = out[1] = out[2] = 0.0f;
        (void)second;
    }
    // The rule's flag (dodgeball: coins spill from a hit); clear until the rules override it.
    virtual bool GetRuleFlag() const { return false; }
    // Told that the dodgeball holder kept the ball too long (the ball clock ran out).
    virtual void NotifyBallClockViolation(int32_t player) { (void)player; }
    // A ball taken into a hand: the basket goals' state flags are cleared; the goal group
    // (and with `second` the second marker) follows the new holder.
    virtual void ResetBasketGoals() {}
    virtual void UpdateGoalGroup(int32_t player, bool second) { (void)player, (void)second; }
    // Plays one of the result cues (a survival-run touch of stage object kind 44 asks for 82).
    virtual void PlayResultCue(int32_t cue) { (void)cue; }

    // What the avatar cameras ask of the sequence; "nothing special" until it is built.
    // The basketball goal stage object of the highest level that is active, or null.
    virtual game_StageObject* GetTopBasketGoal() { return nullptr; }
    // The goal-camera state byte: 2 after SetGoalCameraState(1), else 0; the race's finish
    // camera sets it while it frames the line.
    virtual void SetGoalCameraState(int32_t flag) { (void)flag; }
    // The finish factor (1.0 until the finish camera stores 0.3).
    virtual void SetGoalFactor(float factor) { (void)factor; }
    // The player the eating race's intro frames.
    virtual int32_t GetDesignatedPlayer() const { return 0; }

    // What the hub's rule queries ask; the other types' answers until the sequence
    // overrides them. The rule's section index (race, basketball, survival run).
    virtual int32_t GetSectionIndex() const { return 0; }
    // Dodgeball: the round index while a further round follows, 255 on the last.
    virtual int32_t GetRedororeRoundIndex() const { return 0; }
    // Basketball: the point the shot orbit shows, kept in the rule's work.
    virtual void SetShootOrbitPoint(const float point[3]) { (void)point; }

    // What the scripted walks, goal runs and result poses read; "nothing special" until the
    // sequence is built. Whether the goal is being shown (the goal run's dash effects).
    virtual bool IsShowingGoal() const { return false; }
    // The game rule's result state (the result poses speak while it is below 2) and whether
    // a result display exists.
    virtual int32_t GetResultState() const { return 0; }
    virtual bool HasResultDisplay() const { return false; }
    // The rule's rank value of a player (the result pose's voice: 2 and 3 have their own).
    virtual int32_t GetRankValue(int32_t player) const { return (void)player, 0; }
    // In the survival run the type word of the sequence's first record; 0 elsewhere.
    virtual int32_t GetSurvivalStageValue() const { return 0; }
};

// The match scene body as the race's finish camera uses it: its goal flag. The in-game
// scene builds the body (on the scene-object base) and publishes it through the hub
// (game_MainGameCommon::SetMainGameBody); until then there is none and no flag is set.
class MainGamePauseMenu;
class MainGame_CBase {
public:
    virtual ~MainGame_CBase() = default;
    void SetGoalFlag(int32_t value) { goalFlag = value; }
    int32_t GetGoalFlag() const { return goalFlag; }
    // The match's pause menu and its fast-forward speed word (-1 not offered, 0..2), handed
    // over at the match's start and taken back (null) at its teardown.
    void SetPauseMenu(MainGamePauseMenu* menu) { pauseMenu = menu; }
    MainGamePauseMenu* GetPauseMenu() const { return pauseMenu; }
    void SetSpeedIndexWord(const int32_t* word) { speedIndexWord = word; }
    const int32_t* GetSpeedIndexWord() const { return speedIndexWord; }

private:
    int32_t goalFlag = 0;
    MainGamePauseMenu* pauseMenu = nullptr;
    const int32_t* speedIndexWord = nullptr;
};

// The in-game camera manager as the characters use it: world points onto the screen
// (1920 x 1080 units). False when the point cannot be projected.
class game_MainCameraManager : public gameDeclaredManager {
public:
    ~game_MainCameraManager() override = default;
    virtual bool WorldToScreen(const float world[3], float screen[3]) const = 0;

    // What the hub asks of the current avatar camera; each does nothing (answers false)
    // until the main camera overrides it. Camera effect kind 2 (Shake) and kind 3 (ShakeEx).
    virtual void Shake(int32_t frames, float strength) { (void)frames, (void)strength; }
    virtual void ShakeEx(int32_t frames, float strength, float speed) { (void)frames, (void)strength, (void)speed; }
    // A target request of kind 1 (a world point) or kind 2 (a point, the origin for null),
    // marked active; IsAvatarCameraFlag is true while the request is active.
    virtual void SetCameraTargetPoint(const float point[3], float value) { (void)point, (void)value; }
    virtual void SetCameraTarget(const float* point, float value) { (void)point, (void)value; }
    virtual bool IsAvatarCameraFlag() const { return false; }
    // The current avatar camera's position; false without one.
    virtual bool GetAvatarCameraPosition(float out[3]) const
    {
        (void)out;
        return false;
    }

    // The stage camera settings per stage record index, and the camera animation paths the
    // stage file gives (keys of 48 bytes); nothing is kept until the main camera is built.
    virtual bool HasEventSetup(int32_t index) const { return (void)index, false; }
    virtual void RegisterEventSetup(const BGCameraSettings& settings, int32_t index) { (void)settings, (void)index; }
    virtual void ApplyEventSetup(int32_t index) { (void)index; }
    virtual void ClearKeyLists() {}
    virtual void AddKeyLists(const CameraPathKey* keys, int32_t count) { (void)keys, (void)count; }
};

// The stage collision as the characters' probes use it.
class gameCollisionManager : public gameDeclaredManager {
public:
    ~gameCollisionManager() override = default;
    // Tests the segment from -> to against the stage mesh; on a hit stores the point and
    // the surface's attribute bits and answers true. `mask` selects the attributes tested.
    virtual bool HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags,
                                      uint32_t mask) = 0;
    // The jump parabola y = a s^2 + b s over the horizontal distance s from the start,
    // through start, apex and target; false when the points give none.
    virtual bool FitJumpParabola(const float start[3], const float apex[3], const float target[3], float* a,
                                 float* b) = 0;
    // The hub's stage test: the first hit of the segment with its point and normal; none
    // until the collision manager overrides it.
    virtual bool HitCheckStage(const float start[3], const float end[3], float point[3], float normal[3])
    {
        (void)start, (void)end, (void)point, (void)normal;
        return false;
    }
};

// Live commentary (manager 12) and the eating race's own manager (manager 4 in Didaz), as
// the match's manager table holds them until they are built.
class game_LiveManagerRemake : public gameDeclaredManager {
public:
    ~game_LiveManagerRemake() override = default;
    virtual void RequestCue(int32_t cue, int32_t player, int32_t lingerFrames, int32_t stream)
    {
        (void)cue, (void)player, (void)lingerFrames, (void)stream;
    }
    virtual void SetMode(int32_t value) { (void)value; }
    // The text of "Live.json" the loader read, or null when the match has none.
    virtual void SetLiveData(const char* text) { (void)text; }
};

// One live food object of the eating race's table: it hands its dishes over, places a
// dish that is put down, knows each dish's value and notes a player's drop.
class game_DidazFoodObject {
public:
    virtual ~game_DidazFoodObject() = default;
    // Hands the dish over into the player's hand (0 or 1); false when it refuses.
    virtual bool HandOverDish(int32_t foodId, int32_t dishId, int32_t hand) = 0;
    // Puts a dish it knows down at the position, moving along the direction at the speed;
    // false for a dish it does not know.
    virtual bool PlaceDish(int32_t dishId, const float position[3], const float direction[3], float speed) = 0;
    virtual int32_t GetDishValue(int32_t dishId) const = 0;
    virtual void NoteDrop(int32_t player, int32_t value) = 0;
};

// How the eating race's manager sees a player at the table.
enum DidazEatingState : int32_t {
    kDidazWaiting = 0,
    kDidazEating = 1,
    kDidazHolding = 2,
};

// The eating race's own manager: the table's food and dishes and each player's eating
// state. Every answer is "nothing happens" until the eating race's rules override it.
class game_DidazInherentManager : public gameDeclaredManager {
public:
    ~game_DidazInherentManager() override = default;
    // The live food object of that id, or null.
    virtual game_DidazFoodObject* FindFoodObject(int32_t foodId) { return (void)foodId, nullptr; }
    virtual int32_t GetEatingState(int32_t player) const { return (void)player, kDidazWaiting; }
    // The per-player fast flag (the eater runs with FastRun while it is set).
    virtual bool IsFast(int32_t player) const { return (void)player, false; }
    // Frames the player's fever has run (0 on its first frame); -1 while none runs.
    virtual int32_t GetFeverFrame(int32_t player) const { return (void)player, -1; }
    // Dishes the player has eaten in this match.
    virtual int32_t GetEatenCount(int32_t player) const { return (void)player, 0; }
    // The ids of the two dish objects the player holds (0 = none).
    virtual void GetHeldDishes(int32_t player, int32_t out[2]) const
    {
        (void)player;
        out[0] = out[1] = 0;
    }
    // Marks the two dish objects the player held as released.
    virtual void ReleaseHeldDishes(int32_t player) { (void)player; }
    // The eating actions' steps: a dish step (with the side choice), the eater skill steps
    // and the fever step.
    virtual void RunDishStep(int32_t player, int32_t side) { (void)player, (void)side; }
    virtual void RunSkillStep(int32_t player, int32_t skill) { (void)player, (void)skill; }
    virtual void RunFeverStep(int32_t player) { (void)player; }
    // Records that the player used server skill 2.
    virtual void NoteServerSkill2(int32_t player) { (void)player; }
    // The food objects as the characters' hands use them; none until the eating race
    // overrides them.
    virtual bool HasFoodObjects() const { return false; }
    // Hands the dish of a food object to a hand (0, 1); false when refused.
    virtual bool HandOverDish(int32_t food, int32_t dish, int32_t hand) { (void)food, (void)dish, (void)hand; return false; }
    virtual bool KnowsDish(int32_t dish) const { (void)dish; return false; }
    // Places a dish (position and direction may be null) and, for a drop, notes it for the
    // player with the dish's value.
    virtual void PlaceDish(int32_t dish, const float* position, const float* direction, float speed)
    {
        (void)dish, (void)position, (void)direction, (void)speed;
    }
    virtual void NoteDrop(int32_t player, int32_t dish) { (void)player, (void)dish; }
    // The text of "DidazEventData.json" the loader read, or null when missing.
    virtual void LoadEventData(const char* text) { (void)text; }
};

// The running eating race's food object of that id (through its manager), or null.
game_DidazFoodObject* FindFoodObject(int32_t foodId);

// The value x 0.9 or x 1.1 under the slow and fast match speed options, unchanged otherwise.
float ScaleBySpeedOption(float value);
// The dodgeball court's half width (x, 9) and half depth (z, 3).
float GetCourtHalfWidth();
float GetCourtHalfDepth();
