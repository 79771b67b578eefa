// The story script interpreter on scripts compiled by the story tool's writer.
#include "AdvSrc/AdvLib/script/adv_script.h"

#include "QXLib/System/QX_Report.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "story/StoryScriptWriter.h"
#include "support/ReportFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using advlib::AdvScriptEngineLink;
using advlib::CAdvScript;
using story_tool::ScriptArgument;
using story_tool::ScriptCommand;
using Arg = story_tool::ScriptArgument;

// Runs the story script interpreter against a fake engine, one Update for each frame. A test lists
// commands with Cmd, the fixture compiles them to bytes and loads them, StartScene puts a scene
// into a context, and the checks read the context, the report log and what the engine was told.
// Commands are numbered from 0 through the file, and frame.command is compared with those numbers.
// A script that has loaded takes no second load, so tests with several cases build a new
// CAdvScript for each.
struct LoadEntry {
    int32_t type;
    std::string name;
    bool operator==(const LoadEntry&) const = default;
};

// What the script asks of the engine ends up in plain fields for the tests to read. In the other
// direction a test steers the script by setting state, jumpTarget or inputFired. The script
// pointer has to be set before any input question, because IsInputFired goes through it; the
// fixture does this in SetUp.
class FakeEngine : public AdvScriptEngineLink {
public:
    int32_t GetState() const override { return state; }
    void SetState(int32_t s, int32_t p) override
    {
        state = s;
        pending = p;
    }
    void ClearLoadList() override { loads.clear(); }
    void AddLoadFile(int32_t type, const char* name, const char* subName) override
    {
        // The tests here expect every load request to come without a second name, so one that has
        // it fails the test at this point.
        EXPECT_EQ(subName, nullptr);
        loads.push_back({type, name});
    }
    const char* GetJumpTarget() const override { return jumpTarget.c_str(); }
    bool IsInputFired(int32_t kind) override
    {
        EXPECT_EQ(kind, 0);
        const advlib::AdvScriptContext* ctx = script->GetRunningContext();
        // The question does not say which context asks, so the slot is found by comparing
        // addresses. The indices gathered in askedBy therefore give the order in which the
        // contexts ran.
        for (int i = 0; i < advlib::kScriptContextCount; ++i) {
            if (&script->GetContext(i) == ctx)
                askedBy.push_back(i);
        }
        return inputFired;
    }
    void SetCurrentSceneName(const char* name) override { sceneName = name; }

    CAdvScript* script = nullptr;
    int32_t state = kStateRunning;
    int32_t pending = 0;
    std::vector<LoadEntry> loads;
    std::string jumpTarget;
    bool inputFired = false;
    std::vector<int> askedBy;
    std::string sceneName;
};

// Answers OK to a message box at once, so that one raised by a report does not wait for a user.
int AnswerOk(const char*, const char*, unsigned, void*) { return plat::kMessageBoxAnswerOk; }

ScriptCommand Cmd(std::string name, std::vector<ScriptArgument> args = {}) { return {std::move(name), std::move(args)}; }

