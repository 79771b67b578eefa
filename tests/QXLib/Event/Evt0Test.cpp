// EVT0 event files: binding and the name tables, refused files, and the timeline: set-up,
// frame markers, waits and jumps, moving values, fades, loops of steps, random choices,
// blocks and queued commands.
#include <gtest/gtest.h>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Event/ParticleNameLookup.h"
#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Event/TZ_CEventInstance.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "formats3d/Samples.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

using namespace formats3d_tools;
using image_test::ReportLog;
using image_test::Set32;

namespace {

// An event bound to its own copy of the file (in a block of exactly its size) with an
// instance playing it.
struct Player {
    explicit Player(const Evt0File& file) : Player(WriteEvt0(file)) {}
    // Bind is told the true size of the image, not the size of the allocation, which is one byte
    // longer. The check is an EXPECT because the fatal ASSERT form cannot be used in a
    // constructor.
    explicit Player(const std::vector<uint8_t>& image) : size(image.size()), bytes(new uint8_t[image.size() + 1])
    {
        std::memcpy(bytes.get(), image.data(), image.size());
        EXPECT_EQ(event.Bind(bytes.get(), uint32_t(size)), 1);
        instance.SetEvent(&event);
    }
    size_t size;
    // Declared before the event and the instance, and so destroyed after both. The event is bound
    // to this block and must not outlive it.
    std::unique_ptr<uint8_t[]> bytes;
    TZ_CEvent event;
    TZ_CEventInstance instance;
};

// Builds a file with commands and labels but no names. The labels are worked out from f.commands,
// since the parameter has already been moved from by then.
Evt0File Stream(std::vector<Evt0Command> commands)
{
    Evt0File f;
    f.commands = std::move(commands);
    f.labels = LabelCommands(f.commands);
    return f;
}

// A lookup by index returns null when the index is out of range, and a lookup by name returns -1
// when nothing matches, so callers have to test for different values.
TEST(Evt0, BindsNameTablesAndFindsNamesIgnoringCase)
{
    Evt0File file = SampleEvent();
    file.names[3] = {"three"};
    file.names[4] = {"four_a", "FOUR_B"};
    Player p(file);
    TZ_CEvent& e = p.event;
    EXPECT_EQ(e.GetCount0(), 1);
    EXPECT_EQ(e.GetCount4(), 2);
    EXPECT_EQ(e.GetCount5(), 0);
    EXPECT_STREQ(e.GetName2(0), "spark");
    EXPECT_EQ(e.GetName5(0), nullptr);
    EXPECT_EQ(e.GetName0(1), nullptr);
    EXPECT_EQ(e.FindName4("four_b"), 1);
    EXPECT_EQ(e.FindName1("WALK.MOT"), 0);
    EXPECT_EQ(e.FindName1("run.mot"), -1);
    EXPECT_EQ(e.FindName5("x"), -1);
    // The file has one label, and it points at command 18 of the stream.
    EXPECT_EQ(e.GetLabelCount(), 1);
    EXPECT_EQ(e.GetLabelCommand(0), 18);
    // Value arrays per name table: 0-2 zeroed, 3-4 waiting for the loaders (-1).
    EXPECT_EQ(e.GetTableSize(2), 1);
    EXPECT_EQ(e.GetTable(2)[0], 0);
    EXPECT_EQ(e.GetTableSize(3), 1);
    EXPECT_EQ(e.GetTable(3)[0], -1);
    EXPECT_EQ(e.GetTableSize(4), 2);

    // Without a file, counts 0 and 3 read -1 but counts 4 and 5 read 0. A loop up to the count
    // does nothing either way, but a test for "not bound" works only with the first kind.
    TZ_CEvent unbound;
    EXPECT_EQ(unbound.GetCount0(), -1);
    EXPECT_EQ(unbound.GetCount3(), -1);
    EXPECT_EQ(unbound.GetCount4(), 0);
    EXPECT_EQ(unbound.GetCount5(), 0);
    EXPECT_EQ(unbound.FindName0("body.dds"), -1);
}

// Table 5 and the labels occupy the same place in the file, so a file can have one or the other.
// The sample's label is cleared first for that reason, and putting it back makes the writer return
// an empty image.
TEST(Evt0, NameTableFiveSitsAfterTableFour)
{
    Evt0File file = SampleEvent();
    file.labels.clear();
    file.names[4] = {"four"};
    file.names[5] = {"five_a", "five_b"};
    Player p(file);
    EXPECT_STREQ(p.event.GetName5(1), "five_b");
    EXPECT_STREQ(p.event.GetName4(0), "four");
    file.labels = {18};
    EXPECT_TRUE(WriteEvt0(file).empty()) << "labels and table 5 cannot share their place";
}

// One way to spoil a valid file: apply edits or shortens the image, and message is a piece of the
// text the refusal has to log.
struct Corruption {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* message;
};

TEST(Evt0, InconsistentFilesAreRefused)
{
    // Each edit damages one thing in a file that is otherwise valid, so the logged reason must
    // come from the matching check. The stream offset at byte 16, for example, is set to 20,
    // inside the header, and then to one past the file size.
    const std::vector<Corruption> cases = {
        {"wrong magic", [](auto& b) { b[3] = '1'; }, "not an EVT0 file"},
        {"truncated header", [](auto& b) { b.resize(40); }, "shorter than the header"},
        {"name table past the end", [](auto& b) { b[32] = 0xFF; b[33] = 0x7F; }, "name table lies outside"},
        {"records without size", [](auto& b) { Set32(b, 20, 0); }, "no usable size"},
        {"unterminated name", [](auto& b) { std::memset(b.data() + 48, 'x', 32); }, "terminator"},
        {"labels and table five", [](auto& b) { b[44] = 1; }, "share their place"},
        {"label table past the end", [](auto& b) { b[40] = 0xFF; b[41] = 0xFF; }, "outside the file"},
        {"label past the stream", [](auto& b) { b[48 + 96] = 200; }, "names no command"},
        {"stream inside the header", [](auto& b) { Set32(b, 16, 20); }, "command stream"},
        {"stream past the end", [](auto& b) { Set32(b, 16, uint32_t(b.size() + 1)); }, "command stream"},
    };
    const std::vector<uint8_t> good = WriteEvt0(SampleEvent());
    for (const Corruption& c : cases) {
        ReportLog log;
        std::vector<uint8_t> bytes = good;
        c.apply(bytes);
        // The block has exactly the size of the damaged file, so a read past the end leaves the
        // allocation and a memory checker can report it.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::memcpy(exact.get(), bytes.data(), bytes.size());
        TZ_CEvent e;
        EXPECT_EQ(e.Bind(exact.get(), uint32_t(bytes.size())), 0) << c.name;
        EXPECT_FALSE(e.IsBound()) << c.name;
        EXPECT_EQ(e.GetCount0(), -1) << c.name;
        const std::string text = log.Text();
        EXPECT_NE(text.find("Event file refused"), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
        // A refused event can still be given to an instance, but Start then returns 0 instead of
        // playing it.
        TZ_CEventInstance i;
        i.SetEvent(&e);
        EXPECT_EQ(i.Start(nullptr), 0) << c.name;
    }
    TZ_CEvent e;
    EXPECT_EQ(e.Bind(nullptr, 100), 0);
    ReportLog log;
    EXPECT_EQ(e.Bind(good.data()), 0) << "without its size a file cannot be checked";
}

// Tries each length from 0 to one byte short of the whole file. Either outcome is allowed, because
// a cut inside the command stream can leave a header and tables that still bind. What counts is
// that playing such a file comes to an end.
TEST(Evt0, EveryTruncationIsRefusedOrPlaysWithinTheFile)
{
    const std::vector<uint8_t> good = WriteEvt0(SampleEvent());
    ReportLog log;
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::unique_ptr<uint8_t[]> exact(new uint8_t[cut + 1]);
        std::memcpy(exact.get(), good.data(), cut);
        TZ_CEvent e;
        if (!e.Bind(exact.get(), uint32_t(cut)))
            continue;
        // A stream cut short plays up to its end and no further.
        TZ_CEventInstance i;
        i.SetEvent(&e);
        TZ_EventTarget target;
        i.Start(&target);
        for (int f = 0; f < 30; ++f)
            i.Step();
        QX_CModelScriptInstance::Words w;
        // Goes over the whole slot capacity and not just the blocks in use, so empty slots are
        // queried too. RunBlock reaches the block bodies, which Step passes over.
        for (int32_t s = 0; s < i.GetSlotCapacity(); ++s) {
            i.GetBlock(s, &w);
            i.RunBlock(s);
            i.GetQueued(s, &w);
        }
    }
}

TEST(Evt0, SetUpWritesTheTargetRecord)
{
    Player p(SampleEvent());
    TZ_EventTarget t;
    ASSERT_EQ(p.instance.Start(&t), 1);
    EXPECT_FLOAT_EQ(t.position[0], 1.0f);
    EXPECT_FLOAT_EQ(t.position[1], -2.0f);
    EXPECT_FLOAT_EQ(t.position[2], 0.5f);
    EXPECT_EQ(t.colour, 0xFF102030u);
    // The file holds degrees and the record radians: 90 becomes about 1.571 and 180 about 3.142.
    EXPECT_FLOAT_EQ(t.rotation[0], 2.0f * 3.14159265f * 90.0f / 360.0f);
    EXPECT_FLOAT_EQ(t.rotation[2], 2.0f * 3.14159265f * 180.0f / 360.0f);
    EXPECT_EQ(p.instance.GetFrame(), 0);
    EXPECT_EQ(p.instance.GetValue(5), 42) << "frame 0's commands ran";
}

// Command 26 opens the set-up and 27 closes it. The position given before 26 and the 9999 given
// after 27 must leave no trace. Lengths are stored in thousandths, so 2500 becomes 2.5.
TEST(Evt0, SetUpCommandsApplyOnlyBetweenBeginAndEnd)
{
    Player p(Stream({Cmd(29, 5000, 5000, 5000), Cmd(26), Cmd(31, 2500), Cmd(32, 1), Cmd(33, 1, 0, 1, 0),
                     Cmd(34, 1000), Cmd(35, 3000), Cmd(36, -4), Cmd(37, 9), Cmd(38, 2, 0x12345, 0x6789A),
                     Cmd(38, 8, 1, 1), Cmd(41, 0x1FF, 0, 0x80), Cmd(42), Cmd(30, 250, -500), Cmd(27),
                     Cmd(31, 9999), Cmd(1), Cmd(-1)}));
    TZ_EventTarget t;
    t.flags = 0xF0;
    ASSERT_EQ(p.instance.Start(&t), 1);
    EXPECT_FLOAT_EQ(t.position[0], 0.0f) << "before the set-up began";
    EXPECT_FLOAT_EQ(t.scalarA, 2.5f);
    // The record started with 0xF0, so this shows bits being cleared as well as set: 0x20 and 0x80
    // go, 0x10 and 0x40 stay, and 0x100 is added.
    EXPECT_EQ(t.flags, 0x100u | 0x10u | 0x40u);
    EXPECT_FLOAT_EQ(t.scalarB, 1.0f);
    EXPECT_FLOAT_EQ(t.scalarC, 3.0f);
    EXPECT_EQ(t.wordA, -4);
    EXPECT_EQ(t.wordB, 9);
    // The values are cut to their low 16 bits: 0x12345 becomes 0x2345.
    EXPECT_EQ(t.particles[2].values[0], 0x2345);
    EXPECT_EQ(t.particles[2].values[1], 0x789A);
    // The command gives three channels and alpha is filled in as FF. A red of 0x1FF comes out as
    // FF.
    EXPECT_EQ(t.secondColour, 0xFFFF0080u);
    EXPECT_EQ(t.wordC, 1);
    EXPECT_FLOAT_EQ(t.u, 0.25f);
    EXPECT_FLOAT_EQ(t.v, -0.5f);
}

// Returns a number wider than 16 bits for the known name, so that the cut to 16 bits can be seen,
// and -1 for any other, which is stored as FFFF.
int32_t FakeParticles(const char* name) { return std::strcmp(name, "spark") == 0 ? 0x10007 : -1; }

TEST(Evt0, ParticleNamesBecomeNumbersInTheTargetsArray)
{
    // Command 39 takes an array, an element, one of two places in that element, and a name index.
    // The first one writes place 1 x 2 + 1 = 3. Element 2 would be place 4 of a 4-entry array,
    // array 9 is not set up here, and element -1 lies before the start, so these three must write
    // nothing.
    Evt0File file = Stream({Cmd(26), Cmd(39, 1, 1, 1, 0), Cmd(39, 1, 0, 0, 1), Cmd(39, 1, 2, 0, 0),
                            Cmd(39, 9, 0, 0, 0), Cmd(39, 1, -1, 0, 0), Cmd(1), Cmd(-1)});
    file.names[2] = {"spark", "smoke"};
    Player p(file);
    uint16_t array[4] = {1, 1, 1, 1};
    TZ_EventTarget t;
    t.particles[1].array = array;
    t.particles[1].arrayCapacity = 4;
    // The lookup is shared by the whole program and names are resolved during Start, so it is
    // installed just before that call and the previous one is put back right after.
    const ParticleNameLookup previous = SetParticleNameLookup(&FakeParticles);
    p.instance.Start(&t);
    SetParticleNameLookup(previous);
    EXPECT_EQ(array[3], 0x0007) << "element 1 x 2 + 1, the number cut to 16 bits";
    EXPECT_EQ(array[0], 0xFFFF) << "a name no bank knows";
    EXPECT_EQ(array[1], 1) << "element 4 and negative elements lie outside the array";
    EXPECT_EQ(array[2], 1);
}

// Command 3 marks a frame and command 23 sets one bit of value 7, so the bits show which groups
// ran. The scan runs every marker equal to the current frame and stops at the first later one:
// frame 10 adds bits 1 and 2 to bit 0, giving 7, and the marker for 20 is not passed.
TEST(Evt0, MarkersForTheSameFrameAllRunAndLaterMarkersStopTheScan)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(23, 0), Cmd(3, 10), Cmd(23, 1), Cmd(3, 10), Cmd(23, 2), Cmd(3, 20),
                     Cmd(23, 3), Cmd(-1)}));
    p.instance.Start(nullptr);
    EXPECT_EQ(p.instance.GetValue(7), 0x1);
    for (int f = 1; f <= 5; ++f)
        p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(7), 0x1) << "frame 5 stops at the first marker for 10";
    EXPECT_EQ(p.instance.GetStepFlags() & TZ_CEventInstance::kFlagFrameMatched, 0u);
    for (int f = 6; f <= 10; ++f)
        p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(7), 0x7) << "both markers for 10 ran";
    EXPECT_NE(p.instance.GetStepFlags() & TZ_CEventInstance::kFlagFrameMatched, 0u);
}

