// The team showcase on a recording canvas with the live save record: which teams can be
// shown (the leading ones not in the club room) and paging through them, a team placed in
// the club room while shown, the arrows' bounce after set-up and the idle pulse, empty and
// out-of-range member slots, the scouted count, a team name that fills its 64 units, the
// panel without a team (team 0 in the club room) and the recorded layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamPanel.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Scene/Chara2D/UICharacter.h"

namespace {

using namespace charamenu_test;
using Panel = game_FerroluneMenuTeamPanel;

// With a zero origin, every expected position below is the design position times kK alone, or
// plain 2D units for the team name.
constexpr float kX = 0.0f, kY = 0.0f;

class TeamPanelTest : public ::testing::Test {
protected:
    // The teams take the first 25 roster ids in order, so team t, member m holds kIds[5 * t + m];
    // team 2, member 3 is kIds[13]. Tests that need an empty slot or a club room team change the
    // record afterwards and then call Update, which is where the panel reads it.
    void SetUp() override
    {
        set.Create();
        set.Build(nullptr, nullptr);
        panel.Setup();
        panel.SetCharacterSet(&set);
        SaveUserTeams& teams = save.Record()->userTeams;
        for (int32_t t = 0; t < 5; ++t)
            for (int32_t m = 0; m < 5; ++m)
                teams.members[t][m] = CharaMenuRoster::kIds[5 * t + m];
        // The loop below writes the letters without a terminator, so the zeroes set here are what
        // ends each name.
        std::memset(teams.names, 0, sizeof teams.names);
        for (int32_t t = 0; t < 5; ++t) {
            const std::string name = "Team " + std::to_string(t);
            for (size_t i = 0; i < name.size(); ++i)
                teams.names[t][i] = char16_t(name[i]);
        }
    }
    // The panel was given the address of the set, so it is released before the set is destroyed.
    void TearDown() override
    {
        panel.Release();
        set.Destroy();
    }
    void DrawPanel()
    {
        // Clearing first means that counts and look-ups on the canvas see this one draw and
        // nothing from earlier draws in the same test.
        canvas.Clear();
        panel.Draw(kX, kY, kDepth, kLayer);
    }
    // Pages until the panel shows `team` (at most ten steps).
    void ShowTeam(int32_t team)
    {
        // A first Update is needed before paging: it counts the teams that can be shown, and
        // NextTeam does nothing while there is none. The shown team is then checked after an
        // Update for each step.
        panel.Update();
        for (int32_t i = 0; i < 10 && panel.team != team; ++i) {
            panel.NextTeam();
            panel.Update();
        }
        ASSERT_EQ(panel.team, team);
    }

