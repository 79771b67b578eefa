// The set-up widgets' built-in clip tables: names, lengths and hand-overs, every key's path
// found in a tree of the widget's parts, the arrows' press reach, and a "pick" that
// continues from the sizes its "in" ended on.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/MatchSetup/SetupWidgetClips.h"
#include "TZSrc/UI/UIWidgetParts.h"
#include "TZSrc/UI/game_UIObject.h"

namespace {

using namespace Scene::Common::UI;
using namespace Scene::MatchSetup;

// Compares each widget's built-in clip table with a hand-written row of expectations, then plays
// some of the clips on small node trees and reads back positions, sizes, scales and alpha. Cases
// supplies the rows, and PartTree turns a row's part paths into nodes that the clips can move.
// SetAnimationList has to come before a clip is played or applied by name. Tests of timing and
// hand-over step with UpdateTree, while tests of a single pose jump to a frame with
// ApplyAnimationFrameByName.
struct TableCase {
    const char* widget;
    UIClipTable (*table)();
    // clip name, next, loop, length
    struct Clip {
        const char* name;
        const char* next;
        bool loop;
        uint32_t length;
    };
    std::vector<Clip> clips;
    std::vector<const char*> parts;   // paths below the playing node, parents first
};

// Built once, on the first call. The clips of a row must stand in the order of the widget's table,
// since the two are compared index by index. A next of "" means that no clip follows.
const std::vector<TableCase>& Cases()
{
    static const std::vector<TableCase> cases = {
        {"CustomRuleArrow", CustomRuleArrowClips,
         {{"loop", "", true, 50}, {"left", "loop", false, 12}, {"right", "loop", false, 12}},
         {"base", "base/left", "base/right"}},
        {"CharacterArrow", CharacterArrowClips,
         {{"loop", "", true, 50}, {"left", "loop", false, 12}, {"right", "loop", false, 12},
          {"wide_loop", "", true, 50}, {"wide_left", "wide_loop", false, 12},
          {"wide_right", "wide_loop", false, 12}},
         {"base", "base/left", "base/right"}},
        {"LevelButton", LevelButtonClips,
         {{"in", "pick", false, 7}, {"out", "", false, 2}, {"pick", "", true, 50}},
         {"frame"}},
        {"MatchSettingPopUp", MatchSettingPopUpClips,
         {{"open", "", false, 8}, {"close", "", false, 7}},
         {"ItemList", "ItemList/Bg", "ItemList/Bg/Contents", "ItemList/Mask"}},
        {"PlayerNoticePopUp", PlayerNoticePopUpClips,
         {{"open", "", false, 8}, {"close", "", false, 7}},
         {"ItemList", "ItemList/Bg", "ItemList/Bg/Contents", "ItemList/Mask"}},
        {"SkillButton", SkillButtonClips,
         {{"in", "pick", false, 7}, {"out", "", false, 0}, {"pick", "", true, 50}},
         {"off", "on", "frame"}},
        {"TeamButtonFrame", TeamButtonFrameClips,
         {{"in", "pick", false, 7}, {"out", "", false, 0}, {"pick", "", true, 50}},
         {"off", "on", "on/frame"}},
        {"TeamLeaderStatusBg", TeamLeaderStatusBgClips, {{"loop", "", true, 180}}, {"bg"}},
    };
    return cases;
}

// A root with a node for every part path (each attached to the node of its parent path).
struct PartTree {
    game_UIObject root;
    // Held by pointer, so that a node keeps its address when the vector grows; the tree and the
    // tests refer to nodes by address.
    std::vector<std::unique_ptr<game_UIObject>> nodes;

