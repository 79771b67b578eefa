#pragma once
// What the HUD's screenshot tests share: a solid colour per image name, so that each piece
// of a picture is known by its colour, the painting of expected rectangles, and the fixture
// that gives the pictures a match body (the scene body of the scene group the HUD draws in)
// and the test content's characters.
#include <cstdint>
#include <memory>
#include <string>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_TextRenderService.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "support/CharacterRig.h"
#include "support/ScreenshotSuite.h"

namespace hud_pictures {

// A solid colour for each image name (opaque, away from black and white).
inline uint32_t ColourOf(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (const char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return 0xFF000000u | (0x40u + (h & 0x7Fu)) << 16 | (0x40u + ((h >> 8) & 0x7Fu)) << 8 | (0x40u + ((h >> 16) & 0x7Fu));
}

// Paints the rectangle (screen units of 1280 x 720, inset by 3 units) into `e`.
inline void Expect(plat::gpu::Image& e, float x0, float y0, float x1, float y1, uint32_t argb)
{
    const int32_t w = int32_t(test_support::ScreenshotSuite::kWidth), h = int32_t(test_support::ScreenshotSuite::kHeight);
    for (int32_t y = int32_t((y0 + 3.0f) * 1.5f); y < int32_t((y1 - 3.0f) * 1.5f); ++y)
        for (int32_t x = int32_t((x0 + 3.0f) * 1.5f); x < int32_t((x1 - 3.0f) * 1.5f); ++x)
            if (x >= 0 && y >= 0 && x < w && y < h)
                e.SetPixel(uint32_t(x), uint32_t(y), argb);
}

constexpr uint32_t kBackground = 0xFF102030u;

// The match body as the scene group's body (registered as another scene's, whose id the
// objects' group answers to), texture lists as the game makes them (list 0 is nobody's: an
// object without an image draws nothing), and the rig that a picture makes. A fixture puts
// back what else it changes in ResetPicture, which runs first in TearDown.
class HudScreenshotSuite : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        if (HasFatalFailure())
            return;
        UseDeviceTextureLists();
        body = std::make_unique<MainGame_CBase>();
        RegisterScene(kSceneTitleLoop, nullptr, body.get());
        MainGameHud::SetBody(body.get());
    }
    void TearDown() override
    {
        ResetPicture();
        ResetSceneRegistry();
        MainGameHud::SetBody(nullptr);
        for (GAME_CETCObjParam*& g : MainGameHud::GetInstance().playerGroup)
            g = nullptr;
        GAME_CETCManager::GetInstance().Clear();
        rig.reset();
        body.reset();
        ScreenshotSuite::TearDown();
    }
    virtual void ResetPicture() {}

    // The rig of that game type (the partners left out unless asked: the plates are the
    // players', and the texture lists stay free).
    void MakeRig(int32_t gameType, bool partners = false)
    {
        chara_rig::RigSetup setup;
        setup.gameType = gameType;
        if (!partners)
            for (std::string& code : setup.partnerCodes)
                code.clear();
        rig = std::make_unique<chara_rig::CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
    }

    // A solid image of the name's colour (or `argb`), registered in the scene's textures.
    static int32_t RegisterSolid(const std::string& name, int32_t w, int32_t h, uint32_t argb = 0)
    {
        const uint32_t colour = argb != 0 ? argb : ColourOf(name);
        const int32_t handle = AddImage(w, h, [colour](int32_t, int32_t) { return colour; });
        GAME_CETCManager::GetInstance().RegistTexture(name.c_str(), handle, 0, -1, 0);
        return handle;
    }

    // What `draw` submits over the background, drawn; also left in the artifact folder.
    template <typename DrawFn> plat::gpu::Image Picture(const std::string& artifact, DrawFn draw)
    {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, kBackground, 0x1000000);
        draw();
        plat::gpu::Image drawn = DrawFrame();
        plat::gpu::WritePng((test_support::ArtifactFolder() / (artifact + ".png")).string(), drawn);
        return drawn;
    }
    // The scene group's objects as they stand.
    plat::gpu::Image DrawHud(const std::string& artifact)
    {
        return Picture(artifact, [] { GAME_CETCManager::GetInstance().DrawObjects(0); });
    }

    std::unique_ptr<MainGame_CBase> body;
    std::unique_ptr<chara_rig::CharacterRig> rig;
};

// The same with texts: they go through the font manager's queue, drawn with the game's text
// shader (50).
class HudTextScreenshotSuite : public HudScreenshotSuite {
protected:
    static void SetUpTestSuite()
    {
        ScreenshotSuite::SetUpTestSuite();
        if (!Started())
            return;
        EXPECT_EQ(RegisterGameShaders(1280.0f, 720.0f), 1);
        QX_TextRenderService::Install();
        const uint32_t settings[19] = {64, 8, 24};
        Renderer()->SetTextSettings(settings);
    }
    static void TearDownTestSuite()
    {
        FontManager::GetInstance()->ClearText();
        QX_TextRenderService::Install(false);
        ScreenshotSuite::TearDownTestSuite();
    }
};

} // namespace hud_pictures
