// Event scripts: the container check, the interpreter's flow, instances and what they own,
// and the match and background command sets, on programs written by the event compiler.
#include "TZSrc/Scene/SceneTestSupport.h"

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Event/EventPrograms.h"
#include "TZSrc/Scene/Event/GAME_CEventControlTask.h"
#include "TZSrc/Scene/Event/GAME_CEventManager.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Object3D/game_BG3D.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "scene/EventProgramWriter.h"
#include "support/ReportFolder.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using namespace scene_test;
using scene_tools::Command;

// With an operand of 100000 this command keeps an entry's object alive far beyond the few frames a
// test runs, so a drop in a count comes from a deletion and not from the entry running out.
constexpr int32_t kSceneWait = 13;

// A source error is a non-fatal failure here: the bytes are still written and returned, so the
// message with the parser's error is the one to read first when a test fails in several places.
std::vector<uint8_t> Program(const std::string& source)
{
    std::vector<scene_tools::EventCommand> commands;
    std::string error;
    EXPECT_TRUE(scene_tools::ParseEventSource(source, "test.evt", commands, &error)) << error;
    return scene_tools::WriteEventProgram(commands);
}

// The two scripts are new for each test, but the scene objects their events make live in the
// GAME_CETCManager singleton, so the counts below look at the manager and not at the scripts.
class EventScriptTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Scene objects that stay until deleted, under the names the events use.
        scene_tools::Script script;
        for (const char* name : {"Thing", "MessageObjectA", "MessageObjectB", "MessageObjectA_Base",
                                 "MessageObjectB_Base", "MessageObjectBase", "WhiteOutMessageBackEx",
                                 "MessageObjectA_Flush", "MessageObjectB_Flush", "MessageFace_Shadow"})
            script.entries.push_back({name, {Command(kSceneWait, {100000})}});
        // Scene 0 is also the one that Alive and Object look in.
        AttachScript(0, script);
    }
    void TearDown() override
    {
        // The scripts go first because their instances hold ids of scene objects; the base
        // fixture's own teardown comes after that.
        arcade.Reset();
        bg.Reset();
        SceneFixture::TearDown();
    }
    // The ASSERT leaves only this helper, so after a failed load the calling test goes on and
    // usually fails again at its StartEvent. The byte buffer is local too: events are started
    // after it is gone.
    void Load(GAME_CEventScriptBase& script, const std::string& source)
    {
        const std::vector<uint8_t> bytes = Program(source);
        std::string error;
        ASSERT_EQ(script.LoadProgram(bytes.data(), bytes.size(), &error), 1) << error;
    }
    // Live scene objects running the entry of that name.
    static int32_t Alive(const char* name)
    {
        int32_t n = 0;
        const QX_LooseList& live = GAME_CETCManager::GetInstance().GetLiveList(0);
        for (const QX_ListNode* node = live.head; node; node = node->GetNext()) {
            const auto* o = static_cast<const GAME_CETCObjParam*>(node);
            // An object that has been told to end can still be linked in the live list, so its
            // finished flag has to be checked as well or it would be counted.
            if (!o->finished && o->GetEntryName() == name)
                ++n;
        }
        return n;
    }
    // An id that is no longer live can give null, so tests assert the result before they follow
    // it.
    static GAME_CETCObjParam* Object(int32_t id) { return GAME_CETCManager::GetInstance().FindObjectByID(id, 0); }
    std::string AssertLog() const { return reports_.Log(); }

    // Declared ahead of the scripts, so it is built before them and destroyed after them.
    test_support::ReportFolder reports_;
    // These two are separate from the scripts inside GAME_CEventManager, which the last background
    // and control task tests use and have to release themselves.
    GAME_CArcadeScript arcade;
    GAME_CBGObjScript bg;
};

