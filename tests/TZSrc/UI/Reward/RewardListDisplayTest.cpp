// The reward list and resource displays: the reveal one item every 30 frames, the skip,
// the items' amounts, the resource panel's before/after pairs and the user-resource bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardWidgetSupport.h"
#include "TZSrc/UI/Reward/game_RewardResourceGetDisplay.h"
#include "TZSrc/UI/game_UserResource.h"

namespace {

using namespace Scene::Common::UI;

// Drives the reward item list, the resource rows and the user-resource bar directly, with no popup
// around them. The fixture registers the images the widgets measure and installs a key query that
// reads g_decide, so a test presses decide by raising the flag around one UpdateInput call. Time
// passes only when a test calls UpdateTree. Results are read from clip names, texts and node
// properties, and from Sounds(), which hands over the sounds logged since its last call and so
// starts empty again.
bool g_decide = false;
// Answers for button 1 alone and ignores the first argument, so a query for another button reads
// as not pressed even while g_decide is set.
bool DecideQuery(int32_t, int32_t button) { return g_decide && button == 1; }

class RewardListDisplay : public rewardtest::RewardWidgetTest {
protected:
    void SetUp() override
    {
        rewardtest::RewardWidgetTest::SetUp();
        // The number font and the icons, so that sizes are measured.
        AddImage("num_UserResource.hip", 128, 128, true);
        for (const char* icon : {"Common_FanIcon_02.hip", "Common_CoinIcon_02.hip", "Common_Ticket_Scout_02.hip",
                                 "Common_Ticket_Room_02.hip"})
            AddImage(icon, 96, 96, true);
        AddImage("Common_UserResource_Bg_01.hip", 256, 64, true);
        AddImage("Common_TriangleIcon_02.hip", 32, 32, true);
        g_decide = false;
        // The query is installed through a free function and outlives the fixture object, which is
        // why TearDown takes it out again before the base fixture is torn down.
        SetRewardDisplayKeyQuery(DecideQuery);
    }
    void TearDown() override
    {
        SetRewardDisplayKeyQuery(nullptr);
        rewardtest::RewardWidgetTest::TearDown();
    }
    // Gives the name of the clip the item is playing, or "" when there is none. The empty string
    // keeps the string comparisons, and the std::string built in the reveal loop, from receiving a
    // null pointer.
    static const char* ClipOf(game_RewardItemScrollElement* item)
    {
        const UIClipDef* clip = item->View().GetCurrentClip();
        return clip ? clip->name : "";
    }
};

// Counts reveal frames by hand: the item at index i must start its "in" clip on frame 30 * i, and
// the reveal must last 30 frames for each item, including the last.
TEST_F(RewardListDisplay, ItemsAreRevealedEvery30FramesAndTheRevealEndsAfterTheLast)
{
    // Three items fit the 400-unit view and leave the list where it is. Six overflow it, so the
    // reveal also has to bring the list to its end.
    struct Case {
        int32_t items;
        bool scrolls;
    } const cases[] = {{3, false}, {6, true}};
    for (const Case& c : cases) {
        game_RewardScrollView view;
        view.Setup({746.67f, 400.0f}, 10);
        view.AddHeader("Story_ScenarioClear");
        for (int32_t i = 0; i < c.items; ++i)
            view.AddItem("Common_TP", "Common_CoinIcon_02.hip", 100 * (i + 1), true);
        // Hiding comes before StartReveal: it puts the items into "prein", the clip from which the
        // loop below sees them change to "in".
        view.HideItems();
        EXPECT_EQ(view.GetState(), game_RewardScrollView::kHidden);
        for (game_RewardItemScrollElement* item : view.Items())
            EXPECT_STREQ(ClipOf(item), "prein");
        view.StartReveal();
        EXPECT_TRUE(view.IsRevealing());
        std::vector<int32_t> revealedAt;   // the reveal frame each item's "in" started on
        int32_t frame = 0;
        std::vector<bool> seen(size_t(c.items), false);
        // The first item starts with StartReveal itself, so it is entered here as frame 0 and the
        // loop looks only for the items after it.
        seen[0] = true;
        revealedAt.push_back(0);
        // The limit of 1000 ends the loop if the reveal never does. The longest case needs 180
        // frames.
        while (view.IsRevealing() && frame < 1000) {
            view.UpdateTree();
            // Counted before the clips are looked at, so a clip started by the first update
            // belongs to frame 1, not frame 0.
            ++frame;
            for (int32_t i = 0; i < c.items; ++i)
                if (!seen[size_t(i)] && std::string(ClipOf(view.Items()[size_t(i)])) == "in") {
                    seen[size_t(i)] = true;
                    revealedAt.push_back(frame);
                }
        }
        std::vector<int32_t> expected;
        for (int32_t i = 0; i < c.items; ++i)
            expected.push_back(30 * i);
        // For three items the starts are 0, 30 and 60 and the reveal ends at 90; for six the last
        // start is 150 and the end is 180.
        EXPECT_EQ(revealedAt, expected) << c.items << " items";
        EXPECT_EQ(frame, 30 * c.items) << c.items << " items";
        EXPECT_EQ(view.List().GetScrollStep(), 10.0f);
        if (c.scrolls) {
            EXPECT_TRUE(view.List().IsAtEnd()) << "the list eased to its end";
            EXPECT_FLOAT_EQ(view.List().GetScrollRatio(), 1.0f);
        } else {
            EXPECT_EQ(view.List().GetScrollRatio(), 0.0f);
        }
    }
}

// With no item to wait for, the reveal is busy after StartReveal but ends in one update, and the
// scroll position stays as it was.
TEST_F(RewardListDisplay, AListOfHeadersOnlyEndsItsRevealOnTheFirstUpdate)
{
    game_RewardScrollView view;
    view.Setup({746.67f, 400.0f}, 10);
    view.AddHeader("Story_ScenarioClear");
    view.AddHeader("Story_CompetitionClear");
    view.HideItems();
    view.StartReveal();
    EXPECT_TRUE(view.IsRevealing());
    const float scroll = view.List().GetScrollY();
    view.UpdateTree();
    EXPECT_FALSE(view.IsRevealing());
    EXPECT_EQ(view.List().GetScrollY(), scroll);
}

// The skip is handled in two steps: UpdateInput puts the items into their final pose and plays one
// sound, and the following UpdateTree ends the busy state.
TEST_F(RewardListDisplay, DecideDuringTheRevealStampsEveryItemWithTheConfirmSound)
{
    RewardDisplayList list;
    list.AddHeader("Story_ScenarioClear");
    for (int32_t i = 0; i < 4; ++i)
        list.AddItem("Common_TP", "Common_CoinIcon_02.hip", 10 + i);
    game_RewardResourceGetDisplay display;
    display.Initialize(false);
    display.SetData(list);
    display.Setup();
    display.HideItems();
    display.Start();
    EXPECT_TRUE(display.IsBusy());
    // Ten frames fall short of the 30 after which the second item would start, so three of the
    // four items are still hidden when decide arrives.
    for (int32_t i = 0; i < 10; ++i) {
        display.UpdateInput(0);
        display.UpdateTree();
    }
    EXPECT_TRUE(Sounds().empty());
    g_decide = true;
    // The flag is up for this one call, so a single se000 is expected however many items are
    // stamped.
    display.UpdateInput(0);
    g_decide = false;
    EXPECT_EQ(Sounds(), std::vector<std::string>{"se000"});
    // This covers the items whose reveal had not started: they too must go to "idle" with the
    // stamp showing, without passing through "in".
    for (game_RewardItemScrollElement* item : display.ScrollView().Items()) {
        EXPECT_STREQ(ClipOf(item), "idle");
        EXPECT_TRUE(item->View().stamp.IsActive());
        EXPECT_EQ(item->View().stamp.GetPropertyValue(kPropColorA), 1.0f);   // the saved, stamped pose
    }
    // Input alone does not finish the reveal. A caller polling IsBusy sees it end only after the
    // next tree update.
    EXPECT_TRUE(display.IsBusy());
    display.UpdateTree();
    EXPECT_FALSE(display.IsBusy());
    display.UpdateInput(0);   // a decide after the reveal is the popup's, not the display's
    g_decide = true;
    display.UpdateInput(0);
    g_decide = false;
    // The earlier check already took the skip's se000 out of the log, so a sound found here could
    // only come from the second decide.
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(RewardListDisplay, AnItemShowsItsAmountWithTheMarkAndItsBackgroundFollows)
{
    game_RewardItemScrollElement small, large;
    small.Initialize();
    large.Initialize();
    // The last argument decides the stamp: true here leaves it active, and false for the larger
    // amount leaves it inactive.
    small.SetData("Common_TP", "Common_CoinIcon_02.hip", 1234, true);
    large.SetData("Common_TP", "Common_CoinIcon_02.hip", 1234567, false);
    EXPECT_STREQ(small.View().amount.GetText(), "*1,234");
    EXPECT_STREQ(large.View().amount.GetText(), "*1,234,567");
    // Shows that the number font was really measured. With a width of 0 the background check below
    // would compare against the bare 18 units of margin.
    EXPECT_GT(small.View().amount.GetWidth(), 0.0f);
    EXPECT_FLOAT_EQ(small.View().amountBackground.GetWidth(), small.View().amount.GetWidth() + 18.0f);
    EXPECT_GT(large.View().amountBackground.GetWidth(), small.View().amountBackground.GetWidth());
    EXPECT_TRUE(small.View().stamp.IsActive());
    EXPECT_FALSE(large.View().stamp.IsActive());
    // The widths set are saved: the reveal's "prein" and "idle" keep them.
    small.PlayPreIn();
    small.PlayIdle();
    EXPECT_FLOAT_EQ(small.View().amountBackground.GetWidth(), small.View().amount.GetWidth() + 18.0f);
}

// Events are "kind:value" strings. "IMG:" swaps the effect's image by its full file name, while
// the name after "se:" reaches the sound log without its ".wav".
TEST_F(RewardListDisplay, TheItemsFlashImagesAndSoundsComeFromItsEvents)
{
    const int32_t flash2 = AddImage("RewardEffect02.hip", 64, 64, false);
    game_RewardItemScrollElement item;
    item.Initialize();
    item.View().OnAnimationEvent(0.0f, "IMG:RewardEffect02.hip");
    EXPECT_EQ(item.View().effect.GetImageHandle(), flash2);
    item.View().OnAnimationEvent(0.0f, "se:se015.wav");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"se015"});
    // These are a name without a separator, a kind that is not handled, an empty string and a lone
    // separator. None may play a sound or change the image.
    for (const char* ignored : {"se015", "bgm:se015", "", ":"})
        item.View().OnAnimationEvent(0.0f, ignored);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(item.View().effect.GetImageHandle(), flash2);
}