// Command 4 ends the current frame only, so the marker for frame 1 is still reached later. Command
// 2 there stops the stream for good: bits 2 and 3 are never set, although the marker for frame 2
// comes due.
TEST(Evt0, EndOfFrameAndHaltStopCommands)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(23, 0), Cmd(4), Cmd(23, 1), Cmd(3, 1), Cmd(2), Cmd(23, 2),
                     Cmd(3, 2), Cmd(23, 3), Cmd(-1)}));
    p.instance.Start(nullptr);
    EXPECT_EQ(p.instance.GetValue(7), 0x1) << "after the end of frame nothing runs";
    for (int f = 0; f < 5; ++f)
        p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(7), 0x1) << "the halt holds the cursor";
}

// Command 21 holds the frame for three steps. JumpToFrame only leaves a request, which must
// survive the wait: the fourth step goes straight from frame 0 to 5 instead of advancing to 1.
TEST(Evt0, AWaitHoldsTheFrameAndAJumpWaitsToo)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(21, 3), Cmd(3, 1), Cmd(6, 11), Cmd(3, 5), Cmd(6, 55), Cmd(-1)}));
    p.instance.Start(nullptr);
    p.instance.JumpToFrame(5);
    for (int s = 1; s <= 3; ++s) {
        p.instance.Step();
        EXPECT_EQ(p.instance.GetFrame(), 0) << "step " << s;
    }
    p.instance.Step();
    EXPECT_EQ(p.instance.GetFrame(), 5) << "the jump is taken once the wait is over";
    EXPECT_EQ(p.instance.GetValue(5), 55);
    EXPECT_NE(p.instance.GetStepFlags() & TZ_CEventInstance::kFlagFrameMatched, 0u);
}

