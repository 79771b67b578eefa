// The result stage's effects: frame timing at both speeds, loops and stops, chains, fixed
// values, the follow-up mark and its queue, serial handles, the full pool and the data
// faults (names missing from the table, chains to missing effects, records without a
// picture), then the draws recorded: sizes, anchors, the clamp, the swinging rotation and a
// bonded beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "../Scene/Draw/DrawTestSupport.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Result/ResultEffectDraw.h"
#include "TZSrc/Result/ResultEffectManager.h"
#include "TZSrc/Result/ResultEffectObject.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "support/MatchSpriteCamera.h"
#include "support/ReportFolder.h"

namespace {

// The manager reads its effect table from this file buffer, so the fixture has to fill it before
// Init and may free it only after Release.
constexpr uint32_t kTableBuffer = ResultEffectManager::kEffectTableBuffer;
// Differs from the white 0xFFFFFFFF that a follow-up without a fixed colour starts with, so an
// inherited colour cannot be mistaken for the default one.
constexpr uint32_t kHalfRed = 0x80FF0000u;

// "two" shows frames of 3 and 2 updates; "loop" has one frame (the tests set the loop flag); "A" chains into "B" from
// its last frame; "zero" has a frame of Frame 0; "parent" hands "two" over from its last
// frame; "early" reaches its Effect frame before its last picture; "events" holds Effect
// frames only; "badchain" chains to a name the table lacks; "img" is a 64 x 32 picture
// without draw size; "clamp" clamps; "swing" turns from 0 to 90 and back over 30 updates;
// "beam" is bonded with a Size; "gap" is bonded over pieces 0 and 2 only (no "gap1");
// "flat" is a screen effect; "empty" draws a zero-size image.
constexpr const char* kTable = R"({
  "PaletteItemOffset": 0,
  "EffectList": [
    {"EffectName": "two", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 3}, {"Image": "fx_b", "Frame": 2}]},
    {"EffectName": "loop", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 2}]},
    {"EffectName": "A", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 2}, {"Image": "B", "Frame": 0, "Effect": true, "Chain": true}]},
    {"EffectName": "B", "PaletteID": -1, "AnimData": [{"Image": "fx_b", "Frame": 4}]},
    {"EffectName": "zero", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 0}, {"Image": "fx_b", "Frame": 3}]},
    {"EffectName": "parent", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 2}, {"Image": "two", "Frame": 0, "Effect": true}]},
    {"EffectName": "early", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 1}, {"Image": "two", "Frame": 0, "Effect": true}, {"Image": "fx_b", "Frame": 1}]},
    {"EffectName": "events", "PaletteID": -1, "AnimData": [{"Image": "two", "Frame": 0, "Effect": true}]},
    {"EffectName": "badchain", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 1}, {"Image": "nowhere", "Frame": 0, "Effect": true, "Chain": true}]},
    {"EffectName": "img", "PaletteID": -1, "AnimData": [{"Image": "fx_img", "Frame": 100, "CentralAxis": "Center"}]},
    {"EffectName": "img_tl", "PaletteID": -1, "AnimData": [{"Image": "fx_img", "Frame": 100, "CentralAxis": "TopLeft"}]},
    {"EffectName": "img_b", "PaletteID": -1, "AnimData": [{"Image": "fx_img", "Frame": 100}]},
    {"EffectName": "clamp", "PaletteID": -1, "AnimData": [{"Image": "fx_img", "Frame": 100, "CentralAxis": "BottomCenter", "ClampEffect": true, "Scale": 5000}]},
    {"EffectName": "swing", "PaletteID": -1, "AnimData": [{"Image": "fx_img", "Frame": 30, "CentralAxis": "Center", "Rotate": [0, 90]}]},
    {"EffectName": "beam", "PaletteID": -1, "AnimData": [{"Image": "beam", "Frame": 100, "CentralAxis": "BottomLeft", "Bond": 1, "Size": {"x": 20000, "y": 0}}]},
    {"EffectName": "gap", "PaletteID": -1, "AnimData": [{"Image": "gap", "Frame": 100, "CentralAxis": "BottomLeft", "Bond": 1}]},
    {"EffectName": "flat", "PaletteID": -1, "AnimData": [{"Image": "fx_img", "Frame": 100, "CentralAxis": "TopLeft", "ScreenTex": true}]},
    {"EffectName": "empty", "PaletteID": -1, "AnimData": [{"Image": "fx_empty", "Frame": 100}]}
  ]
})";

