// The HUD's gauges and match progress displays drawn on OpenGL from the test content's match
// script (content/test/src/scene/maingame.fls) at a fixed match state of each game type: the
// players' stamina gauges (four rates, one below the colour's threshold) and skill icons;
// in the race the progress bar with its period markers, the lap word, the board's time and
// the start count; in the ball games and the eating race the clock; Basket's court marks
// and ball icons; the eating race's speed labels, digits and server or eater icons. Every
// image is a solid square of its own colour (white where a gauge colour tints it), and the
// number sheets a square of its own colour per cell, so that the expected pixels are
// painted in code: inside each piece the piece's colour, inside a digit its cell's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../ScriptedRule.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"
#include "support/CharacterRig.h"
#include "support/ScreenshotSuite.h"
#include "support/SourcePaths.h"
#include "HudPictures.h"
#include "../../TestSceneScript.h"

namespace {

namespace gpu = plat::gpu;
using hud_pictures::ColourOf;
using hud_pictures::Expect;

using hud_pictures::kBackground;
constexpr float kGroupX[4] = {312.0f, 744.0f, 1176.0f, 1608.0f};
constexpr uint32_t kStatusHoldsBall = 0x800000;

// The colour of cell `cell` of a number sheet.
uint32_t CellColour(const std::string& sheet, int32_t cell) { return ColourOf(sheet + "#" + std::to_string(cell)); }

uint32_t Modulate(uint32_t argb, uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (((argb >> 16) & 0xFFu) * r / 255u) << 16 | (((argb >> 8) & 0xFFu) * g / 255u) << 8 |
           ((argb & 0xFFu) * b / 255u);
}

bool IsSheet(const std::string& name) { return name == "num_time.hip" || name.rfind("Eater_SpeedNun_", 0) == 0; }

// The skill icon a character shows in the game type (the unknown skill's outside the table).
std::string SkillOf(int32_t type, const gameCharacter& c)
{
    const int32_t index = type == kGameTypeRedorore ? c.GetRole()
                          : type == kGameTypeBasket  ? c.GetCharaIndex()
                          : type == kGameTypeDidaz   ? c.GetServerSkill()
                                                     : c.GetRunSkillNo();
    const char* name = MainGame_CBase::SkillIconName(type, index);
    return name != nullptr ? std::string(name) + ".hip" : "Skill_Unknown.hip";
}

class HudGaugesScreenshot : public hud_pictures::HudScreenshotSuite {
protected:
    // The rig of the game type with the four players' stamina rates (player 3's below the
    // gauge colour's threshold of a quarter) and a rule of the clock's limit.
    void Prepare(int32_t type, int32_t timeLimit)
    {
        MakeRig(type, /*partners=*/true);
        if (HasFatalFailure())
            return;
        game_MainGameCommon::GetInstance()->SetGameType(type);
        script.timeLimit = timeLimit;
        MainGameSequenceState* state = rig->sequence.GetState();
        ASSERT_NE(state, nullptr);
        delete state->rule;
        state->rule = new sequence_test::ScriptedRule(script, log);
        const float wanted[4] = {0.8f, 0.5f, 0.3f, 0.125f};
        for (int32_t p = 0; p < 4; ++p) {
            gameCharacter* c = rig->Character(p);
            ASSERT_NE(c, nullptr);
            // The rate's maximum, read from the rate of a small amount.
            c->GetWork()->guts = 1000;
            ASSERT_GT(c->GetStaminaRate(), 0.0f);
            const float maximum = 1000.0f / c->GetStaminaRate();
            share[p] = wanted[p];
            c->GetWork()->guts = static_cast<int32_t>(std::lround(wanted[p] * maximum));
        }
    }

    // The script and images, then the entries, stepped three frames (the gauge table
    // refreshed before each) and drawn.
    gpu::Image Show(std::initializer_list<const char*> entries, const char* picture)
    {
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        m.Clear();
        LoadScript();
        RegisterImages();
        for (const char* entry : entries)
            EXPECT_NE(m.CreateObjectByName(entry, 0, 0), nullptr) << entry;
        for (int32_t i = 0; i < 3; ++i) {
            body->RefreshHud(i == 0 ? 1 : 0);
            body->gauges[0][MainGame_CBase::kProgressSlot] = progress;
            m.UpdateObjects(0);
        }
        for (int32_t p = 0; p < 4; ++p)
            EXPECT_NEAR(body->gauges[p][5], share[p], 0.002f) << "player " << p << "'s stamina rate";
        return DrawHud(picture);
    }

