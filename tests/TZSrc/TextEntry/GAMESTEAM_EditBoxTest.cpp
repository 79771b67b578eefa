/*
 * Drives an edit box the way a window would, with key, character and result messages, and compares
 * its text, caret and selection, then what Render sends to the recording font and the rectangle
 * queue. Positions and lengths are UTF-16 units, so a pair counts as two and must be taken,
 * stepped over or refused as a whole. The box handles messages only after Activate. Pixel numbers
 * follow from the test font, 10 per Latin letter and 30 per line, and from a box reaching from x
 * 128 to 1152.
 */
#include "TZSrc/TextEntry/GAMESTEAM_EditBox.h"
#include "TextEntryTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace ti = plat::text_input;
using text_entry_test::DrainRects;
using text_entry_test::RectsOnLayer;

// Its halves are 0xD842 and 0xDFB7, and its UTF-8 form is F0 A0 AE B7; later tests spell out these
// parts.
const std::u16string kPair = u"\U00020BB7";   // one character, two units

class EditBoxTest : public text_entry_test::TextEntryFixture {
protected:
    // SetDefaultRect takes the height from the font's line height, so the fixture's font has to be
    // in place first. Activate is needed because an inactive box ignores the messages that the
    // tests send.
    void SetUp() override
    {
        TextEntryFixture::SetUp();
        box.SetDefaultRect();
        box.Activate();
    }
    GAMESTEAM_EditBox box;
};

TEST_F(EditBoxTest, StartsWithItsDocumentedState)
{
    GAMESTEAM_EditBox b;
    EXPECT_EQ(b.GetMaxLength(), 16);
    EXPECT_TRUE(b.IsInsertMode());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(b.GetFontIndex(), 1);
    EXPECT_EQ(b.GetSelectionColour(), 0xFF3399FFu);
    EXPECT_EQ(b.GetCaretColour(), 0xFFFF0000u);
    EXPECT_FALSE(b.MsgProc(plat::kMsgChar, u'a', 0)) << "takes nothing before Activate";
    EXPECT_EQ(b.GetTextLength(), 0);
    EXPECT_FALSE(b.HandleMouse());
}

TEST_F(EditBoxTest, DefaultRectComesFromTheFontsLineHeight)
{
    EXPECT_EQ(box.GetRect().left, 128);
    EXPECT_EQ(box.GetRect().right, 1152);
    EXPECT_EQ(box.GetRect().bottom - box.GetRect().top, 20);   // 30 * 2 / 3
    EXPECT_EQ(box.GetRect().top, 350);
    SetTextEntryFont(nullptr);
    box.SetDefaultRect();
    EXPECT_EQ(box.GetRect().bottom - box.GetRect().top, 16) << "24 * 2 / 3 when the font cannot tell";
    EXPECT_EQ(box.GetRect().top, 352);
}

TEST_F(EditBoxTest, LengthLimitCountsUnitsAndPairsNeedTwo)
{
    Type(box, std::u16string(16, u'a'));
    EXPECT_EQ(box.GetTextLength(), 16);
    Type(box, u"b");
    EXPECT_EQ(Text(box), std::u16string(16, u'a')) << "a 17th character does nothing";

    // SetText leaves the caret at the end, so the pair is tried with 15 of 16 units used; after 14
    // it takes the last two and the caret ends at 16.
    box.SetText(std::u16string(15, u'a').c_str());
    Type(box, kPair);
    EXPECT_EQ(box.GetTextLength(), 15) << "one free unit is not room for a pair";
    box.SetText(std::u16string(14, u'a').c_str());
    Type(box, kPair);
    EXPECT_EQ(Text(box), std::u16string(14, u'a') + kPair);
    EXPECT_EQ(box.GetCaret(), 16);
}

TEST_F(EditBoxTest, LoneSurrogatesNeverEnterTheText)
{
    Type(box, u"\xDFB7");          // a second half alone
    Type(box, u"\xD842" u"x");     // a first half followed by a normal character
    EXPECT_EQ(Text(box), u"x");
}

TEST_F(EditBoxTest, AllowedListSwallowsEverythingElse)
{
    box.SetAllowedCharacters(u"0123456789");
    Type(box, u"a1b2 " + kPair + u"3");
    EXPECT_EQ(Text(box), u"123");
}

