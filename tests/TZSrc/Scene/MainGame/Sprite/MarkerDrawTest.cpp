// The dodgeball's countdown digit over a character in its special state, drawn from the
// scene's texture tables.
#include "SpriteTestSupport.h"

#include <cmath>

#include "../../../Character/CharacterMoveFixture.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Sprite/TargetMarkers.h"

namespace {

using namespace sprite_test;

// Each test here needs a character and a renderer at once. The character comes from the base
// fixture, the renderer from a RenderStage member. Markers() records into that stage's command
// buffer and takes the commands out again, so a test can call it repeatedly and count the result
// of each call by itself.
class MarkerDrawTest : public chara_test::CharacterMoveTest {
protected:
    void SetUp() override
    {
        CharacterMoveTest::SetUp();
        Make();
        stage_ = std::make_unique<RenderStage>();
        // The texture table is a singleton that outlives a test, so it is emptied before the
        // digits go in and again in TearDown(). It is filled only after the stage exists, because
        // AddList needs the stage's texture table.
        GAME_CETCManager::GetInstance().Clear();
        for (const char* name : {"font_1.hip", "font_2.hip", "font_3.hip"}) {
            // The handles go in as 1, 2, 3, so digit n is digits_[n - 1]. The image is not square,
            // so a swap of width and height would show in the corners.
            digits_.push_back(AddList(64, 64, {{40, 60}}));
            GAME_CETCManager::GetInstance().RegistTexture(name, digits_.back(), 0, -1, 0);
        }
        hub_.camera.scale = 0.25f;   // the character stands inside the screen
        // The game type and the holding status are both needed for a digit. Setting them here lets
        // a test take one away at a time.
        gameType.Set(kGameTypeRedorore);
        Work().status |= kStatusHolding;
        Work().position = CharacterVec3{1.0f, 0.0f, 0.0f};
    }
    void TearDown() override
    {
        GAME_CETCManager::GetInstance().Clear();
        stage_.reset();
        CharacterMoveTest::TearDown();
    }
    std::vector<RecordedCommand> Markers()
    {
        // The two 0.5 values are the anchor as fractions of the screen, which is pixel (640, 360)
        // of the 1280 x 720 virtual screen.
        DrawCharacterMarkers(&character_, 0.5f, 0.5f);
        return TakeCommands();
    }

