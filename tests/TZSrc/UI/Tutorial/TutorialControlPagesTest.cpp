// The UI test screen's page kinds: which elements each draws, where, and which glyph an
// entry shows for its key slot.
#include "TutorialTestSupport.h"

#include <algorithm>
#include <cmath>

#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/UI/InputGuideGlyphs.h"
#include "TZSrc/UI/Tutorial/game_TutorialControlPages.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

namespace tutorialtest {

namespace {

// Layout units to target pixels. The layout centre (960, 540) lands at about (640, 360).
constexpr float k = 0.666667f;

// Pad 0's key row as the test sets it.
class RowServices : public GAME_InputServices {
public:
    // The pad index is ignored: whichever pad is asked for, the test's one row comes back.
    const uint8_t* GetPadKeyRow(int32_t) override { return row; }
    // One key code per slot, so valid slots are 0 to 31. Slots a test does not set read as 0.
    uint8_t row[32] = {};
};

// Puts its own input services in place and registers the pages' images under known names, so that
// a test can draw a page, take the recorded commands and pick out one image's sprites by texture.
class TutorialPageKindTest : public TutorialTest {
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        // Remembered before the swap; after the next line the getter would return the test's own
        // services.
        m_inputBefore = &GAME_GetInputServices();
        GAME_SetInputServices(&m_input);
        for (const char* name : {"Common_PopTitle.hip", "Common_SubWindowInside.hip", "Tutorial_ButtonBg_00.hip",
                                 "Common_HeaderBg_00.hip", "Common_Arrow_00.hip", "Tutorial_ImageLine_00.hip",
                                 "Tutorial_Arrow_01.hip", "Common_PopInsideBg_00.hip", "Tutorial_HederBg.hip",
                                 "Common_SubWindow.hip", "Tutorial_SubWindow_Header.hip", "Left.hip", "Right.hip"})
            m_images[name] = AddImage(name, 64, 64, false);
        // Takes and drops whatever has been recorded up to here, so a test's first TakeCommands
        // holds only what its page drew.
        uitest::TakeCommands();
    }
    void TearDown() override
    {
        // The services in use are a member of this fixture. Without putting the old ones back, the
        // global would point at a destroyed object once the test ends.
        GAME_SetInputServices(m_inputBefore);
        TutorialTest::TearDown();
    }

    // The screen sprites of image `name`. With null the glyphs: the resident icon sheet's
    // sprites (ResidentIconSheet), of which only a glyph is enlarged by 1.2.
    std::vector<RC_ScreenSprite> Sprites(const std::vector<uitest::Command>& commands, const char* name) const
    {
        // A name that SetUp did not register throws from at(), so a misspelt image name fails the
        // test and is not mistaken for "nothing drawn".
        const uint32_t texture = uint32_t(name ? m_images.at(name) : consdraw::ResidentIconSheet::Icons());
        std::vector<RC_ScreenSprite> out;
        for (const uitest::Command& c : commands) {
            // The id is checked before the parameters are read as a sprite, since other commands
            // carry other data.
            if (c.id != uint32_t(QX_RC_SCREEN_SPRITE))
                continue;
            const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
            if (s.head.texture != texture)
                continue;
            // Keeps the sheet's sprites that are 50.4 wide (42 times 1.2), within 0.01; its other
            // sprites are skipped.
            if (!name && std::abs(Width(s) - 42.0f * 1.2f) > 0.01f)
                continue;
            out.push_back(s);
        }
        return out;
    }
    static float Width(const RC_ScreenSprite& s)
    {
        // Corners are stored as x, y pairs, so the even places are x. Taking the extremes makes
        // the result independent of the corner order.
        return std::max({s.corners[0], s.corners[2], s.corners[4], s.corners[6]}) -
               std::min({s.corners[0], s.corners[2], s.corners[4], s.corners[6]});
    }
    // The screen centre y of a sprite, back in layout units measured upwards from 540.
    static float LayoutY(const RC_ScreenSprite& s)
    {
        const float top = std::min({s.corners[1], s.corners[3], s.corners[5], s.corners[7]});
        const float bottom = std::max({s.corners[1], s.corners[3], s.corners[5], s.corners[7]});
        // Undoes the layout's mapping: a sprite centred at y = 60 on the target is 60 / k = 90
        // down from the top, which gives 540 - 90 = 450.
        return 540.0f - (top + bottom) * 0.5f / k;
    }
    static float LayoutX(const RC_ScreenSprite& s)
    {
        const float left = std::min({s.corners[0], s.corners[2], s.corners[4], s.corners[6]});
        const float right = std::max({s.corners[0], s.corners[2], s.corners[4], s.corners[6]});
        // A sprite centred at x = 640 on the target gives 960 - 960 = 0, the middle; positions to
        // the left are negative.
        return (left + right) * 0.5f / k - 960.0f;
    }
    // The first texture coordinate stands for the icon when a drawn glyph is compared. Two icons
    // that share it would not be told apart.
    static float IconU(int32_t icon)
    {
        float uv[4];
        GetIconTexCoords(icon, uv);
        return uv[0];
    }

