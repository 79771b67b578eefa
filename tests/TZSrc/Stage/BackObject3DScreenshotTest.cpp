// Model back objects on OpenGL: props of the test content set's race stage (flat squares),
// placed as back objects and drawn through the match's object model draw, seen from above
// through a scene camera. The object's colour (white while untouched) multiplies the colour
// the model's own material gives it, so each prop shows its content colour. Each prop covers
// the pixels its corners project to (worked out here on the CPU); a lamp that was hit shows
// its hit model (the larger, green tree here, so the picture tells the two apart); a prop hit
// with a fade goal goes see-through and shows over the ground at the faded opacity.
#include "TZSrc/Scene/Object3D/BG3DTestSupport.h"
#include "TZSrc/Scene/Object3D/ModelScreenshotFixture.h"

#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "StageContentSupport.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

using namespace object3d_test;
namespace gpu = plat::gpu;

namespace {

using Def = BackObjectDefinition;

// The props' half sizes as content/test/src/stage/stages.json gives them.
constexpr float kLampHalf = 0.5f, kTreeHalf = 1.0f;
// The props' colours there (the material colour of each model).
constexpr uint32_t kLampColour = 0xF0E678u;   // (240, 230, 120)
constexpr uint32_t kTreeColour = 0x3C8C3Cu;   // (60, 140, 60)
constexpr uint32_t kGround = 0x203040u;

bool Near(uint32_t a, uint32_t b, int32_t tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

uint32_t Over(uint32_t top, uint32_t ground, float alpha)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const float t = float((top >> shift) & 0xFF), g = float((ground >> shift) & 0xFF);
        out |= uint32_t(std::lround(t * alpha + g * (1.0f - alpha))) << shift;
    }
    return out;
}

class BackObject3DScreenshot : public ModelScreenshotFixture {
protected:
    void SetUp() override
    {
        ModelScreenshotFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(content.Prepare());
        hub->SetSpriteRenderer(&InGameCharacterSprites());
    }
    void TearDown() override
    {
        objects.ClearAll();
        hub->SetSpriteRenderer(nullptr);
        hub->SetBGManager(nullptr);
        background.Release();
        content.Restore();
        ModelScreenshotFixture::TearDown();
    }
    int32_t IndexOf(const char* name) const
    {
        const std::vector<std::string>& names = background.Get3DObjectNames();
        const auto at = std::find(names.begin(), names.end(), name);
        EXPECT_NE(at, names.end()) << name;
        return at == names.end() ? -1 : int32_t(at - names.begin());
    }
    Def& Definition(const char* model)
    {
        definitions.emplace_back();
        Def& d = definitions.back();
        std::snprintf(d.objectName, sizeof d.objectName, "%s", model);
        d.resourceIndex = IndexOf(model);
        d.flags = Def::kFlagNotCheckCamOut;
        return d;
    }
    game_BackObject* Place(const Def& d, float x, float z)
    {
        BackObjectPlacement placement;
        placement.is3D = 1;
        placement.definition = &d;
        placement.position[0] = x;
        placement.position[2] = z;
        game_BackObject* object = game_BackObject::Create(placement, &resources);
        objects.AddObject(object);
        return object;
    }
    // Which pixels the square prop of half size h at (x, z) covers.
    std::vector<uint8_t> Coverage(const QX_CCamera& camera, float x, float z, float h) const
    {
        const float corners[4][3] = {{x - h, 0, z - h}, {x + h, 0, z - h}, {x + h, 0, z + h}, {x - h, 0, z + h}};
        const float w = float(renderer->GetTargetWidth()), ht = float(renderer->GetTargetHeight());
        float sx[4], sy[4];
        for (int i = 0; i < 4; ++i)
            ProjectToTarget(camera, corners[i], w, ht, &sx[i], &sy[i]);
        return QuadCoverage(sx, sy, uint32_t(w), uint32_t(ht));
    }

    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    stage_test::StageContent content;
    game_3DObjectResourceManager resources;
    gameBGManager background;
    std::deque<Def> definitions;
    game_BackObjectManager objects;
};