    void LoadScript() { scene_test::LoadSceneScript(bytes, "maingame.fls"); }

    // The images these entries show, at the size the game shows them (the archive's are one
    // and a half times that; the number sheets are read by cells and keep theirs).
    void RegisterImages()
    {
        std::ifstream in(test_support::SourceDir() + "/content/test/src/ui/maingame_hud_images.json");
        const nlohmann::json source = nlohmann::json::parse(in);
        const auto wanted = [](const std::string& name) {
            for (const char* prefix : {"UI_StaminaGauge", "RunSkill_", "BasketSkill_", "Exshot_", "ServerSkill_",
                                       "Skill_Unknown", "UI_RaceProgressBar", "UI_RacePeriodIcon", "UI_RP_",
                                       "UI_Run_Board_Time", "UI_CD_", "num_time", "UI_Bak_", "UI_BasketBall",
                                       "Eater_Speed", "UI_DidazIcon_"})
                if (name.rfind(prefix, 0) == 0)
                    return true;
            return false;
        };
        for (const nlohmann::json& image : source.at("Images")) {
            const std::string name = image.at("Name").get<std::string>();
            if (!wanted(name))
                continue;
            int32_t w = image.at("Width").get<int32_t>(), h = image.at("Height").get<int32_t>();
            int32_t handle = 0;
            if (IsSheet(name)) {
                handle = AddImage(w, h, [name](int32_t x, int32_t y) { return CellColour(name, (y / 64) * 4 + x / 64); });
            } else {
                w = w * 2 / 3, h = h * 2 / 3;
                const uint32_t colour = name == "UI_StaminaGauge.hip" ? 0xFFFFFFFFu : ColourOf(name);
                handle = AddImage(w, h, [colour](int32_t, int32_t) { return colour; });
            }
            GAME_CETCManager::GetInstance().RegistTexture(name.c_str(), handle, 0, -1, 0);
        }
    }

    // Leaves the 3 units either side of the rectangle's edges as drawn: where a piece lies
    // over another piece its edges are not the other's inset ones.
    static void KeepEdges(gpu::Image& e, const gpu::Image& drawn, float x0, float y0, float x1, float y1)
    {
        const auto keep = [&](float a0, float b0, float a1, float b1) {
            for (int32_t y = int32_t(b0 * 1.5f); y < int32_t(b1 * 1.5f); ++y)
                for (int32_t x = int32_t(a0 * 1.5f); x < int32_t(a1 * 1.5f); ++x)
                    if (x >= 0 && y >= 0 && x < int32_t(kWidth) && y < int32_t(kHeight))
                        e.SetPixel(uint32_t(x), uint32_t(y), drawn.Pixel(uint32_t(x), uint32_t(y)));
        };
        keep(x0 - 3.0f, y0 - 3.0f, x0 + 3.0f, y1 + 3.0f);
        keep(x1 - 3.0f, y0 - 3.0f, x1 + 3.0f, y1 + 3.0f);
        keep(x0 - 3.0f, y0 - 3.0f, x1 + 3.0f, y0 + 3.0f);
        keep(x0 - 3.0f, y1 - 3.0f, x1 + 3.0f, y1 + 3.0f);
    }

    // An image of w x h screen units with its corner at the design point (x, y).
    static void ExpectAt(gpu::Image& e, float x, float y, float w, float h, uint32_t argb)
    {
        Expect(e, x * 2.0f / 3.0f, y * 2.0f / 3.0f, x * 2.0f / 3.0f + w, y * 2.0f / 3.0f + h, argb);
    }

    // A 64 cell of a sheet drawn at 0.666667 centred on the design point (x, y).
    static void ExpectCell(gpu::Image& e, float x, float y, uint32_t argb)
    {
        const float half = 0.5f * 0.666667f * 64.0f;
        Expect(e, x * 2.0f / 3.0f - half, y * 2.0f / 3.0f - half, x * 2.0f / 3.0f + half, y * 2.0f / 3.0f + half, argb);
    }