TEST_F(RewardListDisplay, ResourcePairsShowClampedWithTheArrowOnlyForAGain)
{
    // Both numbers are clamped to 0 and the kind's maximum. 98 + 5 is 103 and shows 99; -3 + 2 is
    // -1 and shows 0; 120 - 10 is 110, so both sides show 99. The arrow depends on the change
    // being other than 0, so the loss of 10 has one too. In the last case the plain 64-bit sum
    // would overflow, yet the maximum must be shown.
    struct Case {
        int32_t kind;
        int64_t before, gained;
        const char* shownBefore;
        const char* shownAfter;   // null: no arrow and no after
    } const cases[] = {
        {2, 98, 5, "98", "99"},
        {2, 5, 0, "5", nullptr},
        {2, -3, 2, "0", "0"},     // a negative total shows 0
        {3, 120, -10, "99", "99"},
        {1, 999999990, 100, "999,999,990", "999,999,999"},
        {0, INT64_MAX, INT64_MAX, "999,999,999", "999,999,999"},
    };
    for (const Case& c : cases) {
        game_ResourceDisplay display;
        display.SetupKind(c.kind);
        // The return value says whether the arrow and the after number are shown, so it has to
        // agree with their active flags below.
        EXPECT_EQ(display.SetAmounts(c.before, c.gained), c.shownAfter != nullptr);
        EXPECT_STREQ(display.Before().GetText(), c.shownBefore) << c.before << " + " << c.gained;
        EXPECT_EQ(display.Arrow().IsActive(), c.shownAfter != nullptr);
        EXPECT_EQ(display.After().IsActive(), c.shownAfter != nullptr);
        if (c.shownAfter) {
            EXPECT_STREQ(display.After().GetText(), c.shownAfter) << c.before << " + " << c.gained;
        }
    }
}

