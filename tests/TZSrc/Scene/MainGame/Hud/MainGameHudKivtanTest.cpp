// The survival run's branch of the HUD on the test content's survival script
// (content/test/src/scene/maingame_kivtan.fls) with a fake in-game UI controller: the header
// and footer step only while no popup is up, a popup's cycle (open, content stepped, closed
// by its script, every popup object removed), the treasure's presentation flag and alpha,
// the text animation replaced and frozen with the run, and nothing without a controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/HudDrawCallbacks.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/SurvivalHudServices.h"
#include "content/TestContent.h"
#include "scene/ScriptCompiler.h"
#include "support/SourcePaths.h"

namespace {

// Every call is recorded, and the two finished flags are set by hand, so a test decides in which
// frame the content reports its end. drawn stays empty until the first Draw.
class FakeContent : public game_KivtanIngamePopupContent {
public:
    void Open(int32_t k, int32_t v) override { kind = k, value = v, ++opened; }
    void Update() override { ++updates; }
    bool IsFinished() const override { return finished; }
    // Only the kind goes back to 0; value and both finished flags keep what they had, so a test
    // that opens the content again after a close has to clear finished itself.
    void Close() override { kind = 0, ++closed; }
    int32_t GetKind() const override { return kind; }
    bool IsTreasureFinished() const override { return treasureFinished; }
    void Draw(float x, float y, float depth, int32_t layer, float alpha) override
    {
        // The five arguments go in call order into one vector, with the layer cast to float to
        // fit. Each Draw overwrites the last, so only the latest call can be checked.
        drawn = {x, y, depth, float(layer), alpha};
    }
    std::vector<float> drawn;
    int32_t kind = 0, value = 0, opened = 0, updates = 0, closed = 0;
    bool finished = false, treasureFinished = false;
};

// One Update and one Draw override the functions of both bases, so the same type serves as header
// and as footer. FakeUi keeps two instances, which keeps their counts apart.
class FakePart : public game_KivtanIngameHeader, public game_KivtanIngameFooter {
public:
    void Update() override { ++updates; }
    void Draw() override { ++draws; }
    int32_t updates = 0, draws = 0;
};

// The header, footer and content are members handed out by address, so they live exactly as long
// as the controller and are never freed on their own.
class FakeUi : public game_KivtanETCController {
public:
    int32_t GetSlotCount() const override { return 0; }
    int32_t GetSlotKind(int32_t) const override { return 0; }
    void AddProgress(float) override {}
    float GetProgress() const override { return 0.0f; }
    game_KivtanIngameHeader* GetHeader() override { return &header; }
    game_KivtanIngameFooter* GetFooter() override { return &footer; }
    game_KivtanIngamePopupContent* GetPopupContent() override { return &content; }
    void AfterPopupClosed() override { ++closedPopups; }
    FakePart header, footer;
    FakeContent content;
    int32_t closedPopups = 0;
};

// Written by the maker installed in SetUp, which captures nothing and so needs a global to hand
// the new controller to the fixture. The tests never delete through it.
FakeUi* g_made = nullptr;

class HudKivtanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hub = game_MainGameCommon::GetInstance();
        // Saved before the first ASSERT: googletest runs TearDown even when SetUp fails, and
        // TearDown puts this value back.
        savedType = hub->GetMatchGameType();
        hub->SetGameType(kGameTypeKivtan);
        GAME_CETCManager::GetInstance().Clear();
        std::string text, why;
        ASSERT_TRUE(content_tools::ReadSceneSource(
            test_support::SourceDir() + "/content/test/src/scene/maingame_kivtan.fls", &text, &why))
            << why;
        scene_tools::Script script;
        ASSERT_TRUE(scene_tools::CompileScript(text, "maingame_kivtan.fls", script, &why)) << why;
        // The compiled script is kept in a member, so the buffer given to SetData outlasts
        // TearDown, where the manager is cleared.
        bytes = scene_tools::WriteScript(script);
        ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(0).SetData(bytes.data(), uint32_t(bytes.size()), &why))
            << why;
        MainGameHud::SetBody(&body);
        // The maker has to be in place before Reset, because Reset is what calls it. TearDown
        // leaves g_made null, so a non-null ui below shows that this Reset made a controller.
        SetKivtanUiMaker([]() -> game_KivtanETCController* { return g_made = new FakeUi; });
        hud().Reset();
        ui = g_made;
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(hud().kivtanUi, ui) << "the set-up made the controller";
    }
    void TearDown() override
    {
        // Unpausing comes first so that a test which stopped while paused does not leave the pause
        // to the next one.
        SetGamePaused(0);
        hud().RemoveAll();
        SetKivtanUiMaker(nullptr);
        g_made = nullptr;
        MainGameHud::SetBody(nullptr);
        GAME_CETCManager::GetInstance().Clear();
        hub->SetGameType(savedType);
    }
    static MainGameHud& hud() { return MainGameHud::GetInstance(); }
    // The HUD steps first and the objects' scripts second. A flag the HUD clears is therefore
    // there for the script in the same frame, while a state the script sets reaches the HUD only
    // in the next one.
    static void Frame()
    {
        hud().Update();
        GAME_CETCManager::GetInstance().UpdateObjects(0);
    }

    game_MainGameCommon* hub = nullptr;
    int32_t savedType = 1;
    MainGame_CBase body;
    std::vector<uint8_t> bytes;
    FakeUi* ui = nullptr;
};

