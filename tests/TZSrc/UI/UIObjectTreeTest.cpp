// The UI node tree: attaching, path lookup, placement through anchors and pivots, colour
// and alpha down the tree, and the row, column and flow layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_UIObject.h"
#include "platform/Math.h"

namespace {

using namespace Scene::Common::UI;
namespace m = plat::math;

// Remembers what the tree handed it in its last draw.
class Probe : public game_UIObject {
public:
    void Draw(const m::Matrix& drawnWorld, uint32_t drawnColour) override
    {
        world = drawnWorld;
        colour = drawnColour;
        ++draws;
    }
    m::Vec2 Corner(float x, float y) const { return m::TransformCoord(m::Vec2{x, y}, world); }

    m::Matrix world;
    uint32_t colour = 0;
    int draws = 0;
};

TEST(UIObjectTree, SeventeenthChildIsNotAttached)
{
    game_UIObject root;
    std::vector<game_UIObject> children(17);
    for (auto& child : children)
        root.AddChild(&child);
    EXPECT_EQ(root.GetChildCount(), 16u);
    EXPECT_EQ(children[15].GetParent(), &root);
    EXPECT_EQ(children[16].GetParent(), nullptr);
    root.AddChild(nullptr);
    EXPECT_EQ(root.GetChildCount(), 16u);

    root.RemoveAllChildren();
    EXPECT_EQ(root.GetChildCount(), 0u);
    EXPECT_EQ(children[0].GetParent(), nullptr);
}

TEST(UIObjectTree, InitializeKeepsTheFormerChildrensParentPointers)
{
    game_UIObject root, child;
    root.SetName("keep", 7);
    root.AddChild(&child);
    root.Initialize(false);
    EXPECT_EQ(root.GetChildCount(), 0u);
    EXPECT_EQ(child.GetParent(), &root);
    EXPECT_STREQ(root.GetName(), "keep");
    EXPECT_EQ(root.GetId(), 7);
    root.Initialize(true);
    EXPECT_STREQ(root.GetName(), "");
    EXPECT_EQ(root.GetId(), 0);
}

// Initialize brings a used node back to a fresh one: visible, the transform and colour of a
// new node in both the current and the saved block, no depth, layer, clip table or flags; a
// nine-slice sprite also forgets its image and its slice words.
TEST(UIObjectTree, InitializeResetsTheTransformTheSavedBlockAndTheClips)
{
    static const UIClipKey keys[] = {{"root", kPropPositionX, 10, kValueNormal, 5.0f, nullptr}};
    static const UIClipDef clips[] = {{"move", "", false, keys, 1}};
    game_UIObject parent, node;
    parent.AddChild(&node);
    node.SetActive(false);
    node.SetPosition(12.0f, 34.0f);
    node.SetScale(2.0f, 3.0f);
    node.SetPropertyValue(kPropRotation, 1.5f);
    node.SetAnchor(0.0f, 1.0f);
    node.SetPivot(1.0f, 0.0f);
    node.SetSize(64.0f, 32.0f);
    node.SetColour(0x80102030u);
    node.SaveState(false);
    node.SetDepth(0.25f, 140, false);
    node.SetFlags(game_UIObject::kFlagNoPath, false);
    node.SetAnimationTable(clips, 1);
    ASSERT_TRUE(node.PlayAnimation("move"));

    node.Initialize(false);
    EXPECT_EQ(node.GetParent(), nullptr);
    EXPECT_TRUE(node.IsActive());
    const float fresh[kUIPropertyCount] = {0, 0, 1, 1, 0, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1, 1, 1, 0, 0};
    for (int32_t p = 0; p < kUIPropertyCount; ++p) {
        EXPECT_FLOAT_EQ(node.GetPropertyValue(p), fresh[p]) << "property " << p;
        EXPECT_FLOAT_EQ(node.GetSavedValue(p), fresh[p]) << "saved property " << p;
    }
    EXPECT_EQ(node.GetFlags(), 0u);
    EXPECT_EQ(node.GetDepth(), 0.0f);
    EXPECT_EQ(node.GetLayer(), 0);
    EXPECT_EQ(node.GetCurrentClip(), nullptr);
    EXPECT_EQ(node.FindAnimation("move"), nullptr) << "the clip table is gone";
    EXPECT_FALSE(node.IsAnimationPlaying());

    game_SliceSprite slice;
    slice.SetImageHandle(7);
    slice.SetStretchRegion(1.0f, 2.0f, 3.0f, 4.0f);
    slice.SetDrawWord(5);
    slice.SetDrawModeWord(6);
    slice.Initialize(true);
    EXPECT_EQ(slice.GetImageHandle(), -1);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(slice.GetStretchRegion()[i], 0.0f) << i;
}

struct PathCase {
    const char* path;
    bool allowRoot;
    const char* expected;   // name of the node found, or null
};

TEST(UIObjectTree, FindByPath)
{
    game_UIObject widget, frame, label, hidden, inner;
    widget.SetName("button", 0);
    frame.SetName("frame", 0);
    label.SetName("label", 0);
    hidden.SetName("hidden", 0);
    inner.SetName("inner", 0);
    widget.AddChild(&frame);
    widget.AddChild(&hidden);
    frame.AddChild(&label);
    hidden.AddChild(&inner);
    hidden.SetFlags(game_UIObject::kFlagNoPath, false);

    const PathCase cases[] = {
        {"root", true, "button"},
        {"root", false, nullptr},          // "root" only at the top
        {"button", false, "button"},       // the node's own name
        {"root/frame", true, "frame"},
        {"root/frame/label", true, "label"},
        {"button/frame/label", false, "label"},
        {"root/", true, nullptr},          // the prefix with nothing after it
        {"button/", false, nullptr},
        {"root/hidden", true, nullptr},    // flag bit 0 hides a node from paths
        {"root/hidden/inner", true, nullptr},
        {"root/label", true, nullptr},     // not a direct child
        {"frame/root", true, nullptr},
        {nullptr, true, nullptr},
    };
    for (const PathCase& c : cases) {
        game_UIObject* found = widget.FindByPath(c.path, c.allowRoot);
        const std::string label_ = std::string(c.path ? c.path : "(null)") + (c.allowRoot ? " allowRoot" : "");
        if (c.expected) {
            ASSERT_NE(found, nullptr) << label_;
            EXPECT_STREQ(found->GetName(), c.expected) << label_;
        } else {
            EXPECT_EQ(found, nullptr) << label_;
        }
    }

    // A node really named "root" is found by its name without allowRoot.
    game_UIObject named;
    named.SetName("root", 0);
    EXPECT_EQ(named.FindByPath("root", false), &named);
}

TEST(UIObjectTree, LongNamesAreCutAndMatchOnlyByTheirFirst31Characters)
{
    const std::string forty(40, 'n');
    game_UIObject root, child;
    child.SetName(forty.c_str(), 3);
    root.AddChild(&child);
    EXPECT_EQ(std::string(child.GetName()), forty.substr(0, 31));
    EXPECT_EQ(root.FindByPath(("root/" + forty).c_str(), true), nullptr);
    EXPECT_EQ(root.FindByPath(("root/" + forty.substr(0, 31)).c_str(), true), &child);
}

TEST(UIObjectTree, RecursiveRestoreSkipsNodesHiddenFromPaths)
{
    game_UIObject root, shown, hidden;
    root.AddChild(&shown);
    root.AddChild(&hidden);
    hidden.SetFlags(game_UIObject::kFlagNoPath, false);
    root.SaveState(true);
    shown.SetPosition(5, 5);
    hidden.SetPosition(7, 7);
    root.RestoreState(true);
    EXPECT_EQ(shown.GetPropertyValue(kPropPositionX), 0.0f);
    EXPECT_EQ(hidden.GetPropertyValue(kPropPositionX), 7.0f);
}

TEST(UIObjectTree, DefaultAnchorAndPivotCentreAChildOnItsParent)
{
    game_UIObject root;
    Probe child;
    root.SetSize(200, 100);
    root.SetAnchor(0, 0);
    root.SetPivot(0, 0);
    child.SetSize(20, 10);
    root.AddChild(&child);
    const m::Vec2 at{300, 50};
    root.DrawTreeAt(&at, nullptr, 0, 1.0f);
    ASSERT_EQ(child.draws, 1);
    const m::Vec2 topLeft = child.Corner(0, 0), bottomRight = child.Corner(20, 10);
    EXPECT_FLOAT_EQ(topLeft.x, 300 + 90);
    EXPECT_FLOAT_EQ(topLeft.y, 50 + 45);
    EXPECT_FLOAT_EQ(bottomRight.x, 300 + 110);
    EXPECT_FLOAT_EQ(bottomRight.y, 50 + 55);

    // Anchor and pivot (0, 0): the top-left corners meet.
    child.SetAnchor(0, 0);
    child.SetPivot(0, 0);
    root.DrawTreeAt(&at, nullptr, 0, 1.0f);
    EXPECT_FLOAT_EQ(child.Corner(0, 0).x, 300);
    EXPECT_FLOAT_EQ(child.Corner(0, 0).y, 50);

    // Anchor (1, 1), pivot (1, 1), position (-4, -6): bottom-right corner inset.
    child.SetAnchor(1, 1);
    child.SetPivot(1, 1);
    child.SetPosition(-4, -6);
    root.DrawTreeAt(&at, nullptr, 0, 1.0f);
    EXPECT_FLOAT_EQ(child.Corner(20, 10).x, 300 + 200 - 4);
    EXPECT_FLOAT_EQ(child.Corner(20, 10).y, 50 + 100 - 6);
}

TEST(UIObjectTree, ScaleAndRotationTurnAboutThePivot)
{
    Probe node;
    node.SetSize(40, 20);
    node.SetScale(2, 2);
    node.SetPropertyValue(kPropRotation, 90);
    node.SetPosition(100, 100);
    node.DrawTree(nullptr, 1.0f);
    // The pivot (the centre) stays at the position.
    const m::Vec2 centre = node.Corner(20, 10);
    EXPECT_NEAR(centre.x, 100, 1e-4);
    EXPECT_NEAR(centre.y, 100, 1e-4);
    // Row-vector rotation by +90 degrees takes +x to +y: the right edge's middle, 40
    // scaled units right of the centre, ends below it.
    const m::Vec2 right = node.Corner(40, 10);
    EXPECT_NEAR(right.x, 100, 1e-4);
    EXPECT_NEAR(right.y, 140, 1e-4);
}

TEST(UIObjectTree, AlphaIsMultipliedDownTheTreeAndColoursStayTheNodesOwn)
{
    game_UIObject root;
    Probe child;
    root.SetColour(0xFF102030);
    child.SetColour(0x80C08040);
    child.SetPropertyValue(kPropColorA, 0.5f);
    root.AddChild(&child);
    root.DrawTreeAt(nullptr, nullptr, 0, 0.5f);
    // 0.5 x 0.5 x 255 = 63.75, truncated.
    EXPECT_EQ(child.colour, 0x3FC08040u);
}

TEST(UIObjectTree, PackedChannelsAreTruncatedAndClamped)
{
    EXPECT_EQ(PackUIColour(1.0f, 0.5f, 0.0f, 1.0f), 0xFF7F00FFu);
    EXPECT_EQ(PackUIColour(2.0f, -1.0f, 0.999f, 0.0039f), 0xFF00FE00u);
}

TEST(UIObjectTree, AnInactiveNodeHidesAndFreezesItsSubtree)
{
    static const UIClipKey kKeys[] = {{"root", kPropPositionX, 10, kValueNormal, 100.0f, nullptr}};
    static const UIClipDef kClip[] = {{"move", "", false, kKeys, 1}};
    game_UIObject root;
    Probe child;
    root.AddChild(&child);
    child.SetAnimationTable(kClip, 1);
    ASSERT_TRUE(child.PlayAnimation("move"));
    root.UpdateTree();
    EXPECT_EQ(child.GetAnimationFrame(), 1);
    root.SetActive(false);
    root.UpdateTree();
    root.DrawTree(nullptr, 1.0f);
    EXPECT_EQ(child.GetAnimationFrame(), 1);
    EXPECT_EQ(child.draws, 0);
}

TEST(UIObjectTree, GeometryHelpers)
{
    game_UIObject node;
    node.SetSize(40, 20);
    node.SetPosition(10, 10);
    node.SetPivot(0.25f, 0.5f);
    const game_UIObject::Rect r = node.GetRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
    const UIPoint p = GetUIObjectPoint(node, 1, 1);
    EXPECT_FLOAT_EQ(p.x, 40);
    EXPECT_FLOAT_EQ(p.y, 20);
    const game_UIObject::Rect u = UnionRect({0, 0, 10, 10}, {-5, 4, 10, 20});
    EXPECT_FLOAT_EQ(u.x, -5);
    EXPECT_FLOAT_EQ(u.y, 0);
    EXPECT_FLOAT_EQ(u.width, 15);
    EXPECT_FLOAT_EQ(u.height, 24);
    EXPECT_EQ(node.GetPropertyValue(15), 0.0f);
    node.SetPropertyValue(15, 9.0f);   // out of range writes nothing
    EXPECT_EQ(node.GetPropertyValue(-1), 0.0f);
}

TEST(UIObjectTree, RowLayoutCentresOnTheAnchorAndNullEntriesCountOnlyInTheSpacings)
{
    game_UIObject a, b;
    a.SetSize(40, 10);
    b.SetSize(20, 30);
    const UIObjectList list = {&a, nullptr, &b};
    const UIPoint size = MeasureUIObjectsRow(list, 5, false);
    EXPECT_FLOAT_EQ(size.x, 40 + 20 + 2 * 5);
    EXPECT_FLOAT_EQ(size.y, 30);

    LayoutUIObjectsInRow(list, 5, {0.5f, 0.5f}, 0.5f, false);
    // The null entry's spacing widens the total to 70, so the row starts at -35, but the
    // cursor only moves over the nodes: a's centre at -15, b right after one gap.
    EXPECT_FLOAT_EQ(a.GetPropertyValue(kPropPositionX), -35 + 20);
    EXPECT_FLOAT_EQ(b.GetPropertyValue(kPropPositionX), -35 + 40 + 5 + 10);
    // Across: top = -15; a is centred in the 30 high row.
    EXPECT_FLOAT_EQ(a.GetPropertyValue(kPropPositionY), -15 + 5 + 10);
    EXPECT_FLOAT_EQ(b.GetPropertyValue(kPropPositionY), 0);
    // The placed positions are saved.
    EXPECT_FLOAT_EQ(a.GetSavedValue(kPropPositionX), -15);

    EXPECT_FLOAT_EQ(MeasureUIObjectsRow({}, 5, false).x, 0);
    EXPECT_FLOAT_EQ(MeasureUIObjectsColumn({}, 5, false).y, 0);
}

TEST(UIObjectTree, ColumnLayoutScalesAlongButAlignsWithTheUnscaledWidth)
{
    game_UIObject a, b;
    a.SetSize(40, 10);
    a.SetScale(2, 2);
    b.SetSize(20, 30);
    const UIObjectList list = {&a, &b};
    const UIPoint size = MeasureUIObjectsColumn(list, 0, true);
    EXPECT_FLOAT_EQ(size.x, 80);
    EXPECT_FLOAT_EQ(size.y, 50);
    LayoutUIObjectsInColumn(list, 0, {0, 0}, 0, true);
    EXPECT_FLOAT_EQ(a.GetPropertyValue(kPropPositionY), 10);   // pivot 0.5 of its scaled 20
    EXPECT_FLOAT_EQ(b.GetPropertyValue(kPropPositionY), 20 + 15);
    EXPECT_FLOAT_EQ(a.GetPropertyValue(kPropPositionX), 20);   // pivot 0.5 of its own 40
    EXPECT_FLOAT_EQ(b.GetPropertyValue(kPropPositionX), 10);
}

TEST(UIObjectTree, FlowWrapsAndGivesAnOverwideNodeALineOfItsOwn)
{
    game_UIObject a, b, c, wide;
    a.SetSize(30, 10);
    b.SetSize(30, 12);
    c.SetSize(30, 8);
    wide.SetSize(100, 5);
    UIPoint size{};
    std::vector<int32_t> counts;
    std::vector<UIPoint> lines;
    MeasureUIObjectsFlow(&size, {&a, nullptr, &b, &wide, &c}, 70, {0, 0}, &counts, &lines, false);
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 1, 1}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].x, 60);
    EXPECT_FLOAT_EQ(lines[0].y, 12);
    EXPECT_FLOAT_EQ(size.x, 100);
    EXPECT_FLOAT_EQ(size.y, 12 + 5 + 8);

    // Spacing enters between neighbours and between lines.
    MeasureUIObjectsFlow(&size, {&a, &b, &c}, 70, {5, 2}, nullptr, nullptr, false);
    EXPECT_FLOAT_EQ(size.x, 65);
    EXPECT_FLOAT_EQ(size.y, 12 + 2 + 8);
}

} // namespace
