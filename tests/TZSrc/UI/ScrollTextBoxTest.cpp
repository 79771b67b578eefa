// The scrolling text box driven through fake key queries: its height snapped to whole
// lines, the step that ends exactly at the text's end, texts shorter than the box, the key
// sets, a font without line height, and the mask, bar and thumb read back from the render
// commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_ScrollTextBox.h"
#include "UIWidgetSupport.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

namespace {

using namespace Scene::Common::UI;

struct Keys {
    std::set<int32_t> repeat;
    std::set<int32_t> asked;
    int sounds = 0;
};
Keys g_keys;

bool FakeTrigger(int32_t, int32_t, const char*) { return false; }
bool FakeRepeat(int32_t pad, int32_t key, const char* name)
{
    EXPECT_EQ(name[0], '\0');
    EXPECT_EQ(pad, 2);
    g_keys.asked.insert(key);
    return g_keys.repeat.count(key) != 0;
}
bool FakeRelease(int32_t, int32_t, const char*) { return false; }
void FakeSound() { ++g_keys.sounds; }
const ElementListInput kFakeInput = {FakeTrigger, FakeRepeat, FakeRelease, FakeSound};

class ScrollTextBoxTest : public uitest::WidgetTest {
protected:
    void SetUp() override
    {
        uitest::WidgetTest::SetUp();
        g_keys = Keys{};
        SetElementListInput(&kFakeInput);
        m_line = GetMainFontDrawParameter().LineHeight();
        m_gap = GetMainFontDrawParameter().LineGap();
        // Lines of 45 + 0 font pixels: 30 UI units.
        GetMainFontDrawParameter().SetLineMetrics(45.0f, 0.0f);
        Texts().AllocateBuffers();
        Texts().ResetForTests();
        // Texts of one, two and five lines.
        std::vector<uint8_t> bytes = {0xFF, 0xFE};
        for (char16_t u : std::u16string(u"ONE\na\nTWO\na^n;b\nFIVE\na^n;b^n;c^n;d^n;e\n")) {
            bytes.push_back(uint8_t(u & 0xFF));
            bytes.push_back(uint8_t(u >> 8));
        }
        ASSERT_TRUE(Texts().LoadIdListBytes(bytes.data(), bytes.size()));
        box.Initialize();
    }
    void TearDown() override
    {
        Texts().ResetForTests();
        GetMainFontDrawParameter().SetLineMetrics(m_line, m_gap);
        SetElementListInput(nullptr);
        g_keys = Keys{};
        uitest::WidgetTest::TearDown();
    }
    static cons_LocalizeText& Texts() { return cons_LocalizeText::GetInstance(); }

    // A box at (100, 50), 300 x `height`, on pad 2.
    void Set(const char* id, float height, float step, uint8_t keys = game_ScrollTextBox::kKeysMenu)
    {
        ScrollTextBoxParam p;
        p.x = 100;
        p.y = 50;
        p.width = 300;
        p.height = height;
        p.keySet = keys;
        std::strncpy(p.textId, id, sizeof p.textId - 1);
        p.maskValue = 0x105;   // only the low byte counts
        p.wrapWidth = 280.9f;
        p.scrollStep = step;
        box.Setup(p, false);
        box.SetPad(2);
    }
    // One frame with the key held (repeating); the scroll position after it.
    float Hold(int32_t key)
    {
        g_keys.repeat = {key};
        box.UpdateScrollInput();
        g_keys.repeat.clear();
        return box.GetScrollY();
    }

