// Back objects on the character rig's made-up characters: hits (touch lock, Repeat,
// offence, camera-to-character boxes, partners, delays, fades, moves, launch sounds),
// rainbow-coin arcs, blink and PerfectLine alpha, platforms and riders, shadows, sprites
// with their action lists (hit actions, confetti, fireworks, deletion at the end) and models
// (motions, reset points, start gates).
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QXLib/Render/DX/QXDX_CCamera.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "content/PackageWriter.h"
#include "support/CharacterFakes.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;
using Def = BackObjectDefinition;
using Control = ObjectCommonControl;

// A thrown coin: keeps its collectable word and counts repairs.
class TestCoin : public game_StageObject {
public:
    // Overrides the stage object's hook so the coin test can see the moment a thrown coin becomes
    // takeable: the word goes from 0 to 1 during the flight.
    void SetCollectable(int32_t value) override { collectable = value; }
    // Starts at -1, which is neither 0 nor 1, so a coin that was never given a value cannot pass
    // the checks for either state.
    int32_t collectable = -1;
};
// Creation function for RegisterKind; the kind argument is ignored. Because coins of this kind
// come from here, the coin test may static_cast the stage object it finds to TestCoin.
game_StageObject* MakeCoin(int32_t) { return new TestCoin; }

// Fixture that builds a fresh character rig and background manager for each test and steps its own
// list of back objects by hand. One objects.Update() is one frame, and the expected values below
// count those calls exactly.
class BackObjects : public ::testing::Test {
protected:
    void SetUp() override { Make(kGameTypeRun); }

    // Builds the whole environment for one game type. SetUp runs it for Run, and a test may call
    // it again for another type, so it first takes down whatever an earlier call left: back
    // objects, then the hub's pointer, then the background manager, then the rig.
    void Make(int32_t type)
    {
        // Objects go before the rig because removing one can still reach into it; an object with a
        // shadow, for instance, takes its event item out of the rig's list.
        objects.ClearAll();
        if (bgInstalled)
            hub->SetBGManager(nullptr);
        bg.reset();
        rig.reset();
        RigSetup setup;
        setup.gameType = type;
        rig = std::make_unique<CharacterRig>(setup);
        // ASSERT_TRUE returns from the enclosing function, which therefore has to be void. On
        // failure Make stops here and no background manager is created.
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        rig->camera.scale = 0.01f;   // everything near the course is on screen
        // All four characters are parked far to the left of the origin, where most objects are
        // added, so nothing is touched until a test places a character on purpose.
        for (int32_t p = 0; p < 4; ++p)
            Place(p, -300.0f, 0.0f, 0.0f);
        // The game state is shared by the whole process. Tests choose a stage by overwriting
        // stageRecord, so its value is kept here and written back in TearDown.
        savedRecord = GetGameState()->match.stageRecord;
        bg = std::make_unique<gameBGManager>();
        bg->Init();
        hub->SetBGManager(bg.get());
        bgInstalled = true;
    }
    // Takes things down in dependency order: objects while rig and background still exist, the
    // hub's pointer before the manager it points to is released, and the rig last.
    void TearDown() override
    {
        objects.ClearAll();
        hub->SetBGManager(nullptr);
        if (bg)
            bg->Release();
        bg.reset();
        GetGameState()->match.stageRecord = savedRecord;
        // The kind table is static, so the coin entry is cleared after every test, whether or not
        // that test registered it; otherwise MakeCoin would stay registered for later tests.
        game_StageObjectManager::RegisterKind(Control::kCoinKind, nullptr);
        rig.reset();
    }

    void Place(int32_t player, float x, float y, float z)
    {
        rig->Character(player)->SetPosition(CharacterVec3{x, y, z});
    }
    // Writes the action number straight into the character's work, which is where attack checks
    // and start gates see it; no real action has to be played.
    void SetAction(int32_t player, uint16_t action) { rig->Character(player)->GetWork()->action = action; }

