#pragma once
// Scene 6, the older main menu: a quick way into a match. Its scene script shows a list of
// five entries; the menu record (MainMenuEXWork) runs the pad assignment and the character
// choice of the first two and the option windows and key configuration of the others.
// Once a match is set up the scene leaves for the match (scene 1); it never asks for
// another scene.
#include <cstdint>
#include <memory>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

class SCENE_CMainMenuEX : public SCENE_CBase {
public:
    static constexpr int32_t kObjectSlot = kSlotMainMenuObjects;
    static constexpr int32_t kImageSlot = kSlotMainMenuImages;

    SCENE_CMainMenuEX();
    ~SCENE_CMainMenuEX() override;

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
};

// Registers scene 6 with its task and body (the game's start-up; tests).
void InstallMainMenuEXScene();
