// The in-game effect pool: serials, the full pool, deferred spawns, frame timing, chains,
// fixed values, caller-set values, flips, hit settings, the hub's handles, the clear at a
// rule's end, and the data faults (names missing from the table, records without a picture).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../Draw/DrawTestSupport.h"
#include "support/CharacterFakes.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Drives a game_EffectManager over a small JSON table and watches its pool through serials, slots
// and object states. Play starts an effect and returns its serial, while Spawn goes through a
// request and returns a handle; both name objects in the same pool. Update then flushes queued
// child spawns, advances timers and frames, follows chains and runs down hit frames. The fixture
// copies the table into this file buffer before Setup, and no call passes the buffer's number to
// the manager, so the two must agree on it.
constexpr uint32_t kTableBuffer = 160;

// The table the tests play: "three" shows one picture for 3 updates; "spawner" spawns
// "three" from its first (command) frame; "selfchain" chains to itself; "scaled" has two
// frames of different scales; "commands" has no picture at all; "badchain" chains to a
// name the table lacks; "bonded" carries the Bond key; "unstopped" plays on while the world
// stands still.
constexpr const char* kTable = R"({
  "PaletteItemOffset": 0,
  "EffectList": [
    {"EffectName": "three", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 3}]},
    {"EffectName": "spawner", "PaletteID": -1, "AnimData": [
        {"Image": "three", "Frame": 0, "Effect": true}, {"Image": "fx_b", "Frame": 5}]},
    {"EffectName": "selfchain", "PaletteID": -1, "AnimData": [
        {"Image": "fx_a", "Frame": 2}, {"Image": "selfchain", "Frame": 0, "Effect": true, "Chain": true}]},
    {"EffectName": "scaled", "PaletteID": -1, "AnimData": [
        {"Image": "fx_a", "Frame": 1, "Scale": 20000}, {"Image": "fx_b", "Frame": 1, "Scale": 5000},
        {"Image": "scaled", "Frame": 0, "Effect": true, "Chain": true}]},
    {"EffectName": "commands", "PaletteID": -1, "AnimData": [{"Image": "three", "Frame": 0, "Effect": true}]},
    {"EffectName": "badchain", "PaletteID": -1, "AnimData": [
        {"Image": "fx_a", "Frame": 1}, {"Image": "nowhere", "Frame": 0, "Effect": true, "Chain": true}]},
    {"EffectName": "bonded", "PaletteID": -1, "AnimData": [{"Image": "beam", "Frame": 9, "Bond": 1}]},
    {"EffectName": "unstopped", "PaletteID": -1, "IgnoreWorldStop": 1, "AnimData": [{"Image": "fx_a", "Frame": 3}]}
  ]
})";

