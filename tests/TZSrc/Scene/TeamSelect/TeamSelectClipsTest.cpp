// The team-select widgets' clips as the widgets play them: the arrows hand back to their
// loops, the grade button's frame shows only from "in" and is gone two frames after "out",
// indices past a table do nothing, the team button's frame pops in once for the first
// cursor and out when the last one leaves or hides, the skill buttons follow the focus.
#include <gtest/gtest.h>

#include <cstring>

#include "TZSrc/Scene/TeamSelect/game_SkillButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamButton.h"
#include "TZSrc/Scene/TeamSelect/game_TeamPanelWidgets.h"

namespace {

using namespace Scene::TeamSelect::UI;
using Scene::Common::UI::kPropColorA;
using Scene::Common::UI::kPropPositionX;
using Scene::Common::UI::kPropWidth;

const char* ClipName(const Scene::Common::UI::game_UIObject& node)
{
    return node.GetCurrentClip() ? node.GetCurrentClip()->name : "(none)";
}

void Step(Scene::Common::UI::game_UIObject& node, int32_t frames)
{
    for (int32_t f = 0; f < frames; ++f)
        node.UpdateTree();
}

TEST(TeamSelectClips, ArrowsKickOutAndReturnToTheirLoops)
{
    game_CharacterArrow arrow;
    arrow.Setup(0);
    struct Case {
        int32_t clip;
        const char* after;
        float left, right;   // where "left"/"right" push at frame 6
    };
    const Case cases[] = {
        {game_CharacterArrow::kClipLeft, "loop", -234.667f, 226.667f},
        {game_CharacterArrow::kClipRight, "loop", -226.667f, 234.667f},
        {game_CharacterArrow::kClipWideLeft, "wide_loop", -248.0f, 240.0f},
        {game_CharacterArrow::kClipWideRight, "wide_loop", -240.0f, 248.0f},
    };
    for (const Case& c : cases) {
        arrow.PlayClip(c.clip, false);
        EXPECT_TRUE(IsAnimating(arrow));
        Step(arrow, 6);
        EXPECT_NEAR(arrow.Left().GetPropertyValue(kPropPositionX), c.left, 0.01f) << c.clip;
        EXPECT_NEAR(arrow.Right().GetPropertyValue(kPropPositionX), c.right, 0.01f) << c.clip;
        Step(arrow, 7);
        EXPECT_STREQ(ClipName(arrow), c.after) << c.clip;
        EXPECT_FALSE(IsAnimating(arrow)) << "a loop does not count as animating";
    }
    // Past the table: nothing starts.
    arrow.StopAnimation();
    arrow.PlayClip(6, false);
    arrow.PlayClip(-1, false);
    EXPECT_EQ(arrow.GetCurrentClip(), nullptr);
    // To the end at once: the clip's last frame, nothing playing.
    arrow.PlayClip(game_CharacterArrow::kClipWideLeft, true);
    EXPECT_NEAR(arrow.Left().GetPropertyValue(kPropPositionX), -240.0f, 0.01f);
}

TEST(TeamSelectClips, TheGradeButtonsFrameShowsFromInAndGoesAfterOut)
{
    game_LevelButton button;
    button.Setup(3, 2);
    EXPECT_EQ(button.Frame().GetPropertyValue(kPropColorA), 0.0f) << "hidden until in";
    Step(button, 5);
    EXPECT_EQ(button.Frame().GetPropertyValue(kPropColorA), 0.0f);
    button.PlayClip(game_LevelButton::kClipIn, false);
    Step(button, 1);
    EXPECT_EQ(button.Frame().GetPropertyValue(kPropColorA), 1.0f);
    Step(button, 6);
    EXPECT_STREQ(ClipName(button), "pick");
    EXPECT_NEAR(button.Frame().GetPropertyValue(kPropWidth), 276.0f, 0.01f) << "pick goes on from where in ended";
    button.PlayClip(game_LevelButton::kClipOut, false);
    Step(button, 1);
    EXPECT_EQ(button.Frame().GetPropertyValue(kPropColorA), 1.0f);
    Step(button, 1);
    EXPECT_EQ(button.Frame().GetPropertyValue(kPropColorA), 0.0f) << "out hides it within two frames";
    const Scene::Common::UI::UIClipDef* before = button.GetCurrentClip();
    button.PlayClip(3, false);
    EXPECT_EQ(button.GetCurrentClip(), before) << "an index past the table starts nothing";

    game_TeamLeaderStatusBg leader;
    leader.Setup();
    leader.PlayClip(game_TeamLeaderStatusBg::kClipLoop, false);
    Step(leader, 90);
    EXPECT_NEAR(leader.Bg().GetPropertyValue(kPropColorA), 0.5f, 0.01f);
    Step(leader, 90);
    EXPECT_STREQ(ClipName(leader), "loop");
    EXPECT_NEAR(leader.Bg().GetPropertyValue(kPropColorA), 1.0f, 0.01f);
}

TEST(TeamSelectClips, TheTeamButtonsFramePopsInOnceAndOutWithTheLastCursor)
{
    game_TeamButton button;
    button.Reset(false);
    game_TeamButtonFrame& frame = button.Frame();
    EXPECT_EQ(frame.On().GetPropertyValue(kPropColorA), 0.0f);
    button.SetCursor(1, true);
    EXPECT_STREQ(ClipName(frame), "in");
    for (int32_t f = 0; f < 3; ++f)
        button.UpdateFrame();
    // A second cursor does not restart "in".
    button.SetCursor(2, true);
    EXPECT_STREQ(ClipName(frame), "in");
    EXPECT_EQ(frame.GetAnimationFrame(), 3);
    for (int32_t f = 0; f < 5; ++f)
        button.UpdateFrame();
    EXPECT_STREQ(ClipName(frame), "pick");
    EXPECT_EQ(frame.On().GetPropertyValue(kPropColorA), 1.0f);
    button.SetCursor(1, false);
    EXPECT_STREQ(ClipName(frame), "pick");
    // The last showing cursor hides: out, although the cursor is still on the button.
    button.HideCursor(2);
    EXPECT_STREQ(ClipName(frame), "out");
    button.UpdateFrame();
    EXPECT_EQ(frame.On().GetPropertyValue(kPropColorA), 0.0f);
    EXPECT_EQ(frame.Off().GetPropertyValue(kPropColorA), 1.0f);
}

TEST(TeamSelectClips, SkillButtonsFollowTheFocus)
{
    game_SkillButtonGroup group;
    group.Setup(0);
    game_SkillButton* run = group.GetCurrent();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Frame().GetPropertyValue(kPropColorA), 0.0f);
    group.SetFocus(true);
    group.Update();
    EXPECT_EQ(run->Frame().GetPropertyValue(kPropColorA), 1.0f);
    EXPECT_EQ(run->On().GetPropertyValue(kPropColorA), 1.0f);
    for (int32_t f = 0; f < 8; ++f)
        group.Update();
    EXPECT_STREQ(ClipName(*run), "pick");
    group.SetFocus(false);
    group.Update();
    EXPECT_EQ(run->Frame().GetPropertyValue(kPropColorA), 0.0f);
    EXPECT_EQ(run->Off().GetPropertyValue(kPropColorA), 1.0f);
    run->PlayClip(3, false);
    EXPECT_STREQ(ClipName(*run), "out");
}

} // namespace
