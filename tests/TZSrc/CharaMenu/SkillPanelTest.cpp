// The single and twin skill panels on a recording canvas with the live save record: the
// buttons of each game type (and their kinds), both columns laid out in turn, the loupe's
// dimming copies, addressing a button outside the panel, deselecting that resets the
// name's scroll, decide flags, and the recorded layouts with the label's lift per language.
#include <gtest/gtest.h>

#include <string>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuGameTab.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillPanel.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"

namespace {

using namespace charamenu_test;
using Single = game_FerroluneMenuSkillPanel;
using Twin = game_FerroluneMenuSkillComparePanel;

constexpr float kX = 40.0f, kY = 60.0f;

// Every button drawn puts down this plate once, even one without a skill name, so counting plates
// counts buttons.
int32_t CountButtons(const RecordingCanvas& canvas)
{
    return int32_t(canvas.Of("slice", "Common_SkillButton_01.hip").size());
}

// Gives the single panel and the twin's left column one character and the twin's right column
// another. The twin's six buttons are indexed as row + 3 * side.
class SkillPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.Create();
        // The two characters get different bytes, 1 and 5 against 2 and 6, so a column showing the
        // other one's skills is noticed. The values stay low enough to have a name in each table.
        for (int32_t k : {1, 2}) {
            CharaStatusRecord& s = *const_cast<CharaStatusRecord*>(table.Find(CharaMenuRoster::kIds[k]));
            s.runSkill = s.basketSkill = s.serverSkill = s.eaterSkill = s.dodgeSpShot = uint8_t(k);
            s.dodgeNormalSpShot = s.dodgeAirNormalSpShot = uint8_t(k + 4);
        }
        set.Create();
        set.Build(nullptr, &table);
        // The button pointers are used right after this, so Initialize has to come before the
        // loops that assign characters and sets.
        single.Initialize();
        twin.Initialize();
        for (int32_t i = 0; i < Single::kButtons; ++i) {
            single.buttons[i]->character = CharaMenuRoster::kIds[1];
            single.buttons[i]->characterSet = &set;
        }
        for (int32_t i = 0; i < Twin::kButtons; ++i) {
            twin.buttons[i]->character = CharaMenuRoster::kIds[i < 3 ? 1 : 2];
            twin.buttons[i]->characterSet = &set;
        }
    }
    void TearDown() override
    {
        // The panels go first because their buttons point to the set, then the set, which reads
        // the table, and the table last.
        single.Release();
        twin.Release();
        set.Destroy();
        table.Destroy();
    }
    CharaStatusTable table;
    TeamCharacterSet set;
    SaveRecordGuard save;
    RosterCodes codes;
    RecordingCanvas canvas;
    Single single;
    Twin twin;
};

TEST_F(SkillPanelTest, EachGameTypeLaysOutItsButtonsWithTheirKinds)
{
    struct Case {
        int32_t gameType;
        std::vector<int32_t> kinds;
    };
    // Types 4 and -1 lie on either side of the valid range and must leave both panels without
    // buttons.
    const Case cases[] = {{2, {1, 2, 3}}, {3, {5, 6}}, {0, {0}}, {1, {4}}, {4, {}}, {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType);
        single.SetGameType(c.gameType);
        twin.SetGameType(c.gameType);
        single.Update();
        twin.Update();
        // Only the rows the game type uses are checked; buttons beyond them may hold older kinds.
        // Twin row i is found at i on the left and i + 3 on the right.
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(single.buttons[i]->skill.kind, c.kinds[i]);
            EXPECT_EQ(twin.buttons[i]->skill.kind, c.kinds[i]);
            EXPECT_EQ(twin.buttons[i + 3]->skill.kind, c.kinds[i]);
        }
        canvas.Clear();
        single.Draw(kX, kY, kDepth, kLayer);
        EXPECT_EQ(CountButtons(canvas), int32_t(c.kinds.size()));
        canvas.Clear();
        twin.Draw(kX, kY, kDepth, kLayer);
        EXPECT_EQ(CountButtons(canvas), 2 * int32_t(c.kinds.size()));
        // Checked for the types without buttons too, so the arrow must not depend on the button
        // count.
        EXPECT_TRUE(canvas.Has("image", "Common_TriangleIcon_02.hip")) << "the arrow always";
    }
}

