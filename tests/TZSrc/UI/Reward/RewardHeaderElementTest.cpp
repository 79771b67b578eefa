// The reward list's header line: a tinted band and the title, clipped by the list's mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "../UIWidgetSupport.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/AdvMenu/RewardHeaderElement.h"
#include "TZSrc/UI/Reward/game_RewardScrollView.h"

namespace {

using Scene::AdvMenu::RewardHeaderElement;
using uitest::Command;

class RewardHeader : public uitest::WidgetTest {};

TEST_F(RewardHeader, TheTitleOffsetFollowsTheTextLanguage)
{
    // The index is the language number, so language 4 has the largest offset, 4, while 9 and 10
    // have none. A negative language gives 0 as well.
    const int32_t expected[] = {3, 1, 3, 2, 4, 1, 1, 1, 1, 0, 0};
    for (int32_t language = 0; language <= 10; ++language)
        EXPECT_EQ(RewardHeaderElement::TitleOffsetFor(language), expected[language]) << language;
    EXPECT_EQ(RewardHeaderElement::TitleOffsetFor(-1), 0);
}

TEST_F(RewardHeader, TheBandTakesTheTintTheAlphaAndTheListsMask)
{
    const int32_t band = AddImage("Common_HeaderBg_00.hip", 64, 64, false);
    RewardHeaderElement header;
    EXPECT_EQ(header.height, RewardHeaderElement::kHeight);
    header.SetTint(0xFF6BC10Bu);
    // The title is cut to 31 characters, so this longer id ends in "more_th".
    header.SetTitle("Story_ScenarioClear_and_more_than_31_characters");
    EXPECT_STREQ(header.GetTitle(), "Story_ScenarioClear_and_more_th");
    header.maskValue = 10;
    header.alpha = 128;
    // Throws away commands queued earlier, so the count below covers this one draw.
    uitest::TakeCommands();
    header.Draw(100.0f, 200.0f, 0.5f, 139);
    int32_t bands = 0;
    for (const Command& c : uitest::TakeCommands()) {
        // Filtering by command type and texture leaves out the commands that draw the title.
        if (c.id != uint32_t(QX_RC_SPRITE_LIST3D) || c.Head().texture != uint32_t(band))
            continue;
        ++bands;
        // The low byte 0A is the mask value 10 set above.
        EXPECT_EQ(c.Head().stencil, 0x1020Au);
        EXPECT_EQ(c.Head().layer, 139u);
        const std::vector<RC_SpriteListVertex> vertices = c.Vertices();
        ASSERT_FALSE(vertices.empty());
        // The band's corner is offset by 25 and -5 units, scaled by two thirds: about (116.67,
        // 196.67).
        EXPECT_NEAR(vertices[0].x, 100.0f + 25.0f * 0.666667f, 0.01f);
        EXPECT_NEAR(vertices[0].y, 200.0f - 5.0f * 0.666667f, 0.01f);
        // The alpha of 128 becomes the top byte 80, while the tint's colour bytes pass through
        // unchanged.
        EXPECT_EQ(vertices[0].colour, 0x806BC10Bu);
    }
    EXPECT_EQ(bands, 1);

    // Without its image the band is left out; nothing fails.
    GAME_CETCManager::GetInstance().Clear();
    // The same header is drawn again without a new set-up, so it has to cope with an image that
    // disappeared after an earlier draw.
    header.Draw(100.0f, 200.0f, 0.5f, 139);
    for (const Command& c : uitest::TakeCommands())
        EXPECT_FALSE(c.id == uint32_t(QX_RC_SPRITE_LIST3D) && c.Head().texture == uint32_t(band));
}

TEST_F(RewardHeader, AnItemsNumberIsClippedByTheListLikeItsImages)
{
    const int32_t font = AddImage("num_UserResource.hip", 128, 128, true);
    Scene::Common::UI::game_RewardItemScrollElement item;
    item.Initialize();
    item.SetData("Common_TP", "Common_CoinIcon_02.hip", 1234, true);
    item.maskValue = 10;
    uitest::TakeCommands();
    item.Draw(0.0f, 0.0f, 0.5f, 139);
    int32_t numbers = 0;
    // The number comes as a plain sprite list, not the 3D list the band uses, so the mask has to
    // reach this command type too.
    for (const Command& c : uitest::TakeCommands())
        if (c.id == uint32_t(QX_RC_SPRITE_LIST) && c.Head().texture == uint32_t(font)) {
            ++numbers;
            EXPECT_EQ(c.Head().stencil, 0x1020Au);
        }
    // All four digits of 1234 share one command.
    EXPECT_EQ(numbers, 1);
}

TEST_F(RewardHeader, TheWidestAmountsShowWhole)
{
    Scene::Common::UI::game_RewardItemScrollElement item;
    item.Initialize();
    // The lowest value has no positive counterpart in 64 bits, so the text cannot be made by
    // simply negating it. It is also the longest: star, sign, 19 digits and 6 commas make 27
    // characters, all of which must fit.
    item.SetData("Common_TP", "Common_CoinIcon_02.hip", std::numeric_limits<int64_t>::min(), false);
    EXPECT_STREQ(item.View().amount.GetText(), "*-9,223,372,036,854,775,808");
    item.SetData("Common_TP", "Common_CoinIcon_02.hip", std::numeric_limits<int64_t>::max(), false);
    EXPECT_STREQ(item.View().amount.GetText(), "*9,223,372,036,854,775,807");
}

} // namespace
