// The common scene-script commands, run from compiled script sources the way scenes run
// them: control flow, values and their motion, draw set-up, entries, and what out-of-range
// operands from content do (nothing).
#include "TZSrc/Scene/SceneTestSupport.h"

#include <cmath>
#include <memory>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "scene/ScriptCompiler.h"
#include "TZSrc/Scene/Consumer/ConsumerDrawSupport.h"
#include "support/TestFolders.h"

namespace {

using namespace scene_test;
using Obj = GAME_CETCObjParam;

// There are two ways to run a command. Run and Frames go through the manager, with script, waits
// and frame motion; Exec calls one command directly, so no frame passes and whatever changes was
// written by the command itself.
class CommandTest : public SceneFixture {
protected:
    // Compiles the source into group 0 and creates an object on its first entry.
    Obj* Run(const std::string& source)
    {
        scene_tools::Script script;
        std::string why;
        // A function that returns a value cannot use gtest's ASSERT macros, so a source that does
        // not compile is recorded as a failure with the compiler's reason and the test goes on.
        EXPECT_TRUE(scene_tools::CompileScript(source, "test.fls", script, &why)) << why;
        AttachScript(0, script);
        return GAME_CETCManager::GetInstance().CreateObjectByID(0, 0, 0);
    }
    static void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            GAME_CETCManager::GetInstance().UpdateObjects(0);
    }
    // Runs one command on a loose object, outside any script.
    static int32_t Exec(Obj& o, int32_t opcode, std::initializer_list<int32_t> operands)
    {
        // A body made without a numbering uses the current one, so the opcodes passed to Exec are
        // those of the current list.
        GAME_CETCObjectBase body;
        body.current = &o;
        // Operands a test leaves out read as 0. The array has seven words and the copy below does
        // not check, so a list must not be longer than that.
        int32_t words[7] = {};
        int32_t i = 0;
        for (int32_t v : operands)
            words[i++] = v;
        return body.ExecCommand(opcode, words);
    }
};

TEST_F(CommandTest, LoopToLabelJumpsBackThreeTimesThenFallsThroughAndKeepsItsCount)
{
    Obj* o = Run(R"(
entry Root
  SetLabel 0
  AddX 1 0
  LoopToLabel 0 2 3
  Wait 100
)");
    Frames(1);
    EXPECT_FLOAT_EQ(o->position[0], 4.0f); // the first pass and three jumps back
    // The count is left at 3 when the loop falls through; it is not set back to 0.
    EXPECT_EQ(o->loopCounters[2], 3);
}

// A script that loops without a wait is held at 4096 commands an object a frame, and the
// objects of a group together at 262144: the 65th such object runs nothing that frame (768
// of them used to take three million commands a frame).
TEST_F(CommandTest, ALoopWithoutAWaitIsHeldAtTheObjectLimitAndAtTheGroupsFrameBudget)
{
    scene_tools::Script script;
    std::string why;
    ASSERT_TRUE(scene_tools::CompileScript("entry Loop\n  SetLabel 0\n  AddX 1 0\n  GotoLabel 0\n", "loop.fls", script,
                                           &why))
        << why;
    AttachScript(0, script);
    // 262144 / 4096 = 64 objects use up the group's budget, so 70 leave six that must not run in
    // this frame.
    std::vector<Obj*> objects;
    for (int32_t i = 0; i < 70; ++i)
        objects.push_back(GAME_CETCManager::GetInstance().CreateObjectByID(0, 0, 0));
    testing::internal::CaptureStderr();
    Frames(1);
    const std::string err = testing::internal::GetCapturedStderr();
    constexpr int32_t kPerObject = GAME_CETCObjectBase::kCommandsPerFrame;
    constexpr int32_t kObjectsAtTheLimit = GAME_CETCObjectBase::kCommandsPerGroupFrame / kPerObject;
    // A jump lands on the command after SetLabel, so the loop is two commands long. Of the 4096,
    // one is SetLabel and the other 4095 alternate AddX and GotoLabel, beginning with AddX: 2048
    // additions, or kPerObject / 2. Objects from index 64 on stay at 0, which also shows that the
    // group runs in creation order.
    for (int32_t i = 0; i < 70; ++i)
        EXPECT_FLOAT_EQ(objects[size_t(i)]->position[0], i < kObjectsAtTheLimit ? kPerObject / 2 : 0.0f) << i;
    // Both limits are reported, each with its own message: the object's with the name of its
    // entry, the group's with its total.
    EXPECT_NE(err.find("entry \"Loop\" ran 4096 commands in one frame without a wait"), std::string::npos) << err;
    EXPECT_NE(err.find("ran " + std::to_string(GAME_CETCObjectBase::kCommandsPerGroupFrame) + " commands in one frame"),
              std::string::npos)
        << err;
}

