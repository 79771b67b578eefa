// The survival run's actions of one character on the fakes: the scroll speed and its
// techniques, the run into the fall-back, the hover windows of the jump chain, the stomp's
// bullet, the knock-down and the revive with their invincibility, the dream technique's
// frames, and the landing's reserves.
#include <string>
#include <vector>

#include "CharacterReactionFixture.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "support/FakeKivtan.h"

namespace {

using chara_test::CharacterReactionTest;
using chara_test::FakeKivtan;
using chara_test::GameTypeScope;

// These masks go to Keys(), while the two reserve bits below are tested in the character's status
// word.
constexpr uint32_t kJump = 0x8000;  // input condition 13
constexpr uint32_t kBack = chara_test::kLeft;
constexpr uint32_t kReviveReserve = 1u << 27;
constexpr uint32_t kDreamReady = 1u << 28;

// Puts the inherited character into the survival game type with a fake run as its manager. Tests
// either call one logic step directly or set an action and a timer by hand, so a single frame can
// be checked without playing the frames before it.
class CharacterSurvivalTest : public CharacterReactionTest {
protected:
    void SetUp() override
    {
        CharacterReactionTest::SetUp();
        type_.Set(kGameTypeKivtan);
        // character_ belongs to the base class, so it was constructed before type_ existed.
        // Destroying it and constructing it in place makes its constructor run under the survival
        // type, and Make must follow because it fills the new object.
        character_.~gameCharacter();
        new (&character_) gameCharacter();
        Make({15, 18, 19, 20, 21, 64, 68, 70, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256,
              257, 258, 259, 260, 261, 262, 263});
        // The singleton receives a plain pointer to a member of this fixture, so TearDown has to
        // take it back before the fixture is destroyed.
        game_MainGameCommon::GetInstance()->SetKivtanManager(&run_);
    }
    void TearDown() override
    {
        game_MainGameCommon::GetInstance()->SetKivtanManager(nullptr);
        CharacterReactionTest::TearDown();
    }
    // A technique needs its level in the character's data block as well as the fake run's equipped
    // flag and effect value. Nothing here unequips it, so loops that compare both states put the
    // unequipped case first.
    void Equip(int32_t technique, int32_t value)
    {
        Data().GetBlock()->survivalLevels[technique] = 1;
        run_.equipped[technique] = true;
        run_.effect[technique] = value;
    }
    // Passing from sets that action first, which makes it the previous action that the hover tests
    // depend on. Because 0 stands for no predecessor, action 0 can't be given as one.
    void Enter(uint16_t action, uint16_t from = 0)
    {
        if (from != 0)
            character_.SetAction(from);
        character_.SetAction(action);
        Work().actionTimer = 0;
    }
    // Runs the dispatcher once with the timer placed on the given frame. Frames between two calls
    // are not played, so effects due on a skipped frame don't happen.
    void At(uint16_t timer)
    {
        Work().actionTimer = timer;
        Logic().UpdateSurvivalAction();
    }

