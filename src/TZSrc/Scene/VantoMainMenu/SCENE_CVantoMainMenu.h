#pragma once
// The main menu scene (id 7): loads the menu's archives, its UI animations, the guide
// character, the menu music and the out-game character files, then runs the menu's
// controller (MainMenuController) and its scene objects every frame until the controller
// lets it end. Exit leaves for the title when nothing else was asked for.
//
// A file of the load list that is missing or broken ends the scene through the load guard
// and the controller's return sequence (the file error shows, then the title).
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

class SCENE_CVantoMainMenu : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = 2420;
    static constexpr int32_t kImageSlot = 2416;
    static constexpr int32_t kLanguageImageSlot = 2417;
    static constexpr int32_t kHeaderDatabaseSlot = 2421;
    static constexpr int32_t kAnimationSlot = 2422;
    static constexpr int32_t kGuideCharacterSlot = 2410;
    static constexpr int32_t kGuideVoiceSlot = 2411;
    static constexpr int32_t kMusicSlot = 279;
    static constexpr int32_t kOutGameImageSlot = 2412;
    static constexpr int32_t kOutGamePaletteSlot = 2413;
    static constexpr int32_t kOutGameAnimSlot = 159;

    SCENE_CVantoMainMenu();
    ~SCENE_CVantoMainMenu() override;

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    void Queue(const char* path, int32_t slot);

    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
};

class SCENE_CVantoMainMenuFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 7 with its task and body (the game's start-up; tests).
void InstallVantoMainMenuScene();
