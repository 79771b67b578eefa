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

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

class SCENE_CVantoMainMenu : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = kSlotMainMenuObjects;
    static constexpr int32_t kImageSlot = kSlotMainMenuImages;
    static constexpr int32_t kLanguageImageSlot = kSlotMainMenuLanguageImages;
    static constexpr int32_t kHeaderDatabaseSlot = kSlotHeaderDatabase;
    static constexpr int32_t kAnimationSlot = kSlotMainMenuAnimation;
    static constexpr int32_t kGuideCharacterSlot = kSlotGuideCharacter;
    static constexpr int32_t kGuideVoiceSlot = kSlotGuideVoice;
    static constexpr int32_t kMusicSlot = kSlotMenuMusic;
    static constexpr int32_t kOutGameImageSlot = kSlotOutGameImages;
    static constexpr int32_t kOutGamePaletteSlot = kSlotOutGamePalettes;
    static constexpr int32_t kOutGameAnimSlot = kSlotOutGameActions;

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
