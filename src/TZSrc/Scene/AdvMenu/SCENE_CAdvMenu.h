#pragma once
// The story menu scene (id 29), reached from the main menu's story entry, from a story
// match left unplayed and from the story scenes: loads the menu's files, runs the story
// menu controller and its screens, and leaves for the main menu (7) or the story play
// scene (25). Its objects run on the story menu's own body (AdvMenu_CBase).
//
// A file of the load list that is missing or broken ends the scene through the load guard
// and the controller's return sequence (the file error shows, then the title).
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}
class StoryMenuController;
class AdvMenu_CBase;

class SCENE_CAdvMenu : public SCENE_CBase {
public:
    static constexpr int32_t kObjectSlot = 2909;
    static constexpr int32_t kImageSlot = 2910;
    static constexpr int32_t kLanguageImageSlot = 2911;
    static constexpr int32_t kStoryDataSlot = 2912;
    static constexpr int32_t kOutgameImageSlot = 2412;
    static constexpr int32_t kOutgamePaletteSlot = 2413;
    static constexpr int32_t kOutgameAnimSlot = 159;
    static constexpr int32_t kHeaderDatabaseSlot = 2421;
    static constexpr int32_t kGuideCharacterSlot = 2410;
    static constexpr int32_t kGuideVoiceSlot = 2411;
    static constexpr int32_t kMusicSlot = 279;

    SCENE_CAdvMenu();
    ~SCENE_CAdvMenu() override;

    StoryMenuController* GetController() const { return m_controller.get(); }

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    void Queue(const std::string& path, int32_t slot);

    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
    std::unique_ptr<StoryMenuController> m_controller;
    bool m_finished = false;
    bool m_toMainMenu = false;
};

class SCENE_AdvMenuFactory {
public:
    static QX_TaskNode* Create();
};

// The story menu's body, one for the whole run.
AdvMenu_CBase& GetAdvMenuBody();

// Registers scene 29 with its task and body (the game's start-up; tests); with false
// forgets it.
void InstallAdvMenuScene(bool on = true);
