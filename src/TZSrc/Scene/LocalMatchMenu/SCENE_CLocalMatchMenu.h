#pragma once
// The local match menu scene (id 8): loads the menu's archives, the header-image table,
// the guide character and its voices, then runs the menu's record (LocalMatchMenuWork) and
// its scene objects every frame until the record lets it end. Exit leads back to the main
// menu (7) or on to team select (10).
//
// It queues its reads only once the file request ring is idle. A file of the load list
// that is missing or broken ends the scene through the load guard.
#include <cstdint>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CLocalMatchMenu : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = kSlotLocalMatchObjects;
    static constexpr int32_t kImageSlot = kSlotLocalMatchImages;
    static constexpr int32_t kLanguageImageSlot = kSlotLocalMatchLanguageImages;
    static constexpr int32_t kHeaderDatabaseSlot = kSlotHeaderDatabase;
    static constexpr int32_t kGuideCharacterSlot = kSlotGuideCharacter;
    static constexpr int32_t kGuideVoiceSlot = kSlotGuideVoice;

    SCENE_CLocalMatchMenu();
    ~SCENE_CLocalMatchMenu() override;

protected:
    void PrepareLoad() override;
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
};

class SCENE_CLocalMatchMenuFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 8 with its task and body (the game's start-up; tests).
void InstallLocalMatchMenuScene();
