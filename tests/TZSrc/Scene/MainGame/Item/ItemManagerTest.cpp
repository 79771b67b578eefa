// The item pool and the item record: slots, ids, walks, the loose-item clear, the Redorore
// blink, and the record's queries and setters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Draw/DrawTestSupport.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterFakes.h"

namespace {

// The id a new manager gives to its first item. Ids count up by one per item made, so the tests
// write an expected id as this plus the number of items made before it.
constexpr int32_t kFirstId = 0x8001;

// Counts the event-item removals of owners.
class OwnerEvents : public chara_test::FakeEvents {
public:
    // Keeps the owners' addresses in the order of the calls. They serve for comparison only, since
    // an owner may be gone by the time a test looks.
    void DeleteEventItemsOf(const void* owner) override { removed.push_back(owner); }
    std::vector<const void*> removed;
};

// Gives each test a new item manager, so the ids start over, while the hub is shared by the whole
// program. The game type is saved and put back, and the fake event manager is attached just for
// the length of the test.
class ItemManagerTest : public drawtest::DrawTest {
protected:
    void SetUp() override
    {
        drawtest::DrawTest::SetUp();
        savedType_ = hub_->GetMatchGameType();
        hub_->SetEventManager(&events_);
        items_ = std::make_unique<game_ItemManager>();
        ASSERT_EQ(items_->Init(), 1);
    }
    void TearDown() override
    {
        // Released items ask the event manager to drop what belongs to them, so the pool goes
        // first, while events_ is still attached.
        items_.reset();
        hub_->SetEventManager(nullptr);
        hub_->SetGameType(savedType_);
        drawtest::DrawTest::TearDown();
    }
    // Finds the concrete record behind an id. It is null for an id that names nothing, so tests
    // that doubt the id check the result first.
    gameItemSlot* Item(int32_t id) { return static_cast<gameItemSlot*>(items_->FindItemById(id)); }
    // Makes an item at the position 1, 2, 3 and returns its id, or -1 when the manager refuses.
    int32_t Make(int32_t kind)
    {
        const float p[3] = {1, 2, 3};
        return items_->CreateItem(kind, p);
    }
    // A registry holding the named images (each its own 16 x 16 list).
    void Images(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            drawtest::Register(names_, name, drawtest::AddList(16, 16, {{16, 16}}));
        names_.Finalize();
        // Call this before making the items, because an item takes its images when it is created.
        items_->SetTextureList(&names_);
    }

