// The HUD companions drawn on OpenGL from the test content's match script (maingame.fls with
// its parts) as the HUD controller makes them: a skill cut-in, point pop-ups rising over a
// plate, buff icons in a player's group, the Basket goal display with the go arrow, the
// intro's name plates one by one and a result layout. Every image is a solid square of its
// own colour at the size it shows, so that the expected pixels are painted in code.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterCutin.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudCompanionAccess.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"
#include "content/TestContent.h"
#include "scene/ScriptCompiler.h"
#include "support/CharacterRig.h"
#include "support/ScreenshotSuite.h"
#include "support/SourcePaths.h"
#include "HudPictures.h"

namespace {

namespace gpu = plat::gpu;

using hud_pictures::kBackground;

using hud_pictures::ColourOf;

// Read by the goalPoints lookup of the Basket test, a lambda that captures nothing, so the value
// it answers with has to live outside the test body.
int32_t g_goalPoints = 0;

// A ball that player 0 holds for as long as it exists, so the go arrow has a possession to
// announce. Kind 12 is a normal ball, with no multiplier font.
class FakeBall : public gameItem {
public:
    void SetActive(int32_t) override {}
    int32_t GetKind() const override { return 12; }
    bool IsHeld() const override { return true; }
    int32_t GetOwnerPlayer() const override { return 0; }
};

// Each test calls Start for its match type and images, steers the rig or the HUD, runs Frames and
// then checks colours in the drawn picture. The HUD, the script manager and the match hub are
// process-wide objects, so whatever a test puts into them has to be taken out again.
class HudCompanionsScreenshot : public hud_pictures::HudScreenshotSuite {
protected:
    // Takes down what Start and a test installed. savedSequence means something only once Start
    // has made a rig, so the hub is left alone when there is none.
    void ResetPicture() override
    {
        MainGameHud::GetInstance().RemoveAll();
        hud_companion::SetBasketLookups({});
        if (rig != nullptr)
            game_MainGameCommon::GetInstance()->SetSequenceManager(savedSequence);
    }

    // A match of that type whose HUD is on, the content's script and the named images.
    void Start(int32_t type, const std::vector<std::string>& images)
    {
        // A fatal assertion inside MakeRig returns from MakeRig only, so the failure is looked up
        // here before the rig is used.
        MakeRig(type);
        if (HasFatalFailure())
            return;
        // Kept before it is overwritten, so that ResetPicture can give the hub its former sequence
        // back; the rig's own sequence goes away with the rig.
        savedSequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
        game_MainGameCommon::GetInstance()->SetSequenceManager(&rig->sequence);
        game_MainGameCommon::GetInstance()->SetGameType(type);
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        // Emptied first, because the script table and the textures of this test are put in below.
        m.Clear();
        std::string text, why;
        ASSERT_TRUE(content_tools::ReadSceneSource(test_support::SourceDir() + "/content/test/src/scene/maingame.fls",
                                                   &text, &why))
            << why;
        scene_tools::Script script;
        ASSERT_TRUE(scene_tools::CompileScript(text, "maingame.fls", script, &why)) << why;
        // SetData is handed a bare pointer and a size. Keeping the bytes in the fixture leaves
        // that pointer valid for the whole test, past the end of this method.
        bytes = scene_tools::WriteScript(script);
        ASSERT_TRUE(m.GetScriptTable(0).SetData(bytes.data(), uint32_t(bytes.size()), &why)) << why;
        // The textures go in before the HUD is reset, so that they are already registered when the
        // HUD starts its match.
        Register(images);
        MainGameHud::GetInstance().Reset();
    }

