// The older menus' list layout and list painter on the recording device: the rows shown
// following the cursor and gliding, the scroll bar's track and thumb, rows fading at the
// list's edges, the panel sliding in and out, an idle key-configuration screen, the value
// arrows at the ends of a range, the value column's texts, the subtitle's fit, check
// and star marks, a row's widgets, numbered and stamp rows, the screen-adjust bars, and the
// focus dimming.
#include "MenuDrawSupport.h"

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using menu_test::Drawn;
using menu_test::DrawsOf;
using menu_test::RecordingMenu;
using menu_test::TakeDrawn;

class MenuListLayoutTest : public menu_test::MenuDrawTest {
protected:
    // A list menu of `n` column items, opened and run past its slide-in.
    void Open(int32_t n)
    {
        items_.assign(size_t(n), MenuItem{});
        menu_test::SetUpColumn(items_.data(), n);
        menu_.Setup("List", items_.data(), n, nullptr, &layout_);
        menu_.SetActive(1);
        for (int32_t f = 0; f < 20; ++f)
            Frame();
    }
    std::vector<Drawn> Frame()
    {
        menu_.Update();
        menu_.Draw();
        return TakeDrawn();
    }
    // The panel's left edge: its background reaches 58 pixels left of the panel.
    static float PanelLeft(const std::vector<Drawn>& drawn)
    {
        const std::vector<Drawn> backs = DrawsOf(drawn, Image("tz15haikei.hip"));
        EXPECT_EQ(backs.size(), 1u);
        return backs.empty() ? 0.0f : backs[0].left + 58.0f;
    }

    RecordingMenu menu_;
    MenuListLayout layout_;
    std::vector<MenuItem> items_;
};

TEST_F(MenuListLayoutTest, TheRowsFollowTheCursorAndGlide)
{
    Open(20);
    menu_.cursor = 11;
    Frame();
    EXPECT_EQ(layout_.selectableCount, 20);
    EXPECT_EQ(layout_.cursorRow, 11);
    EXPECT_EQ(layout_.topRow, 0) << "12 rows a page: row 11 is the last shown";
    menu_.cursor = 12;
    float last = 0.0f;
    std::vector<float> glide;
    for (int32_t f = 0; f < 8; ++f) {
        Frame();
        EXPECT_EQ(layout_.topRow, 1);
        EXPECT_GT(layout_.smoothTop, last - 1e-6f) << "frame " << f;
        last = layout_.smoothTop;
        glide.push_back(last);
    }
    EXPECT_NEAR(glide[0], 0.4f, 1e-5f) << "35% of the way and 0.05 more";
    EXPECT_LT(glide[1], 1.0f) << "over several frames";
    EXPECT_FLOAT_EQ(glide.back(), 1.0f);
    // Back up: the cursor's row becomes the top row again.
    menu_.cursor = 0;
    Frame();
    EXPECT_EQ(layout_.topRow, 0);
}

TEST_F(MenuListLayoutTest, TheScrollBarOfTwentyRows)
{
    Open(20);
    const std::vector<Drawn> drawn = Frame();
    const std::vector<Drawn> track = DrawsOf(drawn, Image("tz15scrollbar.hip"));
    const std::vector<Drawn> thumb = DrawsOf(drawn, Image("tz15scrollbarfill.hip"));
    ASSERT_EQ(track.size(), 1u);
    ASSERT_EQ(thumb.size(), 1u);
    // Track 12 x 38 - 48 = 408; content 20 x 38 - 48 = 712; thumb 408 x 408 / 712, whole pixels.
    EXPECT_FLOAT_EQ(track[0].Height(), 408.0f);
    EXPECT_FLOAT_EQ(thumb[0].Height(), float(int32_t(408.0f * 408.0f / 712.0f)));
    EXPECT_FLOAT_EQ(thumb[0].top, track[0].top) << "at the top of the list";
    // Panel 12 x 38 + 57 = 513 high about 345; the bar starts 24 + 57 below the panel's top
    // and 14 right of it, as wide as its image (16).
    EXPECT_FLOAT_EQ(track[0].top, float(int32_t(345.0f - 513.0f / 2.0f + 24.0f + 57.0f)));
    EXPECT_FLOAT_EQ(track[0].left, 95.0f + 740.0f + 14.0f);
    EXPECT_FLOAT_EQ(track[0].Width(), 16.0f);

    // A list that fits its page has no bar.
    layout_.rowsPerPage = 20;
    EXPECT_TRUE(DrawsOf(Frame(), Image("tz15scrollbar.hip")).empty());
}