// Command 15 also only requests the jump. The command after it still runs in the same step, which
// is why value 5 is 9 first. The next step goes to frame 0 and scans from the top; a cursor left
// in place would already be past the marker for 0.
TEST(Evt0, AFrameJumpRestartsTheScanAtTheFirstCommand)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(6, 7), Cmd(3, 2), Cmd(15, 0), Cmd(6, 9), Cmd(-1)}));
    p.instance.Start(nullptr);
    p.instance.Step();
    p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(5), 9);
    EXPECT_NE(p.instance.GetStepFlags() & TZ_CEventInstance::kFlagJumpRequested, 0u);
    p.instance.Step();
    EXPECT_EQ(p.instance.GetFrame(), 0);
    EXPECT_EQ(p.instance.GetValue(5), 7) << "frame 0's commands run again";
}

// Each step adds the velocity to the position and then multiplies the velocity by the damping. A
// factor of 1 gives 10, 20, 30. A factor of 0 still allows the first move and then stops at 10.
TEST(Evt0, VelocityMovesThePositionAndDampingSettlesIt)
{
    struct Case {
        int32_t damping;
        float after1, after3;
    };
    for (const Case c : {Case{1, 10, 30}, Case{0, 10, 10}}) {
        Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(16, 10, 0, 0), Cmd(17, c.damping, 1, 1), Cmd(-1)}));
        p.instance.Start(nullptr);
        p.instance.Step();
        EXPECT_FLOAT_EQ(p.instance.GetFloat(8), c.after1) << c.damping;
        p.instance.Step();
        p.instance.Step();
        EXPECT_FLOAT_EQ(p.instance.GetFloat(8), c.after3) << c.damping;
        EXPECT_FLOAT_EQ(p.instance.GetFloat(9), 0.0f);
    }
}

