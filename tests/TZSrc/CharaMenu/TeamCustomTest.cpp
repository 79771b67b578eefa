// The team customise view and its member columns on a recording canvas: the blank card and
// plus of an empty member (and the leader mark over an empty leader), the club-room lock
// band, a raised column in front of the mask, the selected column's frame, a typed name
// drawn as plain text, the letter ranks with the leader's +10 and their bands, the leader
// backdrop's 180-frame blink, the skill icons per game-type row and none before the first
// update, and the icon flags' clearing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamCustom.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"

namespace {

using namespace charamenu_test;

constexpr int32_t kHero = 13;
constexpr int32_t kOther = 5;
constexpr float kX = 10.0f, kY = 20.0f;

// The fixture builds the chain the view reads from: status table, character set, view. Beside it
// stands a work block that plays the part of the edited teams.
class TeamCustomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.Create();
        CharaStatusRecord& s = *const_cast<CharaStatusRecord*>(table.Find(kHero));
        // The values sit on the edges of the rank bands: 90 is the lowest S, 59 the highest D, 40
        // the lowest D, 20 the lowest E and 100 the lowest SS.
        s.Speed = 90;
        s.Stamina = 59;
        s.Power = 40;
        s.Konjo = 20;
        s.Kashikosa = 100;
        // Different indexes for most skills, so that an icon fed from the wrong field is likely to
        // show a different image.
        s.runSkill = 0;
        s.basketSkill = 1;
        s.serverSkill = 2;
        s.eaterSkill = 1;
        s.dodgeSpShot = 3;
        s.dodgeNormalSpShot = 4;
        s.dodgeNormalSpShotPattern = 1;
        s.dodgeAirNormalSpShot = 5;
        set.Create();
        set.Build(nullptr, &table);
        view.Initialize(1);
        view.SetTeamSet(&set);
        // Zeroing also ends every team name. The members then need 127, because 0 would count as a
        // character and not as an empty place.
        std::memset(&work, 0, sizeof work);
        for (auto& team : work.members)
            for (int32_t& m : team)
                m = 127;
    }
    void TearDown() override
    {
        set.Destroy();
        table.Destroy();
    }
    // Fills one team and hands the block to the view. At most five members may be given, as the
    // index is not checked.
    void Show(int32_t team, std::initializer_list<int32_t> members, const std::u16string& name = u"")
    {
        int32_t i = 0;
        for (int32_t m : members)
            work.members[team][i++] = m;
        // Copies no terminator and relies on the zeroed block for it. An empty name copies
        // nothing, so it would leave a name set earlier in place.
        std::memcpy(work.names[team], name.data(), name.size() * sizeof(char16_t));
        view.team = team;
        view.Refresh(work);
    }
    // Draws without an update, so the layout tests depend on Refresh alone and not on any
    // animation.
    void Draw()
    {
        canvas.Clear();
        view.Draw(kX, kY, kDepth, kLayer);
    }
    // The draws of a column: those between its frame and the next column's.
    static float ColumnX(int32_t m) { return kX + (597.0f + 256.0f * float(m)) * kK; }
    // The same for all five columns; only x changes, by 256 design px a column, so column 3 starts
    // at 597 + 3 * 256 = 1365.
    static float ColumnY() { return kY + 227.0f * kK; }

    SaveRecordGuard save;
    RecordingCanvas canvas;
    CharaStatusTable table;
    TeamCharacterSet set;
    CharaMenuBlock work{};
    game_FerroluneMenuTeamCustom view;
};

