// The main menu's cursor memory: where other scenes put it, the first visit, and that a
// move wraps only when asked to.
#include <gtest/gtest.h>

#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuCursor.h"

namespace {

using namespace Scene::VantoMainMenu;

// Rebuild on a new cursor gives tab 0, button 0. The text id is compared as a std::string so that
// contents count, not pointers.
TEST(MainMenuCursor, TheFirstVisitShowsTheStoryOnTheFirstTab)
{
    MainMenuCursor cursor;
    cursor.Rebuild();
    EXPECT_EQ(cursor.tab, 0);
    EXPECT_EQ(cursor.button, 0);
    EXPECT_EQ(cursor.GetEntry(), 0);
    EXPECT_EQ(MainMenuButtonStyles[cursor.GetEntry()].textId, std::string("MM_BUTTON_Story"));
}

TEST(MainMenuCursor, ScenesPutTheCursorOnTheirEntry)
{
    // Entry numbers do not run in tab order: entry 8 is on tab 1 and entry 7 opens tab 2.
    const struct {
        int32_t scene;
        bool found;
        int32_t tab, button, entry;
    } cases[] = {
        {kSceneTestMyRoom, true, 1, 0, 4},
        {kSceneFerroluneMenu, true, 1, 1, 5},
        {kSceneShop, true, 1, 2, 6},
        {kSceneProfile, true, 1, 3, 8},
        {kSceneRanking, true, 2, 0, 7},
        {kSceneTitleLoop5, false, 2, 1, 9},   // no entry leads there: the cursor stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        MainMenuCursor cursor;
        // A start away from the searched entries, so the row without a match shows that nothing
        // moved.
        cursor.SelectTabAndButton(2, 1);
        EXPECT_EQ(cursor.SelectEntryById(c.scene), c.found);
        EXPECT_EQ(cursor.tab, c.tab);
        EXPECT_EQ(cursor.button, c.button);
        EXPECT_EQ(cursor.GetEntry(), c.entry);
        // The previous place is set along with the new one, so putting the cursor somewhere does
        // not look like a move.
        EXPECT_EQ(cursor.prevTab, cursor.tab);
        EXPECT_EQ(cursor.prevButton, cursor.button);
    }
}

// Tab 2 holds entries 7, 9 and 10: from 10 a step down stays without wrap and gives 7 with it.
TEST(MainMenuCursor, MovesWrapOnlyWhenAsked)
{
    MainMenuCursor cursor;
    cursor.SelectTabAndButton(2, 2);   // entry 10
    cursor.MarkPrevious();
    cursor.MoveButton(1, false);
    EXPECT_EQ(cursor.GetEntry(), 10);
    cursor.MoveButton(1, true);
    EXPECT_EQ(cursor.GetEntry(), 7);
    cursor.MoveButton(-1, true);
    EXPECT_EQ(cursor.GetEntry(), 10);

    cursor.SelectTabAndButton(0, 2);
    cursor.MarkPrevious();
    cursor.MoveTab(-1, false);
    EXPECT_EQ(cursor.tab, 0);
    EXPECT_EQ(cursor.button, 2) << "no tab change, the button stays";
    cursor.MoveTab(-1, true);
    EXPECT_EQ(cursor.tab, 2);
    // Only a real tab change returns the button to 0; the refused move above kept 2.
    EXPECT_EQ(cursor.button, 0);
    EXPECT_EQ(cursor.GetEntry(), 7);
    cursor.MarkPrevious();
    cursor.MoveTab(1, true);
    EXPECT_EQ(cursor.tab, 0);
}

TEST(MainMenuCursor, ARebuildKeepsTheEntriesAndTheResetGoesHome)
{
    MainMenuCursor cursor;
    cursor.SelectTabAndButton(1, 3);
    cursor.Rebuild();
    EXPECT_EQ(cursor.GetEntry(), 8);
    EXPECT_EQ(cursor.GetPreviousEntry(), 8);
    // Places outside the lists clamp.
    cursor.SelectTabAndButton(7, 9);
    // The tab clamps first, 7 to 2, and the button then clamps to that tab's last: 9 to 2.
    EXPECT_EQ(cursor.tab, 2);
    EXPECT_EQ(cursor.button, 2);
    cursor.Reset();
    EXPECT_EQ(cursor.GetEntry(), 0);
    // The reset clears the previous entry as well.
    EXPECT_EQ(cursor.GetPreviousEntry(), 0);
}

} // namespace
