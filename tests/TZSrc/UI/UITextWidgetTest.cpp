// The text leaves: the localized text's alignment, scroll counter and id, and the display
// text's items, lines and layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/UI/game_TextWidgets.h"

namespace {

using namespace Scene::Common::UI;

// The counter steps once with each UpdateTree and wraps to 0 on reaching the limit, so a limit of
// 3 gives 1, 2, 0. With a limit of 1, 0 or below it stays at 0.
TEST(UILocalizedText, TheScrollCounterCyclesBelowItsLimit)
{
    struct Case {
        int32_t limit;
        uint32_t flags;
        std::vector<int32_t> counts;
    };
    const Case cases[] = {
        {3, game_LocalizedText::kFlagScroll, {1, 2, 0, 1, 2, 0}},
        {1, game_LocalizedText::kFlagScroll, {0, 0, 0}},
        {0, game_LocalizedText::kFlagScroll, {0, 0, 0}},
        {-5, game_LocalizedText::kFlagScroll, {0, 0}},
        {3, game_LocalizedText::kFlagFit, {0, 0, 0}},   // without bit 1 nothing counts
    };
    // Each case gets a text of its own, so its counter starts from 0. The value is read after the
    // update, which is why the first count for limit 3 is 1 and not 0.
    for (const Case& c : cases) {
        game_LocalizedText text;
        text.SetTextFlags(c.flags);
        text.SetCounterLimit(c.limit);
        std::vector<int32_t> counts;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            text.UpdateTree();
            counts.push_back(text.GetCounter());
        }
        EXPECT_EQ(counts, c.counts) << "limit " << c.limit << " flags " << c.flags;
    }
}

// The defaults are left and middle. In the checked codes 1 gives 0.5 and 2 gives 1.0, while a code
// outside the range, such as 7, falls back to 0.0 and not to the default 0.5.
TEST(UILocalizedText, AlignmentCodesAndTheIdBuffer)
{
    game_LocalizedText text;
    EXPECT_EQ(text.GetHAlign(), 0.0f);
    EXPECT_EQ(text.GetVAlign(), 0.5f);
    EXPECT_EQ(text.GetLineHeight(), 31.0f);
    text.SetAlignment(2, 2);
    EXPECT_EQ(text.GetHAlign(), 1.0f);
    EXPECT_EQ(text.GetVAlign(), 1.0f);
    text.SetAlignment(1, 7);
    EXPECT_EQ(text.GetHAlign(), 0.5f);
    EXPECT_EQ(text.GetVAlign(), 0.0f);

    // An id of 70 characters is cut to its first 63, and a null id empties the stored one instead
    // of leaving the old text behind.
    const std::string seventy(70, 'x');
    text.SetTextID(seventy.c_str(), false);
    EXPECT_EQ(std::string(text.GetTextID()), seventy.substr(0, 63));
    text.SetTextID(nullptr, false);
    EXPECT_STREQ(text.GetTextID(), "");
}

// GetText reaches just the three plain texts, indices 0 to 2. The player text is the fourth child,
// found by its path, so index 3 answers null.
TEST(UIDisplayText, ChildrenAreNamedAndStartHidden)
{
    game_DisplayText display;
    EXPECT_EQ(display.GetChildCount(), 4u);
    for (const char* path : {"root/text0", "root/text1", "root/text2", "root/playertext"}) {
        game_UIObject* child = display.FindByPath(path, true);
        ASSERT_NE(child, nullptr) << path;
        EXPECT_FALSE(child->IsActive()) << path;
    }
    EXPECT_EQ(display.GetText(0)->GetLineHeight(), 40.0f);
    EXPECT_EQ(display.GetText(3), nullptr);
}

// The fourth AddText must change neither count. The colour word holds blue in its lowest byte, so
// 0xFF102030 gives 0x30 / 255, and the height of 30 replaces the 40 a text starts with.
TEST(UIDisplayText, AFourthTextIsIgnoredAndClearHidesTheTexts)
{
    game_DisplayText display;
    for (const char* id : {"a", "b", "c", "d"})
        display.AddText(id, 0xFF102030u, 30, false);
    EXPECT_EQ(display.GetTextCount(), 3);
    EXPECT_EQ(display.GetItemCount(), 3);
    EXPECT_TRUE(display.GetText(2)->IsActive());
    EXPECT_STREQ(display.GetText(2)->GetTextID(), "c");
    EXPECT_EQ(display.GetText(0)->GetLineHeight(), 30.0f);
    EXPECT_FLOAT_EQ(display.GetText(0)->GetPropertyValue(kPropColorB), 0x30 / 255.0f);

    // The text is moved first so that the reset can be seen: Clear hides it and also puts its
    // position back to 0, which matters because Layout takes the present position as an offset.
    display.GetText(1)->SetPosition(5, 5);
    display.Clear();
    EXPECT_EQ(display.GetTextCount(), 0);
    EXPECT_EQ(display.GetItemCount(), 0);
    EXPECT_FALSE(display.GetText(1)->IsActive());
    EXPECT_EQ(display.GetText(1)->GetPropertyValue(kPropPositionX), 0.0f);
}

// The width is 100 + 50 plus a gap of 2 between the texts, 152 in all, and the height is that of
// the taller text, 30.
TEST(UIDisplayText, OneLineOfTwoTextsAndLayingOutTwice)
{
    game_DisplayText display;
    display.AddText("first", 0xFFFFFFFFu, 40, false);
    display.AddText("second", 0xFFFFFFFFu, 40, false);
    display.GetText(0)->SetSize(100, 20);
    display.GetText(1)->SetSize(50, 30);
    display.Layout();
    EXPECT_FLOAT_EQ(display.GetWidth(), 152);
    EXPECT_FLOAT_EQ(display.GetHeight(), 30);
    // Centred on the anchor (the texts' default anchor 0.5): the row runs from -76.
    const float firstX = display.GetText(0)->GetPropertyValue(kPropPositionX);
    // A position is the text's centre: the first lies at -76 + 50 = -26. The second begins 100 + 2
    // further on and has a half width of 25, so it lies at 51, and Layout stores that as its saved
    // value too.
    EXPECT_FLOAT_EQ(firstX, -76 + 50);
    EXPECT_FLOAT_EQ(display.GetText(1)->GetPropertyValue(kPropPositionX), -76 + 102 + 25);
    EXPECT_FLOAT_EQ(display.GetText(1)->GetSavedValue(kPropPositionX), -76 + 102 + 25);

    // The positions a layout left are offsets for the next one.
    display.Layout();
    // The first text goes from -26 to -52, so a repeated Layout is not harmless: the row moves
    // unless the positions are reset in between.
    EXPECT_FLOAT_EQ(display.GetText(0)->GetPropertyValue(kPropPositionX), 2 * firstX);
}

// The player text counts as an item of the row like the others, with the same gap: 60 + 2 + 40 =
// 102.
TEST(UIDisplayText, APlayerTextJoinsTheLine)
{
    game_DisplayText display;
    const char16_t name[] = u"Pat";
    display.AddText("hello", 0xFFFFFFFFu, 40, false);
    display.GetText(0)->SetSize(60, 20);
    display.AddPlayerText(name, 0xFF00FF00u, {40, 20}, {0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_EQ(display.GetItemCount(), 2);
    EXPECT_TRUE(display.GetPlayerText().IsActive());
    EXPECT_EQ(display.GetPlayerText().text, name);
    EXPECT_EQ(display.GetPlayerText().mode, game_PlayerText::kModeLoose);
    display.Layout();
    EXPECT_FLOAT_EQ(display.GetWidth(), 102);
}

} // namespace