TEST(Evt0, HugeVelocitiesRunToInfinityAsFloats)
{
    // Velocities and damping factors are unsigned words: the largest ones overflow the
    // position to infinity within a few frames. It stays a float (no integer conversion).
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(16, -1, 10, 0), Cmd(17, -1, 1, 1), Cmd(-1)}));
    p.instance.Start(nullptr);
    for (int f = 0; f < 8; ++f)
        p.instance.Step();
    EXPECT_TRUE(std::isinf(p.instance.GetFloat(8)));
    EXPECT_FLOAT_EQ(p.instance.GetFloat(9), 80.0f);
    EXPECT_TRUE(std::isinf(p.instance.GetVelocity(0)));
}

// The level starts at 1000, and command 18 gives a target and a number of frames. Going to 0 in 4
// frames takes off 250 a step, beginning with the step after the command, and the level then stays
// at the target. Float 11 is the same level divided by 1000.
TEST(Evt0, TheLevelFadesOverItsFrames)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(18, 0, 4), Cmd(3, 10), Cmd(18, 500, 0), Cmd(-1)}));
    p.instance.Start(nullptr);
    EXPECT_FLOAT_EQ(p.instance.GetFloat(11), 1.0f);
    for (float expect : {750.0f, 500.0f, 250.0f, 0.0f, 0.0f}) {
        p.instance.Step();
        EXPECT_FLOAT_EQ(p.instance.GetLevel(), expect);
    }
    // The second fade is set at frame 10 and done at frame 11. Its length of 0 must count as 1,
    // since the change per step is the distance divided by the length.
    for (int f = 6; f <= 11; ++f)
        p.instance.Step();
    EXPECT_FLOAT_EQ(p.instance.GetLevel(), 500.0f) << "0 frames count as 1";
    EXPECT_FLOAT_EQ(p.instance.GetFloat(11), 0.5f);
}

