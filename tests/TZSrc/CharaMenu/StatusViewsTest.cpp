// The status panel, its arrows, the portrait and the name plate on a recording canvas with
// the live save record and a status table of the test's own: ranks with and without the
// leader bonus, a hidden character's blank rows, grey back and silhouette, the portrait's
// idle actions every 180 updates, the bonus blink, the name plate's three faces and its
// kept state, a character outside the table, and the recorded layouts.
#include <gtest/gtest.h>

#include <string>

#include "CharaMenuTestSupport.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuNamePlate.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"

namespace {

using namespace charamenu_test;

constexpr int32_t kHero = 13;
// SetUp locks this character in the save record, which makes the views treat it as hidden. Locking
// kHero does not hide it, as the last part of the name plate test shows.
constexpr int32_t kHidden = 66;
// Written into the character table by SetUp, so a back or bar in this colour proves that the view
// read the character's own record.
constexpr uint32_t kHeroColour = 0xFF336699u;

// Panel and portrait share one character set, which is built on the status table. The tests change
// public fields directly and then call Update, Draw or both, depending on which of the two reads
// the field.
class StatusViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table has to exist before a record can be found in it, and be filled in before the
        // set is built on it.
        table.Create();
        CharaStatusRecord& s = *const_cast<CharaStatusRecord*>(table.Find(kHero));
        // The five values fall in the rank bands S, SS, F, D and A, in the order in which the
        // panel lists its rows.
        s.Speed = 95;
        s.Stamina = 100;
        s.Power = 9;
        s.Konjo = 55;
        s.Kashikosa = 89;
        set.Create();
        set.Build(nullptr, &table);
        save.Lock(kHidden);
        GetCharaDataTable()->records[kHero].colour = kHeroColour;
        // True gives the panel its arrows; a panel set up with false draws none.
        panel.Setup(true);
        panel.characterSet = &set;
        panel.character = kHero;
        // The 3 is the member slot: the portrait takes its figure from that slot of the set, as
        // the idle action test confirms.
        portrait.Setup(3);
        portrait.SetCharacterSet(&set);
        portrait.character = kHero;
    }
    // Taken down in reverse: the panel first, then the set it points to, then the table the set
    // was built on.
    void TearDown() override
    {
        panel.Release();
        set.Destroy();
        table.Destroy();
    }
    // Picks the rank icons out of the recording in draw order, so the result reads as the rows
    // from top to bottom.
    std::vector<std::string> Icons() const
    {
        std::vector<std::string> out;
        for (const Drawn& d : canvas.drawn)
            if (d.name.rfind("Common_StatusIcon", 0) == 0)
                out.push_back(d.name);
        return out;
    }
    void DrawPanel()
    {
        canvas.Clear();
        panel.Draw(kX, kY, kDepth, kLayer);
    }

    static constexpr float kX = 20.0f, kY = 50.0f;
    SaveRecordGuard save;
    RosterCodes codes;
    RecordingCanvas canvas;
    CharaStatusTable table;
    TeamCharacterSet set;
    game_FerroluneMenuStatusPanel panel;
    game_FerroluneMenuPortrait portrait;
};

TEST_F(StatusViewsTest, RanksFollowTheValuesAndTheLeaderBonusAddsTen)
{
    panel.Update();
    DrawPanel();
    const std::vector<std::string> plain = {"Common_StatusIconS.hip", "Common_StatusIconSS.hip",
                                            "Common_StatusIconF.hip", "Common_StatusIconD.hip",
                                            "Common_StatusIconA.hip"};
    EXPECT_EQ(Icons(), plain);
    panel.leaderBonus = 1;
    // There is no update before this draw: the bonus flag is read while drawing.
    DrawPanel();
    // With ten added, 95 becomes 105 (SS), 55 becomes 65 (C) and 89 becomes 99 (S). 100 is in the
    // top band already, and 9 only reaches 19, which is still F.
    const std::vector<std::string> bonus = {"Common_StatusIconSS.hip", "Common_StatusIconSS.hip",
                                            "Common_StatusIconF.hip", "Common_StatusIconC.hip",
                                            "Common_StatusIconS.hip"};
    EXPECT_EQ(Icons(), bonus);
    EXPECT_TRUE(canvas.Has("image", "Customize_LeaderBonus.hip"));
    EXPECT_TRUE(canvas.Has("image", "Customize_StatesLBbg_01.hip"));
}