    // Declared first, so it is constructed before the panel and the set and destroyed after them;
    // both live entirely inside the guarded record.
    SaveRecordGuard save;
    RecordingCanvas canvas;
    TeamCharacterSet set;
    Panel panel;
};

TEST_F(TeamPanelTest, OnlyTheLeadingTeamsOutsideTheClubRoomArePagedThrough)
{
    // Teams 3 and 4 stay outside the club room here, yet they are not counted: the count ends at
    // the first team that is in it, so only teams 0 and 1 remain and paging wraps between them.
    save.PlaceInClubRoom(2, true);
    panel.Update();
    EXPECT_EQ(panel.teamCount, 2) << "counting stops at team 2";
    EXPECT_EQ(panel.team, 0);
    panel.NextTeam();
    panel.Update();
    EXPECT_EQ(panel.team, 1);
    panel.NextTeam();
    panel.Update();
    EXPECT_EQ(panel.team, 0) << "from team 1 to team 0";
    panel.PrevTeam();
    panel.Update();
    EXPECT_EQ(panel.team, 1) << "from team 0 back to team 1";
    EXPECT_EQ(panel.GetPageIcon(1)->current, 1);
    EXPECT_EQ(panel.GetPageIcon(0)->current, 0);
    DrawPanel();
    // One _00 dot is drawn for each team that can be shown, 32 design px apart with the second at
    // 1253. The _01 image appears once, matching the single page icon whose current is 1.
    const std::vector<Drawn> dots = canvas.Of("image", "Common_PageIcon_00.hip");
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_NEAR(dots[0].x, (1253.0f - 32.0f) * kK, 1e-3f);
    EXPECT_NEAR(dots[1].x, (1253.0f) * kK, 1e-3f);
    EXPECT_EQ(canvas.Of("image", "Common_PageIcon_01.hip").size(), 1u);
}

TEST_F(TeamPanelTest, PlacingAnEarlierTeamInTheClubRoomWhileATeamIsShownGoesBackToTeamZero)
{
    ShowTeam(3);
    // The position goes with the shown team, 900 for team 3, so it has to return to 0 together
    // with the team below; otherwise the panel would name team 0 while still being scrolled
    // elsewhere.
    EXPECT_EQ(panel.position, 900);
    // With team 1 placed, only team 0 leads, so the count drops from 5 to 1 and the shown team 3
    // lies beyond it. One Update is enough to correct this, without any paging.
    save.PlaceInClubRoom(1, true);
    panel.Update();
    EXPECT_EQ(panel.teamCount, 1);
    EXPECT_EQ(panel.team, 0);
    EXPECT_EQ(panel.position, 0);
}

TEST_F(TeamPanelTest, BothArrowsBounceOnceAfterSetupThenTheIdlePulseRunsAFiftyUpdateCycle)
{
    // One value per update: up by 2 to 12 at the seventh, held to the tenth, then down by 4. The
    // counter is already -1 after the twelfth update, while the offset still reads 4.
    const float bounce[] = {0, 2, 4, 6, 8, 10, 12, 12, 12, 12, 8, 4};
    for (float expected : bounce) {
        panel.Update();
        EXPECT_EQ(panel.leftOffset, expected);
        EXPECT_EQ(panel.rightOffset, expected);
    }
    EXPECT_EQ(panel.leftCounter, -1);
    EXPECT_EQ(panel.rightCounter, -1);
    // The pulse: 0.3 a frame up to 20, held at 6 to 25, 0.4 a frame down to 40, resting.
    for (int32_t d = 1; d < 50; ++d) {
        panel.Update();
        // The pieces meet without a jump: 0.3 * 20 is 6, it stays 6 to frame 25, frame 26 gives
        // 5.6 and frame 40 gives 6 - 0.4 * 15 = 0. Frames 41 to 49 rest at 0. The first update
        // after the bounce already counts as frame 1.
        const float expected = d <= 20 ? 0.3f * float(d) : d <= 25 ? 6.0f : d <= 40 ? 6.0f - 0.4f * float(d - 25) : 0.0f;
        EXPECT_NEAR(panel.pulse, expected, 1e-4f) << "pulse frame " << d;
    }
    panel.Update();
    EXPECT_EQ(panel.pulseCounter, 0) << "the cycle is 50 updates";
    // Ten updates past frame 0 leave the pulse at 3, so the arrows are checked away from their
    // rest positions: the left one at 724 and the right one at 1782 design px. The pulse moves
    // them apart, hence the opposite signs.
    for (int32_t i = 0; i < 10; ++i)
        panel.Update();
    DrawPanel();
    const std::vector<Drawn> arrows = canvas.Of("image", "Common_Arrow_00.hip");
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_NEAR(arrows[0].x, (727.0f - panel.pulse) * kK, 1e-3f);
    EXPECT_NEAR(arrows[1].x, (1779.0f + panel.pulse) * kK, 1e-3f);
    // Paging bounces that arrow and stops the pulse meanwhile.
    panel.NextTeam();
    // The first update of a bounce applies offset 0 and moves the counter on to 1, so a right
    // offset of 0 does not mean that nothing started; the counter shows it. Only the right arrow
    // moves, because NextTeam was called.
    panel.Update();
    EXPECT_EQ(panel.rightOffset, 0.0f);
    EXPECT_EQ(panel.rightCounter, 1);
    EXPECT_EQ(panel.pulseCounter, -1);
    EXPECT_EQ(panel.leftCounter, -1);
}

TEST_F(TeamPanelTest, EmptyAndOutOfRangeSlotsShowTheBlankCardAndNoCharacter)
{
    SaveUserTeams& teams = save.Record()->userTeams;
    // 127 is the id of an empty slot. The other two values lie outside the range on either side,
    // and the panel must turn them into 127 before they reach the character set, as the check of
    // slot 3 shows.
    teams.members[0][1] = 127;
    teams.members[0][3] = 300;   // outside 0..126
    teams.members[0][4] = -2;
    panel.Update();
    EXPECT_EQ(set.GetCharacter(0, 0)->GetCharacterId(), teams.members[0][0]);
    EXPECT_EQ(set.GetCharacter(0, 3)->GetCharacterId(), 127);
    DrawPanel();
    const std::vector<Drawn> blanks = canvas.Of("image", "Customize_BlankImage.hip");
    ASSERT_EQ(blanks.size(), 3u);
    // Blank cards stand at the same pitch of 160 design px as the figures: slots 1, 3 and 4 give x
    // = 1061, 1381 and 1541.
    const float slots[] = {1, 3, 4};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(blanks[i].x, (901.0f + 160.0f * slots[i]) * kK, 1e-3f);
        EXPECT_NEAR(blanks[i].y, 442.0f * kK, 1e-3f);
        EXPECT_NEAR(blanks[i].style.depth, kDepth + 0.02f, 1e-6f);
    }
    const std::vector<Drawn> figures = canvas.Of("character", "");
    ASSERT_EQ(figures.size(), 2u);
    // Slots 0 and 2 still hold valid ids. Their figures keep their own places, x = 837.4 and
    // 1157.4, instead of closing up over the empty slot between them.
    const int32_t shown[] = {0, 2};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(figures[i].character, set.GetCharacter(0, shown[i]));
        EXPECT_NEAR(figures[i].x, (837.4f + 160.0f * float(shown[i])) * kK, 1e-3f);
        EXPECT_NEAR(figures[i].y, 395.2f * kK, 1e-3f);
        EXPECT_EQ(figures[i].scaleX, 2.0f);
        EXPECT_EQ(figures[i].style.depth, kDepth);
        EXPECT_EQ(figures[i].style.layer, kLayer);
    }
}