TEST_F(EditBoxTest, BackspaceAndDeleteTakeWholePairs)
{
    // The first Backspace removes b; the second, at caret 3, has to remove units 2 and 1 together
    // and leaves the caret at 1. Delete at 0 likewise takes units 0 and 1.
    box.SetText((u"a" + kPair + u"b").c_str());
    Char(box, 8);
    EXPECT_EQ(Text(box), u"a" + kPair);
    Char(box, 8);
    EXPECT_EQ(Text(box), u"a");
    EXPECT_EQ(box.GetCaret(), 1);

    box.SetText((kPair + u"b").c_str());
    Key(box, ti::kVkHome);
    EXPECT_TRUE(Key(box, ti::kVkDelete));
    EXPECT_EQ(Text(box), u"b");
    Key(box, ti::kVkEnd);
    Key(box, ti::kVkDelete);
    EXPECT_EQ(Text(box), u"b") << "nothing to delete at the end";
}

TEST_F(EditBoxTest, CaretStepsOverPairsAndJumpsWords)
{
    box.SetMaxLength(32);
    box.SetText((u"ab" + kPair + u"c d").c_str());   // a b (pair) c space d
    Key(box, ti::kVkHome);
    std::vector<int32_t> right;
    for (int i = 0; i < 6; ++i) {
        Key(box, ti::kVkRight);
        right.push_back(box.GetCaret());
    }
    // The pair fills units 2 and 3, so the caret goes from 2 to 4 and never rests on 3.
    EXPECT_EQ(right, (std::vector<int32_t>{1, 2, 4, 5, 6, 7}));
    std::vector<int32_t> left;
    for (int i = 0; i < 6; ++i) {
        Key(box, ti::kVkLeft);
        left.push_back(box.GetCaret());
    }
    EXPECT_EQ(left, (std::vector<int32_t>{6, 5, 4, 2, 1, 0}));

    // Word jumps stop where a new word starts: the pair counts as one of its own, giving 2 and 4,
    // and the space is passed together with c, giving 6; 7 is the end of the text.
    std::vector<int32_t> words;
    for (int i = 0; i < 4; ++i) {
        Key(box, ti::kVkRight, ti::kModCtrl);
        words.push_back(box.GetCaret());
    }
    EXPECT_EQ(words, (std::vector<int32_t>{2, 4, 6, 7}));
    words.clear();
    for (int i = 0; i < 4; ++i) {
        Key(box, ti::kVkLeft, ti::kModCtrl);
        words.push_back(box.GetCaret());
    }
    EXPECT_EQ(words, (std::vector<int32_t>{6, 4, 2, 0}));
}

TEST_F(EditBoxTest, ShiftExtendsTheSelectionAndTypingReplacesIt)
{
    box.SetText(u"hello");
    Key(box, ti::kVkHome);
    Key(box, ti::kVkRight, ti::kModShift);
    Key(box, ti::kVkRight, ti::kModShift);
    EXPECT_EQ(box.GetSelectionStart(), 0);
    EXPECT_EQ(box.GetCaret(), 2);
    Type(box, u"J");
    EXPECT_EQ(Text(box), u"Jllo");
    EXPECT_EQ(box.GetSelectionStart(), box.GetCaret());
    Key(box, ti::kVkEnd, ti::kModShift);
    Key(box, ti::kVkLeft);
    EXPECT_EQ(box.GetSelectionStart(), box.GetCaret()) << "a move without Shift drops the selection";
}

// The return value says whether the box consumed the message. Tab and Escape key-downs go on to
// the caller; Escape acts on the box as character 27 instead.
TEST_F(EditBoxTest, KeysThatAreNotHandled)
{
    EXPECT_FALSE(Key(box, ti::kVkTab));
    EXPECT_FALSE(Key(box, ti::kVkEscape));
    EXPECT_TRUE(Key(box, ti::kVkUp));
    EXPECT_TRUE(Key(box, ti::kVkDown));
    EXPECT_TRUE(Key(box, 'Q'));
    EXPECT_FALSE(box.MsgProc(plat::kMsgKeyUp, ti::kVkLeft, 0)) << "key-up does nothing";
    EXPECT_FALSE(box.MsgProc(0x0200, 0, 0)) << "other messages pass";
}