TEST_F(BackObject3DScreenshot, PropsAHitLampShowingItsHitModelAndAFadedTree)
{
    hub->SetGameType(kGameTypeRun);
    const stage_test::StageList run{"run", kGameTypeRun, {1}, 164};
    ASSERT_NO_FATAL_FAILURE(content.FillList(run));
    ASSERT_NO_FATAL_FAILURE(content.AddModels(resources, run.base));
    background.SetResourceManager(&resources);
    background.Init();
    hub->SetBGManager(&background);
    GameState* state = GetGameState();
    state->match.stageId = 1;
    state->match.stageIndex = 0;
    state->match.nextStageIndex = 0;
    background.Load(gameBGManager::kLoadFirst);
    ASSERT_FALSE(QX_HadFatalReport()) << content.ReportLog();

    Place(Definition("lamp"), -2.5f, 0.0f);
    Def& hitLamp = Definition("lamp");
    hitLamp.hitResourceIndex = IndexOf("tree");
    hitLamp.collisionKind = Def::kCollisionBox;
    hitLamp.collisionWords = Def::kWordRepeat;
    game_BackObject* lit = Place(hitLamp, 0.0f, 0.0f);
    Def& fading = Definition("tree");
    fading.collisionKind = Def::kCollisionBox;
    fading.collisionWords = Def::kWordRepeat;
    fading.hitAlphaGoal = 128;
    fading.hitAlphaSpeed = 1;
    game_BackObject* tree = Place(fading, 3.0f, 0.0f);
    VertexBufferManager::GetInstance()->KeepAllocations();
    VertexBufferManager::GetInstance()->CommitAll();
    lit->TriggerHit();
    tree->TriggerHit();
    objects.Update();
    ASSERT_EQ(lit->GetModel(), lit->Get3DControl()->hitModel.get()) << "the hit shows the hit model";
    const float alpha = float(uint32_t(tree->GetAlpha() * 255.0f)) / 255.0f;
    EXPECT_NEAR(alpha, 128.0f / 255.0f, 1e-6f);

    // From above and in front of the origin.
    OrbitCamera camera(renderer->GetCamera(0), renderer->GetCamera(1), {14.0f, 0.0f, 0.0f, 50.0f});
    Scene::Common::Camera::StepController(&camera);
    const QX_CCamera* engineCamera = CameraManager::GetInstance()->GetCamera(renderer->GetCamera(0));
    ASSERT_NE(engineCamera, nullptr);
    ClearScreen(0, 0, 0xFF000000u | kGround, 0x1000000);
    objects.Draw();
    RunFrame();
    gpu::Image shot;
    ASSERT_TRUE(renderer->GetDevice()->ReadSurface(renderer->GetOffscreenTarget(), shot));

    struct Prop {
        const char* name;
        float x, half;
        uint32_t colour;
    };
    const Prop props[3] = {{"lamp", -2.5f, kLampHalf, kLampColour},
                           {"hit lamp", 0.0f, kTreeHalf, kTreeColour},
                           {"faded tree", 3.0f, kTreeHalf, Over(kTreeColour, kGround, alpha)}};
    std::vector<uint8_t> anyProp(size_t(shot.width) * shot.height, 0);
    for (const Prop& p : props) {
        const std::vector<uint8_t> want = Coverage(*engineCamera, p.x, 0.0f, p.half);
        uint32_t covered = 0, shown = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            anyProp[i] = std::max(anyProp[i], want[i]);
            if (want[i] != 1)
                continue;
            ++covered;
            shown += Near(shot.Pixel(uint32_t(i % shot.width), uint32_t(i / shot.width)), p.colour, 4) ? 1u : 0u;
        }
        EXPECT_GT(covered, 500u) << p.name << " is in view";
        EXPECT_EQ(shown, covered) << p.name;
    }
    uint32_t stray = 0;
    for (size_t i = 0; i < anyProp.size(); ++i)
        if (anyProp[i] == 0 && !Near(shot.Pixel(uint32_t(i % shot.width), uint32_t(i / shot.width)), kGround, 2))
            ++stray;
    EXPECT_EQ(stray, 0u) << "nothing drawn besides the props";
}

} // namespace
