// Playing UI clips on node trees: key selection, interpolation against the saved state,
// events, looping and chaining.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/UI/game_UIObject.h"

namespace {

using namespace Scene::Common::UI;

// Records the events it receives, tagged with the frame its player stood on.
class EventProbe : public game_UIObject {
public:
    // Logs an event as "frame:text=value", the value cut to a whole number. The frame is read from
    // the player during the call, so it shows where the player stood when the event fired; with no
    // player it is -1.
    void OnAnimationEvent(float value, const char* text) override
    {
        events.push_back(std::to_string(player ? player->GetAnimationFrame() : -1) + ":" + (text ? text : "") + "=" +
                         std::to_string(int(value)));
    }
    game_UIObject* player = nullptr;
    std::vector<std::string> events;
};

// The argument order differs from UIClipKey, which has the value type before the value; type and
// text come last here so that they can be left out.
UIClipKey Key(const char* path, int32_t property, uint32_t frame, float value, int32_t type = kValueNormal,
              const char* text = nullptr)
{
    return {path, property, frame, type, value, text};
}

TEST(UIClip, LengthSelectionsAndTies)
{
    const UIClipKey keys[] = {
        Key("root", kPropPositionX, 0, 1), Key("root", kPropPositionX, 10, 2),
        Key("root", kPropPositionX, 10, 3),                     // a tie: the later is current
        Key("root", kPropPositionX, 20, 4), Key("root", kPropPositionX, 20, 5),
        Key(nullptr, kPropPositionX, 99, 0),                    // no path: ignored, but counts in the length
        Key("root", kPropExtra, 5, 0, kValueNormal, "e"),
        Key("root", kPropNoName, 30, 0),
    };
    const UIClipDef clip = {"c", "", false, keys, 8};
    // The length is the largest frame in the whole key array, so the key without a path sets it to
    // 99.
    EXPECT_EQ(GetUIAnimationLength(&clip), 99u);
    EXPECT_EQ(GetUIAnimationLength(nullptr), 0u);

    UIClipKeyList out;
    // At frame 15 position_x stands on its last key not after 15, keys[2]. The kPropExtra key at 5
    // is an event and is left out.
    CollectUIClipValues(&clip, 15, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], &keys[2]);
    // A collector replaces the list's old content, so one list can be reused. The next keys after
    // 15 are position_x at 20 and kPropNoName at 30.
    CollectUIClipNextKeys(&clip, 15, out);
    ASSERT_EQ(out.size(), 2u);   // position_x and the nameless 15
    EXPECT_EQ(out[0], &keys[3]); // a tie among next keys: the earlier
    CollectUIClipEvents(&clip, 5, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], &keys[6]);
    // The result is an index into the list, not into the clip's keys, hence 0 for keys[6]; -1
    // means absent.
    EXPECT_EQ(FindUIClipKey(out, "root", kPropExtra), 0);
    EXPECT_EQ(FindUIClipKey(out, "root", kPropActive), -1);
}

TEST(UIClip, StepsInterpolateBetweenKeysOfOnePathAndProperty)
{
    const UIClipKey keys[] = {Key("root", kPropPositionX, 0, 0), Key("root", kPropPositionX, 4, 100),
                              Key("root/child", kPropColorA, 2, 0.5f)};
    const UIClipDef clip[] = {{"move", "", false, keys, 3}};
    game_UIObject root, child;
    // The key's path ends in this name, so it must be set for "root/child" to find the node.
    child.SetName("child", 0);
    root.AddChild(&child);
    root.SetAnimationTable(clip, 1);
    ASSERT_TRUE(root.PlayAnimation("move"));
    EXPECT_EQ(root.GetAnimationLength(), 4);
    EXPECT_EQ(root.GetPropertyValue(kPropPositionX), 0.0f);
    EXPECT_EQ(child.GetPropertyValue(kPropColorA), 1.0f);   // its first key is at frame 2
    // An update moves one frame: at frame 1 of 4 the position is 0 + 100 * 1/4 = 25.
    root.UpdateTree();
    EXPECT_FLOAT_EQ(root.GetPropertyValue(kPropPositionX), 25);
    root.UpdateTree();
    EXPECT_FLOAT_EQ(child.GetPropertyValue(kPropColorA), 0.5f);
    root.UpdateTree();
    root.UpdateTree();
    EXPECT_FLOAT_EQ(root.GetPropertyValue(kPropPositionX), 100);
    // Finished without loop or next: no clip, the last values stay.
    EXPECT_EQ(root.GetCurrentClip(), nullptr);
    root.UpdateTree();
    EXPECT_FLOAT_EQ(root.GetPropertyValue(kPropPositionX), 100);
}