// The recorded sprites' corners (1280 x 720) and UVs.
struct Quad {
    // Corners keep the order in which the draw recorded them; the rotation test relies on index 0
    // being the top-left corner of an unturned quad.
    float x[4], y[4], u[4], v[4];
    int32_t shader;
    uint32_t layer, flags, colour;
    // Taken from the extremes of all four corners, so corner order and mirroring do not matter.
    // For a turned quad this is the bounding box: 52.8 x 26.4 turned by 90 degrees measures 26.4
    // wide.
    float Width() const { return *std::max_element(x, x + 4) - *std::min_element(x, x + 4); }
    float Height() const { return *std::max_element(y, y + 4) - *std::min_element(y, y + 4); }
};

// Empties the command record and returns its sprites in the order they were drawn, so a second
// call without a draw in between returns nothing. Other kinds of command are dropped, and a size
// check on the result therefore counts sprites only.
std::vector<Quad> TakeQuads()
{
    std::vector<Quad> out;
    for (const drawtest::RecordedCommand& c : drawtest::TakeCommands()) {
        Quad q{};
        RC_SpriteHead head{};
        if (c.id == QX_RC_SPRITE3D) {
            const RC_Sprite3D s = c.As<RC_Sprite3D>();
            head = s.head;
            // A world sprite stores three floats per corner and two per UV: corner 2 is read from
            // corners[6] and corners[7], its UV from uv[4] and uv[5]. The depth in corners[8] is
            // left out.
            for (int i = 0; i < 4; ++i)
                q.x[i] = s.corners[3 * i], q.y[i] = s.corners[3 * i + 1], q.u[i] = s.uv[2 * i], q.v[i] = s.uv[2 * i + 1];
        } else if (c.id == QX_RC_SCREEN_SPRITE) {
            // A screen sprite has no depth, so its corners lie two floats apart instead of three;
            // corner 2 starts at corners[4].
            const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
            head = s.head;
            for (int i = 0; i < 4; ++i)
                q.x[i] = s.corners[2 * i], q.y[i] = s.corners[2 * i + 1], q.u[i] = s.uv[2 * i], q.v[i] = s.uv[2 * i + 1];
        } else {
            continue;
        }
        q.shader = head.shader;
        q.layer = head.layer;
        q.flags = head.flags;
        q.colour = head.colour0;
        out.push_back(q);
    }
    return out;
}

