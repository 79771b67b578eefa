/*
 * Exercises the one shared edit box that also shows input-method text, with an application window
 * behind it. Injected text is queued as window messages; Pump hands each to HandleWindowMessage,
 * the box updates its text or composition, and Render then draws the composition on layer 283 and
 * the candidate or reading window on 284. A test of typed input therefore has to inject, pump and
 * render in that order. Tests that need candidates install a layer of their own, from which the
 * composition and the entries are taken. The box and the installed layer outlive a test, so the
 * fixture resets both.
 */
#include "TZSrc/TextEntry/GAMESTEAM_ImeEditBox.h"
#include "TZSrc/TextEntry/GAMESTEAM_ImeLayer.h"
#include "TextEntryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace ti = plat::text_input;
using text_entry_test::DrainRects;
using text_entry_test::RectsOnLayer;

class ImeEditBoxTest : public text_entry_test::TextEntryFixture {
protected:
    void SetUp() override
    {
        TextEntryFixture::SetUp();
        // The box is a singleton, so state of an earlier test would carry over without this. The
        // window must exist before Initialize, which is given its handle.
        GAMESTEAM_ImeEditBox::ResetForTests();
        plat::WindowDesc d;
        d.title = "ime test";
        window_ = plat::CreateAppWindow(d);
        ASSERT_NE(window_, 0u);
        GAMESTEAM_ImeEditBox::Initialize(window_);
    }
    void TearDown() override
    {
        GAMESTEAM_ImeEditBox::Uninitialize();
        GAMESTEAM_ImeEditBox::ResetForTests();
        SetImeLayer(nullptr);
        TextEntryFixture::TearDown();
    }

    // The window procedure's first stop, for every queued message; returns the messages
    // that went further.
    std::vector<uint32_t> Pump()
    {
        std::vector<uint32_t> passed;
        plat::Message m;
        // A message is listed only when the box returned false for it, so an empty result means
        // that the box kept everything.
        while (plat::PeekMessage(m))
            if (!GAMESTEAM_ImeEditBox::HandleWindowMessage(m.window, m.message, m.wparam, m.lparam))
                passed.push_back(m.message);
        return passed;
    }

    GAMESTEAM_ImeEditBox& Box() { return GAMESTEAM_ImeEditBox::GetInstance(); }
    plat::WindowHandle window_ = 0;
};

// Starting text input and enabling the input method are separate: Activate does the first in both
// cases and the second only when the allowed flag is set. The argument of Deactivate becomes the
// result.
TEST_F(ImeEditBoxTest, ActivationFollowsTheImeAllowedFlag)
{
    GAMESTEAM_ImeEditBox& box = Box();
    EXPECT_FALSE(box.IsImeAllowed());
    box.Activate();
    EXPECT_TRUE(ti::IsStarted());
    EXPECT_FALSE(ti::IsImeEnabled());
    box.Deactivate(0);
    EXPECT_FALSE(ti::IsStarted());
    box.SetImeEnabled(true);
    box.Activate();
    EXPECT_TRUE(ti::IsImeEnabled());
    box.Deactivate(1);
    EXPECT_FALSE(ti::IsImeEnabled()) << "deactivating disables the input method";
    EXPECT_EQ(box.GetResult(), 1);
}

TEST_F(ImeEditBoxTest, CompositionAndResultThroughTheWindow)
{
    GAMESTEAM_ImeEditBox& box = Box();
    box.SetImeEnabled(true);
    box.SetDefaultRect();
    box.Activate();
    box.SetText(u"ab");
    ti::InjectTextEditing("\xE3\x81\x8B\xE3\x81\xAA", 2);   // かな
    EXPECT_TRUE(Pump().empty()) << "composition messages stop at the box";
    EXPECT_TRUE(GAMESTEAM_ImeEditBox::IsComposing());

    DrainRects();
    font.draws.clear();
    box.Render();
    const std::vector<RC_Rect> rects = DrainRects();
    EXPECT_TRUE(RectsOnLayer(rects, 278).empty()) << "no caret while composing";
    // Two letters put the caret at 128 + 20 = 148, and two kana of 20 pixels make the 40-pixel
    // background.
    const std::vector<RC_Rect> comp = RectsOnLayer(rects, 283);
    ASSERT_EQ(comp.size(), 1u);
    EXPECT_FLOAT_EQ(comp[0].xy[0], 148.0f) << "at the caret";
    EXPECT_FLOAT_EQ(comp[0].xy[1], 350.0f);
    EXPECT_FLOAT_EQ(comp[0].size[0], 40.0f);
    EXPECT_EQ(comp[0].colour, 0xFF000000u);
    ASSERT_FALSE(font.draws.empty());
    EXPECT_EQ(font.draws.back().text, u"\u304B\u306A");
    EXPECT_EQ(font.draws.back().layer, 283u);
    EXPECT_EQ(box.GetCompositionX(), 148);
    EXPECT_EQ(box.GetCompositionY(), 350);

    ti::InjectTextInput("\xE3\x81\x8B\xE3\x81\xAA");
    EXPECT_TRUE(Pump().empty());
    EXPECT_FALSE(GAMESTEAM_ImeEditBox::IsComposing());
    EXPECT_EQ(std::u16string(box.GetTextBuffer()), u"ab\u304B\u306A");
    EXPECT_EQ(box.GetCaret(), 4);
}