TEST_F(SkillPanelTest, ButtonsBeyondTheGameTypeKeepTheirKindAndTheColumnsAreLaidOutInTurn)
{
    // Type 2 first gives the buttons kinds 1, 2 and 3. Type 0 uses a single button, so only the
    // first changes and the other two must keep 2 and 3.
    single.SetGameType(2);
    single.Update();
    single.SetGameType(0);
    single.Update();
    EXPECT_EQ(single.buttons[0]->skill.kind, 0);
    EXPECT_EQ(single.buttons[1]->skill.kind, 2);
    EXPECT_EQ(single.buttons[2]->skill.kind, 3);

    canvas.measured.clear();
    twin.SetGameType(3);
    twin.Update();
    const std::string left = "ServerSkill_c" + std::to_string(CharaMenuRoster::kIds[1]) + "|";
    const std::string right = "ServerSkill_c" + std::to_string(CharaMenuRoster::kIds[2]) + "|";
    // Two rows in two columns make four names, each measured once. A button laid out twice in one
    // Update would break the count.
    ASSERT_EQ(canvas.measured.size(), 4u);
    EXPECT_EQ(canvas.measured[0], left);
    EXPECT_EQ(canvas.measured[1], right);
    EXPECT_EQ(canvas.measured[2].substr(0, 11), "EaterSkill_");

    // Every pass over the buttons goes row by row with the columns in turn: the layouts of
    // dodgeball's three rows come 0, 3, 1, 4, 2, 5 (the columns' characters tell them apart).
    canvas.measured.clear();
    twin.SetGameType(2);
    twin.Update();
        std::vector<std::string> expected;
    // The expected texts are built from the references Update has just filled, so this loop has to
    // come after it. The list then pins only the order of the layouts.
    for (int32_t n : {0, 3, 1, 4, 2, 5}) {
        char id[32], argument[32];
        ASSERT_TRUE(twin.buttons[n]->skill.MakeNameTextId(twin.buttons[n]->character, id, argument));
        expected.push_back(std::string(id) + "|" + argument);
    }
    EXPECT_EQ(canvas.measured, expected);
    // If both columns gave the same text, a swapped order would pass the comparison above
    // unnoticed.
    EXPECT_NE(expected[0], expected[1]) << "the two columns' names differ";
}

TEST_F(SkillPanelTest, AnIndexOrSideOutOfRangeChangesNothing)
{
    CharaSkillRef out;
    // 99 is no valid kind, so it survives only if the calls below leave the output untouched. For
    // the twin the arguments are row, then side.
    out.kind = 99;
    single.GetSkillInfo(3, &out);
    single.GetSkillInfo(-1, &out);
    twin.GetSkillInfo(0, 2, &out);
    twin.GetSkillInfo(3, 0, &out);
    EXPECT_EQ(out.kind, 99);
    single.StartDecide(3);
    twin.StartDecide(-1, 0);
    twin.StartDecide(0, -1);
    twin.SetSelected(3, 1, true);
    twin.SetFrameHidden(0, 2, true);
    EXPECT_FALSE(single.IsDeciding());
    EXPECT_FALSE(twin.IsDeciding());
    // Looks at all six buttons, because a bad row and side could also land on a valid index: row 0
    // with side 2 gives 6, but row 3 with side 0 gives 3.
    for (const auto* b : twin.buttons) {
        EXPECT_EQ(b->selected, 0);
        EXPECT_EQ(b->frameHidden, 0);
    }
    twin.StartDecide(2, 1);
    EXPECT_TRUE(twin.IsDeciding());
    // Row 2 on side 1 is 2 + 3 = 5. A counter of 0 means the decide animation has started, where
    // an idle button holds -1.
    EXPECT_EQ(twin.buttons[5]->highlight.decideCounter, 0);
    twin.SetFrameHidden(1, 1, true);
    EXPECT_EQ(twin.buttons[4]->frameHidden, 1);
    twin.GetSkillInfo(2, 1, &out);
    EXPECT_EQ(out.kind, twin.buttons[5]->skill.kind);
}

TEST_F(SkillPanelTest, DecideFlagsAndDeselectingResetsTheNamesScroll)
{
    single.StartDecide(1);
    EXPECT_TRUE(single.IsDeciding());
    bool decided = false;
    // Stops at the first update that reports the decision; the bound of 20 keeps a decision that
    // doesn't arrive from hanging the test. Deciding and decided must not overlap, so IsDeciding
    // is false by then.
    for (int32_t u = 0; u < 20 && !decided; ++u) {
        single.Update();
        decided = single.IsDecided();
    }
    EXPECT_TRUE(decided);
    EXPECT_FALSE(single.IsDeciding());

    game_FerroluneMenuSkillButton& b = *twin.buttons[4];
    // Plants a state in the middle of a scroll by hand, with values unlike the starting ones, so
    // each field shows whether it was reset.
    b.marqueeCounter = 150;
    b.marqueeLimit = 0;
    b.scrollOffset = 20.0f;
    twin.SetSelected(1, 1, true);
    EXPECT_EQ(b.selected, 1);
    EXPECT_EQ(b.scrollOffset, 20.0f);
    // Deselecting restores counter 0, limit 240 and offset 0. A name selected again thus begins
    // with its rest and does not go on from where it stopped.
    twin.SetSelected(1, 1, false);
    EXPECT_EQ(b.marqueeCounter, 0);
    EXPECT_EQ(b.marqueeLimit, 240);
    EXPECT_EQ(b.scrollOffset, 0.0f);

    // Only the left flag is set, so side 1 stays not empty, and a side out of range answers false
    // as well. Row 2 gives the left answer although the flag belongs to the whole column.
    twin.leftEmpty = 1;
    EXPECT_TRUE(twin.IsSideEmpty(2, 0));
    EXPECT_FALSE(twin.IsSideEmpty(0, 1));
    EXPECT_FALSE(twin.IsSideEmpty(0, 2));
}

