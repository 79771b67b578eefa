// Localized texts laid out and drawn into the render command buffer: words and lines in
// English and Japanese, wrapping, the markup, the glyph quads a request writes (typewriter,
// shadow, outline, scale, italic), alignment, marquee, clipping, the line-box entries and
// the scene objects' text painter's alignments.
//
// The glyph set is the made-up one of TestGlyphSet.h: every ASCII mark and letter is 30
// texels wide with an advance of 33 (so 20 and 22 on screen), digits 24 wide (16), kana and
// kanji 54 (36), all 45 texels tall (30) in their own cell of a 512 x 1024 image. English
// lines are 54 high with a gap of -12.
#include "QXLib/Text/LegacyTextServices.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_FontDrawParameter.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDraw.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/UI/TransformPoint2D.h"

#include "ConsumerDrawSupport.h"
#include "TestGlyphSet.h"

#include "QXLib/Core/QX_Util.h"
#include "TZSrc/Scene/Consumer/ResidentSheetsSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t kEnglish = 1;
constexpr int32_t kJapanese = 0;
constexpr float kSpacing = 2.0f / 3.0f;   // the narrow letter spacing on screen

struct SpriteList {
    RC_SpriteListHead head{};
    std::vector<RC_SpriteListVertex> vertices;
    uint32_t recordSize = 0;
};

struct Recorded {
    std::vector<SpriteList> lists;
    std::vector<RC_ScreenSprite> sprites;   // the icons
    int32_t Quads() const
    {
        int32_t n = 0;
        for (const SpriteList& l : lists)
            n += int32_t(l.vertices.size() / 4);
        return n;
    }
    // Quad q over all lists.
    const RC_SpriteListVertex* Quad(int32_t q) const
    {
        for (const SpriteList& l : lists) {
            if (q < int32_t(l.vertices.size() / 4))
                return &l.vertices[size_t(q) * 4];
            q -= int32_t(l.vertices.size() / 4);
        }
        return nullptr;
    }
};

Recorded TakeRecorded()
{
    Recorded out;
    for (const consdraw::Command& c : consdraw::TakeCommands()) {
        if (c.id == QX_RC_SPRITE_LIST)
            out.lists.push_back({c.Head(), c.Vertices(), uint32_t(c.params.size() + QX_RC_HEADER_SIZE)});
        else if (c.id == QX_RC_SCREEN_SPRITE)
            out.sprites.push_back(c.As<RC_ScreenSprite>());
    }
    return out;
}

uint32_t Alpha(uint32_t colour) { return colour >> 24; }

class TextDraw : public consdraw::DrawTest {
protected:
    void SetUp() override
    {
        consdraw::DrawTest::SetUp();
        // Room for the several lists of one large request.
        RenderCommandBuffer::GetInstance()->Init(0x200000);
        Texts().ResetForTests();
        savedLine_ = GetMainFontDrawParameter().LineHeight();
        savedGap_ = GetMainFontDrawParameter().LineGap();
        BuildGlyphSet();
        UseLanguage(kEnglish);
    }
    void TearDown() override
    {
        Texts().ResetForTests();
        GetMainFontDrawParameter().SetLineMetrics(savedLine_, savedGap_);
        consdraw::DrawTest::TearDown();
    }
    static cons_LocalizeText& Texts() { return cons_LocalizeText::GetInstance(); }
    static void UseLanguage(int32_t language)
    {
        Texts().SetLanguageForTests(language);
        GetMainFontDrawParameter().SetLanguage(language);
    }

    void BuildGlyphSet()
    {
        texture_ = consdraw::AddImage(512, 1024, false);
        ASSERT_TRUE(consdraw::InstallTestGlyphSet(texture_, &table_));
    }

    // A literal request of this text.
    static TextDrawParam Literal(const char* text)
    {
        TextDrawParam r;
        r.textId = text;
        r.isLiteral = 1;
        return r;
    }
    // A request holding a UTF-16 text as an id of the table.
    TextDrawParam Table(const std::u16string& text)
    {
        std::vector<uint8_t> bytes = {0xFF, 0xFE};
        for (char16_t u : u"T\n" + text + u"\n") {
            bytes.push_back(uint8_t(u & 0xFF));
            bytes.push_back(uint8_t(u >> 8));
        }
        EXPECT_TRUE(Texts().LoadIdListBytes(bytes.data(), bytes.size()));
        TextDrawParam r;
        r.textId = "T";
        return r;
    }
    static std::vector<int32_t> Widths(const TextDrawParam& r)
    {
        return std::vector<int32_t>(r.lineWidths, r.lineWidths + r.lineCount);
    }
    static std::vector<int32_t> Tokens(const TextDrawParam& r)
    {
        return std::vector<int32_t>(r.lineTokenCounts, r.lineTokenCounts + r.lineCount);
    }

    std::vector<uint8_t> table_;
    int32_t texture_ = -1;
    float savedLine_ = 0, savedGap_ = 0;
};

