// The aerial throw, the magic hand and the dodgeball holder's throw of its second item,
// on the fakes.
#include <string>
#include <vector>

#include "CharacterReactionFixture.h"
#include "TZSrc/Character/BuffIds.h"
#include "support/FakeItems.h"

namespace {

using chara_test::CharacterReactionTest;
using chara_test::GameTypeScope;

// Plays chosen frames of item actions and checks the hand, the motion and the lines logged by the
// fakes. At writes the action timer and dispatches the behaviour once, so a test can jump to a
// frame without playing those before it. SetAction matters at both ends: leaving an action runs
// its ending, and a dodgeball request may be exchanged for a throw or use of the second item. The
// logs grow until cleared, so tests that count lines empty them first.
class CharacterItemActionTest : public CharacterReactionTest {
protected:
    // Runs the current action's behaviour at a given action timer.
    void At(uint16_t timer)
    {
        Work().actionTimer = timer;
        character_.DispatchAction();
    }
    // Counts the lines that begin with the given text, so the effect names and numbers that follow
    // it need not be known.
    int32_t Count(const std::vector<std::string>& lines, const std::string& start) const
    {
        int32_t n = 0;
        for (const std::string& line : lines)
            n += line.compare(0, start.size(), start) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(CharacterItemActionTest, TheAerialThrowRisesWhileItWindsUpAndTossesOnFrameFifteen)
{
    items_.Add(5, 3);
    Logic().TakeItem(0, 5, 1);
    ASSERT_EQ(Work().heldItemHandle, 5);
    character_.SetAction(47);
    for (uint16_t t = 0; t <= 5; ++t) {
        // A falling speed is planted again on every pass, so the 0.01 read back must have been
        // written by that frame and not left by the one before.
        Work().velocity.y = -0.3f;
        At(t);
        EXPECT_EQ(Work().velocity.y, 0.01f) << t;
        EXPECT_EQ(Work().verticalSpeed, 0.0f) << t;
    }
    At(6);
    EXPECT_EQ(Work().gravityScale, 0.1f);
    // Frames 14 and 15 bracket the release: the item is still held on the first and launched on
    // the second.
    At(14);
    EXPECT_EQ(Work().heldItemHandle, 5);
    At(15);
    EXPECT_EQ(Work().heldItemHandle, -1);
    EXPECT_TRUE(Logged(items_.lines, "launch 5 3 frames 90"));
    EXPECT_TRUE(Logged(hub_.sound.lines, "voice 0 038"));
}

TEST_F(CharacterItemActionTest, TheMagicHandReachesOutToFrameTwentyAndComesBack)
{
    Work().status |= kStatusFacesRight;
    Work().position = CharacterVec3{2.0f, 0.0f, 1.0f};
    character_.SetAction(54);
    hub_.effects.lines.clear();
    At(0);
    // A second frame follows so that the count of 3 also shows that the effects are not started
    // again.
    At(1);
    EXPECT_EQ(Count(hub_.effects.lines, "play magic_hand_"), 3) << "the start plays its effects once";
    EXPECT_TRUE(Logged(hub_.effects.lines, "play magic_hand_1"));
    EXPECT_TRUE(Logged(hub_.effects.lines, "play magic_hand_2 mirrored"));
    EXPECT_TRUE(Logged(hub_.effects.lines, "play magic_hand_3"));
    // The log names effects by number, so the handles in slots 24 to 26 are turned into numbers
    // before lines are built from them.
    const int first = hub_.effects.Index(Work().effectHandles[24]);
    const int second = hub_.effects.Index(Work().effectHandles[25]);
    const int third = hub_.effects.Index(Work().effectHandles[26]);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_GE(third, 0);
    const std::string link = "link " + std::to_string(second) + " to " + std::to_string(first);
    EXPECT_TRUE(Logged(hub_.effects.lines, link));
    EXPECT_TRUE(Logged(hub_.effects.lines, "resize " + std::to_string(third) + " 1.2 2 4 over 20"));
    // Frame 20: the full reach, 10 further than the start's 0.5; frame 40: back.
    for (const auto& [timer, x] : {std::pair<uint16_t, const char*>{20, "12.5"}, {10, "7.5"}, {40, "2.5"}}) {
        hub_.effects.lines.clear();
        At(timer);
        // The x is the position, the start offset and the share of the reach: 2 + 0.5 + 10 = 12.5
        // on frame 20, half the reach gives 7.5 on frame 10, and 2.5 is left on frame 40.
        EXPECT_TRUE(Logged(hub_.effects.lines, "move " + std::to_string(first) + " " + x + " 0.18 1")) << timer;
        EXPECT_EQ(Count(hub_.effects.lines, "move "), 3) << timer;
    }
    // Facing left it reaches the other way.
    Work().status &= ~kStatusFacesRight;
    hub_.effects.lines.clear();
    // The offsets change sign with the facing: 2 - 0.5 - 10 = -8.5.
    At(20);
    EXPECT_TRUE(Logged(hub_.effects.lines, "move " + std::to_string(first) + " -8.5 0.18 1"));
    character_.ShowMagicHandEnd();
    EXPECT_TRUE(Logged(hub_.effects.lines, "anim magic_hand_4"));
    // Leaving the action stops the three effects.
    hub_.effects.lines.clear();
    character_.SetAction(0);
    EXPECT_EQ(Count(hub_.effects.lines, "stop"), 3);
    for (int32_t slot : {24, 25, 26})
        EXPECT_EQ(Work().effectHandles[slot], nullptr) << slot;
}

TEST_F(CharacterItemActionTest, TheMagicHandsEndRecoversABasketballHolder)
{
    GameTypeScope type(kGameTypeBasket);
    Fresh();
    Params().basketAttackStealStamina = 4000;
    Params().basketMutekiFrame = 45;
    // The pass without the ball is the control: the same ending must leave the stamina, the buff
    // and the spotlight as they were.
    for (const bool holding : {false, true}) {
        SCOPED_TRACE(holding);
        character_.RemoveBuff(kBuffInvincible);
        Work().stamina = 10000;
        Work().spotlight = 3;
        character_.SetAction(55);
        if (holding)
            Work().status |= kStatusHolding;
        else
            Work().status &= ~kStatusHolding;
        // Leaving action 55 is what triggers the recovery. A holder gains 10000 + 4000 = 14000, is
        // invincible for 45 frames and has the spotlight count cleared.
        character_.SetAction(0);
        EXPECT_EQ(Work().stamina, holding ? 14000 : 10000);
        EXPECT_EQ(character_.HasBuff(kBuffInvincible), holding);
        EXPECT_EQ(character_.GetBuffFramesLeft(21), holding ? 45 : -1);
        EXPECT_EQ(Work().spotlight, holding ? 0 : 3);
    }
}

// A dodgeball lying within reach is picked up through the touch: the pick-up action takes
// it into the hand, makes it the taker's and starts the ball clock; another item outside
// the dodgeball game goes straight into the hand.
TEST_F(CharacterItemActionTest, ADodgeballWithinReachIsTakenByThePickUpActionWithItsClock)
{
    {
        // The enclosing block ends this scope before the race's scope begins, so the two game
        // types never overlap.
        GameTypeScope dodge(kGameTypeRedorore);
        Fresh();
        Params().dodgeBallClockViolation = 240;
        items_.Add(2, 27);
        character_.PickUpItem(2);
        EXPECT_EQ(Work().action, 4) << "the touch starts the pick-up";
        EXPECT_EQ(Work().touchedItemId, 2);
        // The touch has only remembered the id and started the action; its frame 0 moves the ball
        // into the hand and sets the clock from the parameter.
        At(0);
        EXPECT_EQ(Work().heldItemHandle, 2);
        EXPECT_TRUE(Work().status & kStatusHolding);
        EXPECT_EQ(items_.Item(2)->holder, 0) << "the ball is the taker's";
        EXPECT_EQ(Work().ballClock, 240);
    }
    GameTypeScope race(kGameTypeRun);
    Fresh();
    items_.Add(3, 3);
    character_.PickUpItem(3);
    // No frame is dispatched here: outside the dodgeball game the pick-up call itself fills the
    // hand.
    EXPECT_EQ(Work().heldItemHandle, 3);
    EXPECT_NE(Work().action, 4);
}

TEST_F(CharacterItemActionTest, ADodgeballHolderThrowsItsSecondItemByClassAfterTouchingKindEleven)
{
    struct Case {
        const char* name;
        int32_t touched;   // the last stage object kind touched
        char itemClass;    // 't' throwable, 'u' usable, 'd' droppable, '-' none
        bool airborne;
        bool vanished;     // the second item is gone before the action is asked
        uint16_t expected; // for a request of action 0
    };
    // The item's class picks a pair of actions and the airborne bit picks one of the pair:
    // throwable 50 or 51, usable 49 or 53, droppable 48 or 52. An expected 0 means the request
    // went through unchanged.
    const Case cases[] = {
        {"throwable on the ground", 11, 't', false, false, 50},
        {"throwable in the air", 11, 't', true, false, 51},
        {"usable on the ground", 11, 'u', false, false, 49},
        {"usable in the air", 11, 'u', true, false, 53},
        {"droppable on the ground", 11, 'd', false, false, 48},
        {"droppable in the air", 11, 'd', true, false, 52},
        {"an item of no class", 11, '-', false, false, 0},
        {"another kind touched", 5, 't', false, false, 0},
        {"the second item vanished", 11, 't', false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameTypeScope type(kGameTypeRedorore);
        Fresh();
        // The ids 7 and 8 are used again in every case, so the items of the previous one go first.
        items_.items.clear();
        items_.Add(7, 11);
        // The kind 11 item is taken first and keeps the hand, which sends item 8 to the reserve,
        // where the exchange looks for it.
        Logic().TakeItem(0, 7, 0);
        chara_test::FakeItem& second = items_.Add(8, 3);
        second.throwable = c.itemClass == 't';
        second.usable = c.itemClass == 'u';
        second.droppable = c.itemClass == 'd';
        Logic().TakeItem(0, 8, 0);
        ASSERT_EQ(Work().heldItemHandle, 7);
        ASSERT_EQ(Work().secondItemHandle, 8);
        character_.OnStageObjectTouch(static_cast<uint32_t>(c.touched));
        // Removed after the take, so the reserve slot still names an item that can no longer be
        // found.
        if (c.vanished)
            items_.Remove(8);
        if (c.airborne)
            Work().status |= kStatusAirborne;
        character_.SetAction(0);
        EXPECT_EQ(Work().action, c.expected);
    }
}

TEST_F(CharacterItemActionTest, OnlyTheDodgeballSwapsAnActionForTheSecondItem)
{
    for (const int32_t type : {kGameTypeRun, kGameTypeBasket, kGameTypeDidaz}) {
        SCOPED_TRACE(type);
        GameTypeScope scope(type);
        Fresh();
        items_.items.clear();
        // A throwable second item, the hold and the value 11 are all in place, as for a dodgeball
        // throw, so the game type alone keeps action 0.
        items_.Add(8, 3).throwable = true;
        Work().status |= kStatusHolding;
        Work().secondItemHandle = 8;
        Logic().lastTrackedValue = 11;
        character_.SetAction(0);
        EXPECT_EQ(Work().action, 0);
    }
}

}  // namespace