// The engine is declared before the script because the script is constructed with it. SetUp and
// TearDown both reset the message state, so nothing set by one test reaches the next.
class AdvScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ResetMessagesForTests();
        plat::SetMessageBoxResponder(&AnswerOk, nullptr);
        engine.script = &script;
    }
    void TearDown() override
    {
        plat::SetMessageBoxResponder(nullptr, nullptr);
        plat::ResetMessagesForTests();
    }

    // Each command list becomes its own file, named file0.bin, file1.bin and so on, which are the
    // names the log checks expect. The compiled bytes are kept in the fixture, so the pointers put
    // in the record stay valid after the call. Since they are not cleared, a second call in one
    // test would list the earlier files again.
    bool LoadFiles(const std::vector<std::vector<ScriptCommand>>& sources)
    {
        advlib::AdvScriptLoadRecord record;
        for (std::size_t i = 0; i < sources.size(); ++i)
            bytes.push_back(story_tool::WriteStoryScript(sources[i]));
        for (std::size_t i = 0; i < bytes.size(); ++i)
            record.files.push_back({bytes[i].data(), bytes[i].size(), "file" + std::to_string(i) + ".bin"});
        return script.Load(record);
    }
    // The record points straight at the caller's data, so the caller decides how long those bytes
    // live.
    bool LoadBytes(const std::vector<uint8_t>& data, const std::string& name)
    {
        advlib::AdvScriptLoadRecord record;
        record.files.push_back({data.data(), data.size(), name});
        return script.Load(record);
    }
    std::string Log() const { return reports.Log(); }
    const advlib::AdvScriptContext& Ctx(int i = 0) const { return script.GetContext(i); }

    test_support::ReportFolder reports;
    FakeEngine engine;
    CAdvScript script{engine};
    std::vector<std::vector<uint8_t>> bytes;
};

// The commands are written in the order of the name table, so command number i in the file must
// resolve to id i.
TEST_F(AdvScriptTest, EveryRegisteredNameResolvesToItsId)
{
    std::vector<ScriptCommand> all;
    for (const char* name : advlib::kAdvCommandNames)
        all.push_back(Cmd(name));
    ASSERT_TRUE(LoadFiles({all}));
    for (int32_t id = 0; id < advlib::kCommandCount; ++id)
        EXPECT_EQ(script.GetCommandId(0, id), id) << advlib::kAdvCommandNames[id];
    EXPECT_EQ(script.GetCommandId(0, advlib::kCommandCount), 0);   // past the file
    // Positions outside the file give null here, whereas GetCommandId above gives 0, which is also
    // the id of the first name. String 0 is "dummy", and an argument without a string of its own
    // shows that text in later tests.
    EXPECT_EQ(script.GetCommand(0, -1), nullptr);
    EXPECT_EQ(script.GetString(0, 100000), nullptr);
    EXPECT_STREQ(script.GetString(0, 0), "dummy");
}

TEST_F(AdvScriptTest, NothingRunsBeforeALoadAndASecondLoadChangesNothing)
{
    script.Update();
    script.StartScene("a", 1);
    EXPECT_FALSE(Ctx().active);
    ASSERT_TRUE(LoadFiles({{Cmd("scene", {Arg::Str("a")}), Cmd("end")}}));
    std::vector<uint8_t> other = story_tool::WriteStoryScript({Cmd("scene", {Arg::Str("b")})});
    // The second load reports success although its file is not taken, so the return value only
    // says that a script is loaded, not which one.
    EXPECT_TRUE(LoadBytes(other, "other.bin"));
    EXPECT_EQ(script.FindScene("b"), nullptr);
    EXPECT_NE(script.FindScene("a"), nullptr);
}

// A label is keyed by its block's name: a sub cannot reach the labels of the scene it was
// called from, the scene can.
TEST_F(AdvScriptTest, LabelsAreFoundOnlyFromTheirOwnBlock)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}),        // 0
        Cmd("call", {Arg::Str("B")}),         // 1
        Cmd("goto", {Arg::Str("L")}),         // 2
        Cmd("wait", {Arg::Int(5)}),           // 3  skipped by the goto
        Cmd("label", {Arg::Str("L")}),        // 4
        Cmd("wait", {Arg::Int(1)}),           // 5
        Cmd("end"),                           // 6
        Cmd("sub", {Arg::Str("B")}),          // 7
        Cmd("goto", {Arg::Str("L")}),         // 8  "BL" does not exist: goes on
        Cmd("wait", {Arg::Int(1)}),           // 9
        Cmd("end"),                           // 10
    }}));
    // The key is the block name directly followed by the label name, here "A" and "L".
    EXPECT_NE(script.FindLabel("AL"), nullptr);
    EXPECT_EQ(script.FindLabel("BL"), nullptr);
    // The second argument 1 makes this the main context, whose end sets the engine state to ended.
    // A context started with 0 leaves that state alone.
    script.StartScene("A", 1);
    script.Update();
    // The call at 1 enters B, the goto at 8 finds no label and falls through, and the wait at 9
    // ends the frame one level deep.
    EXPECT_EQ(Ctx().frame.command, 9);
    EXPECT_EQ(Ctx().depth, 1);
    EXPECT_STREQ(Ctx().frame.name, "B");
    // The end at 10 returns behind the call, to the goto at 2. That one finds its label, so the
    // wait at 3 is skipped and the wait at 5 ends the frame.
    script.Update();
    EXPECT_EQ(Ctx().frame.command, 5);
    EXPECT_EQ(Ctx().depth, 0);
    script.Update();
    EXPECT_FALSE(Ctx().active);
    EXPECT_EQ(engine.state, AdvScriptEngineLink::kStateEnded);
    EXPECT_EQ(engine.pending, -1);
}

