#pragma once
// The team select scene (id 10): loads the screen's archives, the characters' out-game
// images, status and actions, the icon and team-window packages, the guide character and
// its voices; registers the packages' images, then runs the screen's record
// (TeamSelectWork) and its scene objects every frame until the record lets it end. Exit
// leads back to the local match menu (8), on to the eyecatch (21) once the teams are
// decided, or to the main menu (7); online, to the online match menu (9) or the room (11).
//
// The voice archive is read alongside and not waited for. A file of the load list that is
// missing or broken ends the scene through the load guard.
#include <cstdint>

#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CTeamSelect : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = 2489;
    static constexpr int32_t kImageSlot = 2487;
    static constexpr int32_t kLanguageImageSlot = 2488;
    static constexpr int32_t kCharaImageSlot = 2412;
    static constexpr int32_t kCharaPaletteSlot = 2413;
    static constexpr int32_t kCharaStatusSlot = 2415;
    static constexpr int32_t kCharaActionSlot = 159;
    static constexpr int32_t kIconSlot = 2787;
    static constexpr int32_t kSkillIconSlot = 2789;
    static constexpr int32_t kStatusIconSlot = 2790;
    static constexpr int32_t kTeamWindowSlot = 2791;
    static constexpr int32_t kGuideCharacterSlot = 2410;
    static constexpr int32_t kGuideVoiceSlot = 2411;

    SCENE_CTeamSelect();
    ~SCENE_CTeamSelect() override;

protected:
    void PrepareLoad() override;
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
    SceneLoadList m_voice;   // read alongside, not waited for
};

class SCENE_CTeamSelectFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 10 with its task and body (the game's start-up; tests).
void InstallTeamSelectScene();