TEST_F(StatusViewsTest, AHiddenOrBlankCharacterShowsBlankRowsOnAGreyBack)
{
    for (const char* what : {"hidden", "blank", "outside the table"}) {
        SCOPED_TRACE(what);
        // The blank case keeps the valid, visible kHero, so the blank rows there can come only
        // from the flag. 127 is the first id past the end of the table.
        panel.character = std::string(what) == "hidden" ? kHidden : std::string(what) == "blank" ? kHero : 127;
        panel.blank = std::string(what) == "blank" ? 1 : 0;
        panel.Update();
        DrawPanel();
        const std::vector<Drawn> rows = canvas.Of("text", "KIV_StatusBlank");
        // Stops here if a row is missing, as the loop below indexes all five.
        ASSERT_EQ(rows.size(), 5u);
        for (int32_t r = 0; r < 5; ++r) {
            // Rows are 48 design px apart, so the last one stands at 26 + 4 * 48 = 218.
            ExpectDraw(rows[r], kX + 236.0f * kK, kY + (26.0f + 48.0f * r) * kK, kDepth, 0xFFBFA89Bu, false, 0, "row");
            EXPECT_EQ(rows[r].align, TextAlign::kCentre);
        }
        EXPECT_TRUE(Icons().empty());
        EXPECT_EQ(canvas.One("image", "Customize_StatesBg_01.hip").style.colour, 0xFFB9B5CAu);
    }
    // Going back to a visible character must restore its colour; nothing of the blank state may
    // stick after an update.
    panel.character = kHero;
    panel.blank = 0;
    panel.Update();
    DrawPanel();
    EXPECT_EQ(canvas.One("image", "Customize_StatesBg_01.hip").style.colour, kHeroColour);
}

TEST_F(StatusViewsTest, TheBonusBackgroundBlinksFromOneToHalfAndBackEachCycle)
{
    // Full until update 10, a straight fall to a half at 80, held until 100, then a straight rise
    // to 170. Updates 45 and 135 are the midpoints of the two slopes: 1 - 0.5 * 35 / 70 = 0.75.
    const std::pair<int32_t, float> rows[] = {{1, 1.0f},    {10, 1.0f},  {45, 0.75f},  {80, 0.5f}, {100, 0.5f},
                                              {135, 0.75f}, {170, 1.0f}, {179, 1.0f},  {180, 1.0f}, {181, 1.0f}};
    int32_t u = 0;
    for (const auto& [update, alpha] : rows) {
        // The count runs on from row to row, so the whole table is one continuous run of 181
        // updates.
        while (u < update) {
            panel.Update();
            ++u;
        }
        EXPECT_NEAR(panel.blinkAlpha, alpha, 1e-5f) << update;
    }
    EXPECT_EQ(panel.blinkCounter, 1) << "the counter restarts at 180";
    panel.leaderBonus = 1;
    // Brings the counter from 1 round to the middle of the fall, where the alpha of 0.75 becomes
    // 0.75 * 255 = 191.25, truncated to 0xBF.
    while (panel.blinkCounter != 45)
        panel.Update();
    DrawPanel();
    ExpectDraw(canvas.One("image", "Customize_StatesLBbg_01.hip"), kX + 185.0f * kK, kY, kDepth + 0.04f,
               0xBFFFFFFFu, false, 0, "bonus back");
}

TEST_F(StatusViewsTest, ThePanelAndItsArrowsDrawTheirLayout)
{
    panel.Update();
    // Arrow i belongs to row i. Value 0 gives the image Arrow_04 and value 1 gives Arrow_05, which
    // is why the latter must turn up twice, on rows 1 and 4.
    panel.arrows[0]->value = 0;
    panel.arrows[1]->value = 1;
    panel.arrows[2]->value = 2;
    panel.arrows[3]->value = -1;
    panel.arrows[4]->value = 1;
    DrawPanel();
    const std::vector<LayoutRow> rows = {
        {"image", "Customize_StatesBg_01.hip", 0, 0, 0.03f, kHeroColour},
        {"image", "Customize_States_SPEED.hip", 12, 10, 0.02f},
        {"image", "Customize_States_STAMINA.hip", 12, 58, 0.02f},
        {"image", "Customize_States_POWER.hip", 12, 106, 0.02f},
        {"image", "Customize_States_GUTS.hip", 12, 154, 0.02f},
        {"image", "Customize_States_WIT.hip", 12, 202, 0.02f},
        {"image", "Customize_Arrow_04.hip", 286 - 12, 6 - 12, 0.0f},
        {"image", "Common_StatusIconF.hip", 204, 90, 0.0f},
    };
    ExpectLayout(canvas, rows, kX, kY, 0);
    const std::vector<Drawn> up = canvas.Of("image", "Customize_Arrow_05.hip");
    ASSERT_EQ(up.size(), 2u);
    // The second of the two belongs to the last row: 6 + 4 * 48 = 198, less the 12 px by which the
    // image sits up and left of its place.
    EXPECT_NEAR(up[1].y, kY + (198.0f - 12.0f) * kK, 1e-3f);
    EXPECT_FALSE(canvas.Has("image", "Customize_LeaderBonus.hip"));

    // A second panel without arrows, on the same set and character, so the arrows are the only
    // intended difference.
    game_FerroluneMenuStatusPanel plain;
    plain.Setup(false);
    plain.characterSet = &set;
    plain.character = kHero;
    plain.Update();
    canvas.Clear();
    plain.Draw(kX, kY, kDepth, kLayer);
    EXPECT_FALSE(canvas.Has("image", "Customize_Arrow_04.hip"));
    // Makes the canvas report the back as missing. The panel must carry on and still draw its five
    // rank icons.
    canvas.missing = {"Customize_StatesBg_01.hip"};
    canvas.Clear();
    plain.Draw(kX, kY, kDepth, kLayer);
    EXPECT_EQ(Icons().size(), 5u) << "a missing image is skipped in place";
}