// A scene's program: started by its first event's name and said on stderr when the event
// starts and ends; a missing program, one that fails its checks and one without the event
// are said once each and start nothing.
TEST_F(EventScriptTest, ASceneProgramStartsItsEventAndNamesItsStartAndEnd)
{
    const std::vector<uint8_t> bytes = Program("EventHead Go\nwait 2\nEventEnd\n");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(RunEventProgram(bg, "background", "data/event/x.evp", bytes.data(), bytes.size(), "Go"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "event: background event Go started (instance 0)\n");
    testing::internal::CaptureStderr();
    // The first update runs "wait 2" and the third goes past it, so two updates must say nothing.
    // The third then reaches EventEnd, and the fourth is there to show that the end is not said
    // again.
    bg.UpdateInstances();
    bg.UpdateInstances();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "still waiting";
    testing::internal::CaptureStderr();
    bg.UpdateInstances();
    bg.UpdateInstances();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "event: background event Go ended\n") << "said once";
    EXPECT_EQ(bg.GetInstanceSlot(0).active, 0);

    const struct {
        const uint8_t* data;
        size_t size;
        const char* start;
        const char* said;
    } cases[] = {
        {nullptr, 0, "Go", "event: data/event/x.evp is missing: no background events\n"},
        {bytes.data(), bytes.size() / 2, "Go", "event: data/event/x.evp: "},
        {bytes.data(), bytes.size(), "Other", "event: the background events have no event Other to start\n"},
    };
    for (const auto& c : cases) {
        // Drops the program of the step before, so that a refused one cannot start an event left
        // over from it.
        bg.Reset();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(RunEventProgram(bg, "background", "data/event/x.evp", c.data, c.size, c.start)) << c.said;
        err = testing::internal::GetCapturedStderr();
        // Position 0 makes this a test of the beginning only: for the program cut in half the line
        // goes on with the loader's own reason, which is not fixed here. The newline count then
        // proves that a single line was said.
        EXPECT_EQ(err.rfind(c.said, 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        for (int32_t i = 0; i < GAME_CEventScriptBase::kInstances; ++i)
            EXPECT_EQ(bg.GetInstanceSlot(i).active, 0) << c.said;
    }
}

// The source says Btl_Jump and the report Evt_Btl_Jump: the prefix is not stored in the program
// and comes back in the report. The container itself is sound, so this fault shows as a fatal
// report, unlike the damaged containers further down.
TEST_F(EventScriptTest, AnUnregisteredCommandIsFatalWithItsFullName)
{
    const std::vector<uint8_t> bytes = Program("EventHead Ev\nBtl_Jump 1\nEventEnd\n");
    EXPECT_EQ(arcade.LoadProgram(bytes.data(), bytes.size()), 0);
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_NE(AssertLog().find("NoRegistCommand!! Evt_Btl_Jump"), std::string::npos) << AssertLog();
}

// An empty quoted string is a valid operand for the source parser and a valid string in the
// container, so the loader's look at the labels is what has to refuse it.
TEST_F(EventScriptTest, ALabelWithoutANameIsFatal)
{
    const std::vector<uint8_t> bytes = Program("EventHead \"\"\nEventEnd\n");
    EXPECT_EQ(arcade.LoadProgram(bytes.data(), bytes.size()), 0);
    EXPECT_NE(AssertLog().find("NoNameLabel!!"), std::string::npos) << AssertLog();
}

TEST_F(EventScriptTest, WaitThreeContinuesOnTheThirdFrameAfter)
{
    Load(arcade, "EventHead Ev\nWait 3\nCreateObject Thing\nEventEnd\n");
    // The result is the slot taken, or -1 when the start is refused. The second argument is the
    // persist flag: 0 frees the slot when the event ends, 1 keeps it.
    ASSERT_EQ(arcade.StartEvent("Ev", 1), 0);
    std::vector<int32_t> seen;
    for (int frame = 0; frame < 5; ++frame) {
        arcade.UpdateInstances();
        seen.push_back(Alive("Thing"));
    }
    // The first update runs the Wait itself, the next two pass, and the fourth makes the object.
    // In general Wait n goes on in update n + 1, which the frame counts in the other tests build
    // on.
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 0, 0, 1, 1}));
}

