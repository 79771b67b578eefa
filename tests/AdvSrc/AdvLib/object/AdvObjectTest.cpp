// A story object's animated parameters: tween curves, waves, random runs and repeating
// ramps of the two channel layers, key tracks, the keyword table with its groups, and the
// derived values drawing reads.
#include "AdvSrc/AdvLib/object/AdvObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "QXLib/Core/QX_CRandom.h"

namespace {

using advlib::AdvKeyTrack;
using advlib::AdvObject;
using advlib::AdvParamChannel;

// One update is one frame. The first update after a parameter is set shows frame 0, so frame n is
// reached after n + 1 updates; the counts in the tests below rely on this.
void UpdateTimes(AdvObject& object, int32_t times)
{
    for (int32_t i = 0; i < times; ++i)
        object.Update();
}

// The tween starts from the reset value 255. Update 15 shows frame 14, with 16 of 30 frames still
// to go: 255 * 16 / 30 = 136. Update 31 shows frame 30, the target, and is the first after which
// the parameter no longer counts as moving.
TEST(AdvObject, AColourTweenShowsItsStartFirstAndLandsExactlyAfterItsLength)
{
    AdvObject object;
    object.SetParam("colora", 0, 30, AdvParamChannel::kTypeLinear);
    for (int32_t update = 1; update <= 31; ++update) {
        object.Update();
        const float value = object.base[advlib::kParamColorA].value;
        if (update == 1) {
            EXPECT_EQ(value, 255.0f);
        }
        if (update == 15) {
            EXPECT_NEAR(value, 255.0f * 16.0f / 30.0f, 1e-3f);
        }
        EXPECT_EQ(object.IsParamUpdate("colora"), update <= 30 ? 1 : 0) << "update " << update;
    }
    // Compared exactly, so the end must store the target itself and not the result of the last
    // step.
    EXPECT_EQ(object.base[advlib::kParamColorA].value, 0.0f) << "exactly the target";
    EXPECT_EQ(object.colorA, 0.0f);
    EXPECT_EQ(object.IsAnyParamUpdate(), 0);
}

// Halfway, ease-in gives 0.5 squared, 25 of 100, and ease-out the mirror of it, 75. All four
// curves end on the same value.
TEST(AdvObject, TweenCurvesAtTheMidpointAndTheEnd)
{
    struct Case {
        int32_t curve;
        float midpoint;   // of a 0 to 100 tween over 20 frames, at its frame 10
    };
    const Case cases[] = {
        {AdvParamChannel::kTypeLinear, 50.0f},
        {AdvParamChannel::kTypeEaseOut, 75.0f},
        {AdvParamChannel::kTypeEaseIn, 25.0f},
        {AdvParamChannel::kTypeRandom, 0.0f},   // held, but the end still lands on the target
    };
    for (const Case& c : cases) {
        AdvObject object;
        object.SetParam("posx", 100, 20, c.curve);
        // Eleven updates show frame 10 and ten more show frame 20, the end.
        UpdateTimes(object, 11);
        EXPECT_NEAR(object.position.x, c.midpoint, 1e-3f) << "curve " << c.curve;
        UpdateTimes(object, 10);
        EXPECT_EQ(object.position.x, 100.0f) << "curve " << c.curve;
        EXPECT_EQ(object.IsParamUpdate("posx"), 0) << "curve " << c.curve;
    }
}

// A length of 0 or below starts no tween, whatever the curve. The target can be read right after
// the call, but the position follows with the next update, as derived values are worked out there.
TEST(AdvObject, AParamWithoutFramesTakesTheValueAtOnce)
{
    AdvObject object;
    for (int32_t frames : {0, -5}) {
        object.SetParam("posy", frames == 0 ? 40 : -40, frames, AdvParamChannel::kTypeEaseOut);
        EXPECT_EQ(object.IsParamUpdate("posy"), 0);
        EXPECT_EQ(object.GetParamTarget("posy"), frames == 0 ? 40.0f : -40.0f);
        object.Update();
        EXPECT_EQ(object.position.y, frames == 0 ? 40.0f : -40.0f) << "frames " << frames;
    }
}

// Amplitude 100, length 20, period 8, with an envelope that falls from 1 to 0 over the length. At
// frame 2 the sine is at its peak and the envelope at 0.9, which gives 90. At frame 19 the
// envelope is 0.05.
TEST(AdvObject, AFallingWaveFadesOutAndItsShapeDecidesTheLastValue)
{
    struct Case {
        int32_t shape;
        float last;
    };
    // Frame 19 is two whole periods and 3 frames, and 3 eighths of a turn is 135 degrees. The last
    // value is therefore 100 * 0.05 * 0.707, about 3.54.
    const float kSine135 = std::sin(3.0f * 6.2831855f / 8.0f);
    const Case cases[] = {
        {AdvParamChannel::kTypeSineHold, 100.0f * (1.0f - 19.0f / 20.0f) * kSine135},   // keeps its last value
        {AdvParamChannel::kTypeEaseOut, 0.0f},                                        // back to 0
    };
    for (const Case& c : cases) {
        AdvObject object;
        object.SetParamEffect("posx", "wave", 100, 20, 8, AdvParamChannel::kEnvelopeFalling, c.shape);
        object.Update();
        EXPECT_NEAR(object.position.x, 0.0f, 1e-4f) << "a sine starts at 0; shape " << c.shape;
        UpdateTimes(object, 2);
        EXPECT_NEAR(object.position.x, 100.0f * (1.0f - 2.0f / 20.0f), 1e-3f) << "peak at frame 2; shape " << c.shape;
        UpdateTimes(object, 17);
        EXPECT_NEAR(object.position.x, 100.0f * (1.0f - 19.0f / 20.0f) * kSine135, 1e-3f) << "shape " << c.shape;
        // Twenty updates have run and frame 19 is showing, so the wave is still alive; the next
        // update ends it.
        EXPECT_EQ(object.IsParamUpdate("posx"), 1);
        object.Update();
        EXPECT_NEAR(object.position.x, c.last, 1e-3f) << "shape " << c.shape;
        EXPECT_EQ(object.IsParamUpdate("posx"), 0) << "shape " << c.shape;
    }
}

// The loop flag and the duration are read straight from the channel, without an update in between.
TEST(AdvObject, AWaveWithoutALengthLoops)
{
    AdvObject object;
    object.SetParamEffect("posy", "wave", 10, 0, 4, 0, AdvParamChannel::kTypeEaseIn);
    EXPECT_EQ(object.effect[advlib::kParamPosY].loop, 1);
    EXPECT_EQ(object.effect[advlib::kParamPosY].duration, 0) << "a length of 0 leaves the channel stopped";
}

// The random streams are shared by the whole process, so this fixture saves what it changes and
// puts it back. A private generator with the same seed as stream 0 predicts the numbers the object
// will draw.
class AdvObjectRandom : public ::testing::Test {
protected:
    static constexpr uint32_t kSeed = 20261229u;