    RowServices m_input;
    // Image name to the value AddImage returned, which the draw commands carry as their texture.
    std::map<std::string, int32_t> m_images;

private:
    // Not owned; held only so that TearDown can put it back.
    GAME_InputServices* m_inputBefore = nullptr;
};

TEST_F(TutorialPageKindTest, GlyphOfAnEntry)
{
    m_input.row[1] = 11;
    m_input.row[2] = 18;
    // 19 lies just above the accepted codes and the 10 in slot 4 just below, so both ends of the
    // range 11 to 18 are tested.
    m_input.row[3] = 19;   // no face or shoulder button
    m_input.row[4] = 10;
    struct Case {
        int32_t icon, slot;
        const char* name;   // the glyph expected by name; null: none at all
        // Read only when name is null; in the rows that have a name the 0 is a filler.
        int32_t icon_expected;
    };
    // The fixed icon counts only when the slot is -1. With a valid slot the key code decides, even
    // when the code is out of range: the rows with icon 7 do not expect 7. Slot 32 is the first
    // past the 32-byte row and must give -1 without reading it.
    const Case cases[] = {
        {42, -1, nullptr, 42},           // no key slot: the fixed icon
        {42, 1, "North_S", 0},           // code 11
        {0, 2, "R2_S", 0},               // code 18
        {7, 3, "", 0},                   // outside 11-18: the empty name's icon
        {7, 4, "", 0},
        {7, 32, nullptr, -1},            // past the key row: nothing
    };
    for (const Case& c : cases) {
        TutorialControlEntry entry;
        entry.iconIndex = c.icon;
        entry.keySlot = c.slot;
        const int32_t expected = c.name ? GetIconIndexByName(MakeName32(c.name)) : c.icon_expected;
        EXPECT_EQ(entry.GetGlyphIndex(), expected) << "slot " << c.slot;
    }
}

TEST_F(TutorialPageKindTest, ControlPageDrawsOnlyEnabledEntriesOnTheirRows)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    m_input.row[5] = 15;   // L1
    // Entries 0 and 2 keep their default values and must not draw, which leaves gaps before and
    // between the two enabled ones.
    TutorialControlEntry entries[4];
    entries[1] = {0, 5, "Name", "Desc", 1};
    entries[3] = {42, -1, "Name", "Desc", 1};
    game_TutorialControlPage page("Title", entries);
    page.Draw(1.0f, 131);
    std::vector<uitest::Command> commands = uitest::TakeCommands();
    const std::vector<RC_ScreenSprite> panels = Sprites(commands, "Common_SubWindowInside.hip");
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_NEAR(LayoutY(panels[0]), 110.0f, 0.5f);
    // Entry 3 sits two rows below entry 1: 110 - 2 * 200 = -290. The disabled entry 2 keeps its
    // place, so rows do not close up.
    EXPECT_NEAR(LayoutY(panels[1]), -290.0f, 0.5f);
    const std::vector<RC_ScreenSprite> bands = Sprites(commands, "Common_HeaderBg_00.hip");
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_NEAR(LayoutY(bands[0]), 110.0f + 56.0f, 0.5f);
    EXPECT_EQ(bands[0].head.colour0, 0xFF76C80Cu);
    const std::vector<RC_ScreenSprite> glyphs = Sprites(commands, nullptr);
    ASSERT_EQ(glyphs.size(), 2u);
    // Entry 1 goes through the key row: slot 5 holds code 15, which is the L1 glyph. Entry 3 has
    // no slot and shows its fixed icon 42.
    EXPECT_EQ(glyphs[0].uv[0], IconU(GetIconIndexByName(MakeName32("L1_S"))));
    EXPECT_EQ(glyphs[1].uv[0], IconU(42));
    EXPECT_EQ(GlyphKeyContext, kGlyphMenuKeys) << "the glyph context is put back";
    EXPECT_EQ(Sprites(commands, "Common_PopTitle.hip").size(), 1u);
    EXPECT_EQ(Sprites(commands, "Common_Arrow_00.hip").size(), 2u);

