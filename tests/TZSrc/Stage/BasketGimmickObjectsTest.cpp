// The ball game's stage objects on the character rig: the push hand's cycle and pushes, the
// hay roll's fall, roll and sinking with its hole, the dunk area's square, the shoot tank
// without its body, and the UFO's phases. The objects live in a manager of the test's own,
// installed for the test.
#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Collision/CollisionTestSupport.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BasketGimmickKinds.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/WeatherManager.h"
#include "TZSrc/Stage/game_StageObjectGmkTank.h"
#include "TZSrc/Stage/game_StageObjectHayRoll.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/game_StageObjectPushHand.h"
#include "TZSrc/Stage/game_StageObjectUfo.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "StageObjectRigTest.h"
#include "support/CharacterRig.h"
#include "support/FakeItems.h"

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

namespace {

constexpr float kPi = 3.14159265358979f;

// The rig's sequence with a side flag, a ball position and a field the test sets.
class BallSequence : public chara_rig::RigSequence {
public:
    // The objects ask the sequence for this flag, so a test steers them by writing `side`, even in
    // the middle of a run. With true the push hand grows and the hay roll travels toward -x, while
    // the UFO hovers on the +x side of the ball.
    bool GetBasketFlag() const override { return side; }
    bool GetBallPosition(float out[3]) const override
    {
        // With no ball the output is left untouched and only the result tells the caller so.
        if (!hasBall)
            return false;
        out[0] = ball[0], out[1] = ball[1], out[2] = ball[2];
        return true;
    }
    // The field is 32 long and runs from z -4 to 6, so its middle is x 16, z 1. The ball's default
    // point lies there, and most tests place their objects at z 1 as well.
    float GetFieldMinX() const override { return 0.0f; }
    float GetFieldMaxX() const override { return 32.0f; }
    float GetFieldMinZ() const override { return -4.0f; }
    float GetFieldMaxZ() const override { return 6.0f; }
    bool side = true;
    bool hasBall = true;
    float ball[3] = {16.0f, 0.0f, 1.0f};
};

// Fixture shared by the tests below: it adds the settable sequence and a repeatable random stream
// to the stage object rig. Each test calls StartRig first, then adds objects and steps them by
// hand.
class BasketGimmickObjects : public stage_test::StageObjectRigTest {
protected:
    BasketGimmickObjects() : StageObjectRigTest(RegisterBasketGimmickKinds, UnregisterBasketGimmickKinds) {}
    void SetUp() override
    {
        StageObjectRigTest::SetUp();
        // The stream count is read before Init changes it, so that TearDown can put the old count
        // back. Two streams are needed because generator 1 is the one seeded, and the fixed seed
        // makes random choices repeat from run to run.
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 2026);
    }
    void TearDown() override
    {
        // The base fixture is torn down first, and the random streams are restored only after it
        // has finished.
        StageObjectRigTest::TearDown();
        QX_CRandom::GetInstance()->Init(streams_);
    }
    void StartRig(int32_t gameType)
    {
        // The base starts the rig first; setting the sequence and clearing the camera afterwards
        // makes these settings the ones in force when a test adds its objects.
        StageObjectRigTest::StartRig(gameType);
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        hub->SetSequenceManager(&sequence);
        // No main camera: the view has no edge.
        hub->SetMainCameraManager(nullptr);
    }
    // The player's character at the point (where it was last frame too) with that velocity.
    void Place(int32_t player, float x, float y, float z, float vx = 0.0f, float vy = 0.0f, float vz = 0.0f)
    {
        // The previous position matters to the push hand, which puts a body entering from the side
        // back at its previous z. A test that needs a different one overwrites it after this call.
        StageObjectRigTest::Place(player, x, y, z, vx, vy, vz);
        *rig->Character(player)->GetPrevPosition() = CharacterVec3{x, y, z};
    }
    // Steps the hand (through the manager's shared update) until its state is `state`.
    static int32_t StepUntil(game_StageObjectPushHand& hand, uint8_t state, int32_t limit)
    {
        // Counts the updates including the one that enters the state, so the result is the length
        // of the phase just left when called right after a change. It steps at least once even if
        // the hand is already in that state, and gives -1 when the limit runs out.
        for (int32_t n = 1; n <= limit; ++n) {
            hand.StepUpdate();
            if (hand.GetState() == state)
                return n;
        }
        return -1;
    }
    int32_t CountCategory(int32_t category) const
    {
        int32_t n = 0;
        // Slots can be empty or still hold a dead object; neither is counted.
        for (int32_t slot = 0; slot < objects.GetObjectCount(); ++slot) {
            const game_StageObject* o = objects.GetObject(slot);
            n += o != nullptr && !o->IsObjectDead() && o->GetCategory() == category ? 1 : 0;
        }
        return n;
    }

    // The hub keeps a pointer to this member, so changing its fields takes effect without
    // installing it again.
    BallSequence sequence;

private:
    int32_t streams_ = 0;
};

}  // namespace

// ---- Push hand ----------------------------------------------------------------------------------