    // The images at the size they show: the scripts' own at their size, those the display
    // commands show (buff texts and icons, badges, faces) at two thirds of the archive's.
    void Register(const std::vector<std::string>& wanted)
    {
        struct Size {
            int32_t w, h;
        };
        std::vector<std::pair<std::string, Size>> images;
        for (const char* file : {"maingame_companion_images.json", "maingame_hud_images.json"}) {
            std::ifstream in(test_support::SourceDir() + "/content/test/src/ui/" + file);
            const nlohmann::json source = nlohmann::json::parse(in);
            for (const nlohmann::json& image : source.at("Images")) {
                const std::string name = image.at("Name").get<std::string>();
                bool take = false;
                // The two files list more images than a test shows. Only names asked for get a
                // texture, and a name found in neither file is passed over here and shows up later
                // as a wrong colour.
                for (const std::string& w : wanted)
                    take = take || w == name;
                if (!take)
                    continue;
                const int32_t w = image.at("Width").get<int32_t>(), h = image.at("Height").get<int32_t>();
                // All of the HUD file counts as shown by commands; from the companion file only
                // the names with one of these prefixes do. rfind with position 0 matches at the
                // start of the name alone.
                const bool shownByCommand = std::string(file) == "maingame_hud_images.json" ||
                                            name.rfind("font_", 0) == 0 || name.rfind("UI_Buff_", 0) == 0 ||
                                            name.rfind("UI_Debuff_", 0) == 0;
                // Digit sheets keep their full size even when they come from the HUD file.
                const bool sheet = name.rfind("num_", 0) == 0;
                // The multiplication comes first, so the whole-number division loses less than one
                // pixel: 96 gives 64, 100 gives 66.
                images.push_back({name, shownByCommand && !sheet ? Size{w * 2 / 3, h * 2 / 3} : Size{w, h}});
            }
        }
        // The faces are not taken from the two files: a wanted one is added at a fixed 64 x 64.
        for (const char* code : {"amber", "basil", "cobalt", "dune"}) {
            const std::string face = std::string("cmn_icon_a_") + code + ".hip";
            for (const std::string& w : wanted)
                if (w == face)
                    images.push_back({face, {64, 64}});
        }
        for (const auto& [name, size] : images) {
            // The colour follows from the name alone, so ExpectShows can work out the same colour
            // later without any record of the handles.
            const uint32_t colour = ColourOf(name);
            const int32_t handle = AddImage(size.w, size.h, [colour](int32_t, int32_t) { return colour; });
            GAME_CETCManager::GetInstance().RegistTexture(name.c_str(), handle, 0, -1, 0);
        }
        // Loaded after the loop above, since the table says which buff icons have an image and so
        // depends on the registered names.
        MainGameHud::GetInstance().LoadBuffIconTable();
    }

    // One frame is the HUD's update followed by a step of the script objects. In this order an
    // object the HUD makes already runs its script in the frame it was made in.
    static void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            MainGameHud::GetInstance().Update();
            GAME_CETCManager::GetInstance().UpdateObjects(0);
        }
    }

    gpu::Image Draw(const char* name) { return DrawHud(name); }

    // The drawn picture shows that image's colour around the design point (x, y): at it and
    // 6 units to each side.
    static void ExpectShows(const gpu::Image& drawn, float x, float y, const char* image)
    {
        // The centre and the four ends of a cross. A picture that is shifted or too small by a few
        // units misses at least one of them when the point is chosen near its edge.
        const float d[5][2] = {{0, 0}, {-6, 0}, {6, 0}, {0, -6}, {0, 6}};
        for (const auto& o : d) {
            const float px = x + o[0], py = y + o[1];
            // Checked before the conversion to unsigned below, where a negative coordinate would
            // have no valid value. The assertion leaves this helper only, so the calling test goes
            // on with its next check.
            ASSERT_TRUE(px >= 0 && py >= 0 && px < float(kWidth) && py < float(kHeight)) << image;
            EXPECT_EQ(drawn.Pixel(uint32_t(px), uint32_t(py)), ColourOf(image)) << image << " at " << px << ", " << py;
        }
    }
    // Samples a single point and does no range check, so callers pass points inside the picture.
    static void ExpectClear(const gpu::Image& drawn, float x, float y)
    {
        EXPECT_EQ(drawn.Pixel(uint32_t(x), uint32_t(y)), kBackground) << "at " << x << ", " << y;
    }

    // The sequence the hub had before Start; ResetPicture puts it back.
    MainGameSequenceManager* savedSequence = nullptr;
    std::vector<uint8_t> bytes;
};