// Gives each test its own manager, so serials and slots start afresh. The hub is shared, and
// TearDown has to detach the manager from it.
class EffectManagerTest : public drawtest::DrawTest {
protected:
    void SetUp() override
    {
        drawtest::DrawTest::SetUp();
        QX_ResetReportLogForTests();
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        // The length leaves out the terminating zero, so the buffer holds exactly the JSON text.
        const size_t n = std::strlen(kTable);
        // If this fails, the test body is skipped but TearDown still runs.
        ASSERT_EQ(buffers.Alloc(kTableBuffer, static_cast<int32_t>(n)), 1);
        std::memcpy(buffers.GetBuffer(kTableBuffer), kTable, n);
        effects_.Setup(nullptr, nullptr);
        hub_->SetEffectManager(&effects_);
    }
    void TearDown() override
    {
        // Undone in reverse order: the hub lets go of the manager first, since it outlives this
        // fixture and would keep a pointer to a destroyed member.
        hub_->SetEffectManager(nullptr);
        effects_.Release();
        FileBufferTable::GetInstance().Free(kTableBuffer);
        QX_ResetReportLogForTests();
        drawtest::DrawTest::TearDown();
    }
    // Returns the serial, or 0 when nothing was started, as with a full pool, a name missing from
    // the table or a record without a picture. Flip, attach kind and screen space are left at 0.
    int32_t Play(const char* name, float x = 0.0f, float scale = 1.0f)
    {
        const float at[3] = {x, 0.0f, 0.0f};
        return effects_.Play(name, at, 0, 0, 0, nullptr, 0, scale, 0, 0);
    }
    // An effect spawned as the hub spawns it: its handle.
    EffectObjectBase* Spawn(const char* name, const float at[3])
    {
        // Only the name and position are set; the other request fields keep their defaults.
        EffectSpawnRequest request;
        request.name = name;
        request.position = at;
        return effects_.SpawnEffect(request);
    }
    int32_t ActiveCount()
    {
        int32_t n = 0;
        // Scans the whole pool, because a stopped effect can leave a gap between active slots.
        for (int32_t i = 0; i < game_EffectManager::kPoolSize; ++i)
            n += effects_.GetObjectAt(i)->IsActive() ? 1 : 0;
        return n;
    }
    int32_t ActiveNamed(const char* name)
    {
        int32_t n = 0;
        for (int32_t i = 0; i < game_EffectManager::kPoolSize; ++i) {
            game_EffectObject* o = effects_.GetObjectAt(i);
            // Groups as (active and same name) ? 1 : 0, so the name is compared only for an active
            // slot.
            n += o->IsActive() && std::strcmp(o->GetState()->name, name) == 0 ? 1 : 0;
        }
        return n;
    }

    game_MainGameCommon* hub_ = game_MainGameCommon::GetInstance();
    game_EffectManager effects_;
};

TEST_F(EffectManagerTest, SerialsStartAt65536AndCountUp)
{
    EXPECT_EQ(Play("three"), game_EffectManager::kFirstSerial);
    EXPECT_EQ(Play("three"), game_EffectManager::kFirstSerial + 1);
    EXPECT_NE(effects_.FindEffectOf(65536), nullptr);
    // No effect has serial 0, which is why Play can return it to mean that nothing started.
    EXPECT_EQ(effects_.FindEffectOf(0), nullptr);
}

TEST_F(EffectManagerTest, AFullPoolStartsNothingUntilASlotFrees)
{
    int32_t first = 0;
    for (int32_t i = 0; i < game_EffectManager::kPoolSize; ++i) {
        const int32_t serial = Play("three");
        ASSERT_NE(serial, 0) << "play " << i;
        // Remembers the sixth effect. The check on slot 5 below relies on an empty pool being
        // filled in index order.
        if (i == 5)
            first = serial;
    }
    EXPECT_EQ(Play("three"), 0);
    // The stop takes effect at once: the slot is free for the next Play without an Update in
    // between.
    effects_.StopOf(first);
    EXPECT_EQ(effects_.FindEffectOf(first), nullptr);
    const int32_t next = Play("three");
    ASSERT_NE(next, 0);
    EXPECT_EQ(effects_.GetObjectAt(5)->GetState()->serial, next) << "the freed slot is taken";
}

TEST_F(EffectManagerTest, ACommandFrameSpawnsItsChildAtTheNextUpdate)
{
    const int32_t parent = Play("spawner");
    ASSERT_NE(parent, 0);
    // Frame 0 is the command that spawns "three". Play runs past it to the first frame with a
    // picture, so the effect starts at index 1.
    EXPECT_EQ(effects_.FindEffectOf(parent)->GetState()->frameIndex, 1) << "starts on its first picture";
    EXPECT_EQ(ActiveNamed("three"), 0) << "the spawn waits in the queue";
    effects_.Update();
    EXPECT_EQ(ActiveNamed("three"), 1);
    game_EffectObject* child = nullptr;
    for (int32_t i = 0; i < game_EffectManager::kPoolSize && child == nullptr; ++i)
        if (effects_.GetObjectAt(i)->IsActive() && std::strcmp(effects_.GetObjectAt(i)->GetState()->name, "three") == 0)
            child = effects_.GetObjectAt(i);
    ASSERT_NE(child, nullptr);
    // The child takes its number from the same counter as Play, directly after its parent.
    EXPECT_EQ(child->GetState()->serial, parent + 1);
    // Flushed before the step of the same update: the child was stepped once.
    EXPECT_FLOAT_EQ(child->GetState()->timer, 1.0f);
    EXPECT_EQ(child->GetState()->colour, 0xFFFFFFFFu);
    EXPECT_TRUE(child->TestFlags(kEffectFlagColourFixed)) << "a child keeps the parent's colour for good";
}

