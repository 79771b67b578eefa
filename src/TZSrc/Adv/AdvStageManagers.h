#pragma once
// The story scene's stage managers: background, camera controller, characters, effects and
// stage objects. Each is here with the operations the scene player and the story loaders
// call. Until their own code comes each is a stand-in that says so on stderr once, at its
// Init: it holds no setting, so a load list's backgrounds, characters and placements find
// nothing to load, and it shows nothing. "Story stage" builds the background, the camera
// and the characters; "Story props and effects" the stage objects and the effects.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Scene/Effect/EffectObjectManager.h"
#include "TZSrc/Scene/Resource/IResourceLoader.h"

class game_3DObjectResourceManager;

namespace Scene::Adv {

// One background of the setting file: its name and its three files.
struct AdvBGSetting {
    char name[32] = {};
    Common::ResourceManagement::String256 datFile;
    Common::ResourceManagement::String256 imgFile;
    Common::ResourceManagement::String256 colFile;
};

// A model or sprite pack the stage objects need.
struct AdvStageObjectSetting {
    char name[32] = {};
    char path[260] = {};
};

class AdvBGManager : public gameManager {
public:
    int Init() override;
    int Update() override { return 1; }
    int Release() override { return 1; }

    void SetResourceManager(game_3DObjectResourceManager* resources) { m_resources = resources; }
    // The setting file's text, with its loaded size.
    void ReadSettings(const char* text, std::size_t size);
    // The first setting of that name, or null.
    const AdvBGSetting* FindSetting(const char* name) const;
    bool IsLoaded(const char* name) const;
    // A background whose three files are read, with their buffer slots.
    void AddLoadedBG(const char* name, int32_t datSlot, int32_t imgSlot, int32_t colSlot);
    // The loaded backgrounds' packs into the 3D object resources; true when there are any.
    bool RegisterResources();
    // The current background dropped (a scene (re)load).
    void ReleaseCurrentBG();

    struct LoadedBG {
        char name[32] = {};
        int32_t datSlot = -1;
        int32_t imgSlot = -1;
        int32_t colSlot = -1;
    };
    const std::vector<LoadedBG>& GetLoaded() const { return m_loaded; }

private:
    game_3DObjectResourceManager* m_resources = nullptr;
    std::vector<LoadedBG> m_loaded;
};

class AdvCameraControllerManager : public gameManager {
public:
    int Init() override;
    int Update() override { return 1; }
    int Release() override { return 1; }

    // Whether the camera follows the script (false while a skip fades out).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    void Reset();

private:
    bool m_enabled = true;
};

class AdvCharacterManager : public gameManager {
public:
    int Init() override;
    int Update() override { return 1; }
    int Release() override { return 1; }

    // The default story animation file's text, with its loaded size.
    void LoadCommonActions(const char* text, std::size_t size);
    bool IsRegistered(int32_t character) const;
    void RemoveAllCharacters();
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

private:
    game_3DObjectResourceManager* m_resources = nullptr;
};

} // namespace Scene::Adv