TEST_F(EventScriptTest, AnEndedInstanceIsFreedWithTheObjectsItOwnsUnlessPersistent)
{
    Load(arcade, "EventHead Ev\nCreateManageObject Thing\nCreateObject Thing\nEventEnd\n");
    ASSERT_EQ(arcade.StartEvent("Ev", 0), 0);
    arcade.UpdateInstances();
    // The scene manager gets its own update after the script's, so the objects released with the
    // instance are counted after both have run.
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_EQ(Alive("Thing"), 1) << "the unmanaged object stays";
    EXPECT_EQ(arcade.GetInstanceSlot(0).active, 0);
    // Freeing a slot also puts its name back to the placeholder, so an ended event's name does not
    // linger there.
    EXPECT_STREQ(arcade.GetInstanceSlot(0).name, "NoName");

    ASSERT_EQ(arcade.StartEvent("Ev", 1), 0);
    arcade.UpdateInstances();
    EXPECT_EQ(arcade.GetInstanceSlot(0).active, 1);
    EXPECT_EQ(arcade.GetInstanceSlot(0).ended, 1) << "a persistent instance keeps its slot";
    // One unmanaged object is left from the first run, and the second run adds two. Its managed
    // object lives on because the persistent instance that owns it was not freed.
    EXPECT_EQ(Alive("Thing"), 3);
}

TEST_F(EventScriptTest, AManagedEventEndsOnItsNextUpdateAfterItsParent)
{
    // The child loops between Again and Goto and never reaches an end of its own, so its end can
    // only come from the parent. Its managed object shows that such an end releases what the child
    // owns.
    Load(arcade, "EventHead Parent\nCreateManageEvent Child\nWait 2\nEventEnd\n"
                 "EventHead Child\nCreateManageObject Thing\nLabel Again\nWait 1\nGoto Again\n");
    ASSERT_EQ(arcade.StartEvent("Parent", 0), 0);
    arcade.UpdateInstances();   // the child (slot 1) starts and runs in the same frame
    EXPECT_EQ(arcade.GetInstanceSlot(1).active, 1);
    EXPECT_EQ(arcade.GetInstanceSlot(1).persist, 1);
    // The parent's Wait 2 was run in the first update, so this second one still waits and the
    // third ends it.
    arcade.UpdateInstances();
    arcade.UpdateInstances();   // the parent ends here; the child runs after it, in slot order
    EXPECT_EQ(arcade.GetInstanceSlot(0).active, 0);
    EXPECT_EQ(arcade.GetInstanceSlot(1).active, 0) << "ended and freed although started persistent";
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_EQ(Alive("Thing"), 0);
}

TEST_F(EventScriptTest, ThirtyTwoBusySlotsRefuseAStartAndChangeNothing)
{
    Load(arcade, "EventHead Ev\nLabel L\nWait 100\nGoto L\n");
    // Free slots are handed out from the lowest number up, so start i must land in slot i. The
    // Wait inside the loop keeps the instances busy without an end.
    for (int32_t i = 0; i < GAME_CEventScriptBase::kInstances; ++i)
        ASSERT_EQ(arcade.StartEvent("Ev", 0), i);
    EXPECT_EQ(arcade.StartEvent("Ev", 0), -1);
    EXPECT_EQ(arcade.StartEvent("Missing", 0), -1);
    // With one hole in a full table the next start has a single place to go, which proves that the
    // freed slot is found and used again.
    arcade.FreeInstance(7);
    EXPECT_EQ(arcade.StartEvent("Ev", 0), 7);
}

