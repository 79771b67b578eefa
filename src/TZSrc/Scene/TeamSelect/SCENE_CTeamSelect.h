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

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CTeamSelect : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = kSlotTeamSelectObjects;
    static constexpr int32_t kImageSlot = kSlotTeamSelectImages;
    static constexpr int32_t kLanguageImageSlot = kSlotTeamSelectLanguageImages;
    static constexpr int32_t kCharaImageSlot = kSlotOutGameImages;
    static constexpr int32_t kCharaPaletteSlot = kSlotOutGamePalettes;
    static constexpr int32_t kCharaStatusSlot = kSlotOutGameStatus;
    static constexpr int32_t kCharaActionSlot = kSlotOutGameActions;
    static constexpr int32_t kIconSlot = kSlotIcons;
    static constexpr int32_t kSkillIconSlot = kSlotSkillIcons;
    static constexpr int32_t kStatusIconSlot = kSlotStatusIcons;
    static constexpr int32_t kTeamWindowSlot = kSlotTeamWindow;
    static constexpr int32_t kGuideCharacterSlot = kSlotGuideCharacter;
    static constexpr int32_t kGuideVoiceSlot = kSlotGuideVoice;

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
