// The event-item table: keys and slots, refreshes, staleness, phases, the factory's ids,
// the growth and bounce of the floor markers, the cylinder, an item hidden behind the camera
// or by a colour of 0, and the ring's texture names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../Draw/DrawTestSupport.h"
#include "TZSrc/Scene/MainGame/Event/EventItemShadows.h"
#include "TZSrc/Scene/MainGame/Event/game_EventItemBase.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Type ids handed to the factory. What kScroll makes is cast unchecked to
// game_EventItemAoESquareScr below, so that id must keep making that class.
constexpr int32_t kCircle = 21;
constexpr int32_t kSquareTex = 22;
constexpr int32_t kScroll = 38;
constexpr int32_t kMoving = 55;
constexpr int32_t kCylinder = 8;

// Counts the steps and draws of an item and can keep itself alive.
class CountingItem : public game_EventItemBase {
public:
    void Update() override { ++updates; }
    // DrawIfVisible reaches this hook only when it decides to draw, so the change in draws across
    // one call tells a drawn item (1) from a hidden one (0).
    void Draw() override { ++draws; }
    void PhaseStep4() override { ++endings; }
    int32_t updates = 0, draws = 0, endings = 0;
};

// Gives each test its own event table, while the game type lives in the hub singleton and so would
// carry over into later tests if it were not put back.
class EventManagerTest : public drawtest::DrawTest {
protected:
    void SetUp() override
    {
        drawtest::DrawTest::SetUp();
        savedType_ = hub_->GetMatchGameType();
        hub_->SetGameType(1);
    }
    void TearDown() override
    {
        // events_ is a member and is destroyed only after TearDown, so its items are released here
        // while the base fixture's set-up still stands.
        events_.Release();
        hub_->SetGameType(savedType_);
        drawtest::DrawTest::TearDown();
    }
    // Finds the slot by comparing addresses and does not read the item, so it can also be asked
    // about one the table has just deleted; -1 means it is in no slot. The item must not be null,
    // since null equals the first empty slot.
    int32_t SlotOf(const game_EventItemBase* item) const
    {
        for (int32_t i = 0; i < game_EventManager::kSlots; ++i)
            if (events_.GetSlot(i) == item)
                return i;
        return -1;
    }

    game_MainGameCommon* hub_ = game_MainGameCommon::GetInstance();
    game_EventManager events_;
    int32_t savedType_ = 1;
};

TEST_F(EventManagerTest, TheSameOwnerAndTypeGiveTheSameItem)
{
    const float a[3] = {1.0f, 0.0f, 0.0f};
    game_EventItemBase* first = events_.CreateEventItemFor(kCircle, 7, a, 0, 1);
    ASSERT_NE(first, nullptr);
    // Type and owner alone make the key. The null point, the any-slot 1 and the owner kind 3 all
    // differ from the first call, yet the existing item comes back with its kind still 1.
    game_EventItemBase* second = events_.CreateEventItemFor(kCircle, 7, nullptr, 1, 3);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetOwnerKind(), 1) << "the second call's owner kind is ignored";
    EXPECT_NE(events_.CreateEventItemFor(kCircle, 8, nullptr, 0, 0), first) << "another owner, another item";
}

