// The story staff roll's line nodes, its node manager and its screen: each kind of line set
// up from its style (colours, pivots, offsets, minimum height, the sandwich's icons); the
// layout and scroll of a block and of the last line; the pools' limits, reported once a
// block; the screen's layout and layers, the skip input, and the story UI manager that
// makes one screen for every file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Adv/AdvUIManager.h"
#include "TZSrc/Adv/UI/AdvChapterTitle.h"
#include "TZSrc/Adv/UI/AdvStaffrollDataManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollNodeManager.h"
#include "TZSrc/Adv/UI/AdvStaffrollNodes.h"
#include "TZSrc/Adv/UI/AdvStaffrollUI.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_Sprite.h"
#include "platform/Math.h"
#include "support/MemoryImage.h"
#include "support/ReportFolder.h"

namespace {

using namespace Scene::Adv::UI::Staffroll;
using Scene::Adv::UI::AdvStaffrollUI;
using Scene::Adv::UI::kAdvDesignScale;
using namespace Scene::Common::UI;

// Builds one line as the loaded data would hold it. A colour of exactly 0 means the line has none
// of its own, so the node takes the style's colour; other values win over the style, even with
// alpha 0, as 0x00FFFFFF shows below. The spacing is in design units and is added after the line,
// before the next one.
StaffrollNodeData MakeLine(int32_t type, const char* first = "", uint32_t colour = 0, int32_t spacing = 0,
                           const char* second = "", uint32_t secondColour = 0)
{
    StaffrollNodeData line;
    // Zeroing comes first because strncpy adds no terminator when an id fills all 31 characters;
    // the zero behind it is then the one left by this call. It also leaves every field not set
    // below at 0.
    std::memset(&line, 0, sizeof line);
    line.type = type;
    line.spacing = spacing;
    std::strncpy(line.first.textId, first, 31);
    line.first.colour = colour;
    std::strncpy(line.second.textId, second, 31);
    line.second.colour = secondColour;
    return line;
}

// The story engine with images of known sizes in its index, on a recording renderer.
class StaffrollSuite : public ::testing::Test {
protected:
    // The managers are process-wide singletons, so each test sets them up afresh. The engine is
    // created last and goes first in TearDown, which keeps the renderer and the texture lists in
    // place for its whole life.
    void SetUp() override
    {
        RenderCommandBuffer::GetInstance()->Init(0x40000);
        TextureListManager::GetInstance()->Init(16);
        advlib::CreateAdvEngine();
    }
    void TearDown() override
    {
        advlib::DestroyAdvEngine();
        // Without this the images added by one test would still be in the manager when the next
        // one starts.
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
    }
    // Makes an image in memory and enters it in the engine's index by name, which is how the nodes
    // find their pictures. The engine must exist already. The handle is returned so that a test
    // can compare it with the one a sprite ends up with.
    static int32_t AddImage(const char* name, int32_t w, int32_t h)
    {
        const int32_t handle = test_support::AddMemoryImageList(w, h, false);
        advlib::GetAdvEngine()->RegisterImage(handle, -1, name);
        return handle;
    }
};

using StaffrollNodes = StaffrollSuite;

TEST_F(StaffrollNodes, TextLinesTakeTheirStylesColourPivotOffsetScaleAndAtLeastARowsHeight)
{
    StaffrollCommonParam style;
    style.row1 = {{30, 0xFF102030u}, 1.5f};
    style.row1L = {{-300, 0xFF405060u}, 0.5f};
    // Row1 has its pivot in the middle (0.5) and Row1_L at its left edge (0), so the same offset
    // means the centre of one and the start of the other. The last two cases give the line a
    // colour of its own; the first two leave it at 0 and expect the style's.
    const struct {
        const char* name;
        StaffrollNodeData line;
        float pivotX, offsetX, scale;
        uint32_t colour;
    } cases[] = {
        {"Row1 centred on its offset in the style's colour", MakeLine(kNodeRow1, "Missing_Id"), 0.5f, 30.0f, 1.5f,
         0xFF102030u},
        {"Row1_L starting at its offset", MakeLine(kNodeRow1L, ""), 0.0f, -300.0f, 0.5f, 0xFF405060u},
        {"a colour of its own", MakeLine(kNodeRow1, "x", 0xFF00FF00u), 0.5f, 30.0f, 1.5f, 0xFF00FF00u},
        {"a transparent colour is used as it is", MakeLine(kNodeRow1L, "x", 0x00FFFFFFu), 0.0f, -300.0f, 0.5f,
         0x00FFFFFFu},
    };
    TextNode node;
    node.Build();
    // One node goes through all the cases, as a pooled node does, so Setup has to overwrite
    // whatever the line before left behind. The third case, for instance, must bring the pivot
    // back from 0 to 0.5 and the scale from 0.5 to 1.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node.Setup(style, c.line);
        const game_LocalizedText& text = node.GetText();
        EXPECT_STREQ(text.GetTextID(), c.line.first.textId);
        EXPECT_FLOAT_EQ(text.GetPropertyValue(kPropPivotX), c.pivotX);
        EXPECT_FLOAT_EQ(text.GetPropertyValue(kPropPivotY), 0.5f);
        // Offsets are written in design units and placed in screen units: 30 becomes about 20 with
        // a scale of roughly two thirds. The text's scale factor is not converted.
        EXPECT_FLOAT_EQ(text.GetPropertyValue(kPropPositionX), c.offsetX * kAdvDesignScale);
        EXPECT_FLOAT_EQ(text.GetPropertyValue(kPropScaleY), c.scale);
        // The four channels are stored as floats from 0 to 1. Packing them again gives one ARGB
        // value to compare: 0xFF102030 is alpha FF, red 10, green 20, blue 30.
        EXPECT_EQ(PackUIColour(text.GetPropertyValue(kPropColorA), text.GetPropertyValue(kPropColorR),
                               text.GetPropertyValue(kPropColorG), text.GetPropertyValue(kPropColorB)),
                  c.colour);
        EXPECT_GE(text.GetHeight(), kMinTextHeight) << "a short or empty line still takes 40 design";
        // The saved values must follow the set-up as well as the current ones; otherwise going
        // back to the rest pose would bring back the line the node showed earlier.
        EXPECT_FLOAT_EQ(text.GetSavedValue(kPropPivotX), c.pivotX) << "the set-up is the rest pose";
    }
    node.Setup(style, MakeLine(kNodeRow1, ""));
    // 40 design units times the scale. The layout tests below rest on this height: cut to a whole
    // number it is the 26 by which rows follow each other.
    EXPECT_FLOAT_EQ(node.GetText().GetHeight(), 26.66668f);
}