TEST(TextMarkup, TokensOfTheCaretMarkup)
{
    const std::u16string kLongParameter = u"^x" + std::u16string(32, u'a') + u"Z;";
    struct Case {
        const char16_t* text;
        std::vector<TextToken> tokens;   // up to and including the end
    };
    const std::vector<Case> cases = {
        {u"a^n;b", {MakeTextToken(kTokenChar, 'a'), MakeTextToken(kTokenLineBreak, 0), MakeTextToken(kTokenChar, 'b'),
                    MakeTextToken(kTokenEnd, 0)}},
        {u"^d;^s3;^i1;^i0;", {MakeTextToken(kTokenNumber, 0), MakeTextToken(kTokenInsert, 3),
                              MakeTextToken(kTokenItalic, 1), MakeTextToken(kTokenItalic, 0), MakeTextToken(kTokenEnd, 0)}},
        // Another letter is that letter; its parameter is dropped.
        {u"^xyz;q", {MakeTextToken(kTokenChar, 'x'), MakeTextToken(kTokenChar, 'q'), MakeTextToken(kTokenEnd, 0)}},
        // An unknown icon name and an empty one are icon 0.
        {u"^mNoSuchIcon;^m;", {MakeTextToken(kTokenIcon, 0), MakeTextToken(kTokenIcon, 0), MakeTextToken(kTokenEnd, 0)}},
        {u"^mSpectator;", {MakeTextToken(kTokenIcon, 374), MakeTextToken(kTokenEnd, 0)}},
        // A text ending inside an escape ends there.
        {u"ab^mOK", {MakeTextToken(kTokenChar, 'a'), MakeTextToken(kTokenChar, 'b'), MakeTextToken(kTokenEnd, 0)}},
        {u"ab^", {MakeTextToken(kTokenChar, 'a'), MakeTextToken(kTokenChar, 'b'), MakeTextToken(kTokenEnd, 0)}},
        {u"^d", {MakeTextToken(kTokenEnd, 0)}},
        // A parameter stops after 32 units; the rest reads as text.
        {kLongParameter.c_str(), {MakeTextToken(kTokenChar, 'x'), MakeTextToken(kTokenChar, 'Z'),
                                                  MakeTextToken(kTokenChar, ';'), MakeTextToken(kTokenEnd, 0)}},
    };
    for (const Case& c : cases) {
        const char16_t* cursor = c.text;
        std::vector<TextToken> got;
        for (size_t i = 0; i < c.tokens.size(); ++i)
            got.push_back(NextTextToken(&cursor));
        EXPECT_EQ(got, c.tokens) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        // The end stays the end.
        EXPECT_EQ(NextTextToken(&cursor), MakeTextToken(kTokenEnd, 0));
    }
    const char16_t* none = nullptr;
    EXPECT_EQ(NextTextToken(&none), MakeTextToken(kTokenEnd, 0));
}

TEST(TextMarkup, BreakPunctuationAndStandaloneTokens)
{
    for (uint32_t c : std::vector<uint32_t>{0x20u, '!', '"', '$', '%', '&', '(', ')', '*', '+', ',', '.', '/', ':', ';', '<', '=', '>',
                       '?', '@', '[', '\\', ']', '^', '`', '{', '|', '}', '~', 0x3001u, 0x3002u})
        EXPECT_TRUE(IsBreakPunctuation(c)) << c;
    for (uint32_t c : std::vector<uint32_t>{'#', '\'', '-', '_', 'a', 'Z', '0', '9', 0x3042u, 0x2026u, 0x7Fu})
        EXPECT_FALSE(IsBreakPunctuation(c)) << c;

    const TextToken kana = MakeTextToken(kTokenChar, 0x3042);
    const TextToken digit = MakeTextToken(kTokenChar, '7');
    const TextToken letter = MakeTextToken(kTokenChar, 'A');
    const TextToken comma = MakeTextToken(kTokenChar, ',');
    for (int32_t language : {0, 2, 3, 4}) {
        EXPECT_TRUE(IsStandaloneTextToken(kana, language));
        EXPECT_TRUE(IsStandaloneTextToken(digit, language));
        EXPECT_FALSE(IsStandaloneTextToken(letter, language));
        EXPECT_FALSE(IsStandaloneTextToken(comma, language));
    }
    for (int32_t language : {1, 5, 6, 7, 8}) {
        EXPECT_FALSE(IsStandaloneTextToken(kana, language));
        EXPECT_FALSE(IsStandaloneTextToken(digit, language));
    }
    for (uint32_t kind = kTokenEnd; kind <= kTokenItalic; ++kind)
        EXPECT_TRUE(IsStandaloneTextToken(MakeTextToken(kind, 0), 1)) << kind;
}

