// The HUD's plates, boards, score counters and a pop-up drawn on OpenGL from the test
// content's match script (content/test/src/scene/maingame.fls) at a fixed match state of
// each game type: four players (the fourth a computer player), ranks and scores set, the
// crowns on. Every image the script names is a solid square of its own colour (white where
// the HUD tints it with a player's colour), registered at the size the content draws it, so
// that the expected pixels are painted in code: inside each piece the piece's colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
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
using hud_display::kPlayerColorA;
using hud_display::kPlayerColorC;

using hud_pictures::kBackground;
constexpr int32_t kCpuPlayer = 3;
// Ranks by player: the display order is then players 1, 3, 0, 2.
constexpr int32_t kRanks[4] = {2, 0, 3, 1};
constexpr int32_t kScores[4] = {35, 120, 7, 64};

uint32_t Rgb(const uint8_t (&table)[4][3], int32_t player)
{
    return 0xFF000000u | uint32_t(table[player][0]) << 16 | uint32_t(table[player][1]) << 8 | table[player][2];
}

bool Tinted(const std::string& name)
{
    return name == "UI_PlayerPlate_Gra.hip" || name == "UI_PlayerPlate_GraOugui.hip" ||
           name == "UI_ScoreBase_PlayerBase.hip";
}

class HudDisplaysScreenshot : public hud_pictures::HudScreenshotSuite {
protected:
    void ResetPicture() override
    {
        MainGameHud::GetInstance().crownSwitch = 0;
        MainGameHud::GetInstance().effectOwners.clear();
        for (int32_t p = 0; p < 4; ++p)
            GetGameState()->matchPlayers[p].computerGrade = -1;
    }

    // The match state, the script and the images; then the main element of the game type,
    // the players' plates, the game type's board and a pop-up, stepped three frames and drawn.
    gpu::Image Show(int32_t type, const char* mainEntry, const char* boardEntry, const char* boardPrefix,
                    const int32_t popup[4])
    {
        MakeRig(type);
        if (rig == nullptr || !rig->Ok())
            return {};
        game_MainGameCommon::GetInstance()->SetGameType(type);
        GetGameState()->matchPlayers[kCpuPlayer].computerGrade = 1;
        rig->Character(kCpuPlayer)->GetWork()->controlFlags |= 1u;
        for (int32_t p = 0; p < 4; ++p) {
            rig->Character(p)->SetRank(kRanks[p]);
            rig->Character(p)->GetWork()->coins = static_cast<uint16_t>(kScores[p]);
        }
        rig->sequence.targetScore = 80;
        MainGameHud::GetInstance().crownSwitch = 1;
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        m.Clear();
        LoadScript();
        RegisterImages(boardPrefix);
        // The main element keeps the display order; the plates and the board beside it.
        EXPECT_NE(m.CreateObjectByName(mainEntry, 0, 0), nullptr) << mainEntry;
        EXPECT_NE(m.CreateObjectByName("HudPlayers", 0, 0), nullptr);
        if (boardEntry != nullptr) {
            EXPECT_NE(m.CreateObjectByName(boardEntry, 0, 0), nullptr) << boardEntry;
        }
        GAME_CETCObjParam* pop = m.CreateObjectByName("PointPopup", 0, 0);
        EXPECT_NE(pop, nullptr);
        if (pop != nullptr) {
            pop->position[0] = 960.0f;
            pop->position[1] = 300.0f;
            pop->paramWords[1] = popup[0];
            pop->paramWords[2] = popup[1];
            pop->paramWords[4] = popup[2];
            pop->paramWords[5] = popup[3];
        }
        for (int32_t i = 0; i < 3; ++i)
            m.UpdateObjects(0);
        return DrawHud(mainEntry);
    }

    void LoadScript() { scene_test::LoadSceneScript(bytes, "maingame.fls"); }

    // The HUD images at their content sizes, and the characters' pictures.
    void RegisterImages(const char* boardPrefix)
    {
        std::ifstream in(test_support::SourceDir() + "/content/test/src/ui/maingame_hud_images.json");
        const nlohmann::json source = nlohmann::json::parse(in);
        std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> images;
        // The texture lists are few (the eating race's rig takes many): only the plates'
        // images, and with a board the number sheets, the words and the game type's board.
        const auto wanted = [&boardPrefix](const std::string& name) {
            for (const char* prefix : {"UI_PlayerPlate_", "UI_CPU", "UI_ScoreBase_"})
                if (name.rfind(prefix, 0) == 0)
                    return true;
            for (const char* prefix : {"num_", "font_", "UI_drive"})
                if (boardPrefix != nullptr && name.rfind(prefix, 0) == 0)
                    return true;
            if (name.size() == 13 && name.rfind("UI_", 0) == 0 && name.find("pIcon.hip") == 4)
                return true;
            return boardPrefix != nullptr && name.rfind(boardPrefix, 0) == 0;
        };
        // The game draws the archive's images at two thirds of their size (the number sheets
        // are read by cells in texels and keep theirs); the test's images are drawn as they
        // are, so they are registered at the size the game shows.
        for (const nlohmann::json& image : source.at("Images")) {
            const std::string name = image.at("Name").get<std::string>();
            if (!wanted(name))
                continue;
            const int32_t w = image.at("Width").get<int32_t>(), h = image.at("Height").get<int32_t>();
            if (name.rfind("num_", 0) == 0)
                images.push_back({name, {w, h}});
            else
                images.push_back({name, {w * 2 / 3, h * 2 / 3}});
        }
        for (const char* code : {"amber", "basil", "cobalt", "dune"}) {
            images.push_back({std::string("cmn_icon_a_") + code + ".hip", {64, 64}});
            images.push_back({std::string("char_name_") + code + ".hip", {160, 32}});
        }
        for (const auto& [name, size] : images) {
            const uint32_t colour = Tinted(name) ? 0xFFFFFFFFu : ColourOf(name);
            const int32_t handle = AddImage(size.first, size.second, [colour](int32_t, int32_t) { return colour; });
            GAME_CETCManager::GetInstance().RegistTexture(name.c_str(), handle, 0, -1, 0);
        }
    }