TEST_F(StaffrollNodes, PairLinesCentreBothTextsOrMeetAtTheirOffsetsInAContainerAsLargeAsBoth)
{
    StaffrollCommonParam style;
    // The two kinds get different offsets, colours and scales, so a node that read the wrong style
    // would fail on each of them.
    style.row2 = {{-200, 0xFF111111u}, {200, 0xFF222222u}, 2.0f};
    style.row2RL = {{-20, 0xFF333333u}, {20, 0xFF444444u}, 1.0f};
    WTextNode node;
    node.Build();
    ASSERT_EQ(node.GetUIObject().GetChildCount(), 2u);
    EXPECT_EQ(node.GetUIObject().GetChild(0), &node.GetLeft());

    // The left text has colour 0 and takes the style's 0x11 red, while the right text brings its
    // own green. The choice is made for each text separately, not for the line as a whole.
    node.Setup(style, MakeLine(kNodeRow2, "l", 0, 0, "r", 0xFF00FF00u));
    EXPECT_FLOAT_EQ(node.GetLeft().GetPropertyValue(kPropPivotX), 0.5f);
    EXPECT_FLOAT_EQ(node.GetRight().GetPropertyValue(kPropPivotX), 0.5f);
    EXPECT_FLOAT_EQ(node.GetLeft().GetPropertyValue(kPropPositionX), -200.0f * kAdvDesignScale);
    EXPECT_FLOAT_EQ(node.GetRight().GetPropertyValue(kPropPositionX), 200.0f * kAdvDesignScale);
    EXPECT_FLOAT_EQ(node.GetLeft().GetPropertyValue(kPropColorR), float(0x11) / 255.0f);
    EXPECT_FLOAT_EQ(node.GetRight().GetPropertyValue(kPropColorG), 1.0f) << "its own colour";
    EXPECT_FLOAT_EQ(node.GetRight().GetPropertyValue(kPropColorR), 0.0f);
    // The container takes the size of the box around both texts. With centres at about -133 and
    // 133, that is the 267 between them plus half of each text's width.
    const game_UIObject::Rect both = UnionRect(node.GetLeft().GetRect(), node.GetRight().GetRect());
    EXPECT_FLOAT_EQ(node.GetUIObject().GetWidth(), both.width);
    EXPECT_FLOAT_EQ(node.GetUIObject().GetHeight(), both.height);
    EXPECT_GE(node.GetUIObject().GetHeight(), kMinTextHeight);
    // For a pair the scale sits on the container, so it enlarges the texts and the distance
    // between them together. A single text line carries its scale on the text itself.
    EXPECT_FLOAT_EQ(node.GetUIObject().GetPropertyValue(kPropScaleX), 2.0f);

    // The same node changes kind here, so the pivots and the scale of 2 from the Row2 line must
    // all be replaced.
    node.Setup(style, MakeLine(kNodeRow2RL, "l", 0, 0, "r"));
    EXPECT_FLOAT_EQ(node.GetLeft().GetPropertyValue(kPropPivotX), 1.0f) << "the left text ends at its offset";
    EXPECT_FLOAT_EQ(node.GetRight().GetPropertyValue(kPropPivotX), 0.0f) << "the right one starts at its own";
    EXPECT_FLOAT_EQ(node.GetLeft().GetPropertyValue(kPropPositionX), -20.0f * kAdvDesignScale);
    EXPECT_FLOAT_EQ(node.GetRight().GetPropertyValue(kPropColorR), float(0x44) / 255.0f);
    EXPECT_FLOAT_EQ(node.GetUIObject().GetPropertyValue(kPropScaleX), 1.0f);
}