    // Returns a reference that stays good while further definitions are added, since std::deque
    // does not move its elements on emplace_back. Placements keep a pointer to the definition, so
    // a std::vector would not do here.
    Def& Definition(uint8_t kind = Def::kCollisionNone)
    {
        definitions.emplace_back();
        Def& d = definitions.back();
        // The size is read after the insertion, so names run prop1, prop2 and so on. Distinct
        // names keep partner lookups by name from matching by accident.
        std::snprintf(d.objectName, sizeof d.objectName, "prop%zu", definitions.size());
        d.collisionKind = kind;
        return d;
    }
    // A cube with the given edge length, not half length. The words replace the collision words
    // completely, so Box(2.0f) has no Repeat and starts with the touch lock.
    Def& Box(float size, uint32_t words = 0)
    {
        Def& d = Definition(Def::kCollisionBox);
        d.boxSize[0] = d.boxSize[1] = d.boxSize[2] = size;
        d.collisionWords = words;
        return d;
    }
    // Creates the object from a temporary placement and puts it into the list. The order of Add
    // calls is the order of updating and of GetObject indices, on which the partner and drawing
    // tests rely.
    game_BackObject* Add(const Def& d, float x = 0.0f, float y = 0.0f, float z = 0.0f, int32_t is3D = 0,
                         uint32_t placementFlags = 0)
    {
        BackObjectPlacement placement;
        placement.is3D = is3D;
        placement.definition = &d;
        placement.position[0] = x, placement.position[1] = y, placement.position[2] = z;
        placement.flags = placementFlags;
        game_BackObject* object = game_BackObject::Create(placement, nullptr);
        objects.AddObject(object);
        return object;
    }
    static Control& C(game_BackObject* object) { return *object->GetControl(); }
    static bool HitActive(game_BackObject* object) { return C(object).Has(Control::kHitActive); }
    // Returns the sound lines logged since the last call and moves the cursor to the end. Calling
    // it and dropping the result skips whatever the setup logged.
    std::vector<std::string> TakeSounds()
    {
        std::vector<std::string> out(rig->sound.lines.begin() + static_cast<long>(soundsTaken), rig->sound.lines.end());
        soundsTaken = rig->sound.lines.size();
        return out;
    }
    std::vector<std::string> TakeEffects()
    {
        std::vector<std::string> out(rig->effects.lines.begin() + static_cast<long>(effectsTaken),
                                     rig->effects.lines.end());
        effectsTaken = rig->effects.lines.size();
        return out;
    }

    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    std::unique_ptr<CharacterRig> rig;
    std::unique_ptr<gameBGManager> bg;
    bool bgInstalled = false;
    std::deque<Def> definitions;
    std::vector<std::string> names;   // the stage's 2D resource names
    // Declared after the definitions and the background manager, so it is destroyed before them
    // should anything be left in it.
    game_BackObjectManager objects;
    int32_t savedRecord = 0;
    size_t soundsTaken = 0, effectsTaken = 0;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(BackObjects, SetupBlinkPhaseByLaneAndStartState)
{
    const struct {
        float z;
        int32_t angle;
    } lanes[] = {{2.0f, 180}, {1.0f, 120}, {0.0f, 0}, {-1.0f, 60}, {-2.0f, 0}, {1.63f, 120}, {-0.38f, 0}};
    Def& d = Definition();
    // The table shows that the phase is not chosen by the nearest whole lane: z = 1.63 is closer
    // to 2 than to 1, yet gets the 120 degrees of lane 1.
    for (const auto& lane : lanes)
        EXPECT_EQ(C(Add(d, 0, 0, lane.z)).blinkAngle, lane.angle) << lane.z;
    game_BackObject* object = objects.GetObject(0);
    EXPECT_EQ(object->GetId(), game_BackObjectManager::kFirstId);
    EXPECT_TRUE(C(object).Has(Control::kRebuildModels));
    // A countdown of -1 means that no hit is running. Zero would already mean a delay that has run
    // out.
    EXPECT_EQ(C(object).hitCountdown, -1);
    EXPECT_FLOAT_EQ(object->GetAlpha(), 1.0f);
    EXPECT_TRUE(C(object).Has(Control::kTouchLock));   // not Repeat
    game_BackObject* model = Add(d, 0, 0, 0, 1, Control::kRidesPlatform);
    EXPECT_FALSE(model->Is2D());
    EXPECT_TRUE(C(model).Has(Control::kIs3D | Control::kRidesPlatform));
}

// Two equal boxes around the same character, differing just in the Repeat word, show what the
// touch lock does: an object without Repeat ignores a touch that exists from the start until the
// character has left once.
TEST_F(BackObjects, ATouchAtTheStartWaitsForTheCharacterToLeaveUnlessRepeat)
{
    Def& plain = Box(2.0f);
    Def& repeat = Box(2.0f, Def::kWordRepeat);
    Place(0, 0.0f, 0.0f, 0.0f);
    game_BackObject* a = Add(plain);
    game_BackObject* b = Add(repeat);
    objects.Update();   // touched: b counts down, a is locked
    EXPECT_EQ(C(a).hitCountdown, -1);
    // The default delay of 1 falls to 0 in the very update that sees the touch, which is why the
    // hit is active in the same frame.
    EXPECT_EQ(C(b).hitCountdown, 0);
    EXPECT_TRUE(HitActive(b));
    EXPECT_TRUE(C(b).Has(Control::kHitStarted));
    objects.Update();
    EXPECT_FALSE(C(b).Has(Control::kHitStarted));   // one frame only
    EXPECT_FALSE(HitActive(a));
    Place(0, -300.0f, 0.0f, 0.0f);
    objects.Update();   // left: the lock goes
    EXPECT_FALSE(C(a).Has(Control::kTouchLock));
    Place(0, 0.5f, 0.0f, 0.0f);
    objects.Update();   // touched again: the delay of 1 starts the hit this frame
    EXPECT_TRUE(HitActive(a));
    // Without a reset an object is hit once.
    C(a).flags &= ~Control::kHitActive;
    // The character still stands inside the box at x = 0.5. Just the active flag was cleared,
    // without ResetHitState, so the rest of the hit state still marks the hit as used.
    objects.Update();
    EXPECT_FALSE(HitActive(a));
}

// The delay counts the frame of the touch. With 3 the countdown reads 2, 1, 0 after successive
// updates and the hit starts in the third.
TEST_F(BackObjects, HitDelayAndTriggerHit)
{
    Def& late = Box(2.0f, Def::kWordRepeat);
    late.hitDelayFrame = 3;
    Def& zero = Box(2.0f, Def::kWordRepeat);
    zero.hitDelayFrame = 0;
    game_BackObject* a = Add(late);
    game_BackObject* b = Add(zero);
    Place(0, 0.0f, 0.0f, 0.0f);
    objects.Update();
    EXPECT_EQ(C(a).hitCountdown, 2);
    EXPECT_TRUE(HitActive(b));   // 0 counts as 1
    objects.Update();
    objects.Update();
    EXPECT_TRUE(HitActive(a));
    Def& none = Definition();
    game_BackObject* c = Add(none);
    // This object has no collision shape, so the hit can come just from the request. TriggerHit
    // leaves the start itself to the next Update.
    c->TriggerHit();
    objects.Update();
    EXPECT_TRUE(HitActive(c));
}

// Calls HitTest directly with a point and a full body size, bypassing delays and locks. The limits
// are binary fractions such as 1.125 and 2.625, so the checks exactly on a boundary do not suffer
// from rounding.
TEST_F(BackObjects, CollisionShapes)
{
    Def& x = Definition(Def::kCollisionX);
    x.collisionOffset[0] = 1.0f;
    Def& sphere = Definition(Def::kCollisionSphere);
    sphere.sphereRadius = 1.125f;
    Def& box = Box(1.0f);
    box.collisionOffset[0] = 2.0f;
    game_BackObject* ox = Add(x, 0, 0, 0);
    game_BackObject* os = Add(sphere, 0, 0, 0);
    game_BackObject* ob = Add(box, 0, 0, 0);
    const float body[3] = {0.25f, 0.5f, 0.25f};
    const float at1[3] = {1.0f, 0.0f, 0.0f}, before[3] = {0.99f, 0.0f, 0.0f};
    // The X shape is a threshold: a point hits from the object's x plus the offset onward, here 0
    // + 1, whatever the body size.
    EXPECT_TRUE(ox->HitTest(at1, body));
    EXPECT_FALSE(ox->HitTest(before, body));
    const float rim[3] = {0.0f, 1.125f, 0.0f}, out[3] = {0.0f, 1.13f, 0.0f};
    // The sphere compares the point's distance with the radius and does not add the body: 1.125 is
    // a hit, 1.13 is not, although the body is 0.5 high.
    EXPECT_TRUE(os->HitTest(rim, body));
    EXPECT_FALSE(os->HitTest(out, body));
    // The box's centre lies within the point +- (body + box) / 2, bounds included.
    const float edge[3] = {2.625f, 0.75f, 0.0f}, past[3] = {2.63f, 0.0f, 0.0f};
    // In x the limit is 2 + (0.25 + 1) / 2 = 2.625 and in y it is (0.5 + 1) / 2 = 0.75, so this
    // point touches both bounds at once.
    EXPECT_TRUE(ob->HitTest(edge, body));
    EXPECT_FALSE(ob->HitTest(past, body));
    // A mirrored object mirrors the offset.
    C(ob).scale[0] = -1.0f;
    // With scale x at -1 the offset of 2 counts as -2, so the box's centre now lies exactly on
    // this point.
    const float mirrored[3] = {-2.0f, 0.0f, 0.0f};
    EXPECT_TRUE(ob->HitTest(mirrored, body));
    Def& none = Definition();
    EXPECT_FALSE(Add(none)->HitTest(at1, body));
}

// With CheckCamtoChara the box is not tested against the body but against the straight line
// between the camera's eye and a point 2 above the character's position.
TEST_F(BackObjects, CheckCamtoCharaHitsWhenTheBoxHidesTheCharacterFromTheCamera)
{
    // The renderer's camera 0, which the test makes.
    CameraManager::GetInstance()->Init(2);
    QXDX_CCameraFactory factory;
    int32_t handle = -1;
    ASSERT_EQ(CameraManager::GetInstance()->AddItem(&factory, &handle), 1);
    // The hit check reads camera 0, so the camera made here has to get exactly that handle;
    // otherwise the eye set below would have no effect.
    ASSERT_EQ(handle, 0);
    QX_CCamera& camera = *CameraManager::GetInstance()->GetCamera(0);
    camera.eye[0] = 0.0f, camera.eye[1] = 2.0f, camera.eye[2] = 10.0f;
    Def& wall = Box(1.0f, Def::kWordCheckCamtoChara | Def::kWordRepeat);
    game_BackObject* object = Add(wall, 0.0f, 2.0f, 5.0f);
    const float body[3] = {0.25f, 0.5f, 0.25f};
    const float behind[3] = {0.0f, 0.0f, 0.0f};   // the line from (0, 2, 0) to the eye crosses the box
    const float aside[3] = {3.0f, 0.0f, 0.0f};
    const float beyond[3] = {0.0f, 0.0f, 20.0f};  // the whole line counts, not the segment
    EXPECT_TRUE(object->HitTest(behind, body));
    // From (3, 2, 0) to the eye at (0, 2, 10) the line passes x = 1.5 at the box's depth of z = 5,
    // well outside the half width of 0.5.
    EXPECT_FALSE(object->HitTest(aside, body));
    EXPECT_TRUE(object->HitTest(beyond, body));
    // A line parallel to an axis outside the slab misses.
    camera.eye[0] = 3.0f, camera.eye[1] = 2.0f, camera.eye[2] = 0.0f;
    // This line runs along x at z = 0, while the box fills z from 4.5 to 5.5. The z direction of
    // the line is zero, so that axis has to be decided without dividing by it.
    EXPECT_FALSE(object->HitTest(behind, body));
    // The same case through Update: the character stands far from the box itself, yet hiding it
    // from the camera starts the hit.
    Place(0, 0.0f, 0.0f, 0.0f);
    camera.eye[0] = 0.0f, camera.eye[2] = 10.0f;
    objects.Update();
    EXPECT_TRUE(HitActive(object));
    // The camera manager is a singleton that outlives the test, so it is initialised again here
    // rather than left with this test's camera.
    CameraManager::GetInstance()->Init(2);
}

// Covers three influences on the touch check: the character's action, the word that switches
// characters off, and the sequence's sub-phase.
TEST_F(BackObjects, OffenceNoCharacterCheckAndTheIntroCue)
{
    Def& d = Box(2.0f, Def::kWordRepeat | Def::kWordCheckOffence);
    game_BackObject* object = Add(d);
    Place(1, 0.0f, 0.0f, 0.0f);
    // Action 10 counts as an attack, so a touch by this character sets kHitByOffence on an object
    // that checks for it.
    rig->Character(1)->GetWork()->action = 10;
    objects.Update();
    EXPECT_TRUE(C(object).Has(Control::kHitByOffence));
    Def& blind = Box(2.0f, Def::kWordRepeat | Def::kWordNoHitCharaCheck);
    // Character 1 still stands at the origin inside this box, so the word alone is what keeps the
    // hit from starting.
    game_BackObject* ignored = Add(blind);
    objects.Update();
    EXPECT_FALSE(HitActive(ignored));
    // During the intro cue nothing touches: the lock goes, a returning object resets.
    Def& back = Box(2.0f, Def::kWordReturnNormalWhenNotHit);
    game_BackObject* returning = Add(back);
    // The character is inside from the start and the object has no Repeat, so its touch lock
    // holds. TriggerHit starts the hit in spite of the lock.
    returning->TriggerHit();
    objects.Update();
    ASSERT_TRUE(HitActive(returning));
    rig->sequence.subPhase = 1;
    objects.Update();
    EXPECT_FALSE(HitActive(returning));
    EXPECT_EQ(C(returning).hitCountdown, -1);
    EXPECT_TRUE(C(returning).Has(Control::kTouchLock));   // reset sets it again (no Repeat)
    // The reset in the previous update set the lock again. This second update in the cue sees no
    // touch, as if the character had left, and releases it.
    objects.Update();
    EXPECT_FALSE(C(returning).Has(Control::kTouchLock));
    rig->sequence.subPhase = 5;
}

// A partner is found by name and its hit is taken over in place of a touch. The bell is added
// before the rope, so it can be found and is also updated first.
TEST_F(BackObjects, APartnerHitCountsAsATouchAndAMissingPartnerNeverReacts)
{
    Def& bell = Box(2.0f, Def::kWordRepeat);
    std::snprintf(bell.objectName, sizeof bell.objectName, "bell");
    Def& rope = Definition(Def::kCollisionOther);
    std::snprintf(rope.partnerName, sizeof rope.partnerName, "bell");
    Def& lonely = Definition(Def::kCollisionOther);
    std::snprintf(lonely.partnerName, sizeof lonely.partnerName, "nothing");
    // At x = 50 the bell is out of reach of the parked characters, so it rings just when the test
    // triggers it.
    game_BackObject* b = Add(bell, 50.0f);
    game_BackObject* r = Add(rope);
    game_BackObject* l = Add(lonely);
    EXPECT_EQ(C(r).partner, b);
    EXPECT_EQ(C(r).partnerId, b->GetId());
    EXPECT_EQ(C(l).partnerId, -1);
    objects.Update();   // nothing touches: the start's touch lock goes
    b->TriggerHit();
    objects.Update();   // the bell is updated first: the rope sees its hit in the same frame
    EXPECT_TRUE(HitActive(b));
    EXPECT_TRUE(HitActive(r));
    // Several frames are run, so a reaction that merely comes late would show as well.
    for (int frame = 0; frame < 5; ++frame)
        objects.Update();
    EXPECT_FALSE(HitActive(l));
}

// Follows one hit through its reactions: effect, sound, camera shake, facing, movement and fade
// all begin in the update in which the hit starts.
TEST_F(BackObjects, HitReactionEffectFacingShakeMoveAndFade)
{
    Def& d = Box(2.0f, Def::kWordRepeat);
    d.hitEffect.present = 1;
    std::snprintf(d.hitEffect.name, sizeof d.hitEffect.name, "pop");
    d.flags = Def::kFlagHitShake;
    d.moveVector[0] = 6.0f;
    d.hitAlphaGoal = 0;
    // The speed is a divisor: each frame covers a tenth of the way left to the goal, so the
    // opacity goes 1, 0.9, 0.81 and nears 0 ever more slowly.
    d.hitAlphaSpeed = 10;
    game_BackObject* object = Add(d, 0.0f, 0.0f, 0.0f);
    TakeEffects();
    TakeSounds();
    object->TriggerHit();
    objects.Update();
    EXPECT_EQ(TakeEffects(), Log{"play pop mirrored"});
    EXPECT_EQ(TakeSounds(), Log{"se 48"});
    EXPECT_EQ(rig->camera.lines.back(), "shake 15 0.16");
    EXPECT_TRUE(object->IsFacingPositiveX());
    // Moves are given per second at 60 frames: 6 / 60 = 0.1, applied already in the hit frame.
    EXPECT_FLOAT_EQ(object->GetPosition()[0], 0.1f);
    EXPECT_FLOAT_EQ(object->GetAlpha(), 0.9f);
    objects.Update();
    EXPECT_FLOAT_EQ(object->GetAlpha(), 0.81f);
    EXPECT_EQ(C(object).hitFrames, 2);
    // After a reset the opacity climbs back the same way and snaps to 1.
    C(object).ResetHitState();
    float expected = 0.81f;
    for (int frame = 0; frame < 40; ++frame) {
        objects.Update();
        // The same approach toward 1: the first step is 0.81 + 0.19 / 10 = 0.829. The remainder
        // drops below the snap limit at the 22nd step, so 40 frames cover the climb and the frames
        // after it.
        expected = expected + (1.0f - expected) / 10.0f;
        if (expected >= 0.98039216f)
            expected = 1.0f;
        // The formula holds just while no hit runs, so the comparison ends if one starts again.
        if (C(object).Has(Control::kHitActive))
            break;
        ASSERT_FLOAT_EQ(object->GetAlpha(), expected) << frame;
    }
    // A 3D object in Run plays 46, or 47 on stage records 5 and 11.
    Def& heavy = Box(2.0f, Def::kWordRepeat);
    heavy.flags = Def::kFlagHitShake | Def::kFlagFixedRotate;
    game_BackObject* model = Add(heavy, 0, 0, 0, 1);
    // The sound is chosen by stage record when the hit starts, so the record has to be set before
    // the trigger.
    GetGameState()->match.stageRecord = 11;
    model->TriggerHit();
    objects.Update();
    EXPECT_EQ(TakeSounds().back(), "se 47");
    EXPECT_EQ(rig->camera.lines.back(), "shake 20 0.18");
    EXPECT_FALSE(model->IsFacingPositiveX());   // FixedRotate keeps it
}

// Both objects start moving upward in the same update, and the log has to hold a single launch
// sound although each of them is moved.
TEST_F(BackObjects, AGroupLaunchedTogetherSoundsOnce)
{
    Def& d = Box(2.0f, Def::kWordRepeat);
    d.moveVector[1] = 3.0f;
    game_BackObject* a = Add(d, 0.0f);
    game_BackObject* b = Add(d, 0.1f);
    TakeSounds();
    a->TriggerHit();
    b->TriggerHit();
    objects.Update();
    EXPECT_EQ(TakeSounds(), Log{"se 56"});
    // 3 units per second make 3 / 60 = 0.05 in the first frame.
    EXPECT_FLOAT_EQ(a->GetPosition()[1], 0.05f);
}

TEST_F(BackObjects, NormalEffectLoopsAndStartDelayStaggers)
{
    Def& d = Definition();
    d.hasNormalEffect = 1;
    std::snprintf(d.normalEffect, sizeof d.normalEffect, "glow");
    d.normalEffectMaxFrame = 2;
    game_BackObject* object = Add(d);
    TakeEffects();
    Log seen;
    // The log is emptied in every frame so each line can be tagged with its frame. A maximum of 2
    // gives a period of 3 frames: plays fall on 0 and 3, and the next would fall on 6, just
    // outside the loop.
    for (int frame = 0; frame < 6; ++frame) {
        objects.Update();
        for (const std::string& line : TakeEffects())
            seen.push_back(std::to_string(frame) + " " + line);
    }
    EXPECT_EQ(seen, (Log{"0 play glow mirrored", "3 play glow mirrored"}));
    Def& delayed = Definition();
    delayed.flags = Def::kFlagStartDelay;
    delayed.resourceIndex = 2;
    // The start delay is 7 for each object already in the list plus 3 times the resource index,
    // here 13, so objects placed together do not start their effects in step.
    EXPECT_FLOAT_EQ(C(Add(delayed)).normalEffectTimer, 7.0f * 1 + 3.0f * 2);   // one object already there
    (void)object;
}

// Counts frames from the hit: its own update is frame 1 of a 60-frame flight. The coins live in
// the background manager's stage object list, and the back object keeps just their handles and
// paths.
TEST_F(BackObjects, RainbowCoinsFlyInArcsOntoTheLanes)
{
    game_StageObjectManager::RegisterKind(Control::kCoinKind, MakeCoin);
    // The coin option of event 0, put back when the test ends.
    struct RuleScope {
        // Has to stay the first member: the two below are initialised from it, and members are
        // initialised in the order of declaration.
        GameState* state = GetGameState();
        int32_t event = state->currentEvent;
        int32_t rule = state->eventRules[0].rules[0][7];
        // A destructor does the restoring so that it also happens when a failed ASSERT leaves the
        // test early.
        ~RuleScope()
        {
            state->currentEvent = event;
            state->eventRules[0].rules[0][7] = rule;
        }
    } scope;
    GameState* state = scope.state;
    state->currentEvent = 0;
    int32_t& coinRule = state->eventRules[0].rules[0][7];
    Def& d = Box(2.0f, Def::kWordRepeat);
    d.emission = 10;
    // In Run coins are thrown only with the coin option.
    coinRule = 0;
    game_BackObject* off = Add(d, 4.0f, 0.0f, 0.9f);
    off->TriggerHit();
    objects.Update();
    EXPECT_TRUE(C(off).emitted.empty());
    // The first object is taken out so that just the second throws coins.
    objects.RemoveAt(0);
    coinRule = 1;
    game_BackObject* object = Add(d, 4.0f, 0.0f, 0.9f);
    object->TriggerHit();
    objects.Update();
    ASSERT_EQ(C(object).emitted.size(), 6u);
    const EmittedObjectEntry& first = C(object).emitted[0];
    // 0.9 lies between the lanes 1.6 and 0.35: the lane at or beyond is 1.6.
    EXPECT_FLOAT_EQ(first.start[2], 1.6f);
    // Lanes are 1.25 apart, so the first coin lands one lane further, at 0.35. The sixth goes
    // three lanes, to -2.15, and 7.2 to the right.
    EXPECT_FLOAT_EQ(first.target[2], 1.6f - 1.25f);
    EXPECT_FLOAT_EQ(C(object).emitted[5].target[0], 4.0f + 7.2f);
    EXPECT_FLOAT_EQ(C(object).emitted[5].target[2], 1.6f - 3.75f);
    auto* coin = static_cast<TestCoin*>(bg->GetStageObjectManager()->FindByHandle(first.handle));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->collectable, 0);
    // Half way the coin may be taken; the arc: u = 1.2 t, y = sin(u pi) x 2 over the start.
    for (int frame = 1; frame < 29; ++frame)
        objects.Update();
    // The hit's update and these 28 make 29 frames, one short of half of the 60, so the coin must
    // not be takeable yet.
    EXPECT_EQ(coin->collectable, 0);
    for (int frame = 29; frame < 32; ++frame)
        objects.Update();
    EXPECT_EQ(coin->collectable, 1);
    const float t = C(object).emissionProgress;
    EXPECT_NEAR(t, 32.0f / 60.0f, 1e-5f);
    // At t = 32 / 60 the arc parameter is 1.2 x 0.5333 = 0.64, and sin(0.64 pi) x 2 is about 1.81
    // above the start height of 0.05.
    EXPECT_NEAR(coin->GetPosition()[1], 0.05f + std::sin(1.2f * t * 3.14159265f) * 2.0f, 1e-4f);
    EXPECT_NEAR(coin->GetPosition()[0], 4.0f, 1e-5f);
    EXPECT_NEAR(coin->GetPosition()[2], 1.6f - 1.25f * t, 1e-5f);
    // The second bounce: past t = 1 / 1.2, u = 6 t - 5 with a tenth of the height.
    for (int frame = 32; frame < 54; ++frame)
        objects.Update();
    const float t2 = C(object).emissionProgress;
    EXPECT_NEAR(t2, 54.0f / 60.0f, 1e-5f);
    // At t2 = 0.9 the parameter is 6 x 0.9 - 5 = 0.4, so the height is sin(0.4 pi) x 0.2, about
    // 0.19. Both formulas give zero height at t = 5 / 6, so the two arcs join.
    EXPECT_NEAR(coin->GetPosition()[1], 0.05f + std::sin((6.0f * t2 - 5.0f) * 3.14159265f) * 0.2f, 1e-4f);
    for (int frame = 54; frame < 61; ++frame)
        objects.Update();
    // After 61 frames the flight is over. The entries stay in the list with handle 0, which marks
    // that they no longer refer to a coin.
    for (const EmittedObjectEntry& entry : C(object).emitted)
        EXPECT_EQ(entry.handle, 0);
    // A second hit appends six more and restarts every flight.
    C(object).ResetHitState();
    object->TriggerHit();
    objects.Update();
    EXPECT_EQ(C(object).emitted.size(), 12u);
    // The progress belongs to the object and not to the single coin, so a new hit sets it back for
    // old and new entries alike.
    EXPECT_NEAR(C(object).emissionProgress, 1.0f / 60.0f, 1e-6f);
}