TEST_F(MenuListLayoutTest, ARowFadesByFivePercentAPixelOutsideTheList)
{
    Open(20);
    // Rows of 40 pixels: the panel is 12 x 40 + 57 = 537 high about 345, the list starts
    // 57 below its top.
    layout_.rowHeight = 40;
    const float listTop = 345.0f - 537.0f / 2.0f + 57.0f;
    const int32_t stripe = Image("tz15shimashima.hip");
    struct Case {
        const char* what;
        float outside;   // pixels row 0 lies above the list
        bool drawn;
    };
    const Case cases[] = {{"inside", 0.0f, true},
                          {"10 pixels out", 10.0f, true},
                          {"15 pixels out", 15.0f, true},
                          {"20 pixels out: gone", 20.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu_.Update();
        // Held where a glide would put it: the painter reads the eased top row.
        layout_.smoothTop = c.outside / 40.0f;
        menu_.Draw();
        const std::vector<Drawn> stripes = DrawsOf(TakeDrawn(), stripe);
        ASSERT_FALSE(stripes.empty()) << "the rows further down";
        // Stripes stand 6 pixels into their row, on every other row.
        const bool first = stripes[0].top < listTop - c.outside + 7.0f;
        EXPECT_EQ(first, c.drawn) << "row 0's stripe";
        if (c.drawn && first) {
            EXPECT_NEAR(float(stripes[0].Alpha()), (1.0f - 0.05f * c.outside) * 255.0f, 1.0f);
        }
    }
}

TEST_F(MenuListLayoutTest, ThePanelSlidesInFromTheLeftAndOutInEightFrames)
{
    items_.assign(3, MenuItem{});
    menu_test::SetUpColumn(items_.data(), 3);
    menu_.Setup("Slide", items_.data(), 3, nullptr, &layout_);
    menu_.SetActive(1);
    // Opening: -1000 at frame 0, there at 8, 15 past at 10, back at 14.
    const struct {
        int32_t frame;
        float left;
    } opening[] = {{1, 95.0f - 875.0f}, {8, 95.0f}, {10, 80.0f}, {12, 87.5f}, {14, 95.0f}};
    int32_t f = 0;
    for (const auto& o : opening) {
        std::vector<Drawn> drawn;
        while (f < o.frame) {
            drawn = Frame();
            ++f;
        }
        EXPECT_FLOAT_EQ(PanelLeft(drawn), o.left) << "frame " << o.frame;
    }
    menu_.closeDelay = 8;
    menu_.SetActive(0);
    for (int32_t t = 1; t <= 7; ++t) {
        const std::vector<Drawn> drawn = Frame();
        EXPECT_FLOAT_EQ(PanelLeft(drawn), 95.0f - 125.0f * float(t)) << "closing frame " << t;
        EXPECT_NEAR(float(DrawsOf(drawn, Image("tz15haikei.hip"))[0].Alpha()), 255.0f * (1.0f - float(t) / 8.0f), 1.0f);
    }
    Frame();
    EXPECT_EQ(menu_.active, 0) << "closed after 8 frames";
    EXPECT_TRUE(TakeDrawn().empty());
    // With 0x20 the panel slides in from the right.
    layout_.SetStyleFlags(kListFromRight);
    menu_.SetActive(1);
    EXPECT_FLOAT_EQ(PanelLeft(Frame()), 95.0f + 875.0f);
}

TEST_F(MenuListLayoutTest, AnIdleKeyConfigurationScreenShowsItsPanelAndTitleOnly)
{
    Open(13);
    layout_.SetStyleFlags(kListKeyConfig);
    layout_.rowsPerPage = 10;
    const std::vector<Drawn> drawn = Frame();
    for (const char* image : {"tz15shimashima.hip", "tz15optioncursorwaku.hip", "tz15scrollbar.hip",
                              "tz15scrollbarfill.hip", "tz15hoshi.hip"})
        EXPECT_TRUE(DrawsOf(drawn, Image(image)).empty()) << image;
    EXPECT_TRUE(Texts(drawn).empty()) << "no rows, no \"KYCF_Entry\" while every screen is idle";
    EXPECT_EQ(DrawsOf(drawn, Image("tz15haikei.hip")).size(), 1u) << "the panel";
    // The title "Button Settings" in the bitmap font: 14 glyphs, glow then plain.
    const std::vector<Drawn> glow = DrawsOf(drawn, Image("tz4font0hikari.hip"));
    const std::vector<Drawn> plain = DrawsOf(drawn, Image("tz4font0.dds"));
    ASSERT_EQ(glow.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(glow[0].vertices, 14u * 4u);
    EXPECT_EQ(plain[0].vertices, 14u * 4u);
    EXPECT_EQ(glow[0].blend, 2u);
    // The narrow shadow of the key-configuration column.
    const std::vector<Drawn> shadow = DrawsOf(drawn, Image("shadow.hip"));
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_FLOAT_EQ(shadow[0].left, 95.0f - 12.0f);
    EXPECT_FLOAT_EQ(shadow[0].Width(), 740.0f + 44.0f);
}

TEST_F(MenuListLayoutTest, TheValueArrowsTurnGreyAtTheEndsOfTheRange)
{
    Open(2);
    MenuItem& item = items_[0];
    item.SetFlags(kItemValueLine);
    item.minValue = 0;
    item.maxValue = 3;
    const int32_t grey = Image("tz15yajirushi_g.hip"), arrow = Image("tz15yajirushi.hip"),
                  glow = Image("tz15yajirushihikari.hip");
    struct Case {
        const char* what;
        int32_t value;
        bool leftGrey, rightGrey;
    };
    const Case cases[] = {{"at the minimum", 0, true, false},
                          {"inside", 1, false, false},
                          {"at the maximum", 3, false, true},
                          {"only disabled values below", 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item.value = c.value;
        item.valueEnabled[0] = item.valueEnabled[1] = c.value == 2 ? 0 : 1;
        const std::vector<Drawn> drawn = Frame();
        const std::vector<Drawn> greys = DrawsOf(drawn, grey), arrows = DrawsOf(drawn, arrow);
        ASSERT_EQ(greys.size() + arrows.size(), 2u);
        EXPECT_EQ(DrawsOf(drawn, glow).size(), arrows.size()) << "each live arrow glows";
        // The left arrow stands 21 pixels left of the value column (370 pixels into the panel).
        const float columnLeft = 95.0f + 370.0f;
        auto isLeft = [&](const Drawn& d) { return (d.left + d.right) / 2.0f < columnLeft; };
        for (const Drawn& d : greys)
            EXPECT_TRUE(isLeft(d) ? c.leftGrey : c.rightGrey);
        for (const Drawn& d : arrows)
            EXPECT_TRUE(isLeft(d) ? !c.leftGrey : !c.rightGrey);
    }
}

TEST_F(MenuListLayoutTest, TheOwnersTablesGiveIconsAndLabelsAndANumberOutsideThemShowsNothing)
{
    static const char* const kIcons[] = {"", "custom_check.hip"};
    static const char* const kNames[] = {"NAME_0"};
    const MenuListTables tables{kIcons, {}, kNames};
    layout_.tables = &tables;
    Open(4);
    items_[0].iconIndex = 1;          // the check image
    items_[1].iconIndex = 7;          // past the table: no icon, the label still moves over
    items_[2].SetFlags(kItemSwitch);  // id 2 has no name or scene image: nothing at all
    items_[3].SetFlags(kItemSwitch);
    items_[3].id = 0;                 // the name table's "NAME_0", no scene image
    const std::vector<Drawn> drawn = Frame();
    const std::vector<Drawn> icons = DrawsOf(drawn, Image("custom_check.hip"));
    ASSERT_EQ(icons.size(), 1u);
    const float rowX = 95.0f + 4.0f;
    EXPECT_FLOAT_EQ(icons[0].left, rowX - 15.0f) << "placed by its corner";
    // Labels of items 0, 1 and 3, each 94 pixels right of the row's start for its icon's place.
    const std::vector<Drawn> texts = Texts(drawn);
    ASSERT_EQ(texts.size(), 3u);
    for (const Drawn& t : texts) {
        EXPECT_FLOAT_EQ(t.left, texts[0].left);
        EXPECT_GE(t.left, rowX + 94.0f);
        EXPECT_LT(t.left, rowX + 94.0f + 4.0f);
    }
}

TEST_F(MenuListLayoutTest, TheFocusFadeDimsTheScreenWhileTheMenuHoldsTheName)
{
    layout_.SetStyleFlags(kListFocusFade);
    Open(3);
    EXPECT_EQ(layout_.focusFade, 12);
    const auto dim = [](const std::vector<Drawn>& drawn) {
        for (const Drawn& d : drawn)
            if (d.id == uint32_t(QX_RC_RECT))
                return int32_t(d.Alpha());
        return -1;
    };
    EXPECT_NEAR(float(dim(Frame())), 0.7f * 255.0f, 1.0f);
    UIExclusiveName other;
    std::strcpy(other.name, "Other");
    PushUIExclusiveName(other);
    for (int32_t f = 0; f < 8; ++f)
        Frame();
    EXPECT_EQ(layout_.focusFade, 4);
    EXPECT_NEAR(float(dim(Frame())), 0.7f * 255.0f * 3.0f / 8.0f, 1.0f);
    for (int32_t f = 0; f < 4; ++f)
        Frame();
    EXPECT_EQ(dim(Frame()), -1) << "no dimming once the fade is back at 0";
}

TEST_F(MenuListLayoutTest, TheValueColumnShowsEachKindOfValue)
{
    char versionOfOne[16] = {}, versionOfTwo[16] = {};
    GetVersionLabel(versionOfOne, 1);
    GetVersionLabel(versionOfTwo, 2);
    const auto withoutSpaces = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    };
    struct Case {
        const char* what;
        uint32_t flags;
        int32_t value;
        std::string shown;   // "" for no value text
    };
    const Case cases[] = {
        {"a plain value names its text id", 0, 3, "ITEM_0V3"},
        {"a gauge shows its number", kItemGauge, 7, "7"},
        {"on", kItemOnOff, 1, "ON"},
        {"off", kItemOnOff, 0, "OFF"},
        {"the voice switch", kItemVoiceOnOff, 0, "VOICE_OFF"},
        {"any at the minimum", kItemAnyAtMinimum, 0, "NTWK_AnyV0"},
        {"any above the minimum is a plain value", kItemAnyAtMinimum, 2, "ITEM_0V2"},
        {"version or zero at zero", kItemVersionOrZero, 0, "ITEM_0V0"},
        {"version or zero above zero", kItemVersionOrZero, 2, withoutSpaces(versionOfOne)},
        {"a version label", kItemVersionLabel, 2, withoutSpaces(versionOfTwo)},
        {"the value text", kItemValueText, 0, "Fast"},
        {"no value", kItemNoValue, 3, ""},
    };
    Open(1);
    MenuItem& item = items_[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item.ClearFlags(~kItemSelectable);
        item.SetFlags(kItemValueLine | c.flags);
        item.minValue = 0;
        item.maxValue = 9;
        item.value = c.value;
        std::snprintf(item.valueText, sizeof item.valueText, "Fast");
        std::vector<std::string> shown;
        for (const Drawn& t : Texts(Frame()))
            if (TextOf(t) != "ITEM_0")
                shown.push_back(TextOf(t));
        if (c.shown.empty()) {
            EXPECT_TRUE(shown.empty()) << shown.front();
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], c.shown);
        }
    }
}