TEST_F(StaffrollNodes, ImageLinesDropTheExtensionAndKeepTheirSizeForAnUnknownPicture)
{
    // The index holds the bare name, whereas the line below asks for "Credit_Logo.a.png". Cutting
    // at the last dot would leave "Credit_Logo.a", which is not in the index.
    const int32_t logo = AddImage("Credit_Logo", 90, 30);
    ImageNode node;
    node.Build();
    node.Setup({}, MakeLine(kNodeImage, "Credit_Logo.a.png"));
    EXPECT_EQ(node.GetSprite().GetImageHandle(), logo) << "everything from the first dot is dropped";
    EXPECT_FLOAT_EQ(node.GetSprite().GetWidth(), 90.0f);
    EXPECT_FLOAT_EQ(node.GetSprite().GetHeight(), 30.0f);
    // The handle is cleared to -1, so the old logo is not drawn, but the size stays at 90 x 30. An
    // unknown picture can therefore take a different height depending on what the node showed
    // before.
    node.Setup({}, MakeLine(kNodeImage, "Credit_Missing"));
    EXPECT_EQ(node.GetSprite().GetImageHandle(), -1);
    EXPECT_FLOAT_EQ(node.GetSprite().GetHeight(), 30.0f) << "a pooled node keeps the line it showed before";
    ImageNode fresh;
    // This node has never held a picture, so there is no earlier size to keep and the height
    // remains 0.
    fresh.Setup({}, MakeLine(kNodeImage, "Credit_Missing"));
    EXPECT_FLOAT_EQ(fresh.GetSprite().GetHeight(), 0.0f);
}