TEST_F(TeamCustomTest, AnEmptyMemberShowsTheBlankCardAndPlusAndTheLeaderMarkStays)
{
    // The leader's place is among the empty ones, to show that the leader mark belongs to the
    // column and not to its member.
    Show(1, {127, kHero, 127, 127, 127});
    Draw();
    const std::vector<Drawn> blanks = canvas.Of("image", "Customize_Blank_00.hip");
    ASSERT_EQ(blanks.size(), 8u) << "two halves for each of the four empty members";
    ExpectDraw(blanks[0], ColumnX(0) - 1.0f * kK, ColumnY() + 2.0f * kK, kDepth + 0.03f, kWhite, false, 0, "half");
    // The second half is the same image with both scales at -1. It extends back up and left from
    // its position, which is why that is the far corner.
    ExpectDraw(blanks[1], ColumnX(0) + 255.0f * kK, ColumnY() + 720.0f * kK, kDepth + 0.03f, kWhite, false, 0,
               "mirrored half");
    EXPECT_EQ(blanks[1].scaleX, -1.0f);
    EXPECT_EQ(blanks[1].scaleY, -1.0f);
    EXPECT_EQ(canvas.Of("image", "Common_PlusIcon.hip").size(), 4u);
    ExpectDraw(canvas.One("image", "Customize_LEADER_00.hip"), ColumnX(0) - 1.0f * kK, ColumnY() - 21.0f * kK,
               kDepth - 0.01f, kWhite, false, 0, "leader mark over the blank leader");
    // Only the filled column draws a figure, ranks and a summary.
    EXPECT_EQ(canvas.Of("character", "").size(), 1u);
    EXPECT_EQ(canvas.Of("image", "Customize_StatesBg_00.hip").size(), 1u);
    EXPECT_EQ(canvas.Of("slice", "Customize_SkillBg_02.hip").size(), 1u);
    // The filled column is the second one, so the figure's x also shows that columns keep their
    // place when those before them are empty.
    EXPECT_EQ(canvas.One("character", "").x, ColumnX(1) + 50.0f * kK);
    EXPECT_EQ(canvas.One("character", "").scaleX, 1.65f);
    // No mask, since this team is not in the club room and no column is raised.
    EXPECT_EQ(canvas.Of("slice", "Common_SubWindowMask.hip").size(), 0u);
}

TEST_F(TeamCustomTest, AMemberOutsideTheTableShowsAsEmpty)
{
    // 126 is the last id that counts as a member. Ids beyond it or below zero are stored as 127,
    // so later code has a single value to test for.
    Show(1, {300, -2, 126, 127, 127});
    EXPECT_EQ(view.slots[0].empty, 1);
    EXPECT_EQ(view.slots[1].empty, 1);
    EXPECT_EQ(view.slots[2].empty, 0);
    EXPECT_EQ(view.slots[0].character, 127);
}

TEST_F(TeamCustomTest, ATeamInTheClubRoomIsMaskedUnderItsLockBand)
{
    save.PlaceInClubRoom(2, true);
    Show(2, {kHero, kHero, kHero, kHero, kHero});
    Draw();
    // Depths step forward from mask to band to text (-0.03, -0.04, -0.045), so the band stays
    // bright above the masked columns.
    ExpectLayout(canvas,
                 {{"slice", "Common_SubWindowMask.hip", 585.0f, 142.0f, -0.03f},
                  {"slice", "Customize_TextBg_00.hip", 611.0f, 486.0f, -0.04f, 0xFF615B7Du},
                  {"text", "KIV_ClubLock_2", 1236.0f, 554.0f - 3.0f, -0.045f}},
                 kX, kY, 0);
    const Drawn mask = canvas.One("slice", "Common_SubWindowMask.hip");
    EXPECT_NEAR(mask.w, 1302.0f * kK, 1e-3f);
    EXPECT_NEAR(mask.h, 824.0f * kK, 1e-3f);
    EXPECT_EQ(canvas.One("text", "KIV_ClubLock_2").align, TextAlign::kCentre);
    // Japanese lifts the lock text by 2 instead of 3.
    save.SetLanguage(0);
    Draw();
    EXPECT_NEAR(canvas.One("text", "KIV_ClubLock_2").y, kY + 552.0f * kK, 1e-3f);
}

TEST_F(TeamCustomTest, ARaisedColumnStandsInFrontOfTheMask)
{
    Show(1, {kHero, kHero, kHero, kHero, kHero});
    // This team is not in the club room: raising a column is by itself enough to bring up the
    // mask.
    view.raised[3] = 1;
    Draw();
    ASSERT_EQ(canvas.Of("slice", "Common_SubWindowMask.hip").size(), 1u);
    // Less depth means further in front. The comparisons below check the order only, so the exact
    // offsets are free to change.
    const float maskDepth = canvas.One("slice", "Common_SubWindowMask.hip").style.depth;
    const std::vector<Drawn> frames = canvas.Of("slice", "Customize_Frame_00.hip");
    // One frame for each column, recorded from left to right, which lets the loop use the column
    // number as the index.
    ASSERT_EQ(frames.size(), 5u);
    for (int32_t m = 0; m < 5; ++m) {
        SCOPED_TRACE(m);
        EXPECT_NEAR(frames[size_t(m)].x, ColumnX(m), 1e-3f);
        if (m == 3)
            EXPECT_LT(frames[size_t(m)].style.depth, maskDepth);
        else
            EXPECT_GT(frames[size_t(m)].style.depth, maskDepth);
    }
    // The title is under the mask too.
    EXPECT_GT(canvas.One("slice", "Common_TitleBg_00.hip").style.depth, maskDepth);
}