TEST_F(HudKivtanTest, APopupHoldsTheHeaderAndFooterUntilItsScriptCloses)
{
    hud().entryMain.request = hud().live.request = 1;
    Frame();
    EXPECT_NE(hud().entryMain.Live(), nullptr) << "the header";
    EXPECT_NE(hud().live.Live(), nullptr) << "the footer";
    EXPECT_EQ(ui->header.updates, 1);
    EXPECT_EQ(ui->footer.updates, 1);
    hud().OpenKivtanPopupKind1();
    EXPECT_EQ(ui->content.kind, 1);
    ASSERT_NE(hud().commonPopup.Live(), nullptr);
    ASSERT_NE(hud().popupContent.Live(), nullptr);
    // Only the scripts run here, not the HUD, so the content has not been stepped yet and the
    // three frames below give exactly 3 updates.
    GAME_CETCManager::GetInstance().UpdateObjects(0);   // the popup's script starts
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(ui->header.updates, 1) << "held while the popup is up";
    EXPECT_EQ(ui->content.updates, 3) << "the content steps while the popup runs";
    ui->content.finished = true;
    Frame();
    // Both objects are still alive after this frame: closing begins with flag 0 dropping to 0, and
    // removal follows only once the script has answered.
    EXPECT_EQ(hud().commonPopup.Live()->scriptFlags[0], 0) << "the popup's script is told to close";
    EXPECT_EQ(hud().popupContent.Live()->scriptFlags[0], 0);
    Frame();   // the script closes (register 0 = 3)
    Frame();   // the HUD removes the popup
    EXPECT_EQ(ui->content.closed, 1);
    EXPECT_EQ(ui->closedPopups, 1);
    EXPECT_EQ(hud().commonPopup.request, 0);
    EXPECT_EQ(hud().commonPopup.Live(), nullptr);
    EXPECT_EQ(hud().popupContent.Live(), nullptr);
    Frame();
    // Only an increase over 1 is asked for, so the test does not fix whether the header already
    // steps in the frame that removes the popup.
    EXPECT_GT(ui->header.updates, 1) << "the header goes on again";
}

TEST_F(HudKivtanTest, TheTreasurePlaysItsValuesPresentationAndFadesWithTheContent)
{
    hud().OpenKivtanTreasure(3);
    EXPECT_EQ(ui->content.kind, 2);
    EXPECT_EQ(ui->content.value, 3);
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    GAME_CETCObjParam* box = hud().treasureBox.Live();
    ASSERT_NE(box, nullptr);
    // All flags are raised first, so that a 0 after the second open can only come from that call.
    // With value 3, flag 2 drops and flag 1 stays at 1. The checks go through the pointer taken
    // before, so they also rely on the box object being kept.
    for (int32_t& flag : box->scriptFlags)
        flag = 1;
    hud().OpenKivtanTreasure(3);
    EXPECT_EQ(box->scriptFlags[2], 0) << "value 3 clears flag 2";
    EXPECT_EQ(box->scriptFlags[1], 1);
    // The alpha is set on the content's object alone; one frame has to carry it to the three
    // treasure objects.
    hud().popupContent.Live()->alpha = 0.25f;
    Frame();
    for (HudObjectSlot* s : {&hud().treasureBox, &hud().treasureBgColor, &hud().treasureChara})
        EXPECT_FLOAT_EQ(s->Live()->alpha, 0.25f) << s->entryName;
    // This flag is separate from finished, which stays false here, so the box and the character go
    // while the popup itself is still open.
    ui->content.treasureFinished = true;
    Frame();
    EXPECT_EQ(hud().treasureBox.Live(), nullptr);
    EXPECT_EQ(hud().treasureChara.Live(), nullptr);
    EXPECT_NE(hud().treasureBgColor.Live(), nullptr) << "the background stays until the popup closes";
}