    // No entry enabled: title plate and arrows only.
    for (TutorialControlEntry& e : page.entries)
        e.enabled = 0;
    // The same page is drawn again at half alpha, with every entry now disabled.
    page.Draw(0.5f, 131);
    commands = uitest::TakeCommands();
    EXPECT_EQ(Sprites(commands, "Common_SubWindowInside.hip").size(), 0u);
    EXPECT_EQ(Sprites(commands, nullptr).size(), 0u);
    const std::vector<RC_ScreenSprite> plate = Sprites(commands, "Common_PopTitle.hip");
    ASSERT_EQ(plate.size(), 1u);
    // The top byte is the alpha: 0.5 * 255 = 127.5, cut down to 127.
    EXPECT_EQ(plate[0].head.colour0 >> 24, 127u);
    EXPECT_NEAR(LayoutY(plate[0]), 450.0f, 0.5f);
}

TEST_F(TutorialPageKindTest, FlowPageCentreArrowOnlyWhenAsked)
{
    // The flag doubles as the expected number of centre arrows, 0 or 1.
    for (int32_t arrow : {0, 1}) {
        game_TutorialFlowPage page("Left.hip", "TL", "XL", "Right.hip", "TR", "XR", arrow);
        page.isFirst = 1;
        page.Draw(1.0f, 131);
        const std::vector<uitest::Command> commands = uitest::TakeCommands();
        EXPECT_EQ(Sprites(commands, "Tutorial_Arrow_01.hip").size(), size_t(arrow)) << arrow;
        EXPECT_EQ(Sprites(commands, "Common_Arrow_00.hip").size(), 1u) << "the first page has no left arrow";
        const std::vector<RC_ScreenSprite> frames = Sprites(commands, "Tutorial_ImageLine_00.hip");
        ASSERT_EQ(frames.size(), 2u);
        // The two picture frames lie mirrored about the middle of the screen, 402 units to each
        // side.
        EXPECT_NEAR(LayoutX(frames[0]), -402.0f, 0.5f);
        EXPECT_NEAR(LayoutX(frames[1]), 402.0f, 0.5f);
        EXPECT_NEAR(LayoutY(frames[0]), 240.0f, 0.5f);
        EXPECT_EQ(Sprites(commands, "Left.hip").size(), 1u);
        EXPECT_EQ(Sprites(commands, "Tutorial_HederBg.hip").size(), 2u);
    }
}

