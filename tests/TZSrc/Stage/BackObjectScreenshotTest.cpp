// Sprite back objects on OpenGL: made-up props built by the content tool, placed as the
// stage places them, drawn through the in-game renderer's sprite draw (played here by a
// sprite object drawer through cameras 0 and 1) on the layers the objects choose: a prop
// drawn behind the characters (layer 37) stays behind one on the ordinary layer (46) though
// it is drawn later, and a prop hit with a fade goal shows its hit image at the faded
// opacity. The expected frame is painted from the content tool's own description of the
// images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Image/TextureListFactories.h"
#include "TZSrc/Scene/MainGame/Sprite/game_CharacterSpriteRenderer.h"
#include "TZSrc/Scene/Draw/SpriteObjectDrawer.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObject2DResource.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "content/StageContent.h"
#include "platform/gpu/Gpu.h"
#include "support/ExpectedFrame.h"
#include "support/ScreenshotSuite.h"
#include "support/SpriteCameras.h"

namespace {

namespace gpu = plat::gpu;
using Def = BackObjectDefinition;

constexpr uint32_t kBackground = 0xFF203040u;
constexpr float kPixelsPerUnit = 40.0f;
constexpr float kCentreX = 0.0f, kCentreY = 0.02f;

// The in-game renderer's sprite draw as a sprite object drawer plays it: the image standing
// on its position, its palette row, the object's colour and layer. Each draw is logged
// "image LAYER COLOUR".
class SpriteStage : public game_CharacterSpriteRenderer {
public:
    void DrawCharacterSprite(gameCharacter*, TextureHandleList*, game_MainCameraManager*) override {}
    void DrawCharacterSpriteKivtan(gameCharacter*, TextureHandleList*, game_MainCameraManager*) override {}
    void DrawCharacterScreenSprite(gameCharacter*, TextureHandleList*, game_MainCameraManager*) override {}
    void DrawSpriteImage(const InGameSpriteDraw& request) override
    {
        Scene::Common::ObjectDraw::SpriteObjectDrawer drawer(request.textures);
        drawer.SetCamera(0);
        drawer.SetScaleCamera(1);
        drawer.SetTextureList(request.imageHandle);
        drawer.SetPaletteHandle(request.paletteHandle, request.paletteRow);
        drawer.SetColour(request.colour);
        drawer.SetLayer(static_cast<uint32_t>(request.layer));
        drawer.SetScale(request.scale[0], request.scale[1]);
        drawer.Draw(request.position, request.facingPositiveX ? Scene::Common::ObjectDraw::kFacingRight
                                                               : Scene::Common::ObjectDraw::kFacingLeft);
        char line[48];
        std::snprintf(line, sizeof line, "image %d %08X\n", request.layer, request.colour);
        log += line;
    }
    std::string log;
};

// A prop painted texel for texel, standing on (x, y), at alpha a (0..255) over what the
// frame holds; its outer ring is left to the drawn frame.
void PaintProp(test_support::ExpectedFrame& frame, const std::string& name, int32_t image, float x, float y,
               uint32_t a)
{
    const int32_t w = content_tools::kSpritePropWidth, h = content_tools::kSpritePropHeight;
    const int32_t left = 960 + int32_t(std::lround((x - kCentreX) * kPixelsPerUnit)) - w / 2;
    const int32_t top = 540 - int32_t(std::lround((y - kCentreY) * kPixelsPerUnit)) - h;
    const uint32_t colours[3] = {0, content_tools::SpritePropColour(name), 0xFFFFFFFFu};
    for (int32_t ty = 0; ty < h; ++ty) {
        for (int32_t tx = 0; tx < w; ++tx) {
            const uint32_t px = uint32_t(left + tx), py = uint32_t(top + ty);
            const size_t at = size_t(py) * frame.image.width + px;
            frame.skip[at] = tx == 0 || ty == 0 || tx == w - 1 || ty == h - 1 ? 1 : 0;
            if (frame.skip[at] == 0)
                frame.image.SetPixel(px, py, test_support::BlendOver(colours[content_tools::SpritePropTexel(image, tx, ty)],
                                                                     frame.image.Pixel(px, py), float(a) / 255.0f));
        }
    }
}

class BackObjectScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        UseDeviceTextureLists();
        cameras_ = std::make_unique<test_support::SpriteCameras>(kPixelsPerUnit, kCentreX, kCentreY);
        hub_->SetBGManager(&stage_);
        hub_->SetSpriteRenderer(&drawer_);
    }
    void TearDown() override
    {
        objects_.ClearAll();
        hub_->SetSpriteRenderer(nullptr);
        hub_->SetBGManager(nullptr);
        stage_.Get2DResources()->Clear();
        cameras_.reset();
        ScreenshotSuite::TearDown();
    }
    // The prop's resource as the stage loads it; its id.
    int32_t AddProp(const std::string& name)
    {
        names_.push_back(name);
        std::vector<uint8_t> package;
        std::string error;
        EXPECT_TRUE(content_tools::WriteSpriteProp(name, content_tools::DefaultSpritePropAnim(name), package, &error))
            << error;
        stage_.Get2DResources()->LoadResource(names_, name, package.data(), static_cast<uint32_t>(package.size()),
                                              false);
        return static_cast<int32_t>(names_.size()) - 1;
    }
    Def& Definition(int32_t resource, uint32_t flags)
    {
        definitions_.emplace_back();
        definitions_.back().resourceIndex = resource;
        definitions_.back().flags = flags | Def::kFlagNotCheckCamOut;
        return definitions_.back();
    }
    game_BackObject* Place(const Def& d, float x, float y)
    {
        BackObjectPlacement placement;
        placement.definition = &d;
        placement.position[0] = x;
        placement.position[1] = y;
        game_BackObject* object = game_BackObject::Create(placement, nullptr);
        objects_.AddObject(object);
        return object;
    }

    game_MainGameCommon* hub_ = game_MainGameCommon::GetInstance();
    std::unique_ptr<test_support::SpriteCameras> cameras_;
    gameBGManager stage_;
    SpriteStage drawer_;
    std::vector<std::string> names_;
    std::deque<Def> definitions_;
    game_BackObjectManager objects_;
};