// 300 is 0x12C, whose low byte 0x2C is 44. The operand of the jump is not cut the same way, so
// comparing with 300 fails even though 300 was stored.
TEST_F(CommandTest, RegistersKeepTheLowByteSignedAndJumpsCompareTheSignExtendedValue)
{
    const struct {
        const char* what;
        int32_t stored, compared;
        bool jumps;
    } cases[] = {
        {"300 keeps 44, which matches 44", 300, 44, true},
        {"300 keeps 44, which is not 300", 300, 300, false},
        {"0xFF reads back as -1", 0xFF, -1, true},
    };
    for (const auto& c : cases) {
        // Removes the object of the previous row, so that the frames below run only the one under
        // test.
        GAME_CETCManager::GetInstance().Clear();
        // A jump goes back to label 1 and adds to x a second time.
        Obj* o = Run("entry Root\n  SetRegister 3 " + std::to_string(c.stored) +
                     "\n  SetLabel 1\n  AddX 1 0\n  Wait 1\n  GotoLabelIfEqual 1 3 " + std::to_string(c.compared) +
                     "\n  Wait 100\n");
        // Frame 1 adds to x and waits; frame 2 compares and, on a match, adds again. A third frame
        // would go round once more and make the count ambiguous.
        Frames(2);
        EXPECT_FLOAT_EQ(o->position[0], c.jumps ? 2.0f : 1.0f) << c.what;
        // The Wait inside the loop ends each pass, so a matching jump stays far below the command
        // limit.
        EXPECT_EQ(o->commandLimitReported, 0) << c.what;
    }
}

// Entries are numbered from 0, so with two entries the index 2 is the first invalid one. That jump
// is ignored and the next command, SetVar 5, runs. The valid jump leaves the entry at once, so
// SetVar 6 is not reached.
TEST_F(CommandTest, JumpScriptToTheEntryCountLeavesTheEntryRunning)
{
    Obj* o = Run(R"(
entry Root
  JumpScript 2
  SetVar 5
  JumpScript @Other
  SetVar 6
  Wait 100
entry Other
  SetX 9 0
  Wait 100
)");
    Frames(1);
    EXPECT_EQ(o->variable, 5);
    EXPECT_EQ(o->entryIndex, 1);
    // Checked after a single frame: a jump to another entry does not end the frame, and the new
    // entry's commands run up to its Wait.
    EXPECT_FLOAT_EQ(o->position[0], 9.0f);
}

TEST_F(CommandTest, AGotoOntoItselfIsHeldAtTheCommandLimitAndReportedOnceByEntry)
{
    test_support::TempDir dir;
    // Declared after the folder, so it is destroyed first: the working directory is put back
    // before the folder goes.
    test_support::ScopedCwd cwd(dir.Path());
    QX_ResetReportLogForTests();
    // Label 0 was never set: the jump lands on command 1, the jump itself.
    Obj* o = Run(R"(
entry Spinner
  AddX 1 0
  GotoLabel 0
)");
    testing::internal::CaptureStderr();
    // The limit is hit in each of the three frames, yet the report must come once. Otherwise a
    // stuck script would fill the log at frame rate.
    Frames(3);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(o->finished, 0);
    // AddX is command 0 and the jump goes to command 1, so the addition runs once however long the
    // loop spins.
    EXPECT_FLOAT_EQ(o->position[0], 1.0f);
    EXPECT_EQ(o->frameCounter, 3u); // the frames go on
    size_t times = 0;
    for (size_t at = said.find("Spinner"); at != std::string::npos; at = said.find("Spinner", at + 1))
        ++times;
    // Counting the entry's name checks two things: the report says which entry is stuck, and it is
    // not repeated.
    EXPECT_EQ(times, 1u) << said;
    QX_ResetReportLogForTests();
}