TEST_F(BackObjects, PerfectLineBlinksBetweenEightTenthsAndOne)
{
    Def& d = Definition();
    d.flags = Def::kFlagPerfectLine;
    game_BackObject* object = Add(d, 0.0f, 0.0f, 2.0f);   // starts at 180 degrees
    float low = 1.0f, high = 0.0f;
    // At 6 degrees a frame, 60 frames are one full turn, so both the lowest and the highest
    // opacity occur in the loop.
    for (int frame = 0; frame < 60; ++frame) {
        objects.Update();
        low = std::min(low, object->GetAlpha());
        high = std::max(high, object->GetAlpha());
        if (frame == 0) {
            // The sine plus 0.5 is clamped to 0..1 and then mapped to 0.8..1. At 186 degrees this
            // is about 0.395, giving an opacity of about 0.879.
            const float a = std::min(1.0f, std::max(0.0f, std::sin(186.0f * 3.14159265f / 180.0f) + 0.5f));
            EXPECT_NEAR(object->GetAlpha(), a + (1.0f - a) * 0.8f, 1e-5f);
        }
    }
    EXPECT_NEAR(low, 0.8f, 1e-3f);
    EXPECT_NEAR(high, 1.0f, 1e-6f);
    // The angle wraps at 360: 180 plus a full turn reads 180 again.
    EXPECT_EQ(C(object).blinkAngle, 180 + 60 * 6 - 360);
}

