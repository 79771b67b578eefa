// The static body run the way the fade controller runs it, on made-up static scripts: the
// class commands, the popup spawner and the window roots, the window painters' updates, the
// save and network indicators and the frame-script hook.
#include "TZSrc/Scene/StaticWindows/StaticBodyTestSupport.h"

#include <vector>

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/Consumer/SaveSequenceQueries.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/UI/Popup/CCmnPopupInfo.h"
#include "support/SessionNetworkControl.h"

namespace {

using namespace static_test;
using Obj = GAME_CETCObjParam;
using Body = ETCObjectStatic_CBase;
using Scene::Common::UI::CCmnPopupInfo;
using Scene::Common::UI::CmnPopupWindow;

// Runs one class command on a loose object through the installed body.
int32_t Exec(Obj& o, int32_t opcode, std::initializer_list<int32_t> operands)
{
    // The loose object is in no manager list, so the body has to be pointed at it by hand.
    // `current` is cleared again after the command, so the shared body does not keep a pointer to
    // an object that lives on the caller's stack.
    Body& body = GetStaticBody();
    body.current = &o;
    // Operands the caller leaves out read as zero. The copy below has no bound of its own, so a
    // call may pass at most seven values.
    int32_t words[7] = {};
    int32_t i = 0;
    for (int32_t v : operands)
        words[i++] = v;
    const int32_t result = body.ExecCommand(opcode, words);
    body.current = nullptr;
    return result;
}

// Exec calls the body directly while Frames reaches it through the manager. Both checks are needed
// for the two ways of running commands to speak of one object, registered for group 1, the static
// group.
TEST_F(StaticBodyTest, TheInstalledBodyRunsTheStaticGroup)
{
    EXPECT_EQ(&CETCSceneBodySet::GetInstance().GetStaticBody(), &GetStaticBody());
    EXPECT_EQ(GAME_CETCManager::GetInstance().GetSceneBody(1), &GetStaticBody());
}

TEST_F(StaticBodyTest, ReservedOpcodesAreAcceptedAndChangeNothingWhileUnknownOnesAreRefused)
{
    // The layer and the state word get values that no reset would plausibly leave, so a reserved
    // command that wrote either of them would show.
    Obj o;
    o.Reset();
    o.renderLayer = 77;
    o.stateWord = 3;
    EXPECT_EQ(Exec(o, Body::kCmdReserved10300, {1, 2, 3}), 1);
    EXPECT_EQ(Exec(o, Body::kCmdReserved10317, {5}), 1);
    EXPECT_EQ(o.stateWord, 3);
    EXPECT_EQ(o.childCount, 0);
    EXPECT_EQ(o.renderLayer, 77);
    // These two opcodes lie outside the accepted ones and return 0, where a reserved opcode
    // returns 1 even though it does nothing.
    EXPECT_EQ(Exec(o, 10292, {}), 0);
    EXPECT_EQ(Exec(o, 10320, {}), 0);
    EXPECT_EQ(GetStaticBody().mode, 0);
    // The command is given no operands, so its words are all zero, yet the mode goes from 0 to 1:
    // the new mode does not come from the first operand.
    EXPECT_EQ(Exec(o, Body::kCmdSetBodyMode, {}), 1);
    EXPECT_EQ(GetStaticBody().mode, 1);
}

TEST_F(StaticBodyTest, LayerCommandsSetTheirLayers)
{
    const struct {
        int32_t opcode, layer;
    } cases[] = {{10294, 282}, {10295, 249}, {10296, 250}, {10297, 251}, {10298, 252}, {10309, 254}, {10310, 142}};
    for (const auto& c : cases) {
        // A fresh object for each opcode keeps the layer set by one case from passing for the
        // result of the next.
        Obj o;
        o.Reset();
        EXPECT_EQ(Exec(o, c.opcode, {}), 1);
        EXPECT_EQ(o.renderLayer, c.layer) << "opcode " << c.opcode;
    }
}

TEST_F(StaticBodyTest, CreationCommandsGiveTheirChildrenStateWordsAndPlaces)
{
    Script(R"(
entry Root
  CreateStaticChild @Kid -1
  CreateStaticChildAt @Kid 100 200
  CreateScrollingMessage @Kid
  CreateStatusLineAnchor @Kid
  CreatePopupSpawner @Kid
  CreateStaticChild13 @Kid 42
  CreateStaticChild15 @Kid 7 3 -20 30
  op 10315 @Kid 8 4 1 2
  op 10316 @Kid 9 5 3 4
  op 10313 @Kid 43
  CreateStaticChild @Missing -1
  SetLabel 0
  Wait 60
  GotoLabel 0
)" + Idle("Kid") + "entry Missing\n");
    // The last entry is empty: its child ends at once. An entry index past the table makes
    // no child at all.
    Obj* root = Root("Root", Body::kStateEternal);
    ASSERT_NE(root, nullptr);
    // One frame is enough for the whole list, because the script reaches its first Wait only after
    // the last creation command.
    Frames(1);
    // Rows follow the order of the commands in the script, since child i is looked up by creation
    // order. That is why state 14, made by opcode 10313, comes last. For the command with operands
    // 7 3 -20 30 the first two become the parameter words and the last two the position.
    const struct {
        int32_t state;
        float x, y;
        int32_t word0, word1;
    } expected[] = {
        {Body::kStateChild, 0, 0, 0, 0},          {Body::kStateChild, 100, 200, 0, 0},
        {Body::kStateScrollingMessage, 0, 0, 0, 0}, {Body::kStateStatusAnchor, 0, 0, 0, 0},
        {Body::kStatePopupSpawner, 0, 0, 0, 0},   {Body::kStateChild13, 0, 0, 42, 0},
        {Body::kStateChild15, -20, 30, 7, 3},     {Body::kStateChild16, 1, 2, 8, 4},
        {Body::kStateChild17, 3, 4, 9, 5},        {Body::kStateChild14, 0, 0, 43, 0},
    };
    for (int32_t i = 0; i < int32_t(std::size(expected)); ++i) {
        const Obj* child = Child(root, i);
        ASSERT_NE(child, nullptr) << "child " << i;
        EXPECT_EQ(child->stateWord, expected[i].state) << "child " << i;
        EXPECT_EQ(child->position[0], expected[i].x) << "child " << i;
        EXPECT_EQ(child->position[1], expected[i].y) << "child " << i;
        EXPECT_EQ(child->paramWords[0], expected[i].word0) << "child " << i;
        EXPECT_EQ(child->paramWords[1], expected[i].word1) << "child " << i;
    }
    // The overlay values live in the shared window work and not in the children. None of them is
    // an operand in the script above, so a change to the script's numbers does not move them.
    const StaticWindowWork& work = GetStaticWindowWork();
    EXPECT_EQ(work.messagePosition[0], 48.0f);
    EXPECT_EQ(work.messagePosition[1], 642.0f);
    EXPECT_EQ(work.statusLineFlag, 1);
    EXPECT_EQ(work.statusOrigin[0], 1305.0f);
    EXPECT_EQ(work.statusOrigin[1], 40.0f);
}

TEST_F(StaticBodyTest, PainterChildrenInheritTheCreatorsLayerOnlyWhenAsked)
{
    Script(R"(
entry Root
  SetDrawLayer249
  CreateWindowPainter @Kid 0
  CreateWindowPainter @Kid 1
  CreateWindowPainterAt @Kid 1 12 -34
  SetDrawLayer282
  SetLabel 0
  Wait 60
  GotoLabel 0
)" + Idle("Kid"));
    Obj* root = Root("Root", Body::kStateEternal);
    Frames(1);
    // A reset object supplies the default layer, so the check on the first child holds whatever
    // that default is.
    Obj fresh;
    fresh.Reset();
    ASSERT_NE(Child(root, 2), nullptr);
    EXPECT_EQ(Child(root, 0)->stateWord, Body::kStateWindowPainter);
    EXPECT_EQ(Child(root, 0)->renderLayer, fresh.renderLayer);
    EXPECT_EQ(Child(root, 1)->renderLayer, 249);   // the creator's layer when the command ran
    EXPECT_EQ(Child(root, 2)->renderLayer, 249);
    EXPECT_EQ(Child(root, 2)->offset[0], 12.0f);
    EXPECT_EQ(Child(root, 2)->offset[1], -34.0f);
    // The root ends on 282 while its children stay on 249: they copied the layer when they were
    // created and do not follow later changes of their creator.
    EXPECT_EQ(root->renderLayer, 282);
}

TEST_F(StaticBodyTest, WaitWhileOnlineHoldsTheScriptOnlyWhileTheFlowHasStarted)
{
    test_support::SessionNetworkControl control;
    Script(R"(
entry Root
  WaitWhileOnline 5
  AddX 1 0
  SetLabel 0
  Wait 60
  GotoLabel 0
)");
    for (int32_t started : {0, 1}) {
        // Each pass needs a new root, because the script adds to X only once, before its loop, and
        // an old root would already stand at 1.
        GAME_CETCManager::GetInstance().DeleteAllObjects();
        control.session.flowStarted = started;
        SetNetworkControl(&control);
        Obj* root = Root("Root", Body::kStateEternal);
        Frames(1);
        // With the flow not started the wait falls through and AddX runs in the very first frame.
        // With it started the script is still held, so X is 0.
        EXPECT_EQ(root->position[0], started ? 0.0f : 1.0f) << "flow started " << started;
        // Five more frames use up the operand of WaitWhileOnline, so the held script also moves on
        // although the flow is still started. The wait is a limit in frames and not a wait for the
        // session to end.
        Frames(5);
        EXPECT_EQ(root->position[0], 1.0f) << "flow started " << started;
        // The control is taken out after each pass, which also leaves no session installed for the
        // last case below.
        SetNetworkControl(nullptr);
    }
    // No session at all: no wait either.
    GAME_CETCManager::GetInstance().DeleteAllObjects();
    Obj* root = Root("Root", Body::kStateEternal);
    Frames(1);
    EXPECT_EQ(root->position[0], 1.0f);
}

TEST_F(StaticBodyTest, PopupBackgroundsFollowThePausePad)
{
    // Handles are 1000 plus the place in the name list, so the first four are the 00 pictures for
    // pads 0 to 3 and the next four the 01 pictures. Pad 2 therefore gives 1002 and 1006.
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    const char* const names[] = {"Common_PopBg_00.hip",    "Common_PopBg_00_2P.hip", "Common_PopBg_00_3P.hip",
                                 "Common_PopBg_00_4P.hip", "Common_PopBg_01.hip",    "Common_PopBg_01_2P.hip",
                                 "Common_PopBg_01_3P.hip", "Common_PopBg_01_4P.hip"};
    for (int32_t i = 0; i < 8; ++i)
        manager.RegistStaticTexture(names[i], 1000 + i, 0, -1, 0);
    // Pads -1 and 4 lie outside the four known ones and fall back on the pictures without a player
    // suffix, the same as pad 0.
    const struct {
        int32_t pad, handle00, handle01;
    } cases[] = {{-1, 1000, 1004}, {0, 1000, 1004}, {1, 1001, 1005}, {2, 1002, 1006}, {3, 1003, 1007}, {4, 1000, 1004}};
    for (const auto& c : cases) {
        SetPausePad(c.pad);
        Obj o;
        o.Reset();
        // The operand is the texture slot to fill. Two different slots are used so that both
        // backgrounds can be read from one object.
        Exec(o, Body::kCmdSetPopupBackground00, {2});
        Exec(o, Body::kCmdSetPopupBackground01, {3});
        EXPECT_EQ(o.textures[2].handle, c.handle00) << "pad " << c.pad;
        EXPECT_EQ(o.textures[3].handle, c.handle01) << "pad " << c.pad;
    }
    // The pause pad is kept outside the objects, so it would otherwise stay at 4 from the last
    // case.
    SetPausePad(0);
}

// ---- The popup windows ---------------------------------------------------------------------

class PopupHostTest : public StaticBodyTest {
protected:
    // The base set-up has to come first, as the script and the spawner are built on top of it. The
    // spawner is what opens the windows: a test lays out a window, runs a frame and finds the
    // window's object under this root.
    void SetUp() override
    {
        StaticBodyTest::SetUp();
        Script(R"(
entry Spawner
  SetLabel 0
  Wait 60
  GotoLabel 0
entry NoticePopup
  CreateWindowPainter @Painter 1
  SetLabel 0
  Wait 60
  GotoLabel 0
)" + Idle("Painter") + Idle("Other"));
        spawner = Root("Spawner", Body::kStatePopupSpawner);
        ASSERT_NE(spawner, nullptr);
    }
    // The manager owns this object. A test that deletes all objects must not use the pointer
    // afterwards.
    Obj* spawner = nullptr;
};

TEST_F(PopupHostTest, OpeningWindowsGetTheirObjectsLayersAndIndexInOneFrame)
{
    // A base of zero stands for the built-in layer 254. The last part of the test sets 300 and
    // gets exactly that for window 0.
    GetStaticWindowWork().popupLayerBase = 0;
    Window(1).SetLayout("NoticePopup", 9);
    Window(3).SetLayout("NoticePopup", 9);
    Window(3).PopupInfo().flags |= CCmnPopupInfo::kFlagDrawAbove;
    Window(2).SetLayout("NoSuchLayout", 9);
    Frames(1);
    for (int32_t i : {1, 2, 3})
        EXPECT_TRUE(Window(i).IsOpen()) << "window " << i;
    EXPECT_TRUE(Window(0).IsFree());
    // A layout name missing from the script still opens its window, only without an object, so
    // code that uses an open window must expect a null drawing object.
    EXPECT_EQ(Window(2).GetDrawingObject(), nullptr);   // opened although nothing draws it

    // The layer is the base plus the window index, plus 4 for a window flagged to draw above.
    // Window 1 gets 254 + 1 = 255 and window 3 gets 254 + 3 + 4 = 261, which puts it over all
    // unflagged windows.
    const struct {
        int32_t window, layer;
    } cases[] = {{1, 254 + 1}, {3, 254 + 3 + 4}};
    for (const auto& c : cases) {
        auto* object = static_cast<Obj*>(Window(c.window).GetDrawingObject());
        ASSERT_NE(object, nullptr) << "window " << c.window;
        EXPECT_EQ(object->parentId, spawner->id);
        EXPECT_EQ(object->stateWord, Body::kStateWindowRoot);
        EXPECT_EQ(object->renderLayer, c.layer) << "window " << c.window;
        // The second parameter word carries the window index. Painters and frame scripts below the
        // root depend on it to find their window.
        EXPECT_EQ(object->paramWords[1], c.window);
        // Its painter took the window root's layer when the root's script made it.
        ASSERT_NE(Child(object, 0), nullptr);
        EXPECT_EQ(Child(object, 0)->renderLayer, c.layer);
    }

    // A later window opens with the base the screen set, and a window without an object
    // state keeps its object's own.
    GetStaticWindowWork().popupLayerBase = 300;
    // The second argument of SetLayout is the state for the object: 9 makes a window root, while
    // -1 leaves the state word at the 0 it had.
    Window(0).SetLayout("NoticePopup", -1);
    Frames(1);
    auto* object = static_cast<Obj*>(Window(0).GetDrawingObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->renderLayer, 300);
    EXPECT_EQ(object->stateWord, 0);
}

// A window root stands where its window's owner moved the window, from its first frame on,
// and follows a later move.
TEST_F(PopupHostTest, AWindowRootStandsAtItsWindowsPlacementOffset)
{
    Window(0).SetLayout("NoticePopup", 9);
    Window(1).SetLayout("NoticePopup", 9);
    Window(1).SetPlacementOffset(-50.0f, 0.0f);
    Frames(1);
    auto* still = static_cast<Obj*>(Window(0).GetDrawingObject());
    auto* moved = static_cast<Obj*>(Window(1).GetDrawingObject());
    ASSERT_NE(still, nullptr);
    ASSERT_NE(moved, nullptr);
    // Elements 12 and 13 of the world matrix are the translation. Comparing two windows cancels
    // whatever placement they share, so only the offset is left.
    EXPECT_FLOAT_EQ(moved->world[12] - still->world[12], -50.0f);
    EXPECT_FLOAT_EQ(moved->world[13] - still->world[13], 0.0f);

    Window(1).SetPlacementOffset(-20.0f, 8.0f);
    Frames(1);
    // The new offset replaces the old one. If it were added, the difference would be -70.
    EXPECT_FLOAT_EQ(moved->world[12] - still->world[12], -20.0f);
    EXPECT_FLOAT_EQ(moved->world[13] - still->world[13], 8.0f);
    EXPECT_FLOAT_EQ(still->offset[0], 0.0f);
}

TEST_F(PopupHostTest, AHandedBackWindowIsFreedAndADroppedOneLosesItsObjectsAtOnce)
{
    Window(0).SetLayout("NoticePopup", 9);
    Window(1).SetLayout("NoticePopup", 9);
    Frames(1);
    auto* kept = static_cast<Obj*>(Window(0).GetDrawingObject());
    auto* dropped = static_cast<Obj*>(Window(1).GetDrawingObject());
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    // The id is taken while the child is still alive, since after the drop only a lookup by id can
    // tell that it has gone.
    const int32_t droppedPainter = Child(dropped, 0)->id;
    // Both scripts are put on hold by hand, so the zeros checked below must come from the
    // spawner's handling of the two states.
    kept->scriptFlags[0] = dropped->scriptFlags[0] = 1;
    Window(0).PopupInfo().AddTextItem();
    Window(0).SetState(CmnPopupWindow::kStateHandedBack);
    Window(1).SetState(CmnPopupWindow::kStateDropped);
    Frames(1);

    EXPECT_TRUE(Window(0).IsFree());
    EXPECT_EQ(Window(0).PopupInfo().GetTextCount(), 0);
    EXPECT_EQ(kept->scriptFlags[0], 0);   // its script may run its close now
    // Handing back frees the window but not its object, which lives on until its own script ends.
    // Dropping, in contrast, removes the window's objects within the same frame.
    EXPECT_FALSE(kept->finished);
    EXPECT_TRUE(Window(1).IsFree());
    EXPECT_EQ(dropped->scriptFlags[0], 0);
    EXPECT_EQ(GAME_CETCManager::GetInstance().FindObjectByID(droppedPainter, 1), nullptr);
}

// The painter finds its window through parameter word 1, which its script sets to 2 during the
// first update. An opening window does not show its extra UI yet, and a handed-back one still
// does, so the UI stays visible until the window is really given up.
TEST_F(StaticBodyTest, ExtraUIShowsOnlyForWindowsInUse)
{
    struct CountingUI final : Scene::Common::UI::ICmnExtraUI {
        void Update() override { ++updates; }
        void Draw(const plat::math::Matrix&, float, int32_t, float) override { ++draws; }
        int32_t updates = 0, draws = 0;
    } ui;
    Script(R"(
entry Painter
  SetParamWord 0 100
  SetParamWord 1 2
  SetLabel 0
  Wait 60
  GotoLabel 0
)");
    Obj* painter = Root("Painter", Body::kStateWindowPainter);
    Window(2).SetExtraUI(&ui);
    const struct {
        int32_t state;
        bool shown;
    } cases[] = {{CmnPopupWindow::kStateFree, false},
                 {CmnPopupWindow::kStateOpening, false},
                 {CmnPopupWindow::kStateOpen, true},
                 {CmnPopupWindow::kStateHandedBack, true},
                 {CmnPopupWindow::kStateDropped, false}};
    for (const auto& c : cases) {
        ui.updates = ui.draws = 0;
        Window(2).SetState(c.state);
        GAME_CETCManager::GetInstance().UpdateObjects(1);
        GAME_CETCManager::GetInstance().DrawObjects(1);
        EXPECT_EQ(ui.updates, c.shown ? 1 : 0) << "state " << c.state;
        EXPECT_EQ(ui.draws, c.shown ? 1 : 0) << "state " << c.state;
        Window(2).SetState(CmnPopupWindow::kStateFree);
    }
    // An index outside the pool is not used.
    painter->paramWords[1] = 4;
    Window(2).SetState(CmnPopupWindow::kStateOpen);
    ui.updates = ui.draws = 0;
    Frames(1);
    EXPECT_EQ(ui.updates + ui.draws, 0);
    // The UI is a local of this test and the window keeps only a pointer to it, so the pointer
    // must be cleared before the test returns.
    Window(2).SetExtraUI(nullptr);
}

TEST_F(PopupHostTest, FrameScriptsFollowTheWindowsSignalsForOneFrame)
{
    Script(R"(
entry Root
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Frame
  ResetScriptSlots
  SetWorkValues 0 0
  SetScriptSlot 0 @Opened
  SetScriptSlot 1 @Closed
  SetScriptSlot 2 @Third
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Opened
  SetX 1
  Wait 60
entry Closed
  SetX 2
  Wait 60
entry Third
  SetX 3
  Wait 60
)");
    // The signals are ranked as well as mapped: with the third and the open signal raised
    // together, the third script runs and X becomes 3. Without a signal no slot starts and X stays
    // 0.
    const struct {
        uint32_t flags;
        float x;
    } cases[] = {{CCmnPopupInfo::kFlagOpenScript, 1.0f},
                 {CCmnPopupInfo::kFlagCloseScript, 2.0f},
                 {CCmnPopupInfo::kFlagThirdScript | CCmnPopupInfo::kFlagOpenScript, 3.0f},
                 {0, 0.0f}};
    for (const auto& c : cases) {
        // This also removes the fixture's spawner, so nothing opens or frees windows here and the
        // test sets the window's state itself.
        GAME_CETCManager::GetInstance().DeleteAllObjects();
        Obj* root = Root("Root", Body::kStateWindowRoot);
        // The frame object has no window index of its own. The index on its root, its parent, ties
        // it to window 1.
        root->paramWords[1] = 1;
        GAME_CETCObjParam* frame = root->CreateChildByName("Frame");
        ASSERT_NE(frame, nullptr);
        Window(1).SetState(CmnPopupWindow::kStateOpen);
        // The slots must be filled before the signal arrives, because a signal is cleared after
        // one frame and would be lost on empty slots.
        Frames(1);   // the frame's script sets up its slots
        Window(1).PopupInfo().flags |= c.flags;
        Frames(2);   // the hook switches the script, which runs the frame after
        EXPECT_EQ(frame->position[0], c.x) << "flags " << c.flags;
        // The mask takes the signal bits together, so the open signal must be gone too in the case
        // where the third one won.
        EXPECT_EQ(Window(1).PopupInfo().flags & 0x70u, 0u) << "the signal lasts one frame";
        Window(1).SetState(CmnPopupWindow::kStateFree);
    }
}

// A window's root and painter may be made in records that scene objects held before, with
// the slots and reaction flag of a scene script (a menu's items ask for reactions). The
// window's open and close signals must not start those slots' entry indices in the static
// script: the root would loop in an entry that is not its own and outlive its window, and
// every popup opened in such records would leave its objects in the static group.
TEST_F(PopupHostTest, AWindowInRecordsSceneObjectsLeftClosesWithAllItsObjects)
{
    Script(R"(
entry Spawner
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Watched
  CreateWindowPainter @Painter 1
  JumpScript @Watch
entry Watch
  SetFlag 0 1
  SetLabel 0
  Wait 1
  GotoLabelIfFlag 0 0
  DeleteSelf
)" + Idle("Painter") + Idle("Other"));
    // The scene objects need a script of their own in group 0, so that their entry indices mean
    // something different from the same numbers in the static script.
    scene_tools::Script sceneScript;
    std::string why;
    ASSERT_TRUE(scene_tools::CompileScript("entry Item\n  SetLabel 0\n  Wait 60\n  GotoLabel 0\n", "scene.fls",
                                           sceneScript, &why))
        << why;
    AttachScript(0, sceneScript);
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    // The fixture's spawner was started on the script that has just been replaced, so it is
    // removed and made again on the new one.
    objects.DeleteAllObjects();
    ASSERT_NE(Root("Spawner", Body::kStatePopupSpawner), nullptr);

    // Every free record held a scene object that asked for reactions, its slots naming an
    // entry index that is "Other" in the static script.
    const int32_t other = objects.GetScriptTable(1).FindEntry("Other");
    // The planted index must name a real static entry. With a failed lookup the stale slots could
    // not start anything and the test would pass without proving its point.
    ASSERT_GE(other, 0);
    // Filling every free record makes sure that whichever records the popup gets later have been
    // used by such an object.
    while (objects.GetFreeCount() > 0) {
        Obj* item = objects.CreateObjectByName("Item", 0, 0);
        ASSERT_NE(item, nullptr);
        item->alphaMode = 1;
        item->workWords[1] = 0;
        for (int32_t slot : {0, 1, 2})
            item->scriptSlots[slot] = other;
    }
    // Only the scene objects go back to the pool. The new spawner is in the static group and
    // stays, so it is part of the count taken next.
    objects.DeleteSceneObjects();
    const int32_t before = objects.GetLiveList(1).GetCount();

    // The popup's life: it opens its window with the open signal, later signals its close
    // and then hands the window back.
    Window(0).SetLayout("Watched", 9);
    // The signal is raised before the window has opened, so it meets the root in its earliest
    // frames, when leftover slots would do their harm.
    Window(0).PopupInfo().flags |= CCmnPopupInfo::kFlagOpenScript;
    Frames(3);
    ASSERT_NE(Window(0).GetDrawingObject(), nullptr);
    EXPECT_EQ(objects.GetLiveList(1).GetCount(), before + 2) << "the root and its painter";
    Window(0).PopupInfo().flags |= CCmnPopupInfo::kFlagCloseScript;
    Frames(3);
    // Handing back clears the root's flag 0. Its script then falls out of the Watch loop and
    // reaches DeleteSelf, and the painter goes with it. A root switched into "Other" would never
    // get there.
    Window(0).SetState(CmnPopupWindow::kStateHandedBack);
    Frames(3);
    EXPECT_TRUE(Window(0).IsFree());
    EXPECT_EQ(objects.GetLiveList(1).GetCount(), before);
    // Free and static records together must make up the whole pool, which shows that no record was
    // lost or left in another group.
    EXPECT_EQ(objects.GetFreeCount() + objects.GetLiveList(1).GetCount(), GAME_CETCManager::kPoolSize);
}

TEST_F(StaticBodyTest, FindWindowRootObjectWalksUpToTheFirstWindowRoot)
{
    Script(Idle("Node"));
    GAME_CETCManager& manager = GAME_CETCManager::GetInstance();
    Obj* root = Root("Node", Body::kStateWindowRoot);
    Obj* middle = root->CreateChildByName("Node");
    Obj* leaf = middle->CreateChildByName("Node");
    // The walk climbs by parent id, and the leaf needs two steps: its parent is an ordinary node,
    // so it must go on to the root.
    EXPECT_EQ(FindWindowRootObject(leaf), root);
    EXPECT_EQ(FindWindowRootObject(middle), root);
    EXPECT_EQ(FindWindowRootObject(nullptr), nullptr);
    // No root above: the walk stops at the top.
    root->stateWord = Body::kStateEternal;
    // The result is then an object that is not a window root, so a caller that needs a real one
    // has to check the state word itself.
    EXPECT_EQ(FindWindowRootObject(leaf), root);
    // A parent that is gone: the object where the walk stood.
    leaf->parentId = 12345;
    EXPECT_EQ(FindWindowRootObject(leaf), leaf);
    (void)manager;
}

// ---- Painter updates -----------------------------------------------------------------------

TEST_F(StaticBodyTest, AWindowHangerIsAnchoredUnderItsListOnce)
{
    Script(R"(
entry List
  CreateWindowPainter @Hanger 0
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Hanger
  SetParamWord 0 10
  SetLabel 0
  Wait 60
  GotoLabel 0
)");
    CmnPopupWindow& list2 = Window(2);
    // The window holds seven items but shows five rows, and the hanger's offset is worked out from
    // the rows shown.
    list2.SetPosition(600, 300);
    for (int32_t i = 0; i < 7; ++i)
        list2.AddItemWithId("ROW", i);
    list2.SetVisibleSpan(4);   // five rows visible
    Obj* list = Root("List", Body::kStateEternal);
    // The hanger is given no window index. It is the list above it that names window 2.
    list->paramWords[1] = 2;
    // The list makes the hanger while running its script, and the hanger's own script must set
    // kind 10 before it can be anchored, so two frames are run.
    Frames(2);
    Obj* hanger = Child(list, 0);
    ASSERT_NE(hanger, nullptr);
    EXPECT_EQ(hanger->position[0], 600.0f);
    EXPECT_EQ(hanger->position[1], 300.0f);
    // Half the rows, rounded down, times 40 plus 28 gives 2 * 40 + 28 = 108, taken upwards as a
    // negative offset.
    EXPECT_EQ(hanger->offset[1], -(2 * 40.0f + 28.0f));   // five rows shown: 5 / 2 = 2
    // The list now has another row and another position, but the hanger keeps 600 and -108: the
    // anchor is set once and does not track the window.
    list2.AddItemWithId("ROW", 8);
    list2.SetPosition(0, 0);
    Frames(3);
    EXPECT_EQ(hanger->position[0], 600.0f);
    EXPECT_EQ(hanger->offset[1], -108.0f);
}

TEST_F(StaticBodyTest, SaveIndicatorFollowsTheSaveAndVanishesTheFrameAfterIt)
{
    Script(Idle("AutoSaveMain"));
    Obj* indicator = Root("AutoSaveMain", Body::kStateSaveIndicator);
    // Starting from zero makes the later 1 the work of the indicator's update and not a value left
    // by the script.
    indicator->alpha = 0.0f;
    Frames(1);
    EXPECT_FALSE(indicator->flags & Obj::kFlagVisible);
    SaveSequenceState_SetBusyForTests(true);
    Frames(1);
    EXPECT_EQ(indicator->alpha, 1.0f);
    EXPECT_TRUE(indicator->flags & Obj::kFlagVisible);
    SaveSequenceState_SetBusyForTests(false);
    // The alpha is dropped in one step, with no fade, in the first frame that finds the save no
    // longer busy.
    Frames(1);
    EXPECT_EQ(indicator->alpha, 0.0f);
    EXPECT_FALSE(indicator->flags & Obj::kFlagVisible);
}

TEST_F(StaticBodyTest, NetworkIndicatorShowsInTheFramesTheFlowRaisedIt)
{
    Script(Idle("NetAccessMain"));
    Obj* indicator = Root("NetAccessMain", Body::kStateNetworkIndicator);
    NetworkFlow::GetInstance().activity = 1;
    Frames(1);
    EXPECT_TRUE(indicator->flags & Obj::kFlagVisible);
    // The indicator uses up the activity word when it shows itself, so the flow has to raise it
    // again for every frame in which it should be seen.
    EXPECT_EQ(NetworkFlow::GetInstance().activity, 0);
    Frames(1);
    EXPECT_FALSE(indicator->flags & Obj::kFlagVisible);
}

TEST_F(StaticBodyTest, PlayerInformationPaintersHideWhileNothingIsShown)
{
    Script(R"(
entry Info
  SetParamWord 0 1009
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Up
  SetParamWord 0 1012
  SetParamWord 1 3
  SetLabel 0
  Wait 60
  GotoLabel 0
entry Down
  SetParamWord 0 1012
  SetParamWord 1 4
  SetLabel 0
  Wait 60
  GotoLabel 0
)");
    // Kind 1009 is the information itself and kind 1012 a scroll arrow, whose second word picks
    // the direction: 3 for up, 4 for down.
    Obj* info = Root("Info", Body::kStateWindowPainter);
    Obj* up = Root("Up", Body::kStateWindowPainter);
    Obj* down = Root("Down", Body::kStateWindowPainter);
    const auto hidden = [](const Obj* o) { return (o->flags & Obj::kFlagHiddenUnderParent) != 0; };
    Frames(1);
    EXPECT_TRUE(hidden(info));
    EXPECT_TRUE(hidden(up));
    EXPECT_TRUE(hidden(down));

    PlayerInfoRequest& request = GetStaticWindowWork().playerInfo;
    request.Open(QX_UserID::FromU64(7), 0, 0);
    // Page 3 is chosen because it can scroll. The loop counts on NextPage reaching it and would
    // not end otherwise.
    while (request.GetPage() != 3)   // seven scroll positions
        request.NextPage();
    Frames(1);
    EXPECT_FALSE(hidden(info));
    EXPECT_TRUE(hidden(up));   // at the top
    EXPECT_FALSE(hidden(down));
    // Seven positions run from 0 to 6, so six steps reach the last one, where the down arrow hides
    // and the up arrow shows.
    for (int32_t i = 0; i < 6; ++i)
        request.ScrollDown();
    Frames(1);
    EXPECT_FALSE(hidden(up));
    EXPECT_TRUE(hidden(down));   // at the bottom
}

TEST_F(StaticBodyTest, TheReturnSequenceSwitchesBothGuideSlotsOff)
{
    StaticWindowWork& work = GetStaticWindowWork();
    // Both slots are switched on first, so the zeros can only come from the clearing call.
    work.messageSlot.on = work.noticeSlot.on = 1;
    CETCSceneBodySet::GetInstance().ClearStaticState();
    EXPECT_EQ(work.messageSlot.on, 0);
    EXPECT_EQ(work.noticeSlot.on, 0);
}

TEST_F(StaticBodyTest, AReleasedChildLetsItsScriptGoAndLeavesInTheStaticTestMode)
{
    Script(Idle("Kid"));
    Obj* kid = Root("Kid", Body::kStateChild);
    kid->scriptFlags[0] = 1;
    Frames(1);
    EXPECT_EQ(kid->scriptFlags[0], 1);   // mode 0: held
    // Mode 2 lets go of the script's hold flag but does not end the child, which may still play
    // its closing part.
    GetStaticBody().mode = 2;
    Frames(1);
    EXPECT_EQ(kid->scriptFlags[0], 0);
    EXPECT_FALSE(kid->finished);
    // The game state, not the body's mode, decides the removal: in the static test mode the child
    // is taken out within one frame.
    GetGameState()->matchMode = Body::kSceneModeStaticTest;
    const int32_t id = kid->id;
    Frames(1);
    EXPECT_EQ(GAME_CETCManager::GetInstance().FindObjectByID(id, 1), nullptr);
}


// ---- Overlays and the painter dispatch -------------------------------------------------------

TEST_F(StaticBodyTest, TheScrollingMessageCounterWrapsAtItsPeriodAndRestartsOnRequest)
{
    Script(Idle("Message"));
    Obj* message = Root("Message", Body::kStateScrollingMessage);
    StaticWindowWork& work = GetStaticWindowWork();
    work.messageSlot.text = "TEST_Message";
    // The counter in word 1 goes up on each draw and returns to 0 when it reaches the period, so a
    // period of 3 gives 1, 2, 0.
    message->paramWords[0] = 3;   // the measured width: the marquee period
    for (int32_t expected : {1, 2, 0, 1, 2, 0, 1}) {
        DrawScrollingMessage(message);
        EXPECT_EQ(message->paramWords[1], expected);
    }
    // The counter stands at 1 here. A restart sets it to 0 before the step, giving 1 again, where
    // an ordinary draw would have given 2. The request is used up by that draw.
    work.messageRestartRequest = 1;
    DrawScrollingMessage(message);
    EXPECT_EQ(message->paramWords[1], 1);
    EXPECT_EQ(work.messageRestartRequest, 0);
    // Hidden, suppressed or without a text: nothing moves.
    GAME_CETCManager::GetInstance().overlaySuppress = 1;
    DrawScrollingMessage(message);
    // Suppression is lifted before the text is removed, so each of the two conditions is tried by
    // itself.
    GAME_CETCManager::GetInstance().overlaySuppress = 0;
    work.messageSlot.text = nullptr;
    DrawScrollingMessage(message);
    EXPECT_EQ(message->paramWords[1], 1);
    // The update keeps the period while the slot has no text.
    work.messageSlot.on = 1;
    Frames(1);
    EXPECT_EQ(message->paramWords[0], 3);
}

TEST_F(StaticBodyTest, PaintersAreChosenByKindAndThePlayerInformationOnlyWhileShown)
{
    // The vector is static so that the recording lambda can reach it without a capture. It is
    // cleared because a static keeps its contents when the test is repeated in one process.
    static std::vector<int32_t> calls;
    calls.clear();
    const auto record = [](GAME_CETCObjParam* o) { calls.push_back(o->paramWords[0]); };
    for (int32_t kind : {7, 1006, 1009})
        SetInfoWindowPainter(kind, record);
    Script(Idle("Painter"));
    Obj* painter = Root("Painter", Body::kStateWindowPainter);
    // Kind 1009 has a painter here but is not called, as no player information is shown yet. Kinds
    // 99999 and -5 have none and must simply be ignored.
    for (int32_t kind : {7, 10, 1006, 1009, 12, 99999, -5}) {
        painter->paramWords[0] = kind;
        DrawInfoWindowByKind(painter);
    }
    // With the data word set, kind 1009 is painted. It appears once in the list of calls, which
    // proves that the earlier attempt was held back.
    GetStaticWindowWork().ownData = 1;
    DrawInfoWindowByKind(painter);   // kind -5 still: nothing
    painter->paramWords[0] = 1009;
    DrawInfoWindowByKind(painter);
    // The painter table outlives the test, so the recorders are taken out again.
    for (int32_t kind : {7, 1006, 1009})
        SetInfoWindowPainter(kind, nullptr);
    EXPECT_EQ(calls, (std::vector<int32_t>{7, 1006, 1009}));
}

TEST_F(StaticBodyTest, TheStatusLineTakesItsLayerAndDrawsNothingWhileHiddenOrEmpty)
{
    Script(Idle("Status"));
    Obj* line = Root("Status", Body::kStateStatusLine);
    line->renderLayer = 30;
    line->flags |= Obj::kFlagHiddenUnderParent;
    DrawStatusTextLine(line);
    EXPECT_EQ(line->renderLayer, 30);   // hidden: untouched
    line->flags &= ~Obj::kFlagHiddenUnderParent;
    line->textBuffer[0] = '\0';
    DrawStatusTextLine(line);
    // The layer is set before the text is looked at, so an empty line moves to 284 although it
    // draws nothing. Only the hidden flag keeps the object untouched.
    EXPECT_EQ(line->renderLayer, 284);
}

} // namespace
