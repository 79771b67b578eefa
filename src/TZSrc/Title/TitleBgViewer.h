#pragma once
// The task inside the title scene's own task list that shows the out-game stage behind the
// title: it reads the stage's files, builds the resource and camera managers the stage needs,
// loads the title's own particle bank, starts the out-game stage manager, tells the title
// sequence controller when the stage is ready (the title screen waits for it) and then
// updates and draws the stage and its particles every frame. It owns the stage manager the
// title scene handed it.
//
// The particle bank: file-buffer slots 172 and 173 hold "particle/particle_dat_title.pac"
// and "particle/particle_img_title.pac", which the viewer reads itself and loads into bank
// slot 9; its destruction frees both slots again.
#include <cstdint>

#include "QXLib/Core/QX_TaskList.h"
#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Title/TitleVisualTask.h"

class gameOutGameBGManager;
class game_3DObjectResourceManager;
class game_MainCameraManager;

class TitleBgViewer : public QX_TaskNode {
public:
    enum Step : int32_t { kStepQueue = 0, kStepBuild = 1, kStepRunning = 2 };
    static constexpr int32_t kMaxRequests = 32;
    static constexpr int32_t kParticleBankSlot = 9;
    static constexpr uint32_t kParticleDataSlot = kSlotTitleParticleData;
    static constexpr uint32_t kParticleImageSlot = kSlotTitleParticleImages;
    struct File {
        uint32_t slot;
        const char* path;  // under "data/"
    };
    static constexpr File kFiles[] = {{164, nullptr},  // the title stage's model pack
                                      {165, nullptr},  // and its image pack
                                      {168, "bg/stage/Title_01_Stage.json"},
                                      {244, "bg/bg_objectsetting.json"},
                                      {261, "bg/col/stage_object.pac"},
                                      {248, "object3D/ObjAll.pac"},
                                      {249, "object3D/ObjAll_Title.pac"},
                                      {250, "object3D/AllImg.pac"},
                                      {245, "object2D/ObjAll.pac"},
                                      {160, "char/effect_anim.json"},
                                      {kParticleDataSlot, "particle/particle_dat_title.pac"},
                                      {kParticleImageSlot, "particle/particle_img_title.pac"}};

    // Owns `background` from now on (null: no stage, only the files and the particles).
    explicit TitleBgViewer(gameOutGameBGManager* background);
    ~TitleBgViewer() override;

    int32_t Update() override;

    int32_t GetStep() const { return m_step; }
    int32_t GetFrameCount() const { return m_frameCount; }
    int32_t GetRequestCount() const { return m_requestCount; }

private:
    void QueueLoads();
    bool Build();

    int32_t m_step = kStepQueue;
    int32_t m_requests[kMaxRequests] = {};
    int32_t m_requestCount = 0;
    int32_t m_updatesPerFrame = 1;
    int32_t m_frameCount = 0;
    gameOutGameBGManager* m_background = nullptr;
    game_3DObjectResourceManager* m_resources = nullptr;
    game_MainCameraManager* m_camera = nullptr;
};

// Holds the stage manager the title scene made; its viewer takes it over.
class TitleBgViewerFactory : public QX_TaskNodeFactory {
public:
    explicit TitleBgViewerFactory(gameOutGameBGManager* background) : m_background(background) {}
    QX_TaskNode* Create() override { return new TitleBgViewer(m_background); }

private:
    gameOutGameBGManager* m_background;
};

// What the title's visual task sends its events to: the stage the viewer runs (ready once
// the viewer has built it).
TitleBackgroundEvents* GetTitleBackgroundEvents();