// Wait 100 holds the event open after the windows are made; an instance that had ended would be
// freed before its message objects could be looked at.
TEST_F(EventScriptTest, MainPlayerOneSwapsTheWindows)
{
    Load(arcade, "EventHead Ev\nBtl_CreateMsgWindow\nWait 100\nEventEnd\n");
    for (int32_t mainPlayer : {0, 1}) {
        GetGameState()->mainPlayer = mainPlayer;
        // The slot number is kept because the first pass is still waiting when the second starts,
        // so the two passes run in different slots.
        const int32_t n = arcade.StartEvent("Ev", 0);
        arcade.UpdateInstances();
        const GAME_EventInstance& i = arcade.GetInstanceSlot(n);
        // For main player 0 window 0 is the A object and base 1 the B one; for main player 1 the
        // letters change places while the window numbers stay.
        ASSERT_NE(Object(i.messageObjects[kEventWindow0]), nullptr);
        EXPECT_EQ(Object(i.messageObjects[kEventWindow0])->GetEntryName(),
                  mainPlayer == 0 ? "MessageObjectA" : "MessageObjectB");
        EXPECT_EQ(Object(i.messageObjects[kEventBase1])->GetEntryName(),
                  mainPlayer == 0 ? "MessageObjectB_Base" : "MessageObjectA_Base");
        EXPECT_EQ(Object(i.messageObjects[kEventWindow0])->stateWord, 17);
        // The script keeps these fields apart from the scene object and finds them by the object's
        // id, so the lookup goes through the script and not through Object.
        const GAME_EventMessageFields* w1 = arcade.GetEventMessageFields(i.messageObjects[kEventWindow1]);
        EXPECT_EQ(w1->windowWord, 0xFFFF0001u);
        EXPECT_EQ(w1->finished, 1);
        EXPECT_EQ(w1->faceEnabled, 1);
        EXPECT_EQ(arcade.GetEventMessageFields(i.messageObjects[kEventCommonBase])->faceEnabled, 0);
    }
}

TEST_F(EventScriptTest, FlowCommands)
{
    struct Case {
        const char* what;
        const char* source;
        int32_t things;   // objects made in the first frame
    };
    // The call case counts 2 because the called event makes one object and the caller, resumed
    // after its CallEvent in the same frame, makes another. In the first case the jump is taken
    // although no condition was set, so the count is 0.
    const Case cases[] = {
        {"GotoIF jumps with nothing to test", "EventHead Ev\nGotoIF Skip\nCreateObject Thing\nLabel Skip\nEventEnd\n",
         0},
        {"an unknown label does nothing", "EventHead Ev\nGoto Nowhere\nCreateObject Thing\nEventEnd\n", 1},
        {"a call returns after its command",
         "EventHead Ev\nCallEvent Sub\nCreateObject Thing\nEventEnd\nEventHead Sub\nCreateObject Thing\nEventEnd\n", 2},
        {"waiting for messages without windows goes on at once",
         "EventHead Ev\nBtl_WaitMessage\nCreateObject Thing\nEventEnd\n", 1},
        {"a program without an end stops at its last record", "EventHead Ev\nCreateObject Thing\n", 1},
    };
    for (const Case& c : cases) {
        // The objects of the case before are deleted and the manager updated, so the count for
        // this case starts from zero. The scene script is then attached again with the one entry
        // the cases use.
        GAME_CETCManager::GetInstance().DeleteSceneObjects();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
        AttachScript(0, [] {
            scene_tools::Script script;
            script.entries.push_back({"Thing", {Command(kSceneWait, {100000})}});
            return script;
        }());
        Load(arcade, c.source);
        // Slot 0 comes back for each case, since the event before it ended and was freed.
        ASSERT_EQ(arcade.StartEvent("Ev", 0), 0) << c.what;
        arcade.UpdateInstances();
        EXPECT_EQ(Alive("Thing"), c.things) << c.what;
        EXPECT_EQ(arcade.GetInstanceSlot(0).active, 0) << c.what << ": ended and freed";
    }
}

