#pragma once
// The eyecatch scene (id 21): loads the eyecatch's object and image archives and its music,
// runs the eyecatch record (EyecatchWork) and the scene objects until the movie and its
// fade are over, and hands over to the character select (17). Online, when the online flow
// breaks the match off (its leave flag), the scene leaves at once and the flow chooses the
// next scene.
//
// It queues its reads only once the file request ring is idle. A file of the load list
// that is missing or broken ends the scene through the load guard.
#include <cstdint>

#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CEyecatch : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = 2491;
    static constexpr int32_t kImageSlot = 2490;
    static constexpr int32_t kMusicSlot = 279;

    SCENE_CEyecatch();
    ~SCENE_CEyecatch() override;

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

class SCENE_CEyecatchFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 21 with its task and body (the game's start-up; tests); with false
// forgets it.
void InstallEyecatchScene(bool on = true);