TEST_F(HudKivtanTest, ANewTextReplacesTheRunningOneAndStopsWithTheRun)
{
    hud().ShowKivtanText(1, 2);
    GAME_CETCObjParam* first = hud().textAnimation.Live();
    ASSERT_NE(first, nullptr);
    // Ids are compared instead of addresses, since a new object could be placed where the old one
    // was.
    const int32_t firstId = hud().textAnimation.id;
    hud().ShowTextNotice(5);
    GAME_CETCObjParam* second = hud().textAnimation.Live();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(hud().textAnimation.id, firstId) << "made afresh";
    EXPECT_EQ(second->paramWords[0], 5);
    MainGameSequenceManager sequence;
    MainGameSequenceManager* saved = hub->GetSequenceManager();
    // The hub now points at a local, so the saved manager must be put back before the test
    // returns. The checks in between are EXPECTs, which do not leave the function early.
    hub->SetSequenceManager(&sequence);
    SetGamePaused(1);
    Frame();
    EXPECT_NE(second->suspended, 0) << "frozen with the run";
    SetGamePaused(0);
    Frame();
    EXPECT_EQ(second->suspended, 0);
    hub->SetSequenceManager(saved);
    // Zero for both arguments takes the running text down at once, with no frame in between.
    hud().ShowKivtanText(0, 0);
    EXPECT_EQ(hud().textAnimation.Live(), nullptr);
}

TEST_F(HudKivtanTest, ThePanelsDrawTheControllersParts)
{
    GAME_CETCObjParam object;
    object.Reset();
    object.position[0] = 960.0f, object.position[1] = 300.0f;
    object.priority1 = 700.0f;
    object.renderLayer = 141;
    object.alpha = 0.5f;
    // The callbacks are called directly on a hand-filled object, with no script or frame involved.
    // The body belongs to the fixture and outlives this local, which is why current is set back to
    // null afterwards.
    body.current = &object;
    DrawSurvivalPanelCallbackA(body);
    DrawSurvivalPanelCallbackB(body);
    DrawSurvivalPanelCallbackC(body);
    body.current = nullptr;
    EXPECT_EQ(ui->header.draws, 1);
    EXPECT_EQ(ui->footer.draws, 1);
    // The position arrives scaled by two thirds: 960 becomes 640 and 300 becomes 200. Priority 700
    // gives a depth of 20200 / 40000 = 0.505, and layer and alpha pass through unchanged.
    const std::vector<float> expected = {640.0f, 200.0f, (700.0f - 500.0f + 20000.0f) / 40000.0f, 141.0f, 0.5f};
    // An ASSERT, because without a Draw the vector is empty and the loop would read past its end.
    ASSERT_EQ(ui->content.drawn.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(ui->content.drawn[i], expected[i], 1e-4f) << i;
}

// The run's result step makes the common popup once a match: a second step, even after the
// popup has gone, makes none; the next match's set-up allows it again.
TEST_F(HudKivtanTest, TheResultStepMakesTheCommonPopupOnce)
{
    hud().ShowSurvivalResultStep();
    GAME_CETCObjParam* popup = hud().commonPopup.Live();
    ASSERT_NE(popup, nullptr);
    const int32_t id = popup->id;
    hud().ShowSurvivalResultStep();
    ASSERT_NE(hud().commonPopup.Live(), nullptr);
    EXPECT_EQ(hud().commonPopup.Live()->id, id) << "the same popup";
    // With the popup gone, the next step shows that the limit is remembered apart from the live
    // object.
    hud().commonPopup.TurnOff();
    hud().ShowSurvivalResultStep();
    EXPECT_EQ(hud().commonPopup.Live(), nullptr) << "made once";
    hud().Reset();
    hud().ShowSurvivalResultStep();
    EXPECT_NE(hud().commonPopup.Live(), nullptr);
}

TEST_F(HudKivtanTest, WithoutTheRunsControllerNothingOpens)
{
    // The maker is removed before Reset, so Reset leaves the HUD without a controller. The game
    // type is still the survival run's, so the missing controller alone keeps the popups shut.
    hud().RemoveAll();
    SetKivtanUiMaker(nullptr);
    hud().Reset();
    EXPECT_EQ(hud().kivtanUi, nullptr);
    hud().OpenKivtanPopupKind3();
    hud().OpenKivtanTreasure(1);
    hud().ShowSurvivalResultStep();
    EXPECT_EQ(hud().commonPopup.Live(), nullptr);
    EXPECT_EQ(hud().treasureBox.Live(), nullptr);
    // A whole frame must also pass with a null controller.
    Frame();
    hud().RestartPointEffects();
    EXPECT_NE(hud().pointEffects.Live(), nullptr) << "the point effects are the HUD's own";
    EXPECT_NE(hud().pointEffectsEx.Live(), nullptr);
}

} // namespace
