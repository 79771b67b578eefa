#pragma once
// The story scene's stage managers: the background, the camera and the characters (each in
// a header of its own, included here), the effects and the stage objects. The effects and
// the stage objects are here with the operations the scene player, the story loaders and
// the script commands call; until "Story props and effects" builds them each is a
// stand-in that says so on stderr once, at its Init: it holds no setting or placement, so a
// load list's placements find nothing to load, no stage object is found, and it shows
// nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "TZSrc/Adv/AdvBGManager.h"
#include "TZSrc/Adv/AdvCameraController.h"
#include "TZSrc/Adv/AdvCharacterManager.h"
#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Scene/Effect/EffectObjectManager.h"
#include "TZSrc/Scene/Resource/IResourceLoader.h"

class game_3DObjectResourceManager;

namespace Scene::Adv {

// A model or sprite pack the stage objects need.
struct AdvStageObjectSetting {
    char name[32] = {};
    char path[260] = {};
};

// The scene's effects: a common effect manager (emote packs go in as in any scene) that
// makes no story effect object yet, so no effect plays.
class AdvEffectObjectManager : public Common::Object::Effect::EffectObjectManager {
public:
    static constexpr int32_t kPoolSize = 32;
    static constexpr int32_t kSetCapacity = 8;

    AdvEffectObjectManager();
    // Every active and waiting effect ended.
    void StopAll() { FinishAll(); }

protected:
    int OnInit() override;
    void OnRelease() override {}
    void OnEffectCreated(Common::Object::Effect::EffectObjectBase*,
                         Common::Object::Effect::IEffectObjectInitializer*) override
    {
    }
    Common::Object::Effect::EffectObjectBase* CreateEffectObject() override { return nullptr; }
    void OnEffectFinished(Common::Object::Effect::EffectObjectBase*) override {}
};

class AdvStageObjectManager : public gameManager {
public:
    int Init() override;
    int Update() override { return 1; }
    int Release() override { return 1; }

    void SetResourceManager(game_3DObjectResourceManager* resources) { m_resources = resources; }
    void ReadSettings(const char* text, std::size_t size);
    // "object3D/AllImg.pac", the images the 3D objects share.
    void ReadSharedImages(const void* pack, std::size_t size);
    void GetNeededModels(std::vector<AdvStageObjectSetting>* out) const;
    void GetNeededSprites(std::vector<AdvStageObjectSetting>* out) const;
    bool IsPlacementLoaded(const char* name) const;
    // A model or sprite pack read into its buffer slot.
    void RegisterModel(const char* name, int32_t slot);
    void RegisterSprite(const char* name, int32_t slot);
    // The loaded models into the 3D object resources; true when there are any.
    bool RegisterResources();
    void ClearObjects();
    // The object of that handle; none while no placement is read.
    advlib::AdvStageProp* FindObject(const char*) const { return nullptr; }
    // The stage's objects replaced by those of the placement; no placement is read yet.
    void SetStage(const char*) {}

private:
    game_3DObjectResourceManager* m_resources = nullptr;
};

} // namespace Scene::Adv