TEST_F(EditBoxTest, SelectAllCopyCutAndPaste)
{
    box.SetText(u"word");
    Key(box, ti::kVkHome);
    Char(box, 1, ti::kModCtrl);   // Ctrl+A
    EXPECT_EQ(box.GetSelectionStart(), 0);
    EXPECT_EQ(box.GetCaret(), 4);
    Char(box, 3, ti::kModCtrl);   // Ctrl+C
    EXPECT_EQ(ti::GetHeadlessClipboard(), "word");
    Char(box, 24, ti::kModCtrl);  // Ctrl+X
    EXPECT_EQ(Text(box), u"");
    Type(box, u"<>");
    Key(box, ti::kVkLeft);
    Char(box, 22, ti::kModCtrl);  // Ctrl+V
    EXPECT_EQ(Text(box), u"<word>");
    EXPECT_EQ(box.GetCaret(), 5);

    box.SetText(u"abc");
    Key(box, ti::kVkHome);
    Key(box, ti::kVkRight, ti::kModShift);
    Char(box, 1, ti::kModCtrl);
    EXPECT_EQ(box.GetSelectionStart(), 0);
    EXPECT_EQ(box.GetCaret(), 1) << "Ctrl+A keeps an existing selection";
}

// Insert acts on the box yet reports false, so a caller still sees the key. End comes before the
// paste because xy is still selected and would be replaced instead of doubled.
TEST_F(EditBoxTest, InsertKeyCopiesPastesOrTogglesAndIsNotHandled)
{
    box.SetText(u"xy", true);
    EXPECT_FALSE(Key(box, ti::kVkInsert, ti::kModCtrl));
    EXPECT_EQ(ti::GetHeadlessClipboard(), "xy");
    Key(box, ti::kVkEnd);
    EXPECT_FALSE(Key(box, ti::kVkInsert, ti::kModShift));
    EXPECT_EQ(Text(box), u"xyxy");
    EXPECT_FALSE(Key(box, ti::kVkInsert));
    EXPECT_FALSE(box.IsInsertMode());
}