class ResultEffectTest : public drawtest::DrawTest {
protected:
    void SetUp() override
    {
        drawtest::DrawTest::SetUp();
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        // strlen leaves out the closing NUL, so exactly the bytes of the JSON text are requested
        // and copied.
        const size_t n = std::strlen(kTable);
        // Fatal on purpose: without the buffer the copy below would have no valid target. A fatal
        // failure in SetUp also makes gtest skip the test body, while TearDown still runs.
        ASSERT_EQ(buffers.Alloc(kTableBuffer, static_cast<int32_t>(n)), 1);
        std::memcpy(buffers.GetBuffer(kTableBuffer), kTable, n);
        // Camera 1 measures sprites at half the scale of camera 0, so an image's pixel size
        // is its size on the screen whatever the distance.
        SetHalfScale(camera_[1]);
        // The 64 x 32 picture covers half of a 128 x 64 sheet in both directions, which is the 0
        // to 0.5 UV window the clamp test starts from. All the names below share this one list, so
        // they differ by name only.
        const int32_t list = drawtest::AddList(128, 64, {{64, 32}});
        // The table names pictures without the .hip ending, and a bonded effect adds the piece
        // number as well: "beam" needs beam0, beam1 and beam2.
        for (const char* name : {"fx_a.hip", "fx_b.hip", "fx_img.hip", "beam0.hip", "beam1.hip", "beam2.hip",
                                 "gap0.hip", "gap2.hip"})
            drawtest::Register(images_, name, list);
        drawtest::Register(images_, "fx_empty.hip", drawtest::AddList(64, 64, {{0, 0}}));
        images_.Finalize();
        effects_.Init(&images_, &camera_manager_);
        // Throws away whatever was recorded during the set-up, so the first TakeQuads of a test
        // sees only that test's own draws.
        TakeQuads();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of the set-up: the effects go first, then the table
        // buffer they were started from, and the base fixture last.
        effects_.Release();
        FileBufferTable::GetInstance().Free(kTableBuffer);
        drawtest::DrawTest::TearDown();
    }
    void SetHalfScale(int32_t handle)
    {
        // Only the x and y scales are halved; there is no translation and the last row and column
        // are those of the identity. A point with w 1 therefore keeps w 1, and no perspective
        // divide changes the size with depth.
        QX_CCamera* c = CameraManager::GetInstance()->GetCamera(handle);
        const float m[16] = {drawtest::kA / 2, 0, 0, 0, 0, drawtest::kB / 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        std::copy(m, m + 16, c->viewProjection);
    }
    // Starts an effect with neutral arguments, at the world origin unless a position is given.
    // Returns the handle, or 0 if nothing was started because the name is unknown, the pool is
    // full or the effect has no picture frame.
    int32_t Spawn(const char* name, float scale = 1.0f, const float* at = nullptr)
    {
        const float origin[3] = {0.0f, 0.0f, 0.0f};
        return effects_.Spawn(name, at != nullptr ? at : origin, 0, 0, -1, nullptr, nullptr, scale, 0);
    }
    // Updates until the effect of the handle is gone (at most `limit`); how many it took.
    int32_t UpdatesUntilGone(int32_t handle, int32_t limit = 40)
    {
        // The limit keeps an effect that never ends from hanging the test; the result is then the
        // limit itself, 40 by default. A handle that is already gone gives 0.
        int32_t n = 0;
        while (effects_.Find(handle) != nullptr && n < limit) {
            effects_.Update();
            ++n;
        }
        return n;
    }
    // Walks the pool because a follow-up is started by the manager and its handle never reaches
    // the test. IsActive is asked first, so an ended object does not count whatever name its state
    // holds.
    int32_t CountNamed(const char* name)
    {
        int32_t n = 0;
        for (int32_t i = 0; i < ResultEffectManager::kPoolSize; ++i) {
            ResultEffectObject* o = effects_.GetObjectAt(i);
            n += o->IsActive() && std::strcmp(o->GetState()->name, name) == 0 ? 1 : 0;
        }
        return n;
    }
    // Returns the active object in the lowest slot with this name, or nullptr if there is none, so
    // callers assert on the result before they use it.
    ResultEffectObject* FirstNamed(const char* name)
    {
        for (int32_t i = 0; i < ResultEffectManager::kPoolSize; ++i) {
            ResultEffectObject* o = effects_.GetObjectAt(i);
            if (o->IsActive() && std::strcmp(o->GetState()->name, name) == 0)
                return o;
        }
        return nullptr;
    }

    test_support::ReportFolder reports_;
    // The manager is given the addresses of the image list and the camera manager. Members are
    // destroyed in reverse order of declaration, so effects_ has to stay below both of them to be
    // destroyed first.
    TextureHandleList images_;
    test_support::MatchSpriteCamera camera_manager_;
    ResultEffectManager effects_;
};

// ---- Frames ----------------------------------------------------------------------------------

TEST_F(ResultEffectTest, FramesOfThreeAndTwoEndOnTheFifthUpdateAndTheTenthAtHalfSpeed)
{
    // At speed 1 the frames last 3 + 2 = 5 updates. At 0.5 each update counts for half, so the
    // same five frame units take 5 / 0.5 = 10 updates.
    const int32_t full = Spawn("two");
    EXPECT_EQ(UpdatesUntilGone(full), 5);
    const int32_t half = Spawn("two");
    effects_.SetSpeedOf(half, 0.5f);
    EXPECT_EQ(UpdatesUntilGone(half), 10);
}

TEST_F(ResultEffectTest, ALoopRunsUntilStoppedAndThenReportsAtOnce)
{
    const int32_t handle = Spawn("loop");
    ResultEffectObject* o = effects_.Find(handle);
    ASSERT_NE(o, nullptr);
    // The flag is set on the running object because the table record does not ask for a loop. Its
    // single frame lasts 2 updates, so the 50 steps below pass the wrap-around 25 times. Advance
    // returns 0 while the effect runs and 1 once it has ended.
    o->SetFlags(kEffectFlagLoop);
    for (int32_t i = 0; i < 50; ++i)
        ASSERT_EQ(o->Advance(), 0) << "update " << i;
    o->Stop();
    EXPECT_EQ(o->Advance(), 1);
    EXPECT_FALSE(o->IsActive());
}

TEST_F(ResultEffectTest, AFrameOfZeroStillShowsForOneUpdate)
{
    const int32_t handle = Spawn("zero");
    ResultEffectObject* o = effects_.Find(handle);
    ASSERT_NE(o, nullptr);
    // The index is read before and after a single Advance. Frame 0 is still current right after
    // the spawn, so a zero length neither skips the picture at the start nor holds it for longer
    // than one update.
    EXPECT_EQ(o->GetState()->frameIndex, 0);
    EXPECT_EQ(o->Advance(), 0);
    EXPECT_EQ(o->GetState()->frameIndex, 1);
}

TEST_F(ResultEffectTest, AChainAtTheEndOfARestartsTheObjectWithB)
{
    const int32_t handle = Spawn("A");
    ResultEffectObject* o = effects_.Find(handle);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Advance(), 0);
    // The return value 1 reports the end of A, yet the state already names B. The change flag
    // tells the two cases apart: the manager must carry on with the object instead of freeing it.
    EXPECT_EQ(o->Advance(), 1) << "A ends on its second update";
    EXPECT_STREQ(o->GetState()->name, "B");
    EXPECT_TRUE(o->TestFlags(kEffectFlagChangeRequested));
    // Through the manager: the same object carries on with B under the same handle.
    const int32_t again = Spawn("A");
    effects_.Update();
    effects_.Update();
    ResultEffectObject* b = effects_.Find(again);
    ASSERT_NE(b, nullptr);
    // The manager has answered the request and cleared the flag. The handle stays valid across the
    // change, so a caller holding A's handle now controls B.
    EXPECT_FALSE(b->TestFlags(kEffectFlagChangeRequested));
    EXPECT_EQ(b->GetState()->frameIndex, 0);
    EXPECT_STREQ(b->GetState()->imageName, "fx_b");
    // B still has its full 4 updates left, so the update that made the change used up none of B's
    // time: A and B together take 2 + 4 = 6 updates.
    EXPECT_EQ(UpdatesUntilGone(again), 4);
}

