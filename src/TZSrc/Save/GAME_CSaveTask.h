#pragma once
// The save task: once a frame (at QX_TASKPRI_SAVE) it moves the save-data manager's
// request along: a new request starts its job, a running job is polled, a failed one is
// shown as state 3 for one frame.
#include "QXLib/Core/QX_TaskList.h"

class GAME_CSaveTask : public QX_TaskNode {
public:
    int32_t Update() override;
};

class GAME_CSaveTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override;
};