    void SetUp() override
    {
        QX_CRandom& random = *QX_CRandom::GetInstance();
        savedStreams = random.GetStreamCount();
        // There may be no stream 0 yet; then nothing is saved and TearDown has nothing to copy
        // back. The copy must be made before Init and the new seed change the stream.
        if (const QX_CMersenneTwister* generator = random.GetGenerator(0)) {
            saved = std::make_unique<QX_CMersenneTwister>();
            CopyGenerator(*generator, *saved);
        }
        random.Init(2);
        // Both generators get the same seed, so they give the same numbers as long as they are
        // drawn from equally often.
        SeedRandom(random.GetGenerator(0), kSeed);
        SeedRandom(&reference, kSeed);
    }
    void TearDown() override
    {
        QX_CRandom& random = *QX_CRandom::GetInstance();
        // The stream count is restored first, because stream 0 has to exist before its state can
        // be copied into it.
        random.Init(savedStreams);
        if (saved != nullptr && random.GetGenerator(0) != nullptr)
            CopyGenerator(*saved, *random.GetGenerator(0));
    }
    static void CopyGenerator(const QX_CMersenneTwister& from, QX_CMersenneTwister& to)
    {
        std::memcpy(to.state, from.state, sizeof(to.state));
        to.remaining = from.remaining;
        to.seeded = from.seeded;
        // This pointer points into the generator's own state array. Copied as it is, it would
        // still point into the source, so it is rebuilt from its offset.
        to.next = to.state + (from.next - from.state);
    }
    // The 31-bit number stream 0 gives next.
    uint32_t NextReference() { return QX_CRandom::DrawRaw(reference) >> 1; }