TEST_F(BackObjectScreenshot, PropsOnTheirLayersAndAFadedHitProp)
{
    const int32_t flag = AddProp("flag_red");
    const int32_t cloud = AddProp("cloud");
    // The cloud (layer 46) comes first in the list; the flag behind the characters (layer
    // 37) is drawn after it, overlapping its right half, and still stays behind.
    Place(Definition(cloud, 0), -2.0f, 1.0f);
    Place(Definition(flag, Def::kFlagDrawCharacterBack2D), -1.8f, 1.0f);
    // A prop hit with the fade goal 128 at speed 1 shows its hit image at that opacity.
    Def& fading = Definition(flag, 0);
    fading.collisionKind = Def::kCollisionBox;
    fading.collisionWords = Def::kWordRepeat;
    fading.hitAlphaGoal = 128;
    fading.hitAlphaSpeed = 1;
    game_BackObject* hit = Place(fading, 2.0f, 0.5f);
    hit->TriggerHit();
    objects_.Update();
    ASSERT_STREQ(hit->GetCurrentEntry()->name, "flag_red_b.hip");
    const uint32_t faded = static_cast<uint32_t>(hit->GetAlpha() * 255.0f);
    EXPECT_EQ(faded, 128u);

    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, kBackground, 0x1000000);
    objects_.Draw();
    const gpu::Image drawn = DrawFrame();
    EXPECT_EQ(drawer_.log, "image 46 FFFFFFFF\nimage 37 FFFFFFFF\nimage 46 80FFFFFF\n");

    test_support::ExpectedFrame expected(kWidth, kHeight, kBackground);
    PaintProp(expected, "flag_red", 0, -1.8f, 1.0f, 255);
    PaintProp(expected, "cloud", 0, -2.0f, 1.0f, 255);
    PaintProp(expected, "flag_red", 1, 2.0f, 0.5f, faded);
    EXPECT_TRUE(test_support::ImagesMatch(drawn, expected.Against(drawn), 3)) << drawer_.log;
}

}  // namespace