TEST_F(SkillPanelTest, TheLoupeGetsDimmingCopiesJustInFrontWhileItCannotBeUsed)
{
    for (int32_t active = 0; active <= 1; ++active) {
        SCOPED_TRACE(active);
        single.loupeActive = active;
        canvas.Clear();
        single.Draw(kX, kY, kDepth, kLayer);
        const std::vector<Drawn> plates = canvas.Of("slice", "Common_Footer.hip");
        const std::vector<Drawn> loupes = canvas.Of("image", "Common_Loupe_00.hip");
        const std::vector<Drawn> glyphs = canvas.Of("glyph", "West_S");
        // An unusable loupe is drawn twice: the normal draw comes first and its dimming copy
        // second, which is why index 1 is read only when inactive.
        const size_t n = active ? 1u : 2u;
        ASSERT_EQ(plates.size(), n);
        ASSERT_EQ(loupes.size(), n);
        ASSERT_EQ(glyphs.size(), n);
        ExpectDraw(plates[0], kX + 526.0f * kK, kY + 6.0f * kK, kDepth + 0.02f, 0xFFFFADC8u, false, 0, "plate");
        EXPECT_EQ(plates[0].sliceScaleX, 1.1f);
        ExpectDraw(loupes[0], kX + 510.0f * kK, kY - 18.0f * kK, kDepth + 0.01f, kWhite, false, 0, "loupe");
        ExpectDraw(glyphs[0], kX + 584.0f * kK, kY + 33.0f * kK, kDepth, kWhite, false, 0, "glyph");
        EXPECT_EQ(glyphs[0].scaleX, 0.87f);
        if (!active) {
            // Each copy lies 0.01 nearer than its own original, a smaller depth being in front.
            // The plate's copy therefore shares its depth with the loupe, and the loupe's copy
            // with the glyph.
            ExpectDraw(plates[1], kX + 526.0f * kK, kY + 6.0f * kK, kDepth + 0.01f, 0x4C48404Du, false, 0, "dim plate");
            ExpectDraw(loupes[1], kX + 510.0f * kK, kY - 18.0f * kK, kDepth, 0x4C48404Du, false, 0, "dim loupe");
            ExpectDraw(glyphs[1], kX + 584.0f * kK, kY + 33.0f * kK, kDepth - 0.01f, 0x4C48404Du, false, 0, "dim glyph");
        }
    }
}

TEST_F(SkillPanelTest, TheSinglePanelDrawsItsLayout)
{
    // Each pair is a language and the label's shift: languages 1, 4, 5 and 8 raise it by 2, from
    // 30 to 28.
    const std::pair<int32_t, float> lifts[] = {{0, 0}, {1, -2}, {2, 0}, {3, 0}, {4, -2}, {5, -2}, {8, -2}};
    single.SetGameType(2);
    single.Update();
    for (const auto& [language, lift] : lifts) {
        // The language changes between draws with no Update in between, so the panel has to read
        // it while drawing.
        save.SetLanguage(language);
        canvas.Clear();
        single.Draw(kX, kY, kDepth, kLayer);
        ExpectDraw(canvas.One("text", "KIV_Skill"), kX + 50.0f * kK, kY + (30.0f + lift) * kK, kDepth + 0.03f, kWhite,
                   false, 0, "label " + std::to_string(language));
    }
    // From here on the checks read the last pass of the loop, which the canvas still holds.
    const Drawn back = canvas.One("slice", "Customize_SkillBg_01.hip");
    ExpectDraw(back, kX, kY, kDepth + 0.04f, kWhite, false, 0, "back");
    EXPECT_NEAR(back.w, 690.0f * kK, 1e-3f);
    EXPECT_NEAR(back.h, 442.0f * kK, 1e-3f);
    EXPECT_EQ(back.slices[1], 120.0f);
    const std::vector<Drawn> plates = canvas.Of("slice", "Common_SkillButton_01.hip");
    ASSERT_EQ(plates.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(plates[i].x, kX + (13.0f + 19.0f) * kK, 1e-3f);
        // The button's origin and the plate's own offset add up: rows start at 183 and step by 78,
        // and the plate sits 2 higher, giving 181, 259 and 337.
        EXPECT_NEAR(plates[i].y, kY + (183.0f + 78.0f * i - 2.0f) * kK, 1e-3f);
    }
    const std::vector<Drawn> tabs = canvas.Of("image", "Common_TabBg_00.hip");
    ASSERT_EQ(tabs.size(), 4u);
    // The tab strip is placed at 325, 121 and its first tab lies 244 left and 64 up from there, so
    // it lands at 81, 57.
    EXPECT_NEAR(tabs[0].x, kX + (325.0f - 244.0f) * kK, 1e-3f);
    EXPECT_NEAR(tabs[0].y, kY + (121.0f - 64.0f) * kK, 1e-3f);
}