// Players standing on a floating object push it down and tilt it to their side, and an object
// placed with kRidesPlatform takes its height from that tilted top. The motion works in rounds of
// 13 frames, so the test counts in multiples of 13.
TEST_F(BackObjects, AFloatingPlatformSinksAndTiltsAndCarriesItsRiders)
{
    Def& raft = Box(4.0f, Def::kWordRepeat);
    raft.flags = Def::kFlagFloatWater;
    game_BackObject* platform = Add(raft, 0.0f, 0.0f, 0.0f, 1);
    Def& crate = Definition();
    game_BackObject* rider = Add(crate, 0.5f, 0.0f, 0.0f, 0, Control::kRidesPlatform);
    // Three characters right of the centre: the sink stops at -0.15.
    Place(0, 1.0f, 0.0f, 0.0f), Place(1, 1.0f, 0.0f, 0.0f), Place(2, 1.0f, 0.0f, 0.0f);
    auto* model = platform->Get3DControl();
    ASSERT_NE(model, nullptr);
    // The rider follows its platform on this stage record; the end of the test switches to record
    // 3, where it does not.
    GetGameState()->match.stageRecord = 2;
    for (int frame = 0; frame < 13; ++frame)
        objects.Update();
    // New targets every 13 frames: the sink velocity covers the way to the target.
    EXPECT_NEAR(model->sinkVelocity, -0.15f * 1.6f, 1e-6f);
    // Just one step of the new velocity has been taken when the 13th update ends, so the offset is
    // a thirteenth of it, about -0.018.
    EXPECT_NEAR(C(platform).drawOffset[1], -0.15f * 1.6f / 13.0f, 1e-6f);
    // Eight more rounds give sink and tilt time to settle; the checks after it therefore allow
    // wider tolerances.
    for (int frame = 0; frame < 13 * 8; ++frame)
        objects.Update();
    EXPECT_NEAR(C(platform).drawOffset[1], -0.15f, 0.01f);
    // Tilted toward the mean offset of 1: (20 / 4) degrees x (-1 / 2).
    const float tilt = (20.0f / 4.0f) * 2.0f * 3.14159265f / 360.0f * (-1.0f / 2.0f);
    // 5 degrees are 0.0873 radians, and an offset of 1 on a half width of 2 takes half of that, so
    // the expected tilt is about -0.0436.
    EXPECT_NEAR(C(platform).rotation[2], tilt, 0.005f);
    // Contact is kept per player: player 0 stands on the raft, player 3 is still parked at x =
    // -300.
    EXPECT_EQ(C(platform).platformContact[0], 1u);
    EXPECT_EQ(C(platform).platformContact[3], 0u);
    // The rider stands on the tilted top.
    const float* d = platform->GetDrawPosition();
    // The rider is at x = 0.5, on the lowered side. The slope contributes about -0.022, the sink
    // -0.15 and the two constants 0.2, leaving an offset near 0.028.
    const float expected = std::sin(-C(platform).rotation[2]) * (d[0] - 0.5f) + d[1] + 0.1f + 0.1f;
    EXPECT_NEAR(C(rider).drawOffset[1], expected, 1e-4f);
    // Off the riding stages the rider stays.
    GetGameState()->match.stageRecord = 3;
    // The offset is overwritten first, so a leftover value from the riding stage cannot be
    // mistaken for an update.
    C(rider).drawOffset[1] = 0.0f;
    objects.Update();
    EXPECT_FLOAT_EQ(C(rider).drawOffset[1], 0.0f);
}