TEST_F(AdvScriptTest, WaitContinuesAtLeastOneFrameLater)
{
    // The update that reaches the wait never passes it. With 3 the script stays there for that
    // update and two more and goes on in the fourth; 0, 1 and -4 all go on in the second.
    const struct {
        int32_t frames;
        int updatesWaiting;   // updates after the first that still wait
    } cases[] = {{0, 0}, {1, 0}, {3, 2}, {-4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        CAdvScript s(engine);
        const std::vector<uint8_t> data = story_tool::WriteStoryScript({
            Cmd("scene", {Arg::Str("A")}), Cmd("wait", {Arg::Int(c.frames)}), Cmd("wait_key")});
        ASSERT_TRUE(s.Load({{{data.data(), data.size(), "wait.bin"}}, ""}));
        s.StartScene("A", 1);
        s.Update();
        EXPECT_EQ(s.GetContext(0).frame.command, 1);
        for (int i = 0; i < c.updatesWaiting; ++i) {
            s.Update();
            EXPECT_EQ(s.GetContext(0).frame.command, 1) << "update " << i;
        }
        s.Update();
        EXPECT_EQ(s.GetContext(0).frame.command, 2);
    }
}

// A float argument read as an integer is truncated; one that no int holds (a NaN, a value
// beyond the range, which a cast leaves undefined) reads 0 or the nearest int.
TEST_F(AdvScriptTest, AFloatArgumentReadAsAnIntegerIsTruncatedOrSaturated)
{
    // The value 2147483648.0f is 2^31, one above INT32_MAX. A float cannot hold INT32_MAX exactly,
    // so a range check has to exclude 2^31 itself. The negative counterpart is exactly INT32_MIN
    // and fits.
    const struct {
        float real;
        int32_t integer;
    } cases[] = {{2.75f, 2}, {-2.75f, -2}, {7.3e34f, INT32_MAX}, {-7.3e34f, INT32_MIN}, {2147483648.0f, INT32_MAX},
                 {-2147483648.0f, INT32_MIN}, {std::nanf(""), 0}, {HUGE_VALF, INT32_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.real);
        CAdvScript s(engine);
        const std::vector<uint8_t> data = story_tool::WriteStoryScript({
            Cmd("scene", {Arg::Str("A")}), Cmd("wait", {Arg::Float(c.real)}), Cmd("wait_key")});
        ASSERT_TRUE(s.Load({{{data.data(), data.size(), "wait.bin"}}, ""}));
        s.StartScene("A", 1);
        s.Update();
        // The first run of a wait stores the count without taking anything off, so the counter
        // shows the converted argument unchanged.
        EXPECT_EQ(s.GetContext(0).waitCounter, c.integer);
    }
}

// The scene's call makes depth 1 and R calls itself until the depth limit is reached. The next
// call at 4 is passed over and the deepest level goes on to its wait at 5, so endless recursion
// cannot overrun the stored frames.
TEST_F(AdvScriptTest, ANinthNestedCallIsIgnored)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}),   // 0
        Cmd("call", {Arg::Str("R")}),    // 1
        Cmd("end"),                      // 2
        Cmd("sub", {Arg::Str("R")}),     // 3
        Cmd("call", {Arg::Str("R")}),    // 4
        Cmd("wait", {Arg::Int(1)}),      // 5
        Cmd("end"),                      // 6
    }}));
    script.StartScene("A", 1);
    script.Update();
    EXPECT_EQ(Ctx().depth, advlib::kScriptCallDepth);
    EXPECT_EQ(Ctx().frame.command, 5);
    // Each level waits one frame on its way back out, then the scene ends.
    for (int level = advlib::kScriptCallDepth - 1; level >= 1; --level) {
        script.Update();
        EXPECT_EQ(Ctx().depth, level);
    }
    // The last level returns to the scene's end at 2 within the same update, so no extra frame is
    // needed.
    script.Update();
    EXPECT_FALSE(Ctx().active);
    EXPECT_EQ(engine.state, AdvScriptEngineLink::kStateEnded);
}