TEST_F(MenuListLayoutTest, OnlyTheProductTitleAsSubtitleIsFittedToItsWidth)
{
    layout_.SetExtraFlags(kListPageHints | kListSubtitle);
    Open(3);
    // The title's draws, then the subtitle's, in the bitmap font: glow then plain.
    const auto subtitleWidth = [this](const char* subtitle) {
        layout_.subtitle.Assign(subtitle);
        const std::vector<Drawn> plain = DrawsOf(Frame(), Image("tz4font0.dds"));
        EXPECT_EQ(plain.size(), 2u);
        return plain.size() == 2 ? plain[1].Width() : 0.0f;
    };
    const float fitted = subtitleWidth("Ferrolune: Bright Paddock - Gala Sprint");
    EXPECT_NEAR(fitted, 580.0f, 30.0f) << "stretched or squeezed to 580 pixels";
    // The same length with a character lost is an ordinary subtitle: 0.8 of its own width.
    const float lost = subtitleWidth("Ferrolune: Bright Paddock ? Gala Sprint");
    layout_.extraFlags = kListSubtitle;
    const float natural = subtitleWidth("Ferrolune: Bright Paddock ? Gala Sprint");
    EXPECT_NEAR(lost, natural * 0.8f, 2.0f);
    EXPECT_GT(std::fabs(lost - fitted), 30.0f);
    // With the page hints a rule stands under the subtitle; without them none.
    EXPECT_TRUE(DrawsOf(Frame(), Image("tra_line.hip")).empty());
    layout_.extraFlags = kListPageHints | kListSubtitle;
    EXPECT_EQ(DrawsOf(Frame(), Image("tra_line.hip")).size(), 1u);
}