    explicit PartTree(const std::vector<const char*>& parts)
    {
        root.Initialize(true);
        // The root needs its name before the loop, because Find starts its paths with "root/".
        root.SetName("root", 0);
        for (const char* path : parts) {
            const std::string p = path;
            const size_t slash = p.rfind('/');
            // Splits at the last slash: "ItemList/Bg/Contents" goes under "ItemList/Bg" with the
            // name "Contents", while "frame" has no slash and goes under the root. The parent must
            // already be attached to be found, hence the rule that parents come first.
            game_UIObject* parent = slash == std::string::npos ? &root : Find(p.substr(0, slash));
            nodes.push_back(std::make_unique<game_UIObject>());
            AttachNamed(*parent, *nodes.back(), p.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
        }
    }
    // Takes paths relative to the root, as in `parts`, and puts the root's name in front. The key
    // paths of a clip table go to FindByPath as they stand.
    game_UIObject* Find(const std::string& below) { return root.FindByPath(("root/" + below).c_str(), true); }
};

TEST(SetupWidgetClips, EveryTableHasItsClipsAndEveryKeyFindsItsPart)
{
    for (const TableCase& c : Cases()) {
        SCOPED_TRACE(c.widget);
        const UIClipTable table = c.table();
        // An ASSERT, because the loop below indexes both lists by the same i.
        ASSERT_EQ(table.count, c.clips.size());
        PartTree tree(c.parts);
        tree.root.SetAnimationList(table);
        for (size_t i = 0; i < c.clips.size(); ++i) {
            const UIClipDef& clip = table.clips[i];
            SCOPED_TRACE(clip.name);
            EXPECT_STREQ(clip.name, c.clips[i].name);
            EXPECT_STREQ(clip.next, c.clips[i].next);
            EXPECT_EQ(clip.loop, c.clips[i].loop);
            EXPECT_EQ(GetUIAnimationLength(&clip), c.clips[i].length);
            // Compares addresses: the lookup must give the table's own definition, not a copy. Two
            // clips of one name in a table would fail here, as one name cannot lead to both.
            EXPECT_EQ(tree.root.FindAnimation(clip.name), &clip);
            for (uint32_t k = 0; k < clip.keyCount; ++k) {
                // A key whose path matches no node would have nothing to move, so a misspelt or
                // renamed part shows up here.
                EXPECT_NE(tree.root.FindByPath(clip.keys[k].path, true), nullptr) << clip.keys[k].path;
                EXPECT_EQ(clip.keys[k].valueType, kValueNormal);
            }
        }
    }
}

TEST(SetupWidgetClips, TheRuleArrowsPressHandsOverToTheLoopAfterTwelveFrames)
{
    PartTree tree({"base", "base/left", "base/right"});
    tree.root.SetAnimationList(CustomRuleArrowClips());
    game_UIObject* right = tree.Find("base/right");
    ASSERT_TRUE(tree.root.PlayAnimation("right"));
    // Half of the 12-frame press, where the arrow is furthest out: 184 against 173.333 at the end.
    for (int i = 0; i < 6; ++i)
        tree.root.UpdateTree();
    EXPECT_FLOAT_EQ(right->GetPropertyValue(kPropPositionX), 184.0f);
    for (int i = 0; i < 6; ++i)
        tree.root.UpdateTree();
    // The twelfth update ends the press and also puts the loop on its frame 0, so this is the
    // loop's starting position. No update is lost in the hand-over, which is why 20 more lead to
    // frame 20.
    EXPECT_FLOAT_EQ(right->GetPropertyValue(kPropPositionX), 173.333f);
    ASSERT_NE(tree.root.GetCurrentClip(), nullptr);
    EXPECT_STREQ(tree.root.GetCurrentClip()->name, "loop");
    // The loop swings out to 178.667 at frame 20 and starts again after 50.
    for (int i = 0; i < 20; ++i)
        tree.root.UpdateTree();
    EXPECT_FLOAT_EQ(right->GetPropertyValue(kPropPositionX), 178.667f);
    EXPECT_FLOAT_EQ(tree.Find("base/left")->GetPropertyValue(kPropPositionX), -178.667f);
    // 20 + 30 = 50 updates, the loop's full length, so its frame counter is back at 0.
    for (int i = 0; i < 30; ++i)
        tree.root.UpdateTree();
    EXPECT_STREQ(tree.root.GetCurrentClip()->name, "loop");
    EXPECT_EQ(tree.root.GetAnimationFrame(), 0);
}

TEST(SetupWidgetClips, TheCharacterArrowsWideClipsReachFurther)
{
    PartTree tree({"base", "base/left", "base/right"});
    tree.root.SetAnimationList(CharacterArrowClips());
    // Sets the pose of frame 6 directly, without playing up to it. The pressed left arrow is 8
    // further out than the right one: 234.667 against 226.667.
    tree.root.ApplyAnimationFrameByName("left", 6);
    EXPECT_FLOAT_EQ(tree.Find("base/left")->GetPropertyValue(kPropPositionX), -234.667f);
    EXPECT_FLOAT_EQ(tree.Find("base/right")->GetPropertyValue(kPropPositionX), 226.667f);
    // The wide press keeps the same reach of 8, now from 240 to 248, and on the right-hand arrow.
    tree.root.ApplyAnimationFrameByName("wide_right", 9);
    EXPECT_FLOAT_EQ(tree.Find("base/right")->GetPropertyValue(kPropPositionX), 248.0f);
    EXPECT_FLOAT_EQ(tree.Find("base/left")->GetPropertyValue(kPropPositionX), -240.0f);
    // At its frame 20 the wide loop has the arrow 4 beyond the 240 of the unpressed arrow above.
    tree.root.ApplyAnimationFrameByName("wide_loop", 20);
    EXPECT_FLOAT_EQ(tree.Find("base/left")->GetPropertyValue(kPropPositionX), -244.0f);
    EXPECT_FLOAT_EQ(tree.Find("base")->GetPropertyValue(kPropColorA), 1.0f);
}

// The clip "in" runs for 7 frames and names "pick" as its next. The sizes in the cases are those
// on pick's frame 0, so a pick that began from some size of its own would show as a jump.
TEST(SetupWidgetClips, APickReachedThroughInStartsFromTheSizesInEndedOn)
{
    struct Case {
        UIClipTable (*table)();
        std::vector<const char*> parts;
        const char* frame;
        float width, height;
    };
    const Case cases[] = {
        {LevelButtonClips, {"frame"}, "frame", 276.0f, 39.333f},
        {SkillButtonClips, {"off", "on", "frame"}, "frame", 52.0f, 50.0f},
        {TeamButtonFrameClips, {"off", "on", "on/frame"}, "on/frame", 82.667f, 74.667f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        PartTree tree(c.parts);
        tree.root.SetAnimationList(c.table());
        ASSERT_TRUE(tree.root.PlayAnimation("in"));
        game_UIObject* frame = tree.Find(c.frame);
        // Seven updates, the length of "in", reach the hand-over exactly; one more would already
        // have started the pulse.
        for (int i = 0; i < 7; ++i)
            tree.root.UpdateTree();
        ASSERT_STREQ(tree.root.GetCurrentClip()->name, "pick");
        EXPECT_EQ(tree.root.GetAnimationFrame(), 0);
        EXPECT_FLOAT_EQ(frame->GetWidth(), c.width);
        EXPECT_FLOAT_EQ(frame->GetHeight(), c.height);
        tree.root.UpdateTree();   // the pulse goes on from there, growing
        EXPECT_GT(frame->GetWidth(), c.width);
        // One frame may add less than half a unit: the level button must lie between 276 and
        // 276.5, which tells a slow pulse from a jump.
        EXPECT_LT(frame->GetWidth(), c.width + 0.5f);
    }
}

TEST(SetupWidgetClips, ThePopupsOpenFromNothingAndCloseDownwards)
{
    PartTree tree({"ItemList", "ItemList/Bg", "ItemList/Bg/Contents", "ItemList/Mask"});
    tree.root.SetAnimationList(MatchSettingPopUpClips());
    game_UIObject* bg = tree.Find("ItemList/Bg");
    game_UIObject* contents = tree.Find("ItemList/Bg/Contents");
    tree.root.ApplyAnimationFrameByName("open", 0);
    EXPECT_FLOAT_EQ(bg->GetPropertyValue(kPropScaleX), 0.0f);
    EXPECT_FLOAT_EQ(contents->GetPropertyValue(kPropPositionY), -10.667f);
    // One frame before the end the window is slightly too large, 1.02, and it settles to 1 on
    // frame 8, the clip's last.
    tree.root.ApplyAnimationFrameByName("open", 7);
    EXPECT_FLOAT_EQ(bg->GetPropertyValue(kPropScaleY), 1.02f);
    tree.root.ApplyAnimationFrameByName("open", 8);
    EXPECT_FLOAT_EQ(bg->GetPropertyValue(kPropScaleX), 1.0f);
    EXPECT_FLOAT_EQ(tree.Find("ItemList/Mask")->GetPropertyValue(kPropColorA), 1.0f);
    // Frame 7 is the whole length of "close", so this is the pose it ends on: moved by 53.333 and
    // fully transparent.
    tree.root.ApplyAnimationFrameByName("close", 7);
    EXPECT_FLOAT_EQ(bg->GetPropertyValue(kPropPositionY), 53.333f);
    EXPECT_FLOAT_EQ(bg->GetPropertyValue(kPropColorA), 0.0f);
    // The two popups' tables are alike but each widget has its own.
    EXPECT_NE(MatchSettingPopUpClips().clips, PlayerNoticePopUpClips().clips);
    // Compares 32 bytes and not just the text, so whatever follows the terminator of "open" has to
    // be equal as well.
    EXPECT_EQ(std::memcmp(MatchSettingPopUpClips().clips[0].name, PlayerNoticePopUpClips().clips[0].name, 32), 0);
}

} // namespace
