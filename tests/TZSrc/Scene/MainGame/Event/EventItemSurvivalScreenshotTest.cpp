// The survival run's floor, an overhead text and an enemy's HP gauge drawn on OpenGL as the
// event-item table steps and draws them, seen through a flat camera (a world unit is 80
// screen units, the view not turned). The floor's image and the gauge's white are solid
// squares, the text's font a sheet of white cells, so that each piece is known by its colour:
// the floor's colour, the gauge's black, white and red bars, the text's green fill in its
// white outline.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFontBase.h"
#include "TZSrc/Scene/MainGame/Event/EventItemSurvival.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "formats2d/AtfWriter.h"
#include "../Hud/HudPictures.h"

namespace {

namespace gpu = plat::gpu;
using hud_pictures::ColourOf;

// World (x, y) to the screen's 0..1: the origin in the middle, 80 screen units a world unit.
class FlatCamera : public game_MainCameraManager {
public:
    bool WorldToScreen(const float world[3], float screen[3]) const override
    {
        screen[0] = 0.5f + world[0] * 80.0f / 1280.0f;
        screen[1] = 0.5f - world[1] * 80.0f / 720.0f;
        screen[2] = 0.5f;
        return true;
    }
    void TransformToView(const float in[3], float out[3]) const override
    {
        for (int32_t k = 0; k < 3; ++k)
            out[k] = in[k];
    }
};

class EventSurvivalScreenshot : public hud_pictures::HudTextScreenshotSuite {
protected:
    void SetUp() override
    {
        HudScreenshotSuite::SetUp();
        if (HasFatalFailure())
            return;
        events.SetManagers(nullptr, &camera);
        RegisterSolid("kivtan_floor.hip", 64, 64);
        RegisterSolid("cmn_white.hip", 64, 64, 0xFFFFFFFFu);
        // The survival texts' table: one id, its font the damage font on white cells.
        TextTableManager::GetInstance()->Init(4);
        bytes = formats2d_tools::WriteAtf({{"DUNEX_GetExp", u"EXP +^d;"}});
        QX_CText_ATFFactory tables;
        ASSERT_TRUE(TextTableManager::GetInstance()->AddItem(&tables, &table));
        auto* atf = static_cast<QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(table));
        atf->Bind(bytes.data(), uint32_t(bytes.size()));
        ASSERT_TRUE(atf->IsBound());
        VANTO_CFontFactory_Cockpit fonts(0);
        int32_t font = -1;
        ASSERT_TRUE(FontManager::GetInstance()->AddFont(&fonts, &font));
        QX_CFontBase* base = FontManager::GetInstance()->GetFont(font);
        ASSERT_NE(base, nullptr);
        base->m_textureHandle = AddImage(128, 64, [](int32_t x, int32_t) { return x < 120 ? 0xFFFFFFFFu : 0u; });
        atf->m_fontHandle = font;
        SetHudTextTable(table);
    }
    void ResetPicture() override
    {
        events.Release();
        SetHudTextTable(-1);
        FontManager::GetInstance()->ClearText();
        TextTableManager::GetInstance()->Init(4);
    }
    template <typename T> T* Make(int32_t type, float x, float y)
    {
        const float at[3] = {x, y, 0.0f};
        return dynamic_cast<T*>(events.CreateEventItem(type, 0, at, 0, 0));
    }
    // The colour at a point of the 1280 x 720 screen.
    static uint32_t At(const gpu::Image& drawn, float x, float y)
    {
        return drawn.Pixel(uint32_t(x * 1.5f), uint32_t(y * 1.5f));
    }

    FlatCamera camera;
    game_EventManager events;
    std::vector<uint8_t> bytes;
    int32_t table = -1;
};