TEST_F(StaffrollNodes, SandwichIconsShareThePictureSizeAndTextColourAndTouchTheTextWithoutSpacing)
{
    // The icon is 18 high, less than the minimum text height of about 26.67, so in this test the
    // text decides the container's height.
    const int32_t icon = AddImage(kSandwichIconImage, 24, 18);
    StaffrollCommonParam style;
    style.row1Sandwiched.text = {60, 0xFF8080FFu};
    SandwichedTextNode node;
    node.Build();
    const game_UIObject& root = node.GetUIObject();
    ASSERT_EQ(root.GetChildCount(), 3u);
    EXPECT_EQ(root.GetChild(0), &node.GetText());
    EXPECT_EQ(root.GetChild(1), &node.GetLeftIcon());
    EXPECT_EQ(root.GetChild(2), &node.GetRightIcon());

    // With 0 the icons touch the text. With 30 design units, about 20 on screen, the container is
    // as wide as the text plus 24 + 20 + 20 + 24 = 88.
    for (const float gap : {0.0f, 30.0f}) {
        SCOPED_TRACE(gap);
        style.row1Sandwiched.spacingL = style.row1Sandwiched.spacingR = gap;
        node.Setup(style, MakeLine(kNodeRow1Sandwiched, "x"));
        const game_Sprite& left = node.GetLeftIcon();
        const game_Sprite& right = node.GetRightIcon();
        EXPECT_EQ(left.GetImageHandle(), icon);
        EXPECT_EQ(right.GetImageHandle(), icon);
        EXPECT_FLOAT_EQ(right.GetWidth(), 24.0f);
        EXPECT_FLOAT_EQ(right.GetHeight(), left.GetHeight());
        EXPECT_FLOAT_EQ(left.GetPropertyValue(kPropColorB), 1.0f);
        EXPECT_FLOAT_EQ(right.GetPropertyValue(kPropColorR), float(0x80) / 255.0f);
        EXPECT_FLOAT_EQ(root.GetPropertyValue(kPropPositionX), 60.0f * kAdvDesignScale);
        // Side by side from the container's left edge, in the container's frame (the
        // children's anchor is its centre).
        const float half = root.GetWidth() * 0.5f, g = gap * kAdvDesignScale;
        // These rectangles are measured from the container's centre, so adding half the width
        // turns them into distances from its left edge. The left icon must begin at 0 and the
        // right icon must end at the full width.
        const game_UIObject::Rect l = left.GetRect(), t = node.GetText().GetRect(), r = right.GetRect();
        EXPECT_NEAR(l.x + half, 0.0f, 1e-3f);
        EXPECT_NEAR(t.x - (l.x + l.width), g, 1e-3f);
        EXPECT_NEAR(r.x - (t.x + t.width), g, 1e-3f);
        EXPECT_NEAR(r.x + r.width - half, 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(root.GetWidth(), 24.0f + g + t.width + g + 24.0f);
        EXPECT_FLOAT_EQ(root.GetHeight(), std::max(18.0f, node.GetText().GetHeight()));
    }
}

// ---- the node manager ----

class StaffrollScroll : public StaffrollSuite {
protected:
    // googletest constructs the fixture's members before SetUp runs, so `nodes` exists before the
    // engine does. That is why the pools are filled here, after the base set-up, and not during
    // construction.
    void SetUp() override
    {
        StaffrollSuite::SetUp();
        nodes.FillPools();
        nodes.SetViewSize(AdvStaffrollNodeManager::kViewWidth, AdvStaffrollNodeManager::kViewHeight);
    }
    // Lines of "Row1" with these spacings; kept alive for the block.
    std::vector<const StaffrollNodeData*> Rows(const std::vector<int32_t>& spacings)
    {
        // Lists returned by an earlier call point into this vector and must not be used after the
        // next call.
        lines.clear();
        lines.reserve(spacings.size());
        for (int32_t s : spacings)
            lines.push_back(MakeLine(kNodeRow1, "", 0, s));
        // The pointers are taken in a second pass, once `lines` has its final size, because a
        // vector that grows moves its elements and would leave earlier pointers dangling.
        std::vector<const StaffrollNodeData*> list;
        for (const StaffrollNodeData& l : lines)
            list.push_back(&l);
        return list;
    }
    std::vector<int32_t> ActiveStarts() const
    {
        std::vector<int32_t> starts;
        for (UIObjectNode* node : nodes.GetActiveNodes())
            starts.push_back(node->startY);
        return starts;
    }
    // Steps until the scroll position reaches `position`.
    void StepTo(int32_t position)
    {
        // The check on the duration ends the loop when the position is never reached, since
        // updates past the last frame no longer advance the scroll. The position moves several
        // units a step, so it can stop beyond the one asked for.
        while (nodes.GetFrame() < nodes.GetDuration() && nodes.ScrollPosition() < position)
            nodes.Update();
    }

    AdvStaffrollNodeManager nodes;
    std::vector<StaffrollNodeData> lines;
};

TEST_F(StaffrollScroll, ThreeRowsLieAt0And26And62AndTheBlockScrollsFromBelowToAbove)
{
    // The 15 belongs to the second row, so it widens the gap before the third. In numbers: 15 x k
    // + 0.5 is 10.5, cut to 10, and 26 + 26 + 10 = 62.
    nodes.PlayBlock(Rows({0, 15, 0}), 100);
    ASSERT_EQ(nodes.GetEntryCount(), 3);
    EXPECT_EQ(nodes.GetEntry(0).startY, 0);
    EXPECT_EQ(nodes.GetEntry(1).startY, 26);
    EXPECT_EQ(nodes.GetEntry(2).startY, 62) << "26 + 26 + truncate(15 x k + 0.5) = 62";
    EXPECT_EQ(nodes.GetEntry(0).endY, 0 + 746) << "its top has left once the position passes 720 + 26";
    EXPECT_EQ(nodes.GetEntry(0).pool, nodes.PoolOf(kNodeRow1));
    EXPECT_EQ(nodes.GetScrollFrom(), 0);
    // The scroll ends when the bottom of the content reaches the top of the screen: 62 + 26 = 88
    // for the content, plus the screen's 720.
    EXPECT_EQ(nodes.GetScrollTo(), 720 + 88);
    EXPECT_EQ(nodes.GetDuration(), 100);
    // PlayBlock only lays the lines out; nodes are taken from the pools by Update, as the tops
    // come into view.
    EXPECT_TRUE(nodes.GetActiveNodes().empty());
    nodes.Update();
    // 808 units in 100 frames make 8.08 a step, and the position is cut to a whole number.
    EXPECT_EQ(nodes.ScrollPosition(), 8);
    EXPECT_EQ(ActiveStarts(), std::vector<int32_t>{0}) << "the first top entered in the first step";
    StepTo(63);
    EXPECT_EQ(ActiveStarts(), (std::vector<int32_t>{0, 26, 62}));
    StepTo(747);
    nodes.Update();   // a line leaves at the start of the step after its end has passed
    EXPECT_EQ(ActiveStarts(), (std::vector<int32_t>{26, 62})) << "the first line has passed the top";
    while (nodes.GetFrame() < nodes.GetDuration())
        nodes.Update();
    EXPECT_EQ(nodes.ScrollPosition(), 808);
    const std::vector<int32_t> last = ActiveStarts();
    for (int n = 0; n < 10; ++n)
        nodes.Update();
    EXPECT_EQ(ActiveStarts(), last) << "the lines stay where the scroll ended";
    EXPECT_EQ(nodes.GetFrame(), 100);
}

TEST_F(StaffrollScroll, NoFramesShowNothingAndANewBlockClearsTheOldAtOnce)
{
    // Zero and negative durations both end up as 0, so the scroll has no step in which a line
    // could enter.
    for (const int32_t frames : {0, -5}) {
        nodes.PlayBlock(Rows({0, 0}), frames);
        EXPECT_EQ(nodes.GetDuration(), 0);
        for (int n = 0; n < 5; ++n)
            nodes.Update();
        EXPECT_TRUE(nodes.GetActiveNodes().empty()) << frames;
    }
    nodes.PlayBlock(Rows({0, 0, 0}), 50);
    // All three tops (0, 26 and 52) have been passed by then, and no line has left yet, as the
    // first goes only after 746.
    StepTo(100);
    ASSERT_EQ(nodes.GetActiveNodes().size(), 3u);
    std::vector<StaffrollNodeData> other = {MakeLine(kNodeRow1L, "x")};
    nodes.PlayBlock({&other[0]}, 50);
    EXPECT_TRUE(nodes.GetActiveNodes().empty()) << "every line on screen goes at once";
    EXPECT_EQ(nodes.GetEntryCapacity(), 3) << "a smaller block keeps the array";
    nodes.Update();
    EXPECT_EQ(nodes.GetActiveNodes().size(), 1u) << "the new block starts from below the screen";
}

TEST_F(StaffrollScroll, LinesOfOneStepAppearInEntryOrderAndOneAtTheFinalPositionNever)
{
    // Spacing -40 (-26 after the scale) puts the next line's top on the same y: both enter
    // in one step.
    const std::vector<const StaffrollNodeData*> rows = Rows({-40, 0});
    // The list points into `lines`, so changing the element here changes what the block will read.
    // Two different kinds make it possible to tell which node came first.
    lines[0].type = kNodeRow1L;
    nodes.PlayBlock(rows, 10);
    ASSERT_EQ(nodes.GetEntry(1).startY, 0);
    nodes.Update();
    const std::vector<UIObjectNode*> active = nodes.GetActiveNodes();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->pool, nodes.PoolOf(kNodeRow1L));
    EXPECT_FLOAT_EQ(active[0]->GetUIObject().GetPropertyValue(kPropPivotX), 0.0f) << "entry order: the Row1_L first";
    EXPECT_FLOAT_EQ(active[0]->GetUIObject().GetPropertyValue(kPropPivotY), 0.0f) << "the top lies on the line's y";

    // A last spacing of -1120 (-746 after the scale) brings the final position back to the
    // second line's top: never picked.
    std::vector<StaffrollNodeData> two = {MakeLine(kNodeRow1, "", 0, 0), MakeLine(kNodeRow1, "", 0, -1120)};
    // The first top is 0 and the second 26. The content ends at 26 + 26 - 746 = -694, and 720 -
    // 694 gives a final position of 26, equal to the second top. A line enters only once the
    // position is beyond its top.
    nodes.PlayBlock({&two[0], &two[1]}, 30);
    EXPECT_EQ(nodes.GetScrollTo(), nodes.GetEntry(1).startY);
    int32_t shown = 0;
    while (nodes.GetFrame() < nodes.GetDuration()) {
        nodes.Update();
        // The largest count over the whole scroll is kept, so a second line showing for even a
        // single step would be noticed.
        shown = std::max(shown, int32_t(nodes.GetActiveNodes().size()));
    }
    EXPECT_EQ(shown, 1) << "the second line's top is at the final position";
}