TEST_F(TeamPanelTest, TheCountShowsScoutedOverRosterAndNinetyNineBeforeTheFirstUpdate)
{
    // This panel gets neither a character set nor an Update, so it draws the count it has from
    // Setup. The fixture's own panel is left untouched for the second half.
    Panel fresh;
    fresh.Setup();
    canvas.Clear();
    fresh.Draw(kX, kY, kDepth, kLayer);
    EXPECT_TRUE(canvas.Has("literal", "99/99"));
    // Locking 13 of the 25 roster characters leaves 12 scouted. The number appears only after
    // Update has read the record again.
    for (int32_t i = 0; i < 13; ++i)
        save.Lock(CharaMenuRoster::kIds[i]);
    panel.Update();
    DrawPanel();
    const Drawn count = canvas.One("literal", "12/25");
    ExpectDraw(count, 1483.0f * kK, 729.0f * kK, kDepth, Panel::kTextColour, false, 0, "count");
    EXPECT_EQ(count.align, TextAlign::kCentre);
}

TEST_F(TeamPanelTest, ATeamNameThatFillsItsSixtyFourUnitsIsDrawnUpToItsLastUnit)
{
    SaveUserTeams& teams = save.Record()->userTeams;
    // All 64 units are written, so this name has no terminator at all; the last unit is 63 % 26 =
    // 11, an 'l'. A reader that looks for a zero would run on into the next team's name, and the
    // '!' put there would show up in the drawn text.
    for (int32_t i = 0; i < 64; ++i)
        teams.names[0][i] = char16_t('a' + i % 26);
    teams.names[1][0] = u'!';   // what follows in the record is not part of the name
    panel.Update();
    DrawPanel();
    std::string expected;
    for (int32_t i = 0; i < 64; ++i)
        expected += char('a' + i % 26);
    const Drawn drawn = canvas.One("font", expected);
    EXPECT_NEAR(drawn.x, 749.0f, 1e-3f) << "2D units";
    EXPECT_NEAR(drawn.y, 218.0f - 6.0f, 1e-3f) << "6 units up in English";
}

TEST_F(TeamPanelTest, WithTeamZeroInTheClubRoomTheWindowShowsNoTeamAndPagingDoesNothing)
{
    // Teams 1 to 4 are outside the club room, but team 0 is the first one counted, so the count
    // ends at 0.
    save.PlaceInClubRoom(0, true);
    // The set-up bounces last twelve updates. They have to be over before paging is tried, or a
    // counter other than -1 could come from them rather than from PrevTeam.
    for (int32_t i = 0; i < 12; ++i)
        panel.Update();   // the bounces of the set-up run out
    EXPECT_EQ(panel.teamCount, 0);
    EXPECT_FALSE(panel.HasTeam());
    EXPECT_EQ(panel.teamName, nullptr);
    panel.NextTeam();
    panel.PrevTeam();
    EXPECT_EQ(panel.position, 0);
    EXPECT_EQ(panel.leftCounter, -1) << "no bounce either";
    panel.Update();
    for (int32_t j = 0; j < Panel::kTeams; ++j)
        EXPECT_EQ(panel.GetPageIcon(j)->current, 0);
    DrawPanel();
    // The window, its title and the scouted count do not depend on a team, so they are still
    // drawn; 25/25 shows that the count is read even when there is no team.
    for (const char* kept : {"slice Common_SubWindow.hip", "slice Common_TitleBg_00.hip", "text KIV_CustomTeamInfo",
                             "slice Customize_CostBg_00.hip", "slice Customize_CostBg_01.hip",
                             "text KIV_ScoutedChara", "literal 25/25"}) {
        const std::vector<std::string> names = canvas.Names();
        EXPECT_NE(std::find(names.begin(), names.end(), kept), names.end()) << kept;
    }
    for (const char* kind : {"character", "font", "glyph"})
        for (const Drawn& d : canvas.drawn)
            EXPECT_NE(d.kind, kind) << d.name;
    EXPECT_FALSE(canvas.Has("image", "Customize_BlankImage.hip"));
    EXPECT_FALSE(canvas.Has("image", "Common_Arrow_00.hip"));
    EXPECT_FALSE(canvas.Has("image", "Common_PageIcon_00.hip"));
    EXPECT_FALSE(canvas.Has("image", "Customize_LEADER_00.hip"));
    EXPECT_TRUE(canvas.Of("text", "KIV_TeamButton0").empty());
}

