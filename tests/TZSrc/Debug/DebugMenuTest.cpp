// The debug menus' base, the top menu, the scene-jump menu and the entry into the debug
// menus, driven by headless pads.
#include "TZSrc/System/WiringTestSupport.h"

#include <string>
#include <vector>

#include "TZSrc/Debug/DEBUG_CAdv.h"
#include "TZSrc/Debug/DEBUG_CETCScene.h"
#include "TZSrc/Debug/DEBUG_CInput.h"
#include "TZSrc/Debug/DEBUG_CNetwork.h"
#include "TZSrc/Debug/DEBUG_CRanking.h"
#include "TZSrc/Debug/DEBUG_CSoundTest.h"
#include "TZSrc/Debug/DEBUG_CTopMenu.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Debug/DEBUG_CUITestMenu.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Title/TitleSequenceController.h"

namespace {

using wiring_test::WiredGameTest;
namespace pi = plat::input;

// One text the debug sink received. The string is a copy, so it can be read after the frame that
// printed it.
struct Line {
    int32_t column, row;
    uint32_t colour;
    std::string text;
};
// The sink captures nothing and reaches the list through this function. The list outlives a test,
// so SetUp empties it, and tests clear it again just before the frame they want to inspect.
std::vector<Line>& Lines()
{
    static std::vector<Line> lines;
    return lines;
}

// A scene id registered with a maker that makes nothing for the test's length, so that a
// menu may request it; the id's own registration comes back afterwards.
struct ScopedScene {
    // The old registration is read while the members are initialised, before the body replaces it;
    // the destructor puts back both its maker and its body.
    explicit ScopedScene(int32_t scene) : id(scene), was(GetSceneRegistration(scene))
    {
        RegisterScene(id, [] { return static_cast<QX_TaskNode*>(nullptr); });
    }
    ~ScopedScene() { RegisterScene(id, was.create, was.body); }
    int32_t id;
    SceneRegistration was;
};

class DebugMenuTest : public WiredGameTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the task list that is handed over below.
        WiredGameTest::SetUp();
        // Starts with no scene requested, so a test can tell a menu that asked for a scene from
        // one that did not.
        GetGameState()->nextScene = GameState::kNoScene;
        Lines().clear();
        SetDebugTextSink([](int32_t c, int32_t r, uint32_t colour, const char* t) { Lines().push_back({c, r, colour, t}); });
        SetDebugTaskList(tasks_.get());
    }
    void TearDown() override
    {
        // Tests register factories that are local variables. Clearing the kinds here keeps a test
        // that stopped early at an assertion from leaving a dangling pointer behind.
        for (int32_t kind = 0; kind < int32_t(DebugMenuKind::kCount); ++kind)
            SetDebugMenuFactory(DebugMenuKind(kind), nullptr);
        // The debug code holds a raw pointer to the list, so it is cleared before the base tears
        // the fixture down.
        SetDebugTaskList(nullptr);
        SetDebugTextSink(nullptr);
        WiredGameTest::TearDown();
    }

    // The pad bit that reads as the button on the menu pad.
    uint16_t PadBitFor(int32_t button)
    {
        const int bits[] = {pi::kPadA,         pi::kPadB,          pi::kPadX,     pi::kPadY,
                            pi::kPadDpadUp,    pi::kPadDpadDown,   pi::kPadDpadLeft, pi::kPadDpadRight,
                            pi::kPadStart,     pi::kPadBack,       pi::kPadLeftShoulder, pi::kPadRightShoulder};
        // Presses one bit at a time and asks the menu pad whether the button was hit, two frames
        // per try. Look bits up before opening a menu: the probing would move its cursor or
        // activate a row.
        for (const int b : bits) {
            const uint16_t bit = uint16_t(b);
            Pad(0, bit);
            Frame();
            const bool hit = IsKeyPress(GAME_MENU_PAD, button, "");
            Pad(0, 0);
            Frame();
            if (hit)
                return bit;
        }
        ADD_FAILURE() << "no pad button reads as button " << button;
        return 0;
    }

    DEBUG_CUITestMenu* OpenMenu()
    {
        // The factory lives just for this call. The cast holds because this factory makes a
        // DEBUG_CUITestMenu.
        DEBUG_CUITestMenuFactory factory;
        return static_cast<DEBUG_CUITestMenu*>(tasks_->AddTask(&factory, QX_TASKPRI_DEBUG_MENU));
    }
    // One press: down for a frame, then up for a frame.
    void Press(uint16_t bit)
    {
        Pad(0, bit);
        Frame();
        // The frame with the pad released is what makes the next Press of the same bit a new press
        // and not a held button.
        Pad(0, 0);
        Frame();
    }
    QX_TaskNode* MenuTask()
    {
        const QX_TaskSerchEngine_PriorityEqual at(QX_TASKPRI_DEBUG_MENU);
        return tasks_->SearchTask(&at);
    }
};

