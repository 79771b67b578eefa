// The reactions, scripted walks, start poses, goal run and result poses of one character on
// the fakes: where the walks stop, the knock-down's spin and where it lands in each game
// type, the result voice's once-only rule and its rank lines, and the stun's two forms.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CharacterReactionFixture.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MatchCharacterDocuments.h"

namespace {

using chara_test::CharacterReactionTest;
using chara_test::GameTypeScope;

// Drives one character through its reaction actions a frame at a time: a test enters an action,
// writes the fields it cares about straight into the work record, dispatches one frame at a chosen
// timer value and reads the record back. The timer is set and not counted, so frames can be
// skipped or visited out of order, while whatever an earlier dispatch left in the record stays
// there for the next one. Each test holds a game type scope while it dispatches, because the same
// action number behaves differently from game to game. The match singleton and the game state are
// shared beyond one test, so tests that change them put them back.
class CharacterPoseTest : public CharacterReactionTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: Remake throws away whatever it put into character_.
        CharacterReactionTest::SetUp();
        Remake();
    }
    // Every action the poses reach waits long, so a change stays where it was set.
    void Remake()
    {
        // Destroyed and built again in place, so the address stays the same and nothing may use
        // the object between these two lines.
        character_.~gameCharacter();
        new (&character_) gameCharacter();
        Make({20, 22, 62, 63, 64, 65, 66, 67, 68, 70, 71, 72, 73, 75, 76, 77, 86, 88, 89, 90, 95, 96, 97, 98, 99, 106,
              184, 240, 241, 242});
        game_MainGameCommon::GetInstance()->SetCharacterManager(nullptr);
    }
    // Runs exactly one frame of the current action with the timer forced to the given value;
    // calling At(5) and then At(3) is allowed and several tests rely on it.
    void At(uint16_t timer)
    {
        Work().actionTimer = timer;
        character_.DispatchAction();
    }
    // The timer is zeroed after SetAction, so it overrides whatever that left there. Enter itself
    // resets nothing else: position, speed or status bits that a case depends on must be written
    // after it.
    void Enter(uint16_t action)
    {
        character_.SetAction(action);
        Work().actionTimer = 0;
    }
    // A reference to the fake's own log, so clearing it here empties the log for the dispatches
    // that follow.
    std::vector<std::string>& Sounds() { return hub_.sound.lines; }
};

TEST_F(CharacterPoseTest, TheRaceStartWalkStopsOnceXPassesTheLine)
{
    GameTypeScope type(kGameTypeRun);
    struct Case {
        float x;
        uint16_t action;
    };
    // The line is -0.06: the walk goes on below it and stops on or past it.
    for (const Case& c : {Case{-0.0601f, 90}, Case{-0.06f, 91}, Case{-0.05f, 91}, Case{-3.0f, 90}}) {
        Enter(90);
        // Non-zero before the frame, so the zero expected at the stop can only have been written
        // by the action.
        Work().speed = 0.1f;
        Work().position.x = c.x;
        At(5);
        EXPECT_EQ(Work().action, c.action) << "x " << c.x;
        if (c.action == 91) {
            EXPECT_EQ(Work().speed, 0.0f) << "x " << c.x;
        }
    }
}

TEST_F(CharacterPoseTest, BallGameWalksHeadForTheTargetAndArriveFacingRight)
{
    for (int32_t t : {kGameTypeRedorore, kGameTypeBasket}) {
        GameTypeScope type(t);
        Enter(88);
        // The bit is cleared so that the check after the arrival proves the action set it.
        Work().status &= ~kStatusFacesRight;
        Work().position = CharacterVec3{0.0f, 0.0f, 0.0f};
        // The target lies straight along +z. Headings count from +x as 0, so this one is 90.
        Work().targetPosition = CharacterVec3{0.0f, 0.0f, 4.0f};
        Work().topSpeed = 0.1f;
        At(3);
        EXPECT_EQ(Work().action, 88) << t;
        EXPECT_FLOAT_EQ(Work().speed, 0.15f) << "1.5 times the top speed, type " << t;
        EXPECT_NEAR(Work().rotation.y, 90.0f, 0.01f) << "towards +z, type " << t;
        // A step that reaches the target lands on it (a longer one would pass it and turn
        // back and forth around it).
        Work().position.z = 3.9f;
        // Only 0.1 is left while the step is 0.15, so an unclamped move would end at 4.05.
        At(4);
        EXPECT_EQ(Work().action, 0) << t;
        EXPECT_EQ(Work().position.z, 4.0f) << t;
        EXPECT_TRUE(Work().status & kStatusFacesRight) << t;
        EXPECT_EQ(Work().rotation.y, 0.0f) << t;
    }
}