    // Every player's stamina base with its fill (the rate's share of its 192 units, red below
    // a quarter, green from it on) and the skill icon of the game type's table.
    void ExpectGauges(gpu::Image& e, int32_t type) const
    {
        for (int32_t p = 0; p < 4; ++p) {
            const float x = kGroupX[p] - 144.0f, y = 702.0f;
            const float filled = 192.0f * share[p];
            ExpectAt(e, x, y, filled, 24.0f, share[p] >= 0.25f ? 0xFF40D860u : 0xFFF04030u);
            ExpectAt(e, x + filled * 1.5f, y, 192.0f - filled, 24.0f, ColourOf("UI_StaminaGauge_Base.hip"));
            ExpectAt(e, kGroupX[p] + 156.0f, 654.0f, 64.0f, 64.0f, ColourOf(SkillOf(type, *rig->Character(p))));
        }
    }

    // The clock's digits "mm:ss" at (960 + 72 (k - 2), 80) in the digits' colour.
    static void ExpectClock(gpu::Image& e, const char* shown, uint32_t r, uint32_t g, uint32_t b)
    {
        for (int32_t k = 0; k < 5; ++k) {
            const int32_t cell = k == 2 ? 10 : shown[k] - '0';
            ExpectCell(e, 960.0f + 72.0f * float(k - 2), 80.0f, Modulate(CellColour("num_time.hip", cell), r, g, b));
        }
    }

    std::vector<std::string> log;
    sequence_test::RuleScript script;
    std::vector<uint8_t> bytes;
    float share[4] = {};
    float progress = 0.0f;
};

// Two of the four period markers passed at 45 %, the first lap, 4530 frames on the board's
// clock (0 1 1 5 5 0 0) and the start count's 2.
TEST_F(HudGaugesScreenshot, TheRaceShowsGaugesProgressBarLapTimeAndCount)
{
    Prepare(kGameTypeRun, 7200);
    MainGameSequenceState* state = rig->sequence.GetState();
    state->playFrames = 4530;
    state->countdown = 100;
    progress = 0.45f;
    const gpu::Image drawn = Show({"HudGauges", "HudRaceProgress"}, "HudGaugesRace");
    gpu::Image expected = drawn;
    ExpectGauges(expected, kGameTypeRun);
    // The bar between its markers (each 32 units round, 82 apart from x 402).
    float left = 320.0f;
    for (int32_t k = 1; k <= 4; ++k) {
        const char* marker = k <= 2 ? "UI_RacePeriodIcon_Passed.hip" : "UI_RacePeriodIcon.hip";
        const float cx = (480.0f + 123.0f * float(k)) * 2.0f / 3.0f, cy = 100.0f;
        Expect(expected, left, 88.0f, cx - 16.0f, 112.0f, ColourOf("UI_RaceProgressBar.hip"));
        Expect(expected, cx - 16.0f, cy - 16.0f, cx + 16.0f, cy + 16.0f, ColourOf(marker));
        left = cx + 16.0f;
    }
    Expect(expected, left, 88.0f, 960.0f, 112.0f, ColourOf("UI_RaceProgressBar.hip"));
    ExpectAt(expected, 144.0f, 102.0f, 192.0f, 64.0f, ColourOf("UI_RP_Start.hip"));
    const char* const digits = "0115500";
    for (int32_t k = 0; k < 7; ++k)
        ExpectAt(expected, 1500.0f + 54.0f * float(k), 20.0f, 24.0f, 36.0f,
                 ColourOf(std::string("UI_Run_Board_Time") + digits[k] + ".hip"));
    Expect(expected, 640.0f - 64.0f, 280.0f - 64.0f, 640.0f + 64.0f, 280.0f + 64.0f, ColourOf("UI_CD_2.hip"));
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 3));
}

// The set's remaining 5100 frames: 86 seconds, 01:26 in white.
TEST_F(HudGaugesScreenshot, DodgeballShowsGaugesAndTheSetClock)
{
    Prepare(kGameTypeRedorore, 5100);
    const gpu::Image drawn = Show({"HudGauges", "HudClock"}, "HudGaugesDodge");
    gpu::Image expected = drawn;
    ExpectGauges(expected, kGameTypeRedorore);
    ExpectClock(expected, "01:26", 255, 255, 255);
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 3));
}