TEST_F(HudCompanionsScreenshot, ASkillCutInAcrossTheScreen)
{
    Start(kGameTypeRun, {"UI_SkillCutin_Band.hip", "UI_SkillCutin_Frame.hip", "cmn_icon_a_basil.hip"});
    RaiseCutinRequest(*rig->Character(1));
    Frames(3);
    const gpu::Image drawn = Draw("companion-cutin");
    // The band (640 x 80 scaled 2 x 1.5, 1920 x 180 around (960, 420)), the frame 480 to the
    // left and the face in it; nothing above or below the band.
    ExpectShows(drawn, 1500, 350, "UI_SkillCutin_Band.hip");
    // The band covers x 0 to 1920 and y 330 to 510, so the rows 350 and 480 lie inside with their
    // 6 units to spare, while 300 and 540 below are 30 units outside.
    ExpectShows(drawn, 200, 480, "UI_SkillCutin_Band.hip");
    ExpectShows(drawn, 360, 420, "UI_SkillCutin_Frame.hip");
    ExpectShows(drawn, 500, 440, "cmn_icon_a_basil.hip");
    ExpectClear(drawn, 960, 300);
    ExpectClear(drawn, 960, 540);
}

TEST_F(HudCompanionsScreenshot, TheSpecialBallBannerAcrossTheUpperMiddle)
{
    Start(kGameTypeRedorore, {"UI_Dodge_SpecialBall.hip"});
    MainGameHud::GetInstance().ShowSpecialBallBanner();
    Frames(3);
    const gpu::Image drawn = Draw("companion-special-ball");
    // The label (480 x 96, 720 x 144 around (960, 330)) to its corners; nothing beside or
    // below it.
    ExpectShows(drawn, 960, 330, "UI_Dodge_SpecialBall.hip");
    // The label covers x 600 to 1320 and y 258 to 402. This sample reaches to (604, 259) and the
    // next one to (1316, 401), so both fail if the label is off by a few units.
    ExpectShows(drawn, 610, 265, "UI_Dodge_SpecialBall.hip");
    ExpectShows(drawn, 1310, 395, "UI_Dodge_SpecialBall.hip");
    ExpectClear(drawn, 580, 330);
    ExpectClear(drawn, 1340, 330);
    ExpectClear(drawn, 960, 420);
}

TEST_F(HudCompanionsScreenshot, PointPopupsRiseOverThePlate)
{
    Start(kGameTypeRedorore,
          {"UI_StaminaPlate_Dodge.hip", "UI_StaminaBar.hip", "num_score.hip", "font_pts_p.hip", "font_niceposition.hip"});
    MainGameHud& hud = MainGameHud::GetInstance();
    // The rig's camera shows the world's (x, -y) as the screen's 0..1: the plate (1.35 above
    // the feet) at (960, 648).
    gameCharacter* c = rig->Character(0);
    // x 0.5 of 1920 is 960. The plate's height is -1.95 + 1.35 = -0.6, shown as 0.6 of 1080, which
    // is 648.
    c->SetPosition(CharacterVec3{0.5f, -1.95f, 0.0f});
    rig->sequence.subPhase = 5;
    hud.entryMain.request = 1;
    // The pop-ups hang on the plate, so the plate needs a frame of its own before the first score.
    // The two scores then come in separate frames, which gives two pop-ups.
    Frames(1);
    c->AddScoreDirect(20);
    Frames(1);
    c->AddScoreDirect(5);
    Frames(2);
    GAME_CETCObjParam* plate = hud.playerPlate[0].Live();
    ASSERT_NE(plate, nullptr);
    EXPECT_FLOAT_EQ(plate->position[0], 960.0f);
    EXPECT_FLOAT_EQ(plate->position[1], 648.0f);
    const gpu::Image drawn = Draw("companion-popups");
    ExpectShows(drawn, 960, 648, "UI_StaminaBar.hip");
    ExpectShows(drawn, 960 - 80, 648, "UI_StaminaPlate_Dodge.hip");
    // The two pop-ups' words: the newer 85 above the plate, the older 40 higher still.
    int32_t top = 0, bottom = 0;
    // Looks for the word's colour row by row from the top: top keeps the first row that has it,
    // bottom the last. Row 0 doubles as nothing found, which the check after the loop catches.
    for (int32_t y = 0; y < 648; ++y)
        for (int32_t x = 800; x < 1200; ++x)
            if (drawn.Pixel(uint32_t(x), uint32_t(y)) == ColourOf("font_pts_p.hip")) {
                top = top == 0 ? y : top;
                bottom = y;
            }
    EXPECT_GT(top, 0);
    // The pop-ups sit 40 apart, and the word itself has to add at least 30 rows. A single word, or
    // two on the same spot, would give too small a span.
    EXPECT_GE(bottom - top, 40 + 30) << "two words, 40 apart";
    EXPECT_LT(bottom, 648 - 40);
}

