/*
 * Checks helpers that format numbers and text, wrap an index, count down a wait, choose values by
 * language, place objects and decode UTF-8 into UTF-16. The tests without a fixture work on
 * objects of their own. The two that use OutGameUtilityTest write into the system data held by the
 * save singleton, so the fixture reads two words in SetUp and writes them back in TearDown. Some
 * output buffers are filled with a marker first, which shows that the terminator came from the
 * helper.
 */
#include "TZSrc/UI/OutGameUtility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"

using Scene::Common::UI::Utility::WaitState;

// The language and display-name words of the live record, given back afterwards.
class OutGameUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_language = GetRecordWord(*Record(), SaveOption::kLanguage);
        m_nameOption = GetRecordWord(*Record(), SaveOption::kDisplayNameOption);
    }
    void TearDown() override
    {
        SetRecordWord(*Record(), SaveOption::kLanguage, m_language);
        SetRecordWord(*Record(), SaveOption::kDisplayNameOption, m_nameOption);
    }
    static SystemData* Record() { return CSaveDataManager::GetInstance()->GetSystemData(); }
    static void SetLanguage(int32_t language) { SetRecordWord(*Record(), SaveOption::kLanguage, language); }

private:
    int32_t m_language = 0;
    int32_t m_nameOption = 0;
};

TEST(OutGameUtility, NumbersWithThousandsSeparators)
{
    struct Case {
        int64_t value;
        const char* want;
    };
    // INT64_MIN has no positive counterpart in int64_t, so a formatter that simply negates its
    // input fails here. It is also the longest text: a sign, 19 digits and 6 commas make 26
    // characters, which fit in 32 bytes with the terminator.
    const Case cases[] = {
        {1234567, "1,234,567"}, {1000, "1,000"}, {999, "999"}, {-5, "-5"}, {0, "0"}, {1000005, "1,000,005"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        char out[32];
        std::memset(out, 'x', sizeof out);
        FormatNumberWithCommas(out, c.value);
        EXPECT_STREQ(out, c.want) << c.value;
        // The last byte must be zero even for "0", so the helper writes as far as byte 31 and a
        // caller's buffer needs all 32 bytes.
        EXPECT_EQ(out[31], '\0') << c.value;
    }
}

TEST(OutGameUtility, IntToTextIsPlainDecimal)
{
    EXPECT_EQ(IntToText(-12), "-12");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(2147483647), "2147483647");
    // Written as a subtraction because 2147483648 does not fit in an int before the minus sign is
    // applied.
    EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
}

TEST(OutGameUtility, WrapIndexGoesRoundBothEnds)
{
    // Both bounds are inclusive: one below 0 lands on 2, and one above 2 lands on 0.
    EXPECT_EQ(WrapIndex(-1, 0, 2), 2);
    EXPECT_EQ(WrapIndex(3, 0, 2), 0);
    EXPECT_EQ(WrapIndex(1, 0, 2), 1);
    EXPECT_EQ(WrapIndex(0, 0, 2), 0);
    EXPECT_EQ(WrapIndex(2, 0, 2), 2);
}

TEST(OutGameUtility, WaitStateRunsItsHookOnTheLastFrameAndAfter)
{
    WaitState wait;
    int32_t done = 0;
    // A count of 3 gives two updates that return true; the third returns false and runs the hook.
    wait.Start(3, [&done] { ++done; });
    EXPECT_TRUE(wait.Update());
    EXPECT_TRUE(wait.Update());
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(wait.Update());
    EXPECT_EQ(done, 1);
    // The wait does not disarm itself, so a caller whose hook must run once has to stop updating
    // after the first false.
    EXPECT_FALSE(wait.Update()) << "a further update runs the hook again";
    EXPECT_EQ(done, 2);
    wait.Start(1, {});
    EXPECT_FALSE(wait.Update()) << "a wait without a hook ends without calling one";
}

TEST(OutGameUtility, FormatText64IsBoundedToItsBuffer)
{
    char buffer[64];
    EXPECT_EQ(FormatText64(buffer, "Title_Name_%d", 41), 13);
    EXPECT_STREQ(buffer, "Title_Name_41");
    const std::string longText(100, 'a');
    // As with snprintf, the result is the untruncated length. A result of 64 or more means the
    // text was cut to 63 characters and a terminator.
    EXPECT_EQ(FormatText64(buffer, "%s", longText.c_str()), 100) << "the length the whole text needs";
    EXPECT_EQ(std::strlen(buffer), 63u);
}

TEST_F(OutGameUtilityTest, ValuesByLanguage)
{
    // The same pick serves the float and the integer helper. Languages 3 and 4 cross over: 3 takes
    // the fifth value and group 4, 4 takes the fourth value and group 3. Languages 5 to 8 share
    // the second value with language 1, and 9 and -1, outside the range, give 0 and group 5.
    struct Case {
        int32_t language;
        float pick;
        int32_t group;
    };
    // a 10, b 20, c 30, d 40, e 50.
    const Case cases[] = {
        {0, 10, 0}, {1, 20, 1}, {2, 30, 2}, {3, 50, 4}, {4, 40, 3}, {5, 20, 1},
        {6, 20, 1}, {7, 20, 1}, {8, 20, 1}, {9, 0, 5}, {-1, 0, 5},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        EXPECT_FLOAT_EQ(PickByLanguage(10, 20, 30, 40, 50), c.pick) << "language " << c.language;
        EXPECT_EQ(PickIntByLanguage(10, 20, 30, 40, 50), int32_t(c.pick)) << "language " << c.language;
        EXPECT_EQ(GetLanguageFontGroup(), c.group) << "language " << c.language;
    }
}