// Command 5 goes to a label, 9 places it, each 11 is a step with a duration and values, and 10
// closes the loop. Two steps of 10 frames repeat every 20, so frame 25 is 5 frames into the second
// round and shows 100.
TEST(Evt0, LoopStepsRepeatFromTheirLabel)
{
    Evt0File file = Stream({Cmd(1), Cmd(3, 0), Cmd(5, 3), Cmd(2), Cmd(9, 3, 0, 10, 11, 12, 13), Cmd(11, 10, 100, 7),
                            Cmd(11, 10, 200, 8), Cmd(10), Cmd(-1)});
    Player p(file);
    p.instance.Start(nullptr);
    // This is the position in the label table, not the label's number in the stream, which is 3.
    EXPECT_EQ(p.instance.GetLabelIndex(), 0);
    for (int f = 0; f < 45; ++f) {
        // Start has already played frame 0, so the first pass only checks.
        if (f > 0)
            p.instance.Step();
        const int32_t expect = (f % 20) < 10 ? 100 : 200;
        EXPECT_EQ(p.instance.GetValue(0), expect) << "frame " << f;
        EXPECT_EQ(p.instance.GetValue(1), expect == 100 ? 7 : 8) << "a3 of the current step";
        const uint32_t flags = p.instance.GetStepFlags();
        EXPECT_EQ((flags & TZ_CEventInstance::kFlagNewStep) != 0, f % 10 == 0) << "frame " << f;
        // The wrap is reported at frames 20 and 40 but not at 0, where the loop is entered for the
        // first time.
        EXPECT_EQ((flags & TZ_CEventInstance::kFlagLoopWrapped) != 0, f > 0 && f % 20 == 0) << "frame " << f;
    }
}