TEST_F(EditBoxTest, PasteTakesTheFirstLineAndDropsControlCharacters)
{
    struct Case {
        std::string clipboard;
        std::u16string text;
    };
    // The explicit length of 9 keeps the bytes behind the NUL in the clipboard string; without it
    // the literal would end at nul and the case would prove nothing. A byte that is not valid
    // UTF-8 becomes U+FFFD rather than disappearing.
    const Case cases[] = {
        {"first\nsecond", u"first"},
        {"first\r\nsecond", u"first"},
        {"a\tb", u"ab"},
        {std::string("nul\0after", 9), u"nul"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
        {"bad\xFF", u"bad\uFFFD"},
    };
    for (const Case& c : cases) {
        box.SetText(u"");
        ti::SetHeadlessClipboard(c.clipboard);
        box.PasteFromClipboard();
        EXPECT_EQ(Text(box), c.text) << c.clipboard;
    }
}

TEST_F(EditBoxTest, PasteWithTheInputMethodDisabledKeepsAsciiOnly)
{
    ti::SetImeEnabled(false);
    ti::SetHeadlessClipboard("\xE6\x97\xA5\xE6\x9C\xAC");   // Japanese
    box.PasteFromClipboard();
    EXPECT_EQ(Text(box), u"");
    // The stray byte 0xFF vanishes here, while in the test above it became U+FFFD, because that
    // replacement is not ASCII either.
    ti::SetHeadlessClipboard("a\xE6\x97\xA5z\xFF");
    box.PasteFromClipboard();
    EXPECT_EQ(Text(box), u"az");
    box.SetAllowedCharacters(u"0123456789");
    ti::SetHeadlessClipboard("a1b2");
    box.PasteFromClipboard();
    EXPECT_EQ(Text(box), u"az12");
}

TEST_F(EditBoxTest, PasteIsCutAtTheLimitAndNeverLeavesHalfAPair)
{
    box.SetMaxLength(5);
    box.SetText(u"abc");
    Key(box, ti::kVkHome);
    Key(box, ti::kVkRight);
    // aXYZbc would be 6 units, so c is cut off. The caret goes to 5 instead of 4, the spot behind
    // the pasted part.
    ti::SetHeadlessClipboard("XYZ");
    box.PasteFromClipboard();
    EXPECT_EQ(Text(box), u"aXYZb");
    EXPECT_EQ(box.GetCaret(), 5) << "at the end when cut";

    box.SetMaxLength(4);
    box.SetText(u"ab");
    // ab, c and the pair make 5 units; a cut at 4 would keep the pair's first half, so the text
    // stops at 3.
    ti::SetHeadlessClipboard("c\xF0\xA0\xAE\xB7");   // c and a pair
    box.PasteFromClipboard();
    EXPECT_EQ(Text(box), u"abc");

    // The clipboard has its own cap of 256 units, even where the box has room for 1000. Further
    // down, 255 letters put the pair on units 256 and 257, so the cap would cut through it.
    box.SetMaxLength(1000);
    box.SetText(u"");
    ti::SetHeadlessClipboard(std::string(300, 'q'));
    box.PasteFromClipboard();
    EXPECT_EQ(box.GetTextLength(), 256) << "at most 256 units of the clipboard";
    box.SetText(u"");
    std::string pairAtTheCut(255, 'q');
    pairAtTheCut += "\xF0\xA0\xAE\xB7";
    ti::SetHeadlessClipboard(pairAtTheCut);
    box.PasteFromClipboard();
    EXPECT_EQ(box.GetTextLength(), 255) << "a pair across the 256th unit is left out";

    box.SetText(u"keep");
    ti::SetHeadlessClipboardAvailable(false);
    box.PasteFromClipboard();
    EXPECT_EQ(Text(box), u"keep") << "a clipboard that cannot be read is left alone";
}

TEST_F(EditBoxTest, EnterConfirmsEscapeCancelsButNotWithCtrl)
{
    Char(box, 27, ti::kModCtrl);
    EXPECT_TRUE(box.IsActive()) << "Escape with Ctrl does not cancel";
    Char(box, 27);
    EXPECT_FALSE(box.IsActive());
    // Result 1 means cancelled and 0 confirmed; Activate starts again from 0, so a result has to
    // be read before the box is reused.
    EXPECT_EQ(box.GetResult(), 1);
    box.Activate();
    EXPECT_EQ(box.GetResult(), 0);
    Char(box, 13);
    EXPECT_FALSE(box.IsActive());
    EXPECT_EQ(box.GetResult(), 0);
}

TEST_F(EditBoxTest, ControlCharactersNeverBecomeText)
{
    for (char16_t c : {char16_t(0), char16_t(2), char16_t(9), char16_t(10), char16_t(29), char16_t(30),
                       char16_t(31), char16_t(0x7F)})
        EXPECT_TRUE(Char(box, c)) << int(c);
    EXPECT_EQ(Text(box), u"");
}

TEST_F(EditBoxTest, OverwriteReplacesWholeCharacters)
{
    box.SetText((u"ab" + kPair + u"c").c_str());
    Key(box, ti::kVkInsert);
    Key(box, ti::kVkHome);
    Type(box, u"X");
    EXPECT_EQ(Text(box), u"Xb" + kPair + u"c");
    // The caret stands at 1 after X, so Right brings it to 2, in front of the pair, and Y replaces
    // both units: 5 units become 4.
    Key(box, ti::kVkRight);
    Type(box, u"Y");
    EXPECT_EQ(Text(box), u"XbYc") << "the pair went as a whole";
    Key(box, ti::kVkEnd);
    Type(box, u"Z");
    EXPECT_EQ(Text(box), u"XbYcZ") << "at the end it inserts";

    // The text already fills 5 of 5 units; putting a pair over X would need 5 - 1 + 2 = 6.
    box.SetMaxLength(5);
    Key(box, ti::kVkHome);
    Type(box, kPair);
    EXPECT_EQ(Text(box), u"XbYcZ") << "a pair over one unit needs a free unit";
}

// Results from the input method come in unit by unit, so room for a whole pair matters as soon as
// its first half arrives. In the second case one unit is free: the pair is refused and ab with it,
// although a would fit, since it belongs to the same result; z starts a new result and takes the
// last unit.
TEST_F(EditBoxTest, ResultUnitsNeverSplitAPairAtTheLimit)
{
    struct Case {
        int32_t length;           // units of text before the results
        std::u16string first;     // result refused or taken
        std::u16string second;    // the next result
        std::u16string expectTail;
    };
    const Case cases[] = {
        {14, kPair, u"", kPair},                      // two free units: the pair goes in
        {15, kPair + u"ab", u"z", u"z"},              // pair refused at the last free unit, rest dropped
        {15, u"x", u"", u"x"},
        {15, u"x" + kPair, u"", u"x"},                // the pair has no room after x
        {16, u"y", u"", u""},                         // full
    };
    for (const Case& c : cases) {
        box.SetText(std::u16string(static_cast<size_t>(c.length), u'a').c_str());
        Result(box, c.first);
        if (!c.second.empty())
            Result(box, c.second);
        EXPECT_EQ(Text(box), std::u16string(static_cast<size_t>(c.length), u'a') + c.expectTail) << c.length;
        // A surrogate in the text is accepted only if the whole pair is found there, so a lone
        // half fails.
        for (char16_t u : Text(box))
            EXPECT_FALSE(u >= 0xD800 && u <= 0xDFFF && Text(box).find(kPair) == std::u16string::npos);
    }
}

TEST_F(EditBoxTest, ResultUnitsAgainstTheAllowedList)
{
    box.SetAllowedCharacters(u"abc");
    EXPECT_FALSE(box.MsgProc(ti::kMsgImeResultUnit, 0xD842, 0)) << "surrogates are not handled";
    EXPECT_FALSE(box.MsgProc(ti::kMsgImeResultUnit, u'z', 1));
    EXPECT_TRUE(box.MsgProc(ti::kMsgImeResultUnit, u'b', 1));
    EXPECT_EQ(Text(box), u"b");
}

TEST_F(EditBoxTest, OverwriteResultRefusesAPairAtTheLastPosition)
{
    box.SetMaxLength(4);
    box.SetText(u"abcd");
    Key(box, ti::kVkInsert);
    Key(box, ti::kVkLeft);
    // At caret 3 the pair would replace d alone and make 3 + 2 = 5 units against a limit of 4.
    Result(box, kPair);
    EXPECT_EQ(Text(box), u"abcd");
    Key(box, ti::kVkHome);
    Key(box, ti::kVkRight);
    Result(box, u"X");
    EXPECT_EQ(Text(box), u"aXcd");
}

TEST_F(EditBoxTest, SetTextAndGetTextCutAtWholeCharacters)
{
    box.SetMaxLength(3);
    // Four units against a limit of 3 would leave half the pair, so it goes entirely; with a
    // single letter in front, the pair fits exactly.
    box.SetText((u"ab" + kPair).c_str());
    EXPECT_EQ(Text(box), u"ab");
    box.SetText((u"a" + kPair).c_str(), true);
    EXPECT_EQ(box.GetSelectionStart(), 0);
    EXPECT_EQ(box.GetCaret(), 3);
    char16_t out[8];
    // Room for 2 units is not enough for a and a pair, so only a is copied and the count returned
    // is 1.
    EXPECT_EQ(box.GetText(out, 2), 1);
    EXPECT_EQ(std::u16string(out), u"a");
    EXPECT_EQ(box.GetText(out, 7), 3);
    EXPECT_EQ(std::u16string(out), u"a" + kPair);
    EXPECT_EQ(box.GetTextWidth(u"ab\u65E5", 0), 40);
    EXPECT_EQ(box.GetTextWidth(u"ab\u65E5", 2), 20);
}

TEST_F(EditBoxTest, CaretScrollsTheText)
{
    box.SetMaxLength(300);
    box.SetText(std::u16string(150, u'a').c_str());
    // The caret's right edge at 1500 lies beyond the 1024-pixel box: the first visible unit
    // is the one under 476, plus one because it starts left of it.
    EXPECT_EQ(box.GetFirstVisible(), 48);
    Key(box, ti::kVkHome);
    EXPECT_EQ(box.GetFirstVisible(), 0);
    // The right edge includes the character at the caret: 101 * 10 + 10 = 1020. At 102 it is 1030,
    // 6 beyond the box, and the unit under 6 is unit 0, so the first visible one becomes 1.
    box.PlaceCaret(101);
    EXPECT_EQ(box.GetFirstVisible(), 0) << "its right edge at 1020 is still inside";
    box.PlaceCaret(102);
    EXPECT_EQ(box.GetFirstVisible(), 1);

    SetTextEntryFont(nullptr);
    GAMESTEAM_EditBox plain;
    plain.SetDefaultRect();
    plain.SetMaxLength(300);
    plain.SetText(std::u16string(150, u'a').c_str());
    EXPECT_EQ(plain.GetFirstVisible(), 0) << "without a font nothing scrolls";
}

TEST_F(EditBoxTest, CaretBlinksVisibleThirtyHiddenThirtyOne)
{
    std::vector<bool> visible;
    for (int frame = 1; frame <= 183; ++frame) {
        box.Render();
        visible.push_back(box.IsCaretVisible());
        // Draining in each pass leaves just this frame's rectangles, so the caret on layer 278 can
        // be matched with the flag frame by frame.
        const std::vector<RC_Rect> caret = RectsOnLayer(DrainRects(), 278);
        EXPECT_EQ(caret.size(), box.IsCaretVisible() ? 1u : 0u) << frame;
    }
    // Frame n leaves the counter at n mod 61.
    for (int frame = 61; frame <= 183; ++frame) {
        // Frame 90 has counter 29 and is the last one shown, frame 91 has 30 and hides, and frame
        // 122 is back at 0 and shows again.
        const int counter = frame % 61;
        EXPECT_EQ(visible[static_cast<size_t>(frame - 1)], counter < 30) << frame;
    }
    int shown = 0;
    for (int frame = 61; frame < 122; ++frame)
        shown += visible[static_cast<size_t>(frame - 1)] ? 1 : 0;
    EXPECT_EQ(shown, 30);
    Type(box, u"a");
    EXPECT_EQ(box.GetBlinkCounter(), 0) << "typing restarts the blink";
}

TEST_F(EditBoxTest, RenderDrawsFrameSelectionTextAndCaret)
{
    box.SetTextColor(0xFF00FF00u);
    box.SetText(u"abcd");
    Key(box, ti::kVkHome);
    Key(box, ti::kVkRight);
    Key(box, ti::kVkRight, ti::kModShift);
    Key(box, ti::kVkRight, ti::kModShift);   // b and c selected, caret at 3
    DrainRects();
    font.draws.clear();
    box.Render();

    ASSERT_EQ(legacy.frames.size(), 1u);
    EXPECT_EQ(legacy.frames[0].kind, 6);
    EXPECT_FLOAT_EQ(legacy.frames[0].cx, 640.0f);
    EXPECT_FLOAT_EQ(legacy.frames[0].cy, 360.0f);
    EXPECT_FLOAT_EQ(legacy.frames[0].w, 1008.0f);
    EXPECT_FLOAT_EQ(legacy.frames[0].h, 20.0f - 127.0f);
    EXPECT_EQ(legacy.frames[0].layer, 277u);

    const std::vector<RC_Rect> rects = DrainRects();
    const std::vector<RC_Rect> sel = RectsOnLayer(rects, 277);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_FLOAT_EQ(sel[0].xy[0], 138.0f);
    EXPECT_FLOAT_EQ(sel[0].size[0], 20.0f);
    EXPECT_FLOAT_EQ(sel[0].size[1], 20.0f);
    EXPECT_EQ(sel[0].colour, 0xFF3399FFu);
    const std::vector<RC_Rect> caret = RectsOnLayer(rects, 278);
    ASSERT_EQ(caret.size(), 1u);
    EXPECT_FLOAT_EQ(caret[0].xy[0], 158.0f);
    EXPECT_FLOAT_EQ(caret[0].xy[1], 350.0f);
    EXPECT_FLOAT_EQ(caret[0].size[0], 2.0f);
    EXPECT_FLOAT_EQ(caret[0].size[1], 20.0f);
    EXPECT_EQ(caret[0].colour, 0xFFFF0000u);

    ASSERT_EQ(font.draws.size(), 6u);
    // The selected letters are drawn twice: the whole text goes first in its own colour, then b
    // and c once more in white at the same places.
    const std::u16string order[] = {u"a", u"b", u"c", u"d", u"b", u"c"};
    const float xs[] = {128, 138, 148, 158, 138, 148};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(font.draws[i].text, order[i]) << i;
        EXPECT_FLOAT_EQ(font.draws[i].x, xs[i]) << i;
        EXPECT_EQ(font.draws[i].colour, i < 4 ? 0xFF00FF00u : 0xFFFFFFFFu) << i;
        EXPECT_EQ(font.draws[i].font, 1);
    }
}

TEST_F(EditBoxTest, OnlyCharactersInsideTheBoxAreDrawn)
{
    box.SetMaxLength(300);
    box.SetText(std::u16string(150, u'm').c_str());
    Key(box, ti::kVkHome);
    font.draws.clear();
    box.Render();
    EXPECT_EQ(font.draws.size(), 102u) << "the 103rd would end at 1030, beyond the 1024-pixel box";
    Key(box, ti::kVkEnd);
    font.draws.clear();
    box.Render();
    ASSERT_FALSE(font.draws.empty());
    EXPECT_FLOAT_EQ(font.draws.front().x, 128.0f) << "drawn from the first visible unit";
}

} // namespace
