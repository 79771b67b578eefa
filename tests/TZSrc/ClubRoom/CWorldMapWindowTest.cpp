/*
 * Turns the world map window's pages past both ends to check that the index wraps, from 0 back to
 * 9 and from 9 on to 0, while the fixture saves and restores the index because the window is one
 * shared instance.
 */
#include <gtest/gtest.h>

#include "TZSrc/ClubRoom/CWorldMapWindow.h"

namespace {

class WorldMapWindow : public ::testing::Test {
protected:
    void SetUp() override { m_saved = CWorldMapWindow::GetInstance().GetSelectedIndex(); }
    void TearDown() override { CWorldMapWindow::GetInstance().SetSelectedIndex(m_saved); }
    int32_t m_saved = 0;
};

TEST_F(WorldMapWindow, PagesWrapAtBothEnds)
{
    CWorldMapWindow& w = CWorldMapWindow::GetInstance();
    w.SetSelectedIndex(0);
    EXPECT_TRUE(w.IsFirstPage());
    EXPECT_EQ(w.PrevPage(), 1);
    EXPECT_EQ(w.GetSelectedIndex(), 9) << "the offline lobby data counts ten pages";
    EXPECT_TRUE(w.IsLastPage());
    EXPECT_EQ(w.NextPage(), 1);
    EXPECT_EQ(w.GetSelectedIndex(), 0);
    w.NextPage();
    w.NextPage();
    EXPECT_EQ(w.GetSelectedIndex(), 2);
    EXPECT_FALSE(w.IsFirstPage());
    EXPECT_FALSE(w.IsLastPage());
    w.PrevPage();
    EXPECT_EQ(w.GetSelectedIndex(), 1);
}

} // namespace