TEST_F(OutGameUtilityTest, DisplayNameOptionIsTheWordAtByte88)
{
    SetRecordWord(*Record(), SaveOption::kDisplayNameOption, 0);
    Record()->options[22] = 1;   // byte 108, a character's voice word, has nothing to say
    EXPECT_TRUE(IsSaveOption22Off());
    SetRecordWord(*Record(), SaveOption::kDisplayNameOption, 1);
    // The neighbouring word again holds the opposite value, so a helper that read options[22]
    // would fail both halves of this test.
    Record()->options[22] = 0;
    EXPECT_FALSE(IsSaveOption22Off());
    EXPECT_EQ(SaveOption::kDisplayNameOption, SystemData::kOptionBase + 4 * 17);
}

TEST(OutGameUtility, AParentsScaleCarriesTheChildsPosition)
{
    auto parent = std::make_unique<GAME_CETCObjParam>();
    parent->position[0] = 100.0f;
    parent->position[1] = 0.0f;
    parent->scale[0] = parent->scale[1] = 2.0f;
    ObjectPlacement child;
    child.x = 10.0f;
    child.y = 5.0f;
    // The child's offset is scaled before the parent's position is added: x is 100 + 10 * 2 = 120
    // and y is 0 + 5 * 2 = 10. Adding first would give 220 for x.
    const ObjectPlacement p = CarryPlacement(child, *parent);
    EXPECT_FLOAT_EQ(p.x, 120.0f);
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    EXPECT_FLOAT_EQ(p.scaleX, 2.0f);
    float at[2];
    // The icon offsets 3 and 5 are added after the conversion to screen units, so neither that
    // factor nor the object's scale changes them.
    GetObjectIconPosition(p, 3.0f, 5.0f, at);
    EXPECT_FLOAT_EQ(at[0], 120.0f * kObjectToScreen + 3.0f);
    EXPECT_FLOAT_EQ(at[1], 10.0f * kObjectToScreen + 5.0f);
}

TEST(OutGameUtility, ObjectDepthMapsTheScriptRange)
{
    auto object = std::make_unique<GAME_CETCObjParam>();
    object->priority1 = -20000.0f;
    object->priority2 = 0.0f;
    EXPECT_FLOAT_EQ(GetObjectDepth(*object), 0.0f);
    // Both priorities count: 15000 + 5000 = 20000 is the end of the range that maps to 1, as
    // -20000 + 0 maps to 0.
    object->priority1 = 15000.0f;
    object->priority2 = 5000.0f;
    EXPECT_FLOAT_EQ(GetObjectDepth(*object), 1.0f);
}

TEST(OutGameUtility, ObjectTextIsCopiedAndMadeCurrent)
{
    auto object = std::make_unique<GAME_CETCObjParam>();
    SetObjectText(*object, "Profile_Tab_01");
    EXPECT_STREQ(object->texts[0].text, "Profile_Tab_01");
    // This compares addresses: the current text points into the object's own buffer, so it lives
    // no longer than the object and the next text set replaces it.
    EXPECT_EQ(object->texts[0].text, object->textBuffer);
    SetObjectTextFormatted(*object, "%s_%02d", "Profile_TabText", 3);
    EXPECT_STREQ(object->texts[0].text, "Profile_TabText_03");
}

TEST(OutGameUtility, DecodeMultiByteTextTakesWholeTextsOnly)
{
    struct Case {
        const char* name;
        const char* text;
        size_t maxCount;
        bool ok;
        std::u16string want;
    };
    // The limit counts UTF-16 units with the terminator, so the seven characters of "Time 12" need
    // 8. The literal "a\x80" "b" is split because a hex escape would otherwise take the b as
    // another digit.
    const Case cases[] = {
        {"ascii", "Time 12", 8, true, u"Time 12"},
        {"too long: no room for the terminator", "Time 12", 7, false, u""},
        {"three-byte character", "\xE6\x97\xA5", 2, true, u"\u65E5"},
        {"supplementary: two units and the terminator", "\xF0\x9F\x98\x80", 3, true, u"\U0001F600"},
        {"supplementary: the second unit does not fit", "\xF0\x9F\x98\x80", 2, false, u""},
        {"supplementary: not even the first", "a\xF0\x9F\x98\x80", 2, false, u""},
        {"invalid: a lone continuation byte", "a\x80" "b", 8, false, u""},
        {"invalid: lead byte 0xFF", "\xFF", 8, false, u""},
        {"invalid: overlong slash", "\xC0\xAF", 8, false, u""},
        {"invalid: an encoded surrogate", "\xED\xA0\x80", 8, false, u""},
        {"invalid: past U+10FFFF", "\xF4\x90\x80\x80", 8, false, u""},
        {"incomplete: cut by the terminator", "a\xE6\x97", 8, false, u""},
        {"empty", "", 1, true, u""},
    };
    for (const Case& c : cases) {
        char16_t out[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
        EXPECT_EQ(DecodeMultiByteText(out, c.maxCount, c.text), c.ok) << c.name;
        // A failed decode must leave an empty string, not the part decoded so far, as in the case
        // where a valid "a" comes before the bad byte.
        EXPECT_EQ(std::u16string(out), c.want) << c.name;
    }
    char16_t none[1] = {u'x'};
    EXPECT_FALSE(DecodeMultiByteText(none, 0, "a"));
    EXPECT_EQ(none[0], u'x') << "no room, nothing written";
    // With room for one unit, a null text fails but still gets its terminator, unlike the call
    // with no room at all.
    EXPECT_FALSE(DecodeMultiByteText(none, 1, nullptr));
    EXPECT_EQ(none[0], u'\0');
}