    GameTypeScope type_{kGameTypeKivtan};
    // The tests fill words by index: 1 holds acceleration frames, 2 slow-down frames, 3 the scroll
    // speed in thousandths (150 is 0.15) and 4 the length of the fall-back.
    FakeKivtan run_;
};

TEST_F(CharacterSurvivalTest, HoldingBackSlowsToTheScrollAndNoFurther)
{
    run_.words[3] = 150;  // scroll 0.15
    run_.words[2] = 8;
    Work().topSpeed = Work().speed = 0.2f;
    Work().slideSpeed = 0.0f;
    // Forty calls are five times the eight slow-down frames, so a speed that went on falling past
    // the scroll would show up. The small tolerance covers float rounding.
    for (int32_t f = 0; f < 40; ++f) {
        Logic().ApplyScrollSpeed(true);
        ASSERT_GE(Work().speed, 0.15f - 1e-6f) << "frame " << f;
    }
    EXPECT_NEAR(Work().speed, 0.15f, 1e-6f) << "at most 0.05 lost";
    EXPECT_NEAR(Work().slideSpeed, 0.05f, 1e-6f);
}

// The technique's value is a percentage taken off the 60 acceleration frames: 50 leaves 30 and 25
// leaves 45.
TEST_F(CharacterSurvivalTest, TechniqueTwentyFourCutsTheAccelerationFrames)
{
    run_.words[3] = 150;
    run_.words[1] = 60;
    struct Case {
        int32_t value;  // 0: not equipped
        int32_t frames;
    };
    // The unequipped case has to run first. The second Equip replaces the value 50 with 25, so the
    // cuts don't add up.
    for (const Case& c : {Case{0, 60}, Case{50, 30}, Case{25, 45}}) {
        if (c.value != 0)
            Equip(24, c.value);
        // Each case starts again from the same loss, 0.05, which is the gap between the top speed
        // 0.2 and the scroll 0.15.
        Work().topSpeed = 0.2f;
        Work().slideSpeed = 0.05f;
        Logic().ApplyScrollSpeed(false);
        // One call gives back the gap divided by the frames: with 30 frames 0.05 / 30 is about
        // 0.00167, leaving a loss of about 0.0483.
        EXPECT_NEAR(Work().slideSpeed, 0.05f - 0.05f / static_cast<float>(c.frames), 1e-6f) << c.value;
        EXPECT_NEAR(Work().speed, 0.2f - Work().slideSpeed, 1e-6f);
    }
}

// Both frame counts are left unset here. Counted as one, they close the whole gap of 0.1 in a
// single call, first down to the scroll and then back.
TEST_F(CharacterSurvivalTest, CourseValuesOfNoFramesAreTakenAsOne)
{
    run_.words[3] = 100;
    Work().topSpeed = Work().speed = 0.2f;
    Work().slideSpeed = 0.0f;
    Logic().ApplyScrollSpeed(true);
    EXPECT_NEAR(Work().speed, 0.1f, 1e-6f) << "no slow-down frames: at once";
    Work().speed = 0.0f;
    Logic().ApplyScrollSpeed(false);
    EXPECT_NEAR(Work().slideSpeed, 0.0f, 1e-6f) << "no acceleration frames: at once";
}

TEST_F(CharacterSurvivalTest, ARunnerSlowerThanTheScrollCatchesUpToItsOwnSpeed)
{
    // The target 0.08 lies below the scroll 0.12: the loss shrinks (it would grow without end
    // by the difference's sign) and the runner ends at its own speed, never backwards.
    run_.words[3] = 120;
    // The gap is 0.04 in size, so ten frames take 0.004 off per call and the loss of 0.1 is used
    // up after about 25 of the 40 calls.
    run_.words[1] = 10;
    Work().topSpeed = 0.08f;
    Work().slideSpeed = 0.1f;
    for (int32_t f = 0; f < 40; ++f) {
        Logic().ApplyScrollSpeed(false);
        ASSERT_GE(Work().slideSpeed, 0.0f) << f;
        ASSERT_LE(Work().slideSpeed, 0.1f) << f;
    }
    // An exact comparison, because the last step must stop at zero and not leave a small remainder
    // or a negative loss.
    EXPECT_EQ(Work().slideSpeed, 0.0f);
    EXPECT_FLOAT_EQ(Work().speed, 0.08f);
}

TEST_F(CharacterSurvivalTest, TheRunFallsBackWhenOutOfTheRunOrSlowedToTheScroll)
{
    Enter(2);
    // Whatever its name suggests, in this game type the bit is set while the character takes part
    // in the run. Cleared, action 2 drops to 15; set, the run goes on.
    Work().status &= ~kStatusOutOfPlay;
    At(3);
    EXPECT_EQ(Work().action, 15) << "a character out of the run stops";

    // Without the scroll the run keeps 0.1; with the start's mark (bit 25) it follows the
    // scroll without holding back.
    Enter(2);
    Work().status |= kStatusOutOfPlay;
    Work().status &= ~kStatusModeMark;
    run_.scrolling = false;
    Work().topSpeed = 0.132f;
    At(3);
    EXPECT_EQ(Work().action, 2);
    EXPECT_NEAR(Work().slideSpeed, 0.032f, 1e-6f) << "|top - 0.1| without the scroll";
    Work().status |= kStatusModeMark;
    run_.words[3] = 100;
    run_.words[1] = 1;
    // One acceleration frame gives back up to |0.132 - 0.1| = 0.032, more than the 0.02 lost, so
    // the loss ends at zero and the full top speed returns.
    Work().slideSpeed = 0.02f;
    At(4);
    EXPECT_NEAR(Work().speed, 0.132f, 1e-6f) << "caught up at once: one acceleration frame";

    run_.scrolling = true;
    run_.words[3] = 150;
    // With one slow-down frame the whole 0.05 goes in the same call, so the speed meets the scroll
    // at once and the change to 15 happens in that call.
    run_.words[2] = 1;
    Work().speed = 0.2f;
    Work().topSpeed = 0.2f;
    Work().slideSpeed = 0.0f;
    Keys(kBack);
    At(4);
    EXPECT_EQ(Work().action, 15) << "slowed to the scroll while holding back";
}

TEST_F(CharacterSurvivalTest, TheFallBackClearsTheBulletsAndEndsOnTheCoursesFrames)
{
    run_.words[4] = 30;
    struct Case {
        bool finished;      // the course display's finished state
        int32_t stage;      // the sequence's survival stage value
        const char* sound;  // "" none
        bool removed;
    };
    // The finished state decides first: the first case has stage 1, which alone would do nothing,
    // yet it plays se 163 and removes the bullets. Unfinished, only stage 0 acts, with se 164.
    const Case cases[] = {
        {true, 1, "se 163", true},
        {false, 0, "se 164", true},
        {false, 1, "", false},
    };
    for (const Case& c : cases) {
        hub_.hud.courseFinished = c.finished;
        hub_.sequence.survivalStage = c.stage;
        // Both logs collect lines across calls, so without clearing them a sound from an earlier
        // case would satisfy the next one.
        run_.lines.clear();
        hub_.sound.lines.clear();
        Enter(15);
        At(1);
        EXPECT_EQ(Logged(hub_.sound.lines, "se 163"), std::string(c.sound) == "se 163") << c.stage;
        EXPECT_EQ(Logged(hub_.sound.lines, "se 164"), std::string(c.sound) == "se 164") << c.stage;
        EXPECT_EQ(Logged(run_.lines, "remove bullets"), c.removed) << c.stage;
    }
    // On the course's frame: the stand while out of the run, the run while in it.
    Work().status &= ~kStatusOutOfPlay;
    At(29);
    EXPECT_EQ(Work().action, 15);
    At(30);
    EXPECT_EQ(Work().action, 0);
    // Frame 30 has already led out of 15, so the action is entered again to try the other exit.
    Enter(15);
    Work().status |= kStatusOutOfPlay;
    At(30);
    EXPECT_EQ(Work().action, 2);
}

TEST_F(CharacterSurvivalTest, TheAirJumpHoversLessAfterTheStomp)
{
    struct Case {
        uint16_t from;
        int32_t window;
    };
    // After 248 or 249 the window is 5 frames, after 19 it is 10.
    for (const Case& c : {Case{249, 5}, Case{19, 10}, Case{248, 5}}) {
        Enter(247, c.from);
        ASSERT_EQ(Work().previousAction, c.from);
        Keys(kJump);
        // The hover is tried while rising with the jump key held.
        Work().velocity.y = 0.1f;
        Work().verticalSpeed = 0.5f;
        At(static_cast<uint16_t>(c.window));
        EXPECT_EQ(Work().verticalSpeed, 0.0f) << "hovering on the window's last frame, from " << c.from;
        // The hover has just zeroed this value. Setting it back to 0.5 lets the next frame show
        // that the window is closed, since it then stays untouched and the reduced gravity of 0.35
        // applies instead.
        Work().verticalSpeed = 0.5f;
        Work().gravityScale = 1.0f;
        At(static_cast<uint16_t>(c.window + 1));
        EXPECT_EQ(Work().verticalSpeed, 0.5f) << "from " << c.from;
        EXPECT_FLOAT_EQ(Work().gravityScale, 0.35f) << "from " << c.from;
    }
}

TEST_F(CharacterSurvivalTest, TheJumpHoversFiveFramesInTheChainAndTenFromTheRun)
{
    struct Case {
        uint16_t from;
        int32_t window;
    };
    // Coming from 20 counts as being in the chain, coming from 2 as a jump out of the run.
    for (const Case& c : {Case{20, 5}, Case{2, 10}}) {
        Enter(18, c.from);
        Keys(kJump);
        Work().velocity.y = 0.1f;
        Work().verticalSpeed = 0.5f;
        At(static_cast<uint16_t>(c.window));
        EXPECT_EQ(Work().verticalSpeed, 0.0f) << c.from;
        Work().verticalSpeed = 0.5f;
        At(static_cast<uint16_t>(c.window + 1));
        EXPECT_EQ(Work().verticalSpeed, 0.5f) << c.from;
    }
    // A new press with an air jump in reserve spends it on a new jump.
    Enter(19);
    // This bit is the air jump in reserve; the new jump has to clear it, or one reserve would pay
    // for several jumps.
    Work().status |= kStatusHolding;
    Keys(kJump, kJump);
    At(3);
    EXPECT_EQ(Work().action, 18);
    EXPECT_FALSE(Work().status & kStatusHolding);
}

TEST_F(CharacterSurvivalTest, TheStompFiresABulletWithTheRatedPower)
{
    run_.words[47] = 321;
    for (int32_t value : {0, 20}) {
        if (value != 0)
            Equip(11, value);
        // The rating as it stands with the equipment (the technique may raise the stat too).
        const int32_t rating = character_.GetPowerRating();
        // Cleared in each pass so that exactly one bullet per stomp can be checked.
        run_.bullets.clear();
        Enter(248, 247);
        Work().position = CharacterVec3{1.5f, 2.0f, 0.25f};
        // A vertical speed of zero does not count as falling. It has to be below zero, as with
        // -0.01 on the next call, before 248 moves on to 249 and fires.
        Work().velocity.y = 0.0f;
        At(3);
        EXPECT_TRUE(run_.bullets.empty()) << "not falling yet";
        Work().velocity.y = -0.01f;
        At(4);
        EXPECT_EQ(Work().action, 249);
        ASSERT_EQ(run_.bullets.size(), 1u);
        const SurvivalBulletRequest& b = run_.bullets[0];
        EXPECT_EQ(b.kind, 19);
        EXPECT_EQ(b.position[0], 1.5f);
        EXPECT_EQ(b.size[1], 0.6f);
        // A technique value of 20 multiplies the rating by 1.2, and the cast drops the fraction: a
        // rating of 333 would give 399.6 and so 399.
        const int32_t power = value == 0 ? rating : static_cast<int32_t>(static_cast<float>(rating) * 1.2f);
        // The third setting comes from the course's word 47 and the fifth is the power; the others
        // are the same with and without the technique.
        const int32_t expected[6] = {1, 564, 321, 15, power, 60};
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(b.settings[i], expected[i]) << "setting " << i << " technique " << value;
        EXPECT_EQ(b.arguments[0], 1);
        EXPECT_EQ(b.arguments[1], 0);
        EXPECT_EQ(b.arguments[2], 1);
    }
}

TEST_F(CharacterSurvivalTest, AKnockedOutRunnerLandsDownAndRevivesWithFiftyGuts)
{
    // Value 30 adds 30 frames to both invincibility times below, the one of the bounce and the one
    // after the revive.
    Equip(18, 30);
    // Guts left: the bounce gives 60 + 30 invincible frames and runs on.
    Enter(70);
    Work().guts = 100;
    At(1);
    EXPECT_EQ(character_.GetBuffFramesLeft(22), 90);
    Work().status |= kStatusGrounded;
    At(4);
    EXPECT_EQ(Work().action, 2);

    // No guts: down with no speed.
    character_.RemoveBuff(kBuffInvincible2);
    Enter(70);
    Work().guts = 0;
    Work().speed = 0.1f;
    At(1);
    EXPECT_FALSE(character_.HasBuff(kBuffInvincible2));
    // Touching the ground is not enough by itself: on frame 3 the character is grounded and still
    // stays in 70.
    Work().status |= kStatusGrounded;
    At(3);
    EXPECT_EQ(Work().action, 70) << "not before frame 4";
    At(4);
    EXPECT_EQ(Work().action, 64);
    EXPECT_EQ(Work().speed, 0.0f);

    // Down without a revive in reserve stays down; with one it revives at frame 60.
    Work().actionTimer = 0;
    At(60);
    EXPECT_EQ(Work().action, 64);
    // Bit 27 pays for one revive. Without it the same frame 60 changed nothing; with it the bit is
    // spent and the guts go from 0 to 50.
    Work().status |= kReviveReserve;
    At(59);
    EXPECT_EQ(Work().action, 64);
    At(60);
    EXPECT_EQ(Work().action, 244);
    EXPECT_EQ(Work().guts, 50);
    EXPECT_FALSE(Work().status & kReviveReserve);
    const chara_test::FakeEventItem* text = hub_.events.Find(kEventItemOverheadText, 0);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->texts.size(), 1u);
    // The text number is the entry times 1000 plus the value: 7 * 1000 + 50.
    EXPECT_EQ(text->texts[0], 7050) << "entry 7, value 50";
    EXPECT_TRUE(Logged(hub_.hud.lines, "revive 0"));