// A step of duration 0 or less uses up no time, and a loop without its closing command has no
// place to wrap. In each case the search for the next step must give up by itself; otherwise Step
// would never return.
TEST(Evt0, ALoopWithoutDurationsOrWithoutItsEndSettles)
{
    for (const auto& commands :
         {std::vector<Evt0Command>{Cmd(1), Cmd(3, 0), Cmd(5, 1), Cmd(2), Cmd(9, 1), Cmd(11, 0, 5), Cmd(10)},
          std::vector<Evt0Command>{Cmd(1), Cmd(3, 0), Cmd(5, 1), Cmd(2), Cmd(9, 1), Cmd(11, 3, 5)},
          std::vector<Evt0Command>{Cmd(1), Cmd(3, 0), Cmd(5, 1), Cmd(2), Cmd(9, 1), Cmd(11, -5, 5), Cmd(10)}}) {
        Player p(Stream(commands));
        p.instance.Start(nullptr);
        for (int f = 0; f < 10; ++f)
            p.instance.Step();
        EXPECT_EQ(p.instance.GetLabelIndex(), 0);
    }
}

// Label 99 does not exist, so the loop at label 4 keeps playing and its value 6 stays. Only the
// loop counter is affected by the failed go-to.
TEST(Evt0, AnUnknownLabelLeavesTheLoopAsItWas)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(5, 4), Cmd(3, 2), Cmd(5, 99), Cmd(2), Cmd(9, 4), Cmd(11, 100, 6), Cmd(10)}));
    p.instance.Start(nullptr);
    p.instance.Step();
    p.instance.Step();
    EXPECT_EQ(p.instance.GetLabelIndex(), 0);
    EXPECT_EQ(p.instance.GetValue(0), 6);
    EXPECT_EQ(p.instance.GetLoopCounter(), 0) << "the go-to still set the counter: frame 2 - marker 2";
}

// Command 19 is a choice with a chance in percent and command 20 closes the group. The choices are
// tried in order until one is taken, so the 100 percent choice runs exactly when the 30 percent
// one did not.
TEST(Evt0, RandomChoicesTakeTheSecondWheneverTheFirstWasNot)
{
    QX_CRandom::GetInstance()->Init(2);
    SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 20240607);
    // A second generator with the same seed predicts each draw. It must take as many numbers as
    // the player does, or the two drift apart and the later rounds fail.
    QX_CMersenneTwister mirror;
    SeedRandom(&mirror, 20240607);
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(19, 30), Cmd(23, 0), Cmd(19, 100), Cmd(23, 1), Cmd(20), Cmd(23, 2),
                     Cmd(-1)}));
    int first = 0, second = 0;
    for (int round = 0; round < 200; ++round) {
        p.instance.Start(nullptr);   // runs frame 0: one group of two choices
        // The raw number is halved before the conversion, which keeps it non-negative, so the
        // remainder lies between 0 and 99.
        const int32_t r = int32_t(QX_CRandom::DrawRaw(mirror) >> 1) % 100;
        const bool firstTaken = r < 30;
        if (!firstTaken)
            QX_CRandom::DrawRaw(mirror);   // the second choice draws its own number
        // Bit 2 is set by the command after the group and shows that play goes on there: 1 + 4 = 5
        // with the first choice, 2 + 4 = 6 with the second.
        EXPECT_EQ(p.instance.GetValue(7), firstTaken ? 0x5 : 0x6) << "round " << round;
        first += firstTaken;
        second += !firstTaken;
    }
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    QX_CRandom::GetInstance()->Init(0);
}