TEST_F(EffectManagerTest, AFrameOfThreeEndsOnTheThirdStepAtSpeedOneAndTheSixthAtHalf)
{
    for (const float speed : {1.0f, 0.5f}) {
        const int32_t serial = Play("three");
        if (speed != 1.0f)
            effects_.SetSpeedOf(serial, speed);
        // The timer grows by the speed at each step and the frame lasts 3: at 1.0 it runs 1, 2, 3,
        // and at 0.5 it needs six steps to reach 3.0.
        const int32_t expected = speed == 1.0f ? 3 : 6;
        int32_t steps = 0;
        // The limit of 20 turns an effect that does not end into a failed check instead of an
        // endless loop.
        while (effects_.FindEffectOf(serial) != nullptr && steps < 20) {
            effects_.Update();
            ++steps;
        }
        EXPECT_EQ(steps, expected) << "speed " << speed;
    }
}

TEST_F(EffectManagerTest, ASelfChainRestartsFromItsFirstFrame)
{
    const int32_t serial = Play("selfchain");
    // The picture lasts two updates, so seven updates take the effect through its chain more than
    // once.
    for (int32_t i = 0; i < 7; ++i)
        effects_.Update();
    game_EffectObject* o = effects_.FindEffectOf(serial);
    ASSERT_NE(o, nullptr) << "a chain keeps the effect and its serial";
    EXPECT_EQ(o->GetState()->frameIndex, 0);
    EXPECT_FALSE(o->TestFlags(kEffectFlagChangeRequested));
}

TEST_F(EffectManagerTest, AFixedScaleOutlivesFramesAndChains)
{
    const int32_t free = Play("scaled");
    // The table's Scale counts in ten-thousandths: 20000 gives 2.0 here, and the second frame's
    // 5000 would give 0.5.
    EXPECT_FLOAT_EQ(effects_.FindEffectOf(free)->GetState()->scale, 2.0f);
    const int32_t fixed = Play("scaled", 0.0f, 3.0f);
    EXPECT_TRUE(effects_.FindEffectOf(fixed)->TestFlags(kEffectFlagScaleFixed));
    // With frames of one update each, five updates cover both frames and the chain back to the
    // start, the places where a scale from the table could replace the fixed one.
    for (int32_t i = 0; i < 5; ++i) {
        effects_.Update();
        EXPECT_FLOAT_EQ(effects_.FindEffectOf(fixed)->GetState()->scale, 3.0f) << "update " << i;
    }
    EXPECT_FALSE(effects_.FindEffectOf(free)->TestFlags(kEffectFlagScaleFixed)) << "scale 1.0 fixes nothing";
}

TEST_F(EffectManagerTest, SetFlipOfNegatesXOnlyWhenTheFlipChanges)
{
    const float at[3] = {2.0f, 0.0f, 0.0f};
    // Spawned already flipped, so asking for the same flip again must leave x at 2.0. The plain
    // effect below goes from 0 to 1 and has its x turned to -2.0.
    const int32_t flipped = effects_.Play("three", at, 1, 0, 0, nullptr, 0, 1.0f, 0, 0);
    effects_.SetFlipOf(flipped, 1);
    EXPECT_FLOAT_EQ(effects_.FindEffectOf(flipped)->GetState()->position[0], 2.0f);
    const int32_t plain = Play("three", 2.0f);
    effects_.SetFlipOf(plain, 1);
    EXPECT_FLOAT_EQ(effects_.FindEffectOf(plain)->GetState()->position[0], -2.0f);
    EXPECT_TRUE(effects_.FindEffectOf(plain)->TestFlags(kEffectFlagFlip));
}