    game_ScrollTextBox box;

private:
    float m_line = 0, m_gap = 0;
};

TEST_F(ScrollTextBoxTest, InitializeGivesTheDefaults)
{
    EXPECT_STREQ(box.GetTextId(), "");
    EXPECT_EQ(box.GetLineCount(), 1);
    EXPECT_EQ(box.GetMaskValue(), 6);
    EXPECT_EQ(box.GetPad(), game_ScrollTextBox::kMainPad);
    EXPECT_EQ(box.GetHeight(), 0.0f);
}

TEST_F(ScrollTextBoxTest, HeightSnapsToWholeLines)
{
    struct Case {
        float line, gap, height;
        float snapped, lineHeight;
    };
    const Case cases[] = {
        {45, 0, 100, 90, 30},     // three lines of 30
        {45, 0, 90, 90, 30},
        {45, 0, 29, 0, 30},       // not one whole line
        {54, -12, 100, 84, 28},   // the western metrics: 42 font pixels
        {0, 0, 100, 100, 0},      // no line height: nothing to snap to, nothing divided
    };
    for (const Case& c : cases) {
        GetMainFontDrawParameter().SetLineMetrics(c.line, c.gap);
        Set("FIVE", c.height, 0);
        EXPECT_FLOAT_EQ(box.GetLineHeight(), c.lineHeight) << c.height;
        EXPECT_FLOAT_EQ(box.GetHeight(), c.snapped) << c.line << " / " << c.height;
        EXPECT_FLOAT_EQ(box.GetScrollStep(), c.lineHeight) << "a step of 0 is one line";
        EXPECT_EQ(box.GetLineCount(), 5);
        EXPECT_FLOAT_EQ(box.GetTextHeight(), 5 * c.lineHeight);
        EXPECT_EQ(box.GetWrapWidth(), 280);
        EXPECT_EQ(box.GetMaskValue(), 5);
    }
}

TEST_F(ScrollTextBoxTest, ScrollingStopsExactlyAtTheEndsWithAShorterLastStep)
{
    Set("FIVE", 100, 40);   // 150 of text in a box of 90: 60 to scroll
    ASSERT_EQ(box.IsScrollable(), 1);
    EXPECT_EQ(box.GetScrollY(), 50.0f);
    EXPECT_EQ(Hold(kKeyDown), 10.0f);
    EXPECT_EQ(Hold(kKeyDown), -10.0f);   // the last step is 20, not 40
    EXPECT_EQ(Hold(kKeyDown), -10.0f);   // the text's end meets the box's bottom edge
    EXPECT_EQ(g_keys.sounds, 2);
    EXPECT_EQ(Hold(kKeyUp), 30.0f);
    EXPECT_EQ(Hold(kKeyUp), 50.0f);
    EXPECT_EQ(Hold(kKeyUp), 50.0f);
    EXPECT_EQ(g_keys.sounds, 4);
    // Both held: up wins.
    g_keys.repeat = {kKeyUp, kKeyDown};
    box.UpdateScrollInput();
    EXPECT_EQ(box.GetScrollY(), 50.0f);

    // A new text goes back to the top and is measured again; the box keeps its height.
    Hold(kKeyDown);
    box.SetText("TWO");
    EXPECT_EQ(box.GetScrollY(), 50.0f);
    EXPECT_EQ(box.GetLineCount(), 2);
    EXPECT_EQ(box.IsScrollable(), 0);
    EXPECT_FLOAT_EQ(box.GetHeight(), 90.0f);
}

TEST_F(ScrollTextBoxTest, ShortTextsAndOtherKeySetsDoNotScroll)
{
    for (const char* id : {"ONE", "TWO"}) {
        Set(id, 100, 0);
        EXPECT_EQ(box.IsScrollable(), 0) << id;
        EXPECT_EQ(Hold(kKeyDown), 50.0f) << id;
        EXPECT_EQ(Hold(kKeyUp), 50.0f) << id;
    }
    EXPECT_EQ(g_keys.sounds, 0);

    struct Case {
        uint8_t keySet;
        std::set<int32_t> asked;
    };
    const Case cases[] = {
        {game_ScrollTextBox::kKeysMenu, {kKeyUp, kKeyDown}},
        {game_ScrollTextBox::kKeysRightStick, {kKeyUp + kStickKeyOffset, kKeyDown + kStickKeyOffset}},
        {2, {}},
        {255, {}},
    };
    for (const Case& c : cases) {
        Set("FIVE", 100, 0, c.keySet);
        g_keys.asked.clear();
        box.UpdateScrollInput();
        EXPECT_EQ(g_keys.asked, c.asked) << int(c.keySet);
    }
}

TEST_F(ScrollTextBoxTest, DrawsTheMaskThenTheBarWithAThumbOfItsShare)
{
    AddImage("Common_Scroll.hip", 32, 64, false);
    AddImage("Commonm_ScrollBar.hip", 32, 64, false);
    Set("FIVE", 100, 0);
    uitest::TakeCommands();

    auto draw = [&] {
        box.Draw(0.5f, 7, 10, 20);
        std::vector<uitest::Command> out;
        for (uitest::Command& c : uitest::TakeCommands())
            if (c.id == QX_RC_RECT || c.id == QX_RC_SPRITE_LIST3D)
                out.push_back(std::move(c));
        return out;
    };
    std::vector<uitest::Command> commands = draw();
    ASSERT_EQ(commands.size(), 3u);
    ASSERT_EQ(commands[0].id, uint32_t(QX_RC_RECT));
    const RC_Rect mask = commands[0].As<RC_Rect>();
    EXPECT_EQ(mask.stencil, kMaskRectMode | 5u);
    EXPECT_EQ(mask.layer, 7u);
    EXPECT_FLOAT_EQ(mask.xy[0], 110.0f);
    EXPECT_FLOAT_EQ(mask.xy[1], 70.0f);
    EXPECT_FLOAT_EQ(mask.corners23[0], 410.0f);
    EXPECT_FLOAT_EQ(mask.corners23[1], 160.0f);   // the snapped height

    auto extent = [](const uitest::Command& c) {
        float lo = 1e9f, hi = -1e9f, left = 1e9f;
        for (const RC_SpriteListVertex& v : c.Vertices()) {
            lo = std::min(lo, v.y);
            hi = std::max(hi, v.y);
            left = std::min(left, v.x);
        }
        return std::vector<float>{left, lo, hi};
    };
    const std::vector<float> track = extent(commands[1]);
    EXPECT_FLOAT_EQ(track[0], 410.0f - kScrollBarWidth);
    EXPECT_FLOAT_EQ(track[1], 70.0f);
    EXPECT_FLOAT_EQ(track[2], 160.0f);
    // 90 x 90 / 150 = 54 long, at the top; no minimum length.
    std::vector<float> thumb = extent(commands[2]);
    EXPECT_FLOAT_EQ(thumb[1], 70.0f);
    EXPECT_FLOAT_EQ(thumb[2], 124.0f);

    // Scrolled to the end the thumb reaches the track's bottom.
    Hold(kKeyDown);
    Hold(kKeyDown);
    commands = draw();
    ASSERT_EQ(commands.size(), 3u);
    thumb = extent(commands[2]);
    EXPECT_FLOAT_EQ(thumb[1], 106.0f);
    EXPECT_FLOAT_EQ(thumb[2], 160.0f);

    // A text that fits: the mask only.
    box.SetText("ONE");
    commands = draw();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, uint32_t(QX_RC_RECT));
}

