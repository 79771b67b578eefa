// The dodgeball's banners, the ranking board and a damage number drawn on OpenGL as the
// event-item table steps and draws them: a catch burst with its decoration, an out banner
// beside the player's badge, the ranking board while its rows roll (the first row settled),
// and a damage number in the damage font. Every image is a solid square of its own colour at
// the size it shows (the archive's full-HD images at two thirds), and the digit sheet a
// square of its own colour per cell, so that the expected pixels are known by their colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFontBase.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/EventItemBanners.h"
#include "TZSrc/Scene/MainGame/Event/EventItemRanking.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "../Hud/HudPictures.h"

namespace {

namespace gpu = plat::gpu;
using hud_pictures::ColourOf;

// The test content's sizes of the images (maingame_banner_images.json and the HUD board's),
// as they show.
struct Shown {
    const char* name;
    int32_t w, h;
};
const Shown kImages[] = {
    {"UI_Just.hip", 192, 96}, {"UI_Just_Deco03.hip", 64, 64}, {"UI_Dodge_2P.hip", 192, 96},
    {"UI_Dodge_Out.hip", 384, 128}, {"UI_Dodge_Out_Deco.hip", 384, 128}, {"UI_Dodgball_Board.hip", 1260, 720},
    {"UI_Dodgball_Board_Title.hip", 480, 72}, {"UI_Dodge_RoundResult_ArrowFrame.hip", 96, 96},
    {"UI_Result_ArrowPlate.hip", 84, 84}, {"UI_Dodgball_Rank.hip", 96, 96}, {"UI_Dodgball_Rank2nd.hip", 96, 96},
    {"UI_Dodge_RoundResult_Rank_02.hip", 84, 84}, {"UI_Dodge_RoundResult_Score_02.hip", 48, 72},
    {"UI_Dodgball_Score_5.hip", 48, 72}, {"UI_Dodgball_Score_0.hip", 48, 72},
    {"UI_Dodgball_PlayerNumbre1P.hip", 96, 96}, {"UI_Dodgball_Name1P.hip", 288, 72},
    {"UI_Dodgeball_Score1P.hip", 240, 72}, {"UI_Dodgball_PlayerNumbre2P.hip", 96, 96},
    {"UI_Dodgball_Name2P.hip", 288, 72}, {"UI_Dodgeball_Score2P.hip", 240, 72},
};

uint32_t CellColour(int32_t cell) { return ColourOf("num_damage#" + std::to_string(cell)); }

class EventBannersScreenshot : public hud_pictures::HudTextScreenshotSuite {
protected:
    void SetUp() override
    {
        HudScreenshotSuite::SetUp();
        if (HasFatalFailure())
            return;
        MakeRig(kGameTypeRedorore);
        if (HasFatalFailure())
            return;
        game_MainGameCommon::GetInstance()->SetGameType(kGameTypeRedorore);
        for (const Shown& image : kImages)
            RegisterSolid(image.name, image.w * 2 / 3, image.h * 2 / 3);
        MainGameHud::GetInstance().Reset();
    }
    void ResetPicture() override
    {
        events.Release();
        MainGameHud::GetInstance().RemoveAll();
        FontManager::GetInstance()->ClearText();
    }
    template <typename T> T* Make(int32_t type, int32_t owner)
    {
        const float at[3] = {};
        return dynamic_cast<T*>(events.CreateEventItem(type, owner, at, 0, 0));
    }
    gpu::Image Draw(const char* name)
    {
        return Picture(name, [this] { events.Draw(); });
    }
    // The colour at a point of the 1280 x 720 screen.
    static uint32_t At(const gpu::Image& drawn, float x, float y)
    {
        return drawn.Pixel(uint32_t(x * 1.5f), uint32_t(y * 1.5f));
    }