TEST_F(StatusViewsTest, ThePortraitPlaysAnIdleActionEvery180UpdatesInItsOrder)
{
    const auto actions = [&] {
        std::vector<std::string> out;
        for (const Drawn& d : canvas.drawn)
            if (d.kind == "action")
                out.push_back(d.name);
        return out;
    };
    // 1081 updates give seven actions: the opening one and one for each of the six full periods of
    // 180.
    for (int32_t u = 0; u < 6 * 180 + 1; ++u)
        portrait.Update();
    // The order is not a plain loop over distinct actions: "100" comes up again before "005A"
    // does.
    const std::vector<std::string> order = {"005A", "100", "101", "102", "120", "100", "005A"};
    EXPECT_EQ(actions(), order);
    ASSERT_NE(portrait.figure, nullptr);
    // The figure is borrowed from the set and not made by the portrait, so it is valid only as
    // long as the set is.
    EXPECT_EQ(portrait.figure, set.GetCharacter(1, 3));
    EXPECT_EQ(canvas.drawn.back().character, portrait.figure);

    // Hidden: the silhouette repeats "100"; once shown again the first idle action comes on
    // the 180th update.
    canvas.Clear();
    portrait.character = kHidden;
    for (int32_t u = 0; u < 3; ++u)
        portrait.Update();
    // The silhouette sets its action on every update, with no wait of 180 between them.
    EXPECT_EQ(actions(), std::vector<std::string>(3, "100"));
    EXPECT_EQ(portrait.hidden, 1);
    portrait.Draw(kX, kY, kDepth, kLayer);
    const Drawn shadow = canvas.One("character", "");
    EXPECT_EQ(shadow.style.colour, 0xFF000000u);
    // The second colour is the same grey as the back of an unknown character; a visible figure has
    // 0 here.
    EXPECT_EQ(shadow.colour2, 0xFFB9B5CAu);
    canvas.Clear();
    // Being hidden restarts both the count and the place in the order: nothing is played for 179
    // updates, then "100" comes first and not the action where the order had stopped.
    portrait.character = CharaMenuRoster::kIds[0];
    for (int32_t u = 1; u <= 180; ++u) {
        portrait.Update();
        EXPECT_EQ(actions().size(), u == 180 ? 1u : 0u) << u;
    }
    EXPECT_EQ(actions(), std::vector<std::string>{"100"});
}

TEST_F(StatusViewsTest, ThePortraitDrawsItsBackFigureBlankImageAndLeaderMark)
{
    portrait.Update();
    portrait.leader = 1;
    canvas.Clear();
    portrait.Draw(kX, kY, kDepth, kLayer);
    const std::vector<LayoutRow> rows = {
        {"image", "Customize_CharaBg_02.hip", 0, 0, 0.04f},
        {"image", "Customize_LEADER_00.hip", -42, -34, 0.02f},
    };
    ExpectLayout(canvas, rows, kX, kY, 0);
    const Drawn figure = canvas.One("character", "");
    ExpectDraw(figure, kX + 48.0f * kK, kY + 14.0f * kK, kDepth, kWhite, false, 0, "figure");
    EXPECT_EQ(figure.scaleX, 2.0f);
    EXPECT_EQ(figure.colour2, 0u);
    // Takes effect on the next draw without an update. The blank image replaces the figure
    // altogether instead of covering it.
    portrait.blank = 1;
    canvas.Clear();
    portrait.Draw(kX, kY, kDepth, kLayer);
    EXPECT_FALSE(canvas.Has("character", ""));
    const Drawn image = canvas.One("image", "Customize_BlankImage.hip");
    ExpectDraw(image, kX + 96.4f * kK, kY + 54.8f * kK, kDepth + 0.03f, kWhite, true, 0, "blank");
    EXPECT_EQ(image.scaleX, 1.3f);
}