// Command 13 opens a block, 12 a one-shot block, and 14 closes either. The timeline passes over
// the bodies and files the blocks in slots in stream order, so the plain block is slot 0 and the
// one-shot slot 1. The bodies run only when RunBlock is called.
TEST(Evt0, BlocksWaitForTheGameAndOneShotBlocksGoAfterRunning)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(13, 1, 2, 3, 4), Cmd(23, 3), Cmd(14), Cmd(12, 5, 6, 7, 8),
                     Cmd(6, 77), Cmd(5, 2), Cmd(14), Cmd(23, 9), Cmd(2), Cmd(9, 2), Cmd(11, 50, 4), Cmd(10)}));
    p.instance.Start(nullptr);
    EXPECT_EQ(p.instance.GetValue(7), 1 << 9) << "block bodies do not run inline";
    QX_CModelScriptInstance::Words w{};
    ASSERT_EQ(p.instance.GetBlock(0, &w), 1);
    EXPECT_EQ(w.w[0] + w.w[1] + w.w[2] + w.w[3], 10);
    ASSERT_EQ(p.instance.GetBlock(1, &w), 1);
    EXPECT_EQ(w.w[0], 5);
    EXPECT_EQ(p.instance.GetBlock(2, &w), 0);
    EXPECT_EQ(p.instance.RunBlock(0), 1);
    EXPECT_EQ(p.instance.GetValue(7), (1 << 9) | (1 << 3));
    EXPECT_EQ(p.instance.GetBlock(0, &w), 1) << "a block stays";
    // Moves play on to frame 5, so that a loop counter taken from the frame number would differ
    // from the 0 expected below.
    for (int f = 0; f < 5; ++f)
        p.instance.Step();
    EXPECT_EQ(p.instance.RunBlock(1), 1);
    EXPECT_EQ(p.instance.GetValue(5), 77);
    EXPECT_EQ(p.instance.GetLabelIndex(), 0);
    EXPECT_EQ(p.instance.GetLoopCounter(), 0) << "a go-to-label in a block starts the loop at 0";
    EXPECT_EQ(p.instance.GetValue(0), -1) << "the loop advances with the next step";
    p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(0), 4);
    EXPECT_EQ(p.instance.GetLoopCounter(), 1);
    EXPECT_EQ(p.instance.GetBlock(1, &w), 0) << "a one-shot block is gone";
    EXPECT_EQ(p.instance.RunBlock(1), 0);
    // Slot 12 is beyond the capacity of 10, so the call returns 0, just as it does for an empty
    // slot.
    EXPECT_EQ(p.instance.RunBlock(12), 0);
}

// The block is already filed during Start, but GetBlock returns 0 while the wait lasts. It appears
// after the two waiting steps without being set up again.
TEST(Evt0, NoBlockIsShownWhileWaiting)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(13, 1), Cmd(14), Cmd(21, 2), Cmd(-1)}));
    p.instance.Start(nullptr);
    QX_CModelScriptInstance::Words w{};
    EXPECT_EQ(p.instance.GetBlock(0, &w), 0);
    p.instance.Step();
    p.instance.Step();
    EXPECT_EQ(p.instance.GetBlock(0, &w), 1);
}

// Commands 7, 8 and 43 each fill a queue entry of their own and set one of three flag bits. An
// entry outlives the step that made it and goes only with ClearQueue, so the reader has to clear
// the queue or it will see the same command again.
TEST(Evt0, QueuedCommandsStayUntilCleared)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(7, 11, 12, 13), Cmd(8, 21, 22, 23), Cmd(43, 31, 32), Cmd(3, 1),
                     Cmd(44, 2, 5, 6), Cmd(44, 4, 1, 1), Cmd(-1)}));
    p.instance.Start(nullptr);
    const uint32_t flags = p.instance.GetStepFlags();
    EXPECT_EQ(flags & 0x7000000u, 0x7000000u);
    QX_CModelScriptInstance::Words w{};
    ASSERT_EQ(p.instance.GetQueued(0, &w), 1);
    // Word 0 holds the entry's kind: 0, 1 or 2 for commands 7, 8 and 43.
    EXPECT_EQ(w.w[0], 0);
    EXPECT_EQ(w.w[1], 11);
    EXPECT_EQ(w.w[2], 12);
    // Kind 0 passes on two arguments only. The third, 13, is dropped and the word reads -1, while
    // kind 1 below keeps all three.
    EXPECT_EQ(w.w[3], -1);
    ASSERT_EQ(p.instance.GetQueued(1, &w), 1);
    EXPECT_EQ(w.w[0], 1);
    EXPECT_EQ(w.w[3], 23);
    ASSERT_EQ(p.instance.GetQueued(2, &w), 1);
    EXPECT_EQ(w.w[0], 2);
    EXPECT_EQ(w.w[1], 31);
    p.instance.Step();
    EXPECT_EQ(p.instance.GetQueued(0, &w), 1) << "still queued";
    // Pair 4 of the second command 44 is past the capacity of 4. Unlike queue entries, pairs fall
    // back to 0 and -1 with the next step.
    EXPECT_EQ(p.instance.GetPairA(2), 5);
    EXPECT_EQ(p.instance.GetPairB(2), 6);
    EXPECT_EQ(p.instance.GetPairB(0), -1);
    p.instance.Step();
    EXPECT_EQ(p.instance.GetPairA(2), 0) << "pair values last one step";
    EXPECT_EQ(p.instance.GetPairB(2), -1);
    p.instance.ClearQueue();
    EXPECT_EQ(p.instance.GetQueued(0, &w), 0);
}