TEST_F(HudCompanionsScreenshot, BuffIconsInARowOverTheGroup)
{
    Start(kGameTypeRun, {"UI_Buff_StatusUp_Speed.hip", "UI_Buff_AutoCatch.hip", "UI_Debuff_Slow.hip"});
    MainGameHud& hud = MainGameHud::GetInstance();
    // The group is made here and handed to the HUD, at a known place, because the icon row is laid
    // out from the player's group.
    GAME_CETCObjParam* group = GAME_CETCManager::GetInstance().CreateObjectByName("VANTO_MainGameLive", 0, 0);
    ASSERT_NE(group, nullptr);
    group->position[0] = 600.0f;
    group->position[1] = 900.0f;
    hud.playerGroup[0] = group;
    hud.entryMain.request = 1;
    gameCharacter* c = rig->Character(0);
    c->GetLogic()->AddBuff(kBuffSpeedShoes, 600, 0, 0, 0);
    c->GetLogic()->AddBuff(kBuffAutoCatchGlove, 600, 0, 0, 0);
    c->GetLogic()->AddDebuff(kDebuffMud, 600, 0, 0);
    Frames(2);
    ASSERT_EQ(hud.buffIcons[0].size(), 3u);
    GAME_CETCObjParam* icons[3];
    for (int32_t i = 0; i < 3; ++i) {
        icons[i] = hud.buffIcons[0][size_t(i)].slot.Live();
        ASSERT_NE(icons[i], nullptr);
    }
    const gpu::Image drawn = Draw("companion-buff-icons");
    // In kind order, buffs before debuffs, left to right.
    const char* const names[3] = {"UI_Buff_StatusUp_Speed.hip", "UI_Buff_AutoCatch.hip", "UI_Debuff_Slow.hip"};
    // An icon's place on the screen is its own position plus its offset in the row, so the samples
    // follow the layout and the order is checked separately below.
    for (int32_t i = 0; i < 3; ++i)
        ExpectShows(drawn, icons[i]->position[0] + icons[i]->offset[0], icons[i]->position[1] + icons[i]->offset[1],
                    names[i]);
    EXPECT_LT(icons[0]->offset[0], icons[1]->offset[0]);
    EXPECT_LT(icons[1]->offset[0], icons[2]->offset[0]);
}