    int32_t savedStreams = 0;
    std::unique_ptr<QX_CMersenneTwister> saved;
    QX_CMersenneTwister reference;
};

// Bounds 10 and 20 with a period of 4. The first draw picks 10 to 19, so the upper bound itself is
// not reached, and the low bit of the second draw picks the sign: a remainder of 3 and an odd
// second number give -13.
TEST_F(AdvObjectRandom, ARunJumpsToAWholeNumberBetweenItsBoundsEveryPeriod)
{
    AdvObject object;
    object.SetParamEffect("posx", "random", 20, 40, 4, 10, 0);
    const uint32_t drawsBefore = QX_CRandom::GetInstance()->GetCounter(0);
    float expected = 0.0f;
    for (int32_t update = 1; update <= 40; ++update) {
        // A new number comes at updates 1, 5, 9 and so on, and holds for the three updates
        // between.
        if ((update - 1) % 4 == 0) {
            // Two separate statements fix the order of the draws: size first, then sign.
            const uint32_t r1 = NextReference();
            const uint32_t r2 = NextReference();
            expected = float(10 + r1 % 10) * ((r2 & 1u) != 0 ? -1.0f : 1.0f);
        }
        object.Update();
        const float value = object.position.x;
        EXPECT_EQ(value, expected) << "update " << update;
        EXPECT_TRUE((value >= 10.0f && value <= 19.0f) || (value >= -19.0f && value <= -10.0f)) << value;
    }
    // The counter is compared with its value before the run: 40 updates at 4 a period are 10
    // periods, hence 20 draws.
    EXPECT_EQ(QX_CRandom::GetInstance()->GetCounter(0), drawsBefore + 20u) << "two draws a period";
    object.Update();
    EXPECT_EQ(object.position.x, 0.0f) << "the end of a run resets the channel";
    EXPECT_EQ(object.IsParamUpdate("posx"), 0);
}

// Equal bounds leave a range of 0, which cannot be used for a remainder, so the lower bound is
// taken. The sign is still drawn.
TEST_F(AdvObjectRandom, EqualBoundsGiveTheLowerBound)
{
    AdvObject object;
    object.SetParamEffect("posx", "random", 10, 8, 4, 10, 0);
    // Thrown away on purpose: the first number is drawn even though the range is empty, and the
    // sign is the second one.
    NextReference();
    const bool negated = (NextReference() & 1u) != 0;
    object.Update();
    EXPECT_EQ(object.position.x, negated ? -10.0f : 10.0f);
}

// The ramp runs from 0 to the target, so it is entered at the frame that matches the present
// value: 50 of 100 over 20 frames is frame 10. A target of 0 has no such share and starts at frame
// 0.
TEST(AdvObject, ARepeatingRampFromThePresentValue)
{
    struct Case {
        const char* what;
        int32_t present;
        int32_t target;
        int32_t firstFrame;
        float afterOneStep;
    };
    const Case cases[] = {
        {"halfway goes on from the middle", 50, 100, 10, 50.0f},
        {"a target of 0 starts the ramp at frame 0", 50, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        AdvObject object;
        // A "set" without a length puts the present value into the channel at once, and "loop_ex"
        // then reads it.
        object.SetParamEffect("posx", "set", c.present, 0, 0, 0, 0);
        object.SetParamEffect("posx", "loop_ex", c.target, 20, 0, 0, 0);
        const AdvParamChannel& channel = object.effect[advlib::kParamPosX];
        EXPECT_EQ(channel.frame, c.firstFrame) << c.what;
        // Starting the ramp leaves the value alone until the next update.
        EXPECT_EQ(channel.value, float(c.present)) << c.what;
        object.Update();
        EXPECT_NEAR(object.position.x, c.afterOneStep, 1e-4f) << c.what;
        // Forty updates are two whole ramp lengths.
        UpdateTimes(object, 40);
        EXPECT_EQ(object.IsParamUpdate("posx"), 1) << "a loop runs until stopped; " << c.what;
    }
}

// The steps build on one another, so their order matters. A loop to 30 over 3 frames shows 0, 10,
// 20 and then 0 again, which leaves 10 at the fifth update.
TEST(AdvObject, EffectModesAndStop)
{
    AdvObject object;
    object.SetParamEffect("posx", "loop", 30, 3, 0, 0, 0);
    UpdateTimes(object, 4);
    EXPECT_EQ(object.position.x, 0.0f) << "frame 3 of 3 starts the ramp again";
    object.Update();
    EXPECT_EQ(object.position.x, 10.0f);
    // Stopping keeps the value reached. The "set" below starts from this 10.
    object.SetParamEffect("posx", "stop", 0, 0, 0, 0, 0);
    UpdateTimes(object, 3);
    EXPECT_EQ(object.position.x, 10.0f);
    EXPECT_EQ(object.IsParamUpdate("posx"), 0);

    object.SetParamEffect("posx", "set", 40, 2, 0, AdvParamChannel::kTypeLinear, 0);
    // Frame 0 shows 10 and frame 1 the middle between 10 and 40, which is 25.
    UpdateTimes(object, 2);
    EXPECT_EQ(object.position.x, 25.0f) << "from the present 10 towards 40";
    object.SetParamEffect("posx", "spin", 90, 10, 0, 0, 0);
    object.SetParamEffect("nosuch", "set", 90, 0, 0, 0, 0);
    // The tween from the "set" above is still running and reaches its end here, so neither of the
    // two unknown calls has disturbed it.
    object.Update();
    EXPECT_EQ(object.position.x, 40.0f) << "unknown modes and keywords change nothing";
}

// The base scale of 2000 thousandths gives 2.0 on three axes. The effect adds 0.5 to x and y and
// leaves z at 2.0. The colour 51 of 255 is 0.2.
TEST(AdvObject, ScaleSetsThreeAxesOnTheBaseAndTwoOnTheEffect)
{
    AdvObject object;
    object.SetParam("scale", 2000, 0, 0);
    object.SetParamEffect("scale", "set", 500, 0, 0, 0, 0);
    object.SetParam("color", 51, 0, 0);
    object.Update();
    EXPECT_FLOAT_EQ(object.scale.x, 2.5f);
    EXPECT_FLOAT_EQ(object.scale.y, 2.5f);
    EXPECT_FLOAT_EQ(object.scale.z, 2.0f);
    EXPECT_FLOAT_EQ(object.colorR, 0.2f);
    EXPECT_FLOAT_EQ(object.colorG, 0.2f);
    EXPECT_FLOAT_EQ(object.colorB, 0.2f);
    EXPECT_EQ(object.colorA, 1.0f) << "the colour group leaves alpha alone";
    EXPECT_EQ(object.IsParamUpdate("scale"), 0) << "groups are no keyword of the queries";
}

// "zoom" and "priority" share one parameter. An ordinary object keeps it as its priority, while a
// camera turns it into depth: 0 gives -360, 1000 gives 0 and 2000 gives 360, or 0.36 for each unit
// above 1000.
TEST(AdvObject, ZoomIsPriorityOffTheCameraAndMovesTheCameraAlongZ)
{
    AdvObject object;
    object.SetParam("zoom", 1500, 0, 0);
    object.Update();
    EXPECT_EQ(object.priority, 1500.0f);
    EXPECT_EQ(object.position.z, 0.0f);
    EXPECT_EQ(object.GetParamTarget("priority"), 1500.0f);

    AdvObject camera;
    // Set before the reset, which already derives the position and has to know that this is a
    // camera.
    camera.isCamera = 1;
    camera.Reset();
    EXPECT_FLOAT_EQ(camera.position.z, -360.0f) << "a zoom of 0 after the reset";
    camera.SetParam("zoom", 1000, 0, 0);
    camera.Update();
    EXPECT_EQ(camera.position.z, 0.0f);
    camera.SetParamByIndex(advlib::kParamPriority, 2000, 0, 0);
    // An effect of 500 would add another 180 if it counted.
    camera.SetParamEffect("zoom", "set", 500, 0, 0, 0, 0);
    camera.Update();
    EXPECT_FLOAT_EQ(camera.position.z, 360.0f) << "only the base zoom moves the camera";
}

// The other modes do nothing when applied to "all": the set value 7 stays and the wave goes on
// running.
TEST(AdvObject, AllClearsEveryEffectChannelOnlyWithClear)
{
    AdvObject object;
    object.SetParamEffect("posx", "set", 7, 0, 0, 0, 0);
    object.SetParamEffect("colora", "wave", 20, 30, 6, 0, 0);
    for (const char* mode : {"stop", "set", "wave"}) {
        object.SetParamEffect("all", mode, 0, 0, 0, 0, 0);
        EXPECT_EQ(object.effect[advlib::kParamPosX].value, 7.0f) << mode;
        EXPECT_EQ(object.IsParamUpdate("colora"), 1) << mode;
    }
    object.SetParamEffect("all", "clear", 0, 0, 0, 0, 0);
    // Clearing empties the stored values and lengths of all effect channels, so the wave stops as
    // well.
    for (const AdvParamChannel& channel : object.effect) {
        EXPECT_EQ(channel.value, 0.0f);
        EXPECT_EQ(channel.duration, 0);
        EXPECT_EQ(channel.period, 0);
    }
    EXPECT_EQ(object.IsAnyParamUpdate(), 0);
    object.SetParamEffect("posx", "clear", 0, 0, 0, 0, 0);   // "clear" is for "all" only
}

// A rotation of 90 is in degrees and gives a quarter of a full turn about z. A texture top of 250
// thousandths becomes -0.25, since v runs downwards.
TEST(AdvObject, ByIndexSettersUseTheFirstKeywordOfANumber)
{
    AdvObject object;
    object.SetParamByIndex(advlib::kParamRot, 90, 0, 0);
    object.SetParamEffectByIndex(advlib::kParamTexTop, "set", 250, 0, 0, 0, 0);
    // The unnamed parameter has no keyword, and -1 and the count lie just outside the arrays. The
    // setters must drop all three without writing.
    for (int32_t number : {int32_t(advlib::kParamUnnamed), -1, int32_t(advlib::kParamCount)}) {
        object.SetParamByIndex(number, 5, 0, 0);
        object.SetParamEffectByIndex(number, "set", 5, 0, 0, 0, 0);
    }
    object.Update();
    EXPECT_FLOAT_EQ(object.rotation.z, 6.2831855f / 4.0f);
    EXPECT_FLOAT_EQ(object.texTop, -0.25f);
    EXPECT_EQ(object.base[advlib::kParamUnnamed].value, 0.0f);
    EXPECT_EQ(object.effect[advlib::kParamUnnamed].value, 0.0f);
    // Queries with an unknown keyword answer 0 instead of failing.
    EXPECT_EQ(object.GetParamTarget("nosuch"), 0.0f);
    EXPECT_EQ(object.IsParamUpdate("nosuch"), 0);
}

// No update has run yet, so construction alone must leave the derived values ready for drawing.
// The tracks start at values that change nothing: 1000 for scale and 255 for colour, which are
// multiplied, and 0 for position, which is added.
TEST(AdvObject, ResetValuesAndTheirDerivedValues)
{
    AdvObject object;
    EXPECT_EQ(object.scale.x, 1.0f);
    EXPECT_EQ(object.colorA, 1.0f);
    EXPECT_EQ(object.colorB, 1.0f);
    EXPECT_EQ(object.addColor[3], 0.0f);
    EXPECT_EQ(object.texLeft, 0.0f);
    EXPECT_EQ(object.texRight, 1.0f);
    EXPECT_EQ(object.texTop, -0.0f);
    EXPECT_EQ(object.texBottom, -1.0f);
    EXPECT_EQ(object.tracks[advlib::kParamScaleZ].value, 1000.0f);
    EXPECT_EQ(object.tracks[advlib::kParamColorR].value, 255.0f);
    EXPECT_EQ(object.tracks[advlib::kParamPosX].value, 0.0f);
    object.SetParam("tex_uv_r", 500, 0, 0);
    // Beyond the range on purpose: 510 of 255 would be 2 and 300 of 255 about 1.18, and both are
    // cut to 1. The added blue ends up at index 3.
    object.SetParam("addcolorb", 510, 0, 0);
    object.SetParam("colora", 300, 0, 0);
    object.Update();
    EXPECT_EQ(object.texRight, 0.5f);
    EXPECT_EQ(object.addColor[3], 1.0f) << "clamped";
    EXPECT_EQ(object.colorA, 1.0f) << "clamped";
}

// A colour of 255 with a key of 128 gives 128 / 255. A scale of 3.0 times 0.5 gives 1.5, and a
// position of 10 plus 30 gives 40.
TEST(AdvObject, KeyTracksMultiplyColourAndScaleAndAddTheRest)
{
    AdvObject object;
    // A key takes effect through the key count, so the two are set together.
    object.tracks[advlib::kParamColorA].keys[0] = {128.0f, 0};
    object.tracks[advlib::kParamColorA].keyCount = 1;
    object.tracks[advlib::kParamScaleX].keys[0] = {500.0f, 0};
    object.tracks[advlib::kParamScaleX].keyCount = 1;
    object.tracks[advlib::kParamPosX].keys[0] = {30.0f, 0};
    object.tracks[advlib::kParamPosX].keyCount = 1;
    object.SetParam("posx", 10, 0, 0);
    object.SetParam("scalex", 3000, 0, 0);
    object.Update();
    EXPECT_FLOAT_EQ(object.colorA, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(object.scale.x, 1.5f);
    EXPECT_EQ(object.position.x, 40.0f);
}

// Before the first key its value holds, and after the last key that one's. Between keys the value
// moves in a straight line: frame 3 is one of the four frames from 100 to 200, so 125, and frame 7
// is halfway from 200 to 0, so 100.
TEST(AdvKeyTrack, EvaluatesByFrameBetweenAndOutsideItsKeys)
{
    AdvKeyTrack track;
    track.Reset(7.0f);
    track.Evaluate();
    EXPECT_EQ(track.value, 7.0f) << "no keys keep the neutral value";
    // Without keys the frame does not advance, so the frames below count from 0.
    EXPECT_EQ(track.currentFrame, 0);

    track.keys[0] = {100.0f, 2};
    track.keys[1] = {200.0f, 6};
    track.keys[2] = {0.0f, 8};
    track.keyCount = 3;
    const float expected[] = {100.0f, 100.0f, 100.0f, 125.0f, 150.0f, 175.0f, 200.0f, 100.0f, 0.0f, 0.0f};
    for (int32_t frame = 0; frame < 10; ++frame) {
        track.Evaluate();
        EXPECT_FLOAT_EQ(track.value, expected[frame]) << "frame " << frame;
    }
    // Each of the ten calls moved on by one frame, also past the last key at frame 8.
    EXPECT_EQ(track.currentFrame, 10);
}

// Five updates store the positions 0, 10, 20, 30 and 40 in turn. Four fit, so the first is dropped
// and index 0 holds 40; the present 50 is not in the history yet.
TEST(AdvObject, PositionHistoryKeepsTheLastFourNewestFirst)
{
    AdvObject object;
    for (int32_t x = 1; x <= 5; ++x) {
        object.SetParam("posx", x * 10, 0, 0);
        object.Update();
    }
    // Each update stores the position derived before it.
    EXPECT_EQ(object.GetPrevPos(0).x, 40.0f);
    EXPECT_EQ(object.GetPrevPos(3).x, 10.0f);
    // The complaint goes to stderr, so the capture has to start before the call and be fetched
    // right after it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(object.GetPrevPos(4).x, 10.0f) << "the oldest entry";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "GetPrevPos() _idx Over 4\n");
    // An index below 0 gives the newest entry, just as one too high gives the oldest.
    EXPECT_EQ(object.GetPrevPos(-1).x, 40.0f);

    // A reset clears the history and then stores the position it replaces: index 0 holds 50, while
    // index 1 is 0 and not the earlier 40.
    object.Reset();
    EXPECT_EQ(object.GetPrevPos(0).x, 50.0f) << "the position before the reset";
    EXPECT_EQ(object.GetPrevPos(1).x, 0.0f);
    EXPECT_EQ(object.position.x, 0.0f);
}

}  // namespace