// Command 23 sets a bit of value 7 and 24 clears it: 33 mod 32 and 4 give 0x02 + 0x10 = 0x12, and
// clearing bit 1 at frame 3 leaves 0x10. Value 6 counts steps until command 25 asks for a new
// count.
TEST(Evt0, CountersBitsAndValues)
{
    Player p(Stream({Cmd(1), Cmd(3, 0), Cmd(6, 5), Cmd(23, 33), Cmd(23, 4), Cmd(3, 3), Cmd(24, 1), Cmd(25, 100),
                     Cmd(-1)}));
    p.instance.Start(nullptr);
    EXPECT_EQ(p.instance.GetValue(7), 0x12) << "bit 33 mod 32 = 1";
    EXPECT_NE(p.instance.GetStepFlags() & TZ_CEventInstance::kFlagValueSet, 0u);
    p.instance.Step();
    p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(6), 2);
    p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(7), 0x10);
    p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(6), 100) << "the request is taken on the next step";
    p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(6), 101);
    EXPECT_EQ(p.instance.GetValue(1), 0) << "no loop command";
    // An index that names no value gives 0, not an error.
    EXPECT_EQ(p.instance.GetValue(99), 0);
    p.instance.Reset();
    EXPECT_EQ(p.instance.GetValue(5), -1);
    EXPECT_FLOAT_EQ(p.instance.GetLevel(), 1000.0f);
}

// Neither the stream nor the block has a closing command, so the number of commands must end both
// the scan and the block. An empty stream is still a valid event: Start and Step return 1.
TEST(Evt0, AStreamWithoutAnEndStopsAtItsLastCommand)
{
    Player p(Stream({Cmd(3, 0), Cmd(6, 1), Cmd(13, 1)}));   // the block never ends either
    p.instance.Start(nullptr);
    for (int f = 0; f < 3; ++f)
        p.instance.Step();
    EXPECT_EQ(p.instance.GetValue(5), 1);
    EXPECT_EQ(p.instance.RunBlock(0), 1);
    Player empty(Stream({}));
    EXPECT_EQ(empty.instance.Start(nullptr), 1);
    EXPECT_EQ(empty.instance.Step(), 1);
}

TEST(Evt0, TheFactoriesMakeResetObjects)
{
    TZ_CEventFactory events;
    std::unique_ptr<QX_CResourceItem> item(events.Create());
    EXPECT_NE(dynamic_cast<TZ_CEvent*>(item.get()), nullptr);
    TZ_CEventInstanceFactory instances;
    // The caller owns what a factory creates. A new instance has the same values as after Reset,
    // here -1 for value 0 and for the second half of a pair.
    std::unique_ptr<TZ_CEventInstance> i(instances.Create());
    EXPECT_EQ(i->GetValue(0), -1);
    EXPECT_EQ(i->GetPairB(1), -1);
    // Other tests depend on these capacities when they use slot 12 and pair 4 as places out of
    // range.
    EXPECT_EQ(i->GetSlotCapacity(), 10);
    EXPECT_EQ(i->GetPairCapacity(), 4);
    EXPECT_EQ(i->GetEvent(), nullptr);
    EXPECT_EQ(i->Start(nullptr), 0) << "no event";
}

} // namespace