TEST_F(BasketGimmickObjects, PushHandRunsItsCycleOf235Frames)
{
    StartRig(kGameTypeBasket);
    sequence.side = true;
    auto* hand = static_cast<game_StageObjectPushHand*>(Add(kStagePushHand, 30.0f, 0.5f, 1.0f));
    ASSERT_NE(hand, nullptr);
    const float box[3] = {1.0f, 1.0f, 2.0f};
    // The box is set by hand so that the sizes expected below follow from 1.0 in x.
    hand->SetCollisionBox(box);
    EXPECT_EQ(hand->GetData()->PauseWithMatch, 1);
    // The hand starts in its wait, so this first count is the whole wait of 120 frames.
    EXPECT_EQ(StepUntil(*hand, game_StageObjectPushHand::kShootOut, 300), game_StageObjectPushHand::kWaitFrames);
    EXPECT_EQ(StepUntil(*hand, game_StageObjectPushHand::kHold, 300), 10);
    EXPECT_FLOAT_EQ(hand->GetCollisionSize()[0], 6.0f) << "grown by 5.0";
    // The centre moves by half the growth, 30 - 5.0 / 2 = 27.5, which keeps the far face at 30.5:
    // 30 + 0.5 before, 27.5 + 3.0 after. The offset of 2.5 cancels the shift for the model, since
    // 27.5 + 2.5 = 30.
    EXPECT_FLOAT_EQ(hand->GetPositionConst()[0], 27.5f) << "toward -x with the flag set";
    EXPECT_FLOAT_EQ(hand->GetOffset()[0], 2.5f) << "the model stays where it was";
    EXPECT_EQ(StepUntil(*hand, game_StageObjectPushHand::kPullBack, 300), 35);
    EXPECT_EQ(StepUntil(*hand, game_StageObjectPushHand::kWait, 300), 70);
    // After the 70 frames of pulling back the values are compared with a tolerance, as small steps
    // added up in floats need not return exactly to the start.
    EXPECT_NEAR(hand->GetCollisionSize()[0], 1.0f, 1e-4f) << "shrunk by 5.0";
    EXPECT_NEAR(hand->GetPositionConst()[0], 30.0f, 1e-4f);
    EXPECT_NEAR(hand->GetOffset()[0], 0.0f, 1e-4f);
    EXPECT_EQ(StepUntil(*hand, game_StageObjectPushHand::kShootOut, 300), game_StageObjectPushHand::kWaitFrames)
        << "and again: 120 + 10 + 35 + 70";
}

TEST_F(BasketGimmickObjects, PushHandPushesOutAndKnocksOverOnlyWhileShooting)
{
    StartRig(kGameTypeBasket);
    sequence.side = true;   // the box grows toward -x: the court is at smaller x
    auto* hand = static_cast<game_StageObjectPushHand*>(Add(kStagePushHand, 30.0f, 0.5f, 1.0f));
    const float box[3] = {2.0f, 1.0f, 3.0f};
    hand->SetCollisionBox(box);
    // Resting: pushed out to the court side only.
    Place(0, 29.2f, 0.5f, 1.0f, 0.1f);
    hand->TryTouch(0);
    // Half the body's 0.3 width plus half the box's 2.0 gives 1.15, so the body ends at 28.85,
    // just touching the face on the court side. Its velocity of 0.1 into the hand is cleared as
    // well.
    const float rest = 30.0f - (0.3f / 2.0f + 1.0f);
    EXPECT_FLOAT_EQ(rig->Character(0)->GetPosition()->x, rest);
    EXPECT_FLOAT_EQ(rig->Character(0)->GetVelocity()->x, 0.0f);
    // Shooting out: pushed past the grown box, turned to 180 and knocked over.
    StepUntil(*hand, game_StageObjectPushHand::kShootOut, 200);
    // One more update lets the box start growing; the state lasts 10 frames, so the hand is still
    // shooting when it is touched.
    hand->StepUpdate();
    // Checked before the touch, so that the reaction found afterwards can only come from the push.
    EXPECT_FALSE(rig->Character(1)->IsStatus(kStatusHitReaction));
    Place(1, hand->GetPositionConst()[0] - 1.0f, 0.5f, 1.0f, 0.0f);
    hand->TryTouch(1);
    // While shooting, a further 0.25 is added to the two half widths. The hand's current position
    // and size are read back, so the expected value holds at whatever point of the growth it is
    // taken.
    const float shot = hand->GetPositionConst()[0] - (0.15f + hand->GetCollisionSize()[0] / 2.0f + 0.25f);
    EXPECT_FLOAT_EQ(rig->Character(1)->GetPosition()->x, shot);
    EXPECT_TRUE(rig->Character(1)->IsStatus(kStatusHitReaction)) << "knocked over";
    EXPECT_FALSE(rig->Character(0)->IsStatus(kStatusHitReaction)) << "the resting push knocks nobody";
    // A body on the far side (behind the hand) is not pushed in x.
    Place(2, 31.5f, 0.5f, 1.0f);
    hand->TryTouch(2);
    EXPECT_FLOAT_EQ(rig->Character(2)->GetPosition()->x, 31.5f);
}

