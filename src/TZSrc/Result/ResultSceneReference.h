#pragma once
// The one record through which the final result stage's objects (the result characters,
// the result monitor, the name board, the scene body) reach the managers of the result
// scene's player. The player fills it when it makes its managers and clears it first when
// it lets them go; until then every pointer is null and callers skip what is missing.
// Nothing here is owned.
class ResultEffectManager;
class ResultNameBoard;
class ResultSoundResourceManager;
class game_3DObjectResourceManager;
class game_EventManager;
class game_LiveManagerRemake;
class game_MainCameraManager;
class game_ResultCharacterManager;
class gameOutGameBGManager;
namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

class ResultSceneReference {
public:
    virtual ~ResultSceneReference() = default;
    static ResultSceneReference& GetInstance();
    // Every pointer back to null.
    void Clear();

    game_MainCameraManager* camera = nullptr;
    ResultEffectManager* effects = nullptr;
    game_ResultCharacterManager* characters = nullptr;
    gameOutGameBGManager* background = nullptr;
    game_3DObjectResourceManager* character3DResources = nullptr;
    ResultSoundResourceManager* soundResources = nullptr;
    Scene::Common::ResourceManagement::ResourceLoadManager* resourceLoader = nullptr;
    game_LiveManagerRemake* live = nullptr;
    ResultNameBoard* nameBoard = nullptr;
    game_EventManager* events = nullptr;
};
