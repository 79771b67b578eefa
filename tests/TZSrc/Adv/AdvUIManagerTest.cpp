// The story UI manager's chapter title: laid out hidden on its left edge in front of the
// stage, shown by its owner's commands and hidden at once when the stage is cleared.
#include <gtest/gtest.h>

#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvStageEffectsAndUI.h"
#include "TZSrc/Adv/AdvUIManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollNodeManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollUI.h"
#include "TZSrc/Adv/UI/AdvChapterTitle.h"

namespace {

using Scene::Adv::AdvUIManager;
using Scene::Adv::UI::AdvChapterTitle;
using Scene::Common::UI::kPropPivotX;
using Scene::Common::UI::kPropPivotY;

TEST(AdvUIManagerTitle, InitLeavesTheDummyTitleHiddenPivotedOnItsLeftEdgeOnLayer116)
{
    AdvUIManager manager;
    EXPECT_EQ(manager.Init(), 1);
    const AdvChapterTitle& title = manager.GetChapterTitle();
    EXPECT_FALSE(title.IsActive()) << "nothing shows until a title is shown";
    EXPECT_STREQ(title.GetText().GetTextID(), "dummy");
    EXPECT_FLOAT_EQ(title.GetPropertyValue(kPropPivotX), 0.0f);
    EXPECT_FLOAT_EQ(title.GetPropertyValue(kPropPivotY), 0.5f);
    EXPECT_FLOAT_EQ(title.GetSavedValue(kPropPivotX), 0.0f) << "the rest pose keeps the pivot";
    EXPECT_EQ(title.GetLayer(), 116);
    EXPECT_EQ(title.GetText().GetLayer(), 116);
    EXPECT_EQ(title.GetBg().GetLayer(), 116);
    manager.Update();
    manager.Draw();
    EXPECT_FALSE(title.IsActive());
}

TEST(AdvUIManagerTitle, UpdateRunsTheShownTitleAndHideTitleTakesItAwayAtOnce)
{
    AdvUIManager manager;
    manager.Init();
    AdvChapterTitle& title = manager.GetChapterTitle();
    title.Setup("Story_Chapter_A1", 2);
    EXPECT_FLOAT_EQ(title.GetPropertyValue(kPropPivotX), 0.0f) << "a new title keeps the manager's pivot";
    title.ShowFor(2);
    manager.Update();
    manager.Update();
    EXPECT_STREQ(title.GetCurrentClip()->name, "out");
    title.ShowFor(300);
    manager.HideTitle();
    EXPECT_FALSE(title.IsActive());
    EXPECT_EQ(title.GetState(), AdvChapterTitle::kIdle);
}

} // namespace

namespace {

TEST(AdvStageEffectsAndUI, TheChapterTitleAndStaffRollCommandsReachTheScenesUIManager)
{
    Scene::Adv::AdvStageEffectsAndUI stage;
    stage.ShowChapterTitle("Story_Chapter_A1", 3, 300);   // no scene: nothing to reach
    stage.ShowStaffroll();

    AdvUIManager manager;
    manager.Init();
    Scene::Adv::AdvSceneReference::GetInstance().uiManager = &manager;
    stage.ShowChapterTitle("Story_Chapter_A1", 3, 300);
    const AdvChapterTitle& title = manager.GetChapterTitle();
    EXPECT_TRUE(title.IsActive());
    EXPECT_STREQ(title.GetText().GetTextID(), "Story_Chapter_A1");
    EXPECT_EQ(title.GetDuration(), 300);
    stage.PlayStaffroll("roll", 1);   // no staff roll file yet: nothing
    const char staffroll[] = R"({"CallBlockList": [{"Name": "roll", "NodeList": [{"Type": "Row1"}]}],
                                 "LastNode": {"Type": "Row1_L"}})";
    manager.StartStaffroll(staffroll, sizeof staffroll - 1);
    ASSERT_NE(manager.GetStaffroll(), nullptr);
    EXPECT_FALSE(manager.GetStaffroll()->IsActive());
    stage.ShowStaffroll();
    stage.PlayStaffroll("roll", 2);
    EXPECT_TRUE(manager.GetStaffroll()->IsActive());
    const Scene::Adv::UI::Staffroll::AdvStaffrollNodeManager& nodes = manager.GetStaffroll()->GetNodes();
    EXPECT_EQ(nodes.GetEntryCount(), 1);
    EXPECT_EQ(nodes.GetDuration(), 2);
    stage.EndStaffroll(5);
    EXPECT_EQ(nodes.GetEntryCount(), 1);
    EXPECT_EQ(nodes.GetEntry(0).node->type, Scene::Adv::UI::Staffroll::kNodeRow1L) << "the last line";
    EXPECT_EQ(nodes.GetDuration(), 5);
    Scene::Adv::AdvSceneReference::GetInstance().Clear();
}

// The message window's title through the scene player's stage and the scene's UI manager:
// set up hidden with its text and offset; with no scene title it slides in, and the
// window's draw steps it; hidden, it slides out; with the scene's title showing, that one
// goes at once and the window's stands at rest.
TEST(AdvStageEffectsAndUI, TheWindowTitleSlidesInOrTakesTheScenesTitlePlaceAtRest)
{
    Scene::Adv::AdvStageEffectsAndUI stage;
    AdvUIManager manager;
    manager.Init();
    Scene::Adv::AdvSceneReference::GetInstance().uiManager = &manager;
    const AdvChapterTitle& window = manager.GetWindowTitle();
    stage.SetUpWindowTitle("Story_Chapter_B2", 2, 24.0f);
    EXPECT_FALSE(window.IsActive());
    EXPECT_STREQ(window.GetText().GetTextID(), "Story_Chapter_B2");
    EXPECT_FLOAT_EQ(window.GetYOffset(), 24.0f);

    stage.ShowWindowTitle();
    ASSERT_TRUE(window.IsActive());
    EXPECT_STREQ(window.GetCurrentClip()->name, "in");
    const int32_t frame = window.GetAnimationFrame();
    stage.DrawWindowTitle();
    EXPECT_EQ(window.GetAnimationFrame(), frame + 1) << "the window's draw steps its title";
    stage.HideWindowTitle();
    EXPECT_EQ(window.GetState(), AdvChapterTitle::kIdle);
    EXPECT_STREQ(window.GetCurrentClip()->name, "out");

    stage.ShowChapterTitle("Story_Chapter_A1", 1, 300);
    ASSERT_TRUE(manager.GetChapterTitle().IsActive());
    stage.ShowWindowTitle();
    EXPECT_FALSE(manager.GetChapterTitle().IsActive()) << "the scene's title goes at once";
    EXPECT_STREQ(window.GetCurrentClip()->name, "loop");
    Scene::Adv::AdvSceneReference::GetInstance().Clear();
}

} // namespace