TEST_F(TextDraw, EnglishWordsKeepTheirPunctuationAndWrapBetweenWords)
{
    struct Case {
        const char* name;
        const char* text;
        uint32_t style;
        int32_t wrap;
        std::vector<int32_t> widths;
        std::vector<int32_t> tokens;
    };
    // "Hello, " = 22 + 5 x (22 + 2/3) + 6 (a space has no spacing) = 141.3; "world" = 112.7.
    // "a," = 44.7, "b" = 22.
    const std::vector<Case> cases = {
        {"one line", "Hello, world", 0, 0, {253}, {12}},
        {"wrapped", "Hello, world", kTextStyleWrap, 200, {141, 112}, {7, 5}},
        {"wide enough", "Hello, world", kTextStyleWrap, 254, {253}, {12}},
        // A letter after trailing punctuation starts a word: the wrap may fall after the comma.
        {"a,b", "a,b", 0, 0, {66}, {3}},
        {"a,b wrapped", "a,b", kTextStyleWrap, 60, {44, 22}, {2, 1}},
        // A single word wider than the wrap stays on its line.
        {"wide word", "abcdefgh", kTextStyleWrap, 100, {180}, {8}},
        {"abc", "abc", 0, 0, {67}, {3}},
        // A line break and the empty line after it.
        {"line break alone", "^n;", 0, 0, {0, 0}, {1, 0}},
        {"two lines", "ab^n;c", 0, 0, {44, 22}, {3, 1}},
        {"empty", "", 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        TextDrawParam r = Literal(c.text);
        r.styleFlags = c.style;
        r.wrapWidth = c.wrap;
        const int32_t width = cons_LocalizeText::MeasureText(&r);
        EXPECT_EQ(Widths(r), c.widths) << c.name;
        EXPECT_EQ(Tokens(r), c.tokens) << c.name;
        EXPECT_EQ(width, r.textWidth) << c.name;
        EXPECT_EQ(r.isLaidOut, 1) << c.name;
    }
}

TEST_F(TextDraw, HangingPunctuationStaysOnTheLine)
{
    // "ab " = 50.7, "cd," = 67.3 of which the comma is 22.7: the letters end at 95, the comma
    // at 117.
    struct Case {
        uint32_t style;
        int32_t wrap;
        std::vector<int32_t> widths;
    };
    const std::vector<Case> cases = {
        {kTextStyleWrap, 100, {50, 67}},
        {kTextStyleWrap | kTextStyleHanging, 100, {117}},
        // The letters themselves pass the wrap: the word moves down.
        {kTextStyleWrap | kTextStyleHanging, 90, {50, 67}},
    };
    for (const Case& c : cases) {
        TextDrawParam r = Literal("ab cd,");
        r.styleFlags = c.style;
        r.wrapWidth = c.wrap;
        cons_LocalizeText::MeasureText(&r);
        EXPECT_EQ(Widths(r), c.widths) << c.style << " " << c.wrap;
    }
}

TEST_F(TextDraw, JapaneseBreaksBetweenCharactersButNotInsideLatinWords)
{
    UseLanguage(kJapanese);
    struct Case {
        const char* name;
        std::u16string text;
        int32_t wrap;
        std::vector<int32_t> widths;
    };
    const std::vector<Case> cases = {
        // Each kana is a word; the full stop stays with the kana before it.
        {"kana", u"\u3042\u3044\u3046\u3002", 100, {72, 72}},
        {"kana unwrapped", u"\u3042\u3044\u3046\u3002", 0, {144}},
        // ABC is one word (67.3), each kanji one of its own (36).
        {"ABC", u"ABC\u6F22\u5B57", 100, {67, 72}},
        {"ABC wide", u"ABC\u6F22\u5B57", 140, {139}},
    };
    for (const Case& c : cases) {
        TextDrawParam r = Table(c.text);
        if (c.wrap) {
            r.styleFlags = kTextStyleWrap;
            r.wrapWidth = c.wrap;
        }
        cons_LocalizeText::MeasureText(&r);
        EXPECT_EQ(Widths(r), c.widths) << c.name;
    }
    // In English the same kana run is one word.
    UseLanguage(kEnglish);
    TextDrawParam r = Table(u"\u3042\u3044\u3046\u3002");
    r.styleFlags = kTextStyleWrap;
    r.wrapWidth = 100;
    cons_LocalizeText::MeasureText(&r);
    EXPECT_EQ(Widths(r), std::vector<int32_t>{144});
}

TEST_F(TextDraw, NumbersShowEverySignedValueInDecimal)
{
    struct Case {
        int32_t number;
        std::u16string digits;
    };
    const std::vector<Case> cases = {
        {0, u"0"}, {7, u"7"}, {1205, u"1205"}, {10000000, u"10000000"}, {-42, u"-42"},
        {INT32_MAX, u"2147483647"}, {INT32_MIN, u"-2147483648"},
    };
    for (const Case& c : cases) {
        TextDrawParam r = Literal("^d;");
        r.number = c.number;
        const int32_t width = cons_LocalizeText::DrawText(&r);
        // Every digit advances by the set's digit advance, the sign by its own; the digits
        // of one number have no spacing between them.
        const float sign = c.number < 0 ? 22.0f : 0.0f;
        EXPECT_EQ(width, int32_t(sign + 16.0f * float(c.digits.size() - (c.number < 0))));
        // The number token and each character are counted by the typewriter.
        EXPECT_EQ(r.tokenCount, int32_t(1 + c.digits.size())) << c.number;
        const Recorded rec = TakeRecorded();
        ASSERT_EQ(rec.Quads(), int32_t(c.digits.size())) << c.number;
        // The glyph drawn is the character's: compare with the same character drawn alone.
        for (size_t i = 0; i < c.digits.size(); ++i) {
            const char one[2] = {char(c.digits[i]), 0};
            TextDrawParam alone = Literal(one);
            cons_LocalizeText::DrawText(&alone);
            const Recorded single = TakeRecorded();
            ASSERT_EQ(single.Quads(), 1);
            EXPECT_EQ(rec.Quad(int32_t(i))->u, single.Quad(0)->u) << c.number << " digit " << i;
            EXPECT_EQ(rec.Quad(int32_t(i))->v, single.Quad(0)->v) << c.number << " digit " << i;
        }
    }
}

TEST_F(TextDraw, TheTypewriterRevealsTokensOneByOne)
{
    TextDrawParam r = Literal("abcd");
    r.revealCount = 2.5f;
    cons_LocalizeText::DrawText(&r);
    const Recorded rec = TakeRecorded();
    ASSERT_EQ(rec.Quads(), 4);
    EXPECT_EQ(Alpha(rec.Quad(0)->colour), 255u);
    EXPECT_EQ(Alpha(rec.Quad(1)->colour), 255u);
    EXPECT_NEAR(double(Alpha(rec.Quad(2)->colour)), 127.5, 0.5);
    EXPECT_EQ(Alpha(rec.Quad(3)->colour), 0u);
    // Measuring is never hidden by the typewriter.
    TextDrawParam measured = Literal("abcd");
    measured.revealCount = 0.0f;
    // 22 + 3 x (22 + 2/3) sums to just under 90 in floats and is truncated.
    EXPECT_EQ(cons_LocalizeText::MeasureText(&measured), 89);
}

TEST_F(TextDraw, QuadsOfOneGlyphWithItsShadowAndOutline)
{
    TextDrawParam r = Literal("a");
    r.posX = 100;
    r.posY = 200;
    r.colour = 0xFF336699u;
    cons_LocalizeText::DrawText(&r);
    Recorded rec = TakeRecorded();
    ASSERT_EQ(rec.lists.size(), 1u);
    const SpriteList& list = rec.lists[0];
    EXPECT_EQ(list.head.texture, uint32_t(texture_));
    EXPECT_EQ(list.head.shader, 61);
    EXPECT_EQ(list.head.layer, 286u);
    EXPECT_EQ(list.head.flags, 0u);
    EXPECT_EQ(list.head.depth, 0.5f);
    ASSERT_EQ(list.vertices.size(), 4u);
    // 'a' is glyph 65 of the set: cell (1, 4); 20 x 30 on screen, centred in its advance of 22.
    const RC_SpriteListVertex* q = list.vertices.data();
    EXPECT_FLOAT_EQ(q[0].x, 101.0f);
    EXPECT_FLOAT_EQ(q[0].y, 200.0f);
    EXPECT_FLOAT_EQ(q[3].x, 121.0f);
    EXPECT_FLOAT_EQ(q[3].y, 230.0f);
    EXPECT_FLOAT_EQ(q[0].u, (32.0f - 0.5f) / 512.0f);
    EXPECT_FLOAT_EQ(q[3].u, (62.0f + 0.5f) / 512.0f);
    EXPECT_FLOAT_EQ(q[0].v, (192.0f - 0.5f) / 1024.0f);
    EXPECT_FLOAT_EQ(q[3].v, (237.0f + 0.5f) / 1024.0f);
    EXPECT_EQ(q[0].colour, 0xFF336699u);

    struct Case {
        const char* name;
        uint32_t style;
        float outline;
        int32_t quads;
    };
    const std::vector<Case> cases = {
        {"shadow", kTextStyleShadow, 1.0f, 2},
        {"outline 2", kTextStyleOutline, 2.0f, 5},
        {"outline 2.5", kTextStyleOutline, 2.5f, 9},
        {"outline 9", kTextStyleOutline, 9.0f, 21},
        {"both", kTextStyleShadow | kTextStyleOutline, 4.0f, 10},
    };
    for (const Case& c : cases) {
        TextDrawParam s = Literal("a");
        s.posX = 100;
        s.posY = 200;
        s.styleFlags = c.style;
        s.outlineWidth = c.outline;
        s.outlineColour = 0xFF00FF00u;
        cons_LocalizeText::DrawText(&s);
        rec = TakeRecorded();
        ASSERT_EQ(rec.Quads(), c.quads) << c.name;
        // The glyph comes last, over its shadow and outline.
        EXPECT_FLOAT_EQ(rec.Quad(c.quads - 1)->x, 101.0f) << c.name;
        EXPECT_EQ(rec.Quad(c.quads - 1)->colour, 0xFFFFFFFFu) << c.name;
        int32_t first = 0;
        if (c.style & kTextStyleShadow) {
            EXPECT_FLOAT_EQ(rec.Quad(0)->x, 103.0f) << c.name;
            EXPECT_FLOAT_EQ(rec.Quad(0)->y, 202.0f) << c.name;
            EXPECT_NEAR(double(Alpha(rec.Quad(0)->colour)), 178.5, 0.5) << c.name;
            EXPECT_EQ(rec.Quad(0)->colour & 0xFFFFFFu, 0u) << c.name;
            first = 1;
        }
        const int32_t copies = c.quads - 1 - first;
        for (int32_t k = 0; k < copies; ++k) {
            const RC_SpriteListVertex* o = rec.Quad(first + k);
            const double a = double(k * 360 / copies) * 3.14159265358979323846 / 180.0;
            EXPECT_NEAR(double(o->x), 101.0 + std::sin(a) * c.outline, 1e-4) << c.name << " copy " << k;
            EXPECT_NEAR(double(o->y), 200.0 + std::cos(a) * c.outline, 1e-4) << c.name << " copy " << k;
            EXPECT_EQ(o->colour, 0xFF00FF00u) << c.name;
        }
    }

    // Green tint, the other blend and the no-depth flags.
    TextDrawParam g = Literal("a");
    g.styleFlags = kTextStyleGreen | kTextStyleNoDepth;
    g.altBlend = 1;
    cons_LocalizeText::DrawText(&g);
    rec = TakeRecorded();
    ASSERT_EQ(rec.lists.size(), 1u);
    EXPECT_EQ(rec.lists[0].head.shader, 50);
    EXPECT_EQ(rec.lists[0].head.flags, 0x120000u);
    EXPECT_EQ(rec.Quad(0)->colour, ScaleColor(0xFFFFFFFFu, 1.0f, 0.3f, 1.0f, 0.3f));
}

TEST_F(TextDraw, GlyphScaleSetsTheAdvanceAndReachesTheList)
{
    struct Case {
        float scale;
        int32_t width;
    };
    // 'a' is 20 wide on screen: below 1 the advance is s x 20 + 1, above it s x 20.
    const std::vector<Case> cases = {{0.5f, 11}, {1.0f, 22}, {2.0f, 40}};
    for (const Case& c : cases) {
        TextDrawParam r = Literal("a");
        r.glyphScaleX = c.scale;
        r.glyphScaleY = 0.75f;
        EXPECT_EQ(cons_LocalizeText::DrawText(&r), c.width) << c.scale;
        const Recorded rec = TakeRecorded();
        ASSERT_EQ(rec.lists.size(), 1u);
        EXPECT_EQ(rec.lists[0].head.scale[0], c.scale);
        EXPECT_EQ(rec.lists[0].head.scale[1], 0.75f);
    }
}

TEST_F(TextDraw, LinesAreAlignedAndCentredOnTheirWholePixels)
{
    struct Case {
        int32_t align;
        float left;   // of the first glyph quad
    };
    // "abc" is 67 wide: centred, it starts at 100 - 33; right-aligned at 100 - 67. Each
    // glyph sits 1 pixel into its advance.
    const std::vector<Case> cases = {{0, 101}, {1, 68}, {2, 34}, {7, 101}};
    for (const Case& c : cases) {
        TextDrawParam r = Literal("abc");
        r.posX = 100;
        r.align = c.align;
        cons_LocalizeText::DrawText(&r);
        const Recorded rec = TakeRecorded();
        ASSERT_EQ(rec.Quads(), 3);
        EXPECT_FLOAT_EQ(rec.Quad(0)->x, c.left) << c.align;
    }

    // The second line steps down by (54 - 12) x 2/3; centring vertically lifts the block by
    // half its height ((2 x 54 - 12) x 2/3 / 2 = 32).
    TextDrawParam two = Literal("a^n;b");
    two.posY = 100;
    two.centreVertically = 1;
    cons_LocalizeText::DrawText(&two);
    const Recorded rec = TakeRecorded();
    ASSERT_EQ(rec.Quads(), 2);
    EXPECT_FLOAT_EQ(rec.Quad(0)->y, 68.0f);
    EXPECT_FLOAT_EQ(rec.Quad(1)->y, 96.0f);
}

TEST_F(TextDraw, AMarqueeMovesOnlyTextsWellWiderThanTheirBox)
{
    // Laid out by hand: one line of the given width.
    const auto draw = [](int32_t width, int32_t timer) {
        TextDrawParam r = Literal("a");
        cons_LocalizeText::MeasureText(&r);
        r.textWidth = width;
        r.lineWidths[0] = width;
        r.posX = 0;
        r.scrollWidth = 100;
        r.scrollTimer = timer;
        cons_LocalizeText::DrawText(&r);
        const Recorded rec = TakeRecorded();
        return rec.Quads() == 1 ? rec.Quad(0)->x - 1.0f : -1000.0f;
    };
    EXPECT_FLOAT_EQ(draw(130, 400), 0.0f);
    // 131 against 100: d = -31, m = 60 + 10.85 -> 70; a cycle of 270 frames.
    struct Case {
        int32_t timer;
        float shift;
    };
    const std::vector<Case> cases = {{0, 0}, {59, 0}, {60, 0}, {65, -31.0f * 5 / 10}, {70, -31}, {269, -31},
                                     {270, 0}, {335, -15.5f}, {-5, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(draw(131, c.timer), c.shift, 1e-4) << c.timer;
}

TEST_F(TextDraw, ClippedLinesEndWithAnEllipsis)
{
    struct Case {
        const char* text;
        int32_t quads;
        bool ellipsis;
    };
    // With the clip at 50, the third letter crosses it (44.7 + 22.7).
    const std::vector<Case> cases = {
        {"abcd", 3, true},   // two tokens left at the crossing: the ellipsis ends the line
        {"abc", 3, false},   // the last token alone crosses: drawn whole
        {"ab", 2, false},
    };
    for (const Case& c : cases) {
        TextDrawParam r = Literal(c.text);
        r.clipWidth = 50;
        cons_LocalizeText::DrawText(&r);
        const Recorded rec = TakeRecorded();
        ASSERT_EQ(rec.Quads(), c.quads) << c.text;
        // The ellipsis is glyph 95 of the set: cell (15, 5).
        const float ellipsisU = (15 * 32 - 0.5f) / 512.0f;
        EXPECT_EQ(rec.Quad(c.quads - 1)->u == ellipsisU, c.ellipsis) << c.text;
    }
    // The next line is read from its own start.
    TextDrawParam two = Literal("abcdef^n;xy");
    two.clipWidth = 50;
    cons_LocalizeText::DrawText(&two);
    const Recorded rec = TakeRecorded();
    ASSERT_EQ(rec.Quads(), 5);
    const float xU = (float((int('x') - 0x20) % 16) * 32 - 0.5f) / 512.0f;
    EXPECT_FLOAT_EQ(rec.Quad(3)->u, xU);
}

TEST_F(TextDraw, DrawTextInLineLaysOutACopyInItsLineBox)
{
    TextDrawParam r = Literal("a^n;b");
    r.posX = 200;
    r.posY = 300;
    cons_LocalizeText::DrawTextInLine(&r, 30.0f, 1, -1);
    EXPECT_EQ(r.isLaidOut, 0);
    EXPECT_EQ(r.lineCount, 0);
    const Recorded rec = TakeRecorded();
    ASSERT_EQ(rec.lists.size(), 1u);
    EXPECT_EQ(rec.lists[0].head.shader, 50);   // always the other blend
    ASSERT_EQ(rec.Quads(), 2);
    // The box's top is 300 - (30 - 45 x 0.666667); the block (64 high) is centred on it.
    const float top = 300.0f - (30.0f - 45.0f * 0.666667f);
    EXPECT_NEAR(rec.Quad(0)->y, top - 32.0f, 1e-3);
    EXPECT_NEAR(rec.Quad(1)->y, top - 32.0f + 28.0f, 1e-3);   // one line down: (54 - 12) x 2/3
    EXPECT_NEAR(rec.Quad(0)->x, 201.0f, 1e-4);

    // Anchor 0 puts the top on the box, 2 the bottom; an override aligns the copy only.
    for (uint32_t anchor : {0u, 2u}) {
        TextDrawParam a = Literal("a^n;b");
        a.posX = 200;
        a.posY = 300;
        cons_LocalizeText::DrawTextInLine(&a, 30.0f, anchor, 2);
        EXPECT_EQ(a.align, 0);
        const Recorded got = TakeRecorded();
        ASSERT_EQ(got.Quads(), 2);
        EXPECT_NEAR(got.Quad(0)->y, top - 32.0f * float(anchor), 1e-3) << anchor;
        EXPECT_NEAR(got.Quad(0)->x, 200.0f - 22.0f + 1.0f, 1e-4) << anchor;
    }

    // The request's own transform applies after the box's translation.
    TextTransform scaled;
    scaled.matrix[0] = 2.0f;
    scaled.matrix[5] = 2.0f;
    scaled.depthOffset = 0.25f;
    TextDrawParam t = Literal("a");
    t.transform = &scaled;
    cons_LocalizeText::DrawTextInLine(&t, 30.0f, 0, -1);
    const Recorded got = TakeRecorded();
    ASSERT_EQ(got.lists.size(), 1u);
    EXPECT_NEAR(got.Quad(0)->x, (100.0f + 1.0f) * 2.0f, 1e-3);
    EXPECT_EQ(got.lists[0].head.depth, 0.75f);
}

TEST_F(TextDraw, LineSizeReadsAnEarlierLayoutOnly)
{
    TextDrawParam r = Literal("a^n;b");
    float size[2] = {-1, -1};
    cons_LocalizeText::GetLineSize(size, &r);
    EXPECT_EQ(size[0], 0.0f);
    EXPECT_EQ(size[1], 0.0f);
    EXPECT_EQ(r.isLaidOut, 0);
    cons_LocalizeText::MeasureText(&r);
    cons_LocalizeText::GetLineSize(size, &r);
    EXPECT_EQ(size[0], 22.0f);
    EXPECT_FLOAT_EQ(size[1], 64.0f);
}

TEST_F(TextDraw, InsertedTextsAndMissingGlyphs)
{
    // An inserted id that is not in the table shows the id; its characters follow the
    // insert's own place in the line (first: no spacing).
    TextDrawParam r = Literal("^s0;");
    r.insertIds[0] = "ab";
    EXPECT_EQ(cons_LocalizeText::MeasureText(&r), 44);
    EXPECT_EQ(r.tokenCount, 3);
    // An empty slot, or one past the five, shows " **ERROR** " with the letter spacing.
    for (const char* text : {"^s1;", "^s9;", "^s;"}) {
        TextDrawParam e = Literal(text);
        // Eleven bytes, each after the letter spacing: two spaces of 6 and nine marks of 22.
        const float expected = 11.0f * kSpacing + 6.0f + 9.0f * 22.0f + 6.0f;
        EXPECT_EQ(cons_LocalizeText::MeasureText(&e), int32_t(expected)) << text;
    }
    // A character the set cannot show stands in as the "Spectator" icon (36 wide) and is
    // recorded in the status.
    TextDrawParam m = Table(u"a\u4E00");
    EXPECT_EQ(cons_LocalizeText::MeasureText(&m), 22 + 36);
    EXPECT_EQ(m.textStatus & 2, 2);
    // A missing id shows the id itself.
    TextDrawParam id;
    id.textId = "NoSuchId";
    cons_LocalizeText::MeasureText(&id);
    EXPECT_EQ(id.textStatus, 1);
}

TEST_F(TextDraw, OutsideTextsStayWithinTheRequest)
{
    // More than 100 lines: the first 100 are kept, the rest neither stored nor drawn.
    std::string many;
    for (int i = 0; i < 120; ++i)
        many += "a^n;";
    TextDrawParam r = Literal(many.c_str());
    cons_LocalizeText::DrawText(&r);
    EXPECT_EQ(r.lineCount, TextDrawParam::kMaxLines);
    EXPECT_EQ(TakeRecorded().Quads(), 100);

    // A word of 300 letters is split at 256 tokens.
    const std::string word(300, 'a');
    TextDrawParam w = Literal(word.c_str());
    w.styleFlags = kTextStyleWrap;
    w.wrapWidth = 1000;
    cons_LocalizeText::MeasureText(&w);
    EXPECT_EQ(Tokens(w), (std::vector<int32_t>{256, 44}));

    // 200 outlined glyphs with shadows (22 quads each) go out in several whole lists.
    const std::string long200(200, 'a');
    for (float scale : {1.0f, 0.5f}) {
        TextDrawParam big = Literal(long200.c_str());
        big.styleFlags = kTextStyleShadow | kTextStyleOutline;
        big.outlineWidth = 10.0f;
        big.glyphScaleX = scale;
        cons_LocalizeText::DrawText(&big);
        const Recorded rec = TakeRecorded();
        ASSERT_GE(rec.lists.size(), 4u) << scale;
        size_t visible = 0;
        for (size_t i = 0; i < rec.lists.size(); ++i) {
            const SpriteList& l = rec.lists[i];
            EXPECT_LE(l.recordSize, 0x20000u + QX_RC_HEADER_SIZE);
            EXPECT_EQ(l.vertices.size() % 4, 0u);
            size_t first = 0;
            if (i > 0 && scale != 1.0f) {
                // Each further list scales about the first list's origin: an invisible quad
                // there comes first.
                EXPECT_EQ(l.vertices[0].x, rec.lists[0].vertices[0].x);
                EXPECT_EQ(l.vertices[0].y, rec.lists[0].vertices[0].y);
                EXPECT_EQ(l.vertices[3].x, rec.lists[0].vertices[0].x);
                EXPECT_EQ(Alpha(l.vertices[0].colour), 0u);
                first = 4;
            }
            visible += l.vertices.size() - first;
        }
        EXPECT_EQ(visible, size_t(200 * 22 * 4)) << scale;
    }
}

TEST_F(TextDraw, EntriesFillAFreshRequest)
{
    // DrawTextEx: scaled about the origin, then placed at (x, y), in a line box.
    const float scale[2] = {2.0f, 2.0f};
    const int32_t width = cons_LocalizeText::DrawTextEx(50, 60, 0.25f, 140, "ab", 1, 30, 0xFF112233u, 0, 0, 1, 9,
                                                        0, 0, nullptr, 0, scale);
    EXPECT_EQ(width, 44);
    Recorded rec = TakeRecorded();
    ASSERT_EQ(rec.lists.size(), 1u);
    EXPECT_EQ(rec.lists[0].head.layer, 140u);
    EXPECT_EQ(rec.lists[0].head.stencil, 9u);
    EXPECT_EQ(rec.lists[0].head.depth, 0.25f);
    const float top = -(30.0f - 45.0f * 0.666667f);
    EXPECT_NEAR(rec.Quad(0)->x, 1.0f * 2.0f + 50.0f, 1e-3);
    EXPECT_NEAR(rec.Quad(0)->y, top * 2.0f + 60.0f, 1e-3);
    EXPECT_EQ(rec.Quad(0)->colour, 0xFF112233u);
    // Turned a quarter about (x, y) after the scale: local (u, v) goes to (-v, u).
    cons_LocalizeText::DrawTextEx(50, 60, 0.25f, 140, "ab", 1, 30, 0xFF112233u, 0, 0, 1, 9, 0, 0, nullptr, 0, scale,
                                  1.5707964f);
    rec = TakeRecorded();
    ASSERT_EQ(rec.lists.size(), 1u);
    EXPECT_NEAR(rec.Quad(0)->x, -top * 2.0f + 50.0f, 1e-3);
    EXPECT_NEAR(rec.Quad(0)->y, 1.0f * 2.0f + 60.0f, 1e-3);

    // DrawTextFields: the id is copied; shadow and flag 8 become style bits.
    char id[64] = "ab";
    EXPECT_EQ(cons_LocalizeText::DrawTextFields(nullptr, 10, 20, 0.5f, 150, id, 0xFFFFFFFFu, 0, -1, -1, 1, 0, 1, 1, 0),
              44);
    rec = TakeRecorded();
    ASSERT_EQ(rec.lists.size(), 1u);
    EXPECT_EQ(rec.Quads(), 4);   // two shadows, two glyphs
    EXPECT_EQ(rec.lists[0].head.flags, 0x120000u);
}

TEST_F(TextDraw, ItalicSlantsTheTopRightAndTheBottomLeft)
{
    TextDrawParam r = Literal("^i1;a^i0;a");
    cons_LocalizeText::DrawText(&r);
    const Recorded rec = TakeRecorded();
    ASSERT_EQ(rec.Quads(), 2);
    const RC_SpriteListVertex* slanted = rec.Quad(0);
    const float d = ItalicShearOffset(30.0f) * 0.5f;
    EXPECT_NEAR(double(d), 30.0 / std::tan(77.0 * 3.14159265358979323846 / 180.0) * 0.5, 1e-4);
    // The italic switch is the line's first token: the letter after it has the spacing.
    const float left = 101.0f + kSpacing;
    EXPECT_NEAR(slanted[0].x, left + d, 1e-4);
    EXPECT_NEAR(slanted[1].x, left + 20.0f + d, 1e-4);
    EXPECT_NEAR(slanted[2].x, left - d, 1e-4);
    EXPECT_NEAR(slanted[3].x, left + 20.0f - d, 1e-4);
    const RC_SpriteListVertex* upright = rec.Quad(1);
    EXPECT_FLOAT_EQ(upright[0].x, upright[2].x);
}

TEST_F(TextDraw, IconsInTextsGoThroughTheIconDrawer)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    // "^mSpectator;" is a word of its own, 36 wide; the icon is drawn as it comes, the
    // letters after it go into the list.
    TextDrawParam r = Literal("^mSpectator;ab");
    r.posX = 100;
    r.posY = 200;
    EXPECT_EQ(cons_LocalizeText::DrawText(&r), 36 + 44);
    Recorded rec = TakeRecorded();
    EXPECT_EQ(rec.sprites.size(), 1u);
    EXPECT_EQ(rec.Quads(), 2);
    // Drawn, the letter is the line's second token and takes the spacing it had not as the
    // first of its word.
    EXPECT_FLOAT_EQ(rec.Quad(0)->x, 100.0f + 36.0f + 1.0f + kSpacing);
}

TEST_F(TextDraw, TheEnginesTextLayerReachesTheIconSheetOnceInstalled)
{
    // The glyphs draw from the resident icon sheet, as in the game.
    consdraw::ResidentIconSheet sheet;
    ASSERT_TRUE(sheet.Built()) << sheet.Error();
    InstallConsumerLayer();
    ILegacyTextServices& services = GetLegacyTextServices();
    EXPECT_EQ(services.GetIconIndexByName("Spectator"), 374);
    EXPECT_EQ(services.GetIconIndexByName("NoSuchIcon"), 0);
    // Names are cut at 31 characters.
    EXPECT_EQ(services.GetIconIndexByName((std::string("Spectator") + std::string(30, 'x')).c_str()), 0);
    // The engine hands a scaling about the icon's place.
    const float m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, -100, -200, 0, 1};
    services.DrawIconGlyph(15, 100, 200, m, 140, 0.5f);
    services.DrawIconGlyph(15, 100, 200, nullptr, 140, 0.5f);
    const std::vector<RC_ScreenSprite> icons = TakeRecorded().sprites;

    UninstallConsumerLayer();
    const std::vector<RC_ScreenSprite>& sprites = icons;
    ASSERT_EQ(sprites.size(), 2u);
    // The icon's quad starts 3 left of and 5 above the point: (97, 195), scaled about it.
    EXPECT_FLOAT_EQ(sprites[0].corners[0], 94.0f);
    EXPECT_FLOAT_EQ(sprites[0].corners[1], 190.0f);
    EXPECT_FLOAT_EQ(sprites[1].corners[0], 97.0f);
    EXPECT_EQ(sprites[1].head.layer, 140u);
    // Uninstalled, the engine's inert services answer again.
    EXPECT_EQ(GetLegacyTextServices().GetIconIndexByName("Spectator"), 0);
}

TEST(TransformPoint2D, TakesThePointAsXY01)
{
    const float m[16] = {2, 0, 0, 0, 0, 3, 0, 0, 5, 7, 1, 0, 10, 20, 0, 1};
    float p[2] = {1, 1};
    TransformPoint2D(p, m);
    EXPECT_EQ(p[0], 12.0f);   // the z row is not added
    EXPECT_EQ(p[1], 23.0f);
}

TEST(TextDrawParamInit, AFreshRequestHasTheNeutralDefaults)
{
    TextDrawParam r;
    r.posX = 5;
    r.textId = "x";
    r.names[2].name[0] = 'n';
    r.Init();
    EXPECT_EQ(r.posX, 100.0f);
    EXPECT_EQ(r.posY, 100.0f);
    EXPECT_EQ(r.depth, 0.5f);
    EXPECT_EQ(r.renderLayer, 286);
    EXPECT_EQ(r.textId, nullptr);
    EXPECT_EQ(r.colour, 0xFFFFFFFFu);
    EXPECT_EQ(r.scrollTimer, -1);
    EXPECT_EQ(r.scrollWidth, -1);
    EXPECT_EQ(r.size, 36.0f);
    EXPECT_EQ(r.revealCount, -1.0f);
    EXPECT_EQ(r.glyphScaleX, 1.0f);
    EXPECT_EQ(r.glyphScaleY, 1.0f);
    EXPECT_EQ(r.fontKind, 0);
    EXPECT_EQ(r.outlineWidth, 1.0f);
    EXPECT_EQ(r.outlineColour, 0xFF000000u);
    EXPECT_EQ(r.iconColour, 0u);
    for (const auto& n : r.names)
        EXPECT_EQ(n.name[0], '\0');
}

TEST_F(TextDraw, ACopyKeepsItsOwnShownText)
{
    TextDrawParam r = Literal("abc");
    cons_LocalizeText::MeasureText(&r);
    TextDrawParam copy(r);
    r.Init();
    ASSERT_NE(copy.text, nullptr);
    EXPECT_EQ(std::u16string(copy.text), u"abc");
    // A copy of a laid-out request draws without laying out again.
    cons_LocalizeText::DrawText(&copy);
    EXPECT_EQ(TakeRecorded().Quads(), 3);
}

// The object text painter anchors the text's line box by the vertical alignment: 1 its
// middle, 4 its bottom, any other value its top; horizontally 0 left, 1 centre, 2 right of
// the point. Without a current object it draws nothing.
TEST_F(TextDraw, TheObjectTextPainterAlignsByItsTwoAlignments)
{
    struct First {
        int32_t quads;
        float x, y;
    };
    GAME_CETCObjectBase body;
    GAME_CETCObjParam object;
    body.current = &object;
    auto first = [&](int32_t alignH, int32_t alignV) {
        GAME_CETCObjectBase::ObjectTextArgs args;
        args.alignH = alignH;
        args.alignV = alignV;
        body.DrawObjectText(nullptr, 300.0f, 450.0f, "ab", args);
        const Recorded rec = TakeRecorded();
        return rec.Quads() > 0 ? First{rec.Quads(), rec.Quad(0)->x, rec.Quad(0)->y} : First{0, 0.0f, 0.0f};
    };
    const First top = first(0, 3);
    ASSERT_EQ(top.quads, 2);
    for (const int32_t other : {0, 2, 5, -1})
        EXPECT_FLOAT_EQ(first(0, other).y, top.y) << other;
    const float middle = first(0, 1).y, bottom = first(0, 4).y;
    EXPECT_LT(middle, top.y);
    EXPECT_LT(bottom, middle);
    EXPECT_NEAR(top.y - middle, middle - bottom, 1e-3) << "the middle is half way";
    const float centre = first(1, 3).x, right = first(2, 3).x;
    EXPECT_LT(centre, top.x);
    EXPECT_LT(right, centre);
    EXPECT_NEAR(top.x - centre, centre - right, 1e-3);
    body.current = nullptr;
    EXPECT_EQ(first(0, 3).quads, 0);
}

} // namespace