// The columns are sized from the kind's maximum during SetupKind, so rows keep their layout
// whatever amount they show later.
TEST_F(RewardListDisplay, AResourceRowReservesRoomForItsLargestAmount)
{
    game_ResourceDisplay coins, tickets;
    coins.SetupKind(1);
    tickets.SetupKind(2);
    EXPECT_EQ(coins.GetMaximum(), 999999999);
    EXPECT_EQ(tickets.GetMaximum(), 99);
    EXPECT_GT(coins.GetWidth(), tickets.GetWidth());
    // Taken before an amount is set, so it is the reserved width; setting 3 must not shrink it.
    const float width = coins.Before().GetWidth();
    coins.SetAmounts(3, 1);
    EXPECT_EQ(coins.Before().GetWidth(), width);
    // Row: the icon (scaled), its gap, then before, arrow and after side by side.
    EXPECT_FLOAT_EQ(coins.Before().GetPropertyValue(kPropPositionX), coins.Icon().GetWidth() * 0.6f + 4.67f);
    EXPECT_FLOAT_EQ(coins.Arrow().GetPropertyValue(kPropPositionX),
                    coins.Before().GetPropertyValue(kPropPositionX) + width);
    // The row's width ends at the right edge of the after number, so it holds the room for the
    // pair even when no gain is shown.
    EXPECT_FLOAT_EQ(coins.GetWidth(), coins.After().GetPropertyValue(kPropPositionX) + coins.After().GetWidth());
}

