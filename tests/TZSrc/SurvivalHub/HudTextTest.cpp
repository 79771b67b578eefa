// The survival texts on a small text table of their own (an ATF of a few "DUNEX_" ids and a
// font of 24-texel lines): the placeholders, cuts and scale of the resolution, the outline's
// copies in the font manager's queue, and the wrapping by words and by characters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Text/FontManager.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "QXLib/Text/QX_CFontBase.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "content/ConsumerContent.h"
#include "formats2d/AtfWriter.h"

namespace {

// Every test gets a text table and a font of its own, and the survival texts are pointed at them
// by handle. The managers, the table setting and the language are global, so TearDown has to undo
// each of them.
class HudTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FontManager::GetInstance()->Init(16, 4);
        TextTableManager::GetInstance()->Init(4);
        // In these texts ^s0; stands for the string, ^d; for the number and ^n; for a line break.
        // DUNEX_Technic_004 is here for the technique text, which looks it up by itself.
        bytes = formats2d_tools::WriteAtf({{"DUNEX_GetExp", u"EXP +^d;"},
                                           {"DUNEX_Event_005", u"^s0; is ^d; away^n;run!"},
                                           {"DUNEX_Long", u"one two three four"},
                                           {"Common_String_Value", u"^s0;"},
                                           {"DUNEX_Twice", u"^s0;/^s0;"},
                                           {"Tech_Name", u"Dash"},
                                           {"Tech_Desc", u"Lv ^d; boost"},
                                           {"DUNEX_Technic_004", u"Level ^d;"}});
        QX_CText_ATFFactory factory;
        ASSERT_TRUE(TextTableManager::GetInstance()->AddItem(&factory, &table));
        // The cast holds because the item was made by the ATF factory just above.
        auto* atf = static_cast<QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(table));
        // The table is bound to this memory, so the bytes are a member of the fixture and last as
        // long as the test.
        atf->Bind(bytes.data(), uint32_t(bytes.size()));
        ASSERT_TRUE(atf->IsBound());
        VANTO_CFontFactory_Cockpit fonts(0);
        ASSERT_TRUE(FontManager::GetInstance()->AddFont(&fonts, &font));
        // A resolved text takes its font from the table, so the table needs the handle before the
        // first text is resolved.
        atf->m_fontHandle = font;
        SetHudTextTable(table);
        // The wrapping test changes the language in the global save data; the old value is kept
        // for TearDown.
        language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
    }
    void TearDown() override
    {
        // The handle is dropped before the tables are emptied, so the survival texts do not go on
        // naming a table that is gone.
        SetHudTextTable(-1);
        SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language);
        FontManager::GetInstance()->ClearText();
        TextTableManager::GetInstance()->Init(4);
        FontManager::GetInstance()->Init(16, 4);
    }

    std::vector<uint8_t> bytes;
    int32_t table = -1, font = -1;
    int32_t language = 0;
};

TEST_F(HudTextTest, PlaceholdersAreFilledOnceAndTheSizeGivesTheScale)
{
    HudTextParam p;
    p.textId = "DUNEX_Event_005";
    p.replacement = u"The boss";
    p.number = -250;
    p.size = 40.0f;
    p.verticalAlign = 1;
    p.horizontalAlign = 2;
    // The first resolution stores text, font, scale and flags in the parameter and sets resolved.
    // Drawing and measuring then work from these cached values.
    ResolveHudText(p);
    ASSERT_TRUE(p.resolved);
    EXPECT_EQ(p.cachedText, u"The boss is -250 away\nrun!");
    EXPECT_EQ(p.cachedFont, font);
    // For size 40 this is 50.667 over the font's line of 24, about 2.11.
    EXPECT_NEAR(p.cachedScale, (38.0f * 1.3333334f) / 24.0f, 1e-5f) << "the size over the font's line";
    // The horizontal alignment goes into the low bits and the vertical alignment 1 becomes 0x100.
    EXPECT_EQ(p.cachedFlags, 0x20000 | 0x100 | 2);
    // A changed number has no effect once the text is resolved, so a caller that wants another
    // number needs a fresh parameter.
    p.number = 7;
    ResolveHudText(p);
    EXPECT_EQ(p.cachedText, u"The boss is -250 away\nrun!") << "never resolved again";

    HudTextParam cut;
    cut.textId = "DUNEX_GetExp";
    // The cut comes after the placeholders: the full text is "EXP +^d;", and its first three
    // characters are kept.
    cut.maxChars = 3;
    ResolveHudText(cut);
    EXPECT_EQ(cut.cachedText, u"EXP") << "no number: the placeholder stays, then the cut";
    HudTextParam missing;
    missing.textId = "DUNEX_Nothing";
    ResolveHudText(missing);
    // An unknown id still counts as resolved, with an empty text, so it is not looked up again at
    // each draw.
    EXPECT_TRUE(missing.resolved);
    EXPECT_TRUE(missing.cachedText.empty());
    FontManager::GetInstance()->ClearText();
    DrawHudTextPlain(missing);
    EXPECT_EQ(FontManager::GetInstance()->GetQueuedCount(), 0) << "an id the table lacks draws nothing";

    SetHudTextTable(-1);
    HudTextParam none;
    none.textId = "DUNEX_GetExp";
    ResolveHudText(none);
    // Here resolved stays false, unlike for the unknown id, so the parameter is not fixed to an
    // empty result while there is no table.
    EXPECT_FALSE(none.resolved) << "without a table";
    EXPECT_EQ(none.cachedScale, 1.0f);
    EXPECT_EQ(none.cachedFlags, 0);
}

