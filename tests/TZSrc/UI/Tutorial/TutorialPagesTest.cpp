// The topics' page lists and bits, and what the page list and its pages draw.
#include "TutorialTestSupport.h"

#include "TZSrc/UI/Tutorial/game_TutorialPages.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"

namespace tutorialtest {

namespace {

// Adds a way to look at what a draw produced: the tests take the recorded render commands and
// count the sprites that used one image.
class TutorialDrawTest : public TutorialTest {
protected:
    // Only screen sprites are counted. The id is tested first, so `As<RC_ScreenSprite>()` is
    // reached only for commands of that kind, and the handle is cast because the command holds its
    // texture unsigned.
    size_t Count(const std::vector<uitest::Command>& commands, int32_t texture) const
    {
        size_t n = 0;
        for (const uitest::Command& c : commands)
            n += c.id == uint32_t(QX_RC_SCREEN_SPRITE) && c.As<RC_ScreenSprite>().head.texture == uint32_t(texture);
        return n;
    }
};

TEST_F(TutorialTest, TopicBitsAreDistinctAndPageListsBuiltOnce)
{
    struct Row {
        std::unique_ptr<game_TutorialBase> topic;
        uint32_t pages;
    };
    // The order matters at the end of the test, where index 12 has to be the Dunex topic.
    std::vector<Row> rows;
    rows.push_back({std::make_unique<game_TutorialRun>(), 4});
    rows.push_back({std::make_unique<game_TutorialDidaz>(), 4});
    rows.push_back({std::make_unique<game_TutorialDodge>(), 4});
    rows.push_back({std::make_unique<game_TutorialBasket>(), 5});
    rows.push_back({std::make_unique<game_TutorialLocalMatch>(), 2});
    rows.push_back({std::make_unique<game_TutorialOnlineMatch>(), 1});
    rows.push_back({std::make_unique<game_TutorialClubRoom>(), 1});
    rows.push_back({std::make_unique<game_TutorialProfile>(), 1});
    rows.push_back({std::make_unique<game_TutorialShop>(), 2});
    rows.push_back({std::make_unique<game_TutorialStory>(), 1});
    rows.push_back({std::make_unique<game_TutorialFerrolune>(), 1});
    rows.push_back({std::make_unique<game_TutorialMainMenu>(), 1});
    rows.push_back({std::make_unique<game_TutorialDunex>(), 5});
    uint32_t seen = 0;
    for (Row& row : rows) {
        row.topic->Setup();
        const uint32_t flag = row.topic->topicFlag;
        // Clearing the lowest set bit leaves 0 when at most one bit is set: 8 & 7 is 0, but 6 & 5
        // is 4. A flag of 0 passes here and in the next check too, and is caught by the total
        // after the loop.
        EXPECT_EQ(flag & (flag - 1), 0u) << row.topic->sceneName;
        EXPECT_EQ(seen & flag, 0u) << row.topic->sceneName;
        seen |= flag;
        EXPECT_EQ(row.topic->pages.pageCount, row.pages) << row.topic->sceneName;
        EXPECT_TRUE(row.topic->built);
    }
    // 0x1FFF is the low 13 bits. Thirteen topics with at most one bit each can fill it only if
    // each has its own bit and none is 0.
    EXPECT_EQ(seen, 0x1FFFu);
    EXPECT_EQ(std::string(rows[12].topic->sceneName), "survival");
}

TEST_F(TutorialTest, ASecondSetupRewindsOnlyTheGameTypeTopics)
{
    game_TutorialBasket basket;
    basket.Setup();
    basket.pages.GoTo(3);
    basket.pages.FinishTurn();
    basket.Setup();
    // Back on the first page, and still 5 pages: a second Setup that added the list again would
    // give 10.
    EXPECT_EQ(basket.pages.currentIndex, 0u);
    EXPECT_EQ(basket.pages.pageCount, 5u);

    game_TutorialShop shop;
    shop.Setup();
    shop.pages.GoTo(1);
    shop.pages.FinishTurn();
    shop.Setup();
    // This topic stays on the page it was left on, so a second Setup must not rewind every topic
    // alike.
    EXPECT_EQ(shop.pages.currentIndex, 1u);
    EXPECT_EQ(shop.pages.pageCount, 2u);
}

TEST_F(TutorialDrawTest, ArrowsDotsAndMovieOnlyAtFullOpacity)
{
    // The handles are kept so that each sprite can be traced to its image. "Missing.hip" below is
    // deliberately not among them.
    const int32_t arrow = AddImage("Common_Arrow_00.hip", 64, 128, false);
    const int32_t veil = AddImage("Common_BlackBg.hip", 32, 32, false);
    const int32_t dot = AddImage("Common_PageIcon_00.hip", 16, 16, false);
    const int32_t shown = AddImage("Common_PageIcon_01.hip", 16, 16, false);
    const int32_t black = AddImage("cmn_black.hip", 64, 64, false);
    game_TutorialPageList list;
    list.Reset();
    list.AddPage(new game_TutorialDefaultPage("Missing.hip", "T", "X"));
    list.AddPage(new game_TutorialMoviePage("Tutorial_CY_RunMovie_2", "T", "X"));
    // Drops whatever was recorded before the draw, so that the counts below belong to one Draw
    // call.
    uitest::TakeCommands();

    list.Draw(1.0f, 131);
    std::vector<uitest::Command> commands = uitest::TakeCommands();
    EXPECT_EQ(Count(commands, veil), 1u);
    EXPECT_EQ(Count(commands, arrow), 1u) << "no left arrow on the first page";
    // Two pages give two marks, one plain for the other page and one highlighted for the current
    // page.
    EXPECT_EQ(Count(commands, dot), 1u);
    EXPECT_EQ(Count(commands, shown), 1u);

    list.GoTo(1);
    list.FinishTurn();
    list.Update();   // the movie page starts its movie
    list.Draw(0.5f, 131);
    commands = uitest::TakeCommands();
    EXPECT_EQ(Count(commands, arrow), 1u) << "no right arrow on the last page";
    EXPECT_EQ(Count(commands, black), 0u) << "no movie while the overlay fades";
    // Page and movie are as they were for the 0.5 draw, so opacity alone accounts for the black
    // sprite appearing now.
    list.Draw(1.0f, 131);
    EXPECT_EQ(Count(uitest::TakeCommands(), black), 1u);
}

TEST_F(TutorialDrawTest, AOnePageTopicDrawsNeitherArrowNorDots)
{
    const int32_t arrow = AddImage("Common_Arrow_00.hip", 64, 128, false);
    // This is the current page's mark, the one a single page would show if marks were drawn at
    // all.
    const int32_t dot = AddImage("Common_PageIcon_01.hip", 16, 16, false);
    game_TutorialMainMenu tutorial;
    tutorial.Setup();
    uitest::TakeCommands();
    tutorial.pages.Draw(1.0f, 131);
    const std::vector<uitest::Command> commands = uitest::TakeCommands();
    EXPECT_EQ(Count(commands, arrow), 0u);
    EXPECT_EQ(Count(commands, dot), 0u);
}

TEST(TutorialTextTest, AdjustmentsByLanguage)
{
    struct Case {
        int32_t language;
        float headline, explanation;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, -2, -2}, Case{2, -2, -3}, Case{3, 1, 0}, Case{4, -3, -2},
                          Case{8, -2, -2}, Case{9, 0, 0}}) {
        // Neither value occurs in the table, so an output left unwritten fails even for languages
        // whose adjustment is 0.
        float h = 99, e = 99;
        TutorialTextAdjustments(c.language, &h, &e);
        EXPECT_EQ(h, c.headline) << c.language;
        EXPECT_EQ(e, c.explanation) << c.language;
    }
}

} // namespace
} // namespace tutorialtest
