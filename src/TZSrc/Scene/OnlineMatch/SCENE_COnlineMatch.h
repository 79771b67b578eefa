#pragma once
// The online match menu scene (id 9): loads the menu's archives, the header-image table, the
// guide character, its voices and the common icons, then runs the menu's record
// (OnlineMatchMenu) and its scene objects every frame until the record lets it end. Exit
// leads by the menu's match kind to the team select (10: a quick match, a room created), the
// room match (11: a room entered) or back to the main menu (7, the music stopped).
//
// A file of the load list that is missing or broken (an archive without its images, layouts
// or script) is reported with its path and entry and ends the scene through the load guard.
#include <cstdint>
#include <string>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_COnlineMatch : public SCENE_CBase {
public:
    static constexpr int32_t kImageSlot = kSlotOnlineMatchImages;
    static constexpr int32_t kLanguageImageSlot = kSlotOnlineMatchLanguageImages;
    static constexpr int32_t kObjectSlot = kSlotOnlineMatchObjects;
    static constexpr int32_t kHeaderDatabaseSlot = kSlotHeaderDatabase;
    static constexpr int32_t kGuideCharacterSlot = kSlotGuideCharacter;
    static constexpr int32_t kGuideVoiceSlot = kSlotGuideVoice;
    static constexpr int32_t kIconSlot = kSlotMatchIcons;

    SCENE_COnlineMatch();
    ~SCENE_COnlineMatch() override;

    // The next scene of a match kind, and whether the music stops on the way.
    static int32_t NextSceneOf(int32_t matchKind, bool* stopMusic);
    // The language's files of the load list, for the save's language ("data/" comes first).
    static std::string LanguageImagePath();
    static std::string HeaderDatabasePath();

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

class SCENE_COnlineMatchFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 9 with its task and body (the game's start-up; tests).
void InstallOnlineMatchScene();