// 85 seconds left on the clock; the other court side: the goal mark on the left, the start
// mark mirrored on the right; player 2 holds the ball.
TEST_F(HudGaugesScreenshot, BasketShowsGaugesClockCourtMarksAndBallIcons)
{
    Prepare(kGameTypeBasket, 7200);
    rig->sequence.GetState()->playFrames = 7200 - 85 * 60;
    rig->sequence.sideFlag = false;
    rig->Character(2)->GetWork()->status |= kStatusHoldsBall;
    const gpu::Image drawn = Show({"HudGauges", "HudClock", "HudCourt", "HudBallIcons"}, "HudGaugesBasket");
    gpu::Image expected = drawn;
    ExpectGauges(expected, kGameTypeBasket);
    ExpectClock(expected, "01:25", 255, 255, 255);
    // 128 x 64 at 0.85; the mirrored mark reaches left of its point.
    const float w = 128.0f * 0.85f, h = 64.0f * 0.85f;
    ExpectAt(expected, 600.0f, 20.0f, w, h, ColourOf("UI_Bak_Goal.hip"));
    Expect(expected, 1320.0f * 2.0f / 3.0f - w, 20.0f * 2.0f / 3.0f, 1320.0f * 2.0f / 3.0f, 20.0f * 2.0f / 3.0f + h,
           ColourOf("UI_Bak_Start.hip"));
    for (int32_t p = 0; p < 4; ++p)
        ExpectAt(expected, kGroupX[p] - 144.0f, 648.0f, 32.0f, 32.0f,
                 ColourOf(p == 2 ? "UI_BasketBall.hip" : "UI_BasketBall_n.hip"));
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 3));
}

// 42 seconds left (the clock in orange); the servers 0 and 2 show their speeds 47 and 63 in
// the tier sheets, the eater 1 none, player 3 (another role, a value shown only when its
// object asks for it) none; 1 and 3 wear the eater's icon.
TEST_F(HudGaugesScreenshot, TheEatingRaceShowsGaugesClockAndSeats)
{
    Prepare(kGameTypeDidaz, 7200);
    rig->sequence.GetState()->playFrames = 7200 - 42 * 60;
    game_DidazInherentManager* eating = game_MainGameCommon::GetInstance()->GetDidazManager();
    ASSERT_NE(eating, nullptr);
    const int32_t speeds[4] = {47, 0, 63, 0};
    const uint8_t roles[4] = {0, 1, 0, 5};
    for (int32_t p = 0; p < 4; ++p) {
        eating->hudSeats[p] = {};
        eating->hudSeats[p].role = roles[p];
        eating->hudSeats[p].seat = 1;
        eating->hudSeats[p].speed = speeds[p];
        eating->hudValue[p] = 12;
    }
    const gpu::Image drawn = Show({"HudGauges", "HudClock", "HudSeats"}, "HudGaugesEatingRace");
    for (int32_t p = 0; p < 4; ++p)
        eating->hudSeats[p] = {}, eating->hudValue[p] = 0;
    gpu::Image expected = drawn;
    ExpectGauges(expected, kGameTypeDidaz);
    ExpectClock(expected, "00:42", 255, 100, 35);
    const float labelX[4] = {595.0f, 835.0f, 1085.0f, 1325.0f};
    const float half = 0.5f * 0.666667f * 64.0f;
    // The label's size puts its image above and left of its point; the digits (a layer
    // above) reach over the next player's label.
    for (int32_t p = 0; p < 4; ++p) {
        const float x = labelX[p] * 2.0f / 3.0f, y = 252.0f * 2.0f / 3.0f;
        Expect(expected, x - 128.0f, y - 32.0f, x, y, ColourOf("Eater_Speed.hip"));
    }
    for (int32_t p = 0; p < 4; ++p) {
        ExpectAt(expected, labelX[p] - 24.0f, 112.0f, 48.0f, 48.0f,
                 ColourOf(p % 2 != 0 ? "UI_DidazIcon_Eater.hip" : "UI_DidazIcon_Server.hip"));
        if (speeds[p] == 0)
            continue;
        // The two cells overlap, the units' (made later) over the tens'.
        const std::string sheet = speeds[p] > 49 ? "Eater_SpeedNun_g.hip" : "Eater_SpeedNun_m.hip";
        const float tens = (labelX[p] + 43.0f) * 2.0f / 3.0f, units = (labelX[p] + 71.0f) * 2.0f / 3.0f;
        const float cy = 248.0f * 2.0f / 3.0f;
        Expect(expected, tens - half, cy - half, units - half, cy + half, CellColour(sheet, speeds[p] / 10));
        Expect(expected, units - half, cy - half, units + half, cy + half, CellColour(sheet, speeds[p] % 10));
        KeepEdges(expected, drawn, tens - half, cy - half, units + half, cy + half);
        KeepEdges(expected, drawn, units - half, cy - half, units + half, cy + half);
    }
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 3));
}

} // namespace