TEST_F(MenuListLayoutTest, CheckMarksNumberedRowsAndTheChosenStampsText)
{
    // Check marks: a row with extra3 shows the check; the star leaves the cursor row then.
    layout_.SetStyleFlags(kListCheckMarks);
    Open(3);
    items_[0].extra3 = 1;
    std::vector<Drawn> drawn = Frame();
    EXPECT_EQ(DrawsOf(drawn, Image("custom_check.hip")).size(), 1u);
    EXPECT_TRUE(DrawsOf(drawn, Image("tz15hoshi.hip")).empty()) << "the cursor row is checked";
    menu_.cursor = 1;
    drawn = Frame();
    EXPECT_EQ(DrawsOf(drawn, Image("custom_check.hip")).size(), 1u);
    EXPECT_EQ(DrawsOf(drawn, Image("tz15hoshi.hip")).size(), 1u);

    // Numbered rows: "01", "02" ... before each label, in the row's own colour.
    layout_.Reset();
    layout_.SetStyleFlags(kListNumberedRows);
    menu_.cursor = 0;
    std::vector<std::string> texts;
    for (const Drawn& t : Texts(Frame()))
        texts.push_back(TextOf(t));
    const std::vector<std::string> numbered = {"01", "ITEM_0", "02", "ITEM_1", "03", "ITEM_2"};
    EXPECT_TRUE(std::search(texts.begin(), texts.end(), numbered.begin(), numbered.end()) != texts.end())
        << ::testing::PrintToString(texts);

    // Stamp rows: no labels, and the popup text of the chosen stamp (row 1, value 1: stamp 4).
    layout_.Reset();
    layout_.SetStyleFlags(kListStampRows);
    menu_.cursor = 1;
    items_[1].value = 1;
    texts.clear();
    for (const Drawn& t : Texts(Frame()))
        texts.push_back(TextOf(t));
    EXPECT_EQ(texts, std::vector<std::string>{"STMP_0004_POPUP"});
}