TEST_F(EffectManagerTest, HitSettingsCountAndRunOut)
{
    // "bonded" shows its picture for nine updates, so in this test the hit settings run out while
    // the effects themselves play on.
    const int32_t a = Play("bonded"), b = Play("bonded");
    const float point[3] = {1.0f, 2.0f, 3.0f};
    // Shape 1 at the point, for 2 frames, with hit value 7.
    effects_.SetHitOf(a, 1, point, 2, 7, nullptr);
    effects_.SetHitReactionBOf(b, 3, point, 5, 0, 9, nullptr);
    EXPECT_EQ(effects_.CountHitEffects(), 2);
    // Hit effects are counted in pool order, so index 0 is the one started first.
    EXPECT_EQ(effects_.GetHitEffect(0), effects_.FindEffectOf(a));
    EXPECT_TRUE(effects_.FindEffectOf(a)->TestFlags(kEffectFlagHitShape1));
    EXPECT_EQ(effects_.FindEffectOf(a)->GetState()->hitValue, 7);
    EXPECT_EQ(effects_.FindEffectOf(b)->GetState()->hitCylinder, 1) << "shape 3 is the cylinder";
    EXPECT_TRUE(effects_.FindEffectOf(b)->TestFlags(kEffectFlagHitReactionB));
    effects_.Update();
    effects_.Update();
    EXPECT_EQ(effects_.FindHitEffectOf(a), nullptr) << "two frames of hit are over";
    // The second effect was given 5 frames and is still counted after two updates.
    EXPECT_EQ(effects_.CountHitEffects(), 1);
}

// While a player's focus stops the world, an effect keeps its frame, its timer and its hit
// frames; one whose record ignores the stop plays on and ends on time.
TEST_F(EffectManagerTest, AStoppedWorldHoldsEffectsThatDoNotIgnoreIt)
{
    chara_test::FakeSequence sequence;
    // The fake sequence is a local object, so the hub's own manager is remembered and put back at
    // the end of the test.
    MainGameSequenceManager* saved = hub_->GetSequenceManager();
    hub_->SetSequenceManager(&sequence);
    const int32_t held = Play("three"), free = Play("unstopped");
    const float point[3] = {0.0f, 0.0f, 0.0f};
    effects_.SetHitOf(held, 1, point, 2, 7, nullptr);
    // One step before the stop, so the held timer stands partway through its frame and a reset to
    // zero would show as well.
    effects_.Update();
    // A copy of the state, not a pointer to it, so the later comparison is against the values from
    // before the stop.
    const EffectState before = *effects_.FindEffectOf(held)->GetState();
    sequence.StartFocus(10, 0);
    ASSERT_TRUE(hub_->IsFocusActive());
    // Five updates are more than the two steps "unstopped" still needs, and enough to end "three"
    // as well if the stop did not hold it.
    for (int32_t i = 0; i < 5; ++i)
        effects_.Update();
    const game_EffectObject* o = effects_.FindEffectOf(held);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetState()->frameIndex, before.frameIndex);
    EXPECT_FLOAT_EQ(o->GetState()->timer, before.timer);
    EXPECT_EQ(o->GetState()->hitFrames, before.hitFrames);
    EXPECT_EQ(effects_.FindEffectOf(free), nullptr) << "three frames played through the stop";
    sequence.StartFocus(0, -1);
    // The held effect had taken one of its three steps, so two more finish it.
    effects_.Update();
    effects_.Update();
    EXPECT_EQ(effects_.FindEffectOf(held), nullptr) << "the held effect ends once the world moves again";
    hub_->SetSequenceManager(saved);
}