TEST_F(HudTextTest, TheOutlineIsCopiesAroundTheFill)
{
    HudTextParam p;
    p.textId = "DUNEX_GetExp";
    p.number = 3;
    p.x = 100.0f, p.y = 50.0f;
    p.layer = 51;
    p.boxHeight = 30.0f;
    FontManager* fonts = FontManager::GetInstance();
    fonts->ClearText();
    // The colours are outline first, then fill; 2.0 is the distance of the copies and 4 their
    // number.
    DrawHudText(p, 0x80FFFFFFu, 0xFF00B900u, 2.0f, 4);
    ASSERT_EQ(fonts->GetQueuedCount(), 5);
    // A text in a box is moved down by half the box's height in screen units: 30 * 0.666667 * 0.5
    // is about 10, so the fill lands at y 60.
    const float down = 30.0f * 0.666667f * 0.5f;
    // The copies start below the point and go round in quarter turns, x following the sine and y
    // the cosine: (0, 2), (2, 0), (0, -2), (-2, 0). The fill is queued last, at the point itself.
    const float expected[5][2] = {{100.0f, 52.0f}, {102.0f, 50.0f}, {100.0f, 48.0f}, {98.0f, 50.0f}, {100.0f, 50.0f}};
    for (int32_t i = 0; i < 5; ++i) {
        const QX_TextRequest* r = fonts->GetRequest(i);
        EXPECT_NEAR(r->x, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(r->y, expected[i][1] + down, 1e-4f) << i;
        EXPECT_EQ(r->params.color, i < 4 ? 0x80FFFFFFu : 0xFF00B900u) << i;
        EXPECT_EQ(r->params.shader, 50);
        EXPECT_EQ(r->params.layer, 51);
    }
    // The copies must not leave their shifted position or the outline's colour behind in the
    // caller's parameter.
    EXPECT_EQ(p.x, 100.0f);
    EXPECT_EQ(p.colour, 0xFF00B900u) << "the parameter keeps the fill";
    fonts->ClearText();
    DrawHudText(p, 0x80FFFFFFu, 0xFF00B900u, 2.0f, 0);
    EXPECT_EQ(fonts->GetQueuedCount(), 1) << "no copies: the fill alone";
}

TEST_F(HudTextTest, WrappingByWordsAndByCharacters)
{
    // Language 1 wraps by words, while language 0, set further down, wraps by characters.
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
    // A word counts with the space after it: "aaa bbb " takes 8 and is over 7, so bbb moves to the
    // next line. There "bbb ccc" ends the text without a space and fits with exactly 7.
    EXPECT_EQ(WrapHudText(u"aaa bbb ccc", 7), u"aaa\nbbb ccc");
    EXPECT_EQ(WrapHudText(u"aaa\nbbb", 4), u"aaa\nbbb");
    // A width of 0 turns the wrapping off.
    EXPECT_EQ(WrapHudText(u"anything", 0), u"anything");
    HudTextParam p;
    p.textId = "DUNEX_Long";
    // The same wrapping runs inside the resolution: "one two " takes 8 of the 9, but "three four"
    // needs 10 and is broken.
    p.wrapWidth = 9;
    ResolveHudText(p);
    EXPECT_EQ(p.cachedText, u"one two\nthree\nfour");
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 0);
    // By characters, each one counts as two units of width, so a width of 6 holds three.
    EXPECT_EQ(WrapHudText(u"abcdefg", 6), u"abc\ndef\ng") << "three characters a line";
    EXPECT_EQ(WrapHudText(u"abcdef", 6), u"abc\ndef\n") << "a full last line ends with its break";
    // The third character fills the line and is due a break; the text's own break there is taken
    // as that one, so no empty line appears.
    EXPECT_EQ(WrapHudText(u"abc\nde", 6), u"abc\nde") << "a break right after a full line is the line's";
}