TEST_F(TutorialPageKindTest, SpecialPagesDrawBothRowsAndBothGlyphs)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    // The last value leaves both entries disabled, unlike on the control page, where that would
    // hide them. With slot -1 the fixed icons 10 and 11 are expected.
    const TutorialControlEntry top{10, -1, "N", "D", 0}, bottom{11, -1, "N", "D", 0};
    game_TutorialSpecialPage special("T", "Left.hip", "Right.hip", top, bottom);
    special.Draw(1.0f, 131);
    std::vector<uitest::Command> commands = uitest::TakeCommands();
    std::vector<RC_ScreenSprite> windows = Sprites(commands, "Common_SubWindow.hip");
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_NEAR(LayoutY(windows[0]), 208.0f, 0.5f);
    // The second row lies 400 below the first: 208 - 400 = -192.
    EXPECT_NEAR(LayoutY(windows[1]), -192.0f, 0.5f);
    std::vector<RC_ScreenSprite> glyphs = Sprites(commands, nullptr);
    ASSERT_EQ(glyphs.size(), 2u) << "glyphs whether or not the entries are enabled";
    EXPECT_EQ(glyphs[0].uv[0], IconU(10));
    const std::vector<RC_ScreenSprite> bands = Sprites(commands, "Common_HeaderBg_00.hip");
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_NEAR(LayoutY(bands[1]), -110.0f, 0.5f);
    EXPECT_NEAR(LayoutX(bands[1]), 288.0f, 0.5f);

    game_TutorialSpecialWithTitlePage titled("T", "Left.hip", "RT", "Right.hip", "RB", top, bottom);
    titled.Draw(1.0f, 131);
    // Replaces the first page's commands, so the counts below concern the titled page alone.
    commands = uitest::TakeCommands();
    const std::vector<RC_ScreenSprite> headers = Sprites(commands, "Tutorial_SubWindow_Header.hip");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_NEAR(LayoutY(headers[0]), 374.0f, 0.5f);
    // The headers keep the same distance of 400 between rows: 374 - 400 = -26.
    EXPECT_NEAR(LayoutY(headers[1]), -26.0f, 0.5f);
    const std::vector<RC_ScreenSprite> pictures = Sprites(commands, "Right.hip");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(LayoutY(pictures[0]), -220.0f, 0.5f);
    EXPECT_NEAR(LayoutX(pictures[0]), -480.0f, 0.5f);
    glyphs = Sprites(commands, nullptr);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[1].uv[0], IconU(11));
}

TEST(TutorialTextTest, PageKindShiftsByLanguage)
{
    struct Case {
        int32_t language;
        TutorialControlShifts control;
        float flowTitle, flowText;
        TutorialRowShifts rows;
    };
    // Languages 1 and 7 share one set of shifts, while 9 and -1 expect no shift anywhere. Language
    // 0 is not such a case: its flow shifts are zero but its control and row shifts are not.
    const Case cases[] = {
        {0, {3, 1, 0}, 0, 0, {2, 2, 1, 0}},
        {1, {2, -3, 0}, -2, -2, {1, 1, -3, 0}},
        {2, {2, 1, -1}, -2, -3, {1, 2, 1, 0}},
        {3, {4, 3, 3}, 1, 2, {3, 3, 3, 2}},
        {4, {1, 0, -2}, -2, -2, {0, 0, 0, 0}},
        {7, {2, -3, 0}, -2, -2, {1, 1, -3, 0}},
        {9, {0, 0, 0}, 0, 0, {0, 0, 0, 0}},
        {-1, {0, 0, 0}, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const TutorialControlShifts s = ControlPageShifts(c.language);
        EXPECT_EQ(s.title, c.control.title) << c.language;
        EXPECT_EQ(s.name, c.control.name) << c.language;
        EXPECT_EQ(s.desc, c.control.desc) << c.language;
        // No case expects 99, so an output that FlowPageShifts leaves unwritten shows up, even
        // where the right answer is 0.
        float a = 99, t = 99;
        FlowPageShifts(c.language, &a, &t);
        EXPECT_EQ(a, c.flowTitle) << c.language;
        EXPECT_EQ(t, c.flowText) << c.language;
        const TutorialRowShifts r = SpecialWithTitleShifts(c.language);
        EXPECT_EQ(r.title, c.rows.title) << c.language;
        EXPECT_EQ(r.rowTitle, c.rows.rowTitle) << c.language;
        EXPECT_EQ(r.name, c.rows.name) << c.language;
        EXPECT_EQ(r.desc, c.rows.desc) << c.language;
    }
}

} // namespace
} // namespace tutorialtest