TEST_F(BasketGimmickObjects, PushHandSideEntryAndLandingOnTop)
{
    StartRig(kGameTypeBasket);
    sequence.side = true;
    auto* hand = static_cast<game_StageObjectPushHand*>(Add(kStagePushHand, 30.0f, 0.5f, 1.0f));
    const float box[3] = {2.0f, 1.0f, 3.0f};
    hand->SetCollisionBox(box);
    // With this box the hand spans x 29 to 31 and z -0.5 to 2.5, and its top is at y 1.0. The
    // first body is just inside the +z face; the other two come down from y 1.2 and are nudged by
    // 0.05 in z, away from the centre line at z 1.
    struct Case {
        const char* what;
        float x, y, z, vx, vy, vz;
        float prevZ;
        float wantY, wantZ;
    };
    const Case cases[] = {
        // Entering through the +z face while moving -z: back to its previous z.
        {"side entry", 30.6f, 0.5f, 2.3f, 0.0f, 0.0f, -0.1f, 2.4f, 0.5f, 2.4f},
        // Falling onto the hand: on its top, nudged away from the centre line.
        {"from above", 30.2f, 1.2f, 1.3f, 0.0f, -0.2f, 0.0f, 1.3f, 1.0f, 1.35f},
        {"from above, other half", 30.2f, 1.2f, 0.7f, 0.0f, -0.2f, 0.0f, 0.7f, 1.0f, 0.65f},
    };
    for (const Case& c : cases) {
        Place(0, c.x, c.y, c.z, c.vx, c.vy, c.vz);
        // Place has made the previous z equal to the current one, so it has to be overwritten
        // afterwards. Only the side entry differs: now at 2.3, before at 2.4.
        rig->Character(0)->GetPrevPosition()->z = c.prevZ;
        hand->TryTouch(0);
        EXPECT_FLOAT_EQ(rig->Character(0)->GetPosition()->y, c.wantY) << c.what;
        EXPECT_FLOAT_EQ(rig->Character(0)->GetPosition()->z, c.wantZ) << c.what;
        // A side entry or a landing must leave x alone; only the push toward the court changes it.
        EXPECT_FLOAT_EQ(rig->Character(0)->GetPosition()->x, c.x) << c.what;
    }
    // The same point as the side entry but with the z velocity reversed. TestOverlap takes plain
    // vectors, so the decision is checked without moving a character.
    const game_StageObjectPushHand::Overlap o = [&] {
        const float p[3] = {30.6f, 0.5f, 2.3f};
        const float v[3] = {0.0f, 0.0f, 0.1f};
        return hand->TestOverlap(p, v);
    }();
    EXPECT_FALSE(o.side) << "moving away from the face is no entry";
}

namespace {
// A loose ball for the hand: where it is, how it moves, and what was asked of it.
class LooseBall : public chara_test::FakeItem {
public:
    bool GetPosition(float out[3]) const override
    {
        out[0] = at[0], out[1] = at[1], out[2] = at[2];
        return true;
    }
    void SetPosition(const float p[3]) override { at[0] = p[0], at[1] = p[1], at[2] = p[2]; }
    // Hands out the array itself, so a bounce written by the hand shows up directly in `move`.
    float* GetMoveVector() override { return move; }
    // Half of this, 0.2, is what the hand adds to its own half width when it pushes the ball out.
    void GetSize(float out[3]) const override { out[0] = out[1] = out[2] = 0.4f; }
    void Launch(int32_t launchKind, const float[3], const float direction[3], int32_t speed, int32_t) override
    {
        // Kind and speed are packed into one number so that a single comparison checks both and
        // the number of launches: kind 27 at speed 30 becomes 27030. This stays unambiguous for
        // speeds from 0 to 999.
        launches.push_back(launchKind * 1000 + speed);
        launchX = direction[0];
    }
    void OnFloor(const float point[3]) override { landedY = point[1]; }
    bool IsThrown() const override { return thrown; }

    float at[3] = {};
    float move[3] = {};
    std::vector<int32_t> launches;   // kind x 1000 + speed
    float launchX = 0.0f;
    // Stays at -1 until OnFloor is called, a height none of the landings here produces.
    float landedY = -1.0f;
    bool thrown = false;
};
}  // namespace

