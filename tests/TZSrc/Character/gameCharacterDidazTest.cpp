// The eating race's actions of one character on the fakes: which hand a dish goes to and
// when the take speaks, where a dish is put down, the hand-over of both dishes, the eating
// skill's step by the character's eater skill, and the skill pose's effect slot.
#include <string>
#include <vector>

#include "CharacterReactionFixture.h"
#include "TZSrc/Character/BuffIds.h"

namespace {

using chara_test::CharacterReactionTest;
using chara_test::GameTypeScope;

// Status bits for the two dishes, one per hand. The tests mask exactly these two, so the other
// status flags stay as the action's entry left them.
constexpr uint32_t kDishFirst = 1u << 25;
constexpr uint32_t kDishSecond = 1u << 26;

// Each test enters an action with Enter, jumps to a frame with At, then reads the work record and
// the lines logged by the fakes in hub_.
class CharacterDidazTest : public CharacterReactionTest {
protected:
    void SetUp() override
    {
        CharacterReactionTest::SetUp();
        type_.Set(kGameTypeDidaz);
        // character_ belongs to a base class, so it was constructed before type_ existed. It is
        // destroyed and rebuilt in place to run its constructor under the eating race's type. Make
        // has to follow, because anything loaded into the earlier object is lost.
        character_.~gameCharacter();
        new (&character_) gameCharacter();
        Make({214, 215, 216, 217, 220, 221, 222, 225, 243});
        hub_.didaz.food = true;
    }
    void Enter(uint16_t action)
    {
        // The timer is zeroed after the action is set, so a later At alone decides which frame
        // runs.
        character_.SetAction(action);
        Work().actionTimer = 0;
    }
    void At(uint16_t timer)
    {
        // Jumps straight to the frame and dispatches once. Frames in between are not run, so an
        // effect tied to a skipped frame does not appear.
        Work().actionTimer = timer;
        character_.DispatchAction();
    }
    std::vector<std::string>& Eating() { return hub_.didaz.lines; }
    std::vector<std::string>& Sounds() { return hub_.sound.lines; }