// The shadow is an event item found by the object's id. It is created with the object, follows its
// height, and has to vanish when the object is removed.
TEST_F(BackObjects, ShadowFollowsAndGoesWithTheObject)
{
    Def& d = Definition();
    d.flags = Def::kFlagUseShadow;
    game_BackObject* object = Add(d, 0.0f, 2.0f, 0.0f);
    chara_test::FakeEventItem* shadow = rig->events.Find(kEventItemShadow, object->GetId());
    ASSERT_NE(shadow, nullptr);
    // The shadow's value is -(y + 1): a height of 2 gives -3 and a height of 4 gives -5.
    EXPECT_FLOAT_EQ(shadow->area1, -3.0f);
    object->GetPosition()[1] = 4.0f;
    objects.Update();
    EXPECT_FLOAT_EQ(shadow->area1, -5.0f);
    objects.RemoveAt(0);
    // Looked up by the constant first id, because the object itself is no longer there to be
    // asked.
    EXPECT_EQ(rig->events.Find(kEventItemShadow, game_BackObjectManager::kFirstId), nullptr);
}

TEST_F(BackObjects, InterlockWorldStopAndOnScreen)
{
    Def& d = Definition();
    d.flags = Def::kFlagPerfectLine | Def::kFlagInterlockWorldStop;
    game_BackObject* object = Add(d);
    // While focus frames remain the world is stopped, and an interlocked object skips its blink
    // step; without them the angle moves by its usual 6 degrees.
    rig->sequence.GetState()->focusFrames = 5;
    objects.Update();
    EXPECT_EQ(C(object).blinkAngle, 0);
    rig->sequence.GetState()->focusFrames = 0;
    objects.Update();
    EXPECT_EQ(C(object).blinkAngle, 6);
    EXPECT_TRUE(object->IsOnScreen());
    object->GetPosition()[0] = 300.0f;   // screen x 3.0
    EXPECT_FALSE(object->IsOnScreen());
    Def& always = Definition();
    always.flags = Def::kFlagNotCheckCamOut;
    EXPECT_TRUE(Add(always, 300.0f)->IsOnScreen());
}

// The mirror plane is the position plus the draw offset, 1 + 0.5 = 1.5, so z = 0 maps to 2 x 1.5 -
// 0 = 3 while x and y are kept.
TEST_F(BackObjects, MirrorPositionReflectsAboutTheDrawnZ)
{
    Def& d = Definition();
    game_BackObject* object = Add(d, 0.0f, 0.0f, 1.0f);
    C(object).drawOffset[2] = 0.5f;
    const float point[3] = {2.0f, 1.0f, 0.0f};
    float out[3];
    object->GetMirrorPosition(point, out);
    EXPECT_FLOAT_EQ(out[0], 2.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_FLOAT_EQ(out[2], 3.0f);
}

// ---- Sprites ---------------------------------------------------------------------------------

namespace {

// Puts a sprite resource of that name with the action lists into the stage's set; its id.
int32_t AddSprite(gameBGManager& bg, std::vector<std::string>& names, const std::string& name, const std::string& anim)
{
    // The name goes in before loading because its index in this list is the resource id that
    // definitions refer to, and the function returns that index.
    names.push_back(name);
    std::vector<uint8_t> package;
    std::string error;
    // The action list is packed under a file name built from the resource name, which ties the
    // package entry to the name passed to LoadResource.
    content_tools::PackageEntry entry{"obj_" + name + "_anim.json", std::vector<uint8_t>(anim.begin(), anim.end())};
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(content_tools::BuildPackage({entry}, content_tools::PackageOptions(), package, &error)) << error;
    bg.Get2DResources()->LoadResource(names, name, package.data(), static_cast<uint32_t>(package.size()), false);
    return static_cast<int32_t>(names.size()) - 1;
}

// Four lists for the sprite tests. A numeric Loop counts repeats after the first play, so "0"
// plays once and "2" three times; an image with Frame n is shown for n + 1 frames. "gone" uses the
// same image as "hit".
const char* const kSignAnim = R"({"ObjList": [
    {"Name": "normal", "Loop": "TRUE", "AnimData": [{"Image": "sign_a", "Frame": 3}]},
    {"Name": "hit", "Loop": "0", "AnimData": [{"Image": "sign_hit", "Frame": 1}], "NextAction": "normal"},
    {"Name": "kick", "Loop": "TRUE", "AnimMove": [60, 0, 0], "AnimData": [{"Image": "sign_kick", "Frame": 1}]},
    {"Name": "gone", "Loop": "2", "AnimData": [{"Image": "sign_hit", "Frame": 0}], "IsDeleteByEndAnim": 1}]})";

