#pragma once
// The club room scene (id 27): loads the room's archives, builds the room from its scene
// script ("MyRoomTestEntryPoint0" of "data/ETC/myroomtest_obj.pac"), brings in the room's
// characters and music and runs the club room's edit mode until it asks for another scene
// (7 the main menu, 20 the shop, 28 the character menu).
//
// A missing archive of the list leaves its slot empty and what depends on it is skipped
// (said on stderr); a missing or refused catalogue, or an object archive without its
// script, ends the scene through the file-error return.
#include <cstdint>
#include <memory>
#include <string>

#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class CClubRoomCharacterManager;
class ClubRoomScenePopups;
namespace Scene::ClubRoom {
class CClubRoomSwitch;
}
namespace Scene::Common::UI {
class game_MenuFooter;
}

class SCENE_CTestMyRoom : public SCENE_CBase {
public:
    SCENE_CTestMyRoom();
    ~SCENE_CTestMyRoom() override;

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
    std::unique_ptr<CClubRoomCharacterManager> m_characters;
    std::unique_ptr<Scene::ClubRoom::CClubRoomSwitch> m_musicSwitch;
    std::unique_ptr<Scene::ClubRoom::CClubRoomSwitch> m_roomSwitch;
    std::unique_ptr<ClubRoomScenePopups> m_popups;
    std::unique_ptr<Scene::Common::UI::game_MenuFooter> m_footer;
    int32_t m_musicRequest = -1;
    std::string m_musicPath;
    int16_t m_initStep = 0;
    bool m_leaving = false;
    int32_t m_nextScene = 0xFFFF;
};

// Registers scene 27 with its task and body (the game's start-up; tests).
void InstallClubRoomScene();