// Action 90 stops on a fixed line in the race; here it heads for the target position at a multiple
// of the top speed, 0.2 in one game and 0.15 in the other, and ends in action 0.
TEST_F(CharacterPoseTest, TheStartPoseWalkOfTheBallGamesSetsItsOwnPace)
{
    struct Case {
        int32_t type;
        float pace;
    };
    for (const Case& c : {Case{kGameTypeRedorore, 2.0f}, Case{kGameTypeBasket, 1.5f}}) {
        GameTypeScope type(c.type);
        Enter(90);
        Work().position = CharacterVec3{-5.0f, 0.0f, 0.0f};
        Work().targetPosition = CharacterVec3{0.0f, 0.0f, 0.0f};
        Work().topSpeed = 0.1f;
        At(2);
        EXPECT_FLOAT_EQ(Work().speed, 0.1f * c.pace) << c.type;
        EXPECT_TRUE(Work().status & kStatusWalking) << c.type;
        // The 0.001 left is far less than either step, so this frame is the arrival.
        Work().position.x = -0.001f;
        At(3);
        EXPECT_EQ(Work().action, 0) << c.type;
        EXPECT_FLOAT_EQ(Work().speed, 0.1f) << "back to the top speed, type " << c.type;
    }
}

TEST_F(CharacterPoseTest, EatingRacePartnersWalkRoundTheTableInLegs)
{
    GameTypeScope type(kGameTypeDidaz);
    // A separate character is needed because the route belongs to player 2, the number handed to
    // Initialise below.
    gameCharacter partner;
    MatchCharacterDocuments documents;
    documents.character = text_.c_str();
    // The work record is dereferenced on the next line, so a failed set-up has to end the test
    // here.
    ASSERT_TRUE(partner.Initialise(&record_, 2, documents, nullptr, 0, 1));
    CharacterWork& w = *partner.GetWork();
    // The same as At, but for the partner. It writes the timer before each dispatch, which is why
    // SetAction below needs no reset after it.
    const auto at = [&](uint16_t timer) {
        w.actionTimer = timer;
        partner.DispatchAction();
    };
    partner.SetAction(90);
    w.position = CharacterVec3{0.0f, 0.0f, 5.0f};
    w.targetPosition = CharacterVec3{5.0f, 0.0f, 3.4f};
    w.topSpeed = 0.1f;
    // Player 2 goes out to the right at three times the top speed.
    at(1);
    EXPECT_FLOAT_EQ(w.speed, 0.3f);
    EXPECT_NEAR(w.rotation.y, 0.0f, 0.01f);
    // With 0.1 to go and a step of 0.3 the walk would reach 6.7; the exact 6.5 shows that a leg is
    // cut off at its corner.
    w.position.x = 6.4f;
    at(2);
    EXPECT_EQ(w.position.x, 6.5f) << "the first leg ends on x = 6.5";
    // Then to z = 3.4, then to its place at twice the top speed.
    w.position.z = 3.5f;
    at(3);
    EXPECT_EQ(w.position.z, 3.4f);
    at(4);
    EXPECT_FLOAT_EQ(w.speed, 0.2f);
    EXPECT_NEAR(w.rotation.y, 180.0f, 0.01f) << "back towards x = 5";
    // Again 0.1 short, now against a step of 0.2, so the last leg ends on this frame and the speed
    // drops back to the top speed.
    w.position.x = 5.1f;
    at(5);
    EXPECT_EQ(w.action, 0);
    EXPECT_FLOAT_EQ(w.speed, 0.1f);
    EXPECT_TRUE(w.status & kStatusFacesRight);
}