// Records what the in-game renderer is asked to draw.
class DrawLog : public game_CharacterSpriteRenderer {
public:
    void DrawCharacterSprite(gameCharacter*, TextureHandleList*, game_MainCameraManager*) override {}
    void DrawCharacterSpriteKivtan(gameCharacter*, TextureHandleList*, game_MainCameraManager*) override {}
    void DrawCharacterScreenSprite(gameCharacter*, TextureHandleList*, game_MainCameraManager*) override {}
    // The three kinds of request that back objects make go into one list, so a test can compare
    // both the order and the renderer call used. Character draws are ignored.
    void DrawModel(const InGameModelDraw& request) override { Add("model", request.layer, request.colour); }
    void DrawSpriteImage(const InGameSpriteDraw& request) override { Add("image", request.layer, request.colour); }
    void DrawSpriteFromList(const InGameSpriteDraw& request) override { Add("list", request.layer, request.colour); }
    // Writes call, layer and colour as one text line, the colour as eight hex digits with the
    // opacity first.
    void Add(const char* what, int32_t layer, uint32_t colour)
    {
        char line[64];
        std::snprintf(line, sizeof line, "%s %d %08X", what, layer, colour);
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

}  // namespace

// An untouched sprite plays the list named "normal", and its facing comes from the definition's
// first direction: the default of 180 faces -x, 270 faces +x.
TEST_F(BackObjects, ASpriteStartsOnNormalFacingByItsFirstDirection)
{
    Def& d = Box(2.0f, Def::kWordRepeat);
    d.resourceIndex = AddSprite(*bg, names, "sign", kSignAnim);
    game_BackObject* left = Add(d);
    EXPECT_FALSE(left->IsFacingPositiveX());   // 180 degrees
    EXPECT_EQ(left->GetCurrentEntry()->name, std::string("sign_a.hip"));
    EXPECT_TRUE(left->IsDrawable());
    EXPECT_EQ(left->GetActionId(), 255);
    Def& right = Box(2.0f, Def::kWordRepeat);
    right.resourceIndex = d.resourceIndex;
    right.firstDirection = 270.0f;
    EXPECT_TRUE(Add(right)->IsFacingPositiveX());
}

// The reaction list depends on who hits: HitAction2 for an attacking character, otherwise
// HitAction1. When the "hit" list ends, NextAction leads back to "normal", which also clears the
// hit state.
TEST_F(BackObjects, ASpriteHitPlaysItsHitActionOrTheOffenceActionAndReturnsToNormal)
{
    Def& d = Box(2.0f, Def::kWordCheckOffence);
    d.resourceIndex = AddSprite(*bg, names, "sign", kSignAnim);
    std::snprintf(d.hitAction2.name, sizeof d.hitAction2.name, "kick");
    d.hitAction2.present = 1;
    game_BackObject* object = Add(d);
    // A triggered hit has no attacker, so HitAction2 is not chosen although it is filled in.
    object->TriggerHit();
    objects.Update();
    EXPECT_EQ(object->GetCurrentEntry()->name, std::string("sign_hit.hip"));   // HitAction1 empty: "hit"
    // "hit" shows 2 frames, then "normal" resets the hit state (with the touch lock).
    objects.Update();
    EXPECT_EQ(object->GetCurrentEntry()->name, std::string("sign_a.hip"));
    EXPECT_FALSE(HitActive(object));
    EXPECT_EQ(C(object).hitCountdown, -1);
    EXPECT_TRUE(C(object).Has(Control::kTouchLock));

    // An attacking character: HitAction2, whose move is mirrored while facing -x.
    objects.Update();   // nobody touches: the lock goes
    Place(0, 0.0f, 0.0f, 0.0f);
    rig->Character(0)->GetWork()->action = 11;
    objects.Update();
    EXPECT_EQ(object->GetCurrentEntry()->name, std::string("sign_kick.hip"));
    // Taken after the hit frame so that the comparison covers exactly one later step: 60 per
    // second is 1 a frame, negative because the sprite faces -x.
    const float x = object->GetPosition()[0];
    objects.Update();
    EXPECT_FLOAT_EQ(object->GetPosition()[0], x - 1.0f);
}

// With CheckOffenceInArea the attack is looked for during a running hit too, so a character who
// touches first and attacks afterwards still switches the sprite to HitAction2.
TEST_F(BackObjects, CheckOffenceInAreaKeepsTheOffenceActionWhileHitActive)
{
    Def& d = Box(2.0f, Def::kWordCheckOffenceInArea | Def::kWordRepeat);
    d.resourceIndex = AddSprite(*bg, names, "sign", kSignAnim);
    std::snprintf(d.hitAction1.name, sizeof d.hitAction1.name, "gone");
    std::snprintf(d.hitAction2.name, sizeof d.hitAction2.name, "kick");
    game_BackObject* object = Add(d);
    Place(0, 0.0f, 0.0f, 0.0f);
    objects.Update();   // a plain touch
    // HitAction1 names "gone", whose image is the same as that of "hit". It takes three frames to
    // end in deletion, so the object still exists in the next update.
    EXPECT_EQ(object->GetCurrentEntry()->name, std::string("sign_hit.hip"));
    ASSERT_TRUE(HitActive(object));
    rig->Character(0)->GetWork()->action = 10;
    objects.Update();
    EXPECT_EQ(object->GetCurrentEntry()->name, std::string("sign_kick.hip"));
}

TEST_F(BackObjects, ASpriteWhoseListEndsWithDeletionIsRemoved)
{
    Def& d = Box(2.0f, Def::kWordRepeat);
    d.resourceIndex = AddSprite(*bg, names, "sign", kSignAnim);
    std::snprintf(d.hitAction1.name, sizeof d.hitAction1.name, "gone");
    game_BackObject* object = Add(d);
    object->TriggerHit();
    int32_t frames = 0;
    // The limit of 20 keeps a sprite that is never deleted from hanging the test. The object
    // pointer is not used past the trigger, as the object goes away in this loop.
    while (objects.GetObjectCount() == 1 && frames < 20) {
        objects.Update();
        ++frames;
    }
    EXPECT_EQ(objects.GetObjectCount(), 0);
    EXPECT_EQ(frames, 3);   // three plays of one frame each (Loop "2"), the first in the hit frame
}

TEST_F(BackObjects, ASpriteWithoutActionEntriesIsNeitherSteppedNorDrawnAndSaysSoOnce)
{
    Def& d = Definition();
    d.resourceIndex = AddSprite(*bg, names, "blank", R"({"ObjList": [{"Name": "normal", "Loop": "0", "AnimData": []}]})");
    std::snprintf(d.objectName, sizeof d.objectName, "blank_prop");
    // Capturing begins before the object is created, so the message is caught whether it comes
    // from creation or from an update; two updates then show that it is not repeated.
    testing::internal::CaptureStderr();
    game_BackObject* object = Add(d);
    objects.Update();
    objects.Update();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "back object \"blank_prop\": no action list entries to play; the sprite is not shown\n");
    EXPECT_FALSE(object->IsDrawable());
    EXPECT_EQ(object->GetImageHandle(), -1);
    DrawLog log;
    hub->SetSpriteRenderer(&log);
    EXPECT_FALSE(object->Draw(nullptr));
    // The hub holds just a pointer to the local log, so it has to be taken out before the log goes
    // out of scope.
    hub->SetSpriteRenderer(nullptr);
    Def& missing = Definition();   // no resource at all
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Add(missing)->IsDrawable());
    testing::internal::GetCapturedStderr();
}