TEST_F(ResultEffectTest, AChainToAMissingEffectStopsTheObject)
{
    const int32_t handle = Spawn("badchain");
    // One update is enough, because the picture before the chain frame lasts only one. The handle
    // must be gone afterwards, and the report must name the effect that was looked for.
    effects_.Update();
    EXPECT_EQ(effects_.Find(handle), nullptr);
    EXPECT_NE(reports_.Log().find("nowhere"), std::string::npos);
}

TEST_F(ResultEffectTest, AColourSetBeforeTheFirstUpdateHoldsForEveryFrame)
{
    const int32_t handle = Spawn("two");
    ResultEffectObject* o = effects_.Find(handle);
    o->SetColour(kHalfRed);
    // Four of the five updates, so the object is still alive at every read. The second frame
    // begins after the third update, which means the colour is checked on both sides of a frame
    // change.
    for (int32_t i = 0; i < 4; ++i) {
        effects_.Update();
        ASSERT_EQ(o->GetState()->colour, kHalfRed) << "update " << i;
    }
    EXPECT_EQ(o->GetState()->frameIndex, 1) << "the second frame took its other values";
}

TEST_F(ResultEffectTest, AnEffectOfEventFramesOnlyEndsAtOnce)
{
    // With no picture to show, the spawn gives 0 just as an unknown name does, and no serial is
    // used up.
    EXPECT_EQ(Spawn("events"), 0);
    EXPECT_EQ(CountNamed("events"), 0);
    EXPECT_EQ(effects_.GetNextSerial(), ResultEffectManager::kFirstSerial) << "no handle was given";
}

// ---- Handles and the pool --------------------------------------------------------------------

TEST_F(ResultEffectTest, SerialsCountOnAcrossClearAll)
{
    // ClearAll empties the slots but leaves the serial counter alone. Slot 0 is taken again under
    // 0x10002, so the old handle 0x10000 can never match the object that now lives there.
    EXPECT_EQ(Spawn("two"), 0x10000);
    EXPECT_EQ(Spawn("two"), 0x10001);
    effects_.ClearAll();
    EXPECT_EQ(effects_.Find(0x10000), nullptr);
    EXPECT_EQ(Spawn("two"), 0x10002);
    EXPECT_EQ(effects_.GetObjectAt(0)->GetSerial(), 0x10002) << "the cleared slot is taken again";
}

TEST_F(ResultEffectTest, AFullPoolStartsNothing)
{
    // No update runs here, so every object keeps its slot although the effect itself lasts just 2
    // updates. The refused spawn must not use a serial either, hence exactly kPoolSize serials
    // have been given out.
    for (int32_t i = 0; i < ResultEffectManager::kPoolSize; ++i)
        ASSERT_NE(Spawn("loop"), 0) << "spawn " << i;
    EXPECT_EQ(Spawn("loop"), 0);
    EXPECT_EQ(effects_.GetNextSerial(), ResultEffectManager::kFirstSerial + ResultEffectManager::kPoolSize);
}

