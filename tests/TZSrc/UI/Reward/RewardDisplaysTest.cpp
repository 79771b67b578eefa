// The reward displays of single gains: the character display's actions and draw through
// its controller, the content display's icons, and the light burst's depths and sound.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RewardWidgetSupport.h"
#include "platform/Math.h"

namespace {

using namespace Scene::Common::UI;
using rewardtest::ControllerLog;
using rewardtest::RecordingController;
namespace m = plat::math;

// Adds an action timeline to the shared widget fixture, so a test can compare everything a display
// started over thousands of updates with one map.
class RewardDisplays : public rewardtest::RewardWidgetTest {
protected:
    // Runs the tree for `frames` updates; the actions started, by the update that started
    // them (1 = the first update).
    std::map<int32_t, std::string> RunActions(game_UIObject& tree, ControllerLog& log, int32_t frames)
    {
        // Only updates that start an action get an entry, so comparing the whole map also proves
        // that the other updates started none.
        std::map<int32_t, std::string> started;
        for (int32_t frame = 1; frame <= frames; ++frame) {
            // Clearing before the update ties each logged call to the update that made it, and
            // drops the calls of the set-up.
            log.calls.clear();
            tree.UpdateTree();
            // Finding the prefix at position 0 picks out the action calls, and substr(7) cuts off
            // "action " to leave the name. Two actions in one update are joined by a comma.
            for (const std::string& call : log.calls)
                if (call.rfind("action ", 0) == 0)
                    started[frame] += (started[frame].empty() ? "" : ",") + call.substr(7);
        }
        return started;
    }
};

TEST_F(RewardDisplays, AJoiningCharacterFadesInThenPlaysItsActionsEvery1200Frames)
{
    // The log is declared before the display, so it is destroyed after it and outlives the
    // controller that holds a pointer to it.
    ControllerLog log;
    game_RewardCharacterDisplay display;
    display.Initialize(false);
    // With the flag false the costume is set before the first action, and the number 7 arrives as
    // the costume.
    display.SetupController(std::make_unique<RecordingController>(&log), false, 7);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"costume 7", "action 100"}));
    EXPECT_EQ(display.GetPropertyValue(kPropColorA), 0.0f);
    EXPECT_FLOAT_EQ(display.GetWidth(), game_RewardCharacterDisplay::kSize);

    // 2500 updates cover the fade-in, two full loops and the start of a third: 11 + 2 x 1200 + 25
    // = 2436 is the last action expected.
    const std::map<int32_t, std::string> started = RunActions(display, log, 2500);
    // The fade-in ends with update 11; the loop's frame f is update 11 + f (and 1211 + f).
    const std::map<int32_t, std::string> expected = {
        {36, "005A"},   {311, "101"},   {611, "102"},   {911, "120"},   {941, "100"},
        {1236, "005A"}, {1511, "101"},  {1811, "102"},  {2111, "120"},  {2141, "100"}, {2436, "005A"},
    };
    EXPECT_EQ(started, expected);
    EXPECT_EQ(display.GetPropertyValue(kPropColorA), 1.0f);
    // The controller is updated once per tree update, during the fade-in as well as in the loop.
    EXPECT_EQ(log.updates, 2500);
}

TEST_F(RewardDisplays, AClubRoomUnlockFadesInAndPlaysItsActionOnce)
{
    ControllerLog log;
    game_RewardCharacterDisplay display;
    display.Initialize(false);
    // With the flag true and -1 as the number, no costume call is made; only the first action is
    // started.
    display.SetupController(std::make_unique<RecordingController>(&log), true, -1);
    EXPECT_EQ(log.calls, std::vector<std::string>{"action 100"});
    for (int32_t i = 0; i < 5; ++i)
        display.UpdateTree();
    // Alpha rises by one eleventh per update, so five updates give about 0.4545.
    EXPECT_NEAR(display.GetPropertyValue(kPropColorA), 5.0f / 11.0f, 1e-6f);
    // RunActions counts from 1 again after the five updates above, so its update 6 is the
    // eleventh. The single entry shows that the action does not come back in the 2994 updates
    // after it.
    const std::map<int32_t, std::string> started = RunActions(display, log, 3000);
    EXPECT_EQ(started, (std::map<int32_t, std::string>{{6, "102"}}));   // update 11 in all
}