// A running else jumps forward by itself, with no if needed before it. From 1 it passes the wait
// at 2, goes on from the endif at 3 and stops at the wait at 4.
TEST_F(AdvScriptTest, ElseSkipsToTheNextEndifElseOrEnd)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}),   // 0
        Cmd("else"),                     // 1
        Cmd("wait", {Arg::Int(5)}),      // 2
        Cmd("endif"),                    // 3
        Cmd("wait", {Arg::Int(1)}),      // 4
        Cmd("end"),                      // 5
    }}));
    script.StartScene("A", 1);
    script.Update();
    EXPECT_EQ(Ctx().frame.command, 4);
}

// An else as the file's last command finds nothing and the context runs off the file's
// end: it stops as an end would and the report log names the file and block.
TEST_F(AdvScriptTest, RunningPastTheLastCommandStopsTheContext)
{
    ASSERT_TRUE(LoadFiles({{Cmd("scene", {Arg::Str("A")}), Cmd("else")}}));
    script.StartScene("A", 1);
    script.Update();
    EXPECT_FALSE(Ctx().active);
    EXPECT_EQ(engine.state, AdvScriptEngineLink::kStateEnded);
    EXPECT_EQ(Log(), "Story script file0.bin ran past its last command in block A\n");
}

// An argument is bound by its text: "f" in the wait matches the parameter name "f" of the sub and
// takes the value the caller gave in that position. Slot 0 holds the sub's own name, so name i
// lines up with argument i of the call.
TEST_F(AdvScriptTest, ParametersBindTheCallersValuesWithAllTheirViews)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}),                                          // 0
        Cmd("call", {Arg::Str("S"), Arg::Float(2.75f), Arg::Str("text"), Arg::Int(7)}),  // 1
        Cmd("end"),                                                             // 2
        Cmd("sub", {Arg::Str("S"), Arg::Str("f"), Arg::Str("t"), Arg::Str("n")}),  // 3
        Cmd("wait", {Arg::Str("f"), Arg::Str("t"), Arg::Str("n"), Arg::Int(4)}),   // 4
        Cmd("end"),                                                             // 5
    }}));
    script.StartScene("A", 1);
    script.Update();
    ASSERT_EQ(Ctx().frame.command, 4);
    EXPECT_STREQ(Ctx().frame.paramNames[0], "S");
    EXPECT_STREQ(Ctx().frame.paramNames[1], "f");
    EXPECT_STREQ(Ctx().frame.paramNames[4], "");   // unused slots name nothing
    EXPECT_EQ(Ctx().waitCounter, 2);               // the float, truncated
    // A bound argument carries the caller's value as float, integer and string together. The float
    // 2.75 also reads as 2, and the integer 7 also reads as 7.0.
    EXPECT_EQ(script.GetArg(0).real, 2.75f);
    EXPECT_STREQ(script.GetArg(0).string, "dummy");
    EXPECT_STREQ(script.GetArg(1).string, "text");
    EXPECT_EQ(script.GetArg(2).integer, 7);
    EXPECT_EQ(script.GetArg(2).real, 7.0f);
    EXPECT_STREQ(script.GetArg(2).string, "dummy");   // the caller's string 0
    EXPECT_EQ(script.GetArg(3).integer, 4);           // an unbound integer keeps its value
    // Two frames of waiting, then back in the scene, which ends.
    script.Update();
    script.Update();
    EXPECT_FALSE(Ctx().active);
}