// One command sets flags, priority, layer and blend together. Layer operands are looked up, not
// used as they stand: 0 gives 136, 9 gives 142 and 7 gives 256, while -1 leaves 30. The last
// operand picks the blend: 0 gives 1, 1 gives 2 and 2 gives 8.
TEST_F(CommandTest, DrawPresetTable)
{
    const struct {
        const char* what;
        std::initializer_list<int32_t> operands;
        float priority;
        int32_t layer, blend;
        uint32_t flags;
    } cases[] = {
        {"priority 5 is kept out", {0, 0, 5, -1, 0, -1}, 0.0f, 30, 1, 0},
        {"priority 0 and layer 7", {1, 1, 0, 7, 1, 2}, 0.0f, 256, 8,
         Obj::kFlagAttachToParent | Obj::kFlagInheritAlpha | Obj::kFlagShader50},
        {"layer 9 is 142", {0, 0, -3, 9, 0, 1}, -3.0f, 142, 2, 0},
        {"layer 0 is 136", {0, 0, 0, 0, 0, 0}, 0.0f, 136, 1, 0},
    };
    for (const auto& c : cases) {
        auto o = std::make_unique<Obj>();
        // Two of the flags are set beforehand, so the rows with zeros show that the command also
        // turns flags off and does not merely add them.
        o->flags |= Obj::kFlagAttachToParent | Obj::kFlagShader50;
        Exec(*o, 259, c.operands);
        EXPECT_FLOAT_EQ(o->priority1, c.priority) << c.what;
        EXPECT_EQ(o->renderLayer, c.layer) << c.what;
        EXPECT_EQ(o->blend, c.blend) << c.what;
        EXPECT_EQ(o->flags & (Obj::kFlagAttachToParent | Obj::kFlagInheritAlpha | Obj::kFlagShader50), c.flags)
            << c.what;
    }
}

// The reference is 3 + 128 + 64 = 195 for word 3. The halved word decides the 128 and its lowest
// bit the 64, so words 1 and 2 each bring in one part alone.
TEST_F(CommandTest, StencilWriterReferenceTakesTheParameterWordOnAnAlternateObject)
{
    const struct {
        bool alternate;
        int32_t word0, reference, expected;
    } cases[] = {
        {true, 3, 3, 195},  // + 128 (3 / 2 > 0) + 64 (3 odd)
        {true, 1, 3, 67},   // + 64 only
        {true, 2, 3, 131},  // + 128 only
        {false, 3, 3, 3},   // the word counts only with flag 0x80000000
        {false, 0, 0x1FF, 0xFF}, // stored as 8 bits
    };
    for (const auto& c : cases) {
        auto o = std::make_unique<Obj>();
        if (c.alternate)
            o->flags |= Obj::kFlagAlternateBase;
        // Has to be set before the command, which works the reference out once, when it runs.
        o->paramWords[0] = c.word0;
        Exec(*o, 248, {1, c.reference});
        EXPECT_EQ(o->stencilSetReference, c.expected) << c.word0 << " " << c.reference;
        EXPECT_NE(o->flags & Obj::kFlagStencilWriter, 0u);
        // The first operand is the switch: 0 clears the writer flag again.
        Exec(*o, 248, {0, c.reference});
        EXPECT_EQ(o->flags & Obj::kFlagStencilWriter, 0u);
    }
}