// Updated or drawn before a set-up gave it a controller, the display does nothing (it used
// to call through a missing controller).
TEST_F(RewardDisplays, WithoutAControllerUpdateAndDrawDoNothing)
{
    game_RewardCharacterDisplay display;
    display.Initialize(false);
    EXPECT_FALSE(display.HasController());
    display.UpdateTree();
    display.DrawTree(nullptr, 1.0f);
    display.SetupCosplayable(nullptr, 3);   // no character to show
    EXPECT_FALSE(display.HasController());
    display.UpdateTree();
    display.DrawTree(nullptr, 1.0f);
    // The event handler is called directly because it starts actions through the controller too,
    // and so needs the same guard as update and draw.
    display.OnAnimationEvent(0.0f, "101");
}

TEST_F(RewardDisplays, ReinitializingDropsTheControllerAndASetUpRestartsTheFadeIn)
{
    // Both logs must outlive the display, since each controller reports to its log, including its
    // own destruction.
    ControllerLog first, second;
    game_RewardCharacterDisplay display;
    display.Initialize(false);
    display.SetupController(std::make_unique<RecordingController>(&first), false, 1);
    // Forty updates go past the 11 of the fade-in into the loop, so a clip that was not rewound
    // would show in the checks below.
    for (int32_t i = 0; i < 40; ++i)
        display.UpdateTree();
    display.Initialize(false);
    EXPECT_TRUE(first.destroyed);
    EXPECT_FALSE(display.HasController());
    display.SetupController(std::make_unique<RecordingController>(&second), false, 2);
    ASSERT_NE(display.GetCurrentClip(), nullptr);
    EXPECT_STREQ(display.GetCurrentClip()->name, "in");
    EXPECT_EQ(display.GetAnimationFrame(), 0);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"costume 2", "action 100"}));
    // The burst is a child again, with its own "in".
    ASSERT_EQ(display.GetChildCount(), 1u);
    // Initializing twice must not attach the burst twice, hence the child count of 1 before this
    // access.
    EXPECT_EQ(display.GetChild(0), &display.Effect());
    EXPECT_STREQ(display.Effect().GetCurrentClip()->name, "in");
}

TEST_F(RewardDisplays, TheCharacterIsDrawnAtTheDisplaysOriginAtItsScale)
{
    ControllerLog log;
    game_RewardCharacterDisplay display;
    display.Initialize(false);
    display.SetupController(std::make_unique<RecordingController>(&log), false, 0);
    display.SetDepth(0.25f, 140, false);
    // Scaling comes first, so the translation is not scaled and the origin lands at (100, 50). In
    // the other order it would be (200, 25).
    const m::Matrix world = m::Scaling(2.0f, 0.5f, 1.0f) * m::Translation(100.0f, 50.0f, 0.0f);
    // Drops the set-up's costume and action calls, so that the draw is the only call left to
    // compare.
    log.calls.clear();
    display.Draw(world, 0x80FFFFFFu);
    EXPECT_EQ(log.calls, std::vector<std::string>{"draw"});
    EXPECT_EQ(log.layer, 140);
    EXPECT_EQ(log.depth, 0.25f);
    EXPECT_EQ(log.colour, 0x80FFFFFFu);
    EXPECT_EQ(log.position[0], 100.0f);
    EXPECT_EQ(log.position[1], 50.0f);
    // The display's factor 2.2667 is multiplied by the matrix scale of each axis, giving 4.5334
    // for x and 1.13335 for y. Depth scale stays 1.
    EXPECT_FLOAT_EQ(log.scale[0], 2.2667f * 2.0f);
    EXPECT_FLOAT_EQ(log.scale[1], 2.2667f * 0.5f);
    EXPECT_FLOAT_EQ(log.scale[2], 1.0f);
}

TEST_F(RewardDisplays, TheBurstKeepsItsDepthOrderUnderARecursiveSetDepth)
{
    game_RewardCharacterDisplay display;
    display.Initialize(false);
    display.SetDepth(0.5f, 9, true);
    // Offsets from the burst's own depth: with 0.5 the sprites run from 0.53 for Light2 down to
    // 0.48 for Star. A recursive set that gave all five the same depth would lose their order.
    const float offsets[5] = {0.03f, 0.02f, 0.01f, -0.01f, -0.02f};
    const char* names[5] = {"Light2", "Light", "Blur", "Circle", "Star"};
    for (int32_t i = 0; i < 5; ++i) {
        game_Sprite& sprite = display.Effect().Sprite(i);
        EXPECT_STREQ(sprite.GetName(), names[i]);
        EXPECT_FLOAT_EQ(sprite.GetDepth(), 0.5f + offsets[i]) << names[i];
        EXPECT_EQ(sprite.GetLayer(), 9) << names[i];
    }
    EXPECT_EQ(display.Effect().GetDepth(), 0.5f);
    // The offsets must not add up over repeated set-ups: Light2 stays at 0.53 and does not move to
    // 0.56.
    display.Effect().Setup();   // set up again: the order stays
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(display.Effect().Sprite(i).GetDepth(), 0.5f + offsets[i]) << names[i];
}