    game_MainGameCommon* hub_ = game_MainGameCommon::GetInstance();
    OwnerEvents events_;
    TextureHandleList names_;
    std::unique_ptr<game_ItemManager> items_;
    int32_t savedType_ = 1;
};

TEST_F(ItemManagerTest, IdsCountUpFromTheFirstAndAFullPoolRefuses)
{
    for (int32_t i = 0; i < game_ItemManager::kSlots; ++i)
        ASSERT_EQ(Make(1), kFirstId + i) << i;
    EXPECT_EQ(items_->CountItems(), 32);
    EXPECT_EQ(Make(1), -1);
    EXPECT_EQ(items_->CountItems(), 32);
    // The refused call did not move the counter: the next item after a free slot gets the
    // following id.
    Item(kFirstId + 5)->Wipe();
    // The first 32 items took the ids up to kFirstId + 31, so + 32 shows that the refused call
    // used none. The new item sits in the freed slot but does not get that slot's old id.
    EXPECT_EQ(Make(2), kFirstId + 32);
}

// Valid kinds run from 1 to 34. The list holds the nearest values outside, 0 and 35, and some far
// off.
TEST_F(ItemManagerTest, AKindOutsideTheTableMakesNothing)
{
    for (int32_t kind : {0, -1, 35, 255, 1000}) {
        EXPECT_EQ(Make(kind), -1) << kind;
        EXPECT_EQ(items_->CountItems(), 0) << kind;
    }
    EXPECT_EQ(Make(34), kFirstId) << "the counter never moved";
}

// An old id must find nothing, even when its slot serves a new item; code that kept the id can
// tell in this way that its item is gone.
TEST_F(ItemManagerTest, IdsAreNeverReusedWithinAMatch)
{
    const int32_t first = Make(1);
    Item(first)->Wipe();
    EXPECT_EQ(items_->CountItems(), 0);
    const int32_t second = Make(1);
    EXPECT_GT(second, first);
    EXPECT_EQ(items_->FindItemById(first), nullptr);
    EXPECT_NE(items_->FindItemById(second), nullptr);
    EXPECT_EQ(items_->GetItemAt(0), items_->FindItemById(second)) << "the same slot, reused";
}

// The index counts items in use, so it ends at CountItems and has nothing to do with the id.
TEST_F(ItemManagerTest, WalksAnswerNullPastTheEnd)
{
    EXPECT_EQ(items_->GetItemAt(0), nullptr);
    const int32_t a = Make(1), b = Make(4);
    EXPECT_EQ(items_->CountItems(), 2);
    EXPECT_EQ(items_->GetItemAt(0)->GetId(), a);
    EXPECT_EQ(items_->GetItemAt(1)->GetId(), b);
    EXPECT_EQ(items_->GetItemAt(2), nullptr);
    EXPECT_EQ(items_->GetItemAt(-1), nullptr);
}

// The second argument is an index among the items of that kind. Kind 4 was made first and third,
// so index 1 answers the third item and passes over the one of kind 1.
TEST_F(ItemManagerTest, FindItemOfKindWithAndWithoutCount)
{
    EXPECT_EQ(items_->FindItemOfKind(4, 0, nullptr), nullptr);
    Make(4);
    const int32_t second = Make(1);
    const int32_t third = Make(4);
    (void)second;
    EXPECT_NE(items_->FindItemOfKind(4, 0, nullptr), nullptr);
    EXPECT_EQ(items_->FindItemOfKind(4, 1, nullptr)->GetId(), third);
    // Starts at -1 to show that the count is written even when the search answers null.
    int32_t count = -1;
    EXPECT_EQ(items_->FindItemOfKind(4, 5, &count), nullptr);
    EXPECT_EQ(count, 2) << "the count covers the whole pool";
    EXPECT_EQ(items_->FindItemOfKind(4, 0, &count)->GetKind(), 4);
    EXPECT_EQ(count, 2);
}

// Runs the same three items through both game types: a loose one, a held one and a held dodgeball.
// Only in Redorore does the clear take the ball out of its holder's hand.
TEST_F(ItemManagerTest, ClearLooseItemsKeepsHeldItemsExceptRedororeBalls)
{
    for (int32_t type : {kGameTypeRun, kGameTypeRedorore}) {
        hub_->SetGameType(type);
        // In the second round this removes the ball that the first round left in player 1's hand,
        // so it does not add to the removals counted below.
        items_->ClearLooseItems();
        const int32_t loose = Make(1), held = Make(1), ball = Make(item_dodgeball);
        Item(held)->SetHolder(0);
        Item(ball)->SetHolder(1);
        events_.removed.clear();
        items_->ClearLooseItems();
        EXPECT_EQ(items_->FindItemById(loose), nullptr) << type;
        EXPECT_NE(items_->FindItemById(held), nullptr) << type;
        EXPECT_EQ(items_->FindItemById(ball) != nullptr, type != kGameTypeRedorore) << type;
        // Redorore loses the loose item and the ball, the race just the loose item. Each item
        // cleared reports itself once as an owner.
        EXPECT_EQ(events_.removed.size(), type == kGameTypeRedorore ? 2u : 1u) << "owned event items go too";
    }
}

TEST_F(ItemManagerTest, ReleaseDestroysTheItemsInUseAndTheirEventItems)
{
    const int32_t a = Make(1);
    // Fetched before Release, and afterwards compared as an address without being read.
    const gameItem* item = items_->FindItemById(a);
    Make(2);
    EXPECT_EQ(items_->Release(), 1);
    EXPECT_EQ(items_->CountItems(), 0);
    ASSERT_EQ(events_.removed.size(), 2u);
    EXPECT_EQ(events_.removed[0], item);
}

// Below 180 the timer runs through a cycle of 24 frames: the ball is hidden at remainders 0 to 12
// and shown at 13 to 23. So 157, remainder 13, is shown and 156, remainder 12, is hidden. At 180
// the remainder is 12 as well, but the blink has not begun.
TEST_F(ItemManagerTest, ALooseRedororeBallBlinksInItsLastFrames)
{
    hub_->SetGameType(kGameTypeRedorore);
    Images({"item_ball.hip"});
    drawtest::DrawTest::SetProjection(camera_[1], 0.0f);
    chara_test::FakeCamera camera;
    items_->SetCameraManager(&camera);
    gameItemSlot* ball = Item(Make(item_dodgeball));
    ASSERT_NE(ball, nullptr);
    // Without an image the draw might give no commands for another reason, and that would pass for
    // a blink.
    ASSERT_GT(ball->GetImage()[0], 0);
    struct Case {
        int32_t timer;
        bool shown;
    };
    const Case cases[] = {{179, false}, {168, false}, {180, true}, {600, true}, {157, true}, {156, false},
                          {13, true}, {12, false}, {0, false}};
    for (const Case& c : cases) {
        ball->SetLooseTimer(c.timer);
        items_->Draw();
        // Taking the commands empties the list, so each timer value is judged by its own draw.
        EXPECT_EQ(!fltest::TakeCommands().empty(), c.shown) << "timer " << c.timer;
    }
    // Outside Redorore the timer means nothing to the draw.
    hub_->SetGameType(kGameTypeRun);
    // 179 was hidden in Redorore, so being drawn here comes from the game type alone.
    ball->SetLooseTimer(179);
    items_->Draw();
    EXPECT_FALSE(fltest::TakeCommands().empty());
    // An inactive item is never drawn.
    ball->SetActive(0);
    items_->Draw();
    EXPECT_TRUE(fltest::TakeCommands().empty());
}

// The values an item starts with before anyone touches it. Make places it at 1, 2, 3, which is why
// z reads 3.
TEST_F(ItemManagerTest, InitialisationFillsTheRecord)
{
    Images({"item_banana.hip"});
    gameItemSlot* item = Item(Make(4));
    ASSERT_NE(item, nullptr);
    float p[3];
    ASSERT_TRUE(item->GetPosition(p));
    EXPECT_FLOAT_EQ(p[2], 3);
    EXPECT_EQ(item->GetHolderByte(), kItemHolderFree);
    EXPECT_EQ(item->GetLastHolder(), 255);
    EXPECT_FLOAT_EQ(item->GetScaleX(), 0.7f);
    EXPECT_EQ(item->GetTintColor(), 0xFFFFFFFFu);
    EXPECT_EQ(item->GetLooseTimer(), 600);
    EXPECT_FLOAT_EQ(item->GetSizeFactor(), 1.0f);
    EXPECT_TRUE(item->IsActive());
    EXPECT_TRUE(item->IsGrounded());
    EXPECT_EQ(item->GetClass(), 4);
    EXPECT_TRUE(item->IsDroppable());
    EXPECT_GT(item->GetImage()[0], 0);
    EXPECT_EQ(item->GetIconImage()[0], item->GetImage()[0]) << "the plain image is the icon";
    EXPECT_EQ(item->GetImpl()->variant, gameItem::Impl::kBase);
    // A null position is the origin.
    gameItemSlot* origin = Item(items_->CreateItem(4, nullptr));
    ASSERT_TRUE(origin->GetPosition(p));
    EXPECT_FLOAT_EQ(p[0] + p[1] + p[2], 0.0f);
}

// Both the plain and the numbered images are registered, so an item that took the plain one would
// show up here. Kind 1 uses the plain image and has no frame variant.
TEST_F(ItemManagerTest, DodgeballsAndSlimeTakeTheirFirstFrame)
{
    Images({"item_ball.hip", "item_ball00.hip", "slime_bullet.hip", "slime_bullet01.hip"});
    gameItemSlot* ball = Item(Make(item_dodgeball));
    EXPECT_EQ(ball->GetImpl()->variant, gameItem::Impl::kDodgeFrames);
    EXPECT_STREQ(ball->GetImpl()->data->imageName, "item_ball00.hip");
    gameItemSlot* slime = Item(Make(item_slime_bullet));
    EXPECT_EQ(slime->GetImpl()->variant, gameItem::Impl::kSlimeFrames);
    gameItemSlot* plain = Item(Make(item_ball));
    EXPECT_EQ(plain->GetImpl()->variant, gameItem::Impl::kBase) << "kind 1 has no frames";
}

TEST_F(ItemManagerTest, AnItemWithoutAnAirImageKeepsItsBaseImage)
{
    Images({"item_banana.hip", "item_pie.hip", "item_pie_Air.hip"});
    gameItemSlot* banana = Item(Make(4));
    const int32_t base = banana->GetImage()[0];
    // Byte 4 means thrown by player 0. The item is in nobody's hand, so player 2 may take it
    // below.
    banana->SetHolderByte(4);
    EXPECT_EQ(banana->SetHolder(2), 1);
    EXPECT_EQ(banana->GetImage()[0], base);
    // The failed lookup is stored as 0, so later changes of the image go straight to the base
    // image.
    EXPECT_EQ(banana->GetImpl()->airImage, 0) << "the missing image is not looked up again";
    gameItemSlot* pie = Item(Make(item_pie));
    EXPECT_NE(pie->GetIconImage()[0], pie->GetImage()[0]) << "the icon keeps the air image, the last found";
    pie->ChangeToAirImage(0);
    EXPECT_EQ(pie->GetImpl()->variant, gameItem::Impl::kAir);
    EXPECT_NE(pie->GetImage()[0], 0);
}

// One byte holds both the state and the player: 0 to 3 is held by that player, 4 to 7 is thrown by
// the player four lower, and from 8 on it belongs to no one. So 6 is a throw by player 2.
TEST_F(ItemManagerTest, HolderByteAnswers)
{
    gameItemSlot* item = Item(Make(1));
    struct Case {
        int32_t holder;
        int32_t owner;
        bool held, thrown;
    };
    const Case cases[] = {{0, 0, true, false}, {2, 2, true, false}, {6, 2, false, true},
                          {4, 0, false, true}, {8, -1, false, false}, {9, -1, false, false}};
    for (const Case& c : cases) {
        item->SetHolderByte(c.holder);
        EXPECT_EQ(item->GetOwnerPlayer(), c.owner) << c.holder;
        EXPECT_EQ(item->IsHeld(), c.held) << c.holder;
        EXPECT_EQ(item->IsThrown(), c.thrown) << c.holder;
        // With an owner of -1 the question becomes whether the item is unowned, and that answers
        // true as well.
        EXPECT_EQ(item->IsOwnedBy(c.owner), true) << c.holder;
    }
}

// SetHolder refuses an item that is in a hand and leaves its byte alone. A catch is allowed, and
// it wipes the velocity and the hit and touch marks, so the last flight does not count against the
// next throw.
TEST_F(ItemManagerTest, SetHolderTakesOnlyItemsNotHeld)
{
    gameItemSlot* item = Item(Make(1));
    item->SetHolderByte(1);
    EXPECT_EQ(item->SetHolder(3), 0);
    EXPECT_EQ(item->GetHolderByte(), 1);
    // A caught ball: thrown by player 1, received by player 3.
    item->SetHolderByte(5);
    item->GetVelocity()[0] = 4.0f;
    item->SetHitBy(2);
    item->SetTouchedBy(0);
    EXPECT_EQ(item->SetHolder(3), 1);
    EXPECT_EQ(item->GetHolderByte(), 3);
    EXPECT_EQ(item->GetLastHolder(), 3);
    EXPECT_FLOAT_EQ(item->GetVelocity()[0], 0.0f);
    EXPECT_FALSE(item->HasHit(2));
    EXPECT_FALSE(item->WasTouchedBy(0));
    // Only players 0..3 hold.
    item->SetHolderByte(kItemHolderFree);
    // 4 and 8 are meaningful as holder bytes but are not players, so SetHolder cannot be used to
    // mark an item as thrown or free.
    for (int32_t p : {-1, 4, 8, 255})
        EXPECT_EQ(item->SetHolder(p), 0) << p;
    EXPECT_EQ(item->GetHolderByte(), kItemHolderFree);
}

// The hub's take permission: an item lying free or flying allows every player, one in a
// hand only its holder, a vanishing one or an id naming nothing nobody.
TEST_F(ItemManagerTest, AnItemAllowsATakeUnlessAnotherHoldsItOrItVanishes)
{
    const int32_t id = Make(1);
    const struct {
        int32_t holder;
        bool player1, player2;
    } cases[] = {{kItemHolderFree, true, true}, {6, true, true},       {1, true, false},
                 {2, false, true},              {kItemHolderVanishing, false, false}};
    for (const auto& c : cases) {
        Item(id)->SetHolderByte(c.holder);
        EXPECT_EQ(items_->CanTakeItem(1, id), c.player1) << c.holder;
        EXPECT_EQ(items_->CanTakeItem(2, id), c.player2) << c.holder;
    }
    EXPECT_FALSE(items_->CanTakeItem(1, id + 100));
}

// A launch in flight that keeps its holder is the holder's launched item; a plain throw
// (the holder becomes the thrower) is not, nor an item only held.
TEST_F(ItemManagerTest, ALaunchThatKeepsItsHolderIsThePlayersLaunchedItem)
{
    gameItemSlot* item = Item(Make(12));
    item->SetHolderByte(2);
    EXPECT_FALSE(items_->HasLaunchedItem(2)) << "only held";
    const float at[3] = {0, 1, 0}, velocity[3] = {0.1f, 0.1f, 0};
    // The last two arguments let the item fly with its holder byte still at 2. The second launch
    // leaves them out, and Launch turns 2 into 6, thrown by player 2.
    item->Launch(26, at, velocity, 30, 0, 1, 1);
    EXPECT_TRUE(items_->HasLaunchedItem(2));
    EXPECT_FALSE(items_->HasLaunchedItem(1));
    // Puts the item back into player 2's hand, so both launches start from the same state.
    item->SetHolderByte(2);
    item->Launch(26, at, velocity, 30, 0);
    EXPECT_EQ(item->GetHolderByte(), 6);
    EXPECT_FALSE(items_->HasLaunchedItem(2)) << "thrown away";
}

// A take empties the afterimage list.
TEST_F(ItemManagerTest, ATakeClearsTheAfterimagesThroughTheItemInterface)
{
    gameItemSlot* item = Item(Make(1));
    item->SetShotPower(70);
    item->StartAfterimages();
    // Aged by hand, so that there is an afterimage to clear without running any updates.
    item->GetImpl()->data->afterimages[0].age = 1;
    static_cast<gameItem*>(item)->ClearRecords();
    EXPECT_EQ(item->GetImpl()->data->afterimageTimer, 0);
    EXPECT_EQ(item->GetImpl()->data->afterimages[0].age, 0);
    gameItemSlot freeSlot;
    freeSlot.ClearRecords();  // a handle without a record answers as a free slot
}

// The thunder falls on the target marker that keeps its ball: player 2's, though player 1's
// marker comes first.
TEST_F(ItemManagerTest, AThunderStrikesThePlayerWhoseMarkerKeepsItsBall)
{
    hub_->SetGameType(kGameTypeRedorore);
    const int32_t id = Make(item_omoball);
    const float origin[3] = {};
    auto* first = static_cast<chara_test::FakeEventItem*>(events_.CreateEventItem(29, 1, origin, 0, 0));
    auto* second = static_cast<chara_test::FakeEventItem*>(events_.CreateEventItem(29, 2, origin, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->offset[0] = 3.0f;
    second->offset[0] = -5.0f;
    second->offset[2] = 1.0f;
    // This link ties the marker to the ball; the first marker is left without one.
    second->SetLinkedItem(id);
    gameItemSlot* ball = Item(id);
    ball->SetHolderByte(0);
    const float at[3] = {0, 1, 0}, still[3] = {};
    ball->Launch(kItemStateThunder, at, still, 1200, 0);
    ASSERT_TRUE(ball->IsThrown());
    for (int32_t f = 0; f < 20; ++f)
        items_->Update();
    float where[3];
    ASSERT_TRUE(ball->GetPosition(where));
    // Twenty updates bring the ball from x 0 to within a quarter of the marker's -5, while z is
    // expected exactly.
    EXPECT_NEAR(where[0], -5.0f, 0.25f) << "over player 2's marker";
    EXPECT_FLOAT_EQ(where[2], 1.0f);
}

TEST_F(ItemManagerTest, SmallSettersKeepTheirBounds)
{
    gameItemSlot* item = Item(Make(1));
    EXPECT_FALSE(item->IsInHitStop());
    EXPECT_EQ(gameItemSlot::GetStateDuration(39), 1200);
    EXPECT_EQ(gameItemSlot::GetStateDuration(41), 8);
    EXPECT_EQ(gameItemSlot::GetStateDuration(0), 120);
    item->SetSizeMultiplier(0.3f);
    // The multiplier cannot go below 1, so 0.3 is raised to 1.
    EXPECT_FLOAT_EQ(item->GetSizeMultiplier(), 1.0f);
    item->SetSizeMultiplier(2.5f);
    EXPECT_FLOAT_EQ(item->GetSizeMultiplier(), 2.5f);
    // Players outside 0 to 3 answer false here, and marking one as hit is ignored.
    for (int32_t p : {-1, 4})
        EXPECT_FALSE(item->HasHit(p)) << p;
    item->SetHitBy(7);   // ignored
    // There are 12 afterimages, 0 to 11, and an index on either side gives null.
    EXPECT_EQ(item->GetAfterimage(12), nullptr);
    EXPECT_EQ(item->GetAfterimage(-1), nullptr);
    EXPECT_NE(item->GetAfterimage(11), nullptr);
    EXPECT_EQ(item->GetEffectHandle(5), nullptr);
}

// A longer stop is cut to 60 frames and a shorter one is stored as given: 100 becomes 60, and 12
// stays 12.
TEST_F(ItemManagerTest, HitStopIsHeldToSixty)
{
    gameItemSlot* item = Item(Make(1));
    item->SetHitStop(100);
    // The record holds at most 60 frames.
    EXPECT_EQ(item->GetImpl()->data->hitStop, 60);
    item->SetHitStop(12);
    EXPECT_EQ(item->GetImpl()->data->hitStop, 12);
}

// The heavy ball's factor of 1.05 is applied when the scale is set: 0.7 becomes 0.735. In a shot
// state such as 10 the value is stored as given, so the scale has to be set again after a change
// of state.
TEST_F(ItemManagerTest, TheHeavyBallGrowsOutsideItsShots)
{
    gameItemSlot* item = Item(Make(item_dekaball));
    EXPECT_FLOAT_EQ(item->GetScaleX(), 0.7f * 1.05f);
    item->SetState(10);
    item->SetUniformScale(0.7f);
    EXPECT_FLOAT_EQ(item->GetScaleX(), 0.7f) << "shot states keep the scale";
    item->SetState(0);
    item->SetUniformScale(0.7f);
    EXPECT_FLOAT_EQ(item->GetScaleX(), 0.735f);
}

// While an item vanishes, bit 1 of the state timer decides whether it shows, so it changes every
// two frames: 5 is binary 101 and hidden, 6 is 110 and shown. At 0 the item is shown although the
// bit is clear.
TEST_F(ItemManagerTest, VanishingItemsBlinkEveryTwoFrames)
{
    gameItemSlot* item = Item(Make(1));
    EXPECT_TRUE(item->IsVisibleThisFrame());
    item->StartVanishing();
    EXPECT_TRUE(item->IsVisibleThisFrame()) << "timer 0";
    item->GetImpl()->data->stateTimer = 5;   // bit 1 clear
    EXPECT_FALSE(item->IsVisibleThisFrame());
    item->GetImpl()->data->stateTimer = 6;
    EXPECT_TRUE(item->IsVisibleThisFrame());
}

// From a power of 70 an afterimage lives 16 frames, from 30 it lives 8, and below 30 there is
// none. The weak shot still leaves the timer at 1, not 0, and ClearAfterimages then takes it to 0.
TEST_F(ItemManagerTest, AfterimagesFollowTheShotPower)
{
    gameItemSlot* item = Item(Make(1));
    const struct {
        float power;
        int life, timer;
    } cases[] = {{70, 16, 1200}, {30, 8, 1200}, {29.9f, 0, 1}};
    for (const auto& c : cases) {
        item->SetShotPower(c.power);
        item->StartAfterimages();
        EXPECT_EQ(item->GetImpl()->data->afterimageLife, c.life) << c.power;
        EXPECT_EQ(item->GetImpl()->data->afterimageTimer, c.timer) << c.power;
    }
    item->ClearAfterimages();
    EXPECT_EQ(item->GetImpl()->data->afterimageTimer, 0);
}

// The same power level is worth more in Redorore than in basket, 1.5 against 1.2 at level 2. The
// level is written straight into the record, so no throw is needed.
TEST_F(ItemManagerTest, PowerScaleDependsOnTheGame)
{
    gameItemSlot* item = Item(Make(1));
    item->GetImpl()->data->powerLevel = 2;
    hub_->SetGameType(kGameTypeRedorore);
    EXPECT_FLOAT_EQ(item->GetPowerScale(), 1.5f);
    hub_->SetGameType(kGameTypeBasket);
    EXPECT_FLOAT_EQ(item->GetPowerScale(), 1.2f);
}

// The target may be stored while the item is still in the hand or lying free, but GetThrowTarget
// answers -1 until the byte says thrown; 5 is a throw by player 1. A later target of 9 is refused
// and the 2 stays.
TEST_F(ItemManagerTest, AThrownBallNamesItsTarget)
{
    gameItemSlot* item = Item(Make(item_dodgeball));
    item->SetTarget(2);
    EXPECT_EQ(item->GetThrowTarget(), -1) << "not thrown";
    item->SetHolderByte(5);
    EXPECT_EQ(item->GetThrowTarget(), 2);
    item->SetTarget(9);
    EXPECT_EQ(item->GetTargetPlayer(), 2) << "players outside 0..3 are not stored";
}

// The getters have to work on a handle that has neither an implementation nor a record. Adding
// those two still does not make the item count as in use; that takes a record that has been filled
// in.
TEST_F(ItemManagerTest, AFreeHandleAnswersAsNothing)
{
    gameItemSlot slot;
    EXPECT_FALSE(slot.IsInUse());
    EXPECT_EQ(slot.GetKind(), 0);
    EXPECT_EQ(slot.GetId(), -1);
    EXPECT_EQ(slot.GetOwnerPlayer(), -1);
    slot.CreateImpl();
    EXPECT_FALSE(slot.IsInUse()) << "an implementation without a record";
    slot.AllocateRecord();
    EXPECT_FALSE(slot.IsInUse()) << "a zero record is a free slot";
}

} // namespace