    game_EventManager events;
};

TEST_F(EventBannersScreenshot, ACatchBurstWithItsDecoration)
{
    game_EventItemJustCatch* burst = Make<game_EventItemJustCatch>(10, 0);
    ASSERT_NE(burst, nullptr);
    burst->screenX = 300.0f, burst->screenY = 500.0f;
    // Frame 9 of the burst: full size and alpha, risen 67 (onto the point), decoration 3.
    for (int32_t i = 0; i <= 9; ++i)
        events.Update();
    ASSERT_EQ(burst->decoration, 2);
    const gpu::Image drawn = Draw("banner-catch");
    for (const float dx : {-55.0f, 55.0f})
        EXPECT_EQ(At(drawn, 300.0f + dx, 500.0f), ColourOf("UI_Just.hip")) << dx;
    for (const float dy : {-36.0f, 36.0f})
        EXPECT_EQ(At(drawn, 300.0f, 500.0f + dy), ColourOf("UI_Just_Deco03.hip")) << dy;
    EXPECT_EQ(At(drawn, 300.0f, 560.0f), hud_pictures::kBackground);
}

TEST_F(EventBannersScreenshot, AnOutBannerBesideThePlayersBadge)
{
    game_EventItemOutDisp* banner = Make<game_EventItemOutDisp>(11, 1);
    ASSERT_NE(banner, nullptr);
    banner->SetParam(1);
    // Into its pulse, past the decoration's fade: the banner at 1.2 times its size.
    for (int32_t i = 0; i < 200 && !(banner->GetPhase() == 1 && banner->GetPhaseFrame() == 40); ++i)
        events.Update();
    ASSERT_FLOAT_EQ(banner->bannerScaleX, 1.2f);
    const gpu::Image drawn = Draw("banner-out");
    const float y = 384.0f * 0.666667f, bx = 1138.0f * 0.666667f, px = 711.0f * 0.666667f;
    EXPECT_EQ(At(drawn, bx, y), ColourOf("UI_Dodge_Out.hip"));
    EXPECT_EQ(At(drawn, bx + 140.0f, y + 45.0f), ColourOf("UI_Dodge_Out.hip")) << "grown by a fifth";
    EXPECT_EQ(At(drawn, bx + 160.0f, y), hud_pictures::kBackground);
    EXPECT_EQ(At(drawn, px, y), ColourOf("UI_Dodge_2P.hip"));
    EXPECT_EQ(At(drawn, px + 28.0f, y + 12.0f), ColourOf("UI_Dodge_2P.hip")) << "the badge at half its size";
    EXPECT_EQ(At(drawn, px + 36.0f, y), hud_pictures::kBackground);
}

TEST_F(EventBannersScreenshot, TheRankingBoardWhileItsRowsRoll)
{
    game_EventItemDodgeRankingDisp* board = Make<game_EventItemDodgeRankingDisp>(14, -1);
    ASSERT_NE(board, nullptr);
    board->SetRow(0, 0, 0, 1, 50, 50);
    board->SetRow(1, 1, 1, 0, 40, 90);
    board->SetRow(2, 2, 2, 2, 30, 30);
    board->SetRow(3, 3, 3, 3, 20, 20);
    board->SetRound(2, 3);
    board->ArrangeRows();
    // Timeline frame 97: the first row settled, the others rolling on their second flash.
    for (int32_t i = 0; i < 300 && !(board->GetPhase() == 1 && board->GetPhaseFrame() == 98); ++i)
        events.Update();
    ASSERT_EQ(board->rows[1].flash, 2);
    const gpu::Image drawn = Draw("banner-ranking");
    EXPECT_EQ(At(drawn, 1250.0f, 120.0f), ColourOf("UI_Dodgball_Board.hip"));
    EXPECT_EQ(At(drawn, 930.0f, 30.0f), ColourOf("UI_Dodgball_Board_Title.hip"));
    for (int32_t pos = 0; pos < 4; ++pos) {
        SCOPED_TRACE("row " + std::to_string(pos));
        const float x = 930.0f - 377.0f, y = 341.0f - 152.5f + 120.5f * float(pos);
        EXPECT_EQ(At(drawn, x - 20.0f, y + 2.0f), ColourOf("UI_Dodge_RoundResult_ArrowFrame.hip"));
        EXPECT_EQ(At(drawn, x + 10.0f, y + 2.0f), ColourOf("UI_Result_ArrowPlate.hip"));
        const std::string n = std::to_string(pos + 1);
        if (pos < 2) {
            EXPECT_EQ(At(drawn, x + 179.0f - 25.0f, y + 3.5f), ColourOf("UI_Dodgball_PlayerNumbre" + n + "P.hip"));
            EXPECT_EQ(At(drawn, x + 361.0f - 80.0f, y + 3.5f), ColourOf("UI_Dodgball_Name" + n + "P.hip"));
        }
        if (pos == 0) {
            EXPECT_EQ(At(drawn, x + 110.0f, y), ColourOf("UI_Dodgball_Rank2nd.hip")) << "settled on rank 2";
            EXPECT_EQ(At(drawn, x + 377.0f + 358.0f * 0.6666667f, y + 3.0f), ColourOf("UI_Dodgball_Score_5.hip"));
            EXPECT_EQ(At(drawn, x + 377.0f + 420.0f * 0.6666667f, y + 3.0f), ColourOf("UI_Dodgball_Score_0.hip"));
            EXPECT_EQ(At(drawn, x + 377.0f + 234.0f * 0.6666667f, y + 3.0f), ColourOf("UI_Dodgeball_Score1P.hip"))
                << "no leading zeros";
        } else {
            EXPECT_EQ(At(drawn, x + 109.0f, y - 3.0f), ColourOf("UI_Dodge_RoundResult_Rank_02.hip"));
            EXPECT_EQ(At(drawn, x + 378.0f + 234.0f * 0.6666667f, y - 3.0f),
                      ColourOf("UI_Dodge_RoundResult_Score_02.hip"));
        }
    }
}

TEST_F(EventBannersScreenshot, ADamageNumberInTheDamageFont)
{
    // The damage font in scene font slot 0 on a sheet of coloured cells.
    FontManager::GetInstance()->ClearText();
    VANTO_CFontFactory_Cockpit factory(0);
    ASSERT_TRUE(GAME_CETCManager::GetInstance().RegistFont(0, &factory, 0));
    int32_t handle = -1;
    ASSERT_TRUE(GAME_CETCManager::GetInstance().GetSceneFont(0, &handle));
    QX_CFontBase* font = FontManager::GetInstance()->GetFont(handle);
    ASSERT_NE(font, nullptr);
    font->m_textureHandle = AddImage(128, 64, [](int32_t x, int32_t y) {
        return x < 120 ? CellColour((y / 24) * 5 + x / 24) : 0u;
    });
    game_EventItemDamage* number = Make<game_EventItemDamage>(9, 2);
    ASSERT_NE(number, nullptr);
    number->SetValue(-12700);
    for (int32_t i = 0; i < 20; ++i)
        events.Update();
    ASSERT_STREQ(number->text, "12");
    number->block.entry.x = 640.0f, number->block.entry.y = 360.0f;
    const gpu::Image drawn = Draw("banner-damage");
    // "12" twice the font's size, centred on the point: the two digits' cells side by side.
    uint32_t one = 0, two = 0, oneX = 0, twoX = 0;
    for (uint32_t y = 440; y < 640; ++y)
        for (uint32_t x = 760; x < 1160; ++x) {
            const uint32_t p = drawn.Pixel(x, y);
            if (p == CellColour(1))
                ++one, oneX += x;
            if (p == CellColour(2))
                ++two, twoX += x;
        }
    ASSERT_GT(one, 200u) << "digit 1's cell";
    ASSERT_GT(two, 200u) << "digit 2's cell";
    EXPECT_LT(oneX / one, 960u) << "1 left of the point";
    EXPECT_GT(twoX / two, 960u) << "2 right of it";
    EXPECT_EQ(drawn.Pixel(960, 200), hud_pictures::kBackground);
}

} // namespace