TEST_F(CharacterPoseTest, TheWorldLaunchFliesOffAndComesBackOnItsFrame)
{
    struct Case {
        int32_t type;
        // In the dodgeball game this equals the return frame parameter of 40 set below; the race
        // comes back on 50 with the same parameter.
        uint16_t back;  // the frame it comes back on
    };
    Params().dodgeWorldDamageXSpeed = 0.4f;
    Params().dodgeWorldDamageYUpSpeed = 0.3f;
    Params().dodgeWorldDamageYDownSpeed = -0.2f;
    Params().dodgeWorldDamageReturnFrame = 40;
    GameState* state = GetGameState();
    // The option lives in the shared game state, so it is saved here and written back at the end.
    // Only EXPECT checks stand in between: a failed ASSERT would return before the restore.
    const int32_t speedOption = state->speedOption;
    state->speedOption = GameState::kSpeedNormal;
    for (const Case& c : {Case{kGameTypeRun, 50}, Case{kGameTypeRedorore, 40}}) {
        GameTypeScope type(c.type);
        Enter(71);
        Work().status |= kStatusFacesRight;
        Work().speed = 0.1f;
        Work().position.x = 0.0f;
        At(1);
        // 0.1 plus 0.75.
        EXPECT_FLOAT_EQ(Work().speed, 0.85f) << "0.75 faster, type " << c.type;
        EXPECT_FLOAT_EQ(Work().topSpeed, 0.4f);
        EXPECT_FLOAT_EQ(Work().velocity.y, 0.3f);
        EXPECT_EQ(Work().rotation.y, 180.0f) << "heading away while facing right";
        // The last frame before the return must still be the launch, which pins the change to one
        // exact frame.
        At(static_cast<uint16_t>(c.back - 1));
        EXPECT_EQ(Work().action, 71) << c.type;
        At(c.back);
        EXPECT_EQ(Work().action, 72) << c.type;
        // The whole distance is applied on the return frame: 0.85 times 1440 is 1224, counted from
        // x = 0. The sign follows the facing bit and not the heading, which points the other way
        // at 180.
        EXPECT_FLOAT_EQ(Work().position.x, 0.85f * 1440.0f) << "moved towards the side it faces";
        // The fall lands into the get-up with the speeds stopped.
        At(1);
        EXPECT_FLOAT_EQ(Work().velocity.y, -0.2f);
        // Setting the bit by hand stands in for touching the floor; the fall changes action on the
        // next dispatch that sees it.
        Work().status |= kStatusGrounded;
        At(2);
        EXPECT_EQ(Work().action, 73) << c.type;
        EXPECT_EQ(Work().topSpeed, 0.0f);
    }
    state->speedOption = speedOption;
}

TEST_F(CharacterPoseTest, TheSpinDownTurnsEveryFifthFrameAndLandsByGameType)
{
    struct Case {
        int32_t type;
        bool facesRight;
        // One turn is 72 degrees, a fifth of a circle. Turning down from 0 wraps to 360 - 72 =
        // 288, turning up gives 72.
        float afterFive;
        uint16_t landing;
    };
    const Case cases[] = {
        {kGameTypeRun, true, 288.0f, 62},
        {kGameTypeRun, false, 72.0f, 62},
        {kGameTypeRedorore, true, 72.0f, 241},  // the dodgeball game turns the other way
        {kGameTypeDidaz, true, 288.0f, 62},
    };
    for (const Case& c : cases) {
        GameTypeScope type(c.type);
        Enter(68);
        Work().status = c.facesRight ? (Work().status | kStatusFacesRight) : (Work().status & ~kStatusFacesRight);
        // Raised on purpose, so that the check after frame 1 shows the start clearing it.
        Work().status |= kStatusGrounded;
        At(1);
        EXPECT_FALSE(Work().status & kStatusGrounded) << "the start lifts off, type " << c.type;
        EXPECT_EQ(Work().spinAngle, 0.0f);
        At(4);
        EXPECT_EQ(Work().spinAngle, 0.0f) << "no turn off the fifth frames";
        At(5);
        EXPECT_EQ(Work().spinAngle, c.afterFive) << "type " << c.type << " right " << c.facesRight;
        // Grounded at frame 3 is too early; after it the fall becomes the bounce.
        Work().status |= kStatusGrounded;
        // The timer goes back from 5 to 3 here: the grounded bit is already set, so only the frame
        // number can keep the action in the spin.
        At(3);
        EXPECT_EQ(Work().action, 68);
        At(6);
        EXPECT_EQ(Work().action, 70) << c.type;
        Work().actionTimer = 0;
        At(1);
        // Both bits are raised after the bounce's first frame has run. The landing must then take
        // the airborne bit away and reset the spin angle as well as choose the next action.
        Work().status |= kStatusGrounded | kStatusAirborne;
        At(4);
        EXPECT_EQ(Work().action, c.landing) << "type " << c.type;
        EXPECT_EQ(Work().spinAngle, 0.0f);
        EXPECT_FALSE(Work().status & kStatusAirborne);
    }
    // Basketball with bit 24 set lands into the launch.
    GameTypeScope basket(kGameTypeBasket);
    // Starts in the bounce directly, since the choice of landing is made there and the spin before
    // it plays no part.
    Enter(70);
    At(1);
    Work().status |= kStatusGrounded | (1u << 24);
    At(4);
    EXPECT_EQ(Work().action, 71);
}

