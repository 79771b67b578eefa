// The input conditions over the player's keys, the heading and facing from the held
// direction, and the guard stance with its stamina drain.
#include "CharacterMoveFixture.h"
#include "TZSrc/Character/BuffIds.h"

namespace {

using chara_test::kButton1;
using chara_test::kButton2;
using chara_test::kButton3;
using chara_test::kButton5;
using chara_test::kButton6;
using chara_test::kDown;
using chara_test::kLeft;
using chara_test::kRight;
using chara_test::kUp;

// Turns sets of keys into numbered input conditions, headings, a facing side and the guard stance.
// A test calls Make, gives Keys the held, pressed and released masks in that order, and then asks
// the logic. The guard tests go one step further: UpdateGuardStance reads the held button together
// with the stamina and writes the stance bit, the stamina, the press count and the effects. All of
// that state stays in the work record between calls, so loops over cases set it again before each
// call.
class CharacterInputTest : public chara_test::CharacterMoveTest {};

TEST_F(CharacterInputTest, HeldConditionsReadDirectionsButtonsAndTheirCombinations)
{
    Make();
    // Condition 1 returns the direction bits, so down and left give 4 + 8 = 12, while the rest
    // answer 1 or 0. From 16 the button combinations run in groups of four: left, no direction,
    // right, down. The third button with right is therefore 16 + 2 * 4 + 2 = 26, and the sixth
    // with down is 16 + 5 * 4 + 3 = 39.
    const struct {
        uint32_t held;
        uint32_t condition;
        uint32_t expected;
    } cases[] = {
        {kDown | kLeft, 1, 12},           // condition 1 answers the direction value itself
        {0, 1, 0},
        {kDown | kLeft, 2, 1},            // 2..9: 12, 4, 6, 8, 2, 9, 1, 3
        {kDown, 3, 1},
        {kDown | kRight, 4, 1},
        {kLeft, 5, 1},
        {kRight, 6, 1},
        {kUp | kLeft, 7, 1},
        {kUp, 8, 1},
        {kUp | kRight, 9, 1},
        {kUp | kRight, 8, 0},             // a diagonal is not its straight neighbour
        {kButton1, 10, 1},
        {kButton6, 15, 1},
        {kButton2, 10, 0},
        {kButton1 | kLeft, 16, 1},        // button 0x1000 with direction 8
        {kButton1, 17, 1},                // ... with no direction
        {kButton1 | kLeft, 17, 0},
        {kButton1 | kRight, 18, 1},
        {kButton1 | kDown, 19, 1},
        {kButton3 | kRight, 26, 1},       // the 0x4000 group
        {kButton6 | kDown, 39, 1},
        {kButton5 | kButton6, 42, 1},
        {kButton5, 42, 0},
        {kButton1 | kRight, 43, 0},       // past the table
        {kButton1, 0, 0},
    };
    for (const auto& c : cases) {
        Keys(c.held);
        EXPECT_EQ(Logic().IsInputHeld(c.condition), c.expected) << "held " << c.held << " condition " << c.condition;
    }
}

TEST_F(CharacterInputTest, PressedCombinationsTakeTheDirectionFromTheHeldKeys)
{
    Make();
    Keys(kButton1 | kLeft, kButton1);  // the direction was held before, the button is new
    // A combination needs a new press of its button but takes the direction from the held keys.
    // Condition 5, left by itself, stays 0 because left was already down.
    EXPECT_EQ(Logic().IsInputPressed(16), 1u);
    EXPECT_EQ(Logic().IsInputPressed(5), 0u) << "the direction itself was not pressed";
    // The low bits carry the condition number and the high bits choose the question: 0x4000 asks
    // for pressed, 0x8000 for released and 0x2000 for not held. A bare number asks for held. The
    // second button is up here, so 0x2000 with condition 11 is true.
    EXPECT_TRUE(Logic().TestInputFlags(0x4000 | 16));
    EXPECT_FALSE(Logic().TestInputFlags(0x8000 | 16));
    EXPECT_FALSE(Logic().TestInputFlags(0x2000 | 16)) << "not held: false while held";
    EXPECT_TRUE(Logic().TestInputFlags(0x2000 | 11));
}

TEST_F(CharacterInputTest, ForwardAndBackwardFollowTheFacing)
{
    Make();
    // A diagonal counts by its horizontal part, so right with down is forward for a character
    // facing right. Up by itself has no horizontal part and is neither forward nor backward.
    const struct {
        bool facesRight;
        uint32_t held;
        bool forward;
        bool backward;
    } cases[] = {
        {true, kRight, true, false},         {true, kRight | kDown, true, false}, {true, kRight | kUp, true, false},
        {true, kLeft, false, true},          {true, kUp, false, false},           {false, kLeft, true, false},
        {false, kLeft | kUp, true, false},   {false, kRight, false, true},        {false, 0, false, false},
    };
    for (const auto& c : cases) {
        if (c.facesRight)
            Work().status |= kStatusFacesRight;
        else
            Work().status &= ~kStatusFacesRight;
        // Forward and backward read the held keys in every state.
        Keys(c.held, 0, 0);
        EXPECT_EQ(Logic().IsInputHeld(40) != 0, c.forward) << c.facesRight << " " << c.held;
        EXPECT_EQ(Logic().IsInputHeld(41) != 0, c.backward) << c.facesRight << " " << c.held;
        EXPECT_EQ(Logic().IsInputPressed(40) != 0, c.forward);
    }
}

TEST_F(CharacterInputTest, AnyDirectionReleasedOnlyWhenNoneIsStillHeld)
{
    Make();
    Keys(kUp, 0, kRight);  // right let go, up still held
    // The raw query reports the released right key even while up is held. The flag form on the
    // next line also wants no direction left held, so it stays false until the second Keys call.
    EXPECT_EQ(Logic().IsInputReleased(1), kRight);
    EXPECT_FALSE(Logic().TestInputFlags(0x8000 | 1));
    Keys(0, 0, kRight);
    EXPECT_TRUE(Logic().TestInputFlags(0x8000 | 1));
    EXPECT_TRUE(Logic().TestInputFlags(0x8000 | 6)) << "the released direction itself";
}

TEST_F(CharacterInputTest, NoConditionHoldsWithoutInputOrKeys)
{
    Make();
    Keys(kRight | kButton1);
    ASSERT_TRUE(Logic().TestInputFlags(10));
    Work().inputEnabled = 0;
    EXPECT_FALSE(Logic().TestInputFlags(10));
    EXPECT_EQ(Logic().IsInputHeld(1), 0u);
    Work().inputEnabled = 1;
    // A missing key manager has to read as no input rather than be dereferenced. Once the manager
    // is back the same condition is true again, so the failed reads left nothing behind.
    game_MainGameCommon::GetInstance()->SetKeyManager(nullptr);
    EXPECT_FALSE(Logic().TestInputFlags(10));
    EXPECT_FALSE(character_.GetLogic()->TestInput(10)) << "the update's step answers the same";
    game_MainGameCommon::GetInstance()->SetKeyManager(&hub_.keys);
    EXPECT_TRUE(character_.GetLogic()->TestInput(10));
}

TEST_F(CharacterInputTest, TheInputHeadingFollowsTheHeldDirection)
{
    Make();
    // Headings grow counterclockwise from right in steps of 45 degrees, which makes up 90 and down
    // with right 315.
    const struct {
        uint32_t held;
        float heading;
    } cases[] = {{kRight, 0.0f}, {kUp | kRight, 45.0f}, {kUp, 90.0f},          {kUp | kLeft, 135.0f},
                 {kLeft, 180.0f}, {kDown | kLeft, 225.0f}, {kDown, 270.0f}, {kDown | kRight, 315.0f}};
    for (const auto& c : cases) {
        Keys(c.held);
        EXPECT_EQ(Logic().GetInputHeading(0), c.heading) << c.held;
    }
    Keys(0);
    // With no direction held the argument picks the answer: 1 gives -360, which no held direction
    // produces, and 0 gives 0, the same value as right. A caller that must tell the two apart has
    // to pass 1.
    EXPECT_EQ(Logic().GetInputHeading(1), -360.0f);
    EXPECT_EQ(Logic().GetInputHeading(0), 0.0f);
}

TEST_F(CharacterInputTest, FacingTurnsToTheHeldSide)
{
    Make();
    Work().status &= ~kStatusFacesRight;
    Keys(kRight, kRight);
    int32_t pressed = 0;
    // A turn to the right returns 180 and a turn to the left returns 0. Without a turn the angle
    // passed in comes back, as the 30 does below. The out value becomes 1 here because right is
    // newly pressed as well as held.
    EXPECT_EQ(Logic().FaceHeldSide(30.0f, &pressed), 180.0f);
    EXPECT_TRUE(Work().status & kStatusFacesRight);
    EXPECT_EQ(pressed, 1);
    pressed = 0;
    Keys(kRight);
    EXPECT_EQ(Logic().FaceHeldSide(30.0f, &pressed), 30.0f) << "already facing that side";
    EXPECT_EQ(pressed, 0);
    Keys(kLeft | kUp);
    EXPECT_EQ(Logic().FaceHeldSide(30.0f, &pressed), 0.0f);
    EXPECT_FALSE(Work().status & kStatusFacesRight);
    // Up names no side, so there is nothing to turn to and the passed angle is returned.
    Keys(kUp);
    EXPECT_EQ(Logic().FaceHeldSide(30.0f, &pressed), 30.0f);
}

// The guard stance of the races: button 0x4000 (condition 12) held.
class GuardStanceTest : public CharacterInputTest {
protected:
    void SetUp() override
    {
        CharacterInputTest::SetUp();
        Make();
        // The need and the minimum lie far apart on purpose of the cases below: 10000 keeps a
        // stance going, while a new one takes more than 20000.
        Params().defenceDashNeedStamina = 10000;
        Params().useDefenceStaminaMin = 20000;
        Params().useDefenceStaminaCoolFrame = 30;
        drain_ = character_.GetGuardDashDrain();
        // Pins the drain at 620, the unit in which the tests below count their costs.
        ASSERT_EQ(drain_, 770 - 3 * 50);
        Keys(kButton3);
    }
    // The stamina one update of the stance costs away from a contact surface, read from the
    // character in SetUp.
    int32_t drain_ = 0;
};

TEST_F(GuardStanceTest, StaminaBetweenTheNeedAndTheMinimumKeepsAStanceButStartsNone)
{
    // Two thresholds keep the stance from flickering as stamina falls. At 15000 a new stance is
    // refused and nothing is spent, while a running one continues and drops to 15000 - 620 =
    // 14380.
    const struct {
        int32_t stamina;
        bool inStance;
        bool guards;
    } cases[] = {
        {25000, false, true},   // above the minimum: starts
        {20000, false, false},  // at the minimum: too little to start
        {15000, false, false},
        {15000, true, true},    // an existing stance goes on
        {10000, true, true},    // at the need itself
        {9999, true, false},    // below the need the stance ends
    };
    for (const auto& c : cases) {
        // The update changes the status, the effect flag and the press count, so all three are
        // rebuilt to agree with the case before the call.
        Work().status = c.inStance ? kStatusGuardDash : 0u;
        Work().guardEffectOn = c.inStance ? 1 : 0;
        Work().guardPressCount = c.inStance ? 3 : 0;
        Work().stamina = c.stamina;
        Logic().UpdateGuardStance();
        EXPECT_EQ((Work().status & kStatusGuardDash) != 0, c.guards) << c.stamina << " " << c.inStance;
        EXPECT_EQ(Work().stamina, c.guards ? c.stamina - drain_ : c.stamina) << c.stamina;
        // A running stance counts on from 3 to 4, a new one starts at 1, and an ended or refused
        // one reads 0.
        EXPECT_EQ(Work().guardPressCount, c.guards ? (c.inStance ? 4u : 1u) : 0u);
    }
}

TEST_F(GuardStanceTest, AContactSurfaceTriplesTheDrainAndBuffThirtyMakesItDouble)
{
    // On a surface the cost is 3 * 620 = 1860, leaving 48140. The buff replaces that factor with 2
    // instead of multiplying it, so 1240 is spent and 48760 is left.
    const struct {
        uint32_t surface;
        bool buff30;
        int32_t times;
    } cases[] = {{0, false, 1}, {0x100, false, 3}, {0x800, false, 3}, {0x200, true, 2}, {0x400, true, 2}};
    for (const auto& c : cases) {
        Work().status = c.surface;
        Work().stamina = 50000;
        if (c.buff30)
            Logic().AddBuff(kBuffDashBoost, 60, 0, 0, 0);
        Logic().UpdateGuardStance();
        EXPECT_EQ(Work().stamina, 50000 - c.times * drain_) << c.surface;
        EXPECT_EQ(Work().staminaCooldown, 30);
        // Removed after every pass, so the boost cannot carry over into the next case.
        Logic().RemoveBuff(kBuffDashBoost);
    }
}

TEST_F(GuardStanceTest, TheStanceShowsItsEffectsOnceAndEndsThemWhenLetGo)
{
    Work().stamina = 50000;
    Logic().UpdateGuardStance();
    Logic().UpdateGuardStance();
    // Searching backwards from position 0 matches a prefix only. Two updates ran, so a count of 2
    // means the second one started nothing new.
    int plays = 0;
    for (const std::string& line : hub_.effects.lines)
        plays += line.rfind("play guarddash_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(plays, 2) << "pre and back, started once";
    EXPECT_EQ(Work().guardEffectOn, 1);
    // Nothing but the keys changes here: the next update sees the button up, clears the stance and
    // its first effect slot, and plays the closing animation last.
    Keys(0);
    Logic().UpdateGuardStance();
    EXPECT_FALSE(Work().status & kStatusGuardDash);
    EXPECT_EQ(Work().guardEffectOn, 0);
    EXPECT_EQ(Work().effectHandles[0], nullptr);
    EXPECT_EQ(hub_.effects.lines.back(), "anim guarddash_back3");
}

TEST_F(GuardStanceTest, NoStaminaIsSpentInTheStartPoseAndNoneBelowZero)
{
    Work().stamina = 50000;
    // In action 91 the stance is entered but the update charges nothing for it.
    character_.SetAction(91);
    Logic().UpdateGuardStance();
    EXPECT_TRUE(Work().status & kStatusGuardDash);
    EXPECT_EQ(Work().stamina, 50000);
    character_.SetAction(0);
    Work().status |= 0x100u;
    // With the need at 0 the low stamina cannot end the running stance first. The surface then
    // asks for 3 * 620 = 1860 from 621, and the result stops at 0 instead of going negative.
    Params().defenceDashNeedStamina = 0;
    Work().stamina = drain_ + 1;
    Logic().UpdateGuardStance();
    EXPECT_EQ(Work().stamina, 0);
}

TEST_F(GuardStanceTest, TheBallGamesHaveTheirOwnStance)
{
    chara_test::GameTypeScope dodge(kGameTypeRedorore);
    Keys(kButton1);
    EXPECT_TRUE(Logic().UpdateGuardStance()) << "the catch condition";
    Work().status |= kStatusHolding;
    EXPECT_FALSE(Logic().UpdateGuardStance()) << "a holder does not catch";
    dodge.Set(kGameTypeBasket);
    Keys(kButton3);
    // The guard button is held and the stamina is far above the minimum, so the game type is what
    // keeps the stance from starting.
    Work().stamina = 50000;
    Logic().UpdateGuardStance();
    EXPECT_FALSE(Work().status & kStatusGuardDash);
}

}  // namespace