    // Held by pointer because the constructor does the renderer's set-up, which has to wait until
    // the base SetUp() has run.
    std::unique_ptr<RenderStage> stage_;
    std::vector<int32_t> digits_;
};

TEST_F(MarkerDrawTest, TheLastThreeSecondsShowThreeTwoOne)
{
    // Both ends of each 60-count span: a counter below 180 shows counter / 60 + 1, so 119 gives 1
    // + 1 = 2 and 120 gives 2 + 1 = 3. From 180 up nothing is recorded.
    const struct {
        int32_t counter;
        int digit;   // 0: none
    } cases[] = {{179, 3}, {120, 3}, {119, 2}, {60, 2}, {59, 1}, {0, 1}, {180, 0}, {500, 0}};
    for (const auto& c : cases) {
        Work().specialCounter = c.counter;
        const auto cmds = Markers();
        if (c.digit == 0) {
            EXPECT_TRUE(cmds.empty()) << c.counter;
            continue;
        }
        ASSERT_EQ(cmds.size(), 1u) << c.counter;
        const RC_ScreenSprite s = cmds[0].As<RC_ScreenSprite>();
        EXPECT_EQ(s.head.texture, uint32_t(digits_[size_t(c.digit - 1)])) << c.counter;
        EXPECT_EQ(s.head.layer, uint32_t(kSpriteLayerMarker));
        EXPECT_EQ(s.head.colour0, 0xFFFFFFFFu);
        // A quarter of the 40 x 60 image, centred on the plate point.
        EXPECT_NEAR(s.corners[2] - s.corners[0], 10.0f, 1e-3f) << c.counter;
        // The corners are x, y pairs, so 1 and 5 are the heights of the first and third corner: 60
        // x 0.25 = 15.
        EXPECT_NEAR(s.corners[5] - s.corners[1], 15.0f, 1e-3f) << c.counter;
    }
}

TEST_F(MarkerDrawTest, TheDigitStandsOverThePlatePoint)
{
    Work().specialCounter = 10;
    const auto cmds = Markers();
    ASSERT_EQ(cmds.size(), 1u);
    const RC_ScreenSprite s = cmds[0].As<RC_ScreenSprite>();
    // The plate point: 1.35 above the position through the match camera, in HUD pixels.
    float plate[3];
    ASSERT_TRUE(character_.GetScreenPosition(plate, 0.0f, 1.35f));
    // 1920 and 1080 times 0.666667 give 1280 and 720. A plate point at the screen's centre (0.5,
    // 0.5) would therefore put the digit at about (634, 334.67).
    const float x = plate[0] * 1920.0f * 0.666667f - 6.000003f, y = plate[1] * 1080.0f * 0.666667f - 25.333345f;
    EXPECT_NEAR((s.corners[0] + s.corners[2]) / 2, x, 1e-2f);
    EXPECT_NEAR((s.corners[1] + s.corners[5]) / 2, y, 1e-2f);
}

TEST_F(MarkerDrawTest, NothingOutsideDodgeballOrTheSpecialState)
{
    // This counter would show a 1, so an empty result comes from the condition being tested.
    Work().specialCounter = 10;
    gameType.Set(kGameTypeRun);
    EXPECT_TRUE(Markers().empty());
    gameType.Set(kGameTypeRedorore);
    Work().status &= ~kStatusHolding;
    EXPECT_TRUE(Markers().empty());
    // A digit the scene tables do not hold is not drawn.
    Work().status |= kStatusHolding;
    GAME_CETCManager::GetInstance().Clear();
    EXPECT_TRUE(Markers().empty());
}

TEST_F(MarkerDrawTest, ABallAimedAtTheCharacterBringsTheScopeAndTheMark)
{
    const int32_t scope = AddList(64, 64, {{40, 40}});
    const int32_t mark = AddList(64, 64, {{20, 20}});
    GAME_CETCManager::GetInstance().RegistTexture("UI_TargetScope.hip", scope, 0, -1, 0);
    GAME_CETCManager::GetInstance().RegistTexture("UI_TargetMark.hip", mark, 0, -1, 0);
    // With the digit off, the two commands counted below can only be the scope and the mark.
    Work().status &= ~kStatusHolding;   // no digit
    game_ItemManager items;
    items.Init();
    game_MainGameCommon::GetInstance()->SetItemManager(&items);
    auto* ball = static_cast<gameItemSlot*>(items.FindItemById(items.CreateItem(item_dodgeball, nullptr)));
    ASSERT_NE(ball, nullptr);
    ball->SetTarget(static_cast<int32_t>(character_.GetPlayerIndex()));
    ball->SetHolderByte(5);   // thrown by player 1, who has no character here: counter -1
    const auto cmds = Markers();
    // The hub holds a plain pointer to the local manager, so it is reset as soon as the markers
    // are recorded, ahead of the ASSERTs below, which leave the test when they fail.
    game_MainGameCommon::GetInstance()->SetItemManager(nullptr);
    ASSERT_EQ(cmds.size(), 2u);
    const RC_ScreenSprite s = cmds[0].As<RC_ScreenSprite>();
    const RC_ScreenSprite m = cmds[1].As<RC_ScreenSprite>();
    EXPECT_EQ(s.head.texture, uint32_t(scope));
    EXPECT_EQ(m.head.texture, uint32_t(mark));
    EXPECT_EQ(s.head.layer, uint32_t(kSpriteLayerMarker));
    // Before the aim counter runs (-1): the scope at 1.5, turned by (-1 mod 120) x 3 = -3
    // degrees about its centre, the mark small (0.8); both 44 pixels above the anchor.
    const float edge = std::hypot(s.corners[2] - s.corners[0], s.corners[3] - s.corners[1]);
    // 40 x 1.5 = 60. The length is taken along the edge because the scope is turned; its x extent
    // alone would be slightly shorter.
    EXPECT_NEAR(edge, 60.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(s.corners[3] - s.corners[1], s.corners[2] - s.corners[0]) * 180.0f / 3.14159265f, -3.0f,
                1e-3f);
    // The mean of the four corners is the centre whatever the turn.
    EXPECT_NEAR((s.corners[0] + s.corners[2] + s.corners[4] + s.corners[6]) / 4, 640.0f, 1e-3f);
    EXPECT_NEAR((s.corners[1] + s.corners[3] + s.corners[5] + s.corners[7]) / 4, 360.0f - 44.0f, 1e-3f);
    // 20 x 0.8 = 16, read straight from the x values because the mark is not turned.
    EXPECT_NEAR(m.corners[2] - m.corners[0], 16.0f, 1e-3f);
    EXPECT_NEAR((m.corners[1] + m.corners[5]) / 2, 360.0f - 44.0f, 1e-3f);
}

} // namespace