// Unused parameter slots have the empty name, so a plain text comparison would match an empty
// string argument with slot 2 and hand over 42. Binding must therefore leave empty names out.
TEST_F(AdvScriptTest, AnEmptyStringIsNotBoundToASlotTheSubNamedNothing)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}),
        Cmd("call", {Arg::Str("S"), Arg::Int(1), Arg::Int(42)}),
        Cmd("end"),
        Cmd("sub", {Arg::Str("S"), Arg::Str("f")}),   // slots 2..13 name nothing
        Cmd("wait", {Arg::Int(3), Arg::Str("")}),
        Cmd("end"),
    }}));
    script.StartScene("A", 1);
    script.Update();
    ASSERT_EQ(Ctx().frame.command, 4);
    EXPECT_STREQ(script.GetArg(1).string, "");
    EXPECT_EQ(script.GetArg(1).integer, 0);   // not the caller's 42 of unnamed slot 2
}

// A loop without a wait would run for ever inside one frame: the frame ends after a bounded
// number of commands, the loop goes on in the next, and the report says so once.
TEST_F(AdvScriptTest, ALoopWithoutAWaitEndsTheFrameAndIsReportedOnce)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}),
        Cmd("label", {Arg::Str("L")}),
        Cmd("goto", {Arg::Str("L")}),
        Cmd("end"),
    }}));
    script.StartScene("A", 1);
    script.Update();
    // This update runs into the same limit again. The log is compared as a whole below, so a
    // second report line would fail the test.
    script.Update();
    // The limit only suspends the context: it stays active and keeps its position.
    EXPECT_TRUE(Ctx().active);
    EXPECT_EQ(Ctx().frame.command, 2);   // on the goto, where the loop goes on
    EXPECT_EQ(Log(), "Story script block A ran 10000 commands without waiting; it goes on next frame\n");
}

TEST_F(AdvScriptTest, JumpToAMissingSceneGoesOnAndToAKnownOneRequestsALoad)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}),          // 0
        Cmd("jump", {Arg::Str("nowhere")}),     // 1
        Cmd("cg", {Arg::Str("a.png")}),         // 2
        Cmd("jump", {Arg::Str("B")}),           // 3
        Cmd("end"),                             // 4
        Cmd("scene", {Arg::Str("B")}),          // 5
        Cmd("bgm", {Arg::Str("b.ogg")}),        // 6
        Cmd("wait_key"),                        // 7
        Cmd("end"),                             // 8
    }}));
    // The jump must empty the list before it adds the new scene's files, otherwise this entry
    // would still be there.
    engine.loads.push_back({99, "stale"});
    script.StartScene("A", 1);
    script.Update();
    // The jump at 1 finds no scene and goes on through the cg at 2; the jump at 3 moves to scene B
    // at 5. B is scanned within the same update, so b.ogg is requested before the bgm command at 6
    // has run.
    EXPECT_EQ(Ctx().frame.command, 5);
    EXPECT_TRUE(Ctx().wait);
    EXPECT_TRUE(Ctx().scanned);
    EXPECT_STREQ(Ctx().frame.name, "B");
    EXPECT_EQ(engine.state, AdvScriptEngineLink::kStateLoadRequested);
    EXPECT_EQ(engine.pending, -1);
    EXPECT_EQ(engine.loads, (std::vector<LoadEntry>{{9, "b.ogg"}}));
    EXPECT_EQ(engine.sceneName, "B");
    // The scene stays on its first command until the engine runs again.
    script.Update();
    EXPECT_EQ(Ctx().frame.command, 5);
    // The test plays the engine's part here by reporting that it runs again. The context then
    // leaves the scene command, passes the bgm and stops at the wait_key at 7.
    engine.state = AdvScriptEngineLink::kStateRunning;
    script.Update();
    EXPECT_EQ(Ctx().frame.command, 7);
}

