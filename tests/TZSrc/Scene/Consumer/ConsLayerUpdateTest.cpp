// The consumer layer's per-frame update and reset: the order of its parts, the pad watch,
// the window-hide mode and what the reset keeps.
#include "TZSrc/Scene/Consumer/ConsLayerFrame.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"

#include "QXLib/Input/KeyControllerAccess.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Scene/Event/GAME_CEventControlTask.h"

#include "TZSrc/Input/KeyControlerTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace pi = plat::input;

std::vector<std::string> g_calls;

// A window that says when it is updated and reset.
class RecordingWindow : public MessageWindow {
public:
    explicit RecordingWindow(int32_t kind) : MessageWindow(kind), kind_(kind) {}
    void Update() override { g_calls.push_back("window " + std::to_string(kind_)); }
    void ResetState() override { g_calls.push_back("reset window " + std::to_string(kind_)); }

private:
    int32_t kind_;
};

class PadsAccess final : public IKeyControllerAccess {
public:
    GAME_KeyControler* GetBattleKeyControler(int32_t) override { return nullptr; }
    GAME_KeyControler* GetSystemKeyControler(int32_t) override { return nullptr; }
    GAME_KeyControler* GetOptionKeyControler(int32_t) override { return nullptr; }
    void SetCode(GAME_KeyControler*, int32_t, int32_t) override {}
    int32_t GetPadSettingCode(int32_t) override { return 32; }
    bool IsPadConnected(int32_t pad) override { return connected[pad & 3]; }
    bool connected[4] = {};
};

bool g_invitation = false;

ConsLayerFrameSteps RecordingSteps()
{
    ConsLayerFrameSteps s;
    s.updateGuideLines = [] { g_calls.push_back("guide lines"); };
    s.updateAllMenus = [] { g_calls.push_back("menus"); };
    s.updateCommandLists = [] { g_calls.push_back("command lists"); };
    s.updateKeyConfig = [] { g_calls.push_back("key config"); };
    s.updateSaveSequence = [] { g_calls.push_back("save sequence"); };
    s.updateSlideMessage = [] { g_calls.push_back("slide message"); };
    s.resetGuideLines = [] { g_calls.push_back("reset guide lines"); };
    s.deactivateAllMenus = [] { g_calls.push_back("deactivate menus"); };
    s.resetCommandLists = [] { g_calls.push_back("reset command lists"); };
    s.clearTrainingRecord = [] { g_calls.push_back("clear training"); };
    s.clearBattleKeyRecord = [] { g_calls.push_back("clear battle keys"); };
    s.isInvitationPending = [] { return g_invitation; };
    return s;
}

class ConsLayerUpdateTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        GetGameState()->Init();
        g_calls.clear();
        g_invitation = false;
        for (int32_t k = 0; k < 3; ++k)
            MessageWindow::Install(k, &windows_[k]);
        SetConsLayerFrameSteps(RecordingSteps());
        SetKeyControllerAccess(&pads_);
        ConsLayerState::GetInstance() = ConsLayerState{};
    }
    void TearDown() override
    {
        SetKeyControllerAccess(nullptr);
        SetConsLayerFrameSteps(ConsLayerFrameSteps{});
        for (int32_t k = 0; k < 3; ++k)
            MessageWindow::Install(k, nullptr);
        ConsLayerState::GetInstance() = ConsLayerState{};
        GetGameState()->Init();
        KeyControlerTest::TearDown();
    }
    RecordingWindow windows_[3] = {RecordingWindow(0), RecordingWindow(1), RecordingWindow(2)};
    PadsAccess pads_;
};

TEST_F(ConsLayerUpdateTest, TheEventControlTaskRunsTheLayerInItsOrder)
{
    GAME_CEventControlTask task;
    task.Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"guide lines", "menus", "window 0", "window 1", "window 2",
                                                 "command lists", "key config", "save sequence", "slide message"}));
}

TEST_F(ConsLayerUpdateTest, WindowHideStopsTheWindowsUntilItsOwnPadEndsIt)
{
    SetWindowHide(true, 2);
    g_calls.clear();
    ConsLayerState::Update();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"command lists", "key config", "save sequence", "slide message"}));

    Pad(1, pi::kPadA);   // decide on another pad
    Frame();
    ConsLayerState::Update();
    EXPECT_TRUE(IsWindowHideOn());
    Pad(1, 0);
    Pad(2, pi::kPadA);
    Frame();
    ConsLayerState::Update();
    EXPECT_FALSE(IsWindowHideOn());
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    g_calls.clear();
    ConsLayerState::Update();
    EXPECT_EQ(g_calls[2], "window 0") << "the windows show again in the next frame";
}

TEST_F(ConsLayerUpdateTest, APadLostOnceStaysLostUntilCleared)
{
    ConsLayerState& state = ConsLayerState::GetInstance();
    pads_.connected[1] = true;
    ConsLayerState::Update();
    EXPECT_EQ(state.padConnected[1], 1);
    EXPECT_EQ(state.padLost[1], 0);
    pads_.connected[1] = false;
    ConsLayerState::Update();
    EXPECT_EQ(state.padLost[1], 1);
    pads_.connected[1] = true;
    ConsLayerState::Update();
    EXPECT_EQ(state.padLost[1], 1) << "plugging it back does not clear it";
    state.ClearPadLost();
    EXPECT_EQ(state.padLost[1], 0);
    EXPECT_EQ(state.padLost[0], 0) << "a pad never connected is never lost";
}

TEST_F(ConsLayerUpdateTest, TheResetKeepsTheInvitationWindowWhileAnInvitationIsPending)
{
    UIExclusiveName name;
    std::strcpy(name.name, "Menu");
    PushUIExclusiveName(name);
    SetUIExclusiveOverride("MsgWindowForRank");
    SetWindowHide(true, 1);
    SetUIInputLocked(1);
    g_invitation = true;
    ConsLayerState::Reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reset window 0", "reset window 2", "reset guide lines",
                                                 "deactivate menus", "reset command lists", "clear training",
                                                 "clear battle keys"}));
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    EXPECT_FALSE(IsUIExclusiveOverrideSet());
    EXPECT_FALSE(IsWindowHideOn());
    EXPECT_EQ(GetWindowHidePad(), kUIExclusiveMainPad);
    EXPECT_EQ(IsUIInputLocked(), 0);
    g_calls.clear();
    g_invitation = false;
    ConsLayerState::Reset();
    EXPECT_EQ(g_calls[1], "reset window 1");
}

} // namespace
