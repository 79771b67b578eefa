#pragma once
// The steps of the character's per-frame update that later pieces of the character logic
// own (movement, input conditions, reactions, skills, the ball games), installed into one
// table the way the action behaviours are. The update calls each step in its place; a step
// nobody installed is skipped, and the few with an answer give the neutral one (no input
// holds, no gravity). Tests install fakes and put the table back with a
// CharacterStepsScope.
#include <cstdint>

class gameCharacter;

// A heading in degrees (0..360, in whole thousandths of a degree) of the x-z vector (dx, dz):
// both components are cut to thousandths and fed to an integer arc tangent.
float HeadingFromVector(float dx, float dz);
// The crossing of the segments pq and ab in the x-z plane, written into p; true when it lies
// on both segments (parallel segments never cross).
bool SegmentCrossing(float p[3], const float q[3], const float a[3], const float b[3]);
// A speed under the match's speed option (x 0.9 slow, x 1.1 fast), and x 0.7 in basketball.
float ScaleRunSpeed(float speed);
// The heading a special shot's aim steers the character to for a held heading h (degrees,
// negative: none held) and the axes the shot allows; -1 when no branch applies (the
// character then stops).
float SpecialShotSteerHeading(float h, bool xAllowed, bool zAllowed);

struct CharacterSteps {
    using Step = void (*)(gameCharacter& character);

    // Movement (speed model, race lanes, basketball goal range and launch arcs).
    Step speedModel = nullptr;
    Step laneStep = nullptr;
    Step updateGoalRange = nullptr;
    // Follows a basketball launch arc (actions 140 and 173) in place of the integration.
    Step basketLaunchArc = nullptr;
    // The gravity step added to the vertical speed each frame.
    float (*gravityStep)(gameCharacter& character) = nullptr;
    // Whether the input condition with these flags holds (key index plus 0x4000 pressed,
    // 0x8000 released, 0x2000 not held; otherwise held).
    bool (*testInput)(gameCharacter& character, uint32_t flags) = nullptr;

    // Show effects and race play.
    Step slipstream = nullptr;
    Step ballClock = nullptr;
    Step runSkillEffect = nullptr;
    Step serverSkillEffect = nullptr;
    Step basketFiveWayShot = nullptr;
    Step startSpotlight = nullptr;
    Step showBarrierEffect = nullptr;
    Step leaveAfterimage = nullptr;
    Step endCatchUpFlight = nullptr;
    Step dropBallToGoal = nullptr;
    // The basketball leaves the hand of a holder that is hit (entering actions 62..81).
    Step dropBasketBall = nullptr;
    Step survivalAction = nullptr;

    // The standing step and the guard stance of the idle actions.
    Step standStep = nullptr;
    Step guardStance = nullptr;

    // Items.
    Step releaseHold = nullptr;
    void (*takeItem)(gameCharacter& character, int32_t item, int32_t flag) = nullptr;

    // Starts the basketball skill with an argument (the guard button's trigger).
    void (*startBasketSkill)(gameCharacter& character, int32_t argument) = nullptr;
    // The basketball's ball handling that the air control runs after its steering, with
    // argument 1: the dribble, the shoot input and the dash (the skill trigger between the
    // last two is the input piece's own).
    void (*basketDribble)(gameCharacter& character, int32_t argument) = nullptr;
    void (*basketShootInput)(gameCharacter& character, int32_t argument) = nullptr;
    void (*basketDash)(gameCharacter& character, int32_t argument) = nullptr;

    // The ground point of a player's special-shot target marker m, (0, 0, 0) when the
    // marker is not shown (the tornado's pull aims at the shooter's marker 0).
    void (*targetMarkerCentre)(gameCharacter& character, int32_t player, int32_t marker, float out[3]) = nullptr;

    // Pools: damage, and the stamina setter (the character's own clamp when none).
    void (*applyDamage)(gameCharacter& character, int32_t amount) = nullptr;
    void (*setStamina)(gameCharacter& character, int32_t value) = nullptr;
};

// The table the update calls. It starts with the steps of the movement, input and buff
// pieces installed (below); tests change it inside a CharacterStepsScope.
CharacterSteps& GetCharacterSteps();

// What each piece puts into the table.
void InstallInputSteps(CharacterSteps& steps);
void InstallMovementSteps(CharacterSteps& steps);
void InstallBuffSteps(CharacterSteps& steps);
void InstallContactSteps(CharacterSteps& steps);
void InstallHeldSteps(CharacterSteps& steps);
void InstallShowSteps(CharacterSteps& steps);
void InstallSkillSteps(CharacterSteps& steps);
void InstallSurvivalSteps(CharacterSteps& steps);
void InstallBasketSteps(CharacterSteps& steps);

// Keeps the table as it was and puts it back at the end of a scope.
class CharacterStepsScope {
public:
    CharacterStepsScope() : saved_(GetCharacterSteps()) {}
    ~CharacterStepsScope() { GetCharacterSteps() = saved_; }
    CharacterStepsScope(const CharacterStepsScope&) = delete;
    CharacterStepsScope& operator=(const CharacterStepsScope&) = delete;

private:
    CharacterSteps saved_;
};