TEST_F(CharacterPoseTest, ThePoseHoldSpeaksOnceAndNotOnceTheResultsShow)
{
    GameTypeScope type(kGameTypeRun);
    Enter(98);
    // Set beforehand, so the zero after frame 1 is the action's doing. Without that clearing, a
    // voice played for an earlier result would keep the next one silent.
    Logic().resultVoicePlayed = 1;
    Work().topSpeed = 0.3f;
    At(1);
    EXPECT_EQ(Logic().resultVoicePlayed, 0) << "the pose start clears the flag";
    EXPECT_EQ(Work().topSpeed, 0.0f);
    EXPECT_FALSE(Work().status & kStatusFacesRight);

    Enter(99);
    // The two reasons for silence are tried one at a time: first the state is 2 with no display,
    // then the state is 1 with a display. Only when neither holds does the flag go up. The checks
    // read the flag, not the sound log.
    hub_.sequence.resultState = 2;
    At(5);
    EXPECT_EQ(Logic().resultVoicePlayed, 0) << "result state 2: silent";
    hub_.sequence.resultState = 1;
    hub_.sequence.resultDisplay = true;
    At(6);
    EXPECT_EQ(Logic().resultVoicePlayed, 0) << "a result display: silent";
    hub_.sequence.resultDisplay = false;
    At(7);
    EXPECT_EQ(Logic().resultVoicePlayed, 1);
}

TEST_F(CharacterPoseTest, TheResultPoseVoiceFollowsTheRankValue)
{
    struct Case {
        int32_t type;
        int32_t rank;
        // Where two lines are listed the action may speak either, so the test accepts any member
        // of the list and does not depend on the choice.
        std::vector<std::string> allowed;
    };
    const Case cases[] = {
        {kGameTypeRun, 1, {"voice 0 207", "voice 0 208"}},
        {kGameTypeRun, 2, {"voice 0 209", "voice 0 210"}},
        {kGameTypeDidaz, 3, {"voice 0 211", "voice 0 212"}},
        {kGameTypeBasket, 0, {"voice 0 207", "voice 0 208"}},
        {kGameTypeRedorore, 2, {"voice 0 325"}},
    };
    for (const Case& c : cases) {
        GameTypeScope type(c.type);
        hub_.sequence.rankValue[0] = c.rank;
        Enter(106);
        // Cleared after Enter, so the log holds only what the two dispatches below add. Frame 2
        // goes first, while an empty log can still prove that it is silent.
        Sounds().clear();
        At(2);
        EXPECT_TRUE(Sounds().empty()) << "only frame 1 speaks";
        At(1);
        // Has to be an ASSERT, because the next check reads element 0.
        ASSERT_EQ(Sounds().size(), 1u) << c.type;
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), Sounds()[0]), c.allowed.end())
            << Sounds()[0] << " type " << c.type << " rank " << c.rank;
    }
}

