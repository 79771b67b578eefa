#pragma once
// The dummy main menu scene (id 34), a development stand-in for the main menu: it loads its
// archives and music, then runs the menu's record (DummyMainMenuWork) and its scene objects
// until the record lets it end. The UI test menu's "Start DummyMainMenu Scene" opens it,
// and FERROLUNE_SCENE=34. Its last button opens the debug top menu, which ends every scene
// task, this one among them.
//
// A file of the load list that is missing or broken ends the scene through the load guard.
#include <cstdint>

#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CDummyMainMenu : public SCENE_CBase {
public:
    static constexpr int32_t kObjectSlot = 2900;
    static constexpr int32_t kImageSlot = 2899;
    static constexpr int32_t kMusicSlot = 279;
    static constexpr int32_t kMusicSoundSlot = 5;

    SCENE_CDummyMainMenu();
    ~SCENE_CDummyMainMenu() override;

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
};

class SCENE_CDummyMainMenuFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 34 with its task and body (the game's start-up; tests).
void InstallDummyMainMenuScene();

// What the dummy menu scenes (34 and 35) share: their music archive, the polling pass that
// says on stderr when everything has arrived, the music's sound slot with every music
// volume at 100 % at once, and the sounds stopped when the scene goes.
inline constexpr const char* kDummyMenuMusicPath = "sound/BGM/BGM_04_PRT.pac";
bool WaitForDummyMenuLoads(SceneLoadList& loads, const char* who);
void SetUpDummyMenuMusic(int32_t fileSlot);
void LeaveDummyMenuScene(const char* who);
