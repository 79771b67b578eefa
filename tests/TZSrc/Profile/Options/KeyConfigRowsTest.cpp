// The description line of the key-configuration pages and the rows: which text explains
// what, how a long one scrolls, and what a row shows for its byte.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TZSrc/Profile/Options/KeyBindingData.h"
#include "TZSrc/Profile/Options/KeyConfigPanel.h"
#include "TZSrc/Profile/Options/KeyConfigText.h"
#include "TZSrc/Profile/Options/game_KeyConfigSettingElement.h"
#include "TZSrc/Profile/Options/KeyConfigTestSupport.h"

namespace {

using namespace Scene::Options;
using keyconfig_test::KeyConfigFixture;
using keyconfig_test::g_script;

// Checks the key-configuration texts and rows without a screen, by reading back what a recording
// canvas and a few getters report. The description tests feed DescriptionLine one Step a frame and
// watch its counter and offset; the panel test goes through KeyConfigPanel, where scripted presses
// move the cursor and so choose the text. The row tests build game_KeyConfigSettingElement over a
// local byte and count what Draw sent to the canvas. Widths come from canvas.widths, so a test
// sets them before the first step that measures a text.
class KeyConfigRowsTest : public KeyConfigFixture {};

TEST_F(KeyConfigRowsTest, PauseRowDescriptionPerPageKind)
{
    // Indexed by page kind, like counts below. Kinds 1 and 4 have a pause text of their own, while
    // 0, 2 and 3 share one.
    const char* expected[kActionPageKinds] = {"Option_KYCF_OutGame_Description_18", "RP_Run_KeyConfigDescription_6",
                                              "Option_KYCF_OutGame_Description_18",
                                              "Option_KYCF_OutGame_Description_18", "RP_Didaz_KeyConfigDescription_6"};
    const int32_t counts[kActionPageKinds] = {12, 10, 10, 9, 12};
    for (int32_t kind = 0; kind < kActionPageKinds; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const KeyConfigRow* rows = nullptr;
        const int32_t n = GetActionPageRows(kind, &rows);
        EXPECT_EQ(n, counts[kind]);
        int32_t pauseRow = -1;
        for (int32_t r = 0; r < n; ++r) {
            // The pause row is found by its slot, 11, because its position is not the same on
            // pages of 9, 10 and 12 rows.
            if (rows[r].slot == 11)
                pauseRow = r;
            if (r < 4) {
                EXPECT_STREQ(GetActionDescription(kind, r), "Option_KYCF_OutGame_Description_17");
            }
            // A switch row has an empty text here, since its description depends on the value it
            // holds, as the panel test below shows.
            if (rows[r].isSwitch) {
                EXPECT_STREQ(GetActionDescription(kind, r), "");
            }
        }
        // Stops the test when no row has slot 11, so that -1 is never passed on as a row.
        ASSERT_GE(pauseRow, 0);
        EXPECT_STREQ(GetActionDescription(kind, pauseRow), expected[kind]);
    }
    // The dodge page has no blocking row and puts skills first.
    const KeyConfigRow* dodge = nullptr;
    GetActionPageRows(3, &dodge);
    // Rows 0 to 3 are the directions, so row 4 is the first action row.
    EXPECT_EQ(dodge[4].slot, 4);
    for (int32_t r = 0; r < 9; ++r)
        EXPECT_NE(dodge[r].slot, 0);
}

TEST_F(KeyConfigRowsTest, LongTextWaitsScrollsWaitsAndStartsOver)
{
    canvas.widths = {{"long", 500.0f}, {"exact", DescriptionLine::kVisibleWidth}};
    DescriptionLine line;
    line.Clear();
    // A text exactly as wide as the strip fits: scrolling needs a width above kVisibleWidth, and
    // without scrolling the counter stays at 0.
    line.Step("exact", kActionDescriptionWidths, 0);
    EXPECT_FALSE(line.IsScrolling());
    EXPECT_EQ(line.GetCounter(), 0);

    int32_t frames = 0;
    const auto step = [&] {
        line.Step("long", kActionDescriptionWidths, 0);
        ++frames;
    };
    step();
    EXPECT_TRUE(line.IsScrolling());
    // The first step already counts, so the counter reaches kWaitFrames after exactly that many
    // steps and the offset is still 0.
    while (line.GetCounter() < DescriptionLine::kWaitFrames)
        step();
    EXPECT_EQ(frames, DescriptionLine::kWaitFrames);
    EXPECT_EQ(line.GetOffset(), 0.0f);
    // Scrolls until the end is in view; the counter stands still meanwhile.
    const int32_t scrollFrames = int32_t(std::ceil((500.0f - DescriptionLine::kVisibleWidth) * 1.5f - 0.01f));
    // The text moves two thirds of a unit a frame, hence 1.5 frames for each unit that sticks out.
    // The 0.01 taken off before rounding up keeps a float error from adding a frame when the
    // product is whole.
    for (int32_t i = 0; i < scrollFrames; ++i)
        step();
    EXPECT_EQ(line.GetCounter(), DescriptionLine::kWaitFrames);
    EXPECT_NEAR(line.GetOffset(), float(scrollFrames) * DescriptionLine::kScrollStep, 0.01f);
    EXPECT_LE(500.0f - line.GetOffset(), DescriptionLine::kVisibleWidth);
    // With the end in view the counter runs again, from kWaitFrames to kCycleFrames, and the
    // offset holds. The reset comes one step after the limit is reached, which is why the offset
    // is read before that step.
    while (line.GetCounter() < DescriptionLine::kCycleFrames)
        step();
    const float offsetAtEnd = line.GetOffset();
    EXPECT_GT(offsetAtEnd, 0.0f);
    step();   // the counter reached 240 with the end in view: back to the start
    EXPECT_EQ(line.GetOffset(), 0.0f);
    EXPECT_EQ(line.GetCounter(), 0);
    // A new text restarts; the same text again does not.
    step();
    EXPECT_EQ(line.GetCounter(), 1);
    // The counter drops to 0 and not to 1 because the new text fits and so does not count at all.
    line.Step("exact", kActionDescriptionWidths, 0);
    EXPECT_EQ(line.GetCounter(), 0);
}

TEST_F(KeyConfigRowsTest, WidthFactorsPerLanguage)
{
    // 425 is within the strip; times 1.0148 still is, times 1.02 it is not.
    canvas.widths = {{"t", 425.0f}};
    // Indexed by language number. Languages 1, 5 and 7 tell the tables apart: the same 425 scrolls
    // with the action factors and fits with the menu ones.
    const bool actionScrolls[9] = {false, true, false, true, false, true, true, true, true};
    const bool menuScrolls[9] = {false, false, false, true, false, false, true, false, true};
    for (int32_t language = 0; language < 9; ++language) {
        DescriptionLine a, m;
        a.Clear();
        m.Clear();
        a.Step("t", kActionDescriptionWidths, language);
        m.Step("t", kMenuKeyDescriptionWidths, language);
        EXPECT_EQ(a.IsScrolling(), actionScrolls[language]) << "language " << language;
        EXPECT_EQ(m.IsScrolling(), menuScrolls[language]) << "language " << language;
    }
    // Language 1 fits at 425 with the menu factor, 425 x 1.0148 = 431.3, so a slightly wider text
    // shows that the factor is applied there too.
    canvas.widths = {{"t", 430.0f}};
    DescriptionLine m;
    m.Clear();
    m.Step("t", kMenuKeyDescriptionWidths, 1);
    EXPECT_TRUE(m.IsScrolling());   // 436.4
}

TEST_F(KeyConfigRowsTest, RowsShareTheDirectionDescriptionAndTheSwitchRestarts)
{
    // All three texts are far wider than the strip. One that fits would keep the counter at 0, and
    // a restart could not be told from no restart.
    canvas.widths = {{"Option_KYCF_OutGame_Description_17", 900.0f}, {kDescriptionTechnical, 900.0f},
                     {kDescriptionCasual, 900.0f}};
    KeyConfigPanel panel;
    panel.Init(0, 0, 0, 120, 140, 513.33f, 144);
    Idle();
    panel.Update();   // loaded -> active
    // The focus starts on the buttons, and Down from there enters row 0.
    Press(0, {kCodeDown});
    panel.Update();
    ASSERT_FALSE(panel.IsOnButtons());
    ASSERT_STREQ(panel.GetDescription().GetText(), "Option_KYCF_OutGame_Description_17");
    for (int i = 0; i < 10; ++i) {
        Idle();
        panel.Update();
    }
    const int32_t counter = panel.GetDescription().GetCounter();
    // One step on the frame that entered the row, then ten idle ones.
    EXPECT_EQ(counter, 11);
    Press(0, {kCodeDown});
    panel.Update();
    EXPECT_EQ(panel.GetCursor(), 1);
    EXPECT_EQ(panel.GetDescription().GetCounter(), counter + 1);   // not restarted

    // To the switch row (the last) from the buttons, then change it.
    Press(0, {kCodeUp});
    panel.Update();   // row 1 -> row 0
    Press(0, {kCodeUp});
    panel.Update();   // row 0 -> buttons
    ASSERT_TRUE(panel.IsOnButtons());
    // Up from the buttons wraps to the last row.
    Press(0, {kCodeUp});
    panel.Update();
    ASSERT_EQ(panel.GetCursor(), panel.GetRowCount() - 1);
    // The starting style is read and not assumed, so the checks below hold for either value: 0
    // shows the technical text, anything else the casual one.
    const uint8_t before = panel.GetWorkingCopy()[key_binding::kPlayStyleSlot];
    ASSERT_STREQ(panel.GetDescription().GetText(), before == 0 ? kDescriptionTechnical : kDescriptionCasual);
    for (int i = 0; i < 5; ++i) {
        Idle();
        panel.Update();
    }
    EXPECT_GT(panel.GetDescription().GetCounter(), 0);
    Press(0, {kCodeRight});
    panel.Update();
    EXPECT_EQ(panel.GetWorkingCopy()[key_binding::kPlayStyleSlot], before == 0 ? 1 : 0);
    EXPECT_STREQ(panel.GetDescription().GetText(), before == 0 ? kDescriptionCasual : kDescriptionTechnical);
    // The changed byte selects another text, so the counter restarts and this frame is its first
    // step.
    EXPECT_EQ(panel.GetDescription().GetCounter(), 1);
}

TEST_F(KeyConfigRowsTest, GlyphsOfKeyRows)
{
    const struct {
        const char* name;
        bool padMode;
        uint8_t byte;
        bool glyph;
    } cases[] = {
        {"unbound key", false, 255, false}, {"key 116", false, 116, false}, {"KeyA", false, 0, true},
        {"pad 6", true, 6, false},          {"pad 19", true, 19, false},    {"pad 24", true, 24, false},
        {"pad 31", true, 31, false},        {"pad South", true, 12, true},  {"pad Start", true, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t byte = c.byte;
        game_KeyConfigSettingElement row(0, &byte, "Label", "", 0);
        row.SetPadMode(c.padMode);
        canvas.drawn.clear();
        row.Draw(100, 100, 0.5f, 10);
        // A byte without a glyph draws no icon, yet the label is still drawn once.
        EXPECT_EQ(canvas.Count("icon"), c.glyph ? 1 : 0);
        EXPECT_EQ(canvas.Count("text", "Label"), 1);
        for (const auto& d : canvas.drawn) {
            // The canvas notes GlyphInputStyle at each call. An icon in pad mode must be drawn
            // under style 2, and the label beside it under 0.
            const int32_t expected = (d.kind == "icon" && c.padMode) ? 2 : 0;
            EXPECT_EQ(d.glyphStyle, expected) << d.kind << " " << d.name;
        }
        // The style is a global, so Draw has to put it back or later text would be drawn with the
        // pad's glyphs.
        EXPECT_EQ(GlyphInputStyle, 0);
    }
}

TEST_F(KeyConfigRowsTest, SwitchRowArrowsOnlyWhileSelectedAndPushesRestart)
{
    uint8_t byte = 0;
    game_KeyConfigSettingElement row(1, &byte, "Tech", "Casual", 1);
    // Updates of an unselected row leave the arrow counter at 0.
    for (int i = 0; i < 5; ++i)
        row.Update();
    EXPECT_EQ(row.GetArrowCounter(), 0u);
    canvas.drawn.clear();
    row.Draw(0, 0, 0.5f, 10);
    EXPECT_EQ(canvas.Count("image", "Option_TriangleIcon_01.hip"), 0);
    EXPECT_EQ(canvas.Count("text", "Tech"), 1);

    row.SetSelect(true);
    row.StartLeftPush();
    for (int i = 0; i < 4; ++i)
        row.Update();
    EXPECT_EQ(row.GetArrowMode(), game_KeyConfigSettingElement::kArrowLeftPush);
    EXPECT_EQ(row.GetArrowCounter(), 4u);
    // A push moves its own arrow two units a frame at first: -2 after one update, -8 after four.
    // The other arrow stays put.
    EXPECT_NEAR(row.GetLeftArrowOffset(), -8.0f, 1e-4f);
    EXPECT_EQ(row.GetRightArrowOffset(), 0.0f);
    row.StartLeftPush();   // again: from its first frame
    EXPECT_EQ(row.GetArrowCounter(), 0u);
    row.Update();
    EXPECT_NEAR(row.GetLeftArrowOffset(), -2.0f, 1e-4f);
    // One update since the restart plus these eleven makes the twelve that end a push.
    for (int i = 0; i < 11; ++i)
        row.Update();
    EXPECT_EQ(row.GetArrowMode(), game_KeyConfigSettingElement::kArrowIdle);   // back to idle after 12
    row.Update();
    EXPECT_NEAR(row.GetRightArrowOffset(), 0.3f, 1e-4f);   // idle: 6 over 20 frames

    // The row holds a pointer to the byte, so the next Draw shows the new value without any call
    // on the row.
    byte = 1;
    canvas.drawn.clear();
    row.Draw(0, 0, 0.5f, 10);
    EXPECT_EQ(canvas.Count("image", "Option_TriangleIcon_01.hip"), 2);
    EXPECT_EQ(canvas.Count("text", "Casual"), 1);
    EXPECT_EQ(canvas.Count("image", "Common_SelectFrame_Mini_02.hip"), 1);
}

} // namespace