TEST_F(BasketGimmickObjects, PushHandBouncesALooseBallAndBatsItWhileShooting)
{
    StartRig(kGameTypeBasket);
    sequence.side = true;
    auto* hand = static_cast<game_StageObjectPushHand*>(Add(kStagePushHand, 30.0f, 0.5f, 1.0f));
    const float box[3] = {2.0f, 1.0f, 3.0f};
    hand->SetCollisionBox(box);
    // Held or thrown balls are left alone.
    LooseBall held;
    // A holder marks the ball as carried. It stands at the very point from which the free ball
    // below is pushed out, so an unchanged x shows that the hand passed it over.
    held.holder = 1;
    held.at[0] = 29.2f, held.at[1] = 0.5f, held.at[2] = 1.0f;
    hand->OnPushItem(&held);
    EXPECT_FLOAT_EQ(held.at[0], 29.2f);
    LooseBall thrown;
    thrown.thrown = true;
    thrown.at[0] = 29.2f, thrown.at[1] = 0.5f, thrown.at[2] = 1.0f;
    hand->OnPushItem(&thrown);
    EXPECT_FLOAT_EQ(thrown.at[0], 29.2f);
    // A null item has to be accepted; the test only needs the call to return.
    hand->OnPushItem(nullptr);
    // Resting: out on the court side, bounced back with 80 per cent of its speed.
    LooseBall ball;
    ball.at[0] = 29.2f, ball.at[1] = 0.5f, ball.at[2] = 1.0f;
    ball.move[0] = 0.1f;
    hand->OnPushItem(&ball);
    // Half the ball's 0.4 plus half the box's 2.0 is 1.2, so the ball comes out at 28.8. The speed
    // goes from 0.1 to 0.1 x -0.8 = -0.08.
    EXPECT_FLOAT_EQ(ball.at[0], 30.0f - (0.2f + 1.0f));
    EXPECT_FLOAT_EQ(ball.move[0], -0.08f);
    EXPECT_TRUE(ball.launches.empty());
    // Shooting out: batted away toward -x with the flag set.
    StepUntil(*hand, game_StageObjectPushHand::kShootOut, 200);
    hand->StepUpdate();
    // The hand's centre shifts while it shoots, so the ball is placed relative to where the hand
    // is now.
    ball.at[0] = hand->GetPositionConst()[0] - 1.0f;
    hand->OnPushItem(&ball);
    // Comparing the whole list also proves that one touch launches the ball only once and that the
    // resting bounce before it launched nothing.
    EXPECT_EQ(ball.launches, (std::vector<int32_t>{27030}));
    EXPECT_FLOAT_EQ(ball.launchX, -0.2f);
    // A side entry: back to its z before the move, z speed reversed at 80 per cent.
    LooseBall side;
    side.at[0] = hand->GetPositionConst()[0], side.at[1] = 0.5f, side.at[2] = 2.3f;
    side.move[2] = -0.1f;
    hand->OnPushItem(&side);
    // The z before the move is worked out from the movement: 2.3 - (-0.1) = 2.4. The speed then
    // becomes -0.1 x -0.8 = 0.08.
    EXPECT_FLOAT_EQ(side.at[2], 2.4f);
    EXPECT_FLOAT_EQ(side.move[2], 0.08f);
    // From above: it lands on the top.
    LooseBall top;
    top.at[0] = hand->GetPositionConst()[0], top.at[1] = 1.2f, top.at[2] = 1.0f;
    top.move[1] = -0.2f;
    hand->OnPushItem(&top);
    // The landing is reported to the ball through OnFloor with the height of the hand's top, 0.5 +
    // 1.0 / 2.
    EXPECT_FLOAT_EQ(top.landedY, 1.0f);
}

// ---- Hay roll and hole -----------------------------------------------------------------------

TEST_F(BasketGimmickObjects, HayRollFallsRollsAndSinksIntoAHole)
{
    StartRig(kGameTypeBasket);
    sequence.side = false;   // rolls toward +x
    auto* roll = static_cast<game_StageObjectObstacle*>(Add(kStageHayRoll, 28.5f, 3.5f, 1.0f));
    ASSERT_NE(roll, nullptr);
    EXPECT_FLOAT_EQ(roll->GetRollSpeed(), 0.03f);
    EXPECT_TRUE(roll->IsFalling());
    roll->StepUpdate();
    // One update of falling lowers it by 0.1.
    EXPECT_FLOAT_EQ(roll->GetPositionConst()[1], 3.4f);
    EXPECT_FLOAT_EQ(roll->GetPositionConst()[0], 28.5f) << "no rolling while falling";
    const float ground[3] = {28.5f, 0.5f, 1.0f};
    // The landing is given by hand, as no collision step runs in this test. Until OnLand is called
    // the roll keeps falling and does not move in x.
    roll->OnLand(ground);
    EXPECT_FALSE(roll->IsFalling());
    // Rolls until x passes 29, then the timer starts and the hole opens.
    int32_t frames = 0;
    // The timer flag marks the end of the rolling; the limit of 100 keeps the loop from running
    // forever if it is never set.
    while (roll->GetData()->TimerEnabled == 0 && frames < 100) {
        roll->StepUpdate();
        ++frames;
    }
    // After 16 frames the roll is at 28.5 + 0.48 = 28.98, still short of 29; the 17th takes it to
    // 29.01.
    EXPECT_EQ(frames, 17) << "0.5 / 0.03 frames to x 29, one more to pass it";
    EXPECT_EQ(CountCategory(31), 1) << "a hole under it";
    // Taken when the timer has just started, as the height from which the sinking begins.
    const float top = roll->GetPositionConst()[1];
    for (int i = 0; i < 14; ++i) {
        roll->StepUpdate();
        EXPECT_FLOAT_EQ(roll->GetPositionConst()[1], top) << "still at the brim " << i;
    }
    // 14 frames at the brim and 38 of sinking make up the 52 frames of the timer, so the roll must
    // be dead exactly after this loop.
    for (int i = 0; i < 38; ++i)
        roll->StepUpdate();
    EXPECT_NEAR(roll->GetPositionConst()[1], -0.65f, 1e-4f);
    EXPECT_TRUE(roll->IsObjectDead()) << "gone when the timer ends";
}

TEST_F(BasketGimmickObjects, HayRollRollsTowardMinusXAndStopsAtThree)
{
    StartRig(kGameTypeBasket);
    sequence.side = true;
    auto* roll = static_cast<game_StageObjectObstacle*>(Add(kStageHayRoll, 3.3f, 0.5f, 1.0f));
    const float ground[3] = {3.3f, 0.5f, 1.0f};
    roll->OnLand(ground);
    EXPECT_FLOAT_EQ(roll->GetRollSpeed(), -0.03f);
    int32_t frames = 0;
    while (roll->GetData()->TimerEnabled == 0 && frames < 100) {
        roll->StepUpdate();
        ++frames;
    }
    // Ten frames cover the 0.3 down to about x 3, and one more is needed to be past it.
    EXPECT_EQ(frames, 11);
    EXPECT_LT(roll->GetPositionConst()[0], 3.0f);
}