TEST_F(MenuListLayoutTest, StarMarksAndARowsOwnWidgets)
{
    // Star marks: the cursor's star 17 pixels further left, and in the mark column a star
    // frame on every row with a star over it where extra3 is set.
    layout_.SetStyleFlags(kListStarMarks);
    Open(3);
    items_[2].extra3 = 1;
    std::vector<Drawn> drawn = Frame();
    const float rowX = 95.0f + 4.0f;
    const std::vector<Drawn> star = DrawsOf(drawn, Image("tz15hoshi.hip"));
    ASSERT_EQ(star.size(), 1u);
    EXPECT_NEAR((star[0].left + star[0].right) / 2.0f, rowX - 37.0f, 0.5f);
    EXPECT_EQ(DrawsOf(drawn, Image("icon.hip")).size(), 4u) << "three frames and one star";

    // Widgets: an image by its texture beside the row's start and a text from the panel's edge.
    layout_.Reset();
    MenuItem& item = items_[1];
    item.SetFlags(kItemListWidgets);
    item.widgets[0].kind = MenuItemWidget::kImage;
    item.widgets[0].imageHandle = Image("custom_check.hip");
    item.widgets[0].offsetX = 300.0f;
    item.widgets[0].offsetY = 10.0f;
    item.widgets[1].kind = MenuItemWidget::kText;
    item.widgets[1].name.Assign("WIDGET");
    item.widgets[1].centred = 0;
    item.widgets[1].offsetX = 500.0f;
    drawn = Frame();
    const std::vector<Drawn> image = DrawsOf(drawn, Image("custom_check.hip"));
    ASSERT_EQ(image.size(), 1u);
    EXPECT_NEAR((image[0].left + image[0].right) / 2.0f, rowX + 300.0f, 0.5f) << "centred";
    bool text = false;
    for (const Drawn& t : Texts(drawn))
        if (TextOf(t) == "WIDGET") {
            text = true;
            EXPECT_NEAR(t.left, 95.0f + 500.0f, 4.0f);
        }
    EXPECT_TRUE(text);
    // Without the row's widget flag neither is drawn.
    item.ClearFlags(kItemListWidgets);
    drawn = Frame();
    EXPECT_TRUE(DrawsOf(drawn, Image("custom_check.hip")).empty());
}