TEST_F(EffectManagerTest, TheHubsHandlesCarryTheSerial)
{
    const float at[3] = {1.0f, 2.0f, 3.0f};
    EffectObjectBase* handle = Spawn("three", at);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(EffectSerialOf(handle), game_EffectManager::kFirstSerial);
    // The handle is the pool object itself, so a lookup that succeeds gives the same pointer back.
    EXPECT_EQ(effects_.FindActiveEffect(handle), handle);
    StopEffect(handle);
    EXPECT_EQ(effects_.FindActiveEffect(handle), nullptr) << "a kept handle names nothing after the end";
    float out[3];
    EXPECT_FALSE(effects_.GetEffectPosition(handle, out));
}

// The caller-set rotation, size factor and speed and the parameter word, set through the
// hub's handle, hold against the frames that follow (three updates at half speed reach the
// second frame, before the chain restarts the effect at its own speed).
TEST_F(EffectManagerTest, CallerFloatsAndTheParameterWordHoldThroughTheFrames)
{
    const float at[3] = {0.0f, 0.0f, 0.0f};
    EffectObjectBase* handle = Spawn("scaled", at);
    ASSERT_NE(handle, nullptr);
    // The index chooses the value: 0 is the rotation, 1 the size factor and 2 the speed.
    effects_.SetEffectCallerFloat(handle, 0, 30.0f);
    effects_.SetEffectCallerFloat(handle, 1, 2.5f);
    effects_.SetEffectCallerFloat(handle, 2, 0.5f);
    effects_.SetEffectParamInt(handle, 1234);
    for (int32_t i = 0; i < 3; ++i)
        effects_.Update();
    const game_EffectObject* o = effects_.FindEffectOf(EffectSerialOf(handle));
    ASSERT_NE(o, nullptr);
    // At speed 0.5 a frame of one update takes two, so the third update falls within the second
    // frame, whose own scale would be 0.5.
    ASSERT_EQ(o->GetState()->frameIndex, 1) << "on the second frame";
    EXPECT_FLOAT_EQ(o->GetState()->rotateFrom, 30.0f);
    EXPECT_TRUE(o->TestFlags(kEffectFlagRotationFixed));
    EXPECT_FLOAT_EQ(o->GetState()->scale, 2.5f) << "the frames' own scales no longer apply";
    EXPECT_FLOAT_EQ(o->GetState()->speed, 0.5f);
    EXPECT_TRUE(o->TestFlags(kEffectFlagSpeedFixed));
    EXPECT_EQ(effects_.GetEffectParamWord(handle), 1234);
    EXPECT_TRUE(o->TestFlags(kEffectFlagParam));
}

TEST_F(EffectManagerTest, ANameMissingFromTheTablePlaysAsParticleData)
{
    // The result is 0 because no pool object is used; the count below confirms that no slot stays
    // taken.
    EXPECT_EQ(Play("not_in_table"), 0);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(EffectManagerTest, AMissingChainTargetEndsTheEffect)
{
    const int32_t serial = Play("badchain");
    // The only picture lasts one update, so this step reaches the chain to the missing name.
    effects_.Update();
    EXPECT_EQ(effects_.FindEffectOf(serial), nullptr);
    const int32_t other = Play("three");
    // Asking for a missing animation directly ends the effect within the call, with no Update
    // needed.
    effects_.ChangeAnimation(other, "nowhere", 0);
    EXPECT_EQ(effects_.FindEffectOf(other), nullptr) << "a missing animation ends the effect";
}

TEST_F(EffectManagerTest, ARecordWithoutAPictureEndsAtOnce)
{
    // The record holds nothing but a spawn command, so running past commands finds no picture to
    // start on.
    EXPECT_EQ(Play("commands"), 0);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(EffectManagerTest, ClearAllFreesEverySlot)
{
    for (int32_t i = 0; i < 4; ++i)
        Play("three");
    effects_.ClearAll();
    EXPECT_EQ(ActiveCount(), 0);
    // Four serials were handed out before the clear. The next is the first plus 4, so clearing
    // empties the slots but does not reset the counter, and an old serial cannot name a new
    // effect.
    EXPECT_EQ(Play("three"), game_EffectManager::kFirstSerial + 4) << "serials are never reused";
}

} // namespace