TEST_F(CommandTest, CopyAncestorParamsWalksUpTheParentsAndLimitsTheRange)
{
    Obj* root = Run(R"(
entry Root
  SetParamWord 0 10
  SetParamWord 1 11
  SetParamWord 7 17
  CreateObject @Child
  Wait 100
entry Child
  SetParamWord 1 21
  CreateObject @Grandchild
  Wait 100
entry Grandchild
  SetParamWord 0 30
  SetParamWord 1 31
  SetParamWord 7 37
  Wait 100
)");
    // One frame is enough for three generations: a child runs its script in the frame it is
    // created, and so makes the grandchild.
    Frames(1);
    GAME_CETCManager& m = GAME_CETCManager::GetInstance();
    Obj* child = root->children[0];
    ASSERT_NE(child, nullptr);
    Obj* grandchild = child->children[0];
    ASSERT_NE(grandchild, nullptr);
    const struct {
        const char* what;
        int32_t generations, first, count;
        int32_t expected[8];
    } cases[] = {
        {"0 generations copies itself", 0, 0, 8, {30, 31, 0, 0, 0, 0, 0, 37}},
        {"the parent's word 1", 1, 1, 1, {30, 21, 0, 0, 0, 0, 0, 37}},
        {"the root's words, count cut to 8 - first", 2, 7, 5, {30, 31, 0, 0, 0, 0, 0, 17}},
        {"first below 0 starts at 0", 2, -4, 1, {10, 31, 0, 0, 0, 0, 0, 37}},
        {"past the root nothing changes", 3, 0, 8, {30, 31, 0, 0, 0, 0, 0, 37}},
    };
    // Words are copied from the ancestor to the same places in the grandchild. With first 7 and
    // count 5 only 8 - 7 = 1 word fits, so word 7 becomes the root's 17. With first -4 the start
    // moves to 0 but the count stays 1, so word 0 becomes 10. Three generations up there is no
    // object, and the words stay as they are.
    for (const auto& c : cases) {
        const int32_t fresh[8] = {30, 31, 0, 0, 0, 0, 0, 37};
        // Each row overwrites some of the words, so they are set afresh for the next one.
        std::memcpy(grandchild->paramWords, fresh, sizeof fresh);
        GAME_CETCObjectBase body;
        body.current = grandchild;
        const int32_t ops[7] = {c.generations, c.first, c.count};
        body.ExecCommand(290, ops);
        for (int32_t i = 0; i < 8; ++i)
            EXPECT_EQ(grandchild->paramWords[i], c.expected[i]) << c.what << " word " << i;
    }
    (void)m;
}

TEST_F(CommandTest, AMoveReachesItsEndAndKeepsMovingAndAMoveOverNoFramesTakesOne)
{
    Obj* o = Run(R"(
entry Root
  MoveX 0 100 10 0
  MoveY 0 5000 0 1
  Wait 10
  Wait 100
)");
    // X goes from 0 to 100 in 10 frames, 10 a frame, and the frame that sets the move does not
    // move yet.
    Frames(11); // the move is set in frame 1 and moves in the next ten
    EXPECT_FLOAT_EQ(o->position[0], 100.0f);
    // Reaching the end does not clear the velocity: one more frame would take x to 110. A script
    // has to stop the motion itself when the time is up.
    EXPECT_FLOAT_EQ(o->positionVelocity[0], 10.0f);
    EXPECT_FLOAT_EQ(o->positionVelocity[1], 5.0f); // 0 frames taken as 1, thousandths
    // Dividing the distance by 0 frames would make the velocity, and with it the position,
    // infinite.
    EXPECT_TRUE(std::isfinite(o->position[1]));
}