TEST_F(ScrollTextBoxTest, TheRightStickHintRidesTheThumbAndShowsTheBoundKeys)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    // The stick's up and down bound to W and S (letters count from a = 0; the fixture puts
    // the bindings back).
    GetSystemData()->menuKeySet[22] = 22;
    GetSystemData()->menuKeySet[23] = 18;
    struct Case {
        int32_t setting;   // 1: the pad glyph only, 2: the key glyphs only
        size_t sprites;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}}) {
        SetButtonGuide(c.setting);
        SetFrame(uint32_t(10 + c.setting));   // the glyph alpha is worked out once a frame
        Set("FIVE", 100, 0, game_ScrollTextBox::kKeysRightStick);
        uitest::TakeCommands();
        box.Draw(0.5f, 7, 10, 20);
        std::vector<RC_ScreenSprite> sprites;
        for (const uitest::Command& command : uitest::TakeCommands())
            if (command.id == QX_RC_SCREEN_SPRITE)
                sprites.push_back(command.As<RC_ScreenSprite>());
        // The hint draws last (before it the text's glyphs, which have no glyph set here).
        ASSERT_GE(sprites.size(), c.sprites) << c.setting;
        sprites.erase(sprites.begin(), sprites.end() - std::ptrdiff_t(c.sprites));
        // The hint's origin: the bar's middle and the thumb's (70 + 54 / 2), less 16 units,
        // the glyph scaled by 0.87 about it.
        const float x = 410.0f - kScrollBarWidth + 10.666672f - 16.000008f, y = 97.0f - 16.000008f;
        if (c.setting == 1) {
            int32_t width = 0, top = 0, left = 0;
            GetIconGlyphMetrics(GetIconIndexByName(MakeName32("RStick_S")), &width, &top, &left);
            EXPECT_FLOAT_EQ(sprites[0].corners[0], x + 0.87f * float(left));
            EXPECT_FLOAT_EQ(sprites[0].corners[1], y + 0.87f * float(top));
            EXPECT_EQ(sprites[0].head.colour0 >> 24, 0xFFu);
        } else {
            // The up key 13 units above the glyph's place, the down key 13 below it.
            EXPECT_NEAR(sprites[1].corners[1] - sprites[0].corners[1], 26.0f, 1e-3f);
            EXPECT_EQ(sprites[0].head.colour0 >> 24, 0xFFu);
        }
    }
}

} // namespace