TEST_F(ResultEffectTest, SetSpeedOfAnEndedHandleChangesNothingEvenInTheReusedObject)
{
    const int32_t old = Spawn("two");
    UpdatesUntilGone(old);
    const int32_t reused = Spawn("two");
    // Makes sure the slot really is the one the old handle pointed at; without that, the checks
    // below would prove nothing about reuse.
    ASSERT_EQ(effects_.Find(reused), effects_.GetObjectAt(0));
    effects_.SetSpeedOf(old, 0.25f);
    EXPECT_FLOAT_EQ(effects_.Find(reused)->GetState()->speed, 1.0f);
    EXPECT_FALSE(effects_.Find(reused)->TestFlags(kEffectFlagSpeedFixed));
    // 0 is what a failed spawn returns, and passing it on must be harmless too. The scale call
    // then repeats the stale-handle check for the other setter.
    effects_.SetSpeedOf(0, 0.25f);
    effects_.SetEffectScale(old, 3.0f);
    EXPECT_FALSE(effects_.Find(reused)->TestFlags(kEffectFlagScaleFixed));
}

TEST_F(ResultEffectTest, AScaleWithinOneUnitInTheLastPlaceOfOneStaysFree)
{
    // The literal rounds to the next float above 1, which is 1 + 2^-23. An exact comparison with 1
    // would fix the scale here, so the check has to allow for that one step.
    const int32_t near = Spawn("two", 1.0000001f);
    EXPECT_FALSE(effects_.Find(near)->TestFlags(kEffectFlagScaleFixed));
    const int32_t twice = Spawn("two", 2.0f);
    EXPECT_TRUE(effects_.Find(twice)->TestFlags(kEffectFlagScaleFixed));
    // Three updates bring "two" to its second frame, so the fixed scale has to survive a frame
    // change.
    effects_.Update();
    effects_.Update();
    effects_.Update();
    EXPECT_FLOAT_EQ(effects_.Find(twice)->GetState()->scale, 2.0f);
    // A scale can also be fixed while the effect is running; "near" still has 2 of its 5 updates
    // left.
    effects_.SetEffectScale(near, 0.5f);
    EXPECT_TRUE(effects_.Find(near)->TestFlags(kEffectFlagScaleFixed));
    EXPECT_FLOAT_EQ(effects_.Find(near)->GetState()->scale, 0.5f);
}

TEST_F(ResultEffectTest, ANameMissingFromTheTableGivesNoHandle)
{
    EXPECT_EQ(Spawn("not_an_effect"), 0);
    // The failed lookup comes before a serial is given out, so the counter still stands at its
    // first value.
    EXPECT_EQ(effects_.GetNextSerial(), ResultEffectManager::kFirstSerial);
}

// ---- Follow-ups ------------------------------------------------------------------------------

TEST_F(ResultEffectTest, AFollowUpComesAFrameLaterInTheRequestersColour)
{
    const float at[3] = {1.0f, 2.0f, 3.0f};
    const int32_t parent = Spawn("parent", 1.0f, at);
    effects_.Find(parent)->SetColour(kHalfRed);
    // The picture lasts 2 updates, so the second one reaches the closing Effect frame: the parent
    // ends and its request goes into the queue. The third update starts the child and empties the
    // queue entry.
    effects_.Update();
    effects_.Update();
    EXPECT_EQ(effects_.Find(parent), nullptr) << "the parent ended on its Effect frame";
    EXPECT_EQ(CountNamed("two"), 0) << "the follow-up waits in the queue";
    EXPECT_STREQ(effects_.GetQueueEntry(0)->name, "two");
    effects_.Update();
    ResultEffectObject* child = FirstNamed("two");
    ASSERT_NE(child, nullptr);
    // A queued effect gets its serial when it starts, not when it is requested. Nothing else was
    // spawned in between, so it is the one right after the parent's.
    EXPECT_EQ(child->GetSerial(), parent + 1);
    EXPECT_FLOAT_EQ(child->GetState()->position[1], 2.0f);
    EXPECT_EQ(effects_.GetQueueEntry(0)->name[0], '\0');
    // The colour is read before each update, so the object is never read after the update that may
    // end it. The four reads cover both frames of "two".
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(child->GetState()->colour, kHalfRed) << "update " << i;
        effects_.Update();
    }
}

