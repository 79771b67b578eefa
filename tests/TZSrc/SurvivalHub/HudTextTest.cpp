// The survival texts on a small text table of their own (an ATF of a few "DUNEX_" ids and a
// font of 24-texel lines): the placeholders, cuts and scale of the resolution, the outline's
// copies in the font manager's queue, and the wrapping by words and by characters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Text/FontManager.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "formats2d/AtfWriter.h"

namespace {

class HudTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FontManager::GetInstance()->Init(16, 4);
        TextTableManager::GetInstance()->Init(4);
        bytes = formats2d_tools::WriteAtf({{"DUNEX_GetExp", u"EXP +^d;"},
                                           {"DUNEX_Event_005", u"^s0; is ^d; away^n;run!"},
                                           {"DUNEX_Long", u"one two three four"}});
        QX_CText_ATFFactory factory;
        ASSERT_TRUE(TextTableManager::GetInstance()->AddItem(&factory, &table));
        auto* atf = static_cast<QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(table));
        atf->Bind(bytes.data(), uint32_t(bytes.size()));
        ASSERT_TRUE(atf->IsBound());
        VANTO_CFontFactory_Cockpit fonts(0);
        ASSERT_TRUE(FontManager::GetInstance()->AddFont(&fonts, &font));
        atf->m_fontHandle = font;
        SetHudTextTable(table);
        language = GetRecordWord(*GetSystemData(), SaveOption::kLanguage);
    }
    void TearDown() override
    {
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
    ResolveHudText(p);
    ASSERT_TRUE(p.resolved);
    EXPECT_EQ(p.cachedText, u"The boss is -250 away\nrun!");
    EXPECT_EQ(p.cachedFont, font);
    EXPECT_NEAR(p.cachedScale, (38.0f * 1.3333334f) / 24.0f, 1e-5f) << "the size over the font's line";
    EXPECT_EQ(p.cachedFlags, 0x20000 | 0x100 | 2);
    p.number = 7;
    ResolveHudText(p);
    EXPECT_EQ(p.cachedText, u"The boss is -250 away\nrun!") << "never resolved again";

    HudTextParam cut;
    cut.textId = "DUNEX_GetExp";
    cut.maxChars = 3;
    ResolveHudText(cut);
    EXPECT_EQ(cut.cachedText, u"EXP") << "no number: the placeholder stays, then the cut";
    HudTextParam missing;
    missing.textId = "DUNEX_Nothing";
    ResolveHudText(missing);
    EXPECT_TRUE(missing.resolved);
    EXPECT_TRUE(missing.cachedText.empty());
    FontManager::GetInstance()->ClearText();
    DrawHudTextPlain(missing);
    EXPECT_EQ(FontManager::GetInstance()->GetQueuedCount(), 0) << "an id the table lacks draws nothing";

    SetHudTextTable(-1);
    HudTextParam none;
    none.textId = "DUNEX_GetExp";
    ResolveHudText(none);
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
    DrawHudText(p, 0x80FFFFFFu, 0xFF00B900u, 2.0f, 4);
    ASSERT_EQ(fonts->GetQueuedCount(), 5);
    const float down = 30.0f * 0.666667f * 0.5f;
    const float expected[5][2] = {{100.0f, 52.0f}, {102.0f, 50.0f}, {100.0f, 48.0f}, {98.0f, 50.0f}, {100.0f, 50.0f}};
    for (int32_t i = 0; i < 5; ++i) {
        const QX_TextRequest* r = fonts->GetRequest(i);
        EXPECT_NEAR(r->x, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(r->y, expected[i][1] + down, 1e-4f) << i;
        EXPECT_EQ(r->params.color, i < 4 ? 0x80FFFFFFu : 0xFF00B900u) << i;
        EXPECT_EQ(r->params.shader, 50);
        EXPECT_EQ(r->params.layer, 51);
    }
    EXPECT_EQ(p.x, 100.0f);
    EXPECT_EQ(p.colour, 0xFF00B900u) << "the parameter keeps the fill";
    fonts->ClearText();
    DrawHudText(p, 0x80FFFFFFu, 0xFF00B900u, 2.0f, 0);
    EXPECT_EQ(fonts->GetQueuedCount(), 1) << "no copies: the fill alone";
}

TEST_F(HudTextTest, WrappingByWordsAndByCharacters)
{
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 1);
    EXPECT_EQ(WrapHudText(u"aaa bbb ccc", 7), u"aaa\nbbb ccc");
    EXPECT_EQ(WrapHudText(u"aaa\nbbb", 4), u"aaa\nbbb");
    EXPECT_EQ(WrapHudText(u"anything", 0), u"anything");
    HudTextParam p;
    p.textId = "DUNEX_Long";
    p.wrapWidth = 9;
    ResolveHudText(p);
    EXPECT_EQ(p.cachedText, u"one two\nthree\nfour");
    SetRecordWord(*GetSystemData(), SaveOption::kLanguage, 0);
    EXPECT_EQ(WrapHudText(u"abcdefg", 6), u"abc\ndef\ng") << "three characters a line";
    EXPECT_EQ(WrapHudText(u"abcdef", 6), u"abc\ndef\n") << "a full last line ends with its break";
    EXPECT_EQ(WrapHudText(u"abc\nde", 6), u"abc\nde") << "a break right after a full line is the line's";
}

} // namespace
