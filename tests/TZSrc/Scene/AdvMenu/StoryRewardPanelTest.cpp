// The chapter page's reward panel: which rewards a chapter lists, which are stamped, how
// an amount reads, and the window, title and list sliding together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../UI/UIWidgetSupport.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/AdvMenu/StoryMenuDraw.h"
#include "TZSrc/Scene/AdvMenu/RewardHeaderElement.h"
#include "TZSrc/Scene/AdvMenu/StoryRewardPanel.h"
#include "TZSrc/Scene/AdvMenu/StoryScenarioEntry.h"

namespace {

using Scene::AdvMenu::RewardHeaderElement;
using Scene::AdvMenu::RewardItemElement;
using Scene::AdvMenu::StoryChapterRecord;
using Scene::AdvMenu::StoryRewardPanel;
using uitest::Command;


// Tests here build a chapter record by hand, show it on a panel and read the panel's list back
// through the concrete element types. No archive or game table is loaded for this, so a row's text
// depends on the record and the panel alone.
class StoryRewards : public uitest::WidgetTest {
protected:
    // Only the clear level and the item kind vary. The seven amounts are all different, so a row
    // that shows another field's amount fails the comparison, and 1234567 is long enough to need
    // its thousands separated.
    static StoryChapterRecord Record(int32_t clearLevel, int32_t itemKind)
    {
        StoryChapterRecord r;
        r.clearLevel = clearLevel;
        r.scoutTicketReward = itemKind;
        r.constantFollower = 10;
        r.constantTp = 20;
        r.storyFirstFollower = 30;
        r.storyFirstTp = 40;
        r.rewordItemAmount = 3;
        r.sportsFirstFollower = 50;
        r.sportsFirstTp = 1234567;
        return r;
    }
    // Each element as "H:<title>" or "I:<title>:<amount>[:stamp]".
    static std::vector<std::string> Rows(StoryRewardPanel& panel)
    {
        std::vector<std::string> rows;
        // The list holds base pointers, so the casts tell headers from items. An element of
        // neither type adds no row, and the row counts checked below are counts of headers and
        // items.
        for (Scene::Common::UI::game_ElementBase* e : *panel.List().GetElements()) {
            if (auto* h = dynamic_cast<RewardHeaderElement*>(e)) {
                rows.push_back(std::string("H:") + h->GetTitle());
            } else if (auto* i = dynamic_cast<RewardItemElement*>(e)) {
                rows.push_back(std::string("I:") + i->GetTitle() + ":" + i->GetAmountText() +
                               (i->IsStamped() ? ":stamp" : ""));
            }
        }
        return rows;
    }
};

// Level 0 stamps nothing, level 1 stamps the two first story clear rewards, and level 2 stamps the
// two first match clear rewards as well. The rewards for every win carry no stamp at these three
// levels.
TEST_F(StoryRewards, StampsFollowTheClearLevel)
{
    struct Case {
        int32_t level;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {0,
         {"H:Common_CompetitionClear", "I:Common_Number_Of_Fans:*10", "I:Common_TP:*20", "H:Story_ScenarioClear",
          "I:Common_Number_Of_Fans:*30", "I:Common_TP:*40", "H:Story_CompetitionClear",
          "I:Common_Number_Of_Fans:*50", "I:Common_TP:*1,234,567"}},
        {1,
         {"H:Common_CompetitionClear", "I:Common_Number_Of_Fans:*10", "I:Common_TP:*20", "H:Story_ScenarioClear",
          "I:Common_Number_Of_Fans:*30:stamp", "I:Common_TP:*40:stamp", "H:Story_CompetitionClear",
          "I:Common_Number_Of_Fans:*50", "I:Common_TP:*1,234,567"}},
        {2,
         {"H:Common_CompetitionClear", "I:Common_Number_Of_Fans:*10", "I:Common_TP:*20", "H:Story_ScenarioClear",
          "I:Common_Number_Of_Fans:*30:stamp", "I:Common_TP:*40:stamp", "H:Story_CompetitionClear",
          "I:Common_Number_Of_Fans:*50:stamp", "I:Common_TP:*1,234,567:stamp"}},
    };
    // One panel serves all cases, so showing a chapter has to replace the list before it. If rows
    // were appended, the second case would read 18 rows instead of 9.
    StoryRewardPanel panel;
    for (const Case& c : cases) {
        panel.ShowChapter(Record(c.level, 0));
        EXPECT_EQ(panel.GetClearLevel(), c.level);
        EXPECT_EQ(Rows(panel), c.rows) << c.level;
    }
}

// Three rows for every win and three for the first story clear fill indices 0 to 5, so the extra
// reward lands at 6 and pushes the match clear header to 7. Kinds 1 to 3 add a row; 0, 4 and -1
// add none.
TEST_F(StoryRewards, TheRewardItemKindAddsATenthRowAfterTheStoryClearTp)
{
    struct Case {
        int32_t kind;
        const char* row;   // null: nine elements
    };
    const Case cases[] = {{0, nullptr},
                          {1, "I:Shop_Item_ticket_02:*3:stamp"},
                          {2, "I:Common_Number_Of_Fans:*3:stamp"},
                          {3, "I:Common_TP:*3:stamp"},
                          {4, nullptr},
                          {-1, nullptr}};
    StoryRewardPanel panel;
    for (const Case& c : cases) {
        // At clear level 1 the story rewards are stamped and the match rewards are not, so the
        // stamp on the extra row shows that it counts as a story clear reward.
        panel.ShowChapter(Record(1, c.kind));
        const std::vector<std::string> rows = Rows(panel);
        // The size must hold before rows 6 and 7 are indexed, so a mismatch ends the test here.
        ASSERT_EQ(rows.size(), c.row ? 10u : 9u) << c.kind;
        if (c.row) {
            EXPECT_EQ(rows[6], c.row) << c.kind;
            EXPECT_EQ(rows[7], "H:Story_CompetitionClear") << c.kind;
        }
    }
    // The same slot is read as an element this time, because the row text does not include the
    // icon.
    panel.ShowChapter(Record(0, 1));
    auto* scout = dynamic_cast<RewardItemElement*>((*panel.List().GetElements())[6]);
    ASSERT_NE(scout, nullptr);
    EXPECT_STREQ(scout->GetIcon(), "Common_Ticket_Scout_02.hip");
}

TEST_F(StoryRewards, HeadersTakeTheTintAndReleasedItemsDropTheirAmount)
{
    StoryRewardPanel panel;
    // The tint is set before the chapter is shown. The header reports it without the top byte:
    // 0xFF123456 becomes 0x123456.
    panel.SetTint(0xFF123456u);
    panel.ShowChapter(Record(0, 0));
    auto* header = dynamic_cast<RewardHeaderElement*>((*panel.List().GetElements())[0]);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetTint(), 0x123456u);