TEST_F(EventManagerTest, ObjectsOwnTheirItemsByAddressAndTakeOnlyTheirOwnAway)
{
    // Two floors of one kind: each has its own square, and one going leaves the other's.
    const int first = 0, second = 0;
    const float at[3] = {2.0f, 0.0f, 3.0f};
    // Both variables hold 0, so only their addresses tell the owners apart. The last argument true
    // asks for the any-slot range: a takes slot 0 and b slot 1.
    game_EventBase* a = events_.CreateEventItemOf(&first, kSquareTex, at, true);
    game_EventBase* b = events_.CreateEventItemOf(&second, kSquareTex, at, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(events_.CreateEventItemOf(&first, kSquareTex, nullptr, true), a) << "asked again, the same item";
    EXPECT_LT(SlotOf(static_cast<game_EventItemBase*>(a)), game_EventManager::kAnySlotEnd);
    EXPECT_EQ(SlotOf(static_cast<game_EventItemBase*>(events_.CreateEventItemOf(&first, kCircle, at, false))),
              game_EventManager::kAnySlotEnd);
    // Takes away both items of this owner, the square in slot 0 and the circle in the ordinary
    // range. The table is not closed up afterwards, which is why b is still in slot 1.
    events_.DeleteEventItemsOf(&first);
    EXPECT_EQ(SlotOf(static_cast<game_EventItemBase*>(b)), 1) << "the other object's square stays";
    for (int32_t i = 0; i < game_EventManager::kSlots; ++i) {
        if (game_EventItemBase* item = events_.GetSlot(i)) {
            // The owner key is the object's address as an integer. Going through every slot
            // catches a leftover of whatever type in either range.
            EXPECT_NE(item->GetOwner(), reinterpret_cast<intptr_t>(&first)) << "slot " << i;
        }
    }
}

TEST_F(EventManagerTest, OrdinaryItemsStartAtSlot65AndAnySlotItemsAt0)
{
    // The fourth argument picks where the search for a free slot begins: 0 starts at kAnySlotEnd,
    // 1 starts at slot 0.
    EXPECT_EQ(SlotOf(events_.CreateEventItemFor(kCircle, 1, nullptr, 0, 0)), game_EventManager::kAnySlotEnd);
    EXPECT_EQ(SlotOf(events_.CreateEventItemFor(kCircle, 2, nullptr, 1, 0)), 0);
}

TEST_F(EventManagerTest, TypesWithoutAClassGiveNull)
{
    // Tries a negative id, the gap from 3 to 7 and some large ids. A caller has to be ready for
    // null, as an unknown type is refused and not replaced by a default item.
    for (const int32_t type : {-1, 3, 4, 5, 6, 7, 60, 61, 1000})
        EXPECT_EQ(events_.CreateEventItemFor(type, 1, nullptr, 0, 0), nullptr) << "type " << type;
    EXPECT_EQ(events_.FindEventItem(kCircle, 1), nullptr) << "a search creates nothing";
}

TEST_F(EventManagerTest, AFullRangeRefusesTheItemRatherThanLosingIt)
{
    // Each owner number is new (1000 + i); a repeated one would return the item already there and
    // leave a slot free.
    for (int32_t i = game_EventManager::kAnySlotEnd; i < game_EventManager::kSlots; ++i)
        ASSERT_NE(events_.CreateEventItemFor(kCircle, 1000 + i, nullptr, 0, 0), nullptr) << "slot " << i;
    // Owner 1 has no circle yet, so the key lookup finds nothing and a free slot is needed. With
    // none left in the range the result is null, and no existing item gives way.
    EXPECT_EQ(events_.CreateEventItemFor(kCircle, 1, nullptr, 0, 0), nullptr);
    game_EventItemBase* any = events_.CreateEventItemFor(kCircle, 2, nullptr, 1, 0);
    EXPECT_EQ(SlotOf(any), 0) << "the any-slot range still has room";
}

TEST_F(EventManagerTest, AnySlotItemsOverflowIntoTheOrdinaryRange)
{
    // Fills slots 0 to 64 with distinct owners. The next any-slot item then lands in slot 65: the
    // low range is only where the search begins, not a limit on it.
    for (int32_t i = 0; i < game_EventManager::kAnySlotEnd; ++i)
        ASSERT_NE(events_.CreateEventItemFor(kCircle, 2000 + i, nullptr, 1, 0), nullptr);
    EXPECT_EQ(SlotOf(events_.CreateEventItemFor(kCircle, 1, nullptr, 1, 0)), game_EventManager::kAnySlotEnd);
}

TEST_F(EventManagerTest, AnOrdinaryMarkerNotRefreshedIsNotDrawnAndAStaleOneEnds)
{
    // An ordinary item lives on refreshes, and an update uses up the one it finds. Creation counts
    // as the first, so update 1 sees the item alive and update 2 does not; the search before
    // update 3 brings it back. Being stale alone does not remove it from the table.
    game_EventItemBase* circle = events_.CreateEventItemFor(kCircle, 1, nullptr, 0, 0);
    events_.Update();
    EXPECT_TRUE(circle->WasAlive()) << "alive from its creation";
    events_.Update();
    EXPECT_FALSE(circle->WasAlive()) << "no refresh before this step";
    events_.FindEventItem(kCircle, 1);
    events_.Update();
    EXPECT_TRUE(circle->WasAlive()) << "a search refreshes";

    game_EventItemBase* stale = events_.CreateEventItemFor(kCircle, 2, nullptr, 0, 0);
    // With this set, staleness deletes the item instead of just hiding it. The first update uses
    // the refresh from creation, the second finds none and frees the slot, after which the pointer
    // may only be compared.
    stale->SetEndWhenStale(1);
    events_.Update();
    EXPECT_NE(SlotOf(stale), -1) << "alive from its creation";
    events_.Update();
    EXPECT_EQ(SlotOf(stale), -1) << "deleted at the end of the step it was not refreshed in";
}

TEST_F(EventManagerTest, AnySlotItemsStayAliveWithoutARefresh)
{
    game_EventItemBase* circle = events_.CreateEventItemFor(kCircle, 1, nullptr, 1, 0);
    // The same setting ends an ordinary circle on its second update without a refresh. Here the
    // any-slot argument keeps the item alive through all five.
    circle->SetEndWhenStale(1);
    for (int32_t i = 0; i < 5; ++i)
        events_.Update();
    EXPECT_EQ(events_.GetSlot(0), circle);
    EXPECT_TRUE(circle->WasAlive());
}

TEST_F(EventManagerTest, PhaseThreeFromOutsideRunsItsHookOnceThenEnds)
{
    game_EventItemBase* circle = events_.CreateEventItemFor(kCircle, 1, nullptr, 0, 0);
    // SetPhase only records the phase and the next Update does the deleting. A pointer to the item
    // is good until that update and must not be used after it.
    circle->SetPhase(3);
    EXPECT_EQ(events_.FindEventItemFor(kCircle, 1), circle) << "not deleted until the next update";
    events_.Update();
    EXPECT_EQ(events_.FindEventItemFor(kCircle, 1), nullptr);
}

TEST_F(EventManagerTest, ACircleGrowsToFullOnItsEleventhStep)
{
    // Made as an any-slot item so that it needs no refresh during the eleven updates.
    game_EventItemBase* circle = events_.CreateEventItemFor(kCircle, 1, nullptr, 1, 0);
    for (int32_t step = 0; step < 10; ++step) {
        events_.Update();
        // The scale lags one step behind the count: the first update leaves 0.0, the tenth 0.9,
        // and the eleventh reaches 1.0 and moves the phase from 0 to 1.
        EXPECT_FLOAT_EQ(circle->GetDrawScaleX(), static_cast<float>(step) / 10.0f) << "step " << step;
        EXPECT_EQ(circle->GetPhase(), 0);
    }
    events_.Update();
    EXPECT_FLOAT_EQ(circle->GetDrawScaleX(), 1.0f);
    EXPECT_EQ(circle->GetPhase(), 1);
    // Phase 2 leaves the item in the table but sets its colour to 0, the value for which
    // DrawIfVisible skips an item.
    circle->SetPhase(2);
    events_.Update();
    EXPECT_EQ(circle->GetColor(), 0u) << "phase 2 hides the marker";
}

TEST_F(EventManagerTest, AGrowModeTwoSquareIsFullAtOnceAndStillWaitsTenFrames)
{
    game_EventItemBase* square = events_.CreateEventItemFor(kSquareTex, 1, nullptr, 1, 0);
    square->SetAppearMode(2);
    // Sets the x scale to full by hand and passes y back as it was. Mode 2 then leaves x alone,
    // while phase 1 still comes only on the eleventh update, as for a growing marker.
    square->SetDrawScale(1.0f, square->GetDrawScaleY());
    for (int32_t step = 0; step < 10; ++step) {
        events_.Update();
        EXPECT_FLOAT_EQ(square->GetDrawScaleX(), 1.0f);
        EXPECT_EQ(square->GetPhase(), 0) << "step " << step;
    }
    events_.Update();
    EXPECT_EQ(square->GetPhase(), 1);
}

TEST_F(EventManagerTest, TheScrollingSquareCountsItsFrames)
{
    auto* scroll = static_cast<game_EventItemAoESquareScr*>(events_.CreateEventItemFor(kScroll, 1, nullptr, 1, 0));
    for (int32_t i = 0; i < 4; ++i)
        events_.Update();
    // One frame is counted per update, so four updates give 4, and the y scale still stands at
    // 0.001 after them.
    EXPECT_EQ(scroll->GetScrollFrame(), 4);
    EXPECT_FLOAT_EQ(scroll->GetDrawScaleY(), 0.001f);
}

TEST_F(EventManagerTest, AMovingSquareMovesAndBouncesAtTheBounds)
{
    game_EventItemBase* square = events_.CreateEventItemFor(kMoving, 1, nullptr, 1, 0);
    square->SetMoveFlag(1);
    // Left of 0 moving towards -x: turned round at x = 0 (outside the dodgeball both
    // bounds are 0).
    square->SetPosition(-0.05f, 0.0f, 0.0f);
    // The velocity is per second at 60 frames: -6 moves the square by -0.1, from -0.05 to -0.15.
    // Mirroring at 0 gives 0.15 and turns the velocity to +6.
    square->SetMoveVelocity(-6.0f, 0.0f, 0.0f);
    events_.Update();
    float at[3], v[3];
    square->UpdatePosition(at);
    square->GetMoveVelocity(v);
    EXPECT_NEAR(at[0], 0.15f, 1e-5f) << "0.1 a frame, then mirrored at 0";
    EXPECT_FLOAT_EQ(v[0], 6.0f);
    // Right of 0 moving towards +x: reflected at both bounds in one step, same course.
    square->SetPosition(1.0f, 0.0f, 0.0f);
    // Clears the x offset so that the second half starts from x = 1 alone.
    square->SetOffsetX(0.0f);
    // One step leads to 1.1. With both bounds at 0 the first reflection gives -1.1 and velocity
    // -6, the second 1.1 and +6 again, so the two cancel. The bounds act on x only, and the z
    // velocity stays 3.
    square->SetMoveVelocity(6.0f, 0.0f, 3.0f);
    events_.Update();
    square->UpdatePosition(at);
    square->GetMoveVelocity(v);
    EXPECT_NEAR(at[0], 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(v[0], 6.0f);
    EXPECT_FLOAT_EQ(v[2], 3.0f);
}

// The pocket shot's floor piece keeps its launch point (the origin until one is kept), and a
// target ring the ball that flies at its player (none at first).
TEST_F(EventManagerTest, TheFloorPieceKeepsItsPointAndTheRingItsBall)
{
    game_EventItemBase* square = events_.CreateEventItemFor(kMoving, 1, nullptr, 1, 0);
    // Filled with 9 so that the 0 read back must have been written by the call, which reports true
    // even before a point is kept.
    float at[3] = {9.0f, 9.0f, 9.0f};
    ASSERT_TRUE(square->GetLaunchPoint(at));
    EXPECT_FLOAT_EQ(at[0], 0.0f);
    const float kept[3] = {1.5f, 0.0f, -2.0f};
    square->SetLaunchPoint(kept);
    ASSERT_TRUE(square->GetLaunchPoint(at));
    EXPECT_FLOAT_EQ(at[0], 1.5f);
    EXPECT_FLOAT_EQ(at[2], -2.0f);

    game_EventItemBase* ring = events_.CreateEventItemFor(29, 2, nullptr, 1, 0);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetLinkedItem(), -1);
    // 0x8003 is 32771, too large for a signed 16-bit number, so the link has to be kept in
    // something wider to come back unchanged.
    ring->SetLinkedItem(0x8003);
    EXPECT_EQ(ring->GetLinkedItem(), 0x8003);
}

// The dunk area's square sizes its attached images through their texture slots.
TEST_F(EventManagerTest, AnAttachedImagesScaleIsItsSlots)
{
    game_EventItemBase* square = events_.CreateEventItemFor(kSquareTex, 1, nullptr, 1, 0);
    ASSERT_NE(square, nullptr);
    square->SetAttachmentScale(1, 2.5f, 0.75f);
    // A scale of 0 is stored as it is and not taken to mean "use the default".
    square->SetAttachmentScale(2, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(square->GetTextureSlot(1).scale[0], 2.5f);
    EXPECT_FLOAT_EQ(square->GetTextureSlot(1).scale[1], 0.75f);
    EXPECT_FLOAT_EQ(square->GetTextureSlot(2).scale[0], 0.0f);
}

TEST_F(EventManagerTest, TheCylinderKeepsItselfAliveInTheOrdinaryRange)
{
    game_EventItemBase* cylinder = events_.CreateEventItemFor(kCylinder, 1, nullptr, 0, 0);
    // Ordinary range, end-when-stale and no refresh in three updates: a circle set up like this is
    // gone after the second. The cylinder also reaches phase 1 within these three, where a circle
    // needs eleven.
    cylinder->SetEndWhenStale(1);
    for (int32_t i = 0; i < 3; ++i)
        events_.Update();
    EXPECT_EQ(events_.FindEventItemFor(kCylinder, 1), cylinder);
    EXPECT_EQ(cylinder->GetPhase(), 1);
}

TEST_F(EventManagerTest, DeletingByOwnerRemovesEveryTypeOfThatOwner)
{
    int owner = 0;
    // CreateEventItemFor takes the owner as an integer and DeleteEventItemsOf as a pointer; both
    // come down to this one key. The owner's two items lie in different ranges, so the deletion
    // has to cover the whole table.
    const intptr_t key = reinterpret_cast<intptr_t>(&owner);
    events_.CreateEventItemFor(kCircle, key, nullptr, 1, 0);
    events_.CreateEventItemFor(kSquareTex, key, nullptr, 0, 0);
    events_.CreateEventItemFor(kCircle, 5, nullptr, 0, 0);
    events_.DeleteEventItemsOf(&owner);
    EXPECT_EQ(events_.FindEventItemFor(kCircle, key), nullptr);
    EXPECT_EQ(events_.FindEventItemFor(kSquareTex, key), nullptr);
    EXPECT_NE(events_.FindEventItemFor(kCircle, 5), nullptr);
}

TEST_F(EventManagerTest, AFollowedPointIsReadAtEveryStep)
{
    float point[3] = {1.0f, 2.0f, 3.0f};
    game_EventItemBase* shadow = events_.CreateEventItemFor(0, 1, point, 1, 1);
    // The item holds the address of the point, not a copy, so this change shows without an update.
    // The array must therefore outlive each read the item makes.
    point[0] = 4.0f;
    float at[3];
    shadow->UpdatePosition(at);
    EXPECT_FLOAT_EQ(at[0], 4.0f);
    EXPECT_FLOAT_EQ(at[1], 2.0f - 1.0f) << "the shadow sits one unit below its point";
}

// A match camera whose screen depth is the world point's z: a point at z 0 or below stands
// behind it.
class DepthIsZ : public game_MainCameraManager {
public:
    int Init() override { return 1; }
    int Update() override { return 1; }
    int Release() override { return 1; }
    bool WorldToScreen(const float world[3], float screen[3]) const override
    {
        // Screen x and y stay at the same 0.5 and the call reports success for each point, which
        // leaves the depth as the only thing that can hide an item.
        screen[0] = screen[1] = 0.5f;
        screen[2] = world[2];
        return true;
    }
};

TEST_F(EventManagerTest, AFollowPointBehindTheCameraOrAColourOfZeroHidesTheItem)
{
    DepthIsZ camera;
    float point[3] = {0.0f, 0.0f, 2.0f};
    CountingItem item;
    item.Initialize(kCircle, 1, point, 0);
    item.SetCamera(&camera);
    struct Case {
        float z;
        uint32_t colour;
        bool drawn;
    };
    // The depth must be strictly above 0: 0.01 is drawn and 0.0 is not. The colour is compared as
    // a whole word, so 0x01000000 still draws although its low three bytes are 0.
    const Case cases[] = {
        {2.0f, 0xFFFFFFFFu, true}, {0.0f, 0xFFFFFFFFu, false}, {-3.0f, 0xFFFFFFFFu, false},
        {0.01f, 0xFFFFFFFFu, true}, {2.0f, 0u, false},         {2.0f, 0x01000000u, true},
    };
    for (const Case& c : cases) {
        point[2] = c.z;
        item.SetColor(c.colour);
        // This item stands outside the table, so no manager refreshes it. Each Step needs a fresh
        // KeepAlive, or the item would go undrawn for being stale and not for its depth or colour.
        item.KeepAlive();
        item.Step();
        const int32_t before = item.draws;
        item.DrawIfVisible();
        EXPECT_EQ(item.draws - before, c.drawn ? 1 : 0) << "z " << c.z << std::hex << " colour " << c.colour;
    }
}

TEST_F(EventManagerTest, RingTexturesByGameTypeAndBallKeep)
{
    hub_->SetGameType(3);
    game_EventItemCharacterShadow ring;
    ring.Initialize(1, 0, nullptr, 1);
    char name[256], base[256];
    ring.RingNames(1, name, base);
    EXPECT_STREQ(name, "PlayerRingBasket_01.hip");
    EXPECT_STREQ(base, "PlayerRingBasket_Base.hip");
    ring.RingNames(8, name, base);
    EXPECT_STREQ(name, "PlayerRingBasket_08.hip");
    // RingNames reads the game type at each call: the same ring, not initialised again, now gives
    // a name without a type part.
    hub_->SetGameType(5);
    ring.RingNames(3, name, base);
    EXPECT_STREQ(name, "PlayerRing_03.hip") << "no type name outside the four";
}

TEST_F(EventManagerTest, TheRingRunsThroughEightFramesOfEightSteps)
{
    hub_->SetGameType(1);
    game_EventItemBase* ring = events_.CreateEventItemFor(1, 1, nullptr, 1, 1);
    for (int32_t i = 0; i < 70; ++i)
        events_.Update();
    // Eight pictures of eight steps make a cycle of 64, so 70 updates leave the count at 6.
    EXPECT_EQ(ring->GetFrameCount(), 70 - 64) << "the count wraps at 64";
    // Nothing is drawn in this test, so this is the layer the ring has before a draw ranks it
    // among the runners.
    EXPECT_EQ(static_cast<game_EventItemCharacterShadow*>(ring)->GetRingLayer(), 21);
}

} // namespace
