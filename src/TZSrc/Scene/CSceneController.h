#pragma once
// The scene controller: the one task that switches scenes. Scenes ask for their successor
// by writing its id into the game state's next-scene word; the controller creates it once
// no scene task is alive and nothing blocks the switch (a return reason, online matching
// step 11, a busy or pending save).
//
// Any part of the game may set the return-reason word instead: the return sequence then
// stops the file reader, sound, particles, fades and every scene task, reports a pending
// file error in the kind-0 message window until it is confirmed, and starts the scene the
// reason names (1 the title, 2 the main menu), or leaves that to whoever set the reason.
//
// Return states: 0 idle -> 1 (reader asked to stop) -> 2 (file error shown) -> 3 (scene
// tasks going) -> 0.
#include <cstdint>

#include "QXLib/Core/QX_TaskList.h"

class QX_CFiler;

class CSceneController : public QX_TaskNode {
public:
    enum ReturnState : int32_t {
        kReturnIdle = 0,
        kReturnStopReader = 1,
        kReturnFileError = 2,
        kReturnWaitScenes = 3,
    };

    // Adds scenes to, and removes them from, `tasks` (the list it runs in).
    // The file reader it stops during a return is the process's reader unless given.
    explicit CSceneController(QX_TaskList* tasks, QX_CFiler* reader = nullptr);

    // Once per frame: the return sequence, then a scene start when one is due. 0.
    int32_t Update() override;
    // Remembers the id and adds its scene task (through the id's registered factory) at the
    // scene priority; ids that create nothing only are remembered.
    void CreateSceneById(int32_t id);
    // The last scene id was the main menu (6 or 7).
    bool IsMainMenuScene() const { return lastSceneId == 6 || lastSceneId == 7; }
    void UpdateReturnSequence();

    // The message id of a file error code of the request ring ("NTER_FileOpenErr" for 1,
    // "NTER_FileBreakErr" for 2, "NTER_FileReadErr" for 3 and for any other code).
    static const char* FileErrorMessage(int32_t code);

    int32_t returnState = kReturnIdle;
    int32_t pendingFileError = 0;
    int32_t lastSceneId = 0;

private:
    void FinishReturn(int32_t reason);
    void RecreateStaticObjects();

    QX_TaskList* m_tasks;
    QX_CFiler* m_reader;
    bool m_announced = false;
};

// A task of priority exactly QX_TASKPRI_SCENE is in the running task list.
bool IsSceneTaskAlive();
bool IsSceneTaskAlive(const QX_TaskList& tasks);
void SetSceneController(CSceneController* controller);
CSceneController* GetSceneController();
