#pragma once
// The input task: reads every device once per frame, before any key controller runs.
#include "QXLib/Core/QX_TaskList.h"

class GAME_InputTask : public QX_TaskNode {
public:
    int32_t Update() override;
};

class GAME_InputTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new GAME_InputTask; }
};