TEST_F(TeamCustomTest, TheSelectedColumnBrightensAndShowsItsFrameUnlessHidden)
{
    Show(1, {kHero, 127, 127, 127, 127});
    view.slots[1].selected = 1;
    // Refreshing must keep the selection: the flag is set before it and expected to show after it.
    view.Refresh(work);
    Draw();
    EXPECT_EQ(canvas.Of("slice", "Customize_Frame_01.hip").size(), 1u);
    // An empty column brightens too, by using the other blank image for both of its halves.
    EXPECT_EQ(canvas.Of("image", "Customize_Blank_01.hip").size(), 2u);
    ASSERT_EQ(canvas.Of("slice", "Common_SelectFrame.hip").size(), 1u);
    EXPECT_NEAR(canvas.One("slice", "Common_SelectFrame.hip").style.depth, kDepth - 0.04f, 1e-5f);
    EXPECT_EQ(view.GetSelectedCharacter(), 127);
    EXPECT_EQ(view.IsSelectedSlotEmpty(), 1);
    // Hides only the frame. The column stays selected, which is what a caller needs when the
    // cursor is drawn elsewhere.
    view.slots[1].frameHidden = 1;
    Draw();
    EXPECT_FALSE(canvas.Has("slice", "Common_SelectFrame.hip"));

    view.slots[1].selected = 0;
    view.slots[0].selected = 1;
    EXPECT_EQ(view.GetSelectedCharacter(), kHero);
    EXPECT_EQ(view.IsSelectedSlotEmpty(), 0);
    view.slots[0].selected = 0;
    // A result of 0 cannot be told from character 0, so callers have to ask IsSelectedSlotEmpty as
    // well; it answers 1 when nothing is selected.
    EXPECT_EQ(view.GetSelectedCharacter(), 0) << "none selected reads as character 0";
    EXPECT_EQ(view.IsSelectedSlotEmpty(), 1);
}

TEST_F(TeamCustomTest, ATypedNameIsDrawnAsPlainTextCentredInTheTitle)
{
    // A name that looks like a text id followed by markup. It must come out letter for letter as a
    // font draw and not be looked up as a text.
    Show(1, {kHero, 127, 127, 127, 127}, u"KIV_Skill <b>");
    Draw();
    const Drawn name = canvas.One("font", "KIV_Skill <b>");
    EXPECT_NEAR(name.x, kX + 1233.0f * kK, 1e-3f);
    EXPECT_NEAR(name.y, kY + (154.5f - 9.0f) * kK, 1e-3f) << "English lift";
    EXPECT_EQ(name.fontFlags & 1u, 1u) << "centred";
    EXPECT_FALSE(canvas.Has("text", "KIV_Skill <b>"));
    // The title's dotted line comes before the columns' own.
    const Drawn line = canvas.Of("tiled", "Common_DotLine_00.hip").at(0);
    EXPECT_NEAR(line.x, kX + 625.0f * kK, 1e-3f);
    EXPECT_NEAR(line.w, 1216.0f * kK, 1e-3f);
    // A name that fills its 64 units is drawn up to the 64th.
    for (int32_t i = 0; i < kTeamNameUnits; ++i)
        work.names[1][i] = u'z';
    // All 64 units are in use and no terminator is left inside the name, so the view has to stop
    // by length.
    view.Refresh(work);
    Draw();
    EXPECT_TRUE(canvas.Has("font", std::string(64, 'z')));
}