TEST_F(BasketGimmickObjects, HayRollKeepsRollingWhenTheSideChangesUnderIt)
{
    StartRig(kGameTypeBasket);
    sequence.side = false;
    auto* roll = static_cast<game_StageObjectObstacle*>(Add(kStageHayRoll, 28.9f, 0.5f, 1.0f));
    const float ground[3] = {28.9f, 0.5f, 1.0f};
    roll->OnLand(ground);
    // The flag is turned only after the landing, when the roll's direction is already set. It
    // keeps going toward +x: 28.9 + 40 x 0.03 = 30.1, well past x 29, where the end check would
    // otherwise have started the timer within a few frames.
    sequence.side = true;
    for (int i = 0; i < 40; ++i)
        roll->StepUpdate();
    EXPECT_EQ(roll->GetData()->TimerEnabled, 0) << "no end check once the flag turned";
    EXPECT_GT(roll->GetPositionConst()[0], 30.0f);
}

// Dropped rolls landed by the match's own collision step (not by the test), on a made-up
// floor: a roll falls onto it, rolls to its end, sinks and goes with its hole; one whose side
// changed under it goes once it has rolled past the drop points; one dropped where there is
// no floor goes once it has fallen out of reach. None of them stays for the rest of the match.
TEST_F(BasketGimmickObjects, DroppedHayRollsLandThroughTheCollisionStepAndAllGo)
{
    StartRig(kGameTypeBasket);
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    gameBGManager background;
    ASSERT_EQ(background.Init(), 1);
    // Puts the shared pointers back on every way out, a failed ASSERT included. It is declared
    // after the background, so it is destroyed before it and can still release it, and it reads
    // the hub's old background before the new one is set.
    struct Restore {
        ~Restore()
        {
            background->Release();
            hub->SetBGManager(savedBackground);
            SetStageObjectManager(savedObjects);
        }
        gameBGManager* background;
        game_MainGameCommon* hub;
        gameBGManager* savedBackground;
        game_StageObjectManager* savedObjects;
    } restore{&background, hub, hub->GetBGManager(), &objects};
    hub->SetBGManager(&background);
    // The rolls live in the background's own manager here, not in the fixture's `objects`, because
    // the collision step reaches them through the background. CountCategory looks at the fixture's
    // manager, hence the separate count below.
    game_StageObjectManager& court = *background.GetStageObjectManager();
    collision_test::CollisionMeshSource source;
    // The floor reaches 16 beyond each end of the field in x, so rolls dropped outside the court
    // still land, and one that rolls off the far end still has ground under it.
    collision_test::AddFloor(source, -16.0f, 48.0f, -16.0f, 16.0f, 0.0f);
    CollisionMesh floor = collision_test::Build(source);
    gameCollisionManager collision;
    collision.SetManagers(nullptr, &background, nullptr, nullptr);
    collision.SetStageMesh(&floor);
    auto live = [&court] {
        int32_t n = 0;
        for (int32_t slot = 0; slot < court.GetObjectCount(); ++slot)
            n += court.GetObject(slot) != nullptr && !court.GetObject(slot)->IsObjectDead() ? 1 : 0;
        return n;
    };
    // The match's order: the objects' update, then the collision step. The frame count
    // until nothing is left.
    auto runUntilEmpty = [&](int32_t limit, const std::function<void(int32_t)>& each) {
        for (int32_t frame = 1; frame <= limit; ++frame) {
            court.Update();
            collision.Update();
            if (each)
                each(frame);
            EXPECT_LE(live(), 2) << "a roll and its hole at most, frame " << frame;
            if (live() == 0)
                return frame;
        }
        return -1;
    };
    const float drop[3] = {WeatherManager::kDropXSide, WeatherManager::kDropY, 1.0f};

    sequence.side = true;   // dropped at the far end, rolling toward -x
    game_StageObject* roll = court.CreateObjectAt(kStageHayRoll, nullptr, drop);
    ASSERT_NE(roll, nullptr);
    // Creating and adding are separate steps, and 0 from AddObject means the roll was taken in.
    ASSERT_EQ(court.AddObject(roll, true, true), 0);
    int32_t landed = -1;
    const int32_t gone = runUntilEmpty(3000, [&](int32_t frame) {
        // Once the landing is recorded the first condition stops the roll from being read again,
        // which matters because it dies later in the same run.
        if (landed < 0 && !static_cast<game_StageObjectObstacle*>(roll)->IsFalling())
            landed = frame;
    });
    EXPECT_GT(landed, 0) << "the collision step never landed it";
    EXPECT_LT(landed, 60);
    // 32.5 units at 0.03 a frame to x 3, then 52 frames of sinking.
    EXPECT_GT(gone, 1100);
    EXPECT_LT(gone, 1250);

    roll = court.CreateObjectAt(kStageHayRoll, nullptr, drop);
    ASSERT_EQ(court.AddObject(roll, true, true), 0);
    const int32_t turned = runUntilEmpty(3000, [&](int32_t frame) {
        // By frame 100 the roll is on the ground and on its way, as the first run landed in under
        // 60 frames.
        if (frame == 100)
            sequence.side = false;   // the side changes under it: it has no end any more
    });
    // 1300 frames at 0.03 are 39 units, which takes the roll from 35.5 to about -3.5, beyond the
    // low end of the field.
    EXPECT_GT(turned, 1300) << "rolled past the near drop point first";
    EXPECT_LT(turned, 1600);

    collision.SetStageMesh(nullptr);   // the background has loaded no stage: no floor anywhere
    roll = court.CreateObjectAt(kStageHayRoll, nullptr, drop);
    ASSERT_EQ(court.AddObject(roll, true, true), 0);
    // Falling at 0.1 a frame, the limits of 100 and 200 frames stand for a drop of roughly 10 to
    // 20 units.
    const int32_t lost = runUntilEmpty(3000, nullptr);
    EXPECT_GT(lost, 100) << "fell through where no floor was";
    EXPECT_LT(lost, 200);
}