TEST_F(StaffrollScroll, UnknownKindsTakeNoRoomAndThe33rdCloseRowFindsNoNodeReportedOnce)
{
    test_support::ReportFolder reports;
    std::vector<StaffrollNodeData> mixed = {MakeLine(kNodeRow1), MakeLine(kNodeUnknown, "", 0, 500), MakeLine(kNodeRow1)};
    // The unknown line and the null pointer get no entry, and the unknown line's spacing of 500 is
    // not added either, so the second known row still starts at 26.
    nodes.PlayBlock({&mixed[0], &mixed[1], nullptr, &mixed[2]}, 10);
    ASSERT_EQ(nodes.GetEntryCount(), 2);
    EXPECT_EQ(nodes.GetEntry(1).startY, 26);

    // 40 rows 3 apart (26 less 23): all of them on screen together.
    const std::vector<const StaffrollNodeData*> rows = Rows(std::vector<int32_t>(40, -36));
    nodes.PlayBlock(rows, 200);
    ASSERT_EQ(nodes.GetEntry(39).startY, 117);
    // At 130 all 40 tops have entered and none has reached its end at 746 or later, so 40 lines
    // compete for the 32 text nodes and 8 go without.
    StepTo(130);
    EXPECT_EQ(nodes.GetActiveNodes().size(), size_t(AdvStaffrollNodeManager::kTextNodes));
    while (nodes.GetFrame() < nodes.GetDuration())
        nodes.Update();
    const std::string log = reports.Log();
    const std::string message = "スタッフロールのUIパーツの予備が足りません。担当プログラマにご連絡ください。\n";
    EXPECT_EQ(log, message) << "one report for the block, not one a frame";
    nodes.PlayBlock(rows, 200);
    StepTo(130);
    // The log accumulates, so the second block's report follows the first. The full count of
    // active nodes after it also shows that the nodes of the earlier block went back to the pool.
    EXPECT_EQ(reports.Log(), message + message) << "a new block reports again";
    EXPECT_EQ(nodes.GetActiveNodes().size(), size_t(AdvStaffrollNodeManager::kTextNodes));
    nodes.Reset();
    EXPECT_TRUE(nodes.GetActiveNodes().empty());
    EXPECT_EQ(nodes.GetEntryCount(), 0);
    EXPECT_EQ(nodes.ScrollPosition(), 0);
}