TEST_F(DebugMenuTest, TheCursorWrapsAtBothEnds)
{
    const uint16_t up = PadBitFor(7), down = PadBitFor(8);
    DEBUG_CUITestMenu* menu = OpenMenu();
    Press(up);
    // With 11 buttons the positions run from 0 to 10, so up from 0 lands on 10.
    EXPECT_EQ(menu->cursor, 10);
    Press(down);
    EXPECT_EQ(menu->cursor, 0);
    Press(up);
    Press(down);
    Press(down);
    EXPECT_EQ(menu->cursor, 1);
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
}

TEST_F(DebugMenuTest, ActivatingAButtonStartsItsSceneAndClosesTheMenuInTheSameFrame)
{
    const uint16_t up = PadBitFor(7), decide = PadBitFor(3);
    // The button refuses a scene that has no maker, so scene 20 needs one before it is activated.
    const ScopedScene shop(20);
    DEBUG_CUITestMenu* menu = OpenMenu();
    Press(up);
    Press(up); // position 9: "Start Shop Scene"
    ASSERT_EQ(menu->cursor, 9);
    // Holds the button for a single frame, as the checks are about that frame. The menu is then
    // looked up in the list and not read through its pointer, which the list may already have
    // freed.
    Pad(0, decide);
    Frame();
    EXPECT_EQ(GetGameState()->nextScene, 20);
    EXPECT_EQ(MenuTask(), nullptr);
}

