// The scene-jump menu and the entry into the debug menus, driven by a headless pad.
#include "TZSrc/System/WiringTestSupport.h"

#include <string>
#include <vector>

#include "TZSrc/Debug/DEBUG_CTopMenu.h"
#include "TZSrc/Debug/DEBUG_CUITestMenu.h"
#include "TZSrc/Input/GAME_KeyQuery.h"

namespace {

using wiring_test::WiredGameTest;
namespace pi = plat::input;

struct Line {
    int32_t column, row;
    uint32_t colour;
    std::string text;
};
std::vector<Line>& Lines()
{
    static std::vector<Line> lines;
    return lines;
}

class DebugMenuTest : public WiredGameTest {
protected:
    void SetUp() override
    {
        WiredGameTest::SetUp();
        GetGameState()->nextScene = GameState::kNoScene;
        Lines().clear();
        SetDebugTextSink([](int32_t c, int32_t r, uint32_t colour, const char* t) { Lines().push_back({c, r, colour, t}); });
    }
    void TearDown() override
    {
        SetDebugTextSink(nullptr);
        SetDebugInputLockQuery(nullptr);
        SetTopMenuBody(nullptr);
        WiredGameTest::TearDown();
    }

    // The pad bit that reads as the button on the menu pad.
    uint16_t PadBitFor(int32_t button)
    {
        const int bits[] = {pi::kPadA,         pi::kPadB,          pi::kPadX,     pi::kPadY,
                            pi::kPadDpadUp,    pi::kPadDpadDown,   pi::kPadDpadLeft, pi::kPadDpadRight,
                            pi::kPadStart,     pi::kPadBack,       pi::kPadLeftShoulder, pi::kPadRightShoulder};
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
        DEBUG_CUITestMenuFactory factory;
        return static_cast<DEBUG_CUITestMenu*>(tasks_->AddTask(&factory, QX_TASKPRI_DEBUG_MENU));
    }
    // One press: down for a frame, then up for a frame.
    void Press(uint16_t bit)
    {
        Pad(0, bit);
        Frame();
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
    DEBUG_CUITestMenu* menu = OpenMenu();
    Press(up);
    Press(up); // position 9: "Start Shop Scene"
    ASSERT_EQ(menu->cursor, 9);
    Pad(0, decide);
    Frame();
    EXPECT_EQ(GetGameState()->nextScene, 20);
    EXPECT_EQ(MenuTask(), nullptr);
}

TEST_F(DebugMenuTest, WhileTheDebugLayerLocksInputNothingReacts)
{
    const uint16_t up = PadBitFor(7), decide = PadBitFor(3);
    SetDebugInputLockQuery([] { return true; });
    DEBUG_CUITestMenu* menu = OpenMenu();
    Press(up);
    Press(decide);
    EXPECT_EQ(menu->cursor, 0);
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
    EXPECT_EQ(MenuTask(), menu);
}

TEST_F(DebugMenuTest, EveryButtonIsDrawnInOrderWithTheCursorLineInRed)
{
    const uint16_t down = PadBitFor(8);
    OpenMenu();
    Pad(0, down);
    Frame();
    Pad(0, 0);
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
    DEBUG_CUITestMenu menu;
    for (int i = 0; i < DEBUG_CUITestMenu::kButtonCount; ++i) {
        menu.state = QX_TaskNode::STATE_RUN;
        menu.buttons[i].Activate();
        EXPECT_EQ(GetGameState()->nextScene, ids[i]);
        EXPECT_EQ(menu.state, QX_TaskNode::STATE_KILL);
    }
    // A button without a scene only closes the menu.
    GetGameState()->nextScene = GameState::kNoScene;
    DEBUG_CUITestMenu::CSceneJumpButton none("", DEBUG_CUITestMenu::kNoScene, &menu);
    none.Activate();
    EXPECT_EQ(GetGameState()->nextScene, GameState::kNoScene);
}

TEST_F(DebugMenuTest, TheLabelIsCutToItsField)
{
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
    static int bodies;
    bodies = 0; // the test may run again in the same process
    SetTopMenuBody([](DEBUG_CTopMenu&) { ++bodies; });

    DEBUG_CTopMenu* top = OpenDebugTopMenu(*tasks_);
    ASSERT_NE(top, nullptr);
    Frame();
    const QX_TaskSerchEngine_PriorityMask scenes(QX_TASKPRI_SCENE_MASK);
    EXPECT_EQ(tasks_->SearchTask(&scenes), nullptr);
    const QX_TaskSerchEngine_PriorityMask debug(0x2000000);
    EXPECT_EQ(tasks_->SearchTask(&debug), top);
    EXPECT_EQ(top->priority, QX_TASKPRI_DEBUG_MENU);
    EXPECT_EQ(bodies, 1);
}

} // namespace