TEST_F(StaffrollScroll, PoolsHoldEightThirtyTwoThirtyTwoAndEightNodes)
{
    const struct {
        int32_t type, count;
    } pools[] = {{kNodeImage, 8}, {kNodeRow1L, 32}, {kNodeRow2RL, 32}, {kNodeRow1Sandwiched, 8}};
    for (const auto& p : pools) {
        SCOPED_TRACE(p.type);
        EXPECT_EQ(nodes.PoolOf(p.type)->free.GetCount(), p.count);
    }
    // Row1 and Row1_L share one pool, and so do both pair kinds, so lines of either kind count
    // against the same 32 nodes.
    EXPECT_EQ(nodes.PoolOf(kNodeRow1), nodes.PoolOf(kNodeRow1L));
    EXPECT_EQ(nodes.PoolOf(kNodeRow2), nodes.PoolOf(kNodeRow2RL));
    EXPECT_EQ(nodes.PoolOf(kNodeUnknown), nullptr);
    nodes.FillPools();
    EXPECT_EQ(nodes.PoolOf(kNodeImage)->free.GetCount(), 8) << "filled once";
}

TEST_F(StaffrollScroll, TheLastLineStopsWithItsBandsMiddleAtItsPlaceOrNeverShowsWhenThatIsOffScreen)
{
    StaffrollCommonParam style;
    style.lastNodeStopY = 540;
    style.scrollAreaOffsetX = 90;
    nodes.SetStyle(style);
    // The spacing of 30 counts as part of the line's band: 26 for the text and 20 after it make
    // 46, whose middle is 23.
    const StaffrollNodeData last = MakeLine(kNodeRow1, "", 0, 30);
    nodes.ShowLastNode(&last, 60);
    ASSERT_EQ(nodes.GetEntryCount(), 1);
    // y = 26 + 20; the band's middle 540 x k below the top: 720 + 23 - 360.
    EXPECT_NEAR(nodes.GetScrollTo(), 720 + 23 - 360, 1);
    EXPECT_FLOAT_EQ(nodes.GetScrollOffsetX(), 0.0f) << "the last line is centred on the screen";
    while (nodes.GetFrame() < nodes.GetDuration())
        nodes.Update();
    ASSERT_EQ(nodes.GetActiveNodes().size(), 1u);
    const int32_t rest = nodes.ScrollPosition();
    nodes.Update();
    EXPECT_EQ(nodes.ScrollPosition(), rest) << "it stays at its place";
    EXPECT_EQ(nodes.GetActiveNodes().size(), 1u);

    nodes.PlayBlock({&last}, 10);
    EXPECT_FLOAT_EQ(nodes.GetScrollOffsetX(), 90.0f * kAdvDesignScale) << "a block takes the area's offset";

    // The stop is now far below the bottom edge, which makes the target position negative. The
    // line's top is at 0 and the position never gets beyond it, so no node is taken.
    style.lastNodeStopY = 100000;
    nodes.SetStyle(style);
    nodes.ShowLastNode(&last, 60);
    EXPECT_LE(nodes.GetScrollTo(), 0);
    while (nodes.GetFrame() < nodes.GetDuration())
        nodes.Update();
    EXPECT_TRUE(nodes.GetActiveNodes().empty()) << "a stop beyond the screen never shows the line";
    nodes.ShowLastNode(nullptr, 60);
    EXPECT_EQ(nodes.GetEntryCount(), 0);
}