TEST_F(CharacterPoseTest, TheStunEndsByTheDebuffOutsideTheDodgeballGame)
{
    GameTypeScope type(kGameTypeDidaz);
    Enter(241);
    At(1);
    EXPECT_EQ(Work().action, 242) << "no debuff 16: straight on";

    Enter(241);
    // The length of 1200 does not end the stun here. The action looks at the debuff's elapsed
    // frames and leaves once they pass 178, so the test writes that count directly.
    character_.AddDebuff(kDebuffStun, 1200, 0, 0);
    Work().speed = Work().topSpeed = 0.2f;
    // Off beforehand, so the final check proves that leaving the stun switches it on again.
    Logic().enabled = 0;
    At(1);
    EXPECT_EQ(Work().action, 241);
    EXPECT_EQ(Work().speed, 0.0f);
    EXPECT_EQ(Work().topSpeed, 0.0f);
    character_.FindDebuff(kDebuffStun)->elapsed = 178;
    At(2);
    EXPECT_EQ(Work().action, 241) << "178 frames is not more than 178";
    character_.FindDebuff(kDebuffStun)->elapsed = 179;
    At(3);
    EXPECT_EQ(Work().action, 240);
    EXPECT_EQ(Logic().enabled, 1);
}

TEST_F(CharacterPoseTest, TheDodgeballStunLastsLongerOnceThreeHitsAreIn)
{
    GameTypeScope type(kGameTypeRedorore);
    for (int32_t hits : {0, 3}) {
        // The hits are counted in the match singleton, so the count must be reset before each
        // case, and once more after the loop for the tests that follow.
        game_MainGameCommon::GetInstance()->ResetMatchStates();
        for (int32_t i = 0; i < hits; ++i)
            game_MainGameCommon::GetInstance()->AddHit();
        // Below three hits the stun holds through frame 62 and ends on 63; with three it holds
        // through 95 and ends on 96.
        const uint16_t length = hits < 3 ? 63 : 96;
        Enter(241);
        // In this game the action's first frame adds the debuff itself; in the eating race a
        // missing debuff ends the stun at once.
        At(1);
        EXPECT_TRUE(character_.HasDebuff(kDebuffStun));
        At(length - 1);
        EXPECT_EQ(Work().action, 241) << hits;
        At(length);
        EXPECT_EQ(Work().action, 242) << hits;
        EXPECT_FALSE(character_.HasDebuff(kDebuffStun));
        EXPECT_TRUE(character_.HasBuff(kBuffInvincible));
    }
    game_MainGameCommon::GetInstance()->ResetMatchStates();
}

TEST_F(CharacterPoseTest, ActionOneEightyFourIsTheStartPoseWalkOutsideTheDodgeballGame)
{
    GameTypeScope type(kGameTypeRun);
    Enter(184);
    // Zero is already past the race's stop line of -0.06, so the walk ends on its first frame,
    // just as action 90 does.
    Work().position.x = 0.0f;
    At(5);
    EXPECT_EQ(Work().action, 91);
}

TEST_F(CharacterPoseTest, TheDizzyAndFloatingReactionsHoldTheirSpeedsAndEnd)
{
    GameTypeScope type(kGameTypeRun);
    Params().runDebuffPenguinSpeedMin = 0.05f;
    Params().runDebuffPenguinSpeedMax = 0.08f;
    Enter(75);
    character_.AddDebuff(kDebuffPenguin, 100, 0, 0);
    // The speed starts above the maximum and comes down to 0.08, while the top speed starts below
    // the minimum and is raised to 0.05.
    Work().speed = 0.3f;
    Work().topSpeed = 0.01f;
    At(3);
    EXPECT_FLOAT_EQ(Work().speed, 0.08f);
    EXPECT_FLOAT_EQ(Work().topSpeed, 0.05f);
    // The second debuff cancels the first, and with the character grounded the reaction then ends
    // in action 2.
    character_.AddDebuff(kDebuffOutOfPlay, 100, 0, 0);
    Work().status |= kStatusGrounded;
    At(4);
    EXPECT_FALSE(character_.HasDebuff(kDebuffPenguin)) << "debuff 1 takes the dizziness away";
    EXPECT_EQ(Work().action, 2);
}