TEST_F(HudCompanionsScreenshot, BasketGoalScoreAndGoArrow)
{
    Start(kGameTypeBasket, {"UI_GoalScore_Base.hip", "font_nice.hip", "UI_GoArrow_Right.hip", "num_score.hip"});
    hud_companion::BasketLookups lookups;
    // Only player 0 ever has goal points, so one goal display appears.
    lookups.goalPoints = [](const gameCharacter& c) { return c.GetPlayerIndex() == 0 ? g_goalPoints : 0; };
    hud_companion::SetBasketLookups(lookups);
    FakeBall ball;
    // The ball is a local object. The sequence must let go of it before the test ends, which is
    // done right after the drawing and ahead of the checks.
    rig->sequence.ball = &ball;
    rig->sequence.sideFlag = true;
    MainGameHud::GetInstance().entryMain.request = 1;
    // Three points in one rise are enough for the first praise; the second one comes at four.
    g_goalPoints = 3;
    Frames(2);
    const gpu::Image drawn = Draw("companion-basket-goal");
    rig->sequence.ball = nullptr;
    ExpectShows(drawn, 720, 330, "UI_GoalScore_Base.hip");
    ExpectShows(drawn, 1620, 540, "UI_GoArrow_Right.hip");
    ExpectShows(drawn, 960, 150, "font_nice.hip");
    // With sideFlag set the arrow points right, so its mirrored place on the left has to stay
    // empty.
    ExpectClear(drawn, 300, 540);
}

TEST_F(HudCompanionsScreenshot, IntroPlatesOneByOne)
{
    Start(kGameTypeRun, {"UI_IntroNamePlate.hip"});
    // Sub-phase 3 is the intro, the time in which the name plates are up.
    rig->sequence.subPhase = 3;
    for (int32_t counter = 0; counter < 4; ++counter) {
        rig->sequence.designated = counter;
        Frames(1);
        const gpu::Image drawn = Draw(("companion-intro-" + std::to_string(counter + 1)).c_str());
        for (int32_t k = 0; k < 4; ++k) {
            // Four plates stand at 240, 720, 1200 and 1680. The samples lie 150 to the right of
            // these, the last one at 1830.
            const float x = 240.0f + 480.0f * float(k);
            if (k <= counter)
                ExpectShows(drawn, x + 150, 740, "UI_IntroNamePlate.hip");
            else
                ExpectClear(drawn, x + 150, 740);
        }
    }
}

TEST_F(HudCompanionsScreenshot, AResultLayoutOfThreeWinners)
{
    Start(kGameTypeRun, {"UI_ResultDecoNumber.hip", "UI_ResultSideIcon.hip"});
    hud_companion::SequenceLookups lookups;
    // Marks players 0, 2 and 3 as winners and leaves player 1 out, which fits the result value of
    // 3 below.
    lookups.resultSummary = [](int32_t out[4]) { out[0] = out[2] = out[3] = 1; };
    hud_companion::SetSequenceLookups(lookups);
    struct Three : chara_test::FakeSequence {
        int32_t GetResultValue() const override { return 3; }
    } sequence;
    // Takes the place of the rig's sequence for this layout only. It is a local object, so the
    // rig's is put back before the checks.
    game_MainGameCommon::GetInstance()->SetSequenceManager(&sequence);
    MainGameHud::GetInstance().ShowResultLayout();
    Frames(2);
    const gpu::Image drawn = Draw("companion-result-layout");
    game_MainGameCommon::GetInstance()->SetSequenceManager(&rig->sequence);
    // ResetPicture clears the Basket lookups but not these, so the test takes its own out.
    hud_companion::SetSequenceLookups({});
    // Three decoration numbers with their fine adjustment, three side icons.
    for (const auto& d : {std::pair{610.0f, 300.0f}, std::pair{355.0f, 880.0f}, std::pair{810.0f, 880.0f}})
        ExpectShows(drawn, d.first, d.second, "UI_ResultDecoNumber.hip");
    // Not all samples are the icons' own positions: the first is placed at y 35 and sampled at 60,
    // the third at y 511 and sampled at 560.
    for (const auto& i : {std::pair{268.0f, 60.0f}, std::pair{55.0f, 511.0f}, std::pair{530.0f, 560.0f}})
        ExpectShows(drawn, i.first, i.second, "UI_ResultSideIcon.hip");
}

} // namespace