// ---- The user-resource bar ---------------------------------------------------------------

TEST_F(RewardListDisplay, TheBarShowsAmountsClampedToEachMaximum)
{
    game_UserResource bar;
    bar.Setup(true);
    struct Case {
        int32_t kind;
        int64_t value;
        const char* shown;
    } const cases[] = {
        {1, 1500000000, "999,999,999"}, {0, 1234, "1,234"}, {2, 3, "3"},
        {2, 120, "99"},                  {3, -1, "99"},      // -1 compared unsigned is above 99
    };
    for (const Case& c : cases) {
        bar.SetUnitAmount(c.kind, c.value);
        EXPECT_STREQ(bar.Unit(c.kind).Number().GetText(), c.shown) << c.kind << ": " << c.value;
    }
    // The kinds above run from 0 to 3, so 4 is the first one past them.
    bar.SetUnitAmount(4, 5);   // ignored
}

TEST_F(RewardListDisplay, TheBarReadsThePointRecord)
{
    SavePointRecord& points = GetSystemData()->pointRecord;
    // A copy by value, because points refers to the global record that other tests also use.
    const SavePointRecord kept = points;
    points.points = 1500000000;
    points.secondAmount = 42;
    points.smallTotal = 7;
    points.spare = 2;
    game_UserResource bar;
    bar.Setup(false);
    bar.UpdateAmounts();
    // The record can be put back before the checks because UpdateAmounts has already written the
    // texts. They are not read from the record again.
    points = kept;
    // The units do not follow the names' order: unit 0 shows secondAmount, unit 1 points, unit 2
    // smallTotal and unit 3 spare.
    EXPECT_STREQ(bar.Unit(0).Number().GetText(), "42");
    EXPECT_STREQ(bar.Unit(1).Number().GetText(), "999,999,999");
    EXPECT_STREQ(bar.Unit(2).Number().GetText(), "7");
    EXPECT_STREQ(bar.Unit(3).Number().GetText(), "2");
}

TEST_F(RewardListDisplay, HidingAUnitClosesTheGap)
{
    game_UserResource bar;
    bar.Setup(true);
    // Both widths are measured while the unit is still visible, since the layout after hiding is
    // checked against them.
    const float unit1 = bar.Unit(1).GetWidth();
    const float background = bar.Background().GetWidth();
    EXPECT_FLOAT_EQ(bar.Unit(0).GetPropertyValue(kPropPositionX), game_UserResource::kFirstX);
    EXPECT_FLOAT_EQ(bar.GetWidth(), background);
    bar.SetUnitVisible(1, false);
    // The new positions and background width are read after this call, which lays the remaining
    // units out again.
    bar.UpdateLayout();
    // Unit 2 moves into the place of unit 1, one gap after unit 0. The background loses the hidden
    // unit's width and one gap with it.
    EXPECT_FLOAT_EQ(bar.Unit(2).GetPropertyValue(kPropPositionX),
                    game_UserResource::kFirstX + bar.Unit(0).GetWidth() + game_UserResource::kGap);
    EXPECT_FLOAT_EQ(bar.Background().GetWidth(), background - unit1 - game_UserResource::kGap);

    // Without the frame the bar reports a width smaller by kFrameWidth than its background node;
    // with it the two are equal.
    game_UserResource frameless;
    frameless.Setup(false);
    EXPECT_FLOAT_EQ(frameless.GetWidth(), frameless.Background().GetWidth() - game_UserResource::kFrameWidth);
}

TEST_F(RewardListDisplay, ATicketUnitKeepsTheWidthOfItsMaximum)
{
    game_UserResource bar;
    bar.Setup(true);
    game_UserResourceUnit& tickets = bar.Unit(2);
    const float width = tickets.GetWidth();
    const float number = tickets.Number().GetWidth();
    // Rules out an unmeasured font, with which the equal widths below would hold as 0 == 0.
    EXPECT_GT(number, 0.0f);
    bar.SetUnitAmount(2, 3);
    EXPECT_EQ(tickets.GetWidth(), width);
    EXPECT_EQ(tickets.Number().GetWidth(), number);
    // The text "3" is narrower than the field, which shows that the field kept its reserved width
    // and was not fitted to the text.
    EXPECT_LT(tickets.Number().GetTextWidth(), number);
}

} // namespace