TEST_F(CommandTest, ValueCommandTable)
{
    using Check = std::function<bool(const Obj&)>;
    // Some rows worked out: 127500 thousandths are 127.5, and 127.5 / 255 = 0.5. For the colour
    // rectangle, 500 thousandths x 255 = 127.5, cut to 0x7F in the top byte. The work value
    // 0x12345 keeps its low 16 bits, 0x2345. A rotation of 90 over 0 frames counts as one frame,
    // so its velocity is 90.
    const struct {
        const char* what;
        int32_t opcode;
        std::initializer_list<int32_t> operands;
        Check check;
    } cases[] = {
        {"SetAlpha255 510 clamps to 1", 91, {510, 0}, [](const Obj& o) { return o.alpha == 1.0f; }},
        {"SetAlpha255 127500 in thousandths is 0.5", 91, {127500, 1},
         [](const Obj& o) { return std::fabs(o.alpha - 0.5f) < 1e-6f; }},
        {"SetAlpha -5 clamps to 0", 96, {-5}, [](const Obj& o) { return o.alpha == 0.0f; }},
        {"SetColorFromG 0x1FF reaches into red", 128, {0x1FF},
         [](const Obj& o) { return o.colorFrom == 0xFFFFFFFFu; }},
        {"SetStageCount 7 stores 3", 170, {7}, [](const Obj& o) { return o.stageCount == 3; }},
        {"SetStageCount 2", 170, {2}, [](const Obj& o) { return o.stageCount == 2; }},
        {"SetColorFrom packs RGB", 125, {0x12, 0x34, 0x56}, [](const Obj& o) { return o.colorFrom == 0x123456u; }},
        {"SetStageColorTo packs ARGB", 177, {0x80, 1, 2, 3, 2},
         [](const Obj& o) { return o.stages[2].colorTo == 0x80010203u; }},
        {"SetScaleXY in thousandths", 105, {500, 2000},
         [](const Obj& o) { return o.scale[0] == 0.5f && o.scale[1] == 2.0f; }},
        {"Rotate over 0 frames takes 1", 121, {0, 90, 0, 0}, [](const Obj& o) { return o.rotationZVelocity == 90.0f; }},
        {"SetPivotXY sets entry mode", 124, {3, 4},
         [](const Obj& o) { return o.pivot[0] == 3.0f && o.pivot[1] == 4.0f && (o.flags & Obj::kFlagEntryMode); }},
        {"AddColorRect puts the alpha byte", 200, {1, 2, 3, 4, 500},
         [](const Obj& o) { return o.entryCount == 1 && o.entries[0].kind == 3 && o.entries[0].color == 0x7F000000u; }},
        {"AddImageEntry centres with integer halves", 203, {2, 8, 9, 5, 7},
         [](const Obj& o) {
             // The operands are slot, source x and y, width and height. The halves are integer
             // divisions, 5 / 2 = 2 and 7 / 2 = 3, so the corner is (-2, -3) and not (-2.5, -3.5),
             // which keeps the image on whole pixels.
             const auto& e = o.entries[0];
             return e.kind == 0 && e.textureSlot == 2 && e.geometry[0] == -2.0f && e.geometry[1] == -3.0f &&
                    e.source[0] == 8.0f && e.source[3] == 7.0f;
         }},
        {"SetState (slot 276) stores the state word", 272, {42}, [](const Obj& o) { return o.stateWord == 42; }},
        {"SetWorkValues keeps 16 bits", 276, {0x12345, -1},
         [](const Obj& o) { return o.workWords[1] == 0x2345 && o.workWords[2] == -1; }},
    };
    for (const auto& c : cases) {
        auto o = std::make_unique<Obj>();
        // Green starts at 0 and the other bytes at 0xFF, so the green row has to fill just that
        // byte to reach 0xFFFFFFFF.
        o->colorFrom = 0xFFFF00FFu;
        EXPECT_EQ(Exec(*o, c.opcode, c.operands), 1) << c.what;
        EXPECT_TRUE(c.check(*o)) << c.what;
    }
    // The 0x1FF case: green becomes 0xFF and the ninth bit lands in red.
    auto o = std::make_unique<Obj>();
    // The table's start colour has its red bits set already, which hides the overflow. From 0 it
    // can be seen: 0x1FF shifted up by 8 is 0x1FF00.
    o->colorFrom = 0;
    Exec(*o, 128, {0x1FF});
    EXPECT_EQ(o->colorFrom, 0x0001FF00u);
}