TEST_F(ImeEditBoxTest, WideCompositionMovesLeftAndWraps)
{
    GAMESTEAM_ImeEditBox& box = Box();
    box.SetImeEnabled(true);
    box.SetMaxLength(200);
    box.SetDefaultRect();
    box.Activate();
    box.SetText(std::u16string(50, u'a').c_str());   // caret at x 628
    std::string kana;
    for (int i = 0; i < 60; ++i)
        kana += "\xE3\x81\x82";   // 60 x 20 pixels: longer than the box
    // 1200 pixels from x 628 cannot fit, so the start moves left to 128. A line holds 1024 / 20 =
    // 51 whole characters, 1020 pixels, and the other 9 take 180. The two lines, 30 apart, lie
    // evenly around y 350, at 335 and 365.
    ti::InjectTextEditing(kana, 0);
    Pump();
    DrainRects();
    box.Render();
    const std::vector<RC_Rect> comp = RectsOnLayer(DrainRects(), 283);
    ASSERT_EQ(comp.size(), 2u);
    EXPECT_FLOAT_EQ(comp[0].xy[0], 128.0f) << "moved to the box's left edge";
    EXPECT_FLOAT_EQ(comp[0].xy[1], 350.0f - 15.0f) << "and half a line up";
    EXPECT_FLOAT_EQ(comp[0].size[0], 1020.0f) << "51 characters fit";
    EXPECT_FLOAT_EQ(comp[1].xy[0], 128.0f);
    EXPECT_FLOAT_EQ(comp[1].xy[1], 365.0f) << "the rest one line lower";
    EXPECT_FLOAT_EQ(comp[1].size[0], 180.0f);
}

TEST_F(ImeEditBoxTest, DeactivatingTakesTheUnfinishedComposition)
{
    GAMESTEAM_ImeEditBox& box = Box();
    box.SetImeEnabled(true);
    box.Activate();
    ti::InjectTextEditing("\xE3\x81\x8B", 1);
    Pump();
    // The pending kana is written into the text, not thrown away, and neither the box nor the
    // platform keeps a composition.
    box.Deactivate(0);
    EXPECT_EQ(std::u16string(box.GetTextBuffer()), u"\u304B");
    EXPECT_FALSE(GAMESTEAM_ImeEditBox::IsComposing());
    EXPECT_FALSE(ti::GetComposition().active);
}

TEST_F(ImeEditBoxTest, WithoutTheInputMethodTypedTextMeetsTheAllowedList)
{
    GAMESTEAM_ImeEditBox& box = Box();
    box.SetAllowedCharacters(u"0123456789");
    // The allowed flag is still off, so the composition leaves no trace and the input arrives as
    // plain characters: of a, 1, か and 2 only the digits are on the list.
    box.Activate();
    ti::InjectTextEditing("\xE3\x81\x8B", 1);
    ti::InjectTextInput("a1\xE3\x81\x8B" "2");
    Pump();
    EXPECT_EQ(std::u16string(box.GetTextBuffer()), u"12");
    EXPECT_FALSE(GAMESTEAM_ImeEditBox::IsComposing());
}

TEST_F(ImeEditBoxTest, NoticesAndMessagesOfAnInactiveBox)
{
    EXPECT_TRUE(GAMESTEAM_ImeEditBox::OnImeNotify(ti::kMsgInputLangChange));
    // The composing flag follows these notices even though the box is inactive. The start notice
    // returns true and the end notice false.
    EXPECT_TRUE(GAMESTEAM_ImeEditBox::OnImeNotify(ti::kMsgImeStartComposition));
    EXPECT_TRUE(GAMESTEAM_ImeEditBox::IsComposing());
    EXPECT_FALSE(GAMESTEAM_ImeEditBox::OnImeNotify(ti::kMsgImeEndComposition));
    EXPECT_FALSE(GAMESTEAM_ImeEditBox::IsComposing());
    EXPECT_FALSE(GAMESTEAM_ImeEditBox::HandleWindowMessage(window_, plat::kMsgChar, u'a', 0))
        << "an inactive box takes nothing";
    ti::SetImeEnabled(false);
    EXPECT_FALSE(GAMESTEAM_ImeEditBox::OnImeNotify(ti::kMsgInputLangChange)) << "only while enabled";

    GAMESTEAM_ImeEditBox& box = Box();
    box.Activate();
    EXPECT_FALSE(box.MsgProc(plat::kMsgDestroy, 0, 0));
    EXPECT_FALSE(ti::IsStarted()) << "the window's end shuts the input method down";
}

