#pragma once
// What the match characters use of the match framework: the match sequence, the per-player
// key views and the in-game sound manager. The match framework implements these classes
// (deriving from them) and hands them to the hub (game_MainGameCommon); until it does the
// hub holds none, every caller treats a missing manager as "no sequence, no keys, silence",
// and tests install fakes. Light on purpose: the character headers include it.
#include <cstdint>

class gameItem;

// The match sequence: phases, the in-game menu, the field and the per-player requests.
class MainGameSequenceManager {
public:
    virtual ~MainGameSequenceManager() = default;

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
    // The goal point of the first or the second side.
    virtual void GetGoalPoint(int32_t second, float out[3]) const
    {
        out[0] = out[1] = out[2] = 0.0f;
        (void)second;
    }
};

// The in-game camera manager as the characters use it: world points onto the screen
// (1920 x 1080 units). False when the point cannot be projected.
class game_MainCameraManager {
public:
    virtual ~game_MainCameraManager() = default;
    virtual bool WorldToScreen(const float world[3], float screen[3]) const = 0;
};

// The stage collision as the characters' probes use it.
class gameCollisionManager {
public:
    virtual ~gameCollisionManager() = default;
    // Tests the segment from -> to against the stage mesh; on a hit stores the point and
    // the surface's attribute bits and answers true. `mask` selects the attributes tested.
    virtual bool HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags,
                                      uint32_t mask) = 0;
    // The jump parabola y = a s^2 + b s over the horizontal distance s from the start,
    // through start, apex and target; false when the points give none.
    virtual bool FitJumpParabola(const float start[3], const float apex[3], const float target[3], float* a,
                                 float* b) = 0;
};

// A player's keys as the input conditions read them: the normalised bits held now, pressed
// this frame and released this frame. Bits 0..3 are the direction (0x1 up, 0x2 right, 0x4
// down, 0x8 left; a diagonal sets two), buttons are 0x1000, 0x2000, 0x4000, 0x8000,
// 0x10000 and 0x20000.
struct MainGameKeyView {
    uint32_t held = 0;
    uint32_t pressed = 0;
    uint32_t released = 0;
};

// Per-player key views built from the pads once per frame. Key bits follow the battle key
// word; direction values are bit sets (2 = 0 degrees, 1 = 90, 8 = 180, 4 = 270, sums between).
class MainGameKeyManager {
public:
    virtual ~MainGameKeyManager() = default;
    virtual void SetKeyWord(int32_t player, uint16_t word) = 0;
    virtual void ReadPad(int32_t player) = 0;
    // Advances the key history once per frame (direction bits and button edges).
    virtual void Advance() = 0;
    virtual bool IsHeld(int32_t player, uint32_t bit) const = 0;
    virtual bool IsPressed(int32_t player, uint32_t bit) const = 0;
    virtual bool IsReleased(int32_t player, uint32_t bit) const = 0;
    virtual int32_t GetDirection(int32_t player) const = 0;
    // Advances one player's key history (direction bits and button edges).
    virtual void AdvancePlayer(int32_t) {}
    // The player's view in one record; by default built from the queries above (the four
    // direction bits and the six buttons, each asked on its own).
    virtual MainGameKeyView GetKeyView(int32_t player) const;
};

// In-game sounds, voices and live commentary. Voice codes are three-digit texts ("013").
class game_SoundManager {
public:
    virtual ~game_SoundManager() = default;
    virtual void PlaySe(int32_t number, int32_t flag) = 0;
    virtual void PlaySeForFrames(int32_t number, int32_t frames, int32_t flag, int32_t fade) = 0;
    virtual void PlaySoundEffectByName(const char* cue, int32_t flag) = 0;
    virtual void StopSeGroup(int32_t group) = 0;
    // Stops every sound slot a player owns (kind 3, or 4 in the eating race).
    virtual void StopPlayerSounds(int32_t player, int32_t kind) = 0;
    virtual void PlayVoice(int32_t player, const char* code, int32_t flag) = 0;
    // One of up to three codes at random (later ones may be null), from the first voice
    // set; PlayRandomVoice2 from the second.
    virtual void PlayRandomVoice(int32_t player, const char* a, const char* b, const char* c) = 0;
    virtual void PlayRandomVoice2(int32_t player, const char* a, const char* b, const char* c) = 0;
    virtual void PlaySkillJingle(int32_t characterId) = 0;
    virtual void RequestLiveComment(int32_t cue, int32_t player, int32_t priority, int32_t flag) = 0;
    // Music and sound-slot fades the buffs ask for: a sound slot's volume (0..100) over a
    // number of frames (0 = at once), the sub-music cue started at a volume, and the
    // sub-music's fade. Nothing until the sound manager overrides them.
    virtual void FadeSoundSlot(int32_t, int32_t, int32_t) {}
    virtual void PlaySubBgm(int32_t, int32_t) {}
    virtual void FadeSubBgm(int32_t, int32_t) {}
};

// The value x 0.9 or x 1.1 under the slow and fast match speed options, unchanged otherwise.
float ScaleBySpeedOption(float value);
// The dodgeball court's half width (x, 9) and half depth (z, 3).
float GetCourtHalfWidth();
float GetCourtHalfDepth();