// The live system data as it was, put back when the test ends.
class SystemDataGuard {
public:
    SystemDataGuard() : saved_(std::make_unique<SystemData>(*GetSystemData())) {}
    ~SystemDataGuard() { *GetSystemData() = *saved_; }
    SystemDataGuard(const SystemDataGuard&) = delete;
    SystemDataGuard& operator=(const SystemDataGuard&) = delete;

private:
    std::unique_ptr<SystemData> saved_;
};

TEST_F(MenuListLayoutTest, TheScreenAdjustBarsFollowTheSavedAdjustments)
{
    constexpr int32_t kTopAdjust = 44, kBottomAdjust = 48;
    const SystemDataGuard guard;
    SetRecordWord(*GetSystemData(), kTopAdjust, -6);
    SetRecordWord(*GetSystemData(), kBottomAdjust, 9);
    layout_.SetStyleFlags(kListScreenAdjust);
    Open(2);
    const std::vector<Drawn> drawn = Frame();
    struct Place {
        const char* image;
        float x, y;
    };
    const Place places[] = {{"bar_1.hip", 640.0f, 128.0f - 6.0f},
                            {"screenadjust_left.hip", 383.0f, 470.0f},
                            {"screenadjust_right.hip", 896.0f, 474.0f},
                            {"bar_2.hip", 640.0f, 710.0f + 9.0f}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.image);
        const std::vector<Drawn> draws = DrawsOf(drawn, Image(p.image));
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR((draws[0].left + draws[0].right) / 2.0f, p.x, 0.5f) << "centred";
        EXPECT_NEAR((draws[0].top + draws[0].bottom) / 2.0f, p.y, 0.5f);
        // Frame 21 of the 120-frame pulse from 0.5 to 0.9 and back.
        EXPECT_NEAR(float(draws[0].Alpha()), 255.0f * (0.5f + 0.4f * 21.0f / 60.0f), 1.5f);
    }
}

TEST_F(MenuListLayoutTest, ANumberedValueDropsItsHashInFourLanguages)
{
    const SystemDataGuard guard;
    Open(1);
    items_[0].SetFlags(kItemValueLine | kItemNumbered);
    items_[0].maxValue = 20;
    items_[0].value = 6;
    const std::pair<int32_t, const char*> cases[] = {{0, "#07"}, {1, "#07"}, {4, "#07"}, {5, "07"},
                                                     {6, "07"},  {7, "07"},  {8, "07"}};
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(language);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language);
        std::vector<std::string> texts;
        for (const Drawn& t : Texts(Frame()))
            texts.push_back(TextOf(t));
        EXPECT_EQ(texts, (std::vector<std::string>{"ITEM_0", shown}));
    }
}

} // namespace