TEST_F(StaffrollScroll, LinesAreDrawnFromTheAreasOriginAtTheirTopLessThePosition)
{
    nodes.PlayBlock(Rows({0}), 10);
    for (int n = 0; n < 3; ++n)
        nodes.Update();
    // The origin is the middle of the bottom edge of a 1280 x 720 screen. Lines start there and
    // move up as the position grows.
    const plat::math::Matrix origin = plat::math::Translation(640.0f, 720.0f, 0.0f);
    nodes.Draw(origin, 1.0f, 1.0f, 117);
    UIObjectNode* node = nodes.GetActiveNodes().at(0);
    EXPECT_EQ(node->GetUIObject().GetLayer(), 117);
    EXPECT_FLOAT_EQ(node->GetUIObject().GetDepth(), 1.0f);
}

// ---- the screen ----

// Story game services whose skip button (button 3 of the main pad) is triggered on demand.
struct SkipServices : advlib::AdvGameServices {
    SkipServices() { advlib::SetAdvGameServices(this); }
    ~SkipServices() override { advlib::SetAdvGameServices(nullptr); }
    bool IsKeyTrigger(int32_t, int32_t button, const char*) override { return pressed && button == 3; }
    void FadeOut(int32_t frames) override { fades.push_back(frames); }
    bool pressed = false;
    std::vector<int32_t> fades;
};

using StaffrollScreen = StaffrollSuite;

TEST_F(StaffrollScreen, InitializeLaysOutTheBackgroundMaskAndSkipGuideHiddenOnTheirLayers)
{
    AddImage("StaffRoll_Bg", 1280, 720);
    AdvStaffrollUI screen;
    // The calls are made in this order: pools first, then the layout, then the layers.
    screen.PreparePools();
    screen.Initialize(false);
    screen.SetLayers(117, 76);
    EXPECT_FALSE(screen.IsActive()) << "hidden until shown";
    ASSERT_EQ(screen.GetChildCount(), 3u);
    EXPECT_STREQ(screen.GetChild(0)->GetName(), "bg");
    EXPECT_STREQ(screen.GetChild(1)->GetName(), "overlay");
    EXPECT_STREQ(screen.GetChild(2)->GetName(), "skipbutton");
    // The screen's own size comes from the design size times the scale, hence the small excess
    // over 1280. The background takes its picture's exact width instead.
    EXPECT_FLOAT_EQ(screen.GetWidth(), 1280.0006f);
    EXPECT_FLOAT_EQ(screen.GetPropertyValue(kPropPositionY), 360.0002f);
    EXPECT_FLOAT_EQ(screen.GetBackground().GetWidth(), 1280.0f);
    EXPECT_EQ(screen.GetOverlay().GetImageHandle(), -1) << "a missing picture draws nothing";
    EXPECT_FLOAT_EQ(screen.GetOverlay().GetHeight(), 66.6667f);
    EXPECT_FLOAT_EQ(screen.GetOverlay().GetPropertyValue(kPropColorA), 170.0f / 255.0f);
    EXPECT_FLOAT_EQ(screen.GetOverlay().GetPropertyValue(kPropAnchorY), 1.0f);
    const game_GuideButton& skip = screen.GetSkipButton();
    // -30 design units from its anchor. With the pivot at the right edge, a wider button grows to
    // the left and keeps this margin.
    EXPECT_FLOAT_EQ(skip.GetPropertyValue(kPropPositionX), -20.00001f);
    EXPECT_FLOAT_EQ(skip.GetPropertyValue(kPropPivotX), 1.0f);
    EXPECT_GE(skip.GetWidth(), 160.0001f);
    EXPECT_EQ(screen.GetLayer(), 117);
    EXPECT_EQ(screen.GetOverlay().GetLayer(), 117);
    // The background goes on a layer of its own, while the mask shares layer 117 with the
    // scrolling lines.
    EXPECT_EQ(screen.GetBackground().GetLayer(), 76);
    EXPECT_FLOAT_EQ(screen.GetBackground().GetDepth(), 0.0f);
    EXPECT_EQ(screen.GetNodeLayer(), 117);
    EXPECT_FLOAT_EQ(screen.GetNodeDepth(), 1.0f);
}