TEST(UIClip, RelativeAndPercentKeysMeetTheSavedState)
{
    // Relative keys add to the saved position, 100 + 10 = 110 and 100 + 30 = 130; percent keys
    // multiply the saved width, 50 * 1 = 50 and 50 * 2 = 100.
    const UIClipKey keys[] = {Key("root", kPropPositionX, 0, 10, kValueRelative),
                              Key("root", kPropPositionX, 2, 30, kValueRelative),
                              Key("root", kPropWidth, 0, 1, kValuePercent),
                              Key("root", kPropWidth, 2, 2, kValuePercent)};
    const UIClipDef clip[] = {{"grow", "", false, keys, 4}};
    game_UIObject node;
    node.SetAnimationTable(clip, 1);
    node.SetPosition(100, 0);
    node.SetSize(50, 10);
    node.SaveState(false);
    node.SetPosition(500, 0);   // moved by code without saving: the saved 100 counts
    ASSERT_TRUE(node.PlayAnimation("grow"));
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropPositionX), 110);
    node.UpdateTree();
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropPositionX), 120);   // halfway from 110 to 130
    EXPECT_FLOAT_EQ(node.GetWidth(), 75);                          // halfway from 50 to 100
    node.UpdateTree();
    EXPECT_FLOAT_EQ(node.GetWidth(), 100);
}

TEST(UIClip, ALoopFiresItsLastFramesEventsThenRestartsInTheSameUpdate)
{
    const UIClipKey keys[] = {Key("root", kPropPositionX, 0, 0), Key("root", kPropPositionX, 3, 30),
                              Key("root", kPropExtra, 0, 0, kValueNormal, "start"),
                              Key("root", kPropExtra, 3, 3, kValueNormal, "end")};
    const UIClipDef clip[] = {{"loop", "", true, keys, 4}};
    EventProbe node;
    node.player = &node;
    node.SetAnimationTable(clip, 1);
    ASSERT_TRUE(node.PlayAnimation("loop"));
    // The updates reach frames 1, 2 and 3. The position 30 of frame 3 cannot be seen afterwards,
    // as the restart puts it back to 0 before the update returns.
    for (int i = 0; i < 3; ++i)
        node.UpdateTree();
    // Frames 1, 2 showed; the update reaching 3 fired "end" (still on frame 3), then
    // restored the pose and applied frame 0 with its event.
    EXPECT_EQ(node.events, (std::vector<std::string>{"0:start=0", "3:end=3", "0:start=0"}));
    EXPECT_EQ(node.GetAnimationFrame(), 0);
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropPositionX), 0);
    EXPECT_EQ(node.GetCurrentClip(), &clip[0]);
}

TEST(UIClip, ChainsFollowNextAndAMissingNextKeepsTheFinishedClip)
{
    const UIClipKey inKeys[] = {Key("root", kPropPositionX, 2, 20)};
    const UIClipKey pickKeys[] = {Key("root", kPropPositionY, 1, 5)};
    const UIClipDef clips[] = {{"in", "pick", false, inKeys, 1},
                               {"pick", "", true, pickKeys, 1},
                               {"out", "gone", false, inKeys, 1}};
    game_UIObject node;
    node.SetAnimationTable(clips, 3);
    ASSERT_TRUE(node.PlayAnimation("in"));
    node.UpdateTree();
    node.UpdateTree();
    EXPECT_EQ(node.GetCurrentClip(), &clips[1]);
    // The next clip starts from the restored pose.
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropPositionX), 0);

    ASSERT_TRUE(node.PlayAnimation("out"));
    node.UpdateTree();
    node.UpdateTree();
    // "gone" names no clip in the table. The finished clip then stays current on its last frame,
    // unlike one with an empty next, which leaves no current clip.
    EXPECT_EQ(node.GetCurrentClip(), &clips[2]);
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropPositionX), 20);
    node.UpdateTree();
    EXPECT_EQ(node.GetAnimationFrame(), 2);

    EXPECT_FALSE(node.PlayAnimation("nothing"));
    EXPECT_FALSE(node.PlayAnimation(nullptr));
    EXPECT_FALSE(node.PlayAnimationEntry(nullptr));
}