// Drives the rise, the fall-off and the effect's end from a timer that the test sets itself; it
// advances with the time scale and runs just in certain sub-phases.
TEST_F(BackObjects, ConfettiRisesInItsSubPhasesAndKeepsStillOutside)
{
    Def& d = Definition();
    d.flags = Def::kFlagIsConfettiAction;
    d.resourceIndex = AddSprite(*bg, names, "sign", kSignAnim);
    d.hasNormalEffect = 1;
    std::snprintf(d.normalEffect, sizeof d.normalEffect, "confetti");
    game_BackObject* object = Add(d);
    auto* sprite = object->Get2DControl();
    ASSERT_NE(sprite, nullptr);
    // The timer starts somewhere from 0 to 160, so just the range can be checked. The test then
    // sets it to 0 for a known launch frame.
    EXPECT_GE(sprite->confettiTimer, 0.0f);
    EXPECT_LE(sprite->confettiTimer, 160.0f);
    sprite->confettiTimer = 0.0f;
    rig->sequence.subPhase = 3;   // not a confetti sub-phase in Run
    objects.Update();
    EXPECT_FLOAT_EQ(sprite->confettiTimer, 0.0f);
    rig->sequence.subPhase = 5;
    TakeEffects();
    objects.Update();
    EXPECT_EQ(TakeEffects(), Log{"play confetti mirrored"});
    EXPECT_FLOAT_EQ(C(object).velocity[1], 5.0f);
    EXPECT_FLOAT_EQ(rig->sequence.GetTimeScale(), 1.0f);
    objects.Update();
    // Confetti velocity is per frame, not per second: the 5 set at launch moves the object by 5 in
    // the next update, after which the velocity loses 0.0475.
    EXPECT_FLOAT_EQ(object->GetPosition()[1], 5.0f);
    EXPECT_FLOAT_EQ(C(object).velocity[1], 5.0f - 0.0475f);
    // With the two updates before, these make 81 frames at time scale 1, which takes the timer
    // past 80.
    for (int frame = 0; frame < 79; ++frame)
        objects.Update();
    EXPECT_EQ(sprite->confettiEffect, nullptr);   // past 80 the effect stops
    // In the result pose it follows the sequence's time scale.
    rig->sequence.subPhase = 7;
    rig->sequence.SetTimeScale(0.5f);
    sprite->confettiTimer = 0.0f;
    objects.Update();
    EXPECT_FLOAT_EQ(C(object).velocity[1], 3.0f);
    EXPECT_FLOAT_EQ(sprite->confettiSpeed, 0.5f);
    EXPECT_EQ(sprite->confettiFollowsSequence, 1);
    // At half speed the timer gains 0.5 a frame instead of 1, so the whole rise is stretched with
    // the sequence.
    EXPECT_FLOAT_EQ(sprite->confettiTimer, 0.5f);
    rig->sequence.subPhase = 5;
    rig->sequence.SetTimeScale(1.0f);
}

TEST_F(BackObjects, FireworksBurstInTheEatingRaceOpening)
{
    // SetUp has already built a Run game. It is replaced before any definition or object is made,
    // because the objects are to be set up in the new game type.
    Make(kGameTypeDidaz);
    Def& d = Definition();
    d.flags = Def::kFlagDidazFirework;
    d.resourceIndex = AddSprite(*bg, names, "sign", kSignAnim);
    d.hitEffect.present = 1;
    std::snprintf(d.hitEffect.name, sizeof d.hitEffect.name, "burst");
    d.normalEffectMaxFrame = 3;
    game_BackObject* object = Add(d);
    auto* sprite = object->Get2DControl();
    // Set by hand so that the burst falls in the next update instead of at a time chosen by the
    // setup.
    sprite->fireworkTimer = 0.0f;
    rig->sequence.subPhase = 2;
    TakeEffects();
    objects.Update();
    EXPECT_EQ(TakeEffects(), Log{"play burst mirrored"});
    objects.Update();
    EXPECT_EQ(object->GetCurrentEntry()->name, std::string("sign_hit.hip"));
    objects.Update();
    // The fourth update since the burst: the timer passes the maximum of 3 and goes back to 0.
    objects.Update();
    EXPECT_FLOAT_EQ(sprite->fireworkTimer, 0.0f);   // past NormalEffectMaxFrame
    rig->sequence.subPhase = 5;
    objects.Update();
    EXPECT_FLOAT_EQ(sprite->fireworkTimer, 0.0f);   // only in sub-phases 0..2
}

// No Update runs here, so positions and opacities stay as set. The log follows the order of the
// Add calls, one line for each object.
TEST_F(BackObjects, SpritesAndModelsDrawOnTheirLayers)
{
    DrawLog log;
    hub->SetSpriteRenderer(&log);
    Def& d = Definition();
    d.resourceIndex = AddSprite(*bg, names, "sign", kSignAnim);
    Add(d, 0.0f, 0.0f, 0.0f);
    // Depth alone moves this sprite from layer 46 at z = 0 to layer 37.
    Add(d, 0.0f, 0.0f, 3.5f);
    Def& back = Definition();
    back.resourceIndex = d.resourceIndex;
    back.flags = Def::kFlagDrawCharacterBack2D | Def::kFlagDrawLRCharacter;
    // With the two character flags the sprite goes through the list call instead of the image
    // call.
    Add(back);
    Def& front = Definition();
    front.flags = Def::kFlagDrawFront3D;
    // The same definition on both sides of z = 0 gets layer 38 at z = 1 and layer 55 at z = -1.
    Add(front, 0.0f, 0.0f, 1.0f, 1);
    Add(front, 0.0f, 0.0f, -1.0f, 1);
    Def& frontM = Definition();
    frontM.flags = Def::kFlagDrawFront3D | Def::kFlagDrawFront3DM | Def::kFlagPerfectLine;
    game_BackObject* dim = Add(frontM, 0.0f, 0.0f, 0.0f, 1);
    // A PerfectLine model shows its opacity as brightness: 0.5 x 255 gives 7F in the colour parts
    // while the opacity byte stays FF.
    C(dim).alpha = 0.5f;
    Def& plain = Definition();
    game_BackObject* faded = Add(plain, 0.0f, 0.0f, 0.0f, 1);
    // An ordinary model puts it into the opacity byte: 0.25 x 255 = 63.75 becomes 3F and the
    // colour stays white.
    C(faded).alpha = 0.25f;
    for (int32_t i = 0; i < objects.GetObjectCount(); ++i)
        objects.GetObject(i)->Draw(nullptr);
    EXPECT_EQ(log.lines, (Log{"image 46 FFFFFFFF", "image 37 FFFFFFFF", "list 37 FFFFFFFF", "model 38 FFFFFFFF",
                              "model 55 FFFFFFFF", "model 23 FF7F7F7F", "model -1 3FFFFFFF"}));
    // Hidden or off screen: nothing.
    log.lines.clear();
    objects.GetObject(0)->SetDrawable(false);
    // At a camera scale of 0.01 this is screen x 4.0, outside the view.
    objects.GetObject(1)->GetPosition()[0] = 400.0f;
    EXPECT_FALSE(objects.GetObject(0)->Draw(nullptr));
    EXPECT_FALSE(objects.GetObject(1)->Draw(nullptr));
    EXPECT_TRUE(log.lines.empty());
    hub->SetSpriteRenderer(nullptr);
}

// ---- Models ----------------------------------------------------------------------------------