TEST_F(CharacterPoseTest, TheFloatingReactionBobsByTheGroundBelow)
{
    GameTypeScope type(kGameTypeRun);
    struct Case {
        float y;        // height above the floor the fake's probe finds
        int16_t age;    // frames the debuff has run
        float expected;
    };
    // A sixth of a cycle: the sine of 60 degrees times 0.01, about 0.0087. The height cases add
    // 0.05, nothing or -0.1 to it; in the rising phase a shrinking lift replaces the sway, at age
    // 10 two thirds of 0.1 plus the 0.05 for being low, about 0.117.
    const float sway = std::sin(10.0f / 60.0f * 2.0f * 3.14159265358979f) * 0.01f;
    const Case cases[] = {
        {1.0f, 40, sway + 0.05f},                       // low: up
        {2.0f, 40, sway},                               // between: level
        {2.6f, 40, sway - 0.1f},                        // no ground within reach: down
        {1.0f, 10, (1.0f - 10.0f / 30.0f) * 0.1f + 0.05f},  // the first 30 frames rise
    };
    for (const Case& c : cases) {
        Enter(76);
        character_.AddDebuff(kDebuffBalloon, 300, 0, 0);
        character_.FindDebuff(kDebuffBalloon)->elapsed = c.age;
        Work().position.y = c.y;
        At(5);
        EXPECT_FLOAT_EQ(Work().velocity.y, c.expected) << "y " << c.y << " age " << c.age;
        // With gravity off, the velocity checked above is not pulled down by the fall.
        EXPECT_EQ(Work().gravityScale, 0.0f);
    }
    // The debuff over: back to the stand with the stored speed.
    character_.RemoveDebuff(kDebuffBalloon);
    // Slot 0 of the scratch memory holds the top speed to give back when the floating ends. A
    // value not used elsewhere in the test shows that it is read from there.
    chara_kit::SetScratchFloat(Work(), 0, 0.12f);
    Work().status &= ~kStatusAirborne;
    At(6);
    EXPECT_EQ(Work().action, 0);
    EXPECT_FLOAT_EQ(Work().topSpeed, 0.12f);
}

TEST_F(CharacterPoseTest, ATrippedCharacterStopsAtTheObstacleAndFallsAwayFromIt)
{
    GameTypeScope type(kGameTypeRun);
    Enter(77);
    character_.AddDebuff(kDebuffTripped, 100, 0, 0);
    // The point is 1.5 up, yet that height does not count: at x = 1.6 the horizontal gap is 0.4
    // and the walk stops, although the straight distance is about 1.55.
    Work().contactPoint = CharacterVec3{2.0f, 1.5f, 0.0f};
    Work().position = CharacterVec3{0.0f, 0.0f, 0.0f};
    Work().topSpeed = 0.2f;
    At(1);
    EXPECT_TRUE(Logged(Sounds(), "voice 0 041"));
    EXPECT_FLOAT_EQ(Work().topSpeed, 0.2f) << "still 2 away";
    Work().position.x = 1.6f;
    At(2);
    EXPECT_EQ(Work().topSpeed, 0.0f) << "within 0.5 of the obstacle";
    // The tripping lasts as long as its debuff; taking it away is what sends the character into
    // the spin-down on the next frame.
    character_.RemoveDebuff(kDebuffTripped);
    At(3);
    EXPECT_EQ(Work().action, 68);
    EXPECT_NEAR(Work().rotation.y, 180.0f, 0.01f) << "facing away from the obstacle ahead";
    EXPECT_FALSE(Work().status & kStatusFacesRight);
}

TEST_F(CharacterPoseTest, TheGoalRunShowsItsTrailOnlyWhileTheGoalIsShown)
{
    GameTypeScope type(kGameTypeRun);
    Enter(96);
    hub_.effects.lines.clear();
    // Each condition is made to fail alone: here the frame is right but the goal is not shown,
    // then the goal is shown on frame 22. Frame 47 is 24 after 23 and meets both.
    At(23);
    EXPECT_TRUE(hub_.effects.lines.empty()) << "the goal is not shown";
    hub_.sequence.showingGoal = true;
    At(22);
    EXPECT_TRUE(hub_.effects.lines.empty()) << "only frames 23, 47, ...";
    At(47);
    ASSERT_EQ(hub_.effects.lines.size(), 2u);
    // rfind with position 0 tests for a prefix, so whatever follows the effect's name in the
    // logged line is not compared.
    EXPECT_EQ(hub_.effects.lines[0].rfind("play ingoaldash1", 0), 0u) << hub_.effects.lines[0];
    EXPECT_EQ(hub_.effects.lines[1].rfind("play ingoaldash2", 0), 0u) << hub_.effects.lines[1];
}

}  // namespace
