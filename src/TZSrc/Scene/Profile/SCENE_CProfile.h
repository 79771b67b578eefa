#pragma once
// The profile scene (id 19): loads the screen's archives, its language images, the title
// plates' images, the header image table, the guide character and its voices, the common
// icons and the menu music; registers the icons, builds the profile screen
// (ProfileScreenContext) and runs it and its scene objects every frame until the last page
// has been popped; then fades out and leaves for the main menu (7), whatever page the
// player left from.
//
// A file of the load list that is missing or broken ends the scene through the load guard.
#include <cstdint>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CProfile : public SCENE_CBase {
public:
    static constexpr int32_t kMusicSoundSlot = 5;

    SCENE_CProfile();
    ~SCENE_CProfile() override;

protected:
    void PrepareLoad() override;
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
    // 1 once the closing fade has started.
    int32_t m_finished = 0;
};

class SCENE_CProfileFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 19 with its task and body (the game's start-up; tests).
void InstallProfileScene();