TEST_F(BackObjects, ModelMotionsLoopClampAndPlayBackwards)
{
    Def& d = Definition();
    game_BackObject* object = Add(d, 0, 0, 0, 1);
    auto* model = object->Get3DControl();
    ASSERT_NE(model->GetModel(), nullptr);
    EXPECT_EQ(model->motionFrameCount, 1);
    EXPECT_FALSE(C(object).Has(Control::kMotionPlaying));   // no NormalMotion: it stands
    // The model has no real motion, so frame count, speed and flags are set by hand and each
    // Update then takes a single step of the playback rules.
    model->motionFrameCount = 10;
    model->motionSpeed = 0.75f;
    model->motionFrame = 9.5f;
    C(object).flags |= Control::kMotionPlaying | Control::kMotionLoops;
    objects.Update();
    // 9.5 + 0.75 = 10.25 passes the count of 10, and looping carries the rest over instead of
    // restarting at 0.
    EXPECT_FLOAT_EQ(model->motionFrame, 0.25f);
    C(object).flags &= ~Control::kMotionLoops;
    model->motionFrame = 9.5f;
    objects.Update();
    // Without the loop flag the same step stops at the last frame, count - 1. The playing flag
    // stays set, which is why setting the loop flag alone is enough further down.
    EXPECT_FLOAT_EQ(model->motionFrame, 9.0f);
    model->motionSpeed = -1.0f;
    model->motionFrame = 0.5f;
    objects.Update();
    EXPECT_FLOAT_EQ(model->motionFrame, 0.0f);
    C(object).flags |= Control::kMotionLoops;
    objects.Update();
    // Backwards from 0 the frame becomes -1, and adding the count of 10 gives 9.
    EXPECT_FLOAT_EQ(model->motionFrame, 9.0f);
    // Off screen the motion stands.
    object->GetPosition()[0] = 400.0f;
    objects.Update();
    EXPECT_FLOAT_EQ(model->motionFrame, 9.0f);
}

// A hit motion starts just where the running motion permits it: at once if the frame is before one
// of the reset points, otherwise after the loop has come round.
TEST_F(BackObjects, HitMotionWaitsForAResetPoint)
{
    Def& d = Box(2.0f, Def::kWordRepeat);
    d.hitMotion.present = 1;
    std::snprintf(d.hitMotion.name, sizeof d.hitMotion.name, "break");
    d.hitMotionSpeed = 2.0f;
    d.hitMotionResetPoints = {10, 40};
    game_BackObject* object = Add(d, 0, 0, 0, 1);
    auto* model = object->Get3DControl();
    model->motionFrameCount = 60;
    model->motionSpeed = 1.0f;
    C(object).flags |= Control::kMotionPlaying | Control::kMotionLoops;
    model->motionFrame = 25.0f;
    object->TriggerHit();
    objects.Update();   // 25 - 40 < 0.05: at once
    EXPECT_FALSE(C(object).Has(Control::kHitMotionPending));
    // The hit motion starts from 0 and is already advanced by its speed of 2 in the same update.
    EXPECT_FLOAT_EQ(model->motionFrame, 2.0f);
    EXPECT_FLOAT_EQ(model->motionSpeed, 2.0f);
    EXPECT_FALSE(C(object).Has(Control::kMotionLoops));

    C(object).ResetHitState();
    C(object).flags |= Control::kMotionPlaying | Control::kMotionLoops;
    model->motionSpeed = 1.0f;
    // 45 is past both 10 and 40, so the request has to wait. The update below moves the motion to
    // 46.
    model->motionFrame = 45.0f;
    object->TriggerHit();
    objects.Update();
    EXPECT_TRUE(C(object).Has(Control::kHitMotionPending));
    int32_t frames = 0;
    while (C(object).Has(Control::kHitMotionPending) && frames < 100) {
        objects.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 15);   // 46..59 are past both points; the loop's return to 0 plays it
}

// A gate number holds slot and kind as kind x 4 + slot. A kind-0 gate follows its player's action:
// 88 starts it, 90 holds it ready to run backwards, and 91 lets it run.
TEST_F(BackObjects, StartGatesFollowTheirPlayersActions)
{
    Def& gate = Definition();
    gate.startGate = 1;   // slot 1, kind 0
    gate.hitMotion.present = 1;
    std::snprintf(gate.hitMotion.name, sizeof gate.hitMotion.name, "open");
    game_BackObject* object = Add(gate, 0, 0, 0, 1);
    auto* model = object->Get3DControl();
    EXPECT_EQ(model->FindGatePlayer(), 1);   // four take part: slot 1 is player 1
    model->motionFrameCount = 20;
    TakeSounds();
    SetAction(1, 88);
    objects.Update();
    EXPECT_EQ(model->gateStarted, 1);
    EXPECT_TRUE(C(object).Has(Control::kMotionPlaying));
    EXPECT_TRUE(TakeSounds().empty());   // only slot 0 sounds
    SetAction(1, 90);
    objects.Update();
    EXPECT_EQ(model->gateReversed, 1);
    // The reversal is prepared while the motion stands still; it begins to move just with action
    // 91.
    EXPECT_FLOAT_EQ(model->motionSpeed, -0.75f);
    EXPECT_FALSE(C(object).Has(Control::kMotionPlaying));
    SetAction(1, 91);
    objects.Update();
    EXPECT_EQ(model->gateDone, 1);
    EXPECT_TRUE(C(object).Has(Control::kMotionPlaying));
    EXPECT_EQ(TakeSounds(), Log{"se 50"});

    Def& signal = Definition();
    signal.startGate = 4;   // slot 0, kind 1
    game_BackObject* light = Add(signal, 0, 0, 0, 1);
    rig->sequence.subPhase = 4;
    // A kind-1 gate listens to the sequence's countdown instead of a player: 9 is one too early, 8
    // sets it off.
    rig->sequence.GetState()->countdown = 9;
    objects.Update();
    EXPECT_EQ(light->Get3DControl()->gateDone, 0);
    rig->sequence.GetState()->countdown = 8;
    objects.Update();
    EXPECT_EQ(light->Get3DControl()->gateDone, 1);
    EXPECT_EQ(TakeSounds(), Log{"se 49"});
    rig->sequence.subPhase = 5;
}

// With two players slot 0 has no owner and slots 1 and 2 belong to players 0 and 1, whereas with
// four players slot 1 is player 1.
TEST_F(BackObjects, WithTwoPlayersGateSlotsCountFromOne)
{
    RigSetup setup;
    // Empty codes leave two places without a character. The environment is rebuilt by hand here
    // because Make takes just the game type, and in the same order as there.
    setup.codes[2] = setup.codes[3] = "";
    objects.ClearAll();
    hub->SetBGManager(nullptr);
    bg.reset();
    rig.reset();
    rig = std::make_unique<CharacterRig>(setup);
    ASSERT_TRUE(rig->Ok()) << rig->Error();
    bg = std::make_unique<gameBGManager>();
    bg->Init();
    hub->SetBGManager(bg.get());
    int32_t owners[3] = {};
    for (int32_t slot = 0; slot < 3; ++slot) {
        Def& gate = Definition();
        gate.startGate = slot;
        owners[slot] = Add(gate, 0, 0, 0, 1)->Get3DControl()->FindGatePlayer();
    }
    EXPECT_EQ(owners[0], -1);
    EXPECT_EQ(owners[1], 0);
    EXPECT_EQ(owners[2], 1);
    // A kind-2 gate of a slot without a character makes no model and stands still.
    Def& lane = Definition();
    lane.startGate = 8 + 3;
    game_BackObject* empty = Add(lane, 0, 0, 5.0f, 1);
    EXPECT_EQ(empty->GetModel(), nullptr);
    // The object has no model now, so this update also shows that stepping it copes with the null
    // pointer.
    objects.Update();
    // With a character the gate moves back along the lanes by the player's place.
    Def& near = Definition();
    near.startGate = 8 + 1;
    game_BackObject* placed = Add(near, 0, 0, 5.0f, 1);
    EXPECT_NE(placed->GetModel(), nullptr);
    // One place back along the lanes, 5 - 1.25 = 3.75.
    EXPECT_FLOAT_EQ(placed->GetPosition()[2], 5.0f - 1.25f * (1 + 1 - 1));
}