    // The revive runs its effects and event, and its end leaves 30 + 30 invincible frames.
    At(1);
    EXPECT_TRUE(Logged(hub_.effects.lines, "play Resurrection_A") ||
                Logged(hub_.effects.lines, "play Resurrection_A mirrored"));
    EXPECT_EQ(hub_.sequence.events.back(), 860);
    // The revive passes through two actions, 244 up to frame 86 and 245 up to frame 35, before it
    // hands over to 20.
    At(86);
    EXPECT_EQ(Work().action, 245);
    At(35);
    EXPECT_EQ(Work().action, 20);
    EXPECT_EQ(character_.GetBuffFramesLeft(22), 60);
}

TEST_F(CharacterSurvivalTest, TheDreamTechniqueRunsItsFramesAndLeavesThirtyInvincibleFrames)
{
    Enter(0);
    // Bit 28 lets the stand go over to the technique, again on frame 60 and not on 59.
    Work().status |= kDreamReady;
    Work().status &= ~kStatusOutOfPlay;
    At(59);
    EXPECT_EQ(Work().action, 0);
    At(60);
    EXPECT_EQ(Work().action, 246);
    EXPECT_EQ(hub_.sequence.events.back(), 2800);

    // The timer now counts within 246. The downward drift set here holds until frame 240 stops it,
    // and frame 279 ends the technique and spends its bit.
    At(60);
    EXPECT_EQ(Work().drift.y, -0.3f);
    At(180);
    EXPECT_TRUE(Logged(hub_.effects.lines, "play TechDream_B") ||
                Logged(hub_.effects.lines, "play TechDream_B mirrored"));
    At(240);
    EXPECT_EQ(Work().drift.y, 0.0f);
    At(279);
    EXPECT_EQ(Work().action, 0);
    EXPECT_FALSE(Work().status & kDreamReady);
    EXPECT_EQ(character_.GetBuffFramesLeft(22), 30) << "no technique 18";
    EXPECT_TRUE(Logged(run_.lines, "hold 1800"));
}

