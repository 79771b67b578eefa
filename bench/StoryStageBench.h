#pragma once
// The story stage of the benchmarks: the test room as the background, twelve characters of
// the common story actions standing on it, the camera following the first, and a frame in
// which every 60 frames each character walks to the other side of its lane.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvCameraController.h"
#include "TZSrc/Adv/AdvCharacterManager.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "content/StoryStageContent.h"
#include "support/SourcePaths.h"

namespace story_stage_bench {

// The story pool's slots the benchmarks use: the room's three here, then the caller's.
constexpr uint32_t kFirstSlot = 1700;
constexpr int32_t kCode = 0;
constexpr int32_t kCharacters = 12;

inline void Fill(uint32_t slot, const std::vector<uint8_t>& bytes)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    buffers.Free(slot);
    buffers.Alloc(slot, int32_t(bytes.size()));
    std::memcpy(buffers.GetBuffer(slot), bytes.data(), bytes.size());
}

inline std::string Handle(int32_t i) { return "c" + std::to_string(i); }

struct Stage {
    game_3DObjectResourceManager resources;
    Scene::Adv::AdvBGManager bg;
    Scene::Adv::AdvCameraControllerManager camera;
    Scene::Adv::AdvCharacterManager characters;
    content_tools::StoryRoomPack room;
    int32_t frame = 0;

    bool Start()
    {
        std::string error;
        if (!content_tools::BuildStoryRoom("adv_room", {0xC8B48Cu, 0x8C6440u, 0x7896C8u}, &room, &error))
            return false;
        Fill(kFirstSlot, room.modelPack);
        Fill(kFirstSlot + 1, room.imagePack);
        Fill(kFirstSlot + 2, room.collision);
        Scene::Adv::AdvSceneReference& ref = Scene::Adv::AdvSceneReference::GetInstance();
        ref.bgManager = &bg;
        ref.characterManager = &characters;
        ref.cameraManager = &camera;
        bg.SetResourceManager(&resources);
        const std::string setting = R"({"BGList": [{"Name": "room", "modelName": "adv_room", "datFile": "a",
            "imgFile": "b", "colFile": "c"}]})";
        bg.ReadSettings(setting.data(), setting.size());
        bg.AddLoadedBG("room", int32_t(kFirstSlot), int32_t(kFirstSlot + 1), int32_t(kFirstSlot + 2));
        bg.RegisterResources();
        bg.ChangeBG("room");
        std::ifstream in(test_support::SourceDir() + "/content/test/src/adv/character/default_anim_adv.json");
        std::ostringstream common;
        common << in.rdbuf();
        characters.SetResourceManager(&resources);
        characters.Init();
        characters.LoadCommonActions(common.str().data(), common.str().size());
        characters.RegisterCharacter({kCode, -1, -1, -1});
        for (int32_t i = 0; i < kCharacters; ++i) {
            characters.CreateCharacter(kCode, Handle(i).c_str());
            // Off the floor's diagonals and the step.
            const float at[3] = {-7.3f + 0.55f * float(i), 0.0f, -5.2f + 0.35f * float(i % 6)};
            characters.FindCharacter(Handle(i).c_str())->Warp(at);
        }
        camera.Init();
        camera.GetController()->Follow(30, characters.FindCharacter("c0")->GetCharacterPosition());
        return true;
    }
    // Every 60 frames each character walks to the other side of its lane.
    void Frame()
    {
        if (frame++ % 60 == 0)
            for (int32_t i = 0; i < kCharacters; ++i) {
                Scene::Adv::AdvCharacter* c = characters.FindCharacter(Handle(i).c_str());
                const float* p = c->GetPosition();
                const float to[2][3] = {{p[0] + (frame % 120 == 1 ? 2.0f : -2.0f), 0.0f, p[2]},
                                        {p[0] + (frame % 120 == 1 ? 2.1f : -2.1f), 0.0f, p[2] + 0.2f}};
                c->PlayAction("101C");
                c->StartStraightMove(to, 2, true, 0.0f, "100C");
            }
        camera.Update();
        bg.Update();
        characters.Update();
    }
    ~Stage()
    {
        characters.Release();
        bg.Release();
        resources.ReleaseAll();
        Scene::Adv::AdvSceneReference::GetInstance().Clear();
        for (uint32_t s = kFirstSlot; s < kFirstSlot + 3; ++s)
            FileBufferTable::GetInstance().Free(s);
    }
};

} // namespace story_stage_bench