// Uses a new parameter for each call, since a resolved one would keep its first text.
std::u16string Resolved(const char* id, const char16_t* replacement, int32_t number)
{
    HudTextParam p;
    p.textId = id;
    p.replacement = replacement;
    p.number = number;
    ResolveHudText(p);
    return p.cachedText;
}

TEST_F(HudTextTest, TheNumberAndTheStringGoInOnceEach)
{
    // This number means that there is none, and ^d; then stays in the text. The largest 32-bit
    // value can therefore not be shown as a number.
    constexpr int32_t kNone = 0x7FFFFFFF;
    // The order of the two steps shows in the last case: ^s0;/^s0; first becomes ^d;/^d;, and the
    // number then fills both.
    const struct {
        const char* id;
        const char16_t* replacement;
        int32_t number;
        std::u16string expected;
    } cases[] = {
        {"DUNEX_GetExp", nullptr, 1500, u"EXP +1500"},
        {"DUNEX_GetExp", nullptr, kNone, u"EXP +^d;"},
        {"DUNEX_Twice", u"ab", kNone, u"ab/ab"},
        {"DUNEX_Twice", u"x^s0;", kNone, u"x^s0;/x^s0;"},   // an inserted text is not scanned again
        {"DUNEX_Twice", u"^d;", 4, u"4/4"},                   // the string goes in before the number
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resolved(c.id, c.replacement, c.number), c.expected) << c.id << " " << c.number;
}

TEST_F(HudTextTest, NumbersFormatPlainOrFullWidth)
{
    std::u16string out;
    // The wide form changes the digits only, and the minus sign stays as it is. INT32_MIN is tried
    // because its positive counterpart does not fit in 32 bits.
    const struct {
        int32_t value;
        bool wide;
        std::u16string expected;
    } numbers[] = {{-42, false, u"-42"},
                   {-42, true, u"-\uFF14\uFF12"},
                   {0, true, u"\uFF10"},
                   {INT32_MIN, false, u"-2147483648"}};
    for (const auto& c : numbers)
        EXPECT_EQ(FormatNumber(out, c.value, c.wide), c.expected) << c.value;
    // The width is a minimum, filled with spaces on the left.
    EXPECT_EQ(FormatNumberWidth(out, 7, 3, false), u"  7");
    EXPECT_EQ(FormatNumberWidth(out, 7, 3, true), u"  \uFF17") << "the spaces stay";
    EXPECT_EQ(FormatNumberWidth(out, 12345, 3, false), u"12345") << "no cut when longer";
    EXPECT_EQ(FormatNumberPair(out, 3, 10, false), u"3 / 10");
    // In the wide form the spaced slash becomes a full-width one without spaces.
    EXPECT_EQ(FormatNumberPair(out, 3, 10, true), u"\uFF13\uFF0F\uFF11\uFF10");
}

TEST_F(HudTextTest, ATechniqueTextNamesItsLevelOnlyAboveZero)
{
    // The row holds text ids and not the texts; both are looked up in the fixture's table.
    TechniqueParam row;
    std::snprintf(row.name_text_id, sizeof row.name_text_id, "Tech_Name");
    std::snprintf(row.desc_text_id, sizeof row.desc_text_id, "Tech_Desc");
    std::u16string out;
    BuildTechniqueText(out, row, 0);
    EXPECT_EQ(out, u"Dash \n\nLv ^d; boost") << "the space stays, no number for the description";
    // The level text "Level ^d;" is added behind the name and its space, and the same number also
    // fills the description.
    BuildTechniqueText(out, row, 3);
    EXPECT_EQ(out, u"Dash Level 3\n\nLv 3 boost");
}

TEST_F(HudTextTest, OutlineCopiesGoRoundAtEvenAngles)
{
    FontManager* fonts = FontManager::GetInstance();
    // 8 and 3 copies give steps of 45 and 120 degrees. Both divide 360 evenly, so the integer
    // division in the angle below loses nothing.
    for (const int32_t count : {8, 3}) {
        HudTextParam p;
        p.textId = "DUNEX_GetExp";
        p.x = 200.0f, p.y = 100.0f;
        fonts->ClearText();
        DrawHudText(p, 0xFF000000u, 0xFFFFFFFFu, 4.0f, count);
        ASSERT_EQ(fonts->GetQueuedCount(), count + 1);
        for (int32_t i = 0; i < count; ++i) {
            const double angle = double(360 * i / count) * 3.14159265358979 / 180.0;
            // No box height is set, so the expected points have no shift downwards.
            EXPECT_NEAR(fonts->GetRequest(i)->x, 200.0 + std::sin(angle) * 4.0, 1e-3) << count << " " << i;
            EXPECT_NEAR(fonts->GetRequest(i)->y, 100.0 + std::cos(angle) * 4.0, 1e-3) << count << " " << i;
        }
        EXPECT_EQ(fonts->GetRequest(count)->x, 200.0f) << "the fill at the point";
    }
}