TEST_F(ResultEffectTest, AFollowUpWithoutFixedValuesIsWhiteAtSpeedOne)
{
    Spawn("parent");
    effects_.Update();
    effects_.Update();
    effects_.Update();
    ResultEffectObject* child = FirstNamed("two");
    ASSERT_NE(child, nullptr);
    // The parent had no colour or speed fixed, so there is nothing to hand over and the child
    // starts with the defaults, as a world effect.
    EXPECT_EQ(child->GetState()->colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(child->GetState()->speed, 1.0f);
    EXPECT_EQ(child->GetState()->drawBits & kEffectDrawScreen, 0);
}

TEST_F(ResultEffectTest, AnEarlyEffectFrameHoldsItsObjectUntilStoppedWithoutFollowUp)
{
    const int32_t handle = Spawn("early");
    ResultEffectObject* o = effects_.Find(handle);
    // The single update passes the one-update picture and lands on an Effect frame that is not the
    // last. The request is only marked on the object, not queued, and the object waits there; its
    // last picture is never reached.
    effects_.Update();
    ASSERT_TRUE(o->HasFollowUp());
    EXPECT_STREQ(o->GetFollowUpName(), "two");
    for (int32_t i = 0; i < 10; ++i)
        effects_.Update();
    EXPECT_EQ(effects_.Find(handle), o) << "held on its frame";
    EXPECT_EQ(CountNamed("two"), 0);
    o->Stop();
    // Two updates, because a queued follow-up would start one update after its request. Only after
    // the second does a count of 0 prove that nothing was queued.
    effects_.Update();
    effects_.Update();
    EXPECT_EQ(effects_.Find(handle), nullptr);
    EXPECT_EQ(CountNamed("two"), 0) << "a stopped object is no longer advanced: no follow-up";
}

TEST_F(ResultEffectTest, AReusedObjectDropsTheOldFollowUpMark)
{
    const int32_t handle = Spawn("early");
    ResultEffectObject* o = effects_.Find(handle);
    effects_.Update();
    ASSERT_TRUE(o->HasFollowUp());
    effects_.ClearAll();
    const int32_t next = Spawn("two");
    // The same object has to be reused for the test to mean anything. A mark left over from
    // "early" would hold "two" on its first frame, and UpdatesUntilGone would return its limit of
    // 40 instead of 5.
    ASSERT_EQ(effects_.Find(next), o);
    EXPECT_FALSE(o->HasFollowUp());
    EXPECT_EQ(UpdatesUntilGone(next), 5) << "plays instead of holding its first frame";
}

TEST_F(ResultEffectTest, AFullQueueDropsFurtherFollowUps)
{
    // All the parents reach their Effect frame in the same update, so kQueueSize + 2 requests meet
    // a queue with kQueueSize places. The last two are lost, and the parents still end.
    for (int32_t i = 0; i < ResultEffectManager::kQueueSize + 2; ++i)
        Spawn("parent");
    effects_.Update();
    effects_.Update();
    for (int32_t i = 0; i < ResultEffectManager::kQueueSize; ++i)
        EXPECT_STREQ(effects_.GetQueueEntry(i)->name, "two") << "entry " << i;
    effects_.Update();
    EXPECT_EQ(CountNamed("two"), ResultEffectManager::kQueueSize);
}

TEST_F(ResultEffectTest, ClearAllEndsEverythingWithoutFollowUps)
{
    Spawn("parent");
    Spawn("loop");
    // Stops one update short of the parent's Effect frame. The four updates after ClearAll would
    // be enough to reach that frame, queue the follow-up and start it, if anything had survived.
    effects_.Update();
    effects_.ClearAll();
    for (int32_t i = 0; i < 4; ++i)
        effects_.Update();
    for (int32_t i = 0; i < ResultEffectManager::kPoolSize; ++i)
        EXPECT_FALSE(effects_.GetObjectAt(i)->IsActive()) << "slot " << i;
}

TEST_F(ResultEffectTest, AFollowedPointMovesTypeThirteen)
{
    const float follow[3] = {2.0f, 1.0f, 0.5f};
    const float offset[3] = {0.0f, 0.0f, -0.05f};
    // The position acts as an offset from the followed point, so z is 0.5 - 0.05 = 0.45 when
    // followed in full. With 0 as the second argument of GetDrawPosition the followed z is left
    // out and only the offset -0.05 remains.
    const int32_t handle = effects_.CreateEffect("loop", offset, 1, 13, -1, follow, nullptr, 1.0f, 0);
    ResultEffectObject* o = effects_.Find(handle);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->TestFlags(kEffectFlagFlip)) << "orientation 1";
    float p[3];
    o->GetDrawPosition(p, 1);
    EXPECT_FLOAT_EQ(p[0], 2.0f);
    EXPECT_FLOAT_EQ(p[2], 0.45f);
    o->GetDrawPosition(p, 0);
    EXPECT_FLOAT_EQ(p[2], -0.05f) << "z only in full";
    EXPECT_EQ(o->GetAttachIndex(), -1);
}

// ---- Draws -----------------------------------------------------------------------------------

