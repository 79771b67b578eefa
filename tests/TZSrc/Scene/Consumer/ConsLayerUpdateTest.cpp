// The consumer layer's per-frame update and reset: the order of its parts, the pad watch,
// the window-hide mode and what the reset keeps.
#include "TZSrc/Scene/Consumer/ConsLayerFrame.h"
#include "TZSrc/Scene/Consumer/ConsLayerState.h"

#include "QXLib/Input/KeyControllerAccess.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Scene/Event/GAME_CEventControlTask.h"

#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"

#include "ConsumerDrawSupport.h"
#include "TestGlyphSet.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace pi = plat::input;

// Shared log that the windows and the step callbacks append to. Tests compare the whole vector, so
// a missing, extra or reordered call fails; clearing it in mid-test limits the next check to one
// call.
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
    // The mask wraps every index into the four entries, so pad 5 reads entry 1 and -1 reads entry
    // 3.
    bool IsPadConnected(int32_t pad) override { return connected[pad & 3]; }
    bool connected[4] = {};
};

// Read by the isInvitationPending callback at each call, so a test can change the answer after the
// steps are installed.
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
        // The slots receive pointers to fixture members, so TearDown has to empty them before the
        // fixture is destroyed. The same holds for the pad access.
        for (int32_t k = 0; k < 3; ++k)
            MessageWindow::Install(k, &windows_[k]);
        SetConsLayerFrameSteps(RecordingSteps());
        SetKeyControllerAccess(&pads_);
        // Assigning a fresh value drops pad flags left by an earlier test, while references to the
        // instance stay valid.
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
    // Each element's kind equals its index and the slot it is installed in, so "window 1" in the
    // log means slot 1.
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
    // Guide lines, menus and all three windows are skipped while the mode is on; the last four
    // steps keep their order.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"command lists", "key config", "save sequence", "slide message"}));

    Pad(1, pi::kPadA);   // decide on another pad
    Frame();
    ConsLayerState::Update();
    EXPECT_TRUE(IsWindowHideOn());
    // Pad 1 is released before pad 2 presses, so only the pad given to SetWindowHide can be what
    // ends the mode.
    Pad(1, 0);
    Pad(2, pi::kPadA);
    Frame();
    ConsLayerState::Update();
    EXPECT_FALSE(IsWindowHideOn());
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    g_calls.clear();
    ConsLayerState::Update();
    // Guide lines and menus come first, which puts window 0 at index 2. Were the mode still on,
    // index 2 would hold "save sequence".
    EXPECT_EQ(g_calls[2], "window 0") << "the windows show again in the next frame";
}

TEST_F(ConsLayerUpdateTest, APadLostOnceStaysLostUntilCleared)
{
    ConsLayerState& state = ConsLayerState::GetInstance();
    pads_.connected[1] = true;
    ConsLayerState::Update();
    EXPECT_EQ(state.padConnected[1], 1);
    EXPECT_EQ(state.padLost[1], 0);
    // The loss is the change from connected to not connected between two updates. Pad 0 stays
    // unconnected throughout and therefore never counts as lost.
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
    // Each piece of state is moved off its default first, so the checks after the reset cannot
    // pass on values that were never changed.
    UIExclusiveName name;
    std::strcpy(name.name, "Menu");
    PushUIExclusiveName(name);
    SetUIExclusiveOverride("MsgWindowForRank");
    SetWindowHide(true, 1);
    SetUIInputLocked(1);
    g_invitation = true;
    ConsLayerState::Reset();
    // Window 1 is the one left out while the invitation is pending; the other windows are reset
    // before the remaining steps.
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
    // With no invitation the windows reset as 0, 1, 2. If window 1 were still skipped, index 1
    // would read "reset window 2".
    EXPECT_EQ(g_calls[1], "reset window 1");
}