TEST_F(CommandTest, EachFlagCommandTurnsOnlyItsFlagOnAndOffAndEachBlendCommandSetsItsMode)
{
    const struct {
        const char* what;
        int32_t opcode;
        uint32_t flag;
    } flags[] = {
        {"SetFlag01000000", 44, Obj::kFlagVisible},        {"SetFlag04000000", 45, Obj::kFlagTwoPass},
        {"SetFlag00000400", 46, Obj::kFlagShader50},       {"SetAttachToParent", 48, Obj::kFlagAttachToParent},
        {"SetInheritAlpha", 49, Obj::kFlagInheritAlpha},   {"SetInheritColor", 50, Obj::kFlagInheritColor},
        {"SetFlag00000100", 155, Obj::kFlagWave},          {"SetFlag00000200", 156, Obj::kFlagWaveAlt},
        {"SetFlag00000800", 226, Obj::kFlagRotateXY},      {"SetFlag00002000", 247, Obj::kFlagModelVariant},
    };
    for (const auto& c : flags) {
        auto o = std::make_unique<Obj>();
        // Starting with each bit set but the tested one, turning it on must give all ones and
        // turning it off must give this value back. A command that cleared a neighbour would fail
        // either check.
        o->flags = ~c.flag;
        EXPECT_EQ(Exec(*o, c.opcode, {7}), 1) << c.what;
        EXPECT_EQ(o->flags, ~0u) << c.what << ": any non-zero operand turns it on";
        Exec(*o, c.opcode, {0});
        EXPECT_EQ(o->flags, ~c.flag) << c.what << ": 0 turns it off and nothing else";
    }
    const struct {
        int32_t opcode;
        int32_t blend;
    } blends[] = {{37, 1}, {38, 2}, {39, 3}, {40, 8}, {41, 0}};
    for (const auto& c : blends) {
        auto o = std::make_unique<Obj>();
        // 5 is none of the expected modes, so a command that left the blend alone would fail, the
        // one that sets 0 included.
        o->blend = 5;
        EXPECT_EQ(Exec(*o, c.opcode, {}), 1) << c.opcode;
        EXPECT_EQ(o->blend, c.blend) << c.opcode;
    }
}

TEST_F(CommandTest, StopAllMotionStopsPointZeroOfEachEntryAndLeavesPointsOneToThree)
{
    auto o = std::make_unique<Obj>();
    o->positionVelocity[0] = o->alphaVelocity = o->stages[1].vw = 1.0f;
    for (auto& e : o->entries)
        for (int32_t i = 0; i < 8; ++i)
            e.geometryVelocity[i] = e.sourceVelocity[i] = float(i + 1);
    Exec(*o, 291, {});
    EXPECT_EQ(o->positionVelocity[0], 0.0f);
    EXPECT_EQ(o->alphaVelocity, 0.0f);
    EXPECT_EQ(o->stages[1].vw, 0.0f);
    // Runs over the whole entries array, although no entry was added: the command clears point 0
    // in unused entries too.
    for (const auto& e : o->entries) {
        EXPECT_EQ(e.geometryVelocity[0], 0.0f);
        EXPECT_EQ(e.sourceVelocity[1], 0.0f);
        for (int32_t i = 2; i < 8; ++i) {
            EXPECT_EQ(e.geometryVelocity[i], float(i + 1));
            EXPECT_EQ(e.sourceVelocity[i], float(i + 1));
        }
    }
}