TEST_F(BasketGimmickObjects, HoleWithoutAMotionGoesOnItsFirstUpdate)
{
    StartRig(kGameTypeBasket);
    game_StageObject* hole = Add(kStageHayRollHole, 4.0f, 0.0f, 1.0f);
    ASSERT_NE(hole, nullptr);
    // The height given to Add was 0; the hole sets its own.
    EXPECT_FLOAT_EQ(hole->GetPositionConst()[1], game_StageObjectObstacleHole::kHeight);
    // A length of 3 is written in by hand to make the lifetime visible: two updates leave the hole
    // alive and the third ends it.
    hole->GetData()->MotionLength = 3;
    hole->StepUpdate();
    hole->StepUpdate();
    EXPECT_FALSE(hole->IsObjectDead());
    hole->StepUpdate();
    EXPECT_TRUE(hole->IsObjectDead()) << "the motion played once";
}

// ---- Dunk area and shoot tank ---------------------------------------------------------------

TEST_F(BasketGimmickObjects, DunkAreaFrameGrowsEveryFortyFrames)
{
    StartRig(kGameTypeBasket);
    const float at[3] = {5.0f, 0.0f, 1.0f};
    // Created and added in two steps instead of through Add, so that the box is already set when
    // the area joins the manager and its square takes the size 4 by 2 from it.
    game_StageObject* object = objects.CreateObjectAt(kStageDunkArea, nullptr, at);
    auto* dunk = dynamic_cast<game_StageObjectDunkArea*>(object);
    ASSERT_NE(dunk, nullptr);
    const float box[3] = {4.0f, 1.0f, 2.0f};
    dunk->SetCollisionBox(box);
    ASSERT_EQ(objects.AddObject(dunk, true, true), 0);
    EXPECT_EQ(dunk->GetAreaKind(), game_StageObjectDunkArea::kCentre);
    EXPECT_FLOAT_EQ(dunk->GetScale()[1], 0.3f);
    auto* square = static_cast<chara_test::FakeEventItem*>(dunk->GetSquare());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->kind, 22);
    EXPECT_EQ(square->phase, 1);
    EXPECT_FLOAT_EQ(square->scale[0], 4.0f);
    EXPECT_FLOAT_EQ(square->scale[2], 2.0f);
    // The frame grows by a fortieth of the area each update, 4.0 / 40 = 0.1 in x and 2.0 / 40 =
    // 0.05 in z. The 41st update brings it back to 0 instead of growing further.
    for (int i = 0; i < 40; ++i)
        dunk->StepUpdate();
    EXPECT_NEAR(dunk->GetFrameGrowth()[0], 4.0f, 1e-4f) << "full after 40 frames";
    EXPECT_NEAR(dunk->GetFrameGrowth()[1], 2.0f, 1e-4f);
    dunk->StepUpdate();
    EXPECT_FLOAT_EQ(dunk->GetFrameGrowth()[0], 0.0f) << "and starts again";
    for (int i = 0; i < 10; ++i)
        dunk->StepUpdate();
    // Ten updates after the restart give 10 x 0.1 = 1.0. The first index is the attachment's slot;
    // the second picks the axis, where 1 carries the area's z size.
    EXPECT_FLOAT_EQ(square->attachmentScale[2][0], 1.0f) << "the frame in slot 2 grows";
    EXPECT_FLOAT_EQ(square->attachmentScale[1][0], 4.0f) << "the inner image fills the area";
    EXPECT_FLOAT_EQ(square->attachmentScale[1][1], 2.0f);

    // Turned to its other placement: the square takes the new size, the frame starts empty.
    const float second[3] = {20.0f, 0.0f, 1.0f};
    const float otherBox[3] = {6.0f, 1.0f, 3.0f};
    // Both placements get the same point and box, so the result does not depend on which of the
    // two Turn goes to.
    dunk->SetPlacementA(second);
    dunk->SetBoxA(otherBox);
    dunk->SetPlacementB(second);
    dunk->SetBoxB(otherBox);
    dunk->Turn();
    EXPECT_FLOAT_EQ(dunk->GetPositionConst()[0], 20.0f);
    EXPECT_FLOAT_EQ(square->scale[0], 6.0f);
    EXPECT_FLOAT_EQ(square->attachmentScale[1][0], 6.0f);
    EXPECT_FLOAT_EQ(square->attachmentScale[1][1], 3.0f);
    // Turn itself resets the frame and rescales the square; no update is run between the call and
    // these checks.
    EXPECT_FLOAT_EQ(square->attachmentScale[2][0], 0.0f);
    EXPECT_FLOAT_EQ(dunk->GetFrameGrowth()[0], 0.0f);
    EXPECT_EQ(square->phase, 1);
}

