// The story font's glyph table of the three types the font tool writes, its refusals, the
// glyph lookup, the text markup and the layout's line breaks and colours.
#include "AdvSrc/AdvLib/AdvStoryFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/text/StoryTextFixture.h"

namespace {

using advlib::CAdvFontData;
using advlib::StoryGlyphMetrics;
using advlib::StoryGlyphRecord;
using advlib::StoryLayoutOptions;
using advlib::StoryLayoutResult;

// Keeps the records next to the result, so a test can check both the text shown and the exact slot
// a break or a tag takes.
struct Layout {
    std::vector<StoryGlyphRecord> records;
    StoryLayoutResult result;

    // The shown characters (line breaks as "|", control records left out).
    std::u16string Shown() const
    {
        // Code 10 is a line break and code 0 a control record. Positions in this string therefore
        // differ from record indices as soon as the text holds a control tag.
        std::u16string out;
        for (const StoryGlyphRecord& r : records)
            if (r.code == 10)
                out += u'|';
            else if (r.code != 0)
                out += char16_t(r.code);
        return out;
    }
};

Layout Lay(const CAdvFontData& font, const std::u16string& text, int32_t language, bool backlog = false,
           bool list = false, int32_t capacity = advlib::kStoryLayoutCapacity)
{
    Layout layout;
    // The buffer is first sized to the full capacity, because the layout writes into it directly,
    // and then cut to the number of records returned. Thus records.back() is the last record
    // written and not an unused slot.
    layout.records.resize(std::size_t(capacity));
    StoryLayoutOptions options;
    options.language = language;
    options.backlogOpen = backlog;
    const int32_t n = advlib::LayoutStoryText(text.c_str(), layout.records.data(), capacity, font, 0xFFFFFFFFu, list,
                                              options, &layout.result);
    layout.records.resize(std::size_t(n));
    return layout;
}

class StoryFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Besides ASCII, the font gets two kana and the ideographic space, which the Japanese
        // layout and the space lookups need. The bytes are a member declared before the font, so
        // they outlive it.
        bytes = advtest::MakeStoryFont(font_tools::kTypeMapPixels, u"\u3042\u3044\u3000");
        std::string fault;
        ASSERT_TRUE(font.Read(bytes.data(), bytes.size(), &fault)) << fault;
    }
    std::vector<uint8_t> bytes;
    CAdvFontData font;
};