// A layer that shows its own candidates, as a system without its own candidate window
// would need.
class CandidateLayer : public GAMESTEAM_ImeLayer {
public:
    void Initialize(plat::WindowHandle) override {}
    void Uninitialize() override {}
    void Enable(bool e) override { enabled = e; }
    bool IsEnabled() override { return enabled; }
    void StartTextInput() override {}
    void StopTextInput() override {}
    std::u16string FinalizeString() override { return {}; }
    bool ProcessMessage(uint32_t, uint64_t, int64_t) override { return false; }
    // One flag answers both questions, so a candidate list and a reading window are never reported
    // together, and both take their entries from the same vector.
    bool IsShowingCandidateList() override { return !reading; }
    bool IsShowingReadingWindow() override { return reading; }
    bool IsCandidateListVertical() override { return vertical; }
    // An index past the last entry gives an empty string, so asking for more entries than exist is
    // allowed; i must not be negative, as the cast would turn it into a huge index.
    std::u16string GetCandidate(int32_t i) override
    {
        return i < static_cast<int32_t>(candidates.size()) ? candidates[static_cast<size_t>(i)] : u"";
    }
    int32_t GetSelectedCandidate() override { return selected; }
    std::u16string GetCompositionString() override { return composition; }
    std::u16string GetReadingString() override { return {}; }
    int32_t GetImeCursor() override { return cursor; }
    uint32_t GetPrimaryLanguage() override { return language; }
    int32_t GetState() override { return state; }
    void SetCandidateArea(int32_t, int32_t, int32_t, int32_t) override {}

    bool enabled = true;
    bool reading = false;
    bool vertical = false;
    std::vector<std::u16string> candidates = {u"\u4E00", u"\u4E8C", u"\u4E09"};
    int32_t selected = 1;
    std::u16string composition = u"\u304B\u306A";
    int32_t cursor = 1;
    uint32_t language = 0x411;
    int32_t state = 0;
};

// Installs the layer for the scope of a test body (the fixture's tear-down runs after the
// body's locals are gone).
struct ScopedCandidateLayer {
    CandidateLayer layer;
    ScopedCandidateLayer() { SetImeLayer(&layer); }
    // The destructor body runs before the member layer is destroyed, so the pointer is withdrawn
    // while the layer still exists.
    ~ScopedCandidateLayer() { SetImeLayer(nullptr); }
};

TEST_F(ImeEditBoxTest, HorizontalCandidateListBelowTheComposition)
{
    ScopedCandidateLayer scoped;
    GAMESTEAM_ImeEditBox& box = Box();
    box.SetImeEnabled(true);
    box.SetDefaultRect();
    box.Activate();
    box.SetText(u"ab");
    DrainRects();
    font.draws.clear();
    box.Render();
    // Each entry takes 20 + 10 pixels, so the list is 90 wide and 94 with its border, starting at
    // 148 - 2 = 146. The selected entry lies one entry further, at 148 + 30 = 178, and in the text
    // its offset is 2 units, past 一 and the space.
    const std::vector<RC_Rect> win = RectsOnLayer(DrainRects(), 284);
    ASSERT_EQ(win.size(), 2u);
    // "一 二 三 ": three entries of 20 pixels, each with a 10-pixel space.
    EXPECT_FLOAT_EQ(win[0].xy[0], 146.0f);
    EXPECT_FLOAT_EQ(win[0].xy[1], 380.0f) << "one line below the composition";
    EXPECT_FLOAT_EQ(win[0].size[0], 94.0f) << "2 pixels wider on each side";
    EXPECT_EQ(win[0].colour, 0xFF000000u);
    EXPECT_FLOAT_EQ(win[1].xy[0], 178.0f) << "the selected entry";
    EXPECT_FLOAT_EQ(win[1].size[0], 20.0f);
    EXPECT_EQ(win[1].colour, 0xFF339980u);
    EXPECT_EQ(box.GetSelectedCandidateOffset(), 2);
    EXPECT_EQ(box.GetSelectedCandidateLength(), 1);
    ASSERT_GE(font.draws.size(), 2u);
    EXPECT_EQ(font.draws[font.draws.size() - 2].text, u"\u4E00 \u4E8C \u4E09 ");
    EXPECT_EQ(font.draws[font.draws.size() - 2].colour, 0xFFCFCFCFu);
    EXPECT_EQ(font.draws.back().text, u"\u4E8C");
    EXPECT_EQ(font.draws.back().colour, 0xFFFFFFFFu);
}