TEST_F(BasketGimmickObjects, ShootTankWithoutItsDefinitionCannotBeTouchedIntoAction)
{
    StartRig(kGameTypeBasket);
    auto* tank = static_cast<game_StageObjectGmkTank*>(Add(kStageGmkTank, 10.0f, 0.0f, 1.0f));
    ASSERT_NE(tank, nullptr);
    // Without a body the tank stays in state -1, and both touching and updating it must do
    // nothing.
    EXPECT_EQ(tank->GetBody(), nullptr);
    EXPECT_EQ(tank->GetState(), -1);
    // The player holds a ball, the situation in which a touch could hand it over. Both sides are
    // checked afterwards: the tank's record stays empty and the player's status stays set.
    rig->Character(0)->SetStatus(kStatusHolding);
    tank->TryTouch(0);
    EXPECT_EQ(tank->GetRecord().holding, 0);
    EXPECT_TRUE(rig->Character(0)->IsStatus(kStatusHolding)) << "the player keeps the ball";
    for (int i = 0; i < 10; ++i)
        tank->StepUpdate();
    EXPECT_FALSE(tank->IsObjectDead());
    // Listed in the order of the state numbers, since the index is the state. A new state needs
    // its name added here at the same place, and the first number after the last state must give
    // null.
    const char* const names[] = {"st_wait",    "st_ballpass_n", "st_ballpass_c", "st_ballchange_n",
                                 "st_ballchange_c", "st_ballchanged", "st_rot_cat", "st_movef",
                                 "st_moveb",   "st_shootmot",   "st_shoot",      "st_out"};
    for (int32_t state = 0; state < game_StageObjectGmkTank::kStateCount; ++state)
        EXPECT_STREQ(game_StageObjectGmkTank::ActionName(state), names[state]) << state;
    EXPECT_EQ(game_StageObjectGmkTank::ActionName(12), nullptr);
}

// ---- UFO ----------------------------------------------------------------------------------

TEST_F(BasketGimmickObjects, UfoOutsideTheBallGameDescendsWhereMadeAndNeverWanders)
{
    StartRig(kGameTypeRedorore);
    game_StageObject* object = Add(kStageUfo, 7.0f, 0.0f, 2.0f);
    auto* ufo = dynamic_cast<game_StageObjectUfo*>(object);
    ASSERT_NE(ufo, nullptr);
    // Add asked for y 0, but the UFO begins its descent from its own start height and keeps the x
    // and z it was given.
    EXPECT_FLOAT_EQ(ufo->GetPositionConst()[1], game_StageObjectUfo::kStartHeight);
    for (int i = 0; i < game_StageObjectUfo::kDescendFrames; ++i)
        ufo->StepUpdate();
    EXPECT_NEAR(ufo->GetPositionConst()[1], 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ufo->GetPositionConst()[0], 7.0f);
    EXPECT_EQ(ufo->GetPhase(), game_StageObjectUfo::kWander);
    for (int i = 0; i < 200; ++i) {
        ufo->StepUpdate();
        // Tested before leaving the loop, so the step must also be unchanged on the frame on which
        // the wandering ends.
        EXPECT_EQ(ufo->GetWanderStep(), game_StageObjectUfo::kChooseHeading) << "no hover point: it waits";
        if (ufo->GetPhase() != game_StageObjectUfo::kWander)
            break;
    }
    EXPECT_FLOAT_EQ(ufo->GetPositionConst()[0], 7.0f);
    EXPECT_FLOAT_EQ(ufo->GetPositionConst()[2], 2.0f);
}

namespace {
// The timings set the length of the phases in the test below: CoolTime 40 for wandering,
// AttackStartFrame 20 for the mark, PersistenceFrame 30 for the beam. Lengths are in thousandths,
// so Range1 2000 is read as 2.0 and Power 1500 as 1.5.
const char* const kThunder = R"([
  {"WeatherName": "Weather_Thunder", "AttackStartFrame": 20, "CoolTime": 40, "PersistenceFrame": 30,
   "CreateNum": 0, "AttackLevel": 3, "Power": 1500, "Range1": 2000, "Range2": 1200, "Range3": 50}])";
}  // namespace