TEST_F(SkillPanelTest, TheTwinPanelDrawsItsLayout)
{
    twin.SetGameType(2);
    twin.Update();
    canvas.Clear();
    twin.Draw(kX, kY, kDepth, kLayer);
    const Drawn back = canvas.One("slice", "Customize_SkillBg_00.hip");
    ExpectDraw(back, kX, kY, kDepth + 0.04f, kWhite, false, 0, "back");
    EXPECT_NEAR(back.w, 1274.0f * kK, 1e-3f);
    const std::vector<Drawn> footers = canvas.Of("slice", "Common_Footer.hip");
    // The title, the loupe and the loupe's dimming copy share this image, which makes three. The
    // title is drawn first, so the loupe's plate is at index 1.
    ASSERT_EQ(footers.size(), 3u);
    ExpectDraw(footers[0], kX + 317.0f * kK, kY + 32.0f * kK, kDepth + 0.03f, kWhite, false, 0, "title plate");
    EXPECT_EQ(footers[0].sliceScaleX, 2.0f);
    EXPECT_NEAR(footers[0].w, 320.0f * kK, 1e-3f);
    ExpectDraw(footers[1], kX + 1138.0f * kK, kY + 6.0f * kK, kDepth + 0.02f, 0xFFFFADC8u, false, 0, "loupe plate");
    ExpectDraw(canvas.Of("image", "Common_Loupe_00.hip")[0], kX + 1122.0f * kK, kY - 18.0f * kK, kDepth + 0.01f,
               kWhite, false, 0, "loupe");
    ExpectDraw(canvas.Of("glyph", "West_S")[0], kX + 1196.0f * kK, kY + 33.0f * kK, kDepth, kWhite, false, 0, "glyph");
    ExpectDraw(canvas.One("text", "KIV_Skill"), kX + 50.0f * kK, kY + 38.0f * kK, kDepth + 0.03f, kWhite, false, 0,
               "label");
    const Drawn arrow = canvas.One("image", "Common_TriangleIcon_02.hip");
    ExpectDraw(arrow, kX + 601.8f * kK, kY + 238.8f * kK, kDepth, kWhite, false, 0, "arrow");
    EXPECT_EQ(arrow.scaleX, 1.1f);
    const std::vector<Drawn> plates = canvas.Of("slice", "Common_SkillButton_01.hip");
    ASSERT_EQ(plates.size(), 6u);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t side = 0; side < 2; ++side) {
            // The draws come row by row with left before right, so a plate's place is 2 * row +
            // side, unlike the button index row + 3 * side.
            const Drawn& p = plates[2 * i + side];
            EXPECT_NEAR(p.x, kX + ((side ? 639.0f : 13.0f) + 19.0f) * kK, 1e-3f);
            EXPECT_NEAR(p.y, kY + (164.0f + 78.0f * i - 2.0f) * kK, 1e-3f);
        }
    const std::vector<Drawn> tabs = canvas.Of("image", "Common_TabBg_00.hip");
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_NEAR(tabs[3].x, kX + (637.0f + 116.0f) * kK, 1e-3f);
    const std::vector<Drawn> masks = canvas.Of("mask", "");
    // Six named buttons give two masks each, the button's own and then the name's, so the odd
    // indices are the name masks. Index 3 belongs to the second button drawn, which is button 3
    // with mask number 32 + 3.
    ASSERT_EQ(masks.size(), 12u);
    EXPECT_EQ(masks[1].style.flags, 32u | 0x30700u);
    EXPECT_EQ(masks[3].style.flags, 35u | 0x30700u) << "the right column's first button has mask base 3";
}

} // namespace