TEST_F(CharacterSurvivalTest, ALandingWithTechniquesTwentyNineAndThirtyReservesBothJumps)
{
    for (uint16_t landing : {21, 250}) {
        Enter(landing);
        // Both reserve bits are cleared after entering, so any that are set afterwards come from
        // the landing itself.
        Work().status &= ~(kStatusHolding | kStatusGaugeFull);
        At(1);
        EXPECT_EQ(Work().action, 2);
        EXPECT_FALSE(Work().status & kStatusHolding) << "no techniques, landing " << landing;
    }
    Equip(29, 1);
    Equip(30, 1);
    for (uint16_t landing : {21, 250}) {
        Enter(landing);
        Work().status &= ~(kStatusHolding | kStatusGaugeFull);
        At(1);
        EXPECT_TRUE(Work().status & kStatusHolding) << landing;
        EXPECT_TRUE(Work().status & kStatusGaugeFull) << landing;
    }
    // The jump start then leads into the air jump.
    Enter(17);
    At(7);
    EXPECT_EQ(Work().action, 17);
    At(8);
    EXPECT_EQ(Work().action, 247);
}

TEST_F(CharacterSurvivalTest, TheUpdateRunsTheDispatcherOnTheAlternateSet)
{
    run_.alternate[0] = true;
    Work().status |= kReviveReserve;
    character_.SetAction(64);
    EXPECT_EQ(Work().action, 259) << "the alternate set's down";
    // Here the full update advances the timer by itself. The loop stops as soon as the action
    // changes, and the limit of 70 leaves room beyond frame 60 while still ending if no revive
    // comes.
    for (int32_t f = 0; f < 70 && Work().action == 259; ++f)
        character_.Update();
    EXPECT_EQ(Work().action, 262) << "the alternate set's revive";
    EXPECT_EQ(Work().guts, 50);
}

}  // namespace

