#pragma once
// The base of every scene task. A scene passes a fixed phase machine once per frame:
//
//   0 entry (loading flag, reader resumed, play clocks, play-record snapshot)  -> 1 at once
//   1 wait for the snapshot (one frame)                                          -> 2
//   2 PrepareLoad, 3 Load, 4 LoadStep1 (file-error guard), 5 LoadStep2, 6 LoadStep3,
//   7 WaitLoad (file-error guard), 8 Initialize, 9 Main (then the own task list),
//   10 Exit (held while a save sequence runs or a save is busy or pending), 11 Finished,
//   12 and above: nothing.
//
// From phase 2 on only the scene's own operations advance the phase (the defaults of the
// optional steps advance by one). The scene-loading flag of the game state is set from
// entry until initialisation is done and again from the exit phase on; the destructor
// clears it, so a scene removed while loading never leaves it set.
//
// File-error guard: when the file request ring holds an error while the resident-data
// reloader is idle, the scene clears the loading flag, sets return reason 1 and skips its
// step; the scene controller's return sequence (which waits for a clear loading flag)
// reports the error and returns to the title.
#include <cstdint>
#include <string>

#include "QXLib/Core/QX_TaskList.h"

class QX_CPackage;

class SCENE_CBase : public QX_TaskNode {
public:
    enum Phase : int32_t {
        kPhaseEntry = 0,
        kPhaseSnapshot = 1,
        kPhasePrepareLoad = 2,
        kPhaseLoad = 3,
        kPhaseLoadStep1 = 4,
        kPhaseLoadStep2 = 5,
        kPhaseLoadStep3 = 6,
        kPhaseWaitLoad = 7,
        kPhaseInitialize = 8,
        kPhaseMain = 9,
        kPhaseExit = 10,
        kPhaseFinished = 11,
    };

    SCENE_CBase();
    ~SCENE_CBase() override;
    SCENE_CBase(const SCENE_CBase&) = delete;
    SCENE_CBase& operator=(const SCENE_CBase&) = delete;

    // The phase machine; scenes do not override it. Always 1.
    int32_t Update() final;

    int32_t GetPhase() const { return m_phase; }
    void SetPhase(int32_t phase) { m_phase = phase; }
    void NextPhase() { ++m_phase; }
    QX_TaskList& GetTaskList() { return m_tasks; }

protected:
    virtual void Load() = 0;
    virtual void WaitLoad() = 0;
    virtual void Initialize() = 0;
    virtual void Main() = 0;
    virtual void Exit() = 0;
    virtual void LoadStep1() { NextPhase(); }
    virtual void LoadStep2() { NextPhase(); }
    virtual void LoadStep3() { NextPhase(); }
    virtual void Finished() {}
    virtual void PrepareLoad() { NextPhase(); }

    // The PrepareLoad of scenes that must not queue their reads behind another scene's:
    // the phase advances once the file request ring has no queued request.
    void PrepareLoadWhenRingIdle();

    // Exit's usual end: the next scene id (unless another party wrote one), the scene's
    // sounds stopped, and the task marked for removal at the end of the frame.
    void LeaveTo(int32_t nextScene);

    // Main's usual frame for a scene shown by its group-0 objects: they update, the screen is
    // cleared at the front of the draw list and they draw; `finished` (the scene's record
    // lets it end) then moves the phase on to Exit.
    void RunObjectsFrame(bool finished);

    QX_TaskList m_tasks;
    int32_t m_phase = kPhaseEntry;
    std::string m_name;

private:
    // True when the guard took over this frame (the step is skipped).
    bool FileErrorGuard();
};

// Level mark 0 of the motion, texture-list, model, model-instance, sound-bank, font and
// text-table tables: everything a scene creates afterwards belongs to it. First in Load.
void MarkSceneResourceLevel();
// Level 1 of the texture-list table, for images swapped while a scene runs.
void MarkTextureListLevel1();
void ReleaseTextureListLevel1();
// Everything a scene made, released in the order its users depend on; every scene's
// destructor calls it.
void ReleaseSceneResources();
// How the event scripts end with a scene: the event manager installs its reset of both
// scripts (null removes it); until then the release has no scripts to end.
void SetSceneEventScriptReset(void (*reset)());
// The size of a content file (the file system's size query, the flag passed through);
// -1 when it cannot be opened.
int64_t GetFileSize(const char* path, int32_t flag);
// Queues a read in the file request ring: 1 with the request id, 0 when the ring is full.
int32_t RequestFileRead(void* buffer, const char* path, uint32_t fileOffset, uint32_t size, uint32_t chunk,
                        int32_t* outRequest);
// Stops the scene's sound slots; a non-zero flag also stops (4, 0).
void StopSceneSounds(int32_t flag);
// Builds a tool font from a package of three files (image, tool-font data, ATF text
// table). 1 with the text table's handle; 0 when the package has fewer than three files
// or one of them cannot be built (nothing is then written to the out parameter).
int32_t LoadFontPackage(const QX_CPackage* package, int32_t unused, int32_t* outTextHandle);
// The one-texture list of a font image (".hip"), made and uploaded; its size to the
// out-arguments. -1 when the image cannot be read.
int32_t CreateFontImageList(const void* image, uint32_t size, float* width, float* height);