TEST_F(ImeEditBoxTest, ReadingWindowIsVerticalAndStaysInsideTheBox)
{
    ScopedCandidateLayer scoped;
    CandidateLayer& layer = scoped.layer;
    layer.reading = true;
    // The widest entry, bb, gives 20 + 4 = 24 pixels, and only four lines of 30 are shown, so e is
    // left out. The layer's vertical flag stays false, so the stacking comes from the reading
    // window itself.
    layer.candidates = {u"a", u"bb", u"c", u"d", u"e"};
    layer.selected = 0;
    GAMESTEAM_ImeEditBox& box = Box();
    box.SetImeEnabled(true);
    box.SetMaxLength(200);
    box.SetDefaultRect();
    box.Activate();
    box.SetText(std::u16string(100, u'a').c_str());   // caret at 1128: the composition moves left
    DrainRects();
    box.Render();
    const std::vector<RC_Rect> win = RectsOnLayer(DrainRects(), 284);
    ASSERT_EQ(win.size(), 2u);
    EXPECT_FLOAT_EQ(win[0].size[0], 24.0f) << "as wide as the widest entry";
    EXPECT_FLOAT_EQ(win[0].size[1], 120.0f) << "four entries at most, one per line";
    EXPECT_EQ(win[1].colour, 0xFF339980u);

    layer.composition = u"\u304B\u306A\u304B";
    // For this language the window starts at the cursor: two kana of 20 pixels past the empty
    // text's caret at 128, less the 2-pixel border, is 166.
    layer.language = 0x404;
    layer.cursor = 2;
    box.SetText(u"");
    DrainRects();
    box.Render();
    const std::vector<RC_Rect> moved = RectsOnLayer(DrainRects(), 284);
    ASSERT_FALSE(moved.empty());
    EXPECT_FLOAT_EQ(moved[0].xy[0], 128.0f + 40.0f - 2.0f) << "follows the cursor for Traditional Chinese";

    // The window would begin at 226 and end at 1230, so it is shifted left until its right edge
    // meets 1152.
    box.SetText(std::u16string(10, u'a').c_str());
    layer.language = 0x411;
    layer.candidates = {std::u16string(100, u'w')};   // 1000 pixels from x 228: past the right edge
    DrainRects();
    box.Render();
    const std::vector<RC_Rect> kept = RectsOnLayer(DrainRects(), 284);
    ASSERT_FALSE(kept.empty());
    EXPECT_FLOAT_EQ(kept[0].xy[0] + kept[0].size[0], 1152.0f) << "the right edge stays inside the box";
}

TEST_F(ImeEditBoxTest, StateEighteenDrawsTheCompositionOnlyWithTheCaret)
{
    ScopedCandidateLayer scoped;
    CandidateLayer& layer = scoped.layer;
    layer.candidates.clear();
    layer.state = 18;
    GAMESTEAM_ImeEditBox& box = Box();
    box.SetImeEnabled(true);
    box.Activate();
    int withBackground = 0;
    int white = 0;
    // The blink counter runs through 61 values, so 61 frames are one whole cycle from any start.
    // The background appears in the 30 frames with a visible caret, but the text is drawn in every
    // frame.
    for (int frame = 0; frame < 61; ++frame) {
        font.draws.clear();
        box.Render();
        withBackground += RectsOnLayer(DrainRects(), 283).empty() ? 0 : 1;
        for (const auto& d : font.draws)
            if (d.layer == 283 && d.colour == 0xFFFFFFFFu && d.text == layer.composition)
                ++white;
    }
    EXPECT_EQ(withBackground, 30);
    EXPECT_EQ(white, 61) << "white text either way (the composition text colour is white too)";
}

TEST(ImeProcTest, ResetEmptiesTextsAndCounters)
{
    ImeProc p;
    p.composition[0] = u'x';
    // Index 3 shows that Reset clears beyond the first unit; writing only a terminator at 0 would
    // fail here.
    p.reading[3] = u'y';
    p.cursor = 4;
    p.candidateCount = 9;
    p.Reset();
    EXPECT_EQ(p.composition[0], u'\0');
    EXPECT_EQ(p.reading[3], u'\0');
    EXPECT_EQ(p.cursor, 0);
    EXPECT_EQ(p.candidateCount, 0);
    EXPECT_EQ(InitializeCom(), 1);
}

} // namespace