TEST_F(ResultEffectTest, A64By32ImageCovers52Point8By26Point4Pixels)
{
    const float far[3] = {3.0f, -2.0f, 40.0f};
    // The cast gives both entries the type const float*, without which the type of the braced list
    // could not be deduced. The null entry makes Spawn use the origin; both rounds must measure
    // the same size.
    for (const float* at : {static_cast<const float*>(nullptr), far}) {
        Spawn("img", 1.0f, at);
        effects_.Draw();
        const std::vector<Quad> quads = TakeQuads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].Width(), 52.8f, 0.01f);
        EXPECT_NEAR(quads[0].Height(), 26.4f, 0.01f);
        EXPECT_EQ(quads[0].shader, kSpriteShaderCharacter);
        EXPECT_EQ(quads[0].layer, 46u);
        // Without this the first effect would be drawn again in the second round, giving two quads
        // instead of one.
        effects_.ClearAll();
    }
}

TEST_F(ResultEffectTest, AnchorsPlaceTheQuadAroundThePosition)
{
    float centre[3];
    Screen(0.0f, 0.0f, 0.0f, centre);
    struct Case {
        const char* name;
        float left, top;   // the quad's top-left corner relative to the position, pixels
    };
    // The drawn size is 52.8 x 26.4. "Center" moves the corner by half of both, -26.4 and -13.2.
    // The record without a CentralAxis is bottom-centred: half the width to the left and the full
    // height up. "TopLeft" puts the corner on the position itself.
    const Case cases[] = {{"img", -26.4f, -13.2f}, {"img_b", -26.4f, -26.4f}, {"img_tl", 0.0f, 0.0f}};
    for (const Case& c : cases) {
        Spawn(c.name);
        effects_.Draw();
        const std::vector<Quad> quads = TakeQuads();
        ASSERT_EQ(quads.size(), 1u) << c.name;
        EXPECT_NEAR(*std::min_element(quads[0].x, quads[0].x + 4) - centre[0], c.left, 0.01f) << c.name;
        EXPECT_NEAR(*std::min_element(quads[0].y, quads[0].y + 4) - centre[1], c.top, 0.01f) << c.name;
        effects_.ClearAll();
    }
}

TEST_F(ResultEffectTest, AZeroSizeImageDrawsNothing)
{
    // The effect does start and gets a handle; only its draw is left out.
    ASSERT_NE(Spawn("empty"), 0);
    effects_.Draw();
    EXPECT_TRUE(TakeQuads().empty());
}

TEST_F(ResultEffectTest, TheBottomCentreClampTrimsFromTheEdges)
{
    ResultEffectObject* o = effects_.Find(Spawn("clamp"));
    ASSERT_NE(o, nullptr);
    float uL = 0.0f, uR = 0.5f, vT = 0.0f, vB = 0.5f;
    // The right and bottom edges come before the left and top ones, and all four are changed in
    // place. The return value is the scale as a factor: the table's 5000 gives 0.5.
    const float s = ApplyEffectClamp(uR, uL, o->Object(), vB, vT);
    EXPECT_FLOAT_EQ(s, 0.5f);
    // Both terms are 0.25 - 1 = -0.75. The left edge becomes 0.375 and the right 0.25 + 0.375 =
    // 0.625, so the window is half as wide as before; the top edge becomes 0.75.
    const float A = 0.5f * 0.5f - 1.0f, B = 0.5f * 0.5f - 1.0f;
    EXPECT_FLOAT_EQ(uL, 0.0f - A / 2);
    EXPECT_FLOAT_EQ(uR, 0.25f - A / 2);
    EXPECT_FLOAT_EQ(vT, 0.0f - B);
    EXPECT_FLOAT_EQ(vB, 0.5f) << "the bottom edge stays";
    // The match keeps its own rule for this anchor.
    float mL = 0.0f, mR = 0.5f, mT = 0.0f, mB = 0.5f;
    // Works on fresh copies, since the first call has already changed its window. The left edge
    // ends at 0.25 here and at 0.375 above, so the two functions cannot replace each other.
    ScaleEffectUVWindow(mR, mL, o->Object(), mB, mT);
    EXPECT_FLOAT_EQ(mL, 0.25f);
}

