// The story UI manager's chapter title: laid out hidden on its left edge in front of the
// stage, shown by its owner's commands and hidden at once when the stage is cleared.
#include <gtest/gtest.h>

#include "TZSrc/Adv/AdvUIManager.h"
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
