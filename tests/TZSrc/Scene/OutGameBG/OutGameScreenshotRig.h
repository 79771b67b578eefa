#pragma once
// The OpenGL rig (llvmpipe) of the out-game stage pictures: the model fixture with the
// game's screen shaders and the glow's targets as the game's start-up makes them, room for
// the result screen's images and the stages' marker models, the match's renderer for the
// stage's models and 2D props, dynamic texture lists for the props' palettes, the random
// streams of the confetti and a new game's teams; everything put back by the tear-down.
#include <algorithm>
#include <iterator>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/ModelScreenshotFixture.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"
#include "TZSrc/Stage/LightBloomPass.h"
#include "TZSrc/Stage/StageContentSupport.h"
#include "TZSrc/Stage/StageGimmickKinds.h"

namespace outgame_test {

// The match's renderer for the stage's models and its 2D props; the match characters'
// sprites have no place on these stages.
class ModelsOnly : public game_CharacterSpriteRenderer {
public:
    void DrawModel(const InGameModelDraw& request) override { InGameCharacterSprites().DrawModel(request); }
    void DrawSpriteImage(const InGameSpriteDraw& request) override { InGameCharacterSprites().DrawSpriteImage(request); }
    void DrawSpriteFromList(const InGameSpriteDraw& request) override
    {
        InGameCharacterSprites().DrawSpriteFromList(request);
    }
    void DrawCharacterSprite(gameCharacter*, TextureHandleList*, game_MainCameraManager*) override {}
    void DrawCharacterSpriteKivtan(gameCharacter*, TextureHandleList*, game_MainCameraManager*) override {}
    void DrawCharacterScreenSprite(gameCharacter*, TextureHandleList*, game_MainCameraManager*) override {}
};

class StageScreenshotFixture : public object3d_test::ModelScreenshotFixture {
protected:
    void SetUp() override
    {
        ModelScreenshotFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The result screen's report images take a texture list each, which the harness's
        // 64 lists cannot hold beside the stage's, the props' and the resident images' (the
        // game has 12,000).
        TextureListManager::GetInstance()->Init(kTextureLists);
        // The stages' packs carry the event items' marker models (a tube alone has 240
        // vertices): the models' buffer makes room for them beside the stage's own models
        // and props, which would otherwise find none and be left out of the picture.
        int32_t sizes[10];
        std::copy(std::begin(rendertest::kTestBufferSizes), std::end(rendertest::kTestBufferSizes), sizes);
        sizes[4] = 4000;
        ASSERT_EQ(renderer->CreateVertexBuffers(sizes), 1);
        ASSERT_TRUE(content.Prepare());
        // The game's screen shaders and the glow's targets, as the game's start-up makes them
        // (the model fixture has registered the model effects already: those answer 0).
        RegisterGameShaders(1280.0f, 720.0f);
        renderer->CreatePostEffectSlots(29);
        ASSERT_EQ(renderer->CreatePostEffectTexture(4, 768, 384, 32, 1), 1);
        ASSERT_EQ(renderer->CreatePostEffectTexture(5, 384, 192, 32, 1), 1);
        ASSERT_EQ(renderer->CreatePostEffectTexture(6, 768, 384, 32, 1), 1);
        ASSERT_EQ(renderer->CreatePostEffectTexture(7, 384, 192, 32, 1), 1);
        RegisterStageGimmickKinds();
        hub->SetSpriteRenderer(&models);
        // The 2D props' palettes live in dynamic texture lists.
        SetTextureListFactory(kTextureListDynamic, &dynamicLists_);
        // The confetti's first phases come from stream 0.
        streams_ = QX_CRandom::GetInstance()->GetStreamCount();
        QX_CRandom::GetInstance()->Init(1);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(0), 33);
        // The result monitor's icons follow the teams' members: every picture starts from a
        // new game's teams, whatever the test before left.
        GetGameState()->Init();
        savedScene_ = GetGameState()->sceneId;
    }
    void TearDown() override
    {
        SetLightBloomHook(nullptr);
        UnregisterStageGimmickKinds();
        hub->SetSpriteRenderer(nullptr);
        SetTextureListFactory(kTextureListDynamic, nullptr);
        TextureListManager::GetInstance()->Init(kHarnessTextureLists);
        GetGameState()->sceneId = savedScene_;
        QX_CRandom::GetInstance()->Init(streams_);
        content.Restore();
        ModelScreenshotFixture::TearDown();
    }

    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    ModelsOnly models;
    stage_test::StageContent content;

private:
    static constexpr int32_t kTextureLists = 2048, kHarnessTextureLists = 64;
    QXDX_CDynamicTextureListFactory dynamicLists_;
    int32_t streams_ = 0;
    int32_t savedScene_ = 0;
};

}  // namespace outgame_test
