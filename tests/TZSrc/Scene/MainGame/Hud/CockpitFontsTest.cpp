// The match's digit fonts: their cells and advances, the factory, the slots a match start
// registers and the text list they draw (read back from the font manager's queue).
#include <gtest/gtest.h>

#include <memory>

#include "QXLib/Text/FontManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"

namespace {

// A character's cell index is its digit value, and the letter, the space and the minus sign share
// cell 0 with the digit 0. Text passed to these fonts therefore has to be digits already, because
// a sign would be drawn as a zero.
TEST(CockpitFonts, DigitsAreCellsAndEverythingElseIsCellZero)
{
    TZ_CFont_DamageFont damage;
    for (const char c : {'A', ' ', '-'})
        EXPECT_EQ(damage.GetCellIndex(static_cast<uint32_t>(c)), 0) << c;
    EXPECT_EQ(damage.GetCellIndex('7'), 7);
    int32_t w = 0, h = 0;
    EXPECT_EQ(damage.MeasureText("123", &w, &h, 0, 0, QX_TEXT_WIDTH_STEP), 3);
    // The step flag takes the glyph's own width instead of the cell's. A cell is 24 texels wide
    // with a margin of 3 on both sides, so a digit advances by 24 - 6 = 18.
    EXPECT_EQ(w, 3 * 18) << "packed";
    damage.MeasureText("123", &w, &h, 0, 0, 0);
    EXPECT_EQ(w, 3 * 24) << "a whole cell a digit";
    damage.MeasureText("123", &w, &h, 2, 0, 0);
    EXPECT_EQ(w, 3 * 26) << "plus the spacing";
    EXPECT_EQ(h, 24);
    TZ_CFont_RoundFont round;
    round.MeasureText("45", &w, &h, 0, 0, QX_TEXT_WIDTH_STEP);
    // The round font follows the same rule on a smaller cell: 12 packed against 16 for the whole
    // cell.
    EXPECT_EQ(w, 2 * 12);
    round.MeasureText("45", &w, &h, 0, 0, 0);
    EXPECT_EQ(w, 2 * 16);
    // Digit 7 of the damage font: column 2, row 1 of the 128 x 64 texture, without margins.
    QX_TextLayout glyph{};
    damage.GetGlyph("7", &glyph, 0);
    EXPECT_FLOAT_EQ(glyph.left, (48.0f + 3.0f) / 128.0f);
    EXPECT_FLOAT_EQ(glyph.right, (48.0f + 21.0f) / 128.0f);
    EXPECT_FLOAT_EQ(glyph.top, 24.0f / 64.0f);
}

TEST(CockpitFonts, TheFactoryMakesTheTwoKindsOnly)
{
    // Create hands over a raw pointer, which the unique_ptr takes and deletes. The factory itself
    // is a temporary that is gone by the end of the statement, so the font must not depend on it.
    const std::unique_ptr<QX_CResourceItem> a(VANTO_CFontFactory_Cockpit(0).Create());
    const std::unique_ptr<QX_CResourceItem> b(VANTO_CFontFactory_Cockpit(1).Create());
    EXPECT_NE(dynamic_cast<TZ_CFont_DamageFont*>(a.get()), nullptr);
    EXPECT_NE(dynamic_cast<TZ_CFont_RoundFont*>(b.get()), nullptr);
    EXPECT_EQ(VANTO_CFontFactory_Cockpit(2).Create(), nullptr);
    EXPECT_EQ(VANTO_CFontFactory_Cockpit(-1).Create(), nullptr);
}

TEST(CockpitFonts, ColoursAreSquaredPerChannel)
{
    // The alpha is squared like the colours: 0x80 gives 128 x 128 / 255 = 64, which is 0x40, while
    // 0xFF and 0 map to themselves.
    EXPECT_EQ(CockpitColour(0x80FF8000u), 0x40FF4000u);
    EXPECT_EQ(CockpitColour(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(CockpitColour(0u), 0u);
}

class CockpitFontSlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        FontManager::GetInstance()->Init(16, 8);
        GAME_CETCManager::GetInstance().Clear();
        etc().RegistCollisionName("maingame_layout.jon", 0);
        etc().RegistCollisionName("num_damage.jonbin", 1);
        etc().RegistCollisionName("num_round.jonbin", 2);
    }
    void TearDown() override
    {
        etc().ReleaseSceneData();
        etc().Clear();
        FontManager::GetInstance()->ClearText();
        FontManager::GetInstance()->Init(16, 8);
    }
    static GAME_CETCManager& etc() { return GAME_CETCManager::GetInstance(); }
    static int32_t Slot(int32_t n)
    {
        // Starting from -1 makes a slot without a font compare as empty even if GetSceneFont
        // leaves the output alone.
        int32_t handle = -1;
        etc().GetSceneFont(n, &handle);
        return handle;
    }
};

TEST_F(CockpitFontSlots, TheRoundFontComesOnlyWithTheDodgeball)
{
    RegisterCockpitFonts(1);
    EXPECT_GE(Slot(0), 0);
    EXPECT_EQ(Slot(1), -1) << "a race has no round font";
    EXPECT_NE(dynamic_cast<TZ_CFont_DamageFont*>(FontManager::GetInstance()->GetFont(Slot(0))), nullptr);
    // The managers are singletons, so the race's slots have to go before the second registration.
    etc().Clear();
    RegisterCockpitFonts(2);
    EXPECT_NE(dynamic_cast<TZ_CFont_RoundFont*>(FontManager::GetInstance()->GetFont(Slot(1))), nullptr);
}

TEST_F(CockpitFontSlots, TheListDrawsEachTextWithItsSlotsFont)
{
    RegisterCockpitFonts(1);
    EventItemParam blocks[3];
    blocks[0].SetDefaults();
    blocks[0].text = "25";
    blocks[0].entry.colour = 0x80FF8000u;
    // The depth of 20000 comes back as a sortDepth of 1 in the request.
    blocks[0].entry.z = 20000.0f;
    blocks[0].entry.x = 100.0f;
    blocks[1].SetDefaults();   // no text: skipped
    blocks[2].SetDefaults();
    blocks[2].text = "9";
    blocks[2].entry.font = 1;   // the round font's slot, not registered in a race
    FontManager* fonts = FontManager::GetInstance();
    fonts->ClearText();
    DrawCockpitTextList(blocks, 3, 51);
    // One request for three blocks: the second has no text, and the third names a slot that has no
    // font.
    ASSERT_EQ(fonts->GetQueuedCount(), 1);
    const QX_TextRequest* r = fonts->GetRequest(0);
    EXPECT_EQ(r->params.fontHandle, Slot(0));
    EXPECT_EQ(r->params.color, 0x40FF4000u);
    EXPECT_FLOAT_EQ(r->params.sortDepth, 1.0f);
    EXPECT_EQ(r->params.layer, 51);
    EXPECT_EQ(r->params.shader, 50);
    EXPECT_FLOAT_EQ(r->x, 100.0f);
}

} // namespace