    GameTypeScope type_{kGameTypeDidaz};
};

TEST_F(CharacterDidazTest, ADishGoesToTheFreeHandAndTheTakeSpeaksOnlyWithTheOtherHandEmpty)
{
    struct Case {
        const char* name;
        uint32_t before;
        bool handOver;
        const char* asked;   // the hand-over the food objects get, "" none
        uint32_t after;
        const char* voice;   // "" none
    };
    const Case cases[] = {
        {"empty hands: the first", 0, true, "hand over 0 7 0", kDishFirst, "voice 0 430"},
        {"first full: the second, silent", kDishFirst, true, "hand over 0 7 1", kDishFirst | kDishSecond, ""},
        {"both full: nothing", kDishFirst | kDishSecond, true, "", kDishFirst | kDishSecond, ""},
        {"refused: nothing held, silent", 0, false, "hand over 0 7 0", 0, ""},
    };
    for (const Case& c : cases) {
        Enter(214);
        Work().status = (Work().status & ~(kDishFirst | kDishSecond)) | c.before;
        Work().touchedFoodId = 7;
        // The fake's answer to the hand-over request. With false the request is still logged, yet
        // no dish bit may be set.
        hub_.didaz.handOver = c.handOver;
        Eating().clear();
        Sounds().clear();
        At(1);
        if (*c.asked != '\0') {
            ASSERT_FALSE(Eating().empty()) << c.name;
            EXPECT_EQ(Eating()[0], c.asked) << c.name;
        } else {
            EXPECT_TRUE(Eating().empty()) << c.name;
        }
        EXPECT_EQ(Work().status & (kDishFirst | kDishSecond), c.after) << c.name;
        // Comparing two booleans checks both directions: the voice must be logged for the first
        // row and must be absent for the other three.
        EXPECT_EQ(Logged(Sounds(), "voice 0 430"), *c.voice != '\0') << c.name;
    }
}

TEST_F(CharacterDidazTest, ADishIsPutDownTowardsTheTableCentre)
{
    Work().status |= kDishFirst | kStatusFacesRight;
    // This id comes back as the 7 in the place line. The position moves 0.125 towards zero on both
    // axes: x 2.0 becomes 1.875 and z -1.0 becomes -0.875.
    Work().carriedDishIds[0] = 7;
    Work().lastDishHand = 1;
    Work().position = CharacterVec3{2.0f, 0.0f, -1.0f};
    Enter(215);
    Eating().clear();
    At(1);
    ASSERT_EQ(Eating().size(), 1u);
    // The dish bit of the hand is set: the throw keeps its plain 0.05.
    EXPECT_EQ(Eating()[0], "place 7 at 1.875 0.5 -0.875 towards 0.05 0.05 0");
    EXPECT_FALSE(Work().status & kDishFirst);
    EXPECT_TRUE(Logged(Sounds(), "se 28"));
}

TEST_F(CharacterDidazTest, HandingBothDishesOverRunsTheDishStepOnFrameTen)
{
    hub_.didaz.held[0][0] = 4;
    hub_.didaz.held[0][1] = 5;
    Enter(217);
    // The bits are set after entering the action, so their absence after frame 1 shows that this
    // frame released them.
    Work().status |= kDishFirst | kDishSecond;
    At(1);
    EXPECT_FALSE(Work().status & (kDishFirst | kDishSecond)) << "both released at the start";
    EXPECT_TRUE(Logged(Eating(), "place 4"));
    EXPECT_TRUE(Logged(Eating(), "place 5"));
    // Only the sounds are cleared. The eating log keeps its place lines, and the dish step must be
    // missing from it at frame 9 and present at frame 10.
    Sounds().clear();
    At(9);
    EXPECT_FALSE(Logged(Eating(), "dish step 0 1"));
    At(10);
    EXPECT_TRUE(Logged(Eating(), "dish step 0 1"));
    EXPECT_TRUE(Logged(Sounds(), "voice 0 434"));
    EXPECT_TRUE(Logged(Sounds(), "se 52"));

    // With the second slot at 0 the same frame 10 is run through action 216, and the voice for two
    // dishes must not be heard.
    hub_.didaz.held[0][1] = 0;
    Enter(216);
    Sounds().clear();
    At(10);
    EXPECT_FALSE(Logged(Sounds(), "voice 0 434")) << "one dish only";
}

TEST_F(CharacterDidazTest, TheEatingSkillStepsByTheEaterSkill)
{
    struct Case {
        uint8_t skill;
        const char* step;   // the manager's line, "" none
        const char* sound;
        bool buff29;
    };
    const Case cases[] = {
        {0, "skill step 0 0", "", false},
        {1, "fever step 0", "se 152", false},
        {2, "skill step 0 2", "", false},
        {3, "", "se 150", true},
    };
    for (const Case& c : cases) {
        Params().eaterSkill = c.skill;
        // One character serves all rows, so the boost is taken off first and HasBuff reports only
        // what this row's frame 9 gave.
        character_.RemoveBuff(kBuffSkillBoost);
        Enter(225);
        Eating().clear();
        Sounds().clear();
        // Raised by hand after entering, so that the 0 read after frame 1 proves the action
        // cleared it.
        Work().eatingFlag = 1;
        At(1);
        EXPECT_EQ(Work().eatingFlag, 0);
        EXPECT_TRUE(Logged(Sounds(), "voice 0 445")) << int(c.skill);
        EXPECT_TRUE(Logged(Sounds(), "live 6500")) << int(c.skill);
        At(8);
        EXPECT_TRUE(Eating().empty()) << int(c.skill);
        At(9);
        if (*c.step != '\0') {
            EXPECT_TRUE(Logged(Eating(), c.step)) << int(c.skill);
        } else {
            EXPECT_TRUE(Eating().empty()) << int(c.skill);
        }
        if (*c.sound != '\0') {
            EXPECT_TRUE(Logged(Sounds(), c.sound)) << int(c.skill);
        }
        EXPECT_EQ(character_.HasBuff(kBuffSkillBoost), c.buff29) << int(c.skill);
    }
}

TEST_F(CharacterDidazTest, TheLaughFacesTheTableSide)
{
    // The 0.0 row fixes the boundary: a character exactly on the centre line faces right.
    for (float x : {-1.0f, 0.0f, 2.0f}) {
        Enter(220);
        Work().position.x = x;
        At(1);
        EXPECT_EQ((Work().status & kStatusFacesRight) != 0, x >= 0.0f) << x;
    }
    // The waiting laugh needs eaten dishes.
    Enter(221);
    Sounds().clear();
    At(1);
    EXPECT_FALSE(Logged(Sounds(), "voice 0 417"));
    hub_.didaz.eaten[0] = 2;
    At(1);
    EXPECT_TRUE(Logged(Sounds(), "voice 0 417"));
}

TEST_F(CharacterDidazTest, TheSkillPoseKeepsItsEffectInSlotTwentyOneUntilItFades)
{
    Enter(243);
    hub_.effects.lines.clear();
    At(1);
    // The test sets no facing, so either the plain or the mirrored effect is accepted.
    EXPECT_TRUE(Logged(hub_.effects.lines, "play amber_ssk_pwds") ||
                Logged(hub_.effects.lines, "play amber_ssk_pwds mirrored"));
    EXPECT_NE(Work().effectHandles[21], nullptr);
    // Frames 26 and 27 pin the release: the handle is still held on the first and null on the
    // second.
    At(26);
    EXPECT_NE(Work().effectHandles[21], nullptr) << "still fading";
    At(27);
    EXPECT_EQ(Work().effectHandles[21], nullptr);
}

}  // namespace