TEST_F(TeamCustomTest, RanksFollowTheBandsAndTheLeaderGetsTen)
{
    // A rank used on its own, without the view, so the band tests need only the set and a
    // character.
    game_FerroluneMenuStatusRank rank;
    rank.teamSet = &set;
    rank.character = kHero;
    // Collects the icon names of all five rows, so each expectation compares a whole column at
    // once.
    const auto icons = [&] {
        std::vector<std::string> out;
        for (int32_t r = 0; r < 5; ++r) {
            char name[32];
            rank.GetIconName(r, name);
            out.push_back(name);
        }
        return out;
    };
    EXPECT_EQ(icons(), (std::vector<std::string>{"Common_StatusIconS.hip", "Common_StatusIconD.hip",
                                                 "Common_StatusIconD.hip", "Common_StatusIconE.hip",
                                                 "Common_StatusIconSS.hip"}));
    rank.leader = 1;
    // With the bonus, 90 becomes 100 (SS) and 59 becomes 69 (C), while 40 and 20 become 50 and 30
    // and stay in their bands.
    EXPECT_EQ(icons(), (std::vector<std::string>{"Common_StatusIconSS.hip", "Common_StatusIconC.hip",
                                                 "Common_StatusIconD.hip", "Common_StatusIconE.hip",
                                                 "Common_StatusIconSS.hip"}));
    struct Band {
        int32_t value;
        const char* icon;
    };
    // Both edges of each band: the lowest value that earns the rank and the highest that still
    // misses the next one.
    const Band bands[] = {{100, "SS"}, {99, "S"}, {90, "S"}, {89, "A"}, {80, "A"}, {79, "B"}, {70, "B"}, {69, "C"},
                          {60, "C"}, {59, "D"}, {40, "D"}, {39, "E"}, {20, "E"}, {19, "F"}, {0, "F"}};
    // The bonus has to be off, or every value in the table would be read ten higher.
    rank.leader = 0;
    CharaStatusRecord& s = *const_cast<CharaStatusRecord*>(table.Find(kHero));
    for (const Band& b : bands) {
        // Changed after the set was built and still seen by the rank, so the set passes on the
        // table's live record and not a copy.
        s.Speed = b.value;
        char name[32];
        rank.GetIconName(0, name);
        EXPECT_EQ(std::string(name), std::string("Common_StatusIcon") + b.icon + ".hip") << b.value;
    }
    // Without a set there is nothing to look up. The name must come back empty, and the
    // uninitialised buffer shows that it was written.
    rank.teamSet = nullptr;
    char none[32];
    rank.GetIconName(0, none);
    EXPECT_STREQ(none, "");
}

TEST_F(TeamCustomTest, TheLeaderBackdropBlinksOverOneHundredAndEightyFrames)
{
    Show(1, {kHero, 127, 127, 127, 127});
    game_FerroluneMenuStatusRank& rank = view.slots[0].statusRank;
    // Starts the cycle at a known point, whatever the counter was after the view's setup.
    rank.blinkCounter = 0;
    std::vector<float> alphas;
    for (int32_t f = 1; f <= 180; ++f) {
        rank.UpdateBlink();
        // The alpha after frame f is stored at index f - 1, which explains the shifted indexes
        // below.
        alphas.push_back(rank.blinkAlpha);
    }
    for (int32_t f : {1, 10, 171, 179})
        EXPECT_FLOAT_EQ(alphas[size_t(f - 1)], 1.0f) << f;
    for (int32_t f : {80, 81, 100})
        EXPECT_FLOAT_EQ(alphas[size_t(f - 1)], 0.5f) << f;
    EXPECT_LT(alphas[10], 1.0f) << "falls from frame 11";
    EXPECT_GT(alphas[100], 0.5f) << "rises from frame 101";
    // The counter wraps to 0 on frame 180 itself, so it takes the values 0 to 179.
    EXPECT_EQ(rank.blinkCounter, 0) << "the 180th frame starts the cycle again";
    EXPECT_FLOAT_EQ(alphas[179], 1.0f);
    // Drawn with that alpha, only for the leader.
    rank.blinkCounter = 79;
    rank.UpdateBlink();
    canvas.Clear();
    rank.Draw(kX, kY, kDepth, kLayer);
    EXPECT_EQ(canvas.One("image", "Customize_StatesLBbg_00.hip").style.colour, 0x7FFFFFFFu);
    rank.leader = 0;
    canvas.Clear();
    rank.Draw(kX, kY, kDepth, kLayer);
    EXPECT_FALSE(canvas.Has("image", "Customize_StatesLBbg_00.hip"));
}