TEST_F(CommandTest, PingPongRunsBackAndForthAndDoesNothingOverNoFrames)
{
    auto o = std::make_unique<Obj>();
    // Run 0 starts towards (10, 20); run 2 (an odd period) starts back.
    Exec(*o, 90, {0, 0, 10, 20, 2, 0});
    EXPECT_FLOAT_EQ(o->offsetVelocity[0], 5.0f);
    Exec(*o, 90, {0, 0, 10, 20, 2, 0});
    Exec(*o, 90, {0, 0, 10, 20, 2, 0});
    // No frame passes here, so the command itself wrote the offset: at the start of the way back
    // it sets the far end, which keeps rounding from building up.
    EXPECT_FLOAT_EQ(o->offset[0], 10.0f);
    EXPECT_FLOAT_EQ(o->offsetVelocity[0], -5.0f);
    // The run count lives in parameter word 6, so a script that uses this word for something else
    // would disturb the motion.
    EXPECT_EQ(o->paramWords[6], 3);
    auto idle = std::make_unique<Obj>();
    // The count is divided by the number of frames, so 0 frames has to leave before the division,
    // with neither count nor velocity touched.
    Exec(*idle, 116, {0, 0, 10, 20, 0});
    EXPECT_EQ(idle->paramWords[6], 0);
    EXPECT_EQ(idle->scaleVelocity[0], 0.0f);
}

TEST_F(CommandTest, OutOfRangeOperandsDoNothing)
{
    // The rows try both ends of the ranges, such as label 8 and label -1. These operands index
    // arrays inside the object, so an unchecked one would write over a neighbouring field.
    const struct {
        const char* what;
        int32_t opcode;
        std::initializer_list<int32_t> operands;
    } cases[] = {
        {"label 8", 17, {8}},
        {"goto label -1", 18, {-1}},
        {"flag 8", 25, {8, 0}},
        {"counter 9", 21, {9}},
        {"register 8", 24, {8, 1}},
        {"parameter word 8", 245, {8, 1}},
        {"parameter byte -1", 246, {-1, 1}},
        {"script slot 16", 277, {16, 0}},
        {"start script slot 16", 278, {16}},
        {"image on texture slot 8", 203, {8, 0, 0, 4, 4}},
        {"entry point of entry 12", 208, {1, 1, 0, 12}},
        {"entry point 4", 208, {1, 1, 4, 0}},
        {"stage 3", 176, {1, 1, 1, 1, 3}},
        {"stage -1 mode", 173, {-1}},
    };
    for (const auto& c : cases) {
        auto o = std::make_unique<Obj>();
        auto before = std::make_unique<Obj>();
        // Copies the raw bytes, padding included. Two objects made separately may differ in their
        // padding, and the memcmp below would then fail without any field having changed.
        std::memcpy(static_cast<void*>(before.get()), static_cast<const void*>(o.get()), sizeof(Obj));
        // The result is still 1: the opcode is known and only its operand is refused, so a script
        // goes on with its next command.
        EXPECT_EQ(Exec(*o, c.opcode, c.operands), 1) << c.what;
        EXPECT_EQ(std::memcmp(static_cast<const void*>(before.get()), static_cast<const void*>(o.get()), sizeof(Obj)),
                  0)
            << c.what;
    }
}

TEST_F(CommandTest, SetTextFillsTheFirstEntryAndCutsLongStrings)
{
    const std::string longText(600, 'x');
    Obj* o = Run("entry Root\n  SetText \"" + longText + "\"\n  Wait 100\n");
    // Set before the script's first frame, so that the check below shows SetText leaves this field
    // alone.
    o->texts[0].lineOption = 9;
    Frames(1);
    const Obj::TextEntry& t = o->texts[0];
    EXPECT_EQ(o->textCount, 1);
    // The entry points into the object's own buffer, so the text lives as long as the object and
    // does not depend on the script's memory.
    EXPECT_EQ(t.text, o->textBuffer);
    // 600 characters are cut to 511, leaving the last of the 512 bytes for the terminator.
    EXPECT_EQ(std::strlen(o->textBuffer), 511u);
    EXPECT_EQ(t.fontSelector, 17);
    EXPECT_EQ(t.drawWord, 0x101u);
    EXPECT_EQ(t.lineOption, 9);
    EXPECT_EQ(t.params[3], -1);
}