TEST_F(DebugMenuTest, EveryButtonIsDrawnInOrderWithTheCursorLineInRed)
{
    const uint16_t down = PadBitFor(8);
    OpenMenu();
    Pad(0, down);
    Frame();
    Pad(0, 0);
    // Drops what the frame with the press printed, so the next frame alone gives the 11 lines,
    // with the cursor already on row 1.
    Lines().clear();
    Frame();
    const char* labels[] = {"Start UITest Scene",     "Start DummyMainMenu Scene", "Start LocalMatchMenu Scene",
                            "Start TeamSelect Scene", "Start Eyecatch Scene",      "Start Ranking Scene",
                            "Start CharSelect Scene", "Start Option Scene",        "Start Profile Scene",
                            "Start Shop Scene",       "Start InterimResult Scene"};
    ASSERT_EQ(Lines().size(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(Lines()[i].text, labels[i]);
        EXPECT_EQ(Lines()[i].column, 5);
        EXPECT_EQ(Lines()[i].row, 11 + i);
        EXPECT_EQ(Lines()[i].colour, i == 1 ? 0xFFFF0000u : 0xFFFFFFFFu);
    }
}

TEST_F(DebugMenuTest, EachButtonWritesItsSceneId)
{
    const int32_t ids[] = {33, 34, 8, 10, 21, 22, 17, 18, 19, 20, 24};
    // This menu is not in the task list, so a kill merely sets its state and the same object can
    // serve for the whole loop.
    DEBUG_CUITestMenu menu;
    for (int i = 0; i < DEBUG_CUITestMenu::kButtonCount; ++i) {
        const ScopedScene scene(ids[i]);
        // The previous pass left the state at kill; without the reset the check below would pass
        // even if Activate did nothing to it.
        menu.state = QX_TaskNode::STATE_RUN;
        menu.buttons[i].Activate();
        EXPECT_EQ(GetGameState()->nextScene, ids[i]);
        EXPECT_EQ(menu.state, QX_TaskNode::STATE_KILL);
    }
    // A scene nobody registered: the menu stays and nothing is requested.
    const SceneRegistration was = GetSceneRegistration(34);
    // Button 1 belongs to scene 34. The registration comes back before the checks, so a failing
    // one can't leave the scene without its maker.
    RegisterScene(34, nullptr);
    GetGameState()->nextScene = GameState::kNoScene;
    menu.state = QX_TaskNode::STATE_RUN;
    menu.buttons[1].Activate();
    RegisterScene(34, was.create, was.body);
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
    EXPECT_EQ(menu.state, QX_TaskNode::STATE_RUN);
    // A button without a scene only closes the menu.
    GetGameState()->nextScene = GameState::kNoScene;
    DEBUG_CUITestMenu::CSceneJumpButton none("", DEBUG_CUITestMenu::kNoScene, &menu);
    none.Activate();
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
}

TEST_F(DebugMenuTest, TheLabelIsCutToItsField)
{
    // 40 characters go in and 31 come out. The menu pointer may be null here because the button is
    // never activated.
    const std::string longer(40, 'x');
    DEBUG_CUITestMenu::CSceneJumpButton button(longer.c_str(), 1, nullptr);
    EXPECT_EQ(std::string(button.label), std::string(31, 'x'));
}

TEST_F(DebugMenuTest, OpeningTheTopMenuEndsTheScenesAndOtherMenus)
{
    struct Idle : QX_TaskNode {
        int32_t Update() override { return 0; }
    };
    struct Factory : QX_TaskNodeFactory {
        QX_TaskNode* Create() override { return new Idle; }
    } idle;
    tasks_->AddTask(&idle, QX_TASKPRI_SCENE);
    tasks_->AddTask(&idle, 0x2000002); // a debug overlay
    OpenMenu();

    DEBUG_CTopMenu* top = OpenDebugTopMenu(*tasks_);
    ASSERT_NE(top, nullptr);
    Lines().clear();
    Frame();
    const QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
    EXPECT_EQ(tasks_->SearchTask(&scenes), nullptr);
    // The mask matches the overlay at 0x2000002 as well as the menu priority, so a survivor could
    // turn up here in place of the top menu.
    const QX_TaskSerchEngine_PriorityMask debug(0x2000000);
    EXPECT_EQ(tasks_->SearchTask(&debug), top);
    EXPECT_EQ(top->priority, QX_TASKPRI_DEBUG_MENU);
    // Its frame ran: the debug menus' scene id, the title and the 25 rows from line 6.
    EXPECT_EQ(GetGameState()->sceneId, 32);
    ASSERT_EQ(Lines().size(), 26u);
    // Searching backwards from position 0 tests the prefix, so what follows the title's colon is
    // left open.
    EXPECT_EQ(Lines()[0].text.rfind("-------- Debug Menu Top : ", 0), 0u);
    EXPECT_EQ(Lines()[1].text, "Title Start..");
    EXPECT_EQ(Lines()[1].row, 6);
    EXPECT_EQ(Lines()[1].colour, 0xFFFF0000u);
    EXPECT_EQ(Lines()[25].text, "UI Test Menu");
    EXPECT_EQ(Lines()[25].row, 30);
    EXPECT_EQ(Lines()[25].colour, 0xFFFFFFFFu);
}

// ---- The item-table runner -------------------------------------------------------------

// A menu that runs one table each frame and keeps what it answered.
class TableMenu : public GAME_CDebugBase {
public:
    // The third value is the answer for a row, kept apart from the row's index: row 2 answers 12.
    // Row 1 is a label the cursor steps over, and the end entry closes the table.
    static constexpr DebugMenuItem kTable[] = {
        {kDebugItemSelect, "zero", 10}, {kDebugItemLabel, "label", 11}, {kDebugItemSelect, "two", 12},
        {kDebugItemSelect, "three", 13}, {kDebugItemEnd, nullptr, 0},
    };
    TableMenu() : GAME_CDebugBase("table") {}
    // Adds one result for each frame the menu runs, 0 when nothing was chosen. SelectItem writes
    // the deciding pad through the pointer.
    void Run() override { results.push_back(SelectItem(kTable, enabled, &pad)); }
    std::vector<int32_t> results;
    int32_t enabled = 1;
    int32_t pad = -1;
};
struct TableMenuFactory : QX_TaskNodeFactory {
    QX_TaskNode* Create() override { return new TableMenu; }
};

// The pad bits that read as the masks on the option key controllers.
constexpr uint16_t kUp = pi::kPadDpadUp;
constexpr uint16_t kDown = pi::kPadDpadDown;
constexpr uint16_t kDecide = pi::kPadA;

TEST_F(DebugMenuTest, TheOptionPadsReadAsTheMenuMasks)
{
    const struct {
        uint16_t bit;
        uint32_t mask;
    } cases[] = {{kUp, GAME_CDebugBase::kMaskUp}, {kDown, GAME_CDebugBase::kMaskDown}, {kDecide, GAME_CDebugBase::kMaskDecide}};
    for (const auto& c : cases)
        for (int pad = 0; pad < 4; ++pad) {
            Pad(pad, c.bit);
            Frame();
            EXPECT_NE(DebugPadTrigger(pad, c.mask), 0u) << "pad " << pad << " bit " << c.bit;
            EXPECT_TRUE(DebugPadRepeat(pad, c.mask));
            // The pad is still down in this second frame: the trigger must be gone, as it reports
            // just the frame of the press.
            Frame();
            EXPECT_EQ(DebugPadTrigger(pad, c.mask), 0u) << "held is no new press";
            Pad(pad, 0);
            Frame();
        }
}

TEST_F(DebugMenuTest, UpHeldMovesOnThePressAndEveryFourthFramePastEight)
{
    TableMenuFactory factory;
    auto* menu = static_cast<TableMenu*>(tasks_->AddTask(&factory, QX_TASKPRI_DEBUG_MENU));
    menu->cursor = 3;
    std::vector<int> movedOn;
    std::vector<uint32_t> holdCounts;
    std::vector<int32_t> rows;
    Pad(1, kUp); // any of the four pads
    // 23 frames hold four moves: the press itself, then hold counts 12, 16 and 20. Counts 4 and 8
    // move nothing, and the window closes before 24.
    for (int frame = 0; frame < 23; ++frame) {
        const int32_t before = menu->cursor;
        Frame();
        if (menu->cursor != before) {
            movedOn.push_back(frame);
            holdCounts.push_back(GetGameState()->GetKeyControler(1)->GetHoldCount());
            rows.push_back(menu->cursor);
        }
    }
    ASSERT_EQ(movedOn.size(), 4u);
    EXPECT_EQ(movedOn[0], 0) << "on the press";
    // Leaves out the first count, since that move comes from the press and not from the repeat.
    EXPECT_EQ(std::vector<uint32_t>(holdCounts.begin() + 1, holdCounts.end()), (std::vector<uint32_t>{12, 16, 20}));
    // 3 -> 2 -> 0 (over the label row) -> 3 (wrapping) -> 2.
    EXPECT_EQ(rows, (std::vector<int32_t>{2, 0, 3, 2}));
    // The released frame ends the hold, so the down that follows is a new press and moves one row,
    // from 2 to 3.
    Pad(1, 0);
    Frame();
    Pad(1, kDown);
    Frame();
    EXPECT_EQ(menu->cursor, 3);
    Pad(1, 0);
    Frame();
    Pad(1, kDown);
    Frame();
    EXPECT_EQ(menu->cursor, 0) << "down wraps from the last row";
}

TEST_F(DebugMenuTest, DecideAnswersTheCursorRowAndTheLowestPad)
{
    TableMenuFactory factory;
    auto* menu = static_cast<TableMenu*>(tasks_->AddTask(&factory, QX_TASKPRI_DEBUG_MENU));
    menu->cursor = 2;
    // Both pads decide in the same frame and pad 2 is reported, although pad 3 was set first: the
    // index decides, not the order of the calls.
    Pad(3, kDecide);
    Pad(2, kDecide);
    Frame();
    EXPECT_EQ(menu->results.back(), 12);
    EXPECT_EQ(menu->pad, 2);
    Pad(2, 0);
    Pad(3, 0);
    Frame();
    EXPECT_EQ(menu->results.back(), 0) << "nothing pressed";

    // A cursor left on the label row answers nothing, though the pad is reported.
    menu->cursor = 1;
    // Back to -1, so that the 0 expected below can only have been written by this frame.
    menu->pad = -1;
    Pad(0, kDecide);
    Frame();
    EXPECT_EQ(menu->results.back(), 0);
    EXPECT_EQ(menu->pad, 0);
    Pad(0, 0);
    Frame();

    // Input off: the rows print, nothing moves or answers.
    menu->enabled = 0;
    menu->cursor = 2;
    Lines().clear();
    // Decide and up together would both move and answer if input were on. The four rows still
    // print, label included, and the cursor row keeps its colour.
    Pad(0, kDecide | kUp);
    Frame();
    EXPECT_EQ(menu->results.back(), 0);
    EXPECT_EQ(menu->cursor, 2);
    ASSERT_EQ(Lines().size(), 4u);
    EXPECT_EQ(Lines()[2].row, GAME_CDebugBase::kFirstItemLine + 2);
    EXPECT_EQ(Lines()[2].colour, GAME_CDebugBase::kColourCursor);
}

// Makes nothing but counts the tries, so a test can tell a row that asked for its menu and got
// none from a row that never asked.
struct FailingFactory : QX_TaskNodeFactory {
    QX_TaskNode* Create() override
    {
        ++made;
        return nullptr;
    }
    int made = 0;
};
// A type of its own, so that a dynamic_cast can tell the replacement from the menu it replaced.
struct MarkerTask : GAME_CDebugBase {
    void Run() override {}
};
struct MarkerFactory : QX_TaskNodeFactory {
    QX_TaskNode* Create() override
    {
        ++made;
        return new MarkerTask;
    }
    int made = 0;
};

TEST_F(DebugMenuTest, ChangeToKeepsTheMenuWhenTheFactoryFails)
{
    TableMenuFactory tables;
    auto* menu = static_cast<TableMenu*>(tasks_->AddTask(&tables, QX_TASKPRI_DEBUG_MENU));
    menu->cursor = 3;
    FailingFactory failing;
    // A failed change answers 0 and leaves both state and cursor alone, so the old menu carries on
    // where it was.
    EXPECT_EQ(menu->ChangeTo(&failing), 0);
    EXPECT_EQ(menu->state, QX_TaskNode::STATE_RUN);
    EXPECT_EQ(menu->cursor, 3);
    MarkerFactory marker;
    EXPECT_EQ(menu->ChangeTo(&marker), 1);
    // State and cursor are read before the next frame, because the task list frees a killed task
    // during it.
    EXPECT_EQ(menu->state, QX_TaskNode::STATE_KILL);
    EXPECT_EQ(menu->cursor, 0);
    Frame();
    QX_TaskNode* next = FindDebugTask(QX_TASKPRI_DEBUG_MENU);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(dynamic_cast<MarkerTask*>(next), nullptr);
}

// ---- The top menu's rows ---------------------------------------------------------------

class TopMenuTest : public DebugMenuTest {
protected:
    // The top menu, its cursor on the row, decided in one frame.
    DEBUG_CTopMenu* Choose(int32_t row)
    {
        // The first frame lets the menu run once before the cursor is set; the second takes the
        // decision. The returned pointer may be read only if the chosen row keeps the menu, as a
        // killed one is freed in that second frame.
        DEBUG_CTopMenu* top = OpenDebugTopMenu(*tasks_);
        Frame();
        top->cursor = row;
        Pad(0, kDecide);
        Frame();
        Pad(0, 0);
        return top;
    }
    // Finds whatever task sits at the menu priority, so it speaks for the top menu only where
    // nothing can have replaced it, as with a failing factory.
    bool TopMenuAlive() { return FindDebugTask(QX_TASKPRI_DEBUG_MENU) != nullptr; }
    // Whether the top menu has ended: the task list frees a killed task in the frame that
    // killed it, so the ended menu is looked for, never read through a kept pointer.
    bool TopMenuEnded()
    {
        QX_TaskNode* task = FindDebugTask(QX_TASKPRI_DEBUG_MENU);
        return dynamic_cast<DEBUG_CTopMenu*>(task) == nullptr || task->state == QX_TaskNode::STATE_KILL;
    }
};

TEST_F(TopMenuTest, RowsWhoseMenuFailsStillEndTheTopMenu)
{
    const struct {
        int32_t row;
        DebugMenuKind kind;
        bool endsRegardless;
    } cases[] = {{3, DebugMenuKind::kInput, false},    {8, DebugMenuKind::kETCScene, true},
                 {11, DebugMenuKind::kRanking, false}, {13, DebugMenuKind::kSoundTest, false},
                 {14, DebugMenuKind::kRating, false},  {16, DebugMenuKind::kAdv, true}};
    // Rows 8 and 16 end the top menu even though their factory made nothing; the other four keep
    // it when that happens.
    for (const auto& c : cases) {
        FailingFactory failing;
        SetDebugMenuFactory(c.kind, &failing);
        Choose(c.row);
        EXPECT_EQ(failing.made, 1) << "row " << c.row;
        // A top menu that ends is killed and freed by the task list in that same frame.
        EXPECT_EQ(!TopMenuAlive(), c.endsRegardless) << "row " << c.row;
        // The failing factory dies with this pass, so its registration goes first. The delete
        // below then removes a top menu that stayed, and the next row starts afresh.
        SetDebugMenuFactory(c.kind, nullptr);
        const QX_TaskSerchEngine_PriorityMask debug(0x2000000);
        tasks_->DeleteTask(&debug);
    }
}

TEST_F(TopMenuTest, RowsOpenTheirMenus)
{
    const struct {
        int32_t row;
        bool replaces;   // the top menu ends
        bool (*is)(QX_TaskNode*);
    } cases[] = {
        {3, true, [](QX_TaskNode* t) { return dynamic_cast<DEBUG_CInput*>(t) != nullptr; }},
        {8, true, [](QX_TaskNode* t) { return dynamic_cast<DEBUG_CETCScene*>(t) != nullptr; }},
        {9, true, [](QX_TaskNode* t) { return dynamic_cast<DEBUG_CNetwork*>(t) != nullptr; }},
        {11, true, [](QX_TaskNode* t) { return dynamic_cast<DEBUG_CRanking*>(t) != nullptr; }},
        {13, true, [](QX_TaskNode* t) { return dynamic_cast<DEBUG_CSoundTest*>(t) != nullptr; }},
        {14, true, [](QX_TaskNode* t) { return dynamic_cast<DEBUG_CDebugRating*>(t) != nullptr; }},
        {16, true, [](QX_TaskNode* t) { return dynamic_cast<DEBUG_CAdv*>(t) != nullptr; }},
    };
    for (const auto& c : cases) {
        Choose(c.row);
        EXPECT_EQ(TopMenuEnded(), c.replaces) << "row " << c.row;
        // One more frame for the new menu before it is looked up by type at the same priority.
        Frame();
        EXPECT_TRUE(c.is(FindDebugTask(QX_TASKPRI_DEBUG_MENU))) << "row " << c.row;
        const QX_TaskSerchEngine_PriorityMask debug(0x2000000);
        tasks_->DeleteTask(&debug);
    }
    EXPECT_EQ(NetworkFlow::GetInstance().debugStart, 1) << "the network row sets the flow's debug start";
    // The flow is a shared instance that outlives this test, so the debug start set by row 9 must
    // not stay on for later ones.
    NetworkFlow::ResetForTests();
}

TEST_F(TopMenuTest, TheUITestRowOpensTheUITestMenuInItsPlace)
{
    // Row 24 is the last of the 25 rows.
    Choose(24);
    EXPECT_TRUE(TopMenuEnded());
    Frame();
    EXPECT_NE(dynamic_cast<DEBUG_CUITestMenu*>(FindDebugTask(QX_TASKPRI_DEBUG_MENU)), nullptr);
}

TEST_F(TopMenuTest, ASceneRowWhoseSceneIsNotBuiltKeepsTheTopMenu)
{
    const SceneRegistration was = GetSceneRegistration(kSceneTestMyRoom);
    RegisterScene(kSceneTestMyRoom, nullptr);
    testing::internal::CaptureStderr();
    // Stderr is captured around this one call, so the text holds what the row reported. The menu
    // stays here, which is why its pointer may be read below.
    DEBUG_CTopMenu* top = Choose(19);
    const std::string said = testing::internal::GetCapturedStderr();
    RegisterScene(kSceneTestMyRoom, was.create, was.body);
    EXPECT_EQ(top->state, QX_TaskNode::STATE_RUN);
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
    EXPECT_NE(said.find("debug menu: top: Club Room: scene 27 (SCENE_CTestMyRoom) is not built yet; the top menu "
                        "stays"),
              std::string::npos)
        << said;

    // The same row with a maker in place: now the scene is requested and the top menu ends, so the
    // refusal above came from the missing registration alone.
    const ScopedScene room(kSceneTestMyRoom);
    Choose(19);
    EXPECT_TRUE(TopMenuEnded());
    EXPECT_EQ(GetGameState()->nextScene, kSceneTestMyRoom);
}

TEST_F(TopMenuTest, TheBattleReturnFlagGoesStraightToTheBattleMenu)
{
    MarkerFactory battle;
    SetDebugMenuFactory(DebugMenuKind::kBattle, &battle);
    GetGameState()->battleDebugReturn = 1;
    // An ordinary frame of the top menu sets the scene id to 32. A 7 that survives shows that the
    // menu skipped its usual work in that frame.
    GetGameState()->sceneId = 7;
    OpenDebugTopMenu(*tasks_);
    Lines().clear();
    Frame();
    EXPECT_EQ(battle.made, 1);
    EXPECT_TRUE(TopMenuEnded());
    EXPECT_TRUE(Lines().empty()) << "the top menu prints nothing that frame";
    EXPECT_EQ(GetGameState()->sceneId, 7);
    Frame();
    EXPECT_NE(dynamic_cast<MarkerTask*>(FindDebugTask(QX_TASKPRI_DEBUG_MENU)), nullptr);
}

TEST_F(TopMenuTest, TheTitleRowsPresetTheTitle)
{
    const ScopedScene title(kSceneTitleLoop5), logo(kSceneTitleLoop);
    const struct {
        int32_t row;
        int32_t scene;
        uint8_t titleState;
    } cases[] = {{0, kSceneTitleLoop5, 3}, {2, kSceneTitleLoop, 1}};
    for (const auto& c : cases) {
        // Enters player 2 again in each pass, so the type of 0 checked below proves that this row
        // reset the records.
        GetGameState()->EntryPlayer(2);
        GetGameState()->nextScene = GameState::kNoScene;
        Choose(c.row);
        EXPECT_TRUE(TopMenuEnded()) << "row " << c.row;
        EXPECT_EQ(GetGameState()->nextScene, c.scene);
        EXPECT_EQ(GetTitleSequenceController().GetState(), c.titleState);
        EXPECT_EQ(GetGameState()->GetPlayer(2)->type, 0) << "the player records are reset";
        const QX_TaskSerchEngine_PriorityMask debug(0x2000000);
        tasks_->DeleteTask(&debug);
    }
}

TEST_F(TopMenuTest, MainGameSetsThePlayersUp)
{
    const ScopedScene match(kSceneMainGame);
    GameState& game = *GetGameState();
    // These three start with values the row has to change, so the checks can't pass on leftovers:
    // pad 3 becomes 0, main player 2 becomes 0 and value100 goes from 7 to 100.
    game.pads[0] = 3;
    game.mainPlayer = 2;
    game.GetPlayerChara(1)->value100 = 7;
    Choose(1);
    EXPECT_TRUE(TopMenuEnded());
    EXPECT_EQ(game.nextScene, kSceneMainGame);
    EXPECT_EQ(game.matchMode, 5);
    EXPECT_EQ(game.mainPlayer, 0);
    for (int32_t player = 0; player < 4; ++player)
        EXPECT_EQ(game.pads[player], player);
    EXPECT_EQ(game.GetPlayerChara(1)->value100, 100);
    EXPECT_EQ(game.GetPlayer(0)->type, 1) << "one player by default";
    EXPECT_EQ(game.GetPlayer(1)->type, 0);
}

} // namespace