TEST_F(HudTextTest, PlacementsFollowTheMeasuredText)
{
    HudTextParam measured;
    measured.textId = "DUNEX_GetExp";
    measured.size = 40.0f;
    float w = 0.0f, h = 0.0f;
    // Measuring resolves the parameter first, which is why its cachedScale can be used below.
    MeasureHudText(measured, &w, &h);
    int32_t pw = 0, ph = 0;
    // No number was given, so the text to measure still has its placeholder.
    FontManager::GetInstance()->GetFont(font)->MeasureText(u"EXP +^d;", &pw, &ph, 0, 0, 0x20000);
    // A width of 0 would let the comparisons below pass without proving anything.
    ASSERT_GT(pw, 0);
    EXPECT_NEAR(w, float(pw) * measured.cachedScale, 1e-3f) << "the font's pixels times the scale";
    EXPECT_NEAR(h, float(ph) * measured.cachedScale, 1e-3f);
    float byId[2];
    MeasureHudTextById(byId, "DUNEX_GetExp", 40.0f, 1, 0);
    EXPECT_FLOAT_EQ(byId[0], w);

    FontManager* fonts = FontManager::GetInstance();
    fonts->ClearText();
    // DUNEX_GetExp is only measured here and DUNEX_Long is the text that is drawn, hence the
    // single request. The size of 40 must match the one that w was measured with.
    DrawHudTextAfter(100.0f, 50.0f, 0.4f, 7, "DUNEX_Long", "DUNEX_GetExp", 0xFF112233u, 0x7FFFFFFF, 40.0f);
    ASSERT_EQ(fonts->GetQueuedCount(), 1);
    // Measured widths are larger than screen units and are multiplied by 0.666667 before they are
    // added to a position.
    EXPECT_NEAR(fonts->GetRequest(0)->x, 100.0f + w * 0.666667f, 1e-3f) << "where the preceding text ends";
    EXPECT_EQ(fonts->GetRequest(0)->params.layer, 7);
    EXPECT_EQ(fonts->GetRequest(0)->params.color, 0xFF112233u);

    auto object = std::make_unique<GAME_CETCObjParam>();
    // Elements 12 and 13 of the world matrix are the object's x and y.
    object->world[12] = 300.0f, object->world[13] = 200.0f;
    object->priority1 = 100.0f, object->priority2 = 0.0f;
    object->renderLayer = 60;
    fonts->ClearText();
    DrawBoxedTextAtObject(*object, "Common_String_Value", 10.0f, -20.0f, 0x7FFFFFFF, u"Hi", 0xFFFFFFFFu);
    ASSERT_EQ(fonts->GetQueuedCount(), 1);
    const QX_TextRequest* boxed = fonts->GetRequest(0);
    EXPECT_EQ(boxed->x, 310.0f) << "the object's point plus the offset";
    EXPECT_EQ(boxed->y, 180.0f);
    EXPECT_EQ(boxed->params.layer, 60);
    // The depth maps a priority from -20000 to 20000 onto 0 to 1: 100 gives 20100 / 40000 =
    // 0.5025.
    EXPECT_FLOAT_EQ(boxed->params.sortDepth, (100.0f + 20000.0f) / 40000.0f);
    EXPECT_EQ(boxed->params.textFlags, 0x20000u | 0x100u | 1u) << "centred both ways";
    float anchor[2];
    float hi[2];
    GetGlyphAnchorBeforeText(anchor, *object, "ignored", "DUNEX_GetExp");
    MeasureHudTextById(hi, "DUNEX_GetExp", 40.0f, 1, 1);
    // The glyph stands left of a centred text: half the text's width in screen units to the left
    // of the object, and a further 37.33335 for the glyph.
    EXPECT_NEAR(anchor[0], 300.0f - hi[0] * 0.5f * 0.666667f - 37.33335f, 1e-3f);
    EXPECT_NEAR(anchor[1], 200.0f - 12.000006f, 1e-4f);
}