TEST(StoryFontTableTest, TheThreeTypesTheToolWritesReadTheirHeadersAndGlyphs)
{
    struct Case {
        uint32_t type;
        uint16_t first, last;
        uint32_t count;
        bool map, rects;
    };
    // The map types hold the blank glyph 0 and the 95 ASCII glyphs; the range type holds
    // 32 to 126 one a code.
    const Case cases[] = {
        {font_tools::kTypeRange, 32, 126, 95, false, false},
        {font_tools::kTypeMap, 31, 126, 96, true, false},
        {font_tools::kTypeMapPixels, 31, 126, 96, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::vector<uint8_t> bytes = advtest::MakeStoryFont(c.type);
        CAdvFontData font;
        std::string fault;
        ASSERT_TRUE(font.Read(bytes.data(), bytes.size(), &fault)) << fault;
        EXPECT_EQ(font.GetFontSize(), 36);
        EXPECT_EQ(font.GetFirstCode(), c.first);
        EXPECT_EQ(font.GetLastCode(), c.last);
        EXPECT_EQ(font.GetGlyphCount(), c.count);
        EXPECT_EQ(font.HasCodeMap(), c.map);
        EXPECT_EQ(font.HasRects(), c.rects);
        StoryGlyphMetrics m;
        const char16_t text[] = u"A";
        // GetGlyph returns the position after the characters it took, here one, so a caller can
        // walk a text by feeding the result back in.
        EXPECT_EQ(font.GetGlyph(text, &m), text + 1);
        EXPECT_EQ(m.xOffset, 1);
        EXPECT_EQ(m.height, 30);
        EXPECT_EQ(m.width, 24);
        EXPECT_EQ(m.fontSize, 36);
        // A type without rectangles leaves left and right equal, while the width of 24 is still
        // given.
        EXPECT_EQ(m.right - m.left, c.rects ? 24 : 0);
    }
}

TEST(StoryFontTableTest, AnotherTypeIsEmptyAndATableBeyondItsFileIsRefused)
{
    std::vector<uint8_t> bytes = advtest::MakeStoryFont(font_tools::kTypeMapPixels);
    CAdvFontData font;
    std::string fault;
    std::vector<uint8_t> other = bytes;
    // An unknown type is not an error: Read succeeds with an empty font and no fault text. A file
    // cut short is different: it fails and names a fault, even when a single byte is missing.
    other[0] = 7;
    EXPECT_TRUE(font.Read(other.data(), other.size(), &fault));
    EXPECT_TRUE(font.IsEmpty());
    EXPECT_TRUE(fault.empty());
    for (std::size_t cut : {std::size_t(2), std::size_t(0x20), bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        fault.clear();
        EXPECT_FALSE(font.Read(bytes.data(), cut, &fault));
        EXPECT_TRUE(font.IsEmpty());
        EXPECT_FALSE(fault.empty());
    }
    // A map entry beyond the glyph records is glyph 0.
    std::vector<uint8_t> poked = bytes;
    // Map entries are two bytes a code, so the one for A (65) is at 0x16 + 130 = 0x98. The bytes
    // FF 70 give a number far beyond the 96 records in either byte order. The file still reads;
    // just this code falls back to glyph 0, and its neighbour B keeps its own.
    const std::size_t entryOfA = 0x16 + 2 * std::size_t('A');
    poked[entryOfA] = 0xFF;
    poked[entryOfA + 1] = 0x70;
    ASSERT_TRUE(font.Read(poked.data(), poked.size(), &fault));
    EXPECT_EQ(font.IndexOf('A'), 0);
    EXPECT_NE(font.IndexOf('B'), 0);
}

TEST_F(StoryFontTest, LineBreaksSpacesAndBreakableCharactersLookUpAsTheirKinds)
{
    struct Case {
        std::u16string text;
        std::ptrdiff_t taken;
        bool lineBreak, carriageReturn, breakable;
        int32_t width;
    };
    // The x after each sample shows where the lookup stops. CR LF is taken as one break of two
    // characters, and so is a backslash followed by n; a backslash before another letter is an
    // ordinary glyph. The ideographic space is a full 36 wide and, unlike the ASCII space and the
    // full stop, gives no place to break a line.
    const Case cases[] = {
        {u"\nx", 1, true, false, false, 0},  {u"\r\nx", 2, true, false, false, 0}, {u"\rx", 1, true, true, false, 0},
        {u"\\nx", 2, true, false, false, 0}, {u" x", 1, false, false, true, 5},    {u"\u3000x", 1, false, false, false, 36},
        {u".x", 1, false, false, true, 24},  {u"\\x", 1, false, false, false, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        StoryGlyphMetrics m;
        const char16_t* after = font.GetGlyph(c.text.c_str(), &m);
        EXPECT_EQ(after - c.text.c_str(), c.taken);
        EXPECT_EQ(m.lineBreak, c.lineBreak);
        EXPECT_EQ(m.carriageReturn, c.carriageReturn);
        EXPECT_EQ(m.breakable, c.breakable);
        EXPECT_EQ(m.width, c.width);
    }
    StoryGlyphMetrics m;
    // The end of the text gives a null pointer, which is how a loop over GetGlyph knows to stop.
    EXPECT_EQ(font.GetGlyph(u"", &m), nullptr);
}

TEST_F(StoryFontTest, MarkupTagsPrintTheirCharactersSetColoursAndSizesOrPrintAsText)
{
    struct Case {
        std::u16string text;
        std::u16string shown;
        uint32_t colour;   // of the last shown glyph
        float size;
    };
    // Colours are ARGB with full alpha, so 255 0 0 is FFFF0000, and sizes are in thousandths: 1500
    // is 1.5. A component that is no plain number, such as 2a5, or is too long reads as 0, and the
    // tag still works. An unknown tag, one without its closing bracket or one with a doubled space
    // is printed as text.
    const Case cases[] = {
        {u"<LT>", u"<", 0xFFFFFFFFu, 1.0f},
        {u"<GT>", u">", 0xFFFFFFFFu, 1.0f},
        {u"<DQ>", u"\"", 0xFFFFFFFFu, 1.0f},
        {u"<nope>", u"<nope>", 0xFFFFFFFFu, 1.0f},
        {u"<color 255", u"<color 255", 0xFFFFFFFFu, 1.0f},
        {u"<color  255 0 0>A", u"<color  255 0 0>A", 0xFFFFFFFFu, 1.0f},
        {u"<color 255 0 0>A", u"A", 0xFFFF0000u, 1.0f},
        {u"<color 2a5 0 0>A", u"A", 0xFF000000u, 1.0f},
        {u"<color 1234567890123456 0 9>A", u"A", 0xFF000009u, 1.0f},
        {u"<color 0 0 255>A</color>B", u"AB", 0xFFFFFFFFu, 1.0f},
        {u"<size 1500>A", u"A", 0xFFFFFFFFu, 1.5f},
        {u"<size 1500>A</size>B", u"AB", 0xFFFFFFFFu, 1.0f},
        {u"<click>A<event>B", u"AB", 0xFFFFFFFFu, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const Layout layout = Lay(font, c.text, advlib::kLangEnglish);
        EXPECT_EQ(layout.Shown(), c.shown);
        ASSERT_FALSE(layout.records.empty());
        // Each sample ends in a printed character. One ending in a tag such as <event> would leave
        // a control record at the back instead.
        EXPECT_EQ(layout.records.back().colour, c.colour);
        EXPECT_FLOAT_EQ(layout.records.back().size, c.size);
    }
}

TEST_F(StoryFontTest, EventTagsMarkTheGlyphsBeforeThemAndControlRecordsCarryTheirNumber)
{
    const Layout layout = Lay(font, u"AB<event>C<italic>D<event>", advlib::kLangEnglish);
    EXPECT_EQ(layout.result.eventCount, 2);
    // Marks count glyphs and not records. The records are A, B, event, C, italic, D, event, so the
    // second mark is 4, for A to D, although its own record is at index 6.
    EXPECT_EQ(layout.result.eventMarks[0], 2);
    EXPECT_EQ(layout.result.eventMarks[1], 4);
    EXPECT_EQ(layout.result.glyphs, 4);
    EXPECT_EQ(layout.records[2].code, 0);
    EXPECT_EQ(layout.records[2].control, advlib::kTagEvent);
    EXPECT_EQ(layout.records[4].control, advlib::kTagItalic);
}

TEST_F(StoryFontTest, AJapaneseLineWrapsAfterItsThirtiethRecordCountingTags)
{
    const std::u16string glyphs(31, u'\u3042');
    const Layout plain = Lay(font, glyphs, advlib::kLangJapanese);
    EXPECT_EQ(plain.result.lines, 2);
    // Records 0 to 29 fill the first line, the break takes slot 30 and the 31st glyph moves to
    // slot 31. In the tagged text the tag uses one of the 30 places, so 29 glyphs stay and two
    // wrap.
    EXPECT_EQ(plain.records[30].code, 10);
    EXPECT_EQ(plain.records[31].code, 0x3042);
    const Layout tagged = Lay(font, u"<click>" + glyphs, advlib::kLangJapanese);
    EXPECT_EQ(tagged.result.lines, 2);
    EXPECT_EQ(tagged.records[30].code, 10);   // the tag and 29 glyphs on the first line
    EXPECT_EQ(tagged.Shown(), std::u16string(29, u'\u3042') + u"|" + std::u16string(2, u'\u3042'));
    // Korean and both Chinese languages never break by themselves.
    for (int32_t language : {advlib::kLangKorean, advlib::kLangTraditionalChinese, advlib::kLangSimplifiedChinese})
        EXPECT_EQ(Lay(font, std::u16string(100, u'\u3042'), language).result.lines, 1) << language;
}

TEST_F(StoryFontTest, ALatinLineOverSixtyBreaksAtItsLastSpaceOrElseBeforeTheGlyph)
{
    std::u16string words;
    for (int i = 0; i < 5; ++i)
        words += u"aaaaaaaaa ";
    const std::u16string longWord(16, u'c');
    for (int32_t language : {advlib::kLangEnglish, advlib::kLangFrench, advlib::kLangItalian, advlib::kLangGerman,
                             advlib::kLangSpanish}) {
        SCOPED_TRACE(language);
        // Five words of nine letters with a space each make 50 characters, and the 16 letters
        // after them pass 60. The last space, at index 49, turns into the break, so the long word
        // moves down whole. The glyph count remains 50 + 16 = 66.
        const Layout wrapped = Lay(font, words + longWord, language);
        EXPECT_EQ(wrapped.result.lines, 2);
        EXPECT_EQ(wrapped.records[49].code, 10);
        EXPECT_EQ(wrapped.Shown().substr(50), longWord);
        EXPECT_EQ(wrapped.result.glyphs, 66);
        // No space on the line: the 61st glyph starts the next one, the first line whole.
        const Layout solid = Lay(font, std::u16string(70, u'a'), language);
        // Here the break is an added record, as there is no space to turn into one, so all 70
        // letters remain.
        EXPECT_EQ(solid.result.lines, 2);
        EXPECT_EQ(solid.Shown(), std::u16string(60, u'a') + u"|" + std::u16string(10, u'a'));
    }
}

TEST_F(StoryFontTest, ABackslashAndNWrittenOutBreakTheLineAsALineFeed)
{
    EXPECT_EQ(Lay(font, u"ab\\ncd", advlib::kLangEnglish).Shown(), u"ab|cd");
    EXPECT_EQ(Lay(font, u"ab\ncd", advlib::kLangEnglish).Shown(), u"ab|cd");
    EXPECT_EQ(Lay(font, u"ab\\ncd", advlib::kLangEnglish).result.lines, 2);
}

TEST_F(StoryFontTest, ABacklogEntryShowsItsFirstPageOfLinesAndHidesTheRest)
{
    const std::u16string five = u"a\nb\nc\nd\ne";
    struct Case {
        int32_t language;
        std::u16string visible;
    };
    // A list entry shows three lines in Japanese and four in English. The lines beyond are still
    // laid out, but with colour 0, so the record count does not tell how much is visible.
    for (const Case& c : {Case{advlib::kLangJapanese, u"abc"}, Case{advlib::kLangEnglish, u"abcd"}}) {
        SCOPED_TRACE(c.language);
        const Layout layout = Lay(font, five, c.language, true, true);
        std::u16string visible;
        for (const StoryGlyphRecord& r : layout.records) {
            if (r.code == 10)
                continue;
            if (r.colour == 0xFFFFFFFFu)
                visible += char16_t(r.code);
            else
                EXPECT_EQ(r.colour, 0u);
        }
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(StoryFontTest, ALayoutWritesNoMoreThanItsCapacity)
{
    // Korean is used because it adds no breaks of its own, so each letter is one record. The 1100
    // letters have to stay above kStoryLayoutCapacity for the cut to be tested; the second call
    // does the same with three letters and room for two.
    const Layout layout = Lay(font, std::u16string(1100, u'a'), advlib::kLangKorean);
    EXPECT_EQ(layout.records.size(), std::size_t(advlib::kStoryLayoutCapacity));
    EXPECT_EQ(Lay(font, u"abc", advlib::kLangKorean, false, false, 2).records.size(), 2u);
}

TEST_F(StoryFontTest, ACodeOutsideTheTableIsGlyphZero)
{
    StoryGlyphMetrics m;
    // A code the font lacks is no failure: the lookup yields the blank glyph with zero width, so
    // it takes no room on the line.
    font.GetGlyph(u"\u4E00", &m);
    EXPECT_EQ(font.IndexOf(0x4E00), 0);
    EXPECT_EQ(m.width, 0);
    EXPECT_EQ(m.right, 0);
}

}  // namespace