TEST_F(ResultEffectTest, AnAnchorAboveSixCollapsesTheQuad)
{
    float quad[4][3];
    BuildAnchoredQuad(quad, 7, 10.0f, 20.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(quad[i][0] == 0.0f && quad[i][1] == 0.0f) << "corner " << i;
    // This anchor puts corner 3 at (10, 20). A turn by 90 degrees maps (x, y) to (-y, x), giving
    // (-20, 10); the small tolerance covers the rounding of sine and cosine.
    BuildAnchoredQuad(quad, 5, 10.0f, 20.0f);
    RotateQuad2D(quad, 90.0f);
    EXPECT_NEAR(quad[3][0], -20.0f, 1e-4f);
    EXPECT_NEAR(quad[3][1], 10.0f, 1e-4f);
}

TEST_F(ResultEffectTest, RotateSwingsFromZeroToNinetyAndBackOverTheFrame)
{
    const int32_t handle = Spawn("swing");
    // The corner angle of a centred 52.8 x 26.4 quad at rest.
    const float rest = std::atan2(-13.2f, -26.4f) * 180.0f / 3.14159265f;
    struct Step {
        int32_t t;
        float degrees;
    };
    // The angle follows 90 x |sin(pi t / 30)|: 0 at the start, 90 halfway at t 15 and about 9.4 at
    // t 29, the last update before the frame ends.
    const Step steps[] = {{0, 0.0f}, {15, 90.0f}, {29, 90.0f * std::fabs(std::sin(3.14159265f * 29.0f / 30.0f))}};
    // Counts on across the steps because one object is followed all the way: 15 updates to the
    // second step, then only 14 more to the third.
    int32_t done = 0;
    for (const Step& s : steps) {
        while (done < s.t) {
            effects_.Update();
            ++done;
        }
        ASSERT_NE(effects_.Find(handle), nullptr) << "t " << s.t;
        effects_.Draw();
        const std::vector<Quad> quads = TakeQuads();
        ASSERT_EQ(quads.size(), 1u);
        float centre[3];
        Screen(0.0f, 0.0f, 0.0f, centre);
        // Corner 0 on the screen (y down) relative to the centre, back to y up.
        const float angle = std::atan2(-(quads[0].y[0] - centre[1]), quads[0].x[0] - centre[0]) * 180.0f / 3.14159265f;
        // rest is about -153.4 with y down, so -rest is the same corner with y up. After a quarter
        // turn the angle may read -116.6, which gives -270; adding 360 brings it back to 90. The
        // direction of the turn is not checked, only its size.
        float turned = angle - (-rest);
        while (turned < -180.0f)
            turned += 360.0f;
        while (turned > 180.0f)
            turned -= 360.0f;
        EXPECT_NEAR(std::fabs(turned), s.degrees, 0.05f) << "t " << s.t;
    }
}

TEST_F(ResultEffectTest, ABondedBeamDrawsThreePiecesSideBySide)
{
    Spawn("beam");
    effects_.Draw();
    const std::vector<Quad> quads = TakeQuads();
    ASSERT_EQ(quads.size(), 3u);
    float centre[3];
    Screen(0.0f, 0.0f, 0.0f, centre);
    const float left0 = *std::min_element(quads[0].x, quads[0].x + 4);
    EXPECT_NEAR(left0 - centre[0], 0.0f, 0.01f) << "bottom-left anchor at the position";
    EXPECT_NEAR(quads[0].Width(), 52.8f, 0.01f);
    // The middle piece is stretched to the Size (2.0 world units, 1.1 pixels a unit here)
    // and stands half a Size further on; the last follows half the middle's width on.
    const float left1 = *std::min_element(quads[1].x, quads[1].x + 4);
    const float left2 = *std::min_element(quads[2].x, quads[2].x + 4);
    // Only the order of the left edges is checked, not the exact distances between the pieces.
    EXPECT_GT(left1, left0);
    EXPECT_GT(left2, left1);
}

TEST_F(ResultEffectTest, AMissingBondedPieceEndsTheBeamsDrawThere)
{
    Spawn("gap");
    // gap2 is registered but still must not appear: the pieces are drawn in order and the first
    // missing one ends the draw. The object stays alive, so the second draw gives the same single
    // piece.
    effects_.Draw();
    EXPECT_EQ(TakeQuads().size(), 1u) << "the first piece; nothing from the missing middle on";
    effects_.Draw();
    EXPECT_EQ(TakeQuads().size(), 1u) << "the same on the next frame";
}

TEST_F(ResultEffectTest, AScreenEffectIsDrawnBottomCentredWhateverItsAnchor)
{
    const float at[3] = {640.0f, 360.0f, 0.5f};
    Spawn("flat", 1.0f, at);
    effects_.Draw();
    const std::vector<Quad> quads = TakeQuads();
    ASSERT_EQ(quads.size(), 1u);
    // The position is already in pixels and the picture keeps its own 64 x 32, without the world
    // scale. The table asks for "TopLeft", yet the left edge lies half the width before x 640 and
    // the bottom edge on y 360.
    EXPECT_FLOAT_EQ(*std::min_element(quads[0].x, quads[0].x + 4), 640.0f - 32.0f);
    EXPECT_FLOAT_EQ(*std::max_element(quads[0].y, quads[0].y + 4), 360.0f);
    EXPECT_FLOAT_EQ(quads[0].Height(), 32.0f);
    EXPECT_EQ(quads[0].layer, 130u);
}

} // namespace
