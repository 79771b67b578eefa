#pragma once
// The input-monitor task (QX_TASKPRI_INPUT_MONITOR): once a frame the text entry layer
// watches the input devices (its frame is installed as a start-up hook).
#include "QXLib/Core/QX_TaskList.h"

class GAMESTEAM_CInputMonitorTask : public QX_TaskNode {
public:
    int32_t Update() override;
};

class GAMESTEAM_CInputMonitorTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new GAMESTEAM_CInputMonitorTask; }
};