    // The plates' pieces of every player: the plate in colour C, the face, the number icon
    // (the computer's for the fourth player) and the score counter's base in colour A (its row
    // at y 800 in the eating race, else 848).
    static void ExpectPlates(gpu::Image& e, float scoreY = 848.0f)
    {
        const char* const codes[4] = {"amber", "basil", "cobalt", "dune"};
        for (int32_t p = 0; p < 4; ++p) {
            const float gx = float(960 + int32_t((float(p) - 1.5f) * 432.0f)) * 2.0f / 3.0f;
            const float cy = 876.0f * 2.0f / 3.0f - 20.0f;
            Expect(e, gx - 55, cy - 40, gx - 20, cy + 20, Rgb(kPlayerColorC, p));
            Expect(e, gx - 124, cy - 44, gx - 60, cy + 20, ColourOf(std::string("cmn_icon_a_") + codes[p] + ".hip"));
            char icon[32];
            std::snprintf(icon, sizeof icon, p == kCpuPlayer ? "UI_CPU%dIcon.hip" : "UI_%dpIcon.hip", p + 1);
            Expect(e, gx - 124, cy + 24, gx - 92, cy + 56, ColourOf(icon));
            const float sx = float(960 + int32_t((float(p) - 1.5f) * 432.0f) + 98) * 2.0f / 3.0f;
            const float sy = scoreY * 2.0f / 3.0f;
            Expect(e, sx - 78, sy - 20, sx - 44, sy + 20, Rgb(kPlayerColorA, p));
        }
    }

    // The board's rank marks (at x `rankX`): display position n shows rank n.
    static void ExpectBoard(gpu::Image& e, const char* format, float rankX = 90.0f)
    {
        static const char* const kOrdinals[4] = {"1st", "2nd", "3rd", "4th"};
        const float rows[4] = {150.0f, 255.0f, 360.0f, 465.0f};
        for (int32_t n = 0; n < 4; ++n) {
            char name[48];
            std::snprintf(name, sizeof name, format, kOrdinals[n]);
            const float y = rows[n] * 2.0f / 3.0f;
            const float x = rankX * 2.0f / 3.0f;
            Expect(e, x - 32.0f, y - 32.0f, x + 32.0f, y + 32.0f, ColourOf(name));
        }
    }

    // The pop-up's sign cell: 64 of its sheet at two thirds, 88 units above the pop-up, left
    // of the digits.
    static void ExpectPopupSign(gpu::Image& e, int32_t count, const char* sheet)
    {
        const int32_t c = 38, total = c * (1 + count) + 76;
        const float x = (960.0f + float(c / 2 - total / 2)) * 2.0f / 3.0f, y = (300.0f - 88.0f) * 2.0f / 3.0f;
        Expect(e, x - 18.0f, y - 18.0f, x + 18.0f, y + 18.0f, ColourOf(sheet));
    }

    std::vector<uint8_t> bytes;
};

TEST_F(HudDisplaysScreenshot, TheRaceShowsPlatesBoardAndAPopup)
{
    const int32_t popup[4] = {25, 0, 0, 0};
    const gpu::Image drawn = Show(kGameTypeRun, "VANTO_MainGameEntryMain", "HudRunBoard", "UI_Run_Board", popup);
    gpu::Image expected = drawn;
    ExpectPlates(expected);
    ExpectBoard(expected, "UI_Run_Board_%s.hip", 1830.0f);
    ExpectPopupSign(expected, 2, "num_score.hip");
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 3));
}

TEST_F(HudDisplaysScreenshot, DodgeballShowsPlatesBoardAndAPopup)
{
    const int32_t popup[4] = {-3, 1, 0, 0};
    const gpu::Image drawn = Show(kGameTypeRedorore, "VANTO_MainGameEntryMain_Dodge", "HudDodgeBoard", "UI_Dodg", popup);
    gpu::Image expected = drawn;
    ExpectPlates(expected);
    ExpectBoard(expected, "UI_Dodgball_Rank%s.hip");
    ExpectPopupSign(expected, 1, "num_minus.hip");
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 3));
}

TEST_F(HudDisplaysScreenshot, BasketShowsPlatesBoardAndAPopup)
{
    const int32_t popup[4] = {150, 1, 0, 4};
    const gpu::Image drawn = Show(kGameTypeBasket, "VANTO_MainGameEntryMain_Basket", "HudBasketBoard", "UI_Basketball", popup);
    gpu::Image expected = drawn;
    ExpectPlates(expected);
    ExpectBoard(expected, "UI_Basketball_%s.hip");
    ExpectPopupSign(expected, 3, "num_plus_a.hip");
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 3));
}

TEST_F(HudDisplaysScreenshot, TheEatingRaceShowsItsPlatesAndBoard)
{
    const int32_t popup[4] = {0, 0, 1, 0};
    // The main element makes the eating race's board itself.
    const gpu::Image drawn = Show(kGameTypeDidaz, "VANTO_MainGameEntryMain_Didaz", nullptr, "UI_Didaz", popup);
    gpu::Image expected = drawn;
    ExpectPlates(expected, 800.0f);
    ExpectBoard(expected, "UI_Didaz_Rank%s.hip");
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected, 3));
}

} // namespace