TEST_F(StaffrollScreen, TheSkipInputStartsTheSkipFadeOnlyWhileTheScreenIsShown)
{
    SkipServices services;
    AdvStaffrollUI screen;
    screen.PreparePools();
    screen.Initialize(false);
    // The button is already held in this first update, so only the hidden state can be what stops
    // the skip.
    services.pressed = true;
    screen.UpdateTree();
    EXPECT_TRUE(services.fades.empty()) << "hidden: nothing";
    EXPECT_NE(advlib::GetAdvEngine()->GetState(), advlib::CAdvEngine::kStateSkipFadeOut);
    screen.SetActive(true);
    services.pressed = false;
    screen.UpdateTree();
    EXPECT_TRUE(services.fades.empty());
    services.pressed = true;
    screen.UpdateTree();
    EXPECT_EQ(services.fades.size(), 1u) << "shown: the skip fade, even with nothing scrolling";
    EXPECT_EQ(advlib::GetAdvEngine()->GetState(), advlib::CAdvEngine::kStateSkipFadeOut);
}

TEST_F(StaffrollScreen, TheUIManagerMakesOneScreenAndEveryFileReplacesTheData)
{
    test_support::ReportFolder reports;
    Scene::Adv::AdvUIManager manager;
    manager.Init();
    // Two plain rows make content 52 high, so the scroll covers 772 in the 20 frames used below.
    // The first step is 38.6, cut to 38, which is past both tops at 0 and 26.
    const std::string first = R"({"CallBlockList": [{"Name": "A", "NodeList": [{"Type": "Row1"}, {"Type": "Row1"}]}],
                                  "CommonParam": {"LastNodeStopY": 5}, "LastNode": {"Type": "Row1"}})";
    manager.StartStaffroll(first.data(), first.size());
    AdvStaffrollUI* screen = manager.GetStaffroll();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsActive());
    EXPECT_EQ(screen->GetLayer(), 117);
    ASSERT_TRUE(screen->PlayBlock("A", 20));
    EXPECT_FALSE(screen->PlayBlock("a", 20)) << "a block the file does not hold changes nothing";
    EXPECT_EQ(screen->GetNodes().GetEntryCount(), 2);
    screen->SetActive(true);
    manager.Update();
    EXPECT_EQ(screen->GetNodes().GetActiveNodes().size(), 2u) << "both tops entered in the first step of 38";
    manager.Draw();

    // The text is valid JSON, but its block list is a number. The file has to be refused as a
    // whole before the running screen is touched.
    const std::string refused = R"({"CallBlockList": 1})";
    manager.StartStaffroll(refused.data(), refused.size());
    EXPECT_NE(reports.Log().find("not loaded"), std::string::npos);
    EXPECT_EQ(screen->GetNodes().GetActiveNodes().size(), 2u) << "a refused file leaves the screen as it was";
    manager.Update();

    // This file has no "CommonParam", so the stop of 5 from the first file must go back to 0 and
    // not carry over. The block "A" must be gone too.
    const std::string second = R"({"CallBlockList": [{"Name": "B", "NodeList": []}], "LastNode": {"Type": "Row1"}})";
    manager.StartStaffroll(second.data(), second.size());
    EXPECT_EQ(manager.GetStaffroll(), screen) << "one screen for the manager";
    EXPECT_TRUE(screen->GetNodes().GetActiveNodes().empty()) << "the lines of the replaced file are gone";
    EXPECT_EQ(screen->GetNodes().GetEntryCount(), 0);
    EXPECT_EQ(screen->GetNodes().GetStyle().lastNodeStopY, 0);
    EXPECT_FALSE(screen->PlayBlock("A", 20));
    ASSERT_TRUE(screen->PlayBlock("B", 20));
    EXPECT_EQ(screen->GetNodes().GetScrollTo(), 720) << "an empty block scrolls the screen's height";
    // The last line replaces the empty block at once and comes from the second file, with the
    // duration given here.
    screen->ShowLastNode(30);
    EXPECT_EQ(screen->GetNodes().GetEntryCount(), 1);
    EXPECT_EQ(screen->GetNodes().GetDuration(), 30);
}

} // namespace