TEST_F(AdvScriptTest, JumpSetSceneFollowsTheEnginesTarget)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}), Cmd("jump_setscene"), Cmd("wait_key"), Cmd("scene", {Arg::Str("B")}),
        Cmd("end")}}));
    script.StartScene("A", 1);
    script.Update();
    EXPECT_EQ(Ctx().frame.command, 2);   // no target: nothing
    engine.jumpTarget = "B";
    // The first script has already passed its jump_setscene, so a second one runs the same bytes
    // with the target set.
    CAdvScript second(engine);
    ASSERT_TRUE(second.Load({{{bytes[0].data(), bytes[0].size(), "file0.bin"}}, ""}));
    second.StartScene("A", 1);
    second.Update();
    EXPECT_EQ(second.GetContext(0).frame.command, 3);
    EXPECT_EQ(engine.state, AdvScriptEngineLink::kStateLoadRequested);
}

TEST_F(AdvScriptTest, ContextsRunInOrderAndAMainStartStopsTheOthers)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}), Cmd("wait_key"), Cmd("end"),
        Cmd("scene", {Arg::Str("B")}), Cmd("wait_key"), Cmd("end")}}));
    // A start takes the first free context, so B lands in slot 0 and A in slot 1. The order in
    // askedBy follows the slots, not the names or the positions in the file.
    script.StartScene("B", 0);
    script.StartScene("A", 0);
    script.Update();   // first run of wait_key sets the wait without asking
    script.Update();
    EXPECT_EQ(engine.askedBy, (std::vector<int>{0, 1}));
    EXPECT_STREQ(Ctx(0).frame.name, "B");
    engine.inputFired = true;
    // With input given, both contexts pass their wait_key and reach their end within this one
    // update.
    script.Update();
    EXPECT_FALSE(Ctx(0).active);
    EXPECT_FALSE(Ctx(1).active);
    EXPECT_EQ(engine.state, AdvScriptEngineLink::kStateRunning);   // neither was the main one

    script.StartScene("A", 0);
    script.StartScene("B", 0);
    script.StartScene("A", 0);
    script.StartScene("B", 0);
    script.StartScene("A", 0);   // all four busy: nothing
    // The scene is looked up before the others are stopped, so a main start with an unknown name
    // leaves the four running contexts alone.
    script.StartScene("missing", 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Ctx(i).stop);
    // A main start only marks the busy contexts. They keep their slots until the next update, so
    // this start finds no room and is not queued: after that update no context is active.
    script.StartScene("A", 1);   // stops all four; none is free until this frame ends
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Ctx(i).stop);
    script.Update();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Ctx(i).active);
}

