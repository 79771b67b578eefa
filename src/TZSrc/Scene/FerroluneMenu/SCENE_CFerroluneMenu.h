#pragma once
// The character menu scene (id 28): loads the menu's archives, the characters' out-game
// images, status and actions, the icon packages, the header database, the guide character
// and its voices and the menu music; registers the packages' images, builds the menu's
// screen (CharaMenuController) and runs it and its scene objects every frame until the menu
// is finished. It leaves for the main menu (7), with the main menu's cursor put back on the
// character menu's entry, or for the club room (27) when it was opened from there.
//
// A file of the load list that is missing or broken ends the scene through the load guard.
#include <cstdint>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CFerroluneMenu : public SCENE_CBase {
public:
    SCENE_CFerroluneMenu();
    ~SCENE_CFerroluneMenu() override;

protected:
    void PrepareLoad() override;
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
    int32_t m_exitStarted = 0;
    int32_t m_nextSceneId = 0;
};

class SCENE_FerroluneSceneFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 28 with its task and body (the game's start-up; tests).
void InstallFerroluneMenuScene();