// A goto back to its own label without a wait used to hold the game in that frame for ever.
TEST_F(EventScriptTest, ALoopWithoutAWaitIsHeldAtTheFramesLimitAndSaidOnce)
{
    // Label and Goto never give up the frame, so without the limit UpdateInstances would not
    // return and the test would hang here instead of failing.
    Load(arcade, "EventHead Spin\nLabel L\nGoto L\n");
    ASSERT_EQ(arcade.StartEvent("Spin", 0), 0);
    std::string said;
    for (int frame = 0; frame < 3; ++frame) {
        testing::internal::CaptureStderr();
        arcade.UpdateInstances();
        said += testing::internal::GetCapturedStderr();
        EXPECT_EQ(arcade.GetInstanceSlot(0).active, 1) << "frame " << frame << ": still running";
    }
    // The text of all three frames is joined before the comparison, so a message repeated in the
    // second or third frame would make it longer and fail.
    EXPECT_EQ(said, "event: event Spin ran 4096 commands in one frame without a wait; held until the next frame\n");
    const std::string log = AssertLog();
    const std::string line = "Event Spin ran 4096 commands in one frame without a wait\n";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    // The search starts again one character past the first hit; finding nothing there means that
    // the report log holds the line once too.
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "said once a run:\n" << log;

    // A run started afresh in the slot says it again.
    arcade.FreeInstance(0);
    ASSERT_EQ(arcade.StartEvent("Spin", 0), 0);
    testing::internal::CaptureStderr();
    arcade.UpdateInstances();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST_F(EventScriptTest, TheBackdropTakesItsColourAndFadesAtLeastOverOneFrame)
{
    // The event has no EventEnd, and its last wait keeps the instance and its backdrop in place
    // while the values are read.
    Load(arcade, "EventHead Ev\nBtl_SetFadeColor 255 128 0\nBtl_ReqFadeOut 0\nWait 1\nBtl_ReqFadeIn 4\nWait 100\n");
    ASSERT_EQ(arcade.StartEvent("Ev", 0), 0);
    arcade.UpdateInstances();
    GAME_CETCObjParam* backdrop = Object(arcade.GetInstanceSlot(0).messageObjects[kEventBackdrop]);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->GetEntryName(), "WhiteOutMessageBackEx");
    // The colour is packed as alpha, red, green, blue: 255, 128, 0 becomes FF, 80, 00 under a full
    // alpha of FF.
    EXPECT_EQ(backdrop->colorFrom, 0xFFFF8000u);
    EXPECT_EQ(backdrop->alphaVelocity, 1.0f) << "0 frames is taken as 1";
    arcade.UpdateInstances();
    // Alpha changes by one over the number of frames, upwards for a fade out and downwards for a
    // fade in: 1 / 4 gives -0.25. The same backdrop object serves both requests.
    EXPECT_EQ(backdrop->alphaVelocity, -0.25f);
}

TEST_F(EventScriptTest, TheThirtyThirdManagedObjectIsMadeButNotOwned)
{
    std::string source = "EventHead Ev\n";
    // An instance has room for 32 owned objects. The 33rd is still created but not recorded, so
    // the end of the event deletes 32 and leaves one.
    for (int i = 0; i < 33; ++i)
        source += "CreateManageObject Thing\n";
    Load(arcade, source + "EventEnd\n");
    ASSERT_EQ(arcade.StartEvent("Ev", 0), 0);
    arcade.UpdateInstances();
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    EXPECT_EQ(Alive("Thing"), 1);
}

TEST_F(EventScriptTest, BackgroundEvents)
{
    Load(bg, "EventHead Still\nsetpos\nset_model Tree\nset_envse_vol 3 50 10\nEventEnd\n"
             "EventHead Forever\nloop\n");
    ASSERT_EQ(bg.StartEvent("Still", 0), 0);
    bg.UpdateInstances();
    EXPECT_EQ(bg.GetInstanceSlot(0).active, 0) << "runs and ends in one frame; the volume without a bank does nothing";
    // Getting slot 0 again shows that the first event really gave it up. This one has no end and
    // stays on its loop command.
    ASSERT_EQ(bg.StartEvent("Forever", 0), 0);
    for (int frame = 0; frame < 5; ++frame)
        bg.UpdateInstances();
    EXPECT_EQ(bg.GetInstanceSlot(0).active, 1);
    bg.Reset();
    EXPECT_EQ(bg.GetInstanceSlot(0).active, 0);
    // Reset drops the program along with the running instances, so the label can no longer be
    // found.
    EXPECT_EQ(bg.FindLabel("Forever"), -1);
}

