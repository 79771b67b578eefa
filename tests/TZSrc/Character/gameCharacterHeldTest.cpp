// What a character holds: takes into the hand and the dodgeball reserve, refused takes,
// touches of items and food, the basketball's retakes and feints, and items that vanish.
#include <string>
#include <vector>

#include "support/FakeItems.h"

#include "CharacterReactionFixture.h"

namespace {

using chara_test::CharacterReactionTest;
using chara_test::GameTypeScope;

// Runs a character's takes, item and food touches, retakes and feints, then reads back its work
// record and what the fakes logged. Items live in the fake item manager, and the character keeps
// ids of them in a hand and a reserve slot, where -1 means none. A test that needs another game
// type sets it with a scope and calls Fresh before it takes or touches something. The first two
// status bits here are opposites: a take sets one and clears the other.
constexpr uint32_t kInHand = 0x10000u;
constexpr uint32_t kHandsEmpty = 0x4000u;
constexpr int32_t kNormalBall = 1;
constexpr int32_t kSpecialBall = 27;

class CharacterHeldTest : public CharacterReactionTest {
protected:
    // The item is registered before the take, because TakeItem changes nothing for an id the item
    // manager does not know.
    void Hold(int32_t id, int32_t kind)
    {
        items_.Add(id, kind);
        Logic().TakeItem(0, id, 0);
    }
};

TEST_F(CharacterHeldTest, DodgeballTakesKeepASpecialBallInTheHand)
{
    GameTypeScope type(kGameTypeRedorore);
    Fresh();
    Hold(1, kNormalBall);
    ASSERT_EQ(Work().heldItemHandle, 1);
    Hold(2, kSpecialBall);
    EXPECT_EQ(Work().heldItemHandle, 2) << "the special ball is taken";
    EXPECT_EQ(Work().secondItemHandle, 1) << "the normal ball becomes the reserve";
    EXPECT_TRUE(Work().status & kInHand);
    EXPECT_FALSE(Work().status & kHandsEmpty);

    // The reverse order of takes: ball 3 stays and ball 4 goes to the reserve, so the kind decides
    // who gets the hand, not the order.
    Fresh();
    Hold(3, kSpecialBall);
    Hold(4, kNormalBall);
    EXPECT_EQ(Work().heldItemHandle, 3) << "the hand is unchanged";
    EXPECT_EQ(Work().secondItemHandle, 4) << "the offered item becomes the reserve";
}

TEST_F(CharacterHeldTest, ARefusedTakeOutsideDodgeballEmptiesTheHand)
{
    // Refuses id 9 alone, so item 5 can fill the hand first and the refusal meets a hand that has
    // something to lose.
    struct Refusing : chara_test::FakeItems {
        bool CanTakeItem(int32_t, int32_t id) override { return id != 9; }
    } items;
    game_MainGameCommon::GetInstance()->SetItemManager(&items);
    items.Add(5, 3);
    items.Add(9, 3);
    Logic().TakeItem(0, 5, 0);
    ASSERT_EQ(Work().heldItemHandle, 5);
    Logic().TakeItem(0, 9, 0);
    EXPECT_EQ(Work().heldItemHandle, -1);
    EXPECT_TRUE(Work().status & kHandsEmpty);
    EXPECT_EQ(items.Item(5)->state, kItemStateSshotDivision) << "the old item is dropped";
    EXPECT_EQ(items.Item(9)->state, 0);
    // The hub outlives this test's stack, so it gets the fixture's items back before the local
    // ones are destroyed.
    game_MainGameCommon::GetInstance()->SetItemManager(&items_);
}

TEST_F(CharacterHeldTest, IdsThatNameNothingAreOnlyForgotten)
{
    // A take of a vanished item does nothing.
    Logic().TakeItem(0, 77, 0);
    EXPECT_EQ(Work().heldItemHandle, -1);
    // A touch of one clears the touch slot instead of remembering the id.
    Work().touchedItemId = 12;
    // This bit goes with a remembered touch. Both are planted here, so the failed lookup has to
    // clear both.
    Work().status |= 0x8000u;
    Logic().OnItemTouch(77, 0);
    EXPECT_EQ(Work().touchedItemId, -1);
    EXPECT_FALSE(Work().status & 0x8000u);
    // A held item removed from the court is dropped from the hand without being touched.
    Hold(6, 3);
    items_.Remove(6);
    // The take has logged lines of its own. With those gone, an empty log shows that the discard
    // made no logged call on the missing item.
    items_.lines.clear();
    Logic().DiscardHeldItem();
    EXPECT_TRUE(items_.lines.empty());
    EXPECT_EQ(Work().heldItemHandle, -1);
}

TEST_F(CharacterHeldTest, FoodTouchDuringAHitLeavesTheHoldAlone)
{
    GameTypeScope type(kGameTypeDidaz);
    Fresh();
    // While action 68 runs, the touch still records food 3 and sets the gauge bit; the hold alone
    // is withheld until action 0.
    character_.SetAction(68);
    character_.SetFoodTouch(3);
    EXPECT_FALSE(Work().status & kStatusHolding);
    EXPECT_EQ(Work().touchedFoodId, 3);
    EXPECT_TRUE(Work().status & kStatusGaugeFull);
    character_.SetAction(0);
    character_.SetFoodTouch(3);
    EXPECT_TRUE(Work().status & kStatusHolding);
    // With the bits of both dishes set, the same touch takes away the hold that the previous call
    // gave.
    Work().status |= (1u << 25) | (1u << 26);
    character_.SetFoodTouch(3);
    EXPECT_FALSE(Work().status & kStatusHolding) << "both hands carry dishes";
    character_.ClearFoodTouch();
    EXPECT_EQ(Work().touchedFoodId, 0);
    EXPECT_FALSE(Work().status & kStatusGaugeFull);
}

TEST_F(CharacterHeldTest, AFeintStepHealsOncePerAttacker)
{
    GameTypeScope type(kGameTypeBasket);
    Fresh();
    Params().feintStepSuccessHealStamina = 1000;
    Work().stamina = 10000;
    character_.FeintStepSuccess(2, true);
    EXPECT_EQ(Work().stamina, 11000);
    EXPECT_EQ(Work().hitStopFrames, 8);
    character_.FeintStepSuccess(2, true);
    EXPECT_EQ(Work().stamina, 11000) << "the same attacker again";
    character_.FeintStepSuccess(3, false);
    EXPECT_EQ(Work().stamina, 12000);
    // Attacker 7 has no mark to remember it by, so both calls heal: 12000 + 2 * 1000 = 14000.
    character_.FeintStepSuccess(7, false);
    character_.FeintStepSuccess(7, false);
    EXPECT_EQ(Work().stamina, 14000) << "no player: never marked";
}

TEST_F(CharacterHeldTest, RetakeWithTheFlagNeedsTheBallInHand)
{
    // The ball is null until the test sets it, so Fresh runs before there is a ball to find.
    struct Sequence : chara_test::FakeSequence {
        gameItem* GetBasketBall() override { return ball; }
        gameItem* ball = nullptr;
    } sequence;
    game_MainGameCommon::GetInstance()->SetSequenceManager(&sequence);
    GameTypeScope type(kGameTypeBasket);
    Fresh();
    sequence.ball = &items_.Add(30, item_basketball);
    hub_.sound.lines.clear();
    // The ball exists but is not in the hand, so the flagged retake ends without a sound or a
    // hold. The unflagged call below takes that same ball.
    character_.RetakeBasketBall(true);
    EXPECT_TRUE(hub_.sound.lines.empty());
    EXPECT_FALSE(Work().status & kStatusHolding);
    character_.RetakeBasketBall(false);
    EXPECT_TRUE(Work().status & kStatusHolding) << "without the flag the ball is taken";
    game_MainGameCommon::GetInstance()->SetSequenceManager(&hub_.sequence);
}

}  // namespace