TEST_F(TeamPanelTest, TheShowcaseDrawsItsLayout)
{
    ShowTeam(1);
    // ShowTeam started a bounce of the right arrow by paging, and twenty updates outlast its
    // twelve. The pulse is running again by then, so the arrow positions below are computed from
    // panel.pulse rather than fixed.
    for (int32_t i = 0; i < 20; ++i)
        panel.Update();   // the bounce and the first pulse frames behind it
    DrawPanel();
    ExpectLayout(canvas,
                 {
                     {"slice", "Common_SubWindow.hip", 665, 184, 0.04f},
                     {"slice", "Common_TitleBg_00.hip", 696, 213, 0.03f, Panel::kTitleBarColour},
                     {"text", "KIV_CustomTeamInfo", 1253, 250, 0.02f},
                     {"image", "Customize_CharaBg_05.hip", 741, 214, 0.03f},
                     {"image", "Customize_LEADER_00.hip", 805, 374, 0.02f},
                     {"glyph", "L1_S", 731, 423, 0.0f},
                     {"glyph", "R1_S", 1723, 423, 0.0f},
                     {"text", "KIV_TeamButton1", 952, 346, 0.02f, Panel::kTextColour},
                     {"slice", "Customize_CostBg_00.hip", 913, 700, 0.02f},
                     {"slice", "Customize_CostBg_01.hip", 913, 700, 0.01f},
                     {"text", "KIV_ScoutedChara", 1151, 729, 0.0f, Panel::kTextColour},
                 },
                 kX, kY, 0);
    EXPECT_NEAR(canvas.One("slice", "Common_SubWindow.hip").w, 1176.0f * kK, 1e-3f);
    EXPECT_NEAR(canvas.One("slice", "Customize_CostBg_01.hip").w, 475.0f * kK, 1e-3f);
    const std::vector<Drawn> arrows = canvas.Of("image", "Common_Arrow_00.hip");
    ASSERT_EQ(arrows.size(), 2u);
    ExpectDraw(arrows[0], (727.0f - panel.pulse) * kK, 462.0f * kK, kDepth, kWhite, true, 0, "left arrow");
    ExpectDraw(arrows[1], (1779.0f + panel.pulse) * kK, 462.0f * kK, kDepth, kWhite, true, 0, "right arrow");
    EXPECT_EQ(arrows[0].scaleX, 0.75f);
    // Both arrows use one image, the right one drawn with a negative x scale, which is why a
    // missing image removes both of them below.
    EXPECT_EQ(arrows[1].scaleX, -0.75f) << "mirrored";
    const Drawn name = canvas.One("font", "Team 1");
    ExpectDraw(name, 749.0f, 218.0f - 6.0f, kDepth, Panel::kTextColour, false, 0, "name");
    EXPECT_EQ(canvas.Of("character", "").size(), 5u);

    // The right arrow goes with the left one's image.
    canvas.missing.insert("Common_Arrow_00.hip");
    DrawPanel();
    EXPECT_TRUE(canvas.Of("image", "Common_Arrow_00.hip").empty());
    EXPECT_TRUE(canvas.Has("glyph", "R1_S")) << "the rest is drawn in place";

    // Lifts by language: the texts 3 design px in Korean, the name by its own table.
    struct Case {
        int32_t language;
        float text, name;
    };
    // The two lifts use different units. For language 3 the title moves to 253 design px and is
    // then multiplied by kK, while the name moves from 218 to 222 in 2D units without scaling. No
    // Update follows SetLanguage, so the lifts must be looked up while drawing.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 0, 0}, Case{3, 3, 4}, Case{4, 0, -2}, Case{5, 0, -6}, Case{8, 0, -6}}) {
        save.SetLanguage(c.language);
        DrawPanel();
        EXPECT_NEAR(canvas.One("text", "KIV_CustomTeamInfo").y, (250.0f + c.text) * kK, 1e-3f) << c.language;
        EXPECT_NEAR(canvas.One("font", "Team 1").y, 218.0f + c.name, 1e-3f) << c.language;
    }
}

} // namespace