TEST_F(EventScriptTest, TheControlTaskRunsTheMatchEventsOnly)
{
    // The task works on the manager's own scripts, so the events are loaded there. The fixture
    // resets just its own two, which is why the test ends with GAME_ReleaseEventScripts.
    GAME_CEventManager& manager = GAME_CEventManager::GetInstance();
    Load(manager.GetArcadeScript(), "EventHead Ev\nCreateObject Thing\nEventEnd\n");
    Load(manager.GetBGObjScript(), "EventHead Ev\nloop\n");
    manager.GetArcadeScript().StartEvent("Ev", 0);
    manager.GetBGObjScript().StartEvent("Ev", 0);
    GAME_CEventControlTask task;
    task.Update();
    EXPECT_EQ(Alive("Thing"), 1);
    // Running the loop command would set waiting to a nonzero value, as the next test relies on; 0
    // means that this event has not run a single command.
    EXPECT_EQ(manager.GetBGObjScript().GetInstanceSlot(0).waiting, 0) << "not run by the task";
    GAME_ReleaseEventScripts();
    EXPECT_FALSE(manager.GetArcadeScript().IsLoaded());
    EXPECT_FALSE(manager.GetBGObjScript().IsLoaded());
}

TEST_F(EventScriptTest, ABackgroundsUpdateRunsTheBackgroundEventsOnce)
{
    GAME_CEventManager& manager = GAME_CEventManager::GetInstance();
    Load(manager.GetBGObjScript(), "EventHead Ev\nloop\n");
    manager.GetBGObjScript().StartEvent("Ev", 0);
    // Declared before the background, so it is destroyed after the background that was loaded with
    // it.
    game_3DObjectResourceManager resources;
    const int32_t none = -1;
    game_BG3D background;
    // The list holds only -1 and so names no model; the background events have to run all the
    // same.
    background.LoadModel(&none, &resources, "none");
    background.Update();
    EXPECT_NE(manager.GetBGObjScript().GetInstanceSlot(0).waiting, 0) << "run by a background without a model too";
    GAME_ReleaseEventScripts();
    background.Release();
}

