#pragma once
// The one record through which the story's script commands, its stage code and its loaders
// reach the managers of the running story scene. The scene player fills it when it makes
// its managers and clears it first when it lets them go; while no story scene runs every
// pointer is null and callers skip what is missing. Nothing here is owned.
class game_3DObjectResourceManager;

namespace Scene::Adv {

class AdvBGManager;
class AdvCameraControllerManager;
class AdvCharacterManager;
class AdvEffectObjectManager;
class AdvResourceLoadManager;
class AdvSoundResourceManager;
class AdvStageObjectManager;
class AdvUIManager;

class AdvSceneReference {
public:
    AdvSceneReference() = default;
    virtual ~AdvSceneReference() { Clear(); }
    AdvSceneReference(const AdvSceneReference&) = delete;
    AdvSceneReference& operator=(const AdvSceneReference&) = delete;

    static AdvSceneReference& GetInstance();
    // Every pointer back to null.
    void Clear();

    AdvCameraControllerManager* cameraManager = nullptr;
    AdvEffectObjectManager* effectManager = nullptr;
    AdvCharacterManager* characterManager = nullptr;
    AdvBGManager* bgManager = nullptr;
    AdvStageObjectManager* stageObjectManager = nullptr;
    game_3DObjectResourceManager* objectResourceManager = nullptr;
    AdvSoundResourceManager* soundResourceManager = nullptr;
    AdvResourceLoadManager* resourceLoadManager = nullptr;
    AdvUIManager* uiManager = nullptr;
};

} // namespace Scene::Adv