TEST_F(HudTextTest, AnObjectTakesTheTextCutToItsBuffer)
{
    HudTextParam p;
    p.textId = "Common_String_Value";
    // Without an object the call returns before it resolves the text, so the parameter can still
    // be resolved for an object afterwards, as below.
    SetObjectTextFromHudText(nullptr, p, 0);
    EXPECT_FALSE(p.resolved) << "nothing for no object";
    const std::u16string long300(300, u'a');
    p.replacement = long300.c_str();
    auto object = std::make_unique<GAME_CETCObjParam>();
    // The buffer is filled with a letter first, so the comparison below holds only if the call
    // writes the terminator itself.
    std::memset(object->textBuffer, 'z', sizeof object->textBuffer);
    SetObjectTextFromHudText(object.get(), p, 2);
    EXPECT_EQ(std::string(object->textBuffer), std::string(257, 'a')) << "257 units and the terminator";
    // The slot points into the object's own buffer, so the text stays valid after the parameter is
    // gone.
    EXPECT_EQ(object->texts[2].text, object->textBuffer);
    // Writing slot 2 must raise the count to at least 3, or the slot would lie outside the counted
    // ones.
    EXPECT_GE(object->textCount, 3);
    // This character takes three bytes in UTF-8, so the limit in bytes is met long before 257
    // units: 170 of them make 510 bytes, and one more would make 513.
    const std::u16string wide(300, u'\u3042');
    HudTextParam japanese;
    japanese.textId = "Common_String_Value";
    japanese.replacement = wide.c_str();
    SetObjectTextFromHudText(object.get(), japanese, 0);
    EXPECT_EQ(std::strlen(object->textBuffer), size_t(170 * 3)) << "whole characters as long as the bytes fit";
    // The slots run from 0 to kTextEntries - 1, so this index is the first one outside.
    SetObjectTextFromHudText(object.get(), japanese, GAME_CETCObjParam::kTextEntries);
    EXPECT_EQ(object->texts[0].text, object->textBuffer) << "a slot outside the object's changes nothing";
}

// The time zone belongs to the whole process, so the fixture sets a fixed one for the expected
// local times and restores what was there before.
class MatchDateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied into a string, because the pointer from getenv may no longer hold
        // after the setenv below.
        if (const char* tz = std::getenv("TZ"))
            savedTz = tz, hadTz = true;
        // In a POSIX zone the sign is turned round: JST-9 is nine hours ahead of UTC.
        setenv("TZ", "JST-9", 1);
        tzset();
    }
    void TearDown() override
    {
        // A variable that was not set is removed again, since an empty TZ is not the same as none.
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        cons_LocalizeText::GetInstance().ResetForTests();
    }
    // Loads a list with one id and its text, each on a line of its own. The reset comes first so
    // that a second pattern in the same test replaces the earlier one.
    static void Pattern(const std::string& pattern)
    {
        cons_LocalizeText::GetInstance().ResetForTests();
        const std::vector<uint8_t> list = content_tools::IdListFromUtf8("Profile_Match_Date\n" + pattern + "\n");
        ASSERT_TRUE(cons_LocalizeText::GetInstance().LoadIdListBytes(list.data(), list.size()));
    }
    std::string savedTz;
    bool hadTz = false;
};

TEST_F(MatchDateTest, ThePatternOfTheLanguageInLocalTime)
{
    // Nine hours later it is 07:13 on the 15th, so the local day differs from the UTC day and a
    // missing conversion would show.
    const int64_t time = 1700000000;   // 2023-11-14 22:13:20 UTC
    std::u16string out;
    Pattern("%Y/%m/%d %H:%M");
    EXPECT_EQ(FormatMatchDate(out, &time), u"2023/11/15 07:13");
    // The escapes are the UTF-8 bytes of the words for year, month, day, hour and minute.
    Pattern("%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5 %H\xE6\x99\x82%M\xE5\x88\x86");
    EXPECT_EQ(FormatMatchDate(out, &time), u"2023\u5E7411\u670815\u65E5 07\u664213\u5206")
        << "words that are not ASCII come through whole";
    // 40 letters and six years of four digits make 64 bytes, which leaves no room for a terminator
    // in 64. The result is then empty and not a cut date.
    Pattern(std::string(40, 'x') + "%Y%Y%Y%Y%Y%Y");
    EXPECT_EQ(FormatMatchDate(out, &time), u"") << "64 bytes do not fit";
    // 35 letters and seven years make 63 bytes, the longest date that still comes through.
    Pattern(std::string(35, 'x') + "%Y%Y%Y%Y%Y%Y%Y");
    EXPECT_EQ(FormatMatchDate(out, &time).size(), 63u) << "63 fit";
    // Without a time the text is emptied, so the date from the call before does not remain in it.
    EXPECT_EQ(FormatMatchDate(out, nullptr), u"");
}

} // namespace