// Outside bytes: every section inside the data, strings terminated, string indices in range.
TEST_F(EventScriptTest, ABrokenContainerLoadsNothing)
{
    const std::vector<uint8_t> good = Program("EventHead Ev\nCreateObject Thing\nEventEnd\n");
    // Writes byte by byte with the lowest first, so the damage is the same whatever the byte order
    // of the machine.
    const auto put = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    // Reads a section's offset from the header, so that a case can hit a chosen field. get(b, 8) +
    // 64 is record 1, which begins with its name's string index and has its first operand 4 bytes
    // on; get(b, 12) + 16 is the second string entry.
    const auto get = [](const std::vector<uint8_t>& b, size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* said;
    };
    // The cases follow the order of the checks: header, counts, section bounds, strings, indices.
    // A count of 1000 asks for 64000 bytes of records and fails on the bounds, while 0xFFFFFFFF
    // times 64 would not fit in 32 bits and is refused by the count check instead.
    const Case cases[] = {
        {"magic", [](std::vector<uint8_t>& b) { b[3] = '1'; }, "no \"EVP0\" header"},
        {"short", [](std::vector<uint8_t>& b) { b.resize(20); }, "no \"EVP0\" header"},
        {"count past the data", [&](std::vector<uint8_t>& b) { put(b, 4, 1000); }, "command records lie outside"},
        {"huge count", [&](std::vector<uint8_t>& b) { put(b, 4, 0xFFFFFFFFu); }, "counts are out of range"},
        {"entries past the data", [&](std::vector<uint8_t>& b) { put(b, 12, uint32_t(b.size())); },
         "string entries lie outside"},
        {"strings past the data", [&](std::vector<uint8_t>& b) { put(b, 24, uint32_t(b.size())); },
         "string data lies outside"},
        {"unterminated string", [](std::vector<uint8_t>& b) { b.back() = 'x'; }, "is not terminated"},
        {"string offset past the data", [&](std::vector<uint8_t>& b) { put(b, get(b, 12) + 16, 5000); },
         "is not terminated"},
        {"command name index", [&](std::vector<uint8_t>& b) { put(b, get(b, 8) + 64, 99); },
         "record 1: the command name is string 99"},
        {"operand index", [&](std::vector<uint8_t>& b) { put(b, get(b, 8) + 64 + 4, 99); },
         "record 1: operand 1 is string 99"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        std::string error;
        EXPECT_EQ(arcade.LoadProgram(bytes.data(), bytes.size(), &error), 0) << c.what;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(arcade.IsLoaded()) << c.what;
        // A damaged container is answered through the return value and the error text; it must not
        // raise the fatal report that an unknown command does.
        EXPECT_FALSE(QX_HadFatalReport()) << c.what;
    }
    std::string error;
    // The undamaged bytes load into the same script after all the failures, so the refusals came
    // from the damage and left nothing behind that blocks a later load.
    EXPECT_EQ(arcade.LoadProgram(good.data(), good.size(), &error), 1) << error;
}

// One known answer of the writer, laid out from the container's description.
TEST(EventProgramWriter, WritesTheContainerFieldByField)
{
    std::vector<scene_tools::EventCommand> commands;
    std::string error;
    // The source covers what the parser strips: the Evt_ prefix and the text after the # sign do
    // not reach the container.
    ASSERT_TRUE(scene_tools::ParseEventSource("Evt_EventHead Ev # start\nWait -1\n", "t", commands, &error)) << error;
    const std::vector<uint8_t> bytes = scene_tools::WriteEventProgram(commands);
    // A 32-byte header, two records of 64 bytes and four string entries of 16 make 224 bytes; the
    // string data follows.
    std::vector<uint8_t> expected(32 + 2 * 64 + 4 * 16, 0);
    const auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            expected[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    std::memcpy(expected.data(), "EVP0", 4);
    // In order: 2 records at 32, string entries at 32 + 128 = 160, 4 strings, string data at 224,
    // and its size of 19 bytes, each string counted with its terminator.
    put(4, 2), put(8, 32), put(12, 160), put(16, 4), put(20, 224), put(24, 1 + 10 + 3 + 5);
    put(32, 1), put(36, 2);              // EventHead Ev
    put(96, 3), put(100, 0xFFFFFFFFu);   // Wait -1
    // Each entry begins with the string's offset in the data: 0 for the empty string, 1 after its
    // terminator, 1 + 10 = 11 and 11 + 3 = 14.
    put(160, 0), put(176, 1), put(192, 11), put(208, 14);
    for (const char* s : {"", "EventHead", "Ev", "Wait"})
        expected.insert(expected.end(), s, s + std::strlen(s) + 1);
    EXPECT_EQ(bytes, expected);
}

TEST(EventProgramWriter, SourceErrorsNameTheLine)
{
    struct Case {
        const char* source;
        const char* said;
    } const cases[] = {
        {"EventHead \"open\n", "t:1: a string is not closed"},
        {"\n\"Wait\" 1\n", "t:2: a line starts with a command name"},
        {"Wait 1 2 3 4 5\n", "t:1: a command takes at most 4 operands"},
        {"Evt_\n", "t:1: \"Evt_\": a command name has 1 to 27 characters"},
        {"Label ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456\n", "t:1: \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456\": names have at most 31"},
    };
    for (const Case& c : cases) {
        std::vector<scene_tools::EventCommand> commands;
        std::string error;
        EXPECT_FALSE(scene_tools::ParseEventSource(c.source, "t", commands, &error)) << c.source;
        EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
    }
}

} // namespace