TEST_F(StatusViewsTest, ACharacterOutsideTheTableShowsTheUnknownPlateAndTheSilhouette)
{
    game_FerroluneMenuNamePlate plate;
    plate.Setup(true);
    // One id below the table, the first one past it and one far beyond. All must be caught before
    // they are used as an index.
    for (int32_t character : {-1, 127, 500}) {
        SCOPED_TRACE(character);
        plate.character = portrait.character = character;
        plate.Update();
        portrait.Update();
        // Cleared after both updates, because the portrait's update records an action of its own.
        canvas.Clear();
        plate.Draw(kX, kY, kDepth, kLayer);
        EXPECT_EQ(canvas.One("slice", "Common_TitleBg_00.hip").style.colour, 0xFFB9B5CAu);
        EXPECT_TRUE(canvas.Has("text", "KIV_Unknown"));
        EXPECT_EQ(portrait.hidden, 1);
        canvas.Clear();
        portrait.Draw(kX, kY, kDepth, kLayer);
        const Drawn figure = canvas.One("character", "");
        EXPECT_EQ(figure.style.colour, 0xFF000000u);
        EXPECT_EQ(figure.colour2, 0xFFB9B5CAu);
    }
}

TEST_F(StatusViewsTest, TheNamePlateShowsTheNameUnknownOrBlankAndKeepsItsStateUntilUpdate)
{
    game_FerroluneMenuNamePlate plate;
    plate.Setup(true);
    struct Case {
        const char* what;
        int32_t character, blank;
        const char* text;
        uint32_t colour;
    };
    // Blank is tested before hidden, so the last two cases show the blank text whether or not the
    // character is hidden. Either state replaces the character's colour with the grey.
    const Case cases[] = {
        {"scouted", kHero, 0, "CharaSelect_NameC13", kHeroColour},
        {"hidden", kHidden, 0, "KIV_Unknown", 0xFFB9B5CAu},
        {"blank wins", kHero, 1, "KIV_Blank", 0xFFB9B5CAu},
        {"blank over hidden", kHidden, 1, "KIV_Blank", 0xFFB9B5CAu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plate.character = c.character;
        plate.blank = c.blank;
        plate.Update();
        canvas.Clear();
        plate.Draw(kX, kY, kDepth, kLayer);
        const Drawn bar = canvas.One("slice", "Common_TitleBg_00.hip");
        ExpectDraw(bar, kX + 31.0f * kK, kY + 29.0f * kK, kDepth, c.colour, false, 0, "bar");
        EXPECT_NEAR(bar.w, 1278.0f * kK, 1e-3f);
        const Drawn text = canvas.One("text", c.text);
        ExpectDraw(text, kX + 350.0f * kK, kY + 61.0f * kK, kDepth - 0.01f, kWhite, false, 0, "name");
        EXPECT_EQ(text.align, TextAlign::kCentre);
    }
    // The last case left the plate hidden. Clearing `blank` shows at once because Draw reads it,
    // but the new character is not judged until Update, so the plate still says unknown.
    plate.blank = 0;
    plate.character = kHero;
    canvas.Clear();
    plate.Draw(kX, kY, kDepth, kLayer);
    EXPECT_TRUE(canvas.Has("text", "KIV_Unknown")) << "the hidden state of the last update";
    plate.Update();
    EXPECT_EQ(plate.locked, 0);

    // A locked character whose scout conditions are met shows its own name.
    save.Lock(13);
    plate.Update();
    // Being locked and being hidden are separate states, and only the hidden one replaces the
    // name.
    EXPECT_EQ(plate.locked, 1);
    EXPECT_EQ(plate.hidden, 0);

    game_FerroluneMenuNamePlate header;
    // Set up with false, the plate uses the window header's image and its own positions, but the
    // same name and colour rules.
    header.Setup(false);
    header.character = kHero;
    header.Update();
    canvas.Clear();
    header.Draw(kX, kY, kDepth, kLayer);
    const Drawn bar = canvas.One("slice", "Customize_WindowHeader_00.hip");
    ExpectDraw(bar, kX + 658.0f * kK, kY + 32.0f * kK, kDepth, kHeroColour, false, 0, "header");
    EXPECT_EQ(bar.slices[3], 64.0f);
    ExpectDraw(canvas.One("text", "CharaSelect_NameC13"), kX + 980.0f * kK, kY + 61.0f * kK, kDepth - 0.01f, kWhite,
               false, 0, "header name");
}

} // namespace