TEST_F(RewardDisplays, TheBurstSoundsOnceAtFrame15OfEachSetUp)
{
    // Only this image is registered, so one set-up shows both outcomes: a sprite with a handle and
    // a sprite left at -1.
    const int32_t light = AddImage("ScoutEffect_Light.hip", 64, 64, false);
    game_RewardLightEffect effect;
    effect.Setup();
    EXPECT_EQ(effect.Sprite(0).GetImageHandle(), light);
    EXPECT_EQ(effect.Sprite(2).GetImageHandle(), -1);   // not registered: blank
    EXPECT_TRUE(Sounds().empty());
    // 1300 updates run far into the loop clip, which shows that the sound belongs to the opening
    // and is not repeated by the loop.
    for (int32_t frame = 1; frame <= 1300; ++frame) {
        effect.UpdateTree();
        // Sounds hands over what was played since the last call; otherwise the cue of frame 15
        // would still be listed at frame 16.
        const std::vector<std::string> played = Sounds();
        if (frame == 15) {
            EXPECT_EQ(played, std::vector<std::string>{"se015"});
        } else {
            EXPECT_TRUE(played.empty()) << "frame " << frame;
        }
    }
    EXPECT_STREQ(effect.GetCurrentClip()->name, "loop");
    // A new set-up rewinds the clip and arms the sound again, so 15 more updates give exactly one
    // cue.
    effect.Setup();
    for (int32_t frame = 1; frame <= 15; ++frame)
        effect.UpdateTree();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"se015"});
}

TEST_F(RewardDisplays, TheClubRoomIconsPopUpThenSway)
{
    // The two images differ in size, so the width check below shows that an icon takes the size of
    // its image.
    const int32_t room0 = AddImage("Common_Clubroom00.hip", 96, 64, false);
    const int32_t room1 = AddImage("Common_Clubroom01.hip", 48, 48, false);
    game_RewardContentPlayableDisplay display;
    display.Initialize(false);
    display.Setup();
    display.SetupClubRoomIcons();
    display.PlayAnimation("in");
    EXPECT_EQ(display.Icon(0).GetImageHandle(), room0);
    EXPECT_EQ(display.Icon(1).GetImageHandle(), room1);
    EXPECT_EQ(display.Icon(0).GetWidth(), 96.0f);
    EXPECT_FLOAT_EQ(display.GetWidth(), game_RewardContentPlayableDisplay::kSize);
    // No update has run yet: these are the values of the clip's first frame, which playing it
    // applies at once.
    EXPECT_EQ(display.IconRoot().GetPropertyValue(kPropPositionY), 10.0f);
    EXPECT_FLOAT_EQ(display.Icon(0).GetPropertyValue(kPropScaleX), 0.658f);
    // The first extreme of the sway is reached after 34 updates, with rotation and x position both
    // negative.
    for (int32_t i = 0; i < 34; ++i)
        display.UpdateTree();
    EXPECT_FLOAT_EQ(display.IconRoot().GetPropertyValue(kPropRotation), -12.0f);
    EXPECT_FLOAT_EQ(display.IconRoot().GetPropertyValue(kPropPositionX), -8.0f);
    // 69 more updates make 103 in all, by which time the loop clip is playing and the sway is at
    // the opposite extreme.
    for (int32_t i = 0; i < 34 + 35; ++i)
        display.UpdateTree();
    EXPECT_STREQ(display.GetCurrentClip()->name, "loop");
    EXPECT_FLOAT_EQ(display.IconRoot().GetPropertyValue(kPropRotation), 12.0f);
    EXPECT_FLOAT_EQ(display.IconRoot().GetPropertyValue(kPropPositionX), 8.0f);
}

} // namespace
