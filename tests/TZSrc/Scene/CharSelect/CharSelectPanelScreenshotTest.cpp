// The member panel on the OpenGL device: in the fatigue-rise animation the arrow over the
// tiring member fades in along its path and the member's fatigue icon turns from its old
// level to the new one on frame 10; while choosing, the fatigue icons show only in an
// all-events series. Plain one-colour images stand for the screen's, registered by name;
// every other image of the panel is missing and skipped.
#include <gtest/gtest.h>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/LocalMatchMenu/LocalMatchMenuWork.h"
#include "TZSrc/Scene/CharSelect/CharSelectPlayerPanel.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"

namespace {

constexpr uint32_t kBackground = 0xFF203040u;
constexpr uint32_t kArrow = 0xFFE02020u;
constexpr uint32_t kOldLevel = 0xFF2040E0u;
constexpr uint32_t kNewLevel = 0xFF20C040u;
constexpr uint32_t kRested = 0xFFE0E020u;
constexpr float kOriginX = 100.0f, kOriginY = 100.0f;
constexpr float kUnit = 2.0f / 3.0f;
constexpr float kPixels = 1.5f;   // screen units to target pixels
constexpr int32_t kSize = 16;     // the images' size in screen units

class CharSelectPanelScreenshot : public test_support::GameScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        GAME_CETCManager::GetInstance().Clear();
        GetGameState()->Init();
        m_style = GetLocalMatchMenuWork().style;
        Register("Race_Down_00.hip", kArrow);
        Register("Race_StatusIcon_01.hip", kOldLevel);
        Register("Race_StatusIcon_04.hip", kNewLevel);
        Register("Race_StatusIcon_00.hip", kRested);
        // Player 0's team of five at a person's pad; member 2 has just played.
        for (int32_t j = 0; j < GameState::kMemberSlots; ++j)
            GetGameState()->GetTeamMember(0, j)->SetTeamRecord(j + 1, j == 0, j == 2 ? 4 : 0, true, false, false, 1);
        GetGameState()->currentEvent = 0;
        GetGameState()->eventRules[0].gameTypes[0] = 1;
    }
    void TearDown() override
    {
        GetLocalMatchMenuWork().style = m_style;
        GAME_CETCManager::GetInstance().Clear();
        GetGameState()->Init();
        ScreenshotSuite::TearDown();
    }
    static void Register(const char* name, uint32_t colour)
    {
        const int32_t handle = AddImage(kSize, kSize, [colour](int32_t, int32_t) { return colour; });
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
    }
    // The target pixel at the middle of an image drawn at a layout offset from the origin.
    static uint32_t Middle(const plat::gpu::Image& frame, float ox, float oy)
    {
        const float x = (kOriginX + ox * kUnit + kSize / 2.0f) * kPixels;
        const float y = (kOriginY + oy * kUnit + kSize / 2.0f) * kPixels;
        return frame.Pixel(uint32_t(x), uint32_t(y));
    }
    plat::gpu::Image Draw(CharSelectPlayerPanel& panel)
    {
        ClearScreen(0, 0, kBackground, 0x1000000);
        panel.Draw(kOriginX, kOriginY, 0.5f, 140);
        return DrawFrame();
    }
    static void ExpectNear(uint32_t actual, uint32_t expected, int32_t tolerance = 4)
    {
        for (int32_t shift : {0, 8, 16}) {
            const int32_t a = int32_t((actual >> shift) & 0xFF), e = int32_t((expected >> shift) & 0xFF);
            EXPECT_NEAR(a, e, tolerance) << std::hex << actual << " against " << expected;
        }
    }
    static uint32_t Blend(uint32_t over, uint32_t under, int32_t alpha)
    {
        uint32_t out = 0xFF000000u;
        for (int32_t shift : {0, 8, 16}) {
            const int32_t a = int32_t((over >> shift) & 0xFF), b = int32_t((under >> shift) & 0xFF);
            out |= uint32_t((a * alpha + b * (255 - alpha)) / 255) << shift;
        }
        return out;
    }

private:
    int32_t m_style = 0;
};

TEST_F(CharSelectPanelScreenshot, TheFatigueRiseFadesTheArrowInAndTurnsTheIcon)
{
    CharSelectChoice table;
    CharSelectPlayerPanel panel;
    panel.Initialize(0, nullptr, &table);
    panel.SetSlotAndPreviousAge(2, 1);   // member 2 tires from level 1
    panel.state = CharSelectPlayerPanel::kFatigueRise;

    // Frame 2: the first arrow a little over half way in (alpha 127), at y 114 -> 128 over
    // frames 0-10; the old level's icon over the member.
    panel.replayValues[0] = 2;
    plat::gpu::Image frame = Draw(panel);
    const float arrowX = 66.0f + 160.0f * 2, arrowY = -18.0f + 114.0f + 14.0f * 2.0f / 10.0f;
    ExpectNear(Middle(frame, arrowX, arrowY), Blend(kArrow, kBackground, 127));
    const float iconX = 13.0f + 140.0f + 160.0f * 2;
    ExpectNear(Middle(frame, iconX, 60), kOldLevel);
    // The rested members' icons stand beside it; the tiring one has none of its own.
    ExpectNear(Middle(frame, 153.0f + 160.0f * 1, 60), kRested);

    // Frame 12: the arrow fully in and lower, the icon at the new level.
    panel.replayValues[0] = 12;
    frame = Draw(panel);
    const float lowerY = -18.0f + 128.0f + 20.0f * 2.0f / 35.0f;
    ExpectNear(Middle(frame, arrowX, lowerY), kArrow);
    ExpectNear(Middle(frame, iconX, 60), kNewLevel);
}

TEST_F(CharSelectPanelScreenshot, WhileChoosingTheIconsShowOnlyInAnAllEventsSeries)
{
    CharSelectChoice table;
    CharSelectPlayerPanel panel;
    panel.Initialize(0, nullptr, &table);
    ASSERT_EQ(panel.state, CharSelectPlayerPanel::kChooseOne);
    GetLocalMatchMenuWork().style = LocalMatchMenuWork::kStyleOne;
    plat::gpu::Image frame = Draw(panel);
    ExpectNear(Middle(frame, 153.0f + 160.0f * 2, 60), kBackground);
    GetLocalMatchMenuWork().style = LocalMatchMenuWork::kStyleAll;
    frame = Draw(panel);
    ExpectNear(Middle(frame, 153.0f + 160.0f * 2, 60), kNewLevel);
    ExpectNear(Middle(frame, 153.0f + 160.0f * 1, 60), kRested);
}

} // namespace