TEST_F(EventSurvivalScreenshot, AFloorWithAnOverheadTextAndAnHpGauge)
{
    // The floor 4 by 2 units about (0, -2): leaned back, it shows 640 wide and 2 x 2 x
    // |cos(-2.042)| x 80 = 145 high about y 520.
    auto* floor = Make<game_EventItemKivtanFloor>(15, 0.0f, -2.0f);
    ASSERT_NE(floor, nullptr);
    ASSERT_TRUE(floor->AttachTexture(0, "kivtan_floor.hip", nullptr));
    floor->SetDrawScale(4.0f, 2.0f);
    floor->BuildQuad();
    // An enemy's gauge at (3, 1): screen (880, 280), hit from 800 to 300.
    auto* gauge = Make<game_EventItemKivtanHPGauge>(17, 3.0f, 1.0f);
    ASSERT_NE(gauge, nullptr);
    gauge->SetHP(800, 800);
    gauge->SetHP(300, 800);
    // An experience text rising over (-3, 0).
    auto* texts = Make<game_EventItemKivtanOverheadText>(16, -3.0f, 0.0f);
    ASSERT_NE(texts, nullptr);
    texts->PushText(0, 10);
    // Seven frames: the trail held five, then two steps of 50 (800 -> 700); the text at
    // alpha 178 on its way up.
    for (int32_t i = 0; i < 7; ++i)
        events.Update();
    ASSERT_FLOAT_EQ(gauge->trail, 700.0f);
    const gpu::Image drawn = Picture("survival-floor", [this] { events.Draw(); });

    const uint32_t floorColour = ColourOf("kivtan_floor.hip");
    const float floorHalf = 2.0f * 0.4539905f * 80.0f;
    for (const float x : {330.0f, 640.0f, 950.0f})
        EXPECT_EQ(At(drawn, x, 520.0f), floorColour) << x;
    EXPECT_EQ(At(drawn, 640.0f, 520.0f - floorHalf + 4.0f), floorColour) << "its far edge";
    EXPECT_EQ(At(drawn, 640.0f, 520.0f - floorHalf - 4.0f), hud_pictures::kBackground);
    EXPECT_EQ(At(drawn, 310.0f, 520.0f), hud_pictures::kBackground) << "640 wide, no more";

    // The gauge: 66.7 wide from 33.3 left of its point, 10.7 high below it; red to 300 of
    // 800, the trail's white to 700, black to the end.
    const float gx = 880.0f - 33.33335f, gy = 280.0f + 5.0f;
    EXPECT_EQ(At(drawn, gx + 12.0f, gy), 0xFFFF0000u) << "what is left";
    EXPECT_EQ(At(drawn, gx + 45.0f, gy), 0xFFFFFFFFu) << "the trail";
    EXPECT_EQ(At(drawn, gx + 63.0f, gy), 0xFF000000u) << "what was lost before";
    EXPECT_EQ(At(drawn, gx + 70.0f, gy), hud_pictures::kBackground);
    EXPECT_EQ(At(drawn, gx + 30.0f, gy + 9.0f), hud_pictures::kBackground) << "10.7 high";

    // The text: green fill in a white outline, above its point (-3, 0) = screen (400, 360)
    // and clear of the floor.
    uint32_t green = 0, white = 0;
    float greenY = 0.0f;
    for (uint32_t y = 0; y < uint32_t(360 * 1.5f); ++y)
        for (uint32_t x = uint32_t(250 * 1.5f); x < uint32_t(560 * 1.5f); ++x) {
            const uint32_t p = drawn.Pixel(x, y);
            const uint32_t r = (p >> 16) & 0xFFu, g = (p >> 8) & 0xFFu, b = p & 0xFFu;
            if (g > 100 && g > r + 60 && g > b + 40)
                ++green, greenY += float(y);
            if (r > 200 && g > 200 && b > 200)
                ++white;
        }
    ASSERT_GT(green, 300u) << "the fill";
    EXPECT_GT(white, 100u) << "the outline";
    EXPECT_LT(greenY / float(green) / 1.5f, 360.0f - 80.0f) << "risen more than a unit over its point";
}

} // namespace