TEST_F(TeamCustomTest, EachGameTypeRowShowsItsSkillIconsAndNoneBeforeTheFirstUpdate)
{
    game_FerroluneMenuSkillSummary summary;
    summary.Initialize();
    summary.SetTeamSet(&set);
    summary.SetCharacter(kHero);
    canvas.Clear();
    summary.Draw(kX, kY, kDepth, kLayer);
    // The character is set already, but the icons get their skills in Update. Until then only the
    // rows' backs, label and dotted lines may be drawn.
    for (const Drawn& d : canvas.drawn)
        EXPECT_TRUE(d.name.rfind("Customize_", 0) == 0 || d.name == "KIV_Skill" || d.name == "Common_DotLine_00.hip")
            << "no skill image before the first update: " << d.name;

    summary.Update();
    canvas.Clear();
    summary.Draw(kX, kY, kDepth, kLayer);
    struct Row {
        int32_t gameType;
        std::vector<int32_t> kinds;
        float y;
    };
    // Game type, the kinds its icons show from left to right, and the row's y. The dodge row holds
    // the three shots, the last row the server and eater skills.
    const Row rows[] = {{0, {0}, 32.0f}, {1, {4}, 106.0f}, {2, {1, 2, 3}, 179.0f}, {3, {5, 6}, 252.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.gameType);
        const game_FerroluneMenuSkillRow* row = summary.Row(r.gameType);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->IconCount(), int32_t(r.kinds.size()));
        for (size_t i = 0; i < r.kinds.size(); ++i) {
            CharaSkillRef info;
            // Asserted, because on failure `info` would not hold the skill that the checks below
            // read.
            ASSERT_TRUE(summary.GetSkillInfo(r.gameType, int32_t(i), &info));
            EXPECT_EQ(info.kind, r.kinds[i]);
            EXPECT_EQ(info.character, kHero);
            ASSERT_NE(info.GetTableName(), nullptr) << "kind " << r.kinds[i];
            const Drawn icon = canvas.One("image", std::string(info.GetTableName()) + ".hip");
            // The icon at (53 + 64 i, 7) in its row; the image 16 up and left, scaled about
            // the icon's centre by 1.45.
            EXPECT_NEAR(icon.x, kX + (53.0f + 64.0f * float(i) - 16.0f) * kK, 1e-3f);
            EXPECT_NEAR(icon.y, kY + (r.y + 7.0f - 16.0f) * kK, 1e-3f);
            EXPECT_FLOAT_EQ(icon.scaleX, 1.45f);
        }
    }
    // Each icon received the bytes filled so far: the eating row's second icon knows the
    // server skill too.
    CharaSkillRef eater;
    summary.GetSkillInfo(3, 1, &eater);
    EXPECT_EQ(eater.serverSkill, 2);
    EXPECT_EQ(eater.eaterSkill, 1);
    // Three dotted lines for four rows.
    EXPECT_EQ(canvas.Of("tiled", "Common_DotLine_00.hip").size(), 3u);
}

TEST_F(TeamCustomTest, ClearingTheIconsLeavesTheirAnimations)
{
    game_FerroluneMenuSkillSummary summary;
    summary.Initialize();
    // Selects one icon and hides the frame of its neighbour, so that the clearing of each flag can
    // be seen separately.
    summary.SetIconSelected(2, 1, 1);
    summary.SetIconFrameHidden(2, 2, 1);
    summary.StartIconDecide(2, 1);
    summary.Update();
    ASSERT_TRUE(summary.IsIconDeciding());
    // Taken after one update, so that the counter is compared in the middle of the animation.
    const int32_t counter = summary.Icon(2, 1)->highlight.decideCounter;
    // Resets the cursor flags only. A decide already under way has to run on, because
    // IsIconDecided reports its end.
    summary.ClearIcons();
    EXPECT_EQ(summary.Icon(2, 1)->selected, 0);
    EXPECT_EQ(summary.Icon(2, 2)->frameHidden, 0);
    EXPECT_EQ(summary.Icon(2, 1)->highlight.decideCounter, counter);
    EXPECT_TRUE(summary.IsIconDeciding());
    bool decided = false;
    // Stops at the first update that reports the decision; the limit of 20 makes a stuck animation
    // fail the test instead of hanging it.
    for (int i = 0; i < 20 && !decided; ++i) {
        summary.Update();
        decided = summary.IsIconDecided();
    }
    EXPECT_TRUE(decided);
    // A row or an index that does not exist gives null, so callers with unchecked numbers must
    // test the result before using it.
    EXPECT_EQ(summary.Icon(7, 0), nullptr);
    EXPECT_EQ(summary.Icon(0, 3), nullptr);
}

} // namespace