TEST_F(BasketGimmickObjects, UfoHoversWandersMarksAndBeamsInTurn)
{
    StartRig(kGameTypeBasket);
    gameBGManager background;
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetBGManager(&background);
    background.Init();
    // Set after the background's Init, so that the fixture's manager is the one in use when the
    // UFO is added. The weather parameters are loaded before that too, since the UFO's start
    // position depends on them.
    SetStageObjectManager(&objects);
    background.LoadWeatherParams(kThunder);
    chara_test::LiveEffects effects;
    hub->SetEffectManager(&effects);
    sequence.side = true;
    auto* ufo = dynamic_cast<game_StageObjectUfo*>(Add(kStageUfo, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(ufo, nullptr);
    EXPECT_FLOAT_EQ(ufo->Params().Range1, 2.0f);
    // The point passed to Add is ignored in the ball game: x is the ball's 16 plus 1.5, and z is
    // the ball's 1.
    EXPECT_FLOAT_EQ(ufo->GetPositionConst()[0], 17.5f) << "the ball's x moved by Power toward the flag's side";
    EXPECT_FLOAT_EQ(ufo->GetPositionConst()[2], 1.0f);
    // Circle and edge must exist as soon as the UFO is added, although they are shown only in the
    // mark phase.
    auto* circle = static_cast<chara_test::FakeEventItem*>(rig->events.FindEventItem(31, 4));
    auto* edge = static_cast<chara_test::FakeEventItem*>(rig->events.FindEventItem(32, 4));
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(circle->phase, 2) << "hidden until the mark";
    EXPECT_FLOAT_EQ(circle->scale[0], 1.6f);

    auto run = [&](int32_t frames) {
        for (int32_t i = 0; i < frames; ++i)
            ufo->StepUpdate();
    };
    run(game_StageObjectUfo::kDescendFrames);
    EXPECT_NEAR(ufo->GetPositionConst()[1], 4.0f, 1e-4f);
    ASSERT_EQ(ufo->GetPhase(), game_StageObjectUfo::kWander);
    // Each heading points past the ball: within 60 degrees of the line to the hover point.
    int32_t headings = 0;
    for (int32_t i = 0; i < 40; ++i) {
        const float* p = ufo->GetPositionConst();
        // The line to the hover point is taken before the update, from the place where the heading
        // will be chosen. The sign is turned to match the UFO's own heading angle.
        const float a = -std::atan2(1.0f - p[2], 17.5f - p[0]) * 180.0f / kPi;
        const uint8_t step = ufo->GetWanderStep();
        ufo->StepUpdate();
        // Only the frame that goes from choosing to moving has picked a new heading; on the others
        // the old one still holds and would not fit the new line. The limit of 61 leaves one
        // degree for rounding.
        if (step == game_StageObjectUfo::kChooseHeading && ufo->GetWanderStep() == game_StageObjectUfo::kMove) {
            const float h = ufo->GetHeading() * 180.0f / kPi;
            EXPECT_LE(std::fabs(h - a), 61.0f) << "heading " << h << " line " << a;
            ++headings;
        }
    }
    // Without this the loop would pass even if no heading had ever been chosen.
    EXPECT_GE(headings, 1);
    ASSERT_EQ(ufo->GetPhase(), game_StageObjectUfo::kMark) << "after CoolTime frames";
    EXPECT_EQ(circle->phase, 0);
    EXPECT_EQ(circle->attached, "UFO_CircleA.hip");
    EXPECT_EQ(edge->attached, "UFO_CircleA_Edge.hip");
    EXPECT_FLOAT_EQ(ufo->GetCirclePoint()[1], 0.01f);
    EXPECT_FLOAT_EQ(edge->offset[1], 0.02f);
    // Emptied here so that the first recorded line is the one the beam starts with.
    effects.lines.clear();
    rig->sound.lines.clear();
    run(20);
    ASSERT_EQ(ufo->GetPhase(), game_StageObjectUfo::kBeam);
    EXPECT_EQ(circle->attached, "UFO_CircleA_blue.hip");
    ASSERT_FALSE(effects.lines.empty());
    EXPECT_EQ(effects.lines[0], "play ufo_cattle_s");
    EXPECT_NE(ufo->GetBeam(), nullptr);
    EXPECT_EQ(ufo->GetAnimNo(), 1);
    // The beam lasts the 30 frames of PersistenceFrame; then the circle is hidden again and the
    // animation goes back to 0. The rest after it takes 10 frames, by the end of which the beam is
    // gone.
    run(30);
    ASSERT_EQ(ufo->GetPhase(), game_StageObjectUfo::kRest);
    EXPECT_EQ(circle->phase, 2);
    EXPECT_EQ(ufo->GetAnimNo(), 0);
    run(10);
    EXPECT_EQ(ufo->GetPhase(), game_StageObjectUfo::kWander) << "back to wandering";
    EXPECT_EQ(ufo->GetBeam(), nullptr);

    // Dismissed during the beam: the beam's exit runs before it leaves.
    run(40 + 20 + 5);
    ASSERT_EQ(ufo->GetPhase(), game_StageObjectUfo::kBeam);
    // The lists are emptied so that the ending effect and the stopped sound found below must come
    // from Dismiss itself, as no update runs in between.
    effects.lines.clear();
    rig->sound.lines.clear();
    ufo->Dismiss();
    EXPECT_EQ(ufo->GetPhase(), game_StageObjectUfo::kLeave);
    EXPECT_NE(std::find(effects.lines.begin(), effects.lines.end(), "anim ufo_cattle_e"),
              effects.lines.end());
    EXPECT_NE(std::find(rig->sound.lines.begin(), rig->sound.lines.end(), "stop group 75"), rig->sound.lines.end());
    // The climb is measured from the height at the moment of dismissal: 2.5 up over the leaving
    // frames, after which the UFO is dead.
    const float y = ufo->GetPositionConst()[1];
    run(game_StageObjectUfo::kLeaveFrames);
    EXPECT_NEAR(ufo->GetPositionConst()[1], y + 2.5f, 1e-4f);
    EXPECT_TRUE(ufo->IsObjectDead());
    // The background and the effects are locals of this test, so the hub must let go of both
    // before they are destroyed; the rig's own effects are put back.
    background.Release();
    hub->SetBGManager(nullptr);
    hub->SetEffectManager(&rig->effects);
}