namespace {

// A run level gained: the five gains join the run-level bonuses and the hit points move by
// the change of their maximum.
TEST_F(CharacterSurvivalTest, LevelStatsRaiseTheBonusesAndKeepTheMaximumsChangeInTheHitPoints)
{
    // This points into the live data block, so the old values have to be copied before the call to
    // measure the gains.
    int32_t* bonus = Data().GetBlock()->survivalBonus;
    const int32_t saved[5] = {bonus[0], bonus[1], bonus[2], bonus[3], bonus[4]};
    Work().guts = 10;
    const int32_t before = character_.GetMaxGuts();
    // Five different gains show a swapped argument. The fourth raises the maximum by 4, and the
    // current guts follow from 10 to 14.
    character_.AddLevelStats(1, 2, 3, 4, 5);
    EXPECT_EQ(bonus[0] - saved[0], 1);
    EXPECT_EQ(bonus[1] - saved[1], 2);
    EXPECT_EQ(bonus[2] - saved[2], 3);
    EXPECT_EQ(bonus[3] - saved[3], 4);
    EXPECT_EQ(bonus[4] - saved[4], 5);
    EXPECT_EQ(character_.GetMaxGuts() - before, 4);
    EXPECT_EQ(Work().guts, 14);
    // With no gain the maximum doesn't move, so the guts must stay where they are.
    character_.AddLevelStats(0, 0, 0, 0, 0);
    EXPECT_EQ(Work().guts, 14);
}

}  // namespace