// The pre-scan walks every command of a block, both branches of an else and through calls
// with their bound arguments, and stops at the block's end.
TEST_F(AdvScriptTest, PreScanListsEveryProducingCommand)
{
    ASSERT_TRUE(LoadFiles({
        {
            Cmd("scene", {Arg::Str("A")}),
            Cmd("bgmodel", {Arg::Str("bg")}),
            Cmd("goto", {Arg::Str("L")}),
            Cmd("bgm", {Arg::Str("music")}),
            Cmd("label", {Arg::Str("L")}),
            Cmd("stageobject", {Arg::Str("props")}),
            Cmd("else"),
            Cmd("create_character", {Arg::Str("hero"), Arg::Str("h")}),
            Cmd("endif"),
            Cmd("call", {Arg::Str("S"), Arg::Str("picked.png")}),
            Cmd("show_staffroll"),
            Cmd("end"),
            Cmd("cg", {Arg::Str("after-end.png")}),
        },
        {
            Cmd("sub", {Arg::Str("S"), Arg::Str("image")}),
            Cmd("cg", {Arg::Str("image")}),
            Cmd("sprite2d", {Arg::Str("sprite"), Arg::Str("obj")}),
            Cmd("end"),
        },
    }));
    script.StartScene("A", 1);
    script.ScanResources();
    // The entries come in file order. The goto is not followed, so "music" is listed although a
    // run would skip it. "picked.png" reaches the cg through the sub's parameter "image". The
    // second arguments "h" and "obj" are not listed, and show_staffroll, which has no argument,
    // gives "dummy".
    EXPECT_EQ(engine.loads, (std::vector<LoadEntry>{{12, "bg"}, {9, "music"}, {14, "props"}, {13, "hero"},
                                                    {7, "picked.png"}, {8, "sprite"}, {15, "dummy"}}));
    EXPECT_EQ(engine.sceneName, "A");
    // Scanned once only.
    engine.loads.clear();
    script.ScanResources();
    EXPECT_TRUE(engine.loads.empty());
}

TEST_F(AdvScriptTest, PreScanOfASelfCallingSubEnds)
{
    ASSERT_TRUE(LoadFiles({{
        Cmd("scene", {Arg::Str("A")}), Cmd("call", {Arg::Str("R")}), Cmd("end"),
        Cmd("sub", {Arg::Str("R")}), Cmd("cg", {Arg::Str("x")}), Cmd("call", {Arg::Str("R")}), Cmd("end")}}));
    script.StartScene("A", 1);
    script.ScanResources();
    // The scan obeys the same depth limit as a run, so each level lists "x" once and the recursion
    // ends. The count also shows that repeated names are not merged.
    EXPECT_EQ(engine.loads.size(), std::size_t(advlib::kScriptCallDepth));
}

// Each call is scanned with its own arguments: a sub calling itself eight times a level,
// eight deep, took minutes. The scan stops after as many commands as a frame may run, with
// what it listed before, and names the script and block once.
TEST_F(AdvScriptTest, PreScanOfSubsCallingEachOtherManyTimesStopsAndIsReported)
{
    std::vector<ScriptCommand> commands = {Cmd("scene", {Arg::Str("A")}), Cmd("bgm", {Arg::Str("first")}),
                                           Cmd("call", {Arg::Str("R")}), Cmd("bgm", {Arg::Str("last")}), Cmd("end"),
                                           Cmd("sub", {Arg::Str("R")})};
    // With eight levels of eight calls, the sub would be entered 1 + 8 + 64 and so on up to 8^7
    // times, 2396745 in all. The depth limit alone would not keep that short, so the number of
    // commands is bounded too.
    for (int i = 0; i < 8; ++i)
        commands.push_back(Cmd("call", {Arg::Str("R")}));
    commands.push_back(Cmd("end"));
    ASSERT_TRUE(LoadFiles({commands}));
    script.StartScene("A", 1);
    script.ScanResources();
    ASSERT_FALSE(engine.loads.empty());
    EXPECT_EQ(engine.loads.front(), (LoadEntry{9, "first"}));
    // The bound ends the whole scan and not just the current sub, so "last", which follows the
    // call in the scene, is missing as well.
    EXPECT_EQ(engine.loads.size(), 1u) << "the scan stopped inside the calls";
    EXPECT_EQ(Log(), "Story script file0.bin: the resource pre-scan of block A stopped after 10000 commands; the "
                     "resources of the rest are not listed\n");
}