    RewardItemElement item;
    // A negative amount keeps its sign after the star. The item stands alone here, outside any
    // panel, and is used again after its release.
    item.Set("Common_TP", "Common_CoinIcon_02.hip", -5, false);
    EXPECT_STREQ(item.GetAmountText(), "*-5");
    item.Release();
    EXPECT_STREQ(item.GetAmountText(), "");
    item.Set("Common_TP", "Common_CoinIcon_02.hip", 7, true);   // nothing to fill, nothing fails
    // Commands queued so far are taken out first. Those of the draw below are not compared; the
    // step only requires the call to return.
    uitest::TakeCommands();
    item.Draw(0.0f, 0.0f, 0.5f, 139);
}

TEST_F(StoryRewards, LanguageOffsets)
{
    // Both tables are indexed by the language setting, 0 to 8. The title and item offsets are
    // separate rules: language 4 moves the one by -2 and leaves the other at 0.
    const int32_t window[] = {0, -2, -1, 1, -2, -2, -2, -2, -2};
    const int32_t item[] = {0, -1, 0, 3, 0, -1, -1, -1, -1};
    for (int32_t language = 0; language < 9; ++language) {
        EXPECT_EQ(StoryRewardPanel::TitleOffsetFor(language), window[language]) << language;
        EXPECT_EQ(RewardItemElement::TitleOffsetFor(language), item[language]) << language;
    }
}

TEST_F(StoryRewards, TheWindowTitleAndListSlideTogether)
{
    // The ids returned here are what the sprite commands carry as their texture, which is how the
    // window and the header band are told apart below.
    const int32_t window = AddImage("Common_SubWindow.hip", 128, 128, false);
    const int32_t band = AddImage("Common_HeaderBg_00.hip", 64, 64, false);
    StoryRewardPanel panel;
    panel.ShowChapter(Record(0, 0));

    // The window's and the first header band's left edges at two slide offsets.
    const auto edges = [&](float x) {
        // The same x goes to SetOffset and to Draw, so both edges are measured for one slide
        // position.
        panel.SetOffset(x);
        // Earlier commands are dropped so that the loop reads only what this draw queued.
        uitest::TakeCommands();
        panel.Draw(1.0f, x);
        // -1e9 means not found yet, so the first matching sprite sets the edge and later ones are
        // ignored. An image that is never drawn still fails the test: the two sentinels differ by
        // 0, not by the slide.
        float windowX = -1e9f, bandX = -1e9f;
        for (const Command& c : uitest::TakeCommands()) {
            if (c.id != uint32_t(QX_RC_SPRITE_LIST3D))
                continue;
            const std::vector<RC_SpriteListVertex> v = c.Vertices();
            // The first vertex is read below, so a sprite list without vertices has to be skipped.
            if (v.empty())
                continue;
            if (c.Head().texture == uint32_t(window) && windowX == -1e9f)
                windowX = v[0].x;
            if (c.Head().texture == uint32_t(band) && bandX == -1e9f)
                bandX = v[0].x;
        }
        return std::pair<float, float>(windowX, bandX);
    };
    const auto home = edges(0.0f);
    // The window's home edge is 707 design pixels, scaled to the screen. The band's home edge is
    // not fixed here; only its movement is compared.
    EXPECT_NEAR(home.first, 707.0f * Scene::AdvMenu::story_draw::kToScreen, 0.05f);
    const auto slid = edges(-300.0f);
    // Equal shifts for window and band show that the list moves with its window. A list left
    // behind would give a difference of 0.
    EXPECT_NEAR(slid.first - home.first, -300.0f * Scene::AdvMenu::story_draw::kToScreen, 0.05f);
    EXPECT_NEAR(slid.second - home.second, -300.0f * Scene::AdvMenu::story_draw::kToScreen, 0.05f);
}

} // namespace