TEST_F(CommandTest, TheLegacySpriteTakesFloatOperandsAndItsPivotFollowsTheScale)
{
    Obj* o = Run(R"(
entry Root
  SetPivotXY 10 20
  SetLegacySprite 2 4 1 1 0 0
  SetLegacyScaleX 4 0
  AddLegacyScaleY 4000 1
  Wait 100
)");
    Frames(1);
    EXPECT_NE(o->flags & Obj::kFlagLegacySprite, 0u);
    // The factor is the pivot over the sprite's scale when the sprite is set: 10 / 2 = 5 for x,
    // and 20 / 4 = 5 for y. SetPivotXY therefore has to come before SetLegacySprite.
    EXPECT_FLOAT_EQ(o->legacy.factor[0], 5.0f);
    EXPECT_FLOAT_EQ(o->pivot[0], 20.0f);  // 4 x 5
    // The added 4000 is in thousandths, so y goes from 4 to 8, and the pivot is worked out again
    // from the new scale.
    EXPECT_FLOAT_EQ(o->pivot[1], 40.0f);  // (4 + 4) x 5
}

// The source starts at 256 - 300 = -44 and is 300 high, so it ends exactly on the texture's bottom
// edge, and the part above 0 shows the texture repeated.
TEST_F(CommandTest, AScrollImageEntryRepeatsItsTextureVertically)
{
    TextureListManager::GetInstance()->Init(8);
    const int32_t tall = consdraw::AddImage(16, 256, false);
    const struct {
        const char* what;
        int32_t handle, height;
        float positionScale;
        float source[4];
        float size[2];
    } cases[] = {
        {"300 over a 256-high texture starts at -44", tall, 256, 1.0f, {0, -44, 64, 300}, {64, 300}},
        {"a texture of height 0 starts at the top", tall, 0, 1.0f, {0, 0, 64, 300}, {64, 300}},
        {"the size follows the position scale, the source does not", tall, 256, 0.5f, {0, -44, 64, 300}, {32, 150}},
        {"without a texture the source is the image entry's", -1, 256, 1.0f, {0, 0, 64, 300}, {64, 300}},
    };
    for (const auto& c : cases) {
        auto o = std::make_unique<Obj>();
        o->textures[0].handle = c.handle;
        // The command takes the height from the slot, not from the texture list: the second row
        // uses the same 256-high texture but has 0 here and starts at the top.
        o->textures[0].height = c.height;
        o->positionScale = c.positionScale;
        Exec(*o, 292, {64, 300});
        ASSERT_EQ(o->entryCount, 1) << c.what;
        const Obj::DrawEntry& e = o->entries[0];
        EXPECT_EQ(e.geometry[0], 0.0f) << c.what;
        EXPECT_EQ(e.geometry[1], 0.0f) << c.what;
        EXPECT_EQ(e.geometry[2], c.size[0]) << c.what;
        EXPECT_EQ(e.geometry[3], c.size[1]) << c.what;
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(e.source[i], c.source[i]) << c.what << " source " << i;
        // Both flags are expected in each row, so they are set even when the slot has no texture.
        EXPECT_NE(o->flags & 0x00080000u, 0u) << c.what;
        EXPECT_NE(o->flags & Obj::kFlagSkipFirst, 0u) << c.what;
    }
    // The texture list is a shared instance, so the image added here is removed before other tests
    // run.
    TextureListManager::GetInstance()->Clear();
}

TEST_F(CommandTest, AFifthStencilVertexIsFatal)
{
    test_support::TempDir dir;
    test_support::ScopedCwd cwd(dir.Path());
    // A fatal report left by an earlier test would make the first check below fail, so the log
    // starts empty.
    QX_ResetReportLogForTests();
    auto o = std::make_unique<Obj>();
    // Four vertices fill the array; none of them may raise a report.
    for (int32_t i = 0; i < 4; ++i)
        Exec(*o, 250, {i, i});
    EXPECT_FALSE(QX_HadFatalReport());
    Exec(*o, 250, {9, 9});
    EXPECT_TRUE(QX_HadFatalReport());
    // The fifth vertex is reported and dropped: the count stays at 4, so nothing later reads past
    // the array.
    EXPECT_EQ(o->stencilVertexCount, 4);
    // The fatal report was provoked on purpose and must not be seen by the tests that follow.
    QX_ResetReportLogForTests();
}

} // namespace