TEST_F(AdvScriptTest, AnUnknownCommandIsAFatalReport)
{
    // Names are resolved while loading, so the load fails before anything runs. The position in
    // the report counts from 0, which makes "dance" number 2, and after the failure scene A cannot
    // be found either.
    EXPECT_FALSE(LoadFiles({{Cmd("scene", {Arg::Str("A")}), Cmd("wait"), Cmd("dance")}}));
    EXPECT_FALSE(script.IsLoaded());
    EXPECT_EQ(Log(), "NoRegistCommand!! dance (pos=2)(block=A)\n");
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_EQ(script.FindScene("A"), nullptr);
}

// Scenes and labels share one table of 1024 entries. The scenes s0 to s1023 fill it, so the label
// at position 1024 is the first without room, and the report names s1023 as the block it stands
// in.
TEST_F(AdvScriptTest, The1025thBlockIsAFatalReport)
{
    std::vector<ScriptCommand> scenes;
    for (int i = 0; i < advlib::kScriptBlockCount; ++i)
        scenes.push_back(Cmd("scene", {Arg::Str("s" + std::to_string(i))}));
    scenes.push_back(Cmd("label", {Arg::Str("x")}));
    EXPECT_FALSE(LoadFiles({scenes}));
    EXPECT_EQ(Log(), "LabelOverFlow!! label (pos=1024)(block=s1023)\n");
    EXPECT_FALSE(script.IsLoaded());
}

TEST_F(AdvScriptTest, ADamagedFileIsRefusedByNameAndFault)
{
    const std::vector<uint8_t> good = story_tool::WriteStoryScript({Cmd("scene", {Arg::Str("A")}), Cmd("end")});
    // Works on a copy, so the good bytes stay intact for the next case. The value is written with
    // its low byte first: 0x7fffffff becomes ff ff ff 7f.
    const auto put = [](std::vector<uint8_t> data, std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = uint8_t(value >> (8 * i));
        return data;
    };
    // Two bytes of the offset are enough because this small file is far shorter than 65536 bytes.
    const uint32_t tableAt = good[32] | good[33] << 8;
    // The large values would slip through checks done in 32 bits: 0x40000000 records of any size
    // divisible by four multiply to 0, and 0xfffffff0 plus 16 wraps to 0. A table offset equal to
    // the file size leaves no room for an entry. The header cut to 51 bytes lacks the last byte of
    // the field at 48.
    const struct {
        const char* what;
        std::vector<uint8_t> data;
        const char* fault;
    } cases[] = {
        {"cut header", std::vector<uint8_t>(good.begin(), good.begin() + 51), "the header is cut short"},
        {"empty", {}, "the header is cut short"},
        {"command count", put(good, 20, 0x40000000u), "the command records run past the end"},
        {"command offset", put(good, 16, 0xfffffff0u), "the command records run past the end"},
        {"string count", put(good, 36, 0x20000000u), "the string table runs past the end"},
        {"string table offset", put(good, 32, uint32_t(good.size())), "the string table runs past the end"},
        {"pool offset", put(good, 48, uint32_t(good.size()) + 1), "the string pool starts past the end"},
        {"string entry", put(good, tableAt + 16, 0x7fffffffu), "string 1 starts outside the file"},
        {"unterminated", std::vector<uint8_t>(good.begin(), good.end() - 1), "string 3 ends outside the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is compared as a whole, so the report of the case before has to be gone.
        QX_ResetReportLogForTests();
        CAdvScript s(engine);
        advlib::AdvScriptLoadRecord record;
        // An intact file goes first, to show that one damaged file makes the whole load fail and
        // that the report names that file.
        record.files.push_back({good.data(), good.size(), "common.pac: ok.bin"});
        record.files.push_back({c.data.data(), c.data.size(), "common.pac: bad.bin"});
        EXPECT_FALSE(s.Load(record));
        EXPECT_FALSE(s.IsLoaded());
        EXPECT_EQ(Log(), std::string("Story script common.pac: bad.bin refused: ") + c.fault + "\n");
    }
}

}  // namespace
