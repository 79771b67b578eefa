#pragma once
// The story stage on OpenGL (llvmpipe) in process: the test room of the content tools as the
// current background, the characters of the test content set (their cell images, palettes and
// actions, as the character loader leaves them in its slots) made by the story character
// manager, and what a suite loads besides (`LoadProps`: stage objects and effects), seen
// through the story camera, updated and drawn as the scene player does.
#include "AdvStageTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>

#include "../GameState/SavedGameTables.h"
#include "../Scene/Debug/ReportSandbox.h"
#include "../Scene/Object3D/Object3DTestSupport.h"
#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvCameraController.h"
#include "TZSrc/Adv/AdvCharacterManager.h"
#include "TZSrc/Adv/AdvEffectObject.h"
#include "TZSrc/Adv/AdvStageCast.h"
#include "TZSrc/Adv/AdvStageObjectManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Shader/GameScreenshotSuite.h"
#include "TZSrc/UI/BuiltTestContent.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace adv_stage_test {

inline const std::filesystem::path kScreenshotReferences =
    std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Adv/reference";

class StoryStageScreenshotSuite : public test_support::GameScreenshotSuite {
protected:
    void SetUp() override
    {
        GameScreenshotSuite::SetUp();
        if (!Started())
            return;
        ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
        // The content's tables for the test, the ones it found for the next.
        savedTables_ = std::make_unique<save_test::SavedGameTables>();
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        std::string error;
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &error)) << error;
        tables_ = std::make_unique<object3d_test::ResourceTables>(false);
        UseDeviceTextureLists();
        QXDX_CModelDrawer::Install();
        ref->bgManager = &bg;
        ref->characterManager = &characters;
        ref->stageObjectManager = &objects;
        ref->effectManager = &effects;
        bg.SetResourceManager(&resources);
        characters.SetResourceManager(&resources);
        characters.Init();
        const std::vector<uint8_t> common = menutest::Content().Read("data/adv/character/default_anim_adv.json");
        ASSERT_FALSE(common.empty());
        characters.LoadCommonActions(reinterpret_cast<const char*>(common.data()), common.size());
        cameras.Init();
        room = std::make_unique<CurrentRoom>(bg, kFirstTestSlot + 40);
        for (const char* code : {"amber", "basil", "cobalt"})
            RegisterFromContent(code);
        LoadProps();
        VertexBufferManager::GetInstance()->KeepAllocations();
        VertexBufferManager::GetInstance()->CommitAll();
    }
    void TearDown() override
    {
        effects.Release();
        objects.Release();
        characters.Release();
        bg.Release();
        room.reset();
        resources.ReleaseAll();
        QXDX_CModelDrawer::Uninstall();
        tables_.reset();
        files.clear();
        savedTables_.reset();
        GameScreenshotSuite::TearDown();
    }

    // What the suite's stage holds besides the room and the characters, loaded before the
    // models' geometry is committed.
    virtual void LoadProps() {}

    // A character's images, actions and palettes of the built content in three slots, and the
    // character registered over them.
    void RegisterFromContent(const std::string& code)
    {
        const int32_t id = GetCharaDataTable()->FindCharaByCode(code.c_str());
        ASSERT_GE(id, 0) << code;
        const uint32_t first = kFirstTestSlot + 50 + uint32_t(files.size());
        const std::string paths[3] = {"data/adv/character/char_" + code + "_img_adv.pac",
                                      "data/adv/character/char_" + code + "_anim_adv.json",
                                      "data/char/char_" + code + "_pal.pac"};
        for (uint32_t i = 0; i < 3; ++i) {
            const std::vector<uint8_t> bytes = menutest::Content().Read(paths[i]);
            ASSERT_FALSE(bytes.empty()) << paths[i];
            files.push_back(std::make_unique<SlotFile>(first + i, bytes));
        }
        ASSERT_TRUE(characters.RegisterCharacter({id, int32_t(first), int32_t(first + 1), int32_t(first + 2)}));
        ids.push_back(id);
    }
    Scene::Adv::AdvCharacter* Create(int32_t which, const char* handle, float x, float z)
    {
        if (!characters.CreateCharacter(ids[size_t(which)], handle))
            return nullptr;
        Scene::Adv::AdvCharacter* c = characters.FindCharacter(handle);
        const float at[3] = {x, 0.0f, z};
        c->Warp(at);
        return c;
    }
    // One frame of the stage: updated and drawn as the scene player does.
    plat::gpu::Image Frame()
    {
        objects.Update();
        characters.Update();
        effects.Update();
        bg.Update();
        cameras.Update();
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, 0xFF000000u, 0x1000000);
        bg.Draw();
        objects.Draw();
        characters.Draw();
        effects.Draw();
        cameras.Draw();
        return DrawFrame();
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }
    Scene::Adv::AdvCameraController& Camera() { return *cameras.GetController(); }

    report_test::ReportSandbox reports;
    std::unique_ptr<object3d_test::ResourceTables> tables_;
    std::unique_ptr<save_test::SavedGameTables> savedTables_;
    SceneReferenceGuard ref;
    game_3DObjectResourceManager resources;
    Scene::Adv::AdvBGManager bg;
    Scene::Adv::AdvCharacterManager characters;
    Scene::Adv::AdvCameraControllerManager cameras;
    Scene::Adv::AdvStageObjectManager objects;
    Scene::Adv::AdvEffectObjectManager effects;
    std::unique_ptr<CurrentRoom> room;
    std::vector<std::unique_ptr<SlotFile>> files;
    std::vector<int32_t> ids;
};

} // namespace adv_stage_test