// The blink of "MenuHideCancel" read back from the text layer's sprite lists: the glyph
// quads' alpha over the frames of the mode, and nothing once it ends.
TEST_F(ConsLayerUpdateTest, WindowHideBlinksItsCancelTextOverNinetyFrames)
{
    RenderCommandBuffer::GetInstance()->Init(0x100000);
    TextureListManager::GetInstance()->Init(64);
    cons_LocalizeText::GetInstance().ResetForTests();
    // Saved before the language is switched below, so that Restore puts back the metrics found on
    // entry.
    const float line = GetMainFontDrawParameter().LineHeight(), gap = GetMainFontDrawParameter().LineGap();
    cons_LocalizeText::GetInstance().SetLanguageForTests(1);
    GetMainFontDrawParameter().SetLanguage(1);
    std::vector<uint8_t> table;
    ASSERT_TRUE(consdraw::InstallTestGlyphSet(consdraw::AddImage(512, 1024, false), &table));
    // The destructor does the cleanup, so it also runs when a later ASSERT leaves the test early.
    struct Restore {
        float line, gap;
        ~Restore()
        {
            cons_LocalizeText::GetInstance().ResetForTests();
            GetMainFontDrawParameter().SetLineMetrics(line, gap);
            TextureListManager::GetInstance()->Clear();
            RenderCommandBuffer::GetInstance()->Init(0);
        }
    } restore{line, gap};

    // Alpha 0 at 0, 255 at 30, back to 0 at 60 and 0 until 90.
    auto expected = [](int32_t phase) {
        // Phases 15 and 45 both give 127.5, and phase 75 gives 0.
        return phase <= 30 ? phase * 255.0f / 30.0f : phase <= 60 ? (60 - phase) * 255.0f / 30.0f : 0.0f;
    };
    SetWindowHide(true, 0);
    // Discards commands pushed during the setup, so the first pass sees only its own update.
    consdraw::TakeCommands();
    // A hundred frames exceed the 90-frame period, so the wrap from 89 to 0 is covered whatever
    // the starting phase.
    for (int32_t frame = 0; frame < 100; ++frame) {
        // Taken before the update, which draws with the current count and then advances it.
        // Reading it afterwards would shift the expected alpha by 8.5 per frame on the ramps,
        // beyond the tolerance of 1.
        const int32_t phase = GetMenuHideBlinkCounter() % 90;
        ConsLayerState::Update();
        EXPECT_EQ(GetMenuHideBlinkCounter() % 90, (phase + 1) % 90);
        int32_t quads = 0;
        for (const consdraw::Command& c : consdraw::TakeCommands()) {
            if (c.id != QX_RC_SPRITE_LIST)
                continue;
            EXPECT_EQ(c.Head().layer, uint32_t(kMenuHideCancelLayer));
            EXPECT_EQ(c.Head().depth, 0.0f);
            const std::vector<RC_SpriteListVertex> v = c.Vertices();
            ASSERT_FALSE(v.empty());
            EXPECT_NEAR(v[0].x, 100.0f, 2.0f) << "the first glyph starts at x 100";
            for (const RC_SpriteListVertex& vertex : v)
                EXPECT_NEAR(double(vertex.colour >> 24), expected(phase), 1.0) << "phase " << phase;
            // Four vertices make one glyph quad, so the 14 letters of the id need 56 vertices in
            // total.
            quads += int32_t(v.size() / 4);
        }
        // At phase 0 and from 60 to 89 the text is invisible, so either no quads or fully
        // transparent ones are accepted. Phases 1 and 59 already reach 8.5 and are counted.
        if (expected(phase) >= 1.0f) {
            EXPECT_EQ(quads, 14) << "\"MenuHideCancel\" shown as its id, phase " << phase;
        }
    }
    SetWindowHide(false, 0);
    ConsLayerState::Update();
    // The loop above has already taken its own commands, so a sprite list found here could only
    // come from the update after the mode was switched off.
    for (const consdraw::Command& c : consdraw::TakeCommands())
        EXPECT_NE(c.id, QX_RC_SPRITE_LIST) << "the mode is over";
}

} // namespace
