#pragma once
// What the ball games' character actions (basketball shots, passes, steals and dunks;
// dodgeball throws and special shots) use of the match framework: the hub's ball service
// and shot table, the goal the players attack, the sequence's ball-game notifications, the
// dodgeball target chooser, the item launch, the camera's look-at and special-shot framing
// and the HUD's ball-game marks. The match's items implement it (ItemBallServices,
// installed with the item manager); the answers it does not override stay neutral, each
// saying why below, and tests install fakes that log what they get. Light: plain
// declarations only.
#include <cstdint>

class game_StageObject;

// A basketball launch handed to the hub's ball service: from `start` over `apex` to
// `target` in `frames`, with the scoring chance (percent), the horizontal speed and the
// dunk and immediate flags; `mode` 26 is the straight-in dunk.
struct BasketBallLaunch {
    float start[3] = {};
    float apex[3] = {};
    float target[3] = {};
    int32_t frames = 0;
    int32_t chance = 0;
    float speed = 0.0f;
    int32_t dunk = 0;
    int32_t immediate = 0;
    int32_t mode = 0;
    // The shot table's result kind: the goal animation the ball plays at the goal (its
    // flight state 35..42), or 53 to go straight in.
    int32_t resultKind = 53;
};

class BallGameServices {
public:
    virtual ~BallGameServices() = default;

    // ---- Basketball -----------------------------------------------------------------
    // The goal the player attacks (the first object of the stage's object group 1), or
    // null while the court has none.
    virtual game_StageObject* GetAttackedGoal(int32_t player) { return (void)player, nullptr; }
    // The goal object's state: 1 a shot misses, 2 it scores, 4 a jump towards it.
    virtual void SetGoalState(int32_t player, int32_t state) { (void)player, (void)state; }
    // The goal's stage objects reset (the dash charge). Neutral: the goals keep no state a
    // dash charge would reset (their state words are cleared by the sequence's
    // ResetBasketGoals when the ball is taken).
    virtual void ResetGoalObjects() {}
    // The ball follows the holder: its target point (x, 0, z) for the sequence. Neutral: the
    // held ball follows its holder's hand itself, and the sequence answers the ball's place
    // from the ball (GetBallPosition).
    virtual void SetBallTarget(const float point[3]) { (void)point; }
    // The sequence's shot steps: a shot begins (the sequence is notified), the ball goes up;
    // the holder entered the goal's range; the ball became free; the ball manager told of a
    // dash charge. Neutral: the basketball rule waits on none of them (the ball's own flight,
    // goal and loss tell it what it reacts to), and the dash charge's kind and state are the
    // character's own steps.
    virtual void NotifyShotStart(int32_t player) { (void)player; }
    virtual void NotifyBallUp(int32_t player) { (void)player; }
    virtual void NotifyHolderInRange(int32_t player) { (void)player; }
    virtual void NotifyBallFree(int32_t player) { (void)player; }
    virtual void NotifyDashCharge(int32_t player) { (void)player; }
    // The shot table: the ball's result kind for a chance, the outcome and the dunk flag.
    virtual int32_t GetShotResultKind(int32_t chance, bool scored, bool dunk)
    {
        return (void)chance, (void)scored, (void)dunk, 0;
    }
    // The rim point the ball flies at for a result kind (PickShotScatter moves it).
    virtual void GetRimPoint(int32_t player, float out[3])
    {
        (void)player;
        out[0] = out[1] = out[2] = 0.0f;
    }
    virtual void LaunchBasketBall(const BasketBallLaunch& launch) { (void)launch; }
    // The ball dropped from a point with a velocity (priority 30: a hit, a loss).
    virtual void DropBasketBall(const float position[3], int32_t thrown, int32_t priority, const float velocity[3],
                                float speed)
    {
        (void)position, (void)thrown, (void)priority, (void)velocity, (void)speed;
    }
    // The ball's own effect at a point; the goal's net at the goal's position. Neutral: no
    // effect of the content's table is named for either (the shot's own effects play from
    // the character's and the ball's steps).
    virtual void PlayBallEffect(const float point[3]) { (void)point; }
    virtual void PlayGoalNet(const float point[3]) { (void)point; }
    // The HUD: a shot's goal line over the player at a height (thousandths), the skill mark
    // and the dodgeball gauge's ready mark (both the HUD's per-player mark).
    virtual void ShowGoalLine(int32_t player, int32_t height) { (void)player, (void)height; }
    virtual void ShowSkillMark(int32_t player) { (void)player; }
    virtual void ShowReadyMark(int32_t player) { (void)player; }
    // The avatar camera looks at a point for a number of frames (the hub's camera target).
    virtual void LookAtPoint(const float point[3], int32_t frames) { (void)point, (void)frames; }

    // ---- Dodgeball ------------------------------------------------------------------
    // Whether the hub asks for a new aim target: every throw asks once, so true is the
    // match's answer too.
    virtual bool WantsAimTarget(int32_t player) { return (void)player, true; }
    // The target chooser: a character in the pressed side (1 towards +x, -1 towards -x,
    // 0 none pressed) other than the player; -1 when there is none.
    virtual int32_t ChooseAimTarget(int32_t player, int32_t current, int32_t side)
    {
        return (void)player, (void)current, (void)side, -1;
    }
    // The direction from a point towards the aimed player; false when there is none.
    virtual bool GetAimDirection(int32_t player, int32_t target, const float from[3], float out[3])
    {
        return (void)player, (void)target, (void)from, (void)out, false;
    }
    // A thrown dodgeball launched at the aimed player.
    virtual void LaunchDodgeBall(int32_t item, int32_t shotKind, const float from[3], const float velocity[3],
                                 int32_t frames, int32_t target)
    {
        (void)item, (void)shotKind, (void)from, (void)velocity, (void)frames, (void)target;
    }
    // The hub's item launch (item id, launch kind, point, velocity, frames, level, two
    // flags); an unknown id does nothing.
    virtual void SpawnItem(int32_t item, int32_t launchKind, const float point[3], const float velocity[3],
                           int32_t frames, int32_t level, int32_t flag0, int32_t flag1)
    {
        (void)item, (void)launchKind, (void)point, (void)velocity, (void)frames, (void)level, (void)flag0,
            (void)flag1;
    }
    // A special shot began (the sequence and the hub are told), or ended (the stage
    // lights return and every character gets status bit 27). Neutral: the shooter darkens
    // and lights the stage itself, the sequence keeps no special-shot state, and bit 27 has
    // no dodgeball meaning (nothing in dodgeball reads it).
    virtual void NotifySpecialShot(int32_t player, bool began) { (void)player, (void)began; }
    // The main camera's special-shot framing (mode 8) for the shooter. Neutral: the match
    // camera's mode 8 is the dodgeball introduction, and the dodgeball play camera already
    // frames the shooter through the player focus.
    virtual void FrameSpecialShot(int32_t player) { (void)player; }
    // The saved system data's skill-pause word: set, a special shot holds the match.
    virtual bool IsSkillPauseOn() const { return false; }
};

// The installed services; the neutral ones above until the match framework installs its
// own. Setting null puts the neutral ones back.
BallGameServices& GetBallGameServices();
void SetBallGameServices(BallGameServices* services);