TEST(UIClip, AClipWithAllKeysAtFrameZeroIsAppliedButNeverSteps)
{
    const UIClipKey keys[] = {Key("root", kPropColorA, 0, 0.25f)};
    // Both loop and next ask for a restart, but the length is 0 and an update does not step such a
    // clip.
    const UIClipDef clip[] = {{"still", "still", true, keys, 1}};
    game_UIObject node;
    node.SetAnimationTable(clip, 1);
    ASSERT_TRUE(node.PlayAnimation("still"));
    EXPECT_EQ(node.GetAnimationLength(), 0);
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropColorA), 0.25f);
    // A value set by hand shows whether the update applies the clip again: that would bring back
    // 0.25.
    node.SetPropertyValue(kPropColorA, 0.75f);
    node.UpdateTree();
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropColorA), 0.75f);
    EXPECT_EQ(node.GetCurrentClip(), &clip[0]);
}

TEST(UIClip, ActiveKeysShowOrHideByTheirText)
{
    // Visibility follows the key's text; its value is 0 in every case. "false" in either letter
    // case, an empty text and an absent one hide the child, while other text, even "no", shows it.
    struct Case {
        const char* text;
        bool shown;
    };
    const Case cases[] = {{"true", true}, {"no", true},  {"FaLsE", false},
                          {"false", false}, {"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        const UIClipKey keys[] = {Key("root/child", kPropActive, 0, 0, kValueNormal, c.text)};
        const UIClipDef clip = {"show", "", false, keys, 1};
        game_UIObject root, child;
        child.SetName("child", 0);
        root.AddChild(&child);
        // Starting from the opposite state keeps a key that does nothing from passing.
        child.SetActive(!c.shown);
        root.ApplyAnimationFrame(&clip, 0);
        EXPECT_EQ(child.IsActive(), c.shown) << (c.text ? c.text : "(absent)");
    }
}

TEST(UIClip, ApplyAnimationFrameHoldsTheEarlierKeyAndStopsAtTheLength)
{
    const UIClipKey keys[] = {Key("root", kPropPositionX, 0, 0), Key("root", kPropPositionX, 10, 100),
                              Key("root", kPropExtra, 10, 1, kValueNormal, "last")};
    const UIClipDef clip[] = {{"a", "", false, keys, 3}};
    EventProbe node;
    node.SetAnimationTable(clip, 1);
    // Applying a single frame does not interpolate: at 5, between 0 at frame 0 and 100 at frame
    // 10, the position stays 0, where playing would give 50.
    node.ApplyAnimationFrameByName("a", 5);
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropPositionX), 0);
    // 500 is brought down to the clip's length, 10, so the event of the last frame fires too.
    node.ApplyAnimationFrameByName("a", 500);
    EXPECT_FLOAT_EQ(node.GetPropertyValue(kPropPositionX), 100);
    // This probe has no player, hence the -1; the call at frame 5 logged nothing.
    EXPECT_EQ(node.events, (std::vector<std::string>{"-1:last=1"}));
    EXPECT_EQ(node.GetCurrentClip(), nullptr);
    node.ApplyAnimationFrameByName("none", 0);   // nothing happens
}

TEST(UIClip, ThePlayingNodesColoursAreClampedButTargetsAreNot)
{
    // Both colours lie outside 0 to 1. The node that plays the clip shows 3 as 1, while the child
    // reached by path keeps -2, so a target's colour can be read back out of range.
    const UIClipKey keys[] = {Key("root", kPropColorA, 1, 3), Key("root/child", kPropColorR, 1, -2)};
    const UIClipDef clip[] = {{"over", "", false, keys, 2}};
    game_UIObject root, child;
    child.SetName("child", 0);
    root.AddChild(&child);
    root.SetAnimationTable(clip, 1);
    root.PlayAnimation("over");
    root.UpdateTree();
    EXPECT_FLOAT_EQ(root.GetPropertyValue(kPropColorA), 1);
    EXPECT_FLOAT_EQ(child.GetPropertyValue(kPropColorR), -2);
}

} // namespace
